// Jaleco Naughty Boy video: see video/naughtyb.h.
#include "video/naughtyb.h"

#include <algorithm>
#include <cstring>

#include "audio/pleiads.h"
#include "drawgfx.h"
#include "inptport.h"
#include "kivo.h"
#include "restrack.h"
#include "utilpal.h"
#include "video/generic.h"
#include "video/resnet.h"

constexpr int CELLS_X = 68, CELLS_Y = 28;
constexpr offs_t VIDEORAM_SIZE = 0x800;

uint8_t *naughtyb_videoram2;
uint8_t *naughtyb_scrollreg;
int naughtyb_cocktail;

static uint8_t videoreg;
static uint32_t palette_bank;
static uint32_t char_bank;
static bitmap *work;

void palette_init_naughtyb(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	if (color_prom == nullptr)
		return;
	static const int resistances[2] = { 270, 0 };
	double w[2], unused_g[2], unused_b[2];
	compute_resistor_weights(0, 255, -1.0, 2, resistances, w, 270, 270, 2, resistances, unused_g, 270, 270,
		2, resistances, unused_b, 270, 270);
	for (uint32_t n = 0; n < 256; n++)
	{
		const uint8_t p1 = color_prom[n], p2 = color_prom[n + 256];
		const auto gun = [&](int bit) { return uint8_t(int(w[0] * ((p1 >> bit) & 1) + w[1] * ((p2 >> bit) & 1) + 0.5)); };
		palette_entry_set_color(machine->palette_object, n, MAKE_RGB(gun(0), gun(2), gun(1)));
	}
	for (uint32_t b = 0; b < 4; b++)
		for (uint32_t c = 0; c < 8; c++)
			for (uint32_t p = 0; p < 4; p++)
			{
				colortable[32 * b + 4 * c + p] = uint16_t(c + 64 * b + 8 * p);
				colortable[128 + 32 * b + 4 * c + p] = uint16_t(c + 32 + 64 * b + 8 * p);
			}
}

void video_start_naughtyb(running_machine *machine)
{
	(void)machine;
	videoreg = 0;
	palette_bank = 0;
	char_bank = 0;
	naughtyb_cocktail = 0;
	dirtybuffer = static_cast<uint8_t *>(restrack_malloc(VIDEORAM_SIZE, __FILE__, __LINE__));
	memset(dirtybuffer, 1, VIDEORAM_SIZE);
	work = restrack_bitmap_alloc(8 * CELLS_X, 8 * CELLS_Y, BITMAP_FORMAT_INDEXED16, __FILE__, __LINE__);
}

WRITE8_HANDLER(naughtyb_videoram2_w)
{
	offset &= VIDEORAM_SIZE - 1;
	if (naughtyb_videoram2[offset] != data)
	{
		dirtybuffer[offset] = 1;
		naughtyb_videoram2[offset] = data;
	}
}

static void set_videoreg(uint8_t data, int char_bank_bit)
{
	pleiads_sound_control_c_w(0, data);
	if (((videoreg ^ data) & 0x0f) == 0)
		return;
	videoreg = data;
	naughtyb_cocktail = (input_port_read_by_index(2) & 0x80) && (data & 1);
	palette_bank = (data >> 1) & 3;
	char_bank = (data >> char_bank_bit) & 1;
	memset(dirtybuffer, 1, VIDEORAM_SIZE);
}

WRITE8_HANDLER(naughtyb_videoreg_w)
{
	(void)offset;
	set_videoreg(data, 2);
}

WRITE8_HANDLER(popflame_videoreg_w)
{
	(void)offset;
	set_videoreg(data, 3);
}

static rectangle clip_to(const rectangle *cliprect, int min_x, int max_x)
{
	return { std::max(cliprect->min_x, min_x), std::min(cliprect->max_x, max_x), cliprect->min_y, cliprect->max_y };
}

uint32_t video_update_naughtyb(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	const rectangle all = { 0, 8 * CELLS_X - 1, 0, 8 * CELLS_Y - 1 };
	const int flip = naughtyb_cocktail ? 1 : 0;
	for (int offs = int(VIDEORAM_SIZE) - 1; offs >= 0; offs--)
	{
		if (!dirtybuffer[offs])
			continue;
		dirtybuffer[offs] = 0;
		int col, row;
		if (offs < 0x700)
		{
			col = offs % 64;
			row = offs / 64;
		}
		else
		{
			col = 64 + (offs - 0x700) % 4;
			row = (offs - 0x700) / 4;
		}
		if (flip)
		{
			col = offs < 0x700 ? 63 - col : 67 - ((offs - 0x700) % 4);
			row = 27 - row;
		}
		const uint8_t bg = naughtyb_videoram2[offs], fg = videoram[offs];
		drawgfx(work, machine->gfx[0], char_bank * 256 + bg, (bg >> 5) | (palette_bank << 3), flip, flip,
			8 * col, 8 * row, &all, TRANS_OPAQUE, 0);
		drawgfx(work, machine->gfx[1], char_bank * 256 + fg, (fg >> 5) | (palette_bank << 3), flip, flip,
			8 * col, 8 * row, &all, TRANS_PEN, 0);
	}

	const rectangle left = clip_to(cliprect, 0, 15), right = clip_to(cliprect, 272, 287), middle = clip_to(cliprect, 16, 271);
	copybitmap(dest, work, 0, 0, -528, 0, &left, TRANS_OPAQUE, 0);
	copybitmap(dest, work, 0, 0, -240, 0, &right, TRANS_OPAQUE, 0);
	const int scroll = flip ? *naughtyb_scrollreg - 239 : 16 - *naughtyb_scrollreg;
	copyscrollbitmap(dest, work, 1, &scroll, 0, nullptr, &middle, TRANS_OPAQUE, 0);
	return 0;
}
