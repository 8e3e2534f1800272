// Compare and swap of the 020 class: CAS of each size and memory mode, CAS2.W and
// CAS2.L.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

// A swap that succeeds costs this much more (charged before the write).
constexpr int32_t CAS_SWAP_CYCLES = 3;

template<int Size, ea M> void op_cas()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!model_has(MODEL_020_UP))
		return;
	const uint32_t ext = fetch16();
	const uint32_t a = ea_address<M, Size>(reg_y());
	const uint32_t dest = read_data<Size>(a);
	uint32_t &dc = c.dar[ext & 7];
	flags_sub<Size, true>(dc & size_mask<Size>(), dest);
	if (c.flag_not_z)
	{
		write_dreg<Size>(dc, dest);
		return;
	}
	m68k_icount -= CAS_SWAP_CYCLES;
	write_data<Size>(a, c.dar[(ext >> 6) & 7]);
}

template<int Size> void op_cas2()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!model_has(MODEL_020_UP))
		return;
	const uint32_t ext = fetch32();
	const uint32_t a1 = c.dar[(ext >> 28) & 15], a2 = c.dar[(ext >> 12) & 15];
	const uint32_t dest1 = read_data<Size>(a1);
	const uint32_t dest2 = read_data<Size>(a2);
	uint32_t &dc1 = c.dar[(ext >> 16) & 7], &dc2 = c.dar[ext & 7];
	flags_sub<Size, true>(dc1 & size_mask<Size>(), dest1);
	if (!c.flag_not_z)
	{
		flags_sub<Size, true>(dc2 & size_mask<Size>(), dest2);
		if (!c.flag_not_z)
		{
			m68k_icount -= CAS_SWAP_CYCLES;
			write_data<Size>(a1, c.dar[(ext >> 22) & 7]);
			write_data<Size>(a2, c.dar[(ext >> 6) & 7]);
			return;
		}
	}
	// a word compared through an address register loads the whole register
	const auto load = [](uint32_t &dc, uint32_t value, bool address) {
		if (Size == 4 || address)
			dc = Size == 4 ? value : sext16(value);
		else
			write_dreg<2>(dc, value);
	};
	load(dc1, dest1, (ext & 0x80000000u) != 0);
	load(dc2, dest2, (ext & 0x8000u) != 0);
}

row_list build_rows()
{
	row_list rows;
	for_sizes([&]<int Size>() {
		const uint32_t base = 0x08c0 | (Size == 1 ? 0x200 : Size == 2 ? 0x400 : 0x600);
		for_alterable_memory<Size>([&]<ea M>() {
			rows.add_ea(op_cas<Size, M>, 0xfff8, base, M, 0, 0, 12 + ea_time(M, Size, 2));
		});
	});
	rows.add(op_cas2<2>, 0xffff, 0x0cfc, 0, 0, 12);
	rows.add(op_cas2<4>, 0xffff, 0x0efc, 0, 0, 12);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_cas()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(19, m68ki_rows_cas);
