// K053260: rates, volume and pan, packed decoding, key-on and key-off, ROM bounds,
// the output enable, the ROM read port, the interrupt timer and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/k053260.h"

namespace {

int irq_count = 0;
void irq(running_machine *, void *, int32_t) { irq_count++; }

class K053260 : public ::testing::Test
{
protected:
	void start(std::vector<uint8_t> data, bool with_irq = false)
	{
		rom = std::move(data);
		pcm_region(h, REGION_SOUND1, rom);
		intf = { REGION_SOUND1, with_irq ? irq : nullptr };
		h.add_chip(SOUND_K053260, 32 * 8000, &intf);
		h.start();
	}
	void w(int offset, int data) { K053260_0_w(offs_t(offset), uint8_t(data)); }
	// channel c: pitch, length, start, bank, volume register
	void setup(int c, int pitch, int length, int start, int bank, int volume)
	{
		const int b = 8 + 8 * c;
		w(b + 0, pitch & 0xff); w(b + 1, pitch >> 8);
		w(b + 2, length & 0xff); w(b + 3, length >> 8);
		w(b + 4, start & 0xff); w(b + 5, start >> 8);
		w(b + 6, bank);
		w(b + 7, volume);
	}
	uint32_t field(int c, int f) { return (&pcm_item<uint32_t>("K053260", "ic->channels"))[c * 11 + f]; }
	std::vector<uint8_t> rom;
	k053260_interface intf{};
	sound_harness h;
};

TEST_F(K053260, VolumeRegisterAndPitchRate)
{
	std::vector<uint8_t> r(0x2000);
	for (size_t i = 0; i < r.size(); i++)
		r[i] = uint8_t(i / 32);
	start(r);
	for (auto [data, volume] : { std::pair{ 0x7f, 0xffu }, std::pair{ 0x40, 0x80u }, std::pair{ 0x01, 0x03u } })
	{
		w(0x0f, data);
		EXPECT_EQ(field(0, 4), volume);
	}
	// pitch 4064 reads one byte per output sample, 4095 thirty-two
	w(0x2f, 2);
	for (auto [pitch, bytes] : { std::pair{ 4064, 1 }, std::pair{ 4095, 32 } })
	{
		w(0x28, 0);
		setup(0, pitch, 0x2000, 0, 0, 0x7f);
		w(0x28, 1);
		h.clear_output();
		h.run_samples(60);
		for (int k = 0; k < 60; k++)
			ASSERT_EQ(h.output(0, 0)[size_t(k)], int(r[size_t(k * bytes)]) * 510) << pitch << " " << k;
	}
}

TEST_F(K053260, PanSplitsTheVolume)
{
	start(std::vector<uint8_t>(0x1000, 0x40));
	w(0x2f, 2);
	struct { int pan; int out0, out1; } cases[] = {
		{ 0, (64 * 255 * 8) >> 2, 0 },
		{ 7, (64 * 255 * 1) >> 2, (64 * 255 * 7) >> 2 },
		{ 4, (64 * 255 * 4) >> 2, (64 * 255 * 4) >> 2 },
	};
	setup(0, 4064, 0x800, 0, 0, 0x7f);
	w(0x28, 1);
	for (const auto &t : cases)
	{
		w(0x2c, t.pan);
		h.clear_output();
		h.run_samples(4);
		EXPECT_EQ(h.output(0, 0)[2], t.out0) << t.pan;
		EXPECT_EQ(h.output(0, 1)[2], t.out1) << t.pan;
	}
}

TEST_F(K053260, PackedTakesTheLowNibbleFirst)
{
	std::vector<uint8_t> r(0x100, 0);
	r[0x10] = 0x21; r[0x11] = 0x43;
	start(r);
	w(0x2f, 2);
	w(0x2a, 0x10);
	setup(0, 4064, 2, 0x10, 0, 0x7f);
	w(0x28, 1);
	h.run_samples(6);
	// levels 1, 2, 5, 12: each nibble's step added to 62/64 of the level before
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 510, 1020, 2550, 6120, 0, 0 }));
	EXPECT_EQ(K053260_0_r(0x29), 0);
}

TEST_F(K053260, KeyOnOffAndOutputEnable)
{
	std::vector<uint8_t> r(0x100);
	for (size_t i = 0; i < r.size(); i++)
		r[i] = uint8_t(i);
	start(r);
	setup(1, 4064, 0x20, 0x40, 0, 0x7f);
	w(0x28, 0x02);
	EXPECT_EQ(K053260_0_r(0x29), 0x02);
	h.run_samples(10);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));   // output disabled
	w(0x28, 0x02);                                                              // same bits: no restart
	EXPECT_EQ(field(1, 7), 10u << 16);
	h.run_samples(30);
	EXPECT_EQ(K053260_0_r(0x29), 0);   // ended while silent
	w(0x28, 0x00);
	w(0x2f, 2);
	w(0x2a, 0x02);                     // loop
	w(0x28, 0x02);
	h.clear_output();
	h.run_samples(0x41);
	EXPECT_EQ(h.output(0, 0)[0], (0x40 * 255 * 8) >> 2);
	EXPECT_EQ(h.output(0, 0)[0x20], (0x40 * 255 * 8) >> 2);
	w(0x28, 0x00);
	EXPECT_EQ(K053260_0_r(0x29), 0);
}

TEST_F(K053260, RomBounds)
{
	start(std::vector<uint8_t>(0x20000, 0x40));
	w(0x2f, 2);
	setup(0, 4064, 0x10, 0x0000, 0x02, 0x7f);   // start past the ROM
	w(0x28, 0x01);
	EXPECT_NE(h.tm.log.find("K53260: Attempting to start playing past the end of the rom ( start = 020000, end = 02000f )."), std::string::npos);
	EXPECT_EQ(K053260_0_r(0x29), 0);
	w(0x28, 0x00);
	setup(0, 4064, 0x20, 0xfff0, 0x01, 0x7f);   // end past the ROM: shortened
	w(0x28, 0x01);
	EXPECT_NE(h.tm.log.find("K53260: Attempting to play past the end of the rom ( start = 01fff0, end = 02000f )."), std::string::npos);
	EXPECT_EQ(field(0, 1), 0xfu);
	// bank, start and length rewritten while playing read nothing past the ROM
	w(0x0e, 0x07);
	w(0x0a, 0xff); w(0x0b, 0xff);
	h.run_samples(100);
	EXPECT_EQ(h.output(0, 0).back(), 0);
	EXPECT_EQ(K053260_0_r(0x29), 1);
	K053260_0_w(0x30, 1);
	EXPECT_NE(h.tm.log.find("K053260: Writing past registers"), std::string::npos);
}

TEST_F(K053260, RomReadMode)
{
	std::vector<uint8_t> r(0x10010);
	for (size_t i = 0; i < r.size(); i++)
		r[i] = uint8_t(i * 3);
	start(r);
	setup(0, 0, 0, 0x0008, 0x01, 0);
	EXPECT_EQ(K053260_0_r(0x2e), 0);   // not in read mode: the stored byte
	w(0x2f, 1);
	for (int i = 0; i < 8; i++)
		EXPECT_EQ(K053260_0_lsb_r(0x2e, 0), r[0x10008 + size_t(i)]);
	EXPECT_EQ(K053260_0_r(0x2e), 0);
	EXPECT_NE(h.tm.log.find("K53260: Attempting to read past rom size in rom Read Mode (offs = 010010, size = 01000f)."), std::string::npos);
}

TEST_F(K053260, InterruptTimerAndState)
{
	std::vector<uint8_t> r(0x10000);
	for (size_t i = 0; i < r.size(); i++)
		r[i] = uint8_t(i * 7);
	start(r, true);
	irq_count = 0;
	h.run_samples(800);
	EXPECT_NEAR(irq_count, 800, 1);
	w(0x2f, 2);
	w(0x2a, 0x13);
	setup(0, 4000, 0x8000, 0, 0, 0x50);
	setup(1, 3000, 0x400, 0x100, 0, 0x30);
	w(0x2c, 0x0b);
	w(0x28, 0x03);
	pcm_round_trip(h, "k053260", 3000);
}

} // namespace
