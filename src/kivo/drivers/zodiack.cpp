// Orca's Zodiack board (Zodiack, Dog Fight, Moguchan, The Percussor, The Bounty): the
// Espial board's two CPUs, interrupts and sound latch with two tile layers, eight
// sprites and eight bullets. The Percussor's variant mirrors sprites and bullets too
// when the screen is flipped.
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
#include "video/generic.h"
#include "video/zodiack.h"

static void machine_reset_zodiack(running_machine *machine)
{
	zodiack_percussor_flag = 0;
	machine_reset_espial(machine);
}

static void machine_reset_percuss(running_machine *machine)
{
	zodiack_percussor_flag = 1;
	machine_reset_espial(machine);
}

static WRITE8_HANDLER(zodiack_control_w)
{
	(void)offset;
	coin_counter_w(0, (data >> 1) & 1);
	coin_counter_w(1, data & 1);
}

static ADDRESS_MAP_START( zodiack_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x4fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x5800, 0x5fff) AM_READ(MRA8_RAM)
	AM_RANGE(0x6081, 0x6081) AM_READ(input_port_0_r)
	AM_RANGE(0x6082, 0x6082) AM_READ(input_port_1_r)
	AM_RANGE(0x6083, 0x6083) AM_READ(input_port_2_r)
	AM_RANGE(0x6084, 0x6084) AM_READ(input_port_3_r)
	AM_RANGE(0x6090, 0x6090) AM_READ(soundlatch_r)
	AM_RANGE(0x7000, 0x7000) AM_READ(MRA8_NOP)
	AM_RANGE(0x9000, 0x93ff) AM_READ(MRA8_RAM)
	AM_RANGE(0xa000, 0xa3ff) AM_READ(MRA8_RAM)
	AM_RANGE(0xb000, 0xb3ff) AM_READ(MRA8_RAM)
	AM_RANGE(0xc000, 0xcfff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( zodiack_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x4fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x5800, 0x5fff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0x6081, 0x6081) AM_WRITE(zodiack_control_w)
	AM_RANGE(0x6090, 0x6090) AM_WRITE(zodiac_master_soundlatch_w)
	AM_RANGE(0x7000, 0x7000) AM_WRITE(watchdog_reset_w)
	AM_RANGE(0x7100, 0x7100) AM_WRITE(zodiac_master_interrupt_enable_w)
	AM_RANGE(0x7200, 0x7200) AM_WRITE(zodiack_flipscreen_w)
	AM_RANGE(0x9000, 0x903f) AM_WRITE(zodiack_attributes_w) AM_BASE(zodiack_attributesram)
	AM_RANGE(0x9040, 0x905f) AM_WRITE(MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0x9060, 0x907f) AM_WRITE(MWA8_RAM) AM_BASE(zodiack_bulletsram) AM_SIZE(zodiack_bulletsram_size)
	AM_RANGE(0x9080, 0x93ff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xa000, 0xa3ff) AM_WRITE(zodiack_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0xb000, 0xb3ff) AM_WRITE(zodiack_videoram2_w) AM_BASE(zodiack_videoram2)
	AM_RANGE(0xc000, 0xcfff) AM_WRITE(MWA8_ROM)
ADDRESS_MAP_END

/***************************************************************************
    GRAPHICS
***************************************************************************/

static const gfx_layout zodiack_charlayout =
{
	8, 8, 256, 1, { 0 },
	{ 0, 1, 2, 3, 4, 5, 6, 7 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	64, nullptr, nullptr
};

static const gfx_layout zodiack_charlayout_2 =
{
	8, 8, 256, 2, { 0, 32768 },
	{ 0, 1, 2, 3, 4, 5, 6, 7 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	64, nullptr, nullptr
};

static const gfx_layout zodiack_spritelayout =
{
	16, 16, 64, 2, { 0, 32768 },
	{ 0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 67, 68, 69, 70, 71 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 128, 136, 144, 152, 160, 168, 176, 184 },
	256, nullptr, nullptr
};

// A fixed short line read from a corner of the character ROM.
static const gfx_layout zodiack_bulletlayout =
{
	7, 1, 1, 1, { 640 },
	{ 3, 7, 7, 7, 7, 7, 7 },
	{ 8 },
	0, nullptr, nullptr
};

static const gfx_decode_entry zodiack_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0x0000, &zodiack_charlayout, 32, 8, 0, 0 },
	{ REGION_GFX1, 0x0800, &zodiack_spritelayout, 0, 8, 0, 0 },
	{ REGION_GFX1, 0x0000, &zodiack_bulletlayout, 48, 1, 0, 0 },
	{ REGION_GFX1, 0x1000, &zodiack_charlayout_2, 0, 8, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static void construct_zodiack(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 4000000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_zodiack_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_zodiack_writemem;
	cpu->vblank_interrupt = orca_main_vblank_interrupt;
	cpu->vblank_interrupts_per_frame = 2;

	orca_configure_sound_cpu(machine_config_add_cpu(config, nullptr, CPU_Z80, 1789750), 8);

	config->machine_reset = machine_reset_zodiack;
	orca_add_screen(config, 256, 256, { 0, 255, 16, 239 }, 2500);
	config->gfx_decode = zodiack_gfxdecodeinfo;
	config->total_colors = 49;
	config->colortable_length = 50;
	config->palette_init = palette_init_zodiack;
	config->video_start = video_start_zodiack;
	config->video_update = video_update_zodiack;

	orca_add_ay8910(config, nullptr, 1789750, 0.5f, nullptr);
}

static void construct_percuss(machine_config *config)
{
	construct_zodiack(config);
	config->machine_reset = machine_reset_percuss;
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define ZODIACK_OFF_ON(mask, name) \
	PORT_DIPNAME( mask, 0x00, name ) \
	PORT_DIPSETTING( 0x00, "Off" ) \
	PORT_DIPSETTING( mask, "On" )

#define ZODIACK_CABINET(mask) \
	PORT_DIPNAME( mask, mask, "Cabinet" ) \
	PORT_DIPSETTING( mask, "Upright" ) \
	PORT_DIPSETTING( 0x00, "Cocktail" )

#define ZODIACK_LIVES_3_TO_6 \
	PORT_DIPNAME( 0x03, 0x00, "Lives" ) \
	PORT_DIPSETTING( 0x00, "3" ) \
	PORT_DIPSETTING( 0x01, "4" ) \
	PORT_DIPSETTING( 0x02, "5" ) \
	PORT_DIPSETTING( 0x03, "6" )

#define ZODIACK_BONUS(mask) \
	PORT_DIPNAME( mask, 0x00, "Bonus Life" ) \
	PORT_DIPSETTING( 0x00, "20000 50000" ) \
	PORT_DIPSETTING( mask, "40000 70000" )

#define ZODIACK_DSW1 \
	PORT_START_TAG("DSW1") \
	ZODIACK_LIVES_3_TO_6 \
	PORT_DIPNAME( 0x1c, 0x00, "Coinage" ) \
	PORT_DIPSETTING( 0x14, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x18, "2 Coins/1 Credit  3 Coins/2 Credits" ) \
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x04, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x08, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0c, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x10, "1 Coin/6 Credits" ) \
	PORT_DIPSETTING( 0x1c, "Free Play" ) \
	ZODIACK_BONUS( 0x20 ) \
	ZODIACK_CABINET( 0x40 ) \
	ZODIACK_OFF_ON( 0x80, "Unknown" )

// "IN0": starts and the cocktail player's stick; the left and right bits differ by set.
#define ZODIACK_IN0(BIT2, BIT3, BIT7) \
	PORT_START_TAG("IN0") \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_START1 ) \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_START2 ) \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, BIT2 ) PORT_8WAY PORT_COCKTAIL \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, BIT3 ) PORT_8WAY PORT_COCKTAIL \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY PORT_COCKTAIL \
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY \
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_COCKTAIL \
	BIT7

#define ZODIACK_IN1 \
	PORT_START_TAG("IN1") \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_UNKNOWN ) \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN1 ) \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_UNKNOWN ) \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY \
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_COCKTAIL \
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_BUTTON1 ) \
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY

INPUT_PORTS_START( zodiack )
	PORT_START_TAG("DSW0")
	PORT_BIT( 0xff, IP_ACTIVE_HIGH, IPT_UNUSED )
	ZODIACK_DSW1
	ZODIACK_IN0( IPT_JOYSTICK_RIGHT, IPT_JOYSTICK_LEFT, PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_UNKNOWN ) )
	ZODIACK_IN1
INPUT_PORTS_END

INPUT_PORTS_START( moguchan )
	PORT_START_TAG("DSW0")
	PORT_BIT( 0xff, IP_ACTIVE_HIGH, IPT_UNKNOWN )
	ZODIACK_DSW1
	ZODIACK_IN0( IPT_JOYSTICK_LEFT, IPT_JOYSTICK_RIGHT, PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_UNKNOWN ) )
	ZODIACK_IN1
INPUT_PORTS_END

INPUT_PORTS_START( dogfight )
	PORT_START_TAG("DSW0")
	PORT_DIPNAME( 0x07, 0x00, "Coin B" )
	PORT_DIPSETTING( 0x05, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x06, "3 Coins/2 Credits" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x01, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x02, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x03, "1 Coin/4 Credits" )
	PORT_DIPSETTING( 0x04, "1 Coin/6 Credits" )
	PORT_DIPSETTING( 0x07, "Free Play" )
	PORT_DIPNAME( 0x38, 0x00, "Coin A" )
	PORT_DIPSETTING( 0x38, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x30, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x28, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x20, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x18, "3 Coins/4 Credits" )
	PORT_DIPSETTING( 0x08, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x10, "1 Coin/3 Credits" )
	ZODIACK_OFF_ON( 0x40, "Unknown" )
	ZODIACK_OFF_ON( 0x80, "Unknown" )

	PORT_START_TAG("DSW1")
	ZODIACK_LIVES_3_TO_6
	ZODIACK_OFF_ON( 0x04, "Unused" )
	ZODIACK_OFF_ON( 0x08, "Unused" )
	ZODIACK_OFF_ON( 0x10, "Invulnerability (Cheat)" )
	ZODIACK_BONUS( 0x20 )
	ZODIACK_CABINET( 0x40 )
	ZODIACK_OFF_ON( 0x80, "Freeze" )

	PORT_START_TAG("IN0")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0xf0, IP_ACTIVE_HIGH, IPT_UNKNOWN )

	PORT_START_TAG("IN1")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN2 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_COIN3 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_UNKNOWN )
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY
INPUT_PORTS_END

#define PERCUSS_COINAGE \
	PORT_DIPNAME( 0x0c, 0x00, "Coinage" ) \
	PORT_DIPSETTING( 0x08, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x04, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0c, "Free Play" )

#define PERCUSS_IN0_IN1 \
	ZODIACK_IN0( IPT_JOYSTICK_LEFT, IPT_JOYSTICK_RIGHT, PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_BUTTON2 ) PORT_COCKTAIL ) \
	ZODIACK_IN1

INPUT_PORTS_START( percuss )
	PORT_START_TAG("DSW0")
	ZODIACK_OFF_ON( 0x01, "Unknown" )
	ZODIACK_OFF_ON( 0x02, "Unknown" )
	PORT_DIPNAME( 0x0c, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "20000 100000" )
	PORT_DIPSETTING( 0x04, "20000 200000" )
	PORT_DIPSETTING( 0x08, "40000 100000" )
	PORT_DIPSETTING( 0x0c, "40000 200000" )
	ZODIACK_CABINET( 0x10 )
	ZODIACK_OFF_ON( 0x20, "Unknown" )
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_BUTTON2 )
	ZODIACK_OFF_ON( 0x80, "Unknown" )

	PORT_START_TAG("DSW1")
	PORT_DIPNAME( 0x03, 0x00, "Lives" )
	PORT_DIPSETTING( 0x00, "4" )
	PORT_DIPSETTING( 0x01, "5" )
	PORT_DIPSETTING( 0x02, "6" )
	PORT_DIPSETTING( 0x03, "7" )
	PERCUSS_COINAGE
	ZODIACK_OFF_ON( 0x10, "Unknown" )
	ZODIACK_OFF_ON( 0x20, "Unknown" )
	ZODIACK_OFF_ON( 0x40, "Unknown" )
	ZODIACK_OFF_ON( 0x80, "Unknown" )

	PERCUSS_IN0_IN1
INPUT_PORTS_END

INPUT_PORTS_START( bounty )
	PORT_START_TAG("DSW0")
	ZODIACK_OFF_ON( 0x01, "Unknown" )
	ZODIACK_OFF_ON( 0x02, "Unknown" )
	ZODIACK_OFF_ON( 0x04, "Unknown" )
	ZODIACK_OFF_ON( 0x08, "Unknown" )
	ZODIACK_OFF_ON( 0x10, "Unknown" )
	ZODIACK_OFF_ON( 0x20, "Unknown" )
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_BUTTON2 )
	ZODIACK_OFF_ON( 0x80, "Unknown" )

	PORT_START_TAG("DSW1")
	ZODIACK_LIVES_3_TO_6
	PERCUSS_COINAGE
	ZODIACK_OFF_ON( 0x10, "Unknown" )
	ZODIACK_OFF_ON( 0x20, "Unknown" )
	ZODIACK_CABINET( 0x40 )
	ZODIACK_OFF_ON( 0x80, "Unknown" )

	PERCUSS_IN0_IN1
INPUT_PORTS_END

/***************************************************************************
    ROM SETS
***************************************************************************/

#define ZODIACK_GRAPHICS(a, b, c, pa, pb) \
	ROM_REGION( 0x2800, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( a, 0x0000, 0x0800, "" ) \
	ROM_LOAD( b, 0x0800, 0x1000, "" ) \
	ROM_LOAD( c, 0x1800, 0x1000, "" ) \
	ROM_REGION( 0x0040, REGION_PROMS, 0 ) \
	ROM_LOAD( pa, 0x0000, 0x0020, "" ) \
	ROM_LOAD( pb, 0x0020, 0x0020, "" )

ROM_START( zodiack )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "ovg30c.2", 0x0000, 0x2000, "" )
	ROM_LOAD( "ovg30c.3", 0x2000, 0x2000, "" )
	ROM_LOAD( "ovg30c.6", 0x4000, 0x0800, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "ovg20c.1", 0x0000, 0x1000, "" )
	ZODIACK_GRAPHICS( "ovg40c.7", "orca40c.8", "orca40c.9", "ovg40c.2a", "ovg40c.2b" )
ROM_END

ROM_START( dogfight )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "df-2", 0x0000, 0x2000, "" )
	ROM_LOAD( "df-3", 0x2000, 0x2000, "" )
	ROM_LOAD( "df-5", 0x4000, 0x1000, "" )
	ROM_LOAD( "df-4", 0xc000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "df-1", 0x0000, 0x1000, "" )
	ZODIACK_GRAPHICS( "df-6", "df-7", "df-8", "1.bpr", "2.bpr" )
ROM_END

ROM_START( moguchan )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "2.5r", 0x0000, 0x1000, "" )
	ROM_LOAD( "4.5m", 0x1000, 0x1000, "" )
	ROM_LOAD( "3.5np", 0x2000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "1.7hj", 0x0000, 0x1000, "" )
	ZODIACK_GRAPHICS( "5.4r", "6.7p", "7.7m", "moguchan.2a", "moguchan.2b" )
ROM_END

ROM_START( percuss )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "percuss.1", 0x0000, 0x1000, "" )
	ROM_LOAD( "percuss.3", 0x1000, 0x1000, "" )
	ROM_LOAD( "percuss.2", 0x2000, 0x1000, "" )
	ROM_LOAD( "percuss.4", 0x3000, 0x1000, "" )
	ROM_LOAD( "percuss.5", 0x4000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "percuss.8", 0x0000, 0x0800, "" )
	ROM_LOAD( "percuss.9", 0x0800, 0x0800, "" )
	ZODIACK_GRAPHICS( "percuss.10", "percuss.6", "percuss.7", "percus2a.prm", "percus2b.prm" )
ROM_END

ROM_START( bounty )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "1.4f", 0x0000, 0x1000, "" )
	ROM_LOAD( "3.4k", 0x1000, 0x1000, "" )
	ROM_LOAD( "2.4h", 0x2000, 0x1000, "" )
	ROM_LOAD( "4.4m", 0x3000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "7.4n", 0x0000, 0x1000, "" )
	ROM_LOAD( "8.4r", 0x1000, 0x1000, "" )
	ZODIACK_GRAPHICS( "9.4r", "5.7m", "6.7p", "mb7051.2a", "mb7051.2b" )
ROM_END

GAME( 1983, zodiack, 0, zodiack, zodiack, 0, DRIVER_ROT270, "Orca (Esco Trading Co)", "Zodiack", DRIVER_COLORS_IMPERFECT )
GAME( 1983, dogfight, 0, zodiack, dogfight, 0, DRIVER_ROT270, "[Orca] Thunderbolt", "Dog Fight (Thunderbolt)", DRIVER_COLORS_IMPERFECT )
GAME( 1982, moguchan, 0, percuss, moguchan, 0, DRIVER_ROT270, "Orca (Eastern Commerce Inc. license) (bootleg?)", "Moguchan", DRIVER_WRONG_COLORS )
GAME( 1981, percuss, 0, percuss, percuss, 0, DRIVER_ROT270, "Orca", "The Percussor", 0 )
GAME( 1982, bounty, 0, percuss, bounty, 0, DRIVER_ROT180, "Orca", "The Bounty", 0 )
