// 8x41 universal peripheral interface: an MCS-48 microcontroller serving a host CPU
// through a data bus buffer in each direction and a status register. The host reaches
// registers 5-9 through cpunum_get_info_int / cpunum_set_info_int on the UPI's CPU.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// I/O-space addresses of the ports and pins.
constexpr uint32_t I8X41_p1 = 0x01;
constexpr uint32_t I8X41_p2 = 0x02;
constexpr uint32_t I8X41_t0 = 0x80;
constexpr uint32_t I8X41_t1 = 0x81;
constexpr uint32_t I8X41_ps = 0x82;   // PROG strobe of the expander protocol

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int I8X41_PC = 1, I8X41_SP = 2, I8X41_PSW = 3, I8X41_T = 4, I8X41_DATA = 5, I8X41_DATA_DASM = 6,
              I8X41_CMND = 7, I8X41_CMND_DASM = 8, I8X41_STAT = 9, I8X41_P1 = 10, I8X41_P2 = 11, I8X41_A = 12,
              I8X41_R0 = 13, I8X41_R1 = 14, I8X41_R2 = 15, I8X41_R3 = 16, I8X41_R4 = 17, I8X41_R5 = 18,
              I8X41_R6 = 19, I8X41_R7 = 20;

// Status register bits.
constexpr uint8_t I8X41_OBF = 0x01, I8X41_IBF = 0x02, I8X41_F0 = 0x04, I8X41_F1 = 0x08;

struct i8x41_context
{
	uint16_t ppc;
	uint16_t pc;
	uint8_t timer;
	uint8_t prescaler;
	uint16_t subtype;
	uint8_t a;
	uint8_t psw;
	uint8_t state;
	uint8_t enable;
	uint8_t control;
	uint8_t dbbi;
	uint8_t dbbo;
	uint8_t p1;
	uint8_t p2;
	uint8_t p2_hs;
	uint8_t *ram;
	cpu_irq_callback irq_callback;
};

extern int32_t i8x41_icount;

void i8x41_get_info(uint32_t state, cpu_info_value *info);
