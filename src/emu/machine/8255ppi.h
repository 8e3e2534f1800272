// Intel 8255 programmable peripheral interface: three 8-bit ports (A, B and C, with C
// split in two nibbles), modes 0, 1 and 2 with the port C handshake lines. Up to eight
// chips, configured together from one interface record.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_8255 = 8;

struct ppi8255_interface
{
	int num;                                // number of chips (1-8)
	read8_handler port_a_read[MAX_8255];
	read8_handler port_b_read[MAX_8255];
	read8_handler port_c_read[MAX_8255];
	write8_handler port_a_write[MAX_8255];
	write8_handler port_b_write[MAX_8255];
	write8_handler port_c_write[MAX_8255];
};

void ppi8255_init(const ppi8255_interface *intfce);

uint8_t ppi8255_r(int which, offs_t offset);
void ppi8255_w(int which, offs_t offset, uint8_t data);

// Rewire one callback of a configured chip.
void ppi8255_set_port_a_read(int which, read8_handler portAread);
void ppi8255_set_port_b_read(int which, read8_handler portBread);
void ppi8255_set_port_c_read(int which, read8_handler portCread);
void ppi8255_set_port_a_write(int which, write8_handler portAwrite);
void ppi8255_set_port_b_write(int which, write8_handler portBwrite);
void ppi8255_set_port_c_write(int which, write8_handler portCwrite);

// Input values for ports without an input callback; port C also runs the /ACK check.
void ppi8255_set_port_a(int which, uint8_t data);
void ppi8255_set_port_b(int which, uint8_t data);
void ppi8255_set_port_c(int which, uint8_t data);

// The values last driven on the pins.
uint8_t ppi8255_get_port_a(int which);
uint8_t ppi8255_get_port_b(int which);
uint8_t ppi8255_get_port_c(int which);

#define PPI8255_HANDLERS_DECLARE(n) \
	READ8_HANDLER(ppi8255_##n##_r); \
	WRITE8_HANDLER(ppi8255_##n##_w); \
	READ16_HANDLER(ppi8255_##n##_16le_r); \
	WRITE16_HANDLER(ppi8255_##n##_16le_w);
PPI8255_HANDLERS_DECLARE(0) PPI8255_HANDLERS_DECLARE(1) PPI8255_HANDLERS_DECLARE(2) PPI8255_HANDLERS_DECLARE(3)
PPI8255_HANDLERS_DECLARE(4) PPI8255_HANDLERS_DECLARE(5) PPI8255_HANDLERS_DECLARE(6) PPI8255_HANDLERS_DECLARE(7)
#undef PPI8255_HANDLERS_DECLARE
