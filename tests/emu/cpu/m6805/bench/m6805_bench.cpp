// Emulated instructions and cycles per host second on a CPU-bound CRC-32: a bitwise
// CRC over a 256-byte buffer with direct-page read-modify-writes, 16-bit indexed
// loads, immediate logic and taken branches, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/m6805/m6805.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x5f,                           // 0100  start: CLRX
	0xd6, 0x02, 0x00,               // 0101  byte:  LDA $0200,X
	0xb8, 0x13,                     // 0104         EOR $13
	0xb7, 0x13,                     // 0106         STA $13
	0xa6, 0x08,                     // 0108         LDA #8
	0xb7, 0x14,                     // 010A         STA $14
	0x34, 0x10,                     // 010C  bit:   LSR $10
	0x36, 0x11,                     // 010E         ROR $11
	0x36, 0x12,                     // 0110         ROR $12
	0x36, 0x13,                     // 0112         ROR $13
	0x24, 0x18,                     // 0114         BCC next
	0xb6, 0x10, 0xa8, 0xed, 0xb7, 0x10,   // 0116   CRC ^= $EDB88320
	0xb6, 0x11, 0xa8, 0xb8, 0xb7, 0x11,
	0xb6, 0x12, 0xa8, 0x83, 0xb7, 0x12,
	0xb6, 0x13, 0xa8, 0x20, 0xb7, 0x13,
	0x3a, 0x14,                     // 012E  next:  DEC $14
	0x26, 0xda,                     // 0130         BNE bit
	0x5c,                           // 0132         INCX
	0x26, 0xcc,                     // 0133         BNE byte
	0x20, 0xc9,                     // 0135         BRA start
};

void BM_M6805Crc32(benchmark::State &state)
{
	flat_machine m(CPU_M6805);
	m.start();
	m.load(0x0100, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x0200 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x0100);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M6805_PC) != 0x0100);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_M6805Crc32);
