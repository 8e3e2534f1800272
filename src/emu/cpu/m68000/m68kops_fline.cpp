// The F-line entries: the coprocessor interface (accepted and ignored on the 020
// class), the 68040 floating-point groups and MOVE16.
#include "m68kops.h"

namespace m68kops {
namespace {

void op_coprocessor()
{
	if (!class_020())
		line1111_exception();
}

template<int Group> void op_fpu()
{
	if (!(m68ki_cpu.cpu_type & M68K_CLASS_040))
	{
		line1111_exception();
		return;
	}
	if constexpr (Group == 0)
		m68040_fpu_op0();
	else
		m68040_fpu_op1();
}

// MOVE16 (Ax)+,(Ay)+ on every type: four longs, unaligned addresses used as they are.
void op_move16()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t w = fetch16();
	const uint32_t x = 8 + reg_y(), y = 8 + ((w >> 12) & 7);
	for (uint32_t k = 0; k < 16; k += 4)
		m68ki_write_32(c.dar[y] + k, m68ki_read_32(c.dar[x] + k));
	c.dar[x] += 16;
	c.dar[y] += 16;
}

const m68ki_registration rows[] =
{
	{ op_coprocessor, 0xf1c0, 0xf000, { 0, 0, 4, 0 } },   // general
	{ op_coprocessor, 0xf1c0, 0xf040, { 0, 0, 4, 0 } },   // Scc
	{ op_coprocessor, 0xf1f8, 0xf048, { 0, 0, 4, 0 } },   // DBcc
	{ op_coprocessor, 0xf1f8, 0xf078, { 0, 0, 4, 0 } },   // TRAPcc
	{ op_coprocessor, 0xf180, 0xf080, { 0, 0, 4, 0 } },   // branch
	{ op_fpu<0>,      0xff00, 0xf200, { 0, 0, 0, 0 } },
	{ op_fpu<1>,      0xff00, 0xf300, { 0, 0, 0, 0 } },
	{ op_move16,      0xfff8, 0xf620, { 0, 0, 0, 4 } },
	{ nullptr,        0,      0,      { 0, 0, 0, 0 } }
};

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_fline() { return m68kops::rows; }

M68K_HANDLER_REGISTRATION(16, m68ki_rows_fline);
