// MOVEM and MOVEP.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

// The start address of MOVEM: (An)+ and -(An) start at An, which is written back
// once, after the last transfer.
template<ea M> inline uint32_t movem_start()
{
	if constexpr (M == EA_PI || M == EA_PD)
		return ay();
	else
		return ea_address<M, 4>(reg_y());
}

template<int Size> inline void charge_movem(uint32_t count)
{
	m68k_icount -= int32_t(count << (Size == 2 ? m68ki_cpu.movem_word_shift : m68ki_cpu.movem_long_shift));
}

// Registers to memory at ascending addresses.
template<int Size, ea M> void op_movem_re()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t list = fetch16();
	uint32_t a = movem_start<M>();
	uint32_t count = 0;
	for (uint32_t k = 0; k < 16; k++)
		if (list & (1u << k))
		{
			write_data<Size>(a, c.dar[k]);
			a += Size;
			count++;
		}
	charge_movem<Size>(count);
}

// Registers to -(An): the list reversed (bit 0 is A7), descending addresses; a long
// goes out low word first.
template<int Size> void op_movem_re_pd()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t list = fetch16();
	uint32_t &an = ay();
	uint32_t a = an;
	uint32_t count = 0;
	for (uint32_t k = 0; k < 16; k++)
		if (list & (1u << k))
		{
			const uint32_t value = c.dar[15 - k];
			a -= Size;
			if constexpr (Size == 2)
				m68ki_write_16(a, value);
			else
			{
				m68ki_write_16(a + 2, value & 0xffff);
				m68ki_write_16(a, value >> 16);
			}
			count++;
		}
	an = a;
	charge_movem<Size>(count);
}

// Memory to registers; words are sign-extended into the whole register.
template<int Size, ea M> void op_movem_er()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t list = fetch16();
	uint32_t a = movem_start<M>();
	uint32_t count = 0;
	for (uint32_t k = 0; k < 16; k++)
		if (list & (1u << k))
		{
			uint32_t value;
			if constexpr (ea_is_pcrel(M))
				value = read_program<Size>(a);
			else
				value = read_data<Size>(a);
			c.dar[k] = Size == 2 ? sext16(value) : value;
			a += Size;
			count++;
		}
	if constexpr (M == EA_PI)
		ay() = a;
	charge_movem<Size>(count);
}

// MOVEP: every other byte from d16(Ay), most significant first.
template<int Size, bool ToMemory> void op_movep()
{
	uint32_t a = ay() + sext16(fetch16());
	uint32_t &dn = dx();
	if constexpr (ToMemory)
	{
		for (int shift = Size * 8 - 8; shift >= 0; shift -= 8, a += 2)
			m68ki_write_8(a, (dn >> shift) & 0xff);
	}
	else
	{
		uint32_t value = 0;
		for (int n = 0; n < Size; n++, a += 2)
			value = (value << 8) | m68ki_read_8(a);
		write_dreg<Size>(dn, value);
	}
}

template<int Size> void add_movem_rows(row_list &rows)
{
	const uint32_t store = Size == 2 ? 0x4880 : 0x48c0, load = store | 0x400;
	for_modes<EA_AI, EA_DI, EA_IX, EA_AW, EA_AL>([&]<ea M>() {
		rows.add_ea(op_movem_re<Size, M>, 0xfff8, store, M, 4 + ea_time(M, 2, 0), 4 + ea_time(M, 2, 1), 4 + ea_time(M, 2, 2));
	});
	rows.add_ea(op_movem_re_pd<Size>, 0xfff8, store, EA_PD, 8, 8, 4);
	for_modes<EA_AI, EA_PI, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX>([&]<ea M>() {
		const int c0 = M == EA_PI ? 12 : 8 + ea_time(M, 2, 0);
		const int c2 = M == EA_PI ? 8 : ea_is_pcrel(M) ? 4 + ea_time(M, 2, 2) : 8 + ea_time(M, 2, 2);
		rows.add_ea(op_movem_er<Size, M>, 0xfff8, load, M, c0, c0, c2);
	});
}

row_list build_rows()
{
	row_list rows;
	add_movem_rows<2>(rows);
	add_movem_rows<4>(rows);
	rows.add(op_movep<2, false>, 0xf1f8, 0x0108, 16, 16, 12);
	rows.add(op_movep<4, false>, 0xf1f8, 0x0148, 24, 24, 18);
	rows.add(op_movep<2, true>, 0xf1f8, 0x0188, 16, 16, 11);
	rows.add(op_movep<4, true>, 0xf1f8, 0x01c8, 24, 24, 17);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_movem()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(10, m68ki_rows_movem);
