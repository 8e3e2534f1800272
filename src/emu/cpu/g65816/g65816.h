// 65C816 CPU core: the 16-bit member of the 6502 family, with a 24-bit address space,
// program and data banks, a relocatable direct page and two operating modes. No
// handler tests E, M or X at run time: the core keeps five mode sets (native M=0 X=0,
// M=0 X=1, M=1 X=0, M=1 X=1 and emulation), each with its own execute loop, set-line,
// get-register and set-register functions and 256 opcode handlers, all instantiated
// from one instruction definition. An instruction that changes the mode installs the
// new set, and the running execute call returns after it.
#pragma once

#include <array>
#include <cstdint>

#include "cpuintrf.h"
#include "memory.h"

// Input lines (selector 28 + line).
constexpr int G65816_LINE_NONE = 0;
constexpr int G65816_LINE_IRQ = 1;
constexpr int G65816_LINE_NMI = 2;
constexpr int G65816_LINE_ABORT = 3;
constexpr int G65816_LINE_SO = 4;
constexpr int G65816_LINE_RDY = 5;
constexpr int G65816_LINE_RESET = 6;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int G65816_PC = 1;
constexpr int G65816_S = 2;
constexpr int G65816_P = 3;
constexpr int G65816_A = 4;
constexpr int G65816_X = 5;
constexpr int G65816_Y = 6;
constexpr int G65816_PB = 7;
constexpr int G65816_DB = 8;
constexpr int G65816_D = 9;
constexpr int G65816_E = 10;
constexpr int G65816_NMI_STATE = 11;
constexpr int G65816_IRQ_STATE = 12;

// The generic register numbers the CPU interface uses besides those.
constexpr int G65816_GENERIC_SP = int(CPUINFO_INT_SP) - int(CPUINFO_INT_REGISTER);            // -70
constexpr int G65816_GENERIC_PC = int(CPUINFO_INT_PC) - int(CPUINFO_INT_REGISTER);            // -69
constexpr int G65816_GENERIC_PREVIOUSPC = int(CPUINFO_INT_PREVIOUSPC) - int(CPUINFO_INT_REGISTER);   // -68

// Core-specific selector: the function that supplies the two IRQ vector bytes (it takes
// the byte's address and returns the byte), or null for the plain bus read.
constexpr uint32_t CPUINFO_PTR_G65816_READVECTOR_CALLBACK = CPUINFO_PTR_CPU_SPECIFIC;

// Mode sets.
enum
{
	G65816_MODE_M0X0 = 0,
	G65816_MODE_M0X1 = 1,
	G65816_MODE_M1X0 = 2,
	G65816_MODE_M1X1 = 3,
	G65816_MODE_EMULATION = 4,
	G65816_MODE_COUNT = 5
};

typedef void (*g65816_opcode_handler)();
typedef std::array<g65816_opcode_handler, 256> g65816_opcode_map;
typedef int (*g65816_execute_func)(int cycles);
typedef void (*g65816_set_line_func)(int line, int state);
typedef uint32_t (*g65816_get_reg_func)(int regnum);
typedef void (*g65816_set_reg_func)(int regnum, uint32_t value);

// The context of one CPU; copied as one block by get_context and set_context. The
// flags live unpacked: N and V are bit 7 of their words, C is bit 8 of its word, Z is
// set when its word is 0; P is packed only when it is read or pushed.
struct g65816_state
{
	uint32_t reg_a;        // accumulator: all 16 bits while M = 0, the low byte while M = 1
	uint32_t reg_b;        // the accumulator's high byte in place (0xHH00) while M = 1; 0 while M = 0
	uint32_t reg_x;
	uint32_t reg_y;
	uint32_t reg_s;
	uint32_t reg_pc;       // offset in the program bank; sequential fetches may carry it past 0xFFFF
	uint32_t op_pc;        // offset of the opcode being executed
	uint32_t reg_pb;       // program bank << 16
	uint32_t reg_db;       // data bank << 16
	uint32_t reg_d;
	uint32_t e_mode;       // 1 in emulation mode
	uint32_t p_m;          // 0 or 0x20
	uint32_t p_x;          // 0 or 0x10
	uint32_t p_n;
	uint32_t p_v;
	uint32_t p_d;          // 0 or 8
	uint32_t p_i;          // 0 or 4
	uint32_t p_z;
	uint32_t p_c;
	uint32_t irq_input;    // IRQ request latch
	uint32_t nmi_input;    // NMI line level last delivered
	uint32_t cur_opcode;
	uint32_t stop_bits;    // bit 0 waiting (WAI), bit 1 stopped (STP)
	cpu_irq_callback irq_ack;
	read8_handler vector_hook;
	const g65816_opcode_handler *opcode_table;
	g65816_get_reg_func get_reg_fn;
	g65816_set_reg_func set_reg_fn;
	g65816_set_line_func set_line_fn;
	g65816_execute_func execute_fn;
};

// The live context and the cycles left in the current execute call.
extern g65816_state g65816_regs;
extern int32_t g65816_icount;

// The five mode sets, indexed by mode.
extern const g65816_execute_func g65816_execute_by_mode[G65816_MODE_COUNT];
extern const g65816_set_line_func g65816_set_line_by_mode[G65816_MODE_COUNT];
extern const g65816_get_reg_func g65816_get_reg_by_mode[G65816_MODE_COUNT];
extern const g65816_set_reg_func g65816_set_reg_by_mode[G65816_MODE_COUNT];
extern const g65816_opcode_handler *const g65816_opcodes_by_mode[G65816_MODE_COUNT];

// The mode set the context's E, M and X select, and installing it.
int g65816_current_mode();
void g65816_select_mode_set();
// The packed status byte N V M X D I Z C.
uint32_t g65816_compose_p();

// The info function of CPU type G65816.
void g65816_get_info(uint32_t state, cpu_info_value *info);
