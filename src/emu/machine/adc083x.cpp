// ADC083x: rising clock edges take the start bit and the multiplexer address (and end
// the wait for SE); falling edges convert and drive the result bits.
#include "adc083x.h"

#include <cstring>

#include "chiputil.h"
#include "chipvlog.h"
#include "kivo.h"
#include "state.h"

namespace {

enum
{
	STATE_IDLE = 0,
	STATE_WAIT_FOR_START,
	STATE_SHIFT_MUX,
	STATE_MUX_SETTLE,
	STATE_OUTPUT_MSB_FIRST,
	STATE_WAIT_FOR_SE,
	STATE_OUTPUT_LSB_FIRST,
	STATE_FINISHED
};

struct adc083x_chip
{
	int type;
	adc083x_input_func input_callback;
	int CS;
	int CLK;
	int DI;
	int SE;
	int SARS;
	int DO;
	int SGL;
	int ODD;
	int SEL1;
	int SEL0;
	int state;
	int bit;
	int output;
	int mux_bits;
};

adc083x_chip chip0;

void adc083x_exit(running_machine *)
{
	memset(&chip0, 0, sizeof(chip0));
}

bool has_sars(const adc083x_chip *c)
{
	return c->type == ADC0834 || c->type == ADC0838;
}

double voltage(const adc083x_chip *c, int channel, double gnd)
{
	if (channel == ADC083X_AGND || c->input_callback == nullptr)
		return 0.0;
	return c->input_callback(channel) - gnd;
}

int conversion(adc083x_chip *c)
{
	int positive = 0;
	int negative = 0;
	switch (c->type)
	{
		case ADC0831:
			positive = 0;
			negative = 1;
			break;
		case ADC0832:
			positive = c->ODD;
			negative = c->SGL ? ADC083X_AGND : (positive ^ 1);
			break;
		case ADC0834:
			positive = c->ODD + 2 * c->SEL1;
			negative = c->SGL ? ADC083X_AGND : (positive ^ 1);
			break;
		case ADC0838:
			positive = c->ODD + 2 * c->SEL0 + 4 * c->SEL1;
			negative = c->SGL ? ADC083X_COM : (positive ^ 1);
			break;
	}
	const double gnd = c->input_callback != nullptr ? c->input_callback(ADC083X_AGND) : 0.0;
	const double vref = c->input_callback != nullptr ? c->input_callback(ADC083X_VREF) : 0.0;
	const double value = (voltage(c, positive, gnd) - voltage(c, negative, gnd)) * 255.0 / vref;
	// below 0 (or undefined: 0 V over a zero reference) reads 0; above full scale, a zero
	// reference with a positive input included, reads 255
	if (!(value > 0.0))
		return 0;
	if (value > 255.0)
		return 255;
	return int(value);
}

adc083x_chip *get_chip(const char *function, int chip)
{
	if (chip != 0)
	{
		chip_verbose_log(0, "%s( %d ) chip %d out of range\n", function, chip, chip);
		return nullptr;
	}
	return &chip0;
}

void clock_rising(adc083x_chip *c)
{
	switch (c->state)
	{
		case STATE_WAIT_FOR_START:
			if (c->DI == 1)
			{
				c->bit = 0;
				c->SARS = 0;
				c->SGL = c->ODD = c->SEL1 = c->SEL0 = 0;
				c->state = STATE_SHIFT_MUX;
			}
			break;

		case STATE_SHIFT_MUX:
			if (c->DI == 1)
			{
				switch (c->bit)
				{
					case 0: c->SGL = 1; break;
					case 1: c->ODD = 1; break;
					case 2: c->SEL1 = 1; break;
					case 3: c->SEL0 = 1; break;
				}
			}
			if (++c->bit >= c->mux_bits)
				c->state = STATE_MUX_SETTLE;
			break;

		case STATE_WAIT_FOR_SE:
			c->SARS = 0;
			if (!(c->type == ADC0838 && c->SE))
			{
				c->state = STATE_OUTPUT_LSB_FIRST;
				c->bit = 1;
			}
			break;
	}
}

void clock_falling(adc083x_chip *c)
{
	switch (c->state)
	{
		case STATE_MUX_SETTLE:
			c->output = conversion(c);
			chip_verbose_log(1, "adc083x output %d\n", c->output);
			c->state = STATE_OUTPUT_MSB_FIRST;
			c->bit = 7;
			if (has_sars(c))
				c->SARS = 1;
			c->DO = 0;
			break;

		case STATE_OUTPUT_MSB_FIRST:
			c->DO = (c->output >> (c->bit & 7)) & 1;
			if (--c->bit < 0)
				c->state = c->type == ADC0831 ? STATE_FINISHED : STATE_WAIT_FOR_SE;
			break;

		case STATE_OUTPUT_LSB_FIRST:
			c->DO = (c->output >> (c->bit & 7)) & 1;
			if (++c->bit >= 8)
				c->state = STATE_FINISHED;
			break;

		case STATE_FINISHED:
			c->state = STATE_IDLE;
			c->DO = 0;
			break;
	}
}

} // namespace

void adc083x_init(int chip, int type, adc083x_input_func input_callback)
{
	adc083x_chip *c = get_chip("adc083x_init", chip);
	if (c == nullptr)
		return;
	memset(c, 0, sizeof(*c));
	c->type = type;
	c->input_callback = input_callback;
	c->SARS = has_sars(c) ? 1 : 0;
	c->DO = 1;
	switch (type)
	{
		case ADC0832: c->mux_bits = 2; break;
		case ADC0834: c->mux_bits = 3; break;
		case ADC0838: c->mux_bits = 4; break;
		default: c->mux_bits = 0; break;
	}
	chip_clear_at_exit(adc083x_exit);

	static const char MODULE[] = "adc083x";
	state_save_register_memory(MODULE, chip, "c->CS", &c->CS, 4, 1);
	state_save_register_memory(MODULE, chip, "c->CLK", &c->CLK, 4, 1);
	state_save_register_memory(MODULE, chip, "c->DI", &c->DI, 4, 1);
	state_save_register_memory(MODULE, chip, "c->SE", &c->SE, 4, 1);
	state_save_register_memory(MODULE, chip, "c->SARS", &c->SARS, 4, 1);
	state_save_register_memory(MODULE, chip, "c->DO", &c->DO, 4, 1);
	state_save_register_memory(MODULE, chip, "c->SGL", &c->SGL, 4, 1);
	state_save_register_memory(MODULE, chip, "c->ODD", &c->ODD, 4, 1);
	state_save_register_memory(MODULE, chip, "c->SEL1", &c->SEL1, 4, 1);
	state_save_register_memory(MODULE, chip, "c->SEL0", &c->SEL0, 4, 1);
	state_save_register_memory(MODULE, chip, "c->state", &c->state, 4, 1);
	state_save_register_memory(MODULE, chip, "c->bit", &c->bit, 4, 1);
	state_save_register_memory(MODULE, chip, "c->output", &c->output, 4, 1);
}

void adc083x_cs_write(int chip, int state)
{
	adc083x_chip *c = get_chip("adc083x_cs_write", chip);
	if (c == nullptr)
		return;
	if (c->CS != 0 && state == 0)
	{
		c->state = c->type == ADC0831 ? STATE_MUX_SETTLE : STATE_WAIT_FOR_START;
		if (has_sars(c))
			c->SARS = 1;
		c->DO = 1;
	}
	else if (c->CS == 0 && state != 0)
	{
		c->state = STATE_IDLE;
		if (has_sars(c))
			c->SARS = 1;
		c->DO = 1;
	}
	c->CS = state;
}

void adc083x_clk_write(int chip, int state)
{
	adc083x_chip *c = get_chip("adc083x_clk_write", chip);
	if (c == nullptr)
		return;
	if (c->CS == 0)
	{
		if (c->CLK == 0 && state != 0)
			clock_rising(c);
		else if (c->CLK != 0 && state == 0)
			clock_falling(c);
	}
	c->CLK = state;
}

void adc083x_di_write(int chip, int state)
{
	adc083x_chip *c = get_chip("adc083x_di_write", chip);
	if (c != nullptr)
		c->DI = state;
}

void adc083x_se_write(int chip, int state)
{
	adc083x_chip *c = get_chip("adc083x_se_write", chip);
	if (c != nullptr)
		c->SE = state;
}

int adc083x_sars_read(int chip)
{
	adc083x_chip *c = get_chip("adc083x_sars_read", chip);
	return c != nullptr ? c->SARS : 0;
}

int adc083x_do_read(int chip)
{
	adc083x_chip *c = get_chip("adc083x_do_read", chip);
	return c != nullptr ? c->DO : 0;
}
