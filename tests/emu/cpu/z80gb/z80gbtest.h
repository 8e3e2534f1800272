// Fixture of the Z80GB tests: one Z80GB (or two) on the flat test machine, short code
// sequences run from their origin with registers, memory and cycles checked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "cpu/z80gb/z80gb.h"
#include "flatmachine.h"

typedef std::vector<std::pair<int, int>> gb_values;

// The cycles every cycle-callback call received, in order (the callback has no
// context of its own, so the tests share this one recorder).
inline std::vector<int32_t> &gb_callback_log()
{
	static std::vector<int32_t> log;
	return log;
}
inline void gb_record_cycles(int32_t cycles) { gb_callback_log().push_back(cycles); }

class Z80GBTest : public testing::Test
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
		gb_callback_log().clear();
	}

	flat_machine &machine(const z80gb_config *config = nullptr, int cpucount = 1)
	{
		m = new flat_machine(CPU_Z80GB, cpucount, config);
		m->start();
		return *m;
	}

	// Resets the CPU (not halted, IME clear, normal speed), clears the registers
	// (SP = 0xF000), sets the listed ones and the PC.
	void prepare(uint16_t pc, const gb_values &regs = {}, int cpu = 0)
	{
		m->reset_cpu(cpu);
		for (int r : { Z80GB_AF, Z80GB_BC, Z80GB_DE, Z80GB_HL, Z80GB_IE, Z80GB_IF })
			m->set_reg(r, 0, cpu);
		m->set_reg(Z80GB_SP, STACK, cpu);
		for (const auto &r : regs)
			m->set_reg(r.first, r.second, cpu);
		m->set_pc(pc, cpu);
	}

	// Loads code at 0x1000 on cleared RAM, prepares the registers and runs `steps`
	// single-cycle execute calls; returns the cycles they ran.
	int run_code(const std::vector<uint8_t> &code, const gb_values &regs = {}, int steps = 1)
	{
		memset(m->ram(), 0, 0x10000);
		m->load(CODE, code.data(), code.size());
		prepare(CODE, regs);
		int cycles = 0;
		for (int i = 0; i < steps; i++)
			cycles += m->run_cycles(1);
		return cycles;
	}

	int reg(int r, int cpu = 0) { return int(m->reg(r, cpu)); }

	flat_machine *m = nullptr;
};
