// CDP1869 video interface: an 8-colour text display from a page memory of character
// codes and a character memory of 6-pixel-wide patterns, in NTSC or PAL timing, and the
// output handlers that also program the chip's tone and noise generator.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct bitmap;
struct rectangle;

constexpr int CDP1869_NTSC = 0;
constexpr int CDP1869_PAL = 1;
constexpr uint16_t CDP1869_CHARRAM_MAX = 4096;
constexpr uint16_t CDP1869_PAGERAM_MAX = 2048;
constexpr int CDP1869_PENS = 72;

// Colour bits (0-7) of a character line: the pattern byte, its character memory
// address and the page memory address of the character.
typedef uint8_t (*cdp1869_colour_func)(uint8_t cramdata, uint16_t cramaddr, uint16_t pramaddr);

struct cdp1869_interface
{
	int32_t pal_ntsc;              // CDP1869_NTSC or CDP1869_PAL
	int32_t charrom_region;        // 0x80 for none
	uint16_t charram_size;         // at most 4096
	uint16_t pageram_size;         // at most 2048
	cdp1869_colour_func get_colour_bits;
};

void cdp1869_configure(const cdp1869_interface *intf);
void cdp1869_video_start(running_machine *machine);
void cdp1869_palette_init(running_machine *machine, uint16_t *colortable, const uint8_t *color_prom);
uint32_t cdp1869_video_update(running_machine *machine, int screen, bitmap *bm, const rectangle *cliprect);

// Output instructions 3-7; outputs 4-7 take the CPU's R(X) from the address bus.
WRITE8_HANDLER(cdp1869_out3_w);
WRITE8_HANDLER(cdp1869_out4_w);
WRITE8_HANDLER(cdp1869_out5_w);
WRITE8_HANDLER(cdp1869_out6_w);
WRITE8_HANDLER(cdp1869_out7_w);
// What outputs 4-7 do with the address-bus value.
void cdp1869_out4_bus(uint16_t word);
void cdp1869_out5_bus(uint16_t word);
void cdp1869_out6_bus(uint16_t word);
void cdp1869_out7_bus(uint16_t word);

READ8_HANDLER(cdp1869_pageram_r);
WRITE8_HANDLER(cdp1869_pageram_w);
READ8_HANDLER(cdp1869_charram_r);
WRITE8_HANDLER(cdp1869_charram_w);
uint16_t cdp1869_char_address(offs_t offset);

// The chip's state, for tests and debugging views.
struct cdp1869_state
{
	int32_t ntsc_pal;
	int32_t dispoff;
	int32_t fresvert;
	int32_t freshorz;
	int32_t dblpage;
	int32_t line16;
	int32_t line9;
	int32_t cmem;
	int32_t cfc;
	uint8_t col;
	uint8_t bkg;
	uint16_t pma;
	uint16_t hma;
	uint8_t cram[CDP1869_CHARRAM_MAX];
	uint8_t pram[CDP1869_PAGERAM_MAX];
	int32_t cramsize;
	int32_t pramsize;
};
const cdp1869_state *cdp1869_get_state();
