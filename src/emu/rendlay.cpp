// Artwork layouts: reading layout documents into elements and views, layout
// variables, and painting element states.
#include "rendlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitmap.h"
#include "fileio.h"
#include "kivo.h"
#include "mconfig.h"
#include "output.h"
#include "rendfont.h"
#include "rendutil.h"
#include "restrack.h"
#include "xmlfile.h"

static const char SOURCE_FILE[] = "src/emu/rendlay";

namespace {

// Expanded attribute values are at most this long.
constexpr size_t EXPANSION_LIMIT = 999;

const char *const layer_names[LAYER_COUNT] = { "backdrop", "screen", "overlay", "bezel" };

const struct
{
	const char *name;
	int kind;
} part_names[] = {
	{ "image", PART_IMAGE }, { "text", PART_TEXT }, { "led7seg", PART_LED7SEG }, { "led14seg", PART_LED14SEG },
	{ "led14segsc", PART_LED14SEGSC }, { "led16seg", PART_LED16SEG }, { "led16segsc", PART_LED16SEGSC },
	{ "rect", PART_RECT }, { "disk", PART_DISK },
};

char *dup_string(const char *text)
{
	if (text == nullptr)
		return nullptr;
	size_t length = strlen(text) + 1;
	char *copy = static_cast<char *>(checked_malloc(length, SOURCE_FILE, __LINE__));
	memcpy(copy, text, length);
	return copy;
}

// Width and height of the visible area the machine configuration gives a screen; a
// screen it does not configure counts as all zero.
void screen_size(int scrnum, int *width, int *height)
{
	rectangle vis = { 0, 0, 0, 0 };
	if (current_machine != nullptr && current_machine->config != nullptr && current_machine->config->screen[scrnum].tag != nullptr)
		vis = current_machine->config->screen[scrnum].defstate.visarea;
	*width = vis.max_x - vis.min_x + 1;
	*height = vis.max_y - vis.min_y + 1;
}

int gcd(int a, int b)
{
	while (b != 0)
	{
		int t = a % b;
		a = b;
		b = t;
	}
	return a;
}

// The value with its layout variables replaced.
std::string expand(const char *value)
{
	std::string out;
	if (strchr(value, '~') == nullptr)
		return value;
	const char *p = value;
	while (*p != 0)
	{
		bool matched = false;
		if (*p == '~')
			for (int scrnum = 0; scrnum < MAX_SCREENS && !matched; scrnum++)
			{
				static const char *const variables[] = { "nativexaspect", "nativeyaspect", "width", "height" };
				for (int v = 0; v < 4 && !matched; v++)
				{
					char pattern[32];
					snprintf(pattern, sizeof(pattern), "~scr%d%s~", scrnum, variables[v]);
					size_t length = strlen(pattern);
					if (strncmp(p, pattern, length) != 0)
						continue;
					int width, height;
					screen_size(scrnum, &width, &height);
					int g = gcd(width, height);
					int result = (v == 2) ? width : (v == 3) ? height : (v == 0) ? width : height;
					if (v < 2 && g > 1)
						result /= g;
					out += std::to_string(result);
					p += length;
					matched = true;
				}
			}
		if (!matched)
			out += *p++;
		if (out.size() > EXPANSION_LIMIT)
			fatalerror("Layout attribute value too long after expansion: %.40s...", value);
	}
	return out;
}

std::string attr_string(xml_node *node, const char *name, const char *defvalue)
{
	const char *value = xml_get_attribute_string(node, name, nullptr);
	return (value != nullptr) ? expand(value) : std::string(defvalue);
}

bool has_attr(xml_node *node, const char *name)
{
	return xml_get_attribute_string(node, name, nullptr) != nullptr;
}

int attr_int(xml_node *node, const char *name, int defvalue)
{
	const char *value = xml_get_attribute_string(node, name, nullptr);
	int result;
	if (value == nullptr || sscanf(expand(value).c_str(), "%d", &result) != 1)
		return defvalue;
	return result;
}

float attr_float(xml_node *node, const char *name, float defvalue)
{
	const char *value = xml_get_attribute_string(node, name, nullptr);
	float result;
	if (value == nullptr || sscanf(expand(value).c_str(), "%f", &result) != 1)
		return defvalue;
	return result;
}

int parse_orientation(xml_node *node)
{
	if (node == nullptr)
		return ROT0;
	int result;
	switch (attr_int(node, "rotate", 0))
	{
		case 0: result = ROT0; break;
		case 90: result = ROT90; break;
		case 180: result = ROT180; break;
		case 270: result = ROT270; break;
		default: fatalerror("Invalid rotation in XML orientation node: %d", attr_int(node, "rotate", 0));
	}
	if (attr_string(node, "swapxy", "no") == "yes")
		result ^= ORIENTATION_SWAP_XY;
	if (attr_string(node, "flipx", "no") == "yes")
		result ^= ORIENTATION_FLIP_X;
	if (attr_string(node, "flipy", "no") == "yes")
		result ^= ORIENTATION_FLIP_Y;
	return result;
}

void free_parts(element_part *part)
{
	while (part != nullptr)
	{
		element_part *next = part->next;
		free(part->text);
		free(part->dirname);
		free(part->filename);
		free(part->alphafile);
		if (part->bm != nullptr)
			bitmap_free(part->bm);
		free(part);
		part = next;
	}
}

void free_view(artwork_view *view)
{
	for (view_entry *&list : view->itemlist)
		while (list != nullptr)
		{
			view_entry *next = list->next;
			free(list->output_name);
			free(list);
			list = next;
		}
	free(view->name);
	free(view);
}

artwork_view *parse_view(xml_node *viewnode, artwork_element *elements)
{
	artwork_view *view = static_cast<artwork_view *>(checked_malloc(sizeof(artwork_view), SOURCE_FILE, __LINE__));
	memset(view, 0, sizeof(*view));
	try
	{
		view->name = dup_string(attr_string(viewnode, "name", "").c_str());
		xml_node *boundsnode = xml_get_sibling(viewnode->child, "bounds");
		if (boundsnode != nullptr)
			artwork_bounds_parse(boundsnode, &view->expbounds);

		for (int layer = 0; layer < LAYER_COUNT; layer++)
		{
			view_entry **tail = &view->itemlist[layer];
			for (xml_node *node = xml_get_sibling(viewnode->child, layer_names[layer]); node != nullptr; node = xml_get_sibling(node->next, layer_names[layer]))
			{
				view_entry *entry = static_cast<view_entry *>(checked_malloc(sizeof(view_entry), SOURCE_FILE, __LINE__));
				memset(entry, 0, sizeof(*entry));
				*tail = entry;
				tail = &entry->next;

				entry->output_name = dup_string(attr_string(node, "name", "").c_str());
				if (has_attr(node, "element"))
				{
					std::string elemname = attr_string(node, "element", "");
					for (artwork_element *element = elements; element != nullptr; element = element->next)
						if (elemname == element->name)
						{
							entry->element = element;
							break;
						}
					if (entry->element == nullptr)
						fatalerror("Unable to find layout element %s", elemname.c_str());
				}
				entry->index = attr_int(node, "index", -1);
				if (entry->output_name[0] != 0 && entry->element != nullptr)
					output_set_value(entry->output_name, entry->element->defstate);
				artwork_bounds_parse(xml_get_sibling(node->child, "bounds"), &entry->rawbounds);
				entry->bounds = entry->rawbounds;
				artwork_color_parse(xml_get_sibling(node->child, "color"), &entry->color);
				entry->orientation = parse_orientation(xml_get_sibling(node->child, "orientation"));

				if (layer == LAYER_SCREEN)
				{
					if (entry->index < 0 || entry->index >= MAX_SCREENS)
						fatalerror("Layout references invalid screen index %d", entry->index);
				}
				else if (entry->element == nullptr)
					fatalerror("Layout item of type %s require an element tag", layer_names[layer]);
			}
		}
	}
	catch (...)
	{
		free_view(view);
		throw;
	}
	artwork_view_refresh(view, ~0u);
	return view;
}

// Paints a rect or disk row span with the opaque blend of the two kinds.
struct fill_color
{
	uint32_t r, g, b, inv;
};

fill_color solid_color(const artwork_color &color)
{
	fill_color c;
	c.r = uint32_t(int32_t(color.a * color.r * 255.0f));
	c.g = uint32_t(int32_t(color.a * color.g * 255.0f));
	c.b = uint32_t(int32_t(color.a * color.b * 255.0f));
	c.inv = uint32_t(int32_t((1.0f - color.a) * 255.0f));
	return c;
}

void fill_span(uint32_t *row, int32_t x0, int32_t x1, const fill_color &c)
{
	for (int32_t x = x0; x < x1; x++)
	{
		if (c.inv == 0)
			row[x] = 0xff000000 | (c.r << 16) | (c.g << 8) | c.b;
		else
		{
			uint32_t d = row[x];
			uint32_t r = (c.r + ((c.inv * ((d >> 16) & 0xff)) >> 8)) & 0xff;
			uint32_t g = (c.g + ((c.inv * ((d >> 8) & 0xff)) >> 8)) & 0xff;
			uint32_t b = (c.b + ((c.inv * (d & 0xff)) >> 8)) & 0xff;
			row[x] = 0xff000000 | (r << 16) | (g << 8) | b;
		}
	}
}

void paint_rect(bitmap *dest, const rectangle &r, const artwork_color &color)
{
	fill_color c = solid_color(color);
	for (int32_t y = r.min_y; y < r.max_y; y++)
		fill_span(BITMAP_ADDR32(dest, y, 0), r.min_x, r.max_x, c);
}

void paint_disk(bitmap *dest, const rectangle &r, const artwork_color &color)
{
	fill_color c = solid_color(color);
	float xc = float(r.min_x + r.max_x) * 0.5f, yc = float(r.min_y + r.max_y) * 0.5f;
	float rx = float(r.max_x - r.min_x) * 0.5f, ry = float(r.max_y - r.min_y) * 0.5f;
	for (int32_t y = r.min_y; y < r.max_y; y++)
	{
		float dy = yc - (float(y) + 0.5f);
		float half = rx * std::sqrt(1.0f - (dy * dy) / (ry * ry));
		int32_t left = int32_t(xc - half + 0.5f), right = int32_t(xc + half + 0.5f);
		left = std::max(left, r.min_x);
		right = std::min(right, r.max_x);
		if (right > left)
			fill_span(BITMAP_ADDR32(dest, y, 0), left, right, c);
	}
}

void paint_text(bitmap *dest, const rectangle &r, const artwork_color &color, const char *string)
{
	int32_t width = r.max_x - r.min_x, height = r.max_y - r.min_y;
	// no room: the fitting below would never find an aspect that fits
	if (width <= 0 || height <= 0 || string[0] == 0)
		return;

	render_font *font = render_font_load(nullptr);
	uint32_t cr = uint32_t(int32_t(color.r * 255.0f)), cg = uint32_t(int32_t(color.g * 255.0f));
	uint32_t cb = uint32_t(int32_t(color.b * 255.0f)), ca = uint32_t(int32_t(color.a * 255.0f));

	float aspect = 1.0f;
	int32_t w = int32_t(render_font_text_width(font, float(height), aspect, string));
	while (w >= width)
	{
		aspect *= 0.9f;
		w = int32_t(render_font_text_width(font, float(height), aspect, string));
	}
	int32_t x = r.min_x + (width - w) / 2;

	bitmap *scratch = bitmap_alloc(dest->width, dest->height, BITMAP_FORMAT_ARGB32);
	if (scratch == nullptr)
	{
		render_font_release(font);
		return;
	}
	for (const unsigned char *s = reinterpret_cast<const unsigned char *>(string); *s != 0; s++)
	{
		rectangle gb;
		render_font_char_bitmap(font, scratch, float(height), aspect, *s, &gb);
		for (int32_t gy = 0; gy < gb.max_y - gb.min_y && gy < scratch->height; gy++)
		{
			int32_t dy = r.min_y + gy;
			if (dy < r.min_y || dy >= r.max_y)
				continue;
			const uint32_t *src = BITMAP_ADDR32(scratch, gy, 0);
			uint32_t *dst = BITMAP_ADDR32(dest, dy, 0);
			for (int32_t gx = 0; gx < gb.max_x - gb.min_x && gx < scratch->width; gx++)
			{
				int32_t dx = x + gb.min_x + gx;
				uint32_t s8 = src[gx] >> 24;
				if (dx < r.min_x || dx >= r.max_x || s8 == 0)
					continue;
				uint32_t wt = (ca * (s8 + 1)) >> 8;
				uint32_t d = dst[dx];
				uint32_t nr = ((cr * wt + ((d >> 16) & 0xff) * (256 - wt)) >> 8) & 0xff;
				uint32_t ng = ((cg * wt + ((d >> 8) & 0xff) * (256 - wt)) >> 8) & 0xff;
				uint32_t nb = ((cb * wt + (d & 0xff) * (256 - wt)) >> 8) & 0xff;
				dst[dx] = 0xff000000 | (nr << 16) | (ng << 8) | nb;
			}
		}
		x = int32_t(float(x) + render_font_char_width(font, float(height), aspect, *s));
	}
	bitmap_free(scratch);
	render_font_release(font);
}

// The image of a part: its file (with the alpha file), or a placeholder of four
// diagonal lines when that cannot be loaded.
void load_part_image(element_part *part)
{
	part->bm = render_load_png(part->dirname, part->filename, nullptr, &part->hasalpha);
	if (part->bm != nullptr && part->alphafile != nullptr)
		if (render_load_png(part->dirname, part->alphafile, part->bm, &part->hasalpha) == nullptr)
		{
			bitmap_free(part->bm);
			part->bm = nullptr;
		}
	if (part->bm != nullptr)
		return;

	part->bm = bitmap_alloc(100, 100, BITMAP_FORMAT_ARGB32);
	if (part->bm == nullptr)
		fatalerror("Failed to allocate a placeholder bitmap (%s:%d)", SOURCE_FILE, __LINE__);
	for (int k = 0; k < 100; k += 25)
		for (int i = 0; i < 100; i++)
			*BITMAP_ADDR32(part->bm, (k + i) % 100, i) = 0xffffffff;
	const char *file = (part->filename != nullptr) ? part->filename : "";
	if (part->alphafile != nullptr)
		logerror("Unable to load component bitmap '%s'/'%s'", file, part->alphafile);
	else
		logerror("Unable to load component bitmap '%s'", file);
}

} // namespace

/***************************************************************************
    LAYOUT DOCUMENTS
***************************************************************************/

void artwork_bounds_parse(xml_node *node, artwork_bounds *bounds)
{
	if (node == nullptr)
	{
		*bounds = { 0.0f, 0.0f, 1.0f, 1.0f };
		return;
	}
	if (has_attr(node, "left"))
	{
		bounds->x0 = attr_float(node, "left", 0.0f);
		bounds->x1 = attr_float(node, "right", 1.0f);
		bounds->y0 = attr_float(node, "top", 0.0f);
		bounds->y1 = attr_float(node, "bottom", 1.0f);
	}
	else if (has_attr(node, "x"))
	{
		bounds->x0 = attr_float(node, "x", 0.0f);
		bounds->x1 = bounds->x0 + attr_float(node, "width", 1.0f);
		bounds->y0 = attr_float(node, "y", 0.0f);
		bounds->y1 = bounds->y0 + attr_float(node, "height", 1.0f);
	}
	else
		fatalerror("Illegal bounds value in XML");
	if (bounds->x0 > bounds->x1 || bounds->y0 > bounds->y1)
		fatalerror("Illegal bounds value in XML: (%f-%f)-(%f-%f)", bounds->x0, bounds->x1, bounds->y0, bounds->y1);
}

void artwork_color_parse(xml_node *node, artwork_color *color)
{
	if (node == nullptr)
	{
		*color = { 1.0f, 1.0f, 1.0f, 1.0f };
		return;
	}
	color->r = attr_float(node, "red", 1.0f);
	color->g = attr_float(node, "green", 1.0f);
	color->b = attr_float(node, "blue", 1.0f);
	color->a = attr_float(node, "alpha", 1.0f);
	auto bad = [](float v) { return !(v >= 0.0f && v <= 1.0f); };
	if (bad(color->r) || bad(color->g) || bad(color->b) || bad(color->a))
		fatalerror("Illegal ARGB color value in XML: %f,%f,%f,%f", color->r, color->g, color->b, color->a);
}

artwork_layout *artwork_layout_load(const char *dirname, const char *name)
{
	xml_node *root = nullptr;
	if (name[0] == '<')
		root = xml_text_read(name, nullptr);
	else
	{
		std::string filename = (dirname != nullptr) ? std::string(dirname) + "/" + name + ".lay" : std::string(name) + ".lay";
		fileio_file *file;
		if (fileio_open("artpath", filename.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
			return nullptr;
		core_file *core = fileio_core_file(file);
		if (core != nullptr)
			root = xml_file_read(core, nullptr);
		fileio_close(file);
	}
	if (root == nullptr)
		return nullptr;

	artwork_layout *layout = static_cast<artwork_layout *>(checked_malloc(sizeof(artwork_layout), SOURCE_FILE, __LINE__));
	memset(layout, 0, sizeof(*layout));
	try
	{
		xml_node *layoutnode = xml_get_sibling(root->child, "kivolayout");
		if (layoutnode == nullptr)
			fatalerror("Invalid XML file: missing kivolayout node");
		if (xml_get_attribute_int(layoutnode, "version", 0) != 2)
			fatalerror("Invalid XML file: unsupported version");

		artwork_element **elemtail = &layout->elemlist;
		for (xml_node *node = xml_get_sibling(layoutnode->child, "element"); node != nullptr; node = xml_get_sibling(node->next, "element"))
		{
			artwork_element *element = artwork_element_parse(node, dirname);
			if (element == nullptr)
			{
				artwork_layout_free(layout);
				xml_file_free(root);
				return nullptr;
			}
			*elemtail = element;
			elemtail = &element->next;
		}

		artwork_view **viewtail = &layout->viewlist;
		for (xml_node *node = xml_get_sibling(layoutnode->child, "view"); node != nullptr; node = xml_get_sibling(node->next, "view"))
		{
			*viewtail = parse_view(node, layout->elemlist);
			viewtail = &(*viewtail)->next;
		}
	}
	catch (...)
	{
		artwork_layout_free(layout);
		xml_file_free(root);
		throw;
	}
	xml_file_free(root);
	return layout;
}

void artwork_layout_free(artwork_layout *layout)
{
	while (layout->elemlist != nullptr)
	{
		artwork_element *next = layout->elemlist->next;
		artwork_element_free(layout->elemlist);
		layout->elemlist = next;
	}
	while (layout->viewlist != nullptr)
	{
		artwork_view *next = layout->viewlist->next;
		free_view(layout->viewlist);
		layout->viewlist = next;
	}
	free(layout);
}

/***************************************************************************
    ELEMENTS
***************************************************************************/

artwork_element *artwork_element_parse(xml_node *node, const char *dirname)
{
	if (!has_attr(node, "name"))
	{
		logerror("All layout elements must have a name!\n");
		return nullptr;
	}
	artwork_element *element = static_cast<artwork_element *>(checked_malloc(sizeof(artwork_element), SOURCE_FILE, __LINE__));
	memset(element, 0, sizeof(*element));
	try
	{
		element->name = dup_string(attr_string(node, "name", "").c_str());
		element->defstate = attr_int(node, "defstate", -1);

		element_part **tail = &element->parts;
		artwork_bounds extent = { 0.0f, 0.0f, 0.0f, 0.0f };
		for (xml_node *child = node->child; child != nullptr; child = child->next)
		{
			int kind = -1;
			for (const auto &entry : part_names)
				if (strcmp(child->name, entry.name) == 0)
					kind = entry.kind;
			if (kind < 0)
				fatalerror("Unknown element component: %s", child->name);

			element_part *part = static_cast<element_part *>(checked_malloc(sizeof(element_part), SOURCE_FILE, __LINE__));
			memset(part, 0, sizeof(*part));
			*tail = part;
			tail = &part->next;
			part->kind = kind;
			part->state = attr_int(child, "state", -1);
			artwork_bounds_parse(xml_get_sibling(child->child, "bounds"), &part->bounds);
			artwork_color_parse(xml_get_sibling(child->child, "color"), &part->color);
			if (kind == PART_IMAGE)
			{
				if (has_attr(child, "file"))
					part->filename = dup_string(attr_string(child, "file", "").c_str());
				if (has_attr(child, "alphafile"))
					part->alphafile = dup_string(attr_string(child, "alphafile", "").c_str());
				part->dirname = dup_string(dirname);
			}
			else if (kind == PART_TEXT)
				part->text = dup_string(attr_string(child, "string", "").c_str());

			// the extent covers every part
			if (part == element->parts)
				extent = part->bounds;
			else
			{
				extent.x0 = std::min(extent.x0, part->bounds.x0);
				extent.y0 = std::min(extent.y0, part->bounds.y0);
				extent.x1 = std::max(extent.x1, part->bounds.x1);
				extent.y1 = std::max(extent.y1, part->bounds.y1);
			}

			// the highest state, which an LED kind sets to its own
			element->maxstate = std::max(element->maxstate, part->state);
			switch (kind)
			{
				case PART_LED7SEG: element->maxstate = 0xff; break;
				case PART_LED14SEG: element->maxstate = 0x3fff; break;
				case PART_LED16SEG:
				case PART_LED14SEGSC: element->maxstate = 0xffff; break;
				case PART_LED16SEGSC: element->maxstate = 0x3ffff; break;
				default: break;
			}
		}

		// parts in the element's unit square; an extent without width or height keeps
		// the parts where they are on that axis
		float xscale = (extent.x1 > extent.x0) ? 1.0f / (extent.x1 - extent.x0) : 1.0f;
		float yscale = (extent.y1 > extent.y0) ? 1.0f / (extent.y1 - extent.y0) : 1.0f;
		for (element_part *part = element->parts; part != nullptr; part = part->next)
		{
			part->bounds.x0 = (part->bounds.x0 - extent.x0) * xscale;
			part->bounds.x1 = (part->bounds.x1 - extent.x0) * xscale;
			part->bounds.y0 = (part->bounds.y0 - extent.y0) * yscale;
			part->bounds.y1 = (part->bounds.y1 - extent.y0) * yscale;
		}
	}
	catch (...)
	{
		artwork_element_free(element);
		throw;
	}

	element->elemtex = static_cast<state_texture *>(checked_malloc(sizeof(state_texture) * size_t(element->maxstate + 1), SOURCE_FILE, __LINE__));
	for (int state = 0; state <= element->maxstate; state++)
	{
		element->elemtex[state].element = element;
		element->elemtex[state].state = state;
		element->elemtex[state].texture = render_texture_alloc(artwork_element_paint, &element->elemtex[state]);
	}
	return element;
}

void artwork_element_free(artwork_element *element)
{
	free_parts(element->parts);
	if (element->elemtex != nullptr)
		for (int state = 0; state <= element->maxstate; state++)
			render_texture_free(element->elemtex[state].texture);
	free(element->elemtex);
	free(element->name);
	free(element);
}

void artwork_element_paint(bitmap *dest, const bitmap *, const rectangle *, void *param)
{
	state_texture *elemtex = static_cast<state_texture *>(param);
	int state = elemtex->state;
	for (element_part *part = elemtex->element->parts; part != nullptr; part = part->next)
	{
		if (part->state != -1 && part->state != state)
			continue;

		// the part's pixels, kept inside the destination
		rectangle r;
		r.min_x = int32_t(std::floor(float(dest->width) * part->bounds.x0 + 0.5f));
		r.min_y = int32_t(std::floor(float(dest->height) * part->bounds.y0 + 0.5f));
		r.max_x = int32_t(std::floor(float(dest->width) * part->bounds.x1 + 0.5f));
		r.max_y = int32_t(std::floor(float(dest->height) * part->bounds.y1 + 0.5f));
		r.min_x = std::clamp(r.min_x, 0, dest->width);
		r.max_x = std::clamp(r.max_x, 0, dest->width);
		r.min_y = std::clamp(r.min_y, 0, dest->height);
		r.max_y = std::clamp(r.max_y, 0, dest->height);

		switch (part->kind)
		{
			case PART_IMAGE:
				if (part->bm == nullptr)
					load_part_image(part);
				if (r.max_x > r.min_x && r.max_y > r.min_y)
					resample_argb_bitmap(BITMAP_ADDR32(dest, r.min_y, r.min_x), dest->rowpixels, r.max_x - r.min_x, r.max_y - r.min_y, part->bm, nullptr, &part->color);
				break;
			case PART_RECT: paint_rect(dest, r, part->color); break;
			case PART_DISK: paint_disk(dest, r, part->color); break;
			case PART_TEXT: paint_text(dest, r, part->color, part->text); break;
			case PART_LED7SEG: paint_led7seg(dest, &r, &part->color, state); break;
			case PART_LED14SEG: paint_led14seg(dest, &r, &part->color, state); break;
			case PART_LED16SEG: paint_led16seg(dest, &r, &part->color, state); break;
			case PART_LED14SEGSC: paint_led14segsc(dest, &r, &part->color, state); break;
			case PART_LED16SEGSC: paint_led16segsc(dest, &r, &part->color, state); break;
			default: break;
		}
	}
}

/***************************************************************************
    VIEWS
***************************************************************************/

namespace {

void bounds_union(artwork_bounds *dest, const artwork_bounds &src, bool first)
{
	if (first)
	{
		*dest = src;
		return;
	}
	dest->x0 = std::min(dest->x0, src.x0);
	dest->y0 = std::min(dest->y0, src.y0);
	dest->x1 = std::max(dest->x1, src.x1);
	dest->y1 = std::max(dest->y1, src.y1);
}

bool has_area(const artwork_bounds &bounds)
{
	return bounds.x1 > bounds.x0 && bounds.y1 > bounds.y0;
}

// Width over height; a rectangle without area has no aspect of its own, so it counts
// as square rather than dividing by zero.
float bounds_aspect(const artwork_bounds &bounds)
{
	return has_area(bounds) ? (bounds.x1 - bounds.x0) / (bounds.y1 - bounds.y0) : 1.0f;
}

} // namespace

void artwork_view_refresh(artwork_view *view, uint32_t layerconfig)
{
	static const uint32_t layer_flag[LAYER_COUNT] = { 0x01, 0, 0x02, 0x04 };

	view->screens = 0;
	view->bounds = { 0, 0, 0, 0 };
	view->scrbounds = { 0, 0, 0, 0 };
	bool first = true, firstscreen = true;
	for (int layer = 0; layer < LAYER_COUNT; layer++)
	{
		view->layenabled[layer] = (layer_flag[layer] == 0 || (layerconfig & layer_flag[layer]) != 0);
		if (!view->layenabled[layer])
			continue;
		for (view_entry *entry = view->itemlist[layer]; entry != nullptr; entry = entry->next)
		{
			bounds_union(&view->bounds, entry->rawbounds, first);
			first = false;
			if (entry->element == nullptr)
			{
				bounds_union(&view->scrbounds, entry->rawbounds, firstscreen);
				firstscreen = false;
			}
		}
	}

	// explicit bounds without width or height would divide by zero below: not used
	if (has_area(view->expbounds))
		view->bounds = view->expbounds;
	view->aspect = bounds_aspect(view->bounds);
	view->scraspect = has_area(view->scrbounds) ? bounds_aspect(view->scrbounds) : view->aspect;

	// to the screens when zooming and there are screens to zoom to; an axis without
	// extent keeps the coordinates where they are on it
	const artwork_bounds &ref = ((layerconfig & 0x08) != 0 && has_area(view->scrbounds)) ? view->scrbounds : view->bounds;
	float xscale = (ref.x1 > ref.x0) ? 1.0f / (ref.x1 - ref.x0) : 1.0f;
	float yscale = (ref.y1 > ref.y0) ? 1.0f / (ref.y1 - ref.y0) : 1.0f;
	for (view_entry *list : view->itemlist)
		for (view_entry *entry = list; entry != nullptr; entry = entry->next)
		{
			entry->bounds.x0 = (entry->rawbounds.x0 - ref.x0) * xscale;
			entry->bounds.x1 = (entry->rawbounds.x1 - ref.x0) * xscale;
			entry->bounds.y0 = (entry->rawbounds.y0 - ref.y0) * yscale;
			entry->bounds.y1 = (entry->rawbounds.y1 - ref.y0) * yscale;
		}

	for (view_entry *entry = view->itemlist[LAYER_SCREEN]; entry != nullptr; entry = entry->next)
		if (entry->element == nullptr)
			view->screens |= 1u << (entry->index & 31);
}
