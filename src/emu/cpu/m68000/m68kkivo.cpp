// 68000 family host glue: the bus routines of the 16-bit and 32-bit buses, the entry
// points of the five CPU types and their info and set-info functions.
#include "m68kcpu.h"

#include <cstdio>

#include "memory.h"

/***************************************************************************
    MEMORY INTERFACE
***************************************************************************/

// Words of the instruction stream come from the opcode window (or through the
// accessors where the window cannot reach). Memory keeps bus words in host order, so
// on a 32-bit bus the word at an address sits at the other half of its long word.
uint16_t m68k_read_immediate_16(uint32_t address)
{
	const offs_t lane = active_address_space[ADDRESS_SPACE_PROGRAM].laneflip & ~offs_t(1);
	return opcode_read16(offs_t((address ^ m68k_memory_interface.opcode_xor) ^ lane));
}

uint32_t m68k_read_long_16bus(uint32_t address)
{
	const uint32_t high = program_read_word_16be(address);
	return high << 16 | program_read_word_16be(address + 2);
}

void m68k_write_long_16bus(uint32_t address, uint32_t data)
{
	program_write_word_16be(address, uint16_t(data >> 16));
	program_write_word_16be(address + 2, uint16_t(data));
}

uint16_t m68k_read_word_32bus(uint32_t address)
{
	if (!(address & 1))
		return program_read_word_32be(address);
	const uint16_t high = program_read_byte_32be(address);
	return uint16_t(high << 8 | program_read_byte_32be(address + 1));
}

void m68k_write_word_32bus(uint32_t address, uint16_t data)
{
	if (!(address & 1))
	{
		program_write_word_32be(address, data);
		return;
	}
	program_write_byte_32be(address, uint8_t(data >> 8));
	program_write_byte_32be(address + 1, uint8_t(data));
}

uint32_t m68k_read_long_32bus(uint32_t address)
{
	if (!(address & 3))
		return program_read_dword_32be(address);
	if (address & 1)
	{
		const uint32_t b0 = program_read_byte_32be(address);
		const uint32_t w = program_read_word_32be(address + 1);
		return b0 << 24 | w << 8 | program_read_byte_32be(address + 3);
	}
	const uint32_t high = program_read_word_32be(address);
	return high << 16 | program_read_word_32be(address + 2);
}

void m68k_write_long_32bus(uint32_t address, uint32_t data)
{
	if (!(address & 3))
	{
		program_write_dword_32be(address, data);
		return;
	}
	if (address & 1)
	{
		program_write_byte_32be(address, uint8_t(data >> 24));
		program_write_word_32be(address + 1, uint16_t(data >> 8));
		program_write_byte_32be(address + 3, uint8_t(data));
		return;
	}
	program_write_word_32be(address, uint16_t(data >> 16));
	program_write_word_32be(address + 2, uint16_t(data));
}

namespace {

uint8_t read8_16(uint32_t a) { return program_read_byte_16be(a); }
uint16_t read16_16(uint32_t a) { return program_read_word_16be(a); }
void write8_16(uint32_t a, uint8_t d) { program_write_byte_16be(a, d); }
void write16_16(uint32_t a, uint16_t d) { program_write_word_16be(a, d); }
uint8_t read8_32(uint32_t a) { return program_read_byte_32be(a); }
void write8_32(uint32_t a, uint8_t d) { program_write_byte_32be(a, d); }

}   // anonymous namespace

const m68k_memory_interface_t m68k_interface_16bit =
{
	0, m68k_read_immediate_16, read8_16, read16_16, m68k_read_long_16bus, write8_16, write16_16, m68k_write_long_16bus
};

const m68k_memory_interface_t m68k_interface_32bit =
{
	0, m68k_read_immediate_16, read8_32, m68k_read_word_32bus, m68k_read_long_32bus, write8_32, m68k_write_word_32bus, m68k_write_long_32bus
};

m68k_memory_interface_t m68k_memory_interface;

/***************************************************************************
    CPU TYPES
***************************************************************************/

namespace {

enum type_class { CLASS_68000, CLASS_68010, CLASS_020 };

struct m68k_type_info
{
	const char *name;
	const char *module;
	uint32_t code;
	type_class cls;
	bool wide_bus;
	bool full_pc;                  // selector 26 answers all 32 bits
};

// Indexed by the type enumeration below.
enum { T68000, T68010, T68EC020, T68020, T68040 };
constexpr m68k_type_info types[5] =
{
	{ "68000",   "m68000",   M68K_CPU_TYPE_68000,   CLASS_68000, false, false },
	{ "68010",   "m68010",   M68K_CPU_TYPE_68010,   CLASS_68010, false, false },
	{ "68EC020", "m68ec020", M68K_CPU_TYPE_68EC020, CLASS_020,   true,  false },
	{ "68020",   "m68020",   M68K_CPU_TYPE_68020,   CLASS_020,   true,  true },
	{ "68040",   "m68040",   M68K_CPU_TYPE_68040,   CLASS_020,   true,  true },
};

inline const m68k_memory_interface_t &bus_table(int t) { return types[t].wide_bus ? m68k_interface_32bit : m68k_interface_16bit; }

template<int T> void init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	// a new CPU starts from a clear record, not from what the last CPU of the family left
	m68ki_cpu = m68ki_cpu_core{};
	m68k_init();
	m68k_set_cpu_type(types[T].code);
	m68k_memory_interface = bus_table(T);
	m68k_state_register(types[T].module, index);
	m68k_set_irq_ack_callback(irqcallback);
}

void reset() { m68k_pulse_reset(); }
void exit_cpu() {}
int execute(int cycles) { return m68k_execute(cycles); }
void get_context(void *dst) { m68k_get_context(dst); }

template<int T> void set_context(void *src)
{
	const m68k_memory_interface_t &bus = bus_table(T);
	if (m68k_memory_interface.read8 != bus.read8)
		m68k_memory_interface = bus;
	m68k_set_context(src);
}

const char *const credits =
	"Motorola 68000 family core\n68000, 68010, 68EC020, 68020 and 68040 with a floating-point subset";

// Which registers a type answers (info and text).
bool answers_register(int t, int reg)
{
	switch (reg)
	{
		case M68K_MSP: case M68K_CACR: case M68K_CAAR: return types[t].cls == CLASS_020;
		case M68K_VBR: case M68K_SFC: case M68K_DFC: return types[t].cls != CLASS_68000;
		default: return reg >= M68K_PC && reg <= M68K_A7;
	}
}

// Which registers a type's set-info writes.
bool writes_register(int t, int reg)
{
	switch (reg)
	{
		case M68K_MSP: case M68K_CACR: case M68K_CAAR: return types[t].cls == CLASS_020;
		case M68K_VBR: case M68K_SFC: case M68K_DFC: return types[t].cls != CLASS_68000;
		case M68K_PREF_ADDR: return types[t].cls != CLASS_020;
		case M68K_PREF_DATA: return false;
		default: return reg >= M68K_PC && reg <= M68K_A7;
	}
}

const char *register_format(int reg)
{
	static const char *const formats[] =
	{
		nullptr, "PC :%08X", "SP :%08X", "ISP:%08X", "USP:%08X", "MSP:%08X", "SR :%04X", "VBR:%08X",
		"SFC:%X", "DFC:%X", "CCR:%08X", "CAR:%08X", "PAR:%08X", "PDA:%08X",
		"D0 :%08X", "D1 :%08X", "D2 :%08X", "D3 :%08X", "D4 :%08X", "D5 :%08X", "D6 :%08X", "D7 :%08X",
		"A0 :%08X", "A1 :%08X", "A2 :%08X", "A3 :%08X", "A4 :%08X", "A5 :%08X", "A6 :%08X", "A7 :%08X"
	};
	return formats[reg];
}

template<int T> void set_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_INPUT_STATE && state <= CPUINFO_INT_INPUT_STATE + 7)
	{
		const int line = int(state - CPUINFO_INT_INPUT_STATE);
		m68k_set_irq((line != 0 && uint32_t(info->i) != 0) ? line : 0);
		return;
	}
	if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + M68K_A7)
	{
		const int reg = int(state - CPUINFO_INT_REGISTER);
		if (writes_register(T, reg))
			m68k_set_reg(reg, uint32_t(info->i));
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_SP: m68k_set_reg(M68K_SP, uint32_t(info->i)); break;
		case CPUINFO_INT_PC: m68k_set_reg(M68K_PC, types[T].full_pc ? uint32_t(info->i) : uint32_t(info->i) & 0xffffff); break;
		case M68K_SET_RESET_CALLBACK: m68k_set_reset_instr_callback(reinterpret_cast<m68k_reset_instr_func>(info->f)); break;
		case M68K_SET_CMPILD_CALLBACK: m68k_set_cmpil_instr_callback(reinterpret_cast<m68k_cmpil_instr_func>(info->f)); break;
		case M68K_SET_RTE_CALLBACK: m68k_set_rte_instr_callback(reinterpret_cast<m68k_rte_instr_func>(info->f)); break;
		case M68K_SET_TAS_CALLBACK:
			if (types[T].cls != CLASS_020)
				m68k_set_tas_instr_callback(reinterpret_cast<m68k_tas_instr_func>(info->f));
			break;
		default: break;
	}
}

template<int T> void get_info(uint32_t state, cpu_info_value *info)
{
	const m68k_type_info &ty = types[T];
	if (state >= CPUINFO_INT_INPUT_STATE && state <= CPUINFO_INT_INPUT_STATE + 7)
	{
		const int line = int(state - CPUINFO_INT_INPUT_STATE);
		info->i = (ty.cls == CLASS_020) ? line : 0;
		return;
	}
	if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + M68K_A7)
	{
		const int reg = int(state - CPUINFO_INT_REGISTER);
		if (answers_register(T, reg))
			info->i = m68k_get_reg(reg);
		return;
	}
	if (state > CPUINFO_STR_REGISTER && state <= CPUINFO_STR_REGISTER + M68K_A7)
	{
		const int reg = int(state - CPUINFO_STR_REGISTER);
		if (answers_register(T, reg) && info->s != nullptr)
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, register_format(reg), m68k_get_reg(reg));
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = m68k_get_context_size(); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 8; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = -1; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = ty.cls == CLASS_020 ? 16 : 10; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 4; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 158; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = ty.wide_bus ? 32 : 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = ty.full_pc ? 32 : 24; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = m68k_get_reg(M68K_SP); break;
		case CPUINFO_INT_PC: info->i = ty.full_pc ? m68ki_cpu.pc : (m68ki_cpu.pc & 0xffffff); break;
		case CPUINFO_INT_PREVIOUSPC: info->i = m68ki_cpu.ppc; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(set_info<T>); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(set_context<T>); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(init<T>); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(exit_cpu); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &m68k_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>(ty.name); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Motorola 68K"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("3.32"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m68000/m68kkivo"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				const char *letters = (ty.cls == CLASS_020) ? "TtSM?III???XNZVC" : "T?S??III???XNZVC";
				const uint32_t sr = m68ki_get_sr();
				for (int bit = 0; bit < 16; bit++)
					info->s[bit] = (sr & (0x8000 >> bit)) ? letters[bit] : '.';
				info->s[16] = 0;
			}
			break;
		default: break;
	}
}

}   // anonymous namespace

void m68000_get_info(uint32_t state, cpu_info_value *info) { get_info<T68000>(state, info); }
void m68010_get_info(uint32_t state, cpu_info_value *info) { get_info<T68010>(state, info); }
void m68ec020_get_info(uint32_t state, cpu_info_value *info) { get_info<T68EC020>(state, info); }
void m68020_get_info(uint32_t state, cpu_info_value *info) { get_info<T68020>(state, info); }
void m68040_get_info(uint32_t state, cpu_info_value *info) { get_info<T68040>(state, info); }

CPU_TYPE_REGISTRATION(CPU_M68000, m68000_get_info);
CPU_TYPE_REGISTRATION(CPU_M68010, m68010_get_info);
CPU_TYPE_REGISTRATION(CPU_M68EC020, m68ec020_get_info);
CPU_TYPE_REGISTRATION(CPU_M68020, m68020_get_info);
CPU_TYPE_REGISTRATION(CPU_M68040, m68040_get_info);
