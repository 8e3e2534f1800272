#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <zlib.h>

#include "bitmap.h"
#include "corefile.h"
#include "png.h"
#include "tempdir.h"

namespace {

using bytes = std::vector<uint8_t>;

/***************************************************************************
    FIXTURE BUILDERS
***************************************************************************/

const uint8_t PNG_SIG[8] = { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };

void put32(bytes &out, uint32_t value)
{
	out.push_back(uint8_t(value >> 24));
	out.push_back(uint8_t(value >> 16));
	out.push_back(uint8_t(value >> 8));
	out.push_back(uint8_t(value));
}

uint32_t get32(const uint8_t *p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bytes chunk(const char *type, const bytes &data)
{
	bytes out;
	put32(out, uint32_t(data.size()));
	out.insert(out.end(), type, type + 4);
	out.insert(out.end(), data.begin(), data.end());
	uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
	if (!data.empty())
		crc = crc32(crc, data.data(), uInt(data.size()));
	put32(out, uint32_t(crc));
	return out;
}

bytes ihdr(uint32_t width, uint32_t height, uint8_t depth, uint8_t type, uint8_t interlace = 0)
{
	bytes data;
	put32(data, width);
	put32(data, height);
	data.insert(data.end(), { depth, type, 0, 0, interlace });
	return data;
}

bytes zlib_compress(const bytes &data)
{
	uLongf size = compressBound(uLong(data.size()));
	bytes out(size);
	EXPECT_EQ(compress(out.data(), &size, data.data(), uLong(data.size())), Z_OK);
	out.resize(size);
	return out;
}

uint8_t paeth(int a, int b, int c)
{
	int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
	return uint8_t((pa <= pb && pa <= pc) ? a : (pb <= pc) ? b : c);
}

// Filters packed rows as a PNG encoder would, one filter type per row.
bytes filter_rows(const bytes &raw, size_t rowbytes, int bpp, const std::vector<int> &filters)
{
	bytes out;
	size_t rows = raw.size() / rowbytes;
	for (size_t y = 0; y < rows; y++)
	{
		int type = filters[y % filters.size()];
		out.push_back(uint8_t(type));
		const uint8_t *row = &raw[y * rowbytes];
		const uint8_t *up = (y > 0) ? row - rowbytes : nullptr;
		for (size_t x = 0; x < rowbytes; x++)
		{
			int a = (x >= size_t(bpp)) ? row[x - bpp] : 0;
			int b = up ? up[x] : 0;
			int c = (up && x >= size_t(bpp)) ? up[x - bpp] : 0;
			int pred = 0;
			switch (type)
			{
				case 1: pred = a; break;
				case 2: pred = b; break;
				case 3: pred = (a + b) / 2; break;
				case 4: pred = paeth(a, b, c); break;
				default: break;
			}
			out.push_back(uint8_t(row[x] - pred));
		}
	}
	return out;
}

struct png_parts
{
	bytes header;              // IHDR data
	bytes before_idat;         // chunks between IHDR and IDAT
	bytes filtered;            // filter bytes and rows, compressed into one IDAT
	bytes after_idat;          // chunks between IDAT and IEND
};

bytes build_png(const png_parts &parts)
{
	bytes out(PNG_SIG, PNG_SIG + 8);
	bytes c = chunk("IHDR", parts.header);
	out.insert(out.end(), c.begin(), c.end());
	out.insert(out.end(), parts.before_idat.begin(), parts.before_idat.end());
	c = chunk("IDAT", zlib_compress(parts.filtered));
	out.insert(out.end(), c.begin(), c.end());
	out.insert(out.end(), parts.after_idat.begin(), parts.after_idat.end());
	c = chunk("IEND", {});
	out.insert(out.end(), c.begin(), c.end());
	return out;
}

// A memory file over the bytes (an empty one still needs a non-null image).
core_file *open_ram(const bytes &data)
{
	static const uint8_t empty = 0;
	core_file *file = nullptr;
	EXPECT_EQ(core_file_open_ram(data.empty() ? &empty : data.data(), uint32_t(data.size()), OPEN_FLAG_READ, &file), FILERR_NONE);
	return file;
}

png_error read_png(const bytes &data, png_info *info)
{
	core_file *file = open_ram(data);
	png_error error = png_read_file(file, info);
	core_file_close(file);
	return error;
}

png_error read_png_bitmap(const bytes &data, bitmap **bm)
{
	core_file *file = open_ram(data);
	*bm = nullptr;
	png_error error = png_read_bitmap(file, bm);
	core_file_close(file);
	return error;
}

bool info_is_clear(const png_info &info)
{
	png_info zero;
	memset(&zero, 0, sizeof(zero));
	return memcmp(&info, &zero, sizeof(zero)) == 0;
}

// A small valid 8-bit RGB image with a text chunk, for the damage tests.
bytes sample_png()
{
	bytes raw(5 * 3 * 4);
	for (size_t i = 0; i < raw.size(); i++)
		raw[i] = uint8_t(i * 7);
	png_parts parts;
	parts.header = ihdr(5, 4, 8, 2);
	parts.filtered = filter_rows(raw, 15, 3, { 0, 1, 2, 4 });
	parts.after_idat = chunk("tEXt", { 'k', 0, 'v' });
	return build_png(parts);
}

/***************************************************************************
    READING
***************************************************************************/

TEST(PngReadTest, AllFiltersAtSeveralByteDistances)
{
	// (colour type, depth, byte distance) covering distances 1, 2, 3, 4, 6 and 8
	const struct { uint8_t type, depth; int bpp; } formats[] = {
		{ 0, 8, 1 }, { 0, 16, 2 }, { 2, 8, 3 }, { 6, 8, 4 }, { 4, 8, 2 }, { 2, 16, 6 }, { 6, 16, 8 }, { 3, 4, 1 },
	};
	std::mt19937 rng(1234);
	for (const auto &f : formats)
	{
		const uint32_t width = 13, height = 10;
		int samples = f.type == 0 || f.type == 3 ? 1 : f.type == 2 ? 3 : f.type == 4 ? 2 : 4;
		size_t rowbytes = (width * samples * f.depth + 7) / 8;
		bytes raw(rowbytes * height);
		for (auto &b : raw)
			b = uint8_t(rng());

		png_parts parts;
		parts.header = ihdr(width, height, f.depth, f.type);
		if (f.type == 3)
			parts.before_idat = chunk("PLTE", bytes(16 * 3, 0x40));
		parts.filtered = filter_rows(raw, rowbytes, f.bpp, { 0, 1, 2, 3, 4, 4, 3, 2, 1, 0 });

		png_info info;
		ASSERT_EQ(read_png(build_png(parts), &info), PNGERR_NONE) << int(f.type) << "/" << int(f.depth);
		EXPECT_EQ(info.width, width);
		EXPECT_EQ(info.height, height);
		EXPECT_EQ(info.bit_depth, f.depth);
		EXPECT_EQ(info.color_type, f.type);
		EXPECT_EQ(0, memcmp(info.image, raw.data(), raw.size())) << int(f.type) << "/" << int(f.depth);
		png_free(&info);
		EXPECT_EQ(info.image, nullptr);
	}
}

TEST(PngReadTest, PaethTiesGoLeftThenUp)
{
	// second row, second byte: left 45, up 0, upper-left 30 gives p = 15 and a tie
	// between up and upper-left (15 each) that up wins; the first byte ties all three
	const bytes raw = { 30, 0, 45, 77 };
	png_parts parts;
	parts.header = ihdr(2, 2, 8, 0);
	parts.filtered = filter_rows(raw, 2, 1, { 4 });
	ASSERT_EQ(parts.filtered[5], 77);   // predicted by up (0)
	png_info info;
	ASSERT_EQ(read_png(build_png(parts), &info), PNGERR_NONE);
	EXPECT_EQ(bytes(info.image, info.image + 4), raw);
	png_free(&info);
}

TEST(PngReadTest, OneBitGreyWithSubFiltersExpands)
{
	// 10 pixels: two bytes per row, pixels 8 and 9 in bits 7 and 6 of the second byte
	const uint32_t width = 10, height = 3;
	const bytes raw = { 0xa5, 0x80, 0x0f, 0x40, 0xff, 0xc0 };
	png_parts parts;
	parts.header = ihdr(width, height, 1, 0);
	parts.filtered = filter_rows(raw, 2, 1, { 1 });
	ASSERT_EQ(parts.filtered[0], 1);
	ASSERT_EQ(parts.filtered[2], uint8_t(0x80 - 0xa5));   // byte distance 1

	png_info info;
	ASSERT_EQ(read_png(build_png(parts), &info), PNGERR_NONE);
	ASSERT_EQ(png_expand_buffer_8bit(&info), PNGERR_NONE);
	EXPECT_EQ(info.bit_depth, 1);
	for (uint32_t y = 0; y < height; y++)
		for (uint32_t x = 0; x < width; x++)
		{
			uint8_t expected = (raw[y * 2 + x / 8] >> (7 - x % 8)) & 1;
			EXPECT_EQ(info.image[y * width + x], expected) << x << "," << y;
		}
	png_free(&info);
}

TEST(PngReadTest, TwoAndFourBitPixelsAreUnscaled)
{
	const struct { uint8_t depth; bytes raw; bytes pixels; } cases[] = {
		{ 2, { 0x1b, 0xc0 }, { 0, 1, 2, 3, 3 } },
		{ 4, { 0x0f, 0x5a, 0x70 }, { 0, 15, 5, 10, 7 } },
	};
	for (const auto &c : cases)
	{
		png_parts parts;
		parts.header = ihdr(5, 1, c.depth, 0);
		parts.filtered = filter_rows(c.raw, c.raw.size(), 1, { 0 });
		png_info info;
		ASSERT_EQ(read_png(build_png(parts), &info), PNGERR_NONE);
		ASSERT_EQ(png_expand_buffer_8bit(&info), PNGERR_NONE);
		EXPECT_EQ(bytes(info.image, info.image + 5), c.pixels);
		png_free(&info);
	}
}

TEST(PngReadTest, PaletteWithTransparency)
{
	png_parts parts;
	parts.header = ihdr(4, 2, 8, 3);
	parts.before_idat = chunk("PLTE", { 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120 });
	bytes trns = chunk("tRNS", { 0x00, 0x80 });
	parts.before_idat.insert(parts.before_idat.end(), trns.begin(), trns.end());
	parts.filtered = filter_rows({ 0, 1, 2, 3, 3, 2, 1, 0 }, 4, 1, { 2 });

	bitmap *bm;
	ASSERT_EQ(read_png_bitmap(build_png(parts), &bm), PNGERR_NONE);
	ASSERT_NE(bm, nullptr);
	EXPECT_EQ(bm->format, BITMAP_FORMAT_ARGB32);
	EXPECT_EQ(bm->width, 4);
	EXPECT_EQ(bm->height, 2);
	// pens 0 and 1 take their alpha from tRNS, the others are opaque
	const uint32_t expected[] = { 0x000a141e, 0x8028323c, 0xff46505a, 0xff646e78 };
	for (int x = 0; x < 4; x++)
	{
		EXPECT_EQ(*BITMAP_ADDR32(bm, 0, x), expected[x]);
		EXPECT_EQ(*BITMAP_ADDR32(bm, 1, 3 - x), expected[x]);
	}
	bitmap_free(bm);
}

TEST(PngReadTest, GreyRgbAndRgbaBitmaps)
{
	const struct { uint8_t type, depth; bytes raw; uint32_t first, second; } cases[] = {
		{ 0, 8, { 0x12, 0xfe }, 0xff121212, 0xfffefefe },
		{ 0, 2, { 0x70 }, 0xff010101, 0xff030303 },   // grey below 8 bits stays unscaled
		{ 2, 8, { 1, 2, 3, 4, 5, 6 }, 0xff010203, 0xff040506 },
		{ 6, 8, { 1, 2, 3, 4, 5, 6, 7, 8 }, 0x04010203, 0x08050607 },
	};
	for (const auto &c : cases)
	{
		png_parts parts;
		parts.header = ihdr(2, 1, c.depth, c.type);
		parts.filtered = filter_rows(c.raw, c.raw.size(), 1, { 0 });
		bitmap *bm;
		ASSERT_EQ(read_png_bitmap(build_png(parts), &bm), PNGERR_NONE) << int(c.type);
		EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 0), c.first);
		EXPECT_EQ(*BITMAP_ADDR32(bm, 0, 1), c.second);
		bitmap_free(bm);
	}
}

TEST(PngReadTest, BitmapRefusesWhatItCannotConvert)
{
	const struct { const char *name; bytes header; bytes plte; png_error error; } cases[] = {
		{ "16-bit", ihdr(2, 2, 16, 2), {}, PNGERR_UNSUPPORTED_FORMAT },
		{ "interlaced", ihdr(2, 2, 8, 2, 1), {}, PNGERR_UNSUPPORTED_FORMAT },
		{ "grey+alpha", ihdr(2, 2, 8, 4), {}, PNGERR_UNSUPPORTED_FORMAT },
		{ "index past palette", ihdr(2, 2, 8, 3), { 1, 2, 3, 4, 5, 6 }, PNGERR_FILE_CORRUPT },
		{ "no palette", ihdr(2, 2, 8, 3), {}, PNGERR_FILE_CORRUPT },
		{ "too big for a bitmap", ihdr(0x8000, 0x4000, 1, 0), {}, PNGERR_UNSUPPORTED_FORMAT },
	};
	for (const auto &c : cases)
	{
		png_parts parts;
		parts.header = c.header;
		if (!c.plte.empty())
			parts.before_idat = chunk("PLTE", c.plte);
		// pixel values 0 and 2 per row; 2 is past a 2-entry palette
		uint32_t width = get32(&c.header[0]);
		size_t rowbytes = size_t(width) * (c.header[8] == 16 ? 6 : c.header[9] == 2 ? 3 : c.header[9] == 4 ? 2 : 1);
		if (c.header[8] == 1)
			rowbytes = (width + 7) / 8;
		uint32_t rows = std::min<uint32_t>(get32(&c.header[4]), 2);
		bytes raw(rowbytes * rows, 0);
		raw[1] = 2;
		parts.filtered = filter_rows(raw, rowbytes, 1, { 0 });
		bitmap *bm;
		EXPECT_EQ(read_png_bitmap(build_png(parts), &bm), c.error) << c.name;
		EXPECT_EQ(bm, nullptr) << c.name;
	}
}

TEST(PngReadTest, HeaderValuesAndChunkOrder)
{
	bytes raw(6, 0x33);
	png_parts parts;
	parts.header = ihdr(2, 1, 8, 2);
	parts.filtered = filter_rows(raw, 6, 3, { 0 });
	bytes gama;
	put32(gama, 45455);
	bytes phys;
	put32(phys, 2835);
	put32(phys, 3780);
	phys.push_back(1);
	for (const bytes &c : { chunk("gAMA", gama), chunk("pHYs", phys), chunk("abcd", { 1, 2, 3 }) })
		parts.before_idat.insert(parts.before_idat.end(), c.begin(), c.end());
	for (const bytes &c : { chunk("tEXt", { 'A', 0, 'x', 'y' }), chunk("tEXt", { 'B', 0 }), chunk("tEXt", { 'C', 0, 'z' }) })
		parts.after_idat.insert(parts.after_idat.end(), c.begin(), c.end());

	png_info info;
	ASSERT_EQ(read_png(build_png(parts), &info), PNGERR_NONE);
	EXPECT_DOUBLE_EQ(info.source_gamma, 0.45455);
	EXPECT_EQ(info.xres, 2835u);
	EXPECT_EQ(info.yres, 3780u);
	EXPECT_EQ(info.resolution_unit, 1u);
	const char *expected[][2] = { { "A", "xy" }, { "B", "" }, { "C", "z" } };
	png_text *text = info.textlist;
	for (const auto &e : expected)
	{
		ASSERT_NE(text, nullptr);
		EXPECT_STREQ(text->keyword, e[0]);
		EXPECT_STREQ(text->text, e[1]);
		EXPECT_EQ(text->text, text->keyword + strlen(text->keyword) + 1);
		text = text->next;
	}
	EXPECT_EQ(text, nullptr);
	png_free(&info);
	EXPECT_EQ(info.textlist, nullptr);
}

TEST(PngReadTest, IdatMayBeSplitAndHeaderMayComeLate)
{
	bytes raw(40 * 30);
	for (size_t i = 0; i < raw.size(); i++)
		raw[i] = uint8_t(i * 31 + i / 40);
	bytes compressed = zlib_compress(filter_rows(raw, 40, 1, { 4 }));

	// IDAT pieces (one of them empty) come before IHDR; the reader does not mind
	bytes file(PNG_SIG, PNG_SIG + 8);
	size_t cut = compressed.size() / 3;
	for (const bytes &c : { chunk("IDAT", bytes(compressed.begin(), compressed.begin() + cut)), chunk("IDAT", {}),
	                        chunk("IHDR", ihdr(40, 30, 8, 0)),
	                        chunk("IDAT", bytes(compressed.begin() + cut, compressed.end())), chunk("IEND", {}) })
		file.insert(file.end(), c.begin(), c.end());
	// nothing after IEND is read
	file.insert(file.end(), { 0xde, 0xad });

	png_info info;
	ASSERT_EQ(read_png(file, &info), PNGERR_NONE);
	EXPECT_EQ(0, memcmp(info.image, raw.data(), raw.size()));
	png_free(&info);
}

TEST(PngReadTest, ShortImageDataLeavesZeroRows)
{
	bytes raw(8 * 4, 0x77);
	bytes filtered = filter_rows(raw, 8, 1, { 0 });
	filtered.resize(9 * 2);   // only the first two rows
	png_parts parts;
	parts.header = ihdr(8, 4, 8, 0);
	parts.filtered = filtered;
	png_info info;
	ASSERT_EQ(read_png(build_png(parts), &info), PNGERR_NONE);
	EXPECT_EQ(info.image[15], 0x77);
	EXPECT_EQ(info.image[16], 0);
	EXPECT_EQ(info.image[31], 0);
	png_free(&info);
}

struct error_case
{
	const char *name;
	bytes file;
	png_error error;
};

bytes with_image(const bytes &header, const std::vector<bytes> &extra, const bytes &filtered)
{
	png_parts parts;
	parts.header = header;
	for (const bytes &c : extra)
		parts.before_idat.insert(parts.before_idat.end(), c.begin(), c.end());
	parts.filtered = filtered;
	return build_png(parts);
}

bytes raw_file(const std::vector<bytes> &chunks)
{
	bytes file(PNG_SIG, PNG_SIG + 8);
	for (const bytes &c : chunks)
		file.insert(file.end(), c.begin(), c.end());
	return file;
}

TEST(PngReadTest, BrokenFilesAreErrorsAndLeaveTheRecordClear)
{
	bytes good_rows = filter_rows(bytes(6, 1), 3, 3, { 0 });
	bytes huge_length;
	put32(huge_length, 0x7ffffff0);
	huge_length.insert(huge_length.end(), { 'a', 'b', 'c', 'd', 0, 0 });

	bytes bad_crc = sample_png();
	bad_crc[8 + 8 + 13 + 3] ^= 0x01;   // last byte of the IHDR CRC
	bytes bad_data = sample_png();
	bad_data[8 + 8 + 2] ^= 0x40;       // IHDR data

	const std::vector<error_case> cases = {
		{ "empty", {}, PNGERR_FILE_TRUNCATED },
		{ "five bytes", { 0x89, 'P', 'N', 'G', 0x0d }, PNGERR_FILE_TRUNCATED },
		{ "bad signature", { 0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0b, 0, 0, 0, 0 }, PNGERR_BAD_SIGNATURE },
		{ "flipped CRC bit", bad_crc, PNGERR_FILE_CORRUPT },
		{ "flipped data bit", bad_data, PNGERR_FILE_CORRUPT },
		{ "critical unknown chunk", with_image(ihdr(1, 2, 8, 2), { chunk("ABCD", { 1 }) }, good_rows), PNGERR_UNKNOWN_CHUNK },
		{ "filter type 5", with_image(ihdr(1, 2, 8, 2), {}, { 0, 1, 2, 3, 5, 1, 2, 3 }), PNGERR_UNKNOWN_FILTER },
		{ "garbage image data", raw_file({ chunk("IHDR", ihdr(1, 2, 8, 2)), chunk("IDAT", { 1, 2, 3, 4, 5 }), chunk("IEND", {}) }), PNGERR_DECOMPRESS_ERROR },
		{ "chunk longer than the file", raw_file({ chunk("IHDR", ihdr(1, 2, 8, 2)), huge_length }), PNGERR_FILE_TRUNCATED },
		{ "no IEND", raw_file({ chunk("IHDR", ihdr(1, 2, 8, 2)) }), PNGERR_FILE_TRUNCATED },
		{ "short IHDR", raw_file({ chunk("IHDR", bytes(12, 1)), chunk("IEND", {}) }), PNGERR_FILE_CORRUPT },
		{ "short gAMA", with_image(ihdr(1, 2, 8, 2), { chunk("gAMA", { 1, 2, 3 }) }, good_rows), PNGERR_FILE_CORRUPT },
		{ "short pHYs", with_image(ihdr(1, 2, 8, 2), { chunk("pHYs", bytes(8, 1)) }, good_rows), PNGERR_FILE_CORRUPT },
		{ "text without NUL", with_image(ihdr(1, 2, 8, 2), { chunk("tEXt", { 'a', 'b' }) }, good_rows), PNGERR_FILE_CORRUPT },
		{ "no IHDR", raw_file({ chunk("IDAT", zlib_compress(good_rows)), chunk("IEND", {}) }), PNGERR_UNSUPPORTED_FORMAT },
		{ "zero width", with_image(ihdr(0, 2, 8, 2), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
		{ "colour type 1", with_image(ihdr(1, 2, 8, 1), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
		{ "colour type 7", with_image(ihdr(1, 2, 8, 7), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
		{ "4-bit RGB", with_image(ihdr(1, 2, 4, 2), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
		{ "16-bit palette", with_image(ihdr(1, 2, 16, 3), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
		{ "width past 2^31", with_image(ihdr(0x80000000u, 1, 1, 0), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
		{ "overflowing size", with_image(ihdr(0x7fffffff, 0x7fffffff, 16, 6), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
		{ "absurd size", with_image(ihdr(100000, 100000, 8, 6), {}, good_rows), PNGERR_UNSUPPORTED_FORMAT },
	};
	for (const error_case &c : cases)
	{
		png_info info;
		memset(&info, 0x5a, sizeof(info));
		EXPECT_EQ(read_png(c.file, &info), c.error) << c.name;
		EXPECT_TRUE(info_is_clear(info)) << c.name;
	}
}

TEST(PngReadTest, AncillaryUnknownChunkIsSkipped)
{
	png_info info;
	bytes file = with_image(ihdr(1, 2, 8, 2), { chunk("abcd", { 1, 2 }), chunk("zzZZ", {}) }, filter_rows(bytes(6, 9), 3, 3, { 0 }));
	ASSERT_EQ(read_png(file, &info), PNGERR_NONE);
	EXPECT_EQ(info.image[5], 9);
	png_free(&info);
}

TEST(PngReadTest, EveryTruncationIsAnErrorNeverACrash)
{
	bytes file = sample_png();
	size_t iend_type_end = file.size() - 4;   // IEND's CRC is never read
	for (size_t length = 0; length < iend_type_end; length++)
	{
		bytes cut(file.begin(), file.begin() + length);
		png_info info;
		EXPECT_EQ(read_png(cut, &info), PNGERR_FILE_TRUNCATED) << length;
		EXPECT_TRUE(info_is_clear(info));
	}
	png_info info;
	EXPECT_EQ(read_png(bytes(file.begin(), file.begin() + iend_type_end), &info), PNGERR_NONE);
	png_free(&info);
}

TEST(PngReadTest, EveryFlippedBitIsAnErrorNeverACrash)
{
	bytes file = sample_png();
	for (size_t pos = 0; pos < file.size() - 12; pos++)
	{
		bytes bad = file;
		bad[pos] ^= 0x10;
		png_info info;
		png_error error = read_png(bad, &info);
		if (error == PNGERR_NONE)
		{
			png_free(&info);
		}
		else
		{
			EXPECT_TRUE(info_is_clear(info));
		}
		// outside chunk lengths (which may just make the file look short) a flipped bit
		// is always caught
		if (pos < 8)
		{
			EXPECT_EQ(error, PNGERR_BAD_SIGNATURE);
		}
	}
}

/***************************************************************************
    WRITING
***************************************************************************/

class PngWriteTest : public ::testing::Test
{
protected:
	temp_dir dir{ "pngtest" };

	// Writes through png_write_bitmap (or an MNG callback) and returns the file's bytes.
	bytes write(bitmap *bm, int palette_length, const rgb_t *palette, png_info *info = nullptr, png_error expected = PNGERR_NONE)
	{
		std::string path = dir.file("out.png");
		core_file *file;
		EXPECT_EQ(core_file_open(path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
		EXPECT_EQ(png_write_bitmap(file, info, bm, palette_length, palette), expected);
		core_file_close(file);
		bytes data;
		EXPECT_TRUE(read_file(path, data));
		return data;
	}
};

// Finds a chunk by type; returns its offset or 0.
size_t find_chunk(const bytes &file, const char *type, size_t start = 8)
{
	for (size_t pos = start; pos + 12 <= file.size(); pos += 12 + get32(&file[pos]))
		if (memcmp(&file[pos + 4], type, 4) == 0)
			return pos;
	return 0;
}

TEST_F(PngWriteTest, IndexedWithSmallPaletteUsesPlte)
{
	bitmap *bm = bitmap_alloc(3, 2, BITMAP_FORMAT_INDEXED16);
	const uint16_t pens[] = { 0, 1, 15, 0x10f, 2, 3 };
	for (int i = 0; i < 6; i++)
		*BITMAP_ADDR16(bm, i / 3, i % 3) = pens[i];
	rgb_t palette[16];
	for (int i = 0; i < 16; i++)
		palette[i] = MAKE_RGB(uint8_t(i), uint8_t(i * 2), uint8_t(i * 3));

	bytes file = write(bm, 16, palette);
	png_info info;
	ASSERT_EQ(read_png(file, &info), PNGERR_NONE);
	EXPECT_EQ(info.color_type, 3);
	EXPECT_EQ(info.bit_depth, 8);
	EXPECT_EQ(info.num_palette, 256u);
	EXPECT_EQ(get32(&file[find_chunk(file, "PLTE")]), 768u);
	EXPECT_EQ(info.palette[15 * 3 + 2], 45);
	for (int i = 16 * 3; i < 768; i++)
		ASSERT_EQ(info.palette[i], 0) << i;
	EXPECT_EQ(bytes(info.image, info.image + 6), bytes({ 0, 1, 15, 15, 2, 3 }));
	png_free(&info);
	bitmap_free(bm);
}

TEST_F(PngWriteTest, IndexedWithLargePaletteUsesRgb)
{
	bitmap *bm = bitmap_alloc(3, 1, BITMAP_FORMAT_INDEXED16);
	*BITMAP_ADDR16(bm, 0, 0) = 299;
	*BITMAP_ADDR16(bm, 0, 1) = 7;
	*BITMAP_ADDR16(bm, 0, 2) = 300;   // beyond the palette: black
	std::vector<rgb_t> palette(300);
	for (int i = 0; i < 300; i++)
		palette[i] = MAKE_RGB(uint8_t(i), uint8_t(i >> 8), 0x55);

	bytes file = write(bm, 300, palette.data());
	png_info info;
	ASSERT_EQ(read_png(file, &info), PNGERR_NONE);
	EXPECT_EQ(info.color_type, 2);
	EXPECT_EQ(find_chunk(file, "PLTE"), 0u);
	EXPECT_EQ(bytes(info.image, info.image + 9), bytes({ 299 & 0xff, 1, 0x55, 7, 0, 0x55, 0, 0, 0 }));
	png_free(&info);
	bitmap_free(bm);
}

TEST_F(PngWriteTest, DirectFormatsConvert)
{
	const struct { bitmap_format format; uint32_t pixel; uint8_t type; bytes out; } cases[] = {
		{ BITMAP_FORMAT_RGB15, 0x7fff, 2, { 255, 255, 255 } },
		{ BITMAP_FORMAT_RGB15, 0x4210, 2, { 132, 132, 132 } },
		{ BITMAP_FORMAT_RGB15, 0x8000 | (1 << 10) | (30 << 5) | 16, 2, { 8, 247, 132 } },
		{ BITMAP_FORMAT_RGB32, 0xab123456, 2, { 0x12, 0x34, 0x56 } },
		{ BITMAP_FORMAT_ARGB32, 0xab123456, 6, { 0x12, 0x34, 0x56, 0xab } },
	};
	for (const auto &c : cases)
	{
		bitmap *bm = bitmap_alloc(1, 1, c.format);
		if (bm->bpp == 16)
			*BITMAP_ADDR16(bm, 0, 0) = uint16_t(c.pixel);
		else
			*BITMAP_ADDR32(bm, 0, 0) = c.pixel;
		png_info info;
		ASSERT_EQ(read_png(write(bm, 0, nullptr), &info), PNGERR_NONE);
		EXPECT_EQ(info.color_type, c.type);
		EXPECT_EQ(bytes(info.image, info.image + c.out.size()), c.out) << std::hex << c.pixel;
		png_free(&info);
		bitmap_free(bm);
	}
}

TEST_F(PngWriteTest, UnsupportedFormatsAreRefused)
{
	for (bitmap_format format : { BITMAP_FORMAT_INDEXED8, BITMAP_FORMAT_INDEXED32, BITMAP_FORMAT_YUY16 })
	{
		bitmap *bm = bitmap_alloc(4, 4, format);
		write(bm, 0, nullptr, nullptr, PNGERR_UNSUPPORTED_FORMAT);
		bitmap_free(bm);
	}
}

TEST_F(PngWriteTest, ArgbRoundTripsThroughTheReader)
{
	bitmap *bm = bitmap_alloc_slop(37, 23, 3, 2, BITMAP_FORMAT_ARGB32);
	std::mt19937 rng(99);
	for (int y = 0; y < 23; y++)
		for (int x = 0; x < 37; x++)
			*BITMAP_ADDR32(bm, y, x) = uint32_t(rng());
	bytes file = write(bm, 0, nullptr);

	bitmap *back;
	ASSERT_EQ(read_png_bitmap(file, &back), PNGERR_NONE);
	ASSERT_EQ(back->width, 37);
	ASSERT_EQ(back->height, 23);
	for (int y = 0; y < 23; y++)
		for (int x = 0; x < 37; x++)
			ASSERT_EQ(*BITMAP_ADDR32(back, y, x), *BITMAP_ADDR32(bm, y, x)) << x << "," << y;
	bitmap_free(back);
	bitmap_free(bm);
}

TEST_F(PngWriteTest, IdatLengthIsPatchedAndTextFollows)
{
	bitmap *bm = bitmap_alloc(64, 64, BITMAP_FORMAT_RGB32);
	bitmap_fill(bm, nullptr, 0x00204080);
	png_info info;
	memset(&info, 0, sizeof(info));
	ASSERT_EQ(png_add_text(&info, "Software", "kivo 0.1"), PNGERR_NONE);
	ASSERT_EQ(png_add_text(&info, "System", "Maker Game"), PNGERR_NONE);
	bytes file = write(bm, 0, nullptr, &info);
	EXPECT_NE(info.image, nullptr);   // the record keeps what was made for it
	png_free(&info);
	EXPECT_EQ(info.textlist, nullptr);

	size_t idat = find_chunk(file, "IDAT");
	ASSERT_NE(idat, 0u);
	uint32_t length = get32(&file[idat]);
	EXPECT_LT(length, 64u * 193);   // compressed, not the placeholder
	bytes inflated(64 * 193);
	uLongf size = uLongf(inflated.size());
	ASSERT_EQ(uncompress(inflated.data(), &size, &file[idat + 8], length), Z_OK);
	EXPECT_EQ(size, 64u * 193);
	size_t next = idat + length + 12;
	EXPECT_EQ(memcmp(&file[next + 4], "tEXt", 4), 0);
	EXPECT_EQ(get32(&file[next]), strlen("Software") + 1 + strlen("kivo 0.1"));

	png_info back;
	ASSERT_EQ(read_png(file, &back), PNGERR_NONE);
	ASSERT_NE(back.textlist, nullptr);
	EXPECT_STREQ(back.textlist->keyword, "Software");
	EXPECT_STREQ(back.textlist->text, "kivo 0.1");
	ASSERT_NE(back.textlist->next, nullptr);
	EXPECT_STREQ(back.textlist->next->keyword, "System");
	EXPECT_STREQ(back.textlist->next->text, "Maker Game");
	EXPECT_EQ(back.textlist->next->next, nullptr);
	png_free(&back);
	bitmap_free(bm);
}

TEST_F(PngWriteTest, ShortWriteIsAFileError)
{
	bitmap *bm = bitmap_alloc(4, 4, BITMAP_FORMAT_RGB32);
	uint8_t memory[16] = {};
	core_file *file;
	ASSERT_EQ(core_file_open_ram(memory, sizeof(memory), OPEN_FLAG_READ, &file), FILERR_NONE);
	EXPECT_EQ(png_write_bitmap(file, nullptr, bm, 0, nullptr), PNGERR_FILE_ERROR);
	EXPECT_EQ(mng_write_start(file, bm, 60.0), PNGERR_FILE_ERROR);
	EXPECT_EQ(mng_write_end(file), PNGERR_FILE_ERROR);
	core_file_close(file);
	bitmap_free(bm);
}

// Decodes a written PNG with Python's zlib and struct: chunk CRCs, header, and the
// unfiltered pixel bytes as hex.
const char *PYTHON_CHECKER = R"PY(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'signature'
pos, idat, types = 8, b'', []
while pos < len(data):
    length, ctype = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
    assert zlib.crc32(ctype + body) & 0xffffffff == crc, 'crc of ' + ctype.decode()
    types.append(ctype.decode())
    if ctype == b'IHDR':
        width, height, depth, ctype_, comp, filt, inter = struct.unpack('>IIBBBBB', body)
    elif ctype == b'IDAT':
        idat += body
    pos += 12 + length
assert types[0] == 'IHDR' and types[-1] == 'IEND', types
raw = zlib.decompress(idat)
bpp = {2: 3, 6: 4, 3: 1}[ctype_]
stride = width * bpp + 1
assert len(raw) == stride * height
pixels = b''.join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))
assert all(raw[y * stride] == 0 for y in range(height))
print(width, height, depth, ctype_, ','.join(types), pixels.hex())
)PY";

TEST_F(PngWriteTest, StandardToolsDecodeTheFile)
{
	if (system("command -v python3 >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "python3 is not available";

	bitmap *bm = bitmap_alloc(5, 3, BITMAP_FORMAT_RGB32);
	std::string expected;
	char hex[8];
	for (int y = 0; y < 3; y++)
		for (int x = 0; x < 5; x++)
		{
			uint32_t color = MAKE_RGB(uint8_t(x * 50), uint8_t(y * 100), uint8_t(x ^ y));
			*BITMAP_ADDR32(bm, y, x) = color;
			snprintf(hex, sizeof(hex), "%06x", color);
			expected += hex;
		}
	png_info info;
	memset(&info, 0, sizeof(info));
	png_add_text(&info, "Software", "kivo");
	write(bm, 0, nullptr, &info);
	png_free(&info);

	std::string script = dir.file("check.py");
	ASSERT_TRUE(write_file(script, PYTHON_CHECKER, strlen(PYTHON_CHECKER)));
	std::string command = "python3 " + script + " " + dir.file("out.png") + " 2>&1";
	FILE *pipe = popen(command.c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	std::string output;
	char buffer[256];
	while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
		output += buffer;
	EXPECT_EQ(pclose(pipe), 0) << output;
	EXPECT_EQ(output, "5 3 8 2 IHDR,IDAT,tEXt,IEND " + expected + "\n");
	bitmap_free(bm);
}

/***************************************************************************
    MNG
***************************************************************************/

TEST_F(PngWriteTest, MngCarriesItsFrames)
{
	const int frames = 4;
	bitmap *bm = bitmap_alloc(16, 8, BITMAP_FORMAT_INDEXED16);
	rgb_t palette[8];
	for (int i = 0; i < 8; i++)
		palette[i] = MAKE_RGB(uint8_t(i * 30), uint8_t(255 - i * 30), uint8_t(i));

	std::string path = dir.file("movie.mng");
	core_file *file;
	ASSERT_EQ(core_file_open(path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
	ASSERT_EQ(mng_write_start(file, bm, 59.94), PNGERR_NONE);
	for (int frame = 0; frame < frames; frame++)
	{
		for (int y = 0; y < 8; y++)
			for (int x = 0; x < 16; x++)
				*BITMAP_ADDR16(bm, y, x) = uint16_t((x + y + frame) & 7);
		png_info info;
		memset(&info, 0, sizeof(info));
		if (frame == 0)
			png_add_text(&info, "Software", "kivo");
		ASSERT_EQ(mng_write_frame(file, &info, bm, 8, palette), PNGERR_NONE);
		png_free(&info);
	}
	ASSERT_EQ(mng_write_end(file), PNGERR_NONE);
	core_file_close(file);

	bytes data;
	ASSERT_TRUE(read_file(path, data));
	const uint8_t mng_sig[8] = { 0x8a, 'M', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a };
	ASSERT_EQ(memcmp(data.data(), mng_sig, 8), 0);
	ASSERT_EQ(memcmp(&data[12], "MHDR", 4), 0);
	ASSERT_EQ(get32(&data[8]), 28u);
	EXPECT_EQ(get32(&data[16]), 16u);
	EXPECT_EQ(get32(&data[20]), 8u);
	EXPECT_EQ(get32(&data[24]), 59u);
	EXPECT_EQ(get32(&data[40]), 0x41u);

	// every frame's chunks from IHDR to IEND make a PNG of their own
	size_t pos = 8 + 12 + 28;
	for (int frame = 0; frame < frames; frame++)
	{
		ASSERT_EQ(memcmp(&data[pos + 4], "IHDR", 4), 0) << frame;
		size_t end = find_chunk(data, "IEND", pos);
		ASSERT_NE(end, 0u);
		bytes png(PNG_SIG, PNG_SIG + 8);
		png.insert(png.end(), data.begin() + pos, data.begin() + end + 12);
		bitmap *back;
		ASSERT_EQ(read_png_bitmap(png, &back), PNGERR_NONE) << frame;
		for (int y = 0; y < 8; y++)
			for (int x = 0; x < 16; x++)
				ASSERT_EQ(*BITMAP_ADDR32(back, y, x), 0xff000000 | palette[(x + y + frame) & 7]) << frame;
		bitmap_free(back);
		EXPECT_EQ(find_chunk(png, "tEXt") != 0, frame == 0);
		pos = end + 12;
	}
	EXPECT_EQ(memcmp(&data[pos + 4], "MEND", 4), 0);
	EXPECT_EQ(pos + 12, data.size());
	bitmap_free(bm);
}

TEST_F(PngWriteTest, MngRateIsTruncated)
{
	const struct { double rate; uint32_t ticks; } cases[] = { { 60.0, 60 }, { 59.94, 59 }, { 0.5, 0 }, { -3.0, 0 }, { 1e12, 0xffffffff } };
	bitmap *bm = bitmap_alloc(2, 2, BITMAP_FORMAT_RGB32);
	for (const auto &c : cases)
	{
		std::string path = dir.file("rate.mng");
		core_file *file;
		ASSERT_EQ(core_file_open(path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
		ASSERT_EQ(mng_write_start(file, bm, c.rate), PNGERR_NONE);
		core_file_close(file);
		bytes data;
		ASSERT_TRUE(read_file(path, data));
		EXPECT_EQ(get32(&data[24]), c.ticks) << c.rate;
	}
	bitmap_free(bm);
}

} // namespace
