// Power Balls and Magic Sticks video: one banked 8x8 background and a sprite list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawgfx.h"
#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint16_t *powerbal_bgvideoram;
extern size_t powerbal_bgvideoram_size;
extern int powerbal_bg_yoffset;
extern int powerbal_yoffset;
extern const gfx_decode_entry powerbal_gfxdecodeinfo[];

WRITE16_HANDLER(tile_banking_w);
WRITE16_HANDLER(magicstk_bgvideoram_w);
void video_start_powerbal(running_machine *machine);
uint32_t video_update_powerbal(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);
