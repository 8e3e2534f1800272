// Omori Electric's Car Jamboree board: a main Z80 with a gated NMI each frame, a sound
// Z80 behind a latch driving two AY-3-8910, one character layer, 24 sprites and a
// programmable background colour.
#include "driver.h"
#include "audio/generic.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/espial.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "video/carjmbre.h"
#include "video/generic.h"

static ADDRESS_MAP_START( carjmbre_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x87ff) AM_READ(MRA8_RAM)
	AM_RANGE(0x8800, 0x8800) AM_READ(MRA8_NOP)
	AM_RANGE(0x9000, 0x97ff) AM_READ(videoram_r)
	AM_RANGE(0xa000, 0xa000) AM_READ(input_port_0_r)
	AM_RANGE(0xa800, 0xa800) AM_READ(input_port_1_r)
	AM_RANGE(0xb800, 0xb800) AM_READ(input_port_2_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( carjmbre_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x87ff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0x8803, 0x8803) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x8805, 0x8806) AM_WRITE(carjmbre_bgcolor_w)
	AM_RANGE(0x8807, 0x8807) AM_WRITE(carjmbre_flipscreen_w)
	AM_RANGE(0x8fc1, 0x8fc1) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x8fe1, 0x8fe1) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x9000, 0x97ff) AM_WRITE(carjmbre_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x9800, 0x985f) AM_WRITE(spriteram_w) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0x9880, 0x98df) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xb800, 0xb800) AM_WRITE(soundlatch_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( carjmbre_sound_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x1000, 0x10ff) AM_READ(MRA8_NOP)
	AM_RANGE(0x1200, 0x12ff) AM_READ(MRA8_NOP)
	AM_RANGE(0x1400, 0x14ff) AM_READ(MRA8_NOP)
	AM_RANGE(0x1600, 0x16ff) AM_READ(MRA8_NOP)
	AM_RANGE(0x1800, 0x18ff) AM_READ(MRA8_NOP)
	AM_RANGE(0x2000, 0x27ff) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( carjmbre_sound_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x2000, 0x27ff) AM_WRITE(MWA8_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( carjmbre_sound_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_READ(soundlatch_r)
	AM_RANGE(0x24, 0x24) AM_READ(MRA8_NOP)
ADDRESS_MAP_END

static ADDRESS_MAP_START( carjmbre_sound_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x10, 0x10) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x20, 0x20) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x21, 0x21) AM_WRITE(AY8910_write_port_0_w)
	AM_RANGE(0x22, 0x22) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x30, 0x30) AM_WRITE(AY8910_control_port_1_w)
	AM_RANGE(0x31, 0x31) AM_WRITE(AY8910_write_port_1_w)
	AM_RANGE(0x32, 0x32) AM_WRITE(MWA8_NOP)
ADDRESS_MAP_END

static const gfx_layout carjmbre_charlayout =
{
	8, 8, RGN_FRAC(1, 2), 2, { RGN_FRAC(0, 2), RGN_FRAC(1, 2) },
	{ 0, 1, 2, 3, 4, 5, 6, 7 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	64, nullptr, nullptr
};

static const gfx_layout carjmbre_spritelayout =
{
	16, 16, 256, 2, { 32768 * 2, 0 },
	{ 0, 1, 2, 3, 4, 5, 6, 7, 32768, 32769, 32770, 32771, 32772, 32773, 32774, 32775 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120 },
	128, nullptr, nullptr
};

static const gfx_decode_entry carjmbre_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &carjmbre_charlayout, 0, 16, 0, 0 },
	{ REGION_GFX2, 0, &carjmbre_spritelayout, 0, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void construct_carjmbre(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 3072000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_carjmbre_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_carjmbre_writemem;
	cpu->vblank_interrupt = nmi_line_pulse;
	cpu->vblank_interrupts_per_frame = 1;

	cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 1500000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_carjmbre_sound_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_carjmbre_sound_writemem;
	cpu->address_map[ORCA_MAP_IO_READ] = construct_map_carjmbre_sound_readport;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_carjmbre_sound_writeport;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 1;

	orca_add_screen(config, 256, 256, { 0, 255, 16, 239 }, 2500);
	config->gfx_decode = carjmbre_gfxdecodeinfo;
	config->total_colors = 64;
	config->colortable_length = 64;
	config->palette_init = carjmbre_palette_init;
	config->video_start = carjmbre_video_start;
	config->video_update = carjmbre_video_update;

	orca_add_ay8910(config, nullptr, 1500000, 0.12f, nullptr);
	orca_add_ay8910(config, nullptr, 1500000, 0.12f, nullptr);
}

#define CARJMBRE_STICK(...) \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_BUTTON1 ) __VA_ARGS__ \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_4WAY __VA_ARGS__ \
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_4WAY __VA_ARGS__ \
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_4WAY __VA_ARGS__ \
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_4WAY __VA_ARGS__

INPUT_PORTS_START( carjmbre )
	PORT_START_TAG("IN0")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN2 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_SERVICE1 )
	CARJMBRE_STICK()

	PORT_START_TAG("IN1")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_UNUSED )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_START2 )
	CARJMBRE_STICK( PORT_COCKTAIL )

	PORT_START_TAG("IN2")
	PORT_DIPNAME( 0x03, 0x00, "Coin A" )
	PORT_DIPSETTING( 0x02, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x01, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x03, "Free Play" )
	PORT_DIPNAME( 0x04, 0x00, "Coin B" )
	PORT_DIPSETTING( 0x00, "1 Coin/5 Credits" )
	PORT_DIPSETTING( 0x04, "1 Coin/6 Credits" )
	PORT_DIPNAME( 0x18, 0x00, "Lives" )
	PORT_DIPSETTING( 0x00, "3" )
	PORT_DIPSETTING( 0x08, "4" )
	PORT_DIPSETTING( 0x10, "5" )
	PORT_DIPSETTING( 0x18, "250 (Cheat)" )
	PORT_DIPNAME( 0x20, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "10k, then every 100k" )
	PORT_DIPSETTING( 0x20, "20k, then every 100k" )
	PORT_DIPNAME( 0x40, 0x00, "Allow Continue" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x40, "On" )
	PORT_DIPNAME( 0x80, 0x80, "Cabinet" )
	PORT_DIPSETTING( 0x80, "Upright" )
	PORT_DIPSETTING( 0x00, "Cocktail" )
INPUT_PORTS_END

ROM_START( carjmbre )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "c1", 0x0000, 0x1000, "" )
	ROM_LOAD( "c2", 0x1000, 0x1000, "" )
	ROM_LOAD( "c3", 0x2000, 0x1000, "" )
	ROM_LOAD( "c4", 0x3000, 0x1000, "" )
	ROM_LOAD( "c5", 0x4000, 0x1000, "" )
	ROM_LOAD( "c6", 0x5000, 0x1000, "" )
	ROM_LOAD( "c7", 0x6000, 0x1000, "" )
	ROM_LOAD( "c8", 0x7000, 0x1000, "" )
	ROM_REGION( 0x10000, REGION_CPU2, 0 )
	ROM_LOAD( "c15", 0x0000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "c9", 0x0000, 0x1000, "" )
	ROM_LOAD( "c10", 0x1000, 0x1000, "" )
	ROM_REGION( 0x4000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "c11", 0x0000, 0x1000, "" )
	ROM_LOAD( "c12", 0x1000, 0x1000, "" )
	ROM_LOAD( "c13", 0x2000, 0x1000, "" )
	ROM_LOAD( "c14", 0x3000, 0x1000, "" )
	ROM_REGION( 0x0040, REGION_PROMS, 0 )
	ROM_LOAD( "c.d19", 0x0000, 0x0020, "" )
	ROM_LOAD( "c.d18", 0x0020, 0x0020, "" )
ROM_END

GAME( 1983, carjmbre, 0, carjmbre, carjmbre, 0, DRIVER_ROT90, "Omori Electric Co., Ltd.", "Car Jamboree", DRIVER_COLORS_IMPERFECT )
