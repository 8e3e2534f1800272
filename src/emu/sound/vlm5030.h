// VLM5030 speech synthesizer: 48-bit frames from its own speech ROM, four
// interpolation steps per frame, a ten-stage lattice. All handlers act on chip 0.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct VLM5030interface
{
	int memory_region;   // speech ROM region
	int memory_size;     // bytes; 0 = the whole region
};

WRITE8_HANDLER(VLM5030_data_w);
void VLM5030_st(int level);
void VLM5030_rst(int level);
void VLM5030_vcu(int level);
int VLM5030_bsy();
void VLM5030_set_rom(void *speech_rom);

void vlm5030_get_info(void *token, uint32_t state, sound_info_value *info);
