// ADPCM-A unit on a bare chip record: its tables recomputed, the length of a sample,
// the 12-bit rule, levels, the step rounding, and the bounds of the sample memory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "sound/fm.h"
#include "sound/okiadpcm_tables.h"

namespace {

TEST(OkiAdpcmTables, StepSizesAreSixteenTimesPowersOfOnePointOne)
{
	for (int s = 0; s < OKI_ADPCM_STEPS; s++)
		EXPECT_EQ(oki_adpcm_step_size[size_t(s)], int32_t(std::floor(16.0 * std::pow(1.1, s)))) << s;
	EXPECT_EQ(oki_adpcm_step_size.front(), 16);
	EXPECT_EQ(oki_adpcm_step_size.back(), 1552);
}

TEST(AdpcmATables, DecodeTableFollowsItsRule)
{
	for (int s = 0; s < 49; s++)
		for (int n = 0; n < 16; n++)
		{
			int v = ((2 * (n & 7) + 1) * oki_adpcm_step_size[size_t(s)]) / 8;
			EXPECT_EQ(adpcma_decode_table[size_t(s * 16 + n)], (n & 8) ? -v : v) << s << "," << n;
		}
}

struct chip_deleter { void operator()(ym2610_chip *c) const { free(c); } };

class AdpcmA : public ::testing::Test
{
protected:
	// A bare record over `size` bytes of sample memory, one nibble a sample by default.
	void make(uint32_t size, double freq_base = 3.0, uint8_t fill = 0x00)
	{
		rom.assign(size, fill);
		chip.reset(static_cast<ym2610_chip *>(calloc(1, sizeof(ym2610_chip))));
		chip->OPN.ST.freq_base = freq_base;
		chip->adpcma_rom = size ? rom.data() : nullptr;
		chip->adpcma_rom_size = size;
		for (int c = 0; c < 6; c++)
		{
			chip->adpcma_channels[c].pan = &chip->adpcma_slots[3];
			chip->adpcma_channels[c].flag_mask = uint8_t(1 << c);
		}
		adpcma_write(chip.get(), 0x01, 0x3f);
		adpcma_write(chip.get(), 0x08, 0xdf);
	}

	void addresses(int c, int start, int end)
	{
		adpcma_write(chip.get(), 0x10 + c, start & 0xff);
		adpcma_write(chip.get(), 0x18 + c, start >> 8);
		adpcma_write(chip.get(), 0x20 + c, end & 0xff);
		adpcma_write(chip.get(), 0x28 + c, end >> 8);
	}

	// One sample of every playing channel; returns what slot 3 received.
	int32_t sample()
	{
		chip->adpcma_slots[3] = 0;
		for (adpcma_channel &ch : chip->adpcma_channels)
			if (ch.flag)
				adpcma_calc_channel(chip.get(), &ch);
		return chip->adpcma_slots[3];
	}

	std::vector<uint8_t> rom;
	std::unique_ptr<ym2610_chip, chip_deleter> chip;
};

TEST_F(AdpcmA, StartZeroEndZeroPlays510Nibbles)
{
	make(1024, 3.0, 0x77);
	addresses(0, 0, 0);
	adpcma_write(chip.get(), 0x00, 0x01);
	adpcma_channel &ch = chip->adpcma_channels[0];
	ASSERT_EQ(ch.step, 0x10000u);
	for (int i = 0; i < 510; i++)
		ASSERT_NE(sample(), 0) << i;
	EXPECT_EQ(ch.now_addr, 510u);
	EXPECT_EQ(chip->adpcm_arrivedEndAddress, 0);
	EXPECT_EQ(sample(), 0);   // the sample in which it ends adds nothing
	EXPECT_EQ(ch.flag, 0);
	EXPECT_EQ(chip->adpcm_arrivedEndAddress, 1);
}

TEST_F(AdpcmA, TwelveBitRule)
{
	struct { int32_t sum; int32_t expect; } cases[] = {
		{ 2048, -2048 }, { 4095, -1 }, { -2049, -2049 }, { -4097, -1 }, { 2047, 2047 }, { 0, 0 },
	};
	for (const auto &t : cases)
	{
		make(16);   // nibble 0 at step 0 adds 2
		addresses(0, 0, 0);
		adpcma_write(chip.get(), 0x00, 0x01);
		chip->adpcma_channels[0].adpcm_acc = t.sum - 2;
		sample();
		EXPECT_EQ(chip->adpcma_channels[0].adpcm_acc, t.expect) << t.sum;
	}
}

TEST_F(AdpcmA, LevelsAndTheLoudestSetting)
{
	make(1024, 3.0, 0x70);
	addresses(0, 0, 0);
	adpcma_write(chip.get(), 0x00, 0x01);
	sample();
	adpcma_channel &ch = chip->adpcma_channels[0];
	EXPECT_EQ(ch.level_mul, 15);
	EXPECT_EQ(ch.level_shift, 1);
	EXPECT_EQ(ch.adpcm_out, ((ch.adpcm_acc * 15) >> 1) & ~3);

	adpcma_write(chip.get(), 0x08, 0xc0 | (0x1f - 9));   // stored level 9
	EXPECT_EQ(ch.level_mul, 15 - 1);
	EXPECT_EQ(ch.level_shift, 2);
	adpcma_write(chip.get(), 0x01, 0x00);              // 63 + 9: silent at once, still playing
	EXPECT_EQ(ch.level_mul, 0);
	EXPECT_EQ(ch.adpcm_out, 0);
	EXPECT_EQ(ch.flag, 1);
}

// The step rounds the frequency base to single precision before the division in double.
TEST_F(AdpcmA, StepUsesSinglePrecisionFirst)
{
	const double base = 32769.0 / 65536.0 - 1e-12;
	make(1024, base);
	adpcma_write(chip.get(), 0x00, 0x01);
	float f = float(base);
	float scaled = f * 65536.0f;
	uint32_t single = uint32_t(double(scaled) / 3.0);
	ASSERT_NE(single, uint32_t(base * 65536.0 / 3.0));
	EXPECT_EQ(chip->adpcma_channels[0].step, single);
	EXPECT_EQ(single, 10923u);
}

TEST_F(AdpcmA, KeyOffKeepsTheOutputButStopsAdding)
{
	make(1024, 3.0, 0x70);
	addresses(0, 0, 0);
	adpcma_write(chip.get(), 0x00, 0x01);
	int32_t out = sample();
	adpcma_write(chip.get(), 0x00, 0x81);
	EXPECT_EQ(chip->adpcma_channels[0].adpcm_out, out);
	EXPECT_EQ(sample(), 0);
	EXPECT_EQ(chip->adpcm_arrivedEndAddress, 0);
}

// Reads past the memory end the sample and raise the end flag, whatever the addresses.
TEST_F(AdpcmA, SampleMemoryBounds)
{
	struct scenario { const char *name; uint32_t size; int start; int end; int late_end; };
	const scenario cases[] = {
		{ "end beyond the memory", 0x300, 0, 0x10, -1 },
		{ "end rewritten while playing", 0x300, 0, 1, 0x40 },
		{ "end more than 1 MB past the start", 0x300, 0, 0x2000, -1 },
		{ "start beyond the end", 0x300, 2, 0, -1 },
	};
	for (const scenario &s : cases)
	{
		make(s.size, 3.0, 0x19);
		addresses(1, s.start, s.end);
		adpcma_write(chip.get(), 0x00, 0x02);
		ASSERT_EQ(chip->adpcma_channels[1].flag, 1) << s.name;
		if (s.late_end >= 0)
		{
			adpcma_write(chip.get(), 0x21, s.late_end & 0xff);
			adpcma_write(chip.get(), 0x29, s.late_end >> 8);
		}
		for (int i = 0; i < 4000 && chip->adpcma_channels[1].flag; i++)
			sample();
		EXPECT_EQ(chip->adpcma_channels[1].flag, 0) << s.name;
		EXPECT_EQ(chip->adpcm_arrivedEndAddress, 2) << s.name;
	}

	// no memory, or a start beyond it: the channel does not start and says so
	for (uint32_t size : { 0u, 0x100u })
	{
		make(size);
		addresses(2, 1, 1);
		adpcma_write(chip.get(), 0x00, 0x04);
		EXPECT_EQ(chip->adpcma_channels[2].flag, 0) << size;
		EXPECT_EQ(chip->adpcm_arrivedEndAddress, 4) << size;
	}
}

} // namespace
