// YM2612/YM3438 sound interface: a stereo stream at clock / 72, two host timers, and
// the handlers of chips 0 and 1 of each type.
#include "2612intf.h"

#include <cstring>

#include "fm.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/2612intf";

struct ym2612_state
{
	stream *str;
	timer *timers[2];   // A and B
	ym2612_chip *chip;
	const ym2612_config *intf;
};

static const ym2612_config dummy_config = { nullptr };

/***************************************************************************
    CALLBACKS OF THE CHIP
***************************************************************************/

static void irq_handler(void *param, int irq)
{
	ym2612_state *info = static_cast<ym2612_state *>(param);
	if (info->intf->handler != nullptr)
		info->intf->handler(irq);
}

static void timer_handler(void *param, int c, int count, int clock)
{
	opn_host_timer(static_cast<ym2612_state *>(param)->timers[c & 1], count, clock);
}

static void timer_callback_2612_0(running_machine *, void *param, int32_t)
{
	ym2612_timer_over(static_cast<ym2612_state *>(param)->chip, 0);
}

static void timer_callback_2612_1(running_machine *, void *param, int32_t)
{
	ym2612_timer_over(static_cast<ym2612_state *>(param)->chip, 1);
}

void ym2612_update_request(void *param)
{
	stream_update(static_cast<ym2612_state *>(param)->str);
}

static void ym2612_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ym2612_update_one(static_cast<ym2612_state *>(param)->chip, outputs, samples);
}

static void ym2612_intf_postload(void *param)
{
	ym2612_postload(static_cast<ym2612_state *>(param)->chip);
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// `instance` numbers the chip's save-state items.
static void *start_chip(int instance, int clock, const void *config)
{
	ym2612_state *info = static_cast<ym2612_state *>(restrack_malloc(sizeof(ym2612_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->intf = (config != nullptr) ? static_cast<const ym2612_config *>(config) : &dummy_config;

	info->timers[0] = timer_alloc(timer_callback_2612_0, info, SOURCE_FILE, __LINE__, "timer_callback_2612_0");
	info->timers[1] = timer_alloc(timer_callback_2612_1, info, SOURCE_FILE, __LINE__, "timer_callback_2612_1");

	int rate = clock / 72;
	info->str = stream_create(0, 2, rate, info, ym2612_stream_update);
	info->chip = ym2612_init(info, instance, clock, rate, timer_handler, irq_handler);
	state_save_register_postload_ptr(ym2612_intf_postload, info);
	return (info->chip != nullptr) ? info : nullptr;
}

static void *ym2612_start(int index, int clock, const void *config)
{
	return start_chip(index, clock, config);
}

// Both types save under "YM2612"; the YM3438s number their items after every possible
// YM2612 so that the two never share a key.
static void *ym3438_start(int index, int clock, const void *config)
{
	return start_chip(index + MAX_SOUND, clock, config);
}

static void ym2612_stop(void *token)
{
	ym2612_state *info = static_cast<ym2612_state *>(token);
	ym2612_shutdown(info->chip);
	info->chip = nullptr;
}

static void ym2612_reset(void *token)
{
	ym2612_reset_chip(static_cast<ym2612_state *>(token)->chip);
}

static void ym2612_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

ym2612_chip *ym2612_chip_of(void *token)
{
	return static_cast<ym2612_state *>(token)->chip;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

static inline ym2612_chip *chip_n(int type, int n)
{
	return static_cast<ym2612_state *>(sndti_token(type, n))->chip;
}

#define YM2612_HANDLERS(chip, type, n) \
	READ8_HANDLER(chip##_status_port_##n##_A_r) { (void)offset; return uint8_t(ym2612_read(chip_n(type, n), 0)); } \
	READ8_HANDLER(chip##_status_port_##n##_B_r) { (void)offset; return uint8_t(ym2612_read(chip_n(type, n), 2)); } \
	READ8_HANDLER(chip##_read_port_##n##_r) { (void)offset; return uint8_t(ym2612_read(chip_n(type, n), 1)); } \
	WRITE8_HANDLER(chip##_control_port_##n##_A_w) { (void)offset; ym2612_write(chip_n(type, n), 0, data); } \
	WRITE8_HANDLER(chip##_control_port_##n##_B_w) { (void)offset; ym2612_write(chip_n(type, n), 2, data); } \
	WRITE8_HANDLER(chip##_data_port_##n##_A_w) { (void)offset; ym2612_write(chip_n(type, n), 1, data); } \
	WRITE8_HANDLER(chip##_data_port_##n##_B_w) { (void)offset; ym2612_write(chip_n(type, n), 3, data); }
YM2612_HANDLERS(YM2612, SOUND_YM2612, 0) YM2612_HANDLERS(YM2612, SOUND_YM2612, 1)
YM2612_HANDLERS(YM3438, SOUND_YM3438, 0) YM2612_HANDLERS(YM3438, SOUND_YM3438, 1)

/***************************************************************************
    INFO FUNCTIONS
***************************************************************************/

void ym2612_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ym2612_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym2612_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ym2612_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ym2612_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YM2612"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

void ym3438_get_info(void *token, uint32_t state, sound_info_value *info)
{
	switch (state)
	{
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym3438_start); break;
		case SNDINFO_STR_NAME:          info->s = "YM3438"; break;
		default:                        ym2612_get_info(token, state, info); break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YM2612, ym2612_get_info);
SOUND_TYPE_REGISTRATION(SOUND_YM3438, ym3438_get_info);
