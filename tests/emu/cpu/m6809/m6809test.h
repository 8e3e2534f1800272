// Fixture of the 6809 tests: one 6809 (or two) on the flat test machine, and a small
// encoder for test programs (no 6809 assembler is packaged). The encoder knows the
// documented base cycles of every opcode and the extra cycles of every indexed
// postbyte, written here from the processor's rules independently of the core's
// tables, and adds up the cycles of the instructions a straight-line program runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cpu/m6809/m6809.h"
#include "cpuint.h"
#include "flatmachine.h"

namespace m6809test {

/***************************************************************************
    DOCUMENTED TIMING
***************************************************************************/

// One of four counts by mode (imm, dir, idx, ext).
inline int pick(int mode, int imm, int dir, int idx, int ext)
{
	const int counts[4] = { imm, dir, idx, ext };
	return counts[mode & 3];
}

// Base count of an opcode: page 1 (0x00-0xFF), page 2 (0x10xx) or page 3 (0x11xx);
// 0 for a page-1 prefix byte, -1 for an undefined opcode.
inline int documented_cycles(unsigned opcode)
{
	const unsigned page = opcode >> 8, op = opcode & 0xff;
	const unsigned row = op >> 4, col = op & 0x0f;
	const int mode = (op >> 4) & 3;     // rows 0x8-0xF: imm, dir, idx, ext
	if (page == 0x10 || page == 0x11)
	{
		if (op == 0x3f)
			return 20;
		if (page == 0x10 && op >= 0x21 && op <= 0x2f)
			return 5;
		const bool compare = row >= 0x8 && row <= 0xb && (col == 0x3 || col == 0xc);
		if (compare)
			return pick(mode, 5, 7, 7, 8);
		if (page == 0x10 && row >= 0x8 && (col == 0xe || col == 0xf))
			return pick(mode, 4, 6, 6, 7);
		return -1;
	}
	switch (row)
	{
		case 0x0: case 0x6: case 0x7:
		{
			if (col == 0x2 || col == 0x5 || col == 0xb || (col == 0x1 && row != 0))
				return -1;
			const int extra = row == 0x7 ? 1 : 0;
			return (col == 0xe ? 3 : 6) + extra;
		}
		case 0x4: case 0x5:
			if (col == 0x1 || col == 0x2 || col == 0x5 || col == 0xb || col == 0xe)
				return -1;
			return 2;
		case 0x1:
		{
			static const int counts[16] = { 0, 0, 2, 4, -1, -1, 5, 9, -1, 2, 3, -1, 3, 2, 8, 6 };
			return counts[col];
		}
		case 0x2:
			return 3;
		case 0x3:
		{
			static const int counts[16] = { 4, 4, 4, 4, 5, 5, 5, 5, -1, 5, 3, 6, 20, 11, -1, 19 };
			return counts[col];
		}
		default:
			break;
	}
	const bool side_b = row >= 0xc;
	if (col == 0x3 || (col == 0xc && !side_b))                  // SUBD, ADDD, CMPX
		return pick(mode, 4, 6, 6, 7);
	if (col == 0xe || (col == 0xc && side_b))                   // LDX, LDU, LDD
		return pick(mode, 3, 5, 5, 6);
	if (col == 0xf || (col == 0xd && side_b))                   // STX, STU, STD
	{
		if (mode == 0)
			return op == 0xcf ? 3 : 2;                           // the undocumented immediate stores
		return pick(mode, 0, 5, 5, 6);
	}
	if (col == 0xd)                                              // BSR, JSR
		return pick(mode, 7, 7, 7, 8);
	return pick(mode, 2, 4, 4, 5);                   // 8-bit operations
}

// What an indexed postbyte does, from the processor's table.
struct indexed_form
{
	int extra;            // cycles on top of the base count
	int offset_bytes;     // offset bytes after the postbyte
	bool undefined;       // ea = 0, nothing read
};

inline indexed_form indexed_rule(uint8_t pb)
{
	if (!(pb & 0x80))
		return { 1, 0, false };
	static const indexed_form direct[16] =
	{
		{ 2, 0, false }, { 3, 0, false }, { 2, 0, false }, { 3, 0, false },
		{ 0, 0, false }, { 1, 0, false }, { 1, 0, false }, { 0, 0, true },
		{ 1, 1, false }, { 4, 2, false }, { 0, 0, true }, { 4, 0, false },
		{ 1, 1, false }, { 5, 2, false }, { 0, 0, true }, { 5, 2, false }
	};
	indexed_form f = direct[pb & 0x0f];
	if ((pb & 0x10) && !f.undefined)
		f.extra += 3;
	return f;
}

/***************************************************************************
    ENCODER
***************************************************************************/

// The timing rules an encoder counts with: base count of an opcode (-1 undefined),
// the indexed postbyte rule, and the extra cycles of a taken long conditional branch.
// The 6809's by default; the HD6309's tests give the rules of each of its modes.
struct timing
{
	int (*base)(unsigned opcode);
	indexed_form (*indexed)(uint8_t postbyte);
	int long_branch_taken;
};

inline timing m6809_timing() { return { documented_cycles, indexed_rule, 1 }; }

class encoder
{
public:
	static constexpr uint16_t FAIL = 0x0f00;

	explicit encoder(uint16_t origin, const timing &t = m6809_timing()) : m_origin(origin), m_pc(origin), m_timing(t) {}

	uint16_t pc() const { return m_pc; }
	int64_t cycles() const { return m_cycles; }
	const std::vector<uint8_t> &bytes() const { return m_bytes; }
	uint16_t origin() const { return m_origin; }

	// Bytes that are placed but not run (no cycles).
	void raw(std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
		{
			m_bytes.push_back(b);
			m_pc++;
		}
	}

	// An instruction that runs once: opcode (0x10xx, 0x11xx for the prefixed pages),
	// operand bytes, and the extra cycles it takes beyond its base count.
	void op(unsigned opcode, std::initializer_list<uint8_t> operand = {}, int extra = 0)
	{
		const int base = m_timing.base(opcode);
		EXPECT_GE(base, 0) << "opcode " << std::hex << opcode << " is undefined";
		if (opcode > 0xff)
			raw({ uint8_t(opcode >> 8) });
		raw({ uint8_t(opcode) });
		raw(operand);
		m_cycles += base + extra;
	}

	// An indexed instruction: the postbyte's offset bytes follow; its extra cycles are added.
	void idx(unsigned opcode, uint8_t postbyte, std::initializer_list<uint8_t> offset = {})
	{
		const indexed_form f = m_timing.indexed(postbyte);
		EXPECT_EQ(size_t(f.offset_bytes), offset.size()) << "postbyte " << std::hex << int(postbyte);
		std::vector<uint8_t> operand{ postbyte };
		operand.insert(operand.end(), offset);
		const int base = m_timing.base(opcode);
		if (opcode > 0xff)
			raw({ uint8_t(opcode >> 8) });
		raw({ uint8_t(opcode) });
		for (uint8_t b : operand)
			raw({ b });
		m_cycles += base + f.extra;
	}

	void add_cycles(int n) { m_cycles += n; }

	// Long branch to FAIL when Z is clear (not taken when the check holds).
	void fail_unless_equal(const std::string &what)
	{
		m_checks.emplace_back(m_pc, what);
		const uint16_t rel = uint16_t(FAIL - (m_pc + 4));
		op(0x1026, { uint8_t(rel >> 8), uint8_t(rel) });
	}

	void check_a(uint8_t v, const std::string &what) { op(0x81, { v }); fail_unless_equal(what); }
	void check_b(uint8_t v, const std::string &what) { op(0xc1, { v }); fail_unless_equal(what); }
	void check_d(uint16_t v, const std::string &what) { op(0x1083, { hi(v), lo(v) }); fail_unless_equal(what); }
	void check_x(uint16_t v, const std::string &what) { op(0x8c, { hi(v), lo(v) }); fail_unless_equal(what); }
	void check_y(uint16_t v, const std::string &what) { op(0x108c, { hi(v), lo(v) }); fail_unless_equal(what); }
	void check_u(uint16_t v, const std::string &what) { op(0x1183, { hi(v), lo(v) }); fail_unless_equal(what); }
	void check_s(uint16_t v, const std::string &what) { op(0x118c, { hi(v), lo(v) }); fail_unless_equal(what); }

	// CC as a whole byte, A kept: PSHS A; TFR CC,A; CMPA #v; LBNE fail; PULS A.
	void check_cc(uint8_t v, const std::string &what)
	{
		op(0x34, { 0x02 }, 1);
		op(0x1f, { 0xa8 });
		check_a(v, what);
		op(0x35, { 0x02 }, 1);
	}

	// A memory byte, A kept (flags changed).
	void check_mem(uint16_t address, uint8_t v, const std::string &what)
	{
		op(0x34, { 0x02 }, 1);
		op(0xb6, { hi(address), lo(address) });
		check_a(v, what);
		op(0x35, { 0x02 }, 1);
	}

	// Sets CC to a value (ANDCC #0; ORCC #v).
	void set_cc(uint8_t v)
	{
		op(0x1c, { 0x00 });
		op(0x1a, { v });
	}

	// Short branch expected taken / not taken; a wrong way leads to FAIL.
	void branch_taken(uint8_t opcode, const std::string &what)
	{
		op(opcode, { 0x03 });                   // over the LBRA
		m_checks.emplace_back(m_pc, what);
		lbra_fail();
	}

	void branch_not_taken(uint8_t opcode, const std::string &what)
	{
		op(opcode, { 0x03 });                   // to the LBRA when wrongly taken
		op(0x20, { 0x03 });                     // BRA over it
		m_checks.emplace_back(m_pc, what);
		lbra_fail();
	}

	void long_branch_taken(uint8_t cond, const std::string &what)
	{
		op(0x1000 | cond, { 0x00, 0x03 }, m_timing.long_branch_taken);
		m_checks.emplace_back(m_pc, what);
		lbra_fail();
	}

	void long_branch_not_taken(uint8_t cond, const std::string &what)
	{
		m_checks.emplace_back(m_pc, what);
		const uint16_t rel = uint16_t(FAIL - (m_pc + 4));
		op(0x1000 | cond, { hi(rel), lo(rel) });
	}

	// The description of the check whose branch sits at an address.
	std::string check_at(uint16_t address) const
	{
		for (const auto &c : m_checks)
			if (c.first == address)
				return c.second;
		return "(no check)";
	}

	static uint8_t hi(uint16_t v) { return uint8_t(v >> 8); }
	static uint8_t lo(uint16_t v) { return uint8_t(v); }

private:
	void lbra_fail()
	{
		const uint16_t rel = uint16_t(FAIL - (m_pc + 3));
		raw({ 0x16, hi(rel), lo(rel) });
	}

	uint16_t m_origin;
	uint16_t m_pc;
	timing m_timing;
	int64_t m_cycles = 0;
	std::vector<uint8_t> m_bytes;
	std::vector<std::pair<uint16_t, std::string>> m_checks;
};

/***************************************************************************
    MACHINE
***************************************************************************/

class cpu_fixture
{
public:
	explicit cpu_fixture(int cputype = CPU_M6809, int cpucount = 1, int second_type = -1)
		: m(cputype, cpucount)
	{
		if (second_type >= 0)
			m.config.cpu[1].type = uint32_t(second_type);
		m.start();
	}

	void poke(uint16_t address, std::initializer_list<uint8_t> bytes, int cpu = 0)
	{
		for (uint8_t b : bytes)
			m.ram(cpu)[address++] = b;
	}
	uint8_t peek(uint16_t address, int cpu = 0) { return m.ram(cpu)[address]; }
	uint16_t peek16(uint16_t address, int cpu = 0) { return uint16_t(peek(address, cpu) << 8 | peek(uint16_t(address + 1), cpu)); }

	int64_t reg(int n, int cpu = 0) { return m.reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m.set_reg(n, v, cpu); }
	uint16_t pc(int cpu = 0) { return uint16_t(reg(M6809_PC, cpu)); }
	uint8_t cc(int cpu = 0) { return uint8_t(reg(M6809_CC, cpu)); }
	uint16_t d(int cpu = 0) { return uint16_t(reg(M6809_A, cpu) << 8 | reg(M6809_B, cpu)); }
	void set_d(uint16_t v, int cpu = 0) { set_reg(M6809_A, v >> 8, cpu); set_reg(M6809_B, v & 0xff, cpu); }

	// Places code and points PC at it.
	void code(uint16_t address, std::initializer_list<uint8_t> bytes, int cpu = 0)
	{
		poke(address, bytes, cpu);
		m.set_pc(address, cpu);
	}

	void load(const encoder &e, int cpu = 0) { m.load(e.origin(), e.bytes().data(), e.bytes().size(), cpu); }

	// One instruction (a budget of 1 always runs exactly one); returns its cycles.
	int step(int cpu = 0) { return m.run_cycles(1, cpu); }
	int run(int cycles, int cpu = 0) { return m.run_cycles(cycles, cpu); }

	void line(int line, int state, int cpu = 0) { m.set_input_line(line, state, cpu); }

	flat_machine m;
};

}   // namespace m6809test
