// Fixture for the 6502 family tests: one CPU of a chosen type on the flat test machine,
// with helpers to place code, set registers, run single instructions and record every
// data access (handlers over the whole program space). Opcode and operand fetches
// read the opcode window and call no handler, so they do not show in a trace; every
// other bus cycle does, dummy reads included.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cpu/m6502/m6502.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "memory.h"

namespace m6502test {

// The CPU type table does not list the family yet: attach the nine info functions to
// their type numbers before the machine asks for them.
struct type_attach
{
	type_attach()
	{
		cpuintrf_set_type_info(CPU_M6502, m6502_get_info);
		cpuintrf_set_type_info(CPU_M65C02, m65c02_get_info);
		cpuintrf_set_type_info(CPU_M65SC02, m65sc02_get_info);
		cpuintrf_set_type_info(CPU_M6510, m6510_get_info);
		cpuintrf_set_type_info(CPU_M6510T, m6510t_get_info);
		cpuintrf_set_type_info(CPU_M7501, m7501_get_info);
		cpuintrf_set_type_info(CPU_M8502, m8502_get_info);
		cpuintrf_set_type_info(CPU_N2A03, n2a03_get_info);
		cpuintrf_set_type_info(CPU_DECO16, deco16_get_info);
	}
};

// One bus access: 'R' or 'W', address, data.
struct bus_access
{
	char kind;
	uint16_t address;
	uint8_t data;
	bool has_data;     // expectations only: compare the data too
};

inline std::string format_trace(const std::vector<bus_access> &trace)
{
	std::string text;
	char item[16];
	for (const bus_access &a : trace)
	{
		snprintf(item, sizeof(item), "%c%04X:%02X ", a.kind, a.address, a.data);
		text += item;
	}
	return text;
}

class cpu_fixture
{
public:
	explicit cpu_fixture(int cputype, int cpucount = 1)
		: m(cputype, cpucount)
	{
		m.start();
	}

	// Places bytes at an address.
	void poke(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			m.ram()[address++] = b;
	}
	uint8_t peek(uint16_t address) { return m.ram()[address]; }

	int64_t reg(int regnum) { return m.reg(regnum); }
	void set_reg(int regnum, int64_t value) { m.set_reg(regnum, value); }
	void set_pc(uint16_t pc) { m.set_pc(pc); }
	uint8_t a() { return uint8_t(reg(M6502_A)); }
	uint8_t x() { return uint8_t(reg(M6502_X)); }
	uint8_t y() { return uint8_t(reg(M6502_Y)); }
	uint8_t p() { return uint8_t(reg(M6502_P)); }
	uint8_t s() { return uint8_t(reg(M6502_S)); }
	uint16_t pc() { return uint16_t(reg(M6502_PC)); }

	// Places code at an address and points pc at it.
	void code(uint16_t address, std::initializer_list<uint8_t> bytes)
	{
		poke(address, bytes);
		set_pc(address);
	}

	// Runs exactly one instruction (plus any interrupt entry the loop makes around it);
	// returns the cycles.
	int step() { return m.run_cycles(1); }

	// Sends every data bus_access of the program space through handlers that record it;
	// the opcode window selected before stays, so fetches keep reading RAM directly.
	void trace_on()
	{
		current = this;
		memory_install_read8_handler(0, ADDRESS_SPACE_PROGRAM, 0x0000, 0xffff, 0, 0, trace_read, "trace_read");
		memory_install_write8_handler(0, ADDRESS_SPACE_PROGRAM, 0x0000, 0xffff, 0, 0, trace_write, "trace_write");
		trace.clear();
	}

	// Runs one instruction with the trace cleared first.
	int traced_step()
	{
		trace.clear();
		return step();
	}

	std::string trace_text() { return format_trace(trace); }

	type_attach attach;
	flat_machine m;
	std::vector<bus_access> trace;

private:
	static inline cpu_fixture *current;

	static uint8_t trace_read(offs_t offset)
	{
		uint8_t v = current->m.ram()[offset & 0xffff];
		current->trace.push_back({ 'R', uint16_t(offset), v, true });
		return v;
	}

	static void trace_write(offs_t offset, uint8_t data)
	{
		current->m.ram()[offset & 0xffff] = data;
		current->trace.push_back({ 'W', uint16_t(offset), data, true });
	}
};

// Builds an expected trace from "R1234 W0100:05 ..." (data optional for reads).
inline std::vector<bus_access> parse_trace(const char *text)
{
	std::vector<bus_access> out;
	const char *p = text;
	while (*p != 0)
	{
		while (*p == ' ')
			p++;
		if (*p == 0)
			break;
		bus_access a{};
		a.kind = *p++;
		unsigned address = 0, data = 0;
		int used = 0;
		sscanf(p, "%4x%n", &address, &used);
		p += used;
		a.address = uint16_t(address);
		if (*p == ':')
		{
			p++;
			sscanf(p, "%2x%n", &data, &used);
			p += used;
			a.data = uint8_t(data);
			a.has_data = true;
		}
		out.push_back(a);
	}
	return out;
}

// Compares kinds and addresses of a trace, and the data where the expectation gives it.
inline ::testing::AssertionResult trace_matches(const std::vector<bus_access> &actual, const char *expected)
{
	std::vector<bus_access> want = parse_trace(expected);
	bool ok = want.size() == actual.size();
	for (size_t i = 0; ok && i < want.size(); i++)
	{
		ok = want[i].kind == actual[i].kind && want[i].address == actual[i].address;
		if (ok && want[i].has_data)
			ok = want[i].data == actual[i].data;
	}
	if (ok)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "trace " << format_trace(actual) << "\nwanted " << expected;
}

// One instruction run from a prepared state, with what it must leave behind. Fields
// left at -1 (or null) are not checked.
struct cpu_case
{
	const char *name;
	std::vector<uint8_t> code;
	int a = 0, x = 0, y = 0, p = F_T | F_B, s = 0xff;
	std::vector<std::pair<uint16_t, uint8_t>> mem = {};
	const char *trace = nullptr;      // expected data accesses
	int cycles = -1;
	int want_a = -1, want_x = -1, want_y = -1, want_p = -1, want_s = -1, want_pc = -1;
	std::vector<std::pair<uint16_t, uint8_t>> want_mem = {};
	uint16_t org = 0x0400;
};

inline void run_case(int cputype, const cpu_case &c)
{
	SCOPED_TRACE(c.name);
	cpu_fixture f(cputype);
	for (const auto &m : c.mem)
		f.m.ram()[m.first] = m.second;
	for (size_t i = 0; i < c.code.size(); i++)
		f.m.ram()[uint16_t(c.org + i)] = c.code[i];
	f.set_reg(M6502_A, c.a);
	f.set_reg(M6502_X, c.x);
	f.set_reg(M6502_Y, c.y);
	f.set_reg(M6502_P, c.p);
	f.set_reg(M6502_S, c.s);
	f.set_pc(c.org);
	if (c.trace != nullptr)
		f.trace_on();
	const int cycles = f.step();
	if (c.trace != nullptr)
	{
		EXPECT_TRUE(trace_matches(f.trace, c.trace));
	}
	if (c.cycles >= 0)
	{
		EXPECT_EQ(cycles, c.cycles);
	}
	auto hex = [](int v) { return testing::Message() << std::hex << "0x" << v; };
	const int want[] = { c.want_a, c.want_x, c.want_y, c.want_p, c.want_s, c.want_pc };
	const int got[] = { f.a(), f.x(), f.y(), f.p(), f.s(), f.pc() };
	const char *const names[] = { "a", "x", "y", "p", "s", "pc" };
	for (int i = 0; i < 6; i++)
		if (want[i] >= 0)
		{
			EXPECT_EQ(got[i], want[i]) << names[i] << " is " << hex(got[i]) << ", wanted " << hex(want[i]);
		}
	for (const auto &m : c.want_mem)
		EXPECT_EQ(f.peek(m.first), m.second) << "memory " << hex(m.first);
}

}   // namespace m6502test
