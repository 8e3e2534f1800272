// YM2203 sound interface (sound type 14): outputs 0-2 are the SSG channels, output 3
// the FM sum. Handlers for chips 0 to 4.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ym2203_config
{
	read8_handler portAread;
	read8_handler portBread;
	write8_handler portAwrite;
	write8_handler portBwrite;
	void (*handler)(int irq);   // 1 asserts the line, 0 clears it
};

void ym2203_get_info(void *token, uint32_t state, sound_info_value *info);

// The chip record of a started chip (for tests and the debugger).
struct ym2203_chip;
ym2203_chip *ym2203_chip_of(void *token);

#define YM2203_HANDLERS_DECLARE(n) \
	READ8_HANDLER(YM2203_status_port_##n##_r); \
	READ8_HANDLER(YM2203_read_port_##n##_r); \
	WRITE8_HANDLER(YM2203_control_port_##n##_w); \
	WRITE8_HANDLER(YM2203_write_port_##n##_w); \
	READ16_HANDLER(YM2203_status_port_##n##_lsb_r); \
	READ16_HANDLER(YM2203_read_port_##n##_lsb_r); \
	WRITE16_HANDLER(YM2203_control_port_##n##_lsb_w); \
	WRITE16_HANDLER(YM2203_write_port_##n##_lsb_w);
YM2203_HANDLERS_DECLARE(0) YM2203_HANDLERS_DECLARE(1) YM2203_HANDLERS_DECLARE(2)
YM2203_HANDLERS_DECLARE(3) YM2203_HANDLERS_DECLARE(4)
#undef YM2203_HANDLERS_DECLARE

WRITE16_HANDLER(YM2203_word_0_w);
WRITE16_HANDLER(YM2203_word_1_w);
