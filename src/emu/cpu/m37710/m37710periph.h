// M37710 on-chip peripherals: the register block at 0x00-0x7F (ports, A-D results,
// timers, interrupt control registers), the eight timers and the priority interrupt
// controller.
#pragma once

#include <cstdint>

#include "memory.h"

// Set-line of every mode set: lines 0-15; state 0 clears, any other asserts.
void m37710i_line_change(int line, int state);
// Arbitration against I and IPL and the entry of the winning interrupt.
void m37710i_update_irqs();
// An external count pulse for timer 0-7 (input lines 21-28).
void m37710i_external_tick(int timer, int state);
// Allocates the eight timers of the current record.
void m37710i_timers_init();

// The register block as bytes and as the words of the 16-bit program bus.
uint8_t m37710_internal_r(uint32_t address);
void m37710_internal_w(uint32_t address, uint8_t data);
READ16_HANDLER(m37710_internal_word_r);
WRITE16_HANDLER(m37710_internal_word_w);

// The internal map of the program space: the register block and 512 bytes of RAM.
ADDRESS_MAP_EXTERN(m37710_internal_map);
