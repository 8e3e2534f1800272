// CDP1869 video interface.
//
// The display is drawn character by character from the home address on; a page
// memory address past the configured page memory shows character 0xFF. Pixels land only
// inside the clip rectangle.
#include "video/cdp1869.h"

#include <cstring>

#include "cpuintrf.h"
#include "emupal.h"
#include "kivo.h"
#include "sound/cdp1869.h"
#include "state.h"
#include "utilpal.h"
#include "video/vidchip.h"

static const char SOURCE_FILE[] = "src/emu/video/cdp1869";

namespace {

cdp1869_state cdp1869;
cdp1869_colour_func colour_bits;

// R(X) of the running CPU: register 3 is X, registers 7-22 are R0-RF.
uint16_t read_rx()
{
	const int x = int(activecpu_get_info_int(CPUINFO_INT_REGISTER + 3)) & 0x0f;
	return uint16_t(activecpu_get_info_int(CPUINFO_INT_REGISTER + 7 + x));
}

uint16_t page_address()
{
	return cdp1869.dblpage ? uint16_t(cdp1869.pma & 0x7ff) : uint16_t(cdp1869.pma & 0x3ff);
}

uint8_t colour_index(uint8_t bits)
{
	uint8_t index;
	switch (cdp1869.col & 3)
	{
		case 0: index = bits & 7; break;
		case 1: index = uint8_t((bits & 4) | ((bits & 1) << 1) | ((bits & 2) >> 1)); break;
		default: index = uint8_t(((bits & 2) >> 1) | ((bits & 4) >> 1) | ((bits & 1) << 2)); break;
	}
	if (cdp1869.cfc)
		index = uint8_t(index + 8 * (cdp1869.bkg & 7) + 8);
	return index;
}

template <typename T>
void draw_page(bitmap *bm, const rectangle &clip, const uint32_t *pens)
{
	const bool ntsc = cdp1869.ntsc_pal == CDP1869_NTSC;
	const int h = (cdp1869.line16 && !cdp1869.dblpage) ? 16 : (cdp1869.line9 ? 8 : 9);
	const int pitch = cdp1869.fresvert ? h : 2 * h;
	const int cols = cdp1869.freshorz ? 40 : 20;
	const int rows = (ntsc ? 192 : 216) / pitch;
	int pagesize = cols * rows * (cdp1869.dblpage ? 2 : 1);
	if (cdp1869.line16)
		pagesize *= 2;
	const int pixel_w = cdp1869.freshorz ? 1 : 2;
	const int pixel_h = cdp1869.fresvert ? 1 : 2;

	uint16_t a = cdp1869.hma;
	for (int r = 0; r < rows; r++)
		for (int c = 0; c < cols; c++)
		{
			const uint8_t code = (a < cdp1869.pramsize) ? cdp1869.pram[a] : 0xff;
			const int x0 = 54 + c * 6 * pixel_w + (ntsc ? 6 : 0);
			for (int k = 0; k < h; k++)
			{
				const uint16_t addr = uint16_t(k < 8 ? code * 8 + k : code * 8 + 0x800 + (k - 8));
				const uint8_t data = cdp1869.cram[addr & (CDP1869_CHARRAM_MAX - 1)];
				const uint8_t bits = colour_bits ? colour_bits(data, addr, a) : 0;
				const uint32_t pen = pens[colour_index(bits)];
				const int y0 = 44 + pitch * r + k * pixel_h - (ntsc ? 8 : 0);
				for (int b = 0; b < 6; b++)
				{
					if (!(data & (0x20 >> b)))
						continue;
					for (int dy = 0; dy < pixel_h; dy++)
					{
						const int y = y0 + dy;
						if (y < clip.min_y || y > clip.max_y)
							continue;
						T *row = static_cast<T *>(bm->base) + y * bm->rowpixels;
						for (int dx = 0; dx < pixel_w; dx++)
						{
							const int x = x0 + b * pixel_w + dx;
							if (x >= clip.min_x && x <= clip.max_x)
								row[x] = T(pen);
						}
					}
				}
			}
			a++;
			if (a == pagesize)
				a = 0;
		}
}

} // namespace

const cdp1869_state *cdp1869_get_state()
{
	return &cdp1869;
}

void cdp1869_configure(const cdp1869_interface *intf)
{
	if (intf->charram_size > CDP1869_CHARRAM_MAX)
		fatalerror("Fatal error: %s (%s:%d)", "CDP1869 character memory larger than 4096 bytes", SOURCE_FILE, __LINE__);
	if (intf->pageram_size > CDP1869_PAGERAM_MAX)
		fatalerror("Fatal error: %s (%s:%d)", "CDP1869 page memory larger than 2048 bytes", SOURCE_FILE, __LINE__);
	cdp1869 = cdp1869_state{};
	if (intf->charrom_region != REGION_INVALID)
	{
		const uint8_t *base = memory_region_base(intf->charrom_region);
		uint32_t length = memory_region_length(intf->charrom_region);
		if (length > intf->charram_size)
			length = intf->charram_size;
		if (base != nullptr)
			memcpy(cdp1869.cram, base, length);
	}
	cdp1869.ntsc_pal = intf->pal_ntsc;
	cdp1869.cramsize = intf->charram_size;
	cdp1869.pramsize = intf->pageram_size;
	colour_bits = intf->get_colour_bits;
}

void cdp1869_video_start(running_machine *machine)
{
	(void)machine;
	static const char MODULE[] = "cdp1869";
	state_save_register_item(MODULE, 0, cdp1869.ntsc_pal);
	state_save_register_item(MODULE, 0, cdp1869.dispoff);
	state_save_register_item(MODULE, 0, cdp1869.fresvert);
	state_save_register_item(MODULE, 0, cdp1869.freshorz);
	state_save_register_item(MODULE, 0, cdp1869.dblpage);
	state_save_register_item(MODULE, 0, cdp1869.line16);
	state_save_register_item(MODULE, 0, cdp1869.line9);
	state_save_register_item(MODULE, 0, cdp1869.cmem);
	state_save_register_item(MODULE, 0, cdp1869.cfc);
	state_save_register_item(MODULE, 0, cdp1869.col);
	state_save_register_item(MODULE, 0, cdp1869.bkg);
	state_save_register_item(MODULE, 0, cdp1869.pma);
	state_save_register_item(MODULE, 0, cdp1869.hma);
	state_save_register_item_array(MODULE, 0, cdp1869.cram);
	state_save_register_item_array(MODULE, 0, cdp1869.pram);
	state_save_register_item(MODULE, 0, cdp1869.cramsize);
	state_save_register_item(MODULE, 0, cdp1869.pramsize);
	// loaded addresses, colours and sizes stay within what they index
	state_save_register_limits(&cdp1869.ntsc_pal, 0, 1);
	state_save_register_limits(&cdp1869.col, uint8_t(0), uint8_t(3));
	state_save_register_limits(&cdp1869.bkg, uint8_t(0), uint8_t(7));
	state_save_register_limits(&cdp1869.pma, uint16_t(0), uint16_t(0x7ff));
	state_save_register_limits(&cdp1869.hma, uint16_t(0), uint16_t(0x7fc));
	state_save_register_limits(&cdp1869.cramsize, 0, int32_t(CDP1869_CHARRAM_MAX));
	state_save_register_limits(&cdp1869.pramsize, 0, int32_t(CDP1869_PAGERAM_MAX));
}

void cdp1869_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	(void)color_prom;
	palette_t *palette = machine->palette_object;
	for (int i = 0; i < 8; i++)
		palette_entry_set_color(palette, i, MAKE_RGB((i & 4) ? 0xff : 0, (i & 1) ? 0xff : 0, (i & 2) ? 0xff : 0));
	for (int c = 0; c < 8; c++)
		for (int l = 0; l < 8; l++)
		{
			const int y = ((l & 4) ? 30 : 0) + ((l & 1) ? 59 : 0) + ((l & 2) ? 11 : 0);
			const uint8_t v = uint8_t(y * 255 / 100);
			palette_entry_set_color(palette, 8 + 8 * c + l, MAKE_RGB((c & 4) ? v : 0, (c & 1) ? v : 0, (c & 2) ? v : 0));
		}
}

WRITE8_HANDLER(cdp1869_out3_w)
{
	(void)offset;
	cdp1869.freshorz = (data >> 7) & 1;
	cdp1869.dispoff = (data >> 4) & 1;
	cdp1869.col = (data >> 5) & 3;
	cdp1869.cfc = (data >> 3) & 1;
	cdp1869.bkg = data & 7;
}

void cdp1869_out4_bus(uint16_t word)
{
	cdp1869_set_toneamp(0, word & 0x0f);
	cdp1869_set_tonefreq(0, (word >> 4) & 7);
	cdp1869_set_toneoff(0, (word >> 7) & 1);
	cdp1869_set_tonediv(0, (word >> 8) & 0x7f);
}

void cdp1869_out5_bus(uint16_t word)
{
	cdp1869.cmem = word & 1;
	cdp1869.line9 = (word >> 3) & 1;
	cdp1869.line16 = (word >> 5) & 1;
	cdp1869.dblpage = (word >> 6) & 1;
	cdp1869.fresvert = (word >> 7) & 1;
	cdp1869_set_wnamp(0, (word >> 8) & 0x0f);
	cdp1869_set_wnfreq(0, (word >> 12) & 7);
	cdp1869_set_wnoff(0, (word >> 15) & 1);
}

void cdp1869_out6_bus(uint16_t word)
{
	cdp1869.pma = word & 0x7ff;
}

void cdp1869_out7_bus(uint16_t word)
{
	cdp1869.hma = word & 0x7fc;
}

WRITE8_HANDLER(cdp1869_out4_w) { (void)offset; (void)data; cdp1869_out4_bus(read_rx()); }
WRITE8_HANDLER(cdp1869_out5_w) { (void)offset; (void)data; cdp1869_out5_bus(read_rx()); }
WRITE8_HANDLER(cdp1869_out6_w) { (void)offset; (void)data; cdp1869_out6_bus(read_rx()); }
WRITE8_HANDLER(cdp1869_out7_w) { (void)offset; (void)data; cdp1869_out7_bus(read_rx()); }

READ8_HANDLER(cdp1869_pageram_r)
{
	const uint16_t addr = cdp1869.cmem ? page_address() : uint16_t(offset & (CDP1869_PAGERAM_MAX - 1));
	return cdp1869.pram[addr];
}

WRITE8_HANDLER(cdp1869_pageram_w)
{
	const uint16_t addr = cdp1869.cmem ? page_address() : uint16_t(offset & (CDP1869_PAGERAM_MAX - 1));
	cdp1869.pram[addr] = data;
}

uint16_t cdp1869_char_address(offs_t offset)
{
	uint16_t addr = uint16_t((offset & 7) | (cdp1869.pram[page_address()] << 3));
	if ((offset & 8) && ((cdp1869.line16 && !cdp1869.dblpage) || !cdp1869.line9))
		addr = uint16_t(addr + 0x800);
	return addr;
}

READ8_HANDLER(cdp1869_charram_r)
{
	if (!cdp1869.cmem)
		return 0xff;
	return cdp1869.cram[cdp1869_char_address(offset)];
}

WRITE8_HANDLER(cdp1869_charram_w)
{
	if (cdp1869.cmem)
		cdp1869.cram[cdp1869_char_address(offset)] = data;
}

uint32_t cdp1869_video_update(running_machine *machine, int screen, bitmap *bm, const rectangle *cliprect)
{
	(void)screen;
	const rectangle clip = rect_intersect(*cliprect, bitmap_rect(bm));
	if (rect_empty(clip))
		return 0;
	bitmap_fill(bm, &clip, palette_get_black_pen(machine));
	if (cdp1869.dispoff)
		return 0;
	const bool ntsc = cdp1869.ntsc_pal == CDP1869_NTSC;
	const rectangle window = rect_intersect({ 30, 323, 10, ntsc ? 251 : 303 }, clip);
	if (rect_empty(window))
		return 0;
	const uint32_t *pens = machine->pen_table;
	bitmap_fill(bm, &window, pens[cdp1869.bkg & 7]);
	if (bm->bpp == 32)
		draw_page<uint32_t>(bm, clip, pens);
	else if (bm->bpp == 16)
		draw_page<uint16_t>(bm, clip, pens);
	return 0;
}
