// AY-3-8910 family programmable sound generators: three square-wave tone channels, one
// noise generator, one envelope generator and two 8-bit I/O ports. Every type of the
// family is indexed under SOUND_AY8910. The engine also serves as the SSG part of the
// Yamaha FM chips through the *_ym entry points.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct ay8910_interface
{
	read8_handler portAread;
	read8_handler portBread;
	write8_handler portAwrite;
	write8_handler portBwrite;
};

// Gain of one output (channel 0-2, -1 for all) of family chip `chip`, in percent.
void AY8910_set_volume(int chip, int channel, int volume);

// Engine entry points for the FM chips; the state is what ay8910_start_ym returned.
void *ay8910_start_ym(int sndtype, int index, int clock, int streams,
                      read8_handler portAread, read8_handler portBread,
                      write8_handler portAwrite, write8_handler portBwrite);
void ay8910_stop_ym(void *chip);
void ay8910_reset_ym(void *chip);
void ay8910_set_clock_ym(void *chip, int clock);
// An odd address writes the latched register, an even one latches the register number.
void ay8910_write_ym(void *chip, int addr, int data);
int ay8910_read_ym(void *chip);

// Info functions of the family's types.
void ay8910_get_info(void *token, uint32_t state, sound_info_value *info);
void ay8912_get_info(void *token, uint32_t state, sound_info_value *info);
void ay8913_get_info(void *token, uint32_t state, sound_info_value *info);
void ay8930_get_info(void *token, uint32_t state, sound_info_value *info);
void ym2149_get_info(void *token, uint32_t state, sound_info_value *info);
void ym3439_get_info(void *token, uint32_t state, sound_info_value *info);
void ymz284_get_info(void *token, uint32_t state, sound_info_value *info);
void ymz294_get_info(void *token, uint32_t state, sound_info_value *info);

#define AY8910_HANDLERS_DECLARE(n) \
	WRITE8_HANDLER(AY8910_control_port_##n##_w); \
	WRITE8_HANDLER(AY8910_write_port_##n##_w); \
	READ8_HANDLER(AY8910_read_port_##n##_r); \
	WRITE16_HANDLER(AY8910_control_port_##n##_lsb_w); \
	WRITE16_HANDLER(AY8910_control_port_##n##_msb_w); \
	WRITE16_HANDLER(AY8910_write_port_##n##_lsb_w); \
	WRITE16_HANDLER(AY8910_write_port_##n##_msb_w); \
	READ16_HANDLER(AY8910_read_port_##n##_lsb_r); \
	READ16_HANDLER(AY8910_read_port_##n##_msb_r);
AY8910_HANDLERS_DECLARE(0) AY8910_HANDLERS_DECLARE(1) AY8910_HANDLERS_DECLARE(2)
AY8910_HANDLERS_DECLARE(3) AY8910_HANDLERS_DECLARE(4)
#undef AY8910_HANDLERS_DECLARE
