// The Marine Boy family end to end, one run per machine configuration: a program
// assembled here copies tile RAM images (sprite registers included) to the board,
// writes 0 to both flip latches, selects palette bank 1 and a column scroll, plays an
// AY tone and counts the frame interrupts before and after it enables them. The final
// snapshot must equal the test's own model of the configuration's video (flipped on
// Springer and Battle Cruiser M-12, whose latches read 0 as flipped).
#include <gtest/gtest.h>

#include <cstring>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver marineb_driver, changes_driver, hoccer_driver, hopprobo_driver, springer_driver, wanted_driver,
	bcruzm12_driver;

namespace {

enum class drawer { marineb, changes, hoccer, hopprobo, springer };

struct board_case
{
	const game_driver *driver;
	drawer draw;
	bool inverted_flip;       // latches written 0 read as flipped
	int chars;                // characters in "gfx1"
	bool wanted_chars;        // planes swapped
	bool changes_sprites;     // Changes sprite layouts (else Marine Boy's)
	int color_codes;          // of every graphics set
	uint8_t ay_control;       // first AY's control port
};

const board_case cases[] = {
	{ &marineb_driver, drawer::marineb, false, 512, false, false, 64, 0x08 },
	{ &changes_driver, drawer::changes, false, 512, false, true, 64, 0x08 },
	{ &hoccer_driver, drawer::hoccer, false, 512, false, true, 16, 0x08 },
	{ &hopprobo_driver, drawer::hopprobo, false, 1024, false, false, 64, 0x08 },
	{ &springer_driver, drawer::springer, true, 512, false, false, 64, 0x08 },
	{ &wanted_driver, drawer::springer, false, 1024, true, false, 64, 0x00 },
	{ &bcruzm12_driver, drawer::springer, true, 1024, true, false, 64, 0x00 },
};

constexpr uint32_t verdict_index = 4 * 32 + 2;
constexpr uint8_t column_scroll = 24;

struct marineb_model
{
	const board_case &bc;
	const std::vector<uint8_t> &video, &color, &sprites, &gfx1, &gfx2, &proms;
	bool flip;                // both latches read as flipped

	uint32_t rgb(int code, int pen) const { return orca::espial_palette(proms, 256, (code * 4 + pen) & 0xff); }

	board_picture draw() const
	{
		const board_layout chars{ 8, 8, bc.wanted_chars ? std::vector<uint32_t>{ 4, 0 } : std::vector<uint32_t>{ 0, 4 },
		                          { 0, 1, 2, 3, 64, 65, 66, 67 }, board_steps(0, 8, 8), 128 };
		const int bank = 1;
		int scrolled = 0;
		if (bc.draw == drawer::marineb)
			scrolled = 24;
		else if (bc.draw == drawer::changes)
			scrolled = 26;
		board_picture pic(256, 256);
		for (int y = 0; y < 256; y++)
			for (int x = 0; x < 256; x++)
			{
				const int tx = flip ? 255 - x : x, ty0 = flip ? 255 - y : y;
				const int col = tx / 8;
				const int ty = (ty0 + (col < scrolled ? column_scroll : 0)) & 255;
				const size_t i = size_t(ty / 8) * 32 + col;
				const uint8_t attr = color[i];
				const uint32_t code = ((i >= verdict_index && i < verdict_index + 2) ? orca::PASS : video[i]) + 256u * (attr >> 6);
				int px = tx % 8, py = ty % 8;
				if (attr & 0x20)
					px = 7 - px;
				if (attr & 0x10)
					py = 7 - py;
				// tile colours are not reduced by the set's colour count
				pic.set(x, y, rgb((attr & 0x0f) + 16 * bank, board_pen(gfx1, 0, chars, code % uint32_t(bc.chars), px, py)));
			}

		const uint32_t plane = 65536;
		const board_layout small_mb{ 16, 16, { 0, plane }, board_join(board_steps(0, 1, 8), board_steps(64, 1, 8)),
		                             board_join(board_steps(0, 8, 8), board_steps(128, 8, 8)), 256 };
		const board_layout big_mb{ 32, 32, { 0, plane },
		                           board_join(board_join(board_steps(0, 1, 8), board_steps(64, 1, 8)),
		                                      board_join(board_steps(256, 1, 8), board_steps(320, 1, 8))),
		                           board_join(board_join(board_steps(0, 8, 8), board_steps(128, 8, 8)),
		                                      board_join(board_steps(512, 8, 8), board_steps(640, 8, 8))), 1024 };
		const board_layout small_ch{ 16, 16, { 0, 4 },
		                             board_join(board_join(board_steps(0, 1, 4), board_steps(64, 1, 4)),
		                                        board_join(board_steps(128, 1, 4), board_steps(192, 1, 4))),
		                             board_join(board_steps(0, 8, 8), board_steps(256, 8, 8)), 512 };
		std::vector<uint32_t> big_x;
		for (uint32_t base : { 0u, 512u })
			big_x = board_join(big_x, small_ch.xoffs.empty() ? big_x : board_join(board_join(board_steps(base, 1, 4), board_steps(base + 64, 1, 4)),
			                                                                       board_join(board_steps(base + 128, 1, 4), board_steps(base + 192, 1, 4))));
		const board_layout big_ch{ 32, 32, { 0, 4 }, big_x,
		                           board_join(board_join(board_steps(0, 8, 8), board_steps(256, 8, 8)),
		                                      board_join(board_steps(1024, 8, 8), board_steps(1280, 8, 8))), 2048 };

		auto sprite = [&](bool big, uint32_t code, uint32_t colour, bool fx, bool fy, int sx, int sy) {
			const board_layout &l = bc.changes_sprites ? (big ? big_ch : small_ch) : (big ? big_mb : small_mb);
			const uint32_t base = (bc.changes_sprites && big) ? 0x1000 : 0;
			const uint32_t count = bc.changes_sprites && big ? 16 : 64;
			const int size = big ? 32 : 16;
			for (int y = 0; y < size; y++)
				for (int x = 0; x < size; x++)
				{
					const int pen = board_pen(gfx2, base, l, code % count, fx ? size - 1 - x : x, fy ? size - 1 - y : y);
					if (pen != 0)
						pic.set(sx + x, sy + y, rgb(int(colour % uint32_t(bc.color_codes)), pen));
				}
		};
		// the common step: flips from the code byte, Y from the Y byte, banked colour
		auto common = [&](bool big, uint32_t code, uint8_t code_byte, uint32_t colour, int x, uint8_t y_byte, bool invert_fx) {
			bool fx = (code_byte & 2) != 0, fy = !(code_byte & 1);
			if (invert_fx)
				fx = !fx;
			int y = y_byte;
			if (!flip)
			{
				fy = !fy;
				y = 256 - (big ? 32 : 16) - y_byte;
			}
			sprite(big, code, colour, fx, fy, x, y);
		};

		switch (bc.draw)
		{
			case drawer::marineb:
			case drawer::hopprobo:
			case drawer::springer:
				for (int n = 15; n >= 0; n--)
				{
					if (n == 2)
						continue;
					const int a = bc.draw == drawer::marineb ? (n < 8 ? n + 0x18 : n + 0x3d0) : n + 0x10;
					const bool big = n <= 3;
					const uint8_t cb = video[size_t(a)], xb = video[size_t(a + 0x20)];
					const uint32_t code = big ? uint32_t((cb >> 4) + 16 * ((cb >> 2) & 3)) : uint32_t(cb >> 2);
					int x = xb;
					if (bc.draw == drawer::marineb)
						x += flip ? 1 : 0;
					else if (bc.draw == drawer::hopprobo)
						x -= flip ? 0 : 1;
					else
						x = (big ? 224 : 240) - xb - (flip ? 0 : 1);
					common(big, code, cb, (color[size_t(a + 0x20)] & 15u) + 16u * bank, x, color[size_t(a)], bc.draw == drawer::springer);
				}
				break;
			case drawer::changes:
			{
				for (int n = 0x1f; n >= 0x1a; n--)
					common(false, video[size_t(n)] >> 2, video[size_t(n)], (color[size_t(n + 0x20)] & 15u) + 16u * bank,
					       video[size_t(n + 0x20)] + (flip ? 1 : 0), color[size_t(n)], false);
				const uint8_t cb = video[0x3df];
				for (int shift : { 0, 256 })
					common(true, cb >> 4, cb, color[0x3ff], video[0x3ff] + (flip ? 1 : 0) - shift, color[0x3df], false);
				break;
			}
			case drawer::hoccer:
				for (int n = 0x1f; n >= 0x18; n--)
				{
					const uint8_t cb = sprites[size_t(n)];
					bool fx = (cb & 2) != 0, fy = !(cb & 1);
					int x = sprites[size_t(n + 0x20)], y = color[size_t(n)];
					if (!flip)
					{
						fy = !fy;
						y = 240 - y;
					}
					if (flip)
					{
						fx = !fx;
						x = 240 - x;
					}
					sprite(false, cb >> 2, color[size_t(n + 0x20)], fx, fy, x, y);
				}
				break;
		}
		return pic;
	}
};

std::string marineb_program(uint8_t ay_control, const std::string &data)
{
	const std::string ctl = std::to_string(ay_control), dat = std::to_string(ay_control + 1);
	auto ay = [&](int reg, int value) {
		return "\tld a, " + std::to_string(reg) + "\n\tout (" + ctl + "), a\n\tld a, " + std::to_string(value) + "\n\tout (" + dat + "), a\n";
	};
	return R"(
cnt:	equ 0x8000
	org 0
	jp start
	ds 0x38 - $
	jp irq
	ds 0x66 - $
	jp nmi
start:	ld sp, 0x8800
	im 1
	xor a
	ld (cnt), a
)" + orca::copy_block("video", 0x8800, 0x400) + orca::copy_block("color", 0x9000, 0x400) + orca::copy_block("sprites", 0x8c00, 64)
		+ "\tld a, " + std::to_string(column_scroll) + R"(
	ld (0x9800), a
	ld a, 1
	ld (0x9a00), a
	xor a
	ld (0x9c00), a
	ld (0xa001), a
	ld (0xa002), a
)" + ay(0, orca::AY_PERIOD) + ay(1, 0) + ay(7, 0x3e) + ay(8, 15) + R"(
	ei
	call waitlong
	ld a, (cnt)
	ld hl, 0x8800 + )" + std::to_string(verdict_index) + R"(
	call judge
	ld a, 1
	ld (0xa000), a
	call waitlong
	ld a, (cnt)
	sub 4
	cp 2
	ld a, 0
	jr c, many
	inc a
many:	ld hl, 0x8800 + )" + std::to_string(verdict_index + 1) + R"(
	call judge
idle:	jr idle

)" + orca::judge_routine() + orca::waitlong_routine() + R"(

irq:	push af
	ld a, (cnt)
	inc a
	ld (cnt), a
	pop af
	ei
	reti
nmi:	push af
	ld a, (cnt)
	inc a
	ld (cnt), a
	pop af
	retn
)" + data;
}

class MarinebRun : public ::testing::TestWithParam<board_case>
{
};

TEST_P(MarinebRun, PictureFlipPolarityInterruptsAndTone)
{
	const board_case &bc = GetParam();
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-marineb");

	const std::vector<uint8_t> video = orca::pattern(31, 0x400), color = orca::pattern(32, 0x400), sprites = orca::pattern(33, 64);
	const std::string data = orca::db_block("video", video) + orca::db_block("color", color) + orca::db_block("sprites", sprites);
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(marineb_program(bc.ay_control, data), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x5000u);

	const std::vector<uint8_t> gfx1 = orca::pattern(34, 0x4000), gfx2 = orca::pattern(35, 0x4000), proms = orca::pattern(36, 0x200);
	ASSERT_TRUE(rom_set_write(bc.driver, { { REGION_CPU1, main }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 }, { REGION_PROMS, proms } },
	                          dir.file("roms")));
	const board_run r = board_run_set(program, dir.path(), bc.driver->name, "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	const rom_region_images loaded = rom_set_loaded(bc.driver, { { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 }, { REGION_PROMS, proms } });
	const std::vector<uint8_t> &g1_loaded = loaded.at(REGION_GFX1), &g2 = loaded.at(REGION_GFX2);
	const marineb_model model{ bc, video, color, sprites, g1_loaded, g2, proms, bc.inverted_flip };
	const board_picture expected = model.draw();

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file(std::string("snap/") + bc.driver->name + "/final.png"), bc.driver->flags, 256, 224, picture))
		<< r.output;
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.crop(0, 16, 256, 224), picture, 256, first), 0) << "first at " << first;

	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 937.5, 5.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

INSTANTIATE_TEST_SUITE_P(Configurations, MarinebRun, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<board_case> &info) { return std::string(info.param.driver->name); });

} // namespace
