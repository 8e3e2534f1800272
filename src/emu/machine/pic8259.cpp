// Intel 8259A interrupt controller.
//
// Register 0 takes ICW1 (bit 4 set), OCW2 and OCW3; register 1 takes ICW2-ICW4 during
// initialisation and OCW1 (the mask) afterwards. Every write re-evaluates the output
// from a zero-time timer, so the owner's callback never runs inside the bus access.
#include "pic8259.h"

#include <vector>

#include "chiputil.h"
#include "timer.h"

namespace {

struct pic8259_state
{
	struct timer *timer;
	pic8259_irq_func set_irq_line;
	int init_state;         // 0 wait ICW1, 1 ICW2, 2 ICW3, 3 ICW4, 4 ready
	uint8_t irq_lines;
	uint8_t in_service;
	uint8_t pending;
	uint8_t prio;
	uint8_t interrupt_mask;
	uint8_t read_value;
	uint8_t read_pending;
	uint8_t level_trig_mode;
	uint8_t vector_interval_4;
	uint8_t cascade;
	uint8_t icw4_needed;
	uint8_t base;
	uint8_t cascade_byte;
	uint8_t special_fully_nested;
	uint8_t buffered_mode;
	uint8_t auto_eoi;
	uint8_t x86_mode;
};

std::vector<pic8259_state> pics;

void clear_pics(running_machine *) { pics.clear(); }

void pic8259_timerproc(running_machine *, void *, int32_t which)
{
	pic8259_state &p = pics[size_t(which)];
	for (int irq = 0; irq < 8; irq++)
	{
		const uint8_t mask = uint8_t(1 << irq);
		if (p.in_service & mask)
			return;
		if ((p.pending & mask) && !(p.interrupt_mask & mask) && p.init_state == 4)
		{
			if (p.set_irq_line)
				p.set_irq_line(which, 1);
			return;
		}
	}
	if (p.set_irq_line)
		p.set_irq_line(which, 0);
}

void arm(int which)
{
	timer_adjust(pics[size_t(which)].timer, ATTOTIME_ZERO, which, ATTOTIME_ZERO);
}

// Clears the first in-service bit found from prio upwards; returns whether one was.
bool nonspecific_eoi(pic8259_state &p)
{
	for (int i = 0; i < 8; i++)
	{
		const uint8_t mask = uint8_t(1 << ((p.prio + i) & 7));
		if (p.in_service & mask)
		{
			p.in_service &= uint8_t(~mask);
			return true;
		}
	}
	return false;
}

} // namespace

int pic8259_init(int count, pic8259_irq_func set_irq_line)
{
	pics.assign(size_t(count > 0 ? count : 0), pic8259_state{});
	for (pic8259_state &p : pics)
	{
		p.timer = timer_alloc(pic8259_timerproc, nullptr, __FILE__, __LINE__, "pic8259_timerproc");
		p.set_irq_line = set_irq_line;
	}
	chip_clear_at_exit(clear_pics);
	return 0;
}

void pic8259_set_irq_line(int which, int irq, int state)
{
	pic8259_state &p = pics[size_t(which)];
	const uint8_t mask = uint8_t(1 << (irq & 7));
	const bool was_high = (p.irq_lines & mask) != 0;
	if (state && !was_high)
	{
		p.irq_lines |= mask;
		p.pending |= mask;
		arm(which);
	}
	else if (!state && was_high)
	{
		p.irq_lines &= uint8_t(~mask);
		arm(which);
	}
}

int pic8259_acknowledge(int which)
{
	pic8259_state &p = pics[size_t(which)];
	for (int irq = 0; irq < 8; irq++)
	{
		const uint8_t mask = uint8_t(1 << irq);
		if ((p.pending & mask) && !(p.interrupt_mask & mask))
		{
			p.pending &= uint8_t(~mask);
			if (!p.auto_eoi)
				p.in_service |= mask;
			return p.base + irq;
		}
	}
	return 0;
}

uint8_t pic8259_r(int which, offs_t offset)
{
	pic8259_state &p = pics[size_t(which)];
	switch (offset)
	{
	case 0:
		if (p.read_pending)
		{
			p.read_pending = 0;
			return p.read_value;
		}
		return 0;
	case 1:
		return p.interrupt_mask;
	default:
		return 0;
	}
}

void pic8259_w(int which, offs_t offset, uint8_t data)
{
	pic8259_state &p = pics[size_t(which)];
	if (offset == 0)
	{
		if (data & 0x10)
		{
			// ICW1
			p.interrupt_mask = 0;
			p.init_state = 1;
			p.level_trig_mode = (data >> 3) & 1;
			p.vector_interval_4 = (data >> 2) & 1;
			p.cascade = (data & 0x02) ? 0 : 1;
			p.icw4_needed = data & 1;
		}
		else if (p.init_state == 4)
		{
			if ((data & 0x98) == 0x08)
			{
				// OCW3
				if ((data & 3) == 2)
				{
					p.read_value = p.pending;
					p.read_pending = 1;
				}
				else if ((data & 3) == 3)
				{
					p.read_value = p.in_service & uint8_t(~p.interrupt_mask);
					p.read_pending = 1;
				}
			}
			else if ((data & 0x18) == 0)
			{
				// OCW2
				const int level = data & 7;
				const uint8_t lmask = uint8_t(1 << level);
				switch (data & 0xe0)
				{
				case 0x00: p.prio = 0; break;
				case 0x20: nonspecific_eoi(p); break;
				case 0x40: break;
				case 0x60: p.in_service &= uint8_t(~lmask); break;
				case 0x80: p.prio = (p.prio + 1) & 7; break;
				case 0xa0:
					if (nonspecific_eoi(p))
						p.prio = (p.prio + 1) & 7;
					break;
				case 0xc0: p.prio = uint8_t(level); break;
				case 0xe0:
					if (p.in_service & lmask)
					{
						p.in_service &= uint8_t(~lmask);
						p.pending &= uint8_t(~lmask);
						p.prio = (p.prio + 1) & 7;
					}
					break;
				}
			}
		}
	}
	else if (offset == 1)
	{
		switch (p.init_state)
		{
		case 1:
			p.base = data & 0xf8;
			p.init_state = p.cascade ? 2 : (p.icw4_needed ? 3 : 4);
			break;
		case 2:
			p.cascade_byte = data;
			p.init_state = p.icw4_needed ? 3 : 4;
			break;
		case 3:
			p.special_fully_nested = (data >> 4) & 1;
			p.buffered_mode = (data >> 2) & 3;
			p.auto_eoi = (data >> 1) & 1;
			p.x86_mode = data & 1;
			p.init_state = 4;
			break;
		case 4:
			p.interrupt_mask = data;
			break;
		default:
			break;
		}
	}
	arm(which);
}

READ8_HANDLER(pic8259_0_r) { return pic8259_r(0, offset); }
READ8_HANDLER(pic8259_1_r) { return pic8259_r(1, offset); }
WRITE8_HANDLER(pic8259_0_w) { pic8259_w(0, offset, data); }
WRITE8_HANDLER(pic8259_1_w) { pic8259_w(1, offset, data); }
BUSLANES_HANDLERS(pic8259, 0)
BUSLANES_HANDLERS(pic8259, 1)
