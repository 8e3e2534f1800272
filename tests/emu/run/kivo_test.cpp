// Output channels, logging, fatal errors outside a run, the machine's random numbers and
// CPU tags, and one run of the empty driver from init to exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "clifront.h"
#include "driver.h"
#include "tempdir.h"
#include "testdrivers.h"
#include "kivo.h"
#include "options.h"
#include "outputcapture.h"
#include "restrack.h"
#include "romload.h"

namespace {

// Installs a capturing callback on one channel for the lifetime of the object.
class channel_capture
{
public:
	explicit channel_capture(output_channel channel) : m_channel(channel)
	{
		set_output_channel(channel, capture_output, &text, &m_prevcb, &m_prevparam);
	}
	~channel_capture() { set_output_channel(m_channel, m_prevcb, m_prevparam, nullptr, nullptr); }

	std::string text;

private:
	output_channel m_channel;
	output_callback m_prevcb = nullptr;
	void *m_prevparam = nullptr;
};

TEST(OutputChannels, PrintersReachTheirChannels)
{
	struct { output_channel channel; void (*print)(const char *, ...); } cases[] = {
		{ OUTPUT_CHANNEL_ERROR, print_error },
		{ OUTPUT_CHANNEL_WARNING, print_warning },
		{ OUTPUT_CHANNEL_INFO, print_info },
		{ OUTPUT_CHANNEL_DEBUG, print_debug },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.channel);
		channel_capture capture(c.channel);
		c.print("%s=%d\n", "value", 42);
		EXPECT_EQ(capture.text, "value=42\n");
	}
}

TEST(OutputChannels, DefaultsGoToTheStandardStreams)
{
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	print_info("info %d\n", 1);
	print_error("error %d\n", 2);
	print_warning("warning %d\n", 3);
	print_debug("debug %d\n", 4);
	fflush(stdout);
	fflush(stderr);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "info 1\n");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "error 2\nwarning 3\n");
}

TEST(OutputChannels, SetReturnsThePreviousCallback)
{
	std::string first, second;
	output_callback prevcb;
	void *prevparam;
	set_output_channel(OUTPUT_CHANNEL_DEBUG, capture_output, &first, &prevcb, &prevparam);
	output_callback mine;
	void *myparam;
	set_output_channel(OUTPUT_CHANNEL_DEBUG, capture_output, &second, &mine, &myparam);
	EXPECT_EQ(mine, capture_output);
	EXPECT_EQ(myparam, &first);
	print_debug("x");
	EXPECT_EQ(first, "");
	EXPECT_EQ(second, "x");
	set_output_channel(OUTPUT_CHANNEL_DEBUG, prevcb, prevparam, nullptr, nullptr);
}

TEST(OutputChannels, VerboseIsSilentOutsideARun)
{
	channel_capture capture(OUTPUT_CHANNEL_VERBOSE);
	ASSERT_EQ(get_core_options(), nullptr);
	print_verbose("not shown\n");
	EXPECT_EQ(capture.text, "");
}

TEST(Logging, LogerrorOutsideARunIsSilent)
{
	ASSERT_EQ(current_machine, nullptr);
	logerror("%s", "nothing happens\n");
}

TEST(FatalErrorDeathTest, OutsideARunTheProcessEndsWithCode3)
{
	EXPECT_EXIT(fatalerror("Fatal error: %s (%s:%d)", "broken", "src/emu/test", 12), testing::ExitedWithCode(3),
	            "^Fatal error: broken \\(src/emu/test:12\\)\n$");
}

TEST(FatalErrorDeathTest, WithCodeEndsTheProcessWithThatCode)
{
	EXPECT_EXIT(fatalerror_with_code(2, "missing %s", "files"), testing::ExitedWithCode(2), "^missing files\n$");
}

void report_length(void *param, const char *format, va_list argptr)
{
	(void)param;
	static char text[200000];
	vsnprintf(text, sizeof(text), format, argptr);
	fprintf(stderr, "length=%zu", strlen(text));
}

TEST(FatalErrorDeathTest, OverlongMessageIsCut)
{
	std::string huge(100000, 'x');
	EXPECT_EXIT(
		{
			set_output_channel(OUTPUT_CHANNEL_ERROR, report_length, nullptr, nullptr, nullptr);
			fatalerror("%s", huge.c_str());
		},
		testing::ExitedWithCode(3), "^length=65536$");
}

TEST(FatalErrorDeathTest, ReachesTheHostReportHook)
{
	EXPECT_EXIT(
		{
			testing::internal::CaptureStdout();
			atexit([] { fputs(testing::internal::GetCapturedStdout().c_str(), stderr); });
			fatalerror("hook %d", 5);
		},
		testing::ExitedWithCode(3), "Ignoring KIVO exception: hook 5\n");
}

TEST(MachineRandom, FollowsTheLinearCongruentialRule)
{
	running_machine machine;
	machine_private priv;
	memset(&machine, 0, sizeof(machine));
	memset(&priv, 0, sizeof(priv));
	machine.private_data = &priv;
	priv.random_seed = 0x9d14abd7;

	uint32_t seed = 0x9d14abd7;
	for (int i = 0; i < 5; i++)
	{
		seed = seed * 1664525u + 1013904223u;
		EXPECT_EQ(machine_random(&machine), (seed << 16) | (seed >> 16));
	}
	EXPECT_EQ(priv.random_seed, seed);
}

TEST(MachineRandom, FirstValueAfterInit)
{
	running_machine machine;
	machine_private priv;
	memset(&machine, 0, sizeof(machine));
	memset(&priv, 0, sizeof(priv));
	machine.private_data = &priv;
	priv.random_seed = 0x9d14abd7;
	// 0x9d14abd7 * 1664525 + 1013904223 = 0x3af2574a (mod 2^32), halves swapped
	EXPECT_EQ(machine_random(&machine), 0x574a3af2u);
}

TEST(CpuTags, FirstMatchingSlotOrMinusOne)
{
	running_machine machine;
	machine_config config;
	memset(&machine, 0, sizeof(machine));
	memset(&config, 0, sizeof(config));
	machine.config = &config;
	config.cpu[0].type = 1;
	config.cpu[0].tag = "main";
	config.cpu[1].type = 1;
	config.cpu[1].tag = "audio";
	config.cpu[2].type = 1;
	config.cpu[2].tag = "audio";

	EXPECT_EQ(cpunum_from_tag(&machine, "main"), 0);
	EXPECT_EQ(cpunum_from_tag(&machine, "audio"), 1);
	EXPECT_EQ(cpunum_from_tag(&machine, "sub"), -1);
	EXPECT_EQ(cpunum_from_tag(&machine, "Main"), -1);
}

// The empty driver's run: the test reaches the machine through the verbose channel,
// on which the host prints during init, and drives it from a frame callback.
struct empty_run_record
{
	int frames = 0;
	int exits = 0;
	const game_driver *driver = nullptr;
	int paused_at_first_frame = -1;
	machine_phase phase_at_first_frame = MACHINE_PHASE_PREINIT;
	int width = 0;
	uint32_t refresh_low = 0;
	int hooked = 0;
};
empty_run_record empty_run;

void empty_frame(running_machine *machine)
{
	if (empty_run.frames++ == 0)
	{
		empty_run.driver = machine->driver;
		empty_run.paused_at_first_frame = machine_is_paused(machine);
		empty_run.phase_at_first_frame = machine_get_phase(machine);
		empty_run.width = machine->screens[0].width;
	}
	if (empty_run.frames == 3)
		schedule_exit(machine);
}

void empty_exit(running_machine *machine)
{
	(void)machine;
	empty_run.exits++;
}

void empty_verbose(void *param, const char *format, va_list argptr)
{
	(void)param;
	(void)format;
	(void)argptr;
	running_machine *machine = current_machine;
	if (machine != nullptr && machine_get_phase(machine) == MACHINE_PHASE_INIT && !empty_run.hooked)
	{
		empty_run.hooked = 1;
		add_frame_callback(machine, empty_frame);
		add_exit_callback(machine, empty_exit);
	}
}

// Runs `game` (none: the empty driver) with the empty driver's hooks on the verbose channel.
int run_game(const char *game)
{
	empty_run = empty_run_record();
	options *opts = core_options_create(nullptr);
	options_put_bool(opts, "readconfig", 0, OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "verbose", 1, OPTION_PRIORITY_CMDLINE);
	temp_dir dir{ "kivo-empty" };
	options_put_string(opts, "cfg_directory", dir.file("cfg").c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(opts, "nvram_directory", dir.file("nvram").c_str(), OPTION_PRIORITY_CMDLINE);
	if (game != nullptr)
		options_put_string(opts, "<UNADORNED0>", game, OPTION_PRIORITY_CMDLINE);

	output_callback prevcb;
	void *prevparam;
	set_output_channel(OUTPUT_CHANNEL_VERBOSE, empty_verbose, nullptr, &prevcb, &prevparam);
	int result = machine_run(opts);
	set_output_channel(OUTPUT_CHANNEL_VERBOSE, prevcb, prevparam, nullptr, nullptr);
	options_release(opts);
	return result;
}

TEST(EmptyDriver, RunsFromInitToExit)
{
	int result = run_game(nullptr);

	ASSERT_EQ(empty_run.hooked, 1) << "the host did not print on the verbose channel during init";
	EXPECT_EQ(result, 0);
	EXPECT_EQ(empty_run.driver, &empty_driver);
	// the selection menu pauses the machine; frames go on while paused
	EXPECT_EQ(empty_run.paused_at_first_frame, 1);
	EXPECT_EQ(empty_run.phase_at_first_frame, MACHINE_PHASE_RUNNING);
	EXPECT_EQ(empty_run.width, 640);
	EXPECT_EQ(empty_run.frames, 3);
	EXPECT_EQ(empty_run.exits, 1);
	EXPECT_EQ(current_machine, nullptr);
	EXPECT_EQ(get_core_options(), nullptr);
}

TEST(EmptyDriver, AGameRunLaterInTheProcessEndsWhenItAsks)
{
	// the empty run started from the menu; the next run of a named game must still end on
	// its exit request rather than go back to a menu
	ASSERT_EQ(run_game(nullptr), 0);
	run_events_clear();
	run_frame_script = nullptr;   // the test driver asks to exit at its first frame
	EXPECT_EQ(run_game("lifecyc"), 0);
	EXPECT_EQ(std::count_if(run_events.begin(), run_events.end(), [](const std::string &e) { return e.rfind("frame", 0) == 0; }), 1);
	EXPECT_EQ(empty_run.frames, 1);
}

TEST(EmptyDriver, Record)
{
	EXPECT_STREQ(empty_driver.name, "empty");
	EXPECT_STREQ(empty_driver.source_file, "src/emu/drivers/empty");
	EXPECT_STREQ(empty_driver.parent, "0");
	EXPECT_STREQ(empty_driver.description, "No Driver Loaded");
	EXPECT_STREQ(empty_driver.year, "2007");
	EXPECT_STREQ(empty_driver.manufacturer, "KIVO");
	EXPECT_EQ(empty_driver.driver_init, nullptr);
	EXPECT_EQ(empty_driver.flags, 0u);

	machine_config config;
	machine_config_build(empty_driver.machine_config_constructor, &config);
	EXPECT_EQ(config.video_attributes, 0x01u);
	EXPECT_NE(config.machine_start, nullptr);
	EXPECT_STREQ(config.screen[0].tag, "main");
	EXPECT_EQ(config.screen[0].defstate.format, 5);
	EXPECT_EQ(config.screen[0].defstate.width, 640);
	EXPECT_EQ(config.screen[0].defstate.height, 480);
	EXPECT_EQ(config.screen[0].defstate.visarea.max_x, 639);
	EXPECT_EQ(config.screen[0].defstate.visarea.max_y, 479);
	EXPECT_EQ(config.screen[0].defstate.refresh, 33333333333333333LL);

	const rom_entry *rom = empty_driver.rom;
	EXPECT_EQ(reinterpret_cast<uintptr_t>(rom[0].name), 1u);
	EXPECT_EQ(rom[0].length, 16u);
	EXPECT_EQ(reinterpret_cast<uintptr_t>(rom[0].hashdata), uintptr_t(REGION_USER1));
	EXPECT_EQ(reinterpret_cast<uintptr_t>(rom[1].name), 2u);
}

} // namespace
