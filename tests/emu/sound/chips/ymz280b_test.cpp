// YMZ280B: pitch steps by mode, 8-bit and 16-bit PCM and ADPCM voices from a ROM built
// here, the end-of-voice status and interrupt, pan, key-on rules, identical loop
// passes, requests longer than the scratch buffer, ROM read-back past the region, the
// logged writes, and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/ymz280b.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 16934400;   // 88200 Hz stream

std::vector<int> irq_levels;
void record_irq(int level) { irq_levels.push_back(level); }

void w(int reg, int data)
{
	YMZ280B_register_0_w(0, uint8_t(reg));
	YMZ280B_data_0_w(0, uint8_t(data));
}

// which: 0 start, 1 loop start, 2 loop end, 3 stop; a byte address
void set_address(int voice, int which, uint32_t address)
{
	w(0x20 + voice * 4 + which, int(address >> 16) & 0xff);
	w(0x40 + voice * 4 + which, int(address >> 8) & 0xff);
	w(0x60 + voice * 4 + which, int(address) & 0xff);
}

// mode 1 ADPCM, 2 8-bit, 3 16-bit
void key_on(int voice, int mode, int fnum, bool loop = false)
{
	w(voice * 4 + 0, fnum & 0xff);
	w(voice * 4 + 1, 0x80 | (mode << 5) | (loop ? 0x10 : 0) | ((fnum >> 8) & 1));
}

class YMZ280B : public ::testing::Test
{
protected:
	void start(const std::vector<uint8_t> &rom, int clock = CLOCK)
	{
		irq_levels.clear();
		intf = { REGION_SOUND1, record_irq, nullptr, nullptr };
		uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
		std::copy(rom.begin(), rom.end(), region);
		h.add_chip(SOUND_YMZ280B, clock, &intf);
		h.start();
		w(0xfe, 0xff);
		w(0xff, 0x90);     // key-on and interrupts enabled
	}
	void voice_setup(int voice, uint32_t start, uint32_t stop, int level = 255, int pan = 8)
	{
		set_address(voice, 0, start);
		set_address(voice, 3, stop);
		w(voice * 4 + 2, level);
		w(voice * 4 + 3, pan);
	}
	ymz280b_interface intf{};
	sound_harness h;
};

std::vector<uint8_t> ramp8()
{
	std::vector<uint8_t> rom(0x1000);
	for (size_t i = 0; i < rom.size(); i++)
		rom[i] = uint8_t(i * 3);
	return rom;
}

int32_t scaled(int32_t s, int level) { return (s * level) / 256; }

// A fresh chip playing one voice of the ROM from 0x100.
std::vector<int32_t> play_one(const std::vector<uint8_t> &rom, int mode, int fnum, int samples)
{
	sound_harness h;
	ymz280b_interface intf = { REGION_SOUND1, nullptr, nullptr, nullptr };
	uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
	std::copy(rom.begin(), rom.end(), region);
	h.add_chip(SOUND_YMZ280B, CLOCK, &intf);
	h.start();
	w(0xff, 0x80);
	set_address(0, 0, 0x100);
	set_address(0, 3, 0x200);
	w(2, 255);
	w(3, 8);
	key_on(0, mode, fnum);
	h.run_samples(samples);
	return h.output(0, 0);
}

TEST(YMZ280BPitch, StepsByMode)
{
	const std::vector<uint8_t> rom = ramp8();
	struct pitch_case { int mode; int fnum; int outputs_per_source; };
	static const pitch_case cases[] = { { 2, 0x0ff, 2 }, { 2, 0x1ff, 1 }, { 2, 0x07f, 4 } };
	for (const pitch_case &tc : cases)
	{
		SCOPED_TRACE(tc.fnum);
		const std::vector<int32_t> out = play_one(rom, tc.mode, tc.fnum, 100);
		const int p = tc.outputs_per_source;
		for (int k = 0; k < 20; k++)
			EXPECT_EQ(out[size_t(2 * p + k * p)], scaled(int8_t(rom[0x100 + size_t(k)]) * 256, 255)) << k;
	}
	// ADPCM ignores fnum bit 8: 0x1FF steps as 0x0FF
	EXPECT_EQ(play_one(rom, 1, 0x1ff, 200), play_one(rom, 1, 0x0ff, 200));
	EXPECT_NE(play_one(rom, 1, 0x0fe, 200), play_one(rom, 1, 0x0ff, 200));
	const std::vector<int32_t> adpcm = play_one(rom, 1, 0x0ff, 200);
	for (int k = 5; k < 100; k += 2)
		EXPECT_NEAR(adpcm[size_t(k)], (adpcm[size_t(k - 1)] + adpcm[size_t(k + 1)]) / 2, 1) << k;
}

TEST_F(YMZ280B, SixteenBitVoiceEndsWithStatusAndInterrupt)
{
	std::vector<uint8_t> rom(0x1000, 0);
	for (int k = 0; k < 100; k++)
	{
		rom[0x200 + size_t(k) * 2] = uint8_t(k * 100);
		rom[0x200 + size_t(k) * 2 + 1] = uint8_t((k * 100) >> 8);
	}
	start(rom);
	voice_setup(3, 0x200, 0x200 + 200);
	key_on(3, 3, 0x1ff);
	h.run_samples(50);
	const std::vector<int32_t> &out = h.output(0, 0);
	for (int k = 0; k < 40; k++)
		EXPECT_EQ(out[size_t(k + 2)], scaled(k * 100, 255)) << k;
	EXPECT_TRUE(irq_levels.empty());
	h.run_samples(200);
	h.run_samples(1);    // the zero-delay interrupt timer fires at the next timer check
	EXPECT_EQ(irq_levels, (std::vector<int>{ 1 }));
	// the decay after the end: 15/16 per source sample
	const int32_t last = scaled(99 * 100, 255);
	EXPECT_EQ(h.output(0, 0)[101], last);
	EXPECT_EQ(h.output(0, 0)[102], scaled((99 * 100 * 15) >> 4, 255));

	EXPECT_EQ(YMZ280B_status_0_r(0), 0x08);
	EXPECT_EQ(irq_levels, (std::vector<int>{ 1, 0 }));
	EXPECT_EQ(YMZ280B_status_0_r(0), 0x00);
}

TEST_F(YMZ280B, PanLevels)
{
	struct pan_case { int pan; int left; int right; };
	static const pan_case cases[] = { { 0, 200, 0 }, { 7, 200, 175 }, { 8, 200, 200 }, { 9, 150, 200 }, { 15, 0, 200 } };
	std::vector<uint8_t> rom(0x1000, 0x40);   // constant 0x4000
	start(rom);
	for (const pan_case &tc : cases)
	{
		SCOPED_TRACE(tc.pan);
		voice_setup(1, 0x100, 0x800, 200, tc.pan);
		key_on(1, 2, 0x1ff);
		h.run_samples(100);
		EXPECT_EQ(h.output(0, 0).back(), scaled(0x4000, tc.left));
		EXPECT_EQ(h.output(0, 1).back(), scaled(0x4000, tc.right));
		w(1 * 4 + 1, 0);
		h.run_samples(3000);
	}
}

TEST_F(YMZ280B, KeyOnRules)
{
	start(ramp8());
	w(0xff, 0x10);                  // key-on disabled
	voice_setup(0, 0x100, 0x800);
	voice_setup(1, 0x100, 0x800);
	key_on(0, 2, 0x1ff, false);
	key_on(1, 2, 0x1ff, true);
	set_address(1, 1, 0x100);
	set_address(1, 2, 0x180);
	h.run_samples(10);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	w(0xff, 0x90);                  // only the looping voice starts
	EXPECT_EQ(*static_cast<uint8_t *>(saved_item_data("YMZ280B.voice", 0, "chip->voice[j].playing")), 0);
	EXPECT_EQ(*static_cast<uint8_t *>(saved_item_data("YMZ280B.voice", 1, "chip->voice[j].playing")), 1);

	// key-off of a looping voice: it stops looping and plays on to its stop
	w(1 * 4 + 1, 0x10 | (2 << 5) | 1);
	EXPECT_EQ(*static_cast<uint8_t *>(saved_item_data("YMZ280B.voice", 1, "chip->voice[j].playing")), 1);
	h.run_samples(3000);
	EXPECT_EQ(*static_cast<uint8_t *>(saved_item_data("YMZ280B.voice", 1, "chip->voice[j].playing")), 0);
	EXPECT_EQ(*static_cast<uint32_t *>(saved_item_data("YMZ280B.voice", 1, "chip->voice[j].position")), 0x800u * 2);
}

TEST_F(YMZ280B, LoopingAdpcmVoiceRepeatsIdentically)
{
	std::vector<uint8_t> rom(0x1000);
	for (size_t i = 0; i < rom.size(); i++)
		rom[i] = uint8_t((i * 97) ^ (i >> 2));
	start(rom);
	voice_setup(2, 0x100, 0x900);
	set_address(2, 1, 0x140);       // loop 0x140-0x180: 128 nibbles, 256 outputs
	set_address(2, 2, 0x180);
	key_on(2, 1, 0x0ff, true);
	h.run_samples(2000);
	const std::vector<int32_t> &out = h.output(0, 0);
	// the intro is 0x80 nibbles (256 outputs) after the 2 of the start
	const size_t pass = 256;
	for (size_t i = 0; i < pass; i++)
	{
		ASSERT_EQ(out[2 + pass * 3 + i], out[2 + pass * 2 + i]) << i;
		ASSERT_EQ(out[2 + pass * 4 + i], out[2 + pass * 2 + i]) << i;
	}
	EXPECT_NE(distinct_values(out, 2 + pass * 2, 2 + pass * 3).size(), 1u);
	EXPECT_GE(*static_cast<int32_t *>(saved_item_data("YMZ280B.voice", 2, "chip->voice[j].loop_count")), 4);
}

TEST_F(YMZ280B, LongRequestsAreSplitIntoChunks)
{
	std::vector<uint8_t> rom(0x10000);
	for (int k = 0; k < 0x8000; k++)
	{
		rom[size_t(k) * 2] = uint8_t(k);
		rom[size_t(k) * 2 + 1] = uint8_t(k >> 8);
	}
	start(rom, 192000000);          // 1,000,000 Hz: 20,000 samples per 20 ms update
	voice_setup(0, 0, 0x10000);
	key_on(0, 3, 0x1ff);
	h.run_samples(30000);
	const std::vector<int32_t> &out = h.output(0, 0);
	ASSERT_EQ(out.size(), 30000u);
	for (size_t k = 2; k < 30000; k++)
		ASSERT_EQ(out[k], scaled(int32_t(k - 2), 255)) << k;
}

TEST_F(YMZ280B, ReadBackAndLoggedWrites)
{
	std::vector<uint8_t> rom(0x100);
	rom[0x42] = 0x99;
	start(rom);
	w(0x84, 0x00);
	w(0x85, 0x00);
	w(0x86, 0x42);
	EXPECT_EQ(YMZ280B_status_0_r(0), 0x99);
	w(0x84, 0x7f);                    // far past the ROM
	YMZ280B_register_0_w(0, 0x86);
	EXPECT_EQ(YMZ280B_status_0_r(0), 0x00);
	w(0x87, 0x12);
	EXPECT_NE(h.tm.log.find("YMZ280B attempted RAM write to 7F0042"), std::string::npos);
	w(0x80, 0x34);
	EXPECT_NE(h.tm.log.find("YMZ280B: unknown register write 80 = 34"), std::string::npos);
	YMZ280B_register_0_msb_w(0, 0x8600, 0x00ff);
	EXPECT_EQ(YMZ280B_status_0_msb_r(0, 0), 0);
}

TEST_F(YMZ280B, StateRoundTripAndValidation)
{
	temp_dir dir("ymz");
	std::vector<uint8_t> rom(0x1000);
	for (size_t i = 0; i < rom.size(); i++)
		rom[i] = uint8_t((i * 13) ^ 0x5a);
	start(rom);
	EXPECT_EQ(saved_items("YMZ280B").size(), 7u);
	EXPECT_EQ(saved_items("YMZ280B.voice").size(), 8u * 23u);
	for (int v = 0; v < 8; v++)
	{
		voice_setup(v, 0x100 + uint32_t(v) * 0x100, 0x180 + uint32_t(v) * 0x100, 100 + v * 10, v * 2);
		key_on(v, 1 + v % 3, 0x80 + v * 20, true);
		set_address(v, 1, 0x110 + uint32_t(v) * 0x100);
		set_address(v, 2, 0x170 + uint32_t(v) * 0x100);
	}
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("y.sta")));
	h.clear_output();
	h.run_samples(5000);
	const std::vector<int32_t> left = h.output(0, 0), right = h.output(0, 1);
	ASSERT_TRUE(h.load_state(dir.file("y.sta")));
	h.clear_output();
	h.run_samples(5000);
	EXPECT_EQ(h.output(0, 0), left);
	EXPECT_EQ(h.output(0, 1), right);

	*static_cast<int32_t *>(saved_item_data("YMZ280B.voice", 0, "chip->voice[j].output_left")) = 0x7fffffff;
	*static_cast<uint32_t *>(saved_item_data("YMZ280B.voice", 0, "chip->voice[j].output_pos")) = 0xfffffff0;
	*static_cast<int32_t *>(saved_item_data("YMZ280B.voice", 0, "chip->voice[j].step")) = -5;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("YMZ280B.voice", 0, "chip->voice[j].output_left")), 100);
	EXPECT_LT(*static_cast<uint32_t *>(saved_item_data("YMZ280B.voice", 0, "chip->voice[j].output_pos")), 0x4000u);
	EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("YMZ280B.voice", 0, "chip->voice[j].step")), 0x7f);
	h.run_samples(1000);
}

} // namespace
