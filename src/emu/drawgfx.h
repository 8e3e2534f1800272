// Graphics elements and element drawing: decoded tile and sprite sets, and drawgfx with
// its transparency modes, priority map protocol and per-depth block moves.
#pragma once

#include <cstdint>

#include "bitmap.h"

struct running_machine;

/***************************************************************************
    GRAPHICS LAYOUTS AND ELEMENTS
***************************************************************************/

constexpr int MAX_GFX_PLANES = 8;
constexpr int MAX_GFX_SIZE = 32;
// Largest element width or height after the decode list's x and y scale.
constexpr int MAX_ABS_GFX_SIZE = 1024;

// First plane offset of a layout whose data is already in drawable form.
constexpr uint32_t GFX_RAW_LAYOUT = 0x12345678;

// A total or an offset that is a fraction of the source region: numerator in bits
// 27-30, denominator in bits 23-26, a bit offset to add in bits 0-22.
constexpr uint32_t RGN_FRAC(uint32_t numerator, uint32_t denominator)
{
	return 0x80000000u | (numerator << 27) | (denominator << 23);
}
constexpr bool IS_FRAC(uint32_t value) { return (value & 0x80000000u) != 0; }
constexpr uint32_t FRAC_NUM(uint32_t value) { return (value >> 27) & 15; }
constexpr uint32_t FRAC_DEN(uint32_t value) { return (value >> 23) & 15; }
constexpr uint32_t FRAC_OFFSET(uint32_t value) { return value & 0x007fffff; }

// Where the bits of each element lie; every offset counts bits, the most significant
// bit of each byte first.
struct gfx_layout
{
	uint16_t width;
	uint16_t height;
	uint32_t total;
	uint16_t planes;
	uint32_t plane_offset[MAX_GFX_PLANES];  // plane 0 gives the pen's top bit
	uint32_t x_offset[MAX_GFX_SIZE];
	uint32_t y_offset[MAX_GFX_SIZE];
	uint32_t element_increment;
	const uint32_t *ext_x_offset;           // width entries, replaces x_offset
	const uint32_t *ext_y_offset;           // height entries, replaces y_offset
};

constexpr uint8_t GFX_FLAG_PACKED = 0x01;   // two 4-bit pixels a byte, even pixel low
constexpr uint8_t GFX_FLAG_RAW = 0x02;      // data is memory the set does not own

struct gfx_element
{
	uint16_t width;
	uint16_t height;
	uint8_t flags;
	uint32_t total;
	uint32_t color_base;           // first colour-table pen of the set
	uint16_t color_depth;          // pens an element can hold
	uint16_t color_granularity;    // pens per colour code
	uint32_t total_color_codes;
	uint32_t *pen_usage;           // per element, bit p = pen p occurs; null above 32 pens
	uint8_t *data;
	uint32_t line_modulo;          // bytes from one row to the next
	uint32_t element_modulo;       // bytes from one element to the next
	gfx_layout layout;             // copy; its extended arrays are the set's own
};

// One row of a driver's graphics-decode list; a region of -1 ends the list.
struct gfx_decode_entry
{
	int32_t region;                // region type; 0x80 or below stands for none
	uint32_t start;                // byte offset of the first element
	const gfx_layout *layout;
	uint16_t first_color;
	uint16_t color_codes;
	uint8_t x_scale;               // 0 means 1
	uint8_t y_scale;
};

gfx_element *gfx_element_alloc(const gfx_layout *layout);
void gfx_element_decode(gfx_element *gfx, const uint8_t *src, int32_t first, int32_t count);
void gfx_element_decode_char(gfx_element *gfx, uint32_t num, const uint8_t *src, const gfx_layout *layout);
void gfx_element_free(gfx_element *gfx);

/***************************************************************************
    TRANSPARENCY MODES, PEN MODES AND PRIORITY
***************************************************************************/

enum
{
	TRANS_OPAQUE = 0,
	TRANS_OPAQUE_RAW,
	TRANS_PEN,
	TRANS_PEN_RAW,
	TRANS_PENS,
	TRANS_PENS_RAW,
	TRANS_COLOR,
	TRANS_PEN_TABLE,
	TRANS_PEN_TABLE_RAW,
	TRANS_BLEND,
	TRANS_BLEND_RAW,
	TRANS_ALPHA,
	TRANS_ALPHA_RANGE,
	TRANS_MODE_COUNT
};

// What a pen does in the pen-table modes.
constexpr uint8_t PENMODE_NONE = 0;
constexpr uint8_t PENMODE_SOURCE = 1;
constexpr uint8_t PENMODE_SHADOW = 2;

// Priority-map bytes: the code in bits 0-4, the shadow marker in bit 7.
constexpr uint8_t PRI_DRAWN = 31;
constexpr uint8_t PRI_SHADOW = 0x80;

// 1 for the modes whose colour is a raw pen offset; set at the start of every run.
extern uint8_t mode_is_raw[TRANS_MODE_COUNT];
// Set by drivers; kept across runs.
extern uint8_t pen_mode_table[256];
// Non-zero: shadows drawn with priority leave the shadow marker clear.
extern int drawgfx_shadow_nomark;

/***************************************************************************
    DRAWING
***************************************************************************/

// Marks the raw modes and sets the blend level to 255; runs at the start of every run.
void drawgfx_start(running_machine *machine);
// The run function's name for drawgfx_start.
inline void drawing_start(running_machine *machine) { drawgfx_start(machine); }

void drawgfx(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
             int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color);
// As drawgfx, hidden where the priority map's code has its bit in the mask; bit 31 is
// added so that earlier priority draws win.
void pdrawgfx(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
              int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
              uint32_t priority_mask);
void pdrawgfx_exact_mask(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                         int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                         uint32_t priority_mask);
void drawgfx_core(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                  int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                  bitmap *pri_buffer, uint32_t pri_mask);

void drawgfx_dispatch8(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                       int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                       bitmap *pri_buffer, uint32_t pri_mask);
void drawgfx_dispatch16(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                        int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                        bitmap *pri_buffer, uint32_t pri_mask);
void drawgfx_dispatch32(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                        int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                        bitmap *pri_buffer, uint32_t pri_mask);

void copybitmap(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy,
                const rectangle *clip, int transparency, int transparent_color);

/***************************************************************************
    ZOOMED DRAWING, BITMAP COPIES AND SCAN LINES
***************************************************************************/

// Scales of 16.16 fixed point (0x10000 is 1.0); at exactly 1.0 both ways these draw as
// drawgfx, pdrawgfx and pdrawgfx_exact_mask.
void drawgfxzoom(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                 int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                 int32_t scalex, int32_t scaley);
void pdrawgfxzoom(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                  int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                  int32_t scalex, int32_t scaley, uint32_t priority_mask);
void pdrawgfxzoom_exact_mask(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                             int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                             int32_t scalex, int32_t scaley, uint32_t priority_mask);
void drawgfxzoom_core(bitmap *dest, const gfx_element *gfx, uint32_t code, uint32_t color, int flipx, int flipy,
                      int32_t sx, int32_t sy, const rectangle *clip, int transparency, uint32_t transparent_color,
                      int32_t scalex, int32_t scaley, bitmap *pri_buffer, uint32_t pri_mask);

// As copybitmap, with source pixels passed through the machine's pens.
void copybitmap_remap(bitmap *dest, const bitmap *src, int flipx, int flipy, int sx, int sy,
                      const rectangle *clip, int transparency, int transparent_color);
// A wrapping layer scrolled by one value, or one per band of rows or of columns.
void copyscrollbitmap(bitmap *dest, const bitmap *src, int rows, const int *rowscroll, int cols, const int *colscroll,
                      const rectangle *clip, int transparency, int transparent_color);

// One row from an array, through the pens when given, skipping `transparent` (-1: none);
// the p variants store `priority` into the priority map under each written pixel.
void draw_scanline8(bitmap *bm, int x, int y, int length, const uint8_t *src, const uint32_t *pens, int transparent);
void draw_scanline16(bitmap *bm, int x, int y, int length, const uint16_t *src, const uint32_t *pens, int transparent);
void draw_scanline32(bitmap *bm, int x, int y, int length, const uint32_t *src, const uint32_t *pens, int transparent);
void pdraw_scanline8(bitmap *bm, int x, int y, int length, const uint8_t *src, const uint32_t *pens, int transparent, int priority);
void pdraw_scanline16(bitmap *bm, int x, int y, int length, const uint16_t *src, const uint32_t *pens, int transparent, int priority);
void pdraw_scanline32(bitmap *bm, int x, int y, int length, const uint32_t *src, const uint32_t *pens, int transparent, int priority);
void extract_scanline8(const bitmap *bm, int x, int y, int length, uint8_t *dst);
void extract_scanline16(const bitmap *bm, int x, int y, int length, uint16_t *dst);
void extract_scanline32(const bitmap *bm, int x, int y, int length, uint32_t *dst);

// Copies src rotated and zoomed: (startx, starty) is the 16.16 source position of
// destination pixel (0, 0); incxx/incxy step it per column, incyx/incyy per row.
void copyrozbitmap(bitmap *dest, const bitmap *src, uint32_t startx, uint32_t starty,
                   int incxx, int incxy, int incyx, int incyy, int wraparound,
                   const rectangle *clip, int transparency, int transparent_color, int priority);
