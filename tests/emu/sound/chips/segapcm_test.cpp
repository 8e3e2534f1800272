// Sega PCM: first samples from a made-up ROM, bank masking against the ROM size, loops
// that discard the fraction, one-shot channels that stop themselves, reads past the
// ROM and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/segapcm.h"

namespace {

class SegaPCM : public ::testing::Test
{
protected:
	void start(int bank, size_t rom_size)
	{
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 7) ^ (i >> 8) ^ (i >> 12));
		pcm_region(h, REGION_SOUND1, rom);
		intf = { bank, REGION_SOUND1 };
		h.add_chip(SOUND_SEGAPCM, 128 * 8000, &intf);
		h.start();
	}
	// channel ch: volumes, address, end, increment, loop, then the flags (which start it)
	void channel(int ch, int lvol, int rvol, uint32_t addr, int end, int incr, uint32_t loop, int flags)
	{
		const int b = ch * 8;
		SegaPCM_w(offs_t(b + 2), uint8_t(lvol));
		SegaPCM_w(offs_t(b + 3), uint8_t(rvol));
		SegaPCM_w(offs_t(b + 4), uint8_t(addr >> 8));
		SegaPCM_w(offs_t(b + 5), uint8_t(addr >> 16));
		SegaPCM_w(offs_t(b + 6), uint8_t(end));
		SegaPCM_w(offs_t(b + 7), uint8_t(incr));
		SegaPCM_w(offs_t(b + 0x84), uint8_t(loop));
		SegaPCM_w(offs_t(b + 0x85), uint8_t(loop >> 8));
		SegaPCM_w(offs_t(b + 0x86), uint8_t(flags));
	}
	int v(uint32_t at) const { return at < rom.size() ? int(rom[at]) - 0x80 : 0; }
	std::vector<uint8_t> rom;
	segapcm_interface intf{};
	sound_harness h;
};

struct bank_case
{
	int flags;
	uint32_t bank;   // byte offset of the selected bank
};

class SegaPCMBanks : public SegaPCM, public ::testing::WithParamInterface<bank_case> {};

// A 0x60000-byte ROM rounds up to 0x80000: with 4 KB banks the configured mask 0xFC
// keeps only 0x7C.
TEST_P(SegaPCMBanks, FirstSamplesFromTheMaskedBank)
{
	const bank_case t = GetParam();
	start((0xfc << 16) | 12, 0x60000);
	channel(0, 2, 3, 0x1000, 0x40, 0x80, 0, t.flags);
	h.run_samples(6);
	for (size_t k = 0; k < 6; k++)
	{
		const int s = v(t.bank + 0x10 + uint32_t(k / 2));
		EXPECT_EQ(h.output(0, 0)[k], s * 2) << k;
		EXPECT_EQ(h.output(0, 1)[k], s * 3) << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, SegaPCMBanks, ::testing::Values(
	bank_case{ 0x00, 0x00000 },
	bank_case{ 0x84, 0x04000 },
	bank_case{ 0xa8, 0x28000 },
	bank_case{ 0xfc, 0x7c000 },    // past the 0x60000 bytes: silence
	bank_case{ 0x80, 0x00000 }));  // bit 7 lies outside the mask

TEST_F(SegaPCM, DefaultMaskAndRegisterReadBack)
{
	start(16, 0x20000);   // mask 0x70 AND (0x1FFFF >> 16) = 0: one bank
	channel(0, 1, 0, 0x0200, 0x40, 0x80, 0, 0x10);
	h.run_samples(3);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ v(2), v(2), v(3) }));
	EXPECT_EQ(SegaPCM_r(4), 0x03);
	EXPECT_EQ(SegaPCM_r(0x804 + 0x10), 0xff);   // offsets wrap at 2 KB; an idle channel's RAM
}

TEST_F(SegaPCM, LoopJumpsAtTheEndValueAndDropsTheFraction)
{
	start(16, 0x20000);
	// end byte 0: the loop is taken when address bits 16-23 reach 1
	channel(0, 1, 0, 0x00ff00, 0x00, 0xff, 0x0040, 0x00);
	h.run_samples(5);
	// 0x00ff00, 0x00ffff, then 0x0100fe -> 0x004000, 0x0040ff, 0x0041fe
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ v(0xff), v(0xff), v(0x40), v(0x40), v(0x41) }));
}

TEST_F(SegaPCM, OneShotStopsItselfAndTheCpuSeesIt)
{
	start(16, 0x20000);
	channel(0, 1, 0, 0x00ff00, 0x00, 0x80, 0, 0x02);
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ v(0xff), v(0xff), 0, 0 }));
	EXPECT_EQ(SegaPCM_r(0x86), 0x03);
	EXPECT_EQ(SegaPCM_r(5), 0x01);
	EXPECT_EQ(pcm_item<uint8_t>("segapcm", "spcm->low"), 0);
}

TEST_F(SegaPCM, EndByteFFEndsWhenTheAddressWraps)
{
	start(16, 0x20000);
	channel(0, 1, 0, 0xffff00, 0xff, 0x80, 0, 0x02);   // 0xFFFF00, 0xFFFF80, then 0 = the end
	h.run_samples(3);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ v(0xffff), v(0xffff), 0 }));
	EXPECT_EQ(SegaPCM_r(0x86) & 1, 1);
}

TEST_F(SegaPCM, StateRoundTrip)
{
	start(16, 0x20000);
	channel(0, 3, 1, 0x000000, 0x01, 0x35, 0x0000, 0x00);
	channel(5, 1, 2, 0x001000, 0x01, 0x81, 0x0010, 0x00);
	h.run_samples(123);
	pcm_round_trip(h, "segapcm", 2000);
}

} // namespace
