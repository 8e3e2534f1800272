// Fixture of the Z180 tests: one Z180 (or two) on the flat test machine, and short
// code sequences run from 0x1000 with their registers and cycles checked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "cpu/z180/z180.h"
#include "cpuint.h"
#include "flatmachine.h"

typedef std::vector<std::pair<int, int>> z180_reg_list;

class Z180Test : public testing::Test
{
protected:
	static constexpr uint16_t CODE = 0x1000;

	void TearDown() override
	{
		if (m)
			m->stop();
		delete m;
		m = nullptr;
	}

	flat_machine &machine(int cpucount = 1)
	{
		m = new flat_machine(CPU_Z180, cpucount);
		m->start();
		return *m;
	}

	int io_reg(int k, int cpu = 0) { return int(m->reg(Z180_IOREG + k, cpu)); }

	// Loads code at 0x1000 on cleared RAM with SP 0xF000, sets the registers and
	// runs `steps` single-cycle execute calls; returns the cycles they ran.
	int run_code(const std::vector<uint8_t> &code, const z180_reg_list &regs = {}, int steps = 1)
	{
		memset(m->ram(), 0, 0x10000);
		m->load(CODE, code.data(), code.size());
		m->set_reg(Z180_SP, 0xf000);
		for (const auto &r : regs)
			m->set_reg(r.first, r.second);
		m->set_pc(CODE);
		int cycles = 0;
		for (int i = 0; i < steps; i++)
			cycles += m->run_cycles(1);
		return cycles;
	}

	flat_machine *m = nullptr;
};
