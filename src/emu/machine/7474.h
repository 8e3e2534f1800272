// TTL 7474 D flip-flop with active-low clear and preset. The driver sets the inputs,
// then asks for an update; Q and /Q are read back or reported through a callback.
// Up to twelve chips.
#pragma once

constexpr int MAX_TTL7474 = 12;

struct TTL7474_interface
{
	void (*output_cb)();   // called after Q or /Q changed (may be null)
};

void TTL7474_config(int which, const TTL7474_interface *intf);
void TTL7474_clear_w(int which, int data);
void TTL7474_preset_w(int which, int data);
void TTL7474_clock_w(int which, int data);
void TTL7474_d_w(int which, int data);
void TTL7474_update(int which);
int TTL7474_output_r(int which);
int TTL7474_output_comp_r(int which);
