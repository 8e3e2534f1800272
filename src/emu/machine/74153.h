// TTL 74153 dual 4-to-1 multiplexer with active-low strobes. Up to nine chips; the
// outputs change on an update and are reported by a callback.
#pragma once

constexpr int MAX_TTL74153 = 9;

struct TTL74153_interface
{
	void (*output_cb)();   // may be null
};

void TTL74153_config(int which, const TTL74153_interface *intf);
void TTL74153_a_w(int which, int data);
void TTL74153_b_w(int which, int data);
void TTL74153_input_line_w(int which, int section, int input_line, int data);
void TTL74153_enable_w(int which, int section, int data);
void TTL74153_update(int which);
int TTL74153_output_r(int which, int section);
