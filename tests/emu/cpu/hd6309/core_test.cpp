// HD6309 interrupts, waits, traps, divisions, block moves, save states and contexts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hd6309test.h"
#include "tempdir.h"

using namespace hd6309test;

namespace {

const uint8_t NOP = 0x12;

/***************************************************************************
    INTERRUPT ENTRIES
***************************************************************************/

struct entry_case
{
	const char *name;
	int line;
	bool native;
	bool fm;
	bool cwai;          // the CPU waits in CWAI when the line rises
	int stacked;        // bytes the entry itself stacks
	int cost;
	uint16_t vector;
};

const entry_case ENTRIES[] =
{
	{ "IRQ 6809 mode", HD6309_IRQ_LINE, false, false, false, 12, 19, fixture::IRQ },
	{ "IRQ native", HD6309_IRQ_LINE, true, false, false, 14, 21, fixture::IRQ },
	{ "NMI 6809 mode", LINE_NMI, false, false, false, 12, 19, fixture::NMI },
	{ "NMI native", LINE_NMI, true, false, false, 14, 21, fixture::NMI },
	{ "FIRQ fast 6809 mode", HD6309_FIRQ_LINE, false, false, false, 3, 10, fixture::FIRQ },
	{ "FIRQ fast native", HD6309_FIRQ_LINE, true, false, false, 3, 10, fixture::FIRQ },
	{ "FIRQ entire 6809 mode", HD6309_FIRQ_LINE, false, true, false, 12, 19, fixture::FIRQ },
	{ "FIRQ entire native", HD6309_FIRQ_LINE, true, true, false, 14, 21, fixture::FIRQ },
	{ "IRQ in CWAI", HD6309_IRQ_LINE, true, false, true, 0, 7, fixture::IRQ },
	{ "FIRQ in CWAI", HD6309_FIRQ_LINE, false, false, true, 0, 7, fixture::FIRQ },
	{ "NMI in CWAI", LINE_NMI, false, false, true, 0, 7, fixture::NMI },
};

// An entry made between timeslices is charged at the start of the next execute call.
TEST(HD6309Interrupts, EntriesStackTheirFrameAndCostTheirCycles)
{
	for (const entry_case &c : ENTRIES)
	{
		fixture f;
		f.poke(c.vector, { NOP });
		f.set_reg(HD6309_MD, (c.native ? HD6309_MD_NM : 0) | (c.fm ? HD6309_MD_FM : 0));
		// LDS #$8000 arms NMI; then either CWAI #$00 or a NOP
		f.code(0x0100, { 0x10, 0xce, 0x80, 0x00, uint8_t(c.cwai ? 0x3c : NOP), 0x00 });
		f.set_reg(HD6309_CC, 0);
		f.step();
		if (c.cwai)
		{
			f.step();
			EXPECT_EQ(f.run(50), 50) << c.name << ": waiting uses the whole count";
		}
		const uint16_t s_before = f.s();
		f.line(c.line, 1);
		EXPECT_EQ(f.pc(), c.vector) << c.name;
		EXPECT_EQ(s_before - f.s(), c.stacked) << c.name;
		if (c.stacked == 3)
		{
			EXPECT_EQ(f.peek(f.s()) & HD6309_CC_E, 0) << c.name << ": the fast frame clears E";
		}
		else if (c.stacked >= 12)
		{
			EXPECT_EQ(f.peek(f.s()) & HD6309_CC_E, HD6309_CC_E) << c.name;
		}
		EXPECT_EQ(f.step(), c.cost + (c.native ? 1 : 2)) << c.name;
	}
}

TEST(HD6309Interrupts, FirqWinsOverIrqAndIrqFollowsWhenUnmasked)
{
	fixture f;
	// FIRQ handler: ANDCC #$EF (clears I, which takes the IRQ at once)
	f.poke(fixture::FIRQ, { 0x1c, 0xef });
	f.poke(fixture::IRQ, { NOP });
	f.code(0x0100, { NOP });
	f.set_reg(HD6309_CC, HD6309_CC_I | HD6309_CC_F);
	f.line(HD6309_IRQ_LINE, 1);
	f.line(HD6309_FIRQ_LINE, 1);
	EXPECT_EQ(f.pc(), 0x0100);
	f.set_reg(HD6309_CC, 0);
	EXPECT_EQ(f.pc(), fixture::FIRQ);
	f.step();
	EXPECT_EQ(f.pc(), fixture::IRQ);
}

TEST(HD6309Interrupts, NmiBeforeSIsLoadedIsLost)
{
	fixture f;
	f.code(0x0100, { 0x32, 0xe4, NOP, NOP });     // LEAS ,S arms NMI
	f.line(LINE_NMI, 1);
	EXPECT_EQ(f.pc(), 0x0100);
	f.step();
	f.line(LINE_NMI, 1);                           // no change of state: ignored
	EXPECT_EQ(f.pc(), 0x0102);
	f.line(LINE_NMI, 0);
	f.line(LINE_NMI, 1);
	EXPECT_EQ(f.pc(), fixture::NMI);
}

TEST(HD6309Waits, SyncWithIMaskedEndsOnIrqWithoutAnInterrupt)
{
	fixture f;
	f.code(0x0100, { 0x13, NOP });
	f.set_reg(HD6309_CC, HD6309_CC_I);
	EXPECT_EQ(f.run(100), 104);              // SYNC ends its own slice
	EXPECT_EQ(f.pc(), 0x0101);
	EXPECT_EQ(f.run(100), 100);
	f.line(HD6309_IRQ_LINE, 1);
	EXPECT_EQ(f.pc(), 0x0101);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.pc(), 0x0102);
}

TEST(HD6309Waits, CwaiStacksTheEntireStateAndWaits)
{
	fixture f;
	f.set_native(true);
	f.code(0x0100, { 0x3c, 0xef });
	f.set_reg(HD6309_CC, HD6309_CC_I | HD6309_CC_C);
	EXPECT_EQ(f.run(10), 10 + 22);           // CWAI ends its own slice
	EXPECT_EQ(f.s(), 0x8000 - 14);
	EXPECT_EQ(f.peek(f.s()), HD6309_CC_E | HD6309_CC_C);
	EXPECT_EQ(f.peek16(f.s() + 12), 0x0102);
	EXPECT_EQ(f.run(30), 30);
	EXPECT_EQ(f.pc(), 0x0102);
}

/***************************************************************************
    DIVISION AND MULTIPLICATION
***************************************************************************/

struct divd_case { uint16_t d; uint8_t divisor; uint16_t result; uint8_t flags; };

// D ÷ divisor (DIVD #): D after, and N Z V C.
const divd_case DIVD_ROWS[] =
{
	{ 7, 2, 0x0103, HD6309_CC_C },
	{ 0xfff9, 2, 0xfffd, HD6309_CC_N | HD6309_CC_C },
	{ 0xfff9, 0xfe, 0xff03, HD6309_CC_N | HD6309_CC_C },
	{ 200, 1, 0x00c8, HD6309_CC_N | HD6309_CC_V },                     // soft overflow
	{ 0xff00, 1, 0x0000, HD6309_CC_Z | HD6309_CC_V },                  // soft
	{ 0x0100, 1, 0x0100, HD6309_CC_Z | HD6309_CC_V },                  // hard
	{ 0xfed4, 1, 0x012c, HD6309_CC_N | HD6309_CC_V },                  // hard, |dividend|
	{ 0x8000, 0xff, 0x8000, HD6309_CC_N | HD6309_CC_Z | HD6309_CC_V }, // -32768 ÷ -1
};

TEST(HD6309Divide, DivdRows)
{
	fixture f;
	for (const divd_case &c : DIVD_ROWS)
	{
		f.set_d(c.d);
		f.set_reg(HD6309_CC, HD6309_CC_H);
		f.code(0x0100, { 0x11, 0x8d, c.divisor });
		EXPECT_EQ(f.step(), 25);
		EXPECT_EQ(f.d(), c.result) << std::hex << c.d << " / " << int(c.divisor);
		EXPECT_EQ(f.cc(), HD6309_CC_H | c.flags) << std::hex << c.d << " / " << int(c.divisor);
	}
}

struct divq_case { uint32_t q; uint16_t divisor; uint32_t result; uint8_t flags; };

const divq_case DIVQ_ROWS[] =
{
	{ 32767, 1, 0x00007fff, HD6309_CC_C },
	{ 32768, 1, 0x00008000, HD6309_CC_N | HD6309_CC_V },
	{ uint32_t(-32768), 1, 0x00008000, HD6309_CC_N },
	{ uint32_t(-32769), 1, 0x00007fff, HD6309_CC_V | HD6309_CC_C },
	{ 65535, 1, 0x0000ffff, HD6309_CC_N | HD6309_CC_V | HD6309_CC_C },
	{ 65536, 1, 65536, HD6309_CC_Z | HD6309_CC_V },                       // hard: Q kept
	{ uint32_t(-65536), 1, 0, HD6309_CC_Z | HD6309_CC_V },
	{ uint32_t(-65537), 1, uint32_t(-65537), HD6309_CC_N | HD6309_CC_V | HD6309_CC_C },
	{ 100000, 1, 100000, HD6309_CC_N | HD6309_CC_V },
	{ 0x80000000u, 0xffff, 0x80000000u, HD6309_CC_N | HD6309_CC_Z | HD6309_CC_V },   // no host fault
	{ 100, 7, 0x0002000e, 0 },
};

TEST(HD6309Divide, DivqRowsInEveryAddressingMode)
{
	fixture f;
	f.set_reg(HD6309_DP, 0x20);
	f.set_reg(HD6309_X, 0x3000);
	for (const divq_case &c : DIVQ_ROWS)
		for (int mode = 0; mode < 4; mode++)
		{
			f.poke(0x2010, { uint8_t(c.divisor >> 8), uint8_t(c.divisor) });
			f.poke(0x3002, { uint8_t(c.divisor >> 8), uint8_t(c.divisor) });
			f.poke(0x4000, { uint8_t(c.divisor >> 8), uint8_t(c.divisor) });
			switch (mode)
			{
				case 0: f.code(0x0100, { 0x11, 0x8e, uint8_t(c.divisor >> 8), uint8_t(c.divisor) }); break;
				case 1: f.code(0x0100, { 0x11, 0x9e, 0x10 }); break;
				case 2: f.code(0x0100, { 0x11, 0xae, 0x02 }); break;
				default: f.code(0x0100, { 0x11, 0xbe, 0x40, 0x00 }); break;
			}
			f.set_d(uint16_t(c.q >> 16));
			f.set_w(uint16_t(c.q));
			f.set_reg(HD6309_CC, 0);
			f.step();
			EXPECT_EQ(uint32_t(f.d()) << 16 | f.w(), c.result) << std::hex << c.q << " mode " << mode;
			EXPECT_EQ(f.cc(), c.flags) << std::hex << c.q << " mode " << mode;
		}
}

TEST(HD6309Divide, ZeroDivisorTraps)
{
	struct zcase { bool native; bool quad; int cost; int stacked; };
	const zcase cases[] = { { false, false, 25 + 8, 12 }, { true, false, 25 + 8 + 2, 14 },
	                        { false, true, 34, 12 }, { true, true, 34 + 2, 14 } };
	for (const zcase &c : cases)
	{
		fixture f;
		f.set_native(c.native);
		f.set_d(0x1234);
		f.set_w(0x5678);
		if (c.quad)
			f.code(0x0100, { 0x11, 0x8e, 0x00, 0x00 });
		else
			f.code(0x0100, { 0x11, 0x8d, 0x00 });
		EXPECT_EQ(f.step(), c.cost);
		EXPECT_EQ(f.pc(), fixture::TRAP);
		EXPECT_EQ(f.md() & HD6309_MD_DZ, HD6309_MD_DZ);
		EXPECT_EQ(0x8000 - f.s(), c.stacked);
		EXPECT_EQ(f.d(), 0x1234);
		EXPECT_EQ(f.w(), 0x5678);
		EXPECT_EQ(f.peek16(uint16_t(f.s() + c.stacked - 2)), c.quad ? 0x0104 : 0x0103);
		// BITMD #$80 clears MD./0 and reports it was set
		f.code(0x0200, { 0x11, 0x3c, 0x80 });
		f.step();
		EXPECT_EQ(f.md() & HD6309_MD_DZ, 0);
		EXPECT_EQ(f.cc() & HD6309_CC_Z, 0);
	}
}

TEST(HD6309Multiply, MuldRows)
{
	struct mcase { uint16_t d, m; uint16_t hi, lo; uint8_t flags; };
	const mcase cases[] = { { 2, 3, 0, 6, HD6309_CC_Z }, { 0xffff, 1, 0xffff, 0xffff, HD6309_CC_N },
	                        { 0x8000, 0x8000, 0x4000, 0, 0 } };
	fixture f;
	for (const mcase &c : cases)
	{
		f.set_d(c.d);
		f.set_reg(HD6309_CC, HD6309_CC_V | HD6309_CC_C);
		f.code(0x0100, { 0x11, 0x8f, uint8_t(c.m >> 8), uint8_t(c.m) });
		EXPECT_EQ(f.step(), 28);
		EXPECT_EQ(f.d(), c.hi);
		EXPECT_EQ(f.w(), c.lo);
		EXPECT_EQ(f.cc(), c.flags);
	}
}

/***************************************************************************
    BLOCK MOVES
***************************************************************************/

TEST(HD6309BlockMove, MovesAByteAPassAndFinishesWithSixMore)
{
	fixture f;
	f.set_w(3);
	f.set_reg(HD6309_X, 0x2000);
	f.set_reg(HD6309_Y, 0x3000);
	f.poke(0x2000, { 0xa1, 0xb2, 0xc3 });
	f.code(0x0100, { 0x11, 0x38, 0x12, NOP });
	EXPECT_EQ(f.step(), 3);
	EXPECT_EQ(f.pc(), 0x0100);
	EXPECT_EQ(f.step(), 3);
	EXPECT_EQ(f.step(), 3);
	EXPECT_EQ(f.step(), 9);
	EXPECT_EQ(f.pc(), 0x0103);
	EXPECT_EQ(f.w(), 0);
	EXPECT_EQ(f.reg(HD6309_X), 0x2003);
	EXPECT_EQ(f.reg(HD6309_Y), 0x3003);
	EXPECT_EQ(f.peek16(0x3000), 0xa1b2);
	EXPECT_EQ(f.peek(0x3002), 0xc3);
}

TEST(HD6309BlockMove, AnInterruptBetweenBytesReturnsToTheMove)
{
	fixture f;
	f.poke(fixture::IRQ, { 0x3b });                 // RTI
	f.set_w(2);
	f.set_reg(HD6309_X, 0x2000);
	f.set_reg(HD6309_Y, 0x3000);
	f.poke(0x2000, { 0x11, 0x22 });
	f.code(0x0100, { 0x11, 0x38, 0x12, NOP });
	f.set_reg(HD6309_CC, 0);
	f.step();
	f.line(HD6309_IRQ_LINE, 1);
	EXPECT_EQ(f.pc(), fixture::IRQ);
	EXPECT_EQ(f.peek16(uint16_t(f.s() + 10)), 0x0100);   // the TFM itself
	f.line(HD6309_IRQ_LINE, 0);
	f.step();                                          // RTI
	EXPECT_EQ(f.pc(), 0x0100);
	f.step();
	f.step();
	EXPECT_EQ(f.pc(), 0x0103);
	EXPECT_EQ(f.peek16(0x3000), 0x1122);
}

TEST(HD6309BlockMove, AnAddressCodeAboveFourTrapsAfterTheRead)
{
	fixture f;
	f.set_w(3);
	f.set_d(0x2000);
	f.code(0x0100, { 0x11, 0x38, 0x05 });
	f.step();
	EXPECT_EQ(f.pc(), fixture::TRAP);
	EXPECT_TRUE(f.md() & HD6309_MD_IL);
	EXPECT_EQ(f.d(), 0x2001);
	EXPECT_EQ(f.w(), 3);
	// with W = 0 it finishes without trapping
	f.set_reg(HD6309_MD, 0);
	f.set_w(0);
	f.code(0x0200, { 0x11, 0x38, 0x05 });
	EXPECT_EQ(f.step(), 9);
	EXPECT_EQ(f.pc(), 0x0203);
	EXPECT_EQ(f.md() & HD6309_MD_IL, 0);
}

/***************************************************************************
    MODES, STATE AND CONTEXTS
***************************************************************************/

TEST(HD6309Modes, LdmdSelectsNativeCostsFromTheNextInstruction)
{
	fixture f;
	f.code(0x0100, { NOP, 0x11, 0x3d, 0x01, NOP });
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.step(), 1);
}

TEST(HD6309State, SaveStateRoundTripsAndSelectsTheLoadedModesCosts)
{
	fixture f;
	f.set_native(true);
	f.set_d(0x1234);
	f.set_w(0x5678);
	f.set_reg(HD6309_V, 0x9abc);
	f.set_reg(HD6309_DP, 0x42);
	f.code(0x0100, { NOP, NOP });
	temp_dir dir("hd6309");
	const std::string path = dir.file("native.sta");
	ASSERT_TRUE(f.m.save_state_file(path));
	f.m.reset_cpu();
	f.set_d(0);
	f.set_reg(HD6309_V, 0);
	f.m.set_pc(0x0100);
	EXPECT_EQ(f.step(), 2);
	ASSERT_TRUE(f.m.load_state_file(path));
	EXPECT_EQ(f.md(), HD6309_MD_NM);
	EXPECT_EQ(f.d(), 0x1234);
	EXPECT_EQ(f.w(), 0x5678);
	EXPECT_EQ(f.reg(HD6309_V), 0x9abc);
	EXPECT_EQ(f.reg(HD6309_DP), 0x42);
	EXPECT_EQ(f.pc(), 0x0100);
	EXPECT_EQ(f.step(), 1);
	const std::vector<std::string> items = f.m.cpu_state_items();
	EXPECT_EQ(items.size(), 15u);
}

TEST(HD6309Contexts, TwoCpusKeepSeparateRegistersAndMemory)
{
	fixture f(2);
	f.set_native(true, 1);
	f.set_d(0x1111, 0);
	f.set_d(0x2222, 1);
	f.code(0x0100, { NOP, NOP }, 0);
	f.code(0x0100, { NOP, NOP }, 1);
	EXPECT_EQ(f.step(0), 2);
	EXPECT_EQ(f.step(1), 1);
	EXPECT_EQ(f.d(0), 0x1111);
	EXPECT_EQ(f.d(1), 0x2222);
	EXPECT_EQ(f.md(0), 0);
}

// A state loaded with an unmasked IRQ pending is taken when the CPU is next switched
// in; the frame goes into that CPU's own memory.
TEST(HD6309Contexts, ASwitchInTakesAPendingInterruptOnItsOwnMemory)
{
	fixture f(2);
	f.code(0x0100, { NOP, NOP }, 0);
	f.code(0x0100, { NOP, NOP }, 1);
	// the offset of CC in CPU 1's state image, from two images that differ only there
	f.set_reg(HD6309_CC, HD6309_CC_I, 1);
	const std::vector<uint8_t> a = f.m.save_cpu_state(1);
	f.set_reg(HD6309_CC, HD6309_CC_I | HD6309_CC_C, 1);
	const std::vector<uint8_t> b = f.m.save_cpu_state(1);
	size_t cc_at = a.size();
	for (size_t i = 0; i < a.size(); i++)
		if (a[i] != b[i])
			cc_at = i;
	ASSERT_LT(cc_at, a.size());
	// IRQ asserted while masked, then a state with CC.I clear loaded behind the check
	f.set_reg(HD6309_CC, HD6309_CC_I, 1);
	f.line(HD6309_IRQ_LINE, 1, 1);
	std::vector<uint8_t> pending = f.m.save_cpu_state(1);
	pending[cc_at] = 0;
	for (int i = 0; i < 0x10000; i++)
		f.m.ram(0)[i] = 0xee;
	f.poke(0x0100, { NOP, NOP }, 0);
	f.m.load_cpu_state(pending, 1);
	f.step(0);                               // CPU 0 runs, then CPU 1 is switched in
	f.step(1);
	EXPECT_EQ(f.s(1), 0x8000 - 12);
	EXPECT_EQ(f.peek(0x7ff4, 0), 0xee);
	EXPECT_EQ(f.peek(0x7fff, 0), 0xee);
	EXPECT_EQ(f.peek16(0x7ffe, 1), 0x0100);
}

TEST(HD6309Reset, ClearsLinesModeAndDirectPageAndMasksInterrupts)
{
	fixture f;
	f.set_native(true);
	f.set_reg(HD6309_DP, 0x12);
	f.set_reg(HD6309_X, 0x4321);
	f.set_reg(HD6309_CC, HD6309_CC_I | HD6309_CC_C);
	f.line(HD6309_IRQ_LINE, 1);
	f.poke(0xfffe, { 0x02, 0x00 });
	f.m.reset_cpu();
	EXPECT_EQ(f.pc(), 0x0200);
	EXPECT_EQ(f.md(), 0);
	EXPECT_EQ(f.reg(HD6309_DP), 0);
	EXPECT_EQ(f.reg(HD6309_X), 0x4321);
	EXPECT_EQ(f.cc(), HD6309_CC_I | HD6309_CC_F | HD6309_CC_C);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_STATE + HD6309_IRQ_LINE), 0);
}

TEST(HD6309Info, NamesAndFlagText)
{
	fixture f;
	f.set_reg(HD6309_CC, 0x85);
	f.set_reg(HD6309_MD, 0x81);
	cpu_info_value v{};
	char buffer[CPUINTRF_TEMP_STRING_SIZE] = {};
	v.s = buffer;
	hd6309_get_info(CPUINFO_STR_FLAGS, &v);
	EXPECT_STREQ(buffer, "E....Z.C (MD:EfiZ)");
	hd6309_get_info(CPUINFO_STR_REGISTER + HD6309_MD, &v);
	EXPECT_STREQ(buffer, "MD:81");
	v.s = nullptr;
	hd6309_get_info(CPUINFO_STR_NAME, &v);
	EXPECT_STREQ(v.s, "HD6309");
	hd6309_get_info(CPUINFO_STR_CORE_FAMILY, &v);
	EXPECT_STREQ(v.s, "Hitachi 6309");
}

}   // namespace
