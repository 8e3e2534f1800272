// The test's own model of the Pac-Man family's video, computed from the hardware
// description and never from the driver's drawing code: colour PROM levels, the
// 512-entry colour table, the 2-bit tile and sprite layouts and the eight sprites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corefile.h"
#include "png.h"
#include "render.h"

struct model_sprite
{
	uint8_t code, flipx, flipy, color, xbyte, ybyte;
};

struct pacman_video_model
{
	const std::vector<uint8_t> &gfx;      // "gfx1": tiles, then sprites at sprite_base
	const std::vector<uint8_t> &proms;    // 32 colour bytes, then the lookup bytes
	uint32_t sprite_base;
	int charbank = 0, spritebank = 0, palettebank = 0, colortablebank = 0;
	int y_adjust = 1;                     // added to the Y of sprites 0-2

	// RGB of one pen of a colour code (0-127): resistor levels of 3, 3 and 2 bits
	uint32_t rgb(int code, int pen) const
	{
		static const uint8_t level3[8] = { 0x00, 0x21, 0x47, 0x68, 0x97, 0xb8, 0xde, 0xff };
		static const uint8_t level2[4] = { 0x00, 0x51, 0xae, 0xff };
		const int entry = code * 4 + pen;
		const int base = (proms[0x20 + (entry & 0xff)] & 0x0f) + (entry >= 256 ? 16 : 0);
		const uint8_t c = proms[base];
		return uint32_t(level3[c & 7]) << 16 | uint32_t(level3[(c >> 3) & 7]) << 8 | level2[c >> 6];
	}
	// a sprite pen shows nothing where its entry without the palette bank is base colour 0
	bool transparent(int code, int pen) const { return (proms[0x20 + (((code & 0x3f) * 4 + pen) & 0xff)] & 0x0f) == 0; }

	int code_of(int low5) const { return (low5 & 0x1f) | (colortablebank << 5) | (palettebank << 6); }

	static int pen_of(uint8_t b, int bit) { return ((b >> (7 - bit)) & 1) << 1 | ((b >> (3 - bit)) & 1); }
	int tile_pen(int tile, int x, int y) const
	{
		return pen_of(gfx[(tile + 256 * charbank) * 16 + (x < 4 ? 8 : 0) + y], x & 3);
	}
	int sprite_pen(int sprite, int x, int y) const
	{
		static const int group_base[4] = { 8, 16, 24, 0 };
		const size_t byte = sprite_base + size_t(sprite + 64 * spritebank) * 64 + group_base[x / 4] + (y < 8 ? y : 32 + y - 8);
		return pen_of(gfx[byte], x & 3);
	}

	// Sprites 7 down to 0 with their wrapped copies, clipped to x 16-271, y 0-223.
	void draw_sprites(std::vector<uint32_t> &screen, int width, const model_sprite *sprites) const
	{
		for (int n = 7; n >= 0; n--)
		{
			const model_sprite &s = sprites[n];
			const int sy = s.ybyte - 31 + (n <= 2 ? y_adjust : 0);
			const int code = code_of(s.color);
			for (int sx : { 272 - s.xbyte, 272 - s.xbyte - 256 })
				for (int y = 0; y < 16; y++)
					for (int x = 0; x < 16; x++)
					{
						const int px = sx + x, py = sy + y;
						if (px < 16 || px > 271 || py < 0 || py > 223)
							continue;
						const int pen = sprite_pen(s.code, s.flipx ? 15 - x : x, s.flipy ? 15 - y : y);
						if (!transparent(code, pen))
							screen[size_t(py) * width + px] = rgb(code, pen);
					}
		}
	}
};

// The RGB pixels of a PNG file, row by row; false when it cannot be read.
inline bool read_png_pixels(const std::string &path, int &width, int &height, std::vector<uint32_t> &pixels)
{
	core_file *file;
	if (core_file_open(path.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
		return false;
	bitmap *bm = nullptr;
	const png_error err = png_read_bitmap(file, &bm);
	core_file_close(file);
	if (err != PNGERR_NONE)
		return false;
	width = bm->width;
	height = bm->height;
	pixels.resize(size_t(width) * height);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			pixels[size_t(y) * width + x] = *BITMAP_ADDR32(bm, y, x) & 0xffffff;
	bitmap_free(bm);
	return true;
}

// A snapshot or window of these ROT90 boards shows the screen turned for the cabinet: 224
// wide and 288 high, board pixel (x, y) at (223 - y, x). Read back in the board's own
// orientation, 288 wide and 224 high; false when the file cannot be read or has another size.
inline void board_from_turned(const std::vector<uint32_t> &turned, std::vector<uint32_t> &board)
{
	board.assign(size_t(288) * 224, 0);
	for (int y = 0; y < 224; y++)
		for (int x = 0; x < 288; x++)
			board[size_t(y) * 288 + x] = turned[size_t(x) * 224 + (223 - y)];
}
inline bool read_board_snapshot(const std::string &path, std::vector<uint32_t> &board)
{
	int width = 0, height = 0;
	std::vector<uint32_t> turned;
	if (!read_png_pixels(path, width, height, turned) || width != 224 || height != 288)
		return false;
	board_from_turned(turned, board);
	return true;
}

// A colour as a screen shows it: through the colour tables of a screen container with
// the default brightness, contrast and gamma.
inline uint32_t as_shown(uint32_t rgb)
{
	static const render_container *defaults = render_container_alloc(nullptr);
	auto v = [](uint32_t i) { return uint32_t(uint8_t(defaults->bcglookup256[0][i])); };
	return (v((rgb >> 16) & 0xff) << 16) | (v((rgb >> 8) & 0xff) << 8) | v(rgb & 0xff);
}

// Pixels that differ from the model's colours as a screen shows them, and where the
// first one is.
inline int count_wrong(const std::vector<uint32_t> &expected, const std::vector<uint32_t> &got, int width, std::string &first)
{
	int wrong = 0;
	for (size_t i = 0; i < expected.size() && i < got.size(); i++)
		if (as_shown(expected[i]) != got[i] && wrong++ == 0)
			first = "(" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
	return wrong + int(expected.size() != got.size());
}
