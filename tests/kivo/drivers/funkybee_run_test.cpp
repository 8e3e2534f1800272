// The Funky Bee board end to end: a program assembled here fills the tile RAMs, places
// sprites and the two score columns, switches to graphics bank 1, scrolls the
// background, echoes the DIP switches read through the AY-3-8910's port A and the first
// input port on screen and plays a tone. The final snapshot must equal the test's own
// model of the board's video.
#include <gtest/gtest.h>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver funkybee_driver;

namespace {

constexpr int scroll = 20;
constexpr uint32_t dsw_echo = 3 + 256 * 5, in0_echo = 4 + 256 * 5;
// "DSW" defaults: 1 coin 1 credit both slots, 3 lives, bonus at 20000, upright
constexpr uint8_t dsw_default = 0x7f;
// "IN0": the Freeze switch off reads 0x20
constexpr uint8_t in0_default = 0x20;

// Sprite registers at 0x1e00 of both RAMs, then the score columns' X and colour bytes.
struct funkybee_regs
{
	std::vector<uint8_t> video, color;   // 0x1e00-0x1e1f of each
};

funkybee_regs sprite_registers()
{
	funkybee_regs r;
	// attribute (code and flip), then X
	r.video = { 0x04, 0x0b, 0x12, 0x1d, 0xfe, 0x23, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd,
	            30, 60, 90, 120, 150, 180, 210, 240, 20, 50, 80, 110, 140, 170, 200, 230 };
	// Y, then colour
	r.color = { 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 30, 50, 70, 90, 110, 130,
	            0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7 };
	return r;
}

std::vector<uint8_t> video_ram()
{
	std::vector<uint8_t> v(0x2000);
	for (size_t i = 0; i < v.size(); i++)
		v[i] = uint8_t((i & 0xff) ^ (i >> 8));
	return v;
}

std::vector<uint8_t> color_ram()
{
	std::vector<uint8_t> c(0x2000);
	for (size_t i = 0; i < c.size(); i++)
		c[i] = uint8_t((i & 0xff) + 3 * (i >> 8));
	return c;
}

std::string funkybee_program(const funkybee_regs &regs)
{
	return R"(
	org 0
	jp start
	ds 0x38 - $
	ei
	reti
start:	ld sp, 0x8800
	im 1
	ld hl, 0xa000
fill:	ld a, l
	xor h
	xor 0xa0
	ld (hl), a
	ld a, h
	sub 0xa0
	ld b, a
	add a, a
	add a, b
	add a, l
	ld c, a
	ld a, h
	add a, 0x20
	ld h, a
	ld (hl), c
	sub 0x20
	ld h, a
	inc hl
	ld a, h
	cp 0xc0
	jr nz, fill
)" + orca::copy_block("sprv", 0xa000 + 0x1e00, 32) + orca::copy_block("sprc", 0xc000 + 0x1e00, 32) + R"(
	ld a, 16
	ld (0xa000 + 0x1f10), a
	ld a, 200
	ld (0xa000 + 0x1f11), a
	ld a, 1
	ld (0xc000 + 0x1f10), a
	ld a, 2
	ld (0xc000 + 0x1f11), a
	ld a, 1
	ld (0xe805), a
	ld a, )" + std::to_string(scroll) + R"(
	ld (0xe000), a
	ld a, 0
	out (0), a
	ld a, )" + std::to_string(orca::AY_PERIOD) + R"(
	out (1), a
	ld a, 1
	out (0), a
	xor a
	out (1), a
	ld a, 7
	out (0), a
	ld a, 0x3e
	out (1), a
	ld a, 8
	out (0), a
	ld a, 15
	out (1), a
	ld a, 14
	out (0), a
	in a, (2)
	ld ()" + std::to_string(0xa000 + dsw_echo) + R"(), a
	ld a, (0xf800)
	ld ()" + std::to_string(0xa000 + in0_echo) + R"(), a
	ei
idle:	jr idle
)" + orca::db_block("sprv", regs.video) + orca::db_block("sprc", regs.color);
}

board_picture model(const funkybee_regs &regs, const std::vector<uint8_t> &gfx2, const std::vector<uint8_t> &prom)
{
	std::vector<uint8_t> video = video_ram(), color = color_ram();
	std::copy(regs.video.begin(), regs.video.end(), video.begin() + 0x1e00);
	std::copy(regs.color.begin(), regs.color.end(), color.begin() + 0x1e00);
	video[0x1f10] = 16;
	video[0x1f11] = 200;
	color[0x1f10] = 1;
	color[0x1f11] = 2;
	video[dsw_echo] = dsw_default;
	video[in0_echo] = in0_default;

	auto rgb = [&](int entry) { return orca::byte_palette(prom[size_t(entry & 31)]); };
	const board_layout chars{ 8, 8, { 0, 4 }, { 0, 1, 2, 3, 64, 65, 66, 67 }, board_steps(0, 8, 8), 128 };
	const board_layout spr{ 8, 32, { 0, 4 }, { 0, 1, 2, 3, 64, 65, 66, 67 },
	                        board_join(board_join(board_steps(0, 8, 8), board_steps(128, 8, 8)),
	                                   board_join(board_steps(256, 8, 8), board_steps(384, 8, 8))), 512 };
	board_picture pic(256, 256);
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 256; x++)
		{
			const int tx = (x + scroll) & 255;
			const size_t i = size_t(tx / 8) + 256 * size_t(y / 8);
			const uint32_t code = video[i] + 256u * (color[i] >> 7);
			pic.set(x, y, rgb(4 * (color[i] & 3) + board_pen(gfx2, 0, chars, code % 512, tx % 8, y % 8)));
		}
	for (int k = 15; k >= 0; k--)
	{
		const size_t o = 0x1e00 + size_t(k);
		const uint8_t attr = video[o];
		const uint32_t code = uint32_t(attr >> 2) | uint32_t((attr & 2) << 5);
		const int sx = video[o + 0x10], sy = 224 - color[o];
		for (int y = 0; y < 32; y++)
			for (int x = 0; x < 8; x++)
			{
				const int pen = board_pen(gfx2, 0, spr, code % 128, x, (attr & 1) ? 31 - y : y);
				if (pen != 0)
					pic.set(sx + x, sy + y, rgb(16 + 4 * (color[o + 0x10] & 3) + pen));
			}
	}
	for (size_t column : { 0x1c00u, 0x1d00u })
	{
		const size_t reg = column == 0x1c00 ? 0x1f10 : 0x1f11;
		for (int r = 31; r >= 0; r--)
			for (int y = 0; y < 8; y++)
				for (int x = 0; x < 8; x++)
				{
					const int pen = board_pen(gfx2, 0, chars, video[column + size_t(r)], x, y);
					if (pen != 0)
						pic.set(video[reg] + x, 8 * r + y, rgb(4 * (color[reg] & 3) + pen));
				}
	}
	return pic;
}

TEST(FunkybeeRun, PictureBankScoreColumnsDipsAndTone)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-funkybee");
	const funkybee_regs regs = sprite_registers();
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(funkybee_program(regs), &messages);
	ASSERT_FALSE(main.empty()) << messages;

	const std::vector<uint8_t> gfx1 = orca::pattern(41, 0x2000), gfx2 = orca::pattern(42, 0x2000), prom = orca::pattern(43, 0x20);
	ASSERT_TRUE(rom_set_write(&funkybee_driver, { { REGION_CPU1, main }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 }, { REGION_PROMS, prom } },
	                          dir.file("roms")));
	const board_run r = board_run_set(program, dir.path(), "funkybee", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/funkybee/final.png"), funkybee_driver.flags, 232, 224, picture)) << r.output;
	const board_picture expected = model(regs, gfx2, prom);
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.crop(12, 0, 232, 224), picture, 232, first), 0) << "first at " << first;

	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 937.5, 5.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

} // namespace
