// Motorola 6840 PTM.
//
// Each counter runs on an emulator timer armed for the time its count needs to time
// out at the selected clock; the count is derived from the time left when read.
// Control bits: 0 internal reset (register 1) / register select (2) / divide by 8
// (3), 1 internal clock, 2 dual 8-bit, 3-5 mode, 6 interrupt enable, 7 output enable.
#include "6840ptm.h"

#include <cstring>

#include "chiputil.h"
#include "kivo.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/machine/6840ptm";

namespace {

struct ptm6840
{
	const ptm6840_interface *intf;
	uint8_t control_reg[3];
	uint8_t output[3];
	uint8_t gate[3];
	uint8_t clock[3];
	uint8_t enabled[3];
	uint8_t mode[3];
	uint8_t fired[3];
	uint8_t t3_divisor;
	uint8_t IRQ;
	uint8_t status_reg;
	uint8_t status_read_since_int;
	uint8_t lsb_buffer;
	uint8_t msb_buffer;
	timer *timers[3];
	uint16_t latch[3];
	uint16_t counter[3];
	int internal_clock;
	int external_clock[3];
};

ptm6840 ptms[MAX_PTM];

ptm6840 *find_ptm(int which)
{
	if (which < 0 || which >= MAX_PTM || ptms[which].intf == nullptr)
	{
		logerror("6840PTM %d: used before ptm6840_config, ignored\n", which);
		return nullptr;
	}
	return &ptms[which];
}

int counter_clock(const ptm6840 *p, int c)
{
	return (p->control_reg[c] & 0x02) ? p->internal_clock : p->external_clock[c];
}

bool dual_mode(const ptm6840 *p, int c) { return p->control_reg[c] & 0x04; }
// Modes 4 and 6: single-shot outputs.
bool single_shot(const ptm6840 *p, int c) { return (p->mode[c] & 5) == 4; }
// Counter 3 counts through its prescaler.
uint32_t divisor(const ptm6840 *p, int c) { return c == 2 ? p->t3_divisor : 1; }

void out(ptm6840 *p, int c, uint8_t level)
{
	if (p->intf->out_func[c] != nullptr)
		p->intf->out_func[c](0, level);
}

void update_interrupts(ptm6840 *p)
{
	const bool any = ((p->status_reg & 0x01) && (p->control_reg[0] & 0x40)) ||
	                 ((p->status_reg & 0x02) && (p->control_reg[1] & 0x40)) ||
	                 ((p->status_reg & 0x04) && (p->control_reg[2] & 0x40));
	p->status_reg = uint8_t((p->status_reg & 0x7f) | (any ? 0x80 : 0));
	p->IRQ = any ? 1 : 0;
	if (p->intf->irq_func != nullptr)
		p->intf->irq_func(p->IRQ);
}

void reload_count(ptm6840 *p, int which, int c)
{
	p->counter[c] = p->latch[c];
	const uint32_t count = dual_mode(p, c) ? ((p->latch[c] >> 8) + 1u) * ((p->latch[c] & 0xffu) + 1u) : p->latch[c] + 1u;
	p->fired[c] = 0;
	if (single_shot(p, c))
	{
		p->output[c] = 1;
		out(p, c, 1);
	}
	const attotime duration = attotime_mul(chip_cycles(counter_clock(p, c), count), divisor(p, c));
	timer_adjust(p->timers[c], duration, which, ATTOTIME_ZERO);
	p->enabled[c] = 1;
	timer_enable(p->timers[c], 1);
}

void timeout(ptm6840 *p, int which, int c)
{
	if (p->control_reg[c] & 0x40)
	{
		p->status_reg |= uint8_t(1 << c);
		p->status_read_since_int &= uint8_t(~(1 << c));
		update_interrupts(p);
	}
	if (p->control_reg[c] & 0x80)
	{
		if ((p->mode[c] & 5) == 0)          // modes 0 and 2 toggle
		{
			p->output[c] ^= 1;
			out(p, c, p->output[c]);
		}
		else if (single_shot(p, c) && !p->fired[c])
		{
			p->output[c] = 1;
			out(p, c, 1);
			p->fired[c] = 1;
		}
	}
	p->enabled[c] = 0;
	reload_count(p, which, c);
}

template<int C> void counter_timeout(running_machine *, void *, int32_t param)
{
	if (ptm6840 *p = find_ptm(param))
		timeout(p, param, C);
}

// n counts of a counter's external clock.
void subtract_from_counter(ptm6840 *p, int which, int c, int n)
{
	const attotime period = chip_clock_period(counter_clock(p, c));
	if (!dual_mode(p, c))
	{
		int w = p->counter[c] - n;
		while (w < 0)
		{
			w += p->latch[c] + 1;
			timeout(p, which, c);
		}
		p->counter[c] = uint16_t(w);
		timer_adjust(p->timers[c], attotime_mul(attotime_mul(period, uint32_t(w)), divisor(p, c)), which, ATTOTIME_ZERO);
	}
	else
	{
		int msb = p->counter[c] >> 8;
		int lsb = (p->counter[c] & 0xff) - n;
		while (lsb < 0)
		{
			lsb += (p->latch[c] & 0xff) + 1;
			msb--;
			if (msb < 0)
			{
				timeout(p, which, c);
				msb = (p->latch[c] >> 8) + 1;
			}
		}
		p->counter[c] = uint16_t((msb << 8) | lsb);
		timer_adjust(p->timers[c], attotime_mul(period, p->counter[c]), which, ATTOTIME_ZERO);
	}
}

uint16_t compute_counter(const ptm6840 *p, int c)
{
	if (!p->enabled[c])
		return p->counter[c];
	const attotime left = timer_timeleft(p->timers[c]);
	double cycles = attotime_to_double(left) * counter_clock(p, c);
	// counter 3 counts at the prescaled rate
	cycles /= divisor(p, c);
	uint32_t value = (cycles <= 0.0) ? 0 : (cycles >= 65535.0) ? 0xffff : uint32_t(cycles);
	if (dual_mode(p, c))
	{
		const uint32_t d = (p->latch[c] & 0xffu) + 1;
		value = ((value / d) << 8) | (value % d);
	}
	return uint16_t(value);
}

void set_reset_values(ptm6840 *p)
{
	p->control_reg[0] = 0x01;
	p->control_reg[1] = 0;
	p->control_reg[2] = 0;
	p->t3_divisor = 1;
	p->status_reg = 0;
	p->status_read_since_int = 0;
	for (int c = 0; c < 3; c++)
	{
		p->latch[c] = 0xffff;
		p->counter[c] = 0xffff;
		p->output[c] = 0;
		p->fired[c] = 0;
	}
}

void set_gate(int which, int c, int state)
{
	ptm6840 *p = find_ptm(which);
	if (p == nullptr)
		return;
	if ((p->mode[c] & 1) == 0 && state == 0 && p->gate[c] != 0)
		reload_count(p, which, c);
	p->gate[c] = uint8_t(state);
}

void set_clock(int which, int c, int state)
{
	ptm6840 *p = find_ptm(which);
	if (p == nullptr)
		return;
	p->clock[c] = uint8_t(state);
	if (!(p->control_reg[c] & 0x02) && state)
		subtract_from_counter(p, which, c, 1);
}

// A loaded state must not divide by a zero prescaler or clock.
void ptm_postload(void *param)
{
	ptm6840 *p = static_cast<ptm6840 *>(param);
	if (p->t3_divisor != 8)
		p->t3_divisor = 1;
	for (int c = 0; c < 3; c++)
	{
		p->mode[c] &= 7;
		if (p->external_clock[c] <= 0)
			p->external_clock[c] = 1;
	}
	if (p->internal_clock <= 0)
		p->internal_clock = 1;
}

void ptm_exit(running_machine *)
{
	memset(ptms, 0, sizeof(ptms));
}

} // namespace

void ptm6840_config(int which, const ptm6840_interface *intf)
{
	if (machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		fatalerror("Fatal error: %s (%s:%d)", "Can only call ptm6840_config at init time!", SOURCE_FILE, __LINE__);
	if (which < 0 || which >= MAX_PTM)
		fatalerror("Fatal error: %s (%s:%d)", "ptm6840_config called on an invalid PTM!", SOURCE_FILE, __LINE__);
	if (intf == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "ptm6840_config called with an invalid interface!", SOURCE_FILE, __LINE__);

	ptm6840 *p = &ptms[which];
	memset(p, 0, sizeof(*p));
	p->intf = intf;
	p->internal_clock = intf->internal_clock;
	for (int c = 0; c < 3; c++)
		p->external_clock[c] = intf->external_clock[c] ? intf->external_clock[c] : 1;
	p->timers[0] = timer_alloc(counter_timeout<0>, nullptr, __FILE__, __LINE__, "ptm6840_t1_timeout");
	p->timers[1] = timer_alloc(counter_timeout<1>, nullptr, __FILE__, __LINE__, "ptm6840_t2_timeout");
	p->timers[2] = timer_alloc(counter_timeout<2>, nullptr, __FILE__, __LINE__, "ptm6840_t3_timeout");
	for (timer *t : p->timers)
		timer_enable(t, 0);
	chip_clear_at_exit(ptm_exit);

	static const char MODULE[] = "6840ptm";
	state_save_register_memory(MODULE, which, "currptr->lsb_buffer", &p->lsb_buffer, 1, 1);
	state_save_register_memory(MODULE, which, "currptr->msb_buffer", &p->msb_buffer, 1, 1);
	state_save_register_memory(MODULE, which, "currptr->status_read_since_int", &p->status_read_since_int, 1, 1);
	state_save_register_memory(MODULE, which, "currptr->status_reg", &p->status_reg, 1, 1);
	state_save_register_memory(MODULE, which, "currptr->t3_divisor", &p->t3_divisor, 1, 1);
	state_save_register_memory(MODULE, which, "currptr->internal_clock", &p->internal_clock, 4, 1);
	state_save_register_memory(MODULE, which, "currptr->IRQ", &p->IRQ, 1, 1);
	state_save_register_memory(MODULE, which, "currptr->control_reg", p->control_reg, 1, 3);
	state_save_register_memory(MODULE, which, "currptr->output", p->output, 1, 3);
	state_save_register_memory(MODULE, which, "currptr->gate", p->gate, 1, 3);
	state_save_register_memory(MODULE, which, "currptr->clock", p->clock, 1, 3);
	state_save_register_memory(MODULE, which, "currptr->mode", p->mode, 1, 3);
	state_save_register_memory(MODULE, which, "currptr->fired", p->fired, 1, 3);
	state_save_register_memory(MODULE, which, "currptr->enabled", p->enabled, 1, 3);
	state_save_register_memory(MODULE, which, "currptr->external_clock", p->external_clock, 4, 3);
	state_save_register_memory(MODULE, which, "currptr->counter", p->counter, 2, 3);
	state_save_register_memory(MODULE, which, "currptr->latch", p->latch, 2, 3);
	state_save_register_postload_ptr(ptm_postload, p);

	set_reset_values(p);
}

void ptm6840_reset(int which)
{
	if (ptm6840 *p = find_ptm(which))
		set_reset_values(p);
}

uint8_t ptm6840_read(int which, offs_t offset)
{
	ptm6840 *p = find_ptm(which);
	if (p == nullptr || offset > 7)
		return 0;
	switch (offset)
	{
	case 0:
		return 0;
	case 1:
		p->status_read_since_int |= p->status_reg & 0x07;
		return p->status_reg;
	case 2:
	case 4:
	case 6:
	{
		const int c = int(offset - 2) / 2;
		const uint16_t value = compute_counter(p, c);
		if (p->status_read_since_int & (1 << c))
		{
			p->status_reg &= uint8_t(~(1 << c));
			update_interrupts(p);
		}
		p->lsb_buffer = uint8_t(value);
		return uint8_t(value >> 8);
	}
	default:
		return p->lsb_buffer;
	}
}

void ptm6840_write(int which, offs_t offset, uint8_t data)
{
	ptm6840 *p = find_ptm(which);
	if (p == nullptr || offset > 7)
		return;
	switch (offset)
	{
	case 0:
	case 1:
	{
		const int idx = (offset == 1) ? 1 : ((p->control_reg[1] & 0x01) ? 0 : 2);
		const uint8_t diffs = data ^ p->control_reg[idx];
		p->t3_divisor = (p->control_reg[2] & 0x01) ? 8 : 1;
		p->control_reg[idx] = data;
		p->mode[idx] = (data >> 3) & 7;
		if (!(data & 0x80))
			out(p, idx, 0);
		if (idx == 0 && (diffs & 0x01))
		{
			if (data & 0x01)
			{
				for (int c = 0; c < 3; c++)
				{
					timer_enable(p->timers[c], 0);
					p->enabled[c] = 0;
				}
			}
			else
			{
				for (int c = 0; c < 3; c++)
					reload_count(p, which, c);
			}
			p->status_reg = 0;
			p->IRQ = 0;
			if (p->intf->irq_func != nullptr)
				p->intf->irq_func(0);
			if (diffs & 0x02)
				reload_count(p, which, 0);
		}
		break;
	}
	case 2:
	case 4:
	case 6:
		p->msb_buffer = data;
		break;
	default:
	{
		const int c = int(offset - 3) / 2;
		p->latch[c] = uint16_t((p->msb_buffer << 8) | data);
		p->status_reg &= uint8_t(~(1 << c));
		update_interrupts(p);
		if (!(p->control_reg[c] & 0x10))
			reload_count(p, which, c);
		break;
	}
	}
}

void ptm6840_set_g1(int which, int state) { set_gate(which, 0, state); }
void ptm6840_set_g2(int which, int state) { set_gate(which, 1, state); }
void ptm6840_set_g3(int which, int state) { set_gate(which, 2, state); }
void ptm6840_set_c1(int which, int state) { set_clock(which, 0, state); }
void ptm6840_set_c2(int which, int state) { set_clock(which, 1, state); }
void ptm6840_set_c3(int which, int state) { set_clock(which, 2, state); }

int ptm6840_get_status(int which, int counter)
{
	ptm6840 *p = find_ptm(which);
	if (p == nullptr || counter < 1 || counter > 3)
		return 0;
	return p->enabled[counter - 1];
}

#define PTM6840_HANDLERS(n) \
	READ8_HANDLER(ptm6840_##n##_r) { return ptm6840_read(n, offset); } \
	WRITE8_HANDLER(ptm6840_##n##_w) { ptm6840_write(n, offset, data); } \
	READ16_HANDLER(ptm6840_##n##_lsb_r) { (void)mem_mask; return ptm6840_read(n, offset); } \
	READ16_HANDLER(ptm6840_##n##_msb_r) { (void)mem_mask; return ptm6840_read(n, offset); } \
	WRITE16_HANDLER(ptm6840_##n##_lsb_w) { if ((mem_mask & 0x00ff) == 0) ptm6840_write(n, offset, uint8_t(data)); } \
	WRITE16_HANDLER(ptm6840_##n##_msb_w) { if ((mem_mask & 0xff00) == 0) ptm6840_write(n, offset, uint8_t(data >> 8)); }
PTM6840_HANDLERS(0) PTM6840_HANDLERS(1) PTM6840_HANDLERS(2) PTM6840_HANDLERS(3)
