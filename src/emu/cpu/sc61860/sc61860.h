// SC61860 CPU core: an 8-bit processor with a 16-bit program space, internal RAM whose
// first bytes are its registers, a free-running 2 ms time base and no save-state items.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n for integers, 0x20006 + n for display texts).
constexpr int SC61860_PC = 1;
constexpr int SC61860_DP = 2;
constexpr int SC61860_P = 3;
constexpr int SC61860_Q = 4;
constexpr int SC61860_R = 5;
constexpr int SC61860_CARRY = 6;
constexpr int SC61860_ZERO = 7;
constexpr int SC61860_BA = 8;
constexpr int SC61860_X = 9;
constexpr int SC61860_Y = 10;
constexpr int SC61860_I = 11;
constexpr int SC61860_J = 12;
constexpr int SC61860_K = 13;
constexpr int SC61860_L = 14;
constexpr int SC61860_V = 15;
constexpr int SC61860_W = 16;
constexpr int SC61860_H = 17;

// Ports and status lines of the board; every entry is optional (a missing input reads 0).
struct sc61860_config
{
	int (*read_reset_line)();
	int (*read_break_line)();
	int (*read_x_line)();
	int (*read_port_a)();
	void (*write_port_a)(int value);
	int (*read_port_b)();
	void (*write_port_b)(int value);
	void (*write_port_c)(int value);
};

// The internal RAM holds 96 bytes; P, Q and R are 8-bit and can point up to 255, so the
// array covers every index they reach (96-255 are scratch bytes no program relies on).
constexpr int SC61860_RAM_SIZE = 96;

struct sc61860_regs
{
	const sc61860_config *config;
	uint8_t ram[256];
	uint8_t p, q, r;
	uint8_t c;
	uint8_t d;
	uint8_t h;
	uint16_t oldpc;
	uint16_t pc;
	uint16_t dp;
	uint32_t carry;
	uint32_t zero;
	uint32_t timer_2ms;
	uint32_t timer_512ms;
	uint32_t tick_count;
};

extern int32_t sc61860_icount;

// The active CPU's internal RAM (index 0).
uint8_t *sc61860_ram_pointer();
// The 2 ms time base of the CPU whose number is param.
void sc61860_2ms_tick(running_machine *machine, void *ptr, int32_t param);

void sc61860_get_info(uint32_t state, cpu_info_value *info);
