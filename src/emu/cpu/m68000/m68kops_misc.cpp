// Scc, TST and CLR; EXG, EXT, EXTB and SWAP.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

// Scc: the byte is written, never read first.
template<ea M> void op_scc()
{
	const uint32_t value = condition(m68ki_cpu.ir >> 8) ? 0xff : 0;
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		write_dreg<1>(dn, value);
		// ST's row already holds the 68000's longer time
		if (value && ((m68ki_cpu.ir >> 8) & 15) != 0)
			m68k_icount -= m68ki_cpu.scc_reg_true_cycles;
	}
	else
		write_data<1>(ea_address<M, 1>(reg_y()), value);
}

// TST: An, the program-relative modes and the immediate only on the 020 class.
template<int Size, ea M> void op_tst()
{
	if constexpr (M == EA_A || ea_is_pcrel(M) || M == EA_I)
	{
		if (class_010_or_earlier())
		{
			illegal_exception();
			return;
		}
	}
	flags_logic<Size>(read_ea<M, Size>(reg_y()));
}

template<int Size, ea M> void op_clr()
{
	if constexpr (M == EA_D)
		write_dreg<Size>(dy(), 0);
	else
		write_data<Size>(ea_address<M, Size>(reg_y()), 0);
	flags_logic<Size>(0);
}

// EXG: Kind 0 Dx,Dy; 1 Ax,Ay; 2 Dx,Ay.
template<int Kind> void op_exg()
{
	uint32_t &a = Kind == 1 ? ax() : dx();
	uint32_t &b = Kind == 0 ? dy() : ay();
	const uint32_t t = a;
	a = b;
	b = t;
}

void op_swap()
{
	uint32_t &dn = dy();
	dn = (dn << 16) | (dn >> 16);
	flags_logic<4>(dn);
}

// EXT.W, EXT.L and EXTB.L: From the size of the source, To that of the result.
template<int From, int To> void op_ext()
{
	if constexpr (From == 1 && To == 4)
	{
		if (class_010_or_earlier())
		{
			illegal_exception();
			return;
		}
	}
	uint32_t &dn = dy();
	const uint32_t v = From == 1 ? sext8(dn) : sext16(dn);
	write_dreg<To>(dn, v);
	flags_logic<To>(v);
}

// Cycles of the memory rows by mode: (An) (An)+ -(An) (d16,An) (d8,An,Xn) (xxx).W (xxx).L.
struct mode_cycles { int ai, pi, pd, di, ix, aw, al; };

constexpr int pick(const mode_cycles &t, ea m)
{
	switch (m)
	{
		case EA_AI: return t.ai;
		case EA_PI: case EA_PI7: return t.pi;
		case EA_PD: case EA_PD7: return t.pd;
		case EA_DI: return t.di;
		case EA_IX: return t.ix;
		case EA_AW: return t.aw;
		default: return t.al;
	}
}

// CLR's 68010 column follows no single base.
constexpr mode_cycles clr_010_byte_word{ 8, 8, 10, 12, 14, 12, 14 };
constexpr mode_cycles clr_010_long{ 12, 12, 14, 16, 20, 16, 20 };

row_list build_rows()
{
	row_list rows;
	for (uint32_t cc = 0; cc < 16; cc++)
	{
		const uint32_t base = 0x50c0 | cc << 8;
		rows.add_ea(op_scc<EA_D>, 0xfff8, base, EA_D, cc == 0 ? 6 : 4, 4, 4);
		for_alterable_memory<1>([&]<ea M>() { add_mem<1>(rows, op_scc<M>, 0xfff8, base, M, timing{ 8, 8, 6 }); });
	}
	for_sizes([&]<int Size>() {
		const uint32_t tst = 0x4a00 | size_field<Size>();
		rows.add_ea(op_tst<Size, EA_D>, 0xfff8, tst, EA_D, 4, 4, 2);
		if constexpr (Size != 1)
			rows.add_ea(op_tst<Size, EA_A>, 0xfff8, tst, EA_A, 0, 0, 2);
		for_alterable_memory<Size>([&]<ea M>() { add_mem<Size>(rows, op_tst<Size, M>, 0xfff8, tst, M, timing{ 4, 4, 2 }); });
		for_modes<EA_PCDI, EA_PCIX>([&]<ea M>() { rows.add_ea(op_tst<Size, M>, 0xfff8, tst, M, 0, 0, 2 + ea_time(M, Size, 2)); });
		rows.add_ea(op_tst<Size, EA_I>, 0xfff8, tst, EA_I, 0, 0, 6);

		const uint32_t clr = 0x4200 | size_field<Size>();
		rows.add_ea(op_clr<Size, EA_D>, 0xfff8, clr, EA_D, Size == 4 ? 6 : 4, Size == 4 ? 6 : 4, 2);
		for_alterable_memory<Size>([&]<ea M>() {
			rows.add_ea(op_clr<Size, M>, 0xfff8, clr, M, (Size == 4 ? 12 : 8) + ea_time(M, Size, 0),
			            pick(Size == 4 ? clr_010_long : clr_010_byte_word, M), 4 + ea_time(M, Size, 2));
		});
	});
	rows.add(op_exg<0>, 0xf1f8, 0xc140, 6, 6, 2);
	rows.add(op_exg<1>, 0xf1f8, 0xc148, 6, 6, 2);
	rows.add(op_exg<2>, 0xf1f8, 0xc188, 6, 6, 2);
	rows.add(op_swap, 0xfff8, 0x4840, 4, 4, 4);
	rows.add(op_ext<1, 2>, 0xfff8, 0x4880, 4, 4, 4);
	rows.add(op_ext<2, 4>, 0xfff8, 0x48c0, 4, 4, 4);
	rows.add(op_ext<1, 4>, 0xfff8, 0x49c0, 0, 0, 4);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_misc()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(8, m68ki_rows_misc);
