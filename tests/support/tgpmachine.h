// The MB86233 on a test machine: 128K words of program space, FIFO callbacks over two
// queues the test fills and reads, and encoders for the instruction classes.
#pragma once

#include <bit>
#include <cstdint>
#include <deque>
#include <vector>

#include "cpu/mb86233/mb86233.h"
#include "cpuintrf.h"
#include "testmachine.h"

namespace tgp {

inline uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }
inline float value(uint32_t word) { return std::bit_cast<float>(word); }

// Instruction words.
inline uint32_t dual(unsigned op, unsigned alu, unsigned r2, unsigned r1) { return (alu << 21) | (op << 16) | (r2 << 9) | r1; }
inline uint32_t move(unsigned op, unsigned alu, unsigned r2, unsigned r1) { return (0x07u << 26) | (alu << 21) | (op << 16) | (r2 << 9) | r1; }
inline uint32_t control(unsigned alu, unsigned sub, unsigned low) { return (0x0fu << 26) | (alu << 20) | (sub << 16) | low; }
inline uint32_t immediate(unsigned cls, unsigned sub, uint32_t value) { return (cls << 26) | (sub << 24) | (value & 0xffffff); }
inline uint32_t branch(bool when_true, unsigned cc, unsigned sub, unsigned k) { return ((when_true ? 0x2fu : 0x3fu) << 26) | (cc << 20) | (sub << 16) | k; }

// Register fields.
constexpr unsigned REG_A = 0x10, REG_B = 0x13, REG_D = 0x19, REG_P = 0x1c, FIFO_IN = 0x21, FIFO_OUT = 0x22, REG_EB = 0x23;
// "v = register r1; register r2 = v" (move 31).
inline uint32_t copy(unsigned from, unsigned to, unsigned alu = 0) { return move(31, alu, to, from); }

extern std::deque<uint32_t> fifo_in;
extern std::vector<uint32_t> fifo_out;
extern uint32_t *program;      // word addresses 0-0x1ffff
extern bool fifo_always_full;  // the input never runs dry (reads the last word again)

class machine
{
public:
	explicit machine(int cpus = 1);
	void load(uint32_t address, const std::vector<uint32_t> &words);
	int run(int cycles, int cpu = 0) { return cpunum_execute(cpu, cycles); }
	int64_t reg(int n, int cpu = 0) { return cpunum_get_info_int(cpu, CPUINFO_INT_REGISTER + n); }
	void set_reg(int n, int64_t v, int cpu = 0) { cpunum_set_info_int(cpu, CPUINFO_INT_REGISTER + n, uint32_t(v)); }
	// Runs `words` placed at 0x100 as one step each (PC from 0x100).
	void run_words(const std::vector<uint32_t> &words, int steps);
	test_machine m;
};

} // namespace tgp
