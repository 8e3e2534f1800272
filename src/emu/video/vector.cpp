// Vector display list: points with colour and intensity, flicker applied as they come,
// and each frame's lines handed to the render system on a black background.
#include "vector.h"

#include <cmath>

#include "kivo.h"
#include "options.h"
#include "restrack.h"
#include "render.h"
#include "rendutil.h"

static const char SOURCE_FILE[] = "src/emu/video/vector";

namespace {

vector_point *vector_list;
int vector_index;
float beam_width;
float flicker;
int flicker_correction;

constexpr uint32_t LINE_FLAGS = PRIMFLAG_BLENDMODE(BLEND_ADD);
constexpr uint32_t ANTIALIAS_FLAG = PRIMFLAG_ANTIALIAS;

// The next slot: past the last one the last slot is overwritten and nothing counted.
vector_point *next_slot()
{
	vector_point *point = &vector_list[vector_index];
	if (vector_index < VECTOR_MAX_POINTS - 1)
		vector_index++;
	else
		logerror("*** Warning! Vector list overflow!\n");
	return point;
}

// The list goes with the run's memory: none is left to write into after it.
void vector_exit(running_machine *machine)
{
	(void)machine;
	vector_list = nullptr;
	vector_index = 0;
}

} // namespace

void video_start_vector(running_machine *machine)
{
	add_exit_callback(machine, vector_exit);
	options *opts = get_core_options();
	// outside a run the options' defaults hold
	beam_width = (opts != nullptr) ? options_get_float(opts, "beam") : 1.0f;
	vector_set_flicker((opts != nullptr) ? options_get_float(opts, "flicker") : 0.0f);
	vector_index = 0;
	vector_list = static_cast<vector_point *>(restrack_malloc(VECTOR_MAX_POINTS * sizeof(vector_point), SOURCE_FILE, __LINE__));
}

void vector_set_flicker(float level)
{
	flicker = level;
	flicker_correction = int(level * 2.55f);
}

float vector_get_flicker() { return flicker; }
void vector_set_beam(float width) { beam_width = width; }
float vector_get_beam() { return beam_width; }
void vector_clear_list() { vector_index = 0; }

void vector_add_point(int x, int y, uint32_t color, int intensity)
{
	if (vector_list == nullptr)
		return;
	if (intensity > 255)
		intensity = 255;
	if (flicker_correction != 0 && intensity > 0)
	{
		int64_t r = machine_random(current_machine) & 255;
		int64_t product = (128 - r) * intensity * flicker_correction;
		// rounded towards minus infinity
		int64_t adjust = (product >= 0) ? product / 65536 : -((-product + 65535) / 65536);
		int64_t level = intensity + adjust;
		intensity = int(level < 0 ? 0 : level > 255 ? 255 : level);
	}
	vector_point *point = next_slot();
	point->x = x;
	point->y = y;
	point->col = color;
	point->intensity = intensity;
	point->status = VECTOR_POINT;
}

void vector_add_clip(int x1, int y1, int x2, int y2)
{
	if (vector_list == nullptr)
		return;
	vector_point *point = next_slot();
	point->x = x1;
	point->y = y1;
	point->arg1 = x2;
	point->arg2 = y2;
	point->status = VECTOR_CLIP;
}

const vector_point *vector_get_list(int *count)
{
	*count = (vector_list != nullptr) ? vector_index : 0;
	return vector_list;
}

uint32_t vector_video_update(running_machine *machine, int screen)
{
	options *opts = get_core_options();
	bool antialias = (opts != nullptr) ? options_get_bool(opts, "antialias") != 0 : true;
	const rectangle &vis = machine->screens[screen].visarea;
	render_container *container = render_container_get_screen(screen);
	render_container_empty(container);
	render_container_add_quad(container, 0.0f, 0.0f, 1.0f, 1.0f, 0xff000000u, nullptr, PRIMFLAG_BLENDMODE(BLEND_ALPHA));
	if (vector_list == nullptr)
		return 0;

	// a visible area one pixel wide or high would divide by zero: it spans one pixel
	float xspan = float(vis.max_x - vis.min_x), yspan = float(vis.max_y - vis.min_y);
	float xscale = 1.0f / ((xspan > 0 ? xspan : 1.0f) * 65536.0f);
	float yscale = 1.0f / ((yspan > 0 ? yspan : 1.0f) * 65536.0f);
	// points are 16.16 screen pixels: the visible area's corner is in whole pixels
	auto nx = [&](int32_t x) { return float(int64_t(x) - int64_t(vis.min_x) * 65536) * xscale; };
	auto ny = [&](int32_t y) { return float(int64_t(y) - int64_t(vis.min_y) * 65536) * yscale; };
	uint32_t flags = LINE_FLAGS | (antialias ? ANTIALIAS_FLAG : 0);

	render_bounds clip = { 0.0f, 0.0f, 1.0f, 1.0f };
	float lastx = 0.0f, lasty = 0.0f;
	for (int i = 0; i < vector_index; i++)
	{
		const vector_point &point = vector_list[i];
		if (point.status == VECTOR_CLIP)
		{
			clip.x0 = std::fmax(0.0f, nx(point.x));
			clip.y0 = std::fmax(0.0f, ny(point.y));
			clip.x1 = std::fmin(1.0f, nx(point.arg1));
			clip.y1 = std::fmin(1.0f, ny(point.arg2));
			continue;
		}
		render_bounds line = { lastx, lasty, nx(point.x), ny(point.y) };
		if (point.intensity != 0 && !clip_line_to_rect(&line, &clip))
			render_container_add_line(container, line.x0, line.y0, line.x1, line.y1, beam_width * (1.0f / 512.0f),
			                          (uint32_t(point.intensity) << 24) | (point.col & 0xffffff), flags);
		lastx = nx(point.x);
		lasty = ny(point.y);
	}
	return 0;
}
