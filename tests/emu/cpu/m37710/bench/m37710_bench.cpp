// Emulated instructions and cycles per host second on a CRC loop assembled with ca65
// that also multiplies and divides each step, once with 16-bit accumulators (M=0) and
// once with 8-bit ones (M=1). The boards run their M37710s at 12.5 to 16.4 MHz.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "assembler.h"
#include "cpu/m37710/m37710.h"
#include "flatmachine.h"

namespace {

constexpr uint16_t ORIGIN = 0x8000;
constexpr uint16_t LOOP = ORIGIN + 0x20;

const char *const common = R"(
.p816
.a16
.i16
.macro m_tad
	.byte $5b
.endmacro
.macro m_div d
	.byte $89, $25, d
.endmacro
start:
	lda #$1000
	m_tad
)";

const char *const wide = R"(
.a16
.i16
	lda #$0007
	sta $12
	.res $20 - (* - start), $ea
loop:
	ldx #0
inner:
	lda $2000,x
	eor $10
	sta $10
	.byte $89, $09
	.word $0135
	m_div $12
	sta $14
	ldy #8
bits:
	lda $10
	lsr a
	bcc noxor
	eor #$a001
noxor:
	sta $10
	dey
	bne bits
	inx
	inx
	cpx #$0100
	bne inner
	bra loop
)";

const char *const narrow = R"(
	sep #$20
.a8
.i16
	lda #$07
	sta $12
	.res $20 - (* - start), $ea
loop:
	ldx #0
inner:
	lda $2000,x
	eor $10
	sta $10
	.byte $89, $09, $35
	m_div $12
	sta $14
	ldy #8
bits:
	lda $10
	lsr a
	bcc noxor
	eor #$8c
noxor:
	sta $10
	dey
	bne bits
	inx
	cpx #$0100
	bne inner
	bra loop
)";

void run_loop(benchmark::State &state, const char *body)
{
	std::string messages;
	const std::vector<uint8_t> code = assemble_6502("65816", std::string(common) + body, ORIGIN, &messages);
	if (code.empty())
	{
		state.SkipWithError(messages.c_str());
		return;
	}
	flat_machine m(CPU_M37710);
	m.config.cpu[0].clock = 16000000;
	m.start();
	// the RAM holds the little-endian bus's bytes in order on this host
	uint8_t *ram = m.ram();
	memcpy(ram + ORIGIN, code.data(), code.size());
	for (int i = 0; i < 0x100; i++)
		ram[0x2000 + i] = uint8_t(i * 37 + 11);
	m.set_pc(ORIGIN);
	while (m.get_info(CPUINFO_INT_PC) != LOOP)
		m.run_cycles(1);
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.get_info(CPUINFO_INT_PC) != LOOP);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

void BM_M37710CrcM0(benchmark::State &state) { run_loop(state, wide); }
void BM_M37710CrcM1(benchmark::State &state) { run_loop(state, narrow); }

}   // namespace

BENCHMARK(BM_M37710CrcM0);
BENCHMARK(BM_M37710CrcM1);
