// Sesame Japan Vastar video: a foreground layer and two column-scrolled background
// layers of 8x8 two-bit tiles, 32 sprites of 16x16 or 16x32 pixels whose registers and
// the scroll values lie in the foreground RAM, and a priority byte choosing one of three
// layer orders.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint8_t *vastar_bg1videoram;
extern uint8_t *vastar_bg2videoram;
extern uint8_t *vastar_fgvideoram;
extern uint8_t *vastar_bg1_scroll;
extern uint8_t *vastar_bg2_scroll;
extern uint8_t *vastar_sprite_priority;
// The third sprite RAM (code, flips and X).
extern uint8_t *vastar_spriteram_3;

void video_start_vastar(running_machine *machine);
uint32_t video_update_vastar(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(vastar_fgvideoram_w);
WRITE8_HANDLER(vastar_bg1videoram_w);
WRITE8_HANDLER(vastar_bg2videoram_w);
READ8_HANDLER(vastar_bg1videoram_r);
READ8_HANDLER(vastar_bg2videoram_r);
