// ASL, ASR, LSL, LSR, ROL, ROR, ROXL and ROXR: register forms with an immediate or a
// register count, and the one-position word forms in memory.
#include "m68kops_alu.h"

#include <array>

namespace m68kops {

// Entry n: the top min(n, W) bits of a W-bit value set.
template<typename T> constexpr std::array<T, 65> make_high_bit_masks()
{
	constexpr int width = int(sizeof(T) * 8);
	std::array<T, 65> t{};
	for (int n = 0; n <= 64; n++)
	{
		const int bits = n < width ? n : width;
		uint64_t v = 0;
		for (int b = 0; b < bits; b++)
			v |= uint64_t(1) << (width - 1 - b);
		t[size_t(n)] = T(v);
	}
	return t;
}

constexpr std::array<uint8_t, 65> high_bit_masks_8 = make_high_bit_masks<uint8_t>();
constexpr std::array<uint16_t, 65> high_bit_masks_16 = make_high_bit_masks<uint16_t>();
constexpr std::array<uint32_t, 65> high_bit_masks_32 = make_high_bit_masks<uint32_t>();

namespace {

enum shift_kind { SK_AS, SK_LS, SK_ROX, SK_RO };

template<int Size> inline uint32_t high_mask(uint32_t n)
{
	if constexpr (Size == 1) return high_bit_masks_8[n];
	else if constexpr (Size == 2) return high_bit_masks_16[n];
	else return high_bit_masks_32[n];
}

// Flag words from a bit of a value: C and X keep theirs in bit 8, N and V in bit 7.
inline uint32_t bit_to_c(uint32_t v, uint32_t bit) { return ((v >> bit) & 1) << 8; }

// Shifts S (the low W bits) by c positions, 0 <= c <= 63, and stores every flag.
// Counts at or above the width are cases of their own: no host shift reaches W.
template<shift_kind K, bool Left, int Size> inline uint32_t shift(uint32_t s, uint32_t c)
{
	m68ki_cpu_core &f = m68ki_cpu;
	constexpr uint32_t W = Size * 8;
	constexpr uint32_t mask = size_mask<Size>();
	uint32_t r = s;
	uint32_t v = 0;
	if constexpr (K == SK_ROX)
	{
		// rotate the (W+1)-bit value X:S by c mod (W+1)
		const uint32_t n = c % (W + 1);
		const uint64_t x = (f.flag_x >> 8) & 1;
		if (n == 0)
			f.flag_c = f.flag_x & 0x100;
		else
		{
			const uint64_t e = (x << W) | s;
			const uint64_t full = (uint64_t(1) << (W + 1)) - 1;
			const uint64_t rot = Left ? ((e << n) | (e >> (W + 1 - n))) & full : ((e >> n) | (e << (W + 1 - n))) & full;
			r = uint32_t(rot) & mask;
			f.flag_x = f.flag_c = uint32_t(rot >> W) << 8;
		}
	}
	else if constexpr (K == SK_RO)
	{
		if (c == 0)
			f.flag_c = 0;
		else
		{
			const uint32_t n = c & (W - 1);
			if (n != 0)
				r = Left ? ((s << n) | (s >> (W - n))) & mask : ((s >> n) | (s << (W - n))) & mask;
			f.flag_c = bit_to_c(r, Left ? 0 : W - 1);
		}
	}
	else if (c == 0)
		f.flag_c = 0;
	else if constexpr (Left)
	{
		if (c < W)
		{
			r = (s << c) & mask;
			f.flag_x = f.flag_c = bit_to_c(s, W - c);
			if constexpr (K == SK_AS)
			{
				const uint32_t m = high_mask<Size>(c + 1);
				v = (s & m) != 0 && (s & m) != m ? 0x80 : 0;
			}
		}
		else
		{
			r = 0;
			f.flag_x = f.flag_c = c == W ? bit_to_c(s, 0) : 0;
			if constexpr (K == SK_AS)
				v = s != 0 ? 0x80 : 0;
		}
	}
	else
	{
		const bool negative = K == SK_AS && (s & msb<Size>()) != 0;
		if (c < W)
		{
			r = s >> c;
			if (negative)
				r |= high_mask<Size>(c);
			f.flag_x = f.flag_c = bit_to_c(s, c - 1);
		}
		else
		{
			r = negative ? mask : 0;
			f.flag_x = f.flag_c = (K == SK_AS || c == W) ? bit_to_c(s, W - 1) : 0;
		}
	}
	f.flag_n = Size == 1 ? r : Size == 2 ? r >> 8 : r >> 24;
	f.flag_not_z = r;
	f.flag_v = v;
	return r;
}

// Register forms; RegCount: the count is DX AND 63, otherwise 1-8 from bits 9-11.
template<shift_kind K, bool Left, int Size, bool RegCount> void op_shift_reg()
{
	m68ki_cpu_core &c = m68ki_cpu;
	uint32_t count;
	if constexpr (RegCount)
		count = dx() & 63;
	else
		count = ((reg_x() - 1) & 7) + 1;
	uint32_t &dn = dy();
	if (count != 0)
		m68k_icount -= int32_t(count << c.shift_cycle_log2);
	write_dreg<Size>(dn, shift<K, Left, Size>(dn & size_mask<Size>(), count));
}

// Memory forms: one position on a word.
template<shift_kind K, bool Left, ea M> void op_shift_mem()
{
	const uint32_t a = ea_address<M, 2>(reg_y());
	const uint32_t s = m68ki_read_16(a);
	const uint32_t r = shift<K, Left, 2>(s, 1);
	m68ki_write_16(a, r);
}

template<shift_kind K, bool Left> void add_shift_rows(row_list &rows)
{
	// register forms: 1110 XXX D SS I TT YYY
	const int reg_020[] = { Left ? 8 : 6, 0, 12, 8 };      // by kind, LS differs per count source
	for_sizes([&]<int Size>() {
		const uint32_t base = 0xe000 | (Left ? 0x100 : 0) | (Size == 1 ? 0 : Size == 2 ? 0x40 : 0x80) | uint32_t(K) << 3;
		const int c0 = Size == 4 ? 8 : 6;
		const int imm2 = K == SK_LS ? 4 : reg_020[K], reg2 = K == SK_LS ? 6 : reg_020[K];
		rows.add(op_shift_reg<K, Left, Size, false>, 0xf1f8, base, c0, c0, imm2);
		rows.add(op_shift_reg<K, Left, Size, true>, 0xf1f8, base | 0x20, c0, c0, reg2);
	});
	// memory forms: 1110 0TT D 11 MMM YYY
	const uint32_t mem_base = 0xe0c0 | uint32_t(K) << 9 | (Left ? 0x100 : 0);
	const int mem_020 = K == SK_RO ? 7 : K == SK_AS && Left ? 6 : 5;
	for_modes<EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL>([&]<ea M>() {
		add_mem<2>(rows, op_shift_mem<K, Left, M>, 0xfff8, mem_base, M, timing{ 8, 8, mem_020 });
	});
}

row_list build_rows()
{
	row_list rows;
	add_shift_rows<SK_AS, false>(rows);
	add_shift_rows<SK_AS, true>(rows);
	add_shift_rows<SK_LS, false>(rows);
	add_shift_rows<SK_LS, true>(rows);
	add_shift_rows<SK_ROX, false>(rows);
	add_shift_rows<SK_ROX, true>(rows);
	add_shift_rows<SK_RO, false>(rows);
	add_shift_rows<SK_RO, true>(rows);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_shift()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(11, m68ki_rows_shift);
