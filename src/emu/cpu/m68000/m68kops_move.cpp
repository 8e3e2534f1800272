// MOVE, MOVEA and MOVEQ: one handler per size, source mode and destination mode,
// generated from one template and registered with cycles of base + source time +
// destination time.
#include "m68kops.h"

namespace m68kops {
namespace {

// MOVE.L to -(An) writes the low word first, then the high word.
template<ea D, int Size> inline void write_move_dest(uint32_t value)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t x = reg_x();
	if constexpr (D == EA_D)
		write_dreg<Size>(c.dar[x], value);
	else if constexpr (D == EA_PD && Size == 4)
	{
		uint32_t &an = c.dar[8 + x];
		an -= 4;
		m68ki_write_16(an + 2, value & 0xffff);
		m68ki_write_16(an, value >> 16);
	}
	else
		write_data<Size>(ea_address<D, Size>(x), value);
}

template<int Size, ea S, ea D> void op_move()
{
	const uint32_t value = read_ea<S, Size>(reg_y());
	write_move_dest<D, Size>(value);
	flags_logic<Size>(value);
}

template<int Size, ea S> void op_movea()
{
	uint32_t value = read_ea<S, Size>(reg_y());
	if constexpr (Size == 2)
		value = sext16(value);
	ax() = value;
}

void op_moveq()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t value = sext8(c.ir);
	c.dar[reg_x()] = value;
	c.flag_n = value >> 24;
	c.flag_not_z = value;
	c.flag_v = 0;
	c.flag_c = 0;
}

// Destination time: (An) and -(An) cost the same; MOVE.L to -(An) costs 2 more on the
// 68010 column.
constexpr int dest_time(ea d, int size, int col)
{
	if (d == EA_D || d == EA_A)
		return 0;
	if (col < 2)
	{
		if (d == EA_PD || d == EA_PD7)
			return (size == 4 ? 8 : 4) + (col == 1 && size == 4 ? 2 : 0);
		return ea_time(d, size, 0);
	}
	constexpr int t[] = { 0, 0, 2, 2, 2, 3, 3, 3, 5, 2, 4 };
	return t[d];
}

template<int Size> constexpr uint32_t size_bits() { return Size == 1 ? 0x1000 : Size == 2 ? 0x3000 : 0x2000; }

template<int Size, ea S, ea D> void add_move_row(row_list &rows)
{
	const int src_reg = ea_fixed_reg(S), dst_reg = ea_fixed_reg(D);
	const uint32_t mask = 0xf1f8 | (src_reg >= 0 ? 7 : 0) | (dst_reg >= 0 ? 0x0e00 : 0);
	const uint32_t match = size_bits<Size>() | uint32_t(ea_mode_field(D)) << 6 | uint32_t(dst_reg >= 0 ? dst_reg : 0) << 9 |
	                       uint32_t(ea_mode_field(S)) << 3 | uint32_t(src_reg >= 0 ? src_reg : 0);
	int cyc[3];
	for (int col = 0; col < 3; col++)
		cyc[col] = (col < 2 ? 4 : 2) + ea_time(S, Size, col) + dest_time(D, Size, col);
	if constexpr (D == EA_A)
		rows.add(op_movea<Size, S>, mask, match, cyc[0], cyc[1], cyc[2]);
	else
		rows.add(op_move<Size, S, D>, mask, match, cyc[0], cyc[1], cyc[2]);
}

template<int Size, ea S> void add_move_sources(row_list &rows)
{
	if constexpr (Size == 1)
		for_modes<EA_D, EA_AI, EA_PI, EA_PI7, EA_PD, EA_PD7, EA_DI, EA_IX, EA_AW, EA_AL>(
			[&]<ea D>() { add_move_row<Size, S, D>(rows); });
	else
		for_modes<EA_D, EA_A, EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL>(
			[&]<ea D>() { add_move_row<Size, S, D>(rows); });
}

row_list build_rows()
{
	row_list rows;
	rows.add(op_moveq, 0xf100, 0x7000, 4, 4, 2);
	for_modes<EA_D, EA_AI, EA_PI, EA_PI7, EA_PD, EA_PD7, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX, EA_I>(
		[&]<ea S>() { add_move_sources<1, S>(rows); });
	for_modes<EA_D, EA_A, EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX, EA_I>(
		[&]<ea S>() { add_move_sources<2, S>(rows); add_move_sources<4, S>(rows); });
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_move()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(2, m68ki_rows_move);
