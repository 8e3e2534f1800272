// SN76496 family programmable sound generators: three square-wave tone channels and a
// noise channel, each with a 4-bit attenuator, programmed through one write-only port.
// Every type of the family is indexed under SOUND_SN76496; the types differ in how
// their noise shift register is built.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

// The command port of family chips 0-4; the offset is not used.
WRITE8_HANDLER(SN76496_0_w);
WRITE8_HANDLER(SN76496_1_w);
WRITE8_HANDLER(SN76496_2_w);
WRITE8_HANDLER(SN76496_3_w);
WRITE8_HANDLER(SN76496_4_w);

void sn76489_get_info(void *token, uint32_t state, sound_info_value *info);
void sn76489a_get_info(void *token, uint32_t state, sound_info_value *info);
void sn76494_get_info(void *token, uint32_t state, sound_info_value *info);
void sn76496_get_info(void *token, uint32_t state, sound_info_value *info);
void gamegear_get_info(void *token, uint32_t state, sound_info_value *info);
void smsiii_get_info(void *token, uint32_t state, sound_info_value *info);
