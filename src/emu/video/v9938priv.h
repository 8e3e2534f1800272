// What the V9938 sources share: the chip record, the command record, the mode table
// and the entry points of the line renderers, the sprites and the command engine.
#pragma once

#include <cstdint>

#include "v9938.h"

struct running_machine;
struct bitmap;
struct v9938_state;

// Mode indexes of the mode table.
enum
{
	V9938_MODE_TEXT1 = 0,
	V9938_MODE_MULTI,
	V9938_MODE_GRAPHIC1,
	V9938_MODE_GRAPHIC2,
	V9938_MODE_GRAPHIC3,
	V9938_MODE_GRAPHIC4,
	V9938_MODE_GRAPHIC5,
	V9938_MODE_GRAPHIC6,
	V9938_MODE_GRAPHIC7,
	V9938_MODE_TEXT2,
	V9938_MODE_UNKNOWN,
	V9938_MODE_COUNT
};

constexpr int V9938_VRAM_SIZE = 0x20000;
constexpr int V9938_VRAM_EXP_SIZE = 0x10000;
constexpr int V9938_LINE_HIGH = 544;   // pixels of a high-resolution line
constexpr int V9938_LINE_LOW = 272;    // pixels of a low-resolution line
constexpr int V9938_COMMAND_GRANT = 13662;

// The command being run, copied from the registers when it starts.
struct v9938_command
{
	int32_t src_x, src_y, dst_x, dst_y;
	int32_t step_x, step_y;
	int32_t count_x, count_y;
	int32_t width_mask;
	int32_t cur_src_x;     // LINE: the error term
	int32_t cur_dst_x;     // LINE: points drawn
	int32_t cur_count_x;   // SRCH: the "until a different colour" flag
	uint8_t colour;
	uint8_t logop;
	uint8_t command;
	uint8_t src_exp;
	uint8_t dst_exp;
};

typedef void (*v9938_step_func)(v9938_state *s);

struct v9938_state
{
	int32_t model;
	int32_t offset_x;
	int32_t offset_y;
	int32_t visible_y;
	int32_t mode;
	int32_t palette_latch;
	int32_t control_latch;
	uint8_t palette_first;
	uint8_t control_first;
	uint8_t palette_regs[32];
	uint8_t status_regs[10];
	uint8_t control_regs[48];
	uint8_t read_ahead;
	uint16_t address_counter;
	uint8_t *vram;
	uint8_t *vram_exp;
	int32_t vram_size;
	uint8_t int_line;
	void (*int_callback)(int);
	int32_t scanline;
	int32_t blink;
	int32_t blink_count;
	int32_t sprite_limit;
	int32_t render_size;
	int32_t render_size_prev;
	int32_t render_size_auto;
	int32_t render_size_wanted;
	uint8_t mouse_dx;
	uint8_t mouse_dy;
	uint8_t mouse_buttons;
	uint16_t palette_pens[16];
	uint16_t g7_pens[256];
	uint16_t *yjk_pens;

	// command engine
	v9938_command cmd;
	int32_t command_budget;
	v9938_step_func command_step;
	uint8_t command_active;    // saved in place of the step function

	// drawing
	running_machine *machine;
	const uint32_t *machine_pens;   // the machine's pen of each palette index
	bitmap *target;
	int32_t which;
	uint8_t sprite_line[256 + 8];
};

// Renders one row: `row` holds 544 or 272 pixels, p is the picture line.
typedef void (*v9938_line_func)(v9938_state *s, uint16_t *row, int p);
typedef void (*v9938_border_func)(v9938_state *s, uint16_t *row);
typedef void (*v9938_collect_func)(v9938_state *s, int p);
typedef void (*v9938_sprite_draw_func)(v9938_state *s, uint16_t *row);

struct v9938_mode_entry
{
	int code;
	const char *name;
	int wide;                                  // 512-pixel mode: wants high resolution
	v9938_line_func line[2];                   // [render_size]
	v9938_border_func border[2];
	v9938_collect_func collect;                // null: no sprites
	v9938_sprite_draw_func draw_sprites[2];
};

extern const v9938_mode_entry v9938_modes[V9938_MODE_COUNT];

// Pixel value of machine pen n.
inline uint16_t v9938_machine_pen(const v9938_state *s, uint32_t n)
{
	return uint16_t(s->machine_pens != nullptr ? s->machine_pens[n] : n);
}
// The pen of palette colour c (0-15).
inline uint16_t v9938_pen(const v9938_state *s, int c)
{
	return v9938_machine_pen(s, s->palette_pens[c & 15]);
}

// The 16 palette pens of a line, fetched once.
struct v9938_line_pens
{
	uint16_t pen[16];
	explicit v9938_line_pens(const v9938_state *s)
	{
		for (int c = 0; c < 16; c++)
			pen[c] = v9938_pen(s, c);
	}
};

// Byte L of the interleaved linear space of Graphic 6 and 7.
inline uint32_t v9938_interleave(uint32_t linear)
{
	linear &= 0x1ffff;
	return (linear >> 1) | ((linear & 1) << 16);
}

// Sprites (collectors fill sprite_line and S#0; drawers paint it).
void v9938_sprite_collect_mode1(v9938_state *s, int p);
void v9938_sprite_collect_mode2(v9938_state *s, int p);
template <int Size> void v9938_sprite_draw_palette(v9938_state *s, uint16_t *row);
template <int Size> void v9938_sprite_draw_graphic5(v9938_state *s, uint16_t *row);
template <int Size> void v9938_sprite_draw_graphic7(v9938_state *s, uint16_t *row);

// Command engine.
void v9938_command_start(v9938_state *s, uint8_t value);
// Runs the active command while it has budget (one step for the CPU transfers).
void v9938_command_run(v9938_state *s);
v9938_step_func v9938_command_step_of(int command);
