// Program flow: BRA, BSR, Bcc, DBcc, JMP, JSR, RTS, RTR, LEA, PEA, LINK, UNLK and NOP.
#include "m68kops.h"

namespace m68kops {
namespace {

inline void push32(uint32_t value)
{
	m68ki_cpu.dar[15] -= 4;
	m68ki_write_32(m68ki_cpu.dar[15], value);
}

inline void jump(uint32_t target)
{
	m68ki_cpu.pc = target;
	m68ki_change_pc();
}

// Displacement sizes: 1 byte (in the opcode), 2 word, 4 long.
template<int Disp> inline bool long_form_as_byte() { return Disp == 4 && class_010_or_earlier(); }

template<int Disp> void op_bra()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t base = c.ppc + 2;
	if constexpr (Disp == 1)
		c.pc = base + sext8(c.ir);
	else if constexpr (Disp == 2)
		c.pc = base + sext16(fetch16());
	else
	{
		if (long_form_as_byte<Disp>())
		{
			c.pc = base - 1;
			return;
		}
		c.pc = base + fetch32();
		m68ki_change_pc();
	}
	if (c.pc == c.ppc)
		m68k_icount = 0;
}

template<int Disp> void op_bsr()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t base = c.ppc + 2;
	if constexpr (Disp == 1)
	{
		push32(c.pc);
		c.pc = base + sext8(c.ir);
	}
	else if constexpr (Disp == 2)
	{
		const uint32_t d = sext16(fetch16());
		push32(c.pc);
		c.pc = base + d;
	}
	else
	{
		if (long_form_as_byte<Disp>())
		{
			push32(c.pc);
			c.pc = base - 1;
			return;
		}
		const uint32_t d = fetch32();
		push32(c.pc);
		jump(base + d);
	}
}

template<int Disp> void op_bcc()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t base = c.ppc + 2;
	const bool taken = condition(c.ir >> 8);
	if constexpr (Disp == 1)
	{
		if (taken)
			c.pc = base + sext8(c.ir);
		else
			m68k_icount -= c.bcc_b_untaken_cycles;
	}
	else if constexpr (Disp == 2)
	{
		if (taken)
			c.pc = base + sext16(fetch16());
		else
		{
			c.pc += 2;
			m68k_icount -= c.bcc_w_untaken_cycles;
		}
	}
	else
	{
		if (long_form_as_byte<Disp>())
		{
			if (taken)
				c.pc = base - 1;
			else
				m68k_icount -= c.bcc_b_untaken_cycles;
		}
		else if (taken)
			jump(base + fetch32());
		else
			c.pc += 4;
	}
}

void op_dbcc()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (condition(c.ir >> 8))
	{
		c.pc += 2;
		return;
	}
	uint32_t &dn = dy();
	const uint32_t counter = dn & 0xffff;
	dn = (dn & 0xffff0000) | ((counter - 1) & 0xffff);
	if (counter != 0)
	{
		const uint32_t base = c.pc;
		c.pc = base + sext16(fetch16());
		m68k_icount -= c.dbcc_loop_cycles;
	}
	else
	{
		c.pc += 2;
		m68k_icount -= c.dbcc_expired_cycles;
	}
}

// The control modes: address only, no operand access.
template<ea M> inline uint32_t control_address() { return ea_address<M, 4>(reg_y()); }

template<ea M> void op_jmp()
{
	jump(control_address<M>());
	if (m68ki_cpu.pc == m68ki_cpu.ppc)
		m68k_icount = 0;
}

template<ea M> void op_jsr()
{
	const uint32_t target = control_address<M>();
	push32(m68ki_cpu.pc);
	jump(target);
}

template<ea M> void op_lea() { ax() = control_address<M>(); }

template<ea M> void op_pea()
{
	const uint32_t address = control_address<M>();
	push32(address);
}

template<int Disp, bool A7> void op_link()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (Disp == 4 && class_010_or_earlier())
	{
		illegal_exception();
		return;
	}
	if constexpr (A7)
		push32(c.dar[15] - 4);
	else
	{
		uint32_t &an = ay();
		push32(an);
		an = c.dar[15];
	}
	c.dar[15] += Disp == 2 ? sext16(fetch16()) : fetch32();
}

template<bool A7> void op_unlk()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if constexpr (A7)
		c.dar[15] = m68ki_read_32(c.dar[15]);
	else
	{
		uint32_t &an = ay();
		c.dar[15] = an;
		an = m68ki_read_32(c.dar[15]);
		c.dar[15] += 4;
	}
}

void op_nop() {}

void op_rts()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t sp = c.dar[15];
	c.dar[15] = sp + 4;
	jump(m68ki_read_32(sp));
}

void op_rtr()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t sp = c.dar[15];
	c.dar[15] = sp + 2;
	write_ccr(m68ki_read_16(sp));
	c.dar[15] = sp + 6;
	jump(m68ki_read_32(sp + 2));
}

row_list build_rows()
{
	row_list rows;
	rows.add(op_bra<1>, 0xff00, 0x6000, 10, 10, 10);
	rows.add(op_bra<2>, 0xffff, 0x6000, 10, 10, 10);
	rows.add(op_bra<4>, 0xffff, 0x60ff, 10, 10, 10);
	rows.add(op_bsr<1>, 0xff00, 0x6100, 18, 18, 7);
	rows.add(op_bsr<2>, 0xffff, 0x6100, 18, 18, 7);
	rows.add(op_bsr<4>, 0xffff, 0x61ff, 18, 18, 7);
	for (uint32_t cc = 2; cc < 16; cc++)
	{
		rows.add(op_bcc<1>, 0xff00, 0x6000 | cc << 8, 10, 10, 6);
		rows.add(op_bcc<2>, 0xffff, 0x6000 | cc << 8, 10, 10, 6);
		rows.add(op_bcc<4>, 0xffff, 0x60ff | cc << 8, 10, 10, 6);
	}
	for (uint32_t cc = 0; cc < 16; cc++)
		rows.add(op_dbcc, 0xfff8, 0x50c8 | cc << 8, 12, 12, 6);

	// JMP, JSR, LEA, PEA: the row counts of each control mode
	struct control_cycles { int jmp[3], jsr[3], lea[3], pea[3]; };
	auto add_control = [&]<ea M>(const control_cycles &t) {
		rows.add_ea(op_jmp<M>, 0xfff8, 0x4ec0, M, t.jmp[0], t.jmp[1], t.jmp[2]);
		rows.add_ea(op_jsr<M>, 0xfff8, 0x4e80, M, t.jsr[0], t.jsr[1], t.jsr[2]);
		rows.add_ea(op_lea<M>, 0xf1f8, 0x41c0, M, t.lea[0], t.lea[1], t.lea[2]);
		rows.add_ea(op_pea<M>, 0xfff8, 0x4840, M, t.pea[0], t.pea[1], t.pea[2]);
	};
	add_control.template operator()<EA_AI>({ { 8, 8, 4 }, { 16, 16, 4 }, { 4, 4, 6 }, { 12, 12, 9 } });
	add_control.template operator()<EA_DI>({ { 10, 10, 5 }, { 18, 18, 5 }, { 8, 8, 7 }, { 16, 16, 10 } });
	add_control.template operator()<EA_IX>({ { 14, 14, 7 }, { 22, 22, 7 }, { 12, 12, 9 }, { 20, 20, 12 } });
	add_control.template operator()<EA_AW>({ { 10, 10, 4 }, { 18, 18, 4 }, { 8, 8, 6 }, { 16, 16, 9 } });
	add_control.template operator()<EA_AL>({ { 12, 12, 4 }, { 20, 20, 4 }, { 12, 12, 6 }, { 20, 20, 9 } });
	add_control.template operator()<EA_PCDI>({ { 10, 10, 5 }, { 18, 18, 5 }, { 8, 8, 7 }, { 16, 16, 10 } });
	add_control.template operator()<EA_PCIX>({ { 14, 14, 7 }, { 22, 22, 7 }, { 12, 12, 9 }, { 20, 20, 12 } });

	rows.add(op_link<2, false>, 0xfff8, 0x4e50, 16, 16, 5);
	rows.add(op_link<2, true>, 0xffff, 0x4e57, 16, 16, 5);
	rows.add(op_link<4, false>, 0xfff8, 0x4808, 0, 0, 6);
	rows.add(op_link<4, true>, 0xffff, 0x480f, 0, 0, 6);
	rows.add(op_unlk<false>, 0xfff8, 0x4e58, 12, 12, 6);
	rows.add(op_unlk<true>, 0xffff, 0x4e5f, 12, 12, 6);
	rows.add(op_nop, 0xffff, 0x4e71, 4, 4, 2);
	rows.add(op_rts, 0xffff, 0x4e75, 16, 16, 10);
	rows.add(op_rtr, 0xffff, 0x4e77, 20, 20, 14);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_flow()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(3, m68ki_rows_flow);
