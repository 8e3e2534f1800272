// Configuration files: per-game and default XML settings.
#pragma once

struct running_machine;

void config_start(running_machine *machine);
// True when the game's own configuration file was read.
int config_load_all(running_machine *machine);
void config_save_all(running_machine *machine);
