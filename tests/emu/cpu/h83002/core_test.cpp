// H8/3002 shell and on-chip timers: interrupt requests and their mask rules, the
// entry frame, the CPU interface, save states, the ITU overflow and the on-chip
// register area with its ports.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "h8test.h"
#include "tempdir.h"

using namespace h8test;

namespace {

TEST(H83002Interrupts, LowerVectorFirstWithASixByteFrameAndSixteenCycles)
{
	fixture f;
	f.code(0x1000, { 0x00, 0x00 });
	f.put(HANDLER + 4 * 12, { 0x00, 0x00 });
	f.set_reg(H8_CCR, 0x05);                      // I clear, Z and C set
	h8_3002_interrupt_request(0, 24);
	h8_3002_interrupt_request(0, 12);
	EXPECT_EQ(f.pc(), 0x1000u) << "a request waits for the next check";
	EXPECT_EQ(f.m.run_cycles(1), 16);           // the entry alone uses the budget
	EXPECT_EQ(f.pc(), HANDLER + 4 * 12);
	EXPECT_EQ(f.sp(), 0x8000u - 6);
	EXPECT_EQ(f.get16(0x7ffa), 0x0005);
	EXPECT_EQ(f.get16(0x7ffc), 0x0000);
	EXPECT_EQ(f.get16(0x7ffe), 0x1000);
	EXPECT_EQ(f.reg(H8_CCR) & H8_CCR_I, H8_CCR_I);
}

struct mask_case { const char *name; uint8_t ccr; uint8_t syscr; uint8_t ipra; int vector; bool taken; };

const mask_case MASKS[] =
{
	{ "I clear takes everything", 0x00, 0x00, 0x00, 24, true },
	{ "I set masks priority 0", 0x80, 0x00, 0x00, 24, false },
	{ "I set masks IRQ0 at priority 0", 0x80, 0x00, 0x00, 12, false },
	{ "I set passes IRQ0 at priority 1", 0x80, 0x00, 0x80, 12, true },
	{ "IPRA bit 6 for IRQ1", 0x80, 0x00, 0x40, 13, true },
	{ "IPRA bit 5 for IRQ3", 0x80, 0x00, 0x20, 15, true },
	{ "IPRA bit 4 for IRQ5", 0x80, 0x00, 0x10, 17, true },
	{ "UE with I masks all", 0x80, 0x08, 0x80, 12, false },
	{ "UI with I masks all", 0xc0, 0x00, 0x80, 12, false },
	{ "UI without I masks nothing", 0x40, 0x00, 0x00, 40, true },
};

TEST(H83002Interrupts, MaskTable)
{
	for (const mask_case &c : MASKS)
	{
		fixture f;
		f.code(0x1000, { 0x00, 0x00 });
		f.set_onchip(0xfffff2, c.syscr);
		f.set_onchip(0xfffff8, c.ipra);
		f.set_reg(H8_CCR, c.ccr);
		h8_3002_interrupt_request(0, c.vector);
		f.m.run_cycles(1);
		EXPECT_EQ(f.pc() == HANDLER + 4u * c.vector, c.taken) << c.name;
	}
}

// A priority-0 request taken with I clear; the entry's CCR write (I set, level 1) then
// admits a priority-1 IRQ0, whose frame holds the first handler's address.
TEST(H83002Interrupts, ASecondRequestAdmittedByTheEntryRunsBeforeTheFirstHandler)
{
	fixture f;
	f.code(0x1000, { 0x00, 0x00 });
	f.set_onchip(0xfffff8, 0x80);
	f.set_reg(H8_CCR, 0x80);
	h8_3002_interrupt_request(0, 12);
	h8_3002_interrupt_request(0, 3);
	f.set_reg(H8_CCR, 0x00);
	EXPECT_EQ(f.pc(), HANDLER + 4 * 12);
	EXPECT_EQ(f.sp(), 0x8000u - 12);
	EXPECT_EQ(f.get16(0x8000 - 12 + 4), HANDLER + 4 * 3) << "the first handler's address";
	EXPECT_EQ(f.get16(0x7ffe), 0x1000);
}

TEST(H83002Interrupts, InputLinesRequestIrqVectorsAndOutOfRangeVectorsAreRefused)
{
	fixture f;
	f.code(0x1000, { 0x00, 0x00, 0x00, 0x00 });
	f.set_reg(H8_CCR, 0x80);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 3, 1);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 3, 0);     // the request stays
	h8_3002_interrupt_request(0, 64);
	h8_3002_interrupt_request(0, 1000);
	h8_3002_interrupt_request(0, -1);
	f.set_reg(H8_CCR, 0x00);
	EXPECT_EQ(f.pc(), HANDLER + 4 * 15);
	f.m.run_cycles(1);
	EXPECT_EQ(f.pc(), HANDLER + 4 * 15 + 2) << "nothing else pending";
}

TEST(H83002Interrupts, RteWithAPendingRequestReentersAtOnce)
{
	fixture f;
	f.code(0x1000, { 0x56, 0x70 });                // RTE
	f.put(0x7ffa, { 0x00, 0x00, 0x00, 0x00, 0x20, 0x00 });
	f.set_reg(H8_SP, 0x7ffa);
	f.set_reg(H8_CCR, 0x80);
	h8_3002_interrupt_request(0, 20);
	EXPECT_EQ(f.m.run_cycles(1), 34);
	EXPECT_EQ(f.pc(), HANDLER + 4 * 20);
	EXPECT_EQ(f.get16(0x7ffe), 0x2000) << "the popped return address is stacked again";
}

TEST(H83002Cpu, FlagsTextRegistersAndUnknownRequests)
{
	fixture f;
	f.set_reg(H8_CCR, 0x85);
	cpu_info_value v{};
	char buffer[CPUINTRF_TEMP_STRING_SIZE] = {};
	v.s = buffer;
	cpuintrf_push_context(0);
	h8_3002_get_info(CPUINFO_STR_FLAGS, &v);
	EXPECT_STREQ(buffer, "IuhunZvC");
	h8_3002_get_info(CPUINFO_STR_REGISTER + H8_SP, &v);
	EXPECT_STREQ(buffer, " SP  :00008000");
	h8_3002_get_info(CPUINFO_STR_REGISTER + H8_CCR, &v);
	EXPECT_STREQ(buffer, "CCR  :00000085");
	cpuintrf_pop_context();
	EXPECT_FATAL(f.m, f.m.set_info(CPUINFO_INT_PREVIOUSPC, 0), "h8_set_info unknown request 1b");
}

TEST(H83002Cpu, AnUnknownOpcodeEndsTheRunNamingItsAddress)
{
	fixture f;
	f.code(0x1000, { 0x00, 0x00, 0x57, 0x30 });    // NOP; TRAPA
	EXPECT_FATAL(f.m, f.m.run_cycles(100), "H8/3002: Unknown opcode (PC=1002)  5730");
}

TEST(H83002State, TheCcrIsPackedBeforeSavingAndUnpackedAfterLoading)
{
	fixture f;
	f.code(0x1000, { 0xaa, 0x00, 0x00, 0x00 });   // CMP.B #0,R2H with R2H = 0: Z set by the instruction
	f.set_reg(H8_CCR, 0x80);
	f.set_reg(H8_ER0 + 2, 0x12340000);
	f.m.run_cycles(1);
	temp_dir dir("h83002");
	ASSERT_TRUE(f.m.save_state_file(dir.file("z.sta")));
	f.set_reg(H8_CCR, 0x80);
	f.set_reg(H8_ER0 + 2, 0);
	ASSERT_TRUE(f.m.load_state_file(dir.file("z.sta")));
	EXPECT_EQ(f.reg(H8_CCR), 0x84);
	EXPECT_EQ(f.reg(H8_ER0 + 2), 0x12340000);
}

TEST(H83002Itu, ChannelZeroOverflowsAfter2048CyclesAndRequestsVector26)
{
	fixture f;
	// TCR0 = 3, TIER0 = 4, TCNT0 = 0xFF00, then TSTR bit 0, through the program
	f.code(0x1000, {
		0xf8, 0x03, 0x6a, 0x88, 0xff, 0x64,
		0xf8, 0x04, 0x6a, 0x88, 0xff, 0x66,
		0xf8, 0xff, 0x6a, 0x88, 0xff, 0x68,
		0xf8, 0x00, 0x6a, 0x88, 0xff, 0x69,
		0xf8, 0x01, 0x6a, 0x88, 0xff, 0x60,
		0x40, 0xfe });
	for (int i = 0; i < 10; i++)
		f.m.run_cycles(1);
	cpuintrf_push_context(0);
	const attotime left = timer_timeleft(h8.itu_timer[0]);
	cpuintrf_pop_context();
	EXPECT_EQ(left.seconds, 0);
	EXPECT_EQ(left.attoseconds, 2048 * (ATTOS_PER_SECOND / 16000000));
	// one cycle short of the overflow nothing has happened; at 2,048 cycles it has
	const attotime armed = timer_get_time();
	timer_advance_to(attotime_add(armed, attotime{ 0, 2047 * (ATTOS_PER_SECOND / 16000000) }));
	EXPECT_EQ(f.onchip(0xffff67) & 4, 0);
	timer_advance_to(attotime_add(armed, attotime{ 0, 2048 * (ATTOS_PER_SECOND / 16000000) }));
	EXPECT_EQ(f.onchip(0xffff67) & 4, 4);
	cpuintrf_push_context(0);
	EXPECT_EQ(h8.h8_IRQrequestL, 1u << 26);
	EXPECT_TRUE(attotime_is_never(timer_timeleft(h8.itu_timer[0])));
	cpuintrf_pop_context();
	// clearing I is a CCR write, which takes the request at once
	f.set_reg(H8_CCR, 0x00);
	EXPECT_EQ(f.pc(), HANDLER + 4 * 26);
}

TEST(H83002Itu, ArmingRules)
{
	fixture f;
	// TCNT2 high written with TSTR bit 2 clear arms nothing
	f.set_onchip(0xffff7c, 0x12);
	cpuintrf_push_context(0);
	EXPECT_TRUE(attotime_is_never(timer_timeleft(h8.itu_timer[2])));
	EXPECT_EQ(h8.h8TCNT[2], 0x1200);
	cpuintrf_pop_context();
	// setting TSTR bit 1 again does not re-arm channel 1
	f.set_onchip(0xffff60, 0x02);
	cpuintrf_push_context(0);
	const attotime first = timer_firetime(h8.itu_timer[1]);
	EXPECT_FALSE(attotime_is_never(first));
	h8.h8TCNT[1] = 0xff00;                         // a re-arm would now expire sooner
	cpuintrf_pop_context();
	f.set_onchip(0xffff60, 0x02);
	cpuintrf_push_context(0);
	EXPECT_EQ(attotime_compare(timer_firetime(h8.itu_timer[1]), first), 0);
	cpuintrf_pop_context();
}

// A program reads TCNT while the scheduler runs it, so the CPU's own time moves on
// inside the slice: each read gives the whole counts since the channel was armed.
struct tcnt_case { int channel; uint8_t tcr; uint16_t start; int fillers; };

class H83002TcntRead : public ::testing::TestWithParam<tcnt_case> {};

TEST_P(H83002TcntRead, CountsElapsedSinceArmingAtEachRead)
{
	const tcnt_case c = GetParam();
	const uint8_t tcr[5] = { 0x64, 0x6e, 0x78, 0x82, 0x92 };
	const uint8_t tcnt[5] = { 0x68, 0x72, 0x7c, 0x86, 0x96 };
	fixture f;
	f.set_onchip(0xffff00 | tcr[c.channel], c.tcr);
	f.set_onchip(0xffff00 | tcnt[c.channel], uint8_t(c.start >> 8));
	f.set_onchip(0xffff01 | tcnt[c.channel], uint8_t(c.start));
	f.set_reg(H8_ER0 + 1, 1 << c.channel);
	// MOV.B R1L,@0xFF60:16 starts the channel (15 cycles on-chip), then fillers of
	// MOV.B #0,R4L (4 each), then MOV.B @TCNTH,R2H and MOV.B @TCNTL,R2L (7 each) and
	// MOV.W @TCNTH,R3 (11), then BRA to itself
	std::vector<uint8_t> program = { 0x6a, 0x89, 0xff, 0x60 };
	for (int i = 0; i < c.fillers; i++)
		program.insert(program.end(), { 0xfc, 0x00 });
	program.insert(program.end(), {
		0x6a, 0x02, 0xff, tcnt[c.channel],
		0x6a, 0x0a, 0xff, uint8_t(tcnt[c.channel] + 1),
		0x6b, 0x03, 0xff, tcnt[c.channel],
		0x40, 0xfe });
	for (size_t i = 0; i < program.size(); i++)
		f.m.poke8(uint32_t(0x1000 + i), program[i]);
	f.m.set_pc(0x1000);
	const attoseconds_t cycle = ATTOS_PER_SECOND / 16000000;
	f.m.test_machine::run_until(attotime_add(timer_get_time(), attotime{ 0, (15 + 4 * c.fillers + 100) * cycle }));

	const int high_at = 15 + 4 * c.fillers;
	const auto count = [&](int cycles) { return (cycles >> (c.tcr & 3)) & 0xffff; };
	const int64_t r2 = f.reg(H8_ER0 + 2);
	EXPECT_EQ((r2 >> 8) & 0xff, count(high_at) >> 8);
	EXPECT_EQ(r2 & 0xff, count(high_at + 7) & 0xff);
	EXPECT_EQ(f.reg(H8_ER0 + 3) & 0xffff, count(high_at + 14)) << "both halves of a word read at once";
	cpuintrf_push_context(0);
	EXPECT_EQ(h8.per_regs[tcr[c.channel] + 3] & 4, 0) << "no overflow yet";
	cpuintrf_pop_context();
}

INSTANTIATE_TEST_SUITE_P(Reads, H83002TcntRead, ::testing::Values(
	tcnt_case{ 0, 0, 0x0000, 70 },    // 295, 302 and 309 counts: the high byte is 1
	tcnt_case{ 0, 3, 0xff00, 70 },    // from 0, not from the written 0xFF00
	tcnt_case{ 4, 1, 0x0000, 100 },   // 422 cycles are exactly 211 counts
	tcnt_case{ 2, 2, 0x1234, 300 }));

TEST(H83002Onchip, PortsSerialStatusAndConverter)
{
	fixture f;
	f.m.io[0][0x03] = 0x5a;
	f.m.io[0][0x12] = 0x77;
	f.m.io[0][0x21] = 0x99;
	EXPECT_EQ(f.onchip(0xffffcf), 0x5a);
	EXPECT_EQ(f.onchip(0xffffe2), 0x77);
	EXPECT_EQ(f.onchip(0xffffbd), 0x99);
	f.set_onchip(0xffffb4, 0x00);
	EXPECT_EQ(f.onchip(0xffffb4), 0xc4);
	EXPECT_EQ(f.onchip(0xffffe8), 0x80);
	f.set_onchip(0xffffd6, 0x3c);
	EXPECT_EQ(f.m.io[0][0x06], 0x3c);
	f.set_onchip(0xffffb3, 0x41);
	EXPECT_EQ(f.m.io[0][0x20], 0x41);
	// through the program space: MOV.B @0xFFCF:16,R1L reads port 3 at the on-chip cost
	f.code(0x1000, { 0x6a, 0x09, 0xff, 0xcf });
	EXPECT_EQ(f.m.run_cycles(1), 7);
	EXPECT_EQ(f.reg(H8_ER0 + 1) & 0xff, 0x5a);
}

TEST(H83002Contexts, TimerCallbacksActOnTheirOwnCpu)
{
	fixture f(2);
	f.code(0x1000, { 0x40, 0xfe }, 0);
	f.code(0x1000, { 0x40, 0xfe }, 1);
	f.set_onchip(0xffff66, 0x04, 1);
	f.set_onchip(0xffff69, 0xff, 1);
	f.set_onchip(0xffff68, 0xff, 1);
	f.set_onchip(0xffff60, 0x01, 1);
	f.m.run_cycles(8, 0);                           // CPU 0 is the live one
	timer_advance_to(attotime_add(timer_get_time(), attotime{ 0, 10 * (ATTOS_PER_SECOND / 16000000) }));
	EXPECT_EQ(f.onchip(0xffff67, 1) & 4, 4);
	EXPECT_EQ(f.onchip(0xffff67, 0) & 4, 0);
	cpuintrf_push_context(1);
	EXPECT_EQ(h8.h8_IRQrequestL, 1u << 26);
	cpuintrf_pop_context();
	cpuintrf_push_context(0);
	EXPECT_EQ(h8.h8_IRQrequestL, 0u);
	cpuintrf_pop_context();
}

}   // namespace
