// What the HuC6280 frame and its instruction set share: the live context, cycle
// charging (which also runs the timer down), address translation, instruction-stream
// fetches, data, zero-page and stack accesses, and the interrupt check.
#pragma once

#include "h6280.h"
#include "memory.h"

namespace h6280ops {

// The record of the HuC6280 that is running.
extern h6280_context cpu;

typedef void (*opcode_handler)();
extern const opcode_handler opcode_table[256];

// n instruction cycles cost n x clocks_per_cycle input clocks, from the budget and
// from the timer alike.
MEMORY_INLINE void charge(int n)
{
	const int clocks = n * cpu.clocks_per_cycle;
	h6280_icount -= clocks;
	cpu.timer_value -= clocks;
}

MEMORY_INLINE offs_t translate(uint32_t logical)
{
	return offs_t(cpu.mmr[(logical >> 13) & 7]) << 13 | (logical & 0x1fff);
}

// The window re-selection after a jump, a mapping change or an interrupt entry.
inline void set_opbase() { memory_set_opbase(translate(cpu.pc.w.l)); }
inline void change_pc(uint16_t pc)
{
	cpu.pc.w.l = pc;
	set_opbase();
}

// One instruction-stream byte, each through the mapping of its own page; a byte outside
// the selected window is read through the memory system, never past the window.
MEMORY_INLINE uint8_t fetch_arg()
{
	const uint8_t v = operand_read8(translate(cpu.pc.w.l));
	cpu.pc.w.l++;
	return v;
}

// The physical window 0x1FE000-0x1FE7FF (the on-chip devices) costs one cycle more per
// data access.
MEMORY_INLINE void io_access_penalty(offs_t physical)
{
	if ((physical & 0x1ff800) == 0x1fe000)
		charge(1);
}

MEMORY_INLINE uint8_t read_data(uint16_t logical)
{
	const offs_t physical = translate(logical);
	io_access_penalty(physical);
	return program_read_byte_8(physical);
}

MEMORY_INLINE void write_data(uint16_t logical, uint8_t value)
{
	const offs_t physical = translate(logical);
	io_access_penalty(physical);
	program_write_byte_8(physical, value);
}

// Zero page: the first 256 bytes of the bank in mmr[1], never with the penalty.
MEMORY_INLINE offs_t zero_page_address(uint8_t offset) { return offs_t(cpu.mmr[1]) << 13 | offset; }
MEMORY_INLINE uint8_t read_zero_page(uint8_t offset) { return program_read_byte_8(zero_page_address(offset)); }
MEMORY_INLINE void write_zero_page(uint8_t offset, uint8_t value) { program_write_byte_8(zero_page_address(offset), value); }

// The stack: page 1 of the bank in mmr[1], never with the penalty.
MEMORY_INLINE offs_t stack_address() { return offs_t(cpu.mmr[1]) << 13 | 0x100 | cpu.sp.b.l; }
MEMORY_INLINE void push(uint8_t value)
{
	program_write_byte_8(stack_address(), value);
	cpu.sp.b.l--;
}
MEMORY_INLINE uint8_t pull()
{
	cpu.sp.b.l++;
	return program_read_byte_8(stack_address());
}

// A vector byte at the top of logical page 7, through mmr[7]; no penalty.
inline uint8_t read_vector(uint16_t address) { return program_read_byte_8(translate(0xe000 | (address & 0x1fff))); }
inline void load_vector(uint16_t address)
{
	cpu.pc.b.l = read_vector(address);
	cpu.pc.b.h = read_vector(uint16_t(address + 1));
	set_opbase();
}

// Asks for an interrupt check after the next instruction unless one is due already.
inline void check_irq_lines()
{
	if (cpu.irq_pending == 0)
		cpu.irq_pending = 2;
}

// Pushes pc and p, sets I and clears D, and continues at the vector.
inline void enter_vector(uint16_t vector)
{
	push(cpu.pc.b.h);
	push(cpu.pc.b.l);
	push(cpu.p);
	cpu.p = uint8_t((cpu.p & ~H6280_D) | H6280_I);
	load_vector(vector);
}

}   // namespace h6280ops
