// Omori Electric Battle Cross video: a 64x32 scrolling background of 8x8 four-bit
// characters, 128 sprites of 16x16 three-bit pixels, 128 fixed and 64 writable colours.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

void battlex_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void battlex_video_start(running_machine *machine);
uint32_t battlex_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(battlex_videoram_w);
WRITE8_HANDLER(battlex_palette_w);
WRITE8_HANDLER(battlex_flipscreen_w);
WRITE8_HANDLER(battlex_scroll_x_lsb_w);
WRITE8_HANDLER(battlex_scroll_x_msb_w);
