// Graphics viewer: the running machine's palette and colour table, its decoded
// graphics sets and its tilemaps, drawn over the paused game.
#include "ui.h"
#include "uiintern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bitmap.h"
#include "drawgfx.h"
#include "driver.h"
#include "input.h"
#include "inptport.h"
#include "utilpal.h"
#include "render.h"
#include "rendfont.h"
#include "tilemap.h"

namespace {

constexpr int GFXVIEW_COLUMNS = 16;
constexpr uint32_t ITEM_FLAGS = PRIMFLAG_BLENDMODE(BLEND_ALPHA);
const char hexdigits[] = "0123456789ABCDEF";

struct gfxview_state
{
	uint8_t mode;
	uint8_t dirty;
	bitmap *bm;
	render_texture *texture;

	struct
	{
		int which;
		int offset;
		int columns;
	} palette;

	struct
	{
		int set;
		int offset[MAX_GFX_ELEMENTS];
		int color[MAX_GFX_ELEMENTS];
		int columns[MAX_GFX_ELEMENTS];
		int rotate[MAX_GFX_ELEMENTS];
	} gfx;

	struct
	{
		int which;
		int xoffs;
		int yoffs;
		int zoom;
		int rotate;
	} tilemap;
};

gfxview_state gv;

void gfxview_exit(running_machine *machine)
{
	(void)machine;
	render_texture_free(gv.texture);
	gv.texture = nullptr;
	if (gv.bm != nullptr)
		bitmap_free(gv.bm);
	gv.bm = nullptr;
}

// The common measures: line height and the width of "0".
struct gfx_geometry
{
	float h, w, aspect;
	render_font *font;
	int32_t target_width, target_height;
};

gfx_geometry geometry()
{
	gfx_geometry g;
	g.font = ui_font_get();
	g.h = ui_line_height();
	g.aspect = render_ui_aspect();
	g.w = render_font_char_width(g.font, g.h, g.aspect, '0');
	g.target_width = 640;
	g.target_height = 480;
	render_target *target = render_ui_target_get();
	if (target != nullptr)
		render_target_get_bounds(target, &g.target_width, &g.target_height, nullptr);
	if (g.target_width <= 0)
		g.target_width = 1;
	if (g.target_height <= 0)
		g.target_height = 1;
	return g;
}

void draw_text(const gfx_geometry &g, const char *text, float x, float y)
{
	render_container *ui_container = render_container_ui();
	for (const char *s = text; *s != 0; s++)
	{
		render_container_add_char(ui_container, x, y, g.h, g.aspect, UI_TEXT_COLOR, g.font, uint8_t(*s));
		x += render_font_char_width(g.font, g.h, g.aspect, uint8_t(*s));
	}
}

float text_width(const gfx_geometry &g, const char *text)
{
	return render_font_text_width(g.font, g.h, g.aspect, text);
}

void add_dot(float x, float y)
{
	render_container_add_line(render_container_ui(), x, y, x, y, 0.002f, UI_TEXT_COLOR, ITEM_FLAGS);
}

// Box with its title: the box widens when the title does not fit.
void draw_box_and_title(const gfx_geometry &g, const char *title, float &x0, float y0, float &x1, float y1)
{
	float width = text_width(g, title);
	if (width + g.w > x1 - x0)
	{
		x0 = 0.5f - 0.5f * (width + g.w);
		x1 = 0.5f + 0.5f * (width + g.w);
	}
	ui_box_outlined(x0, y0, x1, y1, UI_BOX_COLOR);
	draw_text(g, title, 0.5f - 0.5f * width, y0 + 0.5f * g.h);
}

// Column and row labels of a grid whose cells are cellw x cellh, with rows labelled
// by their first index while it lies below the total.
void draw_grid_labels(const gfx_geometry &g, float boxleft, float boxtop, float gridleft, float gridtop, float cellw, float cellh,
                      int columns, int rows, int first, int total)
{
	int skip = (cellw < g.w) ? int(g.w / cellw) : 0;
	for (int x = 0; x < columns; x += 1 + skip)
	{
		float centre = gridleft + (float(x) + 0.5f) * cellw;
		char label[2] = { hexdigits[x % 16], 0 };
		draw_text(g, label, centre - 0.5f * text_width(g, label), boxtop + 2.0f * g.h);
		if (skip != 0)
			add_dot(centre, 0.5f * (boxtop + 3.0f * g.h + gridtop));
	}

	skip = (cellh < g.h) ? int(g.h / cellh) : 0;
	for (int y = 0; y < rows; y += 1 + skip)
	{
		int index = first + y * columns;
		if (index >= total)
			break;
		char label[16];
		snprintf(label, sizeof(label), "%5X", unsigned(index));
		float centre = gridtop + (float(y) + 0.5f) * cellh;
		float labelend = boxleft + 5.5f * g.w;
		draw_text(g, label, labelend - text_width(g, label), centre - 0.5f * g.h);
		if (skip != 0)
			add_dot(0.5f * (labelend + gridleft), centre);
	}
}

// First index of a scrolled grid kept so that the last page is full and never below 0.
int clamp_first(int first, int total, int columns, int page)
{
	int rounded = columns * ((total + columns - 1) / columns);
	if (rounded < first + page)
		first = rounded - page;
	if (first < 0)
		first = 0;
	return first;
}

/***************************************************************************
    PALETTE PAGE
***************************************************************************/

void palette_page(const gfx_geometry &g)
{
	running_machine *machine = current_machine;
	const machine_config *config = machine->config;
	int total = gv.palette.which ? int(config->colortable_length) : int(config->total_colors);
	const char *title = gv.palette.which ? "COLORTABLE" : "PALETTE";
	int columns = gv.palette.columns;

	float x0 = 0.5f * g.w, y0 = 0.5f * g.h, x1 = 1.0f - 0.5f * g.w, y1 = 1.0f - 0.5f * g.h;
	draw_box_and_title(g, title, x0, y0, x1, y1);
	float gridleft = x0 + 6.0f * g.w, gridtop = y0 + 3.5f * g.h;
	float gridright = x1 - 0.5f * g.w, gridbottom = y1 - 0.5f * g.h;
	float cellw = (gridright - gridleft) / float(columns);
	float cellh = (gridbottom - gridtop) / float(columns);
	draw_grid_labels(g, x0, y0, gridleft, gridtop, cellw, cellh, columns, columns, gv.palette.offset, total);

	const rgb_t *colors = (machine->palette_object != nullptr) ? palette_get_adjusted_colors(machine->palette_object) : nullptr;
	render_container *ui_container = render_container_ui();
	if (colors != nullptr)
		for (int y = 0; y < columns; y++)
			for (int x = 0; x < columns; x++)
			{
				int index = gv.palette.offset + y * columns + x;
				if (index >= total)
					continue;
				uint32_t pen = uint32_t(index);
				if (gv.palette.which && machine->colortable_game != nullptr)
					pen = machine->colortable_game[index];
				render_container_add_quad(ui_container, gridleft + float(x) * cellw, gridtop + float(y) * cellh,
				                          gridleft + float(x + 1) * cellw, gridtop + float(y + 1) * cellh, colors[pen] | 0xff000000,
				                          nullptr, ITEM_FLAGS);
			}

	// keys
	if (ui_pressed(IPT_UI_ZOOM_OUT))
		columns /= 2;
	if (ui_pressed(IPT_UI_ZOOM_IN))
		columns *= 2;
	if (columns < 5)
		columns = 4;
	if (columns > 64)
		columns = 64;
	gv.palette.columns = columns;

	if (ui_pressed(IPT_UI_PREV_GROUP))
		gv.palette.which--;
	if (ui_pressed(IPT_UI_NEXT_GROUP))
		gv.palette.which++;
	if (gv.palette.which < 0)
		gv.palette.which = 1;
	if (gv.palette.which > ((config->colortable_length > 0) ? 1 : 0))
		gv.palette.which = (config->colortable_length > 0) ? 1 : 0;
	total = gv.palette.which ? int(config->colortable_length) : int(config->total_colors);

	int first = gv.palette.offset;
	if (ui_pressed_repeat(IPT_UI_UP, 4))
		first -= columns;
	if (ui_pressed_repeat(IPT_UI_DOWN, 4))
		first += columns;
	if (ui_pressed_repeat(IPT_UI_PAGE_UP, 6))
		first -= columns * columns;
	if (ui_pressed_repeat(IPT_UI_PAGE_DOWN, 6))
		first += columns * columns;
	if (ui_pressed_repeat(IPT_UI_HOME, 4))
		first = 0;
	if (ui_pressed_repeat(IPT_UI_END, 4))
		first = total;
	gv.palette.offset = clamp_first(first, total, columns, columns * columns);
}

/***************************************************************************
    GRAPHICS PAGE
***************************************************************************/

// The viewer's bitmap in the size and format, with a texture showing it; a new one
// marks the picture dirty.
void ensure_bitmap(int32_t width, int32_t height, bitmap_format format, int texformat)
{
	if (width < 1)
		width = 1;
	if (height < 1)
		height = 1;
	if (gv.bm != nullptr && gv.bm->format == format && gv.bm->width == width && gv.bm->height == height)
		return;
	render_texture_free(gv.texture);
	gv.texture = nullptr;
	if (gv.bm != nullptr)
		bitmap_free(gv.bm);
	gv.bm = bitmap_alloc(width, height, format);
	if (gv.bm == nullptr)
		fatalerror("Failed to allocate a %dx%d bitmap for the graphics viewer", int(width), int(height));
	gv.texture = render_texture_alloc(nullptr, nullptr);
	render_texture_set_bitmap(gv.texture, gv.bm, nullptr, 0, texformat);
	gv.dirty = 1;
}

void draw_gfx_cells(const gfx_element *gfx, int set, int xcells, int ycells, int cellw, int cellh)
{
	running_machine *machine = current_machine;
	static const uint32_t fixed_colors[8] = { 0x000000, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00, 0xffffff };
	const rgb_t *colors = (machine->palette_object != nullptr && machine->config->total_colors > 0)
	                          ? palette_get_adjusted_colors(machine->palette_object) : nullptr;
	const uint16_t *colortable = machine->colortable_game;
	int orient = gv.gfx.rotate[set];
	bool swap = (orient & ORIENTATION_SWAP_XY) != 0;
	int width = gfx->width, height = gfx->height;
	int outw = swap ? height : width, outh = swap ? width : height;
	uint32_t colorbase = uint32_t(gv.gfx.color[set]) * gfx->color_granularity + gfx->color_base;

	for (int y = 0; y < ycells; y++)
	{
		uint32_t *rowbase = static_cast<uint32_t *>(gv.bm->base) + intptr_t(y) * cellh * gv.bm->rowpixels;
		for (int x = 0; x < xcells; x++)
		{
			int element = gv.gfx.offset[set] + y * xcells + x;
			uint32_t *cell = rowbase + x * cellw;
			for (int dy = 0; dy < cellh; dy++)
				memset(cell + intptr_t(dy) * gv.bm->rowpixels, 0, size_t(cellw) * 4);
			if (element < 0 || uint32_t(element) >= gfx->total)
				continue;
			const uint8_t *data = gfx->data + size_t(element) * gfx->element_modulo;
			for (int dy = 0; dy < outh; dy++)
				for (int dx = 0; dx < outw; dx++)
				{
					int sx, sy;
					if (!swap)
					{
						sx = (orient & ORIENTATION_FLIP_X) ? width - 1 - dx : dx;
						sy = (orient & ORIENTATION_FLIP_Y) ? height - 1 - dy : dy;
					}
					else
					{
						sx = (orient & ORIENTATION_FLIP_Y) ? width - 1 - dy : dy;
						sy = (orient & ORIENTATION_FLIP_X) ? height - 1 - dx : dx;
					}
					const uint8_t *row = data + size_t(sy) * gfx->line_modulo;
					uint32_t pen = (gfx->flags & GFX_FLAG_PACKED) ? ((row[sx / 2] >> ((sx & 1) * 4)) & 0x0f) : row[sx];
					uint32_t color;
					if (colors == nullptr)
						color = fixed_colors[pen & 7];
					else if (colortable != nullptr && machine->config->colortable_length > 0)
					{
						uint32_t entry = colorbase + pen;
						color = (entry < machine->config->colortable_length) ? colors[colortable[entry]] : 0;
					}
					else
					{
						uint32_t entry = colorbase + pen;
						color = (entry < machine->config->total_colors) ? colors[entry] : 0;
					}
					cell[intptr_t(dy) * gv.bm->rowpixels + dx] = color | 0xff000000;
				}
		}
	}
}

void gfx_page(const gfx_geometry &g)
{
	running_machine *machine = current_machine;
	int set = gv.gfx.set;
	const gfx_element *gfx = machine->gfx[set];
	int orient = gv.gfx.rotate[set];
	bool swap = (orient & ORIENTATION_SWAP_XY) != 0;
	int cellw = swap ? gfx->height + 1 : gfx->width + 1;
	int cellh = swap ? gfx->width + 1 : gfx->height + 1;

	int availw = int((1.0f - 7.5f * g.w) * float(g.target_width));
	int availh = int((1.0f - 5.0f * g.h) * float(g.target_height));
	if (availw < 1)
		availw = 1;
	if (availh < 1)
		availh = 1;
	int xcells = gv.gfx.columns[set];
	while (xcells > 1 && (availw / xcells) / cellw == 0)
		xcells--;
	int pixelscale = (availw / xcells) / cellw;
	if (pixelscale <= 0)
		pixelscale = 1;
	int ycells = availh / (cellh * pixelscale);
	if (ycells < 1)
		ycells = 1;

	int usedw = std::min(xcells * pixelscale * cellw, availw);
	int usedh = std::min(ycells * pixelscale * cellh, availh);
	float gridw = float(usedw) / float(g.target_width);
	float gridh = float(usedh) / float(g.target_height);
	float boxw = gridw + 6.5f * g.w, boxh = gridh + 4.0f * g.h;
	float x0 = 0.5f - 0.5f * boxw, x1 = 0.5f + 0.5f * boxw;
	float y0 = 0.5f - 0.5f * boxh, y1 = 0.5f + 0.5f * boxh;

	int sets = 0;
	while (sets < MAX_GFX_ELEMENTS && machine->gfx[sets] != nullptr)
		sets++;
	char title[100];
	snprintf(title, sizeof(title), "GFX %d/%d %dx%d COLOR %X", set, sets - 1, gfx->width, gfx->height, unsigned(gv.gfx.color[set]));
	draw_box_and_title(g, title, x0, y0, x1, y1);
	float gridleft = x0 + 6.0f * g.w, gridtop = y0 + 3.5f * g.h;
	draw_grid_labels(g, x0, y0, gridleft, gridtop, gridw / float(xcells), gridh / float(ycells), xcells, ycells, gv.gfx.offset[set],
	                 int(gfx->total));

	ensure_bitmap(cellw * xcells, cellh * ycells, BITMAP_FORMAT_ARGB32, TEX_ARGB32);
	if (gv.dirty)
	{
		draw_gfx_cells(gfx, set, xcells, ycells, cellw, cellh);
		render_texture_set_bitmap(gv.texture, gv.bm, nullptr, 0, TEX_ARGB32);
		gv.dirty = 0;
	}
	render_container_add_quad(render_container_ui(), gridleft, gridtop, gridleft + gridw, gridtop + gridh, UI_TEXT_COLOR, gv.texture, ITEM_FLAGS);

	// keys
	int newset = set;
	if (ui_pressed(IPT_UI_PREV_GROUP))
		for (int candidate = set - 1; candidate >= 0; candidate--)
			if (machine->gfx[candidate] != nullptr)
			{
				newset = candidate;
				break;
			}
	if (ui_pressed(IPT_UI_NEXT_GROUP))
		for (int candidate = set + 1; candidate < MAX_GFX_ELEMENTS; candidate++)
			if (machine->gfx[candidate] != nullptr)
			{
				newset = candidate;
				break;
			}
	int columns = gv.gfx.columns[set];
	if (ui_pressed(IPT_UI_ZOOM_OUT))
		columns = xcells - 1;
	if (ui_pressed(IPT_UI_ZOOM_IN))
		columns = xcells + 1;
	columns = std::clamp(columns, 2, 32);
	if (ui_pressed(IPT_UI_ROTATE))
		orient = orientation_rotate_cw(orient);
	int first = gv.gfx.offset[set];
	if (ui_pressed_repeat(IPT_UI_UP, 4))
		first -= xcells;
	if (ui_pressed_repeat(IPT_UI_DOWN, 4))
		first += xcells;
	if (ui_pressed_repeat(IPT_UI_PAGE_UP, 6))
		first -= xcells * ycells;
	if (ui_pressed_repeat(IPT_UI_PAGE_DOWN, 6))
		first += xcells * ycells;
	if (ui_pressed_repeat(IPT_UI_HOME, 4))
		first = 0;
	if (ui_pressed_repeat(IPT_UI_END, 4))
		first = int(gfx->total);
	first = clamp_first(first, int(gfx->total), xcells, xcells * ycells);
	int color = gv.gfx.color[set];
	if (ui_pressed_repeat(IPT_UI_LEFT, 4))
		color--;
	if (ui_pressed_repeat(IPT_UI_RIGHT, 4))
		color++;
	color = std::clamp(color, 0, std::max(int(gfx->total_color_codes) - 1, 0));

	if (newset != set || first != gv.gfx.offset[set] || orient != gv.gfx.rotate[set] || color != gv.gfx.color[set] ||
	    columns != gv.gfx.columns[set])
		gv.dirty = 1;
	gv.gfx.offset[set] = first;
	gv.gfx.rotate[set] = orient;
	gv.gfx.color[set] = color;
	gv.gfx.columns[set] = columns;
	gv.gfx.set = newset;
}

/***************************************************************************
    TILEMAP PAGE
***************************************************************************/

void tilemap_page(const gfx_geometry &g)
{
	running_machine *machine = current_machine;
	int count = tilemap_count();
	if (gv.tilemap.which >= count)
		gv.tilemap.which = count - 1;
	int which = gv.tilemap.which;
	int orient = gv.tilemap.rotate;
	bool swap = (orient & ORIENTATION_SWAP_XY) != 0;
	uint32_t mapwidth, mapheight;
	tilemap_get_size_by_index(which, &mapwidth, &mapheight);
	int width = int(swap ? mapheight : mapwidth), height = int(swap ? mapwidth : mapheight);
	if (width < 1 || height < 1)
		return;

	int availw = int((1.0f - 2.0f * g.w) * float(g.target_width));
	int availh = int((1.0f - 3.5f * g.h) * float(g.target_height));
	int zoom = gv.tilemap.zoom;
	if (zoom == 0)
	{
		int zx = 1, zy = 1;
		while (width * (zx + 1) < availw)
			zx++;
		while (height * (zy + 1) < availh)
			zy++;
		zoom = std::min(zx, zy);
	}
	int shownw = std::max(std::min(zoom * width, availw), 1);
	int shownh = std::max(std::min(zoom * height, availh), 1);
	float mapw = float(shownw) / float(g.target_width), maph = float(shownh) / float(g.target_height);
	float mapleft = g.w + (1.0f - 2.0f * g.w - mapw) * 0.5f;
	float maptop = 2.5f * g.h + (1.0f - 3.5f * g.h - maph) * 0.5f;
	float x0 = mapleft - 0.5f * g.w, x1 = mapleft + mapw + 0.5f * g.w;
	float y0 = maptop - 2.0f * g.h, y1 = maptop + maph + 0.5f * g.h;

	char title[100];
	snprintf(title, sizeof(title), "TMAP %d/%d %dx%d OFFS %d,%d", which, count - 1, width, height, gv.tilemap.xoffs, gv.tilemap.yoffs);
	draw_box_and_title(g, title, x0, y0, x1, y1);

	int bmwidth = shownw / zoom, bmheight = shownh / zoom;
	if (swap)
		std::swap(bmwidth, bmheight);
	bitmap_format format = bitmap_format(machine->screens[0].format);
	int texformat;
	switch (format)
	{
		case BITMAP_FORMAT_RGB15: texformat = TEX_RGB15; break;
		case BITMAP_FORMAT_RGB32: texformat = TEX_RGB32; break;
		case BITMAP_FORMAT_INDEXED16: texformat = TEX_PAL16; break;
		default: fatalerror("Invalid bitmap format!");
	}
	ensure_bitmap(bmwidth, bmheight, format, texformat);
	if (gv.dirty)
	{
		tilemap_draw_by_index(gv.bm, which, uint32_t(gv.tilemap.xoffs), uint32_t(gv.tilemap.yoffs));
		render_texture_set_bitmap(gv.texture, gv.bm, nullptr, 0, texformat);
		gv.dirty = 0;
	}
	render_container_add_quad(render_container_ui(), mapleft, maptop, mapleft + mapw, maptop + maph, UI_TEXT_COLOR, gv.texture,
	                          ITEM_FLAGS | PRIMFLAG_TEXORIENT(uint32_t(orient)));

	// keys
	int newwhich = which;
	if (ui_pressed(IPT_UI_PREV_GROUP) && newwhich > 0)
		newwhich--;
	if (ui_pressed(IPT_UI_NEXT_GROUP) && newwhich < count - 1)
		newwhich++;
	int newzoom = gv.tilemap.zoom;
	if (ui_pressed(IPT_UI_ZOOM_OUT) && newzoom > 0)
		newzoom--;
	if (ui_pressed(IPT_UI_ZOOM_IN) && newzoom < 8)
		newzoom++;
	if (newzoom != gv.tilemap.zoom)
	{
		if (newzoom != 0)
			popup_message("Zoom = %d", newzoom);
		else
			popup_message("Zoom Auto");
		gv.tilemap.zoom = newzoom;
	}
	if (ui_pressed(IPT_UI_ROTATE))
		orient = orientation_rotate_cw(orient);
	int step = ui_shift_held() ? 1 : 8;
	if (input_code_pressed(KEYCODE_LCONTROL))
		step = 64;
	int xoffs = gv.tilemap.xoffs, yoffs = gv.tilemap.yoffs;
	if (ui_pressed_repeat(IPT_UI_UP, 4))
		yoffs -= step;
	if (ui_pressed_repeat(IPT_UI_DOWN, 4))
		yoffs += step;
	if (ui_pressed_repeat(IPT_UI_LEFT, 6))
		xoffs -= step;
	if (ui_pressed_repeat(IPT_UI_RIGHT, 6))
		xoffs += step;
	xoffs = ((xoffs % int(mapwidth)) + int(mapwidth)) % int(mapwidth);
	yoffs = ((yoffs % int(mapheight)) + int(mapheight)) % int(mapheight);

	if (newwhich != which || xoffs != gv.tilemap.xoffs || yoffs != gv.tilemap.yoffs || orient != gv.tilemap.rotate)
		gv.dirty = 1;
	gv.tilemap.which = newwhich;
	gv.tilemap.xoffs = xoffs;
	gv.tilemap.yoffs = yoffs;
	gv.tilemap.rotate = orient;
}

} // namespace

/***************************************************************************
    SET-UP AND HANDLER
***************************************************************************/

void gfxview_init(running_machine *machine)
{
	add_exit_callback(machine, gfxview_exit);
	memset(&gv, 0, sizeof(gv));
	int orientation = int(machine->driver->flags & DRIVER_ORIENTATION_MASK);
	gv.palette.columns = GFXVIEW_COLUMNS;
	for (int set = 0; set < MAX_GFX_ELEMENTS; set++)
	{
		gv.gfx.columns[set] = GFXVIEW_COLUMNS;
		gv.gfx.rotate[set] = orientation;
	}
	gv.tilemap.rotate = orientation;
}

uint32_t gfxview_handler(uint32_t state)
{
	running_machine *machine = current_machine;
	const machine_config *config = machine->config;
	bool has_palette = config->total_colors > 0;
	bool has_gfx = machine->gfx[0] != nullptr;
	bool has_tilemaps = tilemap_count() > 0;

	if (has_palette || config->colortable_length > 0 || has_gfx || has_tilemaps)
	{
		if (!machine_is_paused(machine))
			gv.dirty = 1;

		gfx_geometry g = geometry();
		// a page with nothing to show passes on to the next one
		for (int tries = 0; tries < 3; tries++)
		{
			if (gv.mode == 0 && !has_palette)
				gv.mode = 1;
			if (gv.mode == 1 && !has_gfx)
				gv.mode = 2;
			if (gv.mode == 2 && !has_tilemaps)
			{
				gv.mode = 0;
				continue;
			}
			break;
		}
		if (gv.mode == 0 && has_palette)
			palette_page(g);
		else if (gv.mode == 1 && has_gfx)
		{
			if (machine->gfx[gv.gfx.set] == nullptr)
				gv.gfx.set = 0;
			gfx_page(g);
		}
		else if (gv.mode == 2 && has_tilemaps)
			tilemap_page(g);

		if (ui_pressed(IPT_UI_SELECT))
		{
			gv.dirty = 1;
			gv.mode = uint8_t((gv.mode + 1) % 3);
		}
		if (ui_pressed(IPT_UI_PAUSE))
			machine_set_pause(machine, !machine_is_paused(machine));
		if (!ui_pressed(IPT_UI_CANCEL) && !ui_pressed(IPT_UI_SHOW_GFX))
			return state;
	}

	if (state == 0)
		machine_set_pause(machine, 0);
	gv.dirty = 1;
	return UI_HANDLER_CANCEL;
}
