// Emulated instructions and cycles per host second on a CPU-bound CRC-32: a bitwise
// CRC over a 256-byte buffer with direct-page read-modify-writes, indexed loads with
// post-increment, immediate logic and taken branches, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/m6809/m6809.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0x8e, 0x20, 0x00,               // 1000  start: LDX #$2000
	0x10, 0x8e, 0x01, 0x00,         // 1003         LDY #256
	0xa6, 0x80,                     // 1007  byte:  LDA ,X+
	0x98, 0x13,                     // 1009         EORA <$13
	0x97, 0x13,                     // 100B         STA <$13
	0xc6, 0x08,                     // 100D         LDB #8
	0x04, 0x10,                     // 100F  bit:   LSR <$10
	0x06, 0x11,                     // 1011         ROR <$11
	0x06, 0x12,                     // 1013         ROR <$12
	0x06, 0x13,                     // 1015         ROR <$13
	0x24, 0x18,                     // 1017         BCC next
	0x96, 0x10, 0x88, 0xed, 0x97, 0x10,   // 1019   CRC ^= $EDB88320
	0x96, 0x11, 0x88, 0xb8, 0x97, 0x11,
	0x96, 0x12, 0x88, 0x83, 0x97, 0x12,
	0x96, 0x13, 0x88, 0x20, 0x97, 0x13,
	0x5a,                           // 1031  next:  DECB
	0x26, 0xdb,                     // 1032         BNE bit
	0x31, 0x3f,                     // 1034         LEAY -1,Y
	0x26, 0xcf,                     // 1036         BNE byte
	0x20, 0xc6,                     // 1038         BRA start
};

void BM_M6809Crc32(benchmark::State &state)
{
	flat_machine m(CPU_M6809);
	m.start();
	m.load(0x1000, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x2000 + i] = uint8_t(i * 37 + 11);
	m.set_reg(M6809_DP, 0);
	m.set_pc(0x1000);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M6809_PC) != 0x1000);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * pass_instructions / pass_cycles, benchmark::Counter::kIsRate);
}

}   // namespace

BENCHMARK(BM_M6809Crc32);
