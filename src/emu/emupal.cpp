// The machine's colours: palette start with pens and shadow maps, the old-style colour
// table built by the driver's palette-init callback, and colour-table objects.
#include "emupal.h"

#include <cstring>

#include "drawgfx.h"
#include "kivo.h"
#include "mconfig.h"
#include "restrack.h"
#include "state.h"
#include "tilemap.h"

static const char SOURCE_FILE[] = "src/emu/emupal";

namespace {

constexpr uint32_t SHADOW_MAP_ENTRIES = 65536;
constexpr uint32_t RGB_SHADOW_ENTRIES = 32768;
// Offsets no request can carry: the next request always fills the preset.
constexpr int16_t PRESET_NOT_FROM_OFFSETS = 0x7fff;

struct shadow_preset_record
{
	uint32_t *pens;
	int16_t dr, dg, db;      // offsets last used to fill it
	uint8_t noclip;
};

struct palette_state
{
	bitmap_format format;
	uint32_t shadow_group;
	uint32_t highlight_group;
	uint32_t black_pen;
	uint32_t white_pen;
	shadow_preset_record shadow_preset[4];  // shadow, highlight, second shadow, second highlight
	rgb_t *save_pen;
	float *save_bright;
	uint32_t pen_count;                     // entries of the machine's pen table
};

inline palette_state *get_state(running_machine *machine)
{
	return static_cast<palette_state *>(machine->palette_private);
}

inline uint32_t expand5(uint32_t c)
{
	return (c << 3) | (c >> 2);
}

// Packs 8-bit channels in the screen's direct format.
inline uint32_t pack_rgb(bitmap_format format, uint32_t r, uint32_t g, uint32_t b)
{
	if (format == BITMAP_FORMAT_RGB32)
		return (r << 16) | (g << 8) | b;
	return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
}

inline uint32_t clamp255(int32_t value)
{
	return (value < 0) ? 0 : (value > 255) ? 255 : uint32_t(value);
}

// A 15-bit-indexed map of each colour scaled by the factor.
void palette_configure_rgb_shadows(palette_state *state, int mode, float factor)
{
	shadow_preset_record *preset = &state->shadow_preset[mode];
	int32_t f = int32_t(factor * 256.0f);
	for (uint32_t i = 0; i < RGB_SHADOW_ENTRIES; i++)
	{
		uint32_t r = clamp255((int32_t(expand5((i >> 10) & 31)) * f) >> 8);
		uint32_t g = clamp255((int32_t(expand5((i >> 5) & 31)) * f) >> 8);
		uint32_t b = clamp255((int32_t(expand5(i & 31)) * f) >> 8);
		preset->pens[i] = pack_rgb(state->format, r, g, b);
	}
	preset->dr = preset->dg = preset->db = PRESET_NOT_FROM_OFFSETS;
}

// The same colour in another palette group, for pens below the colour count.
void fill_indexed_shadow_map(uint32_t *pens, uint32_t total_colors, uint32_t group)
{
	for (uint32_t pen = 0; pen < SHADOW_MAP_ENTRIES; pen++)
		pens[pen] = (pen < total_colors) ? pen + total_colors * group : pen;
}

// One 65,536-pen allocation serves two presets: the same map for indexed screens, two
// halves for direct colour.
void allocate_shadow_maps(running_machine *machine, palette_state *state, int first, int second, uint32_t group, float factor)
{
	uint32_t *pens = static_cast<uint32_t *>(restrack_malloc(SHADOW_MAP_ENTRIES * sizeof(uint32_t), SOURCE_FILE, __LINE__));
	if (state->format == BITMAP_FORMAT_INDEXED16)
	{
		fill_indexed_shadow_map(pens, machine->config->total_colors, group);
		state->shadow_preset[first].pens = pens;
		state->shadow_preset[second].pens = pens;
	}
	else
	{
		memset(pens, 0, SHADOW_MAP_ENTRIES * sizeof(uint32_t));
		state->shadow_preset[first].pens = pens;
		state->shadow_preset[second].pens = pens + RGB_SHADOW_ENTRIES;
		palette_configure_rgb_shadows(state, first, factor);
	}
}

void palette_presave()
{
	running_machine *machine = current_machine;
	palette_state *state = get_state(machine);
	for (uint32_t index = 0; index < machine->config->total_colors; index++)
	{
		state->save_pen[index] = palette_entry_get_color(machine->palette_object, index);
		state->save_bright[index] = palette_entry_get_contrast(machine->palette_object, index);
	}
}

void palette_postload()
{
	running_machine *machine = current_machine;
	palette_state *state = get_state(machine);
	for (uint32_t index = 0; index < machine->config->total_colors; index++)
	{
		palette_entry_set_color(machine->palette_object, index, state->save_pen[index]);
		palette_entry_set_contrast(machine->palette_object, index, state->save_bright[index]);
	}
}

void palette_exit(running_machine *machine)
{
	if (machine->palette_object != nullptr)
		palette_deref(machine->palette_object);
	machine->palette_object = nullptr;
}

} // namespace

/***************************************************************************
    START
***************************************************************************/

void palette_start(running_machine *machine)
{
	const machine_config *config = machine->config;
	palette_state *state = static_cast<palette_state *>(restrack_malloc(sizeof(palette_state), SOURCE_FILE, __LINE__));
	memset(state, 0, sizeof(*state));
	for (shadow_preset_record &preset : state->shadow_preset)
		preset.dr = preset.dg = preset.db = PRESET_NOT_FROM_OFFSETS;
	machine->palette_private = state;
	add_exit_callback(machine, palette_exit);

	state->format = bitmap_format(machine->screens[0].format);
	switch (state->format)
	{
		case BITMAP_FORMAT_INVALID:
			return;
		case BITMAP_FORMAT_INDEXED16:
		case BITMAP_FORMAT_RGB15:
		case BITMAP_FORMAT_RGB32:
			if (config->total_colors == 0)
				return;
			break;
		default:
			fatalerror("Unsupported screen bitmap format!");
	}

	uint32_t numgroups = 1;
	if (config->video_attributes & VIDEO_HAS_SHADOWS)
		state->shadow_group = numgroups++;
	if (config->video_attributes & VIDEO_HAS_HIGHLIGHTS)
		state->highlight_group = numgroups++;
	if (uint64_t(config->total_colors) * numgroups > 65536)
		fatalerror("Fatal error: %s (%s:%d)", "Error: palette has more than 65536 colors.", SOURCE_FILE, __LINE__);

	machine->palette_object = palette_alloc(config->total_colors, numgroups);
	if (machine->palette_object == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "Failed to allocate system palette", SOURCE_FILE, __LINE__);
	palette_t *palette = machine->palette_object;
	if (state->shadow_group != 0)
		palette_group_set_contrast(palette, state->shadow_group, 0.6f);
	if (state->highlight_group != 0)
		palette_group_set_contrast(palette, state->highlight_group, 1.6666666f);

	// black, red, green, yellow, blue, magenta, cyan, white, repeating
	for (uint32_t index = 0; index < config->total_colors; index++)
		palette_entry_set_color(palette, index, MAKE_RGB((index & 1) ? 0xff : 0x00, (index & 2) ? 0xff : 0x00, (index & 4) ? 0xff : 0x00));

	switch (state->format)
	{
		case BITMAP_FORMAT_RGB15:
			state->black_pen = 0x0000;
			state->white_pen = 0x7fff;
			machine->pen_table = const_cast<uint32_t *>(palette_get_adjusted_rgb15(palette));
			break;
		case BITMAP_FORMAT_RGB32:
			state->black_pen = 0x000000;
			state->white_pen = 0xffffff;
			machine->pen_table = const_cast<uint32_t *>(palette_get_adjusted_colors(palette));
			break;
		default:
		{
			// a palette filling all 65,536 pens has no 16-bit pen for its own black
			state->black_pen = palette_get_black_entry(palette);
			state->white_pen = palette_get_white_entry(palette);
			if (state->black_pen > 0xffff)
				state->black_pen = 0;
			if (state->white_pen > 0xffff)
				state->white_pen = 0x10000;
			uint32_t count = config->total_colors * numgroups + 2;
			uint32_t *pens = static_cast<uint32_t *>(restrack_malloc(count * sizeof(uint32_t), SOURCE_FILE, __LINE__));
			for (uint32_t index = 0; index < count; index++)
				pens[index] = index;
			machine->pen_table = pens;
			break;
		}
	}

	if (config->video_attributes & VIDEO_HAS_SHADOWS)
		allocate_shadow_maps(machine, state, SHADOW_PRESET_SHADOW, SHADOW_PRESET_SHADOW2, state->shadow_group, 0.6f);
	if (config->video_attributes & VIDEO_HAS_HIGHLIGHTS)
		allocate_shadow_maps(machine, state, SHADOW_PRESET_HIGHLIGHT, SHADOW_PRESET_HIGHLIGHT2, state->highlight_group, 1.6666666f);
	machine->shadow_pens = state->shadow_preset[SHADOW_PRESET_SHADOW].pens;

	state->save_pen = static_cast<rgb_t *>(restrack_malloc(config->total_colors * sizeof(rgb_t), SOURCE_FILE, __LINE__));
	state->save_bright = static_cast<float *>(restrack_malloc(config->total_colors * sizeof(float), SOURCE_FILE, __LINE__));
	state_save_register_memory("globals", 0, "palette->save_pen", state->save_pen, 4, config->total_colors);
	state_save_register_memory("globals", 0, "palette->save_bright", state->save_bright, 4, config->total_colors);
	state_save_register_presave(palette_presave);
	state_save_register_postload(palette_postload);
}

void set_machine_colortable_pens(running_machine *machine, uint32_t *pens, uint32_t count)
{
	machine->colortable_remapped = reinterpret_cast<uint16_t *>(pens);
	palette_state *state = get_state(machine);
	if (state != nullptr)
		state->pen_count = (pens != nullptr) ? count : 0;
}

uint32_t palette_pen_count(const running_machine *machine)
{
	const palette_state *state = static_cast<const palette_state *>(machine->palette_private);
	return (state != nullptr && machine_colortable_pens(machine) != nullptr) ? state->pen_count : 0;
}

void palette_setup_colortable(running_machine *machine)
{
	const machine_config *config = machine->config;
	uint32_t colors = 0;
	if (machine->palette_object != nullptr)
		colors = palette_get_num_colors(machine->palette_object) * palette_get_num_groups(machine->palette_object);
	uint32_t length = config->colortable_length;

	uint32_t *pens = nullptr;
	machine->colortable_game = nullptr;
	if (length > 0)
	{
		if (colors == 0)
			fatalerror("Fatal error: %s (%s:%d)", "palette_setup_colortable(): a colour table needs a palette, and the machine has none", SOURCE_FILE, __LINE__);
		machine->colortable_game = static_cast<uint16_t *>(restrack_malloc(length * sizeof(uint16_t), SOURCE_FILE, __LINE__));
		for (uint32_t index = 0; index < length; index++)
			machine->colortable_game[index] = uint16_t(index % colors);
		pens = static_cast<uint32_t *>(restrack_malloc(length * sizeof(uint32_t), SOURCE_FILE, __LINE__));
	}

	if (config->palette_init != nullptr)
		config->palette_init(machine, machine->colortable_game, memory_region_base(REGION_PROMS));

	for (uint32_t index = 0; index < length; index++)
		pens[index] = machine->pen_table[machine->colortable_game[index]];
	set_machine_colortable_pens(machine, (length > 0) ? pens : machine->pen_table, (length > 0) ? length : colors);

	// the element sets start at their decode entries' first colours
	const gfx_decode_entry *decode = config->gfx_decode;
	if (decode != nullptr)
		for (int slot = 0; slot < MAX_GFX_ELEMENTS && decode[slot].region != -1; slot++)
			if (machine->gfx[slot] != nullptr)
				machine->gfx[slot]->color_base = decode[slot].first_color;
}

/***************************************************************************
    PENS AND SHADOWS
***************************************************************************/

uint32_t palette_get_black_pen(running_machine *machine)
{
	palette_state *state = get_state(machine);
	return (state != nullptr) ? state->black_pen : 0;
}

uint32_t palette_get_white_pen(running_machine *machine)
{
	palette_state *state = get_state(machine);
	return (state != nullptr) ? state->white_pen : 0;
}

void palette_set_shadow_factor(running_machine *machine, float factor)
{
	palette_state *state = get_state(machine);
	if (state->shadow_group != 0)
		palette_group_set_contrast(machine->palette_object, state->shadow_group, factor);
}

void palette_set_highlight_factor(running_machine *machine, float factor)
{
	palette_state *state = get_state(machine);
	if (state->highlight_group != 0)
		palette_group_set_contrast(machine->palette_object, state->highlight_group, factor);
}

void palette_set_shadow_mode(running_machine *machine, int mode)
{
	machine->shadow_pens = get_state(machine)->shadow_preset[mode & 3].pens;
}

void palette_set_shadow_drgb32(running_machine *machine, int mode, int dr, int dg, int db, int noclip)
{
	palette_state *state = get_state(machine);
	shadow_preset_record *preset = &state->shadow_preset[mode & 3];
	// only the direct-colour maps that exist take offsets
	if (preset->pens == nullptr || state->format == BITMAP_FORMAT_INDEXED16)
		return;

	auto clamp_offset = [](int value) { return int16_t((value < -255) ? -255 : (value > 255) ? 255 : value); };
	int16_t cr = clamp_offset(dr), cg = clamp_offset(dg), cb = clamp_offset(db);
	uint8_t clipflag = (noclip != 0) ? 1 : 0;
	if (preset->dr == cr && preset->dg == cg && preset->db == cb && preset->noclip == clipflag)
		return;
	preset->dr = cr;
	preset->dg = cg;
	preset->db = cb;
	preset->noclip = clipflag;

	for (uint32_t i = 0; i < RGB_SHADOW_ENTRIES; i++)
	{
		int32_t r = int32_t(expand5((i >> 10) & 31)) + cr;
		int32_t g = int32_t(expand5((i >> 5) & 31)) + cg;
		int32_t b = int32_t(expand5(i & 31)) + cb;
		if (clipflag)
			preset->pens[i] = pack_rgb(state->format, uint32_t(r) & 0xff, uint32_t(g) & 0xff, uint32_t(b) & 0xff);
		else
			preset->pens[i] = pack_rgb(state->format, clamp255(r), clamp255(g), clamp255(b));
	}
}

/***************************************************************************
    COLOUR TABLES
***************************************************************************/

colortable_t *colortable_alloc(running_machine *machine, uint32_t palentries)
{
	if (machine->palette_object == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "colortable_alloc(): a colour table needs a palette, and the machine has none", SOURCE_FILE, __LINE__);
	if (palentries == 0)
		fatalerror("Fatal error: %s (%s:%d)", "colortable_alloc(): a colour table needs at least one base colour", SOURCE_FILE, __LINE__);

	colortable_t *ctable = static_cast<colortable_t *>(restrack_malloc(sizeof(colortable_t), SOURCE_FILE, __LINE__));
	ctable->machine = machine;
	ctable->entries = machine->config->total_colors;
	ctable->palentries = palentries;
	ctable->raw = static_cast<uint16_t *>(restrack_malloc(ctable->entries * sizeof(uint16_t), SOURCE_FILE, __LINE__));
	for (uint32_t index = 0; index < ctable->entries; index++)
		ctable->raw[index] = uint16_t(index % palentries);
	ctable->palette = static_cast<rgb_t *>(restrack_malloc(palentries * sizeof(rgb_t), SOURCE_FILE, __LINE__));
	for (uint32_t index = 0; index < palentries; index++)
		ctable->palette[index] = 0x80ffffff;

	state_save_register_memory("globals", 0, "ctable->raw", ctable->raw, 2, ctable->entries);
	state_save_register_limits(ctable->raw, uint16_t(0), uint16_t(palentries - 1));
	state_save_register_memory("globals", 0, "ctable->palette", ctable->palette, 4, palentries);
	return ctable;
}

// Entries and base colours come from the game: entries past the table are ignored and
// base colours wrap at the number there are.
void colortable_entry_set_value(colortable_t *ctable, uint32_t entry, uint16_t value)
{
	if (entry >= ctable->entries)
		return;
	value = uint16_t(value % ctable->palentries);
	if (ctable->raw[entry] != value)
	{
		ctable->raw[entry] = value;
		palette_entry_set_color(ctable->machine->palette_object, entry, ctable->palette[value]);
	}
}

uint16_t colortable_entry_get_value(colortable_t *ctable, uint32_t entry)
{
	return (entry < ctable->entries) ? ctable->raw[entry] : 0;
}

void colortable_palette_set_color(colortable_t *ctable, uint32_t entry, rgb_t color)
{
	if (entry >= ctable->palentries)
		return;
	color &= 0xffffff;
	if (ctable->palette[entry] == color)
		return;
	ctable->palette[entry] = color;
	for (uint32_t index = 0; index < ctable->entries; index++)
		if (ctable->raw[index] == entry)
			palette_entry_set_color(ctable->machine->palette_object, index, color);
}

rgb_t colortable_palette_get_color(colortable_t *ctable, uint32_t entry)
{
	return (entry < ctable->palentries) ? ctable->palette[entry] : 0;
}

uint32_t colortable_get_transpen_mask(colortable_t *ctable, const gfx_element *gfx, uint32_t color, uint32_t transcolor)
{
	uint32_t codes = gfx->total_color_codes;
	uint32_t entry = gfx->color_base + gfx->color_granularity * ((codes != 0) ? color % codes : color);
	// entries past the table's end count as none
	if (entry >= ctable->entries)
		return 0;
	uint32_t count = gfx->color_depth;
	if (count > ctable->entries - entry)
		count = ctable->entries - entry;

	uint32_t mask = 0;
	for (uint32_t pen = 0; pen < count && pen < 32; pen++)
		if (ctable->raw[entry + pen] == transcolor)
			mask |= 1u << pen;
	return mask;
}

void colortable_configure_tilemap_groups(colortable_t *ctable, tilemap *tmap, const gfx_element *gfx, uint32_t transcolor)
{
	for (uint32_t color = 0; color < gfx->total_color_codes; color++)
		tilemap_set_transmask(tmap, color, colortable_get_transpen_mask(ctable, gfx, color, transcolor), 0);
}
