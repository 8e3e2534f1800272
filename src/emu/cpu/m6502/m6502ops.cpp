// Opcode tables of the 6502 family. The NMOS table is written out in full; the N2A03,
// 65C02/65SC02 and DECO CPU16 tables reuse its handlers wherever the instruction
// behaves the same, so one definition serves every variant.
#include "m6502ops.h"

namespace m6502ops {

/***************************************************************************
    CONTROL FLOW AND STACK
***************************************************************************/

// BRK: the signature byte is skipped; CMOS also clears D.
template<fam F> void op_brk()
{
	internal_cycle();
	cpu.pc++;
	interrupt_push(F_B, F == CMOS);
	load_vector(0xfffe, 0xffff);
}

// JSR: the 6509 has no idle stack read before the pushes.
template<fam F = NMOS> void op_jsr()
{
	uint8_t low = read_operand();
	if constexpr (F != BANKED)
		read_dummy(stack_address());
	push(uint8_t(cpu.pc >> 8));
	push(uint8_t(cpu.pc));
	uint8_t high = read_operand();
	cpu.ea = uint16_t(low | high << 8);
	change_pc(cpu.ea);
}

void op_rts()
{
	internal_cycle();
	cpu.pc++;
	read_dummy(stack_address());
	uint8_t low = pull();
	uint8_t high = pull();
	cpu.pc = uint16_t(low | high << 8);
	read_dummy(cpu.pc);
	cpu.pc++;
	set_opbase();
}

void op_rti()
{
	internal_cycle();
	cpu.pc++;
	read_dummy(stack_address());
	uint8_t v = pull();
	uint8_t low = pull();
	uint8_t high = pull();
	cpu.p = v | F_T | F_B;
	cpu.pc = uint16_t(low | high << 8);
	if (cpu.irq_state && !(v & F_I))
		cpu.after_cli = 1;
	set_opbase();
}

void op_php() { read_dummy(cpu.pc); push(cpu.p); }
void op_pha() { read_dummy(cpu.pc); push(cpu.a); }
template<uint8_t *R> void op_phr() { read_dummy(cpu.pc); push(*R); }

void op_plp()
{
	read_dummy(cpu.pc);
	read_dummy(stack_address());
	uint8_t v = pull();
	if ((cpu.p & F_I) && !(v & F_I) && cpu.irq_state)
		cpu.after_cli = 1;
	cpu.p = v | F_T | F_B;
}

template<uint8_t *R> void op_plr()
{
	read_dummy(cpu.pc);
	read_dummy(stack_address());
	*R = pull();
	set_nz(*R);
}

// A jump to itself with nothing pending gives up the rest of the time slice.
inline void jump(uint16_t target)
{
	cpu.ea = target;
	if (target == cpu.prev_pc && !cpu.pending_irq && !cpu.after_cli && m6502_icount > 0)
		m6502_icount = 0;
	change_pc(target);
}

void op_jmp_abs()
{
	am_abs();
	jump(cpu.ea);
}

// JMP (abs): NMOS takes the high byte from the same page, CMOS carries into the next.
template<fam F> void op_jmp_ind()
{
	am_abs();
	uint16_t pointer = cpu.ea;
	uint8_t low = read_mem(pointer);
	uint8_t high;
	if constexpr (F == NMOS)
		high = read_mem(uint16_t((pointer & 0xff00) | ((pointer + 1) & 0xff)));
	else
	{
		read_dummy(uint16_t(cpu.pc - 1));
		cpu.ea = uint16_t(pointer + 1);
		high = read_mem(cpu.ea);
	}
	jump(uint16_t(low | high << 8));
}

// JMP (abs,X), CMOS
void op_jmp_indx()
{
	uint8_t low = read_operand();
	uint8_t high = read_operand();
	read_dummy(uint16_t(cpu.pc - 1));
	if (low + cpu.x > 0xff)
		read_dummy(uint16_t(cpu.pc - 1));
	cpu.ea = uint16_t((low | high << 8) + cpu.x);
	uint8_t tlow = read_mem(cpu.ea);
	cpu.ea++;
	uint8_t thigh = read_mem(cpu.ea);
	jump(uint16_t(tlow | thigh << 8));
}

// The taken path of a branch: the next opcode is read, then on a page change NMOS
// reads the address with the old high byte, CMOS the offset byte again.
template<fam F> inline void take_branch(int8_t offset)
{
	if constexpr (F == BANKED)
	{
		// the 6509 spends its extra cycles without a bus access
		internal_cycle();
		uint16_t target = uint16_t(cpu.pc + offset);
		if ((target ^ cpu.pc) & 0xff00)
			internal_cycle();
		cpu.ea = target;
		change_pc(target);
		return;
	}
	read_dummy(cpu.pc);
	uint16_t target = uint16_t(cpu.pc + offset);
	if ((target ^ cpu.pc) & 0xff00)
	{
		if constexpr (F == NMOS)
			read_dummy(uint16_t((cpu.pc & 0xff00) | (target & 0xff)));
		else
			read_dummy(uint16_t(cpu.pc - 1));
	}
	cpu.ea = target;
	change_pc(target);
}

template<uint8_t Flag, bool Set, fam F> void op_branch()
{
	if constexpr (F == BANKED)
	{
		// not taken, the offset byte is skipped unread
		if (((cpu.p & Flag) != 0) != Set)
		{
			cpu.pc++;
			internal_cycle();
			return;
		}
	}
	int8_t offset = int8_t(read_operand());
	if (((cpu.p & Flag) != 0) == Set)
		take_branch<F>(offset);
}

void op_bra() { take_branch<CMOS>(int8_t(read_operand())); }

// BBRn and BBSn: the page change reads as on the NMOS branches.
template<int Bit, bool Set> void op_bbx()
{
	cpu.zp = read_operand();
	cpu.ea = cpu.zp;
	uint8_t m = read_mem(cpu.ea);
	int8_t offset = int8_t(read_operand());
	if (((m >> Bit) & 1) == (Set ? 1 : 0))
		take_branch<NMOS>(offset);
}

/***************************************************************************
    CMOS ADDITIONS
***************************************************************************/

// TSB, TRB, RMBn, SMBn: read, read again, write.
template<ea_func EA, rmw_op OP> void rmw_cmos() { rmw<CMOS, EA, OP>(); }

inline uint8_t op_ina(uint8_t v) { return op_inc(v); }
inline uint8_t op_dea(uint8_t v) { return op_dec(v); }

// One-byte, one-cycle no-operation.
void op_nop1() {}

// Two-byte no-operation: the operand byte is skipped in one internal cycle.
void op_skip_imm()
{
	cpu.pc++;
	internal_cycle();
}

// 0x5C: as NOP abs,X with four more cycles reading the next opcode address.
void op_nop_5c()
{
	rd<am_abx<CMOS, WR>, op_nop_read>();
	for (int i = 0; i < 4; i++)
		read_dummy(cpu.pc);
}

/***************************************************************************
    UNDOCUMENTED NMOS OPERATIONS
***************************************************************************/

inline uint8_t op_slo(uint8_t v) { v = op_asl(v); op_ora(v); return v; }
inline uint8_t op_rla(uint8_t v) { v = op_rol(v); op_and(v); return v; }
inline uint8_t op_sre(uint8_t v) { v = op_lsr(v); op_eor(v); return v; }
inline uint8_t op_rra(uint8_t v) { v = op_ror(v); op_adc<DEC_NMOS>(v); return v; }
inline uint8_t op_dcp(uint8_t v) { v--; op_cmp(v); return v; }
inline uint8_t op_isb(uint8_t v) { v++; op_sbc<DEC_NMOS>(v); return v; }

inline uint8_t val_sax() { return cpu.a & cpu.x; }
inline void op_lax(uint8_t v) { cpu.a = cpu.x = v; set_nz(v); }

inline void op_anc(uint8_t m) { op_and(m); set_flag(F_C, cpu.a & 0x80); }

inline void op_asr(uint8_t m)
{
	uint8_t t = cpu.a & m;
	set_flag(F_C, t & 0x01);
	cpu.a = t >> 1;
	set_nz(cpu.a);
}

template<arith A> inline void op_arr(uint8_t m)
{
	uint8_t t = cpu.a & m;
	uint8_t c = cpu.p & F_C;
	if (A == BINARY || !(cpu.p & F_D))
	{
		cpu.a = uint8_t((c << 7) | (t >> 1));
		set_nz(cpu.a);
		set_flag(F_C, cpu.a & 0x40);
		set_flag(F_V, ((cpu.a >> 6) ^ (cpu.a >> 5)) & 1);
	}
	else
	{
		int r = (c << 7) | (t >> 1);
		set_flag(F_N, c != 0);
		set_flag(F_Z, r == 0);
		set_flag(F_V, (t ^ r) & 0x40);
		if ((t & 0x0f) + (t & 0x01) > 5)
			r = (r & 0xf0) | ((r + 6) & 0x0f);
		if ((t & 0xf0) + (t & 0x10) > 0x50)
		{
			cpu.p |= F_C;
			r = (r + 0x60) & 0xff;
		}
		else
			cpu.p &= ~F_C;
		cpu.a = uint8_t(r);
	}
}

inline void op_ane(uint8_t m) { cpu.a = cpu.x & (cpu.a | 0xee) & m; set_nz(cpu.a); }
inline void op_lxa(uint8_t m) { cpu.a = cpu.x = (cpu.a | 0xee) & m; set_nz(cpu.a); }

inline void op_sbx(uint8_t m)
{
	uint8_t t = cpu.a & cpu.x;
	set_flag(F_C, t >= m);
	cpu.x = uint8_t(t - m);
	set_nz(cpu.x);
}

inline void op_las(uint8_t m)
{
	uint8_t v = m & uint8_t(cpu.sp);
	cpu.a = cpu.x = v;
	cpu.sp = 0x0100 | v;
	set_nz(v);
}

// SHA, SHX, SHY: the value ANDed with the high byte of the final address plus one;
// always stored through the bus.
template<ea_func EA, store_value VAL> void op_sh()
{
	EA();
	uint8_t h = uint8_t((cpu.ea >> 8) + 1);
	write_mem(cpu.ea, VAL() & h);
}

inline uint8_t val_s() { return uint8_t(cpu.sp); }

// TAS: S = A AND X first, then stored like SHA.
void op_tas()
{
	cpu.sp = 0x0100 | (cpu.a & cpu.x);
	op_sh<am_aby<NMOS, WR>, val_s>();
}

// KIL: pc stays on the opcode, which runs again every cycle.
template<fam F = NMOS> void op_kil()
{
	cpu.pc--;
	if constexpr (F == BANKED)
		logerror("M6509 KILL opcode %05x: %02x\n", banked(cpu.pc), opcode_read8(banked(cpu.pc)));
	else
		logerror("M6510 KILL opcode %04x: %02x\n", cpu.pc, opcode_read8(cpu.pc));
}

/***************************************************************************
    DECO CPU16 OPERATIONS
***************************************************************************/

void deco16_brk()
{
	logerror("%04x: BRK\n", cpu.pc);
	internal_cycle();
	cpu.pc++;
	interrupt_push(F_B, false);
	load_vector(0xfff3, 0xfff2);
}

template<uint8_t Opcode> void deco16_log_imm()
{
	uint8_t n = read_operand();
	internal_cycle();
	logerror("%04x: OP%02X %02x\n", cpu.pc, Opcode, n);
}

void deco16_skip()
{
	cpu.pc++;
	internal_cycle();
	internal_cycle();
}

// Loads a from I/O address 0; the I/O access costs no cycle of its own.
void deco16_in_a()
{
	cpu.pc++;
	internal_cycle();
	cpu.a = io_read_byte_8(0);
}

void deco16_bank()
{
	uint8_t n = read_operand();
	internal_cycle();
	logerror("%04x: BANK (8F) %02x\n", cpu.pc, n);
	io_write_byte_8(0, n);
}

void deco16_illegal()
{
	read_dummy(cpu.pc);
	uint16_t address = uint16_t(cpu.pc - 1);
	logerror("M6502 illegal opcode %04x: %02x\n", address, opcode_read8(address));
}

/***************************************************************************
    SHORTHANDS FOR THE TABLES
***************************************************************************/

// NMOS forms.
#define N_ABX_R  am_abx<NMOS, RD>
#define N_ABY_R  am_aby<NMOS, RD>
#define N_IZY_R  am_izy<NMOS, RD>
#define N_ABX_W  am_abx<NMOS, WR>
#define N_ABY_W  am_aby<NMOS, WR>
#define N_IZY_W  am_izy<NMOS, WR>
// CMOS forms.
#define C_ABX_R  am_abx<CMOS, RD>
#define C_ABY_R  am_aby<CMOS, RD>
#define C_IZY_R  am_izy<CMOS, RD>
#define C_ABX_W  am_abx<CMOS, WR>
#define C_ABY_W  am_aby<CMOS, WR>
#define C_IZY_W  am_izy<CMOS, WR>

#define ADC_N op_adc<DEC_NMOS>
#define SBC_N op_sbc<DEC_NMOS>
#define ADC_C op_adc<DEC_CMOS>
#define SBC_C op_sbc<DEC_CMOS>
#define ADC_B op_adc<BINARY>
#define SBC_B op_sbc<BINARY>

#define NOPR op_nop_read

}   // namespace m6502ops

using namespace m6502ops;

/***************************************************************************
    NMOS 6502 (M6502 and the 6510 family)
***************************************************************************/

// The NMOS instruction set; the 6509 runs it with its own bus cycles (BANKED).
// The NMOS instances are the very functions the other tables use.
template<fam F> constexpr ea_func zpx_of = F == BANKED ? am_zpi<0, BANKED> : am_zpx;
template<fam F> constexpr ea_func zpy_of = F == BANKED ? am_zpi<1, BANKED> : am_zpy;
template<fam F> constexpr ea_func izx_of = F == BANKED ? am_izx_f<BANKED> : am_izx;
#define ZPX zpx_of<F>
#define ZPY zpy_of<F>
#define IZX izx_of<F>

template<fam F>
constexpr m6502_opcode_map nmos_table =
{
/* 00 */ op_brk<NMOS>,               rdi<IZX, op_ora>,           op_kil<F>,                     rmwi<IZX, op_slo>,
/* 04 */ rd<am_zp, NOPR>,            rd<am_zp, op_ora>,             rmw<NMOS, am_zp, op_asl>,   rmw<NMOS, am_zp, op_slo>,
/* 08 */ op_php,                     imm<op_ora>,                   acc<op_asl>,                imm<op_anc>,
/* 0C */ rd<am_abs, NOPR>,           rd<am_abs, op_ora>,            rmw<NMOS, am_abs, op_asl>,  rmw<NMOS, am_abs, op_slo>,
/* 10 */ op_branch<F_N, false, F>, rdi<N_IZY_R, op_ora>,         op_kil<F>,                     rmwi<N_IZY_W, op_slo>,
/* 14 */ rd<ZPX, NOPR>,           rd<ZPX, op_ora>,            rmw<NMOS, ZPX, op_asl>,  rmw<NMOS, ZPX, op_slo>,
/* 18 */ imp<op_clc>,                rd<N_ABY_R, op_ora>,           imp<op_nop>,                rmw<NMOS, N_ABY_W, op_slo>,
/* 1C */ rd<N_ABX_R, NOPR>,          rd<N_ABX_R, op_ora>,           rmw<NMOS, N_ABX_W, op_asl>, rmw<NMOS, N_ABX_W, op_slo>,
/* 20 */ op_jsr<F>,                     rdi<IZX, op_and>,           op_kil<F>,                     rmwi<IZX, op_rla>,
/* 24 */ rd<am_zp, op_bit>,          rd<am_zp, op_and>,             rmw<NMOS, am_zp, op_rol>,   rmw<NMOS, am_zp, op_rla>,
/* 28 */ op_plp,                     imm<op_and>,                   acc<op_rol>,                imm<op_anc>,
/* 2C */ rd<am_abs, op_bit>,         rd<am_abs, op_and>,            rmw<NMOS, am_abs, op_rol>,  rmw<NMOS, am_abs, op_rla>,
/* 30 */ op_branch<F_N, true, F>, rdi<N_IZY_R, op_and>,          op_kil<F>,                     rmwi<N_IZY_W, op_rla>,
/* 34 */ rd<ZPX, NOPR>,           rd<ZPX, op_and>,            rmw<NMOS, ZPX, op_rol>,  rmw<NMOS, ZPX, op_rla>,
/* 38 */ imp<op_sec>,                rd<N_ABY_R, op_and>,           imp<op_nop>,                rmw<NMOS, N_ABY_W, op_rla>,
/* 3C */ rd<N_ABX_R, NOPR>,          rd<N_ABX_R, op_and>,           rmw<NMOS, N_ABX_W, op_rol>, rmw<NMOS, N_ABX_W, op_rla>,
/* 40 */ op_rti,                     rdi<IZX, op_eor>,           op_kil<F>,                     rmwi<IZX, op_sre>,
/* 44 */ rd<am_zp, NOPR>,            rd<am_zp, op_eor>,             rmw<NMOS, am_zp, op_lsr>,   rmw<NMOS, am_zp, op_sre>,
/* 48 */ op_pha,                     imm<op_eor>,                   acc<op_lsr>,                imm<op_asr>,
/* 4C */ op_jmp_abs,                 rd<am_abs, op_eor>,            rmw<NMOS, am_abs, op_lsr>,  rmw<NMOS, am_abs, op_sre>,
/* 50 */ op_branch<F_V, false, F>, rdi<N_IZY_R, op_eor>,         op_kil<F>,                     rmwi<N_IZY_W, op_sre>,
/* 54 */ rd<ZPX, NOPR>,           rd<ZPX, op_eor>,            rmw<NMOS, ZPX, op_lsr>,  rmw<NMOS, ZPX, op_sre>,
/* 58 */ imp<op_cli>,                rd<N_ABY_R, op_eor>,           imp<op_nop>,                rmw<NMOS, N_ABY_W, op_sre>,
/* 5C */ rd<N_ABX_R, NOPR>,          rd<N_ABX_R, op_eor>,           rmw<NMOS, N_ABX_W, op_lsr>, rmw<NMOS, N_ABX_W, op_sre>,
/* 60 */ op_rts,                     rdi<IZX, ADC_N>,            op_kil<F>,                     rmwi<IZX, op_rra>,
/* 64 */ rd<am_zp, NOPR>,            rd<am_zp, ADC_N>,              rmw<NMOS, am_zp, op_ror>,   rmw<NMOS, am_zp, op_rra>,
/* 68 */ op_plr<&cpu.a>,             imm<ADC_N>,                    acc<op_ror>,                imm<op_arr<DEC_NMOS>>,
/* 6C */ op_jmp_ind<NMOS>,           rd<am_abs, ADC_N>,             rmw<NMOS, am_abs, op_ror>,  rmw<NMOS, am_abs, op_rra>,
/* 70 */ op_branch<F_V, true, F>, rdi<N_IZY_R, ADC_N>,           op_kil<F>,                     rmwi<N_IZY_W, op_rra>,
/* 74 */ rd<ZPX, NOPR>,           rd<ZPX, ADC_N>,             rmw<NMOS, ZPX, op_ror>,  rmw<NMOS, ZPX, op_rra>,
/* 78 */ imp<op_sei>,                rd<N_ABY_R, ADC_N>,            imp<op_nop>,                rmw<NMOS, N_ABY_W, op_rra>,
/* 7C */ rd<N_ABX_R, NOPR>,          rd<N_ABX_R, ADC_N>,            rmw<NMOS, N_ABX_W, op_ror>, rmw<NMOS, N_ABX_W, op_rra>,
/* 80 */ op_skip_imm,                sti<IZX, val_a>,            op_skip_imm,                sti<IZX, val_sax>,
/* 84 */ st<am_zp, val_y>,           st<am_zp, val_a>,              st<am_zp, val_x>,           st<am_zp, val_sax>,
/* 88 */ imp<op_dey>,                op_skip_imm,                   imp<op_txa>,                imm<op_ane>,
/* 8C */ st<am_abs, val_y>,          st<am_abs, val_a>,             st<am_abs, val_x>,          st<am_abs, val_sax>,
/* 90 */ op_branch<F_C, false, F>, st_izy<F, val_a>,          op_kil<F>,                     op_sh<N_IZY_W, val_sax>,
/* 94 */ st<ZPX, val_y>,          st<ZPX, val_a>,             st<ZPY, val_x>,          st<ZPY, val_sax>,
/* 98 */ imp<op_tya>,                st<N_ABY_W, val_a>,            imp<op_txs>,                op_tas,
/* 9C */ op_sh<N_ABX_W, val_y>,      st<N_ABX_W, val_a>,            op_sh<N_ABY_W, val_x>,      op_sh<N_ABY_W, val_sax>,
/* A0 */ imm<op_ldy>,                rdi<IZX, op_lda>,           imm<op_ldx>,                rdi<IZX, op_lax>,
/* A4 */ rd<am_zp, op_ldy>,          rd<am_zp, op_lda>,             rd<am_zp, op_ldx>,          rd<am_zp, op_lax>,
/* A8 */ imp<op_tay>,                imm<op_lda>,                   imp<op_tax>,                imm<op_lxa>,
/* AC */ rd<am_abs, op_ldy>,         rd<am_abs, op_lda>,            rd<am_abs, op_ldx>,         rd<am_abs, op_lax>,
/* B0 */ op_branch<F_C, true, F>, rd_izy<F, op_lda>,          op_kil<F>,                     rdi<N_IZY_R, op_lax>,
/* B4 */ rd<ZPX, op_ldy>,         rd<ZPX, op_lda>,            rd<ZPY, op_ldx>,         rd<ZPY, op_lax>,
/* B8 */ imp<op_clv>,                rd<N_ABY_R, op_lda>,           imp<op_tsx>,                rd<N_ABY_R, op_las>,
/* BC */ rd<N_ABX_R, op_ldy>,        rd<N_ABX_R, op_lda>,           rd<N_ABY_R, op_ldx>,        rd<N_ABY_R, op_lax>,
/* C0 */ imm<op_cpy>,                rdi<IZX, op_cmp>,           op_skip_imm,                rmwi<IZX, op_dcp>,
/* C4 */ rd<am_zp, op_cpy>,          rd<am_zp, op_cmp>,             rmw<NMOS, am_zp, op_dec>,   rmw<NMOS, am_zp, op_dcp>,
/* C8 */ imp<op_iny>,                imm<op_cmp>,                   imp<op_dex>,                imm<op_sbx>,
/* CC */ rd<am_abs, op_cpy>,         rd<am_abs, op_cmp>,            rmw<NMOS, am_abs, op_dec>,  rmw<NMOS, am_abs, op_dcp>,
/* D0 */ op_branch<F_Z, false, F>, rdi<N_IZY_R, op_cmp>,         op_kil<F>,                     rmwi<N_IZY_W, op_dcp>,
/* D4 */ rd<ZPX, NOPR>,           rd<ZPX, op_cmp>,            rmw<NMOS, ZPX, op_dec>,  rmw<NMOS, ZPX, op_dcp>,
/* D8 */ imp<op_cld>,                rd<N_ABY_R, op_cmp>,           imp<op_nop>,                rmw<NMOS, N_ABY_W, op_dcp>,
/* DC */ rd<N_ABX_R, NOPR>,          rd<N_ABX_R, op_cmp>,           rmw<NMOS, N_ABX_W, op_dec>, rmw<NMOS, N_ABX_W, op_dcp>,
/* E0 */ imm<op_cpx>,                rdi<IZX, SBC_N>,            op_skip_imm,                rmwi<IZX, op_isb>,
/* E4 */ rd<am_zp, op_cpx>,          rd<am_zp, SBC_N>,              rmw<NMOS, am_zp, op_inc>,   rmw<NMOS, am_zp, op_isb>,
/* E8 */ imp<op_inx>,                imm<SBC_N>,                    imp<op_nop>,                imm<SBC_N>,
/* EC */ rd<am_abs, op_cpx>,         rd<am_abs, SBC_N>,             rmw<NMOS, am_abs, op_inc>,  rmw<NMOS, am_abs, op_isb>,
/* F0 */ op_branch<F_Z, true, F>, rdi<N_IZY_R, SBC_N>,           op_kil<F>,                     rmwi<N_IZY_W, op_isb>,
/* F4 */ rd<ZPX, NOPR>,           rd<ZPX, SBC_N>,             rmw<NMOS, ZPX, op_inc>,  rmw<NMOS, ZPX, op_isb>,
/* F8 */ imp<op_sed>,                rd<N_ABY_R, SBC_N>,            imp<op_nop>,                rmw<NMOS, N_ABY_W, op_isb>,
/* FC */ rd<N_ABX_R, NOPR>,          rd<N_ABX_R, SBC_N>,            rmw<NMOS, N_ABX_W, op_inc>, rmw<NMOS, N_ABX_W, op_isb>,
};

constexpr m6502_opcode_map m6502_opcode_table = nmos_table<NMOS>;
constexpr m6502_opcode_map m6509_opcode_table = nmos_table<BANKED>;

/***************************************************************************
    N2A03: the NMOS table with binary-only ADC, SBC and ARR
***************************************************************************/

static constexpr m6502_opcode_map build_n2a03_table()
{
	m6502_opcode_map t = m6502_opcode_table;
	t[0x61] = rdi<am_izx, ADC_B>;
	t[0x65] = rd<am_zp, ADC_B>;
	t[0x69] = imm<ADC_B>;
	t[0x6d] = rd<am_abs, ADC_B>;
	t[0x71] = rdi<N_IZY_R, ADC_B>;
	t[0x75] = rd<am_zpx, ADC_B>;
	t[0x79] = rd<N_ABY_R, ADC_B>;
	t[0x7d] = rd<N_ABX_R, ADC_B>;
	t[0xe1] = rdi<am_izx, SBC_B>;
	t[0xe5] = rd<am_zp, SBC_B>;
	t[0xe9] = imm<SBC_B>;
	t[0xed] = rd<am_abs, SBC_B>;
	t[0xf1] = rdi<N_IZY_R, SBC_B>;
	t[0xf5] = rd<am_zpx, SBC_B>;
	t[0xf9] = rd<N_ABY_R, SBC_B>;
	t[0xfd] = rd<N_ABX_R, SBC_B>;
	t[0xeb] = imm<SBC_B>;
	t[0x6b] = imm<op_arr<BINARY>>;
	return t;
}

constexpr m6502_opcode_map n2a03_opcode_table = build_n2a03_table();

/***************************************************************************
    65C02 and 65SC02
***************************************************************************/

#define NOP1 op_nop1
#define SKIP op_skip_imm

constexpr m6502_opcode_map m65c02_opcode_table =
{
/* 00 */ op_brk<CMOS>,               rdi<am_izx, op_ora>,           SKIP,                       NOP1,
/* 04 */ rmw_cmos<am_zp, op_tsb>,    rd<am_zp, op_ora>,             rmw<CMOS, am_zp, op_asl>,   rmw_cmos<am_zp, op_rmb<0>>,
/* 08 */ op_php,                     imm<op_ora>,                   acc<op_asl>,                NOP1,
/* 0C */ rmw_cmos<am_abs, op_tsb>,   rd<am_abs, op_ora>,            rmw<CMOS, am_abs, op_asl>,  op_bbx<0, false>,
/* 10 */ op_branch<F_N, false, CMOS>, rdi<C_IZY_R, op_ora>,         rd<am_izp, op_ora>,         NOP1,
/* 14 */ rmw_cmos<am_zp, op_trb>,    rd<am_zpx, op_ora>,            rmw<CMOS, am_zpx, op_asl>,  rmw_cmos<am_zp, op_rmb<1>>,
/* 18 */ imp<op_clc>,                rd<C_ABY_R, op_ora>,           acc<op_ina>,                NOP1,
/* 1C */ rmw_cmos<am_abs, op_trb>,   rd<C_ABX_R, op_ora>,           rmw<CMOS, C_ABX_W, op_asl>, op_bbx<1, false>,
/* 20 */ op_jsr<>,                   rdi<am_izx, op_and>,           SKIP,                       NOP1,
/* 24 */ rd<am_zp, op_bit>,          rd<am_zp, op_and>,             rmw<CMOS, am_zp, op_rol>,   rmw_cmos<am_zp, op_rmb<2>>,
/* 28 */ op_plp,                     imm<op_and>,                   acc<op_rol>,                NOP1,
/* 2C */ rd<am_abs, op_bit>,         rd<am_abs, op_and>,            rmw<CMOS, am_abs, op_rol>,  op_bbx<2, false>,
/* 30 */ op_branch<F_N, true, CMOS>, rdi<C_IZY_R, op_and>,          rd<am_izp, op_and>,         NOP1,
/* 34 */ rd<am_zpx, op_bit>,         rd<am_zpx, op_and>,            rmw<CMOS, am_zpx, op_rol>,  rmw_cmos<am_zp, op_rmb<3>>,
/* 38 */ imp<op_sec>,                rd<C_ABY_R, op_and>,           acc<op_dea>,                NOP1,
/* 3C */ rd<C_ABX_R, op_bit>,        rd<C_ABX_R, op_and>,           rmw<CMOS, C_ABX_W, op_rol>, op_bbx<3, false>,
/* 40 */ op_rti,                     rdi<am_izx, op_eor>,           SKIP,                       NOP1,
/* 44 */ rd<am_zp, NOPR>,            rd<am_zp, op_eor>,             rmw<CMOS, am_zp, op_lsr>,   rmw_cmos<am_zp, op_rmb<4>>,
/* 48 */ op_pha,                     imm<op_eor>,                   acc<op_lsr>,                NOP1,
/* 4C */ op_jmp_abs,                 rd<am_abs, op_eor>,            rmw<CMOS, am_abs, op_lsr>,  op_bbx<4, false>,
/* 50 */ op_branch<F_V, false, CMOS>, rdi<C_IZY_R, op_eor>,         rd<am_izp, op_eor>,         NOP1,
/* 54 */ rd<am_zpx, NOPR>,           rd<am_zpx, op_eor>,            rmw<CMOS, am_zpx, op_lsr>,  rmw_cmos<am_zp, op_rmb<5>>,
/* 58 */ imp<op_cli>,                rd<C_ABY_R, op_eor>,           op_phr<&cpu.y>,             NOP1,
/* 5C */ op_nop_5c,                  rd<C_ABX_R, op_eor>,           rmw<CMOS, C_ABX_W, op_lsr>, op_bbx<5, false>,
/* 60 */ op_rts,                     rdi<am_izx, ADC_C>,            SKIP,                       NOP1,
/* 64 */ st<am_zp, val_zero>,        rd<am_zp, ADC_C>,              rmw<CMOS, am_zp, op_ror>,   rmw_cmos<am_zp, op_rmb<6>>,
/* 68 */ op_plr<&cpu.a>,             imm<ADC_C>,                    acc<op_ror>,                NOP1,
/* 6C */ op_jmp_ind<CMOS>,           rd<am_abs, ADC_C>,             rmw<CMOS, am_abs, op_ror>,  op_bbx<6, false>,
/* 70 */ op_branch<F_V, true, CMOS>, rdi<C_IZY_R, ADC_C>,           rd<am_izp, ADC_C>,          NOP1,
/* 74 */ st<am_zpx, val_zero>,       rd<am_zpx, ADC_C>,             rmw<CMOS, am_zpx, op_ror>,  rmw_cmos<am_zp, op_rmb<7>>,
/* 78 */ imp<op_sei>,                rd<C_ABY_R, ADC_C>,            op_plr<&cpu.y>,             NOP1,
/* 7C */ op_jmp_indx,                rd<C_ABX_R, ADC_C>,            rmw<CMOS, C_ABX_W, op_ror>, op_bbx<7, false>,
/* 80 */ op_bra,                     sti<am_izx, val_a>,            SKIP,                       NOP1,
/* 84 */ st<am_zp, val_y>,           st<am_zp, val_a>,              st<am_zp, val_x>,           rmw_cmos<am_zp, op_smb<0>>,
/* 88 */ imp<op_dey>,                imm<op_bit_imm>,               imp<op_txa>,                NOP1,
/* 8C */ st<am_abs, val_y>,          st<am_abs, val_a>,             st<am_abs, val_x>,          op_bbx<0, true>,
/* 90 */ op_branch<F_C, false, CMOS>, sti<C_IZY_W, val_a>,          st<am_izp, val_a>,          NOP1,
/* 94 */ st<am_zpx, val_y>,          st<am_zpx, val_a>,             st<am_zpy, val_x>,          rmw_cmos<am_zp, op_smb<1>>,
/* 98 */ imp<op_tya>,                st<C_ABY_W, val_a>,            imp<op_txs>,                NOP1,
/* 9C */ st<am_abs, val_zero>,       st<C_ABX_W, val_a>,            st<C_ABX_W, val_zero>,      op_bbx<1, true>,
/* A0 */ imm<op_ldy>,                rdi<am_izx, op_lda>,           imm<op_ldx>,                NOP1,
/* A4 */ rd<am_zp, op_ldy>,          rd<am_zp, op_lda>,             rd<am_zp, op_ldx>,          rmw_cmos<am_zp, op_smb<2>>,
/* A8 */ imp<op_tay>,                imm<op_lda>,                   imp<op_tax>,                NOP1,
/* AC */ rd<am_abs, op_ldy>,         rd<am_abs, op_lda>,            rd<am_abs, op_ldx>,         op_bbx<2, true>,
/* B0 */ op_branch<F_C, true, CMOS>, rdi<C_IZY_R, op_lda>,          rd<am_izp, op_lda>,         NOP1,
/* B4 */ rd<am_zpx, op_ldy>,         rd<am_zpx, op_lda>,            rd<am_zpy, op_ldx>,         rmw_cmos<am_zp, op_smb<3>>,
/* B8 */ imp<op_clv>,                rd<C_ABY_R, op_lda>,           imp<op_tsx>,                NOP1,
/* BC */ rd<C_ABX_R, op_ldy>,        rd<C_ABX_R, op_lda>,           rd<C_ABY_R, op_ldx>,        op_bbx<3, true>,
/* C0 */ imm<op_cpy>,                rdi<am_izx, op_cmp>,           SKIP,                       NOP1,
/* C4 */ rd<am_zp, op_cpy>,          rd<am_zp, op_cmp>,             rmw<CMOS, am_zp, op_dec>,   rmw_cmos<am_zp, op_smb<4>>,
/* C8 */ imp<op_iny>,                imm<op_cmp>,                   imp<op_dex>,                NOP1,
/* CC */ rd<am_abs, op_cpy>,         rd<am_abs, op_cmp>,            rmw<CMOS, am_abs, op_dec>,  op_bbx<4, true>,
/* D0 */ op_branch<F_Z, false, CMOS>, rdi<C_IZY_R, op_cmp>,         rd<am_izp, op_cmp>,         NOP1,
/* D4 */ rd<am_zpx, NOPR>,           rd<am_zpx, op_cmp>,            rmw<CMOS, am_zpx, op_dec>,  rmw_cmos<am_zp, op_smb<5>>,
/* D8 */ imp<op_cld>,                rd<C_ABY_R, op_cmp>,           op_phr<&cpu.x>,             NOP1,
/* DC */ rd<C_ABX_W, NOPR>,          rd<C_ABX_R, op_cmp>,           rmw<CMOS, C_ABX_W, op_dec>, op_bbx<5, true>,
/* E0 */ imm<op_cpx>,                rdi<am_izx, SBC_C>,            SKIP,                       NOP1,
/* E4 */ rd<am_zp, op_cpx>,          rd<am_zp, SBC_C>,              rmw<CMOS, am_zp, op_inc>,   rmw_cmos<am_zp, op_smb<6>>,
/* E8 */ imp<op_inx>,                imm<SBC_C>,                    imp<op_nop>,                NOP1,
/* EC */ rd<am_abs, op_cpx>,         rd<am_abs, SBC_C>,             rmw<CMOS, am_abs, op_inc>,  op_bbx<6, true>,
/* F0 */ op_branch<F_Z, true, CMOS>, rdi<C_IZY_R, SBC_C>,           rd<am_izp, SBC_C>,          NOP1,
/* F4 */ rd<am_zpx, NOPR>,           rd<am_zpx, SBC_C>,             rmw<CMOS, am_zpx, op_inc>,  rmw_cmos<am_zp, op_smb<7>>,
/* F8 */ imp<op_sed>,                rd<C_ABY_R, SBC_C>,            op_plr<&cpu.x>,             NOP1,
/* FC */ rd<C_ABX_W, NOPR>,          rd<C_ABX_R, SBC_C>,            rmw<CMOS, C_ABX_W, op_inc>, op_bbx<7, true>,
};

// The 65SC02 runs the same instruction set.
constexpr m6502_opcode_map m65sc02_opcode_table = m65c02_opcode_table;

/***************************************************************************
    DECO CPU16: documented NMOS instructions, a few 65C02 ones, its own
***************************************************************************/

// Source of each slot: n the NMOS handler, c the 65C02 handler, o an operation of
// this CPU alone (set below), . unassigned.
static constexpr char deco16_sources[] =
	"on...nn.nnnocnn."   // 0x
	"nn.o.nn.nnc.cnn."   // 1x
	"nn.onnn.nnn.nnn."   // 2x
	"nn...nn.nnc.cnno"   // 3x
	"nn...nn.nnnonnn."   // 4x
	"nn...nn.nnc..nn."   // 5x
	"nn.o.nnonnn.cnn."   // 6x
	"nn...nn.nnc.cnn."   // 7x
	".n..nnnoncn.nnno"   // 8x
	"nn...nn.nnn.cnc."   // 9x
	"nnnonnn.nnn.nnn."   // Ax
	"nn..nnn.nnnocnn."   // Bx
	"nn..nnn.nnn.nnn."   // Cx
	"nn...nn.nnc..nn."   // Dx
	"nn..nnn.nnn.nnn."   // Ex
	"nn...nn.nnc..nn.";  // Fx
static_assert(sizeof(deco16_sources) == 257);

static constexpr m6502_opcode_map build_deco16_table()
{
	m6502_opcode_map t{};
	for (int op = 0; op < 256; op++)
	{
		switch (deco16_sources[op])
		{
			case 'n': t[op] = m6502_opcode_table[op]; break;
			case 'c': t[op] = m65c02_opcode_table[op]; break;
			default: t[op] = deco16_illegal; break;
		}
	}
	t[0x00] = deco16_brk;
	t[0x0b] = deco16_log_imm<0x0b>;
	t[0x4b] = deco16_log_imm<0x4b>;
	t[0x87] = deco16_log_imm<0x87>;
	t[0x13] = t[0x23] = t[0x3f] = t[0x63] = t[0xa3] = t[0xbb] = deco16_skip;
	t[0x67] = deco16_in_a;
	t[0x8f] = deco16_bank;
	return t;
}

constexpr m6502_opcode_map deco16_opcode_table = build_deco16_table();
