// LED digits: seven-, fourteen- and sixteen-segment displays painted with fixed
// geometry on a canvas of their own, slanted, then resampled into the element texture.
#include <algorithm>
#include <cmath>

#include "bitmap.h"
#include "kivo.h"
#include "rendlay.h"
#include "rendutil.h"

namespace {

constexpr uint32_t LED_BACKGROUND = 0xff000000;
constexpr uint32_t LED_LIT = 0xffffffff;
constexpr uint32_t LED_UNLIT = 0xff202020;
constexpr int LED_FACE_WIDTH = 250;
constexpr int LED_CANVAS_WIDTH = 290;
constexpr int LED_SLANT = 40;

enum shape_kind : uint8_t
{
	SHAPE_H,          // bar pointed at both ends: xa, xb, yc
	SHAPE_L,          // half bar pointed at the left: xa, xb, yc
	SHAPE_R,          // half bar pointed at the right: xa, xb, yc
	SHAPE_V,          // vertical bar: ya, yb, xc
	SHAPE_CENTRE_UP,
	SHAPE_CENTRE_DOWN,
	SHAPE_RISING,     // diagonal: xa, yb
	SHAPE_FALLING,
	SHAPE_POINT,
	SHAPE_COMMA,
	SHAPE_SLANT       // not a shape: the canvas is slanted here
};

struct led_shape
{
	shape_kind kind;
	int16_t a, b, c;
};

// Shapes in painting order; every shape but the slant takes the next bit of the state.
constexpr led_shape TOP = { SHAPE_H, 26, 224, 20 };
constexpr led_shape UPPER_RIGHT = { SHAPE_V, 26, 187, 230 };
constexpr led_shape LOWER_RIGHT = { SHAPE_V, 213, 374, 230 };
constexpr led_shape BOTTOM = { SHAPE_H, 26, 224, 380 };
constexpr led_shape LOWER_LEFT = { SHAPE_V, 213, 374, 20 };
constexpr led_shape UPPER_LEFT = { SHAPE_V, 26, 187, 20 };
constexpr led_shape MIDDLE = { SHAPE_H, 26, 224, 200 };
constexpr led_shape TOP_LEFT = { SHAPE_L, 26, 121, 20 };
constexpr led_shape TOP_RIGHT = { SHAPE_R, 129, 224, 20 };
constexpr led_shape BOTTOM_RIGHT = { SHAPE_R, 129, 224, 380 };
constexpr led_shape BOTTOM_LEFT = { SHAPE_L, 26, 121, 380 };
constexpr led_shape MIDDLE_LEFT = { SHAPE_L, 26, 121, 200 };
constexpr led_shape MIDDLE_RIGHT = { SHAPE_R, 129, 224, 200 };
constexpr led_shape CENTRE_UP = { SHAPE_CENTRE_UP, 0, 0, 0 };
constexpr led_shape CENTRE_DOWN = { SHAPE_CENTRE_DOWN, 0, 0, 0 };
constexpr led_shape DIAG_LOWER_LEFT = { SHAPE_RISING, 48, 287, 0 };
constexpr led_shape DIAG_UPPER_LEFT = { SHAPE_FALLING, 48, 53, 0 };
constexpr led_shape DIAG_UPPER_RIGHT = { SHAPE_RISING, 153, 107, 0 };
constexpr led_shape DIAG_LOWER_RIGHT = { SHAPE_FALLING, 153, 233, 0 };
constexpr led_shape POINT = { SHAPE_POINT, 0, 0, 0 };
constexpr led_shape COMMA = { SHAPE_COMMA, 0, 0, 0 };
constexpr led_shape SLANT = { SHAPE_SLANT, 0, 0, 0 };

constexpr led_shape led7seg_shapes[] = {
	TOP, UPPER_RIGHT, LOWER_RIGHT, BOTTOM, LOWER_LEFT, UPPER_LEFT, MIDDLE, SLANT, POINT,
};
constexpr led_shape led14seg_shapes[] = {
	TOP, UPPER_RIGHT, LOWER_RIGHT, BOTTOM, LOWER_LEFT, UPPER_LEFT, MIDDLE_LEFT, MIDDLE_RIGHT,
	CENTRE_UP, CENTRE_DOWN, DIAG_LOWER_LEFT, DIAG_UPPER_LEFT, DIAG_UPPER_RIGHT, DIAG_LOWER_RIGHT, SLANT,
};
constexpr led_shape led14segsc_shapes[] = {
	TOP, UPPER_RIGHT, LOWER_RIGHT, BOTTOM, LOWER_LEFT, UPPER_LEFT, MIDDLE_LEFT, MIDDLE_RIGHT,
	CENTRE_UP, CENTRE_DOWN, DIAG_LOWER_LEFT, DIAG_UPPER_LEFT, DIAG_UPPER_RIGHT, DIAG_LOWER_RIGHT, SLANT, POINT, COMMA,
};
constexpr led_shape led16seg_shapes[] = {
	TOP_LEFT, TOP_RIGHT, UPPER_RIGHT, LOWER_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT, LOWER_LEFT, UPPER_LEFT,
	MIDDLE_LEFT, MIDDLE_RIGHT, CENTRE_UP, CENTRE_DOWN, DIAG_LOWER_LEFT, DIAG_UPPER_LEFT, DIAG_UPPER_RIGHT, DIAG_LOWER_RIGHT, SLANT,
};
constexpr led_shape led16segsc_shapes[] = {
	TOP_LEFT, TOP_RIGHT, UPPER_RIGHT, LOWER_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT, LOWER_LEFT, UPPER_LEFT,
	MIDDLE_LEFT, MIDDLE_RIGHT, CENTRE_UP, CENTRE_DOWN, DIAG_LOWER_LEFT, DIAG_UPPER_LEFT, DIAG_UPPER_RIGHT, DIAG_LOWER_RIGHT,
	POINT, COMMA, SLANT,
};

// Pixels x0..x1 (inclusive) of row y, clipped to the canvas.
void span(bitmap *canvas, int y, int x0, int x1, uint32_t color)
{
	if (y < 0 || y >= canvas->height)
		return;
	x0 = std::max(x0, 0);
	x1 = std::min(x1, canvas->width - 1);
	uint32_t *row = BITMAP_ADDR32(canvas, y, 0);
	for (int x = x0; x <= x1; x++)
		row[x] = color;
}

// A run of rows y0..y1 (inclusive) of column x, clipped to the canvas.
void run(bitmap *canvas, int x, int y0, int y1, uint32_t color)
{
	if (x < 0 || x >= canvas->width)
		return;
	y0 = std::max(y0, 0);
	y1 = std::min(y1, canvas->height - 1);
	for (int y = y0; y <= y1; y++)
		*BITMAP_ADDR32(canvas, y, x) = color;
}

void draw_shape(bitmap *canvas, const led_shape &s, uint32_t color)
{
	switch (s.kind)
	{
		case SHAPE_H:
		case SHAPE_L:
		case SHAPE_R:
			for (int d = 0; d < 20; d++)
			{
				int i = std::max(d, 5);
				int left = (s.kind == SHAPE_R) ? s.a : s.a + i;
				int right = (s.kind == SHAPE_L) ? s.b - 1 : s.b - i - 1;
				span(canvas, s.c - d, left, right, color);
				span(canvas, s.c + d, left, right, color);
			}
			break;
		case SHAPE_V:
			for (int d = 0; d < 20; d++)
			{
				int i = std::max(d, 5);
				run(canvas, s.c - d, s.a + i, s.b - i - 1, color);
				run(canvas, s.c + d, s.a + i, s.b - i - 1, color);
			}
			break;
		case SHAPE_CENTRE_UP:
		case SHAPE_CENTRE_DOWN:
		{
			int top = (s.kind == SHAPE_CENTRE_UP) ? 53 : 233;
			for (int y = top; y < top + 114; y++)
				span(canvas, y, 106, 144, color);
			break;
		}
		case SHAPE_RISING:
		case SHAPE_FALLING:
			for (int x = s.a; x <= s.a + 48; x++)
			{
				int t = int(float(x - s.a) * 1.1020408f);
				int start = (s.kind == SHAPE_RISING) ? s.b - t : s.b + t;
				run(canvas, x, start, start + 59, color);
			}
			break;
		case SHAPE_POINT:
			for (int l = 0; l <= 20; l++)
			{
				int m = int(std::sqrt(1.0f - float(l * l) * 0.0025f) * 20.0f + 0.5f);
				span(canvas, 380 - l, 270 - m, 269 + m, color);
				span(canvas, 380 + l, 270 - m, 269 + m, color);
			}
			break;
		case SHAPE_COMMA:
			for (int x = 230; x < 290; x++)
			{
				int t = int(float(x - 230) * 1.1666666f);
				run(canvas, x, 430 - t, 430 - t + 29, color);
			}
			break;
		case SHAPE_SLANT:
			break;
	}
}

// Moves the face of every row right by up to 40 pixels, most at the top.
void slant(bitmap *canvas)
{
	int height = canvas->height;
	for (int y = 0; y < height; y++)
	{
		int s = LED_SLANT * (height - y) / height;
		uint32_t *row = BITMAP_ADDR32(canvas, y, 0);
		for (int x = LED_FACE_WIDTH - 1; x >= 0; x--)
			row[x + s] = row[x];
		for (int x = 0; x < s; x++)
			row[x] = 0;
	}
}

template <size_t N>
void paint_led(bitmap *dest, const artwork_color *color, int state, int height, const led_shape (&shapes)[N])
{
	bitmap *canvas = bitmap_alloc(LED_CANVAS_WIDTH, height, BITMAP_FORMAT_ARGB32);
	if (canvas == nullptr)
		fatalerror("Failed to allocate an LED canvas");
	bitmap_fill(canvas, nullptr, LED_BACKGROUND);
	int bit = 0;
	for (const led_shape &shape : shapes)
	{
		if (shape.kind == SHAPE_SLANT)
			slant(canvas);
		else
			draw_shape(canvas, shape, ((state >> bit++) & 1) ? LED_LIT : LED_UNLIT);
	}
	resample_argb_bitmap(static_cast<uint32_t *>(dest->base), dest->rowpixels, dest->width, dest->height, canvas, nullptr, color);
	bitmap_free(canvas);
}

} // namespace

void paint_led7seg(bitmap *dest, const rectangle *, const artwork_color *color, int state)
{
	paint_led(dest, color, state, 400, led7seg_shapes);
}

void paint_led14seg(bitmap *dest, const rectangle *, const artwork_color *color, int state)
{
	paint_led(dest, color, state, 400, led14seg_shapes);
}

void paint_led16seg(bitmap *dest, const rectangle *, const artwork_color *color, int state)
{
	paint_led(dest, color, state, 400, led16seg_shapes);
}

void paint_led14segsc(bitmap *dest, const rectangle *, const artwork_color *color, int state)
{
	paint_led(dest, color, state, 440, led14segsc_shapes);
}

void paint_led16segsc(bitmap *dest, const rectangle *, const artwork_color *color, int state)
{
	paint_led(dest, color, state, 440, led16segsc_shapes);
}
