// DAC: a digital-to-analog converter that holds the last sample the program wrote.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

void DAC_data_w(int num, uint8_t data);
void DAC_signed_data_w(int num, uint8_t data);
void DAC_data_16_w(int num, uint16_t data);
void DAC_signed_data_16_w(int num, int32_t data);

WRITE8_HANDLER(DAC_0_data_w);
WRITE8_HANDLER(DAC_1_data_w);
WRITE8_HANDLER(DAC_2_data_w);
WRITE8_HANDLER(DAC_0_signed_data_w);
WRITE8_HANDLER(DAC_1_signed_data_w);
WRITE8_HANDLER(DAC_2_signed_data_w);

void dac_get_info(void *token, uint32_t state, sound_info_value *info);
