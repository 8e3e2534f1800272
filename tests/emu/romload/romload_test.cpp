// ROM loading through whole runs: ROM sets in folders and ZIP archives along "rompath",
// the parent chain, every entry type and file flag, BIOS choice, byte-order conversion,
// the report texts with their exit codes, and ROM-list definition faults.
// This program has its own driver list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "chd.h"
#include "clifront.h"
#include "cpuintrf.h"
#include "driver.h"
#include "hash.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "options.h"
#include "outputcapture.h"
#include "romload.h"
#include "tempdir.h"
#include "testcpu.h"
#include "zipbuilder.h"

namespace {

/***************************************************************************
    ROM FILES OF THE TESTS
***************************************************************************/

// One ROM image: deterministic contents and its hash string, computed before the tests.
struct test_rom
{
	const char *name;
	uint32_t length;
	uint32_t seed;
	char hash[HASH_BUF_SIZE];
	std::vector<uint8_t> data;
};

test_rom r_main = { "main.bin", 0x2000, 1, {}, {} };
test_rom r_cont = { "cont.bin", 0x2000, 2, {}, {} };
test_rom r_even = { "even.bin", 0x800, 3, {}, {} };
test_rom r_odd = { "odd.bin", 0x800, 4, {}, {} };
test_rom r_lo = { "lo.bin", 0x800, 5, {}, {} };
test_rom r_hi = { "hi.bin", 0x800, 6, {}, {} };
test_rom r_swap = { "swap.bin", 0x20000, 7, {}, {} };
test_rom r_ign = { "ign.bin", 0xc00, 8, {}, {} };
test_rom r_be16 = { "be16.bin", 0x10, 9, {}, {} };
test_rom r_le16 = { "le16.bin", 0x10, 10, {}, {} };
test_rom r_be32 = { "be32.bin", 0x12, 11, {}, {} };
test_rom r_grp = { "grp.bin", 0x10, 12, {}, {} };
test_rom r_badsum = { "badsum.bin", 0x100, 13, {}, {} };
test_rom r_short = { "short.bin", 0x100, 14, {}, {} };
test_rom r_shortilv = { "shortilv.bin", 0x100, 15, {}, {} };
test_rom r_redump = { "redump.bin", 0x10, 16, {}, {} };
test_rom r_nogood = { "nogood.bin", 0x10, 17, {}, {} };
test_rom r_own = { "own.bin", 0x100, 18, {}, {} };
test_rom r_shared = { "shared.bin", 0x100, 19, {}, {} };
test_rom r_renamed = { "renamed.bin", 0x100, 20, {}, {} };
test_rom r_broken = { "broken.bin", 0x100, 21, {}, {} };
test_rom r_bios1 = { "bios1.bin", 0x100, 22, {}, {} };
test_rom r_bios2 = { "bios2.bin", 0x100, 23, {}, {} };
test_rom r_common = { "common.bin", 0x80, 24, {}, {} };
test_rom r_present = { "present.bin", 0x100, 25, {}, {} };
test_rom r_cpu = { "cpu.bin", 0x10, 26, {}, {} };

test_rom *const all_roms[] = {
	&r_main, &r_cont, &r_even, &r_odd, &r_lo, &r_hi, &r_swap, &r_ign, &r_be16, &r_le16, &r_be32,
	&r_grp, &r_badsum, &r_short, &r_shortilv, &r_redump, &r_nogood, &r_own, &r_shared, &r_renamed,
	&r_broken, &r_bios1, &r_bios2, &r_common, &r_present, &r_cpu,
};

// Hash strings built from the images: flagged ones, a wrong one and a malformed CRC.
char h_badsum_expected[HASH_BUF_SIZE];
char h_redump[HASH_BUF_SIZE + 8];
char h_badcrc[HASH_BUF_SIZE];

void prepare_roms()
{
	for (test_rom *rom : all_roms)
	{
		rom->data = zip_pattern_data(rom->length, rom->seed);
		hash_compute(rom->hash, rom->data.data(), rom->length, HASH_KIND_CRC | HASH_KIND_SHA1);
	}
	// badsum.bin is expected to hold other data than the file has
	std::vector<uint8_t> other = zip_pattern_data(r_badsum.length, 99);
	hash_compute(h_badsum_expected, other.data(), uint32_t(other.size()), HASH_KIND_CRC | HASH_KIND_SHA1);
	snprintf(h_redump, sizeof(h_redump), "$BD$%s", r_redump.hash);
	// the CRC written with 4 digits; the SHA-1 of the file is right
	char sha1[64];
	hash_get_printable(r_redump.hash, HASH_KIND_SHA1, sha1);
	snprintf(h_badcrc, sizeof(h_badcrc), "c:1234#s:%s#", sha1);
}

std::string display(const char *hash)
{
	char buffer[HASH_BUF_SIZE];
	hash_format(hash, HASH_KIND_CRC | HASH_KIND_SHA1, buffer);
	return buffer;
}

/***************************************************************************
    ROM LISTS
***************************************************************************/

ROM_START(features)
	ROM_REGION(0x8000, REGION_CPU1, 0)
	ROM_LOAD("main.bin", 0x0000, 0x2000, r_main.hash)
	ROM_LOAD("cont.bin", 0x2000, 0x1000, r_cont.hash)
	ROM_CONTINUE(0x4000, 0x1000)
	ROM_RELOAD(0x6000, 0x1000)
	ROM_FILL(0x7000, 0x100, 0x5a)
	ROM_REGION(0x1100, REGION_GFX1, ROMREGION_ERASEFF)
	ROM_LOAD16_BYTE("even.bin", 0, 0x800, r_even.hash)
	ROM_LOAD16_BYTE("odd.bin", 1, 0x800, r_odd.hash)
	ROM_REGION(0x800, REGION_GFX2, 0)
	ROM_LOAD_NIB_LOW("lo.bin", 0, 0x800, r_lo.hash)
	ROM_LOAD_NIB_HIGH("hi.bin", 0, 0x800, r_hi.hash)
	ROM_REGION(0x20000, REGION_USER1, 0)
	ROM_LOAD16_WORD_SWAP("swap.bin", 0, 0x20000, r_swap.hash)
	ROM_REGION(0x1000, REGION_USER2, ROMREGION_ERASEVAL(0x33))
	ROM_LOAD("ign.bin", 0, 0x400, r_ign.hash)
	ROM_IGNORE(0x400)
	ROM_CONTINUE(0x800, 0x400)
	ROM_REGION(0x1000, REGION_USER3, 0)
	ROM_COPY(REGION_CPU1, 0x1000, 0x800, 0x800)
	ROM_REGION(0x10, REGION_USER4, ROMREGION_16BIT | ROMREGION_BE)
	ROM_LOAD("be16.bin", 0, 0x10, r_be16.hash)
	ROM_REGION(0x10, REGION_USER5, ROMREGION_16BIT | ROMREGION_LE)
	ROM_LOAD("le16.bin", 0, 0x10, r_le16.hash)
	ROM_REGION(0x12, REGION_USER6, ROMREGION_32BIT | ROMREGION_BE | ROMREGION_INVERT)
	ROM_LOAD("be32.bin", 0, 0x12, r_be32.hash)
	ROM_REGION(0x12, REGION_USER7, 0)
	ROM_COPY(REGION_USER6, 0, 0, 0x12)
	ROM_REGION(0x20, REGION_USER8, 0)
	ROMX_LOAD("grp.bin", 0, 0x10, r_grp.hash, ROM_GROUPWORD | ROM_SKIP(2) | ROM_REVERSE)
ROM_END

ROM_START(warnset)
	ROM_REGION(0x1000, REGION_CPU1, ROMREGION_ERASEVAL(0xee))
	ROM_LOAD("badsum.bin", 0x000, 0x100, h_badsum_expected)
	ROM_LOAD("short.bin", 0x100, 0x100, r_short.hash)
	ROM_LOAD16_BYTE("shortilv.bin", 0x200, 0x100, r_shortilv.hash)
	ROM_LOAD("badcrc.bin", 0x400, 0x10, h_badcrc)
	ROM_LOAD("redump.bin", 0x500, 0x10, h_redump)
	ROM_LOAD("nogood.bin", 0x600, 0x10, "$ND$")
	ROM_LOAD_OPTIONAL("optional.bin", 0x700, 0x100, r_main.hash)
	ROM_LOAD("nodump.bin", 0x800, 0x10, "$ND$")
	ROM_LOAD("nohash.bin", 0x900, 0x10, "")   // no digest recorded: nothing to warn about
ROM_END

ROM_START(missset)
	ROM_REGION(0x1000, REGION_CPU1, 0)
	ROM_LOAD("present.bin", 0x000, 0x100, r_present.hash)
	ROM_LOAD("gone.bin", 0x100, 0x100, r_main.hash)
	ROM_LOAD("gone2.bin", 0x200, 0x100, r_cont.hash)
	ROM_LOAD_OPTIONAL("optional.bin", 0x300, 0x100, r_main.hash)
ROM_END

ROM_START(zparent)
	ROM_REGION(0x100, REGION_CPU1, 0)
	ROM_LOAD("shared.bin", 0x000, 0x100, r_shared.hash)
ROM_END

ROM_START(zclone)
	ROM_REGION(0x400, REGION_CPU1, 0)
	ROM_LOAD("own.bin", 0x000, 0x100, r_own.hash)
	ROM_LOAD("shared.bin", 0x100, 0x100, r_shared.hash)
	ROM_LOAD("renamed.bin", 0x200, 0x100, r_renamed.hash)
	ROM_LOAD("broken.bin", 0x300, 0x100, r_broken.hash)
ROM_END

ROM_START(biosset)
	ROM_REGION(0x200, REGION_CPU1, 0)
	ROM_SYSTEM_BIOS(0, "first", "First BIOS")
	ROM_SYSTEM_BIOS(1, "second", "Second BIOS")
	ROM_LOAD_BIOS(0, "bios1.bin", 0x000, 0x100, r_bios1.hash)
	ROM_LOAD_BIOS(1, "bios2.bin", 0x000, 0x080, r_bios2.hash)
	ROM_CONTINUE(0x100, 0x080)
	ROM_LOAD("common.bin", 0x180, 0x080, r_common.hash)
ROM_END

ROM_START(diskset)
	ROM_REGION(0x100, REGION_CPU1, 0)
	ROM_LOAD("present.bin", 0x000, 0x100, r_present.hash)
	DISK_REGION(REGION_DISKS)
	DISK_IMAGE("hdd", 0, "s:29c2525d43a696da54648caffac9952cec85fd37#m:6242dd8a3c0b15ef9eafb930b7a7e87f#")
ROM_END

ROM_START(nodisk)
	ROM_REGION(0x100, REGION_CPU1, 0)
	ROM_LOAD("present.bin", 0x000, 0x100, r_present.hash)
	DISK_REGION(REGION_DISKS)
	DISK_IMAGE_READONLY("hdd", 0, "$ND$")
ROM_END

// CPU1 follows a 16-bit big-endian CPU whatever its own flags say; CPU2 follows an
// 8-bit CPU although its flags ask for 16-bit big-endian.
ROM_START(cpuset)
	ROM_REGION(0x10, REGION_CPU1, 0)
	ROM_LOAD("cpu.bin", 0, 0x10, r_cpu.hash)
	ROM_REGION(0x10, REGION_CPU2, ROMREGION_16BIT | ROMREGION_BE)
	ROM_LOAD("cpu.bin", 0, 0x10, r_cpu.hash)
	ROM_REGION(0x10, REGION_CPU3, ROMREGION_16BIT | ROMREGION_BE)
	ROM_LOAD("cpu.bin", 0, 0x10, r_cpu.hash)
ROM_END

// A list replaced by each test that needs one of its own.
// starts as an empty list; tests fill it
rom_entry variable_list[512] = { { reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr } };

/***************************************************************************
    DRIVERS
***************************************************************************/

// What the driver's init function saw: every region by type, the BIOS and the warnings.
std::map<uint32_t, std::vector<uint8_t>> regions;
int seen_bios;
int seen_warnings;
bool init_called;
// What a test does with the first disk while the machine runs.
void (*disk_action)(chd_file *disk);

void capture_init(running_machine *machine)
{
	init_called = true;
	regions.clear();
	for (const memory_region &region : machine->private_data->regions)
		if (region.base != nullptr)
			regions[region.type] = std::vector<uint8_t>(region.base, region.base + region.length);
	seen_bios = rom_system_bios;
	seen_warnings = romload_warning_count();
	if (disk_action != nullptr)
		disk_action(romload_get_disk_handle(0));
	schedule_exit(machine);
}

void construct_plain(machine_config *config)
{
	(void)config;
}

// A test CPU that reports a 16-bit big-endian program bus.
constexpr int CPU_TEST16BE = 67;
void test16be_get_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_INT_DATABUS_WIDTH + 0)
		info->i = 16;
	else if (state == CPUINFO_INT_ENDIANNESS)
		info->i = 1;
	else
		testcpu_get_info(state, info);
}

void construct_cpus(machine_config *config)
{
	machine_config_add_cpu(config, "main", CPU_TEST16BE, 1000000)->flags = CPU_DISABLE;
	machine_config_add_cpu(config, "sub", TESTCPU, 1000000)->flags = CPU_DISABLE;
}

INPUT_PORTS_START(none)
INPUT_PORTS_END

#define TEST_DRIVER(NAME, PARENT, CONSTRUCT, ROM) \
	game_driver NAME##_driver = { "src/kivo/drivers/romtest.c", PARENT, #NAME, #NAME, "2007", "Test", CONSTRUCT, ipt_none, capture_init, ROM, DRIVER_NO_SOUND };

TEST_DRIVER(features, "0", construct_plain, rom_features)
TEST_DRIVER(warnset, "0", construct_plain, rom_warnset)
TEST_DRIVER(missset, "0", construct_plain, rom_missset)
TEST_DRIVER(zparent, "0", construct_plain, rom_zparent)
TEST_DRIVER(zclone, "zparent", construct_plain, rom_zclone)
TEST_DRIVER(biosset, "0", construct_plain, rom_biosset)
TEST_DRIVER(diskset, "0", construct_plain, rom_diskset)
TEST_DRIVER(nodisk, "0", construct_plain, rom_nodisk)
TEST_DRIVER(cpuset, "0", construct_cpus, rom_cpuset)
TEST_DRIVER(noroms, "0", construct_plain, nullptr)
TEST_DRIVER(variable, "0", construct_plain, variable_list)

} // namespace

extern const game_driver *const drivers[] =
{
	&features_driver, &warnset_driver, &missset_driver, &zparent_driver, &zclone_driver,
	&biosset_driver, &diskset_driver, &nodisk_driver, &cpuset_driver, &noroms_driver,
	&variable_driver, nullptr
};

namespace {

/***************************************************************************
    FIXTURE
***************************************************************************/

class RomLoadTest : public testing::Test
{
protected:
	static void SetUpTestSuite() { prepare_roms(); }

	void SetUp() override
	{
		opts = core_options_create(nullptr);
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "rompath", dir.file("roms").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "cfg_directory", dir.file("cfg").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "nvram_directory", dir.file("nvram").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "diff_directory", dir.file("diff").c_str(), OPTION_PRIORITY_CMDLINE);
		set_output_channel(OUTPUT_CHANNEL_ERROR, capture_output, &errors, &prev_error, &prev_error_param);
		set_output_channel(OUTPUT_CHANNEL_WARNING, capture_output, &warnings, &prev_warning, &prev_warning_param);
		regions.clear();
		init_called = false;
		seen_bios = -1;
		seen_warnings = -1;
		testcpu_attach();
		cpuintrf_set_type_info(CPU_TEST16BE, test16be_get_info);
	}

	void TearDown() override
	{
		cpuintrf_set_type_info(CPU_TEST16BE, nullptr);
		testcpu_detach();
		set_output_channel(OUTPUT_CHANNEL_WARNING, prev_warning, prev_warning_param, nullptr, nullptr);
		set_output_channel(OUTPUT_CHANNEL_ERROR, prev_error, prev_error_param, nullptr, nullptr);
		options_release(opts);
	}

	int run(const char *game)
	{
		errors.clear();
		warnings.clear();
		init_called = false;
		options_put_string(opts, "<UNADORNED0>", game, OPTION_PRIORITY_CMDLINE);
		return machine_run(opts);
	}

	// Writes ROM images into the folder of a set.
	void put_folder(const char *set, std::initializer_list<const test_rom *> roms)
	{
		for (const test_rom *rom : roms)
			put_file(set, rom->name, rom->data);
	}

	void put_file(const char *set, const char *name, const std::vector<uint8_t> &data)
	{
		std::string folder = dir.file(std::string("roms/") + set);
		ASSERT_TRUE(make_dirs(folder));
		ASSERT_TRUE(write_file(folder + "/" + name, data));
	}

	bool make_dirs(const std::string &path)
	{
		std::string partial;
		for (size_t pos = 0; pos != std::string::npos;)
		{
			pos = path.find('/', pos + 1);
			partial = path.substr(0, pos);
			if (!partial.empty())
				mkdir(partial.c_str(), 0755);
		}
		return true;
	}

	const std::vector<uint8_t> &region(uint32_t type)
	{
		static const std::vector<uint8_t> none;
		auto it = regions.find(type);
		return (it != regions.end()) ? it->second : none;
	}

	temp_dir dir{ "kivo-romload" };
	options *opts = nullptr;
	std::string errors;
	std::string warnings;
	output_callback prev_error = nullptr;
	void *prev_error_param = nullptr;
	output_callback prev_warning = nullptr;
	void *prev_warning_param = nullptr;
};

std::vector<uint8_t> slice(const std::vector<uint8_t> &data, size_t start, size_t length)
{
	return std::vector<uint8_t>(data.begin() + long(start), data.begin() + long(start + length));
}

/***************************************************************************
    LOADING
***************************************************************************/

TEST_F(RomLoadTest, EveryEntryTypeAndFlagLandsWhereTheListSays)
{
	put_folder("features", { &r_main, &r_cont, &r_even, &r_odd, &r_lo, &r_hi, &r_swap, &r_ign, &r_be16, &r_le16, &r_be32, &r_grp });
	ASSERT_EQ(run("features"), 0) << errors;
	ASSERT_TRUE(init_called);
	EXPECT_EQ(warnings, "") << "a reload is not checked again";
	EXPECT_EQ(seen_warnings, 0);
	EXPECT_EQ(seen_bios, 0) << "no BIOS in the list";

	// plain load, continue, reload from the file's start, fill; the rest cleared
	std::vector<uint8_t> cpu(0x8000, 0);
	std::copy(r_main.data.begin(), r_main.data.end(), cpu.begin());
	std::copy(r_cont.data.begin(), r_cont.data.begin() + 0x1000, cpu.begin() + 0x2000);
	std::copy(r_cont.data.begin() + 0x1000, r_cont.data.end(), cpu.begin() + 0x4000);
	std::copy(r_cont.data.begin(), r_cont.data.begin() + 0x1000, cpu.begin() + 0x6000);
	std::fill(cpu.begin() + 0x7000, cpu.begin() + 0x7100, 0x5a);
	EXPECT_TRUE(region(REGION_CPU1) == cpu);

	// 16-bit interleave into an erased region
	std::vector<uint8_t> gfx1(0x1100, 0xff);
	for (size_t i = 0; i < 0x800; i++)
	{
		gfx1[2 * i] = r_even.data[i];
		gfx1[2 * i + 1] = r_odd.data[i];
	}
	EXPECT_TRUE(region(REGION_GFX1) == gfx1);

	// two 4-bit lanes of the same bytes
	std::vector<uint8_t> gfx2(0x800);
	for (size_t i = 0; i < 0x800; i++)
		gfx2[i] = uint8_t((r_lo.data[i] & 0x0f) | ((r_hi.data[i] << 4) & 0xf0));
	EXPECT_TRUE(region(REGION_GFX2) == gfx2);

	// word-swapped groups across two read chunks
	std::vector<uint8_t> user1(0x20000);
	for (size_t i = 0; i < 0x20000; i += 2)
	{
		user1[i] = r_swap.data[i + 1];
		user1[i + 1] = r_swap.data[i];
	}
	EXPECT_TRUE(region(REGION_USER1) == user1);

	// ignored bytes of a file are skipped in the file, not in the region
	std::vector<uint8_t> user2(0x1000, 0x33);
	std::copy(r_ign.data.begin(), r_ign.data.begin() + 0x400, user2.begin());
	std::copy(r_ign.data.begin() + 0x800, r_ign.data.end(), user2.begin() + 0x800);
	EXPECT_TRUE(region(REGION_USER2) == user2);

	// a copy from an earlier region
	std::vector<uint8_t> user3(0x1000, 0);
	std::copy(r_main.data.begin() + 0x1000, r_main.data.begin() + 0x1800, user3.begin() + 0x800);
	EXPECT_TRUE(region(REGION_USER3) == user3);

	// a big-endian 16-bit region is byte-swapped in pairs on this host; little-endian stays
	std::vector<uint8_t> user4(0x10);
	for (size_t i = 0; i < 0x10; i += 2)
	{
		user4[i] = r_be16.data[i + 1];
		user4[i + 1] = r_be16.data[i];
	}
	EXPECT_TRUE(region(REGION_USER4) == user4);
	EXPECT_TRUE(region(REGION_USER5) == r_le16.data);

	// inverted, then reversed in whole 32-bit elements; the 2 bytes left over are only inverted
	std::vector<uint8_t> user6(0x12);
	for (size_t i = 0; i < 0x12; i++)
		user6[i] = uint8_t(~r_be32.data[i < 0x10 ? (i & ~3u) + 3 - (i & 3) : i]);
	EXPECT_TRUE(region(REGION_USER6) == user6);
	// a copy takes the source as loaded, before its post-processing
	EXPECT_TRUE(region(REGION_USER7) == r_be32.data);

	// reversed word groups with two bytes skipped after each
	std::vector<uint8_t> user8(0x20, 0);
	for (size_t g = 0; g < 8; g++)
	{
		user8[4 * g] = r_grp.data[2 * g + 1];
		user8[4 * g + 1] = r_grp.data[2 * g];
	}
	EXPECT_TRUE(region(REGION_USER8) == user8);
}

TEST_F(RomLoadTest, WarningsAreReportedAndTheGameRuns)
{
	put_folder("warnset", { &r_badsum, &r_redump });
	put_file("warnset", "short.bin", slice(r_short.data, 0, 0x80));
	put_file("warnset", "shortilv.bin", slice(r_shortilv.data, 0, 0x80));
	put_file("warnset", "badcrc.bin", r_redump.data);
	put_file("warnset", "nogood.bin", r_nogood.data);
	put_file("warnset", "nohash.bin", std::vector<uint8_t>(0x10, 0x5a));

	ASSERT_EQ(run("warnset"), 0) << errors;
	ASSERT_TRUE(init_called);
	EXPECT_EQ(errors, "");

	char short_found[HASH_BUF_SIZE], shortilv_found[HASH_BUF_SIZE], badcrc_expected_display[HASH_BUF_SIZE];
	hash_compute(short_found, r_short.data.data(), 0x80, HASH_KIND_CRC | HASH_KIND_SHA1);
	hash_compute(shortilv_found, r_shortilv.data.data(), 0x80, HASH_KIND_CRC | HASH_KIND_SHA1);
	hash_format(h_badcrc, HASH_KIND_CRC | HASH_KIND_SHA1, badcrc_expected_display);
	std::string expected =
		"badsum.bin WRONG CHECKSUMS:\n"
		"    EXPECTED: " + display(h_badsum_expected) + "\n"
		"       FOUND: " + display(r_badsum.hash) + "\n"
		"short.bin WRONG LENGTH (expected: 00000100 found: 00000080)\n"
		"short.bin WRONG CHECKSUMS:\n"
		"    EXPECTED: " + display(r_short.hash) + "\n"
		"       FOUND: " + display(short_found) + "\n"
		"shortilv.bin WRONG LENGTH (expected: 00000100 found: 00000080)\n"
		"shortilv.bin WRONG CHECKSUMS:\n"
		"    EXPECTED: " + display(r_shortilv.hash) + "\n"
		"       FOUND: " + display(shortilv_found) + "\n"
		"badcrc.bin WRONG CHECKSUMS:\n"
		"    EXPECTED: " + badcrc_expected_display + "\n"
		"       FOUND: " + display(r_redump.hash) + "\n"
		"\tInvalid crc checksum treated as 0 (check leading zeros)\n"
		"redump.bin ROM NEEDS REDUMP\n"
		"nogood.bin NO GOOD DUMP KNOWN\n"
		"OPTIONAL optional.bin NOT FOUND\n"
		"nodump.bin NOT FOUND (NO GOOD DUMP KNOWN)\n"
		"WARNING: the game might not run correctly.\n";
	EXPECT_EQ(warnings, expected);
	EXPECT_EQ(seen_warnings, 11);

	const std::vector<uint8_t> &cpu = region(REGION_CPU1);
	ASSERT_EQ(cpu.size(), 0x1000u);
	// the short file's missing bytes keep the erase value
	EXPECT_TRUE(slice(cpu, 0x100, 0x80) == slice(r_short.data, 0, 0x80));
	EXPECT_TRUE(slice(cpu, 0x180, 0x80) == std::vector<uint8_t>(0x80, 0xee));
	// an interleaved load whose only chunk comes up short stores nothing of it
	EXPECT_TRUE(slice(cpu, 0x200, 0x200) == std::vector<uint8_t>(0x200, 0xee));
	// a missing file's bytes are random, not the erase value
	std::vector<uint8_t> optional = slice(cpu, 0x700, 0x100);
	EXPECT_NE(std::count(optional.begin(), optional.end(), 0xee), 0x100);
	EXPECT_GT(std::set<uint8_t>(optional.begin(), optional.end()).size(), 16u);
}

TEST_F(RomLoadTest, MissingRequiredFilesEndTheRunWithCode2)
{
	put_folder("missset", { &r_present });
	EXPECT_EQ(run("missset"), KIVO_ERR_MISSING_FILES);
	EXPECT_FALSE(init_called);
	EXPECT_EQ(warnings, "");
	EXPECT_EQ(errors,
		"gone.bin NOT FOUND\n"
		"gone2.bin NOT FOUND\n"
		"OPTIONAL optional.bin NOT FOUND\n"
		"ERROR: required files are missing, the game cannot be run.\n");
}

TEST_F(RomLoadTest, ZipSetsParentsAndEntriesFoundByCrc)
{
	zip_builder parent;
	parent.add("shared.bin", r_shared.data, true);
	ASSERT_TRUE(make_dirs(dir.file("roms")));
	ASSERT_TRUE(zip_build_file(dir.file("roms/zparent.zip"), parent));

	zip_builder clone;
	clone.add("own.bin", r_own.data, true);
	clone.add("elsewhere.bin", r_renamed.data, false);
	// an entry whose compressed data does not inflate
	clone.add("broken.bin", r_broken.data, true).payload = std::vector<uint8_t>(64, 0xff);
	ASSERT_TRUE(zip_build_file(dir.file("roms/zclone.zip"), clone));

	ASSERT_EQ(run("zclone"), 0) << errors;
	ASSERT_TRUE(init_called);
	const std::vector<uint8_t> &cpu = region(REGION_CPU1);
	ASSERT_EQ(cpu.size(), 0x400u);
	EXPECT_TRUE(slice(cpu, 0x000, 0x100) == r_own.data);
	EXPECT_TRUE(slice(cpu, 0x100, 0x100) == r_shared.data) << "from the parent's archive";
	EXPECT_TRUE(slice(cpu, 0x200, 0x100) == r_renamed.data) << "found by its CRC under another name";

	// the broken entry is a bad dump, not an empty one
	EXPECT_EQ(warnings,
		"broken.bin WRONG CHECKSUMS:\n"
		"    EXPECTED: " + display(r_broken.hash) + "\n"
		"       FOUND: \n"
		"WARNING: the game might not run correctly.\n");
	EXPECT_EQ(seen_warnings, 1);
}

TEST_F(RomLoadTest, BiosOptionChoosesTheFilesToLoad)
{
	struct
	{
		const char *option;
		int bios;
	} cases[] = {
		{ "default", 1 }, { "0", 1 }, { "1", 2 }, { "first", 1 }, { "second", 2 }, { "2", 1 }, { "Second", 1 },
	};
	put_folder("biosset", { &r_common });
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.option);
		// only the chosen BIOS's file is there: the other one is neither counted nor reported
		test_rom *chosen = (c.bios == 1) ? &r_bios1 : &r_bios2;
		test_rom *other = (c.bios == 1) ? &r_bios2 : &r_bios1;
		put_folder("biosset", { chosen });
		remove(dir.file(std::string("roms/biosset/") + other->name).c_str());

		options_put_string(opts, "bios", c.option, OPTION_PRIORITY_CMDLINE);
		ASSERT_EQ(run("biosset"), 0) << errors;
		EXPECT_EQ(warnings, "");
		EXPECT_EQ(seen_bios, c.bios);
		EXPECT_EQ(rom_system_bios, c.bios);
		const std::vector<uint8_t> &cpu = region(REGION_CPU1);
		ASSERT_EQ(cpu.size(), 0x200u);
		std::vector<uint8_t> expected(0x200, 0);
		if (c.bios == 1)
			std::copy(r_bios1.data.begin(), r_bios1.data.end(), expected.begin());
		else
		{
			std::copy(r_bios2.data.begin(), r_bios2.data.begin() + 0x80, expected.begin());
			std::copy(r_bios2.data.begin() + 0x80, r_bios2.data.end(), expected.begin() + 0x100);
		}
		std::copy(r_common.data.begin(), r_common.data.end(), expected.begin() + 0x180);
		EXPECT_TRUE(cpu == expected);
	}
}

TEST_F(RomLoadTest, DiskImagesThatCannotBeFound)
{
	put_folder("diskset", { &r_present });
	EXPECT_EQ(run("diskset"), KIVO_ERR_MISSING_FILES);
	EXPECT_EQ(errors, "hdd.chd NOT FOUND\nERROR: required files are missing, the game cannot be run.\n");
	EXPECT_EQ(romload_get_disk_handle(0), nullptr);

	// without a known good dump a missing disk is only a warning
	put_folder("nodisk", { &r_present });
	EXPECT_EQ(run("nodisk"), 0) << errors;
	EXPECT_EQ(warnings, "hdd.chd NOT FOUND\nWARNING: the game might not run correctly.\n");
	EXPECT_EQ(romload_get_disk_handle(0), nullptr);
}

// The image's header carries the digests the ROM list expects; its data are small.
void put_disk_image(const std::string &file)
{
	ASSERT_EQ(chd_create(file.c_str(), 4 * 512, 512, CHD_CODEC_ZLIB, nullptr), CHD_ERROR_NONE);
	chd_file *chd = nullptr;
	ASSERT_EQ(chd_open(file.c_str(), CHD_OPEN_READWRITE, nullptr, &chd), CHD_ERROR_NONE);
	ASSERT_EQ(chd_compress_begin(chd), CHD_ERROR_NONE);
	std::vector<uint8_t> hunk(512, 0x11);
	for (int i = 0; i < 4; i++)
		ASSERT_EQ(chd_compress_hunk(chd, hunk.data(), nullptr), CHD_ERROR_NONE);
	ASSERT_EQ(chd_compress_finish(chd), CHD_ERROR_NONE);
	chd_header header = *chd_get_header(chd);
	chd_close(chd);
	const uint8_t md5[16] = { 0x62, 0x42, 0xdd, 0x8a, 0x3c, 0x0b, 0x15, 0xef, 0x9e, 0xaf, 0xb9, 0x30, 0xb7, 0xa7, 0xe8, 0x7f };
	const uint8_t sha1[20] = { 0x29, 0xc2, 0x52, 0x5d, 0x43, 0xa6, 0x96, 0xda, 0x54, 0x64, 0x8c, 0xaf, 0xfa, 0xc9, 0x95, 0x2c, 0xec, 0x85, 0xfd, 0x37 };
	memcpy(header.md5, md5, 16);
	memcpy(header.sha1, sha1, 20);
	ASSERT_EQ(chd_set_header(file.c_str(), &header), CHD_ERROR_NONE);
}

TEST_F(RomLoadTest, DiskImagesOpenWithADifferenceFile)
{
	put_folder("diskset", { &r_present });
	put_disk_image(dir.file("roms/diskset/hdd.chd"));
	std::vector<uint8_t> base_before;
	ASSERT_TRUE(read_file(dir.file("roms/diskset/hdd.chd"), base_before));

	// the running machine gets the difference image and writes into it
	static bool disk_seen;
	disk_seen = false;
	disk_action = [](chd_file *disk) {
		ASSERT_NE(disk, nullptr);
		EXPECT_EQ(chd_get_header(disk)->flags & CHD_FLAG_HAS_PARENT, CHD_FLAG_HAS_PARENT);
		std::vector<uint8_t> hunk(512, 0xab);
		EXPECT_EQ(chd_write_hunk(disk, 1, hunk.data()), CHD_ERROR_NONE);
		disk_seen = true;
	};
	EXPECT_EQ(run("diskset"), 0) << errors;
	EXPECT_EQ(errors, "");
	EXPECT_EQ(warnings, "");
	EXPECT_TRUE(disk_seen);
	std::vector<uint8_t> base_after, diff;
	ASSERT_TRUE(read_file(dir.file("roms/diskset/hdd.chd"), base_after));
	EXPECT_TRUE(base_after == base_before) << "the base image is never written";
	EXPECT_TRUE(read_file(dir.file("diff/hdd.dif"), diff));

	// the next run finds the changes in the existing difference file
	disk_seen = false;
	disk_action = [](chd_file *disk) {
		ASSERT_NE(disk, nullptr);
		std::vector<uint8_t> hunk(512);
		EXPECT_EQ(chd_read_hunk(disk, 1, hunk.data()), CHD_ERROR_NONE);
		EXPECT_EQ(hunk, std::vector<uint8_t>(512, 0xab));
		EXPECT_EQ(chd_read_hunk(disk, 2, hunk.data()), CHD_ERROR_NONE);
		EXPECT_EQ(hunk, std::vector<uint8_t>(512, 0x11));
		disk_seen = true;
	};
	EXPECT_EQ(run("diskset"), 0) << errors;
	EXPECT_TRUE(disk_seen);
	disk_action = nullptr;
	EXPECT_EQ(romload_get_disk_handle(0), nullptr) << "closed at the end of the run";

	// an image of a version this build does not know
	std::vector<uint8_t> future(base_before);
	future[15] = 4;
	put_file("diskset", "hdd.chd", future);
	EXPECT_EQ(run("diskset"), KIVO_ERR_MISSING_FILES);
	EXPECT_EQ(errors, "hdd.chd UNSUPPORTED CHD VERSION\nERROR: required files are missing, the game cannot be run.\n");
}

TEST_F(RomLoadTest, CpuRegionsFollowTheirCpu)
{
	put_folder("cpuset", { &r_cpu });
	ASSERT_EQ(run("cpuset"), 0) << errors;
	std::vector<uint8_t> swapped(0x10);
	for (size_t i = 0; i < 0x10; i += 2)
	{
		swapped[i] = r_cpu.data[i + 1];
		swapped[i + 1] = r_cpu.data[i];
	}
	EXPECT_TRUE(region(REGION_CPU1) == swapped) << "16-bit big-endian CPU";
	EXPECT_TRUE(region(REGION_CPU2) == r_cpu.data) << "8-bit CPU";
	EXPECT_TRUE(region(REGION_CPU3) == swapped) << "no CPU: the region's own flags";
}

TEST_F(RomLoadTest, DriverWithoutRomListLoadsNothing)
{
	ASSERT_EQ(run("noroms"), 0) << errors;
	EXPECT_TRUE(init_called);
	EXPECT_TRUE(regions.empty());
	EXPECT_EQ(warnings, "");
}

/***************************************************************************
    DEFINITION FAULTS AND LIMITS
***************************************************************************/

void set_list(std::initializer_list<rom_entry> entries)
{
	size_t count = 0;
	for (const rom_entry &entry : entries)
		variable_list[count++] = entry;
}

rom_entry region_entry(uint32_t length, uint32_t type, uint32_t flags = 0)
{
	return rom_entry{ reinterpret_cast<const char *>(ROMENTRYTYPE_REGION), 0, length, flags, reinterpret_cast<const char *>(uintptr_t(type)) };
}

rom_entry control_entry(uintptr_t type, uint32_t offset, uint32_t length, uint32_t flags, uintptr_t data)
{
	return rom_entry{ reinterpret_cast<const char *>(type), offset, length, flags, reinterpret_cast<const char *>(data) };
}

rom_entry file_entry(const char *name, uint32_t offset, uint32_t length, uint32_t flags = 0)
{
	return rom_entry{ name, offset, length, flags, r_present.hash };
}

const rom_entry END = { reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr };

TEST_F(RomLoadTest, DefinitionFaultsAreFatalAndWriteNothingOutsideTheRegion)
{
	const rom_entry cont = control_entry(ROMENTRYTYPE_CONTINUE, 0x800, 0x100, ROM_INHERITFLAGS, 0);
	struct
	{
		std::vector<rom_entry> list;
		const char *message;
	} cases[] = {
		{ { region_entry(0x1000, REGION_CPU1), cont, END }, "ROM_CONTINUE not preceded by ROM_LOAD" },
		{ { region_entry(0x1000, REGION_CPU1), control_entry(ROMENTRYTYPE_IGNORE, 0, 0x10, ROM_INHERITFLAGS, 0), END }, "ROM_IGNORE not preceded by ROM_LOAD" },
		{ { region_entry(0x1000, REGION_CPU1), control_entry(ROMENTRYTYPE_RELOAD, 0, 0x10, ROM_INHERITFLAGS, 0), END }, "ROM_RELOAD not preceded by ROM_LOAD" },
		{ { region_entry(0x1000, REGION_CPU1), control_entry(ROMENTRYTYPE_FILL, 0xf80, 0x100, 0, 1), END }, "FILL out of memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), control_entry(ROMENTRYTYPE_FILL, 0xfffffff0, 0x20, 0, 1), END }, "FILL out of memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), control_entry(ROMENTRYTYPE_FILL, 0, 0, 0, 1), END }, "FILL has an invalid length" },
		{ { region_entry(0x1000, REGION_CPU1), region_entry(0x100, REGION_CPU2), control_entry(ROMENTRYTYPE_COPY, 0x80, 0x100, REGION_CPU1 << 24, 0), END }, "COPY out of target memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), region_entry(0x100, REGION_CPU2), control_entry(ROMENTRYTYPE_COPY, 0xffffff00, 0x200, REGION_CPU1 << 24, 0), END }, "COPY out of target memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), region_entry(0x100, REGION_CPU2), control_entry(ROMENTRYTYPE_COPY, 0, 0, REGION_CPU1 << 24, 0), END }, "COPY has an invalid length" },
		{ { region_entry(0x100, REGION_CPU2), control_entry(ROMENTRYTYPE_COPY, 0, 0x10, REGION_CPU1 << 24, 0), region_entry(0x1000, REGION_CPU1), END }, "COPY from an invalid region" },
		{ { region_entry(0x1000, REGION_CPU1), region_entry(0x100, REGION_CPU2), control_entry(ROMENTRYTYPE_COPY, 0, 0x100, REGION_CPU1 << 24, 0xf80), END }, "COPY out of source memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), region_entry(0x100, REGION_CPU2), control_entry(ROMENTRYTYPE_COPY, 0, 0x100, REGION_CPU1 << 24, 0xffffff80), END }, "COPY out of source memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), file_entry("present.bin", 0xf80, 0x100), END }, "present.bin out of memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), file_entry("present.bin", 0xffffff00, 0x200), END }, "present.bin out of memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), file_entry("present.bin", 0x900, 0x100, ROM_SKIP(7)), END }, "present.bin out of memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), file_entry("present.bin", 0x000, 0x80), control_entry(ROMENTRYTYPE_CONTINUE, 0xfc0, 0x80, ROM_INHERITFLAGS, 0), END }, "present.bin out of memory region space" },
		{ { region_entry(0x1000, REGION_CPU1), file_entry("present.bin", 0, 0x101, ROM_GROUPWORD), END }, "present.bin length not an even multiple of group size" },
		{ { region_entry(0x1000, REGION_CPU1), file_entry("present.bin", 0, 0), END }, "present.bin has an invalid length" },
	};
	put_folder("variable", { &r_present });
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.message);
		std::copy(c.list.begin(), c.list.end(), variable_list);
		EXPECT_EQ(run("variable"), KIVO_ERR_FATALERROR);
		EXPECT_FALSE(init_called);
		EXPECT_EQ(errors, std::string("Error in RomModule definition: ") + c.message + "\n\n");
	}
}

TEST_F(RomLoadTest, FilesOfAnotherBiosAreSkippedWithTheirChain)
{
	// without the BIOS 2 chain being skipped whole, its continue entry would be taken for
	// a continue without a file
	set_list({
		region_entry(0x200, REGION_CPU1),
		control_entry(ROMENTRYTYPE_SYSTEM_BIOS, 0, 0, ROM_BIOS(1), reinterpret_cast<uintptr_t>("a\0A")),
		control_entry(ROMENTRYTYPE_SYSTEM_BIOS, 0, 0, ROM_BIOS(2), reinterpret_cast<uintptr_t>("b\0B")),
		rom_entry{ "bios1.bin", 0, 0x100, ROM_BIOS(1), r_bios1.hash },
		rom_entry{ "bios2.bin", 0, 0x80, ROM_BIOS(2), r_bios2.hash },
		control_entry(ROMENTRYTYPE_CONTINUE, 0x100, 0x80, ROM_INHERITFLAGS, 0),
		control_entry(ROMENTRYTYPE_RELOAD, 0x180, 0x80, ROM_INHERITFLAGS, 0),
		END,
	});
	put_folder("variable", { &r_bios1 });
	ASSERT_EQ(run("variable"), 0) << errors;
	EXPECT_EQ(warnings, "");
	EXPECT_TRUE(slice(region(REGION_CPU1), 0, 0x100) == r_bios1.data);
	EXPECT_TRUE(slice(region(REGION_CPU1), 0x100, 0x100) == std::vector<uint8_t>(0x100, 0));
}

TEST_F(RomLoadTest, LongReportIsCutButKeepsItsClosingLine)
{
	static std::vector<std::string> names;
	names.clear();
	for (int i = 0; i < 300; i++)
		names.push_back("a_rather_long_missing_file_name_" + std::to_string(i) + ".bin");
	std::vector<rom_entry> list = { region_entry(0x10000, REGION_CPU1) };
	for (int i = 0; i < 300; i++)
		list.push_back(rom_entry{ names[size_t(i)].c_str(), uint32_t(i) * 0x10, 0x10, 0, r_present.hash });
	list.push_back(END);
	ASSERT_LT(list.size(), sizeof(variable_list) / sizeof(variable_list[0]));
	std::copy(list.begin(), list.end(), variable_list);

	EXPECT_EQ(run("variable"), KIVO_ERR_MISSING_FILES);
	EXPECT_LT(errors.size(), 4096u + 1);
	EXPECT_EQ(errors.rfind("a_rather_long_missing_file_name_0.bin NOT FOUND\n", 0), 0u);
	const std::string closing = "ERROR: required files are missing, the game cannot be run.\n";
	ASSERT_GT(errors.size(), closing.size());
	EXPECT_EQ(errors.substr(errors.size() - closing.size()), closing);
}

} // namespace
