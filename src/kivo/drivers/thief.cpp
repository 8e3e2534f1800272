// Pacific Novelty's Thief board (Shark Attack, Thief, NATO Defense): one Z80, the
// bit-plane video with its blitter coprocessor (video/thief.cpp), two AY-3-8910 and a
// two-track cassette tape played from recorded samples. The controls are read through
// a one-hot input-select port; the frame interrupt is an NMI while the tilt input is on.
#include "driver.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/ay8910.h"
#include "sound/samples.h"
#include "video/thief.h"

#include <cstring>

static uint8_t thief_input_select;

static void thief_interrupt()
{
	// the tilt input (active low) turns the frame interrupt into an NMI
	if (input_port_read_by_index(3) & 0x10)
		cpu_set_input_line(0, 0, LINE_HOLD);
	else
		cpu_set_input_line(0, LINE_NMI, LINE_PULSE);
}

static WRITE8_HANDLER(thief_input_select_w)
{
	(void)offset;
	thief_input_select = data;
}

static READ8_HANDLER(thief_io_r)
{
	(void)offset;
	switch (thief_input_select)
	{
		case 0x01: return uint8_t(input_port_read_by_index(0));
		case 0x02: return uint8_t(input_port_read_by_index(1));
		case 0x04: return uint8_t(input_port_read_by_index(2));
		case 0x08: return uint8_t(input_port_read_by_index(3));
		default: return 0x00;
	}
}

// Both tape tracks run (each started, looping, the first time) or pause where they are.
static void thief_tape_channels_set(bool on)
{
	for (int channel = 0; channel < 2; channel++)
	{
		if (on)
		{
			if (!sample_playing(channel))
				sample_start(channel, channel, 1);
			sample_set_pause(channel, 0);
		}
		else
			sample_set_pause(channel, 1);
	}
}

static WRITE8_HANDLER(tape_control_w)
{
	(void)offset;
	switch (data)
	{
		case 0x08: sample_set_volume(0, 1.0f); break;   // speech track on
		case 0x09: sample_set_volume(0, 0.0f); break;
		case 0x0a: thief_tape_channels_set(true); break;
		case 0x0b: thief_tape_channels_set(false); break;
		case 0x0c: sample_set_volume(1, 1.0f); break;   // crash track on
		case 0x0d: sample_set_volume(1, 0.0f); break;
		default: break;
	}
}

static ADDRESS_MAP_START( sharkatt_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_READ(MRA8_RAM)
	AM_RANGE(0xc000, 0xdfff) AM_READ(thief_videoram_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( sharkatt_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xc000, 0xdfff) AM_WRITE(thief_videoram_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( thief_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_READ(MRA8_RAM)
	AM_RANGE(0xa000, 0xafff) AM_READ(MRA8_ROM)
	AM_RANGE(0xc000, 0xdfff) AM_READ(thief_videoram_r)
	AM_RANGE(0xe000, 0xe008) AM_READ(thief_coprocessor_r)
	AM_RANGE(0xe010, 0xe02f) AM_READ(MRA8_ROM)
	AM_RANGE(0xe080, 0xe0bf) AM_READ(thief_context_ram_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( thief_writemem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0000) AM_WRITE(thief_blit_w)
	AM_RANGE(0x0001, 0x7fff) AM_WRITE(MWA8_ROM)
	AM_RANGE(0x8000, 0x8fff) AM_WRITE(MWA8_RAM)
	AM_RANGE(0xc000, 0xdfff) AM_WRITE(thief_videoram_w)
	AM_RANGE(0xe000, 0xe008) AM_WRITE(thief_coprocessor_w)
	AM_RANGE(0xe010, 0xe02f) AM_WRITE(MWA8_ROM)
	AM_RANGE(0xe080, 0xe0bf) AM_WRITE(thief_context_ram_w)
	AM_RANGE(0xe0c0, 0xe0c0) AM_WRITE(thief_context_bank_w)
ADDRESS_MAP_END

static ADDRESS_MAP_START( thief_readport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x31, 0x31) AM_READ(thief_io_r)
	AM_RANGE(0x41, 0x41) AM_READ(AY8910_read_port_0_r)
	AM_RANGE(0x43, 0x43) AM_READ(AY8910_read_port_1_r)
ADDRESS_MAP_END

static ADDRESS_MAP_START( thief_writeport, ADDRESS_SPACE_IO, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(8) )
	AM_RANGE(0x00, 0x00) AM_WRITE(MWA8_NOP)
	AM_RANGE(0x10, 0x10) AM_WRITE(thief_video_control_w)
	AM_RANGE(0x30, 0x30) AM_WRITE(thief_input_select_w)
	AM_RANGE(0x33, 0x33) AM_WRITE(tape_control_w)
	AM_RANGE(0x40, 0x40) AM_WRITE(AY8910_control_port_0_w)
	AM_RANGE(0x41, 0x41) AM_WRITE(AY8910_write_port_0_w)
	AM_RANGE(0x42, 0x42) AM_WRITE(AY8910_control_port_1_w)
	AM_RANGE(0x43, 0x43) AM_WRITE(AY8910_write_port_1_w)
	AM_RANGE(0x50, 0x50) AM_WRITE(thief_color_plane_w)
	AM_RANGE(0x60, 0x6f) AM_WRITE(thief_vtcsel_w)
	AM_RANGE(0x70, 0x7f) AM_WRITE(thief_color_map_w)
ADDRESS_MAP_END

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

#define THIEF_SAMPLES(name, folder) \
	static const char *const name##_sample_names[] = { folder, "talk.wav", "crash.wav", nullptr }; \
	static const samples_config name##_samples_interface = { 2, name##_sample_names, nullptr };
THIEF_SAMPLES(sharkatt, "*sharkatt")
THIEF_SAMPLES(thief, "*thief")
THIEF_SAMPLES(natodef, "*natodef")

static void construct_thief_board(machine_config *config, address_map_constructor readmem, address_map_constructor writemem,
                                  int32_t visible_lines, const samples_config *samples)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 4000000);
	cpu->address_map[0] = readmem;
	cpu->address_map[1] = writemem;
	cpu->address_map[4] = construct_map_thief_readport;
	cpu->address_map[5] = construct_map_thief_writeport;
	cpu->vblank_interrupt = thief_interrupt;
	cpu->vblank_interrupts_per_frame = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 256;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 255, 0, visible_lines - 1 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
	screen->defstate.vblank = 0;
	screen->defstate.oldstyle_vblank_supplied = 1;
	config->total_colors = 16;
	config->video_start = video_start_thief;
	config->video_update = video_update_thief;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	for (int n = 0; n < 2; n++)
	{
		sound_config *ay = machine_config_add_sound(config, nullptr, SOUND_AY8910, 1000000);
		ay->routes[ay->route_count++] = { -1, "mono", 0.5f };
	}
	sound_config *tape = machine_config_add_sound(config, nullptr, SOUND_SAMPLES, 0);
	tape->chip_config = samples;
	tape->routes[tape->route_count++] = { -1, "mono", 0.5f };
}

static void construct_sharkatt(machine_config *config)
{
	construct_thief_board(config, construct_map_sharkatt_readmem, construct_map_sharkatt_writemem, 192, &sharkatt_samples_interface);
}

static void construct_thief(machine_config *config)
{
	construct_thief_board(config, construct_map_thief_readmem, construct_map_thief_writemem, 256, &thief_samples_interface);
}

static void construct_natodef(machine_config *config)
{
	construct_thief_board(config, construct_map_thief_readmem, construct_map_thief_writemem, 256, &natodef_samples_interface);
}

// The 32 bytes at 0x290 of the coprocessor's PROMs are read as ROM at 0xe010.
static void driver_init_thief(running_machine *machine)
{
	(void)machine;
	uint8_t *dest = memory_region_base(REGION_CPU1);
	const uint8_t *source = memory_region_base(REGION_CPU2);
	if (dest != nullptr && source != nullptr && memory_region_length(REGION_CPU2) >= 0x290 + 0x20)
		memcpy(dest + 0xe010, source + 0x290, 0x20);
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define THIEF_NO_YES(mask, name) \
	PORT_DIPNAME( mask, 0x00, name ) \
	PORT_DIPSETTING( 0x00, "No" ) \
	PORT_DIPSETTING( mask, "Yes" )

#define THIEF_JOYSTICK(...) \
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) __VA_ARGS__ \
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) __VA_ARGS__ \
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) __VA_ARGS__ \
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) __VA_ARGS__

#define THIEF_PLAYER_PORTS(WAY, P1_BIT6, P1_BIT7, P2_BIT6, P2_BIT7) \
	PORT_START \
	THIEF_JOYSTICK(WAY) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_START1 ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_START2 ) \
	P1_BIT6 \
	P1_BIT7 \
	PORT_START \
	THIEF_JOYSTICK(WAY PORT_COCKTAIL) \
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_TILT ) \
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_COIN1 ) \
	P2_BIT6 \
	P2_BIT7

#define THIEF_COINAGE_LIVES \
	PORT_DIPNAME( 0x03, 0x00, "Coinage" ) \
	PORT_DIPSETTING( 0x01, "2 Coins/1 Credit" ) \
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" ) \
	PORT_DIPSETTING( 0x03, "2 Coins/3 Credits" ) \
	PORT_DIPSETTING( 0x02, "1 Coin/2 Credits" ) \
	PORT_DIPNAME( 0x0c, 0x00, "Lives" ) \
	PORT_DIPSETTING( 0x00, "3" ) \
	PORT_DIPSETTING( 0x04, "4" ) \
	PORT_DIPSETTING( 0x08, "5" ) \
	PORT_DIPSETTING( 0x0c, "7" )

#define THIEF_CABINET \
	PORT_DIPNAME( 0x40, 0x00, "Cabinet" ) \
	PORT_DIPSETTING( 0x00, "Upright" ) \
	PORT_DIPSETTING( 0x40, "Cocktail" )

#define THIEF_MODE \
	PORT_DIPNAME( 0xf0, 0x00, "Mode" ) \
	PORT_DIPSETTING( 0x00, "Normal" ) \
	PORT_DIPSETTING( 0x70, "Display Options" ) \
	PORT_DIPSETTING( 0x80, "Burn-in Test" ) \
	PORT_DIPSETTING( 0x90, "Color Bar Test" ) \
	PORT_DIPSETTING( 0xa0, "Cross Hatch" ) \
	PORT_DIPSETTING( 0xb0, "Color Map" ) \
	PORT_DIPSETTING( 0xc0, "VIDSEL Test" ) \
	PORT_DIPSETTING( 0xd0, "VIDBIT Test" ) \
	PORT_DIPSETTING( 0xe0, "I/O Board Test" ) \
	PORT_DIPSETTING( 0xf0, "Reserved" )

INPUT_PORTS_START( sharkatt )
	PORT_START
	PORT_DIPNAME( 0x7f, 0x7f, "Coinage" )
	PORT_DIPSETTING( 0x00, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x7f, "1 Coin/1 Credit" )
	PORT_SERVICE( 0x80, IP_ACTIVE_HIGH )

	PORT_START
	PORT_DIPNAME( 0x03, 0x00, "Lives" )
	PORT_DIPSETTING( 0x00, "3" )
	PORT_DIPSETTING( 0x01, "4" )
	PORT_DIPSETTING( 0x02, "5" )
	THIEF_NO_YES( 0x04, "Unknown" )
	THIEF_NO_YES( 0x08, "Unknown" )
	THIEF_NO_YES( 0x10, "Unknown" )
	THIEF_NO_YES( 0x20, "Unknown" )
	THIEF_NO_YES( 0x40, "Unknown" )
	THIEF_NO_YES( 0x80, "Unknown" )

	THIEF_PLAYER_PORTS( PORT_8WAY,
		PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON1 ), PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON2 ),
		PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL, PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_COCKTAIL )
INPUT_PORTS_END

INPUT_PORTS_START( thief )
	PORT_START
	THIEF_COINAGE_LIVES
	THIEF_NO_YES( 0x10, "Unused" )
	THIEF_NO_YES( 0x20, "Unused" )
	THIEF_CABINET
	THIEF_NO_YES( 0x80, "Unused" )

	PORT_START
	PORT_DIPNAME( 0x0f, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x0c, "10K" )
	PORT_DIPSETTING( 0x0d, "20K" )
	PORT_DIPSETTING( 0x0e, "30K" )
	PORT_DIPSETTING( 0x0f, "40K" )
	PORT_DIPSETTING( 0x08, "10K 10K" )
	PORT_DIPSETTING( 0x09, "20K 20K" )
	PORT_DIPSETTING( 0x0a, "30K 30K" )
	PORT_DIPSETTING( 0x0b, "40K 40K" )
	PORT_DIPSETTING( 0x00, "None" )
	THIEF_MODE

	THIEF_PLAYER_PORTS( PORT_4WAY,
		PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNUSED ), PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED ),
		PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_UNUSED ), PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED ) )
INPUT_PORTS_END

INPUT_PORTS_START( natodef )
	PORT_START
	THIEF_COINAGE_LIVES
	PORT_DIPNAME( 0x30, 0x00, "Difficulty" )
	PORT_DIPSETTING( 0x00, "Easy" )
	PORT_DIPSETTING( 0x10, "Medium" )
	PORT_DIPSETTING( 0x20, "Hard" )
	PORT_DIPSETTING( 0x30, "Hardest" )
	THIEF_CABINET
	THIEF_NO_YES( 0x80, "Add a Coin?" )

	PORT_START
	PORT_DIPNAME( 0x04, 0x00, "Demo Sounds" )
	PORT_DIPSETTING( 0x04, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x0b, 0x00, "Bonus Life" )
	PORT_DIPSETTING( 0x08, "10K" )
	PORT_DIPSETTING( 0x09, "20K" )
	PORT_DIPSETTING( 0x0a, "30K" )
	PORT_DIPSETTING( 0x0b, "40K" )
	PORT_DIPSETTING( 0x00, "None" )
	THIEF_MODE

	THIEF_PLAYER_PORTS( PORT_4WAY,
		PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON1 ), PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED ),
		PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL, PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_UNUSED ) )
INPUT_PORTS_END

/***************************************************************************
    ROM SETS
***************************************************************************/

ROM_START( sharkatt )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "sharkatt.0", 0x0000, 0x0800, "" )
	ROM_LOAD( "sharkatt.1", 0x0800, 0x0800, "" )
	ROM_LOAD( "sharkatt.2", 0x1000, 0x0800, "" )
	ROM_LOAD( "sharkatt.3", 0x1800, 0x0800, "" )
	ROM_LOAD( "sharkatt.4a", 0x2000, 0x0800, "" )
	ROM_LOAD( "sharkatt.5", 0x2800, 0x0800, "" )
	ROM_LOAD( "sharkatt.6", 0x3000, 0x0800, "" )
	ROM_LOAD( "sharkatt.7", 0x3800, 0x0800, "" )
	ROM_LOAD( "sharkatt.8", 0x4000, 0x0800, "" )
	ROM_LOAD( "sharkatt.9", 0x4800, 0x0800, "" )
	ROM_LOAD( "sharkatt.10", 0x5000, 0x0800, "" )
	ROM_LOAD( "sharkatt.11", 0x5800, 0x0800, "" )
	ROM_LOAD( "sharkatt.12a", 0x6000, 0x0800, "" )
ROM_END

#define THIEF_COPROCESSOR_PROMS \
	ROM_REGION( 0x400, REGION_CPU2, 0 ) \
	ROM_LOAD( "b8", 0x000, 0x0200, "" ) \
	ROM_LOAD( "c8", 0x200, 0x0200, "" )

ROM_START( thief )
	ROM_REGION( 0x10000, REGION_CPU1, 0 )
	ROM_LOAD( "t8a0ah0a", 0x0000, 0x1000, "" )
	ROM_LOAD( "t2662h2", 0x1000, 0x1000, "" )
	ROM_LOAD( "tc162h4", 0x2000, 0x1000, "" )
	ROM_LOAD( "t0cb4h6", 0x3000, 0x1000, "" )
	ROM_LOAD( "tc707h8", 0x4000, 0x1000, "" )
	ROM_LOAD( "t857bh10", 0x5000, 0x1000, "" )
	ROM_LOAD( "t606bh12", 0x6000, 0x1000, "" )
	ROM_LOAD( "tae4bh14", 0x7000, 0x1000, "" )
	THIEF_COPROCESSOR_PROMS
	ROM_REGION( 0x6000, REGION_GFX1, 0 )
	ROM_LOAD16_BYTE( "tdda7hh4", 0x0000, 0x1000, "" )
	ROM_LOAD16_BYTE( "t079ahd4", 0x0001, 0x1000, "" )
ROM_END

#define NATODEF_PROGRAM \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( "natodef.cp0", 0x0000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cp2", 0x1000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cp4", 0x2000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cp6", 0x3000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cp8", 0x4000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cpa", 0x5000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cpc", 0x6000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cpe", 0x7000, 0x1000, "" ) \
	ROM_LOAD( "natodef.cp5", 0xa000, 0x1000, "" ) \
	THIEF_COPROCESSOR_PROMS

#define NATODEF_PAIR(even, odd, offset) \
	ROM_LOAD16_BYTE( even, offset, 0x1000, "" ) \
	ROM_LOAD16_BYTE( odd, offset + 1, 0x1000, "" )

ROM_START( natodef )
	NATODEF_PROGRAM
	ROM_REGION( 0x6000, REGION_GFX1, 0 )
	NATODEF_PAIR( "natodef.e1", "natodef.o4", 0x0000 )
	NATODEF_PAIR( "natodef.e3", "natodef.o2", 0x2000 )
	NATODEF_PAIR( "natodef.e2", "natodef.o3", 0x4000 )
ROM_END

ROM_START( natodefa )
	NATODEF_PROGRAM
	ROM_REGION( 0x6000, REGION_GFX1, 0 )
	NATODEF_PAIR( "natodef.e1", "natodef.o4", 0x0000 )
	NATODEF_PAIR( "natodef.e2", "natodef.o3", 0x2000 )
	NATODEF_PAIR( "natodef.e3", "natodef.o2", 0x4000 )
ROM_END

GAME( 1980, sharkatt, 0, sharkatt, sharkatt, 0, DRIVER_ROT0, "Pacific Novelty", "Shark Attack", 0 )
GAME( 1981, thief, 0, thief, thief, thief, DRIVER_ROT0, "Pacific Novelty", "Thief", 0 )
GAME( 1982, natodef, 0, natodef, natodef, thief, DRIVER_ROT0, "Pacific Novelty", "NATO Defense", 0 )
GAME( 1982, natodefa, natodef, natodef, natodef, thief, DRIVER_ROT0, "Pacific Novelty", "NATO Defense (alternate mazes)", 0 )
