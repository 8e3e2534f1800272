// Game drivers of the run and front-end tests, and the hooks through which a test
// drives a running machine.
#pragma once

#include <string>
#include <vector>

#include "driver.h"
#include "kivo.h"

// Every event the test drivers see, in order ("init", "start", "reset", "frame", ...).
extern std::vector<std::string> run_events;

// Called from the test drivers' frame callback with the machine and the frame number
// (counting from 1 in each pass); null ends the run at the first frame.
extern void (*run_frame_script)(running_machine *machine, int frame);

// Called from the test drivers' init function after their callbacks are registered.
extern void (*run_init_script)(running_machine *machine);

// Number of passes of the test drivers' init function since the last clear.
extern int run_init_count;

void run_events_clear();

extern const game_driver lifecyc_driver;
extern const game_driver savegame_driver;
extern const game_driver parentg_driver;
extern const game_driver clonea_driver;
extern const game_driver cloneb_driver;
extern const game_driver vectorg_driver;
