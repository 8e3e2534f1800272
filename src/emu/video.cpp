// Video core: the video start, and screens with their bitmaps and textures, beam
// position and timing queries, partial updates and vertical blanks.
#include "video.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cpuexec.h"
#include "drawgfx.h"
#include "emupal.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "tilemap.h"
#include "timer.h"
#include "ui.h"

static const char SOURCE_FILE[] = "src/emu/video";

/***************************************************************************
    RENDER SYSTEM SERVICES
    What the screens use of the render system; the stand-ins live in
    seams_video.cpp until the render system provides them.
***************************************************************************/

typedef void (*texture_scaler_func)(bitmap *dest, const bitmap *source, const rectangle *sbounds, void *param);
render_texture *render_texture_alloc(texture_scaler_func scaler, void *param);
void render_texture_free(render_texture *texture);
void render_texture_set_bitmap(render_texture *texture, bitmap *bm, const rectangle *sbounds, uint32_t palettebase, int format);
uint32_t render_get_live_screens_mask();
float render_get_max_update_rate();

namespace {

// Video attributes read here.
constexpr uint32_t ATTR_VECTOR = 0x0002;
constexpr uint32_t ATTR_ALWAYS_UPDATE = 0x0080;

// The frame-timing state that the screens share with the frame update.
struct video_global
{
	uint32_t partial_updates_this_frame;
	uint8_t skipping_this_frame;
	uint8_t refresh_speed;       // "refreshspeed": hold the speed to the targets' refresh
	uint32_t speed;              // target speed in percent
	uint32_t user_speed;         // the speed asked for at start
};

video_global global;

inline video_private *get_video(running_machine *machine)
{
	return static_cast<video_private *>(machine->video_private);
}

// Scan-line and pixel durations; the beam timing divides by both.
void compute_beam_timing(int width, int height, attoseconds_t refresh, attoseconds_t *scantime, attoseconds_t *pixeltime)
{
	int32_t pixels = int32_t(uint32_t(width) * uint32_t(height));
	if (width <= 0 || height <= 0 || refresh <= 0 || pixels <= 0)
		fatalerror("Fatal error: %s (%s:%d)", "video_screen_configure(): width, height and refresh period must be positive!", SOURCE_FILE, __LINE__);
	*scantime = refresh / height;
	*pixeltime = refresh / pixels;
	if (*pixeltime == 0)
		fatalerror("Fatal error: %s (%s:%d)", "video_screen_configure(): refresh period shorter than one attosecond per pixel!", SOURCE_FILE, __LINE__);
}

// The screen's record; a number outside 0-7 or a screen without a tag is an invalid
// screen. Before the video start (a driver's init may read the beam through an input
// port) the beam stands where the video start puts it: in a record of its own.
screen_info *get_screen(int scrnum, int line)
{
	static screen_info prestart;
	running_machine *machine = current_machine;
	if (scrnum < 0 || scrnum >= MAX_SCREENS || machine->config->screen[scrnum].tag == nullptr)
		fatalerror("Fatal error: %s (%s:%d)", "Invalid screen", SOURCE_FILE, line);
	video_private *vp = get_video(machine);
	if (vp != nullptr && vp->scrinfo[scrnum].state != nullptr)
		return &vp->scrinfo[scrnum];

	memset(&prestart, 0, sizeof(prestart));
	prestart.config = &machine->config->screen[scrnum];
	prestart.state = &machine->screens[scrnum];
	compute_beam_timing(prestart.state->width, prestart.state->height, prestart.state->refresh, &prestart.scantime, &prestart.pixeltime);
	prestart.vblank_time = attotime_sub_attoseconds(ATTOTIME_ZERO, machine->screens[0].vblank);
	return &prestart;
}

// Attoseconds since the screen's last vertical blank (clamped to one second).
inline attoseconds_t time_since_vblank(const screen_info *info)
{
	return attotime_to_attoseconds(attotime_sub(timer_get_time(), info->vblank_time));
}

attotime time_until_pos(const screen_info *info, int vpos, int hpos)
{
	const screen_state *state = info->state;
	attoseconds_t elapsed = time_since_vblank(info);
	int scanline = (vpos + state->height - (state->visarea.max_y + 1)) % state->height;
	attoseconds_t target = attoseconds_t(scanline) * info->scantime + attoseconds_t(hpos) * info->pixeltime;

	// a position within half a pixel of the beam counts as passed
	if (target <= elapsed + info->pixeltime / 2)
		target += state->refresh;
	while (target <= elapsed)
		target += state->refresh;
	attotime result = { 0, target - elapsed };
	return result;
}

int beam_vpos(const screen_info *info)
{
	const screen_state *state = info->state;
	attoseconds_t delta = time_since_vblank(info) + info->pixeltime / 2;
	attoseconds_t lines = delta / info->scantime;
	return int((lines + state->visarea.max_y + 1) % state->height);
}

int beam_hpos(const screen_info *info)
{
	attoseconds_t delta = time_since_vblank(info) + info->pixeltime / 2;
	attoseconds_t lines = delta / info->scantime;
	return int((delta - lines * info->scantime) / info->pixeltime);
}

void arm_scanline0_timer(int scrnum, screen_info *info)
{
	attotime delay = (beam_vpos(info) == 0) ? ATTOTIME_ZERO : time_until_pos(info, 0, 0);
	timer_adjust(info->scanline0_timer, delay, scrnum, ATTOTIME_ZERO);
}

// Each frame's partial updates start again when the beam reaches line 0, column 0.
void scanline0_callback(running_machine *machine, void *ptr, int32_t scrnum)
{
	(void)ptr;
	screen_info *info = &get_video(machine)->scrinfo[scrnum];
	info->last_partial_scan = 0;
	global.partial_updates_this_frame = 0;
	timer_adjust(info->scanline0_timer, time_until_pos(info, 0, 0), scrnum, ATTOTIME_ZERO);
}

void free_screen_buffers(screen_info *info)
{
	for (int index = 0; index < 2; index++)
	{
		if (info->texture[index] != nullptr)
			render_texture_free(info->texture[index]);
		info->texture[index] = nullptr;
		if (info->bitmap[index] != nullptr)
			bitmap_free(info->bitmap[index]);
		info->bitmap[index] = nullptr;
	}
}

// Two bitmaps of at least the new size (they never shrink), and a texture on each.
void allocate_screen_buffers(running_machine *machine, screen_info *info, int width, int height, const rectangle *visarea)
{
	int32_t oldwidth = (info->bitmap[0] != nullptr) ? info->bitmap[0]->width : 0;
	int32_t oldheight = (info->bitmap[0] != nullptr) ? info->bitmap[0]->height : 0;
	free_screen_buffers(info);

	switch (info->state->format)
	{
		case BITMAP_FORMAT_INDEXED16: info->texformat = TEXFORMAT_PALETTE16; break;
		case BITMAP_FORMAT_RGB15: info->texformat = TEXFORMAT_RGB15; break;
		case BITMAP_FORMAT_RGB32: info->texformat = TEXFORMAT_RGB32; break;
		default: fatalerror("Fatal error: %s (%s:%d)", "Invalid bitmap format!", SOURCE_FILE, __LINE__);
	}

	int32_t bmwidth = (width > oldwidth) ? width : oldwidth;
	int32_t bmheight = (height > oldheight) ? height : oldheight;
	for (int index = 0; index < 2; index++)
	{
		info->bitmap[index] = bitmap_alloc(bmwidth, bmheight, bitmap_format(info->state->format));
		if (info->bitmap[index] == nullptr)
			fatalerror("Failed to allocate %dx%d screen bitmaps (%s:%d)", bmwidth, bmheight, SOURCE_FILE, __LINE__);
		bitmap_set_palette(info->bitmap[index], machine->palette_object);
		info->texture[index] = render_texture_alloc(nullptr, nullptr);
		render_texture_set_bitmap(info->texture[index], info->bitmap[index], visarea, info->config->param, info->texformat);
	}
}

void video_exit(running_machine *machine)
{
	for (int slot = 0; slot < MAX_GFX_ELEMENTS; slot++)
	{
		gfx_element_free(machine->gfx[slot]);
		machine->gfx[slot] = nullptr;
	}
	video_private *vp = get_video(machine);
	if (vp != nullptr)
		for (screen_info &info : vp->scrinfo)
			free_screen_buffers(&info);
}

/***************************************************************************
    GRAPHICS ELEMENT SETS
***************************************************************************/

inline uint32_t resolve_fraction(uint32_t value, uint32_t region_bits)
{
	if (!IS_FRAC(value))
		return value;
	return FRAC_OFFSET(value) + FRAC_NUM(value) * region_bits / FRAC_DEN(value);
}

// One element set per decode entry, from a copy of its layout with the scale applied,
// the region fractions resolved and raw sets trimmed to their region.
void allocate_graphics(running_machine *machine, const gfx_decode_entry *decode)
{
	for (int slot = 0; slot < MAX_GFX_ELEMENTS && decode[slot].region != -1; slot++)
	{
		const gfx_decode_entry *entry = &decode[slot];
		// region numbers up to 0x80 stand for no region
		uint32_t region_bits = (entry->region > 0x80) ? memory_region_length(entry->region) * 8 : 0;
		uint32_t xscale = (entry->x_scale != 0) ? entry->x_scale : 1;
		uint32_t yscale = (entry->y_scale != 0) ? entry->y_scale : 1;
		const gfx_layout *layout = entry->layout;

		// the working offset arrays hold MAX_ABS_GFX_SIZE entries
		if (uint32_t(layout->width) * xscale > MAX_ABS_GFX_SIZE || uint32_t(layout->height) * yscale > MAX_ABS_GFX_SIZE)
			fatalerror("Fatal error: %s (%s:%d)", "Graphics layout larger than 1024 pixels after scaling", SOURCE_FILE, __LINE__);

		uint32_t xoffset[MAX_ABS_GFX_SIZE] = {}, yoffset[MAX_ABS_GFX_SIZE] = {};
		gfx_layout glcopy = *layout;
		memcpy(xoffset, layout->x_offset, sizeof(layout->x_offset));
		memcpy(yoffset, layout->y_offset, sizeof(layout->y_offset));
		if (layout->ext_x_offset != nullptr)
			memcpy(xoffset, layout->ext_x_offset, layout->width * sizeof(uint32_t));
		if (layout->ext_y_offset != nullptr)
			memcpy(yoffset, layout->ext_y_offset, layout->height * sizeof(uint32_t));
		glcopy.ext_x_offset = xoffset;
		glcopy.ext_y_offset = yoffset;

		if (xscale > 1)
		{
			glcopy.width = uint16_t(glcopy.width * xscale);
			for (int32_t j = glcopy.width - 1; j >= 0; j--)
				xoffset[j] = xoffset[uint32_t(j) / xscale];
		}
		if (yscale > 1)
		{
			glcopy.height = uint16_t(glcopy.height * yscale);
			for (int32_t j = glcopy.height - 1; j >= 0; j--)
				yoffset[j] = yoffset[uint32_t(j) / yscale];
		}

		if (IS_FRAC(glcopy.total))
		{
			// a fraction of no region yields no set
			if (region_bits == 0)
				continue;
			glcopy.total = FRAC_NUM(glcopy.total) * (region_bits / glcopy.element_increment) / FRAC_DEN(glcopy.total);
		}

		if (glcopy.plane_offset[0] == GFX_RAW_LAYOUT)
		{
			// drop the elements that would run past the end of the region
			uint32_t rowbytes = (uint32_t(glcopy.height) * layout->y_offset[0]) >> 3;
			while (glcopy.total > 0)
			{
				uint32_t last = entry->start + (((glcopy.total - 1) * glcopy.element_increment) >> 3) + rowbytes - 1;
				if (int32_t(last) < int32_t(region_bits / 8))
					break;
				glcopy.total--;
			}
		}
		else
		{
			for (uint32_t plane = 0; plane < glcopy.planes && plane < MAX_GFX_PLANES; plane++)
				glcopy.plane_offset[plane] = resolve_fraction(glcopy.plane_offset[plane], region_bits);
			for (uint32_t x = 0; x < glcopy.width; x++)
				xoffset[x] = resolve_fraction(xoffset[x], region_bits);
			for (uint32_t y = 0; y < glcopy.height; y++)
				yoffset[y] = resolve_fraction(yoffset[y], region_bits);
		}

		gfx_element *gfx = gfx_element_alloc(&glcopy);
		gfx->total_color_codes = entry->color_codes;
		gfx->color_base = entry->first_color;
		machine->gfx[slot] = gfx;
	}
}

// Decodes every set from its region, 1,024 elements at a time with progress text;
// sets without a region start as zeros.
void decode_graphics(running_machine *machine, const gfx_decode_entry *decode)
{
	uint64_t totalgfx = 0, curgfx = 0;
	for (int slot = 0; slot < MAX_GFX_ELEMENTS; slot++)
		if (machine->gfx[slot] != nullptr)
			totalgfx += machine->gfx[slot]->total;

	for (int slot = 0; slot < MAX_GFX_ELEMENTS && decode[slot].region != -1; slot++)
	{
		gfx_element *gfx = machine->gfx[slot];
		if (gfx == nullptr)
			continue;
		if (decode[slot].region > 0x80)
		{
			const uint8_t *base = memory_region_base(decode[slot].region) + decode[slot].start;
			for (uint32_t first = 0; first < gfx->total; first += 1024)
			{
				uint32_t count = (gfx->total - first < 1024) ? gfx->total - first : 1024;
				gfx_element_decode(gfx, base, int32_t(first), int32_t(count));
				curgfx += count;
				char buffer[40];
				snprintf(buffer, sizeof(buffer), "Decoding (%d%%)", int(curgfx * 100 / totalgfx));
				ui_show_startup_text(buffer, 0);
			}
		}
		else if (gfx->data != nullptr)
			memset(gfx->data, 0, size_t(gfx->element_modulo) * gfx->total);
	}
}

} // namespace

/***************************************************************************
    VIDEO START
***************************************************************************/

void video_init(running_machine *machine)
{
	const machine_config *config = machine->config;

	// the frame update's options are read with the frame update; until then full speed
	memset(&global, 0, sizeof(global));
	global.speed = global.user_speed = 100;

	video_private *vp = static_cast<video_private *>(restrack_malloc(sizeof(video_private), SOURCE_FILE, __LINE__));
	memset(vp, 0, sizeof(*vp));
	machine->video_private = vp;
	add_exit_callback(machine, video_exit);

	for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
	{
		const screen_config *scrconfig = &config->screen[scrnum];
		if (scrconfig->tag == nullptr)
			continue;
		screen_info *info = &vp->scrinfo[scrnum];
		info->scanline0_timer = timer_alloc(scanline0_callback, nullptr, SOURCE_FILE, __LINE__, "scanline0_callback");
		info->state = &machine->screens[scrnum];
		info->config = scrconfig;
		video_screen_configure(scrnum, scrconfig->defstate.width, scrconfig->defstate.height, &scrconfig->defstate.visarea, scrconfig->defstate.refresh);

		info->vblank_time = attotime_sub_attoseconds(ATTOTIME_ZERO, machine->screens[0].vblank);
		state_save_register_memory("video", scrnum, "info->vblank_time.seconds", &info->vblank_time.seconds, 4, 1);
		state_save_register_memory("video", scrnum, "info->vblank_time.attoseconds", &info->vblank_time.attoseconds, 8, 1);
	}

	if (config->gfx_decode != nullptr)
		allocate_graphics(machine, config->gfx_decode);
	palette_setup_colortable(machine);
	if (config->gfx_decode != nullptr)
		decode_graphics(machine, config->gfx_decode);

	drawgfx_shadow_nomark = 0;
	tilemap_init(machine);
}

/***************************************************************************
    SCREEN CONFIGURATION
***************************************************************************/

void video_screen_configure(int scrnum, int width, int height, const rectangle *visarea, attoseconds_t refresh)
{
	running_machine *machine = current_machine;
	const machine_config *config = machine->config;

	attoseconds_t scantime, pixeltime;
	compute_beam_timing(width, height, refresh, &scantime, &pixeltime);

	video_private *vp = get_video(machine);
	screen_info *info = (vp != nullptr && vp->scrinfo[scrnum].state != nullptr) ? &vp->scrinfo[scrnum] : nullptr;

	if (!(config->video_attributes & ATTR_VECTOR))
	{
		if (visarea->min_x < 0 || visarea->min_y < 0 || visarea->max_x >= width || visarea->max_y >= height)
			fatalerror("Fatal error: %s (%s:%d)", "video_screen_configure(): visible area must be contained within the width/height!", SOURCE_FILE, __LINE__);
		if (info != nullptr && (info->bitmap[0] == nullptr || width > info->bitmap[0]->width || height > info->bitmap[0]->height))
			allocate_screen_buffers(machine, info, width, height, visarea);
	}

	screen_state *state = &machine->screens[scrnum];
	state->width = width;
	state->height = height;
	state->visarea = *visarea;
	state->refresh = refresh;

	// before the video start (a driver's init may flip the screen) there is no beam yet
	if (info == nullptr)
	{
		compute_vblank_tick_timing();
		return;
	}

	info->scantime = scantime;
	info->pixeltime = pixeltime;

	if (global.refresh_speed)
	{
		float minrefresh = render_get_max_update_rate();
		if (minrefresh != 0)
		{
			uint32_t target = uint32_t(floor(double(minrefresh) * 100.0 / (double(ATTOS_PER_SECOND) / double(refresh))));
			if (target > global.user_speed)
				target = global.user_speed;
			if (target != global.speed)
			{
				print_verbose("Adjusting target speed to %d%%\n", int(target));
				global.speed = target;
			}
		}
	}

	compute_vblank_tick_timing();
	arm_scanline0_timer(scrnum, info);
}

void video_screen_set_visarea(int scrnum, int min_x, int max_x, int min_y, int max_y)
{
	const screen_state *state = &current_machine->screens[scrnum];
	rectangle visarea = { min_x, max_x, min_y, max_y };
	video_screen_configure(scrnum, state->width, state->height, &visarea, state->refresh);
}

/***************************************************************************
    PARTIAL UPDATES
***************************************************************************/

void video_screen_update_partial(int scrnum, int scanline)
{
	screen_info *info = get_screen(scrnum, __LINE__);
	running_machine *machine = current_machine;
	const machine_config *config = machine->config;
	rectangle clip = info->state->visarea;

	// nothing is drawn before the video start
	if (info->scanline0_timer == nullptr)
		return;

	if (!(config->video_attributes & ATTR_ALWAYS_UPDATE))
	{
		if (global.skipping_this_frame)
			return;
		if (!(render_get_live_screens_mask() & (1u << scrnum)))
			return;
	}

	// lines already rendered this frame are not rendered again
	if (scanline < info->last_partial_scan)
		return;
	if (clip.min_y < info->last_partial_scan)
		clip.min_y = info->last_partial_scan;
	if (clip.max_y > scanline)
		clip.max_y = scanline;

	if (clip.min_y <= clip.max_y)
	{
		if (config->video_update != nullptr)
		{
			uint32_t flags = config->video_update(machine, scrnum, info->bitmap[info->curbitmap], &clip);
			if (!(flags & 1))
				info->changed = 1;
		}
		global.partial_updates_this_frame++;
	}
	info->last_partial_scan = scanline + 1;
}

/***************************************************************************
    BEAM POSITION
***************************************************************************/

int video_screen_get_vpos(int scrnum)
{
	return beam_vpos(get_screen(scrnum, __LINE__));
}

int video_screen_get_hpos(int scrnum)
{
	return beam_hpos(get_screen(scrnum, __LINE__));
}

int video_screen_get_vblank(int scrnum)
{
	screen_info *info = get_screen(scrnum, __LINE__);
	int vpos = beam_vpos(info);
	return vpos < info->state->visarea.min_y || vpos > info->state->visarea.max_y;
}

int video_screen_get_hblank(int scrnum)
{
	screen_info *info = get_screen(scrnum, __LINE__);
	int hpos = beam_hpos(info);
	return hpos < info->state->visarea.min_x || hpos > info->state->visarea.max_x;
}

attotime video_screen_get_time_until_pos(int scrnum, int vpos, int hpos)
{
	return time_until_pos(get_screen(scrnum, __LINE__), vpos, hpos);
}

attotime video_screen_get_scan_period(int scrnum)
{
	attotime result = { 0, get_screen(scrnum, __LINE__)->scantime };
	return result;
}

attotime video_screen_get_frame_period(int scrnum)
{
	attotime result = { 0, current_machine->screens[scrnum].refresh };
	return result;
}

int video_screen_exists(int scrnum)
{
	return scrnum >= 0 && scrnum < MAX_SCREENS && current_machine->config->screen[scrnum].tag != nullptr;
}

void video_note_vblank_start(running_machine *machine)
{
	video_private *vp = get_video(machine);
	if (vp == nullptr)
		return;
	attotime curtime = timer_get_time();
	if (curtime.seconds == 0 && curtime.attoseconds == 0)
		curtime = attotime_sub_attoseconds(ATTOTIME_ZERO, machine->screens[0].vblank);
	for (screen_info &info : vp->scrinfo)
		info.vblank_time = curtime;
}
