// Hitachi H8/3002 CPU core (H8/300H advanced mode, 24-bit addresses, 16-bit
// big-endian bus) with its on-chip register area and integrated timer unit.
#pragma once

#include <cstdint>

#include "cpuintrf.h"
#include "memory.h"
#include "timer.h"

// Register numbers (selector 95 + n and 0x20006 + n): ER0-ER7 are 1-8.
constexpr int H8_ER0 = 1;
constexpr int H8_SP = 8;
constexpr int H8_PC = 9;
constexpr int H8_CCR = 10;

// CCR bits.
enum : uint8_t
{
	H8_CCR_C = 0x01, H8_CCR_V = 0x02, H8_CCR_Z = 0x04, H8_CCR_N = 0x08,
	H8_CCR_U = 0x10, H8_CCR_H = 0x20, H8_CCR_UI = 0x40, H8_CCR_I = 0x80
};

struct h8_3002_context
{
	uint32_t h8err;
	uint32_t regs[8];
	uint32_t pc;
	uint32_t ppc;
	uint32_t h8_IRQrequestH;     // vectors 32-63
	uint32_t h8_IRQrequestL;     // vectors 0-31
	uint8_t ccr;
	uint8_t flag_n, flag_v, flag_c, flag_z, flag_i, flag_h, flag_u, flag_ui;
	cpu_irq_callback irq_callback;
	uint8_t per_regs[256];
	uint16_t h8TCNT[5];
	uint8_t h8TSTR;
	timer *itu_timer[5];
	int32_t cpu_num;
};

extern int32_t h8_3002_icount;

void h8_3002_get_info(uint32_t state, cpu_info_value *info);

// Raises the request of a vector (0-63) on the H8/3002 that is CPU `cpunum`, whichever
// CPU is active; the request is taken at that CPU's next interrupt check. Vectors of
// 64 and above are refused.
void h8_3002_interrupt_request(int cpunum, int vector);

// The on-chip register area 0xFFFF10-0xFFFFFF (h8periph).
uint8_t h8_register_read8(uint32_t address);
void h8_register_write8(uint32_t address, uint8_t data);
READ16_HANDLER(h8_itu_r);
WRITE16_HANDLER(h8_itu_w);

// The live record, for the on-chip peripherals.
extern h8_3002_context h8;
void h8_itu_init();
void h8_itu_reset();
