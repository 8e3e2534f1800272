// Stand-in opcode handlers until the full instruction set lands: a few instructions
// registered the way every handler source registers its rows. The real handler
// sources replace this file.
//
//   TST.W (An), TRAP #n, STOP, RTE, and the 68040 coprocessor groups 0xF200 and 0xF300.
#include "m68kcpu.h"

namespace {

m68ki_cpu_core &cpu = m68ki_cpu;

// An exception raised by an instruction: frame with the given PC, vector, its time.
void instruction_exception(uint32_t vector, uint32_t stacked_pc)
{
	if (cpu.cpu_type == M68K_CPU_TYPE_68000 || cpu.cpu_type == M68K_CPU_TYPE_68008)
		cpu.access_not_instruction = 8;
	const uint32_t sr = m68ki_enter_supervisor();
	m68ki_push_exception_frame(vector, stacked_pc, sr);
	m68ki_jump_vector(vector);
	m68k_icount -= cpu.exc_cycles[vector];
}

bool privileged()
{
	if (cpu.flag_s)
		return true;
	instruction_exception(8, cpu.ppc);
	return false;
}

void op_tst_w_ai()
{
	const uint16_t value = m68ki_read_16(cpu.dar[8 + (cpu.ir & 7)]);
	cpu.flag_n = value >> 8;
	cpu.flag_not_z = value;
	cpu.flag_v = 0;
	cpu.flag_c = 0;
}

void op_trap() { instruction_exception(32 + (cpu.ir & 15), cpu.pc); }

void op_stop()
{
	if (!privileged())
		return;
	const uint16_t sr = m68ki_read_imm_16();
	m68ki_set_sr_noint(sr);
	cpu.stopped |= 1;
	if (cpu.int_mask < cpu.int_level)
		m68ki_exception_interrupt(int(cpu.int_level >> 8));
	if (cpu.stopped)
		m68k_icount = 0;
}

void op_rte()
{
	if (!privileged())
		return;
	cpu.rte_instr_callback();
	for (;;)
	{
		const uint32_t sp = cpu.dar[15];
		const uint32_t sr = m68ki_read_16_fc(sp, 5);
		const uint32_t pc = m68ki_read_32_fc(sp + 2, 5);
		uint32_t format = 0;
		if (cpu.cpu_type == M68K_CPU_TYPE_68000 || cpu.cpu_type == M68K_CPU_TYPE_68008)
			cpu.dar[15] = sp + 6;
		else
		{
			format = m68ki_read_16_fc(sp + 6, 5) >> 12;
			cpu.dar[15] = sp + 8;
		}
		cpu.pc = pc;
		m68ki_set_sr(sr);
		// a throwaway frame: the next frame is on the stack now active
		if (format != 1)
			break;
	}
	m68ki_change_pc();
	cpu.fault_processing = 0;
	cpu.access_not_instruction = 0;
}

void op_fpu0()
{
	if (cpu.cpu_type & M68K_CLASS_040)
		m68040_fpu_op0();
	else
		instruction_exception(11, cpu.ppc);
}

void op_fpu1()
{
	if (cpu.cpu_type & M68K_CLASS_040)
		m68040_fpu_op1();
	else
		instruction_exception(11, cpu.ppc);
}

const m68ki_registration rows[] =
{
	{ op_fpu0,        0xff00, 0xf200, {  0,  0,  0,  0 } },
	{ op_fpu1,        0xff00, 0xf300, {  0,  0,  0,  0 } },
	{ op_trap,        0xfff0, 0x4e40, {  4,  4,  4,  4 } },
	{ op_tst_w_ai,    0xfff8, 0x4a50, {  8,  8,  6,  6 } },
	{ op_stop,        0xffff, 0x4e72, {  4,  4,  8,  8 } },
	{ op_rte,         0xffff, 0x4e73, { 20, 24, 20, 20 } },
	{ nullptr,        0,      0,      {  0,  0,  0,  0 } }
};

}   // anonymous namespace

const m68ki_registration *m68ki_rows_standin() { return rows; }

M68K_HANDLER_REGISTRATION(0, m68ki_rows_standin);
