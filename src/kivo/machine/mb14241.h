// MB14241 barrel shifter: bytes written into a 15-bit window, any 8 bits read back.
#pragma once

#include "memory.h"

void mb14241_init(int num);
WRITE8_HANDLER(mb14241_0_shift_count_w);
WRITE8_HANDLER(mb14241_0_shift_data_w);
READ8_HANDLER(mb14241_0_shift_result_r);
