// Speed of the Z80 core on a fixed CPU-bound slice of the instruction exerciser, and
// on a small loop placed in plain RAM, in a mirror copy of the RAM and in memory served
// by a handler: emulated instructions and cycles per host second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../zexharness.h"
#include "loopbench.h"

namespace {

constexpr int SLICE_CYCLES = 20000000;     // the slice: the exerciser's first 20 million cycles
constexpr int CALL_CYCLES = 100000;        // one execute call, as a scheduler timeslice

struct bench_machine
{
	flat_machine machine{ CPU_Z80 };
	std::vector<uint8_t> image;            // RAM at the start of the slice
	int64_t instructions = 0;              // in the slice, counted once

	bench_machine()
	{
		machine.start();
		zex_setup(machine);
		image.assign(machine.ram(), machine.ram() + 0x10000);
	}

	void rewind()
	{
		memcpy(machine.ram(), image.data(), image.size());
		machine.console.clear();
		machine.set_reg(Z80_SP, 0);
		machine.set_pc(0x0100);
	}

	// One execute call per instruction: every call runs exactly one (no HALT or idle loop
	// in the slice), which gives the slice's instruction count.
	void count_instructions()
	{
		rewind();
		int64_t cycles = 0;
		instructions = 0;
		while (cycles < SLICE_CYCLES)
		{
			cycles += machine.run_cycles(1);
			instructions++;
		}
	}
};

bench_machine *bench;

void BM_Z80ExerciserSlice(benchmark::State &state)
{
	if (bench == nullptr)
	{
		bench = new bench_machine;
		bench->count_instructions();
	}
	int64_t cycles = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		bench->rewind();
		state.ResumeTiming();
		int64_t ran = 0;
		while (ran < SLICE_CYCLES)
			ran += bench->machine.run_cycles(CALL_CYCLES);
		cycles += ran;
	}
	state.counters["instructions/s"] = benchmark::Counter(double(bench->instructions) * double(state.iterations()), benchmark::Counter::kIsRate);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Z80ExerciserSlice)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A read-modify-write over a table, a call with stack traffic, a counted loop; the
// code at `origin` (page aligned).
std::vector<uint8_t> loop_program(uint16_t origin)
{
	const uint8_t page = uint8_t(origin >> 8);
	std::vector<uint8_t> code =
	{
		0x21, 0x00, 0x20,       // 00  LD HL,0x2000
		0x06, 0x00,             // 03  LD B,0
		0x7e,                   // 05  loop: LD A,(HL)
		0xc6, 0x03,             // 06        ADD A,3
		0x77,                   // 08        LD (HL),A
		0x23,                   // 09        INC HL
		0xcd, 0x20, page,       // 0A        CALL sub
		0x10, 0xf6,             // 0D        DJNZ loop
		0xc3, 0x00, page,       // 0F        JP 00
	};
	code.resize(0x20, 0x00);
	const uint8_t subroutine[] =
	{
		0xf5,                   // 20  sub: PUSH AF
		0xae,                   // 21       XOR (HL)
		0x32, 0x10, 0x30,       // 22       LD (0x3010),A
		0xf1,                   // 25       POP AF
		0xc9,                   // 26       RET
	};
	code.insert(code.end(), subroutine, subroutine + sizeof(subroutine));
	return code;
}

void run_loop(benchmark::State &state, loop_placement where)
{
	run_loop_benchmark(state, CPU_Z80, where, loop_program, Z80_PC, 0x00, [](flat_machine &m) { m.set_reg(Z80_SP, 0x7000); });
}

void BM_Z80Loop(benchmark::State &state) { run_loop(state, LOOP_IN_RAM); }
void BM_Z80LoopInMirror(benchmark::State &state) { run_loop(state, LOOP_IN_MIRROR); }
void BM_Z80LoopInHandlers(benchmark::State &state) { run_loop(state, LOOP_IN_HANDLERS); }
BENCHMARK(BM_Z80Loop);
BENCHMARK(BM_Z80LoopInMirror);
BENCHMARK(BM_Z80LoopInHandlers);

} // namespace
