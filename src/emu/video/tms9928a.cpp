// TMS9928A family video display processor.
//
// The mode renderers draw colour numbers 0-15 into a picture buffer, which is turned
// into pens once per drawn frame; the sprite pass then draws straight into the screen
// bitmap. Every video memory index is masked with the memory size.
#include "video/tms9928a.h"

#include <cstdio>
#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "machine/chiputil.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"
#include "utilpal.h"
#include "video.h"
#include "video/vidchip.h"

static const char SOURCE_FILE[] = "src/emu/video/tms9928a";

const uint32_t TMS9928A_palette[16] = {
	0x000000, 0x000000, 0x21c842, 0x5edc78, 0x5455ed, 0x7d76fc, 0xd4524d, 0x42ebf5,
	0xfc5554, 0xff7978, 0xd4c154, 0xe6ce80, 0x21b03b, 0xc95bba, 0xcccccc, 0xffffff,
};

namespace {

constexpr int PIC_W = 256;
constexpr int PIC_H = 192;
constexpr int SCREEN_W = 286;

const uint8_t register_mask[8] = { 0x03, 0xfb, 0x0f, 0xff, 0x07, 0x7f, 0x07, 0xff };

TMS9928A_state tms;
TMS9928A_interface config;          // the copy TMS9928A_configure keeps
rectangle visible_area;
bitmap *render_bitmap;
uint8_t *collision_map;             // PIC_W x PIC_H
uint8_t picture[PIC_W * PIC_H];     // colour numbers of the current mode's picture

inline int vmask() { return tms.vram_size - 1; }
inline uint8_t vram(int addr) { return tms.vMem[addr & vmask()]; }

typedef void (*renderer)();

// Fills a line of the picture from eight pattern bits, 1 bits fg and 0 bits bg.
inline void pattern8(uint8_t *out, uint8_t pattern, uint8_t fg, uint8_t bg)
{
	for (int b = 0; b < 8; b++)
		out[b] = (pattern & (0x80 >> b)) ? fg : bg;
}

inline void colour_pattern8(uint8_t *out, uint8_t pattern, uint8_t colour)
{
	pattern8(out, pattern, colour >> 4, colour & 15);
}

void draw_graphic1()
{
	for (int row = 0; row < 24; row++)
		for (int col = 0; col < 32; col++)
		{
			const uint8_t name = vram(tms.name_base + row * 32 + col);
			const uint8_t colour = vram(tms.colour_base + name / 8);
			for (int line = 0; line < 8; line++)
				colour_pattern8(&picture[(row * 8 + line) * PIC_W + col * 8], vram(tms.pattern_base + name * 8 + line), colour);
		}
}

void draw_graphic2()
{
	for (int row = 0; row < 24; row++)
		for (int col = 0; col < 32; col++)
		{
			const int n = vram(tms.name_base + row * 32 + col) + (row / 8) * 256;
			for (int line = 0; line < 8; line++)
				colour_pattern8(&picture[(row * 8 + line) * PIC_W + col * 8],
				                vram(tms.pattern_base + (n & tms.pattern_mask) * 8 + line),
				                vram(tms.colour_base + (n & tms.colour_mask) * 8 + line));
		}
}

// Text 1 and its variation, which differ only in the pattern address.
template <bool variation>
void draw_text1()
{
	const uint8_t fg = tms.Regs[7] >> 4;
	const uint8_t bg = tms.Regs[7] & 15;
	for (int row = 0; row < 24; row++)
		for (int line = 0; line < 8; line++)
		{
			uint8_t *out = &picture[(row * 8 + line) * PIC_W];
			memset(out, bg, 8);
			memset(out + 248, bg, 8);
			for (int col = 0; col < 40; col++)
			{
				const int name = vram(tms.name_base + row * 40 + col);
				const int index = variation ? ((((row / 8) << 8) | name) & tms.pattern_mask) : name;
				const uint8_t pattern = vram(tms.pattern_base + index * 8 + line);
				for (int b = 0; b < 6; b++)
					out[8 + col * 6 + b] = (pattern & (0x80 >> b)) ? fg : bg;
			}
		}
}

// Multicolour and its variation: blocks of 4 x 4 pixels from two colour bytes per cell.
template <bool variation>
void draw_multicolor()
{
	for (int row = 0; row < 24; row++)
		for (int col = 0; col < 32; col++)
		{
			const int name = vram(tms.name_base + row * 32 + col);
			for (int k = 0; k < 2; k++)
			{
				const int addr = variation
					? tms.pattern_base + ((name + (row / 8) * 256 + (row & 3) * 2) & tms.pattern_mask) * 8 + k
					: tms.pattern_base + name * 8 + (row & 3) * 2 + k;
				const uint8_t colour = vram(addr);
				for (int line = k * 4; line < k * 4 + 4; line++)
				{
					uint8_t *out = &picture[(row * 8 + line) * PIC_W + col * 8];
					memset(out, colour >> 4, 4);
					memset(out + 4, colour & 15, 4);
				}
			}
		}
}

void draw_bogus()
{
	const uint8_t fg = tms.Regs[7] >> 4;
	const uint8_t bg = tms.Regs[7] & 15;
	for (int y = 0; y < PIC_H; y++)
	{
		uint8_t *out = &picture[y * PIC_W];
		memset(out, bg, 8);
		for (int g = 0; g < 40; g++)
		{
			memset(out + 8 + g * 6, fg, 4);
			memset(out + 8 + g * 6 + 4, bg, 2);
		}
		memset(out + 248, bg, 8);
	}
}

struct mode_desc
{
	const char *name;
	renderer draw;
};

const mode_desc modes[8] = {
	{ "Mode 0 (GRAPHIC 1)", draw_graphic1 },
	{ "Mode 1 (TEXT 1)", draw_text1<false> },
	{ "Mode 2 (GRAPHIC 2)", draw_graphic2 },
	{ "Mode 1+2 (TEXT 1 variation)", draw_text1<true> },
	{ "Mode 3 (MULTICOLOR)", draw_multicolor<false> },
	{ "Mode 1+3 (BOGUS)", draw_bogus },
	{ "Mode 2+3 (MULTICOLOR variation)", draw_multicolor<true> },
	{ "Mode 1+2+3 (BOGUS)", draw_bogus },
};

int mode_index()
{
	const int m1 = (tms.Regs[1] >> 4) & 1;
	const int m2 = (tms.Regs[1] >> 3) & 1;
	const int m3 = (tms.model == 3 || tms.model == 4) ? (tms.Regs[0] >> 1) & 1 : 0;
	return m1 + 2 * m3 + 4 * m2;
}

void set_int(uint8_t level)
{
	if (level != tms.INT)
	{
		tms.INT = level;
		if (tms.int_callback != nullptr)
			tms.int_callback(tms.INT);
	}
}

// The picture's colour numbers through the pens into the render bitmap.
template <typename T>
void picture_to_bitmap(const uint32_t *pens)
{
	for (int y = 0; y < PIC_H; y++)
	{
		T *dst = static_cast<T *>(render_bitmap->base) + y * render_bitmap->rowpixels;
		const uint8_t *src = &picture[y * PIC_W];
		for (int x = 0; x < PIC_W; x++)
			dst[x] = T(pens[src[x]]);
	}
}

inline void plot(bitmap *bm, int x, int y, uint32_t pen)
{
	if (bm->bpp == 16)
		*BITMAP_ADDR16(bm, y, x) = uint16_t(pen);
	else if (bm->bpp == 32)
		*BITMAP_ADDR32(bm, y, x) = pen;
	else
		*BITMAP_ADDR8(bm, y, x) = uint8_t(pen);
}

void fill(bitmap *bm, const rectangle &area, const rectangle &clip, uint32_t value)
{
	const rectangle r = rect_intersect(area, clip);
	if (!rect_empty(r))
		bitmap_fill(bm, &r, value);
}

void clear_at_exit(running_machine *machine)
{
	(void)machine;
	tms.vMem = nullptr;
	tms.vram_size = 0;
	render_bitmap = nullptr;
	collision_map = nullptr;
}

} // namespace

const TMS9928A_state *TMS9928A_get_state()
{
	return &tms;
}

/***************************************************************************
    PORTS
***************************************************************************/

READ8_HANDLER(TMS9928A_vram_r)
{
	(void)offset;
	const uint8_t value = tms.ReadAhead;
	if (tms.vMem == nullptr)
		return value;
	tms.ReadAhead = tms.vMem[tms.Addr & vmask()];
	tms.Addr = (tms.Addr + 1) & vmask();
	tms.latch = 0;
	return value;
}

WRITE8_HANDLER(TMS9928A_vram_w)
{
	(void)offset;
	if (tms.vMem == nullptr)
		return;
	tms.vMem[tms.Addr & vmask()] = data;
	tms.ReadAhead = data;
	tms.latch = 0;
	tms.Addr = (tms.Addr + 1) & vmask();
}

READ8_HANDLER(TMS9928A_register_r)
{
	(void)offset;
	const uint8_t value = tms.StatusReg;
	tms.StatusReg = 0x1f;
	if (tms.INT)
	{
		tms.INT = 0;
		if (tms.int_callback != nullptr)
			tms.int_callback(0);
	}
	tms.latch = 0;
	return value;
}

WRITE8_HANDLER(TMS9928A_register_w)
{
	(void)offset;
	if (!tms.latch)
	{
		tms.FirstByte = data;
		tms.latch = 1;
		return;
	}
	if (data & 0x80)
		TMS9928A_write_register(data & 7, tms.FirstByte);
	else if (tms.vMem != nullptr)
	{
		tms.Addr = ((data << 8) | tms.FirstByte) & vmask();
		if (!(data & 0x40))
		{
			tms.ReadAhead = tms.vMem[tms.Addr];
			tms.Addr = (tms.Addr + 1) & vmask();
		}
	}
	tms.latch = 0;
}

void TMS9928A_write_register(int reg, uint8_t value)
{
	reg &= 7;
	value &= register_mask[reg];
	tms.Regs[reg] = value;
	logerror("TMS9928A: Reg %d = %02xh\n", reg, value);
	const int mask = vmask();
	const bool g2 = (tms.Regs[0] & 2) != 0;
	switch (reg)
	{
		case 0:
			if (g2)
			{
				tms.colour_base = ((tms.Regs[3] & 0x80) << 6) & mask;
				tms.colour_mask = ((tms.Regs[3] & 0x7f) << 3) | 7;
				tms.pattern_base = ((tms.Regs[4] & 4) << 11) & mask;
				tms.pattern_mask = ((tms.Regs[4] & 3) << 8) | (tms.colour_mask & 0xff);
			}
			else
			{
				tms.colour_base = (tms.Regs[3] << 6) & mask;
				tms.pattern_base = (tms.Regs[4] << 11) & mask;
			}
			break;
		case 1:
			set_int((value & 0x20) && (tms.StatusReg & 0x80) ? 1 : 0);
			break;
		case 2:
			tms.name_base = (value << 10) & mask;
			break;
		case 3:
			if (g2)
			{
				tms.colour_base = ((value & 0x80) << 6) & mask;
				tms.colour_mask = ((value & 0x7f) << 3) | 7;
			}
			else
				tms.colour_base = (value << 6) & mask;
			tms.pattern_mask = ((tms.Regs[4] & 3) << 8) | (tms.colour_mask & 0xff);
			break;
		case 4:
			if (g2)
			{
				tms.pattern_mask = ((value & 3) << 8) | (tms.colour_mask & 0xff);
				tms.pattern_base = ((value & 4) << 11) & mask;
			}
			else
				tms.pattern_base = (value << 11) & mask;
			break;
		case 5:
			tms.sprite_attr_base = (value << 7) & mask;
			break;
		case 6:
			tms.sprite_pattern_base = (value << 11) & mask;
			break;
		default:
			break;
	}
	if (reg < 2)
		logerror("TMS9928A: %s\n", modes[mode_index()].name);
}

/***************************************************************************
    CONTROL
***************************************************************************/

void TMS9928A_configure(const TMS9928A_interface *intf)
{
	config = *intf;
}

void TMS9928A_set_sprite_limit(int limit)
{
	tms.sprite_limit = limit;
}

const rectangle *TMS9928A_get_visible_area()
{
	return &visible_area;
}

void TMS9928A_reset()
{
	memset(tms.Regs, 0, sizeof(tms.Regs));
	tms.StatusReg = 0;
	tms.latch = 0;
	tms.FirstByte = 0;
	tms.ReadAhead = 0;
	tms.Addr = 0;
	tms.INT = 0;
	tms.colour_base = tms.pattern_base = tms.name_base = 0;
	tms.sprite_attr_base = tms.sprite_pattern_base = 0;
	tms.colour_mask = tms.pattern_mask = 0;
}

void TMS9928A_post_load()
{
	for (int reg = 0; reg < 8; reg++)
		TMS9928A_write_register(reg, tms.Regs[reg]);
	if (tms.int_callback != nullptr)
		tms.int_callback(tms.INT);
}

int TMS9928A_interrupt()
{
	if (video_skip_this_frame() && (tms.Regs[1] & 0x50) == 0x40)
		TMS9928A_sprites(current_machine, nullptr, nullptr);
	tms.StatusReg |= 0x80;
	set_int((tms.Regs[1] & 0x20) ? 1 : 0);
	return tms.INT;
}

/***************************************************************************
    MACHINE CONFIGURATION AND VIDEO
***************************************************************************/

void machine_config_tms9928a(machine_config *mconfig)
{
	mconfig->video_attributes = VIDEO_TYPE_RASTER;
	screen_config *screen = &mconfig->screen[0];
	if (screen->tag == nullptr)
		screen->tag = "main";
	screen->defstate.width = SCREEN_W;
	screen->defstate.height = 243;
	screen->defstate.visarea = { 3, 282, 18, 227 };
	screen->defstate.format = BITMAP_FORMAT_INDEXED16;
	mconfig->total_colors = 16;
	mconfig->palette_init = TMS9928A_palette_init;
	mconfig->video_start = TMS9928A_video_start;
	mconfig->video_update = TMS9928A_video_update;
}

void TMS9928A_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	(void)color_prom;
	for (int i = 0; i < 16; i++)
		palette_entry_set_color(machine->palette_object, i, TMS9928A_palette[i]);
}

void TMS9928A_video_start(running_machine *machine)
{
	if (config.vram_size != 4096 && config.vram_size != 8192 && config.vram_size != 16384)
		fatalerror("Fatal error: %s (%s:%d)", "4, 8 or 16 kB vram please", SOURCE_FILE, __LINE__);

	tms = TMS9928A_state{};
	tms.model = config.model;
	tms.vram_size = config.vram_size;
	tms.int_callback = config.int_callback;
	const bool pal = (tms.model == 2 || tms.model == 4);
	tms.border_top = pal ? 51 : 27;
	tms.border_bottom = pal ? 51 : 24;
	tms.border_x = config.border_x > 15 ? 15 : (config.border_x < 0 ? 0 : config.border_x);
	tms.border_y = config.border_y < 0 ? 0 : config.border_y;

	visible_area.min_x = 15 - tms.border_x;
	visible_area.max_x = 270 + tms.border_x;
	visible_area.min_y = tms.border_top - (tms.border_y < tms.border_top ? tms.border_y : tms.border_top);
	visible_area.max_y = tms.border_top + 191 + (tms.border_y < tms.border_bottom ? tms.border_y : tms.border_bottom);

	screen_state *screen = &machine->screens[0];
	if (screen->width == SCREEN_W && screen->height == 243)
		video_screen_configure(0, SCREEN_W, tms.border_top + PIC_H + tms.border_bottom, &visible_area, screen->refresh);

	tms.vMem = static_cast<uint8_t *>(restrack_malloc(tms.vram_size, SOURCE_FILE, __LINE__));
	memset(tms.vMem, 0, tms.vram_size);
	collision_map = static_cast<uint8_t *>(restrack_malloc(PIC_W * PIC_H, SOURCE_FILE, __LINE__));
	memset(collision_map, 0, PIC_W * PIC_H);
	render_bitmap = restrack_bitmap_alloc(PIC_W, PIC_H, bitmap_format(screen->format), SOURCE_FILE, __LINE__);

	TMS9928A_reset();
	tms.sprite_limit = 1;

	static const char MODULE[] = "tms9928a";
	for (int i = 0; i < 8; i++)
	{
		char name[16];
		snprintf(name, sizeof(name), "tms.Regs[%d]", i);
		state_save_register_memory(MODULE, 0, name, &tms.Regs[i], 1, 1);
		state_save_register_limits(&tms.Regs[i], uint8_t(0), register_mask[i]);
	}
	state_save_register_item(MODULE, 0, tms.StatusReg);
	state_save_register_item(MODULE, 0, tms.ReadAhead);
	state_save_register_item(MODULE, 0, tms.FirstByte);
	state_save_register_item(MODULE, 0, tms.latch);
	state_save_register_item(MODULE, 0, tms.Addr);
	state_save_register_item(MODULE, 0, tms.INT);
	state_save_register_memory(MODULE, 0, "tms.vMem", tms.vMem, 1, tms.vram_size);
	// the address indexes video memory; the flags are single bits
	state_save_register_limits(&tms.Addr, int32_t(0), int32_t(tms.vram_size - 1));
	state_save_register_limits(&tms.latch, uint8_t(0), uint8_t(1));
	state_save_register_limits(&tms.INT, uint8_t(0), uint8_t(1));

	chip_clear_at_exit(clear_at_exit);
}

void TMS9928A_sprites(running_machine *machine, bitmap *bm, const rectangle *cliprect)
{
	if (tms.vMem == nullptr)
		return;
	const int size = (tms.Regs[1] & 2) ? 16 : 8;
	const int mag = tms.Regs[1] & 1;
	const uint32_t *pens = (machine != nullptr) ? machine->pen_table : nullptr;
	if (pens == nullptr)
		bm = nullptr;
	rectangle clip = { 0, -1, 0, -1 };
	if (bm != nullptr)
	{
		clip = bitmap_rect(bm);
		if (cliprect != nullptr)
			clip = rect_intersect(clip, *cliprect);
	}

	uint8_t budget[PIC_H];
	memset(budget, 4, sizeof(budget));
	tms.StatusReg = 0x80;
	memset(collision_map, 0, PIC_W * PIC_H);
	int fifth_line = 255;
	int fifth_number = 0;
	bool fifth_found = false;

	int i;
	for (i = 0; i < 32; i++)
	{
		const int attr = tms.sprite_attr_base + 4 * i;
		int y = vram(attr);
		if (y == 0xd0)
			break;
		y = (y > 0xd0) ? y - 255 : y + 1;
		int x = vram(attr + 1);
		int pattern = vram(attr + 2);
		if (size == 16)
			pattern &= 0xfc;
		const uint8_t flags = vram(attr + 3);
		const int colour = flags & 15;
		if (flags & 0x80)
			x -= 32;
		const int pataddr = tms.sprite_pattern_base + pattern * 8;

		for (int r = 0; r < size; r++)
		{
			const uint16_t bits = uint16_t((vram(pataddr + r) << 8) | vram(pataddr + r + 16));
			for (int dup = 0; dup <= mag; dup++)
			{
				const int line = mag ? y + 2 * r + dup : y + r;
				if (line < 0 || line >= PIC_H)
					continue;
				if (budget[line] > 0)
					budget[line]--;
				else
				{
					if (line < fifth_line)
					{
						fifth_line = line;
						fifth_number = i;
					}
					fifth_found = true;
					if (tms.sprite_limit)
						continue;
				}
				uint8_t *map = &collision_map[line * PIC_W];
				const bool draw_line = bm != nullptr && colour != 0 && line + tms.border_top >= clip.min_y && line + tms.border_top <= clip.max_y;
				for (int b = 0; b < size; b++)
				{
					if (!(bits & (0x8000 >> b)))
						continue;
					for (int w = 0; w <= mag; w++)
					{
						const int px = mag ? x + 2 * b + w : x + b;
						if (px < 0 || px >= PIC_W)
							continue;
						if (map[px] & 1)
							tms.StatusReg |= 0x20;
						else
							map[px] |= 1;
						if (colour != 0 && !(map[px] & 2))
						{
							map[px] |= 2;
							if (draw_line && px + 15 >= clip.min_x && px + 15 <= clip.max_x)
								plot(bm, px + 15, line + tms.border_top, pens[colour]);
						}
					}
				}
			}
		}
	}
	if (fifth_found)
		tms.StatusReg |= 0x40 | fifth_number;
	else
		tms.StatusReg |= (i < 32) ? i : 31;
}

uint32_t TMS9928A_video_update(running_machine *machine, int screen, bitmap *bm, const rectangle *cliprect)
{
	(void)screen;
	const int c = (tms.Regs[7] & 15) ? (tms.Regs[7] & 15) : 1;
	palette_entry_set_color(machine->palette_object, 0, TMS9928A_palette[c]);
	const uint32_t *pens = machine->pen_table;
	const rectangle clip = rect_intersect(bitmap_rect(bm), *cliprect);

	if (!(tms.Regs[1] & 0x40))
	{
		fill(bm, clip, clip, pens[c]);
		return 0;
	}

	modes[mode_index()].draw();
	if (render_bitmap->bpp == 32)
		picture_to_bitmap<uint32_t>(pens);
	else if (render_bitmap->bpp == 16)
		picture_to_bitmap<uint16_t>(pens);
	else
		picture_to_bitmap<uint8_t>(pens);
	copybitmap(bm, render_bitmap, 0, 0, 15, tms.border_top, &clip, TRANS_OPAQUE, 0);

	const int top = tms.border_top;
	const int bottom = tms.border_bottom;
	fill(bm, { 0, SCREEN_W - 1, 0, top - 1 }, clip, c);
	fill(bm, { 0, SCREEN_W - 1, top + PIC_H, top + bottom + PIC_H - 1 }, clip, c);
	fill(bm, { 0, 14, top, top + PIC_H - 1 }, clip, c);
	fill(bm, { 271, SCREEN_W - 1, top, top + PIC_H - 1 }, clip, c);

	if ((tms.Regs[1] & 0x50) == 0x40)
		TMS9928A_sprites(machine, bm, &clip);
	return 0;
}
