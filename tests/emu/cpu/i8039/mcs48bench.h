// The MCS-48 family's benchmark program, shared by the MCS-48 and 8x41 benchmarks:
// emulated instructions and cycles per host second on a CPU-bound checksum (table
// reads with MOVP3, adds, rotates and a counted loop over 256 bytes, repeated forever).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "flatmachine.h"
#include "mcs48asm.h"

inline void run_mcs48_checksum(benchmark::State &state, int cputype, int pcreg)
{
	static const char *const source = R"(
        ORG 0x100
start:  MOV R7,#0
        MOV R6,#0
        MOV R5,#0
byte:   MOV A,R5
        MOVP3 A,@A
        ADD A,R6
        RL A
        XRL A,R7
        MOV R6,A
        INC R5
        DJNZ R7,byte
        JMP start
)";
	mcs48_assembler as;
	const std::vector<uint8_t> image = as.assemble(source, 0x800);
	flat_machine m(cputype);
	m.start();
	m.load(0, image.data(), image.size());
	for (int i = 0; i < 256; i++)
		m.ram()[0x300 + i] = uint8_t(i * 37 + 11);
	m.set_pc(0x100);

	// one pass, instruction by instruction, from the instruction after the first
	int64_t pass_instructions = 0, pass_cycles = 0;
	m.run_cycles(1);
	do
	{
		pass_cycles += m.run_cycles(1);
		pass_instructions++;
	} while (m.reg(pcreg) != 0x102);

	int64_t cycles = 0;
	for (auto _ : state)
		cycles += m.run_cycles(100000);
	state.counters["cycles/s"] = benchmark::Counter(double(cycles), benchmark::Counter::kIsRate);
	state.counters["instructions/s"] = benchmark::Counter(double(cycles) * double(pass_instructions) / double(pass_cycles), benchmark::Counter::kIsRate);
}
