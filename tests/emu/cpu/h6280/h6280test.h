// Fixture for the HuC6280 tests: CPUs on the flat test machine with RAM over the whole
// 2 MiB physical space (or its lower part), direct access to the context (mapping registers, speed, timer)
// and physical memory, and single-instruction runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "cpu/h6280/h6280.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "memory.h"

namespace h6280test {

class cpu_fixture
{
public:
	// RAM from 0 to ram_end - 1 (the whole space by default).
	explicit cpu_fixture(int cpucount = 1, uint32_t ram_end = 0x200000) : m(CPU_H6280, cpucount)
	{
		for (int i = 0; i < cpucount; i++)
			m.extend_ram(ram_end, i);
	}

	void start() { m.start(); }

	// The context of a CPU, read and written with that CPU made active.
	h6280_context context(int cpunum = 0)
	{
		h6280_context c;
		cpuintrf_push_context(cpunum);
		h6280_get_context(&c);
		cpuintrf_pop_context();
		return c;
	}
	void set_context(const h6280_context &c, int cpunum = 0)
	{
		h6280_context copy = c;
		cpuintrf_push_context(cpunum);
		h6280_set_context(&copy);
		cpuintrf_pop_context();
	}
	template<typename F>
	void edit(F change, int cpunum = 0)
	{
		h6280_context c = context(cpunum);
		change(c);
		set_context(c, cpunum);
	}

	void set_mmr(int page, uint8_t bank, int cpunum = 0)
	{
		edit([&](h6280_context &c) { c.mmr[page] = bank; }, cpunum);
	}
	void high_speed(int cpunum = 0)
	{
		edit([](h6280_context &c) { c.clocks_per_cycle = 1; }, cpunum);
	}

	// Physical memory.
	void poke(uint32_t physical, std::initializer_list<uint8_t> bytes, int cpunum = 0)
	{
		for (uint8_t b : bytes)
			m.poke8(physical++, b, cpunum);
	}
	uint8_t peek(uint32_t physical, int cpunum = 0) { return m.peek8(physical, cpunum); }

	// Code at a logical address of a page mapped to bank 0 (the reset mapping): pc set.
	void code(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		poke(address, bytes);
		m.set_pc(address);
	}

	int64_t reg(int regnum, int cpunum = 0) { return m.reg(regnum, cpunum); }
	void set_reg(int regnum, int64_t value, int cpunum = 0) { m.set_reg(regnum, value, cpunum); }
	uint8_t a() { return uint8_t(reg(H6280_A)); }
	uint8_t x() { return uint8_t(reg(H6280_X)); }
	uint8_t y() { return uint8_t(reg(H6280_Y)); }
	uint8_t p() { return uint8_t(reg(H6280_P)); }
	uint8_t s() { return uint8_t(reg(H6280_S)); }
	uint16_t pc() { return uint16_t(reg(H6280_PC)); }

	void set_input_line(int line, int state, int cpunum = 0) { m.set_input_line(line, state, cpunum); }

	// One instruction (and any interrupt entry after it); the input clocks it used.
	int step(int cpunum = 0) { return m.run_cycles(1, cpunum); }

	flat_machine m;
};

}   // namespace h6280test
