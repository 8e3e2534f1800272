// Z80 interrupt daisy chain: peripheral chips ranked by position, the highest-priority
// requester supplies the vector, and a device under service blocks every device below
// it until the CPU executes RETI. The chain keeps no state of its own: every answer is
// recomputed by asking the devices.
#pragma once

#include <cstdint>

// Bits of a device's interrupt state.
constexpr int Z80_DAISY_INT = 0x01;    // the device requests an interrupt
constexpr int Z80_DAISY_IEO = 0x02;    // an interrupt of the device is under service

// One device of a chain; a chain is an array of these in priority order (element 0
// first), ended by an entry whose param is -1.
struct z80_daisy_entry
{
	void (*reset)(int param);          // may be null
	int (*irq_state)(int param);       // Z80_DAISY_INT / Z80_DAISY_IEO bits; no side effects
	int (*irq_ack)(int param);         // moves the device to "under service", returns its vector
	void (*irq_reti)(int param);       // the CPU executed RETI for the device's interrupt
	int32_t param;                     // handed to all four; -1 ends the array
};

void z80daisy_reset(const z80_daisy_entry *daisy);
int z80daisy_update_irq_state(const z80_daisy_entry *daisy);
int z80daisy_call_ack_device(const z80_daisy_entry *daisy);
void z80daisy_call_reti_device(const z80_daisy_entry *daisy);

// Index of the first entry before the end marker that lacks its state, acknowledge or
// RETI function, or -1 when every entry is complete.
int z80daisy_find_incomplete(const z80_daisy_entry *daisy);
