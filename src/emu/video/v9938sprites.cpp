// V9938 sprites: the collectors of sprite modes 1 and 2, which walk the attribute
// table for one picture line into the line buffer and keep S#0's sprite bits, and the
// drawers that paint the buffer over the row.
#include "v9938priv.h"

#include <cstring>

namespace {

// Sprite-table bytes: through the interleave in Graphic 6 and 7.
struct sprite_memory
{
	const uint8_t *vram;
	bool interleaved;
	uint8_t operator()(uint32_t address) const
	{
		return vram[interleaved ? v9938_interleave(address) : (address & 0x1ffff)];
	}
};

// Sprite mode 1: one colour per sprite, collision between any two pixels.
inline void paint_mode1(v9938_state *s, uint32_t bits, int width, int x, int magnify, uint8_t attr_colour, int count)
{
	if (attr_colour & 0x80)
		x -= 32;
	const uint8_t colour = attr_colour & 15;
	const bool opaque0 = (s->control_regs[8] & 0x20) != 0;
	const int pixels = magnify ? 2 : 1;
	for (int bit = 0; bit < width; bit++, bits <<= 1)
	{
		if (bits & 0x8000)
			for (int n = 0; n < pixels; n++)
			{
				const int px = x + n;
				if (px < 0 || px > 255)
					continue;
				uint8_t &cell = s->sprite_line[px];
				if ((cell & 0x40) && count <= 3)
					s->status_regs[0] |= 0x20;
				if (!(cell & 0x80))
					cell |= (colour != 0 || opaque0) ? uint8_t(colour | 0xc0) : uint8_t(0x40);
			}
		x += pixels;
	}
}

// Sprite mode 2: a colour byte per row with the shift, OR and no-collision bits.
inline void paint_mode2(v9938_state *s, uint32_t bits, int width, int x, int magnify, uint8_t c, int count)
{
	if (c & 0x80)
		x -= 32;
	const uint8_t colour = c & 15;
	const bool opaque0 = (s->control_regs[8] & 0x20) != 0;
	const int pixels = magnify ? 2 : 1;
	for (int bit = 0; bit < width; bit++, bits <<= 1)
	{
		const bool set = (bits & 0x8000) != 0;
		for (int n = 0; n < pixels; n++, x++)
		{
			if (x < 0 || x > 255)
				continue;
			uint8_t &cell = s->sprite_line[x];
			if (!set || (cell & 0x10))
			{
				if (!(c & 0x40) && (cell & 0x20))
					cell |= 0x10;
			}
			else if (colour != 0 || opaque0)
			{
				if (c & 0x40)
					cell |= colour;
				else if (cell & 0x20)
					cell |= 0x10;
				else
					cell |= uint8_t(colour | 0x20);
				cell |= 0x80;
			}
			if (!(c & 0x60) && set)
			{
				if (cell & 0x40)
				{
					if (count <= 7)
						s->status_regs[0] |= 0x20;
				}
				else
					cell |= 0x40;
			}
		}
	}
}

template <int Mode>
void collect(v9938_state *s, int p)
{
	memset(s->sprite_line, 0, sizeof(s->sprite_line));
	const uint8_t *r = s->control_regs;
	if (r[8] & 0x02)
		return;

	const sprite_memory mem{ s->vram, s->mode == V9938_MODE_GRAPHIC6 || s->mode == V9938_MODE_GRAPHIC7 };
	const int end_marker = (Mode == 1) ? 0xd0 : 0xd8;
	const int limit = (Mode == 1) ? 4 : 8;
	const uint32_t attributes = (uint32_t(r[11]) << 15) + ((uint32_t(Mode == 1 ? r[5] : (r[5] & 0xfc))) << 7);
	const uint32_t colours = (uint32_t(r[11]) << 15) + ((uint32_t(r[5]) & 0xf8) << 7);
	const uint32_t colour_mask = ((uint32_t(r[5]) & 3) << 3) | 7;
	const uint32_t patterns = uint32_t(r[6]) << 11;
	const bool large = (r[1] & 0x02) != 0;
	const int magnify = r[1] & 0x01;
	const int height = (large ? 16 : 8) << magnify;

	int count = 0;
	bool plain_seen = false;
	int j;
	for (j = 0; j < 32; j++)
	{
		const uint32_t attr = attributes + uint32_t(j) * 4;
		const int y = mem(attr);
		if (y == end_marker)
			break;
		const int k = (y - r[23]) & 0xff;
		const int top = (k > end_marker) ? k - 255 : k + 1;
		if (p < top || p > top + height - 1)
			continue;
		if (count == limit)
		{
			if (!(s->status_regs[0] & 0x40))
				s->status_regs[0] = uint8_t((s->status_regs[0] & 0xa0) | j | 0x40);
			if (s->sprite_limit)
				break;
		}
		const int row = (p - top) >> magnify;
		uint32_t number = mem(attr + 2);
		if (large)
			number &= 0xfc;
		uint32_t bits = uint32_t(mem(patterns + number * 8 + row)) << 8;
		if (large)
			bits |= mem(patterns + number * 8 + row + 16);
		const int x = mem(attr + 1);

		if (Mode == 1)
			paint_mode1(s, bits, large ? 16 : 8, x, magnify, mem(attr + 3), count);
		else
		{
			const uint8_t c = mem(colours + ((uint32_t(j) & colour_mask) << 4) + uint32_t(row));
			if (!(c & 0x40))
				plain_seen = true;
			if (!(c & 0x40) || plain_seen)
				paint_mode2(s, bits, large ? 16 : 8, x, magnify, c, count);
		}
		count++;
	}
	if (j > 31)
		j = 31;
	if (!(s->status_regs[0] & 0x40))
		s->status_regs[0] = uint8_t((s->status_regs[0] & 0xa0) | j);
}

// Paints every visible sprite pixel of the buffer: `pens` gives the two row pixels of
// a buffer byte (the low-resolution row takes the first).
template <int Size, typename Pens>
inline void draw(v9938_state *s, uint16_t *row, Pens pens)
{
	uint16_t *out = row + s->offset_x * (Size == 0 ? 2 : 1);
	for (int x = 0; x < 256; x++)
	{
		const uint8_t b = s->sprite_line[x];
		if (b & 0x80)
		{
			uint16_t a, c;
			pens(b, a, c);
			if (Size == 0)
			{
				out[2 * x] = a;
				out[2 * x + 1] = c;
			}
			else
				out[x] = a;
		}
	}
}

// Graphic 7 sprites show fixed colours, as 9-bit machine pens.
const uint16_t graphic7_sprite_pens[16] = {
	0x000, 0x002, 0x0c0, 0x0c2, 0x030, 0x032, 0x0f0, 0x0f2, 0x1e2, 0x007, 0x1c0, 0x1c7, 0x038, 0x03f, 0x1f8, 0x1ff
};

} // namespace

void v9938_sprite_collect_mode1(v9938_state *s, int p) { collect<1>(s, p); }
void v9938_sprite_collect_mode2(v9938_state *s, int p) { collect<2>(s, p); }

template <int Size>
void v9938_sprite_draw_palette(v9938_state *s, uint16_t *row)
{
	const v9938_line_pens pens(s);
	draw<Size>(s, row, [&pens](uint8_t b, uint16_t &a, uint16_t &c) { a = c = pens.pen[b & 15]; });
}

template <int Size>
void v9938_sprite_draw_graphic5(v9938_state *s, uint16_t *row)
{
	draw<Size>(s, row, [s](uint8_t b, uint16_t &a, uint16_t &c) {
		a = v9938_pen(s, (b >> 2) & 3);
		c = v9938_pen(s, b & 3);
	});
}

template <int Size>
void v9938_sprite_draw_graphic7(v9938_state *s, uint16_t *row)
{
	draw<Size>(s, row, [s](uint8_t b, uint16_t &a, uint16_t &c) { a = c = v9938_machine_pen(s, graphic7_sprite_pens[b & 15]); });
}

template void v9938_sprite_draw_palette<0>(v9938_state *, uint16_t *);
template void v9938_sprite_draw_palette<1>(v9938_state *, uint16_t *);
template void v9938_sprite_draw_graphic5<0>(v9938_state *, uint16_t *);
template void v9938_sprite_draw_graphic5<1>(v9938_state *, uint16_t *);
template void v9938_sprite_draw_graphic7<0>(v9938_state *, uint16_t *);
template void v9938_sprite_draw_graphic7<1>(v9938_state *, uint16_t *);
