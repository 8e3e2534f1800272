// YMF262 sound interface (sound type 68): four outputs (A-D) at clock / 288, two
// timers, and the handlers of chips 0 and 1.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ymf262_config
{
	void (*irq_callback)(int state);   // 1 asserted, 0 cleared; may be null
};

void ymf262_get_info(void *token, uint32_t state, sound_info_value *info);

struct opl3_chip;
opl3_chip *opl3_chip_of(void *token);

#define YMF262_HANDLERS_DECLARE(n) \
	READ8_HANDLER(YMF262_status_##n##_r); \
	WRITE8_HANDLER(YMF262_register_A_##n##_w); \
	WRITE8_HANDLER(YMF262_data_A_##n##_w); \
	WRITE8_HANDLER(YMF262_register_B_##n##_w); \
	WRITE8_HANDLER(YMF262_data_B_##n##_w);
YMF262_HANDLERS_DECLARE(0) YMF262_HANDLERS_DECLARE(1)
#undef YMF262_HANDLERS_DECLARE
