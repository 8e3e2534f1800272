// Helpers of the V9938 tests: a started machine with the 544 x 480 screen the chip
// draws into, port-level access (registers, memory, palette, status) and frames run
// line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fileio.h"
#include "state.h"
#include "statefile.h"
#include "video/generic.h"
#include "video/v9938.h"
#include "videotest.h"

// The default palette's (R, G, B) entries as 9-bit machine pens, R x 64 + G x 8 + B.
inline uint16_t v9938_default_pen(int c)
{
	static const uint8_t rgb[16][3] = {
		{ 0, 0, 0 }, { 0, 0, 0 }, { 1, 6, 1 }, { 3, 7, 3 }, { 1, 1, 7 }, { 2, 3, 7 }, { 5, 1, 1 }, { 2, 6, 7 },
		{ 7, 1, 1 }, { 7, 3, 3 }, { 6, 6, 1 }, { 6, 6, 4 }, { 1, 4, 1 }, { 6, 2, 5 }, { 5, 5, 5 }, { 7, 7, 7 }
	};
	return uint16_t(rgb[c & 15][0] * 64 + rgb[c & 15][1] * 8 + rgb[c & 15][2]);
}

class v9938_machine
{
public:
	video_machine vm;
	int irq_level = -1;
	int irq_calls = 0;

	explicit v9938_machine(int model = MODEL_V9938, int vram_size = 0x20000, int chips = 1)
	{
		self() = this;
		vm.add_screen(0, 544, 480, { 0, 543, 0, 479 }, ATTOS_PER_SECOND / 60, BITMAP_FORMAT_INDEXED16);
		vm.tm.config.total_colors = (model == MODEL_V9958) ? V9958_TOTAL_COLORS : V9938_TOTAL_COLORS;
		vm.tm.config.palette_init = (model == MODEL_V9958) ? v9958_init_palette : v9938_init_palette;
		vm.start();
		for (int n = 0; n < chips; n++)
		{
			v9938_init_chip(n, &vm.tm.machine, model, vram_size, n == 0 ? irq0 : irq1);
			v9938_reset_chip(n);
		}
	}
	~v9938_machine() { self() = nullptr; }

	static v9938_machine *&self()
	{
		static v9938_machine *current = nullptr;
		return current;
	}
	static void irq0(int level)
	{
		if (self() != nullptr)
		{
			self()->irq_level = level;
			self()->irq_calls++;
		}
	}
	static void irq1(int) {}

	// Port-level access to chip `n`.
	int n = 0;
	void reg(int r, int value)
	{
		v9938_command_write(n, uint8_t(value));
		v9938_command_write(n, uint8_t(0x80 | r));
	}
	void write_address(uint32_t address)
	{
		reg(14, int(address >> 14) & 7);
		v9938_command_write(n, uint8_t(address));
		v9938_command_write(n, uint8_t(((address >> 8) & 0x3f) | 0x40));
	}
	void read_address(uint32_t address)
	{
		reg(14, int(address >> 14) & 7);
		v9938_command_write(n, uint8_t(address));
		v9938_command_write(n, uint8_t((address >> 8) & 0x3f));
	}
	// Writes bytes from `address` on, in a mode without the interleave and without the
	// carry into R#14 (the high bits are set again at each 16 KB boundary).
	void poke(uint32_t address, const std::vector<uint8_t> &bytes)
	{
		for (size_t i = 0; i < bytes.size(); i++, address++)
		{
			if (i == 0 || (address & 0x3fff) == 0)
				write_address(address);
			v9938_vram_write(n, bytes[i]);
		}
	}
	void poke(uint32_t address, uint8_t value) { poke(address, std::vector<uint8_t>{ value }); }
	uint8_t peek(uint32_t address)
	{
		read_address(address);
		return v9938_vram_read(n);
	}
	uint8_t status(int s)
	{
		reg(15, s);
		return v9938_status_read(n);
	}
	void palette(int entry, int r, int g, int b)
	{
		reg(16, entry);
		v9938_palette_write(n, uint8_t((r << 4) | b));
		v9938_palette_write(n, uint8_t(g));
	}

	// Runs scan lines; a frame of 60 Hz timing is 262.
	void lines(int count)
	{
		for (int i = 0; i < count; i++)
			v9938_interrupt_chip(n);
	}
	void frame() { lines(262); }

	uint16_t pixel(int x, int y) const { return *BITMAP_ADDR16(v9938_get_bitmap(n), y, x); }
	// Pixel x of a 256-wide picture's line p with default offsets, high resolution.
	uint16_t hi(int x, int p) const { return pixel(16 + 2 * x, 2 * (24 + p)); }

	size_t log_count(const std::string &text) const
	{
		size_t count = 0;
		for (size_t pos = 0; (pos = vm.tm.log.find(text, pos)) != std::string::npos; pos++)
			count++;
		return count;
	}

	bool save_state(const std::string &path) { return save_state_file(path); }
	bool load_state(const std::string &path) { return load_state_file(path); }
};
