// Jr. Pac-Man and Pengo end to end: a small program of our own for each board, built
// with z80asm, fills the tile RAM, sets the banks (and on Jr. Pac-Man the scroll) and
// places eight sprites; the final snapshot must equal the test's model of the board.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "driver.h"
#include "kivo.h"
#include "pacmanmodel.h"
#include "romset.h"
#include "tempdir.h"

extern const game_driver jrpacman_driver, pengo_driver, puckman_driver;

namespace {

const model_sprite sprites[8] = {
	{ 1, 0, 0, 1, 100, 100 }, { 2, 1, 0, 2, 150, 60 }, { 3, 0, 1, 3, 200, 200 }, { 4, 1, 1, 4, 0, 120 },
	{ 5, 0, 0, 5, 8, 140 }, { 6, 1, 0, 6, 108, 108 }, { 7, 0, 0, 7, 40, 250 }, { 63, 0, 1, 31, 130, 31 },
};

// A fixed byte stream, the same on every host.
std::vector<uint8_t> pattern_bytes(size_t count, uint32_t seed)
{
	std::vector<uint8_t> v(count);
	for (uint8_t &b : v)
	{
		seed = seed * 1103515245u + 12345u;
		b = uint8_t(seed >> 16);
	}
	return v;
}

std::string sprite_tables()
{
	std::string text = "sprtab:\n";
	for (const model_sprite &s : sprites)
		text += "\tdb " + std::to_string((s.code << 2) | (s.flipy << 1) | s.flipx) + ", " + std::to_string(s.color) + "\n";
	text += "postab:\n";
	for (const model_sprite &s : sprites)
		text += "\tdb " + std::to_string(s.ybyte) + ", " + std::to_string(s.xbyte) + "\n";
	return text;
}

class PacmanBoards : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-pacboards" };
	char program[PATH_MAX] = "";
	std::vector<uint8_t> gfx, proms;

	void SetUp() override
	{
		if (realpath("kivo", program) == nullptr)
			GTEST_SKIP() << "the kivo program is not built in the working directory";
	}

	// Assembles the program, writes the set and runs it; the final snapshot's pixels.
	std::vector<uint32_t> run(const game_driver *driver, const std::string &source, size_t gfx_size, size_t prom_size)
	{
		std::vector<uint32_t> picture;
		EXPECT_TRUE(write_file(dir.file("prog.asm"), source.data(), source.size()));
		const std::string assemble = "z80asm -o '" + dir.file("prog.bin") + "' '" + dir.file("prog.asm") + "' 2>'" + dir.file("asm.txt") + "'";
		std::vector<uint8_t> code;
		if (system(assemble.c_str()) != 0 || !read_file(dir.file("prog.bin"), code))
		{
			ADD_FAILURE() << "z80asm: " << file_text(dir.file("asm.txt"));
			return picture;
		}
		code.resize(0x10000, 0xff);
		gfx = pattern_bytes(gfx_size, 0x1234u);
		proms = pattern_bytes(prom_size, 0x4321u);
		proms[0] = 0;
		const rom_region_images images = { { REGION_CPU1, code }, { REGION_GFX1, gfx }, { REGION_PROMS, proms } };
		EXPECT_TRUE(rom_set_write(driver, images, dir.file("roms")));

		const std::string command = "cd '" + dir.path() + "' && '" + program + "' " + driver->name
			+ " -rompath roms -video none -nothrottle -seconds_to_run 1 -snapshot_directory snap >out.txt 2>err.txt";
		const int status = system(command.c_str());
		EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file_text(dir.file("err.txt"));
		EXPECT_TRUE(read_board_snapshot(dir.file(std::string("snap/") + driver->name + "/final.png"), picture));
		return picture;
	}
};

// Jr. Pac-Man: tile byte i = i & 0xff, so column colours are the column numbers; tile
// bank 1, sprite bank 1, palette bank 1, playfield scrolled by 13 lines; with background
// priority the playfield's pens other than 0 cover the sprites.
class JrPacmanBoard : public PacmanBoards, public ::testing::WithParamInterface<int>
{
};

TEST_P(JrPacmanBoard, ScrolledPlayfieldBanksAndSprites)
{
	const int bgpriority = GetParam();
	const std::string source = "BGPRI: equ " + std::to_string(bgpriority) + "\n" + R"(
	org 0
	di
	ld sp, 0x4fe0
	ld hl, 0x4000
	ld bc, 0x0800
fill:	ld (hl), l
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, fill
	ld a, 1
	ld (0x5074), a
	ld (0x5075), a
	ld (0x5070), a
	ld a, 13
	ld (0x5080), a
	ld a, BGPRI
	ld (0x5073), a
	ld hl, sprtab
	ld de, 0x4ff0
	ld bc, 16
	ldir
	ld hl, postab
	ld de, 0x5060
	ld bc, 16
	ldir
idle:	jr idle
)" + sprite_tables();
	const std::vector<uint32_t> picture = run(&jrpacman_driver, source, 0x4000, 0x120);
	ASSERT_FALSE(picture.empty());

	pacman_video_model model{ gfx, proms, 0x2000 };
	model.charbank = model.spritebank = model.palettebank = 1;
	auto vram = [](int index) { return index & 0xff; };
	std::vector<uint32_t> playfield(288 * 224), expected(288 * 224, model.rgb(0, 0));
	std::vector<int> pens(288 * 224);
	for (int y = 0; y < 224; y++)
		for (int x = 0; x < 288; x++)
		{
			const int col = x / 8;
			const int ty = (col >= 2 && col <= 33) ? (y + 13) % 432 : y;
			const int row = ty / 8;
			const int r = row + 2, c = col - 2;
			int index;
			if ((c & 0x20) && (r & 0x20))
				index = 0;
			else if (c & 0x20)
				index = r + (((c & 3) | 0x38) << 5);
			else
				index = c + (r << 5);
			const int colour_byte = (index < 1792) ? vram(index & 0x1f) : vram(index + 0x80);
			const int code = model.code_of(colour_byte);
			const int pen = model.tile_pen(vram(index), x & 7, ty & 7);
			pens[size_t(y) * 288 + x] = pen;
			playfield[size_t(y) * 288 + x] = model.rgb(code, pen);
		}
	if (!bgpriority)
		expected = playfield;
	model.draw_sprites(expected, 288, sprites);
	if (bgpriority)
		for (size_t i = 0; i < expected.size(); i++)
			if (pens[i] != 0)
				expected[i] = playfield[i];
	std::string first;
	EXPECT_EQ(count_wrong(expected, picture, 288, first), 0) << "first at " << first;
}

INSTANTIATE_TEST_SUITE_P(BackgroundPriority, JrPacmanBoard, ::testing::Values(0, 1));

// Pengo: the Pac-Man tile layout at 0x8000, the graphics bank, both colour banks, and no
// extra line for sprites 0-2.
TEST_F(PacmanBoards, PengoBanksAndSprites)
{
	const std::string source = R"(
	org 0
	di
	ld sp, 0x8fe0
	ld hl, 0x8000
	ld bc, 0x0400
fillv:	ld (hl), l
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, fillv
	ld hl, 0x8400
	ld bc, 0x0400
fillc:	ld a, h
	and 3
	rlca
	rlca
	rlca
	ld d, a
	ld a, l
	rlca
	rlca
	rlca
	and 7
	or d
	ld (hl), a
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, fillc
	ld a, 1
	ld (0x9047), a
	ld (0x9047), a
	ld (0x9042), a
	ld (0x9046), a
	ld hl, sprtab
	ld de, 0x8ff0
	ld bc, 16
	ldir
	ld hl, postab
	ld de, 0x9020
	ld bc, 16
	ldir
idle:	jr idle
)" + sprite_tables();
	const std::vector<uint32_t> picture = run(&pengo_driver, source, 0x4000, 0x420);
	ASSERT_FALSE(picture.empty());

	pacman_video_model model{ gfx, proms, 0x2000 };
	model.charbank = model.spritebank = model.palettebank = model.colortablebank = 1;
	model.y_adjust = 0;
	std::vector<uint32_t> expected(288 * 224);
	for (int row = 0; row < 28; row++)
		for (int col = 0; col < 36; col++)
		{
			static const int side_base[4] = { 0x3c2, 0x3e2, 0x002, 0x022 };
			const int index = (col >= 2 && col <= 33) ? (col - 2) + 32 * (row + 2) : side_base[col < 2 ? col : col - 32] + row;
			const int code = model.code_of(index >> 5);
			for (int y = 0; y < 8; y++)
				for (int x = 0; x < 8; x++)
					expected[size_t(row * 8 + y) * 288 + col * 8 + x] = model.rgb(code, model.tile_pen(index & 0xff, x, y));
		}
	model.draw_sprites(expected, 288, sprites);
	std::string first;
	EXPECT_EQ(count_wrong(expected, picture, 288, first), 0) << "first at " << first;
}

// Pac-Man with the flip-screen latch set: the tile layer turns half round inside the
// visible area, the sprites do not.
TEST_F(PacmanBoards, PacmanFlipScreenTurnsTheTilesOnly)
{
	const std::string source = R"(
	org 0
	di
	ld sp, 0x4fe0
	ld hl, 0x4000
	ld bc, 0x0400
fillv:	ld (hl), l
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, fillv
	ld hl, 0x4400
	ld bc, 0x0400
fillc:	ld a, l
	and 0x1f
	ld (hl), a
	inc hl
	dec bc
	ld a, b
	or c
	jr nz, fillc
	ld a, 1
	ld (0x5003), a
	ld hl, sprtab
	ld de, 0x4ff0
	ld bc, 16
	ldir
	ld hl, postab
	ld de, 0x5060
	ld bc, 16
	ldir
idle:	ld (0x50c0), a
	jr idle
)" + sprite_tables();
	const std::vector<uint32_t> picture = run(&puckman_driver, source, 0x2000, 0x120);
	ASSERT_FALSE(picture.empty());

	const pacman_video_model model{ gfx, proms, 0x1000 };
	std::vector<uint32_t> expected(288 * 224);
	for (int row = 0; row < 28; row++)
		for (int col = 0; col < 36; col++)
		{
			static const int side_base[4] = { 0x3c2, 0x3e2, 0x002, 0x022 };
			const int index = (col >= 2 && col <= 33) ? (col - 2) + 32 * (row + 2) : side_base[col < 2 ? col : col - 32] + row;
			const int code = model.code_of(index & 0x1f);
			for (int y = 0; y < 8; y++)
				for (int x = 0; x < 8; x++)
					expected[size_t(223 - (row * 8 + y)) * 288 + (287 - (col * 8 + x))] = model.rgb(code, model.tile_pen(index & 0xff, x, y));
		}
	model.draw_sprites(expected, 288, sprites);
	std::string first;
	EXPECT_EQ(count_wrong(expected, picture, 288, first), 0) << "first at " << first;
}

} // namespace
