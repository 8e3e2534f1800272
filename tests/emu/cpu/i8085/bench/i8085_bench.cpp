// Emulated instructions and cycles per host second on a CPU-bound checksum: loads
// through HL, adds, rotates, a 16-bit pointer step and a counted loop over a 256-byte
// buffer, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/i8085/i8085.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x21, 0x00, 0x02,   // 1000 start: LXI H,0200
	0x06, 0x00,         // 1003        MVI B,0 (256 bytes)
	0xAF,               // 1005        XRA A
	0x86,               // 1006 byte:  ADD M
	0x07,               // 1007        RLC
	0xA9,               // 1008        XRA C
	0x4F,               // 1009        MOV C,A
	0x23,               // 100A        INX H
	0x05,               // 100B        DCR B
	0xC2, 0x06, 0x10,   // 100C        JNZ byte
	0xC3, 0x00, 0x10,   // 100F        JMP start
};

void run(benchmark::State &state, int type)
{
	flat_machine m(type);
	m.start();
	m.load(0x1000, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x0200 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x1000);

	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(I8085_PC) != 0x1000);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

void BM_I8085Checksum(benchmark::State &state) { run(state, CPU_8085A); }
void BM_I8080Checksum(benchmark::State &state) { run(state, CPU_8080); }

}   // namespace

BENCHMARK(BM_I8085Checksum);
BENCHMARK(BM_I8080Checksum);
