// TMS36XX organ tone generator: twelve decaying voices (two banks of six footages)
// playing single notes (TMS3617 behaviour) or built-in tunes (MM6221AA behaviour).
#pragma once

#include <cstdint>

#include "sndintrf.h"

struct tms36xx_interface
{
	const char *subtype;
	double decay[6];       // seconds per footage; 0: footage not used
	double speed;          // seconds per tune step; 0: default
};

void mm6221aa_tune_w(int chip, int tune);
void tms36xx_note_w(int chip, int octave, int note);
void tms3617_enable_w(int chip, int enable);

void tms36xx_get_info(void *token, uint32_t state, sound_info_value *info);
