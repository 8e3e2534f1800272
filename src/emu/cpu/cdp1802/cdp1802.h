// RCA CDP1802 CPU core: sixteen 16-bit registers (P selects the program counter, X the
// data pointer), run as a machine-cycle state machine of 8 clocks per cycle.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

constexpr int CDP1802_INPUT_LINE_INT = 0;
constexpr int CDP1802_INPUT_LINE_DMAIN = 1;
constexpr int CDP1802_INPUT_LINE_DMAOUT = 2;

// Modes answered by mode_r.
enum { CDP1802_MODE_LOAD = 0, CDP1802_MODE_RESET = 1, CDP1802_MODE_PAUSE = 2, CDP1802_MODE_RUN = 3 };

// Machine-cycle states.
enum
{
	CDP1802_STATE_0_FETCH = 0, CDP1802_STATE_1_RESET, CDP1802_STATE_1_INIT, CDP1802_STATE_1_EXECUTE,
	CDP1802_STATE_2_DMA_IN, CDP1802_STATE_2_DMA_OUT, CDP1802_STATE_3_INT
};

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int CDP1802_PC = 1;
constexpr int CDP1802_P = 2;
constexpr int CDP1802_X = 3;
constexpr int CDP1802_D = 4;
constexpr int CDP1802_B = 5;
constexpr int CDP1802_T = 6;
constexpr int CDP1802_R0 = 7;
constexpr int CDP1802_R1 = 8;
constexpr int CDP1802_R2 = 9;
constexpr int CDP1802_R3 = 10;
constexpr int CDP1802_R4 = 11;
constexpr int CDP1802_R5 = 12;
constexpr int CDP1802_R6 = 13;
constexpr int CDP1802_R7 = 14;
constexpr int CDP1802_R8 = 15;
constexpr int CDP1802_R9 = 16;
constexpr int CDP1802_Ra = 17;
constexpr int CDP1802_Rb = 18;
constexpr int CDP1802_Rc = 19;
constexpr int CDP1802_Rd = 20;
constexpr int CDP1802_Re = 21;
constexpr int CDP1802_Rf = 22;
constexpr int CDP1802_DF = 23;
constexpr int CDP1802_IE = 24;
constexpr int CDP1802_Q = 25;
constexpr int CDP1802_N = 26;
constexpr int CDP1802_I = 27;

// The board's view of the processor's pins.
struct cdp1802_config
{
	int (*mode_r)();            // mandatory: 0 load, 1 reset, 2 pause, 3 run
	uint8_t (*ef_r)();          // EF1-EF4 in bits 0-3, 0 = asserted
	void (*sc_w)(int code);     // state code before each cycle
	void (*q_w)(int level);     // Q output
	uint8_t (*dma_r)();         // byte stored by a DMA-in cycle
	void (*dma_w)(uint8_t data);// byte read by a DMA-out cycle
};

struct cdp1802_context
{
	const cdp1802_config *config;
	uint8_t p, x, d, b, t;
	uint16_t r[16];
	uint8_t df, ie, q, n, i;
	int32_t state, prevmode, mode;
	int32_t irq, dmain, dmaout;
	int32_t ef;
};

extern int32_t cdp1802_icount;

void cdp1802_get_info(uint32_t state, cpu_info_value *info);
void cdp1802_set_info(uint32_t state, cpu_info_value *info);
int cdp1802_execute(int cycles);
