// Generic video handlers: the shared video memory areas, their read and write handlers,
// sprite buffering, palette-RAM writers, colour-PROM palettes, the generic video starts
// and flip-screen control.
#include "video/generic.h"

#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"
#include "tilemap.h"
#include "video.h"
// mconfig.h carries its own copy of rectangle
#include "bitmap.h"
#include "utilpal.h"

static const char SOURCE_FILE[] = "src/emu/video/generic";

/***************************************************************************
    SHARED MEMORY AREAS
***************************************************************************/

uint8_t *videoram;
size_t videoram_size;
uint8_t *colorram;
uint8_t *dirtybuffer;

uint8_t *spriteram;
uint16_t *spriteram16;
uint32_t *spriteram32;
size_t spriteram_size;
uint8_t *spriteram_2;
uint16_t *spriteram16_2;
uint32_t *spriteram32_2;
size_t spriteram_2_size;

uint8_t *buffered_spriteram;
uint16_t *buffered_spriteram16;
uint32_t *buffered_spriteram32;
uint8_t *buffered_spriteram_2;
uint16_t *buffered_spriteram16_2;
uint32_t *buffered_spriteram32_2;

uint8_t *paletteram;
uint8_t *paletteram_2;
uint16_t *paletteram16;
uint16_t *paletteram16_2;
uint32_t *paletteram32;

bitmap *tmpbitmap;

int flip_screen_x;
int flip_screen_y;

namespace {

// Tilemap flip attributes.
constexpr int TILEMAP_FLIPX = 0x01;
constexpr int TILEMAP_FLIPY = 0x02;

// Colour components narrower than 8 bits, widened by repeating their top bits.
inline uint8_t pal2bit(uint32_t bits) { return uint8_t((bits & 3) * 0x55); }
inline uint8_t pal3bit(uint32_t bits) { bits &= 7; return uint8_t((bits << 5) | (bits << 2) | (bits >> 1)); }
inline uint8_t pal4bit(uint32_t bits) { return uint8_t((bits & 15) * 0x11); }
inline uint8_t pal5bit(uint32_t bits) { bits &= 31; return uint8_t((bits << 3) | (bits >> 2)); }

inline void set_color(uint32_t pen, uint8_t r, uint8_t g, uint8_t b)
{
	palette_entry_set_color(current_machine->palette_object, pen, MAKE_RGB(r, g, b));
}

// The stored word of a 16-bit write; set bits of mem_mask keep the old value.
inline void combine_word(uint16_t *target, uint16_t data, uint16_t mem_mask)
{
	*target = uint16_t((*target & mem_mask) | (data & ~mem_mask));
}

// Colour words of the byte layouts: a pair in either order, or two split RAMs.
inline uint16_t pair_le(offs_t offset)
{
	return uint16_t(paletteram[offset & ~1u] | (paletteram[offset | 1] << 8));
}

inline uint16_t pair_be(offs_t offset)
{
	return uint16_t((paletteram[offset & ~1u] << 8) | paletteram[offset | 1]);
}

inline uint16_t split_word(offs_t offset)
{
	return uint16_t(paletteram[offset] | (paletteram_2[offset] << 8));
}

// Decoders of the 16-bit layouts, named after the layout (bit 15 first).
void set_xBBBBBGGGGGRRRRR(uint32_t pen, uint16_t data) { set_color(pen, pal5bit(data >> 0), pal5bit(data >> 5), pal5bit(data >> 10)); }
void set_xBBBBBRRRRRGGGGG(uint32_t pen, uint16_t data) { set_color(pen, pal5bit(data >> 5), pal5bit(data >> 0), pal5bit(data >> 10)); }
void set_xRRRRRGGGGGBBBBB(uint32_t pen, uint16_t data) { set_color(pen, pal5bit(data >> 10), pal5bit(data >> 5), pal5bit(data >> 0)); }
void set_xGGGGGRRRRRBBBBB(uint32_t pen, uint16_t data) { set_color(pen, pal5bit(data >> 5), pal5bit(data >> 10), pal5bit(data >> 0)); }
void set_xGGGGGBBBBBRRRRR(uint32_t pen, uint16_t data) { set_color(pen, pal5bit(data >> 0), pal5bit(data >> 10), pal5bit(data >> 5)); }
void set_RRRRRGGGGGBBBBBx(uint32_t pen, uint16_t data) { set_color(pen, pal5bit(data >> 11), pal5bit(data >> 6), pal5bit(data >> 1)); }
void set_xxxxBBBBGGGGRRRR(uint32_t pen, uint16_t data) { set_color(pen, pal4bit(data >> 0), pal4bit(data >> 4), pal4bit(data >> 8)); }
void set_xxxxBBBBRRRRGGGG(uint32_t pen, uint16_t data) { set_color(pen, pal4bit(data >> 4), pal4bit(data >> 0), pal4bit(data >> 8)); }
void set_xxxxRRRRBBBBGGGG(uint32_t pen, uint16_t data) { set_color(pen, pal4bit(data >> 8), pal4bit(data >> 0), pal4bit(data >> 4)); }
void set_xxxxRRRRGGGGBBBB(uint32_t pen, uint16_t data) { set_color(pen, pal4bit(data >> 8), pal4bit(data >> 4), pal4bit(data >> 0)); }
void set_RRRRGGGGBBBBxxxx(uint32_t pen, uint16_t data) { set_color(pen, pal4bit(data >> 12), pal4bit(data >> 8), pal4bit(data >> 4)); }

void set_RRRRGGGGBBBBRGBx(uint32_t pen, uint16_t data)
{
	uint32_t r = ((data >> 11) & 0x1e) | ((data >> 3) & 0x01);
	uint32_t g = ((data >> 7) & 0x1e) | ((data >> 2) & 0x01);
	uint32_t b = ((data >> 3) & 0x1e) | ((data >> 1) & 0x01);
	set_color(pen, pal5bit(r), pal5bit(g), pal5bit(b));
}

void set_IIIIRRRRGGGGBBBB(uint32_t pen, uint16_t data)
{
	static const uint8_t ztable[16] = { 0x0, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb, 0xc, 0xd, 0xe, 0xf, 0x10, 0x11 };
	uint32_t i = ztable[(data >> 12) & 15];
	set_color(pen, uint8_t(((data >> 8) & 15) * i), uint8_t(((data >> 4) & 15) * i), uint8_t(((data >> 0) & 15) * i));
}

// Flips the visible area of the first screen on the axes whose flip state changed, and
// reconfigures the screen; mirroring is its own inverse, so the area always stays the
// configured one mirrored on the axes that are flipped.
void updateflip(bool changed_x, bool changed_y)
{
	running_machine *machine = current_machine;
	tilemap_set_flip(nullptr, (flip_screen_x ? TILEMAP_FLIPX : 0) | (flip_screen_y ? TILEMAP_FLIPY : 0));

	const screen_state *screen = &machine->screens[0];
	rectangle visarea = screen->visarea;
	if (changed_x)
	{
		int32_t temp = screen->width - 1 - visarea.min_x;
		visarea.min_x = screen->width - 1 - visarea.max_x;
		visarea.max_x = temp;
	}
	if (changed_y)
	{
		int32_t temp = screen->height - 1 - visarea.min_y;
		visarea.min_y = screen->height - 1 - visarea.max_y;
		visarea.max_y = temp;
	}
	video_screen_configure(0, screen->width, screen->height, &visarea, screen->refresh);
}

// A bitmap of the first screen's size and format, owned by the current tracking level.
bitmap *alloc_screen_bitmap(running_machine *machine, int line)
{
	const screen_state *screen = &machine->screens[0];
	return restrack_bitmap_alloc(screen->width, screen->height, bitmap_format(screen->format), SOURCE_FILE, line);
}

} // namespace

/***************************************************************************
    START, PALETTES AND UPDATE
***************************************************************************/

void generic_video_init(running_machine *machine)
{
	(void)machine;
	videoram = nullptr;
	videoram_size = 0;
	colorram = nullptr;
	dirtybuffer = nullptr;

	spriteram = nullptr;
	spriteram16 = nullptr;
	spriteram32 = nullptr;
	spriteram_size = 0;
	spriteram_2 = nullptr;
	spriteram16_2 = nullptr;
	spriteram32_2 = nullptr;
	spriteram_2_size = 0;

	buffered_spriteram = nullptr;
	buffered_spriteram16 = nullptr;
	buffered_spriteram32 = nullptr;
	buffered_spriteram_2 = nullptr;
	buffered_spriteram16_2 = nullptr;
	buffered_spriteram32_2 = nullptr;

	tmpbitmap = nullptr;
	flip_screen_x = flip_screen_y = 0;
}

void video_start_generic(running_machine *machine)
{
	if (videoram_size == 0)
		fatalerror("Fatal error: %s (%s:%d)", "VIDEO_START(generic) requires non-zero videoram_size", SOURCE_FILE, __LINE__);

	// everything starts dirty, and again after a state load
	dirtybuffer = static_cast<uint8_t *>(restrack_malloc(videoram_size, SOURCE_FILE, __LINE__));
	memset(dirtybuffer, 1, videoram_size);
	tmpbitmap = alloc_screen_bitmap(machine, __LINE__);
	state_save_register_postload(generic_mark_all_dirty);
}

void video_start_generic_bitmapped(running_machine *machine)
{
	tmpbitmap = alloc_screen_bitmap(machine, __LINE__);
	// the bitmap's rows, padding included, as one save-state item
	state_save_register_memory("video", 0, "tmpbitmap", tmpbitmap->base, uint8_t(tmpbitmap->bpp / 8),
	                           uint32_t(tmpbitmap->rowpixels) * uint32_t(tmpbitmap->height));
}

uint32_t generic_bitmapped_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect)
{
	(void)screen;
	(void)cliprect;
	copybitmap(dest, tmpbitmap, 0, 0, 0, 0, &machine->screens[0].visarea, 0, 0);
	return 0;
}

void palette_init_black_and_white(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	(void)color_prom;
	palette_entry_set_color(machine->palette_object, 0, RGB_BLACK);
	palette_entry_set_color(machine->palette_object, 1, RGB_WHITE);
}

void palette_init_RRRR_GGGG_BBBB(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom)
{
	(void)colortable;
	uint32_t total = machine->config->total_colors;
	for (uint32_t i = 0; i < total; i++)
	{
		uint8_t gun[3];
		for (int c = 0; c < 3; c++)
		{
			uint8_t bits = color_prom[i + c * total];
			gun[c] = uint8_t(((bits >> 0) & 1) * 0x0e + ((bits >> 1) & 1) * 0x1f + ((bits >> 2) & 1) * 0x43 + ((bits >> 3) & 1) * 0x8f);
		}
		palette_entry_set_color(machine->palette_object, i, MAKE_RGB(gun[0], gun[1], gun[2]));
	}
}

void generic_mark_all_dirty()
{
	if (dirtybuffer != nullptr)
		memset(dirtybuffer, 1, videoram_size);
}

/***************************************************************************
    VIDEO, COLOUR AND SPRITE RAM
***************************************************************************/

READ8_HANDLER( videoram_r )
{
	return videoram[offset];
}

WRITE8_HANDLER( videoram_w )
{
	dirtybuffer[offset] = 1;
	videoram[offset] = data;
}

READ8_HANDLER( colorram_r )
{
	return colorram[offset];
}

WRITE8_HANDLER( colorram_w )
{
	dirtybuffer[offset] = 1;
	colorram[offset] = data;
}

READ8_HANDLER( spriteram_r )
{
	return spriteram[offset];
}

WRITE8_HANDLER( spriteram_w )
{
	spriteram[offset] = data;
}

READ16_HANDLER( spriteram16_r )
{
	(void)mem_mask;
	return spriteram16[offset];
}

WRITE16_HANDLER( spriteram16_w )
{
	combine_word(&spriteram16[offset], data, mem_mask);
}

READ8_HANDLER( spriteram_2_r )
{
	return spriteram_2[offset];
}

WRITE8_HANDLER( spriteram_2_w )
{
	spriteram_2[offset] = data;
}

WRITE8_HANDLER( buffer_spriteram_w )
{
	(void)offset;
	(void)data;
	memcpy(buffered_spriteram, spriteram, spriteram_size);
}

WRITE16_HANDLER( buffer_spriteram16_w )
{
	(void)offset;
	(void)data;
	(void)mem_mask;
	memcpy(buffered_spriteram16, spriteram16, spriteram_size);
}

WRITE32_HANDLER( buffer_spriteram32_w )
{
	(void)offset;
	(void)data;
	(void)mem_mask;
	memcpy(buffered_spriteram32, spriteram32, spriteram_size);
}

WRITE8_HANDLER( buffer_spriteram_2_w )
{
	(void)offset;
	(void)data;
	memcpy(buffered_spriteram_2, spriteram_2, spriteram_2_size);
}

WRITE16_HANDLER( buffer_spriteram16_2_w )
{
	(void)offset;
	(void)data;
	(void)mem_mask;
	memcpy(buffered_spriteram16_2, spriteram16_2, spriteram_2_size);
}

WRITE32_HANDLER( buffer_spriteram32_2_w )
{
	(void)offset;
	(void)data;
	(void)mem_mask;
	memcpy(buffered_spriteram32_2, spriteram32_2, spriteram_2_size);
}

void buffer_spriteram(const uint8_t *ptr, int length)
{
	memcpy(buffered_spriteram, ptr, size_t(length));
}

void buffer_spriteram_2(const uint8_t *ptr, int length)
{
	memcpy(buffered_spriteram_2, ptr, size_t(length));
}

/***************************************************************************
    FLIP SCREEN
***************************************************************************/

void flip_screen_set(int on)
{
	flip_screen_x_set(on);
	flip_screen_y_set(on);
}

void flip_screen_x_set(int on)
{
	int value = on ? ~0 : 0;
	if (value == flip_screen_x)
		return;
	flip_screen_x = value;
	updateflip(true, false);
}

void flip_screen_y_set(int on)
{
	int value = on ? ~0 : 0;
	if (value == flip_screen_y)
		return;
	flip_screen_y = value;
	updateflip(false, true);
}

/***************************************************************************
    PALETTE RAM
***************************************************************************/

READ8_HANDLER( paletteram_r )
{
	return paletteram[offset];
}

READ8_HANDLER( paletteram_2_r )
{
	return paletteram_2[offset];
}

READ16_HANDLER( paletteram16_word_r )
{
	(void)mem_mask;
	return paletteram16[offset];
}

READ16_HANDLER( paletteram16_2_word_r )
{
	(void)mem_mask;
	return paletteram16_2[offset];
}

READ32_HANDLER( paletteram32_r )
{
	(void)mem_mask;
	return paletteram32[offset];
}

WRITE8_HANDLER( paletteram_BBGGGRRR_w )
{
	paletteram[offset] = data;
	set_color(offset, pal3bit(data >> 0), pal3bit(data >> 3), pal2bit(data >> 6));
}

WRITE8_HANDLER( paletteram_RRRGGGBB_w )
{
	paletteram[offset] = data;
	set_color(offset, pal3bit(data >> 5), pal3bit(data >> 2), pal2bit(data >> 0));
}

WRITE8_HANDLER( paletteram_BBGGRRII_w )
{
	paletteram[offset] = data;
	uint32_t i = data & 3;
	set_color(offset, uint8_t(((((data >> 2) & 3) << 2) | i) * 0x11),
	                  uint8_t(((((data >> 4) & 3) << 2) | i) * 0x11),
	                  uint8_t(((((data >> 6) & 3) << 2) | i) * 0x11));
}

// The byte-pair and split writers: store the byte, then decode the pen's whole word.
#define PALETTE_PAIR_WRITER(layout, order) \
	WRITE8_HANDLER( paletteram_##layout##_##order##_w ) \
	{ \
		paletteram[offset] = data; \
		set_##layout(offset / 2, pair_##order(offset)); \
	}

#define PALETTE_SPLIT_WRITERS(layout) \
	WRITE8_HANDLER( paletteram_##layout##_split1_w ) \
	{ \
		paletteram[offset] = data; \
		set_##layout(offset, split_word(offset)); \
	} \
	WRITE8_HANDLER( paletteram_##layout##_split2_w ) \
	{ \
		paletteram_2[offset] = data; \
		set_##layout(offset, split_word(offset)); \
	}

PALETTE_PAIR_WRITER(xBBBBBGGGGGRRRRR, le)
PALETTE_PAIR_WRITER(xBBBBBGGGGGRRRRR, be)
PALETTE_SPLIT_WRITERS(xBBBBBGGGGGRRRRR)
PALETTE_SPLIT_WRITERS(xBBBBBRRRRRGGGGG)
PALETTE_PAIR_WRITER(xRRRRRGGGGGBBBBB, le)
PALETTE_PAIR_WRITER(xxxxBBBBGGGGRRRR, le)
PALETTE_PAIR_WRITER(xxxxBBBBGGGGRRRR, be)
PALETTE_SPLIT_WRITERS(xxxxBBBBGGGGRRRR)
PALETTE_PAIR_WRITER(xxxxBBBBRRRRGGGG, le)
PALETTE_PAIR_WRITER(xxxxBBBBRRRRGGGG, be)
PALETTE_SPLIT_WRITERS(xxxxBBBBRRRRGGGG)
PALETTE_SPLIT_WRITERS(xxxxRRRRBBBBGGGG)
PALETTE_PAIR_WRITER(xxxxRRRRGGGGBBBB, le)
PALETTE_PAIR_WRITER(xxxxRRRRGGGGBBBB, be)
PALETTE_PAIR_WRITER(RRRRGGGGBBBBxxxx, be)
PALETTE_SPLIT_WRITERS(RRRRGGGGBBBBxxxx)

// The 16-bit writers: masked store of the word, then decode it.
#define PALETTE_WORD_WRITER(layout) \
	WRITE16_HANDLER( paletteram16_##layout##_word_w ) \
	{ \
		combine_word(&paletteram16[offset], data, mem_mask); \
		set_##layout(offset, paletteram16[offset]); \
	}

PALETTE_WORD_WRITER(xBBBBBGGGGGRRRRR)
PALETTE_WORD_WRITER(xRRRRRGGGGGBBBBB)
PALETTE_WORD_WRITER(xGGGGGRRRRRBBBBB)
PALETTE_WORD_WRITER(xGGGGGBBBBBRRRRR)
PALETTE_WORD_WRITER(RRRRRGGGGGBBBBBx)
PALETTE_WORD_WRITER(RRRRGGGGBBBBRGBx)
PALETTE_WORD_WRITER(xxxxBBBBGGGGRRRR)
PALETTE_WORD_WRITER(xxxxBBBBRRRRGGGG)
PALETTE_WORD_WRITER(xxxxRRRRGGGGBBBB)
PALETTE_WORD_WRITER(RRRRGGGGBBBBxxxx)
PALETTE_WORD_WRITER(IIIIRRRRGGGGBBBB)

WRITE16_HANDLER( paletteram16_xrgb_word_be_w )
{
	combine_word(&paletteram16[offset], data, mem_mask);
	uint32_t color = (uint32_t(paletteram16[offset & ~1u]) << 16) | paletteram16[offset | 1];
	set_color(offset / 2, uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color));
}

WRITE16_HANDLER( paletteram16_xbgr_word_be_w )
{
	combine_word(&paletteram16[offset], data, mem_mask);
	uint32_t color = (uint32_t(paletteram16[offset & ~1u]) << 16) | paletteram16[offset | 1];
	set_color(offset / 2, uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16));
}
