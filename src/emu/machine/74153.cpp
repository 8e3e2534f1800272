// TTL 74153 dual 4-to-1 multiplexer.
#include "74153.h"

#include "kivo.h"

namespace {

struct ttl74153
{
	void (*output_cb)();
	int A, B;               // select: line B x 2 + A
	int input_lines[2][4];
	int enable[2];          // strobes, active low
	int output[2];
	int last_output[2];
};

ttl74153 chips[MAX_TTL74153];

ttl74153 *find_chip(int which)
{
	return (which >= 0 && which < MAX_TTL74153) ? &chips[which] : nullptr;
}

} // namespace

void TTL74153_config(int which, const TTL74153_interface *intf)
{
	if (which < 0 || which >= MAX_TTL74153)
	{
		logerror("Only %d 74153's are supported at this time.\n", MAX_TTL74153);
		return;
	}
	ttl74153 *chip = &chips[which];
	chip->output_cb = intf ? intf->output_cb : nullptr;
	chip->A = chip->B = 1;
	for (int section = 0; section < 2; section++)
	{
		for (int &line : chip->input_lines[section])
			line = 1;
		chip->enable[section] = 1;
		chip->last_output[section] = -1;
	}
}

void TTL74153_a_w(int which, int data) { if (ttl74153 *c = find_chip(which)) c->A = data ? 1 : 0; }
void TTL74153_b_w(int which, int data) { if (ttl74153 *c = find_chip(which)) c->B = data ? 1 : 0; }

void TTL74153_input_line_w(int which, int section, int input_line, int data)
{
	if (ttl74153 *c = find_chip(which))
		c->input_lines[section & 1][input_line & 3] = data ? 1 : 0;
}

void TTL74153_enable_w(int which, int section, int data)
{
	if (ttl74153 *c = find_chip(which))
		c->enable[section & 1] = data ? 1 : 0;
}

void TTL74153_update(int which)
{
	ttl74153 *chip = find_chip(which);
	if (chip == nullptr)
		return;
	const int sel = chip->B * 2 + chip->A;
	for (int section = 0; section < 2; section++)
		chip->output[section] = chip->enable[section] ? 0 : chip->input_lines[section][sel];

	if (chip->output_cb != nullptr &&
	    (chip->output[0] != chip->last_output[0] || chip->output[1] != chip->last_output[1]))
	{
		chip->last_output[0] = chip->output[0];
		chip->last_output[1] = chip->output[1];
		chip->output_cb();
	}
}

int TTL74153_output_r(int which, int section)
{
	const ttl74153 *c = find_chip(which);
	return c ? c->output[section & 1] : 0;
}
