// PC/AT keyboard on the input ports "pc_keyboard_0" to "pc_keyboard_7": key scans into
// set 1, 2 or 3 scan codes with typematic repeat, a 256-byte output queue, the host
// commands, and the XT-style data latch on interrupt controller 0's line 1.
#pragma once

#include <cstdint>

void pc_keyboard_init(int type);
void pc_keyboard_set_scan_set(int set);
void pc_keyboard_reset();
int pc_keyb_pop_queue();
void pc_keyboard_polling();
void pc_keyboard_command_w(uint8_t data);

// XT side
void pc_keyboard();
void pc_keyb_set_clock(int on);
void pc_keyb_timer_init();
uint8_t pc_keyb_read();
void pc_keyb_clear();
