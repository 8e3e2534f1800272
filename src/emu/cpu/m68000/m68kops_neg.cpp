// NEG, NEGX and TAS.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

// 0 - d (- X): flags_sub with a zero destination; NEGX only clears Z.
template<int Size, bool Extend> inline uint32_t negate(uint32_t d)
{
	return flags_sub<Size, false, Extend>(d, 0, Extend ? (m68ki_cpu.flag_x >> 8) & 1 : 0);
}

template<int Size, bool Extend, ea M> void op_neg()
{
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		write_dreg<Size>(dn, negate<Size, Extend>(dn & size_mask<Size>()));
	}
	else
	{
		const uint32_t a = ea_address<M, Size>(reg_y());
		const uint32_t d = read_data<Size>(a);
		write_data<Size>(a, negate<Size, Extend>(d));
	}
}

// TAS: the flags of the byte, then bit 7 set; in memory only when the callback
// answers exactly 1.
template<ea M> void op_tas()
{
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		flags_logic<1>(dn);
		dn |= 0x80;
	}
	else
	{
		const uint32_t a = ea_address<M, 1>(reg_y());
		const uint32_t b = m68ki_read_8(a);
		flags_logic<1>(b);
		if (m68ki_cpu.tas_writeback_callback() == 1)
			m68ki_write_8(a, b | 0x80);
	}
}

template<int Size, bool Extend> void add_neg_rows(row_list &rows)
{
	const uint32_t base = (Extend ? 0x4000 : 0x4400) | size_field<Size>();
	rows.add_ea(op_neg<Size, Extend, EA_D>, 0xfff8, base, EA_D, Size == 4 ? 6 : 4, Size == 4 ? 6 : 4, 2);
	const timing t = Size == 4 ? timing{ 12, 12, 4 } : timing{ 8, 8, 4 };
	for_alterable_memory<Size>([&]<ea M>() { add_mem<Size>(rows, op_neg<Size, Extend, M>, 0xfff8, base, M, t); });
}

row_list build_rows()
{
	row_list rows;
	for_sizes([&]<int Size>() {
		add_neg_rows<Size, true>(rows);
		add_neg_rows<Size, false>(rows);
	});
	rows.add_ea(op_tas<EA_D>, 0xfff8, 0x4ac0, EA_D, 4, 4, 4);
	for_alterable_memory<1>([&]<ea M>() { add_mem<1>(rows, op_tas<M>, 0xfff8, 0x4ac0, M, timing{ 14, 14, 12 }); });
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_neg()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(15, m68ki_rows_neg);
