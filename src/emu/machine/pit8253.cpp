// Intel 8253/8254 interval timer.
//
// Each counter keeps the time up to which it has been advanced; an access converts the
// time since then into whole input clocks (a fraction carries over) and simulates them
// in steps that end at the output and frequency events. Output and frequency timers are
// armed only for those events.
#include "pit8253.h"

#include <cmath>
#include <vector>

#include "chiputil.h"
#include "state.h"
#include "timer.h"

namespace {

constexpr uint32_t CYCLES_NEVER = 0xffffffffu;

struct pit8253_timer
{
	double clockin;
	void (*output_changed)(int);
	void (*frequency_changed)(double);
	attotime last_updated;
	timer *outputtimer;
	timer *freqtimer;
	uint16_t value;
	uint16_t latch;
	uint16_t count;
	uint8_t control;
	uint8_t status;
	uint8_t lowcount;
	int32_t rmsb;
	int32_t wmsb;
	int32_t output;
	int32_t gate;
	int32_t latched_count;
	int32_t latched_status;
	int32_t null_count;
	int32_t phase;
	uint32_t cycles_to_output;
	uint32_t cycles_to_freq;
	uint32_t freq_count;
};

struct pit8253_chip
{
	const pit8253_config *config;
	pit8253_timer timer[3];
};

std::vector<pit8253_chip> pits;

void clear_pits(running_machine *) { pits.clear(); }

int mode_of(const pit8253_timer &t)
{
	return (t.control & 4) ? ((t.control >> 1) & 3) : ((t.control >> 1) & 7);
}

bool is_bcd(const pit8253_timer &t) { return t.control & 1; }

uint32_t adjusted(const pit8253_timer &t, uint16_t v)
{
	if (!is_bcd(t))
		return v == 0 ? 0x10000 : v;
	if (v == 0)
		return 10000;
	return 1000u * ((v >> 12) & 15) + 100u * ((v >> 8) & 15) + 10u * ((v >> 4) & 15) + (v & 15);
}

void decrease(pit8253_timer &t, uint64_t n)
{
	if (!is_bcd(t))
	{
		t.value = uint16_t(t.value - n);
		return;
	}
	uint16_t result = 0;
	for (int d = 0; d < 4; d++)
	{
		const int shift = 4 * d;
		uint64_t digit = (t.value >> shift) & 15;
		if (d == 3)
			digit = (digit + 10 - n % 10) % 10;
		else if (n <= digit)
		{
			digit -= n;
			n = 0;
		}
		else
		{
			const uint64_t m = n - digit;
			digit = (10 - m % 10) % 10;
			n = (m + 9) / 10;
		}
		result |= uint16_t(digit << shift);
	}
	t.value = result;
}

// Whether the clock is a whole number of Hz, counted exactly in integer arithmetic.
bool integral_clock(const pit8253_timer &t)
{
	return t.clockin >= 1 && t.clockin < 1e15 && t.clockin == std::floor(t.clockin);
}

// Time of n input clocks (rounded down to the attosecond), or never when the clock is
// stopped.
attotime clocks_to_time(const pit8253_timer &t, uint64_t n)
{
	if (t.clockin <= 0 || n == CYCLES_NEVER)
		return ATTOTIME_NEVER;
	if (integral_clock(t))
	{
		const unsigned __int128 attos = (unsigned __int128)n * uint64_t(ATTOS_PER_SECOND) / uint64_t(t.clockin);
		const unsigned __int128 secs = attos / uint64_t(ATTOS_PER_SECOND);
		if (secs >= ATTOTIME_MAX_SECONDS)
			return ATTOTIME_NEVER;
		return attotime{ int32_t(secs), attoseconds_t(attos % uint64_t(ATTOS_PER_SECOND)) };
	}
	const double secs = double(n) / t.clockin;
	const double whole = std::floor(secs);
	if (whole >= ATTOTIME_MAX_SECONDS)
		return ATTOTIME_NEVER;
	return attotime{ int32_t(whole), attoseconds_t((secs - whole) * 1e18) };
}

// Whole input clocks in a span of time.
uint64_t time_to_clocks(const pit8253_timer &t, attotime span)
{
	if (t.clockin <= 0 || span.seconds < 0)
		return 0;
	if (integral_clock(t))
	{
		const unsigned __int128 attos = (unsigned __int128)uint64_t(span.seconds) * uint64_t(ATTOS_PER_SECOND) + uint64_t(span.attoseconds);
		return uint64_t(attos * uint64_t(t.clockin) / uint64_t(ATTOS_PER_SECOND));
	}
	const double c = attotime_to_double(span) * t.clockin;
	return c > 0 ? uint64_t(c) : 0;
}

void set_output(pit8253_timer &t, int output)
{
	if (output != t.output)
	{
		t.output = output;
		if (t.output_changed)
			t.output_changed(output);
	}
}

void freq_update(pit8253_timer &t)
{
	const int mode = mode_of(t);
	uint32_t f = 0;
	if ((mode == 2 || mode == 3) && t.gate && t.phase != 0)
		f = adjusted(t, t.count);
	if (f != t.freq_count)
	{
		t.freq_count = f;
		if (t.frequency_changed)
		{
			t.frequency_changed(f ? t.clockin / f : 0.0);
			timer_adjust(t.freqtimer, ATTOTIME_NEVER, timer_get_param(t.freqtimer), ATTOTIME_ZERO);
			t.cycles_to_freq = CYCLES_NEVER;
		}
	}
}

void reload(pit8253_timer &t)
{
	t.phase = 1;
	t.null_count = 0;
	t.value = t.count;
	if (mode_of(t) == 3 && t.output == 0)
		t.value &= 0xfffe;
	freq_update(t);
}

void simulate(pit8253_timer &t, uint64_t n)
{
	if (t.cycles_to_freq != CYCLES_NEVER)
		t.cycles_to_freq -= uint32_t(n);

	uint64_t c = CYCLES_NEVER;
	int output = t.output;
	switch (mode_of(t))
	{
	case 0:
		if (t.gate && t.phase != 0)
		{
			if (t.phase == 1 && n > 0)
			{
				t.phase = 2;
				t.null_count = 0;
				n--;
			}
			if (t.phase == 2)
			{
				const uint32_t a = adjusted(t, t.value);
				if (n < a)
					decrease(t, n);
				else
				{
					n -= a;
					t.phase = 3;
					t.value = 0;
					decrease(t, n);
				}
			}
			else if (t.phase == 3)
				decrease(t, n);
			if (t.phase == 1)
				c = adjusted(t, t.value) + 1;
			else if (t.phase == 2)
				c = adjusted(t, t.value);
		}
		output = t.phase == 3 ? 1 : 0;
		break;

	case 1:
	{
		const uint32_t a = adjusted(t, t.value);
		if (n < a)
		{
			decrease(t, n);
			if (t.phase != 0)
				c = adjusted(t, t.value);
		}
		else
		{
			t.value = 0;
			t.phase = 0;
			decrease(t, n - a);
		}
		output = t.phase == 0 ? 1 : 0;
		break;
	}

	case 2:
		if (!t.gate || t.phase == 0)
		{
			output = 1;
			break;
		}
		{
			const uint32_t a = adjusted(t, t.value);
			if (n < a)
				decrease(t, n);
			else
			{
				n -= a;
				reload(t);
				n %= adjusted(t, t.count);
				decrease(t, n);
			}
		}
		c = t.value == 1 ? 1 : adjusted(t, t.value) - 1;
		output = t.value == 1 ? 0 : 1;
		break;

	case 3:
		if (!t.gate || t.phase == 0)
		{
			output = 1;
			break;
		}
		if (2 * n < adjusted(t, t.value))
			decrease(t, 2 * n);
		else
		{
			n -= (adjusted(t, t.value) + 1) / 2;
			set_output(t, !t.output);
			reload(t);
			n %= adjusted(t, t.count);
			if (2 * n >= adjusted(t, t.value))
			{
				n -= (adjusted(t, t.value) + 1) / 2;
				set_output(t, !t.output);
				reload(t);
			}
			decrease(t, 2 * n);
		}
		c = (adjusted(t, t.value) + 1) / 2;
		output = t.output;
		break;

	case 4:
	case 5:
		if (mode_of(t) == 4 && !t.gate)
			break;
		if (n > 0)
		{
			if (t.phase == 1)
			{
				t.phase = 2;
				t.null_count = 0;
				n--;
			}
			else if (t.phase == 3)
			{
				t.phase = 0;
				decrease(t, 1);
				n--;
			}
		}
		{
			const uint32_t a = (t.value == 0 && t.phase == 2) ? 0 : adjusted(t, t.value);
			if (n < a)
				decrease(t, n);
			else
			{
				n -= a;
				t.value = 0;
				if (n == 0)
					t.phase = 3;
				else
				{
					decrease(t, n);
					t.phase = 0;
				}
			}
		}
		switch (t.phase)
		{
		case 1: c = adjusted(t, t.value) + 1; break;
		case 2: c = adjusted(t, t.value); break;
		case 3: c = 1; break;
		default: break;
		}
		output = t.phase == 3 ? 0 : 1;
		break;
	}

	set_output(t, output);
	if (t.output_changed)
	{
		t.cycles_to_output = uint32_t(c);
		timer_adjust(t.outputtimer, clocks_to_time(t, c), timer_get_param(t.outputtimer), ATTOTIME_ZERO);
	}
	if (t.cycles_to_freq == 0)
		t.cycles_to_freq = CYCLES_NEVER;
}

// Runs n clocks in steps ending at the output and frequency events.
void run_cycles(pit8253_timer &t, uint64_t cycles)
{
	for (;;)
	{
		const uint32_t step = t.cycles_to_output < t.cycles_to_freq ? t.cycles_to_output : t.cycles_to_freq;
		if (step == CYCLES_NEVER || step > cycles)
			break;
		simulate(t, step);
		cycles -= step;
	}
	simulate(t, cycles);
}

void advance_time(pit8253_timer &t, uint64_t cycles)
{
	// a stopped clock never counts, so the time stays where it is
	if (t.clockin > 0)
		t.last_updated = attotime_add(t.last_updated, clocks_to_time(t, cycles));
}

void update(pit8253_timer &t)
{
	const attotime now = timer_get_time();
	uint64_t cycles = 0;
	if (t.clockin > 0)
	{
		cycles = time_to_clocks(t, attotime_sub(now, t.last_updated));
		advance_time(t, cycles);
	}
	else
		t.last_updated = now;
	run_cycles(t, cycles);
}

pit8253_timer &get(int param)
{
	return pits[size_t(param & 15)].timer[(param >> 4) & 3];
}

void outputcallback(running_machine *, void *, int32_t param)
{
	pit8253_timer &t = get(param);
	const uint32_t n = t.cycles_to_output;
	run_cycles(t, n);
	advance_time(t, n);
}

void freqcallback(running_machine *, void *, int32_t param)
{
	pit8253_timer &t = get(param);
	const uint32_t n = t.cycles_to_freq;
	run_cycles(t, n);
	advance_time(t, n);
}

void load_count(pit8253_timer &t, uint16_t newcount)
{
	const int mode = mode_of(t);
	if (newcount == 1)
	{
		if (mode == 2)
			newcount = 2;
		else if (mode == 3)
			newcount = 0;
	}
	t.count = newcount;
	t.null_count = 1;
	switch (mode)
	{
	case 0:
	case 4:
		t.phase = 1;
		t.value = newcount;
		freq_update(t);
		break;
	case 2:
	case 3:
		if (t.phase == 0)
		{
			t.phase = 1;
			t.null_count = 0;
			t.value = newcount;
			freq_update(t);
		}
		else if (t.frequency_changed)
		{
			t.cycles_to_freq = mode == 2 ? adjusted(t, t.value) : (adjusted(t, t.value) + 1) / 2;
			timer_adjust(t.freqtimer, clocks_to_time(t, t.cycles_to_freq), timer_get_param(t.freqtimer), ATTOTIME_ZERO);
		}
		break;
	default:
		break;
	}
}

void latch_count(pit8253_timer &t)
{
	if (t.rmsb != 0 || t.latched_count != 0)
		return;
	uint16_t v = t.value;
	if (mode_of(t) == 3)
		v &= 0xfffe;
	switch ((t.control >> 4) & 3)
	{
	case 1:
		t.latch = uint16_t((v & 0xff) * 0x101);
		t.latched_count = 1;
		break;
	case 2:
		t.latch = uint16_t((v >> 8) * 0x101);
		t.latched_count = 1;
		break;
	case 3:
		t.latch = v;
		t.latched_count = 2;
		break;
	default:
		break;
	}
}

void reset_timer(pit8253_timer &t)
{
	t.status = t.control = 0x30;
	t.wmsb = t.rmsb = 0;
	t.latch = t.value = t.count = t.lowcount = 0;
	t.gate = 1;
	t.output = 0;
	t.latched_count = t.latched_status = 0;
	t.null_count = 1;
	t.cycles_to_output = t.cycles_to_freq = CYCLES_NEVER;
	t.last_updated = timer_get_time();
	update(t);
}

} // namespace

int pit8253_init(int count, const pit8253_config *config)
{
	pits.assign(size_t(count > 0 ? count : 0), pit8253_chip{});
	for (int which = 0; which < count; which++)
	{
		pit8253_chip &chip = pits[size_t(which)];
		chip.config = &config[which];
		for (int i = 0; i < 3; i++)
		{
			pit8253_timer &t = chip.timer[i];
			const int param = (i << 4) | which;
			t.clockin = config[which].timer[i].clockin;
			t.output_changed = config[which].timer[i].output_changed;
			t.frequency_changed = config[which].timer[i].frequency_changed;
			if (t.output_changed)
			{
				t.outputtimer = timer_alloc(outputcallback, nullptr, __FILE__, __LINE__, "outputcallback");
				timer_adjust(t.outputtimer, ATTOTIME_NEVER, param, ATTOTIME_ZERO);
			}
			if (t.frequency_changed)
			{
				t.freqtimer = timer_alloc(freqcallback, nullptr, __FILE__, __LINE__, "freqcallback");
				timer_adjust(t.freqtimer, ATTOTIME_NEVER, param, ATTOTIME_ZERO);
			}
			const int inst = which * 3 + i;
			state_save_register_memory("pit8253", inst, "timer->clockin", &t.clockin, 8, 1);
			state_save_register_memory("pit8253", inst, "timer->last_updated.seconds", &t.last_updated.seconds, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->last_updated.attoseconds", &t.last_updated.attoseconds, 8, 1);
			state_save_register_memory("pit8253", inst, "timer->value", &t.value, 2, 1);
			state_save_register_memory("pit8253", inst, "timer->latch", &t.latch, 2, 1);
			state_save_register_memory("pit8253", inst, "timer->count", &t.count, 2, 1);
			state_save_register_memory("pit8253", inst, "timer->control", &t.control, 1, 1);
			state_save_register_memory("pit8253", inst, "timer->status", &t.status, 1, 1);
			state_save_register_memory("pit8253", inst, "timer->lowcount", &t.lowcount, 1, 1);
			state_save_register_memory("pit8253", inst, "timer->rmsb", &t.rmsb, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->wmsb", &t.wmsb, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->output", &t.output, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->gate", &t.gate, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->latched_count", &t.latched_count, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->latched_status", &t.latched_status, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->null_count", &t.null_count, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->phase", &t.phase, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->cycles_to_output", &t.cycles_to_output, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->cycles_to_freq", &t.cycles_to_freq, 4, 1);
			state_save_register_memory("pit8253", inst, "timer->freq_count", &t.freq_count, 4, 1);
		}
		pit8253_reset(which);
	}
	chip_clear_at_exit(clear_pits);
	return 0;
}

void pit8253_reset(int which)
{
	for (pit8253_timer &t : pits[size_t(which)].timer)
		reset_timer(t);
}

uint8_t pit8253_r(int which, offs_t offset)
{
	offset &= 3;
	if (offset == 3)
		return 0;
	pit8253_timer &t = pits[size_t(which)].timer[offset];
	update(t);
	uint8_t data = 0;
	if (t.latched_status)
	{
		data = t.status;
		t.latched_status = 0;
	}
	else if (t.latched_count)
	{
		t.latched_count--;
		data = t.rmsb ? uint8_t(t.latch >> 8) : uint8_t(t.latch);
		t.rmsb = !t.rmsb;
	}
	else
	{
		uint16_t v = t.value;
		if (mode_of(t) == 3)
			v &= 0xfffe;
		switch ((t.control >> 4) & 3)
		{
		case 1: data = uint8_t(v); break;
		case 2: data = uint8_t(v >> 8); break;
		case 3:
			data = t.rmsb ? uint8_t(v >> 8) : uint8_t(v);
			t.rmsb = !t.rmsb;
			break;
		default: break;
		}
	}
	update(t);
	return data;
}

void pit8253_w(int which, offs_t offset, uint8_t data)
{
	pit8253_chip &chip = pits[size_t(which)];
	offset &= 3;
	if (offset < 3)
	{
		pit8253_timer &t = chip.timer[offset];
		update(t);
		switch ((t.control >> 4) & 3)
		{
		case 1: load_count(t, data); break;
		case 2: load_count(t, uint16_t(data << 8)); break;
		case 3:
			if (t.wmsb)
				load_count(t, uint16_t((data << 8) | t.lowcount));
			else
			{
				t.lowcount = data;
				if (mode_of(t) == 0)
					t.phase = 0;
			}
			t.wmsb = !t.wmsb;
			break;
		default: break;
		}
		update(t);
		return;
	}

	const int counter = data >> 6;
	if (counter < 3)
	{
		pit8253_timer &t = chip.timer[counter];
		update(t);
		if (data & 0x30)
		{
			t.control = data & 0x3f;
			t.phase = 0;
			t.null_count = 1;
			t.rmsb = t.wmsb = 0;
			set_output(t, 1);
			freq_update(t);
		}
		else
			latch_count(t);
		update(t);
		return;
	}

	// read-back
	if (chip.config->type != PIT8254)
		return;
	for (int i = 0; i < 3; i++)
	{
		if (!(data & (2 << i)))
			continue;
		pit8253_timer &t = chip.timer[i];
		update(t);
		if (!(data & 0x10) && !t.latched_status)
		{
			t.status = uint8_t((t.output ? 0x80 : 0) | t.control | (t.null_count ? 0x40 : 0));
			t.latched_status = 1;
		}
		if (!(data & 0x20))
			latch_count(t);
	}
}

void pit8253_gate_w(int which, int counter, int state)
{
	if (counter < 0 || counter > 2)
		return;
	pit8253_timer &t = pits[size_t(which)].timer[counter];
	const int gate = state != 0;
	if (gate == t.gate)
		return;
	const int mode = mode_of(t);
	update(t);
	t.gate = gate;
	freq_update(t);
	if (gate && ((mode == 1 || mode == 5) || ((mode == 2 || mode == 3) && t.phase == 1)))
		reload(t);
	update(t);
}

int pit8253_get_output(int which, int counter)
{
	pit8253_timer &t = pits[size_t(which)].timer[unsigned(counter) % 3];
	update(t);
	return t.output;
}

int pit8253_get_frequency(int which, int counter)
{
	const pit8253_timer &t = pits[size_t(which)].timer[unsigned(counter) % 3];
	return t.freq_count ? int(t.clockin / t.freq_count) : 0;
}

void pit8253_set_clockin(int which, int counter, double clockin)
{
	pit8253_timer &t = pits[size_t(which)].timer[unsigned(counter) % 3];
	update(t);
	t.clockin = clockin;
	update(t);
	if (t.frequency_changed)
	{
		t.frequency_changed(t.freq_count ? t.clockin / t.freq_count : 0.0);
		if (t.cycles_to_freq != CYCLES_NEVER)
			timer_adjust(t.freqtimer, clocks_to_time(t, t.cycles_to_freq), timer_get_param(t.freqtimer), ATTOTIME_ZERO);
	}
}

READ8_HANDLER(pit8253_0_r) { return pit8253_r(0, offset); }
READ8_HANDLER(pit8253_1_r) { return pit8253_r(1, offset); }
WRITE8_HANDLER(pit8253_0_w) { pit8253_w(0, offset, data); }
WRITE8_HANDLER(pit8253_1_w) { pit8253_w(1, offset, data); }
void pit8253_0_gate_w(int counter, int state) { pit8253_gate_w(0, counter, state); }
void pit8253_1_gate_w(int counter, int state) { pit8253_gate_w(1, counter, state); }
READ16_HANDLER(pit8253_0_lsb_r) { return (mem_mask & 0xff) != 0xff ? pit8253_r(0, offset) : 0; }
READ16_HANDLER(pit8253_1_lsb_r) { return (mem_mask & 0xff) != 0xff ? pit8253_r(1, offset) : 0; }
WRITE16_HANDLER(pit8253_0_lsb_w) { if ((mem_mask & 0xff) != 0xff) pit8253_w(0, offset, uint8_t(data)); }
WRITE16_HANDLER(pit8253_1_lsb_w) { if ((mem_mask & 0xff) != 0xff) pit8253_w(1, offset, uint8_t(data)); }
BUSLANES_HANDLERS(pit8253, 0)
BUSLANES_HANDLERS(pit8253, 1)
