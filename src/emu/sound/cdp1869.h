// CDP1869 tone generator: a square wave at the clock divided by a range and a
// divisor, with a 4-bit amplitude. The white-noise registers are kept but silent.
#pragma once

#include <cstdint>

#include "sndintrf.h"

void cdp1869_set_toneamp(int which, int value);
void cdp1869_set_tonefreq(int which, int value);
void cdp1869_set_toneoff(int which, int value);
void cdp1869_set_tonediv(int which, int value);
void cdp1869_set_wnamp(int which, int value);
void cdp1869_set_wnfreq(int which, int value);
void cdp1869_set_wnoff(int which, int value);

void cdp1869_get_info(void *token, uint32_t state, sound_info_value *info);
