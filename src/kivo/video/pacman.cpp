// Pac-Man hardware video: colour PROMs decoded into 32 base colours behind a 512-entry
// colour table, one 8x8 tilemap whose memory order follows the board's odd scan of a
// 36x28 screen, eight 16x16 sprites drawn back to front, and the bank registers of the
// Pac-Man, Jr. Pac-Man and Pengo boards.
#include "video/pacman.h"

#include "emupal.h"
#include "kivo.h"
#include "state.h"
#include "tilemap.h"
#include "video/generic.h"
#include "video/resnet.h"

static tilemap *bg_tilemap;
static uint8_t charbank;
static uint8_t spritebank;
static uint8_t palettebank;
static uint8_t colortablebank;
static uint8_t flipscreen;
static uint8_t bgpriority;
static int first_sprites_y_adjust;

static constexpr rectangle sprite_clip_area = { 16, 271, 0, 223 };

/***************************************************************************
    GRAPHICS LAYOUTS
***************************************************************************/

const gfx_layout pacman_tilelayout =
{
	8, 8,
	RGN_FRAC(1, 2),
	2,
	{ 0, 4 },
	{ 64, 65, 66, 67, 0, 1, 2, 3 },
	{ 0, 8, 16, 24, 32, 40, 48, 56 },
	128,
	nullptr, nullptr
};

const gfx_layout pacman_spritelayout =
{
	16, 16,
	RGN_FRAC(1, 2),
	2,
	{ 0, 4 },
	{ 64, 65, 66, 67, 128, 129, 130, 131, 192, 193, 194, 195, 0, 1, 2, 3 },
	{ 0, 8, 16, 24, 32, 40, 48, 56, 256, 264, 272, 280, 288, 296, 304, 312 },
	512,
	nullptr, nullptr
};

const gfx_decode_entry gfxdecodeinfo_pacman[] =
{
	{ REGION_GFX1, 0x0000, &pacman_tilelayout, 0, 128, 0, 0 },
	{ REGION_GFX1, 0x1000, &pacman_spritelayout, 0, 128, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

const gfx_decode_entry gfxdecodeinfo_pengo[] =
{
	{ REGION_GFX1, 0x0000, &pacman_tilelayout, 0, 128, 0, 0 },
	{ REGION_GFX1, 0x2000, &pacman_spritelayout, 0, 128, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

/***************************************************************************
    PALETTE
***************************************************************************/

// 32 colour bytes (3 bits red, 3 green, 2 blue through resistor networks), then 256
// lookup bytes; palette bank 1 uses base colours 16-31 with the same lookup.
void palette_init_pacman(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	static const int resistances[3] = { 1000, 470, 220 };
	double rweights[3], gweights[3], bweights[2];
	compute_resistor_weights(0, 255, -1.0,
	                         3, &resistances[0], rweights, 0, 0,
	                         3, &resistances[0], gweights, 0, 0,
	                         2, &resistances[1], bweights, 0, 0);

	machine->colortable = colortable_alloc(machine, 32);
	if (color_prom == nullptr)
		return;

	for (int i = 0; i < 32; i++)
	{
		const uint8_t c = color_prom[i];
		auto bit = [c](int n) { return (c >> n) & 1; };
		const int r = int(rweights[0] * bit(0) + rweights[1] * bit(1) + rweights[2] * bit(2) + 0.5);
		const int g = int(gweights[0] * bit(3) + gweights[1] * bit(4) + gweights[2] * bit(5) + 0.5);
		const int b = int(bweights[0] * bit(6) + bweights[1] * bit(7) + 0.5);
		colortable_palette_set_color(machine->colortable, i, MAKE_RGB(uint8_t(r), uint8_t(g), uint8_t(b)));
	}

	const uint8_t *lookup = color_prom + 32;
	for (int i = 0; i < 256; i++)
	{
		const uint16_t v = lookup[i] & 0x0f;
		colortable_entry_set_value(machine->colortable, i, v);
		colortable_entry_set_value(machine->colortable, 256 + i, uint16_t(v + 0x10));
	}
}

/***************************************************************************
    TILEMAPS
***************************************************************************/

// The 32 middle columns read codes row by row from 0x040; the two columns on either
// side read them column by column from the two edge strips of the memory.
uint32_t pacman_scan_rows(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	(void)num_rows;
	const int r = int(row) + 2;
	const int c = int(col) - 2;
	if (c & 0x20)
		return uint32_t(r + ((c & 0x1f) << 5));
	return uint32_t(c + (r << 5));
}

static uint32_t colour_code(uint8_t low)
{
	return (low & 0x1fu) | ((colortablebank & 1u) << 5) | ((palettebank & 1u) << 6);
}

static void pacman_get_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint32_t code = videoram[tile_index] + 256u * charbank;
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, colour_code(colorram[tile_index]), 0);
}

// The side columns of the 54-row map read from 0x700 up; the 32 middle columns keep
// their colours in the first 32 bytes, one per column.
uint32_t jrpacman_scan_rows(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	(void)num_rows;
	const int r = int(row) + 2;
	const int c = int(col) - 2;
	if ((c & 0x20) && (r & 0x20))
		return 0;
	if (c & 0x20)
		return uint32_t(r + (((c & 3) | 0x38) << 5));
	return uint32_t(c + (r << 5));
}

static void jrpacman_get_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint32_t code = videoram[tile_index] + 256u * charbank;
	const uint8_t attr = (tile_index < 1792) ? videoram[tile_index & 0x1f] : videoram[(tile_index + 0x80) & 0x7ff];
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, colour_code(attr), 0);
}

/***************************************************************************
    VIDEO STARTS
***************************************************************************/

static void pacman_init_save_state()
{
	state_save_register_item("globals", 0, charbank);
	state_save_register_item("globals", 0, spritebank);
	state_save_register_item("globals", 0, palettebank);
	state_save_register_item("globals", 0, colortablebank);
	state_save_register_item("globals", 0, flipscreen);
	state_save_register_item("globals", 0, bgpriority);
}

static void reset_banks(int y_adjust)
{
	pacman_init_save_state();
	charbank = spritebank = palettebank = colortablebank = flipscreen = bgpriority = 0;
	first_sprites_y_adjust = y_adjust;
}

void video_start_pacman(running_machine *machine)
{
	(void)machine;
	reset_banks(1);
	bg_tilemap = tilemap_create(pacman_get_tile_info, pacman_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 36, 28);
	// the flipped 288x224 map sits at the far corner of the 384x264 raw screen
	tilemap_set_scrolldx(bg_tilemap, 0, 384 - 288);
	tilemap_set_scrolldy(bg_tilemap, 0, 264 - 224);
}

void video_start_pengo(running_machine *machine)
{
	(void)machine;
	reset_banks(0);
	bg_tilemap = tilemap_create(pacman_get_tile_info, pacman_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 36, 28);
}

void video_start_jrpacman(running_machine *machine)
{
	(void)machine;
	reset_banks(1);
	bg_tilemap = tilemap_create(jrpacman_get_tile_info, jrpacman_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 36, 54);
	tilemap_set_transparent_pen(bg_tilemap, 0);
	tilemap_set_scroll_cols(bg_tilemap, 36);
}

/***************************************************************************
    UPDATE
***************************************************************************/

static void draw_sprite_pair(running_machine *machine, bitmap *dest, const rectangle *clip, int offs, int y_adjust)
{
	const gfx_element *gfx = machine->gfx[1];
	const int x = 272 - spriteram_2[offs + 1];
	const int y = spriteram_2[offs] - 31 + y_adjust;
	const uint32_t color = colour_code(spriteram[offs + 1]);
	const uint32_t code = uint32_t(spriteram[offs] >> 2) | (uint32_t(spritebank & 1) << 6);
	const int flipx = spriteram[offs] & 1;
	const int flipy = (spriteram[offs] >> 1) & 1;
	// a pen is see-through where its entry in the same code without the palette bank is base colour 0
	const uint32_t transmask = colortable_get_transpen_mask(machine->colortable, gfx, color & 0x3f, 0);
	drawgfx(dest, gfx, code, color, flipx, flipy, x, y, clip, TRANS_PENS, transmask);
	// sprites at the right edge come round at the left
	drawgfx(dest, gfx, code, color, flipx, flipy, x - 256, y, clip, TRANS_PENS, transmask);
}

uint32_t video_update_pacman(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	if (bgpriority != 0)
		bitmap_fill(dest, cliprect, machine_colortable_pens(machine)[0]);
	else
		tilemap_draw(dest, cliprect, bg_tilemap, TMDRAW_OPAQUE, 0);

	if (spriteram_size != 0 && spriteram != nullptr && spriteram_2 != nullptr)
	{
		rectangle spriteclip = sprite_clip_area;
		if (spriteclip.min_x < cliprect->min_x) spriteclip.min_x = cliprect->min_x;
		if (spriteclip.max_x > cliprect->max_x) spriteclip.max_x = cliprect->max_x;
		if (spriteclip.min_y < cliprect->min_y) spriteclip.min_y = cliprect->min_y;
		if (spriteclip.max_y > cliprect->max_y) spriteclip.max_y = cliprect->max_y;

		// later sprites first, so sprite 0 ends on top; sprites 0-2 sit one line lower
		const int last = int(spriteram_size > 16 ? 16 : spriteram_size) - 2;
		for (int offs = last; offs >= 0; offs -= 2)
			draw_sprite_pair(machine, dest, &spriteclip, offs, offs > 4 ? 0 : first_sprites_y_adjust);
	}

	if (bgpriority != 0)
		tilemap_draw(dest, cliprect, bg_tilemap, 0, 0);
	return 0;
}

/***************************************************************************
    REGISTERS
***************************************************************************/

WRITE8_HANDLER(pacman_videoram_w)
{
	videoram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(pacman_colorram_w)
{
	colorram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(pacman_flipscreen_w)
{
	(void)offset;
	flipscreen = data & 1;
	tilemap_set_flip(bg_tilemap, flipscreen ? (TILEMAP_FLIP_X | TILEMAP_FLIP_Y) : 0);
}

// The Pengo banks keep the whole byte written; only its bit 0 reaches the colour codes.
WRITE8_HANDLER(pengo_palettebank_w)
{
	(void)offset;
	if (palettebank != data)
	{
		palettebank = data;
		tilemap_mark_all_tiles_dirty(bg_tilemap);
	}
}

WRITE8_HANDLER(pengo_colortablebank_w)
{
	(void)offset;
	if (colortablebank != data)
	{
		colortablebank = data;
		tilemap_mark_all_tiles_dirty(bg_tilemap);
	}
}

WRITE8_HANDLER(pengo_gfxbank_w)
{
	(void)offset;
	if (charbank != (data & 1))
	{
		spritebank = charbank = data & 1;
		tilemap_mark_all_tiles_dirty(bg_tilemap);
	}
}

WRITE8_HANDLER(vanvan_bgcolor_w)
{
	(void)offset;
	palette_entry_set_color(current_machine->palette_object, 0, (data & 1) ? MAKE_RGB(0xaa, 0xaa, 0xaa) : RGB_BLACK);
}

WRITE8_HANDLER(jrpacman_videoram_w)
{
	videoram[offset] = data;
	if (offset < 0x20)
	{
		// a column colour: every tile of that playfield column
		for (uint32_t i = offset + 0x40; i < 56 * 0x20; i += 0x20)
			tilemap_mark_tile_dirty(bg_tilemap, i);
	}
	else if (offset < 1792)
		tilemap_mark_tile_dirty(bg_tilemap, offset);
	else
		tilemap_mark_tile_dirty(bg_tilemap, offset & ~0x80u);
}

WRITE8_HANDLER(jrpacman_charbank_w)
{
	(void)offset;
	if (charbank != (data & 1))
	{
		charbank = data & 1;
		tilemap_mark_all_tiles_dirty(bg_tilemap);
	}
}

WRITE8_HANDLER(jrpacman_spritebank_w)
{
	(void)offset;
	spritebank = data & 1;
}

WRITE8_HANDLER(jrpacman_scroll_w)
{
	(void)offset;
	for (uint32_t i = 2; i < 34; i++)
		tilemap_set_scrolly(bg_tilemap, i, data);
}

WRITE8_HANDLER(jrpacman_bgpriority_w)
{
	(void)offset;
	bgpriority = data & 1;
}
