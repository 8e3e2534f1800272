// MULU.W, MULS.W, DIVU.W, DIVS.W and CHK.W.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

enum md_op { MD_MULU, MD_MULS, MD_DIVU, MD_DIVS, MD_CHK };

inline void flags_word(uint32_t q)
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.flag_n = q >> 8;
	c.flag_not_z = q;
	c.flag_v = 0;
	c.flag_c = 0;
}

template<md_op K, ea M> void op_md()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if constexpr (K == MD_CHK)
	{
		const int32_t d = int16_t(uint16_t(dx()));
		const int32_t bound = int16_t(uint16_t(read_ea<M, 2>(reg_y())));
		c.flag_not_z = uint32_t(d) & 0xffff;
		c.flag_v = 0;
		c.flag_c = 0;
		if (d < 0)
		{
			c.flag_n = 0x80;
			trap_exception(6);
		}
		else if (d > bound)
		{
			c.flag_n = 0;
			trap_exception(6);
		}
		return;
	}
	const uint32_t s = read_ea<M, 2>(reg_y());
	uint32_t &dn = dx();
	if constexpr (K == MD_MULU || K == MD_MULS)
	{
		const uint32_t p = K == MD_MULU ? (dn & 0xffff) * s
		                                : uint32_t(int32_t(int16_t(uint16_t(dn))) * int32_t(int16_t(uint16_t(s))));
		dn = p;
		c.flag_n = p >> 24;
		c.flag_not_z = p;
		c.flag_v = 0;
		c.flag_c = 0;
	}
	else if constexpr (K == MD_DIVU)
	{
		if (s == 0)
		{
			trap_exception(5);
			return;
		}
		const uint32_t q = dn / s, r = dn % s;
		if (q > 0xffff)
		{
			c.flag_v = 0x80;
			return;
		}
		dn = (r << 16) | q;
		flags_word(q);
	}
	else
	{
		const int32_t divisor = int16_t(uint16_t(s));
		if (divisor == 0)
		{
			trap_exception(5);
			return;
		}
		// the one pair whose quotient the host cannot form ends as a zero result
		if (dn == 0x80000000u && divisor == -1)
		{
			dn = 0;
			flags_word(0);
			return;
		}
		const int32_t dividend = int32_t(dn);
		const int32_t q = dividend / divisor, r = dividend % divisor;
		if (q < -32768 || q > 32767)
		{
			c.flag_v = 0x80;
			return;
		}
		dn = (uint32_t(r) << 16) | (uint32_t(q) & 0xffff);
		flags_word(uint32_t(q) & 0xffff);
	}
}

template<md_op K> void add_md_rows(row_list &rows, uint32_t base, timing reg)
{
	for_modes<EA_D, EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX, EA_I>([&]<ea M>() {
		add_mem<2>(rows, op_md<K, M>, 0xf1f8, base, M, reg);
	});
}

row_list build_rows()
{
	row_list rows;
	add_md_rows<MD_MULU>(rows, 0xc0c0, timing{ 54, 30, 27 });
	add_md_rows<MD_MULS>(rows, 0xc1c0, timing{ 54, 32, 27 });
	add_md_rows<MD_DIVU>(rows, 0x80c0, timing{ 140, 108, 44 });
	add_md_rows<MD_DIVS>(rows, 0x81c0, timing{ 158, 122, 56 });
	add_md_rows<MD_CHK>(rows, 0x4180, timing{ 10, 8, 8 });
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_muldiv()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(13, m68ki_rows_muldiv);
