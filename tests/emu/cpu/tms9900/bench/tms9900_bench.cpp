// Emulated instructions and cycles per host second of each TMS9900-family build on a
// checksum loop over a 256-byte buffer: auto-increment byte moves, adds, a shift and a
// counted loop, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "../asm9900.h"
#include "cpu/tms9900/tms9900.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "passbench.h"

using namespace asm9900;

namespace {

void run_checksum(benchmark::State &state, int type, uint16_t wp)
{
	flat_machine m(type);
	m.start();
	program p(0x0100);
	p.imm("LI", 1, 0x0400).imm("LI", 2, 256).single("CLR", R(3));
	const uint16_t loop = p.here();
	p.two("MOVB", INC(1), R(4)).shift("SRL", 4, 8).two("A", R(4), R(3)).shift("SRC", 3, 1).single("DEC", R(2)).jump("JNE", loop);
	p.single("B", SYM(0x0100));
	for (size_t i = 0; i < p.w.size(); i++)
	{
		m.poke8(uint32_t(p.org + 2 * i), uint8_t(p.w[i] >> 8));
		m.poke8(uint32_t(p.org + 2 * i + 1), uint8_t(p.w[i]));
	}
	for (int i = 0; i < 256; i++)
		m.poke8(uint32_t(0x0400 + i), uint8_t(i * 37 + 11));
	m.poke8(0, uint8_t(wp >> 8));
	m.poke8(1, uint8_t(wp));
	m.poke8(2, 0x01);
	m.poke8(3, 0x00);
	m.reset_cpu();
	run_pass_benchmark(state, m, 0x0100);
}

void BM_Tms9900Checksum(benchmark::State &state) { run_checksum(state, CPU_TMS9900, 0x8000); }
void BM_Tms9980aChecksum(benchmark::State &state) { run_checksum(state, CPU_TMS9980, 0x2000); }
void BM_Tms9995Checksum(benchmark::State &state) { run_checksum(state, CPU_TMS9995, 0xf000); }

}   // namespace

BENCHMARK(BM_Tms9900Checksum);
BENCHMARK(BM_Tms9980aChecksum);
BENCHMARK(BM_Tms9995Checksum);
