#include "targettest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kivo.h"
#include "mconfig.h"
#include "osdcore.h"

void TargetTest::SetUp()
{
	RenderTest::SetUp();
	tm.machine.short_name = const_cast<char *>("testgame");
	config_start(&tm.machine);
}

void TargetTest::TearDown()
{
	finish_golden();
	// the render system's exit callback frees targets, containers and pools
	tm.stop();
	for (bitmap *bm : owned)
		bitmap_free(bm);
	owned.clear();
	RenderTest::TearDown();
}

void TargetTest::add_screen(int n, int width, int height)
{
	screen_config &screen = tm.config.screen[n];
	screen.tag = (n == 0) ? "main" : "other";
	screen.defstate.width = width;
	screen.defstate.height = height;
	screen.defstate.visarea = { 0, width - 1, 0, height - 1 };
	screen.xscale = screen.yscale = 1.0f;
	tm.machine.screens[n] = screen.defstate;
}

void TargetTest::start_render()
{
	render_startup(&tm.machine);
	tm.priv.phase = MACHINE_PHASE_RUNNING;
	render_started = true;
}

void TargetTest::show_screen(int n, uint32_t flags)
{
	const screen_state &state = tm.machine.screens[n];
	bitmap *bm = filled_bitmap(state.width, state.height, 0xff808080);
	owned.push_back(bm);
	render_texture *texture = render_texture_alloc(nullptr, nullptr);
	rectangle all = { 0, state.width, 0, state.height };
	render_texture_set_bitmap(texture, bm, &all, 0, TEX_RGB32);
	render_container *container = render_container_get_screen(n);
	render_container_empty(container);
	render_container_add_quad(container, 0.0f, 0.0f, 1.0f, 1.0f, 0xffffffff, texture, flags);
	named.emplace_back(bm, "screen" + std::to_string(n));
}

void TargetTest::expect_golden(const std::string &text)
{
	golden_text += text;
	golden_text += "====\n";
}

void TargetTest::finish_golden()
{
	if (golden_text.empty())
		return;
	const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
	expect_golden_file(std::filesystem::path(__FILE__).parent_path() / "golden" / (std::string(info->name()) + ".txt"), golden_text);
}

std::string TargetTest::build(render_target *target)
{
	const render_primitive_list *list = render_target_get_primitives(target);
	return dump_primitives(list, target, named);
}

