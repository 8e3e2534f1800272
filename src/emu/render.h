// Render system: targets, containers and layouts. Until the render system is built its
// functions are stand-ins in seams_video.cpp and seams_run.cpp.
#pragma once

#include <cstdint>

struct bitmap;
struct osd_lock;
struct rectangle;
struct render_container;
struct render_primitive;
struct render_target;
struct render_texture;
struct running_machine;

void render_start(running_machine *machine);

// Bit N set when some target shows screen N.
uint32_t render_get_live_screens_mask();
// The highest refresh rate a target asks for, 0 when none limits it.
float render_get_max_update_rate();

/***************************************************************************
    TEXTURES
***************************************************************************/

typedef void (*texture_scaler_func)(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param);

render_texture *render_texture_alloc(texture_scaler_func scaler, void *param);
void render_texture_free(render_texture *texture);
void render_texture_set_bitmap(render_texture *texture, bitmap *bm, const rectangle *sbounds, uint32_t palettebase, int format);

/***************************************************************************
    CONTAINERS
***************************************************************************/

render_container *render_container_get_screen(int scrnum);
void render_container_empty(render_container *container);
void render_container_add_quad(render_container *container, float x0, float y0, float x1, float y1, uint32_t argb, render_texture *texture, uint32_t flags);
void render_container_set_xoffset(render_container *container, float xoffset);
void render_container_set_yoffset(render_container *container, float yoffset);
void render_container_set_xscale(render_container *container, float xscale);
void render_container_set_yscale(render_container *container, float yscale);

/***************************************************************************
    TARGETS
***************************************************************************/

// A target's current primitives and the lock that guards them.
struct render_primitive_list
{
	osd_lock *lock;
	render_primitive *head;
};

render_target *render_target_alloc(const char *layout, uint32_t flags);
void render_target_free(render_target *target);
void render_target_set_layer_config(render_target *target, int layerconfig);
int render_target_set_view(render_target *target, int viewindex);
void render_target_get_minimum_size(render_target *target, int32_t *minwidth, int32_t *minheight);
void render_target_set_bounds(render_target *target, int32_t width, int32_t height, float pixel_aspect);
const render_primitive_list *render_target_get_primitives(render_target *target);
