// Operand services shared by every handler family (the index calculation) and the
// exceptions that instructions raise: illegal instruction, privilege violation and
// the two unimplemented instruction lines.
#include "m68kops.h"

namespace m68kops {

uint32_t ea_index(uint32_t base)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t e = fetch16();
	const uint32_t xn = c.dar[(e >> 12) & 15];
	const uint32_t index = (e & 0x800) ? xn : sext16(xn);
	if (class_010_or_earlier())
		return base + index + sext8(e);
	const uint32_t scale = (e >> 9) & 3;
	if (!(e & 0x100))
		return base + (index << scale) + sext8(e);

	// full format
	m68k_icount -= m68ki_ea_idx_cycle_table[e & 0x3f];
	if (e & 0x80)
		base = 0;
	const uint32_t idx = (e & 0x40) ? 0 : index << scale;
	switch ((e >> 4) & 3)
	{
		case 2: base += sext16(fetch16()); break;
		case 3: base += fetch32(); break;
		default: break;
	}
	if ((e & 7) == 0)
		return base + idx;
	uint32_t outer = 0;
	if ((e & 3) == 3)
		outer = fetch32();
	else if (e & 2)
		outer = sext16(fetch16());
	if (e & 4)
		return m68k_memory_interface.read32(base & c.address_mask) + idx + outer;
	return m68k_memory_interface.read32((base + idx) & c.address_mask) + outer;
}

namespace {

// Exception taken in place of the instruction: the frame holds the instruction's own
// address and the instruction costs exactly the exception's time.
void replacing_exception(uint32_t vector, bool mark_processing)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t sr = m68ki_enter_supervisor();
	if (mark_processing && (c.cpu_type == M68K_CPU_TYPE_68000 || c.cpu_type == M68K_CPU_TYPE_68008))
		c.instruction_state = 8;
	m68ki_push_exception_frame(vector, c.ppc, sr);
	m68ki_jump_vector(vector);
	m68k_icount += int32_t(c.base_cycles[c.ir]) - int32_t(c.exc_cycles[vector]);
}

inline void push16(uint32_t value)
{
	m68ki_cpu.dar[15] -= 2;
	m68ki_write_16(m68ki_cpu.dar[15], value);
}

inline void push32(uint32_t value)
{
	m68ki_cpu.dar[15] -= 4;
	m68ki_write_32(m68ki_cpu.dar[15], value);
}

void op_illegal() { illegal_exception(); }
void op_line1010() { replacing_exception(10, false); }
void op_line1111() { line1111_exception(); }

}   // anonymous namespace

void illegal_exception() { replacing_exception(4, true); }
void line1111_exception() { replacing_exception(11, false); }
void privilege_exception() { replacing_exception(8, true); }

void trap_exception(uint32_t vector)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t sr = m68ki_enter_supervisor();
	if (class_020())
	{
		// format 2: the instruction's own address above the format word
		push32(c.ppc);
		push16(0x2000 | (vector << 2));
		push32(c.pc);
		push16(sr);
	}
	else
		m68ki_push_exception_frame(vector, c.pc, sr);
	m68ki_jump_vector(vector);
	m68k_icount -= c.exc_cycles[vector];
}

void format_exception()
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.instruction_state = 0;
	c.run_state = 0;
	const uint32_t sr = m68ki_enter_supervisor();
	m68ki_push_exception_frame(14, c.pc, sr);
	m68ki_jump_vector(14);
	m68k_icount += int32_t(c.base_cycles[c.ir]) - int32_t(c.exc_cycles[14]);
}

}   // namespace m68kops

using namespace m68kops;

const m68ki_registration *m68ki_rows_exceptions()
{
	static const m68ki_registration rows[] =
	{
		{ op_line1010, 0xf000, 0xa000, { 4, 4, 4, 4 } },
		{ op_line1111, 0xf000, 0xf000, { 4, 4, 4, 4 } },
		{ op_illegal,  0xffff, 0x4afc, { 4, 4, 4, 4 } },
		{ nullptr,     0,      0,      { 0, 0, 0, 0 } }
	};
	return rows;
}

M68K_HANDLER_REGISTRATION(1, m68ki_rows_exceptions);
