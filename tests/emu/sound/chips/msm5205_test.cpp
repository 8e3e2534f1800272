// MSM5205: data latching in 3- and 4-bit modes, the worked decode, the sample clock of
// each prescaler, slave-mode clock edges, the reset input, the driver callback, stream
// updates only on level changes, and state.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/msm5205.h"
#include "soundharness.h"
#include "streams.h"
#include "tempdir.h"
#include "timer.h"

namespace {

constexpr int CLOCK = 384000;

int32_t item(const char *name)
{
	return *static_cast<int32_t *>(saved_item_data("msm5205", 0, name));
}

int clocks = 0;
int next_value = 0;
void count_clock(int num)
{
	EXPECT_EQ(num, 0);
	clocks++;
	MSM5205_data_w(0, next_value);
}

class MSM5205 : public ::testing::Test
{
protected:
	void start(int mode, void (*callback)(int) = count_clock)
	{
		clocks = 0;
		next_value = 0;
		intf = { callback, mode };
		h.add_chip(SOUND_MSM5205, CLOCK, &intf);
		h.start();
	}
	msm5205_interface intf{};
	sound_harness h;
};

TEST_F(MSM5205, DataLatchedByWidth)
{
	start(MSM5205_SEX_3B);
	MSM5205_data_w(0, 5);
	EXPECT_EQ(item("voice->data"), 10);
	MSM5205_playmode_w(0, MSM5205_SEX_4B);
	MSM5205_data_w(0, 0x25);
	EXPECT_EQ(item("voice->data"), 5);
}

TEST_F(MSM5205, SlaveClockEdgeDecodesOneValue)
{
	start(MSM5205_SEX_4B);
	next_value = 7;
	MSM5205_vclk_w(0, 1);
	EXPECT_EQ(clocks, 0);
	MSM5205_vclk_w(0, 0);
	EXPECT_EQ(clocks, 1);
	EXPECT_EQ(item("voice->signal"), 30);
	EXPECT_EQ(item("voice->step"), 8);
	MSM5205_vclk_w(0, 0);
	EXPECT_EQ(clocks, 1);
	h.run_samples(10);
	EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ 480 }));

	// the reset input brings the signal and step back to 0 at the next clock
	MSM5205_reset_w(0, 1);
	MSM5205_vclk_w(0, 1);
	MSM5205_vclk_w(0, 0);
	EXPECT_EQ(item("voice->signal"), 0);
	EXPECT_EQ(item("voice->step"), 0);
}

TEST_F(MSM5205, MasterModesClockAtTheirRates)
{
	struct mode_case { int mode; int per_second; };
	static const mode_case cases[] = { { MSM5205_S96_4B, 4000 }, { MSM5205_S48_4B, 8000 }, { MSM5205_S64_3B, 6000 } };
	start(MSM5205_S96_4B);
	for (const mode_case &tc : cases)
	{
		SCOPED_TRACE(tc.mode);
		MSM5205_playmode_w(0, tc.mode);
		clocks = 0;
		h.run_until(attotime_add(h.now(), attotime{ 0, ATTOS_PER_SECOND / 10 }));
		EXPECT_NEAR(clocks, tc.per_second / 10, 1);
	}
	// in master mode the clock input only logs
	MSM5205_vclk_w(0, 1);
	MSM5205_vclk_w(0, 0);
	EXPECT_NE(h.tm.log.find("error: MSM5205_vclk_w() called with chip = 0, but VCLK selected master mode"), std::string::npos);
	EXPECT_EQ(item("voice->vclk"), 0);
}

TEST_F(MSM5205, SameModeKeepsTheTimerPhase)
{
	start(MSM5205_S96_4B);
	h.run_until(attotime{ 0, ATTOS_PER_SECOND / 8000 * 3 });   // 1.5 clock periods
	const int before = clocks;
	MSM5205_playmode_w(0, MSM5205_S96_4B);
	h.run_until(attotime{ 0, ATTOS_PER_SECOND / 4000 * 2 + 1000 });
	EXPECT_EQ(clocks, before + 1);
}

TEST_F(MSM5205, UnchangedLevelRendersNothing)
{
	start(MSM5205_SEX_4B);
	stream *str = h.chip_stream(0);
	const int32_t before = str->output_sampindex;
	timer_advance_to(h.time_of_sample(0, 1000));
	next_value = 0;          // from reset: signal 0 + 2 = 2, a change
	MSM5205_reset_w(0, 1);   // reset held: 0 stays 0
	MSM5205_vclk_w(0, 1);
	MSM5205_vclk_w(0, 0);
	EXPECT_EQ(str->output_sampindex, before);
	MSM5205_reset_w(0, 0);
	MSM5205_vclk_w(0, 1);
	MSM5205_vclk_w(0, 0);
	EXPECT_EQ(str->output_sampindex, 1000);
}

TEST_F(MSM5205, StateRoundTripAndValidation)
{
	temp_dir dir("msm5205");
	start(MSM5205_S48_4B, [](int) { MSM5205_data_w(0, (clocks++ * 5) & 15); });
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("m.sta")));
	const int saved_clocks = clocks;
	h.clear_output();
	h.run_samples(20000);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("m.sta")));
	h.clear_output();
	clocks = saved_clocks;
	h.run_samples(20000);
	EXPECT_EQ(h.output(0), first);
	EXPECT_GT(distinct_values(first).size(), 10u);

	*static_cast<int32_t *>(saved_item_data("msm5205", 0, "voice->step")) = -7;
	*static_cast<int32_t *>(saved_item_data("msm5205", 0, "voice->prescaler")) = 33;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(item("voice->step"), 0);
	EXPECT_EQ(item("voice->prescaler"), 0);
}

} // namespace
