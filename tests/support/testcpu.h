// A small CPU core for the tests, reached through its info function like every core:
// a few one-byte opcodes with fixed cycle counts, interrupts taken through the
// acknowledge callback, and a record of every input-line change the core is told.
//
// Three types are attached to type numbers that never have a core of their own:
// TESTCPU, a variant TESTCPU_VARIANT from the same source file (so both share one live
// state and swap contexts), and TESTCPU_OTHER from another source file (a live state
// of its own). The variant counts its program in 4-byte units (address shift -2),
// has no disassembler and gives 2 as its shortest instruction.
#pragma once

#include <cstdint>

#include "cpuintrf.h"

constexpr int TESTCPU = 54;
constexpr int TESTCPU_VARIANT = 63;
constexpr int TESTCPU_OTHER = 65;

// Opcodes; each costs one cycle unless stated.
enum testcpu_opcode : uint8_t
{
	TOP_NOP = 0x00,
	TOP_BURN = 0x01,          // nn: costs nn cycles (at least 1)
	TOP_JMP = 0x02,           // lo hi: jump
	TOP_SPIN = 0x03,          // cpu_spin
	TOP_YIELD = 0x04,         // cpu_yield
	TOP_SPINUNTIL_INT = 0x05, // cpu_spinuntil_int
	TOP_HOOK = 0x06,          // nn: calls the configuration's hook with nn
	TOP_EI = 0x07,            // take interrupts
	TOP_DI = 0x08,
	TOP_INC = 0x09            // A += 1
};

// Register numbers for CPUINFO_INT_REGISTER + n.
constexpr uint32_t TESTCPU_A = 0;
constexpr uint32_t TESTCPU_IRQ_COUNT = 1;       // interrupts taken
constexpr uint32_t TESTCPU_LAST_VECTOR = 2;     // vector the acknowledge callback gave for the last one
constexpr uint32_t TESTCPU_LAST_IRQ_LINE = 3;
constexpr uint32_t TESTCPU_RESETS = 4;          // reset calls since init
constexpr uint32_t TESTCPU_LINE_LOG_COUNT = 5;  // input-line changes recorded
constexpr uint32_t TESTCPU_CLOCK = 6;           // the clock given to init
constexpr uint32_t TESTCPU_CPUNUM = 7;          // the CPU number given to init
constexpr uint32_t TESTCPU_LAST_REQUEST = 8;    // cycles asked of the last execute call
constexpr uint32_t TESTCPU_EXECUTES = 9;        // execute calls since init

// CPUINFO_INT_CPU_SPECIFIC + i: entry i of the input-line log as line << 8 | state.
constexpr uint32_t TESTCPU_LINE_LOG_SIZE = 64;

// Core configuration: the program the core runs (its addresses wrap at the length)
// and the hook that TOP_HOOK calls. Without a program the core fetches through the
// memory system's opcode base from its program space (8-bit bus, 16-bit addresses);
// without a configuration it runs TOP_NOP for ever.
struct testcpu_config
{
	const uint8_t *program;
	uint32_t length;
	void (*hook)(int cpunum, uint8_t arg);
};

void testcpu_get_info(uint32_t state, cpu_info_value *info);
void testcpu_variant_get_info(uint32_t state, cpu_info_value *info);
void testcpu_other_get_info(uint32_t state, cpu_info_value *info);

// Attaches the three types to the CPU interface (takes effect at its next start-up);
// detach restores them to the dummy.
void testcpu_attach();
void testcpu_detach();

// Calls of the cores' exit routine since the process started.
int testcpu_exit_count();
