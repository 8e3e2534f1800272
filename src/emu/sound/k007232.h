// Konami 007232: two channels of 7-bit PCM from a bankable sample ROM.
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct k007232_interface
{
	int region;                       // memory region of the sample ROM
	void (*port_write)(int data);     // receives writes to register 0x0C; may be null
};

void K007232_write(int num, int reg, int data);
int K007232_read(int num, int reg);
void K007232_set_volume(int num, int channel, int volume_a, int volume_b);
void K007232_set_bank(int num, int chan_a_bank, int chan_b_bank);

WRITE8_HANDLER(K007232_write_port_0_w);
WRITE8_HANDLER(K007232_write_port_1_w);
WRITE8_HANDLER(K007232_write_port_2_w);
READ8_HANDLER(K007232_read_port_0_r);
READ8_HANDLER(K007232_read_port_1_r);
READ8_HANDLER(K007232_read_port_2_r);

void k007232_get_info(void *token, uint32_t state, sound_info_value *info);
