// A test machine with one screen, its palette and the render system started, as the run
// function leaves it before the host starts: the base of the host video tests and
// benchmarks.
#pragma once

#include <cstdint>

#include "testmachine.h"

struct options;
struct running_machine;

// Configures screen 0 of the size with a palette of 256 colours (entry i grey-free:
// red i, green 255 - i, blue i / 2), starts the core and the render system.
void start_screen_machine(test_machine &tm, int32_t width, int32_t height);
// Stops the machine (its exit callbacks end host video and the render system) and
// releases the palette.
void stop_screen_machine(test_machine &tm);
// Runs the host video start the way the host start-up does, inside the init phase.
int start_host_video(test_machine &tm, options *opts);
