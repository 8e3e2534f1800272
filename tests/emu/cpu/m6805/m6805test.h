// Fixture of the 6805 family tests: one CPU of a chosen type on the flat test machine,
// programs assembled at test time with dasm (processor 68705), and the documented
// cycle count of every opcode, written here from the processor's rules independently
// of the core's table.
#pragma once

#include "assembler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/m6805/m6805.h"
#include "cpuint.h"
#include "flatmachine.h"
#include "tempdir.h"

namespace m6805test {

// Cycles of an opcode; 0 for an illegal one.
inline int documented_cycles(uint8_t op)
{
	const int row = op >> 4, col = op & 0x0f;
	switch (row)
	{
		case 0x0: return 10;                         // BRSET, BRCLR
		case 0x1: return 7;                          // BSET, BCLR
		case 0x2: return 4;                          // relative branches
		case 0x3: case 0x4: case 0x5: case 0x6: case 0x7:
		{
			if (col == 0x1 || col == 0x2 || col == 0x5 || col == 0xb || col == 0xe)
				return 0;
			const int by_row[5] = { 6, 4, 4, 7, 6 };  // dir, A, X, ix1, ix
			return by_row[row - 3];
		}
		case 0x8:
			return op == 0x80 ? 9 : op == 0x81 ? 6 : op == 0x83 ? 11 : 0;
		case 0x9:
			return (op >= 0x97 && op <= 0x9d) || op == 0x9f ? 2 : 0;
		default:
			break;
	}
	// rows 0xA-0xF: imm, dir, ext, ix2, ix1, ix
	const int base[6] = { 2, 4, 5, 6, 5, 4 };
	const int mode = row - 0xa;
	if (mode == 0)
	{
		if (col == 0x7 || col == 0xc || col == 0xf)
			return 0;
		if (col == 0xd)
			return 8;                                // BSR
	}
	if (col == 0x7 || col == 0xf)
		return base[mode] + 1;                       // STA, STX
	if (col == 0xc)
		return base[mode] - 1;                       // JMP
	if (col == 0xd)
		return base[mode] + 3;                       // JSR
	return base[mode];
}

// Assembles a dasm source (processor 68705 is prepended) into a flat image starting at
// the first ORG; empty on failure.
inline std::vector<uint8_t> assemble(const std::string &source, std::string *listing = nullptr)
{
	temp_dir dir("dasm");
	const std::string text = "\tprocessor 68705\n" + source;
	if (!write_file(dir.file("prog.asm"), text.data(), text.size()))
	{
		ADD_FAILURE() << "cannot write the source";
		return {};
	}
	// started without a shell and retried on a loaded machine, as the other fixtures are
	const tool_run run = run_tool({ "dasm", dir.file("prog.asm"), "-f3", "-o" + dir.file("prog.bin"), "-l" + dir.file("prog.lst") },
	                              dir.file("messages.txt"));
	if (!run.started || run.status != 0)
	{
		ADD_FAILURE() << "dasm failed:\n" << run.output << file_text(dir.file("prog.lst"));
		return {};
	}
	if (listing != nullptr)
		*listing = file_text(dir.file("prog.lst"));
	std::vector<uint8_t> binary;
	EXPECT_TRUE(read_file(dir.file("prog.bin"), binary));
	return binary;
}

class cpu_fixture
{
public:
	explicit cpu_fixture(int cputype, uint32_t handlers_from = 0x10000)
		: m(cputype)
	{
		if (handlers_from < 0x10000)
			m.map_handlers_from(handlers_from);
		m.start();
	}

	void poke(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			m.ram()[address++] = b;
	}
	uint8_t peek(uint16_t address) { return m.ram()[address]; }

	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	uint16_t pc() { return uint16_t(reg(M6805_PC)); }
	uint8_t cc() { return uint8_t(reg(M6805_CC)); }
	uint16_t s() { return uint16_t(reg(M6805_S)); }

	void code(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		poke(address, bytes);
		m.set_pc(address);
	}

	int step() { return m.run_cycles(1); }
	int run(int cycles) { return m.run_cycles(cycles); }
	void line(int line, int state) { m.set_input_line(line, state); }

	flat_machine m;
};

}   // namespace m6805test
