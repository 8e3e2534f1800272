// The Popper board end to end: the main program copies the playfield, overlay and
// sprite images, selects graphics bank 1, places the overlay on the left by writing the
// flip register, echoes DIP reads and triggers the sound CPU's NMI five times by reading
// 0xe400; the sound CPU counts them in the shared RAM and plays an AY tone. The final
// snapshot must equal the test's own model of the pen-0 and pens-1-3 layers with their
// priorities, the overlay and the sprite bands.
#include <gtest/gtest.h>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver popper_driver;

namespace {

constexpr uint32_t verdict_index = 5 + 32 * 10;   // column-major: row 5, column 10
constexpr uint32_t echo_index = verdict_index + 1;
// 0xe004, 0xe005 and 0xe000 with the default switches (D0 0x18, D1 0x21) and no input
const uint8_t echo_values[3] = { 0x00, 0xa0, 0x10 };

std::vector<uint8_t> sprite_image()
{
	std::vector<uint8_t> s(0x800, 0);
	auto put = [&s](size_t n, uint8_t y, uint8_t code, uint8_t attr, uint8_t x) {
		s[n] = y;
		s[n + 1] = code;
		s[n + 2] = attr;
		s[n + 3] = x;
	};
	put(0x080, 0xe0, 5, 0x01, 40);     // band 0xe0, at the top
	put(0x380, 0x85, 7, 0x03, 100);    // band 0x80
	put(0x004, 0x85, 8, 0x02, 150);    // the same band in the wrong block: skipped
	put(0x600, 0x30, 9, 0xc2, 60);     // flipped both ways
	put(0x500, 0x50, 10, 0x04, 4);     // under the overlay
	put(0x480, 0x60, 11, 0x05, 200);
	put(0x484, 0x62, 12, 0x06, 208);   // covers the one before
	put(0x7f8, 0x05, 14, 0x07, 120);   // band 0, cut by the bottom
	put(0x7fc, 0x08, 13, 0x08, 140);   // the last entry: never drawn
	return s;
}

std::string main_program(const std::vector<uint8_t> &pf_video, const std::vector<uint8_t> &pf_attr,
                         const std::vector<uint8_t> &ol_video, const std::vector<uint8_t> &ol_attr, const std::vector<uint8_t> &sprites)
{
	std::string s = R"(
	org 0
	jp start
	ds 0x66 - $
	retn
start:	ld sp, 0xd000
	im 1
	xor a
	ld (0xd800), a
)" + orca::copy_block("pfv", 0xc200, 0x420) + orca::copy_block("pfa", 0xca00, 0x420) + orca::copy_block("olv", 0xc1c0, 0x40)
		+ orca::copy_block("ola", 0xc9c0, 0x40) + orca::copy_block("spr", 0xd000, 0x800) + R"(
	ld a, 1
	ld (0xe003), a
	xor a
	ld (0xe001), a
	ld a, (0xe004)
	ld ()" + std::to_string(0xc200 + echo_index) + R"(), a
	ld a, (0xe005)
	ld ()" + std::to_string(0xc200 + echo_index + 1) + R"(), a
	ld a, (0xe000)
	ld ()" + std::to_string(0xc200 + echo_index + 2) + R"(), a
	ld e, 5
trig:	ld a, (0xe400)
	ld bc, 0x0800
del:	dec bc
	ld a, b
	or c
	jr nz, del
	dec e
	jr nz, trig
	ld bc, 0x4000
del2:	dec bc
	ld a, b
	or c
	jr nz, del2
	ld a, (0xd800)
	cp 5
	ld a, )" + std::to_string(orca::PASS) + R"(
	jr z, put
	ld a, )" + std::to_string(orca::FAIL) + R"(
put:	ld ()" + std::to_string(0xc200 + verdict_index) + R"(), a
idle:	jr idle
)";
	return s + orca::db_block("pfv", pf_video) + orca::db_block("pfa", pf_attr) + orca::db_block("olv", ol_video)
		+ orca::db_block("ola", ol_attr) + orca::db_block("spr", sprites);
}

// Counts its NMIs in the shared RAM and plays tone A on the first chip.
std::string sound_program()
{
	auto ay = [](int reg, int value) {
		return "\tld a, " + std::to_string(reg) + "\n\tld (0x8000), a\n\tld a, " + std::to_string(value) + "\n\tld (0x8001), a\n";
	};
	return R"(
	org 0
	jp start
	ds 0x38 - $
	ei
	reti
	ds 0x66 - $
	push af
	ld a, (0xd800)
	inc a
	ld (0xd800), a
	pop af
	retn
start:	ld sp, 0xe000
	im 1
)" + ay(0, orca::AY_PERIOD) + ay(1, 0) + ay(7, 0x3e) + ay(8, 15) + R"(
	ei
idle:	jr idle
)";
}

struct layer_pixel
{
	uint32_t rgb;
	bool front;
};

board_picture model(std::vector<uint8_t> pf_video, const std::vector<uint8_t> &pf_attr, const std::vector<uint8_t> &ol_video,
                    const std::vector<uint8_t> &ol_attr, const std::vector<uint8_t> &sprites, const std::vector<uint8_t> &gfx1,
                    const std::vector<uint8_t> &gfx2, const std::vector<uint8_t> &proms)
{
	pf_video[verdict_index] = orca::PASS;
	for (int i = 0; i < 3; i++)
		pf_video[echo_index + size_t(i)] = echo_values[i];
	auto rgb = [&](int entry) {
		const uint8_t b = proms[size_t(entry & 63)];
		auto bit = [b](int n) { return (b >> n) & 1; };
		const int r = 0x21 * bit(0) + 0x47 * bit(1) + 0x97 * bit(2), g = 0x21 * bit(3) + 0x47 * bit(4) + 0x97 * bit(5);
		const int bl = 0x97 * bit(6) + 0x68 * bit(7);
		return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(bl);
	};
	const board_layout chars{ 8, 8, { 0, 4 }, { 8, 9, 10, 11, 0, 1, 2, 3 }, board_steps(0, 16, 8), 128 };
	const board_layout spr{ 16, 16, { 0, 65536 }, board_join(board_steps(8, 1, 8), board_steps(0, 1, 8)), board_steps(0, 16, 16), 256 };
	const int bank = 1;
	// one cell pixel: pens 1-3 in their colour, pen 0 in colour 8 + bits 4-6, each in front
	// of the sprites or behind them as bit 7 (and, for pen 0, a non-zero colour) says
	auto cell = [&](const std::vector<uint8_t> &video, const std::vector<uint8_t> &attr, size_t i, int px, int py) {
		const uint8_t a = attr[i];
		const int pen = board_pen(gfx1, 0, chars, (video[i] + 256u * bank) % 512, px, py);
		if (pen != 0)
			return layer_pixel{ rgb(4 * (a & 15) + pen), (a & 0x80) != 0 };
		return layer_pixel{ rgb(4 * (((a >> 4) & 7) | 8)), (a & 0x80) && (a & 0x70) };
	};

	board_picture rear(264, 256), sprite_layer(264, 256);
	std::vector<bool> has_sprite(264 * 256, false);
	std::vector<layer_pixel> pf(264 * 256), ol(264 * 256);
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 264; x++)
		{
			pf[size_t(y) * 264 + x] = cell(pf_video, pf_attr, size_t(y / 8) + 32 * size_t(x / 8), x % 8, y % 8);
			if (x < 16)
				ol[size_t(y) * 264 + x] = cell(ol_video, ol_attr, size_t(y / 8) + 32 * size_t(x / 8), x % 8, y % 8);
		}
	for (size_t n = 0; n < 0x800 - 4; n += 4)
	{
		const uint8_t *s = &sprites[n];
		if (s[1] == 0 || (s[0] & 0xf0) != int(15 - n / 128) * 16)
			continue;
		const bool fx = s[2] & 0x40, fy = s[2] & 0x80;
		for (int y = 0; y < 16; y++)
			for (int x = 0; x < 16; x++)
			{
				const int pen = board_pen(gfx2, 0, spr, s[1], fx ? 15 - x : x, fy ? 15 - y : y);
				const int sx = s[3] + x, sy = 240 - s[0] + y;
				if (pen != 0 && sx >= 0 && sx < 264 && sy >= 0 && sy < 256)
				{
					sprite_layer.set(sx, sy, rgb(4 * (s[2] & 15) + pen));
					has_sprite[size_t(sy) * 264 + sx] = true;
				}
			}
	}
	board_picture pic(264, 256);
	for (size_t i = 0; i < pic.pixels.size(); i++)
	{
		const bool overlay = int(i % 264) < 16;
		// rear playfield, rear overlay, sprites, front playfield, front overlay
		uint32_t v = 0;
		if (!pf[i].front)
			v = pf[i].rgb;
		if (overlay && !ol[i].front)
			v = ol[i].rgb;
		if (has_sprite[i])
			v = sprite_layer.pixels[i];
		if (pf[i].front)
			v = pf[i].rgb;
		if (overlay && ol[i].front)
			v = ol[i].rgb;
		pic.pixels[i] = v;
	}
	return pic;
}

TEST(PopperRun, LayersPrioritiesBandsSoundNmiAndTone)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-popper");
	const std::vector<uint8_t> pf_video = orca::pattern(71, 0x420), pf_attr = orca::pattern(72, 0x420);
	const std::vector<uint8_t> ol_video = orca::pattern(73, 0x40), ol_attr = orca::pattern(74, 0x40), sprites = sprite_image();
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(main_program(pf_video, pf_attr, ol_video, ol_attr, sprites), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), 0x6000u);
	const std::vector<uint8_t> sound = assemble_z80(sound_program(), &messages);
	ASSERT_FALSE(sound.empty()) << messages;
	const std::vector<uint8_t> gfx1 = orca::pattern(75, 0x2000), gfx2 = orca::pattern(76, 0x4000), proms = orca::pattern(77, 0x40);
	ASSERT_TRUE(rom_set_write(&popper_driver, { { REGION_CPU1, main }, { REGION_CPU2, sound }, { REGION_GFX1, gfx1 },
	                                            { REGION_GFX2, gfx2 }, { REGION_PROMS, proms } }, dir.file("roms")));
	const board_run r = board_run_set(program, dir.path(), "popper", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/popper/final.png"), popper_driver.flags, 264, 224, picture)) << r.output;
	const board_picture expected = model(pf_video, pf_attr, ol_video, ol_attr, sprites, gfx1, gfx2, proms);
	std::string first;
	const std::vector<uint32_t> crop = expected.crop(0, 16, 264, 224);
	// the verdict cell alone first: five sound NMIs counted
	int wrong = 0;
	const int vx = 8 * int(verdict_index / 32), vy = 8 * int(verdict_index % 32) - 16;
	for (int y = 0; y < 8; y++)
		for (int x = 0; x < 8; x++)
			wrong += board_as_shown(crop[size_t(vy + y) * 264 + vx + x]) != picture[size_t(vy + y) * 264 + vx + x];
	EXPECT_EQ(wrong, 0) << "five reads of 0xe400, five sound NMIs";
	EXPECT_EQ(board_count_wrong(crop, picture, 264, first), 0) << "first at " << first;

	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 1536000.0 / 1600.0, 6.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

} // namespace
