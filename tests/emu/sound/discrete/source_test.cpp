// Discrete sources: counters and the 7492 mode, the note divider, LFSR and random
// noise, and the ideal waves against their closed forms.
#include "discnet.h"

#include <cmath>

namespace {

constexpr double TWO_PI = 2 * M_PI;

TEST(DiscreteSource, CountersWrapAtTheirLimits)
{
	// a clock input driven by a square wave of 1/4 the sample rate: a falling edge every 4 samples
	struct { double max, dir, initial, type; std::vector<double> expected; } const cases[] =
	{
		{ 3, 0, 0, DISC_CLK_ON_F_EDGE, { 3, 2, 1, 0, 3 } },
		{ 3, 1, 3, DISC_CLK_ON_F_EDGE, { 0, 1, 2, 3, 0 } },
		{ 5, 1, 0, DISC_COUNTER_IS_7492, { 1, 2, 4, 5, 6, 0, 1 } },
		{ 9, 1, 0, DISC_CLK_ON_R_EDGE, { 1, 2, 3, 4 } },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.type);
		disc_net net(48000);
		net.add(1, DSS_SQUAREWAVE, { 1, 12000, 2, 50, 1, 0 });
		net.add(2, DSS_COUNTER, { 1, 0, N(1), c.max, c.dir, c.initial, c.type });
		net.probe(2);
		net.start();
		net.run(4 * int64_t(c.expected.size()) + 8);
		std::vector<double> changes;
		double last = net.values()[0];
		for (double v : net.values())
			if (v != last)
				changes.push_back(last = v);
		changes.resize(std::min(changes.size(), c.expected.size()));
		EXPECT_EQ(changes, c.expected);
	}
}

TEST(DiscreteSource, CounterHeldInResetAndDisabled)
{
	disc_net net;
	net.add(1, DSS_INPUT_LOGIC, { 1, 0, 1 });   // reset
	net.add(2, DSS_INPUT_LOGIC, { 1, 0, 1 });   // enable
	net.add(3, DSS_COUNTER, { N(2), N(1), 1, 100, 1, 42, DISC_CLK_BY_COUNT });
	net.probe(3);
	net.start();
	net.run(3);
	discrete_sound_w(offs_t(NODE(1)), 0);
	net.run(3);
	discrete_sound_w(offs_t(NODE(2)), 0);
	net.run(2);
	EXPECT_EQ(net.values(), (std::vector<double>{ 42, 42, 42, 43, 44, 45, 45, 45 }));
}

TEST(DiscreteSource, InternalClockCountsItsFrequency)
{
	// 3 kHz at 48 kHz: one clock every 16 samples
	const std::vector<double> v = render_node(DSS_COUNTER, { 1, 0, 3000, 1000000, 1, 0, DISC_CLK_IS_FREQ }, 48000);
	EXPECT_NEAR(v.back(), 3000, 1);
	EXPECT_NEAR(v[159], 10, 1);
}

TEST(DiscreteSource, NoteDividesItsClock)
{
	// counter 1 reloads from 2 and passes 5: counter 2 steps every 4 clocks and wraps above 3
	const std::vector<double> v = render_node(DSS_NOTE, { 1, 1, 2, 5, 3, DISC_CLK_BY_COUNT }, 20);
	EXPECT_EQ(v, (std::vector<double>{ 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0, 1 }));
	// a fractional clock input carries the sub-sample time onto the changing samples
	const std::vector<double> x = render_node(DSS_NOTE, { 1, 1.25, 2, 5, 3, DISC_CLK_BY_COUNT | DISC_OUT_HAS_XTIME }, 8);
	EXPECT_EQ(x, (std::vector<double>{ 0, 0, 0, 1.25, 1, 1, 1, 2.25 }));
	const std::vector<double> e = render_node(DSS_NOTE, { 1, 1.25, 2, 5, 3, DISC_CLK_BY_COUNT | DISC_OUT_IS_ENERGY }, 8);
	EXPECT_EQ(e, (std::vector<double>{ 0, 0, 0, 0.25, 1, 1, 1, 1.25 }));
	// data equal to maximum 1 never counts
	EXPECT_EQ(render_node(DSS_NOTE, { 1, 1, 5, 5, 3, DISC_CLK_BY_COUNT }, 50), std::vector<double>(50, 0));
}

TEST(DiscreteSource, LfsrRepeatsWithItsPeriod)
{
	// x^4 + x + 1 built from bits 2 and 3 after the shift: 15 states
	const discrete_lfsr_desc lfsr = { DISC_CLK_BY_COUNT, 4, 1, 2, 3, 0, 0, 10, 1, 0, 0 };
	const std::vector<double> v = render_node(DSS_LFSR_NOISE, { 1, 1, 1, 2, 0, 0 }, 90, &lfsr);
	for (double x : v)
		ASSERT_TRUE(x == 1 || x == -1) << x;
	for (size_t i = 0; i + 15 < v.size(); i++)
		ASSERT_EQ(v[i], v[i + 15]) << i;
	for (int p = 1; p < 15; p++)
	{
		bool repeats = true;
		for (size_t i = 0; i + p < v.size(); i++)
			repeats = repeats && v[i] == v[i + size_t(p)];
		EXPECT_FALSE(repeats) << p;
	}
	// in reset every sample it outputs the reset value's output bit: bit 0 of 1
	EXPECT_EQ(render_node(DSS_LFSR_NOISE, { 1, 0, 1, 2, 0, 0 }, 5, &lfsr), std::vector<double>(5, 1));
	// disabled: 0
	EXPECT_EQ(render_node(DSS_LFSR_NOISE, { 0, 1, 1, 2, 0, 0 }, 5, &lfsr), std::vector<double>(5, 0));
}

TEST(DiscreteSource, LfsrFunctionsFollowTheirTables)
{
	// a 1-bit register fed by the function of bit 0 and a constant feed: every clock
	// shifts the function result in, so the output bit shows each function's result
	struct { int fn; int feed; int expected; } const cases[] =
	{
		{ 0, 1, 0 }, { 1, 0, 1 }, { 2, 0, 0 }, { 3, 1, 1 }, { 4, 0, 0 }, { 5, 1, 0 },
		{ 6, 0, 1 }, { 7, 1, 1 }, { 8, 0, 0 }, { 9, 0, 1 }, { 10, 0, 1 }, { 11, 1, 1 }, { 12, 0, 0 }, { 13, 1, 0 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.fn);
		// bit 1 (the fed-back bit) starts at 1; function 1 combines it with the feed
		const discrete_lfsr_desc lfsr = { DISC_CLK_BY_COUNT, 1, 3, 0, 0, 6, c.fn, 10, 1, 0, 0 };
		const std::vector<double> v = render_node(DSS_LFSR_NOISE, { 1, 1, 1, 2, double(c.feed), 0 }, 1, &lfsr);
		EXPECT_EQ(v[0], c.expected ? 1 : -1);
	}
}

TEST(DiscreteSource, NoiseWithoutFrequencyHoldsZero)
{
	EXPECT_EQ(render_node(DSS_NOISE, { 1, 0, 10000, 0 }, 100), std::vector<double>(100, 0));
	const std::vector<double> v = render_node(DSS_NOISE, { 1, 4800, 2, 0 }, 4800);
	int changes = 0;
	for (size_t i = 1; i < v.size(); i++)
	{
		ASSERT_LE(std::fabs(v[i]), 1.0);
		changes += v[i] != v[i - 1];
	}
	EXPECT_NEAR(changes, 480, 5);   // a frequency that divides the rate draws too
}

TEST(DiscreteSource, IdealWavesFollowTheirClosedForms)
{
	const double rate = 48000, f = 1100;
	const auto phase = [&](size_t s, double degrees) { return std::fmod(degrees / 360 * TWO_PI + TWO_PI * f / rate * double(s + 1), TWO_PI); };
	const std::vector<double> sine = render_node(DSS_SINEWAVE, { 1, f, 4, 1, 90 }, 200);
	const std::vector<double> tri = render_node(DSS_TRIANGLEWAVE, { 1, f, 4, 0, 0 }, 200);
	const std::vector<double> saw = render_node(DSS_SAWTOOTHWAVE, { 1, f, 4, 0, 1, 0 }, 200);
	for (size_t s = 0; s < 200; s++)
	{
		EXPECT_NEAR(sine[s], 2 * std::sin(phase(s, 90)) + 1, 1e-9) << s;
		const double p = phase(s, 0);
		EXPECT_NEAR(tri[s], 4 * (p < M_PI ? p / (M_PI / 2) - 1 : 3 - p / (M_PI / 2)) * 0.5, 1e-9) << s;
		EXPECT_NEAR(saw[s], 4 - 4 * p / TWO_PI - 2, 1e-9) << s;
	}
}

TEST(DiscreteSource, SquareWavesAndDuty)
{
	// 50%, amplitude 2: -1 for the first half of each period, +1 for the second
	const std::vector<double> sq = render_node(DSS_SQUAREWAVE, { 1, 1000, 2, 50, 0, 0 }, 96, nullptr, 48000);
	for (size_t s = 0; s < 96; s++)
	{
		const size_t in_period = (s + 1) % 48;
		if (in_period == 0 || in_period == 24)
			continue;   // exactly on a switching phase
		EXPECT_EQ(sq[s], in_period > 24 ? 1 : -1) << s;
	}

	// fixed square: 25% high at 1 kHz, the high part first
	const std::vector<double> fix = render_node(DSS_SQUAREWFIX, { 1, 1000, 2, 25, 0, 0 }, 4800);
	EXPECT_NEAR(period_of(fix, 0), 48, 0.01);
	int high = 0;
	for (double v : fix)
		high += v > 0;
	EXPECT_NEAR(high, 1200, 2);

	// square wave 2: 0.5 ms off, 0.25 ms on
	const std::vector<double> sq2 = render_node(DSS_SQUAREWAVE2, { 1, 2, 0.0005, 0.00025, 0, 0 }, 4800);
	EXPECT_NEAR(period_of(sq2, 0), 36, 0.01);
	high = 0;
	for (double v : sq2)
		high += v > 0;
	EXPECT_NEAR(high, 1600, 5);
	EXPECT_EQ(render_node(DSS_SQUAREWAVE2, { 0, 2, 0.0005, 0.00025, 0, 0 }, 5), std::vector<double>(5, 0));
}

TEST(DiscreteSource, RunawayClocksStayBounded)
{
	// a clock far above the sample rate, or a zero frequency, must not stall or misbehave
	const std::vector<double> fast = render_node(DSS_COUNTER, { 1, 0, 1e15, 7, 1, 0, DISC_CLK_IS_FREQ }, 10);
	for (double v : fast)
		EXPECT_TRUE(v >= 0 && v <= 7);
	EXPECT_EQ(render_node(DSS_COUNTER, { 1, 0, 0, 7, 1, 0, DISC_CLK_IS_FREQ }, 10), std::vector<double>(10, 0));
	const std::vector<double> fix = render_node(DSS_SQUAREWFIX, { 1, 1e300, 2, 50, 0, 0 }, 10);
	EXPECT_EQ(fix.size(), 10u);
}

} // namespace
