// OKI ADPCM decoder and MSM6295: the step and difference tables recomputed from their
// rule, the worked decodes, the command port (start, stop, invalid and busy phrases),
// status, rates, a phrase ROM rendered against a decoder written here, reads past the
// ROM, the 16-bit lanes and a save/load round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/okiadpcm.h"
#include "sound/okim6295.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 1056000;   // 8000 Hz with pin 7 high

// The rule, written out here: floor(16 * 1.1^s), differences from bits of the nibble.
int reference_step(int s) { return int(std::floor(16.0 * std::pow(1.1, s))); }

struct reference_decoder
{
	int signal = -2;
	int step = 0;
	int clock(int nibble)
	{
		const int v = reference_step(step);
		int diff = v / 8;
		if (nibble & 4) diff += v;
		if (nibble & 2) diff += v / 2;
		if (nibble & 1) diff += v / 4;
		signal += (nibble & 8) ? -diff : diff;
		signal = std::max(-2048, std::min(2047, signal));
		static const int shift[8] = { -1, -1, -1, -1, 2, 4, 6, 8 };
		step = std::max(0, std::min(48, step + shift[nibble & 7]));
		return signal * 16;
	}
};

TEST(OkiAdpcm, TablesFollowTheirRule)
{
	for (int s = 0; s < 49; s++)
	{
		ASSERT_EQ(oki_adpcm_step_size[size_t(s)], reference_step(s)) << s;
		for (int n = 0; n < 16; n++)
		{
			reference_decoder d;
			d.signal = 0;
			d.step = s;
			const int v = reference_step(s);
			const int expected = ((n & 8) ? -1 : 1) * (v * ((n >> 2) & 1) + (v / 2) * ((n >> 1) & 1) + (v / 4) * (n & 1) + v / 8);
			ASSERT_EQ(oki_adpcm_difference[size_t(s * 16 + n)], expected) << s << " " << n;
		}
	}
}

TEST(OkiAdpcm, WorkedDecodes)
{
	oki_adpcm_state st;
	oki_adpcm_reset(&st);
	EXPECT_EQ(st.signal, -2);
	EXPECT_EQ(oki_adpcm_clock(&st, 0), 0);
	EXPECT_EQ(st.signal, 0);
	EXPECT_EQ(st.step, 0);

	st.signal = 0;
	st.step = 48;
	EXPECT_EQ(oki_adpcm_clock(&st, 7), 2047 * 16);
	EXPECT_EQ(st.signal, 2047);
	EXPECT_EQ(st.step, 48);

	st.signal = -2000;
	st.step = 48;
	EXPECT_EQ(oki_adpcm_clock(&st, 15), -2048 * 16);
}

// A sample ROM with phrase n at `starts[n]` .. `ends[n]`, the data filled by a pattern.
struct phrase_rom
{
	std::vector<uint8_t> bytes;
	explicit phrase_rom(size_t size) : bytes(size, 0) {}
	void phrase(int n, uint32_t start, uint32_t end)
	{
		uint8_t *p = &bytes[size_t(n) * 8];
		p[0] = uint8_t(start >> 16); p[1] = uint8_t(start >> 8); p[2] = uint8_t(start);
		p[3] = uint8_t(end >> 16); p[4] = uint8_t(end >> 8); p[5] = uint8_t(end);
	}
};

class MSM6295 : public ::testing::Test
{
protected:
	void start(const phrase_rom &rom, int pin7 = 1)
	{
		intf = { REGION_SOUND1, pin7 };
		uint8_t *region = h.tm.add_region(REGION_SOUND1, uint32_t(rom.bytes.size()));
		std::copy(rom.bytes.begin(), rom.bytes.end(), region);
		h.add_chip(SOUND_OKIM6295, CLOCK, &intf);
		h.start();
	}

	uint32_t voice_item(int v, const char *name)
	{
		return *static_cast<uint32_t *>(saved_item_data("ADPCM", v, name));
	}
	uint8_t playing(int v) { return *static_cast<uint8_t *>(saved_item_data("ADPCM", v, "voice->playing")); }

	okim6295_interface intf{};
	sound_harness h;
};

phrase_rom standard_rom()
{
	phrase_rom rom(0x2000);
	rom.phrase(1, 0x400, 0x4ff);
	rom.phrase(2, 0x500, 0x5ff);
	rom.phrase(5, 0x1000, 0x10ff);
	rom.phrase(6, 0x600, 0x600);   // invalid: start = end
	for (size_t i = 0x400; i < rom.bytes.size(); i++)
		rom.bytes[i] = uint8_t((i * 73 + 19) ^ (i >> 3));
	return rom;
}

TEST_F(MSM6295, StartStopAndStatus)
{
	start(standard_rom());
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
	OKIM6295_data_0_w(0, 0x85);
	OKIM6295_data_0_w(0, 0x12);
	EXPECT_EQ(playing(0), 1);
	EXPECT_EQ(voice_item(0, "voice->volume"), 128u);
	EXPECT_EQ(voice_item(0, "voice->base_offset"), 0x1000u);
	EXPECT_EQ(voice_item(0, "voice->count"), 512u);
	EXPECT_EQ(voice_item(1, "voice->volume"), 255u);

	OKIM6295_data_0_w(0, 0x48);       // stops voices 0 and 3
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);

	OKIM6295_data_0_w(0, 0x81);
	OKIM6295_data_0_w(0, 0x20);       // voice 1
	OKIM6295_data_0_w(0, 0x82);
	OKIM6295_data_0_w(0, 0x40);       // voice 2
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf6);
	EXPECT_EQ(OKIM6295_status_0_msb_r(0, 0), 0xf600);
	EXPECT_EQ(OKIM6295_status_0_lsb_r(0, 0), 0x00f6);

	// busy voice: logged, keeps its phrase; an invalid phrase stops the selected voice
	OKIM6295_data_0_w(0, 0x85);
	OKIM6295_data_0_w(0, 0x20);
	EXPECT_NE(h.tm.log.find("OKIM6295:0 requested to play sample 05 on non-stopped voice"), std::string::npos);
	EXPECT_EQ(voice_item(1, "voice->base_offset"), 0x400u);
	OKIM6295_data_0_w(0, 0x86);
	OKIM6295_data_0_w(0, 0x40);
	EXPECT_NE(h.tm.log.find("OKIM6295:0 requested to play invalid sample 06"), std::string::npos);
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf2);

	// the phrase ends by itself after its nibbles
	h.run_samples(600);
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
}

TEST_F(MSM6295, LanesOfThe16BitHandlers)
{
	start(standard_rom());
	OKIM6295_data_0_lsb_w(0, 0x1285, 0xff00);    // low lane: 0x85
	OKIM6295_data_0_msb_w(0, 0x9912, 0x00ff);    // high lane: 0x99 starts voices 0 and 3
	EXPECT_EQ(playing(0), 1);
	EXPECT_EQ(playing(3), 1);
	OKIM6295_data_0_lsb_w(0, 0x0078, 0x00ff);    // low lane masked: nothing
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf9);
	OKIM6295_data_0_msb_w(0, 0x7800, 0xff00);    // high lane masked: nothing
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf9);
	OKIM6295_data_0_msb_w(0, 0x7800, 0x00ff);    // stop all
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
}

TEST_F(MSM6295, RatesFollowPin7)
{
	start(standard_rom(), 1);
	EXPECT_EQ(h.sample_rate(0), 8000);
	OKIM6295_set_pin7(0, 0);
	h.run_samples(200);
	EXPECT_EQ(h.sample_rate(0), 6400);
	OKIM6295_set_pin7(0, 1);
	h.run_samples(200);
	EXPECT_EQ(h.sample_rate(0), 8000);
}

TEST_F(MSM6295, PinLowStartsAt6400)
{
	start(standard_rom(), 0);
	EXPECT_EQ(h.sample_rate(0), 6400);
}

// Two voices mixed, each decoded from the ROM by the decoder above.
TEST_F(MSM6295, PhraseRomRendersAsTheReferenceDecoder)
{
	const phrase_rom rom = standard_rom();
	start(rom);
	h.run_samples(10);
	OKIM6295_data_0_w(0, 0x81);
	OKIM6295_data_0_w(0, 0x10);       // voice 0, phrase 1, full volume
	OKIM6295_data_0_w(0, 0x82);
	OKIM6295_data_0_w(0, 0x24);       // voice 1, phrase 2, volume 64
	h.run_samples(700);

	std::vector<int32_t> expected(710, 0);
	struct play { uint32_t start; int volume; };
	for (const play &p : { play{ 0x400, 256 }, play{ 0x500, 64 } })
	{
		reference_decoder d;
		for (int i = 0; i < 512; i++)
		{
			const uint8_t byte = rom.bytes[p.start + uint32_t(i / 2)];
			const int nibble = (i & 1) ? (byte & 15) : (byte >> 4);
			expected[size_t(10 + i)] += int16_t((d.clock(nibble) * p.volume) >> 8);
		}
	}
	EXPECT_EQ(h.output(0), expected);
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
}

TEST_F(MSM6295, ReadsPastTheRomAreSilentAndBankMoves)
{
	phrase_rom rom(0x1000);
	rom.phrase(0, 0xf00, 0x3ffff);    // runs far past the 4 KiB ROM
	for (size_t i = 0xf00; i < rom.bytes.size(); i++)
		rom.bytes[i] = 0x77;
	start(rom);
	OKIM6295_data_0_w(0, 0x80);
	OKIM6295_data_0_w(0, 0x10);
	h.run_samples(0x400);
	const std::vector<int32_t> &out = h.output(0);
	EXPECT_NE(out[0x1ff], 0);
	EXPECT_EQ(distinct_values(out, 0x200), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf1);

	// a bank far past the ROM: its phrase table reads as zeros, so phrase 3 is invalid
	OKIM6295_data_0_w(0, 0x08);
	OKIM6295_set_bank_base(0, 0x7fffff00);
	OKIM6295_data_0_w(0, 0x83);
	OKIM6295_data_0_w(0, 0x10);
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
	OKIM6295_set_bank_base(0, -0x1000);
	OKIM6295_data_0_w(0, 0x83);
	OKIM6295_data_0_w(0, 0x10);
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
}

TEST_F(MSM6295, ResetStopsVoices)
{
	start(standard_rom());
	OKIM6295_data_0_w(0, 0x81);
	OKIM6295_data_0_w(0, 0xf0);
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xff);
	h.reset_chips();
	EXPECT_EQ(OKIM6295_status_0_r(0), 0xf0);
}

TEST_F(MSM6295, StateRoundTripAndLoadedValuesAreMadeValid)
{
	temp_dir dir("oki");
	start(standard_rom());
	EXPECT_EQ(saved_items("OKIM6295").size(), 2u);
	EXPECT_EQ(saved_items("ADPCM").size(), 28u);
	OKIM6295_data_0_w(0, 0x81);
	OKIM6295_data_0_w(0, 0x10);
	OKIM6295_data_0_w(0, 0x82);
	OKIM6295_data_0_w(0, 0x21);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("oki.sta")));
	h.clear_output();
	h.run_samples(500);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("oki.sta")));
	h.clear_output();
	h.run_samples(500);
	EXPECT_EQ(h.output(0), first);

	*static_cast<int32_t *>(saved_item_data("ADPCM", 0, "voice->adpcm.step")) = 5000;
	*static_cast<int32_t *>(saved_item_data("OKIM6295", 0, "info->command")) = 0x12345;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("ADPCM", 0, "voice->adpcm.step")), 48);
	EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("OKIM6295", 0, "info->command")), -1);
}

} // namespace
