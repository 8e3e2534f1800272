// 6502 family CPU core: the NMOS 6502 with its undocumented opcodes, the 6510 family
// with the on-chip port, the 65C02 and 65SC02, the N2A03 without decimal mode and the
// DECO CPU16. One interpreter serves all nine types; the record of the CPU that runs is
// live in the core, and the CPU interface swaps records between CPUs.
#pragma once

#include <array>
#include <cstdint>

#include "cpuintrf.h"
#include "memory.h"

// Input lines besides the non-maskable line (32).
constexpr int M6502_IRQ_LINE = 0;
constexpr int M6502_SET_OVERFLOW = 1;

// Register numbers (selector 95 + n and 0x20006 + n).
constexpr int M6502_PC = 1;
constexpr int M6502_S = 2;
constexpr int M6502_P = 3;
constexpr int M6502_A = 4;
constexpr int M6502_X = 5;
constexpr int M6502_Y = 6;
constexpr int M6502_EA = 7;
constexpr int M6502_ZP = 8;
constexpr int M6502_SUBTYPE = 9;

// Core-specific selectors.
enum : uint32_t
{
	CPUINFO_INT_M6510_PORT = CPUINFO_INT_CPU_SPECIFIC,          // port as seen on its pins
	CPUINFO_PTR_M6502_READINDEXED_CALLBACK = CPUINFO_PTR_CPU_SPECIFIC,
	CPUINFO_PTR_M6502_WRITEINDEXED_CALLBACK,
	CPUINFO_PTR_M6510_PORTREAD,
	CPUINFO_PTR_M6510_PORTWRITE
};

// Variants, as kept in the record's subtype.
enum
{
	SUBTYPE_6502 = 0,
	SUBTYPE_65C02 = 1,
	SUBTYPE_6510 = 2,
	SUBTYPE_2A03 = 3,
	SUBTYPE_65SC02 = 4,
	SUBTYPE_DECO16 = 5,
	SUBTYPE_6509 = 6,
	SUBTYPE_4510 = 7
};

// 6509 input line and registers besides those of the family.
constexpr int M6509_SET_OVERFLOW = 3;
constexpr int M6509_M0 = 12;       // execution bank
constexpr int M6509_M1 = 13;       // indirect bank

// 4510 registers (its own numbering; selector 95 + n and 0x20006 + n).
constexpr int M4510_PC = 1;
constexpr int M4510_S = 2;
constexpr int M4510_P = 3;
constexpr int M4510_A = 4;
constexpr int M4510_X = 5;
constexpr int M4510_Y = 6;
constexpr int M4510_Z = 7;
constexpr int M4510_B = 8;
constexpr int M4510_EA = 9;
constexpr int M4510_ZP = 10;
constexpr int M4510_MEM_LOW = 13;    // M0
constexpr int M4510_MEM_HIGH = 14;   // M1
constexpr int M4510_MEM0 = 15;       // offsets of blocks 0 to 7: 15 to 22

// 4510 core-specific selectors besides the indexed hooks.
enum : uint32_t
{
	CPUINFO_INT_M4510_PORT = CPUINFO_INT_CPU_SPECIFIC,          // port as seen on its pins
	CPUINFO_PTR_M4510_PORTREAD = CPUINFO_PTR_CPU_SPECIFIC + 2,
	CPUINFO_PTR_M4510_PORTWRITE
};

// Status bits.
enum : uint8_t
{
	F_C = 0x01,
	F_Z = 0x02,
	F_I = 0x04,
	F_D = 0x08,
	F_B = 0x10,
	F_T = 0x20,     // R: always set (the 4510's E: 8-bit stack when set)
	F_V = 0x40,
	F_N = 0x80
};

typedef void (*m6502_opcode_handler)();
typedef std::array<m6502_opcode_handler, 256> m6502_opcode_map;
typedef uint8_t (*m6510_port_read_func)(uint8_t direction);
typedef void (*m6510_port_write_func)(uint8_t direction, uint8_t data);
typedef uint8_t (*m4510_port_read_func)();
typedef void (*m4510_port_write_func)(uint8_t pins);

// The state of one CPU; copied as one block by get_context and set_context.
struct m6502_context
{
	uint8_t subtype;
	const m6502_opcode_handler *opcode_table;
	uint16_t prev_pc;          // start of the instruction being executed
	uint16_t pc;
	uint16_t sp;               // 0x01SS: only the low byte changes
	uint16_t zp;               // zero-page address or pointer of the current instruction
	uint16_t ea;               // effective address of the current instruction
	uint8_t a;
	uint8_t x;
	uint8_t y;
	uint8_t p;
	uint8_t pending_irq;       // an IRQ waits for the next check
	uint8_t after_cli;         // the last instruction cleared I with the IRQ line asserted
	uint8_t nmi_state;
	uint8_t irq_state;
	uint8_t so_state;
	cpu_irq_callback irq_callback;
	read8_handler read_indexed;    // final data read of (zp,X) and (zp),Y
	write8_handler write_indexed;  // final store of STA (zp,X), STA (zp),Y and SAX (zp,X)
	uint8_t ddr;               // 6510 family: port data direction (1 = output)
	uint8_t port;              // 6510 family: port output latch
	m6510_port_read_func port_read;
	m6510_port_write_func port_write;
	offs_t bank;               // 6509: execution bank x 0x10000 (0 on every other type)
	offs_t indirect_bank;      // 6509: bank of LDA (zp),Y and STA (zp),Y, same form
	// 4510: sp is a 16-bit stack pointer, the high byte of zp the base page B
	uint8_t z;
	uint8_t run_next;          // MAP or TXS: the following instruction runs at once
	uint16_t map_low;          // M0: X * 256 + A at the last MAP
	uint16_t map_high;         // M1: Z * 256 + Y at the last MAP
	uint32_t map_offset[8];    // added to fetch addresses, per 8 KB block (0 on other types)
	m4510_port_read_func port_in;
	m4510_port_write_func port_out;
};

// Cycles left in the current execute call.
extern int32_t m6502_icount;

// The opcode tables of the variants.
extern const m6502_opcode_map m6502_opcode_table;
extern const m6502_opcode_map n2a03_opcode_table;
extern const m6502_opcode_map m65c02_opcode_table;
extern const m6502_opcode_map m65sc02_opcode_table;
extern const m6502_opcode_map deco16_opcode_table;
extern const m6502_opcode_map m6509_opcode_table;
extern const m6502_opcode_map m4510_opcode_table;

// Info functions of the nine CPU types, for the CPU type table.
void m6502_get_info(uint32_t state, cpu_info_value *info);
void n2a03_get_info(uint32_t state, cpu_info_value *info);
void m6510_get_info(uint32_t state, cpu_info_value *info);
void m6510t_get_info(uint32_t state, cpu_info_value *info);
void m7501_get_info(uint32_t state, cpu_info_value *info);
void m8502_get_info(uint32_t state, cpu_info_value *info);
void m65c02_get_info(uint32_t state, cpu_info_value *info);
void m65sc02_get_info(uint32_t state, cpu_info_value *info);
void deco16_get_info(uint32_t state, cpu_info_value *info);
void m6509_get_info(uint32_t state, cpu_info_value *info);
void m4510_get_info(uint32_t state, cpu_info_value *info);

// Entry points the info functions answer.
void m6502_common_init(int index, cpu_irq_callback irqcallback, uint8_t subtype,
                       const m6502_opcode_handler *table, const char *module);
void m6502_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void n2a03_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6510_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m65c02_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m65sc02_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void deco16_init(int index, int clock, const void *config, cpu_irq_callback irqcallback);
void m6502_reset();
void m6510_reset();
void m65c02_reset();
void deco16_reset();
int m6502_execute(int cycles);
int m65c02_execute(int cycles);
int deco16_execute(int cycles);
int m6509_execute(int cycles);
void m6502_set_info(uint32_t state, cpu_info_value *info);
void m6510_set_info(uint32_t state, cpu_info_value *info);
void m65c02_set_info(uint32_t state, cpu_info_value *info);
void deco16_set_info(uint32_t state, cpu_info_value *info);
void m6502_get_context(void *dst);
void m6502_set_context(void *src);

// Input-line handlers.
void m6502_set_irq_line(int line, int state);
void deco16_set_irq_line(int line, int state);
void m6509_set_irq_line(int line, int state);

// Interrupt from the N2A03's own sound unit, taken at once on the live record.
void n2a03_irq();

// The 6510 family's port at 0x0000-0x0001 and the internal map that places it.
uint8_t m6510_read_0000(offs_t offset);
void m6510_write_0000(offs_t offset, uint8_t data);
address_map_entry *construct_map_m6510_internal_map(address_map_entry *map);

// The 6509's bank registers at 0x0000 (execution) and 0x0001 (indirect) of every bank.
uint8_t m6509_read_00000(offs_t offset);
void m6509_write_00000(offs_t offset, uint8_t data);
uint8_t m6509_read_00001(offs_t offset);
void m6509_write_00001(offs_t offset, uint8_t data);
address_map_entry *construct_map_m6509_internal_map(address_map_entry *map);

// The 4510's port at CPU addresses 0x0000-0x0001 and the internal map that places it.
uint8_t m4510_read_0000(offs_t offset);
void m4510_write_0000(offs_t offset, uint8_t data);
address_map_entry *construct_map_m4510_internal_map(address_map_entry *map);
