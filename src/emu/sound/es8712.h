// Excellent Systems ES8712: one voice of 4-bit OKI ADPCM between a start and an end
// address written through six registers.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct es8712_interface
{
	int region;   // memory region of the sample ROM
};

void ES8712_data_w(int num, int offset, int data);
void ES8712_play(int num);
void ES8712_set_bank_base(int num, int base);
void ES8712_set_frequency(int num, int frequency);

#define ES8712_HANDLER_SET(n) \
	WRITE8_HANDLER(ES8712_data_##n##_w); \
	WRITE16_HANDLER(ES8712_data_##n##_lsb_w); \
	WRITE16_HANDLER(ES8712_data_##n##_msb_w);
ES8712_HANDLER_SET(0)
ES8712_HANDLER_SET(1)
ES8712_HANDLER_SET(2)
#undef ES8712_HANDLER_SET

void es8712_get_info(void *token, uint32_t state, sound_info_value *info);
