// Light-gun crosshairs drawn over the screens. Until they are built their functions are
// stand-ins in seams_video.cpp.
#pragma once

struct running_machine;

void crosshair_init(running_machine *machine);
void crosshair_render();
void crosshair_exit(running_machine *machine);
