// Playmark's Super Derby and Croupier board: a 68000 at 12 MHz with one OKIM6295 of its
// own, three tile layers and the Playmark four-word sprite list; video included.
#include "cpuintrf.h"
#include "drawgfx.h"
#include "driver.h"
#include "inptport.h"
#include "kivo.h"
#include "machine/chiputil.h"
#include "machine/generic.h"
#include "romload.h"
#include "sndintrf.h"
#include "sound/okim6295.h"
#include "tilemap.h"
#include "video/generic.h"

static uint16_t *sderby_videoram;
static size_t sderby_videoram_size;
static uint16_t *sderby_md_videoram;
static size_t sderby_md_videoram_size;
static uint16_t *sderby_fg_videoram;
static size_t sderby_fg_videoram_size;
static tilemap *sderby_bg_tilemap;
static tilemap *sderby_md_tilemap;
static tilemap *sderby_fg_tilemap;
static uint16_t sderby_scroll[6];

/***************************************************************************
    VIDEO
***************************************************************************/

#define STEP8(start, step) (start), (start) + (step), (start) + 2 * (step), (start) + 3 * (step), \
	(start) + 4 * (step), (start) + 5 * (step), (start) + 6 * (step), (start) + 7 * (step)
// Five planes, a fifth of the region each; plane 0 is the last fifth.
#define SDERBY_PLANES { RGN_FRAC(4, 5), RGN_FRAC(3, 5), RGN_FRAC(2, 5), RGN_FRAC(1, 5), RGN_FRAC(0, 5) }

static const gfx_layout sderby_charlayout =
{
	8, 8, RGN_FRAC(1, 5), 5, SDERBY_PLANES,
	{ STEP8(0, 1) },
	{ STEP8(0, 8) },
	64, nullptr, nullptr
};

static const gfx_layout sderby_tilelayout =
{
	16, 16, RGN_FRAC(1, 5), 5, SDERBY_PLANES,
	{ STEP8(0, 1), STEP8(128, 1) },
	{ STEP8(0, 8), STEP8(64, 8) },
	256, nullptr, nullptr
};

static const gfx_decode_entry sderby_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &sderby_charlayout, 0, 256, 0, 0 },
	{ REGION_GFX1, 0, &sderby_tilelayout, 0, 256, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

// Two words per tile: the code, then the colour in the low four bits.
static void sderby_tile(running_machine *machine, tile_info *tileinfo, const uint16_t *ram, size_t bytes, uint32_t index, int set,
                        uint32_t color_base)
{
	const size_t words = bytes / 2;
	const uint16_t code = (ram != nullptr && words != 0) ? ram[(2 * size_t(index)) % words] : 0;
	const uint16_t attr = (ram != nullptr && words != 0) ? ram[(2 * size_t(index) + 1) % words] : 0;
	const gfx_element *gfx = machine->gfx[set];
	tile_info_set_gfx(tileinfo, gfx, gfx->total != 0 ? code % gfx->total : 0, (attr & 0x0fu) + color_base, 0);
}

static void sderby_get_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	sderby_tile(machine, tileinfo, sderby_videoram, sderby_videoram_size, index, 1, 0x00);
}

static void sderby_get_md_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	sderby_tile(machine, tileinfo, sderby_md_videoram, sderby_md_videoram_size, index, 1, 0x10);
}

static void sderby_get_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	sderby_tile(machine, tileinfo, sderby_fg_videoram, sderby_fg_videoram_size, index, 0, 0x20);
}

static void video_start_sderby(running_machine *machine)
{
	(void)machine;
	for (uint16_t &w : sderby_scroll)
		w = 0;
	sderby_bg_tilemap = tilemap_create(sderby_get_bg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 16, 16, 32, 32);
	sderby_md_tilemap = tilemap_create(sderby_get_md_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 16, 16, 32, 32);
	tilemap_set_transparent_pen(sderby_md_tilemap, 0);
	sderby_fg_tilemap = tilemap_create(sderby_get_fg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 64, 32);
	tilemap_set_transparent_pen(sderby_fg_tilemap, 0);
}

// The list up to the record whose word 0 is 0x2000, later records on top.
static void sderby_draw_sprites(running_machine *machine, bitmap *dest, const rectangle *cliprect)
{
	const uint16_t *ram = spriteram16;
	const int n = int(spriteram_size / 2);
	if (ram == nullptr || n <= 4)
		return;
	const gfx_element *gfx = machine->gfx[1];
	for (int o = 4; o + 2 < n; o += 4)
	{
		const uint16_t w0 = ram[o - 1], w2 = ram[o + 1], w3 = ram[o + 2];
		if (w0 == 0x2000)
			break;
		const int sx = int(w2 & 0x1ff) - 23;
		const int sy = (240 - w0) & 0xff;
		const uint32_t color = ((w2 >> 9) & 0x1fu) / 2 + 48;
		drawgfx(dest, gfx, gfx->total != 0 ? w3 % gfx->total : 0, color, (w0 & 0x4000) ? 1 : 0, 0, sx, sy, cliprect, TRANS_PEN, 0);
	}
}

static uint32_t video_update_sderby(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, sderby_bg_tilemap, TMDRAW_OPAQUE, 0);
	sderby_draw_sprites(machine, dest, cliprect);
	tilemap_draw(dest, cliprect, sderby_md_tilemap, 0, 0);
	tilemap_draw(dest, cliprect, sderby_fg_tilemap, 0, 0);
	return 0;
}

static uint32_t video_update_pmroulet(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, sderby_bg_tilemap, TMDRAW_OPAQUE, 0);
	tilemap_draw(dest, cliprect, sderby_md_tilemap, 0, 0);
	sderby_draw_sprites(machine, dest, cliprect);
	tilemap_draw(dest, cliprect, sderby_fg_tilemap, 0, 0);
	return 0;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

static void merge_tile(uint16_t *ram, size_t bytes, tilemap *tmap, offs_t offset, uint16_t data, uint16_t mem_mask)
{
	if (ram == nullptr || offset >= bytes / 2)
		return;
	ram[offset] = uint16_t((ram[offset] & mem_mask) | (data & ~mem_mask));
	if (tmap != nullptr)
		tilemap_mark_tile_dirty(tmap, offset / 2);
}

static WRITE16_HANDLER(sderby_videoram_w)
{
	merge_tile(sderby_videoram, sderby_videoram_size, sderby_bg_tilemap, offset, data, mem_mask);
}

static WRITE16_HANDLER(sderby_md_videoram_w)
{
	merge_tile(sderby_md_videoram, sderby_md_videoram_size, sderby_md_tilemap, offset, data, mem_mask);
}

static WRITE16_HANDLER(sderby_fg_videoram_w)
{
	merge_tile(sderby_fg_videoram, sderby_fg_videoram_size, sderby_fg_tilemap, offset, data, mem_mask);
}

static WRITE16_HANDLER(sderby_scroll_w)
{
	if (offset >= 6)
		return;
	sderby_scroll[offset] = uint16_t((sderby_scroll[offset] & mem_mask) | (data & ~mem_mask));
	const int v = sderby_scroll[offset];
	switch (offset)
	{
		case 0: tilemap_set_scrollx(sderby_fg_tilemap, 0, v + 2); break;
		case 1: tilemap_set_scrolly(sderby_fg_tilemap, 0, v - 8); break;
		case 2: tilemap_set_scrollx(sderby_md_tilemap, 0, v + 4); break;
		case 3: tilemap_set_scrolly(sderby_md_tilemap, 0, v - 8); break;
		case 4: tilemap_set_scrollx(sderby_bg_tilemap, 0, v + 6); break;
		default: tilemap_set_scrolly(sderby_bg_tilemap, 0, v - 8); break;
	}
}

static READ16_HANDLER(sderby_input_r)
{
	(void)mem_mask;
	switch (offset)
	{
		case 0: return uint16_t(input_port_read_by_index(0));
		case 1: return 0xffff;
		default:
			logerror("sderby_input_r : offset = %x - PC = %06x\n", unsigned(offset * 2), unsigned(chip_log_pc()));
			return 0xffff;
	}
}

static READ16_HANDLER(roulette_input_r)
{
	(void)mem_mask;
	return offset <= 2 ? uint16_t(input_port_read_by_index(int(offset))) : 0xffff;
}

/***************************************************************************
    ADDRESS MAPS
***************************************************************************/

// One map serves the board's separate read and write maps: each range reads and writes
// as they give it.
static ADDRESS_MAP_START( sderby_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x07ffff) AM_READWRITE(MRA16_ROM, MWA16_NOP)
	AM_RANGE(0x100000, 0x100fff) AM_READWRITE(MRA16_RAM, sderby_videoram_w) AM_BASE(sderby_videoram) AM_SIZE(sderby_videoram_size)
	AM_RANGE(0x101000, 0x101fff) AM_READWRITE(MRA16_RAM, sderby_md_videoram_w) AM_BASE(sderby_md_videoram) AM_SIZE(sderby_md_videoram_size)
	AM_RANGE(0x102000, 0x103fff) AM_READWRITE(MRA16_RAM, sderby_fg_videoram_w) AM_BASE(sderby_fg_videoram) AM_SIZE(sderby_fg_videoram_size)
	AM_RANGE(0x104000, 0x10400b) AM_WRITE(sderby_scroll_w)
	AM_RANGE(0x10400c, 0x10400f) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x200000, 0x200fff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
	AM_RANGE(0x308000, 0x30800d) AM_READ(sderby_input_r)
	AM_RANGE(0x308008, 0x308009) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x30800e, 0x30800f) AM_READWRITE(OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w)
	AM_RANGE(0x380000, 0x380fff) AM_WRITE(paletteram16_RRRRRGGGGGBBBBBx_word_w) AM_BASE(paletteram16)
	AM_RANGE(0x500000, 0x500001) AM_WRITE(MWA16_NOP)
	AM_RANGE(0xd00000, 0xd001ff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0xf00000, 0xffffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

static ADDRESS_MAP_START( pmroulet_map, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x000000, 0x03ffff) AM_READ(MRA16_ROM)
	AM_RANGE(0x440000, 0x440fff) AM_WRITE(MWA16_RAM) AM_BASE(spriteram16) AM_SIZE(spriteram_size)
	AM_RANGE(0x500000, 0x500fff) AM_READWRITE(MRA16_RAM, sderby_videoram_w) AM_BASE(sderby_videoram) AM_SIZE(sderby_videoram_size)
	AM_RANGE(0x501000, 0x501fff) AM_READWRITE(MRA16_RAM, sderby_md_videoram_w) AM_BASE(sderby_md_videoram) AM_SIZE(sderby_md_videoram_size)
	AM_RANGE(0x502000, 0x503fff) AM_READWRITE(MRA16_RAM, sderby_fg_videoram_w) AM_BASE(sderby_fg_videoram) AM_SIZE(sderby_fg_videoram_size)
	AM_RANGE(0x504000, 0x50400b) AM_READWRITE(MRA16_RAM, sderby_scroll_w)
	AM_RANGE(0x50400e, 0x50400f) AM_WRITE(MWA16_NOP)
	AM_RANGE(0x708000, 0x70800d) AM_READWRITE(roulette_input_r, MWA16_NOP)
	AM_RANGE(0x70800e, 0x70800f) AM_READWRITE(OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w)
	AM_RANGE(0x780000, 0x780fff) AM_WRITE(paletteram16_RRRRRGGGGGBBBBBx_word_w) AM_BASE(paletteram16)
	AM_RANGE(0xf00000, 0xffffff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

/***************************************************************************
    MACHINE CONFIGURATIONS
***************************************************************************/

static const okim6295_interface sderby_okim6295_interface = { REGION_SOUND1, 1 };

static void sderby_board(machine_config *config, address_map_constructor map, attoseconds_t vblank, video_update_func update)
{
	cpu_config *cpu = machine_config_add_cpu(config, "main", CPU_M68000, 12000000);
	cpu->address_map[0] = map;
	cpu->vblank_interrupt = irq2_line_hold;
	cpu->vblank_interrupts_per_frame = 1;

	screen_config *screen = machine_config_add_screen(config, "main", 0);
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	screen->defstate.width = 512;
	screen->defstate.height = 512;
	screen->defstate.visarea = { 32, 351, 24, 263 };
	screen->defstate.refresh = 16666666666666666LL;
	screen->defstate.vblank = vblank;
	screen->defstate.oldstyle_vblank_supplied = 1;

	config->video_attributes = VIDEO_TYPE_RASTER;
	config->gfx_decode = sderby_gfxdecodeinfo;
	config->total_colors = 4096;
	config->video_start = video_start_sderby;
	config->video_update = update;

	machine_config_add_speaker(config, "mono", 0.0f, 0.0f, 1.0f);
	sound_config *oki = machine_config_add_sound(config, "oki", SOUND_OKIM6295, 1056000);
	oki->chip_config = &sderby_okim6295_interface;
	oki->routes[oki->route_count++] = { -1, "mono", 1.00f };
}

static void construct_sderby(machine_config *config)
{
	sderby_board(config, construct_map_sderby_map, 0, video_update_sderby);
}

static void construct_pmroulet(machine_config *config)
{
	sderby_board(config, construct_map_pmroulet_map, 2500LL * 1000000000000LL, video_update_pmroulet);
}

/***************************************************************************
    INPUT PORTS AND ROMS
***************************************************************************/

INPUT_PORTS_START( sderby )
	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT ) PORT_4WAY
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT ) PORT_4WAY
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_JOYSTICK_UP ) PORT_4WAY
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN ) PORT_4WAY
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_BUTTON1 ) PORT_NAME("Bet")
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_BUTTON2 ) PORT_NAME("Collect")
	PORT_BIT( 0x00c0, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0100, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0x0600, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0800, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x1000, IP_ACTIVE_LOW, IPT_SERVICE ) PORT_NAME("Service Mode") PORT_CODE(KEYCODE_F2)
	PORT_BIT( 0xe000, IP_ACTIVE_LOW, IPT_UNKNOWN )
INPUT_PORTS_END

INPUT_PORTS_START( pmroulet )
	PORT_START
	PORT_BIT( 0x000f, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_VBLANK )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_SERVICE ) PORT_NAME("Service Mode") PORT_CODE(KEYCODE_F2)
	PORT_BIT( 0x00c0, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0f00, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0xf000, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_COIN1 )
	PORT_BIT( 0xfffe, IP_ACTIVE_LOW, IPT_UNKNOWN )

	PORT_START
	PORT_BIT( 0x0001, IP_ACTIVE_LOW, IPT_JOYSTICK_UP )
	PORT_BIT( 0x0002, IP_ACTIVE_LOW, IPT_JOYSTICK_DOWN )
	PORT_BIT( 0x0004, IP_ACTIVE_LOW, IPT_JOYSTICK_LEFT )
	PORT_BIT( 0x0008, IP_ACTIVE_LOW, IPT_JOYSTICK_RIGHT )
	PORT_BIT( 0x0010, IP_ACTIVE_LOW, IPT_BUTTON1 )
	PORT_BIT( 0x0020, IP_ACTIVE_LOW, IPT_BUTTON2 )
	PORT_BIT( 0x0040, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0x0080, IP_ACTIVE_LOW, IPT_START1 )
	PORT_BIT( 0x0f00, IP_ACTIVE_LOW, IPT_UNKNOWN )
	PORT_BIT( 0xf000, IP_ACTIVE_LOW, IPT_UNKNOWN )
INPUT_PORTS_END

ROM_START( sderby )
	ROM_REGION( 0x80000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "22.bin", 0x00000, 0x20000, "" )
	ROM_LOAD16_BYTE( "23.bin", 0x00001, 0x20000, "" )
	ROM_REGION( 0x80000, REGION_SOUND1, 0 )
	ROM_LOAD( "21.bin", 0x00000, 0x80000, "" )
	ROM_REGION( 0xa0000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "24.bin", 0x00000, 0x20000, "" )
	ROM_LOAD( "25.bin", 0x20000, 0x20000, "" )
	ROM_LOAD( "26.bin", 0x40000, 0x20000, "" )
	ROM_LOAD( "27.bin", 0x60000, 0x20000, "" )
	ROM_LOAD( "28.bin", 0x80000, 0x20000, "" )
ROM_END

ROM_START( pmroulet )
	ROM_REGION( 0x40000, REGION_CPU1, 0 )
	ROM_LOAD16_BYTE( "2.bin", 0x00000, 0x20000, "" )
	ROM_LOAD16_BYTE( "3.bin", 0x00001, 0x20000, "" )
	ROM_REGION( 0x80000, REGION_SOUND1, 0 )
	ROM_LOAD( "1.bin", 0x00000, 0x40000, "" )
	ROM_REGION( 0x280000, REGION_GFX1, ROMREGION_DISPOSE )
	ROM_LOAD( "4.bin", 0x000000, 0x80000, "" )
	ROM_LOAD( "5.bin", 0x080000, 0x80000, "" )
	ROM_LOAD( "6.bin", 0x100000, 0x80000, "" )
	ROM_LOAD( "7.bin", 0x180000, 0x80000, "" )
	ROM_LOAD( "8.bin", 0x200000, 0x80000, "" )
ROM_END

GAME( 1996, sderby, 0, sderby, sderby, 0, DRIVER_ROT0, "Playmark", "Super Derby", 0 )
GAME( 1997, pmroulet, 0, pmroulet, pmroulet, 0, DRIVER_ROT0, "Playmark", "Croupier (Playmark Roulette)", DRIVER_NOT_WORKING | DRIVER_PROTECTION_MISSING )
