// Pac-Man hardware video, shared by the Pac-Man, Jr. Pac-Man and Pengo boards: the
// colour PROM palette, the 36x28 background tilemap, eight 16x16 sprites and the bank
// registers.
#pragma once

#include <cstdint>

#include "drawgfx.h"
#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

// The two graphics layouts of the family and the Pac-Man board's decode table.
extern const gfx_layout pacman_tilelayout;
extern const gfx_layout pacman_spritelayout;
extern const gfx_decode_entry gfxdecodeinfo_pacman[];
// Jr. Pac-Man and Pengo: the sprites start at offset 0x2000 of "gfx1".
extern const gfx_decode_entry gfxdecodeinfo_pengo[];

void palette_init_pacman(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void video_start_pacman(running_machine *machine);
void video_start_pengo(running_machine *machine);
void video_start_jrpacman(running_machine *machine);
uint32_t video_update_pacman(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

uint32_t pacman_scan_rows(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);
uint32_t jrpacman_scan_rows(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);

WRITE8_HANDLER(pacman_videoram_w);
WRITE8_HANDLER(pacman_colorram_w);
WRITE8_HANDLER(pacman_flipscreen_w);
WRITE8_HANDLER(pengo_palettebank_w);
WRITE8_HANDLER(pengo_colortablebank_w);
WRITE8_HANDLER(pengo_gfxbank_w);
WRITE8_HANDLER(vanvan_bgcolor_w);
WRITE8_HANDLER(jrpacman_videoram_w);
WRITE8_HANDLER(jrpacman_charbank_w);
WRITE8_HANDLER(jrpacman_spritebank_w);
WRITE8_HANDLER(jrpacman_scroll_w);
WRITE8_HANDLER(jrpacman_bgpriority_w);
