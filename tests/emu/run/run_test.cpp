// The run function: phases, callback lists, soft and hard resets, pause, new drivers,
// fatal errors, the log file, queued state saving, regions and the machine's date.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include "cheat.h"
#include "clifront.h"
#include "kivo.h"
#include "machine/eeprom.h"
#include "options.h"
#include "outputcapture.h"
#include "restrack.h"
#include "tempdir.h"
#include "testdrivers.h"
#include "timer.h"

namespace {

class RunTest : public testing::Test
{
protected:
	void SetUp() override
	{
		run_events_clear();
		// runs write "error.log" and configuration files relative to the working
		// directory: give every test its own, so parallel tests never meet
		ASSERT_NE(getcwd(previous_dir, sizeof(previous_dir)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		opts = core_options_create(nullptr);
		// keep stray INI files of the working directory out
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "state_directory", dir.file("sta").c_str(), OPTION_PRIORITY_CMDLINE);
		set_output_channel(OUTPUT_CHANNEL_ERROR, capture_output, &errors, &prev_error, &prev_error_param);
	}

	void TearDown() override
	{
		set_output_channel(OUTPUT_CHANNEL_ERROR, prev_error, prev_error_param, nullptr, nullptr);
		options_release(opts);
		EXPECT_EQ(chdir(previous_dir), 0);
	}

	int run(const char *game)
	{
		options_put_string(opts, "<UNADORNED0>", game, OPTION_PRIORITY_CMDLINE);
		int result = machine_run(opts);
		EXPECT_EQ(current_machine, nullptr);
		EXPECT_EQ(get_core_options(), nullptr);
		return result;
	}

	temp_dir dir{ "kivo-run" };
	char previous_dir[4096] = "";
	options *opts = nullptr;
	std::string errors;
	output_callback prev_error = nullptr;
	void *prev_error_param = nullptr;
};

using RunDeathTest = RunTest;

using events = std::vector<std::string>;

TEST_F(RunTest, PhasesAndCallbackOrder)
{
	run_frame_script = [](running_machine *machine, int frame) {
		if (frame == 1)
			schedule_soft_reset(machine);
		if (frame == 3)
			schedule_exit(machine);
	};
	EXPECT_EQ(run("lifecyc"), 0);
	// phases: 1 init, 2 reset, 3 running, 4 exit; exit callbacks newest first
	EXPECT_EQ(run_events, (events{ "init@1", "start@1",
	                               "reset@2", "resetA@2", "resetB@2", "frame@3",
	                               "reset@2", "resetA@2", "resetB@2", "frame@3", "frame@3",
	                               "exitB@4", "exitA@4" }));
	EXPECT_EQ(errors, "");
}

TEST_F(RunTest, MachineRecordsAreSetUp)
{
	run_init_script = [](running_machine *machine) {
		static const uint8_t zeros[64] = {};
		EXPECT_STREQ(machine->short_name, "lifecyc");
		EXPECT_EQ(machine->driver, &lifecyc_driver);
		ASSERT_NE(machine->driver_state, nullptr);
		EXPECT_EQ(memcmp(machine->driver_state, zeros, sizeof(zeros)), 0);
		EXPECT_EQ(machine->screens[0].width, 256);
		EXPECT_EQ(machine->screens[0].visarea.max_y, 223);
		EXPECT_EQ(machine->samplerate, 22050);
		EXPECT_TRUE(machine_is_paused(machine)); // not running yet
		EXPECT_EQ(machine_random(machine), 0x574a3af2u);
		EXPECT_EQ(current_machine, machine);
	};
	options_put_int(opts, "samplerate", 22050, OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(run("lifecyc"), 0);
	EXPECT_EQ(run_init_count, 1);
}

TEST_F(RunTest, HardResetRebuildsAndRereadsTheIniFiles)
{
	static std::string ini;
	static std::vector<std::string> seen;
	static std::vector<uint32_t> randoms;
	ini = dir.file("lifecyc.ini");
	seen.clear();
	randoms.clear();
	ASSERT_TRUE(write_file(ini, "bios first\nsamplerate 11025\n", 28));
	options_put_int(opts, "samplerate", 22050, OPTION_PRIORITY_CMDLINE);

	run_init_script = [](running_machine *machine) { randoms.push_back(machine_random(machine)); };
	run_frame_script = [](running_machine *machine, int frame) {
		(void)frame;
		seen.push_back(std::string(options_get_string(get_core_options(), "bios")) + "/" + std::to_string(machine->samplerate));
		if (seen.size() == 1)
		{
			ASSERT_TRUE(write_file(ini, "bios second\n", 12));
			schedule_hard_reset(machine);
			EXPECT_TRUE(machine_event_pending(machine));
		}
		else
			schedule_exit(machine);
	};
	EXPECT_EQ(run("lifecyc"), 0);
	EXPECT_EQ(run_init_count, 2);
	// the INI value changes with the file, the command-line value stays
	EXPECT_EQ(seen, (std::vector<std::string>{ "first/22050", "second/22050" }));
	// every pass starts the random sequence afresh
	EXPECT_EQ(randoms, (std::vector<uint32_t>{ 0x574a3af2u, 0x574a3af2u }));
	EXPECT_EQ(run_events, (events{ "init@1", "start@1", "reset@2", "resetA@2", "resetB@2", "frame@3", "exitB@4", "exitA@4",
	                               "init@1", "start@1", "reset@2", "resetA@2", "resetB@2", "frame@3", "exitB@4", "exitA@4" }));
}

TEST_F(RunTest, PauseCallsThePauseCallbacksOnChangesOnly)
{
	run_frame_script = [](running_machine *machine, int frame) {
		if (frame == 1)
		{
			machine_set_pause(machine, 1);
			machine_set_pause(machine, 1);
			EXPECT_TRUE(machine_is_paused(machine));
		}
		if (frame == 3) // frames go on while paused; a soft reset resumes
			schedule_soft_reset(machine);
		if (frame == 4)
		{
			EXPECT_FALSE(machine_is_paused(machine));
			machine_set_pause(machine, 0);
			schedule_exit(machine);
		}
	};
	EXPECT_EQ(run("lifecyc"), 0);
	EXPECT_EQ(run_events, (events{ "init@1", "start@1", "reset@2", "resetA@2", "resetB@2",
	                               "frame@3", "pause@3", "frame@3", "frame@3", "resume@3",
	                               "reset@2", "resetA@2", "resetB@2", "frame@3", "exitB@4", "exitA@4" }));
}

TEST_F(RunTest, NewDriverRunsTheChosenGameNext)
{
	static std::vector<std::string> games;
	games.clear();
	run_frame_script = [](running_machine *machine, int frame) {
		(void)frame;
		games.push_back(std::string(machine->short_name) + "/" + options_get_string(get_core_options(), "<UNADORNED0>"));
		if (machine->driver == &lifecyc_driver)
			schedule_new_driver(machine, &savegame_driver);
		else
			schedule_exit(machine);
	};
	EXPECT_EQ(run("lifecyc"), 0);
	EXPECT_EQ(games, (std::vector<std::string>{ "lifecyc/lifecyc", "savegame/savegame" }));
	EXPECT_EQ(run_init_count, 2);
}

// Each registration function outside the init phase ends the run with its message.
struct late_registration
{
	const char *name;
	void (*add)(running_machine *machine);
};

void noop_machine(running_machine *) {}
void noop_pause(running_machine *, int) {}
void noop_log(running_machine *, const char *) {}

const late_registration late_registrations[] = {
	{ "add_frame_callback", [](running_machine *m) { add_frame_callback(m, noop_machine); } },
	{ "add_reset_callback", [](running_machine *m) { add_reset_callback(m, noop_machine); } },
	{ "add_pause_callback", [](running_machine *m) { add_pause_callback(m, noop_pause); } },
	{ "add_exit_callback", [](running_machine *m) { add_exit_callback(m, noop_machine); } },
	{ "add_logerror_callback", [](running_machine *m) { add_logerror_callback(m, noop_log); } },
};

const late_registration *current_registration;

TEST_F(RunTest, RegistrationOutsideInitIsFatal)
{
	for (const late_registration &reg : late_registrations)
	{
		SCOPED_TRACE(reg.name);
		run_events_clear();
		errors.clear();
		current_registration = &reg;
		run_frame_script = [](running_machine *machine, int) { current_registration->add(machine); };
		EXPECT_EQ(run("lifecyc"), 3);
		std::string pattern = std::string("^Fatal error: Can only call ") + reg.name + " at init time! \\(src/emu/kivo:[0-9]+\\)\n$";
		EXPECT_TRUE(testing::internal::RE::FullMatch(errors, pattern.c_str())) << errors;
		// the exit callbacks still run, in the phase the error came from
		EXPECT_EQ(run_events, (events{ "init@1", "start@1", "reset@2", "resetA@2", "resetB@2", "frame@3", "exitB@3", "exitA@3" }));
	}
}

TEST_F(RunTest, RegistrationFromAResetCallbackIsFatal)
{
	run_init_script = [](running_machine *machine) {
		add_reset_callback(machine, [](running_machine *m) { add_reset_callback(m, noop_machine); });
	};
	EXPECT_EQ(run("lifecyc"), 3);
	EXPECT_NE(errors.find("Can only call add_reset_callback at init time!"), std::string::npos);
	EXPECT_EQ(run_events, (events{ "init@1", "start@1", "reset@2", "resetA@2", "resetB@2", "exitB@2", "exitA@2" }));
}

// A fatal error during init ends the run with its code after the exit callbacks
// registered so far; tracked memory is freed with its level (the leak check sees it).
struct init_failure
{
	void (*fail)();
	int code;
	const char *message;
};

const init_failure init_failures[] = {
	{ [] { fatalerror("broken %d", 7); }, 3, "broken 7\n" },
	{ [] { fatalerror_with_code(2, "%s", "ERROR: required files are missing, the game cannot be run."); }, 2,
	  "ERROR: required files are missing, the game cannot be run.\n" },
	{ [] { checked_malloc(0, "src/emu/test", 5); }, 3, "Attempted to malloc zero bytes (src/emu/test:5)\n" },
};

const init_failure *current_failure;

TEST_F(RunTest, FatalErrorDuringInitEndsTheRunWithItsCode)
{
	for (const init_failure &failure : init_failures)
	{
		SCOPED_TRACE(failure.message);
		run_events_clear();
		errors.clear();
		current_failure = &failure;
		run_init_script = [](running_machine *machine) {
			memset(restrack_malloc(1000, "src/emu/test", 1), 0, 1000);
			memory_region_alloc(machine, REGION_USER1, 100, 0);
			add_exit_callback(machine, [](running_machine *m) {
				run_events.push_back("free regions");
				for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
					memory_region_free(m, slot);
			});
			current_failure->fail();
		};
		EXPECT_EQ(run("lifecyc"), failure.code);
		EXPECT_EQ(errors, failure.message);
		EXPECT_EQ(run_events, (events{ "init@1", "free regions", "exitB@1", "exitA@1" }));
	}
}

TEST_F(RunDeathTest, EveryTrackingLevelIsClosedAfterAFatalError)
{
	run_init_script = [](running_machine *) { fatalerror("stop"); };
	ASSERT_EQ(run("lifecyc"), 3);
	// outside a run a fatal error ends the process; a tracked allocation with no level open is one
	set_output_channel(OUTPUT_CHANNEL_ERROR, prev_error, prev_error_param, nullptr, nullptr);
	EXPECT_EXIT(restrack_malloc(16, "src/emu/test", 1), testing::ExitedWithCode(3), "Invalid resource_tracking_tag");
}

TEST_F(RunTest, DisposedRegionsAreFreedAfterTheStartCallbacks)
{
	run_init_script = [](running_machine *machine) {
		memory_region_alloc(machine, REGION_GFX1, 16, REGIONFLAG_DISPOSE);
		memory_region_alloc(machine, REGION_CPU1, 32, 0);
		add_exit_callback(machine, [](running_machine *m) {
			for (int slot = 0; slot < MAX_MEMORY_REGIONS; slot++)
				memory_region_free(m, slot);
		});
	};
	run_frame_script = [](running_machine *machine, int) {
		EXPECT_EQ(memory_region_base(REGION_GFX1), nullptr);
		EXPECT_EQ(memory_region_length(REGION_CPU1), 32u);
		// the freed slot is the first free one
		uint8_t *user = memory_region_alloc(machine, REGION_USER1, 8, 0);
		EXPECT_EQ(memory_region_base(0), user);
		schedule_exit(machine);
	};
	EXPECT_EQ(run("lifecyc"), 0);
}

TEST_F(RunTest, LogFileReceivesTheLogLines)
{
	char cwd[4096];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);

	options_put_bool(opts, "log", 1, OPTION_PRIORITY_CMDLINE);
	run_frame_script = [](running_machine *machine, int) {
		logerror("frame %d of %s\n", 1, machine->short_name);
		schedule_exit(machine);
	};
	int result = run("lifecyc");
	std::string log = file_text("error.log");
	ASSERT_EQ(chdir(cwd), 0);

	EXPECT_EQ(result, 0);
	EXPECT_NE(log.find("Soft reset\n"), std::string::npos) << log;
	EXPECT_NE(log.find("frame 1 of lifecyc\n"), std::string::npos) << log;
	EXPECT_LT(log.find("Soft reset\n"), log.find("frame 1 of lifecyc\n"));
}

TEST_F(RunTest, NoLogFileWithoutTheOption)
{
	char cwd[4096];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	run_frame_script = [](running_machine *machine, int) {
		logerror("lost\n");
		schedule_exit(machine);
	};
	int result = run("lifecyc");
	bool exists = access("error.log", F_OK) == 0;
	ASSERT_EQ(chdir(cwd), 0);
	EXPECT_EQ(result, 0);
	EXPECT_FALSE(exists);
}

TEST_F(RunDeathTest, UnopenableLogFileIsFatal)
{
	char cwd[4096];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	ASSERT_EQ(mkdir("error.log", 0777), 0); // a folder in the way
	options_put_bool(opts, "log", 1, OPTION_PRIORITY_CMDLINE);
	int result = run("lifecyc");
	ASSERT_EQ(chdir(cwd), 0);
	EXPECT_EQ(result, 3);
	EXPECT_EQ(errors, "unable to open log file\n");
	EXPECT_EQ(run_events, events{});
}

// An exit with autosave queues a save; the loop runs until the save was attempted.
struct autosave_case
{
	const char *game;
	bool autosave;
	bool expect_file;
};

TEST_F(RunTest, AutosaveOnlyForGamesThatSupportSaving)
{
	const autosave_case cases[] = {
		{ "savegame", true, true },
		{ "savegame", false, false },
		{ "lifecyc", true, false },
	};
	for (const autosave_case &c : cases)
	{
		SCOPED_TRACE(std::string(c.game) + (c.autosave ? " autosave" : ""));
		std::string path = dir.file(std::string("sta/") + c.game + "/auto.sta");
		unlink(path.c_str());
		run_events_clear();
		options_put_bool(opts, "autosave", c.autosave, OPTION_PRIORITY_CMDLINE);
		EXPECT_EQ(run(c.game), 0);
		EXPECT_EQ(access(path.c_str(), F_OK) == 0, c.expect_file);
	}
}

TEST_F(RunTest, CurrentDateIsTheStartPlusEmulatedSeconds)
{
	static machine_datetime base, current;
	static int64_t emulated;
	run_frame_script = [](running_machine *machine, int frame) {
		if (frame < 100)
			return;
		machine_get_base_datetime(machine, &base);
		machine_get_current_datetime(machine, &current);
		emulated = timer_get_time().seconds;
		schedule_exit(machine);
	};
	int64_t now = time(nullptr);
	EXPECT_EQ(run("lifecyc"), 0);
	EXPECT_LE(std::abs(base.time - now), 5);
	EXPECT_GE(emulated, 1);
	EXPECT_EQ(current.time, base.time + emulated);

	time_t t = static_cast<time_t>(current.time);
	struct tm utc;
	gmtime_r(&t, &utc);
	EXPECT_EQ(current.utc_time.second, utc.tm_sec);
	EXPECT_EQ(current.utc_time.minute, utc.tm_min);
	EXPECT_EQ(current.utc_time.hour, utc.tm_hour);
	EXPECT_EQ(current.utc_time.mday, utc.tm_mday);
	EXPECT_EQ(current.utc_time.month, utc.tm_mon);
	EXPECT_EQ(current.utc_time.year, utc.tm_year + 1900);
	EXPECT_EQ(current.utc_time.wday, utc.tm_wday);
	EXPECT_EQ(current.utc_time.yday, utc.tm_yday);
}

TEST_F(RunTest, DatesPast2038DoNotWrap)
{
	static machine_datetime current;
	static int64_t emulated;
	run_frame_script = [](running_machine *machine, int frame) {
		if (frame == 1)
			machine->private_data->start_time = int64_t(INT32_MAX);   // 2038-01-19 03:14:07 UTC
		if (frame < 100)
			return;
		machine_get_current_datetime(machine, &current);
		emulated = timer_get_time().seconds;
		schedule_exit(machine);
	};
	EXPECT_EQ(run("lifecyc"), 0);
	ASSERT_GE(emulated, 1);
	EXPECT_EQ(current.time, int64_t(INT32_MAX) + emulated);
	EXPECT_EQ(current.utc_time.year, 2038);
}

} // namespace

// With the "cheat" option the run starts the cheat engine: a cheat switched on by its
// database applies once per frame, and the engine ends with the run.
TEST_F(RunTest, CheatOptionStartsTheCheatEngine)
{
	FILE *dat = fopen(dir.file("cheat.dat").c_str(), "w");
	ASSERT_NE(dat, nullptr);
	fputs(":lifecyc:61000000:00000010:00000042:FFFFFFFF:EEPROM byte\n"
	      ":lifecyc:64004000:00000000:00000000:00000000:switch it on\n", dat);
	fclose(dat);
	options_put_string(opts, "cheat", "1", OPTION_PRIORITY_CMDLINE);

	static uint8_t seen[3];
	run_frame_script = [](running_machine *machine, int frame) {
		int size;
		uint8_t *eeprom = eeprom_get_data_pointer(&size);
		if (frame == 1)
			eeprom[0x10] = 0;
		if (frame >= 2 && frame <= 4)
			seen[frame - 2] = eeprom[0x10];
		if (frame == 4)
			schedule_exit(machine);
	};
	EXPECT_EQ(run("lifecyc"), 0) << errors;
	run_frame_script = nullptr;
	EXPECT_EQ(seen[1], 0x42);
	EXPECT_EQ(seen[2], 0x42);
	EXPECT_EQ(cheatstate.cheat_count, 0) << "the engine is torn down with the run";
	eeprom_get_data_pointer(nullptr)[0x10] = 0;
}
