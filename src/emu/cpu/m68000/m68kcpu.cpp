// 68000 family frame: CPU types and their settings, the status register and the
// stack-pointer bank, register access, context and save states, the dispatch-table
// builder, the execute loop with its prefetch, address errors, interrupts and reset.
#include "m68kcpu.h"

#include <array>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "state.h"

m68ki_cpu_core m68ki_cpu;
uint32_t m68ki_fault_address;
uint32_t m68ki_fault_access;
uint32_t m68ki_fault_fc;
int32_t m68ki_execute_budget;
m68k_substate_image m68k_substate;

m68ki_handler opcode_dispatch[0x10000];
uint8_t opcode_cycle_tables[4][0x10000];

const uint8_t m68ki_ea_idx_cycle_table[64] =
{
	 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
	 0,  5,  7,  7,  0,  5,  7,  7,  0,  5,  7,  7,  0,  5,  7,  7,
	 2,  7,  9,  9,  0,  7,  9,  9,  0,  7,  9,  9,  0,  7,  9,  9,
	 6, 11, 13, 13,  0, 11, 13, 13,  0, 11, 13, 13,  0, 11, 13, 13
};

namespace {

bool opcode_table_built;

/***************************************************************************
    CPU TYPES
***************************************************************************/

// Exception cycles by vector: one row per exception table, built from its ranges.
struct exc_range { uint8_t first, last, cycles; };

template<size_t N>
constexpr std::array<uint8_t, 256> exception_row(const exc_range (&ranges)[N])
{
	std::array<uint8_t, 256> row{};
	for (uint8_t &c : row)
		c = 4;
	for (const exc_range &r : ranges)
		for (int v = r.first; v <= r.last; v++)
			row[size_t(v)] = r.cycles;
	return row;
}

constexpr exc_range exc_68000[] = { { 2, 3, 50 }, { 4, 4, 34 }, { 5, 5, 38 }, { 6, 6, 40 }, { 7, 9, 34 }, { 15, 15, 44 }, { 24, 31, 44 }, { 32, 47, 34 } };
constexpr exc_range exc_68010[] = { { 2, 3, 126 }, { 4, 4, 38 }, { 5, 6, 44 }, { 7, 7, 34 }, { 8, 9, 38 }, { 15, 15, 44 }, { 24, 31, 46 }, { 32, 47, 38 } };
constexpr exc_range exc_68020[] = { { 2, 3, 50 }, { 4, 4, 20 }, { 5, 5, 38 }, { 6, 6, 40 }, { 7, 7, 20 }, { 8, 8, 34 }, { 9, 9, 25 }, { 10, 11, 20 }, { 15, 15, 30 }, { 24, 31, 30 }, { 32, 47, 20 } };

constexpr std::array<uint8_t, 256> exception_rows[3] = { exception_row(exc_68000), exception_row(exc_68010), exception_row(exc_68020) };

struct type_settings
{
	uint32_t code;
	uint32_t address_mask;
	uint32_t sr_mask;
	uint8_t cycle_column;
	uint8_t exception_row;
	int32_t bcc_byte_untaken, bcc_word_untaken, dbcc_loop, dbcc_expired, scc_reg_true;
	uint32_t movem_word_shift, movem_long_shift, shift_bit_shift, reset;
};

// Indexed by the handlers' type number (1-7; 6 has no type).
constexpr type_settings settings[8] =
{
	{},
	{ M68K_CPU_TYPE_68000,   0x00ffffff, 0xa71f, 0, 0, -2, 2, -2, 2, 2, 2, 3, 1, 132 },
	{ M68K_CPU_TYPE_68008,   0x003fffff, 0xa71f, 0, 0, -2, 2, -2, 2, 2, 2, 3, 1, 132 },
	{ M68K_CPU_TYPE_68010,   0x00ffffff, 0xa71f, 1, 1, -4, 0, 0, 6, 0, 2, 3, 1, 130 },
	{ M68K_CPU_TYPE_68EC020, 0x00ffffff, 0xf71f, 2, 2, -2, 0, 0, 4, 0, 2, 2, 0, 518 },
	{ M68K_CPU_TYPE_68020,   0xffffffff, 0xf71f, 2, 2, -2, 0, 0, 4, 0, 2, 2, 0, 518 },
	{},
	{ M68K_CPU_TYPE_68040,   0xffffffff, 0xf71f, 2, 2, -2, 0, 0, 4, 0, 2, 2, 0, 518 },
};

/***************************************************************************
    DEFAULT CALLBACKS
***************************************************************************/

int default_irq_ack(int)
{
	m68ki_cpu.int_level = 0;
	return -1;
}
void default_reset_instr() {}
void default_cmpil_instr(uint32_t, int) {}
void default_rte_instr() {}
int default_tas_instr() { return 1; }
void default_generic() {}
void default_fc(unsigned) {}
void default_pc(unsigned) {}

// Any illegal word when no ILLEGAL row was registered: the illegal-instruction
// exception, stacking the instruction's own address.
void unregistered_opcode()
{
	const uint32_t sr = m68ki_enter_supervisor();
	m68ki_push_exception_frame(4, m68ki_cpu.ppc, sr);
	m68ki_jump_vector(4);
	m68k_icount -= m68ki_cpu.exc_cycles[4];
}

inline uint32_t sp_slot(uint32_t s, uint32_t m) { return s | ((s >> 1) & m); }

}   // anonymous namespace

/***************************************************************************
    DISPATCH TABLE
***************************************************************************/

namespace {

// Mask groups in the order the builder applies them; any other mask is group 0.
int mask_group(uint32_t mask)
{
	switch (mask)
	{
		case 0xff00: return 1;
		case 0xf1f8: return 2;
		case 0xfff0: return 3;
		case 0xf1ff: return 4;
		case 0xfff8: return 5;
		case 0xffff: return 6;
		default: return 0;
	}
}

template<typename F> void for_each_list(F func)
{
	// the registry in ascending order number, source order kept among equals
	int done_below = -1;
	for (;;)
	{
		int next = -1;
		for (const m68ki_rows_entry *e = m68ki_handler_registry; e->rows != nullptr; e++)
			if (e->order > done_below && (next < 0 || e->order < next))
				next = e->order;
		if (next < 0)
			return;
		for (const m68ki_rows_entry *e = m68ki_handler_registry; e->rows != nullptr; e++)
			if (e->order == next)
				func(e->rows());
		done_below = next;
	}
}

}   // anonymous namespace

void m68ki_build_opcode_table()
{
	m68ki_handler illegal = unregistered_opcode;
	for_each_list([&](const m68ki_registration *rows) {
		for (const m68ki_registration *r = rows; r->handler != nullptr; r++)
			if (r->mask == 0xffff && r->match == 0x4afc)
				illegal = r->handler;
	});
	for (m68ki_handler &h : opcode_dispatch)
		h = illegal;
	memset(opcode_cycle_tables, 0, sizeof(opcode_cycle_tables));

	for (int group = 0; group < 7; group++)
		for_each_list([&](const m68ki_registration *rows) {
			for (const m68ki_registration *r = rows; r->handler != nullptr; r++)
			{
				if (mask_group(r->mask) != group)
					continue;
				// every word the row covers: the match with each combination of its free bits
				const uint32_t match = r->match & r->mask & 0xffff;
				const uint32_t free_bits = ~r->mask & 0xffff;
				uint32_t sub = free_bits;
				for (;;)
				{
					const uint32_t w = match | sub;
					opcode_dispatch[w] = r->handler;
					for (int col = 0; col < 4; col++)
						opcode_cycle_tables[col][w] = r->cycles[col];
					if (sub == 0)
						break;
					sub = (sub - 1) & free_bits;
				}
			}
		});
	opcode_table_built = true;
}

bool m68ki_opcode_table_built() { return opcode_table_built; }

/***************************************************************************
    INIT, TYPES, CALLBACKS
***************************************************************************/

void m68k_init()
{
	if (!opcode_table_built)
		m68ki_build_opcode_table();
	m68ki_cpu_core &c = m68ki_cpu;
	c.irq_ack_callback = default_irq_ack;
	c.reset_instr_callback = default_reset_instr;
	c.cmpil_instr_callback = default_cmpil_instr;
	c.rte_instr_callback = default_rte_instr;
	c.tas_instr_callback = default_tas_instr;
	c.bkpt_ack_callback = default_generic;
	c.pc_changed_callback = default_pc;
	c.set_fc_callback = default_fc;
	c.instr_hook_callback = default_pc;
	c.deferred_fault = 0;
	c.in_execute = 0;
}

void m68ki_select_cpu_model(int type_number)
{
	if (type_number < 1 || type_number > 7 || settings[type_number].code == 0)
		return;
	const type_settings &t = settings[type_number];
	m68ki_cpu_core &c = m68ki_cpu;
	c.cpu_type = t.code;
	c.address_mask = t.address_mask;
	c.sr_mask = t.sr_mask;
	c.instr_cycles = opcode_cycle_tables[t.cycle_column];
	c.exc_cycles = exception_rows[t.exception_row].data();
	c.cyc_bcc_byte_untaken = t.bcc_byte_untaken;
	c.cyc_bcc_word_untaken = t.bcc_word_untaken;
	c.cyc_dbcc_loop = t.dbcc_loop;
	c.cyc_dbcc_expired = t.dbcc_expired;
	c.cyc_scc_reg_true = t.scc_reg_true;
	c.cyc_movem_word_shift = t.movem_word_shift;
	c.cyc_movem_long_shift = t.movem_long_shift;
	c.cyc_shift_bit_shift = t.shift_bit_shift;
	c.cyc_reset = t.reset;
}

void m68k_set_cpu_type(uint32_t type_code)
{
	for (int n = 1; n < 8; n++)
		if (settings[n].code == type_code && type_code != 0)
			m68ki_select_cpu_model(n);
}

void m68k_set_irq_ack_callback(m68k_irq_ack_func callback) { m68ki_cpu.irq_ack_callback = callback ? callback : default_irq_ack; }
void m68k_set_reset_instr_callback(m68k_reset_instr_func callback) { m68ki_cpu.reset_instr_callback = callback ? callback : default_reset_instr; }
void m68k_set_cmpil_instr_callback(m68k_cmpil_instr_func callback) { m68ki_cpu.cmpil_instr_callback = callback ? callback : default_cmpil_instr; }
void m68k_set_rte_instr_callback(m68k_rte_instr_func callback) { m68ki_cpu.rte_instr_callback = callback ? callback : default_rte_instr; }
void m68k_set_tas_instr_callback(m68k_tas_instr_func callback) { m68ki_cpu.tas_instr_callback = callback ? callback : default_tas_instr; }
void m68k_set_breakpoint_callback(m68k_generic_func callback) { m68ki_cpu.bkpt_ack_callback = callback ? callback : default_generic; }
void m68k_set_pc_change_callback(m68k_pc_changed_func callback) { m68ki_cpu.pc_changed_callback = callback ? callback : default_pc; }
void m68k_set_function_code_callback(m68k_fc_func callback) { m68ki_cpu.set_fc_callback = callback ? callback : default_fc; }
void m68k_set_instruction_hook(m68k_pc_changed_func callback) { m68ki_cpu.instr_hook_callback = callback ? callback : default_pc; }

/***************************************************************************
    STATUS REGISTER AND REGISTERS
***************************************************************************/

uint32_t m68ki_get_sr()
{
	const m68ki_cpu_core &c = m68ki_cpu;
	return c.flag_t1 | c.flag_t0 | (c.flag_s << 11) | (c.flag_m << 11) | c.int_mask |
	       ((c.flag_x >> 4) & 0x10) | ((c.flag_n >> 4) & 8) | (c.flag_not_z == 0 ? 4 : 0) |
	       ((c.flag_v >> 6) & 2) | ((c.flag_c >> 8) & 1);
}

namespace {

// Step 1 of a status-register write: every field but S and M.
void set_sr_fields(uint32_t value)
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.flag_t1 = value & 0x8000;
	c.flag_t0 = value & 0x4000;
	c.flag_x = (value << 4) & 0x100;
	c.flag_n = (value << 4) & 0x80;
	c.flag_not_z = ((value ^ 4) >> 2) & 1;
	c.flag_v = (value << 6) & 0x80;
	c.flag_c = (value << 8) & 0x100;
	c.int_mask = value & 0x700;
}

void set_s_m(uint32_t s, uint32_t m)
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.sp[sp_slot(c.flag_s, c.flag_m)] = c.dar[15];
	c.flag_s = s;
	c.flag_m = m;
	c.dar[15] = c.sp[sp_slot(s, m)];
}

}   // anonymous namespace

void m68ki_set_sr_noint(uint32_t value)
{
	value &= m68ki_cpu.sr_mask;
	set_sr_fields(value);
	set_s_m((value >> 11) & 4, (value >> 11) & 2);
}

void m68ki_set_sr(uint32_t value)
{
	m68ki_set_sr_noint(value);
	if (m68ki_cpu.int_mask < m68ki_cpu.int_level)
		m68ki_exception_interrupt(int(m68ki_cpu.int_level >> 8));
}

uint32_t m68k_get_reg(int regnum)
{
	const m68ki_cpu_core &c = m68ki_cpu;
	switch (regnum)
	{
		case M68K_PC: return c.pc;
		case M68K_SP: return c.dar[15];
		case M68K_USP: return c.flag_s ? c.sp[0] : c.dar[15];
		case M68K_ISP: return (c.flag_s == 0 || c.flag_m) ? c.sp[4] : c.dar[15];
		case M68K_MSP: return (c.flag_s && c.flag_m) ? c.dar[15] : c.sp[6];
		case M68K_SR: return m68ki_get_sr();
		case M68K_VBR: return c.vbr;
		case M68K_SFC: return c.sfc;
		case M68K_DFC: return c.dfc;
		case M68K_CACR: return c.cacr;
		case M68K_CAAR: return c.caar;
		case M68K_PREF_ADDR: return c.pref_addr;
		case M68K_PREF_DATA: return c.pref_data;
		default:
			if (regnum >= M68K_D0 && regnum <= M68K_A7)
				return c.dar[regnum - M68K_D0];
			return 0;
	}
}

void m68k_set_reg(int regnum, uint32_t value)
{
	m68ki_cpu_core &c = m68ki_cpu;
	switch (regnum)
	{
		case M68K_PC: c.pc = value; m68ki_change_pc(); break;
		case M68K_SP: c.dar[15] = value; break;
		case M68K_USP: (c.flag_s ? c.sp[0] : c.dar[15]) = value; break;
		case M68K_ISP: ((c.flag_s && !c.flag_m) ? c.dar[15] : c.sp[4]) = value; break;
		case M68K_MSP: ((c.flag_s && c.flag_m) ? c.dar[15] : c.sp[6]) = value; break;
		case M68K_SR: m68ki_set_sr(value); break;
		case M68K_VBR: c.vbr = value; break;
		case M68K_SFC: c.sfc = value & 7; break;
		case M68K_DFC: c.dfc = value & 7; break;
		case M68K_CACR: c.cacr = value; break;
		case M68K_CAAR: c.caar = value; break;
		case M68K_PREF_ADDR: c.pref_addr = value; break;
		default:
			if (regnum >= M68K_D0 && regnum <= M68K_A7)
				c.dar[regnum - M68K_D0] = value;
			break;
	}
}

/***************************************************************************
    CONTEXT AND SAVE STATES
***************************************************************************/

unsigned m68k_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &m68ki_cpu, M68K_CONTEXT_SIZE);
	return M68K_CONTEXT_SIZE;
}

void m68k_set_context(const void *src)
{
	if (src != nullptr)
		memcpy(&m68ki_cpu, src, M68K_CONTEXT_SIZE);
}

unsigned m68k_get_context_size() { return M68K_CONTEXT_SIZE; }

void m68k_presave()
{
	m68k_substate.sr = uint16_t(m68ki_get_sr());
	m68k_substate.stopped = (m68ki_cpu.stopped & 1) ? 1 : 0;
	m68k_substate.halted = (m68ki_cpu.stopped & 2) ? 1 : 0;
}

void m68k_postload()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t value = m68k_substate.sr & c.sr_mask;
	c.int_level &= 0x700;                 // a level from the file indexes the vectors
	set_sr_fields(value);
	c.flag_s = (value >> 11) & 4;
	c.flag_m = (value >> 11) & 2;
	c.stopped = m68k_substate.stopped ? 1 : m68k_substate.halted ? 2 : 0;
	m68ki_change_pc();
}

void m68k_state_register(const char *module, int index)
{
	m68ki_cpu_core &c = m68ki_cpu;
	state_save_register_memory(module, uint32_t(index), "m68ki_cpu.dar", c.dar, 4, 16);
	state_save_register_memory(module, uint32_t(index), "REG_PPC", &c.ppc, 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_PC", &c.pc, 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_USP", &c.sp[0], 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_ISP", &c.sp[4], 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_MSP", &c.sp[6], 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_VBR", &c.vbr, 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_SFC", &c.sfc, 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_DFC", &c.dfc, 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_CACR", &c.cacr, 4, 1);
	state_save_register_memory(module, uint32_t(index), "REG_CAAR", &c.caar, 4, 1);
	state_save_register_memory(module, uint32_t(index), "m68k_substate.sr", &m68k_substate.sr, 2, 1);
	state_save_register_memory(module, uint32_t(index), "CPU_INT_LEVEL", &c.int_level, 4, 1);
	state_save_register_memory(module, uint32_t(index), "CPU_INT_CYCLES", &c.int_cycles, 4, 1);
	state_save_register_memory(module, uint32_t(index), "m68k_substate.stopped", &m68k_substate.stopped, 1, 1);
	state_save_register_memory(module, uint32_t(index), "m68k_substate.halted", &m68k_substate.halted, 1, 1);
	state_save_register_memory(module, uint32_t(index), "CPU_PREF_ADDR", &c.pref_addr, 4, 1);
	state_save_register_memory(module, uint32_t(index), "CPU_PREF_DATA", &c.pref_data, 4, 1);
	// the floating-point state too, so that a 68040 restores what it computed
	state_save_register_memory(module, uint32_t(index), "FPR", c.fpr, 8, 8);
	state_save_register_memory(module, uint32_t(index), "FPIAR", &c.fpiar, 4, 1);
	state_save_register_memory(module, uint32_t(index), "FPSR", &c.fpsr, 4, 1);
	state_save_register_memory(module, uint32_t(index), "FPCR", &c.fpcr, 4, 1);
	state_save_register_presave(m68k_presave);
	state_save_register_postload(m68k_postload);
}

/***************************************************************************
    TIME SLICE
***************************************************************************/

int m68k_get_cycles_run() { return m68ki_execute_budget - m68k_icount; }
int m68k_get_cycles_left() { return m68k_icount; }
void m68k_adjust_timeslice(int delta) { m68ki_execute_budget += delta; m68k_icount += delta; }
void m68k_stop_timeslice() { m68ki_execute_budget = m68k_icount; m68k_icount = 0; }
void m68k_halt() { m68ki_cpu.stopped |= 2; }

/***************************************************************************
    INSTRUCTION STREAM AND DATA
***************************************************************************/

void m68ki_change_pc()
{
	memory_set_opbase(m68ki_cpu.pc & m68ki_cpu.address_mask);
}

namespace {

// Whether an execute call of the CPU whose record is live is running: an address
// error then returns to its recovery point. The flag travels with the context, so a
// CPU made active from inside another CPU's execute call is not armed.
inline bool armed_for_live_cpu() { return m68ki_cpu.in_execute != 0; }

inline void prefetch(uint32_t pc)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t addr = pc & ~3u;
	if (addr != c.pref_addr)
	{
		c.pref_addr = addr;
		const uint32_t a = addr & c.address_mask;
		c.pref_data = uint32_t(m68k_memory_interface.read_imm16(a)) << 16 | m68k_memory_interface.read_imm16(a + 2);
	}
}

}   // anonymous namespace

void m68ki_address_error(uint32_t address, uint32_t access, uint32_t fc)
{
	m68ki_fault_address = address;
	m68ki_fault_access = access;
	m68ki_fault_fc = fc;
	throw m68ki_address_error_signal();
}

uint16_t m68ki_read_imm_16()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (c.pc & 1)
		m68ki_address_error(c.pc, 0x10, c.flag_s | 2);
	prefetch(c.pc);
	const uint16_t word = (c.pc & 2) ? uint16_t(c.pref_data) : uint16_t(c.pref_data >> 16);
	c.pc += 2;
	return word;
}

uint32_t m68ki_read_imm_32()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (c.pc & 1)
		m68ki_address_error(c.pc, 0x10, c.flag_s | 2);
	prefetch(c.pc);
	uint32_t value = c.pref_data;
	c.pc += 2;
	if ((c.pc & ~3u) != c.pref_addr)
	{
		prefetch(c.pc);
		value = (value << 16) | (c.pref_data >> 16);
	}
	c.pc += 2;
	return value;
}

namespace {

inline void check_alignment(uint32_t address, uint32_t access, uint32_t fc)
{
	if ((m68ki_cpu.cpu_type & M68K_CLASS_ADDRESS_ERRORS) && (address & 1))
		m68ki_address_error(address, access, fc);
}

}   // anonymous namespace

uint8_t m68ki_read_8_fc(uint32_t address, uint32_t)
{
	return m68k_memory_interface.read8(address & m68ki_cpu.address_mask);
}

uint16_t m68ki_read_16_fc(uint32_t address, uint32_t fc)
{
	check_alignment(address, 0x10, fc);
	return m68k_memory_interface.read16(address & m68ki_cpu.address_mask);
}

uint32_t m68ki_read_32_fc(uint32_t address, uint32_t fc)
{
	check_alignment(address, 0x10, fc);
	return m68k_memory_interface.read32(address & m68ki_cpu.address_mask);
}

void m68ki_write_8_fc(uint32_t address, uint32_t, uint32_t value)
{
	m68k_memory_interface.write8(address & m68ki_cpu.address_mask, uint8_t(value));
}

void m68ki_write_16_fc(uint32_t address, uint32_t fc, uint32_t value)
{
	check_alignment(address, 0, fc);
	m68k_memory_interface.write16(address & m68ki_cpu.address_mask, uint16_t(value));
}

void m68ki_write_32_fc(uint32_t address, uint32_t fc, uint32_t value)
{
	check_alignment(address, 0, fc);
	m68k_memory_interface.write32(address & m68ki_cpu.address_mask, value);
}

/***************************************************************************
    EXCEPTIONS
***************************************************************************/

uint32_t m68ki_enter_supervisor()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t sr = m68ki_get_sr();
	c.flag_t1 = 0;
	c.flag_t0 = 0;
	set_s_m(4, c.flag_m);
	return sr;
}

namespace {

inline void push16(uint32_t value)
{
	m68ki_cpu.dar[15] -= 2;
	m68ki_write_16_fc(m68ki_cpu.dar[15], 5, value);
}

inline void push32(uint32_t value)
{
	m68ki_cpu.dar[15] -= 4;
	m68ki_write_32_fc(m68ki_cpu.dar[15], 5, value);
}

}   // anonymous namespace

void m68ki_push_exception_frame(uint32_t vector, uint32_t pc, uint32_t sr)
{
	if (m68ki_cpu.cpu_type != M68K_CPU_TYPE_68000 && m68ki_cpu.cpu_type != M68K_CPU_TYPE_68008)
		push16((vector << 2) & 0xfffc);
	push32(pc);
	push16(sr);
}

void m68ki_jump_vector(uint32_t vector)
{
	m68ki_cpu.pc = m68ki_read_32_fc(m68ki_cpu.vbr + (vector << 2), 5);
	m68ki_change_pc();
}

namespace {

// The address-error exception at the recovery point.
void address_error_exception()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t sr = m68ki_enter_supervisor();
	if (c.fault_processing)
	{
		// double fault: one byte read, then the CPU halts until reset
		m68k_memory_interface.read8(0xffff01 & c.address_mask);
		c.stopped = 2;
		return;
	}
	c.fault_processing = 1;
	push32(c.pc);
	push16(sr);
	push16(c.ir);
	push32(m68ki_fault_address);
	push16(c.access_not_instruction | m68ki_fault_access | m68ki_fault_fc);
	m68ki_jump_vector(3);
	// the faulting instruction's base count was never charged: only vector 3's time
	m68k_icount -= c.exc_cycles[3];
}

void take_interrupt(int level)
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (c.cpu_type == M68K_CPU_TYPE_68000 || c.cpu_type == M68K_CPU_TYPE_68008)
		c.access_not_instruction = 8;
	c.stopped &= ~1u;
	if (c.stopped)
		return;

	level &= 7;
	const int result = c.irq_ack_callback(level);
	uint32_t vector;
	if (result == -1)
		vector = 24 + uint32_t(level);
	else if (result == -2)
		vector = 24;
	else if (result >= 0 && result <= 255)
		vector = uint32_t(result);
	else
		return;

	const uint32_t sr = m68ki_enter_supervisor();
	c.int_mask = uint32_t(level) << 8;
	uint32_t new_pc = m68ki_read_32_fc(c.vbr + (vector << 2), 5);
	if (new_pc == 0)
		new_pc = m68ki_read_32_fc(c.vbr + (15 << 2), 5);
	m68ki_push_exception_frame(vector, c.pc, sr);
	if (c.flag_m && (c.cpu_type & M68K_CLASS_020))
	{
		// throwaway frame on the interrupt stack
		set_s_m(c.flag_s, 0);
		push16(((vector << 2) | 0x1000) & 0xfffc);
		push32(c.pc);
		push16(sr | 0x2000);
	}
	c.pc = new_pc;
	m68ki_change_pc();
	c.int_cycles += c.exc_cycles[vector];
}

}   // anonymous namespace

void m68ki_exception_interrupt(int level)
{
	if (armed_for_live_cpu())
	{
		take_interrupt(level);
		return;
	}
	// outside an execute call: an address error while entering waits for the next one
	try
	{
		take_interrupt(level);
	}
	catch (const m68ki_address_error_signal &)
	{
		m68ki_cpu.deferred_fault = 1;
		m68ki_cpu.deferred_fault_address = m68ki_fault_address;
		m68ki_cpu.deferred_fault_access = m68ki_fault_access;
		m68ki_cpu.deferred_fault_fc = m68ki_fault_fc;
	}
}

void m68k_set_irq(int level)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t old_level = c.int_level;
	c.int_level = uint32_t(level & 7) << 8;
	if (old_level != 0x700 && c.int_level == 0x700)
		m68ki_exception_interrupt(7);
	else if (c.int_level > c.int_mask)
		m68ki_exception_interrupt(int(c.int_level >> 8));
}

/***************************************************************************
    EXECUTE AND RESET
***************************************************************************/

namespace {

// Arms the recovery point for the live record for the length of an execute call.
struct recovery_scope
{
	recovery_scope() { m68ki_cpu.in_execute = 1; }
	~recovery_scope() { m68ki_cpu.in_execute = 0; }
};

}   // anonymous namespace

int m68k_execute(int cycles)
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (c.stopped)
	{
		c.int_cycles = 0;
		m68k_icount = 0;
		return cycles;
	}
	m68k_icount = int32_t(cycles - int32_t(c.int_cycles));
	c.int_cycles = 0;
	m68ki_execute_budget = cycles;

	recovery_scope scope;
	bool fault = false;
	if (c.deferred_fault)
	{
		c.deferred_fault = 0;
		m68ki_fault_address = c.deferred_fault_address;
		m68ki_fault_access = c.deferred_fault_access;
		m68ki_fault_fc = c.deferred_fault_fc;
		fault = true;
	}
	for (;;)
	{
		try
		{
			if (fault)
			{
				fault = false;
				address_error_exception();
				if (c.stopped)
				{
					c.int_cycles = 0;
					m68k_icount = 0;
					return m68ki_execute_budget;
				}
				// the exception may have used up the slice: no instruction after it then
				if (m68k_icount <= 0)
					break;
			}
			do
			{
				c.ppc = c.pc;
				c.ir = m68ki_read_imm_16();
				opcode_dispatch[c.ir]();
				m68k_icount -= c.instr_cycles[c.ir];
			} while (m68k_icount > 0);
			break;
		}
		catch (const m68ki_address_error_signal &)
		{
			fault = true;
		}
	}
	m68k_icount -= int32_t(c.int_cycles);
	c.int_cycles = 0;
	c.ppc = c.pc;
	return m68ki_execute_budget - m68k_icount;
}

void m68k_pulse_reset()
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.pc = 0;
	c.pref_addr = 0x1000;
	c.fault_processing = 1;
	set_s_m(4, 0);
	m68k_icount = 0;
	c.int_mask = 0x700;
	c.stopped = 0;
	c.flag_t0 = 0;
	c.flag_t1 = 0;
	c.vbr = 0;
	c.deferred_fault = 0;
	memory_set_opbase(0);
	// an odd vector address cannot occur here: both reads start at even addresses
	c.dar[15] = m68ki_read_imm_32();
	c.pc = m68ki_read_imm_32();
	m68ki_change_pc();
	c.fault_processing = 0;
}
