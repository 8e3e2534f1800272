// HC55516 CVSD decoder: one data bit per clock moves an integrator by a step that
// grows while the last three bits agree and decays otherwise.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

void hc55516_clock_w(int num, int state);
void hc55516_digit_w(int num, int data);
void hc55516_clock_clear_w(int num);
void hc55516_clock_set_w(int num);
void hc55516_digit_clock_clear_w(int num, int data);

WRITE8_HANDLER(hc55516_0_clock_w);
WRITE8_HANDLER(hc55516_1_clock_w);
WRITE8_HANDLER(hc55516_0_clock_clear_w);
WRITE8_HANDLER(hc55516_1_clock_clear_w);
WRITE8_HANDLER(hc55516_0_clock_set_w);
WRITE8_HANDLER(hc55516_1_clock_set_w);
WRITE8_HANDLER(hc55516_0_digit_w);
WRITE8_HANDLER(hc55516_1_digit_w);
WRITE8_HANDLER(hc55516_0_digit_clock_clear_w);
WRITE8_HANDLER(hc55516_1_digit_clock_clear_w);

void hc55516_get_info(void *token, uint32_t state, sound_info_value *info);
