// Orca Zodiack family video: a one-bit background and a two-bit foreground of 8x8
// tiles (the foreground scrolled per column), eight 16x16 sprites, eight bullets and a
// 49-colour palette behind a colour table.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

extern uint8_t *zodiack_videoram2;
extern uint8_t *zodiack_attributesram;
extern uint8_t *zodiack_bulletsram;
extern size_t zodiack_bulletsram_size;
// 1 on The Percussor's board: a flipped screen also mirrors sprites and bullets.
extern uint8_t zodiack_percussor_flag;

void palette_init_zodiack(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void video_start_zodiack(running_machine *machine);
uint32_t video_update_zodiack(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

WRITE8_HANDLER(zodiack_videoram_w);
WRITE8_HANDLER(zodiack_videoram2_w);
WRITE8_HANDLER(zodiack_attributes_w);
WRITE8_HANDLER(zodiack_flipscreen_w);
