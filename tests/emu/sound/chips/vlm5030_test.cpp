// VLM5030: phrase addresses from the table and from VCU mode, the run to the end frame
// and the busy line's last sample, silence frames that act as end frames, the pitch
// offset, a reset while busy, ROM reads past the region, and state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/vlm5030.h"
#include "soundharness.h"
#include "speechencode.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 3579545;   // 8135 samples per second

template<typename T>
T &item(const char *name)
{
	return *static_cast<T *>(saved_item_data("VLM5030", 0, name));
}

vlm_frame voice(int pitch = 10, int energy = 20)
{
	vlm_frame f;
	f.pitch = pitch;
	f.energy = energy;
	const int k[10] = { 40, 3, 2, 2, 1, 1, 1, 1, 1, 1 };
	memcpy(f.k, k, sizeof(k));
	return f;
}

// A ROM whose phrase table entry for latch 3 (offsets 0x102, 0x103) points at 0x200.
std::vector<uint8_t> rom_with(const std::vector<uint8_t> &phrase)
{
	std::vector<uint8_t> rom(0x400, 0);
	rom[0x102] = 0x02;
	rom[0x103] = 0x00;
	std::copy(phrase.begin(), phrase.end(), rom.begin() + 0x200);
	return rom;
}

std::vector<uint8_t> phrase_of(const std::vector<vlm_frame> &voices, std::vector<uint8_t> tail)
{
	std::vector<uint8_t> bytes;
	for (const vlm_frame &f : voices)
	{
		const std::vector<uint8_t> one = vlm_voice_frame(f);
		bytes.insert(bytes.end(), one.begin(), one.end());
	}
	bytes.insert(bytes.end(), tail.begin(), tail.end());
	return bytes;
}

void start_phrase(int latch)
{
	VLM5030_data_w(0, uint8_t(latch));
	VLM5030_st(1);
	VLM5030_st(0);
}

void set_parameter(int parameter)
{
	VLM5030_data_w(0, uint8_t(parameter));
	VLM5030_rst(1);
	VLM5030_rst(0);
}

class VLM5030 : public ::testing::Test
{
protected:
	void start(const std::vector<uint8_t> &rom, int size = 0)
	{
		uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
		memcpy(region, rom.data(), rom.size());
		intf = { REGION_SOUND1, size };
		h.add_chip(SOUND_VLM5030, CLOCK, &intf);
		h.start();
	}
	// Samples rendered when BSY fell, counting from now; -1 if it did not within limit.
	int64_t busy_samples(int64_t limit = 5000)
	{
		for (int64_t n = 1; n <= limit; n++)
		{
			h.run_samples(1);
			if (!VLM5030_bsy())
				return n;
		}
		return -1;
	}
	VLM5030interface intf{};
	sound_harness h;
};

TEST_F(VLM5030, PhraseTableGivesTheAddress)
{
	start(rom_with({ 0x03 }));
	start_phrase(0x03);
	EXPECT_EQ(item<uint16_t>("chip->address"), 0x200);
	EXPECT_EQ(item<uint8_t>("chip->phase"), 4);
	EXPECT_EQ(VLM5030_bsy(), 1);
}

TEST_F(VLM5030, VcuModeTakesTwoStartPulses)
{
	start(rom_with({ 0x03 }));
	VLM5030_vcu(1);
	start_phrase(0x12);
	EXPECT_EQ(item<uint16_t>("chip->vcu_addr_h"), 0x1201);
	EXPECT_NE(item<uint8_t>("chip->phase"), 4);   // not speaking yet
	h.run_samples(10);
	EXPECT_EQ(item<uint8_t>("chip->phase"), 3);   // waiting, still busy
	EXPECT_EQ(VLM5030_bsy(), 1);
	VLM5030_vcu(0);
	start_phrase(0x34);
	EXPECT_EQ(item<uint16_t>("chip->address"), 0x1234);
	EXPECT_EQ(item<uint16_t>("chip->vcu_addr_h"), 0);
	EXPECT_EQ(item<uint8_t>("chip->phase"), 4);
}

TEST(VLM5030Frames, EndAndLongSilenceFramesEndSpeech)
{
	// The first voice frame is read after four empty steps (200 samples) and played
	// from the next frame read (360); an end frame then adds one stop step (to 400), and
	// BSY falls with the sample after it.
	struct end_case { uint8_t frame; int64_t busy; uint16_t end_address; };
	static const end_case cases[] = {
		{ 0x03, 401, 0x207 },   // end
		{ 0xfd, 401, 0x207 },   // silence of 64 x 8 steps: kept to 8 bits, 0
		{ 0x7d, 401, 0x207 },   // silence of 32 x 8 steps: 0 as well
		{ 0x01, 721, 0x208 },   // silence of 8 steps, then the end frame
	};
	for (const end_case &tc : cases)
	{
		SCOPED_TRACE(int(tc.frame));
		sound_harness h;
		const std::vector<uint8_t> rom = rom_with(phrase_of({ voice() }, { tc.frame, 0x03 }));
		uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.size()));
		memcpy(region, rom.data(), rom.size());
		static const VLM5030interface intf = { REGION_SOUND1, 0 };
		h.add_chip(SOUND_VLM5030, CLOCK, &intf);
		h.start();
		start_phrase(0x03);
		h.run_samples(tc.busy - 1);
		EXPECT_EQ(VLM5030_bsy(), 1);
		h.run_samples(1);
		EXPECT_EQ(VLM5030_bsy(), 0);
		EXPECT_EQ(item<uint8_t>("chip->phase"), 1);
		EXPECT_EQ(item<uint16_t>("chip->address"), tc.end_address);
	}
}

TEST_F(VLM5030, VoicedPhraseSoundsUntilTheEnd)
{
	start(rom_with(phrase_of({ voice(), voice(20, 25), voice(5, 10) }, { 0x03 })));
	start_phrase(0x03);
	EXPECT_EQ(busy_samples(), 721);
	const signal_range r = measure_range(h.output(0), 360, 720);
	EXPECT_LT(r.min, 0);
	EXPECT_GT(r.max, 0);
	EXPECT_NE(h.tm.log.find("VLM5030 0206 voice"), std::string::npos);
}

TEST_F(VLM5030, PitchOffsetAppliesToTheUnvoicedCode)
{
	start(rom_with(phrase_of({ voice(0), voice(0) }, { 0x03 })));
	struct offset_case { int parameter; uint8_t pitch; };
	static const offset_case cases[] = { { 0x00, 1 }, { 0x40, 9 }, { 0x80, 249 }, { 0xc0, 249 } };
	for (const offset_case &tc : cases)
	{
		SCOPED_TRACE(tc.parameter);
		set_parameter(tc.parameter);
		EXPECT_EQ(item<uint8_t>("chip->parameter"), tc.parameter);
		start_phrase(0x03);
		h.run_samples(361);
		EXPECT_EQ(item<uint8_t>("chip->old_pitch"), tc.pitch);
		ASSERT_GT(busy_samples(), 0);
	}
}

TEST_F(VLM5030, ResetLineWhileBusyResets)
{
	start(rom_with(phrase_of({ voice(), voice() }, { 0x03 })));
	start_phrase(0x03);
	h.run_samples(100);
	VLM5030_rst(1);
	EXPECT_EQ(VLM5030_bsy(), 0);
	EXPECT_EQ(item<uint8_t>("chip->phase"), 0);
	VLM5030_rst(0);
	h.run_samples(100);
	EXPECT_EQ(measure_range(h.output(0), 100, SIZE_MAX).max, 0);
}

TEST_F(VLM5030, RomReadsStayInsideTheRegion)
{
	// a declared size beyond the region: the table points far past its end
	std::vector<uint8_t> rom(0x400, 0xff);
	rom[0x102] = 0x80;
	rom[0x103] = 0x00;
	start(rom, 0x10000);
	start_phrase(0x03);
	h.run_samples(3000);
	EXPECT_EQ(item<uint16_t>("chip->address") >= 0x8000, true);
	EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(VLM5030, StateResumesMidPhrase)
{
	temp_dir dir("vlm5030");
	start(rom_with(phrase_of({ voice(), voice(20, 25), voice(5, 10), voice(12, 30), voice(8, 18) }, { 0x03 })));
	set_parameter(0x09);   // interpolation step 2, speed code 1: 30 samples a step
	start_phrase(0x03);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(400);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(400);
	EXPECT_EQ(h.output(0), first);
	EXPECT_GT(distinct_values(first).size(), 5u);
}

} // namespace
