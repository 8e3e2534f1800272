// Video core: screens, frame updates and throttling.
#pragma once

#include <cstdint>

#include "attotime.h"

struct running_machine;
struct rectangle;

void video_start_all(running_machine *machine);
// Ends one video frame; with debug false also throttles and runs the frame callbacks.
void video_frame_update(int debug);
// Marks the start of the vertical blank of every screen at the current time.
void video_vblank_start(running_machine *machine);
void video_screen_configure(int scrnum, int width, int height, const rectangle *visarea, attoseconds_t refresh);
// Target emulation speed in percent (100 = real time).
int32_t video_get_speed_percent();
