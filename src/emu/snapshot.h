// Snapshots (PNG) and movies (MNG) of the screens, taken through a hidden render target
// that lays out one screen at its natural size with the artwork off.
#pragma once

#include <cstdint>

#include "corefile.h"

struct running_machine;
struct bitmap;
struct fileio_file;

// Video start and exit: the snapshot target (only when screen 0 exists) and its bitmap.
void snapshot_start(running_machine *machine);
void snapshot_exit(running_machine *machine);

// The snapshot bitmap with that screen drawn, or null without a snapshot target.
bitmap *video_get_snapshot_bitmap(running_machine *machine, int scrnum);
// Opens the next free numbered file "<game>/NNNN.<extension>" for writing in the path.
file_error video_fopen_next(const char *pathoption, const char *extension, fileio_file **file);
// Writes one PNG of the screen into the open file; the PNG writer's result.
int video_screen_save_snapshot(running_machine *machine, fileio_file *fp, int scrnum);
// One new numbered PNG per shown screen.
void video_save_active_screen_snapshots(running_machine *machine);

// Starts recording the screen into the named file, or the next numbered MNG for null.
void video_movie_begin_recording(running_machine *machine, int scrnum, const char *name);
void video_movie_end_recording(running_machine *machine, int scrnum);
int video_is_movie_active(running_machine *machine, int scrnum);
// Appends the screen's current picture to its movie, if one is open.
void video_movie_record_frame(running_machine *machine, int scrnum);
