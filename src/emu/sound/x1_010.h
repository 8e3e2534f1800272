// Seta X1-010: 16 channels of signed 8-bit PCM from the sample ROM or 128-byte
// waveforms from the chip's own RAM under a 128-step envelope, in stereo.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct x1_010_interface
{
	int adr;   // XORed with every register offset
};

READ8_HANDLER(seta_sound_r);
WRITE8_HANDLER(seta_sound_w);
READ16_HANDLER(seta_sound_word_r);
WRITE16_HANDLER(seta_sound_word_w);
void seta_sound_enable_w(int data);

void x1_010_get_info(void *token, uint32_t state, sound_info_value *info);
