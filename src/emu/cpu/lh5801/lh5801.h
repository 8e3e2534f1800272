// Sharp LH5801: an 8-bit CPU with a 64K program bank and a second 64K bank reached by
// the prefixed instructions (program-space address 0x10000 OR the 16-bit address).
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int LH5801_T = 1;
constexpr int LH5801_P = 2;
constexpr int LH5801_S = 3;
constexpr int LH5801_U = 4;
constexpr int LH5801_X = 5;
constexpr int LH5801_Y = 6;
constexpr int LH5801_A = 7;
constexpr int LH5801_TM = 8;
constexpr int LH5801_IN = 9;
constexpr int LH5801_BF = 10;
constexpr int LH5801_PU = 11;
constexpr int LH5801_PV = 12;
constexpr int LH5801_DP = 13;

// The driver's configuration: the byte of the input port.
struct lh5801_config
{
	int (*in)();
};

struct lh5801_context
{
	const lh5801_config *config;
	uint16_t S, P, U, X, Y;
	uint32_t TM;
	uint8_t T, A;
	uint32_t BF, DP, PU, PV;
	uint16_t oldpc;
};

extern int lh5801_icount;

void lh5801_get_info(uint32_t state, cpu_info_value *info);
