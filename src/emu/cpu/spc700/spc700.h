// Sony SPC700 CPU core: A, X, Y, an 8-bit stack pointer into page 1, a 16-bit PC and
// a PSW whose P flag moves the direct page between 0x0000 and 0x0100; a flat 64 KiB
// program space reached only through the byte accessors.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int SPC700_REG_PC = 1;
constexpr int SPC700_REG_S = 2;
constexpr int SPC700_REG_P = 3;
constexpr int SPC700_REG_A = 4;
constexpr int SPC700_REG_X = 5;
constexpr int SPC700_REG_Y = 6;

// The processor state. Flags are kept unpacked, each in the form its readers test:
// N bit 7, Z the whole field zero, V bit 7, P 0x100, B 0x10, H bit 3, I 0x04, C bit 8.
struct spc700_context
{
	uint32_t a;
	uint32_t x;
	uint32_t y;
	uint32_t s;
	uint32_t pc;           // sequential fetches add 1 unwrapped; memory sees the low 16 bits
	uint32_t ppc;
	uint32_t flag_n;
	uint32_t flag_z;
	uint32_t flag_v;
	uint32_t flag_p;
	uint32_t flag_b;
	uint32_t flag_h;
	uint32_t flag_i;
	uint32_t flag_c;
	uint32_t line_irq;     // declared input line: never written, never tested
	uint32_t ir;
	cpu_irq_callback irq_callback;   // kept, never called
	uint32_t stopped;      // bit 0 STOP, bit 1 SLEEP: halted until reset
};

extern int32_t spc700_icount;

void spc700_get_info(uint32_t state, cpu_info_value *info);
