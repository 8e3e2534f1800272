// 65C816 core frame: the live context, the per-mode execute loops, input lines,
// register access and interrupt entry (each one template instantiated for the five
// mode sets), init, reset, save states and the info functions.
#include <cstdio>
#include <cstring>

#include "g65816table.h"
#include "state.h"

using namespace g65816ops;

g65816_state g65816_regs;
int32_t g65816_icount;

namespace {

constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
constexpr int DATA = ADDRESS_SPACE_DATA;
constexpr int IO = ADDRESS_SPACE_IO;

const char *const credits = "65C816 core\nfive mode sets from one instruction definition";

// IRQ entry: the vector comes through the vector hook when one is installed; the
// acknowledge names the line, so that a held line is released.
template<int MODE> void g65816_take_irq()
{
	read8_handler hook = cpu.vector_hook;
	auto read_vector = [hook](uint32_t address) { return hook != nullptr ? uint32_t(hook(address)) : rd(address); };
	interrupt_entry<MODE>(EMU<MODE> ? 0xfffe : 0xffee, 0, read_vector);
	if (cpu.irq_ack != nullptr)
		cpu.irq_ack(G65816_LINE_IRQ);
	cpu.irq_input = 0;
	cpu.stop_bits &= ~1u;
}

// NMI entry, made at once inside set-line. It sets I like every other entry, so that
// a pending IRQ cannot preempt the NMI handler.
template<int MODE> void g65816_take_nmi()
{
	interrupt_entry<MODE>(EMU<MODE> ? 0xfffa : 0xffea, 0, rd);
	if (cpu.irq_ack != nullptr)
		cpu.irq_ack(G65816_LINE_NMI);
}

template<int MODE> inline void check_irq()
{
	if (!(cpu.stop_bits & 2) && cpu.irq_input && !cpu.p_i)
		g65816_take_irq<MODE>();
}

// Instructions of one mode set until the budget is spent or the mode changes. An IRQ
// taken on entry is charged to this call.
template<int MODE> int execute(int cycles)
{
	g65816_icount = cycles;
	check_irq<MODE>();
	if (cpu.stop_bits)
		return cycles;
	do
	{
		check_irq<MODE>();
		// the opcode fetch wraps inside the program bank
		cpu.op_pc = cpu.reg_pc & 0xffff;
		cpu.reg_pc = cpu.op_pc + 1;
		cpu.cur_opcode = rd(cpu.reg_pb | cpu.op_pc);
		cpu.opcode_table[cpu.cur_opcode]();
	} while (g65816_icount > 0 && g65816_current_mode() == MODE);
	return cycles - g65816_icount;
}

template<int MODE> void set_line(int line, int state)
{
	switch (line)
	{
		case G65816_LINE_IRQ:
			if (state == 0)
			{
				cpu.irq_input = 0;
				return;
			}
			if (state == 1 || state == 2)
				cpu.irq_input = 1;
			// with IRQs masked a WAI ends without an interrupt entry
			if (cpu.p_i && (cpu.stop_bits & 1))
				cpu.stop_bits &= ~1u;
			return;

		case G65816_LINE_NMI:
			if (state == 0)
			{
				cpu.nmi_input = 0;
				return;
			}
			if (cpu.nmi_input)
				return;
			// a pulse leaves the line clear, so that every pulse is a new edge
			cpu.nmi_input = state == 3 ? 0 : 1;
			cpu.stop_bits &= ~1u;
			if (cpu.stop_bits == 0)
				g65816_take_nmi<MODE>();
			return;

		case G65816_LINE_SO:
			cpu.p_v = 0x80;
			return;

		case G65816_LINE_ABORT:
		case G65816_LINE_RDY:
		case G65816_LINE_RESET:
			return;

		default:
			cpu.irq_input = 1;
			return;
	}
}

template<int MODE> uint32_t get_reg(int regnum)
{
	switch (regnum)
	{
		case G65816_PC:
		case G65816_GENERIC_PC: return cpu.reg_pc & 0xffff;
		case G65816_S:
		case G65816_GENERIC_SP: return cpu.reg_s;
		case G65816_P: return g65816_compose_p();
		case G65816_A: return cpu.reg_a | cpu.reg_b;
		case G65816_X: return cpu.reg_x;
		case G65816_Y: return cpu.reg_y;
		case G65816_PB: return cpu.reg_pb >> 16;
		case G65816_DB: return cpu.reg_db >> 16;
		case G65816_D: return cpu.reg_d;
		case G65816_E: return cpu.e_mode;
		case G65816_NMI_STATE: return cpu.nmi_input;
		case G65816_IRQ_STATE: return cpu.irq_input;
		case G65816_GENERIC_PREVIOUSPC: return cpu.op_pc;
		default: return 0;
	}
}

template<int MODE> void set_reg(int regnum, uint32_t value)
{
	switch (regnum)
	{
		case G65816_PC:
		case G65816_GENERIC_PC: cpu.reg_pc = value & 0xffff; break;
		case G65816_S:
		case G65816_GENERIC_SP: cpu.reg_s = step_s<MODE>(value, 0); break;
		case G65816_P: g65816_set_p<MODE>(value & 0xff); break;
		case G65816_A:
			if constexpr (M16<MODE>)
				cpu.reg_a = value & 0xffff;
			else
			{
				cpu.reg_a = value & 0xff;
				cpu.reg_b = value & 0xff00;
			}
			break;
		case G65816_X: cpu.reg_x = value & MASK<XW<MODE>>; break;
		case G65816_Y: cpu.reg_y = value & MASK<XW<MODE>>; break;
		case G65816_PB: cpu.reg_pb = (value & 0xff) << 16; break;
		case G65816_DB: cpu.reg_db = (value & 0xff) << 16; break;
		case G65816_D: cpu.reg_d = value & 0xffff; break;
		case G65816_NMI_STATE: cpu.set_line_fn(G65816_LINE_NMI, value != 0); break;
		case G65816_IRQ_STATE: cpu.set_line_fn(G65816_LINE_IRQ, value != 0); break;
		default: break;
	}
}

// The set of mode 4 when nothing is installed yet (before the first reset).
void ensure_mode_set()
{
	if (cpu.get_reg_fn == nullptr)
	{
		cpu.opcode_table = g65816_opcodes_by_mode[G65816_MODE_EMULATION];
		cpu.get_reg_fn = g65816_get_reg_by_mode[G65816_MODE_EMULATION];
		cpu.set_reg_fn = g65816_set_reg_by_mode[G65816_MODE_EMULATION];
		cpu.set_line_fn = g65816_set_line_by_mode[G65816_MODE_EMULATION];
		cpu.execute_fn = g65816_execute_by_mode[G65816_MODE_EMULATION];
	}
}

}   // anonymous namespace

const g65816_execute_func g65816_execute_by_mode[G65816_MODE_COUNT] =
	{ execute<0>, execute<1>, execute<2>, execute<3>, execute<4> };
const g65816_set_line_func g65816_set_line_by_mode[G65816_MODE_COUNT] =
	{ set_line<0>, set_line<1>, set_line<2>, set_line<3>, set_line<4> };
const g65816_get_reg_func g65816_get_reg_by_mode[G65816_MODE_COUNT] =
	{ get_reg<0>, get_reg<1>, get_reg<2>, get_reg<3>, get_reg<4> };
const g65816_set_reg_func g65816_set_reg_by_mode[G65816_MODE_COUNT] =
	{ set_reg<0>, set_reg<1>, set_reg<2>, set_reg<3>, set_reg<4> };
const g65816_opcode_handler *const g65816_opcodes_by_mode[G65816_MODE_COUNT] =
	{ g65816_opcodes_m0.data(), g65816_opcodes_m1.data(), g65816_opcodes_m2.data(), g65816_opcodes_m3.data(), g65816_opcodes_m4.data() };

int g65816_current_mode()
{
	return cpu.e_mode ? G65816_MODE_EMULATION : int(((cpu.p_m & 0x20) | (cpu.p_x & 0x10)) >> 4);
}

void g65816_select_mode_set()
{
	const int mode = g65816_current_mode();
	cpu.opcode_table = g65816_opcodes_by_mode[mode];
	cpu.get_reg_fn = g65816_get_reg_by_mode[mode];
	cpu.set_reg_fn = g65816_set_reg_by_mode[mode];
	cpu.set_line_fn = g65816_set_line_by_mode[mode];
	cpu.execute_fn = g65816_execute_by_mode[mode];
}

uint32_t g65816_compose_p()
{
	return (cpu.p_n & 0x80) | ((cpu.p_v >> 1) & 0x40) | cpu.p_m | cpu.p_x | cpu.p_d | cpu.p_i |
	       (cpu.p_z == 0 ? 2 : 0) | ((cpu.p_c >> 8) & 1);
}

/***************************************************************************
    INIT, RESET, EXECUTE, CONTEXT, SAVE STATES
***************************************************************************/

namespace {

// A loaded state runs on the mode set its flags select.
void g65816_postload()
{
	cpu.e_mode &= 1;
	cpu.p_m &= 0x20;
	cpu.p_x = cpu.e_mode ? 0x10 : cpu.p_x & 0x10;
	if (cpu.e_mode)
		cpu.p_m = 0x20;
	cpu.reg_pb &= 0xff0000;
	cpu.reg_db &= 0xff0000;
	g65816_select_mode_set();
}

void g65816_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	// every CPU starts from a zero context, whatever an earlier machine left in it
	memset(&cpu, 0, sizeof(cpu));
	cpu.irq_ack = irqcallback;
	// the emulation set until the first reset, so that set_info finds functions
	ensure_mode_set();

	static const struct { const char *name; uint32_t g65816_state::*field; } items[] =
	{
		{ "reg_a", &g65816_state::reg_a }, { "reg_b", &g65816_state::reg_b },
		{ "reg_x", &g65816_state::reg_x }, { "reg_y", &g65816_state::reg_y },
		{ "reg_s", &g65816_state::reg_s }, { "reg_pc", &g65816_state::reg_pc },
		{ "op_pc", &g65816_state::op_pc }, { "reg_pb", &g65816_state::reg_pb },
		{ "reg_db", &g65816_state::reg_db }, { "reg_d", &g65816_state::reg_d },
		{ "e_mode", &g65816_state::e_mode }, { "p_m", &g65816_state::p_m },
		{ "p_x", &g65816_state::p_x }, { "p_n", &g65816_state::p_n },
		{ "p_v", &g65816_state::p_v }, { "p_d", &g65816_state::p_d },
		{ "p_i", &g65816_state::p_i }, { "p_z", &g65816_state::p_z },
		{ "p_c", &g65816_state::p_c }, { "irq_input", &g65816_state::irq_input },
		{ "nmi_input", &g65816_state::nmi_input }, { "cur_opcode", &g65816_state::cur_opcode },
		{ "stop_bits", &g65816_state::stop_bits }
	};
	for (const auto &item : items)
		state_save_register_memory("g65816", index, item.name, &(cpu.*item.field), 4, 1);
	state_save_register_limits(&cpu.e_mode, 0u, 1u);
	state_save_register_limits(&cpu.stop_bits, 0u, 3u);
	state_save_register_postload(g65816_postload);
}

void g65816_reset()
{
	cpu.stop_bits = 0;
	cpu.reg_x &= 0xff;
	cpu.reg_y &= 0xff;
	cpu.reg_d = 0;
	cpu.reg_pb = 0;
	cpu.reg_db = 0;
	if (cpu.p_m == 0)
		split_accumulator();
	cpu.p_x = 0x10;
	cpu.p_m = 0x20;
	cpu.e_mode = 1;
	g65816_select_mode_set();
	cpu.p_i = 4;
	cpu.p_d = 0;
	cpu.p_z = 1;
	cpu.reg_s = 0x01ff;
	cpu.irq_input = 0;
	cpu.nmi_input = 0;
	uint32_t low = rd(0xfffc);
	cpu.reg_pc = low | rd(0xfffd) << 8;
}

void g65816_exit() {}

int g65816_execute(int cycles)
{
	return cpu.execute_fn(cycles);
}

void g65816_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &cpu, sizeof(cpu));
}

void g65816_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&cpu, src, sizeof(cpu));
}

int g65816_opcode_read_hook(uint32_t address, int, uint64_t *value)
{
	*value = rd(address);
	return 1;
}

/***************************************************************************
    SET_INFO
***************************************************************************/

void g65816_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t value = uint32_t(info->i);
	ensure_mode_set();
	switch (state)
	{
		case CPUINFO_INT_SP:
			cpu.reg_s = cpu.e_mode ? 0x100 | (value & 0xff) : value & 0xffff;
			break;
		case CPUINFO_INT_PC:
			cpu.reg_pc = value & 0xffff;
			cpu.reg_pb = value & 0xff0000;
			memory_set_opbase(cpu.reg_pb | cpu.reg_pc);
			break;
		default:
			if (state >= CPUINFO_INT_INPUT_STATE + G65816_LINE_IRQ && state <= CPUINFO_INT_INPUT_STATE + G65816_LINE_RESET)
				cpu.set_line_fn(int(state - CPUINFO_INT_INPUT_STATE), int(value));
			else if (state >= CPUINFO_INT_REGISTER + G65816_PC && state <= CPUINFO_INT_REGISTER + G65816_IRQ_STATE)
				cpu.set_reg_fn(int(state - CPUINFO_INT_REGISTER), value);
			else if (state == CPUINFO_PTR_G65816_READVECTOR_CALLBACK)
				cpu.vector_hook = reinterpret_cast<read8_handler>(info->f);
			break;
	}
}

}   // anonymous namespace

/***************************************************************************
    GET_INFO
***************************************************************************/

void g65816_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(g65816_state); break;
		// lines 0 to 6, so that the interface passes IRQ (1) and NMI (2) through
		case CPUINFO_INT_INPUT_LINES: info->i = G65816_LINE_RESET + 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 20; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 24; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;

		case CPUINFO_INT_SP: info->i = cpu.reg_s; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + G65816_PC: info->i = cpu.reg_pb | (cpu.reg_pc & 0xffff); break;
		case CPUINFO_INT_INPUT_STATE + G65816_LINE_IRQ: info->i = cpu.irq_input; break;
		case CPUINFO_INT_INPUT_STATE + G65816_LINE_NMI: info->i = cpu.nmi_input; break;
		case CPUINFO_INT_INPUT_STATE + G65816_LINE_ABORT:
		case CPUINFO_INT_INPUT_STATE + G65816_LINE_SO:
		case CPUINFO_INT_INPUT_STATE + G65816_LINE_RDY:
		case CPUINFO_INT_INPUT_STATE + G65816_LINE_RESET: info->i = 0; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(g65816_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(g65816_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(g65816_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(g65816_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(g65816_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(g65816_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(g65816_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_READOP: info->f = cpuinfo_fct(g65816_opcode_read_hook); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &g65816_icount; break;
		case CPUINFO_PTR_G65816_READVECTOR_CALLBACK: info->f = reinterpret_cast<genf *>(cpu.vector_hook); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("G65C816"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("6500"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("0.94"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/g65816/g65816"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				const bool set[8] = { (cpu.p_n & 0x80) != 0, (cpu.p_v & 0x80) != 0, cpu.p_m != 0, cpu.p_x != 0,
				                      cpu.p_d != 0, cpu.p_i != 0, cpu.p_z == 0, (cpu.p_c & 0x100) != 0 };
				static const char names[] = "NVMXDIZC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = set[bit] ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + G65816_PC: cpuinfo_set_text(info, "PC:%06X", cpu.reg_pb | (cpu.reg_pc & 0xffff)); break;
		case CPUINFO_STR_REGISTER + G65816_S: cpuinfo_set_text(info, "S:%04X", cpu.reg_s); break;
		case CPUINFO_STR_REGISTER + G65816_P: cpuinfo_set_text(info, "P:%02X", g65816_compose_p()); break;
		case CPUINFO_STR_REGISTER + G65816_A: cpuinfo_set_text(info, "A:%04X", cpu.reg_a | cpu.reg_b); break;
		case CPUINFO_STR_REGISTER + G65816_X: cpuinfo_set_text(info, "X:%04X", cpu.reg_x); break;
		case CPUINFO_STR_REGISTER + G65816_Y: cpuinfo_set_text(info, "Y:%04X", cpu.reg_y); break;
		case CPUINFO_STR_REGISTER + G65816_PB: cpuinfo_set_text(info, "PB:%02X", cpu.reg_pb >> 16); break;
		case CPUINFO_STR_REGISTER + G65816_DB: cpuinfo_set_text(info, "DB:%02X", cpu.reg_db >> 16); break;
		case CPUINFO_STR_REGISTER + G65816_D: cpuinfo_set_text(info, "D:%04X", cpu.reg_d); break;
		case CPUINFO_STR_REGISTER + G65816_E: cpuinfo_set_text(info, "E:%d", cpu.e_mode); break;
		case CPUINFO_STR_REGISTER + G65816_NMI_STATE: cpuinfo_set_text(info, "NMI:%X", cpu.nmi_input); break;
		case CPUINFO_STR_REGISTER + G65816_IRQ_STATE: cpuinfo_set_text(info, "IRQ:%X", cpu.irq_input); break;

		default:
			if (state >= CPUINFO_INT_REGISTER + G65816_S && state <= CPUINFO_INT_REGISTER + G65816_IRQ_STATE)
			{
				ensure_mode_set();
				info->i = cpu.get_reg_fn(int(state - CPUINFO_INT_REGISTER));
			}
			break;
	}
}

CPU_TYPE_REGISTRATION(CPU_G65816, g65816_get_info);
