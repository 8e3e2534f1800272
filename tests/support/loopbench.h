// Benchmarks of a CPU core on a small loop placed in plain RAM, in a mirror copy of the
// RAM, or in memory served by a read handler (where the opcode window cannot reach):
// emulated cycles and instructions per host second, and the memory system's warnings
// about code on handlers over the whole run. Only benchmark programs include this.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flatmachine.h"

enum loop_placement { LOOP_IN_RAM, LOOP_IN_MIRROR, LOOP_IN_HANDLERS };

// The loop's origin: in RAM, or at the same place of the upper half (the mirror copy,
// or the handler range).
inline uint16_t loop_origin(loop_placement where)
{
	return (where == LOOP_IN_RAM) ? 0x0400 : 0x8400;
}

// make_code builds the loop for an origin; one pass ends when the PC (register pcreg)
// is back at origin + loop_offset. prepare sets registers after the load.
inline void run_loop_benchmark(benchmark::State &state, int cputype, loop_placement where,
                               const std::function<std::vector<uint8_t>(uint16_t)> &make_code, int pcreg, uint16_t loop_offset,
                               const std::function<void(flat_machine &)> &prepare = nullptr)
{
	flat_machine m(cputype);
	const uint16_t origin = loop_origin(where);
	const std::vector<uint8_t> code = make_code(origin);
	std::vector<uint8_t> image(0x8000, 0x00);
	if (where == LOOP_IN_MIRROR)
		m.mirror_ram(0x8000);
	if (where == LOOP_IN_HANDLERS)
	{
		m.map_handlers_from(0x8000);
		std::copy(code.begin(), code.end(), image.begin() + (origin - 0x8000));
		m.mem_read = [&image](uint32_t offset) { return image[offset & 0x7fff]; };
	}
	m.start();
	m.load(origin, code.data(), code.size());
	if (prepare)
		prepare(m);
	m.set_pc(origin);
	m.run_cycles(1);

	// one pass of the loop, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(pcreg) != origin + loop_offset);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
	int warnings = 0;
	for (size_t pos = m.log.find("op-code execute on mapped I/O"); pos != std::string::npos; pos = m.log.find("op-code execute on mapped I/O", pos + 1))
		warnings++;
	state.counters["warnings"] = warnings;
}
