// The control instructions of the later models: MOVES and MOVEC, TRAPcc, BKPT and RTD,
// CALLM, RTM and PFLUSHA (accepted without their work), PACK and UNPK.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

// Privileged and model-bound: the model test first, then the S flag; true when the
// instruction may run.
inline bool privileged(uint32_t models)
{
	if (!model_has(models))
		return false;
	if (m68ki_cpu.flag_s)
		return true;
	privilege_exception();
	return false;
}

/***************************************************************************
    MOVES
***************************************************************************/

template<int Size> inline uint32_t read_fc(uint32_t a, uint32_t fc)
{
	if constexpr (Size == 1) return m68ki_read_8_fc(a, fc);
	else if constexpr (Size == 2) return m68ki_read_16_fc(a, fc);
	else return m68ki_read_32_fc(a, fc);
}

template<int Size> inline void write_fc(uint32_t a, uint32_t fc, uint32_t v)
{
	if constexpr (Size == 1) m68ki_write_8_fc(a, fc, v);
	else if constexpr (Size == 2) m68ki_write_16_fc(a, fc, v);
	else m68ki_write_32_fc(a, fc, v);
}

template<int Size, ea M> void op_moves()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!privileged(MODEL_010_UP))
		return;
	const uint32_t ext = fetch16();
	const uint32_t a = ea_address<M, Size>(reg_y());
	uint32_t &rn = c.dar[(ext >> 12) & 15];
	if (ext & 0x800)
	{
		write_fc<Size>(a, c.dfc, rn);
		if (Size == 4 && (c.cpu_type & MODEL_020_ONLY))
			m68k_icount -= 2;
		return;
	}
	const uint32_t v = read_fc<Size>(a, c.sfc);
	if (ext & 0x8000)
		rn = Size == 1 ? sext8(v) : Size == 2 ? sext16(v) : v;
	else
		write_dreg<Size>(rn, v);
	if (c.cpu_type & MODEL_020_ONLY)
		m68k_icount -= 2;
}

/***************************************************************************
    MOVEC
***************************************************************************/

// The control register a number names on the running model, or null (the
// illegal-instruction exception). ignored: the 68040's registers that are accepted
// and hold nothing.
uint32_t *control_register(uint32_t number, uint32_t &ignored)
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t model = c.cpu_type;
	const bool is_020 = (model & MODEL_020_UP) != 0, is_040 = (model & MODEL_040_ONLY) != 0;
	switch (number)
	{
		case 0x000: return &c.sfc;
		case 0x001: return &c.dfc;
		case 0x002: return is_020 ? &c.cacr : nullptr;
		case 0x003: case 0x004: case 0x005: case 0x006: case 0x007:
		case 0x805: case 0x806: case 0x807:
			return is_040 ? &ignored : nullptr;
		case 0x800: return &c.sp[0];
		case 0x801: return &c.vbr;
		case 0x802: return is_020 ? &c.caar : nullptr;
		// the active one of the two supervisor stacks is A7
		case 0x803: return is_020 ? (c.flag_m ? &c.dar[15] : &c.sp[6]) : nullptr;
		case 0x804: return is_020 ? (c.flag_m ? &c.sp[4] : &c.dar[15]) : nullptr;
		default: return nullptr;
	}
}

template<bool ToControl> void op_movec()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!privileged(MODEL_010_UP))
		return;
	const uint32_t ext = fetch16();
	const uint32_t number = ext & 0xfff;
	uint32_t ignored = 0;
	uint32_t *cr = control_register(number, ignored);
	if (!cr)
	{
		illegal_exception();
		return;
	}
	uint32_t &rn = c.dar[(ext >> 12) & 15];
	if constexpr (ToControl)
	{
		uint32_t v = rn;
		if (number <= 1)
			v &= 7;
		else if (number == 2 && !(c.cpu_type & MODEL_040_ONLY))
			v &= 0xf;
		*cr = v;
	}
	else if (cr != &ignored)
		rn = *cr;
}

/***************************************************************************
    TRAPcc, BKPT, RTD
***************************************************************************/

// Skip: the operand bytes that follow (never read).
template<uint32_t Skip> void op_trapcc()
{
	if (!model_has(MODEL_020_UP))
		return;
	m68ki_cpu.pc += Skip;
	if (condition(m68ki_cpu.ir >> 8))
		trap_exception(7);
}

void op_bkpt() { illegal_exception(); }

void op_rtd()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!model_has(MODEL_010_UP))
		return;
	const uint32_t a = c.dar[15];
	c.dar[15] = a + 4;
	const uint32_t pc = m68ki_read_32(a);
	c.dar[15] += sext16(fetch16());
	c.pc = pc;
	m68ki_change_pc();
}

/***************************************************************************
    CALLM, RTM, PFLUSHA
***************************************************************************/

// The operand words are consumed as the mode's address would take them; nothing else
// happens.
template<ea M> void op_callm()
{
	if (!model_has(MODEL_020_ONLY))
		return;
	(void)ea_address<M, 4>(reg_y());
	m68ki_cpu.pc += 2;
}

void op_rtm() { model_has(MODEL_020_ONLY); }
void op_pflusha() { model_has(MODEL_040_ONLY); }

/***************************************************************************
    PACK, UNPK
***************************************************************************/

constexpr uint32_t pack_digits(uint32_t s) { return ((s >> 4) & 0xf0) | (s & 0x0f); }
constexpr uint32_t unpack_digits(uint32_t b) { return ((b << 4) & 0x0f00) | (b & 0x000f); }

template<bool Unpack> void op_pack_reg()
{
	if (!model_has(MODEL_020_UP))
		return;
	const uint32_t adj = fetch16();
	const uint32_t src = dy();
	if constexpr (Unpack)
		write_dreg<2>(dx(), unpack_digits(src) + adj);
	else
		write_dreg<1>(dx(), pack_digits(src + adj));
}

template<bool Unpack, bool SrcA7, bool DstA7> void op_pack_mem()
{
	if (!model_has(MODEL_020_UP))
		return;
	constexpr uint32_t src_step = SrcA7 ? 2 : 1, dst_step = DstA7 ? 2 : 1;
	uint32_t &ay_ = ay();
	if constexpr (Unpack)
	{
		ay_ -= src_step;
		const uint32_t byte = m68ki_read_8(ay_);
		const uint32_t r = unpack_digits(byte) + fetch16();
		uint32_t &ax_ = ax();
		ax_ -= dst_step;
		m68ki_write_8(ax_, r & 0xff);
		ax_ -= dst_step;
		m68ki_write_8(ax_, (r >> 8) & 0xff);
	}
	else
	{
		ay_ -= src_step;
		const uint32_t low = m68ki_read_8(ay_);
		ay_ -= src_step;
		const uint32_t high = m68ki_read_8(ay_);
		const uint32_t s = ((high << 8) | low) + fetch16();
		uint32_t &ax_ = ax();
		ax_ -= dst_step;
		m68ki_write_8(ax_, pack_digits(s));
	}
}

template<bool Unpack> void add_pack_rows(row_list &rows)
{
	const uint32_t base = Unpack ? 0x8180 : 0x8140;
	rows.add(op_pack_reg<Unpack>, 0xf1f8, base, 0, 0, Unpack ? 8 : 6);
	rows.add(op_pack_mem<Unpack, false, false>, 0xf1f8, base | 0x008, 0, 0, 13);
	rows.add(op_pack_mem<Unpack, true, false>, 0xf1ff, base | 0x00f, 0, 0, 13);
	rows.add(op_pack_mem<Unpack, false, true>, 0xfff8, base | 0xe08, 0, 0, 13);
	rows.add(op_pack_mem<Unpack, true, true>, 0xffff, base | 0xe0f, 0, 0, 13);
}

/***************************************************************************
    ROWS
***************************************************************************/

// 68010 cycles of MOVES by mode: (An) (An)+ -(An) (d16,An) (d8,An,Xn) (xxx).W (xxx).L.
constexpr int moves_010(ea m, int size)
{
	constexpr int bw[] = { 18, 18, 20, 26, 30, 26, 30 }, l[] = { 22, 22, 28, 32, 36, 32, 36 };
	const int i = m == EA_AI ? 0 : m == EA_PI || m == EA_PI7 ? 1 : m == EA_PD || m == EA_PD7 ? 2
	            : m == EA_DI ? 3 : m == EA_IX ? 4 : m == EA_AW ? 5 : 6;
	return size == 4 ? l[i] : bw[i];
}

row_list build_rows()
{
	row_list rows;
	for_sizes([&]<int Size>() {
		const uint32_t base = 0x0e00 | size_field<Size>();
		for_alterable_memory<Size>([&]<ea M>() {
			rows.add_ea(op_moves<Size, M>, 0xfff8, base, M, 0, moves_010(M, Size), 5 + ea_time(M, Size, 2));
		});
	});
	rows.add(op_movec<false>, 0xffff, 0x4e7a, 0, 12, 6);
	rows.add(op_movec<true>, 0xffff, 0x4e7b, 0, 10, 12);

	for (uint32_t cc = 0; cc < 16; cc++)
	{
		rows.add(op_trapcc<2>, 0xffff, 0x50fa | cc << 8, 0, 0, 6);
		rows.add(op_trapcc<4>, 0xffff, 0x50fb | cc << 8, 0, 0, 8);
		rows.add(op_trapcc<0>, 0xffff, 0x50fc | cc << 8, 0, 0, 4);
	}
	rows.add(op_bkpt, 0xfff8, 0x4848, 0, 10, 10);
	rows.add(op_rtd, 0xffff, 0x4e74, 0, 16, 10);

	for_modes<EA_AI, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX>([&]<ea M>() {
		rows.add_ea(op_callm<M>, 0xfff8, 0x06c0, M, 0, 0, 60 + ea_time(M, 4, 2));
	});
	rows.add(op_rtm, 0xfff0, 0x06c0, 0, 0, 19);
	rows.add(op_pflusha, 0xffff, 0xf518, 0, 0, 0, 4);

	add_pack_rows<false>(rows);
	add_pack_rows<true>(rows);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_control()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(20, m68ki_rows_control);
