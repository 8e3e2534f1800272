// Fixture for the M37710 tests: CPUs on the flat test machine (its scheduler, interrupt
// lines and save states), the program space above the on-chip block and RAM served by
// 16-bit handlers over 16 MiB of memory of the fixture's own, every bus access
// optionally recorded with its width.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/m37710/m37710.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "memory.h"

namespace m37710test {

// One bus access: 'R'/'W' for a byte, 'r'/'w' for a whole word; 24-bit address.
struct bus_access
{
	char kind;
	uint32_t address;
};

constexpr uint32_t EXTERNAL_START = 0x280;    // below: the on-chip block and RAM

// Mode sets (2 x M + X).
constexpr int M0X0 = 0, M0X1 = 1, M1X0 = 2, M1X1 = 3;

class cpu_fixture
{
public:
	explicit cpu_fixture(int cpucount = 1, int cputype = CPU_M37710, uint32_t clock = 4000000)
		: mem(0x1000000, 0), m(cputype, cpucount)
	{
		current = this;
		for (int cpunum = 0; cpunum < cpucount; cpunum++)
			m.config.cpu[cpunum].clock = clock;
		m.start();
		for (int cpunum = 0; cpunum < cpucount; cpunum++)
		{
			memory_install_read16_handler(cpunum, ADDRESS_SPACE_PROGRAM, EXTERNAL_START, 0xffffff, 0, 0, bus_read, "bus_read");
			memory_install_write16_handler(cpunum, ADDRESS_SPACE_PROGRAM, EXTERNAL_START, 0xffffff, 0, 0, bus_write, "bus_write");
			// reset leaves the data registers as they were: start every test from zero
			with_context([](m37710i_cpu_struct &c) {
				c.a = c.b = c.ba = c.bb = c.x = c.y = 0;
				c.flag_n = c.flag_v = c.flag_c = 0;
			}, cpunum);
		}
	}
	~cpu_fixture() { current = nullptr; }

	// Memory above the on-chip part; the internal RAM goes through the bus.
	void poke(uint32_t address, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			poke8(address++, b);
	}
	void poke(uint32_t address, const std::vector<uint8_t> &bytes)
	{
		for (uint8_t b : bytes)
			poke8(address++, b);
	}
	void poke8(uint32_t address, uint8_t data, int cpunum = 0)
	{
		address &= 0xffffff;
		if (address >= EXTERNAL_START)
			mem[address] = data;
		else
		{
			cpuintrf_push_context(cpunum);
			program_write_byte_16le(address, data);
			cpuintrf_pop_context();
		}
	}
	void poke16(uint32_t address, uint16_t v) { poke8(address, v & 0xff); poke8(address + 1, v >> 8); }
	uint8_t peek(uint32_t address, int cpunum = 0)
	{
		address &= 0xffffff;
		if (address >= EXTERNAL_START)
			return mem[address];
		cpuintrf_push_context(cpunum);
		uint8_t v = program_read_byte_16le(address);
		cpuintrf_pop_context();
		return v;
	}
	uint16_t peek16(uint32_t address, int cpunum = 0) { return uint16_t(peek(address, cpunum) | peek(address + 1, cpunum) << 8); }

	int64_t reg(int regnum, int cpunum = 0) { return m.reg(regnum, cpunum); }
	void set_reg(int regnum, int64_t value, int cpunum = 0) { m.set_reg(regnum, value, cpunum); }
	void set_pc(uint32_t pc, int cpunum = 0) { m.set_pc(pc, cpunum); }
	uint32_t pc(int cpunum = 0) { return uint32_t(m.get_info(CPUINFO_INT_PC, cpunum)); }

	template<class F> void with_context(F func, int cpunum = 0)
	{
		cpuintrf_push_context(cpunum);
		func(m37710i_cpu);
		cpuintrf_pop_context();
	}
	m37710i_cpu_struct ctx(int cpunum = 0)
	{
		m37710i_cpu_struct c{};
		with_context([&c](m37710i_cpu_struct &live) { c = live; }, cpunum);
		return c;
	}

	// Puts the CPU into a mode set through the status write (A and B split or join).
	void set_mode(int k, int cpunum = 0)
	{
		with_context([k](m37710i_cpu_struct &) {
			uint32_t p = m37710i_get_reg_p() & ~0x30u;
			m37710i_set_reg_p(p | (k & 2 ? 0x20 : 0) | (k & 1 ? 0x10 : 0));
		}, cpunum);
	}
	int mode(int cpunum = 0)
	{
		auto c = ctx(cpunum);
		return int(((c.flag_m & 0x20) | (c.flag_x & 0x10)) >> 4);
	}

	void code(uint32_t address, std::initializer_list<uint8_t> bytes)
	{
		poke(address, bytes);
		set_pc(address);
	}

	// One execute call of one cycle: one instruction (and any interrupt entry before it).
	int step(int cpunum = 0) { return m.run_cycles(1, cpunum); }
	int run(int cycles, int cpunum = 0) { return m.run_cycles(cycles, cpunum); }

	int traced_step()
	{
		trace.clear();
		tracing = true;
		int cycles = step();
		tracing = false;
		return cycles;
	}
	// The data accesses of the trace: the opcode and operand fetches left out by address.
	std::string trace_text(uint32_t skip_from, uint32_t skip_to) const
	{
		std::string text;
		char item[24];
		for (const bus_access &a : trace)
		{
			if (a.address >= skip_from && a.address < skip_to)
				continue;
			snprintf(item, sizeof(item), "%c%06X ", a.kind, unsigned(a.address));
			text += item;
		}
		return text;
	}

	std::vector<uint8_t> mem;
	flat_machine m;
	std::vector<bus_access> trace;
	bool tracing = false;

private:
	static inline cpu_fixture *current;

	static uint16_t bus_read(offs_t offset, uint16_t mem_mask)
	{
		const uint32_t address = EXTERNAL_START + offset * 2;
		if (current->tracing)
		{
			if (mem_mask == 0)
				current->trace.push_back({ 'r', address });
			else
				current->trace.push_back({ 'R', mem_mask == 0xff00 ? address : address + 1 });
		}
		return uint16_t(current->mem[address] | current->mem[(address + 1) & 0xffffff] << 8);
	}

	static void bus_write(offs_t offset, uint16_t data, uint16_t mem_mask)
	{
		const uint32_t address = EXTERNAL_START + offset * 2;
		if (!(mem_mask & 0x00ff))
			current->mem[address] = data & 0xff;
		if (!(mem_mask & 0xff00))
			current->mem[(address + 1) & 0xffffff] = data >> 8;
		if (current->tracing)
		{
			if (mem_mask == 0)
				current->trace.push_back({ 'w', address });
			else
				current->trace.push_back({ 'W', mem_mask == 0xff00 ? address : address + 1 });
		}
	}
};

}   // namespace m37710test
