// NMK's Quiz Panicuru Fantasy: a 68000 with 3 MB of program and question ROM, two tile
// layers (video/quizpani) and one OKIM6295 whose samples the NMK112 banks.
#include "cpuintrf.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/generic.h"
#include "machine/nmk112.h"
#include "nmk16ports.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/okim6295.h"
#include "video/generic.h"
#include "video/nmk16.h"
#include "video/quizpani.h"

template <int N>
static READ16_HANDLER(port_r)
{
	(void)offset;
	(void)mem_mask;
	return uint16_t(input_port_read_by_index(N));
}

static ADDRESS_MAP_START( quizpani_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x07ffff) AM_READWRITE(MRA16_ROM, MWA16_ROM)
	AM_RANGE(0x100000, 0x100001) AM_READ(port_r<0>)
	AM_RANGE(0x100002, 0x100003) AM_READ(port_r<1>)
	AM_RANGE(0x100008, 0x100009) AM_READ(port_r<2>)
	AM_RANGE(0x10000a, 0x10000b) AM_READ(port_r<3>)
	AM_RANGE(0x100014, 0x100017) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x100018, 0x100019) AM_WRITE(quizpani_tilesbank_w)
	AM_RANGE(0x104000, 0x104001) AM_READWRITE(OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w)
	AM_RANGE(0x104020, 0x104027) AM_WRITE(NMK112_okibank_lsb_w)
	AM_RANGE(0x108000, 0x1083ff) AM_READWRITE(MRA16_RAM, paletteram16_RRRRGGGGBBBBRGBx_word_w) AM_BASE(paletteram16)
	AM_RANGE(0x108400, 0x1085ff) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x10c000, 0x10c007) AM_WRITE(MWA16_RAM) AM_BASE(quizpani_scrollreg)
	AM_RANGE(0x10c008, 0x10c403) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x110000, 0x113fff) AM_READWRITE(MRA16_RAM, quizpani_bg_videoram_w) AM_BASE(quizpani_bg_videoram) AM_SIZE(quizpani_bg_videoram_size)
	AM_RANGE(0x11c000, 0x11ffff) AM_WRITE(quizpani_txt_videoram_w) AM_BASE(quizpani_txt_videoram) AM_SIZE(quizpani_txt_videoram_size)
	AM_RANGE(0x180000, 0x18ffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x200000, 0x33ffff) AM_READWRITE(MRA16_ROM, MWA16_ROM)
ADDRESS_MAP_END

static const gfx_decode_entry quizpani_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &nmk_tilelayout, 0x100, 16, 0, 0 },
	{ REGION_GFX2, 0, &nmk_tilelayout, 0x000, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static const okim6295_interface quizpani_okim6295_interface = { REGION_SOUND1, 0 };

static void construct_quizpani(machine_config *config)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_M68000, 10000000);
	cpu->address_map[0] = construct_map_quizpani_map;
	cpu->vblank_interrupt = irq4_line_hold;
	cpu->vblank_interrupts_per_frame = 1;
	cpu->timed_interrupt = irq1_line_hold;
	cpu->timed_interrupt_period = 6097560975609756LL;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 512;
	screen->defstate.height = 256;
	screen->defstate.visarea = { 0, 383, 0, 223 };
	screen->defstate.refresh = 16666666666666666LL;
	screen->defstate.vblank = 0;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = quizpani_gfxdecodeinfo;
	config->total_colors = 512;
	config->video_start = quizpani_video_start;
	config->video_update = quizpani_video_update;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *oki = machine_config_add_sound(config, "oki", SOUND_OKIM6295, 4000000);
	oki->chip_config = &quizpani_okim6295_interface;
	oki->routes[oki->route_count++] = { -1, "mono", 1.00f };
}

#define QUIZPANI_UNKNOWN(mask) \
	PORT_DIPNAME( mask, mask, "Unknown" ) \
	PORT_DIPSETTING( mask, "Off" ) \
	PORT_DIPSETTING( 0x0000, "On" )

INPUT_PORTS_START( quizpani )
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_COIN2 )
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_SERVICE1 )
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_START2 )
	PORT_BIT( 0xffe0, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_BUTTON3 )
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_BUTTON4 )
	QUIZPANI_UNKNOWN( 0x0010 )
	QUIZPANI_UNKNOWN( 0x0020 )
	QUIZPANI_UNKNOWN( 0x0040 )
	QUIZPANI_UNKNOWN( 0x0080 )
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_PLAYER(2)
	PORT_BIT( 0x0200, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_PLAYER(2)
	PORT_BIT( 0x0400, IP_ACTIVE_LOW, IPT_BUTTON3 ) PORT_PLAYER(2)
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_BUTTON4 ) PORT_PLAYER(2)
	QUIZPANI_UNKNOWN( 0x1000 )
	QUIZPANI_UNKNOWN( 0x2000 )
	QUIZPANI_UNKNOWN( 0x4000 )
	QUIZPANI_UNKNOWN( 0x8000 )

	PORT_START
	QUIZPANI_UNKNOWN( 0x0001 )
	QUIZPANI_UNKNOWN( 0x0002 )
	QUIZPANI_UNKNOWN( 0x0004 )
	QUIZPANI_UNKNOWN( 0x0008 )
	PORT_DIPNAME( 0x0030, 0x0030, "Lives" )
	PORT_DIPSETTING( 0x0000, "1" )
	PORT_DIPSETTING( 0x0020, "2" )
	PORT_DIPSETTING( 0x0030, "3" )
	PORT_DIPSETTING( 0x0010, "4" )
	QUIZPANI_UNKNOWN( 0x0040 )
	PORT_DIPNAME( 0x0080, 0x0080, "Demo Sounds" )
	PORT_DIPSETTING( 0x0000, "Off" )
	PORT_DIPSETTING( 0x0080, "On" )
	QUIZPANI_UNKNOWN( 0x0100 )
	QUIZPANI_UNKNOWN( 0x0200 )
	QUIZPANI_UNKNOWN( 0x0400 )
	QUIZPANI_UNKNOWN( 0x0800 )
	QUIZPANI_UNKNOWN( 0x1000 )
	QUIZPANI_UNKNOWN( 0x2000 )
	QUIZPANI_UNKNOWN( 0x4000 )
	QUIZPANI_UNKNOWN( 0x8000 )

	PORT_START
	QUIZPANI_UNKNOWN( 0x0001 )
	QUIZPANI_UNKNOWN( 0x0002 )
	NMK_COIN_B_001C
	NMK_COIN_A_00E0
	QUIZPANI_UNKNOWN( 0x0100 )
	QUIZPANI_UNKNOWN( 0x0200 )
	QUIZPANI_UNKNOWN( 0x0400 )
	QUIZPANI_UNKNOWN( 0x0800 )
	QUIZPANI_UNKNOWN( 0x1000 )
	QUIZPANI_UNKNOWN( 0x2000 )
	QUIZPANI_UNKNOWN( 0x4000 )
	QUIZPANI_UNKNOWN( 0x8000 )
INPUT_PORTS_END

ROM_START( quizpani )
	ROM_REGION( 0x340000, REGION_CPU1, 0 )
	ROM_LOAD16_WORD_SWAP( "93094-51.127", 0x000000, 0x80000, "" )
	ROM_LOAD16_BYTE( "93094-52.126", 0x200001, 0x80000, "" )
	ROM_LOAD16_BYTE( "93094-53.125", 0x300001, 0x20000, "" )
	ROM_REGION( 0x200000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "93090-11.2", 0x000000, 0x100000, "" )
	ROM_LOAD( "93090-12.1", 0x100000, 0x100000, "" )
	ROM_REGION( 0x200000, REGION_GFX2, ROMREGION_DISPOSE )
	ROM_LOAD( "93090-21.10", 0x000000, 0x100000, "" )
	ROM_LOAD( "93090-22.9", 0x100000, 0x100000, "" )
	ROM_REGION( 0x340000, REGION_SOUND1, 0 )
	ROM_LOAD( "93090-31.58", 0x040000, 0x100000, "" )
	ROM_LOAD( "93090-32.57", 0x140000, 0x100000, "" )
	ROM_LOAD( "93090-4.56", 0x240000, 0x100000, "" )
	ROM_REGION( 0x300, REGION_PROMS, 0 )
	ROM_LOAD( "qz6.88", 0x000, 0x100, "" )
	ROM_LOAD( "qz7.99", 0x100, 0x100, "" )
	ROM_LOAD( "qz8.121", 0x200, 0x100, "" )
ROM_END

GAME( 1993, quizpani, 0, quizpani, quizpani, 0, DRIVER_ROT0, "NMK", "Quiz Panicuru Fantasy", 0 )
