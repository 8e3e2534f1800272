// YM2203 sound interface: an SSG stream (the AY-3-8910 engine) and an FM stream at
// clock / 72, two host timers, and the handlers of chips 0 to 4.
#include "2203intf.h"

#include <cstring>

#include "ay8910.h"
#include "fm.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/2203intf";

struct ym2203_state
{
	stream *str;
	timer *timers[2];   // A and B
	ym2203_chip *chip;
	void *psg;
	const ym2203_config *intf;
};

static const ym2203_config dummy_config = { nullptr, nullptr, nullptr, nullptr, nullptr };

/***************************************************************************
    CALLBACKS OF THE CHIP
***************************************************************************/

static void psg_set_clock(void *param, int clock)
{
	ay8910_set_clock_ym(static_cast<ym2203_state *>(param)->psg, clock);
}

static void psg_write(void *param, int address, int data)
{
	ay8910_write_ym(static_cast<ym2203_state *>(param)->psg, address, data);
}

static int psg_read(void *param)
{
	return ay8910_read_ym(static_cast<ym2203_state *>(param)->psg);
}

static void psg_reset(void *param)
{
	ay8910_reset_ym(static_cast<ym2203_state *>(param)->psg);
}

static const opn_ssg_interface psgintf = { psg_set_clock, psg_write, psg_read, psg_reset };

static void irq_handler(void *param, int irq)
{
	ym2203_state *info = static_cast<ym2203_state *>(param);
	if (info->intf->handler != nullptr)
		info->intf->handler(irq);
}

static void timer_handler(void *param, int c, int count, int clock)
{
	opn_host_timer(static_cast<ym2203_state *>(param)->timers[c & 1], count, clock);
}

static void timer_callback_2203_0(running_machine *, void *param, int32_t)
{
	ym2203_timer_over(static_cast<ym2203_state *>(param)->chip, 0);
}

static void timer_callback_2203_1(running_machine *, void *param, int32_t)
{
	ym2203_timer_over(static_cast<ym2203_state *>(param)->chip, 1);
}

void ym2203_update_request(void *param)
{
	stream_update(static_cast<ym2203_state *>(param)->str);
}

static void ym2203_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ym2203_update_one(static_cast<ym2203_state *>(param)->chip, outputs[0], samples);
}

static void ym2203_intf_postload(void *param)
{
	ym2203_postload(static_cast<ym2203_state *>(param)->chip);
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

static void *ym2203_start(int index, int clock, const void *config)
{
	const ym2203_config *intf = (config != nullptr) ? static_cast<const ym2203_config *>(config) : &dummy_config;
	int rate = clock / 72;

	ym2203_state *info = static_cast<ym2203_state *>(restrack_malloc(sizeof(ym2203_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->intf = intf;

	info->psg = ay8910_start_ym(SOUND_YM2203, index, clock, 3, intf->portAread, intf->portBread, intf->portAwrite, intf->portBwrite);
	if (info->psg == nullptr)
		return nullptr;

	info->timers[0] = timer_alloc(timer_callback_2203_0, info, SOURCE_FILE, __LINE__, "timer_callback_2203_0");
	info->timers[1] = timer_alloc(timer_callback_2203_1, info, SOURCE_FILE, __LINE__, "timer_callback_2203_1");

	info->str = stream_create(0, 1, rate, info, ym2203_stream_update);
	info->chip = ym2203_init(info, index, clock, rate, timer_handler, irq_handler, &psgintf);
	state_save_register_postload_ptr(ym2203_intf_postload, info);
	return (info->chip != nullptr) ? info : nullptr;
}

static void ym2203_stop(void *token)
{
	ym2203_state *info = static_cast<ym2203_state *>(token);
	ym2203_shutdown(info->chip);
	info->chip = nullptr;
	ay8910_stop_ym(info->psg);
}

static void ym2203_reset(void *token)
{
	ym2203_reset_chip(static_cast<ym2203_state *>(token)->chip);
}

static void ym2203_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

ym2203_chip *ym2203_chip_of(void *token)
{
	return static_cast<ym2203_state *>(token)->chip;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

static inline ym2203_chip *chip_n(int n)
{
	return static_cast<ym2203_state *>(sndti_token(SOUND_YM2203, n))->chip;
}

#define YM2203_HANDLERS(n) \
	READ8_HANDLER(YM2203_status_port_##n##_r) { (void)offset; return uint8_t(ym2203_read(chip_n(n), 0)); } \
	READ8_HANDLER(YM2203_read_port_##n##_r) { (void)offset; return uint8_t(ym2203_read(chip_n(n), 1)); } \
	WRITE8_HANDLER(YM2203_control_port_##n##_w) { (void)offset; ym2203_write(chip_n(n), 0, data); } \
	WRITE8_HANDLER(YM2203_write_port_##n##_w) { (void)offset; ym2203_write(chip_n(n), 1, data); } \
	READ16_HANDLER(YM2203_status_port_##n##_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(0xff00 | (ym2203_read(chip_n(n), 0) & 0xff)); } \
	READ16_HANDLER(YM2203_read_port_##n##_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(0xff00 | (ym2203_read(chip_n(n), 1) & 0xff)); } \
	WRITE16_HANDLER(YM2203_control_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2203_write(chip_n(n), 0, data & 0xff); } \
	WRITE16_HANDLER(YM2203_write_port_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2203_write(chip_n(n), 1, data & 0xff); }
YM2203_HANDLERS(0) YM2203_HANDLERS(1) YM2203_HANDLERS(2) YM2203_HANDLERS(3) YM2203_HANDLERS(4)

// No lane test; the chip keeps the low 8 bits of the data.
WRITE16_HANDLER(YM2203_word_0_w)
{
	(void)mem_mask;
	ym2203_write(chip_n(0), offset ? 1 : 0, data);
}

WRITE16_HANDLER(YM2203_word_1_w)
{
	(void)mem_mask;
	ym2203_write(chip_n(1), offset ? 1 : 0, data);
}

/***************************************************************************
    INFO FUNCTION
***************************************************************************/

void ym2203_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ym2203_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym2203_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ym2203_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ym2203_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YM2203"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YM2203, ym2203_get_info);
