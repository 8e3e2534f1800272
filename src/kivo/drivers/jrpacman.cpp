// Jr. Pac-Man: a Pac-Man board with 2 KB of tile RAM holding a playfield taller than the
// screen, scrolled vertically, with the tile colours kept per column in the tile RAM,
// character and sprite banks, palette banks and a background-priority latch.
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

static ADDRESS_MAP_START( jrpacman_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x47ff) AM_READWRITE(MRA8_RAM, jrpacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x4800, 0x4fef) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x4ff0, 0x4fff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0x5000, 0x503f) AM_READ(input_port_0_r)
	AM_RANGE(0x5000, 0x5000) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x5001, 0x5001) AM_WRITE(pacman_sound_enable_w)
	AM_RANGE(0x5003, 0x5003) AM_WRITE(pacman_flipscreen_w)
	AM_RANGE(0x5040, 0x507f) AM_READ(input_port_1_r)
	AM_RANGE(0x5040, 0x505f) AM_WRITE(pacman_sound_w) AM_BASE(namco_register_ram)
	AM_RANGE(0x5060, 0x506f) AM_WRITE(MWA8_RAM) AM_BASE(spriteram_2)
	AM_RANGE(0x5070, 0x5070) AM_WRITE(pengo_palettebank_w)
	AM_RANGE(0x5071, 0x5071) AM_WRITE(pengo_colortablebank_w)
	AM_RANGE(0x5073, 0x5073) AM_WRITE(jrpacman_bgpriority_w)
	AM_RANGE(0x5074, 0x5074) AM_WRITE(jrpacman_charbank_w)
	AM_RANGE(0x5075, 0x5075) AM_WRITE(jrpacman_spritebank_w)
	AM_RANGE(0x5080, 0x50bf) AM_READ(input_port_2_r)
	AM_RANGE(0x5080, 0x5080) AM_WRITE(jrpacman_scroll_w)
	AM_RANGE(0x50c0, 0x50c0) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x8000, 0xdfff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( jrpacman_port_map, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(pacman_interrupt_vector_w)
ADDRESS_MAP_END

static void construct_jrpacman(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 3072000);
	cpu->address_map[0] = construct_map_jrpacman_map;
	cpu->address_map[5] = construct_map_jrpacman_port_map;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;

	pacman_set_video(config, gfxdecodeinfo_pengo, video_start_jrpacman);

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 288;
	screen->defstate.height = 224;
	screen->defstate.visarea = { 0, 287, 0, 223 };
	screen->defstate.refresh = 16500000165000002LL;
	screen->defstate.vblank = 2500000000000000LL;
	screen->defstate.oldstyle_vblank_supplied = 1;

	pacman_add_namco_sound(config, nullptr);
}

INPUT_PORTS_START( jrpacman )
	PORT_START_TAG("IN0")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, )
	PACMAN_RACK_TEST( 0x10 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_COIN3 )

	PORT_START_TAG("IN1")
	PACMAN_JOYSTICK( IP_ACTIVE_LOW, PORT_4WAY, PORT_COCKTAIL )
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PACMAN_CABINET( 0x80, 0x80 )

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
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0x40, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Hard ) )
	PACMAN_UNKNOWN_DIP( 0x80 )
INPUT_PORTS_END

ROM_START( jrpacman )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "jrp8d.bin", 0x0, 0x2000, "" )
	ROM_LOAD( "jrp8e.bin", 0x2000, 0x2000, "" )
	ROM_LOAD( "jrp8h.bin", 0x8000, 0x2000, "" )
	ROM_LOAD( "jrp8j.bin", 0xa000, 0x2000, "" )
	ROM_LOAD( "jrp8k.bin", 0xc000, 0x2000, "" )
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "jrp2c.bin", 0x0, 0x2000, "" )
	ROM_LOAD( "jrp2e.bin", 0x2000, 0x2000, "" )
	ROM_REGION( 0x120, REGION_PROMS, 0 )
	ROM_LOAD_NIB_LOW( "jrprom.9e", 0x0, 0x100, "" )
	ROM_LOAD_NIB_HIGH( "jrprom.9f", 0x0, 0x100, "" )
	ROM_LOAD( "jrprom.9p", 0x20, 0x100, "" )
	ROM_REGION( 0x200, REGION_SOUND1, 0 )
	ROM_LOAD( "jrprom.7p", 0x0, 0x100, "" )
	ROM_LOAD( "jrprom.5s", 0x100, 0x100, "" )
ROM_END

GAME( 1983, jrpacman, 0, jrpacman, jrpacman, 0, DRIVER_ROT90, "Bally Midway", "Jr. Pac-Man", DRIVER_SAVE_SUPPORTED )
