// The surroundings the Z80 instruction exerciser expects, on the flat test machine:
// the program at 0x0100, a RET at the system entry 0x0005 (with the top of the stack
// in the word after it), its console calls (function 2: the character in E, function
// 9: the text at DE up to '$') served by a trap there, and the jump to 0x0000 at the
// end stopping the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/z80/z80.h"
#include "flatmachine.h"

inline const char *zexdoc_path()
{
	return KIVO_TESTDATA_DIR "/z80/zexdoc.com";
}

// Loads the exerciser and its surroundings; false when the program cannot be read.
// bc_reg and de_reg are the core's register numbers of BC and DE.
inline bool zex_setup(flat_machine &m, int cpunum = 0, int bc_reg = Z80_BC, int de_reg = Z80_DE)
{
	uint8_t *ram = m.ram(cpunum);
	if (!m.load_file(zexdoc_path(), 0x0100, cpunum))
		return false;
	ram[0x0000] = 0x76;          // HALT, should the warm boot get past the trap
	ram[0x0005] = 0xc9;          // RET
	ram[0x0006] = 0x00;          // top of the stack: 0xf000
	ram[0x0007] = 0xf0;

	m.set_trap(0x0005, [bc_reg, de_reg](flat_machine &fm, int cpu, uint32_t) {
		const int function = int(fm.reg(bc_reg, cpu) & 0xff);
		if (function == 2)
			fm.console += char(fm.reg(de_reg, cpu) & 0xff);
		else if (function == 9)
		{
			const uint8_t *mem = fm.ram(cpu);
			uint32_t address = uint32_t(fm.reg(de_reg, cpu));
			for (int n = 0; n < 0x10000 && mem[address & 0xffff] != '$'; n++, address++)
				fm.console += char(mem[address & 0xffff]);
		}
	}, cpunum);
	m.set_trap(0x0000, [](flat_machine &fm, int, uint32_t) { fm.stop_run(); }, cpunum);
	m.set_pc(0x0100, cpunum);
	return true;
}

// Address of the exerciser's table of tests (the operand of its "ld hl,tests").
inline uint16_t zex_table(flat_machine &m, int cpunum = 0)
{
	const uint8_t *ram = m.ram(cpunum);
	const uint16_t start = ram[0x0101] | (ram[0x0102] << 8);
	return ram[start + 13] | (ram[start + 14] << 8);
}

// Keeps only the given tests (indexes into the table, in its order).
inline void zex_select(flat_machine &m, const std::vector<int> &keep, int cpunum = 0)
{
	uint8_t *ram = m.ram(cpunum);
	const uint16_t table = zex_table(m, cpunum);
	std::vector<uint16_t> entries;
	for (int index : keep)
		entries.push_back(ram[table + 2 * index] | (ram[table + 2 * index + 1] << 8));
	uint16_t address = table;
	for (uint16_t entry : entries)
	{
		ram[address++] = entry & 0xff;
		ram[address++] = entry >> 8;
	}
	ram[address++] = 0;
	ram[address++] = 0;
}

// The console's lines, without their CR/LF.
inline std::vector<std::string> zex_lines(const std::string &console)
{
	std::vector<std::string> lines;
	std::string line;
	for (char c : console)
	{
		if (c == '\n' || c == '\r')
		{
			if (!line.empty())
				lines.push_back(line);
			line.clear();
		}
		else
			line += c;
	}
	if (!line.empty())
		lines.push_back(line);
	return lines;
}
