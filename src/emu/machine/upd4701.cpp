// uPD4701 trackball counter.
//
// The axes keep free-running sums; a falling chip select latches the 12-bit counts since
// each axis's last reset and the pressed switches, which the data output then gives a
// byte at a time.
#include "upd4701.h"

#include "kivo.h"
#include "state.h"

namespace {

struct upd4701
{
	int cs, xy, ul;
	int resetx, resety;
	int latchx, latchy;
	int startx, starty;
	int x, y;
	int switches, latchswitches;
	int cf;
};

upd4701 chips[1];

upd4701 *find_chip(int chip, const char *function)
{
	if (chip != 0)
	{
		logerror("%s( %d ) invalid chip\n", function, chip);
		return nullptr;
	}
	return &chips[0];
}

} // namespace

void uPD4701_init(int chip)
{
	upd4701 *c = find_chip(chip, "uPD4701_init");
	if (c == nullptr)
		return;
	*c = upd4701{};
	c->cs = 1;
	c->cf = 1;
	const char *m = "uPD4701";
	state_save_register_memory(m, chip, "c->cs", &c->cs, 4, 1);
	state_save_register_memory(m, chip, "c->xy", &c->xy, 4, 1);
	state_save_register_memory(m, chip, "c->ul", &c->ul, 4, 1);
	state_save_register_memory(m, chip, "c->resetx", &c->resetx, 4, 1);
	state_save_register_memory(m, chip, "c->resety", &c->resety, 4, 1);
	state_save_register_memory(m, chip, "c->latchx", &c->latchx, 4, 1);
	state_save_register_memory(m, chip, "c->latchy", &c->latchy, 4, 1);
	state_save_register_memory(m, chip, "c->startx", &c->startx, 4, 1);
	state_save_register_memory(m, chip, "c->starty", &c->starty, 4, 1);
	state_save_register_memory(m, chip, "c->x", &c->x, 4, 1);
	state_save_register_memory(m, chip, "c->y", &c->y, 4, 1);
	state_save_register_memory(m, chip, "c->switches", &c->switches, 4, 1);
	state_save_register_memory(m, chip, "c->latchswitches", &c->latchswitches, 4, 1);
	state_save_register_memory(m, chip, "c->cf", &c->cf, 4, 1);
}

void uPD4701_ul_w(int chip, int data)
{
	if (upd4701 *c = find_chip(chip, "uPD4701_ul_w"))
		c->ul = data;
}

void uPD4701_xy_w(int chip, int data)
{
	if (upd4701 *c = find_chip(chip, "uPD4701_xy_w"))
		c->xy = data;
}

void uPD4701_cs_w(int chip, int data)
{
	upd4701 *c = find_chip(chip, "uPD4701_cs_w");
	if (c == nullptr || data == c->cs)
		return;
	c->cs = data;
	if (!c->cs)
	{
		c->latchswitches = ~c->switches & 7;
		if (c->latchswitches != 0)
			c->latchswitches |= 8;
		// differences wrap like the chip's 12-bit counters
		c->latchx = int((unsigned(c->x) - unsigned(c->startx)) & 0xfff);
		c->latchy = int((unsigned(c->y) - unsigned(c->starty)) & 0xfff);
		c->cf = 1;
	}
}

void uPD4701_resetx_w(int chip, int data)
{
	upd4701 *c = find_chip(chip, "uPD4701_resetx_w");
	if (c == nullptr)
		return;
	if (c->resetx != data && data)
		c->startx = c->x;
	c->resetx = data;
}

void uPD4701_resety_w(int chip, int data)
{
	upd4701 *c = find_chip(chip, "uPD4701_resety_w");
	if (c == nullptr)
		return;
	if (c->resety != data && data)
		c->starty = c->y;
	c->resety = data;
}

int uPD4701_d_r(int chip)
{
	const upd4701 *c = find_chip(chip, "uPD4701_d_r");
	if (c == nullptr)
		return 0;
	if (c->cs)
		return 0xff;
	const int count = c->xy ? c->latchy : c->latchx;
	if (!c->ul)
		return count & 0xff;
	return ((count | (c->latchswitches << 12)) >> 8) & 0xff;
}

int uPD4701_sf_r(int chip)
{
	const upd4701 *c = find_chip(chip, "uPD4701_sf_r");
	if (c == nullptr)
		return 0;
	return ((c->switches & 7) == 7) ? 1 : 0;
}

int uPD4701_cf_r(int chip)
{
	const upd4701 *c = find_chip(chip, "uPD4701_cf_r");
	return c ? c->cf : 0;
}

void uPD4701_x_add(int chip, int dx)
{
	upd4701 *c = find_chip(chip, "uPD4701_x_add");
	if (c == nullptr || c->resetx || dx == 0)
		return;
	c->x = int(unsigned(c->x) + unsigned(dx));
	if (c->cs)
		c->cf = 0;
}

void uPD4701_y_add(int chip, int dy)
{
	upd4701 *c = find_chip(chip, "uPD4701_y_add");
	if (c == nullptr || c->resety || dy == 0)
		return;
	c->y = int(unsigned(c->y) + unsigned(dy));
	if (c->cs)
		c->cf = 0;
}

void uPD4701_switches_set(int chip, int data)
{
	if (upd4701 *c = find_chip(chip, "uPD4701_switches_set"))
		c->switches = data;
}
