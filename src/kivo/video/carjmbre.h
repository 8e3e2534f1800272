// Omori Electric Car Jamboree video: one 32x32 layer of 8x8 two-bit characters, 24
// sprites of 16x16, a 64-colour PROM palette and a programmable background colour that
// replaces pen 0 of every colour.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

void carjmbre_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void carjmbre_video_start(running_machine *machine);
uint32_t carjmbre_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(carjmbre_videoram_w);
WRITE8_HANDLER(carjmbre_flipscreen_w);
WRITE8_HANDLER(carjmbre_bgcolor_w);
