// Amstar's Phoenix board family (Phoenix and its bootlegs, Pleiads, Capitol, Survival):
// an 8085A (a Z80 on the Condor-type bootlegs) running 16 KB of program, two switchable
// video pages of two character layers, and sound from a melody chip with a custom noise
// stream and an effects network (Phoenix), the Pleiads custom tones, or one AY-3-8910
// (Survival). No interrupts: the program polls the vertical-blank bit of the DIP port.
#include "driver.h"
#include "drawgfx.h"
#include "audio/phoenix.h"
#include "audio/pleiads.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "sound/tms36xx.h"
#include "video/phoenix.h"

constexpr int MAP_READ = 0, MAP_WRITE = 1;

static ADDRESS_MAP_START( phoenix_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x4fff) AM_READ(MRA8_BANK1)
	AM_RANGE(0x7000, 0x73ff) AM_READ(phoenix_input_port_0_r)
	AM_RANGE(0x7800, 0x7bff) AM_READ(input_port_2_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( phoenix_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x4000, 0x4fff) AM_WRITE(phoenix_videoram_w)
	AM_RANGE(0x5000, 0x53ff) AM_WRITE(phoenix_videoreg_w)
	AM_RANGE(0x5800, 0x5bff) AM_WRITE(phoenix_scroll_w)
	AM_RANGE(0x6000, 0x63ff) AM_WRITE(phoenix_sound_control_a_w)
	AM_RANGE(0x6800, 0x6bff) AM_WRITE(phoenix_sound_control_b_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( pleiads_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x4000, 0x4fff) AM_WRITE(phoenix_videoram_w)
	AM_RANGE(0x5000, 0x53ff) AM_WRITE(pleiads_videoreg_w)
	AM_RANGE(0x5800, 0x5bff) AM_WRITE(phoenix_scroll_w)
	AM_RANGE(0x6000, 0x63ff) AM_WRITE(pleiads_sound_control_a_w)
	AM_RANGE(0x6800, 0x6bff) AM_WRITE(pleiads_sound_control_b_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( survival_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x4fff) AM_READ(MRA8_BANK1)
	AM_RANGE(0x6900, 0x69ff) AM_READ(AY8910_read_port_0_r)
	AM_RANGE(0x7000, 0x73ff) AM_READ(phoenix_input_port_0_r)
	AM_RANGE(0x7800, 0x7bff) AM_READ(input_port_2_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( survival_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x4000, 0x4fff) AM_WRITE(phoenix_videoram_w)
	AM_RANGE(0x5000, 0x53ff) AM_WRITE(phoenix_videoreg_w)
	AM_RANGE(0x5800, 0x5bff) AM_WRITE(phoenix_scroll_w)
	AM_RANGE(0x6800, 0x68ff) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x6900, 0x69ff) AM_WRITE(AY8910_write_port_0_w)
ADDRESS_MAP_END

/***************************************************************************
    GRAPHICS
***************************************************************************/

static const gfx_layout phoenix_charlayout =
{
	8, 8,
	256,
	2,
	{ 0x4000, 0 },
	{ 7, 6, 5, 4, 3, 2, 1, 0 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	64,
	nullptr, nullptr
};

static const gfx_decode_entry phoenix_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &phoenix_charlayout, 0, 16, 0, 0 },
	{ REGION_GFX2, 0, &phoenix_charlayout, 64, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const gfx_decode_entry pleiads_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &phoenix_charlayout, 0, 32, 0, 0 },
	{ REGION_GFX2, 0, &phoenix_charlayout, 128, 32, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static void machine_reset_phoenix(running_machine *machine)
{
	(void)machine;
	memory_set_bankptr(1, memory_region_base(REGION_CPU1) + 0x4000);
	phoenix_video_reset_page();
}

static const tms36xx_interface phoenix_tms36xx_interface = { "MM6221AA", { 0.50, 0, 0, 1.05, 0, 0 }, 0.21 };
static const tms36xx_interface pleiads_tms36xx_interface = { "TMS3615", { 0.33, 0.33, 0, 0.33, 0, 0.33 }, 0 };

static sound_config *add_sound(machine_config *config, const char *tag, uint32_t type, uint32_t clock, const void *chip_config, float gain)
{
	sound_config *sound = machine_config_add_sound(config, tag, type, clock);
	sound->chip_config = chip_config;
	sound->routes[sound->route_count++] = { -1, "mono", gain };
	return sound;
}

static void add_phoenix_video(machine_config *config, int visible_width, uint32_t colortable, const gfx_decode_entry *gfx)
{
	config->video_attributes = VIDEO_TYPE_RASTER;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, visible_width - 1, 0, 207 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
	screen->defstate.vblank = attoseconds_t(2500) * (ATTOS_PER_SECOND / 1000000);
	screen->defstate.oldstyle_vblank_supplied = 1;
	config->gfx_decode = gfx;
	config->total_colors = 256;
	config->colortable_length = colortable;
	config->video_start = video_start_phoenix;
	config->video_update = video_update_phoenix;
	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
}

static void construct_phoenix(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_8085A, 11000000 / 4);
	cpu->address_map[MAP_READ] = construct_map_phoenix_readmem;
	cpu->address_map[MAP_WRITE] = construct_map_phoenix_writemem;
	config->machine_reset = machine_reset_phoenix;
	add_phoenix_video(config, 248, 128, phoenix_gfxdecodeinfo);
	config->palette_init = palette_init_phoenix;

	add_sound(config, "tms", SOUND_TMS36XX, 372, &phoenix_tms36xx_interface, 0.5f);
	add_sound(config, "cust", SOUND_CUSTOM, 0, &phoenix_custom_interface, 0.4f);
	add_sound(config, "discrete", SOUND_DISCRETE, 120000, phoenix_discrete_interface, 0.6f);
}

static void construct_pleiads(machine_config *config)
{
	construct_phoenix(config);
	cpu_config *cpu = machine_config_find_cpu(config, "main");
	cpu->address_map[MAP_WRITE] = construct_map_pleiads_writemem;
	config->gfx_decode = pleiads_gfxdecodeinfo;
	config->colortable_length = 256;
	config->palette_init = palette_init_pleiads;

	sound_config *tms = machine_config_find_sound(config, "tms");
	tms->clock = 247;
	tms->chip_config = &pleiads_tms36xx_interface;
	tms->routes[0].gain = 0.75f;
	machine_config_find_sound(config, "cust")->chip_config = &pleiads_custom_interface;
	machine_config_remove_sound(config, "discrete");
}

static void construct_survival(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_8085A, 11000000 / 4);
	cpu->address_map[MAP_READ] = construct_map_survival_readmem;
	cpu->address_map[MAP_WRITE] = construct_map_survival_writemem;
	add_phoenix_video(config, 256, 128, phoenix_gfxdecodeinfo);
	config->palette_init = palette_init_phoenix;
	add_sound(config, nullptr, SOUND_AY8910, 11000000 / 4, nullptr, 0.5f);
}

static void construct_condor(machine_config *config)
{
	construct_phoenix(config);
	machine_config_find_cpu(config, "main")->type = CPU_Z80;
}

// The Condor-type boards read a second DIP-switch bank at 0x5000.
static void driver_init_condor(running_machine *machine)
{
	(void)machine;
	memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x5000, 0x5000, 0, 0, input_port_4_r, "input_port_4_r");
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define PHOENIX_PORT0(ACTIVE, BIT3) \
	PORT_START \
	PORT_BIT( 0x01, ACTIVE, IPT_COIN1 ) \
	PORT_BIT( 0x02, ACTIVE, IPT_START1 ) \
	PORT_BIT( 0x04, ACTIVE, IPT_START2 ) \
	PORT_BIT( 0x08, ACTIVE, BIT3 ) \
	PORT_BIT( 0x10, ACTIVE, IPT_BUTTON1 ) \
	PORT_BIT( 0x20, ACTIVE, IPT_JOYSTICK_RIGHT ) PORT_2WAY \
	PORT_BIT( 0x40, ACTIVE, IPT_JOYSTICK_LEFT ) PORT_2WAY \
	PORT_BIT( 0x80, ACTIVE, IPT_BUTTON2 )

// The cocktail player's controls; bits 0-2 read as port 0's.
#define PHOENIX_PORT1(ACTIVE) \
	PORT_START \
	PORT_BIT( 0x07, ACTIVE, IPT_SPECIAL ) \
	PORT_BIT( 0x08, ACTIVE, IPT_UNUSED ) \
	PORT_BIT( 0x10, ACTIVE, IPT_BUTTON1 ) PORT_COCKTAIL \
	PORT_BIT( 0x20, ACTIVE, IPT_JOYSTICK_RIGHT ) PORT_2WAY PORT_COCKTAIL \
	PORT_BIT( 0x40, ACTIVE, IPT_JOYSTICK_LEFT ) PORT_2WAY PORT_COCKTAIL \
	PORT_BIT( 0x80, ACTIVE, IPT_BUTTON2 ) PORT_COCKTAIL

#define PHOENIX_LIVES(L0, L1, L2, L3, DEFAULT) \
	PORT_DIPNAME( 0x03, DEFAULT, "Lives" ) \
	PORT_DIPSETTING( 0x00, L0 ) \
	PORT_DIPSETTING( 0x01, L1 ) \
	PORT_DIPSETTING( 0x02, L2 ) \
	PORT_DIPSETTING( 0x03, L3 )

#define PHOENIX_BONUS \
	PORT_DIPNAME( 0x0c, 0x00, "Bonus Life" ) \
	PORT_DIPSETTING( 0x00, "3K 30K" ) \
	PORT_DIPSETTING( 0x04, "4K 40K" ) \
	PORT_DIPSETTING( 0x08, "5K 50K" ) \
	PORT_DIPSETTING( 0x0c, "6K 60K" )

#define PHOENIX_UNKNOWN(mask) \
	PORT_DIPNAME( mask, mask, "Unknown" ) \
	PORT_DIPSETTING( mask, "Off" ) \
	PORT_DIPSETTING( 0x00, "On" )

#define PHOENIX_VBLANK_AND_CABINET \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_VBLANK ) \
	PORT_START \
	PORT_DIPNAME( 0x01, 0x00, "Cabinet" ) \
	PORT_DIPSETTING( 0x00, "Upright" ) \
	PORT_DIPSETTING( 0x01, "Cocktail" )

#define PHOENIX_COINAGE(on_value, DEFAULT) \
	PORT_DIPNAME( 0x10, DEFAULT, "Coinage" ) \
	PORT_DIPSETTING( on_value, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x10 ^ on_value, "1 Coin/1 Credit" )

INPUT_PORTS_START( phoenix )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_UNUSED)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("3", "4", "5", "6", 0x00)
	PHOENIX_BONUS
	PHOENIX_COINAGE(0x10, 0x00)
	PHOENIX_UNKNOWN(0x20)
	PHOENIX_UNKNOWN(0x40)
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( phoenixa )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_UNUSED)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("3", "4", "5", "6", 0x00)
	PHOENIX_BONUS
	PHOENIX_COINAGE(0x00, 0x10)
	PHOENIX_UNKNOWN(0x20)
	PHOENIX_UNKNOWN(0x40)
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( phoenixt )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_UNKNOWN)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("3", "4", "5", "6", 0x00)
	PHOENIX_BONUS
	PHOENIX_UNKNOWN(0x10)
	PHOENIX_UNKNOWN(0x20)
	PHOENIX_UNKNOWN(0x40)
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( phoenix3 )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_COIN2)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("3", "4", "5", "6", 0x00)
	PHOENIX_BONUS
	PHOENIX_UNKNOWN(0x10)
	PHOENIX_UNKNOWN(0x20)
	PORT_DIPNAME( 0x40, 0x00, "Coinage" )
	PORT_DIPSETTING( 0x40, "A - 2C/1C B - 1C/3C" )
	PORT_DIPSETTING( 0x00, "A - 1C/1C B - 1C/6C" )
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( falcona )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_COIN2)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("2", "3", "4", "5", 0x00)
	PHOENIX_BONUS
	PHOENIX_UNKNOWN(0x10)
	PHOENIX_UNKNOWN(0x20)
	PORT_DIPNAME( 0x40, 0x40, "Coinage" )
	PORT_DIPSETTING( 0x00, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x40, "1 Coin/1 Credit" )
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( nextfase )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_COIN2)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("1", "2", "3", "4", 0x02)
	PHOENIX_BONUS
	PHOENIX_UNKNOWN(0x10)
	PORT_DIPNAME( 0x60, 0x00, "Coinage" )
	PORT_DIPSETTING( 0x00, "1C/1C & 1C/2C" )
	PORT_DIPSETTING( 0x20, "2C/3C & 1C/3C" )
	PORT_DIPSETTING( 0x40, "1C/2C & 1C/4C" )
	PORT_DIPSETTING( 0x60, "2C/5C & 1C/5C" )
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

#define CONDOR_COINS(mask, shift) \
	PORT_DIPSETTING( 0x08 << shift, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x09 << shift, "2 Coins/2 Credits" ) \
	PORT_DIPSETTING( 0x00 << shift, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x0a << shift, "2 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x0b << shift, "2 Coins/4 Credits" ) \
	PORT_DIPSETTING( 0x01 << shift, "1 Coin/2 Credits" ) \
	PORT_DIPSETTING( 0x0c << shift, "2 Coins/5 Credits" ) \
	PORT_DIPSETTING( 0x0d << shift, "2 Coins/6 Credits" ) \
	PORT_DIPSETTING( 0x02 << shift, "1 Coin/3 Credits" ) \
	PORT_DIPSETTING( 0x0e << shift, "2 Coins/7 Credits" ) \
	PORT_DIPSETTING( 0x0f << shift, "2 Coins/8 Credits" ) \
	PORT_DIPSETTING( 0x03 << shift, "1 Coin/4 Credits" ) \
	PORT_DIPSETTING( 0x04 << shift, "1 Coin/5 Credits" ) \
	PORT_DIPSETTING( 0x05 << shift, "1 Coin/6 Credits" ) \
	PORT_DIPSETTING( 0x06 << shift, "1 Coin/7 Credits" ) \
	PORT_DIPSETTING( 0x07 << shift, "1 Coin/8 Credits" )

INPUT_PORTS_START( condor )
	PHOENIX_PORT0(IP_ACTIVE_HIGH, IPT_COIN2)
	PHOENIX_PORT1(IP_ACTIVE_HIGH)
	PORT_START
	PHOENIX_LIVES("2", "3", "4", "5", 0x00)
	PORT_DIPNAME( 0x0c, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "Every 6000" )
	PORT_DIPSETTING( 0x08, "Every 10000" )
	PORT_DIPSETTING( 0x04, "Every 14000" )
	PORT_DIPSETTING( 0x0c, "Every 18000" )
	PORT_DIPNAME( 0x70, 0x30, "Fuel Consumption" )
	PORT_DIPSETTING( 0x00, "Slowest" )
	PORT_DIPSETTING( 0x10, "Slower" )
	PORT_DIPSETTING( 0x20, "Slow" )
	PORT_DIPSETTING( 0x30, "Bit Slow" )
	PORT_DIPSETTING( 0x40, "Bit Fast" )
	PORT_DIPSETTING( 0x50, "Fast" )
	PORT_DIPSETTING( 0x60, "Faster" )
	PORT_DIPSETTING( 0x70, "Fastest" )
	PHOENIX_VBLANK_AND_CABINET
	PORT_START
	PORT_DIPNAME( 0x0f, 0x00, "Coin B" )
	CONDOR_COINS(0x0f, 0)
	PORT_DIPNAME( 0xf0, 0x00, "Coin A" )
	CONDOR_COINS(0xf0, 4)
INPUT_PORTS_END

#define PLEIADS_DEMO_SOUNDS(off, on) \
	PORT_DIPNAME( 0x40, on, "Demo Sounds" ) \
	PORT_DIPSETTING( off, "Off" ) \
	PORT_DIPSETTING( on, "On" )

INPUT_PORTS_START( pleiads )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_SPECIAL)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("3", "4", "5", "6", 0x00)
	PHOENIX_BONUS
	PHOENIX_COINAGE(0x10, 0x00)
	PHOENIX_UNKNOWN(0x20)
	PLEIADS_DEMO_SOUNDS(0x00, 0x40)
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( pleiadce )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_SPECIAL)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("3", "4", "5", "6", 0x00)
	PORT_DIPNAME( 0x0c, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "7K 70K" )
	PORT_DIPSETTING( 0x04, "8K 80K" )
	PORT_DIPSETTING( 0x08, "9K 90K" )
	PHOENIX_COINAGE(0x10, 0x00)
	PHOENIX_UNKNOWN(0x20)
	PLEIADS_DEMO_SOUNDS(0x00, 0x40)
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

INPUT_PORTS_START( capitol )
	PHOENIX_PORT0(IP_ACTIVE_LOW, IPT_UNUSED)
	PHOENIX_PORT1(IP_ACTIVE_LOW)
	PORT_START
	PHOENIX_LIVES("3", "4", "5", "6", 0x00)
	PHOENIX_BONUS
	PHOENIX_COINAGE(0x10, 0x00)
	PHOENIX_UNKNOWN(0x20)
	PLEIADS_DEMO_SOUNDS(0x40, 0x00)
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

#define SURVIVAL_PORT(COCKTAIL) \
	PORT_START \
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_COIN1 ) \
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_START1 ) \
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_START2 ) \
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_BUTTON1 ) COCKTAIL \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) COCKTAIL \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) COCKTAIL \
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) COCKTAIL \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) COCKTAIL

INPUT_PORTS_START( survival )
	SURVIVAL_PORT()
	SURVIVAL_PORT(PORT_COCKTAIL)
	PORT_START
	PORT_DIPNAME( 0x03, 0x02, "Lives" )
	PORT_DIPSETTING( 0x03, "2" )
	PORT_DIPSETTING( 0x02, "3" )
	PORT_DIPSETTING( 0x01, "4" )
	PORT_DIPSETTING( 0x00, "5" )
	PORT_DIPNAME( 0x0c, 0x0c, "Bonus Life" )
	PORT_DIPSETTING( 0x0c, "25000" )
	PORT_DIPSETTING( 0x08, "35000" )
	PORT_DIPSETTING( 0x04, "45000" )
	PORT_DIPSETTING( 0x00, "55000" )
	PORT_DIPNAME( 0x10, 0x10, "Free Play" )
	PORT_DIPSETTING( 0x10, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x60, 0x60, "Coinage" )
	PORT_DIPSETTING( 0x00, "5 Coins/1 Credit" )
	PORT_DIPSETTING( 0x20, "3 Coins/1 Credit" )
	PORT_DIPSETTING( 0x40, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x60, "1 Coin/1 Credit" )
	PHOENIX_VBLANK_AND_CABINET
INPUT_PORTS_END

/***************************************************************************
    ROM SETS
***************************************************************************/

// Every set loads eight program ROMs, two ROMs per character layer and two PROMs.
#define PHOENIX_ROMS(p0, p0hash, p1, p2, p3, p4, p5, p6, p7, b0, b1, f0, f1, c0, c1) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( p0, 0x0000, 0x0800, p0hash ) \
	ROM_LOAD( p1, 0x0800, 0x0800, "" ) \
	ROM_LOAD( p2, 0x1000, 0x0800, "" ) \
	ROM_LOAD( p3, 0x1800, 0x0800, "" ) \
	ROM_LOAD( p4, 0x2000, 0x0800, "" ) \
	ROM_LOAD( p5, 0x2800, 0x0800, "" ) \
	ROM_LOAD( p6, 0x3000, 0x0800, "" ) \
	ROM_LOAD( p7, 0x3800, 0x0800, "" ) \
	ROM_REGION( 0x1000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( b0, 0x0000, 0x0800, "" ) \
	ROM_LOAD( b1, 0x0800, 0x0800, "" ) \
	ROM_REGION( 0x1000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( f0, 0x0000, 0x0800, "" ) \
	ROM_LOAD( f1, 0x0800, 0x0800, "" ) \
	ROM_REGION( 0x0200, REGION_PROMS, 0 ) \
	ROM_LOAD( c0, 0x0000, 0x0100, "" ) \
	ROM_LOAD( c1, 0x0100, 0x0100, "" )

// A clone whose dump file names are not known here: the parent's layout under names
// marked unknown.
#define UNKNOWN_NAME(set, n) #set ".unknown-" #n
#define UNKNOWN_ROMS(set) \
	ROM_START( set ) \
	PHOENIX_ROMS(UNKNOWN_NAME(set, 1), "", UNKNOWN_NAME(set, 2), UNKNOWN_NAME(set, 3), UNKNOWN_NAME(set, 4), \
		UNKNOWN_NAME(set, 5), UNKNOWN_NAME(set, 6), UNKNOWN_NAME(set, 7), UNKNOWN_NAME(set, 8), \
		UNKNOWN_NAME(set, 9), UNKNOWN_NAME(set, 10), UNKNOWN_NAME(set, 11), UNKNOWN_NAME(set, 12), \
		UNKNOWN_NAME(set, 13), UNKNOWN_NAME(set, 14)) \
	ROM_END

ROM_START( phoenix )
	PHOENIX_ROMS("ic45", "", "ic46", "ic47", "ic48", "h5-ic49.5a", "h6-ic50.6a", "h7-ic51.7a", "h8-ic52.8a",
		"ic23.3d", "ic24.4d", "b1-ic39.3b", "b2-ic40.4b", "mmi6301.ic40", "mmi6301.ic41")
ROM_END

UNKNOWN_ROMS( phoenixa )
UNKNOWN_ROMS( phoenixb )
UNKNOWN_ROMS( phoenixt )
UNKNOWN_ROMS( phoenix3 )
UNKNOWN_ROMS( phoenixc )
UNKNOWN_ROMS( condor )
UNKNOWN_ROMS( falcon )
UNKNOWN_ROMS( vautour )
UNKNOWN_ROMS( vautour2 )
UNKNOWN_ROMS( griffon )
UNKNOWN_ROMS( falcona )
UNKNOWN_ROMS( nextfase )
UNKNOWN_ROMS( pleiads )
UNKNOWN_ROMS( pleiadbl )
UNKNOWN_ROMS( pleiadce )
UNKNOWN_ROMS( capitol )
UNKNOWN_ROMS( survival )

// Its first program ROM has no good dump.
ROM_START( fenix )
	PHOENIX_ROMS("0.1e", "$ND$", UNKNOWN_NAME(fenix, 2), UNKNOWN_NAME(fenix, 3), UNKNOWN_NAME(fenix, 4),
		UNKNOWN_NAME(fenix, 5), UNKNOWN_NAME(fenix, 6), UNKNOWN_NAME(fenix, 7), UNKNOWN_NAME(fenix, 8),
		UNKNOWN_NAME(fenix, 9), UNKNOWN_NAME(fenix, 10), UNKNOWN_NAME(fenix, 11), UNKNOWN_NAME(fenix, 12),
		UNKNOWN_NAME(fenix, 13), UNKNOWN_NAME(fenix, 14))
ROM_END

GAME( 1980, phoenix, 0, phoenix, phoenix, 0, DRIVER_ROT90, "Amstar", "Phoenix (Amstar)", 0 )
GAME( 1980, phoenixa, phoenix, phoenix, phoenixa, 0, DRIVER_ROT90, "Amstar (Centuri license)", "Phoenix (Centuri), Set 1", 0 )
GAME( 1980, phoenixb, phoenix, phoenix, phoenixa, 0, DRIVER_ROT90, "Amstar (Centuri license)", "Phoenix (Centuri), Set 2", 0 )
GAME( 1980, phoenixt, phoenix, phoenix, phoenixt, 0, DRIVER_ROT90, "Taito", "Phoenix (Taito)", 0 )
GAME( 1980, phoenix3, phoenix, phoenix, phoenix3, 0, DRIVER_ROT90, "bootleg", "Phoenix (T.P.N.)", 0 )
GAME( 1981, phoenixc, phoenix, phoenix, phoenixt, 0, DRIVER_ROT90, "bootleg?", "Phoenix (IRECSA, G.G.I Corp)", 0 )
GAME( 1981, condor, phoenix, condor, condor, condor, DRIVER_ROT90, "Sidam (bootleg)", "Condor (bootleg of Phoenix)", 0 )
GAME( 1980, falcon, phoenix, phoenix, phoenixt, 0, DRIVER_ROT90, "bootleg", "Falcon (bootleg of Phoenix) (set 1)", 0 )
GAME( 1980, vautour, phoenix, phoenix, phoenixt, 0, DRIVER_ROT90, "Jeutel (bootleg)", "Vautour (bootleg of Phoenix) (set 1)", 0 )
GAME( 1980, vautour2, phoenix, condor, condor, condor, DRIVER_ROT90, "bootleg", "Vautour (bootleg of Phoenix) (set 2)", 0 )
GAME( 1980, fenix, phoenix, condor, condor, condor, DRIVER_ROT90, "bootleg", "Fenix (bootleg of Phoenix)", DRIVER_NOT_WORKING )
GAME( 1980, griffon, phoenix, condor, condor, condor, DRIVER_ROT90, "Videotron (bootleg)", "Griffon (bootleg of Phoenix)", 0 )
GAME( 1980, falcona, phoenix, condor, falcona, 0, DRIVER_ROT90, "bootleg", "Falcon (bootleg of Phoenix) (set 2)", 0 )
GAME( 1981, nextfase, phoenix, phoenix, nextfase, 0, DRIVER_ROT90, "Petaco S.A. (bootleg)", "Next Fase (bootleg of Phoenix)", 0 )
GAME( 1981, pleiads, 0, pleiads, pleiads, 0, DRIVER_ROT90, "Tehkan", "Pleiads (Tehkan)", DRIVER_COLORS_IMPERFECT )
GAME( 1981, pleiadbl, pleiads, pleiads, pleiads, 0, DRIVER_ROT90, "bootleg", "Pleiads (bootleg)", DRIVER_COLORS_IMPERFECT )
GAME( 1981, pleiadce, pleiads, pleiads, pleiadce, 0, DRIVER_ROT90, "Tehkan (Centuri license)", "Pleiads (Centuri)", DRIVER_COLORS_IMPERFECT )
GAME( 1981, capitol, pleiads, phoenix, capitol, 0, DRIVER_ROT90, "Universal Video Spiel", "Capitol", DRIVER_COLORS_IMPERFECT )
GAME( 1982, survival, 0, survival, survival, 0, DRIVER_ROT90, "Rock-ola", "Survival", DRIVER_NOT_WORKING )
