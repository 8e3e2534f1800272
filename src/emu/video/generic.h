// Generic video handlers and the video memory areas shared by drivers.
#pragma once

struct running_machine;

void generic_video_init(running_machine *machine);
