// TLCS-90 on-chip registers at 0xFFC0-0xFFEF: ports (reached through the I/O space at
// the register's own address), interrupt enables, bank registers and the five timers.
// Timer callbacks carry their CPU's number and run with that CPU's context active.
#include "cpuintrf.h"
#include "kivo.h"
#include "t90internal.h"

namespace {

enum
{
	P3 = 0x06, P4 = 0x08, P4CR = 0x09, P5 = 0x0A, SMMOD = 0x0B, P6 = 0x0C, P7 = 0x0D, P67CR = 0x0E,
	P8 = 0x10, P8CR = 0x11, TREG0 = 0x14, TCLK = 0x18, TMOD = 0x1A, TRUN = 0x1B,
	TREG4L = 0x20, TREG4H = 0x21, TREG5L = 0x22, TREG5H = 0x23, T4MOD = 0x24,
	INTEL = 0x26, INTEH = 0x27, BX = 0x2C, BY = 0x2D
};

uint8_t &reg(int k) { return T.internal_registers[k]; }
offs_t port_of(int k) { return offs_t(0xFFC0 + k); }

unsigned pc_for_log() { return unsigned(activecpu_get_info_int(CPUINFO_INT_PC)) & 0xFFFF; }

// The time one tick of a clock select takes: 1, 16 or 256 base periods.
attotime select_time(int select)
{
	return attotime_mul(T.timer_period, select == 1 ? 1 : select == 2 ? 16 : 256);
}

double frequency_of(attotime t)
{
	const double seconds = double(t.seconds) + double(t.attoseconds) * 1e-18;
	return seconds > 0 ? 1.0 / seconds : 0.0;
}

int32_t timer_param(int i) { return int32_t(T.cpunum * 8 + i); }

void arm(int i, attotime t)
{
	if (T.timer[i] != nullptr)
		timer_adjust(T.timer[i], t, timer_param(i), t);
}

void stop_timer(int i)
{
	if (T.timer[i] != nullptr)
		timer_adjust(T.timer[i], ATTOTIME_NEVER, timer_param(i), ATTOTIME_ZERO);
	logerror("%04X: CPU Timer %d stopped\n", pc_for_log(), i);
}

void write_trun(uint8_t data)
{
	const uint8_t changed = uint8_t(reg(TRUN) ^ data);
	for (int i = 0; i < 4; i++)
	{
		const uint8_t m = uint8_t((1 << i) | 0x20);
		if (!(changed & m))
			continue;
		if ((data & m) != m)
		{
			stop_timer(i);
			continue;
		}
		T.timer_value[i] = 0;
		const int mode = (reg(TMOD) >> (2 * i)) & 3;
		const int select = (reg(TCLK) >> (2 * i)) & 3;
		if (mode == 2)
			logerror("%04X: CPU Timer %d, unsupported PPG mode\n", pc_for_log(), i);
		else if (mode == 3)
			logerror("%04X: CPU Timer %d, unsupported PWM mode\n", pc_for_log(), i);
		else if (mode == 1 && (i & 1))
			logerror("%04X: CPU Timer %d clocked by Timer %d overflow signal\n", pc_for_log(), i, i - 1);
		else if (select == 0)
		{
			if (i & 1)
				logerror("%04X: CPU Timer %d clocked by Timer %d match signal\n", pc_for_log(), i, i - 1);
			else
				logerror("%04X: CPU Timer %d, unsupported TCLK = 0\n", pc_for_log(), i);
		}
		else
		{
			const attotime t = select_time(select);
			arm(i, t);
			logerror("%04X: CPU Timer %d started at %lf Hz\n", pc_for_log(), i, frequency_of(t));
		}
	}
	if (changed & 0x30)
	{
		if ((data & 0x30) == 0x30)
		{
			T.timer4_value = 0;
			const int select = reg(T4MOD) & 3;
			if (select == 1 || select == 2)
			{
				const attotime t = select_time(select);
				arm(4, t);
				logerror("%04X: CPU Timer 4 started at %lf Hz\n", pc_for_log(), frequency_of(t));
			}
			else
				logerror("%04X: CPU Timer 4, unsupported T4MOD = %d\n", pc_for_log(), select);
		}
		else
			stop_timer(4);
	}
	reg(TRUN) = data;
}

// P6 and P7: the mode trims the data, a non-zero mask selects the output bits.
uint8_t write_p67(int k, uint8_t data, int mode, int mask)
{
	uint8_t v = data;
	if (mode == 1)
		v = uint8_t(data & 0xFE);
	else if (mode >= 2)
		v = uint8_t(data & 0xF0);
	if (mask != 0)
	{
		v = uint8_t(v & mask);
		io_write_byte_8(port_of(k), v);
	}
	return v;
}

// One tick of 8-bit timer i; matches and overflows that clock the next timer of the
// pair are followed in the same loop.
void timer_tick(int i)
{
	for (;;)
	{
		if (!(reg(TRUN) & (1 << i)))
			return;
		T.timer_value[i]++;
		const bool pair16 = ((reg(TMOD) >> (2 + 2 * (i / 2))) & 3) == 1;
		if (T.timer_value[i] == reg(TREG0 + i))
		{
			if (pair16)
			{
				if (i & 1)
				{
					if (T.timer_value[i - 1] == reg(TREG0 + i - 1))
					{
						T.timer_value[i] = T.timer_value[i - 1] = 0;
						t90_set_irq_line(4 + i, 1);
					}
				}
				else
					t90_set_irq_line(4 + i, 1);
			}
			else
			{
				T.timer_value[i] = 0;
				t90_set_irq_line(4 + i, 1);
				// the match clocks the next timer when it has no clock of its own
				if (!(i & 1) && ((reg(TCLK) >> (2 * i + 2)) & 3) == 0)
				{
					i++;
					continue;
				}
			}
		}
		if (T.timer_value[i] == 0 && !(i & 1) && pair16 && (reg(TRUN) & (1 << (i + 1))))
		{
			i++;
			continue;
		}
		return;
	}
}

}   // anonymous namespace

uint8_t t90_internal_registers_r(offs_t offset)
{
	const int k = int(offset % 48);
	switch (k)
	{
		case P3: return uint8_t((reg(k) & 0x6C) | (io_read_byte_8(port_of(k)) & 0x93));
		case P5: return uint8_t(io_read_byte_8(port_of(k)) & 0x3F);
		case P6: case P7: return uint8_t((reg(k) & 0xF0) | (io_read_byte_8(port_of(k)) & 0x0F));
		case P8: return uint8_t((reg(k) & 0x08) | (io_read_byte_8(port_of(k)) & 0x07));
		case BX: case BY: return uint8_t(reg(k) | 0xF0);
		default: return reg(k);
	}
}

void t90_internal_registers_w(offs_t offset, uint8_t data)
{
	const int k = int(offset % 48);
	switch (k)
	{
		case P3:
			data &= 0x6C;
			io_write_byte_8(port_of(k), data);
			break;
		case P4:
		{
			data &= 0x0F;
			const uint8_t mask = uint8_t(~reg(P4CR) & 0x0F);
			if (mask != 0)
			{
				data &= mask;
				io_write_byte_8(port_of(k), data);
			}
			break;
		}
		case P6: data = write_p67(k, data, reg(SMMOD) & 3, reg(P67CR) & 0x0F); break;
		case P7: data = write_p67(k, data, (reg(SMMOD) >> 4) & 3, reg(P67CR) >> 4); break;
		case P8:
		{
			data &= 0x0F;
			const uint8_t mask = uint8_t(~reg(P8CR) & 0x08);
			if (mask != 0)
			{
				data &= mask;
				io_write_byte_8(port_of(k), data);
			}
			break;
		}
		case TRUN:
			write_trun(data);
			return;
		case INTEL:
		{
			// data bit 7 enables request bit 6, bit 6 bit 7, ... bit 0 bit 13
			uint16_t mask = uint16_t(T.irq_mask & ~0x3FC0);
			for (int b = 0; b < 8; b++)
				if (data & (0x80 >> b))
					mask = uint16_t(mask | (1u << (6 + b)));
			T.irq_mask = mask;
			break;
		}
		case INTEH:
		{
			uint16_t mask = uint16_t(T.irq_mask & ~0x0038);
			if (data & 4) mask |= 0x0008;
			if (data & 2) mask |= 0x0010;
			if (data & 1) mask |= 0x0020;
			T.irq_mask = mask;
			break;
		}
		case BX: T.ixbase = uint32_t(data & 0x0F) << 16; break;
		case BY: T.iybase = uint32_t(data & 0x0F) << 16; break;
		default: break;
	}
	reg(k) = data;
}

void t90_timer_callback(running_machine *, void *, int32_t param)
{
	cpuintrf_push_context(param / 8);
	timer_tick(param % 8 & 3);
	cpuintrf_pop_context();
}

void t90_timer4_callback(running_machine *, void *, int32_t param)
{
	cpuintrf_push_context(param / 8);
	T.timer4_value++;
	if (T.timer4_value == (reg(TREG4L) | (reg(TREG4H) << 8)))
		t90_set_irq_line(8, 1);
	if (T.timer4_value == (reg(TREG5L) | (reg(TREG5H) << 8)))
	{
		t90_set_irq_line(10, 1);
		if (reg(T4MOD) & 0x04)
			T.timer4_value = 0;
	}
	cpuintrf_pop_context();
}
