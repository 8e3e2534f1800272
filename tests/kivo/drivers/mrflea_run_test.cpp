// The Mr. F. Lea board end to end. The main program writes the palette, the tiles
// (code bit 8 by the half of the window written), a character bank and the sprites
// (code bit 8 by the byte written), then sends a byte to the I/O CPU and follows the
// status bits; the I/O program reads the four input ports through the select registers
// and answers the byte plus one when they read as expected, and plays a tone on one of
// the three AY-3-8910 through its select and data registers. The final snapshot must
// equal the test's own model and the recording must hold the tone.
#include <gtest/gtest.h>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "romload.h"
#include "tempdir.h"

extern const game_driver mrflea_driver;

namespace {

constexpr uint32_t verdict_index = 5 * 32 + 4;
constexpr int verdicts = 4;
constexpr int gfx_bank = 0x14;   // characters from 0x600

struct sprite
{
	uint8_t y, x, code, high;
};

const sprite sprites[] = { { 100, 40, 5, 0 }, { 60, 90, 6, 1 }, { 5, 150, 7, 0 }, { 200, 20, 8, 1 }, { 130, 240, 9, 0 }, { 140, 100, 10, 0 } };

std::string main_program(const std::vector<uint8_t> &palette, const std::vector<uint8_t> &low, const std::vector<uint8_t> &high)
{
	std::string s = R"(
	org 0
	jp start
	ds 0x38 - $
	ei
	reti
start:	ld sp, 0xd000
	im 1
)" + orca::copy_block("pal", 0xe800, 0x40) + orca::copy_block("low", 0xe000, 0x400) + orca::copy_block("high", 0xe500, 0x200)
		+ "\tld a, " + std::to_string(gfx_bank) + "\n\tout (0x60), a\n";
	// every record first hidden below the screen, then the test's sprites
	s += "\tld hl, 0xec00\n\tld b, 64\nhide:\tld (hl), 250\n\tinc hl\n\tld (hl), 0\n\tinc hl\n\tld (hl), 0\n\tinc hl\n\tinc hl\n\tdjnz hide\n";
	for (size_t n = 0; n < sizeof(sprites) / sizeof(sprites[0]); n++)
	{
		const sprite &p = sprites[n];
		const int base = 0xec00 + 4 * int(n);
		s += "\tld a, " + std::to_string(p.y) + "\n\tld (" + std::to_string(base) + "), a\n\tld a, " + std::to_string(p.x) + "\n\tld ("
			+ std::to_string(base + 1) + "), a\n\tld a, " + std::to_string(p.code) + "\n\tld (" + std::to_string(base + 2 + p.high) + "), a\n";
	}
	auto verdict = [](int k) { return "\tld hl, " + std::to_string(0xe000 + verdict_index + k) + "\n\tcall judge\n"; };
	s += R"(
	ei
	ld a, 0x5a
	out (0x40), a
	in a, (0x42)
	and 0x08
)" + verdict(0) + R"(
	ld bc, 0x8000
wait:	dec bc
	ld a, b
	or c
	jr nz, wait
	in a, (0x42)
	and 0x09
	xor 0x09
)" + verdict(1) + R"(
	in a, (0x41)
	xor 0x5b
)" + verdict(2) + R"(
	in a, (0x42)
	and 0x01
)" + verdict(3) + R"(
idle:	jr idle
)" + orca::judge_routine();
	return s + orca::db_block("pal", palette) + orca::db_block("low", low) + orca::db_block("high", high);
}

// Tone A of chip `chip` (select and data ports 0x41/0x40, 0x45/0x44, 0x47/0x46); the
// IRQ of a waiting byte answers it plus one when ports 0-3 read 0xff through the
// selects and another select reads 0.
std::string io_program(int chip)
{
	static const int select_port[3] = { 0x41, 0x45, 0x47 };
	const std::string sel = std::to_string(select_port[chip]), dat = std::to_string(select_port[chip] - 1);
	auto ay = [&](int reg, int value) {
		return "\tld a, " + std::to_string(reg) + "\n\tout (" + sel + "), a\n\tld a, " + std::to_string(value) + "\n\tout (" + dat + "), a\n";
	};
	return R"(
	org 0
	jp start
	ds 0x38 - $
	push af
	push bc
	in a, (0x10)
	or a
	jr nz, frame
	ld c, 0
	ld a, 0x0f
	out (0x41), a
	in a, (0x40)
	cpl
	or c
	ld c, a
	ld a, 0x0e
	out (0x41), a
	in a, (0x40)
	cpl
	or c
	ld c, a
	ld a, 0x0f
	out (0x45), a
	in a, (0x44)
	cpl
	or c
	ld c, a
	ld a, 0x0e
	out (0x45), a
	in a, (0x44)
	cpl
	or c
	ld c, a
	ld a, 0x03
	out (0x41), a
	in a, (0x40)
	or c
	ld c, a
	in a, (0x20)
	inc a
	ld b, a
	ld a, c
	or a
	ld a, b
	jr z, answer
	ld a, 0xee
answer:	out (0x21), a
)" + ay(0, orca::AY_PERIOD) + ay(1, 0) + ay(7, 0x3e) + ay(8, 15) + R"(
frame:	pop bc
	pop af
	ei
	reti
start:	ld sp, 0x8100
	im 1
	ei
idle:	jr idle
)";
}

board_picture model(const std::vector<uint8_t> &palette, const std::vector<uint8_t> &low, const std::vector<uint8_t> &high,
                    const std::vector<uint8_t> &gfx1, const std::vector<uint8_t> &gfx2)
{
	std::vector<uint8_t> code_low = low, bit8(0x400, 0);
	for (size_t i = 0; i < 0x200; i++)
	{
		code_low[0x100 + i] = high[i];
		bit8[0x100 + i] = 1;
	}
	for (int k = 0; k < verdicts; k++)
	{
		code_low[verdict_index + size_t(k)] = orca::PASS;
		bit8[verdict_index + size_t(k)] = 0;
	}
	auto rgb = [&](int n) {
		const uint32_t word = palette[size_t(2 * n)] | uint32_t(palette[size_t(2 * n + 1)]) << 8;
		return ((word >> 8) & 15) * 0x110000 + ((word >> 4) & 15) * 0x1100 + (word & 15) * 0x11;
	};
	const board_layout chars{ 8, 8, { 0, 1, 2, 3 }, board_steps(0, 4, 8), board_steps(0, 32, 8), 256 };
	const board_layout spr{ 16, 16, { 0, 131072, 262144, 393216 }, board_steps(0, 1, 16), board_steps(0, 16, 16), 256 };
	board_picture pic(256, 256);
	for (int y = 0; y < 256; y++)
		for (int x = 0; x < 256; x++)
		{
			const size_t i = size_t(y / 8) * 32 + size_t(x / 8);
			const uint32_t code = (0x600 + code_low[i] + 256u * bit8[i]) % 2048;
			pic.set(x, y, rgb(board_pen(gfx2, 0, chars, code, x % 8, y % 8)));
		}
	for (int n = 0; n < 64; n++)
	{
		const bool used = n < int(sizeof(sprites) / sizeof(sprites[0]));
		const sprite p = used ? sprites[n] : sprite{ 250, 0, 0, 0 };
		for (int copy = 0; copy < 2; copy++)
			for (int y = 0; y < 16; y++)
				for (int x = 0; x < 16; x++)
				{
					const int px = p.x - 3 + x, py = (copy ? p.y + 243 : p.y - 13) + y;
					const int pen = board_pen(gfx1, 0, spr, p.code + 256u * p.high, x, y);
					if (pen != 0 && px >= 16 && px <= 231 && py >= 0 && py <= 247)
						pic.set(px, py, rgb(16 + pen));
				}
	}
	return pic;
}

class MrfleaRun : public ::testing::TestWithParam<int>
{
};

TEST_P(MrfleaRun, LatchesStatusSelectsPictureAndChipTone)
{
	const std::string program = board_program();
	if (program.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-mrflea");
	const std::vector<uint8_t> palette = orca::pattern(101, 0x40), low = orca::pattern(102, 0x400), high = orca::pattern(103, 0x200);
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(main_program(palette, low, high), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	const std::vector<uint8_t> io = assemble_z80(io_program(GetParam()), &messages);
	ASSERT_FALSE(io.empty()) << messages;
	ASSERT_LE(io.size(), 0x1000u);
	const std::vector<uint8_t> gfx1 = orca::pattern(104, 0x10000), gfx2 = orca::pattern(105, 0x10000);
	ASSERT_TRUE(rom_set_write(&mrflea_driver, { { REGION_CPU1, main }, { REGION_CPU2, io }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 } },
	                          dir.file("roms")));
	const board_run r = board_run_set(program, dir.path(), "mrflea", "-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file("snap/mrflea/final.png"), mrflea_driver.flags, 256, 248, picture)) << r.output;
	const board_picture expected = model(palette, low, high, gfx1, gfx2);
	static const char *const checks[verdicts] = { "byte not yet taken", "byte taken and answer waiting", "answer", "answer taken" };
	for (int k = 0; k < verdicts; k++)
	{
		int wrong = 0;
		const int x0 = 8 * int((verdict_index + k) % 32), y0 = 8 * int((verdict_index + k) / 32);
		for (int y = 0; y < 8; y++)
			for (int x = 0; x < 8; x++)
				wrong += board_as_shown(expected.pixels[size_t(y0 + y) * 256 + x0 + x]) != picture[size_t(y0 + y) * 256 + x0 + x];
		EXPECT_EQ(wrong, 0) << checks[k];
	}
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.crop(0, 0, 256, 248), picture, 256, first), 0) << "first at " << first;

	// 2,000,000 / (16 * 100) Hz on the chosen chip
	std::string message;
	bool ok = false;
	orca::expect_tone(dir.file("out.wav"), 1250.0, 8.0, message, ok);
	EXPECT_TRUE(ok) << message;
}

INSTANTIATE_TEST_SUITE_P(Chips, MrfleaRun, ::testing::Values(0, 1, 2));

} // namespace
