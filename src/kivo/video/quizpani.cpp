// Quiz Panicuru Fantasy video: two 256x32 maps of 16x16 tiles in the NMK order, the
// background opaque and the text over it with pen 15 transparent.
#include "video/quizpani.h"

#include "kivo.h"
#include "tilemap.h"

uint16_t *quizpani_bg_videoram;
size_t quizpani_bg_videoram_size;
uint16_t *quizpani_txt_videoram;
size_t quizpani_txt_videoram_size;
uint16_t *quizpani_scrollreg;

static tilemap *bg_tilemap;
static tilemap *txt_tilemap;
static int bg_bank;
static int txt_bank;

uint32_t quizpani_bg_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows)
{
	(void)num_cols;
	(void)num_rows;
	return (row & 0x0f) + ((col & 0xff) << 4) + ((row & 0x70) << 8);
}

// Indexes past the RAM wrap inside it.
static void set_tile(running_machine *machine, tile_info *tileinfo, const uint16_t *ram, size_t bytes, uint32_t index, int bank,
                     int set)
{
	const size_t words = bytes / 2;
	const uint16_t word = (ram != nullptr && words != 0) ? ram[index % words] : 0;
	tile_info_set_gfx(tileinfo, machine->gfx[set], (word & 0xfffu) + uint32_t(bank) * 0x1000u, word >> 12, 0);
}

static void quizpani_bg_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *user_data)
{
	(void)user_data;
	set_tile(machine, tileinfo, quizpani_bg_videoram, quizpani_bg_videoram_size, index, bg_bank, 1);
}

static void quizpani_txt_tile_info(running_machine *machine, tile_info *tileinfo, uint32_t index, void *user_data)
{
	(void)user_data;
	set_tile(machine, tileinfo, quizpani_txt_videoram, quizpani_txt_videoram_size, index, txt_bank, 0);
}

void quizpani_video_start(running_machine *machine)
{
	(void)machine;
	bg_bank = txt_bank = 0;
	bg_tilemap = tilemap_create(quizpani_bg_tile_info, quizpani_bg_scan, TILEMAP_PEN_TRANSPARENCY, 16, 16, 256, 32);
	txt_tilemap = tilemap_create(quizpani_txt_tile_info, quizpani_bg_scan, TILEMAP_PEN_TRANSPARENCY, 16, 16, 256, 32);
	tilemap_set_transparent_pen(txt_tilemap, 15);
}

uint32_t quizpani_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)machine;
	(void)screen;
	const uint16_t *scroll = quizpani_scrollreg;
	if (scroll != nullptr)
	{
		tilemap_set_scrollx(bg_tilemap, 0, scroll[0] - 64);
		tilemap_set_scrolly(bg_tilemap, 0, scroll[1] + 16);
		tilemap_set_scrollx(txt_tilemap, 0, scroll[2] - 64);
		tilemap_set_scrolly(txt_tilemap, 0, scroll[3] + 16);
	}
	tilemap_draw(dest, cliprect, bg_tilemap, TMDRAW_OPAQUE, 0);
	tilemap_draw(dest, cliprect, txt_tilemap, 0, 0);
	return 0;
}

// The whole word is stored whatever lanes were written.
WRITE16_HANDLER(quizpani_bg_videoram_w)
{
	(void)mem_mask;
	quizpani_bg_videoram[offset] = data;
	tilemap_mark_tile_dirty(bg_tilemap, offset);
}

WRITE16_HANDLER(quizpani_txt_videoram_w)
{
	(void)mem_mask;
	quizpani_txt_videoram[offset] = data;
	tilemap_mark_tile_dirty(txt_tilemap, offset);
}

WRITE16_HANDLER(quizpani_tilesbank_w)
{
	(void)offset;
	if ((mem_mask & 0x00ff) != 0)
		return;
	if (txt_bank != ((data >> 4) & 3))
	{
		txt_bank = (data >> 4) & 3;
		tilemap_mark_all_tiles_dirty(txt_tilemap);
	}
	if (bg_bank != (data & 3))
	{
		bg_bank = data & 3;
		tilemap_mark_all_tiles_dirty(bg_tilemap);
	}
}
