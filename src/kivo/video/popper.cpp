// Omori Electric Popper video: see video/popper.h.
#include "video/popper.h"

#include <algorithm>

#include "drawgfx.h"
#include "kivo.h"
#include "machine/espial.h"
#include "state.h"
#include "tilemap.h"
#include "video/generic.h"

uint8_t *popper_videoram;
uint8_t *popper_attribram;
uint8_t *popper_ol_videoram;
uint8_t *popper_ol_attribram;

static tilemap *popper_p123_tilemap, *popper_p0_tilemap, *popper_ol_p123_tilemap, *popper_ol_p0_tilemap;
static int32_t popper_flipscreen;
static int32_t popper_gfx_bank;
static uint8_t popper_e002;
static rectangle tilemap_clip;

void popper_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	if (color_prom == nullptr)
		return;
	for (uint32_t i = 0; i < 64; i++)
	{
		const uint8_t b = color_prom[i];
		const uint8_t blue = uint8_t(0x97 * ((b >> 6) & 1) + 0x68 * ((b >> 7) & 1));
		orca_set_color(machine, i, orca_gun(b, b >> 1, b >> 2), orca_gun(b >> 3, b >> 4, b >> 5), blue);
	}
}

static uint32_t tile_code(uint8_t byte)
{
	return (byte + 256u * uint32_t(popper_gfx_bank)) % 512;
}

// Pens 1-3 of a cell: their colour, in front of the sprites when bit 7 is set.
static void set_p123(running_machine *machine, tile_info *tileinfo, uint8_t code, uint8_t attr)
{
	tile_info_set_gfx(tileinfo, machine->gfx[0], tile_code(code), attr & 0x0fu, 0);
	tileinfo->group = attr >> 7;
}

// Pen 0 of a cell: colours 8-15, in front when bit 7 is set and the colour is not 8.
static void set_p0(running_machine *machine, tile_info *tileinfo, uint8_t code, uint8_t attr)
{
	tile_info_set_gfx(tileinfo, machine->gfx[0], tile_code(code), ((attr >> 4) & 7u) | 8u, 0);
	tileinfo->group = ((attr & 0x80) && (attr & 0x70)) ? 1 : 0;
}

static void popper_p123_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	set_p123(machine, tileinfo, popper_videoram[tile_index], popper_attribram[tile_index]);
}

static void popper_p0_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	set_p0(machine, tileinfo, popper_videoram[tile_index], popper_attribram[tile_index]);
}

static void popper_ol_p123_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	set_p123(machine, tileinfo, popper_ol_videoram[tile_index], popper_ol_attribram[tile_index]);
}

static void popper_ol_p0_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	set_p0(machine, tileinfo, popper_ol_videoram[tile_index], popper_ol_attribram[tile_index]);
}

// Group 0 sits behind the sprites, group 1 in front: the front layer (0x10) and the rear
// layer (0x20) each leave out the pens the other shows.
static tilemap *create_layer(tile_get_info_callback info, uint32_t cols, uint32_t front0, uint32_t rear0, uint32_t front1, uint32_t rear1)
{
	tilemap *t = tilemap_create(info, tilemap_scan_cols, TILEMAP_PEN_TRANSPARENCY, 8, 8, cols, 32);
	tilemap_set_transmask(t, 0, front0, rear0);
	tilemap_set_transmask(t, 1, front1, rear1);
	return t;
}

void popper_video_start(running_machine *machine)
{
	popper_p123_tilemap = create_layer(popper_p123_tile_info, 33, 0x0f, 0x01, 0x01, 0x0f);
	popper_p0_tilemap = create_layer(popper_p0_tile_info, 33, 0x0f, 0x0e, 0x0e, 0x0f);
	popper_ol_p123_tilemap = create_layer(popper_ol_p123_tile_info, 2, 0x0f, 0x01, 0x01, 0x0f);
	popper_ol_p0_tilemap = create_layer(popper_ol_p0_tile_info, 2, 0x0f, 0x0e, 0x0e, 0x0f);
	popper_flipscreen = 0;
	popper_gfx_bank = 0;
	popper_e002 = 0;
	tilemap_clip = machine->screens[0].visarea;
	state_save_register_item("globals", 0, popper_flipscreen);
	state_save_register_item("globals", 0, popper_gfx_bank);
}

WRITE8_HANDLER(popper_videoram_w)
{
	popper_videoram[offset] = data;
	tilemap_mark_tile_dirty(popper_p123_tilemap, offset);
	tilemap_mark_tile_dirty(popper_p0_tilemap, offset);
}

WRITE8_HANDLER(popper_attribram_w)
{
	popper_attribram[offset] = data;
	tilemap_mark_tile_dirty(popper_p123_tilemap, offset);
	tilemap_mark_tile_dirty(popper_p0_tilemap, offset);
}

WRITE8_HANDLER(popper_ol_videoram_w)
{
	popper_ol_videoram[offset] = data;
	tilemap_mark_tile_dirty(popper_ol_p123_tilemap, offset);
	tilemap_mark_tile_dirty(popper_ol_p0_tilemap, offset);
}

WRITE8_HANDLER(popper_ol_attribram_w)
{
	popper_ol_attribram[offset] = data;
	tilemap_mark_tile_dirty(popper_ol_p123_tilemap, offset);
	tilemap_mark_tile_dirty(popper_ol_p0_tilemap, offset);
}

// The overlay takes the 16 leftmost pixels, the 16 rightmost when flipped.
WRITE8_HANDLER(popper_flipscreen_w)
{
	(void)offset;
	popper_flipscreen = data;
	tilemap_set_flip(nullptr, data ? (TILEMAP_FLIP_X | TILEMAP_FLIP_Y) : 0);
	tilemap_clip = current_machine->screens[0].visarea;
	if (data)
		tilemap_clip.min_x = tilemap_clip.max_x - 15;
	else
		tilemap_clip.max_x = 15;
}

WRITE8_HANDLER(popper_gfx_bank_w)
{
	(void)offset;
	if (data != popper_gfx_bank)
	{
		popper_gfx_bank = data;
		tilemap_mark_all_tiles_dirty(nullptr);
	}
}

WRITE8_HANDLER(popper_e002_w)
{
	(void)offset;
	popper_e002 = data;
}

static void draw_sprites(running_machine *machine, bitmap *dest, const rectangle *cliprect)
{
	for (uint32_t n = 0; n < 0x800 - 4; n += 4)
	{
		const uint8_t *s = &spriteram[n];
		if (s[1] == 0)
			continue;
		// the 32 entries of each 128-byte block belong to one 16-line band
		if (((s[0] + (popper_flipscreen ? 2 : 0)) & 0xf0) != int(15 - n / 128) * 16)
			continue;
		int x = s[3], y = 240 - s[0];
		int flipx = (s[2] >> 6) & 1, flipy = (s[2] >> 7) & 1;
		if (popper_flipscreen)
		{
			x = 248 - s[3];
			y = s[0] + 2;
			flipx = !flipx;
			flipy = !flipy;
		}
		drawgfx(dest, machine->gfx[1], s[1], s[2] & 0x0fu, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
	}
}

uint32_t popper_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	rectangle overlay = *cliprect;
	overlay.min_x = std::max(overlay.min_x, tilemap_clip.min_x);
	overlay.max_x = std::min(overlay.max_x, tilemap_clip.max_x);
	overlay.min_y = std::max(overlay.min_y, tilemap_clip.min_y);
	overlay.max_y = std::min(overlay.max_y, tilemap_clip.max_y);
	const bool has_overlay = overlay.min_x <= overlay.max_x && overlay.min_y <= overlay.max_y;

	tilemap_draw(dest, cliprect, popper_p123_tilemap, TMDRAW_LAYER1, 0);
	tilemap_draw(dest, cliprect, popper_p0_tilemap, TMDRAW_LAYER1, 0);
	if (has_overlay)
	{
		tilemap_draw(dest, &overlay, popper_ol_p123_tilemap, TMDRAW_LAYER1, 0);
		tilemap_draw(dest, &overlay, popper_ol_p0_tilemap, TMDRAW_LAYER1, 0);
	}
	draw_sprites(machine, dest, cliprect);
	tilemap_draw(dest, cliprect, popper_p123_tilemap, TMDRAW_LAYER0, 0);
	tilemap_draw(dest, cliprect, popper_p0_tilemap, TMDRAW_LAYER0, 0);
	if (has_overlay)
	{
		tilemap_draw(dest, &overlay, popper_ol_p123_tilemap, TMDRAW_LAYER0, 0);
		tilemap_draw(dest, &overlay, popper_ol_p0_tilemap, TMDRAW_LAYER0, 0);
	}
	return 0;
}
