// Sesame Japan Vastar video: see video/vastar.h.
#include "video/vastar.h"

#include "drawgfx.h"
#include "kivo.h"
#include "tilemap.h"
#include "video/generic.h"

uint8_t *vastar_bg1videoram;
uint8_t *vastar_bg2videoram;
uint8_t *vastar_fgvideoram;
uint8_t *vastar_bg1_scroll;
uint8_t *vastar_bg2_scroll;
uint8_t *vastar_sprite_priority;
uint8_t *vastar_spriteram_3;

static tilemap *fg_tilemap, *bg1_tilemap, *bg2_tilemap;

static void get_vastar_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint32_t code = vastar_fgvideoram[tile_index + 0x800] + 256u * vastar_fgvideoram[tile_index + 0x400];
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, vastar_fgvideoram[tile_index] & 0x3fu, 0);
}

// Both backgrounds: code low byte at 0x800, high byte at 0, colour at 0xc00.
static void set_bg_tile(const gfx_element *gfx, tile_info *tileinfo, const uint8_t *ram, uint32_t i)
{
	tile_info_set_gfx(tileinfo, gfx, ram[i + 0x800] + 256u * ram[i], ram[i + 0xc00] & 0x3fu, 0);
}

static void get_vastar_bg1_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	set_bg_tile(machine->gfx[4], tileinfo, vastar_bg1videoram, tile_index);
}

static void get_vastar_bg2_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	set_bg_tile(machine->gfx[3], tileinfo, vastar_bg2videoram, tile_index);
}

static tilemap *create_layer(tile_get_info_callback info, bool scrolled)
{
	tilemap *t = tilemap_create(info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
	tilemap_set_transparent_pen(t, 0);
	if (scrolled)
		tilemap_set_scroll_cols(t, 32);
	return t;
}

void video_start_vastar(running_machine *machine)
{
	(void)machine;
	fg_tilemap = create_layer(get_vastar_fg_tile_info, false);
	bg1_tilemap = create_layer(get_vastar_bg1_tile_info, true);
	bg2_tilemap = create_layer(get_vastar_bg2_tile_info, true);
}

WRITE8_HANDLER(vastar_fgvideoram_w)
{
	vastar_fgvideoram[offset] = data;
	tilemap_mark_tile_dirty(fg_tilemap, offset & 0x3ff);
}

WRITE8_HANDLER(vastar_bg1videoram_w)
{
	vastar_bg1videoram[offset] = data;
	tilemap_mark_tile_dirty(bg1_tilemap, offset & 0x3ff);
}

WRITE8_HANDLER(vastar_bg2videoram_w)
{
	vastar_bg2videoram[offset] = data;
	tilemap_mark_tile_dirty(bg2_tilemap, offset & 0x3ff);
}

READ8_HANDLER(vastar_bg1videoram_r)
{
	return vastar_bg1videoram[offset];
}

READ8_HANDLER(vastar_bg2videoram_r)
{
	return vastar_bg2videoram[offset];
}

static void draw_sprites(running_machine *machine, bitmap *dest, const rectangle *cliprect)
{
	const bool flip = flip_screen_x != 0;
	for (uint32_t k = 0; k < 32; k++)
	{
		const uint32_t o = 2 * k;
		const uint8_t attr = vastar_spriteram_3[o];
		uint32_t code = (attr >> 2) + 64u * (spriteram_2[o] & 1) + 128u * ((o >> 5) & 1);
		const int x = vastar_spriteram_3[o + 1];
		const uint8_t y_byte = spriteram[o];
		const uint32_t color = spriteram[o + 1] & 0x3fu;
		int flipx = (attr >> 1) & 1, flipy = attr & 1;
		if (flip)
		{
			flipx = !flipx;
			flipy = !flipy;
		}
		if (spriteram_2[o] & 0x08)
		{
			// tall: drawn again 256 lines lower so that it wraps
			code >>= 1;
			const int y = flip ? y_byte : 224 - y_byte;
			drawgfx(dest, machine->gfx[2], code, color, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
			drawgfx(dest, machine->gfx[2], code, color, flipx, flipy, x, y + 256, cliprect, TRANS_PEN, 0);
		}
		else
			drawgfx(dest, machine->gfx[1], code, color, flipx, flipy, x, flip ? y_byte : 240 - y_byte, cliprect, TRANS_PEN, 0);
	}
}

uint32_t video_update_vastar(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	for (uint32_t col = 0; col < 32; col++)
	{
		tilemap_set_scrolly(bg1_tilemap, col, vastar_bg1_scroll[col]);
		tilemap_set_scrolly(bg2_tilemap, col, vastar_bg2_scroll[col]);
	}

	switch (*vastar_sprite_priority)
	{
		case 0:
			tilemap_draw(dest, cliprect, bg1_tilemap, TMDRAW_OPAQUE, 0);
			draw_sprites(machine, dest, cliprect);
			tilemap_draw(dest, cliprect, bg2_tilemap, 0, 0);
			tilemap_draw(dest, cliprect, fg_tilemap, 0, 0);
			break;
		case 2:
			tilemap_draw(dest, cliprect, bg1_tilemap, TMDRAW_OPAQUE, 0);
			draw_sprites(machine, dest, cliprect);
			tilemap_draw(dest, cliprect, bg1_tilemap, 0, 0);
			tilemap_draw(dest, cliprect, bg2_tilemap, 0, 0);
			tilemap_draw(dest, cliprect, fg_tilemap, 0, 0);
			break;
		case 3:
			tilemap_draw(dest, cliprect, bg1_tilemap, TMDRAW_OPAQUE, 0);
			tilemap_draw(dest, cliprect, bg2_tilemap, 0, 0);
			tilemap_draw(dest, cliprect, fg_tilemap, 0, 0);
			draw_sprites(machine, dest, cliprect);
			break;
		default:
			logerror("Unimplemented priority %X\n", *vastar_sprite_priority);
			break;
	}
	return 0;
}
