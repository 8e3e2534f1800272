// 6526/8520 CIA: timers (continuous with latch 0, one-shot, lazy count reads, timer B
// counting timer A underflows or CNT edges), the interrupt mask and status, the time
// of day (8520 counter and 6526 BCD with its latch, stop/start and alarm), the ports,
// the serial port in both directions, configuration errors and a save state taken
// mid-count.
#include <vector>

#include "chiptest.h"
#include "machine/6526cia.h"

namespace {

constexpr int CLOCK = 1000000;

std::vector<std::pair<int64_t, int>> irqs;
uint8_t port_a_pins;
std::vector<uint8_t> port_b_out;

void irq(int state) { irqs.push_back({ now_attos(), state }); }
uint8_t read_a() { return port_a_pins; }
void write_b(uint8_t data) { port_b_out.push_back(data); }

const cia_interface cia8520 = { CIA8520, irq, CLOCK, 0, { { read_a, nullptr }, { nullptr, write_b } } };
const cia_interface cia6526 = { CIA6526, irq, CLOCK, 0, { { nullptr, nullptr }, { nullptr, nullptr } } };

class CIA : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		irqs.clear();
		port_b_out.clear();
		port_a_pins = 0;
		cia_config(0, &cia8520);
		cia_config(1, &cia6526);
		cia_reset();
	}
	int64_t cycles(int64_t n) const { return cycle_attos(CLOCK, n); }
	void latch(int which, int t, uint16_t value)
	{
		cia_write(which, 4 + 2 * t, uint8_t(value));
		cia_write(which, 5 + 2 * t, uint8_t(value >> 8));
	}
	uint16_t count(int which, int t)
	{
		const uint8_t low = cia_read(which, 4 + 2 * t);
		return uint16_t(low | (cia_read(which, 5 + 2 * t) << 8));
	}
	uint32_t tod(int which)
	{
		uint32_t value = 0;
		for (int b = 3; b >= 0; b--)
			value = (value << 8) | cia_read(which, 8 + b);
		return value;
	}
};

TEST_F(CIA, ContinuousTimerWithLatchZeroFiresEvery65536Cycles)
{
	latch(0, 0, 0);
	cia_write(0, 13, 0x81);
	const int64_t start = now_attos();
	cia_write(0, 14, 0x01);
	for (int k = 1; k <= 3; k++)
	{
		advance_to(start + cycles(65536) * k);
		EXPECT_EQ(cia_read(0, 13), 0x81);
	}
	ASSERT_EQ(irqs.size(), 6u);
	for (int k = 0; k < 3; k++)
	{
		EXPECT_EQ(irqs[2 * k], std::make_pair(start + cycles(65536) * (k + 1), 1));
		EXPECT_EQ(irqs[2 * k + 1].second, 0) << "the ICR read releases the line";
	}
}

TEST_F(CIA, OneShotTimerAndLazyCount)
{
	cia_write(0, 14, 0x08);    // one-shot, not started
	latch(0, 0, 1000);         // the high byte starts it
	EXPECT_EQ(cia_read(0, 14) & 0x01, 0x01);
	advance_by(cycles(300));
	EXPECT_EQ(count(0, 0), 700) << "latch minus the elapsed cycles, still running";
	advance_by(cycles(700));
	EXPECT_EQ(cia_read(0, 14) & 0x01, 0x00);
	EXPECT_EQ(count(0, 0), 1000);
	EXPECT_EQ(cia_read(0, 13), 0x81) << "status reported although not enabled";
	EXPECT_TRUE(irqs.empty());

	// a running continuous timer only takes the new latch
	cia_write(0, 14, 0x11);
	advance_by(cycles(100));
	latch(0, 0, 50);
	EXPECT_EQ(count(0, 0), 900);
	// port B shows timer A's state on bit 6 with CRA bit 1
	cia_write(0, 14, 0x03);
	EXPECT_EQ(cia_read(0, 1) & 0x40, 0x40);
}

TEST_F(CIA, TimerBCountsTimerAUnderflowsAndCntEdges)
{
	latch(0, 1, 2);
	cia_write(0, 15, 0x51);    // count timer A underflows, force load
	latch(0, 0, 9);
	cia_write(0, 14, 0x11);
	cia_write(0, 13, 0x82);
	const int64_t start = now_attos();
	advance_to(start + cycles(10) * 2);
	EXPECT_EQ(cia_read(0, 13) & 0x02, 0x00);
	EXPECT_EQ(count(0, 1), 0);
	advance_to(start + cycles(10) * 3);
	EXPECT_EQ(cia_read(0, 13) & 0x02, 0x02) << "the third underflow of timer A";
	EXPECT_EQ(irqs.back(), std::make_pair(start + cycles(30), 0));

	// CNT rising edges (CRB bits 5-6 = 01)
	cia_write(0, 14, 0x00);
	latch(0, 1, 1);
	cia_write(0, 15, 0x31);
	cia_set_input_cnt(0, 1);
	cia_set_input_cnt(0, 1);   // no edge
	EXPECT_EQ(count(0, 1), 0);
	cia_set_input_cnt(0, 0);
	cia_set_input_cnt(0, 1);
	EXPECT_EQ(cia_read(0, 13) & 0x02, 0x02);
}

TEST_F(CIA, InterruptMaskAndStatus)
{
	cia_pulse_flag(0);
	EXPECT_TRUE(irqs.empty());
	cia_write(0, 13, 0x90);    // enabling an already-set flag asserts at once
	ASSERT_EQ(irqs.size(), 1u);
	EXPECT_EQ(irqs[0].second, 1);
	EXPECT_EQ(cia_get_irq(0), 1);
	cia_write(0, 13, 0x10);    // masking it again releases the line
	EXPECT_EQ(irqs.back().second, 0);
	EXPECT_EQ(cia_read(0, 13), 0x90);
	EXPECT_EQ(cia_read(0, 13), 0x00);
}

TEST_F(CIA, Time8520CounterLatchAndStop)
{
	for (int i = 0; i < 5; i++)
		cia_clock_tod(0);
	EXPECT_EQ(tod(0) & 0xffffff, 5u);
	cia_read(0, 10);           // freezes the reads
	cia_clock_tod(0);
	EXPECT_EQ(cia_read(0, 9), 0);
	EXPECT_EQ(cia_read(0, 10), 0);
	EXPECT_EQ(cia_read(0, 8), 6) << "reading offset 8 ends the freeze";
	cia_write(0, 9, 0x00);     // stops the counter
	cia_clock_tod(0);
	EXPECT_EQ(cia_read(0, 8), 6);
	cia_write(0, 8, 0xff);     // restarts it
	cia_clock_tod(0);
	EXPECT_EQ(cia_read(0, 8), 0x00);
	EXPECT_EQ(cia_read(0, 9), 0x01);
}

TEST_F(CIA, Time6526CountsInBcd)
{
	struct bcd_case { uint32_t before; bool fifty_hz; uint32_t after; };
	static const bcd_case cases[] =
	{
		{ 0x00000008, false, 0x00000009 },
		{ 0x00000009, false, 0x00000100 },
		{ 0x00005909, false, 0x00010000 },
		{ 0x00004909, true, 0x00010000 },
		{ 0x00004909, false, 0x00005000 },
		{ 0x09595909, false, 0x10000000 },
		{ 0x11595909, false, 0x80000000 },
		{ 0x89595909, false, 0x90000000 },
		{ 0x91595909, false, 0x00000000 },
		{ 0x05595909, false, 0x06000000 },
	};
	for (const bcd_case &c : cases)
	{
		SCOPED_TRACE(c.before);
		cia_write(1, 14, c.fifty_hz ? 0x80 : 0x00);
		// hours cannot be written (offset 11 is ignored): count them in from zero
		cia_reset();
		cia_write(1, 14, c.fifty_hz ? 0x80 : 0x00);
		uint32_t hours = c.before >> 24;
		for (int guard = 0; (tod(1) >> 24) != hours && guard < 100; guard++)
		{
			cia_write(1, 10, 0x59);
			cia_write(1, 9, c.fifty_hz ? 0x49 : 0x59);
			cia_write(1, 8, 0x09);
			cia_clock_tod(1);
		}
		cia_write(1, 10, uint8_t(c.before >> 16));
		cia_write(1, 9, uint8_t(c.before >> 8));
		cia_write(1, 8, uint8_t(c.before));
		cia_clock_tod(1);
		EXPECT_EQ(tod(1), c.after);
	}
}

TEST_F(CIA, AlarmInterrupt)
{
	cia_write(0, 15, 0x80);    // writes go to the alarm
	cia_write(0, 8, 0x01);
	cia_write(0, 15, 0x00);
	cia_write(0, 13, 0x84);
	cia_clock_tod(0);
	ASSERT_EQ(irqs.size(), 1u);
	EXPECT_EQ(irqs[0].second, 1);
	EXPECT_EQ(cia_read(0, 13), 0x84);
	EXPECT_EQ(irqs.back().second, 0);
}

TEST_F(CIA, PortsMixPinsAndOutputs)
{
	port_a_pins = 0xa5;
	cia_write(0, 0, 0xff);
	EXPECT_EQ(cia_read(0, 0), 0xa7) << "bits 0-1 from the output register, 2-7 from the pins";
	cia_write(0, 3, 0x0f);
	cia_write(0, 1, 0x5a);
	EXPECT_EQ(port_b_out, (std::vector<uint8_t>{ 0x0a }));
	EXPECT_EQ(cia_get_output_b(0), 0x0a);
	EXPECT_EQ(cia_read(1, 2), 0xff);
}

TEST_F(CIA, SerialPortBothDirections)
{
	// input under CNT: the first bit received ends in bit 0
	const uint8_t pattern = 0x6d;
	for (int i = 0; i < 8; i++)
	{
		cia_set_input_sp(0, (pattern >> i) & 1);
		cia_set_input_cnt(0, 0);
		cia_set_input_cnt(0, 1);
	}
	EXPECT_EQ(cia_read(0, 12), pattern);
	EXPECT_EQ(cia_read(0, 13), 0x88);

	// output: one bit per two timer A underflows; CNT is high from the input above, so
	// the first underflow sends the first bit and the sixteenth ends the byte
	latch(0, 0, 3);
	cia_write(0, 14, 0x51);
	cia_write(0, 12, 0x81);
	const int64_t start = now_attos();
	advance_to(start + cycles(3) * 15);
	EXPECT_EQ(cia_read(0, 13), 0x81);
	advance_to(start + cycles(3) * 16);
	EXPECT_EQ(cia_read(0, 13), 0x89);
	advance_to(start + cycles(3) * 40);
	EXPECT_EQ(cia_read(0, 13) & 0x08, 0x00) << "nothing more to send";
}

TEST_F(CIA, ConfigurationErrorsAndRefusedChips)
{
	EXPECT_FATAL(tm, cia_config(2, &cia8520), "cia_config called on an invalid CIA!");
	tm.priv.phase = MACHINE_PHASE_RUNNING;
	EXPECT_FATAL(tm, cia_config(0, &cia8520), "Can only call cia_config at init time!");
	tm.priv.phase = MACHINE_PHASE_INIT;
	EXPECT_EQ(cia_read(2, 0), 0);
	cia_write(-1, 0, 0);
	EXPECT_EQ(log_count("used before cia_config, ignored\n"), 2u);
}

TEST_F(CIA, SaveStateMidCount)
{
	temp_dir dir("cia");
	latch(0, 0, 5000);
	cia_write(0, 14, 0x11);
	advance_by(cycles(1234));
	const uint16_t before = count(0, 0);
	EXPECT_EQ(before, 5000 - 1234);
	ASSERT_TRUE(save_state(dir.file("cia.sta")));
	advance_by(cycles(777));
	cia_write(0, 14, 0x10);
	ASSERT_TRUE(load_state(dir.file("cia.sta")));
	EXPECT_EQ(count(0, 0), before);
	const int64_t loaded = now_attos();
	advance_to(loaded + cycles(before));
	EXPECT_EQ(cia_read(0, 13) & 0x01, 0x01);
}

} // namespace
