// Nintendo Z80GB CPU core: the Z80-derived 8-bit processor with five
// interrupt lines, HALT, STOP and a double-speed mode.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int Z80GB_PC = 1;
constexpr int Z80GB_SP = 2;
constexpr int Z80GB_AF = 3;
constexpr int Z80GB_BC = 4;
constexpr int Z80GB_DE = 5;
constexpr int Z80GB_HL = 6;
constexpr int Z80GB_IRQ_STATE = 7;
constexpr int Z80GB_IE = 8;
constexpr int Z80GB_IF = 9;
constexpr int Z80GB_SPEED = 10;

// Interrupt lines: line n requests bit n of IF, enabled by bit n of IE, served at
// 0x40 + 8 x n; line 0 has the highest priority.
constexpr int Z80GB_LINE_COUNT = 5;

typedef void (*z80gb_cycle_callback)(int32_t cycles);

// The optional configuration a driver points to; read at every reset.
struct z80gb_config
{
	const uint16_t *regs;                 // initial AF, BC, DE, HL, SP, PC, or null
	uint8_t quirks;                       // bit 0: the HALT-repeat model
	z80gb_cycle_callback cycle_callback;  // receives the cycles of every step, or null
};

// Bits of `mode`.
constexpr int32_t Z80GB_MODE_IME = 1;
constexpr int32_t Z80GB_MODE_HALTED = 2;

struct z80gb_context
{
	uint16_t AF, BC, DE, HL, SP, PC;
	uint8_t IE, IF;
	int32_t ei_delay;            // nonzero: the next interrupt check is skipped
	cpu_irq_callback irq_callback;
	z80gb_cycle_callback cycle_callback;
	int32_t speed;               // 1 normal, 2 double
	int32_t speed_switch;        // bit 0: switch speed at the next STOP
	int32_t mode;                // Z80GB_MODE_IME | Z80GB_MODE_HALTED
	int32_t halt_repeat;         // the next fetch does not advance PC
	int32_t halt_pending;        // IE & IF when the last HALT ran
	uint8_t quirks;
	const z80gb_config *config;
};

extern int32_t z80gb_icount;

void z80gb_get_info(uint32_t state, cpu_info_value *info);
void z80gb_set_info(uint32_t state, cpu_info_value *info);
void z80gb_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void z80gb_reset();
void z80gb_get_context(void *dst);
void z80gb_set_context(void *src);
int z80gb_execute(int cycles);
void z80gb_burn(int cycles);

// The base cost in clock cycles of each main opcode and of each byte after 0xCB.
extern const uint8_t z80gb_cycles_main[256];
extern const uint8_t z80gb_cycles_cb[256];
