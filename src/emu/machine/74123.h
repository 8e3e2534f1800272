// TTL 74123 retriggerable monostable: a pulse whose length comes from the timing
// resistor and capacitor, started by a falling edge of A or a rising edge of B and
// reported through a callback. Up to four chips.
#pragma once

constexpr int MAX_TTL74123 = 4;

enum
{
	TTL74123_NOT_GROUNDED_NO_DIODE = 1,
	TTL74123_NOT_GROUNDED_DIODE = 2,
	TTL74123_GROUNDED = 3
};

struct TTL74123_interface
{
	int connection_type;               // TTL74123_*
	double res;                        // ohms
	double cap;                        // farads
	int A;                             // initial levels
	int B;
	int clear;
	void (*output_changed_cb)(int output);   // Q; must not be null
};

void TTL74123_config(int which, const TTL74123_interface *intf);
void TTL74123_A_w(int which, int data);
void TTL74123_B_w(int which, int data);
void TTL74123_clear_w(int which, int data);
void TTL74123_update(int which);
