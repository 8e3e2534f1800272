// Namco C140: 24 voices of signed 8-bit linear or compressed 8-bit samples, in one of
// four board layouts of the sample ROM's address lines.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

enum
{
	C140_TYPE_SYSTEM2 = 0,
	C140_TYPE_SYSTEM21_A = 1,
	C140_TYPE_SYSTEM21_B = 2,
	C140_TYPE_ASIC219 = 3
};

struct c140_interface
{
	int banking_type;   // address layout 0-3
	int region;         // memory region of the sample ROM; 0 for none
};

READ8_HANDLER(C140_r);
WRITE8_HANDLER(C140_w);
// Replaces chip 0's sample ROM; reads stay bounded by the configured region's length.
void C140_set_base(int which, void *base);

void c140_get_info(void *token, uint32_t state, sound_info_value *info);
