// Emulated instructions per host second on a CPU-bound PIC16C57 program: a 16-bit
// Galois LFSR stepped through the register file with RRF, BTFSC and XORWF, its low byte
// folded into a running sum in a bank-1 register, forever.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "cpu/pic16c5x/pic16c5x.h"
#include "cpuintrf.h"
#include "picmachine.h"

namespace {

const char *const lfsr_source = R"(
STATUS	equ 3
FSR	equ 4
	org 0x7ff
	goto start
	org 0
start:	movlw 0x20
	movwf FSR	; bank 1 for the sum
	movlw 0xac
	movwf 0x10	; the register, low byte
	movlw 0xe1
	movwf 0x11	; high byte
step:	bcf STATUS, 0
	rrf 0x11, f
	rrf 0x10, f
	btfss STATUS, 0
	goto fold
	movlw 0xb4
	xorwf 0x11, f
fold:	movf 0x10, w
	addwf 0x12, f
	goto step
	end
)";

void BM_Pic16c57Lfsr(benchmark::State &state)
{
	std::string messages;
	const pic_program program = assemble_pic("16c57", lfsr_source, &messages);
	if (program.words.empty())
	{
		state.SkipWithError(("gpasm: " + messages).c_str());
		return;
	}
	pic_machine pic({ CPU_PIC16C57 }, 12000000);
	pic.load(program.words);
	pic16c5x_set_config(0xff8);
	pic.start();

	// instructions per cycle of the loop, counted once instruction by instruction
	int64_t steps = 0, cycles = 0;
	while (cycles < 100000)
	{
		cycles += pic.step();
		steps++;
	}
	const double instructions_per_cycle = double(steps) / double(cycles);

	int64_t ran = 0;
	for (auto _ : state)
		ran += cpunum_execute(0, 1000000);
	state.counters["instructions_per_second"] = benchmark::Counter(double(ran) * instructions_per_cycle, benchmark::Counter::kIsRate);
	state.counters["cycles_per_second"] = benchmark::Counter(double(ran), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Pic16c57Lfsr)->Unit(benchmark::kMillisecond);

} // namespace
