// Fixture of the HD6309 tests: the 6809 tests' machine and encoder, with the HD6309's
// documented costs of both modes written here as rules by instruction group,
// independently of the core's tables.
#pragma once

#include <cstdint>

#include "../m6809/m6809test.h"
#include "cpu/hd6309/hd6309.h"

namespace hd6309test {

using m6809test::cpu_fixture;
using m6809test::encoder;
using m6809test::indexed_form;
using m6809test::timing;

// Four forms (immediate, direct, indexed, extended), each as { native, 6809 }.
struct forms { int c[4][2]; };

inline int form_cost(const forms &f, int mode, bool native) { return f.c[mode & 3][native ? 0 : 1]; }

constexpr int U = -1;   // undefined slot

// Base cost of an opcode (0x00-0xff, 0x10xx, 0x11xx) in a mode; -1 when undefined.
inline int documented_cost(unsigned opcode, bool native)
{
	const unsigned page = opcode >> 8, op = opcode & 0xff;
	const unsigned row = op >> 4, col = op & 0x0f;
	const int mode = int(row & 3);
	const int n = native ? 0 : 1;
	auto pair = [n](int nat, int compat) { return n == 0 ? nat : compat; };
	static const forms alu8 = { { { 2, 2 }, { 3, 4 }, { 4, 4 }, { 4, 5 } } };
	static const forms word_arith = { { { 3, 4 }, { 4, 6 }, { 5, 6 }, { 5, 7 } } };
	static const forms word_load = { { { 3, 3 }, { 4, 5 }, { 5, 5 }, { 5, 6 } } };
	static const forms p10_arith = { { { 4, 5 }, { 5, 7 }, { 6, 7 }, { 6, 8 } } };
	static const forms p10_load = { { { 4, 4 }, { 5, 6 }, { 6, 6 }, { 6, 7 } } };
	static const forms quad = { { { 5, 5 }, { 7, 8 }, { 8, 8 }, { 8, 9 } } };
	static const forms ef8 = { { { 3, 3 }, { 4, 5 }, { 5, 5 }, { 5, 6 } } };
	static const forms divd = { { { 25, 25 }, { 26, 27 }, { 27, 27 }, { 27, 28 } } };
	static const forms divq = { { { 34, 34 }, { 35, 36 }, { 36, 36 }, { 36, 37 } } };
	static const forms muld = { { { 28, 28 }, { 29, 30 }, { 30, 30 }, { 30, 31 } } };

	if (page == 0x10)
	{
		if (op >= 0x21 && op <= 0x2f) return 5;
		if (op >= 0x30 && op <= 0x37) return 4;
		if (op >= 0x38 && op <= 0x3b) return 6;
		if (op == 0x3f) return pair(22, 20);
		if (row == 0x4) return (col == 1 || col == 2 || col == 5 || col == 0xb || col == 0xe) ? U : pair(1, 2);
		if (row == 0x5)
		{
			if (col == 0xf) return pair(1, 3);
			return (col == 3 || col == 4 || col == 6 || col == 9 || col == 0xa || col == 0xc || col == 0xd) ? pair(2, 3) : U;
		}
		if (row >= 0x8 && row <= 0xb)
		{
			if (col == 0x6 || col == 0xe) return form_cost(p10_load, mode, native);
			if (col == 0x7 || col == 0xf) return mode == 0 ? U : form_cost(p10_load, mode, native);
			if (col == 0xd) return U;
			return form_cost(p10_arith, mode, native);
		}
		if (row >= 0xc)
		{
			if (col == 0xe) return form_cost(p10_load, mode, native);
			if (mode == 0) return U;
			if (col == 0xf) return form_cost(p10_load, mode, native);
			if (col == 0xc || col == 0xd) return form_cost(quad, mode, native);
		}
		return U;
	}
	if (page == 0x11)
	{
		if (op >= 0x30 && op <= 0x36) return pair(6, 7);
		if (op == 0x37) return pair(7, 8);
		if (op >= 0x38 && op <= 0x3b) return 3;
		if (op == 0x3c) return 4;
		if (op == 0x3d) return 5;
		if (op == 0x3f) return pair(22, 20);
		if (row == 0x4 || row == 0x5) return (col == 3 || col == 0xa || col == 0xc || col == 0xd || col == 0xf) ? 2 : U;
		if (row >= 0x8)
		{
			if (col == 0x0 || col == 0x1 || col == 0x6 || col == 0xb) return form_cost(ef8, mode, native);
			if (col == 0x7) return mode == 0 ? U : form_cost(ef8, mode, native);
			if (row <= 0xb)
			{
				if (col == 0x3 || col == 0xc) return form_cost(p10_arith, mode, native);
				if (col == 0xd) return form_cost(divd, mode, native);
				if (col == 0xe) return form_cost(divq, mode, native);
				if (col == 0xf) return form_cost(muld, mode, native);
			}
		}
		return U;
	}
	switch (row)
	{
		case 0x0: case 0x6: case 0x7:
		{
			const int m = row == 0 ? 1 : row == 6 ? 2 : 3;
			static const forms logic = { { { 0, 0 }, { 6, 6 }, { 7, 7 }, { 7, 7 } } };
			static const forms eim = { { { 0, 0 }, { 6, 6 }, { 6, 6 }, { 7, 7 } } };
			static const forms tim = { { { 0, 0 }, { 6, 6 }, { 7, 7 }, { 5, 5 } } };
			static const forms jmp = { { { 0, 0 }, { 2, 3 }, { 3, 3 }, { 3, 4 } } };
			static const forms tst = { { { 0, 0 }, { 4, 6 }, { 5, 6 }, { 5, 7 } } };
			static const forms rmw = { { { 0, 0 }, { 5, 6 }, { 6, 6 }, { 6, 7 } } };
			if (col == 1 || col == 2) return form_cost(logic, m, native);
			if (col == 5) return form_cost(eim, m, native);
			if (col == 0xb) return form_cost(tim, m, native);
			if (col == 0xe) return form_cost(jmp, m, native);
			if (col == 0xd) return form_cost(tst, m, native);
			return form_cost(rmw, m, native);
		}
		case 0x4: case 0x5:
			return (col == 1 || col == 2 || col == 5 || col == 0xb || col == 0xe) ? U : pair(1, 2);
		case 0x1:
		{
			static const int c[16][2] = { { 0, 0 }, { 0, 0 }, { 1, 2 }, { 4, 4 }, { 4, 4 }, { U, U }, { 4, 5 }, { 7, 9 },
			                              { U, U }, { 1, 2 }, { 2, 3 }, { U, U }, { 3, 3 }, { 1, 2 }, { 5, 8 }, { 4, 6 } };
			return c[col][n];
		}
		case 0x2:
			return 3;
		case 0x3:
		{
			static const int c[16][2] = { { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 5 }, { 4, 5 }, { 4, 5 }, { 4, 5 },
			                              { U, U }, { 4, 5 }, { 1, 3 }, { 6, 6 }, { 22, 20 }, { 10, 11 }, { U, U }, { 21, 19 } };
			return c[col][n];
		}
		default:
			break;
	}
	const bool side_b = row >= 0xc;
	if (col == 0x3 || (col == 0xc && !side_b)) return form_cost(word_arith, mode, native);
	if (col == 0xe || (col == 0xc && side_b)) return form_cost(word_load, mode, native);
	if (col == 0xf || (col == 0xd && side_b))
	{
		if (mode == 0) return op == 0xcd ? 5 : U;             // LDQ #
		return form_cost(word_load, mode, native);
	}
	if (col == 0xd)
	{
		static const forms call = { { { 6, 7 }, { 6, 7 }, { 6, 7 }, { 7, 8 } } };
		return form_cost(call, mode, native);
	}
	if (col == 0x7 && mode == 0) return U;
	return form_cost(alu8, mode, native);
}

// Extra cycles, offset bytes and legality of an indexed postbyte in a mode.
inline indexed_form indexed_cost(uint8_t pb, bool native)
{
	if (!(pb & 0x80))
		return { 1, 0, false };
	const int n = native ? 0 : 1, reg = (pb >> 5) & 3;
	const int low = pb & 0x1f;
	static const int direct[16][3] =     // native, 6809, offset bytes
	{
		{ 1, 2, 0 }, { 2, 3, 0 }, { 1, 2, 0 }, { 2, 3, 0 }, { 0, 0, 0 }, { 1, 1, 0 }, { 1, 1, 0 }, { 1, 1, 0 },
		{ 1, 1, 1 }, { 3, 4, 2 }, { 1, 1, 0 }, { 2, 4, 0 }, { 1, 1, 1 }, { 3, 5, 2 }, { 1, 4, 0 }, { 0, 0, 0 }
	};
	static const int indirect[16][3] =
	{
		{ 0, 0, 0 }, { 5, 6, 0 }, { 19, 20, 0 }, { 5, 6, 0 }, { 3, 3, 0 }, { 4, 4, 0 }, { 4, 4, 0 }, { 4, 4, 0 },
		{ 4, 4, 1 }, { 7, 7, 2 }, { 4, 4, 0 }, { 5, 7, 0 }, { 4, 4, 1 }, { 6, 8, 2 }, { 4, 7, 0 }, { 0, 0, 0 }
	};
	static const int wforms[4][3] = { { 0, 0, 0 }, { 2, 5, 2 }, { 1, 3, 0 }, { 1, 3, 0 } };
	static const int iwforms[4][3] = { { 3, 3, 0 }, { 5, 5, 2 }, { 4, 4, 0 }, { 4, 4, 0 } };
	if (low == 0x0f) return { wforms[reg][n], wforms[reg][2], false };
	if (low == 0x10) return { iwforms[reg][n], iwforms[reg][2], false };
	if (low == 0x1f) return reg == 0 ? indexed_form{ 5, 2, false } : indexed_form{ n == 0 ? 19 : 20, 0, true };
	if (low == 0x12) return { n == 0 ? 19 : 20, 0, true };
	const int (*t)[3] = (low & 0x10) ? indirect : direct;
	return { t[low & 0x0f][n], t[low & 0x0f][2], false };
}

inline int cost_native(unsigned op) { return documented_cost(op, true); }
inline int cost_compat(unsigned op) { return documented_cost(op, false); }
inline indexed_form indexed_native(uint8_t pb) { return indexed_cost(pb, true); }
inline indexed_form indexed_compat(uint8_t pb) { return indexed_cost(pb, false); }

inline timing mode_timing(bool native)
{
	return native ? timing{ cost_native, indexed_native, 0 } : timing{ cost_compat, indexed_compat, 1 };
}

// An HD6309 on the flat machine with its vectors pointing into RAM.
class fixture : public cpu_fixture
{
public:
	static constexpr uint16_t TRAP = 0xf000, SWI = 0xf100, IRQ = 0xf200, FIRQ = 0xf300, NMI = 0xf400;
	static constexpr uint16_t SWI2 = 0xf500, SWI3 = 0xf600;

	explicit fixture(int cpucount = 1) : cpu_fixture(CPU_HD6309, cpucount)
	{
		for (int cpu = 0; cpu < cpucount; cpu++)
		{
			const uint16_t vectors[8] = { TRAP, SWI3, SWI2, FIRQ, IRQ, SWI, NMI, 0x1000 };
			for (int i = 0; i < 8; i++)
				poke(uint16_t(0xfff0 + 2 * i), { uint8_t(vectors[i] >> 8), uint8_t(vectors[i]) }, cpu);
			set_reg(HD6309_S, 0x8000, cpu);
			set_reg(HD6309_U, 0x7000, cpu);
		}
	}

	uint8_t md(int cpu = 0) { return uint8_t(reg(HD6309_MD, cpu)); }
	uint16_t s(int cpu = 0) { return uint16_t(reg(HD6309_S, cpu)); }
	uint16_t w(int cpu = 0) { return uint16_t(reg(HD6309_E, cpu) << 8 | reg(HD6309_F, cpu)); }
	void set_w(uint16_t v, int cpu = 0) { set_reg(HD6309_E, v >> 8, cpu); set_reg(HD6309_F, v & 0xff, cpu); }
	void set_native(bool on, int cpu = 0) { set_reg(HD6309_MD, on ? HD6309_MD_NM : 0, cpu); }
};

}   // namespace hd6309test
