// Motorola 68000 family core: the live CPU record shared by the frame (execute loop,
// exceptions, interrupts, info functions) and the opcode handlers, the CPU types and
// their settings, the bus routines of each bus width and the handler registrations
// from which the dispatch and cycle tables are built.
//
// Some fields and services have two names: the frame's and the handlers'. Both name
// the same storage (anonymous unions, references) or the same code (forwarders).
#pragma once

#include <cstdint>

#include "cpuintrf.h"

// CPU type codes: one bit per type, so that classes are tested with one mask.
enum : uint32_t
{
	M68K_CPU_TYPE_68000 = 1,
	M68K_CPU_TYPE_68008 = 2,
	M68K_CPU_TYPE_68010 = 4,
	M68K_CPU_TYPE_68EC020 = 8,
	M68K_CPU_TYPE_68020 = 16,
	M68K_CPU_TYPE_68040 = 32
};

// Class masks of cpu_type.
constexpr uint32_t M68K_CLASS_ADDRESS_ERRORS = 0x07;   // word and long data accesses align
constexpr uint32_t M68K_CLASS_020 = 0x38;
constexpr uint32_t M68K_CLASS_040 = 0x20;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int M68K_PC = 1;
constexpr int M68K_SP = 2;
constexpr int M68K_ISP = 3;
constexpr int M68K_USP = 4;
constexpr int M68K_MSP = 5;
constexpr int M68K_SR = 6;
constexpr int M68K_VBR = 7;
constexpr int M68K_SFC = 8;
constexpr int M68K_DFC = 9;
constexpr int M68K_CACR = 10;
constexpr int M68K_CAAR = 11;
constexpr int M68K_PREF_ADDR = 12;
constexpr int M68K_PREF_DATA = 13;
constexpr int M68K_D0 = 14;
constexpr int M68K_D1 = 15;
constexpr int M68K_D2 = 16;
constexpr int M68K_D3 = 17;
constexpr int M68K_D4 = 18;
constexpr int M68K_D5 = 19;
constexpr int M68K_D6 = 20;
constexpr int M68K_D7 = 21;
constexpr int M68K_A0 = 22;
constexpr int M68K_A1 = 23;
constexpr int M68K_A2 = 24;
constexpr int M68K_A3 = 25;
constexpr int M68K_A4 = 26;
constexpr int M68K_A5 = 27;
constexpr int M68K_A6 = 28;
constexpr int M68K_A7 = 29;

// Core-specific set-info selectors: the instruction callbacks.
constexpr uint32_t M68K_SET_RESET_CALLBACK = CPUINFO_PTR_CPU_SPECIFIC;
constexpr uint32_t M68K_SET_CMPILD_CALLBACK = CPUINFO_PTR_CPU_SPECIFIC + 1;
constexpr uint32_t M68K_SET_RTE_CALLBACK = CPUINFO_PTR_CPU_SPECIFIC + 2;
constexpr uint32_t M68K_SET_TAS_CALLBACK = CPUINFO_PTR_CPU_SPECIFIC + 3;

typedef int (*m68k_irq_ack_func)(int level);
typedef void (*m68k_reset_instr_func)();
typedef void (*m68k_cmpil_instr_func)(uint32_t value, int regnum);
typedef void (*m68k_rte_instr_func)();
typedef int (*m68k_tas_instr_func)();
typedef void (*m68k_generic_func)();
typedef void (*m68k_fc_func)(unsigned fc);
typedef void (*m68k_pc_changed_func)(unsigned pc);

// The register record of the active CPU. Everything up to cycles_left travels with the
// context; cycles_left is the counter of the running execute call, shared by every CPU
// of the family.
struct m68ki_cpu_core
{
	union { uint32_t cpu_type; uint32_t cpu_model; };
	uint32_t dar[16];                  // D0-D7, A0-A7; dar[15] is the active stack pointer
	uint32_t ppc;
	uint32_t pc;
	uint32_t sp[7];                    // 0 user, 4 interrupt, 6 master; the active one is in dar[15]
	uint32_t vbr;
	uint32_t sfc;
	uint32_t dfc;
	uint32_t cacr;
	uint32_t caar;
	uint32_t ir;
	double fpr[8];
	uint32_t fpiar;
	uint32_t fpsr;
	uint32_t fpcr;
	uint32_t flag_t1;
	uint32_t flag_t0;
	uint32_t flag_s;
	uint32_t flag_m;
	uint32_t flag_x;
	uint32_t flag_n;
	union { uint32_t flag_not_z; uint32_t flag_notz; };
	uint32_t flag_v;
	uint32_t flag_c;
	union { uint32_t int_mask; uint32_t priority_mask; };
	uint32_t int_level;
	uint32_t int_cycles;
	uint32_t stopped;
	uint32_t pref_addr;
	uint32_t pref_data;
	union { uint32_t address_mask; uint32_t bus_address_mask; };
	union { uint32_t sr_mask; uint32_t sr_implemented_bits; };
	union { uint32_t access_not_instruction; uint32_t instruction_state; };
	union { uint32_t fault_processing; uint32_t run_state; };
	union { int32_t cyc_bcc_byte_untaken; int32_t bcc_b_untaken_cycles; };
	union { int32_t cyc_bcc_word_untaken; int32_t bcc_w_untaken_cycles; };
	union { int32_t cyc_dbcc_loop; int32_t dbcc_loop_cycles; };
	union { int32_t cyc_dbcc_expired; int32_t dbcc_expired_cycles; };
	union { int32_t cyc_scc_reg_true; int32_t scc_reg_true_cycles; };
	union { uint32_t cyc_movem_word_shift; uint32_t movem_word_shift; };
	union { uint32_t cyc_movem_long_shift; uint32_t movem_long_shift; };
	union { uint32_t cyc_shift_bit_shift; uint32_t shift_cycle_log2; };
	union { uint32_t cyc_reset; uint32_t reset_cycles; };
	union { const uint8_t *instr_cycles; const uint8_t *base_cycles; };
	union { const uint8_t *exc_cycles; const uint8_t *exception_cycles; };
	union { m68k_irq_ack_func irq_ack_callback; m68k_irq_ack_func interrupt_ack_callback; };
	union { m68k_reset_instr_func reset_instr_callback; m68k_reset_instr_func reset_callback; };
	union { m68k_cmpil_instr_func cmpil_instr_callback; m68k_cmpil_instr_func cmpi_long_callback; };
	union { m68k_rte_instr_func rte_instr_callback; m68k_rte_instr_func rte_notify_callback; };
	union { m68k_tas_instr_func tas_instr_callback; m68k_tas_instr_func tas_writeback_callback; };
	m68k_generic_func bkpt_ack_callback;
	m68k_pc_changed_func pc_changed_callback;
	m68k_fc_func set_fc_callback;
	m68k_pc_changed_func instr_hook_callback;
	// An address error raised while no execute call ran (an interrupt entered from
	// set-info): taken at the start of the next execute call.
	uint32_t deferred_fault;           // 1 while one waits
	uint32_t deferred_fault_address;
	uint32_t deferred_fault_access;
	uint32_t deferred_fault_fc;
	uint32_t in_execute;               // 1 while this CPU's execute call runs

	int32_t cycles_left;               // not part of the context
};

extern m68ki_cpu_core m68ki_cpu;
inline constexpr int32_t &m68k_icount = m68ki_cpu.cycles_left;

// Bytes of the record that get-context and set-context copy.
constexpr unsigned M68K_CONTEXT_SIZE = unsigned(__builtin_offsetof(m68ki_cpu_core, cycles_left));

// The fault record of the running execute call (shared, never swapped).
extern uint32_t m68ki_fault_address;
extern uint32_t m68ki_fault_access;    // 0x10 read, 0 write
extern uint32_t m68ki_fault_fc;
extern int32_t m68ki_execute_budget;
inline constexpr uint32_t &fault_address = m68ki_fault_address;
inline constexpr uint32_t &fault_access = m68ki_fault_access;
inline constexpr uint32_t &fault_fc = m68ki_fault_fc;

// Thrown by an address error back to the recovery point of the execute call (the
// handlers' fault_return).
struct m68ki_address_error_signal {};

// Save-state image of what the record holds in composite form.
struct m68k_substate_image
{
	uint16_t sr;
	uint8_t stopped;
	uint8_t halted;
};
extern m68k_substate_image m68k_substate;

/***************************************************************************
    MEMORY INTERFACE
***************************************************************************/

// The bus routines of the active CPU's bus width (the handlers' names second).
struct m68k_memory_interface_t
{
	union { uint32_t opcode_xor; uint32_t fetch_xor; };
	union { uint16_t (*read_imm16)(uint32_t address); uint16_t (*fetch_word)(uint32_t address); };
	union { uint8_t (*read8)(uint32_t address); uint8_t (*read_byte)(uint32_t address); };
	union { uint16_t (*read16)(uint32_t address); uint16_t (*read_word)(uint32_t address); };
	union { uint32_t (*read32)(uint32_t address); uint32_t (*read_long)(uint32_t address); };
	union { void (*write8)(uint32_t address, uint8_t data); void (*write_byte)(uint32_t address, uint8_t data); };
	union { void (*write16)(uint32_t address, uint16_t data); void (*write_word)(uint32_t address, uint16_t data); };
	union { void (*write32)(uint32_t address, uint32_t data); void (*write_long)(uint32_t address, uint32_t data); };
};

extern m68k_memory_interface_t m68k_memory_interface;
inline constexpr m68k_memory_interface_t &m68ki_bus_interface = m68k_memory_interface;
extern const m68k_memory_interface_t m68k_interface_16bit;
extern const m68k_memory_interface_t m68k_interface_32bit;

uint16_t m68k_read_immediate_16(uint32_t address);
uint32_t m68k_read_long_16bus(uint32_t address);
void m68k_write_long_16bus(uint32_t address, uint32_t data);
uint16_t m68k_read_word_32bus(uint32_t address);
void m68k_write_word_32bus(uint32_t address, uint16_t data);
uint32_t m68k_read_long_32bus(uint32_t address);
void m68k_write_long_32bus(uint32_t address, uint32_t data);

/***************************************************************************
    DISPATCH AND CYCLE TABLES
***************************************************************************/

typedef void (*m68ki_handler)();

// One registration row: the handler serves every word w with (w & mask) == match.
struct m68ki_registration
{
	m68ki_handler handler;
	uint32_t mask;
	uint32_t match;
	uint8_t cycles[4];                 // 68000, 68010, 020 and fourth columns
};

// A handler source hands out its rows (ended by a row with a null handler) through a
// function of this type, registered with one line at file scope,
//     M68K_HANDLER_REGISTRATION(10, m68ki_rows_move);
// The build collects those lines into m68ki_handler_registry; lists are taken in
// ascending order number (then by source file), and the builder applies their rows by
// mask group, so that a row of a narrower group overrides a wider one.
using m68ki_rows_fn = const m68ki_registration *();
struct m68ki_rows_entry
{
	int order;
	m68ki_rows_fn *rows;
};
#define M68K_HANDLER_REGISTRATION(order, rows) \
	static_assert((order) >= 0, #rows " registers with a negative order")
extern const m68ki_rows_entry m68ki_handler_registry[];   // ends with { -1, nullptr }

extern m68ki_handler opcode_dispatch[0x10000];
extern uint8_t opcode_cycle_tables[4][0x10000];

// Builds the dispatch and cycle tables from the registrations (once per process).
void m68ki_build_opcode_table();
inline void m68ki_build_dispatch() { m68ki_build_opcode_table(); }
bool m68ki_opcode_table_built();

/***************************************************************************
    FRAME SERVICES
***************************************************************************/

void m68k_init();
inline void m68ki_core_init() { m68k_init(); }
void m68k_set_cpu_type(uint32_t type_code);
// Type numbers of the handlers: 1 68000, 2 68008, 3 68010, 4 68EC020, 5 68020, 7 68040;
// any other number changes nothing.
void m68ki_select_cpu_model(int type_number);

void m68k_set_irq_ack_callback(m68k_irq_ack_func callback);
void m68k_set_reset_instr_callback(m68k_reset_instr_func callback);
void m68k_set_cmpil_instr_callback(m68k_cmpil_instr_func callback);
void m68k_set_rte_instr_callback(m68k_rte_instr_func callback);
void m68k_set_tas_instr_callback(m68k_tas_instr_func callback);
void m68k_set_breakpoint_callback(m68k_generic_func callback);
void m68k_set_pc_change_callback(m68k_pc_changed_func callback);
void m68k_set_function_code_callback(m68k_fc_func callback);
void m68k_set_instruction_hook(m68k_pc_changed_func callback);

uint32_t m68k_get_reg(int regnum);
void m68k_set_reg(int regnum, uint32_t value);
uint32_t m68ki_get_sr();
void m68ki_set_sr(uint32_t value);
// Takes the status register apart and swaps the stack pointer; no interrupt check.
void m68ki_set_sr_noint(uint32_t value);

unsigned m68k_get_context(void *dst);
void m68k_set_context(const void *src);
unsigned m68k_get_context_size();
void m68k_state_register(const char *module, int index);
// Run by the save-state system around the items, with the owning CPU active.
void m68k_presave();
void m68k_postload();

int m68k_get_cycles_run();
int m68k_get_cycles_left();
void m68k_adjust_timeslice(int delta);
void m68k_stop_timeslice();
void m68k_halt();

int m68k_execute(int cycles);
inline int m68ki_execute_slice(int cycles) { return m68k_execute(cycles); }
void m68k_pulse_reset();
void m68k_set_irq(int level);
void m68ki_exception_interrupt(int level);

// Instruction stream through the prefetch long word.
uint16_t m68ki_read_imm_16();
uint32_t m68ki_read_imm_32();
inline uint16_t m68ki_fetch_opcode() { return m68ki_read_imm_16(); }

// Data accesses with the alignment check (fc: the function code of the access).
[[noreturn]] void m68ki_address_error(uint32_t address, uint32_t access, uint32_t fc);
uint8_t m68ki_read_8_fc(uint32_t address, uint32_t fc);
uint16_t m68ki_read_16_fc(uint32_t address, uint32_t fc);
uint32_t m68ki_read_32_fc(uint32_t address, uint32_t fc);
void m68ki_write_8_fc(uint32_t address, uint32_t fc, uint32_t value);
void m68ki_write_16_fc(uint32_t address, uint32_t fc, uint32_t value);
void m68ki_write_32_fc(uint32_t address, uint32_t fc, uint32_t value);
// The same with the data function code of the current mode.
inline uint32_t m68ki_data_fc() { return m68ki_cpu.flag_s | 1; }
inline uint8_t m68ki_read_8(uint32_t a) { return m68ki_read_8_fc(a, m68ki_data_fc()); }
inline uint16_t m68ki_read_16(uint32_t a) { return m68ki_read_16_fc(a, m68ki_data_fc()); }
inline uint32_t m68ki_read_32(uint32_t a) { return m68ki_read_32_fc(a, m68ki_data_fc()); }
inline void m68ki_write_8(uint32_t a, uint32_t v) { m68ki_write_8_fc(a, m68ki_data_fc(), v); }
inline void m68ki_write_16(uint32_t a, uint32_t v) { m68ki_write_16_fc(a, m68ki_data_fc(), v); }
inline void m68ki_write_32(uint32_t a, uint32_t v) { m68ki_write_32_fc(a, m68ki_data_fc(), v); }

// Exception entry shared by interrupts and the instructions that raise exceptions:
// composes the status register, enters supervisor mode (T cleared, M kept) and
// returns the old status register.
uint32_t m68ki_enter_supervisor();
// Pushes the stack frame of an exception of this CPU type (6 bytes on the 68000,
// format 0 with the vector offset on the others).
void m68ki_push_exception_frame(uint32_t vector, uint32_t pc, uint32_t sr);
// Loads pc from the vector and selects the opcode window there.
void m68ki_jump_vector(uint32_t vector);
// Calls memory_set_opbase with pc masked to the bus.
void m68ki_change_pc();

// Indexed-addressing cycle table of the full-format extension word.
extern const uint8_t m68ki_ea_idx_cycle_table[64];

/***************************************************************************
    68040 FLOATING POINT
***************************************************************************/

void m68040_fpu_op0();
void m68040_fpu_op1();

/***************************************************************************
    INFO FUNCTIONS
***************************************************************************/

void m68000_get_info(uint32_t state, cpu_info_value *info);
void m68010_get_info(uint32_t state, cpu_info_value *info);
void m68ec020_get_info(uint32_t state, cpu_info_value *info);
void m68020_get_info(uint32_t state, cpu_info_value *info);
void m68040_get_info(uint32_t state, cpu_info_value *info);
