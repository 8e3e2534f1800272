// Helpers of the host video tests: a private X server (Xvfb on a free display) and a test
// machine with one screen whose render system is started, ready for host video start.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "bitmap.h"
#include "options.h"
#include "render.h"
#include "tempdir.h"
#include "testmachine.h"

// An Xvfb of its own for the test; valid() is false when none could start.
class private_display
{
public:
	private_display();
	~private_display();
	bool valid() const { return m_pid > 0; }
	const std::string &name() const { return m_name; }

private:
	pid_t m_pid = -1;
	std::string m_name;
};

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
