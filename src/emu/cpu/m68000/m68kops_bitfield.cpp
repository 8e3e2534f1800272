// The bit-field instructions of the 020 class (BFTST, BFEXTU, BFCHG, BFEXTS, BFCLR,
// BFFFO, BFSET, BFINS): one template over the operation and the addressing mode.
#include <bit>

#include "m68kops_alu.h"

namespace m68kops {
namespace {

// In opcode order: bits 10-8 of the opcode word.
enum bf_op { BF_TST, BF_EXTU, BF_CHG, BF_EXTS, BF_CLR, BF_FFO, BF_SET, BF_INS };

constexpr bool bf_modifies(bf_op k) { return k == BF_CHG || k == BF_CLR || k == BF_SET; }

template<bf_op K> constexpr uint32_t bf_change(uint32_t v, uint32_t mask)
{
	return K == BF_CHG ? v ^ mask : K == BF_CLR ? v & ~mask : v | mask;
}

// The offset of the first set bit of the width-bit value v, counted from base.
inline uint32_t bf_first_one(uint32_t base, uint32_t v, uint32_t width)
{
	if (v == 0)
		return base + width;
	const uint32_t top = 31 - uint32_t(std::countl_zero(v));
	return base + (width - 1 - top);
}

inline uint32_t mem_read32(uint32_t a) { return m68k_memory_interface.read32(a & m68ki_cpu.address_mask); }
inline uint32_t mem_read8(uint32_t a) { return m68k_memory_interface.read8(a & m68ki_cpu.address_mask); }
inline void mem_write32(uint32_t a, uint32_t v) { m68k_memory_interface.write32(a & m68ki_cpu.address_mask, v); }
inline void mem_write8(uint32_t a, uint32_t v) { m68k_memory_interface.write8(a & m68ki_cpu.address_mask, uint8_t(v)); }

template<bf_op K, ea M> void op_bitfield()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!model_has(MODEL_020_UP))
		return;
	const uint32_t ext = fetch16();
	uint32_t address = 0;
	if constexpr (M != EA_D)
		address = ea_address<M, 4>(reg_y());

	const uint32_t offset = (ext & 0x800) ? c.dar[(ext >> 6) & 7] : (ext >> 6) & 31;
	const uint32_t width = ((((ext & 0x20) ? c.dar[ext & 7] : ext) - 1) & 31) + 1;
	const uint32_t wmask = 0xffffffffu << (32 - width);
	uint32_t &dn = c.dar[(ext >> 12) & 7];
	c.flag_v = 0;
	c.flag_c = 0;

	if constexpr (M == EA_D)
	{
		uint32_t &reg = dy();
		const uint32_t o = offset & 31;
		const uint32_t field = std::rotr(wmask, int(o));
		if constexpr (K == BF_INS)
		{
			const uint32_t i = dn << (32 - width);
			c.flag_n = i >> 24;
			c.flag_not_z = i;
			reg = std::rotr(i, int(o)) | (reg & ~field);
		}
		else if constexpr (K == BF_TST || bf_modifies(K))
		{
			c.flag_n = (reg << o) >> 24;
			c.flag_not_z = reg & field;
			if constexpr (K != BF_TST)
				reg = bf_change<K>(reg, field);
		}
		else
		{
			const uint32_t r = std::rotl(reg, int(o));
			c.flag_n = r >> 24;
			const uint32_t v = K == BF_EXTS ? uint32_t(int32_t(r) >> (32 - width)) : r >> (32 - width);
			c.flag_not_z = v;
			dn = K == BF_FFO ? bf_first_one(o, v, width) : v;
		}
	}
	else
	{
		// the field's first byte lies offset / 8 bytes from the address (floor, so a
		// negative offset reaches below it)
		const uint32_t f = address + uint32_t(int32_t(offset) >> 3);
		const uint32_t b = offset & 7;
		const uint32_t mask = wmask >> b;
		const bool fifth = b + width > 32;
		const uint32_t mask5 = (wmask << (8 - b)) & 0xff;
		if constexpr (K == BF_INS)
		{
			const uint32_t i = dn << (32 - width);
			c.flag_n = i >> 24;
			c.flag_not_z = i;
			const uint32_t l = mem_read32(f);
			mem_write32(f, (l & ~mask) | (i >> b));
			if (fifth)
			{
				const uint32_t byte = mem_read8(f + 4);
				mem_write8(f + 4, (byte & ~mask5) | ((i << (8 - b)) & 0xff));
			}
		}
		else if constexpr (K == BF_TST || bf_modifies(K))
		{
			const uint32_t l = mem_read32(f);
			c.flag_n = (l << b) >> 24;
			c.flag_not_z = l & mask;
			if constexpr (K != BF_TST)
				mem_write32(f, bf_change<K>(l, mask));
			if (fifth)
			{
				const uint32_t byte = mem_read8(f + 4);
				c.flag_not_z |= byte & mask5;
				if constexpr (K != BF_TST)
					mem_write8(f + 4, bf_change<K>(byte, mask5));
			}
		}
		else
		{
			uint32_t d = mem_read32(f) << b;
			if (fifth)
				d |= (mem_read8(f + 4) << b) >> 8;
			c.flag_n = d >> 24;
			const uint32_t v = K == BF_EXTS ? uint32_t(int32_t(d) >> (32 - width)) : d >> (32 - width);
			c.flag_not_z = v;
			dn = K == BF_FFO ? bf_first_one(offset, v, width) : v;
		}
	}
}

// Cycles of the 020 class: the register form and the base of the memory forms (to
// which the mode's time is added).
struct bf_cycles { int reg, mem; };
constexpr bf_cycles bf_table[8] = { { 6, 13 }, { 8, 15 }, { 12, 20 }, { 8, 15 }, { 12, 20 }, { 18, 28 }, { 12, 20 }, { 10, 17 } };

template<bf_op K> void add_bf_rows(row_list &rows)
{
	const uint32_t base = 0xe8c0 | uint32_t(K) << 8;
	const bf_cycles t = bf_table[K];
	rows.add_ea(op_bitfield<K, EA_D>, 0xfff8, base, EA_D, 0, 0, t.reg);
	const auto mem = [&]<ea M>() { rows.add_ea(op_bitfield<K, M>, 0xfff8, base, M, 0, 0, t.mem + ea_time(M, 4, 2)); };
	for_modes<EA_AI, EA_DI, EA_IX, EA_AW, EA_AL>(mem);
	if constexpr (!bf_modifies(K) && K != BF_INS)
		for_modes<EA_PCDI, EA_PCIX>(mem);
}

row_list build_rows()
{
	row_list rows;
	add_bf_rows<BF_TST>(rows);
	add_bf_rows<BF_EXTU>(rows);
	add_bf_rows<BF_CHG>(rows);
	add_bf_rows<BF_EXTS>(rows);
	add_bf_rows<BF_CLR>(rows);
	add_bf_rows<BF_FFO>(rows);
	add_bf_rows<BF_SET>(rows);
	add_bf_rows<BF_INS>(rows);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_bitfield()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(18, m68ki_rows_bitfield);
