// Emulated instructions and cycles per host second on a fixed CPU-bound loop: indexed
// loads and stores, arithmetic, a read-modify-write, a subroutine call with stack
// traffic, and taken branches; the loop in plain RAM, in a mirror copy of the RAM, and
// in memory served by a handler.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/m6502/m6502.h"
#include "cpuintrf.h"
#include "loopbench.h"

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

void run_loop(benchmark::State &state, int cputype, loop_placement where)
{
	cpuintrf_set_type_info(CPU_M6502, m6502_get_info);
	cpuintrf_set_type_info(CPU_M65C02, m65c02_get_info);
	cpuintrf_set_type_info(CPU_M4510, m4510_get_info);
	run_loop_benchmark(state, cputype, where, loop_program, M6502_PC, 0x02);
}

void BM_M6502Loop(benchmark::State &state) { run_loop(state, CPU_M6502, LOOP_IN_RAM); }
void BM_M65C02Loop(benchmark::State &state) { run_loop(state, CPU_M65C02, LOOP_IN_RAM); }
// The same loop on the 4510: every fetch goes through its mapper.
void BM_M4510Loop(benchmark::State &state) { run_loop(state, CPU_M4510, LOOP_IN_RAM); }
void BM_M6502LoopInMirror(benchmark::State &state) { run_loop(state, CPU_M6502, LOOP_IN_MIRROR); }
void BM_M6502LoopInHandlers(benchmark::State &state) { run_loop(state, CPU_M6502, LOOP_IN_HANDLERS); }

}   // namespace

BENCHMARK(BM_M6502Loop);
BENCHMARK(BM_M65C02Loop);
BENCHMARK(BM_M4510Loop);
BENCHMARK(BM_M6502LoopInMirror);
BENCHMARK(BM_M6502LoopInHandlers);

namespace {

// The public functional test from 0x0400 to its success loop, on the 6509 (bank 15)
// and on the 4510 (reset mapping): the whole run per iteration. The instruction count
// of a run is taken once, instruction by instruction, before the timing.
void run_functional(benchmark::State &state, int cputype)
{
	cpuintrf_set_type_info(CPU_M6509, m6509_get_info);
	cpuintrf_set_type_info(CPU_M4510, m4510_get_info);
	const std::string path = std::string(KIVO_TESTDATA_DIR) + "/6502/6502_functional_test.bin";
	flat_machine m(cputype);
	m.mirror_ram(0xf0000);
	m.start();
	auto trapped = [&m]() {
		uint16_t pc = uint16_t(m.reg(M6502_PC));
		const uint8_t *ram = m.ram();
		return ram[pc] == 0x4c && ram[uint16_t(pc + 1)] == (pc & 0xff) && ram[uint16_t(pc + 2)] == (pc >> 8);
	};
	auto restart = [&]() {
		if (!m.load_file(path.c_str(), 0x0000))
			state.SkipWithError("functional test image missing");
		m.set_pc(0x0400);
	};
	restart();
	int64_t instructions = 0;
	while (!trapped() && instructions < 100000000)
	{
		m.run_cycles(1);
		instructions++;
	}
	int64_t cycles = 0, runs = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		restart();
		state.ResumeTiming();
		while (!trapped())
			cycles += m.run_cycles(100000);
		runs++;
	}
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(instructions) * double(runs), benchmark::Counter::kIsRate);
}

void BM_M6509Functional(benchmark::State &state) { run_functional(state, CPU_M6509); }
void BM_M4510Functional(benchmark::State &state) { run_functional(state, CPU_M4510); }

}   // namespace

BENCHMARK(BM_M6509Functional)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_M4510Functional)->Unit(benchmark::kMillisecond);
