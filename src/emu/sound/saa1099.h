// SAA1099: six square-wave channels with octave and frequency registers, stereo
// amplitudes, two noise generators and two envelope generators, programmed through a
// control port (register select) and a data port.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

WRITE8_HANDLER(saa1099_control_port_0_w);
WRITE8_HANDLER(saa1099_control_port_1_w);
WRITE8_HANDLER(saa1099_write_port_0_w);
WRITE8_HANDLER(saa1099_write_port_1_w);
WRITE16_HANDLER(saa1099_control_port_0_lsb_w);
WRITE16_HANDLER(saa1099_control_port_1_lsb_w);
WRITE16_HANDLER(saa1099_write_port_0_lsb_w);
WRITE16_HANDLER(saa1099_write_port_1_lsb_w);

void saa1099_get_info(void *token, uint32_t state, sound_info_value *info);
