// Z80 PIO: two 8-bit ports (A and B) in output, input, bidirectional or bit-control
// mode, with ready/strobe handshakes and Z80 mode-2 interrupts through the daisy
// chain. Two PIOs.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_PIO = 2;

struct z80pio_interface
{
	void (*intr)(int state);    // interrupt line: 1 assert, 0 clear
	void (*rdyA)(int level);    // port A ready output
	void (*rdyB)(int level);    // port B ready output
};

void z80pio_init(int which, const z80pio_interface *intf);
void z80pio_reset(int which);

// CPU side; port 0 is A, 1 is B.
void z80pio_c_w(int which, int port, uint8_t data);
uint8_t z80pio_c_r(int which, int port);
void z80pio_d_w(int which, int port, uint8_t data);
uint8_t z80pio_d_r(int which, int port);

// Peripheral side.
void z80pio_p_w(int which, int port, uint8_t data);
uint8_t z80pio_p_r(int which, int port);
void z80pio_astb_w(int which, int level);
void z80pio_bstb_w(int which, int level);

// Daisy-chain entries; the parameter is the PIO number.
int z80pio_irq_state(int which);
int z80pio_irq_ack(int which);
void z80pio_irq_reti(int which);

#define Z80PIO_HANDLERS_DECLARE(n) \
	WRITE8_HANDLER(z80pioA_##n##_p_w); \
	WRITE8_HANDLER(z80pioB_##n##_p_w); \
	READ8_HANDLER(z80pioA_##n##_p_r); \
	READ8_HANDLER(z80pioB_##n##_p_r);
Z80PIO_HANDLERS_DECLARE(0) Z80PIO_HANDLERS_DECLARE(1)
#undef Z80PIO_HANDLERS_DECLARE
