// The arithmetic and logic families (ADD, SUB, CMP, AND, OR, EOR, NOT and their
// address, immediate, quick and extended forms) as one set of handler templates over
// the operation, the size and the addressing mode. Each operation's rows are
// generated in a translation unit of its own.
#pragma once

#include "m68kops.h"

namespace m68kops {

enum alu_op { OP_ADD, OP_SUB, OP_CMP, OP_AND, OP_OR, OP_EOR };

// d OP s with the operation's flags; the result cut to the size.
template<alu_op K, int Size> inline uint32_t alu(uint32_t s, uint32_t d)
{
	if constexpr (K == OP_ADD) return flags_add<Size>(s, d);
	else if constexpr (K == OP_SUB) return flags_sub<Size>(s, d);
	else if constexpr (K == OP_CMP) return flags_sub<Size, true>(s, d);
	else
	{
		const uint32_t r = K == OP_AND ? (d & s) : K == OP_OR ? (d | s) : (d ^ s);
		flags_logic<Size>(r);
		return r & size_mask<Size>();
	}
}

// <ea>,Dn
template<alu_op K, int Size, ea M> void op_alu_er()
{
	const uint32_t s = read_ea<M, Size>(reg_y());
	uint32_t &dn = dx();
	const uint32_t r = alu<K, Size>(s, dn & size_mask<Size>());
	if constexpr (K != OP_CMP)
		write_dreg<Size>(dn, r);
}

// Dn,<ea>: read-modify-write of a memory operand (EOR also to Dn)
template<alu_op K, int Size, ea M> void op_alu_re()
{
	const uint32_t s = dx() & size_mask<Size>();
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		write_dreg<Size>(dn, alu<K, Size>(s, dn & size_mask<Size>()));
	}
	else
	{
		const uint32_t a = ea_address<M, Size>(reg_y());
		const uint32_t d = read_data<Size>(a);
		write_data<Size>(a, alu<K, Size>(s, d));
	}
}

// ADDA, SUBA, CMPA: 32-bit operation on An, the word source sign-extended
template<alu_op K, int Size, ea M> void op_alu_a()
{
	uint32_t s = read_ea<M, Size>(reg_y());
	if constexpr (Size == 2)
		s = sext16(s);
	uint32_t &an = ax();
	if constexpr (K == OP_ADD) an += s;
	else if constexpr (K == OP_SUB) an -= s;
	else flags_sub<4, true>(s, an);
}

// Immediate source: ADDI, SUBI, CMPI, ANDI, ORI, EORI
template<alu_op K, int Size, ea M> void op_alu_i()
{
	if constexpr (K == OP_CMP && ea_is_pcrel(M))
	{
		if (class_010_or_earlier())
		{
			illegal_exception();
			return;
		}
	}
	const uint32_t s = fetch_immediate<Size>();
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		const uint32_t d = dn & size_mask<Size>();
		if constexpr (K == OP_CMP && Size == 4)
			m68ki_cpu.cmpil_instr_callback(s, int(reg_y()));
		const uint32_t r = alu<K, Size>(s, d);
		if constexpr (K != OP_CMP)
			write_dreg<Size>(dn, r);
	}
	else if constexpr (ea_is_pcrel(M))
		alu<K, Size>(s, read_program<Size>(ea_address<M, Size>(reg_y())));
	else
	{
		const uint32_t a = ea_address<M, Size>(reg_y());
		const uint32_t d = read_data<Size>(a);
		const uint32_t r = alu<K, Size>(s, d);
		if constexpr (K != OP_CMP)
			write_data<Size>(a, r);
	}
}

// ADDQ, SUBQ: data 1-8 from bits 9-11
template<alu_op K, int Size, ea M> void op_alu_q()
{
	const uint32_t q = (((m68ki_cpu.ir >> 9) - 1) & 7) + 1;
	if constexpr (M == EA_A)
	{
		uint32_t &an = ay();
		an = K == OP_ADD ? an + q : an - q;
	}
	else if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		write_dreg<Size>(dn, alu<K, Size>(q, dn & size_mask<Size>()));
	}
	else
	{
		const uint32_t a = ea_address<M, Size>(reg_y());
		const uint32_t d = read_data<Size>(a);
		write_data<Size>(a, alu<K, Size>(q, d));
	}
}

// NOT <ea>
template<int Size, ea M> void op_not()
{
	if constexpr (M == EA_D)
	{
		uint32_t &dn = dy();
		const uint32_t r = ~dn & size_mask<Size>();
		flags_logic<Size>(r);
		write_dreg<Size>(dn, r);
	}
	else
	{
		const uint32_t a = ea_address<M, Size>(reg_y());
		const uint32_t r = ~read_data<Size>(a) & size_mask<Size>();
		flags_logic<Size>(r);
		write_data<Size>(a, r);
	}
}

// The step of a byte operand through A7 is 2.
template<int Size, bool A7> constexpr uint32_t step() { return Size == 1 && A7 ? 2 : Size; }

// ADDX, SUBX: Dy,Dx or -(Ay),-(Ax)
template<alu_op K, int Size> void op_alu_x_reg()
{
	const uint32_t s = dy() & size_mask<Size>();
	uint32_t &dn = dx();
	const uint32_t x = (m68ki_cpu.flag_x >> 8) & 1;
	const uint32_t d = dn & size_mask<Size>();
	const uint32_t r = K == OP_ADD ? flags_add<Size, true>(s, d, x) : flags_sub<Size, false, true>(s, d, x);
	write_dreg<Size>(dn, r);
}

template<alu_op K, int Size, bool SrcA7, bool DstA7> void op_alu_x_mem()
{
	uint32_t &ay_ = ay();
	ay_ -= step<Size, SrcA7>();
	const uint32_t s = read_data<Size>(ay_);
	uint32_t &ax_ = ax();
	ax_ -= step<Size, DstA7>();
	const uint32_t a = ax_;
	const uint32_t d = read_data<Size>(a);
	const uint32_t x = (m68ki_cpu.flag_x >> 8) & 1;
	const uint32_t r = K == OP_ADD ? flags_add<Size, true>(s, d, x) : flags_sub<Size, false, true>(s, d, x);
	write_data<Size>(a, r);
}

// CMPM (Ay)+,(Ax)+
template<int Size, bool SrcA7, bool DstA7> void op_cmpm()
{
	uint32_t &ay_ = ay();
	const uint32_t sa = ay_;
	ay_ += step<Size, SrcA7>();
	const uint32_t s = read_data<Size>(sa);
	uint32_t &ax_ = ax();
	const uint32_t da = ax_;
	ax_ += step<Size, DstA7>();
	const uint32_t d = read_data<Size>(da);
	flags_sub<Size, true>(s, d);
}

/***************************************************************************
    ROWS
***************************************************************************/

// Cycles of a memory-mode row: base plus effective-address time per column.
struct timing { int b0, b1, b2; };

template<int Size> inline void add_mem(row_list &rows, m68ki_handler h, uint32_t low_mask, uint32_t base, ea m, timing t)
{
	rows.add_ea(h, low_mask, base, m, t.b0 + ea_time(m, Size, 0), t.b1 + ea_time(m, Size, 1), t.b2 + ea_time(m, Size, 2));
}

template<int Size> constexpr uint32_t size_field() { return Size == 1 ? 0 : Size == 2 ? 0x40 : 0x80; }

// The memory destinations of the read-modify-write forms, byte A7 forms included.
template<int Size, typename F> inline void for_alterable_memory(F &&f)
{
	if constexpr (Size == 1)
		for_modes<EA_AI, EA_PI, EA_PI7, EA_PD, EA_PD7, EA_DI, EA_IX, EA_AW, EA_AL>(f);
	else
		for_modes<EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL>(f);
}

// Every source mode but An (An for words and longs when WithA).
template<int Size, bool WithA, typename F> inline void for_sources(F &&f)
{
	for_modes<EA_D>(f);
	if constexpr (WithA && Size != 1)
		for_modes<EA_A>(f);
	for_alterable_memory<Size>(f);
	for_modes<EA_PCDI, EA_PCIX, EA_I>(f);
}

// <ea>,Dn rows of ADD, SUB, CMP, AND, OR; reg_long: the 68000 column of the long
// register and immediate sources.
template<alu_op K, int Size> void add_er_rows(row_list &rows, uint32_t opbase, int reg_long0, int imm_long0)
{
	const uint32_t base = opbase | size_field<Size>();
	const timing t = Size == 4 ? timing{ 6, 6, 2 } : timing{ 4, 4, 2 };
	for_sources<Size, K == OP_ADD || K == OP_SUB || K == OP_CMP>([&]<ea M>() {
		m68ki_handler h = op_alu_er<K, Size, M>;
		if constexpr (M == EA_D || M == EA_A)
			rows.add_ea(h, 0xf1f8, base, M, Size == 4 ? reg_long0 : 4, Size == 4 ? 6 : 4, 2);
		else if constexpr (M == EA_I)
			rows.add_ea(h, 0xf1f8, base, M, Size == 4 ? imm_long0 : 8, Size == 4 ? 14 : 8, Size == 4 ? 6 : 4);
		else
			add_mem<Size>(rows, h, 0xf1f8, base, M, t);
	});
}

// Dn,<ea> rows of ADD, SUB, AND, OR (memory) and EOR (with Dn).
template<alu_op K, int Size> void add_re_rows(row_list &rows, uint32_t opbase)
{
	const uint32_t base = opbase | 0x100 | size_field<Size>();
	if constexpr (K == OP_EOR)
		rows.add_ea(op_alu_re<K, Size, EA_D>, 0xf1f8, base, EA_D, Size == 4 ? 8 : 4, Size == 4 ? 6 : 4, 2);
	const timing t = Size == 4 ? timing{ 12, 12, 4 } : timing{ 8, 8, 4 };
	for_alterable_memory<Size>([&]<ea M>() { add_mem<Size>(rows, op_alu_re<K, Size, M>, 0xf1f8, base, M, t); });
}

// ADDA, SUBA, CMPA
template<alu_op K, int Size> void add_a_rows(row_list &rows, uint32_t opbase)
{
	const uint32_t base = opbase | (Size == 4 ? 0x1c0 : 0xc0);
	const timing t = K == OP_CMP ? timing{ 6, 6, 4 } : Size == 4 ? timing{ 6, 6, 2 } : timing{ 8, 8, 2 };
	for_sources<Size, true>([&]<ea M>() {
		m68ki_handler h = op_alu_a<K, Size, M>;
		if constexpr ((M == EA_D || M == EA_A || M == EA_I) && K != OP_CMP && Size == 4)
			// long register and immediate sources: 2 more on the 68000 column
			rows.add_ea(h, 0xf1f8, base, M, t.b0 + ea_time(M, 4, 0) + 2, t.b1 + ea_time(M, 4, 1), t.b2 + ea_time(M, 4, 2));
		else
			add_mem<Size>(rows, h, 0xf1f8, base, M, t);
	});
}

// ADDI, SUBI, CMPI, ANDI, ORI, EORI; dreg: the cycles of the data-register form.
template<alu_op K, int Size> void add_i_rows(row_list &rows, uint32_t opbase, timing dreg)
{
	const uint32_t base = opbase | size_field<Size>();
	rows.add_ea(op_alu_i<K, Size, EA_D>, 0xfff8, base, EA_D, dreg.b0, dreg.b1, dreg.b2);
	const timing t = K == OP_CMP ? (Size == 4 ? timing{ 12, 12, 2 } : timing{ 8, 8, 2 })
	                             : (Size == 4 ? timing{ 20, 20, 4 } : timing{ 12, 12, 4 });
	for_alterable_memory<Size>([&]<ea M>() { add_mem<Size>(rows, op_alu_i<K, Size, M>, 0xfff8, base, M, t); });
	if constexpr (K == OP_CMP)
		for_modes<EA_PCDI, EA_PCIX>([&]<ea M>() {
			rows.add_ea(op_alu_i<K, Size, M>, 0xfff8, base, M, 0, 0, t.b2 + ea_time(M, Size, 2));
		});
}

// ADDQ, SUBQ
template<alu_op K, int Size> void add_q_rows(row_list &rows)
{
	const uint32_t base = 0x5000 | (K == OP_SUB ? 0x100 : 0) | size_field<Size>();
	rows.add_ea(op_alu_q<K, Size, EA_D>, 0xf1f8, base, EA_D, Size == 4 ? 8 : 4, Size == 4 ? 8 : 4, 2);
	if constexpr (Size != 1)
		rows.add_ea(op_alu_q<K, Size, EA_A>, 0xf1f8, base, EA_A, Size == 4 || K == OP_SUB ? 8 : 4, Size == 4 ? 8 : 4, 2);
	const timing t = Size == 4 ? timing{ 12, 12, 4 } : timing{ 8, 8, 4 };
	for_alterable_memory<Size>([&]<ea M>() { add_mem<Size>(rows, op_alu_q<K, Size, M>, 0xf1f8, base, M, t); });
}

// ADDX, SUBX
template<alu_op K, int Size> void add_x_rows(row_list &rows, uint32_t opbase)
{
	const uint32_t base = opbase | 0x100 | size_field<Size>();
	rows.add(op_alu_x_reg<K, Size>, 0xf1f8, base, Size == 4 ? 8 : 4, Size == 4 ? 6 : 4, 2);
	const int m = Size == 4 ? 30 : 18;
	rows.add(op_alu_x_mem<K, Size, false, false>, 0xf1f8, base | 8, m, m, 12);
	if constexpr (Size == 1)
	{
		rows.add(op_alu_x_mem<K, Size, true, false>, 0xf1ff, base | 0xf, m, m, 12);
		rows.add(op_alu_x_mem<K, Size, false, true>, 0xfff8, base | 0xe08, m, m, 12);
		rows.add(op_alu_x_mem<K, Size, true, true>, 0xffff, base | 0xe0f, m, m, 12);
	}
}

// NOT
template<int Size> void add_not_rows(row_list &rows)
{
	const uint32_t base = 0x4600 | size_field<Size>();
	rows.add_ea(op_not<Size, EA_D>, 0xfff8, base, EA_D, Size == 4 ? 6 : 4, Size == 4 ? 6 : 4, 2);
	const timing t = Size == 4 ? timing{ 12, 12, 4 } : timing{ 8, 8, 4 };
	for_alterable_memory<Size>([&]<ea M>() { add_mem<Size>(rows, op_not<Size, M>, 0xfff8, base, M, t); });
}

// CMPM
template<int Size> void add_cmpm_rows(row_list &rows)
{
	const uint32_t base = 0xb108 | size_field<Size>();
	const int c0 = Size == 4 ? 20 : 12;
	rows.add(op_cmpm<Size, false, false>, 0xf1f8, base, c0, c0, 9);
	if constexpr (Size == 1)
	{
		rows.add(op_cmpm<Size, true, false>, 0xf1ff, base | 7, c0, c0, 9);
		rows.add(op_cmpm<Size, false, true>, 0xfff8, base | 0xe00, c0, c0, 9);
		rows.add(op_cmpm<Size, true, true>, 0xffff, base | 0xe07, c0, c0, 9);
	}
}

template<typename F> inline void for_sizes(F &&f)
{
	f.template operator()<1>();
	f.template operator()<2>();
	f.template operator()<4>();
}

}   // namespace m68kops
