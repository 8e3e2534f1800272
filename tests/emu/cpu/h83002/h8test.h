// Fixture of the H8/3002 tests: one or two H8/3002s at 16 MHz on the flat machine's
// 16-bit big-endian bus, every vector v pointing at HANDLER + 4 x v.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "cpu/h83002/h83002.h"
#include "flatmachine.h"

namespace h8test {

constexpr uint32_t HANDLER = 0x4000;

class fixture
{
public:
	explicit fixture(int cpucount = 1) : m(CPU_H83002, cpucount)
	{
		for (int cpu = 0; cpu < cpucount; cpu++)
			m.config.cpu[cpu].clock = 16000000;
		m.start();
		for (int cpu = 0; cpu < cpucount; cpu++)
		{
			// every vector points at HANDLER + 4 x v; a NOP (00 00) sits everywhere
			for (int v = 0; v < 64; v++)
				put32(uint32_t(4 * v), v == 0 ? 0x1000 : HANDLER + 4 * v, cpu);
			set_reg(H8_SP, 0x8000, cpu);
		}
	}

	void put(uint32_t address, std::initializer_list<uint8_t> bytes, int cpu = 0)
	{
		for (uint8_t b : bytes)
			m.poke8(address++, b, cpu);
	}
	void put32(uint32_t address, uint32_t v, int cpu = 0)
	{
		put(address, { uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v) }, cpu);
	}
	uint16_t get16(uint32_t address, int cpu = 0) { return uint16_t(m.peek8(address, cpu) << 8 | m.peek8(address + 1, cpu)); }
	void code(uint32_t address, std::initializer_list<uint8_t> bytes, int cpu = 0)
	{
		put(address, bytes, cpu);
		m.set_pc(address, cpu);
	}
	int64_t reg(int n, int cpu = 0) { return m.reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m.set_reg(n, v, cpu); }
	uint32_t pc(int cpu = 0) { return uint32_t(reg(H8_PC, cpu)); }
	uint32_t sp(int cpu = 0) { return uint32_t(reg(H8_SP, cpu)); }

	// An on-chip register byte, with the CPU's record live.
	uint8_t onchip(uint32_t address, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		const uint8_t v = h8_register_read8(address);
		cpuintrf_pop_context();
		return v;
	}
	void set_onchip(uint32_t address, uint8_t v, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		h8_register_write8(address, v);
		cpuintrf_pop_context();
	}

	flat_machine m;
};

}   // namespace h8test
