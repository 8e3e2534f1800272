// Sample player: WAV files written by the test (8 and 16 bits, extra chunks, a long
// format chunk), refused formats and malformed files, the shared-directory lookup, the
// option "samples", stepping and interpolation, loops, raw data, pause, and state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kivo.h"
#include "options.h"
#include "sndintrf.h"
#include "sound/samples.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

const option_definition sample_options[] =
{
	{ "samplepath;sp", "samples", 0, "path to samplesets" },
	{ "samples", "1", OPTION_BOOLEAN, "enable the use of external samples if available" },
	{ nullptr, nullptr, 0, nullptr }
};

void put16(std::vector<uint8_t> &v, uint32_t x) { v.push_back(uint8_t(x)); v.push_back(uint8_t(x >> 8)); }
void put32(std::vector<uint8_t> &v, uint32_t x) { put16(v, x & 0xffff); put16(v, x >> 16); }
void tag(std::vector<uint8_t> &v, const char *t) { for (int i = 0; i < 4; i++) v.push_back(uint8_t(t[i])); }

// A WAV file with the fields given; `data` is the data chunk's body.
struct wav_spec
{
	uint16_t format = 1;
	uint16_t channels = 1;
	uint32_t rate = 22050;
	uint16_t bits = 16;
	uint32_t fmt_length = 16;
	bool list_before_fmt = false;
	bool list_before_data = false;
	std::vector<uint8_t> data;
	int64_t data_length = -1;     // declared length; -1: the body's size
};

std::vector<uint8_t> make_wav(const wav_spec &s)
{
	std::vector<uint8_t> v;
	tag(v, "RIFF");
	put32(v, 0);
	tag(v, "WAVE");
	if (s.list_before_fmt)
	{
		tag(v, "LIST"); put32(v, 4); tag(v, "INFO");
	}
	tag(v, "fmt ");
	put32(v, s.fmt_length);
	const size_t fmt_at = v.size();
	put16(v, s.format);
	put16(v, s.channels);
	put32(v, s.rate);
	put32(v, s.rate * s.channels * s.bits / 8);
	put16(v, uint16_t(s.channels * s.bits / 8));
	put16(v, s.bits);
	v.resize(fmt_at + s.fmt_length, 0xee);
	if (s.list_before_data)
	{
		tag(v, "LIST"); put32(v, 6); tag(v, "INFO"); put16(v, 0);
	}
	tag(v, "data");
	put32(v, s.data_length < 0 ? uint32_t(s.data.size()) : uint32_t(s.data_length));
	v.insert(v.end(), s.data.begin(), s.data.end());
	const uint32_t riff = uint32_t(v.size() - 8);
	memcpy(&v[4], &riff, 4);
	return v;
}

std::vector<uint8_t> samples16(const std::vector<int16_t> &values)
{
	std::vector<uint8_t> v;
	for (int16_t x : values)
		put16(v, uint16_t(x));
	return v;
}

class Samples : public ::testing::Test
{
protected:
	void SetUp() override
	{
		opts = options_alloc();
		ASSERT_TRUE(options_add_definitions(opts, sample_options));
		options_put_string(opts, "samplepath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		machine_set_core_options(opts);
	}
	void TearDown() override
	{
		h.stop();
		machine_set_core_options(nullptr);
		options_release(opts);
	}

	void file(const std::string &relative, const std::vector<uint8_t> &bytes)
	{
		std::filesystem::create_directories(std::filesystem::path(dir.file(relative)).parent_path());
		ASSERT_TRUE(write_file(dir.file(relative), bytes));
	}

	void start(const char *const *names, int channels = 2)
	{
		config = { channels, names, nullptr };
		h.add_chip(SOUND_SAMPLES, 0, &config);
		h.start();
	}

	temp_dir dir{ "samples" };
	options *opts = nullptr;
	samples_config config{};
	sound_harness h{ 44100 };
};

TEST_F(Samples, LoadsEightAndSixteenBitsWithExtraChunks)
{
	wav_spec eight;
	eight.bits = 8;
	eight.data = { 0x80, 0x00, 0xff };
	eight.list_before_fmt = true;
	wav_spec sixteen;
	sixteen.data = samples16({ 1000, -1000, 32767 });
	sixteen.fmt_length = 18;
	sixteen.list_before_data = true;
	file("testgame/a.wav", make_wav(eight));
	file("testgame/b.wav", make_wav(sixteen));

	static const char *const names[] = { "a.wav", "b.wav", "missing.wav", nullptr };
	start(names);
	EXPECT_EQ(sample_loaded(0), 1);
	EXPECT_EQ(sample_loaded(1), 1);
	EXPECT_EQ(sample_loaded(2), 0);
	EXPECT_EQ(sample_loaded(3), 0);

	sample_start(0, 0, 0);
	EXPECT_EQ(sample_get_base_freq(0), 22050);
	EXPECT_EQ(*static_cast<uint32_t *>(saved_item_data("samples", 0, "info->channel[i].step")), 0x800000u);
	h.run_samples(8);
	// each source sample is interpolated over two output samples
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 0, -16384, -32768, -128, 32512, 16256, 0, 0 }));
	EXPECT_EQ(sample_playing(0), 0);

	sample_start(1, 1, 0);
	h.run_samples(6);
	EXPECT_EQ(std::vector<int32_t>(h.output(0, 1).end() - 6, h.output(0, 1).end()), (std::vector<int32_t>{ 1000, 0, -1000, 15883, 32767, 16883 }));
	EXPECT_EQ(h.tm.log.find("refused"), std::string::npos);
}

TEST_F(Samples, RefusedAndMalformedFilesLeaveEmptyEntries)
{
	struct bad_case { const char *what; std::vector<uint8_t> bytes; };
	std::vector<bad_case> cases;
	auto with = [](auto change) { wav_spec s; s.data = samples16({ 1, 2, 3, 4 }); change(s); return make_wav(s); };
	cases.push_back({ "stereo", with([](wav_spec &s) { s.channels = 2; }) });
	cases.push_back({ "24-bit", with([](wav_spec &s) { s.bits = 24; }) });
	cases.push_back({ "not PCM", with([](wav_spec &s) { s.format = 3; }) });
	cases.push_back({ "data length past the end", with([](wav_spec &s) { s.data_length = 100; }) });
	cases.push_back({ "8-bit length 0x80000001", with([](wav_spec &s) { s.bits = 8; s.data_length = 0x80000001; }) });
	cases.push_back({ "fmt shorter than 16", with([](wav_spec &s) { s.fmt_length = 12; }) });
	cases.push_back({ "16-bit data of one byte", with([](wav_spec &s) { s.data = { 7 }; }) });
	cases.push_back({ "empty data", with([](wav_spec &s) { s.data.clear(); }) });
	{
		std::vector<uint8_t> v = with([](wav_spec &) {});
		v.resize(v.size() - 3);                       // truncated data chunk
		cases.push_back({ "truncated data", v });
	}
	{
		// a chunk before "fmt " whose length is near 2^32
		std::vector<uint8_t> v;
		tag(v, "RIFF"); put32(v, 0xffffffff); tag(v, "WAVE");
		tag(v, "JUNK"); put32(v, 0xfffffff8);
		v.resize(64, 0);
		cases.push_back({ "chunk length near 2^32", v });
	}
	cases.push_back({ "not RIFF", { 'R', 'I', 'F' } });

	std::vector<std::string> names;
	for (size_t i = 0; i < cases.size(); i++)
	{
		names.push_back("bad" + std::to_string(i) + ".wav");
		file("testgame/" + names.back(), cases[i].bytes);
	}
	std::vector<const char *> list;
	for (const std::string &n : names)
		list.push_back(n.c_str());
	list.push_back(nullptr);
	start(list.data());
	for (size_t i = 0; i < cases.size(); i++)
	{
		SCOPED_TRACE(cases[i].what);
		EXPECT_EQ(sample_loaded(int(i)), 0);
		EXPECT_NE(h.tm.log.find("samples: " + names[i] + " refused"), std::string::npos);
		sample_start(0, int(i), 1);
		EXPECT_EQ(sample_playing(0), 0);
		EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("samples", 0, "info->channel[i].source_num")), -1);
	}
}

TEST_F(Samples, SharedDirectoryIsSearchedAfterTheGame)
{
	wav_spec game;
	game.data = samples16({ 111 });
	wav_spec shared;
	shared.data = samples16({ 222, 222 });
	file("testgame/b.wav", make_wav(game));
	file("shared/b.wav", make_wav(shared));
	file("shared/a.wav", make_wav(shared));
	static const char *const names[] = { "*shared", "a.wav", "", "b.wav", nullptr };
	start(names);
	EXPECT_EQ(sample_loaded(0), 1);
	EXPECT_EQ(sample_loaded(1), 0);
	EXPECT_EQ(sample_loaded(2), 1);
	sample_start(0, 2, 1);
	h.run_samples(4);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 111 }));
	sample_start(1, 0, 0);
	h.run_samples(2);
	EXPECT_EQ(h.output(0, 1).back(), 222);
}

TEST_F(Samples, OptionOffLoadsNothing)
{
	wav_spec s;
	s.data = samples16({ 5, 6 });
	file("testgame/a.wav", make_wav(s));
	options_put_bool(opts, "samples", 0, OPTION_PRIORITY_CMDLINE);
	static const char *const names[] = { "a.wav", nullptr };
	start(names);
	EXPECT_EQ(sample_loaded(0), 0);
	sample_start(0, 0, 1);
	EXPECT_EQ(sample_playing(0), 0);
}

TEST_F(Samples, LoopsWrapAndRawDataPlays)
{
	static const char *const names[] = { nullptr };
	start(names);
	static const int16_t raw[3] = { 100, 200, 300 };
	sample_start_raw(0, raw, 3, 44100, 1);
	h.run_samples(7);
	EXPECT_EQ(h.output(0, 0), (std::vector<int32_t>{ 100, 200, 300, 100, 200, 300, 100 }));
	// half rate: the last sample is interpolated towards the first
	sample_set_freq(0, 22050);
	EXPECT_EQ(sample_get_base_freq(0), 44100);
	h.run_samples(6);
	EXPECT_EQ(std::vector<int32_t>(h.output(0, 0).begin() + 7, h.output(0, 0).end()), (std::vector<int32_t>{ 200, 250, 300, 200, 100, 150 }));

	sample_set_pause(0, 1);
	h.run_samples(3);
	EXPECT_EQ(distinct_values(h.output(0, 0), 13), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(sample_playing(0), 1);
	sample_stop(0);
	EXPECT_EQ(sample_playing(0), 0);

	// one-shot raw data stops at its end
	sample_start_raw(1, raw, 3, 44100, 0);
	h.run_samples(5);
	EXPECT_EQ(sample_playing(1), 0);
	EXPECT_EQ(std::vector<int32_t>(h.output(0, 1).end() - 5, h.output(0, 1).end()), (std::vector<int32_t>{ 100, 200, 300, 0, 0 }));
	// no data at all leaves the channel idle
	sample_start_raw(1, raw, 0, 44100, 1);
	EXPECT_EQ(sample_playing(1), 0);
}

TEST_F(Samples, StateRestoresSamplesAndIdleChannels)
{
	wav_spec s;
	std::vector<int16_t> ramp;
	for (int i = 0; i < 5000; i++)
		ramp.push_back(int16_t(i * 3));
	s.data = samples16(ramp);
	s.rate = 30000;
	file("testgame/a.wav", make_wav(s));
	static const char *const names[] = { "a.wav", nullptr };
	start(names, 3);
	EXPECT_EQ(saved_items("samples").size(), 21u);

	sample_start(0, 0, 1);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("s.sta")));
	h.clear_output();
	h.run_samples(3000);
	const std::vector<int32_t> first = h.output(0, 0);

	static const int16_t raw[2] = { 9, 9 };
	sample_start_raw(1, raw, 2, 44100, 1);      // idle at save: idle after load
	sample_start(2, 0, 1);
	ASSERT_TRUE(h.load_state(dir.file("s.sta")));
	EXPECT_EQ(sample_playing(1), 0);
	EXPECT_EQ(sample_playing(2), 0);
	h.clear_output();
	h.run_samples(3000);
	EXPECT_EQ(h.output(0, 0), first);

	// a crafted position past the sample wraps (looping) or stops
	*static_cast<uint32_t *>(saved_item_data("samples", 0, "info->channel[i].pos")) = 0xfffffff0;
	*static_cast<int32_t *>(saved_item_data("samples", 1, "info->channel[i].source_num")) = 12345;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_LT(*static_cast<uint32_t *>(saved_item_data("samples", 0, "info->channel[i].pos")), 5000u);
	EXPECT_EQ(sample_playing(1), 0);
	h.run_samples(100);
}

} // namespace
