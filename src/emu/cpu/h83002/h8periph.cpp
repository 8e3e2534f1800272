// H8/3002 on-chip registers: the byte dispatch behind the on-chip area, the ports,
// serial data and A/D bytes through the I/O space, and the five ITU counters, which
// run on emulation-core timers and raise an overflow request.
//
// Timer callbacks carry the CPU number and act on that CPU's record, made live
// through the CPU interface, so that several H8/3002s keep their own counters.
#include "h83002.h"

#include "attotime.h"
#include "cpuexec.h"
#include "kivo.h"
#include "machine/chiputil.h"

namespace {

struct itu_channel { uint8_t tcr, tier, tsr, tcnt_hi; int vector; };

const itu_channel CHANNELS[5] =
{
	{ 0x64, 0x66, 0x67, 0x68, 26 },
	{ 0x6e, 0x70, 0x71, 0x72, 30 },
	{ 0x78, 0x7a, 0x7b, 0x7c, 34 },
	{ 0x82, 0x84, 0x85, 0x86, 38 },
	{ 0x92, 0x94, 0x95, 0x96, 42 },
};

// The channel whose TCNT byte sits at reg, or -1.
int tcnt_channel(int reg)
{
	for (int n = 0; n < 5; n++)
		if (reg == CHANNELS[n].tcnt_hi || reg == CHANNELS[n].tcnt_hi + 1)
			return n;
	return -1;
}

attoseconds_t attos_per_cycle()
{
	const int clock = cpunum_get_clock(h8.cpu_num);
	return clock > 0 ? ATTOS_PER_SECOND / clock : 0;
}

// The counts since the channel's timer was last adjusted, in whole prescaled cycles.
// Worked in integer attoseconds: a quotient of two doubles can fall just short of a
// whole count and read one less.
void update_counter(int n)
{
	const int clock = cpunum_get_clock(h8.cpu_num);
	if (clock <= 0)
	{
		h8.h8TCNT[n] = 0;
		return;
	}
	const int64_t cycles = chip_cycles_floor(timer_timeelapsed(h8.itu_timer[n]), clock);
	h8.h8TCNT[n] = uint16_t(cycles >> (h8.per_regs[CHANNELS[n].tcr] & 3));
}

void arm_channel(int n)
{
	const uint32_t count = 0x10000u - h8.h8TCNT[n];
	const uint8_t tcr = h8.per_regs[CHANNELS[n].tcr];
	if (tcr & 4)
		logerror("H8/3002: Timer %d is using an external clock.  Unsupported!\n", n);
	const attotime delay = attotime_mul(attotime{ 0, attos_per_cycle() }, count * (1u << (tcr & 3)));
	timer_adjust(h8.itu_timer[n], delay, h8.cpu_num, ATTOTIME_ZERO);
}

template<int N> void itu_overflow(running_machine *, void *, int32_t cpunum)
{
	cpuintrf_push_context(cpunum);
	timer_adjust(h8.itu_timer[N], ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	h8.h8TCNT[N] = 0;
	h8.per_regs[CHANNELS[N].tsr] |= 4;
	if (h8.per_regs[CHANNELS[N].tier] & 4)
		h8_3002_interrupt_request(cpunum, CHANNELS[N].vector);
	cpuintrf_pop_context();
}

const timer_callback CALLBACKS[5] = { itu_overflow<0>, itu_overflow<1>, itu_overflow<2>, itu_overflow<3>, itu_overflow<4> };

uint8_t itu_read(int reg)
{
	if (reg == 0x60)
		return h8.h8TSTR;
	const int n = tcnt_channel(reg);
	if (n < 0)
		return h8.per_regs[reg];
	update_counter(n);
	return reg == CHANNELS[n].tcnt_hi ? uint8_t(h8.h8TCNT[n] >> 8) : uint8_t(h8.h8TCNT[n]);
}

void itu_write(int reg, uint8_t data)
{
	h8.per_regs[reg] = data;
	if (reg == 0x60)
	{
		for (int n = 0; n < 5; n++)
			if ((data & (1 << n)) && !(h8.h8TSTR & (1 << n)))
				arm_channel(n);
		h8.h8TSTR = data;
		return;
	}
	const int n = tcnt_channel(reg);
	if (n < 0)
		return;
	if (reg == CHANNELS[n].tcnt_hi)
		h8.h8TCNT[n] = uint16_t(data << 8 | (h8.h8TCNT[n] & 0xff));
	else
		h8.h8TCNT[n] = uint16_t((h8.h8TCNT[n] & 0xff00) | data);
	if (h8.h8TSTR & (1 << n))
		arm_channel(n);
}

// I/O ports 0-6 by on-chip register.
int port_of(int reg)
{
	static const uint8_t regs[7] = { 0xc7, 0xcb, 0xce, 0xcf, 0xd2, 0xd3, 0xd6 };
	for (int p = 0; p < 7; p++)
		if (regs[p] == reg)
			return p;
	return -1;
}

}   // anonymous namespace

uint8_t h8_register_read8(uint32_t address)
{
	const int reg = address & 0xff;
	if (reg >= 0x60 && reg <= 0x9f)
		return itu_read(reg);
	if (reg == 0xb4 || reg == 0xbc)
		return uint8_t(h8.per_regs[reg] | 0xc4);
	if (reg == 0xb5)
		return io_read_byte_8(0x20);
	if (reg == 0xbd)
		return io_read_byte_8(0x21);
	const int port = port_of(reg);
	if (port >= 0)
		return io_read_byte_8(offs_t(port));
	if (reg >= 0xe0 && reg <= 0xe7)
		return io_read_byte_8(offs_t(0x10 + reg - 0xe0));
	if (reg == 0xe8)
		return 0x80;
	return h8.per_regs[reg];
}

void h8_register_write8(uint32_t address, uint8_t data)
{
	const int reg = address & 0xff;
	if (reg >= 0x60 && reg <= 0x9f)
		itu_write(reg, data);
	else if (reg == 0xb3)
		io_write_byte_8(0x20, data);
	else if (reg == 0xbb)
		io_write_byte_8(0x21, data);
	else if (port_of(reg) >= 0)
		io_write_byte_8(offs_t(port_of(reg)), data);
	h8.per_regs[reg] = data;
}

READ16_HANDLER(h8_itu_r)
{
	const uint32_t even = 0xffff10 + 2 * offset;
	switch (mem_mask)
	{
		case 0:
		{
			const uint8_t hi = h8_register_read8(even);
			return uint16_t(hi << 8 | h8_register_read8(even + 1));
		}
		case 0x00ff: return uint16_t(h8_register_read8(even) << 8);
		case 0xff00: return h8_register_read8(even + 1);
		default: return 0;
	}
}

WRITE16_HANDLER(h8_itu_w)
{
	const uint32_t even = 0xffff10 + 2 * offset;
	switch (mem_mask)
	{
		case 0:
			h8_register_write8(even, uint8_t(data >> 8));
			h8_register_write8(even + 1, uint8_t(data));
			break;
		case 0x00ff: h8_register_write8(even, uint8_t(data >> 8)); break;
		case 0xff00: h8_register_write8(even + 1, uint8_t(data)); break;
		default: break;
	}
}

void h8_itu_init()
{
	for (int n = 0; n < 5; n++)
	{
		h8.itu_timer[n] = timer_alloc(CALLBACKS[n], nullptr, "src/emu/cpu/h83002/h8periph", __LINE__, "h8itu_timer");
		timer_adjust(h8.itu_timer[n], ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	}
	h8.cpu_num = cpu_getactivecpu();
}

void h8_itu_reset()
{
	for (int n = 0; n < 5; n++)
		timer_adjust(h8.itu_timer[n], ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
}
