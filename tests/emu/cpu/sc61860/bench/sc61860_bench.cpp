// Emulated instructions and cycles per host second on a CPU-bound checksum: loads through
// X, adds into internal RAM and a counted loop over a 256-byte buffer, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/sc61860/sc61860.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x12, 0x04,         // 0000 start: P=4
	0x54, 0xff,         // 0002        XL=FF
	0x12, 0x05,         // 0004        P=5
	0x54, 0x00,         // 0006        XH=00
	0x00, 0xff,         // 0008        I=FF
	0x12, 0x20,         // 000A        P=20
	0x24,               // 000C loop:  X+1, A=(X)
	0x44,               // 000D        (P)+=A
	0x41,               // 000E        I-1
	0x2b, 0x04,         // 000F        back to loop while no borrow
	0x79, 0x00, 0x00,   // 0011        jump start
};

void BM_SC61860Checksum(benchmark::State &state)
{
	cpuintrf_set_type_info(CPU_SC61860, sc61860_get_info);
	flat_machine m(CPU_SC61860);
	m.start();
	m.load(0, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x0100 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0);

	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(SC61860_PC) != 0);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_SC61860Checksum);
