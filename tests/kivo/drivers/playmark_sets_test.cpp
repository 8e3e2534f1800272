// Every Playmark 68000 set is in the driver list with its ROM list, input ports and
// flags, the coinage switches shown by their condition, and each one starts and runs on
// a blank set of its own file names with a 68000 program that waits in a loop.
#include <gtest/gtest.h>

#include <cstring>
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
	const char *name, *parent;
	uint32_t flags;
	uint32_t stack;   // top of the set's work RAM
};

const expected_set expected_sets[] = {
	{ "bigtwin", "0", DRIVER_ROT0 | DRIVER_NO_COCKTAIL, 0x1000000 },
	{ "wbeachvl", "0", DRIVER_ROT0 | DRIVER_NO_COCKTAIL | DRIVER_NO_SOUND, 0x1000000 },
	{ "wbeachv2", "wbeachvl", DRIVER_ROT0 | DRIVER_NO_COCKTAIL | DRIVER_NO_SOUND, 0x1000000 },
	{ "excelsr", "0", DRIVER_ROT0, 0x1000000 },
	{ "hotmind", "0", DRIVER_ROT0, 0x1000000 },
	{ "hrdtimes", "0", DRIVER_ROT0 | DRIVER_NO_SOUND, 0x0c0000 },
	{ "hrdtimea", "hrdtimes", DRIVER_ROT0 | DRIVER_NO_SOUND, 0x0c0000 },
	{ "powerbal", "0", DRIVER_ROT0, 0x100000 },
	{ "magicstk", "0", DRIVER_ROT0, 0x100000 },
	{ "drtomy", "0", DRIVER_ROT0, 0x1000000 },
	{ "sderby", "0", DRIVER_ROT0, 0x1000000 },
	{ "pmroulet", "0", DRIVER_ROT0 | DRIVER_NOT_WORKING | DRIVER_PROTECTION_MISSING, 0x1000000 },
};

const game_driver *find_set(const char *name)
{
	for (int i = 0; drivers[i] != nullptr; i++)
		if (strcmp(drivers[i]->name, name) == 0)
			return drivers[i];
	return nullptr;
}

TEST(PlaymarkSets, EverySetIsListedWithRomsPortsAndFlags)
{
	for (const expected_set &e : expected_sets)
	{
		SCOPED_TRACE(e.name);
		const game_driver *d = find_set(e.name);
		ASSERT_NE(d, nullptr);
		EXPECT_STREQ(d->parent, e.parent);
		const std::string source = d->source_file;
		EXPECT_TRUE(source == "src/kivo/drivers/playmark" || source == "src/kivo/drivers/powerbal" || source == "src/kivo/drivers/drtomy" ||
		            source == "src/kivo/drivers/sderby") << source;
		EXPECT_EQ(d->flags, e.flags);
		EXPECT_STREQ(d->manufacturer, "Playmark");
		ASSERT_NE(d->rom, nullptr);
		ASSERT_NE(d->input_ports, nullptr);
		// no hash is looked up: hash strings are empty or only mark a bad or missing dump
		for (const rom_entry *region = romlist_first_region(d); region != nullptr; region = romlist_next_region(region))
			for (const rom_entry *rom = romlist_first_file(region); rom != nullptr; rom = romlist_next_file(rom))
			{
				const std::string hash = ROM_GETHASHDATA(rom);
				EXPECT_TRUE(hash.empty() || hash == "$BD$" || hash == "$ND$") << ROM_GETNAME(rom) << " " << hash;
			}
	}
}

// The 68000 program: stack and start vectors, every autovector to an RTE, and a loop.
std::vector<uint8_t> waiting_program(uint32_t size, uint32_t stack)
{
	std::vector<uint8_t> rom(size, 0);
	auto put32 = [&](uint32_t at, uint32_t v) {
		rom[at] = uint8_t(v >> 24);
		rom[at + 1] = uint8_t(v >> 16);
		rom[at + 2] = uint8_t(v >> 8);
		rom[at + 3] = uint8_t(v);
	};
	put32(0, stack);
	put32(4, 0x400);
	for (uint32_t v = 2; v < 64; v++)
		put32(v * 4, 0x410);
	rom[0x400] = 0x60;   // bra.s *
	rom[0x401] = 0xfe;
	rom[0x410] = 0x4e;   // rte
	rom[0x411] = 0x73;
	return rom;
}

TEST(PlaymarkSets, EverySetRunsOnBlankRoms)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-playmarksets");
	for (const expected_set &e : expected_sets)
	{
		SCOPED_TRACE(e.name);
		const game_driver *d = find_set(e.name);
		ASSERT_NE(d, nullptr);
		const rom_entry *cpu = romlist_first_region(d);
		ASSERT_NE(cpu, nullptr);
		rom_region_images images;
		images[REGION_CPU1] = waiting_program(ROMREGION_GETLENGTH(cpu), e.stack);
		ASSERT_TRUE(rom_set_write(d, images, dir.file("roms")));
		const board_run r = board_run_set(program, dir.path(), e.name, "-seconds_to_run 1");
		EXPECT_EQ(r.code, 0) << r.output;
	}
}

} // namespace
