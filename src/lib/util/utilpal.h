// Palette objects: raw entry colours, groups of adjusted colours computed from
// brightness and contrast, and per-client lists of the entries that changed.
#pragma once

#include <cstdint>

// A colour: red in bits 23-16, green 15-8, blue 7-0, alpha 31-24 where used.
typedef uint32_t rgb_t;

constexpr rgb_t MAKE_ARGB(uint8_t a, uint8_t r, uint8_t g, uint8_t b)
{
	return (rgb_t(a) << 24) | (rgb_t(r) << 16) | (rgb_t(g) << 8) | rgb_t(b);
}
constexpr rgb_t MAKE_RGB(uint8_t r, uint8_t g, uint8_t b) { return MAKE_ARGB(0, r, g, b); }
constexpr uint8_t RGB_ALPHA(rgb_t rgb) { return uint8_t(rgb >> 24); }
constexpr uint8_t RGB_RED(rgb_t rgb) { return uint8_t(rgb >> 16); }
constexpr uint8_t RGB_GREEN(rgb_t rgb) { return uint8_t(rgb >> 8); }
constexpr uint8_t RGB_BLUE(rgb_t rgb) { return uint8_t(rgb); }

constexpr rgb_t RGB_BLACK = MAKE_RGB(0, 0, 0);
constexpr rgb_t RGB_WHITE = MAKE_RGB(0xff, 0xff, 0xff);

struct palette_t;

// One dirty list: a bit per final index plus the range marked since the last clear.
struct palette_dirty_list
{
	uint32_t *dirty;
	uint32_t mindirty;
	uint32_t maxdirty;
};

// A watcher of a palette; holds one reference on it.
struct palette_client
{
	palette_client *next;
	palette_t *palette;
	palette_dirty_list live;      // being marked now
	palette_dirty_list previous;  // last handed to the client
};

struct palette_t
{
	int32_t refcount;
	uint32_t numcolors;
	uint32_t numgroups;
	rgb_t *entry_color;           // numcolors raw colours
	float *entry_contrast;        // numcolors contrast factors
	rgb_t *adjusted_color;        // numcolors * numgroups, then black and white
	uint32_t *adjusted_rgb15;     // the same reduced to 5-5-5
	float *group_bright;          // numgroups brightness offsets (0-255 scale)
	float *group_contrast;        // numgroups contrast factors
	palette_client *client_list;  // newest first
};

palette_t *palette_alloc(uint32_t numcolors, uint32_t numgroups);
void palette_ref(palette_t *palette);
void palette_deref(palette_t *palette);

uint32_t palette_get_num_colors(palette_t *palette);
uint32_t palette_get_num_groups(palette_t *palette);
uint32_t palette_get_black_entry(palette_t *palette);
uint32_t palette_get_white_entry(palette_t *palette);

void palette_entry_set_color(palette_t *palette, uint32_t index, rgb_t rgb);
rgb_t palette_entry_get_color(palette_t *palette, uint32_t index);
void palette_entry_set_contrast(palette_t *palette, uint32_t index, float contrast);
float palette_entry_get_contrast(palette_t *palette, uint32_t index);
rgb_t palette_entry_get_adjusted_color(palette_t *palette, uint32_t index);

const rgb_t *palette_get_raw_colors(palette_t *palette);
const rgb_t *palette_get_adjusted_colors(palette_t *palette);
const uint32_t *palette_get_adjusted_rgb15(palette_t *palette);

void palette_group_set_brightness(palette_t *palette, uint32_t group, float brightness);
void palette_group_set_contrast(palette_t *palette, uint32_t group, float contrast);

// Rescales the luminance of entries start..end into tmin..tmax (negative: keep the
// range's own extreme).
void palette_normalize_range(palette_t *palette, uint32_t start, uint32_t end, int tmin, int tmax);

palette_client *palette_client_alloc(palette_t *palette);
void palette_client_free(palette_client *client);
palette_t *palette_client_get_palette(palette_client *client);
// The bits of the final indices changed since the last call, or null when none did.
const uint32_t *palette_client_get_dirty_list(palette_client *client, uint32_t *mindirty, uint32_t *maxdirty);
