// Video core: screens with their beam timing and partial updates, the video start and
// the frame update.
#pragma once

#include <cstdint>

#include "attotime.h"
#include "mconfig.h"

struct running_machine;
struct rectangle;
struct bitmap;
struct timer;
struct render_texture;
struct render_target;
struct fileio_file;

// Render texture formats that screens use.
constexpr int TEXFORMAT_PALETTE16 = 1;
constexpr int TEXFORMAT_RGB15 = 3;
constexpr int TEXFORMAT_RGB32 = 4;

// The raster state beside one configured screen.
struct screen_info
{
	const screen_config *config;
	screen_state *state;
	render_texture *texture[2];
	struct bitmap *bitmap[2];    // drawn into alternately
	uint8_t curbitmap;           // the bitmap drivers draw into now
	uint8_t curtexture;          // the texture last handed to the render system
	int texformat;
	uint8_t changed;             // a partial update drew new pixels this frame
	int32_t last_partial_scan;   // first line not yet rendered this frame
	attoseconds_t scantime;      // one scan line
	attoseconds_t pixeltime;     // one pixel
	attotime vblank_time;        // start of the last vertical blank
	timer *scanline0_timer;
	fileio_file *movie_file;
	uint32_t movie_frame;
};

// The video module's part of the running machine.
struct video_private
{
	screen_info scrinfo[MAX_SCREENS];
	render_target *snap_target;   // lays out one screen for snapshots; null without screen 0
	struct bitmap *snap_bitmap;   // 32-bit RGB, reallocated when the size changes
};

// Starts the video of a run: screens, element sets decoded from the decode list, the
// colour table and tilemaps; video_exit, registered here, frees what tracking does not.
void video_init(running_machine *machine);
// The run function's name for video_init.
inline void video_start_all(running_machine *machine) { video_init(machine); }

// What the frame update uses of the host: ticks, sleep and the host frame update.
struct video_host_interface
{
	uint64_t (*get_ticks)();
	uint64_t (*get_ticks_per_second)();
	void (*sleep)(uint64_t ticks);
	void (*update)(int skip_redraw);
};
// The host's services by default; tests put a fake clock in.
extern video_host_interface video_host;

// Ends one video frame. With the hold flag set the caller holds emulation itself and only
// wants the display refreshed: no throttling, frame callbacks, skip decision or measuring.
void video_frame_update(int debug);
// Target emulation speed in percent (100 = real time).
int32_t video_get_speed_percent();

int video_skip_this_frame();
int video_get_speed_factor();
void video_set_speed_factor(int speed);
// -1 while automatic frame skipping is on, else the level 0-10.
int video_get_frameskip();
void video_set_frameskip(int frameskip);
int video_get_throttle();
void video_set_throttle(int throttle);
int video_get_fastforward();
void video_set_fastforward(int fastforward);
// The speed text the user interface shows, rebuilt on each call.
const char *video_get_speed_text();

void video_screen_configure(int scrnum, int width, int height, const rectangle *visarea, attoseconds_t refresh);
void video_screen_set_visarea(int scrnum, int min_x, int max_x, int min_y, int max_y);
// Renders the screen up to and including the scan line, each line once per frame.
void video_screen_update_partial(int scrnum, int scanline);

int video_screen_get_vpos(int scrnum);
int video_screen_get_hpos(int scrnum);
int video_screen_get_vblank(int scrnum);
int video_screen_get_hblank(int scrnum);
attotime video_screen_get_time_until_pos(int scrnum, int vpos, int hpos);
attotime video_screen_get_scan_period(int scrnum);
attotime video_screen_get_frame_period(int scrnum);
int video_screen_exists(int scrnum);

// Called by the scheduler when the vertical blank begins: every screen's blank starts now.
void video_note_vblank_start(running_machine *machine);
// The scheduler's name for video_note_vblank_start.
inline void video_vblank_start(running_machine *machine) { video_note_vblank_start(machine); }
