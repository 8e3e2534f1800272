// Pengo: a relative of the Pac-Man board with 32 KB of program ROM, the video and I/O
// block at 0x8000-0x90ff, two DIP-switch banks and one bank bit that switches tiles and
// sprites together; and a bootleg of Jr. Pac-Man built on it.
#include "driver.h"
#include "cpuexec.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "machine/pacman.h"
#include "pacmanports.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/namco.h"
#include "video/generic.h"
#include "video/pacman.h"

static ADDRESS_MAP_START( pengo_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x83ff) AM_READWRITE(MRA8_RAM, pacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x8400, 0x87ff) AM_READWRITE(MRA8_RAM, pacman_colorram_w) AM_BASE(colorram)
	AM_RANGE(0x8800, 0x8fef) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x8ff0, 0x8fff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0x9000, 0x903f) AM_READ(input_port_3_r)
	AM_RANGE(0x9000, 0x901f) AM_WRITE(pacman_sound_w) AM_BASE(namco_register_ram)
	AM_RANGE(0x9020, 0x902f) AM_WRITE(MWA8_RAM) AM_BASE(spriteram_2)
	AM_RANGE(0x9040, 0x907f) AM_READ(input_port_2_r)
	AM_RANGE(0x9040, 0x9040) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x9041, 0x9041) AM_WRITE(pacman_sound_enable_w)
	AM_RANGE(0x9042, 0x9042) AM_WRITE(pengo_palettebank_w)
	AM_RANGE(0x9043, 0x9043) AM_WRITE(pacman_flipscreen_w)
	AM_RANGE(0x9044, 0x9045) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x9046, 0x9046) AM_WRITE(pengo_colortablebank_w)
	AM_RANGE(0x9047, 0x9047) AM_WRITE(pengo_gfxbank_w)
	AM_RANGE(0x9070, 0x9070) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x9080, 0x90bf) AM_READ(input_port_1_r)
	AM_RANGE(0x90c0, 0x90ff) AM_READ(input_port_0_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( jrpacmbl_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x87ff) AM_READWRITE(MRA8_RAM, jrpacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x8800, 0x8fef) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x8ff0, 0x8fff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0x9000, 0x901f) AM_WRITE(pacman_sound_w) AM_BASE(namco_register_ram)
	AM_RANGE(0x9020, 0x902f) AM_WRITE(MWA8_RAM) AM_BASE(spriteram_2)
	AM_RANGE(0x9030, 0x9030) AM_WRITE(jrpacman_scroll_w)
	AM_RANGE(0x9040, 0x904f) AM_READ(input_port_2_r)
	AM_RANGE(0x9040, 0x9040) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x9041, 0x9041) AM_WRITE(pacman_sound_enable_w)
	AM_RANGE(0x9042, 0x9042) AM_WRITE(pengo_palettebank_w)
	AM_RANGE(0x9043, 0x9043) AM_WRITE(pacman_flipscreen_w)
	AM_RANGE(0x9044, 0x9044) AM_WRITE(jrpacman_bgpriority_w)
	AM_RANGE(0x9045, 0x9045) AM_WRITE(jrpacman_spritebank_w)
	AM_RANGE(0x9046, 0x9046) AM_WRITE(pengo_colortablebank_w)
	AM_RANGE(0x9047, 0x9047) AM_WRITE(jrpacman_charbank_w)
	AM_RANGE(0x9070, 0x9070) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x9080, 0x90bf) AM_READ(input_port_1_r)
	AM_RANGE(0x90c0, 0x90ff) AM_READ(input_port_0_r)
ADDRESS_MAP_END

static void construct_pengo(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	cpu->address_map[0] = construct_map_pengo_map;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;

	pacman_set_video(config, gfxdecodeinfo_pengo, video_start_pengo);
	pacman_add_raw_screen(config);
	pacman_add_namco_sound(config, nullptr);
}

static void construct_jrpacmbl(machine_config *config)
{
	construct_pengo(config);
	machine_config_find_cpu(config, "main")->address_map[0] = construct_map_jrpacmbl_map;
	config->video_start = video_start_jrpacman;
}

// "Coin A" in the low nibble; "Coin B" takes the same settings in the high nibble.
#define PENGO_COIN_SETTINGS(shift) \
	PORT_DIPSETTING( 0x0 << shift, DEF_STR( 4C_1C ) ) \
	PORT_DIPSETTING( 0x8 << shift, DEF_STR( 3C_1C ) ) \
	PORT_DIPSETTING( 0x4 << shift, DEF_STR( 2C_1C ) ) \
	PORT_DIPSETTING( 0x9 << shift, "2 Coins/1 Credit 5/3" ) \
	PORT_DIPSETTING( 0x5 << shift, "2 Coins/1 Credit 4/3" ) \
	PORT_DIPSETTING( 0xc << shift, DEF_STR( 1C_1C ) ) \
	PORT_DIPSETTING( 0xd << shift, "1 Coin/1 Credit 5/6" ) \
	PORT_DIPSETTING( 0x3 << shift, "1 Coin/1 Credit 4/5" ) \
	PORT_DIPSETTING( 0xb << shift, "1 Coin/1 Credit 2/3" ) \
	PORT_DIPSETTING( 0x2 << shift, DEF_STR( 1C_2C ) ) \
	PORT_DIPSETTING( 0x7 << shift, "1 Coin/2 Credits 5/11" ) \
	PORT_DIPSETTING( 0xf << shift, "1 Coin/2 Credits 4/9" ) \
	PORT_DIPSETTING( 0xa << shift, DEF_STR( 1C_3C ) ) \
	PORT_DIPSETTING( 0x6 << shift, DEF_STR( 1C_4C ) ) \
	PORT_DIPSETTING( 0xe << shift, DEF_STR( 1C_5C ) ) \
	PORT_DIPSETTING( 0x1 << shift, DEF_STR( 1C_6C ) )

INPUT_PORTS_START( pengo )
	PORT_START_TAG("IN0")
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_COIN1 ) PORT_IMPULSE(2)
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN2 ) PORT_IMPULSE(2)
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN3 ) PORT_IMPULSE(2)
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 )

	PORT_START_TAG("IN1")
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_SERVICE ) PORT_NAME(DEF_STR( Service_Mode ))
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL

	PORT_START_TAG("DSW0")
	PORT_DIPNAME( 0x01, 0x00, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x00, "30000" )
	PORT_DIPSETTING( 0x01, "50000" )
	PACMAN_DIP_OFF_ON( 0x02, 0x00, DEF_STR( Demo_Sounds ), 0x02 )
	PACMAN_CABINET( 0x04, 0x00 )
	PORT_DIPNAME( 0x18, 0x10, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x18, "2" )
	PORT_DIPSETTING( 0x10, "3" )
	PORT_DIPSETTING( 0x08, "4" )
	PORT_DIPSETTING( 0x00, "5" )
	PACMAN_RACK_TEST( 0x20 )
	PORT_DIPNAME( 0xc0, 0x80, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0xc0, DEF_STR( Easy ) )
	PORT_DIPSETTING( 0x80, DEF_STR( Medium ) )
	PORT_DIPSETTING( 0x40, DEF_STR( Hard ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Hardest ) )

	PORT_START_TAG("DSW1")
	PORT_DIPNAME( 0x0f, 0x0c, DEF_STR( Coin_A ) )
	PENGO_COIN_SETTINGS(0)
	PORT_DIPNAME( 0xf0, 0xc0, DEF_STR( Coin_B ) )
	PENGO_COIN_SETTINGS(4)
INPUT_PORTS_END

INPUT_PORTS_START( jrpacmbl )
	PORT_START_TAG("IN0")
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN3 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START_TAG("IN1")
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY PORT_COCKTAIL
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START_TAG("DSW0")
	PACMAN_COINAGE( 0x01, 0x03, 0x01 )
	PORT_DIPNAME( 0x0c, 0x08, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x00, "1" )
	PORT_DIPSETTING( 0x04, "2" )
	PORT_DIPSETTING( 0x08, "3" )
	PORT_DIPSETTING( 0x0c, "5" )
	PORT_DIPNAME( 0x30, 0x00, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x00, "10000" )
	PORT_DIPSETTING( 0x10, "15000" )
	PORT_DIPSETTING( 0x20, "20000" )
	PORT_DIPSETTING( 0x30, "30000" )
	PACMAN_RACK_TEST( 0x40 )
	PACMAN_CABINET( 0x80, 0x80 )
INPUT_PORTS_END

#define ROM_LAYOUT_PENGO \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "ep1689c.8", 0x0, 0x1000, "" ) \
	ROM_LOAD( "ep1690b.7", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "ep1691b.15", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "ep1692b.14", 0x3000, 0x1000, "" ) \
	ROM_LOAD( "ep1693b.21", 0x4000, 0x1000, "" ) \
	ROM_LOAD( "ep1694b.20", 0x5000, 0x1000, "" ) \
	ROM_LOAD( "ep5118b.32", 0x6000, 0x1000, "" ) \
	ROM_LOAD( "ep5119c.31", 0x7000, 0x1000, "" ) \
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "ep1640.92", 0x0, 0x1000, "" ) \
	ROM_CONTINUE( 0x2000, 0x1000 ) \
	ROM_LOAD( "ep1695.105", 0x1000, 0x1000, "" ) \
	ROM_CONTINUE( 0x3000, 0x1000 ) \
	ROM_REGION( 0x420, REGION_PROMS, 0 ) \
	ROM_LOAD( "pr1633.78", 0x0, 0x20, "" ) \
	ROM_LOAD( "pr1634.88", 0x20, 0x400, "" ) \
	ROM_REGION( 0x200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "pr1635.51", 0x0, 0x100, "" ) \
	ROM_LOAD( "pr1636.70", 0x100, 0x100, "" )

ROM_START( pengo )
	ROM_LAYOUT_PENGO
ROM_END

ROM_START( pengob )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "1", 0x0, 0x2000, "" )
	ROM_LOAD( "2", 0x2000, 0x2000, "" )
	ROM_LOAD( "021_pn03.bin", 0x4000, 0x1000, "" )
	ROM_LOAD( "020_pn07.bin", 0x5000, 0x1000, "" )
	ROM_LOAD( "032_pn04.bin", 0x6000, 0x1000, "" )
	ROM_LOAD( "031_pn08.bin", 0x7000, 0x1000, "" )
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "5", 0x0, 0x1000, "" )
	ROM_CONTINUE( 0x2000, 0x1000 )
	ROM_LOAD( "ep1695.105", 0x1000, 0x1000, "" )
	ROM_CONTINUE( 0x3000, 0x1000 )
	ROM_REGION( 0x420, REGION_PROMS, 0 )
	ROM_LOAD( "pr1633.78", 0x0, 0x20, "" )
	ROM_LOAD( "pr1634.88", 0x20, 0x400, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "pr1635.51", 0x0, 0x100, "" )
	ROM_LOAD( "pr1636.70", 0x100, 0x100, "" )
ROM_END

ROM_START( jrpacmbl )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "jrpacpe-05.ic8", 0x0, 0x1000, "" )
	ROM_LOAD( "jrpacpe-01.ic7", 0x1000, 0x1000, "" )
	ROM_LOAD( "jrpacpe-06.ic6", 0x2000, 0x1000, "" )
	ROM_LOAD( "jrpacpe-02.ic5", 0x3000, 0x1000, "" )
	ROM_LOAD( "jrpacpe-07.ic4", 0x4000, 0x1000, "" )
	ROM_LOAD( "jrpacpe-03.ic3", 0x5000, 0x1000, "" )
	ROM_LOAD( "jrpacpe-08.ic2", 0x6000, 0x1000, "" )
	ROM_LOAD( "jrpacpe-04.ic1", 0x7000, 0x1000, "" )
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "jrpacpe-09.ic92", 0x0, 0x2000, "" )
	ROM_LOAD( "jrpacpe-10.ic105", 0x2000, 0x2000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD_NIB_LOW( "jrprom.9e", 0x0, 0x100, "" )
	ROM_LOAD_NIB_HIGH( "jrprom.9f", 0x0, 0x100, "" )
	ROM_LOAD( "jrprom.9p", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "jrprom.7p", 0x0, 0x100, "" )
	ROM_LOAD( "jrprom.5s", 0x100, 0x100, "" )
ROM_END

// Sets whose files the list of another layout names: the same files at the same places,
// each set with a ROM list of its own.
ROM_START( pengo2 )
	ROM_LAYOUT_PENGO
ROM_END

ROM_START( pengo2u )
	ROM_LAYOUT_PENGO
ROM_END

ROM_START( pengo3u )
	ROM_LAYOUT_PENGO
ROM_END

ROM_START( pengo4 )
	ROM_LAYOUT_PENGO
ROM_END

ROM_START( penta )
	ROM_LAYOUT_PENGO
ROM_END


GAME( 1982, pengo, 0, pengo, pengo, 0, DRIVER_ROT90, "Sega", "Pengo (set 1 rev c)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, pengo2, pengo, pengo, pengo, 0, DRIVER_ROT90, "Sega", "Pengo (set 2)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, pengo2u, pengo, pengo, pengo, 0, DRIVER_ROT90, "Sega", "Pengo (set 2 not encrypted)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, pengo3u, pengo, pengo, pengo, 0, DRIVER_ROT90, "Sega", "Pengo (set 3 not encrypted)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, pengo4, pengo, pengo, pengo, 0, DRIVER_ROT90, "Sega", "Pengo (set 4)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, pengob, pengo, pengo, pengo, 0, DRIVER_ROT90, "bootleg", "Pengo (bootleg)", DRIVER_SAVE_SUPPORTED )
GAME( 1982, penta, pengo, pengo, pengo, 0, DRIVER_ROT90, "bootleg", "Penta", DRIVER_SAVE_SUPPORTED )
GAME( 1983, jrpacmbl, jrpacman, jrpacmbl, jrpacmbl, 0, DRIVER_ROT90, "bootleg", "Jr. Pac-Man (Pengo hardware)", DRIVER_NO_COCKTAIL | DRIVER_SAVE_SUPPORTED )
