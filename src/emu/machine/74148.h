// TTL 74148 8-to-3 priority encoder (active-low inputs and outputs, input 7 first).
// Up to four chips; the outputs change on an update and are reported by a callback.
#pragma once

constexpr int MAX_TTL74148 = 4;

struct TTL74148_interface
{
	void (*output_cb)();   // may be null
};

void TTL74148_config(int which, const TTL74148_interface *intf);
void TTL74148_input_line_w(int which, int input_line, int data);
void TTL74148_enable_input_w(int which, int data);
void TTL74148_update(int which);
int TTL74148_output_r(int which);
int TTL74148_output_valid_r(int which);
int TTL74148_enable_output_r(int which);
