// The test's own model of the NMK 16-bit video, computed from the hardware description
// and never from the driver's drawing code: the 4-bit packed tile layouts, the two
// palette word formats, scrolled tile layers and the four sprite passes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace nmk16model {

// One graphics set: tiles of 8x8 (32 bytes) or 16x16 (four 8x8 quadrants, 128 bytes),
// pen = high nibble for even x, low nibble for odd x.
struct gfx_set
{
	const std::vector<uint8_t> *data = nullptr;
	int size = 8;
	int color_base = 0;
	int color_codes = 16;

	int total() const { return int(data->size()) / (size == 8 ? 32 : 128); }
	int pen(uint32_t code, int x, int y) const
	{
		code %= uint32_t(total());
		size_t byte;
		if (size == 8)
			byte = size_t(code) * 32 + size_t(y) * 4 + size_t(x / 2);
		else
			byte = size_t(code) * 128 + (x >= 8 ? 64 : 0) + size_t(y) * 4 + size_t((x & 7) / 2);
		const uint8_t b = (*data)[byte];
		return (x & 1) ? (b & 0x0f) : (b >> 4);
	}
	int pen_index(uint32_t color, int pen) const { return color_base + int(color % uint32_t(color_codes)) * 16 + pen; }
};

enum class palette_format { rgbx, xxxx };

inline uint32_t palette_rgb(uint16_t d, palette_format format)
{
	if (format == palette_format::xxxx)
	{
		auto c4 = [](int v) { return uint32_t(v & 15) * 0x11; };
		return c4(d >> 12) << 16 | c4(d >> 8) << 8 | c4(d >> 4);
	}
	auto c5 = [](uint32_t v) { return (v << 3) | (v >> 2); };
	const uint32_t r = ((d >> 11) & 0x1e) | ((d >> 3) & 1);
	const uint32_t g = ((d >> 7) & 0x1e) | ((d >> 2) & 1);
	const uint32_t b = ((d >> 3) & 0x1e) | ((d >> 1) & 1);
	return c5(r) << 16 | c5(g) << 8 | c5(b);
}

// A screen of pen indexes (-1 = nothing drawn yet).
struct screen
{
	int width, height;
	std::vector<int> pens;
	screen(int w, int h) : width(w), height(h), pens(size_t(w) * h, -1) {}
	int &at(int x, int y) { return pens[size_t(y) * width + x]; }
};

// A tile layer: the word at a map position gives code (bank applied by the caller) and
// colour; scroll x may differ per screen line. Flipped, screen pixel (x, y) shows map
// pixel (screen width - 1 - x + scroll x, screen height - 1 - y + scroll y).
struct layer
{
	gfx_set gfx;
	int cols, rows;
	std::function<uint32_t(int col, int row, int &color)> tile;   // code at a map position
	std::function<int(int line)> scrollx;
	int scrolly = 0;
	int transparent = -1;
	bool flip = false;
	int screen_width = 256, screen_height = 256;

	void draw(screen &s) const
	{
		const int w = cols * gfx.size, h = rows * gfx.size;
		for (int y = 0; y < s.height; y++)
			for (int x = 0; x < s.width; x++)
			{
				int mx = flip ? screen_width - 1 - x : x, my = flip ? screen_height - 1 - y : y;
				mx = ((mx + scrollx(y)) % w + w) % w;
				my = ((my + scrolly) % h + h) % h;
				int color = 0;
				const uint32_t code = tile(mx / gfx.size, my / gfx.size, color);
				const int px = mx % gfx.size, py = my % gfx.size;
				const int pen = gfx.pen(code, px, py);
				if (pen != transparent)
					s.at(x, y) = gfx.pen_index(uint32_t(color), pen);
			}
	}
};

struct sprite
{
	uint16_t w[8];
};

enum class sprite_flips { none, per_sprite, per_sprite_reversed };

// The four passes p = 3..0 over the list, as the hardware description gives them.
inline void draw_sprites(screen &s, const gfx_set &gfx, const std::vector<sprite> &list, int x_offset, bool screen_flip,
                         bool any_enable, sprite_flips flips)
{
	for (int p = 3; p >= 0; p--)
		for (const sprite &e : list)
		{
			const bool enabled = (e.w[0] & 1) || (any_enable && e.w[0] != 0);
			if (!enabled || ((e.w[0] >> 6) & 3) != p)
				continue;
			const int w = e.w[1] & 15, h = (e.w[1] >> 4) & 15;
			uint32_t code = e.w[3];
			int sx = (e.w[4] & 0x1ff) + x_offset, sy = e.w[6] & 0x1ff, step = 16;
			if (screen_flip)
			{
				sx = 368 - sx;
				sy = 240 - sy;
				step = -16;
			}
			int fx = screen_flip, fy = screen_flip;
			if (flips != sprite_flips::none)
			{
				fx = ((e.w[1] >> 8) & 1) ^ int(screen_flip);
				fy = ((e.w[1] >> 9) & 1) ^ int(screen_flip);
			}
			int xstep = step, ystep = step;
			if (flips == sprite_flips::per_sprite_reversed)
			{
				if (fx)
				{
					sx += w * step;
					xstep = -step;
				}
				if (fy)
				{
					sy += h * step;
					ystep = -step;
				}
			}
			int y = sy;
			for (int row = 0; row <= h; row++, y += ystep)
			{
				int x = sx;
				for (int col = 0; col <= w; col++, x += xstep, code++)
				{
					const int dx = ((x + 16) & 0x1ff) - 16, dy = y & 0x1ff;
					for (int ty = 0; ty < 16; ty++)
						for (int tx = 0; tx < 16; tx++)
						{
							const int px = dx + tx, py = dy + ty;
							if (px < 0 || py < 0 || px >= s.width || py >= s.height)
								continue;
							const int pen = gfx.pen(code, fx ? 15 - tx : tx, fy ? 15 - ty : ty);
							if (pen != 15)
								s.at(px, py) = gfx.pen_index(e.w[7], pen);
						}
				}
			}
		}
}

// nmk_bg_scan: the memory index of a background map position.
inline uint32_t bg_scan(int col, int row)
{
	return uint32_t((row & 0x0f) + ((col & 0xff) << 4) + ((col & 0x300) << 5) + ((row & 0x70) << 8));
}

} // namespace nmk16model
