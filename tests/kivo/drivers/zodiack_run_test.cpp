// The Zodiack board end to end: kivo runs synthetic "zodiack" and "percuss" sets with
// programs assembled here; the final snapshot must equal the test's own model of the two
// layers, the bullets and the sprites (mirrored by a flipped screen only on The
// Percussor's board), the programs' counts of the interrupt and latch traffic must pass
// and the AY tone must have the expected pitch.
#include <gtest/gtest.h>

#include <cstring>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver zodiack_driver;
extern const game_driver percuss_driver;

namespace {

constexpr uint32_t verdict_index = 4 * 32 + 2;

struct zodiack_images
{
	std::vector<uint8_t> fg, bg, attr, sprites, bullets;
};

zodiack_images make_images(bool scroll)
{
	zodiack_images m;
	m.fg.resize(0x400);
	m.bg.resize(0x400);
	for (size_t i = 0; i < 0x400; i++)
	{
		m.fg[i] = uint8_t(i * 3);
		m.bg[i] = uint8_t(i ^ 0x5a);
	}
	m.attr.resize(64);
	for (int c = 0; c < 32; c++)
	{
		m.attr[2 * c] = scroll ? uint8_t(c * 9) : 0;
		m.attr[2 * c + 1] = uint8_t((c & 7) | ((c * 5) & 7) << 4);
	}
	// Y, code and flips, colour, X
	m.sprites = { 100, 5, 1, 100,   60, 0x46, 2, 150,   200, 0x87, 3, 40,   130, 0xc8, 4, 200,
	              40, 9, 5, 120,    110, 10, 6, 110,    20, 0x4b, 7, 10,    180, 63, 0, 180 };
	// (unused), Y, (unused), X
	m.bullets = { 0, 100, 0, 20,   0, 50, 0, 80,   0, 200, 0, 250,   0, 30, 0, 120,
	              0, 150, 0, 160,  0, 70, 0, 30,   0, 220, 0, 200,   0, 120, 0, 0 };
	return m;
}

board_picture model(const zodiack_images &m, const std::vector<uint8_t> &gfx, const std::vector<uint8_t> &proms, bool flip,
                    bool percussor)
{
	std::vector<uint32_t> palette(49);
	for (int i = 0; i < 48; i++)
		palette[size_t(i)] = orca::byte_palette(proms[size_t(i)]);
	palette[48] = 0xffffff;
	// the colour table: background pens 32 + c and 40 + c, pen 0 of the others black
	auto table = [&](int entry) {
		if (entry >= 32 && entry < 48)
			return palette[size_t(32 + (entry - 32) / 2 + ((entry & 1) ? 8 : 0))];
		if (entry == 48)
			return palette[0];
		if (entry == 49)
			return palette[48];
		return palette[size_t((entry % 4 == 0) ? 0 : entry)];
	};

	const board_layout bg{ 8, 8, { 0 }, board_steps(0, 1, 8), board_steps(0, 8, 8), 64 };
	const board_layout fg{ 8, 8, { 0, 32768 }, board_steps(0, 1, 8), board_steps(0, 8, 8), 64 };
	const board_layout spr{ 16, 16, { 0, 32768 }, board_join(board_steps(0, 1, 8), board_steps(64, 1, 8)),
	                        board_join(board_steps(0, 8, 8), board_steps(128, 8, 8)), 256 };
	const board_layout bullet{ 7, 1, { 640 }, { 3, 7, 7, 7, 7, 7, 7 }, { 8 }, 0 };

	board_picture pic(256, 256);
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 256; x++)
		{
			// a flipped screen shows the layers turned by 180 degrees
			const int lx = flip ? 255 - x : x, ly = flip ? 255 - y : y;
			const int col = lx / 8;
			const size_t bi = size_t(ly / 8) * 32 + col;
			const int bcolor = (m.attr[size_t(2 * col + 1)] >> 4) & 7;
			uint32_t rgb = table(32 + 2 * bcolor + board_pen(gfx, 0, bg, m.bg[bi], lx % 8, ly % 8));
			const int fy = (ly + m.attr[size_t(2 * col)]) & 255;
			const size_t fi = size_t(fy / 8) * 32 + col;
			const uint32_t code = (fi >= verdict_index && fi < verdict_index + 5) ? orca::PASS : m.fg[fi];
			const int pen = board_pen(gfx, 0x1000, fg, code, lx % 8, fy % 8);
			if (pen != 0)
				rgb = table(4 * (m.attr[size_t(2 * col + 1)] & 7) + pen);
			pic.set(x, y, rgb);
		}
	const bool mirrored = flip && percussor;
	for (int k = 0; k < 8; k++)
	{
		const int x = m.bullets[size_t(4 * k + 3)] + 7;
		int y = 255 - m.bullets[size_t(4 * k + 1)];
		if (mirrored)
			y = 255 - y;
		for (int px = 0; px < 7; px++)
			if (board_pen(gfx, 0, bullet, 0, px, 0) != 0)
				pic.set(x + px, y, table(49));
	}
	for (int k = 7; k >= 0; k--)
	{
		const uint8_t *s = &m.sprites[size_t(4 * k)];
		const int x = 240 - s[3];
		int y = 240 - s[0];
		const bool fx = !(s[1] & 0x40);
		bool fy = s[1] & 0x80;
		if (mirrored)
		{
			y = s[0];
			fy = !fy;
		}
		for (int py = 0; py < 16; py++)
			for (int px = 0; px < 16; px++)
			{
				const int pen = board_pen(gfx, 0x800, spr, s[1] & 0x3fu, fx ? 15 - px : px, fy ? 15 - py : py);
				if (pen != 0)
					pic.set(x + px, y + py, table(4 * (s[2] & 7) + pen));
			}
	}
	return pic;
}

void run_board(const game_driver &driver, bool flip)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-zodiack");
	const zodiack_images m = make_images(!flip);

	std::string setup = orca::copy_block("fg", 0xa000, 0x400) + orca::copy_block("bg", 0xb000, 0x400)
		+ orca::copy_block("attr", 0x9000, 64) + orca::copy_block("sprites", 0x9040, 32) + orca::copy_block("bullets", 0x9060, 32);
	if (flip)
		setup += "\txor a\n\tld (0x7200), a\n";
	const std::string data = orca::db_block("fg", m.fg) + orca::db_block("bg", m.bg) + orca::db_block("attr", m.attr)
		+ orca::db_block("sprites", m.sprites) + orca::db_block("bullets", m.bullets);
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(orca::main_program(0x5800, setup, 0xa000 + verdict_index, 80, data), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x4800u);
	const std::vector<uint8_t> sound = assemble_z80(orca::sound_program(), &messages);
	ASSERT_FALSE(sound.empty()) << messages;

	const std::vector<uint8_t> gfx = orca::pattern(21, 0x2800), proms = orca::pattern(22, 0x40);
	ASSERT_TRUE(rom_set_write(&driver, { { REGION_CPU1, main }, { REGION_CPU2, sound }, { REGION_GFX1, gfx }, { REGION_PROMS, proms } },
	                          dir.file("roms")));

	const board_run r = board_run_set(program, dir.path(), driver.name, "-seconds_to_run 3 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file(std::string("snap/") + driver.name + "/final.png"), driver.flags, 256, 224, picture)) << r.output;
	const board_picture expected = model(m, gfx, proms, flip, strcmp(driver.name, "percuss") == 0);
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.crop(0, 16, 256, 224), picture, 256, first), 0) << "first at " << first;

	// 1,789,750 / (16 * 100) Hz
	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 1789750.0 / 1600.0, 6.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

TEST(ZodiackRun, PictureInterruptsLatchAndTone)
{
	run_board(zodiack_driver, false);
}

TEST(ZodiackRun, PercussorFlippedScreenMirrorsSpritesAndBullets)
{
	run_board(percuss_driver, true);
}

TEST(ZodiackRun, ZodiackFlippedScreenKeepsSpritesAndBullets)
{
	run_board(zodiack_driver, true);
}

} // namespace
