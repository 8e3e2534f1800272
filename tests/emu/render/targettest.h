// Helpers of the render target tests: a started render system over the test machine
// of RenderTest (screen 0 of 256 x 224), and a stable text dump of primitive lists.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config.h"
#include "primdump.h"
#include "rendertest.h"
#include "rendlay.h"

class TargetTest : public RenderTest
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Gives screen n a configuration and a running state of the size (visible from 0).
	void add_screen(int n, int width, int height);
	// Starts the render system as a run does; the machine counts as running.
	void start_render();

	// Puts a direct-colour bitmap of the screen's size into screen n's container as the
	// video core does each frame; its texels are named "screenN" in dumps.
	void show_screen(int n, uint32_t flags = PRIMFLAG_SCREENTEX);

	// The target's next list as text, one primitive a line.
	std::string build(render_target *target);

	// Compares the text with the golden file named after the test, the dumps of one
	// test in the order they are taken; KIVO_UPDATE_GOLDEN=1 writes the files instead.
	void expect_golden(const std::string &text);
	void finish_golden();
	std::string golden_text;

	// Texture identities for the dump: bitmaps whose texels count as the name.
	std::vector<std::pair<const bitmap *, std::string>> named;
	std::vector<bitmap *> owned;
	bool render_started = false;
};

