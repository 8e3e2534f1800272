// Signetics 2650 CPU core: 15-bit address space in four 8 KiB pages, R0 plus two
// banks of R1-R3, PSU/PSL status bytes and an eight-entry internal return stack.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

constexpr int S2650_LINE_IRQ = 0;
constexpr int S2650_LINE_SENSE = 1;

constexpr uint32_t S2650_PORT_CONTROL = 0x100;
constexpr uint32_t S2650_PORT_DATA = 0x101;
constexpr uint32_t S2650_PORT_SENSE = 0x102;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int S2650_REG_PC = 1;
constexpr int S2650_REG_PS = 2;
constexpr int S2650_REG_R0 = 3;
constexpr int S2650_REG_R1 = 4;
constexpr int S2650_REG_R2 = 5;
constexpr int S2650_REG_R3 = 6;
constexpr int S2650_REG_R1_ALT = 7;
constexpr int S2650_REG_R2_ALT = 8;
constexpr int S2650_REG_R3_ALT = 9;
constexpr int S2650_REG_HALT = 10;
constexpr int S2650_REG_SI = 11;
constexpr int S2650_REG_FO = 12;

struct s2650_context
{
	uint16_t ppc;          // address of the instruction being executed
	uint16_t page;         // bits 13-14 of the PC
	uint16_t iar;          // 13-bit offset inside the page
	uint16_t ea;
	uint8_t psl;
	uint8_t psu;
	uint8_t r;             // register field of the current opcode
	uint8_t reg[7];        // R0, selected R1-R3, other R1-R3
	uint8_t halt;
	uint8_t ir;
	uint16_t ras[8];       // return-address stack
	uint8_t irq_state;
	cpu_irq_callback irq_callback;
};

extern int32_t s2650_icount;

void s2650_get_info(uint32_t state, cpu_info_value *info);
void s2650_set_info(uint32_t state, cpu_info_value *info);
int s2650_execute(int cycles);
