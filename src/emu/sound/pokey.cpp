// POKEY sound, timers and I/O.
//
// The stream runs at the chip clock, one sample per clock. Each channel is a
// divide-by-N counter; when it expires the channel's flip-flop toggles (pure tone) or
// takes the current bit of a polynomial noise table, optionally gated by the 5-bit
// polynomial. Rendering walks from event to event: the channel counter that expires
// first, or the next sample. The polynomial positions advance by the clocks elapsed
// since the last channel event. Interval timers of channels 1, 2 and 4, the pot scan,
// the serial port and the random stopwatch are core timers.
#include "pokey.h"

#include <climits>
#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/pokey";

constexpr int MAX_CHIPS = 4;
constexpr int POLY4_SIZE = 0x0f;
constexpr int POLY5_SIZE = 0x1f;
constexpr int POLY9_SIZE = 0x1ff;
constexpr int POLY17_SIZE = 0x1ffff;
constexpr int VOLUME_STEP = 744;
constexpr int NO_EVENT = INT_MAX;
// The clocks since the last channel event are folded into the noise positions once
// they reach this, so the count never overflows during long silences.
constexpr int POLYADJUST_FOLD = 1 << 30;

// Register offsets.
enum
{
	AUDF1_C = 0x00, AUDC1_C, AUDF2_C, AUDC2_C, AUDF3_C, AUDC3_C, AUDF4_C, AUDC4_C,
	AUDCTL_C = 0x08, STIMER_C, SKREST_C, POTGO_C, SEROUT_C = 0x0d, IRQEN_C, SKCTL_C
};

// AUDC bits.
constexpr uint8_t VOLUME_MASK = 0x0f;
constexpr uint8_t VOLUME_ONLY = 0x10;
constexpr uint8_t PURE = 0x20;
constexpr uint8_t POLY4 = 0x40;
constexpr uint8_t NOTPOLY5 = 0x80;

// AUDCTL bits.
constexpr uint8_t CLK_15KHZ = 0x01;
constexpr uint8_t CH2_FILTER = 0x02;
constexpr uint8_t CH1_FILTER = 0x04;
constexpr uint8_t CH34_JOINED = 0x08;
constexpr uint8_t CH12_JOINED = 0x10;
constexpr uint8_t CH3_HICLK = 0x20;
constexpr uint8_t CH1_HICLK = 0x40;
constexpr uint8_t POLY9 = 0x80;

constexpr int DIV_64 = 28;
constexpr int DIV_15 = 114;

struct pokey_state
{
	int32_t counter[4];
	int32_t divisor[4];
	int32_t volume[4];
	uint8_t output[4];
	uint8_t audible[4];
	int32_t sample_step;
	int32_t samplepos_fract;
	int32_t samplepos_whole;
	int32_t polyadjust;
	int32_t p4, p5, p9, p17;
	int32_t r9, r17;
	int32_t clockmult;
	stream *channel;
	timer *timers[3];
	attotime timer_period[3];
	int32_t timer_param[3];
	timer *rtimer;
	timer *ptimer[8];
	pokey_interface intf;
	uint8_t AUDF[4];
	uint8_t AUDC[4];
	uint8_t POTx[8];
	uint8_t AUDCTL, ALLPOT, KBCODE, RANDOM, SERIN, SEROUT, IRQST, IRQEN, SKSTAT, SKCTL;
	attotime clock_period;
	attotime ad_time_fast;
	attotime ad_time_slow;
	int index;
	uint8_t poly4[POLY4_SIZE];
	uint8_t poly5[POLY5_SIZE];
	uint8_t poly9[POLY9_SIZE];
	uint8_t poly17[POLY17_SIZE];
	uint8_t rand9[POLY9_SIZE];
	uint8_t rand17[POLY17_SIZE];
};

// The interval timer of channels 1, 2 and 4 (index 0, 1, 3); -1 for channel 3.
constexpr int timer_of_channel(int ch) { return ch == 0 ? 0 : ch == 1 ? 1 : ch == 3 ? 2 : -1; }

static pokey_state *chip_token(int chip)
{
	return static_cast<pokey_state *>(sndti_token(SOUND_POKEY, chip));
}

static uint32_t current_pc()
{
	if (cpu_getactivecpu() < 0)
		return 0xffffffff;
	return uint32_t(activecpu_get_info_int(CPUINFO_INT_PC));
}

/***************************************************************************
    POLYNOMIAL TABLES
***************************************************************************/

// x(0) = 0, x(n+1) = ((x(n) << left) + (x(n) >> right) + add) & mask; one entry per
// value of the mask, the entry being x(n) >> shift, masked with `keep`.
static void poly_init(uint8_t *table, int mask, int left, int right, int add, int shift, int keep)
{
	uint32_t x = 0;
	for (int n = 0; n < mask; n++)
	{
		table[n] = uint8_t((x >> shift) & uint32_t(keep));
		x = ((x << left) + (x >> right) + uint32_t(add)) & uint32_t(mask);
	}
}

/***************************************************************************
    CHANNELS
***************************************************************************/

static void recompute_channel(pokey_state *p, int ch)
{
	ch &= 3;
	int n;
	switch (ch)
	{
		case 0:
			n = (p->AUDCTL & CH1_HICLK) ? p->AUDF[0] + 4 : (p->AUDF[0] + 1) * p->clockmult;
			break;
		case 1:
			if (p->AUDCTL & CH12_JOINED)
				n = (p->AUDCTL & CH1_HICLK) ? p->AUDF[1] * 256 + p->AUDF[0] + 7
				                            : (p->AUDF[1] * 256 + p->AUDF[0] + 1) * p->clockmult;
			else
				n = (p->AUDF[1] + 1) * p->clockmult;
			break;
		case 2:
			n = (p->AUDCTL & CH3_HICLK) ? p->AUDF[2] + 4 : (p->AUDF[2] + 1) * p->clockmult;
			break;
		default:
			if (p->AUDCTL & CH34_JOINED)
				n = (p->AUDCTL & CH3_HICLK) ? p->AUDF[3] * 256 + p->AUDF[2] + 7
				                            : (p->AUDF[3] * 256 + p->AUDF[2] + 1) * p->clockmult;
			else
				n = (p->AUDF[3] + 1) * p->clockmult;
			break;
	}

	p->volume[ch] = (p->AUDC[ch] & VOLUME_MASK) * VOLUME_STEP;
	p->divisor[ch] = n;
	if (n < p->counter[ch])
		p->counter[ch] = n;

	int t = timer_of_channel(ch);
	if (t >= 0 && p->intf.interrupt_cb != nullptr)
		timer_adjust(p->timers[t], attotime_mul(p->clock_period, uint32_t(n)), p->timer_param[t], p->timer_period[t]);

	uint8_t audc = p->AUDC[ch];
	bool silent = (audc & VOLUME_ONLY) || (audc & VOLUME_MASK) == 0 || ((audc & PURE) && n < (p->sample_step >> 8));
	p->audible[ch] = silent ? 0 : 1;
	if ((ch == 2 && (p->AUDCTL & CH1_FILTER)) || (ch == 3 && (p->AUDCTL & CH2_FILTER)))
		p->audible[ch] = 1;

	if (!p->audible[ch])
	{
		p->output[ch] = 1;
		p->counter[ch] = NO_EVENT;
		p->volume[ch] >>= 1;
	}
}

/***************************************************************************
    RENDERING
***************************************************************************/

static void pokey_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	pokey_state *p = static_cast<pokey_state *>(param);
	stream_sample_t *buffer = outputs[0];

	int32_t sum = 0;
	for (int ch = 0; ch < 4; ch++)
		if (p->output[ch])
			sum += p->volume[ch];

	int32_t *counter = p->counter;
	while (samples > 0)
	{
		int event = -1;
		int32_t e = p->samplepos_whole;
		for (int ch = 0; ch < 4; ch++)
			if (counter[ch] < e)
			{
				e = counter[ch];
				event = ch;
			}

		if (event < 0)
		{
			// no channel expires before the sample: emit every sample up to the
			// first channel event at once
			int32_t first = counter[0];
			for (int ch = 1; ch < 4; ch++)
				if (counter[ch] < first)
					first = counter[ch];
			int64_t longest = int64_t(first) - e + 1;
			int32_t run = (longest > samples) ? samples : int32_t(longest);
			int32_t out = (sum > 0x7fff) ? 0x7fff : sum;
			for (int i = 0; i < run; i++)
				buffer[i] = out;
			buffer += run;
			samples -= run;
			int32_t elapsed = e + (run - 1) * (p->sample_step >> 8);
			for (int ch = 0; ch < 4; ch++)
				counter[ch] -= elapsed;
			p->polyadjust += elapsed;
			p->samplepos_fract += p->sample_step;
			p->samplepos_whole = p->samplepos_fract >> 8;
			p->samplepos_fract &= 0xff;
			continue;
		}

		for (int ch = 0; ch < 4; ch++)
			counter[ch] -= e;
		p->samplepos_whole -= e;
		p->polyadjust += e;

		counter[event] = p->audible[event] ? p->divisor[event] : NO_EVENT;
		p->p4 = (p->p4 + p->polyadjust) % POLY4_SIZE;
		p->p5 = (p->p5 + p->polyadjust) % POLY5_SIZE;
		p->p9 = (p->p9 + p->polyadjust) % POLY9_SIZE;
		p->p17 = (p->p17 + p->polyadjust) % POLY17_SIZE;
		p->polyadjust = 0;

		uint8_t audc = p->AUDC[event];
		if ((audc & NOTPOLY5) || p->poly5[p->p5])
		{
			uint8_t old = p->output[event];
			if (audc & PURE)
				p->output[event] ^= 1;
			else if (audc & POLY4)
				p->output[event] = p->poly4[p->p4];
			else if (p->AUDCTL & POLY9)
				p->output[event] = p->poly9[p->p9];
			else
				p->output[event] = p->poly17[p->p17];
			if (p->output[event] != old && p->audible[event])
				sum += p->output[event] ? p->volume[event] : -p->volume[event];
		}

		// channel 3 high-passes channel 1, channel 4 channel 2
		int filtered = -1;
		if (event == 2 && (p->AUDCTL & CH1_FILTER))
			filtered = 0;
		else if (event == 3 && (p->AUDCTL & CH2_FILTER))
			filtered = 1;
		if (filtered >= 0 && p->output[filtered])
		{
			p->output[filtered] = 0;
			if (p->audible[event])
				sum -= p->volume[filtered];
		}
	}

	if (p->polyadjust >= POLYADJUST_FOLD)
	{
		p->p4 = (p->p4 + p->polyadjust) % POLY4_SIZE;
		p->p5 = (p->p5 + p->polyadjust) % POLY5_SIZE;
		p->p9 = (p->p9 + p->polyadjust) % POLY9_SIZE;
		p->p17 = (p->p17 + p->polyadjust) % POLY17_SIZE;
		p->polyadjust = 0;
	}

	// the random register advances from here
	timer_adjust(p->rtimer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}

/***************************************************************************
    TIMER CALLBACKS
***************************************************************************/

static void raise_interrupt(pokey_state *p, int bits)
{
	p->IRQST |= uint8_t(bits);
	if (p->intf.interrupt_cb != nullptr)
		p->intf.interrupt_cb(bits);
}

static void pokey_timer_expire(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	pokey_state *p = static_cast<pokey_state *>(ptr);
	int bits = param & p->IRQEN;
	if (bits != 0)
		raise_interrupt(p, bits);
}

static void pokey_pot_trigger(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	pokey_state *p = static_cast<pokey_state *>(ptr);
	p->ALLPOT &= uint8_t(~(1 << (param & 7)));
}

static void raise_if_enabled(void *ptr, int bit)
{
	pokey_state *p = static_cast<pokey_state *>(ptr);
	if (p->IRQEN & bit)
		raise_interrupt(p, bit);
}

static void pokey_serin_ready(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	raise_if_enabled(ptr, POKEY_IRQ_SERIN);
}

static void pokey_serout_ready(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	raise_if_enabled(ptr, POKEY_IRQ_SEROUT_READY);
}

static void pokey_serout_complete(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	raise_if_enabled(ptr, POKEY_IRQ_SEROUT_DONE);
}

/***************************************************************************
    REGISTERS
***************************************************************************/

static attotime pot_step(const pokey_state *p)
{
	return (p->SKCTL & 0x04) ? p->ad_time_fast : p->ad_time_slow;
}

static void pokey_write_register(pokey_state *p, int offset, uint8_t data);

static void write_audio(pokey_state *p, int offset, uint8_t data)
{
	int ch = (offset >> 1) & 3;
	if (offset & 1)
	{
		if (p->AUDC[ch] == data)
			return;
		p->AUDC[ch] = data;
		recompute_channel(p, ch);
		return;
	}

	if (p->AUDF[ch] == data)
		return;
	p->AUDF[ch] = data;
	if (ch == 0 && (p->AUDCTL & CH12_JOINED))
	{
		recompute_channel(p, 0);
		recompute_channel(p, 1);
	}
	else if (ch == 2 && (p->AUDCTL & CH34_JOINED))
	{
		recompute_channel(p, 2);
		recompute_channel(p, 3);
	}
	else
		recompute_channel(p, ch);
}

// Timer start: every counter restarts and the interval timers are armed from the
// current divisors.
static void start_timers(pokey_state *p)
{
	for (int t = 0; t < 3; t++)
		timer_adjust(p->timers[t], ATTOTIME_NEVER, p->timer_param[t], ATTOTIME_NEVER);
	for (int ch = 0; ch < 4; ch++)
		p->counter[ch] = 0;
	p->polyadjust = 0;

	auto arm = [p](int t, int divisor, int param) {
		p->timer_period[t] = attotime_mul(p->clock_period, uint32_t(divisor));
		p->timer_param[t] = param;
		timer_adjust(p->timers[t], p->timer_period[t], param, p->timer_period[t]);
	};

	if (p->AUDCTL & CH12_JOINED)
	{
		if (p->divisor[1] > 4)
			arm(1, p->divisor[1], POKEY_IRQ_TIMER1 | POKEY_IRQ_TIMER2);
	}
	else
	{
		if (p->divisor[0] > 4)
			arm(0, p->divisor[0], POKEY_IRQ_TIMER1);
		if (p->divisor[1] > 4)
			arm(1, p->divisor[1], POKEY_IRQ_TIMER2);
	}
	if (p->divisor[3] > 4 && (!(p->AUDCTL & CH34_JOINED) || (p->AUDC[3] & 0xf0) != 0))
		arm(2, p->divisor[3], POKEY_IRQ_TIMER4);

	static const int bits[3] = { POKEY_IRQ_TIMER1, POKEY_IRQ_TIMER2, POKEY_IRQ_TIMER4 };
	for (int t = 0; t < 3; t++)
		timer_enable(p->timers[t], (p->IRQEN & bits[t]) ? 1 : 0);
}

static void start_pot_scan(pokey_state *p)
{
	p->ALLPOT = 0xff;
	for (int pot = 0; pot < 8; pot++)
	{
		p->POTx[pot] = 0xff;
		if (p->intf.pot_r[pot] == nullptr)
			continue;
		int r = p->intf.pot_r[pot](offs_t(pot));
		if (r == -1)
		{
			// no value: the pot's scan ends at once and it reads 0xff
			p->ALLPOT &= uint8_t(~(1 << pot));
			continue;
		}
		if (r > 228)
			r = 228;
		if (r < 0)
			r = 0;
		p->POTx[pot] = uint8_t(r);
		timer_adjust(p->ptimer[pot], attotime_mul(pot_step(p), uint32_t(r)), pot, ATTOTIME_NEVER);
	}
}

static void write_irqen(pokey_state *p, uint8_t data)
{
	if (p->IRQST & ~data)
		p->IRQST &= data;
	else
	{
		static const int bits[3] = { POKEY_IRQ_TIMER1, POKEY_IRQ_TIMER2, POKEY_IRQ_TIMER4 };
		for (int t = 0; t < 3; t++)
			if ((p->IRQEN ^ data) & bits[t])
				timer_enable(p->timers[t], (data & bits[t]) ? 1 : 0);
	}
	p->IRQEN = data;
}

static void pokey_write_register(pokey_state *p, int offset, uint8_t data)
{
	stream_update(p->channel);

	offset &= 15;
	switch (offset)
	{
		case AUDF1_C: case AUDC1_C: case AUDF2_C: case AUDC2_C:
		case AUDF3_C: case AUDC3_C: case AUDF4_C: case AUDC4_C:
			write_audio(p, offset, data);
			break;

		case AUDCTL_C:
			if (p->AUDCTL == data)
				break;
			p->AUDCTL = data;
			p->clockmult = (data & CLK_15KHZ) ? DIV_15 : DIV_64;
			for (int ch = 0; ch < 4; ch++)
				recompute_channel(p, ch);
			break;

		case STIMER_C:
			start_timers(p);
			break;

		case SKREST_C:
			p->SKSTAT &= 0x1f;
			break;

		case POTGO_C:
			start_pot_scan(p);
			break;

		case SEROUT_C:
			if (p->intf.serout_w != nullptr)
				p->intf.serout_w(offs_t(offset), data);
			p->SKSTAT |= 0x02;
			timer_set_oneshot(attotime{ 0, 200 * (ATTOS_PER_SECOND / 1000000) }, p, 0, pokey_serout_ready,
				SOURCE_FILE, __LINE__, "pokey_serout_ready");
			timer_set_oneshot(attotime{ 0, 2000 * (ATTOS_PER_SECOND / 1000000) }, p, 0, pokey_serout_complete,
				SOURCE_FILE, __LINE__, "pokey_serout_complete");
			break;

		case IRQEN_C:
			write_irqen(p, data);
			break;

		case SKCTL_C:
			if (p->SKCTL == data)
				break;
			p->SKCTL = data;
			// both reset bits clear: interrupts off, pending status and errors cleared
			if ((data & 3) == 0)
			{
				pokey_write_register(p, IRQEN_C, 0);
				pokey_write_register(p, SKREST_C, 0);
			}
			break;

		default:
			break;
	}
}

static uint8_t read_random(pokey_state *p)
{
	uint32_t adjust;
	if (p->SKCTL & 3)
	{
		attotime elapsed = timer_timeelapsed(p->rtimer);
		double e = elapsed.seconds + double(elapsed.attoseconds) * 1e-18;
		double period = p->clock_period.seconds + double(p->clock_period.attoseconds) * 1e-18;
		double clocks = (period > 0.0) ? e / period : 0.0;
		if (!(clocks > 0.0))
			adjust = 0;
		else if (clocks >= 4294967295.0)
			adjust = 0xffffffffu;
		else
			adjust = uint32_t(clocks);
		p->r9 = int32_t((uint64_t(uint32_t(p->r9)) + adjust) % POLY9_SIZE);
		p->r17 = int32_t((uint64_t(uint32_t(p->r17)) + adjust) % POLY17_SIZE);
	}
	else
	{
		p->r9 = 0;
		p->r17 = 0;
		adjust = 1;
	}

	p->RANDOM = (p->AUDCTL & POLY9) ? p->rand9[p->r9] : p->rand17[p->r17];
	if (adjust != 0)
		timer_adjust(p->rtimer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	return uint8_t(p->RANDOM ^ 0xff);
}

static int pokey_read_register(pokey_state *p, int offset)
{
	offset &= 15;
	switch (offset)
	{
		case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
		{
			int pot = offset & 7;
			if (p->intf.pot_r[pot] == nullptr)
			{
				logerror("PC %04x: warning - read p[chip] #%d POT%d\n", current_pc(), p->index, pot);
				return 0;
			}
			if (p->ALLPOT & (1 << pot))
			{
				attoseconds_t step = attotime_to_attoseconds(pot_step(p));
				attoseconds_t elapsed = attotime_to_attoseconds(timer_timeelapsed(p->ptimer[pot]));
				if (step <= 0 || elapsed < 0)
					return 0;
				return int(elapsed / step) & 0xff;
			}
			return p->POTx[pot];
		}

		case AUDCTL_C:   // ALLPOT
			if ((p->SKCTL & 3) == 0)
				return 0;
			if (p->intf.allpot_r != nullptr)
				return p->intf.allpot_r(offs_t(offset));
			return p->ALLPOT;

		case 9:          // KBCODE
			return p->KBCODE;

		case 10:         // RANDOM
			return read_random(p);

		case 13:         // SERIN
			if (p->intf.serin_r != nullptr)
				p->SERIN = p->intf.serin_r(offs_t(offset));
			return p->SERIN;

		case 14:         // IRQST
			return p->IRQST ^ 0xff;

		case 15:         // SKSTAT
			return p->SKSTAT ^ 0xff;

		default:
			return 0;
	}
}

/***************************************************************************
    DRIVER EVENTS
***************************************************************************/

static void serin_after(int chip, int clocks)
{
	pokey_state *p = chip_token(chip);
	timer_set_oneshot(attotime_mul(p->clock_period, uint32_t(clocks < 0 ? 0 : clocks)), p, 0, pokey_serin_ready,
		SOURCE_FILE, __LINE__, "pokey_serin_ready");
}

static void break_key(int chip, int shift)
{
	pokey_state *p = chip_token(chip);
	if (shift)
		p->SKSTAT |= 0x08;
	else
		p->SKSTAT &= uint8_t(~0x08);
	if (p->IRQEN & POKEY_IRQ_BREAK)
		raise_interrupt(p, POKEY_IRQ_BREAK);
}

static void key_event(int chip, int code, int pressed)
{
	pokey_state *p = chip_token(chip);
	p->KBCODE = uint8_t(code);
	if (!pressed)
	{
		p->SKSTAT &= uint8_t(~0x04);
		return;
	}
	p->SKSTAT |= 0x04;
	if (code & 0x40)
		p->SKSTAT |= 0x08;
	else
		p->SKSTAT &= uint8_t(~0x08);
	if (p->IRQEN & POKEY_IRQ_KEYBOARD)
	{
		if (p->IRQST & POKEY_IRQ_KEYBOARD)
			p->SKSTAT |= 0x20;
		raise_interrupt(p, POKEY_IRQ_KEYBOARD);
	}
}

#define POKEY_CHIP_FUNCTIONS(n, chip) \
	READ8_HANDLER(pokey##n##_r) { return uint8_t(pokey_read_register(chip_token(chip), int(offset))); } \
	WRITE8_HANDLER(pokey##n##_w) { pokey_write_register(chip_token(chip), int(offset), data); } \
	void pokey##n##_serin_after(int clocks) { serin_after(chip, clocks); } \
	void pokey##n##_break_key(int shift) { break_key(chip, shift); } \
	void pokey##n##_key_event(int code, int pressed) { key_event(chip, code, pressed); }
POKEY_CHIP_FUNCTIONS(1, 0)
POKEY_CHIP_FUNCTIONS(2, 1)
POKEY_CHIP_FUNCTIONS(3, 2)
POKEY_CHIP_FUNCTIONS(4, 3)

static int quad_chip(offs_t offset) { return int((offset >> 3) & ~0x04u) & (MAX_CHIPS - 1); }
static int quad_register(offs_t offset) { return int((offset & 7) | ((offset >> 2) & 8)); }

READ8_HANDLER(quad_pokey_r)
{
	offset &= 0x3f;
	return uint8_t(pokey_read_register(chip_token(quad_chip(offset)), quad_register(offset)));
}

WRITE8_HANDLER(quad_pokey_w)
{
	offset &= 0x3f;
	pokey_write_register(chip_token(quad_chip(offset)), quad_register(offset), data);
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// Positions restored from a save state index the tables: they are brought back inside
// them, and counts that would run the renderer backwards are made valid.
static void pokey_postload(void *param)
{
	pokey_state *p = static_cast<pokey_state *>(param);
	auto wrap = [](int32_t v, int size) { v %= size; return v < 0 ? v + size : v; };
	p->p4 = wrap(p->p4, POLY4_SIZE);
	p->p5 = wrap(p->p5, POLY5_SIZE);
	p->p9 = wrap(p->p9, POLY9_SIZE);
	p->p17 = wrap(p->p17, POLY17_SIZE);
	p->r9 = wrap(p->r9, POLY9_SIZE);
	p->r17 = wrap(p->r17, POLY17_SIZE);
	if (p->polyadjust < 0)
		p->polyadjust = 0;
	for (int ch = 0; ch < 4; ch++)
	{
		if (p->counter[ch] < 0)
			p->counter[ch] = 0;
		if (p->divisor[ch] < 1)
			p->divisor[ch] = 1;
		p->output[ch] &= 1;
	}
	if (p->samplepos_whole < 0)
		p->samplepos_whole = 0;
	p->samplepos_fract &= 0xff;
	if (p->sample_step < 1)
		p->sample_step = 256;
}

static void *pokey_chip_start(int index, int clock, const void *config)
{
	if (clock <= 0)
	{
		logerror("POKEY #%d: clock must be positive\n", index);
		return nullptr;
	}
	pokey_state *p = static_cast<pokey_state *>(restrack_malloc(sizeof(pokey_state), SOURCE_FILE, __LINE__));
	memset(p, 0, sizeof(*p));
	if (config != nullptr)
		memcpy(&p->intf, config, sizeof(p->intf));
	p->index = index;

	p->clock_period = attotime{ 0, ATTOS_PER_SECOND / clock };
	p->ad_time_fast = attotime_div(attotime_mul(attotime{ 0, 561 * (ATTOS_PER_SECOND / 1000000000) }, 1789790), uint32_t(clock));
	p->ad_time_slow = attotime_div(attotime_mul(attotime{ 0, 64 * (ATTOS_PER_SECOND / 1000000) }, 1789790), uint32_t(clock));

	poly_init(p->poly4, 0x0f, 3, 1, 0x00004, 0, 1);
	poly_init(p->poly5, 0x1f, 3, 2, 0x00008, 0, 1);
	poly_init(p->poly9, 0x1ff, 8, 1, 0x00180, 0, 1);
	poly_init(p->poly17, 0x1ffff, 16, 1, 0x1c000, 0, 1);
	poly_init(p->rand9, 0x1ff, 8, 1, 0x00180, 0, 0xff);
	poly_init(p->rand17, 0x1ffff, 16, 1, 0x1c000, 6, 0xff);

	for (int ch = 0; ch < 4; ch++)
		p->divisor[ch] = 4;
	p->clockmult = DIV_64;
	p->KBCODE = 0x09;
	p->SKCTL = 0x03;
	p->sample_step = 256;
	p->samplepos_whole = 0;

	p->rtimer = timer_alloc(nullptr, p, SOURCE_FILE, __LINE__, "pokey_random");
	timer_adjust(p->rtimer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	for (int t = 0; t < 3; t++)
		p->timers[t] = timer_alloc(pokey_timer_expire, p, SOURCE_FILE, __LINE__, "pokey_timer_expire");
	for (int pot = 0; pot < 8; pot++)
		p->ptimer[pot] = timer_alloc(pokey_pot_trigger, p, SOURCE_FILE, __LINE__, "pokey_pot_trigger");

	p->channel = stream_create(0, 1, clock, p, pokey_render);

	static const char MODULE[] = "pokey";
	state_save_register_memory(MODULE, uint32_t(index), "chip->counter", p->counter, 4, 4);
	state_save_register_memory(MODULE, uint32_t(index), "chip->divisor", p->divisor, 4, 4);
	state_save_register_memory(MODULE, uint32_t(index), "chip->volume", p->volume, 4, 4);
	state_save_register_memory(MODULE, uint32_t(index), "chip->output", p->output, 1, 4);
	state_save_register_memory(MODULE, uint32_t(index), "chip->audible", p->audible, 1, 4);
	state_save_register_memory(MODULE, uint32_t(index), "chip->samplepos_fract", &p->samplepos_fract, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->samplepos_whole", &p->samplepos_whole, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->polyadjust", &p->polyadjust, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->p4", &p->p4, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->p5", &p->p5, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->p9", &p->p9, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->p17", &p->p17, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->r9", &p->r9, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->r17", &p->r17, 4, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->clockmult", &p->clockmult, 4, 1);
	static const char *const seconds_names[3] =
		{ "chip->timer_period[0].seconds", "chip->timer_period[1].seconds", "chip->timer_period[2].seconds" };
	static const char *const attos_names[3] =
		{ "chip->timer_period[0].attoseconds", "chip->timer_period[1].attoseconds", "chip->timer_period[2].attoseconds" };
	for (int t = 0; t < 3; t++)
	{
		state_save_register_memory(MODULE, uint32_t(index), seconds_names[t], &p->timer_period[t].seconds, 4, 1);
		state_save_register_memory(MODULE, uint32_t(index), attos_names[t], &p->timer_period[t].attoseconds, 8, 1);
	}
	state_save_register_memory(MODULE, uint32_t(index), "chip->timer_param", p->timer_param, 4, 3);
	state_save_register_memory(MODULE, uint32_t(index), "chip->AUDF", p->AUDF, 1, 4);
	state_save_register_memory(MODULE, uint32_t(index), "chip->AUDC", p->AUDC, 1, 4);
	state_save_register_memory(MODULE, uint32_t(index), "chip->POTx", p->POTx, 1, 8);
	state_save_register_memory(MODULE, uint32_t(index), "chip->AUDCTL", &p->AUDCTL, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->ALLPOT", &p->ALLPOT, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->KBCODE", &p->KBCODE, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->RANDOM", &p->RANDOM, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->SERIN", &p->SERIN, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->SEROUT", &p->SEROUT, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->IRQST", &p->IRQST, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->IRQEN", &p->IRQEN, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->SKSTAT", &p->SKSTAT, 1, 1);
	state_save_register_memory(MODULE, uint32_t(index), "chip->SKCTL", &p->SKCTL, 1, 1);
	state_save_register_postload_ptr(pokey_postload, p);

	return p;
}

static void pokey_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void pokey_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(pokey_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(pokey_chip_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "POKEY"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Atari custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "4.51"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_POKEY, pokey_get_info);
