// Omori Electric Popper video: a 33-column playfield and a two-column overlay of 8x8
// two-bit characters, each split into a pen-0 layer and a pens-1-3 layer with their own
// colours and priority against the sprites, 511 sprites in 16-line bands and a
// 64-colour PROM palette.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint8_t *popper_videoram;
extern uint8_t *popper_attribram;
extern uint8_t *popper_ol_videoram;
extern uint8_t *popper_ol_attribram;

void popper_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void popper_video_start(running_machine *machine);
uint32_t popper_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(popper_videoram_w);
WRITE8_HANDLER(popper_attribram_w);
WRITE8_HANDLER(popper_ol_videoram_w);
WRITE8_HANDLER(popper_ol_attribram_w);
WRITE8_HANDLER(popper_flipscreen_w);
WRITE8_HANDLER(popper_gfx_bank_w);
WRITE8_HANDLER(popper_e002_w);
