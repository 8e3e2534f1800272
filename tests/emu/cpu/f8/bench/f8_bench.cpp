// Emulated instructions and cycles per host second on a CPU-bound checksum: memory
// loads through DC0, scratchpad adds, a shift and a counted loop, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cpu/f8/f8.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "passbench.h"

namespace {

const uint8_t program[] = {
	0x2A, 0x20, 0x00,   // 1000 start: DCI $2000
	0x20, 0x40,         // 1003        LI 64
	0x50,               // 1005        LR 0,A
	0x70,               // 1006        CLR
	0x51,               // 1007        LR 1,A
	0x16,               // 1008 loop:  LM
	0xC1,               // 1009        AS 1
	0x12,               // 100A        SR 1
	0x51,               // 100B        LR 1,A
	0x30,               // 100C        DS 0
	0x94, 0xFA,         // 100D        BNZ loop
	0x29, 0x10, 0x00,   // 100F        JMP start
};

void BM_F8Checksum(benchmark::State &state)
{
	flat_machine m(CPU_F8);
	m.start();
	m.load(0x1000, program, sizeof(program));
	for (int i = 0; i < 64; i++)
		m.poke8(0x2000 + i, uint8_t(i * 37 + 11));
	m.set_pc(0x1000);
	run_pass_benchmark(state, m, 0x1000);
}

}   // namespace

BENCHMARK(BM_F8Checksum);
