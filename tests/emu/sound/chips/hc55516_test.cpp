// HC55516: the step size growing on equal bits and shrinking on alternating ones,
// clock edges, the linear ramp between clocks, the decay to silence, two instances,
// and state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sndintrf.h"
#include "sound/hc55516.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

template<typename T>
T &item(const char *name, int instance = 0)
{
	return *static_cast<T *>(saved_item_data("hc55516", instance, name));
}

void clock_bit(int num, int bit)
{
	hc55516_digit_w(num, bit);
	hc55516_clock_set_w(num);
	hc55516_clock_clear_w(num);
}

class HC55516 : public ::testing::Test
{
protected:
	void start(int chips = 1)
	{
		for (int i = 0; i < chips; i++)
			h.add_chip(SOUND_HC55516, 0, nullptr);
		h.start();
	}
	sound_harness h{ 48000 };
};

TEST_F(HC55516, StepGrowsOnEqualBitsAndShrinksOnAlternatingOnes)
{
	start();
	EXPECT_EQ(h.sample_rate(0), 192000);
	const double e1 = std::exp(-1.0);
	for (int i = 0; i < 64; i++)
		clock_bit(0, 0);
	// from 0, 64 charges reach 1 - 1/e of the maximum
	EXPECT_NEAR(item<double>("chip->filter"), 1.0954 * (1 - e1), 1e-9);
	for (int i = 0; i < 2000; i++)
		clock_bit(0, 0);
	EXPECT_NEAR(item<double>("chip->filter"), 1.0954, 1e-9);
	EXPECT_LE(item<double>("chip->filter"), 1.0954);

	clock_bit(0, 1);   // shiftreg 001
	EXPECT_NEAR(item<double>("chip->filter"), 1.0954 * std::pow(e1, 1.0 / 64), 1e-9);
	for (int i = 1; i < 64; i++)
		clock_bit(0, i & 1 ? 0 : 1);
	EXPECT_NEAR(item<double>("chip->filter"), 1.0954 * e1, 1e-9);
	for (int i = 0; i < 2000; i++)
		clock_bit(0, i & 1);
	EXPECT_DOUBLE_EQ(item<double>("chip->filter"), 0.0416);
}

TEST_F(HC55516, OnlyRisingClockEdgesStep)
{
	start();
	clock_bit(0, 0);
	clock_bit(0, 0);
	struct edge_case { int level; bool steps; };
	static const edge_case cases[] = { { 0, false }, { 1, true }, { 1, false }, { 3, false }, { 0, false }, { 2, false }, { 1, true } };
	hc55516_digit_w(0, 1);
	for (const edge_case &tc : cases)
	{
		const double before = item<double>("chip->integrator");
		hc55516_clock_w(0, tc.level);
		EXPECT_EQ(item<uint8_t>("chip->last_clock"), tc.level & 1);
		EXPECT_EQ(item<double>("chip->integrator") != before, tc.steps) << tc.level;
	}
}

TEST_F(HC55516, OutputRampsToEachClocksValueAndDecaysWithoutClocks)
{
	start();
	// clocks between two updates: the next update ramps to the last clock's value
	for (int i = 0; i < 10; i++)
		clock_bit(0, 1);
	const int16_t from = item<int16_t>("chip->curr_value");
	const int16_t to = item<int16_t>("chip->next_value");
	ASSERT_GT(to, from + 100);
	h.run_samples(100);
	const std::vector<int32_t> &out = h.output(0);
	ASSERT_EQ(out.size(), 100u);
	for (size_t i = 0; i < out.size(); i++)
		EXPECT_EQ(out[i], from + int32_t(i) * ((to - from) / 100)) << i;
	EXPECT_EQ(item<int16_t>("chip->curr_value"), to);

	// no clock for more than 1/32 s: the output falls to 0
	h.run_samples(20000);
	EXPECT_EQ(out.back(), 0);
	EXPECT_EQ(item<int16_t>("chip->curr_value"), 0);
}

TEST_F(HC55516, DataWithoutClockIsSilentAndInstancesAreSeparate)
{
	start(2);
	for (int i = 0; i < 100; i++)
		hc55516_1_digit_w(0, uint8_t(i));
	h.run_samples(1000);
	EXPECT_EQ(distinct_values(h.output(1)), (std::vector<int32_t>{ 0 }));

	for (int i = 0; i < 20; i++)
	{
		hc55516_1_digit_w(0, 1);
		hc55516_1_clock_set_w(0, 0);
		hc55516_1_digit_clock_clear_w(0, 1);
	}
	EXPECT_GT(item<double>("chip->integrator", 1), 0.0);
	EXPECT_EQ(item<double>("chip->integrator", 0), 0.0);
	EXPECT_EQ(item<double>("chip->filter", 0), 0.0);
}

TEST_F(HC55516, StateRestoresAndRefusesNonFiniteValues)
{
	temp_dir dir("hc55516");
	start();
	for (int i = 0; i < 30; i++)
		clock_bit(0, (i / 3) & 1);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	const double filter = item<double>("chip->filter"), integrator = item<double>("chip->integrator");
	for (int i = 0; i < 30; i++)
		clock_bit(0, 1);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	EXPECT_EQ(item<double>("chip->filter"), filter);
	EXPECT_EQ(item<double>("chip->integrator"), integrator);

	item<double>("chip->integrator") = std::numeric_limits<double>::quiet_NaN();
	item<double>("chip->filter") = std::numeric_limits<double>::infinity();
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(item<double>("chip->integrator"), 0.0);
	EXPECT_EQ(item<double>("chip->filter"), 0.0);
}

} // namespace
