// Orca's single-CPU Marine Boy board and its relatives (Changes, Looper, Springer,
// Hoccer, Battle Cruiser M-12, Hopper Robo, Wanted): one Z80 with one AY-3-8910 (two on
// Wanted and Battle Cruiser M-12), a background of 8x8 tiles and sprites in spare tile
// RAM. Palette and reset come from the Espial board.
#include "driver.h"
#include "drawgfx.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/espial.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "video/generic.h"
#include "video/marineb.h"

static void machine_reset_marineb(running_machine *machine)
{
	marineb_flip_latch_inverted = 0;
	machine_reset_espial(machine);
}

static void machine_reset_springer(running_machine *machine)
{
	marineb_flip_latch_inverted = 1;
	machine_reset_espial(machine);
}

static ADDRESS_MAP_START( marineb_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READWRITE(MRA8_ROM, MWA8_ROM)
	AM_RANGE(0x8000, 0x87ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x8800, 0x8bff) AM_READWRITE(MRA8_RAM, marineb_videoram_w) AM_BASE(marineb_videoram)
	AM_RANGE(0x8c00, 0x8c3f) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(spriteram)
	AM_RANGE(0x9000, 0x93ff) AM_READWRITE(MRA8_RAM, marineb_colorram_w) AM_BASE(marineb_colorram)
	AM_RANGE(0x9800, 0x9800) AM_WRITE(marineb_column_scroll_w)
	AM_RANGE(0x9a00, 0x9a00) AM_WRITE(marineb_palette_bank_0_w)
	AM_RANGE(0x9c00, 0x9c00) AM_WRITE(marineb_palette_bank_1_w)
	AM_RANGE(0xa000, 0xa000) AM_READWRITE(input_port_0_r, interrupt_enable_w)
	AM_RANGE(0xa001, 0xa001) AM_WRITE(marineb_flipscreen_y_w)
	AM_RANGE(0xa002, 0xa002) AM_WRITE(marineb_flipscreen_x_w)
	AM_RANGE(0xa800, 0xa800) AM_READ(input_port_1_r)
	AM_RANGE(0xb000, 0xb000) AM_READ(input_port_2_r)
	AM_RANGE(0xb800, 0xb800) AM_READWRITE(input_port_3_r, MWA8_NOP)
ADDRESS_MAP_END

static ADDRESS_MAP_START( marineb_io_map, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x08, 0x08) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x09, 0x09) AM_WRITE(AY8910_write_port_0_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( wanted_io_map, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x01, 0x01) AM_WRITE(AY8910_write_port_0_w)
	AM_RANGE(0x02, 0x02) AM_WRITE(AY8910_control_port_1_w)
	AM_RANGE(0x03, 0x03) AM_WRITE(AY8910_write_port_1_w)
ADDRESS_MAP_END

/***************************************************************************
    GRAPHICS
***************************************************************************/

#define MARINEB_CHARLAYOUT(name, count, p0, p1) \
	static const gfx_layout name = \
	{ \
		8, 8, count, 2, { p0, p1 }, \
		{ 0, 1, 2, 3, 64, 65, 66, 67 }, \
		{ 0, 8, 16, 24, 32, 40, 48, 56 }, \
		128, nullptr, nullptr \
	};
MARINEB_CHARLAYOUT(marineb_charlayout, 512, 0, 4)
MARINEB_CHARLAYOUT(wanted_charlayout, 1024, 4, 0)
MARINEB_CHARLAYOUT(hopprobo_charlayout, 1024, 0, 4)

static const gfx_layout marineb_small_spritelayout =
{
	16, 16, 64, 2, { 0, 65536 },
	{ 0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 67, 68, 69, 70, 71 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 128, 136, 144, 152, 160, 168, 176, 184 },
	256, nullptr, nullptr
};

static const gfx_layout marineb_big_spritelayout =
{
	32, 32, 64, 2, { 0, 65536 },
	{ 0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 67, 68, 69, 70, 71,
	  256, 257, 258, 259, 260, 261, 262, 263, 320, 321, 322, 323, 324, 325, 326, 327 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 128, 136, 144, 152, 160, 168, 176, 184,
	  512, 520, 528, 536, 544, 552, 560, 568, 640, 648, 656, 664, 672, 680, 688, 696 },
	1024, nullptr, nullptr
};

static const gfx_layout changes_small_spritelayout =
{
	16, 16, 64, 2, { 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67, 128, 129, 130, 131, 192, 193, 194, 195 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 256, 264, 272, 280, 288, 296, 304, 312 },
	512, nullptr, nullptr
};

static const gfx_layout changes_big_spritelayout =
{
	32, 32, 16, 2, { 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67, 128, 129, 130, 131, 192, 193, 194, 195,
	  512, 513, 514, 515, 576, 577, 578, 579, 640, 641, 642, 643, 704, 705, 706, 707 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 256, 264, 272, 280, 288, 296, 304, 312,
	  1024, 1032, 1040, 1048, 1056, 1064, 1072, 1080, 1280, 1288, 1296, 1304, 1312, 1320, 1328, 1336 },
	2048, nullptr, nullptr
};

#define MARINEB_DECODE(name, chars) \
	static const gfx_decode_entry name[] = \
	{ \
		{ REGION_GFX1, 0, &chars, 0, 64, 0, 0 }, \
		{ REGION_GFX2, 0, &marineb_small_spritelayout, 0, 64, 0, 0 }, \
		{ REGION_GFX2, 0, &marineb_big_spritelayout, 0, 64, 0, 0 }, \
		{ -1, 0, nullptr, 0, 0, 0, 0 } \
	};
MARINEB_DECODE(marineb_gfxdecodeinfo, marineb_charlayout)
MARINEB_DECODE(wanted_gfxdecodeinfo, wanted_charlayout)
MARINEB_DECODE(hopprobo_gfxdecodeinfo, hopprobo_charlayout)

static const gfx_decode_entry changes_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &marineb_charlayout, 0, 64, 0, 0 },
	{ REGION_GFX2, 0x0000, &changes_small_spritelayout, 0, 64, 0, 0 },
	{ REGION_GFX2, 0x1000, &changes_big_spritelayout, 0, 64, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const gfx_decode_entry hoccer_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &marineb_charlayout, 0, 16, 0, 0 },
	{ REGION_GFX2, 0, &changes_small_spritelayout, 0, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static void construct_marineb(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_marineb_map;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_marineb_io_map;
	cpu->vblank_interrupt = nmi_line_pulse;
	cpu->vblank_interrupts_per_frame = 1;

	config->machine_reset = machine_reset_marineb;
	orca_add_screen(config, 256, 256, { 0, 255, 16, 239 }, 5000);
	config->gfx_decode = marineb_gfxdecodeinfo;
	config->total_colors = 256;
	config->palette_init = palette_init_espial;
	config->video_start = video_start_marineb;
	config->video_update = video_update_marineb;

	orca_add_ay8910(config, "8910", 1500000, 0.5f, nullptr);
}

static void construct_changes(machine_config *config)
{
	construct_marineb(config);
	config->gfx_decode = changes_gfxdecodeinfo;
	config->video_update = video_update_changes;
}

static void construct_hoccer(machine_config *config)
{
	construct_marineb(config);
	config->gfx_decode = hoccer_gfxdecodeinfo;
	config->video_update = video_update_hoccer;
}

static void construct_hopprobo(machine_config *config)
{
	construct_marineb(config);
	config->gfx_decode = hopprobo_gfxdecodeinfo;
	config->video_update = video_update_hopprobo;
}

static void construct_springer(machine_config *config)
{
	construct_marineb(config);
	config->machine_reset = machine_reset_springer;
	config->video_update = video_update_springer;
}

static void construct_wanted(machine_config *config)
{
	construct_marineb(config);
	cpu_config *cpu = machine_config_find_cpu(config, "main");
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_wanted_io_map;
	cpu->vblank_interrupt = irq0_line_hold;
	config->gfx_decode = wanted_gfxdecodeinfo;
	config->video_update = video_update_springer;
	// a new "8910" with a quieter route, then the second chip
	sound_config *first = machine_config_find_sound(config, "8910");
	first->route_count = 0;
	first->routes[first->route_count++] = { -1, "mono", 0.25f };
	orca_add_ay8910(config, nullptr, 1500000, 0.25f, nullptr);
}

static void construct_bcruzm12(machine_config *config)
{
	construct_wanted(config);
	config->machine_reset = machine_reset_springer;
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define MARINEB_JOYSTICK(...) \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x3c, IP_ACTIVE_HIGH, IPT_UNKNOWN ) \
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY __VA_ARGS__

#define MARINEB_OFF_ON(mask) \
	PORT_DIPNAME( mask, 0x00, "Unknown" ) \
	PORT_DIPSETTING( 0x00, "Off" ) \
	PORT_DIPSETTING( mask, "On" )

#define MARINEB_LIVES_3_TO_6 \
	PORT_DIPNAME( 0x03, 0x00, "Lives" ) \
	PORT_DIPSETTING( 0x00, "3" ) \
	PORT_DIPSETTING( 0x01, "4" ) \
	PORT_DIPSETTING( 0x02, "5" ) \
	PORT_DIPSETTING( 0x03, "6" )

#define MARINEB_CABINET(mask) \
	PORT_DIPNAME( mask, mask, "Cabinet" ) \
	PORT_DIPSETTING( mask, "Upright" ) \
	PORT_DIPSETTING( 0x00, "Cocktail" )

INPUT_PORTS_START( marineb )
	MARINEB_JOYSTICK( PORT_PLAYER(2) )
	MARINEB_JOYSTICK()

	PORT_START
	MARINEB_LIVES_3_TO_6
	PORT_DIPNAME( 0x1c, 0x00, "Coinage" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x1c, "Free Play" )
	PORT_DIPNAME( 0x20, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "20000 50000" )
	PORT_DIPSETTING( 0x20, "40000 70000" )
	MARINEB_CABINET( 0x40 )
	MARINEB_OFF_ON( 0x80 )

	PORT_START
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_UNKNOWN )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0xc0, IP_ACTIVE_HIGH, IPT_UNKNOWN )
INPUT_PORTS_END

INPUT_PORTS_START( changes )
	MARINEB_JOYSTICK( PORT_PLAYER(2) )
	MARINEB_JOYSTICK()

	PORT_START
	MARINEB_LIVES_3_TO_6
	PORT_DIPNAME( 0x0c, 0x00, "Coinage" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x0c, "Free Play" )
	PORT_DIPNAME( 0x10, 0x00, "1st Bonus Life" )
	PORT_DIPSETTING( 0x00, "20000" )
	PORT_DIPSETTING( 0x10, "40000" )
	PORT_DIPNAME( 0x20, 0x00, "2nd Bonus Life" )
	PORT_DIPSETTING( 0x00, "50000" )
	PORT_DIPSETTING( 0x20, "100000" )
	MARINEB_CABINET( 0x40 )
	MARINEB_OFF_ON( 0x80 )

	PORT_START
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_UNKNOWN )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0xf0, IP_ACTIVE_HIGH, IPT_UNKNOWN )
INPUT_PORTS_END

INPUT_PORTS_START( hoccer )
	MARINEB_JOYSTICK( PORT_PLAYER(2) )
	MARINEB_JOYSTICK()

	PORT_START
	PORT_DIPNAME( 0x01, 0x00, "Cabinet" )
	PORT_DIPSETTING( 0x00, "Upright" )
	PORT_DIPSETTING( 0x01, "Cocktail" )
	PORT_DIPNAME( 0x02, 0x00, "Flip Screen" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x02, "On" )
	PORT_DIPNAME( 0x0c, 0x00, "Unknown" )
	PORT_DIPSETTING( 0x00, "0" )
	PORT_DIPSETTING( 0x04, "1" )
	PORT_DIPSETTING( 0x08, "2" )
	PORT_DIPSETTING( 0x0c, "3" )
	PORT_DIPNAME( 0x30, 0x00, "Lives" )
	PORT_DIPSETTING( 0x00, "3" )
	PORT_DIPSETTING( 0x10, "4" )
	PORT_DIPSETTING( 0x20, "5" )
	PORT_DIPSETTING( 0x30, "6" )
	PORT_DIPNAME( 0xc0, 0x00, "Coinage" )
	PORT_DIPSETTING( 0xc0, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x40, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x80, "1 Coin/3 Credits" )

	PORT_START
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN2 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0xc0, IP_ACTIVE_HIGH, IPT_UNKNOWN )
INPUT_PORTS_END

#define WANTED_JOYSTICK(...) \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_UNUSED ) \
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON1 ) __VA_ARGS__

#define WANTED_PORTS_0_1 \
	PORT_START \
	WANTED_JOYSTICK( PORT_PLAYER(2) ) \
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_START2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_START1 ) \
	PORT_START \
	WANTED_JOYSTICK() \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN1 )

#define WANTED_FLIP_CABINET \
	PORT_DIPNAME( 0x10, 0x10, "Flip Screen" ) \
	PORT_DIPSETTING( 0x10, "Off" ) \
	PORT_DIPSETTING( 0x00, "On" ) \
	MARINEB_CABINET( 0x20 )

#define WANTED_COINAGE(A1B4, A1B2) \
	PORT_DIPNAME( 0xf0, 0x10, "Coinage" ) \
	PORT_DIPSETTING( 0x40, " A 3C/1C  B 3C/1C" ) \
	PORT_DIPSETTING( 0xe0, " A 3C/1C  B 1C/2C" ) \
	PORT_DIPSETTING( 0xf0, " A 3C/1C  B 1C/4C" ) \
	PORT_DIPSETTING( 0x20, " A 2C/1C  B 2C/1C" ) \
	PORT_DIPSETTING( 0xd0, " A 2C/1C  B 1C/1C" ) \
	PORT_DIPSETTING( 0x70, " A 2C/1C  B 1C/3C" ) \
	PORT_DIPSETTING( 0xb0, " A 2C/1C  B 1C/5C" ) \
	PORT_DIPSETTING( 0xc0, " A 2C/1C  B 1C/6C" ) \
	PORT_DIPSETTING( 0x60, A1B4 ) \
	PORT_DIPSETTING( 0x50, A1B2 ) \
	PORT_DIPSETTING( 0x10, " A 1C/1C  B 1C/1C" ) \
	PORT_DIPSETTING( 0x30, " A 1C/2C  B 1C/2C" ) \
	PORT_DIPSETTING( 0xa0, " A 1C/1C  B 1C/3C" ) \
	PORT_DIPSETTING( 0x80, " A 1C/1C  B 1C/5C" ) \
	PORT_DIPSETTING( 0x90, " A 1C/1C  B 1C/6C" ) \
	PORT_DIPSETTING( 0x00, "Free Play" )

INPUT_PORTS_START( wanted )
	WANTED_PORTS_0_1

	PORT_START
	MARINEB_LIVES_3_TO_6
	MARINEB_OFF_ON( 0x04 )
	MARINEB_OFF_ON( 0x08 )
	WANTED_FLIP_CABINET
	MARINEB_OFF_ON( 0x40 )
	MARINEB_OFF_ON( 0x80 )

	PORT_START
	MARINEB_OFF_ON( 0x01 )
	MARINEB_OFF_ON( 0x02 )
	MARINEB_OFF_ON( 0x04 )
	MARINEB_OFF_ON( 0x08 )
	WANTED_COINAGE( " A 1C/1C  B 4C/1C", " A 1C/1C  B 2C/1C" )
INPUT_PORTS_END

INPUT_PORTS_START( bcruzm12 )
	WANTED_PORTS_0_1

	PORT_START
	MARINEB_LIVES_3_TO_6
	PORT_DIPNAME( 0x0c, 0x0c, "Unused" )
	PORT_DIPSETTING( 0x0c, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	WANTED_FLIP_CABINET
	PORT_DIPNAME( 0x40, 0x40, "Demo Sounds" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x40, "On" )
	PORT_DIPNAME( 0x80, 0x80, "Unused" )
	PORT_DIPSETTING( 0x80, "Off" )
	PORT_DIPSETTING( 0x00, "On" )

	PORT_START
	PORT_DIPNAME( 0x03, 0x01, "2nd Bonus Life" )
	PORT_DIPSETTING( 0x00, "None" )
	PORT_DIPSETTING( 0x01, "60000" )
	PORT_DIPSETTING( 0x02, "80000" )
	PORT_DIPSETTING( 0x03, "100000" )
	PORT_DIPNAME( 0x0c, 0x04, "1st Bonus Life" )
	PORT_DIPSETTING( 0x00, "None" )
	PORT_DIPSETTING( 0x04, "30000" )
	PORT_DIPSETTING( 0x08, "40000" )
	PORT_DIPSETTING( 0x0c, "50000" )
	WANTED_COINAGE( " A 1C/1C  B 4C/5C", " A 1C/1C  B 2C/3C" )
INPUT_PORTS_END

/***************************************************************************
    ROM SETS
***************************************************************************/

#define MARINEB_PROMS(a, b) \
	ROM_REGION( 0x0200, REGION_PROMS, 0 ) \
	ROM_LOAD( a, 0x0000, 0x0100, "" ) \
	ROM_LOAD( b, 0x0100, 0x0100, "" )

#define MARINEB_PROGRAM_1K(a, b, c, d, e) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( a, 0x0000, 0x1000, "" ) \
	ROM_LOAD( b, 0x1000, 0x1000, "" ) \
	ROM_LOAD( c, 0x2000, 0x1000, "" ) \
	ROM_LOAD( d, 0x3000, 0x1000, "" ) \
	ROM_LOAD( e, 0x4000, 0x1000, "" )

#define MARINEB_ONE_FILE(size, region, name) \
	ROM_REGION( size, region, ROMREGION_DISPOSE ) \
	ROM_LOAD( name, 0x0000, size, "" )

#define MARINEB_TWO_FILES(size, region, a, b, each) \
	ROM_REGION( size, region, ROMREGION_DISPOSE ) \
	ROM_LOAD( a, 0x0000, each, "" ) \
	ROM_LOAD( b, size / 2, each, "" )

ROM_START( marineb )
	MARINEB_PROGRAM_1K( "marineb.1", "marineb.2", "marineb.3", "marineb.4", "marineb.5" )
	MARINEB_ONE_FILE( 0x2000, REGION_GFX1, "marineb.6" )
	MARINEB_TWO_FILES( 0x4000, REGION_GFX2, "marineb.8", "marineb.7", 0x2000 )
	MARINEB_PROMS( "marineb.1b", "marineb.1c" )
ROM_END

ROM_START( changes )
	MARINEB_PROGRAM_1K( "changes.1", "changes.2", "changes.3", "changes.4", "changes.5" )
	MARINEB_ONE_FILE( 0x2000, REGION_GFX1, "changes.7" )
	MARINEB_ONE_FILE( 0x2000, REGION_GFX2, "changes.6" )
	MARINEB_PROMS( "changes.1b", "changes.1c" )
ROM_END

ROM_START( changesa )
	MARINEB_PROGRAM_1K( "changes3.1", "changes.2", "changes3.3", "changes.4", "changes3.5" )
	MARINEB_ONE_FILE( 0x2000, REGION_GFX1, "changes.7" )
	MARINEB_ONE_FILE( 0x2000, REGION_GFX2, "changes.6" )
	MARINEB_PROMS( "changes.1b", "changes.1c" )
ROM_END

ROM_START( looper )
	MARINEB_PROGRAM_1K( "changes.1", "changes.2", "changes.3", "changes.4", "changes.5" )
	MARINEB_ONE_FILE( 0x2000, REGION_GFX1, "looper_7.bin" )
	MARINEB_ONE_FILE( 0x2000, REGION_GFX2, "looper_6.bin" )
	MARINEB_PROMS( "changes.1b", "changes.1c" )
ROM_END

ROM_START( springer )
	MARINEB_PROGRAM_1K( "springer.1", "springer.2", "springer.3", "springer.4", "springer.5" )
	MARINEB_TWO_FILES( 0x2000, REGION_GFX1, "springer.6", "springer.7", 0x1000 )
	MARINEB_TWO_FILES( 0x4000, REGION_GFX2, "springer.8", "springer.9", 0x1000 )
	MARINEB_PROMS( "1b.vid", "1c.vid" )
ROM_END

#define HOCCER_PROGRAM(a, b, c, d) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( a, 0x0000, 0x2000, "" ) \
	ROM_LOAD( b, 0x2000, 0x2000, "" ) \
	ROM_LOAD( c, 0x4000, 0x2000, "" ) \
	ROM_LOAD( d, 0x6000, 0x2000, "" ) \
	MARINEB_ONE_FILE( 0x2000, REGION_GFX1, "hr.d" ) \
	MARINEB_ONE_FILE( 0x2000, REGION_GFX2, "hr.c" ) \
	MARINEB_PROMS( "hr.1b", "hr.1c" )

ROM_START( hoccer )
	HOCCER_PROGRAM( "hr1.cpu", "hr2.cpu", "hr3.cpu", "hr4.cpu" )
ROM_END

ROM_START( hoccer2 )
	HOCCER_PROGRAM( "hr.1", "hr.2", "hr.3", "hr.4" )
ROM_END

ROM_START( bcruzm12 )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "d-84_3.bin", 0x0000, 0x2000, "" )
	ROM_LOAD( "d-84_2.bin", 0x2000, 0x2000, "" )
	ROM_LOAD( "d-84_1.bin", 0x4000, 0x2000, "" )
	MARINEB_TWO_FILES( 0x4000, REGION_GFX1, "d-84_5.bin", "d-84_4.bin", 0x2000 )
	MARINEB_TWO_FILES( 0x4000, REGION_GFX2, "d-84_7.bin", "d-84_6.bin", 0x2000 )
	MARINEB_PROMS( "bcm12col.k7", "bcm12col.k6" )
ROM_END

ROM_START( hopprobo )
	MARINEB_PROGRAM_1K( "hopper01.3k", "hopper02.3l", "hopper03.3n", "hopper04.3p", "hopper05.3r" )
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "hopper06.5c", 0x0000, 0x2000, "" )
	ROM_LOAD( "hopper07.5d", 0x2000, 0x1000, "" )
	ROM_RELOAD( 0x3000, 0x1000 )
	MARINEB_TWO_FILES( 0x4000, REGION_GFX2, "hopper08.6f", "hopper09.6k", 0x2000 )
	MARINEB_PROMS( "7052hop.1b", "7052hop.1c" )
ROM_END

ROM_START( wanted )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "prg-1", 0x0000, 0x2000, "" )
	ROM_LOAD( "prg-2", 0x2000, 0x2000, "" )
	ROM_LOAD( "prg-3", 0x4000, 0x2000, "" )
	MARINEB_TWO_FILES( 0x4000, REGION_GFX1, "vram-1", "vram-2", 0x2000 )
	MARINEB_TWO_FILES( 0x4000, REGION_GFX2, "obj-a", "obj-b", 0x2000 )
	MARINEB_PROMS( "wanted.k7", "wanted.k6" )
ROM_END

GAME( 1982, marineb, 0, marineb, marineb, 0, DRIVER_ROT0, "Orca", "Marine Boy", 0 )
GAME( 1982, changes, 0, changes, changes, 0, DRIVER_ROT0, "Orca", "Changes", 0 )
GAME( 1982, changesa, changes, changes, changes, 0, DRIVER_ROT0, "Orca (Eastern Micro Electronics, Inc. license)", "Changes (EME license)", 0 )
GAME( 1982, looper, changes, changes, changes, 0, DRIVER_ROT0, "Orca", "Looper", 0 )
GAME( 1982, springer, 0, springer, marineb, 0, DRIVER_ROT270, "Orca", "Springer", 0 )
GAME( 1983, hoccer, 0, hoccer, hoccer, 0, DRIVER_ROT90, "Eastern Micro Electronics, Inc.", "Hoccer (set 1)", 0 )
GAME( 1983, hoccer2, hoccer, hoccer, hoccer, 0, DRIVER_ROT90, "Eastern Micro Electronics, Inc.", "Hoccer (set 2)", 0 )
GAME( 1983, bcruzm12, 0, bcruzm12, bcruzm12, 0, DRIVER_ROT90, "Sigma Enterprises Inc.", "Battle Cruiser M-12", 0 )
GAME( 1983, hopprobo, 0, hopprobo, marineb, 0, DRIVER_ROT90, "Sega", "Hopper Robo", 0 )
GAME( 1984, wanted, 0, wanted, wanted, 0, DRIVER_ROT90, "Sigma Enterprises Inc.", "Wanted", 0 )
