// ADC1213x: each rising clock shifts a mode bit in and a result bit out; the mode word
// is executed when chip select rises at the end of the transfer.
#include "adc1213x.h"

#include <cstdint>
#include <cstring>

#include "kivo.h"

namespace {

struct adc1213x_chip
{
	int cycle;
	int data_out;
	int data_in;
	int auto_cal;
	int acq_time;
	int data_out_sign;
	uint32_t input_shift_reg;
	uint32_t output_shift_reg;
	int end_conv;
	adc1213x_input_func input_callback;
};

adc1213x_chip chips[ADC1213X_MAX_CHIPS];

// Chip numbers outside 0-3 wrap into them.
adc1213x_chip *get_chip(int chip)
{
	return &chips[unsigned(chip) % ADC1213X_MAX_CHIPS];
}

void convert(adc1213x_chip *c, int channel)
{
	static const int inputs[8] = { 0, 2, 4, 6, 1, 3, 5, 7 };
	if (channel < 8)
		fatalerror("ADC1213X: unsupported channel %02X\n", channel);
	const double volts = c->input_callback != nullptr ? c->input_callback(inputs[channel & 7]) : 0.0;

	// truncation toward zero, kept within the 12-bit two's complement range
	double scaled = volts * 2047.0;
	if (!(scaled == scaled))
		scaled = 0.0;
	if (scaled > 2047.0)
		scaled = 2047.0;
	if (scaled < -2048.0)
		scaled = -2048.0;
	uint32_t result = uint32_t(int32_t(scaled)) & 0xfff;
	int bits = 12;
	if (c->data_out_sign)
	{
		result |= (result & 0x800) << 1;
		bits = 13;
	}

	c->output_shift_reg = 0;
	for (int i = 0; i < bits; i++)
		if (result & (1u << (bits - 1 - i)))
			c->output_shift_reg |= 1u << i;
	c->data_out = int(c->output_shift_reg & 1);
	c->output_shift_reg >>= 1;
}

void execute_mode(adc1213x_chip *c)
{
	// the first 8 bits received
	const int shift = c->cycle - 8;
	uint32_t mode;
	if (shift >= 32)
		mode = 0;
	else if (shift >= 0)
		mode = c->input_shift_reg >> shift;
	else
		mode = c->input_shift_reg << -shift;
	mode &= 0xff;

	switch (mode & 0x0f)
	{
		case 0:
			convert(c, int(mode >> 4));
			break;
		case 1:
		case 5:
			fatalerror("ADC1213X: 16-bit mode not supported\n");
		case 4:
			fatalerror("ADC1213X: LSB first not supported\n");
		default:
			switch (mode)
			{
				case 0x0e: c->acq_time = 0; break;
				case 0x8d: c->data_out_sign = 1; break;
				case 0x08: c->auto_cal = 1; break;
				default: fatalerror("ADC1213X: unknown config mode %02X\n", mode);
			}
			break;
	}
}

} // namespace

void adc1213x_init(int chip, adc1213x_input_func input_callback)
{
	adc1213x_chip *c = get_chip(chip);
	memset(c, 0, sizeof(*c));
	c->input_callback = input_callback;
	c->acq_time = 1;
	c->data_out_sign = 1;
}

void adc1213x_di_w(int chip, int data)
{
	get_chip(chip)->data_in = data & 1;
}

int adc1213x_do_r(int chip)
{
	return get_chip(chip)->data_out;
}

void adc1213x_sclk_w(int chip, int state)
{
	adc1213x_chip *c = get_chip(chip);
	if (!state)
		return;
	c->cycle++;
	c->input_shift_reg = (c->input_shift_reg << 1) | uint32_t(c->data_in);
	c->data_out = int(c->output_shift_reg & 1);
	c->output_shift_reg >>= 1;
}

void adc1213x_cs_w(int chip, int state)
{
	adc1213x_chip *c = get_chip(chip);
	if (!state)
		return;
	if (c->cycle > 6)
		execute_mode(c);
	c->cycle = 0;
	c->end_conv = 0;
	c->input_shift_reg = 0;
}

void adc1213x_conv_w(int chip, int)
{
	get_chip(chip)->end_conv = 1;
}

int adc1213x_eoc_r(int chip)
{
	return get_chip(chip)->end_conv;
}
