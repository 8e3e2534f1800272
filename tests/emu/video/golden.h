// Pictures compared with golden PNGs kept beside the tests (tests/emu/video/golden).
// A mismatch writes the actual picture next to the golden one as NAME.actual.png; a
// missing golden picture is written (and the check passes) only when the environment
// sets KIVO_UPDATE_GOLDEN.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bitmap.h"
#include "corefile.h"
#include "png.h"
#include "utilpal.h"

inline std::string golden_path(const std::string &name, const char *suffix = ".png")
{
	return std::string(KIVO_SOURCE_DIR) + "/tests/emu/video/golden/" + name + suffix;
}

// Entries of the palette's colour array: its colours and the black and white after them.
inline uint32_t golden_colour_count(palette_t *palette)
{
	return palette_get_white_entry(palette) + 1;
}

inline bool golden_write(const std::string &path, bitmap *bm, palette_t *palette)
{
	core_file *file = nullptr;
	if (core_file_open(path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file) != FILERR_NONE)
		return false;
	const png_error err = png_write_bitmap(file, nullptr, bm, int(golden_colour_count(palette)),
	                                       palette_get_adjusted_colors(palette));
	core_file_close(file);
	return err == PNGERR_NONE;
}

// The 16-bit indexed picture, through the palette, against the golden PNG of the name.
inline ::testing::AssertionResult matches_golden(const std::string &name, bitmap *bm, palette_t *palette)
{
	const std::string path = golden_path(name);
	core_file *file = nullptr;
	bitmap *golden = nullptr;
	if (core_file_open(path.c_str(), OPEN_FLAG_READ, &file) == FILERR_NONE)
	{
		if (png_read_bitmap(file, &golden) != PNGERR_NONE)
			golden = nullptr;
		core_file_close(file);
	}
	if (golden == nullptr)
	{
		if (std::getenv("KIVO_UPDATE_GOLDEN") != nullptr && golden_write(path, bm, palette))
			return ::testing::AssertionSuccess();
		golden_write(golden_path(name, ".actual.png"), bm, palette);
		return ::testing::AssertionFailure() << "no golden picture " << path;
	}

	const rgb_t *colours = palette_get_adjusted_colors(palette);
	const uint32_t count = golden_colour_count(palette);
	std::string diff;
	if (golden->width != bm->width || golden->height != bm->height)
		diff = "size " + std::to_string(bm->width) + "x" + std::to_string(bm->height) + ", golden " +
		       std::to_string(golden->width) + "x" + std::to_string(golden->height);
	for (int y = 0; diff.empty() && y < bm->height; y++)
		for (int x = 0; x < bm->width; x++)
		{
			const uint16_t pen = *BITMAP_ADDR16(bm, y, x);
			const rgb_t actual = (pen < count) ? colours[pen] & 0xffffff : 0xffffffff;
			const rgb_t expected = *BITMAP_ADDR32(golden, y, x) & 0xffffff;
			if (actual != expected)
			{
				char text[96];
				snprintf(text, sizeof(text), "first difference at (%d, %d): %06x, golden %06x", x, y, actual, expected);
				diff = text;
				break;
			}
		}
	bitmap_free(golden);
	if (diff.empty())
		return ::testing::AssertionSuccess();
	golden_write(golden_path(name, ".actual.png"), bm, palette);
	return ::testing::AssertionFailure() << name << ": " << diff << " (actual picture in " << golden_path(name, ".actual.png") << ")";
}
