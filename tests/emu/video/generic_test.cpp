#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"
#include "testmachine.h"
#include "video/generic.h"
// mconfig.h carries its own copy of rectangle
#include "bitmap.h"
#include "utilpal.h"

namespace {

// A started machine with a palette object, and the shared areas cleared.
class GenericVideoTest : public ::testing::Test
{
protected:
	test_machine tm;

	void SetUp() override
	{
		tm.config.total_colors = 64;
		tm.machine.screens[0].format = BITMAP_FORMAT_INDEXED16;
		tm.start_core();
		tm.machine.palette_object = palette_alloc(64, 1);
		generic_video_init(&tm.machine);
		paletteram = nullptr;
		paletteram_2 = nullptr;
		paletteram16 = nullptr;
		paletteram16_2 = nullptr;
		paletteram32 = nullptr;
	}

	void TearDown() override
	{
		tm.stop();
		palette_deref(tm.machine.palette_object);
		tm.machine.palette_object = nullptr;
	}

	rgb_t pen(uint32_t index)
	{
		return palette_entry_get_color(tm.machine.palette_object, index);
	}
};

/***************************************************************************
    PALETTE-RAM WRITERS
***************************************************************************/

enum palette_ram
{
	RAM_BYTE,     // paletteram, one byte per pen
	RAM_PAIR,     // paletteram, a byte pair per pen
	RAM_SPLIT,    // paletteram (low) and paletteram_2 (high)
	RAM_WORD,     // paletteram16
};

struct byte_write
{
	write8_handler handler;
	offs_t offset;
	uint8_t data;
	bool second = false;   // stored in paletteram_2
};

struct palette8_case
{
	const char *name;
	std::vector<byte_write> writes;
	uint32_t pen;
	rgb_t color;
};

// Split layouts: the low byte through split1, the high one through split2.
#define SPLIT(layout, offset, word) \
	{ { paletteram_##layout##_split1_w, offset, uint8_t(word) }, { paletteram_##layout##_split2_w, offset, uint8_t((word) >> 8), true } }
// Byte pairs: low byte at the odd offset for be, at the even one for le.
#define PAIR_LE(layout, pen, word) \
	{ { paletteram_##layout##_le_w, (pen) * 2, uint8_t(word) }, { paletteram_##layout##_le_w, (pen) * 2 + 1, uint8_t((word) >> 8) } }
#define PAIR_BE(layout, pen, word) \
	{ { paletteram_##layout##_be_w, (pen) * 2, uint8_t((word) >> 8) }, { paletteram_##layout##_be_w, (pen) * 2 + 1, uint8_t(word) } }

TEST_F(GenericVideoTest, BytePaletteWriters)
{
	const palette8_case cases[] = {
		// one byte per pen
		{ "BBGGGRRR", { { paletteram_BBGGGRRR_w, 7, 0x9d } }, 7, MAKE_RGB(0xb6, 0x6d, 0xaa) },
		{ "BBGGGRRR white", { { paletteram_BBGGGRRR_w, 0, 0xff } }, 0, MAKE_RGB(0xff, 0xff, 0xff) },
		{ "RRRGGGBB", { { paletteram_RRRGGGBB_w, 3, 0x9d } }, 3, MAKE_RGB(0x92, 0xff, 0x55) },
		{ "BBGGRRII", { { paletteram_BBGGRRII_w, 9, 0x9d } }, 9, MAKE_RGB(0xdd, 0x55, 0x99) },
		// the examples of the byte-pair layouts
		{ "le 0x1f,0x7c", { { paletteram_xBBBBBGGGGGRRRRR_le_w, 2, 0x1f }, { paletteram_xBBBBBGGGGGRRRRR_le_w, 3, 0x7c } }, 1, MAKE_RGB(0xff, 0x00, 0xff) },
		{ "be 0x1f,0x7c", { { paletteram_xBBBBBGGGGGRRRRR_be_w, 2, 0x1f }, { paletteram_xBBBBBGGGGGRRRRR_be_w, 3, 0x7c } }, 1, MAKE_RGB(0xe7, 0xde, 0x39) },
		{ "le high byte first", { { paletteram_xBBBBBGGGGGRRRRR_le_w, 11, 0x7c }, { paletteram_xBBBBBGGGGGRRRRR_le_w, 10, 0x1f } }, 5, MAKE_RGB(0xff, 0x00, 0xff) },
		{ "xRRRRRGGGGGBBBBB le", PAIR_LE(xRRRRRGGGGGBBBBB, 4, 0x03e1), 4, MAKE_RGB(0x00, 0xff, 0x08) },
		{ "xxxxBBBBGGGGRRRR le", PAIR_LE(xxxxBBBBGGGGRRRR, 6, 0x0a5c), 6, MAKE_RGB(0xcc, 0x55, 0xaa) },
		{ "xxxxBBBBGGGGRRRR be", PAIR_BE(xxxxBBBBGGGGRRRR, 6, 0x0a5c), 6, MAKE_RGB(0xcc, 0x55, 0xaa) },
		{ "xxxxBBBBRRRRGGGG le", PAIR_LE(xxxxBBBBRRRRGGGG, 2, 0x0a5c), 2, MAKE_RGB(0x55, 0xcc, 0xaa) },
		{ "xxxxBBBBRRRRGGGG be", PAIR_BE(xxxxBBBBRRRRGGGG, 2, 0x0a5c), 2, MAKE_RGB(0x55, 0xcc, 0xaa) },
		{ "xxxxRRRRGGGGBBBB le", PAIR_LE(xxxxRRRRGGGGBBBB, 3, 0x0a5c), 3, MAKE_RGB(0xaa, 0x55, 0xcc) },
		{ "xxxxRRRRGGGGBBBB be", PAIR_BE(xxxxRRRRGGGGBBBB, 3, 0xfa5c), 3, MAKE_RGB(0xaa, 0x55, 0xcc) },
		{ "RRRRGGGGBBBBxxxx be", PAIR_BE(RRRRGGGGBBBBxxxx, 8, 0xa5c3), 8, MAKE_RGB(0xaa, 0x55, 0xcc) },
		// split RAMs: pen = offset
		{ "xBBBBBGGGGGRRRRR split", SPLIT(xBBBBBGGGGGRRRRR, 5, 0x7c1f), 5, MAKE_RGB(0xff, 0x00, 0xff) },
		{ "xBBBBBRRRRRGGGGG split", SPLIT(xBBBBBRRRRRGGGGG, 5, 0x7c1f), 5, MAKE_RGB(0x00, 0xff, 0xff) },
		{ "xxxxBBBBGGGGRRRR split", SPLIT(xxxxBBBBGGGGRRRR, 12, 0x0a5c), 12, MAKE_RGB(0xcc, 0x55, 0xaa) },
		{ "xxxxBBBBRRRRGGGG split", SPLIT(xxxxBBBBRRRRGGGG, 12, 0x0a5c), 12, MAKE_RGB(0x55, 0xcc, 0xaa) },
		{ "xxxxRRRRBBBBGGGG split", SPLIT(xxxxRRRRBBBBGGGG, 13, 0x0a5c), 13, MAKE_RGB(0xaa, 0xcc, 0x55) },
		{ "RRRRGGGGBBBBxxxx split", SPLIT(RRRRGGGGBBBBxxxx, 14, 0xa5c3), 14, MAKE_RGB(0xaa, 0x55, 0xcc) },
	};
	for (const palette8_case &c : cases)
	{
		uint8_t ram[64] = {}, ram2[64] = {};
		paletteram = ram;
		paletteram_2 = ram2;
		palette_entry_set_color(tm.machine.palette_object, c.pen, 0x123456);
		for (const byte_write &w : c.writes)
		{
			w.handler(w.offset, w.data);
			EXPECT_EQ(w.second ? ram2[w.offset] : ram[w.offset], w.data) << c.name;
		}
		EXPECT_EQ(pen(c.pen), c.color) << c.name;
		// the RAM reads back through the generic readers
		EXPECT_EQ(paletteram_r(c.writes[0].offset), ram[c.writes[0].offset]);
		EXPECT_EQ(paletteram_2_r(c.writes[0].offset), ram2[c.writes[0].offset]);
	}
}

struct word_write
{
	write16_handler handler;
	offs_t offset;
	uint16_t data;
	uint16_t mem_mask;
};

struct palette16_case
{
	const char *name;
	std::vector<word_write> writes;
	uint32_t pen;
	rgb_t color;
};

TEST_F(GenericVideoTest, WordPaletteWriters)
{
	const palette16_case cases[] = {
		{ "xBBBBBGGGGGRRRRR", { { paletteram16_xBBBBBGGGGGRRRRR_word_w, 3, 0x7c1f, 0 } }, 3, MAKE_RGB(0xff, 0x00, 0xff) },
		{ "xRRRRRGGGGGBBBBB", { { paletteram16_xRRRRRGGGGGBBBBB_word_w, 3, 0x03e1, 0 } }, 3, MAKE_RGB(0x00, 0xff, 0x08) },
		{ "xGGGGGRRRRRBBBBB", { { paletteram16_xGGGGGRRRRRBBBBB_word_w, 3, 0x03e1, 0 } }, 3, MAKE_RGB(0xff, 0x00, 0x08) },
		{ "xGGGGGBBBBBRRRRR", { { paletteram16_xGGGGGBBBBBRRRRR_word_w, 3, 0x03e1, 0 } }, 3, MAKE_RGB(0x08, 0x00, 0xff) },
		{ "RRRRRGGGGGBBBBBx", { { paletteram16_RRRRRGGGGGBBBBBx_word_w, 4, 0xf83e, 0 } }, 4, MAKE_RGB(0xff, 0x00, 0xff) },
		{ "RRRRRGGGGGBBBBBx bit 0 ignored", { { paletteram16_RRRRRGGGGGBBBBBx_word_w, 4, 0x0843, 0 } }, 4, MAKE_RGB(0x08, 0x08, 0x08) },
		{ "RRRRGGGGBBBBRGBx", { { paletteram16_RRRRGGGGBBBBRGBx_word_w, 5, 0xa5ca, 0 } }, 5, MAKE_RGB(0xad, 0x52, 0xce) },
		{ "xxxxBBBBGGGGRRRR", { { paletteram16_xxxxBBBBGGGGRRRR_word_w, 6, 0xfa5c, 0 } }, 6, MAKE_RGB(0xcc, 0x55, 0xaa) },
		{ "xxxxBBBBRRRRGGGG", { { paletteram16_xxxxBBBBRRRRGGGG_word_w, 6, 0x0a5c, 0 } }, 6, MAKE_RGB(0x55, 0xcc, 0xaa) },
		{ "xxxxRRRRGGGGBBBB", { { paletteram16_xxxxRRRRGGGGBBBB_word_w, 6, 0x0a5c, 0 } }, 6, MAKE_RGB(0xaa, 0x55, 0xcc) },
		{ "RRRRGGGGBBBBxxxx", { { paletteram16_RRRRGGGGBBBBxxxx_word_w, 6, 0xa5c3, 0 } }, 6, MAKE_RGB(0xaa, 0x55, 0xcc) },
		{ "IIII intensity 0", { { paletteram16_IIIIRRRRGGGGBBBB_word_w, 7, 0x0fff, 0 } }, 7, MAKE_RGB(0, 0, 0) },
		{ "IIII intensity 15", { { paletteram16_IIIIRRRRGGGGBBBB_word_w, 7, 0xffff, 0 } }, 7, MAKE_RGB(0xff, 0xff, 0xff) },
		{ "IIII intensity 7", { { paletteram16_IIIIRRRRGGGGBBBB_word_w, 7, 0x7f10, 0 } }, 7, MAKE_RGB(0x87, 0x09, 0x00) },
		{ "IIII intensity 1", { { paletteram16_IIIIRRRRGGGGBBBB_word_w, 7, 0x1f21, 0 } }, 7, MAKE_RGB(0x2d, 0x06, 0x03) },
		{ "xrgb pair", { { paletteram16_xrgb_word_be_w, 2, 0x0012, 0 }, { paletteram16_xrgb_word_be_w, 3, 0x3456, 0 } }, 1, MAKE_RGB(0x12, 0x34, 0x56) },
		{ "xrgb pair, odd word first", { { paletteram16_xrgb_word_be_w, 3, 0x3456, 0 }, { paletteram16_xrgb_word_be_w, 2, 0xff12, 0 } }, 1, MAKE_RGB(0x12, 0x34, 0x56) },
		{ "xbgr pair", { { paletteram16_xbgr_word_be_w, 4, 0x0012, 0 }, { paletteram16_xbgr_word_be_w, 5, 0x3456, 0 } }, 2, MAKE_RGB(0x56, 0x34, 0x12) },
		// a lane mask of 0xff00 leaves the high byte as it was
		{ "masked low byte", { { paletteram16_xBBBBBGGGGGRRRRR_word_w, 9, 0x7c00, 0 }, { paletteram16_xBBBBBGGGGGRRRRR_word_w, 9, 0x031f, 0xff00 } }, 9, MAKE_RGB(0xff, 0x00, 0xff) },
		{ "masked high byte", { { paletteram16_xBBBBBGGGGGRRRRR_word_w, 9, 0x001f, 0 }, { paletteram16_xBBBBBGGGGGRRRRR_word_w, 9, 0x7c00, 0x00ff } }, 9, MAKE_RGB(0xff, 0x00, 0xff) },
	};
	for (const palette16_case &c : cases)
	{
		uint16_t ram[32];
		for (uint16_t &word : ram)
			word = 0;
		paletteram16 = ram;
		palette_entry_set_color(tm.machine.palette_object, c.pen, 0x123456);
		for (const word_write &w : c.writes)
			w.handler(w.offset, w.data, w.mem_mask);
		EXPECT_EQ(pen(c.pen), c.color) << c.name;
		EXPECT_EQ(paletteram16_word_r(c.writes.back().offset, 0), ram[c.writes.back().offset]) << c.name;
	}
}

TEST_F(GenericVideoTest, MaskedWordStoreKeepsTheMaskedLanes)
{
	uint16_t ram[4] = { 0, 0x1234, 0, 0 };
	paletteram16 = ram;
	paletteram16_xBBBBBGGGGGRRRRR_word_w(1, 0xabcd, 0xff00);
	EXPECT_EQ(ram[1], 0x12cd);
	EXPECT_EQ(pen(1), MAKE_RGB(0x6b, 0xb5, 0x21));   // 0x12cd: R 13, G 22, B 4
	paletteram16_xBBBBBGGGGGRRRRR_word_w(1, 0xabcd, 0x00ff);
	EXPECT_EQ(ram[1], 0xabcd);
}

TEST_F(GenericVideoTest, PromPalettes)
{
	palette_init_black_and_white(&tm.machine, nullptr, nullptr);
	EXPECT_EQ(pen(0), RGB_BLACK);
	EXPECT_EQ(pen(1), RGB_WHITE);

	// 4 pens: red PROM, then green, then blue; bits weigh 0x0e, 0x1f, 0x43, 0x8f
	tm.config.total_colors = 4;
	const uint8_t prom[12] = { 0x0f, 0x01, 0x06, 0xf8, 0x00, 0x02, 0x04, 0x08, 0x0f, 0x0f, 0x00, 0x03 };
	palette_init_RRRR_GGGG_BBBB(&tm.machine, nullptr, prom);
	EXPECT_EQ(pen(0), MAKE_RGB(0xff, 0x00, 0xff));
	EXPECT_EQ(pen(1), MAKE_RGB(0x0e, 0x1f, 0xff));
	EXPECT_EQ(pen(2), MAKE_RGB(0x62, 0x43, 0x00));
	EXPECT_EQ(pen(3), MAKE_RGB(0x8f, 0x8f, 0x2d));
	EXPECT_EQ(pen(4), 0u);
}

/***************************************************************************
    VIDEO, COLOUR AND SPRITE RAM
***************************************************************************/

TEST_F(GenericVideoTest, VideoAndColourRamMarkCellsDirty)
{
	uint8_t video[16] = {}, color[16] = {}, dirty[16] = {};
	videoram = video;
	videoram_size = sizeof(video);
	colorram = color;
	dirtybuffer = dirty;

	const struct { write8_handler write; read8_handler read; uint8_t *ram; offs_t offset; uint8_t data; } cases[] = {
		{ videoram_w, videoram_r, video, 3, 0x41 },
		{ videoram_w, videoram_r, video, 4, 0x00 },   // same value as before: still dirty
		{ colorram_w, colorram_r, color, 9, 0x07 },
		{ colorram_w, colorram_r, color, 15, 0x00 },
	};
	for (const auto &c : cases)
	{
		c.write(c.offset, c.data);
		EXPECT_EQ(c.ram[c.offset], c.data);
		EXPECT_EQ(c.read(c.offset), c.data);
		EXPECT_EQ(dirty[c.offset], 1);
	}
	int marked = 0;
	for (uint8_t d : dirty)
		marked += d;
	EXPECT_EQ(marked, 4);

	generic_mark_all_dirty();
	for (uint8_t d : dirty)
		EXPECT_EQ(d, 1);
}

TEST_F(GenericVideoTest, SpriteRamAndBuffers)
{
	uint32_t ram32[8], buf32[9], ram32_2[8], buf32_2[9];
	for (int i = 0; i < 8; i++)
	{
		ram32[i] = 0x01020304u * uint32_t(i + 1);
		ram32_2[i] = ~ram32[i];
	}
	memset(buf32, 0xee, sizeof(buf32));
	memset(buf32_2, 0xee, sizeof(buf32_2));
	spriteram = reinterpret_cast<uint8_t *>(ram32);
	spriteram16 = reinterpret_cast<uint16_t *>(ram32);
	spriteram32 = ram32;
	spriteram_size = 24;   // less than the RAM: only that much is copied
	spriteram_2 = reinterpret_cast<uint8_t *>(ram32_2);
	spriteram16_2 = reinterpret_cast<uint16_t *>(ram32_2);
	spriteram32_2 = ram32_2;
	spriteram_2_size = 12;

	// each buffering handler copies its size in bytes, whatever was written
	const struct { const char *name; void (*write)(); uint8_t *buffer; size_t size; const uint32_t *source; } cases[] = {
		{ "8", [] { buffer_spriteram_w(0, 0); }, nullptr, 24, ram32 },
		{ "16", [] { buffer_spriteram16_w(5, 0x1234, 0); }, nullptr, 24, ram32 },
		{ "32", [] { buffer_spriteram32_w(1, 0, 0xffffffff); }, nullptr, 24, ram32 },
		{ "8 second", [] { buffer_spriteram_2_w(7, 1); }, nullptr, 12, ram32_2 },
		{ "16 second", [] { buffer_spriteram16_2_w(0, 0, 0); }, nullptr, 12, ram32_2 },
		{ "32 second", [] { buffer_spriteram32_2_w(0, 0, 0); }, nullptr, 12, ram32_2 },
	};
	for (const auto &c : cases)
	{
		bool second = std::string(c.name).find("second") != std::string::npos;
		uint32_t *buf = second ? buf32_2 : buf32;
		memset(buf, 0xee, sizeof(buf32));
		buffered_spriteram = second ? nullptr : reinterpret_cast<uint8_t *>(buf32);
		buffered_spriteram16 = second ? nullptr : reinterpret_cast<uint16_t *>(buf32);
		buffered_spriteram32 = second ? nullptr : buf32;
		buffered_spriteram_2 = second ? reinterpret_cast<uint8_t *>(buf32_2) : nullptr;
		buffered_spriteram16_2 = second ? reinterpret_cast<uint16_t *>(buf32_2) : nullptr;
		buffered_spriteram32_2 = second ? buf32_2 : nullptr;
		c.write();
		EXPECT_EQ(memcmp(buf, c.source, c.size), 0) << c.name;
		EXPECT_EQ(reinterpret_cast<uint8_t *>(buf)[c.size], 0xee) << c.name;
	}

	// direct buffering from any source
	uint8_t source[5] = { 9, 8, 7, 6, 5 };
	buffered_spriteram = reinterpret_cast<uint8_t *>(buf32);
	buffered_spriteram_2 = reinterpret_cast<uint8_t *>(buf32_2);
	memset(buf32, 0, sizeof(buf32));
	buffer_spriteram(source, 3);
	EXPECT_EQ(memcmp(buf32, source, 3), 0);
	EXPECT_EQ(reinterpret_cast<uint8_t *>(buf32)[3], 0);
	buffer_spriteram_2(source + 1, 4);
	EXPECT_EQ(memcmp(buf32_2, source + 1, 4), 0);

	// byte and word access to the sprite RAM
	spriteram_w(1, 0xab);
	EXPECT_EQ(spriteram_r(1), 0xab);
	spriteram_2_w(2, 0xcd);
	EXPECT_EQ(spriteram_2_r(2), 0xcd);
	spriteram16[3] = 0x1234;
	spriteram16_w(3, 0xabcd, 0x00ff);
	EXPECT_EQ(spriteram16_r(3, 0), 0xab34);
	spriteram16_w(3, 0x5678, 0);
	EXPECT_EQ(spriteram16[3], 0x5678);
}

TEST_F(GenericVideoTest, InitClearsAllButPaletteRam)
{
	static uint8_t byte;
	static uint16_t word;
	static uint32_t dword;
	videoram = colorram = dirtybuffer = spriteram = spriteram_2 = &byte;
	buffered_spriteram = buffered_spriteram_2 = &byte;
	spriteram16 = spriteram16_2 = buffered_spriteram16 = buffered_spriteram16_2 = &word;
	spriteram32 = spriteram32_2 = buffered_spriteram32 = buffered_spriteram32_2 = &dword;
	videoram_size = spriteram_size = spriteram_2_size = 10;
	paletteram = paletteram_2 = &byte;
	paletteram16 = paletteram16_2 = &word;
	paletteram32 = &dword;
	flip_screen_x = flip_screen_y = ~0;

	generic_video_init(&tm.machine);
	for (void *p : { (void *)videoram, (void *)colorram, (void *)dirtybuffer, (void *)spriteram, (void *)spriteram_2,
	                 (void *)buffered_spriteram, (void *)buffered_spriteram_2, (void *)spriteram16, (void *)spriteram16_2,
	                 (void *)buffered_spriteram16, (void *)buffered_spriteram16_2, (void *)spriteram32, (void *)spriteram32_2,
	                 (void *)buffered_spriteram32, (void *)buffered_spriteram32_2, (void *)tmpbitmap })
		EXPECT_EQ(p, nullptr);
	EXPECT_EQ(videoram_size, 0u);
	EXPECT_EQ(spriteram_size, 0u);
	EXPECT_EQ(spriteram_2_size, 0u);
	EXPECT_EQ(flip_screen_x, 0);
	EXPECT_EQ(flip_screen_y, 0);
	EXPECT_EQ(paletteram, &byte);
	EXPECT_EQ(paletteram_2, &byte);
	EXPECT_EQ(paletteram16, &word);
	EXPECT_EQ(paletteram16_2, &word);
	EXPECT_EQ(paletteram32, &dword);
	paletteram = paletteram_2 = nullptr;
	paletteram16 = paletteram16_2 = nullptr;
	paletteram32 = nullptr;
}

/***************************************************************************
    GENERIC VIDEO STARTS
***************************************************************************/

TEST_F(GenericVideoTest, GenericStartNeedsVideoRam)
{
	EXPECT_FATAL(tm, video_start_generic(&tm.machine), "Fatal error: VIDEO_START(generic) requires non-zero videoram_size (src/emu/video/generic:");
}

TEST_F(GenericVideoTest, GenericStartMakesDirtyBufferAndBitmap)
{
	tm.machine.screens[0].width = 320;
	tm.machine.screens[0].height = 200;
	tm.machine.screens[0].format = BITMAP_FORMAT_RGB15;
	uint8_t video[0x400];
	videoram = video;
	videoram_size = sizeof(video);
	video_start_generic(&tm.machine);

	ASSERT_NE(dirtybuffer, nullptr);
	for (size_t i = 0; i < sizeof(video); i++)
		ASSERT_EQ(dirtybuffer[i], 1) << i;
	ASSERT_NE(tmpbitmap, nullptr);
	EXPECT_EQ(tmpbitmap->width, 320);
	EXPECT_EQ(tmpbitmap->height, 200);
	EXPECT_EQ(tmpbitmap->format, BITMAP_FORMAT_RGB15);
	// both belong to the tracking level and go with it (the leak check sees them)
	dirtybuffer[5] = 0;
	generic_mark_all_dirty();
	EXPECT_EQ(dirtybuffer[5], 1);
}

TEST_F(GenericVideoTest, BitmappedStartRegistersTheBitmap)
{
	tm.machine.screens[0].width = 100;
	tm.machine.screens[0].height = 50;
	video_start_generic_bitmapped(&tm.machine);
	ASSERT_NE(tmpbitmap, nullptr);
	EXPECT_EQ(tmpbitmap->format, BITMAP_FORMAT_INDEXED16);

	bool found = false;
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, &data, &size, &count); index++)
		if (std::string(key).find("/video/") != std::string::npos && std::string(key).find("tmpbitmap") != std::string::npos)
		{
			found = true;
			EXPECT_EQ(data, tmpbitmap->base);
			EXPECT_EQ(size, 2);
			EXPECT_EQ(count, uint32_t(tmpbitmap->rowpixels * tmpbitmap->height));
		}
	EXPECT_TRUE(found);

	bitmap *screen = bitmap_alloc(100, 50, BITMAP_FORMAT_INDEXED16);
	rectangle clip = { 0, 99, 0, 49 };
	EXPECT_EQ(generic_bitmapped_video_update(&tm.machine, 0, screen, &clip), 0u);
	bitmap_free(screen);
}

/***************************************************************************
    FLIP SCREEN
***************************************************************************/

enum flip_call { X_ON, X_OFF, Y_ON, Y_OFF, BOTH_ON, BOTH_OFF };

struct flip_case
{
	const char *name;
	std::vector<flip_call> calls;
	int flip_x, flip_y;
	rectangle visarea;
};

TEST_F(GenericVideoTest, FlipScreenMirrorsTheVisibleArea)
{
	// an off-centre visible area of a 256 x 256 screen; mirrored: x 16-247, y 24-239
	const rectangle area = { 8, 239, 16, 231 };
	const flip_case cases[] = {
		{ "x on", { X_ON }, ~0, 0, { 16, 247, 16, 231 } },
		{ "x on twice", { X_ON, X_ON }, ~0, 0, { 16, 247, 16, 231 } },
		{ "x on and off", { X_ON, X_OFF }, 0, 0, area },
		{ "x off while off", { X_OFF }, 0, 0, area },
		{ "y on", { Y_ON }, 0, ~0, { 8, 239, 24, 239 } },
		{ "x on, y on", { X_ON, Y_ON }, ~0, ~0, { 16, 247, 24, 239 } },
		{ "both on", { BOTH_ON }, ~0, ~0, { 16, 247, 24, 239 } },
		{ "both on twice", { BOTH_ON, BOTH_ON }, ~0, ~0, { 16, 247, 24, 239 } },
		{ "x on, y on, x off", { X_ON, Y_ON, X_OFF }, 0, ~0, { 8, 239, 24, 239 } },
		{ "both on, both off", { BOTH_ON, BOTH_OFF }, 0, 0, area },
		{ "y on, both on", { Y_ON, BOTH_ON }, ~0, ~0, { 16, 247, 24, 239 } },
	};
	for (const flip_case &c : cases)
	{
		screen_state &screen = tm.machine.screens[0];
		screen.width = 256;
		screen.height = 256;
		screen.visarea = area;
		screen.refresh = ATTOS_PER_SECOND / 60;
		generic_video_init(&tm.machine);
		for (flip_call call : c.calls)
			switch (call)
			{
				case X_ON: flip_screen_x_set(1); break;
				case X_OFF: flip_screen_x_set(0); break;
				case Y_ON: flip_screen_y_set(5); break;
				case Y_OFF: flip_screen_y_set(0); break;
				case BOTH_ON: flip_screen_set(1); break;
				case BOTH_OFF: flip_screen_set(0); break;
			}
		EXPECT_EQ(flip_screen_x, c.flip_x) << c.name;
		EXPECT_EQ(flip_screen_y, c.flip_y) << c.name;
		EXPECT_EQ(screen.visarea.min_x, c.visarea.min_x) << c.name;
		EXPECT_EQ(screen.visarea.max_x, c.visarea.max_x) << c.name;
		EXPECT_EQ(screen.visarea.min_y, c.visarea.min_y) << c.name;
		EXPECT_EQ(screen.visarea.max_y, c.visarea.max_y) << c.name;
		EXPECT_EQ(screen.width, 256) << c.name;
		EXPECT_EQ(screen.refresh, ATTOS_PER_SECOND / 60) << c.name;
	}
}

} // namespace
