// Emulated instructions and cycles per host second of the TMS7000 on a checksum loop over
// a 256-byte buffer: indexed loads, adds, a rotate and a counted loop, repeated forever.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "../asm7000.h"
#include "cpu/tms7000/tms7000.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "passbench.h"

using namespace asm7000;

namespace {

void BM_Tms7000Checksum(benchmark::State &state)
{
	flat_machine m(CPU_TMS7000);
	m.start();
	program p(0xf000);
	p.op("MOV %iop,B", { 0 }).op("MOV %iop,Rd", { 0, 10 });
	const uint16_t loop = p.here();
	p.op("LDA addr(B)", { 0x20, 0x00 }).op("ADD Rs,A", { 10 }).op("RL A").op("MOV A,Rd", { 10 }).jump("DJNZ B", {}, loop);
	p.op("BR addr", { 0xf0, 0x00 });
	m.load(p.org, p.bytes.data(), p.bytes.size());
	for (int i = 0; i < 256; i++)
		m.poke8(uint32_t(0x2000 + i), uint8_t(i * 37 + 11));
	m.poke8(0xfffe, 0xf0);
	m.poke8(0xffff, 0x00);
	m.reset_cpu();
	run_pass_benchmark(state, m, 0xf000);
}

}   // namespace

BENCHMARK(BM_Tms7000Checksum);
