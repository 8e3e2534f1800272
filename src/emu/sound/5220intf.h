// TMS5220 sound interface: the sound type, its stream and the handlers drivers use.
// All handlers act on chip 0.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

// Set-info selector of the variant (0 TMS5220, 1 K4 read from the K3 table).
constexpr uint32_t SNDINFO_INT_TMS5220_VARIANT = 0x8000;

struct tms5220_interface
{
	void (*irq)(int state);             // interrupt output level
	int (*read)(int count);             // the next count bits of speech ROM data
	void (*load_address)(int data);     // one address nibble
	void (*read_and_branch)();
};

WRITE8_HANDLER(tms5220_data_w);
READ8_HANDLER(tms5220_status_r);
int tms5220_ready_r();
int tms5220_int_r();
double tms5220_time_to_ready();
void tms5220_set_frequency(int frequency);

void tms5220_get_info(void *token, uint32_t state, sound_info_value *info);
