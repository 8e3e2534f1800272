// Sesame Japan's Vastar board: a main Z80 that owns the video and a second Z80, held in
// reset until the main CPU releases it, that reads the controls and drives one
// AY-3-8910; the two meet only in 256 bytes of shared RAM.
#include "driver.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/espial.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "video/generic.h"
#include "video/vastar.h"

static uint8_t *vastar_sharedram;

static void machine_reset_vastar(running_machine *machine)
{
	(void)machine;
	cpu_set_input_line(1, LINE_RESET, LINE_ASSERT);
}

static WRITE8_HANDLER(vastar_hold_cpu2_w)
{
	(void)offset;
	cpu_set_input_line(1, LINE_RESET, (data & 1) ? LINE_CLEAR : LINE_ASSERT);
}

static READ8_HANDLER(vastar_sharedram_r)
{
	return vastar_sharedram[offset & 0xff];
}

static WRITE8_HANDLER(vastar_sharedram_w)
{
	vastar_sharedram[offset & 0xff] = data;
}

static WRITE8_HANDLER(flip_screen_w)
{
	(void)offset;
	flip_screen_set(data);
}

static ADDRESS_MAP_START( vastar_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_READ(vastar_bg2videoram_r)
	AM_RANGE(0x9000, 0x9fff) AM_READ(vastar_bg1videoram_r)
	AM_RANGE(0xa000, 0xafff) AM_READ(vastar_bg2videoram_r)
	AM_RANGE(0xb000, 0xbfff) AM_READ(vastar_bg1videoram_r)
	AM_RANGE(0xc400, 0xcfff) AM_READ(MRA8_RAM)
	AM_RANGE(0xe000, 0xe000) AM_READ(watchdog_reset_r)
	AM_RANGE(0xf000, 0xf0ff) AM_READ(vastar_sharedram_r)
	AM_RANGE(0xf100, 0xf7ff) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

// The sprite and scroll RAMs lie inside the foreground RAM, whose handler wins.
static ADDRESS_MAP_START( vastar_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_WRITE(vastar_bg2videoram_w) AM_BASE(vastar_bg2videoram)
	AM_RANGE(0x9000, 0x9fff) AM_WRITE(vastar_bg1videoram_w) AM_BASE(vastar_bg1videoram)
	AM_RANGE(0xa000, 0xafff) AM_WRITE(vastar_bg2videoram_w)
	AM_RANGE(0xb000, 0xbfff) AM_WRITE(vastar_bg1videoram_w)
	AM_RANGE(0xc000, 0xc000) AM_WRITE(MWA8_RAM) AM_BASE(vastar_sprite_priority)
	AM_RANGE(0xc400, 0xcfff) AM_WRITE(vastar_fgvideoram_w) AM_BASE(vastar_fgvideoram)
	AM_RANGE(0xe000, 0xe000) AM_WRITE(watchdog_reset_w)
	AM_RANGE(0xf000, 0xf0ff) AM_WRITE(vastar_sharedram_w) AM_BASE(vastar_sharedram)
	AM_RANGE(0xf100, 0xf7ff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xc400, 0xc43f) AM_WRITE(MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0xc7c0, 0xc7df) AM_WRITE(MWA8_RAM) AM_BASE(vastar_bg1_scroll)
	AM_RANGE(0xc7e0, 0xc7ff) AM_WRITE(MWA8_RAM) AM_BASE(vastar_bg2_scroll)
	AM_RANGE(0xc800, 0xc83f) AM_WRITE(MWA8_RAM) AM_BASE(spriteram_2)
	AM_RANGE(0xcc00, 0xcc3f) AM_WRITE(MWA8_RAM) AM_BASE(vastar_spriteram_3)
ADDRESS_MAP_END

static ADDRESS_MAP_START( vastar_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x01, 0x01) AM_WRITE(flip_screen_w)
	AM_RANGE(0x02, 0x02) AM_WRITE(vastar_hold_cpu2_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( vastar_cpu2_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x1fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x40ff) AM_READ(vastar_sharedram_r)
	AM_RANGE(0x8000, 0x8000) AM_READ(input_port_1_r)
	AM_RANGE(0x8040, 0x8040) AM_READ(input_port_0_r)
	AM_RANGE(0x8080, 0x8080) AM_READ(input_port_2_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( vastar_cpu2_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x1fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x4000, 0x40ff) AM_WRITE(vastar_sharedram_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( vastar_cpu2_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x02, 0x02) AM_READ(AY8910_read_port_0_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( vastar_cpu2_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x01, 0x01) AM_WRITE(AY8910_write_port_0_w)
ADDRESS_MAP_END

static const gfx_layout vastar_charlayout =
{
	8, 8, RGN_FRAC(1, 1), 2, { 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	128, nullptr, nullptr
};

static const gfx_layout vastar_spritelayout =
{
	16, 16, RGN_FRAC(1, 1), 2, { 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67, 128, 129, 130, 131, 192, 193, 194, 195 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 256, 264, 272, 280, 288, 296, 304, 312 },
	512, nullptr, nullptr
};

static const gfx_layout vastar_tallspritelayout =
{
	16, 32, RGN_FRAC(1, 1), 2, { 0, 4 },
	{ 0, 1, 2, 3, 64, 65, 66, 67, 128, 129, 130, 131, 192, 193, 194, 195 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 256, 264, 272, 280, 288, 296, 304, 312,
	  512, 520, 528, 536, 544, 552, 560, 568, 768, 776, 784, 792, 800, 808, 816, 824 },
	1024, nullptr, nullptr
};

static const gfx_decode_entry vastar_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &vastar_charlayout, 0, 64, 0, 0 },
	{ REGION_GFX2, 0, &vastar_spritelayout, 0, 64, 0, 0 },
	{ REGION_GFX2, 0, &vastar_tallspritelayout, 0, 64, 0, 0 },
	{ REGION_GFX3, 0, &vastar_charlayout, 0, 64, 0, 0 },
	{ REGION_GFX4, 0, &vastar_charlayout, 0, 64, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const ay8910_interface vastar_ay8910_interface = { input_port_3_r, input_port_4_r, nullptr, nullptr };

static void construct_vastar(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 3072000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_vastar_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_vastar_writemem;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_vastar_writeport;
	cpu->vblank_interrupt = nmi_line_pulse;
	cpu->vblank_interrupts_per_frame = 1;

	cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 3072000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_vastar_cpu2_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_vastar_cpu2_writemem;
	cpu->address_map[ORCA_MAP_IO_READ] = construct_map_vastar_cpu2_readport;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_vastar_cpu2_writeport;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 4;
	config->interleave = 10;
	config->machine_reset = machine_reset_vastar;

	orca_add_screen(config, 256, 256, { 0, 255, 16, 239 }, 0);
	config->gfx_decode = vastar_gfxdecodeinfo;
	config->total_colors = 256;
	config->palette_init = palette_init_RRRR_GGGG_BBBB;
	config->video_start = video_start_vastar;
	config->video_update = video_update_vastar;

	orca_add_ay8910(config, nullptr, 1500000, 0.5f, &vastar_ay8910_interface);
}

#define VASTAR_PLAYER(...) \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY __VA_ARGS__ \
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_BUTTON1 ) __VA_ARGS__ \
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_BUTTON2 ) __VA_ARGS__ \
	PORT_BIT( 0xc0, IP_ACTIVE_HIGH, IPT_UNKNOWN )

INPUT_PORTS_START( vastar )
	PORT_START_TAG("IN0")
	VASTAR_PLAYER()

	PORT_START_TAG("IN1")
	VASTAR_PLAYER( PORT_COCKTAIL )

	PORT_START_TAG("IN2")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN2 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_COIN3 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0xe0, IP_ACTIVE_HIGH, IPT_UNKNOWN )

	PORT_START_TAG("DSW0")
	PORT_DIPNAME( 0x03, 0x03, "Lives" )
	PORT_DIPSETTING( 0x03, "3" )
	PORT_DIPSETTING( 0x02, "4" )
	PORT_DIPSETTING( 0x01, "5" )
	PORT_DIPSETTING( 0x00, "6" )
	PORT_DIPNAME( 0x04, 0x04, "Unknown" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x04, "On" )
	PORT_DIPNAME( 0x08, 0x08, "Show Author Credits" )
	PORT_DIPSETTING( 0x08, "No" )
	PORT_DIPSETTING( 0x00, "Yes" )
	PORT_DIPNAME( 0x10, 0x10, "Slow Motion (Cheat)" )
	PORT_DIPSETTING( 0x10, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x20, 0x20, "Bonus Life" )
	PORT_DIPSETTING( 0x20, "20000 50000" )
	PORT_DIPSETTING( 0x00, "40000 70000" )
	PORT_DIPNAME( 0x40, 0x00, "Cabinet" )
	PORT_DIPSETTING( 0x00, "Upright" )
	PORT_DIPSETTING( 0x40, "Cocktail" )
	PORT_DIPNAME( 0x80, 0x80, "Freeze" )
	PORT_DIPSETTING( 0x80, "Off" )
	PORT_DIPSETTING( 0x00, "On" )

	PORT_START_TAG("DSW1")
	PORT_DIPNAME( 0x07, 0x07, "Coin A" )
	PORT_DIPSETTING( 0x02, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x01, "3 Coins/2 Credits" )
	PORT_DIPSETTING( 0x07, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x06, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x05, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x04, "1 Coin/4 Credits" )
	PORT_DIPSETTING( 0x03, "1 Coin/6 Credits" )
	PORT_DIPSETTING( 0x00, "Free Play" )
	PORT_DIPNAME( 0x38, 0x38, "Coin B" )
	PORT_DIPSETTING( 0x00, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x08, "4 Coins/1 Credit" )
	PORT_DIPSETTING( 0x10, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x18, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x38, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x20, "3 Coins/4 Credits" )
	PORT_DIPSETTING( 0x30, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x28, "1 Coin/3 Credits" )
	PORT_DIPNAME( 0x40, 0x40, "Unknown" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x40, "On" )
	PORT_DIPNAME( 0x80, 0x80, "Unknown" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x80, "On" )
INPUT_PORTS_END

#define VASTAR_COMMON \
	ROM_REGION( 0x10000, REGION_CPU2, 0 ) \
	ROM_LOAD( "e_f2.rom", 0x0000, 0x1000, "" ) \
	ROM_LOAD( "e_j2.rom", 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( "c_c9.rom", 0x0000, 0x2000, "" ) \
	ROM_REGION( 0x4000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( "c_f7.rom", 0x0000, 0x2000, "" ) \
	ROM_LOAD( "c_f9.rom", 0x2000, 0x2000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX3, ROMREGION_DISPOSE ) \
	ROM_LOAD( "c_n4.rom", 0x0000, 0x2000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX4, ROMREGION_DISPOSE ) \
	ROM_LOAD( "c_s4.rom", 0x0000, 0x2000, "" ) \
	ROM_REGION( 0x0400, REGION_PROMS, 0 ) \
	ROM_LOAD( "tbp24s10.6p", 0x0000, 0x0100, "" ) \
	ROM_LOAD( "tbp24s10.6s", 0x0100, 0x0100, "" ) \
	ROM_LOAD( "tbp24s10.6m", 0x0200, 0x0100, "" ) \
	ROM_LOAD( "tbp24s10.8n", 0x0300, 0x0100, "" )

#define VASTAR_PROGRAM(a, b, c, d, e, f, g, h) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( a, 0x0000, 0x1000, "" ) \
	ROM_LOAD( b, 0x1000, 0x1000, "" ) \
	ROM_LOAD( c, 0x2000, 0x1000, "" ) \
	ROM_LOAD( d, 0x3000, 0x1000, "" ) \
	ROM_LOAD( e, 0x4000, 0x1000, "" ) \
	ROM_LOAD( f, 0x5000, 0x1000, "" ) \
	ROM_LOAD( g, 0x6000, 0x1000, "" ) \
	ROM_LOAD( h, 0x7000, 0x1000, "" )

ROM_START( vastar )
	VASTAR_PROGRAM( "e_f4.rom", "e_k4.rom", "e_h4.rom", "e_l4.rom", "e_j4.rom", "e_n4.rom", "e_n7.rom", "e_n5.rom" )
	VASTAR_COMMON
ROM_END

ROM_START( vastar2 )
	VASTAR_PROGRAM( "3.4f", "6.4k", "4.4h", "7.4l", "5.4j", "8.4n", "10.6n", "9.5n" )
	VASTAR_COMMON
ROM_END

GAME( 1983, vastar, 0, vastar, vastar, 0, DRIVER_ROT90, "Sesame Japan", "Vastar (set 1)", 0 )
GAME( 1983, vastar2, vastar, vastar, vastar, 0, DRIVER_ROT90, "Sesame Japan", "Vastar (set 2)", 0 )
