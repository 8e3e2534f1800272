// VRender0 sound unit: up to 32 channels of 16-bit, 8-bit or 8-bit logarithmic
// samples from the board's texture or frame memory, with pitch, loops and volumes.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct vr0_interface
{
	uint32_t reg_base;   // stored only
};

READ32_HANDLER(VR0_Snd_Read);
WRITE32_HANDLER(VR0_Snd_Write);
// The board's two sample memories and their sizes in 16-bit words; reads past them
// give silence.
void vr0_snd_set_areas(uint16_t *texture, uint16_t *frame, uint32_t texture_words, uint32_t frame_words);

void vrender0_get_info(void *token, uint32_t state, sound_info_value *info);
