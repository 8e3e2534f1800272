// TMS9928A family video display processor: 4, 8 or 16 KB of video memory behind two
// ports, eight registers, a status register, eight display modes, 32 sprites with
// collision and fifth-sprite detection, and the frame interrupt.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct machine_config;
struct bitmap;
struct rectangle;

// Chip variants: 1 and 3 have the 60 Hz borders (27 lines above, 24 below), 2 and 4
// the 50 Hz ones (51 and 51); 3 and 4 take the Graphic 2 bit into the mode selection.
enum
{
	TMS99x8 = 1,
	TMS9929 = 2,
	TMS99x8A = 3,
	TMS9929A = 4
};

struct TMS9928A_interface
{
	int model;
	int vram_size;                 // 4096, 8192 or 16384
	int border_x;                  // columns of border shown each side; at most 15
	int border_y;                  // lines of border shown above and below
	void (*int_callback)(int state);
};

READ8_HANDLER(TMS9928A_vram_r);
WRITE8_HANDLER(TMS9928A_vram_w);
READ8_HANDLER(TMS9928A_register_r);
WRITE8_HANDLER(TMS9928A_register_w);

void TMS9928A_configure(const TMS9928A_interface *intf);
// The once-per-frame call at vertical blank; returns the interrupt output's level.
int TMS9928A_interrupt();
void TMS9928A_set_sprite_limit(int limit);
const rectangle *TMS9928A_get_visible_area();
void TMS9928A_reset();
void TMS9928A_post_load();
void TMS9928A_write_register(int reg, uint8_t value);

void machine_config_tms9928a(machine_config *config);
void TMS9928A_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void TMS9928A_video_start(running_machine *machine);
uint32_t TMS9928A_video_update(running_machine *machine, int screen, bitmap *bm, const rectangle *cliprect);
// The sprite pass: collision and fifth-sprite status, and the sprites drawn into the
// bitmap when one is given (null on skipped frames).
void TMS9928A_sprites(running_machine *machine, bitmap *bm, const rectangle *cliprect);

// The chip's state, for tests and debugging views.
struct TMS9928A_state
{
	uint8_t Regs[8];
	uint8_t StatusReg;
	uint8_t ReadAhead;
	uint8_t FirstByte;
	uint8_t latch;
	uint8_t INT;
	int32_t Addr;
	uint8_t *vMem;
	int32_t colour_base, pattern_base, name_base, sprite_attr_base, sprite_pattern_base;
	int32_t colour_mask, pattern_mask;
	void (*int_callback)(int state);
	int model;
	int vram_size;
	int sprite_limit;
	int border_top, border_bottom;
	int border_x, border_y;
};
const TMS9928A_state *TMS9928A_get_state();

// The sixteen fixed colours as 0xRRGGBB.
extern const uint32_t TMS9928A_palette[16];
