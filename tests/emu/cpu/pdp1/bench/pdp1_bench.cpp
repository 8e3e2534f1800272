// Emulated instructions and cycles per host second on a CPU-bound checksum: a load, a
// one's complement add, a rotate and an isp-counted loop over a 256-word buffer.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/pdp1/pdp1.h"
#include "cpuintrf.h"
#include "widemachine.h"

namespace {

constexpr uint32_t ins(uint32_t ir, uint32_t y, bool indirect = false) { return ir << 13 | (indirect ? 0x1000u : 0) | y; }

const uint32_t program[] =
{
	ins(28, 0400, true),    // 0100  start: law -256
	ins(10, 0220),          // 0101         dac count
	ins(28, 01000),         // 0102         law 01000 (buffer)
	ins(11, 0106),          // 0103         dap ptr
	ins(8, 0221),           // 0104  loop:  lac sum
	ins(27, 01001),         // 0105         rotate ac left 1
	ins(16, 01000),         // 0106  ptr:   add buffer word
	ins(10, 0221),          // 0107         dac sum
	ins(18, 0106),          // 0110         idx ptr
	ins(19, 0220),          // 0111         isp count
	ins(24, 0104),          // 0112         jmp loop
	ins(24, 0100),          // 0113         jmp start
};

pdp1_config config = {};

void BM_PDP1Checksum(benchmark::State &state)
{
	cpuintrf_set_type_info(CPU_PDP1, pdp1_get_info);
	wide_machine m({ CPU_PDP1 });
	config.hw_mul_div = 1;
	m.set_core_config(0, &config);
	m.start();
	for (uint32_t i = 0; i < sizeof(program) / sizeof(program[0]); i++)
		m.poke32((0100 + i) * 4, program[i]);
	for (uint32_t i = 0; i < 256; i++)
		m.poke32((01000 + i) * 4, (i * 37 + 11) & 0x3ffff);
	m.set_reg(PDP1_PC, 0100);
	m.set_reg(PDP1_RUN, 1);
	m.set_reg(PDP1_SNGL_INST, 1);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		m.set_reg(PDP1_RUN, 1);
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(PDP1_PC) != 0100);
	m.set_reg(PDP1_SNGL_INST, 0);
	m.set_reg(PDP1_RUN, 1);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_PDP1Checksum);
