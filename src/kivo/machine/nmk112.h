// NMK112 sample-bank switcher: fills the four 64 KB windows of up to two OKI chips'
// sample spaces from the banks of their larger ROMs ("sound1", "sound2").
#pragma once

#include "memory.h"

void NMK112_set_paged_table(int chip, int value);
WRITE8_HANDLER(NMK112_okibank_w);
WRITE16_HANDLER(NMK112_okibank_lsb_w);
