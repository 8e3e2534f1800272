// Ensoniq ES5503: 32 oscillators stepping through 8-bit waveforms in a shared wave
// memory, with free-run, one-shot, sync and swap modes and per-oscillator interrupts.
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct es5503_interface
{
	void (*irq_callback)(int state);    // 1 raise, 0 lower; may be null
	uint8_t (*adc_read_callback)(int);  // the analog input; may be null
	uint8_t *wave_memory;               // up to 128 KB addressable
	uint32_t wave_memory_length;        // bytes; 0 means the whole 128 KB
};

uint8_t ES5503_reg_0_r(int offset);
void ES5503_reg_0_w(int offset, uint8_t data);

void es5503_get_info(void *token, uint32_t state, sound_info_value *info);
