// Shared set-up of the 68000 family tests: a wide machine with vectors in place, the
// stand-in instruction words, and the five CPU types.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "cpu/m68000/m68kcpu.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "widemachine.h"

namespace m68ktest {

constexpr uint16_t NOP = 0x4e71, STOP = 0x4e72, RTE = 0x4e73, ILLEGAL = 0x4afc;
constexpr uint16_t JMP_A0 = 0x4ed0, TST_W_A0 = 0x4a50, MOVE_L_A0_D0 = 0x2010, TRAP0 = 0x4e40;
inline uint16_t moveq(int value, int reg) { return uint16_t(0x7000 | (reg << 9) | (value & 0xff)); }
inline uint16_t bra8(int disp) { return uint16_t(0x6000 | (disp & 0xff)); }

constexpr uint32_t SSP = 0x8000, CODE = 0x1000;

struct cpu_type_case
{
	int type;
	const char *name;
	uint32_t sr_mask;
	uint8_t autovector_cycles;     // vectors 24-31
	bool wide;                     // 32-bit bus
};

constexpr cpu_type_case all_types[] =
{
	{ CPU_M68000,   "68000",   0xa71f, 44, false },
	{ CPU_M68010,   "68010",   0xa71f, 46, false },
	{ CPU_M68EC020, "68EC020", 0xf71f, 30, true },
	{ CPU_M68020,   "68020",   0xf71f, 30, true },
	{ CPU_M68040,   "68040",   0xf71f, 30, true },
};

// A started machine whose CPUs have reset to SSP and CODE (NOPs), every vector of the
// table pointing at a handler address of its own (0x4000 + vector * 0x10) filled with NOPs.
struct fixture
{
	explicit fixture(std::initializer_list<int> types) : m(types)
	{
		m.start();
		for (int cpunum = 0; cpunum < int(types.size()); cpunum++)
			prepare(cpunum);
	}

	void prepare(int cpunum)
	{
		m.poke32(0, SSP, cpunum);
		m.poke32(4, CODE, cpunum);
		for (uint32_t v = 2; v < 64; v++)
		{
			m.poke32(v * 4, handler(v), cpunum);
			for (uint32_t a = 0; a < 0x10; a += 2)
				m.poke16(handler(v) + a, NOP, cpunum);
		}
		for (uint32_t a = 0; a < 0x40; a += 2)
			m.poke16(CODE + a, NOP, cpunum);
		m.reset_cpu(cpunum);
	}

	static uint32_t handler(uint32_t vector) { return 0x4000 + vector * 0x10; }

	uint32_t reg(int n, int cpunum = 0) { return uint32_t(m.reg(n, cpunum)); }
	void set_reg(int n, uint32_t v, int cpunum = 0) { m.set_reg(n, v, cpunum); }
	uint32_t pc(int cpunum = 0) { return reg(M68K_PC, cpunum); }
	uint32_t a7(int cpunum = 0) { return reg(M68K_A7, cpunum); }
	void code(uint32_t address, std::initializer_list<uint16_t> words, int cpunum = 0) { m.load_words(address, words, cpunum); }
	int run(int cycles, int cpunum = 0) { return m.run_cycles(cycles, cpunum); }
	void line(int line, int state, int cpunum = 0) { m.set_input_line(line, state, cpunum); }

	wide_machine m;
};

}   // namespace m68ktest
