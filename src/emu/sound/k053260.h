// Konami 053260: four channels of 8-bit PCM or 4-bit packed differential PCM, with
// pan, loops and a ROM read port.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"
#include "timer.h"

struct k053260_interface
{
	int region;          // memory region of the sample ROM
	timer_callback irq;  // called every 32 clocks when set; may be null
};

void K053260_write(int num, int offset, int data);
int K053260_read(int num, int offset);

WRITE8_HANDLER(K053260_0_w);
WRITE8_HANDLER(K053260_1_w);
WRITE16_HANDLER(K053260_0_lsb_w);
WRITE16_HANDLER(K053260_1_lsb_w);
READ8_HANDLER(K053260_0_r);
READ8_HANDLER(K053260_1_r);
READ16_HANDLER(K053260_0_lsb_r);
READ16_HANDLER(K053260_1_lsb_r);

void k053260_get_info(void *token, uint32_t state, sound_info_value *info);
