// YM2413 sound interface: the OPLL engine with its two-output stream and handlers.
#include "2413intf.h"

#include <cstring>

#include "restrack.h"
#include "streams.h"
#include "ym2413.h"

static const char SOURCE_FILE[] = "src/emu/sound/2413intf";

struct ym2413_state
{
	stream *str;
	ym2413_chip *chip;
};

static void ym2413_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ym2413_update_one(static_cast<ym2413_state *>(param)->chip, outputs, samples);
}

static void ym2413_update_request(void *param, int)
{
	stream_update(static_cast<ym2413_state *>(param)->str);
}

static void *ym2413_start(int index, int clock, const void *config)
{
	(void)config;
	ym2413_state *info = static_cast<ym2413_state *>(restrack_malloc(sizeof(ym2413_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	int rate = clock / 72;
	info->chip = ym2413_init(clock, rate);
	if (info->chip == nullptr)
		return nullptr;
	info->str = stream_create(0, 2, rate, info, ym2413_stream_update);
	ym2413_set_update_handler(info->chip, ym2413_update_request, info);
	// the chip's state goes into save states so a load resumes every note
	ym2413_save_state(info->chip, index);
	return info;
}

static void ym2413_stop(void *token)
{
	ym2413_state *info = static_cast<ym2413_state *>(token);
	ym2413_shutdown(info->chip);
	info->chip = nullptr;
}

static void ym2413_reset(void *token)
{
	ym2413_reset_chip(static_cast<ym2413_state *>(token)->chip);
}

static void ym2413_set_info(void *, uint32_t, sound_info_value *) {}

ym2413_chip *ym2413_chip_of(void *token)
{
	return static_cast<ym2413_state *>(token)->chip;
}

static inline ym2413_chip *chip_n(int n)
{
	return static_cast<ym2413_state *>(sndti_token(SOUND_YM2413, n))->chip;
}

#define YM2413_HANDLERS(n) \
	WRITE8_HANDLER(YM2413_register_port_##n##_w) { (void)offset; ym2413_write(chip_n(n), 0, data); } \
	WRITE8_HANDLER(YM2413_data_port_##n##_w) { (void)offset; ym2413_write(chip_n(n), 1, data); } \
	WRITE16_HANDLER(YM2413_register_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2413_write(chip_n(n), 0, data & 0xff); } \
	WRITE16_HANDLER(YM2413_data_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2413_write(chip_n(n), 1, data & 0xff); }
YM2413_HANDLERS(0) YM2413_HANDLERS(1) YM2413_HANDLERS(2) YM2413_HANDLERS(3)

WRITE16_HANDLER(YM2413_register_port_0_msb_w)
{
	(void)offset;
	if ((mem_mask & 0xff00) == 0)
		ym2413_write(chip_n(0), 0, data >> 8);
}

WRITE16_HANDLER(YM2413_data_port_0_msb_w)
{
	(void)offset;
	if ((mem_mask & 0xff00) == 0)
		ym2413_write(chip_n(0), 1, data >> 8);
}

void ym2413_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ym2413_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym2413_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ym2413_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ym2413_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YM2413"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YM2413, ym2413_get_info);
