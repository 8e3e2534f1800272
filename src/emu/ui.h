// On-screen user interface.
#pragma once

#include "kivo.h"

void ui_start(running_machine *machine);
void ui_show_startup_text(const char *text, int force);
void ui_startup_screens(int first_time, int show_disclaimer);
void ui_show_game_select();
void ui_popup_text(const char *format, ...) KIVO_PRINTF(1, 2);
