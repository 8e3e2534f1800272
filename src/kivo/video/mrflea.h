// Pacific Novelty Mr. F. Lea video: a fixed 32x32 screen of 8x8 four-bit characters in
// switchable banks, 64 sprites of 16x16 four-bit pixels and 32 colours of palette RAM.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

void video_start_mrflea(running_machine *machine);
uint32_t video_update_mrflea(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(mrflea_videoram_w);
WRITE8_HANDLER(mrflea_spriteram_w);
WRITE8_HANDLER(mrflea_gfx_bank_w);
