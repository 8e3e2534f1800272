// K051649: five voices stepping through 32-byte signed waveforms in RAM written by
// the CPU; channels 3 and 4 share one waveform.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

WRITE8_HANDLER(K051649_waveform_w);
WRITE8_HANDLER(K051649_waveform_nomirror_w);
READ8_HANDLER(K051649_waveform_r);
WRITE8_HANDLER(K051649_volume_w);
WRITE8_HANDLER(K051649_frequency_w);
WRITE8_HANDLER(K051649_keyonoff_w);

void k051649_get_info(void *token, uint32_t state, sound_info_value *info);
