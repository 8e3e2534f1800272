// Generic driver handlers in whole runs: NVRAM loaded at start and saved at exit, memory
// cards, coin counters with their "counters" section, lock-outs and LEDs, interrupt
// enables with the interrupt generators, watchdog reads; and the configuration files'
// load and save order. This program has its own driver list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "clifront.h"
#include "config.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "driver.h"
#include "fileio.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "mconfig.h"
#include "options.h"
#include "outputcapture.h"
#include "output.h"
#include "romload.h"
#include "tempdir.h"
#include "testcpu.h"
#include "xmlfile.h"

#include <sys/stat.h>

namespace {

/***************************************************************************
    DRIVERS
***************************************************************************/

// Called from the machine reset callback, after the configuration and NVRAM are loaded.
void (*reset_script)(running_machine *machine);
// Called from the frame callback with the frame number; null ends the run at frame 1.
void (*frame_script)(running_machine *machine, int frame);
int frame_number;

void script_reset(running_machine *machine)
{
	if (reset_script != nullptr)
		reset_script(machine);
}

void script_frame(running_machine *machine)
{
	frame_number++;
	if (frame_script != nullptr)
		frame_script(machine, frame_number);
	else
		schedule_exit(machine);
}

void add_screen(machine_config *config)
{
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = 5;
	screen->defstate.width = 256;
	screen->defstate.height = 224;
	screen->defstate.visarea = { 0, 255, 0, 223 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
}

void (*init_script)(running_machine *machine);

void script_init(running_machine *machine)
{
	frame_number = 0;
	add_frame_callback(machine, script_frame);
	if (init_script != nullptr)
		init_script(machine);
}

// NVRAM: the handler of the configuration is chosen by the test.
nvram_handler_func nv_handler;
void construct_nvgame(machine_config *config)
{
	add_screen(config);
	config->nvram_handler = nv_handler;
	config->machine_reset = script_reset;
}

// Memory cards: the handler records each action and keeps the card's text.
std::vector<std::string> card_actions;
std::string card_text;
void card_handler(running_machine *machine, fileio_file *file, int action)
{
	(void)machine;
	static const char *const names[] = { "create", "insert", "eject" };
	card_actions.push_back(names[action]);
	if (action == MEMCARD_INSERT)
	{
		char buffer[256] = {};
		fileio_read(file, buffer, sizeof(buffer) - 1);
		card_text = buffer;
	}
	else
	{
		std::string text = (action == MEMCARD_CREATE) ? "new" : card_text + "+ejected";
		fileio_write(file, text.data(), uint32_t(text.size()));
	}
}

void construct_cardgame(machine_config *config)
{
	add_screen(config);
	config->memcard_handler = card_handler;
	config->machine_reset = script_reset;
}

void construct_plain(machine_config *config)
{
	add_screen(config);
	config->machine_reset = script_reset;
}

// One test CPU that takes interrupts and calls the hook script every 203 cycles, with one
// irq0_line_hold per frame.
void (*hook_script)(int cpunum);
void cpu_hook(int cpunum, uint8_t arg)
{
	(void)arg;
	if (hook_script != nullptr)
		hook_script(cpunum);
}
const uint8_t int_program[] = { TOP_EI, TOP_HOOK, 1, TOP_BURN, 200, TOP_JMP, 0, 0 };
const testcpu_config int_config = { int_program, sizeof(int_program), cpu_hook };

void construct_intgame(machine_config *config)
{
	construct_plain(config);
	cpu_config *cpu = machine_config_add_cpu(config, "main", TESTCPU, 1000000);
	cpu->core_config = &int_config;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

ROM_START(none)
ROM_END

#define TEST_DRIVER(NAME, PARENT, SOURCE, CONSTRUCT) \
	game_driver NAME##_driver = { SOURCE, PARENT, #NAME, #NAME, "2007", "Test", CONSTRUCT, ipt_none, script_init, rom_none, DRIVER_NO_SOUND };

TEST_DRIVER(nvgame, "0", "src/kivo/drivers/generic.c", construct_nvgame)
TEST_DRIVER(cardgame, "0", "src/kivo/drivers/generic.c", construct_cardgame)
TEST_DRIVER(coingame, "0", "src/kivo/drivers/generic.c", construct_plain)
TEST_DRIVER(intgame, "0", "src/kivo/drivers/generic.c", construct_intgame)
TEST_DRIVER(cfgparent, "0", "src/kivo/drivers/parentsrc.c", construct_plain)
TEST_DRIVER(cfggame, "cfgparent", "src/kivo/drivers/cfgsrc.c", construct_plain)

} // namespace

extern const game_driver *const drivers[] = {
	&nvgame_driver, &cardgame_driver, &coingame_driver, &intgame_driver, &cfgparent_driver, &cfggame_driver, nullptr
};

namespace {

/***************************************************************************
    FIXTURE
***************************************************************************/

class GenericTest : public testing::Test
{
protected:
	void SetUp() override
	{
		reset_script = nullptr;
		frame_script = nullptr;
		init_script = nullptr;
		hook_script = nullptr;
		nv_handler = nullptr;
		card_actions.clear();
		card_text.clear();
		testcpu_attach();
		opts = core_options_create(nullptr);
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "cfg_directory", dir.file("cfg").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "nvram_directory", dir.file("nvram").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "memcard_directory", dir.file("memcard").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "ctrlrpath", dir.file("ctrlr").c_str(), OPTION_PRIORITY_CMDLINE);
		set_output_channel(OUTPUT_CHANNEL_ERROR, capture_output, &errors, &prev_error, &prev_error_param);
	}

	void TearDown() override
	{
		set_output_channel(OUTPUT_CHANNEL_ERROR, prev_error, prev_error_param, nullptr, nullptr);
		options_release(opts);
		testcpu_detach();
	}

	int run(const char *game)
	{
		errors.clear();
		options_put_string(opts, "<UNADORNED0>", game, OPTION_PRIORITY_CMDLINE);
		return machine_run(opts);
	}

	std::string text_of(const std::string &name)
	{
		std::string text = file_text(dir.file(name));
		if (text.compare(0, 3, "\xef\xbb\xbf") == 0)
			text.erase(0, 3);
		return text;
	}

	void put_text(const std::string &name, const std::string &text)
	{
		std::string path = dir.file(name);
		for (size_t pos = dir.path().size() + 1; (pos = path.find('/', pos)) != std::string::npos; pos++)
			mkdir(path.substr(0, pos).c_str(), 0755);
		ASSERT_TRUE(write_file(path, text.data(), text.size()));
	}

	temp_dir dir{ "kivo-generic" };
	options *opts = nullptr;
	std::string errors;
	output_callback prev_error = nullptr;
	void *prev_error_param = nullptr;
};

const char CFG_HEADER[] =
	"<?xml version=\"1.0\"?>\n"
	"<!-- This file is autogenerated; comments and unknown tags will be stripped -->\n";

/***************************************************************************
    NVRAM
***************************************************************************/

// The block has guard bytes after it that no handler may touch.
constexpr size_t NV_SIZE = 64;
uint8_t nvblock[NV_SIZE + 16];
std::vector<uint8_t> nv_seen;
int nv_width;

void nv_init(running_machine *machine)
{
	script_init(machine);
	memset(nvblock, 0xcc, sizeof(nvblock));
	if (nv_width == 8)
		generic_nvram = nvblock;
	else if (nv_width == 16)
		generic_nvram16 = reinterpret_cast<uint16_t *>(nvblock);
	else if (nv_width == 32)
		generic_nvram32 = reinterpret_cast<uint32_t *>(nvblock);
	generic_nvram_size = (nv_width != 0) ? NV_SIZE : 0;
}

TEST_F(GenericTest, NvramIsLoadedAtStartAndSavedAtExit)
{
	std::vector<uint8_t> pattern(100);
	for (size_t i = 0; i < pattern.size(); i++)
		pattern[i] = uint8_t(i * 7 + 1);

	struct
	{
		const char *what;
		nvram_handler_func handler;
		int width;
		size_t file_length;   // 0: no file
		uint8_t fill;         // the bytes the file does not cover
	} cases[] = {
		{ "no file, 1fill", nvram_handler_generic_1fill, 8, 0, 0xff },
		{ "no file, 0fill", nvram_handler_generic_0fill, 16, 0, 0x00 },
		{ "whole file", nvram_handler_generic_0fill, 8, NV_SIZE, 0 },
		{ "short file", nvram_handler_generic_1fill, 32, 10, 0xff },
		{ "short file, 0fill", nvram_handler_generic_0fill, 8, 10, 0x00 },
		{ "long file", nvram_handler_generic_1fill, 8, 100, 0 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.what);
		remove(dir.file("nvram/nvgame.nv").c_str());
		if (c.file_length != 0)
			put_text("nvram/nvgame.nv", std::string(pattern.begin(), pattern.begin() + long(c.file_length)));
		nv_handler = c.handler;
		nv_width = c.width;
		init_script = [](running_machine *m) { (void)m; };
		reset_script = [](running_machine *machine) {
			nv_seen.assign(nvblock, nvblock + sizeof(nvblock));
			nvblock[0] = 0x42;   // saved at exit
			schedule_exit(machine);
		};
		nvgame_driver.driver_init = nv_init;
		ASSERT_EQ(run("nvgame"), 0) << errors;

		std::vector<uint8_t> expected(NV_SIZE + 16, 0xcc);
		size_t from_file = std::min(c.file_length, NV_SIZE);
		std::copy(pattern.begin(), pattern.begin() + long(from_file), expected.begin());
		std::fill(expected.begin() + long(from_file), expected.begin() + NV_SIZE, c.fill);
		EXPECT_TRUE(nv_seen == expected);

		expected[0] = 0x42;
		EXPECT_EQ(text_of("nvram/nvgame.nv"), std::string(expected.begin(), expected.begin() + NV_SIZE));
	}
}

TEST_F(GenericTest, NvramRandomFillAndMissingBlock)
{
	nvgame_driver.driver_init = nv_init;
	nv_handler = nvram_handler_generic_randfill;
	nv_width = 8;
	reset_script = [](running_machine *machine) {
		nv_seen.assign(nvblock, nvblock + NV_SIZE);
		schedule_exit(machine);
	};
	ASSERT_EQ(run("nvgame"), 0) << errors;
	EXPECT_GT(std::set<uint8_t>(nv_seen.begin(), nv_seen.end()).size(), 16u);

	nv_width = 0;
	EXPECT_EQ(run("nvgame"), KIVO_ERR_FATALERROR);
	EXPECT_EQ(errors, "generic nvram handler called without nvram in the memory map\n");
}

/***************************************************************************
    MEMORY CARDS
***************************************************************************/

std::vector<std::string> card_results;

TEST_F(GenericTest, MemoryCardsAreCreatedInsertedAndWrittenBack)
{
	card_results.clear();
	reset_script = [](running_machine *machine) {
		auto note = [](const std::string &text) { card_results.push_back(text); };
		note("present " + std::to_string(memcard_present()));
		note("insert missing " + std::to_string(memcard_insert(0)));
		note("create 0 " + std::to_string(memcard_create(0, 0)));
		note("create 0 again " + std::to_string(memcard_create(0, 0)));
		note("create 0 overwrite " + std::to_string(memcard_create(0, 1)));
		note("create 1 " + std::to_string(memcard_create(1, 0)));
		int inserted0 = memcard_insert(0);
		note("insert 0 " + std::to_string(inserted0) + " " + card_text);
		int inserted = memcard_insert(1);
		note("insert 1 " + std::to_string(inserted) + " present " + std::to_string(memcard_present()));
		schedule_exit(machine);
	};
	ASSERT_EQ(run("cardgame"), 0) << errors;
	EXPECT_EQ(card_results, (std::vector<std::string>{
		"present -1", "insert missing 1", "create 0 0", "create 0 again 1", "create 0 overwrite 0", "create 1 0",
		"insert 0 0 new", "insert 1 0 present 1" }));
	// the second insert writes card 0 back first; the end of the run writes card 1 back
	EXPECT_EQ(card_actions, (std::vector<std::string>{ "create", "create", "create", "insert", "eject", "insert", "eject" }));
	EXPECT_EQ(text_of("memcard/cardgame/memcard.000"), "new+ejected");
	EXPECT_EQ(text_of("memcard/cardgame/memcard.001"), "new+ejected");
}

TEST_F(GenericTest, ExistingCardIsLeftUntouchedWithoutOverwrite)
{
	put_text("memcard/cardgame/memcard.000", "precious");
	card_results.clear();
	reset_script = [](running_machine *machine) {
		card_results.push_back(std::to_string(memcard_create(0, 0)));
		schedule_exit(machine);
	};
	ASSERT_EQ(run("cardgame"), 0) << errors;
	EXPECT_EQ(card_results, std::vector<std::string>{ "1" });
	EXPECT_EQ(card_actions, std::vector<std::string>{});
	EXPECT_EQ(text_of("memcard/cardgame/memcard.000"), "precious");
}

/***************************************************************************
    COINS, TICKETS, LOCK-OUTS AND LEDS
***************************************************************************/

std::vector<uint32_t> coin_seen;

TEST_F(GenericTest, CountersPersistThroughTheGameFile)
{
	reset_script = [](running_machine *machine) {
		coin_counter_w(0, 1);
		coin_counter_w(0, 1);
		coin_counter_w(0, 0);
		coin_counter_w(0, 1);
		coin_counter_w(3, 5);
		coin_counter_w(8, 1);     // ignored
		coin_counter_w(-1, 1);    // ignored
		dispensed_tickets = 7;
		coin_seen.assign(coin_count, coin_count + COIN_COUNTERS);
		schedule_exit(machine);
	};
	ASSERT_EQ(run("coingame"), 0) << errors;
	EXPECT_EQ(coin_seen, (std::vector<uint32_t>{ 2, 0, 0, 1, 0, 0, 0, 0 }));
	EXPECT_EQ(text_of("cfg/coingame.cfg"), std::string(CFG_HEADER) +
		"<kivoconfig version=\"10\">\n"
		"    <system name=\"coingame\">\n"
		"        <counters>\n"
		"            <coins index=\"0\" number=\"2\" />\n"
		"            <coins index=\"3\" number=\"1\" />\n"
		"            <tickets number=\"7\" />\n"
		"        </counters>\n"
		"    </system>\n"
		"</kivoconfig>\n");
	EXPECT_EQ(text_of("cfg/default.cfg"), std::string(CFG_HEADER) +
		"<kivoconfig version=\"10\">\n"
		"    <system name=\"default\" />\n"
		"</kivoconfig>\n") << "the counters belong to the game's file only";

	// the next run starts from the saved counts; the last coin states start afresh
	reset_script = [](running_machine *machine) {
		coin_counter_w(0, 1);
		coin_seen.assign(coin_count, coin_count + COIN_COUNTERS);
		coin_seen.push_back(dispensed_tickets);
		schedule_exit(machine);
	};
	ASSERT_EQ(run("coingame"), 0) << errors;
	EXPECT_EQ(coin_seen, (std::vector<uint32_t>{ 3, 0, 0, 1, 0, 0, 0, 0, 7 }));
}

TEST_F(GenericTest, CountersSectionSkipsBadEntriesAndIsLeftOutWhenEmpty)
{
	put_text("cfg/coingame.cfg",
		"<kivoconfig version=\"10\"><system name=\"coingame\"><counters>"
		"<coins index=\"8\" number=\"4\"/><coins number=\"9\"/><coins index=\"-1\" number=\"9\"/>"
		"<coins index=\"1\" number=\"5\"/><coins index=\"7\"/>"
		"</counters></system></kivoconfig>");
	reset_script = [](running_machine *machine) {
		coin_seen.assign(coin_count, coin_count + COIN_COUNTERS);
		coin_seen.push_back(dispensed_tickets);
		// all zero now: the section is left out of the written file
		memset(coin_count, 0, sizeof(coin_count));
		schedule_exit(machine);
	};
	ASSERT_EQ(run("coingame"), 0) << errors;
	EXPECT_EQ(coin_seen, (std::vector<uint32_t>{ 0, 5, 0, 0, 0, 0, 0, 0, 0 }));
	EXPECT_EQ(text_of("cfg/coingame.cfg"), std::string(CFG_HEADER) +
		"<kivoconfig version=\"10\">\n"
		"    <system name=\"coingame\" />\n"
		"</kivoconfig>\n");
}

TEST_F(GenericTest, CorruptOrForeignGameFileIsIgnored)
{
	const char *files[] = {
		"<kivoconfig version=\"10\"><system name=\"coingame\"><counters><coins index=\"1\" number=\"5\"/>",
		"<kivoconfig version=\"9\"><system name=\"coingame\"><counters><coins index=\"1\" number=\"5\"/></counters></system></kivoconfig>",
		"<kivoconfig version=\"10\"><system name=\"intgame\"><counters><coins index=\"1\" number=\"5\"/></counters></system></kivoconfig>",
		"\xff\xfe garbage",
	};
	for (const char *text : files)
	{
		SCOPED_TRACE(text);
		put_text("cfg/coingame.cfg", text);
		reset_script = [](running_machine *machine) {
			coin_seen.assign(coin_count, coin_count + COIN_COUNTERS);
			schedule_exit(machine);
		};
		ASSERT_EQ(run("coingame"), 0) << errors;
		EXPECT_EQ(coin_seen, std::vector<uint32_t>(COIN_COUNTERS, 0));
	}
}

TEST_F(GenericTest, LockoutsAndLeds)
{
	static std::vector<uint32_t> seen;
	reset_script = [](running_machine *machine) {
		coin_lockout_global_w(1);
		coin_lockout_w(2, 0);
		coin_lockout_w(8, 1);          // ignored
		service_coin_lockout_w(5, 1);
		service_coin_lockout_w(9, 1);  // ignored
		seen.assign(coinlockedout, coinlockedout + COIN_COUNTERS);
		seen.insert(seen.end(), servicecoinlockedout, servicecoinlockedout + COIN_COUNTERS);
		set_led_status(2, 9);
		seen.push_back(uint32_t(output_get_value("led2")));
		set_led_status(12, 1);
		set_led_status(12, 0);
		seen.push_back(uint32_t(output_get_value("led12")));
		schedule_exit(machine);
	};
	ASSERT_EQ(run("coingame"), 0) << errors;
	EXPECT_EQ(seen, (std::vector<uint32_t>{ 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0 }));

	// a new run starts with every slot unlocked
	reset_script = [](running_machine *machine) {
		seen.assign(coinlockedout, coinlockedout + COIN_COUNTERS);
		schedule_exit(machine);
	};
	ASSERT_EQ(run("coingame"), 0) << errors;
	EXPECT_EQ(seen, std::vector<uint32_t>(COIN_COUNTERS, 0));
}

/***************************************************************************
    INTERRUPT ENABLES, GENERATORS AND WATCHDOG
***************************************************************************/

std::vector<std::string> int_notes;
// The action the CPU's next hook performs.
int hook_action;

int64_t irq_count()
{
	return cpunum_get_info_int(0, CPUINFO_INT_REGISTER + TESTCPU_IRQ_COUNT);
}

int64_t line_state(int line)
{
	return cpunum_get_info_int(0, CPUINFO_INT_INPUT_STATE + line);
}

TEST_F(GenericTest, DisablingInterruptsClearsTheLinesAndStopsTheGenerators)
{
	int_notes.clear();
	hook_action = 0;
	hook_script = [](int cpunum) {
		switch (hook_action)
		{
			case 1:
				cpu_set_input_line(cpunum, 1, LINE_ASSERT);
				break;
			case 2:
				interrupt_enable_w(0, 0);
				int_notes.push_back("enabled " + std::to_string(interrupt_enable_r(0)));
				break;
			case 3:
				interrupt_enable_w(0, 1);
				break;
			case 4:
				int_notes.push_back("enabled " + std::to_string(interrupt_enable_r(0)));
				int_notes.push_back("watchdog " + std::to_string(watchdog_reset_r(0)) + " " + std::to_string(watchdog_reset16_r(0, 0)) +
				                    " " + std::to_string(watchdog_reset32_r(0, 0)));
				break;
		}
		hook_action = 0;
	};
	static int64_t count_when_disabled;
	frame_script = [](running_machine *machine, int frame) {
		switch (frame)
		{
			case 2:
				int_notes.push_back("irqs " + std::string(irq_count() > 0 ? "taken" : "none"));
				hook_action = 1;
				break;
			case 3:
				int_notes.push_back("line1 " + std::to_string(line_state(1)));
				hook_action = 2;
				break;
			case 4:
				int_notes.push_back("line1 " + std::to_string(line_state(1)));
				count_when_disabled = irq_count();
				break;
			case 7:
				int_notes.push_back(irq_count() == count_when_disabled ? "no irqs while disabled" : "irqs while disabled");
				hook_action = 3;
				break;
			case 9:
				int_notes.push_back(irq_count() > count_when_disabled ? "irqs again" : "still no irqs");
				hook_action = 2;
				break;
			case 10:
				schedule_soft_reset(machine);
				break;
			case 11:
				hook_action = 4;
				break;
			case 12:
				schedule_exit(machine);
				break;
		}
	};
	ASSERT_EQ(run("intgame"), 0) << errors;
	EXPECT_EQ(int_notes, (std::vector<std::string>{
		"irqs taken", "line1 1", "enabled 0", "line1 0", "no irqs while disabled", "irqs again", "enabled 0",
		"enabled 1", "watchdog 255 65535 4294967295" }));
}

TEST_F(GenericTest, InterruptEnableChecksAreFatal)
{
	struct
	{
		void (*call)();
		const char *message;
	} cases[] = {
		{ [] { cpu_interrupt_enable(1, 1); }, "cpu_interrupt_enable() called for invalid cpu num!" },
		{ [] { cpu_interrupt_enable(-1, 1); }, "cpu_interrupt_enable() called for invalid cpu num!" },
		{ [] { interrupt_enable_w(0, 1); }, "interrupt_enable_w() called with no active cpu!" },
		{ [] { interrupt_enable_r(0); }, "interrupt_enable_r() called with no active cpu!" },
	};
	static void (*call)();
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.message);
		call = c.call;
		frame_script = [](running_machine *, int) { call(); };
		EXPECT_EQ(run("intgame"), KIVO_ERR_FATALERROR);
		std::string prefix = std::string("Fatal error: ") + c.message + " (src/emu/machine/generic:";
		EXPECT_EQ(errors.compare(0, prefix.size(), prefix), 0) << errors;
		EXPECT_EQ(errors.substr(errors.size() - 2), ")\n");
	}
}

/***************************************************************************
    CONFIGURATION FILES IN A RUN
***************************************************************************/

std::vector<std::string> cfg_calls;

void probe_load(int type, xml_node *node)
{
	cfg_calls.push_back("load " + std::to_string(type) + " " + (node ? xml_get_attribute_string(node, "v", "-") : "null"));
}

void probe_save(int type, xml_node *node)
{
	cfg_calls.push_back("save " + std::to_string(type) + (node ? " node" : " null"));
	if (node != nullptr && type == CFG_GAME)
		xml_set_attribute_string(node, "v", "saved");
}

TEST_F(GenericTest, SectionsSeeInitAndFinalAroundTheFiles)
{
	cfg_calls.clear();
	init_script = [](running_machine *) { config_register("probe", probe_load, probe_save); };
	ASSERT_EQ(run("cfggame"), 0) << errors;
	EXPECT_EQ(cfg_calls, (std::vector<std::string>{
		"load 0 null", "load 4 null", "save 0 null", "save 2 node", "save 3 node", "save 4 null" }));

	// the next run reads what was saved, default file first
	put_text("cfg/default.cfg", "<kivoconfig version=\"10\"><system name=\"default\"><probe v=\"d\"/></system></kivoconfig>");
	cfg_calls.clear();
	ASSERT_EQ(run("cfggame"), 0) << errors;
	EXPECT_EQ(std::vector<std::string>(cfg_calls.begin(), cfg_calls.begin() + 4),
		(std::vector<std::string>{ "load 0 null", "load 2 d", "load 3 saved", "load 4 null" }));
}

TEST_F(GenericTest, ControllerFileAppliesBeforeTheOtherFiles)
{
	put_text("ctrlr/pad.cfg",
		"<kivoconfig version=\"10\">"
		"<system name=\"other\"><probe v=\"x\"/></system>"
		"<system name=\"cfgparent\"><probe v=\"parent\"/></system>"
		"<system name=\"default\"><probe v=\"all\"/></system>"
		"<system name=\"cfgsrc.c\"><probe v=\"source\"/></system>"
		"<system name=\"parentsrc.c\"><probe v=\"x\"/></system>"
		"<system name=\"cfggame\"><probe v=\"game\"/></system>"
		"</kivoconfig>");
	options_put_string(opts, "ctrlr", "pad", OPTION_PRIORITY_CMDLINE);
	cfg_calls.clear();
	init_script = [](running_machine *) { config_register("probe", probe_load, probe_save); };
	ASSERT_EQ(run("cfggame"), 0) << errors;
	EXPECT_EQ(std::vector<std::string>(cfg_calls.begin(), cfg_calls.begin() + 6),
		(std::vector<std::string>{ "load 0 null", "load 1 parent", "load 1 all", "load 1 source", "load 1 game", "load 4 null" }));

	// a controller file that is missing, or applies to nothing here, ends the run
	for (const char *name : { "nosuch", "foreign" })
	{
		SCOPED_TRACE(name);
		put_text("ctrlr/foreign.cfg", "<kivoconfig version=\"10\"><system name=\"other\"/></kivoconfig>");
		options_put_string(opts, "ctrlr", name, OPTION_PRIORITY_CMDLINE);
		EXPECT_EQ(run("cfggame"), KIVO_ERR_FATALERROR);
		EXPECT_EQ(errors, std::string("Could not load controller file ") + name + ".cfg\n");
	}
}

} // namespace
