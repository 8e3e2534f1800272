// The TMS9900 family (TMS9900, TMS9980A, TMS9995): a self-checking program with each
// build's cycle totals, status rules as a table of cases, addressing side effects, X,
// workspace switches and interrupts, the CRU, the external codes, the TMS9980A's
// interrupt codes, the TMS9995's on-chip resources, guest code that must not hang the
// host, and save states.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "asm9900.h"
#include "cpu/tms9900/tms9900.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "tempdir.h"

using namespace asm9900;

namespace {

constexpr int CLEAR_LINE = 0, ASSERT_LINE = 1;

// The live context of the only CPU of a type, through the core's get-context function.
template<typename C> C live_context(cpu_get_info_fn *info)
{
	cpu_info_value v{};
	info(CPUINFO_PTR_GET_CONTEXT, &v);
	C c;
	reinterpret_cast<void (*)(void *)>(v.f)(&c);
	return c;
}

int callback_value;
int callback_line = -1;
int irq_callback(int line)
{
	callback_line = line;
	return callback_value;
}

// A machine with one or two CPUs of a type; the TMS9980A's 14-bit space folds addresses.
struct rig
{
	explicit rig(int type, int cpus = 1, const void *config = nullptr) : m(type, cpus, config), type(type)
	{
		m.start();
		for (int i = 0; i < cpus; i++)
			cpu_set_irq_callback(i, irq_callback);
		callback_value = 0;
		callback_line = -1;
	}
	uint16_t fold(uint16_t a) const { return type == CPU_TMS9980 ? a & 0x3fff : a; }
	void poke16(uint16_t a, uint16_t v, int cpu = 0)
	{
		m.poke8(fold(a), uint8_t(v >> 8), cpu);
		m.poke8(fold(uint16_t(a + 1)), uint8_t(v), cpu);
	}
	uint16_t peek16(uint16_t a, int cpu = 0) const
	{
		return uint16_t(m.peek8(fold(a), cpu) << 8 | m.peek8(fold(uint16_t(a + 1)), cpu));
	}
	void load(const program &p, int cpu = 0)
	{
		for (size_t i = 0; i < p.w.size(); i++)
			poke16(uint16_t(p.org + 2 * i), p.w[i], cpu);
	}
	// Reset through the vector at 0 to the program with the workspace.
	void boot(const program &p, uint16_t wp, int cpu = 0)
	{
		load(p, cpu);
		poke16(0, wp, cpu);
		poke16(2, p.org, cpu);
		m.reset_cpu(cpu);
	}
	int step(int cpu = 0) { return m.run_cycles(1, cpu); }
	// Runs to the address; returns the cycles used.
	int64_t run_to(uint16_t pc, int64_t limit = 1000000, int cpu = 0)
	{
		int64_t total = 0;
		while (m.get_info(CPUINFO_INT_PC, cpu) != pc && total < limit)
			total += m.run_cycles(1, cpu);
		return total;
	}
	uint16_t r(int n, int cpu = 0) { return uint16_t(m.reg(TMS99XX_R0 + n, cpu)); }
	void set_r(int n, uint16_t v, int cpu = 0) { m.set_reg(TMS99XX_R0 + n, v, cpu); }
	uint16_t st(int cpu = 0) { return uint16_t(m.reg(TMS99XX_STATUS, cpu)); }
	uint16_t pc(int cpu = 0) { return uint16_t(m.reg(TMS99XX_PC, cpu)); }
	uint16_t wp(int cpu = 0) { return uint16_t(m.reg(TMS99XX_WP, cpu)); }
	std::string text(uint32_t sel, int cpu = 0) { return cpunum_get_info_string(cpu, sel); }

	flat_machine m;
	int type;
};

constexpr uint16_t L = 0x8000, AG = 0x4000, EQ = 0x2000, C = 0x1000, OV = 0x0800, OP = 0x0400, X = 0x0200;
constexpr uint16_t FLAGS = L | AG | EQ | C | OV | OP;

// ---- a self-checking program on all three builds, with each build's cycles ----

// Sums 1..10 in R2, multiplies, divides, moves bytes and stores a checksum at 0x0300;
// ends on a jump to itself.
program self_check(uint16_t org, uint16_t ok)
{
	program p(org);
	p.imm("LI", 1, 10).imm("LI", 2, 0);
	const uint16_t loop = p.here();
	p.two("A", R(1), R(2)).single("DEC", R(1)).jump("JNE", loop);       // R2 = 55
	p.imm("LI", 3, 0x0100).regop("MPY", R(2), 3);                          // R3:R4 = 55 * 256
	p.imm("LI", 5, 7).regop("DIV", R(5), 3);                               // R3 = 14080 / 7, R4 = rest
	p.imm("LI", 6, 0x1234).single("SWPB", R(6)).two("MOVB", R(6), SYM(0x0301));
	p.two("MOV", R(3), SYM(0x0302)).two("MOV", R(4), SYM(0x0304));
	p.imm("CI", 3, 2011).jump("JNE", p.here() + 6).imm("LI", 7, ok);
	p.two("MOV", R(7), SYM(0x0306));
	p.jump("JMP", p.here());
	return p;
}

struct build_case
{
	int type;
	uint16_t code, wp;
	int64_t cycles;
};

class SelfCheck : public ::testing::TestWithParam<build_case> {};

TEST_P(SelfCheck, RunsWithTheBuildsCycles)
{
	const build_case &b = GetParam();
	rig t(b.type);
	const program p = self_check(b.code, 0x600d);
	t.boot(p, b.wp);
	const uint16_t end = uint16_t(p.here() - 2);
	const int64_t cycles = t.run_to(end);
	EXPECT_EQ(t.pc(), end);
	EXPECT_EQ(t.peek16(0x0300) & 0xff, 0x34);
	EXPECT_EQ(t.peek16(0x0302), 2011);
	EXPECT_EQ(t.peek16(0x0304), 3);
	EXPECT_EQ(t.peek16(0x0306), 0x600d);
	EXPECT_EQ(cycles, b.cycles);
}

// TMS9900: instruction counts only. TMS9980A: 2 more per memory access. TMS9995 with
// registers on chip: its counts plus 12 per external word (every fetch and immediate).
INSTANTIATE_TEST_SUITE_P(Builds, SelfCheck, ::testing::Values(
	build_case{ CPU_TMS9900, 0x0100, 0x8000, 674 },
	build_case{ CPU_TMS9980, 0x0100, 0x2000, 946 },
	build_case{ CPU_TMS9995, 0x0100, 0xf000, 1532 }));

TEST(Tms9900Cycles, EachBuildsCostsOfOneInstruction)
{
	// LI R1,>1234; MOV R1,R2; A R1,R2 with registers in RAM (TMS9995: on chip).
	program p(0x0100);
	p.imm("LI", 1, 0x1234).two("MOV", R(1), R(2)).two("A", R(1), R(2));
	struct { int type; uint16_t wp; int li, mov, a; } cases[] = {
		{ CPU_TMS9900, 0x8000, 12, 14, 14 },
		{ CPU_TMS9980, 0x2000, 18, 22, 22 },
		{ CPU_TMS9995, 0xf000, 36, 24, 28 },
	};
	for (const auto &c : cases)
	{
		rig t(c.type);
		t.boot(p, c.wp);
		EXPECT_EQ(t.step(), c.li) << c.type;
		EXPECT_EQ(t.step(), c.mov) << c.type;
		EXPECT_EQ(t.step(), c.a) << c.type;
		EXPECT_EQ(t.r(2), 0x2468);
	}
}

TEST(Tms9995Cycles, NoWaitStatesOnChipAndConfiguredWaits)
{
	// Code in on-chip RAM at 0xf000 (written through registers of a workspace there).
	{
	rig t(CPU_TMS9995);
	program boot(0x0100);
	boot.jump("JMP", 0x0100);
	t.boot(boot, 0xf000);
	t.set_r(0, 0x0201);      // LI R1,>1234
	t.set_r(1, 0x1234);
	t.m.set_info(CPUINFO_INT_REGISTER + TMS99XX_WP, 0xf080);
	t.m.set_pc(0xf000);
	EXPECT_EQ(t.step(), 12);
	EXPECT_EQ(t.r(1), 0x1234);
	}
	// auto_wait_state 0: 4 per external word.
	tms9995_config cfg = { 0, nullptr, 0 };
	rig w(CPU_TMS9995, 1, &cfg);
	program p(0x0100);
	p.imm("LI", 1, 5);
	w.boot(p, 0xf000);
	EXPECT_EQ(w.step(), 12 + 4 + 4);
}

// ---- status rules, one instruction per case on the TMS9900 ----

struct status_case
{
	const char *name;
	program code;
	std::vector<std::pair<int, uint16_t>> regs_in;
	int result_reg;
	uint16_t result, status;
};

program one(std::function<void(program &)> f)
{
	program p(0x0100);
	f(p);
	return p;
}

TEST(Tms9900Status, Table)
{
	const status_case cases[] = {
		{ "A max+1", one([](program &p) { p.two("A", R(1), R(2)); }), { { 1, 1 }, { 2, 0x7fff } }, 2, 0x8000, L | OV },
		{ "A ffff+1", one([](program &p) { p.two("A", R(1), R(2)); }), { { 1, 1 }, { 2, 0xffff } }, 2, 0, EQ | C },
		{ "S equal", one([](program &p) { p.two("S", R(1), R(2)); }), { { 1, 5 }, { 2, 5 } }, 2, 0, EQ | C },
		{ "S borrow", one([](program &p) { p.two("S", R(1), R(2)); }), { { 1, 6 }, { 2, 5 } }, 2, 0xffff, L },
		{ "S overflow", one([](program &p) { p.two("S", R(1), R(2)); }), { { 1, 1 }, { 2, 0x8000 } }, 2, 0x7fff, L | AG | C | OV },
		{ "C unsigned", one([](program &p) { p.two("C", R(1), R(2)); }), { { 1, 0xffff }, { 2, 1 } }, 2, 1, L },
		{ "C signed", one([](program &p) { p.two("C", R(1), R(2)); }), { { 1, 1 }, { 2, 0xffff } }, 2, 0xffff, AG },
		{ "CB parity of source", one([](program &p) { p.two("CB", R(1), R(2)); }), { { 1, 0x0700 }, { 2, 0x0700 } }, 2, 0x0700, EQ | OP },
		{ "NEG 8000", one([](program &p) { p.single("NEG", R(1)); }), { { 1, 0x8000 } }, 1, 0x8000, L | OV },
		{ "NEG 0", one([](program &p) { p.single("NEG", R(1)); }), { { 1, 0 } }, 1, 0, EQ | C },
		{ "NEG 1", one([](program &p) { p.single("NEG", R(1)); }), { { 1, 1 } }, 1, 0xffff, L },
		{ "ABS 8000", one([](program &p) { p.single("ABS", R(1)); }), { { 1, 0x8000 } }, 1, 0x8000, L | OV },
		{ "ABS -5", one([](program &p) { p.single("ABS", R(1)); }), { { 1, 0xfffb } }, 1, 5, L },
		{ "ABS 5", one([](program &p) { p.single("ABS", R(1)); }), { { 1, 5 } }, 1, 5, L | AG },
		{ "INC 7fff", one([](program &p) { p.single("INC", R(1)); }), { { 1, 0x7fff } }, 1, 0x8000, L | OV },
		{ "DEC 0", one([](program &p) { p.single("DEC", R(1)); }), { { 1, 0 } }, 1, 0xffff, L },
		{ "DEC 8000", one([](program &p) { p.single("DEC", R(1)); }), { { 1, 0x8000 } }, 1, 0x7fff, L | AG | C | OV },
		{ "DIV overflow", one([](program &p) { p.regop("DIV", R(1), 2); }), { { 1, 3 }, { 2, 3 }, { 3, 9 } }, 2, 3, OV },
		{ "DIV by 0", one([](program &p) { p.regop("DIV", R(1), 2); }), { { 1, 0 }, { 2, 0 }, { 3, 9 } }, 3, 9, OV },
		{ "DIV", one([](program &p) { p.regop("DIV", R(1), 2); }), { { 1, 7 }, { 2, 1 }, { 3, 3 } }, 2, 0x2492, 0 },
		{ "MPY", one([](program &p) { p.regop("MPY", R(1), 2); }), { { 1, 0xffff }, { 2, 0xffff } }, 3, 0x0001, 0 },
		{ "SRA 15", one([](program &p) { p.shift("SRA", 1, 15); }), { { 1, 0x8000 } }, 1, 0xffff, L },
		{ "SRA 16 from R0", one([](program &p) { p.shift("SRA", 1, 0); }), { { 0, 0x0010 }, { 1, 0x8000 } }, 1, 0xffff, L | C },
		{ "SRL 1", one([](program &p) { p.shift("SRL", 1, 1); }), { { 1, 0x0001 } }, 1, 0, EQ | C },
		{ "SLA overflow", one([](program &p) { p.shift("SLA", 1, 1); }), { { 1, 0x4000 } }, 1, 0x8000, L | OV },
		{ "SLA 16", one([](program &p) { p.shift("SLA", 1, 0); }), { { 0, 0 }, { 1, 0x5555 } }, 1, 0, EQ | C },
		{ "SLA 2 no overflow", one([](program &p) { p.shift("SLA", 1, 2); }), { { 1, 0xe001 } }, 1, 0x8004, L | C },
		{ "SRC 1", one([](program &p) { p.shift("SRC", 1, 1); }), { { 1, 0x0001 } }, 1, 0x8000, L | C },
		{ "SRC count from R0", one([](program &p) { p.shift("SRC", 1, 0); }), { { 0, 0x0004 }, { 1, 0x1234 } }, 1, 0x4123, L | AG },
		{ "COC true", one([](program &p) { p.regop("COC", R(1), 2); }), { { 1, 0x0101 }, { 2, 0x0f0f } }, 2, 0x0f0f, EQ },
		{ "CZC false", one([](program &p) { p.regop("CZC", R(1), 2); }), { { 1, 0x0101 }, { 2, 0x0f0f } }, 2, 0x0f0f, 0 },
		{ "XOR", one([](program &p) { p.regop("XOR", R(1), 2); }), { { 1, 0xffff }, { 2, 0x0f0f } }, 2, 0xf0f0, L },
		{ "SZC", one([](program &p) { p.two("SZC", R(1), R(2)); }), { { 1, 0x00ff }, { 2, 0x0f0f } }, 2, 0x0f00, L | AG },
		{ "AB carry", one([](program &p) { p.two("AB", R(1), R(2)); }), { { 1, 0x8000 }, { 2, 0x8034 } }, 2, 0x0034, EQ | C | OV },
		{ "MOVB parity", one([](program &p) { p.two("MOVB", R(1), R(2)); }), { { 1, 0x0700 }, { 2, 0x1234 } }, 2, 0x0734, L | AG | OP },
		{ "MOVB even parity", one([](program &p) { p.two("MOVB", R(1), R(2)); }), { { 1, 0x0300 }, { 2, 0x1234 } }, 2, 0x0334, L | AG },
		{ "CI", one([](program &p) { p.imm("CI", 1, 0xffff); }), { { 1, 1 } }, 1, 1, AG },
		{ "ANDI", one([](program &p) { p.imm("ANDI", 1, 0xf000); }), { { 1, 0x1234 } }, 1, 0x1000, L | AG },
	};
	for (const status_case &c : cases)
	{
		rig t(CPU_TMS9900);
		t.boot(c.code, 0x8000);
		for (auto [n, v] : c.regs_in)
			t.set_r(n, v);
		t.step();
		EXPECT_EQ(t.r(c.result_reg), c.result) << c.name;
		EXPECT_EQ(t.st() & FLAGS, c.status) << c.name;
	}
}

TEST(Tms9900Status, ParityAndJop)
{
	// MOVB of 0x01 then JOP (taken); MOVB 0x03 then JOP (not taken); MOV leaves OP.
	rig t(CPU_TMS9900);
	program p(0x0100);
	p.imm("LI", 1, 0x0100).two("MOVB", R(1), R(2)).jump("JOP", 0x0110);
	t.boot(p, 0x8000);
	t.step(); t.step();
	EXPECT_EQ(t.step(), 10);
	EXPECT_EQ(t.pc(), 0x0110);
	program q(0x0100);
	q.imm("LI", 1, 0x0300).two("MOVB", R(1), R(2)).jump("JOP", 0x0110).two("MOV", R(1), R(3)).reg("STST", 4);
	t.boot(q, 0x8000);
	t.step(); t.step();
	EXPECT_EQ(t.step(), 8);
	EXPECT_EQ(t.pc(), 0x0108);
	t.boot(one([](program &p) { p.two("MOVB", R(1), R(2)).two("MOV", R(3), R(4)).reg("STST", 5); }), 0x8000);
	t.set_r(1, 0x0700);
	t.step(); t.step(); t.step();
	EXPECT_TRUE(t.r(5) & OP);
	// The flags text.
	t.m.set_reg(TMS99XX_STATUS, 0x8005);
	EXPECT_EQ(t.text(CPUINFO_STR_FLAGS), "L............I.I");
	EXPECT_EQ(t.text(CPUINFO_STR_NAME), "TMS9900");
	EXPECT_EQ(t.text(CPUINFO_STR_REGISTER + TMS99XX_R0 + 10), "R10:0000");
}

// ---- addressing, X, workspace switches ----

TEST(Tms9900Addressing, AutoIncrementBothOperandsAndOddBytes)
{
	rig t(CPU_TMS9900);
	program p(0x0100);
	p.two("MOV", INC(1), INC(1)).two("MOVB", R(2), SYM(0x0401)).two("MOV", R(3), SYM(0x0403));
	t.boot(p, 0x8000);
	t.set_r(1, 0x0200);
	t.poke16(0x0200, 0xbeef);
	t.poke16(0x0202, 0x1111);
	t.set_r(2, 0xab00);
	t.set_r(3, 0x5678);
	t.poke16(0x0400, 0x1122);
	EXPECT_EQ(t.step(), 14 + 8 + 8);
	EXPECT_EQ(t.r(1), 0x0204);
	EXPECT_EQ(t.peek16(0x0202), 0xbeef);
	t.step();
	EXPECT_EQ(t.peek16(0x0400), 0x11ab);
	t.step();
	EXPECT_EQ(t.peek16(0x0402), 0x5678);   // the word at 0x0403 is the word at 0x0402
}

TEST(Tms9900X, TakesImmediateAfterItselfAndChainsIteratively)
{
	rig t(CPU_TMS9900);
	program p(0x0100);
	p.single("X", R(2)).word(0x4321).imm("LI", 3, 1);
	t.boot(p, 0x8000);
	t.set_r(2, 0x0200);   // LI R0
	EXPECT_EQ(t.step(), 6 + 12);
	EXPECT_EQ(t.r(0), 0x4321);
	EXPECT_EQ(t.pc(), 0x0104);
	// X R4 -> X R5 -> INC R6: each level pays 6.
	program q(0x0100);
	q.single("X", R(4));
	t.boot(q, 0x8000);
	t.set_r(4, 0x0485);   // X R5
	t.set_r(5, 0x0586);   // INC R6
	EXPECT_EQ(t.step(), 6 + 6 + 10);
	EXPECT_EQ(t.r(6), 1);
	// An X whose target is itself never returns on the chip: the host still gets each
	// call back, and the X is run again from its own address.
	program z(0x0100);
	z.single("X", IND(1));
	t.boot(z, 0x8000);
	t.set_r(1, 0x0100);
	const int ran = t.m.run_cycles(1000);
	EXPECT_GT(ran, 1000);
	EXPECT_EQ(t.pc(), 0x0100);
}

TEST(Tms9900Workspace, BlwpRtwpAndXop)
{
	rig t(CPU_TMS9900);
	program p(0x0100);
	p.single("BLWP", SYM(0x0300)).imm("LI", 1, 7);
	t.poke16(0x0300, 0x8100);
	t.poke16(0x0302, 0x0400);
	program sub(0x0400);
	sub.imm("LI", 0, 0x55).control("RTWP");
	t.load(sub);
	t.boot(p, 0x8000);
	EXPECT_EQ(t.step(), 26 + 8);
	EXPECT_EQ(t.wp(), 0x8100);
	EXPECT_EQ(t.r(13), 0x8000);
	EXPECT_EQ(t.r(14), 0x0104);
	t.step(); t.step();
	EXPECT_EQ(t.wp(), 0x8000);
	EXPECT_EQ(t.pc(), 0x0104);
	// XOP 2 with a symbolic odd address.
	program x(0x0100);
	x.regop("XOP", SYM(0x1235), 2);
	t.poke16(0x0048, 0x8200);
	t.poke16(0x004a, 0x0500);
	t.boot(x, 0x8000);
	t.m.set_reg(TMS99XX_STATUS, 0x0003);
	t.step();
	EXPECT_EQ(t.wp(), 0x8200);
	EXPECT_EQ(t.r(11), 0x1235);
	EXPECT_EQ(t.st() & X, X);
	EXPECT_EQ(t.r(15) & X, 0);
	EXPECT_EQ(t.r(15) & 0xf, 3);
	// RTWP drops ST bits 4-8 on the TMS9900.
	t.set_r(13, 0x8000); t.set_r(14, 0x0100); t.set_r(15, 0x01f3);
	t.poke16(0x0500, 0x0380);
	t.step();
	EXPECT_EQ(t.st(), 0x0003);
}

TEST(Tms9900Interrupts, MaskLimiAndOneInstructionAfterBlwp)
{
	{
	rig t(CPU_TMS9900);
	program p(0x0100);
	p.immonly("LIMI", 2).immonly("LIMI", 3).jump("JMP", 0x0108).jump("JMP", 0x010a);
	t.poke16(0x000c, 0x8200);
	t.poke16(0x000e, 0x0600);
	t.boot(p, 0x8000);
	callback_value = 3;
	t.m.set_input_line(0, ASSERT_LINE);
	t.step();
	EXPECT_EQ(t.pc(), 0x0104);
	t.step();               // LIMI 3
	t.step();               // interrupt, then the first instruction at 0x0600
	EXPECT_EQ(t.wp(), 0x8200);
	EXPECT_EQ(t.st() & 0xf, 2);
	EXPECT_EQ(t.r(13), 0x8000);
	EXPECT_EQ(t.r(14), 0x0108);
	EXPECT_EQ(t.r(15) & 0xf, 3);
	}

	// BLWP then a pending level-1 request: the routine's first instruction runs first.
	rig u(CPU_TMS9900);
	program q(0x0100);
	q.immonly("LIMI", 15).single("BLWP", SYM(0x0300));
	u.poke16(0x0300, 0x8100);
	u.poke16(0x0302, 0x0400);
	u.poke16(0x0400, 0x0201);
	u.poke16(0x0402, 0x1111);
	u.poke16(0x0004, 0x8300);
	u.poke16(0x0006, 0x0700);
	u.boot(q, 0x8000);
	u.step();
	u.step();               // BLWP
	EXPECT_EQ(u.pc(), 0x0400);
	callback_value = 1;
	u.m.set_input_line(0, ASSERT_LINE);
	u.step();               // pending, but LI R1 runs first
	EXPECT_EQ(u.r(1, 0), 0x1111);
	u.step();               // now the interrupt
	EXPECT_EQ(u.wp(), 0x8300);
	EXPECT_EQ(u.r(14), 0x0404);
}

TEST(Tms9900Interrupts, LoadIsLevelSensitiveAndResetTakesIt)
{
	rig t(CPU_TMS9900);
	program p(0x0100);
	p.jump("JMP", 0x0100);
	t.poke16(0xfffc, 0x8400);
	t.poke16(0xfffe, 0x0800);
	t.poke16(0x0800, 0x10ff);
	t.boot(p, 0x8000);
	t.m.set_input_line(TMS99XX_LINE_LOAD, ASSERT_LINE);
	EXPECT_EQ(t.step(), 22 + 10);
	EXPECT_EQ(t.pc(), 0x0800);
	EXPECT_EQ(t.wp(), 0x8400);
	EXPECT_EQ(t.step(), 22 + 10);   // taken again
	EXPECT_EQ(t.r(14), 0x0800);
	t.m.reset_cpu();
	EXPECT_EQ(t.step(), 22 + 10);
	EXPECT_EQ(t.pc(), 0x0800);
}

// ---- CRU and external codes ----

TEST(Tms9900Cru, SingleBitsLdcrStcr)
{
	rig t(CPU_TMS9900);
	std::vector<std::pair<uint32_t, uint8_t>> writes;
	std::vector<uint32_t> reads;
	t.m.io_write = [&](uint32_t port, uint8_t data) { writes.push_back({ port, data }); };
	t.m.io_read = [&](uint32_t port) -> uint8_t { reads.push_back(port); return uint8_t(0x10 * port + 0x0f); };
	program p(0x0100);
	p.bit("SBO", -1).bit("TB", 0).cru("LDCR", R(2), 3).cru("STCR", R(3), 0).cru("STCR", R(4), 4);
	t.boot(p, 0x8000);
	t.set_r(12, 0x0200);
	t.step();
	ASSERT_EQ(writes.size(), 1u);
	EXPECT_EQ(writes[0], std::make_pair(0x0ffu, uint8_t(1)));
	t.set_r(12, 0x0022);
	t.step();               // bit 0x11: byte 2, bit 1
	EXPECT_EQ(reads, std::vector<uint32_t>{ 2 });
	EXPECT_EQ(t.st() & EQ, EQ);
	writes.clear();
	t.set_r(12, 0x0040);
	t.set_r(2, 0x0500);     // the register's high byte
	t.step();
	EXPECT_EQ(writes, (std::vector<std::pair<uint32_t, uint8_t>>{ { 0x20, 1 }, { 0x21, 0 }, { 0x22, 1 } }));
	reads.clear();
	t.set_r(12, 0x0008);    // bit 4
	t.step();
	EXPECT_EQ(reads, (std::vector<uint32_t>{ 0, 1, 2 }));
	EXPECT_EQ(t.r(3), uint16_t(((0x2f << 16 | 0x1f << 8 | 0x0f) >> 4) & 0xffff));
	t.set_r(12, 0);
	t.set_r(4, 0xffff);
	t.step();               // 4 bits into the high byte, the rest cleared
	EXPECT_EQ(t.r(4), 0x0fff);
}

TEST(Tms9900External, CodesAtEachBuildsAddress)
{
	// The TMS9900's 12-bit and the TMS9980A's 13-bit I/O spaces fold the codes; the
	// TMS9980A's land inside its space as given.
	struct { int type; uint16_t wp; std::vector<uint32_t> addresses; } cases[] = {
		{ CPU_TMS9900, 0x8000, { 0x3000 & 0xfff, 0x5000 & 0xfff, 0x6000 & 0xfff, 0x7000 & 0xfff, 0x2000 & 0xfff } },
		{ CPU_TMS9980, 0x2000, { 0x1800, 0x0800, 0x1000, 0x1800, 0x1000 } },
	};
	for (const auto &c : cases)
	{
		rig t(c.type);
		std::vector<uint32_t> seen;
		t.m.io_write = [&](uint32_t port, uint8_t data) { EXPECT_EQ(data, 0); seen.push_back(port); };
		program p(0x0100);
		p.control("RSET").control("CKON").control("CKOF").control("LREX").control("IDLE");
		t.boot(p, c.wp);
		for (int i = 0; i < 5; i++)
			t.step();
		EXPECT_EQ(seen, c.addresses);
		seen.clear();
		EXPECT_EQ(t.step(), 2);   // idle: the code again
		EXPECT_EQ(seen.size(), 1u);
	}
}

// ---- TMS9980A ----

TEST(Tms9980a, CallbackCodesAndByteAccess)
{
	{
	rig t(CPU_TMS9980);
	program p(0x0100);
	p.immonly("LIMI", 15).jump("JMP", 0x0104);
	t.boot(p, 0x2000);
	t.step();
	struct { int code; int level; int load; } cases[] = {
		{ 3, 1, 0 }, { 4, 2, 0 }, { 5, 3, 0 }, { 6, 4, 0 }, { 7, 16, 0 }, { 2, 16, 1 },
	};
	for (const auto &c : cases)
	{
		callback_value = c.code;
		t.m.set_input_line(1, ASSERT_LINE);
		tms99xx_context x = live_context<tms99xx_context>(tms9980a_get_info);
		EXPECT_EQ(x.irq_level, c.level) << c.code;
		EXPECT_EQ(x.load_state, c.load) << c.code;
		EXPECT_EQ(x.interrupt_pending, (c.level <= 15 || c.load) ? 1 : 0) << c.code;
		t.m.set_input_line(1, CLEAR_LINE);
		x = live_context<tms99xx_context>(tms9980a_get_info);
		EXPECT_EQ(x.load_state, 0);
	}
	// Codes 0 and 1 reset the CPU inside the line change.
	for (int code : { 0, 1 })
	{
		t.m.set_pc(0x0104);
		callback_value = code;
		t.m.set_input_line(2, ASSERT_LINE);
		EXPECT_EQ(t.pc(), 0x0100) << code;
		EXPECT_EQ(t.st(), 0);
		t.m.set_input_line(2, CLEAR_LINE);
	}
	}
	// A byte write to an odd address keeps the even byte (read with it).
	rig b(CPU_TMS9980);
	program q(0x0100);
	q.two("MOVB", R(1), SYM(0x0301));
	b.boot(q, 0x2000);
	b.poke16(0x0300, 0x5566);
	b.set_r(1, 0x7700);
	EXPECT_EQ(b.step(), 14 + 8 + 2 * 5);
	EXPECT_EQ(b.peek16(0x0300), 0x5577);
}

// ---- TMS9995 ----

TEST(Tms9995, DecrementerTimerMode)
{
	rig t(CPU_TMS9995);
	program p(0x0100);
	// interval 100, enable through CRU bit 0xf71, mask 3; wait in a loop
	p.imm("LI", 1, 100).two("MOV", R(1), SYM(0xfffa)).imm("LI", 12, 0x1ee0).bit("SBO", 1).immonly("LIMI", 3);
	const uint16_t loop = p.here();
	p.jump("JMP", loop);
	program isr(0x0600);
	isr.single("INC", R(0)).control("RTWP");
	t.load(isr);
	t.poke16(0x000c, 0xf080);
	t.poke16(0x000e, 0x0600);
	t.boot(p, 0xf000);
	t.run_to(loop);
	for (int i = 0; i < 30; i++)
		t.step();
	EXPECT_EQ(t.pc(), loop);
	// 10 periods of 1,600 cycles at 4 MHz: ten level-3 interrupts, and a word read
	// of the decrementer gives the periods of 16 cycles left.
	const attotime start = timer_get_time();
	t.m.test_machine::run_until(attotime_add(start, test_time(0, 4200 * (ATTOS_PER_SECOND / 1000000))));
	EXPECT_EQ(t.wp(), 0xf000);
	t.m.set_info(CPUINFO_INT_REGISTER + TMS99XX_WP, 0xf080);
	EXPECT_EQ(t.r(0), 10);
	t.m.set_info(CPUINFO_INT_REGISTER + TMS99XX_WP, 0xfff4);   // R3 is the decrementer
	EXPECT_GT(t.r(3), 0);
	EXPECT_LE(t.r(3), 100);
}

TEST(Tms9995, MidTrapDivsMpysAndOverflowInterrupt)
{
	rig t(CPU_TMS9995);
	program p(0x0100);
	p.word(0x0210);   // LI with bit 4 set: undefined on this build
	t.poke16(0x0008, 0xf080);
	t.poke16(0x000a, 0x0700);
	t.poke16(0x0700, 0x10ff);
	t.boot(p, 0xf000);
	t.step();
	EXPECT_EQ(t.pc(), 0x0700);
	EXPECT_EQ(t.st() & 0x1ff, 1);
	// TB on 0xfed reads the MID flag.
	program q(0x0100);
	q.imm("LI", 12, 0x1fda).bit("TB", 0).bit("SBZ", 0).bit("TB", 0);
	t.boot(q, 0xf000);
	t.step();
	t.step();
	EXPECT_EQ(t.st() & EQ, 0);   // reset cleared it
	t.m.set_pc(0x0104);
	t.poke16(0x0104, 0x1d00);    // SBO 0
	t.step();
	t.m.set_pc(0x0104);
	t.poke16(0x0104, 0x1f00);
	t.step();
	EXPECT_EQ(t.st() & EQ, EQ);

	struct { uint16_t r0, r1, s, q, r; uint16_t st; } divs[] = {
		{ 0xffff, 0xfff9, 2, 0xfffd, 0xffff, L },          // -7 / 2
		{ 0x0000, 0x0064, 0xfff6, 0xfff6, 0, L },        // 100 / -10
		{ 0x8000, 0x0000, 0xffff, 0x8000, 0x0000, OV },  // overflow, unchanged
		{ 0x0001, 0x0000, 0x0000, 0x0001, 0x0000, OV },  // divide by zero
	};
	for (const auto &d : divs)
	{
		program dp(0x0100);
		dp.single("DIVS", R(2));
		t.boot(dp, 0xf000);
		t.set_r(0, d.r0); t.set_r(1, d.r1); t.set_r(2, d.s);
		t.step();
		EXPECT_EQ(t.r(0), d.q);
		EXPECT_EQ(t.r(1), d.r);
		EXPECT_EQ(t.st() & (L | AG | EQ | OV), d.st);
	}
	program mp(0x0100);
	mp.single("MPYS", R(2));
	t.boot(mp, 0xf000);
	t.set_r(0, 0xfffe); t.set_r(2, 3);
	t.step();
	EXPECT_EQ(t.r(0), 0xffff);
	EXPECT_EQ(t.r(1), 0xfffa);
	EXPECT_EQ(t.st() & (L | AG | EQ), L);

	// Overflow interrupt: ST bit 0x0020 enables level 2.
	program ov(0x0100);
	ov.immonly("LIMI", 2).imm("LI", 1, 0x7fff).imm("AI", 1, 1).imm("LI", 3, 3);
	t.boot(ov, 0xf000);
	t.m.set_reg(TMS99XX_STATUS, 0x0020);
	t.step(); t.step(); t.step();
	t.step();
	EXPECT_EQ(t.pc(), 0x0700);   // through vector 8
	EXPECT_EQ(t.r(14), 0x010c);   // taken right after the AI
}

TEST(Tms9995, MidTrapLoopStillEndsTheSlice)
{
	rig t(CPU_TMS9995);
	program p(0x0100);
	p.word(0x0c00);
	t.poke16(0x0008, 0xf080);
	t.poke16(0x000a, 0xf000);   // the trap vector points at on-chip RAM holding 0
	t.boot(p, 0xf080);
	EXPECT_GT(t.m.run_cycles(1000), 0);
	EXPECT_EQ(t.pc(), 0xf000);
}

TEST(Tms9995, EventCounterAndInt1)
{
	rig t(CPU_TMS9995);
	program p(0x0100);
	p.imm("LI", 12, 0x1ee0).bit("SBO", 0).bit("SBO", 1).imm("LI", 1, 1).two("MOV", R(1), SYM(0xfffa)).jump("JMP", 0x0112);
	t.boot(p, 0xf000);
	t.run_to(0x0112);
	auto state = []() { return live_context<tms9995_context>(tms9995_get_info); };
	t.m.set_input_line(1, ASSERT_LINE);
	EXPECT_EQ(state().int_latch, 0x08);
	EXPECT_EQ(state().irq_level, 3);
	t.m.set_input_line(1, CLEAR_LINE);
	t.m.set_input_line(2, ASSERT_LINE);
	EXPECT_EQ(state().int_latch, 0x18);
	// INT1 twice changes nothing the second time; taking it acknowledges with 0.
	t.m.set_input_line(0, ASSERT_LINE);
	EXPECT_EQ(state().irq_level, 1);
	t.m.set_input_line(0, ASSERT_LINE);
	EXPECT_EQ(state().int_latch, 0x1a);
	t.poke16(0x0004, 0xf080);
	t.poke16(0x0006, 0x0600);
	t.poke16(0x0600, 0x10ff);
	t.m.set_reg(TMS99XX_STATUS, 1);
	t.m.set_input_line(0, CLEAR_LINE);
	t.m.set_input_line(0, ASSERT_LINE);
	EXPECT_EQ(state().interrupt_pending, 1);
	callback_line = -1;
	t.step();
	EXPECT_EQ(t.pc(), 0x0600);
	EXPECT_EQ(callback_line, 0);
	EXPECT_EQ(state().int_latch & 0x02, 0);
}

TEST(Tms9995, LstAndLwpLoadTheWholeStatusAndWorkspace)
{
	rig t(CPU_TMS9995);
	program p(0x0100);
	p.imm("LI", 1, 0x85f1).reg("LST", 1).imm("LI", 2, 0xf081).reg("LWP", 2);
	t.boot(p, 0xf000);
	t.step();
	t.step();
	EXPECT_EQ(t.st(), 0x85f1);   // bits 4-8 kept on this build, OP from bit 10
	t.step();
	t.step();
	EXPECT_EQ(t.wp(), 0xf080);
}

TEST(Tms9995, DecrementerMidPeriodSurvivesASaveState)
{
	rig t(CPU_TMS9995);
	program p(0x0100);
	p.imm("LI", 1, 100).two("MOV", R(1), SYM(0xfffa)).imm("LI", 12, 0x1ee0).bit("SBO", 1);
	const uint16_t loop = p.here();
	p.jump("JMP", loop);
	t.boot(p, 0xf000);
	t.run_to(loop);
	t.set_r(8, 0xabcd);   // on-chip RAM at 0xf010
	// 200 microseconds at 4 MHz: half of the 1,600-cycle period
	t.m.test_machine::run_until(attotime_add(timer_get_time(), test_time(0, 200 * (ATTOS_PER_SECOND / 1000000))));
	t.m.set_info(CPUINFO_INT_REGISTER + TMS99XX_WP, 0xfff4);   // R3 is the decrementer
	const uint16_t left = t.r(3);
	EXPECT_GT(left, 0);
	EXPECT_LT(left, 100);
	temp_dir dir("tms9995");
	ASSERT_TRUE(t.m.save_state_file(dir.file("s.sta")));
	t.m.test_machine::run_until(attotime_add(timer_get_time(), test_time(0, 100 * (ATTOS_PER_SECOND / 1000000))));
	EXPECT_NE(t.r(3), left);
	t.m.set_info(CPUINFO_INT_REGISTER + TMS99XX_WP, 0xf000);
	t.set_r(8, 0);
	ASSERT_TRUE(t.m.load_state_file(dir.file("s.sta")));
	EXPECT_EQ(t.r(3), left);
	t.m.set_info(CPUINFO_INT_REGISTER + TMS99XX_WP, 0xf000);
	EXPECT_EQ(t.r(8), 0xabcd);
}

// ---- save states and several CPUs ----

TEST(Tms99xxState, TwoCpusAndRoundTripKeepingOp)
{
	for (int type : { CPU_TMS9900, CPU_TMS9980, CPU_TMS9995 })
	{
		rig t(type, 2);
		program p(0x0100);
		p.imm("LI", 1, 0x0100).two("MOVB", R(1), R(2)).jump("JMP", 0x0106);
		const uint16_t wp = type == CPU_TMS9995 ? 0xf000 : 0x2000;
		t.load(p, 0);
		t.load(p, 1);
		t.poke16(0, wp, 0); t.poke16(2, 0x0100, 0);
		t.poke16(0, wp, 1); t.poke16(2, 0x0100, 1);
		t.m.reset_cpu(0);
		t.m.reset_cpu(1);
		t.step(0); t.step(0);
		t.step(1);
		EXPECT_EQ(t.pc(0), 0x0106) << type;
		EXPECT_EQ(t.pc(1), 0x0104) << type;
		EXPECT_EQ(t.st(0) & OP, OP);
		temp_dir dir("tms99xx");
		ASSERT_TRUE(t.m.save_state_file(dir.file("s.sta")));
		t.set_r(1, 0x0300, 0);
		t.m.set_reg(TMS99XX_STATUS, 0, 0);
		t.m.set_pc(0x0200, 0);
		t.m.set_pc(0x0100, 1);
		ASSERT_TRUE(t.m.load_state_file(dir.file("s.sta")));
		EXPECT_EQ(t.pc(0), 0x0106) << type;
		EXPECT_EQ(t.st(0) & OP, OP) << type;
		if (type == CPU_TMS9995)
		{
			EXPECT_EQ(t.r(1, 0), 0x0100);   // on-chip RAM came back
		}
		EXPECT_EQ(t.pc(1), 0x0104) << type;
	}
}

}   // namespace
