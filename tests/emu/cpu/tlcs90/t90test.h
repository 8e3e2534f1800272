// Fixture of the TLCS-90 tests: TMP90841s (no on-chip ROM) on the flat test machine with
// the whole 1 MiB program space as RAM; code runs from 0x1000 with SP 0xF000.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "cpu/tlcs90/tlcs90.h"
#include "flatmachine.h"

typedef std::vector<std::pair<int, int>> t90_values;

class T90Test : public testing::Test
{
protected:
	static constexpr uint16_t CODE = 0x1000;
	static constexpr uint16_t STACK = 0xF000;

	void TearDown() override
	{
		if (m)
			m->stop();
		delete m;
		m = nullptr;
	}

	flat_machine &machine(int cpucount = 1, int cputype = CPU_TMP90841)
	{
		m = new flat_machine(cputype, cpucount);
		for (int cpu = 0; cpu < cpucount; cpu++)
			m->extend_ram(0x100000, cpu);
		m->start();
		return *m;
	}

	// Clears the registers (SP = 0xF000, F = 0), sets the listed ones and the PC.
	void prepare(uint16_t pc, const t90_values &regs = {}, int cpu = 0)
	{
		for (int r : { T90_AF, T90_BC, T90_DE, T90_HL, T90_IX, T90_IY })
			m->set_reg(r, 0, cpu);
		m->set_reg(T90_SP, STACK, cpu);
		for (const auto &r : regs)
			m->set_reg(r.first, r.second, cpu);
		m->set_pc(pc, cpu);
	}

	// Loads code at 0x1000 on cleared low RAM, prepares the registers and runs `steps`
	// one-instruction execute calls; returns the cycles they ran.
	int run_code(const std::vector<uint8_t> &code, const t90_values &regs = {}, int steps = 1, int cpu = 0)
	{
		memset(m->ram(cpu), 0, 0xFEC0);
		m->load(CODE, code.data(), code.size(), cpu);
		prepare(CODE, regs, cpu);
		int cycles = 0;
		for (int i = 0; i < steps; i++)
			cycles += m->run_cycles(1, cpu);
		return cycles;
	}

	// A byte written to the CPU's program space between execute calls (an on-chip
	// register: timers started here count from the machine's current time).
	void write_register(uint16_t address, uint8_t value, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		program_write_byte_8(address, value);
		cpuintrf_pop_context();
	}

	int reg(int r, int cpu = 0) { return int(m->reg(r, cpu)); }

	flat_machine *m = nullptr;
};
