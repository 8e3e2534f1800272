// BTST, BCHG, BCLR and BSET with the bit number in a register or in an extension word.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

enum bit_op { B_TST, B_CHG, B_CLR, B_SET };

template<bit_op K> inline uint32_t modify(uint32_t v, uint32_t m)
{
	if constexpr (K == B_CHG) return v ^ m;
	else if constexpr (K == B_CLR) return v & ~m;
	else return v | m;
}

// Static: the bit-number word comes before the destination's extension words.
template<bit_op K, bool Static, ea M> void op_bit()
{
	const uint32_t number = Static ? fetch16() : dx();
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		const uint32_t m = 1u << (number & 31);
		m68ki_cpu.flag_not_z = dn & m;
		if constexpr (K != B_TST)
			dn = modify<K>(dn, m);
	}
	else
	{
		const uint32_t m = 1u << (number & 7);
		if constexpr (K == B_TST)
			m68ki_cpu.flag_not_z = read_ea<M, 1>(reg_y()) & m;
		else
		{
			const uint32_t a = ea_address<M, 1>(reg_y());
			const uint32_t v = m68ki_read_8(a);
			m68ki_cpu.flag_not_z = v & m;
			m68ki_write_8(a, modify<K>(v, m));
		}
	}
}

template<bit_op K, bool Static> void add_bit_rows(row_list &rows)
{
	const uint32_t base = Static ? 0x0800 | uint32_t(K) << 6 : 0x0100 | uint32_t(K) << 6;
	const uint32_t low_mask = Static ? 0xfff8 : 0xf1f8;
	// register destination
	const int reg0 = K == B_TST ? (Static ? 10 : 6) : K == B_CLR ? (Static ? 14 : 10) : (Static ? 12 : 8);
	rows.add_ea(op_bit<K, Static, EA_D>, low_mask, base, EA_D, reg0, reg0, 4);
	// memory: a byte-operand base per form, BCLR Dx 2 more in the 68010 column
	const int mem0 = K == B_TST ? (Static ? 8 : 4) : Static ? 12 : 8;
	const int mem1 = mem0 + (K == B_CLR && !Static ? 2 : 0);
	auto add = [&]<ea M>() { add_mem<1>(rows, op_bit<K, Static, M>, low_mask, base, M, timing{ mem0, mem1, 4 }); };
	for_alterable_memory<1>(add);
	if constexpr (K == B_TST)
	{
		for_modes<EA_PCDI, EA_PCIX>(add);
		if constexpr (!Static)
			for_modes<EA_I>(add);
	}
}

row_list build_rows()
{
	row_list rows;
	add_bit_rows<B_TST, false>(rows);
	add_bit_rows<B_TST, true>(rows);
	add_bit_rows<B_CHG, false>(rows);
	add_bit_rows<B_CHG, true>(rows);
	add_bit_rows<B_CLR, false>(rows);
	add_bit_rows<B_CLR, true>(rows);
	add_bit_rows<B_SET, false>(rows);
	add_bit_rows<B_SET, true>(rows);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_bit()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(12, m68ki_rows_bit);
