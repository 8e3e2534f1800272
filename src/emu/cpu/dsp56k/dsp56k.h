// Motorola DSP56156 core: a 16-bit fixed-point DSP run as a slave processor. It executes
// a subset of the instruction set at a flat 4 cycles per instruction and gets its
// program from a host processor through the on-chip host port, whose host-side
// functions a board driver calls directly.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int DSP56K_PC = 1, DSP56K_SR = 2, DSP56K_LC = 3, DSP56K_LA = 4, DSP56K_SP = 5, DSP56K_OMR = 6;
constexpr int DSP56K_X = 7, DSP56K_Y = 8, DSP56K_A = 9, DSP56K_B = 10;
constexpr int DSP56K_R0 = 11, DSP56K_R1 = 12, DSP56K_R2 = 13, DSP56K_R3 = 14;
constexpr int DSP56K_N0 = 19, DSP56K_N1 = 20, DSP56K_N2 = 21, DSP56K_N3 = 22;
constexpr int DSP56K_M0 = 27, DSP56K_M1 = 28, DSP56K_M2 = 29, DSP56K_M3 = 30;
constexpr int DSP56K_TMP = 35, DSP56K_STS = 36, DSP56K_ST0 = 37;   // ST0-ST15: 37-52

struct dsp56k_core
{
	uint16_t PC, SR, LC, LA;
	uint8_t SP, OMR;
	uint32_t ST[16];        // SSH in bits 31-16, SSL in bits 15-0
	uint32_t X, Y;
	uint64_t A, B;          // A2 bits 39-32, A1 bits 31-16, A0 bits 15-0
	uint16_t R[4], N[4], M[4];
	uint16_t TMP;
	uint8_t STS;
	uint8_t line_state[4];
	cpu_irq_callback irq_callback;
	uint32_t PPC;
	uint16_t op;
	int32_t interrupt_cycles;
	int32_t repeat_active;
	uint32_t repeat_end;
	uint8_t host_data_high, host_data_low;
	uint8_t host_icr, host_cvr, host_isr, host_ivr;
	const void *config;
	uint64_t reported[1024];   // addresses already logged as unimplemented, one bit each
};

extern int32_t dsp56k_icount;
extern uint16_t *dsp56k_peripheral_ram;
extern uint16_t *dsp56k_bootstrap_ram;

// Host side of the host port (registers 0-7).
void dsp56k_host_interface_write(uint8_t addr, uint8_t data);
uint8_t dsp56k_host_interface_read(uint8_t addr);
void dsp56k_host_interface_reset();
uint16_t dsp56k_get_peripheral_memory(uint16_t addr);

void dsp56k_get_info(uint32_t state, cpu_info_value *info);
