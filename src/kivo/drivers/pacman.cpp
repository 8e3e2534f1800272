// Pac-Man hardware: one Z80, 1 KB of tile codes, 1 KB of tile colours, eight sprites,
// the Namco wave-sound chip, two input ports and two DIP-switch ports. The Z80's
// vertical-blank interrupt carries the vector that the program last wrote to I/O port 0.
#include "driver.h"
#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/namco.h"
#include "video/generic.h"
#include "video/pacman.h"

/***************************************************************************
    HANDLERS
***************************************************************************/

static WRITE8_HANDLER(pacman_interrupt_vector_w)
{
	(void)offset;
	cpu_set_input_line_vector(0, 0, data);
	cpu_set_input_line(0, 0, LINE_CLEAR);
}

// Called twice a frame: the call at the vertical blank always raises the interrupt; the
// mid-frame one only when the "2x Speed Cheat" setting asks for it.
static void pacman_interrupt()
{
	if (cpu_getiloops() == 0)
	{
		irq0_line_hold();
		return;
	}
	const int port = input_port_tag_to_index("FAKE");
	if (port == -1)
		return;
	const uint32_t v = input_port_read_by_index(port) & 0xff;
	if ((v & 7) == 5 || (v & 6) == 2)
		irq0_line_hold();
}

static WRITE8_HANDLER(pacman_coin_counter_w)
{
	coin_counter_w(int(offset), data & 1);
}

static WRITE8_HANDLER(pacman_leds_w)
{
	set_led_status(int(offset), data & 1);
}

static WRITE8_HANDLER(pacman_coin_lockout_global_w)
{
	(void)offset;
	coin_lockout_global_w(~data & 1);
}

static READ8_HANDLER(pacman_read_nop)
{
	(void)offset;
	return 0xff;
}

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

static ADDRESS_MAP_START( pacman_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_MIRROR(0x8000) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x43ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, pacman_videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size)
	AM_RANGE(0x4400, 0x47ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, pacman_colorram_w) AM_BASE(colorram)
	AM_RANGE(0x4800, 0x4bff) AM_MIRROR(0xa000) AM_READWRITE(pacman_read_nop, MWA8_NOP)
	AM_RANGE(0x4c00, 0x4fef) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x4ff0, 0x4fff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(spriteram) AM_SIZE(spriteram_size)
	AM_RANGE(0x5000, 0x5000) AM_MIRROR(0xaf38) AM_WRITE(interrupt_enable_w)
	AM_RANGE(0x5001, 0x5001) AM_MIRROR(0xaf38) AM_WRITE(pacman_sound_enable_w)
	AM_RANGE(0x5002, 0x5002) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5003, 0x5003) AM_MIRROR(0xaf38) AM_WRITE(pacman_flipscreen_w)
	AM_RANGE(0x5004, 0x5005) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5006, 0x5006) AM_MIRROR(0xaf38) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5007, 0x5007) AM_MIRROR(0xaf38) AM_WRITE(pacman_coin_counter_w)
	AM_RANGE(0x5040, 0x505f) AM_MIRROR(0xaf00) AM_WRITE(pacman_sound_w) AM_BASE(namco_register_ram)
	AM_RANGE(0x5060, 0x506f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_RAM) AM_BASE(spriteram_2)
	AM_RANGE(0x5070, 0x507f) AM_MIRROR(0xaf00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x5080, 0x5080) AM_MIRROR(0xaf3f) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x50c0, 0x50c0) AM_MIRROR(0xaf3f) AM_WRITE(watchdog_reset_w)
	AM_RANGE(0x5000, 0x5000) AM_MIRROR(0xaf3f) AM_READ(input_port_0_r)
	AM_RANGE(0x5040, 0x5040) AM_MIRROR(0xaf3f) AM_READ(input_port_1_r)
	AM_RANGE(0x5080, 0x5080) AM_MIRROR(0xaf3f) AM_READ(input_port_2_r)
	AM_RANGE(0x50c0, 0x50c0) AM_MIRROR(0xaf3f) AM_READ(input_port_3_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( pacman_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(pacman_interrupt_vector_w)
ADDRESS_MAP_END

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static const namco_wsg_config namco_interface = { 3, REGION_SOUND1, 0 };

// Raw video timing: a 6.144 MHz pixel clock, 384 x 264 pixels a frame.
static constexpr attoseconds_t PACMAN_PIXEL_TIME = ATTOS_PER_SECOND / 6144000;
static constexpr attoseconds_t PACMAN_REFRESH = PACMAN_PIXEL_TIME * 384 * 264;
static constexpr attoseconds_t PACMAN_VBLANK = (PACMAN_REFRESH / 264) * 40;
static_assert(PACMAN_REFRESH == 16499999999932416LL && PACMAN_VBLANK == 2499999999989760LL);

static void construct_pacman(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_Z80, 3072000);
	cpu->address_map[0] = construct_map_pacman_map;
	cpu->address_map[5] = construct_map_pacman_writeport;
	cpu->vblank_interrupt = pacman_interrupt;
	cpu->vblank_interrupts_per_frame = 2;

	config->watchdog_vblank_count = 16;
	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = gfxdecodeinfo_pacman;
	config->total_colors = 512;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 384;
	screen->defstate.height = 264;
	screen->defstate.visarea.min_x = 0;
	screen->defstate.visarea.max_x = 287;
	screen->defstate.visarea.min_y = 0;
	screen->defstate.visarea.max_y = 223;
	screen->defstate.refresh = PACMAN_REFRESH;
	screen->defstate.vblank = PACMAN_VBLANK;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->palette_init = palette_init_pacman;
	config->video_start = video_start_pacman;
	config->video_update = video_update_pacman;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *sound = machine_config_add_sound(config, "namco", SOUND_NAMCO, 96000);
	sound->chip_config = &namco_interface;
	sound->routes[sound->route_count++] = { -1, "mono", 1.0f };
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

INPUT_PORTS_START( pacman )
	PORT_START_TAG("IN0")
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY
	PORT_DIPNAME( 0x10, 0x10, "Rack Test (Cheat)" ) PORT_CODE(KEYCODE_F1)
	PORT_DIPSETTING( 0x10, DEF_STR( Off ) )
	PORT_DIPSETTING( 0x00, DEF_STR( On ) )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_SERVICE1 )

	PORT_START_TAG("IN1")
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY PORT_COCKTAIL
	PORT_SERVICE( 0x10, IP_ACTIVE_LOW )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_START2 )
	PORT_DIPNAME( 0x80, 0x80, DEF_STR( Cabinet ) )
	PORT_DIPSETTING( 0x80, DEF_STR( Upright ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Cocktail ) )

	PORT_START_TAG("DSW 1")
	PORT_DIPNAME( 0x03, 0x01, DEF_STR( Coinage ) )
	PORT_DIPSETTING( 0x03, DEF_STR( 2C_1C ) )
	PORT_DIPSETTING( 0x01, DEF_STR( 1C_1C ) )
	PORT_DIPSETTING( 0x02, DEF_STR( 1C_2C ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Free_Play ) )
	PORT_DIPNAME( 0x0c, 0x08, DEF_STR( Lives ) )
	PORT_DIPSETTING( 0x00, "1" )
	PORT_DIPSETTING( 0x04, "2" )
	PORT_DIPSETTING( 0x08, "3" )
	PORT_DIPSETTING( 0x0c, "5" )
	PORT_DIPNAME( 0x30, 0x00, DEF_STR( Bonus_Life ) )
	PORT_DIPSETTING( 0x00, "10000" )
	PORT_DIPSETTING( 0x10, "15000" )
	PORT_DIPSETTING( 0x20, "20000" )
	PORT_DIPSETTING( 0x30, DEF_STR( None ) )
	PORT_DIPNAME( 0x40, 0x40, DEF_STR( Difficulty ) )
	PORT_DIPSETTING( 0x40, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Hard ) )
	PORT_DIPNAME( 0x80, 0x80, "Ghost Names" )
	PORT_DIPSETTING( 0x80, DEF_STR( Normal ) )
	PORT_DIPSETTING( 0x00, DEF_STR( Alternate ) )

	PORT_START_TAG("DSW 2")
	PORT_BIT( 0xff, IP_ACTIVE_HIGH, IPT_UNUSED )

	PORT_START_TAG("FAKE")
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_BUTTON1 ) PORT_NAME("2x Speed (Cheat)")
	PORT_CONFNAME( 0x06, 0x00, "2x Speed Cheat" )
	PORT_CONFSETTING( 0x00, "Disabled" )
	PORT_CONFSETTING( 0x02, "Enabled Always" )
	PORT_CONFSETTING( 0x04, "Enabled with Button" )
INPUT_PORTS_END

/***************************************************************************
    ROM LISTS
***************************************************************************/

// The Namco wave PROMs every board with the Namco chip carries.
#define PACMAN_SOUND_PROMS \
	ROM_REGION( 0x0200, REGION_SOUND1, 0 ) \
	ROM_LOAD( "82s126.1m", 0x0000, 0x0100, "" ) \
	ROM_LOAD( "82s126.3m", 0x0100, 0x0100, "" )

ROM_START( puckman )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "namcopac.6e", 0x0000, 0x1000, "" )
	ROM_LOAD( "namcopac.6f", 0x1000, 0x1000, "" )
	ROM_LOAD( "namcopac.6h", 0x2000, 0x1000, "" )
	ROM_LOAD( "namcopac.6j", 0x3000, 0x1000, "" )
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "pacman.5e", 0x0000, 0x1000, "" )
	ROM_LOAD( "pacman.5f", 0x1000, 0x1000, "" )
	ROM_REGION( 0x0120, REGION_PROMS, 0 )
	ROM_LOAD( "82s123.7f", 0x0000, 0x0020, "" )
	ROM_LOAD( "82s126.4a", 0x0020, 0x0100, "" )
	PACMAN_SOUND_PROMS
ROM_END

GAME( 1980, puckman, 0, pacman, pacman, 0, DRIVER_ROT90, "Namco", "PuckMan (Japan set 1, Probably Bootleg)", DRIVER_SAVE_SUPPORTED )
