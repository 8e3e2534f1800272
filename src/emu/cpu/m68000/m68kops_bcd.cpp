// ABCD, SBCD and NBCD on packed decimal bytes, X as carry or borrow in; Z accumulates.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

enum bcd_op { BCD_ADD, BCD_SUB };

inline uint32_t x_bit() { return (m68ki_cpu.flag_x >> 8) & 1; }

// Sum or difference of two bytes with the flags; the result byte.
template<bcd_op K> inline uint32_t bcd(uint32_t src, uint32_t dst)
{
	m68ki_cpu_core &c = m68ki_cpu;
	uint32_t r;
	if constexpr (K == BCD_ADD)
	{
		uint32_t low = (src & 0x0f) + (dst & 0x0f) + x_bit();
		const uint32_t uncorrected = ~low;
		if (low > 9)
			low += 6;
		r = low + (src & 0xf0) + (dst & 0xf0);
		const bool carry = r > 0x99;
		if (carry)
			r -= 0xa0;
		c.flag_x = c.flag_c = carry ? 0x100 : 0;
		c.flag_v = uncorrected & r;
		c.flag_n = r;
	}
	else
	{
		uint32_t low = (dst & 0x0f) - (src & 0x0f) - x_bit();
		c.flag_v = 0;
		if (low > 9)
			low -= 6;
		r = low + (dst & 0xf0) - (src & 0xf0);
		const bool borrow = r > 0x99;
		if (borrow)
			r += 0xa0;
		c.flag_x = c.flag_c = borrow ? 0x100 : 0;
		c.flag_n = borrow ? 0x80 : 0;
	}
	r &= 0xff;
	c.flag_not_z |= r;
	return r;
}

template<bcd_op K> void op_bcd_reg()
{
	uint32_t &dn = dx();
	write_dreg<1>(dn, bcd<K>(dy() & 0xff, dn & 0xff));
}

template<bcd_op K, bool SrcA7, bool DstA7> void op_bcd_mem()
{
	uint32_t &ay_ = ay();
	ay_ -= SrcA7 ? 2 : 1;
	const uint32_t s = m68ki_read_8(ay_);
	uint32_t &ax_ = ax();
	ax_ -= DstA7 ? 2 : 1;
	const uint32_t a = ax_;
	m68ki_write_8(a, bcd<K>(s, m68ki_read_8(a)));
}

// NBCD: 0 - operand - X; the result 0x9A stands for "nothing to write".
inline bool nbcd(uint32_t operand, uint32_t &result)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t t = (0x9a - operand - x_bit()) & 0xff;
	if (t == 0x9a)
	{
		c.flag_x = c.flag_c = 0;
		c.flag_v = 0;
		c.flag_n = 0x9a;
		return false;
	}
	const uint32_t u = (t & 0x0f) == 0x0a ? ((t & 0xf0) + 0x10) & 0xff : t;
	c.flag_v = ~t & u;
	c.flag_not_z |= u;
	c.flag_x = c.flag_c = 0x100;
	c.flag_n = u;
	result = u;
	return true;
}

template<ea M> void op_nbcd()
{
	uint32_t r;
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		if (nbcd(dn & 0xff, r))
			write_dreg<1>(dn, r);
	}
	else
	{
		const uint32_t a = ea_address<M, 1>(reg_y());
		if (nbcd(m68ki_read_8(a), r))
			m68ki_write_8(a, r);
	}
}

template<bcd_op K> void add_bcd_rows(row_list &rows, uint32_t base)
{
	rows.add(op_bcd_reg<K>, 0xf1f8, base, 6, 6, 4);
	rows.add(op_bcd_mem<K, false, false>, 0xf1f8, base | 0x08, 18, 18, 16);
	rows.add(op_bcd_mem<K, true, false>, 0xf1ff, base | 0x0f, 18, 18, 16);
	rows.add(op_bcd_mem<K, false, true>, 0xfff8, base | 0xe08, 18, 18, 16);
	rows.add(op_bcd_mem<K, true, true>, 0xffff, base | 0xe0f, 18, 18, 16);
}

row_list build_rows()
{
	row_list rows;
	add_bcd_rows<BCD_ADD>(rows, 0xc100);
	add_bcd_rows<BCD_SUB>(rows, 0x8100);
	rows.add_ea(op_nbcd<EA_D>, 0xfff8, 0x4800, EA_D, 6, 6, 6);
	for_alterable_memory<1>([&]<ea M>() { add_mem<1>(rows, op_nbcd<M>, 0xfff8, 0x4800, M, timing{ 8, 8, 6 }); });
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_bcd()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(14, m68ki_rows_bcd);
