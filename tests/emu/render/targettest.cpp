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
	std::filesystem::path path = std::filesystem::path(__FILE__).parent_path() / "golden" / (std::string(info->name()) + ".txt");
	const char *update = getenv("KIVO_UPDATE_GOLDEN");
	if (update != nullptr && update[0] == '1')
	{
		std::ofstream(path, std::ios::binary) << golden_text;
		return;
	}
	std::ifstream file(path, std::ios::binary);
	ASSERT_TRUE(file.good()) << "no golden file " << path;
	std::stringstream expected;
	expected << file.rdbuf();
	EXPECT_EQ(golden_text, expected.str()) << "golden file " << path;
}

std::string TargetTest::build(render_target *target)
{
	const render_primitive_list *list = render_target_get_primitives(target);
	return dump_primitives(list, target, named);
}

namespace {

// The element state whose scaled copy holds the texels, as "element/state".
std::string element_texture_name(const render_target *target, const void *base)
{
	for (const artwork_layout *layout = target->layouts; layout != nullptr; layout = layout->next)
		for (const artwork_element *element = layout->elemlist; element != nullptr; element = element->next)
			for (int state = 0; state <= element->maxstate; state++)
				for (const render_texture_scaled &scaled : element->elemtex[state].texture->scaled)
					if (scaled.bm != nullptr && scaled.bm->base == base)
						return std::string(element->name) + "/" + std::to_string(state);
	return "?";
}

std::string texture_name(const render_primitive *prim, const render_target *target,
                         const std::vector<std::pair<const bitmap *, std::string>> &named)
{
	if (prim->texture.base == nullptr)
		return "-";
	const char *base = static_cast<const char *>(prim->texture.base);
	for (const auto &[bm, name] : named)
	{
		const char *start = static_cast<const char *>(bm->base);
		if (base >= start && base < start + size_t(bm->rowpixels) * size_t(bm->height) * size_t(bm->bpp / 8))
			return name;
	}
	for (int n = 0; n < MAX_SCREENS; n++)
	{
		const render_container *container = render_container_get_screen(n);
		if (container != nullptr && container->overlaytexture != nullptr)
			for (const render_texture_scaled &scaled : container->overlaytexture->scaled)
				if (scaled.bm != nullptr && scaled.bm->base == prim->texture.base)
					return "overlay" + std::to_string(n);
	}
	return element_texture_name(target, prim->texture.base);
}

} // namespace

std::string dump_primitives(const render_primitive_list *list, const render_target *target,
                            const std::vector<std::pair<const bitmap *, std::string>> &named)
{
	std::string out;
	osd_lock_acquire(list->lock);
	for (const render_primitive *prim = list->head; prim != nullptr; prim = prim->next)
	{
		char line[256];
		snprintf(line, sizeof(line), "%s %.3f,%.3f-%.3f,%.3f argb %.3f,%.3f,%.3f,%.3f blend %u orient %u fmt %u",
		         prim->type == PRIM_LINE ? "line" : "quad", prim->bounds.x0, prim->bounds.y0, prim->bounds.x1, prim->bounds.y1,
		         prim->color.a, prim->color.r, prim->color.g, prim->color.b,
		         (prim->flags & PRIMFLAG_BLENDMODE_MASK) >> PRIMFLAG_BLENDMODE_SHIFT, prim->flags & PRIMFLAG_TEXORIENT_MASK,
		         (prim->flags & PRIMFLAG_TEXFORMAT_MASK) >> PRIMFLAG_TEXFORMAT_SHIFT);
		out += line;
		if ((prim->flags & ~0xfffu) != 0)
		{
			snprintf(line, sizeof(line), " flags %x", prim->flags & ~0xfffu);
			out += line;
		}
		if (prim->type == PRIM_LINE)
		{
			snprintf(line, sizeof(line), " width %.3f", prim->width);
			out += line;
		}
		else if (prim->texture.base != nullptr)
		{
			snprintf(line, sizeof(line), " tex %s %ux%u uv %.3f,%.3f %.3f,%.3f", texture_name(prim, target, named).c_str(),
			         prim->texture.width, prim->texture.height, prim->texcoords.tl.u, prim->texcoords.tl.v,
			         prim->texcoords.br.u, prim->texcoords.br.v);
			out += line;
		}
		out += "\n";
	}
	osd_lock_release(list->lock);
	return out;
}
