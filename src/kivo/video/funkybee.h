// Orca Funky Bee and Sky Lancer video: one horizontally scrolling background of 8x8
// tiles in an unusual memory order, 16 sprites of 8x32 pixels, two fixed columns of
// score characters over everything, two graphics banks and a 32-colour PROM palette.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

void palette_init_funkybee(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void video_start_funkybee(running_machine *machine);
uint32_t video_update_funkybee(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t funkybee_tilemap_scan(uint32_t col, uint32_t row, uint32_t num_cols, uint32_t num_rows);

WRITE8_HANDLER(funkybee_videoram_w);
WRITE8_HANDLER(funkybee_colorram_w);
WRITE8_HANDLER(funkybee_gfx_bank_w);
WRITE8_HANDLER(funkybee_scroll_w);
WRITE8_HANDLER(funkybee_flipscreen_w);
