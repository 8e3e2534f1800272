// Emulated instructions and cycles per host second on the assembled CRC-16 program,
// repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "../h8asm.h"
#include "cpu/h83002/h83002.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

void BM_H83002Crc16(benchmark::State &state)
{
	std::string messages;
	const std::vector<uint8_t> code = h8asm::assemble(h8asm::crc16_source(true), 0x1000, &messages);
	if (code.empty())
	{
		state.SkipWithError(messages.c_str());
		return;
	}
	flat_machine m(CPU_H83002);
	m.config.cpu[0].clock = 16000000;
	m.start();
	m.load(0x1000, code.data(), code.size());
	for (int i = 0; i < 256; i++)
		m.poke8(uint32_t(0x2000 + i), h8asm::buffer_byte(i));
	m.set_pc(0x1000);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(H8_PC) != 0x1000);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_H83002Crc16);
