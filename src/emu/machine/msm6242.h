// MSM6242 clock chip: 16 four-bit registers showing the machine's current date and
// time, with a hold bit that freezes the reading.
#pragma once

#include <cstdint>

#include "memory.h"

READ8_HANDLER(msm6242_r);
WRITE8_HANDLER(msm6242_w);
READ16_HANDLER(msm6242_lsb_r);
WRITE16_HANDLER(msm6242_lsb_w);
