// OKI MSM5205: decodes one 3- or 4-bit ADPCM value per sample clock; the sample clock
// comes from the chip's prescaler (master mode) or from the driver (slave mode).
#pragma once

#include <cstdint>

#include "sndintrf.h"

// Play modes (MSM5205_playmode_w): bits 0-1 the prescaler, bit 2 set for 4-bit data.
enum
{
	MSM5205_S96_3B = 0, MSM5205_S48_3B = 1, MSM5205_S64_3B = 2, MSM5205_SEX_3B = 3,
	MSM5205_S96_4B = 4, MSM5205_S48_4B = 5, MSM5205_S64_4B = 6, MSM5205_SEX_4B = 7
};

struct msm5205_interface
{
	void (*vclk_callback)(int num);   // called at every sample clock before decoding
	int select;                       // initial play mode
};

void MSM5205_data_w(int num, int data);
void MSM5205_reset_w(int num, int reset);
void MSM5205_vclk_w(int num, int vclk);
void MSM5205_playmode_w(int num, int select);
void MSM5205_set_volume(int num, int volume);

void msm5205_get_info(void *token, uint32_t state, sound_info_value *info);
