// Square-wave beeper: a 48 kHz stream that plays a square wave of a set frequency
// while enabled.
#pragma once

#include <cstdint>

#include "sndintrf.h"

void beep_set_state(int index, int on);
void beep_set_frequency(int index, int frequency);
// Volume 0-7; 7 is full volume (unity gain).
void beep_set_volume(int index, int volume);

void beep_get_info(void *token, uint32_t state, sound_info_value *info);
