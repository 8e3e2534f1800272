// The sound core in whole runs: chips started from the machine configuration, routes to
// speakers and to other chips, the 20 ms stereo mix by speaker position with clipping
// as recorded by "wavwrite", the filters on a route, the fatal configurations, and the
// "mixer" section that keeps levels per game. Also the speed adaptation of one update.
// This program has its own driver list.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "clifront.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound.h"
#include "sound/beep.h"
#include "sound/flt_rc.h"
#include "sound/flt_vol.h"
#include "tempdir.h"
#include "testchip.h"
#include "timer.h"
#include "validity.h"
#include "video.h"

namespace {

constexpr attoseconds_t MS = ATTOS_PER_SECOND / 1000;

// What the test's machine is built from, and what it does while it runs.
std::function<void(machine_config *)> build;
struct scripted
{
	attoseconds_t when;
	std::function<void(running_machine *)> action;
};
std::vector<scripted> script;
attoseconds_t run_length;
std::string log_text;

attotime at(attoseconds_t attoseconds)
{
	attotime t = { int32_t(attoseconds / ATTOS_PER_SECOND), attoseconds % ATTOS_PER_SECOND };
	return t;
}

void run_script(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	script[param].action(machine);
}

void end_run(running_machine *machine, void *ptr, int32_t param)
{
	(void)ptr;
	(void)param;
	schedule_exit(machine);
}

void collect_log(running_machine *machine, const char *text)
{
	(void)machine;
	log_text += text;
}

void sound_game_init(running_machine *machine)
{
	add_logerror_callback(machine, collect_log);
	for (size_t i = 0; i < script.size(); i++)
		timer_set_oneshot(at(script[i].when), nullptr, int32_t(i), run_script, __FILE__, __LINE__, "run_script");
	timer_set_oneshot(at(run_length), nullptr, 0, end_run, __FILE__, __LINE__, "end_run");
}

void construct_sound(machine_config *config)
{
	if (build)
		build(config);
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

ROM_START(sndtest)
ROM_END

game_driver sndtest_driver = { "src/kivo/drivers/sndtest.c", "0", "sndtest", "Sound test", "2007", "Test",
	construct_sound, ipt_none, sound_game_init, rom_sndtest, 0 };
game_driver sndsave_driver = { "src/kivo/drivers/sndtest.c", "0", "sndsave", "Sound test with save states", "2007", "Test",
	construct_sound, ipt_none, sound_game_init, rom_sndtest, DRIVER_SAVE_SUPPORTED };

} // namespace

extern const game_driver *const drivers[] = { &sndtest_driver, &sndsave_driver, nullptr };

namespace {

sound_config *add_chip(machine_config *config, const char *tag, int type, const testchip_config *chip, uint32_t clock = 1000000)
{
	sound_config *sound = machine_config_add_sound(config, tag, uint32_t(type), clock);
	sound->chip_config = chip;
	return sound;
}

void add_route(sound_config *sound, int output, const char *target, float gain)
{
	sound->routes[sound->route_count++] = sound_route{ output, target, gain };
}

// The pattern chip: one output, full pattern.
const testchip_config tone = { 0, 1, 0, 1, 0, false, false };
const testchip_config tone_x2 = { 0, 1, 0, 2, 0, false, false };
const testchip_config two_outputs = { 0, 2, 0, 1, 0, false, false };
const testchip_config pass_through = { 1, 1, 0, 0, 0, false, false };

int32_t tone_at(int64_t n, int output = 0, int scale = 1)
{
	return testchip_pattern(&tone, output, n) * scale;
}

class SoundRunTest : public testing::Test
{
protected:
	void SetUp() override
	{
		testchip_attach();
		build = nullptr;
		script.clear();
		run_length = 101 * MS;
		log_text.clear();
		errors.clear();
		opts = core_options_create(nullptr);
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "cfg_directory", dir.file("cfg").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "<UNADORNED0>", "sndtest", OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "wavwrite", wav_path().c_str(), OPTION_PRIORITY_CMDLINE);
		set_output_channel(OUTPUT_CHANNEL_ERROR, capture_error, nullptr, &prev_cb, &prev_param);
	}

	void TearDown() override
	{
		set_output_channel(OUTPUT_CHANNEL_ERROR, prev_cb, prev_param, nullptr, nullptr);
		options_release(opts);
		testchip_detach();
		remove(wav_path().c_str());
	}

	static void capture_error(void *param, const char *format, va_list argptr)
	{
		(void)param;
		char buffer[4096];
		vsnprintf(buffer, sizeof(buffer), format, argptr);
		errors += buffer;
	}

	std::string wav_path() const { return dir.file("out.wav"); }

	// The recording's header fields and its frames as (left, right) pairs.
	struct recording
	{
		uint32_t rate = 0;
		uint16_t channels = 0;
		uint32_t data_size = 0;
		std::vector<int16_t> left, right;
	};

	recording read_wav()
	{
		recording rec;
		std::vector<uint8_t> data;
		EXPECT_TRUE(read_file(wav_path(), data));
		if (data.size() < 44)
			return rec;
		rec.channels = uint16_t(data[22] | data[23] << 8);
		rec.rate = uint32_t(data[24] | data[25] << 8 | data[26] << 16 | data[27] << 24);
		rec.data_size = uint32_t(data[40] | data[41] << 8 | data[42] << 16 | data[43] << 24);
		for (size_t offset = 44; offset + 3 < data.size(); offset += 4)
		{
			rec.left.push_back(int16_t(data[offset] | data[offset + 1] << 8));
			rec.right.push_back(int16_t(data[offset + 2] | data[offset + 3] << 8));
		}
		return rec;
	}

	temp_dir dir{ "kivo-sound" };
	options *opts = nullptr;
	output_callback prev_cb = nullptr;
	void *prev_param = nullptr;
	static std::string errors;
};

std::string SoundRunTest::errors;

TEST_F(SoundRunTest, ChipsStartFromTheConfigurationAndAreReachedThroughTheInterface)
{
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone1", TESTCHIP, &tone, 1000000), 0, "mono", 1.0f);
		add_route(add_chip(config, "tone2", TESTCHIP_ALIAS, &tone, 2000000), 0, "mono", 0.5f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	std::vector<std::string> seen;
	script.push_back({ MS, [&seen](running_machine *) {
		seen.push_back(std::to_string(sndti_token(TESTCHIP, 1) == sndnum_token(1)));
		seen.push_back(std::to_string(sndti_clock(TESTCHIP, 1)));
		seen.push_back(sndnum_get_info_string(0, SNDINFO_STR_NAME));
		seen.push_back(std::to_string(sound_find_sndnum_by_tag("tone2")) + "," + std::to_string(sound_find_sndnum_by_tag("none")));
		for (int channel = 0; channel <= sound_get_user_gain_count(); channel++)
		{
			const char *name = sound_get_user_gain_name(channel);
			seen.push_back(std::string(name ? name : "(none)") + "=" + std::to_string(sound_get_default_gain(channel)) + "/" + std::to_string(sound_get_user_gain(channel)));
		}
	} });

	ASSERT_EQ(machine_run(opts), 0) << errors;
	std::vector<std::string> expected = { "1", "2000000", "Test Tone", "1,-1",
		"mono:Test Tone #0.0=1.000000/1.000000", "mono:Test Tone B #1.0=0.500000/0.500000", "(none)=0.000000/0.000000" };
	EXPECT_EQ(seen, expected);

	// the first soft reset reset every chip; the exit stopped them
	ASSERT_EQ(testchip_records.size(), 2u);
	for (const testchip_record &rec : testchip_records)
	{
		EXPECT_EQ(rec.resets, 1);
		EXPECT_EQ(rec.stops, 1);
	}
}

TEST_F(SoundRunTest, MonoSpeakerFeedsBothSidesEveryPeriod)
{
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	ASSERT_EQ(machine_run(opts), 0) << errors;

	// five updates of 960 samples at 48000 Hz
	recording rec = read_wav();
	EXPECT_EQ(rec.rate, 48000u);
	EXPECT_EQ(rec.channels, 2u);
	EXPECT_EQ(rec.data_size, 4800u * 4);
	ASSERT_EQ(rec.left.size(), 4800u);
	for (int n = 0; n < 4800; n++)
	{
		ASSERT_EQ(rec.left[n], tone_at(n)) << n;
		ASSERT_EQ(rec.right[n], tone_at(n)) << n;
	}
	// the chip rendered in few calls: one per period here
	EXPECT_EQ(testchip_records[0].call_sizes, std::vector<int>(5, 960));
}

TEST_F(SoundRunTest, RecordingReadsBackWithStandardTools)
{
	if (system("python3 -c 'import wave' >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "python3 is not available";
	build = [](machine_config *config) {
		add_route(add_chip(config, "lefttone", TESTCHIP, &tone), 0, "left", 1.0f);
		add_route(add_chip(config, "righttone", TESTCHIP, &tone_x2), 0, "right", 1.0f);
		machine_config_add_speaker(config, "left", -0.5f, 0, 0);
		machine_config_add_speaker(config, "right", 0.5f, 0, 0);
	};
	ASSERT_EQ(machine_run(opts), 0) << errors;

	const std::string script =
		"import wave, struct, sys\n"
		"w = wave.open(sys.argv[1], 'rb')\n"
		"n = w.getnframes()\n"
		"s = struct.unpack('<%dh' % (2 * n), w.readframes(n))\n"
		"print(w.getnchannels(), w.getsampwidth(), w.getframerate(), n, s[0], s[1], s[-2], s[-1])\n";
	ASSERT_TRUE(write_file(dir.file("read.py"), script.data(), script.size()));
	FILE *pipe = popen(("python3 " + dir.file("read.py") + " " + wav_path()).c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	char line[256] = {};
	ASSERT_NE(fgets(line, sizeof(line), pipe), nullptr);
	EXPECT_EQ(pclose(pipe), 0);

	std::string expected = "2 2 48000 4800 " + std::to_string(tone_at(0)) + " " + std::to_string(tone_at(0, 0, 2)) + " " +
		std::to_string(tone_at(4799)) + " " + std::to_string(tone_at(4799, 0, 2)) + "\n";
	EXPECT_EQ(line, expected);
}

TEST_F(SoundRunTest, StereoSpeakersEachFeedTheirSide)
{
	build = [](machine_config *config) {
		add_route(add_chip(config, "lefttone", TESTCHIP, &tone), 0, "left", 1.0f);
		add_route(add_chip(config, "righttone", TESTCHIP, &tone_x2), 0, "right", 1.0f);
		machine_config_add_speaker(config, "left", -0.2f, 0, 0);
		machine_config_add_speaker(config, "right", 0.2f, 0, 0);
	};
	ASSERT_EQ(machine_run(opts), 0) << errors;

	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	for (int n = 0; n < 4800; n++)
	{
		ASSERT_EQ(rec.left[n], tone_at(n)) << n;
		ASSERT_EQ(rec.right[n], tone_at(n, 0, 2)) << n;
	}
}

TEST_F(SoundRunTest, SpeakersAreSummedWithTheirGainsAndClipped)
{
	static const testchip_config loud = { 0, 1, 0, 0, 30000, false, false };
	static const testchip_config quiet = { 0, 1, 0, 0, -1000, false, false };
	static const testchip_config negative = { 0, 1, 0, 0, -25000, false, false };
	build = [](machine_config *config) {
		sound_config *a = add_chip(config, "a", TESTCHIP, &loud);
		add_route(a, 0, "left", 1.0f);
		add_route(a, 0, "centre", 0.5f);                 // a second route: a second channel
		add_route(add_chip(config, "b", TESTCHIP, &quiet), 0, "centre", 1.0f);
		add_route(add_chip(config, "c", TESTCHIP, &negative), 0, "right", 1.0f);
		machine_config_add_speaker(config, "left", -1, 0, 0);
		machine_config_add_speaker(config, "centre", 0, 0, 0);
		machine_config_add_speaker(config, "right", 1, 0, 0);
	};
	ASSERT_EQ(machine_run(opts), 0) << errors;

	// left: 30000 + 15000 - 1000 clips high; right: -25000 + 14000 stays
	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	EXPECT_EQ(rec.left, std::vector<int16_t>(4800, 32767));
	EXPECT_EQ(rec.right, std::vector<int16_t>(4800, -11000));
}

TEST_F(SoundRunTest, ClippingAtTheLowEnd)
{
	static const testchip_config low = { 0, 1, 0, 0, -30000, false, false };
	build = [](machine_config *config) {
		add_route(add_chip(config, "a", TESTCHIP, &low), 0, "mono", 1.0f);
		add_route(add_chip(config, "b", TESTCHIP, &low), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	ASSERT_EQ(machine_run(opts), 0) << errors;
	recording rec = read_wav();
	EXPECT_EQ(rec.left, std::vector<int16_t>(4800, -32768));
	EXPECT_EQ(rec.right, std::vector<int16_t>(4800, -32768));
}

TEST_F(SoundRunTest, RouteOfAllOutputsGivesOneChannelPerOutput)
{
	build = [](machine_config *config) {
		sound_config *chip = add_chip(config, "dual", TESTCHIP, &two_outputs);
		add_route(chip, -1, "mono", 1.0f);
		add_route(chip, 2, "mono", 1.0f);     // no such output: ignored
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	std::vector<std::string> names;
	script.push_back({ MS, [&names](running_machine *) {
		for (int channel = 0; channel < sound_get_user_gain_count(); channel++)
			names.push_back(sound_get_user_gain_name(channel));
	} });
	ASSERT_EQ(machine_run(opts), 0) << errors;

	EXPECT_EQ(names, (std::vector<std::string>{ "mono:Test Tone #0.0", "mono:Test Tone #0.1" }));
	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	for (int n = 0; n < 4800; n++)
		ASSERT_EQ(rec.left[n], tone_at(n, 0) + tone_at(n, 1)) << n;
}

TEST_F(SoundRunTest, ChipRoutedIntoAnotherChip)
{
	build = [](machine_config *config) {
		add_route(add_chip(config, "source", TESTCHIP, &tone), 0, "mixer", 0.5f);
		add_route(add_chip(config, "mixer", TESTCHIP, &pass_through), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	ASSERT_EQ(machine_run(opts), 0) << errors;

	// the second chip's input carries the first chip's samples at the route's gain
	const std::vector<int32_t> &input = testchip_records[1].input0;
	ASSERT_EQ(input.size(), 4800u);
	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	for (int n = 0; n < 4800; n++)
	{
		ASSERT_EQ(input[n], (tone_at(n) * 128) >> 8) << n;
		ASSERT_EQ(rec.left[n], input[n]) << n;
	}
}

TEST_F(SoundRunTest, VolumeFilterOnARoute)
{
	static const testchip_config level = { 0, 1, 0, 0, 1001, false, false };
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &level), 0, "vol", 1.0f);
		add_route(machine_config_add_sound(config, "vol", SOUND_FILTER_VOLUME, 0), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	script.push_back({ 0, [](running_machine *) { flt_vol_set_volume(0, 0.5f); } });
	ASSERT_EQ(machine_run(opts), 0) << errors;
	recording rec = read_wav();
	EXPECT_EQ(rec.left, std::vector<int16_t>(4800, 500));
}

TEST_F(SoundRunTest, RcFilterOnARoute)
{
	static const flt_rc_config lowpass = { FLT_RC_LOWPASS, 1000, 4700, 0, 4.7e-7 };
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone_x2), 0, "rc", 1.0f);
		sound_config *rc = machine_config_add_sound(config, "rc", SOUND_FILTER_RC, 0);
		rc->chip_config = &lowpass;
		add_route(rc, 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	int32_t k = 0;
	script.push_back({ MS, [&k](running_machine *) { k = static_cast<flt_rc_info *>(sndti_token(SOUND_FILTER_RC, 0))->k; } });
	ASSERT_EQ(machine_run(opts), 0) << errors;

	double r = 1000.0 * 4700.0 / 5700.0;
	EXPECT_EQ(k, int32_t(65536.0 - 65536.0 * exp(-1.0 / (r * 4.7e-7) / 48000)));
	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	int64_t memory = 0;
	for (int n = 0; n < 4800; n++)
	{
		memory += ((tone_at(n, 0, 2) - memory) * k) / 65536;
		ASSERT_EQ(rec.left[n], memory) << n;
	}
}

TEST_F(SoundRunTest, RoutesThatLoopAreRefused)
{
	build = [](machine_config *config) {
		add_route(add_chip(config, "a", TESTCHIP, &pass_through), 0, "b", 1.0f);
		add_route(add_chip(config, "b", TESTCHIP, &pass_through), 0, "a", 1.0f);
	};
	EXPECT_EQ(machine_run(opts), 3);
	EXPECT_NE(errors.find("stream_set_input attempted to make a loop"), std::string::npos) << errors;
}

TEST_F(SoundRunTest, FatalConfigurations)
{
	static const testchip_config failing = { 0, 1, 0, 1, 0, true, false };
	struct fatal_case
	{
		const char *game;
		std::function<void(machine_config *)> build;
		const char *message;
	};
	const fatal_case cases[] = {
		{ "sndtest", [](machine_config *config) {
			add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "nowhere", 1.0f);
			machine_config_add_speaker(config, "mono", 0, 0, 0);
		}, "Sound route \"nowhere\" not found!\n" },
		{ "sndtest", [](machine_config *config) {
			add_chip(config, "tone", TESTCHIP, &failing);
		}, "Sound chip #0 (Test Tone) failed to initialize!" },
		{ "sndsave", [](machine_config *config) {
			add_chip(config, "tone", TESTCHIP, &tone);
			machine_config_add_sound(config, "missing", 85, 0);
		}, "Sound chip #1 (Dummy) did not register any state to save!" },
	};
	// the validity checks run once per source file and process: a good configuration
	// passes them first, so that the faults below reach the sound core itself
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	ASSERT_EQ(validity_checks(&sndtest_driver), 0) << errors;
	for (const fatal_case &c : cases)
	{
		SCOPED_TRACE(c.message);
		errors.clear();
		build = c.build;
		options_put_string(opts, "<UNADORNED0>", c.game, OPTION_PRIORITY_CMDLINE);
		EXPECT_EQ(machine_run(opts), 3);
		EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
	}
}

TEST_F(SoundRunTest, ChipWithoutStateAndSpeakerWithoutInputsOnlyLog)
{
	build = [](machine_config *config) {
		machine_config_add_sound(config, "missing", 85, 0);
		machine_config_add_speaker(config, "unused", 0, 0, 0);
	};
	ASSERT_EQ(machine_run(opts), 0) << errors;
	EXPECT_NE(log_text.find("Warning: starting a dummy sound core -- you are missing a hookup in sndintrf!\n"), std::string::npos);
	EXPECT_NE(log_text.find("Sound chip #0 (Dummy) did not register any state to save!\n"), std::string::npos);
	EXPECT_NE(log_text.find("Warning: speaker \"unused\" has no inputs\n"), std::string::npos);
	// no speaker stream: nothing is mixed
	EXPECT_EQ(read_wav().left.size(), 0u);
}

TEST_F(SoundRunTest, SoundOffRunsTheStreamsSilentlyAt11025)
{
	options_put_bool(opts, "sound", 0, OPTION_PRIORITY_CMDLINE);
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	int samplerate = 0;
	script.push_back({ MS, [&samplerate](running_machine *machine) { samplerate = machine->samplerate; } });
	ASSERT_EQ(machine_run(opts), 0) << errors;

	EXPECT_EQ(samplerate, 11025);
	recording rec = read_wav();
	EXPECT_EQ(rec.rate, 11025u);
	// 0.1 s at 11025 Hz, all silent, while the chip rendered as usual
	EXPECT_EQ(rec.left.size(), 1102u);
	EXPECT_EQ(rec.left, std::vector<int16_t>(rec.left.size(), 0));
	EXPECT_EQ(rec.right, std::vector<int16_t>(rec.right.size(), 0));
	EXPECT_EQ(testchip_records[0].produced, 1102);
}

TEST_F(SoundRunTest, GlobalEnableSilencesTheMixOnly)
{
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	script.push_back({ 50 * MS, [](running_machine *) { sound_global_enable(0); } });
	script.push_back({ 70 * MS, [](running_machine *) { sound_global_enable(1); } });
	ASSERT_EQ(machine_run(opts), 0) << errors;

	// the update at 60 ms is silent
	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	for (int n = 0; n < 4800; n++)
	{
		bool silent = (n >= 1920 && n < 2880);
		ASSERT_EQ(rec.left[n], silent ? 0 : tone_at(n)) << n;
	}
	EXPECT_EQ(testchip_records[0].produced, 4800);
}

TEST_F(SoundRunTest, OutputGainsAndMasterVolume)
{
	options_put_int(opts, "volume", -12, OPTION_PRIORITY_CMDLINE);
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	std::vector<int> volumes;
	// 10 ms = sample 480: from there on the output is at half
	script.push_back({ 10 * MS, [&volumes](running_machine *) {
		sndti_set_output_gain(TESTCHIP, 0, 0, 0.5f);
		sndti_set_output_gain(TESTCHIP, 3, 0, 0.5f);
		sndti_set_output_gain(TESTCHIP, 0, 1, 0.5f);
		sndti_set_output_gain(-1, 0, 0, 0.5f);
		volumes.push_back(sound_get_attenuation());
		sound_set_attenuation(-3);
		sound_mute(1);
		volumes.push_back(sound_get_attenuation());
		sound_mute(0);
	} });
	ASSERT_EQ(machine_run(opts), 0) << errors;

	EXPECT_EQ(volumes, (std::vector<int>{ -12, -3 }));
	EXPECT_NE(log_text.find("sndti_set_output_gain called for invalid sound type 6, index 3\n"), std::string::npos);
	EXPECT_NE(log_text.find("sndti_set_output_gain called for invalid sound output 1 (type 6, index 0)\n"), std::string::npos);
	EXPECT_NE(log_text.find("sndti_set_output_gain called for invalid sound type -1, index 0\n"), std::string::npos);
	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	for (int n = 0; n < 4800; n++)
		ASSERT_EQ(rec.left[n], n < 480 ? tone_at(n) : (tone_at(n) * 128) >> 8) << n;
}

// The beeper at full volume plays at unity gain (a gain of 100 would clip its
// negative half to -32768); volume 3 of 7 is 42 %.
TEST_F(SoundRunTest, BeepVolumeIsAFractionOfUnity)
{
	build = [](machine_config *config) {
		add_route(machine_config_add_sound(config, "beep", SOUND_BEEP, 0), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	script.push_back({ 0, [](running_machine *) {
		beep_set_state(0, 1);
		beep_set_volume(0, 7);
	} });
	script.push_back({ 50 * MS, [](running_machine *) { beep_set_volume(0, 3); } });
	ASSERT_EQ(machine_run(opts), 0) << errors;

	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	std::vector<int16_t> full(rec.left.begin() + 100, rec.left.begin() + 2300);
	EXPECT_EQ(*std::min_element(full.begin(), full.end()), -32767);
	EXPECT_EQ(*std::max_element(full.begin(), full.end()), 32767);
	std::vector<int16_t> part(rec.left.begin() + 2500, rec.left.end());
	int16_t peak = *std::max_element(part.begin(), part.end());
	EXPECT_NEAR(peak, 32767 * 0.42, 32767 * 0.01);
}

TEST_F(SoundRunTest, MixerLevelsAreKeptPerGame)
{
	float route_gain = 1.0f;
	build = [&route_gain](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "mono", route_gain);
		add_route(add_chip(config, "other", TESTCHIP, &tone), 0, "mono", 0.25f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};

	// a first run changes channel 0; the game's file keeps it
	script.push_back({ 30 * MS, [](running_machine *) { sound_set_user_gain(0, 0.5f); sound_set_user_gain(7, 0.5f); } });
	ASSERT_EQ(machine_run(opts), 0) << errors;
	std::vector<uint8_t> cfg;
	ASSERT_TRUE(read_file(dir.file("cfg/sndtest.cfg"), cfg));
	std::string text(cfg.begin(), cfg.end());
	EXPECT_NE(text.find("<mixer>"), std::string::npos) << text;
	EXPECT_NE(text.find("<channel index=\"0\" defvol=\"1.000000\" newvol=\"0.500000\""), std::string::npos) << text;
	EXPECT_EQ(text.find("index=\"1\""), std::string::npos) << text;

	// the next run starts with it
	std::vector<float> gains;
	script.clear();
	script.push_back({ MS, [&gains](running_machine *) {
		gains = { sound_get_user_gain(0), sound_get_default_gain(0), sound_get_user_gain(1) };
	} });
	ASSERT_EQ(machine_run(opts), 0) << errors;
	EXPECT_EQ(gains, (std::vector<float>{ 0.5f, 1.0f, 0.25f }));
	recording rec = read_wav();
	ASSERT_EQ(rec.left.size(), 4800u);
	for (int n = 0; n < 4800; n++)
		ASSERT_EQ(rec.left[n], ((tone_at(n) * 128) >> 8) + ((tone_at(n) * 64) >> 8)) << n;

	// a driver whose default changed drops the saved level
	route_gain = 0.75f;
	ASSERT_EQ(machine_run(opts), 0) << errors;
	EXPECT_EQ(gains, (std::vector<float>{ 0.75f, 0.75f, 0.25f }));
}

TEST_F(SoundRunTest, SavedChannelsThatDoNotFitAreIgnored)
{
	build = [](machine_config *config) {
		add_route(add_chip(config, "dual", TESTCHIP, &two_outputs), -1, "mono", 1.0f);
		add_route(add_chip(config, "third", TESTCHIP, &tone), 0, "mono", 0.5f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	const std::string cfg =
		"<?xml version=\"1.0\"?>\n"
		"<kivoconfig version=\"10\">\n"
		"    <system name=\"sndtest\">\n"
		"        <mixer>\n"
		"            <channel index=\"0\" defvol=\"0.9\" newvol=\"0.1\" />\n"      // other default
		"            <channel index=\"1\" defvol=\"1.0\" />\n"                     // no new level
		"            <channel index=\"2\" defvol=\"0.5\" newvol=\"0.125\" />\n"    // applied
		"            <channel index=\"100\" defvol=\"1.0\" newvol=\"0.2\" />\n"    // out of range
		"            <channel defvol=\"1.0\" newvol=\"0.3\" />\n"                  // no index
		"        </mixer>\n"
		"    </system>\n"
		"</kivoconfig>\n";
	mkdir(dir.file("cfg").c_str(), 0777);
	ASSERT_TRUE(write_file(dir.file("cfg/sndtest.cfg"), cfg.data(), cfg.size()));

	std::vector<float> gains;
	script.push_back({ MS, [&gains](running_machine *) {
		for (int channel = 0; channel < 3; channel++)
			gains.push_back(sound_get_user_gain(channel));
	} });
	ASSERT_EQ(machine_run(opts), 0) << errors;
	EXPECT_EQ(gains, (std::vector<float>{ 1.0f, 1.0f, 0.125f }));
}

TEST_F(SoundRunTest, FramesFollowTheTargetSpeed)
{
	options_put_float(opts, "speed", 0.01f, OPTION_PRIORITY_CMDLINE);
	build = [](machine_config *config) {
		add_route(add_chip(config, "tone", TESTCHIP, &tone), 0, "mono", 1.0f);
		machine_config_add_speaker(config, "mono", 0, 0, 0);
	};
	int speed = 0;
	script.push_back({ MS, [&speed](running_machine *) { speed = video_get_speed_percent(); } });
	ASSERT_EQ(machine_run(opts), 0) << errors;
	ASSERT_GE(speed, 1);

	// every update steps through its 960 samples by the speed, carrying the remainder
	std::vector<int16_t> expected;
	int32_t position = 0;
	for (int update = 0; update < 5; update++)
	{
		for (; position < 96000; position += speed)
			expected.push_back(int16_t(tone_at(update * 960 + position / 100)));
		position -= 96000;
	}
	recording rec = read_wav();
	EXPECT_EQ(rec.left, expected);
}

/***************************************************************************
    SPEED ADAPTATION
***************************************************************************/

TEST(SoundSpeedTest, OneUpdateMakesFramesByTheSpeed)
{
	const int32_t samples = 960;
	std::vector<int32_t> left(samples), right(samples);
	for (int n = 0; n < samples; n++)
	{
		left[n] = n * 80 - 20000;            // beyond 16 bits at the top end
		right[n] = -n;
	}
	std::vector<int16_t> dest(size_t(sound_mix_buffer_frames(48000)) * 2);

	struct speed_case { int32_t speed; int32_t leftover; int32_t frames; int32_t next_leftover; };
	const speed_case cases[] = {
		{ 100, 0, 960, 0 },
		{ 50, 0, 1920, 0 },                  // each sample twice
		{ 200, 0, 480, 0 },                  // every second sample
		{ 33, 0, 2910, 30 },
		{ 33, 30, 2909, 27 },                // the remainder carries into the next update
		{ 1, 0, 96000, 0 },                  // the lowest speed fills the buffer exactly
		{ 150, 120, 640, 120 },
	};
	for (const speed_case &c : cases)
	{
		SCOPED_TRACE(c.speed);
		int32_t leftover = c.leftover;
		int32_t frames = sound_adapt_speed(left.data(), right.data(), samples, c.speed, &leftover, dest.data(), int32_t(dest.size() / 2));
		ASSERT_EQ(frames, c.frames);
		EXPECT_EQ(leftover, c.next_leftover);
		for (int32_t f = 0; f < frames; f++)
		{
			int32_t index = (c.leftover + f * c.speed) / 100;
			int32_t expected_left = std::min(left[index], 32767);
			ASSERT_EQ(dest[f * 2], expected_left) << f;
			ASSERT_EQ(dest[f * 2 + 1], right[index]) << f;
		}
	}

	// a buffer that is too small keeps what fits
	int32_t leftover = 0;
	EXPECT_EQ(sound_adapt_speed(left.data(), right.data(), samples, 100, &leftover, dest.data(), 10), 10);
	EXPECT_EQ(leftover, 0);
}

TEST(SoundSpeedTest, MixBufferHoldsOneUpdateAtEveryAllowedSpeed)
{
	for (int32_t rate : { 1000, 11025, 22050, 44100, 48000, 96000, 1000000 })
	{
		SCOPED_TRACE(rate);
		// the most samples a mixer stream of this rate makes in 20 ms
		attoseconds_t per_sample = ATTOS_PER_SECOND / rate;
		int32_t samples = int32_t((ATTOS_PER_SECOND / 50 + per_sample - 1) / per_sample);
		for (int32_t speed : { 1, 2, 3, 7, 50, 100, 10000 })
		{
			int32_t frames = (samples * 100 + speed - 1) / speed;
			EXPECT_LE(frames, sound_mix_buffer_frames(rate)) << speed;
		}
	}
}

} // namespace
