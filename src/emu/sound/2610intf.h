// YM2610 (sound type 17) and YM2610B (sound type 18) sound interface: output 0 is the
// SSG, outputs 1 and 2 the FM, ADPCM-A and Delta-T mix, left and right. Handlers for
// chips 0 and 1, which reach the type started last.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ym2610_config
{
	void (*handler)(int irq);   // 1 asserts the line, 0 clears it
	int deltat_region;          // memory region of the Delta-T samples (0: none)
	int adpcma_region;          // memory region of the ADPCM-A samples (0: none)
};

void ym2610_get_info(void *token, uint32_t state, sound_info_value *info);
void ym2610b_get_info(void *token, uint32_t state, sound_info_value *info);

// The chip record of a started chip (for tests and the debugger).
struct ym2610_chip;
ym2610_chip *ym2610_chip_of(void *token);

#define YM2610_HANDLERS_DECLARE(n) \
	READ8_HANDLER(YM2610_status_port_##n##_A_r); \
	READ8_HANDLER(YM2610_status_port_##n##_B_r); \
	READ8_HANDLER(YM2610_read_port_##n##_r); \
	WRITE8_HANDLER(YM2610_control_port_##n##_A_w); \
	WRITE8_HANDLER(YM2610_data_port_##n##_A_w); \
	WRITE8_HANDLER(YM2610_control_port_##n##_B_w); \
	WRITE8_HANDLER(YM2610_data_port_##n##_B_w); \
	READ16_HANDLER(YM2610_status_port_##n##_A_lsb_r); \
	READ16_HANDLER(YM2610_status_port_##n##_B_lsb_r); \
	READ16_HANDLER(YM2610_read_port_##n##_lsb_r); \
	WRITE16_HANDLER(YM2610_control_port_##n##_A_lsb_w); \
	WRITE16_HANDLER(YM2610_data_port_##n##_A_lsb_w); \
	WRITE16_HANDLER(YM2610_control_port_##n##_B_lsb_w); \
	WRITE16_HANDLER(YM2610_data_port_##n##_B_lsb_w);
YM2610_HANDLERS_DECLARE(0) YM2610_HANDLERS_DECLARE(1)
#undef YM2610_HANDLERS_DECLARE
