#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "corefile.h"
#include "options.h"

namespace {

// Messages of the three channels, collected per test.
std::string g_channel[OPTION_OUTPUT_COUNT];
void capture_info(const char *message) { g_channel[OPTION_OUTPUT_INFO] += message; }
void capture_warning(const char *message) { g_channel[OPTION_OUTPUT_WARNING] += message; }
void capture_error(const char *message) { g_channel[OPTION_OUTPUT_ERROR] += message; }

std::string g_usage;
void capture_usage(const char *message) { g_usage += message; }

std::vector<std::string> g_handler_calls;
void record_handler(options *, const char *value) { g_handler_calls.emplace_back(value); }

// A cut-down version of the front end's tables.
const option_definition core_defs[] =
{
	{ "<UNADORNED0>", nullptr, 0, nullptr },
	{ nullptr, nullptr, OPTION_HEADER, "CORE SEARCH PATH OPTIONS" },
	{ "rompath;rp;biospath;bp", "roms", 0, "path to ROMsets and hard disk images" },
	{ "inipath", ".;ini", 0, "path to ini files" },
	{ nullptr, nullptr, OPTION_HEADER, "CORE PERFORMANCE OPTIONS" },
	{ "throttle", "1", OPTION_BOOLEAN, "enable throttling to keep game running in sync with real time" },
	{ "frameskip;fs(0-10)", "0", 0, "set frameskip to fixed value, 0-12 (autoframeskip must be disabled)" },
	{ "speed(0.01-100)", "1.0", 0, "controls the speed of gameplay, relative to realtime; smaller numbers are slower" },
	{ "samplerate;sr(1000-1000000)", "48000", 0, "set sound output sample rate" },
	{ nullptr, nullptr, OPTION_HEADER, "CORE DEBUGGING OPTIONS" },
	{ "log", "0", OPTION_BOOLEAN, "generate an error.log file" },
	{ "debug;d", "1", OPTION_INTERNAL, "(debugger-only command)" },
	{ "state", nullptr, 0, "saved state to load" },
	{ nullptr, nullptr, OPTION_HEADER, "CORE COMMANDS" },
	{ "help;h;?", "0", OPTION_COMMAND, "show help message" },
	{ nullptr, nullptr, 0, nullptr }
};

std::string temp_path(const char *tag)
{
	const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
	std::string name = std::string(info->test_suite_name()) + "_" + info->name();
	for (char &c : name)
		if (c == '/')
			c = '_';
	return testing::TempDir() + "options_" + std::to_string(getpid()) + "_" + name + "_" + tag + ".ini";
}

std::string read_host_file(const std::string &path)
{
	std::string text;
	FILE *file = fopen(path.c_str(), "rb");
	if (file == nullptr)
		return text;
	char buffer[4096];
	size_t count;
	while ((count = fread(buffer, 1, sizeof(buffer), file)) > 0)
		text.append(buffer, count);
	fclose(file);
	return text;
}

class OptionsTest : public testing::Test
{
protected:
	options *opts = nullptr;

	void SetUp() override
	{
		for (auto &text : g_channel)
			text.clear();
		g_usage.clear();
		g_handler_calls.clear();
		opts = make_store(core_defs);
	}

	void TearDown() override
	{
		options_release(opts);
	}

	static options *make_store(const option_definition *defs)
	{
		options *store = options_alloc();
		EXPECT_NE(store, nullptr);
		options_set_channel(store, OPTION_OUTPUT_INFO, capture_info);
		options_set_channel(store, OPTION_OUTPUT_WARNING, capture_warning);
		options_set_channel(store, OPTION_OUTPUT_ERROR, capture_error);
		EXPECT_EQ(options_add_definitions(store, defs), 1);
		return store;
	}

	int parse(std::vector<const char *> args, int priority = OPTION_PRIORITY_CMDLINE, options *store = nullptr)
	{
		args.insert(args.begin(), "kivo");
		return options_read_command_line(store ? store : opts, int(args.size()), args.data(), priority);
	}

	void read_ini(const std::string &text, int priority = OPTION_PRIORITY_INI, options *store = nullptr)
	{
		core_file *file = nullptr;
		ASSERT_EQ(core_file_open_ram(text.data(), uint32_t(text.size()), OPEN_FLAG_READ, &file), FILERR_NONE);
		options_read_ini(store ? store : opts, file, priority);
		core_file_close(file);
	}

	// Writes the store (minus the base's equal values) to a new file and returns its bytes.
	std::string write_ini(options *store, options *base = nullptr, uint32_t extraflags = OPEN_FLAG_NO_BOM)
	{
		std::string path = temp_path("out");
		core_file *file = nullptr;
		EXPECT_EQ(core_file_open(path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | extraflags, &file), FILERR_NONE);
		if (file == nullptr)
			return "";
		options_write_ini_diff(store, base, file);
		core_file_close(file);
		std::string text = read_host_file(path);
		remove(path.c_str());
		return text;
	}

	const char *get(const char *name) { return options_get_string(opts, name); }
};

/*-------------------------------------------------
    command line
-------------------------------------------------*/

struct CommandLineCase
{
	const char *what;
	std::vector<const char *> args;
	int result;
	std::vector<std::pair<const char *, const char *>> values;
	const char *errors;
};

const CommandLineCase command_line_cases[] =
{
	{ "bare argument fills the first unadorned option", { "pacman" }, 0, { { "<UNADORNED0>", "pacman" } }, "" },
	{ "option takes the next argument", { "-rompath", "/roms" }, 0, { { "rompath", "/roms" } }, "" },
	{ "aliases name the same option", { "-bp", "a", "-rp", "b" }, 0, { { "rompath", "b" } }, "" },
	{ "parameter is taken even when it starts with -", { "-rompath", "-throttle" }, 0, { { "rompath", "-throttle" }, { "throttle", "1" } }, "" },
	{ "boolean alone stores 1", { "-log" }, 0, { { "log", "1" } }, "" },
	{ "boolean with no stores 0", { "-nothrottle" }, 0, { { "throttle", "0" } }, "" },
	{ "command stores 1", { "-h" }, 0, { { "help", "1" } }, "" },
	{ "no before a non-boolean is unknown", { "-norompath", "x" }, 1, { { "rompath", "roms" } }, "Error: unknown option: -norompath\n" },
	{ "unknown option", { "-bogus" }, 1, {}, "Error: unknown option: -bogus\n" },
	{ "missing parameter", { "-rompath" }, 1, { { "rompath", "roms" } }, "Error: option -rompath expected a parameter\n" },
	{ "values before an error stay", { "-rp", "kept", "-frameskip" }, 1, { { "rompath", "kept" } }, "Error: option -frameskip expected a parameter\n" },
	{ "second bare argument without an option", { "pacman", "extra" }, 1, { { "<UNADORNED0>", "pacman" } }, "Error: unknown option: extra\n" },
	{ "internal option consumes its parameter and is ignored", { "-debug", "0", "-log" }, 0, { { "debug", "1" }, { "log", "1" } }, "" },
	{ "quoted value is unquoted", { "-rp", "\"my roms\"" }, 0, { { "rompath", "my roms" } }, "" },
	{ "out of range value is refused but parsing goes on", { "-fs", "11", "-log" }, 0, { { "frameskip", "0" }, { "log", "1" } },
		"Invalid frameskip value (must be between 0 and 10); keeping value of 0\n" },
	{ "empty option name is unknown", { "-" }, 1, {}, "Error: unknown option: -\n" },
};

void PrintTo(const CommandLineCase &c, std::ostream *os) { *os << c.what; }

class OptionsCommandLine : public OptionsTest, public testing::WithParamInterface<CommandLineCase> {};

TEST_P(OptionsCommandLine, ParsesArguments)
{
	const CommandLineCase &c = GetParam();
	EXPECT_EQ(parse(c.args), c.result);
	for (auto &[name, value] : c.values)
		EXPECT_STREQ(get(name), value) << name;
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], c.errors);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_WARNING], "");
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsCommandLine, testing::ValuesIn(command_line_cases),
	[](const testing::TestParamInfo<CommandLineCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(OptionsTest, HandlerSeesRawValueBeforeStoreAndNotForInternal)
{
	ASSERT_EQ(options_set_handler(opts, "rp", record_handler), 1);
	ASSERT_EQ(options_set_handler(opts, "debug", record_handler), 1);
	ASSERT_EQ(options_set_handler(opts, "nolog", record_handler), 1);
	EXPECT_EQ(options_set_handler(opts, "norompath", record_handler), 0);
	EXPECT_EQ(options_set_handler(opts, "missing", record_handler), 0);

	EXPECT_EQ(parse({ "-rompath", "  x  ", "-debug", "0", "-nolog" }), 0);
	EXPECT_EQ(g_handler_calls, (std::vector<std::string>{ "  x  ", "0" }));
	EXPECT_STREQ(get("rompath"), "x");
}

// Bare arguments: the sixteen unadorned names, the repeat flag, the empty name beyond them.
TEST_F(OptionsTest, BareArgumentsBeyondSixteenGoToTheEmptyName)
{
	std::vector<std::string> names;
	for (int i = 0; i < 16; i++)
		names.push_back("<UNADORNED" + std::to_string(i) + ">");
	std::vector<option_definition> defs;
	for (auto &name : names)
		defs.push_back({ name.c_str(), nullptr, 0, nullptr });
	defs.push_back({ nullptr, nullptr, 0, nullptr });

	std::vector<std::string> words;
	for (int i = 0; i < 18; i++)
		words.push_back("w" + std::to_string(i));
	std::vector<const char *> args;
	for (auto &word : words)
		args.push_back(word.c_str());

	// without an option of the empty name the seventeenth is unknown
	options *store = make_store(defs.data());
	EXPECT_EQ(parse(args, OPTION_PRIORITY_CMDLINE, store), 1);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], "Error: unknown option: w16\n");
	EXPECT_STREQ(options_get_string(store, "<UNADORNED15>"), "w15");
	options_release(store);

	// with one, every later bare argument lands there, the last one winning
	g_channel[OPTION_OUTPUT_ERROR].clear();
	defs.insert(defs.end() - 1, { "", nullptr, 0, nullptr });
	store = make_store(defs.data());
	EXPECT_EQ(parse(args, OPTION_PRIORITY_CMDLINE, store), 0);
	EXPECT_STREQ(options_get_string(store, "<UNADORNED0>"), "w0");
	EXPECT_STREQ(options_get_string(store, ""), "w17");
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], "");
	options_release(store);
}

TEST_F(OptionsTest, RepeatingBareArgumentTakesAllLaterOnes)
{
	const option_definition defs[] =
	{
		{ "<UNADORNED0>", nullptr, 0, nullptr },
		{ "<UNADORNED1>", nullptr, OPTION_REPEAT, nullptr },
		{ nullptr, nullptr, 0, nullptr }
	};
	options *store = make_store(defs);
	EXPECT_EQ(parse({ "game", "a", "-", "c" }, OPTION_PRIORITY_CMDLINE, store), 1); // "-" is an option
	options_release(store);

	store = make_store(defs);
	EXPECT_EQ(parse({ "game", "a", "b", "c" }, OPTION_PRIORITY_CMDLINE, store), 0);
	EXPECT_STREQ(options_get_string(store, "<UNADORNED0>"), "game");
	EXPECT_STREQ(options_get_string(store, "<UNADORNED1>"), "c");
	EXPECT_EQ(options_change_count(store, "<UNADORNED1>"), 3u);
	options_release(store);
}

TEST_F(OptionsTest, BooleanBareArgumentLooksAfterItsFirstCharacter)
{
	const option_definition defs[] =
	{
		{ "<UNADORNED0>", "5", OPTION_BOOLEAN, nullptr },
		{ nullptr, nullptr, 0, nullptr }
	};
	const struct { const char *arg; const char *stored; } cases[] =
	{
		{ "xnofoo", "0" }, { "nofoo", "1" }, { "yes", "1" }, { "", "1" },
	};
	for (auto &c : cases)
	{
		options *store = make_store(defs);
		EXPECT_EQ(parse({ c.arg }, OPTION_PRIORITY_CMDLINE, store), 0) << c.arg;
		EXPECT_STREQ(options_get_string(store, "<UNADORNED0>"), c.stored) << c.arg;
		options_release(store);
	}
}

/*-------------------------------------------------
    storing: trimming, quotes, ranges, priorities
-------------------------------------------------*/

TEST_F(OptionsTest, StoreTrimsAndUnquotes)
{
	const struct { const char *text; const char *stored; } cases[] =
	{
		{ "  plain  ", "plain" },
		{ "\t\r\nx y\n", "x y" },
		{ "\"a b\"", "a b" },
		{ "  \" a \"  ", " a " },
		{ "\"", "\"" },
		{ "\"\"", "" },
		{ "\"x", "\"x" },
		{ "", "" },
		{ "   ", "" },
	};
	for (auto &c : cases)
	{
		options_put_string(opts, "rompath", c.text, OPTION_PRIORITY_CMDLINE);
		EXPECT_STREQ(get("rompath"), c.stored) << "[" << c.text << "]";
	}
}

struct RangeCase
{
	const char *name;
	const char *text;
	bool accepted;
	const char *message;
};

const RangeCase range_cases[] =
{
	{ "frameskip", "10", true, "" },
	{ "frameskip", "0", true, "" },
	{ "frameskip", "\" 7 \"", true, "" },
	{ "frameskip", "11", false, "Invalid frameskip value (must be between 0 and 10); keeping value of 0\n" },
	{ "frameskip", "-1", false, "Invalid frameskip value (must be between 0 and 10); keeping value of 0\n" },
	{ "frameskip", "abc", false, "Illegal integer value for frameskip; keeping value of 0\n" },
	{ "frameskip", "", false, "Illegal integer value for frameskip; keeping value of 0\n" },
	{ "samplerate", "999", false, "Invalid samplerate value (must be between 1000 and 1000000); keeping value of 48000\n" },
	{ "samplerate", "1000000", true, "" },
	{ "speed", "0.01", true, "" },
	{ "speed", "100", true, "" },
	{ "speed", "0.001", false, "Invalid speed value (must be between 0.010000 and 100.000000); keeping value of 1.0\n" },
	{ "speed", "100.5", false, "Invalid speed value (must be between 0.010000 and 100.000000); keeping value of 1.0\n" },
	{ "speed", "nan", false, "Invalid speed value (must be between 0.010000 and 100.000000); keeping value of 1.0\n" },
	{ "speed", "fast", false, "Illegal float value for speed; keeping value of 1.0\n" },
};

void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name << " " << c.text; }

class OptionsRangeCheck : public OptionsTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(OptionsRangeCheck, RefusesValuesOutsideTheRange)
{
	const RangeCase &c = GetParam();
	std::string before = get(c.name);
	options_put_string(opts, c.name, c.text, OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], c.message);
	EXPECT_EQ(options_change_count(opts, c.name), c.accepted ? 1u : 0u);
	if (!c.accepted)
	{
		EXPECT_EQ(get(c.name), before);
		// the refused value left the priority alone: a weaker source still gets through
		options_put_string(opts, c.name, before.c_str(), OPTION_PRIORITY_DEFAULT);
		EXPECT_EQ(options_change_count(opts, c.name), 1u);
	}
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsRangeCheck, testing::ValuesIn(range_cases),
	[](const testing::TestParamInfo<RangeCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(OptionsTest, RangesAreParsedFromTheNames)
{
	const option_definition defs[] =
	{
		{ "a(0-10)", "0", 0, nullptr },
		{ "b;bb(1000-1000000)", "1000", 0, nullptr },
		{ "c(0.01-100)", "1", 0, nullptr },
		{ "d(0.1-2.0)", "1", 0, nullptr },
		{ "e(-5--1)", "-2", 0, nullptr },
		{ "f(5)", "5", 0, nullptr },
		{ "g", "5", 0, nullptr },
		{ nullptr, nullptr, 0, nullptr }
	};
	options *store = make_store(defs);
	const struct { const char *name; int kind; double min, max; } cases[] =
	{
		{ "a", OPTION_RANGE_INT, 0, 10 },
		{ "bb", OPTION_RANGE_INT, 1000, 1000000 },
		{ "c", OPTION_RANGE_FLOAT, 0.01f, 100 },
		{ "d", OPTION_RANGE_FLOAT, 0.1f, 2.0f },
		{ "e", OPTION_RANGE_INT, -5, -1 },
		{ "f", OPTION_RANGE_NONE, 0, 0 },
		{ "g", OPTION_RANGE_NONE, 0, 0 },
		{ "unknown", OPTION_RANGE_NONE, 0, 0 },
	};
	for (auto &c : cases)
	{
		EXPECT_EQ(options_range_kind(store, c.name), c.kind) << c.name;
		if (c.kind == OPTION_RANGE_INT)
		{
			int32_t lo = -99, hi = -99;
			options_int_range(store, c.name, &lo, &hi);
			EXPECT_EQ(lo, int32_t(c.min)) << c.name;
			EXPECT_EQ(hi, int32_t(c.max)) << c.name;
		}
		else if (c.kind == OPTION_RANGE_FLOAT)
		{
			float lo = -99, hi = -99;
			options_float_range(store, c.name, &lo, &hi);
			EXPECT_FLOAT_EQ(lo, float(c.min)) << c.name;
			EXPECT_FLOAT_EQ(hi, float(c.max)) << c.name;
		}
	}
	// the name ends at "(": the bare name is the one registered
	EXPECT_STREQ(options_get_string(store, "a"), "0");
	options_release(store);
}

TEST_F(OptionsTest, PriorityDecidesWhichSourceWins)
{
	const struct { int first, second; bool second_wins; } cases[] =
	{
		{ OPTION_PRIORITY_CMDLINE, OPTION_PRIORITY_INI, false },
		{ OPTION_PRIORITY_INI, OPTION_PRIORITY_INI, true },
		{ OPTION_PRIORITY_INI, OPTION_PRIORITY_CMDLINE, true },
		{ OPTION_PRIORITY_DEFAULT, OPTION_PRIORITY_DEFAULT, true },
		{ 151, OPTION_PRIORITY_CMDLINE, false },
	};
	for (auto &c : cases)
	{
		options_restore_defaults(opts, 1000);
		options_put_string(opts, "rompath", "first", c.first);
		options_put_string(opts, "rompath", "second", c.second);
		EXPECT_STREQ(get("rompath"), c.second_wins ? "second" : "first") << c.first << " then " << c.second;
	}
}

TEST_F(OptionsTest, IniAfterCommandLineKeepsCommandLineValuesAndStillChecksRanges)
{
	ASSERT_EQ(parse({ "-rp", "cmd", "-fs", "5" }), 0);
	read_ini("rompath ini\nfrequency 1\nframeskip 11\nthrottle 0\n");
	EXPECT_STREQ(get("rompath"), "cmd");
	EXPECT_STREQ(get("frameskip"), "5");
	EXPECT_STREQ(get("throttle"), "0");
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], "Invalid frameskip value (must be between 0 and 10); keeping value of 5\n");
	EXPECT_EQ(g_channel[OPTION_OUTPUT_WARNING], "Warning: unknown option in INI: frequency\n");

	// a second INI file at the same priority replaces the first one's values
	read_ini("throttle 1\nrompath other\n");
	EXPECT_STREQ(get("throttle"), "1");
	EXPECT_STREQ(get("rompath"), "cmd");

	// a new run reverts everything up to the INI priority; the command line survives
	read_ini("log 1\n");
	options_restore_defaults(opts, OPTION_PRIORITY_INI);
	EXPECT_STREQ(get("log"), "0");
	EXPECT_STREQ(get("rompath"), "cmd");
	EXPECT_STREQ(get("frameskip"), "5");
	read_ini("log 1\n");
	EXPECT_STREQ(get("log"), "1");
}

/*-------------------------------------------------
    INI reading
-------------------------------------------------*/

struct IniCase
{
	const char *what;
	const char *text;
	std::vector<std::pair<const char *, const char *>> values;
	const char *warnings;
	const char *errors;
};

const IniCase ini_cases[] =
{
	{ "plain line", "rompath a\n", { { "rompath", "a" } }, "", "" },
	{ "comments and blank lines are skipped", "   # comment\n\n \t \n#rompath x\nrompath b\n", { { "rompath", "b" } }, "", "" },
	{ "value keeps inner spaces and loses outer ones", "rompath   a b  c   \n", { { "rompath", "a b  c" } }, "", "" },
	{ "tab separates name and value", "rompath\tt\n", { { "rompath", "t" } }, "", "" },
	{ "comment ends the value", "rompath x # trailing\n", { { "rompath", "x" } }, "", "" },
	{ "quoted # belongs to the value", "rompath \"a # b\" # comment\n", { { "rompath", "a # b" } }, "", "" },
	{ "name, white space and # gives the empty value", "rompath #all comment\n", { { "rompath", "" } }, "", "" },
	{ "name and line end gives the empty value", "rompath\nlog 1\n", { { "rompath", "" }, { "log", "1" } }, "", "" },
	{ "name alone without line end is invalid", "log 1\nrompath", { { "rompath", "roms" }, { "log", "1" } },
		"Warning: invalid line in INI: rompath", "" },
	{ "invalid line is reported as read", "  rompath", { { "rompath", "roms" } }, "Warning: invalid line in INI:   rompath", "" },
	{ "unknown option", "bogus 1\nlog 1\n", { { "log", "1" } }, "Warning: unknown option in INI: bogus\n", "" },
	{ "no prefix is not understood", "nothrottle 1\n", { { "throttle", "1" } }, "Warning: unknown option in INI: nothrottle\n", "" },
	{ "internal option is ignored silently", "debug 0\n", { { "debug", "1" } }, "", "" },
	{ "alias", "bp x\n", { { "rompath", "x" } }, "", "" },
	{ "CR LF and lone CR line ends", "rompath a\r\nlog 1\rthrottle 0\r\n", { { "rompath", "a" }, { "log", "1" }, { "throttle", "0" } }, "", "" },
	{ "UTF-8 byte-order mark", "\xEF\xBB\xBFrompath bom\n", { { "rompath", "bom" } }, "", "" },
	{ "two quotes store the empty text", "rompath \"\"\n", { { "rompath", "" } }, "", "" },
	{ "one quote is kept", "rompath \"\n", { { "rompath", "\"" } }, "", "" },
	{ "value out of range", "frameskip 11\n", { { "frameskip", "0" } }, "", "Invalid frameskip value (must be between 0 and 10); keeping value of 0\n" },
	{ "command options are read", "help 1\n", { { "help", "1" } }, "", "" },
};

void PrintTo(const IniCase &c, std::ostream *os) { *os << c.what; }

class OptionsIniRead : public OptionsTest, public testing::WithParamInterface<IniCase> {};

TEST_P(OptionsIniRead, ParsesLines)
{
	const IniCase &c = GetParam();
	read_ini(c.text);
	for (auto &[name, value] : c.values)
		EXPECT_STREQ(get(name), value) << name;
	EXPECT_EQ(g_channel[OPTION_OUTPUT_WARNING], c.warnings);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], c.errors);
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsIniRead, testing::ValuesIn(ini_cases),
	[](const testing::TestParamInfo<IniCase> &info) { return "case" + std::to_string(info.index); });

// Lines around and far beyond the reader's 4096-byte buffer come back whole and never
// turn their tail into a line of its own.
TEST_F(OptionsTest, LongIniLinesAreReadWhole)
{
	for (size_t length : { 4000u, 4085u, 4086u, 4087u, 4095u, 8181u, 8182u, 20000u })
	{
		// "rompath " plus the value plus "\n" makes a line of length + 9 characters
		std::string value(length, 'v');
		value[length / 2] = ' ';
		value[length - 1] = 'E';
		read_ini("rompath " + value + "\nlog 1\n");
		EXPECT_EQ(std::string(get("rompath")), value) << length;
		EXPECT_STREQ(get("log"), "1");
		EXPECT_EQ(g_channel[OPTION_OUTPUT_WARNING], "") << length;
		options_restore_defaults(opts, OPTION_PRIORITY_INI);
	}

	// a comment far into a long line still ends the value there
	std::string head(5000, 'h');
	read_ini("rompath " + head + " #" + std::string(5000, 'c') + "\n");
	EXPECT_EQ(std::string(get("rompath")), head);

	// a long last line without a line end is one invalid line, reported (cut) once
	std::string name(6000, 'n');
	read_ini(name);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_WARNING], ("Warning: invalid line in INI: " + name).substr(0, 1023));
}

TEST_F(OptionsTest, ChannelsWithoutCallbackSwallowMessages)
{
	for (int channel = 0; channel < OPTION_OUTPUT_COUNT; channel++)
		options_set_channel(opts, channel, nullptr);
	read_ini("bogus 1\nframeskip 99\nrompath");
	EXPECT_EQ(parse({ "-bogus" }), 1);
	EXPECT_STREQ(get("missing"), "");
	for (auto &text : g_channel)
		EXPECT_EQ(text, "");
}

/*-------------------------------------------------
    INI writing and usage
-------------------------------------------------*/

const option_definition write_defs[] =
{
	{ "<UNADORNED0>", nullptr, 0, nullptr },
	{ nullptr, nullptr, OPTION_HEADER, "PATHS" },
	{ "rompath;rp", "roms", 0, "path to roms" },
	{ "artpath", "my art", 0, nullptr },
	{ nullptr, nullptr, OPTION_HEADER, "HIDDEN ONLY" },
	{ "debug", "1", OPTION_INTERNAL, "debugger" },
	{ "secret", "x", OPTION_HIDDEN, "hidden" },
	{ "help;h", "0", OPTION_COMMAND, "show help" },
	{ nullptr, nullptr, OPTION_HEADER, "MISC" },
	{ "throttle", "1", OPTION_BOOLEAN, "enable throttling" },
	{ "a_name_longer_than_25_columns", "v", 0, "long" },
	{ nullptr, nullptr, 0, nullptr }
};

const char write_defs_ini[] =
	"<UNADORNED0>              \n"
	"\n#\n# PATHS\n#\n"
	"rompath                   roms\n"
	"artpath                   \"my art\"\n"
	"\n#\n# MISC\n#\n"
	"throttle                  1\n"
	"a_name_longer_than_25_columns v\n";

TEST_F(OptionsTest, WritesIniText)
{
	options *store = make_store(write_defs);
	EXPECT_EQ(write_ini(store), write_defs_ini);

	// without the no-mark flag a new file starts with the UTF-8 byte-order mark
	EXPECT_EQ(write_ini(store, nullptr, 0), std::string("\xEF\xBB\xBF") + write_defs_ini);
	options_release(store);
}

TEST_F(OptionsTest, WritesOnlyDifferencesFromABaseStore)
{
	options *store = make_store(write_defs);
	options *base = make_store(write_defs);

	// nothing differs: not even a section title
	EXPECT_EQ(write_ini(store, base), "");

	options_put_string(store, "throttle", "0", OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(write_ini(store, base), "\n#\n# MISC\n#\nthrottle                  0\n");

	options_put_string(base, "artpath", "elsewhere", OPTION_PRIORITY_CMDLINE);
	options_put_string(store, "debug", "0", OPTION_PRIORITY_DEFAULT);
	EXPECT_EQ(write_ini(store, base),
		"\n#\n# PATHS\n#\n"
		"artpath                   \"my art\"\n"
		"\n#\n# MISC\n#\n"
		"throttle                  0\n");

	options_release(base);
	options_release(store);
}

// Values of any length, with spaces and '#', survive a write and a read.
TEST_F(OptionsTest, IniRoundTripKeepsLongValuesWhole)
{
	std::string longpath(6000, 'p');
	for (size_t i = 100; i < longpath.size(); i += 700)
		longpath[i] = ' ';
	std::string hashed = "dir#1";

	options *store = make_store(core_defs);
	options_put_string(store, "rompath", longpath.c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(store, "inipath", hashed.c_str(), OPTION_PRIORITY_CMDLINE);
	options_put_string(store, "state", std::string(3000, 's').c_str(), OPTION_PRIORITY_CMDLINE);

	std::string path = temp_path("roundtrip");
	core_file *file = nullptr;
	ASSERT_EQ(core_file_open(path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
	options_write_ini(store, file);
	core_file_close(file);

	std::string text = read_host_file(path);
	EXPECT_NE(text.find("\nrompath                   \"" + longpath + "\"\n"), std::string::npos);
	EXPECT_NE(text.find("\ninipath                   \"dir#1\"\n"), std::string::npos);

	ASSERT_EQ(core_file_open(path.c_str(), OPEN_FLAG_READ, &file), FILERR_NONE);
	options_read_ini(opts, file, OPTION_PRIORITY_INI);
	core_file_close(file);
	remove(path.c_str());

	EXPECT_EQ(std::string(get("rompath")), longpath);
	EXPECT_EQ(std::string(get("inipath")), hashed);
	EXPECT_EQ(std::string(get("state")), std::string(3000, 's'));
	EXPECT_EQ(g_channel[OPTION_OUTPUT_WARNING], "");
	EXPECT_EQ(options_values_equal(opts, store), 1);
	options_release(store);
}

TEST_F(OptionsTest, PrintIniShowsEveryHeader)
{
	options *store = make_store(write_defs);
	FILE *out = tmpfile();
	ASSERT_NE(out, nullptr);
	options_print_ini(store, out);
	rewind(out);
	std::string text;
	char buffer[512];
	size_t count;
	while ((count = fread(buffer, 1, sizeof(buffer), out)) > 0)
		text.append(buffer, count);
	fclose(out);

	EXPECT_EQ(text,
		"<UNADORNED0>              \n"
		"\n#\n# PATHS\n#\n"
		"rompath                   roms\n"
		"artpath                   \"my art\"\n"
		"\n#\n# HIDDEN ONLY\n#\n"
		"\n#\n# MISC\n#\n"
		"throttle                  1\n"
		"a_name_longer_than_25_columns v\n");
	options_release(store);
}

TEST_F(OptionsTest, PrintsUsage)
{
	options *store = make_store(write_defs);
	options_print_usage(store, capture_usage);
	EXPECT_EQ(g_usage,
		"\n#\n# PATHS\n#\n"
		"-rompath             path to roms\n"
		"\n#\n# HIDDEN ONLY\n#\n"
		"-help                show help\n"
		"\n#\n# MISC\n#\n"
		"-throttle            enable throttling\n"
		"-a_name_longer_than_25_columnslong\n");
	options_print_usage(store, nullptr);
	options_release(store);
}

/*-------------------------------------------------
    typed getters and puts
-------------------------------------------------*/

const option_definition typed_defs[] =
{
	{ "flag", "1", OPTION_BOOLEAN, nullptr },
	{ "count", "7", 0, nullptr },
	{ "ratio", "1.5", 0, nullptr },
	{ nullptr, nullptr, 0, nullptr }
};

enum getter_kind { GET_BOOL, GET_INT, GET_FLOAT };

struct GetterCase
{
	getter_kind kind;
	const char *name;
	const char *value;
	double result;
	const char *message; // empty when the value is legal
};

const GetterCase getter_cases[] =
{
	{ GET_BOOL, "flag", "0", 0, "" },
	{ GET_BOOL, "flag", "1abc", 1, "" },
	{ GET_BOOL, "flag", "2", 1, "Illegal boolean value for flag; reverting to 1\n" },
	{ GET_BOOL, "flag", "-1", 1, "Illegal boolean value for flag; reverting to 1\n" },
	{ GET_BOOL, "flag", "yes", 1, "Illegal boolean value for flag; reverting to 1\n" },
	{ GET_BOOL, "flag", "", 1, "Illegal boolean value for flag; reverting to 1\n" },
	{ GET_INT, "count", "-42", -42, "" },
	{ GET_INT, "count", "12px", 12, "" },
	{ GET_INT, "count", "many", 7, "Illegal integer value for count; reverting to 7\n" },
	{ GET_FLOAT, "ratio", "2.25", 2.25, "" },
	{ GET_FLOAT, "ratio", "3e2", 300, "" },
	{ GET_FLOAT, "ratio", "half", 1.5, "Illegal float value for ratio; reverting to 1.500000\n" },
};

void PrintTo(const GetterCase &c, std::ostream *os) { *os << c.name << " " << c.value; }

class OptionsTypedGetter : public OptionsTest, public testing::WithParamInterface<GetterCase> {};

TEST_P(OptionsTypedGetter, ReadsOrRepairsTheValue)
{
	const GetterCase &c = GetParam();
	options *store = make_store(typed_defs);
	options_put_string(store, c.name, c.value, OPTION_PRIORITY_CMDLINE);
	double result = 0;
	switch (c.kind)
	{
		case GET_BOOL: result = options_get_bool(store, c.name); break;
		case GET_INT: result = options_get_int(store, c.name); break;
		case GET_FLOAT: result = options_get_float(store, c.name); break;
	}
	EXPECT_DOUBLE_EQ(result, c.result);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], c.message);

	if (c.message[0] != 0)
	{
		// repaired: the default is back at priority 0, so an INI value replaces it
		const char *defaults[] = { "1", "7", "1.5" };
		EXPECT_STREQ(options_get_string(store, c.name), defaults[c.kind]);
		options_put_string(store, c.name, "0", OPTION_PRIORITY_INI);
		EXPECT_STREQ(options_get_string(store, c.name), "0");
	}
	else
		EXPECT_STREQ(options_get_string(store, c.name), c.value);
	options_release(store);
}

INSTANTIATE_TEST_SUITE_P(Table, OptionsTypedGetter, testing::ValuesIn(getter_cases),
	[](const testing::TestParamInfo<GetterCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(OptionsTest, IllegalValueIsReportedOnlyOnce)
{
	// a boolean whose default is illegal too stays illegal after each repair
	const option_definition defs[] =
	{
		{ "broken", nullptr, OPTION_BOOLEAN, nullptr },
		{ nullptr, nullptr, 0, nullptr }
	};
	options *store = make_store(defs);
	EXPECT_EQ(options_get_bool(store, "broken"), 0);
	EXPECT_EQ(options_get_bool(store, "broken"), 0);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], "Illegal boolean value for broken; reverting to 0\n");

	// a stored value clears the mark, so the next illegal value is reported again
	options_put_string(store, "broken", "maybe", OPTION_PRIORITY_INI);
	EXPECT_EQ(options_get_bool(store, "broken"), 0);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], "Illegal boolean value for broken; reverting to 0\n"
		"Illegal boolean value for broken; reverting to 0\n");
	options_release(store);
}

TEST_F(OptionsTest, UnknownNamesAreReportedAndYieldZero)
{
	EXPECT_STREQ(options_get_string(opts, "nope"), "");
	EXPECT_EQ(options_get_bool(opts, "nope"), 0);
	EXPECT_EQ(options_get_int(opts, "nope"), 0);
	EXPECT_EQ(options_get_float(opts, "nope"), 0.0f);
	// getters take exact names only
	EXPECT_EQ(options_get_bool(opts, "nothrottle"), 0);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR],
		"Unexpected option nope queried\n"
		"Unexpected boolean option nope queried\n"
		"Unexpected integer option nope queried\n"
		"Unexpected float option nope queried\n"
		"Unexpected boolean option nothrottle queried\n");

	// puts and queries of unknown names do nothing
	g_channel[OPTION_OUTPUT_ERROR].clear();
	options_put_string(opts, "nope", "x", OPTION_PRIORITY_CMDLINE);
	options_put_int(opts, "nope", 1, OPTION_PRIORITY_CMDLINE);
	options_put_float(opts, "nope", 1, OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "nope", 1, OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(options_change_count(opts, "nope"), 0u);
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], "");
}

TEST_F(OptionsTest, TypedPutsFormatTheirValues)
{
	options_put_int(opts, "frameskip", 9, OPTION_PRIORITY_CMDLINE);
	options_put_float(opts, "speed", 2.5f, OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "log", 5, OPTION_PRIORITY_CMDLINE);
	options_put_bool(opts, "throttle", 0, OPTION_PRIORITY_CMDLINE);
	options_put_int(opts, "frameskip", 12, OPTION_PRIORITY_CMDLINE); // out of range
	EXPECT_STREQ(get("frameskip"), "9");
	EXPECT_STREQ(get("speed"), "2.500000");
	EXPECT_STREQ(get("log"), "1");
	EXPECT_STREQ(get("throttle"), "0");
	EXPECT_EQ(options_get_int(opts, "frameskip"), 9);
	EXPECT_FLOAT_EQ(options_get_float(opts, "speed"), 2.5f);
	EXPECT_EQ(options_change_count(opts, "frameskip"), 1u);
}

/*-------------------------------------------------
    definitions, defaults and whole stores
-------------------------------------------------*/

TEST_F(OptionsTest, ReAddedNameUpdatesTheRegisteredOption)
{
	options_put_string(opts, "rompath", "cmd", OPTION_PRIORITY_CMDLINE);
	const option_definition more[] =
	{
		{ nullptr, nullptr, OPTION_HEADER, "HOST OPTIONS" },
		{ "roms;bp", "hostroms", OPTION_BOOLEAN, "other text" },
		{ "inipath", nullptr, 0, nullptr },
		{ "newopt", "n", 0, "new" },
		{ nullptr, nullptr, 0, nullptr }
	};
	ASSERT_EQ(options_add_definitions(opts, more), 1);

	// "bp" belongs to rompath: its value and default change, its name set and flags do not
	EXPECT_STREQ(get("rompath"), "hostroms");
	EXPECT_STREQ(get("roms"), "");
	EXPECT_EQ(parse({ "-norompath" }), 1);
	options_put_string(opts, "rompath", "ini", OPTION_PRIORITY_INI); // priority went back to 0
	EXPECT_STREQ(get("rompath"), "ini");
	options_restore_defaults(opts, OPTION_PRIORITY_INI);
	EXPECT_STREQ(get("rompath"), "hostroms");
	EXPECT_STREQ(get("inipath"), ".;ini");

	std::vector<std::string> names;
	options_cursor *cursor = options_cursor_alloc(opts);
	ASSERT_NE(cursor, nullptr);
	while (const char *name = options_cursor_next(cursor))
		names.emplace_back(name);
	options_cursor_free(cursor);
	EXPECT_EQ(names, (std::vector<std::string>{ "<UNADORNED0>", "rompath", "inipath", "throttle", "frameskip",
		"speed", "samplerate", "log", "debug", "state", "help", "newopt" }));
}

TEST_F(OptionsTest, ChangeDefaultAcceptsTheNoForm)
{
	options_put_string(opts, "throttle", "1", OPTION_PRIORITY_CMDLINE);
	EXPECT_EQ(options_change_default(opts, "nothrottle", "0"), 1);
	EXPECT_STREQ(get("throttle"), "0");
	options_put_string(opts, "throttle", "1", OPTION_PRIORITY_INI);
	options_restore_defaults(opts, OPTION_PRIORITY_INI);
	EXPECT_STREQ(get("throttle"), "0");

	EXPECT_EQ(options_change_default(opts, "norompath", "x"), 0);
	EXPECT_EQ(options_change_default(opts, "missing", "x"), 0);
	EXPECT_STREQ(get("rompath"), "roms");
}

TEST_F(OptionsTest, TakeValuesUsesTheSourcePriorities)
{
	const option_definition partial[] =
	{
		{ "rompath", "src", 0, nullptr },
		{ "frameskip", "2", 0, nullptr },
		{ "log", "maybe", 0, nullptr },
		{ nullptr, nullptr, 0, nullptr }
	};
	options *source = make_store(partial);
	options_put_string(source, "frameskip", "99", OPTION_PRIORITY_INI);
	options_put_string(opts, "log", "1", OPTION_PRIORITY_CMDLINE);

	EXPECT_EQ(options_values_equal(opts, opts), 1);
	EXPECT_EQ(options_take_values(opts, source), 1);
	EXPECT_STREQ(get("rompath"), "src");      // default priority 0 against 0
	EXPECT_STREQ(get("frameskip"), "0");      // refused by the range
	EXPECT_STREQ(get("log"), "1");            // priority 0 loses against 150
	EXPECT_STREQ(get("inipath"), ".;ini");    // unknown to the source
	EXPECT_EQ(g_channel[OPTION_OUTPUT_ERROR], "Invalid frameskip value (must be between 0 and 10); keeping value of 0\n");

	options *copy = make_store(core_defs);
	EXPECT_EQ(options_values_equal(opts, copy), 0);
	options_take_values(copy, opts);
	EXPECT_EQ(options_values_equal(opts, copy), 1);
	EXPECT_EQ(options_values_equal(copy, opts), 1);
	options_release(copy);
	options_release(source);
}

TEST_F(OptionsTest, ChangeCountCountsStoredValues)
{
	EXPECT_EQ(options_change_count(opts, "rompath"), 0u);
	options_put_string(opts, "rompath", "a", OPTION_PRIORITY_INI);
	options_put_string(opts, "rompath", "a", OPTION_PRIORITY_INI);
	options_put_string(opts, "rompath", "b", OPTION_PRIORITY_DEFAULT); // loses
	EXPECT_EQ(options_change_count(opts, "rompath"), 2u);
	EXPECT_EQ(options_change_count(opts, "rp"), 2u);
}

} // namespace
