// Yamaha YMZ280B: eight voices of 4-bit ADPCM, 8-bit or 16-bit PCM from a sample ROM,
// with pitch, level, pan, loops and an end-of-voice interrupt.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ymz280b_interface
{
	int region;                               // sample ROM
	void (*irq_callback)(int state);          // interrupt level 1 or 0
	uint8_t (*ext_read)(offs_t offset);       // external memory read
	void (*ext_write)(offs_t offset, uint8_t data);
};

READ8_HANDLER(YMZ280B_status_0_r);
READ8_HANDLER(YMZ280B_status_1_r);
READ16_HANDLER(YMZ280B_status_0_lsb_r);
READ16_HANDLER(YMZ280B_status_1_lsb_r);
READ16_HANDLER(YMZ280B_status_0_msb_r);
READ16_HANDLER(YMZ280B_status_1_msb_r);
WRITE8_HANDLER(YMZ280B_register_0_w);
WRITE8_HANDLER(YMZ280B_register_1_w);
WRITE16_HANDLER(YMZ280B_register_0_lsb_w);
WRITE16_HANDLER(YMZ280B_register_1_lsb_w);
WRITE16_HANDLER(YMZ280B_register_0_msb_w);
WRITE16_HANDLER(YMZ280B_register_1_msb_w);
WRITE8_HANDLER(YMZ280B_data_0_w);
WRITE8_HANDLER(YMZ280B_data_1_w);
WRITE16_HANDLER(YMZ280B_data_0_lsb_w);
WRITE16_HANDLER(YMZ280B_data_1_lsb_w);
WRITE16_HANDLER(YMZ280B_data_0_msb_w);
WRITE16_HANDLER(YMZ280B_data_1_msb_w);
READ8_HANDLER(YMZ280B_ext_mem_0_r);
READ8_HANDLER(YMZ280B_ext_mem_1_r);

void ymz280b_get_info(void *token, uint32_t state, sound_info_value *info);
