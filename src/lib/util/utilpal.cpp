// Palette objects: entry colours, brightness and contrast per group, and the dirty
// lists of the clients that watch them.
#include "utilpal.h"

#include <cstdlib>
#include <cstring>

namespace {

// Number of final indices that stand for entries (black and white pens excluded).
inline uint32_t total_entries(const palette_t *palette)
{
	return palette->numcolors * palette->numgroups;
}

inline uint32_t dirty_words(uint32_t total)
{
	return uint32_t((uint64_t(total) + 31) / 32);
}

inline uint32_t rgb_to_rgb15(rgb_t rgb)
{
	return ((rgb >> 9) & 0x7c00) | ((rgb >> 6) & 0x03e0) | ((rgb >> 3) & 0x001f);
}

// One component scaled and offset, truncated toward zero and clamped to 0-255.
inline uint32_t adjust_component(uint32_t component, float contrast, float brightness)
{
	float value = contrast * float(component) + brightness;
	if (!(value > 0.0f))      // negatives and NaN
		return 0;
	if (value >= 255.0f)
		return 255;
	return uint32_t(value);
}

void mark_dirty(palette_t *palette, uint32_t index)
{
	for (palette_client *client = palette->client_list; client != nullptr; client = client->next)
	{
		palette_dirty_list &live = client->live;
		live.dirty[index / 32] |= 1u << (index % 32);
		if (index < live.mindirty)
			live.mindirty = index;
		if (index > live.maxdirty)
			live.maxdirty = index;
	}
}

// The one place where colours are adjusted: entry by group.
void update_adjusted_color(palette_t *palette, uint32_t group, uint32_t index)
{
	uint32_t finalindex = group * palette->numcolors + index;
	float contrast = palette->group_contrast[group] * palette->entry_contrast[index];
	float brightness = palette->group_bright[group];
	rgb_t raw = palette->entry_color[index];

	rgb_t adjusted = MAKE_RGB(uint8_t(adjust_component(RGB_RED(raw), contrast, brightness)),
	                          uint8_t(adjust_component(RGB_GREEN(raw), contrast, brightness)),
	                          uint8_t(adjust_component(RGB_BLUE(raw), contrast, brightness)));
	if (adjusted == palette->adjusted_color[finalindex])
		return;

	palette->adjusted_color[finalindex] = adjusted;
	palette->adjusted_rgb15[finalindex] = rgb_to_rgb15(adjusted);
	mark_dirty(palette, finalindex);
}

void update_entry(palette_t *palette, uint32_t index)
{
	for (uint32_t group = 0; group < palette->numgroups; group++)
		update_adjusted_color(palette, group, index);
}

void update_group(palette_t *palette, uint32_t group)
{
	for (uint32_t index = 0; index < palette->numcolors; index++)
		update_adjusted_color(palette, group, index);
}

void free_arrays(palette_t *palette)
{
	free(palette->entry_color);
	free(palette->entry_contrast);
	free(palette->adjusted_color);
	free(palette->adjusted_rgb15);
	free(palette->group_bright);
	free(palette->group_contrast);
}

void dirty_list_set_empty(palette_dirty_list &list, uint32_t total)
{
	list.mindirty = total;
	list.maxdirty = 0;
}

} // namespace

/***************************************************************************
    ALLOCATION AND REFERENCES
***************************************************************************/

palette_t *palette_alloc(uint32_t numcolors, uint32_t numgroups)
{
	// the final indices (entries of every group plus black and white) must fit 32 bits
	uint64_t total = uint64_t(numcolors) * numgroups;
	if (total + 2 > UINT32_MAX)
		return nullptr;

	palette_t *palette = static_cast<palette_t *>(calloc(1, sizeof(palette_t)));
	if (palette == nullptr)
		return nullptr;

	size_t ncolors = numcolors > 0 ? numcolors : 1;
	size_t ngroups = numgroups > 0 ? numgroups : 1;
	palette->entry_color = static_cast<rgb_t *>(calloc(ncolors, sizeof(rgb_t)));
	palette->entry_contrast = static_cast<float *>(malloc(ncolors * sizeof(float)));
	palette->group_bright = static_cast<float *>(calloc(ngroups, sizeof(float)));
	palette->group_contrast = static_cast<float *>(malloc(ngroups * sizeof(float)));
	palette->adjusted_color = static_cast<rgb_t *>(calloc(size_t(total) + 2, sizeof(rgb_t)));
	palette->adjusted_rgb15 = static_cast<uint32_t *>(calloc(size_t(total) + 2, sizeof(uint32_t)));
	if (palette->entry_color == nullptr || palette->entry_contrast == nullptr ||
	    palette->group_bright == nullptr || palette->group_contrast == nullptr ||
	    palette->adjusted_color == nullptr || palette->adjusted_rgb15 == nullptr)
	{
		free_arrays(palette);
		free(palette);
		return nullptr;
	}

	for (uint32_t index = 0; index < numcolors; index++)
		palette->entry_contrast[index] = 1.0f;
	for (uint32_t group = 0; group < numgroups; group++)
		palette->group_contrast[group] = 1.0f;

	// the fixed black and white pens after the last group
	palette->adjusted_color[total + 0] = RGB_BLACK;
	palette->adjusted_rgb15[total + 0] = rgb_to_rgb15(RGB_BLACK);
	palette->adjusted_color[total + 1] = RGB_WHITE;
	palette->adjusted_rgb15[total + 1] = rgb_to_rgb15(RGB_WHITE);

	palette->refcount = 1;
	palette->numcolors = numcolors;
	palette->numgroups = numgroups;
	palette->client_list = nullptr;
	return palette;
}

void palette_ref(palette_t *palette)
{
	palette->refcount++;
}

void palette_deref(palette_t *palette)
{
	if (--palette->refcount == 0)
	{
		free_arrays(palette);
		free(palette);
	}
}

/***************************************************************************
    SIMPLE GETTERS
***************************************************************************/

uint32_t palette_get_num_colors(palette_t *palette)
{
	return palette->numcolors;
}

uint32_t palette_get_num_groups(palette_t *palette)
{
	return palette->numgroups;
}

uint32_t palette_get_black_entry(palette_t *palette)
{
	return total_entries(palette) + 0;
}

uint32_t palette_get_white_entry(palette_t *palette)
{
	return total_entries(palette) + 1;
}

const rgb_t *palette_get_raw_colors(palette_t *palette)
{
	return palette->entry_color;
}

const rgb_t *palette_get_adjusted_colors(palette_t *palette)
{
	return palette->adjusted_color;
}

const uint32_t *palette_get_adjusted_rgb15(palette_t *palette)
{
	return palette->adjusted_rgb15;
}

/***************************************************************************
    ENTRIES AND GROUPS
***************************************************************************/

void palette_entry_set_color(palette_t *palette, uint32_t index, rgb_t rgb)
{
	if (index >= palette->numcolors || palette->entry_color[index] == rgb)
		return;
	palette->entry_color[index] = rgb;
	update_entry(palette, index);
}

rgb_t palette_entry_get_color(palette_t *palette, uint32_t index)
{
	return (index < palette->numcolors) ? palette->entry_color[index] : 0;
}

void palette_entry_set_contrast(palette_t *palette, uint32_t index, float contrast)
{
	if (index >= palette->numcolors || palette->entry_contrast[index] == contrast)
		return;
	palette->entry_contrast[index] = contrast;
	update_entry(palette, index);
}

float palette_entry_get_contrast(palette_t *palette, uint32_t index)
{
	return (index < palette->numcolors) ? palette->entry_contrast[index] : 1.0f;
}

rgb_t palette_entry_get_adjusted_color(palette_t *palette, uint32_t index)
{
	return (index < total_entries(palette)) ? palette->adjusted_color[index] : 0;
}

void palette_group_set_brightness(palette_t *palette, uint32_t group, float brightness)
{
	if (group >= palette->numgroups || palette->group_bright[group] == brightness)
		return;
	palette->group_bright[group] = brightness;
	update_group(palette, group);
}

void palette_group_set_contrast(palette_t *palette, uint32_t group, float contrast)
{
	if (group >= palette->numgroups || palette->group_contrast[group] == contrast)
		return;
	palette->group_contrast[group] = contrast;
	update_group(palette, group);
}

void palette_normalize_range(palette_t *palette, uint32_t start, uint32_t end, int tmin, int tmax)
{
	if (palette->numcolors == 0)
		return;
	if (end > palette->numcolors - 1)
		end = palette->numcolors - 1;
	if (start > end)
		return;

	// find the luminance range of the entries
	uint32_t ymin = 255 * 1000, ymax = 0;
	for (uint32_t index = start; index <= end; index++)
	{
		rgb_t rgb = palette->entry_color[index];
		uint32_t y = 299 * RGB_RED(rgb) + 587 * RGB_GREEN(rgb) + 114 * RGB_BLUE(rgb);
		if (y < ymin) ymin = y;
		if (y > ymax) ymax = y;
	}

	// entries that all share one luminance have no range to stretch: leave them alone
	if (ymax <= ymin)
		return;

	uint32_t umin = (tmin < 0) ? (ymin + 500) / 1000 : uint32_t(tmin);
	uint32_t umax = (tmax < 0) ? (ymax + 500) / 1000 : uint32_t(tmax);

	for (uint32_t index = start; index <= end; index++)
	{
		rgb_t rgb = palette->entry_color[index];
		uint32_t y = 299 * RGB_RED(rgb) + 587 * RGB_GREEN(rgb) + 114 * RGB_BLUE(rgb);
		uint32_t target = umin + (y - ymin) * (umax - umin + 1) / (ymax - ymin);
		rgb_t newrgb = RGB_BLACK;
		if (y != 0)
		{
			uint32_t r = RGB_RED(rgb) * target * 1000 / y;
			uint32_t g = RGB_GREEN(rgb) * target * 1000 / y;
			uint32_t b = RGB_BLUE(rgb) * target * 1000 / y;
			newrgb = MAKE_RGB(uint8_t(r > 255 ? 255 : r), uint8_t(g > 255 ? 255 : g), uint8_t(b > 255 ? 255 : b));
		}
		palette_entry_set_color(palette, index, newrgb);
	}
}

/***************************************************************************
    CLIENTS AND DIRTY LISTS
***************************************************************************/

palette_client *palette_client_alloc(palette_t *palette)
{
	uint32_t total = total_entries(palette);
	uint32_t words = dirty_words(total);
	size_t alloc_words = words > 0 ? words : 1;

	palette_client *client = static_cast<palette_client *>(calloc(1, sizeof(palette_client)));
	if (client == nullptr)
		return nullptr;
	client->live.dirty = static_cast<uint32_t *>(calloc(alloc_words, sizeof(uint32_t)));
	client->previous.dirty = static_cast<uint32_t *>(calloc(alloc_words, sizeof(uint32_t)));
	if (client->live.dirty == nullptr || client->previous.dirty == nullptr)
	{
		free(client->live.dirty);
		free(client->previous.dirty);
		free(client);
		return nullptr;
	}

	// everything counts as changed at first; bits past the last final index stay 0
	if (words > 0)
	{
		memset(client->live.dirty, 0xff, words * sizeof(uint32_t));
		memset(client->previous.dirty, 0xff, words * sizeof(uint32_t));
		if (total % 32 != 0)
		{
			uint32_t lastmask = (1u << (total % 32)) - 1;
			client->live.dirty[words - 1] = lastmask;
			client->previous.dirty[words - 1] = lastmask;
		}
	}
	// both lists record the full range, so that the first reuse of the second one
	// clears every bit it was born with
	if (total > 0)
	{
		client->live.mindirty = client->previous.mindirty = 0;
		client->live.maxdirty = client->previous.maxdirty = total - 1;
	}
	else
	{
		dirty_list_set_empty(client->live, total);
		dirty_list_set_empty(client->previous, total);
	}

	client->palette = palette;
	palette_ref(palette);
	client->next = palette->client_list;
	palette->client_list = client;
	return client;
}

void palette_client_free(palette_client *client)
{
	palette_t *palette = client->palette;
	for (palette_client **link = &palette->client_list; *link != nullptr; link = &(*link)->next)
		if (*link == client)
		{
			*link = client->next;
			break;
		}
	palette_deref(palette);

	free(client->live.dirty);
	free(client->previous.dirty);
	free(client);
}

palette_t *palette_client_get_palette(palette_client *client)
{
	return client->palette;
}

const uint32_t *palette_client_get_dirty_list(palette_client *client, uint32_t *mindirty, uint32_t *maxdirty)
{
	if (mindirty != nullptr)
		*mindirty = client->live.mindirty;
	if (maxdirty != nullptr)
		*maxdirty = client->live.maxdirty;

	if (client->live.mindirty > client->live.maxdirty)
		return nullptr;

	// swap: the list just marked goes to the client, the one it had before is reused
	palette_dirty_list retired = client->live;
	client->live = client->previous;
	client->previous = retired;

	// clear the reused list's bits over the range it last recorded
	palette_dirty_list &live = client->live;
	if (live.mindirty <= live.maxdirty)
	{
		uint32_t first = live.mindirty / 32;
		uint32_t last = live.maxdirty / 32;
		memset(&live.dirty[first], 0, (last - first + 1) * sizeof(uint32_t));
	}
	dirty_list_set_empty(live, total_entries(client->palette));

	return client->previous.dirty;
}
