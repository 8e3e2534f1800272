// Palettes, pens and colour tables of the running machine.
#pragma once

struct running_machine;

void palette_start(running_machine *machine);
