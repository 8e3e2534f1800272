// MC6845 CRT controller: character-display timing from sixteen registers, the screen
// geometry they give, the display-enable output and row-by-row screen updates.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

typedef void *(*crtc6845_begin_update_func)(running_machine *machine, int screen, bitmap *bm, const rectangle *clip);
typedef void (*crtc6845_update_row_func)(bitmap *bm, const rectangle *clip, uint16_t ma, uint8_t ra, uint16_t y,
                                         uint8_t x_count, void *param);
typedef void (*crtc6845_end_update_func)(bitmap *bm, const rectangle *clip, void *param);
typedef void (*crtc6845_display_enable_changed_func)(int display_enabled);

// The driver's configuration; any callback may be null.
struct crtc6845_interface
{
	int32_t scrnum;
	int32_t clock;                 // character clock in Hz
	int32_t hpixels_per_column;
	crtc6845_begin_update_func begin_update;
	crtc6845_update_row_func update_row;
	crtc6845_end_update_func end_update;
	crtc6845_display_enable_changed_func display_enable_changed;
};

struct timer;

// The chip's state; drivers that set the geometry themselves write the derived values
// and then call crtc6845_update_display_enable_timer.
struct crtc6845_state
{
	const crtc6845_interface *intf;
	uint8_t address_latch;
	uint8_t horiz_total;
	uint8_t horiz_disp;
	uint8_t horiz_sync_pos;
	uint8_t sync_width;
	uint8_t vert_total;
	uint8_t vert_total_adj;
	uint8_t vert_disp;
	uint8_t vert_sync_pos;
	uint8_t intl_skew;
	uint8_t max_ras_addr;
	uint8_t cursor_start_ras;
	uint8_t cursor_end_ras;
	uint16_t start_addr;
	uint16_t cursor;
	uint16_t light_pen;
	timer *display_enable_changed_timer;
	uint16_t horiz_pix_total;
	uint16_t vert_pix_total;
	uint16_t max_visible_x;
	uint16_t max_visible_y;
	uint16_t current_ma;           // memory address of the row being drawn
	uint8_t has_valid_parameters;
};

// The one chip of the machine.
crtc6845_state *crtc6845_get_state();

void crtc6845_config(const crtc6845_interface *intf);
WRITE8_HANDLER(crtc6845_address_w);
WRITE8_HANDLER(crtc6845_register_w);
READ8_HANDLER(crtc6845_register_r);
void crtc6845_update_display_enable_timer(crtc6845_state *chip);
uint16_t crtc6845_get_ma();
uint8_t crtc6845_get_ra();
uint32_t crtc6845_update(running_machine *machine, int screen, bitmap *bm, const rectangle *clip);
