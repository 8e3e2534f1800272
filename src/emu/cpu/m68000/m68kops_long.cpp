// The long forms of the 020 class: MULU.L/MULS.L, DIVU.L/DIVS.L (and DIVUL/DIVSL),
// CHK.L and CHK2/CMP2.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

/***************************************************************************
    LONG MULTIPLY AND DIVIDE
***************************************************************************/

inline uint32_t neg32(uint32_t v) { return 0u - v; }

// Flags and registers of a result that fits: Dr (remainder or high half) first, so
// that one register named by both fields ends up holding the second value.
inline void store_pair(uint32_t &first, uint32_t first_value, uint32_t &second, uint32_t second_value)
{
	first = first_value;
	second = second_value;
}

void mull(uint32_t ext, uint32_t src)
{
	m68ki_cpu_core &c = m68ki_cpu;
	uint32_t &dl = c.dar[(ext >> 12) & 7];
	uint32_t &dh = c.dar[ext & 7];
	const bool is_signed = (ext & 0x800) != 0;
	const uint32_t dst = dl;
	c.flag_c = 0;
	uint64_t product;
	if (is_signed)
		product = uint64_t(int64_t(int32_t(src)) * int64_t(int32_t(dst)));
	else
		product = uint64_t(src) * uint64_t(dst);
	const uint32_t hi = uint32_t(product >> 32), lo = uint32_t(product);
	if (ext & 0x400)
	{
		c.flag_v = 0;
		c.flag_n = hi >> 24;
		c.flag_not_z = hi | lo;
		store_pair(dh, hi, dl, lo);
		return;
	}
	c.flag_n = lo >> 24;
	c.flag_not_z = lo;
	dl = lo;
	const bool fits = is_signed ? hi == ((lo & 0x80000000u) ? 0xffffffffu : 0) : hi == 0;
	c.flag_v = fits ? 0 : 0x80;
}

inline void divl_result(uint32_t &dr, uint32_t r, uint32_t &dq, uint32_t q)
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.flag_c = 0;
	store_pair(dr, r, dq, q);
	c.flag_n = q >> 24;
	c.flag_not_z = q;
	c.flag_v = 0;
}

void divl(uint32_t ext, uint32_t divisor)
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (divisor == 0)
	{
		trap_exception(5);
		return;
	}
	uint32_t &dq = c.dar[(ext >> 12) & 7];
	uint32_t &dr = c.dar[ext & 7];
	const bool is_signed = (ext & 0x800) != 0;

	if (!(ext & 0x400))
	{
		const uint32_t dividend = dq;
		if (is_signed && dividend == 0x80000000u && divisor == 0xffffffffu)
		{
			divl_result(dr, 0, dq, 0x80000000u);
			return;
		}
		uint32_t q, r;
		if (is_signed)
		{
			const int32_t a = int32_t(dividend), b = int32_t(divisor);
			q = uint32_t(a / b);
			r = uint32_t(a % b);
		}
		else
		{
			q = dividend / divisor;
			r = dividend % divisor;
		}
		divl_result(dr, r, dq, q);
		return;
	}

	uint32_t hi = dr, lo = dq, d = divisor;
	if (is_signed && hi == 0 && lo == 0x80000000u && divisor == 0xffffffffu)
	{
		divl_result(dr, 0, dq, 0x80000000u);
		return;
	}
	bool dividend_negative = false, divisor_negative = false;
	if (is_signed)
	{
		if (hi & 0x80000000u)
		{
			hi = lo ? ~hi : neg32(hi);
			lo = neg32(lo);
			dividend_negative = true;
		}
		if (d & 0x80000000u)
		{
			d = neg32(d);
			divisor_negative = true;
		}
	}
	if (hi >= d)
	{
		c.flag_v = 0x80;
		return;
	}
	const uint64_t u = (uint64_t(hi) << 32) | lo;
	uint32_t q = uint32_t(u / d), r = uint32_t(u % d);
	if (is_signed)
	{
		if (q & 0x80000000u)
		{
			c.flag_v = 0x80;
			return;
		}
		if (dividend_negative)
		{
			q = neg32(q);
			r = neg32(r);
		}
		if (divisor_negative)
			q = neg32(q);
	}
	divl_result(dr, r, dq, q);
}

enum long_op { L_MUL, L_DIV, L_CHK };

template<long_op K, ea M> void op_long()
{
	if (!model_has(MODEL_020_UP))
		return;
	if constexpr (K == L_CHK)
	{
		m68ki_cpu_core &c = m68ki_cpu;
		const int32_t value = int32_t(dx());
		const int32_t bound = int32_t(read_ea<M, 4>(reg_y()));
		c.flag_c = 0;
		c.flag_v = 0;
		c.flag_not_z = uint32_t(value);
		if (value < 0)
		{
			c.flag_n = 0x80;
			trap_exception(6);
		}
		else if (value > bound)
		{
			c.flag_n = 0;
			trap_exception(6);
		}
	}
	else
	{
		const uint32_t ext = fetch16();
		const uint32_t src = read_ea<M, 4>(reg_y());
		if constexpr (K == L_MUL)
			mull(ext, src);
		else
			divl(ext, src);
	}
}

/***************************************************************************
    CHK2 AND CMP2
***************************************************************************/

template<int Size, ea M> void op_chk2()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!model_has(MODEL_020_UP))
		return;
	const uint32_t ext = fetch16();
	const uint32_t a = ea_address<M, Size>(reg_y());
	uint32_t lower, upper;
	if constexpr (ea_is_pcrel(M))
	{
		lower = read_program<Size>(a);
		upper = read_program<Size>(a + Size);
	}
	else
	{
		lower = read_data<Size>(a);
		upper = read_data<Size>(a + Size);
	}
	uint32_t value = c.dar[(ext >> 12) & 15] & size_mask<Size>();
	// byte and word bounds of a data register compare as signed numbers; everything
	// else unsigned
	if (Size != 4 && !(ext & 0x8000))
	{
		const auto extend = [](uint32_t v) { return Size == 1 ? sext8(v) : sext16(v); };
		value = extend(value) ^ 0x80000000u;
		lower = extend(lower) ^ 0x80000000u;
		upper = extend(upper) ^ 0x80000000u;
	}
	c.flag_not_z = value != lower && value != upper ? 1 : 0;
	const bool chk = (ext & 0x800) != 0;
	if (value < lower)
	{
		c.flag_c = 0x100;
		if (chk)
			trap_exception(6);
		return;
	}
	c.flag_c = upper < value ? 0x100 : 0;
	if (c.flag_c && chk)
		trap_exception(6);
}

/***************************************************************************
    ROWS
***************************************************************************/

template<long_op K> void add_long_rows(row_list &rows, uint32_t base, uint32_t mask, int reg_cycles)
{
	for_modes<EA_D, EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX, EA_I>([&]<ea M>() {
		rows.add_ea(op_long<K, M>, mask, base, M, 0, 0, reg_cycles + ea_time(M, 4, 2));
	});
}

row_list build_rows()
{
	row_list rows;
	add_long_rows<L_MUL>(rows, 0x4c00, 0xfff8, 43);
	add_long_rows<L_DIV>(rows, 0x4c40, 0xfff8, 84);
	add_long_rows<L_CHK>(rows, 0x4100, 0xf1f8, 8);
	for_sizes([&]<int Size>() {
		const uint32_t base = 0x00c0 | (Size == 1 ? 0 : Size == 2 ? 0x200 : 0x400);
		for_modes<EA_AI, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX>([&]<ea M>() {
			rows.add_ea(op_chk2<Size, M>, 0xfff8, base, M, 0, 0, M == EA_PCIX ? 23 : 18 + ea_time(M, Size, 2));
		});
	});
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_long()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(17, m68ki_rows_long);
