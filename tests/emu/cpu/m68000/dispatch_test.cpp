// The dispatch and cycle tables built from the handler sources' rows: the row count of
// each source, every row owning at least one word, the grouped build equal to a plain
// "last row wins" build, and the precedence cases of the mask groups.
#include <map>
#include <vector>

#include "m68ktest.h"

const m68ki_registration *m68ki_rows_move();
const m68ki_registration *m68ki_rows_flow();
const m68ki_registration *m68ki_rows_add();
const m68ki_registration *m68ki_rows_sub();
const m68ki_registration *m68ki_rows_cmp();
const m68ki_registration *m68ki_rows_logic();
const m68ki_registration *m68ki_rows_exceptions();
const m68ki_registration *m68ki_rows_misc();
const m68ki_registration *m68ki_rows_system();
const m68ki_registration *m68ki_rows_movem();
const m68ki_registration *m68ki_rows_shift();
const m68ki_registration *m68ki_rows_bit();
const m68ki_registration *m68ki_rows_muldiv();
const m68ki_registration *m68ki_rows_bcd();
const m68ki_registration *m68ki_rows_neg();
const m68ki_registration *m68ki_rows_fline();
const m68ki_registration *m68ki_rows_long();
const m68ki_registration *m68ki_rows_bitfield();
const m68ki_registration *m68ki_rows_cas();
const m68ki_registration *m68ki_rows_control();

using namespace m68ktest;

namespace {

size_t count_rows(const m68ki_registration *rows)
{
	size_t n = 0;
	while (rows[n].handler != nullptr)
		n++;
	return n;
}

int group_of(uint32_t mask)
{
	const uint32_t order[] = { 0xff00, 0xf1f8, 0xfff0, 0xf1ff, 0xfff8, 0xffff };
	for (int g = 0; g < 6; g++)
		if (mask == order[g])
			return g + 1;
	return 0;
}

TEST(M68kDispatchTable, RowCountsPerSource)
{
	struct source { const m68ki_registration *(*rows)(); size_t count; const char *name; };
	const source sources[] = {
		{ m68ki_rows_move, 347, "MOVE, MOVEA, MOVEQ" },
		{ m68ki_rows_flow, 101, "branches, jumps, subroutines" },
		{ m68ki_rows_add, 147, "ADD family" },
		{ m68ki_rows_sub, 147, "SUB family" },
		{ m68ki_rows_cmp, 99, "CMP family" },
		{ m68ki_rows_logic, 246, "logic" },
		{ m68ki_rows_exceptions, 3, "line 1010, line 1111, ILLEGAL" },
		{ m68ki_rows_misc, 230, "Scc, TST, CLR, EXG, EXT, SWAP" },
		{ m68ki_rows_system, 51, "status register, CCR, USP, STOP, RESET, TRAP, TRAPV, RTE" },
		{ m68ki_rows_movem, 32, "MOVEM, MOVEP" },
		{ m68ki_rows_shift, 104, "shifts and rotates" },
		{ m68ki_rows_bit, 85, "bit operations" },
		{ m68ki_rows_muldiv, 55, "MULU, MULS, DIVU, DIVS, CHK" },
		{ m68ki_rows_bcd, 20, "ABCD, SBCD, NBCD" },
		{ m68ki_rows_neg, 62, "NEG, NEGX, TAS" },
		{ m68ki_rows_fline, 8, "coprocessor, FPU, MOVE16" },
		{ m68ki_rows_long, 54, "MULL, DIVL, CHK.L, CHK2, CMP2" },
		{ m68ki_rows_bitfield, 56, "bit fields" },
		{ m68ki_rows_cas, 25, "CAS, CAS2" },
		{ m68ki_rows_control, 94, "MOVES, MOVEC, TRAPcc, BKPT, RTD, CALLM, RTM, PFLUSHA, PACK, UNPK" },
	};
	for (const source &s : sources)
		EXPECT_EQ(count_rows(s.rows()), s.count) << s.name;
}

// Every row of these sources wins at least one word, and the built table is the one a
// plain pass over the rows in group order ("last row wins") gives.
TEST(M68kDispatchTable, GroupedBuildEqualsLastRowWins)
{
	fixture f({ CPU_M68000 });
	std::vector<const m68ki_registration *> all;
	// the sources in their registration order
	for (const m68ki_registration *(*fn)() : { m68ki_rows_exceptions, m68ki_rows_move, m68ki_rows_flow, m68ki_rows_add,
	                                            m68ki_rows_sub, m68ki_rows_cmp, m68ki_rows_logic, m68ki_rows_misc,
	                                            m68ki_rows_system, m68ki_rows_movem, m68ki_rows_shift, m68ki_rows_bit,
	                                            m68ki_rows_muldiv, m68ki_rows_bcd, m68ki_rows_neg, m68ki_rows_fline,
	                                            m68ki_rows_long, m68ki_rows_bitfield, m68ki_rows_cas, m68ki_rows_control })
		for (const m68ki_registration *r = fn(); r->handler != nullptr; r++)
			all.push_back(r);
	std::stable_sort(all.begin(), all.end(), [](const m68ki_registration *a, const m68ki_registration *b) {
		return group_of(a->mask) < group_of(b->mask);
	});

	std::vector<const m68ki_registration *> owner(0x10000, nullptr);
	for (const m68ki_registration *r : all)
		for (uint32_t w = 0; w < 0x10000; w++)
			if ((w & r->mask) == r->match)
				owner[w] = r;

	std::map<const m68ki_registration *, int> won;
	int words = 0;
	for (uint32_t w = 0; w < 0x10000; w++)
	{
		const m68ki_registration *r = owner[w];
		if (r == nullptr || w == 0x4afc)
			continue;
		won[r]++;
		words++;
		ASSERT_EQ(opcode_dispatch[w], r->handler) << std::hex << "word " << w;
		for (int col = 0; col < 4; col++)
			ASSERT_EQ(opcode_cycle_tables[col][w], r->cycles[col]) << std::hex << "word " << w << " column " << col;
	}
	for (const m68ki_registration *r : all)
	{
		if (r->match != 0x4afc)
		{
			EXPECT_GT(won[r], 0) << std::hex << "row " << r->match << "/" << r->mask << " owns no word";
		}
	}
	EXPECT_GT(words, 20000);
}

TEST(M68kDispatchTable, PrecedenceCases)
{
	fixture f({ CPU_M68000 });
	const m68ki_handler illegal = opcode_dispatch[0x4afc];
	EXPECT_EQ(opcode_cycle_tables[0][0x4afc], 4);
	for (uint32_t w : { 0x4afdu, 0x4e7cu, 0x4e7du })
	{
		EXPECT_EQ(opcode_dispatch[w], illegal) << std::hex << w;
		for (int col = 0; col < 4; col++)
			EXPECT_EQ(opcode_cycle_tables[col][w], 0) << std::hex << w;
	}
	// BRA: word and long displacement rows override the byte row at 0x00 and 0xFF
	EXPECT_EQ(opcode_dispatch[0x6001], opcode_dispatch[0x60fe]);
	EXPECT_NE(opcode_dispatch[0x6000], opcode_dispatch[0x6001]);
	EXPECT_NE(opcode_dispatch[0x60ff], opcode_dispatch[0x6001]);
	EXPECT_NE(opcode_dispatch[0x60ff], opcode_dispatch[0x6000]);
	EXPECT_NE(opcode_dispatch[0x6100], opcode_dispatch[0x6101]);
	EXPECT_NE(opcode_dispatch[0x67ff], opcode_dispatch[0x6701]);
	for (uint32_t w = 0xa000; w <= 0xafff; w++)
		ASSERT_EQ(opcode_dispatch[w], opcode_dispatch[0xa000]) << std::hex << w;
	EXPECT_EQ(opcode_dispatch[0xffff], opcode_dispatch[0xf100]) << "line 1111";
	EXPECT_EQ(opcode_cycle_tables[0][0xffff], 4);
	// byte (A7)+ and -(A7) rows override the general (An)+ and -(An) rows
	EXPECT_NE(opcode_dispatch[0x101f], opcode_dispatch[0x1018]) << "MOVE.B (A7)+,D0";
	EXPECT_EQ(opcode_dispatch[0x301f], opcode_dispatch[0x3018]) << "MOVE.W (A7)+,D0";
	EXPECT_NE(opcode_dispatch[0xdf0f], opcode_dispatch[0xd308]) << "ADDX.B -(A7),-(A7)";
	// LINK.L: no cycles on the 68000 column, its exception supplies them
	EXPECT_EQ(opcode_cycle_tables[0][0x4808], 0);
	EXPECT_EQ(opcode_cycle_tables[2][0x4808], 6);
	// CMPI with a program-relative destination exists only on the 020 class
	EXPECT_EQ(opcode_cycle_tables[0][0x0c3a], 0);
	EXPECT_EQ(opcode_cycle_tables[2][0x0c3a], 7);
}

// Rows whose cycles depart from base + effective-address time: exactly the stated ones.
TEST(M68kDispatchTable, CycleDeviations)
{
	fixture f({ CPU_M68000 });
	struct expect { uint16_t word; uint8_t c0, c1, c2; const char *form; };
	const expect cases[] = {
		{ 0xd081, 8, 6, 2, "ADD.L D1,D0" },
		{ 0xd0bc, 16, 14, 6, "ADD.L #,D0" },
		{ 0xb081, 6, 6, 2, "CMP.L D1,D0" },
		{ 0xb0bc, 14, 14, 6, "CMP.L #,D0" },
		{ 0x0c80, 14, 12, 2, "CMPI.L #,D0" },
		{ 0x0280, 14, 14, 2, "ANDI.L #,D0" },
		{ 0x0080, 16, 14, 2, "ORI.L #,D0" },
		{ 0x0a80, 16, 14, 2, "EORI.L #,D0" },
		{ 0x5048, 4, 4, 2, "ADDQ.W #8,A0" },
		{ 0x5148, 8, 4, 2, "SUBQ.W #8,A0" },
		{ 0x5188, 8, 8, 2, "SUBQ.L #8,A0" },
		{ 0x4680, 6, 6, 2, "NOT.L D0" },
		{ 0xb380, 8, 6, 2, "EOR.L D1,D0" },
		{ 0xd3c0, 8, 6, 2, "ADDA.L D0,A1" },
		{ 0xd3fc, 16, 14, 6, "ADDA.L #,A1" },
		{ 0x2300, 12, 14, 5, "MOVE.L D0,-(A1)" },
		{ 0x3170, 22, 22, 12, "MOVE.W (d16,A0),(d8,A0,Xn)" },
		{ 0x23f9, 36, 36, 10, "MOVE.L (xxx).L,(xxx).L" },
		{ 0x23fc, 28, 28, 10, "MOVE.L #,(xxx).L" },
		{ 0x307c, 8, 8, 4, "MOVEA.W #,A0" },
		{ 0xd388, 30, 30, 12, "ADDX.L -(A0),-(A1)" },
		{ 0xb388, 20, 20, 9, "CMPM.L (A0)+,(A1)+" },
		{ 0x50c0, 6, 4, 4, "ST D0" },
		{ 0x42b0, 26, 20, 11, "CLR.L (d8,A0,Xn)" },
		{ 0x4239, 20, 14, 8, "CLR.B (xxx).L" },
		{ 0x4a3c, 0, 0, 6, "TST.B #" },
		{ 0x4cd8, 12, 12, 8, "MOVEM.L (A0)+,<list>" },
		{ 0x4cfa, 16, 16, 9, "MOVEM.L (d16,PC),<list>" },
		{ 0x48e0, 8, 8, 4, "MOVEM.L <list>,-(A0)" },
		{ 0x0390, 12, 14, 8, "BCLR D1,(A0)" },
		{ 0x013c, 8, 8, 6, "BTST D0,#" },
		{ 0xe290, 8, 8, 12, "ROXR.L #1,D0" },
		{ 0xe068, 6, 6, 6, "LSR.W D0,D0" },
		{ 0xe7d0, 12, 12, 11, "ROL (A0)" },
		{ 0xc1d0, 58, 36, 31, "MULS (A0),D0" },
		{ 0x4180, 10, 8, 8, "CHK D0,D0" },
		{ 0x4ad0, 18, 18, 16, "TAS (A0)" },
		{ 0x44fc, 16, 16, 6, "MOVE #,CCR" },
		{ 0x40c0, 6, 4, 8, "MOVE SR,D0" },
		{ 0x4e70, 0, 0, 0, "RESET" },
		{ 0x4e73, 20, 24, 20, "RTE" },
	};
	for (const expect &e : cases)
	{
		EXPECT_EQ(opcode_cycle_tables[0][e.word], e.c0) << e.form;
		EXPECT_EQ(opcode_cycle_tables[1][e.word], e.c1) << e.form;
		EXPECT_EQ(opcode_cycle_tables[2][e.word], e.c2) << e.form;
		EXPECT_EQ(opcode_cycle_tables[3][e.word], e.c2) << e.form;
	}
}

}   // anonymous namespace
