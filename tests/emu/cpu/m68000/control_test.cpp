// The later models' instructions per model: the illegal-instruction exception where a
// model lacks one, the privilege violation, MOVEC, MOVES, TRAPcc, RTD, BKPT, CALLM,
// RTM, PFLUSHA and MOVE from CCR, and the A7 and unclaimed words of their rows.
#include <iterator>
#include <utility>

#include "laterops.h"

using namespace laterops;

namespace {

struct gated { uint16_t word; const char *form; };

// One opcode of every form the 68000 lacks; the first four exist on the 68010.
const gated later_forms[] = {
	{ 0x42c0, "MOVE CCR,D0" }, { 0x4e74, "RTD" }, { 0x4e7a, "MOVEC" }, { 0x0e50, "MOVES.W (A0)" },
	{ 0xe8c0, "BFTST D0" }, { 0xefd0, "BFINS (A0)" }, { 0x8140, "PACK" }, { 0x8f8f, "UNPK -(A7),-(A7)" },
	{ 0x49c0, "EXTB.L" }, { 0x4a48, "TST.W A0" }, { 0x4abc, "TST.L #" }, { 0x0c3a, "CMPI.B (d16,PC)" },
	{ 0x4808, "LINK.L" }, { 0x4c00, "MULU.L" }, { 0x4c7c, "DIVU.L #" }, { 0x4100, "CHK.L" },
	{ 0x00d0, "CHK2.B" }, { 0x04fb, "CHK2.L (d8,PC,Xn)" }, { 0x0ad0, "CAS.B" }, { 0x0adf, "CAS.B (A7)+" },
	{ 0x0cfc, "CAS2.W" }, { 0x50fc, "TRAPT" }, { 0x5ffa, "TRAPLE.W" }, { 0x06d0, "CALLM" },
	{ 0x06c3, "RTM D3" }, { 0xf518, "PFLUSHA" }, { 0x4848, "BKPT" },
};

// The 68000 and 68010 refuse with a frame of their own format and the exception's
// time, the stacked PC at the opcode, and nothing fetched.
TEST(M68kLaterForms, IllegalOnModelsWithout)
{
	for (int type : { CPU_M68000, CPU_M68010 })
		for (size_t i = type == CPU_M68010 ? 4 : 0; i < std::size(later_forms); i++)
		{
			const gated &g = later_forms[i];
			SCOPED_TRACE(testing::Message() << g.form << (type == CPU_M68000 ? " 68000" : " 68010"));
			fixture f({ type });
			f.set_reg(M68K_SR, 0x0000 | Z | C);   // user mode
			f.set_reg(M68K_A7, 0x6000);
			f.set_reg(M68K_D0, 0x12345678);
			const int cycles = step(f, { g.word, 0xffff, 0xffff, 0xffff });
			EXPECT_EQ(taken_vector(f), 4);
			EXPECT_EQ(cycles, type == CPU_M68000 ? 34 : 38);
			EXPECT_EQ(f.reg(M68K_USP), 0x6000u);
			const uint32_t frame = type == CPU_M68000 ? 6 : 8;
			EXPECT_EQ(f.a7(), SSP - frame);
			EXPECT_EQ(f.m.peek16(f.a7()), Z | C);
			EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE);
			if (type == CPU_M68010)
			{
				EXPECT_EQ(f.m.peek16(f.a7() + 6), 0x0010);
			}
			EXPECT_EQ(f.reg(M68K_D0), 0x12345678u);
		}
}

TEST(M68kLaterForms, PrivilegeViolationsAndTheMasterStack)
{
	{
		fixture f({ CPU_M68010 });
		for (uint16_t word : { 0x4e7a, 0x4e7b, 0x0e50 })
		{
			f.set_reg(M68K_SR, 0x0000);
			f.set_reg(M68K_ISP, SSP);
			const int cycles = step(f, { word, 0x0801 });
			EXPECT_EQ(taken_vector(f), 8) << std::hex << word;
			EXPECT_EQ(cycles, 38);
			EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE);
			EXPECT_EQ(f.m.peek16(f.a7() + 6), 0x0020);
		}
	}
	// 68020 with M set: the frame goes to the master stack
	fixture f({ CPU_M68020 });
	f.set_reg(M68K_MSP, 0x7000);
	f.set_reg(M68K_ISP, 0x7800);
	f.set_reg(M68K_SR, 0x1000);
	f.set_reg(M68K_A7, 0x6000);
	EXPECT_EQ(step(f, { 0x4e7b, 0x0801 }), 34);
	EXPECT_EQ(taken_vector(f), 8);
	EXPECT_EQ(f.a7(), 0x7000u - 8);
	EXPECT_EQ(f.m.peek16(0x7000 - 2), 0x0020);
	// an illegal instruction through the master stack as well
	f.set_reg(M68K_SR, 0x1000);
	f.set_reg(M68K_MSP, 0x7000);
	EXPECT_EQ(step(f, { 0x4848 }), 20);
	EXPECT_EQ(taken_vector(f), 4);
	EXPECT_EQ(f.a7(), 0x7000u - 8);
}

TEST(M68kMovec, ControlRegistersPerModel)
{
	struct movec_case { int type; bool to; uint16_t number; uint32_t d0; int reg; uint32_t expect; bool illegal; };
	const movec_case cases[] = {
		{ CPU_M68010, true, 0x000, 0xffffffff, M68K_SFC, 7, false },
		{ CPU_M68010, true, 0x001, 0x0000000b, M68K_DFC, 3, false },
		{ CPU_M68010, true, 0x801, 0x00123456, M68K_VBR, 0x00123456, false },
		{ CPU_M68010, true, 0x800, 0x00005000, M68K_USP, 0x00005000, false },
		{ CPU_M68010, true, 0x002, 0x0000000f, M68K_CACR, 0, true },
		{ CPU_M68010, false, 0x802, 0, M68K_D0, 0xdeadbeef, true },
		{ CPU_M68010, true, 0x803, 0x1000, M68K_D0, 0x1000, true },
		{ CPU_M68020, true, 0x002, 0xffffffff, M68K_CACR, 0xf, false },
		{ CPU_M68040, true, 0x002, 0xffffffff, M68K_CACR, 0xffffffff, false },
		{ CPU_M68020, true, 0x802, 0x87654321, M68K_CAAR, 0x87654321, false },
		{ CPU_M68020, true, 0x804, 0x00006000, M68K_A7, 0x00006000, false },
		{ CPU_M68020, true, 0x803, 0x00007000, M68K_MSP, 0x00007000, false },
		{ CPU_M68020, true, 0x003, 0x1, M68K_D0, 0x1, true },
		{ CPU_M68040, true, 0x003, 0x1, M68K_D0, 0x1, false },
		{ CPU_M68040, false, 0x807, 0, M68K_D0, 0xdeadbeef, false },
		{ CPU_M68020, true, 0x808, 0x1, M68K_D0, 0x1, true },
		{ CPU_M68020, false, 0x801, 0, M68K_D0, 0x400, false },
	};
	for (const movec_case &k : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << k.number << (k.to ? " to" : " from") << " type " << k.type);
		fixture f({ k.type });
		f.set_reg(M68K_VBR, 0x400);
		for (uint32_t v = 0; v < 64; v++)
			f.m.poke32(0x400 + v * 4, fixture::handler(v));
		f.set_reg(M68K_D0, k.to ? k.d0 : 0xdeadbeef);
		const int cycles = step(f, { uint16_t(k.to ? 0x4e7b : 0x4e7a), k.number });
		EXPECT_EQ(taken_vector(f), k.illegal ? 4 : -1);
		if (k.illegal)
		{
			EXPECT_EQ(f.m.peek32(f.a7() + 2), CODE);
			EXPECT_EQ(f.reg(M68K_D0), k.to ? k.d0 : 0xdeadbeef);
			continue;
		}
		EXPECT_EQ(f.reg(k.reg), k.expect);
		EXPECT_EQ(cycles, k.type == CPU_M68010 ? (k.to ? 10 : 12) : (k.to ? 12 : 6));
	}
}

TEST(M68kMoves, SizesModesAndFunctionCodes)
{
	{
		fixture f({ CPU_M68020 });
		// MOVES.B D0,(A7)+ steps A7 by 2; .W by 2, .L by 4
		for (auto [word, stepped] : { std::pair{ uint16_t(0x0e1f), 2u }, { uint16_t(0x0e5f), 2u }, { uint16_t(0x0e9f), 4u } })
		{
			f.set_reg(M68K_A7, 0x6000);
			step(f, { word, 0x0800 });
			EXPECT_EQ(f.a7(), 0x6000u + stepped) << std::hex << word;
		}
		// MOVES.B (A3)+,A3: stepped first, then replaced by the sign-extended byte
		f.m.poke8(0x3000, 0x80);
		f.set_reg(M68K_A3, 0x3000);
		step(f, { 0x0e1b, 0xb000 });
		EXPECT_EQ(f.reg(M68K_A3), 0xffffff80u);
		// MOVES.W to D2 keeps its high word, to A2 sign-extends
		f.m.poke16(0x3000, 0x8000);
		f.set_reg(M68K_A0, 0x3000);
		f.set_reg(M68K_D2, 0x12345678);
		EXPECT_EQ(step(f, { 0x0e50, 0x2000 }), 11);
		EXPECT_EQ(f.reg(M68K_D2), 0x12348000u);
		step(f, { 0x0e50, 0xa000 });
		EXPECT_EQ(f.reg(M68K_A2), 0xffff8000u);
		// MOVES.L (A0) costs 9 + 2 either way, MOVES.W to memory 9
		f.set_reg(M68K_D1, 0xcafef00d);
		EXPECT_EQ(step(f, { 0x0e90, 0x1800 }), 11);
		EXPECT_EQ(f.m.peek32(0x3000), 0xcafef00du);
		EXPECT_EQ(step(f, { 0x0e90, 0x4000 }), 11);
		EXPECT_EQ(f.reg(M68K_D4), 0xcafef00du);
		EXPECT_EQ(step(f, { 0x0e50, 0x1800 }), 9);
	}

	// 68010: an odd word address faults with the DFC's function code
	fixture g({ CPU_M68010 });
	g.set_reg(M68K_DFC, 3);
	g.set_reg(M68K_A0, 0x3001);
	step(g, { 0x0e50, 0x0800 });
	EXPECT_EQ(taken_vector(g), 3);
	EXPECT_EQ(m68ki_fault_fc, 3u);
	EXPECT_EQ(m68ki_fault_address, 0x3001u);
}

bool expected_condition(int cc, uint32_t f)
{
	const bool c = f & C, z = f & Z, n = f & N, v = f & V;
	const bool t[16] = { true, false, !c && !z, c || z, !c, c, !z, z, !v, v, !n, n, n == v, n != v, !z && n == v, z || n != v };
	return t[cc];
}

TEST(M68kTrapcc, ConditionTableAndFrame)
{
	fixture f({ CPU_M68020 });
	for (int cc = 0; cc < 16; cc++)
		for (uint32_t flags = 0; flags < 16; flags++)
			for (int form = 2; form <= 4; form++)
			{
				SCOPED_TRACE(testing::Message() << "cc " << cc << " flags " << flags << " form " << form);
				f.set_reg(M68K_SR, 0x2700 | flags);
				f.set_reg(M68K_A7, SSP);
				const int cycles = step(f, { uint16_t(0x50f8 | cc << 8 | form), 0x4e71, 0x4e71 });
				const int own = form == 2 ? 6 : form == 3 ? 8 : 4;
				const uint32_t next = CODE + 2 + (form == 2 ? 2 : form == 3 ? 4 : 0);
				if (expected_condition(cc, flags))
				{
					ASSERT_EQ(taken_vector(f), 7);
					EXPECT_EQ(cycles, own + 20);
					EXPECT_EQ(f.m.peek16(f.a7()), 0x2700 | flags);
					EXPECT_EQ(f.m.peek32(f.a7() + 2), next);
					EXPECT_EQ(f.m.peek16(f.a7() + 6), 0x201c);
					EXPECT_EQ(f.m.peek32(f.a7() + 8), CODE);
				}
				else
				{
					ASSERT_EQ(f.pc(), next);
					EXPECT_EQ(cycles, own);
				}
			}
}

TEST(M68kRtd, ReturnsAndDeallocates)
{
	for (int type : { CPU_M68010, CPU_M68020 })
		for (auto [disp, a7] : { std::pair{ uint16_t(8), 0x300cu }, { uint16_t(0xfffc), 0x3000u } })
		{
			fixture f({ type });
			f.m.poke32(0x3000, 0x2000);
			f.set_reg(M68K_A7, 0x3000);
			const int cycles = step(f, { 0x4e74, disp });
			EXPECT_EQ(f.pc(), 0x2000u);
			EXPECT_EQ(f.a7(), a7);
			EXPECT_EQ(cycles, type == CPU_M68010 ? 16 : 10);
		}
	// odd user A7 on the 68010: read fault (user data) with A7 already advanced
	fixture f({ CPU_M68010 });
	f.set_reg(M68K_SR, 0x0000);
	f.set_reg(M68K_A7, 0x3001);
	step(f, { 0x4e74, 0x0008 });
	EXPECT_EQ(taken_vector(f), 3);
	EXPECT_EQ(m68ki_fault_address, 0x3001u);
	EXPECT_EQ(m68ki_fault_fc, 1u);
	EXPECT_EQ(f.reg(M68K_USP), 0x3005u);
}

TEST(M68kModuleCalls, AcceptedWithoutTheirWork)
{
	struct callm_case { int type; std::initializer_list<uint16_t> words; uint32_t pc; int cycles; int vector; };
	const callm_case cases[] = {
		{ CPU_M68020, { 0x06d0, 0x0002 }, CODE + 4, 64, -1 },                   // CALLM #2,(A0)
		{ CPU_M68EC020, { 0x06f9, 0x0002, 0x0000, 0x3000 }, CODE + 8, 64, -1 },  // CALLM #2,(xxx).L
		{ CPU_M68020, { 0x06e8, 0x0002, 0x0010 }, CODE + 6, 65, -1 },            // CALLM #2,(d16,A0)
		{ CPU_M68040, { 0x06d0, 0x0002 }, 0, 20, 4 },
		{ CPU_M68010, { 0x06d0, 0x0002 }, 0, 38, 4 },
		{ CPU_M68020, { 0x06c3 }, CODE + 2, 19, -1 },                            // RTM D3
		{ CPU_M68040, { 0xf518, 0x4e71 }, CODE + 4, 2, -1 },                     // PFLUSHA, then a NOP
		{ CPU_M68020, { 0xf518 }, 0, 20, 4 },
		{ CPU_M68040, { 0xf508 }, 0, -1, 11 },                                   // another PFLUSH: line 1111
	};
	for (const callm_case &k : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << *k.words.begin() << " type " << k.type);
		fixture f({ k.type });
		f.set_reg(M68K_SR, 0x0000);   // user mode: none of them is privileged
		f.set_reg(M68K_A0, 0x3000);
		f.set_reg(M68K_D3, 0x33);
		f.code(CODE, k.words);
		f.set_reg(M68K_PC, CODE);
		m68ki_cpu.pref_addr = 1;
		const int cycles = f.run(1);
		EXPECT_EQ(taken_vector(f), k.vector);
		if (k.vector < 0)
		{
			EXPECT_EQ(f.pc(), k.pc);
			EXPECT_EQ(f.reg(M68K_A0), 0x3000u);
			EXPECT_EQ(f.reg(M68K_D3), 0x33u);
			EXPECT_EQ(f.reg(M68K_A7), f.reg(M68K_USP));
		}
		if (k.cycles >= 0)
		{
			EXPECT_EQ(cycles, k.cycles);
		}
	}
}

TEST(M68kMoveFromCcr, FormsAndFaults)
{
	fixture f({ CPU_M68010 });
	f.set_reg(M68K_SR, 0x2700 | X | Z);
	f.set_reg(M68K_D0, 0xabcd0000);
	EXPECT_EQ(step(f, { 0x42c0 }), 4);
	EXPECT_EQ(f.reg(M68K_D0), 0xabcd0014u);
	f.set_reg(M68K_A1, 0x3000);
	EXPECT_EQ(step(f, { 0x42e1 }), 14);
	EXPECT_EQ(f.m.peek16(0x2ffe), 0x0014);
	// user mode, odd A7: lowered by 2, then the write faults with function code 1
	f.set_reg(M68K_SR, 0x0000);
	f.set_reg(M68K_A7, 0x5001);
	step(f, { 0x42e7 });
	EXPECT_EQ(taken_vector(f), 3);
	EXPECT_EQ(m68ki_fault_address, 0x4fffu);
	EXPECT_EQ(m68ki_fault_fc, 1u);
	EXPECT_EQ(f.reg(M68K_USP), 0x4fffu);
}

TEST(M68kMoveFromCcr, MemoryFormOn68020)
{
	fixture g({ CPU_M68020 });
	EXPECT_EQ(step(g, { 0x42d0 }), 8);
}

TEST(M68kLaterForms, DispatchRows)
{
	fixture f({ CPU_M68020 });
	const m68ki_handler illegal = opcode_dispatch[0x4afc];
	// A7 rows override the general ones
	EXPECT_NE(opcode_dispatch[0x8f4f], opcode_dispatch[0x8348]);
	EXPECT_NE(opcode_dispatch[0x834f], opcode_dispatch[0x8348]);
	EXPECT_NE(opcode_dispatch[0x8f48], opcode_dispatch[0x8348]);
	EXPECT_NE(opcode_dispatch[0x8f8f], opcode_dispatch[0x8388]);
	EXPECT_NE(opcode_dispatch[0x0adf], opcode_dispatch[0x0ad8]);
	EXPECT_NE(opcode_dispatch[0x0ae7], opcode_dispatch[0x0ae0]);
	EXPECT_EQ(opcode_dispatch[0x0cdf], opcode_dispatch[0x0cd8]);
	// words no row claims
	for (uint32_t w : { 0x0ac0u, 0x0ac8u, 0x0afau, 0x4c08u, 0x4c3du, 0x50fdu, 0x50ffu, 0x0e00u, 0x0e3au, 0x06d8u,
	                    0x06fcu, 0xe8d8u, 0xeafau, 0x00d8u, 0x00fcu, 0x4108u })
		EXPECT_EQ(opcode_dispatch[w], illegal) << std::hex << w;
	// PFLUSHA alone leaves the line-1111 handler
	EXPECT_NE(opcode_dispatch[0xf518], opcode_dispatch[0xf508]);
	EXPECT_EQ(opcode_cycle_tables[2][0xf518], 0);
	EXPECT_EQ(opcode_cycle_tables[3][0xf518], 4);

	// the landed forms of these instructions carry the stated cycles on each column
	struct cycles_case { uint16_t word; uint8_t c0, c1, c2; };
	const cycles_case landed[] = {
		{ 0x23fb, 34, 34, 13 }, { 0x23fc, 28, 28, 10 }, { 0x40b8, 24, 24, 8 }, { 0x40b9, 28, 28, 8 },
		{ 0x42b8, 24, 16, 8 }, { 0x42b9, 28, 20, 8 }, { 0x44b8, 24, 24, 8 }, { 0x44b9, 28, 28, 8 },
		{ 0x46b8, 24, 24, 8 }, { 0x46b9, 28, 28, 8 }, { 0x48f8, 12, 12, 8 }, { 0x48f9, 16, 16, 8 },
		{ 0x4a3a, 0, 0, 7 }, { 0x4a3b, 0, 0, 9 }, { 0x4a3c, 0, 0, 6 }, { 0x4a48, 0, 0, 2 }, { 0x4abc, 0, 0, 6 },
		{ 0x0c3b, 0, 0, 9 }, { 0x0cba, 0, 0, 7 }, { 0x4808, 0, 0, 6 }, { 0x480f, 0, 0, 6 }, { 0x4e57, 16, 16, 5 },
		{ 0x42c0, 0, 4, 4 }, { 0x42f0, 0, 18, 11 }, { 0x42f9, 0, 20, 8 }, { 0x49c0, 0, 0, 4 },
		{ 0x0e1f, 0, 18, 9 }, { 0x0eb0, 0, 36, 12 }, { 0x0e68, 0, 26, 10 }, { 0x4848, 0, 10, 10 }, { 0x4e74, 0, 16, 10 },
		{ 0x06fb, 0, 0, 67 }, { 0x06c8, 0, 0, 19 }, { 0x04fb, 0, 0, 23 }, { 0x00f0, 0, 0, 25 }, { 0x413b, 0, 0, 15 },
		{ 0x4c7b, 0, 0, 91 }, { 0x4c3c, 0, 0, 47 }, { 0x0af0, 0, 0, 19 }, { 0x0ee0, 0, 0, 17 },
		{ 0xedfb, 0, 0, 35 }, { 0xeaf0, 0, 0, 27 }, { 0xeff9, 0, 0, 21 }, { 0xe8c0, 0, 0, 6 },
	};
	for (const cycles_case &k : landed)
	{
		EXPECT_EQ(opcode_cycle_tables[0][k.word], k.c0) << std::hex << k.word;
		EXPECT_EQ(opcode_cycle_tables[1][k.word], k.c1) << std::hex << k.word;
		EXPECT_EQ(opcode_cycle_tables[2][k.word], k.c2) << std::hex << k.word;
	}

}

}   // anonymous namespace
