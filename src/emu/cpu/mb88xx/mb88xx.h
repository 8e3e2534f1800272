// Fujitsu MB8841, MB8842, MB8843 and MB8844 4-bit microcontrollers: one core, four CPU
// types that differ only in name and address widths. Program bytes come from the
// program space, the 4-bit data memory is the data space (a nibble per byte), the
// ports are the I/O space. The record of the CPU that runs is live in the core.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Ports (I/O space).
constexpr int MB88_PORTK = 0;      // input, instruction 12
constexpr int MB88_PORTO = 1;      // output through the table, instruction 01
constexpr int MB88_PORTP = 2;      // output, instruction 02
constexpr int MB88_PORTR0 = 3;     // R0-R3: the four 4-bit ports 3 to 6
constexpr int MB88_PORTR1 = 4;
constexpr int MB88_PORTR2 = 5;
constexpr int MB88_PORTR3 = 6;

constexpr int MB88_IRQ_LINE = 0;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int MB88_PC = 1;
constexpr int MB88_PA = 2;
constexpr int MB88_FLAGS = 3;
constexpr int MB88_SI = 4;
constexpr int MB88_A = 5;
constexpr int MB88_X = 6;
constexpr int MB88_Y = 7;
constexpr int MB88_PIO = 8;
constexpr int MB88_TH = 9;
constexpr int MB88_TL = 10;
constexpr int MB88_SB = 11;

// The driver's configuration: the 32-byte output table of port O (index cf * 16 + A),
// or null to output that 5-bit value itself.
struct mb88_config
{
	const uint8_t *pla;
};

struct mb88_context
{
	uint8_t PC;                  // counter inside the page
	uint8_t PA;                  // page: the program address is PA * 64 + PC
	uint16_t SP[4];              // return stack
	uint8_t SI;                  // stack entry the next push writes
	uint8_t A;
	uint8_t X;
	uint8_t Y;
	uint8_t st;
	uint8_t zf;
	uint8_t cf;
	uint8_t vf;
	uint8_t sf;
	uint8_t nf;                  // level of input line 0
	uint8_t pio;                 // bit 2 enables the external interrupt
	uint8_t TH;
	uint8_t TL;
	uint8_t SB;
	const uint8_t *pla;
	int32_t pending_interrupt;
	cpu_irq_callback irq_callback;
};

extern int32_t mb88_icount;

// Info functions: the base and the four CPU types.
void mb88_get_info(uint32_t state, cpu_info_value *info);
void mb8841_get_info(uint32_t state, cpu_info_value *info);
void mb8842_get_info(uint32_t state, cpu_info_value *info);
void mb8843_get_info(uint32_t state, cpu_info_value *info);
void mb8844_get_info(uint32_t state, cpu_info_value *info);

void mb88_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void mb88_reset();
int mb88_execute(int cycles);
void mb88_get_context(void *dst);
void mb88_set_context(void *src);
void mb88_set_info(uint32_t state, cpu_info_value *info);
