// YM2413 sound interface (sound type 21): output 0 the melody channels, output 1 the
// rhythm instruments, at clock / 72. Write handlers for chips 0 to 3.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

void ym2413_get_info(void *token, uint32_t state, sound_info_value *info);

struct ym2413_chip;
ym2413_chip *ym2413_chip_of(void *token);

#define YM2413_HANDLERS_DECLARE(n) \
	WRITE8_HANDLER(YM2413_register_port_##n##_w); \
	WRITE8_HANDLER(YM2413_data_port_##n##_w); \
	WRITE16_HANDLER(YM2413_register_port_##n##_lsb_w); \
	WRITE16_HANDLER(YM2413_data_port_##n##_lsb_w);
YM2413_HANDLERS_DECLARE(0) YM2413_HANDLERS_DECLARE(1) YM2413_HANDLERS_DECLARE(2) YM2413_HANDLERS_DECLARE(3)
#undef YM2413_HANDLERS_DECLARE
WRITE16_HANDLER(YM2413_register_port_0_msb_w);
WRITE16_HANDLER(YM2413_data_port_0_msb_w);
