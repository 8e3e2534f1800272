// Interrupt acceptance: priority and vectors, the acknowledge callback, the delay after
// EI, RETI, HALT with IME set and clear under both HALT models, and the unused bits 5-7.
#include "z80gbtest.h"

#include "cpuint.h"

namespace {

std::vector<int> acknowledged;
int record_ack(int line)
{
	acknowledged.push_back(line);
	return 0xFF;
}

const uint8_t EI = 0xFB, DI = 0xF3, NOP = 0x00, HALT = 0x76, INC_A = 0x3C, RETI = 0xD9;

}   // namespace

class Z80GBInterrupts : public Z80GBTest
{
protected:
	void SetUp() override { acknowledged.clear(); }

	void start(const z80gb_config *config = nullptr)
	{
		machine(config);
		cpu_set_irq_callback(0, record_ack);
	}
};

TEST_F(Z80GBInterrupts, LinesAreTakenByPriorityAtTheirVectors)
{
	struct row { int ie, iflags, line, if_after; };
	const row rows[] = {
		{ 0x1F, 0x01, 0, 0x00 },
		{ 0x1F, 0x06, 1, 0x04 },
		{ 0x05, 0x05, 0, 0x04 },
		{ 0x1C, 0x1F, 2, 0x1B },
		{ 0x18, 0x18, 3, 0x10 },
		{ 0x10, 0x10, 4, 0x00 },
		{ 0xFF, 0xF0, 4, 0xE0 },
		{ 0xE0, 0xE0, -1, 0xE0 },   // bits 5-7 start nothing
		{ 0x00, 0x1F, -1, 0x1F },
		{ 0x0A, 0x05, -1, 0x05 },
	};
	start();
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << "IE " << r.ie << " IF " << r.iflags);
		acknowledged.clear();
		run_code({ EI, NOP, NOP, NOP }, { { Z80GB_IE, r.ie }, { Z80GB_IF, r.iflags } }, 0);
		EXPECT_EQ(m->run_cycles(1), 4);   // EI
		EXPECT_EQ(m->run_cycles(1), 4);   // the NOP after EI always runs first
		EXPECT_EQ(reg(Z80GB_PC), CODE + 2);
		if (r.line < 0)
		{
			EXPECT_EQ(m->run_cycles(1), 4);
			EXPECT_EQ(reg(Z80GB_PC), CODE + 3);
			EXPECT_TRUE(acknowledged.empty());
		}
		else
		{
			// 20 for the acceptance, 4 for the handler's first instruction in the same step
			EXPECT_EQ(m->run_cycles(1), 24);
			EXPECT_EQ(reg(Z80GB_PC), 0x40 + 8 * r.line + 1);
			EXPECT_EQ(reg(Z80GB_SP), STACK - 2);
			EXPECT_EQ(m->peek8(STACK - 2) | (m->peek8(STACK - 1) << 8), CODE + 2);
			EXPECT_EQ(acknowledged, std::vector<int>{ r.line });
		}
		EXPECT_EQ(reg(Z80GB_IF), r.if_after);
	}
}

TEST_F(Z80GBInterrupts, InputLinesSetAndClearTheirRequestBits)
{
	start();
	run_code({ EI, NOP, NOP }, { { Z80GB_IE, 0x1F } }, 0);
	m->set_input_line(3, 1);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 3), 8);
	EXPECT_EQ(reg(Z80GB_IF), 0x08);
	m->set_input_line(3, 0);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + 3), 0);
	// a line held until acknowledged is taken once and then cleared
	m->set_input_line(2, LINE_HOLD);
	m->run_cycles(1);
	m->run_cycles(1);
	EXPECT_EQ(m->run_cycles(1), 24);
	EXPECT_EQ(reg(Z80GB_PC), 0x51);
	EXPECT_EQ(acknowledged, std::vector<int>{ 2 });
	EXPECT_EQ(reg(Z80GB_IF), 0);
}

TEST_F(Z80GBInterrupts, DiCancelsAndRetiEnablesWithoutDelay)
{
	start();
	// EI then DI at once: the pending request is never taken
	run_code({ EI, DI, NOP, NOP }, { { Z80GB_IE, 1 }, { Z80GB_IF, 1 } }, 4);
	EXPECT_EQ(reg(Z80GB_PC), CODE + 4);
	EXPECT_TRUE(acknowledged.empty());

	// RETI returns and the very next check accepts
	memset(m->ram(), 0, 0x10000);
	m->poke8(CODE, RETI);
	m->poke8(STACK - 2, 0x00);
	m->poke8(STACK - 1, 0x20);
	prepare(CODE, { { Z80GB_SP, STACK - 2 }, { Z80GB_IE, 1 }, { Z80GB_IF, 1 } });
	EXPECT_EQ(m->run_cycles(1), 16);
	EXPECT_EQ(reg(Z80GB_PC), 0x2000);
	EXPECT_EQ(m->run_cycles(1), 24);
	EXPECT_EQ(reg(Z80GB_PC), 0x41);
	EXPECT_EQ(m->peek8(STACK - 2) | (m->peek8(STACK - 1) << 8), 0x2000);
}

TEST_F(Z80GBInterrupts, HaltWithImeSetWaitsAndThenTakesTheInterrupt)
{
	start();
	run_code({ EI, HALT, INC_A }, { { Z80GB_IE, 0x02 } }, 2);
	EXPECT_EQ(reg(Z80GB_PC), CODE + 1);        // resting on HALT
	for (int i = 0; i < 3; i++)
		EXPECT_EQ(m->run_cycles(1), 4);
	EXPECT_EQ(m->run_cycles(100), 100);        // 25 halted steps of 4
	m->set_reg(Z80GB_IF, 0x01);                // not enabled: still halted
	EXPECT_EQ(m->run_cycles(1), 4);
	EXPECT_EQ(reg(Z80GB_PC), CODE + 1);
	m->set_input_line(1, 1);
	EXPECT_EQ(m->run_cycles(1), 24);
	EXPECT_EQ(reg(Z80GB_PC), 0x49);
	EXPECT_EQ(m->peek8(STACK - 2) | (m->peek8(STACK - 1) << 8), CODE + 2);
	EXPECT_EQ(reg(Z80GB_AF) >> 8, 0);
	EXPECT_EQ(reg(Z80GB_IF), 0x01);
}

TEST_F(Z80GBInterrupts, EiThenHaltWithARequestPending)
{
	start();
	run_code({ EI, HALT, INC_A }, { { Z80GB_IE, 0x04 }, { Z80GB_IF, 0x04 } }, 2);
	EXPECT_EQ(reg(Z80GB_PC), CODE + 1);
	EXPECT_EQ(m->run_cycles(1), 24);
	EXPECT_EQ(reg(Z80GB_PC), 0x51);
	EXPECT_EQ(m->peek8(STACK - 2) | (m->peek8(STACK - 1) << 8), CODE + 2);
	EXPECT_EQ(reg(Z80GB_AF) >> 8, 0);
}

TEST_F(Z80GBInterrupts, HaltWithImeClearUnderBothModels)
{
	struct row
	{
		uint8_t quirks;
		bool pending_at_halt;   // the request stands when HALT runs
		int wake_cycles;        // the step that ends HALT (its INC A included)
		int a_after_wake;
	};
	const row rows[] = {
		{ 1, false, 4, 1 },   // resumes after HALT at no extra cost
		{ 1, true, 4, 1 },    // the byte after HALT runs twice: INC A, INC A
		{ 0, false, 8, 1 },   // 4 extra cycles, no repeat
		{ 0, true, 8, 1 },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << "quirks " << int(r.quirks) << " pending " << r.pending_at_halt);
		const z80gb_config config = { nullptr, r.quirks, nullptr };
		start(&config);
		// HALT; INC A; INC B: the repeat shows as A = 2 with PC still before INC B
		run_code({ HALT, INC_A, 0x04, NOP }, { { Z80GB_IE, 0x01 }, { Z80GB_IF, r.pending_at_halt ? 0x01 : 0x00 } }, 1);
		EXPECT_EQ(reg(Z80GB_PC), CODE);
		if (!r.pending_at_halt)
		{
			EXPECT_EQ(m->run_cycles(1), 4);       // halted
			m->set_input_line(0, 1);
		}
		EXPECT_EQ(m->run_cycles(1), r.wake_cycles);
		EXPECT_EQ(reg(Z80GB_AF) >> 8, r.a_after_wake);
		EXPECT_EQ(reg(Z80GB_IF), 0);             // the request is dropped
		EXPECT_TRUE(acknowledged.empty());
		m->run_cycles(1);
		const bool repeat = r.quirks == 1 && r.pending_at_halt;
		EXPECT_EQ(reg(Z80GB_AF) >> 8, repeat ? 2 : 1);
		EXPECT_EQ(reg(Z80GB_BC) >> 8, repeat ? 0 : 1);
		EXPECT_EQ(reg(Z80GB_PC), repeat ? CODE + 2 : CODE + 3);
		m->stop();
		delete m;
		m = nullptr;
	}
}

TEST_F(Z80GBInterrupts, HaltStaysWhenOnlyBitsFiveToSevenArePending)
{
	start();
	run_code({ HALT, INC_A }, { { Z80GB_IE, 0xE0 }, { Z80GB_IF, 0xE0 } }, 1);
	EXPECT_EQ(m->run_cycles(40), 40);
	EXPECT_EQ(reg(Z80GB_PC), CODE);
	EXPECT_EQ(reg(Z80GB_AF) >> 8, 0);
}

TEST_F(Z80GBInterrupts, HaltEndsWithOneBitClearedAndLowerRequestsKept)
{
	start();
	// IME clear: line 1 ends HALT and is dropped; line 3 keeps its request
	run_code({ HALT, NOP }, { { Z80GB_IE, 0x0A } }, 1);
	m->set_reg(Z80GB_IF, 0x0A);
	m->run_cycles(1);
	EXPECT_EQ(reg(Z80GB_IF), 0x08);
	EXPECT_EQ(reg(Z80GB_PC), CODE + 2);
}
