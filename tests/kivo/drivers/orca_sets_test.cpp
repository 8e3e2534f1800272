// Every set of the Orca, Omori, Sesame Japan and Pacific Novelty boards is in the driver
// list with its ROM list, input ports and flags, and each one starts and runs for one
// emulated second on blank ROMs of its own file names: a program that spins where it
// starts.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "boardrun.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "romload.h"
#include "romset.h"
#include "tempdir.h"

namespace {

struct expected_set
{
	const char *name, *parent, *source;
	uint32_t flags;
};

const expected_set expected_sets[] = {
	{ "netwars", "0", "espial", DRIVER_ROT90 },
	{ "espial", "0", "espial", DRIVER_ROT0 },
	{ "espialu", "espial", "espial", DRIVER_ROT0 },
	{ "marineb", "0", "marineb", DRIVER_ROT0 },
	{ "changes", "0", "marineb", DRIVER_ROT0 },
	{ "changesa", "changes", "marineb", DRIVER_ROT0 },
	{ "looper", "changes", "marineb", DRIVER_ROT0 },
	{ "springer", "0", "marineb", DRIVER_ROT270 },
	{ "hoccer", "0", "marineb", DRIVER_ROT90 },
	{ "hoccer2", "hoccer", "marineb", DRIVER_ROT90 },
	{ "bcruzm12", "0", "marineb", DRIVER_ROT90 },
	{ "hopprobo", "0", "marineb", DRIVER_ROT90 },
	{ "wanted", "0", "marineb", DRIVER_ROT90 },
	{ "zodiack", "0", "zodiack", DRIVER_ROT270 | DRIVER_COLORS_IMPERFECT },
	{ "dogfight", "0", "zodiack", DRIVER_ROT270 | DRIVER_COLORS_IMPERFECT },
	{ "moguchan", "0", "zodiack", DRIVER_ROT270 | DRIVER_WRONG_COLORS },
	{ "percuss", "0", "zodiack", DRIVER_ROT270 },
	{ "bounty", "0", "zodiack", DRIVER_ROT180 },
	{ "funkybee", "0", "funkybee", DRIVER_ROT90 },
	{ "funkbeeb", "funkybee", "funkybee", DRIVER_ROT90 },
	{ "skylancr", "0", "funkybee", DRIVER_ROT90 },
	{ "skylance", "skylancr", "funkybee", DRIVER_ROT90 },
	{ "sharkatt", "0", "thief", DRIVER_ROT0 },
	{ "thief", "0", "thief", DRIVER_ROT0 },
	{ "natodef", "0", "thief", DRIVER_ROT0 },
	{ "natodefa", "natodef", "thief", DRIVER_ROT0 },
	{ "battlex", "0", "battlex", DRIVER_ROT180 | DRIVER_GRAPHICS_IMPERFECT },
	{ "carjmbre", "0", "carjmbre", DRIVER_ROT90 | DRIVER_COLORS_IMPERFECT },
	{ "popper", "0", "popper", DRIVER_ROT90 | DRIVER_COLORS_IMPERFECT },
	{ "vastar", "0", "vastar", DRIVER_ROT90 },
	{ "vastar2", "vastar", "vastar", DRIVER_ROT90 },
	{ "mrflea", "0", "mrflea", DRIVER_ROT270 },
};

const game_driver *find_set(const char *name)
{
	for (int i = 0; drivers[i] != nullptr; i++)
		if (strcmp(drivers[i]->name, name) == 0)
			return drivers[i];
	return nullptr;
}

TEST(OrcaSets, EverySetIsListedWithRomsPortsAndFlags)
{
	EXPECT_EQ(sizeof(expected_sets) / sizeof(expected_sets[0]), 32u);
	for (const expected_set &e : expected_sets)
	{
		SCOPED_TRACE(e.name);
		const game_driver *d = find_set(e.name);
		ASSERT_NE(d, nullptr);
		EXPECT_STREQ(d->parent, e.parent);
		EXPECT_EQ(std::string(d->source_file), std::string("src/kivo/drivers/") + e.source);
		EXPECT_EQ(d->flags, e.flags);
		ASSERT_NE(d->rom, nullptr);
		EXPECT_NE(romlist_first_region(d), nullptr);
		ASSERT_NE(d->input_ports, nullptr);
		const uintptr_t first = d->input_ports[0].i;
		EXPECT_TRUE(first == IPTOK_PORT_START || first == IPTOK_PORT_START_TAG);
		// no hash is looked up: every file's hash string is empty
		for (const rom_entry *region = romlist_first_region(d); region != nullptr; region = romlist_next_region(region))
			for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
				EXPECT_STREQ(ROM_GETHASHDATA(rom), "") << ROM_GETNAME(rom);
	}
}

TEST(OrcaSets, EverySetRunsOnBlankRoms)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-orcasets");
	for (const expected_set &e : expected_sets)
	{
		SCOPED_TRACE(e.name);
		const game_driver *d = find_set(e.name);
		ASSERT_NE(d, nullptr);
		ASSERT_TRUE(board_write_spinning_set(d, dir.file("roms")));
		const board_run r = board_run_set(program, dir.path(), e.name, "-seconds_to_run 1");
		EXPECT_EQ(r.code, 0) << r.output;
	}
}

TEST(OrcaSets, MissingRomEndsWithCode2AndNamesIt)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-orcamissing");
	const game_driver *d = find_set("espial");
	ASSERT_NE(d, nullptr);
	ASSERT_TRUE(rom_set_write(d, {}, dir.file("roms")));
	ASSERT_EQ(remove(dir.file("roms/espial/mmi6301.1h").c_str()), 0);
	const board_run r = board_run_set(program, dir.path(), "espial", "-seconds_to_run 1");
	EXPECT_EQ(r.code, 2);
	EXPECT_NE(r.output.find("mmi6301.1h"), std::string::npos) << r.output;
}

} // namespace
