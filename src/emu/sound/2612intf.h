// YM2612 (sound type 19) and YM3438 (sound type 20) sound interface: one stereo stream
// at clock / 72. Handlers for chips 0 and 1 of each type.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ym2612_config
{
	void (*handler)(int irq);   // 1 asserts the line, 0 clears it
};

void ym2612_get_info(void *token, uint32_t state, sound_info_value *info);
void ym3438_get_info(void *token, uint32_t state, sound_info_value *info);

// The chip record of a started chip (for tests and the debugger).
struct ym2612_chip;
ym2612_chip *ym2612_chip_of(void *token);

#define YM2612_HANDLERS_DECLARE(chip, n) \
	READ8_HANDLER(chip##_status_port_##n##_A_r); \
	READ8_HANDLER(chip##_status_port_##n##_B_r); \
	READ8_HANDLER(chip##_read_port_##n##_r); \
	WRITE8_HANDLER(chip##_control_port_##n##_A_w); \
	WRITE8_HANDLER(chip##_control_port_##n##_B_w); \
	WRITE8_HANDLER(chip##_data_port_##n##_A_w); \
	WRITE8_HANDLER(chip##_data_port_##n##_B_w);
YM2612_HANDLERS_DECLARE(YM2612, 0) YM2612_HANDLERS_DECLARE(YM2612, 1)
YM2612_HANDLERS_DECLARE(YM3438, 0) YM2612_HANDLERS_DECLARE(YM3438, 1)
#undef YM2612_HANDLERS_DECLARE
