// M37710 / M37702 CPU core: 16-bit microcontrollers of the 65816 family with a second
// accumulator B, an on-chip register block (ports, A-D results, eight 16-bit timers and
// a priority interrupt controller) and 512 bytes of internal RAM. No handler tests M or
// X at run time: the core keeps four mode sets (one per combination of M and X), each
// with a main map and the maps behind the 0x42 and 0x89 prefixes, all instantiated
// from one instruction definition (m37710ops.h).
#pragma once

#include <cstdint>

#include "attotime.h"
#include "cpuintrf.h"
#include "memory.h"
#include "timer.h"

// Input lines (selector 28 + line): interrupts 0-15, external timer counts 21-28.
constexpr int M37710_LINE_ADC = 0;
constexpr int M37710_LINE_IRQ2 = 13;
constexpr int M37710_LINE_IRQ1 = 14;
constexpr int M37710_LINE_IRQ0 = 15;
constexpr int M37710_LINE_TIMER_A0_TICK = 21;    // + timer number, up to B2 at 28
constexpr int M37710_LINE_COUNT = 29;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int M37710_PC = 1;
constexpr int M37710_S = 2;
constexpr int M37710_P = 3;
constexpr int M37710_A = 4;
constexpr int M37710_B = 5;
constexpr int M37710_X = 6;
constexpr int M37710_Y = 7;
constexpr int M37710_PB = 8;
constexpr int M37710_DB = 9;
constexpr int M37710_D = 10;
constexpr int M37710_E = 11;
constexpr int M37710_NMI_STATE = 12;
constexpr int M37710_IRQ_STATE = 13;

// Mode sets, indexed by 2 x M + X.
constexpr int M37710_MODE_COUNT = 4;

typedef void (*m37710_opcode_handler)();
typedef int (*m37710_execute_func)(int cycles);
typedef void (*m37710_set_line_func)(int line, int state);
typedef uint32_t (*m37710_get_reg_func)(int regnum);
typedef void (*m37710_set_reg_func)(int regnum, uint32_t value);

// The register record of one CPU; copied whole by get-context and set-context. Flags
// are kept unpacked: N and V are bit 7 of their words, C bit 8 of its word, Z is set
// while its word is 0.
struct m37710i_cpu_struct
{
	uint32_t a;          // A: 16 bits while M = 0, the low byte while M = 1
	uint32_t b;          // A's high byte in place (0xHH00) while M = 1
	uint32_t ba;         // accumulator B, as A
	uint32_t bb;         // B's high byte in place while M = 1
	uint32_t x, y;
	uint32_t s;
	uint32_t pc;         // offset in the program bank; may run past 0xFFFF
	uint32_t ppc;        // offset of the opcode being executed
	uint32_t pb;         // program bank << 16
	uint32_t db;         // data bank << 16
	uint32_t d;
	uint32_t flag_e, flag_m, flag_x, flag_n, flag_v, flag_d, flag_i, flag_z, flag_c;
	uint32_t line_irq;   // bit n set while line n is asserted
	uint32_t ipl;        // interrupt priority level
	uint32_t ir;
	uint32_t im, im2, im3, im4, irq_delay, irq_level;
	cpu_irq_callback irq_callback;
	uint32_t stopped;    // bit 0 waiting (WIT), bit 1 stopped (STP)
	const m37710_opcode_handler *opcodes;
	const m37710_opcode_handler *opcodes42;
	const m37710_opcode_handler *opcodes89;
	m37710_execute_func execute;
	m37710_set_line_func set_line;
	m37710_get_reg_func get_reg;
	m37710_set_reg_func set_reg;
	uint8_t m37710_regs[128];
	attotime reload[8];
	timer *timers[8];
};

// The live record and the cycles left in the current execute call.
extern m37710i_cpu_struct m37710i_cpu;
extern int m37710_icount;

// The four mode sets (entry 2 x M + X of each table).
extern const m37710_opcode_handler *const m37710i_opcodes[M37710_MODE_COUNT];
extern const m37710_opcode_handler *const m37710i_opcodes42[M37710_MODE_COUNT];
extern const m37710_opcode_handler *const m37710i_opcodes89[M37710_MODE_COUNT];
extern const m37710_execute_func m37710i_execute[M37710_MODE_COUNT];
extern const m37710_set_line_func m37710i_set_line[M37710_MODE_COUNT];
extern const m37710_get_reg_func m37710i_get_reg[M37710_MODE_COUNT];
extern const m37710_set_reg_func m37710i_set_reg[M37710_MODE_COUNT];

// The packed status byte N V M X D I Z C, and loading it (M and X switch the mode set).
uint32_t m37710i_get_reg_p();
void m37710i_set_reg_p(uint32_t value);
// Installs the mode set of the current M and X.
void m37710i_select_mode_set();
// Interrupt entry: 8 cycles, PB, PC, IPL and P pushed, I set, the new level, bank 0,
// PC from the vector.
void m37710i_interrupt_entry(uint32_t level, uint32_t vector);
// A 0x42-map or 0x89-map entry the chip does not have: fatal.
void m37710i_unimplemented();

// The info functions of CPU types M37710 and M37702.
void m37710_get_info(uint32_t state, cpu_info_value *info);
void m37702_get_info(uint32_t state, cpu_info_value *info);
