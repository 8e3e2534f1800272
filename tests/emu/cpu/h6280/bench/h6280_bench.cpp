// Emulated instructions per host second of the HuC6280 at high speed on a fixed
// CPU-bound loop: indexed loads and stores, arithmetic, zero-page read-modify-write,
// register swaps, a BSR subroutine with stack traffic and taken branches; no block
// transfers and no idle loops. The pages map to their own bank numbers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "cpu/h6280/h6280.h"
#include "cpuintrf.h"
#include "loopbench.h"

namespace {

// The loop at `origin`, its subroutine at origin + 0x28.
std::vector<uint8_t> loop_program(uint16_t origin)
{
	(void)origin;                   // position-independent: branches and BSR only
	std::vector<uint8_t> code =
	{
		0xa0, 0x00,             // 00  LDY #0
		0xa2, 0x00,             // 02  loop:  LDX #0
		0xbd, 0x00, 0x30,       // 04  inner: LDA $3000,X
		0x18,                   // 07         CLC
		0x69, 0x05,             // 08         ADC #5
		0x9d, 0x00, 0x30,       // 0A         STA $3000,X
		0x4d, 0x10, 0x20,       // 0D         EOR $2010
		0x85, 0x10,             // 10         STA $10
		0xe6, 0x11,             // 12         INC $11
		0x44, 0x12,             // 14         BSR sub
		0x22,                   // 16         SAX
		0x22,                   // 17         SAX
		0xe8,                   // 18         INX
		0xd0, 0xe9,             // 19         BNE inner
		0xc8,                   // 1B         INY
		0x80, 0xe4,             // 1C         BRA loop
	};
	code.resize(0x28, 0xea);
	const uint8_t subroutine[] =
	{
		0xda,                   // 28  sub: PHX
		0xb1, 0x10,             // 29       LDA ($10),Y
		0xfa,                   // 2B       PLX
		0x60,                   // 2C       RTS
	};
	code.insert(code.end(), subroutine, subroutine + sizeof(subroutine));
	return code;
}

void high_speed_identity_map(flat_machine &m)
{
	cpuintrf_push_context(0);
	h6280_context c;
	h6280_get_context(&c);
	for (int page = 0; page < 8; page++)
		c.mmr[page] = uint8_t(page);
	c.clocks_per_cycle = 1;
	h6280_set_context(&c);
	cpuintrf_pop_context();
	(void)m;
}

void BM_H6280Loop(benchmark::State &state)
{
	run_loop_benchmark(state, CPU_H6280, LOOP_IN_RAM, loop_program, H6280_PC, 0x02, high_speed_identity_map);
}

}   // namespace

BENCHMARK(BM_H6280Loop);
