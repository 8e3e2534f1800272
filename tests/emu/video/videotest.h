// Helpers of the video core's tests: a machine started through the palette and video
// start, and an encoder that lays a grid of pens out in ROM bytes by a layout.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "config.h"
#include "drawgfx.h"
#include "emupal.h"
#include "kivo.h"
#include "mconfig.h"
#include "render.h"
#include "restrack.h"
#include "testmachine.h"
#include "tilemap.h"
#include "video.h"

// A test machine whose screens the test configures before start().
struct video_machine
{
	test_machine tm;

	// Gives screen n a tag and its default state (copied to the running machine too).
	screen_config *add_screen(int n, int width, int height, rectangle visarea, attoseconds_t refresh, uint32_t format)
	{
		screen_config *screen = &tm.config.screen[n];
		screen->tag = (n == 0) ? "main" : "other";
		screen->defstate.width = width;
		screen->defstate.height = height;
		screen->defstate.visarea = visarea;
		screen->defstate.refresh = refresh;
		screen->defstate.format = format;
		screen->defstate.vblank = 0;
		tm.machine.screens[n] = screen->defstate;
		return screen;
	}

	// The start order of a run: core, configuration sections, drawing, palette, render
	// system, video.
	void start()
	{
		started = true;
		tm.start_core();
		config_start(&tm.machine);
		drawgfx_start(&tm.machine);
		palette_start(&tm.machine);
		render_startup(&tm.machine);
		video_init(&tm.machine);
	}

	// As a run ends: the exit callbacks run while the init level's memory is still there
	// (a run closes only its reset level before them).
	void stop()
	{
		if (!started)
			return;
		started = false;
		restrack_begin();
		tm.stop();
	}
	~video_machine() { stop(); }
	bool started = false;

	screen_info *info(int n) { return &static_cast<video_private *>(tm.machine.video_private)->scrinfo[n]; }
};

// Lays element n's pens out in the bytes by the layout's (resolved) offsets: bit
// planes - 1 - p of a pen goes to plane p.
inline void encode_elements(std::vector<uint8_t> &bytes, const gfx_layout &layout, const std::vector<std::vector<uint8_t>> &pens)
{
	const uint32_t *xoffs = layout.ext_x_offset ? layout.ext_x_offset : layout.x_offset;
	const uint32_t *yoffs = layout.ext_y_offset ? layout.ext_y_offset : layout.y_offset;
	for (size_t n = 0; n < pens.size(); n++)
		for (uint32_t p = 0; p < layout.planes; p++)
			for (uint32_t y = 0; y < layout.height; y++)
				for (uint32_t x = 0; x < layout.width; x++)
					if ((pens[n][y * layout.width + x] >> (layout.planes - 1 - p)) & 1)
					{
						uint32_t offs = uint32_t(n) * layout.element_increment + layout.plane_offset[p] + yoffs[y] + xoffs[x];
						bytes.at(offs >> 3) |= uint8_t(0x80 >> (offs & 7));
					}
}

// Pseudo-random numbers that do not depend on the library.
struct test_random
{
	uint32_t state;
	explicit test_random(uint32_t seed) : state(seed * 2654435761u + 1) {}
	uint32_t next()
	{
		state ^= state << 13;
		state ^= state >> 17;
		state ^= state << 5;
		return state;
	}
	uint32_t below(uint32_t n) { return next() % n; }
};
