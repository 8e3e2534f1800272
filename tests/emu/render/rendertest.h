// Helpers of the render system's tests: a started test machine (so that fatal errors
// return and logs are captured) working inside a temporary folder that stands for the
// artwork and font paths, and a writer of small PNG files.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap.h"
#include "render.h"
#include "tempdir.h"
#include "testmachine.h"

class RenderTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(dir.valid());
		ASSERT_NE(getcwd(oldcwd, sizeof(oldcwd)), nullptr);
		// outside a run the search paths are the working folder
		ASSERT_EQ(chdir(dir.path().c_str()), 0);
		tm.config.screen[0].tag = "main";
		tm.config.screen[0].defstate.visarea = { 0, 255, 16, 239 };
		tm.start_core();
	}

	void TearDown() override
	{
		tm.stop();
		render_free_pools();
		ASSERT_EQ(chdir(oldcwd), 0);
	}

	// Writes a file (making its folder) below the temporary folder.
	void put(const std::string &name, const std::vector<uint8_t> &data);
	void put(const std::string &name, const std::string &text) { put(name, std::vector<uint8_t>(text.begin(), text.end())); }

	temp_dir dir;
	test_machine tm;
	char oldcwd[4096] = {};
};

// A PNG file of the given header fields with unfiltered rows of packed samples.
struct png_fixture
{
	uint32_t width = 1, height = 1;
	uint8_t bit_depth = 8, color_type = 6, interlace = 0;
	std::vector<uint8_t> rows;      // height rows of packed samples, without filter bytes
	std::vector<uint8_t> palette;   // RGB triplets
	std::vector<uint8_t> trans;
	std::vector<uint8_t> encode() const;
};

// A new ARGB bitmap filled with one value.
bitmap *filled_bitmap(int32_t width, int32_t height, uint32_t value);
