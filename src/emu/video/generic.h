// Generic video handlers and the video memory areas shared by drivers: video, colour,
// sprite and palette RAM, sprite buffering, palette-RAM writers for the common colour
// layouts, colour-PROM palettes, a temporary bitmap and flip-screen control.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

/***************************************************************************
    SHARED MEMORY AREAS
***************************************************************************/

extern uint8_t *videoram;
extern size_t videoram_size;
extern uint8_t *colorram;
extern uint8_t *dirtybuffer;            // one byte per video RAM byte; 1 = redraw

extern uint8_t *spriteram;
extern uint16_t *spriteram16;
extern uint32_t *spriteram32;
extern size_t spriteram_size;           // bytes, for all three views
extern uint8_t *spriteram_2;
extern uint16_t *spriteram16_2;
extern uint32_t *spriteram32_2;
extern size_t spriteram_2_size;

extern uint8_t *buffered_spriteram;
extern uint16_t *buffered_spriteram16;
extern uint32_t *buffered_spriteram32;
extern uint8_t *buffered_spriteram_2;
extern uint16_t *buffered_spriteram16_2;
extern uint32_t *buffered_spriteram32_2;

extern uint8_t *paletteram;
extern uint8_t *paletteram_2;           // high bytes of the split layouts
extern uint16_t *paletteram16;
extern uint16_t *paletteram16_2;
extern uint32_t *paletteram32;

extern bitmap *tmpbitmap;

extern int flip_screen_x;               // 0 or all ones
extern int flip_screen_y;

/***************************************************************************
    START, PALETTES AND UPDATE
***************************************************************************/

// Clears everything above but the palette RAM pointers; runs at the start of a run.
void generic_video_init(running_machine *machine);

void video_start_generic(running_machine *machine);
void video_start_generic_bitmapped(running_machine *machine);
uint32_t generic_bitmapped_video_update(running_machine *machine, int screen, bitmap *dest, const rectangle *cliprect);

void palette_init_black_and_white(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
void palette_init_RRRR_GGGG_BBBB(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);

void generic_mark_all_dirty();

/***************************************************************************
    VIDEO, COLOUR AND SPRITE RAM
***************************************************************************/

READ8_HANDLER( videoram_r );
WRITE8_HANDLER( videoram_w );
READ8_HANDLER( colorram_r );
WRITE8_HANDLER( colorram_w );

READ8_HANDLER( spriteram_r );
WRITE8_HANDLER( spriteram_w );
READ16_HANDLER( spriteram16_r );
WRITE16_HANDLER( spriteram16_w );
READ8_HANDLER( spriteram_2_r );
WRITE8_HANDLER( spriteram_2_w );

WRITE8_HANDLER( buffer_spriteram_w );
WRITE16_HANDLER( buffer_spriteram16_w );
WRITE32_HANDLER( buffer_spriteram32_w );
WRITE8_HANDLER( buffer_spriteram_2_w );
WRITE16_HANDLER( buffer_spriteram16_2_w );
WRITE32_HANDLER( buffer_spriteram32_2_w );
void buffer_spriteram(const uint8_t *ptr, int length);
void buffer_spriteram_2(const uint8_t *ptr, int length);

/***************************************************************************
    FLIP SCREEN
***************************************************************************/

void flip_screen_set(int on);
void flip_screen_x_set(int on);
void flip_screen_y_set(int on);

/***************************************************************************
    PALETTE RAM
***************************************************************************/

READ8_HANDLER( paletteram_r );
READ8_HANDLER( paletteram_2_r );
READ16_HANDLER( paletteram16_word_r );
READ16_HANDLER( paletteram16_2_word_r );
READ32_HANDLER( paletteram32_r );

// one byte per pen
WRITE8_HANDLER( paletteram_BBGGGRRR_w );
WRITE8_HANDLER( paletteram_RRRGGGBB_w );
WRITE8_HANDLER( paletteram_BBGGRRII_w );

// byte pairs (le: high byte at the odd offset, be: at the even one) and split RAMs
WRITE8_HANDLER( paletteram_xBBBBBGGGGGRRRRR_le_w );
WRITE8_HANDLER( paletteram_xBBBBBGGGGGRRRRR_be_w );
WRITE8_HANDLER( paletteram_xBBBBBGGGGGRRRRR_split1_w );
WRITE8_HANDLER( paletteram_xBBBBBGGGGGRRRRR_split2_w );
WRITE8_HANDLER( paletteram_xBBBBBRRRRRGGGGG_split1_w );
WRITE8_HANDLER( paletteram_xBBBBBRRRRRGGGGG_split2_w );
WRITE8_HANDLER( paletteram_xRRRRRGGGGGBBBBB_le_w );
WRITE8_HANDLER( paletteram_xxxxBBBBGGGGRRRR_le_w );
WRITE8_HANDLER( paletteram_xxxxBBBBGGGGRRRR_be_w );
WRITE8_HANDLER( paletteram_xxxxBBBBGGGGRRRR_split1_w );
WRITE8_HANDLER( paletteram_xxxxBBBBGGGGRRRR_split2_w );
WRITE8_HANDLER( paletteram_xxxxBBBBRRRRGGGG_le_w );
WRITE8_HANDLER( paletteram_xxxxBBBBRRRRGGGG_be_w );
WRITE8_HANDLER( paletteram_xxxxBBBBRRRRGGGG_split1_w );
WRITE8_HANDLER( paletteram_xxxxBBBBRRRRGGGG_split2_w );
WRITE8_HANDLER( paletteram_xxxxRRRRBBBBGGGG_split1_w );
WRITE8_HANDLER( paletteram_xxxxRRRRBBBBGGGG_split2_w );
WRITE8_HANDLER( paletteram_xxxxRRRRGGGGBBBB_le_w );
WRITE8_HANDLER( paletteram_xxxxRRRRGGGGBBBB_be_w );
WRITE8_HANDLER( paletteram_RRRRGGGGBBBBxxxx_be_w );
WRITE8_HANDLER( paletteram_RRRRGGGGBBBBxxxx_split1_w );
WRITE8_HANDLER( paletteram_RRRRGGGGBBBBxxxx_split2_w );

// one 16-bit word per pen
WRITE16_HANDLER( paletteram16_xBBBBBGGGGGRRRRR_word_w );
WRITE16_HANDLER( paletteram16_xRRRRRGGGGGBBBBB_word_w );
WRITE16_HANDLER( paletteram16_xGGGGGRRRRRBBBBB_word_w );
WRITE16_HANDLER( paletteram16_xGGGGGBBBBBRRRRR_word_w );
WRITE16_HANDLER( paletteram16_RRRRRGGGGGBBBBBx_word_w );
WRITE16_HANDLER( paletteram16_RRRRGGGGBBBBRGBx_word_w );
WRITE16_HANDLER( paletteram16_xxxxBBBBGGGGRRRR_word_w );
WRITE16_HANDLER( paletteram16_xxxxBBBBRRRRGGGG_word_w );
WRITE16_HANDLER( paletteram16_xxxxRRRRGGGGBBBB_word_w );
WRITE16_HANDLER( paletteram16_RRRRGGGGBBBBxxxx_word_w );
WRITE16_HANDLER( paletteram16_IIIIRRRRGGGGBBBB_word_w );

// a pair of 16-bit words per pen, forming a 32-bit colour
WRITE16_HANDLER( paletteram16_xrgb_word_be_w );
WRITE16_HANDLER( paletteram16_xbgr_word_be_w );
