// RF5C68: sign-magnitude samples, the 10-bit output, the loop marker, start pages,
// the wave RAM window and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/rf5c68.h"

namespace {

class RF5C68 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		h.add_chip(SOUND_RF5C68, 384 * 8000);
		h.start();
	}
	// fills wave RAM through the window
	void poke(uint32_t addr, const std::vector<uint8_t> &bytes)
	{
		for (size_t i = 0; i < bytes.size(); i++)
		{
			const uint32_t a = addr + uint32_t(i);
			RF5C68_reg_w(7, uint8_t(a >> 12));
			RF5C68_w(a & 0xfff, bytes[i]);
		}
	}
	// selects channel ch with the chip enabled and programs it
	void channel(int ch, int env, int pan, int step, int loop, int start)
	{
		RF5C68_reg_w(7, uint8_t(0xc0 | ch));
		RF5C68_reg_w(0, uint8_t(env));
		RF5C68_reg_w(1, uint8_t(pan));
		RF5C68_reg_w(2, uint8_t(step));
		RF5C68_reg_w(3, uint8_t(step >> 8));
		RF5C68_reg_w(4, uint8_t(loop));
		RF5C68_reg_w(5, uint8_t(loop >> 8));
		RF5C68_reg_w(6, uint8_t(start));
	}
	sound_harness h;
};

TEST_F(RF5C68, SignMagnitudeSamplesInMultiplesOf64)
{
	// byte -> left output with pan 0x1F (left 15, right 1) and envelope 255
	const struct { uint8_t byte; int32_t left, right; } table[] = {
		{ 0x80, 0, 0 }, { 0x00, 0, 0 },
		{ 0x81, 64, 0 },                // +1: (1 x 3825) >> 5 = 119
		{ 0x01, -128, -64 },            // -1: -119 floors to -128; right -(255 >> 5) = -7 -> -64
		{ 0x82, 192, 0 }, { 0x7f, -15232, -1024 }, { 0xfe, 15040, 960 },
	};
	std::vector<uint8_t> bytes;
	for (const auto &t : table)
		bytes.push_back(t.byte);
	poke(0x300, bytes);
	channel(0, 255, 0x1f, 0x800, 0, 3);
	RF5C68_reg_w(8, 0xfe);
	h.run_samples(int64_t(bytes.size()));
	for (size_t k = 0; k < bytes.size(); k++)
	{
		EXPECT_EQ(h.output(0, 0)[k], table[k].left) << k;
		EXPECT_EQ(h.output(0, 1)[k], table[k].right) << k;
		EXPECT_EQ(h.output(0, 0)[k] % 64, 0);
	}
}

TEST_F(RF5C68, ClampKeepsTheTopValue)
{
	poke(0, { 0xfe });   // +126 on every channel at full level: 8 x 15060 > 0x7FFF
	for (int ch = 0; ch < 8; ch++)
		channel(ch, 255, 0xff, 0, 0, 0);
	RF5C68_reg_w(8, 0x00);
	h.run_samples(2);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 0x7fc0, 0x7fc0 }));
}

TEST_F(RF5C68, LoopMarkerAndSilentLoop)
{
	poke(0x100, { 0x90, 0x91, 0xff });
	poke(0x180, { 0xa0, 0xff });
	channel(0, 255, 0x0f, 0x800, 0x180, 1);
	RF5C68_reg_w(8, 0xfe);
	h.run_samples(6);
	auto lvl = [](int m) { return ((m * 3825) >> 5) & ~0x3f; };
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ lvl(0x10), lvl(0x11), lvl(0x20), lvl(0x20), lvl(0x20), lvl(0x20) }));

	// a loop start that also holds 0xFF silences the channel but leaves it enabled
	poke(0x200, { 0xff });
	channel(1, 255, 0x0f, 0x800, 0x200, 2);
	RF5C68_reg_w(8, 0xfc);
	h.clear_output();
	h.run_samples(3);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ lvl(0x20), lvl(0x20), lvl(0x20) }));
	EXPECT_EQ(pcm_item<uint8_t>("RF5C68", "chip->chan[1].enable"), 1);
}

TEST_F(RF5C68, StartPageMovesOnlyADisabledChannel)
{
	poke(0x100, { 0x81, 0x82, 0x83, 0x84 });
	poke(0x200, { 0x90, 0x91 });
	channel(0, 255, 0x0f, 0x800, 0, 1);
	RF5C68_reg_w(8, 0xfe);
	h.run_samples(1);
	RF5C68_reg_w(6, 2);   // enabled: the address stays
	h.run_samples(1);
	RF5C68_reg_w(8, 0xff);
	RF5C68_reg_w(8, 0xfe);
	h.run_samples(1);
	auto lvl = [](int m) { return ((m * 3825) >> 5) & ~0x3f; };
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ lvl(1), lvl(2), lvl(0x10) }));
}

TEST_F(RF5C68, DisabledChipAndWindowBanks)
{
	poke(0x5123, { 0x42 });
	RF5C68_reg_w(7, 0x05);
	EXPECT_EQ(RF5C68_r(0x123), 0x42);
	EXPECT_EQ(RF5C68_r(0x1123), 0x42);   // window offsets are 12-bit
	RF5C68_reg_w(7, 0x06);
	EXPECT_EQ(RF5C68_r(0x123), 0xff);
	poke(0, { 0xfe });
	channel(0, 255, 0xff, 0, 0, 0);
	RF5C68_reg_w(8, 0xfe);
	RF5C68_reg_w(7, 0x40);   // chip enable clear
	h.run_samples(2);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 0, 0 }));
}

TEST_F(RF5C68, StateRoundTrip)
{
	std::vector<uint8_t> wave;
	for (int i = 0; i < 0x400; i++)
		wave.push_back(uint8_t((i * 37) % 255));
	poke(0x1000, wave);
	channel(2, 200, 0x3c, 0x5a3, 0x1000, 0x10);
	RF5C68_reg_w(8, 0xfb);
	h.run_samples(100);
	pcm_round_trip(h, "rf5c68", 1000);
}

} // namespace
