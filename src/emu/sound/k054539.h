// Konami 054539: eight channels of 8-bit, 16-bit or 4-bit differential PCM with pan,
// loops and a reverb delay ring in the chip's RAM.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct k054539_interface
{
	int region;                              // memory region of the sample ROM
	void (*apan)(double left, double right); // analog pan levels; may be null
	void (*irq)();                           // 480 Hz interrupt while enabled; may be null
};

enum
{
	K054539_RESET_FLAGS = 0,
	K054539_REVERSE_STEREO = 1,
	K054539_DISABLE_REVERB = 2,
	K054539_UPDATE_AT_KEYON = 4
};

void K054539_init_flags(int num, int flags);
void K054539_set_gain(int num, int channel, double gain);
void K054539_write(int num, int reg, int data);
int K054539_read(int num, int reg);

WRITE8_HANDLER(K054539_0_w);
WRITE8_HANDLER(K054539_1_w);
READ8_HANDLER(K054539_0_r);
READ8_HANDLER(K054539_1_r);

void k054539_get_info(void *token, uint32_t state, sound_info_value *info);
