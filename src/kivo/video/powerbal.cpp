// Power Balls and Magic Sticks video. Tile RAM indexes wrap inside the mapped RAM and
// codes wrap by the element count.
#include "video/powerbal.h"

#include "kivo.h"
#include "tilemap.h"
#include "video/generic.h"

uint16_t *powerbal_bgvideoram;
size_t powerbal_bgvideoram_size;
int powerbal_bg_yoffset;
int powerbal_yoffset;

static tilemap *powerbal_bg_tilemap;
static int powerbal_tilebank;
static int powerbal_xoffset;

#define STEP8(start, step) (start), (start) + (step), (start) + 2 * (step), (start) + 3 * (step), \
	(start) + 4 * (step), (start) + 5 * (step), (start) + 6 * (step), (start) + 7 * (step)
#define QUARTER_PLANES { RGN_FRAC(3, 4), RGN_FRAC(2, 4), RGN_FRAC(1, 4), RGN_FRAC(0, 4) }

static const gfx_layout powerbal_spritelayout =
{
	16, 16, RGN_FRAC(1, 4), 4, QUARTER_PLANES,
	{ STEP8(0, 1), STEP8(128, 1) },
	{ STEP8(0, 8), STEP8(64, 8) },
	256, nullptr, nullptr
};

static const gfx_layout powerbal_tilelayout =
{
	8, 8, RGN_FRAC(1, 4), 4, QUARTER_PLANES,
	{ STEP8(0, 1) },
	{ STEP8(0, 8) },
	64, nullptr, nullptr
};

const gfx_decode_entry powerbal_gfxdecodeinfo[] =
{
	{ REGION_GFX2, 0, &powerbal_spritelayout, 256, 16, 0, 0 },
	{ REGION_GFX1, 0, &powerbal_tilelayout, 0, 16, 0, 0 },
	{ -1, 0, nullptr, 0, 0, 0, 0 }
};

static void powerbal_get_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *)
{
	const size_t words = powerbal_bgvideoram_size / 2;
	const uint16_t word = (powerbal_bgvideoram != nullptr && words != 0) ? powerbal_bgvideoram[index % words] : 0;
	uint32_t code = (word & 0x7ffu) + (uint32_t(powerbal_tilebank) << 11);
	if (word & 0x800)
		code += 0x8000;
	const gfx_element *gfx = machine->gfx[1];
	tile_info_set_gfx(tileinfo, gfx, gfx->total != 0 ? code % gfx->total : 0, word >> 12, 0);
}

WRITE16_HANDLER(tile_banking_w)
{
	(void)offset;
	(void)mem_mask;
	const int bank = data >> 12;
	if (bank != powerbal_tilebank)
	{
		powerbal_tilebank = bank;
		if (powerbal_bg_tilemap != nullptr)
			tilemap_mark_all_tiles_dirty(powerbal_bg_tilemap);
	}
}

WRITE16_HANDLER(magicstk_bgvideoram_w)
{
	if (powerbal_bgvideoram == nullptr || offset >= powerbal_bgvideoram_size / 2)
		return;
	uint16_t &target = powerbal_bgvideoram[offset];
	target = uint16_t((target & mem_mask) | (data & ~mem_mask));
	if (powerbal_bg_tilemap != nullptr)
		tilemap_mark_tile_dirty(powerbal_bg_tilemap, offset);
}

void video_start_powerbal(running_machine *machine)
{
	(void)machine;
	powerbal_tilebank = 0;
	powerbal_bg_tilemap = tilemap_create(powerbal_get_bg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 64, 32);
	powerbal_xoffset = -20;
	tilemap_set_scrolly(powerbal_bg_tilemap, 0, powerbal_bg_yoffset);
}

uint32_t video_update_powerbal(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, powerbal_bg_tilemap, TMDRAW_OPAQUE, 0);
	const uint16_t *ram = spriteram16;
	const int n = int(spriteram_size / 2);
	if (ram == nullptr || n <= 4)
		return 0;
	const gfx_element *gfx = machine->gfx[0];
	for (int o = 4; o + 2 < n; o += 4)
	{
		const uint16_t w0 = ram[o - 1], w2 = ram[o + 1], w3 = ram[o + 2];
		if (w0 & 0x8000)
			break;
		const int sx = int(w2 & 0x1ff) - 23 + powerbal_xoffset;
		const int sy = ((248 - gfx->height - w0) & 0xff) + powerbal_yoffset;
		drawgfx(dest, gfx, gfx->total != 0 ? w3 % gfx->total : 0, w2 >> 12, (w0 & 0x4000) ? 1 : 0, 0, sx, sy, cliprect, TRANS_PEN, 0);
	}
	return 0;
}
