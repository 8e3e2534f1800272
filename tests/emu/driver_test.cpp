// Game drivers and machine configuration: lookups over the driver list, approximate
// matches, the GAME record, and the add, find and remove functions of constructors.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "romload.h"

namespace {

game_driver make_driver(const char *name, const char *parent, const char *description, uint32_t flags = 0)
{
	return game_driver{ "src/kivo/drivers/test", parent, name, description, "1980", "Test", nullptr, nullptr, nullptr, nullptr, flags };
}

const game_driver puckman = make_driver("puckman", "0", "PuckMan (Japan set 1)");
const game_driver pacman = make_driver("pacman", "puckman", "Pac-Man (Midway)");
const game_driver mspacman = make_driver("mspacman", "0", "Ms. Pac-Man");
const game_driver pacmania = make_driver("pacmania", "0", "Pac-Mania");
const game_driver galaga = make_driver("galaga", "0", "Galaga (Namco rev. B)");
const game_driver neogeo = make_driver("neogeo", "0", "Neo-Geo", DRIVER_IS_BIOS | DRIVER_NOT_RUNNABLE);
const game_driver orphan = make_driver("orphan", "nosuchparent", "Orphan");
const game_driver game07 = make_driver("game07", "0", "Game 07");
const game_driver game08 = make_driver("game08", "0", "Game 08");
const game_driver game09 = make_driver("game09", "0", "Game 09");
const game_driver game10 = make_driver("game10", "0", "Game 10");
const game_driver game11 = make_driver("game11", "0", "Game 11");
const game_driver game12 = make_driver("game12", "0", "Game 12");

} // namespace

// This program's driver list; the generated one is then left out of the link.
extern const game_driver *const drivers[] = {
	&puckman, &pacman, &mspacman, &pacmania, &galaga, &neogeo, &orphan,
	&game07, &game08, &game09, &game10, &game11, &game12, nullptr
};

namespace {

TEST(DriverTest, FindByNameIgnoresCase)
{
	EXPECT_EQ(driver_find_by_name("pacman"), &pacman);
	EXPECT_EQ(driver_find_by_name("PACMAN"), &pacman);
	EXPECT_EQ(driver_find_by_name("MsPacMan"), &mspacman);
	EXPECT_EQ(driver_find_by_name("nosuchgame"), nullptr);
	EXPECT_EQ(driver_find_by_name(""), nullptr);
	EXPECT_EQ(driver_find_by_name("pacma"), nullptr) << "no prefix matches";
	EXPECT_EQ(driver_list_count(drivers), 13);
}

TEST(DriverTest, CachedLookupsKeepReturningTheRightRecords)
{
	// more names than the cache holds, in orders that produce hits at every position,
	// swaps to the front and entries dropping out
	for (int round = 0; round < 4; round++)
		for (int step = 0; step < 13; step++)
		{
			int index = (step * (round + 1) * 5 + round) % 13;
			const game_driver *expected = drivers[index];
			std::string upper = expected->name;
			for (char &c : upper)
				c = char(toupper(c));
			ASSERT_EQ(driver_find_by_name((step & 1) ? upper.c_str() : expected->name), expected)
				<< expected->name << " in round " << round;
			ASSERT_EQ(driver_find_by_name(drivers[(index + 3) % 13]->name), drivers[(index + 3) % 13]);
			ASSERT_EQ(driver_find_by_name("absent"), nullptr);
		}
}

TEST(DriverTest, Parent)
{
	EXPECT_EQ(driver_get_parent(&pacman), &puckman);
	EXPECT_EQ(driver_get_parent(&puckman), nullptr) << "parent \"0\"";
	EXPECT_EQ(driver_get_parent(&orphan), nullptr) << "unmatched parent name";

	game_driver noparent = make_driver("x", nullptr, "X");
	EXPECT_EQ(driver_get_parent(&noparent), nullptr);
	game_driver zeroprefix = make_driver("y", "0x", "Y");
	EXPECT_EQ(driver_get_parent(&zeroprefix), nullptr) << "only exactly \"0\" means none, \"0x\" is just unmatched";
}

TEST(DriverTest, MatchPenalty)
{
	const struct
	{
		const char *source, *target;
		int expected;
	} cases[] = {
		{ "pacman", "pacman", 0 },
		{ "PacMan", "PACMAN", 0 },
		{ "pacman", "pacmania", 1 },
		{ "pacman", "Ms. Pac-Man", 3 },
		{ "", "", 0 },
		{ "", "pacman", 1 },
		{ "pacmanx", "pacman", 2 },     // target used up: one per unmatched source character
		{ "abc", "", 4 },
		{ "pcmn", "pacman", 3 },        // two runs of one skipped target character
		{ "galaga", "Galaga (Namco rev. B)", 1 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(match_penalty(c.source, c.target), c.expected) << c.source << " / " << c.target;
}

TEST(DriverTest, ApproxMatchesAreSortedByPenaltyAndSkipUnrunnable)
{
	const game_driver *out[4];
	driver_list_approx_matches(drivers, "pacman", 4, out);
	EXPECT_EQ(out[0], &pacman);     // exact
	EXPECT_EQ(out[1], &pacmania);   // prefix of the short name
	EXPECT_EQ(out[2], &mspacman);   // one mismatch run in "mspacman"
	EXPECT_EQ(out[3], &puckman);    // 7, before the 8 of every other name

	// equal penalties keep the order of the list
	const game_driver *const ties[] = { &game09, &game07, &game08, nullptr };
	const game_driver *tied[3];
	driver_list_approx_matches(ties, "game", 3, tied);
	EXPECT_EQ(tied[0], &game09);
	EXPECT_EQ(tied[1], &game07);
	EXPECT_EQ(tied[2], &game08);

	const game_driver *bios[3];
	driver_list_approx_matches(drivers, "neogeo", 3, bios);
	for (const game_driver *driver : bios)
		EXPECT_NE(driver, &neogeo);
}

TEST(DriverTest, ApproxMatchesLeaveMissingSlotsNull)
{
	const game_driver *const shortlist[] = { &galaga, &neogeo, &pacman, nullptr };
	const game_driver *out[5];
	for (const game_driver *&slot : out)
		slot = &puckman;
	driver_list_approx_matches(shortlist, "gal", 5, out);
	EXPECT_EQ(out[0], &galaga);
	EXPECT_EQ(out[1], &pacman);
	EXPECT_EQ(out[2], nullptr);
	EXPECT_EQ(out[3], nullptr);
	EXPECT_EQ(out[4], nullptr);
}

TEST(DriverTest, ApproxMatchesWithoutANamePickRunnableDriversRepeatedly)
{
	const game_driver *const shortlist[] = { &neogeo, &galaga, &pacman, nullptr };
	for (const char *name : { static_cast<const char *>(nullptr), "" })
	{
		const game_driver *out[7];
		driver_list_approx_matches(shortlist, name, 7, out);
		std::set<const game_driver *> seen(out, out + 7);
		EXPECT_EQ(seen, (std::set<const game_driver *>{ &galaga, &pacman }));
		for (int k = 2; k < 7; k++)
			EXPECT_EQ(out[k], out[k % 2]) << "slot " << k << " repeats the shuffled list";
	}

	// no runnable driver at all: nothing to pick
	const game_driver *const biosonly[] = { &neogeo, nullptr };
	const game_driver *out[3] = { &pacman, &pacman, &pacman };
	driver_list_approx_matches(biosonly, "", 3, out);
	EXPECT_EQ(out[0], nullptr);
	EXPECT_EQ(out[2], nullptr);
}

TEST(DriverTest, EmptyDriverRecord)
{
	EXPECT_STREQ(empty_driver.source_file, "src/emu/drivers/empty");
	EXPECT_STREQ(empty_driver.name, "empty");
	EXPECT_STREQ(empty_driver.parent, "0");
	EXPECT_STREQ(empty_driver.year, "2007");
	EXPECT_EQ(empty_driver.flags, 0u);
	for (const game_driver *const *entry = drivers; *entry != nullptr; entry++)
		EXPECT_NE(*entry, &empty_driver);
}

// A game defined the way the driver sources define theirs.
void construct_testboard(machine_config *config)
{
	machine_config_add_cpu(config, "main", 1, 3072000);
}

INPUT_PORTS_START(testboard)
INPUT_PORTS_END

ROM_START(testgame)
	ROM_REGION(0x100, REGION_CPU1, 0)
ROM_END

ROM_START(testgame2)
	ROM_REGION(0x100, REGION_CPU1, 0)
ROM_END

void driver_init_testgame(running_machine *) {}

} // namespace

GAME(1981, testgame, pacman, testboard, testboard, testgame, DRIVER_ROT90, "Test Co.", "Test Game", DRIVER_NO_SOUND)
GAME(1982, testgame2, 0, testboard, testboard, 0, DRIVER_ROT0, "Test Co.", "Test Game 2", 0)

namespace {

TEST(DriverTest, GameMacroFillsTheRecord)
{
	EXPECT_STREQ(testgame_driver.name, "testgame");
	EXPECT_STREQ(testgame_driver.parent, "pacman");
	EXPECT_STREQ(testgame_driver.year, "1981");
	EXPECT_STREQ(testgame_driver.description, "Test Game");
	EXPECT_STREQ(testgame_driver.manufacturer, "Test Co.");
	EXPECT_EQ(testgame_driver.machine_config_constructor, construct_testboard);
	EXPECT_EQ(testgame_driver.input_ports, ipt_testboard);
	EXPECT_EQ(testgame_driver.driver_init, driver_init_testgame);
	EXPECT_EQ(testgame_driver.rom, rom_testgame);
	EXPECT_EQ(testgame_driver.flags, DRIVER_ROT90 | DRIVER_NO_SOUND);
	EXPECT_EQ(driver_get_parent(&testgame_driver), &pacman);

	EXPECT_STREQ(testgame2_driver.parent, "0");
	EXPECT_EQ(testgame2_driver.driver_init, nullptr);

	// the source path without folders above the tree's root and without the extension
	std::string source = testgame_driver.source_file;
	EXPECT_EQ(source.find('.'), std::string::npos) << source;
	EXPECT_TRUE(source.ends_with("tests/emu/driver_test")) << source;
}

TEST(DriverTest, DriverSourcePathIsCutFromTheFileName)
{
	static constexpr driver_source_path<sizeof("/home/dev/kivo/src/kivo/drivers/pacman.cpp")> a("/home/dev/kivo/src/kivo/drivers/pacman.cpp");
	EXPECT_STREQ(a.text, "src/kivo/drivers/pacman");
	static constexpr driver_source_path<sizeof("src/emu/drivers/empty.cpp")> b("src/emu/drivers/empty.cpp");
	EXPECT_STREQ(b.text, "src/emu/drivers/empty");
	static constexpr driver_source_path<sizeof("/x/mysrc/src/kivo/drivers/a.b/c")> c("/x/mysrc/src/kivo/drivers/a.b/c");
	EXPECT_STREQ(c.text, "src/kivo/drivers/a.b/c") << "a dot in a folder name is no extension";
}

} // namespace

// Machine configurations.
namespace {

void construct_noscreen(machine_config *config)
{
	machine_config_add_cpu(config, "main", 1, 1000000);
}

void construct_untagged_screen(machine_config *config)
{
	config->screen[0].defstate.format = 2;
	config->screen[0].defstate.refresh = ATTOS_PER_SECOND / 30;
}

void construct_tagged_screen(machine_config *config)
{
	screen_config *screen = machine_config_add_screen(config, "left", 0);
	screen->defstate.format = 3;
}

void construct_three_cpus(machine_config *config)
{
	machine_config_add_cpu(config, "main", 1, 3000000);
	machine_config_add_cpu(config, "audio", 2, 2000000);
	machine_config_add_cpu(config, "mcu", 3, 1000000);
}

TEST(MachineConfigTest, BuildClearsAndDefaultsScreenZero)
{
	machine_config config;
	memset(&config, 0xff, sizeof(config));
	machine_config_build(construct_noscreen, &config);
	EXPECT_EQ(config.screen[0].tag, nullptr);
	EXPECT_EQ(config.screen[0].defstate.refresh, 16666666666666666LL);
	EXPECT_EQ(config.watchdog_time.seconds, 0);
	EXPECT_EQ(config.watchdog_time.attoseconds, 0);
	EXPECT_EQ(config.cpu[1].type, 0u) << "everything the constructor left alone is zero";
	EXPECT_EQ(config.sound_start, nullptr);

	machine_config_build(construct_untagged_screen, &config);
	EXPECT_STREQ(config.screen[0].tag, "main");
	EXPECT_EQ(config.screen[0].defstate.refresh, ATTOS_PER_SECOND / 30);

	machine_config_build(construct_tagged_screen, &config);
	EXPECT_STREQ(config.screen[0].tag, "left");
}

TEST(MachineConfigTest, RemoveMovesLaterSlotsForward)
{
	machine_config config;
	machine_config_build(construct_three_cpus, &config);
	machine_config_remove_cpu(&config, "main");
	EXPECT_STREQ(config.cpu[0].tag, "audio");
	EXPECT_EQ(config.cpu[0].clock, 2000000u);
	EXPECT_STREQ(config.cpu[1].tag, "mcu");
	EXPECT_EQ(config.cpu[1].type, 3u);
	for (int i = 2; i < MAX_CPU; i++)
	{
		EXPECT_EQ(config.cpu[i].type, 0u) << i;
		EXPECT_EQ(config.cpu[i].tag, nullptr) << i;
	}

	// the next add takes the first free slot; find gives the slot itself
	cpu_config *added = machine_config_add_cpu(&config, "sub", 4, 500000);
	EXPECT_EQ(added, &config.cpu[2]);
	EXPECT_EQ(machine_config_find_cpu(&config, "mcu"), &config.cpu[1]);
	machine_config_find_cpu(&config, "sub")->clock = 750000;
	EXPECT_EQ(config.cpu[2].clock, 750000u);
}

TEST(MachineConfigTest, ScreensSoundsAndSpeakers)
{
	machine_config config;
	machine_config_build(nullptr, &config);

	screen_config *left = machine_config_add_screen(&config, "left", 0);
	screen_config *right = machine_config_add_screen(&config, "right", 0);
	EXPECT_EQ(left, &config.screen[0]);
	EXPECT_EQ(right, &config.screen[1]);
	EXPECT_EQ(machine_config_find_screen(&config, "right"), right);
	machine_config_remove_screen(&config, "left");
	EXPECT_STREQ(config.screen[0].tag, "right");
	EXPECT_EQ(config.screen[1].tag, nullptr);

	sound_config *psg = machine_config_add_sound(&config, "psg", 5, 1789772);
	psg->chip_config = &config;
	psg->route_count = 2;
	machine_config_remove_sound(&config, "psg");
	EXPECT_EQ(config.sound[0].type, 0u);
	psg = machine_config_add_sound(&config, "fm", 6, 3579545);
	EXPECT_EQ(psg, &config.sound[0]);
	EXPECT_EQ(psg->chip_config, nullptr);
	EXPECT_EQ(psg->route_count, 0u);
	EXPECT_STREQ(machine_config_find_sound(&config, "fm")->tag, "fm");

	speaker_config *mono = machine_config_add_speaker(&config, "mono", 0.0f, 0.0f, 1.0f);
	speaker_config *left_speaker = machine_config_add_speaker(&config, "left", -0.2f, 0.0f, 1.0f);
	EXPECT_EQ(left_speaker, &config.speaker[1]);
	EXPECT_EQ(machine_config_find_speaker(&config, "mono"), mono);
	EXPECT_FLOAT_EQ(machine_config_find_speaker(&config, "left")->x, -0.2f);
	machine_config_remove_speaker(&config, "mono");
	EXPECT_STREQ(config.speaker[0].tag, "left");
	EXPECT_EQ(config.speaker[MAX_SPEAKER - 1].tag, nullptr);
}

TEST(MachineConfigDeathTest, ExhaustedSlotsAndUnknownTags)
{
	const struct
	{
		void (*action)(machine_config *config);
		const char *message;
	} cases[] = {
		{ [](machine_config *c) { for (int i = 0; i <= MAX_CPU; i++) machine_config_add_cpu(c, "cpu", 1, 1); }, "Out of CPU's!" },
		{ [](machine_config *c) { for (int i = 0; i <= MAX_SCREENS; i++) machine_config_add_screen(c, "screen", 0); }, "Out of screens!" },
		{ [](machine_config *c) { for (int i = 0; i <= MAX_SOUND; i++) machine_config_add_sound(c, "sound", 1, 1); }, "Out of sounds!" },
		{ [](machine_config *c) { for (int i = 0; i <= MAX_SPEAKER; i++) machine_config_add_speaker(c, "spk", 0, 0, 0); }, "Out of speakers!" },
		{ [](machine_config *c) { machine_config_find_cpu(c, "MAIN"); }, "Can't find CPU 'MAIN'!" },
		{ [](machine_config *c) { machine_config_remove_cpu(c, "nosuch"); }, "Can't find CPU 'nosuch'!" },
		{ [](machine_config *c) { machine_config_find_screen(c, "main"); }, "Can't find screen 'main'!" },
		{ [](machine_config *c) { machine_config_remove_sound(c, "dac"); }, "Can't find sound 'dac'!" },
		{ [](machine_config *c) { machine_config_find_speaker(c, "mono"); }, "Can't find speaker 'mono'!" },
	};
	for (const auto &c : cases)
	{
		machine_config config;
		machine_config_build(construct_noscreen, &config);
		EXPECT_EXIT(c.action(&config), testing::ExitedWithCode(3), c.message);
	}
}

} // namespace
