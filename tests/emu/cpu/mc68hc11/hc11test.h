// Fixture of the MC68HC11 tests: the CPU on the flat test machine, programs assembled
// at test time with binutils-m68hc1x (as, ld at a chosen origin, objcopy to a flat
// image, nm for the symbols), and the documented cycle count of every opcode read from
// the opcode maps.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/mc68hc11/mc68hc11.h"
#include "flatmachine.h"
#include "hc11maps.h"
#include "tempdir.h"

namespace hc11test {

// Cycles of an opcode (prefix 0 for page 1, else 0x18, 0x1A or 0xCD); 0 for a prefix,
// -1 for an invalid opcode.
inline int documented_cycles(int prefix, int op)
{
	static const auto tables = [] {
		std::map<int, std::map<int, int>> t;
		const auto grid = [&](const char *text, int page) {
			std::istringstream in(text);
			std::string line;
			while (std::getline(in, line))
			{
				if (line.size() < 4 || line[0] != '|')
					continue;
				const int row = int(std::strtol(line.substr(2, 1).c_str(), nullptr, 16));
				size_t pos = line.find('|', 1);
				for (int col = 0; col < 16; col++)
				{
					const size_t next = line.find('|', pos + 1);
					const std::string cell = line.substr(pos + 1, next - pos - 1);
					pos = next;
					if (cell.find_first_not_of(' ') == std::string::npos)
						continue;
					if (cell.find("page") != std::string::npos)
						t[page][row * 16 + col] = 0;
					else
						t[page][row * 16 + col] = std::atoi(cell.c_str() + cell.find_last_of("-#rdxey") + 1);
				}
			}
		};
		grid(map_page1, 0);
		grid(map_page2, 0x18);
		std::istringstream in(map_page34);
		std::string line;
		while (std::getline(in, line))
		{
			if (line.size() < 4 || line[0] != '|')
				continue;
			const int page = int(std::strtol(line.substr(2, 4).c_str(), nullptr, 16));
			const int op = int(std::strtol(line.substr(9, 4).c_str(), nullptr, 16));
			const size_t last = line.rfind('|', line.size() - 2);
			t[page][op] = std::atoi(line.c_str() + last + 1);
		}
		return t;
	}();
	const auto page = tables.find(prefix);
	if (page == tables.end())
		return -1;
	const auto cell = page->second.find(op);
	return cell == page->second.end() ? -1 : cell->second;
}

struct program
{
	uint16_t origin = 0;
	std::vector<uint8_t> bytes;
	std::map<std::string, uint16_t> symbols;
	std::string output;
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

// Assembles a source for the .text section at the origin.
inline program assemble(const std::string &source, uint16_t origin)
{
	program p;
	p.origin = origin;
	temp_dir dir("hc11as");
	const std::string text = "\t.sect .text\n\t.globl _start\n" + source;
	if (!write_file(dir.file("prog.s"), text.data(), text.size()))
		return p;
	char org[16];
	snprintf(org, sizeof(org), "0x%04x", origin);
	const std::string d = "'" + dir.path() + "/";
	bool ok = run_tool("m68hc11-as -o " + d + "prog.o' " + d + "prog.s'", p.output) &&
	          run_tool(std::string("m68hc11-ld -Ttext=") + org + " -e _start -o " + d + "prog.elf' " + d + "prog.o'", p.output) &&
	          run_tool("m68hc11-objcopy -O binary -j .text " + d + "prog.elf' " + d + "prog.bin'", p.output);
	std::string symbols;
	ok = ok && run_tool("m68hc11-nm " + d + "prog.elf'", symbols) && read_file(dir.file("prog.bin"), p.bytes);
	if (!ok)
	{
		ADD_FAILURE() << "the assembler failed:\n" << p.output << "\nsource:\n" << text;
		p.bytes.clear();
		return p;
	}
	std::istringstream in(symbols);
	std::string address, type, name;
	while (in >> address >> type >> name)
		p.symbols[name] = uint16_t(std::strtoul(address.c_str(), nullptr, 16));
	return p;
}

class cpu_fixture
{
public:
	explicit cpu_fixture(int cpucount = 1) : m(CPU_MC68HC11, cpucount) { m.start(); }

	int64_t reg(int n, int cpu = 0) { return m.reg(n, cpu); }
	void set_reg(int n, int64_t v, int cpu = 0) { m.set_reg(n, v, cpu); }
	uint16_t pc(int cpu = 0) { return uint16_t(reg(HC11_PC, cpu)); }
	uint8_t a() { return uint8_t(reg(HC11_A)); }
	uint8_t b() { return uint8_t(reg(HC11_B)); }

	// The flags as the flags text shows them, back to a byte.
	uint8_t ccr(int cpu = 0)
	{
		const char *text = cpunum_get_info_string(cpu, CPUINFO_STR_FLAGS);
		uint8_t v = 0;
		for (int bit = 0; bit < 8; bit++)
			if (text[bit] != '.')
				v |= uint8_t(0x80 >> bit);
		return v;
	}

	void poke(uint32_t address, std::initializer_list<uint8_t> bytes, int cpu = 0)
	{
		for (uint8_t b : bytes)
			m.ram(cpu)[address++ & 0xffff] = b;
	}
	uint8_t peek(uint32_t address, int cpu = 0) { return m.ram(cpu)[address & 0xffff]; }

	void code(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		poke(address, bytes);
		m.set_pc(address);
	}

	// Data accesses through the CPU's windows.
	uint8_t read(uint32_t address, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		try
		{
			const uint8_t v = hc11_read8(address);
			cpuintrf_pop_context();
			return v;
		}
		catch (...)
		{
			cpuintrf_pop_context();
			throw;
		}
	}
	void write(uint32_t address, uint8_t data, int cpu = 0)
	{
		cpuintrf_push_context(cpu);
		try
		{
			hc11_write8(address, data);
		}
		catch (...)
		{
			cpuintrf_pop_context();
			throw;
		}
		cpuintrf_pop_context();
	}

	int run(int cycles, int cpu = 0) { return m.run_cycles(cycles, cpu); }

	flat_machine m;
};

}   // namespace hc11test
