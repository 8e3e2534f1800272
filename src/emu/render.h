// Render system: targets, containers and layouts.
#pragma once

struct running_machine;

void render_start(running_machine *machine);
