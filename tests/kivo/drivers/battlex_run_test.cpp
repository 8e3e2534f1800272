// The Battle Cross board end to end: the characters are assembled from the "user1" and
// "user2" ROMs at start; a program assembled here copies the tile and sprite images,
// writes the sprite colours, scrolls the background, counts its interrupts (eight a
// frame at 56 Hz) and plays an AY tone. The final snapshot must equal the test's own
// model.
#include <gtest/gtest.h>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver battlex_driver;

namespace {

constexpr uint32_t verdict_tile = 4 * 64 + 40;   // row 4, column 40 (on screen with the scroll)
constexpr int scroll = 0x134;

std::vector<uint8_t> sprite_image()
{
	std::vector<uint8_t> s(0x200, 0);
	// x (signed, doubled), attributes (colour, flips), code, y
	const uint8_t table[][4] = { { 20, 0x01, 3, 100 }, { 0x90, 0x02, 4, 80 }, { 0x70, 0x43, 5, 60 }, { 50, 0x84, 6, 140 },
	                             { 52, 0xc5, 7, 146 }, { 0xfc, 0x06, 8, 200 } };
	for (size_t n = 0; n < 6; n++)
		std::copy(table[n], table[n] + 4, s.begin() + long(4 * n));
	for (size_t n = 6; n < 128; n++)
		s[4 * n + 3] = 0;   // at y 0, code 0
	return s;
}

std::string main_program(const std::vector<uint8_t> &video, const std::vector<uint8_t> &sprites, const std::vector<uint8_t> &colours)
{
	auto ay = [](int reg, int value) {
		return "\tld a, " + std::to_string(reg) + "\n\tout (0x23), a\n\tld a, " + std::to_string(value) + "\n\tout (0x22), a\n";
	};
	return R"(
cnt:	equ 0xa000
	org 0
	jp start
	ds 0x38 - $
	push af
	ld a, (cnt)
	inc a
	ld (cnt), a
	pop af
	ei
	reti
start:	ld sp, 0xa400
	im 1
	xor a
	ld (cnt), a
)" + orca::copy_block("video", 0x8000, 0x1000) + orca::copy_block("sprites", 0x9000, 0x200) + orca::copy_block("colours", 0xe000, 0x40)
		+ "\tld a, " + std::to_string(scroll & 0xff) + "\n\tout (0x32), a\n\tld a, " + std::to_string(scroll >> 8) + "\n\tout (0x33), a\n"
		+ ay(0, orca::AY_PERIOD) + ay(1, 0) + ay(7, 0x3e) + ay(8, 15) + R"(
	ei
	ld bc, 0x2000
wl:	dec bc
	ld a, b
	or c
	jr nz, wl
	; 0x2000 turns of 26 cycles at 5 MHz: 42.6 ms, 19 interrupts at 448 a second, one
	; more held from before the enable and one more by the phase of the frame
	ld a, (cnt)
	sub 18
	cp 4
	ld a, )" + std::to_string(orca::PASS) + R"(
	jr c, put
	ld a, )" + std::to_string(orca::FAIL) + R"(
put:	ld ()" + std::to_string(0x8000 + 2 * verdict_tile) + R"(), a
idle:	jr idle
)" + orca::db_block("video", video) + orca::db_block("sprites", sprites) + orca::db_block("colours", colours);
}

// The four-bit characters as the board builds them from the nibble and selector ROMs.
std::vector<uint8_t> assemble_chars(const std::vector<uint8_t> &user1, const std::vector<uint8_t> &user2)
{
	std::vector<uint8_t> gfx(0x4000, 0);
	for (size_t t = 0; t < 512; t++)
		for (size_t r = 0; r < 8; r++)
			for (size_t k = 0; k < 8; k++)
			{
				const uint8_t s = user1[8 * t + (r & ~size_t(1)) + (k >> 2)];
				const uint8_t pixel = ((user2[8 * t + r] >> k) & 1) ? (s & 0x0f) : (s >> 4);
				gfx[32 * t + 4 * r + (k >> 1)] |= (k & 1) ? pixel : uint8_t(pixel << 4);
			}
	return gfx;
}

board_picture model(std::vector<uint8_t> video, const std::vector<uint8_t> &sprites, const std::vector<uint8_t> &colours,
                    const std::vector<uint8_t> &gfx1, const std::vector<uint8_t> &gfx2)
{
	video[2 * verdict_tile] = orca::PASS;
	auto three = [](uint32_t bits) {
		return uint32_t((bits & 4) ? 0xff0000 : 0) | uint32_t((bits & 1) ? 0x00ff00 : 0) | uint32_t((bits & 2) ? 0x0000ff : 0);
	};
	auto rgb = [&](int entry) { return entry < 128 ? three(uint32_t((entry >> 4) | (entry & 15))) : three(colours[size_t(entry - 128)]); };
	const board_layout chars{ 8, 8, { 0, 1, 2, 3 }, board_steps(0, 4, 8), board_steps(0, 32, 8), 256 };
	const board_layout spr{ 16, 16, { 0, 32768, 65536 }, board_join({ 7, 6, 5, 4, 3, 2, 1, 0 }, { 15, 14, 13, 12, 11, 10, 9, 8 }),
	                        board_steps(0, 16, 16), 256 };
	board_picture pic(256, 256);
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 256; x++)
		{
			const int tx = (x + scroll) & 511;
			const size_t i = size_t(y / 8) * 64 + size_t(tx / 8);
			const uint8_t attr = video[2 * i + 1];
			const uint32_t code = video[2 * i] | ((attr & 1u) << 8);
			pic.set(x, y, rgb(16 * ((attr >> 1) & 7) + board_pen(gfx1, 0, chars, code, tx % 8, y % 8)));
		}
	for (size_t n = 0; n < 128; n++)
	{
		const uint8_t *s = &sprites[4 * n];
		const int sx = int(int8_t(s[0])) * 2, sy = s[3];
		const bool fx = s[1] & 0x40, fy = s[1] & 0x80;
		for (int y = 0; y < 16; y++)
			for (int x = 0; x < 16; x++)
			{
				const int pen = board_pen(gfx2, 0, spr, s[2] & 0x7fu, fx ? 15 - x : x, fy ? 15 - y : y);
				if (pen != 0)
					pic.set(sx + x, sy + y, rgb(128 + 8 * (s[1] & 7) + pen));
			}
	}
	return pic;
}

TEST(BattlexRun, AssembledCharactersSpritesScrollInterruptsAndTone)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-battlex");
	const std::vector<uint8_t> video = orca::pattern(81, 0x1000), sprites = sprite_image(), colours = orca::pattern(82, 0x40);
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(main_program(video, sprites, colours), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x6000u);
	const std::vector<uint8_t> gfx2 = orca::pattern(83, 0x3000), user1 = orca::pattern(84, 0x1000), user2 = orca::pattern(85, 0x1000);
	ASSERT_TRUE(rom_set_write(&battlex_driver, { { REGION_CPU1, main }, { REGION_GFX2, gfx2 }, { REGION_USER1, user1 }, { REGION_USER2, user2 } },
	                          dir.file("roms")));
	const board_run r = board_run_set(program, dir.path(), "battlex", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/battlex/final.png"), battlex_driver.flags, 256, 224, picture)) << r.output;
	const board_picture expected = model(video, sprites, colours, assemble_chars(user1, user2), gfx2);
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.crop(0, 16, 256, 224), picture, 256, first), 0) << "first at " << first;

	// 1,250,000 / (16 * 100) Hz
	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 781.25, 5.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

} // namespace
