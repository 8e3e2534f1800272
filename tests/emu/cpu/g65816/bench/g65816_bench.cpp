// Emulated instructions and cycles per host second on fixed CPU-bound loops: indexed
// loads and stores, arithmetic, a read-modify-write, a subroutine call with stack
// traffic and taken branches, once in native mode with 16-bit registers and once in
// emulation mode.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "cpu/g65816/g65816.h"
#include "flatmachine.h"

namespace {

constexpr uint16_t ORIGIN = 0x0400;

// Native: CLC, XCE and REP #$30 first; the loop from offset 4, its subroutine at 0x40.
std::vector<uint8_t> native_program()
{
	std::vector<uint8_t> code =
	{
		0x18, 0xfb,             // 00  CLC / XCE
		0xc2, 0x30,             // 02  REP #$30
		0xa2, 0x00, 0x00,       // 04  loop:  LDX #0
		0xbd, 0x00, 0x20,       // 07  inner: LDA $2000,X
		0x18,                   // 0A         CLC
		0x69, 0x03, 0x00,       // 0B         ADC #3
		0x9d, 0x00, 0x20,       // 0E         STA $2000,X
		0x5d, 0x00, 0x21,       // 11         EOR $2100,X
		0x85, 0x10,             // 14         STA $10
		0xe6, 0x12,             // 16         INC $12
		0x20, 0x40, 0x04,       // 18         JSR sub
		0xe8, 0xe8,             // 1B         INX / INX
		0xe0, 0x00, 0x01,       // 1D         CPX #$0100
		0xd0, 0xe5,             // 20         BNE inner
		0xc8,                   // 22         INY
		0x4c, 0x04, 0x04,       // 23         JMP loop
	};
	code.resize(0x40, 0xea);
	const uint8_t subroutine[] = { 0x48, 0xb1, 0x10, 0x68, 0x60 };   // PHA / LDA ($10),Y / PLA / RTS
	code.insert(code.end(), subroutine, subroutine + sizeof(subroutine));
	return code;
}

// Emulation: the same loop at 8 bits; the loop from offset 4.
std::vector<uint8_t> emulation_program()
{
	std::vector<uint8_t> code =
	{
		0xea, 0xea,             // 00  NOP / NOP
		0xa0, 0x00,             // 02  LDY #0
		0xa2, 0x00,             // 04  loop:  LDX #0
		0xbd, 0x00, 0x20,       // 06  inner: LDA $2000,X
		0x18,                   // 09         CLC
		0x69, 0x03,             // 0A         ADC #3
		0x9d, 0x00, 0x20,       // 0C         STA $2000,X
		0x5d, 0x00, 0x21,       // 0F         EOR $2100,X
		0x85, 0x10,             // 12         STA $10
		0xe6, 0x11,             // 14         INC $11
		0x20, 0x40, 0x04,       // 16         JSR sub
		0xe8,                   // 19         INX
		0xd0, 0xea,             // 1A         BNE inner
		0xc8,                   // 1C         INY
		0x4c, 0x04, 0x04,       // 1D         JMP loop
	};
	code.resize(0x40, 0xea);
	const uint8_t subroutine[] = { 0x48, 0xb1, 0x10, 0x68, 0x60 };
	code.insert(code.end(), subroutine, subroutine + sizeof(subroutine));
	return code;
}

void run_loop(benchmark::State &state, const std::vector<uint8_t> &code)
{
	flat_machine m(CPU_G65816);
	m.start();
	m.load(ORIGIN, code.data(), code.size());
	m.set_pc(ORIGIN);
	// the set-up instructions, then one pass of the loop instruction by instruction
	while (m.get_info(CPUINFO_INT_PC) != ORIGIN + 4)
		m.run_cycles(1);
	int64_t pass_instructions = 0, pass_cycles = 0;
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.get_info(CPUINFO_INT_PC) != ORIGIN + 4);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}

void BM_G65816NativeLoop(benchmark::State &state) { run_loop(state, native_program()); }
void BM_G65816EmulationLoop(benchmark::State &state) { run_loop(state, emulation_program()); }

}   // namespace

BENCHMARK(BM_G65816NativeLoop);
BENCHMARK(BM_G65816EmulationLoop);
