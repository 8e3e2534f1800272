// V9938 screen modes: the line and border renderers of every mode in both sizes, and
// the mode table. Each renderer is one template over the size: a high-resolution row
// is 544 pixels (a 256-mode pixel written twice, a 512-mode pixel once), a
// low-resolution row 272 (a 256-mode pixel once, the first of each 512-mode pair).
#include "v9938priv.h"

namespace {

inline uint8_t vram_at(const v9938_state *s, uint32_t address)
{
	return s->vram[address & 0x1ffff];
}

inline uint8_t vram_linear(const v9938_state *s, uint32_t linear)
{
	return s->vram[v9938_interleave(linear)];
}

inline uint16_t pen7(const v9938_state *s, int v)
{
	return v9938_machine_pen(s, s->g7_pens[v & 0xff]);
}

// Writes pixels along one row of the size.
template <int Size>
struct row_writer
{
	uint16_t *p;

	// one pixel of a 256-wide mode
	void px(uint16_t pen)
	{
		*p++ = pen;
		if (Size == 0)
			*p++ = pen;
	}
	// two pixels of a 512-wide mode (low resolution keeps the first)
	void pair(uint16_t a, uint16_t b)
	{
		*p++ = a;
		if (Size == 0)
			*p++ = b;
	}
	void fill(uint16_t pen, int count)
	{
		for (int i = 0; i < count; i++)
			px(pen);
	}
	void fill_pairs(uint16_t a, uint16_t b, int count)
	{
		for (int i = 0; i < count; i++)
			pair(a, b);
	}
};

inline uint16_t border_pen(const v9938_state *s)
{
	return v9938_pen(s, s->control_regs[7] & 15);
}

// The odd page shows when R#2 bit 5 asks for it, on every field or on odd ones, and
// no blink phase hides it.
inline bool odd_page(const v9938_state *s)
{
	return (s->control_regs[2] & 0x20) && (!(s->control_regs[9] & 0x04) || (s->status_regs[2] & 0x02)) && s->blink == 0;
}

inline int bitmap_row(const v9938_state *s, int p)
{
	return (p + s->control_regs[23]) & (((s->control_regs[2] & 0x1f) << 3) | 7);
}

/***************************************************************************
    TEXT MODES
***************************************************************************/

template <int Size>
void line_text1(v9938_state *s, uint16_t *row, int p)
{
	const uint8_t *r = s->control_regs;
	const uint16_t fg = v9938_pen(s, r[7] >> 4), bg = v9938_pen(s, r[7] & 15);
	row_writer<Size> w{ row };
	w.fill(bg, s->offset_x + 8);
	const int line = (p + r[23]) & 7;
	const uint32_t names = uint32_t(r[2]) << 10, patterns = uint32_t(r[4]) << 11;
	uint32_t i = uint32_t(p / 8) * 40;
	for (int cell = 0; cell < 40; cell++)
	{
		uint8_t pattern = vram_at(s, patterns + vram_at(s, names + i) * 8u + line);
		for (int x = 0; x < 6; x++, pattern <<= 1)
			w.px((pattern & 0x80) ? fg : bg);
		i = (i + 1) & 0x3ff;
	}
	w.fill(bg, 24 - s->offset_x);
}

template <int Size>
void line_text2(v9938_state *s, uint16_t *row, int p)
{
	const uint8_t *r = s->control_regs;
	const uint16_t fg = v9938_pen(s, r[7] >> 4), bg = v9938_pen(s, r[7] & 15);
	const uint16_t fg2 = v9938_pen(s, r[12] >> 4), bg2 = v9938_pen(s, r[12] & 15);
	row_writer<Size> w{ row };
	w.fill(bg, s->offset_x + 8);
	const int line = (p + r[23]) & 7;
	const uint32_t names = uint32_t(r[2] >> 2) * 4096, name_mask = ((r[2] & 3u) << 10) | 0x3ff;
	const uint32_t patterns = uint32_t(r[4]) << 11;
	const uint32_t blinks = uint32_t(r[3] >> 3) * 512 + uint32_t(r[10]) * 16384, blink_mask = ((uint32_t(r[3]) << 6) & 0x1c0) | 0x3f;
	const uint32_t i0 = uint32_t(p / 8) * 80;
	for (uint32_t i = i0; i < i0 + 80; i++)
	{
		uint8_t pattern = vram_at(s, patterns + vram_at(s, names + (i & name_mask)) * 8u + line);
		uint16_t on = fg, off = bg;
		if (s->blink && (vram_at(s, blinks + ((i / 8) & blink_mask)) & (0x80 >> (i & 7))))
		{
			on = fg2;
			off = bg2;
		}
		for (int x = 0; x < 3; x++, pattern <<= 2)
			w.pair((pattern & 0x80) ? on : off, (pattern & 0x40) ? on : off);
	}
	w.fill(bg, 24 - s->offset_x);
}

/***************************************************************************
    CHARACTER MODES
***************************************************************************/

// 32 cells of 8 pixels between borders; `cell` gives a cell's pattern and colour byte.
template <int Size, typename Cell>
inline void cell_line(v9938_state *s, uint16_t *row, Cell cell)
{
	const v9938_line_pens pens(s);
	const uint16_t border = border_pen(s);
	row_writer<Size> w{ row };
	w.fill(border, s->offset_x);
	for (int c = 0; c < 32; c++)
	{
		uint8_t pattern, colour;
		cell(c, pattern, colour);
		const uint16_t fg = pens.pen[colour >> 4], bg = pens.pen[colour & 15];
		for (int x = 0; x < 8; x++, pattern <<= 1)
			w.px((pattern & 0x80) ? fg : bg);
	}
	w.fill(border, 16 - s->offset_x);
}

template <int Size>
void line_multicolor(v9938_state *s, uint16_t *row, int p)
{
	const uint8_t *r = s->control_regs;
	const int q = (p - r[23]) & 0xff;
	const uint32_t names = (uint32_t(r[2]) << 10) + uint32_t(q / 8) * 32, patterns = uint32_t(r[4]) << 11;
	// the left four pixels take the high nibble, the right four the low one
	cell_line<Size>(s, row, [&](int c, uint8_t &pattern, uint8_t &colour) {
		colour = vram_at(s, patterns + vram_at(s, names + c) * 8u + ((q >> 2) & 7));
		pattern = 0xf0;
	});
}

template <int Size>
void line_graphic1(v9938_state *s, uint16_t *row, int p)
{
	const uint8_t *r = s->control_regs;
	const int q = (p - r[23]) & 0xff;
	const uint32_t names = (uint32_t(r[2]) << 10) + uint32_t(q / 8) * 32, patterns = uint32_t(r[4]) << 11;
	const uint32_t colours = (uint32_t(r[3]) << 6) + (uint32_t(r[10]) << 14);
	cell_line<Size>(s, row, [&](int c, uint8_t &pattern, uint8_t &colour) {
		const uint32_t name = vram_at(s, names + c);
		colour = vram_at(s, colours + name / 8);
		pattern = vram_at(s, patterns + name * 8 + (q & 7));
	});
}

template <int Size>
void line_graphic23(v9938_state *s, uint16_t *row, int p)
{
	const uint8_t *r = s->control_regs;
	const int q = (p + r[23]) & 0xff;
	const uint32_t names = (uint32_t(r[2]) << 10) + uint32_t(q / 8) * 32;
	const uint32_t cm = ((uint32_t(r[3]) & 0x7f) << 3) | 7, pm = ((uint32_t(r[4]) & 3) << 8) | (cm & 0xff);
	const uint32_t patterns = (uint32_t(r[4]) & 0x3c) << 11, colours = ((uint32_t(r[3]) & 0x80) << 6) + (uint32_t(r[10]) << 14);
	const uint32_t third = uint32_t(q / 64) << 8;
	cell_line<Size>(s, row, [&](int c, uint8_t &pattern, uint8_t &colour) {
		const uint32_t n = third | vram_at(s, names + c);
		pattern = vram_at(s, patterns + (n & pm) * 8 + (q & 7));
		colour = vram_at(s, colours + (n & cm) * 8 + (q & 7));
	});
}

/***************************************************************************
    BITMAP MODES
***************************************************************************/

template <int Size>
void line_graphic4(v9938_state *s, uint16_t *row, int p)
{
	const uint16_t border = border_pen(s);
	const uint32_t base = ((s->control_regs[2] >> 6) & 1u) * 0x10000 + uint32_t(bitmap_row(s, p)) * 128 + (odd_page(s) ? 0x8000 : 0);
	row_writer<Size> w{ row };
	w.fill(border, s->offset_x);
	const v9938_line_pens pens(s);
	for (uint32_t x = 0; x < 128; x++)
	{
		const uint8_t b = vram_at(s, base + x);
		w.px(pens.pen[b >> 4]);
		w.px(pens.pen[b & 15]);
	}
	w.fill(border, 16 - s->offset_x);
}

// Graphic 5 pens: even and odd positions; entry 0 comes from R#7 unless colour 0 is opaque.
struct graphic5_pens
{
	uint16_t even[4], odd[4];
	graphic5_pens(const v9938_state *s)
	{
		for (int i = 1; i < 4; i++)
			even[i] = odd[i] = v9938_pen(s, i);
		if (s->control_regs[8] & 0x20)
			even[0] = odd[0] = v9938_pen(s, 0);
		else
		{
			even[0] = v9938_pen(s, (s->control_regs[7] >> 2) & 3);
			odd[0] = v9938_pen(s, s->control_regs[7] & 3);
		}
	}
};

template <int Size>
void line_graphic5(v9938_state *s, uint16_t *row, int p)
{
	const graphic5_pens pens(s);
	const uint16_t border_even = v9938_pen(s, (s->control_regs[7] >> 2) & 3), border_odd = v9938_pen(s, s->control_regs[7] & 3);
	const uint32_t base = ((s->control_regs[2] >> 6) & 1u) * 0x10000 + uint32_t(bitmap_row(s, p)) * 128 + (odd_page(s) ? 0x8000 : 0);
	row_writer<Size> w{ row };
	w.fill_pairs(border_even, border_odd, s->offset_x);
	for (uint32_t x = 0; x < 128; x++)
	{
		const uint8_t b = vram_at(s, base + x);
		w.pair(pens.even[b >> 6], pens.odd[(b >> 4) & 3]);
		w.pair(pens.even[(b >> 2) & 3], pens.odd[b & 3]);
	}
	w.fill_pairs(border_even, border_odd, 16 - s->offset_x);
}

inline uint32_t linear_base(const v9938_state *s, int p)
{
	return uint32_t(bitmap_row(s, p)) * 256 + (odd_page(s) ? 0x10000 : 0);
}

template <int Size>
void line_graphic6(v9938_state *s, uint16_t *row, int p)
{
	const uint16_t border = border_pen(s);
	const uint32_t c = linear_base(s, p);
	row_writer<Size> w{ row };
	w.fill(border, s->offset_x);
	const v9938_line_pens pens(s);
	if (s->control_regs[2] & 0x40)
		for (uint32_t g = 0; g < 32; g++)
		{
			const uint8_t b = vram_linear(s, c + 8 * g + 1);
			w.fill_pairs(pens.pen[b >> 4], pens.pen[b & 15], 8);
		}
	else
		for (uint32_t x = 0; x < 256; x++)
		{
			const uint8_t b = vram_linear(s, c + x);
			w.pair(pens.pen[b >> 4], pens.pen[b & 15]);
		}
	w.fill(border, 16 - s->offset_x);
}

template <int Size>
void line_graphic7(v9938_state *s, uint16_t *row, int p)
{
	const uint16_t border = pen7(s, s->control_regs[7]);
	const uint32_t c = linear_base(s, p);
	row_writer<Size> w{ row };
	w.fill(border, s->offset_x);
	if (s->control_regs[2] & 0x40)
		for (uint32_t g = 0; g < 32; g++)
			w.fill(pen7(s, vram_linear(s, c + 2 * g + 1)), 8);
	else
		for (uint32_t x = 0; x < 256; x++)
			w.px(pen7(s, vram_linear(s, c + x)));
	w.fill(border, 16 - s->offset_x);
}

template <int Size>
void line_unknown(v9938_state *s, uint16_t *row, int p)
{
	(void)p;
	const uint16_t border = border_pen(s);
	row_writer<Size> w{ row };
	w.fill(border, s->offset_x);
	w.fill(v9938_pen(s, s->control_regs[7] >> 4), 256);
	w.fill(border, 16 - s->offset_x);
}

/***************************************************************************
    BORDERS
***************************************************************************/

template <int Size>
void border_plain(v9938_state *s, uint16_t *row)
{
	row_writer<Size>{ row }.fill(border_pen(s), V9938_LINE_LOW);
}

template <int Size>
void border_graphic5(v9938_state *s, uint16_t *row)
{
	row_writer<Size>{ row }.fill_pairs(v9938_pen(s, (s->control_regs[7] >> 2) & 3), v9938_pen(s, s->control_regs[7] & 3), V9938_LINE_LOW);
}

template <int Size>
void border_graphic7(v9938_state *s, uint16_t *row)
{
	row_writer<Size>{ row }.fill(pen7(s, s->control_regs[7]), V9938_LINE_LOW);
}

#define BOTH(name) { name<0>, name<1> }

} // namespace

const v9938_mode_entry v9938_modes[V9938_MODE_COUNT] = {
	{ 0x02, "TEXT 1",     0, BOTH(line_text1),      BOTH(border_plain),    nullptr,                    { nullptr, nullptr } },
	{ 0x01, "MULTICOLOR", 0, BOTH(line_multicolor), BOTH(border_plain),    v9938_sprite_collect_mode1, BOTH(v9938_sprite_draw_palette) },
	{ 0x00, "GRAPHIC 1",  0, BOTH(line_graphic1),   BOTH(border_plain),    v9938_sprite_collect_mode1, BOTH(v9938_sprite_draw_palette) },
	{ 0x04, "GRAPHIC 2",  0, BOTH(line_graphic23),  BOTH(border_plain),    v9938_sprite_collect_mode1, BOTH(v9938_sprite_draw_palette) },
	{ 0x08, "GRAPHIC 3",  0, BOTH(line_graphic23),  BOTH(border_plain),    v9938_sprite_collect_mode2, BOTH(v9938_sprite_draw_palette) },
	{ 0x0c, "GRAPHIC 4",  0, BOTH(line_graphic4),   BOTH(border_plain),    v9938_sprite_collect_mode2, BOTH(v9938_sprite_draw_palette) },
	{ 0x10, "GRAPHIC 5",  1, BOTH(line_graphic5),   BOTH(border_graphic5), v9938_sprite_collect_mode2, BOTH(v9938_sprite_draw_graphic5) },
	{ 0x14, "GRAPHIC 6",  1, BOTH(line_graphic6),   BOTH(border_plain),    v9938_sprite_collect_mode2, BOTH(v9938_sprite_draw_palette) },
	{ 0x1c, "GRAPHIC 7",  0, BOTH(line_graphic7),   BOTH(border_graphic7), v9938_sprite_collect_mode2, BOTH(v9938_sprite_draw_graphic7) },
	{ 0x0a, "TEXT 2",     1, BOTH(line_text2),      BOTH(border_plain),    nullptr,                    { nullptr, nullptr } },
	{ 0xff, "UNKNOWN",    0, BOTH(line_unknown),    BOTH(border_plain),    nullptr,                    { nullptr, nullptr } },
};
