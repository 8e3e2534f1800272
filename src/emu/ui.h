// On-screen user interface. Until it is built its functions are stand-ins in seams_run.cpp,
// seams_video.cpp and seams_input.cpp.
#pragma once

#include "kivo.h"

void ui_start(running_machine *machine);
void ui_show_startup_text(const char *text, int force);
void ui_startup_screens(int first_time, int show_disclaimer);
void ui_show_game_select();
void ui_popup_text(const char *format, ...) KIVO_PRINTF(1, 2);
// Shows a pop-up message for the number of seconds.
void ui_popup_timed(int seconds, const char *format, ...) KIVO_PRINTF(2, 3);

// Text: the height of one line and the width of a character in UI coordinates (0 to 1),
// and plain white text on a black backing at a position.
float ui_line_height();
float ui_char_width(uint32_t ch);
void ui_text_plain(const char *text, float x, float y);

// One line of a menu: its text, the value shown on its right (or none), flags (1 left
// arrow, 2 right arrow, 4 value on its backing) and a reference.
struct menu_item
{
	const char *text;
	const char *subtext;
	uint32_t flags;
	void *ref;
};
struct menu_extra;
// Draws a menu with the selected line; returns the lines shown without arrows.
int menu_draw(const menu_item *items, int count, int selected, const menu_extra *extra);

// Draws the interface over the frame.
void ui_update_and_render();
int ui_is_menu_active();
int ui_is_slider_active();
// Whether the menu or the sliders are on screen: the input ports then leave the
// interface's own keys alone.
int ui_menu_is_shown();
int ui_sliders_are_shown();
