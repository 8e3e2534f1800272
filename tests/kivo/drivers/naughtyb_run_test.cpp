// The Naughty Boy board end to end: kivo runs a synthetic set whose Z80 program fills
// both video RAMs, scrolls the playfield, sets palette and character banks through the
// video register and plays tone 1 of the Pleiads-type sound at two latch values; the
// test checks the final snapshot (playfield between the side panels) against its own
// model and the recorded tones. On the Trivia board the program also reads questions
// through the offset register and shows what it read as tiles.
#include <gtest/gtest.h>

#include <string>

#include "assembler.h"
#include "boardrun.h"
#include "driver.h"
#include "kivo.h"
#include "orcaprograms.h"
#include "tempdir.h"
#include "video/resnet.h"

extern const game_driver naughtyb_driver;
extern const game_driver trvmstr_driver;

namespace {

constexpr int WIDTH = 288, HEIGHT = 224;
constexpr int SCROLL = 37;
constexpr uint8_t VIDEOREG = 0x06;   // palette bank 3; bit 2 is also the character bank

struct nb_palette
{
	double w[2];
	explicit nb_palette()
	{
		static const int r[2] = { 270, 0 };
		double g[2], b[2];
		compute_resistor_weights(0, 255, -1.0, 2, r, w, 270, 270, 2, r, g, 270, 270, 2, r, b, 270, 270);
	}
	uint32_t rgb(const std::vector<uint8_t> &proms, int n) const
	{
		const uint8_t p1 = proms[size_t(n)], p2 = proms[size_t(n) + 256];
		auto gun = [&](int bit) { return uint32_t(int(w[0] * ((p1 >> bit) & 1) + w[1] * ((p2 >> bit) & 1) + 0.5)); };
		return (gun(0) << 16) | (gun(2) << 8) | gun(1);
	}
};

// The video RAM offset of a work-bitmap cell: the 64-column playfield, then four panel
// columns of 28 rows.
int cell_offset(int col, int row)
{
	return col < 64 ? row * 64 + col : 0x700 + row * 4 + (col - 64);
}

board_picture model(const std::vector<uint8_t> &v1, const std::vector<uint8_t> &v2, const std::vector<uint8_t> &gfx1,
                    const std::vector<uint8_t> &gfx2, const std::vector<uint8_t> &proms)
{
	const board_layout chars{ 8, 8, { 0x8000, 0 }, { 7, 6, 5, 4, 3, 2, 1, 0 }, board_steps(0, 8, 8), 64 };
	const nb_palette pal;
	const int pbank = (VIDEOREG >> 1) & 3, cbank = (VIDEOREG >> 2) & 1;
	board_picture pic(WIDTH, HEIGHT);
	for (int y = 0; y < HEIGHT; y++)
		for (int x = 0; x < WIDTH; x++)
		{
			int wx;     // x in the 544-pixel work bitmap
			if (x < 16)
				wx = x + 528;
			else if (x >= 272)
				wx = x - 272 + 512;
			else
				wx = (x - 16 + SCROLL) % 544;
			const int offs = cell_offset(wx / 8, y / 8);
			const uint8_t f = v1[size_t(offs)], b = v2[size_t(offs)];
			const int fpen = board_pen(gfx2, 0, chars, uint32_t(cbank * 256 + f), wx % 8, y % 8);
			const int bpen = board_pen(gfx1, 0, chars, uint32_t(cbank * 256 + b), wx % 8, y % 8);
			const int entry = fpen != 0 ? (f >> 5) + 32 + 64 * pbank + 8 * fpen : (b >> 5) + 64 * pbank + 8 * bpen;
			pic.set(x, y, pal.rgb(proms, entry));
		}
	return pic;
}

// Question reads shown as the first three foreground tiles: the byte at 0x13412, the
// byte at 0x1ffff and what an offset past the question ROMs reads.
std::string trivia_reads()
{
	return R"(
	ld a, 0x12
	ld (0xc000), a
	ld a, 0x34
	ld (0xc001), a
	ld a, 0x01
	ld (0xc002), a
	ld a, (0xc000)
	ld (0x8000), a
	ld a, 0xff
	ld (0xc000), a
	ld (0xc001), a
	ld a, 0x01
	ld (0xc002), a
	ld a, (0xc000)
	ld (0x8001), a
	ld a, 0x02
	ld (0xc002), a
	ld a, (0xc000)
	ld (0x8002), a
)";
}

std::string program(const std::vector<uint8_t> &v1, const std::vector<uint8_t> &v2, bool trivia)
{
	return std::string(R"(
	org 0
	jp start
	ds 0x66 - $
	retn
start:	ld sp, 0x8000
	ld hl, vram1
	ld de, 0x8000
	ld bc, 0x800
	ldir
	ld hl, vram2
	ld de, 0x8800
	ld bc, 0x800
	ldir
)") + (trivia ? trivia_reads() : "") + R"(
	ld a, )" + std::to_string(SCROLL) + R"(
	ld (0x9800), a
	ld a, )" + std::to_string(VIDEOREG) + R"(
	ld (0x9000), a
	ld a, 0x0e
	ld (0xa000), a
	ld b, 60
	call frames
	xor a
	ld (0xa000), a
idle:	jr idle
frames:	ld a, (0xb800)
	and 0x80
	jr z, frames
fw:	ld a, (0xb800)
	and 0x80
	jr nz, fw
	djnz frames
	ret
)" + orca::db_block("vram1", v1) + orca::db_block("vram2", v2);
}

void run_board(const game_driver &driver, bool trivia)
{
	const std::string kivo = board_program();
	if (kivo.empty())
		GTEST_SKIP() << "the kivo program is not built in the working directory";
	temp_dir dir("kivo-naughtyb");

	std::vector<uint8_t> v1 = orca::pattern(31, 0x800), v2 = orca::pattern(32, 0x800);
	std::string messages;
	const std::vector<uint8_t> main = assemble_z80(program(v1, v2, trivia), &messages);
	ASSERT_FALSE(main.empty()) << messages;
	ASSERT_LE(main.size(), trivia ? 0x3000u : 0x4000u);

	const std::vector<uint8_t> gfx1 = orca::pattern(33, 0x2000), gfx2 = orca::pattern(34, 0x2000);
	std::vector<uint8_t> questions = orca::pattern(35, 0x20000);
	questions[0x13412] = 0x41;
	questions[0x1ffff] = 0x42;
	const rom_region_images images = { { REGION_CPU1, main }, { REGION_GFX1, gfx1 }, { REGION_GFX2, gfx2 },
	                                   { REGION_PROMS, orca::pattern(36, 0x200) }, { REGION_USER1, questions } };
	ASSERT_TRUE(rom_set_write(&driver, images, dir.file("roms")));
	const rom_region_images loaded = rom_set_loaded(&driver, images);

	const board_run r = board_run_set(kivo, dir.path(), driver.name, "-seconds_to_run 2.5 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.output;

	if (trivia)
	{
		v1[0] = 0x41;
		v1[1] = 0x42;
		v1[2] = 0xff;   // past the question ROMs
	}
	std::vector<uint32_t> picture;
	ASSERT_TRUE(board_read_snapshot(dir.file(std::string("snap/") + driver.name + "/final.png"), driver.flags, WIDTH, HEIGHT, picture)) << r.output;
	const board_picture expected = model(v1, v2, gfx1, gfx2, loaded.at(REGION_PROMS));
	std::string first;
	EXPECT_EQ(board_count_wrong(expected.pixels, picture, WIDTH, first), 0) << "first at " << first;

	// tone 1: 4000 / (16 - N) Hz
	int rate = 0;
	const std::vector<int16_t> wav = board_read_wav(dir.file("out.wav"), rate);
	ASSERT_FALSE(wav.empty());
	EXPECT_NEAR(board_tone_hz(wav, rate, 0.3, 0.9), 2000.0, 20.0);
	EXPECT_NEAR(board_tone_hz(wav, rate, 1.4, 2.4), 250.0, 3.0);
}

TEST(NaughtybRun, PlayfieldBetweenSidePanelsBanksAndTones)
{
	run_board(naughtyb_driver, false);
}

TEST(NaughtybRun, TriviaQuestionOffsetRegister)
{
	run_board(trvmstr_driver, true);
}

} // namespace
