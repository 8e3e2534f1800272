// Emulated instructions and cycles per host second on a CPU-bound checksum: loads,
// adds, shifts and stores over data memory in an endless loop (no frame wait).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ccpumachine.h"
#include "cpuintrf.h"
#include "passbench.h"

namespace {

const uint8_t program[] = {
	0x80,         // 00 P = 0
	0xA0,         // 01 A = M[0]
	0x61,         // 02 A += M[1]
	0x62,         // 03 A += M[2]
	0xEC,         // 04 A <<= 1
	0x73,         // 05 A -= M[3]
	0xEB,         // 06 A >>= 1
	0xD0,         // 07 M[0] = A
	0x2B,         // 08 A += 0xB
	0xD1,         // 09 M[1] = A
	0x40, 0x00,   // 0A J = 0
	0x58,         // 0C jump to 0
};

void BM_CcpuChecksum(benchmark::State &state)
{
	ccpu_machine m;
	m.start();
	m.load(0, program, sizeof(program));
	for (int k = 0; k < 4; k++)
		m.word(k) = uint16_t(k * 0x123 + 0x45);
	m.set_pc(0);
	run_pass_benchmark(state, m, 0, 0);
}

}   // namespace

BENCHMARK(BM_CcpuChecksum);
