// Namco 52XX and 63701X: the 52XX's filtered nibbles against the second-order filter
// run here, its address table and rate; the 63701X's runs, ends, volumes, bank wrap
// and selection; ROM bounds and state for both.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/filter.h"
#include "sound/n63701x.h"
#include "sound/namco52.h"

namespace {

class Namco52 : public ::testing::Test
{
protected:
	void start(double rate)
	{
		rom.assign(0x40, 0);
		// sample 1: 0x20-0x28, sample 2: 0x28-0x30, sample 15: 0x30 to past the ROM
		const uint16_t table[16] = { 0x20, 0x28, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x7fff };
		for (int i = 0; i < 16; i++)
		{
			rom[size_t(i)] = uint8_t(table[i]);
			rom[size_t(16 + i)] = uint8_t(table[i] >> 8);
		}
		for (size_t i = 0x20; i < 0x40; i++)
			rom[i] = uint8_t(i * 0x35 + 0x1f);
		pcm_region(h, REGION_SOUND1, rom);
		intf = { REGION_SOUND1, rate, 150.0, 0.5, 3000.0, 0.7, 1.5 };
		h.add_chip(SOUND_NAMCO_52XX, 32 * 8000, &intf);
		h.start();
	}
	// the filters run over nibbles first..last of the bytes from `start`
	std::vector<int32_t> reference(int start, int first, int last)
	{
		filter2_context hp{}, lp{};
		filter2_setup(FILTER_HIGHPASS, intf.hp_filt_fc, 1.0 / intf.hp_filt_q, 1, &hp);
		filter2_setup(FILTER_LOWPASS, intf.lp_filt_fc, 1.0 / intf.lp_filt_q, intf.lp_filt_gain, &lp);
		std::vector<int32_t> out;
		for (int p = first; p <= last; p++)
		{
			const size_t at = size_t(start + p / 2);
			const uint8_t byte = at < rom.size() ? rom[at] : 0;
			hp.x0 = ((p & 1) ? byte >> 4 : byte & 15) - 8;
			filter_second_order_step(&hp);
			lp.x0 = hp.y0;
			filter_second_order_step(&lp);
			out.push_back(int32_t(std::clamp(lp.y0 * 4095.0, -32768.0, 32767.0)));
		}
		return out;
	}
	std::vector<uint8_t> rom;
	namco_52xx_interface intf{};
	sound_harness h;
};

TEST_F(Namco52, FilteredNibblesThroughTheLastPosition)
{
	start(8000.0);   // one nibble per output sample
	namco_52xx_write(0x10);   // sample 0: nothing
	EXPECT_EQ(pcm_item<int32_t>("namco52xx", "chip->n52_end"), 0);
	namco_52xx_write(0x01);
	EXPECT_EQ(pcm_item<int32_t>("namco52xx", "chip->n52_length"), 16);
	h.run_samples(20);
	std::vector<int32_t> expect = reference(0x20, 1, 16);   // position 0 is stepped over
	expect.resize(20, 0);
	EXPECT_EQ(h.output(0), expect);
	EXPECT_EQ(pcm_item<int32_t>("namco52xx", "chip->n52_start"), 0);
}

TEST_F(Namco52, LastSampleEndsAtTheRomAndRateZero)
{
	start(0.0);
	EXPECT_DOUBLE_EQ(pcm_item<double>("namco52xx", "chip->n52_step"), 1.0 / 12.0);
	namco_52xx_write(0x0f);
	EXPECT_EQ(pcm_item<int32_t>("namco52xx", "chip->n52_end"), 0x40);
	EXPECT_EQ(pcm_item<int32_t>("namco52xx", "chip->n52_length"), 0x20);
	h.run_samples(12 * 0x24);
	// position 0x20 reads the byte at the ROM's end: 0
	EXPECT_EQ(pcm_item<int32_t>("namco52xx", "chip->n52_end"), 0);
	namco_52xx_write(0x02);
	h.reset_chips();
	EXPECT_EQ(pcm_item<int32_t>("namco52xx", "chip->n52_end"), 0);
}

TEST_F(Namco52, State)
{
	start(0.0);
	namco_52xx_write(0x0f);
	h.run_samples(3);
	pcm_round_trip(h, "namco52", 200);
}

class N63701X : public ::testing::Test
{
protected:
	void SetUp() override
	{
		rom.assign(0x20000, 0);
		rom[0x0000] = 0x01; rom[0x0001] = 0x00;   // bank 0 sample 1 at 0x0100
		const uint8_t s1[] = { 0x90, 0x00, 0x02, 0x70, 0x00, 0x00, 0x81, 0xff };
		std::copy(std::begin(s1), std::end(s1), rom.begin() + 0x100);
		rom[0x10002] = 0xff; rom[0x10003] = 0xfe;  // bank 1 sample 2 at 0xfffe, wrapping
		rom[0x1fffe] = 0x81; rom[0x1ffff] = 0x82;
		rom[0x10000] = 0x84; rom[0x10001] = 0xff;
		pcm_region(h, REGION_SOUND1, rom);
		h.add_chip(SOUND_NAMCO_63701X, 1000 * 8000, &intf);
		h.start();
	}
	std::vector<uint8_t> rom;
	namco_63701x_interface intf{ REGION_SOUND1 };
	sound_harness h;
};

TEST_F(N63701X, RunsEndsVolumesAndBankWrap)
{
	EXPECT_EQ(h.sample_rate(0), 8000);
	namco_63701x_w(0, 0xc0);      // trigger before any selection: ignored
	namco_63701x_w(1, 0x20);      // sample 0 of bank 1: ignored too
	namco_63701x_w(0, 0xc0);
	namco_63701x_w(1, 0x01);
	namco_63701x_w(0, 0xc0);      // volume 3
	namco_63701x_w(3, 0x22);
	namco_63701x_w(2, 0x00);      // voice 1, volume 0
	h.run_samples(10);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 258 * 16, 0, 0, 0, 258 * -16, 0, 258 * 1, 0, 0, 0 }));
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ 26 * 1, 26 * 2, 26 * 4, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST_F(N63701X, BanksPastTheRomAndState)
{
	namco_63701x_w(1, 0xe1);      // bank 7 lies past the 128 KB ROM: silence
	namco_63701x_w(0, 0xc0);
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	for (size_t i = 0x200; i < 0x8000; i++)
		memory_region_base(REGION_SOUND1)[i] = uint8_t(0x40 + (i % 0x80));
	memory_region_base(REGION_SOUND1)[0x02] = 0x02;
	namco_63701x_w(1, 0x02);
	namco_63701x_w(0, 0x40);
	pcm_round_trip(h, "n63701x", 1000);
}

} // namespace
