// M37710 core shell: the live record, the execute loop, input lines, register access,
// the status byte and the mode switch, init, reset, save states and the info functions.
// The on-chip register block, timers and interrupt controller are in m37710periph.cpp.
#include <cstring>

#include "m37710ops.h"
#include "m37710periph.h"
#include "kivo.h"
#include "state.h"

using namespace m37710ops;

m37710i_cpu_struct m37710i_cpu;
int m37710_icount;

namespace {

constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
constexpr int DATA = ADDRESS_SPACE_DATA;
constexpr int IO = ADDRESS_SPACE_IO;

const char *const credits = "M37710 core\nfour mode sets from one instruction definition";

// Instructions of the current mode set until the budget is spent; the map is taken
// from the record for every opcode, so a mode change takes effect at once.
int execute(int cycles)
{
	if (cpu.stopped)
		return cycles;
	m37710_icount = cycles;
	do
	{
		cpu.ppc = cpu.pc;
		cpu.pc++;
		cpu.ir = rd8(cpu.pb | cpu.ppc);
		cpu.opcodes[cpu.ir]();
	} while (m37710_icount > 0);
	return cycles - m37710_icount;
}

uint32_t get_reg(int regnum)
{
	switch (regnum)
	{
		case M37710_PC: return cpu.pc;
		case M37710_S: return cpu.s;
		case M37710_P: return m37710i_get_reg_p();
		case M37710_A: return cpu.a | cpu.b;
		case M37710_B: return cpu.ba | cpu.bb;
		case M37710_X: return cpu.x;
		case M37710_Y: return cpu.y;
		case M37710_PB: return cpu.pb >> 16;
		case M37710_DB: return cpu.db >> 16;
		case M37710_D: return cpu.d;
		case M37710_IRQ_STATE: return cpu.line_irq;
		default: return 0;
	}
}

}   // anonymous namespace

const m37710_opcode_handler *const m37710i_opcodes[M37710_MODE_COUNT] =
	{ m37710i_opcodes_m0.data(), m37710i_opcodes_m1.data(), m37710i_opcodes_m2.data(), m37710i_opcodes_m3.data() };
const m37710_opcode_handler *const m37710i_opcodes42[M37710_MODE_COUNT] =
	{ m37710i_opcodes42_m0.data(), m37710i_opcodes42_m1.data(), m37710i_opcodes42_m2.data(), m37710i_opcodes42_m3.data() };
const m37710_opcode_handler *const m37710i_opcodes89[M37710_MODE_COUNT] =
	{ m37710i_opcodes89_m0.data(), m37710i_opcodes89_m1.data(), m37710i_opcodes89_m2.data(), m37710i_opcodes89_m3.data() };
const m37710_execute_func m37710i_execute[M37710_MODE_COUNT] = { execute, execute, execute, execute };
const m37710_set_line_func m37710i_set_line[M37710_MODE_COUNT] =
	{ m37710i_line_change, m37710i_line_change, m37710i_line_change, m37710i_line_change };
const m37710_get_reg_func m37710i_get_reg[M37710_MODE_COUNT] = { get_reg, get_reg, get_reg, get_reg };
const m37710_set_reg_func m37710i_set_reg[M37710_MODE_COUNT] =
	{ m37710i_set_reg_m0, m37710i_set_reg_m1, m37710i_set_reg_m2, m37710i_set_reg_m3 };

void m37710i_select_mode_set()
{
	const int k = int(((cpu.flag_m & 0x20) | (cpu.flag_x & 0x10)) >> 4);
	cpu.opcodes = m37710i_opcodes[k];
	cpu.opcodes42 = m37710i_opcodes42[k];
	cpu.opcodes89 = m37710i_opcodes89[k];
	cpu.execute = m37710i_execute[k];
	cpu.set_line = m37710i_set_line[k];
	cpu.get_reg = m37710i_get_reg[k];
	cpu.set_reg = m37710i_set_reg[k];
}

uint32_t m37710i_get_reg_p()
{
	return (cpu.flag_n & 0x80) | ((cpu.flag_v >> 1) & 0x40) | cpu.flag_m | cpu.flag_x | cpu.flag_d | cpu.flag_i |
	       (cpu.flag_z == 0 ? 2 : 0) | ((cpu.flag_c >> 8) & 1);
}

// Setting M splits A and B into their low bytes and high bytes in place; clearing it
// joins them. X and Y keep all their bits when X is set.
void m37710i_set_reg_p(uint32_t value)
{
	cpu.flag_n = value;
	cpu.flag_v = value << 1;
	cpu.flag_d = value & 8;
	cpu.flag_z = !(value & 2);
	cpu.flag_c = value << 8;
	if (!cpu.flag_m && (value & 0x20))
	{
		cpu.b = cpu.a & 0xff00;
		cpu.a &= 0xff;
		cpu.bb = cpu.ba & 0xff00;
		cpu.ba &= 0xff;
		cpu.flag_m = 0x20;
	}
	else if (cpu.flag_m && !(value & 0x20))
	{
		cpu.a |= cpu.b;
		cpu.ba |= cpu.bb;
		cpu.b = 0;
		cpu.bb = 0;
		cpu.flag_m = 0;
	}
	cpu.flag_x = value & 0x10;
	m37710i_select_mode_set();
	cpu.flag_i = value & 4;
}

void m37710i_interrupt_entry(uint32_t level, uint32_t vector)
{
	charge(8);
	push8(cpu.pb >> 16);
	push8((cpu.pc >> 8) & 0xff);
	push8(cpu.pc & 0xff);
	push8(cpu.ipl & 0xff);
	push8(m37710i_get_reg_p());
	cpu.ipl = level;
	cpu.flag_i = 4;
	cpu.pb = 0;
	uint32_t low = rd8(vector);
	cpu.pc = low | rd8(vector + 1) << 8;
}

void m37710i_unimplemented()
{
	fatalerror("M37710: UNIMPLEMENTED OPCODE!  K=%x PC=%x", unsigned(cpu.pb), unsigned(cpu.ppc));
}

/***************************************************************************
    INIT, RESET, EXECUTE, CONTEXT, SAVE STATES
***************************************************************************/

namespace {

// A loaded state runs on the mode set of its M and X bits; only 16 lines exist.
void m37710_restore_state()
{
	cpu.flag_m &= 0x20;
	cpu.flag_x &= 0x10;
	cpu.line_irq &= 0xffff;
	m37710i_select_mode_set();
}

void m37710_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	// every CPU starts from a zero record, whatever an earlier machine left in it
	memset(&cpu, 0, sizeof(cpu));
	cpu.irq_callback = irqcallback;
	m37710i_select_mode_set();
	m37710i_timers_init();

	static const struct { const char *name; uint32_t m37710i_cpu_struct::*field; } items[] =
	{
		{ "m37710i_cpu.a", &m37710i_cpu_struct::a }, { "m37710i_cpu.b", &m37710i_cpu_struct::b },
		{ "m37710i_cpu.ba", &m37710i_cpu_struct::ba }, { "m37710i_cpu.bb", &m37710i_cpu_struct::bb },
		{ "m37710i_cpu.x", &m37710i_cpu_struct::x }, { "m37710i_cpu.y", &m37710i_cpu_struct::y },
		{ "m37710i_cpu.s", &m37710i_cpu_struct::s }, { "m37710i_cpu.pc", &m37710i_cpu_struct::pc },
		{ "m37710i_cpu.ppc", &m37710i_cpu_struct::ppc }, { "m37710i_cpu.pb", &m37710i_cpu_struct::pb },
		{ "m37710i_cpu.db", &m37710i_cpu_struct::db }, { "m37710i_cpu.d", &m37710i_cpu_struct::d },
		{ "m37710i_cpu.flag_e", &m37710i_cpu_struct::flag_e }, { "m37710i_cpu.flag_m", &m37710i_cpu_struct::flag_m },
		{ "m37710i_cpu.flag_x", &m37710i_cpu_struct::flag_x }, { "m37710i_cpu.flag_n", &m37710i_cpu_struct::flag_n },
		{ "m37710i_cpu.flag_v", &m37710i_cpu_struct::flag_v }, { "m37710i_cpu.flag_d", &m37710i_cpu_struct::flag_d },
		{ "m37710i_cpu.flag_i", &m37710i_cpu_struct::flag_i }, { "m37710i_cpu.flag_z", &m37710i_cpu_struct::flag_z },
		{ "m37710i_cpu.flag_c", &m37710i_cpu_struct::flag_c }, { "m37710i_cpu.line_irq", &m37710i_cpu_struct::line_irq },
		{ "m37710i_cpu.ipl", &m37710i_cpu_struct::ipl }, { "m37710i_cpu.ir", &m37710i_cpu_struct::ir },
		{ "m37710i_cpu.im", &m37710i_cpu_struct::im }, { "m37710i_cpu.im2", &m37710i_cpu_struct::im2 },
		{ "m37710i_cpu.im3", &m37710i_cpu_struct::im3 }, { "m37710i_cpu.im4", &m37710i_cpu_struct::im4 },
		{ "m37710i_cpu.irq_delay", &m37710i_cpu_struct::irq_delay }, { "m37710i_cpu.irq_level", &m37710i_cpu_struct::irq_level },
		{ "m37710i_cpu.stopped", &m37710i_cpu_struct::stopped }
	};
	for (const auto &item : items)
		state_save_register_memory("M377xx", index, item.name, &(cpu.*item.field), 4, 1);
	state_save_register_memory("M377xx", index, "m37710i_cpu.m37710_regs", cpu.m37710_regs, 1, 128);
	for (int i = 0; i < 8; i++)
	{
		char name[48];
		snprintf(name, sizeof(name), "m37710i_cpu.reload[%d].seconds", i);
		state_save_register_memory("M377xx", index, name, &cpu.reload[i].seconds, 4, 1);
		snprintf(name, sizeof(name), "m37710i_cpu.reload[%d].attoseconds", i);
		state_save_register_memory("M377xx", index, name, &cpu.reload[i].attoseconds, 8, 1);
		state_save_register_time_limits(&cpu.reload[i]);
	}
	state_save_register_postload(m37710_restore_state);
}

void m37710_reset()
{
	cpu.stopped = 0;
	cpu.x &= 0xff;
	cpu.y &= 0xff;
	cpu.d = 0;
	cpu.pb = 0;
	cpu.db = 0;
	if (cpu.flag_m == 0)
	{
		cpu.b = cpu.a & 0xff00;
		cpu.a &= 0xff;
	}
	cpu.flag_i = 4;
	cpu.flag_z = 1;
	cpu.irq_delay = 0;
	cpu.flag_m = 0;
	cpu.flag_x = 0;
	cpu.flag_d = 0;
	cpu.line_irq = 0;
	cpu.s = 0x1ff;
	m37710i_select_mode_set();
	uint32_t low = rd8(0xfffe);
	cpu.pc = low | rd8(0xffff) << 8;
}

void m37710_exit() {}

// The interrupt check comes first; the cycles of an entry it makes count in this call.
int m37710_execute(int cycles)
{
	m37710_icount = 0;
	m37710i_update_irqs();
	const int entry = -m37710_icount;
	return cpu.execute(cycles - entry) + entry;
}

void m37710_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &cpu, sizeof(cpu));
}

void m37710_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&cpu, src, sizeof(cpu));
}

void m37710_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t value = uint32_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: cpu.s = value & 0xffff; break;
		case CPUINFO_INT_PC:
			cpu.pb = value & 0xff0000;
			cpu.pc = value & 0xffff;
			memory_set_opbase(cpu.pb | cpu.pc);
			break;
		case CPUINFO_INT_INPUT_STATE + M37710_LINE_ADC:
		case CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ2:
		case CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ1:
		case CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ0:
			cpu.set_line(int(state - CPUINFO_INT_INPUT_STATE), int(value));
			break;
		case CPUINFO_INT_REGISTER + M37710_P:
			m37710i_set_reg_p(value & 0xff);
			cpu.ipl = (value >> 8) & 0xff;
			break;
		case CPUINFO_INT_REGISTER + M37710_B:
			break;
		default:
			if (state >= CPUINFO_INT_INPUT_STATE + M37710_LINE_TIMER_A0_TICK && state < CPUINFO_INT_INPUT_STATE + M37710_LINE_COUNT)
				m37710i_external_tick(int(state - CPUINFO_INT_INPUT_STATE - M37710_LINE_TIMER_A0_TICK), int(value));
			else if (state >= CPUINFO_INT_REGISTER + M37710_PC && state <= CPUINFO_INT_REGISTER + M37710_IRQ_STATE)
				cpu.set_reg(int(state - CPUINFO_INT_REGISTER), value);
			break;
	}
}

}   // anonymous namespace

/***************************************************************************
    GET_INFO
***************************************************************************/

void m37710_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(m37710i_cpu_struct); break;
		case CPUINFO_INT_INPUT_LINES: info->i = M37710_LINE_COUNT; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 6; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 20; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 24; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;

		case CPUINFO_INT_SP: info->i = cpu.s; break;
		case CPUINFO_INT_PC: info->i = cpu.pb | cpu.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = cpu.ppc; break;
		case CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ2:
		case CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ1:
		case CPUINFO_INT_INPUT_STATE + M37710_LINE_IRQ0:
		case CPUINFO_INT_INPUT_STATE + 20: info->i = 0; break;
		case CPUINFO_INT_REGISTER + M37710_P: info->i = m37710i_get_reg_p() | cpu.ipl << 8; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m37710_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(m37710_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(m37710_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m37710_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m37710_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(m37710_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m37710_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &m37710_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + PROGRAM: info->f = cpuinfo_fct(construct_map_m37710_internal_map); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + DATA:
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + IO: info->f = nullptr; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M37710"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("M7700"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.2"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m37710/m37710.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				const bool set[8] = { (cpu.flag_n & 0x80) != 0, (cpu.flag_v & 0x80) != 0, cpu.flag_m != 0, cpu.flag_x != 0,
				                      cpu.flag_d != 0, cpu.flag_i != 0, cpu.flag_z == 0, (cpu.flag_c & 0x100) != 0 };
				static const char names[] = "NVMXDIZC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = set[bit] ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + M37710_PC: cpuinfo_set_text(info, "PC:%04X", cpu.pc); break;
		case CPUINFO_STR_REGISTER + M37710_S: cpuinfo_set_text(info, "S:%04X", cpu.s); break;
		case CPUINFO_STR_REGISTER + M37710_P: cpuinfo_set_text(info, "P:%04X", cpu.ipl << 8 | m37710i_get_reg_p()); break;
		case CPUINFO_STR_REGISTER + M37710_A: cpuinfo_set_text(info, "A:%04X", cpu.a | cpu.b); break;
		case CPUINFO_STR_REGISTER + M37710_B: cpuinfo_set_text(info, "B:%04X", cpu.ba | cpu.bb); break;
		case CPUINFO_STR_REGISTER + M37710_X: cpuinfo_set_text(info, "X:%04X", cpu.x); break;
		case CPUINFO_STR_REGISTER + M37710_Y: cpuinfo_set_text(info, "Y:%04X", cpu.y); break;
		case CPUINFO_STR_REGISTER + M37710_PB: cpuinfo_set_text(info, "PB:%02X", cpu.pb >> 16); break;
		case CPUINFO_STR_REGISTER + M37710_DB: cpuinfo_set_text(info, "DB:%02X", cpu.db >> 16); break;
		case CPUINFO_STR_REGISTER + M37710_D: cpuinfo_set_text(info, "D:%04X", cpu.d); break;
		case CPUINFO_STR_REGISTER + M37710_E: cpuinfo_set_text(info, "E:%d", cpu.flag_e); break;
		case CPUINFO_STR_REGISTER + M37710_IRQ_STATE: cpuinfo_set_text(info, "IRQ:%X", cpu.line_irq); break;

		default:
			if (state >= CPUINFO_INT_REGISTER + M37710_PC && state <= CPUINFO_INT_REGISTER + M37710_IRQ_STATE && cpu.get_reg != nullptr)
				info->i = cpu.get_reg(int(state - CPUINFO_INT_REGISTER));
			break;
	}
}

void m37702_get_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_STR_NAME)
		info->s = const_cast<char *>("M37702");
	else
		m37710_get_info(state, info);
}

CPU_TYPE_REGISTRATION(CPU_M37710, m37710_get_info);
CPU_TYPE_REGISTRATION(CPU_M37702, m37702_get_info);
