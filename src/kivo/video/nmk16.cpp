// NMK 16-bit board video: tilemaps over the 68000's tile RAM with their scroll, bank and
// flip registers, the sprite list buffered over two frames and drawn in four priority
// passes, and Bio-ship's background bitmap built from the tile map in "gfx5".
#include "video/nmk16.h"

#include <cstring>

#include "kivo.h"
#include "machine/nmk16.h"
#include "restrack.h"
#include "tilemap.h"
#include "video/generic.h"

uint16_t *nmk_bgvideoram;
size_t nmk_bgvideoram_size;
uint16_t *nmk_fgvideoram;
size_t nmk_fgvideoram_size;
uint16_t *nmk_txvideoram;
size_t nmk_txvideoram_size;
uint16_t *nmk_scrollram;
size_t nmk_scrollram_size;
int nmk_sprite_any_enable;

static tilemap *nmk_bg_tilemap;
static tilemap *nmk_fg_tilemap;
static tilemap *nmk_tx_tilemap;
static int nmk_x_offset;
static int nmk_bg_bank;

static uint8_t bg_scroll[4];
static uint8_t bioshipbg_scroll[4];
static uint8_t fg_scroll[4];
static uint8_t bioship_rom_scroll[4];
static uint16_t vandyke_scroll[4];
static uint16_t mustang_scroll_latch;
static uint16_t gunnail_scroll_y;
static uint16_t tharrier_scroll_x;

static bitmap *bioship_background;
static uint16_t bioship_bank;
static int bioship_redraw;

static uint16_t *nmk_sprite_buffer;
static uint16_t *nmk_sprite_buffer2;
static size_t nmk_sprite_bytes;

/***************************************************************************
    LAYOUTS AND MAPPERS
***************************************************************************/

const gfx_layout nmk_charlayout =
{
	8, 8,
	RGN_FRAC(1, 1),
	4,
	{ 0, 1, 2, 3 },
	{ 0, 4, 8, 12, 16, 20, 24, 28 },
	{ 0, 32, 64, 96, 128, 160, 192, 224 },
	256,
	nullptr, nullptr
};

const gfx_layout nmk_tilelayout =
{
	16, 16,
	RGN_FRAC(1, 1),
	4,
	{ 0, 1, 2, 3 },
	{ 0, 4, 8, 12, 16, 20, 24, 28, 512, 516, 520, 524, 528, 532, 536, 540 },
	{ 0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 480 },
	1024,
	nullptr, nullptr
};

uint32_t nmk_bg_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	(void)num_rows;
	return (row & 0x0f) + ((col & 0xff) << 4) + ((col & 0x300) << 5) + ((row & 0x70) << 8);
}

uint32_t tdragon2_bg_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	(void)num_rows;
	return (row & 0x0f) + ((col & 0x3ff) << 4) + ((row & 0x70) << 10);
}

/***************************************************************************
    TILE INFO
***************************************************************************/

// A tile index past the end of its RAM wraps inside it (the Macross II background
// reaches 0xDFFF over 0x8000 words); a layer without RAM shows tile 0.
static uint16_t tile_word(const uint16_t *ram, size_t bytes, uint32_t index)
{
	const size_t words = bytes / 2;
	return (ram != nullptr && words != 0) ? ram[index % words] : 0;
}

static void nmk_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *user_data)
{
	(void)user_data;
	const uint16_t word = tile_word(nmk_bgvideoram, nmk_bgvideoram_size, index);
	tile_info_set_gfx(tileinfo, machine->gfx[1], (word & 0xfffu) + uint32_t(nmk_bg_bank) * 0x1000u, word >> 12, 0);
}

static void nmk_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *user_data)
{
	(void)user_data;
	const uint16_t word = tile_word(nmk_fgvideoram, nmk_fgvideoram_size, index);
	tile_info_set_gfx(tileinfo, machine->gfx[3], word & 0xfffu, word >> 12, 0);
}

static void nmk_tx_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *user_data)
{
	(void)user_data;
	const uint16_t word = tile_word(nmk_txvideoram, nmk_txvideoram_size, index);
	tile_info_set_gfx(tileinfo, machine->gfx[0], word & 0xfffu, word >> 12, 0);
}

static void bjtwin_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *user_data)
{
	(void)user_data;
	const uint16_t word = tile_word(nmk_bgvideoram, nmk_bgvideoram_size, index);
	if (word & 0x800)
		tile_info_set_gfx(tileinfo, machine->gfx[1], (word & 0x7ffu) + uint32_t(nmk_bg_bank) * 0x800u, word >> 12, 0);
	else
		tile_info_set_gfx(tileinfo, machine->gfx[0], word & 0x7ffu, word >> 12, 0);
}

/***************************************************************************
    VIDEO STARTS
***************************************************************************/

// Every start: the registers cleared, the two sprite buffers as large as the sprite RAM.
static void common_start(int x_offset)
{
	nmk_bg_tilemap = nmk_fg_tilemap = nmk_tx_tilemap = nullptr;
	nmk_x_offset = x_offset;
	nmk_bg_bank = 0;
	memset(bg_scroll, 0, sizeof(bg_scroll));
	memset(bioshipbg_scroll, 0, sizeof(bioshipbg_scroll));
	memset(fg_scroll, 0, sizeof(fg_scroll));
	memset(bioship_rom_scroll, 0, sizeof(bioship_rom_scroll));
	memset(vandyke_scroll, 0, sizeof(vandyke_scroll));
	mustang_scroll_latch = gunnail_scroll_y = tharrier_scroll_x = 0;
	bioship_background = nullptr;
	bioship_bank = 0;
	bioship_redraw = 1;

	nmk_sprite_bytes = spriteram_size & ~size_t(1);
	const size_t bytes = nmk_sprite_bytes != 0 ? nmk_sprite_bytes : 2;
	nmk_sprite_buffer = static_cast<uint16_t *>(restrack_malloc(bytes, __FILE__, __LINE__));
	nmk_sprite_buffer2 = static_cast<uint16_t *>(restrack_malloc(bytes, __FILE__, __LINE__));
	memset(nmk_sprite_buffer, 0, bytes);
	memset(nmk_sprite_buffer2, 0, bytes);
}

static void create_text(uint32_t cols)
{
	nmk_tx_tilemap = tilemap_create(nmk_tx_tile_info, tilemap_scan_cols, TILEMAP_PEN_TRANSPARENCY, 8, 8, cols, 32);
	tilemap_set_transparent_pen(nmk_tx_tilemap, 15);
}

void nmk16_video_start(running_machine *machine)
{
	(void)machine;
	common_start(0);
	nmk_bg_tilemap = tilemap_create(nmk_bg_tile_info, nmk_bg_scan, TILEMAP_PEN_TRANSPARENCY, 16, 16, 256, 32);
	create_text(32);
}

void strahl_video_start(running_machine *machine)
{
	nmk16_video_start(machine);
	nmk_fg_tilemap = tilemap_create(nmk_fg_tile_info, nmk_bg_scan, TILEMAP_PEN_TRANSPARENCY, 16, 16, 256, 32);
	tilemap_set_transparent_pen(nmk_fg_tilemap, 15);
}

void bioship_video_start(running_machine *machine)
{
	nmk16_video_start(machine);
	tilemap_set_transparent_pen(nmk_bg_tilemap, 15);
	bioship_background = restrack_bitmap_alloc(8192, 512, BITMAP_FORMAT_INDEXED16, __FILE__, __LINE__);
}

void gunnail_video_start(running_machine *machine)
{
	(void)machine;
	common_start(64);
	nmk_bg_tilemap = tilemap_create(nmk_bg_tile_info, nmk_bg_scan, TILEMAP_PEN_TRANSPARENCY, 16, 16, 256, 32);
	tilemap_set_scroll_rows(nmk_bg_tilemap, 512);
	create_text(64);
}

void macross2_video_start(running_machine *machine)
{
	(void)machine;
	common_start(64);
	nmk_bg_tilemap = tilemap_create(nmk_bg_tile_info, nmk_bg_scan, TILEMAP_PEN_TRANSPARENCY, 16, 16, 1024, 128);
	create_text(64);
}

void tdragon2_video_start(running_machine *machine)
{
	(void)machine;
	common_start(64);
	nmk_bg_tilemap = tilemap_create(nmk_bg_tile_info, tdragon2_bg_scan, TILEMAP_PEN_TRANSPARENCY, 16, 16, 1024, 32);
	create_text(64);
}

void bjtwin_video_start(running_machine *machine)
{
	(void)machine;
	common_start(64);
	nmk_bg_tilemap = tilemap_create(bjtwin_bg_tile_info, tilemap_scan_cols, TILEMAP_PEN_TRANSPARENCY, 8, 8, 64, 32);
}

// The sprite list drawn in a frame is the sprite RAM as it was two frames before.
void nmk16_video_eof(running_machine *machine)
{
	(void)machine;
	if (nmk_sprite_buffer == nullptr || spriteram16 == nullptr || nmk_sprite_bytes == 0)
		return;
	memcpy(nmk_sprite_buffer2, nmk_sprite_buffer, nmk_sprite_bytes);
	memcpy(nmk_sprite_buffer, spriteram16, nmk_sprite_bytes);
}

/***************************************************************************
    SPRITES
***************************************************************************/

enum class sprite_flips { none, per_sprite, per_sprite_reversed };

// One priority pass over the 256 entries of 8 words (entries past the list's end are
// not read): word 0 enable and priority, word 1 size and flips, word 3 first code,
// words 4 and 6 the position, word 7 the colour.
static void draw_sprites(running_machine *machine, bitmap *dest, const rectangle *clip, const uint16_t *list, size_t bytes,
                         int priority, sprite_flips flips)
{
	if (list == nullptr)
		return;
	const gfx_element *gfx = machine->gfx[2];
	const int screen_flip = flip_screen_x ? 1 : 0;
	const size_t entries = bytes / 16;
	for (size_t n = 0; n < entries && n < 256; n++)
	{
		const uint16_t *s = &list[n * 8];
		const bool enabled = (s[0] & 1) || (nmk_sprite_any_enable && s[0] != 0);
		if (!enabled || ((s[0] >> 6) & 3) != priority)
			continue;
		const int w = s[1] & 0x0f;
		const int h = (s[1] >> 4) & 0x0f;
		uint32_t code = s[3];
		const uint32_t color = s[7];
		int sx = (s[4] & 0x1ff) + nmk_x_offset;
		int sy = s[6] & 0x1ff;
		int step = 16;
		if (screen_flip)
		{
			sx = 368 - sx;
			sy = 240 - sy;
			step = -16;
		}
		int flipx = screen_flip, flipy = screen_flip;
		if (flips != sprite_flips::none)
		{
			flipx = ((s[1] >> 8) & 1) ^ screen_flip;
			flipy = ((s[1] >> 9) & 1) ^ screen_flip;
		}
		int xstep = step, ystep = step;
		if (flips == sprite_flips::per_sprite_reversed)
		{
			if (flipx)
			{
				sx += w * step;
				xstep = -step;
			}
			if (flipy)
			{
				sy += h * step;
				ystep = -step;
			}
		}
		int y = sy;
		for (int row = 0; row <= h; row++)
		{
			int x = sx;
			for (int col = 0; col <= w; col++)
			{
				drawgfx(dest, gfx, code, color, flipx, flipy, ((x + 16) & 0x1ff) - 16, y & 0x1ff, clip, TRANS_PEN, 15);
				code++;
				x += xstep;
			}
			y += ystep;
		}
	}
}

static void draw_all_sprites(running_machine *machine, bitmap *dest, const rectangle *clip, const uint16_t *list,
                             sprite_flips flips)
{
	for (int p = 3; p >= 0; p--)
		draw_sprites(machine, dest, clip, list, nmk_sprite_bytes, p, flips);
}

/***************************************************************************
    UPDATES
***************************************************************************/

static void draw_text(bitmap *dest, const rectangle *cliprect)
{
	if (nmk_tx_tilemap == nullptr)
		return;
	tilemap_set_scrollx(nmk_tx_tilemap, 0, -nmk_x_offset);
	tilemap_draw(dest, cliprect, nmk_tx_tilemap, 0, 0);
}

uint32_t nmk16_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, nmk_bg_tilemap, TMDRAW_OPAQUE, 0);
	draw_all_sprites(machine, dest, cliprect, nmk_sprite_buffer2, sprite_flips::none);
	draw_text(dest, cliprect);
	return 0;
}

uint32_t strahl_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, nmk_bg_tilemap, TMDRAW_OPAQUE, 0);
	tilemap_draw(dest, cliprect, nmk_fg_tilemap, 0, 0);
	draw_all_sprites(machine, dest, cliprect, nmk_sprite_buffer2, sprite_flips::none);
	draw_text(dest, cliprect);
	return 0;
}

uint32_t bjtwin_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_set_scrollx(nmk_bg_tilemap, 0, -nmk_x_offset);
	tilemap_draw(dest, cliprect, nmk_bg_tilemap, TMDRAW_OPAQUE, 0);
	draw_all_sprites(machine, dest, cliprect, nmk_sprite_buffer2, sprite_flips::none);
	return 0;
}

// Line scroll: screen line i shows background row (i + Y) scrolled by table word i plus
// word 0.
uint32_t gunnail_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	if (nmk_scrollram != nullptr && nmk_scrollram_size >= 0x200)
		for (int i = 0; i < 256; i++)
			tilemap_set_scrollx(nmk_bg_tilemap, uint32_t((i + gunnail_scroll_y) & 0x1ff),
			                    int(nmk_scrollram[i]) + int(nmk_scrollram[0]) - nmk_x_offset);
	tilemap_set_scrolly(nmk_bg_tilemap, 0, gunnail_scroll_y);
	return nmk16_video_update(machine, screen, dest, cliprect);
}

uint32_t tdragon_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	nmk16_coin_logic(1);
	return nmk16_video_update(machine, screen, dest, cliprect);
}

uint32_t hachamf_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	nmk16_coin_logic(0);
	return nmk16_video_update(machine, screen, dest, cliprect);
}

uint32_t manybloc_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_draw(dest, cliprect, nmk_bg_tilemap, TMDRAW_OPAQUE, 0);
	draw_all_sprites(machine, dest, cliprect, spriteram16, sprite_flips::per_sprite);
	draw_text(dest, cliprect);
	return 0;
}

uint32_t tharrier_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	tilemap_set_scrollx(nmk_bg_tilemap, 0, tharrier_scroll_x);
	tilemap_draw(dest, cliprect, nmk_bg_tilemap, TMDRAW_OPAQUE, 0);
	draw_all_sprites(machine, dest, cliprect, spriteram16, sprite_flips::per_sprite_reversed);
	draw_text(dest, cliprect);
	return 0;
}

// The tile map of "gfx5" (big-endian words) holds 8 banks of 0x2000 words; a bank of 8 or more wraps
// inside the region.
static void bioship_draw_background(running_machine *machine)
{
	const uint8_t *map = memory_region_base(REGION_GFX5);
	const uint32_t words = memory_region_length(REGION_GFX5) / 2;
	const gfx_element *gfx = machine->gfx[3];
	if (map == nullptr || words == 0 || gfx == nullptr)
		return;
	// the region is loaded as 16-bit words in host order
	auto word_at = [map, words](uint32_t index) {
		uint16_t word;
		memcpy(&word, map + size_t(index % words) * 2, 2);
		return word;
	};
	const uint32_t base = uint32_t(bioship_bank) * 0x2000u;
	for (uint32_t i = 0; i < 4096; i++)
	{
		const int x = 16 * int(i / 16), y = 16 * int(i % 16);
		const uint16_t upper = word_at(base + i);
		const uint16_t lower = word_at(base + 0x1000 + i);
		drawgfx(bioship_background, gfx, upper & 0xfffu, upper >> 12, 0, 0, x, y, nullptr, TRANS_OPAQUE, 0);
		drawgfx(bioship_background, gfx, lower & 0xfffu, lower >> 12, 0, 0, x, y + 256, nullptr, TRANS_OPAQUE, 0);
	}
}

uint32_t bioship_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	if (bioship_background != nullptr)
	{
		if (bioship_redraw)
		{
			bioship_redraw = 0;
			bioship_draw_background(machine);
		}
		const int scrollx = -(bioship_rom_scroll[0] * 256 + bioship_rom_scroll[1]);
		const int scrolly = -(bioship_rom_scroll[2] * 256 + bioship_rom_scroll[3]);
		copyscrollbitmap(dest, bioship_background, 1, &scrollx, 1, &scrolly, cliprect, TRANS_OPAQUE, 0);
	}
	tilemap_draw(dest, cliprect, nmk_bg_tilemap, 0, 0);
	draw_all_sprites(machine, dest, cliprect, nmk_sprite_buffer2, sprite_flips::none);
	draw_text(dest, cliprect);
	return 0;
}

/***************************************************************************
    TILE RAM
***************************************************************************/

static void combine(uint16_t *target, uint16_t data, uint16_t mem_mask)
{
	*target = uint16_t((*target & mem_mask) | (data & ~mem_mask));
}

static bool low_lane(uint16_t mem_mask) { return (mem_mask & 0x00ff) == 0; }
static bool high_lane(uint16_t mem_mask) { return (mem_mask & 0xff00) == 0; }

READ16_HANDLER(nmk_bgvideoram_r)
{
	(void)mem_mask;
	return nmk_bgvideoram[offset];
}

WRITE16_HANDLER(nmk_bgvideoram_w)
{
	combine(&nmk_bgvideoram[offset], data, mem_mask);
	if (nmk_bg_tilemap != nullptr)
		tilemap_mark_tile_dirty(nmk_bg_tilemap, offset);
}

READ16_HANDLER(nmk_fgvideoram_r)
{
	(void)mem_mask;
	return nmk_fgvideoram[offset];
}

WRITE16_HANDLER(nmk_fgvideoram_w)
{
	const uint16_t old = nmk_fgvideoram[offset];
	combine(&nmk_fgvideoram[offset], data, mem_mask);
	if (old != nmk_fgvideoram[offset] && nmk_fg_tilemap != nullptr)
		tilemap_mark_tile_dirty(nmk_fg_tilemap, offset);
}

READ16_HANDLER(nmk_txvideoram_r)
{
	(void)mem_mask;
	return nmk_txvideoram[offset];
}

WRITE16_HANDLER(nmk_txvideoram_w)
{
	combine(&nmk_txvideoram[offset], data, mem_mask);
	if (nmk_tx_tilemap != nullptr)
		tilemap_mark_tile_dirty(nmk_tx_tilemap, offset);
}

/***************************************************************************
    SCROLL, BANK AND FLIP
***************************************************************************/

// Four scroll bytes: 0-1 the X word, 2-3 the Y word.
static void apply_byte_scroll(tilemap *layer, uint8_t *bytes, offs_t offset, uint8_t value)
{
	offset &= 3;
	bytes[offset] = value;
	if (layer == nullptr)
		return;
	if (offset & 2)
		tilemap_set_scrolly(layer, 0, bytes[2] * 256 + bytes[3]);
	else
		tilemap_set_scrollx(layer, 0, bytes[0] * 256 + bytes[1] - nmk_x_offset);
}

WRITE16_HANDLER(nmk_scroll_w)
{
	if (low_lane(mem_mask))
		apply_byte_scroll(nmk_bg_tilemap, bg_scroll, offset, uint8_t(data));
}

WRITE16_HANDLER(nmk_scroll_2_w)
{
	if (low_lane(mem_mask))
		apply_byte_scroll(nmk_fg_tilemap, fg_scroll, offset, uint8_t(data));
}

WRITE16_HANDLER(bioshipbg_scroll_w)
{
	if (high_lane(mem_mask))
		apply_byte_scroll(nmk_bg_tilemap, bioshipbg_scroll, offset, uint8_t(data >> 8));
}

// The scroll RAM handlers: the word stored, then the scroll taken from the given words.
static void scroll_ram_w(offs_t offset, uint16_t data, uint16_t mem_mask, uint32_t x_word, uint32_t y_word)
{
	const size_t words = nmk_scrollram_size / 2;
	if (nmk_scrollram == nullptr || offset >= words)
		return;
	combine(&nmk_scrollram[offset], data, mem_mask);
	if (nmk_bg_tilemap == nullptr)
		return;
	if (x_word < words)
		tilemap_set_scrollx(nmk_bg_tilemap, 0, int(nmk_scrollram[x_word]) - nmk_x_offset);
	if (y_word < words)
		tilemap_set_scrolly(nmk_bg_tilemap, 0, nmk_scrollram[y_word]);
}

WRITE16_HANDLER(nmk_scroll_3_w)
{
	scroll_ram_w(offset, data, mem_mask, 0, 0x100);
}

WRITE16_HANDLER(manybloc_scroll_w)
{
	scroll_ram_w(offset, data, mem_mask, 0x41, 0x61);
}

WRITE16_HANDLER(vandyke_scroll_w)
{
	(void)mem_mask;
	vandyke_scroll[offset & 3] = data;
	if (nmk_bg_tilemap == nullptr)
		return;
	tilemap_set_scrollx(nmk_bg_tilemap, 0, (vandyke_scroll[0] << 8) + (vandyke_scroll[1] >> 8));
	tilemap_set_scrolly(nmk_bg_tilemap, 0, (vandyke_scroll[2] << 8) + (vandyke_scroll[3] >> 8));
}

// The upper byte picks which half of the latch the low byte fills; the latch is applied
// whatever was written.
WRITE16_HANDLER(mustang_scroll_w)
{
	(void)offset;
	(void)mem_mask;
	switch (data & 0xff00)
	{
		case 0x0000: mustang_scroll_latch = uint16_t((mustang_scroll_latch & 0x00ff) | (data & 0xff) << 8); break;
		case 0x0100: mustang_scroll_latch = uint16_t((mustang_scroll_latch & 0xff00) | (data & 0xff)); break;
		default: break;
	}
	if (nmk_bg_tilemap != nullptr)
		tilemap_set_scrollx(nmk_bg_tilemap, 0, int(mustang_scroll_latch) - nmk_x_offset);
}

WRITE16_HANDLER(gunnail_scrollx_w)
{
	if (nmk_scrollram != nullptr && offset < nmk_scrollram_size / 2)
		combine(&nmk_scrollram[offset], data, mem_mask);
}

WRITE16_HANDLER(gunnail_scrolly_w)
{
	(void)offset;
	combine(&gunnail_scroll_y, data, mem_mask);
}

WRITE16_HANDLER(bioship_scroll_w)
{
	if (high_lane(mem_mask))
		bioship_rom_scroll[offset & 3] = uint8_t(data >> 8);
}

WRITE16_HANDLER(bioship_bank_w)
{
	(void)offset;
	if (low_lane(mem_mask) && data != bioship_bank)
	{
		bioship_bank = data;
		bioship_redraw = 1;
	}
}

WRITE16_HANDLER(nmk_tilebank_w)
{
	(void)offset;
	if (low_lane(mem_mask) && nmk_bg_bank != (data & 0xff))
	{
		nmk_bg_bank = data & 0xff;
		if (nmk_bg_tilemap != nullptr)
			tilemap_mark_all_tiles_dirty(nmk_bg_tilemap);
	}
}

WRITE16_HANDLER(nmk_flipscreen_w)
{
	(void)offset;
	if (low_lane(mem_mask))
		flip_screen_set(data & 1);
}

void tharrier_set_bg_scrollx(uint16_t data, uint16_t mem_mask)
{
	combine(&tharrier_scroll_x, data, mem_mask);
}
