// Orca's Funky Bee board (Funky Bee, Sky Lancer): one Z80, a scrolling background with
// two graphics banks, 8x32 sprites, two fixed score columns and one AY-3-8910 whose
// port A reads the DIP switches.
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
#include "video/funkybee.h"
#include "video/generic.h"

// Reading the first input port feeds the watchdog.
static READ8_HANDLER(funkybee_input_port_0_r)
{
	watchdog_reset_r(0);
	return input_port_0_r(offset);
}

static WRITE8_HANDLER(funkybee_coin_counter_w)
{
	coin_counter_w(int(offset), data);
}

static ADDRESS_MAP_START( funkybee_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x4fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x87ff) AM_READ(MRA8_RAM)
	AM_RANGE(0xa000, 0xbfff) AM_READ(MRA8_RAM)
	AM_RANGE(0xc000, 0xdfff) AM_READ(MRA8_RAM)
	AM_RANGE(0xf000, 0xf000) AM_READ(MRA8_NOP)
	AM_RANGE(0xf800, 0xf800) AM_READ(funkybee_input_port_0_r)
	AM_RANGE(0xf801, 0xf801) AM_READ(input_port_1_r)
	AM_RANGE(0xf802, 0xf802) AM_READ(input_port_2_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( funkybee_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x4fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x87ff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xa000, 0xbfff) AM_WRITE(funkybee_videoram_w) AM_BASE(videoram)
	AM_RANGE(0xc000, 0xdfff) AM_WRITE(funkybee_colorram_w) AM_BASE(colorram)
	AM_RANGE(0xe000, 0xe000) AM_WRITE(funkybee_scroll_w)
	AM_RANGE(0xe800, 0xe800) AM_WRITE(funkybee_flipscreen_w)
	AM_RANGE(0xe802, 0xe803) AM_WRITE(funkybee_coin_counter_w)
	AM_RANGE(0xe805, 0xe805) AM_WRITE(funkybee_gfx_bank_w)
	AM_RANGE(0xf800, 0xf800) AM_WRITE(watchdog_reset_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( funkybee_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x02, 0x02) AM_READ(AY8910_read_port_0_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( funkybee_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x01, 0x01) AM_WRITE(AY8910_write_port_0_w)
ADDRESS_MAP_END

/***************************************************************************
    GRAPHICS
***************************************************************************/

static const gfx_layout funkybee_charlayout =
{
	8, 8, RGN_FRAC(1, 1), 2, { 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	128, nullptr, nullptr
};

static const gfx_layout funkybee_spritelayout =
{
	8, 32, RGN_FRAC(1, 1), 2, { 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 128, 136, 144, 152, 160, 168, 176, 184,
	  256, 264, 272, 280, 288, 296, 304, 312, 384, 392, 400, 408, 416, 424, 432, 440 },
	512, nullptr, nullptr
};

static const gfx_decode_entry funkybee_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &funkybee_charlayout, 0, 8, 0, 0 },
	{ REGION_GFX2, 0, &funkybee_charlayout, 0, 8, 0, 0 },
	{ REGION_GFX1, 0, &funkybee_spritelayout, 16, 4, 0, 0 },
	{ REGION_GFX2, 0, &funkybee_spritelayout, 16, 4, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    MACHINE CONFIGURATION
***************************************************************************/

static const ay8910_interface funkybee_ay8910_interface = { input_port_3_r, nullptr, nullptr, nullptr };

static void construct_funkybee(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 3072000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_funkybee_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_funkybee_writemem;
	cpu->address_map[ORCA_MAP_IO_READ] = construct_map_funkybee_readport;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_funkybee_writeport;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;

	orca_add_screen(config, 256, 256, { 12, 243, 0, 223 }, 2500);
	config->gfx_decode = funkybee_gfxdecodeinfo;
	config->total_colors = 32;
	config->palette_init = palette_init_funkybee;
	config->video_start = video_start_funkybee;
	config->video_update = video_update_funkybee;

	orca_add_ay8910(config, nullptr, 1500000, 0.5f, &funkybee_ay8910_interface);
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define FUNKYBEE_PLAYER(...) \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_BUTTON1 ) __VA_ARGS__ \
	PORT_BIT( 0xe0, IP_ACTIVE_HIGH, IPT_UNKNOWN )

#define FUNKYBEE_IN0_IN2 \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 ) \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN2 ) \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_START1 ) \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_START2 ) \
	PORT_DIPNAME( 0x20, 0x20, "Freeze" ) \
	PORT_DIPSETTING( 0x20, "Off" ) \
	PORT_DIPSETTING( 0x00, "On" ) \
	FUNKYBEE_PLAYER() \
	FUNKYBEE_PLAYER( PORT_COCKTAIL )

#define FUNKYBEE_COINS(A0) \
	PORT_DIPNAME( 0x03, 0x03, "Coin A" ) \
	PORT_DIPSETTING( 0x03, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x02, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x01, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x00, A0 ) \
	PORT_DIPNAME( 0x0c, 0x0c, "Coin B" ) \
	PORT_DIPSETTING( 0x08, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x0c, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x04, "2 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x00, "1 Coin/6 Credits" )

#define FUNKYBEE_LIVES(a, b, c, d) \
	PORT_DIPNAME( 0x30, 0x30, "Lives" ) \
	PORT_DIPSETTING( 0x30, a ) \
	PORT_DIPSETTING( 0x20, b ) \
	PORT_DIPSETTING( 0x10, c ) \
	PORT_DIPSETTING( 0x00, d )

#define FUNKYBEE_CABINET \
	PORT_DIPNAME( 0x80, 0x00, "Cabinet" ) \
	PORT_DIPSETTING( 0x00, "Upright" ) \
	PORT_DIPSETTING( 0x80, "Cocktail" )

INPUT_PORTS_START( funkybee )
	FUNKYBEE_IN0_IN2
	PORT_START
	FUNKYBEE_COINS( "1 Coin/4 Credits" )
	FUNKYBEE_LIVES( "3", "4", "5", "6" )
	PORT_DIPNAME( 0x40, 0x40, "Bonus Life" )
	PORT_DIPSETTING( 0x40, "20000" )
	PORT_DIPSETTING( 0x00, "None" )
	FUNKYBEE_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( skylancr )
	FUNKYBEE_IN0_IN2
	PORT_START
	FUNKYBEE_COINS( "1 Coin/6 Credits" )
	FUNKYBEE_LIVES( "1", "2", "3", "4" )
	PORT_DIPNAME( 0x40, 0x40, "Unused" )
	PORT_DIPSETTING( 0x40, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	FUNKYBEE_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( skylance )
	FUNKYBEE_IN0_IN2
	PORT_START
	FUNKYBEE_COINS( "1 Coin/6 Credits" )
	FUNKYBEE_LIVES( "3", "4", "5", "6" )
	PORT_DIPNAME( 0x40, 0x40, "Bonus Life" )
	PORT_DIPSETTING( 0x40, "20000 50000" )
	PORT_DIPSETTING( 0x00, "40000 70000" )
	FUNKYBEE_CABINET
INPUT_PORTS_END

/***************************************************************************
    ROM SETS
***************************************************************************/

#define FUNKYBEE_ROMS(p1, p4) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( p1, 0x0000, 0x1000, "" ) \
	ROM_LOAD( "funkybee.3", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "funkybee.2", 0x2000, 0x1000, "" ) \
	ROM_LOAD( p4, 0x3000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "funkybee.5", 0x0000, 0x2000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( "funkybee.6", 0x0000, 0x2000, "" ) \
	ROM_REGION( 0x0020, REGION_PROMS, 0 ) \
	ROM_LOAD( "funkybee.clr", 0x0000, 0x0020, "" )

ROM_START( funkybee )
	FUNKYBEE_ROMS( "funkybee.1", "funkybee.4" )
ROM_END

ROM_START( funkbeeb )
	FUNKYBEE_ROMS( "senza_orca.fb1", "senza_orca.fb4" )
ROM_END

#define SKYLANCR_ROMS(p1, p2, p3, p3size, g1, g2) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( p1, 0x0000, 0x2000, "" ) \
	ROM_LOAD( p2, 0x2000, 0x2000, "" ) \
	ROM_LOAD( p3, 0x4000, p3size, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( g1, 0x0000, 0x2000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( g2, 0x0000, 0x2000, "" ) \
	ROM_REGION( 0x0020, REGION_PROMS, 0 ) \
	ROM_LOAD( "18s030.1a", 0x0000, 0x0020, "" )

ROM_START( skylancr )
	SKYLANCR_ROMS( "1sl.5a", "2sl.5c", "3sl.5d", 0x2000, "4sl.6a", "5sl.6c" )
ROM_END

ROM_START( skylance )
	SKYLANCR_ROMS( "1.5a", "2.5c", "3.5d", 0x1000, "4.6a", "5.6b" )
ROM_END

GAME( 1982, funkybee, 0, funkybee, funkybee, 0, DRIVER_ROT90, "Orca", "Funky Bee", 0 )
GAME( 1982, funkbeeb, funkybee, funkybee, funkybee, 0, DRIVER_ROT90, "bootleg", "Funky Bee (bootleg, harder)", 0 )
GAME( 1983, skylancr, 0, funkybee, skylancr, 0, DRIVER_ROT90, "Orca", "Sky Lancer", 0 )
GAME( 1983, skylance, skylancr, funkybee, skylance, 0, DRIVER_ROT90, "Orca (Esco Trading Co license)", "Sky Lancer (Esco Trading Co license)", 0 )
