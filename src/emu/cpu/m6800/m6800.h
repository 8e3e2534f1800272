// Motorola 6800 family CPU core: the M6800, M6802 and M6808, the 6801-class M6801,
// M6803 and HD63701 with their on-chip ports, timer and serial interface, and the
// NSC8105 with its rearranged opcode map. One interpreter serves all seven types; the
// record of the CPU that runs is live in the core, and the CPU interface swaps records
// between CPUs.
#pragma once

#include <cstdint>

#include "cpu/regpair.h"
#include "cpuintrf.h"
#include "memory.h"

struct timer;

// Input lines besides the non-maskable line (32).
constexpr int M6800_IRQ_LINE = 0;          // IRQ1, level-sensitive
constexpr int M6800_TIN_LINE = 1;          // timer input capture, edge-sensitive

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int M6800_PC = 1;
constexpr int M6800_S = 2;
constexpr int M6800_A = 3;
constexpr int M6800_B = 4;
constexpr int M6800_X = 5;
constexpr int M6800_CC = 6;
constexpr int M6800_WAI_STATE = 7;

// Condition-code bits.
enum : uint8_t
{
	M6800_CC_C = 0x01,
	M6800_CC_V = 0x02,
	M6800_CC_Z = 0x04,
	M6800_CC_N = 0x08,
	M6800_CC_I = 0x10,
	M6800_CC_H = 0x20
};

// Bits of wai_state.
enum : uint8_t
{
	M6800_STATE_WAI = 0x08,        // waiting after WAI, registers already stacked
	M6800_STATE_SLP = 0x10         // sleeping after SLP (HD63701), nothing stacked
};

// Timer control and status (TCSR) bits.
enum : uint8_t
{
	M6800_TCSR_OLVL = 0x01,
	M6800_TCSR_IEDG = 0x02,
	M6800_TCSR_ETOI = 0x04,
	M6800_TCSR_EOCI = 0x08,
	M6800_TCSR_EICI = 0x10,
	M6800_TCSR_TOF = 0x20,
	M6800_TCSR_OCF = 0x40,
	M6800_TCSR_ICF = 0x80
};

// Transmit/receive control and status (TRCSR) bits.
enum : uint8_t
{
	M6800_TRCSR_WU = 0x01,
	M6800_TRCSR_TE = 0x02,
	M6800_TRCSR_TIE = 0x04,
	M6800_TRCSR_RE = 0x08,
	M6800_TRCSR_RIE = 0x10,
	M6800_TRCSR_TDRE = 0x20,
	M6800_TRCSR_ORFE = 0x40,
	M6800_TRCSR_RDRF = 0x80
};

// I/O addresses of the 6801-class ports.
constexpr uint32_t M6803_PORT1 = 0x100;
constexpr uint32_t M6803_PORT2 = 0x101;
constexpr uint32_t M6803_PORT3 = 0x102;
constexpr uint32_t M6803_PORT4 = 0x103;

typedef void (*m6800_op_func)();

// The state of one CPU; copied as one block by get_context and set_context.
struct m6800_Regs
{
	reg_pair ppc;                  // address of the instruction being executed
	reg_pair pc;                   // w.l used, the upper half stays zero
	reg_pair s;
	reg_pair x;
	reg_pair d;                    // A in b.h, B in b.l
	uint8_t cc;
	uint8_t wai_state;
	uint8_t nmi_state;
	uint8_t irq_state[2];          // IRQ1 and TIN
	uint8_t ic_eddge;
	cpu_irq_callback irq_ack_callback;
	int32_t owed_cycles;           // charged by interrupt entries, taken off by execute
	const m6800_op_func *opcode_table;
	const uint8_t *cycle_table;

	// 6801-class on-chip peripherals (present in every type)
	uint8_t port1_ddr, port2_ddr, port3_ddr, port4_ddr;
	uint8_t port1_data, port2_data, port3_data, port4_data;
	uint8_t tcsr;
	uint8_t pending_tcsr;          // flags set since TCSR was last read
	uint8_t irq2;
	uint8_t ram_ctrl;
	reg_pair counter;              // low half visible, high half counts wraps in this call
	reg_pair output_compare;
	uint16_t input_capture;
	reg_pair timer_over;
	int32_t clock;
	uint8_t trcsr, rmcr, rdr, tdr, rsr, tsr;
	int32_t rxbits, txbits, txstate, trcsr_read, tx;

	// Kept per CPU so that two 6801-class CPUs never drive each other's serial
	// interface or counter latch; not saved.
	timer *rx_timer;
	timer *tx_timer;
	uint32_t next_timer_event;     // counter value of the next compare or overflow
	uint8_t counter_latch;         // byte last written to the counter high register
	uint8_t one_more_pending;      // an instruction after TAP, CLI or SEI is still owed
};

// Cycles left in the current execute call.
extern int32_t m6800_icount;

// Info functions of the seven CPU types, for the CPU type table.
void m6800_get_info(uint32_t state, cpu_info_value *info);
void m6801_get_info(uint32_t state, cpu_info_value *info);
void m6802_get_info(uint32_t state, cpu_info_value *info);
void m6803_get_info(uint32_t state, cpu_info_value *info);
void m6808_get_info(uint32_t state, cpu_info_value *info);
void hd63701_get_info(uint32_t state, cpu_info_value *info);
void nsc8105_get_info(uint32_t state, cpu_info_value *info);

// Entry points the info functions answer.
void m6800_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6801_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6802_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6803_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6808_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void hd63701_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void nsc8105_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6800_reset();
void m6800_exit();
int m6800_execute(int cycles);
int m6803_execute(int cycles);
int hd63701_execute(int cycles);
int nsc8105_execute(int cycles);
void m6800_get_context(void *dst);
void m6800_set_context(void *src);
void m6800_set_info(uint32_t state, cpu_info_value *info);
void m6800_set_irq_line(int line, int state);

// The 6801-class on-chip registers (offsets 0x00-0x1F of their block).
uint8_t m6803_internal_registers_r(offs_t offset);
void m6803_internal_registers_w(offs_t offset, uint8_t data);
uint8_t hd63701_internal_registers_r(offs_t offset);
void hd63701_internal_registers_w(offs_t offset, uint8_t data);

// Serial interface ticks; the parameter is the CPU number.
void m6800_rx_tick(running_machine *machine, void *ptr, int32_t param);
void m6800_tx_tick(running_machine *machine, void *ptr, int32_t param);

/***************************************************************************
    OPCODE MAPS
***************************************************************************/

// The four opcode maps, in the order of m6800_map_info.
enum m6800_map : uint8_t { M6800_MAP_6800, M6800_MAP_6803, M6800_MAP_HD63701, M6800_MAP_NSC8105 };

// What an opcode runs.
enum m6800_ins : uint8_t
{
	M6800_ILLEGAL, M6800_NOP, M6800_LSRD, M6800_ASLD, M6800_TAP, M6800_TPA, M6800_INX, M6800_DEX,
	M6800_CLV, M6800_SEV, M6800_CLC, M6800_SEC, M6800_CLI, M6800_SEI, M6800_SBA, M6800_CBA,
	M6800_ADXS, M6800_TAB, M6800_TBA, M6800_XGDX, M6800_DAA, M6800_SLP, M6800_ABA,
	M6800_BRANCH,            // reg = condition 0-15 (BRA, BRN, BHI, ... BLE)
	M6800_TSX, M6800_INS, M6800_PUL, M6800_DES, M6800_TXS, M6800_PSH, M6800_PULX, M6800_RTS,
	M6800_ABX, M6800_RTI, M6800_PSHX, M6800_MUL, M6800_WAI, M6800_SWI,
	M6800_NEG, M6800_COM, M6800_LSR, M6800_ROR, M6800_ASR, M6800_ASL, M6800_ROL, M6800_DEC,
	M6800_INC, M6800_TST, M6800_CLR, M6800_JMP,
	M6800_AIM, M6800_OIM, M6800_EIM, M6800_TIM,
	M6800_SUB, M6800_CMP, M6800_SBC, M6800_AND, M6800_BIT, M6800_LDA, M6800_STA, M6800_EOR,
	M6800_ADC, M6800_ORA, M6800_ADD,
	M6800_CPX,               // reg = 0 for the 6800 form (C kept), 1 for the 6801 form
	M6800_BSR, M6800_JSR, M6800_LDS, M6800_STS, M6800_LDX, M6800_STX,
	M6800_SUBD, M6800_ADDD, M6800_LDD, M6800_STD, M6800_ADCX, M6800_ADDX
};

enum m6800_mode : uint8_t { M6800_INH, M6800_IMM, M6800_DIR, M6800_IND, M6800_EXT, M6800_REL };

struct m6800_opinfo
{
	uint8_t ins;             // m6800_ins
	uint8_t mode;            // m6800_mode
	uint8_t reg;             // 0 A, 1 B for accumulator forms; condition or CPX form
};

// Instruction, mode and cycle count of every opcode of a map.
const m6800_opinfo *m6800_map_info(int map);
const uint8_t *m6800_map_cycles(int map);

// The maps' instruction functions and cycle tables, as the inits store them.
extern const m6800_op_func *const m6800_opcode_table;
extern const m6800_op_func *const m6803_opcode_table;
extern const m6800_op_func *const hd63701_opcode_table;
extern const m6800_op_func *const nsc8105_opcode_table;
extern const uint8_t *const m6800_cycles;
extern const uint8_t *const m6803_cycles;
extern const uint8_t *const hd63701_cycles;
extern const uint8_t *const nsc8105_cycles;
