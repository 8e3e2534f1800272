// Emulated instructions and cycles per host second on the CRC-16 program, in 6809
// mode and in native mode, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "../crc16program.h"
#include "cpu/hd6309/hd6309.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

void BM_HD6309Crc16(benchmark::State &state)
{
	const bool native = state.range(0) != 0;
	flat_machine m(CPU_HD6309);
	m.start();
	const std::vector<uint8_t> p = hd6309crc::program(native, true);
	m.load(hd6309crc::ORIGIN, p.data(), p.size());
	for (int i = 0; i < 256; i++)
		m.ram()[hd6309crc::BUFFER + i] = hd6309crc::buffer_byte(i);
	m.set_pc(hd6309crc::ORIGIN);
	m.run_cycles(1);                          // LDMD

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(HD6309_PC) != 0x1003);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_HD6309Crc16)->Arg(0)->Arg(1);
