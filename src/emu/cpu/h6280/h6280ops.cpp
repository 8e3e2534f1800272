// The HuC6280 instruction set as one definition: the addressing modes, the operations
// and the handler shapes that combine them, and the opcode table built from those
// shapes. Every handler charges its base cycles first, then fetches and accesses
// memory; the accesses to the on-chip window add their penalty cycle as they happen.
#include <utility>

#include "cpuintrf.h"
#include "h6280ops.h"
#include "kivo.h"

namespace h6280ops {

namespace {

/***************************************************************************
    FLAGS
***************************************************************************/

inline void clear_t() { cpu.p &= ~H6280_T; }

// N and Z from a value; T cleared, the rest kept.
inline void set_nz(uint8_t v)
{
	cpu.p = uint8_t((cpu.p & ~(H6280_N | H6280_Z | H6280_T)) | (v & H6280_N) | (v == 0 ? H6280_Z : 0));
}

inline void set_flag(uint8_t flag, bool on) { cpu.p = on ? uint8_t(cpu.p | flag) : uint8_t(cpu.p & ~flag); }

/***************************************************************************
    ADDRESSING MODES
***************************************************************************/

enum mode { IMM, ZP, ZPX, ZPY, ABS, ABX, ABY, IZX, IZY, IZP };

constexpr bool zero_page_mode(mode m) { return m == ZP || m == ZPX || m == ZPY; }

// Base cycles of the loads, stores and arithmetic in each mode.
constexpr int base_cycles(mode m)
{
	return m == IMM ? 2 : zero_page_mode(m) ? 4 : (m == ABS || m == ABX || m == ABY) ? 5 : 7;
}

// A pointer in zero page; its high byte wraps inside zero page.
inline uint16_t read_zero_page_word(uint8_t offset)
{
	const uint8_t low = read_zero_page(offset);
	const uint8_t high = read_zero_page(uint8_t(offset + 1));
	return uint16_t(low | high << 8);
}

inline uint16_t fetch_word()
{
	const uint8_t low = fetch_arg();
	const uint8_t high = fetch_arg();
	return uint16_t(low | high << 8);
}

// Forms the effective address (and zp) of a memory mode.
template<mode M>
inline void form_ea()
{
	if constexpr (M == ZP)
		cpu.zp.d = fetch_arg();
	else if constexpr (M == ZPX)
		cpu.zp.d = uint8_t(fetch_arg() + cpu.x);
	else if constexpr (M == ZPY)
		cpu.zp.d = uint8_t(fetch_arg() + cpu.y);

	if constexpr (zero_page_mode(M))
		cpu.ea.d = cpu.zp.d;
	else if constexpr (M == ABS)
		cpu.ea.d = fetch_word();
	else if constexpr (M == ABX)
		cpu.ea.d = uint16_t(fetch_word() + cpu.x);
	else if constexpr (M == ABY)
		cpu.ea.d = uint16_t(fetch_word() + cpu.y);
	else if constexpr (M == IZX)
	{
		cpu.zp.d = uint8_t(fetch_arg() + cpu.x);
		cpu.ea.d = read_zero_page_word(cpu.zp.b.l);
	}
	else if constexpr (M == IZY)
	{
		cpu.zp.d = fetch_arg();
		cpu.ea.d = uint16_t(read_zero_page_word(cpu.zp.b.l) + cpu.y);
	}
	else if constexpr (M == IZP)
	{
		cpu.zp.d = fetch_arg();
		cpu.ea.d = read_zero_page_word(cpu.zp.b.l);
	}
}

// The byte at the effective address: zero page, or data through the mapping.
template<mode M>
inline uint8_t read_ea()
{
	if constexpr (zero_page_mode(M))
		return read_zero_page(cpu.zp.b.l);
	else
		return read_data(cpu.ea.w.l);
}

template<mode M>
inline void write_ea(uint8_t value)
{
	if constexpr (zero_page_mode(M))
		write_zero_page(cpu.zp.b.l, value);
	else
		write_data(cpu.ea.w.l, value);
}

// The operand of a read instruction.
template<mode M>
inline uint8_t read_operand()
{
	if constexpr (M == IMM)
		return fetch_arg();
	else
	{
		form_ea<M>();
		return read_ea<M>();
	}
}

/***************************************************************************
    OPERATIONS
***************************************************************************/

typedef void (*read_op)(uint8_t m);
typedef uint8_t (*alu_op)(uint8_t w, uint8_t m);
typedef uint8_t (*modify_op)(uint8_t m);
typedef uint8_t (*store_value)();
typedef void (*plain_op)();

// ALU operations on a value w (the accumulator, or the zero-page byte of the T
// operation) and an operand: they set the flags and give the result.
uint8_t alu_ora(uint8_t w, uint8_t m) { w |= m; set_nz(w); return w; }
uint8_t alu_and(uint8_t w, uint8_t m) { w &= m; set_nz(w); return w; }
uint8_t alu_eor(uint8_t w, uint8_t m) { w ^= m; set_nz(w); return w; }

uint8_t alu_adc(uint8_t w, uint8_t m)
{
	const int carry = cpu.p & H6280_C;
	int result;
	if (cpu.p & H6280_D)
	{
		int lo = (w & 0x0f) + (m & 0x0f) + carry;
		int hi = (w & 0xf0) + (m & 0xf0);
		if (lo > 9)
		{
			hi += 0x10;
			lo += 6;
		}
		if (hi > 0x90)
			hi += 0x60;
		set_flag(H6280_C, (hi & 0xff00) != 0);
		result = (lo & 0x0f) | (hi & 0xf0);
		charge(1);
	}
	else
	{
		const int sum = w + m + carry;
		set_flag(H6280_V, ((w ^ sum) & ~(w ^ m) & 0x80) != 0);
		set_flag(H6280_C, sum > 0xff);
		result = sum & 0xff;
	}
	set_nz(uint8_t(result));
	return uint8_t(result);
}

uint8_t alu_sbc(uint8_t w, uint8_t m)
{
	const int borrow = 1 - (cpu.p & H6280_C);
	const int difference = w - m - borrow;
	int result;
	if (cpu.p & H6280_D)
	{
		int lo = (w & 0x0f) - (m & 0x0f) - borrow;
		int hi = (w & 0xf0) - (m & 0xf0);
		if (lo & 0xf0)
			lo -= 6;
		if (lo & 0x80)
			hi -= 0x10;
		if (hi & 0x0f00)
			hi -= 0x60;
		result = (lo & 0x0f) | (hi & 0xf0);
		charge(1);
	}
	else
	{
		set_flag(H6280_V, ((w ^ m) & (w ^ difference) & 0x80) != 0);
		result = difference & 0xff;
	}
	set_flag(H6280_C, (difference & 0xff00) == 0);
	set_nz(uint8_t(result));
	return uint8_t(result);
}

// ORA, AND, EOR, ADC, SBC: on the accumulator, or with T set on the zero-page byte at
// offset x (read, combined, written back, 3 cycles more).
template<alu_op OP>
void op_alu(uint8_t m)
{
	if (cpu.p & H6280_T)
	{
		clear_t();
		cpu.zp.d = cpu.x;
		cpu.ea.d = cpu.zp.d;
		const uint8_t w = read_zero_page(cpu.x);
		write_zero_page(cpu.x, OP(w, m));
		charge(3);
	}
	else
		cpu.a = OP(cpu.a, m);
}

void op_lda(uint8_t m) { cpu.a = m; set_nz(m); }
void op_ldx(uint8_t m) { cpu.x = m; set_nz(m); }
void op_ldy(uint8_t m) { cpu.y = m; set_nz(m); }

inline void compare(uint8_t r, uint8_t m)
{
	set_flag(H6280_C, r >= m);
	set_nz(uint8_t(r - m));
}
void op_cmp(uint8_t m) { compare(cpu.a, m); }
void op_cpx(uint8_t m) { compare(cpu.x, m); }
void op_cpy(uint8_t m) { compare(cpu.y, m); }

// N and V from the byte tested, Z from it masked.
inline void test_bits(uint8_t mask, uint8_t m)
{
	cpu.p = uint8_t((cpu.p & ~(H6280_N | H6280_V | H6280_Z | H6280_T)) | (m & (H6280_N | H6280_V)) | ((mask & m) == 0 ? H6280_Z : 0));
}
void op_bit(uint8_t m) { test_bits(cpu.a, m); }

// Shifts, rotates, increments and decrements (T cleared by set_nz).
uint8_t op_asl(uint8_t m) { set_flag(H6280_C, m & 0x80); m = uint8_t(m << 1); set_nz(m); return m; }
uint8_t op_lsr(uint8_t m) { set_flag(H6280_C, m & 0x01); m >>= 1; set_nz(m); return m; }
uint8_t op_rol(uint8_t m)
{
	const uint8_t r = uint8_t(m << 1 | (cpu.p & H6280_C));
	set_flag(H6280_C, m & 0x80);
	set_nz(r);
	return r;
}
uint8_t op_ror(uint8_t m)
{
	const uint8_t r = uint8_t(m >> 1 | (cpu.p & H6280_C) << 7);
	set_flag(H6280_C, m & 0x01);
	set_nz(r);
	return r;
}
uint8_t op_inc(uint8_t m) { m++; set_nz(m); return m; }
uint8_t op_dec(uint8_t m) { m--; set_nz(m); return m; }

// TSB, TRB: N and V from the byte read, Z from the byte written.
uint8_t op_tsb(uint8_t m)
{
	const uint8_t r = m | cpu.a;
	test_bits(0xff, m);
	set_flag(H6280_Z, r == 0);
	return r;
}
uint8_t op_trb(uint8_t m)
{
	const uint8_t r = uint8_t(m & ~cpu.a);
	test_bits(0xff, m);
	set_flag(H6280_Z, r == 0);
	return r;
}
template<int Bit> uint8_t op_rmb(uint8_t m) { clear_t(); return uint8_t(m & ~(1 << Bit)); }
template<int Bit> uint8_t op_smb(uint8_t m) { clear_t(); return uint8_t(m | (1 << Bit)); }

uint8_t val_a() { return cpu.a; }
uint8_t val_x() { return cpu.x; }
uint8_t val_y() { return cpu.y; }
uint8_t val_zero() { return 0; }

/***************************************************************************
    HANDLER SHAPES
***************************************************************************/

// Read instructions: base cycles, the operand, the operation (which clears T).
template<mode M, read_op OP>
void rd()
{
	charge(base_cycles(M));
	OP(read_operand<M>());
}

template<mode M, alu_op OP> void alu() { rd<M, op_alu<OP>>(); }

// Stores.
template<mode M, store_value V>
void st()
{
	charge(base_cycles(M));
	clear_t();
	form_ea<M>();
	write_ea<M>(V());
}

// Read-modify-write on memory: one read, one write.
template<mode M, modify_op OP, int Cycles = zero_page_mode(M) ? 6 : 7>
void rmw()
{
	charge(Cycles);
	form_ea<M>();
	const uint8_t m = read_ea<M>();
	write_ea<M>(OP(m));
}

// Read-modify-write on a register.
template<uint8_t h6280_context::*R, modify_op OP>
void rmw_reg()
{
	charge(2);
	cpu.*R = OP(cpu.*R);
}

// TST: the mask first, then the address and the byte tested.
template<mode M>
void tst()
{
	charge(zero_page_mode(M) ? 7 : 8);
	const uint8_t mask = fetch_arg();
	test_bits(mask, read_operand<M>());
}

// Implied instructions that clear T.
template<int Cycles, plain_op OP>
void imp()
{
	charge(Cycles);
	clear_t();
	OP();
}

/***************************************************************************
    BRANCHES
***************************************************************************/

inline void take_branch()
{
	const int8_t displacement = int8_t(fetch_arg());
	cpu.ea.d = uint16_t(cpu.pc.w.l + displacement);
	change_pc(cpu.ea.w.l);
}

template<uint8_t Flag, bool Set>
void branch()
{
	clear_t();
	if (((cpu.p & Flag) != 0) == Set)
	{
		charge(4);
		take_branch();
	}
	else
	{
		charge(2);
		cpu.pc.w.l++;
	}
}

void op_bra()
{
	clear_t();
	charge(4);
	take_branch();
}

template<int Bit, bool Set>
void bit_branch()
{
	charge(4);
	cpu.zp.d = fetch_arg();
	cpu.ea.d = cpu.zp.d;
	const uint8_t m = read_zero_page(cpu.zp.b.l);
	clear_t();
	if (((m >> Bit) & 1) == (Set ? 1 : 0))
	{
		charge(4);
		take_branch();
	}
	else
	{
		charge(2);
		cpu.pc.w.l++;
	}
}

/***************************************************************************
    CONTROL, STACK AND TRANSFER INSTRUCTIONS
***************************************************************************/

void op_jmp()
{
	charge(4);
	clear_t();
	cpu.ea.d = fetch_word();
	change_pc(cpu.ea.w.l);
}

// JMP (abs) and JMP (abs,X): the pointer's bytes are data reads, the second one at
// pointer + 1 with a 16-bit wrap.
template<bool Indexed>
void op_jmp_indirect()
{
	charge(7);
	uint16_t pointer = fetch_word();
	if constexpr (Indexed)
		pointer = uint16_t(pointer + cpu.x);
	const uint8_t low = read_data(pointer);
	const uint8_t high = read_data(uint16_t(pointer + 1));
	cpu.ea.d = uint16_t(low | high << 8);
	clear_t();
	change_pc(cpu.ea.w.l);
}

// JSR pushes the address of its own last byte.
void op_jsr()
{
	charge(7);
	const uint8_t low = fetch_arg();
	const uint8_t high = operand_read8(translate(cpu.pc.w.l));
	clear_t();
	push(cpu.pc.b.h);
	push(cpu.pc.b.l);
	cpu.ea.d = uint16_t(low | high << 8);
	change_pc(cpu.ea.w.l);
}

// BSR pushes the address of the displacement byte before it charges its cycles.
void op_bsr()
{
	push(cpu.pc.b.h);
	push(cpu.pc.b.l);
	charge(8);
	clear_t();
	take_branch();
}

void op_rts()
{
	charge(7);
	clear_t();
	cpu.pc.b.l = pull();
	cpu.pc.b.h = pull();
	change_pc(uint16_t(cpu.pc.w.l + 1));
}

void op_rti()
{
	charge(7);
	cpu.p = pull() | H6280_B;
	cpu.pc.b.l = pull();
	cpu.pc.b.h = pull();
	set_opbase();
	check_irq_lines();
}

void op_brk()
{
	charge(8);
	logerror("BRK %04x\n", unsigned(activecpu_get_info_int(CPUINFO_INT_PC)));
	cpu.pc.w.l++;
	clear_t();
	enter_vector(0xfff6);
}

void do_clc() { cpu.p &= ~H6280_C; }
void do_sec() { cpu.p |= H6280_C; }
void do_cld() { cpu.p &= ~H6280_D; }
void do_sed() { cpu.p |= H6280_D; }
void do_clv() { cpu.p &= ~H6280_V; }
void do_sei() { cpu.p |= H6280_I; }
void do_cli()
{
	if (cpu.p & H6280_I)
	{
		cpu.p &= ~H6280_I;
		check_irq_lines();
	}
}

void op_set()
{
	charge(2);
	cpu.p |= H6280_T;
	logerror("%04x: WARNING H6280 SET\n", unsigned(activecpu_get_info_int(CPUINFO_INT_PC)));
}

void do_pha() { push(cpu.a); }
void do_phx() { push(cpu.x); }
void do_phy() { push(cpu.y); }
void do_php() { push(cpu.p); }
void do_pla() { cpu.a = pull(); set_nz(cpu.a); }
void do_plx() { cpu.x = pull(); set_nz(cpu.x); }
void do_ply() { cpu.y = pull(); set_nz(cpu.y); }

void op_plp()
{
	charge(4);
	cpu.p = pull() | H6280_B;
	check_irq_lines();
}

void do_tax() { cpu.x = cpu.a; set_nz(cpu.x); }
void do_tay() { cpu.y = cpu.a; set_nz(cpu.y); }
void do_txa() { cpu.a = cpu.x; set_nz(cpu.a); }
void do_tya() { cpu.a = cpu.y; set_nz(cpu.a); }
void do_tsx() { cpu.x = cpu.sp.b.l; set_nz(cpu.x); }
void do_txs() { cpu.sp.b.l = cpu.x; }
void do_sxy() { std::swap(cpu.x, cpu.y); }
void do_sax() { std::swap(cpu.a, cpu.x); }
void do_say() { std::swap(cpu.a, cpu.y); }
void do_cla() { cpu.a = 0; }
void do_clx() { cpu.x = 0; }
void do_cly() { cpu.y = 0; }

// TAM (Store): every mapping register named by the mask takes a, and the page the
// program runs in may have moved. TMA: a takes each named register in turn, so the
// highest one wins.
template<bool Store>
void op_mapping()
{
	charge(Store ? 5 : 4);
	clear_t();
	const uint8_t mask = fetch_arg();
	for (int i = 0; i < 8; i++)
		if (mask & (1 << i))
		{
			if constexpr (Store)
				cpu.mmr[i] = cpu.a;
			else
				cpu.a = cpu.mmr[i];
		}
	if constexpr (Store)
		set_opbase();
}

// ST0, ST1, ST2: a byte to the video chip's ports at I/O addresses 0, 2 and 3.
template<offs_t Port>
void op_st()
{
	charge(5);
	clear_t();
	io_write_byte_8(Port, fetch_arg());
}

// CSL and CSH: charged at the old speed; T survives them.
template<uint8_t ClocksPerCycle>
void op_speed()
{
	charge(3);
	cpu.clocks_per_cycle = ClocksPerCycle;
}

// Block transfers: source, destination and length read as data from the instruction
// stream; each byte moved by a data read and a data write.
enum step { UP, DOWN, FIXED, ALTERNATE };

template<step S>
inline uint16_t block_address(uint16_t base, uint32_t k)
{
	if constexpr (S == UP)
		return uint16_t(base + k);
	else if constexpr (S == DOWN)
		return uint16_t(base - k);
	else if constexpr (S == FIXED)
		return base;
	else
		return uint16_t(base + (k & 1));
}

template<step Source, step Destination>
void block_transfer()
{
	clear_t();
	uint8_t bytes[6];
	for (int i = 0; i < 6; i++)
		bytes[i] = program_read_byte_8(translate(uint16_t(cpu.pc.w.l + i)));
	cpu.pc.w.l += 6;
	const uint16_t source = uint16_t(bytes[0] | bytes[1] << 8);
	const uint16_t destination = uint16_t(bytes[2] | bytes[3] << 8);
	const uint32_t length = (bytes[4] | bytes[5] << 8) == 0 ? 0x10000 : uint32_t(bytes[4] | bytes[5] << 8);
	charge(int(17 + 6 * length));
	for (uint32_t k = 0; k < length; k++)
		write_data(block_address<Destination>(destination, k), read_data(block_address<Source>(source, k)));
}

template<int Cycles>
void op_nop()
{
	charge(Cycles);
	clear_t();
}

}   // anonymous namespace

/***************************************************************************
    OPCODE TABLE
***************************************************************************/

// One row per high nibble: low nibbles 0-7 on the first line, 8-F on the second.
const opcode_handler opcode_table[256] = {
/* 0x */ op_brk,                 alu<IZX, alu_ora>, imp<3, do_sxy>,    op_st<0>,                      rmw<ZP, op_tsb>,   alu<ZP, alu_ora>,  rmw<ZP, op_asl>,  rmw<ZP, op_rmb<0>, 7>,
         imp<3, do_php>,                     alu<IMM, alu_ora>, rmw_reg<&h6280_context::a, op_asl>, op_nop<2>, rmw<ABS, op_tsb>,       alu<ABS, alu_ora>, rmw<ABS, op_asl>,  bit_branch<0, false>,
/* 1x */ branch<H6280_N, false>, alu<IZY, alu_ora>, alu<IZP, alu_ora>, op_st<2>,                      rmw<ZP, op_trb>,   alu<ZPX, alu_ora>, rmw<ZPX, op_asl>, rmw<ZP, op_rmb<1>, 7>,
         imp<2, do_clc>,                     alu<ABY, alu_ora>, rmw_reg<&h6280_context::a, op_inc>, op_nop<2>, rmw<ABS, op_trb>,       alu<ABX, alu_ora>, rmw<ABX, op_asl>,  bit_branch<1, false>,
/* 2x */ op_jsr,                 alu<IZX, alu_and>, imp<3, do_sax>,    op_st<3>,                      rd<ZP, op_bit>,    alu<ZP, alu_and>,  rmw<ZP, op_rol>,  rmw<ZP, op_rmb<2>, 7>,
         op_plp,                             alu<IMM, alu_and>, rmw_reg<&h6280_context::a, op_rol>, op_nop<2>, rd<ABS, op_bit>,        alu<ABS, alu_and>, rmw<ABS, op_rol>,  bit_branch<2, false>,
/* 3x */ branch<H6280_N, true>,  alu<IZY, alu_and>, alu<IZP, alu_and>, op_nop<2>,                     rd<ZPX, op_bit>,   alu<ZPX, alu_and>, rmw<ZPX, op_rol>, rmw<ZP, op_rmb<3>, 7>,
         imp<2, do_sec>,                     alu<ABY, alu_and>, rmw_reg<&h6280_context::a, op_dec>, op_nop<2>, rd<ABX, op_bit>,        alu<ABX, alu_and>, rmw<ABX, op_rol>,  bit_branch<3, false>,
/* 4x */ op_rti,                 alu<IZX, alu_eor>, imp<3, do_say>,    op_mapping<false>,             op_bsr,            alu<ZP, alu_eor>,  rmw<ZP, op_lsr>,  rmw<ZP, op_rmb<4>, 7>,
         imp<3, do_pha>,                     alu<IMM, alu_eor>, rmw_reg<&h6280_context::a, op_lsr>, op_nop<2>, op_jmp,                 alu<ABS, alu_eor>, rmw<ABS, op_lsr>,  bit_branch<4, false>,
/* 5x */ branch<H6280_V, false>, alu<IZY, alu_eor>, alu<IZP, alu_eor>, op_mapping<true>,              op_speed<3>,       alu<ZPX, alu_eor>, rmw<ZPX, op_lsr>, rmw<ZP, op_rmb<5>, 7>,
         imp<2, do_cli>,                     alu<ABY, alu_eor>, imp<3, do_phy>,                     op_nop<2>, op_nop<2>,              alu<ABX, alu_eor>, rmw<ABX, op_lsr>,  bit_branch<5, false>,
/* 6x */ op_rts,                 alu<IZX, alu_adc>, imp<2, do_cla>,    op_nop<4>,                     st<ZP, val_zero>,  alu<ZP, alu_adc>,  rmw<ZP, op_ror>,  rmw<ZP, op_rmb<6>, 7>,
         imp<4, do_pla>,                     alu<IMM, alu_adc>, rmw_reg<&h6280_context::a, op_ror>, op_nop<2>, op_jmp_indirect<false>, alu<ABS, alu_adc>, rmw<ABS, op_ror>,  bit_branch<6, false>,
/* 7x */ branch<H6280_V, true>,  alu<IZY, alu_adc>, alu<IZP, alu_adc>, block_transfer<UP, UP>,        st<ZPX, val_zero>, alu<ZPX, alu_adc>, rmw<ZPX, op_ror>, rmw<ZP, op_rmb<7>, 7>,
         imp<2, do_sei>,                     alu<ABY, alu_adc>, imp<4, do_ply>,                     op_nop<2>, op_jmp_indirect<true>,  alu<ABX, alu_adc>, rmw<ABX, op_ror>,  bit_branch<7, false>,
/* 8x */ op_bra,                 st<IZX, val_a>,    imp<2, do_clx>,    tst<ZP>,                       st<ZP, val_y>,     st<ZP, val_a>,     st<ZP, val_x>,    rmw<ZP, op_smb<0>, 7>,
         rmw_reg<&h6280_context::y, op_dec>, rd<IMM, op_bit>,   imp<2, do_txa>,                     op_nop<2>, st<ABS, val_y>,         st<ABS, val_a>,    st<ABS, val_x>,    bit_branch<0, true>,
/* 9x */ branch<H6280_C, false>, st<IZY, val_a>,    st<IZP, val_a>,    tst<ABS>,                      st<ZPX, val_y>,    st<ZPX, val_a>,    st<ZPY, val_x>,   rmw<ZP, op_smb<1>, 7>,
         imp<2, do_tya>,                     st<ABY, val_a>,    imp<2, do_txs>,                     op_nop<2>, st<ABS, val_zero>,      st<ABX, val_a>,    st<ABX, val_zero>, bit_branch<1, true>,
/* Ax */ rd<IMM, op_ldy>,        rd<IZX, op_lda>,   rd<IMM, op_ldx>,   tst<ZPX>,                      rd<ZP, op_ldy>,    rd<ZP, op_lda>,    rd<ZP, op_ldx>,   rmw<ZP, op_smb<2>, 7>,
         imp<2, do_tay>,                     rd<IMM, op_lda>,   imp<2, do_tax>,                     op_nop<2>, rd<ABS, op_ldy>,        rd<ABS, op_lda>,   rd<ABS, op_ldx>,   bit_branch<2, true>,
/* Bx */ branch<H6280_C, true>,  rd<IZY, op_lda>,   rd<IZP, op_lda>,   tst<ABX>,                      rd<ZPX, op_ldy>,   rd<ZPX, op_lda>,   rd<ZPY, op_ldx>,  rmw<ZP, op_smb<3>, 7>,
         imp<2, do_clv>,                     rd<ABY, op_lda>,   imp<2, do_tsx>,                     op_nop<2>, rd<ABX, op_ldy>,        rd<ABX, op_lda>,   rd<ABY, op_ldx>,   bit_branch<3, true>,
/* Cx */ rd<IMM, op_cpy>,        rd<IZX, op_cmp>,   imp<2, do_cly>,    block_transfer<DOWN, DOWN>,    rd<ZP, op_cpy>,    rd<ZP, op_cmp>,    rmw<ZP, op_dec>,  rmw<ZP, op_smb<4>, 7>,
         rmw_reg<&h6280_context::y, op_inc>, rd<IMM, op_cmp>,   rmw_reg<&h6280_context::x, op_dec>, op_nop<2>, rd<ABS, op_cpy>,        rd<ABS, op_cmp>,   rmw<ABS, op_dec>,  bit_branch<4, true>,
/* Dx */ branch<H6280_Z, false>, rd<IZY, op_cmp>,   rd<IZP, op_cmp>,   block_transfer<UP, FIXED>,     op_speed<1>,       rd<ZPX, op_cmp>,   rmw<ZPX, op_dec>, rmw<ZP, op_smb<5>, 7>,
         imp<2, do_cld>,                     rd<ABY, op_cmp>,   imp<3, do_phx>,                     op_nop<2>, op_nop<2>,              rd<ABX, op_cmp>,   rmw<ABX, op_dec>,  bit_branch<5, true>,
/* Ex */ rd<IMM, op_cpx>,        alu<IZX, alu_sbc>, op_nop<2>,         block_transfer<UP, ALTERNATE>, rd<ZP, op_cpx>,    alu<ZP, alu_sbc>,  rmw<ZP, op_inc>,  rmw<ZP, op_smb<6>, 7>,
         rmw_reg<&h6280_context::x, op_inc>, alu<IMM, alu_sbc>, op_nop<2>,                          op_nop<2>, rd<ABS, op_cpx>,        alu<ABS, alu_sbc>, rmw<ABS, op_inc>,  bit_branch<6, true>,
/* Fx */ branch<H6280_Z, true>,  alu<IZY, alu_sbc>, alu<IZP, alu_sbc>, block_transfer<ALTERNATE, UP>, op_set,            alu<ZPX, alu_sbc>, rmw<ZPX, op_inc>, rmw<ZP, op_smb<7>, 7>,
         imp<2, do_sed>,                     alu<ABY, alu_sbc>, imp<4, do_plx>,                     op_nop<2>, op_nop<2>,              alu<ABX, alu_sbc>, rmw<ABX, op_inc>,  bit_branch<7, true>,
};

}   // namespace h6280ops
