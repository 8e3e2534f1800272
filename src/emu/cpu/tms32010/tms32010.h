// Texas Instruments TMS32010: a 16-bit signal processor with a 32-bit accumulator, a
// 16 x 16 multiplier, two auxiliary registers, a four-level hardware stack, 144 words
// of on-chip data RAM and word-addressed program, data and I/O spaces (big-endian).
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int TMS32010_PC = 1;
constexpr int TMS32010_SP = 2;
constexpr int TMS32010_STR = 3;
constexpr int TMS32010_ACC = 4;
constexpr int TMS32010_PREG = 5;
constexpr int TMS32010_TREG = 6;
constexpr int TMS32010_AR0 = 7;
constexpr int TMS32010_AR1 = 8;
constexpr int TMS32010_STK0 = 9;
constexpr int TMS32010_STK1 = 10;
constexpr int TMS32010_STK2 = 11;
constexpr int TMS32010_STK3 = 12;

constexpr int TMS32010_INT = 0;          // the external interrupt input line
constexpr uint32_t TMS32010_BIO = 0x10;  // the I/O port that BIOZ reads

struct tms32010_regs
{
	uint16_t PC;
	uint16_t PREVPC;
	uint16_t STR;
	uint32_t ACC;
	uint32_t ALU;
	uint32_t Preg;
	uint16_t Treg;
	uint16_t AR[2];
	uint16_t STACK[4];
	uint32_t opcode;
	uint32_t INTF;
};

extern int tms32010_icount;

void tms32010_get_info(uint32_t state, cpu_info_value *info);
