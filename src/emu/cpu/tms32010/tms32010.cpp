// TMS32010 core. The record of the running processor is live in the core; the CPU
// interface swaps records between processors. Opcodes and branch targets come from the
// opcode window; data, table and I/O words go through the word accessors at word
// address x 2.
#include "tms32010.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "state.h"

int tms32010_icount;

namespace {

tms32010_regs R;
uint16_t operand_address;   // data word of the current memory operand
uint32_t acc_before;        // ACC before an arithmetic instruction
uint32_t program_mask = 0x0fff;

enum : uint16_t { OV_FLAG = 0x8000, OVM_FLAG = 0x4000, INTM_FLAG = 0x2000, ARP_FLAG = 0x0100, DP_FLAG = 0x0001, ONES = 0x1efe };
constexpr uint32_t SIGN = 0x80000000u;

const char credits[] = "TMS32010 signal processor core: accumulator, multiplier, auxiliary registers and stack.";

MEMORY_INLINE uint8_t high_byte() { return uint8_t(R.opcode >> 8); }
MEMORY_INLINE uint8_t low_byte() { return uint8_t(R.opcode); }
MEMORY_INLINE int arp() { return (R.STR & ARP_FLAG) ? 1 : 0; }
MEMORY_INLINE bool indirect() { return (R.opcode & 0x80) != 0; }
MEMORY_INLINE void write_str(uint16_t value) { R.STR = value | ONES; }

uint16_t data_read(uint16_t address) { return data_read_word_16be(offs_t(address) << 1); }
void data_write(uint16_t address, uint16_t data) { data_write_word_16be(offs_t(address) << 1, data); }

/***************************************************************************
    The stack
***************************************************************************/

void push(uint32_t value)
{
	R.STACK[0] = R.STACK[1];
	R.STACK[1] = R.STACK[2];
	R.STACK[2] = R.STACK[3];
	R.STACK[3] = uint16_t(value & program_mask);
}

uint16_t pop()
{
	const uint16_t value = uint16_t(R.STACK[3] & program_mask);
	R.STACK[3] = R.STACK[2];
	R.STACK[2] = R.STACK[1];
	R.STACK[1] = R.STACK[0];
	return value;
}

/***************************************************************************
    Operand addressing
***************************************************************************/

void form_address()
{
	operand_address = indirect() ? uint16_t(R.AR[arp()] & 0xff) : uint16_t(((R.STR & DP_FLAG) << 7) | (low_byte() & 0x7f));
}

// Indirect forms: the increment or decrement of AR[ARP] (bits 8-0 only), then the ARP
// load from bit 0 unless bit 3 is set (and unless the instruction keeps ARP).
void update_ar(bool load_arp = true)
{
	if (!indirect())
		return;
	uint16_t &ar = R.AR[arp()];
	switch (low_byte() & 0x30)
	{
		case 0x20: ar = uint16_t((ar & 0xfe00) | ((ar + 1) & 0x01ff)); break;
		case 0x10: ar = uint16_t((ar & 0xfe00) | ((ar - 1) & 0x01ff)); break;
		default: break;
	}
	if (load_arp && !(low_byte() & 0x08))
		write_str(uint16_t((R.STR & ~ARP_FLAG) | ((low_byte() & 1) << 8)));
}

uint16_t read_operand()
{
	form_address();
	const uint16_t word = data_read(operand_address);
	update_ar();
	return word;
}

// The address of a store: formed, then the addressing update (the stored value may
// depend on it).
void store_address()
{
	form_address();
	update_ar();
}

/***************************************************************************
    Accumulator arithmetic
***************************************************************************/

void overflow()
{
	R.STR |= OV_FLAG | ONES;
	if (R.STR & OVM_FLAG)
		R.ACC = (acc_before & SIGN) ? SIGN : 0x7fffffffu;
}

void add_acc(uint32_t value)
{
	acc_before = R.ACC;
	R.ACC += value;
	if (!((acc_before ^ value) & SIGN) && ((R.ACC ^ acc_before) & SIGN))
		overflow();
}

void sub_acc(uint32_t value)
{
	acc_before = R.ACC;
	R.ACC -= value;
	if (((acc_before ^ value) & SIGN) && ((R.ACC ^ acc_before) & SIGN))
		overflow();
}

MEMORY_INLINE uint32_t sign_extend16(uint16_t word) { return uint32_t(int32_t(int16_t(word))); }

/***************************************************************************
    Instructions
***************************************************************************/

void op_illegal()
{
	logerror("TMS32010:  PC=%04x,  Illegal opcode = %04x\n", unsigned(uint16_t(R.PC - 1)), unsigned(R.opcode & 0xffff));
}

void op_nothing() {}

// ADD, SUB, LAC with the shift in bits 11-8.
void op_add() { R.ALU = sign_extend16(read_operand()) << (high_byte() & 0x0f); add_acc(R.ALU); }
void op_sub() { R.ALU = sign_extend16(read_operand()) << (high_byte() & 0x0f); sub_acc(R.ALU); }
void op_lac() { R.ALU = sign_extend16(read_operand()) << (high_byte() & 0x0f); R.ACC = R.ALU; }

void op_sar()
{
	store_address();
	data_write(operand_address, R.AR[high_byte() & 1]);
}

void op_lar()
{
	const uint16_t word = read_operand();
	R.AR[high_byte() & 1] = word;
}

void op_in()
{
	const uint16_t word = io_read_word_16be(offs_t(high_byte() & 7) << 1);
	R.ALU = (R.ALU & 0xffff0000u) | word;
	store_address();
	data_write(operand_address, word);
}

void op_out()
{
	const uint16_t word = read_operand();
	R.ALU = word;
	io_write_word_16be(offs_t(high_byte() & 7) << 1, word);
}

void op_sacl()
{
	store_address();
	data_write(operand_address, uint16_t(R.ACC));
}

void op_sach()
{
	R.ALU = R.ACC << (high_byte() & 7);
	store_address();
	data_write(operand_address, uint16_t(R.ALU >> 16));
}

void op_addh()
{
	const uint16_t word = read_operand();
	acc_before = R.ACC;
	const uint16_t old_high = uint16_t(R.ACC >> 16);
	uint16_t new_high = uint16_t(old_high + word);
	if (!((old_high ^ word) & 0x8000) && ((new_high ^ old_high) & 0x8000))
	{
		R.STR |= OV_FLAG | ONES;
		if (R.STR & OVM_FLAG)
			new_high = (old_high & 0x8000) ? 0x8000 : 0x7fff;
	}
	R.ACC = (uint32_t(new_high) << 16) | (R.ACC & 0xffff);
}

void op_adds() { R.ALU = read_operand(); add_acc(R.ALU); }
void op_subh() { R.ALU = uint32_t(read_operand()) << 16; sub_acc(R.ALU); }
void op_subs() { R.ALU = read_operand(); sub_acc(R.ALU); }

void op_subc()
{
	R.ALU = R.ACC - (uint32_t(read_operand()) << 15);
	R.ACC = (int32_t(R.ALU) >= 0) ? (R.ALU << 1) + 1 : R.ACC << 1;
}

void op_zalh() { R.ACC = uint32_t(read_operand()) << 16; }
void op_zals() { R.ACC = read_operand(); }

void op_tblr()
{
	R.ALU = program_read_word_16be(offs_t(R.ACC & program_mask) << 1);
	store_address();
	data_write(operand_address, uint16_t(R.ALU));
	R.STACK[0] = R.STACK[1];
}

void op_tblw()
{
	R.ALU = read_operand();
	program_write_word_16be(offs_t(R.ACC & program_mask) << 1, uint16_t(R.ALU));
	R.STACK[0] = R.STACK[1];
}

void op_mar() { update_ar(); }

// DMOV, LTD: the word also goes to the next data word (the address is not wrapped here).
void op_dmov()
{
	const uint16_t word = read_operand();
	data_write(uint16_t(operand_address + 1), word);
}

void op_lt() { R.Treg = read_operand(); }

void op_ltd()
{
	R.Treg = read_operand();
	data_write(uint16_t(operand_address + 1), R.Treg);
	add_acc(R.Preg);
}

void op_lta() { R.Treg = read_operand(); add_acc(R.Preg); }

// The one product 0x8000 x 0x8000 is stored as 0xC0000000.
void multiply(int32_t factor)
{
	R.Preg = uint32_t(int32_t(int16_t(R.Treg)) * factor);
	if (R.Preg == 0x40000000u)
		R.Preg = 0xc0000000u;
}

void op_mpy() { multiply(int16_t(read_operand())); }

void op_mpyk()
{
	int32_t constant = int32_t(R.opcode & 0x1fff);
	if (constant & 0x1000)
		constant -= 0x2000;
	multiply(constant);
}

void op_ldpk() { write_str(uint16_t((R.STR & ~DP_FLAG) | (R.opcode & 1))); }
void op_ldp() { write_str(uint16_t((R.STR & ~DP_FLAG) | (read_operand() & 1))); }
void op_lark() { R.AR[high_byte() & 1] = low_byte(); }
void op_xor() { R.ACC ^= read_operand(); }
void op_and() { R.ACC &= read_operand(); }
void op_or() { R.ACC |= read_operand(); }

// LST: OV, OVM, ARP and DP from the word, INTM kept; the instruction's own ARP field is
// not applied.
void op_lst()
{
	form_address();
	const uint16_t word = data_read(operand_address);
	update_ar(false);
	R.STR = uint16_t((R.STR & INTM_FLAG) | (word & 0xdfff) | ONES);
	R.ALU = (R.ALU & 0xffff0000u) | (word & 0xdfff);
}

// SST: a direct address always lies in page 1; indirect ARP is never changed.
void op_sst()
{
	if (indirect())
		operand_address = uint16_t(R.AR[arp()] & 0xff);
	else
		operand_address = uint16_t(0x80 | (low_byte() & 0x7f));
	update_ar(false);
	data_write(operand_address, R.STR);
}

void op_lack() { R.ACC = low_byte(); }

void op_dint() { R.STR |= INTM_FLAG | ONES; }
void op_eint() { R.STR = uint16_t((R.STR & 0xc101) | ONES); }

void op_abs()
{
	if (int32_t(R.ACC) < 0)
	{
		R.ACC = uint32_t(0) - R.ACC;
		if ((R.STR & OVM_FLAG) && R.ACC == SIGN)
			R.ACC = 0x7fffffffu;
	}
}

void op_zac() { R.ACC = 0; }
void op_rovm() { R.STR = uint16_t((R.STR & ~OVM_FLAG) | ONES); }
void op_sovm() { R.STR |= OVM_FLAG | ONES; }
void op_cala() { push(R.PC); R.PC = uint16_t(R.ACC & program_mask); }
void op_ret() { R.PC = pop(); }
void op_pac() { R.ACC = R.Preg; }
void op_apac() { add_acc(R.Preg); }
void op_spac() { sub_acc(R.Preg); }
void op_push() { push(R.ACC & 0xffff); }
void op_pop() { R.ACC = pop(); }

// Two-word branches: PC points at the target word.
void branch(bool taken)
{
	if (taken)
		R.PC = operand_read16(offs_t(R.PC) << 1);
	else
		R.PC++;
}

void op_banz()
{
	uint16_t &ar = R.AR[arp()];
	branch((ar & 0x01ff) != 0);
	const uint16_t decremented = uint16_t(ar - 1);
	ar = uint16_t((ar & 0xfe00) | (decremented & 0x01ff));
	R.ALU = (R.ALU & 0xffff0000u) | decremented;
}

void op_bv()
{
	const bool taken = (R.STR & OV_FLAG) != 0;
	branch(taken);
	if (taken)
		R.STR = uint16_t((R.STR & ~OV_FLAG) | ONES);
}

void op_bioz() { branch(io_read_word_16be(TMS32010_BIO << 1) != 0); }

void op_call()
{
	const uint16_t target = operand_read16(offs_t(R.PC) << 1);
	R.PC++;
	push(R.PC);
	R.PC = uint16_t(target & program_mask);
}

void op_b() { branch(true); }

template <int CONDITION>
void op_branch_acc()
{
	const int32_t acc = int32_t(R.ACC);
	bool taken;
	switch (CONDITION)
	{
		case 0: taken = acc < 0; break;
		case 1: taken = acc <= 0; break;
		case 2: taken = acc > 0; break;
		case 3: taken = acc >= 0; break;
		case 4: taken = acc != 0; break;
		default: taken = acc == 0; break;
	}
	branch(taken);
}

/***************************************************************************
    Dispatch: the main table by the high byte, the 0x7F group by bits 4-0. An illegal
    word costs one cycle, so a slice of nothing else still ends.
***************************************************************************/

struct opcode_entry
{
	void (*handler)();
	uint8_t cycles;
};

constexpr opcode_entry ILLEGAL = { op_illegal, 1 };

constexpr opcode_entry main_entry(unsigned op)
{
	if (op < 0x10) return { op_add, 1 };
	if (op < 0x20) return { op_sub, 1 };
	if (op < 0x30) return { op_lac, 1 };
	if (op >= 0x80 && op <= 0x9f) return { op_mpyk, 1 };
	if (op >= 0x40 && op <= 0x47) return { op_in, 2 };
	if (op >= 0x48 && op <= 0x4f) return { op_out, 2 };
	if (op >= 0x58 && op <= 0x5f) return { op_sach, 1 };
	switch (op)
	{
		case 0x30: case 0x31: return { op_sar, 1 };
		case 0x38: case 0x39: return { op_lar, 1 };
		case 0x50: return { op_sacl, 1 };
		case 0x60: return { op_addh, 1 };
		case 0x61: return { op_adds, 1 };
		case 0x62: return { op_subh, 1 };
		case 0x63: return { op_subs, 1 };
		case 0x64: return { op_subc, 1 };
		case 0x65: return { op_zalh, 1 };
		case 0x66: return { op_zals, 1 };
		case 0x67: return { op_tblr, 3 };
		case 0x68: return { op_mar, 1 };
		case 0x69: return { op_dmov, 1 };
		case 0x6a: return { op_lt, 1 };
		case 0x6b: return { op_ltd, 1 };
		case 0x6c: return { op_lta, 1 };
		case 0x6d: return { op_mpy, 1 };
		case 0x6e: return { op_ldpk, 1 };
		case 0x6f: return { op_ldp, 1 };
		case 0x70: case 0x71: return { op_lark, 1 };
		case 0x78: return { op_xor, 1 };
		case 0x79: return { op_and, 1 };
		case 0x7a: return { op_or, 1 };
		case 0x7b: return { op_lst, 1 };
		case 0x7c: return { op_sst, 1 };
		case 0x7d: return { op_tblw, 3 };
		case 0x7e: return { op_lack, 1 };
		case 0x7f: return { op_nothing, 0 };   // the group table serves these words
		case 0xf4: return { op_banz, 2 };
		case 0xf5: return { op_bv, 2 };
		case 0xf6: return { op_bioz, 2 };
		case 0xf8: return { op_call, 2 };
		case 0xf9: return { op_b, 2 };
		case 0xfa: return { op_branch_acc<0>, 2 };
		case 0xfb: return { op_branch_acc<1>, 2 };
		case 0xfc: return { op_branch_acc<2>, 2 };
		case 0xfd: return { op_branch_acc<3>, 2 };
		case 0xfe: return { op_branch_acc<4>, 2 };
		case 0xff: return { op_branch_acc<5>, 2 };
		default: return ILLEGAL;
	}
}

constexpr opcode_entry group_entry(unsigned op)
{
	switch (op)
	{
		case 0x00: return { op_nothing, 1 };
		case 0x01: return { op_dint, 1 };
		case 0x02: return { op_eint, 1 };
		case 0x08: return { op_abs, 1 };
		case 0x09: return { op_zac, 1 };
		case 0x0a: return { op_rovm, 1 };
		case 0x0b: return { op_sovm, 1 };
		case 0x0c: return { op_cala, 2 };
		case 0x0d: return { op_ret, 2 };
		case 0x0e: return { op_pac, 1 };
		case 0x0f: return { op_apac, 1 };
		case 0x10: return { op_spac, 1 };
		case 0x1c: return { op_push, 2 };
		case 0x1d: return { op_pop, 2 };
		default: return ILLEGAL;
	}
}

template <unsigned N, opcode_entry (*ENTRY)(unsigned)>
struct opcode_table
{
	opcode_entry entries[N];
	constexpr opcode_table() : entries()
	{
		for (unsigned i = 0; i < N; i++)
			entries[i] = ENTRY(i);
	}
};

constexpr opcode_table<256, main_entry> main_table;
constexpr opcode_table<32, group_entry> group_table;

/***************************************************************************
    CPU interface
***************************************************************************/

// No interrupt at the boundary right after MPY, MPYK or EINT.
bool interrupt_allowed_after(uint32_t word)
{
	const unsigned high = (word >> 8) & 0xff;
	return high != 0x6d && !(high >= 0x80 && high <= 0x9f) && (word & 0xffff) != 0x7f82;
}

void check_interrupt()
{
	if (R.INTF == 0 || !interrupt_allowed_after(R.opcode) || (R.STR & INTM_FLAG))
		return;
	logerror("TMS32010:  EXT INTERRUPT\n");
	R.STR |= INTM_FLAG | ONES;
	push(R.PC);
	R.INTF = 0;
	R.PC = 0x0002;
	tms32010_icount -= 3;
}

void tms32010_init(int index, int, const void *, cpu_irq_callback)
{
	const char *m = "tms32010";
	state_save_register_memory(m, index, "R.PC", &R.PC, 2, 1);
	state_save_register_memory(m, index, "R.PREVPC", &R.PREVPC, 2, 1);
	state_save_register_memory(m, index, "R.STR", &R.STR, 2, 1);
	state_save_register_memory(m, index, "R.ACC.d", &R.ACC, 4, 1);
	state_save_register_memory(m, index, "R.ALU.d", &R.ALU, 4, 1);
	state_save_register_memory(m, index, "R.Preg.d", &R.Preg, 4, 1);
	state_save_register_memory(m, index, "R.Treg", &R.Treg, 2, 1);
	state_save_register_memory(m, index, "R.AR[0]", &R.AR[0], 2, 1);
	state_save_register_memory(m, index, "R.AR[1]", &R.AR[1], 2, 1);
	state_save_register_memory(m, index, "R.STACK[0]", &R.STACK[0], 2, 1);
	state_save_register_memory(m, index, "R.STACK[1]", &R.STACK[1], 2, 1);
	state_save_register_memory(m, index, "R.STACK[2]", &R.STACK[2], 2, 1);
	state_save_register_memory(m, index, "R.STACK[3]", &R.STACK[3], 2, 1);
	state_save_register_memory(m, index, "R.INTF", &R.INTF, 4, 1);
	state_save_register_memory(m, index, "R.opcode.d", &R.opcode, 4, 1);
}

void tms32010_reset()
{
	R.PC = 0;
	R.INTF = 0;
	program_mask = 0x0fff;
	R.STR = 0x7efe;
	R.ACC = 0;
}

void tms32010_exit() {}

void tms32010_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &R, sizeof(R));
}

void tms32010_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&R, src, sizeof(R));
}

int tms32010_execute(int cycles)
{
	tms32010_icount = cycles;
	do
	{
		check_interrupt();
		R.PREVPC = R.PC;
		R.opcode = opcode_read16(offs_t(R.PC) << 1);
		R.PC++;
		const opcode_entry &entry = (high_byte() == 0x7f) ? group_table.entries[R.opcode & 0x1f] : main_table.entries[high_byte()];
		tms32010_icount -= entry.cycles;
		entry.handler();
	} while (tms32010_icount > 0);
	return cycles - tms32010_icount;
}

void tms32010_set_info(uint32_t state, cpu_info_value *info)
{
	const uint16_t w = uint16_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + TMS32010_INT:
			if (info->i == 1)
				R.INTF |= 0x80000000u;
			break;
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + TMS32010_PC: R.PC = w; break;
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + TMS32010_STK3: R.STACK[3] = w; break;
		case CPUINFO_INT_REGISTER + TMS32010_STR: R.STR = w; break;
		case CPUINFO_INT_REGISTER + TMS32010_ACC: R.ACC = uint32_t(info->i); break;
		case CPUINFO_INT_REGISTER + TMS32010_PREG: R.Preg = uint32_t(info->i); break;
		case CPUINFO_INT_REGISTER + TMS32010_TREG: R.Treg = w; break;
		case CPUINFO_INT_REGISTER + TMS32010_AR0: R.AR[0] = w; break;
		case CPUINFO_INT_REGISTER + TMS32010_AR1: R.AR[1] = w; break;
		default: break;
	}
}

void flags_text(char *text)
{
	static const char set[17] = "OMI.arp1.....dp1";
	static const char clear[17] = "...????0???????0";
	for (int bit = 15; bit >= 0; bit--)
		text[15 - bit] = (R.STR & (1u << bit)) ? set[15 - bit] : clear[15 - bit];
	text[16] = 0;
}

ADDRESS_MAP_START(tms32010_ram, ADDRESS_SPACE_DATA, 16)
	AM_RANGE(0x00, 0x7f) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x80, 0x8f) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

}   // anonymous namespace

void tms32010_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(R); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 4; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 3; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 12; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 5; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = -1; break;
		case CPUINFO_INT_SP: info->i = R.STACK[3]; break;
		case CPUINFO_INT_PC: info->i = R.PC; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = R.PREVPC; break;
		case CPUINFO_INT_INPUT_STATE + TMS32010_INT: info->i = (R.INTF & 0x80000000u) ? 1 : 0; break;
		case CPUINFO_INT_REGISTER + TMS32010_PC: info->i = R.PC; break;
		case CPUINFO_INT_REGISTER + TMS32010_STR: info->i = R.STR; break;
		case CPUINFO_INT_REGISTER + TMS32010_ACC: info->i = R.ACC; break;
		case CPUINFO_INT_REGISTER + TMS32010_PREG: info->i = R.Preg; break;
		case CPUINFO_INT_REGISTER + TMS32010_TREG: info->i = R.Treg; break;
		case CPUINFO_INT_REGISTER + TMS32010_AR0: info->i = R.AR[0]; break;
		case CPUINFO_INT_REGISTER + TMS32010_AR1: info->i = R.AR[1]; break;
		case CPUINFO_INT_REGISTER + TMS32010_STK3: info->i = R.STACK[3]; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(tms32010_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(tms32010_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(tms32010_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(tms32010_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(tms32010_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(tms32010_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(tms32010_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &tms32010_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_DATA: info->f = cpuinfo_fct(construct_map_tms32010_ram); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("TMS32010"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Texas Instruments TMS32010"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.22"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/tms32010/tms32010.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				flags_text(info->s);
			break;
		case CPUINFO_STR_REGISTER + TMS32010_PC: cpuinfo_set_text(info, "PC:%04X", R.PC); break;
		case CPUINFO_STR_REGISTER + TMS32010_SP: cpuinfo_set_text(info, "SP:%X", 0); break;
		case CPUINFO_STR_REGISTER + TMS32010_STR: cpuinfo_set_text(info, "STR:%04X", R.STR); break;
		case CPUINFO_STR_REGISTER + TMS32010_ACC: cpuinfo_set_text(info, "ACC:%08X", R.ACC); break;
		case CPUINFO_STR_REGISTER + TMS32010_PREG: cpuinfo_set_text(info, "P:%08X", R.Preg); break;
		case CPUINFO_STR_REGISTER + TMS32010_TREG: cpuinfo_set_text(info, "T:%04X", R.Treg); break;
		case CPUINFO_STR_REGISTER + TMS32010_AR0: cpuinfo_set_text(info, "AR0:%04X", R.AR[0]); break;
		case CPUINFO_STR_REGISTER + TMS32010_AR1: cpuinfo_set_text(info, "AR1:%04X", R.AR[1]); break;
		case CPUINFO_STR_REGISTER + TMS32010_STK0: cpuinfo_set_text(info, "STK0:%04X", R.STACK[0]); break;
		case CPUINFO_STR_REGISTER + TMS32010_STK1: cpuinfo_set_text(info, "STK1:%04X", R.STACK[1]); break;
		case CPUINFO_STR_REGISTER + TMS32010_STK2: cpuinfo_set_text(info, "STK2:%04X", R.STACK[2]); break;
		case CPUINFO_STR_REGISTER + TMS32010_STK3: cpuinfo_set_text(info, "STK3:%04X", R.STACK[3]); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_TMS32010, tms32010_get_info);
