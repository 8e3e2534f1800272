// Fixture for the 65C816 tests: one or two CPUs on the flat test machine, the whole
// 24-bit program space served by handlers over 16 MiB of memory of the fixture's own,
// every bus access (opcode fetches included) optionally recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/g65816/g65816.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "memory.h"

namespace g65816test {

// One bus access: 'R' or 'W', 24-bit address, data.
struct bus_access
{
	char kind;
	uint32_t address;
	uint8_t data;
};

inline std::string format_trace(const std::vector<bus_access> &trace)
{
	std::string text;
	char item[24];
	for (const bus_access &a : trace)
	{
		snprintf(item, sizeof(item), "%c%06X:%02X ", a.kind, unsigned(a.address), a.data);
		text += item;
	}
	return text;
}

// Status bits.
constexpr int64_t P_C = 0x01, P_Z = 0x02, P_I = 0x04, P_D = 0x08, P_X = 0x10, P_M = 0x20, P_V = 0x40, P_N = 0x80;

// ADC and SBC, binary and decimal, at 8 or 16 bits, as the rules state them: one digit
// after another in decimal mode, digits above 9 included.
struct result
{
	uint32_t r;
	bool c, v, n, z;
};

inline result adc_sbc_model(bool subtract, bool decimal, int width, uint32_t a, uint32_t v, bool carry)
{
	const int digits = 2 * width;
	const uint32_t top = width == 2 ? 0x8000 : 0x80;
	const uint32_t mask = width == 2 ? 0xffff : 0xff;
	result out{};
	if (!decimal)
	{
		if (!subtract)
		{
			const uint32_t t = a + v + (carry ? 1 : 0);
			out.r = t & mask;
			out.c = t > mask;
			out.v = ((a ^ out.r) & (v ^ out.r) & top) != 0;
		}
		else
		{
			const int64_t t = int64_t(a) - int64_t(v) - (carry ? 0 : 1);
			out.r = uint32_t(t) & mask;
			out.c = t >= 0;
			out.v = ((a ^ v) & (a ^ out.r) & top) != 0;
		}
	}
	else
	{
		int d[4] = {};
		int in = carry ? 1 : 0;
		if (!subtract)
		{
			// each digit sum compared with 9, the carry going into the next digit
			for (int i = 0; i < digits; i++)
			{
				d[i] = int((a >> (4 * i)) & 0xf) + int((v >> (4 * i)) & 0xf) + in;
				in = d[i] > 9 ? 1 : 0;
				if (in)
					d[i] = (d[i] + 6) & 0xf;
			}
			out.c = in != 0;
		}
		else
		{
			int borrow = 1 - in;
			for (int i = 0; i < digits; i++)
			{
				d[i] = int((a >> (4 * i)) & 0xf) - int((v >> (4 * i)) & 0xf) - borrow;
				borrow = d[i] < 0 ? 1 : 0;
				if (d[i] < 0 || d[i] > 9)
					d[i] = (d[i] + 10) & 0xf;
			}
			out.c = borrow == 0;
		}
		for (int i = 0; i < digits; i++)
			out.r |= uint32_t(d[i]) << (4 * i);
		out.v = subtract ? ((a ^ v) & (a ^ out.r) & top) != 0 : ((a ^ out.r) & (v ^ out.r) & top) != 0;
	}
	out.n = (out.r & top) != 0;
	out.z = out.r == 0;
	return out;
}

class cpu_fixture
{
public:
	explicit cpu_fixture(int cpucount = 1)
		: mem(0x1000000, 0), m(CPU_G65816, cpucount)
	{
		current = this;
		m.start();
		for (int cpunum = 0; cpunum < cpucount; cpunum++)
		{
			memory_install_read8_handler(cpunum, ADDRESS_SPACE_PROGRAM, 0, 0xffffff, 0, 0, bus_read, "bus_read");
			memory_install_write8_handler(cpunum, ADDRESS_SPACE_PROGRAM, 0, 0xffffff, 0, 0, bus_write, "bus_write");
			// reset leaves the data registers as they were: start every test from zero
			with_context([](g65816_state &c) {
				c.reg_a = c.reg_b = c.reg_x = c.reg_y = 0;
				c.p_n = c.p_v = c.p_c = 0;
			}, cpunum);
		}
	}
	~cpu_fixture() { current = nullptr; }

	void poke(uint32_t address, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			mem[address++ & 0xffffff] = b;
	}
	void poke(uint32_t address, const std::vector<uint8_t> &bytes)
	{
		for (uint8_t b : bytes)
			mem[address++ & 0xffffff] = b;
	}
	uint8_t peek(uint32_t address) const { return mem[address & 0xffffff]; }
	uint16_t peek16(uint32_t address) const { return uint16_t(peek(address) | peek(address + 1) << 8); }

	int64_t reg(int regnum, int cpunum = 0) { return m.reg(regnum, cpunum); }
	void set_reg(int regnum, int64_t value, int cpunum = 0) { m.set_reg(regnum, value, cpunum); }
	// The 24-bit program counter (bank and offset).
	void set_pc(uint32_t pc, int cpunum = 0) { m.set_pc(pc, cpunum); }
	uint32_t pc(int cpunum = 0) { return uint32_t(m.get_info(CPUINFO_INT_PC, cpunum)); }

	// The context of a CPU, live while the function runs.
	template<class F> void with_context(F func, int cpunum = 0)
	{
		cpuintrf_push_context(cpunum);
		func(g65816_regs);
		cpuintrf_pop_context();
	}

	// Puts the CPU into a mode set, cutting the registers to their widths there.
	void set_mode(int mode, int cpunum = 0)
	{
		with_context([mode](g65816_state &c) {
			const bool m8 = mode >= 2, x8 = mode == 1 || mode >= 3;
			if (m8 && c.p_m == 0)
			{
				c.reg_b = c.reg_a & 0xff00;
				c.reg_a &= 0xff;
			}
			if (!m8 && c.p_m != 0)
			{
				c.reg_a |= c.reg_b;
				c.reg_b = 0;
			}
			c.p_m = m8 ? 0x20 : 0;
			c.p_x = x8 ? 0x10 : 0;
			if (x8)
			{
				c.reg_x &= 0xff;
				c.reg_y &= 0xff;
			}
			c.e_mode = mode == 4;
			if (mode == 4)
				c.reg_s = 0x100 | (c.reg_s & 0xff);
			g65816_select_mode_set();
		}, cpunum);
	}
	int mode(int cpunum = 0)
	{
		int result = 0;
		with_context([&result](g65816_state &) { result = g65816_current_mode(); }, cpunum);
		return result;
	}

	// Places code at a 24-bit address and points the program counter at it.
	void code(uint32_t address, std::initializer_list<uint8_t> bytes)
	{
		poke(address, bytes);
		set_pc(address);
	}

	// One execute call of one cycle: one instruction (and any interrupt entry before it).
	int step(int cpunum = 0) { return m.run_cycles(1, cpunum); }
	int run(int cycles, int cpunum = 0) { return m.run_cycles(cycles, cpunum); }

	void trace_on() { tracing = true; trace.clear(); }
	int traced_step()
	{
		trace.clear();
		tracing = true;
		int cycles = step();
		tracing = false;
		return cycles;
	}
	std::string trace_text() const { return format_trace(trace); }
	// The accesses of the trace without the opcode fetch (the first read).
	std::vector<uint32_t> addresses(char kind) const
	{
		std::vector<uint32_t> out;
		for (size_t i = 1; i < trace.size(); i++)
			if (trace[i].kind == kind)
				out.push_back(trace[i].address);
		return out;
	}

	std::vector<uint8_t> mem;
	flat_machine m;
	std::vector<bus_access> trace;
	bool tracing = false;

private:
	static inline cpu_fixture *current;

	static uint8_t bus_read(offs_t offset)
	{
		uint8_t v = current->mem[offset & 0xffffff];
		if (current->tracing)
			current->trace.push_back({ 'R', offset, v });
		return v;
	}

	static void bus_write(offs_t offset, uint8_t data)
	{
		current->mem[offset & 0xffffff] = data;
		if (current->tracing)
			current->trace.push_back({ 'W', offset, data });
	}
};

}   // namespace g65816test
