// The 6502 family's instruction vocabulary, shared by every opcode table: the live
// record, bus accesses that each cost one cycle, the addressing modes, the operations
// and the handler shapes that combine them. The variants differ only in the template
// arguments their tables pick (NMOS or CMOS bus behaviour, decimal or binary arithmetic).
#pragma once

#include "kivo.h"
#include "m6502.h"
#include "memory.h"

namespace m6502ops {

// The record of the CPU that is running.
extern m6502_context cpu;

// Bus behaviour of a table: NMOS dummy cycles, CMOS ones, the 6509's (NMOS without
// the dummy cycles of the zero-page indexed modes, (zp,X) and JSR), or the 4510's
// (fetches through the mapper, no dummy cycles but those its instructions name).
enum fam { NMOS, CMOS, BANKED, MAPPED };
// Addressing for reads (extra cycle only on a page crossing) or for stores and
// read-modify-write instructions (the extra cycle always).
enum kind { RD, WR };
// Arithmetic of ADC and SBC: NMOS decimal mode, CMOS decimal mode, CMOS decimal mode
// without its extra cycle (4510), binary only.
enum arith { DEC_NMOS, DEC_CMOS, DEC_CE02, BINARY };

/***************************************************************************
    BUS ACCESSES (one cycle each, charged once the access has returned)
***************************************************************************/

inline void internal_cycle() { m6502_icount--; }

// Fetches and data use the execution bank (always 0 but on the 6509); dummy reads
// go out with the 16-bit address alone.
inline offs_t banked(uint16_t address) { return cpu.bank | address; }

// The 4510 fetches through its mapper: the CPU address plus the offset of its 8 KB
// block (the sum may pass 20 bits; the fetch masks it).
inline offs_t mapped(uint16_t address) { return address + cpu.map_offset[address >> 13]; }

template<fam F>
inline offs_t fetch_address(uint16_t address)
{
	if constexpr (F == MAPPED)
		return mapped(address);
	else
		return banked(address);
}

template<fam F = NMOS>
inline uint8_t read_opcode()
{
	uint8_t v = opcode_read8(fetch_address<F>(cpu.pc));
	cpu.pc++;
	m6502_icount--;
	return v;
}

template<fam F = NMOS>
inline uint8_t read_operand()
{
	uint8_t v = operand_read8(fetch_address<F>(cpu.pc));
	cpu.pc++;
	m6502_icount--;
	return v;
}

inline uint8_t read_mem(uint16_t address)
{
	uint8_t v = program_read_byte_8(banked(address));
	m6502_icount--;
	return v;
}

inline void write_mem(uint16_t address, uint8_t data)
{
	program_write_byte_8(banked(address), data);
	m6502_icount--;
}

inline void read_dummy(uint16_t address)
{
	program_read_byte_8(address);
	m6502_icount--;
}

inline uint8_t read_indexed(uint16_t address)
{
	uint8_t v = cpu.read_indexed(banked(address));
	m6502_icount--;
	return v;
}

inline void write_indexed(uint16_t address, uint8_t data)
{
	cpu.write_indexed(banked(address), data);
	m6502_icount--;
}

// The stack lies in page 1 whatever the high byte of the word holds.
inline void push(uint8_t data)
{
	uint8_t s = uint8_t(cpu.sp);
	write_mem(0x0100 | s, data);
	cpu.sp = 0x0100 | uint8_t(s - 1);
}

inline uint8_t pull()
{
	uint8_t s = uint8_t(cpu.sp + 1);
	cpu.sp = 0x0100 | s;
	return read_mem(0x0100 | s);
}

inline uint16_t stack_address() { return 0x0100 | uint8_t(cpu.sp); }

inline void set_nz(uint8_t v)
{
	cpu.p = uint8_t((cpu.p & ~(F_N | F_Z)) | (v & F_N) | (v == 0 ? F_Z : 0));
}

inline void set_flag(uint8_t flag, bool on)
{
	cpu.p = on ? uint8_t(cpu.p | flag) : uint8_t(cpu.p & ~flag);
}

template<fam F = NMOS>
inline void set_opbase() { memory_set_opbase(fetch_address<F>(cpu.pc)); }

template<fam F = NMOS>
inline void change_pc(uint16_t pc)
{
	cpu.pc = pc;
	set_opbase<F>();
}

/***************************************************************************
    ADDRESSING MODES: each leaves the effective address in ea
***************************************************************************/

inline void am_zp()
{
	cpu.zp = read_operand();
	cpu.ea = cpu.zp;
}

template<int Index>
inline uint8_t index_reg() { return Index == 0 ? cpu.x : cpu.y; }

// zp,X and zp,Y: the unindexed address is read first (but on the 6509).
template<int Index, fam F = NMOS>
inline void am_zpi()
{
	uint8_t z = read_operand();
	if constexpr (F != BANKED)
		read_dummy(z);
	cpu.zp = uint8_t(z + index_reg<Index>());
	cpu.ea = cpu.zp;
}
inline void am_zpx() { am_zpi<0>(); }
inline void am_zpy() { am_zpi<1>(); }

inline void am_abs()
{
	uint8_t low = read_operand();
	uint8_t high = read_operand();
	cpu.ea = uint16_t(low | high << 8);
}

// The extra cycle of a carry into the high byte (always for WR): NMOS reads the
// partially indexed address, CMOS re-reads the last operand byte.
template<fam F>
inline void index_fixup(uint16_t base, uint8_t index)
{
	if constexpr (F != CMOS)
		read_dummy(uint16_t((base & 0xff00) | ((base + index) & 0xff)));
	else
		read_dummy(uint16_t(cpu.pc - 1));
}

template<int Index, fam F, kind K>
inline void am_absi()
{
	uint8_t low = read_operand();
	uint8_t high = read_operand();
	uint16_t base = uint16_t(low | high << 8);
	uint8_t index = index_reg<Index>();
	if (K == WR || low + index > 0xff)
		index_fixup<F>(base, index);
	cpu.ea = uint16_t(base + index);
}
template<fam F, kind K> inline void am_abx() { am_absi<0, F, K>(); }
template<fam F, kind K> inline void am_aby() { am_absi<1, F, K>(); }

// The pointer's second byte comes from zero page too.
inline uint16_t read_zp_pointer()
{
	uint8_t low = read_mem(cpu.zp);
	cpu.zp = uint8_t(cpu.zp + 1);
	uint8_t high = read_mem(cpu.zp);
	return uint16_t(low | high << 8);
}

// (zp,X); the 6509 skips the read of the unindexed address.
template<fam F = NMOS>
inline void am_izx_f()
{
	uint8_t z = read_operand();
	if constexpr (F != BANKED)
		read_dummy(z);
	cpu.zp = uint8_t(z + cpu.x);
	cpu.ea = read_zp_pointer();
}
inline void am_izx() { am_izx_f<NMOS>(); }

// (zp),Y
template<fam F, kind K>
inline void am_izy()
{
	cpu.zp = read_operand();
	uint16_t base = read_zp_pointer();
	if (K == WR || (base & 0xff) + cpu.y > 0xff)
		index_fixup<F>(base, cpu.y);
	cpu.ea = uint16_t(base + cpu.y);
}

// LDA (zp),Y and STA (zp),Y of the 6509: a page crossing costs a cycle without access,
// and the data lies in the indirect bank.
inline void am_izy_ib()
{
	cpu.zp = read_operand();
	uint16_t base = read_zp_pointer();
	if ((base & 0xff) + cpu.y > 0xff)
		internal_cycle();
	cpu.ea = uint16_t(base + cpu.y);
}

// (zp), CMOS only
inline void am_izp()
{
	cpu.zp = read_operand();
	cpu.ea = read_zp_pointer();
}

/***************************************************************************
    HANDLER SHAPES
***************************************************************************/

typedef void (*ea_func)();
typedef void (*read_op)(uint8_t value);
typedef uint8_t (*rmw_op)(uint8_t value);
typedef uint8_t (*store_value)();
typedef void (*plain_op)();

// Read instructions: the final read through the bus or through the indexed hook.
template<ea_func EA, read_op OP> void rd() { EA(); OP(read_mem(cpu.ea)); }
template<ea_func EA, read_op OP> void rdi() { EA(); OP(read_indexed(cpu.ea)); }
template<read_op OP, fam F = NMOS> void imm() { OP(read_operand<F>()); }

// Stores.
template<ea_func EA, store_value VAL> void st() { EA(); write_mem(cpu.ea, VAL()); }
template<ea_func EA, store_value VAL> void sti() { EA(); write_indexed(cpu.ea, VAL()); }

// Read-modify-write: NMOS writes the unchanged value back, CMOS reads it again, the
// 4510 does neither.
template<fam F, ea_func EA, rmw_op OP> void rmw()
{
	EA();
	uint8_t v = read_mem(cpu.ea);
	if constexpr (F == CMOS)
		read_dummy(cpu.ea);
	else if constexpr (F != MAPPED)
		write_mem(cpu.ea, v);
	write_mem(cpu.ea, OP(v));
}

// Read-modify-write in the indirect modes (undocumented): the read goes through the hook.
template<ea_func EA, rmw_op OP> void rmwi()
{
	EA();
	uint8_t v = read_indexed(cpu.ea);
	write_mem(cpu.ea, v);
	write_mem(cpu.ea, OP(v));
}

// LDA (zp),Y and STA (zp),Y: NMOS through the indexed hooks, the 6509 in its indirect bank.
template<fam F, read_op OP> void rd_izy()
{
	if constexpr (F == BANKED)
	{
		am_izy_ib();
		uint8_t v = program_read_byte_8(cpu.indirect_bank | cpu.ea);
		m6502_icount--;
		OP(v);
	}
	else
		rdi<am_izy<F, RD>, OP>();
}
template<fam F, store_value VAL> void st_izy()
{
	if constexpr (F == BANKED)
	{
		am_izy_ib();
		program_write_byte_8(cpu.indirect_bank | cpu.ea, VAL());
		m6502_icount--;
	}
	else
		sti<am_izy<F, WR>, VAL>();
}

// Accumulator and implied forms: the next opcode byte is read and dropped (the 4510
// makes no access).
template<rmw_op OP, fam F = NMOS> void acc()
{
	if constexpr (F != MAPPED)
		read_dummy(cpu.pc);
	cpu.a = OP(cpu.a);
}
template<plain_op OP, fam F = NMOS> void imp()
{
	if constexpr (F != MAPPED)
		read_dummy(cpu.pc);
	OP();
}

/***************************************************************************
    OPERATIONS
***************************************************************************/

inline void op_lda(uint8_t v) { cpu.a = v; set_nz(v); }
inline void op_ldx(uint8_t v) { cpu.x = v; set_nz(v); }
inline void op_ldy(uint8_t v) { cpu.y = v; set_nz(v); }
inline void op_ora(uint8_t v) { cpu.a |= v; set_nz(cpu.a); }
inline void op_and(uint8_t v) { cpu.a &= v; set_nz(cpu.a); }
inline void op_eor(uint8_t v) { cpu.a ^= v; set_nz(cpu.a); }
inline void op_nop_read(uint8_t) {}

inline void compare(uint8_t reg, uint8_t v)
{
	set_flag(F_C, reg >= v);
	set_nz(uint8_t(reg - v));
}
inline void op_cmp(uint8_t v) { compare(cpu.a, v); }
inline void op_cpx(uint8_t v) { compare(cpu.x, v); }
inline void op_cpy(uint8_t v) { compare(cpu.y, v); }

inline void op_bit(uint8_t v)
{
	cpu.p = uint8_t((cpu.p & ~(F_N | F_V | F_Z)) | (v & (F_N | F_V)) | ((cpu.a & v) == 0 ? F_Z : 0));
}
// The 65C02's BIT with an immediate operand: the chip changes Z only (N and V come
// from memory in the other forms; there is none here).
inline void op_bit_imm(uint8_t v) { set_flag(F_Z, (cpu.a & v) == 0); }

inline void adc_binary(uint8_t v)
{
	int c = cpu.p & F_C;
	int sum = cpu.a + v + c;
	set_flag(F_V, (~(cpu.a ^ v) & (cpu.a ^ sum) & 0x80) != 0);
	set_flag(F_C, sum > 0xff);
	cpu.a = uint8_t(sum);
	set_nz(cpu.a);
}

inline void sbc_binary(uint8_t v)
{
	int c = cpu.p & F_C;
	int diff = cpu.a - v - (1 - c);
	set_flag(F_V, ((cpu.a ^ v) & (cpu.a ^ diff) & 0x80) != 0);
	set_flag(F_C, diff >= 0);
	cpu.a = uint8_t(diff);
	set_nz(cpu.a);
}

// NMOS decimal mode: N, V and Z come from intermediate values.
inline void adc_decimal_nmos(uint8_t v)
{
	int a = cpu.a;
	int c = cpu.p & F_C;
	int lo = (a & 0x0f) + (v & 0x0f) + c;
	int hi = (a & 0xf0) + (v & 0xf0);
	uint8_t p = uint8_t(cpu.p & ~(F_N | F_V | F_Z | F_C));
	if (((a + v + c) & 0xff) == 0)
		p |= F_Z;
	if (lo > 9)
	{
		hi += 0x10;
		lo += 6;
	}
	if (hi & 0x80)
		p |= F_N;
	if (~(a ^ v) & (a ^ hi) & 0x80)
		p |= F_V;
	if (hi > 0x90)
		hi += 0x60;
	if (hi > 0xff)
		p |= F_C;
	cpu.p = p;
	cpu.a = uint8_t((lo & 0x0f) | (hi & 0xf0));
}

inline void sbc_decimal_nmos(uint8_t v)
{
	int a = cpu.a;
	int b = 1 - (cpu.p & F_C);
	int diff = a - v - b;
	int lo = (a & 0x0f) - (v & 0x0f) - b;
	int hi = (a & 0xf0) - (v & 0xf0);
	if (lo & 0x10)
	{
		lo -= 6;
		hi -= 1;
	}
	set_flag(F_V, ((a ^ v) & (a ^ diff) & 0x80) != 0);
	set_flag(F_C, diff >= 0);
	if (hi & 0x100)
		hi -= 0x60;
	set_nz(uint8_t(diff));
	cpu.a = uint8_t((lo & 0x0f) | (hi & 0xf0));
}

// CMOS decimal mode: N and Z from the result, on the 65C02 one more cycle re-reading
// the last operand byte.
template<bool ExtraCycle = true>
inline void adc_decimal_cmos(uint8_t v)
{
	int a = cpu.a;
	int c = cpu.p & F_C;
	uint8_t p = uint8_t(cpu.p & ~(F_V | F_C));
	int lo = c + (a & 0x0f) + (v & 0x0f);
	int hi = (a & 0xf0) + (v & 0xf0);
	if (lo > 9)
	{
		lo += 6;
		hi += 0x10;
	}
	if ((a ^ hi) & ~(a ^ v) & 0x80)
		p |= F_V;
	if (hi > 0x90)
		hi += 0x60;
	if (hi > 0xff)
		p |= F_C;
	cpu.p = p;
	cpu.a = uint8_t((hi & 0xf0) | (lo & 0x0f));
	if constexpr (ExtraCycle)
		read_dummy(uint16_t(cpu.pc - 1));
	set_nz(cpu.a);
}

template<bool ExtraCycle = true>
inline void sbc_decimal_cmos(uint8_t v)
{
	int a = cpu.a;
	int b = 1 - (cpu.p & F_C);
	int d = (a - v - b) & 0xffff;
	uint8_t p = uint8_t(cpu.p & ~(F_V | F_C));
	if ((v ^ a) & (d ^ a) & 0x80)
		p |= F_V;
	if ((d & 0xff00) == 0)
		p |= F_C;
	int lo = ((a & 0x0f) - (v & 0x0f) - b) & 0xff;
	if (lo & 0xf0)
		lo = (lo - 6) & 0xff;
	int hi = ((a & 0xf0) - (v & 0xf0)) & 0xffff;
	if (lo & 0x80)
		hi -= 0x10;
	if (hi & 0x0f00)
		hi -= 0x60;
	cpu.p = p;
	cpu.a = uint8_t((lo & 0x0f) | (hi & 0xf0));
	if constexpr (ExtraCycle)
		read_dummy(uint16_t(cpu.pc - 1));
	set_nz(cpu.a);
}

template<arith A> inline void op_adc(uint8_t v)
{
	if (A != BINARY && (cpu.p & F_D))
	{
		if constexpr (A == DEC_NMOS)
			adc_decimal_nmos(v);
		else
			adc_decimal_cmos<A == DEC_CMOS>(v);
	}
	else
		adc_binary(v);
}

template<arith A> inline void op_sbc(uint8_t v)
{
	if (A != BINARY && (cpu.p & F_D))
	{
		if constexpr (A == DEC_NMOS)
			sbc_decimal_nmos(v);
		else
			sbc_decimal_cmos<A == DEC_CMOS>(v);
	}
	else
		sbc_binary(v);
}

inline uint8_t op_asl(uint8_t v) { set_flag(F_C, v & 0x80); v = uint8_t(v << 1); set_nz(v); return v; }
inline uint8_t op_lsr(uint8_t v) { set_flag(F_C, v & 0x01); v >>= 1; set_nz(v); return v; }
inline uint8_t op_rol(uint8_t v)
{
	uint8_t r = uint8_t((v << 1) | (cpu.p & F_C));
	set_flag(F_C, v & 0x80);
	set_nz(r);
	return r;
}
inline uint8_t op_ror(uint8_t v)
{
	uint8_t r = uint8_t((v >> 1) | ((cpu.p & F_C) << 7));
	set_flag(F_C, v & 0x01);
	set_nz(r);
	return r;
}
inline uint8_t op_inc(uint8_t v) { v++; set_nz(v); return v; }
inline uint8_t op_dec(uint8_t v) { v--; set_nz(v); return v; }

// CMOS bit operations: TSB, TRB, RMBn, SMBn.
inline uint8_t op_tsb(uint8_t m) { set_flag(F_Z, (cpu.a & m) == 0); return m | cpu.a; }
inline uint8_t op_trb(uint8_t m) { set_flag(F_Z, (cpu.a & m) == 0); return uint8_t(m & ~cpu.a); }
template<int Bit> inline uint8_t op_rmb(uint8_t m) { return uint8_t(m & ~(1 << Bit)); }
template<int Bit> inline uint8_t op_smb(uint8_t m) { return uint8_t(m | (1 << Bit)); }

inline uint8_t val_a() { return cpu.a; }
inline uint8_t val_x() { return cpu.x; }
inline uint8_t val_y() { return cpu.y; }
inline uint8_t val_zero() { return 0; }

// Flag and register instructions.
inline void op_clc() { cpu.p &= ~F_C; }
inline void op_sec() { cpu.p |= F_C; }
inline void op_cld() { cpu.p &= ~F_D; }
inline void op_sed() { cpu.p |= F_D; }
inline void op_clv() { cpu.p &= ~F_V; }
inline void op_sei() { cpu.p |= F_I; }
inline void op_cli()
{
	if (cpu.irq_state && (cpu.p & F_I))
		cpu.after_cli = 1;
	cpu.p &= ~F_I;
}
inline void op_tax() { cpu.x = cpu.a; set_nz(cpu.x); }
inline void op_tay() { cpu.y = cpu.a; set_nz(cpu.y); }
inline void op_txa() { cpu.a = cpu.x; set_nz(cpu.a); }
inline void op_tya() { cpu.a = cpu.y; set_nz(cpu.a); }
inline void op_tsx() { cpu.x = uint8_t(cpu.sp); set_nz(cpu.x); }
inline void op_txs() { cpu.sp = 0x0100 | cpu.x; }
inline void op_inx() { cpu.x++; set_nz(cpu.x); }
inline void op_iny() { cpu.y++; set_nz(cpu.y); }
inline void op_dex() { cpu.x--; set_nz(cpu.x); }
inline void op_dey() { cpu.y--; set_nz(cpu.y); }
inline void op_nop() {}

/***************************************************************************
    INTERRUPT ENTRY, shared by the execute loops, the input lines and BRK
***************************************************************************/

// Pushes pc and p (B as given), sets I, optionally clears D; 5 cycles of the entry.
inline void interrupt_push(uint8_t bflag, bool clear_d)
{
	push(uint8_t(cpu.pc >> 8));
	push(uint8_t(cpu.pc));
	push(uint8_t((cpu.p & ~F_B) | bflag));
	cpu.p |= F_I;
	if (clear_d)
		cpu.p &= ~F_D;
}

// Loads pc from the vector: low byte at the first address, high byte at the second.
inline void load_vector(uint16_t low_address, uint16_t high_address)
{
	uint8_t low = read_mem(low_address);
	uint8_t high = read_mem(high_address);
	change_pc(uint16_t(low | high << 8));
}

}   // namespace m6502ops
