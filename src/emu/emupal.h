// The machine's colours: the palette object sized from the configuration, the pens
// written into screen pixels, shadow and highlight maps, the old-style colour table and
// colour-table objects.
#pragma once

#include <cstdint>

#include "kivo.h"
#include "utilpal.h"

struct running_machine;
struct gfx_element;
struct tilemap;

// Shadow presets selected by palette_set_shadow_mode.
constexpr int SHADOW_PRESET_SHADOW = 0;
constexpr int SHADOW_PRESET_HIGHLIGHT = 1;
constexpr int SHADOW_PRESET_SHADOW2 = 2;
constexpr int SHADOW_PRESET_HIGHLIGHT2 = 3;

// A driver's colour table: few base colours, every palette entry pointing at one.
struct colortable_t
{
	running_machine *machine;
	uint32_t entries;        // the configuration's total colours
	uint32_t palentries;     // base colours
	uint16_t *raw;           // base colour index of each entry
	rgb_t *palette;          // base colours; 0x80FFFFFF until set
};

// The 32-bit pen of each colour-table entry (the pens themselves without a colour
// table). The running machine declares the field with 16-bit entries; it holds 32-bit pens.
inline uint32_t *machine_colortable_pens(const running_machine *machine)
{
	return reinterpret_cast<uint32_t *>(machine->colortable_remapped);
}
// Sets the pen table and its length (kept by the palette code once it has started).
void set_machine_colortable_pens(running_machine *machine, uint32_t *pens, uint32_t count);

void palette_start(running_machine *machine);
void palette_setup_colortable(running_machine *machine);
// Entries of the pen table machine_colortable_pens gives; 0 before the set-up.
uint32_t palette_pen_count(const running_machine *machine);

uint32_t palette_get_black_pen(running_machine *machine);
uint32_t palette_get_white_pen(running_machine *machine);

void palette_set_shadow_factor(running_machine *machine, float factor);
void palette_set_highlight_factor(running_machine *machine, float factor);
void palette_set_shadow_mode(running_machine *machine, int mode);
// Refills a direct-colour preset with each channel offset (clamped to -255..255); with
// noclip a channel keeps only its low 8 bits instead of being clamped to 0-255.
void palette_set_shadow_drgb32(running_machine *machine, int mode, int dr, int dg, int db, int noclip);

colortable_t *colortable_alloc(running_machine *machine, uint32_t palentries);
void colortable_entry_set_value(colortable_t *ctable, uint32_t entry, uint16_t value);
uint16_t colortable_entry_get_value(colortable_t *ctable, uint32_t entry);
void colortable_palette_set_color(colortable_t *ctable, uint32_t entry, rgb_t color);
rgb_t colortable_palette_get_color(colortable_t *ctable, uint32_t entry);
// Bit k set: pen k of the element's colour maps to the base colour.
uint32_t colortable_get_transpen_mask(colortable_t *ctable, const gfx_element *gfx, uint32_t color, uint32_t transcolor);
void colortable_configure_tilemap_groups(colortable_t *ctable, tilemap *tmap, const gfx_element *gfx, uint32_t transcolor);
