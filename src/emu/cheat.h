// Cheat engine.
#pragma once

struct running_machine;

void cheat_init(running_machine *machine);
