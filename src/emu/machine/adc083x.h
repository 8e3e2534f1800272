// ADC083x serial A/D converters (ADC0831, ADC0832, ADC0834, ADC0838): start bit,
// multiplexer address, then the 8-bit result most significant bit first and, for the
// larger parts, again least significant bit first. One chip, number 0.
#pragma once

#include <cstdint>

enum
{
	ADC0831 = 0,
	ADC0832,
	ADC0834,
	ADC0838
};

// Channels 0-7 are the inputs; 8 COM, 9 AGND, 10 VREF.
constexpr int ADC083X_CH0 = 0;
constexpr int ADC083X_COM = 8;
constexpr int ADC083X_AGND = 9;
constexpr int ADC083X_VREF = 10;

typedef double (*adc083x_input_func)(int input);

void adc083x_init(int chip, int type, adc083x_input_func input_callback);
void adc083x_cs_write(int chip, int state);
void adc083x_clk_write(int chip, int state);
void adc083x_di_write(int chip, int state);
void adc083x_se_write(int chip, int state);
int adc083x_sars_read(int chip);
int adc083x_do_read(int chip);
