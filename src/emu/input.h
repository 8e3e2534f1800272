// Input devices: keyboards, mice, joysticks and light guns.
#pragma once

struct running_machine;

void input_start(running_machine *machine);
