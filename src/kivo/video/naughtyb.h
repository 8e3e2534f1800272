// Jaleco Naughty Boy video: a 68 x 28 grid of character pairs (an opaque background
// character under a transparent foreground one) drawn into a work bitmap; a 64-column
// playfield scrolls between two fixed two-column side panels.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint8_t *naughtyb_videoram2;
extern uint8_t *naughtyb_scrollreg;
extern int naughtyb_cocktail;

void palette_init_naughtyb(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void video_start_naughtyb(running_machine *machine);
uint32_t video_update_naughtyb(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(naughtyb_videoram2_w);
WRITE8_HANDLER(naughtyb_videoreg_w);
WRITE8_HANDLER(popflame_videoreg_w);
