// TLC34076 palette DAC: 256 palette entries of three components written and read
// through its registers, copied into the machine's palette.
#pragma once

#include <cstdint>

#include "memory.h"

// Sets the registers' reset values; the DAC width is 6 or 8 bits.
void tlc34076_reset(int dacwidth);
// Copies palette entry `entry` (or, with -1, every entry) into the pens showing it.
void tlc34076_update_palette(int entry);

READ8_HANDLER(tlc34076_r);
WRITE8_HANDLER(tlc34076_w);
READ16_HANDLER(tlc34076_lsb_r);
WRITE16_HANDLER(tlc34076_lsb_w);
READ16_HANDLER(tlc34076_msb_r);
WRITE16_HANDLER(tlc34076_msb_w);

// The chip's registers and palette data, for tests and debugging views.
struct tlc34076_state
{
	uint8_t palettedata[256][3];
	uint8_t regs[16];
	uint8_t holding[3];
	uint8_t writeindex;
	uint8_t readindex;
	uint8_t dacbits;
};
const tlc34076_state *tlc34076_get_state();
