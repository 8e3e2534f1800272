// Video core: the video start, and screens with their bitmaps and textures, beam
// position and timing queries, partial updates and vertical blanks.
#include "video.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cpuexec.h"
#include "crosshair.h"
#include "drawgfx.h"
#include "emupal.h"
#include "kivo.h"
#include "osdepend.h"
#include "render.h"
#include "restrack.h"
#include "state.h"
#include "tilemap.h"
#include "timer.h"
#include "ui.h"
#include "fileio.h"
#include "options.h"
#include "osdcore.h"
#include "snapshot.h"
#include "video/generic.h"

static const char SOURCE_FILE[] = "src/emu/video";

namespace {

// Video attributes read here.
constexpr uint32_t ATTR_VECTOR = 0x0002;
constexpr uint32_t ATTR_SELF_RENDER = 0x0008;
constexpr uint32_t ATTR_BUFFERS_SPRITERAM = 0x0040;
constexpr uint32_t ATTR_ALWAYS_UPDATE = 0x0080;

// Primitive flags of a screen's quad: a screen texture, no blending.
constexpr uint32_t SCREEN_QUAD_FLAGS = 0x2000;

constexpr int FRAMESKIP_LEVELS = 12;
constexpr int MAX_FRAMESKIP = FRAMESKIP_LEVELS - 2;

// One bit per frame of the 12-frame cycle: 1 skips that frame. Row 11 is fast-forward.
const uint8_t skiptable[FRAMESKIP_LEVELS][FRAMESKIP_LEVELS] = {
	{ 0,0,0,0,0,0,0,0,0,0,0,0 },
	{ 0,0,0,0,0,0,0,0,0,0,0,1 },
	{ 0,0,0,0,0,1,0,0,0,0,0,1 },
	{ 0,0,0,1,0,0,0,1,0,0,0,1 },
	{ 0,0,1,0,0,1,0,0,1,0,0,1 },
	{ 0,1,0,0,1,0,1,0,0,1,0,1 },
	{ 0,1,0,1,0,1,0,1,0,1,0,1 },
	{ 0,1,0,1,1,0,1,0,1,1,0,1 },
	{ 0,1,1,0,1,1,0,1,1,0,1,1 },
	{ 0,1,1,1,0,1,1,1,0,1,1,1 },
	{ 0,1,1,1,1,1,0,1,1,1,1,1 },
	{ 0,1,1,1,1,1,1,1,1,1,1,1 }
};

// The frame-timing state: throttling, frame skipping and speed measurement.
struct video_global
{
	osd_ticks_t throttle_last_ticks;
	attotime throttle_realtime;
	attotime throttle_emutime;
	uint32_t throttle_history;   // newest step in bit 0: 1 when emulation ran ahead
	osd_ticks_t speed_last_realtime;
	attotime speed_last_emutime;
	double speed_percent;        // last measured speed, 1.0 = full speed
	uint32_t partial_updates_this_frame;
	uint32_t overall_real_seconds;
	osd_ticks_t overall_real_ticks;
	attotime overall_emutime;
	uint32_t overall_valid_counter;
	uint8_t sleep;
	uint8_t throttle;
	uint8_t fastforward;
	uint32_t seconds_to_run;
	uint8_t auto_frameskip;
	uint32_t speed;              // target speed in percent
	uint32_t user_speed;         // the speed asked for at start
	uint8_t refresh_speed;       // "refreshspeed": hold the speed to the targets' refresh
	uint8_t update_in_pause;
	uint8_t empty_skip_count;
	uint8_t frameskip_level;
	uint8_t frameskip_counter;
	int8_t frameskip_adjust;
	uint8_t skipping_this_frame;
	int64_t average_oversleep;   // thousandths of the requested sleep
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

// Option values, or the defaults when no option store is in use.
uint8_t option_bool(options *opts, const char *name, uint8_t defvalue)
{
	return (opts != nullptr) ? uint8_t(options_get_bool(opts, name) != 0) : defvalue;
}

int32_t option_int(options *opts, const char *name, int32_t defvalue)
{
	return (opts != nullptr) ? options_get_int(opts, name) : defvalue;
}

void allocate_buffered_spriteram()
{
	if (spriteram_size == 0)
		fatalerror("Fatal error: %s (%s:%d)", "Video buffers spriteram but spriteram_size is 0", SOURCE_FILE, __LINE__);
	buffered_spriteram = static_cast<uint8_t *>(restrack_malloc(spriteram_size, SOURCE_FILE, __LINE__));
	memset(buffered_spriteram, 0, spriteram_size);
	state_save_register_memory("globals", 0, "buffered_spriteram", buffered_spriteram, 1, uint32_t(spriteram_size));
	if (spriteram_2_size != 0)
	{
		buffered_spriteram_2 = static_cast<uint8_t *>(restrack_malloc(spriteram_2_size, SOURCE_FILE, __LINE__));
		memset(buffered_spriteram_2, 0, spriteram_2_size);
		state_save_register_memory("globals", 0, "buffered_spriteram_2", buffered_spriteram_2, 1, uint32_t(spriteram_2_size));
	}
	buffered_spriteram16 = reinterpret_cast<uint16_t *>(buffered_spriteram);
	buffered_spriteram32 = reinterpret_cast<uint32_t *>(buffered_spriteram);
	buffered_spriteram16_2 = reinterpret_cast<uint16_t *>(buffered_spriteram_2);
	buffered_spriteram32_2 = reinterpret_cast<uint32_t *>(buffered_spriteram_2);
}

void video_exit(running_machine *machine)
{
	crosshair_exit(machine);
	video_private *vp = get_video(machine);
	if (vp != nullptr)
		video_movie_end_recording(machine, 0);
	for (int slot = 0; slot < MAX_GFX_ELEMENTS; slot++)
	{
		gfx_element_free(machine->gfx[slot]);
		machine->gfx[slot] = nullptr;
	}
	if (vp != nullptr)
		for (screen_info &info : vp->scrinfo)
			free_screen_buffers(&info);
	snapshot_exit(machine);

	if (global.overall_emutime.seconds > 4)
	{
		double emu = global.overall_emutime.seconds + double(global.overall_emutime.attoseconds) * 1e-18;
		double real = global.overall_real_seconds + double(global.overall_real_ticks) / double(video_host.get_ticks_per_second());
		attotime rounded = attotime_add_attoseconds(global.overall_emutime, ATTOS_PER_SECOND / 2);
		print_info("Average speed: %.2f%% (%d seconds)\n", emu * 100.0 / real, int(rounded.seconds));
	}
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

	memset(&global, 0, sizeof(global));
	global.speed_percent = 1.0;

	options *opts = get_core_options();
	global.sleep = option_bool(opts, "sleep", 1);
	global.throttle = option_bool(opts, "throttle", 1);
	global.auto_frameskip = option_bool(opts, "autoframeskip", 0);
	int32_t frameskip = option_int(opts, "frameskip", 0);
	global.frameskip_level = uint8_t((frameskip < 0) ? 0 : (frameskip > MAX_FRAMESKIP) ? MAX_FRAMESKIP : frameskip);
	global.seconds_to_run = uint32_t(option_int(opts, "seconds_to_run", 0));
	float speed = (opts != nullptr) ? options_get_float(opts, "speed") : 1.0f;
	global.speed = global.user_speed = uint32_t(int(speed * 100.0f + 0.5f));
	global.refresh_speed = option_bool(opts, "refreshspeed", 0);
	global.update_in_pause = option_bool(opts, "update_in_pause", 0);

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
		// the timer's parameter is always the screen it serves
		state_save_register_limits(&info->scanline0_timer->param, int32_t(scrnum), int32_t(scrnum));
		info->state = &machine->screens[scrnum];
		info->config = scrconfig;
		video_screen_configure(scrnum, scrconfig->defstate.width, scrconfig->defstate.height, &scrconfig->defstate.visarea, scrconfig->defstate.refresh);

		render_container *container = render_container_get_screen(scrnum);
		if (scrconfig->xoffset != 0)
			render_container_set_xoffset(container, scrconfig->xoffset);
		if (scrconfig->yoffset != 0)
			render_container_set_yoffset(container, scrconfig->yoffset);
		if (scrconfig->xscale != 0)
			render_container_set_xscale(container, scrconfig->xscale);
		if (scrconfig->yscale != 0)
			render_container_set_yscale(container, scrconfig->yscale);

		info->vblank_time = attotime_sub_attoseconds(ATTOTIME_ZERO, machine->screens[0].vblank);
		state_save_register_memory("video", scrnum, "info->vblank_time.seconds", &info->vblank_time.seconds, 4, 1);
		state_save_register_memory("video", scrnum, "info->vblank_time.attoseconds", &info->vblank_time.attoseconds, 8, 1);
		// the first vertical blank may lie before time 0
		state_save_register_limits(&info->vblank_time.seconds, -1, ATTOTIME_MAX_SECONDS);
		state_save_register_limits(&info->vblank_time.attoseconds, attoseconds_t(0), ATTOS_PER_SECOND - 1);
	}

	if (config->video_attributes & ATTR_BUFFERS_SPRITERAM)
		allocate_buffered_spriteram();

	if (config->gfx_decode != nullptr)
		allocate_graphics(machine, config->gfx_decode);
	palette_setup_colortable(machine);
	if (config->gfx_decode != nullptr)
		decode_graphics(machine, config->gfx_decode);

	drawgfx_shadow_nomark = 0;
	tilemap_init(machine);

	snapshot_start(machine);
	crosshair_init(machine);

	const char *movie = (opts != nullptr) ? options_get_string(opts, "mngwrite") : nullptr;
	if (movie != nullptr && movie[0] != 0 && vp->snap_target != nullptr)
		video_movie_begin_recording(machine, 0, movie);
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
		// drawing writes the priority map under every pixel of screen 0's bitmaps
		if (scrnum == 0 && priority_map != nullptr)
			tilemap_fit_priority_map(width, height);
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
		float minrefresh = render_min_update_rate();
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

/***************************************************************************
    FRAME UPDATE
***************************************************************************/

video_host_interface video_host = { osd_get_ticks, osd_get_ticks_per_second, osd_sleep, osd_update };

namespace {

// Holds emulation back until real time catches up with the emulated time.
void update_throttle(running_machine *machine, attotime emutime)
{
	constexpr attoseconds_t MAX_DELTA = ATTOS_PER_SECOND / 10;
	int paused = machine_is_paused(machine);

	if (global.speed != 0 && global.speed != 100)
	{
		attotime scaled = attotime_mul(emutime, 100);
		emutime.seconds = scaled.seconds / int32_t(global.speed);
		emutime.attoseconds = scaled.attoseconds / global.speed + (scaled.seconds % int32_t(global.speed)) * (ATTOS_PER_SECOND / global.speed);
	}

	osd_ticks_t ticks_per_second = video_host.get_ticks_per_second();
	attoseconds_t attoseconds_per_tick = ATTOS_PER_SECOND / attoseconds_t(ticks_per_second);

	if (paused)
		global.throttle_realtime = global.throttle_emutime = attotime_sub_attoseconds(emutime, ATTOS_PER_SECOND / 30);

	bool resync = false;
	attoseconds_t emu_delta = attotime_to_attoseconds(attotime_sub(emutime, global.throttle_emutime));
	if (emu_delta < 0 || emu_delta > MAX_DELTA)
		resync = true;

	if (!resync)
	{
		osd_ticks_t now = video_host.get_ticks();
		osd_ticks_t diff = now - global.throttle_last_ticks;
		global.throttle_last_ticks = now;
		if (diff >= ticks_per_second)
			resync = true;
		else
		{
			attoseconds_t real_delta = attoseconds_t(diff) * attoseconds_per_tick;
			global.throttle_emutime = emutime;
			global.throttle_realtime = attotime_add_attoseconds(global.throttle_realtime, real_delta);
			global.throttle_history = (global.throttle_history << 1) | uint32_t(real_delta < emu_delta);

			attoseconds_t ahead = attotime_to_attoseconds(attotime_sub(global.throttle_emutime, global.throttle_realtime));
			if (ahead < -MAX_DELTA)
				resync = true;
			else if (ahead < 0)
			{
				if (__builtin_popcount(global.throttle_history & 0xff) < 6)
					resync = true;
				else
					return;
			}
			else
			{
				osd_ticks_t target = global.throttle_last_ticks + osd_ticks_t(ahead / attoseconds_per_tick);
				osd_ticks_t minimum_sleep = ticks_per_second / 1000;
				bool allowed_to_sleep = paused ||
					(global.sleep && (!global.auto_frameskip || global.fastforward || global.frameskip_level == 0));
				osd_ticks_t current = video_host.get_ticks();
				while (current < target)
				{
					osd_ticks_t wish = (target - current) * 1000 / osd_ticks_t(1000 + global.average_oversleep);
					bool slept = false;
					if (allowed_to_sleep && wish >= minimum_sleep && wish > 0)
					{
						video_host.sleep(wish);
						slept = true;
					}
					osd_ticks_t next = video_host.get_ticks();
					if (slept && next - current > wish)
						global.average_oversleep = (global.average_oversleep * 99 + int64_t(1000 * (next - current - wish) / wish)) / 100;
					current = next;
				}
				global.throttle_realtime = attotime_add_attoseconds(global.throttle_realtime, attoseconds_t(current - global.throttle_last_ticks) * attoseconds_per_tick);
				global.throttle_last_ticks = current;
				return;
			}
		}
	}

	// time ran off: both clocks start again from here
	global.throttle_realtime = global.throttle_emutime = emutime;
}

// Once per 12 frames, moves the skip level toward the target speed.
void update_frameskip()
{
	float target = float(global.speed) * 0.01f;
	if (global.speed_percent >= 0.995 * target)
	{
		if (++global.frameskip_adjust > 2)
		{
			global.frameskip_adjust = 0;
			if (global.frameskip_level > 0)
				global.frameskip_level--;
		}
	}
	else
	{
		if (global.speed_percent < 0.8 * target)
			global.frameskip_adjust = int8_t(int(global.frameskip_adjust - (0.9 * target - global.speed_percent) / 0.05));
		else if (global.frameskip_level < 8)
			global.frameskip_adjust--;
		while (global.frameskip_adjust <= -2)
		{
			global.frameskip_adjust += 2;
			if (global.frameskip_level < MAX_FRAMESKIP)
				global.frameskip_level++;
		}
	}
}

// Measures the speed every quarter second of emulated time; ends the run after
// "seconds_to_run" with a final snapshot.
void recompute_speed(running_machine *machine, attotime emutime)
{
	if (global.speed_last_realtime == 0 || machine_is_paused(machine))
	{
		global.speed_last_realtime = video_host.get_ticks();
		global.speed_last_emutime = emutime;
	}

	attoseconds_t delta_emutime = attotime_to_attoseconds(attotime_sub(emutime, global.speed_last_emutime));
	if (delta_emutime > ATTOS_PER_SECOND / 4)
	{
		osd_ticks_t realtime = video_host.get_ticks();
		osd_ticks_t delta_realtime = realtime - global.speed_last_realtime;
		osd_ticks_t tps = video_host.get_ticks_per_second();
		global.speed_percent = (delta_realtime != 0) ? double(delta_emutime) * double(tps) / (double(delta_realtime) * 1e18) : global.speed_percent;
		global.speed_last_realtime = realtime;
		global.speed_last_emutime = emutime;

		if (global.fastforward)
			global.overall_valid_counter = 0;
		else
			global.overall_valid_counter++;
		if (global.overall_valid_counter >= 4)
		{
			global.overall_real_ticks += delta_realtime;
			while (global.overall_real_ticks >= tps)
			{
				global.overall_real_ticks -= tps;
				global.overall_real_seconds++;
			}
			global.overall_emutime = attotime_add_attoseconds(global.overall_emutime, delta_emutime);
		}
	}

	if (global.seconds_to_run != 0 && emutime.seconds >= int32_t(global.seconds_to_run))
	{
		char name[512];
		snprintf(name, sizeof(name), "%s/final.png", machine->short_name);
		fileio_file *fp;
		if (fileio_open("snapshot_directory", name, OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, &fp) == FILERR_NONE)
		{
			video_screen_save_snapshot(machine, fp, 0);
			fileio_close(fp);
		}
		schedule_exit(machine);
	}
}

} // namespace

void video_frame_update(int debug)
{
	running_machine *machine = current_machine;
	const machine_config *config = machine->config;
	video_private *vp = get_video(machine);
	// a machine whose video never started has nothing to show or pace
	if (vp == nullptr)
	{
		if (!debug)
			machine_call_frame_callbacks(machine);
		return;
	}
	attotime current_time = timer_get_time();
	int skipped_it = global.skipping_this_frame;
	int phase = machine_get_phase(machine);
	int paused = machine_is_paused(machine);

	if (phase == MACHINE_PHASE_RUNNING && (!paused || global.update_in_pause))
	{
		int anything_changed = 0;
		for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
			if (config->screen[scrnum].tag != nullptr)
				video_screen_update_partial(scrnum, machine->screens[scrnum].visarea.max_y);

		uint32_t livemask = render_get_live_screens_mask();
		for (int scrnum = 0; scrnum < MAX_SCREENS; scrnum++)
		{
			if (!(livemask & (1u << scrnum)) || config->screen[scrnum].tag == nullptr)
				continue;
			screen_info *info = &vp->scrinfo[scrnum];
			if (!(config->video_attributes & (ATTR_VECTOR | ATTR_SELF_RENDER)))
			{
				if (!skipped_it && info->changed)
				{
					rectangle fixedvis = info->state->visarea;
					fixedvis.max_x++;
					fixedvis.max_y++;
					render_texture_set_bitmap(info->texture[info->curbitmap], info->bitmap[info->curbitmap], &fixedvis, info->config->param, info->texformat);
					info->curtexture = info->curbitmap;
					info->curbitmap = 1 - info->curbitmap;
				}
				render_container *container = render_container_get_screen(scrnum);
				render_container_empty(container);
				render_container_add_quad(container, 0.0f, 0.0f, 1.0f, 1.0f, 0xffffffff, info->texture[info->curtexture], SCREEN_QUAD_FLAGS);
			}
			if (!paused)
				video_movie_record_frame(machine, scrnum);
		}

		for (screen_info &info : vp->scrinfo)
		{
			anything_changed |= info.changed;
			info.changed = 0;
		}

		crosshair_render();

		// of every run of unchanged frames, three in four are not shown
		if (!anything_changed && !global.auto_frameskip && global.frameskip_level == 0 && global.empty_skip_count < 3)
		{
			global.empty_skip_count++;
			skipped_it = 1;
		}
		else
			global.empty_skip_count = 0;
	}

	ui_frame_update();

	if (!debug && !skipped_it)
		if (paused || ui_menu_is_shown() || ui_sliders_are_shown() || (!global.fastforward && global.throttle))
			update_throttle(machine, current_time);

	video_host.update(!debug && skipped_it);

	if (!debug)
	{
		machine_call_frame_callbacks(machine);

		if (!global.fastforward && !paused && global.auto_frameskip && global.frameskip_counter == 0 &&
		    (paused || ui_menu_is_shown() || ui_sliders_are_shown() || global.throttle))
			update_frameskip();

		global.frameskip_counter = (global.frameskip_counter + 1) % FRAMESKIP_LEVELS;
		int level = global.fastforward ? FRAMESKIP_LEVELS - 1 : global.frameskip_level;
		global.skipping_this_frame = skiptable[level][global.frameskip_counter];

		if (!skipped_it)
			recompute_speed(machine, current_time);
	}

	if (phase == MACHINE_PHASE_RUNNING)
	{
		if (config->screen[0].tag != nullptr && (paused || debug))
		{
			screen_info *info = &vp->scrinfo[0];
			info->last_partial_scan = 0;
			global.partial_updates_this_frame = 0;
			timer_adjust(info->scanline0_timer, time_until_pos(info, 0, 0), 0, ATTOTIME_ZERO);
		}
		else if (config->video_eof != nullptr)
			config->video_eof(machine);
	}
}

int32_t video_get_speed_percent() { return int32_t(global.speed); }
int video_skip_this_frame() { return global.skipping_this_frame; }
int video_get_speed_factor() { return int(global.speed); }
void video_set_speed_factor(int speed) { global.speed = uint32_t(speed); }

int video_get_frameskip()
{
	return global.auto_frameskip ? -1 : global.frameskip_level;
}

void video_set_frameskip(int frameskip)
{
	if (frameskip == -1)
	{
		global.auto_frameskip = 1;
		global.frameskip_level = 0;
	}
	else if (frameskip >= 0 && frameskip <= MAX_FRAMESKIP)
	{
		global.auto_frameskip = 0;
		global.frameskip_level = uint8_t(frameskip);
	}
}

int video_get_throttle() { return global.throttle; }
void video_set_throttle(int throttle) { global.throttle = uint8_t(throttle != 0); }
int video_get_fastforward() { return global.fastforward; }
void video_set_fastforward(int fastforward) { global.fastforward = uint8_t(fastforward != 0); }

const char *video_get_speed_text()
{
	static char buffer[1024];
	int paused = machine_is_paused(current_machine);
	int percent = int(global.speed_percent * 100.0 + 0.5);
	int len;
	if (paused)
		len = snprintf(buffer, sizeof(buffer), "paused");
	else if (global.fastforward)
		len = snprintf(buffer, sizeof(buffer), "fast %4d%%", percent);
	else if (global.auto_frameskip)
		len = snprintf(buffer, sizeof(buffer), "auto%2d/%d%4d%%", global.frameskip_level, MAX_FRAMESKIP, percent);
	else
		len = snprintf(buffer, sizeof(buffer), "skip %d/%d%4d%%", global.frameskip_level, MAX_FRAMESKIP, percent);
	if (global.partial_updates_this_frame > 1)
		snprintf(buffer + len, sizeof(buffer) - size_t(len), "\n%d partial updates", int(global.partial_updates_this_frame));
	return buffer;
}
