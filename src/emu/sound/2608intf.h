// YM2608 sound interface (sound type 16): output 0 is the SSG, outputs 1 and 2 the FM,
// rhythm and Delta-T mix, left and right. Handlers for chips 0 and 1.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ym2608_config
{
	read8_handler portAread;
	read8_handler portBread;
	write8_handler portAwrite;
	write8_handler portBwrite;
	void (*handler)(int irq);   // 1 asserts the line, 0 clears it
	int deltat_region;          // memory region of the Delta-T samples (0: none)
};

void ym2608_get_info(void *token, uint32_t state, sound_info_value *info);

// The chip record of a started chip (for tests and the debugger).
struct ym2608_chip;
ym2608_chip *ym2608_chip_of(void *token);

#define YM2608_HANDLERS_DECLARE(n) \
	READ8_HANDLER(YM2608_status_port_##n##_A_r); \
	READ8_HANDLER(YM2608_status_port_##n##_B_r); \
	READ8_HANDLER(YM2608_read_port_##n##_r); \
	WRITE8_HANDLER(YM2608_control_port_##n##_A_w); \
	WRITE8_HANDLER(YM2608_data_port_##n##_A_w); \
	WRITE8_HANDLER(YM2608_control_port_##n##_B_w); \
	WRITE8_HANDLER(YM2608_data_port_##n##_B_w);
YM2608_HANDLERS_DECLARE(0) YM2608_HANDLERS_DECLARE(1)
#undef YM2608_HANDLERS_DECLARE
