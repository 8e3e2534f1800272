// Emulated instructions per host second on a CPU-bound LH5801 loop: a checksum of 256
// bytes with ADC (X), INX and the loop instruction, restarted by a jump, forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/lh5801/lh5801.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] = {
	0x48, 0x20,         // 1000  LDI XH,20
	0x4a, 0x00,         // 1002  LDI XL,00
	0x6a, 0xff,         // 1004  LDI UL,FF
	0xb5, 0x00,         // 1006  LDI A,00
	0x03,               // 1008  ADC (X)
	0x44,               // 1009  INC X
	0x88, 0x04,         // 100A  LOP 1008
	0xba, 0x10, 0x00,   // 100C  JMP 1000
};

void BM_LH5801Checksum(benchmark::State &state)
{
	flat_machine m(CPU_LH5801);
	m.start();
	m.load(0x1000, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x2000 + i] = uint8_t(i * 29 + 3);
	m.set_pc(0x1000);

	// one pass, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(0);
		pass_instructions++;
	} while (m.reg(LH5801_P) != 0x1000);
	const double per_cycle = double(pass_instructions) / double(pass_cycles);

	int64_t ran = 0;
	for (auto _ : state)
		ran += m.run_cycles(1000000);
	state.counters["instructions_per_second"] = benchmark::Counter(double(ran) * per_cycle, benchmark::Counter::kIsRate);
	state.counters["cycles_per_second"] = benchmark::Counter(double(ran), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LH5801Checksum)->Unit(benchmark::kMillisecond);

} // namespace
