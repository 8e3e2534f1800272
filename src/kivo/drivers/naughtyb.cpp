// Jaleco's Naughty Boy board (Naughty Boy, Pop Flamer, Trivia Master, Trivia Genius):
// one Z80, a 68 x 28 grid of character pairs with a scrolled playfield between two side
// panels, and sound from a melody chip with the Pleiads-type custom sound. A coin raises
// the NMI at the next vertical blank; the Trivia boards read their questions through a
// 24-bit offset register.
#include "driver.h"
#include "drawgfx.h"
#include "audio/pleiads.h"
#include "cpuintrf.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/tms36xx.h"
#include "video/generic.h"
#include "video/naughtyb.h"

constexpr int MAP_READ = 0, MAP_WRITE = 1;

static READ8_HANDLER(in0_port_r)
{
	(void)offset;
	if (naughtyb_cocktail)
		return uint8_t((input_port_read_by_index(1) & 0xfc) | (input_port_read_by_index(0) & 0x03));
	return uint8_t(input_port_read_by_index(0));
}

// The DIP switches with bit 7 replaced by the vertical-blank bit.
static READ8_HANDLER(dsw0_port_r)
{
	(void)offset;
	return uint8_t((input_port_read_by_index(3) & 0x80) | (input_port_read_by_index(2) & 0x7f));
}

static void naughtyb_interrupt()
{
	if (input_port_read_by_index(3) & 1)
		nmi_line_pulse();
}

/***************************************************************************
    TRIVIA QUESTIONS
***************************************************************************/

static uint32_t question_offset;

// Offsets past the question ROMs read as open bus.
static READ8_HANDLER(trvmstr_questions_r)
{
	(void)offset;
	const uint32_t length = memory_region_length(REGION_USER1);
	const uint8_t *questions = memory_region_base(REGION_USER1);
	return (questions != nullptr && question_offset < length) ? questions[question_offset] : 0xff;
}

static WRITE8_HANDLER(trvmstr_questions_w)
{
	switch (offset)
	{
		case 0: question_offset = (question_offset & 0xffff00) | data; break;
		case 1: question_offset = (question_offset & 0xff00ff) | (uint32_t(data) << 8); break;
		case 2: question_offset = (question_offset & 0x00ffff) | (uint32_t(data) << 16); break;
		default: break;
	}
}

static void driver_init_trvmstr(running_machine *machine)
{
	(void)machine;
	question_offset = 0;
	memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0xc000, 0xc000, 0, 0, trvmstr_questions_r, "trvmstr_questions_r");
	memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0xc000, 0xc002, 0, 0, trvmstr_questions_w, "trvmstr_questions_w");
}

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

static ADDRESS_MAP_START( naughtyb_readmem, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x4000, 0x8fff) AM_READ(MRA8_RAM)
	AM_RANGE(0xb000, 0xb7ff) AM_READ(in0_port_r)
	AM_RANGE(0xb800, 0xbfff) AM_READ(dsw0_port_r)
ADDRESS_MAP_END

#define NAUGHTYB_WRITEMAP(name, videoreg_w) \
static ADDRESS_MAP_START( name, ADDRESS_SPACE_PROGRAM, 8 ) \
	AM_RANGE(0x0000, 0x3fff) AM_WRITE(MWA8_ROM) \
	AM_RANGE(0x4000, 0x7fff) AM_WRITE(MWA8_RAM) \
	AM_RANGE(0x8000, 0x87ff) AM_WRITE(videoram_w) AM_BASE(videoram) AM_SIZE(videoram_size) \
	AM_RANGE(0x8800, 0x8fff) AM_WRITE(naughtyb_videoram2_w) AM_BASE(naughtyb_videoram2) \
	AM_RANGE(0x9000, 0x97ff) AM_WRITE(videoreg_w) \
	AM_RANGE(0x9800, 0x9fff) AM_WRITE(MWA8_RAM) AM_BASE(naughtyb_scrollreg) \
	AM_RANGE(0xa000, 0xa7ff) AM_WRITE(pleiads_sound_control_a_w) \
	AM_RANGE(0xa800, 0xafff) AM_WRITE(pleiads_sound_control_b_w) \
ADDRESS_MAP_END

NAUGHTYB_WRITEMAP(naughtyb_writemem, naughtyb_videoreg_w)
NAUGHTYB_WRITEMAP(popflame_writemem, popflame_videoreg_w)

/***************************************************************************
    GRAPHICS
***************************************************************************/

static const gfx_layout naughtyb_charlayout =
{
	8, 8,
	512,
	2,
	{ 0x8000, 0 },
	{ 7, 6, 5, 4, 3, 2, 1, 0 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	64,
	nullptr, nullptr
};

static const gfx_decode_entry naughtyb_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &naughtyb_charlayout, 0, 32, 0, 0 },
	{ REGION_GFX2, 0, &naughtyb_charlayout, 128, 32, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static const tms36xx_interface naughtyb_tms36xx_interface = { "TMS3615", { 0.15, 0.20, 0, 0, 0, 0 }, 0 };

static void construct_naughtyb(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, nullptr, CPU_Z80, 3000000);
	cpu->address_map[MAP_READ] = construct_map_naughtyb_readmem;
	cpu->address_map[MAP_WRITE] = construct_map_naughtyb_writemem;
	cpu->vblank_interrupt = naughtyb_interrupt;
	cpu->vblank_interrupts_per_frame = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 288;
	screen->defstate.height = 224;
	screen->defstate.visarea = { 0, 287, 0, 223 };
	screen->defstate.refresh = ATTOS_PER_SECOND / 60;
	screen->defstate.vblank = attoseconds_t(2500) * (ATTOS_PER_SECOND / 1000000);
	screen->defstate.oldstyle_vblank_supplied = 1;
	config->gfx_decode = naughtyb_gfxdecodeinfo;
	config->total_colors = 256;
	config->colortable_length = 256;
	config->palette_init = palette_init_naughtyb;
	config->video_start = video_start_naughtyb;
	config->video_update = video_update_naughtyb;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *tms = machine_config_add_sound(config, nullptr, SOUND_TMS36XX, 350);
	tms->chip_config = &naughtyb_tms36xx_interface;
	tms->routes[tms->route_count++] = { -1, "mono", 0.6f };
	sound_config *custom = machine_config_add_sound(config, nullptr, SOUND_CUSTOM, 0);
	custom->chip_config = &naughtyb_custom_interface;
	custom->routes[custom->route_count++] = { -1, "mono", 0.4f };
}

static void construct_popflame(machine_config *config)
{
	construct_naughtyb(config);
	config->cpu[0].address_map[MAP_WRITE] = construct_map_popflame_writemem;
	for (sound_config &sound : config->sound)
		if (sound.type == SOUND_CUSTOM)
		{
			sound.chip_config = &popflame_custom_interface;
			sound.routes[0].gain = 1.0f;
		}
}

/***************************************************************************
    INPUT PORTS
***************************************************************************/

#define NAUGHTYB_VBLANK_PORT \
	PORT_START_TAG("FAKE") \
	PORT_BIT( 0x01, IP_ACTIVE_HIGH, IPT_COIN1 ) PORT_IMPULSE(1) \
	PORT_BIT( 0x7e, IP_ACTIVE_LOW, IPT_UNUSED ) \
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_VBLANK )

#define NAUGHTYB_CABINET \
	PORT_DIPNAME( 0x80, 0x00, "Cabinet" ) \
	PORT_DIPSETTING( 0x00, "Upright" ) \
	PORT_DIPSETTING( 0x80, "Cocktail" )

INPUT_PORTS_START( naughtyb )
	PORT_START_TAG("IN0")
	PORT_BIT( 0x01, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x02, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0x04, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY

	PORT_START_TAG("IN0_COCKTAIL")
	PORT_BIT( 0x07, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x08, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY PORT_COCKTAIL
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY PORT_COCKTAIL

	PORT_START_TAG("DSW0")
	PORT_DIPNAME( 0x03, 0x01, "Lives" )
	PORT_DIPSETTING( 0x00, "2" )
	PORT_DIPSETTING( 0x01, "3" )
	PORT_DIPSETTING( 0x02, "4" )
	PORT_DIPSETTING( 0x03, "5" )
	PORT_DIPNAME( 0x0c, 0x04, "Bonus Life" )
	PORT_DIPSETTING( 0x00, "10000" )
	PORT_DIPSETTING( 0x04, "30000" )
	PORT_DIPSETTING( 0x08, "50000" )
	PORT_DIPSETTING( 0x0c, "70000" )
	PORT_DIPNAME( 0x30, 0x10, "Coinage" )
	PORT_DIPSETTING( 0x00, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x10, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x20, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x30, "1 Coin/3 Credits" )
	PORT_DIPNAME( 0x40, 0x00, "Difficulty" )
	PORT_DIPSETTING( 0x00, "Easy" )
	PORT_DIPSETTING( 0x40, "Hard" )
	NAUGHTYB_CABINET

	NAUGHTYB_VBLANK_PORT
INPUT_PORTS_END

INPUT_PORTS_START( trvmstr )
	PORT_START_TAG("IN0")
	PORT_BIT( 0x0f, 0x0f, IPT_DIPSWITCH_NAME ) PORT_NAME("Service Mode") PORT_TOGGLE
	PORT_DIPSETTING( 0x0f, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON4 )
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 )

	PORT_START_TAG("IN0_COCKTAIL")
	PORT_BIT( 0x0f, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x10, IP_ACTIVE_LOW, IPT_BUTTON4 ) PORT_COCKTAIL
	PORT_BIT( 0x20, IP_ACTIVE_LOW, IPT_BUTTON3 ) PORT_COCKTAIL
	PORT_BIT( 0x40, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_COCKTAIL
	PORT_BIT( 0x80, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_COCKTAIL

	PORT_START_TAG("DSW0")
	PORT_DIPNAME( 0x03, 0x00, "Screen Orientation" )
	PORT_DIPSETTING( 0x00, "0'" )
	PORT_DIPSETTING( 0x02, "90'" )
	PORT_DIPSETTING( 0x01, "180'" )
	PORT_DIPSETTING( 0x03, "270'" )
	PORT_DIPNAME( 0x04, 0x04, "Unknown" )
	PORT_DIPSETTING( 0x04, "Off" )
	PORT_DIPSETTING( 0x00, "On" )
	PORT_DIPNAME( 0x08, 0x00, "Show Correct Answer" )
	PORT_DIPSETTING( 0x08, "No" )
	PORT_DIPSETTING( 0x00, "Yes" )
	PORT_DIPNAME( 0x30, 0x00, "Coinage" )
	PORT_DIPSETTING( 0x10, "2 Coins/1 Credit" )
	PORT_DIPSETTING( 0x00, "1 Coin/1 Credit" )
	PORT_DIPSETTING( 0x20, "1 Coin/2 Credits" )
	PORT_DIPSETTING( 0x30, "Free Play" )
	PORT_DIPNAME( 0x40, 0x40, "Number of Questions" )
	PORT_DIPSETTING( 0x00, "5" )
	PORT_DIPSETTING( 0x40, "7" )
	NAUGHTYB_CABINET

	NAUGHTYB_VBLANK_PORT
INPUT_PORTS_END

/***************************************************************************
    ROM SETS
***************************************************************************/

#define NAUGHTYB_ROMS(p0, p1, p2, p3, p4, p5, p6, p7, b0, b1, b2, b3, f0, f1, f2, f3, c0, c1) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( p0, 0x0000, 0x0800, "" ) \
	ROM_LOAD( p1, 0x0800, 0x0800, "" ) \
	ROM_LOAD( p2, 0x1000, 0x0800, "" ) \
	ROM_LOAD( p3, 0x1800, 0x0800, "" ) \
	ROM_LOAD( p4, 0x2000, 0x0800, "" ) \
	ROM_LOAD( p5, 0x2800, 0x0800, "" ) \
	ROM_LOAD( p6, 0x3000, 0x0800, "" ) \
	ROM_LOAD( p7, 0x3800, 0x0800, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( b0, 0x0000, 0x0800, "" ) \
	ROM_LOAD( b1, 0x0800, 0x0800, "" ) \
	ROM_LOAD( b2, 0x1000, 0x0800, "" ) \
	ROM_LOAD( b3, 0x1800, 0x0800, "" ) \
	ROM_REGION( 0x2000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( f0, 0x0000, 0x0800, "" ) \
	ROM_LOAD( f1, 0x0800, 0x0800, "" ) \
	ROM_LOAD( f2, 0x1000, 0x0800, "" ) \
	ROM_LOAD( f3, 0x1800, 0x0800, "" ) \
	ROM_REGION( 0x0200, REGION_PROMS, 0 ) \
	ROM_LOAD( c0, 0x0000, 0x0100, "" ) \
	ROM_LOAD( c1, 0x0100, 0x0100, "" )

#define POPFLAME_ROMS(p0, p1, p2, p3, b0, b1, f0, f1, c0, c1) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( p0, 0x0000, 0x1000, "" ) \
	ROM_LOAD( p1, 0x1000, 0x1000, "" ) \
	ROM_LOAD( p2, 0x2000, 0x1000, "" ) \
	ROM_LOAD( p3, 0x3000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( b0, 0x0000, 0x1000, "" ) \
	ROM_LOAD( b1, 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( f0, 0x0000, 0x1000, "" ) \
	ROM_LOAD( f1, 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x0200, REGION_PROMS, 0 ) \
	ROM_LOAD( c0, 0x0000, 0x0100, "" ) \
	ROM_LOAD( c1, 0x0100, 0x0100, "" )

#define TRIVIA_QUESTIONS(q0, q1, q2, q3, q4, q5, q6, q7) \
	ROM_REGION( 0x20000, REGION_USER1, 0 ) \
	ROM_LOAD( q0, 0x00000, 0x4000, "" ) \
	ROM_LOAD( q1, 0x04000, 0x4000, "" ) \
	ROM_LOAD( q2, 0x08000, 0x4000, "" ) \
	ROM_LOAD( q3, 0x0c000, 0x4000, "" ) \
	ROM_LOAD( q4, 0x10000, 0x4000, "" ) \
	ROM_LOAD( q5, 0x14000, 0x4000, "" ) \
	ROM_LOAD( q6, 0x18000, 0x4000, "" ) \
	ROM_LOAD( q7, 0x1c000, 0x4000, "" )

#define TRIVIA_ROMS(size, p0, p1, p2, b0, b1, f0, f1) \
	ROM_REGION( 0x10000, REGION_CPU1, 0 ) \
	ROM_LOAD( p0, 0x0000, size, "" ) \
	ROM_LOAD( p1, 0x1000, size, "" ) \
	ROM_LOAD( p2, 0x2000, size, "" ) \
	ROM_REGION( 0x2000, REGION_GFX1, ROMREGION_DISPOSE ) \
	ROM_LOAD( b0, 0x0000, 0x1000, "" ) \
	ROM_LOAD( b1, 0x1000, 0x1000, "" ) \
	ROM_REGION( 0x2000, REGION_GFX2, ROMREGION_DISPOSE ) \
	ROM_LOAD( f0, 0x0000, 0x1000, "" ) \
	ROM_LOAD( f1, 0x1000, 0x1000, "" )

// Trivia Master's one colour PROM serves both halves.
#define TRIVIA_MASTER_PROM(c0) \
	ROM_REGION( 0x0200, REGION_PROMS, 0 ) \
	ROM_LOAD( c0, 0x0000, 0x0100, "" ) \
	ROM_RELOAD( 0x0100, 0x0100 )

// Clones whose dump file names are not known here: the parent's layout under names
// marked unknown.
#define U(set, n) #set ".unknown-" #n

ROM_START( naughtyb )
	NAUGHTYB_ROMS("1.30", "2.29", "3.28", "4.27", "5.26", "6.25", "7.24", "8.23",
		"15.44", "16.43", "13.46", "14.45", "11.48", "12.47", "9.50", "10.49", "6301-1.63", "6301-1.64")
ROM_END

#define NAUGHTYB_UNKNOWN(set) \
	ROM_START( set ) \
	NAUGHTYB_ROMS(U(set, 1), U(set, 2), U(set, 3), U(set, 4), U(set, 5), U(set, 6), U(set, 7), U(set, 8), \
		U(set, 9), U(set, 10), U(set, 11), U(set, 12), U(set, 13), U(set, 14), U(set, 15), U(set, 16), \
		U(set, 17), U(set, 18)) \
	ROM_END

NAUGHTYB_UNKNOWN( naughtya )
NAUGHTYB_UNKNOWN( naughtyc )
NAUGHTYB_UNKNOWN( popflamn )

ROM_START( popflame )
	POPFLAME_ROMS("ic86.bin", "ic80.pop", "ic94.bin", "ic100.pop", "ic13.pop", "ic3.pop", "ic29.pop", "ic38.pop", "ic53", "ic54")
ROM_END

#define POPFLAME_UNKNOWN(set) \
	ROM_START( set ) \
	POPFLAME_ROMS(U(set, 1), U(set, 2), U(set, 3), U(set, 4), U(set, 5), U(set, 6), U(set, 7), U(set, 8), \
		U(set, 9), U(set, 10)) \
	ROM_END

POPFLAME_UNKNOWN( popflama )
POPFLAME_UNKNOWN( popflamb )

#define TRVMSTR_QUESTIONS \
	TRIVIA_QUESTIONS("sport_lo.u2", "sport_hi.u1", "etain_lo.u4", "etain_hi.u3", "sex_lo.u6", "sex_hi.u5", "scien_lo.u8", "scien_hi.u7")

#define TRIVIA_UNKNOWN_QUESTIONS(set) \
	TRIVIA_QUESTIONS(U(set, 11), U(set, 12), U(set, 13), U(set, 14), U(set, 15), U(set, 16), U(set, 17), U(set, 18))

ROM_START( trvmstr )
	TRIVIA_ROMS(0x1000, "ic30.bin", "ic28.bin", "ic26.bin", "ic44.bin", "ic46.bin", "ic48.bin", "ic50.bin")
	TRIVIA_MASTER_PROM("ic64.bin")
	TRVMSTR_QUESTIONS
ROM_END

// Each later program ROM overwrites the upper half of the one before.
ROM_START( trvmstra )
	TRIVIA_ROMS(0x2000, U(trvmstra, 1), U(trvmstra, 2), U(trvmstra, 3), U(trvmstra, 4), U(trvmstra, 5), U(trvmstra, 6), U(trvmstra, 7))
	TRIVIA_MASTER_PROM(U(trvmstra, 8))
	TRIVIA_UNKNOWN_QUESTIONS(trvmstra)
ROM_END

ROM_START( trvmstrb )
	TRIVIA_ROMS(0x1000, U(trvmstrb, 1), U(trvmstrb, 2), U(trvmstrb, 3), U(trvmstrb, 4), U(trvmstrb, 5), U(trvmstrb, 6), U(trvmstrb, 7))
	TRIVIA_MASTER_PROM(U(trvmstrb, 8))
	TRIVIA_UNKNOWN_QUESTIONS(trvmstrb)
ROM_END

ROM_START( trvgns )
	TRIVIA_ROMS(0x1000, U(trvgns, 1), U(trvgns, 2), U(trvgns, 3), U(trvgns, 4), U(trvgns, 5), U(trvgns, 6), U(trvgns, 7))
	ROM_REGION( 0x0200, REGION_PROMS, 0 )
	ROM_LOAD( U(trvgns, 8), 0x0000, 0x0100, "" )
	ROM_LOAD( U(trvgns, 9), 0x0100, 0x0100, "" )
	TRIVIA_UNKNOWN_QUESTIONS(trvgns)
ROM_END

GAME( 1982, naughtyb, 0, naughtyb, naughtyb, 0, DRIVER_ROT90, "Jaleco", "Naughty Boy", 0 )
GAME( 1982, naughtya, naughtyb, naughtyb, naughtyb, 0, DRIVER_ROT90, "bootleg", "Naughty Boy (bootleg)", 0 )
GAME( 1982, naughtyc, naughtyb, naughtyb, naughtyb, 0, DRIVER_ROT90, "Jaleco (Cinematronics license)", "Naughty Boy (Cinematronics)", 0 )
GAME( 1982, popflame, 0, popflame, naughtyb, 0, DRIVER_ROT90, "Jaleco", "Pop Flamer (set 1)", 0 )
GAME( 1982, popflama, popflame, popflame, naughtyb, 0, DRIVER_ROT90, "Jaleco", "Pop Flamer (set 2)", 0 )
GAME( 1982, popflamb, popflame, popflame, naughtyb, 0, DRIVER_ROT90, "Jaleco", "Pop Flamer (hack?)", 0 )
GAME( 1982, popflamn, popflame, naughtyb, naughtyb, 0, DRIVER_ROT90, "Jaleco", "Pop Flamer (bootleg on Naughty Boy PCB)", 0 )
GAME( 1985, trvmstr, 0, naughtyb, trvmstr, trvmstr, DRIVER_ROT90, "Enerdyne Technologies Inc.", "Trivia Master (set 1)", 0 )
GAME( 1985, trvmstra, trvmstr, naughtyb, trvmstr, trvmstr, DRIVER_ROT90, "Enerdyne Technologies Inc.", "Trivia Master (set 2)", 0 )
GAME( 1985, trvmstrb, trvmstr, naughtyb, trvmstr, trvmstr, DRIVER_ROT90, "Enerdyne Technologies Inc.", "Trivia Master (set 3)", 0 )
GAME( 1985, trvgns, 0, naughtyb, trvmstr, trvmstr, DRIVER_ROT90, "bootleg?", "Trivia Genius", 0 )
