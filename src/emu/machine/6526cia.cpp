// MOS 6526/8520 CIA.
//
// Timer counts are brought up to date lazily: a running timer that counts clock
// cycles is armed for its underflow, and its count is derived from the time since it
// was armed whenever it is read or reprogrammed.
#include "6526cia.h"

#include <cstring>

#include "chiputil.h"
#include "cpuexec.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/machine/6526cia";

namespace {

struct cia_state;

struct cia_timer
{
	uint16_t latch;
	uint16_t count;
	uint8_t mode;
	uint8_t irq;
	timer *t;
	cia_state *cia;
};

struct cia_port
{
	uint8_t ddr;
	uint8_t latch;
	uint8_t in;
	uint8_t out;
	uint8_t (*read)();
	void (*write)(uint8_t data);
};

struct cia_state
{
	int active;
	int type;
	void (*irq_func)(int state);
	int clock;
	cia_port port[2];
	cia_timer timer[2];
	uint32_t tod;
	uint32_t tod_latch;
	uint8_t tod_latched;
	uint8_t tod_running;
	uint32_t alarm;
	uint8_t icr;
	uint8_t ics;
	uint8_t irq;
	uint8_t loaded;
	uint8_t sdr;
	uint8_t sp;
	uint8_t cnt;
	uint8_t shift;
	uint8_t serial;
};

cia_state cias[MAX_CIA];

cia_state *find_cia(int which)
{
	if (which < 0 || which >= MAX_CIA || !cias[which].active)
	{
		logerror("CIA %d: used before cia_config, ignored\n", which);
		return nullptr;
	}
	return &cias[which];
}

void update_interrupts(cia_state *cia)
{
	cia->ics = uint8_t((cia->ics & 0x7f) | ((cia->ics & 0x7f) ? 0x80 : 0));
	const uint8_t new_irq = (cia->ics & cia->icr) ? 1 : 0;
	if (new_irq != cia->irq)
	{
		cia->irq = new_irq;
		if (cia->irq_func != nullptr)
			cia->irq_func(new_irq);
	}
}

bool counts_cycles(const cia_timer *t)
{
	return (t == &t->cia->timer[0]) ? !(t->mode & 0x20) : !(t->mode & 0x60);
}

// Brings the count up to date (new_count -1) or loads it, then arms or stops the timer.
void timer_update(cia_timer *t, int new_count)
{
	cia_state *cia = t->cia;
	if (new_count == -1)
	{
		if (!attotime_is_never(timer_firetime(t->t)))
		{
			const uint16_t elapsed = uint16_t(chip_cycles_floor(timer_timeelapsed(t->t), cia->clock));
			t->count = uint16_t(t->count - (elapsed < t->count ? elapsed : t->count));
		}
	}
	else
		t->count = uint16_t(new_count);

	if ((t->mode & 0x01) && counts_cycles(t))
		timer_adjust(t->t, chip_cycles(cia->clock, t->count ? t->count : 0x10000u), 0, ATTOTIME_ZERO);
	else
		timer_adjust(t->t, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}

void timer_underflow(cia_state *cia, int n);

// One count of a timer clocked by CNT edges or timer A underflows.
void timer_count_one(cia_state *cia, int n)
{
	cia_timer *t = &cia->timer[n];
	timer_update(t, -1);
	if (t->count == 0)
		timer_underflow(cia, n);
	else
		timer_update(t, t->count - 1);
}

void timer_underflow(cia_state *cia, int n)
{
	cia_timer *t = &cia->timer[n];
	cia->ics |= t->irq;
	update_interrupts(cia);
	if (t->mode & 0x08)
		t->mode &= ~0x01;
	timer_update(t, t->latch);

	if (n != 0)
		return;
	const uint8_t crb = cia->timer[1].mode;
	if ((crb & 0x41) == 0x41 && (cia->cnt || !(crb & 0x20)))
		timer_count_one(cia, 1);

	// serial output: each underflow is half a bit, most significant bit first
	if ((t->mode & 0x40) && (cia->shift || cia->loaded))
	{
		if (cia->cnt)
		{
			if (cia->shift == 0)
			{
				cia->loaded = 0;
				cia->serial = cia->sdr;
			}
			cia->sp = (cia->serial >> 7) & 1;
			cia->shift++;
			cia->serial <<= 1;
			cia->cnt = 0;
		}
		else
		{
			cia->cnt = 1;
			if (cia->shift == 8)
			{
				cia->ics |= 0x08;
				update_interrupts(cia);
				cia->shift = 0;
			}
		}
	}
}

void cia_timer_proc(running_machine *, void *ptr, int32_t)
{
	cia_timer *t = static_cast<cia_timer *>(ptr);
	cia_state *cia = t->cia;
	timer_underflow(cia, int(t - cia->timer));
}

uint8_t bcd_increment(uint8_t value)
{
	value++;
	if ((value & 0x0f) > 9)
		value += 6;
	return value;
}

void tod_tick(cia_state *cia)
{
	if (!cia->tod_running)
		return;
	if (cia->type == CIA8520)
		cia->tod = (cia->tod + 1) & 0xffffff;
	else if (cia->type == CIA6526)
	{
		uint8_t tenths = uint8_t(cia->tod);
		uint8_t seconds = uint8_t(cia->tod >> 8);
		uint8_t minutes = uint8_t(cia->tod >> 16);
		uint8_t hours = uint8_t(cia->tod >> 24);
		tenths = bcd_increment(tenths);
		if (tenths >= 0x10)
		{
			tenths = 0;
			seconds = bcd_increment(seconds);
			if (seconds >= ((cia->timer[0].mode & 0x80) ? 0x50 : 0x60))
			{
				seconds = 0;
				minutes = bcd_increment(minutes);
				if (minutes >= 0x60)
				{
					minutes = 0;
					switch (hours)
					{
					case 0x09: hours = 0x10; break;
					case 0x11: hours = 0x80; break;
					case 0x89: hours = 0x90; break;
					case 0x91: hours = 0x00; break;
					default: hours++; break;
					}
				}
			}
		}
		cia->tod = uint32_t(tenths) | (uint32_t(seconds) << 8) | (uint32_t(minutes) << 16) | (uint32_t(hours) << 24);
	}
	if (cia->tod == cia->alarm)
	{
		cia->ics |= 0x04;
		update_interrupts(cia);
	}
}

void cia_clock_tod_callback(running_machine *, void *, int32_t param)
{
	if (param >= 0 && param < MAX_CIA && cias[param].active)
		tod_tick(&cias[param]);
}

void cia_exit(running_machine *)
{
	memset(cias, 0, sizeof(cias));
}

} // namespace

void cia_config(int which, const cia_interface *intf)
{
	if (machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", "Can only call cia_config at init time!", SOURCE_FILE, __LINE__);
	if (which < 0 || which >= MAX_CIA)
		fatalerror("Fatal error: %s (%s:%d)", "cia_config called on an invalid CIA!", SOURCE_FILE, __LINE__);
	if (intf == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "cia_config called with an invalid interface!", SOURCE_FILE, __LINE__);

	cia_state *cia = &cias[which];
	memset(cia, 0, sizeof(*cia));
	cia->active = 1;
	cia->type = intf->type;
	cia->irq_func = intf->irq_func;
	for (int p = 0; p < 2; p++)
	{
		cia->port[p].read = intf->port[p].read;
		cia->port[p].write = intf->port[p].write;
	}
	cia->clock = intf->clock ? intf->clock : (cpu_gettotalcpu() > 0 ? cpunum_get_clock(0) : 0);
	for (int n = 0; n < 2; n++)
	{
		cia_timer *t = &cia->timer[n];
		t->irq = uint8_t(1 << n);
		t->cia = cia;
		t->t = timer_alloc(cia_timer_proc, t, __FILE__, __LINE__, "cia_timer_proc");
	}
	if (intf->tod_clock > 0)
		timer_pulse(attotime{ 0, ATTOS_PER_SECOND / intf->tod_clock }, nullptr, which, cia_clock_tod_callback, __FILE__, __LINE__, "cia_clock_tod_callback");
	chip_clear_at_exit(cia_exit);

	static const char MODULE[] = "6526cia";
	state_save_register_memory(MODULE, which, "cia->port[0].ddr", &cia->port[0].ddr, 1, 1);
	state_save_register_memory(MODULE, which, "cia->port[0].latch", &cia->port[0].latch, 1, 1);
	state_save_register_memory(MODULE, which, "cia->port[0].in", &cia->port[0].in, 1, 1);
	state_save_register_memory(MODULE, which, "cia->port[0].out", &cia->port[0].out, 1, 1);
	state_save_register_memory(MODULE, which, "cia->port[1].ddr", &cia->port[1].ddr, 1, 1);
	state_save_register_memory(MODULE, which, "cia->port[1].latch", &cia->port[1].latch, 1, 1);
	state_save_register_memory(MODULE, which, "cia->port[1].in", &cia->port[1].in, 1, 1);
	state_save_register_memory(MODULE, which, "cia->port[1].out", &cia->port[1].out, 1, 1);
	state_save_register_memory(MODULE, which, "cia->timer[0].latch", &cia->timer[0].latch, 2, 1);
	state_save_register_memory(MODULE, which, "cia->timer[0].count", &cia->timer[0].count, 2, 1);
	state_save_register_memory(MODULE, which, "cia->timer[0].mode", &cia->timer[0].mode, 1, 1);
	state_save_register_memory(MODULE, which, "cia->timer[0].irq", &cia->timer[0].irq, 1, 1);
	state_save_register_memory(MODULE, which, "cia->timer[1].latch", &cia->timer[1].latch, 2, 1);
	state_save_register_memory(MODULE, which, "cia->timer[1].count", &cia->timer[1].count, 2, 1);
	state_save_register_memory(MODULE, which, "cia->timer[1].mode", &cia->timer[1].mode, 1, 1);
	state_save_register_memory(MODULE, which, "cia->timer[1].irq", &cia->timer[1].irq, 1, 1);
	state_save_register_memory(MODULE, which, "cia->tod", &cia->tod, 4, 1);
	state_save_register_memory(MODULE, which, "cia->tod_latch", &cia->tod_latch, 4, 1);
	state_save_register_memory(MODULE, which, "cia->tod_latched", &cia->tod_latched, 1, 1);
	state_save_register_memory(MODULE, which, "cia->tod_running", &cia->tod_running, 1, 1);
	state_save_register_memory(MODULE, which, "cia->alarm", &cia->alarm, 4, 1);
	state_save_register_memory(MODULE, which, "cia->icr", &cia->icr, 1, 1);
	state_save_register_memory(MODULE, which, "cia->ics", &cia->ics, 1, 1);
	state_save_register_memory(MODULE, which, "cia->irq", &cia->irq, 1, 1);
	state_save_register_memory(MODULE, which, "cia->loaded", &cia->loaded, 1, 1);
	state_save_register_memory(MODULE, which, "cia->sdr", &cia->sdr, 1, 1);
	state_save_register_memory(MODULE, which, "cia->sp", &cia->sp, 1, 1);
	state_save_register_memory(MODULE, which, "cia->cnt", &cia->cnt, 1, 1);
	state_save_register_memory(MODULE, which, "cia->shift", &cia->shift, 1, 1);
	state_save_register_memory(MODULE, which, "cia->serial", &cia->serial, 1, 1);
}

void cia_reset()
{
	for (int which = 0; which < MAX_CIA; which++)
	{
		cia_state *cia = &cias[which];
		if (!cia->active)
			continue;
		for (cia_port &p : cia->port)
			p.latch = p.in = p.out = 0;
		cia->port[0].ddr = (which == 0) ? 0x03 : 0xff;
		cia->port[1].ddr = (which == 0) ? 0x00 : 0xff;
		cia->tod = cia->tod_latch = cia->alarm = 0;
		cia->icr = cia->ics = cia->irq = 0;
		cia->tod_running = 1;
		for (cia_timer &t : cia->timer)
		{
			t.latch = 0xffff;
			t.count = 0;
			t.mode = 0;
			// a stopped timer: nothing left armed from before the reset
			timer_adjust(t.t, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
		}
	}
}

uint8_t cia_read(int which, offs_t offset)
{
	cia_state *cia = find_cia(which);
	if (cia == nullptr)
		return 0;
	offset &= 15;
	switch (offset)
	{
	case 0:
	case 1:
	{
		cia_port &p = cia->port[offset];
		const uint8_t pins = p.read ? p.read() : 0;
		uint8_t value = uint8_t((pins & ~p.ddr) | (p.latch & p.ddr));
		p.in = value;
		if (offset == 1)
		{
			if (cia->timer[0].mode & 0x02)
			{
				timer_update(&cia->timer[0], -1);
				value = uint8_t((value & ~0x40) | (cia->timer[0].count ? 0x40 : 0));
			}
			if (cia->timer[1].mode & 0x02)
			{
				timer_update(&cia->timer[1], -1);
				value = uint8_t((value & ~0x80) | (cia->timer[1].count ? 0x80 : 0));
			}
		}
		return value;
	}
	case 2:
	case 3:
		return cia->port[offset - 2].ddr;
	case 4:
	case 5:
	case 6:
	case 7:
	{
		cia_timer *t = &cia->timer[(offset - 4) >> 1];
		timer_update(t, -1);
		return (offset & 1) ? uint8_t(t->count >> 8) : uint8_t(t->count);
	}
	case 8:
	case 9:
	case 10:
	case 11:
		if (offset == 10)
		{
			cia->tod_latch = cia->tod;
			cia->tod_latched = 1;
		}
		else if (offset == 8)
			cia->tod_latched = 0;
		return uint8_t((cia->tod_latched ? cia->tod_latch : cia->tod) >> (8 * (offset - 8)));
	case 12:
		return cia->sdr;
	case 13:
	{
		const uint8_t result = cia->ics;
		cia->ics = 0;
		if (cia->irq)
		{
			cia->irq = 0;
			if (cia->irq_func != nullptr)
				cia->irq_func(0);
		}
		return result;
	}
	default:
		return cia->timer[offset - 14].mode;
	}
}

void cia_write(int which, offs_t offset, uint8_t data)
{
	cia_state *cia = find_cia(which);
	if (cia == nullptr)
		return;
	offset &= 15;
	switch (offset)
	{
	case 0:
	case 1:
	{
		cia_port &p = cia->port[offset];
		p.latch = data;
		p.out = uint8_t((data & p.ddr) | (p.in & ~p.ddr));
		if (p.write)
			p.write(p.out);
		break;
	}
	case 2:
	case 3:
		cia->port[offset - 2].ddr = data;
		break;
	case 4:
	case 6:
	{
		cia_timer *t = &cia->timer[(offset - 4) >> 1];
		t->latch = uint16_t((t->latch & 0xff00) | data);
		break;
	}
	case 5:
	case 7:
	{
		cia_timer *t = &cia->timer[(offset - 4) >> 1];
		t->latch = uint16_t((t->latch & 0x00ff) | (data << 8));
		if (t->mode & 0x08)
		{
			t->mode |= 0x01;
			timer_update(t, t->latch);
		}
		else if (!(t->mode & 0x01))
			timer_update(t, t->latch);
		break;
	}
	case 8:
	case 9:
	case 10:
	{
		const int shift = 8 * (offset - 8);
		uint32_t &target = (cia->timer[1].mode & 0x80) ? cia->alarm : cia->tod;
		target = (target & ~(0xffu << shift)) | (uint32_t(data) << shift);
		if (!(cia->timer[1].mode & 0x80))
			cia->tod_running = (offset == 8) ? 1 : 0;
		break;
	}
	case 11:
		break;
	case 12:
		cia->sdr = data;
		if (cia->timer[0].mode & 0x40)
			cia->loaded = 1;
		break;
	case 13:
		if (data & 0x80)
			cia->icr |= data & 0x7f;
		else
			cia->icr &= ~(data & 0x7f);
		update_interrupts(cia);
		break;
	default:
	{
		cia_timer *t = &cia->timer[offset - 14];
		t->mode = data & 0xef;
		timer_update(t, (data & 0x10) ? t->latch : -1);
		break;
	}
	}
}

void cia_clock_tod(int which)
{
	if (cia_state *cia = find_cia(which))
		tod_tick(cia);
}

void cia_set_input_cnt(int which, int data)
{
	cia_state *cia = find_cia(which);
	if (cia == nullptr)
		return;
	if (!cia->cnt && data)
	{
		if ((cia->timer[0].mode & 0x21) == 0x21)
			timer_count_one(cia, 0);
		if ((cia->timer[1].mode & 0x61) == 0x21)
			timer_count_one(cia, 1);
		if (!(cia->timer[0].mode & 0x40))
		{
			cia->serial = uint8_t((cia->serial >> 1) | (cia->sp ? 0x80 : 0));
			if (++cia->shift == 8)
			{
				cia->shift = 0;
				cia->sdr = cia->serial;
				cia->serial = 0;
				cia->ics |= 0x08;
				update_interrupts(cia);
			}
		}
	}
	cia->cnt = data ? 1 : 0;
}

void cia_set_input_sp(int which, int data)
{
	if (cia_state *cia = find_cia(which))
		cia->sp = data ? 1 : 0;
}

void cia_pulse_flag(int which)
{
	if (cia_state *cia = find_cia(which))
	{
		cia->ics |= 0x10;
		update_interrupts(cia);
	}
}

uint8_t cia_get_output_a(int which)
{
	cia_state *cia = find_cia(which);
	return cia ? cia->port[0].out : 0;
}

uint8_t cia_get_output_b(int which)
{
	cia_state *cia = find_cia(which);
	return cia ? cia->port[1].out : 0;
}

int cia_get_irq(int which)
{
	cia_state *cia = find_cia(which);
	return cia ? cia->irq : 0;
}

READ8_HANDLER(cia_0_r) { return cia_read(0, offset); }
READ8_HANDLER(cia_1_r) { return cia_read(1, offset); }
WRITE8_HANDLER(cia_0_w) { cia_write(0, offset, data); }
WRITE8_HANDLER(cia_1_w) { cia_write(1, offset, data); }
