// The command-line front end: help and configuration commands, the INI chain, the list
// commands over the driver list, unknown games and invalid command lines.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "clifront.h"
#include "kivo.h"
#include "options.h"
#include "outputcapture.h"
#include "tempdir.h"
#include "testdrivers.h"

namespace {

// Runs in a fresh working directory with the output channels captured.
class FrontendTest : public testing::Test
{
protected:
	void SetUp() override
	{
		run_events_clear();
		ASSERT_NE(getcwd(saved_cwd, sizeof(saved_cwd)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; channel++)
			set_output_channel(output_channel(channel), capture_output, &text[channel], &prevcb[channel], &prevparam[channel]);
	}

	void TearDown() override
	{
		for (int channel = 0; channel < OUTPUT_CHANNEL_COUNT; channel++)
			set_output_channel(output_channel(channel), prevcb[channel], prevparam[channel], nullptr, nullptr);
		ASSERT_EQ(chdir(saved_cwd), 0);
	}

	int execute(std::vector<const char *> args, const char *argv0 = "kivo")
	{
		args.insert(args.begin(), argv0);
		args.push_back(nullptr);
		return frontend_execute(int(args.size() - 1), const_cast<char **>(args.data()), nullptr);
	}

	void write(const std::string &name, const std::string &contents)
	{
		size_t slash = name.rfind('/');
		if (slash != std::string::npos)
			mkdir(dir.file(name.substr(0, slash)).c_str(), 0777);
		ASSERT_TRUE(write_file(dir.file(name), contents.data(), contents.size()));
	}

	std::string &info() { return text[OUTPUT_CHANNEL_INFO]; }
	std::string &error() { return text[OUTPUT_CHANNEL_ERROR]; }
	std::string &verbose() { return text[OUTPUT_CHANNEL_VERBOSE]; }

	temp_dir dir{ "kivo-cli" };
	char saved_cwd[4096];
	std::string text[OUTPUT_CHANNEL_COUNT];
	output_callback prevcb[OUTPUT_CHANNEL_COUNT];
	void *prevparam[OUTPUT_CHANNEL_COUNT];
};

TEST_F(FrontendTest, HelpPrintsBannerAndUsage)
{
	EXPECT_EQ(execute({ "-help" }), 0);
	EXPECT_EQ(info().rfind("KIVO v", 0), 0u) << info();
	const char *usage =
		"Usage:  KIVO gamename [options]\n\n"
		"        KIVO -showusage    for a brief list of options\n"
		"        KIVO -showconfig   for a list of configuration options\n"
		"        KIVO -createconfig to create a kivo.ini\n\n"
		"For usage instructions, please consult the file windows.txt\n";
	ASSERT_GE(info().size(), strlen(usage));
	EXPECT_EQ(info().substr(info().size() - strlen(usage)), usage);
	EXPECT_EQ(run_events.size(), 0u);

	info().clear();
	EXPECT_EQ(execute({ "-?" }), 0);
	EXPECT_NE(info().find("Usage:  KIVO gamename"), std::string::npos);
}

TEST_F(FrontendTest, ShowUsageListsOptionsWithTheirDescriptions)
{
	EXPECT_EQ(execute({ "-showusage" }, "/usr/local/bin/kivo.exe"), 0);
	const std::string &out = info();
	EXPECT_EQ(out.rfind("Usage: kivo [game] [options]\n\nOptions:\n\n#\n# CORE CONFIGURATION OPTIONS\n#\n"
	                    "-readconfig          enable loading of configuration files\n", 0), 0u) << out;
	EXPECT_NE(out.find("-rompath             path to ROMsets and hard disk images\n"), std::string::npos);
	EXPECT_NE(out.find("-samplerate          set sound output sample rate\n"), std::string::npos);
	EXPECT_NE(out.find("\n#\n# FRONTEND COMMANDS\n#\n-listxml             all available info on driver in XML format\n"), std::string::npos);
	EXPECT_NE(out.find("-romident            compare files with known KIVO roms\n"), std::string::npos);
	// internal options and the bare-word option are not listed
	EXPECT_EQ(out.find("-debug"), std::string::npos);
	EXPECT_EQ(out.find("UNADORNED"), std::string::npos);
}

TEST_F(FrontendTest, ShowConfigPrintsTheValuesAfterTheIniChain)
{
	write("kivo.ini", "bios fromini\nflicker 0.5\n");
	write("parentg.ini", "flicker 0.25\n");
	testing::internal::CaptureStdout();
	int result = execute({ "-showconfig", "parentg", "-rompath", "my roms" });
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(result, 0);
	EXPECT_NE(out.find("\n#\n# CORE SEARCH PATH OPTIONS\n#\nrompath                   \"my roms\"\n"), std::string::npos) << out;
	EXPECT_NE(out.find("bios                      fromini\n"), std::string::npos);
	EXPECT_NE(out.find("flicker                   0.25\n"), std::string::npos);
	EXPECT_NE(out.find("samplerate                48000\n"), std::string::npos);
	EXPECT_EQ(out.find("showconfig"), std::string::npos);
	EXPECT_EQ(out.find("debug"), std::string::npos);
	EXPECT_EQ(run_events.size(), 0u);
}

TEST_F(FrontendTest, CreateConfigWritesKivoIni)
{
	EXPECT_EQ(execute({ "-createconfig", "-samplerate", "22050" }), 0);
	std::string ini = file_text(dir.file("kivo.ini"));
	EXPECT_NE(ini.find("\n#\n# CORE SEARCH PATH OPTIONS\n#\nrompath                   roms\n"), std::string::npos) << ini;
	EXPECT_NE(ini.find("inipath                   .;ini\n"), std::string::npos);
	EXPECT_NE(ini.find("samplerate                22050\n"), std::string::npos);
	EXPECT_NE(ini.find("joystick_deadzone         0.3\n"), std::string::npos);
	EXPECT_EQ(ini.find("createconfig"), std::string::npos);
	EXPECT_EQ(ini.find("debug"), std::string::npos);
	EXPECT_EQ(ini.find("FRONTEND COMMANDS"), std::string::npos);

	// the written file is read back as the first INI file
	testing::internal::CaptureStdout();
	EXPECT_EQ(execute({ "-showconfig" }), 0);
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("samplerate                22050\n"), std::string::npos);
}

TEST_F(FrontendTest, CreateConfigFailureIsReported)
{
	ASSERT_EQ(mkdir(dir.file("kivo.ini").c_str(), 0777), 0);
	testing::internal::CaptureStderr();
	int result = execute({ "-cc" });
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to create file kivo.ini\n");
	EXPECT_EQ(result, 3);
}

TEST_F(FrontendTest, InvalidCommandLinesGiveCode6)
{
	struct { std::vector<const char *> args; const char *message; } cases[] = {
		{ { "-nosuchoption" }, "Error: unknown option: -nosuchoption\n" },
		{ { "-norompath" }, "Error: unknown option: -norompath\n" },
		{ { "parentg", "-rompath" }, "Error: option -rompath expected a parameter\n" },
		{ { "parentg", "clonea" }, "Error: unknown option: clonea\n" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.message);
		error().clear();
		EXPECT_EQ(execute(c.args), 6);
		EXPECT_EQ(error(), c.message);
	}
	EXPECT_EQ(run_events.size(), 0u);
}

TEST_F(FrontendTest, UnknownGameListsApproximateMatches)
{
	testing::internal::CaptureStderr();
	int result = execute({ "parentx" });
	std::string out = testing::internal::GetCapturedStderr();
	EXPECT_EQ(result, 5);
	const char *head = "\n\"parentx\" approximately matches the following\nsupported games (best match first):\n\n";
	ASSERT_EQ(out.rfind(head, 0), 0u) << out;
	std::string list = out.substr(strlen(head));
	EXPECT_EQ(list.rfind("parentg   Parent Game\n", 0), 0u) << list;
	// every runnable game, once; the one that cannot run is left out
	EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 8);
	EXPECT_EQ(list.find("norun"), std::string::npos);
	EXPECT_EQ(run_events.size(), 0u);
}

TEST_F(FrontendTest, NamedGameRunsAndReturnsTheRunResult)
{
	EXPECT_EQ(execute({ "lifecyc" }), 0);
	EXPECT_EQ(run_init_count, 1);

	// the name is reduced to its base name without extension
	EXPECT_EQ(execute({ "roms/LIFECYC.zip" }), 0);
	EXPECT_EQ(run_init_count, 2);

	run_init_script = [](running_machine *) { fatalerror("stop here"); };
	EXPECT_EQ(execute({ "lifecyc" }), 3);
	EXPECT_EQ(error(), "stop here\n");
}

TEST_F(FrontendTest, IniFilesAreAnnouncedOnlyInsideARun)
{
	write("kivo.ini", "bios fromini\n");
	testing::internal::CaptureStdout();
	EXPECT_EQ(execute({ "-showconfig", "-verbose" }), 0);
	testing::internal::GetCapturedStdout();
	EXPECT_EQ(verbose(), "");

	EXPECT_EQ(execute({ "lifecyc", "-verbose" }), 0);
	EXPECT_EQ(verbose().rfind("Parsing kivo.ini\nParsing kivo.ini\n", 0), 0u) << verbose();
}

// List commands: output on the info channel and the exit code.
struct list_case
{
	std::vector<const char *> args;
	int result;
	const char *output;
};

TEST_F(FrontendTest, ListCommands)
{
	const list_case cases[] = {
		{ { "-listfull" }, 0,
		  "Name:     Description:\n"
		  "parentg   \"Parent Game\"\n"
		  "clonea    \"Clone A\"\n"
		  "cloneb    \"Clone B of Clone A\"\n"
		  "biosset   \"Some BIOS\"\n"
		  "biosgame  \"Game on the BIOS\"\n"
		  "vectorg   \"Vector Game\"\n"
		  "lifecyc   \"Lifecycle Test\"\n"
		  "savegame  \"Save Test\"\n" },
		{ { "-ll", "clone*" }, 0, "Name:     Description:\nclonea    \"Clone A\"\ncloneb    \"Clone B of Clone A\"\n" },
		{ { "-listfull", "norun" }, 5, "" },
		{ { "-listfull", "nothing" }, 5, "" },
		{ { "-listsource", "parentg" }, 0, "parentg  galaxian\n" },
		{ { "-ls", "bios*" }, 0, "biosset  board\nbiosgame board\n" },
		{ { "-listsource", "xyz" }, 5, "" },
		{ { "-listclones", "parentg" }, 0, "Name:    Clone of:\nclonea   parentg \n" },
		{ { "-lc" }, 0, "Name:    Clone of:\nclonea   parentg \ncloneb   clonea  \n" },
		{ { "-listclones", "biosset" }, 5, "" },
		{ { "-listcrc", "parentg" }, 0,
		  "0badf00d prg1.bin     Parent Game\n"
		  "1234abcd prg2.bin     Parent Game\n" },
		{ { "-listcrc", "biosgame" }, 0, "" },
		{ { "-listcrc", "xyz" }, 5, "" },
		{ { "-listroms", "parentg" }, 0,
		  "This is the list of the ROMs required for driver \"parentg\".\n"
		  "Name            Size Checksum\n"
		  "prg1.bin        4096 CRC(0badf00d) SHA1(0123456789abcdef0123456789abcdef01234567)\n"
		  "prg2.bin        4096 BAD CRC(1234abcd)\n"
		  "gfx.bin         8192 NO GOOD DUMP KNOWN\n"
		  "disk                 SHA1(29c2525d43a696da54648caffac9952cec85fd37) MD5(6242dd8a3c0b15ef9eafb930b7a7e87f)\n" },
		{ { "-listroms", "clone?" }, 0,
		  "This is the list of the ROMs required for driver \"clonea\".\nName            Size Checksum\n"
		  "\n"
		  "This is the list of the ROMs required for driver \"cloneb\".\nName            Size Checksum\n" },
		{ { "-listroms", "xyz" }, 5, "" },
		{ { "-listsamples", "vectorg" }, 0, "*shared\nshot\nboom\n" },
		{ { "-listsamples", "parentg" }, 0, "" },
		{ { "-listsamples", "xyz" }, 5, "" },
		// the first command of the dispatch order wins
		{ { "-listroms", "-listfull", "parentg" }, 0, "Name:     Description:\nparentg   \"Parent Game\"\n" },
	};
	for (const list_case &c : cases)
	{
		std::string trace;
		for (const char *arg : c.args)
			trace += std::string(arg) + " ";
		SCOPED_TRACE(trace);
		info().clear();
		EXPECT_EQ(execute(c.args), c.result);
		EXPECT_EQ(info(), c.output);
	}
	EXPECT_EQ(run_events.size(), 0u);
}

// The INI chain: every file sets "bios" to its own name, so the value left is the name
// of the last file read.
struct chain_case
{
	const game_driver *driver;
	std::vector<const char *> files;
	const char *expected;
};

TEST_F(FrontendTest, IniChainOrder)
{
	const chain_case cases[] = {
		{ &cloneb_driver, {}, "default" },
		{ nullptr, { "kivo", "parentg" }, "kivo" },
		{ &cloneb_driver, { "kivo" }, "kivo" },
		{ &cloneb_driver, { "kivo", "source/galaxian" }, "source/galaxian" },
		{ &cloneb_driver, { "kivo", "galaxian" }, "galaxian" },
		// the source file's INI in the INI path itself is read only when "source/" has none
		{ &cloneb_driver, { "source/galaxian", "galaxian" }, "source/galaxian" },
		{ &cloneb_driver, { "kivo", "source/galaxian", "parentg" }, "parentg" },
		{ &cloneb_driver, { "parentg", "clonea" }, "clonea" },
		{ &cloneb_driver, { "parentg", "clonea", "cloneb", "kivo", "source/galaxian" }, "cloneb" },
		{ &clonea_driver, { "kivo", "parentg" }, "parentg" },
		{ &clonea_driver, { "cloneb" }, "default" },
		{ &parentg_driver, { "ini/parentg" }, "ini/parentg" },
		// only vector games read "vector", before their source file's INI
		{ &vectorg_driver, { "vector" }, "vector" },
		{ &vectorg_driver, { "kivo", "vector" }, "vector" },
		{ &vectorg_driver, { "vector", "source/vecboard" }, "source/vecboard" },
		{ &parentg_driver, { "vector" }, "default" },
	};
	for (const chain_case &c : cases)
	{
		std::string trace = std::string(c.driver ? c.driver->name : "(none)") + ":";
		for (const char *file : c.files)
			trace += std::string(" ") + file;
		SCOPED_TRACE(trace);

		temp_dir sub("kivo-ini");
		ASSERT_EQ(chdir(sub.path().c_str()), 0);
		for (const char *file : c.files)
		{
			std::string name = std::string(file) + ".ini";
			size_t slash = name.rfind('/');
			if (slash != std::string::npos)
				mkdir(name.substr(0, slash).c_str(), 0777);
			std::string text = std::string("bios ") + file + "\n";
			ASSERT_TRUE(write_file(name, text.data(), text.size()));
		}
		options *opts = core_options_create(nullptr);
		ini_read_chain(opts, c.driver);
		EXPECT_STREQ(options_get_string(opts, "bios"), c.expected);
		options_release(opts);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
	}
}

TEST_F(FrontendTest, IniPathFromTheFirstKivoIniGuidesTheRest)
{
	write("kivo.ini", "inipath other\n");
	write("parentg.ini", "bios here\n");
	write("other/kivo.ini", "flicker 2\n");
	write("other/parentg.ini", "bios there\n");
	options *opts = core_options_create(nullptr);
	ini_read_chain(opts, &parentg_driver);
	EXPECT_STREQ(options_get_string(opts, "inipath"), "other");
	EXPECT_STREQ(options_get_string(opts, "flicker"), "2");
	EXPECT_STREQ(options_get_string(opts, "bios"), "there");
	options_release(opts);
}

TEST_F(FrontendTest, ReadConfigOffReadsNoIniFile)
{
	write("kivo.ini", "bios kivo\n");
	write("parentg.ini", "flicker 3\n");
	options *opts = core_options_create(nullptr);
	options_put_bool(opts, "readconfig", 0, OPTION_PRIORITY_CMDLINE);
	EXPECT_FALSE(ini_read_file(opts, "kivo"));
	ini_read_chain(opts, &parentg_driver);
	EXPECT_STREQ(options_get_string(opts, "bios"), "default");
	EXPECT_STREQ(options_get_string(opts, "flicker"), "0");

	options_put_bool(opts, "readconfig", 1, OPTION_PRIORITY_CMDLINE);
	EXPECT_TRUE(ini_read_file(opts, "kivo"));
	EXPECT_FALSE(ini_read_file(opts, "missing"));
	EXPECT_STREQ(options_get_string(opts, "bios"), "kivo");
	options_release(opts);
}

TEST_F(FrontendTest, CommandLineBeatsIniFiles)
{
	write("kivo.ini", "bios kivo\nflicker 4\n");
	options *opts = core_options_create(nullptr);
	const char *argv[] = { "kivo", "-bios", "cmdline", nullptr };
	ASSERT_EQ(options_read_command_line(opts, 3, argv, OPTION_PRIORITY_CMDLINE), 0);
	ini_read_chain(opts, nullptr);
	EXPECT_STREQ(options_get_string(opts, "bios"), "cmdline");
	EXPECT_STREQ(options_get_string(opts, "flicker"), "4");
	options_release(opts);
}

TEST(CoreOptions, DefaultsAndKinds)
{
	options *opts = core_options_create(nullptr);
	struct { const char *name; const char *value; } defaults[] = {
		{ "<UNADORNED0>", "" }, { "readconfig", "1" }, { "rp", "roms" }, { "biospath", "roms" },
		{ "samplepath", "samples" }, { "artwork_directory", "artwork" }, { "ctrlr_directory", "ctrlr" },
		{ "inipath", ".;ini" }, { "fontpath", "." }, { "cfg_directory", "cfg" }, { "nvram_directory", "nvram" },
		{ "memcard_directory", "memcard" }, { "input_directory", "inp" }, { "state_directory", "sta" },
		{ "snapshot_directory", "snap" }, { "diff_directory", "diff" }, { "comment_directory", "comments" },
		{ "cheat_file", "cheat.dat" }, { "state", "" }, { "autosave", "0" }, { "pb", "" }, { "rec", "" },
		{ "mngwrite", "" }, { "wavwrite", "" }, { "afs", "0" }, { "fs", "0" }, { "str", "0" }, { "throttle", "1" },
		{ "sleep", "1" }, { "speed", "1.0" }, { "rs", "0" }, { "rotate", "1" }, { "ror", "0" }, { "rol", "0" },
		{ "autoror", "0" }, { "autorol", "0" }, { "flipx", "0" }, { "flipy", "0" }, { "artcrop", "0" },
		{ "backdrop", "1" }, { "overlay", "1" }, { "bezel", "1" }, { "brightness", "1.0" }, { "contrast", "1.0" },
		{ "gamma", "1.0" }, { "pause_brightness", "0.65" }, { "aa", "1" }, { "beam", "1.0" }, { "flicker", "0" },
		{ "sound", "1" }, { "sr", "48000" }, { "samples", "1" }, { "vol", "0" }, { "ctrlr", "" }, { "mouse", "0" },
		{ "joy", "0" }, { "gun", "0" }, { "multikey", "0" }, { "multimouse", "0" }, { "steady", "0" },
		{ "reload", "0" }, { "joymap", "auto" }, { "jdz", "0.3" }, { "jsat", "0.85" }, { "paddle", "keyboard" },
		{ "adstick", "keyboard" }, { "pedal", "keyboard" }, { "dial", "keyboard" }, { "trackball", "keyboard" },
		{ "lightgun_device", "keyboard" }, { "positional_device", "keyboard" }, { "mouse_device", "mouse" },
		{ "log", "0" }, { "v", "0" }, { "update_in_pause", "0" }, { "d", "1" }, { "debugscript", "" },
		{ "bios", "default" }, { "c", "0" }, { "skip_gameinfo", "0" },
	};
	for (const auto &d : defaults)
		EXPECT_STREQ(options_get_string(opts, d.name), d.value) << d.name;

	int32_t minval, maxval;
	EXPECT_EQ(options_range_kind(opts, "frameskip"), OPTION_RANGE_INT);
	options_int_range(opts, "frameskip", &minval, &maxval);
	EXPECT_EQ(minval, 0);
	EXPECT_EQ(maxval, 10);
	EXPECT_EQ(options_range_kind(opts, "samplerate"), OPTION_RANGE_INT);
	EXPECT_EQ(options_range_kind(opts, "speed"), OPTION_RANGE_FLOAT);
	EXPECT_EQ(options_range_kind(opts, "gamma"), OPTION_RANGE_FLOAT);

	// booleans take the "no" prefix, internal options are not set from the command line
	const char *argv[] = { "kivo", "-nothrottle", "-debug", "0", "-noreadconfig", nullptr };
	EXPECT_EQ(options_read_command_line(opts, 5, argv, OPTION_PRIORITY_CMDLINE), 0);
	EXPECT_EQ(options_get_bool(opts, "throttle"), 0);
	EXPECT_EQ(options_get_bool(opts, "readconfig"), 0);
	EXPECT_STREQ(options_get_string(opts, "debug"), "1");
	options_release(opts);
}

} // namespace
