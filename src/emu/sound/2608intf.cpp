// YM2608 sound interface: an SSG stream (the AY-3-8910 engine) and a stereo stream at
// clock / 72, two host timers, the Delta-T sample region, and the handlers of chips 0
// and 1.
#include "2608intf.h"

#include <cstring>

#include "ay8910.h"
#include "fm.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/2608intf";

struct ym2608_state
{
	stream *str;
	timer *timers[2];   // A and B
	ym2608_chip *chip;
	void *psg;
	const ym2608_config *intf;
};

static const ym2608_config dummy_config = { nullptr, nullptr, nullptr, nullptr, nullptr, 0 };

/***************************************************************************
    CALLBACKS OF THE CHIP
***************************************************************************/

static void psg_set_clock(void *param, int clock)
{
	ay8910_set_clock_ym(static_cast<ym2608_state *>(param)->psg, clock);
}

static void psg_write(void *param, int address, int data)
{
	ay8910_write_ym(static_cast<ym2608_state *>(param)->psg, address, data);
}

static int psg_read(void *param)
{
	return ay8910_read_ym(static_cast<ym2608_state *>(param)->psg);
}

static void psg_reset(void *param)
{
	ay8910_reset_ym(static_cast<ym2608_state *>(param)->psg);
}

static const opn_ssg_interface ym2608_ssg_interface = { psg_set_clock, psg_write, psg_read, psg_reset };

static void ym2608_irq_handler(void *param, int irq)
{
	ym2608_state *info = static_cast<ym2608_state *>(param);
	if (info->intf->handler != nullptr)
		info->intf->handler(irq);
}

static void ym2608_timer_handler(void *param, int c, int count, int clock)
{
	opn_host_timer(static_cast<ym2608_state *>(param)->timers[c & 1], count, clock);
}

static void timer_callback_2608_0(running_machine *, void *param, int32_t)
{
	ym2608_timer_over(static_cast<ym2608_state *>(param)->chip, 0);
}

static void timer_callback_2608_1(running_machine *, void *param, int32_t)
{
	ym2608_timer_over(static_cast<ym2608_state *>(param)->chip, 1);
}

void ym2608_update_request(void *param)
{
	stream_update(static_cast<ym2608_state *>(param)->str);
}

static void ym2608_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ym2608_update_one(static_cast<ym2608_state *>(param)->chip, outputs, samples);
}

static void ym2608_intf_postload(void *param)
{
	ym2608_postload(static_cast<ym2608_state *>(param)->chip);
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

static void *ym2608_start(int index, int clock, const void *config)
{
	const ym2608_config *intf = (config != nullptr) ? static_cast<const ym2608_config *>(config) : &dummy_config;
	int rate = clock / 72;

	ym2608_state *info = static_cast<ym2608_state *>(restrack_malloc(sizeof(ym2608_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->intf = intf;

	// The SSG's save-state items are numbered after those of the YM2203s and the
	// stand-alone chips, so that no two SSGs share a key.
	info->psg = ay8910_start_ym(SOUND_YM2608, index + 2 * MAX_SOUND, clock, 1,
	                            intf->portAread, intf->portBread, intf->portAwrite, intf->portBwrite);
	if (info->psg == nullptr)
		return nullptr;

	info->timers[0] = timer_alloc(timer_callback_2608_0, info, SOURCE_FILE, __LINE__, "timer_callback_2608_0");
	info->timers[1] = timer_alloc(timer_callback_2608_1, info, SOURCE_FILE, __LINE__, "timer_callback_2608_1");
	info->str = stream_create(0, 2, rate, info, ym2608_stream_update);

	// A region number of 0 names no region: the Delta-T unit then plays silence.
	int region = intf->deltat_region;
	info->chip = ym2608_init(info, index, clock, rate,
	                         (region != 0) ? memory_region_base(region) : nullptr,
	                         (region != 0) ? memory_region_length(region) : 0,
	                         ym2608_timer_handler, ym2608_irq_handler, &ym2608_ssg_interface);
	state_save_register_postload_ptr(ym2608_intf_postload, info);
	return (info->chip != nullptr) ? info : nullptr;
}

static void ym2608_stop(void *token)
{
	ym2608_state *info = static_cast<ym2608_state *>(token);
	ym2608_shutdown(info->chip);
	info->chip = nullptr;
	ay8910_stop_ym(info->psg);
}

static void ym2608_reset(void *token)
{
	ym2608_reset_chip(static_cast<ym2608_state *>(token)->chip);
}

static void ym2608_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

ym2608_chip *ym2608_chip_of(void *token)
{
	return static_cast<ym2608_state *>(token)->chip;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

static inline ym2608_chip *chip_n(int n)
{
	return static_cast<ym2608_state *>(sndti_token(SOUND_YM2608, n))->chip;
}

#define YM2608_HANDLERS(n) \
	READ8_HANDLER(YM2608_status_port_##n##_A_r) { (void)offset; return uint8_t(ym2608_read(chip_n(n), 0)); } \
	READ8_HANDLER(YM2608_status_port_##n##_B_r) { (void)offset; return uint8_t(ym2608_read(chip_n(n), 2)); } \
	READ8_HANDLER(YM2608_read_port_##n##_r) { (void)offset; return uint8_t(ym2608_read(chip_n(n), 1)); } \
	WRITE8_HANDLER(YM2608_control_port_##n##_A_w) { (void)offset; ym2608_write(chip_n(n), 0, data); } \
	WRITE8_HANDLER(YM2608_data_port_##n##_A_w) { (void)offset; ym2608_write(chip_n(n), 1, data); } \
	WRITE8_HANDLER(YM2608_control_port_##n##_B_w) { (void)offset; ym2608_write(chip_n(n), 2, data); } \
	WRITE8_HANDLER(YM2608_data_port_##n##_B_w) { (void)offset; ym2608_write(chip_n(n), 3, data); }
YM2608_HANDLERS(0) YM2608_HANDLERS(1)

/***************************************************************************
    INFO FUNCTION
***************************************************************************/

void ym2608_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ym2608_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym2608_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ym2608_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ym2608_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YM2608"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YM2608, ym2608_get_info);
