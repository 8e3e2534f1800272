// YM2610/YM2610B sound interface: an SSG stream (the AY-3-8910 engine) and a stereo
// stream at clock / 72, two host timers, the two sample regions, and the handlers of
// chips 0 and 1.
#include "2610intf.h"

#include <cstring>

#include "ay8910.h"
#include "fm.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/2610intf";

struct ym2610_state
{
	stream *str;
	timer *timers[2];   // A and B
	ym2610_chip *chip;
	void *psg;
	const ym2610_config *intf;
};

static const ym2610_config dummy_config = { nullptr, 0, 0 };

// The type the handlers look their chips up under: the type started last.
static int handler_chip_type = SOUND_YM2610;

/***************************************************************************
    CALLBACKS OF THE CHIP
***************************************************************************/

static void psg_set_clock(void *param, int clock)
{
	ay8910_set_clock_ym(static_cast<ym2610_state *>(param)->psg, clock);
}

static void psg_write(void *param, int address, int data)
{
	ay8910_write_ym(static_cast<ym2610_state *>(param)->psg, address, data);
}

static int psg_read(void *param)
{
	return ay8910_read_ym(static_cast<ym2610_state *>(param)->psg);
}

static void psg_reset(void *param)
{
	ay8910_reset_ym(static_cast<ym2610_state *>(param)->psg);
}

static const opn_ssg_interface ym2610_ssg_interface = { psg_set_clock, psg_write, psg_read, psg_reset };

static void ym2610_irq_handler(void *param, int irq)
{
	ym2610_state *info = static_cast<ym2610_state *>(param);
	if (info->intf->handler != nullptr)
		info->intf->handler(irq);
}

static void ym2610_timer_handler(void *param, int c, int count, int clock)
{
	opn_host_timer(static_cast<ym2610_state *>(param)->timers[c & 1], count, clock);
}

static void timer_callback_0(running_machine *, void *param, int32_t)
{
	ym2610_timer_over(static_cast<ym2610_state *>(param)->chip, 0);
}

static void timer_callback_1(running_machine *, void *param, int32_t)
{
	ym2610_timer_over(static_cast<ym2610_state *>(param)->chip, 1);
}

void ym2610_update_request(void *param)
{
	stream_update(static_cast<ym2610_state *>(param)->str);
}

static void ym2610_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ym2610_update_one(static_cast<ym2610_state *>(param)->chip, outputs, samples);
}

static void ym2610b_stream_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	ym2610b_update_one(static_cast<ym2610_state *>(param)->chip, outputs, samples);
}

static void ym2610_intf_postload(void *param)
{
	ym2610_postload(static_cast<ym2610_state *>(param)->chip);
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// A region number of 0 names no region: the unit then plays silence.
static uint8_t *region_base(int region)
{
	return (region != 0) ? memory_region_base(region) : nullptr;
}

static uint32_t region_length(int region)
{
	return (region != 0) ? memory_region_length(region) : 0;
}

static void *start_chip(int type, int index, int clock, const void *config)
{
	const ym2610_config *intf = (config != nullptr) ? static_cast<const ym2610_config *>(config) : &dummy_config;
	const bool b = (type == SOUND_YM2610B);
	int rate = clock / 72;
	handler_chip_type = type;

	ym2610_state *info = static_cast<ym2610_state *>(restrack_malloc(sizeof(ym2610_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->intf = intf;

	// The SSG's save-state items are numbered after those of the YM2203s, the stand-alone
	// chips and the YM2608s, so that no two SSGs share a key.
	info->psg = ay8910_start_ym(type, index + (b ? 4 : 3) * MAX_SOUND, clock, 1, nullptr, nullptr, nullptr, nullptr);
	if (info->psg == nullptr)
		return nullptr;

	info->timers[0] = timer_alloc(timer_callback_0, info, SOURCE_FILE, __LINE__, "timer_callback_0");
	info->timers[1] = timer_alloc(timer_callback_1, info, SOURCE_FILE, __LINE__, "timer_callback_1");
	info->str = stream_create(0, 2, rate, info, b ? ym2610b_stream_update : ym2610_stream_update);

	// Both types save under "YM2610"; the YM2610Bs number their items after every YM2610.
	info->chip = ym2610_init(info, b ? index + MAX_SOUND : index, clock, rate,
	                         region_base(intf->adpcma_region), region_length(intf->adpcma_region),
	                         region_base(intf->deltat_region), region_length(intf->deltat_region),
	                         ym2610_timer_handler, ym2610_irq_handler, &ym2610_ssg_interface);
	// the YM2610B replays its registers after a load as the YM2610 does
	state_save_register_postload_ptr(ym2610_intf_postload, info);
	return (info->chip != nullptr) ? info : nullptr;
}

static void *ym2610_start(int index, int clock, const void *config)
{
	return start_chip(SOUND_YM2610, index, clock, config);
}

static void *ym2610b_start(int index, int clock, const void *config)
{
	return start_chip(SOUND_YM2610B, index, clock, config);
}

static void ym2610_stop(void *token)
{
	ym2610_state *info = static_cast<ym2610_state *>(token);
	ym2610_shutdown(info->chip);
	info->chip = nullptr;
	ay8910_stop_ym(info->psg);
}

static void ym2610_reset(void *token)
{
	ym2610_reset_chip(static_cast<ym2610_state *>(token)->chip);
}

static void ym2610_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

ym2610_chip *ym2610_chip_of(void *token)
{
	return static_cast<ym2610_state *>(token)->chip;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

static inline ym2610_chip *chip_n(int n)
{
	return static_cast<ym2610_state *>(sndti_token(handler_chip_type, n))->chip;
}

#define YM2610_HANDLERS(n) \
	READ8_HANDLER(YM2610_status_port_##n##_A_r) { (void)offset; return uint8_t(ym2610_read(chip_n(n), 0)); } \
	READ8_HANDLER(YM2610_status_port_##n##_B_r) { (void)offset; return uint8_t(ym2610_read(chip_n(n), 2)); } \
	READ8_HANDLER(YM2610_read_port_##n##_r) { (void)offset; return uint8_t(ym2610_read(chip_n(n), 1)); } \
	WRITE8_HANDLER(YM2610_control_port_##n##_A_w) { (void)offset; ym2610_write(chip_n(n), 0, data); } \
	WRITE8_HANDLER(YM2610_data_port_##n##_A_w) { (void)offset; ym2610_write(chip_n(n), 1, data); } \
	WRITE8_HANDLER(YM2610_control_port_##n##_B_w) { (void)offset; ym2610_write(chip_n(n), 2, data); } \
	WRITE8_HANDLER(YM2610_data_port_##n##_B_w) { (void)offset; ym2610_write(chip_n(n), 3, data); } \
	READ16_HANDLER(YM2610_status_port_##n##_A_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(ym2610_read(chip_n(n), 0) & 0xff); } \
	READ16_HANDLER(YM2610_status_port_##n##_B_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(ym2610_read(chip_n(n), 2) & 0xff); } \
	READ16_HANDLER(YM2610_read_port_##n##_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(ym2610_read(chip_n(n), 1) & 0xff); } \
	WRITE16_HANDLER(YM2610_control_port_##n##_A_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2610_write(chip_n(n), 0, data & 0xff); } \
	WRITE16_HANDLER(YM2610_data_port_##n##_A_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2610_write(chip_n(n), 1, data & 0xff); } \
	WRITE16_HANDLER(YM2610_control_port_##n##_B_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2610_write(chip_n(n), 2, data & 0xff); } \
	WRITE16_HANDLER(YM2610_data_port_##n##_B_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) ym2610_write(chip_n(n), 3, data & 0xff); }
YM2610_HANDLERS(0) YM2610_HANDLERS(1)

/***************************************************************************
    INFO FUNCTIONS
***************************************************************************/

void ym2610_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(ym2610_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym2610_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(ym2610_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(ym2610_reset); break;
		case SNDINFO_STR_NAME:          info->s = "YM2610"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Yamaha FM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

void ym2610b_get_info(void *token, uint32_t state, sound_info_value *info)
{
	switch (state)
	{
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(ym2610b_start); break;
		case SNDINFO_STR_NAME:          info->s = "YM2610B"; break;
		default:                        ym2610_get_info(token, state, info); break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_YM2610, ym2610_get_info);
SOUND_TYPE_REGISTRATION(SOUND_YM2610B, ym2610b_get_info);
