// Whole programs on the second handler set: a small operating system assembled at test
// time (user mode, TRAP system calls, STOP woken by interrupts, exceptions returned
// from with RTE, a pending level 7 taken when the mask is lowered) on the 68000, 68010
// and 68020; the master-stack interrupt frames of the 68020; the C suite; and a save
// state of a CPU stopped mid-program.
#include <vector>

#include "assembler.h"
#include "csuite.h"
#include "m68ktest.h"

using namespace m68ktest;

namespace {

void load_program(fixture &f, const std::vector<uint8_t> &code, uint32_t origin)
{
	for (size_t i = 0; i < code.size(); i++)
		f.m.poke8(origin + uint32_t(i), code[i]);
}

// Runs until the CPU stops (STOP) or the cycle limit passes.
void run_to_stop(fixture &f, int limit = 200000)
{
	for (int total = 0; total < limit && !m68ki_cpu.stopped; total += 100)
		f.run(100);
}

// Entry points at fixed offsets from CODE; the test installs the vectors.
const char *const os_source = R"(
start:	movea.l #0x7000,%a0
	move.l %a0,%usp
	move.w #0x0000,%sr          | user mode, mask 0
	moveq #1,%d0
	moveq #20,%d1
	moveq #22,%d2
	trap #0                     | call 1: d0 = d1 + d2
	move.l %d0,%d5
	divu.w #0,%d5               | zero divide: d6 += 1
	chk.w #5,%d5                | out of bounds: d6 += 0x10
	moveq #2,%d0
	trap #0                     | call 2: wait for an interrupt
	moveq #3,%d0
	trap #0                     | call 3: level 7
	moveq #0,%d0
	trap #0                     | call 0: the end

	.org 0x100
trap0:	cmp.w #1,%d0
	bne.s 1f
	move.l %d1,%d0
	add.l %d2,%d0
	rte
1:	cmp.w #2,%d0
	bne.s 2f
	stop #0x2000                | (A) woken by level 3
	rte
2:	cmp.w #3,%d0
	bne.s 3f
	stop #0x2700                | (B) woken by level 7, an edge the mask does not block
	move.w #0x2700,%sr          | level 7 still pending: an equal mask takes nothing
	move.l %d3,%d1
	move.w #0x2600,%sr          | a lower mask takes it at once
	move.l %d3,%d2
	stop #0x2700                | (C) woken by a new level 7 edge
	rte
3:	stop #0x2700                | (D) the end
	bra.s 3b

	.org 0x180
zdiv:	addq.l #1,%d6
	rte
	.org 0x1a0
chk:	add.l #0x10,%d6
	rte
	.org 0x1c0
level3:	addq.l #1,%d4
	rte
	.org 0x1e0
level7:	addq.l #1,%d3
	ori.w #0x0700,(%sp)         | return with the mask at 7
	rte
)";

struct os_run
{
	uint32_t d[8];
	uint32_t usp, a7, frame_pc, frame_format;
};

// Drives the program through its stops with the interrupts it waits for.
void drive_from_a(fixture &f, os_run &r, bool is_68000)
{
	f.line(3, LINE_HOLD);
	run_to_stop(f);                          // (B)
	f.line(7, LINE_ASSERT);
	run_to_stop(f);                          // (C)
	f.line(7, LINE_CLEAR);
	f.line(7, LINE_HOLD);
	run_to_stop(f);                          // (D)
	for (int n = 0; n < 8; n++)
		r.d[n] = f.reg(M68K_D0 + n);
	r.usp = f.reg(M68K_USP);
	r.a7 = f.a7();
	r.frame_pc = f.m.peek32(r.a7 + 2);
	r.frame_format = is_68000 ? 0 : f.m.peek16(r.a7 + 6);
}

void prepare_os(fixture &f, const std::vector<uint8_t> &code)
{
	load_program(f, code, CODE);
	f.m.poke32(5 * 4, CODE + 0x180);
	f.m.poke32(6 * 4, CODE + 0x1a0);
	f.m.poke32(27 * 4, CODE + 0x1c0);
	f.m.poke32(31 * 4, CODE + 0x1e0);
	f.m.poke32(32 * 4, CODE + 0x100);
}

TEST(M68kOperatingSystem, CallsInterruptsAndFramesPerType)
{
	struct type_case { int type; const char *option; bool is_68000; };
	for (const type_case &t : { type_case{ CPU_M68000, "-m68000", true }, type_case{ CPU_M68010, "-m68010", false },
	                            type_case{ CPU_M68020, "-m68020", false } })
	{
		SCOPED_TRACE(t.option);
		std::string messages;
		const std::vector<uint8_t> code = assemble_m68k(t.option, os_source, &messages);
		ASSERT_FALSE(code.empty()) << messages;
		fixture f({ t.type });
		prepare_os(f, code);
		run_to_stop(f);                          // (A)
		ASSERT_TRUE(m68ki_cpu.stopped & 1);
		EXPECT_EQ(f.reg(M68K_D5), 42u) << "call 1";
		EXPECT_EQ(f.reg(M68K_D6), 0x11u) << "zero divide and CHK returned from";
		EXPECT_EQ(f.reg(M68K_SR), 0x2000u);

		os_run r;
		drive_from_a(f, r, t.is_68000);
		EXPECT_EQ(r.d[4], 1u) << "level 3 once";
		EXPECT_EQ(r.d[1], 1u) << "an equal mask takes nothing";
		EXPECT_EQ(r.d[2], 2u) << "MOVE #0x2600,SR takes the pending level 7";
		EXPECT_EQ(r.d[3], 3u);
		EXPECT_EQ(r.d[0], 0u);
		EXPECT_EQ(r.usp, 0x7000u) << "the user stack is balanced";
		// the end sits in the handler of the last TRAP, its frame on the supervisor stack
		EXPECT_EQ(r.a7, SSP - (t.is_68000 ? 6 : 8));
		uint32_t after_last_trap = 0;
		for (uint32_t a = 0; a + 1 < 0x100 && a + 1 < code.size(); a += 2)
			if (code[a] == 0x4e && code[a + 1] == 0x40)
				after_last_trap = CODE + a + 2;
		EXPECT_EQ(r.frame_pc, after_last_trap) << "the address after the last TRAP";
		EXPECT_EQ(r.frame_format, t.is_68000 ? 0u : 0x0080u);
	}
}

// The 68000 stopped at (A), saved, run to the end, then loaded and run again: the same
// end state.
TEST(M68kOperatingSystem, SaveStateOfAStoppedCpu)
{
	std::string messages;
	const std::vector<uint8_t> code = assemble_m68k("-m68000", os_source, &messages);
	ASSERT_FALSE(code.empty()) << messages;
	fixture f({ CPU_M68000 });
	prepare_os(f, code);
	run_to_stop(f);
	ASSERT_TRUE(m68ki_cpu.stopped & 1);

	cpuintrf_push_context(0);
	m68k_presave();
	cpuintrf_pop_context();
	const std::vector<uint8_t> image = f.m.save_cpu_state();
	std::vector<uint8_t> ram(0x10000);
	for (uint32_t a = 0; a < ram.size(); a++)
		ram[a] = f.m.peek8(a);

	os_run first;
	drive_from_a(f, first, true);

	f.m.reset_cpu();
	for (uint32_t a = 0; a < ram.size(); a++)
		f.m.poke8(a, ram[a]);
	f.m.load_cpu_state(image);
	cpuintrf_push_context(0);
	m68k_postload();
	cpuintrf_pop_context();
	EXPECT_EQ(f.run(100), 100) << "still stopped";
	EXPECT_EQ(f.reg(M68K_D5), 42u);

	os_run second;
	drive_from_a(f, second, true);
	for (int n = 0; n < 8; n++)
		EXPECT_EQ(second.d[n], first.d[n]) << "D" << n;
	EXPECT_EQ(second.usp, first.usp);
	EXPECT_EQ(second.a7, first.a7);
	EXPECT_EQ(second.frame_pc, first.frame_pc);
}

// With M set on a 68020 an interrupt writes its format 0 frame on the master stack and
// a throwaway frame on the interrupt stack; one RTE removes both.
TEST(M68kOperatingSystem, MasterStackInterruptAndRte)
{
	fixture f({ CPU_M68020 });
	const uint32_t isp = 0x7000, msp = 0x6000;
	f.code(CODE, { 0x46fc, 0x3000, NOP, NOP, NOP });        // MOVE #0x3000,SR: M set, mask 0
	f.code(fixture::handler(26), { RTE });
	f.set_reg(M68K_ISP, isp);
	f.set_reg(M68K_MSP, msp);
	f.run(1);
	EXPECT_EQ(f.a7(), msp);
	f.line(2, LINE_HOLD);
	EXPECT_EQ(f.pc(), fixture::handler(26));
	EXPECT_EQ(f.a7(), isp - 8) << "on the interrupt stack";
	EXPECT_EQ(f.m.peek16(isp - 8), 0x3000 | 0x2000);
	EXPECT_EQ(f.m.peek16(isp - 2), 0x1000 | 26 * 4) << "throwaway frame";
	EXPECT_EQ(f.m.peek16(msp - 2), 26 * 4) << "format 0 on the master stack";
	EXPECT_EQ(f.m.peek32(msp - 6), CODE + 4);
	EXPECT_EQ(f.reg(M68K_SR) & 0x3700, 0x2200u) << "M cleared, mask 2";
	f.run(1);                                               // the RTE
	EXPECT_EQ(f.pc(), CODE + 4);
	EXPECT_EQ(f.a7(), msp);
	EXPECT_EQ(f.reg(M68K_SR), 0x3000u);
	EXPECT_EQ(f.reg(M68K_ISP), isp);
}

TEST(M68kCSuite, ResultsOnTheOutputPort)
{
	std::string messages;
	const std::vector<uint8_t> code = m68kcsuite::build(&messages);
	ASSERT_FALSE(code.empty()) << messages;
	for (int type : { CPU_M68000, CPU_M68010, CPU_M68020 })
	{
		fixture f({ type });
		load_program(f, code, m68kcsuite::ORIGIN);
		f.set_reg(M68K_PC, m68kcsuite::ORIGIN);
		f.set_reg(M68K_PREF_ADDR, 1);
		run_to_stop(f, 50000000);
		ASSERT_TRUE(m68ki_cpu.stopped & 1) << "pc " << std::hex << f.pc();
		const std::vector<uint32_t> expected = m68kcsuite::expected();
		for (int k = 0; k < m68kcsuite::RESULTS; k++)
			EXPECT_EQ(f.m.peek32(m68kcsuite::PORT + 4 * uint32_t(k)), expected[size_t(k)]) << "result " << k << " type " << type;
	}
}

}   // anonymous namespace
