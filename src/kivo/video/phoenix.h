// Phoenix-type video: two 32x32 layers of 8x8 two-bit characters held in two switchable
// 4 KB video pages, PROM palette banks and a cocktail flip of the second page.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

void palette_init_phoenix(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void palette_init_pleiads(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void video_start_phoenix(running_machine *machine);
uint32_t video_update_phoenix(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

// A reset leaves reads on the CPU region copy; the next register write selects a page.
void phoenix_video_reset_page();

WRITE8_HANDLER(phoenix_videoram_w);
WRITE8_HANDLER(phoenix_videoreg_w);
WRITE8_HANDLER(pleiads_videoreg_w);
WRITE8_HANDLER(phoenix_scroll_w);
READ8_HANDLER(phoenix_input_port_0_r);
