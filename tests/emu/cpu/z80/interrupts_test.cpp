// Interrupt acceptance: modes 0, 1 and 2, NMI (also out of HALT), the delay after EI,
// HALT and its cycle skipping, pulsed and held lines, and the idle-loop shortcut.
#include "z80test.h"

namespace {

class Z80Interrupt : public Z80Test
{
protected:
	void SetUp() override
	{
		Z80Test::SetUp();
		machine();
		clear_registers();
		m->set_reg(Z80_SP, 0x2000);
	}

	uint16_t stacked()
	{
		const uint16_t sp = uint16_t(m->reg(Z80_SP));
		return m->ram()[sp] | (m->ram()[uint16_t(sp + 1)] << 8);
	}

	// Delivers a line change to the core as the CPU interface does.
	void core_line(int line, int state)
	{
		cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + line, state);
	}
};

// Maskable interrupt acceptance by mode and vector: where it goes, what it pushes and costs.
struct irq_case
{
	const char *name;
	int im;
	uint32_t vector;
	int pc;            // new PC
	bool pushes;
	int cycles;        // acceptance alone
};

std::ostream &operator<<(std::ostream &os, const irq_case &c) { return os << c.name; }

class Z80InterruptMode : public Z80Interrupt, public testing::WithParamInterface<irq_case> {};

TEST_P(Z80InterruptMode, AcceptsThroughTheVector)
{
	const irq_case &c = GetParam();
	// the mode-2 table entry at 0x12ff / 0x1300; NOPs everywhere else
	m->ram()[0x12ff] = 0x56;
	m->ram()[0x1300] = 0x34;
	m->set_reg(Z80_I, 0x12);
	m->set_reg(Z80_IM, c.im);
	m->set_reg(Z80_IFF1, 1);
	m->set_reg(Z80_IFF2, 1);
	m->set_pc(0x1000);
	cpu_set_input_line_and_vector(0, 0, LINE_ASSERT, int(c.vector));
	timer_advance_to(timer_get_time());

	// the acceptance, then the NOP at the target
	EXPECT_EQ(m->run_cycles(1), c.cycles + 4);
	EXPECT_EQ(m->reg(Z80_PC), (c.pc + 1) & 0xffff);
	EXPECT_EQ(m->reg(Z80_IFF1), 0);
	EXPECT_EQ(m->reg(Z80_IFF2), 0);
	if (c.pushes)
	{
		EXPECT_EQ(m->reg(Z80_SP), 0x1ffe);
		EXPECT_EQ(stacked(), 0x1000);
	}
	else
		EXPECT_EQ(m->reg(Z80_SP), 0x2000);
	EXPECT_EQ(m->get_info(CPUINFO_INT_PREVIOUSPC), c.pc) << "the NOP was the instruction after acceptance";
}

const irq_case irq_cases[] =
{
	{ "im1", 1, 0xff, 0x0038, true, 13 },
	{ "im1_ignores_vector", 1, 0x12, 0x0038, true, 13 },
	{ "im0_default_rst38", 0, 0xff, 0x0038, true, 13 },
	{ "im0_rst10", 0, 0xd7, 0x0010, true, 13 },
	{ "im0_any_byte_is_a_restart", 0, 0x08, 0x0008, true, 13 },
	{ "im0_call", 0, 0xcd1234, 0x1234, true, 19 },
	{ "im0_jp", 0, 0xc31234, 0x1234, false, 12 },
	{ "im2", 2, 0xff, 0x3456, true, 17 },
	{ "im3_is_mode0", 3, 0xcf, 0x0008, true, 13 },
};
INSTANTIATE_TEST_SUITE_P(Modes, Z80InterruptMode, testing::ValuesIn(irq_cases), [](const testing::TestParamInfo<irq_case> &i) { return std::string(i.param.name); });

TEST_F(Z80Interrupt, NmiLeavesHaltAndKeepsIff2)
{
	m->ram()[0x1000] = 0x76;    // HALT
	m->set_reg(Z80_IFF1, 1);
	m->set_reg(Z80_IFF2, 1);
	m->set_pc(0x1000);
	m->run_cycles(100);
	ASSERT_EQ(m->reg(Z80_HALT), 1);
	ASSERT_EQ(m->reg(Z80_PC), 0x1000);

	m->set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 1);
	EXPECT_EQ(m->run_cycles(1), 11 + 4);
	EXPECT_EQ(m->reg(Z80_HALT), 0);
	EXPECT_EQ(m->reg(Z80_PC), 0x0067);
	EXPECT_EQ(stacked(), 0x1001);
	EXPECT_EQ(m->reg(Z80_IFF1), 0);
	EXPECT_EQ(m->reg(Z80_IFF2), 1);
}

TEST_F(Z80Interrupt, NmiNeedsARisingEdge)
{
	m->set_pc(0x1000);
	core_line(LINE_NMI, 1);
	core_line(LINE_NMI, 1);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_SP), 0x1ffe) << "one NMI";
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_SP), 0x1ffe) << "asserting again is no edge";

	core_line(LINE_NMI, 0);
	core_line(LINE_NMI, 1);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_SP), 0x1ffc) << "clear then assert is a second NMI";
}

TEST_F(Z80Interrupt, PulsesReachTheCoreAsEdgesOnly)
{
	m->set_reg(Z80_IM, 1);
	m->set_reg(Z80_IFF1, 1);
	m->set_pc(0x1000);
	core_line(0, 1);
	core_line(0, 0);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x1001) << "a pulsed IRQ is never seen";

	core_line(LINE_NMI, 1);
	core_line(LINE_NMI, 0);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x0067) << "a pulsed NMI is taken at the next execute call";
}

TEST_F(Z80Interrupt, EiDelaysAcceptanceByOneInstruction)
{
	const uint8_t code[] = { 0xfb, 0x00, 0x00 };   // EI; NOP; NOP
	m->load(0x1000, code, sizeof(code));
	m->set_reg(Z80_IM, 1);
	m->set_pc(0x1000);
	core_line(0, 1);

	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x1001);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x1002) << "the NOP after EI runs first";
	m->run_cycles(1);
	EXPECT_EQ(stacked(), 0x1002);
	EXPECT_EQ(m->reg(Z80_PC), 0x0039);
}

TEST_F(Z80Interrupt, ARunOfEiKeepsPostponing)
{
	const uint8_t code[] = { 0xfb, 0xfb, 0xfb, 0x00 };
	m->load(0x1000, code, sizeof(code));
	m->set_reg(Z80_IM, 1);
	m->set_pc(0x1000);
	core_line(0, 1);
	EXPECT_EQ(m->run_cycles(12), 12);
	EXPECT_EQ(m->reg(Z80_PC), 0x1003);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x1004) << "the NOP after the last EI";
	m->run_cycles(1);
	EXPECT_EQ(stacked(), 0x1004);
}

TEST_F(Z80Interrupt, EiAtTheEndOfASliceStillDelays)
{
	const uint8_t code[] = { 0xfb, 0x00, 0x00 };
	m->load(0x1000, code, sizeof(code));
	m->set_reg(Z80_IM, 1);
	m->set_pc(0x1000);
	core_line(0, 1);
	m->run_cycles(1);
	const std::vector<uint8_t> saved = m->save_cpu_state();   // the delay is part of the state
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x1002);
	m->load_cpu_state(saved);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x1002) << "restored state keeps the delay";
}

TEST_F(Z80Interrupt, HaltBurnsTheBudgetInFourCycleSteps)
{
	m->ram()[0x1000] = 0x76;
	m->set_pc(0x1000);
	EXPECT_EQ(m->run_cycles(14), 16) << "10 cycles left after the HALT's 4: three more steps";
	EXPECT_EQ(m->reg(Z80_R), 4);
	EXPECT_EQ(m->reg(Z80_PC), 0x1000);
	EXPECT_EQ(m->run_cycles(0), 4) << "execute(0) runs one instruction";
}

TEST_F(Z80Interrupt, HaltWithTheLineAssertedButDisabledRepeats)
{
	m->ram()[0x1000] = 0x76;
	m->set_pc(0x1000);
	core_line(0, 1);
	EXPECT_EQ(m->run_cycles(40), 40);
	EXPECT_EQ(m->reg(Z80_R), 10) << "one pass per HALT, 4 cycles each";
	EXPECT_EQ(m->reg(Z80_HALT), 1);

	m->set_reg(Z80_IM, 1);
	m->set_reg(Z80_IFF1, 1);
	m->run_cycles(1);
	EXPECT_EQ(stacked(), 0x1001) << "acceptance steps past the HALT";
	EXPECT_EQ(m->reg(Z80_HALT), 0);
}

TEST_F(Z80Interrupt, UndefinedPrefixBeforeHaltRepeatsThePlainHalt)
{
	const uint8_t code[] = { 0xdd, 0x76 };
	m->load(0x2000, code, sizeof(code));
	m->set_pc(0x2000);
	EXPECT_EQ(m->run_cycles(14), 16);
	EXPECT_EQ(m->reg(Z80_PC), 0x2001);
	EXPECT_EQ(m->reg(Z80_R), 2 + 3);
	EXPECT_EQ(count_lines(m->log, "ill. opcode"), 1);

	m->set_reg(Z80_IM, 1);
	m->set_reg(Z80_IFF1, 1);
	core_line(0, 1);
	m->run_cycles(1);
	EXPECT_EQ(stacked(), 0x2002);
}

TEST_F(Z80Interrupt, HeldLineIsReleasedByTheAcknowledge)
{
	m->set_reg(Z80_IM, 1);
	m->set_reg(Z80_IFF1, 1);
	m->set_pc(0x1000);
	m->set_input_line(0, LINE_HOLD);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 1);
	m->run_cycles(1);
	EXPECT_EQ(m->reg(Z80_PC), 0x0039);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 0), 0) << "cleared before acceptance finished";
}

TEST_F(Z80Interrupt, InterruptBetweenBlockStepsPushesTheEdByte)
{
	const uint8_t code[] = { 0xed, 0xb0 };          // LDIR
	m->load(0x1000, code, sizeof(code));
	m->ram()[0x0039] = 0xc9;                        // NOP; RET
	m->set_reg(Z80_BC, 4);
	m->set_reg(Z80_HL, 0x3000);
	m->set_reg(Z80_DE, 0x4000);
	m->set_reg(Z80_IM, 1);
	m->set_reg(Z80_IFF1, 1);
	m->set_pc(0x1000);

	EXPECT_EQ(m->run_cycles(1), 21);
	core_line(0, 1);
	m->run_cycles(1);
	EXPECT_EQ(stacked(), 0x1000);
	EXPECT_EQ(m->reg(Z80_BC), 3);
	core_line(0, 0);
	EXPECT_EQ(m->run_cycles(30), 10 + 21) << "RET, then the next step";
	EXPECT_EQ(m->reg(Z80_PC), 0x1000) << "back in the copy";
	EXPECT_EQ(m->reg(Z80_BC), 2);
	EXPECT_EQ(m->run_cycles(21 + 16), 21 + 16) << "the copy goes on";
	EXPECT_EQ(m->reg(Z80_BC), 0);
	EXPECT_EQ(m->reg(Z80_PC), 0x1002);
}

TEST_F(Z80Interrupt, BlockStepsSpanTimeslices)
{
	const uint8_t code[] = { 0xed, 0xb0 };
	m->load(0x1000, code, sizeof(code));
	m->set_reg(Z80_BC, 3);
	m->set_reg(Z80_HL, 0x3000);
	m->set_reg(Z80_DE, 0x4000);
	m->set_pc(0x1000);
	EXPECT_EQ(m->run_cycles(25), 42);
	EXPECT_EQ(m->reg(Z80_BC), 1);
	EXPECT_EQ(m->reg(Z80_PC), 0x1000);
	EXPECT_EQ(m->run_cycles(1), 16);
	EXPECT_EQ(m->reg(Z80_PC), 0x1002);
}

TEST_F(Z80Interrupt, LdirWithBcZeroCopies64K)
{
	const uint8_t code[] = { 0xed, 0xb0 };
	m->load(0x1000, code, sizeof(code));
	m->set_reg(Z80_BC, 0);
	m->set_reg(Z80_HL, 0x2000);
	m->set_reg(Z80_DE, 0x2000);   // onto itself, so the code stays
	m->set_pc(0x1000);
	EXPECT_EQ(m->run_cycles(65535 * 21 + 1), 65535 * 21 + 16);
	EXPECT_EQ(m->reg(Z80_BC), 0);
	EXPECT_EQ(m->reg(Z80_PC), 0x1002);
}

TEST_F(Z80Interrupt, IdleLoopsSkipWholePasses)
{
	struct idle_case
	{
		const char *name;
		std::vector<uint8_t> code;   // at 0x2000
		int pc;                      // where execution starts
		int budget;
		int cycles;                  // returned
		int r;                       // R advance
	};
	const idle_case cases[] =
	{
		// JR $: 12 + 120 left: 10 more passes
		{ "jr_self", { 0x18, 0xfe }, 0x2000, 132, 132, 11 },
		// JP $ with 95 left: 9 passes, 5 cycles remain for one more JP
		{ "jp_self", { 0xc3, 0x00, 0x20 }, 0x2000, 10 + 95, 10 + 90 + 10, 1 + 9 + 1 },
		// NOP; JR -3: 8 passes of 16 cycles after the first JR
		{ "nop_jr", { 0x00, 0x18, 0xfd }, 0x2001, 12 + 4 + 128, 12 + 4 + 128, 1 + 1 + 16 },
		{ "ei_jr", { 0xfb, 0x18, 0xfd }, 0x2001, 12 + 4 + 64, 12 + 4 + 64, 1 + 1 + 8 },
		{ "ld_sp_jp", { 0x31, 0x00, 0x30, 0xc3, 0x00, 0x20 }, 0x2003, 10 + 10 + 40, 10 + 10 + 40, 1 + 1 + 4 },
		// the shortcut needs the loop's shape
		{ "jr_to_other", { 0x00, 0x00, 0x18, 0xfc }, 0x2002, 12, 12, 1 },
		// DD 18 FE: the jump lands on its own 18 byte
		{ "dd_jr_self", { 0xdd, 0x18, 0xfe }, 0x2000, 104, 112, 2 + 8 + 1 },
	};
	for (const idle_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		memset(m->ram() + 0x2000, 0, 0x100);
		m->load(0x2000, c.code.data(), c.code.size());
		m->set_reg(Z80_R, 0);
		m->set_pc(uint32_t(c.pc));
		EXPECT_EQ(m->run_cycles(c.budget), c.cycles);
		EXPECT_EQ(m->reg(Z80_R) & 0x7f, c.r);
	}
}

TEST_F(Z80Interrupt, NoIdleSkippingWhileTheLineIsAsserted)
{
	const uint8_t code[] = { 0x18, 0xfe };
	m->load(0x2000, code, sizeof(code));
	m->set_pc(0x2000);
	core_line(0, 1);    // disabled, but asserted
	EXPECT_EQ(m->run_cycles(120), 120);
	EXPECT_EQ(m->reg(Z80_R), 10) << "every pass runs";
}

// An interrupt service program: IM 2, nested enabling, RETI.
TEST_F(Z80Interrupt, Mode2ProgramServesAndReturns)
{
	load_program(R"(
	org 0x1000
	jr start
	nop
	nop
	dw isr		; vector 4 of the table at 0x1000
start:	ld sp, 0x2000
	ld a, 0x10
	ld i, a
	im 2
	ei
loop:	inc b
	jr loop
isr:	inc c
	ei
	reti
)", 0x1000);
	m->set_pc(0x1000);
	m->run_cycles(200);
	EXPECT_EQ(m->reg(Z80_C), 0);
	cpu_set_input_line_and_vector(0, 0, LINE_HOLD, 0x04);
	timer_advance_to(timer_get_time());
	m->run_cycles(200);
	EXPECT_EQ(m->reg(Z80_C), 1);
	EXPECT_EQ(m->reg(Z80_IFF1), 1);
	EXPECT_EQ(m->reg(Z80_SP), 0x2000);
}

} // namespace
