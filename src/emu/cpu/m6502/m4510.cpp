// CSG 4510: the 65CE02 (a fourth register Z, a movable base page B, a 16-bit stack,
// word instructions, 16-bit branches, a stack-relative mode) with a memory mapper and a
// 6510-style port at 0x0000-0x0001. The mapper, loaded by MAP, adds an offset per 8 KB
// block to instruction fetches only: data accesses stay on the CPU's 16-bit addresses.
// The core runs the family's operations and handler shapes on the family's record;
// every access costs one cycle and no access is made that the instruction does not name.
#include <cstdio>
#include <cstring>

#include "cpuint.h"
#include "m6502ops.h"
#include "state.h"

using namespace m6502ops;

namespace {

constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
constexpr int DATA = ADDRESS_SPACE_DATA;
constexpr int IO = ADDRESS_SPACE_IO;

constexpr uint8_t OP_TYS = 0x2b;
constexpr uint8_t OP_EOM = 0xea;

const char *const credits_4510 = "4510 core of the 6502 family\n65CE02 instruction set with the 8 KB block mapper and the on-chip port";

/***************************************************************************
    BUS, STACK AND BASE PAGE
***************************************************************************/

inline uint8_t fetch() { return read_operand<MAPPED>(); }
inline void set_opbase_m() { set_opbase<MAPPED>(); }
inline void jump_to(uint16_t target)
{
	cpu.ea = target;
	change_pc<MAPPED>(target);
}

inline bool stack8() { return (cpu.p & F_T) != 0; }

// E set: the low byte moves within the page; E clear: the whole word moves.
inline void push_m(uint8_t data)
{
	write_mem(cpu.sp, data);
	if (stack8())
		cpu.sp = uint16_t((cpu.sp & 0xff00) | uint8_t(cpu.sp - 1));
	else
		cpu.sp--;
}

inline uint8_t pull_m()
{
	if (stack8())
		cpu.sp = uint16_t((cpu.sp & 0xff00) | uint8_t(cpu.sp + 1));
	else
		cpu.sp++;
	return read_mem(cpu.sp);
}

inline void push_pc()
{
	push_m(uint8_t(cpu.pc >> 8));
	push_m(uint8_t(cpu.pc));
}

inline void dummy_last() { read_dummy(uint16_t(cpu.pc - 1)); }

inline uint16_t base_page() { return cpu.zp & 0xff00; }

// Sets the offset of the current base-page access; returns the address.
inline uint16_t bp_at(uint8_t offset)
{
	cpu.zp = uint16_t(base_page() | offset);
	return cpu.zp;
}

/***************************************************************************
    ADDRESSING MODES (effective address in ea)
***************************************************************************/

void am_bp() { cpu.ea = bp_at(fetch()); }

template<int Index> void am_bpi() { cpu.ea = bp_at(uint8_t(fetch() + index_reg<Index>())); }

void am_abs_m()
{
	uint8_t low = fetch();
	uint8_t high = fetch();
	cpu.ea = uint16_t(low | high << 8);
}

template<int Index> void am_absi_m()
{
	am_abs_m();
	cpu.ea = uint16_t(cpu.ea + index_reg<Index>());
}

// The pointer's second byte comes from the same base page.
inline uint16_t bp_pointer(uint8_t offset)
{
	uint8_t low = read_mem(bp_at(offset));
	uint8_t high = read_mem(bp_at(uint8_t(offset + 1)));
	return uint16_t(low | high << 8);
}

// (zp,X)
void am_bpix() { cpu.ea = bp_pointer(uint8_t(fetch() + cpu.x)); }

// (zp),Y and (zp),Z
inline uint8_t val_z() { return cpu.z; }
template<store_value Index> void am_bpiy() { cpu.ea = uint16_t(bp_pointer(fetch()) + Index()); }

// (d,SP),Y: the pointer in the stack page; its second byte carries into the next page
// only with the 16-bit stack.
void am_spy()
{
	uint8_t d = fetch();
	uint16_t p1 = uint16_t((cpu.sp & 0xff00) | uint8_t(cpu.sp + d));
	uint8_t low = read_mem(p1);
	uint16_t p2 = stack8() ? uint16_t((cpu.sp & 0xff00) | uint8_t(cpu.sp + d + 1)) : uint16_t(p1 + 1);
	uint8_t high = read_mem(p2);
	dummy_last();
	cpu.ea = uint16_t((low | high << 8) + cpu.y);
}

#define BP am_bp
#define BPX am_bpi<0>
#define BPY am_bpi<1>
#define ABS am_abs_m
#define ABX am_absi_m<0>
#define ABY am_absi_m<1>
#define IZX am_bpix
#define IZY am_bpiy<val_y>
#define IZZ am_bpiy<val_z>
#define SPY am_spy

/***************************************************************************
    OPERATIONS AND SHAPES OF THE 4510 ALONE
***************************************************************************/

#define ADC op_adc<DEC_CE02>
#define SBC op_sbc<DEC_CE02>

template<read_op OP> void imm_m() { imm<OP, MAPPED>(); }
template<rmw_op OP> void acc_m() { acc<OP, MAPPED>(); }
template<plain_op OP> void imp_m() { imp<OP, MAPPED>(); }
template<ea_func EA, rmw_op OP> void rmw_m() { rmw<MAPPED, EA, OP>(); }
// Implied instructions that read the last instruction byte once more.
template<plain_op OP> void imp_d() { dummy_last(); OP(); }
template<rmw_op OP> void acc_d() { dummy_last(); cpu.a = OP(cpu.a); }

// BIT in the base-page and absolute modes reads the last instruction byte again.
template<ea_func EA> void bit_m() { rd<EA, op_bit>(); dummy_last(); }

inline void op_ldz(uint8_t v) { cpu.z = v; set_nz(v); }
inline void op_cpz(uint8_t v) { compare(cpu.z, v); }
inline uint8_t op_asr_m(uint8_t v) { set_flag(F_C, v & 0x01); v = uint8_t((v >> 1) | (v & 0x80)); set_nz(v); return v; }
inline uint8_t op_neg(uint8_t v) { v = uint8_t(0 - v); set_nz(v); return v; }

inline void op_taz() { cpu.z = cpu.a; set_nz(cpu.a); }
inline void op_tab() { cpu.zp = uint16_t(cpu.a << 8 | uint8_t(cpu.zp)); set_nz(cpu.a); }
inline void op_tza() { cpu.a = cpu.z; set_nz(cpu.a); }
inline void op_tba() { cpu.a = uint8_t(cpu.zp >> 8); set_nz(cpu.a); }
inline void op_tsy() { cpu.y = uint8_t(cpu.sp >> 8); set_nz(cpu.y); }
inline void op_tys() { cpu.sp = uint16_t(cpu.y << 8 | uint8_t(cpu.sp)); }
inline void op_inz() { cpu.z++; set_nz(cpu.z); }
inline void op_dez() { cpu.z--; set_nz(cpu.z); }
inline void op_cle() { cpu.p &= ~F_T; }
inline void op_see() { cpu.p |= F_T; }

// TXS sets the low byte; a TYS right behind it runs at once, so that no interrupt can
// fall between the two halves of the stack pointer. The peek costs nothing.
void op_txs_m()
{
	cpu.sp = uint16_t((cpu.sp & 0xff00) | cpu.x);
	if (opcode_read8(mapped(cpu.pc)) == OP_TYS)
		cpu.run_next = 1;
}

// MAP: loads the eight block offsets from A, X, Y and Z, or clears them when EOM
// follows; then the next instruction runs at once (the execute loop runs it).
void op_map()
{
	if (opcode_read8(mapped(cpu.pc)) == OP_EOM)
		memset(cpu.map_offset, 0, sizeof(cpu.map_offset));
	else
	{
		cpu.map_low = uint16_t(cpu.x << 8 | cpu.a);
		cpu.map_high = uint16_t(cpu.z << 8 | cpu.y);
		for (int k = 0; k < 4; k++)
			cpu.map_offset[k] = (cpu.map_low & (0x1000 << k)) ? uint32_t(cpu.map_low & 0x0fff) << 8 : 0;
		for (int k = 4; k < 8; k++)
			cpu.map_offset[k] = (cpu.map_high & (0x100 << k)) ? uint32_t(cpu.map_high & 0x0fff) << 8 : 0;
	}
	set_opbase_m();
	m6502_icount -= 3;
	cpu.run_next = 1;
}

// Word instructions: the second byte at the next address, leaving the base page.
template<ea_func EA> uint16_t word_address()
{
	EA();
	return cpu.ea;
}

inline void set_nz16(uint16_t w)
{
	cpu.p = uint8_t((cpu.p & ~(F_N | F_Z)) | ((w >> 8) & F_N) | (w == 0 ? F_Z : 0));
}

typedef uint16_t (*word_op)(uint16_t w);
inline uint16_t op_inw(uint16_t w) { w++; set_nz16(w); return w; }
inline uint16_t op_dew(uint16_t w) { w--; set_nz16(w); return w; }
inline uint16_t op_asw(uint16_t w)
{
	set_flag(F_C, w & 0x8000);
	w = uint16_t(w << 1);
	set_nz16(w);
	return w;
}
inline uint16_t op_row(uint16_t w)
{
	uint16_t r = uint16_t(w << 1 | (cpu.p & F_C));
	set_flag(F_C, w & 0x8000);
	set_nz16(r);
	return r;
}

inline uint16_t read_word(uint16_t address)
{
	uint8_t low = read_mem(address);
	uint8_t high = read_mem(uint16_t(address + 1));
	return uint16_t(low | high << 8);
}

template<ea_func EA, word_op OP> void rmw_word()
{
	EA();
	uint16_t w = OP(read_word(cpu.ea));
	write_mem(cpu.ea, uint8_t(w));
	write_mem(uint16_t(cpu.ea + 1), uint8_t(w >> 8));
}

// PHW pushes the low byte first.
void op_phw_imm()
{
	uint8_t low = fetch();
	uint8_t high = fetch();
	push_m(low);
	push_m(high);
}

void op_phw_abs()
{
	am_abs_m();
	uint16_t w = read_word(cpu.ea);
	push_m(uint8_t(w));
	push_m(uint8_t(w >> 8));
}

/***************************************************************************
    STACK INSTRUCTIONS
***************************************************************************/

template<store_value VAL> void op_push() { dummy_last(); push_m(VAL()); }
inline uint8_t val_p() { return cpu.p; }

template<read_op OP> void op_pull() { dummy_last(); OP(pull_m()); }
inline void set_a(uint8_t v) { cpu.a = v; set_nz(v); }
inline void set_x(uint8_t v) { cpu.x = v; set_nz(v); }
inline void set_y(uint8_t v) { cpu.y = v; set_nz(v); }

// E is kept and B set whatever the pulled byte holds.
inline uint8_t pulled_p(uint8_t v) { return uint8_t((cpu.p & F_T) | (v & 0xcf) | F_B); }

void op_plp_m()
{
	dummy_last();
	uint8_t v = pull_m();
	if ((cpu.p & F_I) && !(v & F_I) && cpu.irq_state)
		cpu.after_cli = 1;
	cpu.p = pulled_p(v);
}

/***************************************************************************
    JUMPS, CALLS, RETURNS AND BRANCHES
***************************************************************************/

void op_jmp_m()
{
	am_abs_m();
	jump_to(cpu.ea);
}

// The pointer of the indirect jumps and calls: its second byte at the next address,
// which after 0xFFFF is bus address 0x10000, not 0x0000.
inline uint16_t read_jump_pointer(uint16_t q)
{
	uint8_t low = read_mem(q);
	uint8_t high = program_read_byte_8(offs_t(q) + 1);
	m6502_icount--;
	return uint16_t(low | high << 8);
}

// JMP (abs) and JMP (abs,X)
template<int Index> void op_jmp_ind_m()
{
	am_abs_m();
	jump_to(read_jump_pointer(uint16_t(cpu.ea + (Index ? cpu.x : 0))));
}

// JSR pushes the address of its last byte before fetching it.
void op_jsr_m()
{
	uint8_t low = fetch();
	push_pc();
	uint8_t high = fetch();
	jump_to(uint16_t(low | high << 8));
}

template<int Index> void op_jsr_ind_m()
{
	uint8_t low = fetch();
	push_pc();
	uint8_t high = fetch();
	jump_to(read_jump_pointer(uint16_t((low | high << 8) + (Index ? cpu.x : 0))));
}

void op_bsr()
{
	uint8_t low = fetch();
	push_pc();
	uint8_t high = fetch();
	jump_to(uint16_t(cpu.pc - 1 + (low | high << 8)));
}

inline void pull_pc()
{
	uint8_t low = pull_m();
	uint8_t high = pull_m();
	cpu.pc = uint16_t(low | high << 8);
}

void op_rts_m()
{
	pull_pc();
	read_dummy(cpu.pc);
	cpu.pc++;
	set_opbase_m();
}

void op_rti_m()
{
	read_dummy(cpu.sp);
	cpu.p = pulled_p(pull_m());
	pull_pc();
	if (cpu.irq_state && !(cpu.p & F_I))
		cpu.after_cli = 1;
	set_opbase_m();
}

// RTN #n: returns, then releases n bytes of arguments.
void op_rtn()
{
	uint8_t n = fetch();
	dummy_last();
	dummy_last();
	read_dummy(cpu.sp);
	pull_pc();
	cpu.pc++;
	if (stack8())
		cpu.sp = uint16_t((cpu.sp & 0xff00) | uint8_t(cpu.sp + n));
	else
		cpu.sp = uint16_t(cpu.sp + n);
	set_opbase_m();
}

void op_brk_m()
{
	m6502_icount--;
	cpu.pc++;
	push_pc();
	push_m(cpu.p | F_B);
	cpu.p |= F_I;
	uint8_t low = read_mem(0xfffe);
	uint8_t high = read_mem(0xffff);
	change_pc<MAPPED>(uint16_t(low | high << 8));
}

template<uint8_t Flag, bool Set> inline bool condition()
{
	if constexpr (Flag == 0)
		return true;
	else
		return ((cpu.p & Flag) != 0) == Set;
}

template<uint8_t Flag, bool Set> void op_branch8()
{
	int8_t offset = int8_t(fetch());
	if (condition<Flag, Set>())
		jump_to(uint16_t(cpu.pc + offset));
}

template<uint8_t Flag, bool Set> void op_branch16()
{
	uint8_t low = fetch();
	uint8_t high = fetch();
	if (condition<Flag, Set>())
		jump_to(uint16_t(cpu.pc - 1 + (low | high << 8)));
}

template<int Bit, bool Set> void op_bbx_m()
{
	uint8_t m = read_mem(bp_at(fetch()));
	cpu.ea = cpu.zp;
	int8_t offset = int8_t(fetch());
	if (((m >> Bit) & 1) == (Set ? 1 : 0))
		jump_to(uint16_t(cpu.pc + offset));
}

// Shorthands for the table.
#define BR8(f, s) op_branch8<f, s>
#define BR16(f, s) op_branch16<f, s>
#define RMB(n) rmw_m<BP, op_rmb<n>>
#define SMB(n) rmw_m<BP, op_smb<n>>
#define BBR(n) op_bbx_m<n, false>
#define BBS(n) op_bbx_m<n, true>

}   // anonymous namespace

/***************************************************************************
    OPCODE MAP
***************************************************************************/

constexpr m6502_opcode_map m4510_opcode_table =
{
/* 00 */ op_brk_m,                 rd<IZX, op_ora>,          imp_d<op_cle>,            imp_d<op_see>,
/* 04 */ rmw_m<BP, op_tsb>,        rd<BP, op_ora>,           rmw_m<BP, op_asl>,        RMB(0),
/* 08 */ op_push<val_p>,           imm_m<op_ora>,            acc_m<op_asl>,            imp_m<op_tsy>,
/* 0C */ rmw_m<ABS, op_tsb>,       rd<ABS, op_ora>,          rmw_m<ABS, op_asl>,       BBR(0),
/* 10 */ BR8(F_N, false),          rd<IZY, op_ora>,          rd<IZZ, op_ora>,          BR16(F_N, false),
/* 14 */ rmw_m<BP, op_trb>,        rd<BPX, op_ora>,          rmw_m<BPX, op_asl>,       RMB(1),
/* 18 */ imp_m<op_clc>,            rd<ABY, op_ora>,          acc_m<op_inc>,            imp_m<op_inz>,
/* 1C */ rmw_m<ABS, op_trb>,       rd<ABX, op_ora>,          rmw_m<ABX, op_asl>,       BBR(1),
/* 20 */ op_jsr_m,                 rd<IZX, op_and>,          op_jsr_ind_m<0>,          op_jsr_ind_m<1>,
/* 24 */ bit_m<BP>,                rd<BP, op_and>,           rmw_m<BP, op_rol>,        RMB(2),
/* 28 */ op_plp_m,                 imm_m<op_and>,            acc_m<op_rol>,            imp_m<op_tys>,
/* 2C */ bit_m<ABS>,               rd<ABS, op_and>,          rmw_m<ABS, op_rol>,       BBR(2),
/* 30 */ BR8(F_N, true),           rd<IZY, op_and>,          rd<IZZ, op_and>,          BR16(F_N, true),
/* 34 */ bit_m<BPX>,               rd<BPX, op_and>,          rmw_m<BPX, op_rol>,       RMB(3),
/* 38 */ imp_m<op_sec>,            rd<ABY, op_and>,          acc_m<op_dec>,            imp_m<op_dez>,
/* 3C */ bit_m<ABX>,               rd<ABX, op_and>,          rmw_m<ABX, op_rol>,       BBR(3),
/* 40 */ op_rti_m,                 rd<IZX, op_eor>,          acc_d<op_neg>,            acc_d<op_asr_m>,
/* 44 */ rmw_m<BP, op_asr_m>,      rd<BP, op_eor>,           rmw_m<BP, op_lsr>,        RMB(4),
/* 48 */ op_push<val_a>,           imm_m<op_eor>,            acc_m<op_lsr>,            imp_m<op_taz>,
/* 4C */ op_jmp_m,                 rd<ABS, op_eor>,          rmw_m<ABS, op_lsr>,       BBR(4),
/* 50 */ BR8(F_V, false),          rd<IZY, op_eor>,          rd<IZZ, op_eor>,          BR16(F_V, false),
/* 54 */ rmw_m<BPX, op_asr_m>,     rd<BPX, op_eor>,          rmw_m<BPX, op_lsr>,       RMB(5),
/* 58 */ imp_m<op_cli>,            rd<ABY, op_eor>,          op_push<val_y>,           imp_m<op_tab>,
/* 5C */ op_map,                   rd<ABX, op_eor>,          rmw_m<ABX, op_lsr>,       BBR(5),
/* 60 */ op_rts_m,                 rd<IZX, ADC>,             op_rtn,                   op_bsr,
/* 64 */ st<BP, val_z>,            rd<BP, ADC>,              rmw_m<BP, op_ror>,        RMB(6),
/* 68 */ op_pull<set_a>,           imm_m<ADC>,               acc_m<op_ror>,            imp_m<op_tza>,
/* 6C */ op_jmp_ind_m<0>,          rd<ABS, ADC>,             rmw_m<ABS, op_ror>,       BBR(6),
/* 70 */ BR8(F_V, true),           rd<IZY, ADC>,             rd<IZZ, ADC>,             BR16(F_V, true),
/* 74 */ st<BPX, val_z>,           rd<BPX, ADC>,             rmw_m<BPX, op_ror>,       RMB(7),
/* 78 */ imp_d<op_sei>,            rd<ABY, ADC>,             op_pull<set_y>,           imp_m<op_tba>,
/* 7C */ op_jmp_ind_m<1>,          rd<ABX, ADC>,             rmw_m<ABX, op_ror>,       BBR(7),
/* 80 */ BR8(0, true),             st<IZX, val_a>,           st<SPY, val_a>,           BR16(0, true),
/* 84 */ st<BP, val_y>,            st<BP, val_a>,            st<BP, val_x>,            SMB(0),
/* 88 */ imp_m<op_dey>,            imm_m<op_bit>,            imp_m<op_txa>,            st<ABX, val_y>,
/* 8C */ st<ABS, val_y>,           st<ABS, val_a>,           st<ABS, val_x>,           BBS(0),
/* 90 */ BR8(F_C, false),          st<IZY, val_a>,           st<IZZ, val_a>,           BR16(F_C, false),
/* 94 */ st<BPX, val_y>,           st<BPX, val_a>,           st<BPY, val_x>,           SMB(1),
/* 98 */ imp_m<op_tya>,            st<ABY, val_a>,           op_txs_m,                 st<ABY, val_x>,
/* 9C */ st<ABS, val_z>,           st<ABX, val_a>,           st<ABX, val_z>,           BBS(1),
/* A0 */ imm_m<op_ldy>,            rd<IZX, op_lda>,          imm_m<op_ldx>,            imm_m<op_ldz>,
/* A4 */ rd<BP, op_ldy>,           rd<BP, op_lda>,           rd<BP, op_ldx>,           SMB(2),
/* A8 */ imp_m<op_tay>,            imm_m<op_lda>,            imp_m<op_tax>,            rd<ABS, op_ldz>,
/* AC */ rd<ABS, op_ldy>,          rd<ABS, op_lda>,          rd<ABS, op_ldx>,          BBS(2),
/* B0 */ BR8(F_C, true),           rd<IZY, op_lda>,          rd<IZZ, op_lda>,          BR16(F_C, true),
/* B4 */ rd<BPX, op_ldy>,          rd<BPX, op_lda>,          rd<BPY, op_ldx>,          SMB(3),
/* B8 */ imp_m<op_clv>,            rd<ABY, op_lda>,          imp_m<op_tsx>,            rd<ABX, op_ldz>,
/* BC */ rd<ABX, op_ldy>,          rd<ABX, op_lda>,          rd<ABY, op_ldx>,          BBS(3),
/* C0 */ imm_m<op_cpy>,            rd<IZX, op_cmp>,          imm_m<op_cpz>,            rmw_word<BP, op_dew>,
/* C4 */ rd<BP, op_cpy>,           rd<BP, op_cmp>,           rmw_m<BP, op_dec>,        SMB(4),
/* C8 */ imp_m<op_iny>,            imm_m<op_cmp>,            imp_m<op_dex>,            rmw_word<ABS, op_asw>,
/* CC */ rd<ABS, op_cpy>,          rd<ABS, op_cmp>,          rmw_m<ABS, op_dec>,       BBS(4),
/* D0 */ BR8(F_Z, false),          rd<IZY, op_cmp>,          rd<IZZ, op_cmp>,          BR16(F_Z, false),
/* D4 */ rd<BP, op_cpz>,           rd<BPX, op_cmp>,          rmw_m<BPX, op_dec>,       SMB(5),
/* D8 */ imp_m<op_cld>,            rd<ABY, op_cmp>,          op_push<val_x>,           op_push<val_z>,
/* DC */ rd<ABS, op_cpz>,          rd<ABX, op_cmp>,          rmw_m<ABX, op_dec>,       BBS(5),
/* E0 */ imm_m<op_cpx>,            rd<IZX, SBC>,             rd<SPY, op_lda>,          rmw_word<BP, op_inw>,
/* E4 */ rd<BP, op_cpx>,           rd<BP, SBC>,              rmw_m<BP, op_inc>,        SMB(6),
/* E8 */ imp_m<op_inx>,            imm_m<SBC>,               imp_m<op_nop>,            rmw_word<ABS, op_row>,
/* EC */ rd<ABS, op_cpx>,          rd<ABS, SBC>,             rmw_m<ABS, op_inc>,       BBS(6),
/* F0 */ BR8(F_Z, true),           rd<IZY, SBC>,             rd<IZZ, SBC>,             BR16(F_Z, true),
/* F4 */ op_phw_imm,               rd<BPX, SBC>,             rmw_m<BPX, op_inc>,       SMB(7),
/* F8 */ imp_m<op_sed>,            rd<ABY, SBC>,             op_pull<set_x>,           op_pull<op_ldz>,
/* FC */ op_phw_abs,               rd<ABX, SBC>,             rmw_m<ABX, op_inc>,       BBS(7),
};

/***************************************************************************
    INTERRUPTS AND THE EXECUTE LOOP
***************************************************************************/

namespace {

// Entry through a vector: 7 cycles, 2 of them internal. The vector is read unmapped.
void take_interrupt(uint16_t vector, bool irq)
{
	cpu.ea = vector;
	m6502_icount -= 2;
	push_pc();
	push_m(uint8_t(cpu.p & ~F_B));
	cpu.p = uint8_t((cpu.p | F_I) & ~F_D);
	uint8_t low = read_mem(vector);
	uint8_t high = read_mem(uint16_t(vector + 1));
	cpu.pc = uint16_t(low | high << 8);
	if (irq && cpu.irq_callback != nullptr)
		(*cpu.irq_callback)(0);
	set_opbase_m();
}

// A latched request is taken when I is clear and dropped when it is set.
inline void irq_check()
{
	if (cpu.pending_irq)
	{
		if (!(cpu.p & F_I))
			take_interrupt(0xfffe, true);
		cpu.pending_irq = 0;
	}
}

// MAP and TXS hand the following instruction to this loop, which runs it with no
// interrupt check between: by iteration, so a long run of them cannot nest. A chain
// of them that outlasts the budget goes on at the start of the next call (with no
// check first), so a slice always ends.
int m4510_execute(int cycles)
{
	m6502_icount = cycles;
	set_opbase_m();
	do
	{
		if (!cpu.run_next)
		{
			cpu.prev_pc = cpu.pc;
			irq_check();
			(*cpu.opcode_table[read_opcode<MAPPED>()])();
		}
		// the instruction behind MAP or TXS always runs in the same call
		for (bool first = true; cpu.run_next && (first || m6502_icount > 0); first = false)
		{
			cpu.run_next = 0;
			(*cpu.opcode_table[read_opcode<MAPPED>()])();
		}
		if (cpu.run_next)
			break;
		if (cpu.after_cli)
		{
			cpu.after_cli = 0;
			if (cpu.irq_state)
				cpu.pending_irq = 1;
		}
		else
			irq_check();
	} while (m6502_icount > 0);
	return cycles - m6502_icount;
}

void m4510_set_irq_line(int line, int state)
{
	if (line == LINE_NMI)
	{
		if (cpu.nmi_state == state)
			return;
		cpu.nmi_state = uint8_t(state);
		if (state != 0)
			take_interrupt(0xfffa, false);
	}
	else
	{
		cpu.irq_state = uint8_t(state);
		if (state != 0)
			cpu.pending_irq = 1;
	}
}

/***************************************************************************
    INIT, RESET, CONTEXT
***************************************************************************/

void m4510_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	memset(&cpu, 0, sizeof(cpu));
	cpu.subtype = SUBTYPE_4510;
	cpu.opcode_table = m4510_opcode_table.data();
	cpu.irq_callback = irqcallback;
	cpu.read_indexed = program_read_byte_8;
	cpu.write_indexed = program_write_byte_8;

	// the whole register set and the mapper, so that a load restores what a save took
	const char *module = "m4510";
	state_save_register_memory(module, index, "m4510.pc", &cpu.pc, 2, 1);
	state_save_register_memory(module, index, "m4510.sp", &cpu.sp, 2, 1);
	state_save_register_memory(module, index, "m4510.zp", &cpu.zp, 2, 1);
	state_save_register_memory(module, index, "m4510.ea", &cpu.ea, 2, 1);
	state_save_register_memory(module, index, "m4510.p", &cpu.p, 1, 1);
	state_save_register_memory(module, index, "m4510.a", &cpu.a, 1, 1);
	state_save_register_memory(module, index, "m4510.x", &cpu.x, 1, 1);
	state_save_register_memory(module, index, "m4510.y", &cpu.y, 1, 1);
	state_save_register_memory(module, index, "m4510.z", &cpu.z, 1, 1);
	state_save_register_memory(module, index, "m4510.pending_irq", &cpu.pending_irq, 1, 1);
	state_save_register_memory(module, index, "m4510.after_cli", &cpu.after_cli, 1, 1);
	state_save_register_memory(module, index, "m4510.run_next", &cpu.run_next, 1, 1);
	state_save_register_memory(module, index, "m4510.nmi_state", &cpu.nmi_state, 1, 1);
	state_save_register_memory(module, index, "m4510.irq_state", &cpu.irq_state, 1, 1);
	state_save_register_memory(module, index, "m4510.map_low", &cpu.map_low, 2, 1);
	state_save_register_memory(module, index, "m4510.map_high", &cpu.map_high, 2, 1);
	state_save_register_memory(module, index, "m4510.map_offset", cpu.map_offset, 4, 8);
	state_save_register_memory(module, index, "m4510.ddr", &cpu.ddr, 1, 1);
	state_save_register_memory(module, index, "m4510.port", &cpu.port, 1, 1);
}

// The reset vector is read unmapped; block 7 is then mapped to 0x2E000, so execution
// starts in the mapped block. A, X, Y, the lines and the other blocks persist.
void m4510_reset()
{
	cpu.opcode_table = m4510_opcode_table.data();
	uint8_t low = read_mem(0xfffc);
	uint8_t high = read_mem(0xfffd);
	cpu.pc = uint16_t(low | high << 8);
	cpu.map_high = 0x8200;
	cpu.map_offset[7] = 0x20000;
	cpu.sp = 0x01ff;
	cpu.z = 0;
	cpu.zp &= 0x00ff;
	cpu.p = F_T | F_B | F_I | F_Z;
	cpu.pending_irq = 0;
	cpu.after_cli = 0;
	cpu.run_next = 0;
	cpu.ddr = 0x00;
	cpu.port = 0xff;
	set_opbase_m();
}

void m4510_exit() {}

void m4510_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&cpu, src, sizeof(cpu));
	set_opbase_m();
}

int m4510_translate(int space, uint32_t *address)
{
	if (space == ADDRESS_SPACE_PROGRAM)
		*address = mapped(uint16_t(*address));
	return 1;
}

// The pins: outputs from the latch, inputs pulled high.
uint8_t port_pins() { return uint8_t((cpu.ddr & cpu.port) | ~cpu.ddr); }

/***************************************************************************
    INFO
***************************************************************************/

void m4510_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE: m4510_set_irq_line(M6502_IRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: m4510_set_irq_line(LINE_NMI, int(info->i)); break;

		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + M4510_PC: cpu.pc = uint16_t(info->i); set_opbase_m(); break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + M4510_S: cpu.sp = uint16_t((cpu.sp & 0xff00) | uint8_t(info->i)); break;
		case CPUINFO_INT_REGISTER + M4510_P: cpu.p = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_A: cpu.a = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_X: cpu.x = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_Y: cpu.y = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_Z: cpu.z = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_B: cpu.zp = uint16_t(uint8_t(info->i) << 8 | uint8_t(cpu.zp)); break;
		case CPUINFO_INT_REGISTER + M4510_EA: cpu.ea = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_ZP: cpu.zp = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_MEM_LOW: cpu.map_low = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_MEM_HIGH: cpu.map_high = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + M4510_MEM0:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 1:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 2:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 3:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 4:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 5:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 6:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 7:
			cpu.map_offset[state - (CPUINFO_INT_REGISTER + M4510_MEM0)] = uint32_t(info->i);
			break;

		case CPUINFO_PTR_M6502_READINDEXED_CALLBACK: cpu.read_indexed = reinterpret_cast<read8_handler>(info->f); break;
		case CPUINFO_PTR_M6502_WRITEINDEXED_CALLBACK: cpu.write_indexed = reinterpret_cast<write8_handler>(info->f); break;
		case CPUINFO_PTR_M4510_PORTREAD: cpu.port_in = reinterpret_cast<m4510_port_read_func>(info->f); break;
		case CPUINFO_PTR_M4510_PORTWRITE: cpu.port_out = reinterpret_cast<m4510_port_write_func>(info->f); break;
		default: break;
	}
}

}   // anonymous namespace

uint8_t m4510_read_0000(offs_t offset)
{
	switch (offset)
	{
		case 0:
			return cpu.ddr;
		case 1:
		{
			uint8_t input = cpu.port_in != nullptr ? cpu.port_in() : 0;
			return uint8_t((cpu.ddr & cpu.port) | (input & ~cpu.ddr));
		}
		default:
			return 0;
	}
}

void m4510_write_0000(offs_t offset, uint8_t data)
{
	if (offset == 0)
		cpu.ddr = data;
	else if (offset == 1)
		cpu.port = data;
	if (cpu.port_out != nullptr)
		cpu.port_out(port_pins());
}

ADDRESS_MAP_START(m4510_internal_map, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x0001) AM_READWRITE(m4510_read_0000, m4510_write_0000)
ADDRESS_MAP_END

void m4510_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(m6502_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 10; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 20; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;
		case CPUINFO_INT_LOGADDR_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_PAGE_SHIFT + PROGRAM: info->i = 13; break;

		case CPUINFO_INT_SP: info->i = uint8_t(cpu.sp); break;
		case CPUINFO_INT_PC: info->i = cpu.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = cpu.prev_pc; break;
		case CPUINFO_INT_INPUT_STATE + M6502_IRQ_LINE: info->i = cpu.irq_state; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = cpu.nmi_state; break;

		case CPUINFO_INT_REGISTER + M4510_PC: info->i = cpu.pc; break;
		case CPUINFO_INT_REGISTER + M4510_S: info->i = uint8_t(cpu.sp); break;
		case CPUINFO_INT_REGISTER + M4510_P: info->i = cpu.p; break;
		case CPUINFO_INT_REGISTER + M4510_A: info->i = cpu.a; break;
		case CPUINFO_INT_REGISTER + M4510_X: info->i = cpu.x; break;
		case CPUINFO_INT_REGISTER + M4510_Y: info->i = cpu.y; break;
		case CPUINFO_INT_REGISTER + M4510_Z: info->i = cpu.z; break;
		case CPUINFO_INT_REGISTER + M4510_B: info->i = cpu.zp >> 8; break;
		case CPUINFO_INT_REGISTER + M4510_EA: info->i = cpu.ea; break;
		case CPUINFO_INT_REGISTER + M4510_ZP: info->i = cpu.zp; break;
		case CPUINFO_INT_REGISTER + M4510_MEM_LOW: info->i = cpu.map_low; break;
		case CPUINFO_INT_REGISTER + M4510_MEM_HIGH: info->i = cpu.map_high; break;
		case CPUINFO_INT_REGISTER + M4510_MEM0:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 1:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 2:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 3:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 4:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 5:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 6:
		case CPUINFO_INT_REGISTER + M4510_MEM0 + 7:
			info->i = cpu.map_offset[state - (CPUINFO_INT_REGISTER + M4510_MEM0)];
			break;
		case CPUINFO_INT_M4510_PORT: info->i = port_pins(); break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(m4510_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(m6502_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(m4510_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(m4510_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(m4510_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(m4510_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(m4510_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_TRANSLATE: info->f = cpuinfo_fct(m4510_translate); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &m6502_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + PROGRAM: info->f = cpuinfo_fct(construct_map_m4510_internal_map); break;
		case CPUINFO_PTR_M6502_READINDEXED_CALLBACK: info->f = reinterpret_cast<genf *>(cpu.read_indexed); break;
		case CPUINFO_PTR_M6502_WRITEINDEXED_CALLBACK: info->f = reinterpret_cast<genf *>(cpu.write_indexed); break;
		case CPUINFO_PTR_M4510_PORTREAD: info->f = reinterpret_cast<genf *>(cpu.port_in); break;
		case CPUINFO_PTR_M4510_PORTWRITE: info->f = reinterpret_cast<genf *>(cpu.port_out); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("M4510"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("CBM Semiconductor Group CSG 65CE02"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0beta"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/m6502/m4510"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_4510); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "NVRBDIZC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (cpu.p & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + M4510_PC: cpuinfo_set_text(info, "PC:%04X", cpu.pc); break;
		case CPUINFO_STR_REGISTER + M4510_S: cpuinfo_set_text(info, "S:%02X", uint8_t(cpu.sp)); break;
		case CPUINFO_STR_REGISTER + M4510_P: cpuinfo_set_text(info, "P:%02X", cpu.p); break;
		case CPUINFO_STR_REGISTER + M4510_A: cpuinfo_set_text(info, "A:%02X", cpu.a); break;
		case CPUINFO_STR_REGISTER + M4510_X: cpuinfo_set_text(info, "X:%02X", cpu.x); break;
		case CPUINFO_STR_REGISTER + M4510_Y: cpuinfo_set_text(info, "Y:%02X", cpu.y); break;
		case CPUINFO_STR_REGISTER + M4510_Z: cpuinfo_set_text(info, "Z:%02X", cpu.z); break;
		case CPUINFO_STR_REGISTER + M4510_B: cpuinfo_set_text(info, "B:%02X", cpu.zp >> 8); break;
		case CPUINFO_STR_REGISTER + M4510_EA: cpuinfo_set_text(info, "EA:%04X", cpu.ea); break;
		case CPUINFO_STR_REGISTER + M4510_ZP: cpuinfo_set_text(info, "ZP:%03X", cpu.zp); break;
		case CPUINFO_STR_REGISTER + M4510_MEM_LOW: cpuinfo_set_text(info, "M0:%01X", cpu.map_low); break;
		case CPUINFO_STR_REGISTER + M4510_MEM_HIGH: cpuinfo_set_text(info, "M1:%01X", cpu.map_high); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_M4510, m4510_get_info);
