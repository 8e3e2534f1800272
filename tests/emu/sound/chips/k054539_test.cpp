// K054539: volume and pan tables, position latching, the reverb delay, sample types
// forwards and backwards, end markers and loops, the zone port, the interrupt timer and
// state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/k054539.h"

namespace {

int irq_count = 0;
void irq() { irq_count++; }

class K054539 : public ::testing::Test
{
protected:
	void start(std::vector<uint8_t> data, bool with_irq = false)
	{
		rom = std::move(data);
		pcm_region(h, REGION_SOUND1, rom);
		intf = { REGION_SOUND1, nullptr, with_irq ? irq : nullptr };
		h.add_chip(SOUND_K054539, 48000, &intf);
		h.start();
	}
	void w(int reg, int data) { K054539_write(0, reg, data); }
	// channel c: pitch, volume, pan, start address, type byte; keyed on with sound on
	void voice(int c, uint32_t pitch, int vol, int pan, uint32_t start, int type, int reverb_delay = 0)
	{
		w(0x22f, 0x01);
		const int b = 0x20 * c;
		w(b + 0, int(pitch & 0xff)); w(b + 1, int((pitch >> 8) & 0xff)); w(b + 2, int(pitch >> 16));
		w(b + 3, vol);
		w(b + 5, pan);
		w(b + 6, (reverb_delay << 3) & 0xff); w(b + 7, (reverb_delay << 3) >> 8);
		w(b + 0x0c, int(start & 0xff)); w(b + 0x0d, int((start >> 8) & 0xff)); w(b + 0x0e, int(start >> 16));
		w(0x200 + 2 * c, type);
		w(0x214, 1 << c);
	}
	std::vector<uint8_t> rom;
	k054539_interface intf{};
	sound_harness h;
};

std::vector<uint8_t> constant_rom(uint8_t byte) { return std::vector<uint8_t>(0x10000, byte); }

TEST_F(K054539, VolumeAndPanTables)
{
	start(constant_rom(0x40));
	K054539_init_flags(0, K054539_UPDATE_AT_KEYON | K054539_DISABLE_REVERB);
	struct { int vol, pan; double left, right; } cases[] = {
		{ 0, 0x11, 0.0, 1.0 },
		{ 0, 0x1f, 1.0, 0.0 },
		{ 0, 0x18, std::sqrt(0.5), std::sqrt(0.5) },
		{ 0, 0x00, std::sqrt(0.5), std::sqrt(0.5) },
		{ 0, 0x81, 0.0, 1.0 },
		{ 64, 0x18, std::pow(10.0, -1.8) * std::sqrt(0.5), std::pow(10.0, -1.8) * std::sqrt(0.5) },
	};
	for (const auto &t : cases)
	{
		voice(0, 0x10000, t.vol, t.pan, 0x100, 0);
		h.clear_output();
		h.run_samples(10);
		// the base gain is 0.25 on a value of 0x4000
		EXPECT_EQ(h.output(0, 0)[5], int(16384 * 0.25 * t.left + 1e-9)) << t.vol << " " << t.pan;
		EXPECT_EQ(h.output(0, 1)[5], int(16384 * 0.25 * t.right + 1e-9)) << t.vol << " " << t.pan;
	}
	K054539_set_gain(0, 0, 0.5);
	K054539_set_gain(0, 0, -1.0);   // ignored
	voice(0, 0x10000, 0, 0x11, 0x100, 0);
	h.clear_output();
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 1)[2], 2048);
}

TEST_F(K054539, PositionWritesLatchUntilKeyOn)
{
	start(constant_rom(0x40));
	w(0x22f, 0x01);
	w(0x0c, 0x34); w(0x0d, 0x12); w(0x2c, 0x99);
	EXPECT_EQ(K054539_0_r(0x0c), 0);
	EXPECT_EQ(K054539_0_r(0x0d), 0);
	w(0x214, 0x01);
	EXPECT_EQ(K054539_0_r(0x0c), 0x34);
	EXPECT_EQ(K054539_0_r(0x0d), 0x12);
	EXPECT_EQ(K054539_0_r(0x2c), 0);     // channel 1 not keyed on yet
	EXPECT_EQ(K054539_0_r(0x22c), 0x01);
	// without the flag writes land at once
	K054539_init_flags(0, 0);
	w(0x2c, 0x77);
	EXPECT_EQ(K054539_0_r(0x2c), 0x77);
	// bit 7 of 0x22f freezes key-on and key-off
	w(0x22f, 0x81);
	w(0x214, 0x02);
	w(0x215, 0x01);
	EXPECT_EQ(K054539_0_r(0x22c), 0x01);
	w(0x22f, 0x01);
	w(0x215, 0x01);
	EXPECT_EQ(K054539_0_r(0x22c), 0x00);
}

TEST_F(K054539, ImpulseReturnsAfterTheReverbDelay)
{
	std::vector<uint8_t> r(0x10000, 0);
	r[0x101] = 0x40;
	start(r);
	voice(0, 0x10000, 0, 0x11, 0x100, 0, 300);
	h.run_samples(400);
	const std::vector<int32_t> &left = h.output(0, 0);   // dry signal silenced by the pan
	const std::vector<int32_t> &right = h.output(0, 1);
	EXPECT_EQ(right[0], 4096 + 0);
	for (size_t i = 0; i < 400; i++)
		ASSERT_EQ(left[i], i == 300 ? 2048 : 0) << i;   // 0x4000 * 0.25 * 0.5
	EXPECT_EQ(right[300], 2048);
	// the ring entry was consumed: nothing comes back a second time round
	h.clear_output();
	h.run_samples(0x4000);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(K054539, SampleTypesForwardsAndBackwards)
{
	std::vector<uint8_t> r(0x1000);
	for (size_t i = 0; i < r.size(); i++)
		r[i] = uint8_t((i * 5 + 3) & 0x7f);
	start(r);
	K054539_init_flags(0, K054539_DISABLE_REVERB);
	struct { int type; int delta; } cases[] = { { 0x00, 1 }, { 0x20, -1 }, { 0x04, 2 }, { 0x24, -2 } };
	for (const auto &t : cases)
	{
		voice(0, 0x10000, 0, 0x11, 0x800, t.type);
		h.clear_output();
		h.run_samples(16);
		for (int k = 0; k < 16; k++)
		{
			const int at = 0x800 + t.delta * (k + 1);
			const int v = (t.type & 4) ? int16_t(r[size_t(at)] | (r[size_t(at) + 1] << 8)) : int16_t(r[size_t(at)] << 8);
			ASSERT_EQ(h.output(0, 1)[size_t(k)], int(v * 0.25)) << t.type << " " << k;
		}
		w(0x215, 1);
	}
}

TEST_F(K054539, DifferentialSamplesAndEndMarkers)
{
	std::vector<uint8_t> r(0x1000, 0);
	r[0x100] = 0x21; r[0x101] = 0x0f; r[0x102] = 0x88;
	r[0x200] = 0x40; r[0x201] = 0x80;
	start(r);
	K054539_init_flags(0, K054539_DISABLE_REVERB);
	// nibbles from 0x100: low half first, the first one skipped by the initial step
	voice(0, 0x10000, 0, 0x11, 0x100, 0x08);
	h.run_samples(6);
	const int v1 = 1024, v2 = v1 - 256, v3 = v2;
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ int(v1 * 0.25), int(v2 * 0.25), int(v3 * 0.25), 0, 0, 0 }));
	EXPECT_EQ(K054539_0_r(0x22c), 0);
	// an 8-bit sample that loops back to its loop start
	h.clear_output();
	w(0x28, 0x00); w(0x29, 0x02); w(0x2a, 0x00);
	w(0x203, 1);
	voice(1, 0x10000, 0, 0x11, 0x1ff, 0x00);
	h.run_samples(4);
	EXPECT_EQ(h.output(0, 1), (std::vector<int32_t>{ 4096, 4096, 4096, 4096 }));
	EXPECT_EQ(K054539_0_r(0x22c), 0x02);
}

TEST_F(K054539, ReadsPastTheRomAndSilentWhenOff)
{
	start(std::vector<uint8_t>(0x3000, 0x40));   // the mask, 0x3fff, reaches past the ROM
	voice(0, 0x10000, 0, 0x11, 0x2ffd, 0);
	h.run_samples(20);
	EXPECT_EQ(h.output(0, 1)[1], 4096 + 2048);
	EXPECT_EQ(h.output(0, 1)[10], 0);
	w(0x22f, 0x00);
	const int32_t before = pcm_item<int32_t>("K054539", "info->reverb_position");
	h.clear_output();
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(pcm_item<int32_t>("K054539", "info->reverb_position"), before);
}

TEST_F(K054539, ZonePort)
{
	std::vector<uint8_t> r(0x20010);
	r[0x20000] = 0xab; r[0x20001] = 0xcd;
	start(r);
	w(0x22f, 0x10);
	EXPECT_EQ(K054539_0_r(0x22d), 0);    // no zone selected yet
	w(0x22f, 0x00);
	w(0x22e, 0x80);
	for (int i = 0; i < 3; i++)
		w(0x22d, 0x10 + i);
	EXPECT_EQ(K054539_0_r(0x22d), 0);    // reads disabled, pointer kept
	EXPECT_EQ(pcm_item<int32_t>("K054539", "info->cur_ptr"), 3);
	w(0x22e, 0x80);
	w(0x22f, 0x10);
	EXPECT_EQ(K054539_0_r(0x22d), 0x10);
	EXPECT_EQ(K054539_0_r(0x22d), 0x11);
	EXPECT_EQ(K054539_0_r(0x22d), 0x12);
	w(0x22e, 0x01);
	EXPECT_EQ(K054539_0_r(0x22d), 0xab);
	EXPECT_EQ(K054539_0_r(0x22d), 0xcd);
	w(0x22e, 0x05);                      // a bank past the ROM reads 0
	EXPECT_EQ(K054539_0_r(0x22d), 0);
	w(0x22d, 0x55);                      // ROM zones are read-only
	EXPECT_EQ(pcm_item<int32_t>("K054539", "info->cur_ptr"), 2);
}

TEST_F(K054539, InterruptTimer)
{
	start(constant_rom(0x40), true);
	irq_count = 0;
	h.run_samples(4800);
	EXPECT_EQ(irq_count, 0);
	w(0x22f, 0x20);
	h.run_samples(4800);
	EXPECT_NEAR(irq_count, 48, 1);
}

TEST_F(K054539, StateKeepsTheReverbRingAndClampsThePointer)
{
	std::vector<uint8_t> r(0x10000, 0x30);
	for (size_t i = 0; i < r.size(); i += 7)
		r[i] = 0x60;
	start(r);
	EXPECT_EQ(saved_items("K054539").at(saved_item_key(0, "info->ram")).count, 0x8000u);
	voice(0, 0x8000, 10, 0x14, 0x100, 0, 2000);
	pcm_round_trip(h, "k054539", 4000);

	temp_dir dir("k054539b");
	w(0x22e, 0x80);
	pcm_item<int32_t>("K054539", "info->cur_ptr") = 0x123456;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(pcm_item<int32_t>("K054539", "info->cur_ptr"), 0);
}

} // namespace
