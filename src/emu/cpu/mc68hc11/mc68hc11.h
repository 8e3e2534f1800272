// Motorola MC68HC11 CPU core: a working subset of the microcontroller's instruction
// set, its 1280 bytes of internal RAM and the 256-byte on-chip register window that the
// INIT register moves, with the parallel-port and A/D result registers forwarding to
// the CPU's I/O space. It takes no interrupts.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int HC11_PC = 1;
constexpr int HC11_SP = 2;
constexpr int HC11_A = 3;
constexpr int HC11_B = 4;
constexpr int HC11_IX = 5;
constexpr int HC11_IY = 6;

// Condition-code bits.
enum : uint8_t
{
	HC11_CC_C = 0x01,
	HC11_CC_V = 0x02,
	HC11_CC_Z = 0x04,
	HC11_CC_N = 0x08,
	HC11_CC_I = 0x10,
	HC11_CC_H = 0x20,
	HC11_CC_X = 0x40,
	HC11_CC_S = 0x80
};

constexpr uint32_t HC11_INTERNAL_RAM_SIZE = 0x500;

// The state of one CPU; copied as one block by get_context and set_context.
struct hc11_regs
{
	uint16_t d;                    // A in the high byte, B in the low byte
	uint16_t ix;
	uint16_t iy;
	uint16_t sp;
	uint16_t pc;
	uint16_t ppc;                  // first byte (opcode or prefix) of the instruction
	uint8_t ccr;
	uint8_t adctl;                 // last value written to A/D control (register 0x30)
	cpu_irq_callback irq_callback;
	uint32_t ram_position;
	uint32_t reg_position;
	uint8_t *internal_ram;         // this CPU's own block, zero-filled at init
};

extern int32_t mc68hc11_icount;

void mc68hc11_get_info(uint32_t state, cpu_info_value *info);
void mc68hc11_set_info(uint32_t state, cpu_info_value *info);
void mc68hc11_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void mc68hc11_reset();
void mc68hc11_exit();
int mc68hc11_execute(int cycles);
void mc68hc11_get_context(void *dst);
void mc68hc11_set_context(void *src);

// Data accesses through the register and RAM windows, then program space; the
// address is not reduced to 16 bits (indexed and 16-bit accesses run past 0xFFFF).
uint8_t hc11_read8(uint32_t address);
void hc11_write8(uint32_t address, uint8_t data);
