// YM2151 sound interface (sound type 15) and its address-map handlers.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ym2151_chip_config
{
	void (*irqhandler)(int state);   // 1 asserts the line, 0 clears it
	write8_handler portwritehandler; // the CT output bits
};

void ym2151_get_info(void *token, uint32_t state, sound_info_value *info);

// The engine record of a started chip (for tests and the debugger).
struct ym2151_chip;
ym2151_chip *ym2151_engine(void *token);

#define YM2151_HANDLERS_DECLARE(n) \
	READ8_HANDLER(YM2151_status_port_##n##_r); \
	WRITE8_HANDLER(YM2151_register_port_##n##_w); \
	WRITE8_HANDLER(YM2151_data_port_##n##_w); \
	READ16_HANDLER(YM2151_status_port_##n##_lsb_r); \
	WRITE16_HANDLER(YM2151_register_port_##n##_lsb_w); \
	WRITE16_HANDLER(YM2151_data_port_##n##_lsb_w);
YM2151_HANDLERS_DECLARE(0) YM2151_HANDLERS_DECLARE(1) YM2151_HANDLERS_DECLARE(2)
#undef YM2151_HANDLERS_DECLARE

WRITE16_HANDLER(YM2151_word_0_w);
WRITE16_HANDLER(YM2151_word_1_w);
