// Status register, condition codes (MOVE from CCR of the later models too) and USP;
// STOP, RESET, TRAP, TRAPV and RTE.
#include "m68kops_alu.h"

namespace m68kops {
namespace {

// Privileged instructions: in user mode only the privilege violation happens.
inline bool supervisor()
{
	if (m68ki_cpu.flag_s)
		return true;
	privilege_exception();
	return false;
}

// The word source of MOVE to SR and MOVE to CCR (a data register passes all 32 bits).
template<ea M> inline uint32_t read_word_source()
{
	if constexpr (M == EA_D)
		return dy();
	else
		return read_ea<M, 2>(reg_y());
}

template<ea M> void op_move_to_sr()
{
	if (!supervisor())
		return;
	m68ki_set_sr(read_word_source<M>());
}

template<ea M> void op_move_to_ccr() { write_ccr(read_word_source<M>()); }

// MOVE SR,<ea>: privileged from the 68010 on; MOVE CCR,<ea>: from the 68010 on,
// unprivileged. The destination is not read.
template<bool Ccr, ea M> void op_move_from_sr()
{
	if constexpr (Ccr)
	{
		if (!model_has(MODEL_010_UP))
			return;
	}
	else if (!(m68ki_cpu.cpu_type & (M68K_CPU_TYPE_68000 | M68K_CPU_TYPE_68008)) && !supervisor())
		return;
	const uint32_t sr = Ccr ? read_ccr() : m68ki_get_sr();
	if constexpr (M == EA_D)
		write_dreg<2>(dy(), sr);
	else
		write_data<2>(ea_address<M, 2>(reg_y()), sr);
}

enum logic_op { L_AND, L_OR, L_EOR };

template<logic_op K> constexpr uint32_t combine(uint32_t a, uint32_t b)
{
	return K == L_AND ? (a & b) : K == L_OR ? (a | b) : (a ^ b);
}

template<logic_op K> void op_logic_sr()
{
	if (!supervisor())
		return;
	const uint32_t w = fetch16();
	m68ki_set_sr(combine<K>(m68ki_get_sr(), w));
}

template<logic_op K> void op_logic_ccr() { write_ccr(combine<K>(read_ccr(), fetch16())); }

void op_move_to_usp()
{
	if (supervisor())
		m68ki_cpu.sp[0] = ay();
}

void op_move_from_usp()
{
	if (supervisor())
		ay() = m68ki_cpu.sp[0];
}

void op_trap()
{
	m68ki_cpu_core &c = m68ki_cpu;
	const uint32_t vector = 32 + (c.ir & 15);
	const uint32_t sr = m68ki_enter_supervisor();
	m68ki_push_exception_frame(vector, c.pc, sr);
	m68ki_jump_vector(vector);
	m68k_icount -= c.exc_cycles[vector];
}

void op_trapv()
{
	if (m68ki_cpu.flag_v & 0x80)
		trap_exception(7);
}

void op_reset()
{
	if (!supervisor())
		return;
	m68ki_cpu.reset_callback();
	m68k_icount -= int32_t(m68ki_cpu.reset_cycles);
}

void op_stop()
{
	if (!supervisor())
		return;
	const uint32_t w = fetch16();
	m68ki_cpu.stopped |= 1;
	m68ki_set_sr(w);
	m68k_icount = 0;
}

// Pulls from the stack: the address first, then the read (function code 5).
inline uint32_t pull16()
{
	const uint32_t a = m68ki_cpu.dar[15];
	m68ki_cpu.dar[15] = a + 2;
	return m68ki_read_16_fc(a, m68ki_cpu.flag_s | 1);
}

inline uint32_t pull32()
{
	const uint32_t a = m68ki_cpu.dar[15];
	m68ki_cpu.dar[15] = a + 4;
	return m68ki_read_32_fc(a, m68ki_cpu.flag_s | 1);
}

// The end of a return: the program counter first, then the status register (which
// may take a pending interrupt with that program counter in its frame).
inline void complete_return(uint32_t sr, uint32_t pc, uint32_t skip)
{
	m68ki_cpu_core &c = m68ki_cpu;
	c.pc = pc;
	c.dar[15] += skip;
	m68ki_change_pc();
	m68ki_set_sr(sr);
	c.instruction_state = 0;
	c.run_state = 0;
}

void op_rte()
{
	m68ki_cpu_core &c = m68ki_cpu;
	if (!supervisor())
		return;
	c.rte_notify_callback();
	if (c.cpu_type & (M68K_CPU_TYPE_68000 | M68K_CPU_TYPE_68008))
	{
		const uint32_t sr = pull16();
		const uint32_t pc = pull32();
		complete_return(sr, pc, 0);
		return;
	}
	// At most one throwaway frame: a second one in a row is a format error, so that
	// a stack full of them cannot keep the instruction running.
	bool throwaway_seen = false;
	for (;;)
	{
		const uint32_t format = m68ki_read_16_fc(c.dar[15] + 6, c.flag_s | 1) >> 12;
		if (format == 0)
		{
			const uint32_t sr = pull16();
			const uint32_t pc = pull32();
			complete_return(sr, pc, 2);
			return;
		}
		if (class_020() && format == 2)
		{
			const uint32_t sr = pull16();
			const uint32_t pc = pull32();
			complete_return(sr, pc, 6);
			return;
		}
		if (class_020() && format == 1 && !throwaway_seen)
		{
			throwaway_seen = true;
			const uint32_t sr = pull16();
			c.dar[15] += 6;
			m68ki_set_sr_noint(sr);
			continue;
		}
		format_exception();
		return;
	}
}

row_list build_rows()
{
	row_list rows;
	rows.add(op_logic_ccr<L_OR>, 0xffff, 0x003c, 20, 16, 12);
	rows.add(op_logic_sr<L_OR>, 0xffff, 0x007c, 20, 16, 12);
	rows.add(op_logic_ccr<L_AND>, 0xffff, 0x023c, 20, 16, 12);
	rows.add(op_logic_sr<L_AND>, 0xffff, 0x027c, 20, 16, 12);
	rows.add(op_logic_ccr<L_EOR>, 0xffff, 0x0a3c, 20, 16, 12);
	rows.add(op_logic_sr<L_EOR>, 0xffff, 0x0a7c, 20, 16, 12);

	rows.add_ea(op_move_from_sr<false, EA_D>, 0xfff8, 0x40c0, EA_D, 6, 4, 8);
	rows.add_ea(op_move_from_sr<true, EA_D>, 0xfff8, 0x42c0, EA_D, 0, 4, 4);
	for_modes<EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL>([&]<ea M>() {
		add_mem<2>(rows, op_move_from_sr<false, M>, 0xfff8, 0x40c0, M, timing{ 8, 8, 8 });
		rows.add_ea(op_move_from_sr<true, M>, 0xfff8, 0x42c0, M, 0, 8 + ea_time(M, 2, 1), 4 + ea_time(M, 2, 2));
	});
	for_modes<EA_D, EA_AI, EA_PI, EA_PD, EA_DI, EA_IX, EA_AW, EA_AL, EA_PCDI, EA_PCIX, EA_I>([&]<ea M>() {
		add_mem<2>(rows, op_move_to_ccr<M>, 0xfff8, 0x44c0, M, timing{ 12, 12, 4 });
		add_mem<2>(rows, op_move_to_sr<M>, 0xfff8, 0x46c0, M, timing{ 12, 12, 8 });
	});
	rows.add(op_move_to_usp, 0xfff8, 0x4e60, 4, 6, 2);
	rows.add(op_move_from_usp, 0xfff8, 0x4e68, 4, 6, 2);

	rows.add(op_trap, 0xfff0, 0x4e40, 4, 4, 4);
	rows.add(op_reset, 0xffff, 0x4e70, 0, 0, 0);
	rows.add(op_stop, 0xffff, 0x4e72, 4, 4, 8);
	rows.add(op_rte, 0xffff, 0x4e73, 20, 24, 20);
	rows.add(op_trapv, 0xffff, 0x4e76, 4, 4, 4);
	return rows;
}

}   // anonymous namespace
}   // namespace m68kops

const m68ki_registration *m68ki_rows_system()
{
	static m68kops::row_list rows = m68kops::build_rows();
	static const m68ki_registration *table = rows.finish();
	return table;
}

M68K_HANDLER_REGISTRATION(9, m68ki_rows_system);
