// YM2151 sound interface: starts the OPM engine with a stereo stream at clock / 64 and
// offers the handlers of chips 0 to 2.
#include "2151intf.h"

#include <cstring>

#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "ym2151.h"

static const char SOURCE_FILE[] = "src/emu/sound/2151intf";

struct ym2151_info
{
	stream *chan;
	ym2151_chip *chip;
	const ym2151_chip_config *intf;
};

static const ym2151_chip_config dummy_config = { nullptr, nullptr };

// The register number last written through each instance's register port.
static int lastreg[3];

static void ym2151_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ym2151_update_one(static_cast<ym2151_info *>(param)->chip, outputs, samples);
}

static void ym2151_intf_postload(void *param)
{
	ym2151_postload(static_cast<ym2151_info *>(param)->chip);
}

static void *ym2151_start(int index, int clock, const void *config)
{
	ym2151_info *info = static_cast<ym2151_info *>(restrack_malloc(sizeof(ym2151_info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));

	info->intf = (config != nullptr) ? static_cast<const ym2151_chip_config *>(config) : &dummy_config;
	int rate = clock / 64;
	info->chan = stream_create(0, 2, rate, info, ym2151_stream_update);
	info->chip = ym2151_init(index, clock, rate);
	state_save_register_postload_ptr(ym2151_intf_postload, info);
	if (info->chip == nullptr)
		return nullptr;

	ym2151_set_irq_handler(info->chip, info->intf->irqhandler);
	ym2151_set_port_write_handler(info->chip, info->intf->portwritehandler);
	return info;
}

static void ym2151_stop(void *token)
{
	ym2151_shutdown(static_cast<ym2151_info *>(token)->chip);
}

static void ym2151_reset(void *token)
{
	ym2151_reset_chip(static_cast<ym2151_info *>(token)->chip);
}

static void ym2151_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

ym2151_chip *ym2151_engine(void *token)
{
	return static_cast<ym2151_info *>(token)->chip;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

static inline ym2151_info *chip_info(int n)
{
	return static_cast<ym2151_info *>(sndti_token(SOUND_YM2151, n));
}

static void data_write(int n, int data)
{
	ym2151_info *info = chip_info(n);
	stream_update(info->chan);
	ym2151_write_reg(info->chip, lastreg[n], data);
}

static inline int status_read(int n)
{
	return ym2151_read_status(chip_info(n)->chip) & 0xff;
}

#define YM2151_HANDLERS(n) \
	READ8_HANDLER(YM2151_status_port_##n##_r) { (void)offset; return uint8_t(status_read(n)); } \
	WRITE8_HANDLER(YM2151_register_port_##n##_w) { (void)offset; lastreg[n] = data; } \
	WRITE8_HANDLER(YM2151_data_port_##n##_w) { (void)offset; data_write(n, data); } \
	READ16_HANDLER(YM2151_status_port_##n##_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(status_read(n)); } \
	WRITE16_HANDLER(YM2151_register_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) lastreg[n] = data & 0xff; } \
	WRITE16_HANDLER(YM2151_data_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) data_write(n, data & 0xff); }
YM2151_HANDLERS(0) YM2151_HANDLERS(1) YM2151_HANDLERS(2)

// The latch keeps the whole word; the engine uses its low 8 bits.
WRITE16_HANDLER(YM2151_word_0_w)
{
	(void)mem_mask;
	if (offset)
		data_write(0, data);
	else
		lastreg[0] = data;
}

WRITE16_HANDLER(YM2151_word_1_w)
{
	(void)mem_mask;
	if (offset)
		data_write(1, data);
	else
		lastreg[1] = data;
}

/***************************************************************************
    INFO FUNCTION
***************************************************************************/

void ym2151_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ym2151_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym2151_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ym2151_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ym2151_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YM2151"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YM2151, ym2151_get_info);
