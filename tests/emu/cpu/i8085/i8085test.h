// Fixture of the 8080/8085A tests: one CPU (or two) on the flat test machine, short
// code sequences run from 0x1000, the acknowledge vector given per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/i8085/i8085.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"

class I8085Test : public testing::Test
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

	flat_machine &machine(int type = CPU_8085A, int cpucount = 1)
	{
		m = new flat_machine(type, cpucount);
		m->start();
		return *m;
	}

	void code(std::initializer_list<uint8_t> bytes, uint16_t at = CODE, int cpu = 0)
	{
		uint16_t a = at;
		for (uint8_t b : bytes)
			m->ram(cpu)[a++] = b;
		m->set_pc(at, cpu);
	}
	int step(int cpu = 0) { return m->run_cycles(1, cpu); }
	int64_t reg(int n, int cpu = 0) { return m->reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m->set_reg(n, v, cpu); }
	uint8_t a() { return uint8_t(reg(I8085_AF) >> 8); }
	uint8_t f() { return uint8_t(reg(I8085_AF)); }
	void set_af(uint8_t av, uint8_t fv) { set_reg(I8085_AF, av << 8 | fv); }
	uint16_t pc() { return uint16_t(reg(I8085_PC)); }

	flat_machine *m = nullptr;
};
