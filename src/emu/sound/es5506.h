// Ensoniq ES5505 and ES5506: 32 wavetable voices of 16-bit (or 8-bit compressed)
// samples with interpolation, a four-pole filter, volume and filter ramps, five loop
// behaviours and a voice interrupt. The ES5506 is reached byte by byte through 32-bit
// registers, the ES5505 through 16-bit registers.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct es5506_interface
{
	int region0;                        // sample ROM regions of banks 0-3; 0 means none
	int region1;
	int region2;
	int region3;
	void (*irq_callback)(int state);    // 1 raised, 0 cleared; may be null
	uint16_t (*port_read_callback)();   // may be null
};

struct es5505_interface
{
	int region0;
	int region1;
	void (*irq_callback)(int state);
	uint16_t (*port_read_callback)();
};

READ8_HANDLER(ES5506_data_0_r);
READ8_HANDLER(ES5506_data_1_r);
WRITE8_HANDLER(ES5506_data_0_w);
WRITE8_HANDLER(ES5506_data_1_w);
READ16_HANDLER(ES5506_data_0_word_r);
READ16_HANDLER(ES5506_data_1_word_r);
WRITE16_HANDLER(ES5506_data_0_word_w);
WRITE16_HANDLER(ES5506_data_1_word_w);
void ES5506_voice_bank_0_w(int voice, int bank);
void ES5506_voice_bank_1_w(int voice, int bank);

READ16_HANDLER(ES5505_data_0_r);
READ16_HANDLER(ES5505_data_1_r);
WRITE16_HANDLER(ES5505_data_0_w);
WRITE16_HANDLER(ES5505_data_1_w);
void ES5505_voice_bank_0_w(int voice, int bank);
void ES5505_voice_bank_1_w(int voice, int bank);

void es5505_get_info(void *token, uint32_t state, sound_info_value *info);
void es5506_get_info(void *token, uint32_t state, sound_info_value *info);
