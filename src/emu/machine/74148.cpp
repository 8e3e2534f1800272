// TTL 74148 8-to-3 priority encoder.
#include "74148.h"

#include "kivo.h"

namespace {

struct ttl74148
{
	void (*output_cb)();
	int input_lines[8];    // active low
	int enable_input;      // /EI, active low
	int output;            // A2-A0, active low
	int output_valid;      // GS: 1 while no input is active or while disabled
	int enable_output;     // EO
	int last_output, last_output_valid, last_enable_output;
};

ttl74148 chips[MAX_TTL74148];

ttl74148 *find_chip(int which)
{
	return (which >= 0 && which < MAX_TTL74148) ? &chips[which] : nullptr;
}

} // namespace

void TTL74148_config(int which, const TTL74148_interface *intf)
{
	if (which < 0 || which >= MAX_TTL74148)
	{
		logerror("Only %d 74148's are supported at this time.\n", MAX_TTL74148);
		return;
	}
	ttl74148 *chip = &chips[which];
	chip->output_cb = intf ? intf->output_cb : nullptr;
	for (int &line : chip->input_lines)
		line = 1;
	chip->enable_input = 1;
	chip->last_output = chip->last_output_valid = chip->last_enable_output = -1;
}

void TTL74148_input_line_w(int which, int input_line, int data)
{
	if (ttl74148 *chip = find_chip(which))
		chip->input_lines[input_line & 7] = data ? 1 : 0;
}

void TTL74148_enable_input_w(int which, int data)
{
	if (ttl74148 *chip = find_chip(which))
		chip->enable_input = data ? 1 : 0;
}

void TTL74148_update(int which)
{
	ttl74148 *chip = find_chip(which);
	if (chip == nullptr)
		return;
	if (chip->enable_input)
	{
		chip->output = 7;
		chip->output_valid = 1;
		chip->enable_output = 1;
	}
	else
	{
		int active = -1;
		for (int line = 7; line >= 0 && active < 0; line--)
			if (!chip->input_lines[line])
				active = line;
		chip->output = (active < 0) ? 7 : (~active & 7);
		chip->output_valid = (active < 0) ? 1 : 0;
		chip->enable_output = !chip->output_valid;
	}

	if (chip->output_cb != nullptr &&
	    (chip->output != chip->last_output || chip->output_valid != chip->last_output_valid ||
	     chip->enable_output != chip->last_enable_output))
	{
		chip->last_output = chip->output;
		chip->last_output_valid = chip->output_valid;
		chip->last_enable_output = chip->enable_output;
		chip->output_cb();
	}
}

int TTL74148_output_r(int which) { const ttl74148 *c = find_chip(which); return c ? c->output : 0; }
int TTL74148_output_valid_r(int which) { const ttl74148 *c = find_chip(which); return c ? c->output_valid : 0; }
int TTL74148_enable_output_r(int which) { const ttl74148 *c = find_chip(which); return c ? c->enable_output : 0; }
