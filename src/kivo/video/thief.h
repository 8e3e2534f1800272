// Pacific Novelty Thief board video: a 256 x 256 picture of 16 colours in four bit
// planes, two pages, a coprocessor with nine registers and 8 KB of image RAM feeding a
// byte-aligned blitter, and 1 KB of banked context RAM.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

void video_start_thief(running_machine *machine);
uint32_t video_update_thief(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

READ8_HANDLER(thief_videoram_r);
WRITE8_HANDLER(thief_videoram_w);
WRITE8_HANDLER(thief_color_plane_w);
WRITE8_HANDLER(thief_video_control_w);
WRITE8_HANDLER(thief_color_map_w);
WRITE8_HANDLER(thief_vtcsel_w);
READ8_HANDLER(thief_context_ram_r);
WRITE8_HANDLER(thief_context_ram_w);
WRITE8_HANDLER(thief_context_bank_w);
READ8_HANDLER(thief_coprocessor_r);
WRITE8_HANDLER(thief_coprocessor_w);
WRITE8_HANDLER(thief_blit_w);
