// OKI MSM6295: four voices playing 4-bit ADPCM phrases from a sample ROM, and the OKI
// ADPCM decoder for drivers that decode such data themselves.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct okim6295_interface
{
	int region;   // memory region of the sample ROM
	int pin7;     // non-zero: pin 7 high (clock / 132), else clock / 165
};

struct oki_adpcm_state
{
	int32_t signal;
	int32_t step;
};

void oki_adpcm_reset(oki_adpcm_state *state);
int16_t oki_adpcm_clock(oki_adpcm_state *state, uint8_t nibble);

void OKIM6295_data_w(int num, int data);
int OKIM6295_status_r(int num);
void OKIM6295_set_bank_base(int num, int base);
void OKIM6295_set_pin7(int num, int pin7);

#define OKIM6295_HANDLER_SET(n) \
	WRITE8_HANDLER(OKIM6295_data_##n##_w); \
	WRITE16_HANDLER(OKIM6295_data_##n##_lsb_w); \
	WRITE16_HANDLER(OKIM6295_data_##n##_msb_w); \
	READ8_HANDLER(OKIM6295_status_##n##_r); \
	READ16_HANDLER(OKIM6295_status_##n##_lsb_r); \
	READ16_HANDLER(OKIM6295_status_##n##_msb_r);
OKIM6295_HANDLER_SET(0)
OKIM6295_HANDLER_SET(1)
OKIM6295_HANDLER_SET(2)
#undef OKIM6295_HANDLER_SET

void okim6295_get_info(void *token, uint32_t state, sound_info_value *info);
