// Orca Espial and Net Wars video: one scrolling background of 8x8 two-bit tiles with a
// scroll value per column, and 16 sprites of 16x16 (or 16x32) pixels.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint8_t *espial_videoram;
extern uint8_t *espial_attributeram;
extern uint8_t *espial_colorram;
extern uint8_t *espial_scrollram;
extern uint8_t *espial_spriteram_1;
extern uint8_t *espial_spriteram_2;
extern uint8_t *espial_spriteram_3;

void video_start_espial(running_machine *machine);
void video_start_netwars(running_machine *machine);
uint32_t video_update_espial(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(espial_videoram_w);
WRITE8_HANDLER(espial_colorram_w);
WRITE8_HANDLER(espial_attributeram_w);
WRITE8_HANDLER(espial_scrollram_w);
WRITE8_HANDLER(espial_flipscreen_w);
