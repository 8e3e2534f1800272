// 6502 family core frame: the live record, the execute loops, interrupt entry, the
// input lines, reset, the 6510 port and the info functions of the nine CPU types.
#include <cstdio>
#include <cstring>

#include "cpuint.h"
#include "m6502ops.h"
#include "state.h"

using namespace m6502ops;

// Space numbers as plain integers, to add to selectors.
constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
constexpr int DATA = ADDRESS_SPACE_DATA;
constexpr int IO = ADDRESS_SPACE_IO;

m6502_context m6502ops::cpu;
int32_t m6502_icount;

namespace {

const char *const credits_common = "6502 family core\nNMOS, 6510, 65C02 and N2A03 instruction sets with bus-accurate dummy cycles";
const char *const credits_65sc02 = "6502 family core\n65SC02 variant of the 65C02 instruction set";
const char *const credits_deco16 = "6502 family core\nDECO CPU16 instruction set";

// The three shapes of the execute loop and of interrupt entry.
enum loop_kind { LOOP_NMOS, LOOP_CMOS, LOOP_DECO16 };

// IRQ entry: 7 cycles, 2 of them internal.
template<loop_kind L>
void take_irq()
{
	cpu.ea = L == LOOP_DECO16 ? 0xfff2 : 0xfffe;
	m6502_icount -= 2;
	interrupt_push(0, L == LOOP_CMOS);
	if constexpr (L == LOOP_DECO16)
		load_vector(0xfff3, 0xfff2);
	else
		load_vector(cpu.ea, uint16_t(cpu.ea + 1));
	if (cpu.irq_callback != nullptr)
		(*cpu.irq_callback)(0);
}

template<loop_kind L>
inline void check_pending_irq()
{
	if (!(cpu.p & F_I))
		take_irq<L>();
	cpu.pending_irq = 0;
}

// NMOS: an IRQ is checked before each opcode fetch and again after the instruction.
// CMOS and DECO CPU16: only after each instruction.
template<loop_kind L>
int execute(int cycles)
{
	m6502_icount = cycles;
	set_opbase();
	do
	{
		cpu.prev_pc = cpu.pc;
		if constexpr (L == LOOP_NMOS)
		{
			if (cpu.pending_irq)
				check_pending_irq<L>();
		}
		uint8_t op = read_opcode();
		(*cpu.opcode_table[op])();
		if constexpr (L != LOOP_NMOS)
		{
			if (cpu.pending_irq)
				check_pending_irq<L>();
		}
		if (cpu.after_cli)
		{
			cpu.after_cli = 0;
			if (cpu.irq_state)
				cpu.pending_irq = 1;
		}
		else if (cpu.pending_irq)
			check_pending_irq<L>();
	} while (m6502_icount > 0);
	return cycles - m6502_icount;
}

// NMI entry, taken as soon as the line rises, also between execute calls.
template<loop_kind L>
void take_nmi()
{
	if constexpr (L == LOOP_DECO16)
	{
		cpu.ea = 0xfff4;
		m6502_icount -= 7;
		interrupt_push(0, false);
		load_vector(0xfff5, 0xfff4);
	}
	else
	{
		cpu.ea = 0xfffa;
		m6502_icount -= 2;
		interrupt_push(0, L == LOOP_CMOS);
		load_vector(0xfffa, 0xfffb);
	}
}

template<loop_kind L>
void set_irq_line(int line, int state)
{
	if (line == LINE_NMI)
	{
		if (cpu.nmi_state == state)
			return;
		cpu.nmi_state = uint8_t(state);
		if (state != 0)
			take_nmi<L>();
	}
	else if (line == M6502_SET_OVERFLOW)
	{
		if (cpu.so_state && !state)
			cpu.p |= F_V;
		cpu.so_state = uint8_t(state);
	}
	else
	{
		cpu.irq_state = uint8_t(state);
		if (state != 0)
			cpu.pending_irq = 1;
	}
}

// Text answers go into the caller's buffer; a null buffer gets nothing.

}   // anonymous namespace

/***************************************************************************
    INIT, RESET, EXECUTE, CONTEXT
***************************************************************************/

void m6502_common_init(int index, cpu_irq_callback irqcallback, uint8_t subtype,
                       const m6502_opcode_handler *table, const char *module)
{
	memset(&cpu, 0, sizeof(cpu));
	cpu.subtype = subtype;
	cpu.opcode_table = table;
	cpu.irq_callback = irqcallback;
	cpu.read_indexed = program_read_byte_8;
	cpu.write_indexed = program_write_byte_8;

	state_save_register_memory(module, index, "m6502.pc.w.l", &cpu.pc, 2, 1);
	state_save_register_memory(module, index, "m6502.sp.w.l", &cpu.sp, 2, 1);
	state_save_register_memory(module, index, "m6502.p", &cpu.p, 1, 1);
	state_save_register_memory(module, index, "m6502.a", &cpu.a, 1, 1);
	state_save_register_memory(module, index, "m6502.x", &cpu.x, 1, 1);
	state_save_register_memory(module, index, "m6502.y", &cpu.y, 1, 1);
	state_save_register_memory(module, index, "m6502.pending_irq", &cpu.pending_irq, 1, 1);
	state_save_register_memory(module, index, "m6502.after_cli", &cpu.after_cli, 1, 1);
	state_save_register_memory(module, index, "m6502.nmi_state", &cpu.nmi_state, 1, 1);
	state_save_register_memory(module, index, "m6502.irq_state", &cpu.irq_state, 1, 1);
	state_save_register_memory(module, index, "m6502.so_state", &cpu.so_state, 1, 1);
	if (subtype == SUBTYPE_6510)
	{
		state_save_register_memory(module, index, "m6502.port", &cpu.port, 1, 1);
		state_save_register_memory(module, index, "m6502.ddr", &cpu.ddr, 1, 1);
	}
}

void m6502_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6502_common_init(index, irqcallback, SUBTYPE_6502, m6502_opcode_table.data(), "m6502");
}

void n2a03_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6502_common_init(index, irqcallback, SUBTYPE_2A03, n2a03_opcode_table.data(), "n2a03");
}

void m6510_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6502_common_init(index, irqcallback, SUBTYPE_6510, m6502_opcode_table.data(), "m6510");
}

void m65c02_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6502_common_init(index, irqcallback, SUBTYPE_65C02, m65c02_opcode_table.data(), "m65c02");
}

void m65sc02_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6502_common_init(index, irqcallback, SUBTYPE_65SC02, m65sc02_opcode_table.data(), "m65sc02");
}

void deco16_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6502_common_init(index, irqcallback, SUBTYPE_DECO16, deco16_opcode_table.data(), "deco16");
}

// Everything of a reset but loading pc.
static void reset_common()
{
	cpu.sp = 0x01ff;
	cpu.p = uint8_t((cpu.p & F_D) | F_T | F_B | F_I | F_Z);
	cpu.pending_irq = 0;
	cpu.after_cli = 0;
	cpu.nmi_state = 0;
	cpu.irq_state = 0;
	set_opbase();
}

void m6502_reset()
{
	uint8_t low = read_mem(0xfffc);
	uint8_t high = read_mem(0xfffd);
	cpu.pc = uint16_t(low | high << 8);
	reset_common();
}

void m6510_reset()
{
	m6502_reset();
	cpu.port = 0xff;
	cpu.ddr = 0x00;
}

void m65c02_reset()
{
	m6502_reset();
	cpu.p &= ~F_D;
}

void deco16_reset()
{
	uint8_t high = read_mem(0xfff0);
	uint8_t low = read_mem(0xfff1);
	cpu.pc = uint16_t(low | high << 8);
	reset_common();
	cpu.opcode_table = deco16_opcode_table.data();
	cpu.subtype = SUBTYPE_DECO16;
}

int m6502_execute(int cycles) { return execute<LOOP_NMOS>(cycles); }
int m65c02_execute(int cycles) { return execute<LOOP_CMOS>(cycles); }
int deco16_execute(int cycles) { return execute<LOOP_DECO16>(cycles); }
int m6509_execute(int cycles) { return execute<LOOP_NMOS>(cycles); }

void m6502_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &cpu, sizeof(cpu));
}

void m6502_set_context(void *src)
{
	if (src != nullptr)
	{
		memcpy(&cpu, src, sizeof(cpu));
		set_opbase();
	}
}

static void m6502_exit() {}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

void m6502_set_irq_line(int line, int state) { set_irq_line<LOOP_NMOS>(line, state); }
void deco16_set_irq_line(int line, int state) { set_irq_line<LOOP_DECO16>(line, state); }

// The 6509's set-overflow input is line 3; every line but 3 and NMI acts as IRQ.
void m6509_set_irq_line(int line, int state)
{
	if (line == M6509_SET_OVERFLOW)
		line = M6502_SET_OVERFLOW;
	else if (line != LINE_NMI)
		line = M6502_IRQ_LINE;
	set_irq_line<LOOP_NMOS>(line, state);
}

// The sound unit's interrupt acts on the live record, and only when that record is
// an N2A03: a live record of another 6502-family CPU is not the one that raised it.
void n2a03_irq()
{
	if (cpu.subtype != SUBTYPE_2A03)
		return;
	if (!(cpu.p & F_I))
		take_irq<LOOP_NMOS>();
	cpu.pending_irq = 0;
}

/***************************************************************************
    6510 FAMILY PORT
***************************************************************************/

uint8_t m6510_read_0000(offs_t offset)
{
	switch (offset)
	{
		case 0:
			return cpu.ddr;
		case 1:
		{
			uint8_t input = cpu.port_read != nullptr ? cpu.port_read(cpu.ddr) : 0;
			return uint8_t((cpu.port & cpu.ddr) | (input & ~cpu.ddr));
		}
		default:
			return 0;
	}
}

void m6510_write_0000(offs_t offset, uint8_t data)
{
	if (offset == 0)
		cpu.ddr = data;
	else if (offset == 1)
		cpu.port = data;
	if (cpu.port_write != nullptr)
		cpu.port_write(cpu.ddr, cpu.port & cpu.ddr);
}

ADDRESS_MAP_START(m6510_internal_map, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x0001) AM_READWRITE(m6510_read_0000, m6510_write_0000)
ADDRESS_MAP_END

/***************************************************************************
    SET_INFO
***************************************************************************/

void m6502_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE: m6502_set_irq_line(M6502_IRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + M6502_SET_OVERFLOW: m6502_set_irq_line(M6502_SET_OVERFLOW, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: m6502_set_irq_line(LINE_NMI, int(info->i)); break;

		case CPUINFO_INT_PC: cpu.pc = uint16_t(info->i); set_opbase(); break;
		case CPUINFO_INT_REGISTER + M6502_PC: cpu.pc = uint16_t(info->i); break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + M6502_S: cpu.sp = 0x0100 | uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6502_P: cpu.p = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6502_A: cpu.a = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6502_X: cpu.x = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6502_Y: cpu.y = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6502_EA: cpu.ea = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + M6502_ZP: cpu.zp = uint16_t(info->i); break;

		case CPUINFO_PTR_M6502_READINDEXED_CALLBACK: cpu.read_indexed = reinterpret_cast<read8_handler>(info->f); break;
		case CPUINFO_PTR_M6502_WRITEINDEXED_CALLBACK: cpu.write_indexed = reinterpret_cast<write8_handler>(info->f); break;
		default: break;
	}
}

void m6510_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_M6510_PORTREAD: cpu.port_read = reinterpret_cast<m6510_port_read_func>(info->f); break;
		case CPUINFO_PTR_M6510_PORTWRITE: cpu.port_write = reinterpret_cast<m6510_port_write_func>(info->f); break;
		default: m6502_set_info(state, info); break;
	}
}

void m65c02_set_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_INT_INPUT_STATE + LINE_NMI)
		set_irq_line<LOOP_CMOS>(LINE_NMI, int(info->i));
	else
		m6502_set_info(state, info);
}

void deco16_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE: deco16_set_irq_line(M6502_IRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + M6502_SET_OVERFLOW: deco16_set_irq_line(M6502_SET_OVERFLOW, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: deco16_set_irq_line(LINE_NMI, int(info->i)); break;
		default: m6502_set_info(state, info); break;
	}
}

/***************************************************************************
    GET_INFO
***************************************************************************/

void m6502_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(m6502_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 10; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;

		case CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE: info->i = cpu.irq_state; break;
		case CPUINFO_INT_INPUT_STATE + M6502_SET_OVERFLOW: info->i = cpu.so_state; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = cpu.nmi_state; break;

		case CPUINFO_INT_PREVIOUSPC: info->i = cpu.prev_pc; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + M6502_PC: info->i = cpu.pc; break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + M6502_S: info->i = uint8_t(cpu.sp); break;
		case CPUINFO_INT_REGISTER + M6502_P: info->i = cpu.p; break;
		case CPUINFO_INT_REGISTER + M6502_A: info->i = cpu.a; break;
		case CPUINFO_INT_REGISTER + M6502_X: info->i = cpu.x; break;
		case CPUINFO_INT_REGISTER + M6502_Y: info->i = cpu.y; break;
		case CPUINFO_INT_REGISTER + M6502_EA: info->i = cpu.ea; break;
		case CPUINFO_INT_REGISTER + M6502_ZP: info->i = cpu.zp; break;
		case CPUINFO_INT_REGISTER + M6502_SUBTYPE: info->i = cpu.subtype; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m6502_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(m6502_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(m6502_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6502_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m6502_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(m6502_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m6502_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &m6502_icount; break;
		case CPUINFO_PTR_M6502_READINDEXED_CALLBACK: info->f = reinterpret_cast<genf *>(cpu.read_indexed); break;
		case CPUINFO_PTR_M6502_WRITEINDEXED_CALLBACK: info->f = reinterpret_cast<genf *>(cpu.write_indexed); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6502"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Mostek 6502"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.2"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m6502/m6502"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_common); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "NVRBDIZC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (cpu.p & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + M6502_PC: cpuinfo_set_text(info, "PC:%04X", cpu.pc); break;
		case CPUINFO_STR_REGISTER + M6502_S: cpuinfo_set_text(info, "S:%02X", uint8_t(cpu.sp)); break;
		case CPUINFO_STR_REGISTER + M6502_P: cpuinfo_set_text(info, "P:%02X", cpu.p); break;
		case CPUINFO_STR_REGISTER + M6502_A: cpuinfo_set_text(info, "A:%02X", cpu.a); break;
		case CPUINFO_STR_REGISTER + M6502_X: cpuinfo_set_text(info, "X:%02X", cpu.x); break;
		case CPUINFO_STR_REGISTER + M6502_Y: cpuinfo_set_text(info, "Y:%02X", cpu.y); break;
		case CPUINFO_STR_REGISTER + M6502_EA: cpuinfo_set_text(info, "EA:%04X", cpu.ea); break;
		case CPUINFO_STR_REGISTER + M6502_ZP: cpuinfo_set_text(info, "ZP:%03X", cpu.zp); break;
		default: break;
	}
}

void n2a03_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(n2a03_init); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("N2A03"); break;
		default: m6502_get_info(state, info); break;
	}
}

void m6510_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_M6510_PORT: info->i = uint8_t((cpu.port & cpu.ddr) | ~cpu.ddr); break;
		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m6510_set_info); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6510_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m6510_reset); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + PROGRAM: info->f = cpuinfo_fct(construct_map_m6510_internal_map); break;
		case CPUINFO_PTR_M6510_PORTREAD: info->f = reinterpret_cast<genf *>(cpu.port_read); break;
		case CPUINFO_PTR_M6510_PORTWRITE: info->f = reinterpret_cast<genf *>(cpu.port_write); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6510"); break;
		default: m6502_get_info(state, info); break;
	}
}

void m6510t_get_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_STR_NAME)
		info->s = const_cast<char *>("M6510T");
	else
		m6510_get_info(state, info);
}

void m7501_get_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_STR_NAME)
		info->s = const_cast<char *>("M7501");
	else
		m6510_get_info(state, info);
}

void m8502_get_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_STR_NAME)
		info->s = const_cast<char *>("M8502");
	else
		m6510_get_info(state, info);
}

void m65c02_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m65c02_set_info); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m65c02_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m65c02_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m65c02_execute); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M65C02"); break;
		default: m6502_get_info(state, info); break;
	}
}

void m65sc02_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m65sc02_init); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M65SC02"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Metal Oxid Semiconductor MOS 6502"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0beta"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_65sc02); break;
		default: m65c02_get_info(state, info); break;
	}
}

void deco16_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 8; break;
		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(deco16_set_info); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(deco16_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(deco16_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(deco16_execute); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("DECO CPU16"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("DECO"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("0.1"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_deco16); break;
		default: m6502_get_info(state, info); break;
	}
}

// The types this file's cores answer for.
CPU_TYPE_REGISTRATION(CPU_M6502, m6502_get_info);
CPU_TYPE_REGISTRATION(CPU_M65C02, m65c02_get_info);
CPU_TYPE_REGISTRATION(CPU_M65SC02, m65sc02_get_info);
CPU_TYPE_REGISTRATION(CPU_M6510, m6510_get_info);
CPU_TYPE_REGISTRATION(CPU_M6510T, m6510t_get_info);
CPU_TYPE_REGISTRATION(CPU_M7501, m7501_get_info);
CPU_TYPE_REGISTRATION(CPU_M8502, m8502_get_info);
CPU_TYPE_REGISTRATION(CPU_N2A03, n2a03_get_info);
CPU_TYPE_REGISTRATION(CPU_DECO16, deco16_get_info);
