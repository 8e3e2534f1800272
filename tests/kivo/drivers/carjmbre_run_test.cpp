// The Car Jamboree board end to end: the main program copies tile and sprite images,
// sets the background colour, closes the gate of the frame NMIs (open after reset),
// counts them before and after it opens it again and sends a command through the sound
// latch; the sound program starts an AY tone when the command arrives. The final
// snapshot must equal the test's own model (sprites with Y bytes outside 3-252 left out,
// the last entry on top, pen 0 of every colour in the background colour) and the
// recording must hold the tone.
#include <gtest/gtest.h>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver carjmbre_driver;

namespace {

constexpr uint32_t verdict_index = 4 * 32 + 3;

std::vector<uint8_t> sprite_image()
{
	// y, code, attributes (colour, flips), x
	std::vector<uint8_t> s = { 100, 1, 0x01, 100,   2, 2, 0x02, 50,     3, 3, 0x43, 60,     252, 4, 0x84, 70,
	                           253, 5, 0x05, 80,    120, 6, 0xc6, 110,  60, 7, 0x07, 200,  140, 8, 0x01, 30 };
	s.resize(0x60);
	for (size_t n = 8; n < 24; n++)
		s[4 * n] = 0;                                   // hidden: Y byte 0
	const uint8_t last[4] = { 110, 9, 0x03, 106 };      // entry 23 covers entry 5
	std::copy(last, last + 4, s.begin() + 0x5c);
	return s;
}

std::string main_program(const std::vector<uint8_t> &video, const std::vector<uint8_t> &sprites)
{
	return R"(
cnt:	equ 0x8000
	org 0
	jp start
	ds 0x66 - $
	push af
	ld a, (cnt)
	inc a
	ld (cnt), a
	pop af
	retn
start:	ld sp, 0x8800
	im 1
	xor a
	ld (0x8803), a
	ld (cnt), a
)" + orca::copy_block("video", 0x9000, 0x800) + orca::copy_block("sprites", 0x9800, 0x60) + R"(
	xor a
	ld (0x8805), a
	call waitlong
	ld a, (cnt)
	ld hl, 0x9000 + )" + std::to_string(verdict_index) + R"(
	call judge
	ld a, 0x42
	ld (0xb800), a
	ld a, 1
	ld (0x8803), a
	call waitlong
	ld a, (cnt)
	sub 4
	cp 2
	ld a, 0
	jr c, many
	inc a
many:	ld hl, 0x9000 + )" + std::to_string(verdict_index + 1) + R"(
	call judge
idle:	jr idle

)" + orca::judge_routine() + orca::waitlong_routine() + orca::db_block("video", video) + orca::db_block("sprites", sprites);
}

// Each frame's IRQ reads the latch; command 0x42 starts tone A of the first chip.
std::string sound_program()
{
	return R"(
	org 0
	jp start
	ds 0x38 - $
	push af
	in a, (0)
	cp 0x42
	jr nz, done
	ld a, 0
	out (0x20), a
	ld a, )" + std::to_string(orca::AY_PERIOD) + R"(
	out (0x21), a
	ld a, 7
	out (0x20), a
	ld a, 0x3e
	out (0x21), a
	ld a, 8
	out (0x20), a
	ld a, 15
	out (0x21), a
done:	pop af
	ei
	reti
start:	ld sp, 0x2800
	im 1
	ei
idle:	jr idle
)";
}

board_picture model(const std::vector<uint8_t> &video, const std::vector<uint8_t> &sprites, const std::vector<uint8_t> &gfx1,
                    const std::vector<uint8_t> &gfx2, const std::vector<uint8_t> &proms)
{
	auto rgb = [&](int entry) {
		// pen 0 of every colour shows the background colour: v = 0xff after writing 0
		if (entry % 4 == 0)
			return uint32_t(0xb0b050);
		return orca::byte_palette(proms[size_t(entry)]);
	};
	const board_layout chars{ 8, 8, { 0, 32768 }, board_steps(0, 1, 8), board_steps(0, 8, 8), 64 };
	const board_layout spr{ 16, 16, { 65536, 0 }, board_join(board_steps(0, 1, 8), board_steps(32768, 1, 8)), board_steps(0, 8, 16), 128 };
	board_picture pic(256, 256);
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 256; x++)
		{
			const size_t i = size_t(y / 8) * 32 + size_t(x / 8);
			const uint8_t a = video[i + 0x400];
			const uint32_t code = ((i >= verdict_index && i < verdict_index + 2) ? orca::PASS : video[i]) + ((a << 1) & 0x100u);
			pic.set(x, y, rgb(4 * (a & 7) + board_pen(gfx1, 0, chars, code, x % 8, y % 8)));
		}
	for (int k : { 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 23 })
	{
		const uint8_t *s = &sprites[size_t(4 * k)];
		if (s[0] < 3 || s[0] > 252)
			continue;
		const int sx = s[3] - 7, sy = 241 - s[0];
		const bool fx = s[2] & 0x40, fy = s[2] & 0x80;
		for (int y = 0; y < 16; y++)
			for (int x = 0; x < 16; x++)
			{
				const int pen = board_pen(gfx2, 0, spr, s[1], fx ? 15 - x : x, fy ? 15 - y : y);
				if (pen != 0)
					pic.set(sx + x, sy + y, rgb(4 * (s[2] & 7) + pen));
			}
	}
	return pic;
}

TEST(CarjmbreRun, PictureGatedNmiLatchAndTone)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-carjmbre");
	std::vector<uint8_t> video = orca::pattern(61, 0x800);
	const std::vector<uint8_t> sprites = sprite_image();
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(main_program(video, sprites), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	const std::vector<uint8_t> sound = assemble_z80(sound_program(), &messages);
	ASSERT_FALSE(sound.empty()) << messages;
	const std::vector<uint8_t> gfx1 = orca::pattern(62, 0x2000), gfx2 = orca::pattern(63, 0x4000), proms = orca::pattern(64, 0x40);
	ASSERT_TRUE(rom_set_write(&carjmbre_driver, { { REGION_CPU1, main }, { REGION_CPU2, sound }, { REGION_GFX1, gfx1 },
	                                              { REGION_GFX2, gfx2 }, { REGION_PROMS, proms } }, dir.file("roms")));
	const board_run r = board_run_set(program, dir.path(), "carjmbre", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/carjmbre/final.png"), carjmbre_driver.flags, 256, 224, picture)) << r.output;
	const board_picture expected = model(video, sprites, gfx1, gfx2, proms);
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.crop(0, 16, 256, 224), picture, 256, first), 0) << "first at " << first;

	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 937.5, 5.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

} // namespace
