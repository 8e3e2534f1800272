// Light-gun crosshairs: images from "cross%d.png" artwork or a built-in gunsight in the
// player's colour, placed from the crosshair inputs each frame.
#include "crosshair.h"

#include <cmath>
#include <cstring>

#include "inptport.h"
#include "kivo.h"
#include "render.h"
#include "rendutil.h"

crosshair_state crosshair;

namespace {

constexpr int CROSSHAIR_SIZE = 100;

// Built-in colours by player; the eighth is orange.
constexpr uint32_t crosshair_colors[CROSSHAIR_MAX_PLAYERS] = {
	0x4040ff, 0xff4040, 0x40ff40, 0xffff40, 0xff40ff, 0x40ffff, 0xffffff, 0xff8040
};

// The upper half of the built-in gunsight, 13 bytes a row, most significant bit first:
// a ring with four ticks pointing at the centre.
struct gunsight
{
	uint8_t rows[CROSSHAIR_SIZE / 2][13];
	gunsight() : rows{}
	{
		for (int r = 0; r < CROSSHAIR_SIZE / 2; r++)
			for (int c = 0; c < CROSSHAIR_SIZE; c++)
			{
				float dx = float(c) - 49.5f, dy = float(r) - 49.5f;
				float radius = std::sqrt(dx * dx + dy * dy);
				bool ring = std::fabs(radius - 40.0f) < 1.5f;
				bool tick = radius > 12.0f && radius < 46.0f && (std::fabs(dx) < 1.0f || std::fabs(dy) < 1.0f);
				if (ring || tick)
					rows[r][c / 8] |= uint8_t(0x80 >> (c % 8));
			}
	}
};

bitmap *builtin_crosshair(int player)
{
	static const gunsight pattern;
	bitmap *bm = bitmap_alloc(CROSSHAIR_SIZE, CROSSHAIR_SIZE, BITMAP_FORMAT_ARGB32);
	uint32_t color = 0xff000000u | crosshair_colors[player];
	for (int r = 0; r < CROSSHAIR_SIZE; r++)
		for (int c = 0; c < CROSSHAIR_SIZE; c++)
			*BITMAP_ADDR32(bm, r, c) = 0x00ffffff;
	for (int r = 0; r < CROSSHAIR_SIZE / 2; r++)
		for (int c = 0; c < CROSSHAIR_SIZE; c++)
			if (pattern.rows[r][c / 8] & (0x80 >> (c % 8)))
				*BITMAP_ADDR32(bm, r, c) = *BITMAP_ADDR32(bm, CROSSHAIR_SIZE - 1 - r, c) = color;
	return bm;
}

} // namespace

void crosshair_init(running_machine *machine)
{
	memset(&crosshair, 0, sizeof(crosshair));
	for (int player = 0; player < CROSSHAIR_MAX_PLAYERS; player++)
		crosshair.x[player] = crosshair.y[player] = 0.5f;
	if (machine->ports != nullptr)
		for (const input_port_entry *in = machine->ports; in->type != IPT_END; in++)
			if (in->analog.crossaxis != CROSSHAIR_AXIS_NONE && in->player < CROSSHAIR_MAX_PLAYERS)
				crosshair.needed |= uint8_t(1u << in->player);
	crosshair.visible = crosshair.needed;

	for (int player = 0; player < CROSSHAIR_MAX_PLAYERS; player++)
	{
		if (!(crosshair.needed & (1u << player)))
			continue;
		char filename[20];
		snprintf(filename, sizeof(filename), "cross%d.png", player);
		crosshair.image[player] = render_load_png(nullptr, filename, nullptr, nullptr);
		if (crosshair.image[player] == nullptr)
			crosshair.image[player] = builtin_crosshair(player);
		crosshair.texture[player] = render_texture_alloc(render_texture_resample_scaler, nullptr);
		render_texture_set_bitmap(crosshair.texture[player], crosshair.image[player], nullptr, 0, TEX_ARGB32);
	}
}

void crosshair_exit(running_machine *machine)
{
	(void)machine;
	for (int player = 0; player < CROSSHAIR_MAX_PLAYERS; player++)
	{
		if (crosshair.texture[player] != nullptr)
			render_texture_free(crosshair.texture[player]);
		if (crosshair.image[player] != nullptr)
			bitmap_free(crosshair.image[player]);
		crosshair.texture[player] = nullptr;
		crosshair.image[player] = nullptr;
	}
	crosshair.visible = crosshair.needed = 0;
}

void video_crosshair_toggle()
{
	if (crosshair.visible == crosshair.needed)
	{
		crosshair.visible = 0;
		return;
	}
	for (int player = 0; player < CROSSHAIR_MAX_PLAYERS; player++)
		if ((crosshair.needed & ~crosshair.visible) & (1u << player))
		{
			crosshair.visible |= uint8_t(1u << player);
			return;
		}
}

void crosshair_render()
{
	if (crosshair.visible == 0)
		return;
	running_machine *machine = current_machine;

	// pulse between 160 and 255
	crosshair.animate = uint8_t(crosshair.animate + 4);
	uint32_t phase = (crosshair.animate & 0x80) ? uint8_t(~crosshair.animate) : crosshair.animate;
	uint32_t brightness = 160 + (phase & 0x7f) * 96 / 128;

	int portnum = -1;
	for (const input_port_entry *in = machine->ports; in != nullptr && in->type != IPT_END; in++)
	{
		if (in->type == IPT_PORT)
			portnum++;
		if (in->analog.crossaxis == CROSSHAIR_AXIS_NONE || in->player >= CROSSHAIR_MAX_PLAYERS)
			continue;
		int player = in->player;
		int32_t position = input_port_crosshair_value(portnum, player, in->analog.crossaxis);
		// an input without a range sits at its start
		float range = float(in->analog.max) - float(in->analog.min);
		float value = (range != 0.0f) ? (float(position) - float(in->analog.min)) / range : 0.0f;
		if (in->analog.crossscale < 0)
			value = -(1.0f - value) * in->analog.crossscale;
		else
			value *= in->analog.crossscale;
		value += in->analog.crossoffset;
		if (in->analog.crossaxis == CROSSHAIR_AXIS_X)
		{
			crosshair.x[player] = value;
			if (in->analog.crossaltaxis != 0)
				crosshair.y[player] = in->analog.crossaltaxis;
		}
		else
		{
			crosshair.y[player] = value;
			if (in->analog.crossaltaxis != 0)
				crosshair.x[player] = in->analog.crossaltaxis;
		}
	}

	// a machine without screen 0 has nowhere to show them
	render_container *container = render_container_get_screen(0);
	if (container == nullptr)
		return;
	uint32_t color = 0xc0000000u | (brightness << 16) | (brightness << 8) | brightness;
	for (int player = 0; player < CROSSHAIR_MAX_PLAYERS; player++)
		if (crosshair.visible & (1u << player))
			render_container_add_quad(container, crosshair.x[player] - 0.03f, crosshair.y[player] - 0.04f,
			                          crosshair.x[player] + 0.03f, crosshair.y[player] + 0.04f, color,
			                          crosshair.texture[player], PRIMFLAG_BLENDMODE(BLEND_ALPHA));
}
