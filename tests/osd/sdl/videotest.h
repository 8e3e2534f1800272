// Helpers of the host video tests: a test machine with one screen whose render system is
// started, ready for host video start, and the option store it starts with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bitmap.h"
#include "options.h"
#include "render.h"
#include "tempdir.h"
#include "testmachine.h"
#include "xdisplay.h"

class HostVideoTest : public testing::Test
{
protected:
	// Starts the machine with a screen of the size and the render system; SDL video runs
	// on the named driver ("x11" needs a display, "dummy" none).
	void start(int32_t width, int32_t height, const char *driver);
	void TearDown() override;
	void set(const char *name, const char *value) { options_put_string(opts, name, value, OPTION_PRIORITY_CMDLINE); }

	// Starts host video as the host start-up does during the machine's initialisation.
	int video_start();
	// Shows the bitmap in screen 0's container as the video core does each frame.
	void show(bitmap *bm, int format);

	temp_dir dir;
	test_machine tm;
	options *opts = nullptr;
	bool started = false;
	bool sdl_started = false;
	char oldcwd[4096] = {};
	render_texture *texture = nullptr;
};
