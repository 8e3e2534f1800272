// M37710 on-chip peripherals: the register block, the timers on the real scheduler,
// external counts, and the priority interrupt controller with its ties.
#include "m37710test.h"

#include "cpu/m37710/m37710periph.h"

using namespace m37710test;

namespace {

// Every vector of lines 0-15 points at 0xA000 + 16 x line, where a NOP stands.
void place_vectors(cpu_fixture &f)
{
	for (uint32_t line = 0; line < 16; line++)
	{
		f.poke16(0xffd6 + 2 * line, uint16_t(0xa000 + 16 * line));
		f.poke(0xa000 + 16 * line, { 0xea });
	}
}

attotime micros(int64_t us) { return test_time(0, us * 1000000000000LL); }

}   // namespace

struct priority_case
{
	const char *name;
	std::vector<std::pair<int, int>> lines;    // line, level
	uint32_t ipl;
	int winner;                                // -1: none
};

class M37710Priority : public ::testing::TestWithParam<priority_case> {};

TEST_P(M37710Priority, WinnerAndTies)
{
	static const uint8_t control[16] = { 0x70, 0x73, 0x74, 0x71, 0x72, 0x7c, 0x7b, 0x7a, 0x79, 0x78, 0x77, 0x76, 0x75, 0x7f, 0x7e, 0x7d };
	const priority_case &t = GetParam();
	cpu_fixture f;
	place_vectors(f);
	f.with_context([&t](m37710i_cpu_struct &c) {
		c.flag_i = 0;
		c.ipl = t.ipl;
		c.s = 0x1fff;
		for (auto [line, level] : t.lines)
		{
			c.m37710_regs[control[line]] = uint8_t(level);
			c.line_irq |= 1u << line;
		}
	});
	f.code(0x8000, { 0xea });
	f.step();
	if (t.winner < 0)
	{
		EXPECT_EQ(f.pc(), 0x8001u) << t.name;
		return;
	}
	EXPECT_EQ(f.pc(), 0xa000u + 16 * t.winner + 1) << t.name;
	int level = 0;
	for (auto [line, lv] : t.lines)
		if (line == t.winner)
			level = lv & 7;
	auto c = f.ctx();
	EXPECT_EQ(c.ipl, uint32_t(level)) << t.name;
	// timers and A-D are released, external inputs stay asserted
	EXPECT_EQ((c.line_irq >> t.winner) & 1, t.winner >= 13 ? 1u : 0u) << t.name;
	if (t.winner <= 12)
	{
		EXPECT_EQ(c.m37710_regs[control[t.winner]], uint8_t(level | 0x08)) << t.name;
	}
}

INSTANTIATE_TEST_SUITE_P(Table, M37710Priority, ::testing::Values(
	priority_case{ "tie: external 0 before timer A0", { { 12, 3 }, { 15, 3 } }, 0, 15 },
	priority_case{ "higher level wins", { { 12, 4 }, { 15, 3 } }, 0, 12 },
	priority_case{ "tie: A0 before B2", { { 12, 2 }, { 5, 2 } }, 0, 12 },
	priority_case{ "tie: B2 before A-D", { { 5, 2 }, { 0, 2 } }, 0, 5 },
	priority_case{ "level equal to IPL", { { 9, 3 } }, 3, -1 },
	priority_case{ "level above IPL", { { 9, 3 } }, 2, 9 },
	priority_case{ "level 0 never", { { 9, 0 } }, 0, -1 },
	priority_case{ "external input 2", { { 13, 7 }, { 14, 6 } }, 0, 13 }
));

TEST(M37710Interrupts, MaskedLineEndsAWaitWithoutEntry)
{
	cpu_fixture f;
	place_vectors(f);
	f.with_context([](m37710i_cpu_struct &c) { c.stopped = 1; c.flag_i = 4; c.m37710_regs[0x7d] = 5; });
	f.m.set_info(CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ0, 1);
	auto c = f.ctx();
	EXPECT_EQ(c.stopped, 0u);
	EXPECT_EQ(c.line_irq, 1u << 15);
	EXPECT_EQ(c.m37710_regs[0x7d], 5);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ0, 0);
	EXPECT_EQ(f.ctx().m37710_regs[0x7d], 0x0d);
	EXPECT_EQ(f.ctx().line_irq, 0u);
}

TEST(M37710Block, ReadsWritesAndWordMasks)
{
	cpu_fixture f;
	std::vector<uint32_t> ports;
	f.m.io_read = [&ports](uint32_t port) { ports.push_back(port); return uint8_t(0x40 + port); };
	f.with_context([](m37710i_cpu_struct &c) { c.m37710_regs[0x70] = 0x05; });
	f.with_context([](m37710i_cpu_struct &) {
		EXPECT_EQ(m37710_internal_word_r(1, 0), 0x4140);
		EXPECT_EQ(m37710_internal_word_r(0x38, 0) & 0xff, 0x0d);      // 0x70 reads with bit 3
		EXPECT_EQ(m37710_internal_word_r(0x1a, 0) >> 8, 0xff);         // 0x35 reads 0xFF
		m37710_internal_word_w(0x20, 0x1234, 0x00ff);                 // high byte only: 0x41
		m37710_internal_word_w(0x30, 0xffff, 0);                      // the watchdog stores nothing
		m37710_internal_word_w(0x31, 0xabcd, 0x1234);                 // any other mask writes nothing
	});
	EXPECT_EQ(ports, (std::vector<uint32_t>{ 0, 1 }));
	auto c = f.ctx();
	EXPECT_EQ(c.m37710_regs[0x40], 0);
	EXPECT_EQ(c.m37710_regs[0x41], 0x12);
	EXPECT_EQ(c.m37710_regs[0x60], 0);
	EXPECT_EQ(c.m37710_regs[0x62], 0);
}

// Timer A0 at 16 MHz, register 0x0063, factor 16: an interrupt every 100 us through
// 0xFFEE, each raising 0x75 by 0x04; the handler counts in internal RAM.
TEST(M37710Timers, TimerA0OnTheScheduler)
{
	cpu_fixture f(1, CPU_M37710, 16000000);
	f.poke16(0xffee, 0x9000);
	f.poke(0x9000, { 0xee, 0x00, 0x01, 0x40 });    // INC $0100; RTI
	f.code(0x8000, { 0x58, 0x80, 0xfe });          // CLI; BRA *
	f.poke8(0x56, 0x40);
	f.poke8(0x46, 0x63);
	f.poke8(0x47, 0x00);
	f.poke8(0x40, 0x01);
	EXPECT_EQ(f.ctx().reload[0].attoseconds, 100000000000000LL);
	f.m.test_machine::run_until(micros(950));
	EXPECT_EQ(f.peek16(0x100), 9);
	EXPECT_EQ(f.ctx().m37710_regs[0x75] & 0x07, 0x04);
	f.m.test_machine::run_until(micros(1050));
	EXPECT_EQ(f.peek16(0x100), 10);
	// a second start from a set bit does not restart; clearing the bit does not stop
	f.poke8(0x40, 0x01);
	f.poke8(0x40, 0x00);
	f.m.test_machine::run_until(micros(1550));
	EXPECT_EQ(f.peek16(0x100), 15);
}

TEST(M37710Timers, TwoChipsKeepTheirOwnTimers)
{
	cpu_fixture f(2, CPU_M37710, 16000000);
	f.poke16(0xffee, 0x9000);
	f.poke(0x9000, { 0xee, 0x00, 0x01, 0x40 });
	f.poke(0x8000, { 0x58, 0x80, 0xfe });
	for (int cpunum = 0; cpunum < 2; cpunum++)
	{
		f.set_pc(0x8000, cpunum);
		f.poke8(0x56, 0x40, cpunum);
		f.poke8(0x46, cpunum == 0 ? 0x63 : 0xc7, cpunum);
		f.poke8(0x40, 0x01, cpunum);
	}
	f.m.test_machine::run_until(micros(1050));
	EXPECT_EQ(f.peek16(0x100, 0), 10);
	EXPECT_EQ(f.peek16(0x100, 1), 5);
	EXPECT_EQ(f.peek(0x46, 1), 0xc7);
}

TEST(M37710Timers, EventCounterOnInputLine28)
{
	cpu_fixture f;
	f.poke8(0x5d, 0x01);    // B2 in event-counter mode
	f.poke8(0x54, 0xff);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 28, 1);
	EXPECT_EQ(f.peek16(0x54), 0x00ff);    // count start bit clear
	f.poke8(0x40, 0x80);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 28, 1);
	EXPECT_EQ(f.peek16(0x54), 0x0100);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 28, 0);
	EXPECT_EQ(f.peek16(0x54), 0x0100);
	f.poke8(0x5d, 0x00);
	f.m.set_info(CPUINFO_INT_INPUT_STATE + 28, 1);
	EXPECT_NE(f.m.log.find("M37710: external tick for timer 7, not in event counter mode!"), std::string::npos) << f.m.log;
	EXPECT_EQ(f.peek16(0x54), 0x0100);
}
