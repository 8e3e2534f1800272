// Artwork layouts: the layout file format (root "kivolayout", version 2), its elements
// with their parts, and the painting of element states into textures, LED digits
// included.
#pragma once

#include <cstdint>

#include "render.h"

struct bitmap;
struct rectangle;
struct xml_node;

using artwork_bounds = render_bounds;
using artwork_color = render_color;

enum part_kind
{
	PART_IMAGE = 0,
	PART_RECT = 1,
	PART_DISK = 2,
	PART_TEXT = 3,
	PART_LED7SEG = 4,
	PART_LED14SEG = 5,
	PART_LED16SEG = 6,
	PART_LED14SEGSC = 7,
	PART_LED16SEGSC = 8
};

enum
{
	LAYER_BACKDROP = 0,
	LAYER_SCREEN = 1,
	LAYER_OVERLAY = 2,
	LAYER_BEZEL = 3,
	LAYER_COUNT = 4
};

struct element_part
{
	element_part *next;
	int kind;                  // part_kind
	int state;                 // -1: drawn in every state
	artwork_bounds bounds;     // within the element's unit square
	artwork_color color;
	char *text;
	bitmap *bm;                // image parts: loaded at the first paint
	char *dirname;
	char *filename;
	char *alphafile;
	int hasalpha;
};

struct artwork_element;

struct state_texture
{
	artwork_element *element;
	render_texture *texture;
	int state;
};

struct artwork_element
{
	artwork_element *next;
	char *name;
	element_part *parts;
	int defstate;
	int maxstate;
	state_texture *elemtex;    // maxstate + 1 entries
};

struct view_entry
{
	view_entry *next;
	artwork_element *element;  // null: shows the screen of the index
	char *output_name;
	int index;
	int orientation;
	artwork_bounds bounds;     // normalised by the last refresh
	artwork_bounds rawbounds;
	artwork_color color;
};

struct artwork_view
{
	artwork_view *next;
	char *name;
	float aspect;
	float scraspect;
	uint32_t screens;
	artwork_bounds bounds;
	artwork_bounds scrbounds;
	artwork_bounds expbounds;
	int layenabled[LAYER_COUNT];
	view_entry *itemlist[LAYER_COUNT];
};

struct artwork_layout
{
	artwork_layout *next;
	artwork_element *elemlist;
	artwork_view *viewlist;
};

// A layout from "dirname/name.lay" along "artpath", or from the name itself when it
// begins with '<'; null when it cannot be read or parsed. Format errors are fatal.
artwork_layout *artwork_layout_load(const char *dirname, const char *name);
void artwork_layout_free(artwork_layout *layout);

artwork_element *artwork_element_parse(xml_node *node, const char *dirname);
void artwork_element_free(artwork_element *element);
// The scaler of every state texture; the parameter is the state_texture entry.
void artwork_element_paint(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param);

void artwork_bounds_parse(xml_node *node, artwork_bounds *bounds);
void artwork_color_parse(xml_node *node, artwork_color *color);

// Recomputes what a view derives from its entries for the enabled layers.
void artwork_view_refresh(artwork_view *view, uint32_t layerconfig);

// LED digits for the state, painted over the whole destination.
void paint_led7seg(bitmap *dest, const rectangle *bounds, const artwork_color *color, int state);
void paint_led14seg(bitmap *dest, const rectangle *bounds, const artwork_color *color, int state);
void paint_led16seg(bitmap *dest, const rectangle *bounds, const artwork_color *color, int state);
void paint_led14segsc(bitmap *dest, const rectangle *bounds, const artwork_color *color, int state);
void paint_led16segsc(bitmap *dest, const rectangle *bounds, const artwork_color *color, int state);

// The layouts built into the core, as layout texts for artwork_layout_load.
extern const char core_layout_single_horizontal[];
extern const char core_layout_single_vertical[];
extern const char core_layout_snapshot[];
extern const char core_layout_triple_side_by_side[];
extern const char core_layout_dual_under_over[];
extern const char core_layout_dual_over_under[];
extern const char core_layout_dual_side_by_side[];
extern const char core_layout_overlay_yellow[];
extern const char core_layout_overlay_yellow_vertical[];
extern const char core_layout_overlay_amber[];
extern const char core_layout_overlay_blue[];
extern const char core_layout_overlay_pale_cyan[];
extern const char core_layout_overlay_dark_green[];
extern const char core_layout_overlay_green[];
extern const char core_layout_overlay_cyan[];
