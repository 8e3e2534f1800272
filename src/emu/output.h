// Outputs: named values that drivers publish (lamps, LEDs, ...).
#pragma once

struct running_machine;

void output_start(running_machine *machine);
