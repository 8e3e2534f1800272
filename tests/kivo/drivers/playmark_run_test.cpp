// Playmark boards end to end: a 68000 program of our own (assembled at test time) copies
// palette, tile RAM, bitmap RAM, sprites and scroll registers from tables and waits;
// kivo runs the synthetic parent set as a user would, and the final snapshot must equal
// the test's own model of the board's video.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "romload.h"
#include "romset.h"
#include "tempdir.h"

#include <fstream>

namespace {

uint32_t next_random(uint32_t &seed)
{
	seed = seed * 1103515245u + 12345u;
	return seed >> 8;
}

// Graphics bytes with about a third of the pens 0 (transparent).
std::vector<uint8_t> sparse_bytes(size_t count, uint32_t seed)
{
	std::vector<uint8_t> v(count);
	for (uint8_t &b : v)
		b = uint8_t(next_random(seed) & next_random(seed));
	return v;
}

std::vector<uint16_t> random_words(size_t count, uint32_t seed, uint16_t mask = 0xffff)
{
	std::vector<uint16_t> v(count);
	for (uint16_t &w : v)
		w = uint16_t(next_random(seed) & mask);
	return v;
}

std::string hex(uint32_t v)
{
	std::ostringstream s;
	s << "0x" << std::hex << v;
	return s.str();
}

struct block
{
	uint32_t address;
	std::vector<uint16_t> words;
};

// Vectors (stack, start, every autovector to an RTE), the table copier and a wait loop.
std::string program_source(uint32_t stack, const std::vector<block> &blocks, const std::string &extra = "")
{
	std::ostringstream s;
	s << "base:\n\t.long " << hex(stack) << "\n\t.long start - base\n\t.org 0x64\n";
	for (int i = 0; i < 7; i++)
		s << "\t.long other - base\n";
	s << "\t.org 0x100\n"
	  << "start:\tmove.w #0x2700,%sr\n\tlea script(%pc),%a0\n"
	  << "next:\tmove.l (%a0)+,%d0\n\tbeq.s done\n\tmove.l %d0,%a1\n\tmove.w (%a0)+,%d1\n\tsubq.w #1,%d1\n"
	  << "copy:\tmove.w (%a0)+,(%a1)+\n\tdbra %d1,copy\n\tbra.s next\n"
	  << "done:\n" << extra << "\tmove.w #0x2000,%sr\nidle:\tbra.s idle\nother:\trte\n\t.even\nscript:\n";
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

// The palette word as the board shows it: R, G, B of 4 high bits and one low bit each.
uint32_t playmark_rgb(uint16_t v)
{
	auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
	const uint32_t r = ((v >> 11) & 0x1e) | ((v >> 3) & 1);
	const uint32_t g = ((v >> 7) & 0x1e) | ((v >> 2) & 1);
	const uint32_t b = ((v >> 3) & 0x1e) | ((v >> 1) & 1);
	return (widen(r) << 16) | (widen(g) << 8) | widen(b);
}

// Interleaved layouts: two planes per half of the region, in alternate bytes.
board_layout interleaved(int size, uint32_t region)
{
	const uint32_t half = region * 4;   // bits
	board_layout l;
	l.width = l.height = size;
	l.planes = { half + 8, half, 8, 0 };
	l.xoffs = size == 16 ? board_join(board_steps(0, 1, 8), board_steps(256, 1, 8)) : board_steps(0, 1, 8);
	l.yoffs = board_steps(0, 16, size);
	l.element_bits = size == 16 ? 512 : 128;
	return l;
}

// Planar layouts of Big Twin: four planes, a quarter of the region each, plane 0 last.
board_layout planar(int size, uint32_t region)
{
	const uint32_t quarter = region * 2;   // bits
	board_layout l;
	l.width = l.height = size;
	l.planes = { 3 * quarter, 2 * quarter, quarter, 0 };
	if (size == 32)
	{
		l.xoffs = board_join(board_join(board_steps(0, 1, 8), board_steps(128, 1, 8)), board_join(board_steps(256, 1, 8), board_steps(384, 1, 8)));
		l.yoffs = board_join(board_steps(0, 8, 16), board_steps(512, 8, 16));
		l.element_bits = 1024;
	}
	else
	{
		l.xoffs = size == 16 ? board_join(board_steps(0, 1, 8), board_steps(128, 1, 8)) : board_steps(0, 1, 8);
		l.yoffs = board_steps(0, 8, size);
		l.element_bits = 256;
	}
	return l;
}

uint32_t element_count(const board_layout &l, uint32_t region, uint32_t fraction)
{
	return region * 8 / fraction / l.element_bits;
}

// The screen as the board draws it: palette index and priority code per pixel.
struct screen_model
{
	static constexpr int W = 512, H = 512;
	std::vector<int> pen = std::vector<int>(W * H, 0);
	std::vector<int> pri = std::vector<int>(W * H, 0);
	int max_y = 239;   // last shown line
	int min_y = 16, min_x = 0;   // first shown line and column (320 columns)
};

struct sprite_setup
{
	const std::vector<uint8_t> *gfx;
	board_layout layout;
	uint32_t elements, color_base;
	int shift, xoffset, yoffset;
	int masks[3];
	int colors;   // colour codes of the sprite set: larger colours wrap inside them
};

// The sprite list up to its end marker, highest record first, each masked against the
// priority codes the layers left (sprites of the test never overlap).
void draw_sprites(screen_model &m, const std::vector<uint16_t> &ram, const sprite_setup &s)
{
	const int n = int(ram.size());
	int last = n / 4 - 2;
	for (int o = 4; o < n; o += 4)
		if (ram[size_t(o - 1)] == 0x2000)
		{
			last = o / 4 - 2;
			break;
		}
	const int granularity = 1 << s.layout.planes.size();
	for (int r = last; r >= 0; r--)
	{
		const uint16_t w0 = ram[size_t(4 * r + 3)], w2 = ram[size_t(4 * r + 5)], w3 = ram[size_t(4 * r + 6)];
		const int color = ((w2 >> 9) & 0x1f) / (granularity / 16);
		int p = w2 >> 15;
		const int shown_color = color % s.colors;
		if (p == 0 && (color & 0x0c) == 0x0c)
			p = 2;
		const int size = s.layout.width;
		const int sy = ((248 - size - (w0 & 0xff)) & 0xff) + s.yoffset;
		const int sx = int(w2 & 0x1ff) - 23 + s.xoffset;
		const uint32_t code = uint32_t(w3 >> s.shift) % s.elements;
		for (int y = 0; y < size; y++)
			for (int x = 0; x < size; x++)
			{
				const int px = sx + x, py = sy + y;
				if (px < 0 || py < 16 || px > 319 || py > m.max_y)
					continue;
				const int pen = board_pen(*s.gfx, 0, s.layout, code, (w0 & 0x4000) ? size - 1 - x : x, y);
				const size_t at = size_t(py) * screen_model::W + px;
				if (pen == 0 || ((s.masks[p] >> m.pri[at]) & 1))
					continue;
				m.pen[at] = int(s.color_base) + shown_color * granularity + pen;
				m.pri[at] = 31;
			}
	}
}

// One tile layer drawn over the model; priority codes become prio | old.
struct layer
{
	const std::vector<uint8_t> *gfx;
	board_layout layout;
	int cols, rows;
	int scrollx, scrolly;   // map pixel shown at screen 0, 0
	bool opaque;
	int prio;
	// (code, colour code, flip x) of a tile index; colour gives the palette index base
	std::function<void(int, uint32_t &, int &, bool &)> tile;
};

void draw_layer(screen_model &m, const layer &l)
{
	const int size = l.layout.width;
	const int mw = l.cols * size, mh = l.rows * size;
	for (int y = m.min_y; y <= m.max_y; y++)
		for (int x = m.min_x; x < m.min_x + 320; x++)
		{
			const int mx = ((x + l.scrollx) % mw + mw) % mw, my = ((y + l.scrolly) % mh + mh) % mh;
			uint32_t code;
			int base;
			bool flip;
			l.tile((my / size) * l.cols + mx / size, code, base, flip);
			const int tx = mx % size;
			const int pen = board_pen(*l.gfx, 0, l.layout, code, flip ? size - 1 - tx : tx, my % size);
			if (pen == 0 && !l.opaque)
				continue;
			const size_t at = size_t(y) * screen_model::W + x;
			m.pen[at] = base + pen;
			m.pri[at] = l.prio | m.pri[at];
		}
}

struct run_result
{
	bool ok = false;
	std::vector<uint32_t> picture;   // 320 x 224
	std::string output;
};

run_result run_board(const char *set, const rom_region_images &images, const std::string &dir, const char *seconds = "1", int height = 224, const char *extra = "")
{
	run_result r;
	const game_driver *d = nullptr;
	for (int i = 0; drivers[i] != nullptr; i++)
		if (std::string(drivers[i]->name) == set)
			d = drivers[i];
	if (d == nullptr || !rom_set_write(d, images, dir + "/roms"))
		return r;
	const board_run run = board_run_set(board_program(), dir, set, std::string("-nosound -seconds_to_run ") + seconds + " -snapshot_directory snap " + extra);
	r.output = "exit code " + std::to_string(run.code) + "\n" + run.output;
	if (run.code != 0)
		return r;
	r.ok = board_read_snapshot(dir + "/snap/" + set + "/final.png", d->flags, 320, height, r.picture);
	return r;
}

void expect_picture(const screen_model &m, const std::vector<uint16_t> &palette, const std::vector<uint32_t> &got, int height = 224, int top = 16,
                    int left = 0)
{
	std::vector<uint32_t> expected(size_t(320) * height);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < 320; x++)
		{
			const int pen = m.pen[size_t(y + top) * screen_model::W + size_t(x + left)];
			const uint16_t word = size_t(pen) < palette.size() ? palette[size_t(pen)] : 0;
			expected[size_t(y) * 320 + x] = board_as_shown(playmark_rgb(word));
		}
	std::string first;
	EXPECT_EQ(board_count_wrong(expected, got, 320, first), 0) << first;
}

std::vector<uint8_t> assemble(uint32_t stack, const std::vector<block> &blocks, const std::string &extra = "")
{
	std::string messages;
	std::vector<uint8_t> code = assemble_m68k("-m68000", program_source(stack, blocks, extra), &messages);
	EXPECT_FALSE(code.empty()) << messages;
	return code;
}

// Sprite records at distinct places: (word 0, word 2, word 3); the list ends at the
// marker, and one record after it would show if drawn.
std::vector<uint16_t> sprite_ram(size_t words, const std::vector<std::array<uint16_t, 3>> &records)
{
	std::vector<uint16_t> ram(words, 0);
	size_t r = 0;
	for (; r < records.size(); r++)
	{
		ram[4 * r + 3] = records[r][0];
		ram[4 * r + 5] = records[r][1];
		ram[4 * r + 6] = records[r][2];
	}
	ram[4 * r + 3] = 0x2000;
	ram[4 * r + 7] = 0x0040;
	ram[4 * r + 9] = 0x0080;
	ram[4 * r + 10] = 0x0123;
	return ram;
}

// Hard Times and Hot Mind: one layout with different offsets, text tile bases and sprite
// ROM sizes.
struct hrdtimes_board
{
	const char *set;
	uint32_t stack, gfx2_size;
	uint32_t tx_base;
	int tx_dx, fg_dx, bg_dx, xoffset, yoffset;
};

void PrintTo(const hrdtimes_board &b, std::ostream *os)
{
	*os << b.set;
}

class PlaymarkHrdtimesRun : public ::testing::TestWithParam<hrdtimes_board> {};

TEST_P(PlaymarkHrdtimesRun, LayersSpritesAndBlanking)
{
	const hrdtimes_board &b = GetParam();
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	const uint32_t gfx_size = 0x200000;
	const std::vector<uint8_t> gfx1 = sparse_bytes(gfx_size, 11), gfx2 = sparse_bytes(b.gfx2_size, 12);
	const std::vector<uint16_t> palette = random_words(1024, 13);
	const std::vector<uint16_t> bg = random_words(0x400, 14), fg = random_words(0x400, 15), tx = random_words(0x1000, 16);
	const std::vector<uint16_t> scroll = { 0x0013, 0x01f5, 0x0107, 0x0021, 0x0033, 0x0150 };
	// (word 0: flip and y, word 2: priority class, colour, x, word 3: code)
	const std::vector<uint16_t> sprites = sprite_ram(0x800, {
		{ 0x0050, 0x0000 | (3 << 9) | 40, 0x1234 },
		{ 0x4050, 0x8000 | (5 << 9) | 80, 0x2345 },
		{ 0x0090, 0x0000 | (0x0c << 9) | 120, 0x3456 },
		{ 0x00a0, 0x8000 | (0x1f << 9) | 160, 0x4567 },
		{ 0x4020, 0x0000 | (0x0e << 9) | 200, 0x5678 },
		{ 0x00c0, 0x8000 | (1 << 9) | 300, 0xfff0 },
	});

	// the graphics as the ROM list loads them (Hot Mind fills only parts of "gfx1")
	const game_driver *driver = nullptr;
	for (int i = 0; drivers[i] != nullptr; i++)
		if (std::string(drivers[i]->name) == b.set)
			driver = drivers[i];
	ASSERT_NE(driver, nullptr);
	const rom_region_images loaded = rom_set_loaded(driver, { { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 } });
	const std::vector<uint8_t> &lgfx1 = loaded.at(REGION_GFX1), &lgfx2 = loaded.at(REGION_GFX2);
	const board_layout l16 = interleaved(16, gfx_size), l8 = interleaved(8, gfx_size), s16 = interleaved(16, b.gfx2_size);
	const uint32_t n16 = element_count(l16, gfx_size, 2), n8 = element_count(l8, gfx_size, 2), ns = element_count(s16, b.gfx2_size, 2);
	screen_model m;
	draw_layer(m, { &lgfx1, l16, 32, 32, scroll[4] - b.bg_dx, scroll[5], true, 1, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = (bg[size_t(i)] & 0x1fffu) % n16; base = (bg[size_t(i)] >> 13) * 16; flip = false; } });
	draw_layer(m, { &lgfx1, l16, 32, 32, scroll[2] - b.fg_dx, scroll[3], false, 2, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = ((fg[size_t(i)] & 0x1fffu) + 0x2000) % n16; base = ((fg[size_t(i)] >> 13) + 8) * 16; flip = false; } });
	draw_sprites(m, sprites, { &lgfx2, s16, ns, 512, 2, b.xoffset, b.yoffset, { 0xfff0, 0xfffc, 0 }, 32 });
	draw_layer(m, { &lgfx1, l8, 64, 64, scroll[0] - b.tx_dx, scroll[1], false, 0, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = ((tx[size_t(i)] & 0x3ffu) + b.tx_base) % n8; base = 256 + (tx[size_t(i)] >> 13) * 16; flip = false; } });

	for (int enable = 1; enable >= 0; enable--)
	{
		SCOPED_TRACE(enable ? "display on" : "display off");
		std::vector<uint16_t> regs = scroll;
		regs.push_back(uint16_t(0xfffe | enable));
		rom_region_images images;
		images[REGION_CPU1] = assemble(b.stack, { { 0x280000, palette }, { 0x100000, bg }, { 0x104000, fg }, { 0x108000, tx },
		                                          { 0x200000, sprites }, { 0x110000, regs } });
		images[REGION_GFX1] = gfx1;
		images[REGION_GFX2] = gfx2;
		temp_dir dir("kivo-hrdtimes");
		const run_result r = run_board(b.set, images, dir.path());
		ASSERT_TRUE(r.ok) << r.output;
		if (enable)
			expect_picture(m, palette, r.picture);
		else
			for (uint32_t p : r.picture)
				ASSERT_EQ(p, board_as_shown(0));
	}
}

INSTANTIATE_TEST_SUITE_P(Boards, PlaymarkHrdtimesRun,
	::testing::Values(hrdtimes_board{ "hrdtimes", 0x0c0000, 0x200000, 0xfc00, -14, -10, -12, -8, -8 },
	                  hrdtimes_board{ "hotmind", 0x1000000, 0x80000, 0x9000, -14, -14, -14, -9, -8 }));

// Big Twin's bitmap pixel at RAM column x, row y, as the program fills it: pixels below
// 16 become 0 (transparent), and odd rows and columns differ from even ones.
int bigtwin_pixel(int x, int y)
{
	const int v = (x + 3 * y) & 0x7f;
	return v < 16 ? 0 : v;
}

const char *const bigtwin_fill = R"(	lea 0x600000,%a0
	moveq #0,%d2
1:	moveq #0,%d3
2:	move.w %d2,%d4
	add.w %d2,%d4
	add.w %d2,%d4
	add.w %d3,%d4
	and.w #0x7f,%d4
	cmp.w #16,%d4
	bcc.s 3f
	moveq #0,%d4
3:	move.w %d4,(%a0)+
	addq.w #1,%d3
	cmp.w #512,%d3
	bne.s 2b
	addq.w #1,%d2
	cmp.w #512,%d2
	bne.s 1b
)";

TEST(PlaymarkRun, BigTwinBitmapAtHalfAndFullSize)
{
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	const std::vector<uint8_t> gfx1 = sparse_bytes(0x100000, 21), gfx2 = sparse_bytes(0x80000, 22);
	const std::vector<uint16_t> palette = random_words(1024, 23);
	std::vector<uint16_t> fg = random_words(0x800, 24), tx = random_words(0x1000, 25);
	for (size_t i = 1; i < fg.size(); i += 2)
		fg[i] &= 7;
	for (size_t i = 1; i < tx.size(); i += 2)
		tx[i] = uint16_t(tx[i] % 11);   // colours past the 8 codes wrap
	const std::vector<uint16_t> sprites = sprite_ram(0x200, {
		{ 0x0040, (3 << 9) | 50, 0x0120 },
		{ 0x4060, (9 << 9) | 150, 0x3450 },
		{ 0x0080, 0x8000 | (15 << 9) | 250, 0xfff0 },
	});
	const board_layout l32 = planar(32, 0x80000), l16 = planar(16, 0x100000), l8 = planar(8, 0x100000);
	const uint32_t n32 = element_count(l32, 0x80000, 4), n16 = element_count(l16, 0x100000, 4), n8 = element_count(l8, 0x100000, 4);

	for (int full = 0; full <= 1; full++)
	{
		SCOPED_TRACE(full ? "full size" : "half size");
		const std::vector<uint16_t> scroll = { 0x0011, 0x0005, 0x0023, uint16_t(0x0207 | (full ? 0x400 : 0)), 0x0101, 0x0044 };
		screen_model m;
		m.max_y = 255;
		draw_layer(m, { &gfx1, l16, 32, 32, scroll[4] + 6, scroll[5], true, 0, [&](int i, uint32_t &code, int &base, bool &flip) {
			code = fg[size_t(2 * i)] % n16; base = fg[size_t(2 * i + 1)] * 16; flip = false; } });
		const int bgx = -4 - scroll[2], bgy = (-scroll[3]) & 0x1ff;
		const int step = full ? 1 : 2;
		for (int y = 0; y < 512; y += step)
			for (int x = 0; x < 512; x += step)
			{
				const int pixel = bigtwin_pixel(x, y);
				if (pixel == 0)
					continue;
				const size_t at = size_t((y / step + bgy) & 0x1ff) * screen_model::W + size_t((x / step + bgx) & 0x1ff);
				m.pen[at] = 256 + pixel;
				m.pri[at] |= 2;
			}
		draw_sprites(m, sprites, { &gfx2, l32, n32, 512, 4, 0, 0, { 0, 0, 0 }, 16 });
		draw_layer(m, { &gfx1, l8, 64, 32, scroll[0] + 2, scroll[1], false, 0, [&](int i, uint32_t &code, int &base, bool &flip) {
			code = tx[size_t(2 * i)] % n8; base = 128 + (tx[size_t(2 * i + 1)] % 8) * 16; flip = false; } });

		rom_region_images images;
		images[REGION_CPU1] = assemble(0x1000000, { { 0x780000, palette }, { 0x500000, fg }, { 0x502000, tx }, { 0x440000, sprites },
		                                            { 0x510000, scroll } }, bigtwin_fill);
		images[REGION_GFX1] = gfx1;
		images[REGION_GFX2] = gfx2;
		temp_dir dir("kivo-bigtwin");
		const run_result r = run_board("bigtwin", images, dir.path(), "2", 240);
		ASSERT_TRUE(r.ok) << r.output;
		expect_picture(m, palette, r.picture, 240);
	}
}

// The sound program: bank 1 on port A, then for every command the handshake of the
// board: wait for the flag (bit 6 of port C low), fetch the command under control 0x30,
// and strobe two OKI bytes under control 0x18 (phrase 0x80 | command, voice 0 at full
// volume). The words fill the whole program memory, so every HEX record holds 16 bytes.
const char *const pic_source = R"(
	processor 16c57
	__config 0xffa
PORTA equ 5
PORTB equ 6
PORTC equ 7
cmd equ 0x10
	org 0
start:
	movlw 0
	tris PORTA
	movlw 1
	movwf PORTA
	movlw 0x40
	tris PORTC
	clrf PORTC
wait:
	btfsc PORTC,6
	goto wait
	movlw 0x30
	movwf PORTC
	movlw 0xff
	tris PORTB
	movf PORTB,w
	movwf cmd
	movlw 0
	tris PORTB
	movf cmd,w
	iorlw 0x80
	movwf PORTB
	movlw 0x18
	movwf PORTC
	clrf PORTC
	movlw 0x10
	movwf PORTB
	movlw 0x18
	movwf PORTC
	clrf PORTC
	goto wait
	fill 0, 0x7ff - $
	org 0x7ff
	goto start
	end
)";

TEST(PlaymarkRun, BigTwinPicPlaysThePhraseTheCommandAsks)
{
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-bigtwinpic");
	{
		std::ofstream(dir.file("snd.asm")) << pic_source;
	}
	const tool_run tool = run_tool({ "gpasm", "-o", dir.file("snd.hex"), dir.file("snd.asm") }, dir.file("gpasm.txt"));
	ASSERT_EQ(tool.status, 0) << tool.output;
	std::ifstream in(dir.file("snd.hex"), std::ios::binary);
	const std::string hex_text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	ASSERT_LE(hex_text.size(), 0x2d4cu);

	// phrase 1 at 0x400, N bytes of nibbles 7 and 15 (a loud swing to the end)
	constexpr uint32_t N = 2000;
	std::vector<uint8_t> sound1(0x40000, 0);
	const uint32_t start = 0x400, end = start + N - 1;
	const uint8_t entry[6] = { uint8_t(start >> 16), uint8_t(start >> 8), uint8_t(start), uint8_t(end >> 16), uint8_t(end >> 8), uint8_t(end) };
	std::copy(entry, entry + 6, sound1.begin() + 8);
	std::fill(sound1.begin() + start, sound1.begin() + end + 1, 0x7f);

	// the 68000 sends command 1 once, 0.1 s in (a delay loop)
	std::ostringstream main;
	main << "base:\n\t.long 0x1000000\n\t.long start - base\n\t.org 0x64\n";
	for (int i = 0; i < 7; i++)
		main << "\t.long other - base\n";
	main << "\t.org 0x100\nstart:\tmove.w #0x2700,%sr\n\tmove.l #100000,%d0\n1:\tsubq.l #1,%d0\n\tbne.s 1b\n"
	     << "\tmove.w #1,0x70001e\nidle:\tbra.s idle\nother:\trte\n";
	std::string messages;
	rom_region_images images;
	images[REGION_CPU1] = assemble_m68k("-m68000", main.str(), &messages);
	ASSERT_FALSE(images[REGION_CPU1].empty()) << messages;
	images[REGION_USER1] = std::vector<uint8_t>(hex_text.begin(), hex_text.end());
	images[REGION_SOUND1] = sound1;

	const game_driver *d = nullptr;
	for (int i = 0; drivers[i] != nullptr; i++)
		if (std::string(drivers[i]->name) == "bigtwin")
			d = drivers[i];
	ASSERT_NE(d, nullptr);
	ASSERT_TRUE(rom_set_write(d, images, dir.file("roms")));
	const board_run run = board_run_set(board_program(), dir.path(), "bigtwin", "-seconds_to_run 2 -wavwrite out.wav");
	ASSERT_EQ(run.code, 0) << run.output;
	int rate = 0;
	const std::vector<int16_t> wav = board_read_wav(dir.file("out.wav"), rate);
	ASSERT_FALSE(wav.empty());
	ptrdiff_t first = -1, last = -1;
	for (size_t i = 0; i < wav.size(); i++)
		if (wav[i] > 200 || wav[i] < -200)
		{
			if (first < 0)
				first = ptrdiff_t(i);
			last = ptrdiff_t(i);
		}
	ASSERT_GE(first, 0) << "silent";
	const double seconds = double(last - first + 1) / rate;
	const double expected = 2.0 * N / (1000000.0 / 132.0);
	EXPECT_NEAR(seconds, expected, 0.01);
	EXPECT_GT(double(first) / rate, 0.02);   // nothing before the command
}

// Power Balls: the banked background and the sprite list drawn in order up to the
// record whose word 0 has bit 15 set.
TEST(PlaymarkRun, PowerBallsBackgroundAndSprites)
{
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	const std::vector<uint8_t> gfx1 = sparse_bytes(0x200000, 31), gfx2 = sparse_bytes(0x200000, 32);
	const std::vector<uint16_t> palette = random_words(512, 33), bg = random_words(0x800, 34);
	const uint16_t bank = 5;
	std::vector<uint16_t> sprites(0x800, 0);
	const std::array<uint16_t, 3> records[] = {
		{ 0x0040, (3 << 12) | 60, 0x1234 }, { 0x4048, (9 << 12) | 66, 0x0777 },   // overlapping: the second on top
		{ 0x0090, (15 << 12) | 200, 0x1fff }, { 0x00a0, (1 << 12) | 300, 0x0042 },
	};
	for (size_t r = 0; r < 4; r++)
	{
		sprites[4 * r + 3] = records[r][0];
		sprites[4 * r + 5] = records[r][1];
		sprites[4 * r + 6] = records[r][2];
	}
	sprites[4 * 4 + 3] = 0x8000;   // end of the list; the record after it is not drawn
	sprites[4 * 5 + 3] = 0x0050;
	sprites[4 * 5 + 5] = 120;
	sprites[4 * 5 + 6] = 0x0100;

	board_layout l8 = planar(8, 0x200000);
	l8.element_bits = 64;
	const board_layout l16 = planar(16, 0x200000);
	const uint32_t n8 = element_count(l8, 0x200000, 4), n16 = element_count(l16, 0x200000, 4);
	screen_model m;
	for (int y = 0; y < 240; y++)
		for (int x = 0; x < 320; x++)
		{
			const int my = (y + 16) & 255, mx = x;
			const uint16_t w = bg[size_t((my / 8) * 64 + mx / 8)];
			uint32_t code = (w & 0x7ffu) + (uint32_t(bank) << 11) + ((w & 0x800) ? 0x8000u : 0u);
			code %= n8;
			m.pen[size_t(y) * screen_model::W + x] = (w >> 12) * 16 + board_pen(gfx1, 0, l8, code, mx % 8, my % 8);
		}
	for (int r = 0; r < 4; r++)
	{
		const uint16_t w0 = records[r][0], w2 = records[r][1], w3 = records[r][2];
		const int sx = int(w2 & 0x1ff) - 23 - 20, sy = ((248 - 16 - w0) & 0xff) - 8;
		for (int y = 0; y < 16; y++)
			for (int x = 0; x < 16; x++)
			{
				const int pen = board_pen(gfx2, 0, l16, w3 % n16, (w0 & 0x4000) ? 15 - x : x, y);
				const int px = sx + x, py = sy + y;
				if (pen != 0 && px >= 0 && px < 320 && py >= 0 && py < 240)
					m.pen[size_t(py) * screen_model::W + px] = 256 + (w2 >> 12) * 16 + pen;
			}
	}

	rom_region_images images;
	images[REGION_CPU1] = assemble(0x100000, { { 0x088000, palette }, { 0x098000, bg }, { 0x094004, { uint16_t(bank << 12) } },
	                                          { 0x101000, sprites } });
	images[REGION_GFX1] = gfx1;
	images[REGION_GFX2] = gfx2;
	temp_dir dir("kivo-powerbal");
	const run_result r = run_board("powerbal", images, dir.path(), "1", 240);
	ASSERT_TRUE(r.ok) << r.output;
	expect_picture(m, palette, r.picture, 240, 0);
}

std::vector<uint8_t> read_file(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The serial EEPROM is 128 zero bytes without an NVRAM file, and a file's contents
// come back unchanged after a run.
TEST(PlaymarkRun, EepromIsKeptAcrossRuns)
{
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	struct board { const char *set; uint32_t stack; };
	for (const board &b : { board{ "wbeachvl", 0x1000000 }, board{ "hotmind", 0x1000000 }, board{ "magicstk", 0x100000 } })
	{
		SCOPED_TRACE(b.set);
		temp_dir dir("kivo-playmarknv");
		rom_region_images images;
		images[REGION_CPU1] = assemble(b.stack, {});
		const std::string file = dir.file(std::string("nvram/") + b.set + ".nv");
		run_result r = run_board(b.set, images, dir.path(), "1", b.set[0] == 'h' ? 224 : 240, "-nvram_directory nvram");
		ASSERT_TRUE(r.ok) << r.output;
		EXPECT_EQ(read_file(file), std::vector<uint8_t>(128, 0));

		std::vector<uint8_t> pattern(128);
		for (size_t i = 0; i < pattern.size(); i++)
			pattern[i] = uint8_t(i * 7 + 3);
		{
			std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char *>(pattern.data()), std::streamsize(pattern.size()));
		}
		r = run_board(b.set, images, dir.path(), "1", b.set[0] == 'h' ? 224 : 240, "-nvram_directory nvram");
		ASSERT_TRUE(r.ok) << r.output;
		EXPECT_EQ(read_file(file), pattern);
	}
}

// Dr. Tomy: two tile layers and every sprite record, 16x16 sprites built from four 8x8
// elements mirrored as a whole by the flips.
TEST(PlaymarkRun, DrTomyLayersAndSprites)
{
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	// one 0x40000 ROM at the start of each plane quarter; the rest of the region is 0
	std::vector<uint8_t> gfx1(0x400000, 0);
	const std::vector<uint8_t> data = sparse_bytes(0x100000, 41);
	for (uint32_t q = 0; q < 4; q++)
		std::copy(data.begin() + q * 0x40000, data.begin() + (q + 1) * 0x40000, gfx1.begin() + q * 0x100000);
	const std::vector<uint16_t> palette = random_words(1024, 42);
	std::vector<uint16_t> bg = random_words(0x400, 43), fg = random_words(0x400, 44);
	for (uint16_t &w : bg)
		w &= 0xf3ff;   // codes inside the loaded ROMs
	for (uint16_t &w : fg)
		w &= 0xf3ff;
	std::vector<uint16_t> sprites(0x800, 0);
	const std::array<uint16_t, 3> records[] = {
		{ 0x0040, (3 << 9) | 40, 0x1235 },            // 16x16: number loses its low bits
		{ 0x6000 | 0x0050, (5 << 9) | 80, 0x0444 },   // 16x16 flipped in x and y
		{ 0x0800 | 0x0060, (9 << 9) | 120, 0x0777 },  // one 8x8 element
		{ 0x2000 | 0x0064, (15 << 9) | 124, 0x0100 }, // flipped in x, over the one before
	};
	for (size_t r = 0; r < 4; r++)
	{
		sprites[4 * r + 3] = records[r][0];
		sprites[4 * r + 5] = records[r][1];
		sprites[4 * r + 6] = records[r][2];
	}

	board_layout l8, l16;
	l8.width = l8.height = 8;
	l8.planes = { 0, 0x100000 * 8, 0x200000 * 8, 0x300000 * 8 };
	l8.xoffs = board_steps(0, 1, 8);
	l8.yoffs = board_steps(0, 8, 8);
	l8.element_bits = 64;
	l16 = l8;
	l16.width = l16.height = 16;
	l16.xoffs = board_join(board_steps(0, 1, 8), board_steps(128, 1, 8));
	l16.yoffs = board_steps(0, 8, 16);
	l16.element_bits = 256;
	screen_model m;
	m.max_y = 255;
	draw_layer(m, { &gfx1, l16, 32, 32, 0, 0, true, 0, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = bg[size_t(i)] & 0xfff; base = (bg[size_t(i)] >> 12) * 16; flip = false; } });
	draw_layer(m, { &gfx1, l16, 32, 32, 0, 0, false, 0, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = fg[size_t(i)] & 0xfff; base = 512 + (fg[size_t(i)] >> 12) * 16; flip = false; } });
	// every whole record is drawn: the zero ones put element 0 at (-9, 240)
	for (size_t w = 3; w + 3 < sprites.size(); w += 4)
	{
		const std::array<uint16_t, 3> rec = { sprites[w], sprites[w + 2], sprites[w + 3] };
		const int attr = rec[0] >> 9;
		const bool fx = attr & 0x10, fy = attr & 0x20;
		const int size = (attr & 0x04) ? 1 : 2;
		const uint32_t number = size == 2 ? rec[2] & ~3u : rec[2];
		const int sy = (240 - rec[0]) & 0xff, sx = int(rec[1] & 0x1ff) - 9, color = (rec[1] >> 9) & 15;
		for (int y = 0; y < size; y++)
			for (int x = 0; x < size; x++)
			{
				const int ex = fx ? size - 1 - x : x, ey = fy ? size - 1 - y : y;
				const uint32_t code = number + (ex ? 2 : 0) + (ey ? 1 : 0);
				for (int j = 0; j < 8; j++)
					for (int i = 0; i < 8; i++)
					{
						const int pen = board_pen(gfx1, 0, l8, code, fx ? 7 - i : i, fy ? 7 - j : j);
						const int px = sx + 8 * x + i, py = sy + 8 * y + j;
						if (pen != 0 && px >= 0 && px < 320 && py >= 16 && py <= 255)
							m.pen[size_t(py) * screen_model::W + px] = 256 + color * 16 + pen;
					}
			}
	}

	rom_region_images images;
	images[REGION_CPU1] = assemble(0x1000000, { { 0x200000, palette }, { 0x101000, bg }, { 0x100000, fg }, { 0x440000, sprites } });
	images[REGION_GFX1] = gfx1;
	temp_dir dir("kivo-drtomy");
	const run_result r = run_board("drtomy", images, dir.path(), "1", 240);
	ASSERT_TRUE(r.ok) << r.output;
	// the palette is xRRRRRGGGGGBBBBB here
	std::vector<uint16_t> as_playmark(palette.size());
	for (size_t i = 0; i < palette.size(); i++)
	{
		const uint16_t v = palette[i];
		const uint16_t r5 = (v >> 10) & 31, g5 = (v >> 5) & 31, b5 = v & 31;
		as_playmark[i] = uint16_t(((r5 >> 1) << 12) | ((g5 >> 1) << 8) | ((b5 >> 1) << 4) | ((r5 & 1) << 3) | ((g5 & 1) << 2) | ((b5 & 1) << 1));
	}
	expect_picture(m, as_playmark, r.picture, 240);
}

// RRRRRGGGGGBBBBBx palette words in the Playmark order the picture check reads.
std::vector<uint16_t> from_rgbx(const std::vector<uint16_t> &palette)
{
	std::vector<uint16_t> out(palette.size());
	for (size_t i = 0; i < palette.size(); i++)
	{
		const uint16_t v = palette[i];
		const uint16_t r5 = (v >> 11) & 31, g5 = (v >> 6) & 31, b5 = (v >> 1) & 31;
		out[i] = uint16_t(((r5 >> 1) << 12) | ((g5 >> 1) << 8) | ((b5 >> 1) << 4) | ((r5 & 1) << 3) | ((g5 & 1) << 2) | ((b5 & 1) << 1));
	}
	return out;
}

// World Beach Volley: six-plane tiles in sixths of "gfx1", five-plane sprites, and the
// foreground's x scroll taken per line from the row-scroll RAM.
TEST(PlaymarkRun, WorldBeachVolleyRowScroll)
{
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	const game_driver *driver = nullptr;
	for (int i = 0; drivers[i] != nullptr; i++)
		if (std::string(drivers[i]->name) == "wbeachvl")
			driver = drivers[i];
	ASSERT_NE(driver, nullptr);
	const uint32_t size = 0x600000, sixth = size / 6 * 8;
	const std::vector<uint8_t> gfx = rom_set_loaded(driver, { { REGION_GFX1, sparse_bytes(size, 51) } }).at(REGION_GFX1);
	const std::vector<uint16_t> palette = random_words(2048, 52);
	std::vector<uint16_t> bg = random_words(0x1000, 53), fg = random_words(0x1000, 54), tx = random_words(0x1000, 55);
	for (size_t i = 1; i < bg.size(); i += 2)
		bg[i] &= 0x3c;   // colours 0-15
	for (size_t i = 1; i < fg.size(); i += 2)
		fg[i] &= 0x1c;   // colours 0-7 (+8)
	for (size_t i = 1; i < tx.size(); i += 2)
		tx[i] &= 0x1c;
	const std::vector<uint16_t> rowscroll = random_words(0x800, 56, 0x3ff);
	const std::vector<uint16_t> scroll = { 0x0031, 0x0007, 0x0123, 0x0800, 0x0077, 0x0105 };
	const std::vector<uint16_t> sprites = sprite_ram(0x800, {
		{ 0x0050, (6 << 9) | 60, 0x1234 },
		{ 0x4070, 0x8000 | (9 << 9) | 140, 0x0321 },
		{ 0x0090, (0x1b << 9) | 220, 0x7abc },
	});

	board_layout l16, l8, s16;
	l16.width = l16.height = 16;
	l16.planes = { 5 * sixth, 4 * sixth, 3 * sixth, 2 * sixth, sixth, 0 };
	l16.xoffs = board_join(board_steps(0, 1, 8), board_steps(128, 1, 8));
	l16.yoffs = board_steps(0, 8, 16);
	l16.element_bits = 256;
	l8 = l16;
	l8.width = l8.height = 8;
	l8.xoffs = board_steps(0, 1, 8);
	l8.yoffs = board_steps(0, 8, 8);
	l8.element_bits = 64;
	s16 = l16;
	s16.planes = { 4 * sixth, 3 * sixth, 2 * sixth, sixth, 0 };
	const uint32_t n16 = size * 8 / 6 / 256, n8 = size * 8 / 6 / 64;

	screen_model m;
	m.max_y = 255;
	draw_layer(m, { &gfx, l16, 64, 32, scroll[4] + 6, scroll[5], true, 1, [&](int i, uint32_t &code, int &base, bool &flip) {
		const uint16_t w = bg[size_t(2 * i)];
		code = (w & 0x7fffu) % n16; base = (bg[size_t(2 * i + 1)] >> 2) * 64; flip = (w & 0x8000) != 0; } });
	// foreground: map line L (1-256) scrolled by row-scroll word 8 (L - 1); y scroll 0
	for (int y = 16; y <= 255; y++)
		for (int x = 0; x < 320; x++)
		{
			const int mx = (x + rowscroll[size_t(8 * (y - 1))]) & 1023, my = y;
			const int i = (my / 16) * 64 + mx / 16;
			const uint16_t w = fg[size_t(2 * i)];
			const int tx16 = mx % 16;
			const int pen = board_pen(gfx, 0, l16, (w & 0x7fffu) % n16, (w & 0x8000) ? 15 - tx16 : tx16, my % 16);
			if (pen == 0)
				continue;
			const size_t at = size_t(y) * screen_model::W + x;
			m.pen[at] = ((fg[size_t(2 * i + 1)] >> 2) + 8) * 64 + pen;
			m.pri[at] |= 2;
		}
	draw_sprites(m, sprites, { &gfx, s16, n16, 1536, 0, 0, 0, { 0xfff0, 0xfffc, 0 }, 16 });
	draw_layer(m, { &gfx, l8, 64, 32, scroll[0] + 2, scroll[1], false, 0, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = tx[size_t(2 * i)] % n8; base = 1024 + (tx[size_t(2 * i + 1)] >> 2) * 64; flip = false; } });

	rom_region_images images;
	images[REGION_CPU1] = assemble(0x1000000, { { 0x780000, palette }, { 0x500000, bg }, { 0x504000, fg }, { 0x508000, tx },
	                                            { 0x50f000, rowscroll }, { 0x440000, sprites }, { 0x510000, scroll } });
	images[REGION_GFX1] = gfx;
	temp_dir dir("kivo-wbeachvl");
	const run_result r = run_board("wbeachvl", images, dir.path(), "1", 240);
	ASSERT_TRUE(r.ok) << r.output;
	expect_picture(m, from_rgbx(palette), r.picture, 240);
}

// Super Derby and Croupier: three layers and the sprite list, under the middle layer on
// Super Derby and above it on Croupier.
struct sderby_board
{
	const char *set;
	uint32_t stack, gfx_size, tiles, palette, sprites, scroll;
	bool sprites_over_middle;
};

void PrintTo(const sderby_board &b, std::ostream *os)
{
	*os << b.set;
}

class PlaymarkSderbyRun : public ::testing::TestWithParam<sderby_board> {};

TEST_P(PlaymarkSderbyRun, LayersAndSprites)
{
	const sderby_board &b = GetParam();
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	const uint32_t fifth = b.gfx_size / 5 * 8;
	const std::vector<uint8_t> gfx = sparse_bytes(b.gfx_size, 61);
	const std::vector<uint16_t> palette = random_words(2048, 62);
	const std::vector<uint16_t> bg = random_words(0x800, 63), md = random_words(0x800, 64), fg = random_words(0x1000, 65);
	const std::vector<uint16_t> scroll = { 0x0017, 0x0023, 0x0101, 0x0013, 0x0035, 0x0191 };
	std::vector<uint16_t> sprites(0x800, 0);
	const std::array<uint16_t, 3> records[] = {
		{ 0x0040, (6 << 9) | 90, 0x0123 }, { 0x4048, (0x13 << 9) | 96, 0x0456 },   // overlapping: the second on top
		{ 0x0090, (0x1f << 9) | 250, 0x0fff }, { 0x0010, (2 << 9) | 330, 0x0777 },
	};
	for (size_t r = 0; r < 4; r++)
	{
		sprites[4 * r + 3] = records[r][0];
		sprites[4 * r + 5] = records[r][1];
		sprites[4 * r + 6] = records[r][2];
	}
	sprites[4 * 4 + 3] = 0x2000;   // the end; the record after it is not drawn
	sprites[4 * 5 + 5] = 100;
	sprites[4 * 5 + 6] = 0x0100;

	board_layout l16, l8;
	l16.width = l16.height = 16;
	l16.planes = { 4 * fifth, 3 * fifth, 2 * fifth, fifth, 0 };
	l16.xoffs = board_join(board_steps(0, 1, 8), board_steps(128, 1, 8));
	l16.yoffs = board_steps(0, 8, 16);
	l16.element_bits = 256;
	l8 = l16;
	l8.width = l8.height = 8;
	l8.xoffs = board_steps(0, 1, 8);
	l8.yoffs = board_steps(0, 8, 8);
	l8.element_bits = 64;
	const uint32_t n16 = b.gfx_size * 8 / 5 / 256, n8 = b.gfx_size * 8 / 5 / 64;

	screen_model m;
	m.min_x = 32;
	m.min_y = 24;
	m.max_y = 263;
	auto two_words = [](const std::vector<uint16_t> &ram, uint32_t n, int color_base) {
		return [&ram, n, color_base](int i, uint32_t &code, int &base, bool &flip) {
			code = ram[size_t(2 * i)] % n; base = ((ram[size_t(2 * i + 1)] & 15) + color_base) * 32; flip = false; };
	};
	auto draw_sprite_list = [&]() {
		for (const auto &rec : records)
		{
			const int sx = int(rec[1] & 0x1ff) - 23, sy = (240 - rec[0]) & 0xff;
			const int color = ((rec[1] >> 9) & 0x1f) / 2 + 48;
			for (int y = 0; y < 16; y++)
				for (int x = 0; x < 16; x++)
				{
					const int pen = board_pen(gfx, 0, l16, rec[2] % n16, (rec[0] & 0x4000) ? 15 - x : x, y);
					const int px = sx + x, py = sy + y;
					if (pen != 0 && px >= 32 && px <= 351 && py >= 24 && py <= 263)
						m.pen[size_t(py) * screen_model::W + px] = color * 32 + pen;
				}
		}
	};
	draw_layer(m, { &gfx, l16, 32, 32, scroll[4] + 6, scroll[5] - 8, true, 0, two_words(bg, n16, 0) });
	if (!b.sprites_over_middle)
		draw_sprite_list();
	draw_layer(m, { &gfx, l16, 32, 32, scroll[2] + 4, scroll[3] - 8, false, 0, two_words(md, n16, 0x10) });
	if (b.sprites_over_middle)
		draw_sprite_list();
	draw_layer(m, { &gfx, l8, 64, 32, scroll[0] + 2, scroll[1] - 8, false, 0, two_words(fg, n8, 0x20) });

	rom_region_images images;
	images[REGION_CPU1] = assemble(b.stack, { { b.palette, palette }, { b.tiles, bg }, { b.tiles + 0x1000, md }, { b.tiles + 0x2000, fg },
	                                          { b.sprites, sprites }, { b.scroll, scroll } });
	images[REGION_GFX1] = gfx;
	temp_dir dir("kivo-sderby");
	const run_result r = run_board(b.set, images, dir.path(), "1", 240);
	ASSERT_TRUE(r.ok) << r.output;
	expect_picture(m, from_rgbx(palette), r.picture, 240, 24, 32);
}

INSTANTIATE_TEST_SUITE_P(Boards, PlaymarkSderbyRun,
	::testing::Values(sderby_board{ "sderby", 0x1000000, 0xa0000, 0x100000, 0x380000, 0x200000, 0x104000, false },
	                  sderby_board{ "pmroulet", 0x1000000, 0x280000, 0x500000, 0x780000, 0x440000, 0x504000, true }));

// Excelsior: 16x16 text over the bitmap, and sprites drawn last with their priority
// class against the foreground (1), bitmap (2) and text (4) codes.
TEST(PlaymarkRun, ExcelsiorSpritePriorities)
{
	if (board_program().empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	const std::vector<uint8_t> gfx1 = sparse_bytes(0x200000, 71), gfx2 = sparse_bytes(0x200000, 72);
	const std::vector<uint16_t> palette = random_words(1024, 73);
	std::vector<uint16_t> fg = random_words(0x800, 74), tx = random_words(0x800, 75);
	for (size_t i = 1; i < fg.size(); i += 2)
		fg[i] &= 7;
	for (size_t i = 1; i < tx.size(); i += 2)
		tx[i] &= 7;
	// classes 0, 1 and 2 (0x0c colours) side by side, each over text, bitmap and foreground
	const std::vector<uint16_t> sprites = sprite_ram(0x680, {
		{ 0x0040, (3 << 9) | 40, 0x1234 },
		{ 0x4060, 0x8000 | (9 << 9) | 100, 0x2345 },
		{ 0x0080, (0x0d << 9) | 160, 0x3456 },
		{ 0x00a0, 0x8000 | (0x1e << 9) | 220, 0x4567 },
		{ 0x00c0, (0x0f << 9) | 280, 0x5678 },
	});
	const std::vector<uint16_t> scroll = { 0x0011, 0x0005, 0x0023, 0x0207, 0x0101, 0x0044 };
	const board_layout l16 = planar(16, 0x200000);
	const uint32_t n16 = element_count(l16, 0x200000, 4);

	screen_model m;
	m.max_y = 255;
	draw_layer(m, { &gfx1, l16, 32, 32, scroll[4] + 6, scroll[5], true, 1, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = fg[size_t(2 * i)] % n16; base = fg[size_t(2 * i + 1)] * 16; flip = false; } });
	const int bgx = -scroll[2], bgy = (2 - scroll[3]) & 0x1ff;
	for (int y = 0; y < 512; y += 2)
		for (int x = 0; x < 512; x += 2)
		{
			const int pixel = bigtwin_pixel(x, y);
			if (pixel == 0)
				continue;
			const size_t at = size_t((y / 2 + bgy) & 0x1ff) * screen_model::W + size_t((x / 2 + bgx) & 0x1ff);
			m.pen[at] = 256 + pixel;
			m.pri[at] |= 2;
		}
	draw_layer(m, { &gfx1, l16, 32, 32, scroll[0] + 2, scroll[1], false, 4, [&](int i, uint32_t &code, int &base, bool &flip) {
		code = tx[size_t(2 * i)] % n16; base = 128 + tx[size_t(2 * i + 1)] * 16; flip = false; } });
	draw_sprites(m, sprites, { &gfx2, l16, n16, 512, 2, 0, 0, { 0, 0xfffc, 0xfff0 }, 16 });

	rom_region_images images;
	images[REGION_CPU1] = assemble(0x1000000, { { 0x780000, palette }, { 0x500000, fg }, { 0x501000, tx }, { 0x440000, sprites },
	                                            { 0x510000, scroll } }, bigtwin_fill);
	images[REGION_GFX1] = gfx1;
	images[REGION_GFX2] = gfx2;
	temp_dir dir("kivo-excelsr");
	const run_result r = run_board("excelsr", images, dir.path(), "2", 240);
	ASSERT_TRUE(r.ok) << r.output;
	expect_picture(m, palette, r.picture, 240);
}

} // namespace
