// The Pac-Man board end to end: the program kivo runs the synthetic "puckman" set as a
// user would, and the test checks from outside: the final snapshot against its own model
// of the board's video, the tone and silence in the WAV file, the DIP defaults echoed on
// screen and the watchdog reset in the log.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "pacmanmodel.h"
#include "pacmanset.h"
#include "tempdir.h"

namespace {

// Tile-memory index shown at tilemap column col (0-35), row row (0-27).
int memory_index(int col, int row)
{
	if (col >= 2 && col <= 33)
		return (col - 2) + 32 * (row + 2);
	static const int side_base[4] = { 0x3c2, 0x3e2, 0x002, 0x022 };   // columns 0, 1, 34, 35
	return side_base[col < 2 ? col : col - 32] + row;
}

// The 288x224 screen before the cabinet's rotation, as RGB.
std::vector<uint32_t> model_screen(const pacman_set &set, const uint8_t echo[4])
{
	const pacman_video_model model{ set.gfx, set.proms, 0x1000 };
	std::vector<uint32_t> screen(288 * 224);
	for (int row = 0; row < 28; row++)
		for (int col = 0; col < 36; col++)
		{
			const int index = memory_index(col, row);
			int tile = index & 0xff;
			if (index >= int(pacman_set_echo_index) && index < int(pacman_set_echo_index) + 4)
				tile = echo[index - pacman_set_echo_index];
			const int code = model.code_of(index >> 5);
			for (int y = 0; y < 8; y++)
				for (int x = 0; x < 8; x++)
					screen[(row * 8 + y) * 288 + col * 8 + x] = model.rgb(code, model.tile_pen(tile, x, y));
		}
	model_sprite sprites[8];
	for (int n = 0; n < 8; n++)
	{
		const pacman_set_sprite &s = pacman_set_sprites[n];
		sprites[n] = { s.code, s.flipx, s.flipy, s.color, s.xbyte, s.ybyte };
	}
	model.draw_sprites(screen, 288, sprites);
	return screen;
}

// ---- running the program ----

struct run_result
{
	int code = -1;
	std::string out, err;
};

class PacmanRun : public ::testing::Test
{
protected:
	temp_dir dir{ "kivo-pacman" };
	char program[PATH_MAX] = "";
	pacman_set set;

	void build(bool starve)
	{
		if (realpath("kivo", program) == nullptr)
			GTEST_SKIP() << "the kivo program is not built in the working directory";
		std::string error;
		set = pacman_set_build(starve, error);
		ASSERT_FALSE(set.program.empty()) << error;
		ASSERT_TRUE(pacman_set_write(set, dir.file("roms")));
	}

	run_result run(const std::string &args)
	{
		run_result r;
		const std::string command = "cd '" + dir.path() + "' && '" + program + "' puckman -rompath roms -video none -nothrottle "
			+ args + " >out.txt 2>err.txt";
		const int status = system(command.c_str());
		r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		r.out = file_text(dir.file("out.txt"));
		r.err = file_text(dir.file("err.txt"));
		return r;
	}
};

// 16-bit mono samples of a canonical WAV file, and its rate.
std::vector<int16_t> read_wav(const std::string &path, int &rate, int &channels)
{
	std::vector<uint8_t> data;
	std::vector<int16_t> samples;
	if (!read_file(path, data) || data.size() < 44 || memcmp(data.data(), "RIFF", 4) != 0)
		return samples;
	channels = data[22] | data[23] << 8;
	rate = data[24] | data[25] << 8 | data[26] << 16 | data[27] << 24;
	size_t pos = 12;
	while (pos + 8 <= data.size())
	{
		const uint32_t len = data[pos + 4] | data[pos + 5] << 8 | data[pos + 6] << 16 | uint32_t(data[pos + 7]) << 24;
		if (memcmp(&data[pos], "data", 4) == 0)
		{
			for (size_t i = pos + 8; i + 1 < data.size() && i + 1 < pos + 8 + len; i += 2)
				samples.push_back(int16_t(data[i] | data[i + 1] << 8));
			break;
		}
		pos += 8 + len;
	}
	return samples;
}

TEST_F(PacmanRun, RunsToTheEndWithPictureToneAndDipDefaults)
{
	build(false);
	const run_result r = run("-seconds_to_run 2 -snapshot_directory snap -wavwrite out.wav");
	ASSERT_EQ(r.code, 0) << r.out << r.err;

	// "IN0" and "IN1" read all ones at rest; "DSW 1" its defaults: 1 coin 1 credit (0x01),
	// 3 lives (0x08), bonus at 10000 (0x00), normal difficulty (0x40), normal names (0x80);
	// "DSW 2" has no switches and reads 0
	const uint8_t echo[4] = { 0xff, 0xff, 0xc9, 0x00 };
	const std::vector<uint32_t> expected = model_screen(set, echo);

	std::vector<uint32_t> picture;
	// the snapshot shows the screen turned for the cabinet; read back as the board draws it
	ASSERT_TRUE(read_board_snapshot(dir.file("snap/puckman/final.png"), picture)) << r.err;
	std::string first;
	EXPECT_EQ(count_wrong(expected, picture, 288, first), 0) << "first at " << first;

	// the echo tiles alone, so that a wrong input or DIP value is named
	for (int n = 0; n < 4; n++)
	{
		const int col = 2 + int(pacman_set_echo_index) + n - 0x40;
		int same = 0;
		for (int y = 0; y < 8; y++)
			for (int x = 0; x < 8; x++)
				same += picture[y * 288 + col * 8 + x] == as_shown(expected[y * 288 + col * 8 + x]);
		EXPECT_EQ(same, 64) << "echo of port " << n;
	}

	// voice 0 at frequency 0x1000 of a 96 kHz clock: 96000 * 0x1000 / 2^20 = 375 Hz, for
	// the first 30 frames; then silence
	int rate = 0, channels = 0;
	const std::vector<int16_t> wav = read_wav(dir.file("out.wav"), rate, channels);
	ASSERT_GT(rate, 0);
	ASSERT_EQ(channels, 2);
	const size_t frames = wav.size() / 2;
	ASSERT_GE(frames, size_t(rate) * 19 / 10);
	auto sample = [&](size_t i) { return int(wav[i * 2]); };
	// count rising crossings between 0.1 s and 0.4 s
	int rising = 0;
	const size_t from = size_t(rate) / 10, to = size_t(rate) * 4 / 10;
	int peak = 0;
	for (size_t i = from; i < to; i++)
	{
		peak = std::max(peak, std::abs(sample(i)));
		if (sample(i - 1) < 0 && sample(i) >= 0)
			rising++;
	}
	EXPECT_GT(peak, 1000);
	const double hz = rising / (double(to - from) / rate);
	EXPECT_NEAR(hz, 375.0, 4.0);
	// silent from 0.6 s on
	int loud = 0;
	for (size_t i = size_t(rate) * 6 / 10; i < frames; i++)
		loud += sample(i) != 0;
	EXPECT_EQ(loud, 0);
}

TEST_F(PacmanRun, StarvedWatchdogResetsTheBoard)
{
	build(true);
	const run_result r = run("-seconds_to_run 1 -log");
	ASSERT_EQ(r.code, 0) << r.out << r.err;
	const std::string log = file_text(dir.file("error.log"));
	size_t count = 0;
	for (size_t pos = log.find("reset caused by the (vblank) watchdog"); pos != std::string::npos; pos = log.find("reset caused by the (vblank) watchdog", pos + 1))
		count++;
	// about 61 frames: a reset every 16 vertical blanks
	EXPECT_GE(count, 3u) << log;
	EXPECT_LE(count, 4u) << log;
}

TEST_F(PacmanRun, FedWatchdogNeverResets)
{
	build(false);
	const run_result r = run("-seconds_to_run 1 -log");
	ASSERT_EQ(r.code, 0) << r.out << r.err;
	EXPECT_EQ(file_text(dir.file("error.log")).find("watchdog"), std::string::npos);
}

TEST_F(PacmanRun, MissingRomsEndWithCode2)
{
	build(false);
	ASSERT_EQ(remove(dir.file("roms/puckman/pacman.5f").c_str()), 0);
	const run_result r = run("-seconds_to_run 1");
	EXPECT_EQ(r.code, 2);
	EXPECT_NE((r.out + r.err).find("pacman.5f"), std::string::npos) << r.out << r.err;
}

} // namespace
