// Fixture of the Z80 tests: one Z80 (or two) on the flat test machine, single
// instructions run from a table of cases, and small programs assembled with z80asm.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "assembler.h"
#include "cpu/z80/z80.h"
#include "cpuint.h"
#include "flatmachine.h"
#include "timer.h"

// Register pseudo-number for F alone (through AF).
constexpr int Z80_F = -1;

typedef std::vector<std::pair<int, int>> reg_list;
typedef std::vector<std::pair<uint16_t, uint8_t>> mem_list;

// One instruction (or a short sequence) run from 0x1000.
struct z80_case
{
	const char *name = "";
	std::vector<uint8_t> code = {};
	reg_list regs = {};       // set before (Z80_F sets F and keeps A)
	mem_list mem = {};        // poked before
	mem_list io = {};         // ports' values
	reg_list expect = {};     // checked after
	mem_list expect_mem = {};
	mem_list expect_io = {};  // last value written to each port
	int cycles = -1;          // cycles of the run, -1 unchecked
	int r_delta = -1;         // R advance (low 7 bits), -1 unchecked
	int pc = -1;              // PC after, -1: right after the code
	int steps = 1;            // instructions to run
};

inline std::ostream &operator<<(std::ostream &os, const z80_case &c) { return os << c.name; }

class Z80Test : public testing::Test
{
protected:
	static constexpr uint16_t CODE = 0x1000;

	void TearDown() override
	{
		if (m)
			m->stop();
		delete m;
		m = nullptr;
	}

	// Builds and starts the machine (before start: cpucount, core configuration, handler range).
	flat_machine &machine(int cpucount = 1, const void *core_config = nullptr, uint32_t handlers_from = 0x10000)
	{
		m = new flat_machine(CPU_Z80, cpucount, core_config);
		if (handlers_from < 0x10000)
			m->map_handlers_from(handlers_from);
		m->start();
		return *m;
	}

	int64_t reg(int n, int cpu = 0)
	{
		if (n == Z80_F)
			return m->reg(Z80_AF, cpu) & 0xff;
		return m->reg(n, cpu);
	}

	void set_reg(int n, int64_t value, int cpu = 0)
	{
		if (n == Z80_F)
			m->set_reg(Z80_AF, (m->reg(Z80_AF, cpu) & 0xff00) | (value & 0xff), cpu);
		else
			m->set_reg(n, value, cpu);
	}

	// A plain register file: everything 0 but SP.
	void clear_registers()
	{
		for (int n : { Z80_AF, Z80_BC, Z80_DE, Z80_HL, Z80_IX, Z80_IY, Z80_AF2, Z80_BC2, Z80_DE2, Z80_HL2, Z80_I, Z80_IM, Z80_IFF1, Z80_IFF2, Z80_HALT })
			m->set_reg(n, 0);
		m->set_reg(Z80_SP, 0xf000);
		m->set_reg(Z80_R, 0);
	}

	// Runs one case on a fresh register file and a cleared RAM.
	void run_case(const z80_case &c)
	{
		SCOPED_TRACE(c.name);
		uint8_t *ram = m->ram();
		memset(ram, 0, 0x10000);
		for (const auto &p : c.mem)
			ram[p.first] = p.second;
		memset(m->io[0], 0, sizeof(m->io[0]));
		for (const auto &p : c.io)
			m->io[0][p.first] = p.second;
		m->load(CODE, c.code.data(), c.code.size());
		clear_registers();
		for (const auto &r : c.regs)
			set_reg(r.first, r.second);
		m->set_pc(CODE);
		const int r0 = int(m->reg(Z80_R));

		int cycles = 0;
		for (int i = 0; i < c.steps; i++)
			cycles += m->run_cycles(1);

		for (const auto &r : c.expect)
			EXPECT_EQ(reg(r.first), r.second) << "register " << r.first;
		for (const auto &p : c.expect_mem)
			EXPECT_EQ(ram[p.first], p.second) << "memory " << std::hex << p.first;
		for (const auto &p : c.expect_io)
			EXPECT_EQ(m->io[0][p.first], p.second) << "port " << std::hex << p.first;
		if (c.cycles >= 0)
		{
			EXPECT_EQ(cycles, c.cycles);
		}
		if (c.r_delta >= 0)
		{
			EXPECT_EQ((m->reg(Z80_R) - r0) & 0x7f, c.r_delta);
		}
		EXPECT_EQ(m->reg(Z80_PC), c.pc >= 0 ? c.pc : int(CODE + c.code.size()));
	}

	// Assembles Z80 source with z80asm; empty when it fails (any message fails).
	std::vector<uint8_t> assemble(const std::string &source)
	{
		std::string messages;
		std::vector<uint8_t> binary = assemble_z80(source, &messages);
		if (!messages.empty())
			ADD_FAILURE() << "z80asm: " << messages;
		return binary;
	}

	// Assembles a program that starts with "org" at its address and loads it there.
	void load_program(const std::string &source, uint16_t address, int cpu = 0)
	{
		std::vector<uint8_t> binary = assemble(source);
		ASSERT_FALSE(binary.empty()) << source;
		m->load(address, binary.data(), binary.size(), cpu);
	}

	int count_lines(const std::string &text, const std::string &needle)
	{
		int n = 0;
		for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1))
			n++;
		return n;
	}

	flat_machine *m = nullptr;
};
