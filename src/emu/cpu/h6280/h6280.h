// HuC6280 CPU core: the 65C02-derived processor with eight memory-mapping registers,
// an interval timer, a three-source interrupt controller, a clock-speed switch and
// block transfers. Its context record, register numbers, info function, the on-chip
// port handlers boards map and the I/O buffer the sound generator keeps current.
#pragma once

#include <bit>
#include <cstdint>

#include "cpuintrf.h"
#include "memory.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int H6280_PC = 1;
constexpr int H6280_S = 2;
constexpr int H6280_P = 3;
constexpr int H6280_A = 4;
constexpr int H6280_X = 5;
constexpr int H6280_Y = 6;
constexpr int H6280_IRQ_MASK = 7;
constexpr int H6280_TIMER_STATE = 8;
constexpr int H6280_NMI_STATE = 9;
constexpr int H6280_IRQ1_STATE = 10;
constexpr int H6280_IRQ2_STATE = 11;
constexpr int H6280_IRQT_STATE = 12;

// Input lines; the NMI is the interface's LINE_NMI.
constexpr int H6280_IRQ1 = 0;
constexpr int H6280_IRQ2 = 1;
constexpr int H6280_IRQT = 2;

// Flag bits of p.
constexpr uint8_t H6280_N = 0x80;
constexpr uint8_t H6280_V = 0x40;
constexpr uint8_t H6280_T = 0x20;
constexpr uint8_t H6280_B = 0x10;
constexpr uint8_t H6280_D = 0x08;
constexpr uint8_t H6280_I = 0x04;
constexpr uint8_t H6280_Z = 0x02;
constexpr uint8_t H6280_C = 0x01;

// A 32-bit register addressable as the whole word, its low half and that half's bytes.
union h6280_word
{
	uint32_t d;
	struct
	{
		uint16_t l, h;
	} w;
	struct
	{
		uint8_t l, h, h2, h3;
	} b;
};
static_assert(std::endian::native == std::endian::little, "h6280_word lays out its halves for a little-endian host");

struct h6280_context
{
	h6280_word ppc;             // address of the instruction being executed
	h6280_word pc;
	h6280_word sp;              // 0x100 | S
	h6280_word zp;              // zero-page offset of the current operand
	h6280_word ea;              // effective (logical) address of the current instruction
	uint8_t a, x, y, p;
	uint8_t mmr[8];             // physical 8 KiB bank of each logical page
	uint8_t irq_mask;           // bit 0 IRQ2, bit 1 IRQ1, bit 2 timer: a set bit blocks it
	uint8_t timer_status;       // 1 while the timer runs
	uint8_t timer_ack;
	uint8_t clocks_per_cycle;   // 3 low speed, 1 high speed
	// Count-down and period in input clocks. 64 bits: a stopped timer keeps counting
	// down for as long as the machine runs.
	int64_t timer_value;
	int64_t timer_load;
	uint8_t nmi_state;          // latched NMI
	uint8_t irq_state[3];       // IRQ1, IRQ2, timer
	uint8_t irq_pending;        // 0 none, 2 check after the next instruction, 1 after this one
	cpu_irq_callback irq_callback;
	uint8_t io_buffer;          // last byte through the on-chip ports
};

extern int32_t h6280_icount;

void h6280_get_info(uint32_t state, cpu_info_value *info);
void h6280_set_info(uint32_t state, cpu_info_value *info);
void h6280_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void h6280_reset();
void h6280_exit();
int h6280_execute(int cycles);
void h6280_get_context(void *dst);
void h6280_set_context(void *src);
int h6280_translate(int space, uint32_t *address);

// The physical (21-bit) address of a logical one, through the mapping register of its
// page, for the running HuC6280.
offs_t h6280_translate_address(uint32_t logical);

// On-chip ports, for boards to place in the program space: the timer (offsets 0-1) and
// the interrupt controller (offsets 0-3).
WRITE8_HANDLER(H6280_timer_w);
READ8_HANDLER(H6280_timer_r);
WRITE8_HANDLER(H6280_irq_status_w);
READ8_HANDLER(H6280_irq_status_r);

// The I/O buffer: the value that reads of the CPU's on-chip I/O page return, refreshed
// by writes to the on-chip devices.
void h6280io_set_buffer(uint8_t data);
uint8_t h6280io_get_buffer();
