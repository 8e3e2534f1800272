// The Phoenix noise generator and the Pleiads-type generator, stepped sample by sample:
// the shift-register table, the noise frequency range, the latch rules and the tone
// frequencies.
#include <gtest/gtest.h>

#include <vector>

#include "audio/phoenix.h"
#include "audio/pleiads.h"

namespace {

constexpr int32_t RATE = 48000;

std::vector<uint32_t> table()
{
	std::vector<uint32_t> t(POLY18_WORDS);
	poly18_fill(t.data());
	return t;
}

TEST(Poly18, BitsAreTheRegisterOutputBeforeEachStep)
{
	const std::vector<uint32_t> t = table();
	// bit k is the register's newest bit after k steps; each step shifts in 1 when the
	// bits made 16 and 17 steps earlier agree (a cleared register at the start)
	std::vector<int> out(1, 0);
	auto made = [&](long i) { return i < 0 ? 0 : out[size_t(i)]; };
	for (long k = 0; k < (1L << 18); k++)
	{
		ASSERT_EQ(poly18_bit(t.data(), uint32_t(k)), out[size_t(k)]) << "bit " << k;
		out.push_back(made(k - 16) == made(k - 17) ? 1 : 0);
	}
	// offsets wrap at 18 bits
	EXPECT_EQ(poly18_bit(t.data(), 0x40005), poly18_bit(t.data(), 5));
}

TEST(PhoenixNoise, FrequencyRangeIs588To6912)
{
	EXPECT_EQ(phoenix_noise_frequency(0, 0), 588);
	EXPECT_EQ(phoenix_noise_frequency(PHOENIX_VMAX, PHOENIX_VMAX), 6912);
	EXPECT_EQ(phoenix_noise_frequency(PHOENIX_VMAX, 0), 588 + ((PHOENIX_VMAX / 2 * 6325) >> 15));
}

TEST(PhoenixNoise, LatchZeroChargesC24AndFallsSilent)
{
	const std::vector<uint32_t> t = table();
	phoenix_noise s = {};
	int loud = 0;
	for (int i = 0; i < RATE; i++)
	{
		const int32_t v = phoenix_noise_sample(s, t.data(), 0x00, RATE);
		if (i < RATE / 4)
			loud += v != 0;
		else
			ASSERT_EQ(v, 0) << "sample " << i;
	}
	EXPECT_GT(loud, 0);     // vc24 starts at VMAX: noise at first, gone within a quarter second
	EXPECT_EQ(s.c24_level, PHOENIX_VMAX);
	EXPECT_EQ(s.c25_level, 0);
}

TEST(PhoenixNoise, LowPassFollowsAtMost400TimesASecond)
{
	const std::vector<uint32_t> t = table();
	phoenix_noise s = {};
	int changes = 0, last = 0, noise_changes = 0, last_noise = 0;
	for (int i = 0; i < RATE; i++)
	{
		phoenix_noise_sample(s, t.data(), 0xc0, RATE);   // both capacitors toward the fastest noise
		changes += s.lowpass_bit != last;
		noise_changes += s.noise_bit != last_noise;
		last = s.lowpass_bit;
		last_noise = s.noise_bit;
	}
	EXPECT_LE(changes, 400);
	EXPECT_GT(noise_changes, 1000);
	EXPECT_LE(s.c24_level, PHOENIX_VMAX);
	EXPECT_GE(s.c24_level, 0);
}

// Rising crossings of zero over one second of the generator's output.
int rising_per_second(pleiads_generator &g, const uint32_t *poly18)
{
	for (int i = 0; i < RATE / 10; i++)   // past the divider's first load
		pleiads_sample(g, poly18, RATE);
	int rising = 0;
	int32_t prev = pleiads_sample(g, poly18, RATE);
	for (int i = 0; i < RATE; i++)
	{
		const int32_t v = pleiads_sample(g, poly18, RATE);
		rising += prev <= 0 && v > 0;
		prev = v;
	}
	return rising;
}

TEST(PleiadsSound, ToneOneFrequencies)
{
	const std::vector<uint32_t> t = table();
	const struct { uint8_t latch; int hz; } cases[] = { { 0x0e, 2000 }, { 0x00, 250 }, { 0x08, 500 } };
	for (const auto &c : cases)
	{
		pleiads_generator g;
		pleiads_generator_init(g, naughtyb_constants);
		g.latch_a = c.latch;
		EXPECT_NEAR(rising_per_second(g, t.data()), c.hz, 1) << "latch A " << int(c.latch);
	}
}

TEST(PleiadsSound, LatchValueFifteenHoldsToneOne)
{
	const std::vector<uint32_t> t = table();
	pleiads_generator g;
	pleiads_generator_init(g, pleiads_constants_set);
	g.latch_a = 0x0e;
	for (int i = 0; i < 100; i++)
		pleiads_sample(g, t.data(), RATE);
	const int32_t held = g.tone1_ff;
	g.latch_a = 0x0f;
	for (int i = 0; i < RATE / 10; i++)
		EXPECT_EQ(pleiads_sample(g, t.data(), RATE), held ? 16383 : -16383);
}

TEST(PleiadsSound, ChargeRulesOfTheCapacitors)
{
	const std::vector<uint32_t> t = table();
	pleiads_generator g;
	pleiads_generator_init(g, popflame_constants);
	// latch B bit 5 without bit 4: v stays VMAX, tones 2 and 3 hold
	g.latch_b = 0x20;
	for (int i = 0; i < RATE / 4; i++)
		pleiads_sample(g, t.data(), RATE);
	EXPECT_EQ(g.tone2_ff, 0);
	EXPECT_EQ(g.tone3_ff, 0);
	EXPECT_EQ(g.tone2_counter, 0);
	// C4 never falls below 4587
	EXPECT_EQ(g.c4_level, 4587);
	g.latch_c = 0x10;
	for (int i = 0; i < RATE / 4; i++)
		pleiads_sample(g, t.data(), RATE);
	EXPECT_GT(g.c4_level, 4587);
	g.latch_c = 0x00;
	for (int i = 0; i < RATE; i++)
		pleiads_sample(g, t.data(), RATE);
	EXPECT_EQ(g.c4_level, 4587);
	// B4 charged: tones 2 and 3 run
	g.latch_b = 0x30;
	for (int i = 0; i < RATE / 4; i++)
		pleiads_sample(g, t.data(), RATE);
	EXPECT_NE(g.tone2_counter, 0);
}

TEST(PleiadsSound, NoiseLevelKeepsWhileTheNoiseBitIsZero)
{
	const std::vector<uint32_t> t = table();
	pleiads_generator g;
	pleiads_generator_init(g, naughtyb_constants);
	g.a6_level = 20000;
	g.noise_bit = 0;
	g.latch_a = 0x0f;
	// the first noise step comes after several samples: until then the level holds
	pleiads_sample(g, t.data(), RATE);
	EXPECT_EQ(g.a6_level, 20000);
}

} // namespace
