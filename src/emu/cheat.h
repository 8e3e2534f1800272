// Cheat engine.
#pragma once

#include <cstdint>

struct running_machine;

void cheat_init(running_machine *machine);
// Draws every watch (the in-game handler calls it each frame while "cheat" is on).
void draw_watches();
// The cheat main menu: selection + 1 to stay, 0 to return to the UI main menu.
uint32_t cheat_main_menu(uint32_t selection);
