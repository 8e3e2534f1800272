// What the user interface's modules share among themselves and no one else uses.
#pragma once

#include <cstdint>

// Module state of the UI core that the in-game handler works on.
int ui_single_step_take();
void ui_single_step_set();
int ui_fps_permanent();
void ui_draw_speed_and_popup(const char *speedtext);
void ui_draw_popup();
void ui_set_message(const char *text, uint32_t color);
void ui_set_message_color(uint32_t color);
char *ui_message_buffer();

// Whether a redraw can be seen: the video has started and a visible target exists.
int ui_can_show();

// Modifier keys of keyboard 0.
int ui_shift_held();
int ui_control_held();
int ui_alt_held();

// UI keys read at most once a frame: several readers of one key in a frame all see the
// press (the input ports report a press only to its first reader).
int ui_pressed(uint32_t type);
int ui_pressed_repeat(uint32_t type, int speed);
// Takes this frame's press of the key so that later readers do not see it.
void ui_pressed_consume(uint32_t type);

// Sets the state of the menu page on top of the stack (before a page pushes another).
void menu_stack_set_state(uint32_t state);
