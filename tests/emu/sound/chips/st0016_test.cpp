// ST0016 sound: first samples from the board's sound RAM, signed volumes, the two-stage
// loop, self-stopping voices, restarts by control value, the 2 MB wrap and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/st0016.h"

namespace {

class ST0016 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ram.resize(0x200000);
		for (size_t i = 0; i < ram.size(); i++)
			ram[i] = uint8_t((i * 11) ^ (i >> 9));
		ram_ptr = ram.data();
		st0016_register_ram = regs;
		intf.p_soundram = &ram_ptr;
		h.add_chip(SOUND_ST0016, 0, &intf);
		h.start();
	}
	void TearDown() override { st0016_register_ram = nullptr; }
	void addr(int v, int reg, uint32_t a)
	{
		for (int i = 0; i < 3; i++)
			st0016_snd_w(offs_t(v * 32 + reg + i), uint8_t(a >> (8 * i)));
	}
	void voice(int v, uint32_t start, uint32_t loop_start, uint32_t loop_end, uint32_t end, int freq, int lvol, int rvol, int control)
	{
		addr(v, 0x00, start);
		addr(v, 0x04, loop_start);
		addr(v, 0x08, loop_end);
		addr(v, 0x0c, end);
		st0016_snd_w(offs_t(v * 32 + 0x10), uint8_t(freq));
		st0016_snd_w(offs_t(v * 32 + 0x11), uint8_t(freq >> 8));
		st0016_snd_w(offs_t(v * 32 + 0x14), uint8_t(lvol));
		st0016_snd_w(offs_t(v * 32 + 0x15), uint8_t(rvol));
		st0016_snd_w(offs_t(v * 32 + 0x16), uint8_t(control));
	}
	// one output sample of one voice playing RAM byte `at` at volume `vol`
	int out(uint32_t at, int vol) const { return ((int8_t(ram[at & 0x1fffff]) * 256 * vol) >> 8) >> 4; }
	std::vector<uint8_t> ram;
	uint8_t *ram_ptr = nullptr;
	uint8_t regs[0x100] = {};
	st0016_interface intf{};
	sound_harness h;
};

struct first_case
{
	uint32_t start;
	int freq;
	int lvol, rvol;
	std::vector<uint32_t> addresses;   // RAM bytes of the first samples
};

class ST0016First : public ST0016, public ::testing::WithParamInterface<first_case> {};

TEST_P(ST0016First, FirstSamples)
{
	const first_case &t = GetParam();
	voice(2, t.start, t.start, t.start + 0x100, t.start + 0x100, t.freq, t.lvol, t.rvol, 2);
	h.run_samples(int64_t(t.addresses.size()));
	for (size_t k = 0; k < t.addresses.size(); k++)
	{
		EXPECT_EQ(h.output(0, 0)[k], out(t.addresses[k], int8_t(t.lvol))) << k;
		EXPECT_EQ(h.output(0, 1)[k], out(t.addresses[k], int8_t(t.rvol))) << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, ST0016First, ::testing::Values(
	first_case{ 0x1000, 0xc000, 0x7f, 0x20, { 0x1000, 0x1000, 0x1001, 0x1002, 0x1003, 0x1003 } },
	first_case{ 0x1000, 0x8000, 0x40, 0x80, { 0x1000, 0x1000, 0x1001, 0x1001 } },   // 0x80 is -128
	first_case{ 0x1ffffe, 0x8000, 0x10, 0xf0, { 0x1ffffe, 0x1ffffe, 0x1fffff, 0x1fffff, 0x000000, 0x000000 } }));   // wraps at 2 MB

TEST_F(ST0016, FirstLoopAtTheEndLaterLoopsAtTheLoopEnd)
{
	// the frequency is a fraction: 0x8000 reads every byte twice
	voice(0, 0x100, 0x104, 0x106, 0x108, 0x8000, 0x7f, 0, 3);
	h.run_samples(28);
	std::vector<int32_t> want;
	for (uint32_t a : { 0x100u, 0x101u, 0x102u, 0x103u, 0x104u, 0x105u, 0x106u, 0x107u,
	                    0x104u, 0x105u, 0x104u, 0x105u, 0x104u, 0x105u })
	{
		want.push_back(out(a, 0x7f));
		want.push_back(out(a, 0x7f));
	}
	EXPECT_EQ(h.output(0, 0), want);
}

TEST_F(ST0016, OneShotClearsItsControlByte)
{
	voice(0, 0x100, 0x100, 0x100, 0x103, 0xffff, 0x7f, 0, 2);
	h.run_samples(5);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ out(0x100, 0x7f), out(0x100, 0x7f), out(0x101, 0x7f), out(0x102, 0x7f), 0 }));
	EXPECT_EQ(regs[0x16], 0);
}

TEST_F(ST0016, SameControlValueDoesNotRestart)
{
	voice(0, 0x100, 0x100, 0x200, 0x200, 0x8000, 0x7f, 0, 2);
	h.run_samples(4);
	st0016_snd_w(0x16, 2);   // same: continues
	h.run_samples(1);
	st0016_snd_w(0x16, 4);   // different and nonzero: restarts
	h.run_samples(1);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ out(0x100, 0x7f), out(0x100, 0x7f), out(0x101, 0x7f), out(0x101, 0x7f),
		out(0x102, 0x7f), out(0x100, 0x7f) }));
}

TEST_F(ST0016, NoRamOrRegistersIsSilent)
{
	voice(0, 0x100, 0x100, 0x200, 0x200, 0x8000, 0x7f, 0x7f, 2);
	ram_ptr = nullptr;
	h.run_samples(3);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 0, 0, 0 }));
}

TEST_F(ST0016, StateRoundTrip)
{
	voice(0, 0x100, 0x180, 0x900, 0x800, 0x9123, 0x50, 0x30, 3);
	voice(5, 0x2000, 0x2000, 0x3000, 0x3000, 0x4567, 0x90, 0x70, 3);
	h.run_samples(321);
	pcm_round_trip(h, "st0016", 3000);
}

} // namespace
