// TIA sound: pure-tone divisors (control 12 triples N), constant levels for controls
// 0 and 11, the 4-bit polynomial bit for bit, the sum of two full channels, ignored
// offsets, and the engine's oversampling when the sample rate exceeds the clock.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/tiaintf.h"
#include "sound/tiasound.h"
#include "soundharness.h"

namespace {

constexpr int CLOCK = 31400;

class TIA : public ::testing::Test
{
protected:
	void SetUp() override
	{
		h.add_chip(SOUND_TIA, CLOCK);
		h.start();
	}
	sound_harness h;
};

TEST_F(TIA, PureToneDivisors)
{
	struct tone_case { uint8_t control; uint8_t frequency; int n; };
	static const tone_case cases[] = { { 4, 9, 10 }, { 12, 31, 96 }, { 5, 0, 1 } };
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(tc.n);
		tia_sound_write(0x15, tc.control);
		tia_sound_write(0x17, tc.frequency);
		tia_sound_write(0x19, 15);
		h.clear_output();
		h.run_samples(tc.n * 40 + 200);
		EXPECT_NEAR(measure_period(h.output(0, 0), 200), 2.0 * tc.n, 1.0);
		EXPECT_EQ(measure_range(h.output(0, 0), 200).max, 15 << 10);
	}
}

TEST_F(TIA, ConstantControlsAndTwoChannels)
{
	tia_sound_write(0x15, 0);
	tia_sound_write(0x19, 7);            // the level follows each volume write
	tia_sound_write(0x16, 11);
	tia_sound_write(0x1a, 15);
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0), 1), (std::vector<int32_t>{ (7 << 10) + (15 << 10) }));
	tia_sound_write(0x19, 15);
	tia_sound_write(0x14, 0xff);         // not a sound register
	tia_sound_write(0x1b, 0xff);
	h.clear_output();
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 30720 }));
}

TEST_F(TIA, FourBitPolynomial)
{
	std::vector<int> table;
	unsigned x = 15;
	for (int i = 0; i < 15; i++)
	{
		table.push_back(int(x & 1));
		x = (x >> 1) | (((x ^ (x >> 1)) & 1) << 3);
	}
	tia_sound_write(0x15, 1);            // 4-bit polynomial, every clock
	tia_sound_write(0x17, 4);            // N = 5
	tia_sound_write(0x19, 15);
	h.run_samples(400);
	std::vector<size_t> edges = rising_crossings(h.output(0, 0), 1, 10);
	ASSERT_FALSE(edges.empty());
	std::vector<int> bits = read_bits(h.output(0, 0), edges[0] + 2, 5, 45, 1);
	int matches = 0;
	for (size_t o = 0; o < 15; o++)
	{
		bool ok = true;
		for (size_t k = 0; k < bits.size() && ok; k++)
			ok = table[(o + k) % 15] == bits[k];
		matches += ok ? 1 : 0;
	}
	EXPECT_EQ(matches, 1);
}

TEST(TIAEngine, OversamplingRepeatsSamples)
{
	tia_sound_state *tia = tia_chip_create(1000, 4000, 16);
	ASSERT_NE(tia, nullptr);
	tia_chip_write(tia, 0x15, 4);
	tia_chip_write(tia, 0x17, 0);        // toggles every clock
	tia_chip_write(tia, 0x19, 1);
	int32_t buffer[16];
	tia_chip_render(tia, buffer, 16);
	for (int i = 0; i < 16; i++)
		EXPECT_EQ(buffer[i], buffer[i & ~3]) << i;       // four samples per clock
	EXPECT_NE(buffer[0], buffer[4]);
	tia_chip_free(tia);
	EXPECT_EQ(tia_chip_create(0, 4000, 16), nullptr);
}

} // namespace
