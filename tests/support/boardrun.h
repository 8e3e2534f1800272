// Running a board driver on a synthetic set as a user would, and reading what the run
// left behind: the final snapshot turned back into the board's own orientation, the
// recorded WAV file and the tone in it. Also a small model of the tile and sprite ROM
// layouts (planes, x and y bit offsets) that board tests use to compute the pictures
// they expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "romset.h"

struct game_driver;

struct board_run
{
	int code = -1;          // exit code, -1 when the program did not exit normally
	std::string output;     // stdout and stderr
};

// The kivo program in the test's working directory, or empty when it is not built.
std::string board_program();

// Writes the set with every CPU region ("cpu1", "cpu2") filled with "jr $" at every even
// address, so that each program spins where it starts; other files are zero.
bool board_write_spinning_set(const game_driver *driver, const std::string &rompath);

// Runs `kivo <set> -rompath roms -video none -nothrottle <args>` in the folder.
board_run board_run_set(const std::string &program, const std::string &folder, const char *set, const std::string &args);

// A snapshot turned back for the driver's orientation: width x height board pixels,
// RGB; false when the file is unreadable or of the wrong size.
bool board_read_snapshot(const std::string &path, uint32_t orientation, int width, int height, std::vector<uint32_t> &pixels);

// A colour as the screen shows it (default brightness, contrast and gamma).
uint32_t board_as_shown(uint32_t rgb);
// Pixels of the model unlike the picture, the first one's position in first.
int board_count_wrong(const std::vector<uint32_t> &expected, const std::vector<uint32_t> &got, int width, std::string &first);

// The first channel of a 16-bit PCM WAV file, and its rate; empty when unreadable.
std::vector<int16_t> board_read_wav(const std::string &path, int &rate);
// Frequency from rising crossings of the mean between two times (seconds).
double board_tone_hz(const std::vector<int16_t> &samples, int rate, double from, double to);
// Largest distance from the mean between two times.
int board_tone_peak(const std::vector<int16_t> &samples, int rate, double from, double to);

// A graphics ROM layout as the hardware wires it: pen bit offsets from an element's
// start, plane 0 giving the pen's top bit.
struct board_layout
{
	int width, height;
	std::vector<uint32_t> planes, xoffs, yoffs;
	uint32_t element_bits;
};
// Pen of pixel (x, y) of an element, from a ROM image starting at byte offset base.
int board_pen(const std::vector<uint8_t> &rom, uint32_t base, const board_layout &layout, uint32_t element, int x, int y);
// Offsets first, first + step, ... (count of them).
std::vector<uint32_t> board_steps(uint32_t first, uint32_t step, int count);
// Joins offset lists.
std::vector<uint32_t> board_join(std::vector<uint32_t> a, const std::vector<uint32_t> &b);

// An RGB picture the test paints into, clipped to its size.
struct board_picture
{
	int width, height;
	std::vector<uint32_t> pixels;
	board_picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
	void set(int x, int y, uint32_t rgb)
	{
		if (x >= 0 && y >= 0 && x < width && y < height)
			pixels[size_t(y) * width + x] = rgb;
	}
	// The part from (x0, y0) of size w x h.
	std::vector<uint32_t> crop(int x0, int y0, int w, int h) const;
};
