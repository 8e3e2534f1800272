// Z80 SIO: two asynchronous serial channels (A and B) moved a whole character at a
// time (10 bits at 9,600 baud), with modem lines and Z80 mode-2 interrupts through the
// daisy chain. Characters leave through a callback and arrive through a 16-entry
// queue or a polling callback. Two SIOs.
#pragma once

#include <cstdint>

constexpr int MAX_SIO = 2;

struct z80sio_interface
{
	int baseclock;                                      // chip clock (does not set the character time)
	void (*irq_cb)(int state);                          // interrupt line: 1 assert, 0 clear
	void (*dtr_changed_cb)(int channel, int level);
	void (*rts_changed_cb)(int channel, int level);
	void (*break_changed_cb)(int channel, int level);
	void (*transmit_cb)(int channel, uint8_t data);
	int (*receive_poll_cb)(int channel);                // a byte to receive, or -1
};

void z80sio_init(int which, const z80sio_interface *intf);
void z80sio_reset(int which);

// CPU side; channel 0 is A, 1 is B.
void sio_reg_w(int which, int channel, uint8_t data);
uint8_t sio_reg_r(int which, int channel);
void sio_data_w(int which, int channel, uint8_t data);
uint8_t sio_data_r(int which, int channel);

// Line side.
int z80sio_get_dtr(int which, int channel);
int z80sio_get_rts(int which, int channel);
void z80sio_set_cts(int which, int channel, int state);
void z80sio_set_dcd(int which, int channel, int state);
void z80sio_receive_data(int which, int channel, uint8_t data);

// Daisy-chain entries; the parameter is the SIO number.
int z80sio_irq_state(int which);
int z80sio_irq_ack(int which);
void z80sio_irq_reti(int which);
