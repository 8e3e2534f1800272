// YM3812 (sound type 22), YM3526 (23) and Y8950 (25) sound interfaces: one output at
// clock / 72, two timers, and the handlers of chips 0 and 1.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ym3526_config
{
	void (*irq_callback)(int state);   // 1 asserted, 0 cleared; may be null
};
typedef ym3526_config ym3812_config;

struct y8950_config
{
	void (*irq_callback)(int state);
	int adpcm_region;           // memory region of the ADPCM samples
	read8_handler kbd_in;       // the ports get the sound index as the offset
	write8_handler kbd_out;
	read8_handler io_in;
	write8_handler io_out;
};

void ym3812_get_info(void *token, uint32_t state, sound_info_value *info);
void ym3526_get_info(void *token, uint32_t state, sound_info_value *info);
void y8950_get_info(void *token, uint32_t state, sound_info_value *info);

// The engine chip of a started instance (for tests and the debugger).
struct opl_chip;
opl_chip *opl_chip_of(void *token);

#define OPL_HANDLERS_DECLARE(T, n) \
	WRITE8_HANDLER(T##_control_port_##n##_w); \
	WRITE8_HANDLER(T##_write_port_##n##_w); \
	READ8_HANDLER(T##_status_port_##n##_r); \
	READ8_HANDLER(T##_read_port_##n##_r);
OPL_HANDLERS_DECLARE(YM3812, 0) OPL_HANDLERS_DECLARE(YM3812, 1)
OPL_HANDLERS_DECLARE(YM3526, 0) OPL_HANDLERS_DECLARE(YM3526, 1)
OPL_HANDLERS_DECLARE(Y8950, 0) OPL_HANDLERS_DECLARE(Y8950, 1)
#undef OPL_HANDLERS_DECLARE
