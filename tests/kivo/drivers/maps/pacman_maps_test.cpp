// The address maps and handlers of the Pac-Man family boards in running machines: each
// case starts a set on ROMs filled with a known pattern, and at its second frame reads
// and writes the CPU's spaces as the program would. This program has its own driver
// list: the family's records with a test init.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "clifront.h"
#include "cpuintrf.h"
#include "driver.h"
#include "emupal.h"
#include "fileio.h"
#include "state.h"
#include "inptport.h"
#include "kivo.h"
#include "memory.h"
#include "options.h"
#include "pacmanset.h"
#include "romload.h"
#include "romset.h"
#include "sound/ay8910.h"
#include "sound/namco.h"
#include "tempdir.h"
#include "video/generic.h"

extern const game_driver puckman_driver, alibaba_driver, cannonbp_driver, bigbucks_driver, rocktrv2_driver,
	mschamp_driver, crush4_driver, vanvan_driver, pengo_driver, jrpacmbl_driver, ponpoko_driver, dremshpr_driver,
	piranha_driver, nmouse_driver, mspacman_driver, woodpek_driver, theglobp_driver;

#define FAMILY_RECORDS &puckman_driver, &alibaba_driver, &cannonbp_driver, &bigbucks_driver, &rocktrv2_driver, \
	&mschamp_driver, &crush4_driver, &vanvan_driver, &pengo_driver, &jrpacmbl_driver, &ponpoko_driver, &dremshpr_driver, \
	&piranha_driver, &nmouse_driver, &mspacman_driver, &woodpek_driver, &theglobp_driver
constexpr int FAMILY_RECORD_COUNT = 17;

namespace {

using check_fn = std::function<void()>;
check_fn current_check;
const game_driver *current_original;
int frames;
bool checked;

int check_at_frame = 2;

void check_frame(running_machine *machine)
{
	if (++frames == check_at_frame)
	{
		cpuintrf_push_context(0);
		current_check();
		cpuintrf_pop_context();
		checked = true;
		schedule_exit(machine);
	}
}

check_fn after_init;

void test_init(running_machine *machine)
{
	if (current_original->driver_init != nullptr)
		current_original->driver_init(machine);
	if (after_init)
		after_init();
	add_frame_callback(machine, check_frame);
}

// The family's records, each with the test init in place of its own.
struct test_records
{
	game_driver records[FAMILY_RECORD_COUNT];
	const game_driver *list[FAMILY_RECORD_COUNT + 1];
	test_records()
	{
		const game_driver *originals[FAMILY_RECORD_COUNT] = { FAMILY_RECORDS };
		for (int i = 0; i < FAMILY_RECORD_COUNT; i++)
		{
			records[i] = *originals[i];
			records[i].driver_init = test_init;
			list[i] = &records[i];
		}
		list[FAMILY_RECORD_COUNT] = nullptr;
	}
};
test_records test_list;

bool name_is_pengo()
{
	return strcmp(current_original->name, "pengo") == 0 || strcmp(current_original->name, "jrpacmbl") == 0;
}

const game_driver *original_of(const char *name)
{
	for (const game_driver *d : { FAMILY_RECORDS })
		if (strcmp(d->name, name) == 0)
			return d;
	return nullptr;
}

// Byte i of every region: its 4 KB page in the high nibble, its low 4 address bits in the
// low one, and its 8-byte quarter of 32 bytes mixed into the top two bits.
uint8_t pattern(uint32_t i)
{
	return uint8_t(((i >> 12) << 4) | (i & 15)) ^ uint8_t(((i >> 3) & 3) << 6);
}

// Writes (or reads) the whole machine state as the core's state files hold it: the
// global items, then each CPU's.
bool state_file(const std::string &name, bool saving)
{
	fileio_file *file;
	const uint32_t flags = saving ? (OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS) : OPEN_FLAG_READ;
	if (fileio_open("state_directory", name.c_str(), flags, &file) != FILERR_NONE)
		return false;
	if (saving ? state_save_begin_save(file) : state_save_begin_load(file))
	{
		fileio_close(file);
		return false;
	}
	state_save_tag_push(0);
	saving ? state_save_write_tag() : state_save_read_tag();
	state_save_tag_pop();
	for (int cpunum = 0; cpunum < cpu_gettotalcpu(); cpunum++)
	{
		cpuintrf_push_context(cpunum);
		activecpu_reset_banking();
		state_save_tag_push(cpunum + 1);
		saving ? state_save_write_tag() : state_save_read_tag();
		state_save_tag_pop();
		if (!saving)
			activecpu_reset_banking();
		cpuintrf_pop_context();
	}
	saving ? state_save_end_save() : state_save_end_load();
	fileio_close(file);
	return true;
}

} // namespace

const game_driver *const drivers[FAMILY_RECORD_COUNT + 1] = {
	test_list.list[0], test_list.list[1], test_list.list[2], test_list.list[3], test_list.list[4], test_list.list[5],
	test_list.list[6], test_list.list[7], test_list.list[8], test_list.list[9], test_list.list[10], test_list.list[11],
	test_list.list[12], test_list.list[13], test_list.list[14], test_list.list[15], test_list.list[16], nullptr
};

namespace {

class PacmanMaps : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-pacmaps" };
	char previous_dir[4096] = "";

	void SetUp() override
	{
		ASSERT_NE(getcwd(previous_dir, sizeof(previous_dir)), nullptr);
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
	}
	void TearDown() override { EXPECT_EQ(chdir(previous_dir), 0); }

	// Runs the set on the given files, or on ROMs of the pattern when there are none.
	void run(const char *name, check_fn check, bool files_written = false,
	         const std::function<void(std::vector<uint8_t> &)> &patch_program = nullptr)
	{
		current_original = original_of(name);
		ASSERT_NE(current_original, nullptr);
		// every region filled with the pattern of its own offsets
		rom_region_images images;
		for (const rom_entry *region = romlist_first_region(current_original); region != nullptr; region = romlist_next_region(region))
		{
			std::vector<uint8_t> &image = images[ROMREGION_GETTYPE(region)];
			image.resize(ROMREGION_GETLENGTH(region));
			for (uint32_t i = 0; i < image.size(); i++)
				image[i] = pattern(i);
		}
		// the program spins on "jr $" where the board starts it (the two-game boards
		// start at 0x10000 or 0x18000 of "cpu1")
		std::vector<uint8_t> &program = images[REGION_CPU1];
		for (uint32_t start : { 0x00000u, 0x10000u, 0x18000u })
			if (start + 1 < program.size())
			{
				program[start] = 0x18;
				program[start + 1] = 0xfe;
			}
		if (patch_program)
			patch_program(program);
		if (!files_written)
		{
			ASSERT_TRUE(rom_set_write(current_original, images, dir.file("roms")));
		}

		options *opts = core_options_create(nullptr);
		options_put_string(opts, "inipath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "rompath", dir.file("roms").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_bool(opts, "throttle", 0, OPTION_PRIORITY_CMDLINE);
		options_put_bool(opts, "sound", 0, OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "state_directory", dir.file("sta").c_str(), OPTION_PRIORITY_CMDLINE);
		options_put_string(opts, "<UNADORNED0>", name, OPTION_PRIORITY_CMDLINE);
		current_check = check;
		frames = 0;
		checked = false;
		EXPECT_EQ(machine_run(opts), 0);
		EXPECT_TRUE(checked);
		options_release(opts);
	}
};

TEST_F(PacmanMaps, PacmanMirrorsAndPorts)
{
	run("puckman", [] {
		EXPECT_EQ(program_read_byte_8(0x4800), 0xff);
		EXPECT_EQ(program_read_byte_8(0xe9ff), 0xff);
		program_write_byte_8(0x4123, 0x5a);
		EXPECT_EQ(program_read_byte_8(0xc123), 0x5a) << "tile RAM repeats at 0xc000";
		EXPECT_EQ(videoram[0x123], 0x5a);
		EXPECT_EQ(program_read_byte_8(0x8123), program_read_byte_8(0x0123)) << "ROM repeats at 0x8000";
		EXPECT_EQ(program_read_byte_8(0x503f), input_port_read_by_index(0) & 0xff);
		EXPECT_EQ(program_read_byte_8(0x5fff), 0x00) << "DSW 2";
		EXPECT_EQ(program_read_byte_8(0xd080), 0xc9) << "DSW 1 defaults";
		program_write_byte_8(0x5f6d, 0x33);
		EXPECT_EQ(spriteram_2[0x0d], 0x33) << "sprite coordinates through a mirror";
	});
}

// Code that jumps into the port range where the sprite-coordinate RAM is write-only
// fetches the input port there: IN1 reads 0xff, RST 38h, and the program spins at 0x38
// with the address after the port on the stack. Code running off the end of the ROM,
// or on through the RAM, meets the 0xff of 0x4800-0x4bff or of IN0 the same way.
TEST_F(PacmanMaps, CodeInThePortRangeFetchesThePorts)
{
	struct jump { uint16_t target, pushed; };
	for (const jump &j : { jump{ 0x5061, 0x5062 }, jump{ 0x3f00, 0x4801 }, jump{ 0x4c00, 0x5001 } })
	{
		SCOPED_TRACE(j.target);
		run("puckman", [j] {
			EXPECT_EQ(program_read_byte_8(0x5000), 0xff) << "IN0 at rest";
			EXPECT_EQ(program_read_byte_8(0x5061), 0xff) << "IN1 at rest";
			EXPECT_EQ(activecpu_get_info_int(CPUINFO_INT_PC), 0x0038);
			EXPECT_EQ(program_read_byte_8(0x4fee) | program_read_byte_8(0x4fef) << 8, j.pushed);
		}, false, [j](std::vector<uint8_t> &program) {
			std::fill(program.begin() + 0x3a, program.begin() + 0x4000, 0x00);   // NOPs up to the RAM
			const uint8_t start[] = { 0x31, 0xf0, 0x4f,   // LD SP,4FF0
			                          0xc3, uint8_t(j.target), uint8_t(j.target >> 8) };   // JP target
			std::copy(std::begin(start), std::end(start), program.begin());
			program[0x38] = 0x18;   // JR $
			program[0x39] = 0xfe;
		});
	}
}

TEST_F(PacmanMaps, CannonBallHasRamAt0x4800)
{
	run("cannonbp", [] {
		program_write_byte_8(0x4900, 0xa5);
		EXPECT_EQ(program_read_byte_8(0x4900), 0xa5);
	});
}

TEST_F(PacmanMaps, AliBabaSoundAndSpriteWritesAndCounters)
{
	run("alibaba", [] {
		program_write_byte_8(0x5055, 0x12);
		EXPECT_EQ(spriteram_2[5], 0x12);
		program_write_byte_8(0x5065, 0x07);
		EXPECT_EQ(namco_register_ram[0x15], 0x07);
		program_write_byte_8(0x5045, 0x03);
		EXPECT_EQ(namco_register_ram[0x05], 0x03);
		int ones = 0;
		for (int i = 1; i <= 1023; i++)
			ones += program_read_byte_8(0x50c1);
		EXPECT_EQ(ones, 0);
		EXPECT_EQ(program_read_byte_8(0x50c1), 1) << "the 1024th read";
		EXPECT_LE(program_read_byte_8(0x50c0), 0x0f);
		EXPECT_EQ(program_read_byte_8(0x50c5), 0xff);
		program_write_byte_8(0x9123, 0x77);
		EXPECT_EQ(program_read_byte_8(0x9d23), 0x77) << "RAM at 0x9000 repeats every 1 KB";
		EXPECT_EQ(program_read_byte_8(0xb923), program_read_byte_8(0xa123)) << "ROM at 0xa000 repeats every 2 KB";
	});
}

TEST_F(PacmanMaps, BigBucksQuestionsThroughInvertedPortAddresses)
{
	run("bigbucks", [] {
		program_write_byte_8(0x6000, 2);
		// bank 2 of the 64 KB banks
		EXPECT_EQ(io_read_byte_8(0xffff), pattern(0x20000));
		EXPECT_EQ(io_read_byte_8(0x0000), pattern(0x2ffff));
		EXPECT_EQ(io_read_byte_8(0xfedc), pattern(0x20123));
	});
}

TEST_F(PacmanMaps, RockNRollTriviaQuestionBankAndSecondDipPort)
{
	run("rocktrv2", [] {
		program_write_byte_8(0x5ff0, 3);
		// bank 3 of the 32 KB banks starts at 0x18000
		EXPECT_EQ(program_read_byte_8(0x8000), pattern(0x18000));
		EXPECT_EQ(program_read_byte_8(0x9234), pattern(0x19234));
		EXPECT_EQ(program_read_byte_8(0x5fff), input_port_read_by_index(3) & 0xff);
		EXPECT_EQ(memory_region_base(REGION_CPU1)[0x7fee], 0x6d);
		EXPECT_EQ(memory_region_base(REGION_CPU1)[0x7ffe], 0xa7);
	});
}

TEST_F(PacmanMaps, ChampionEditionStartsTheSecondHalfAndCountsOnPort0)
{
	run("mschamp", [] {
		// "Game" defaults to "Champion Edition": the halves at 0x18000 and 0x1c000
		EXPECT_EQ(program_read_byte_8(0x0002), pattern(0x18002));
		EXPECT_EQ(program_read_byte_8(0x8005), pattern(0x1c005));
		const uint8_t first = io_read_byte_8(0x00);
		EXPECT_EQ(io_read_byte_8(0x1200), uint8_t(first + 1)) << "8 address bits";
		EXPECT_EQ(io_read_byte_8(0x00), uint8_t(first + 2));
	});
}

TEST_F(PacmanMaps, KuralTwtAlwaysStartsTheSecondHalf)
{
	run("crush4", [] {
		EXPECT_EQ(program_read_byte_8(0x0002), pattern(0x18002));
	});
}

TEST_F(PacmanMaps, VanVanRomMirrorAndBackground)
{
	run("vanvan", [] {
		EXPECT_EQ(program_read_byte_8(0x9123), pattern(0x8123)) << "0x8000-0x8fff repeats at 0x9000";
		EXPECT_EQ(program_read_byte_8(0xb123), pattern(0x8123));
		program_write_byte_8(0x5001, 1);
		EXPECT_EQ(palette_entry_get_color(current_machine->palette_object, 0) & 0xffffff, 0xaaaaaau);
		program_write_byte_8(0x5001, 0);
		EXPECT_EQ(palette_entry_get_color(current_machine->palette_object, 0) & 0xffffff, 0u);
	});
}

TEST_F(PacmanMaps, PengoPortsAndBanks)
{
	run("pengo", [] {
		EXPECT_EQ(program_read_byte_8(0x9000), 0xcc) << "DSW1: coin A 0x0c, coin B 0xc0";
		EXPECT_EQ(program_read_byte_8(0x90ff), input_port_read_by_index(0) & 0xff);
		program_write_byte_8(0x8ff3, 0x44);
		EXPECT_EQ(spriteram[3], 0x44);
		program_write_byte_8(0x9023, 0x55);
		EXPECT_EQ(spriteram_2[3], 0x55);
	});
}

TEST_F(PacmanMaps, JrPacmanBootlegOnPengoHardware)
{
	run("jrpacmbl", [] {
		EXPECT_EQ(program_read_byte_8(0x904f), input_port_read_by_index(2) & 0xff);
		program_write_byte_8(0x8785, 0x66);
		EXPECT_EQ(videoram[0x785], 0x66);
	});
}

TEST_F(PacmanMaps, SavedStateLoadsAndSavesAgainByteForByte)
{
	for (const char *name : { "puckman", "mschamp", "pengo", "jrpacmbl" })
	{
		SCOPED_TRACE(name);
		run(name, [] {
			// leave some state of our own behind: banks, tiles, sprites, sound registers
			program_write_byte_8(name_is_pengo() ? 0x9047 : 0x5003, 1);
			ASSERT_TRUE(state_file("first.sta", true));
			const uint8_t tile = videoram[0x123];
			videoram[0x123] = uint8_t(~tile);
			ASSERT_TRUE(state_file("first.sta", false));
			EXPECT_EQ(videoram[0x123], tile) << "the load brings the tile RAM back";
			ASSERT_TRUE(state_file("second.sta", true));
		});
		std::vector<uint8_t> first, second;
		ASSERT_TRUE(read_file(dir.file("sta/first.sta"), first));
		ASSERT_TRUE(read_file(dir.file("sta/second.sta"), second));
		EXPECT_GT(first.size(), 0x1000u);
		EXPECT_TRUE(first == second);
	}
}

// The four ports the board reads, all bits high, and the speed-up setting with the
// default under test.
input_port_token speed_ports[] = {
	PORT_START_TAG("IN0") PORT_BIT(0xff, 0xff, IPT_UNUSED)
	PORT_START_TAG("IN1") PORT_BIT(0xff, 0xff, IPT_UNUSED)
	PORT_START_TAG("DSW 1") PORT_BIT(0xff, 0xff, IPT_UNUSED)
	PORT_START_TAG("DSW 2") PORT_BIT(0xff, 0xff, IPT_UNUSED)
	PORT_START_TAG("FAKE")
	PORT_BIT(0x01, IP_ACTIVE_HIGH, IPT_BUTTON1) PORT_NAME("2x Speed (Cheat)")
	PORT_CONFNAME(0x06, 0x00, "2x Speed Cheat")
	PORT_CONFSETTING(0x00, "Disabled")
	PORT_CONFSETTING(0x02, "Enabled Always")
	PORT_CONFSETTING(0x04, "Enabled with Button")
	IPT_INT(IPTOK_END)
};

TEST_F(PacmanMaps, SpeedUpSettingAddsTheMidFrameInterrupt)
{
	// where the tokens hold the defaults: four ports of 6 tokens, the tag of "FAKE", then
	// the button's field (kind, type, mask, default), its name (2) and the setting's
	// (kind, mask, default)
	const size_t button_default = 4 * 6 + 2 + 3, setting_default = button_default + 1 + 2 + 2;
	ASSERT_EQ(speed_ports[button_default - 3].i, uintptr_t(IPTOK_FIELD));
	ASSERT_EQ(speed_ports[setting_default - 2].i, uintptr_t(IPTOK_CONFIG_NAME));

	std::string error;
	const pacman_set set = pacman_set_build(false, error);
	ASSERT_FALSE(set.program.empty()) << error;
	ASSERT_TRUE(pacman_set_write(set, dir.file("roms")));

	struct speed_case { uintptr_t setting, button; int per_frame; };
	const speed_case cases[] = {
		{ 0x00, 0, 1 }, { 0x00, 1, 1 }, { 0x02, 0, 2 }, { 0x04, 0, 1 }, { 0x04, 1, 2 },
	};
	game_driver &record = test_list.records[0];
	const input_port_token *own_ports = record.input_ports;
	record.input_ports = speed_ports;
	check_at_frame = 41;
	for (const speed_case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << "setting " << c.setting << " button " << c.button);
		speed_ports[setting_default].i = c.setting;
		speed_ports[button_default].i = c.button;
		const int per_frame = c.per_frame;
		run("puckman", [per_frame] {
			// the program counts its interrupts at 0x4c00; it enables them in its first frame
			const int count = program_read_byte_8(0x4c00) | program_read_byte_8(0x4c01) << 8;
			EXPECT_GE(count, 38 * per_frame);
			EXPECT_LE(count, 40 * per_frame);
		}, true);
	}
	check_at_frame = 2;
	record.input_ports = own_ports;
}

TEST_F(PacmanMaps, PonpokoGraphicsAreReorderedBeforeDecoding)
{
	// "gfx1" holds pattern(i) at offset i when loaded
	after_init = [] {
		const uint8_t *gfx = memory_region_base(REGION_GFX1);
		EXPECT_EQ(gfx[0], pattern(8)) << "tile bytes 0-7 and 8-15 exchanged";
		EXPECT_EQ(gfx[0x18], pattern(0x10));
		EXPECT_EQ(gfx[0x1000], pattern(0x1018)) << "sprite quarter 0 is the old quarter 3";
		EXPECT_EQ(gfx[0x1009], pattern(0x1001)) << "quarter 1 the old quarter 0";
		EXPECT_EQ(gfx[0x1012], pattern(0x100a)) << "quarter 2 the old quarter 1";
		EXPECT_EQ(gfx[0x101f], pattern(0x1017)) << "quarter 3 the old quarter 2";
	};
	run("ponpoko", [] {});
	after_init = nullptr;
}

TEST_F(PacmanMaps, DreamShopperPsgThroughPorts6And7)
{
	run("dremshpr", [] {
		io_write_byte_8(0x07, 0x07);
		io_write_byte_8(0x06, 0x3e);
		EXPECT_EQ(AY8910_read_port_0_r(0), 0x3e);
	});
}

// The vector byte the program writes to port 0, as the Z80 receives it: interrupt mode
// 2 with I = 0x3f reads the handler's address at 0x3f00 + vector. Every table word
// there points at a handler that stores 0xbb; the words at the vectors the boards
// substitute point at one that stores 0xaa.
TEST_F(PacmanMaps, VectorBytesAsEachBoardPassesThemOn)
{
	struct vector_case { const char *set; uint8_t written; uint8_t marker; };
	const vector_case cases[] = {
		{ "puckman", 0xfa, 0xbb },
		{ "piranha", 0xfa, 0xaa }, { "piranha", 0xfc, 0xbb },
		{ "nmouse", 0xbf, 0xaa }, { "nmouse", 0xc6, 0xaa }, { "nmouse", 0x10, 0xbb },
	};
	for (const vector_case &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.set << " vector " << int(c.written));
		const std::string source = "VEC: equ " + std::to_string(c.written) + R"(
	org 0
	di
	ld sp, 0x4fe0
	xor a
	ld (0x4c00), a
	ld a, VEC
	out (0), a
	ld a, 0x3f
	ld i, a
	im 2
	ld a, 1
	ld (0x5000), a
	ei
idle:	ld (0x50c0), a
	jr idle
)";
		ASSERT_TRUE(write_file(dir.file("vec.asm"), source.data(), source.size()));
		ASSERT_EQ(system(("z80asm -o '" + dir.file("vec.bin") + "' '" + dir.file("vec.asm") + "'").c_str()), 0);
		std::vector<uint8_t> program;
		ASSERT_TRUE(read_file(dir.file("vec.bin"), program));
		program.resize(0x10000, 0);
		const uint8_t store_aa[] = { 0x3e, 0xaa, 0x32, 0x00, 0x4c, 0xfb, 0xed, 0x4d };   // ld a,0xaa; ld (0x4c00),a; ei; reti
		const uint8_t store_bb[] = { 0x3e, 0xbb, 0x32, 0x00, 0x4c, 0xfb, 0xed, 0x4d };
		std::copy(std::begin(store_aa), std::end(store_aa), program.begin() + 0x2000);
		std::copy(std::begin(store_bb), std::end(store_bb), program.begin() + 0x3030);
		std::fill(program.begin() + 0x3f00, program.begin() + 0x4000, 0x30);
		for (uint32_t vector : { 0x78u, 0x3cu, 0x40u })
		{
			program[0x3f00 + vector] = 0x00;
			program[0x3f01 + vector] = 0x20;
		}
		current_original = original_of(c.set);
		ASSERT_TRUE(rom_set_write(current_original, { { REGION_CPU1, program } }, dir.file("roms")));
		const uint8_t marker = c.marker;
		run(c.set, [marker] {
			EXPECT_EQ(program_read_byte_8(0x4c00), marker);
		}, true);
	}
}

TEST_F(PacmanMaps, SecondRomAreasAndBankOne)
{
	// Ms. Pac-Man and the Epos boards read bank 1, which shows the program ROM as loaded:
	// at 0x8000 on Ms. Pac-Man the ROMs loaded there, on the Epos boards a mirror
	run("mspacman", [] {
		EXPECT_EQ(program_read_byte_8(0x0123), pattern(0x0123));
		EXPECT_EQ(program_read_byte_8(0x8123), pattern(0x8123));
		program_write_byte_8(0x0123, 0);
		EXPECT_EQ(program_read_byte_8(0x0123), pattern(0x0123)) << "writes are ignored";
	});
	run("theglobp", [] {
		EXPECT_EQ(program_read_byte_8(0x8123), pattern(0x0123));
	});
	// the boards with a second ROM area at 0x8000
	run("woodpek", [] {
		EXPECT_EQ(program_read_byte_8(0x8123), pattern(0x8123));
		EXPECT_EQ(program_read_byte_8(0xb123), pattern(0xb123));
	});
}

} // namespace
