// Omori Electric's Battle Cross board: a Z80 interrupted eight times a frame, a scrolling
// background whose four-bit characters the init assembles from two ROMs, 128 sprites
// and one AY-3-8910, at 56 Hz.
#include "driver.h"
#include "cpuintrf.h"
#include "drawgfx.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/espial.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "video/battlex.h"
#include "video/generic.h"

static ADDRESS_MAP_START( battlex_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x5fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_READ(MRA8_RAM)
	AM_RANGE(0x9000, 0x91ff) AM_READ(MRA8_RAM)
	AM_RANGE(0xa000, 0xa3ff) AM_READ(MRA8_RAM)
	AM_RANGE(0xe000, 0xe03f) AM_READ(MRA8_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( battlex_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x5fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_WRITE(battlex_videoram_w) AM_BASE(videoram)
	AM_RANGE(0x9000, 0x91ff) AM_WRITE(MWA8_RAM) AM_BASE(spriteram)
	AM_RANGE(0xa000, 0xa3ff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xe000, 0xe03f) AM_WRITE(battlex_palette_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( battlex_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_READ(input_port_0_r)
	AM_RANGE(0x01, 0x01) AM_READ(input_port_1_r)
	AM_RANGE(0x02, 0x02) AM_READ(input_port_2_r)
	AM_RANGE(0x03, 0x03) AM_READ(input_port_3_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( battlex_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x10, 0x10) AM_WRITE(battlex_flipscreen_w)
	AM_RANGE(0x22, 0x22) AM_WRITE(AY8910_write_port_0_w)
	AM_RANGE(0x23, 0x23) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x30, 0x30) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x32, 0x32) AM_WRITE(battlex_scroll_x_lsb_w)
	AM_RANGE(0x33, 0x33) AM_WRITE(battlex_scroll_x_msb_w)
ADDRESS_MAP_END

static const gfx_layout battlex_charlayout =
{
	8, 8, RGN_FRAC(1, 1), 4, { 0, 1, 2, 3 },
	{ 0, 4, 8, 12, 16, 20, 24, 28 },
	{ 0, 32, 64, 96, 128, 160, 192, 224 },
	256, nullptr, nullptr
};

static const gfx_layout battlex_spritelayout =
{
	16, 16, RGN_FRAC(1, 3), 3, { RGN_FRAC(0, 3), RGN_FRAC(1, 3), RGN_FRAC(2, 3) },
	{ 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8 },
	{ 0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240 },
	256, nullptr, nullptr
};

static const gfx_decode_entry battlex_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &battlex_charlayout, 0, 8, 0, 0 },
	{ REGION_GFX2, 0, &battlex_spritelayout, 128, 8, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void construct_battlex(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 5000000);
	cpu->address_map[ORCA_MAP_READ] = construct_map_battlex_readmem;
	cpu->address_map[ORCA_MAP_WRITE] = construct_map_battlex_writemem;
	cpu->address_map[ORCA_MAP_IO_READ] = construct_map_battlex_readport;
	cpu->address_map[ORCA_MAP_IO_WRITE] = construct_map_battlex_writeport;
	cpu->vblank_interrupt = irq0_line_hold;
	cpu->vblank_interrupts_per_frame = 8;

	orca_add_screen(config, 256, 256, { 0, 255, 16, 239 }, 0);
	config->screen[0].defstate.refresh = 17857142857142857LL;   // 56 Hz
	config->gfx_decode = battlex_gfxdecodeinfo;
	config->total_colors = 192;
	config->palette_init = battlex_palette_init;
	config->video_start = battlex_video_start;
	config->video_update = battlex_video_update;

	orca_add_ay8910(config, nullptr, 1250000, 0.4f, nullptr);
}

// The four-bit characters: each source byte of "user1" holds two pixels' worth of
// nibbles shared by two rows; a bit of "user2" picks the low or the high nibble.
static void driver_init_battlex(running_machine *machine)
{
	(void)machine;
	uint8_t *dest = memory_region_base(REGION_GFX1);
	const uint8_t *nibbles = memory_region_base(REGION_USER1);
	const uint8_t *selectors = memory_region_base(REGION_USER2);
	if (dest == nullptr || nibbles == nullptr || selectors == nullptr || memory_region_length(REGION_GFX1) < 512 * 32
	    || memory_region_length(REGION_USER1) < 512 * 8 || memory_region_length(REGION_USER2) < 512 * 8)
		return;
	for (uint32_t tile = 0; tile < 512; tile++)
		for (uint32_t row = 0; row < 8; row++)
			for (uint32_t k = 0; k < 8; k++)
			{
				const uint8_t s = nibbles[8 * tile + (row & ~1u) + (k >> 2)];
				const bool low = (selectors[8 * tile + row] >> k) & 1;
				const uint8_t pixel = low ? (s & 0x0f) : (s >> 4);
				uint8_t &d = dest[32 * tile + 4 * row + (k >> 1)];
				d = (k & 1) ? uint8_t((d & 0xf0) | pixel) : uint8_t((d & 0x0f) | (pixel << 4));
			}
}

INPUT_PORTS_START( battlex )
	PORT_START
	PORT_DIPNAME( 0x03, 0x00, "Coin A" )
	PORT_DIPSETTING( 0x02, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x03, "2 Coins/3 Credits" )
	PORT_DIPSETTING( 0x01, "1 Coin/2 Credits" )
	PORT_DIPNAME( 0x04, 0x04, "Allow Continue" )
	PORT_DIPSETTING( 0x00, "No" )
	PORT_DIPSETTING( 0x04, "Yes" )
	PORT_DIPNAME( 0x08, 0x08, "Demo Sounds" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x08, "On" )
	PORT_DIPNAME( 0x10, 0x00, "Freeze" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x10, "On" )
	PORT_DIPNAME( 0x20, 0x20, "Cabinet" )
	PORT_DIPSETTING( 0x20, "Upright" )
	PORT_DIPSETTING( 0x00, "Cocktail" )
	PORT_DIPNAME( 0x40, 0x00, "Flip Screen" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x40, "On" )
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_UNUSED )

	PORT_START
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 )
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_COIN2 )
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_BUTTON1 )
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_START1 )
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_START2 )
	PORT_BIT( 0xc0, IP_ACTIVE_HIGH, IPT_UNKNOWN )

	PORT_START
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY
	PORT_BIT( 0x02, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY
	PORT_BIT( 0x04, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY
	PORT_BIT( 0x08, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY
	PORT_BIT( 0x10, IP_ACTIVE_HIGH, IPT_JOYSTICK_UP ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x20, IP_ACTIVE_HIGH, IPT_JOYSTICK_RIGHT ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x40, IP_ACTIVE_HIGH, IPT_JOYSTICK_DOWN ) PORT_8WAY PORT_COCKTAIL
	PORT_BIT( 0x80, IP_ACTIVE_HIGH, IPT_JOYSTICK_LEFT ) PORT_8WAY PORT_COCKTAIL

	PORT_START
	PORT_DIPNAME( 0x07, 0x00, "Coin A" )
	PORT_DIPSETTING( 0x07, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x05, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x06, "2 Coins/3 Credits" )
	PORT_DIPSETTING( 0x01, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x02, "1 Coin/3 Credits" )
	PORT_DIPSETTING( 0x03, "1 Coin/6 Credits" )
	PORT_DIPSETTING( 0x04, "1 Coin/7 Credits" )
	PORT_DIPNAME( 0x18, 0x10, "Lives" )
	PORT_DIPSETTING( 0x00, "1" )
	PORT_DIPSETTING( 0x08, "2" )
	PORT_DIPSETTING( 0x10, "3" )
	PORT_DIPSETTING( 0x18, "5" )
	PORT_DIPNAME( 0x60, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "5000" )
	PORT_DIPSETTING( 0x20, "10000" )
	PORT_DIPSETTING( 0x40, "15000" )
	PORT_DIPSETTING( 0x60, "20000" )
	PORT_DIPNAME( 0x80, 0x00, "Free Play" )
	PORT_DIPSETTING( 0x00, "Off" )
	PORT_DIPSETTING( 0x80, "On" )
INPUT_PORTS_END

ROM_START( battlex )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "p-rom1.6", 0x0000, 0x1000, "" )
	ROM_LOAD( "p-rom2.5", 0x1000, 0x1000, "" )
	ROM_LOAD( "p-rom3.4", 0x2000, 0x1000, "" )
	ROM_LOAD( "p-rom4.3", 0x3000, 0x1000, "" )
	ROM_LOAD( "p-rom5.2", 0x4000, 0x1000, "" )
	ROM_LOAD( "p-rom6.1", 0x5000, 0x1000, "" )
	ROM_REGION( 0x4000, REGION_GFX1, ROMREGION_ERASEVAL(0) )
	ROM_REGION( 0x3000, REGION_GFX2, 0 )
	ROM_LOAD( "2732.f", 0x0000, 0x1000, "" )
	ROM_LOAD( "2732.h", 0x1000, 0x1000, "" )
	ROM_LOAD( "2732.j", 0x2000, 0x1000, "" )
	ROM_REGION( 0x1000, REGION_USER1, 0 )
	ROM_LOAD( "2732.d", 0x0000, 0x1000, "" )
	ROM_REGION( 0x1000, REGION_USER2, 0 )
	ROM_LOAD( "2732.e", 0x0000, 0x1000, "" )
ROM_END

GAME( 1982, battlex, 0, battlex, battlex, battlex, DRIVER_ROT180, "Omori Electric", "Battle Cross", DRIVER_GRAPHICS_IMPERFECT )
