// The NMK 16-bit boards end to end: for each board a 68000 program of our own (assembled
// at test time) copies palette, tile RAM, sprites and scroll, bank and flip registers from
// tables, counts its interrupts and shows the counts and its frame number in tile codes.
// kivo runs the synthetic parent set as a user would; the final snapshot must equal the
// test's own model of the board's video, and the counts the interrupt rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "assembler.h"
#include "driver.h"
#include "kivo.h"
#include "nmk004rom.h"
#include "nmk16model.h"
#include "pacmanmodel.h"
#include "romload.h"
#include "romset.h"
#include "tempdir.h"

using namespace nmk16model;

namespace {

std::vector<uint8_t> pattern_bytes(size_t count, uint32_t seed)
{
	std::vector<uint8_t> v(count);
	for (uint8_t &b : v)
	{
		seed = seed * 1103515245u + 12345u;
		b = uint8_t(seed >> 16);
	}
	return v;
}

uint32_t next_random(uint32_t &seed)
{
	seed = seed * 1103515245u + 12345u;
	return seed >> 8;
}

enum class scroll_kind { nmk, mustang, vandyke, bioship, scroll3, manybloc, gunnail, tharrier, bjtwin, quizpani };
enum class text_kind { text8, none, quiz };

struct board
{
	const char *set;
	bool rot270;
	int screen_width, visible_width, y0, y1;   // bitmap width, shown columns, shown lines
	int x_offset;
	palette_format format;
	uint32_t palette, palette_words;
	uint32_t bg, bg_words, tx, tx_words;
	uint32_t sprites, ram;
	int tx_base, bg_base, spr_base, spr_codes;
	scroll_kind scroll;
	uint32_t scroll_addr;
	uint32_t bank_addr, flip_addr;
	sprite_flips flips;
	bool live_sprites, any_enable;
	double irq1_per_frame;   // timed IRQ 1 periods in one frame
	bool two_vblanks;
	uint32_t cpu_size, gfx1_size, gfx2_size, gfx3_size;
	bool bg8;   // Bombjack Twin: 8x8 background from two sets
	uint32_t gfx1_loaded = 0;   // bytes of "gfx1" its file fills, when less than the region
};

void PrintTo(const board &b, std::ostream *os)
{
	*os << b.set;
}

// refresh / IRQ 1 period
constexpr double R60_112 = 112.0 / 60.0;

const board boards[] = {
	{ "mustang", false, 256, 256, 16, 239, 0, palette_format::rgbx, 0x088000, 0x400, 0x090000, 0x2000, 0x09c000, 0x400, 0x0f8000, 0x0f0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::mustang, 0x08c000, 0, 0, sprite_flips::none, false, true, R60_112, true, 0x40000, 0x20000, 0x80000, 0x100000, false },
	{ "bioship", false, 256, 256, 16, 239, 0, palette_format::rgbx, 0x088000, 0x400, 0x090000, 0x2000, 0x09c000, 0x400, 0x0f8000, 0x0f0000,
	  0x300, 0x100, 0x200, 16, scroll_kind::bioship, 0x08c000, 0, 0, sprite_flips::none, false, false, R60_112, true, 0x40000, 0x20000, 0x80000, 0x80000, false, 0x10000 },
	{ "vandyke", true, 256, 256, 16, 239, 0, palette_format::rgbx, 0x088000, 0x400, 0x090000, 0x2000, 0x09d000, 0x400, 0x0f8000, 0x0f0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::vandyke, 0x08c000, 0x080018, 0, sprite_flips::none, false, false, R60_112, true, 0x40000, 0x10000, 0x80000, 0x200000, false },
	{ "acrobatm", true, 256, 256, 16, 239, 0, palette_format::xxxx, 0x0c4000, 0x300, 0x0cc000, 0x2000, 0x0d4000, 0x400, 0x088000, 0x080000,
	  0x200, 0x000, 0x100, 16, scroll_kind::nmk, 0x0c8000, 0x0c0018, 0, sprite_flips::none, false, false, R60_112, true, 0x40000, 0x20000, 0x100000, 0x180000, false, 0x10000 },
	{ "strahl", false, 256, 256, 16, 239, 0, palette_format::xxxx, 0x08c000, 0x400, 0x090000, 0x2000, 0x09c000, 0x400, 0x0ff000, 0x0f0000,
	  0x000, 0x300, 0x100, 16, scroll_kind::nmk, 0x084000, 0, 0, sprite_flips::none, false, false, R60_112, true, 0x40000, 0x20000, 0x40000, 0x180000, false, 0x10000 },
	{ "tdragon", true, 256, 256, 16, 239, 0, palette_format::rgbx, 0x0c8000, 0x400, 0x0cc000, 0x2000, 0x0d0000, 0x400, 0x0b8000, 0x0b0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::nmk, 0x0c4000, 0x0c0018, 0, sprite_flips::none, false, false, R60_112, false, 0x80000, 0x20000, 0x100000, 0x100000, false },
	{ "hachamf", false, 256, 256, 16, 239, 0, palette_format::rgbx, 0x088000, 0x400, 0x090000, 0x2000, 0x09c000, 0x400, 0x0f8000, 0x0f0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::nmk, 0x08c000, 0x080018, 0, sprite_flips::none, false, false, R60_112, false, 0x40000, 0x20000, 0x80000, 0x100000, false },
	{ "macross", true, 256, 256, 16, 239, 0, palette_format::rgbx, 0x088000, 0x400, 0x090000, 0x2000, 0x09c000, 0x400, 0x0f8000, 0x0f0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::nmk, 0x08c000, 0x080018, 0, sprite_flips::none, false, false, R60_112, false, 0x80000, 0x20000, 0x200000, 0x200000, false },
	{ "blkheart", false, 256, 256, 16, 239, 0, palette_format::rgbx, 0x088000, 0x400, 0x090000, 0x2000, 0x09c000, 0x400, 0x0f8000, 0x0f0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::nmk, 0x08c000, 0x080018, 0x080014, sprite_flips::none, false, true, R60_112, false, 0x80000, 0x20000, 0x100000, 0x100000, false },
	{ "gunnail", true, 512, 384, 16, 239, 64, palette_format::rgbx, 0x088000, 0x400, 0x090000, 0x2000, 0x09c000, 0x800, 0x0f8000, 0x0f0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::gunnail, 0x08c000, 0x080018, 0, sprite_flips::none, false, false, R60_112, false, 0x80000, 0x20000, 0x100000, 0x200000, false },
	{ "tharrier", true, 256, 256, 16, 239, 0, palette_format::rgbx, 0x088000, 0x200, 0x090000, 0x2000, 0x09d000, 0x400, 0x0f8000, 0x0f0000,
	  0x000, 0x000, 0x100, 16, scroll_kind::tharrier, 0x08c000, 0, 0, sprite_flips::per_sprite_reversed, true, false, R60_112, true, 0x40000, 0x20000, 0x80000, 0x100000, false, 0x10000 },
	{ "manybloc", true, 256, 256, 8, 247, 0, palette_format::rgbx, 0x088000, 0x200, 0x090000, 0x2000, 0x09d000, 0x400, 0x0f8000, 0x0f0000,
	  0x000, 0x000, 0x100, 16, scroll_kind::manybloc, 0x09c000, 0, 0, sprite_flips::per_sprite, true, false, 1.0, true, 0x200000, 0x80000, 0x80000, 0x80000, false, 0x10000 },
	{ "macross2", false, 512, 384, 16, 239, 64, palette_format::rgbx, 0x120000, 0x400, 0x140000, 0x8000, 0x170000, 0x800, 0x1f8000, 0x1f0000,
	  0x300, 0x000, 0x100, 32, scroll_kind::nmk, 0x130000, 0x100018, 0, sprite_flips::none, false, false, 112.0 / 57.0, false, 0x80000, 0x20000, 0x200000, 0x400000, false },
	{ "raphero", true, 512, 384, 16, 239, 64, palette_format::rgbx, 0x120000, 0x400, 0x140000, 0x8000, 0x170000, 0x800, 0x1f8000, 0x1f0000,
	  0x300, 0x000, 0x100, 32, scroll_kind::scroll3, 0x130000, 0x100018, 0, sprite_flips::none, false, false, 112.0 / 56.0, false, 0x80000, 0x20000, 0x200000, 0x600000, false },
	{ "ssmissin", true, 256, 256, 16, 239, 0, palette_format::rgbx, 0x0c8000, 0x400, 0x0cc000, 0x2000, 0x0d0000, 0x400, 0x0b8000, 0x0b0000,
	  0x200, 0x000, 0x100, 16, scroll_kind::nmk, 0x0c4000, 0x0c0018, 0x0c0014, sprite_flips::none, false, false, R60_112, false, 0x40000, 0x20000, 0x100000, 0x100000, false },
	{ "nouryoku", false, 512, 384, 16, 239, 64, palette_format::rgbx, 0x088000, 0x400, 0x09c000, 0x800, 0, 0, 0x0f8000, 0x0f0000,
	  0x000, 0x000, 0x100, 16, scroll_kind::bjtwin, 0, 0x094000, 0, sprite_flips::none, false, false, R60_112, false, 0x80000, 0x10000, 0x200000, 0x200000, true },
};

// One block of words the program copies to an address.
struct block
{
	uint32_t address;
	std::vector<uint16_t> words;
};

struct cell
{
	int col, row;
};
// IRQ 1s and IRQ 2s over 60 frames, the frame number, and the IRQ 1s that came between
// an IRQ 4 and the next IRQ 2, in text map cells.
constexpr int CELLS = 4;
const cell cells[CELLS] = { { 1, 3 }, { 2, 3 }, { 3, 3 }, { 4, 3 } };

std::string hex(uint32_t v)
{
	std::ostringstream s;
	s << "0x" << std::hex << v;
	return s.str();
}

// The program: the vector table, the table copier, the interrupt counters.
// A byte the program writes after its tables: to an even address it reaches only the upper
// half of the 16-bit bus.
struct byte_write
{
	uint32_t address;
	uint8_t value;
};

std::string program_source(const board &b, const std::vector<block> &blocks, const uint32_t cell_address[CELLS],
                           const std::vector<byte_write> &bytes = {})
{
	const uint32_t c1 = b.ram, c2 = b.ram + 4, c4 = b.ram + 8, s1 = b.ram + 12, s2 = b.ram + 16;
	const uint32_t phase = b.ram + 20, c1a = b.ram + 24, s1a = b.ram + 28;
	std::ostringstream s;
	s << "base:\n\t.long " << hex(b.ram + 0x4000) << "\n\t.long start - base\n"
	  << "\t.org 0x64\n\t.long irq1 - base, irq2 - base, other - base, irq4 - base, other - base, other - base, other - base\n"
	  << "\t.org 0x100\n"
	  << "start:\tmove.w #0x2700,%sr\n\tlea script(%pc),%a0\n"
	  << "next:\tmove.l (%a0)+,%d0\n\tbeq.s done\n\tmove.l %d0,%a1\n\tmove.w (%a0)+,%d1\n\tsubq.w #1,%d1\n"
	  << "copy:\tmove.w (%a0)+,(%a1)+\n\tdbra %d1,copy\n\tbra.s next\n"
	  << "done:\n";
	for (const byte_write &w : bytes)
		s << "\tmove.b #" << int(w.value) << "," << hex(w.address) << "\n";
	s << "\tmove.w #0x2000,%sr\nidle:\tbra.s idle\n"
	  << "irq1:\taddq.l #1," << hex(c1) << "\n\ttst.w " << hex(phase) << "\n\tbeq.s 3f\n\taddq.l #1," << hex(c1a) << "\n3:\trte\n"
	  << "irq2:\taddq.l #1," << hex(c2) << "\n\tclr.w " << hex(phase) << "\n\trte\n"
	  << "other:\trte\n"
	  << "irq4:\tmovem.l %d0-%d1,-(%sp)\n\taddq.l #1," << hex(c4) << "\n\tmove.w #1," << hex(phase) << "\n\tmove.l " << hex(c4) << ",%d0\n"
	  << "\tmove.w %d0," << hex(b.sprites + 8) << "\n"
	  << "\tmove.w %d0,%d1\n\tand.w #0x1ff,%d1\n\tmove.w %d1," << hex(cell_address[2]) << "\n"
	  << "\tcmp.l #10,%d0\n\tbne.s 1f\n\tmove.l " << hex(c1) << "," << hex(s1) << "\n\tmove.l " << hex(c2) << "," << hex(s2) << "\n"
	  << "\tmove.l " << hex(c1a) << "," << hex(s1a) << "\n"
	  << "1:\tcmp.l #70,%d0\n\tbne.s 2f\n"
	  << "\tmove.l " << hex(c1) << ",%d1\n\tsub.l " << hex(s1) << ",%d1\n\tand.w #0x1ff,%d1\n\tmove.w %d1," << hex(cell_address[0]) << "\n"
	  << "\tmove.l " << hex(c2) << ",%d1\n\tsub.l " << hex(s2) << ",%d1\n\tand.w #0x1ff,%d1\n\tmove.w %d1," << hex(cell_address[1]) << "\n"
	  << "\tmove.l " << hex(c1a) << ",%d1\n\tsub.l " << hex(s1a) << ",%d1\n\tand.w #0x1ff,%d1\n\tmove.w %d1," << hex(cell_address[3]) << "\n"
	  << "2:\tmovem.l (%sp)+,%d0-%d1\n\trte\n\t.even\nscript:\n";
	for (const block &bl : blocks)
	{
		s << "\t.long " << hex(bl.address) << "\n\t.word " << bl.words.size() << "\n";
		for (size_t i = 0; i < bl.words.size(); i += 16)
		{
			s << "\t.word ";
			for (size_t j = i; j < bl.words.size() && j < i + 16; j++)
				s << (j > i ? "," : "") << bl.words[j];
			s << "\n";
		}
	}
	s << "\t.long 0\n";
	return s.str();
}

// The sprite list: sizes, priorities, flips, the wrap at X 0x1F8, an entry enabled only
// by a non-zero word 0; entry 0's X is the frame number, written every frame.
std::vector<sprite> sprite_list()
{
	return {
		{ { 0x0001, 0x0000, 0, 0x0010, 0, 0, 100, 3 } },
		{ { 0x0081, 0x0001, 0, 0x0020, 100, 0, 60, 5 } },
		{ { 0x0041, 0x0310, 0, 0x0030, 0x1f8, 0, 120, 7 } },
		{ { 0x0002, 0x0011, 0, 0x0040, 150, 0, 150, 9 } },
		{ { 0x00c1, 0x0112, 0, 0x0050, 40, 0, 180, 11 } },
		{ { 0x0001, 0x0000, 0, 0x0060, 56, 0, 188, 13 } },
		{ { 0x0081, 0x0200, 0, 0x0070, 200, 0, 30, 15 } },
		{ { 0x0001, 0x0000, 0, 0x0080, 0x114, 0, 200, 1 } },
	};
}

class Nmk16Run : public ::testing::TestWithParam<board>
{
protected:
	temp_dir dir{ "kivo-nmk16" };
	char program[PATH_MAX] = "";

	void SetUp() override
	{
		if (realpath("kivo", program) == nullptr)
			GTEST_SKIP() << "the kivo program is not built in the working directory";
	}
};

const game_driver *find_driver(const char *name)
{
	for (int i = 0; drivers[i] != nullptr; i++)
		if (strcmp(drivers[i]->name, name) == 0)
			return drivers[i];
	return nullptr;
}

TEST_P(Nmk16Run, PictureAndInterruptRates)
{
	const board &b = GetParam();
	const game_driver *driver = find_driver(b.set);
	ASSERT_NE(driver, nullptr);
	uint32_t seed = 0x5eed0000u ^ uint32_t(b.bg);

	// graphics: text codes below 512 have no pen 15 (the count cells must be opaque)
	std::vector<uint8_t> gfx1 = pattern_bytes(b.gfx1_size, 0x1111), gfx2 = pattern_bytes(b.gfx2_size, 0x2222),
	                     gfx3 = pattern_bytes(b.gfx3_size, 0x3333);
	const size_t opaque_bytes = b.bg8 ? 512 * 32 : (b.set == std::string("quizpani") ? 512 * 128 : 512 * 32);
	if (b.gfx1_loaded != 0)
		std::fill(gfx1.begin() + b.gfx1_loaded, gfx1.end(), 0);
	for (size_t i = 0; i < opaque_bytes && i < gfx1.size(); i++)
	{
		if ((gfx1[i] & 0x0f) == 0x0f)
			gfx1[i] ^= 1;
		if ((gfx1[i] & 0xf0) == 0xf0)
			gfx1[i] ^= 0x10;
	}

	std::vector<block> blocks;
	std::vector<uint16_t> palette(b.palette_words), bg(b.bg_words), tx(b.tx_words);
	for (uint16_t &p : palette)
		p = uint16_t(next_random(seed));
	for (uint16_t &w : bg)
		w = uint16_t(next_random(seed));
	for (uint16_t &w : tx)
		w = uint16_t(0x200 + next_random(seed) % 0xe00) | uint16_t((next_random(seed) & 15) << 12);
	blocks.push_back({ b.palette, palette });
	blocks.push_back({ b.bg, bg });
	if (b.tx_words != 0)
		blocks.push_back({ b.tx, tx });
	const std::vector<sprite> sprites = sprite_list();
	std::vector<uint16_t> sprite_words;
	for (const sprite &e : sprites)
		sprite_words.insert(sprite_words.end(), e.w, e.w + 8);
	blocks.push_back({ b.sprites, sprite_words });

	// scroll: the background shows map pixel (x + scroll_x, y + scroll_y)
	const int scroll_x = 0x123, scroll_y = 0x45;
	const int raw_x = scroll_x + b.x_offset;
	std::vector<int> line_scroll(256, scroll_x);
	int bg_scroll_y = scroll_y;
	switch (b.scroll)
	{
		case scroll_kind::nmk:
			blocks.push_back({ b.scroll_addr, { uint16_t(raw_x >> 8), uint16_t(raw_x & 0xff), uint16_t(scroll_y >> 8), uint16_t(scroll_y & 0xff) } });
			break;
		case scroll_kind::mustang:
			blocks.push_back({ b.scroll_addr, { uint16_t(raw_x >> 8) } });
			blocks.push_back({ b.scroll_addr, { uint16_t(0x100 | (raw_x & 0xff)) } });
			blocks.push_back({ b.scroll_addr, { 0x0212 } });   // another upper byte: the latch stays
			bg_scroll_y = 0;
			break;
		case scroll_kind::vandyke:
			blocks.push_back({ b.scroll_addr, { uint16_t(raw_x >> 8), uint16_t((raw_x & 0xff) << 8), uint16_t(scroll_y >> 8), uint16_t((scroll_y & 0xff) << 8) } });
			break;
		case scroll_kind::bioship:
			blocks.push_back({ b.scroll_addr, { uint16_t((raw_x >> 8) << 8), uint16_t((raw_x & 0xff) << 8), uint16_t((scroll_y >> 8) << 8), uint16_t((scroll_y & 0xff) << 8) } });
			break;
		case scroll_kind::scroll3:
		{
			std::vector<uint16_t> ram(0x101, 0);
			ram[0] = uint16_t(raw_x);
			ram[0x100] = uint16_t(scroll_y);
			blocks.push_back({ b.scroll_addr, ram });
			break;
		}
		case scroll_kind::manybloc:
		{
			std::vector<uint16_t> ram(0x62, 0);
			ram[0x41] = uint16_t(raw_x);
			ram[0x61] = uint16_t(scroll_y);
			blocks.push_back({ b.scroll_addr, ram });
			break;
		}
		case scroll_kind::gunnail:
		{
			std::vector<uint16_t> ram(256);
			for (int i = 0; i < 256; i++)
				ram[i] = uint16_t(i == 0 ? 0x40 : (i * 3) & 0xff);
			blocks.push_back({ b.scroll_addr, ram });
			blocks.push_back({ b.scroll_addr + 0x200, { uint16_t(scroll_y) } });
			for (int i = 0; i < 256; i++)
				line_scroll[i] = ram[i] + ram[0] - 64;
			break;
		}
		case scroll_kind::tharrier:
			blocks.push_back({ 0x0f9f00, { uint16_t(scroll_x) } });
			blocks.push_back({ b.scroll_addr, { 0, 0, uint16_t(scroll_y >> 8), uint16_t(scroll_y & 0xff) } });
			break;
		case scroll_kind::bjtwin:
			line_scroll.assign(256, -64);
			bg_scroll_y = 0;
			break;
		case scroll_kind::quizpani:
			break;
	}
	// Bio-ship's ROM background: bank 9 of the 8 in "gfx5" wraps to bank 1
	if (b.scroll == scroll_kind::bioship)
		blocks.push_back({ 0x084000, { 9 } });
	const int bank = b.bank_addr != 0 ? 1 : 0;
	if (bank != 0)
		blocks.push_back({ b.bank_addr, { uint16_t(bank) } });
	const bool flip = b.flip_addr != 0;
	if (flip)
		blocks.push_back({ b.flip_addr, { 1 } });

	// the text (or, without text, the background) cells the counts go to
	const uint32_t cell_ram = b.tx_words != 0 ? b.tx : b.bg;
	uint32_t cell_address[CELLS];
	for (int i = 0; i < CELLS; i++)
		cell_address[i] = cell_ram + 2u * uint32_t(cells[i].row + cells[i].col * 32);

	std::string messages;
	// the upper byte alone of the scroll registers changes nothing
	std::vector<byte_write> bytes;
	if (b.scroll == scroll_kind::nmk)
		bytes = { { b.scroll_addr, 0x77 }, { b.scroll_addr + 4, 0x77 } };
	std::vector<uint8_t> code = assemble_m68k("-m68000", program_source(b, blocks, cell_address, bytes), &messages);
	ASSERT_FALSE(code.empty()) << messages;
	ASSERT_LE(code.size(), b.cpu_size);
	code.resize(b.cpu_size, 0xff);

	rom_region_images images = { { REGION_CPU1, code }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 }, { REGION_GFX3, gfx3 } };
	std::vector<uint8_t> gfx4, gfx5;
	if (b.scroll == scroll_kind::bioship || std::string(b.set) == "strahl")
	{
		gfx4 = pattern_bytes(0x80000, 0x4444);
		gfx5 = pattern_bytes(0x20000, 0x5555);
		images[REGION_GFX4] = gfx4;
		images[REGION_GFX5] = gfx5;
	}
	// Rapid Hero's TLCS-90 waits on "jr $" (the Z80s of the other boards run through
	// their blank ROMs harmlessly)
	if (b.scroll == scroll_kind::scroll3)
	{
		std::vector<uint8_t> sound(0x30000);
		for (size_t i = 0; i + 1 < sound.size(); i += 2)
		{
			sound[i] = 0xc8;
			sound[i + 1] = 0xfe;
		}
		images[REGION_CPU2] = sound;
	}
	ASSERT_TRUE(rom_set_write(driver, images, dir.file("roms")));

	const std::string command = "cd '" + dir.path() + "' && '" + program + "' " + b.set
		+ " -rompath roms -video none -nosound -nothrottle -seconds_to_run 2 -snapshot_directory snap >out.txt 2>err.txt";
	const int status = system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file_text(dir.file("out.txt")) << file_text(dir.file("err.txt"));

	int width = 0, height = 0;
	std::vector<uint32_t> shot;
	ASSERT_TRUE(read_png_pixels(dir.file(std::string("snap/") + b.set + "/final.png"), width, height, shot));
	const int vw = b.visible_width, vh = b.y1 - b.y0 + 1;
	std::vector<uint32_t> picture(size_t(vw) * vh);
	if (b.rot270)
	{
		ASSERT_EQ(width, vh);
		ASSERT_EQ(height, vw);
		for (int y = 0; y < vh; y++)
			for (int x = 0; x < vw; x++)
				picture[size_t(y) * vw + x] = shot[size_t(vw - 1 - x) * vh + y];
	}
	else
	{
		ASSERT_EQ(width, vw);
		ASSERT_EQ(height, vh);
		picture = shot;
	}

	// ---- the model ----
	const gfx_set set0{ &gfx1, 8, b.tx_base, 16 };
	const gfx_set set1{ &gfx2, b.bg8 ? 8 : 16, b.bg_base, 16 };
	const gfx_set set2{ &gfx3, 16, b.spr_base, b.spr_codes };
	std::vector<uint32_t> rgb(palette.size());
	for (size_t i = 0; i < palette.size(); i++)
		rgb[i] = palette_rgb(palette[i], b.format);

	layer bgl;
	bgl.screen_width = b.screen_width;
	{
		bgl.gfx = set1;
		bgl.cols = std::string(b.set) == "macross2" || std::string(b.set) == "raphero" ? 1024 : 256;
		bgl.rows = bgl.cols == 1024 ? 128 : 32;
		bgl.tile = [&](int col, int row, int &color) {
			const uint16_t w = bg[bg_scan(col, row) % bg.size()];
			color = w >> 12;
			return uint32_t(w & 0xfff) + uint32_t(bank) * 0x1000;
		};
	}
	bgl.scrollx = [&](int line) { return line_scroll[size_t(line) & 255]; };
	bgl.scrolly = bg_scroll_y;
	bgl.flip = flip;
	if (b.scroll == scroll_kind::bioship)
		bgl.transparent = 15;

	// the screen area the model draws: the whole bitmap, of which the snapshot shows a part
	auto compose = [&](const int values[CELLS], int lag) {
		screen s(b.screen_width, 256);
		if (b.bg8)
		{
			// 8x8 tiles of set 1 where bit 11 is set, else of set 0, scrolled by -64
			const int w = 64 * 8, h = 32 * 8;
			for (int y = 0; y < 256; y++)
				for (int x = 0; x < s.width; x++)
				{
					const int mx = ((x - 64) % w + w) % w, my = y % h;
					uint16_t word = bg[size_t(my / 8 + (mx / 8) * 32) % bg.size()];
					for (int i = 0; i < CELLS; i++)
						if (mx / 8 == cells[i].col && my / 8 == cells[i].row)
							word = uint16_t(values[i]);
					const gfx_set &g = (word & 0x800) ? set1 : set0;
					const uint32_t c = (word & 0x800) ? (word & 0x7ffu) + uint32_t(bank) * 0x800u : word & 0x7ffu;
					s.at(x, y) = g.pen_index(word >> 12, g.pen(c, mx % 8, my % 8));
				}
		}
		else
		{
			if (b.scroll == scroll_kind::bioship)
			{
				// the ROM background, bank 1, unscrolled: tile i at (16 (i / 16), 16 (i % 16))
				const gfx_set set3{ &gfx4, 16, 0, 16 };
				for (int y = 0; y < 256; y++)
					for (int x = 0; x < s.width; x++)
					{
						const size_t i = 0x2000 + size_t(x / 16) * 16 + size_t(y / 16);
						const uint16_t w = uint16_t(gfx5[2 * i] << 8 | gfx5[2 * i + 1]);
						s.at(x, y) = set3.pen_index(w >> 12, set3.pen(w & 0xfffu, x % 16, y % 16));
					}
			}
			bgl.draw(s);
			if (std::string(b.set) == "strahl")
			{
				// the foreground RAM stays clear: tile 0, colour 0 of set 3 everywhere
				const gfx_set set3{ &gfx4, 16, 0x200, 16 };
				for (int y = 0; y < 256; y++)
					for (int x = 0; x < s.width; x++)
					{
						const int pen = set3.pen(0, x % 16, y % 16);
						if (pen != 15)
							s.at(x, y) = set3.pen_index(0, pen);
					}
			}
		}
		std::vector<sprite> list = sprites;
		list[0].w[4] = uint16_t(values[2] - lag);
		draw_sprites(s, set2, list, b.x_offset, flip, b.any_enable, b.flips);
		if (b.tx_words != 0)
		{
			layer t;
			t.gfx = set0;
			t.cols = int(b.tx_words / 32);
			t.rows = 32;
			t.screen_width = b.screen_width;
			t.tile = [&](int col, int row, int &color) {
				uint16_t w = tx[size_t(row + col * 32) % tx.size()];
				for (int i = 0; i < CELLS; i++)
					if (col == cells[i].col && row == cells[i].row)
						w = uint16_t(values[i]);
				color = w >> 12;
				return uint32_t(w & 0xfff);
			};
			t.scrollx = [&](int) { return -b.x_offset; };
			t.transparent = 15;
			t.flip = flip;
			t.draw(s);
		}
		std::vector<uint32_t> out(size_t(vw) * vh);
		for (int y = 0; y < vh; y++)
			for (int x = 0; x < vw; x++)
			{
				const int pen = s.at(x, b.y0 + y);
				out[size_t(y) * vw + x] = (pen < 0 || size_t(pen) >= rgb.size()) ? 0 : rgb[size_t(pen)];
			}
		return out;
	};

	// the counts: the pixels of each cell (opaque tiles of set 0, colour 0, on top of
	// everything) compared with every value
	const int cell_map_width = b.tx_words != 0 ? int(b.tx_words / 32) * 8 : 512;
	auto cell_value = [&](int i) {
		for (int v = 0; v < 512; v++)
		{
			bool all = true;
			int compared = 0;
			for (int py = 0; py < 8 && all; py++)
				for (int px = 0; px < 8 && all; px++)
				{
					int x = (((cells[i].col * 8 + px + b.x_offset) % cell_map_width) + cell_map_width) % cell_map_width;
					int y = cells[i].row * 8 + py;
					if (flip)
					{
						x = b.screen_width - 1 - x;
						y = 255 - y;
					}
					if (x >= vw || y < b.y0 || y > b.y1)
						continue;
					compared++;
					const uint32_t colour = rgb[size_t(set0.pen_index(0, set0.pen(uint32_t(v), px, py)))];
					all = as_shown(colour) == picture[size_t(y - b.y0) * vw + x];
				}
			if (all && compared > 0)
				return v;
		}
		return -1;
	};
	int values[CELLS];
	for (int i = 0; i < CELLS; i++)
	{
		values[i] = cell_value(i);
		ASSERT_GE(values[i], 0) << "cell " << i << " shows no value";
	}

	// IRQ 1 at its rate over 60 IRQ 4s (so IRQ 4 comes once a frame), IRQ 2 once a frame on
	// the two-per-frame boards; the frame count falls short of 2 seconds of frames by the
	// frames the program spends copying its tables with the interrupts masked
	EXPECT_NEAR(values[0], 60 * b.irq1_per_frame, 1.01) << "IRQ 1 in 60 frames";
	EXPECT_EQ(values[1], b.two_vblanks ? 60 : 0) << "IRQ 2 in 60 frames";
	// IRQ 2 half a frame after IRQ 4: half the IRQ 1s fall between the two (Many Block's
	// IRQ 1 keeps step with the frame: all of them or none)
	if (b.two_vblanks && b.irq1_per_frame == 1.0)
		EXPECT_TRUE(values[3] == 0 || values[3] == 60) << values[3];
	else if (b.two_vblanks)
		EXPECT_NEAR(values[3], 30 * b.irq1_per_frame, 2.01) << "IRQ 1 between IRQ 4 and IRQ 2";
	else
		EXPECT_EQ(values[3], values[0]) << "no IRQ 2 ends the half frame";
	EXPECT_GE(values[2], 100) << "frames";
	EXPECT_LE(values[2], 121) << "frames";

	// the whole picture, with the moving sprite two frames behind on the buffered boards
	int lag_found = -1;
	std::string first;
	int fewest = INT_MAX;
	for (int lag = 0; lag <= 4 && lag_found < 0; lag++)
	{
		std::string where;
		const int wrong = count_wrong(compose(values, lag), picture, vw, where);
		if (wrong == 0)
			lag_found = lag;
		else if (wrong < fewest)
		{
			fewest = wrong;
			first = where;
		}
	}
	ASSERT_GE(lag_found, 0) << fewest << " wrong pixels, first at " << first;
	EXPECT_EQ(lag_found, b.live_sprites ? 0 : 2) << "frames the sprites lag behind the program";
}

INSTANTIATE_TEST_SUITE_P(Boards, Nmk16Run, ::testing::ValuesIn(boards),
                         [](const ::testing::TestParamInfo<board> &info) { return std::string(info.param.set); });

// Quiz Panicuru Fantasy: the background and the text layer of 16x16 tiles with banks 1
// and 3 (one write of 0x31), scrolled by four words; IRQ 1 at 164 Hz.
TEST(Nmk16Quiz, PictureBanksScrollAndInterruptRate)
{
	char program[PATH_MAX] = "";
	if (realpath("kivo", program) == nullptr)
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-quizpani");
	const game_driver *driver = find_driver("quizpani");
	ASSERT_NE(driver, nullptr);
	uint32_t seed = 0x9a1u;

	constexpr int TX_BANK = 3, BG_BANK = 1;
	std::vector<uint8_t> gfx1 = pattern_bytes(0x200000, 0x1111), gfx2 = pattern_bytes(0x200000, 0x2222);
	// the count cells' tiles (bank 3, codes below 512) have no pen 15
	for (size_t i = size_t(TX_BANK) * 0x1000 * 128; i < (size_t(TX_BANK) * 0x1000 + 512) * 128; i++)
	{
		if ((gfx1[i] & 0x0f) == 0x0f)
			gfx1[i] ^= 1;
		if ((gfx1[i] & 0xf0) == 0xf0)
			gfx1[i] ^= 0x10;
	}
	std::vector<uint16_t> palette(0x200), bg(0x2000), tx(0x2000);
	for (uint16_t &p : palette)
		p = uint16_t(next_random(seed));
	for (uint16_t &w : bg)
		w = uint16_t(next_random(seed));
	for (uint16_t &w : tx)
		w = uint16_t(0x200 + next_random(seed) % 0xe00) | uint16_t((next_random(seed) & 15) << 12);
	const uint16_t scroll[4] = { 0x155, 0x22, 0x40, 0x00 };   // text X = 0 (0x40 - 64), Y = 16
	std::vector<block> blocks = { { 0x108000, palette }, { 0x110000, bg }, { 0x11c000, tx },
	                              { 0x10c000, { scroll[0], scroll[1], scroll[2], scroll[3] } }, { 0x100018, { 0x31 } } };

	auto scan = [](int col, int row) { return uint32_t((row & 0x0f) + ((col & 0xff) << 4) + ((row & 0x70) << 8)); };
	const cell quiz_cells[CELLS] = { { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 } };
	uint32_t cell_address[CELLS];
	for (int i = 0; i < CELLS; i++)
		cell_address[i] = 0x11c000 + 2 * scan(quiz_cells[i].col, quiz_cells[i].row);
	board b{};
	b.ram = 0x180000;
	b.sprites = 0x180100;
	std::string messages;
	// a write of the upper byte alone leaves both banks
	std::vector<uint8_t> code = assemble_m68k("-m68000", program_source(b, blocks, cell_address, { { 0x100018, 0x12 } }), &messages);
	ASSERT_FALSE(code.empty()) << messages;
	code.resize(0x340000, 0xff);
	ASSERT_TRUE(rom_set_write(driver, { { REGION_CPU1, code }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 } }, dir.file("roms")));
	const std::string command = "cd '" + dir.path() + "' && '" + program
		+ "' quizpani -rompath roms -video none -nosound -nothrottle -seconds_to_run 2 -snapshot_directory snap >out.txt 2>err.txt";
	const int status = system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file_text(dir.file("err.txt"));
	int width = 0, height = 0;
	std::vector<uint32_t> picture;
	ASSERT_TRUE(read_png_pixels(dir.file("snap/quizpani/final.png"), width, height, picture));
	ASSERT_EQ(width, 384);
	ASSERT_EQ(height, 224);

	std::vector<uint32_t> rgb(palette.size());
	for (size_t i = 0; i < palette.size(); i++)
		rgb[i] = palette_rgb(palette[i], palette_format::rgbx);
	const gfx_set text_set{ &gfx1, 16, 0x100, 16 }, bg_set{ &gfx2, 16, 0, 16 };

	// the text layer shows map pixel (x, y + 16): cell (col, row) at x = 16 col, y = 16 row - 16
	auto cell_value = [&](int i) {
		for (int v = 0; v < 512; v++)
		{
			bool all = true;
			for (int py = 0; py < 16 && all; py++)
				for (int px = 0; px < 16 && all; px++)
				{
					const int x = quiz_cells[i].col * 16 + px, y = quiz_cells[i].row * 16 + py - 16;
					const int pen = text_set.pen(uint32_t(v + TX_BANK * 0x1000), px, py);
					all = as_shown(rgb[size_t(text_set.pen_index(0, pen))]) == picture[size_t(y) * 384 + x];
				}
			if (all)
				return v;
		}
		return -1;
	};
	int values[CELLS];
	for (int i = 0; i < CELLS; i++)
	{
		values[i] = cell_value(i);
		ASSERT_GE(values[i], 0) << "cell " << i;
	}
	EXPECT_NEAR(values[0], 164, 1) << "IRQ 1 in 60 frames";
	EXPECT_EQ(values[1], 0) << "no IRQ 2";
	EXPECT_NEAR(values[2], 120, 3) << "frames";

	screen s(512, 256);
	layer bgl, txl;
	bgl.gfx = bg_set;
	txl.gfx = text_set;
	for (layer *l : { &bgl, &txl })
	{
		l->cols = 256;
		l->rows = 32;
		l->screen_width = 512;
	}
	bgl.tile = [&](int col, int row, int &color) {
		const uint16_t w = bg[scan(col, row) % bg.size()];
		color = w >> 12;
		return uint32_t(w & 0xfff) + BG_BANK * 0x1000u;
	};
	txl.tile = [&](int col, int row, int &color) {
		uint16_t w = tx[scan(col, row) % tx.size()];
		for (int i = 0; i < CELLS; i++)
			if (col == quiz_cells[i].col && row == quiz_cells[i].row)
				w = uint16_t(values[i]);
		color = w >> 12;
		return uint32_t(w & 0xfff) + TX_BANK * 0x1000u;
	};
	bgl.scrollx = [&](int) { return scroll[0] - 64; };
	bgl.scrolly = scroll[1] + 16;
	txl.scrollx = [&](int) { return scroll[2] - 64; };
	txl.scrolly = scroll[3] + 16;
	txl.transparent = 15;
	bgl.draw(s);
	txl.draw(s);
	std::vector<uint32_t> expected(size_t(384) * 224);
	for (int y = 0; y < 224; y++)
		for (int x = 0; x < 384; x++)
			expected[size_t(y) * 384 + x] = rgb[size_t(s.at(x, y)) % rgb.size()];
	std::string first;
	EXPECT_EQ(count_wrong(expected, picture, 384, first), 0) << "first at " << first;
}

// 16-bit samples of the first channel of a canonical WAV file, and its rate.
std::vector<int16_t> read_wav_left(const std::string &path, int &rate)
{
	std::vector<uint8_t> data;
	std::vector<int16_t> samples;
	if (!read_file(path, data) || data.size() < 44 || memcmp(data.data(), "RIFF", 4) != 0)
		return samples;
	const int channels = data[22] | data[23] << 8;
	rate = data[24] | data[25] << 8 | data[26] << 16 | data[27] << 24;
	size_t pos = 12;
	while (pos + 8 <= data.size())
	{
		const uint32_t len = data[pos + 4] | data[pos + 5] << 8 | data[pos + 6] << 16 | uint32_t(data[pos + 7]) << 24;
		if (memcmp(&data[pos], "data", 4) == 0)
		{
			for (size_t i = pos + 8; i + 1 < data.size() && i + 1 < pos + 8 + len; i += 2 * size_t(channels))
				samples.push_back(int16_t(data[i] | data[i + 1] << 8));
			break;
		}
		pos += 8 + len;
	}
	return samples;
}

// A set's program, its files and the phrase of N bytes the test listens for.
struct sound_run
{
	const char *set;
	std::string source;
	rom_region_images images;
};

// Runs the set with -wavwrite; the seconds from the first to the last sample that is not
// silent, and whether silence follows for at least half a second.
void expect_phrase(const sound_run &r, uint32_t n, double sample_rate = 4000000.0 / 165.0)
{
	char program[PATH_MAX] = "";
	if (realpath("kivo", program) == nullptr)
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-nmk16snd");
	const game_driver *driver = find_driver(r.set);
	ASSERT_NE(driver, nullptr);
	std::string messages;
	std::vector<uint8_t> code = assemble_m68k("-m68000", r.source, &messages);
	ASSERT_FALSE(code.empty()) << messages;
	code.resize(ROMREGION_GETLENGTH(romlist_first_region(driver)), 0xff);
	rom_region_images images = r.images;
	images[REGION_CPU1] = code;
	ASSERT_TRUE(rom_set_write(driver, images, dir.file("roms")));
	const std::string command = "cd '" + dir.path() + "' && '" + program + "' " + r.set
		+ " -rompath roms -video none -nothrottle -seconds_to_run 2 -wavwrite out.wav >out.txt 2>err.txt";
	const int status = system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file_text(dir.file("err.txt"));

	int rate = 0;
	const std::vector<int16_t> wav = read_wav_left(dir.file("out.wav"), rate);
	ASSERT_GT(rate, 0);
	size_t first = wav.size(), last = 0;
	for (size_t i = 0; i < wav.size(); i++)
		if (wav[i] != 0)
		{
			first = std::min(first, i);
			last = i;
		}
	ASSERT_LT(first, wav.size()) << "the phrase never sounded";
	EXPECT_NEAR(double(last - first + 1) / rate, 2.0 * n / sample_rate, 0.01);
	// the phrase's own data (random nibbles) swings around zero; blank data would only climb
	int crossings = 0;
	for (size_t i = first + 1; i <= last; i++)
		crossings += (wav[i - 1] < 0) != (wav[i] < 0);
	EXPECT_GT(crossings, 100) << "the phrase's data was not where the chip read it";
	EXPECT_LT(first, size_t(rate) / 5) << "the phrase started in the first frames";
	EXPECT_GT(wav.size() - last, size_t(rate) / 2) << "silence after the phrase";
}

// Phrase 1 of an OKI chip's space: its table entry at 8, its data at 0x400.
void place_phrase(std::vector<uint8_t> &region, uint32_t base, uint32_t n)
{
	constexpr uint32_t START = 0x400;
	const uint32_t end = START + n - 1;
	const uint8_t entry[6] = { uint8_t(START >> 16), uint8_t(START >> 8), uint8_t(START), uint8_t(end >> 16), uint8_t(end >> 8), uint8_t(end) };
	memcpy(&region[base + 8], entry, 6);
	const std::vector<uint8_t> adpcm = pattern_bytes(n, 0x6295);
	memcpy(&region[base + START], adpcm.data(), n);
}

// The program of the boards with the OKIs on the 68000 bus: bank 0 into the first window
// of the first chip through the NMK112 (its phrase table comes from the bank's start),
// then phrase 1 on voice 0.
std::string direct_oki_source(uint32_t oki, uint32_t nmk112)
{
	return R"(
base:	.long 0x0
	.long start - base
	.org 0x64
	.long other - base, other - base, other - base, other - base, other - base, other - base, other - base
	.org 0x100
start:	move.w #0x2700,%sr
	move.w #0,)" + hex(nmk112) + R"(
	move.w #0x81,)" + hex(oki) + R"(
	move.w #0x10,)" + hex(oki) + R"(
idle:	bra.s idle
other:	rte
)";
}

TEST(Nmk16Sound, OkiPhraseOnTheBusThroughTheNmk112Banks)
{
	constexpr uint32_t N = 0x3000;
	std::vector<uint8_t> bjtwin(0x140000, 0), quizpani(0x340000, 0);
	place_phrase(bjtwin, 0x40000, N);
	place_phrase(quizpani, 0x40000, N);
	{
		SCOPED_TRACE("bjtwin");
		expect_phrase({ "bjtwin", direct_oki_source(0x084000, 0x084020), { { REGION_SOUND1, bjtwin } } }, N);
	}
	{
		SCOPED_TRACE("quizpani");
		expect_phrase({ "quizpani", direct_oki_source(0x104000, 0x104020), { { REGION_SOUND1, quizpani } } }, N);
	}
}

// Macross II: the 68000 sends command 0x42 through the sound latch; the Z80 waits for it,
// banks the first window of OKI #0 through the NMK112 on its I/O ports and starts phrase 1.
TEST(Nmk16Sound, OkiPhraseStartedByTheZ80OnACommand)
{
	std::string messages;
	std::vector<uint8_t> z80 = assemble_z80(R"(
	org 0
	ld sp, 0xdff0
wait:	ld a, (0xf000)
	cp 0x42
	jr nz, wait
	xor a
	out (0x90), a
	ld a, 0x81
	out (0x80), a
	ld a, 0x10
	out (0x80), a
	ld (0xf000), a
idle:	jr idle
)", &messages);
	ASSERT_FALSE(z80.empty()) << messages;
	// "cpu2" holds the file at 0 and again at 0x10000
	z80.resize(0x20000, 0);
	z80.insert(z80.begin() + 0x10000, z80.begin(), z80.begin() + 0x20000);
	z80.resize(0x30000);
	constexpr uint32_t N = 0x3000;
	std::vector<uint8_t> samples(0x240000, 0);
	place_phrase(samples, 0x40000, N);
	expect_phrase({ "macross2", R"(
base:	.long 0x1f4000
	.long start - base
	.org 0x64
	.long other - base, other - base, other - base, other - base, other - base, other - base, other - base
	.org 0x100
start:	move.w #0x2700,%sr
	move.w #0x42,0x10001e
idle:	bra.s idle
other:	rte
)", { { REGION_CPU2, z80 }, { REGION_SOUND1, samples } } }, N);
}

// S.S. Mission: the 68000's command interrupts the Z80, which copies sample bank 1 into
// the OKI's window at 0x20000 and starts phrase 1 there (pin 7 high at 1 MHz).
TEST(Nmk16Sound, OkiPhraseFromTheBankWindowOnTheZ80Interrupt)
{
	std::string messages;
	std::vector<uint8_t> z80 = assemble_z80(R"(
	org 0
	jp start
	defs 0x38 - 3
	push af
	ld a, (0xa000)
	cp 0x42
	jr nz, done
	ld a, 1
	ld (0x9000), a
	ld a, 0x81
	ld (0x9800), a
	ld a, 0x10
	ld (0x9800), a
done:	pop af
	ei
	reti
start:	ld sp, 0x87f0
	im 1
	ei
idle:	jr idle
)", &messages);
	ASSERT_FALSE(z80.empty()) << messages;
	z80.resize(0x10000, 0);
	constexpr uint32_t N = 0x1000, START = 0x20400;
	std::vector<uint8_t> samples(0x100000, 0);
	const uint32_t end = START + N - 1;
	const uint8_t entry[6] = { uint8_t(START >> 16), uint8_t(START >> 8), uint8_t(START), uint8_t(end >> 16), uint8_t(end >> 8), uint8_t(end) };
	memcpy(&samples[8], entry, 6);
	const std::vector<uint8_t> adpcm = pattern_bytes(N, 0x6295);
	memcpy(&samples[0xa0000 + (START - 0x20000)], adpcm.data(), N);   // bank 1
	expect_phrase({ "ssmissin", R"(
base:	.long 0xb4000
	.long start - base
	.org 0x64
	.long other - base, other - base, other - base, other - base, other - base, other - base, other - base
	.org 0x100
start:	move.w #0x2700,%sr
	move.w #0x42,0xc001e
idle:	bra.s idle
other:	rte
)", { { REGION_CPU2, z80 }, { REGION_SOUND1, samples } } }, N, 1000000.0 / 132.0);
}

// Command 1 of the NMK004 is sample code 1: phrase 1 of the first OKI, N bytes long. The
// phrase sounds for 2N samples at 4,000,000 / 165 Hz, then the output is silent.
TEST(Nmk16Sound, OkiPhraseStartedThroughTheNmk004)
{
	nmk004_sound_rom sound;
	sound.command(1, 0x0001);
	sound.sample(1, 0x01, 0x03 << 2);   // chip 0, phrase 1, voice 0, no bank change
	constexpr uint32_t N = 0x3000;
	std::vector<uint8_t> samples(0xa0000, 0);
	place_phrase(samples, 0, N);
	expect_phrase({ "mustang", R"(
base:	.long 0xf4000
	.long start - base
	.org 0x64
	.long other - base, other - base, other - base, other - base, other - base, other - base, other - base
	.org 0x100
start:	move.w #0x2000,%sr
	move.w #1,0x8001e
idle:	bra.s idle
other:	rte
)", { { REGION_CPU2, sound.rom }, { REGION_SOUND1, samples } } }, N);
}

} // namespace
