// The Espial board end to end: kivo runs a synthetic "espial" set whose programs we
// assemble here and the test checks the final snapshot against its own model of the
// board's video, the interrupt and latch traffic the programs count, and the AY tone.
#include <gtest/gtest.h>

#include <cstring>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver espial_driver;
extern const game_driver netwars_driver;

namespace {

struct espial_sprite
{
	uint8_t code, dbl, x, y, color, flipx, flipy;
};

const espial_sprite sprites[16] = {
	{ 5, 0, 100, 100, 1, 0, 0 },
	{ 6, 0, 140, 100, 2, 1, 0 },
	{ 7, 0, 180, 60, 3, 0, 1 },
	{ 8, 0, 20, 200, 4, 1, 1 },
	{ 127, 1, 60, 150, 5, 0, 0 },    // double height: codes 127 and 128, which wraps to 0
	{ 9, 1, 200, 180, 6, 1, 0 },
	{ 10, 0, 250, 120, 63, 0, 0 },   // cut by the right edge
	{ 11, 0, 110, 110, 7, 0, 0 },    // over sprite 0
	{ 12, 0, 0, 0, 8, 0, 0 }, { 13, 0, 0, 0, 9, 0, 0 }, { 14, 0, 0, 0, 10, 0, 0 }, { 15, 0, 0, 0, 11, 0, 0 },
	{ 16, 0, 0, 0, 12, 0, 0 }, { 17, 0, 0, 0, 13, 0, 0 }, { 18, 0, 0, 0, 14, 0, 0 }, { 19, 0, 0, 0, 15, 0, 0 },
};

constexpr uint32_t verdict_index = 4 * 32 + 2;

struct espial_images
{
	std::vector<uint8_t> video, attr, color, scroll, spr1, spr2, spr3;
	int rows;
};

// Tile RAM of rows x 32 tiles: code index & 0x3ff (low byte plus attribute bits 0-1),
// flips from column bits 2-3, colour (index & 0xff) >> 2; columns 3 and 10 scrolled.
espial_images make_images(int rows)
{
	espial_images m;
	m.rows = rows;
	const size_t size = size_t(rows) * 32;
	m.video.resize(size);
	m.attr.resize(size);
	m.color.resize(size);
	for (size_t i = 0; i < size; i++)
	{
		m.video[i] = uint8_t(i);
		m.attr[i] = uint8_t(((i >> 8) & 3) | (i & 0x0c));
		m.color[i] = uint8_t((i & 0xff) >> 2);
	}
	m.scroll.assign(32, 0);
	m.scroll[3] = 8;
	m.scroll[10] = 100;
	m.spr1.resize(32);
	m.spr2.resize(32);
	m.spr3.resize(16);
	for (int n = 0; n < 16; n++)
	{
		const espial_sprite &s = sprites[n];
		m.spr1[n] = uint8_t(s.code << 1 | s.dbl);
		m.spr1[n + 16] = s.x;
		m.spr2[n] = s.y;
		m.spr2[n + 16] = s.color;
		m.spr3[n] = uint8_t(s.flipx << 2 | s.flipy << 3);
	}
	return m;
}

// The board's 256-line picture from the RAM images, the verdict tiles passed.
board_picture model(const espial_images &m, const std::vector<uint8_t> &gfx1, const std::vector<uint8_t> &gfx2,
                    const std::vector<uint8_t> &proms, bool flip)
{
	const board_layout chars{ 8, 8, { 0, 4 }, { 0, 1, 2, 3, 64, 65, 66, 67 }, board_steps(0, 8, 8), 128 };
	const uint32_t half = uint32_t(gfx2.size() * 4);
	const board_layout spr{ 16, 16, { 0, half }, board_join(board_steps(0, 1, 8), board_steps(64, 1, 8)),
	                        board_join(board_steps(0, 8, 8), board_steps(128, 8, 8)), 256 };
	const uint32_t char_count = uint32_t(gfx1.size() / 16);
	auto color = [&](int code, int pen) { return orca::espial_palette(proms, 256, (code % 64) * 4 + pen); };

	const int height = m.rows * 8;
	board_picture pic(256, 256);
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 256; x++)
		{
			// a flipped screen shows the background turned by 180 degrees
			const int lx = flip ? 255 - x : x, ly = flip ? 255 - y : y;
			const int col = lx / 8;
			const int ty = (ly + m.scroll[col]) % height;
			const size_t index = size_t(ty / 8) * 32 + col;
			uint32_t code = m.video[index] + 256u * (m.attr[index] & 3);
			if (index >= verdict_index && index < verdict_index + 5)
				code = orca::PASS + 256u * (m.attr[index] & 3);
			int px = lx % 8, py = ty % 8;
			if (m.attr[index] & 4)
				px = 7 - px;
			if (m.attr[index] & 8)
				py = 7 - py;
			pic.set(x, y, color(m.color[index] & 0x3f, board_pen(gfx1, 0, chars, code % char_count, px, py)));
		}
	auto draw = [&](uint32_t code, int c, bool fx, bool fy, int sx, int sy) {
		for (int y = 0; y < 16; y++)
			for (int x = 0; x < 16; x++)
			{
				const int pen = board_pen(gfx2, 0, spr, code % 128, fx ? 15 - x : x, fy ? 15 - y : y);
				if (pen != 0)
					pic.set(sx + x, sy + y, color(c, pen));
			}
	};
	for (int n = 0; n < 16; n++)
	{
		const espial_sprite &s = sprites[n];
		// flipped: the flips inverted, Y used as it is, the first half below the second
		const bool fx = flip ? !s.flipx : s.flipx, fy = flip ? !s.flipy : s.flipy;
		const int y = flip ? s.y : 240 - s.y;
		if (s.dbl)
		{
			draw(s.code, s.color, fx, fy, s.x, flip ? y + 16 : y - 16);
			draw(s.code + 1u, s.color, fx, fy, s.x, y);
		}
		else
			draw(s.code, s.color, fx, fy, s.x, y);
	}
	return pic;
}

// Net Wars keeps its sprite RAMs in the first bytes of the tile RAMs and its scroll
// RAM inside the colour RAM: the images the program copies hold them there.
espial_images netwars_images()
{
	espial_images m = make_images(64);
	std::copy(m.spr1.begin(), m.spr1.end(), m.video.begin());
	std::copy(m.spr3.begin(), m.spr3.end(), m.attr.begin());
	std::copy(m.spr2.begin(), m.spr2.end(), m.color.begin());
	std::copy(m.scroll.begin(), m.scroll.end(), m.color.begin() + 0x20);
	return m;
}

void run_board(const game_driver &driver, bool flip = false)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-espial");
	const bool netwars = strcmp(driver.name, "netwars") == 0;
	espial_images m = netwars ? netwars_images() : make_images(32);
	if (flip)
		m.scroll.assign(32, 0);

	std::string setup, data;
	uint32_t video_base;
	if (netwars)
	{
		video_base = 0x8000;
		setup = orca::copy_block("video", 0x8000, 0x800) + orca::copy_block("attr", 0x8800, 0x800) + orca::copy_block("color", 0x9000, 0x800);
		data = orca::db_block("video", m.video) + orca::db_block("attr", m.attr) + orca::db_block("color", m.color);
	}
	else
	{
		video_base = 0x8400;
		setup = orca::copy_block("video", 0x8400, 0x400) + orca::copy_block("attr", 0x8c00, 0x400)
			+ orca::copy_block("color", 0x9400, 0x400) + orca::copy_block("spr1", 0x8000, 32) + orca::copy_block("spr2", 0x9000, 32)
			+ orca::copy_block("spr3", 0x8800, 16) + orca::copy_block("scroll", 0x9020, 32);
		if (flip)
			setup += "\tld a, 1\n\tld (0x7200), a\n";
		data = orca::db_block("video", m.video) + orca::db_block("attr", m.attr) + orca::db_block("color", m.color)
			+ orca::db_block("spr1", m.spr1) + orca::db_block("spr2", m.spr2) + orca::db_block("spr3", m.spr3)
			+ orca::db_block("scroll", m.scroll);
	}
	std::string messages;
	std::vector<uint8_t> main = assemble_z80(orca::main_program(0x5800, setup, video_base + verdict_index, 40, data), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x4000u);
	std::vector<uint8_t> sound = assemble_z80(orca::sound_program(), &messages);
	ASSERT_FALSE(sound.empty()) << messages;

	const std::vector<uint8_t> gfx1 = orca::pattern(11, netwars ? 0x4000 : 0x3000), gfx2 = orca::pattern(12, 0x2000);
	std::vector<uint8_t> proms = orca::pattern(13, 0x200);
	ASSERT_TRUE(rom_set_write(&driver, { { REGION_CPU1, main }, { REGION_CPU2, sound }, { REGION_GFX1, gfx1 },
	                                     { REGION_GFX2, gfx2 }, { REGION_PROMS, proms } }, dir.file("roms")));

	const board_run r = board_run_set(program, dir.path(), driver.name, "-seconds_to_run 3 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file(std::string("snap/") + driver.name + "/final.png"), driver.flags, 256, 224, picture)) << r.output;
	const board_picture expected = model(m, gfx1, gfx2, proms, flip);
	std::string first;
	// the verdict tiles alone first, so that a failed check is named (turned round on a
	// flipped screen)
	static const char *const checks[5] = { "interrupts before the enable", "IRQ then NMI each frame",
	                                       "four sound NMIs a frame", "no sound NMI once disabled", "no interrupt once disabled" };
	for (int k = 0; k < 5; k++)
	{
		int x0 = 8 * int((verdict_index + k) % 32), y0 = 8 * int((verdict_index + k) / 32);
		if (flip)
		{
			x0 = 248 - x0;
			y0 = 248 - y0;
		}
		int wrong = 0;
		for (int y = 0; y < 8; y++)
			for (int x = 0; x < 8; x++)
				wrong += board_as_shown(expected.pixels[size_t(y0 + y) * 256 + x0 + x]) != picture[size_t(y0 + y - 16) * 256 + x0 + x];
		EXPECT_EQ(wrong, 0) << checks[k];
	}
	EXPECT_EQ(board_count_wrong(expected.crop(0, 16, 256, 224), picture, 256, first), 0) << "first at " << first;

	// 1,500,000 / (16 * 100) = 937.5 Hz
	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 937.5, 5.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

TEST(EspialRun, PictureInterruptsLatchAndTone)
{
	run_board(espial_driver);
}

TEST(EspialRun, FlippedScreenTurnsTilesAndSprites)
{
	run_board(espial_driver, true);
}

TEST(EspialRun, NetWarsSpritesInsideTheTileRams)
{
	run_board(netwars_driver);
}

} // namespace
