// Yamaha V9938 / V9958 video display processor: 128 KB of video memory (plus an
// optional 64 KB expansion memory), registers R#0-R#46 and S#0-S#9, a 16-entry 9-bit
// palette, eleven screen modes drawn line by line into a bitmap, two sprite modes and
// the drawing command engine. The driver calls v9938_interrupt once per scan line.
// The plain names act on chip 0, the `_chip` forms on the chip given; each chip keeps
// its own state.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;

constexpr int V9938_MAX_CHIPS = 2;
constexpr int MODEL_V9938 = 0;
constexpr int MODEL_V9958 = 1;

// Machine pens the V9958 palette init uses: the 512 9-bit colours, then the YJK colours.
constexpr uint32_t V9938_TOTAL_COLORS = 512;
constexpr uint32_t V9958_TOTAL_COLORS = 19780;

// Chip 0 draws into the generic `tmpbitmap`; chip 1 into a bitmap of its own of the
// screen's size.
void v9938_init(running_machine *machine, int model, int vram_size, void (*int_callback)(int));
void v9938_init_chip(int which, running_machine *machine, int model, int vram_size, void (*int_callback)(int));
bitmap *v9938_get_bitmap(int which);

void v9938_reset();
void v9938_reset_chip(int which);
int v9938_interrupt();
int v9938_interrupt_chip(int which);
void v9938_set_sprite_limit(int limit);
void v9938_set_sprite_limit_chip(int which, int limit);
// 0 high resolution, 1 low resolution, 2 automatic choice.
void v9938_set_resolution(int size);
void v9938_set_resolution_chip(int which, int size);
void v9938_update_mouse_state(int dx, int dy, int buttons);
void v9938_update_mouse_state_chip(int which, int dx, int dy, int buttons);

void v9938_init_palette(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void v9958_init_palette(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);

void v9938_register_write(int reg, int value);
void v9938_register_write_chip(int which, int reg, int value);

// Ports by chip number; the handlers below serve chips 0 and 1 (offset ignored).
uint8_t v9938_vram_read(int which);
void v9938_vram_write(int which, uint8_t data);
void v9938_command_write(int which, uint8_t data);
void v9938_palette_write(int which, uint8_t data);
void v9938_register_port_write(int which, uint8_t data);
uint8_t v9938_status_read(int which);

READ8_HANDLER( v9938_vram_r );
READ8_HANDLER( v9938_status_r );
WRITE8_HANDLER( v9938_vram_w );
WRITE8_HANDLER( v9938_command_w );
WRITE8_HANDLER( v9938_palette_w );
WRITE8_HANDLER( v9938_register_w );

READ8_HANDLER( v9938_1_vram_r );
READ8_HANDLER( v9938_1_status_r );
WRITE8_HANDLER( v9938_1_vram_w );
WRITE8_HANDLER( v9938_1_command_w );
WRITE8_HANDLER( v9938_1_palette_w );
WRITE8_HANDLER( v9938_1_register_w );
