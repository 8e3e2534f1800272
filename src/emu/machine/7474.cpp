// TTL 7474 D flip-flop.
//
// /PRE and /CLR act at once when the driver updates: both low give Q = /Q = 1. With
// both high the flip-flop takes D on a rising clock edge seen between two updates.
#include "7474.h"

#include <cstdint>

#include "kivo.h"
#include "state.h"

namespace {

struct ttl7474
{
	void (*output_cb)();
	uint8_t clear, preset, clock, d;
	uint8_t output, output_comp;
	uint8_t last_clock;
	uint8_t last_output, last_output_comp;
};

ttl7474 chips[MAX_TTL7474];

// Numbers outside the chip table are ignored (reads give 0).
ttl7474 *find_chip(int which)
{
	return (which >= 0 && which < MAX_TTL7474) ? &chips[which] : nullptr;
}

} // namespace

void TTL7474_config(int which, const TTL7474_interface *intf)
{
	if (which < 0 || which >= MAX_TTL7474)
	{
		logerror("Only %d 7474's are supported at this time.\n", MAX_TTL7474);
		return;
	}
	ttl7474 *chip = &chips[which];
	chip->output_cb = intf ? intf->output_cb : nullptr;
	chip->last_clock = 1;
	chip->clear = 1;
	chip->preset = 1;
	chip->clock = 1;
	chip->d = 1;
	// so that the first update with a change reports it
	chip->last_output = 0xff;
	chip->last_output_comp = 0xff;

	state_save_register_memory("ttl7474", which, "chip->clear", &chip->clear, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->preset", &chip->preset, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->clock", &chip->clock, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->d", &chip->d, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->output", &chip->output, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->output_comp", &chip->output_comp, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->last_clock", &chip->last_clock, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->last_output", &chip->last_output, 1, 1);
	state_save_register_memory("ttl7474", which, "chip->last_output_comp", &chip->last_output_comp, 1, 1);
}

void TTL7474_update(int which)
{
	ttl7474 *chip = find_chip(which);
	if (chip == nullptr)
		return;
	if (!chip->preset && !chip->clear)
	{
		chip->output = 1;
		chip->output_comp = 1;
	}
	else if (!chip->preset)
	{
		chip->output = 1;
		chip->output_comp = 0;
	}
	else if (!chip->clear)
	{
		chip->output = 0;
		chip->output_comp = 1;
	}
	else if (!chip->last_clock && chip->clock)
	{
		chip->output = chip->d;
		chip->output_comp = !chip->d;
	}
	chip->last_clock = chip->clock;

	if (chip->output_cb != nullptr && (chip->output != chip->last_output || chip->output_comp != chip->last_output_comp))
	{
		chip->last_output = chip->output;
		chip->last_output_comp = chip->output_comp;
		chip->output_cb();
	}
}

void TTL7474_clear_w(int which, int data) { if (ttl7474 *c = find_chip(which)) c->clear = data ? 1 : 0; }
void TTL7474_preset_w(int which, int data) { if (ttl7474 *c = find_chip(which)) c->preset = data ? 1 : 0; }
void TTL7474_clock_w(int which, int data) { if (ttl7474 *c = find_chip(which)) c->clock = data ? 1 : 0; }
void TTL7474_d_w(int which, int data) { if (ttl7474 *c = find_chip(which)) c->d = data ? 1 : 0; }

int TTL7474_output_r(int which)
{
	const ttl7474 *c = find_chip(which);
	return c ? c->output : 0;
}

int TTL7474_output_comp_r(int which)
{
	const ttl7474 *c = find_chip(which);
	return c ? c->output_comp : 0;
}
