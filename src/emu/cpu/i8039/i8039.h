// MCS-48 CPU core (I8035, I8039, I8048, N7751): 128 bytes of internal RAM holding two
// register banks and an eight-level stack, a timer/event counter, the INT pin, and
// every port, test pin and external data byte in the I/O space.
#pragma once

#include <cstdint>

#include "cpu/regpair.h"
#include "cpuintrf.h"

// I/O-space addresses of the ports and pins.
constexpr uint32_t I8039_p1 = 0x101;
constexpr uint32_t I8039_p2 = 0x102;
constexpr uint32_t I8039_p4 = 0x104;
constexpr uint32_t I8039_p5 = 0x105;
constexpr uint32_t I8039_p6 = 0x106;
constexpr uint32_t I8039_p7 = 0x107;
constexpr uint32_t I8039_t0 = 0x110;
constexpr uint32_t I8039_t1 = 0x111;
constexpr uint32_t I8039_bus = 0x120;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int I8039_PC = 1, I8039_SP = 2, I8039_PSW = 3, I8039_A = 4, I8039_TC = 5, I8039_P1 = 6, I8039_P2 = 7,
              I8039_R0 = 8, I8039_R1 = 9, I8039_R2 = 10, I8039_R3 = 11, I8039_R4 = 12, I8039_R5 = 13,
              I8039_R6 = 14, I8039_R7 = 15;

struct i8039_context
{
	reg_pair PREVPC;
	reg_pair PC;
	uint8_t A, SP, PSW;
	uint8_t RAM[128];
	uint8_t bus, f1;
	uint8_t P1, P2;
	uint8_t pending_irq, irq_executing, masterClock, regPtr;
	uint8_t t_flag, timer, timerON, countON;
	uint8_t xirq_en, tirq_en;
	uint16_t A11;
	uint8_t irq_state, irq_extra_cycles;
	cpu_irq_callback irq_callback;
	uint8_t Old_T1;
};

extern int32_t i8039_icount;

void i8035_get_info(uint32_t state, cpu_info_value *info);
void i8039_get_info(uint32_t state, cpu_info_value *info);
void i8048_get_info(uint32_t state, cpu_info_value *info);
void n7751_get_info(uint32_t state, cpu_info_value *info);
