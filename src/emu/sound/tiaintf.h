// TIA sound as a sound type: one chip (index 0) whose registers drivers write through
// tia_sound_write.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

void tia_sound_write(offs_t offset, uint8_t data);

void tia_get_info(void *token, uint32_t state, sound_info_value *info);
