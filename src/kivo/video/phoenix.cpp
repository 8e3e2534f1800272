// Phoenix-type video: see video/phoenix.h.
#include "video/phoenix.h"

#include <cstring>
#include <initializer_list>

#include "drawgfx.h"
#include "inptport.h"
#include "kivo.h"
#include "restrack.h"
#include "tilemap.h"
#include "utilpal.h"
#include "audio/pleiads.h"

constexpr offs_t PAGE_SIZE = 0x1000;

static uint8_t *pages[2];
static uint8_t *current_page;
static int page_index;
static int cocktail_flip;
static uint32_t palette_bank;
static tilemap *fg_tilemap;
static tilemap *bg_tilemap;

static void set_palette(running_machine *machine, const uint8_t *color_prom)
{
	for (uint32_t n = 0; n < 256; n++)
	{
		const uint8_t p1 = color_prom[n], p2 = color_prom[n + 256];
		const auto gun = [&](int bit) { return uint8_t(0x55 * ((p1 >> bit) & 1) + 0xaa * ((p2 >> bit) & 1)); };
		palette_entry_set_color(machine->palette_object, n, MAKE_RGB(gun(0), gun(2), gun(1)));
	}
}

// Colour table entry i of a layer: the tile's colour bits, the pen and the bank bits;
// the foreground copy adds the layer bit.
static void fill_colortable(uint16_t *colortable, uint32_t count, uint32_t bank_mask)
{
	for (uint32_t i = 0; i < count; i++)
	{
		const uint16_t value = uint16_t(((i >> 2) & 7) | ((i << 3) & 0x18) | ((i << 1) & bank_mask));
		colortable[i] = value;
		colortable[count + i] = value | 0x20;
	}
}

void palette_init_phoenix(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	if (color_prom == nullptr)
		return;
	set_palette(machine, color_prom);
	fill_colortable(colortable, 64, 0x40);
}

void palette_init_pleiads(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	if (color_prom == nullptr)
		return;
	set_palette(machine, color_prom);
	fill_colortable(colortable, 128, 0xc0);
}

static void get_fg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint8_t code = current_page[tile_index];
	// column 0 hides the wrap of the scrolled background: its pen 0 is drawn too
	const uint8_t flags = (tile_index & 0x1f) == 0 ? TILE_OPAQUE_LAYER0 : 0;
	tile_info_set_gfx(tileinfo, machine->gfx[1], code, (code >> 5) | (palette_bank << 3), flags);
}

static void get_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t tile_index, void *user_data)
{
	(void)user_data;
	const uint8_t code = current_page[tile_index + 0x800];
	tile_info_set_gfx(tileinfo, machine->gfx[0], code, (code >> 5) | (palette_bank << 3), 0);
}

void video_start_phoenix(running_machine *machine)
{
	(void)machine;
	for (uint8_t *&page : pages)
	{
		page = static_cast<uint8_t *>(restrack_malloc(PAGE_SIZE, __FILE__, __LINE__));
		memset(page, 0, PAGE_SIZE);
	}
	memory_configure_bank(1, 0, 1, pages[0], 0);
	memory_configure_bank(1, 1, 1, pages[1], 0);
	memory_set_bank(1, 0);
	page_index = -1;
	current_page = pages[0];
	cocktail_flip = 0;
	palette_bank = 0;

	fg_tilemap = tilemap_create(get_fg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
	bg_tilemap = tilemap_create(get_bg_tile_info, tilemap_scan_rows, TILEMAP_PEN_TRANSPARENCY, 8, 8, 32, 32);
	tilemap_set_transparent_pen(fg_tilemap, 0);
	for (tilemap *t : { fg_tilemap, bg_tilemap })
	{
		tilemap_set_scrolldx(t, 0, 8);
		tilemap_set_scrolldy(t, 0, 48);
	}
}

void phoenix_video_reset_page()
{
	page_index = -1;
}

static void mark_all_dirty()
{
	tilemap_mark_all_tiles_dirty(fg_tilemap);
	tilemap_mark_all_tiles_dirty(bg_tilemap);
}

WRITE8_HANDLER(phoenix_videoram_w)
{
	offset &= PAGE_SIZE - 1;
	current_page[offset] = data;
	if ((offset & 0x7ff) <= 0x33f)
		tilemap_mark_tile_dirty((offset & 0x800) ? bg_tilemap : fg_tilemap, offset & 0x3ff);
	memory_region_base(REGION_CPU1)[0x4000 + offset] = data;
}

static void select_page(uint8_t data)
{
	const int page = data & 1;
	if (page == page_index)
		return;
	page_index = page;
	memory_set_bank(1, page);
	current_page = pages[page];
	cocktail_flip = page == 1 && (input_port_read_by_index(3) & 1) != 0;
	const int flip = cocktail_flip ? (TILEMAP_FLIP_X | TILEMAP_FLIP_Y) : 0;
	tilemap_set_flip(fg_tilemap, flip);
	tilemap_set_flip(bg_tilemap, flip);
	mark_all_dirty();
}

WRITE8_HANDLER(phoenix_videoreg_w)
{
	(void)offset;
	select_page(data);
	const uint32_t bank = (data >> 1) & 1;
	if (bank != palette_bank)
	{
		palette_bank = bank;
		mark_all_dirty();
	}
}

WRITE8_HANDLER(pleiads_videoreg_w)
{
	(void)offset;
	select_page(data);
	const uint32_t bank = (data >> 1) & 3;
	if (bank != palette_bank)
	{
		palette_bank = bank;
		logerror("Palette: %02X\n", bank);
		mark_all_dirty();
	}
	pleiads_sound_control_c_w(0, data);
}

WRITE8_HANDLER(phoenix_scroll_w)
{
	(void)offset;
	tilemap_set_scrollx(bg_tilemap, 0, data);
}

READ8_HANDLER(phoenix_input_port_0_r)
{
	(void)offset;
	if (cocktail_flip)
		return uint8_t((input_port_read_by_index(1) & 0xf8) | (input_port_read_by_index(0) & 0x07));
	return uint8_t(input_port_read_by_index(0));
}

uint32_t video_update_phoenix(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)machine;
	(void)screen;
	tilemap_draw(dest, cliprect, bg_tilemap, 0, 0);
	tilemap_draw(dest, cliprect, fg_tilemap, 0, 0);
	return 0;
}
