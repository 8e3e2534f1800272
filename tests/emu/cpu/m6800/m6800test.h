// Fixture of the 6800 family tests: CPUs of a chosen type on the flat test machine,
// programs assembled at test time (crasm for the 6800 set, dasm for the 6803 and
// HD6303 sets), and the opcode grids read as the documented instruction, mode, length
// and cycle count of every opcode of every map.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "cpu/m6800/m6800.h"
#include "cpuint.h"
#include "flatmachine.h"
#include "m6800grids.h"
#include "tempdir.h"

namespace m6800test {

/***************************************************************************
    GRIDS
***************************************************************************/

inline const char *grid_of(int map)
{
	const char *const grids[4] = { grid_6800, grid_6803, grid_hd63701, grid_nsc8105 };
	return grids[map & 3];
}

inline int map_of_type(int cputype)
{
	switch (cputype)
	{
		case CPU_M6801: case CPU_M6803: return M6800_MAP_6803;
		case CPU_HD63701: return M6800_MAP_HD63701;
		case CPU_NSC8105: return M6800_MAP_NSC8105;
		default: return M6800_MAP_6800;
	}
}

// The grid's cells of every map, parsed once.
inline const std::array<grid_cell, 256> &cells(int map)
{
	static const std::array<grid_cell, 256> parsed[4] = { parse_grid(grid_6800), parse_grid(grid_6803),
		parse_grid(grid_hd63701), parse_grid(grid_nsc8105) };
	return parsed[map & 3];
}

// Bytes of an instruction from its grid cell.
inline int instruction_length(const grid_cell &cell)
{
	const std::string &t = cell.text;
	if (t == "illegal")
		return 1;
	const std::string name = t.substr(0, t.find(' ')), mode = t.substr(t.find(' ') + 1);
	if (mode == "inh")
		return 1;
	if (mode == "ext")
		return 3;
	if (name == "AIM" || name == "OIM" || name == "EIM" || name == "TIM")
		return 3;
	if (mode == "imm")
	{
		static const char *const wide[] = { "LDS", "LDX", "LDD", "CPX", "SUBD", "ADDD", "STS", "STX", "STD" };
		for (const char *w : wide)
			if (name == w)
				return 3;
	}
	return 2;
}

// The NSC8105 opcode that runs a 6800 opcode: bits 0 and 1, and 6 and 7, exchanged.
inline uint8_t nsc8105_opcode(uint8_t op)
{
	return uint8_t((op & 0x3c) | ((op & 1) << 1) | ((op >> 1) & 1) | ((op & 0x40) << 1) | ((op >> 1) & 0x40));
}

/***************************************************************************
    ASSEMBLERS
***************************************************************************/

struct program
{
	uint16_t origin = 0;
	std::vector<uint8_t> bytes;
	std::string listing;
};

inline bool run_tool(const std::string &command, std::string &output)
{
	FILE *pipe = popen((command + " 2>&1").c_str(), "r");
	if (pipe == nullptr)
		return false;
	char line[512];
	while (fgets(line, sizeof(line), pipe) != nullptr)
		output += line;
	return pclose(pipe) == 0;
}

// S-records into a flat image from the lowest address written.
inline bool parse_srecords(const std::string &text, program &p)
{
	std::map<uint32_t, uint8_t> bytes;
	size_t pos = 0;
	while (pos < text.size())
	{
		size_t end = text.find('\n', pos);
		if (end == std::string::npos)
			end = text.size();
		const std::string line = text.substr(pos, end - pos);
		pos = end + 1;
		if (line.size() < 10 || line[0] != 'S' || line[1] != '1')
			continue;
		const int count = int(std::stoul(line.substr(2, 2), nullptr, 16));
		const uint32_t address = uint32_t(std::stoul(line.substr(4, 4), nullptr, 16));
		for (int i = 0; i < count - 3; i++)
			bytes[address + uint32_t(i)] = uint8_t(std::stoul(line.substr(size_t(8 + 2 * i), 2), nullptr, 16));
	}
	if (bytes.empty())
		return false;
	p.origin = uint16_t(bytes.begin()->first);
	p.bytes.assign(bytes.rbegin()->first - bytes.begin()->first + 1, 0);
	for (const auto &b : bytes)
		p.bytes[b.first - p.origin] = b.second;
	return true;
}

// crasm, "cpu 6800" prepended; the source sets its origin with "* = address".
inline program assemble_crasm(const std::string &source)
{
	program p;
	temp_dir dir("crasm");
	const std::string text = "\tcpu 6800\n" + source + "\tcode\n";
	if (!write_file(dir.file("prog.asm"), text.data(), text.size()))
	{
		ADD_FAILURE() << "cannot write the source";
		return p;
	}
	const bool ok = run_tool("cd '" + dir.path() + "' && crasm -o prog.s19 prog.asm", p.listing);
	if (!ok || p.listing.find("ERRORS:       0") == std::string::npos || !parse_srecords(file_text(dir.file("prog.s19")), p))
		ADD_FAILURE() << "crasm failed:\n" << p.listing << "\nsource:\n" << text;
	return p;
}

// dasm with the processor named ("6803" or "hd6303"); the source sets its origin with "org".
inline program assemble_dasm(const std::string &source, const char *processor)
{
	program p;
	temp_dir dir("dasm");
	const std::string text = std::string("\tprocessor ") + processor + "\n" + source;
	if (!write_file(dir.file("prog.asm"), text.data(), text.size()))
	{
		ADD_FAILURE() << "cannot write the source";
		return p;
	}
	std::string output;
	const bool ok = run_tool("dasm '" + dir.file("prog.asm") + "' -f1 -o'" + dir.file("prog.bin") + "' -l'" + dir.file("prog.lst") + "'", output);
	p.listing = file_text(dir.file("prog.lst"));
	std::vector<uint8_t> binary;
	if (!ok || !read_file(dir.file("prog.bin"), binary) || binary.size() < 2)
	{
		ADD_FAILURE() << "dasm failed:\n" << output << p.listing;
		return p;
	}
	// format 1: the origin, little-endian, then the bytes
	p.origin = uint16_t(binary[0] | binary[1] << 8);
	p.bytes.assign(binary.begin() + 2, binary.end());
	return p;
}

/***************************************************************************
    MACHINE
***************************************************************************/

// A copy of a CPU's record: the live one when its context is loaded, else its buffer.
inline m6800_Regs cpu_record(int cpu)
{
	m6800_Regs r;
	if (const void *p = cpunum_get_context_ptr(cpu))
		memcpy(&r, p, sizeof(r));
	else
		m6800_get_context(&r);
	return r;
}

class cpu_fixture
{
public:
	explicit cpu_fixture(int cputype = CPU_M6800, int cpucount = 1)
		: m(cputype, cpucount), type(cputype)
	{
		m.start();
	}

	void poke(uint16_t address, std::initializer_list<uint8_t> bytes, int cpu = 0)
	{
		for (uint8_t b : bytes)
			m.ram(cpu)[address++] = b;
	}
	uint8_t peek(uint16_t address, int cpu = 0) { return m.ram(cpu)[address]; }
	uint16_t peek16(uint16_t address, int cpu = 0) { return uint16_t(peek(address, cpu) << 8 | peek(uint16_t(address + 1), cpu)); }
	void poke16(uint16_t address, uint16_t v, int cpu = 0) { poke(address, { uint8_t(v >> 8), uint8_t(v) }, cpu); }

	int64_t reg(int n, int cpu = 0) { return m.reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m.set_reg(n, v, cpu); }
	uint16_t pc(int cpu = 0) { return uint16_t(reg(M6800_PC, cpu)); }
	uint8_t cc(int cpu = 0) { return uint8_t(reg(M6800_CC, cpu)); }
	uint8_t a(int cpu = 0) { return uint8_t(reg(M6800_A, cpu)); }
	uint8_t b(int cpu = 0) { return uint8_t(reg(M6800_B, cpu)); }
	uint16_t x(int cpu = 0) { return uint16_t(reg(M6800_X, cpu)); }
	uint16_t s(int cpu = 0) { return uint16_t(reg(M6800_S, cpu)); }

	// Places code and points PC at it.
	void code(uint16_t address, std::initializer_list<uint8_t> bytes, int cpu = 0)
	{
		poke(address, bytes, cpu);
		m.set_pc(address, cpu);
	}

	void load(const program &p, int cpu = 0) { m.load(p.origin, p.bytes.data(), p.bytes.size(), cpu); }

	// A budget of 1 runs exactly one pass of the loop; returns its cycles.
	int step(int cpu = 0) { return m.run_cycles(1, cpu); }
	int run(int cycles, int cpu = 0) { return m.run_cycles(cycles, cpu); }
	void line(int line, int state, int cpu = 0) { m.set_input_line(line, state, cpu); }

	// The on-chip registers, read and written as the CPU's own program would.
	uint8_t reg_r(int offset, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		const uint8_t v = hd63701_internal_registers_r(offs_t(offset));
		cpuintrf_pop_context();
		return v;
	}
	void reg_w(int offset, uint8_t data, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		hd63701_internal_registers_w(offs_t(offset), data);
		cpuintrf_pop_context();
	}

	flat_machine m;
	int type;
};

}   // namespace m6800test
