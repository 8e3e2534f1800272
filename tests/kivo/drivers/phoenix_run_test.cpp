// The Phoenix board end to end: kivo runs a synthetic "phoenix" set whose program (8080
// instructions only, assembled with the Z80 assembler) fills both video pages, shows
// page 0 in palette bank 1 with a scrolled background, and sets the noise latch; the
// test checks the final snapshot against its own model of the board's video.
#include <gtest/gtest.h>

#include <string>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "tempdir.h"

extern const game_driver phoenix_driver;

namespace {

constexpr int WIDTH = 248, HEIGHT = 208;
constexpr int SCROLL = 13;
constexpr int BANK = 1;

uint32_t prom_rgb(const std::vector<uint8_t> &proms, int n)
{
	const uint8_t p1 = proms[size_t(n)], p2 = proms[size_t(n) + 256];
	auto gun = [&](int bit) { return uint32_t(0x55 * ((p1 >> bit) & 1) + 0xaa * ((p2 >> bit) & 1)); };
	return (gun(0) << 16) | (gun(2) << 8) | gun(1);
}

// Palette entry of a pixel: the code's top three bits, the pen, the layer and the bank.
int entry(uint8_t code, int pen, int layer)
{
	return (code >> 5) | (pen << 3) | (layer << 5) | (BANK << 6);
}

board_picture model(const std::vector<uint8_t> &fg, const std::vector<uint8_t> &bg, const std::vector<uint8_t> &gfx1,
                    const std::vector<uint8_t> &gfx2, const std::vector<uint8_t> &proms)
{
	// plane 0 (the pen's top bit) in the second half of each 4 KB character ROM
	const board_layout chars{ 8, 8, { 0x4000, 0 }, { 7, 6, 5, 4, 3, 2, 1, 0 }, board_steps(0, 8, 8), 64 };
	board_picture pic(WIDTH, HEIGHT);
	for (int y = 0; y < HEIGHT; y++)
		for (int x = 0; x < WIDTH; x++)
		{
			const int row = y / 8;
			const int fx = x;
			const uint8_t fcode = fg[size_t(row * 32 + fx / 8)];
			const int fpen = board_pen(gfx2, 0, chars, fcode, fx % 8, y % 8);
			if (fpen != 0 || fx / 8 == 0)
			{
				pic.set(x, y, prom_rgb(proms, entry(fcode, fpen, 1)));
				continue;
			}
			const int bx = (x + SCROLL) & 255;
			const uint8_t bcode = bg[size_t(row * 32 + bx / 8)];
			const int bpen = board_pen(gfx1, 0, chars, bcode, bx % 8, y % 8);
			pic.set(x, y, prom_rgb(proms, entry(bcode, bpen, 0)));
		}
	return pic;
}

std::string program(const std::vector<uint8_t> &fg, const std::vector<uint8_t> &bg)
{
	return std::string(R"(
	org 0
	ld sp, 0x4f00
	ld a, 1
	ld (0x5000), a          ; page 1, filled with junk
	ld de, 0x4000
	ld bc, 0xd00           ; the stack stays whole
	ld a, 0x5a
	call fill
	xor a
	ld (0x5000), a          ; page 0 with the images
	ld hl, fgimage
	ld de, 0x4000
	ld bc, 0x340
	call copy
	ld hl, bgimage
	ld de, 0x4800
	ld bc, 0x340
	call copy
	ld a, )") + std::to_string(SCROLL) + R"(
	ld (0x5800), a
	ld a, )" + std::to_string(BANK << 1) + R"(
	ld (0x5000), a          ; page 0 again, palette bank 1
	ld a, 0xc0
	ld (0x6000), a
	ld a, 0x35
	ld (0x6800), a
idle:	jp idle
copy:	ld a, (hl)
	ld (de), a
	inc hl
	inc de
	dec bc
	ld a, b
	or c
	jp nz, copy
	ret
fill:	push af
fl:	pop af
	push af
	ld (de), a
	inc de
	dec bc
	ld a, b
	or c
	jp nz, fl
	pop af
	ret
)" + orca::db_block("fgimage", fg) + orca::db_block("bgimage", bg);
}

TEST(PhoenixRun, PagesPaletteBankScrollAndOpaqueColumnZero)
{
	const std::string kivo = board_program();
	if (kivo.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-phoenix");

	const std::vector<uint8_t> fg = orca::pattern(21, 0x340), bg = orca::pattern(22, 0x340);
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(program(fg, bg), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x4000u);

	const std::vector<uint8_t> gfx1 = orca::pattern(23, 0x1000), gfx2 = orca::pattern(24, 0x1000);
	const std::vector<uint8_t> proms = orca::pattern(25, 0x200);
	ASSERT_TRUE(rom_set_write(&phoenix_driver, { { REGION_CPU1, main }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 },
	                                             { REGION_PROMS, proms } }, dir.file("roms")));

	const board_run r = board_run_set(kivo, dir.path(), "phoenix", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/phoenix/final.png"), phoenix_driver.flags, WIDTH, HEIGHT, picture)) << r.output;
	const board_picture expected = model(fg, bg, gfx1, gfx2, proms);
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.pixels, picture, WIDTH, first), 0) << "first at " << first;

	// the noise latch makes sound
	int rate = 0;
	const std::vector<int16_t> wav = board_read_wav(dir.file("out.wav"), rate);
	ASSERT_FALSE(wav.empty());
	EXPECT_GT(board_tone_peak(wav, rate, 1.0, 2.0), 100);
}

} // namespace
