// Z80 CTC.
//
// A channel in timer mode runs a periodic timer whose period is the time constant
// times the prescaled clock; its count is derived from the time left when read. In
// counter mode the trigger input decrements the down counter.
#include "z80ctc.h"

#include <cmath>
#include <cstring>

#include "chiputil.h"
#include "cpu/z80/z80daisy.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

namespace {

// Control word bits.
constexpr uint16_t CTC_INTERRUPT = 0x80;
constexpr uint16_t CTC_COUNTER = 0x40;
constexpr uint16_t CTC_PRESCALER_256 = 0x20;
constexpr uint16_t CTC_EDGE_RISING = 0x10;
constexpr uint16_t CTC_TRIGGER_START = 0x08;
constexpr uint16_t CTC_CONSTANT = 0x04;
constexpr uint16_t CTC_RESET = 0x02;
constexpr uint16_t CTC_CONTROL = 0x01;
constexpr uint16_t CTC_WAITING = 0x100;   // timer waits for its trigger edge

struct z80ctc
{
	uint8_t vector;
	uint32_t clock;
	attotime period16;
	attotime period256;
	void (*intr)(int state);
	write8_handler zc[4];
	uint8_t notimer;
	uint16_t mode[4];
	uint16_t tconst[4];
	uint16_t down[4];
	uint8_t extclk[4];
	timer *timers[4];
	uint8_t int_state[4];
	bool configured;
};

z80ctc ctcs[MAX_CTC];

z80ctc *find_ctc(int which)
{
	if (which < 0 || which >= MAX_CTC || !ctcs[which].configured)
	{
		logerror("CTC %d: used before z80ctc_init, ignored\n", which);
		return nullptr;
	}
	return &ctcs[which];
}

void interrupt_check(z80ctc *ctc, int which)
{
	if (ctc->intr != nullptr)
		ctc->intr((z80ctc_irq_state(which) & Z80_DAISY_INT) ? 1 : 0);
}

attotime prescaled(const z80ctc *ctc, int ch)
{
	return (ctc->mode[ch] & CTC_PRESCALER_256) ? ctc->period256 : ctc->period16;
}

// Starts the channel's timer, or stops it when the channel never times by itself.
void start_timer(z80ctc *ctc, int which, int ch)
{
	if (ctc->notimer & (1 << ch))
		timer_adjust(ctc->timers[ch], ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	else
	{
		const attotime period = attotime_mul(prescaled(ctc, ch), ctc->tconst[ch]);
		timer_adjust(ctc->timers[ch], period, which * 4 + ch, period);
	}
}

void stop_timer(z80ctc *ctc, int ch)
{
	timer_adjust(ctc->timers[ch], ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}

void zero_count(z80ctc *ctc, int which, int ch)
{
	if (ctc->mode[ch] & CTC_INTERRUPT)
	{
		ctc->int_state[ch] |= Z80_DAISY_INT;
		interrupt_check(ctc, which);
	}
	if (ch < 3 && ctc->zc[ch] != nullptr)
	{
		ctc->zc[ch](0, 1);
		ctc->zc[ch](0, 0);
	}
	ctc->down[ch] = ctc->tconst[ch];
}

// A loaded state whose time constant is out of range would arm a zero period.
void ctc_postload(void *param)
{
	z80ctc *ctc = static_cast<z80ctc *>(param);
	for (uint16_t &t : ctc->tconst)
		if (t == 0 || t > 0x100)
			t = 0x100;
}

// The timers belong to the run: a later run sees no CTC until it configures one.
void ctc_exit(running_machine *)
{
	memset(ctcs, 0, sizeof(ctcs));
}

void timercallback(running_machine *, void *, int32_t param)
{
	const int which = param >> 2;
	if (which < MAX_CTC)
		zero_count(&ctcs[which], which, param & 3);
}

} // namespace

void z80ctc_init(int which, const z80ctc_interface *intf)
{
	if (which < 0 || which >= MAX_CTC || intf == nullptr)
	{
		logerror("z80ctc_init: invalid CTC %d or no interface, ignored\n", which);
		return;
	}
	z80ctc *ctc = &ctcs[which];
	memset(ctc, 0, sizeof(*ctc));
	ctc->clock = uint32_t(intf->baseclock);
	ctc->period16 = chip_cycles(intf->baseclock, 16);
	ctc->period256 = chip_cycles(intf->baseclock, 256);
	ctc->notimer = uint8_t(intf->notimer);
	ctc->intr = intf->intr;
	for (timer *&t : ctc->timers)
		t = timer_alloc(timercallback, nullptr, __FILE__, __LINE__, "timercallback");
	ctc->zc[0] = intf->zc0;
	ctc->zc[1] = intf->zc1;
	ctc->zc[2] = intf->zc2;
	ctc->zc[3] = nullptr;
	ctc->configured = true;
	chip_clear_at_exit(ctc_exit);
	z80ctc_reset(which);

	state_save_register_memory("z80ctc", which, "ctc->vector", &ctc->vector, 1, 1);
	state_save_register_memory("z80ctc", which, "ctc->mode", ctc->mode, 2, 4);
	state_save_register_memory("z80ctc", which, "ctc->tconst", ctc->tconst, 2, 4);
	state_save_register_memory("z80ctc", which, "ctc->down", ctc->down, 2, 4);
	state_save_register_memory("z80ctc", which, "ctc->extclk", ctc->extclk, 1, 4);
	state_save_register_memory("z80ctc", which, "ctc->int_state", ctc->int_state, 1, 4);
	state_save_register_postload_ptr(ctc_postload, ctc);
}

void z80ctc_reset(int which)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return;
	for (int ch = 0; ch < 4; ch++)
	{
		ctc->mode[ch] = CTC_RESET;
		ctc->tconst[ch] = 0x100;
		stop_timer(ctc, ch);
		ctc->int_state[ch] = 0;
	}
	interrupt_check(ctc, which);
}

void z80ctc_w(int which, offs_t offset, uint8_t data)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return;
	const int ch = offset & 3;
	uint16_t &mode = ctc->mode[ch];

	if (mode & CTC_CONSTANT)
	{
		ctc->tconst[ch] = data ? data : 0x100;
		mode &= ~(CTC_CONSTANT | CTC_RESET);
		if (!(mode & CTC_COUNTER))
		{
			if (mode & CTC_TRIGGER_START)
				mode |= CTC_WAITING;
			else
				start_timer(ctc, which, ch);
		}
		ctc->down[ch] = ctc->tconst[ch];
	}
	else if (data & CTC_CONTROL)
	{
		mode = data;
		if (data & CTC_RESET)
			stop_timer(ctc, ch);
	}
	else if (ch == 0)
	{
		ctc->vector = data & 0xf8;
		logerror("CTC Vector = %02x\n", ctc->vector);
	}
}

uint8_t z80ctc_r(int which, offs_t channel)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return 0;
	const int ch = channel & 3;
	if ((ctc->mode[ch] & (CTC_COUNTER | CTC_WAITING)) || !timer_enabled(ctc->timers[ch]))
	{
		// a counter, a timer waiting for its trigger, or a stopped timer: the down
		// counter as last loaded
		return ctc->down[ch] & 0xff;
	}
	const attotime left = timer_timeleft(ctc->timers[ch]);
	if (attotime_is_never(left))
		return ctc->down[ch] & 0xff;
	const double period = attotime_to_double(prescaled(ctc, ch));
	return uint8_t(int64_t(std::floor(attotime_to_double(left) / period)) + 1);
}

void z80ctc_trg_w(int which, int trigger, int level)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return;
	const int ch = trigger & 3;
	const uint8_t high = level > 0 ? 1 : 0;
	if (high == ctc->extclk[ch])
		return;
	ctc->extclk[ch] = high;

	uint16_t &mode = ctc->mode[ch];
	const bool rising_active = (mode & CTC_EDGE_RISING) != 0;
	if (high != (rising_active ? 1 : 0))
		return;
	if ((mode & CTC_WAITING) && !(mode & CTC_COUNTER))
		start_timer(ctc, which, ch);
	mode &= ~CTC_WAITING;
	if (mode & CTC_COUNTER)
	{
		if (--ctc->down[ch] == 0)
			zero_count(ctc, which, ch);
	}
}

attotime z80ctc_getperiod(int which, int channel)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return ATTOTIME_ZERO;
	const int ch = channel & 3;
	if (ctc->mode[ch] & CTC_RESET)
		return ATTOTIME_ZERO;
	if (ctc->mode[ch] & CTC_COUNTER)
	{
		logerror("CTC %d is CounterMode : Can't calculate period\n", ch);
		return ATTOTIME_ZERO;
	}
	return attotime_mul(prescaled(ctc, ch), ctc->tconst[ch]);
}

int z80ctc_irq_state(int which)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return 0;
	int state = 0;
	for (int ch = 0; ch < 4; ch++)
	{
		if (ctc->int_state[ch] & Z80_DAISY_IEO)
		{
			state |= Z80_DAISY_IEO;
			break;
		}
		state |= ctc->int_state[ch];
	}
	return state;
}

int z80ctc_irq_ack(int which)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return 0;
	for (int ch = 0; ch < 4; ch++)
		if (ctc->int_state[ch] & Z80_DAISY_INT)
		{
			ctc->int_state[ch] = Z80_DAISY_IEO;
			interrupt_check(ctc, which);
			return ctc->vector + ch * 2;
		}
	logerror("z80ctc_irq_ack: failed to find an interrupt to ack!\n");
	return ctc->vector;
}

void z80ctc_irq_reti(int which)
{
	z80ctc *ctc = find_ctc(which);
	if (ctc == nullptr)
		return;
	for (int ch = 0; ch < 4; ch++)
		if (ctc->int_state[ch] & Z80_DAISY_IEO)
		{
			ctc->int_state[ch] &= ~Z80_DAISY_IEO;
			interrupt_check(ctc, which);
			return;
		}
	logerror("z80ctc_irq_reti: failed to find an interrupt to clear IEO on!\n");
}

#define Z80CTC_HANDLERS(n) \
	READ8_HANDLER(z80ctc_##n##_r) { return z80ctc_r(n, offset); } \
	WRITE8_HANDLER(z80ctc_##n##_w) { z80ctc_w(n, offset, data); } \
	WRITE8_HANDLER(z80ctc_##n##_trg0_w) { (void)offset; z80ctc_trg_w(n, 0, data); } \
	WRITE8_HANDLER(z80ctc_##n##_trg1_w) { (void)offset; z80ctc_trg_w(n, 1, data); } \
	WRITE8_HANDLER(z80ctc_##n##_trg2_w) { (void)offset; z80ctc_trg_w(n, 2, data); } \
	WRITE8_HANDLER(z80ctc_##n##_trg3_w) { (void)offset; z80ctc_trg_w(n, 3, data); }
Z80CTC_HANDLERS(0) Z80CTC_HANDLERS(1)
