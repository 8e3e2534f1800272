// Sharp SM8500 CPU core: an 8-bit CPU whose registers are a 16-byte window into its
// internal RAM (picked by PS0), with a 16-bit program space, an 8- or 16-bit stack
// pointer and eight prioritised interrupt lines vectored through 0x1000-0x101F.
// The core keeps one context, so a machine holds at most one SM8500.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int SM8500_PC = 1;
constexpr int SM8500_SP = 2;
constexpr int SM8500_PS = 3;
constexpr int SM8500_SYS = 4;
constexpr int SM8500_RR0 = 5;
constexpr int SM8500_RR2 = 6;
constexpr int SM8500_RR4 = 7;
constexpr int SM8500_RR6 = 8;
constexpr int SM8500_RR8 = 9;
constexpr int SM8500_RR10 = 10;
constexpr int SM8500_RR12 = 11;
constexpr int SM8500_RR14 = 12;
constexpr int SM8500_IE0 = 13;
constexpr int SM8500_IE1 = 14;
constexpr int SM8500_IR0 = 15;
constexpr int SM8500_IR1 = 16;
constexpr int SM8500_P0 = 17;
constexpr int SM8500_P1 = 18;
constexpr int SM8500_P2 = 19;
constexpr int SM8500_P3 = 20;
constexpr int SM8500_SYS16 = 21;
constexpr int SM8500_CKC = 22;
constexpr int SM8500_SPH = 23;
constexpr int SM8500_SPL = 24;
constexpr int SM8500_PS0 = 25;
constexpr int SM8500_PS1 = 26;
constexpr int SM8500_AUX0 = 27;
constexpr int SM8500_AUX1 = 28;
constexpr int SM8500_AUX2 = 29;
constexpr int SM8500_AUX3 = 30;

// Core configuration: both callbacks take a step's cycle count and may be null.
struct sm8500_config
{
	void (*halt_callback)(int cycles);
	void (*cycle_callback)(int cycles);
};

struct sm8500_regs
{
	void (*halt_callback)(int cycles);
	void (*cycle_callback)(int cycles);
	uint16_t PC;
	uint8_t *register_base;
	uint8_t IE0, IE1, IR0, IR1;
	uint8_t P0, P1, P2, P3;
	uint8_t SYS;
	uint8_t CKC;
	uint8_t clock_changed;
	uint16_t SP;
	uint8_t PS0;
	uint8_t PS1;
	uint8_t aux_regs[4];
	uint8_t pending_lines;
	uint8_t check_interrupts;
	int halted;
	cpu_irq_callback irq_callback;   // kept, never called
	uint8_t internal_ram[0x500];
};

extern int32_t sm8500_icount;

void sm8500_info(uint32_t state, cpu_info_value *info);

// Board access: one byte by the register-window rule, and the internal RAM block.
uint8_t sm8500_mem_readbyte(uint32_t address);
void sm8500_mem_writebyte(uint32_t address, uint8_t value);
uint8_t *sm8500_internal_ram();
