// TMP68301 on-chip peripherals: three 16-bit timers and three external interrupt
// inputs behind the interrupt controller that gives each source a level and a vector.
// CPU 0 is the TMP68301 itself; the register block is shared memory of its map.
#pragma once

#include <cstdint>

#include "memory.h"

// Words of the register block (byte offsets 0x000-0x3ff).
constexpr int TMP68301_REGS_WORDS = 0x200;

extern uint16_t *tmp68301_regs;

void tmp68301_init();
int tmp68301_irq_callback(int level);
WRITE16_HANDLER(tmp68301_regs_w);
void tmp68301_external_interrupt_0();
void tmp68301_external_interrupt_1();
void tmp68301_external_interrupt_2();
