// Primitive lists as text and the golden files they are compared with.
#include "primdump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bitmap.h"
#include "mconfig.h"
#include "osdcore.h"
#include "rendlay.h"

void expect_golden_file(const std::filesystem::path &path, const std::string &text)
{
	const char *update = getenv("KIVO_UPDATE_GOLDEN");
	if (update != nullptr && update[0] == '1')
	{
		std::ofstream(path, std::ios::binary) << text;
		return;
	}
	std::ifstream file(path, std::ios::binary);
	ASSERT_TRUE(file.good()) << "no golden file " << path;
	std::stringstream expected;
	expected << file.rdbuf();
	EXPECT_EQ(text, expected.str()) << "golden file " << path;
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
