// National Semiconductor COP400 4-bit microcontrollers: the COP410, its narrower-port
// COP411 and the COP420 (third stack level, time base, IN port). RAM digits live in
// the data space at address B, the ports in the I/O space at fixed addresses.
#pragma once

#include <array>
#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int COP400_PC = 1;
constexpr int COP400_A = 2;
constexpr int COP400_B = 3;
constexpr int COP400_C = 4;
constexpr int COP400_G = 5;
constexpr int COP400_EN = 6;
constexpr int COP400_Q = 7;
constexpr int COP400_SA = 8;
constexpr int COP400_SB = 9;
constexpr int COP400_SC = 10;
constexpr int COP400_SIO = 11;
constexpr int COP400_SKL = 12;

// Port addresses in the I/O space.
constexpr uint32_t COP400_PORT_L = 0x100;
constexpr uint32_t COP400_PORT_G = 0x101;
constexpr uint32_t COP400_PORT_D = 0x102;
constexpr uint32_t COP400_PORT_IN = 0x103;
constexpr uint32_t COP400_PORT_SK = 0x104;

struct cop410_context
{
	uint16_t PC, PREVPC;
	uint8_t A, B, C, EN, G, Q;
	uint16_t SA, SB;
	uint8_t SIO, SKL, skip, skipLBI;
	uint8_t G_mask, D_mask;
};

struct cop420_context
{
	uint16_t PC, PREVPC;
	uint8_t A, B, C, EN, G, Q;
	uint16_t SA, SB, SC;
	uint8_t SIO, SKL, skip, skipLBI;
	uint8_t timerlatch;
	uint16_t counter;
	uint8_t G_mask, D_mask;
};

// One opcode: the cycles the execute loop charges and the handler (given the opcode byte).
struct cop400_opcode_entry
{
	unsigned cycles;
	void (*handler)(uint8_t op);
};

typedef std::array<cop400_opcode_entry, 256> cop400_opcode_table;

extern int32_t cop410_icount;
extern int32_t cop420_icount;

extern const cop400_opcode_table &cop410_opcode_table;
extern const cop400_opcode_table &cop410_opcode_33_table;
extern const cop400_opcode_table &cop420_opcode_table;
extern const cop400_opcode_table &cop420_opcode_33_table;

void cop410_get_info(uint32_t state, cpu_info_value *info);
void cop411_get_info(uint32_t state, cpu_info_value *info);
void cop420_get_info(uint32_t state, cpu_info_value *info);
