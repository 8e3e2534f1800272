// YMF262 sound interface: the OPL3 engine with its four-output stream, two host timers
// and the address-map handlers.
#include "262intf.h"

#include <cstring>

#include "fmopl.h"
#include "restrack.h"
#include "streams.h"
#include "timer.h"
#include "ymf262.h"

static const char SOURCE_FILE[] = "src/emu/sound/262intf";

struct ymf262_sound_info
{
	stream *str;
	timer *timers[2];
	opl3_chip *chip;
	const ymf262_config *config;
};

static const ymf262_config default_config = { nullptr };

static void irq_handler(void *param, int irq)
{
	ymf262_sound_info *info = static_cast<ymf262_sound_info *>(param);
	if (info->config->irq_callback)
		info->config->irq_callback(irq);
}

static void timer_handler(void *param, int c, attotime period)
{
	opl_host_timer(static_cast<ymf262_sound_info *>(param)->timers[c & 1], period);
}

static void timer_callback_262_0(running_machine *, void *param, int32_t)
{
	opl3_timer_over(static_cast<ymf262_sound_info *>(param)->chip, 0);
}

static void timer_callback_262_1(running_machine *, void *param, int32_t)
{
	opl3_timer_over(static_cast<ymf262_sound_info *>(param)->chip, 1);
}

static void update_request(void *param, int)
{
	stream_update(static_cast<ymf262_sound_info *>(param)->str);
}

static void ymf262_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	opl3_update(static_cast<ymf262_sound_info *>(param)->chip, outputs, samples);
}

static void *ymf262_start(int index, int clock, const void *config)
{
	ymf262_sound_info *info = static_cast<ymf262_sound_info *>(restrack_malloc(sizeof(ymf262_sound_info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->config = config ? static_cast<const ymf262_config *>(config) : &default_config;
	int rate = clock / 288;
	info->chip = opl3_create(clock, rate);
	if (info->chip == nullptr)
		return nullptr;
	// the chip's state goes into save states so a load resumes every note
	opl3_save_state(info->chip, index);
	info->str = stream_create(0, 4, rate, info, ymf262_stream_update);
	opl3_set_timer_handler(info->chip, timer_handler, info);
	opl3_set_irq_handler(info->chip, irq_handler, info);
	opl3_set_update_handler(info->chip, update_request, info);
	info->timers[0] = timer_alloc(timer_callback_262_0, info, SOURCE_FILE, __LINE__, "timer_callback_262_0");
	info->timers[1] = timer_alloc(timer_callback_262_1, info, SOURCE_FILE, __LINE__, "timer_callback_262_1");
	return info;
}

static void ymf262_stop(void *token)
{
	ymf262_sound_info *info = static_cast<ymf262_sound_info *>(token);
	opl3_destroy(info->chip);
	info->chip = nullptr;
}

static void ymf262_reset(void *token)
{
	opl3_reset(static_cast<ymf262_sound_info *>(token)->chip);
}

static void ymf262_set_info(void *, uint32_t, sound_info_value *) {}

opl3_chip *opl3_chip_of(void *token)
{
	return static_cast<ymf262_sound_info *>(token)->chip;
}

static inline opl3_chip *chip_n(int n)
{
	return static_cast<ymf262_sound_info *>(sndti_token(SOUND_YMF262, n))->chip;
}

#define YMF262_HANDLERS(n) \
	READ8_HANDLER(YMF262_status_##n##_r) { (void)offset; return opl3_read(chip_n(n), 0); } \
	WRITE8_HANDLER(YMF262_register_A_##n##_w) { (void)offset; opl3_write(chip_n(n), 0, data); } \
	WRITE8_HANDLER(YMF262_data_A_##n##_w) { (void)offset; opl3_write(chip_n(n), 1, data); } \
	WRITE8_HANDLER(YMF262_register_B_##n##_w) { (void)offset; opl3_write(chip_n(n), 2, data); } \
	WRITE8_HANDLER(YMF262_data_B_##n##_w) { (void)offset; opl3_write(chip_n(n), 3, data); }
YMF262_HANDLERS(0) YMF262_HANDLERS(1)

void ymf262_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ymf262_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ymf262_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ymf262_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ymf262_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YMF262"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YMF262, ymf262_get_info);
