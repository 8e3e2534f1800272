// Playmark 68000 board video. Tile RAM indexes wrap inside the RAM the address map
// gave, and codes wrap by the element count, so guest values never read past memory.
#include "video/playmark.h"

#include "emupal.h"
#include "kivo.h"
#include "tilemap.h"
#include "utilpal.h"
#include "video/generic.h"

uint16_t *playmark_txvideoram;
size_t playmark_txvideoram_size;
uint16_t *playmark_fgvideoram;
size_t playmark_fgvideoram_size;
uint16_t *playmark_bgvideoram;
size_t playmark_bgvideoram_size;
uint16_t *bigtwin_bgvideoram;
size_t bigtwin_bgvideoram_size;
uint16_t *wbeachvl_rowscroll;
size_t wbeachvl_rowscroll_size;

static tilemap *playmark_tx_tilemap;
static tilemap *playmark_fg_tilemap;
static tilemap *playmark_bg_tilemap;
static uint16_t playmark_scroll[7];
static int bgscrollx, bgscrolly, bg_enable, bg_full_size;
static int fgscrollx, fg_rowscroll_enable;
static int playmark_xoffset, playmark_yoffset;
static int playmark_tx_tile_base;
static int playmark_pri_masks[3];

// The stored word of a 16-bit write; set bits of mem_mask keep the old value.
static void combine_word(uint16_t *target, uint16_t data, uint16_t mem_mask)
{
	*target = uint16_t((*target & mem_mask) | (data & ~mem_mask));
}

static uint8_t pal5bit(uint32_t bits)
{
	bits &= 31;
	return uint8_t((bits << 3) | (bits >> 2));
}

/***************************************************************************
    GRAPHICS LAYOUTS
***************************************************************************/

#define STEP8(start, step) (start), (start) + (step), (start) + 2 * (step), (start) + 3 * (step), \
	(start) + 4 * (step), (start) + 5 * (step), (start) + 6 * (step), (start) + 7 * (step)

// Four planes, one a quarter of the region each; plane 0 is the last quarter.
#define QUARTER_PLANES { RGN_FRAC(3, 4), RGN_FRAC(2, 4), RGN_FRAC(1, 4), RGN_FRAC(0, 4) }

static const gfx_layout planar_8x8 =
{
	8, 8, RGN_FRAC(1, 4), 4, QUARTER_PLANES,
	{ STEP8(0, 1) },
	{ STEP8(0, 8) },
	256, nullptr, nullptr
};

static const gfx_layout planar_16x16 =
{
	16, 16, RGN_FRAC(1, 4), 4, QUARTER_PLANES,
	{ STEP8(0, 1), STEP8(128, 1) },
	{ STEP8(0, 8), STEP8(64, 8) },
	256, nullptr, nullptr
};

static const gfx_layout planar_32x32 =
{
	32, 32, RGN_FRAC(1, 4), 4, QUARTER_PLANES,
	{ STEP8(0, 1), STEP8(128, 1), STEP8(256, 1), STEP8(384, 1) },
	{ STEP8(0, 8), STEP8(64, 8), STEP8(512, 8), STEP8(576, 8) },
	1024, nullptr, nullptr
};

static const gfx_layout sixths_16x16x6 =
{
	16, 16, RGN_FRAC(1, 6), 6,
	{ RGN_FRAC(5, 6), RGN_FRAC(4, 6), RGN_FRAC(3, 6), RGN_FRAC(2, 6), RGN_FRAC(1, 6), RGN_FRAC(0, 6) },
	{ STEP8(0, 1), STEP8(128, 1) },
	{ STEP8(0, 8), STEP8(64, 8) },
	256, nullptr, nullptr
};

static const gfx_layout sixths_16x16x5 =
{
	16, 16, RGN_FRAC(1, 6), 5,
	{ RGN_FRAC(4, 6), RGN_FRAC(3, 6), RGN_FRAC(2, 6), RGN_FRAC(1, 6), RGN_FRAC(0, 6) },
	{ STEP8(0, 1), STEP8(128, 1) },
	{ STEP8(0, 8), STEP8(64, 8) },
	256, nullptr, nullptr
};

static const gfx_layout sixths_8x8x6 =
{
	8, 8, RGN_FRAC(1, 6), 6,
	{ RGN_FRAC(5, 6), RGN_FRAC(4, 6), RGN_FRAC(3, 6), RGN_FRAC(2, 6), RGN_FRAC(1, 6), RGN_FRAC(0, 6) },
	{ STEP8(0, 1) },
	{ STEP8(0, 8) },
	64, nullptr, nullptr
};

// Two halves of the region, each holding two planes in alternate bytes.
#define HALF_PLANES { RGN_FRAC(1, 2) + 8, RGN_FRAC(1, 2), 8, 0 }

static const gfx_layout interleaved_16x16 =
{
	16, 16, RGN_FRAC(1, 2), 4, HALF_PLANES,
	{ STEP8(0, 1), STEP8(256, 1) },
	{ STEP8(0, 16), STEP8(128, 16) },
	512, nullptr, nullptr
};

static const gfx_layout interleaved_8x8 =
{
	8, 8, RGN_FRAC(1, 2), 4, HALF_PLANES,
	{ STEP8(0, 1) },
	{ STEP8(0, 16) },
	128, nullptr, nullptr
};

const gfx_decode_entry bigtwin_gfxdecodeinfo[] =
{
	{ REGION_GFX2, 0, &planar_32x32, 512, 16, 0, 0 },
	{ REGION_GFX1, 0, &planar_16x16, 0, 8, 0, 0 },
	{ REGION_GFX1, 0, &planar_8x8, 128, 8, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

const gfx_decode_entry wbeachvl_gfxdecodeinfo[] =
{
	{ REGION_GFX1, 0, &sixths_16x16x5, 1536, 16, 0, 0 },
	{ REGION_GFX1, 0, &sixths_16x16x6, 0, 16, 0, 0 },
	{ REGION_GFX1, 0, &sixths_8x8x6, 1024, 8, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

const gfx_decode_entry excelsr_gfxdecodeinfo[] =
{
	{ REGION_GFX2, 0, &planar_16x16, 512, 16, 0, 0 },
	{ REGION_GFX1, 0, &planar_16x16, 0, 8, 0, 0 },
	{ REGION_GFX1, 0, &planar_16x16, 128, 8, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

const gfx_decode_entry hrdtimes_gfxdecodeinfo[] =
{
	{ REGION_GFX2, 0, &interleaved_16x16, 512, 32, 0, 0 },
	{ REGION_GFX1, 0, &interleaved_16x16, 0, 16, 0, 0 },
	{ REGION_GFX1, 0, &interleaved_8x8, 256, 8, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    TILES
***************************************************************************/

static uint16_t ram_word(const uint16_t *ram, size_t bytes, size_t index)
{
	const size_t words = bytes / 2;
	return (ram != nullptr && words != 0) ? ram[index % words] : 0;
}

static void set_tile(running_machine *machine, tile_info *tileinfo, int set, uint32_t code, uint32_t color, uint8_t flags)
{
	// colours past the element's range wrap inside it, so every pen stays in the palette
	const gfx_element *gfx = machine->gfx[set];
	const uint32_t colors = gfx->total_color_codes != 0 ? gfx->total_color_codes : 1;
	tile_info_set_gfx(tileinfo, gfx, gfx->total != 0 ? code % gfx->total : 0, color % colors, flags);
}

static void bigtwin_get_tx_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	set_tile(machine, tileinfo, 2, ram_word(playmark_txvideoram, playmark_txvideoram_size, 2 * size_t(index)),
	         ram_word(playmark_txvideoram, playmark_txvideoram_size, 2 * size_t(index) + 1), 0);
}

static void bigtwin_get_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	set_tile(machine, tileinfo, 1, ram_word(playmark_fgvideoram, playmark_fgvideoram_size, 2 * size_t(index)),
	         ram_word(playmark_fgvideoram, playmark_fgvideoram_size, 2 * size_t(index) + 1), 0);
}

static void wbeachvl_get_tx_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	set_tile(machine, tileinfo, 2, ram_word(playmark_txvideoram, playmark_txvideoram_size, 2 * size_t(index)),
	         ram_word(playmark_txvideoram, playmark_txvideoram_size, 2 * size_t(index) + 1) >> 2, 0);
}

static void wbeachvl_get_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	const uint16_t code = ram_word(playmark_fgvideoram, playmark_fgvideoram_size, 2 * size_t(index));
	const uint16_t color = ram_word(playmark_fgvideoram, playmark_fgvideoram_size, 2 * size_t(index) + 1);
	set_tile(machine, tileinfo, 1, code & 0x7fff, (color >> 2) + 8, (code & 0x8000) ? TILE_FLIP_X : 0);
}

static void wbeachvl_get_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	const uint16_t code = ram_word(playmark_bgvideoram, playmark_bgvideoram_size, 2 * size_t(index));
	const uint16_t color = ram_word(playmark_bgvideoram, playmark_bgvideoram_size, 2 * size_t(index) + 1);
	set_tile(machine, tileinfo, 1, code & 0x7fff, color >> 2, (code & 0x8000) ? TILE_FLIP_X : 0);
}

static void hrdtimes_get_tx_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	const uint16_t word = ram_word(playmark_txvideoram, playmark_txvideoram_size, index);
	set_tile(machine, tileinfo, 2, (word & 0x3ffu) + uint32_t(playmark_tx_tile_base), word >> 13, 0);
}

static void hrdtimes_get_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	const uint16_t word = ram_word(playmark_fgvideoram, playmark_fgvideoram_size, index);
	set_tile(machine, tileinfo, 1, (word & 0x1fffu) + 0x2000, (word >> 13) + 8, 0);
}

static void hrdtimes_get_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	const uint16_t word = ram_word(playmark_bgvideoram, playmark_bgvideoram_size, index);
	set_tile(machine, tileinfo, 1, word & 0x1fff, word >> 13, 0);
}

/***************************************************************************
    WRITE HANDLERS
***************************************************************************/

static void merge(uint16_t *ram, size_t bytes, offs_t offset, uint16_t data, uint16_t mem_mask)
{
	if (ram != nullptr && offset < bytes / 2)
		combine_word(&ram[offset], data, mem_mask);
}

static void mark(tilemap *tmap, uint32_t tile)
{
	if (tmap != nullptr)
		tilemap_mark_tile_dirty(tmap, tile);
}

WRITE16_HANDLER(wbeachvl_txvideoram_w)
{
	merge(playmark_txvideoram, playmark_txvideoram_size, offset, data, mem_mask);
	mark(playmark_tx_tilemap, offset / 2);
}

WRITE16_HANDLER(wbeachvl_fgvideoram_w)
{
	merge(playmark_fgvideoram, playmark_fgvideoram_size, offset, data, mem_mask);
	mark(playmark_fg_tilemap, offset / 2);
}

WRITE16_HANDLER(wbeachvl_bgvideoram_w)
{
	merge(playmark_bgvideoram, playmark_bgvideoram_size, offset, data, mem_mask);
	mark(playmark_bg_tilemap, offset / 2);
}

WRITE16_HANDLER(hrdtimes_txvideoram_w)
{
	merge(playmark_txvideoram, playmark_txvideoram_size, offset, data, mem_mask);
	mark(playmark_tx_tilemap, offset);
}

WRITE16_HANDLER(hrdtimes_fgvideoram_w)
{
	merge(playmark_fgvideoram, playmark_fgvideoram_size, offset, data, mem_mask);
	mark(playmark_fg_tilemap, offset);
}

WRITE16_HANDLER(hrdtimes_bgvideoram_w)
{
	merge(playmark_bgvideoram, playmark_bgvideoram_size, offset, data, mem_mask);
	mark(playmark_bg_tilemap, offset);
}

WRITE16_HANDLER(bigtwin_paletteram_w)
{
	if (paletteram16 == nullptr)
		return;
	combine_word(&paletteram16[offset], data, mem_mask);
	const uint16_t v = paletteram16[offset];
	const uint32_t r = ((v >> 11) & 0x1e) | ((v >> 3) & 1);
	const uint32_t g = ((v >> 7) & 0x1e) | ((v >> 2) & 1);
	const uint32_t b = ((v >> 3) & 0x1e) | ((v >> 1) & 1);
	palette_entry_set_color(current_machine->palette_object, offset, MAKE_RGB(pal5bit(r), pal5bit(g), pal5bit(b)));
}

// Merges the register and returns its value, or -1 past the seven registers.
static int scroll_merge(offs_t offset, uint16_t data, uint16_t mem_mask)
{
	if (offset >= 7)
		return -1;
	combine_word(&playmark_scroll[offset], data, mem_mask);
	return playmark_scroll[offset];
}

// Text and foreground scroll registers shared by Big Twin and Excelsior (offsets 0, 1, 4, 5).
static void bigtwin_layer_scroll(offs_t offset, int v)
{
	switch (offset)
	{
		case 0: tilemap_set_scrollx(playmark_tx_tilemap, 0, v + 2); break;
		case 1: tilemap_set_scrolly(playmark_tx_tilemap, 0, v); break;
		case 4: tilemap_set_scrollx(playmark_fg_tilemap, 0, v + 6); break;
		case 5: tilemap_set_scrolly(playmark_fg_tilemap, 0, v); break;
		default: break;
	}
}

WRITE16_HANDLER(bigtwin_scroll_w)
{
	const int v = scroll_merge(offset, data, mem_mask);
	if (v < 0)
		return;
	if (offset == 2)
		bgscrollx = -4 - v;
	else if (offset == 3)
	{
		bgscrolly = (-v) & 0x1ff;
		bg_enable = v & 0x200;
		bg_full_size = v & 0x400;
	}
	else if (offset != 6)
		bigtwin_layer_scroll(offset, v);
}

WRITE16_HANDLER(excelsr_scroll_w)
{
	const int v = scroll_merge(offset, data, mem_mask);
	if (v < 0)
		return;
	if (offset == 2)
		bgscrollx = -v;
	else if (offset == 3)
	{
		bgscrolly = (2 - v) & 0x1ff;
		bg_enable = v & 0x200;
		bg_full_size = v & 0x400;
	}
	else if (offset != 6)
		bigtwin_layer_scroll(offset, v);
}

WRITE16_HANDLER(wbeachvl_scroll_w)
{
	const int v = scroll_merge(offset, data, mem_mask);
	switch (offset)
	{
		case 0: tilemap_set_scrollx(playmark_tx_tilemap, 0, v + 2); break;
		case 1: tilemap_set_scrolly(playmark_tx_tilemap, 0, v); break;
		case 2: fgscrollx = v + 4; break;
		case 3:
			tilemap_set_scrolly(playmark_fg_tilemap, 0, v & 0x3ff);
			fg_rowscroll_enable = v & 0x800;
			break;
		case 4: tilemap_set_scrollx(playmark_bg_tilemap, 0, v + 6); break;
		case 5: tilemap_set_scrolly(playmark_bg_tilemap, 0, v); break;
		default: break;
	}
}

WRITE16_HANDLER(hrdtimes_scroll_w)
{
	const int v = scroll_merge(offset, data, mem_mask);
	switch (offset)
	{
		case 0: tilemap_set_scrollx(playmark_tx_tilemap, 0, v); break;
		case 1: tilemap_set_scrolly(playmark_tx_tilemap, 0, v); break;
		case 2: tilemap_set_scrollx(playmark_fg_tilemap, 0, v); break;
		case 3: tilemap_set_scrolly(playmark_fg_tilemap, 0, v); break;
		case 4: tilemap_set_scrollx(playmark_bg_tilemap, 0, v); break;
		case 5: tilemap_set_scrolly(playmark_bg_tilemap, 0, v); break;
		default: break;
	}
}

/***************************************************************************
    VIDEO START
***************************************************************************/

static void reset_state(int xoffset, int yoffset, int tx_base, int pri0, int pri1, int pri2)
{
	for (uint16_t &w : playmark_scroll)
		w = 0;
	bgscrollx = bgscrolly = bg_enable = bg_full_size = 0;
	fgscrollx = fg_rowscroll_enable = 0;
	playmark_xoffset = xoffset;
	playmark_yoffset = yoffset;
	playmark_tx_tile_base = tx_base;
	playmark_pri_masks[0] = pri0;
	playmark_pri_masks[1] = pri1;
	playmark_pri_masks[2] = pri2;
	playmark_tx_tilemap = playmark_fg_tilemap = playmark_bg_tilemap = nullptr;
}

static tilemap *create(tile_get_info_callback info, int size, int cols, int rows, bool transparent)
{
	tilemap *tmap = tilemap_create(info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, size, size, cols, rows);
	if (transparent)
		tilemap_set_transparent_pen(tmap, 0);
	return tmap;
}

void video_start_bigtwin(running_machine *machine)
{
	(void)machine;
	reset_state(0, 0, 0, 0, 0, 0);
	playmark_tx_tilemap = create(bigtwin_get_tx_tile_info, 8, 64, 32, true);
	playmark_fg_tilemap = create(bigtwin_get_fg_tile_info, 16, 32, 32, false);
}

void video_start_excelsr(running_machine *machine)
{
	(void)machine;
	reset_state(0, 0, 0, 0, 0xfffc, 0xfff0);
	playmark_tx_tilemap = create(bigtwin_get_tx_tile_info, 16, 32, 32, true);
	playmark_fg_tilemap = create(bigtwin_get_fg_tile_info, 16, 32, 32, false);
}

void video_start_wbeachvl(running_machine *machine)
{
	(void)machine;
	reset_state(0, 0, 0, 0xfff0, 0xfffc, 0);
	playmark_tx_tilemap = create(wbeachvl_get_tx_tile_info, 8, 64, 32, true);
	playmark_fg_tilemap = create(wbeachvl_get_fg_tile_info, 16, 64, 32, true);
	playmark_bg_tilemap = create(wbeachvl_get_bg_tile_info, 16, 64, 32, false);
}

static void start_hrdtimes_layers(int xoffset, int yoffset, int tx_base, int tx_dx, int fg_dx, int bg_dx)
{
	reset_state(xoffset, yoffset, tx_base, 0xfff0, 0xfffc, 0);
	playmark_tx_tilemap = create(hrdtimes_get_tx_tile_info, 8, 64, 64, true);
	playmark_fg_tilemap = create(hrdtimes_get_fg_tile_info, 16, 32, 32, true);
	playmark_bg_tilemap = create(hrdtimes_get_bg_tile_info, 16, 32, 32, false);
	tilemap_set_scrolldx(playmark_tx_tilemap, tx_dx, tx_dx);
	tilemap_set_scrolldx(playmark_fg_tilemap, fg_dx, fg_dx);
	tilemap_set_scrolldx(playmark_bg_tilemap, bg_dx, bg_dx);
}

void video_start_hotmind(running_machine *machine)
{
	(void)machine;
	start_hrdtimes_layers(-9, -8, 0x9000, -14, -14, -14);
}

void video_start_hrdtimes(running_machine *machine)
{
	(void)machine;
	start_hrdtimes_layers(-8, -8, 0xfc00, -14, -10, -12);
}

/***************************************************************************
    DRAWING
***************************************************************************/

static void playmark_draw_sprites(running_machine *machine, bitmap *dest, const rectangle *cliprect, int codeshift)
{
	const gfx_element *gfx = machine->gfx[0];
	const uint16_t *ram = spriteram16;
	const int n = int(spriteram_size / 2);
	if (ram == nullptr || n < 7)
		return;

	// The list ends at the first record whose word 0 is 0x2000.
	int last = n / 4 - 2;
	for (int o = 4; o < n; o += 4)
		if (ram[o - 1] == 0x2000)
		{
			last = o / 4 - 2;
			break;
		}
	const int divisor = gfx->color_granularity >= 16 ? gfx->color_granularity / 16 : 1;
	const int height = gfx->height;

	for (int r = last; r >= 0; r--)
	{
		const int base = 4 * r + 3;
		if (base + 3 >= n)
			continue;
		const uint16_t w0 = ram[base];
		const uint16_t w2 = ram[base + 2];
		const uint16_t w3 = ram[base + 3];
		const int color = ((w2 >> 9) & 0x1f) / divisor;
		int pri = (w2 >> 15) & 1;
		if (pri == 0 && (color & 0x0c) == 0x0c)
			pri = 2;
		const int sy = ((248 - height - (w0 & 0xff)) & 0xff) + playmark_yoffset;
		const int sx = int(w2 & 0x1ff) - 23 + playmark_xoffset;
		const uint32_t code = gfx->total != 0 ? uint32_t(w3 >> codeshift) % gfx->total : 0;
		pdrawgfx(dest, gfx, code, uint32_t(color), (w0 & 0x4000) ? 1 : 0, 0, sx, sy, cliprect, TRANS_PEN, 0,
		         uint32_t(playmark_pri_masks[pri]));
	}
}

static void bigtwin_draw_bitmap(bitmap *dest)
{
	const uint16_t *ram = bigtwin_bgvideoram;
	if (ram == nullptr || bigtwin_bgvideoram_size < 512 * 512 * 2)
		return;
	const int w = dest->width < 512 ? dest->width : 512;
	const int h = dest->height < 512 ? dest->height : 512;
	const bool pri = priority_map != nullptr && priority_map->width >= w && priority_map->height >= h;
	const int step = bg_full_size ? 1 : 2;
	for (int y = 0; y < 512; y += step)
	{
		const int dy = ((y / step) + bgscrolly) & 0x1ff;
		if (dy >= h)
			continue;
		uint16_t *line = BITMAP_ADDR16(dest, dy, 0);
		uint8_t *pline = pri ? BITMAP_ADDR8(priority_map, dy, 0) : nullptr;
		const uint16_t *src = ram + size_t(y) * 512;
		for (int x = 0; x < 512; x += step)
		{
			const int pixel = src[x] & 0xff;
			if (pixel == 0)
				continue;
			const int dx = ((x / step) + bgscrollx) & 0x1ff;
			if (dx >= w)
				continue;
			line[dx] = uint16_t(256 + pixel);
			if (pline != nullptr)
				pline[dx] |= 2;
		}
	}
}

static void clear_priority(const rectangle *cliprect)
{
	if (priority_map != nullptr)
		bitmap_fill(priority_map, cliprect, 0);
}

uint32_t video_update_bigtwin(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	clear_priority(cliprect);
	tilemap_draw(dest, cliprect, playmark_fg_tilemap, TMDRAW_OPAQUE, 0);
	if (bg_enable)
		bigtwin_draw_bitmap(dest);
	playmark_draw_sprites(machine, dest, cliprect, 4);
	tilemap_draw(dest, cliprect, playmark_tx_tilemap, 0, 0);
	return 0;
}

uint32_t video_update_excelsr(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	clear_priority(cliprect);
	tilemap_draw(dest, cliprect, playmark_fg_tilemap, TMDRAW_OPAQUE, 1);
	if (bg_enable)
		bigtwin_draw_bitmap(dest);
	tilemap_draw(dest, cliprect, playmark_tx_tilemap, 0, 4);
	playmark_draw_sprites(machine, dest, cliprect, 2);
	return 0;
}

uint32_t video_update_wbeachvl(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	if (fg_rowscroll_enable)
	{
		tilemap_set_scroll_rows(playmark_fg_tilemap, 512);
		const size_t words = wbeachvl_rowscroll_size / 2;
		for (int i = 0; i < 256; i++)
		{
			const size_t index = size_t(8) * i;
			const int v = (wbeachvl_rowscroll != nullptr && index < words) ? wbeachvl_rowscroll[index] : 0;
			tilemap_set_scrollx(playmark_fg_tilemap, uint32_t(i + 1), v);
		}
	}
	else
	{
		tilemap_set_scroll_rows(playmark_fg_tilemap, 1);
		tilemap_set_scrollx(playmark_fg_tilemap, 0, fgscrollx);
	}
	clear_priority(cliprect);
	tilemap_draw(dest, cliprect, playmark_bg_tilemap, TMDRAW_OPAQUE, 1);
	tilemap_draw(dest, cliprect, playmark_fg_tilemap, 0, 2);
	playmark_draw_sprites(machine, dest, cliprect, 0);
	tilemap_draw(dest, cliprect, playmark_tx_tilemap, 0, 0);
	return 0;
}

uint32_t video_update_hrdtimes(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	clear_priority(cliprect);
	if (playmark_scroll[6] & 1)
	{
		tilemap_draw(dest, cliprect, playmark_bg_tilemap, TMDRAW_OPAQUE, 1);
		tilemap_draw(dest, cliprect, playmark_fg_tilemap, 0, 2);
		playmark_draw_sprites(machine, dest, cliprect, 2);
		tilemap_draw(dest, cliprect, playmark_tx_tilemap, 0, 0);
	}
	else
		bitmap_fill(dest, cliprect, palette_get_black_pen(machine));
	return 0;
}
