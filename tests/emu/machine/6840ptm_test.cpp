// 6840 PTM: time-outs in chip clocks (16-bit and dual 8-bit), output toggling and
// single-shot outputs, the counter-3 prescaler (taking effect at the next control
// write, and applied to counter reads), interrupt flags cleared by status-then-counter
// reads, latch writes with and without restart, external clocks and gates, the 16-bit
// handlers, configuration errors and a save state taken mid-count.
#include <string>
#include <vector>

#include "chiptest.h"
#include "machine/6840ptm.h"

namespace {

constexpr int CLOCK = 1000000;

std::vector<std::pair<int64_t, int>> outputs[3];
std::vector<int> irqs;

WRITE8_HANDLER(out1) { (void)offset; outputs[0].push_back({ now_attos(), data }); }
WRITE8_HANDLER(out2) { (void)offset; outputs[1].push_back({ now_attos(), data }); }
WRITE8_HANDLER(out3) { (void)offset; outputs[2].push_back({ now_attos(), data }); }
void irq(int state) { irqs.push_back(state); }

const ptm6840_interface ptm_intf = { CLOCK, { 0, 1000, 0 }, { out1, out2, out3 }, irq };

class PTM6840 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		for (auto &o : outputs)
			o.clear();
		irqs.clear();
		ptm6840_config(0, &ptm_intf);
	}
	int64_t cycles(int64_t n) const { return cycle_attos(CLOCK, n); }
	void latch(int counter, uint16_t value)
	{
		ptm6840_write(0, 2 * counter, uint8_t(value >> 8));
		ptm6840_write(0, 2 * counter + 1, uint8_t(value));
	}
	// Control registers 1-3: register 2 bit 0 selects 1 (set) or 3 at offset 0.
	void control(int reg, uint8_t data)
	{
		if (reg == 2)
			ptm6840_write(0, 1, cr2_value = data);
		else
		{
			ptm6840_write(0, 1, uint8_t(reg == 1 ? (cr2_value | 0x01) : (cr2_value & 0xfe)));
			ptm6840_write(0, 0, data);
		}
	}
	uint16_t read_counter(int counter)
	{
		const uint8_t high = ptm6840_read(0, 2 + 2 * (counter - 1));
		return uint16_t((high << 8) | ptm6840_read(0, 3 + 2 * (counter - 1)));
	}
	uint8_t cr2_value = 0x00;
};

TEST_F(PTM6840, Latch999TogglesTheOutputEveryMillisecond)
{
	latch(1, 999);
	control(1, 0xc2);          // output and interrupt on, internal clock, mode 0, out of reset
	const int64_t start = now_attos();
	outputs[0].clear();
	irqs.clear();
	advance_to(start + cycles(3000));
	const std::vector<std::pair<int64_t, int>> expect = { { start + cycles(1000), 1 }, { start + cycles(2000), 0 }, { start + cycles(3000), 1 } };
	EXPECT_EQ(outputs[0], expect);
	EXPECT_EQ(ptm6840_read(0, 1), 0x81);
	EXPECT_EQ(irqs.back(), 1);
	EXPECT_EQ(ptm6840_get_status(0, 1), 1);
}

TEST_F(PTM6840, DualEightBitTimesOutAfterFortyClocks)
{
	latch(1, 0x0309);
	control(1, 0xc6);
	const int64_t start = now_attos();
	outputs[0].clear();
	advance_to(start + cycles(39));
	EXPECT_TRUE(outputs[0].empty());
	EXPECT_EQ(read_counter(1), 0x0001) << "one clock left: MSB 0, LSB 1";
	advance_to(start + cycles(40));
	ASSERT_EQ(outputs[0].size(), 1u);
	EXPECT_EQ(outputs[0][0].first, start + cycles(40));
	advance_by(cycles(5));
	// 35 clocks left: 35 / 10 = 3, 35 % 10 = 5
	EXPECT_EQ(read_counter(1), 0x0305);
}

TEST_F(PTM6840, CounterThreePrescalerAppliesAtTheNextControlWriteAndToReads)
{
	control(1, 0x00);          // out of reset: all counters start
	control(3, 0xc3);          // prescaler bit, internal clock: not yet in effect
	latch(3, 99);              // restart with the old divisor
	int64_t start = now_attos();
	advance_to(start + cycles(100));
	ASSERT_EQ(outputs[2].size(), 1u);
	EXPECT_EQ(outputs[2][0].first, start + cycles(100));

	ptm6840_write(0, 1, 0x00); // any control write takes the prescaler now
	latch(3, 99);
	start = now_attos();
	advance_by(cycles(8 * 40));
	EXPECT_EQ(read_counter(3), 60) << "counts at clock / 8";
	advance_to(start + cycles(800));
	EXPECT_EQ(outputs[2].back().first, start + cycles(800));
}

TEST_F(PTM6840, StatusThenCounterReadClearsTheFlag)
{
	latch(1, 9);
	latch(2, 19);
	control(2, 0x42);
	control(1, 0x42);
	advance_by(cycles(20));
	EXPECT_EQ(ptm6840_read(0, 1) & 0x83, 0x83);
	irqs.clear();
	read_counter(2);           // counter 2 read after a status read: flag 2 clears
	EXPECT_EQ(ptm6840_read(0, 1) & 0x83, 0x81);
	EXPECT_EQ(irqs.back(), 1) << "counter 1's flag still asserts";
	read_counter(1);
	EXPECT_EQ(ptm6840_read(0, 1), 0x00);
	EXPECT_EQ(irqs.back(), 0);

	// without a status read first the flag stays
	advance_by(cycles(10));
	read_counter(1);
	EXPECT_EQ(ptm6840_read(0, 1) & 0x01, 0x01);
	// a latch write clears its counter's flag
	latch(1, 9);
	EXPECT_EQ(ptm6840_read(0, 1) & 0x01, 0x00);
}

TEST_F(PTM6840, LatchWriteWithBit4KeepsTheRunningCount)
{
	latch(1, 999);
	control(1, 0x12);          // mode 2: latch write does not restart
	advance_by(cycles(100));
	const uint16_t before = read_counter(1);
	latch(1, 50);
	EXPECT_EQ(read_counter(1), before);
	advance_by(cycles(900));
	advance_by(cycles(20));
	EXPECT_EQ(read_counter(1), 31) << "reloaded from the new latch (51 clocks) at the time-out";
}

TEST_F(PTM6840, OutputDisableKeepsTheStoredLevel)
{
	latch(1, 9);
	control(1, 0x82);
	advance_by(cycles(10));
	EXPECT_EQ(outputs[0].back().second, 1);
	control(1, 0x02);          // output disabled: 0 reported, level kept
	EXPECT_EQ(outputs[0].back().second, 0);
	control(1, 0x82);
	advance_by(cycles(10));
	EXPECT_EQ(outputs[0].back().second, 0) << "toggles from the stored 1";
}

TEST_F(PTM6840, SingleShotModeAndGate)
{
	latch(1, 9);
	control(1, 0xa2);          // mode 4, output enabled
	EXPECT_EQ(outputs[0].back().second, 1) << "a reload in mode 4 sets the output";
	const size_t calls = outputs[0].size();
	advance_by(cycles(30));
	// at each of the three time-outs: the first-time-out output, then the reload's
	ASSERT_EQ(outputs[0].size(), calls + 6);
	for (const auto &o : outputs[0])
		EXPECT_EQ(o.second, 1);
	// gate falling edge restarts in mode 4
	ptm6840_set_g1(0, 1);
	advance_by(cycles(5));
	ptm6840_set_g1(0, 0);
	EXPECT_EQ(read_counter(1), 10);
}

TEST_F(PTM6840, ExternalClockCountsEveryCall)
{
	latch(2, 2);
	control(2, 0x40);          // counter 2 external clock, interrupt on
	control(1, 0x00);
	ptm6840_set_c2(0, 1);
	ptm6840_set_c2(0, 1);
	EXPECT_EQ(ptm6840_read(0, 1) & 0x02, 0x00);
	EXPECT_EQ(read_counter(2), 0);
	ptm6840_set_c2(0, 1);
	EXPECT_EQ(ptm6840_read(0, 1) & 0x02, 0x02) << "the third count passes zero";
	EXPECT_EQ(read_counter(2), 2);
	// with the internal clock selected the clock input does not count
	control(2, 0x42);
	latch(2, 2);
	ptm6840_set_c2(0, 1);
	EXPECT_EQ(read_counter(2), 3);
}

TEST_F(PTM6840, SixteenBitHandlersAndOffsets)
{
	latch(1, 9);
	control(1, 0x42);
	advance_by(cycles(10));
	EXPECT_EQ(ptm6840_0_lsb_r(1, 0), 0x81);
	EXPECT_EQ(ptm6840_0_msb_r(1, 0), 0x81);
	ptm6840_0_lsb_w(2, 0x1200, 0x00ff);    // low lane masked: ignored
	ptm6840_0_msb_w(2, 0x1200, 0x00ff);    // high lane written: 0x12
	ptm6840_0_lsb_w(3, 0x0034, 0xff00);
	EXPECT_EQ(read_counter(1), 0x1235) << "latch + 1 clocks left right after the reload";
	EXPECT_EQ(ptm6840_read(0, 8), 0);
	ptm6840_write(0, 9, 0xff);
	EXPECT_EQ(ptm6840_read(0, 0), 0);
}

TEST_F(PTM6840, ConfigurationErrorsAreFatal)
{
	EXPECT_FATAL(tm, ptm6840_config(4, &ptm_intf), "ptm6840_config called on an invalid PTM!");
	EXPECT_FATAL(tm, ptm6840_config(1, nullptr), "ptm6840_config called with an invalid interface!");
	tm.priv.phase = MACHINE_PHASE_RUNNING;
	EXPECT_FATAL(tm, ptm6840_config(1, &ptm_intf), "Can only call ptm6840_config at init time!");
	tm.priv.phase = MACHINE_PHASE_INIT;
	EXPECT_EQ(ptm6840_read(2, 1), 0);
	EXPECT_EQ(log_count("6840PTM 2: used before ptm6840_config, ignored\n"), 1u);
}

TEST_F(PTM6840, SaveStateMidCount)
{
	temp_dir dir("ptm");
	latch(1, 999);
	control(1, 0xc2);
	advance_by(cycles(1300));
	const uint16_t count = read_counter(1);
	EXPECT_EQ(count, 700);
	ASSERT_TRUE(save_state(dir.file("ptm.sta")));
	advance_by(cycles(450));
	latch(1, 5);
	control(1, 0x01);
	ASSERT_TRUE(load_state(dir.file("ptm.sta")));
	EXPECT_EQ(read_counter(1), count);
	EXPECT_EQ(ptm6840_get_status(0, 1), 1);
	outputs[0].clear();
	const int64_t loaded = now_attos();
	advance_by(cycles(700));
	ASSERT_EQ(outputs[0].size(), 1u);
	EXPECT_EQ(outputs[0][0].first, loaded + cycles(700));
	EXPECT_EQ(outputs[0][0].second, 0) << "the stored output level came back";
}

} // namespace
