// Operand access and addressing as the handlers use them: the write order of MOVE.L to
// -(An), fault records, the index extension word formats, the CMPI.L hook, the forms
// that only the 020 class has, fetches across memory blocks and exception frames.
#include "cpu/m68000/m68kops.h"
#include "m68ktest.h"

using namespace m68ktest;

namespace {

// Loads the words at CODE and starts the CPU there with no prefetched long word.
void start_at_code(fixture &f, std::initializer_list<uint16_t> words)
{
	f.code(CODE, words);
	f.set_reg(M68K_PC, CODE);
	f.set_reg(M68K_PREF_ADDR, 1);
}

TEST(M68kOperands, MoveLongToPredecrementWritesLowWordFirst)
{
	fixture f({ CPU_M68000 });
	start_at_code(f, { 0x2300 });             // MOVE.L D0,-(A1)
	f.set_reg(M68K_D0, 0x11223344);
	f.set_reg(M68K_A1, 0x11000);
	f.m.log.clear();
	EXPECT_EQ(f.run(1), 12);
	EXPECT_EQ(f.reg(M68K_A1), 0x10ffcu);
	ASSERT_EQ(f.m.log.size(), 2u);
	EXPECT_EQ(f.m.log[0], (wide_machine::access{ 'w', 2, 0x10ffe }));
	EXPECT_EQ(f.m.log[1], (wide_machine::access{ 'w', 2, 0x10ffc }));
	EXPECT_EQ(f.m.peek32(0x10ffc), 0x11223344u);
}

TEST(M68kOperands, MoveLongToOddPredecrementFaultsAtTheLowWord)
{
	{
	fixture f({ CPU_M68000 });
	start_at_code(f, { 0x2300 });
	f.set_reg(M68K_D0, 0x11223344);
	f.set_reg(M68K_A1, 0x11001);
	f.set_reg(M68K_SR, 0x2708);               // N set: the flags must stay
	f.m.log.clear();
	f.run(1);
	EXPECT_EQ(f.reg(M68K_A1), 0x10ffdu);
	EXPECT_EQ(m68ki_fault_address, 0x10fffu);
	EXPECT_EQ(m68ki_fault_access, 0u) << "write";
	EXPECT_EQ(m68ki_fault_fc, 5u) << "supervisor data";
	EXPECT_TRUE(f.m.log.empty()) << "nothing written";
	EXPECT_EQ(f.pc(), fixture::handler(3));
	EXPECT_EQ(f.reg(M68K_SR) & 0x1f, 0x08u);
	}

	fixture g({ CPU_M68020 });
	start_at_code(g, { 0x2300 });
	g.set_reg(M68K_D0, 0x11223344);
	g.set_reg(M68K_A1, 0x11001);
	g.run(1);
	EXPECT_EQ(g.reg(M68K_A1), 0x10ffdu);
	EXPECT_EQ(g.pc(), CODE + 2) << "no address error on the 020 class";
	EXPECT_EQ(g.m.peek16(0x10ffd), 0x1122u);
	EXPECT_EQ(g.m.peek16(0x10fff), 0x3344u);
}

// LEA 0(A0,D1.L*2),A1: the brief format's scale is ignored on the 68000.
TEST(M68kOperands, BriefIndexScaleByCpuClass)
{
	struct scale_case { int type; uint32_t a1; };
	for (const scale_case &c : { scale_case{ CPU_M68000, 0x120 }, scale_case{ CPU_M68010, 0x120 }, scale_case{ CPU_M68020, 0x140 } })
	{
		fixture f({ c.type });
		start_at_code(f, { 0x43f0, 0x1a00 });
		f.set_reg(M68K_A0, 0x100);
		f.set_reg(M68K_D1, 0x20);
		f.run(1);
		EXPECT_EQ(f.reg(M68K_A1), c.a1) << c.type;
	}
}

// LEA (bd.L,A0,D0.W),A1 with E = 0x0130 on the 68020: long base displacement, no
// memory indirection, 6 extra cycles on top of the row's 9.
TEST(M68kOperands, FullIndexFormatChargesItsExtraCycles)
{
	fixture f({ CPU_M68020 });
	start_at_code(f, { 0x43f0, 0x0130, 0x0000, 0x1000 });
	f.set_reg(M68K_A0, 0x100);
	f.set_reg(M68K_D0, 0xffff0010);
	EXPECT_EQ(f.run(1), 15);
	EXPECT_EQ(f.reg(M68K_A1), 0x1110u);
	EXPECT_EQ(f.pc(), CODE + 8);
}

// Memory-indirect post-indexed with base and index suppressed: the read is at the
// sign-extended word displacement, the table entry for 0x27 (9) is charged.
TEST(M68kOperands, FullIndexFormatMemoryIndirect)
{
	fixture f({ CPU_M68020 });
	f.m.poke32(0x2000, 0x3000);
	start_at_code(f, { 0x43f0, 0x01e7, 0x2000, 0x0000, 0x0040 });   // LEA ([0x2000],0x40),A1
	EXPECT_EQ(f.run(1), 9 + 9);
	EXPECT_EQ(f.reg(M68K_A1), 0x3040u);
}

uint32_t hook_value;
int hook_reg;
int hook_calls;
void cmpil_hook(uint32_t value, int reg)
{
	hook_value = value;
	hook_reg = reg;
	hook_calls++;
}

TEST(M68kOperands, CmpiLongToDataRegisterCallsTheHook)
{
	fixture f({ CPU_M68000 });
	m68k_set_cmpil_instr_callback(cmpil_hook);
	hook_calls = 0;
	start_at_code(f, { 0x0c83, 0x1234, 0x5678, 0x0c43, 0x1234, 0x0c93, 0x1234, 0x5678 });
	f.set_reg(M68K_D3, 0x12345678);
	f.set_reg(M68K_A3, 0x2000);
	EXPECT_EQ(f.run(1), 14);
	EXPECT_EQ(hook_calls, 1);
	EXPECT_EQ(hook_value, 0x12345678u);
	EXPECT_EQ(hook_reg, 3);
	EXPECT_EQ(f.reg(M68K_SR) & 0x1f, 0x04u) << "Z from the comparison";
	f.run(1);                                  // CMPI.W: no hook
	f.run(1);                                  // CMPI.L to memory: no hook
	EXPECT_EQ(hook_calls, 1);
	m68k_set_cmpil_instr_callback(nullptr);
}

// CMPI.W #5,(d16,PC) and LINK.L A0,#-8 exist only on the 020 class: elsewhere the
// illegal-instruction exception, costing exactly its own time.
TEST(M68kOperands, FormsOfThe020ClassAreIllegalBefore)
{
	const std::initializer_list<uint16_t> cmpi = { 0x0c7a, 0x0005, 0x0010 };
	const std::initializer_list<uint16_t> link = { 0x4808, 0xffff, 0xfff8 };
	for (const auto &words : { cmpi, link })
	{
		{
		fixture f({ CPU_M68000 });
		start_at_code(f, words);
		EXPECT_EQ(f.run(1), 34);
		EXPECT_EQ(f.pc(), fixture::handler(4));
		EXPECT_EQ(f.m.peek32(SSP - 4), CODE) << "stacked PC: the instruction's own address";
		}

		fixture g({ CPU_M68020 });
		start_at_code(g, words);
		g.set_reg(M68K_A0, 0x1234);
		g.run(1);
		EXPECT_EQ(g.pc(), CODE + 6);
	}
	fixture g({ CPU_M68020 });
	start_at_code(g, link);
	g.set_reg(M68K_A0, 0x1234);
	EXPECT_EQ(g.run(1), 6);
	EXPECT_EQ(g.reg(M68K_A0), SSP - 4);
	EXPECT_EQ(g.a7(), SSP - 12);
	EXPECT_EQ(g.m.peek32(SSP - 4), 0x1234u);
}

}   // anonymous namespace

namespace {

// Straight-line code, a word branch, an absolute jump and DBF that cross between RAM
// (below 0x10000) and memory served by handlers: every fetch reads the right bytes.
TEST(M68kOperands, FetchesFollowTheCodeAcrossBlocks)
{
	for (int type : { CPU_M68000, CPU_M68020 })
	{
		fixture f({ type });
		f.code(0xfff8, { 0x6000, 0x0406 });              // BRA.W 0x10400
		f.code(0xfffc, { 0x7201, 0x7402 });              // MOVEQ #1,D1; MOVEQ #2,D2
		f.code(0x10000, { 0x7603, 0x51c8, 0xfff8, 0x7e07, 0x60fe });   // MOVEQ #3,D3; DBF D0,0xFFFC; MOVEQ #7,D7; BRA.S *
		f.code(0x10400, { 0x7a05, 0x4ef9, 0x0000, 0xfffc });   // MOVEQ #5,D5; JMP 0xFFFC
		f.set_reg(M68K_PC, 0xfff8);
		f.set_reg(M68K_PREF_ADDR, 1);
		f.set_reg(M68K_D0, 2);
		f.run(1000);
		EXPECT_EQ(f.pc(), 0x10008u) << type;
		EXPECT_EQ(f.reg(M68K_D5), 5u);
		EXPECT_EQ(f.reg(M68K_D1), 1u);
		EXPECT_EQ(f.reg(M68K_D2), 2u);
		EXPECT_EQ(f.reg(M68K_D3), 3u);
		EXPECT_EQ(f.reg(M68K_D7), 7u);
		EXPECT_EQ(f.reg(M68K_D0), 0xffffu);
	}
}

}   // anonymous namespace

namespace {

// Addresses the control modes give (LEA, no access made), on the 68000.
TEST(M68kOperands, EffectiveAddressTable)
{
	struct ea_case { std::initializer_list<uint16_t> words; uint32_t a1; const char *form; };
	const ea_case cases[] = {
		{ { 0x43d0 }, 0x00101000, "(A0)" },
		{ { 0x43e8, 0xfffe }, 0x00100ffe, "(-2,A0)" },
		{ { 0x43f0, 0x1080 }, 0x00100f80 + 0x20, "(-128,A0,D1.W)" },
		{ { 0x43f0, 0x9800 }, 0x00101000 + 0x00100ffe, "(0,A0,A1.L) with A1 from before" },
		{ { 0x43f8, 0x8000 }, 0xffff8000, "(0x8000).W sign-extended" },
		{ { 0x43f9, 0x0012, 0x3456 }, 0x00123456, "(xxx).L" },
		{ { 0x43fa, 0x0010 }, CODE + 2 + 0x10, "(16,PC)" },
		{ { 0x43fb, 0x10fe }, CODE + 2 - 2 + 0x20, "(-2,PC,D1.W)" },
	};
	for (const ea_case &c : cases)
	{
		fixture f({ CPU_M68000 });
		start_at_code(f, c.words);
		f.set_reg(M68K_A0, 0x00101000);
		f.set_reg(M68K_A1, 0x00100ffe);
		f.set_reg(M68K_D1, 0xffff0020);
		f.run(1);
		EXPECT_EQ(f.reg(M68K_A1), c.a1) << c.form;
		EXPECT_EQ(f.pc(), CODE + 2 * uint32_t(c.words.size())) << c.form;
	}
}

// A word read at an odd address on the 68000: the fault record keeps the address
// before the bus mask, a read access and the data function code of the mode; (An)+
// has already stepped and the destination is untouched.
TEST(M68kOperands, ReadFaultRecord)
{
	struct fault_case { uint32_t sr; uint32_t fc; };
	for (const fault_case &c : { fault_case{ 0x2700, 5 }, fault_case{ 0x0700, 1 } })
	{
		fixture f({ CPU_M68000 });
		start_at_code(f, { 0x3018 });             // MOVE.W (A0)+,D0
		f.set_reg(M68K_SR, c.sr);
		f.set_reg(M68K_A0, 0xff000001);
		f.set_reg(M68K_D0, 0x12345678);
		f.run(1);
		EXPECT_EQ(m68ki_fault_address, 0xff000001u);
		EXPECT_EQ(m68ki_fault_access, 0x10u);
		EXPECT_EQ(m68ki_fault_fc, c.fc);
		EXPECT_EQ(f.reg(M68K_A0), 0xff000003u);
		EXPECT_EQ(f.reg(M68K_D0), 0x12345678u);
		EXPECT_EQ(f.pc(), fixture::handler(3));
	}
}

}   // anonymous namespace

namespace {

// The trap-class exception's frames: 6 bytes on the 68000, format 0 on the 68010,
// format 2 (with the instruction's own address) on the 020 class.
TEST(M68kOperands, TrapExceptionFrames)
{
	struct frame_case { int type; uint32_t size; };
	for (const frame_case &c : { frame_case{ CPU_M68000, 6 }, frame_case{ CPU_M68010, 8 }, frame_case{ CPU_M68020, 12 } })
	{
		fixture f({ c.type });
		f.set_reg(M68K_SR, 0x0000);                    // user mode: the frame goes to the ISP
		m68ki_cpu.ppc = 0x1200;
		m68ki_cpu.pc = 0x1204;
		m68kops::trap_exception(5);
		EXPECT_EQ(f.a7(), SSP - c.size) << c.type;
		EXPECT_EQ(f.pc(), fixture::handler(5));
		EXPECT_EQ(f.m.peek16(SSP - c.size), 0u) << "old SR";
		EXPECT_EQ(f.m.peek32(SSP - c.size + 2), 0x1204u) << "next instruction";
		if (c.size >= 8)
		{
			EXPECT_EQ(f.m.peek16(SSP - c.size + 6), c.size == 8 ? 0x0014u : 0x2014u) << "format and vector offset";
		}
		if (c.size == 12)
		{
			EXPECT_EQ(f.m.peek32(SSP - 4), 0x1200u) << "instruction address";
		}
		EXPECT_EQ(f.reg(M68K_SR) & 0x2000, 0x2000u);
	}
}

}   // anonymous namespace
