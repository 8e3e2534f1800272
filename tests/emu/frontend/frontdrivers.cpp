// Game drivers of the front-end tests. This program has its own driver list.
#include "frontdrivers.h"

#include "cpuintrf.h"
#include "drawgfx.h"
#include "inptport.h"
#include "kivo.h"
#include "mconfig.h"
#include "memory.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/samples.h"

std::vector<uint8_t> rom_pattern(int seed, size_t length)
{
	std::vector<uint8_t> data(length);
	for (size_t i = 0; i < length; i++)
		data[i] = uint8_t(i * seed + (i >> 8) * (seed + 3) + seed);
	return data;
}

// 64 fuses; fuse n is set when (n * 5) mod 7 < 3
const char palgame_fuses_text[] =
	"\x02" "test fuses*\n"
	"QF64*\nF0*\n"
	"L00000 10010011001001100100110010011001*\n"
	"L00032 00110010011001001100100110010011*\n"
	"\x03" "0000";

namespace {

INPUT_PORTS_START(none)
INPUT_PORTS_END

INPUT_PORTS_START(listgame)
	PORT_START
	PORT_BIT(0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP) PORT_4WAY
	PORT_BIT(0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN) PORT_4WAY
	PORT_BIT(0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT) PORT_4WAY
	PORT_BIT(0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT) PORT_4WAY
	PORT_BIT(0x10, IP_ACTIVE_LOW, IPT_BUTTON2) PORT_PLAYER(2)
	PORT_BIT(0x20, IP_ACTIVE_LOW, IPT_COIN2)
	PORT_BIT(0x40, IP_ACTIVE_LOW, IPT_TILT)
	PORT_START
	PORT_BIT(0xff, 0x80, IPT_PADDLE) PORT_MINMAX(0x10, 0xf0) PORT_SENSITIVITY(30) PORT_KEYDELTA(5) PORT_REVERSE
	PORT_START
	PORT_DIPNAME(0x03, 0x02, DEF_STR(Lives))
	PORT_DIPSETTING(0x00, "3")
	PORT_DIPSETTING(0x02, "5 & more")
	PORT_DIPNAME(0x04, 0x00, DEF_STR(Demo_Sounds))
	PORT_DIPSETTING(0x04, DEF_STR(Off))
	PORT_DIPSETTING(0x00, DEF_STR(On))
INPUT_PORTS_END

ROM_START(goodset)
	ROM_REGION(0x2000, REGION_CPU1, 0)
	ROM_LOAD("main.bin", 0x0000, 0x1000, "c:9d6d732a#s:ca5f461a55f06bb5a86e6229bc66e14e416c3e2d#")
	ROM_LOAD("sub.bin", 0x1000, 0x0800, "c:9cc012a0#")
	ROM_CONTINUE(0x1800, 0x0800)
	ROM_REGION(0x0800, REGION_GFX1, ROMREGION_DISPOSE)
	ROM_LOAD("gfx.bin", 0x0000, 0x0800, "c:fbed88c5#s:db94de238b7fa703755f8e723e0e7444e8f476a1#")
ROM_END

ROM_START(cloneset)
	ROM_REGION(0x2000, REGION_CPU1, 0)
	ROM_LOAD("main.bin", 0x0000, 0x1000, "c:9d6d732a#s:ca5f461a55f06bb5a86e6229bc66e14e416c3e2d#")
	ROM_LOAD("clone.bin", 0x1000, 0x1000, "c:d18b3fd9#s:f788d89d18d8a3aea44ef068111fa7e00c8c5ced#")
ROM_END

ROM_START(dumpset)
	ROM_REGION(0x400, REGION_CPU1, 0)
	ROM_LOAD("nodump.bin", 0x000, 0x100, "$ND$")
	ROM_LOAD("baddump.bin", 0x100, 0x100, "$BD$c:52188ded#")
	ROM_LOAD_OPTIONAL("opt.bin", 0x200, 0x100, "c:d901427e#")
ROM_END

ROM_START(biosroot)
	ROM_REGION(0x800, REGION_USER1, 0)
	ROM_SYSTEM_BIOS(0, "std", "Standard")
	ROM_SYSTEM_BIOS(1, "alt", "Alternate & New")
	ROM_LOAD_BIOS(0, "bios.bin", 0x000, 0x400, "c:db19a328#")
	ROM_LOAD_BIOS(1, "biosalt.bin", 0x400, 0x400, "$ND$")
ROM_END

ROM_START(onbios)
	ROM_REGION(0x800, REGION_USER1, 0)
	ROM_LOAD("bios.bin", 0x000, 0x400, "c:db19a328#")
	ROM_REGION(0x400, REGION_CPU1, 0)
	ROM_LOAD("game.bin", 0x000, 0x400, "c:bb25d18e#s:4792e9f3d06b45d4f67eb845120fc6f26b57c1f2#")
ROM_END

ROM_START(diskgame)
	ROM_REGION(0x100, REGION_CPU1, 0)
	ROM_LOAD("boot.bin", 0x000, 0x100, "c:52188ded#")
	DISK_REGION(REGION_DISKS)
	DISK_IMAGE("hdd", 0, "s:0123456789abcdef0123456789abcdef01234567#m:0123456789abcdef0123456789abcdef#")
ROM_END

ROM_START(palgame)
	ROM_REGION(0x100, REGION_PLDS, 0)
	ROM_LOAD("pal.bin", 0x000, 0x00c, "c:7f256c5f#s:d50347df5ab16b322b6a97e87542b89d4073e35a#")
ROM_END

ROM_START(listgame)
	ROM_REGION(0x4000, REGION_CPU1, 0)
	ROM_LOAD("main.bin", 0x0000, 0x1000, "c:9d6d732a#s:ca5f461a55f06bb5a86e6229bc66e14e416c3e2d#")
	ROM_LOAD("list.bin", 0x1000, 0x1000, "c:9cc012a0#")
ROM_END

const rom_entry rom_empty[] = {
	{ reinterpret_cast<const char *>(ROMENTRYTYPE_END), 0, 0, 0, nullptr }
};

ADDRESS_MAP_START(list_program, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x47ff) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

ADDRESS_MAP_START(list_program_w, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x4000, 0x47ff) AM_WRITE(MWA8_RAM)
ADDRESS_MAP_END

void add_screen(machine_config *config, uint32_t format = BITMAP_FORMAT_INDEXED16)
{
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = format;
	screen->defstate.width = 256;
	screen->defstate.height = 224;
	screen->defstate.visarea = { 0, 255, 16, 239 - 16 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
	config->total_colors = 32;
}

void construct_plain(machine_config *config)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
}

const char *const game_samples[] = { "*smpshare", "one.wav", "two.wav", "one.wav", nullptr };
const samples_config game_samples_config = { 2, game_samples, nullptr };
const char *const no_samples[] = { "*smpgame", nullptr };
const samples_config no_samples_config = { 1, no_samples, nullptr };

void construct_samples(machine_config *config)
{
	sound_config *sound = machine_config_add_sound(config, "samples", SOUND_SAMPLES, 0);
	sound->chip_config = &game_samples_config;
}

void construct_nosamples(machine_config *config)
{
	sound_config *sound = machine_config_add_sound(config, "samples", SOUND_SAMPLES, 0);
	sound->chip_config = &no_samples_config;
}

void construct_list(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	cpu->address_map[0] = construct_map_list_program;
	cpu->address_map[1] = construct_map_list_program_w;
	config->video_attributes = VIDEO_TYPE_RASTER;
	add_screen(config);
	machine_config_add_speaker(config, "left", -1, 0, 0);
	machine_config_add_speaker(config, "right", 1, 0, 0);
	sound_config *sound = machine_config_add_sound(config, "samples", SOUND_SAMPLES, 0);
	sound->chip_config = &game_samples_config;
	sound->routes[sound->route_count++] = { -1, "left", 1.0f };
}

#define FRONT_DRIVER(NAME, SOURCE, PARENT, DESC, CONSTRUCT, INPUT, ROM, FLAGS) \
	extern const game_driver NAME##_driver; \
	const game_driver NAME##_driver = { "src/kivo/drivers/" SOURCE, PARENT, #NAME, DESC, "1982", "Test & Co", CONSTRUCT, INPUT, nullptr, ROM, FLAGS };

} // namespace

FRONT_DRIVER(goodset, "auditset", "0", "Good Set", construct_plain, ipt_none, rom_goodset, DRIVER_NO_SOUND)
FRONT_DRIVER(cloneset, "auditset", "goodset", "Clone Set", construct_plain, ipt_none, rom_cloneset, DRIVER_NO_SOUND)
FRONT_DRIVER(dumpset, "auditset", "0", "Dump Set", construct_plain, ipt_none, rom_dumpset, DRIVER_NO_SOUND)
FRONT_DRIVER(biosroot, "auditset", "0", "BIOS Root", construct_plain, ipt_none, rom_biosroot, DRIVER_IS_BIOS | DRIVER_NOT_RUNNABLE | DRIVER_NO_SOUND)
FRONT_DRIVER(onbios, "auditset", "biosroot", "Game on the BIOS", construct_plain, ipt_none, rom_onbios, DRIVER_NO_SOUND)
FRONT_DRIVER(smpgame, "auditset", "0", "Sample Game", construct_samples, ipt_none, rom_empty, 0)
FRONT_DRIVER(smpnone, "auditset", "0", "Sample-less Game", construct_nosamples, ipt_none, rom_empty, 0)
FRONT_DRIVER(diskgame, "auditset", "0", "Disk Game", construct_plain, ipt_none, rom_diskgame, DRIVER_NO_SOUND)
FRONT_DRIVER(palgame, "auditset", "0", "PAL Game", construct_plain, ipt_none, rom_palgame, DRIVER_NO_SOUND)
FRONT_DRIVER(listgame, "listset", "goodset", "List <Game> \"One\"", construct_list, ipt_listgame, rom_listgame,
	DRIVER_ROT270 | DRIVER_WRONG_COLORS | DRIVER_NO_COCKTAIL | DRIVER_SAVE_SUPPORTED)

/***************************************************************************
    DRIVERS WITH FAULTS
***************************************************************************/

namespace {

ROM_START(badrom)
	ROM_REGION(0x100, REGION_CPU1, 0)
	ROM_LOAD("Upper.bin", 0x000, 0x100, "c:0badf00d#")
	ROM_LOAD("past.bin", 0x080, 0x100, "c:0badf00d#")
	ROM_LOAD("hash.bin", 0x000, 0x100, "c:5218xded#")
	ROM_REGION(0x100, 0x20, 0)
ROM_END

ROM_START(badmap)
	ROM_REGION(0x2000, REGION_CPU1, 0)
	ROM_LOAD("prog.bin", 0x0000, 0x2000, "c:0badf00d#")
ROM_END

ROM_START(badgfx)
	ROM_REGION(0x100, REGION_GFX1, 0)
	ROM_LOAD("gfx.bin", 0x000, 0x100, "c:0badf00d#")
ROM_END

const gfx_layout charlayout = { 8, 8, 64, 1, { 0 }, { 0, 1, 2, 3, 4, 5, 6, 7 }, { 0, 8, 16, 24, 32, 40, 48, 56 }, 64, nullptr, nullptr };
const gfx_decode_entry badgfx_decode[] = {
	{ REGION_GFX1, 0, &charlayout, 0, 1, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

INPUT_PORTS_START(badinput)
	PORT_START
	PORT_DIPNAME(0x01, 0x00, DEF_STR(Flip_Screen))
	PORT_DIPSETTING(0x01, DEF_STR(On))
	PORT_DIPSETTING(0x00, DEF_STR(Off))
INPUT_PORTS_END

ADDRESS_MAP_START(bad_program, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

void construct_badmap(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 4000000);
	cpu->address_map[0] = construct_map_bad_program;
}

void construct_nocpu(machine_config *config)
{
	machine_config_add_cpu(config, "main", CPU_TYPE_COUNT - 1, 1000000);
}

void construct_badscreen(machine_config *config)
{
	add_screen(config);
	config->screen[0].defstate.width = 0;
}

void construct_badgfx(machine_config *config)
{
	config->gfx_decode = badgfx_decode;
}

void construct_badroute(machine_config *config)
{
	machine_config_add_speaker(config, "mono", 0, 0, 0);
	sound_config *sound = machine_config_add_sound(config, "samples", SOUND_SAMPLES, 0);
	sound->chip_config = &game_samples_config;
	sound->routes[sound->route_count++] = { -1, "stereo", 1.0f };
}

#define FAULTY_DRIVER(NAME, PARENT, YEAR, DESC, CONSTRUCT, INPUT, ROM, FLAGS) \
	extern const game_driver NAME##_driver; \
	const game_driver NAME##_driver = { "src/kivo/drivers/" #NAME, PARENT, #NAME, DESC, YEAR, "Test", CONSTRUCT, INPUT, nullptr, ROM, FLAGS };

} // namespace

FAULTY_DRIVER(badyear, "0", "198x", "Bad Year", construct_plain, ipt_none, rom_empty, DRIVER_NO_SOUND)
FAULTY_DRIVER(longernamed, "0", "1982", "Long Name", construct_plain, ipt_none, rom_empty, DRIVER_NO_SOUND)
FAULTY_DRIVER(clonecl, "cloneset", "1982", "Clone of a Clone", construct_plain, ipt_none, rom_empty, DRIVER_NO_SOUND)
FAULTY_DRIVER(silent, "0", "1982", "Silent", construct_plain, ipt_none, rom_empty, 0)
FAULTY_DRIVER(samedesc, "0", "1982", "Same Description", construct_plain, ipt_none, rom_empty, DRIVER_NO_SOUND)
extern const game_driver samedes2_driver;
const game_driver samedes2_driver = { "src/kivo/drivers/samedesc", "0", "samedes2", "Same Description", "1982", "Test", construct_plain, ipt_none, nullptr, rom_empty, DRIVER_NO_SOUND };
FAULTY_DRIVER(badrom, "0", "1982", "Bad ROM", construct_plain, ipt_none, rom_badrom, DRIVER_NO_SOUND)
FAULTY_DRIVER(nocpu, "0", "1982", "No CPU", construct_nocpu, ipt_none, rom_empty, DRIVER_NO_SOUND)
FAULTY_DRIVER(badmap, "0", "1982", "Bad Map", construct_badmap, ipt_none, rom_badmap, DRIVER_NO_SOUND)
FAULTY_DRIVER(badscrn, "0", "1982", "Bad Screen", construct_badscreen, ipt_none, rom_empty, DRIVER_NO_SOUND)
FAULTY_DRIVER(badgfx, "0", "1982", "Bad Graphics", construct_badgfx, ipt_none, rom_badgfx, DRIVER_NO_SOUND)
FAULTY_DRIVER(badinput, "0", "1982", "Bad Input", construct_plain, ipt_badinput, rom_empty, DRIVER_NO_SOUND)
FAULTY_DRIVER(badroute, "0", "1982", "Bad Route", construct_badroute, ipt_none, rom_empty, 0)

const faulty_driver faulty_drivers[] = {
	{ &badyear_driver, "src/kivo/drivers/badyear: badyear has an invalid year '198x'\n" },
	{ &longernamed_driver, "src/kivo/drivers/longernamed: longernamed driver name must be 8 characters or less\n" },
	{ &clonecl_driver, "src/kivo/drivers/clonecl: clonecl is a clone of a clone\n" },
	{ &silent_driver, "src/kivo/drivers/silent: silent missing GAME_NO_SOUND flag\n" },
	{ &samedesc_driver, "src/kivo/drivers/samedesc: samedesc is a duplicate description (src/kivo/drivers/samedesc, samedes2)\n"
	                    "src/kivo/drivers/samedesc: samedes2 is a duplicate description (src/kivo/drivers/samedesc, samedesc)\n" },
	{ &badrom_driver,
	  "src/kivo/drivers/badrom: badrom has upper case ROM name Upper.bin\n"
	  "src/kivo/drivers/badrom: badrom has ROM past.bin extending past the defined memory region\n"
	  "badrom: rom 'hash.bin' has an invalid hash string 'c:5218xded#'\n"
	  "src/kivo/drivers/badrom: badrom has invalid ROM_REGION type 20\n" },
	{ &nocpu_driver, "src/kivo/drivers/nocpu: nocpu uses non-present CPU\n" },
	{ &badmap_driver, "src/kivo/drivers/badmap: badmap CPU 0 space 0 memory map entry 0-3FFF extends beyond region 129 size (2000)\n" },
	{ &badscrn_driver, "src/kivo/drivers/badscrn: badscrn screen 0 has invalid display dimensions\n"
	                   "src/kivo/drivers/badscrn: badscrn screen 0 has an invalid display area\n" },
	{ &badgfx_driver, "src/kivo/drivers/badgfx: badgfx has gfx[0] extending past allocated memory\n" },
	{ &badinput_driver, "src/kivo/drivers/badinput: badinput has inverted Off/On dipswitch order\n" },
	{ &badroute_driver, "src/kivo/drivers/badroute: badroute attempting to route sound to non-existant speaker 'stereo'\n" },
};
const int faulty_driver_count = sizeof(faulty_drivers) / sizeof(faulty_drivers[0]);

const game_driver *const drivers[] =
{
	&goodset_driver, &cloneset_driver, &dumpset_driver, &biosroot_driver, &onbios_driver,
	&smpgame_driver, &smpnone_driver, &diskgame_driver, &palgame_driver, &listgame_driver,
	&badyear_driver, &longernamed_driver, &clonecl_driver, &silent_driver, &samedesc_driver, &samedes2_driver,
	&badrom_driver, &nocpu_driver, &badmap_driver, &badscrn_driver, &badgfx_driver,
	&badinput_driver, &badroute_driver,
	nullptr
};
