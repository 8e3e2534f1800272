// Render system: primitives and primitive lists, textures that scale their bitmaps on
// demand, and containers that collect lines, quads and characters.
#pragma once

#include <cstdint>

struct running_machine;
struct bitmap;
struct rectangle;
struct osd_lock;
struct palette_client;
struct render_font;
struct render_target;

/***************************************************************************
    CONSTANTS
***************************************************************************/

enum render_primitive_type
{
	PRIM_LINE = 0,
	PRIM_QUAD = 1
};

// Texture formats.
enum
{
	TEX_UNDEFINED = 0,
	TEX_PAL16 = 1,      // 16-bit palette indexes
	TEX_PAL16A = 2,     // 16-bit palette indexes, palette alpha used
	TEX_RGB15 = 3,      // 0RRRRRGGGGGBBBBB
	TEX_RGB32 = 4,      // 0xxxRRGGBB
	TEX_ARGB32 = 5,     // 0xAARRGGBB
	TEX_YUY16 = 6       // Y in the high byte, Cb/Cr alternating in the low byte
};

// Blend modes.
enum
{
	BLEND_NONE = 0,
	BLEND_ALPHA = 1,
	BLEND_MULTIPLY = 2,
	BLEND_ADD = 3
};

// Orientation bits.
constexpr int ORIENTATION_FLIP_X = 1;
constexpr int ORIENTATION_FLIP_Y = 2;
constexpr int ORIENTATION_SWAP_XY = 4;
constexpr int ROT0 = 0;
constexpr int ROT90 = ORIENTATION_SWAP_XY | ORIENTATION_FLIP_X;
constexpr int ROT180 = ORIENTATION_FLIP_X | ORIENTATION_FLIP_Y;
constexpr int ROT270 = ORIENTATION_SWAP_XY | ORIENTATION_FLIP_Y;

// Primitive flags.
constexpr uint32_t PRIMFLAG_TEXORIENT_MASK = 0x0f;
constexpr uint32_t PRIMFLAG_TEXFORMAT_SHIFT = 4;
constexpr uint32_t PRIMFLAG_TEXFORMAT_MASK = 0x0f << PRIMFLAG_TEXFORMAT_SHIFT;
constexpr uint32_t PRIMFLAG_BLENDMODE_SHIFT = 8;
constexpr uint32_t PRIMFLAG_BLENDMODE_MASK = 0x0f << PRIMFLAG_BLENDMODE_SHIFT;
constexpr uint32_t PRIMFLAG_ANTIALIAS = 1 << 12;
constexpr uint32_t PRIMFLAG_SCREENTEX = 1 << 13;
constexpr uint32_t PRIMFLAG_BACKGROUND = 1 << 14;

constexpr uint32_t PRIMFLAG_TEXORIENT(uint32_t x) { return x & PRIMFLAG_TEXORIENT_MASK; }
constexpr uint32_t PRIMFLAG_TEXFORMAT(uint32_t x) { return x << PRIMFLAG_TEXFORMAT_SHIFT; }
constexpr uint32_t PRIMFLAG_BLENDMODE(uint32_t x) { return x << PRIMFLAG_BLENDMODE_SHIFT; }

// A orientation applied first, then B.
constexpr int orientation_add(int a, int b)
{
	if (b & ORIENTATION_SWAP_XY)
		a = (a & ORIENTATION_SWAP_XY) | ((a & ORIENTATION_FLIP_X) << 1) | ((a & ORIENTATION_FLIP_Y) >> 1);
	return a ^ b;
}

// The orientation turned a quarter clockwise or counter-clockwise, the way the
// rotation options and the saved settings turn a target.
constexpr int orientation_rotate_cw(int a) { return a ^ ((a & ORIENTATION_SWAP_XY) ? ROT270 : ROT90); }
constexpr int orientation_rotate_ccw(int a) { return a ^ ((a & ORIENTATION_SWAP_XY) ? ROT90 : ROT270); }

// The orientation that undoes A.
constexpr int orientation_reverse(int a)
{
	if (a & ORIENTATION_SWAP_XY)
		return (a & ORIENTATION_SWAP_XY) | ((a & ORIENTATION_FLIP_X) << 1) | ((a & ORIENTATION_FLIP_Y) >> 1);
	return a;
}

/***************************************************************************
    PRIMITIVES AND LISTS
***************************************************************************/

struct render_bounds { float x0, y0, x1, y1; };
struct render_color { float a, r, g, b; };
struct render_texuv { float u, v; };
struct render_quad_texuv { render_texuv tl, tr, bl, br; };

// Texture coordinates of a quad's corners for each of the eight orientations.
extern const render_quad_texuv render_oriented_texcoords[8];

// The texels a primitive draws.
struct render_texref
{
	const void *base;          // first texel; null for lines and untextured quads
	uint32_t rowpixels;
	uint32_t width;
	uint32_t height;
	const uint32_t *palette;   // colours (palette formats) or a channel lookup, or null
	uint32_t seqid;            // changes whenever the texels may have changed
};

struct render_primitive
{
	render_primitive *next;
	int type;                  // render_primitive_type
	render_bounds bounds;      // target pixels
	render_color color;
	uint32_t flags;
	float width;               // line width
	render_texref texture;
	render_quad_texuv texcoords;
};

// A bitmap whose pixels primitives of a list point at.
struct render_bitmap_ref
{
	render_bitmap_ref *next;
	const bitmap *bm;
};

struct render_primitive_list
{
	render_primitive *head;
	render_primitive **tail;
	osd_lock *lock;                  // recursive; guards head, tail and the references
	render_bitmap_ref *references;
};

// A list with its lock, empty.
void render_primitive_list_init(render_primitive_list *list);
// Releases the list and frees its lock.
void render_primitive_list_exit(render_primitive_list *list);
// A zeroed primitive from the pool.
render_primitive *render_primitive_alloc(int type);
void render_primitive_append(render_primitive_list *list, render_primitive *prim);
// Links the chain first..last in front of the list's head.
void render_primitive_prepend(render_primitive_list *list, render_primitive *first, render_primitive *last);
// Under the list's lock: every primitive and reference goes back to its pool.
void render_primitive_list_release(render_primitive_list *list);
void render_primitive_list_add_reference(render_primitive_list *list, const bitmap *bm);
int render_primitive_list_references(const render_primitive_list *list, const bitmap *bm);
// Releases the list when it references the bitmap (under its lock).
void render_primitive_list_invalidate(render_primitive_list *list, const bitmap *bm);
// Releases every target list that references the bitmap.
void render_invalidate_bitmap(const bitmap *bm);

/***************************************************************************
    TEXTURES
***************************************************************************/

typedef void (*texture_scaler_func)(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param);
typedef int (*render_rescale_gate_func)(running_machine *machine, int width, int height);

constexpr int MAX_TEXTURE_SCALES = 8;

struct render_texture_scaled
{
	bitmap *bm;
	uint32_t seqid;
};

struct render_texture
{
	render_texture *next;            // free list
	render_texture *block;           // the pool block this record was carved from
	bitmap *bm;                      // source, or null
	int32_t min_x, max_x, min_y, max_y; // source rectangle, max exclusive
	uint32_t palettebase;
	int format;
	texture_scaler_func scaler;
	void *param;
	uint32_t sequence;
	render_texture_scaled scaled[MAX_TEXTURE_SCALES];
};

render_texture *render_texture_alloc(texture_scaler_func scaler, void *param);
void render_texture_free(render_texture *texture);
void render_texture_set_bitmap(render_texture *texture, bitmap *bm, const rectangle *sbounds, uint32_t palettebase, int format);
// 1 with the reference filled, 0 when no texels are available this time.
int render_texture_fetch(render_texture *texture, int width, int height, render_texref *texref, render_primitive_list *list);
void render_set_rescale_gate(render_rescale_gate_func gate);
// Resamples the source rectangle into the whole destination with colour 1.0.
void render_texture_resample_scaler(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param);

/***************************************************************************
    CONTAINERS
***************************************************************************/

constexpr uint32_t INTERNAL_FLAG_CHAR = 1;  // the item keeps its size (characters)

struct render_item
{
	render_item *next;
	uint8_t type;                    // PRIM_LINE or PRIM_QUAD
	render_bounds bounds;
	render_color color;
	uint32_t flags;
	uint32_t internal;
	float width;
	render_texture *texture;
};

struct render_container
{
	render_item *items;
	render_item **tail;
	int orientation;
	float brightness, contrast, gamma;
	float xscale, yscale;
	float xoffset, yoffset;
	bitmap *overlaybitmap;
	render_texture *overlaytexture;
	palette_client *palclient;
	uint32_t bcglookup256[4][256];
	uint32_t bcglookup32[4][32];
	uint32_t bcglookup[65536];
};

// A container with default settings, a client of the palette when one is given.
render_container *render_container_alloc(palette_client *client);
void render_container_free(render_container *container);

render_container *render_container_ui();
render_container *render_container_get_screen(int scrnum);
void render_container_empty(render_container *container);
int render_container_is_empty(const render_container *container);
void render_container_add_line(render_container *container, float x0, float y0, float x1, float y1, float width, uint32_t argb, uint32_t flags);
void render_container_add_quad(render_container *container, float x0, float y0, float x1, float y1, uint32_t argb, render_texture *texture, uint32_t flags);
void render_container_add_char(render_container *container, float x0, float y0, float height, float aspect, uint32_t argb, render_font *font, uint16_t ch);
void render_container_set_overlay_bitmap(render_container *container, bitmap *bm);
void render_container_set_palette_alpha(render_container *container, uint32_t index, uint8_t alpha);
// Recomputes the palette lookup entries the palette reports as changed.
void render_container_update_palette(render_container *container);

int render_container_get_orientation(render_container *container);
void render_container_set_orientation(render_container *container, int orientation);
float render_container_get_brightness(render_container *container);
void render_container_set_brightness(render_container *container, float brightness);
float render_container_get_contrast(render_container *container);
void render_container_set_contrast(render_container *container, float contrast);
float render_container_get_gamma(render_container *container);
void render_container_set_gamma(render_container *container, float gamma);
float render_container_get_xscale(render_container *container);
void render_container_set_xscale(render_container *container, float xscale);
float render_container_get_yscale(render_container *container);
void render_container_set_yscale(render_container *container, float yscale);
float render_container_get_xoffset(render_container *container);
void render_container_set_xoffset(render_container *container, float xoffset);
float render_container_get_yoffset(render_container *container);
void render_container_set_yoffset(render_container *container, float yoffset);

/***************************************************************************
    TARGETS
***************************************************************************/

struct artwork_layout;
struct artwork_view;
struct options;
struct xml_node;

// Creation flags of a target.
constexpr uint32_t TARGET_SCREENS_ONLY = 0x01;  // only views without backdrops, overlays or bezels
constexpr uint32_t TARGET_SINGLE_FILE = 0x02;   // only the named layout
constexpr uint32_t TARGET_HIDDEN = 0x04;        // not counted, never the UI target, not saved

// Layer configuration bits.
constexpr uint32_t LAYER_CONFIG_BACKDROPS = 0x01;
constexpr uint32_t LAYER_CONFIG_OVERLAYS = 0x02;
constexpr uint32_t LAYER_CONFIG_BEZELS = 0x04;
constexpr uint32_t LAYER_CONFIG_ZOOM = 0x08;
constexpr uint32_t LAYER_CONFIG_SCREEN_OVERLAY = 0x10;
constexpr uint32_t LAYER_CONFIG_DEFAULT = 0x17;

// One surface the host draws: a window, or the hidden snapshot surface.
struct render_target
{
	render_target *next;
	artwork_view *curview;
	artwork_layout *layouts;           // in load order, linked through their next
	uint32_t flags;
	render_primitive_list primlist[2];
	int listindex;                     // the list built next
	int32_t width, height;
	render_bounds bounds;              // clipping bounds in target pixels
	float pixel_aspect;                // 0: stretched over the whole target
	float max_refresh;                 // 0: none given
	int orientation;
	uint32_t layerconfig;
	artwork_view *base_view;           // the view at the first build
	int base_orientation;
	uint32_t base_layerconfig;
	int32_t maxtexwidth, maxtexheight;
};

// A new target with its layouts, or null with TARGET_SINGLE_FILE when that layout did
// not load.
render_target *render_target_alloc(const char *layout, uint32_t flags);
void render_target_free(render_target *target);
void render_targets_free();
// The index-th target that is not hidden, or null.
render_target *render_target_by_index(int index);
render_target *render_ui_target_get();
void render_ui_target_set(render_target *target);

void render_target_get_bounds(render_target *target, int32_t *width, int32_t *height, float *pixel_aspect);
// Sizes without area are refused: the target keeps its size.
void render_target_set_bounds(render_target *target, int32_t width, int32_t height, float pixel_aspect);
int render_target_get_orientation(render_target *target);
void render_target_set_orientation(render_target *target, int orientation);
uint32_t render_target_get_layer_config(render_target *target);
void render_target_set_layer_config(render_target *target, uint32_t layerconfig);

// Views are counted among the target's eligible views.
int render_target_view_index(render_target *target);
void render_target_set_view(render_target *target, int viewindex);
const char *render_target_view_name(render_target *target, int viewindex);
uint32_t render_target_view_screens(render_target *target, int viewindex);

// The size the current view takes inside width x height.
void render_target_fit_view(render_target *target, int32_t width, int32_t height, float pixel_aspect, int orientation, int32_t *visible_width, int32_t *visible_height);
// The smallest size that shows every screen of the current view pixel for pixel.
void render_target_get_minimum_size(render_target *target, int32_t *minwidth, int32_t *minheight);

void render_target_set_update_rate(render_target *target, float rate);
float render_target_update_rate(render_target *target);
// The smallest non-zero update rate over all targets, 0 when none has one.
float render_min_update_rate();
void render_target_set_texture_limit(render_target *target, int32_t width, int32_t height);
// Bit N set when the current view of some target shows screen N.
uint32_t render_get_live_screens_mask();
// Height over width of the user-interface target as the user interface sees it.
float render_ui_aspect();

// The orientation and layer configuration a new target starts with for a game of the
// given orientation under the options (null options: their defaults).
int render_target_base_orientation(options *opts, int game_orientation);
uint32_t render_target_base_layer_config(options *opts);

// Builds the target's next primitive list and returns it with its lock released.
const render_primitive_list *render_target_get_primitives(render_target *target);

/***************************************************************************
    SET-UP
***************************************************************************/

// Starts the render system for a run: containers, the "video" configuration section,
// and the shutdown at exit.
void render_startup(running_machine *machine);
// The "video" configuration section's callbacks.
void render_config_load(int config_type, xml_node *parentnode);
void render_config_save(int config_type, xml_node *parentnode);
// Makes the user-interface container and one container per configured screen.
void render_containers_start(running_machine *machine);
void render_containers_free();
// Frees the pools of primitives, references, textures and items.
void render_free_pools();
