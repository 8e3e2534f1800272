// DMA-driven DAC: each chip instance is one channel with a ring of samples that the
// driver fills in blocks; consecutive instances make the channels of one DAC.
#pragma once

#include <cstdint>

#include "sndintrf.h"

void dmadac_transfer(int first, int count, int channel_spacing, int frame_spacing, int total_frames, const int16_t *data);
void dmadac_enable(int first, int count, int enable);
void dmadac_set_frequency(int first, int count, double frequency);
void dmadac_set_volume(int first, int count, uint16_t volume);

void dmadac_get_info(void *token, uint32_t state, sound_info_value *info);
