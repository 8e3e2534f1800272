// Edge tables of the second handler set: shift counts around the width with their
// cycle charges, MOVEM and MOVEP bus order and cycles, divide and CHK edges, BCD and
// negation flags, Scc never reading, the TAS write-back callback, the F-line map per
// CPU type, RESET and the frame formats RTE accepts.
#include <vector>

#include "m68ktest.h"

using namespace m68ktest;

namespace {

constexpr uint32_t X = 0x10, N = 8, Z = 4, V = 2, C = 1;

// Runs the words at CODE as one instruction (an instruction of 0 cycles lets the
// following NOP run too); the cycles used.
int step(fixture &f, std::initializer_list<uint16_t> words)
{
	f.code(CODE, words);
	f.set_reg(M68K_PC, CODE);
	// no long word held (the 020 class takes no prefetch address through set-info;
	// the machine's one CPU keeps its record live)
	m68ki_cpu.pref_addr = 1;
	return f.run(1);
}

uint32_t ccr(fixture &f) { return f.reg(M68K_SR) & 0x1f; }

// The words of a shift or rotate with a register count: kind 0 AS, 1 LS, 2 ROX, 3 RO.
uint16_t shift_reg(int kind, bool left, int size, int count_reg, int reg)
{
	const int size_bits = size == 1 ? 0 : size == 2 ? 0x40 : 0x80;
	return uint16_t(0xe020 | count_reg << 9 | (left ? 0x100 : 0) | size_bits | kind << 3 | reg);
}

TEST(M68kShift, CountsAroundTheWidth)
{
	struct shift_case { const char *form; uint16_t word; uint32_t count, x, in, out, flags; int c000, c020; };
	const shift_case cases[] = {
		{ "LSL.B 0",   shift_reg(1, true, 1, 1, 0),  0, X, 0x81, 0x81, X | N, 6, 6 },
		{ "LSL.B 7",   shift_reg(1, true, 1, 1, 0),  7, 0, 0x03, 0x80, X | N | C, 20, 13 },
		{ "LSL.B 8",   shift_reg(1, true, 1, 1, 0),  8, 0, 0x01, 0x00, X | Z | C, 22, 14 },
		{ "LSL.B 9",   shift_reg(1, true, 1, 1, 0),  9, X, 0xff, 0x00, Z, 24, 15 },
		{ "LSL.B 63",  shift_reg(1, true, 1, 1, 0), 63, X, 0xff, 0x00, Z, 132, 69 },
		{ "LSL.B 64",  shift_reg(1, true, 1, 1, 0), 64, X, 0x40, 0x40, X, 6, 6 },
		{ "ASR.W 15",  shift_reg(0, false, 2, 1, 0), 15, 0, 0x8000, 0xffff, N, 36, 21 },
		{ "ASR.W 16",  shift_reg(0, false, 2, 1, 0), 16, 0, 0x8000, 0xffff, X | N | C, 38, 22 },
		{ "ASR.W 17",  shift_reg(0, false, 2, 1, 0), 17, 0, 0x8000, 0xffff, X | N | C, 40, 23 },
		{ "LSR.W 16",  shift_reg(1, false, 2, 1, 0), 16, 0, 0x8000, 0x0000, X | Z | C, 38, 22 },
		{ "LSR.W 17",  shift_reg(1, false, 2, 1, 0), 17, 0, 0x8000, 0x0000, Z, 40, 23 },
		{ "ASL.L 31",  shift_reg(0, true, 4, 1, 0), 31, 0, 1, 0x80000000, N | V, 70, 39 },
		{ "ASL.L 32",  shift_reg(0, true, 4, 1, 0), 32, 0, 1, 0, X | Z | V | C, 72, 40 },
		{ "ASL.L 33",  shift_reg(0, true, 4, 1, 0), 33, 0, 1, 0, Z | V, 74, 41 },
		{ "ASL.L 63",  shift_reg(0, true, 4, 1, 0), 63, 0, 0, 0, Z, 134, 71 },
		{ "ROL.B 8",   shift_reg(3, true, 1, 1, 0),  8, 0, 0x01, 0x01, C, 22, 16 },
		{ "ROR.B 63",  shift_reg(3, false, 1, 1, 0), 63, 0, 0x01, 0x02, 0, 132, 71 },
		{ "ROR.W 16",  shift_reg(3, false, 2, 1, 0), 16, X, 0x8001, 0x8001, X | N | C, 38, 24 },
		{ "ROXL.B 9",  shift_reg(2, true, 1, 1, 0),  9, X, 0x55, 0x55, X | C, 24, 21 },
		{ "ROXL.W 16", shift_reg(2, true, 2, 1, 0), 16, 0, 0x8000, 0x4000, 0, 38, 28 },
		{ "ROXL.W 17", shift_reg(2, true, 2, 1, 0), 17, 0, 0x8000, 0x8000, N, 40, 29 },
		{ "ROXL.W 0",  shift_reg(2, true, 2, 1, 0),  0, X, 0x1234, 0x1234, X | C, 6, 12 },
		{ "ROXR.L 63", shift_reg(2, false, 4, 1, 0), 63, X, 0, 4, 0, 134, 75 },
	};
	for (int type : { CPU_M68000, CPU_M68020 })
		for (const shift_case &s : cases)
		{
			SCOPED_TRACE(s.form);
			fixture f({ type });
			f.set_reg(M68K_SR, 0x2700 | s.x);
			f.set_reg(M68K_D1, s.count);
			const uint32_t keep = s.word & 0x80 ? 0 : s.word & 0x40 ? 0x5a5a0000 : 0x5a5a5a00;
			f.set_reg(M68K_D0, keep | s.in);
			const int cycles = step(f, { s.word });
			EXPECT_EQ(f.reg(M68K_D0), keep | s.out);
			EXPECT_EQ(ccr(f), s.flags);
			EXPECT_EQ(cycles, type == CPU_M68000 ? s.c000 : s.c020);
		}
}

TEST(M68kShift, ImmediateCountsAndMemoryForm)
{
	fixture f({ CPU_M68000 });
	// ASL.B #8,D0 (count field 0): 16 cycles on top of the base
	f.set_reg(M68K_D0, 0xff);
	EXPECT_EQ(step(f, { 0xe100 }), 6 + 16);
	EXPECT_EQ(f.reg(M68K_D0), 0u);
	EXPECT_EQ(ccr(f), X | Z | V | C);
	// ASL (A0): one position on a word in memory
	f.set_reg(M68K_A0, 0x2000);
	f.m.poke16(0x2000, 0x4000);
	EXPECT_EQ(step(f, { 0xe1d0 }), 12);
	EXPECT_EQ(f.m.peek16(0x2000), 0x8000);
	EXPECT_EQ(ccr(f), N | V);
	// ROXR (A0)+ at an odd address: address error after A0 moved, memory unchanged
	f.set_reg(M68K_A0, 0x2001);
	f.set_reg(M68K_SR, 0x2700);
	step(f, { 0xe4d8 });
	EXPECT_EQ(f.reg(M68K_A0), 0x2003u);
	EXPECT_EQ(f.pc(), fixture::handler(3));
}

// MOVEM and MOVEP: memory image, bus order and per-register cycles.
TEST(M68kMovem, StoresLoadsAndCycles)
{
	for (int type : { CPU_M68000, CPU_M68020 })
	{
		fixture f({ type });
		for (int n = 0; n < 15; n++)
			f.set_reg(M68K_D0 + n, 0x11110000u * uint32_t(n + 1) + uint32_t(n));
		// MOVEM.L D0-D7/A0-A6,-(A7)
		EXPECT_EQ(step(f, { 0x48e7, 0xfffe }), type == CPU_M68000 ? 128 : 64);
		EXPECT_EQ(f.a7(), SSP - 60);
		EXPECT_EQ(f.m.peek32(SSP - 60), f.reg(M68K_D0));
		EXPECT_EQ(f.m.peek32(SSP - 4), f.reg(M68K_A6));
	}

	fixture f({ CPU_M68000 });
	// MOVEM.W D0/A7,-(A7): A7 stored as it was at the start
	f.set_reg(M68K_D0, 0x12345678);
	step(f, { 0x48a7, 0x8001 });
	EXPECT_EQ(f.m.peek16(SSP - 2), SSP & 0xffff);
	EXPECT_EQ(f.m.peek16(SSP - 4), 0x5678);
	EXPECT_EQ(f.a7(), SSP - 4);

	// MOVEM.L D1,-(A0) writes the low word before the high word
	f.set_reg(M68K_D1, 0xaabbccdd);
	f.set_reg(M68K_A0, 0x10010);
	f.m.log.clear();
	step(f, { 0x48e0, 0x4000 });
	ASSERT_EQ(f.m.log.size(), 2u);
	EXPECT_EQ(f.m.log[0], (wide_machine::access{ 'w', 2, 0x1000e }));
	EXPECT_EQ(f.m.log[1], (wide_machine::access{ 'w', 2, 0x1000c }));
	EXPECT_EQ(f.m.peek32(0x1000c), 0xaabbccddu);
	EXPECT_EQ(f.reg(M68K_A0), 0x1000cu);

	// MOVEM.L (A0)+,D0/A0: A0 ends past the list whatever was loaded into it
	f.set_reg(M68K_A0, 0x2000);
	f.m.poke32(0x2000, 0x01020304);
	f.m.poke32(0x2004, 0x0badf00d);
	EXPECT_EQ(step(f, { 0x4cd8, 0x0101 }), 12 + 16);
	EXPECT_EQ(f.reg(M68K_D0), 0x01020304u);
	EXPECT_EQ(f.reg(M68K_A0), 0x2008u);
	// MOVEM.L (A0),D0/A0 keeps the loaded value
	f.set_reg(M68K_A0, 0x2000);
	step(f, { 0x4cd0, 0x0101 });
	EXPECT_EQ(f.reg(M68K_A0), 0x0badf00du);
	// MOVEM.W (A1),D2 sign-extends into the whole register
	f.set_reg(M68K_A1, 0x2000);
	f.m.poke16(0x2000, 0x8001);
	step(f, { 0x4c91, 0x0004 });
	EXPECT_EQ(f.reg(M68K_D2), 0xffff8001u);
	// an empty list at an odd address: no access, no fault, base cycles only
	f.set_reg(M68K_A0, 0x2001);
	EXPECT_EQ(step(f, { 0x4c98, 0x0000 }), 12);
	EXPECT_EQ(f.reg(M68K_A0), 0x2001u);
	EXPECT_EQ(f.pc(), CODE + 4);
	// MOVEM.W (A0),D0-D1 at an odd address: address error, registers unchanged
	f.set_reg(M68K_D0, 0x77);
	step(f, { 0x4c90, 0x0003 });
	EXPECT_EQ(f.pc(), fixture::handler(3));
	EXPECT_EQ(f.reg(M68K_D0), 0x77u);
}

TEST(M68kMovem, MovepBytesInOrder)
{
	for (int type : { CPU_M68000, CPU_M68020 })
	{
		fixture f({ type });
		f.set_reg(M68K_D0, 0x11223344);
		f.set_reg(M68K_A0, 0x10000);
		f.m.log.clear();
		// MOVEP.L D0,(1,A0)
		EXPECT_EQ(step(f, { 0x01c8, 0x0001 }), type == CPU_M68000 ? 24 : 17);
		const std::vector<wide_machine::access> expected = {
			{ 'w', 1, 0x10001 }, { 'w', 1, 0x10003 }, { 'w', 1, 0x10005 }, { 'w', 1, 0x10007 } };
		EXPECT_EQ(f.m.log, expected);
		for (uint32_t k = 0; k < 4; k++)
			EXPECT_EQ(f.m.peek8(0x10001 + 2 * k), 0x11 * (k + 1));
		EXPECT_EQ(f.reg(M68K_A0), 0x10000u);
		// MOVEP.W (1,A0),D1 replaces the low word only
		f.set_reg(M68K_D1, 0xabcdef01);
		EXPECT_EQ(step(f, { 0x0308, 0x0001 }), type == CPU_M68000 ? 16 : 12);
		EXPECT_EQ(f.reg(M68K_D1), 0xabcd1122u);
		EXPECT_EQ(f.pc(), CODE + 4);
	}
}

TEST(M68kMulDiv, DivideAndBoundsEdges)
{
	struct div_case { const char *form; uint16_t word, operand; uint32_t d0, flags_in, d0_out, flags; };
	const div_case cases[] = {
		{ "DIVU 0x10000/1 overflows", 0x80fc, 1, 0x10000, C, 0x10000, C | V },
		{ "DIVU 7/2", 0x80fc, 2, 7, 0, 0x10003, 0 },
		{ "DIVS -7/2", 0x81fc, 2, uint32_t(-7), 0, 0xfffffffd, N },
		{ "DIVS 0x80000000/-1", 0x81fc, 0xffff, 0x80000000, N | V | C, 0, Z },
		{ "DIVS 0x8000/1 overflows", 0x81fc, 1, 0x8000, 0, 0x8000, V },
		{ "DIVS 0x8000/-1", 0x81fc, 0xffff, 0x8000, 0, 0x8000, N },
		{ "MULU 0xFFFF*0xFFFF", 0xc0fc, 0xffff, 0xffff, 0, 0xfffe0001, N },
		{ "MULS -1*-1", 0xc1fc, 0xffff, 0xffff, 0, 1, 0 },
		{ "MULS 0", 0xc1fc, 0, 0x1234, X | N | V | C, 0, X | Z },
		{ "CHK 10 in bounds", 0x41bc, 10, 10, N | Z | V | C, 10, N },
	};
	for (const div_case &d : cases)
	{
		SCOPED_TRACE(d.form);
		fixture f({ CPU_M68000 });
		f.set_reg(M68K_SR, 0x2700 | d.flags_in);
		f.set_reg(M68K_D0, d.d0);
		step(f, { d.word, d.operand });
		EXPECT_EQ(f.reg(M68K_D0), d.d0_out);
		EXPECT_EQ(ccr(f), d.flags);
		EXPECT_EQ(f.pc(), CODE + 4);
	}
}

TEST(M68kMulDiv, ZeroDivideAndChkTraps)
{
	struct trap_case { const char *form; int type; uint16_t word, operand; uint32_t d0; uint32_t vector, flags; int cycles; };
	const trap_case cases[] = {
		{ "DIVU #0 68000", CPU_M68000, 0x80fc, 0, 0x1234, 5, X, 144 + 38 },
		{ "DIVS #0 68020", CPU_M68020, 0x81fc, 0, 0x1234, 5, X, 58 + 38 },
		{ "CHK above", CPU_M68000, 0x41bc, 10, 11, 6, X, 14 + 40 },
		{ "CHK negative", CPU_M68000, 0x41bc, 10, 0xffff, 6, X | N, 14 + 40 },
		{ "CHK zero above a negative bound", CPU_M68020, 0x41bc, 0xfffe, 0, 6, X | Z, 10 + 40 },
	};
	for (const trap_case &t : cases)
	{
		SCOPED_TRACE(t.form);
		fixture f({ t.type });
		f.set_reg(M68K_SR, 0x2700 | X);
		f.set_reg(M68K_D0, t.d0);
		const int cycles = step(f, { t.word, t.operand });
		EXPECT_EQ(f.pc(), fixture::handler(t.vector));
		EXPECT_EQ(cycles, t.cycles);
		EXPECT_EQ(f.reg(M68K_D0), t.d0);
		EXPECT_EQ(ccr(f), t.flags);
		EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE + 4) << "the frame holds the next instruction";
		if (t.type == CPU_M68020)
		{
			EXPECT_EQ(f.m.peek16(f.a7() + 6), 0x2000 | t.vector * 4) << "format 2";
			EXPECT_EQ(f.m.peek32(f.a7() + 8), CODE);
			EXPECT_EQ(f.a7(), SSP - 12);
		}
		else
			EXPECT_EQ(f.a7(), SSP - 6);
	}
}

TEST(M68kBcdNeg, FlagTable)
{
	struct flag_case { const char *form; uint16_t word; uint32_t d0, d1, flags_in, d0_out, flags; };
	const flag_case cases[] = {
		{ "ABCD 0x99+0x01", 0xc101, 0x99, 0x01, Z, 0x00, X | Z | C },
		{ "ABCD 0x45+0x38", 0xc101, 0x45, 0x38, 0, 0x83, N | V },
		{ "ABCD 0x00+0x09+X", 0xc101, 0x00, 0x09, X, 0x10, 0 },
		{ "SBCD 0x00-0x01", 0x8101, 0x00, 0x01, Z, 0x99, X | N | C },
		{ "SBCD 0x10-0x01", 0x8101, 0x10, 0x01, 0, 0x09, 0 },
		{ "NBCD 0x00", 0x4800, 0x00, 0, Z | V | C, 0x00, N | Z },
		{ "NBCD 0xFF+X", 0x4800, 0xff, 0, X, 0xff, N },
		{ "NBCD 0x01", 0x4800, 0x01, 0, Z, 0x99, X | N | C },
		{ "NBCD 0x10", 0x4800, 0x10, 0, 0, 0x90, X | N | C },
		{ "NEG.B 0x80", 0x4400, 0x80, 0, 0, 0x80, X | N | V | C },
		{ "NEG.W 0", 0x4440, 0, 0, X | C, 0, Z },
		{ "NEG.L 1", 0x4480, 1, 0, 0, 0xffffffff, X | N | C },
		{ "NEGX.B 0", 0x4000, 0, 0, Z, 0, Z },
		{ "NEGX.B 0+X", 0x4000, 0, 0, X | Z, 0xff, X | N | C },
		{ "NEGX.W 0x8000+X", 0x4040, 0x8000, 0, X, 0x7fff, X | C },
		{ "TAS D0", 0x4ac0, 0, 0, 0, 0x80, Z },
		{ "EXT.W 0x80", 0x4880, 0x12340080, 0, 0, 0x1234ff80, N },
		{ "EXT.L 0", 0x48c0, 0xffff0000, 0, 0, 0, Z },
		{ "SWAP 0xFFFF", 0x4840, 0x0000ffff, 0, 0, 0xffff0000, N },
	};
	for (const flag_case &c : cases)
	{
		SCOPED_TRACE(c.form);
		fixture f({ CPU_M68000 });
		f.set_reg(M68K_SR, 0x2700 | c.flags_in);
		const uint32_t high = c.word == 0x4880 || c.word == 0x48c0 || c.word == 0x4840 || (c.word & 0xffc0) == 0x4480 ? 0 : 0xabcd0000;
		f.set_reg(M68K_D0, high | c.d0);
		f.set_reg(M68K_D1, c.d1);
		step(f, { c.word });
		EXPECT_EQ(f.reg(M68K_D0), high | c.d0_out);
		EXPECT_EQ(ccr(f), c.flags);
	}
}

TEST(M68kBcdNeg, MemoryFormsThroughA7AndChains)
{
	fixture f({ CPU_M68000 });
	// ABCD -(A0),-(A0): source below the old A0, destination below that
	f.set_reg(M68K_A0, 0x2002);
	f.m.poke8(0x2001, 0x15);
	f.m.poke8(0x2000, 0x27);
	f.set_reg(M68K_SR, 0x2700);
	EXPECT_EQ(step(f, { 0xc108 }), 18);
	EXPECT_EQ(f.m.peek8(0x2000), 0x42);
	EXPECT_EQ(f.reg(M68K_A0), 0x2000u);
	// ABCD -(A7),-(A1) lowers A7 by 2 and A1 by 1
	f.set_reg(M68K_A1, 0x2010);
	step(f, { 0xc30f });
	EXPECT_EQ(f.a7(), SSP - 2);
	EXPECT_EQ(f.reg(M68K_A1), 0x200fu);
	// NEG.B (A7)+ steps A7 by 2; NBCD (A0) of zero writes nothing
	step(f, { 0x441f });
	EXPECT_EQ(f.a7(), SSP);
	f.set_reg(M68K_A0, 0x10000);
	f.m.device[0] = 0;
	f.set_reg(M68K_SR, 0x2700);
	f.m.log.clear();
	step(f, { 0x4810 });
	EXPECT_EQ(f.m.log, (std::vector<wide_machine::access>{ { 'r', 1, 0x10000 } }));
	// NEG.W (A0) at an odd address: address error on the 68000, done on the 68020
	f.set_reg(M68K_A0, 0x2001);
	f.m.poke8(0x2001, 0x00);
	f.m.poke8(0x2002, 0x01);
	step(f, { 0x4450 });
	EXPECT_EQ(f.pc(), fixture::handler(3));
	EXPECT_EQ(f.m.peek8(0x2002), 0x01);
}

TEST(M68kBcdNeg, OddWordOperandOnThe020Class)
{
	fixture g({ CPU_M68020 });
	g.set_reg(M68K_A0, 0x2001);
	g.m.poke8(0x2001, 0x00);
	g.m.poke8(0x2002, 0x01);
	step(g, { 0x4450 });
	EXPECT_EQ(g.pc(), CODE + 2);
	EXPECT_EQ(g.m.peek8(0x2001), 0xff);
	EXPECT_EQ(g.m.peek8(0x2002), 0xff);
}

int tas_answer;
int answer_tas() { return tas_answer; }

TEST(M68kBcdNeg, TasWritesBackOnlyOnOne)
{
	for (int answer : { 0, 1, 2 })
	{
		fixture f({ CPU_M68000 });
		tas_answer = answer;
		cpunum_set_info_fct(0, M68K_SET_TAS_CALLBACK, reinterpret_cast<genf *>(answer_tas));
		f.set_reg(M68K_A0, 0x2000);
		f.m.poke8(0x2000, 0x01);
		EXPECT_EQ(step(f, { 0x4ad0 }), 18);
		EXPECT_EQ(f.m.peek8(0x2000), answer == 1 ? 0x81 : 0x01) << answer;
		EXPECT_EQ(ccr(f), 0u);
	}
}

TEST(M68kSingle, SccCyclesAndNoRead)
{
	struct scc_case { int type; uint16_t word; uint32_t flags; uint32_t low; int cycles; };
	const scc_case cases[] = {
		{ CPU_M68000, 0x56c0, 0, 0xff, 6 },       // SNE D0, Z clear
		{ CPU_M68000, 0x56c0, Z, 0x00, 4 },       // SNE D0, Z set
		{ CPU_M68000, 0x50c0, 0, 0xff, 6 },       // ST D0
		{ CPU_M68010, 0x50c0, 0, 0xff, 4 },
		{ CPU_M68020, 0x50c0, 0, 0xff, 4 },
		{ CPU_M68000, 0x51c0, 0, 0x00, 4 },       // SF D0
	};
	for (const scc_case &s : cases)
	{
		fixture f({ s.type });
		f.set_reg(M68K_SR, 0x2700 | s.flags);
		f.set_reg(M68K_D0, 0x12345678);
		EXPECT_EQ(step(f, { s.word }), s.cycles) << std::hex << s.word;
		EXPECT_EQ(f.reg(M68K_D0), 0x12345600u | s.low);
	}
	// SEQ (xxx).L on a device: one write, no read
	fixture f({ CPU_M68000 });
	f.set_reg(M68K_SR, 0x2704);
	f.m.log.clear();
	EXPECT_EQ(step(f, { 0x57f9, 0x0001, 0x0003 }), 20);
	EXPECT_EQ(f.m.log, (std::vector<wide_machine::access>{ { 'w', 1, 0x10003 } }));
	EXPECT_EQ(f.m.peek8(0x10003), 0xff);
	// SEQ (A7)+ moves A7 by 2
	step(f, { 0x57df });
	EXPECT_EQ(f.a7(), SSP + 2);
}

TEST(M68kSingle, FormsOnlyThe020ClassHas)
{
	// TST.W A0, TST.B #, EXTB.L: illegal on the 68000, run on the 68020
	struct form { uint16_t word, ext; uint32_t length; };
	for (const form &w : { form{ 0x4a48, NOP, 2 }, form{ 0x4a3c, 0x0080, 4 }, form{ 0x49c0, NOP, 2 } })
		for (int type : { CPU_M68000, CPU_M68020 })
		{
			fixture f({ type });
			f.set_reg(M68K_A0, 0x00008000);
			f.set_reg(M68K_D0, 0x000000ff);
			step(f, { w.word, w.ext });
			if (type == CPU_M68000)
			{
				EXPECT_EQ(f.pc(), fixture::handler(4)) << std::hex << w.word;
				EXPECT_EQ(f.reg(M68K_D0), 0xffu);
			}
			else
			{
				EXPECT_EQ(f.pc(), CODE + w.length) << std::hex << w.word;
				EXPECT_EQ(ccr(f), N);
			}
		}
}

TEST(M68kFLine, MapPerCpuType)
{
	enum outcome { NOTHING, LINE_F };
	struct fline_case { uint16_t word; outcome on_000, on_020, on_040; };
	const fline_case cases[] = {
		{ 0xf080, LINE_F, NOTHING, NOTHING },     // coprocessor branch
		{ 0xf000, LINE_F, NOTHING, NOTHING },     // coprocessor general
		{ 0xf200, LINE_F, LINE_F, NOTHING },      // FPU group 0 (FMOVE.L D0,FP0 here)
		{ 0xf248, LINE_F, NOTHING, NOTHING },     // coprocessor DBcc
		{ 0xf27a, LINE_F, NOTHING, NOTHING },     // coprocessor TRAPcc
		{ 0xf300, LINE_F, LINE_F, LINE_F },       // FPU group 1 (not run on the 040 here)
		{ 0xf100, LINE_F, LINE_F, LINE_F },
		{ 0xff00, LINE_F, LINE_F, LINE_F },
	};
	struct type_case { int type; int line_f_cycles; };
	for (const type_case &t : { type_case{ CPU_M68000, 4 }, type_case{ CPU_M68020, 20 }, type_case{ CPU_M68040, 20 } })
		for (const fline_case &c : cases)
		{
			const outcome o = t.type == CPU_M68000 ? c.on_000 : t.type == CPU_M68020 ? c.on_020 : c.on_040;
			if (t.type == CPU_M68040 && c.word == 0xf300)
				continue;
			SCOPED_TRACE(testing::Message() << std::hex << c.word << " type " << t.type);
			fixture f({ t.type });
			if (c.word == 0xf200 && t.type == CPU_M68040)
			{
				f.set_reg(M68K_D0, 7);
				step(f, { 0xf200, 0x4000 });
				EXPECT_EQ(m68ki_cpu.fpr[0], 7.0);
				continue;
			}
			const int cycles = step(f, { c.word, NOP });
			if (o == LINE_F)
			{
				EXPECT_EQ(f.pc(), fixture::handler(11));
				EXPECT_EQ(cycles, t.line_f_cycles);
				EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE);
			}
			else
			{
				EXPECT_EQ(f.pc(), CODE + 2);
				EXPECT_EQ(cycles, 4);
			}
		}
}

TEST(M68kFLine, Move16OnEveryType)
{
	for (int type : { CPU_M68000, CPU_M68020, CPU_M68040 })
	{
		fixture f({ type });
		for (uint32_t k = 0; k < 16; k++)
			f.m.poke8(0x3000 + k, uint8_t(0xa0 + k));
		f.set_reg(M68K_A0, 0x3000);
		f.set_reg(M68K_A1, 0x2004);
		// MOVE16 (A0)+,(A1)+ costs nothing: the NOP after it is the step's cost
		EXPECT_EQ(step(f, { 0xf620, 0x9000, NOP }), type == CPU_M68000 ? 4 : 2);
		for (uint32_t k = 0; k < 16; k++)
			EXPECT_EQ(f.m.peek8(0x2004 + k), 0xa0 + k);
		EXPECT_EQ(f.reg(M68K_A0), 0x3010u);
		EXPECT_EQ(f.reg(M68K_A1), 0x2014u);
		// the same register twice: 32 higher
		f.set_reg(M68K_A2, 0x3000);
		step(f, { 0xf622, 0xa000, NOP });
		EXPECT_EQ(f.reg(M68K_A2), 0x3020u);
	}
}

int reset_calls;
void count_reset() { reset_calls++; }

TEST(M68kSystem, ResetCallbackAndCycles)
{
	fixture f({ CPU_M68000 });
	cpunum_set_info_fct(0, M68K_SET_RESET_CALLBACK, reinterpret_cast<genf *>(count_reset));
	reset_calls = 0;
	EXPECT_EQ(step(f, { 0x4e70 }), 132);
	EXPECT_EQ(reset_calls, 1);
	f.set_reg(M68K_SR, 0x0000);
	EXPECT_EQ(step(f, { 0x4e70 }), 34);
	EXPECT_EQ(reset_calls, 1) << "no call in user mode";
	EXPECT_EQ(f.pc(), fixture::handler(8));
}

// RTE over the frames each type accepts; other formats take the format error.
TEST(M68kSystem, RteFrameFormats)
{
	struct rte_case { const char *what; int type; std::vector<uint16_t> frame; uint32_t pc; uint32_t sp_after; };
	const uint32_t sp = SSP - 0x20;
	const rte_case cases[] = {
		{ "68000 short frame", CPU_M68000, { 0x2700, 0x0000, 0x1234 }, 0x1234, sp + 6 },
		{ "68010 format 0", CPU_M68010, { 0x2700, 0x0000, 0x1234, 0x0010 }, 0x1234, sp + 8 },
		{ "68010 format 8", CPU_M68010, { 0x2700, 0x0000, 0x1234, 0x8010 }, fixture::handler(14), sp - 8 },
		{ "68010 format 2", CPU_M68010, { 0x2700, 0x0000, 0x1234, 0x2010 }, fixture::handler(14), sp - 8 },
		{ "68020 format 2", CPU_M68020, { 0x2700, 0x0000, 0x1234, 0x2018, 0, 0 }, 0x1234, sp + 12 },
		{ "68020 format 1 then 0", CPU_M68020, { 0x2700, 0x0000, 0x9999, 0x1064, 0x2700, 0x0000, 0x1234, 0x0064 }, 0x1234, sp + 16 },
		{ "68020 two format 1 frames", CPU_M68020, { 0x2700, 0, 0, 0x1064, 0x2700, 0, 0, 0x1064, 0x2700, 0, 0x1234, 0 }, fixture::handler(14), sp + 8 - 8 },
		{ "68020 format 9", CPU_M68020, { 0x2700, 0x0000, 0x1234, 0x9000 }, fixture::handler(14), sp - 8 },
	};
	for (const rte_case &c : cases)
	{
		SCOPED_TRACE(c.what);
		fixture f({ c.type });
		f.set_reg(M68K_A7, sp);
		for (size_t k = 0; k < c.frame.size(); k++)
			f.m.poke16(sp + 2 * uint32_t(k), c.frame[k]);
		f.code(0x1234, { NOP, NOP });
		f.code(CODE, { RTE });
		f.set_reg(M68K_PC, CODE);
		f.set_reg(M68K_PREF_ADDR, 1);
		f.run(1);
		const bool format_error = c.pc == fixture::handler(14);
		EXPECT_EQ(f.pc(), c.pc);
		EXPECT_EQ(f.a7(), c.sp_after);
		if (format_error)
		{
			EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE + 2) << "the format error stacks the address after the RTE";
		}
	}
}

}   // anonymous namespace

namespace {

// Status-register writes: implemented bits per type, the stack-pointer swap, the
// privilege of MOVE from SR, the CCR forms.
TEST(M68kSystem, StatusRegisterForms)
{
	struct sr_case
	{
		const char *what; int type; uint32_t sr_in; std::vector<uint16_t> words;
		uint32_t sr_out; uint32_t a7_out; uint32_t pc_out;
	};
	const uint32_t usp = 0x6000, msp = 0x5000, next4 = CODE + 4;
	const sr_case cases[] = {
		{ "68000 MOVE #0xFFFF,SR", CPU_M68000, 0x2700, { 0x46fc, 0xffff }, 0xa71f, SSP, next4 },
		{ "68020 MOVE #0xFFFF,SR", CPU_M68020, 0x2700, { 0x46fc, 0xffff }, 0xf71f, msp, next4 },
		{ "ANDI #0xDFFF,SR", CPU_M68000, 0x2700, { 0x027c, 0xdfff }, 0x0700, usp, next4 },
		{ "EORI #0x2000,SR", CPU_M68010, 0x2704, { 0x0a7c, 0x2000 }, 0x0704, usp, next4 },
		{ "ORI #0x0011,CCR", CPU_M68000, 0x2700, { 0x003c, 0x0011 }, 0x2711, SSP, next4 },
		{ "ANDI #0,CCR", CPU_M68000, 0x271f, { 0x023c, 0x0000 }, 0x2700, SSP, next4 },
		{ "MOVE #0x0004,CCR", CPU_M68000, 0x271b, { 0x44fc, 0xff04 }, 0x2704, SSP, next4 },
		{ "STOP #0x0700", CPU_M68000, 0x2700, { 0x4e72, 0x0700 }, 0x0700, usp, next4 },
		{ "68010 MOVE SR,D0 in user mode", CPU_M68010, 0x0000, { 0x40c0 }, 0x2000, SSP - 8, fixture::handler(8) },
		{ "MOVE #<data>,SR in user mode", CPU_M68000, 0x0000, { 0x46fc, 0x2700 }, 0x2000, SSP - 6, fixture::handler(8) },
	};
	for (const sr_case &c : cases)
	{
		SCOPED_TRACE(c.what);
		fixture f({ c.type });
		f.set_reg(M68K_USP, usp);
		if (c.type == CPU_M68020)
			f.set_reg(M68K_MSP, msp);
		f.set_reg(M68K_SR, c.sr_in);
		f.set_reg(M68K_D0, 0x12345678);
		for (size_t k = 0; k < c.words.size(); k++)
			f.m.poke16(CODE + 2 * uint32_t(k), c.words[k]);
		f.m.poke16(CODE + 2 * uint32_t(c.words.size()), NOP);
		f.set_reg(M68K_PC, CODE);
		m68ki_cpu.pref_addr = 1;
		f.run(1);
		EXPECT_EQ(f.reg(M68K_SR), c.sr_out);
		EXPECT_EQ(f.a7(), c.a7_out);
		EXPECT_EQ(f.pc(), c.pc_out);
		EXPECT_EQ(f.reg(M68K_D0), 0x12345678u) << "D0 untouched";
	}

	// MOVE SR,D0 on a 68000 in user mode replaces the low word only
	fixture f({ CPU_M68000 });
	f.set_reg(M68K_SR, 0x0015);
	f.set_reg(M68K_D0, 0xabcd1234);
	step(f, { 0x40c0 });
	EXPECT_EQ(f.reg(M68K_D0), 0xabcd0015u);
	// MOVE A7,USP copies the supervisor stack pointer; MOVE USP,A0 reads it back
	f.set_reg(M68K_SR, 0x2700);
	step(f, { 0x4e67 });
	EXPECT_EQ(f.reg(M68K_USP), SSP);
	EXPECT_EQ(f.a7(), SSP);
	step(f, { 0x4e68 });
	EXPECT_EQ(f.reg(M68K_A0), SSP);
}

TEST(M68kSystem, TrapFramesAndTrapv)
{
	struct trap_case { int type; uint16_t word; uint32_t flags; uint32_t pc; int cycles; uint32_t frame; };
	const trap_case cases[] = {
		{ CPU_M68000, 0x4e40, 0, fixture::handler(32), 4 + 34, 6 },      // TRAP #0
		{ CPU_M68020, 0x4e4f, 0, fixture::handler(47), 4 + 20, 8 },      // TRAP #15: format 0
		{ CPU_M68000, 0x4e76, 0, CODE + 2, 4, 0 },                       // TRAPV, V clear
		{ CPU_M68000, 0x4e76, V, fixture::handler(7), 4 + 34, 6 },
		{ CPU_M68020, 0x4e76, V, fixture::handler(7), 4 + 20, 12 },      // format 2
	};
	for (const trap_case &t : cases)
	{
		fixture f({ t.type });
		f.set_reg(M68K_SR, 0x2700 | t.flags);
		EXPECT_EQ(step(f, { t.word }), t.cycles) << std::hex << t.word;
		EXPECT_EQ(f.pc(), t.pc);
		EXPECT_EQ(SSP - f.a7(), t.frame);
		if (t.frame >= 8)
		{
			EXPECT_EQ(f.m.peek16(f.a7() + 6), (t.frame == 12 ? 0x2000 : 0) | (t.pc - 0x4000) / 0x10 * 4);
		}
		if (t.frame)
		{
			EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE + 2);
		}
	}
}

// An RTE whose pulled SR lowers the mask below a pending level takes it at once.
TEST(M68kSystem, RteTakesAPendingInterrupt)
{
	fixture f({ CPU_M68000 });
	f.set_reg(M68K_A7, SSP - 6);
	f.m.poke16(SSP - 6, 0x2000);
	f.m.poke32(SSP - 4, 0x1234);
	f.code(0x1234, { NOP });
	f.set_reg(M68K_SR, 0x2700);
	f.line(4, LINE_ASSERT);
	EXPECT_EQ(f.pc(), CODE) << "masked";
	step(f, { RTE });
	EXPECT_EQ(f.pc(), fixture::handler(28));
	EXPECT_EQ(f.m.peek32(f.a7() + 2), 0x1234u) << "the pulled program counter in the frame";
	EXPECT_EQ(m68ki_cpu.instruction_state, 0u);
	EXPECT_EQ(m68ki_cpu.run_state, 0u);
	f.line(4, LINE_CLEAR);
}

}   // anonymous namespace
