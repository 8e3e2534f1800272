// Dispatches per host second of the 68000 family execute loop on a stand-in loop
// (MOVEQ, NOPs and a short branch back), in RAM on the 16-bit and the 32-bit bus, and
// from memory served only by handlers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "cpu/m68000/m68kcpu.h"
#include "../csuite.h"
#include "assembler.h"
#include "cpuintrf.h"
#include "widemachine.h"

namespace {

void run_loop(benchmark::State &state, int cputype, uint32_t origin)
{
	wide_machine m({ cputype });
	m.start();
	const uint16_t words[] = { 0x7201, 0x4e71, 0x4e71, 0x4e71, 0x7402, 0x4e71, 0x60f4 };  // BRA.S back to the MOVEQ
	for (size_t i = 0; i < sizeof(words) / sizeof(words[0]); i++)
		m.poke16(origin + uint32_t(2 * i), words[i]);
	m.set_reg(M68K_PC, origin);
	m.run_cycles(1);

	// one pass of the loop, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M68K_PC) != origin + 2);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["dispatches/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

void BM_M68000LoopInRam(benchmark::State &state) { run_loop(state, CPU_M68000, 0x1000); }
void BM_M68020LoopInRam(benchmark::State &state) { run_loop(state, CPU_M68020, 0x1000); }
void BM_M68000LoopInHandlers(benchmark::State &state) { run_loop(state, CPU_M68000, 0x10400); }

// A mix of MOVE, ADD, CMP, Bcc, SUB, LEA and DBcc in RAM, no STOP and no branch to
// itself: emulated instructions and cycles per host second.
const char *const mix_source = R"(
outer:	moveq #99,%d0
1:	move.l (%a0)+,%d1
	add.l %d1,%d2
	cmp.l #1000,%d2
	blt.s 2f
	sub.l %d1,%d2
2:	move.w %d2,(%a1)
	lea -4(%a0),%a0
	dbf %d0,1b
	bra.s outer
)";

void run_mix(benchmark::State &state, int cputype, const char *option, const char *source = mix_source)
{
	const std::vector<uint8_t> code = assemble_m68k(option, source);
	if (code.empty())
	{
		state.SkipWithError("assembler failed");
		return;
	}
	wide_machine m({ cputype });
	m.start();
	const uint32_t origin = 0x1000;
	for (size_t i = 0; i < code.size(); i++)
		m.poke8(origin + uint32_t(i), code[i]);
	m.poke32(0x2000, 7);
	m.set_reg(M68K_PC, origin);
	m.set_reg(M68K_PREF_ADDR, 1);
	m.set_reg(M68K_A0, 0x2000);
	m.set_reg(M68K_A1, 0x3000);

	// one pass of the outer loop, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M68K_PC) != origin);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

// The C suite (CRC-32, sort, sieve; compiled for the 68000) run from reset to its STOP
// each iteration: emulated instructions and cycles per host second, against the 1-2
// million instructions a second of a 68000 at 8-16 MHz.
void BM_M68000CSuite(benchmark::State &state)
{
	std::string messages;
	const std::vector<uint8_t> code = m68kcsuite::build(&messages);
	if (code.empty())
	{
		state.SkipWithError("compiler failed");
		return;
	}
	wide_machine m({ CPU_M68000 });
	m.start();
	auto restart = [&]() {
		for (size_t i = 0; i < code.size(); i++)
			m.poke8(m68kcsuite::ORIGIN + uint32_t(i), code[i]);
		m.reset_cpu();
		m.set_reg(M68K_PC, m68kcsuite::ORIGIN);
		m.set_reg(M68K_PREF_ADDR, 1);
	};

	// one run instruction by instruction (the machine's one CPU keeps its record live)
	restart();
	int64_t run_instructions = 0, run_cycles = 0;
	while (!(m68ki_cpu.stopped & 1) && run_instructions < 100000000)
	{
		const int step = m.run_cycles(1);
		run_instructions++;
		// STOP ends the slice: count its own 4 cycles, not the budget
		run_cycles += (m68ki_cpu.stopped & 1) ? 4 : step;
	}
	if (m.peek32(m68kcsuite::PORT + 16) != m68kcsuite::DONE)
	{
		state.SkipWithError("the suite did not finish");
		return;
	}

	int64_t runs = 0;
	for (auto _ : state)
	{
		restart();
		while (!(m68ki_cpu.stopped & 1))
			m.run_cycles(100000);
		runs++;
	}
	state.counters["cycles/s"] = benchmark::Counter(double(runs * run_cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(runs * run_instructions), benchmark::Counter::kIsRate);
}

void BM_M68000Mix(benchmark::State &state) { run_mix(state, CPU_M68000, "-m68000"); }
void BM_M68020Mix(benchmark::State &state) { run_mix(state, CPU_M68020, "-m68020"); }

// The 020 class's long divide, bit-field extract and compare-and-swap in a loop.
void BM_M68020LongOps(benchmark::State &state)
{
	run_mix(state, CPU_M68020, "-m68020", R"(
outer:	moveq #99,%d0
1:	move.l (%a0),%d1
	moveq #0,%d3
	divu.l #3,%d3:%d1
	bfextu %d1{#20:#8},%d2
	move.l (%a1),%d4
	move.l %d4,%d5
	addq.l #1,%d5
	cas.l %d4,%d5,(%a1)
	dbf %d0,1b
	bra.s outer
)");
}

}   // namespace

BENCHMARK(BM_M68000CSuite);
BENCHMARK(BM_M68000Mix);
BENCHMARK(BM_M68020Mix);
BENCHMARK(BM_M68020LongOps);
BENCHMARK(BM_M68000LoopInRam);
BENCHMARK(BM_M68020LoopInRam);
BENCHMARK(BM_M68000LoopInHandlers);
