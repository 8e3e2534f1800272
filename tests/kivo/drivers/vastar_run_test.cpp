// The Vastar board end to end. The main program copies the three layers' RAM images
// (sprite registers and column scrolls among the foreground bytes), sets the priority
// byte, and checks that the second CPU runs nothing until port 0x02 gets 1: the second
// program counts in the shared RAM, copies a control port and both DIP banks (read
// through the AY-3-8910's ports) there and plays a tone. The final snapshot must equal
// the test's own model in each of the three layer orders; an unknown order logs and
// draws nothing.
#include <gtest/gtest.h>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver vastar_driver;

namespace {

constexpr uint32_t verdict_index = 5 * 32 + 3;
// "IN2" at rest, "DSW0" and "DSW1" defaults
const uint8_t echo_values[3] = { 0x00, 0xbf, 0xff };

struct vastar_images
{
	std::vector<uint8_t> bg1, bg2, fg;
};

vastar_images make_images()
{
	vastar_images m{ orca::pattern(91, 0x1000), orca::pattern(92, 0x1000), orca::pattern(93, 0xc00) };
	// sprites: Y and colour at fg 0x000, code bit 6 and the tall flag at 0x400, the rest of
	// the code, the flips and X at 0x800
	const uint8_t sprites[][5] = {
		// Y, colour, spriteram_2, attributes, X
		{ 100, 5, 0x00, 0x04 << 2, 40 }, { 60, 6, 0x01, (0x05 << 2) | 2, 90 }, { 140, 7, 0x08, (0x06 << 2) | 1, 150 },
		{ 0, 8, 0x08, 0x07 << 2, 200 }, { 120, 9, 0x00, 0x08 << 2, 46 },
	};
	for (int k = 0; k < 32; k++)
	{
		const size_t o = size_t(2 * k);
		const uint8_t *s = sprites[k < 5 ? k : 0];
		const bool used = k < 5 || k == 20;
		m.fg[o] = used ? s[0] : 250;   // Y byte 250: off screen
		m.fg[o + 1] = s[1];
		m.fg[0x400 + o] = s[2];
		m.fg[0x800 + o] = s[3];
		m.fg[0x800 + o + 1] = s[4];
	}
	for (int c = 0; c < 32; c++)
	{
		m.fg[0x3c0 + size_t(c)] = uint8_t(c * 7);   // bg1 column scroll
		m.fg[0x3e0 + size_t(c)] = uint8_t(c * 13);  // bg2 column scroll
	}
	return m;
}

std::string main_program(const vastar_images &m, int priority)
{
	return R"(
	org 0
	jp start
	ds 0x66 - $
	retn
start:	ld sp, 0xf800
	im 1
	xor a
	ld (0xf000), a
)" + orca::copy_block("bg1", 0x9000, 0x1000) + orca::copy_block("bg2", 0x8000, 0x1000) + orca::copy_block("fg", 0xc400, 0xc00)
		+ "\tld a, " + std::to_string(priority) + R"(
	ld (0xc000), a
	call waitlong
	ld a, (0xf000)
	ld e, a
	ld a, 1
	out (2), a
	call waitlong
	ld a, (0xf000)
	or a
	jr z, fail
	ld a, e
	or a
	jr nz, fail
	ld a, )" + std::to_string(orca::PASS) + R"(
	jr put
fail:	ld a, )" + std::to_string(orca::FAIL) + R"(
put:	ld ()" + std::to_string(0xc400 + 0x800 + verdict_index) + R"(), a
	ld a, (0xf001)
	ld ()" + std::to_string(0xc400 + 0x800 + verdict_index + 1) + R"(), a
	ld a, (0xf002)
	ld ()" + std::to_string(0xc400 + 0x800 + verdict_index + 2) + R"(), a
	ld a, (0xf003)
	ld ()" + std::to_string(0xc400 + 0x800 + verdict_index + 3) + R"(), a
idle:	jr idle
)" + orca::waitlong_routine(0x3000) + orca::db_block("bg1", m.bg1) + orca::db_block("bg2", m.bg2) + orca::db_block("fg", m.fg);
}

std::string cpu2_program()
{
	auto ay = [](int reg, int value) {
		return "\tld a, " + std::to_string(reg) + "\n\tout (0), a\n\tld a, " + std::to_string(value) + "\n\tout (1), a\n";
	};
	return R"(
	org 0
	jp start
	ds 0x38 - $
	ei
	reti
start:	ld sp, 0x0000
	im 1
)" + ay(0, orca::AY_PERIOD) + ay(1, 0) + ay(7, 0x3e) + ay(8, 15) + R"(
	ld a, (0x8080)
	ld (0x4001), a
	ld a, 14
	out (0), a
	in a, (2)
	ld (0x4002), a
	ld a, 15
	out (0), a
	in a, (2)
	ld (0x4003), a
loop:	ld a, (0x4000)
	inc a
	jr nz, keep
	inc a
keep:	ld (0x4000), a
	jr loop
)";
}

board_picture model(vastar_images m, int priority, const std::vector<uint8_t> &gfx1, const std::vector<uint8_t> &gfx2,
                    const std::vector<uint8_t> &gfx3, const std::vector<uint8_t> &gfx4, const std::vector<uint8_t> &proms)
{
	m.fg[0x800 + verdict_index] = orca::PASS;
	for (int i = 0; i < 3; i++)
		m.fg[0x800 + verdict_index + 1 + size_t(i)] = echo_values[i];
	auto rgb = [&](int entry) {
		uint32_t out = 0;
		for (int c = 0; c < 3; c++)
		{
			const uint8_t bits = proms[size_t(entry & 0xff) + 256 * size_t(c)];
			const uint32_t gun = ((bits >> 0) & 1) * 0x0e + ((bits >> 1) & 1) * 0x1f + ((bits >> 2) & 1) * 0x43 + ((bits >> 3) & 1) * 0x8f;
			out = (out << 8) | gun;
		}
		return out;
	};
	const board_layout chars{ 8, 8, { 0, 4 }, { 0, 1, 2, 3, 64, 65, 66, 67 }, board_steps(0, 8, 8), 128 };
	const std::vector<uint32_t> sx = board_join(board_join(board_steps(0, 1, 4), board_steps(64, 1, 4)),
	                                            board_join(board_steps(128, 1, 4), board_steps(192, 1, 4)));
	const board_layout small{ 16, 16, { 0, 4 }, sx, board_join(board_steps(0, 8, 8), board_steps(256, 8, 8)), 512 };
	const board_layout tall{ 16, 32, { 0, 4 }, sx,
	                         board_join(board_join(board_steps(0, 8, 8), board_steps(256, 8, 8)),
	                                    board_join(board_steps(512, 8, 8), board_steps(768, 8, 8))), 1024 };

	board_picture pic(256, 256);
	// one background layer: -1 where pen 0 is transparent
	auto bg_pixel = [&](const std::vector<uint8_t> &ram, const std::vector<uint8_t> &gfx, size_t scroll_at, int x, int y, bool opaque) {
		const int col = x / 8;
		const int ty = (y + m.fg[scroll_at + size_t(col)]) & 255;
		const size_t i = size_t(ty / 8) * 32 + size_t(col);
		const uint32_t code = (ram[i + 0x800] + 256u * ram[i]) % uint32_t(gfx.size() / 16);
		const int pen = board_pen(gfx, 0, chars, code, x % 8, ty % 8);
		return (pen == 0 && !opaque) ? -1 : int(rgb(4 * (ram[i + 0xc00] & 0x3f) + pen));
	};
	auto fg_pixel = [&](int x, int y) {
		const size_t i = size_t(y / 8) * 32 + size_t(x / 8);
		const uint32_t code = (m.fg[i + 0x800] + 256u * m.fg[i + 0x400]) % 512;
		const int pen = board_pen(gfx1, 0, chars, code, x % 8, y % 8);
		return pen == 0 ? -1 : int(rgb(4 * (m.fg[i] & 0x3f) + pen));
	};
	auto layer = [&](int which, bool opaque) {
		for (int y = 0; y < 256; y++)
			for (int x = 0; x < 256; x++)
			{
				const int v = which == 1 ? bg_pixel(m.bg1, gfx4, 0x3c0, x, y, opaque)
				            : which == 2 ? bg_pixel(m.bg2, gfx3, 0x3e0, x, y, opaque) : fg_pixel(x, y);
				if (v >= 0)
					pic.set(x, y, uint32_t(v));
			}
	};
	auto sprites = [&] {
		for (int k = 0; k < 32; k++)
		{
			const size_t o = size_t(2 * k);
			const uint8_t attr = m.fg[0x800 + o];
			uint32_t code = (attr >> 2) + 64u * (m.fg[0x400 + o] & 1) + 128u * ((o >> 5) & 1);
			const bool fx = attr & 2, fy = attr & 1, is_tall = m.fg[0x400 + o] & 8;
			const int x0 = m.fg[0x800 + o + 1];
			const uint32_t colour = m.fg[o + 1] & 0x3f;
			auto draw = [&](const board_layout &l, uint32_t c, int y0) {
				for (int y = 0; y < l.height; y++)
					for (int x = 0; x < 16; x++)
					{
						const int pen = board_pen(gfx2, 0, l, c % uint32_t(gfx2.size() * 8 / l.element_bits), fx ? 15 - x : x,
						                          fy ? l.height - 1 - y : y);
						if (pen != 0)
							pic.set(x0 + x, y0 + y, rgb(4 * int(colour) + pen));
					}
			};
			if (is_tall)
			{
				code >>= 1;
				draw(tall, code, 224 - m.fg[o]);
				draw(tall, code, 224 - m.fg[o] + 256);
			}
			else
				draw(small, code, 240 - m.fg[o]);
		}
	};
	layer(1, true);
	if (priority == 3)
	{
		layer(2, false);
		layer(0, false);
		sprites();
		return pic;
	}
	sprites();
	if (priority == 2)
		layer(1, false);
	layer(2, false);
	layer(0, false);
	return pic;
}

class VastarRun : public ::testing::TestWithParam<int>
{
};

TEST_P(VastarRun, HeldSecondCpuSharedRamLayerOrderAndTone)
{
	const int priority = GetParam();
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-vastar");
	const vastar_images m = make_images();
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(main_program(m, priority), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x8000u);
	const std::vector<uint8_t> cpu2 = assemble_z80(cpu2_program(), &messages);
	ASSERT_FALSE(cpu2.empty()) << messages;
	const std::vector<uint8_t> gfx1 = orca::pattern(94, 0x2000), gfx2 = orca::pattern(95, 0x4000), gfx3 = orca::pattern(96, 0x2000);
	const std::vector<uint8_t> gfx4 = orca::pattern(97, 0x2000), proms = orca::pattern(98, 0x400);
	ASSERT_TRUE(rom_set_write(&vastar_driver, { { REGION_CPU1, main }, { REGION_CPU2, cpu2 }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 },
	                                            { REGION_GFX3, gfx3 }, { REGION_GFX4, gfx4 }, { REGION_PROMS, proms } }, dir.file("roms")));
	const board_run r = board_run_set(program, dir.path(), "vastar", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav -log");
	ASSERT_EQ(r.code, 0) << r.output;

	if (priority == 1)
	{
		EXPECT_NE(file_text(dir.file("error.log")).find("Unimplemented priority 1\n"), std::string::npos);
		return;
	}
	EXPECT_EQ(file_text(dir.file("error.log")).find("Unimplemented priority"), std::string::npos);
	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/vastar/final.png"), vastar_driver.flags, 256, 224, picture)) << r.output;
	const board_picture expected = model(m, priority, gfx1, gfx2, gfx3, gfx4, proms);
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.crop(0, 16, 256, 224), picture, 256, first), 0) << "first at " << first;

	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 937.5, 5.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

INSTANTIATE_TEST_SUITE_P(Priorities, VastarRun, ::testing::Values(0, 2, 3, 1));

} // namespace
