// Omori Electric Car Jamboree video: see video/carjmbre.h.
#include "video/carjmbre.h"

#include "drawgfx.h"
#include "kivo.h"
#include "machine/espial.h"
#include "state.h"
#include "tilemap.h"
#include "utilpal.h"
#include "video/generic.h"

static tilemap *carjmbre_tilemap;
static uint8_t carjmbre_flipscreen;
static uint16_t carjmbre_bgcolor;

void carjmbre_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	if (colortable != nullptr)
		for (uint32_t i = 0; i < 64; i++)
			colortable[i] = uint16_t(i);
	if (color_prom == nullptr)
		return;
	for (uint32_t i = 0; i < 64; i++)
	{
		const uint8_t b = color_prom[i];
		orca_set_color(machine, i, orca_gun(b, b >> 1, b >> 2), orca_gun(b >> 3, b >> 4, b >> 5), orca_gun(0, b >> 6, b >> 7));
	}
}

static void carjmbre_get_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint8_t attr = videoram[tile_index + 0x400];
	const uint32_t code = videoram[tile_index] + ((attr << 1) & 0x100u);
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, attr & 7u, 0);
}

void carjmbre_video_start(running_machine *machine)
{
	(void)machine;
	carjmbre_flipscreen = 0;
	carjmbre_bgcolor = 0;
	carjmbre_tilemap = tilemap_create(carjmbre_get_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
	state_save_register_item("globals", 0, carjmbre_flipscreen);
	state_save_register_item("globals", 0, carjmbre_bgcolor);
}

WRITE8_HANDLER(carjmbre_videoram_w)
{
	videoram[offset] = data;
	tilemap_mark_tile_dirty(carjmbre_tilemap, offset & 0x3ff);
}

WRITE8_HANDLER(carjmbre_flipscreen_w)
{
	(void)offset;
	carjmbre_flipscreen = data ? 3 : 0;
	tilemap_set_flip(nullptr, carjmbre_flipscreen ? (TILEMAP_FLIP_X | TILEMAP_FLIP_Y) : 0);
}

// The stored value is the inverted byte; pen 0 of every colour takes its low byte.
WRITE8_HANDLER(carjmbre_bgcolor_w)
{
	const uint16_t old = carjmbre_bgcolor;
	const int shift = (offset & 1) * 8;
	carjmbre_bgcolor = uint16_t((carjmbre_bgcolor & ~(0xff << shift)) | (uint8_t(~data) << shift));
	if (carjmbre_bgcolor == old)
		return;
	const uint8_t v = uint8_t(carjmbre_bgcolor);
	const uint8_t rg = uint8_t(80 * v);
	for (uint32_t i = 0; i < 64; i += 4)
		palette_entry_set_color(current_machine->palette_object, i, MAKE_RGB(rg, rg, v != 0 ? 0x50 : 0));
}

uint32_t carjmbre_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, carjmbre_tilemap, TMDRAW_OPAQUE, 0);

	// entries 22 down to 0, then 23 on top
	const uint32_t size = 0x60;
	for (int n = int(size) - 4; n >= 0; n -= 4)
	{
		const uint8_t *s = &spriteram[(uint32_t(n) + size - 4) % size];
		if (s[0] < 3 || s[0] > 252)
			continue;
		int x = s[3] - 7, y = 241 - s[0];
		int flipx = (s[2] >> 6) & 1, flipy = (s[2] >> 7) & 1;
		if (carjmbre_flipscreen)
		{
			x = (482 - x) & 0xff;
			y = s[0] + 1;
			flipx = !flipx;
			flipy = !flipy;
		}
		drawgfx(dest, machine->gfx[1], s[1], s[2] & 7u, flipx, flipy, x, y, cliprect, TRANS_PEN, 0);
	}
	return 0;
}
