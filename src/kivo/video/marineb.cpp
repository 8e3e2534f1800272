// Orca Marine Boy family video: see video/marineb.h.
#include "video/marineb.h"

#include "drawgfx.h"
#include "kivo.h"
#include "tilemap.h"
#include "video/generic.h"

uint8_t *marineb_videoram;
uint8_t *marineb_colorram;
uint8_t marineb_flip_latch_inverted;

static tilemap *bg_tilemap;
static uint8_t marineb_column_scroll;
static uint8_t palette_bank;
static uint8_t flipscreen_x;
static uint8_t flipscreen_y;

static void get_marineb_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint8_t attr = marineb_colorram[tile_index];
	const uint32_t code = marineb_videoram[tile_index] + 256u * (attr >> 6);
	const uint32_t color = (attr & 0x0f) + 16u * palette_bank;
	const uint8_t flags = ((attr & 0x20) ? TILE_FLIP_X : 0) | ((attr & 0x10) ? TILE_FLIP_Y : 0);
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, color, flags);
}

void video_start_marineb(running_machine *machine)
{
	(void)machine;
	marineb_column_scroll = 0;
	palette_bank = 0;
	flipscreen_x = flipscreen_y = 0;
	bg_tilemap = tilemap_create(get_marineb_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
	tilemap_set_scroll_cols(bg_tilemap, 32);
}

WRITE8_HANDLER(marineb_videoram_w)
{
	marineb_videoram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(marineb_colorram_w)
{
	marineb_colorram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE8_HANDLER(marineb_column_scroll_w)
{
	(void)offset;
	marineb_column_scroll = data;
}

static void set_palette_bank(uint8_t bank)
{
	if (bank != palette_bank)
	{
		palette_bank = bank;
		tilemap_mark_all_tiles_dirty(bg_tilemap);
	}
}

WRITE8_HANDLER(marineb_palette_bank_0_w)
{
	(void)offset;
	set_palette_bank(uint8_t((palette_bank & 2) | (data & 1)));
}

WRITE8_HANDLER(marineb_palette_bank_1_w)
{
	(void)offset;
	set_palette_bank(uint8_t((palette_bank & 1) | ((data & 1) << 1)));
}

static void update_flip()
{
	tilemap_set_flip(bg_tilemap, (flipscreen_x ? TILEMAP_FLIP_X : 0) | (flipscreen_y ? TILEMAP_FLIP_Y : 0));
}

WRITE8_HANDLER(marineb_flipscreen_x_w)
{
	(void)offset;
	flipscreen_x = data ^ marineb_flip_latch_inverted;
	update_flip();
}

WRITE8_HANDLER(marineb_flipscreen_y_w)
{
	(void)offset;
	flipscreen_y = data ^ marineb_flip_latch_inverted;
	update_flip();
}

/***************************************************************************
    DRAWING
***************************************************************************/

// Column scrolls (the first scrolled_columns columns scroll, the rest stay), then the
// opaque background.
static void draw_background(bitmap *dest, const rectangle *cliprect, int scrolled_columns)
{
	for (int col = 0; col < 32; col++)
		tilemap_set_scrolly(bg_tilemap, uint32_t(col), col < scrolled_columns ? marineb_column_scroll : 0);
	tilemap_draw(dest, cliprect, bg_tilemap, TMDRAW_OPAQUE, 0);
}

// The common sprite step: flips and Y from the code and Y bytes, the banked colour.
static void draw_sprite(bitmap *dest, const rectangle *cliprect, const gfx_element *gfx, uint32_t code, uint8_t code_byte,
                        uint32_t color, int x, uint8_t y_byte, bool invert_flipx)
{
	int flipx = (code_byte >> 1) & 1;
	int flipy = !(code_byte & 1);
	if (invert_flipx)
		flipx = !flipx;
	int y = y_byte;
	if (!flipscreen_y)
	{
		flipy = !flipy;
		y = 256 - int(gfx->width) - y_byte;
	}
	drawgfx(dest, gfx, code, color, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
}

enum class sprite_x { marineb, hopprobo, springer };

// Sprites 15 down to 0 without sprite 2: the four first ones big, the others small.
static void draw_sixteen_sprites(running_machine *machine, bitmap *dest, const rectangle *cliprect, sprite_x kind)
{
	for (int n = 15; n >= 0; n--)
	{
		if (n == 2)
			continue;
		const int a = (kind == sprite_x::marineb) ? (n < 8 ? n + 0x18 : n + 0x3d0) : n + 0x10;
		const bool big = n <= 3;
		const gfx_element *gfx = machine->gfx[big ? 2 : 1];
		const uint8_t code_byte = marineb_videoram[a];
		const uint8_t x_byte = marineb_videoram[a + 0x20];
		const uint32_t code = big ? uint32_t((code_byte >> 4) + 16 * ((code_byte >> 2) & 3)) : uint32_t(code_byte >> 2);
		const uint32_t color = (marineb_colorram[a + 0x20] & 0x0fu) + 16u * palette_bank;
		int x = x_byte;
		switch (kind)
		{
			case sprite_x::marineb: x += flipscreen_x ? 1 : 0; break;
			case sprite_x::hopprobo: x -= flipscreen_x ? 0 : 1; break;
			case sprite_x::springer: x = (big ? 224 : 240) - x_byte - (flipscreen_x ? 0 : 1); break;
		}
		draw_sprite(dest, cliprect, gfx, code, code_byte, color, x, marineb_colorram[a], kind == sprite_x::springer);
	}
}

uint32_t video_update_marineb(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	draw_background(dest, cliprect, 24);
	draw_sixteen_sprites(machine, dest, cliprect, sprite_x::marineb);
	return 0;
}

uint32_t video_update_hopprobo(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	draw_background(dest, cliprect, 0);
	draw_sixteen_sprites(machine, dest, cliprect, sprite_x::hopprobo);
	return 0;
}

uint32_t video_update_springer(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	draw_background(dest, cliprect, 0);
	draw_sixteen_sprites(machine, dest, cliprect, sprite_x::springer);
	return 0;
}

uint32_t video_update_changes(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	draw_background(dest, cliprect, 26);
	const int x_adjust = flipscreen_x ? 1 : 0;
	for (int n = 0x1f; n >= 0x1a; n--)
	{
		const uint8_t code_byte = marineb_videoram[n];
		const uint32_t color = (marineb_colorram[n + 0x20] & 0x0fu) + 16u * palette_bank;
		draw_sprite(dest, cliprect, machine->gfx[1], code_byte >> 2, code_byte, color, marineb_videoram[n + 0x20] + x_adjust,
		            marineb_colorram[n], false);
	}
	// the big sprite, drawn again 256 pixels to the left so that it wraps
	const uint8_t code_byte = marineb_videoram[0x3df];
	const int x = marineb_videoram[0x3ff] + x_adjust;
	for (int copy = 0; copy < 2; copy++)
		draw_sprite(dest, cliprect, machine->gfx[2], code_byte >> 4, code_byte, marineb_colorram[0x3ff], x - 256 * copy,
		            marineb_colorram[0x3df], false);
	return 0;
}

uint32_t video_update_hoccer(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	draw_background(dest, cliprect, 0);
	const gfx_element *gfx = machine->gfx[1];
	for (int n = 0x1f; n >= 0x18; n--)
	{
		const uint8_t code_byte = spriteram[n];
		int flipx = (code_byte >> 1) & 1;
		int flipy = !(code_byte & 1);
		int x = spriteram[n + 0x20];
		int y = marineb_colorram[n];
		if (!flipscreen_y)
		{
			flipy = !flipy;
			y = 256 - 16 - y;
		}
		if (flipscreen_x)
		{
			flipx = !flipx;
			x = 256 - 16 - x;
		}
		drawgfx(dest, gfx, code_byte >> 2, marineb_colorram[n + 0x20], flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
	}
	return 0;
}
