// Z80 CTC: timer periods by prescaler and constant, the count read from the time left
// (and from a stopped timer), trigger start, counter mode, vectors and the daisy-chain
// state with two channels requesting, the period query, and a save state taken
// mid-count.
#include <vector>

#include "chiptest.h"
#include "machine/z80ctc.h"

namespace {

constexpr int CLOCK = 4000000;

std::vector<int64_t> zc_times[3];
std::vector<int> intr_levels;

WRITE8_HANDLER(zc0) { (void)offset; if (data) zc_times[0].push_back(now_attos()); }
WRITE8_HANDLER(zc1) { (void)offset; if (data) zc_times[1].push_back(now_attos()); }
WRITE8_HANDLER(zc2) { (void)offset; if (data) zc_times[2].push_back(now_attos()); }
void intr(int state) { intr_levels.push_back(state); }

const z80ctc_interface ctc_intf = { CLOCK, 0, intr, zc0, zc1, zc2 };

class Z80CTC : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		for (auto &t : zc_times)
			t.clear();
		intr_levels.clear();
		z80ctc_init(0, &ctc_intf);
		intr_levels.clear();
	}
};

// Zero counts land on multiples of constant x prescaler chip cycles.
TEST_F(Z80CTC, TimerPeriodsInChipCycles)
{
	struct period_case { const char *name; uint8_t control; uint8_t constant; int64_t cycles; };
	static const period_case cases[] =
	{
		{ "prescaler 16, constant 250: 1 ms", 0x05, 250, 16 * 250 },
		{ "prescaler 256, constant 0 (256): 16.384 ms", 0x25, 0, 256 * 256 },
		{ "prescaler 16, constant 1", 0x05, 1, 16 },
	};
	for (const period_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		zc_times[1].clear();
		const int64_t start = now_attos();
		z80ctc_w(0, 1, c.control);
		z80ctc_w(0, 1, c.constant);
		advance_by(cycle_attos(CLOCK, c.cycles) * 3);
		ASSERT_EQ(zc_times[1].size(), 3u);
		for (int k = 0; k < 3; k++)
			EXPECT_EQ(zc_times[1][k] - start, cycle_attos(CLOCK, c.cycles) * (k + 1));
		z80ctc_w(0, 1, 0x03);   // reset the channel: the timer stops
		advance_by(cycle_attos(CLOCK, c.cycles) * 2);
		EXPECT_EQ(zc_times[1].size(), 3u);
	}
	EXPECT_EQ(attos(z80ctc_getperiod(0, 1)), 0) << "a channel in reset";
	z80ctc_w(0, 2, 0x05);
	z80ctc_w(0, 2, 250);
	EXPECT_EQ(attos(z80ctc_getperiod(0, 2)), cycle_attos(CLOCK, 4000));
	z80ctc_w(0, 2, 0x45);
	EXPECT_EQ(attos(z80ctc_getperiod(0, 2)), 0);
	EXPECT_EQ(log_count("CTC 2 is CounterMode : Can't calculate period\n"), 1u);
}

TEST_F(Z80CTC, CountReadFollowsTheTimeLeft)
{
	z80ctc_w(0, 0, 0x05);
	z80ctc_w(0, 0, 250);
	// integer part of (time left / prescaled period) + 1
	advance_by(cycle_attos(CLOCK, 16) / 2);
	EXPECT_EQ(z80ctc_r(0, 0), 250);
	advance_by(cycle_attos(CLOCK, 16 * 100));
	EXPECT_EQ(z80ctc_r(0, 0), 150);

	// stopped by a reset control word: the last loaded count, not a value made of "never"
	z80ctc_w(0, 0, 0x03);
	EXPECT_EQ(z80ctc_r(0, 0), 250);
	// a channel never started since the chip reset
	EXPECT_EQ(z80ctc_r(0, 3), 0);
}

TEST_F(Z80CTC, NoTimerChannelsAndTriggerStart)
{
	static const z80ctc_interface notimer = { CLOCK, 0x04, intr, zc0, zc1, zc2 };
	z80ctc_init(1, &notimer);
	z80ctc_w(1, 2, 0x05);
	z80ctc_w(1, 2, 10);
	advance_by(cycle_attos(CLOCK, 16 * 100));
	EXPECT_TRUE(zc_times[2].empty()) << "the notimer channel never times";
	EXPECT_EQ(z80ctc_r(1, 2), 10);

	// trigger start on a rising edge: nothing until the edge, the count reads the constant
	z80ctc_w(0, 0, 0x1d);
	z80ctc_w(0, 0, 0x40);
	advance_by(cycle_attos(CLOCK, 16 * 0x80));
	EXPECT_TRUE(zc_times[0].empty());
	EXPECT_EQ(z80ctc_r(0, 0), 0x40);
	z80ctc_trg_w(0, 0, 1);
	const int64_t edge = now_attos();
	advance_by(cycle_attos(CLOCK, 16 * 0x40));
	ASSERT_EQ(zc_times[0].size(), 1u);
	EXPECT_EQ(zc_times[0][0] - edge, cycle_attos(CLOCK, 16 * 0x40));
}

TEST_F(Z80CTC, CounterModeCountsActiveEdgesOnly)
{
	z80ctc_w(0, 2, 0x45);      // counter, falling edge, constant follows
	z80ctc_w(0, 2, 3);
	int zero_counts[7] = {};
	for (int edge = 1; edge <= 6; edge++)
	{
		z80ctc_trg_w(0, 2, 1);
		z80ctc_trg_w(0, 2, edge == 1 ? -1 : 0);   // -1 counts as low
		zero_counts[edge] = int(zc_times[2].size());
	}
	EXPECT_EQ(zero_counts[2], 0);
	EXPECT_EQ(zero_counts[3], 1);
	EXPECT_EQ(zero_counts[5], 1);
	EXPECT_EQ(zero_counts[6], 2);
	z80ctc_trg_w(0, 2, 1);
	EXPECT_EQ(z80ctc_r(0, 2), 3);
	// the same level again is no edge
	z80ctc_trg_w(0, 2, 0);
	z80ctc_trg_w(0, 2, 0);
	EXPECT_EQ(z80ctc_r(0, 2), 2);
	// counting goes on through a reset control word
	z80ctc_w(0, 2, 0x43);
	z80ctc_trg_w(0, 2, 1);
	z80ctc_trg_w(0, 2, 0);
	EXPECT_EQ(z80ctc_r(0, 2), 1);
}

TEST_F(Z80CTC, VectorsAndDaisyStateWithTwoChannels)
{
	z80ctc_w(0, 0, 0x2e);      // vector (bit 0 clear) on channel 0: low bits dropped
	EXPECT_EQ(log_count("CTC Vector = 28\n"), 1u);
	z80ctc_w(0, 1, 0x40);      // bit 0 clear on channel 1: ignored
	z80ctc_w(0, 0, 0x85);
	z80ctc_w(0, 0, 10);
	z80ctc_w(0, 1, 0x85);
	z80ctc_w(0, 1, 10);
	advance_by(cycle_attos(CLOCK, 160));
	EXPECT_EQ(z80ctc_irq_state(0), 1);
	EXPECT_EQ(intr_levels.back(), 1);

	EXPECT_EQ(z80ctc_irq_ack(0), 0x28 + 0);
	EXPECT_EQ(z80ctc_irq_state(0), 2) << "channel 0 under service hides channel 1";
	EXPECT_EQ(intr_levels.back(), 0);
	z80ctc_irq_reti(0);
	EXPECT_EQ(z80ctc_irq_state(0), 1);
	EXPECT_EQ(intr_levels.back(), 1);
	EXPECT_EQ(z80ctc_irq_ack(0), 0x28 + 2);
	z80ctc_irq_reti(0);
	EXPECT_EQ(z80ctc_irq_state(0), 0);

	z80ctc_irq_reti(0);
	EXPECT_EQ(z80ctc_irq_ack(0), 0x28);
	EXPECT_EQ(log_count("z80ctc_irq_ack: failed to find an interrupt to ack!\n"), 1u);
	EXPECT_EQ(log_count("z80ctc_irq_reti: failed to find an interrupt to clear IEO on!\n"), 1u);

	// a chip reset clears the requests and stops the timers, keeping the vector
	advance_by(cycle_attos(CLOCK, 160));
	z80ctc_reset(0);
	EXPECT_EQ(z80ctc_irq_state(0), 0);
	EXPECT_EQ(intr_levels.back(), 0);
	const size_t fired = zc_times[0].size();
	advance_by(cycle_attos(CLOCK, 1600));
	EXPECT_EQ(zc_times[0].size(), fired);
}

TEST_F(Z80CTC, UnconfiguredChipIsRefused)
{
	z80ctc_w(1, 0, 0x85);
	EXPECT_EQ(z80ctc_r(1, 0), 0);
	EXPECT_EQ(z80ctc_irq_state(1), 0);
	z80ctc_w(5, 0, 0x85);
	EXPECT_EQ(log_count("CTC 1: used before z80ctc_init, ignored\n"), 3u);
	EXPECT_EQ(log_count("CTC 5: used before z80ctc_init, ignored\n"), 1u);
}

TEST_F(Z80CTC, SaveStateMidCount)
{
	temp_dir dir("ctc");
	z80ctc_w(0, 1, 0x25);
	z80ctc_w(0, 1, 200);
	advance_by(cycle_attos(CLOCK, 256 * 50 + 3));
	const uint8_t count = z80ctc_r(0, 1);
	EXPECT_EQ(count, 150);
	ASSERT_TRUE(save_state(dir.file("ctc.sta")));

	advance_by(cycle_attos(CLOCK, 256 * 70));
	z80ctc_w(0, 1, 0x03);
	z80ctc_w(0, 0, 0x40);
	ASSERT_TRUE(load_state(dir.file("ctc.sta")));
	EXPECT_EQ(z80ctc_r(0, 1), count);
	const int64_t loaded = now_attos();
	advance_by(cycle_attos(CLOCK, 256 * 150));
	ASSERT_EQ(zc_times[1].size(), 1u);
	EXPECT_EQ(zc_times[1][0], loaded + cycle_attos(CLOCK, 256 * 150 - 3));
}

} // namespace
