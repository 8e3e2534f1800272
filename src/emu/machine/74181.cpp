// TTL 74181 4-bit ALU, computed from its gate equations with active-high data.
#include "74181.h"

#include <cstdint>

#include "kivo.h"
#include "state.h"

static const char SOURCE_FILE[] = "src/emu/machine/74181";

namespace {

struct ttl74181
{
	uint8_t inputs[TTL74181_INPUT_TOTAL];
	uint8_t outputs[TTL74181_OUTPUT_TOTAL];
	uint8_t dirty;
	bool configured;
};

ttl74181 chips[MAX_TTL74181];

[[noreturn]] void check_failed(const char *message, int line)
{
	fatalerror("Fatal error: %s (%s:%d)", message, SOURCE_FILE, line);
}

void compute(ttl74181 *c)
{
	const uint8_t *in = c->inputs;
	const int s0 = in[TTL74181_INPUT_S0], s1 = in[TTL74181_INPUT_S1];
	const int s2 = in[TTL74181_INPUT_S2], s3 = in[TTL74181_INPUT_S3];
	const int cn = in[TTL74181_INPUT_C], m = in[TTL74181_INPUT_M];
	int u[4], v[4], x = 0, y = 0;
	for (int i = 0; i < 4; i++)
	{
		const int a = in[TTL74181_INPUT_A0 + i], b = in[TTL74181_INPUT_B0 + i];
		u[i] = !(a | (b & s0) | ((b ^ 1) & s1));
		v[i] = !((a & (b ^ 1) & s2) | (a & b & s3));
		x |= (!u[i]) << i;
		y |= (!v[i]) << i;
	}
	const int f = m ? (~(x ^ y) & 0xf) : ((x + y + (cn ? 0 : 1)) & 0xf);
	for (int i = 0; i < 4; i++)
		c->outputs[TTL74181_OUTPUT_F0 + i] = uint8_t((f >> i) & 1);
	c->outputs[TTL74181_OUTPUT_AEQB] = (f == 0xf) ? 1 : 0;
	c->outputs[TTL74181_OUTPUT_P] = uint8_t(!(v[0] & v[1] & v[2] & v[3]));
	const int g = !((u[0] & v[1] & v[2] & v[3]) | (u[1] & v[2] & v[3]) | (u[2] & v[3]) | u[3]);
	c->outputs[TTL74181_OUTPUT_G] = uint8_t(g);
	c->outputs[TTL74181_OUTPUT_CN4] = uint8_t(((cn & v[0] & v[1] & v[2] & v[3]) ^ 1) | g);
}

ttl74181 *checked_chip(int which, int startline, int lines, int total, bool writing)
{
	if (which < 0 || which >= MAX_TTL74181)
		check_failed("Chip index out of range", __LINE__);
	if (!chips[which].configured)
		check_failed("Invalid index - chip has not been configured", __LINE__);
	if (lines < 1)
		check_failed(writing ? "Must set at least one line" : "Must read at least one line", __LINE__);
	if (lines > 4)
		check_failed(writing ? "Can't set more than 4 lines at once" : "Can't read more than 4 lines at once", __LINE__);
	if (startline < 0 || startline + lines > total)
		check_failed(writing ? "Input line index out of range" : "Output line index out of range", __LINE__);
	return &chips[which];
}

// The run's registrations go with it.
void ttl74181_exit(running_machine *)
{
	for (ttl74181 &c : chips)
		c = ttl74181{};
}

} // namespace

void TTL74181_config(int which, void *intf)
{
	if (current_machine == nullptr || machine_get_phase(current_machine) != MACHINE_PHASE_INIT)
		check_failed("Can only call at init time!", __LINE__);
	if (intf != nullptr)
		check_failed("Interface must be NULL", __LINE__);
	if (which < 0 || which >= MAX_TTL74181)
		check_failed("Exceeded maximum number of 74181 chips", __LINE__);

	if (!chips[0].configured && !chips[1].configured)
		add_exit_callback(current_machine, ttl74181_exit);
	ttl74181 *c = &chips[which];
	c->configured = true;
	c->dirty = 1;
	state_save_register_memory("TTL74181", which, "c->inputs", c->inputs, 1, TTL74181_INPUT_TOTAL);
	state_save_register_memory("TTL74181", which, "c->outputs", c->outputs, 1, TTL74181_OUTPUT_TOTAL);
	state_save_register_memory("TTL74181", which, "c->dirty", &c->dirty, 1, 1);
}

void TTL74181_write(int which, int startline, int lines, int data)
{
	ttl74181 *c = checked_chip(which, startline, lines, TTL74181_INPUT_TOTAL, true);
	for (int k = 0; k < lines; k++)
	{
		const uint8_t level = uint8_t((data >> k) & 1);
		if (c->inputs[startline + k] != level)
		{
			c->inputs[startline + k] = level;
			c->dirty = 1;
		}
	}
}

int TTL74181_read(int which, int startline, int lines)
{
	ttl74181 *c = checked_chip(which, startline, lines, TTL74181_OUTPUT_TOTAL, false);
	if (c->dirty)
	{
		compute(c);
		c->dirty = 0;
	}
	int data = 0;
	for (int k = 0; k < lines; k++)
		data |= c->outputs[startline + k] << k;
	return data;
}
