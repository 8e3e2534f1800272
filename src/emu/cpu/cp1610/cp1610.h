// General Instrument CP1610: eight 16-bit registers (R6 the stack pointer, R7 the program
// counter), 10-bit instructions in a word-addressed 16-bit program space, four status
// flags, a maskable and a non-maskable interrupt and a reset input.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

constexpr int CP1610_IRQ_LINE = 1;
constexpr int CP1610_RESET_LINE = 2;

// Register numbers (selector 95 + n and 0x20006 + n): R0-R7.
constexpr int CP1610_R0 = 1;
constexpr int CP1610_R6 = 7;
constexpr int CP1610_R7 = 8;

// Status byte bits.
constexpr uint8_t CP1610_S = 0x80;
constexpr uint8_t CP1610_Z = 0x40;
constexpr uint8_t CP1610_OV = 0x20;
constexpr uint8_t CP1610_C = 0x10;

struct cp1610_context
{
	uint16_t r[8];
	uint8_t flags;
	int32_t interrupts_enabled;
	cpu_irq_callback irq_callback;
	int32_t reset_state, nmi_state, irq_state;
	int32_t reset_pending, nmi_pending, irq_pending;
	int32_t interrupt_inhibit;
};

extern int32_t cp1610_icount;

void cp1610_get_info(uint32_t state, cpu_info_value *info);
