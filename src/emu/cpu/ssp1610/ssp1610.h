// SSP1610: a skeleton 16-bit DSP core with a word-addressed, big-endian program space.
// It decodes register-to-register loads, conditional jumps, a flag update from the
// accumulator and an AND of an immediate into the accumulator; every other word is a
// one-cycle no-operation.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Context register numbers.
enum
{
	SSP_REG0, SSP_X, SSP_Y, SSP_A, SSP_ST, SSP_STACK, SSP_PC, SSP_P,
	SSP_AL, SSP_R9, SSP_R10, SSP_XST, SSP_PL, SSP_R13, SSP_R14, SSP_SRCR,
	SSP_BRCR, SSP_BRER, SSP_XRD0, SSP_XRD1, SSP_AE, SSP_DIOR, SSP_GR22, SSP_GR23,
	SSP_EXT0
};

// Register numbers of the info selectors (95 + n, 0x20006 + n).
constexpr int SSP1610_REG0 = 1, SSP1610_X = 2, SSP1610_Y = 3, SSP1610_A = 4, SSP1610_ST = 5;
constexpr int SSP1610_STACK = 6, SSP1610_PC = 7, SSP1610_P = 8, SSP1610_AL = 9, SSP1610_XST = 10;
constexpr int SSP1610_PL = 11, SSP1610_SRCR = 12, SSP1610_BRCR = 13, SSP1610_BRER = 14;
constexpr int SSP1610_XRD0 = 15, SSP1610_XRD1 = 16, SSP1610_AE = 17, SSP1610_DIOR = 18;
constexpr int SSP1610_GR22 = 19, SSP1610_GR23 = 20, SSP1610_EXT0 = 21, SSP1610_EXT7 = 28;

struct ssp1610_context
{
	uint32_t regs[32];
	uint16_t ppc;
};

extern int32_t ssp1610_icount;

void ssp1610_get_info(uint32_t state, cpu_info_value *info);
