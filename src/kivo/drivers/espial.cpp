// Orca's Espial board (Espial, Net Wars): a Z80 main CPU with one scrolling background of
// 8x8 tiles and 16 sprites, and a Z80 sound CPU with one AY-3-8910 behind a one-byte
// sound latch that both CPUs read and write. Its interrupt, latch and reset logic
// (machine/espial.cpp) serves the other Orca boards as well.
#include "driver.h"
#include "drawgfx.h"
#include "audio/generic.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/espial.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "video/espial.h"

static ADDRESS_MAP_START( espial_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x4fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x5800, 0x5fff) AM_READ(MRA8_RAM)
	AM_RANGE(0x6081, 0x6081) AM_READ(input_port_0_r)
	AM_RANGE(0x6082, 0x6082) AM_READ(input_port_1_r)
	AM_RANGE(0x6083, 0x6083) AM_READ(input_port_2_r)
	AM_RANGE(0x6084, 0x6084) AM_READ(input_port_3_r)
	AM_RANGE(0x6090, 0x6090) AM_READ(soundlatch_r)
	AM_RANGE(0x7000, 0x7000) AM_READ(watchdog_reset_r)
	AM_RANGE(0x8000, 0x803f) AM_READ(MRA8_RAM)
	AM_RANGE(0x8400, 0x87ff) AM_READ(MRA8_RAM)
	AM_RANGE(0x8c00, 0x903f) AM_READ(MRA8_RAM)
	AM_RANGE(0x9400, 0x97ff) AM_READ(MRA8_RAM)
	AM_RANGE(0xc000, 0xcfff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( espial_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x4fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x5800, 0x5fff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0x6090, 0x6090) AM_WRITE(zodiac_master_soundlatch_w)
	AM_RANGE(0x7000, 0x7000) AM_WRITE(watchdog_reset_w)
	AM_RANGE(0x7100, 0x7100) AM_WRITE(zodiac_master_interrupt_enable_w)
	AM_RANGE(0x7200, 0x7200) AM_WRITE(espial_flipscreen_w)
	AM_RANGE(0x8000, 0x801f) AM_WRITE(MWA8_RAM) AM_BASE(espial_spriteram_1)
	AM_RANGE(0x8400, 0x87ff) AM_WRITE(espial_videoram_w) AM_BASE(espial_videoram)
	AM_RANGE(0x8800, 0x880f) AM_WRITE(MWA8_RAM) AM_BASE(espial_spriteram_3)
	AM_RANGE(0x8c00, 0x8fff) AM_WRITE(espial_attributeram_w) AM_BASE(espial_attributeram)
	AM_RANGE(0x9000, 0x901f) AM_WRITE(MWA8_RAM) AM_BASE(espial_spriteram_2)
	AM_RANGE(0x9020, 0x903f) AM_WRITE(espial_scrollram_w) AM_BASE(espial_scrollram)
	AM_RANGE(0x9400, 0x97ff) AM_WRITE(espial_colorram_w) AM_BASE(espial_colorram)
	AM_RANGE(0xc000, 0xcfff) AM_WRITE(MWA8_ROM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( netwars_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x5800, 0x5fff) AM_READ(MRA8_RAM)
	AM_RANGE(0x6081, 0x6081) AM_READ(input_port_0_r)
	AM_RANGE(0x6082, 0x6082) AM_READ(input_port_1_r)
	AM_RANGE(0x6083, 0x6083) AM_READ(input_port_2_r)
	AM_RANGE(0x6084, 0x6084) AM_READ(input_port_3_r)
	AM_RANGE(0x6090, 0x6090) AM_READ(soundlatch_r)
	AM_RANGE(0x7000, 0x7000) AM_READ(watchdog_reset_r)
	AM_RANGE(0x8000, 0x97ff) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

// The sprite RAMs are the first bytes of the tile RAMs and the scroll RAM lies inside
// the colour RAM: the earlier entries win, so writes there mark no tile dirty.
static ADDRESS_MAP_START( netwars_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x5800, 0x5fff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0x6090, 0x6090) AM_WRITE(zodiac_master_soundlatch_w)
	AM_RANGE(0x7000, 0x7000) AM_WRITE(watchdog_reset_w)
	AM_RANGE(0x7100, 0x7100) AM_WRITE(zodiac_master_interrupt_enable_w)
	AM_RANGE(0x7200, 0x7200) AM_WRITE(espial_flipscreen_w)
	AM_RANGE(0x8000, 0x801f) AM_WRITE(MWA8_RAM) AM_BASE(espial_spriteram_1)
	AM_RANGE(0x8000, 0x87ff) AM_WRITE(espial_videoram_w) AM_BASE(espial_videoram)
	AM_RANGE(0x8800, 0x880f) AM_WRITE(MWA8_RAM) AM_BASE(espial_spriteram_3)
	AM_RANGE(0x8800, 0x8fff) AM_WRITE(espial_attributeram_w) AM_BASE(espial_attributeram)
	AM_RANGE(0x9000, 0x901f) AM_WRITE(MWA8_RAM) AM_BASE(espial_spriteram_2)
	AM_RANGE(0x9020, 0x903f) AM_WRITE(espial_scrollram_w) AM_BASE(espial_scrollram)
	AM_RANGE(0x9000, 0x97ff) AM_WRITE(espial_colorram_w) AM_BASE(espial_colorram)
ADDRESS_MAP_END

/***************************************************************************
    GRAPHICS
***************************************************************************/

static const gfx_layout espial_charlayout =
{
	8, 8,
	RGN_FRAC(1, 1),
	2,
	{ 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	128,
	nullptr, nullptr
};

static const gfx_layout espial_spritelayout =
{
	16, 16,
	RGN_FRAC(1, 2),
	2,
	{ 0, RGN_FRAC(1, 2) },
	{ 0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 67, 68, 69, 70, 71 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 128, 136, 144, 152, 160, 168, 176, 184 },
	256,
	nullptr, nullptr
};

static const gfx_decode_entry espial_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &espial_charlayout, 0, 64, 0, 0 },
	{ REGION_GFX2, 0, &espial_spritelayout, 0, 64, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static void construct_espial(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_espial_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_espial_writemem;
	cpu->vblank_interrupt = orca_main_vblank_interrupt;
	cpu->vblank_interrupts_per_frame = 2;

	orca_configure_sound_cpu(machine_config_add_cpu(config, nullptr, CPU_Z80, 3072000), 4);

	config->machine_reset = machine_reset_espial;
	orca_add_screen(config, 256, 256, { 0, 255, 16, 239 }, 2500);
	config->gfx_decode = espial_gfxdecodeinfo;
	config->total_colors = 256;
	config->palette_init = palette_init_espial;
	config->video_start = video_start_espial;
	config->video_update = video_update_espial;

	orca_add_ay8910(config, nullptr, 1500000, 0.5f, nullptr);
}

static void construct_netwars(machine_config *config)
{
	construct_espial(config);
	cpu_config *cpu = machine_config_find_cpu(config, "main");
	cpu->address_map[ORCA_MAP_READ] = construct_map_netwars_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_netwars_writemem;
	config->screen[0].defstate.height = 512;
	config->video_start = video_start_netwars;
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define ORCA_DIP_OFF_ON(mask, name) \
	PORT_DIPNAME( mask, 0x00, name ) \
	PORT_DIPSETTING( 0x00, "Off" ) \
	PORT_DIPSETTING( mask, "On" )

#define ESPIAL_PORT1 \
	PORT_START \
	PORT_DIPNAME( 0x03, 0x00, "Lives" ) \
	PORT_DIPSETTING( 0x00, "3" ) \
	PORT_DIPSETTING( 0x01, "4" ) \
	PORT_DIPSETTING( 0x02, "5" ) \
	PORT_DIPSETTING( 0x03, "6" ) \
	PORT_DIPNAME( 0x1c, 0x00, "Coinage" ) \
	PORT_DIPSETTING( 0x14, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x18, "3 Coins/2 Credits" ) \
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x04, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x08, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0c, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x10, "1 Coin/6 Credits" ) \
	PORT_DIPSETTING( 0x1c, "Free Play" ) \
	PORT_DIPNAME( 0x20, 0x00, "Bonus Life" ) \
	PORT_DIPSETTING( 0x00, "20k and every 70k" ) \
	PORT_DIPSETTING( 0x20, "50k and every 100k" ) \
	PORT_DIPNAME( 0x40, 0x40, "Cabinet" ) \
	PORT_DIPSETTING( 0x40, "Upright" ) \
	PORT_DIPSETTING( 0x00, "Cocktail" ) \
	ORCA_DIP_OFF_ON( 0x80, "Unknown" )

#define ESPIAL_PORT2(WAY, BIT7) \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_START1 ) \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_START2 ) \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) WAY PORT_COCKTAIL \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) WAY PORT_COCKTAIL \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) WAY PORT_COCKTAIL \
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) WAY \
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) WAY PORT_COCKTAIL \
	BIT7

#define ESPIAL_PORT3(WAY, BIT5, BIT6) \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_UNKNOWN ) \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN1 ) \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_UNKNOWN ) \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) WAY \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) WAY \
	BIT5 \
	BIT6 \
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) WAY

INPUT_PORTS_START( espial )
	PORT_START
	PORT_DIPNAME( 0x01, 0x00, "Number of Buttons" )
	PORT_DIPSETTING( 0x01, "1" )
	PORT_DIPSETTING( 0x00, "2" )
	PORT_DIPNAME( 0x02, 0x02, "Enemy Bullets Vulnerable" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x02, "On" )
	PORT_BIT( 0x3c, IP_ACTIVE_HIGH, IPT_UNKNOWN )
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_UNKNOWN )

	ESPIAL_PORT1
	ESPIAL_PORT2(PORT_8WAY, PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_COCKTAIL)
	ESPIAL_PORT3(PORT_8WAY, PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON2 ) PORT_COCKTAIL,
	             PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_BUTTON2 ))
INPUT_PORTS_END

INPUT_PORTS_START( netwars )
	PORT_START
	ORCA_DIP_OFF_ON( 0x01, "Unknown" )
	ORCA_DIP_OFF_ON( 0x02, "Unknown" )
	ORCA_DIP_OFF_ON( 0x04, "Unknown" )
	ORCA_DIP_OFF_ON( 0x08, "Unknown" )
	PORT_BIT( 0xf0, IP_ACTIVE_HIGH, IPT_UNKNOWN )

	ESPIAL_PORT1
	ESPIAL_PORT2(PORT_4WAY, PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_UNKNOWN ))
	ESPIAL_PORT3(PORT_4WAY, PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_COCKTAIL,
	             PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_BUTTON1 ))
INPUT_PORTS_END

/***************************************************************************
    ROM SETS
***************************************************************************/

#define ESPIAL_GRAPHICS \
	ROM_REGION( 0x3000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "espial8.4b", 0x0000, 0x2000, "" ) \
	ROM_LOAD( "espial7.4a", 0x2000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( "espial10.4e", 0x0000, 0x1000, "" ) \
	ROM_LOAD( "espial9.4d", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x0200, REGION_PROMS, 0 ) \
	ROM_LOAD( "mmi6301.1f", 0x0000, 0x0100, "" ) \
	ROM_LOAD( "mmi6301.1h", 0x0100, 0x0100, "" )

ROM_START( espial )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "esp3.4f", 0x0000, 0x2000, "" )
	ROM_LOAD( "esp4.4h", 0x2000, 0x2000, "" )
	ROM_LOAD( "esp6.bin", 0x4000, 0x1000, "" )
	ROM_LOAD( "esp5.bin", 0xc000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "esp1.4n", 0x0000, 0x1000, "" )
	ROM_LOAD( "esp2.4r", 0x1000, 0x1000, "" )
	ESPIAL_GRAPHICS
ROM_END

ROM_START( espialu )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "espial3.4f", 0x0000, 0x2000, "" )
	ROM_LOAD( "espial4.4h", 0x2000, 0x2000, "" )
	ROM_LOAD( "espial.6", 0x4000, 0x1000, "" )
	ROM_LOAD( "espial.5", 0xc000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "espial1.4n", 0x0000, 0x1000, "" )
	ROM_LOAD( "espial2.4r", 0x1000, 0x1000, "" )
	ESPIAL_GRAPHICS
ROM_END

ROM_START( netwars )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "netw3.4f", 0x0000, 0x2000, "" )
	ROM_LOAD( "netw4.4h", 0x2000, 0x2000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "netw1.4n", 0x0000, 0x1000, "" )
	ROM_LOAD( "netw2.4r", 0x1000, 0x1000, "" )
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "netw8.4b", 0x0000, 0x2000, "" )
	ROM_LOAD( "netw7.4a", 0x2000, 0x2000, "" )
	ROM_REGION( 0x2000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "netw10.4e", 0x0000, 0x1000, "" )
	ROM_LOAD( "netw9.4d", 0x1000, 0x1000, "" )
	ROM_REGION( 0x0200, REGION_PROMS, 0 )
	ROM_LOAD( "mmi6301.1f", 0x0000, 0x0100, "" )
	ROM_LOAD( "mmi6301.1h", 0x0100, 0x0100, "" )
ROM_END

GAME( 1983, netwars, 0, netwars, netwars, 0, DRIVER_ROT90, "Orca (Esco Trading Co license)", "Net Wars", 0 )
GAME( 1983, espial, 0, espial, espial, 0, DRIVER_ROT0, "[Orca] Thunderbolt", "Espial (Europe)", 0 )
GAME( 1983, espialu, espial, espial, espial, 0, DRIVER_ROT0, "[Orca] Thunderbolt", "Espial (US?)", 0 )
