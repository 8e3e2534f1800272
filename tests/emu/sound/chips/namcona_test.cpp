// Namco NA: made-up songs in the test's memory against the note events they give
// (loops, toggles, calls, waits), the command bound of a tick, pitch-table rates,
// direct samples with the effect voices taking over, long requests and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/namcona.h"
#include "streams.h"

namespace {

const int META_WORD = 0x1000;     // the metadata starts at byte 0x2000
const uint32_t MEMORY_BYTES = 0x30000;

class NamcoNA : public ::testing::Test
{
protected:
	NamcoNA() : memory(MEMORY_BYTES / 2, 0)
	{
		// header: song table at 0x40, instruments at 0x60, direct samples at 0x80,
		// second song table at 0x12
		le16(0, 0x40);
		le16(2, 0x60);
		le16(4, 0x80);
	}
	void byte(uint32_t meta, uint8_t value) { mem_byte(uint32_t(META_WORD * 2) + meta, value); }
	void mem_byte(uint32_t n, uint8_t value)
	{
		uint16_t &w = memory[n / 2];
		w = (n & 1) ? uint16_t((w & 0xff00) | value) : uint16_t((w & 0x00ff) | (value << 8));
	}
	void le16(uint32_t meta, int value) { byte(meta, uint8_t(value)); byte(meta + 1, uint8_t(value >> 8)); }
	void code(uint32_t at, const std::vector<int> &bytes)
	{
		for (size_t i = 0; i < bytes.size(); i++)
			byte(at + uint32_t(i), uint8_t(bytes[i]));
	}
	// song n of the main table starts at `at`
	void song(int n, uint32_t at) { le16(0x40 + 2 * uint32_t(n), int(at)); }
	uint16_t &control(int s) { return memory[0x410 + size_t(s)]; }
	void start()
	{
		intf = { memory.data(), META_WORD, MEMORY_BYTES };
		h.add_chip(SOUND_NAMCONA, 8000, &intf);
		h.start();
	}
	int32_t voice(int v, int field) { return (&pcm_item<int32_t>("namcona", "chip->voices"))[v * 41 + field]; }
	std::vector<uint16_t> memory;
	namcona_interface intf{};
	sound_harness h;
};

enum { F_FLAGS = 0, F_RATE = 7, F_NOTE_SKIP = 17 };

struct song_case
{
	const char *what;
	std::vector<int> bytes;   // assembled at 0x100
	int notes;
};

class NamcoNASongs : public NamcoNA, public ::testing::WithParamInterface<song_case> {};

// Every song first takes voice 0 for channel 0 and sets its note skip to 10: each note
// event then counts the skip down.
TEST_P(NamcoNASongs, NoteEvents)
{
	const song_case &t = GetParam();
	code(0x100, { 0x20, 0x80, 0x00, 0x10, 0x80, 10 });
	code(0x106, t.bytes);
	song(3, 0x100);
	start();
	control(0) = 0x0340;
	h.run_samples(160);   // one stream update: two ticks
	EXPECT_EQ(control(0), 0x0300) << t.what;
	EXPECT_EQ(voice(0, F_NOTE_SKIP), 10 - t.notes) << t.what;
}

INSTANTIATE_TEST_SUITE_P(All, NamcoNASongs, ::testing::Values(
	// 0x106: note; 0x109: loop back to 0x106 twice; 0x10d: end
	song_case{ "0x0A count 2 runs three times", { 0x06, 0x80, 60, 0x0a, 2, 0x06, 0x01, 0x05 }, 3 },
	// 0x106: note; 0x109: 0x0B count 2 to 0x110; 0x10d: jump 0x106; 0x110: end
	song_case{ "0x0B count 2 jumps on the third pass", { 0x06, 0x80, 60, 0x0b, 2, 0x10, 0x01, 0x09, 0x06, 0x01, 0x05 }, 3 },
	// 0x106: toggle to 0x10d; 0x109: note; 0x10c: end; 0x10d: two notes, jump 0x106
	song_case{ "0x19 alternates", { 0x19, 0x0d, 0x01, 0x06, 0x80, 60, 0x05, 0x06, 0x80, 60, 0x46, 0x80, 61, 0x09, 0x06, 0x01 }, 3 },
	// 0x106: wait 0x80 with tick unit 0, call 0x10e, note, end; 0x10e: two notes, return
	song_case{ "calls return and 0x80 does not wait", { 0x80, 0x04, 0x0e, 0x01, 0x06, 0x80, 60, 0x05,
		0x06, 0x80, 60, 0x06, 0x80, 60, 0x05 }, 3 }));

TEST_F(NamcoNA, EndlessLoopsEndTheTickAndDeepCallsLog)
{
	code(0x100, { 0x09, 0x00, 0x01 });           // jumps to itself
	code(0x110, { 0x04, 0x10, 0x01 });           // calls itself
	song(0, 0x100);
	song(1, 0x110);
	start();
	control(0) = 0x0040;
	control(2) = 0x0140;
	h.run_samples(400);
	EXPECT_EQ(control(0), 0x0080);
	EXPECT_EQ(control(2), 0x0180);
	EXPECT_NE(h.tm.log.find("sound/namcona.c stack overflow!"), std::string::npos);
}

TEST_F(NamcoNA, PitchTableRates)
{
	const double t59 = 256.0 * 1.059463094;
	struct { int note, transpose, fine, rate; } cases[] = {
		{ 0, 0, 0, 8 }, { 58, 0, 0, 256 }, { 70, 0, 0, 511 },
		{ 58, 0, 128, 256 + (int(t59) - 256) * 128 / 256 },
		{ 254, 0, 0, 21137966 }, { 200, 55, 128, 21137966 }, { 200, 54, 200, 21137966 },
	};
	uint32_t at = 0x100;
	for (size_t i = 0; i < std::size(cases); i++, at += 0x20)
	{
		// voice i on channel 0: transpose, fine, note, end
		code(at, { 0x20, 0x80, int(i), 0x0c, 0x80, cases[i].transpose, 0x0d, 0x80, cases[i].fine,
			0x06, 0x80, cases[i].note, 0x05 });
		song(int(i), int(at));
	}
	start();
	for (size_t i = 0; i < std::size(cases); i++)
	{
		control(0) = uint16_t((i << 8) | 0x40);
		h.run_samples(160);
		EXPECT_EQ(voice(int(i), F_RATE), cases[i].rate) << cases[i].note << " " << cases[i].transpose << " " << cases[i].fine;
	}
}

TEST_F(NamcoNA, DirectSamplesAndEffectVoicesTakeOver)
{
	// direct sample 0: sign-magnitude bytes at 0x20000, one byte per sample at 8 kHz
	le16(0x80, 0x100); byte(0x82, 0x40); byte(0x83, 0x00); le16(0x84, 6144); le16(0x86, 0); le16(0x88, 4);
	// direct sample 1: plain bytes at 0x20100
	le16(0x8a, 0x000); byte(0x8c, 0x40); byte(0x8d, 0x00); le16(0x8e, 6144); le16(0x90, 0x80); le16(0x92, 0x1000);
	const uint8_t signmag[8] = { 0x81, 0x80, 0x05, 0x7f, 0x01, 0x02, 0x03, 0x04 };
	for (uint32_t i = 0; i < 8; i++)
		mem_byte(0x20000 + i, signmag[i]);
	for (uint32_t i = 0; i < 0x2000; i++)
		mem_byte(0x20100 + i, 0x10);
	code(0x100, { 0x20, 0x80, 0x00, 0x1b, 0x80, 0x00, 0x05 });      // music: voice 0
	code(0x120, { 0x20, 0x80, 0x00, 0x1b, 0x80, 0x01, 0x05 });      // effect: voice 16
	song(0, 0x100);
	song(1, 0x120);
	start();
	control(0) = 0x0040;
	h.run_samples(20);
	std::vector<int32_t> head(h.output(0, 0).begin(), h.output(0, 0).begin() + 10);
	EXPECT_EQ(head, (std::vector<int32_t>{ -16, -8, 40, 1016, 8, 16, 24, 32, 0, 0 }));
	EXPECT_EQ(distinct_values(h.output(0, 1)), (std::vector<int32_t>{ 0 }));
	// the effect sequence takes voice 16, which replaces voice 0 on channel 0
	control(0) = 0x0040;
	control(5) = 0x0140;
	h.clear_output();
	h.run_samples(400);
	EXPECT_EQ(h.output(0, 0)[300], 0x10 * 8);
	EXPECT_EQ(voice(16, F_FLAGS), 2);

	// longer than the one-second mix buffer in one request
	stream *s = h.chip_stream(0);
	std::vector<stream_sample_t> l(20000, 1), r(20000, 1);
	stream_sample_t *outs[2] = { l.data(), r.data() };
	s->callback(s->param, nullptr, outs, 20000);
	EXPECT_EQ(l[19999], 0);
	EXPECT_EQ(l[100], 0x10 * 8);
}

TEST_F(NamcoNA, State)
{
	le16(0x80, 0x1000); byte(0x82, 0x30); byte(0x83, 0x50); le16(0x84, 3000); le16(0x86, 0); le16(0x88, 0x4000);
	for (uint32_t i = 0; i < 0x8000; i++)
		mem_byte(0x20000 + i, uint8_t(i * 7));
	code(0x100, { 0x20, 0x80, 0x02, 0x1b, 0x80, 0x00, 0x05 });
	song(0, 0x100);
	start();
	control(0) = 0x0040;
	h.run_samples(10);
	pcm_round_trip(h, "namcona", 3000);
}

} // namespace
