// PIC16C5x microcontrollers: the info function of the PIC16C57 and its configuration word.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

void pic16c57_get_info(uint32_t state, cpu_info_value *info);
// Stores the 12-bit configuration word.
void pic16c5x_set_config(int data);
