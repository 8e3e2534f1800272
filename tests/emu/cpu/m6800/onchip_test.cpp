// The 6801-class on-chip peripherals: ports and DDRs, the free-running counter with its
// compare, overflow and capture flags and their read sequences, timer interrupts, the
// serial interface on its scheduler timers (loopback from port 2 bit 4 to bit 3,
// overrun and framing errors), and two such CPUs in one machine.
#include <ostream>
#include <string>
#include <vector>

#include "m6800test.h"

using namespace m6800test;

namespace {

constexpr uint16_t CODE = 0x1000;
constexpr uint16_t STACK = 0x7000;
constexpr uint16_t OCI_HANDLER = 0x3300, TOI_HANDLER = 0x3600, ICI_HANDLER = 0x3400, SCI_HANDLER = 0x3700;
constexpr uint8_t OCF = M6800_TCSR_OCF, TOF = M6800_TCSR_TOF, ICF = M6800_TCSR_ICF;

// register offsets
enum { P1DDR = 0x00, P2DDR = 0x01, P1DATA = 0x02, P2DATA = 0x03, TCSR = 0x08, CTRH = 0x09, CTRL = 0x0a, OCRH = 0x0b,
	OCRL = 0x0c, ICRH = 0x0d, ICRL = 0x0e, RMCR = 0x10, TRCSR = 0x11, RDR = 0x12, TDR = 0x13 };

class OnChip : public ::testing::Test
{
protected:
	OnChip() : f(CPU_HD63701)
	{
		f.poke16(0xfff4, OCI_HANDLER);
		f.poke16(0xfff2, TOI_HANDLER);
		f.poke16(0xfff6, ICI_HANDLER);
		f.poke16(0xfff0, SCI_HANDLER);
		for (uint16_t h : { OCI_HANDLER, TOI_HANDLER, ICI_HANDLER, SCI_HANDLER })
			f.poke(h, { 0x01, 0x01, 0x01, 0x01 });
		f.set_reg(M6800_S, STACK);
		f.set_reg(M6800_CC, M6800_CC_I);
	}

	uint16_t counter() { const uint8_t hi = f.reg_r(CTRH); return uint16_t(hi << 8 | f.reg_r(CTRL)); }
	// Idles on a branch to itself for the cycles.
	void idle(int cycles)
	{
		f.code(CODE, { 0x20, 0xfe });
		f.run(cycles);
	}

	cpu_fixture f;
};

TEST_F(OnChip, CounterHighWriteGivesFff8AndLowWriteLoadsTheLatch)
{
	f.reg_w(CTRH, 0x12);
	EXPECT_EQ(counter(), 0xfff8);
	f.reg_w(CTRL, 0x34);
	EXPECT_EQ(counter(), 0x1234);
}

TEST_F(OnChip, CounterFollowsCharges)
{
	f.code(CODE, { 0x01, 0x01, 0x01 });                   // NOP: 1 cycle on the HD63701
	const uint16_t before = counter();
	f.step();
	f.step();
	EXPECT_EQ(counter(), before + 2);
}

TEST_F(OnChip, OutputCompareSetsOcfAndMovesOn)
{
	f.reg_w(OCRH, 0x00);
	f.reg_w(OCRL, 0x40);
	idle(0x80);
	EXPECT_EQ(f.reg_r(TCSR) & OCF, OCF);
	EXPECT_EQ(cpu_record(0).output_compare.w.l, 0x0040);
}

// Flag sequences as a table: what is read, and whether the flag is still set after.
struct flag_case
{
	const char *what;
	uint8_t flag;
	bool read_tcsr_first;
	int clearing_register;
	bool cleared;
};

void PrintTo(const flag_case &c, std::ostream *os) { *os << c.what; }

class OnChipFlags : public OnChip, public ::testing::WithParamInterface<flag_case> {};

TEST_P(OnChipFlags, ClearedOnlyAfterTcsrWasRead)
{
	const flag_case &c = GetParam();
	if (c.flag == OCF)
	{
		f.reg_w(OCRH, 0x00);
		f.reg_w(OCRL, 0x40);
		idle(0x80);
	}
	else if (c.flag == TOF)
	{
		f.reg_w(CTRH, 0);                                  // 0xFFF8: the overflow falls at 0xFFFF
		idle(0x20);
	}
	else
	{
		f.line(M6800_TIN_LINE, 1);
		f.line(M6800_TIN_LINE, 0);                         // IEDG clear: the falling edge captures
	}
	if (c.read_tcsr_first)
	{
		EXPECT_EQ(f.reg_r(TCSR) & c.flag, c.flag) << c.what << ": flag set";
	}
	f.reg_r(c.clearing_register);
	EXPECT_EQ((f.reg_r(TCSR) & c.flag) == 0, c.cleared) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Sequences, OnChipFlags, ::testing::Values(
	flag_case{ "OCF by OCR high after TCSR", OCF, true, OCRH, true },
	flag_case{ "OCF by OCR low after TCSR", OCF, true, OCRL, true },
	flag_case{ "OCF by OCR high without TCSR", OCF, false, OCRH, false },
	flag_case{ "TOF by counter high after TCSR", TOF, true, CTRH, true },
	flag_case{ "TOF not by counter low", TOF, true, CTRL, false },
	flag_case{ "TOF by counter high without TCSR", TOF, false, CTRH, false },
	flag_case{ "ICF by capture high after TCSR", ICF, true, ICRH, true },
	flag_case{ "ICF not by capture low", ICF, true, ICRL, false }));

// Input capture: IEDG picks the edge; a repeated state captures nothing.
struct capture_case
{
	const char *what;
	bool iedg;
	std::vector<int> states;
	bool captured;
};

void PrintTo(const capture_case &c, std::ostream *os) { *os << c.what; }

class OnChipCapture : public OnChip, public ::testing::WithParamInterface<capture_case> {};

TEST_P(OnChipCapture, EdgeSelectedByIedg)
{
	const capture_case &c = GetParam();
	f.reg_w(TCSR, c.iedg ? M6800_TCSR_IEDG : 0);
	f.reg_w(CTRH, 0);
	f.reg_w(CTRL, 0x21);                                  // the latched 0 and 0x21
	for (int s : c.states)
		f.line(M6800_TIN_LINE, s);
	const uint8_t tcsr = f.reg_r(TCSR);
	EXPECT_EQ((tcsr & ICF) != 0, c.captured) << c.what;
	if (c.captured)
	{
		EXPECT_EQ(f.reg_r(ICRH), 0x00) << c.what;
		EXPECT_EQ(f.reg_r(ICRL), 0x21) << c.what;
	}
}

INSTANTIATE_TEST_SUITE_P(Edges, OnChipCapture, ::testing::Values(
	capture_case{ "IEDG clear, falling edge", false, { 1, 0 }, true },
	capture_case{ "IEDG clear, rising edge only", false, { 1 }, false },
	capture_case{ "IEDG set, rising edge", true, { 1 }, true },
	capture_case{ "same state twice", true, { 0, 0 }, false }));

TEST_F(OnChip, OverflowFallsAtFfffAndEntersToi)
{
	f.set_reg(M6800_CC, 0);
	f.reg_w(TCSR, M6800_TCSR_ETOI);
	f.reg_w(CTRH, 0);                                     // 0xFFF8
	f.code(CODE, { 0x20, 0xfe });
	EXPECT_EQ(f.run(12), 12 + 12) << "7 idle, BRA, two handler NOPs, the entry";
	EXPECT_EQ(f.reg_r(TCSR) & TOF, TOF);
	EXPECT_EQ(f.pc(), TOI_HANDLER + 2);
}

TEST_F(OnChip, CompareInsideTheBudgetEntersOciInTheSameCall)
{
	f.set_reg(M6800_CC, 0);
	f.reg_w(TCSR, M6800_TCSR_EOCI);
	f.reg_w(OCRH, 0x01);
	f.reg_w(OCRL, 0x00);
	const uint16_t start = counter();
	f.code(CODE, { 0x20, 0xfe });                         // BRA to itself idles to the compare
	const int budget = 0x100 - start + 5;
	EXPECT_EQ(f.run(budget), budget + 12) << "the entry's cycles are charged at the end of the call";
	EXPECT_EQ(f.pc(), OCI_HANDLER + 2) << "the handler's first instructions ran in the same call";
}

TEST_F(OnChip, BranchToItselfIdlesToTheNextTimerEvent)
{
	f.reg_w(OCRH, 0x00);
	f.reg_w(OCRL, 0x80);
	const uint16_t start = counter();
	f.code(CODE, { 0x20, 0xfe });
	EXPECT_EQ(f.run(0x80 - start), (0x80 - start) + 3) << "idle to the compare, then BRA's own 3";
	EXPECT_EQ(f.reg_r(TCSR) & OCF, OCF);
	EXPECT_EQ(f.run(1000), 1000 + 3);
}

TEST_F(OnChip, PortsMixInputsAndDataByDdr)
{
	f.m.io[0][M6803_PORT1] = 0xa5;
	f.reg_w(P1DDR, 0xf0);
	f.reg_w(P1DATA, 0x3c);
	EXPECT_EQ(f.reg_r(P1DATA), 0x35) << "high nibble from the data register, low from the pins";
	int writes = 0;
	f.m.io_write = [&](uint32_t port, uint8_t) { writes += port == M6803_PORT1; };
	f.reg_w(P1DDR, 0xf0);
	EXPECT_EQ(writes, 0) << "a repeated DDR value writes nothing";
	f.reg_w(P1DDR, 0xff);
	EXPECT_EQ(writes, 1);
	EXPECT_EQ(f.m.io[0][M6803_PORT1], 0x3c);
}

TEST_F(OnChip, RefusedAndReservedRegistersLog)
{
	f.reg_w(ICRH, 0x55);
	EXPECT_NE(f.m.log.find("warning - write 55 to read only internal register 0d"), std::string::npos) << f.m.log;
	EXPECT_EQ(f.reg_r(0x0f), 0);
	EXPECT_NE(f.m.log.find("warning - read from unsupported register 0f"), std::string::npos) << f.m.log;
	EXPECT_EQ(f.reg_r(0x18), 0);
	EXPECT_NE(f.m.log.find("warning - read from reserved internal register 18"), std::string::npos) << f.m.log;
	f.reg_w(P2DDR, 0x02);
	EXPECT_NE(f.m.log.find("port 2 bit 1 set as output (OLVL)"), std::string::npos) << f.m.log;
}

/***************************************************************************
    SERIAL INTERFACE
***************************************************************************/

constexpr attoseconds_t BIT_TIME = ATTOS_PER_SECOND / 31250;      // RMCR 0x05 at 4 MHz

class Serial : public OnChip
{
protected:
	// Advances the machine's time by whole bit times, firing the serial ticks.
	void ticks(int n)
	{
		for (int i = 0; i < n; i++)
		{
			now = attotime_add_attoseconds(now, BIT_TIME);
			timer_advance_to(now);
		}
	}
	void send(uint8_t byte)
	{
		f.reg_r(TRCSR);
		f.reg_w(TDR, byte);
	}

	attotime now = timer_get_time();
};

TEST_F(Serial, Rmcr05At4MhzTicksEvery32Microseconds)
{
	f.reg_w(RMCR, 0x05);
	const m6800_Regs ctx = cpu_record(0);
	ASSERT_NE(ctx.tx_timer, nullptr);
	EXPECT_EQ(ctx.tx_timer->period.seconds, 0);
	EXPECT_EQ(ctx.tx_timer->period.attoseconds, ATTOS_PER_SECOND / 31250);
	EXPECT_EQ(ctx.rx_timer->period.attoseconds, 32 * TEST_ATTOS_PER_US);
	EXPECT_TRUE(timer_enabled(ctx.rx_timer));
	f.reg_w(RMCR, 0x0c);                                  // source 3 stops both
	EXPECT_FALSE(timer_enabled(ctx.rx_timer));
	EXPECT_FALSE(timer_enabled(ctx.tx_timer));
}

TEST_F(Serial, FrameLoopsFromPort2Bit4ToBit3)
{
	std::vector<int> line;                                // transmit line levels, one per tick
	f.m.io_read = [&](uint32_t port) -> uint8_t {
		return port == M6803_PORT2 ? uint8_t(((f.m.io[0][M6803_PORT2] >> 4) & 1) << 3) : 0xff;
	};
	f.m.io_write = [&](uint32_t port, uint8_t data) {
		if (port == M6803_PORT2)
			line.push_back((data >> 4) & 1);
	};
	f.m.io[0][M6803_PORT2] = 0x10;                       // the line idles high
	f.reg_w(RMCR, 0x05);
	f.reg_w(TRCSR, M6800_TRCSR_TE | M6800_TRCSR_RE);
	ticks(10);
	for (int level : line)
		EXPECT_EQ(level, 1) << "ten idle bits precede the first frame";
	send(0xa6);
	EXPECT_EQ(f.reg_r(TRCSR) & M6800_TRCSR_TDRE, 0);
	line.clear();
	ticks(12);
	ASSERT_GE(line.size(), 11u);
	// start bit 0, data bits least significant first, stop bit 1
	const std::vector<int> frame = { 0, 0, 1, 1, 0, 0, 1, 0, 1, 1 };
	size_t start = 0;
	while (start < line.size() && line[start] == 1)
		start++;
	ASSERT_LE(start + frame.size(), line.size());
	for (size_t i = 0; i < frame.size(); i++)
		EXPECT_EQ(line[start + i], frame[i]) << "bit " << i;
	const uint8_t trcsr = f.reg_r(TRCSR);
	EXPECT_EQ(trcsr & M6800_TRCSR_TDRE, M6800_TRCSR_TDRE);
	EXPECT_EQ(trcsr & (M6800_TRCSR_RDRF | M6800_TRCSR_ORFE), M6800_TRCSR_RDRF);
	EXPECT_EQ(f.reg_r(RDR), 0xa6);
	EXPECT_EQ(f.reg_r(TRCSR) & M6800_TRCSR_RDRF, 0) << "TRCSR then RDR clears RDRF";
}

// Received frames from a bit pattern on port 2 bit 3.
class SerialReceive : public Serial
{
protected:
	void SetUp() override
	{
		f.m.io_read = [this](uint32_t port) -> uint8_t {
			if (port != M6803_PORT2)
				return 0xff;
			return uint8_t(pos < bits.size() ? bits[pos] << 3 : 0x08);
		};
		f.reg_w(RMCR, 0x05);
		f.reg_w(TRCSR, M6800_TRCSR_RE | M6800_TRCSR_RIE);
		timer_advance_to(now);                            // the first ticks fire at once
	}
	// One frame: start, eight data bits, stop, one bit per tick.
	void receive(uint8_t byte, int stop)
	{
		bits = { 0 };
		for (int i = 0; i < 8; i++)
			bits.push_back((byte >> i) & 1);
		bits.push_back(stop);
		bits.push_back(1);
		for (pos = 0; pos < bits.size(); pos++)
			ticks(1);
	}

	std::vector<int> bits;
	size_t pos = 0;
};

TEST_F(SerialReceive, OverrunKeepsTheOldByte)
{
	receive(0x31, 1);
	EXPECT_EQ(f.reg_r(TRCSR) & (M6800_TRCSR_RDRF | M6800_TRCSR_ORFE), M6800_TRCSR_RDRF);
	receive(0x32, 1);
	EXPECT_EQ(f.reg_r(TRCSR) & M6800_TRCSR_ORFE, M6800_TRCSR_ORFE);
	EXPECT_EQ(f.reg_r(RDR), 0x31);
	EXPECT_EQ(f.reg_r(TRCSR) & (M6800_TRCSR_RDRF | M6800_TRCSR_ORFE), 0);
}

TEST_F(SerialReceive, FramingErrorLoadsRdrAndClearsRdrf)
{
	receive(0x5a, 0);
	EXPECT_EQ(f.reg_r(TRCSR) & (M6800_TRCSR_RDRF | M6800_TRCSR_ORFE), M6800_TRCSR_ORFE);
	EXPECT_EQ(f.reg_r(RDR), 0x5a);
}

TEST_F(SerialReceive, ReceiveInterruptWithRie)
{
	f.set_reg(M6800_CC, 0);
	f.code(CODE, { 0x01 });
	receive(0x77, 1);
	EXPECT_EQ(f.pc(), SCI_HANDLER);
}

TEST(SerialTimers, TwoCpusKeepTheirOwnSerialTimers)
{
	cpu_fixture two(CPU_HD63701, 2);
	two.reg_w(RMCR, 0x05, 0);
	const m6800_Regs first = cpu_record(0), second = cpu_record(1);
	ASSERT_NE(first.tx_timer, second.tx_timer);
	EXPECT_TRUE(timer_enabled(first.tx_timer));
	EXPECT_FALSE(timer_enabled(second.tx_timer));
	two.reg_w(RMCR, 0x06, 1);
	EXPECT_EQ(second.tx_timer->period.attoseconds, ATTOS_PER_SECOND / (4000000 / 1024));
	EXPECT_EQ(first.tx_timer->period.attoseconds, ATTOS_PER_SECOND / 31250);
	two.m.reset_cpu(1);
	EXPECT_FALSE(timer_enabled(second.tx_timer));
	EXPECT_TRUE(timer_enabled(first.tx_timer)) << "resetting one CPU leaves the other's timers";
}

TEST(SerialClock, BelowTheDividerStopsWithALogLine)
{
	flat_machine m(CPU_HD63701);
	m.config.cpu[0].clock = 100;
	m.start();
	cpuintrf_push_context(0);
	hd63701_internal_registers_w(RMCR, 0x05);
	cpuintrf_pop_context();
	const m6800_Regs ctx = cpu_record(0);
	EXPECT_FALSE(timer_enabled(ctx.tx_timer));
	EXPECT_FALSE(timer_enabled(ctx.rx_timer));
	EXPECT_NE(m.log.find("serial clock of 100 Hz is below the divider 128"), std::string::npos) << m.log;
}

TEST(M6803Map, InternalRegistersSitAtZero)
{
	cpu_fixture f(CPU_M6803);
	f.code(CODE, { 0x86, 0x12, 0x97, 0x09, 0x96, 0x09, 0xd6, 0x0a });   // STAA $09; LDAA $09; LDAB $0A
	f.step();
	f.step();
	f.step();
	f.step();
	EXPECT_EQ(f.a(), 0xff);
	EXPECT_EQ(f.b(), 0xf8 + 3 + 3) << "the counter moved by the two loads";
}

}   // namespace
