// Orca Marine Boy family video: a 32x32 background of 8x8 tiles with one column-scroll
// value and a palette bank, and sprites of 16x16 or 32x32 pixels whose registers sit in
// spare bytes of the tile RAMs.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint8_t *marineb_videoram;
extern uint8_t *marineb_colorram;
// 0 or 1: XORed into the flip latches (1 on boards whose latch reads 1 as not flipped).
extern uint8_t marineb_flip_latch_inverted;

void video_start_marineb(running_machine *machine);
uint32_t video_update_marineb(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t video_update_changes(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t video_update_springer(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t video_update_hoccer(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
uint32_t video_update_hopprobo(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(marineb_videoram_w);
WRITE8_HANDLER(marineb_colorram_w);
WRITE8_HANDLER(marineb_column_scroll_w);
WRITE8_HANDLER(marineb_palette_bank_0_w);
WRITE8_HANDLER(marineb_palette_bank_1_w);
WRITE8_HANDLER(marineb_flipscreen_x_w);
WRITE8_HANDLER(marineb_flipscreen_y_w);
