// MOS 6509: the NMOS 6502 instruction set on a 20-bit program space of 16 banks. Two
// bank registers, at 0x0000 and 0x0001 of every bank, pick the bank of fetches and data
// (execution bank) and of the data of LDA (zp),Y and STA (zp),Y (indirect bank). The
// core runs on the family's record and loop; the banks live in the record.
#include <cstdio>
#include <cstring>

#include "cpuint.h"
#include "m6502ops.h"
#include "state.h"

using namespace m6502ops;

namespace {

constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
constexpr int DATA = ADDRESS_SPACE_DATA;
constexpr int IO = ADDRESS_SPACE_IO;

const char *const credits_6509 = "6509 core of the 6502 family\nNMOS instruction set on a banked program space of 16 banks, 64K";
static_assert(sizeof("6509 core of the 6502 family\nNMOS instruction set on a banked program space of 16 banks, 64K") - 1 == 92);

unsigned exec_bank_number() { return cpu.bank >> 16; }
unsigned indirect_bank_number() { return cpu.indirect_bank >> 16; }

void m6509_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	m6502_common_init(index, irqcallback, SUBTYPE_6509, m6509_opcode_table.data(), "m6509");
	state_save_register_memory("m6509", index, "m6509.exec_bank", &cpu.bank, sizeof(cpu.bank), 1);
	state_save_register_memory("m6509", index, "m6509.indirect_bank", &cpu.indirect_bank, sizeof(cpu.indirect_bank), 1);
}

// Interrupt lines and the stack persist over a reset; both banks become 15.
void m6509_reset()
{
	cpu.bank = 0xf0000;
	cpu.indirect_bank = 0xf0000;
	cpu.opcode_table = m6509_opcode_table.data();
	uint8_t low = read_mem(0xfffc);
	uint8_t high = read_mem(0xfffd);
	cpu.pc = uint16_t(low | high << 8);
	cpu.sp = 0x01ff;
	cpu.p = uint8_t((cpu.p & F_D) | F_T | F_B | F_I | F_Z);
	cpu.pending_irq = 0;
	cpu.after_cli = 0;
	set_opbase();
}

void m6509_exit() {}

// A restored bank beyond the 20-bit space keeps only its 4 bits.
void m6509_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&cpu, src, sizeof(cpu));
	cpu.bank &= 0xf0000;
	cpu.indirect_bank &= 0xf0000;
	set_opbase();
}

void m6509_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE: m6509_set_irq_line(M6502_IRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + M6509_SET_OVERFLOW: m6509_set_irq_line(M6509_SET_OVERFLOW, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: m6509_set_irq_line(LINE_NMI, int(info->i)); break;
		// M0 acts as a write of the bank register, so fetches and the PC's bank follow
		case CPUINFO_INT_REGISTER + M6509_M0: m6509_write_00000(0, uint8_t(info->i)); set_opbase(); break;
		case CPUINFO_INT_REGISTER + M6509_M1: m6509_write_00001(0, uint8_t(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + M6502_SET_OVERFLOW: break;   // no line 1 here
		default: m6502_set_info(state, info); break;
	}
}

}   // anonymous namespace

uint8_t m6509_read_00000(offs_t) { return uint8_t(exec_bank_number()); }
uint8_t m6509_read_00001(offs_t) { return uint8_t(indirect_bank_number()); }

void m6509_write_00000(offs_t, uint8_t data)
{
	cpu.bank = offs_t(data & 0x0f) << 16;
}

void m6509_write_00001(offs_t, uint8_t data)
{
	cpu.indirect_bank = offs_t(data & 0x0f) << 16;
}

ADDRESS_MAP_START(m6509_internal_map, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x00000, 0x00000) AM_MIRROR(0xf0000) AM_READWRITE(m6509_read_00000, m6509_write_00000)
	AM_RANGE(0x00001, 0x00001) AM_MIRROR(0xf0000) AM_READWRITE(m6509_read_00001, m6509_write_00001)
ADDRESS_MAP_END

void m6509_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 20; break;
		case CPUINFO_INT_INPUT_STATE + M6502_SET_OVERFLOW: break;
		case CPUINFO_INT_INPUT_STATE + M6509_SET_OVERFLOW: info->i = cpu.so_state; break;
		case CPUINFO_INT_PC: info->i = banked(cpu.pc); break;
		case CPUINFO_INT_REGISTER + M6502_SUBTYPE: break;
		case CPUINFO_INT_REGISTER + M6509_M0: info->i = exec_bank_number(); break;
		case CPUINFO_INT_REGISTER + M6509_M1: info->i = indirect_bank_number(); break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m6509_set_info); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(m6509_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m6509_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m6509_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(m6509_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m6509_execute); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + PROGRAM: info->f = cpuinfo_fct(construct_map_m6509_internal_map); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M6509"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("MOS Technology 6509"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0beta"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m6502/m6509"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_6509); break;
		case CPUINFO_STR_REGISTER + M6509_M0: cpuinfo_set_text(info, "M0:%01X", exec_bank_number()); break;
		case CPUINFO_STR_REGISTER + M6509_M1: cpuinfo_set_text(info, "M1:%01X", indirect_bank_number()); break;
		case CPUINFO_STR_REGISTER + M6502_SUBTYPE: break;
		default: m6502_get_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_M6509, m6509_get_info);
