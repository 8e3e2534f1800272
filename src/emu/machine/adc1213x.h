// ADC1213x serial A/D converters: an 8-bit mode word per transfer, a 13-bit (signed) or
// 12-bit result shifted out most significant bit first. Chips 0-3.
#pragma once

constexpr int ADC1213X_MAX_CHIPS = 4;

// Input 0-7 -> voltage, full scale 1.0.
typedef double (*adc1213x_input_func)(int input);

void adc1213x_init(int chip, adc1213x_input_func input_callback);
void adc1213x_di_w(int chip, int data);
int adc1213x_do_r(int chip);
void adc1213x_sclk_w(int chip, int state);
void adc1213x_cs_w(int chip, int state);
void adc1213x_conv_w(int chip, int data);
int adc1213x_eoc_r(int chip);
