// Emulated instructions and cycles per host second on a fixed CPU-bound loop: indexed
// loads and stores, arithmetic, a read-modify-write, a subroutine call with stack
// traffic, and taken branches; the loop in plain RAM, in a mirror copy of the RAM, and
// in memory served by a handler.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cpu/m6502/m6502.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

// The loop at `origin` (page aligned), its subroutine 0x30 bytes on.
std::vector<uint8_t> loop_program(uint16_t origin)
{
	const uint8_t page = uint8_t(origin >> 8);
	std::vector<uint8_t> code =
	{
		0xa0, 0x00,             // 00  LDY #0
		0xa2, 0x00,             // 02  loop:  LDX #0
		0xbd, 0x00, 0x20,       // 04  inner: LDA $2000,X
		0x18,                   // 07         CLC
		0x69, 0x03,             // 08         ADC #3
		0x9d, 0x00, 0x20,       // 0A         STA $2000,X
		0x5d, 0x00, 0x21,       // 0D         EOR $2100,X
		0x85, 0x10,             // 10         STA $10
		0xe6, 0x11,             // 12         INC $11
		0x20, 0x30, page,       // 14         JSR sub
		0xe8,                   // 17         INX
		0xd0, 0xea,             // 18         BNE inner
		0xc8,                   // 1A         INY
		0x4c, 0x02, page,       // 1B         JMP loop
	};
	code.resize(0x30, 0xea);
	const uint8_t subroutine[] =
	{
		0x48,                   // 30  sub: PHA
		0xb1, 0x10,             // 31       LDA ($10),Y
		0x68,                   // 33       PLA
		0x60,                   // 34       RTS
	};
	code.insert(code.end(), subroutine, subroutine + sizeof(subroutine));
	return code;
}

// Where the loop's code lives: plain RAM, a mirror copy of the RAM, or memory served
// by a read handler (the opcode window cannot reach it; the memory system warns once).
enum placement { IN_RAM, IN_MIRROR, IN_HANDLERS };

void run_loop(benchmark::State &state, int cputype, placement where)
{
	cpuintrf_set_type_info(CPU_M6502, m6502_get_info);
	cpuintrf_set_type_info(CPU_M65C02, m65c02_get_info);
	flat_machine m(cputype);
	const uint16_t origin = (where == IN_RAM) ? 0x0400 : 0x8400;
	const std::vector<uint8_t> code = loop_program(origin);
	std::vector<uint8_t> image(0x8000, 0xea);
	if (where == IN_MIRROR)
		m.mirror_ram(0x8000);
	if (where == IN_HANDLERS)
	{
		m.map_handlers_from(0x8000);
		std::copy(code.begin(), code.end(), image.begin() + (origin - 0x8000));
		m.mem_read = [&image](uint32_t offset) { return image[offset & 0x7fff]; };
	}
	m.start();
	m.load(origin, code.data(), code.size());
	m.set_pc(origin);
	m.run_cycles(1);

	// one pass of the outer loop, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M6502_PC) != origin + 2);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
	// the memory system's warnings over the whole run, start included
	int warnings = 0;
	for (size_t pos = m.log.find("op-code execute on mapped I/O"); pos != std::string::npos; pos = m.log.find("op-code execute on mapped I/O", pos + 1))
		warnings++;
	state.counters["warnings"] = warnings;
}

void BM_M6502Loop(benchmark::State &state) { run_loop(state, CPU_M6502, IN_RAM); }
void BM_M65C02Loop(benchmark::State &state) { run_loop(state, CPU_M65C02, IN_RAM); }
void BM_M6502LoopInMirror(benchmark::State &state) { run_loop(state, CPU_M6502, IN_MIRROR); }
void BM_M6502LoopInHandlers(benchmark::State &state) { run_loop(state, CPU_M6502, IN_HANDLERS); }

}   // namespace

BENCHMARK(BM_M6502Loop);
BENCHMARK(BM_M65C02Loop);
BENCHMARK(BM_M6502LoopInMirror);
BENCHMARK(BM_M6502LoopInHandlers);
