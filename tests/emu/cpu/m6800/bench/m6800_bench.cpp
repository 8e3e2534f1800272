// Emulated instructions and cycles per host second on a CPU-bound CRC-32: a bitwise CRC
// over a 256-byte buffer with extended read-modify-writes, direct-page logic, indexed
// loads and taken branches, repeated forever; on the M6800 and the HD63701 maps.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/m6800/m6800.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

const uint8_t program[] =
{
	0xce, 0x20, 0x00,               // 1000  start: LDX #$2000
	0xa6, 0x00,                     // 1003  byte:  LDAA 0,X
	0x98, 0x13,                     // 1005         EORA $13
	0x97, 0x13,                     // 1007         STAA $13
	0xc6, 0x08,                     // 1009         LDAB #8
	0x74, 0x00, 0x10,               // 100B  bit:   LSR $0010
	0x76, 0x00, 0x11,               // 100E         ROR $0011
	0x76, 0x00, 0x12,               // 1011         ROR $0012
	0x76, 0x00, 0x13,               // 1014         ROR $0013
	0x24, 0x18,                     // 1017         BCC next
	0x96, 0x10, 0x88, 0xed, 0x97, 0x10,   // 1019   CRC ^= $EDB88320
	0x96, 0x11, 0x88, 0xb8, 0x97, 0x11,
	0x96, 0x12, 0x88, 0x83, 0x97, 0x12,
	0x96, 0x13, 0x88, 0x20, 0x97, 0x13,
	0x5a,                           // 1031  next:  DECB
	0x26, 0xd7,                     // 1032         BNE bit
	0x08,                           // 1034         INX
	0x8c, 0x21, 0x00,               // 1035         CPX #$2100
	0x26, 0xc9,                     // 1038         BNE byte
	0x20, 0xc4,                     // 103A         BRA start
};

void crc32_bench(benchmark::State &state, int cputype)
{
	flat_machine m(cputype);
	m.start();
	m.load(0x1000, program, sizeof(program));
	for (int i = 0; i < 256; i++)
		m.ram()[0x2000 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x1000);

	// one pass over the buffer, instruction by instruction
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(M6800_PC) != 0x1000);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

void BM_M6800Crc32(benchmark::State &state) { crc32_bench(state, CPU_M6800); }
void BM_HD63701Crc32(benchmark::State &state) { crc32_bench(state, CPU_HD63701); }

}   // namespace

BENCHMARK(BM_M6800Crc32);
BENCHMARK(BM_HD63701Crc32);
