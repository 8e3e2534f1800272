// Emulated instructions and cycles per host second on a CPU-bound CRC-16 over a 64-byte
// buffer (byte loads, shifts, XOR and counted loops), repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "../encoder.h"
#include "cpu/t11/t11.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "passbench.h"

namespace {

using namespace t11_asm;

void BM_T11Crc16(benchmark::State &state)
{
	const t11_config cfg = { 0xA000 };
	flat_machine m(CPU_T11, 1, &cfg);
	m.start();
	program p(0x1000);
	p.label("start");
	p.op("MOV", IMM(0x2000), R(1));
	p.op("MOV", IMM(64), R(2));
	p.op("MOV", IMM(0xFFFF), R(0));
	p.op("MOV", IMM(0x1021), R(5));
	p.label("byte");
	p.op("MOVB", INC(1), R(3));
	p.op("SWAB", R(3));
	p.op("CLRB", R(3));
	p.op("XOR", R(3), R(0));
	p.op("MOV", IMM(8), R(4));
	p.label("bit");
	p.op("ASL", R(0));
	p.branch("BCC", "nox");
	p.op("XOR", R(5), R(0));
	p.label("nox");
	p.sob(4, "bit");
	p.sob(2, "byte");
	p.op("MOV", R(0), ABS(0x2100));
	p.branch("BR", "start");
	uint16_t a = p.origin();
	for (uint16_t w : p.words())
	{
		m.poke8(a, uint8_t(w));
		m.poke8(a + 1, uint8_t(w >> 8));
		a += 2;
	}
	for (int i = 0; i < 64; i++)
		m.poke8(0x2000 + i, uint8_t(i * 37 + 11));
	m.set_pc(0x1000);
	run_pass_benchmark(state, m, 0x1000);
}

}   // namespace

BENCHMARK(BM_T11Crc16);
