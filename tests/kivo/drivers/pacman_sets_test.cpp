// Every set of the Pac-Man family is in the driver list with its ROM list and input
// ports, and each one starts and runs on a set of blank ROMs of its own file names and
// sizes: the program kivo loads the files, builds the board and runs one emulated second
// of a program that spins where it starts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "driver.h"
#include "kivo.h"
#include "inptport.h"
#include "romload.h"
#include "romset.h"
#include "tempdir.h"

namespace {

bool family_source(const char *source)
{
	for (const char *name : { "src/kivo/drivers/pacman", "src/kivo/drivers/jrpacman", "src/kivo/drivers/pengo" })
		if (strcmp(source, name) == 0)
			return true;
	return false;
}

std::vector<const game_driver *> family_sets()
{
	std::vector<const game_driver *> sets;
	for (int i = 0; drivers[i] != nullptr; i++)
		if (family_source(drivers[i]->source_file))
			sets.push_back(drivers[i]);
	return sets;
}

// A list of ports starts with a port or with another list it includes.
bool starts_with_port(const game_driver *driver)
{
	const uintptr_t first = driver->input_ports[0].i;
	return first == IPTOK_PORT_START || first == IPTOK_PORT_START_TAG || first == IPTOK_INCLUDE;
}

TEST(PacmanFamilySets, EveryFamilySetIsListed)
{
	const std::vector<const game_driver *> sets = family_sets();
	// 71 sets on the Pac-Man board and its variants (the three S2650 conversions wait for
	// their CPU), Jr. Pac-Man, and 8 on the Pengo board
	EXPECT_EQ(sets.size(), 80u);
	std::set<std::string> names;
	for (const game_driver *d : sets)
	{
		SCOPED_TRACE(d->name);
		names.insert(d->name);
		EXPECT_TRUE(d->flags & DRIVER_SAVE_SUPPORTED);
		ASSERT_NE(d->rom, nullptr);
		EXPECT_NE(romlist_first_region(d), nullptr);
		ASSERT_NE(d->input_ports, nullptr);
		EXPECT_TRUE(starts_with_port(d));
	}
	for (const char *name : { "puckman", "pacman", "mspacman", "mschamp", "alibaba", "bigbucks", "rocktrv2", "crush4",
	                          "dremshpr", "vanvan", "crushs", "cannonbp", "ponpoko", "jrpacman", "pengo", "jrpacmbl" })
		EXPECT_EQ(names.count(name), 1u) << name;
	for (const char *name : { "porky", "drivfrcp", "8bpm" })
		EXPECT_EQ(names.count(name), 0u) << name;
}

TEST(PacmanFamilySets, EverySetRunsOnBlankRoms)
{
	char program[PATH_MAX];
	if (realpath("kivo", program) == nullptr)
		GTEST_SKIP() << "the kivo program is not built in the working directory";

	temp_dir dir("kivo-pacsets");
	for (const game_driver *d : family_sets())
	{
		SCOPED_TRACE(d->name);
		// a program of "jr $" at every even address, wherever the board starts it
		std::vector<uint8_t> code(ROMREGION_GETLENGTH(romlist_first_region(d)));
		for (size_t i = 0; i + 1 < code.size(); i += 2)
		{
			code[i] = 0x18;
			code[i + 1] = 0xfe;
		}
		ASSERT_TRUE(rom_set_write(d, { { REGION_CPU1, code } }, dir.file("roms")));

		const std::string command = "cd '" + dir.path() + "' && '" + program + "' " + d->name
			+ " -rompath roms -video none -nothrottle -seconds_to_run 1 >out.txt 2>err.txt";
		const int status = system(command.c_str());
		ASSERT_TRUE(WIFEXITED(status));
		EXPECT_EQ(WEXITSTATUS(status), 0) << file_text(dir.file("err.txt"));
	}
}

} // namespace
