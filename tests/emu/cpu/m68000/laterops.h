// Shared helpers of the tests of the later models' instructions: one instruction run
// from CODE, the condition codes, and the exception frame an instruction left.
#pragma once

#include <initializer_list>

#include "m68ktest.h"

namespace laterops {

using namespace m68ktest;

constexpr uint32_t X = 0x10, N = 8, Z = 4, V = 2, C = 1;

// Runs the words at CODE as one instruction; the cycles used.
inline int step(fixture &f, std::initializer_list<uint16_t> words)
{
	f.code(CODE, words);
	f.set_reg(M68K_PC, CODE);
	m68ki_cpu.pref_addr = 1;   // no long word held
	return f.run(1);
}

inline uint32_t ccr(fixture &f) { return f.reg(M68K_SR) & 0x1f; }

// The vector an exception jumped to (each vector has a handler address of its own),
// or -1 when the PC is not at one.
inline int taken_vector(fixture &f)
{
	const uint32_t pc = f.pc();
	if (pc < 0x4000 || pc >= 0x4400 || (pc & 0xf) != 0)
		return -1;
	return int((pc - 0x4000) >> 4);
}

}   // namespace laterops
