// Every NMK16, Double Dealer and Quiz Panicuru set is in the driver list with its ROM
// list, input ports and flags; the ports read their defaults; the validity checks pass;
// and every set starts and runs on a set of ROMs holding a program that only waits.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "pacmanmodel.h"
#include "romload.h"
#include "romset.h"
#include "tempdir.h"

namespace {

bool nmk_source(const char *source)
{
	for (const char *name : { "src/kivo/drivers/nmk16", "src/kivo/drivers/ddealer", "src/kivo/drivers/quizpani" })
		if (strcmp(source, name) == 0)
			return true;
	return false;
}

std::vector<const game_driver *> nmk_sets()
{
	std::vector<const game_driver *> sets;
	for (int i = 0; drivers[i] != nullptr; i++)
		if (nmk_source(drivers[i]->source_file))
			sets.push_back(drivers[i]);
	return sets;
}

const game_driver *find_set(const char *name)
{
	for (const game_driver *d : nmk_sets())
		if (strcmp(d->name, name) == 0)
			return d;
	return nullptr;
}

struct expected_set
{
	const char *name, *parent;
	uint32_t flags;   // orientation and status flags
};

constexpr uint32_t ROT270 = DRIVER_ROT270, IMPERFECT = DRIVER_SOUND_IMPERFECT, NOCOCKTAIL = DRIVER_NO_COCKTAIL;

const expected_set expected_sets[] = {
	{ "mustang", "0", IMPERFECT }, { "mustangs", "mustang", IMPERFECT }, { "bioship", "0", IMPERFECT },
	{ "sbsgomo", "bioship", IMPERFECT }, { "vandyke", "0", IMPERFECT | ROT270 }, { "vandyjal", "vandyke", IMPERFECT | ROT270 },
	{ "vandyja2", "vandyke", IMPERFECT | ROT270 }, { "blkheart", "0", IMPERFECT }, { "blkhearj", "blkheart", IMPERFECT },
	{ "acrobatm", "0", IMPERFECT | ROT270 }, { "strahl", "0", IMPERFECT }, { "strahla", "strahl", IMPERFECT },
	{ "tdragon", "0", IMPERFECT | ROT270 }, { "hachamf", "0", IMPERFECT | DRIVER_GRAPHICS_IMPERFECT },
	{ "macross", "0", IMPERFECT | ROT270 }, { "gunnail", "0", IMPERFECT | ROT270 },
	{ "tharrier", "0", DRIVER_NOT_WORKING | ROT270 }, { "tharierj", "tharrier", DRIVER_NOT_WORKING | ROT270 },
	{ "manybloc", "0", IMPERFECT | NOCOCKTAIL | ROT270 }, { "mustangb", "mustang", 0 }, { "tdragonb", "tdragon", ROT270 },
	{ "vandykeb", "vandyke", DRIVER_NOT_WORKING | ROT270 }, { "macross2", "0", NOCOCKTAIL },
	{ "tdragon2", "0", NOCOCKTAIL | ROT270 }, { "tdragn2a", "tdragon2", NOCOCKTAIL | ROT270 },
	{ "bigbang", "tdragon2", NOCOCKTAIL | ROT270 }, { "raphero", "0", IMPERFECT | ROT270 },
	{ "ssmissin", "0", NOCOCKTAIL | ROT270 }, { "airattck", "0", NOCOCKTAIL | ROT270 }, { "airattca", "airattck", NOCOCKTAIL | ROT270 },
	{ "bjtwin", "0", NOCOCKTAIL | ROT270 }, { "nouryoku", "0", NOCOCKTAIL }, { "sabotenb", "0", NOCOCKTAIL },
	{ "sabotnba", "sabotenb", NOCOCKTAIL }, { "ddealer", "0", DRIVER_NOT_WORKING | DRIVER_NO_SOUND }, { "quizpani", "0", 0 },
};

TEST(Nmk16Sets, EverySetIsListedWithItsParentAndFlags)
{
	const std::vector<const game_driver *> sets = nmk_sets();
	EXPECT_EQ(sets.size(), 36u);
	for (const expected_set &e : expected_sets)
	{
		SCOPED_TRACE(e.name);
		const game_driver *d = find_set(e.name);
		ASSERT_NE(d, nullptr);
		EXPECT_STREQ(d->parent, e.parent);
		EXPECT_EQ(d->flags, e.flags);
		EXPECT_NE(romlist_first_region(d), nullptr);
		ASSERT_NE(d->input_ports, nullptr);
	}
	EXPECT_STREQ(find_set("macross2")->description, "Super Spacefortress Macross II / Chou-Jikuu Yousai Macross II");
	EXPECT_STREQ(find_set("vandykeb")->manufacturer, "[UPL] (bootleg)");
}

// Each port's value with nothing pressed: the defaults of its bits and switches.
std::vector<uint32_t> port_defaults(const game_driver *d)
{
	static std::vector<input_port_entry> memory(4096);
	input_port_allocate(d->input_ports, memory.data());
	std::vector<uint32_t> ports;
	for (const input_port_entry *in = memory.data(); in->type != IPT_END; in++)
	{
		if (in->type == IPT_PORT)
			ports.push_back(0);
		else if (in->type != IPT_DIPSWITCH_SETTING && !ports.empty())
			ports.back() |= in->default_value & in->mask;
	}
	return ports;
}

TEST(Nmk16Sets, PortsReadTheirDefaults)
{
	const std::map<std::string, std::vector<uint32_t>> expected = {
		{ "mustang", { 0x00ff, 0xffff, 0xffff } },
		{ "manybloc", { 0x8000, 0x0000, 0x0008 } },
		{ "tdragon", { 0x00ff, 0xffff, 0x00ff, 0x00ff } },
		{ "strahl", { 0x00ff, 0xffff, 0x007f, 0x00ff } },
		{ "tharrier", { 0x7fff, 0xffff, 0xffff } },
		{ "raphero", { 0x00ff, 0xffff, 0x00f5, 0x00ff } },
		{ "ssmissin", { 0x00ff, 0xffff, 0xffff } },
		{ "quizpani", { 0xffff, 0xffff, 0xffff, 0xffff } },
		{ "ddealer", {} },
	};
	for (const auto &[name, values] : expected)
		EXPECT_EQ(port_defaults(find_set(name.c_str())), values) << name;
}

class Nmk16Program : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-nmksets" };
	char program[PATH_MAX] = "";

	void SetUp() override
	{
		if (realpath("kivo", program) == nullptr)
			GTEST_SKIP() << "the kivo program is not built in the working directory";
	}
	int run(const std::string &args)
	{
		const std::string command = "cd '" + dir.path() + "' && '" + program + "' " + args + " >out.txt 2>err.txt";
		const int status = system(command.c_str());
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}
};

TEST_F(Nmk16Program, ValidityChecksAndListingPass)
{
	// the checks run over every driver: none of these sets may be named in what they report
	run("-validate");
	const std::string report = file_text(dir.file("out.txt")) + file_text(dir.file("err.txt"));
	for (const char *source : { "drivers/nmk16:", "drivers/ddealer:", "drivers/quizpani:" })
		EXPECT_EQ(report.find(source), std::string::npos) << report;
	ASSERT_EQ(run("-listxml gunnail"), 0);
	const std::string xml = file_text(dir.file("out.txt"));
	EXPECT_NE(xml.find("name=\"gunnail\""), std::string::npos);
	EXPECT_NE(xml.find("name=\"92077-7.bin\""), std::string::npos);
}

// A program that masks the interrupts and waits, wherever in the ROM the reset vector
// points.
std::vector<uint8_t> waiting_program(size_t size)
{
	std::vector<uint8_t> code(size);
	for (size_t i = 0; i + 1 < size; i += 2)
	{
		code[i] = 0x60;
		code[i + 1] = 0xfe;
	}
	const uint8_t head[] = { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00 };
	memcpy(code.data(), head, sizeof(head));
	const uint8_t start[] = { 0x46, 0xfc, 0x27, 0x00, 0x60, 0xfe };
	memcpy(&code[0x400], start, sizeof(start));
	return code;
}

TEST_F(Nmk16Program, EverySetRunsItsProgram)
{
	for (const game_driver *d : nmk_sets())
	{
		SCOPED_TRACE(d->name);
		// the sound CPUs wait too: "jr $" of the Z80 and of the TLCS-90
		std::vector<uint8_t> sound(0x30000);
		const bool tlcs90 = strcmp(d->name, "raphero") == 0;
		for (size_t i = 0; i + 1 < sound.size(); i += 2)
		{
			sound[i] = tlcs90 ? 0xc8 : 0x18;
			sound[i + 1] = 0xfe;
		}
		ASSERT_TRUE(rom_set_write(d, { { REGION_CPU1, waiting_program(ROMREGION_GETLENGTH(romlist_first_region(d))) }, { REGION_CPU2, sound } },
		                          dir.file("roms")));
		EXPECT_EQ(run(std::string(d->name) + " -rompath roms -video none -nothrottle -seconds_to_run 1"), 0) << file_text(dir.file("err.txt"));
	}
}

// Double Dealer draws nothing and has no sound.
TEST_F(Nmk16Program, DoubleDealerStaysBlackAndSilent)
{
	const game_driver *d = find_set("ddealer");
	ASSERT_TRUE(rom_set_write(d, { { REGION_CPU1, waiting_program(0x40000) } }, dir.file("roms")));
	ASSERT_EQ(run("ddealer -rompath roms -video none -nothrottle -seconds_to_run 1 -snapshot_directory snap -wavwrite out.wav"), 0)
		<< file_text(dir.file("err.txt"));
	int width = 0, height = 0;
	std::vector<uint32_t> pixels;
	ASSERT_TRUE(read_png_pixels(dir.file("snap/ddealer/final.png"), width, height, pixels));
	EXPECT_EQ(width, 256);
	EXPECT_EQ(height, 224);
	for (uint32_t p : pixels)
		ASSERT_EQ(p, 0u);
	std::vector<uint8_t> wav;
	ASSERT_TRUE(read_file(dir.file("out.wav"), wav));
	ASSERT_GE(wav.size(), 44u);
	for (size_t i = 44; i < wav.size(); i++)
		ASSERT_EQ(wav[i], 0) << "at byte " << i;
}

} // namespace
