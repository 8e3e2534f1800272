// Toshiba TLCS-90 CPU core: context, interrupts, the info interface of the four
// variants, the execution loop and the instruction semantics. The decoder and
// disassembler are in t90dasm.cpp, the on-chip registers and timers in t90periph.cpp.
#include "tlcs90.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "cpuexec.h"
#include "cpuint.h"
#include "kivo.h"
#include "state.h"
#include "t90internal.h"

int32_t t90_icount;
t90_insn_record t90_insn;
t90_regs t90_context;

uint8_t t90_flags_sz[256], t90_flags_sz_bit[256], t90_flags_szp[256], t90_flags_inc[256], t90_flags_dec[256];

namespace {

t90_insn_record &I = t90_insn;

const char credits[] = "TLCS-90 core of the kivo project";

MEMORY_INLINE uint8_t F() { return T.af.b.l; }
MEMORY_INLINE uint8_t A() { return T.af.b.h; }

void fill_flag_tables()
{
	for (int v = 0; v < 256; v++)
	{
		int ones = 0;
		for (int b = 0; b < 8; b++)
			ones += (v >> b) & 1;
		const uint8_t sz = uint8_t(v ? (v & 0x80) : T90_ZF);
		t90_flags_sz[v] = sz;
		t90_flags_sz_bit[v] = uint8_t(v ? (v & 0x80) : (T90_ZF | T90_VF));
		t90_flags_szp[v] = uint8_t(sz | ((ones & 1) ? 0 : T90_VF));
		t90_flags_inc[v] = uint8_t(sz | ((v & 0x0F) == 0 ? T90_HF : 0) | (v == 0x80 ? T90_VF : 0));
		t90_flags_dec[v] = uint8_t(sz | T90_NF | ((v & 0x0F) == 0x0F ? T90_HF : 0) | (v == 0x7F ? T90_VF : 0));
	}
}

[[noreturn]] void fail(const char *format, int value)
{
	fatalerror(format, unsigned(activecpu_get_info_int(CPUINFO_INT_PC)) & 0xFFFF, value);
}
[[noreturn]] void fail(const char *format, int n, int value)
{
	fatalerror(format, unsigned(activecpu_get_info_int(CPUINFO_INT_PC)) & 0xFFFF, n, value);
}

/***************************************************************************
    REGISTERS AND OPERANDS
***************************************************************************/

uint8_t &reg8_ref(int index, bool write)
{
	switch (index)
	{
		case 0: return T.bc.b.h;
		case 1: return T.bc.b.l;
		case 2: return T.de.b.h;
		case 3: return T.de.b.l;
		case 4: return T.hl.b.h;
		case 5: return T.hl.b.l;
		case 6: return T.af.b.h;
		default: fail(write ? "%04x: unimplemented w8 register index = %d\n" : "%04x: unimplemented r8 register index = %d\n", index);
	}
}

uint16_t reg16(int index)
{
	switch (index)
	{
		case 0: return T.bc.w.l;
		case 1: return T.de.w.l;
		case 2: return T.hl.w.l;
		case 4: return T.ix.w.l;
		case 5: return T.iy.w.l;
		case 6: return T.sp.w.l;
		case 7: return T.af.w.l;
		case 8: return uint16_t((T.af2.w.l & 0xFFDF) | (T.af.w.l & 0x0020));
		case 9: return T.pc.w.l;
		default: fail("%04x: unimplemented r16 register index = %d\n", index);
	}
}

void set_reg16(int index, uint16_t value)
{
	switch (index)
	{
		case 0: T.bc.w.l = value; break;
		case 1: T.de.w.l = value; break;
		case 2: T.hl.w.l = value; break;
		case 4: T.ix.w.l = value; break;
		case 5: T.iy.w.l = value; break;
		case 6: T.sp.w.l = value; break;
		case 7: T.af.w.l = value; break;
		case 8: T.af2.w.l = value; break;
		case 9: T.pc.d = value; memory_set_opbase(T.pc.d); break;
		default: fail("%04x: unimplemented w16 register index = %d\n", index);
	}
}

// A memory operand's address: the bank base (IX and IY only) and the 16-bit offset;
// the second byte of a word is at base | ((offset + 1) & 0xFFFF).
struct effective
{
	bool memory;
	uint32_t base;
	uint16_t offset;
	uint32_t address() const { return base | offset; }
	uint32_t next() const { return base | uint16_t(offset + 1); }
};

effective ea(int mode, uint16_t r, uint16_t rb)
{
	switch (mode)
	{
		case MODE_MI16: return { true, 0, r };
		case MODE_MR16: return { true, r == 4 ? T.ixbase : r == 5 ? T.iybase : 0, reg16(r) };
		case MODE_MR16D8: return { true, r == 4 ? T.ixbase : r == 5 ? T.iybase : 0, uint16_t(reg16(r) + int8_t(rb)) };
		case MODE_MR16R8: return { true, 0, uint16_t(reg16(r) + int8_t(reg8_ref(rb, false))) };
		default: return { false, 0, 0 };
	}
}

uint8_t read8(int n, int mode, uint16_t r, uint16_t rb)
{
	switch (mode)
	{
		case MODE_BIT: case MODE_CC: case MODE_I8: case MODE_D8: return uint8_t(r);
		case MODE_R8: return reg8_ref(r, false);
		default: break;
	}
	const effective e = ea(mode, r, rb);
	if (!e.memory)
		fail("%04x: unimplemented Read%d_8 mode = %d\n", n, mode);
	return program_read_byte_8(e.address());
}

void write8(int n, int mode, uint16_t r, uint16_t rb, uint8_t value)
{
	if (mode == MODE_R8)
	{
		reg8_ref(r, true) = value;
		return;
	}
	const effective e = ea(mode, r, rb);
	if (!e.memory)
		fail("%04x: unimplemented Write%d_8 mode = %d\n", n, mode);
	program_write_byte_8(e.address(), value);
}

uint16_t read16(int n, int mode, uint16_t r, uint16_t rb)
{
	switch (mode)
	{
		// a 16-bit displacement reads as itself: it is added to the next instruction's address
		case MODE_I16: case MODE_D16: return r;
		case MODE_R16: return reg16(r);
		case MODE_R16D8: return uint16_t(reg16(r) + int8_t(rb));
		case MODE_R16R8: return uint16_t(reg16(r) + int8_t(reg8_ref(rb, false)));
		default: break;
	}
	const effective e = ea(mode, r, rb);
	if (!e.memory)
		fail("%04x: unimplemented Read%d_16 modes = %d\n", n, mode);
	const uint8_t lo = program_read_byte_8(e.address());
	const uint8_t hi = program_read_byte_8(e.next());
	return uint16_t(lo | (hi << 8));
}

void write16(int n, int mode, uint16_t r, uint16_t rb, uint16_t value)
{
	if (mode == MODE_R16)
	{
		set_reg16(r, value);
		return;
	}
	const effective e = ea(mode, r, rb);
	if (!e.memory)
		fail("%04x: unimplemented Write%d_16 mode = %d\n", n, mode);
	program_write_byte_8(e.address(), uint8_t(value));
	program_write_byte_8(e.next(), uint8_t(value >> 8));
}

}   // anonymous namespace

uint8_t t90_read1_8() { return read8(1, I.mode1, I.r1, I.r1b); }
uint8_t t90_read2_8() { return read8(2, I.mode2, I.r2, I.r2b); }
void t90_write1_8(uint8_t v) { write8(1, I.mode1, I.r1, I.r1b, v); }
void t90_write2_8(uint8_t v) { write8(2, I.mode2, I.r2, I.r2b, v); }
uint16_t t90_read1_16() { return read16(1, I.mode1, I.r1, I.r1b); }
uint16_t t90_read2_16() { return read16(2, I.mode2, I.r2, I.r2b); }
void t90_write1_16(uint16_t v) { write16(1, I.mode1, I.r1, I.r1b, v); }
void t90_write2_16(uint16_t v) { write16(2, I.mode2, I.r2, I.r2b, v); }

/***************************************************************************
    INTERRUPTS
***************************************************************************/

namespace {

void push(uint16_t v)
{
	T.sp.w.l = uint16_t(T.sp.w.l - 2);
	program_write_byte_8(T.sp.w.l, uint8_t(v));
	program_write_byte_8(uint16_t(T.sp.w.l + 1), uint8_t(v >> 8));
}

uint16_t pop()
{
	const uint8_t lo = program_read_byte_8(T.sp.w.l);
	const uint8_t hi = program_read_byte_8(uint16_t(T.sp.w.l + 1));
	T.sp.w.l = uint16_t(T.sp.w.l + 2);
	return uint16_t(lo | (hi << 8));
}

// Interrupt entry (and SWI): leaves HALT, stacks PC and AF, clears I.
void enter(uint16_t vector)
{
	if (T.halt)
	{
		T.halt = 0;
		T.pc.w.l = uint16_t(T.pc.w.l + 1);
	}
	push(T.pc.w.l);
	push(T.af.w.l);
	T.pc.d = vector;
	T.af.b.l &= uint8_t(~T90_IF);
	memory_set_opbase(T.pc.d);
	T.extra_cycles += 40;
}

}   // anonymous namespace

// The acceptance scan: the NMI first, whatever I; then, while I is set, the lowest
// request bit of 3-13 that is also enabled. At most one per scan.
void t90_take_interrupt()
{
	if (T.irq_state & 0x0002)
	{
		T.irq_state &= uint16_t(~0x0002);
		enter(T90_NMI_VECTOR);
		return;
	}
	if (!(F() & T90_IF))
		return;
	const unsigned pending = T.irq_state & T.irq_mask & 0x3FF8;
	for (int bit = 3; bit <= 13; bit++)
		if (pending & (1u << bit))
		{
			T.irq_state = uint16_t(T.irq_state & ~(1u << bit));
			enter(uint16_t(0x28 + 8 * (bit - 3)));
			return;
		}
}

void t90_set_irq_line(int bit, int state)
{
	const int current = (T.irq_state >> bit) & 1;
	if (state == current)
		return;
	if (state == 0)
	{
		T.irq_state = uint16_t(T.irq_state & ~(1u << bit));
		return;
	}
	T.irq_state = uint16_t(T.irq_state | (1u << bit));
	if ((F() & T90_IF) || bit == 1)
		t90_take_interrupt();
}

/***************************************************************************
    EXECUTION
***************************************************************************/

namespace {

bool condition(int cc)
{
	const uint8_t f = F();
	const bool s = f & T90_SF, z = f & T90_ZF, c = f & T90_CF, v = f & T90_VF;
	switch (cc)
	{
		case 0: return false;
		case 1: return s != v;
		case 2: return z || (s != v);
		case 3: return c || z;
		case 4: return v;
		case 5: return s;
		case 6: return z;
		case 7: return c;
		case 8: return true;
		case 9: return s == v;
		case 10: return !z && s == v;
		case 11: return !c && !z;
		case 12: return !v;
		case 13: return !s;
		case 14: return !z;
		case 15: return !c;
		default: fail("%04x: unimplemented condition = %d\n", cc);
	}
}

void set_pc(uint16_t pc)
{
	T.pc.d = pc;
	memory_set_opbase(T.pc.d);
}

void set_f(uint8_t f) { T.af.b.l = f; }

void alu8(int op, bool with_result)
{
	const unsigned a = t90_read1_8(), b = t90_read2_8(), c = F() & T90_CF;
	const uint8_t keep = F() & T90_IF;
	unsigned r;
	uint8_t f;
	switch (op)
	{
		case O_ADD: case O_ADC:
			r = a + b + (op == O_ADC ? c : 0);
			f = uint8_t(keep | t90_flags_sz[r & 0xFF]);
			if (r > 0xFF) f |= T90_XF | T90_CF;
			if ((a ^ b ^ r) & 0x10) f |= T90_HF;
			if ((a ^ b ^ 0x80) & (b ^ r) & 0x80) f |= T90_VF;
			break;
		case O_SUB: case O_SBC: case O_CP:
			r = a - b - (op == O_SBC ? c : 0);
			f = uint8_t(keep | t90_flags_sz[r & 0xFF] | T90_NF);
			if (r & 0x100) f |= T90_XF | T90_CF;
			if ((a ^ b ^ r) & 0x10) f |= T90_HF;
			if ((a ^ b) & (a ^ r) & 0x80) f |= T90_VF;
			break;
		case O_AND: r = a & b; f = uint8_t(keep | t90_flags_szp[r] | T90_HF); break;
		case O_XOR: r = a ^ b; f = uint8_t(keep | t90_flags_szp[r]); break;
		default: r = a | b; f = uint8_t(keep | t90_flags_szp[r]); break;
	}
	set_f(f);
	if (with_result)
		t90_write1_8(uint8_t(r));
}

void alu16(int op, bool with_result)
{
	const unsigned a = t90_read1_16(), b = t90_read2_16(), c = F() & T90_CF;
	const uint8_t keep = F() & T90_IF;
	unsigned r;
	uint8_t f;
	switch (op)
	{
		case O_ADD: case O_ADC:
			r = a + b + (op == O_ADC ? c : 0);
			if (op == O_ADD && I.mode2 == MODE_R16)
				f = F() & (T90_SF | T90_ZF | T90_IF | T90_VF);
			else
			{
				f = keep;
				if ((r & 0xFFFF) == 0) f |= T90_ZF;
				if (r & 0x8000) f |= T90_SF;
				if ((a ^ b ^ 0x8000) & (b ^ r) & 0x8000) f |= T90_VF;
			}
			if (r > 0xFFFF) f |= T90_XF | T90_CF;
			if ((a ^ b ^ r) & 0x1000) f |= T90_HF;
			break;
		case O_SUB: case O_SBC: case O_CP:
			r = a - b - (op == O_SBC ? c : 0);
			f = uint8_t(keep | T90_NF);
			if ((r & 0xFFFF) == 0) f |= T90_ZF;
			if (r & 0x8000) f |= T90_SF;
			if (r & 0x10000) f |= T90_XF | T90_CF;
			if ((a ^ b ^ r) & 0x1000) f |= T90_HF;
			if ((a ^ b) & (a ^ r) & 0x8000) f |= T90_VF;
			break;
		default:
			r = op == O_AND ? (a & b) : op == O_XOR ? (a ^ b) : (a | b);
			f = uint8_t(keep | (op == O_AND ? T90_HF : 0));
			if (r == 0) f |= T90_ZF;
			if (r & 0x8000) f |= T90_SF;
			break;
	}
	set_f(f);
	if (with_result)
		t90_write1_16(uint16_t(r));
}

void inc_dec8(bool dec)
{
	const uint8_t r = uint8_t(t90_read1_8() + (dec ? -1 : 1));
	uint8_t f = uint8_t((F() & (T90_IF | T90_CF)) | (dec ? t90_flags_dec[r] : t90_flags_inc[r]));
	if (r == 0)
		f |= T90_XF;
	set_f(f);
	t90_write1_8(r);
}

void rotate(int op)
{
	const unsigned v = t90_read1_8(), c = F() & T90_CF;
	unsigned r, carry;
	switch (op)
	{
		case O_RLC: r = (v << 1) | (v >> 7); carry = v >> 7; break;
		case O_RRC: r = (v >> 1) | (v << 7); carry = v & 1; break;
		case O_RL: r = (v << 1) | c; carry = v >> 7; break;
		case O_RR: r = (v >> 1) | (c << 7); carry = v & 1; break;
		case O_SLA: case O_SLL: r = v << 1; carry = v >> 7; break;
		case O_SRA: r = (v & 0x80) | (v >> 1); carry = v & 1; break;
		default: r = v >> 1; carry = v & 1; break;
	}
	r &= 0xFF;
	uint8_t f;
	if (I.mode1 == MODE_R8 && I.r1 == 6)
		f = F() & (T90_SF | T90_ZF | T90_IF | T90_VF);
	else
		f = uint8_t((F() & T90_IF) | t90_flags_szp[r]);
	if (carry & 1)
		f |= T90_XF | T90_CF;
	set_f(f);
	t90_write1_8(uint8_t(r));
}

void daa()
{
	const uint8_t a = A(), f = F();
	const int lo = a & 0x0F, hi = a >> 4;
	int adjust;
	if (f & T90_CF)
		adjust = (lo > 9 || (f & T90_HF)) ? 0x66 : 0x60;
	else if (lo <= 9)
		adjust = hi <= 9 ? ((f & T90_HF) ? 0x06 : 0) : ((f & T90_HF) ? 0x66 : 0x60);
	else
		adjust = hi <= 8 ? 0x06 : 0x66;
	const uint8_t r = uint8_t((f & T90_NF) ? a - adjust : a + adjust);
	uint8_t nf = uint8_t((f & (T90_IF | T90_NF)) | t90_flags_szp[r]);
	if ((f & T90_CF) || (lo > 9 && hi > 8) || (lo <= 9 && hi > 9))
		nf |= T90_XF | T90_CF;
	if ((f & T90_NF) ? ((f & T90_HF) && lo <= 5) : lo > 9)
		nf |= T90_HF;
	T.af.b.h = r;
	set_f(nf);
}

// LDI, LDD and their repeats; CPI, CPD and theirs. Returns whether BC is not 0.
bool block_transfer(int step)
{
	program_write_byte_8(T.de.w.l, program_read_byte_8(T.hl.w.l));
	T.de.w.l = uint16_t(T.de.w.l + step);
	T.hl.w.l = uint16_t(T.hl.w.l + step);
	T.bc.w.l--;
	uint8_t f = F() & uint8_t(~(T90_HF | T90_VF | T90_NF));
	if (T.bc.w.l != 0)
		f |= T90_VF;
	set_f(f);
	return T.bc.w.l != 0;
}

bool block_compare(int step)
{
	const unsigned a = A(), v = program_read_byte_8(T.hl.w.l);
	const unsigned r = a - v;
	T.bc.w.l--;
	T.hl.w.l = uint16_t(T.hl.w.l + step);
	uint8_t f = uint8_t((F() & (T90_IF | T90_CF)) | t90_flags_sz[r & 0xFF] | ((a ^ v ^ r) & T90_HF) | T90_NF);
	if (T.bc.w.l != 0)
		f |= T90_VF;
	set_f(f);
	return T.bc.w.l != 0;
}

// Carries out the decoded instruction; returns the cycles it costs.
int execute_insn()
{
	const int op = I.op;
	switch (op)
	{
		case O_NOP: break;
		case O_EX:
		{
			const uint16_t a = t90_read1_16(), b = t90_read2_16();
			t90_write1_16(b);
			t90_write2_16(a);
			break;
		}
		case O_EXX:
			std::swap(T.bc, T.bc2);
			std::swap(T.de, T.de2);
			std::swap(T.hl, T.hl2);
			break;
		case O_LD: t90_write1_8(t90_read2_8()); break;
		case O_LD | 0x80: case O_LDW: case O_LDA: t90_write1_16(t90_read2_16()); break;
		case O_LDI: case O_LDD: block_transfer(op == O_LDI ? 1 : -1); break;
		case O_LDIR: case O_LDDR:
			if (block_transfer(op == O_LDIR ? 1 : -1))
			{
				T.pc.w.l = uint16_t(T.pc.w.l - 2);
				return I.cyc_t;
			}
			return I.cyc_f;
		case O_CPI: case O_CPD: block_compare(op == O_CPI ? 1 : -1); break;
		case O_CPIR: case O_CPDR:
			if (block_compare(op == O_CPIR ? 1 : -1))
			{
				T.pc.w.l = uint16_t(T.pc.w.l - 2);
				return I.cyc_t;
			}
			return I.cyc_f;
		case O_PUSH: push(t90_read1_16()); break;
		case O_POP: t90_write1_16(pop()); break;
		case O_JP:
			if (!condition(t90_read1_8()))
				return I.cyc_f;
			set_pc(t90_read2_16());
			break;
		case O_JR:
			if (!condition(t90_read1_8()))
				return I.cyc_f;
			set_pc(uint16_t(T.pc.w.l + int8_t(t90_read2_8())));
			break;
		case O_JR | 0x80:
			if (!condition(t90_read1_8()))
				return I.cyc_f;
			set_pc(uint16_t(T.pc.w.l + t90_read2_16()));
			break;
		case O_CALL:
			if (!condition(t90_read1_8()))
				return I.cyc_f;
			push(T.pc.w.l);
			set_pc(t90_read2_16());
			break;
		case O_CALLR:
			push(T.pc.w.l);
			set_pc(uint16_t(T.pc.w.l + t90_read1_16()));
			break;
		case O_RET:
			if (!condition(t90_read1_8()))
				return I.cyc_f;
			set_pc(pop());
			break;
		case O_RETI:
			T.af.w.l = pop();
			set_pc(pop());
			break;
		case O_HALT:
			// rests on the HALT opcode until an interrupt moves PC past it
			T.halt = 1;
			T.pc.w.l = T.prvpc.w.l;
			break;
		case O_DI: T.after_ei = 0; T.af.b.l &= uint8_t(~T90_IF); break;
		case O_EI: T.after_ei = (F() & T90_IF) ? 0 : 1; break;
		case O_SWI:
			t90_icount -= I.cyc_t;
			T.irq_state &= uint16_t(~1);
			enter(0x0010);
			return 0;
		case O_DAA: daa(); break;
		case O_CPL: T.af.b.h = uint8_t(~A()); T.af.b.l |= T90_HF | T90_NF; break;
		case O_NEG:
		{
			const uint8_t a = A(), r = uint8_t(-a);
			uint8_t f = uint8_t((F() & T90_IF) | t90_flags_sz[r] | T90_NF);
			if (a != 0) f |= T90_XF | T90_CF;
			if ((r ^ a) & 0x10) f |= T90_HF;
			if (a == 0x80) f |= T90_VF;
			T.af.b.h = r;
			set_f(f);
			break;
		}
		case O_LDAR: T.hl.w.l = uint16_t(T.pc.w.l + t90_read2_16()); break;
		case O_RCF: set_f(F() & (T90_SF | T90_ZF | T90_IF | T90_VF)); break;
		case O_SCF: set_f(uint8_t((F() & (T90_SF | T90_ZF | T90_IF | T90_VF)) | T90_XF | T90_CF)); break;
		case O_CCF:
			set_f(uint8_t((F() & (T90_SF | T90_ZF | T90_IF | T90_VF)) | ((F() & T90_CF) ? T90_HF : (T90_XF | T90_CF))));
			break;
		case O_BIT: case O_TSET:
		{
			const int b = t90_read1_8() & 7;
			const uint8_t v = t90_read2_8();
			set_f(uint8_t((F() & (T90_IF | T90_CF)) | t90_flags_sz_bit[v & (1 << b)] | T90_HF));
			if (op == O_TSET)
				t90_write2_8(uint8_t(v | (1 << b)));
			break;
		}
		case O_SET: { const int b = t90_read1_8() & 7; t90_write2_8(uint8_t(t90_read2_8() | (1 << b))); break; }
		case O_RES: { const int b = t90_read1_8() & 7; t90_write2_8(uint8_t(t90_read2_8() & ~(1 << b))); break; }
		case O_INC: inc_dec8(false); break;
		case O_DEC: inc_dec8(true); break;
		case O_INCX: case O_DECX:
			if (!(F() & T90_XF))
				return I.cyc_f;
			inc_dec8(op == O_DECX);
			break;
		case O_INC | 0x80: case O_DEC | 0x80:
		{
			const uint16_t r = uint16_t(t90_read1_16() + (op == (O_DEC | 0x80) ? -1 : 1));
			set_f(r == 0 ? uint8_t(F() | T90_XF) : uint8_t(F() & ~T90_XF));
			t90_write1_16(r);
			break;
		}
		case O_INCW: case O_DECW:
		{
			const bool dec = op == O_DECW;
			const uint16_t a = t90_read1_16(), r = uint16_t(a + (dec ? -1 : 1));
			uint8_t f = uint8_t((F() & (T90_IF | T90_CF)) | (dec ? T90_NF : 0));
			if (r == 0) f |= T90_ZF | T90_XF;
			if (r & 0x8000) f |= T90_SF;
			if (a == (dec ? 0x8000 : 0x7FFF)) f |= T90_VF;
			if ((a ^ r) & 0x1000) f |= T90_HF;
			set_f(f);
			t90_write1_16(r);
			break;
		}
		case O_ADD: case O_ADC: case O_SUB: case O_SBC: case O_AND: case O_XOR: case O_OR: alu8(op, true); break;
		case O_CP: alu8(op, false); break;
		case O_ADD | 0x80: case O_ADC | 0x80: case O_SUB | 0x80: case O_SBC | 0x80:
		case O_AND | 0x80: case O_XOR | 0x80: case O_OR | 0x80: alu16(op & 0x7F, true); break;
		case O_CP | 0x80: alu16(O_CP, false); break;
		case O_RLC: case O_RRC: case O_RL: case O_RR: case O_SLA: case O_SRA: case O_SLL: case O_SRL: rotate(op); break;
		case O_RLD: case O_RRD:
		{
			const uint8_t m = t90_read1_8(), a = A();
			const bool left = op == O_RLD;
			t90_write1_8(left ? uint8_t((m << 4) | (a & 0x0F)) : uint8_t((m >> 4) | (a << 4)));
			T.af.b.h = left ? uint8_t((a & 0xF0) | (m >> 4)) : uint8_t((a & 0xF0) | (m & 0x0F));
			set_f(uint8_t((F() & (T90_IF | T90_CF)) | t90_flags_szp[A()]));
			break;
		}
		case O_DJNZ:
			if (--T.bc.b.h == 0)
				return I.cyc_f;
			set_pc(uint16_t(T.pc.w.l + int8_t(t90_read1_8())));
			break;
		case O_DJNZ | 0x80:
			if (--T.bc.w.l == 0)
				return I.cyc_f;
			set_pc(uint16_t(T.pc.w.l + int8_t(t90_read2_8())));
			break;
		case O_MUL: T.hl.w.l = uint16_t(T.hl.b.l * t90_read2_8()); break;
		case O_DIV:
		{
			const unsigned d = t90_read2_8(), v = T.hl.w.l;
			uint8_t f = F() & uint8_t(~T90_VF);
			if (d == 0)
			{
				T.hl.w.l = uint16_t((v << 8) | ((v >> 8) ^ 0xFF));
				f |= T90_VF;
			}
			else
			{
				const unsigned q = v / d;
				T.hl.b.h = uint8_t(v % d);
				T.hl.b.l = uint8_t(q);
				if (q > 0xFF)
					f |= T90_VF;
			}
			set_f(f);
			break;
		}
		default:
			fail("%04x: unimplemented opcode, op=%02x\n", op);
	}
	return I.cyc_t;
}

}   // anonymous namespace

int t90_execute(int cycles)
{
	t90_icount = cycles - T.extra_cycles;
	T.extra_cycles = 0;
	while (t90_icount > 0)
	{
		T.prvpc = T.pc;
		if ((F() & T90_IF) || (T.irq_state & 0x0002))
			t90_take_interrupt();
		I.addr = T.pc.d;
		t90_decode();
		T.pc.d = I.addr;
		t90_icount -= execute_insn();
		if (I.op != O_EI && T.after_ei)
		{
			T.after_ei = 0;
			T.af.b.l |= T90_IF;
		}
	}
	t90_icount -= T.extra_cycles;
	T.extra_cycles = 0;
	return cycles - t90_icount;
}

int t90_burn(int cycles)
{
	const int n = int((int64_t(cycles) + 3) / 4 * 4);
	t90_icount -= n;
	return n;
}

/***************************************************************************
    INTERFACE
***************************************************************************/

namespace {

void t90_init(int index, int clock, const void *, cpu_irq_callback irqcallback)
{
	fill_flag_tables();
	memset(&T, 0, sizeof(T));
	T.irq_callback = irqcallback;
	T.cpunum = index;
	(void)clock;
	const int hz = cpunum_get_clock(index);
	// 8 clock periods; a CPU without a clock has timers that never tick
	T.timer_period = hz > 0 ? attotime_mul(attotime{ 0, ATTOS_PER_SECOND / hz }, 8) : ATTOTIME_NEVER;
	for (int i = 0; i < 4; i++)
		T.timer[i] = timer_alloc(t90_timer_callback, nullptr, __FILE__, __LINE__, "t90_timer_callback");
	T.timer[4] = timer_alloc(t90_timer4_callback, nullptr, __FILE__, __LINE__, "t90_timer4_callback");

	const char *const module = "tlcs90";
	z80_pair *const pairs[] = { &T.prvpc, &T.pc, &T.sp, &T.af, &T.bc, &T.de, &T.hl, &T.ix, &T.iy, &T.af2, &T.bc2, &T.de2, &T.hl2 };
	static const char *const pair_names[] = { "prvpc", "pc", "sp", "af", "bc", "de", "hl", "ix", "iy", "af2", "bc2", "de2", "hl2" };
	for (size_t i = 0; i < std::size(pairs); i++)
		state_save_register_memory(module, index, pair_names[i], &pairs[i]->d, 4, 1);
	state_save_register_item(module, index, T.halt);
	state_save_register_item(module, index, T.after_ei);
	state_save_register_item(module, index, T.irq_state);
	state_save_register_item(module, index, T.irq_mask);
	state_save_register_item(module, index, T.extra_cycles);
	state_save_register_limits(&T.extra_cycles, 0, 1 << 20);
	state_save_register_item_array(module, index, T.internal_registers);
	state_save_register_item(module, index, T.ixbase);
	state_save_register_limits(&T.ixbase, 0u, 0xF0000u);
	state_save_register_item(module, index, T.iybase);
	state_save_register_limits(&T.iybase, 0u, 0xF0000u);
	state_save_register_item_array(module, index, T.timer_value);
	state_save_register_item(module, index, T.timer4_value);
}

void t90_reset()
{
	T.pc.d = 0;
	T.irq_mask = 0;
	T.irq_state = 0;
	memory_set_opbase(0);
	T.af.b.l &= uint8_t(~T90_IF);
}

void t90_exit() {}

void t90_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &T, sizeof(T));
}

void t90_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&T, src, sizeof(T));
	memory_set_opbase(T.pc.d);
}

ADDRESS_MAP_START(t90_internal_map_tmp90840, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x1fff) AM_READ(MRA8_ROM)
	AM_RANGE(0xfec0, 0xffbf) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xffc0, 0xffef) AM_READWRITE(t90_internal_registers_r, t90_internal_registers_w)
ADDRESS_MAP_END

ADDRESS_MAP_START(t90_internal_map_tmp90841, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0xfec0, 0xffbf) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xffc0, 0xffef) AM_READWRITE(t90_internal_registers_r, t90_internal_registers_w)
ADDRESS_MAP_END

ADDRESS_MAP_START(t90_internal_map_tmp91640, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x3fff) AM_READ(MRA8_ROM)
	AM_RANGE(0xfdc0, 0xffbf) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xffc0, 0xffef) AM_READWRITE(t90_internal_registers_r, t90_internal_registers_w)
ADDRESS_MAP_END

ADDRESS_MAP_START(t90_internal_map_tmp91641, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0xfdc0, 0xffbf) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xffc0, 0xffef) AM_READWRITE(t90_internal_registers_r, t90_internal_registers_w)
ADDRESS_MAP_END

}   // anonymous namespace

void t90_set_info(uint32_t state, cpu_info_value *info)
{
	const uint16_t w = uint16_t(info->i);
	const uint8_t b = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + T90_SP: T.sp.w.l = w; break;
		case CPUINFO_INT_PC: T.pc.d = uint32_t(info->i); memory_set_opbase(T.pc.d); break;
		case CPUINFO_INT_REGISTER + T90_PC: T.pc.w.l = w; break;
		case CPUINFO_INT_INPUT_STATE + T90_LINE_INT0: t90_set_irq_line(3, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + T90_LINE_INT1: t90_set_irq_line(9, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + T90_LINE_INT2: t90_set_irq_line(11, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: t90_set_irq_line(1, int(info->i)); break;
		case CPUINFO_INT_REGISTER + T90_B: T.bc.b.h = b; break;
		case CPUINFO_INT_REGISTER + T90_C: T.bc.b.l = b; break;
		case CPUINFO_INT_REGISTER + T90_D: T.de.b.h = b; break;
		case CPUINFO_INT_REGISTER + T90_E: T.de.b.l = b; break;
		case CPUINFO_INT_REGISTER + T90_H: T.hl.b.h = b; break;
		case CPUINFO_INT_REGISTER + T90_L: T.hl.b.l = b; break;
		case CPUINFO_INT_REGISTER + T90_A: T.af.b.h = b; break;
		case CPUINFO_INT_REGISTER + T90_BC: T.bc.w.l = w; break;
		case CPUINFO_INT_REGISTER + T90_DE: T.de.w.l = w; break;
		case CPUINFO_INT_REGISTER + T90_HL: T.hl.w.l = w; break;
		case CPUINFO_INT_REGISTER + T90_IX: T.ix.w.l = w; break;
		case CPUINFO_INT_REGISTER + T90_IY: T.iy.w.l = w; break;
		case CPUINFO_INT_REGISTER + T90_AF: T.af.w.l = w; break;
		default: break;
	}
}

void t90_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(t90_regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0xFF; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 6; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 26; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 20; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = T.sp.d; break;
		case CPUINFO_INT_PC: info->i = T.pc.d; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = T.prvpc.w.l; break;
		case CPUINFO_INT_INPUT_STATE + T90_LINE_INT0: info->i = T.irq_state & 0x0008; break;
		case CPUINFO_INT_INPUT_STATE + T90_LINE_INT1: info->i = T.irq_state & 0x0200; break;
		case CPUINFO_INT_INPUT_STATE + T90_LINE_INT2: info->i = T.irq_state & 0x0800; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = T.irq_state & 0x0002; break;
		case CPUINFO_INT_REGISTER + T90_B: info->i = T.bc.b.h; break;
		case CPUINFO_INT_REGISTER + T90_C: info->i = T.bc.b.l; break;
		case CPUINFO_INT_REGISTER + T90_D: info->i = T.de.b.h; break;
		case CPUINFO_INT_REGISTER + T90_E: info->i = T.de.b.l; break;
		case CPUINFO_INT_REGISTER + T90_H: info->i = T.hl.b.h; break;
		case CPUINFO_INT_REGISTER + T90_L: info->i = T.hl.b.l; break;
		case CPUINFO_INT_REGISTER + T90_A: info->i = T.af.b.h; break;
		case CPUINFO_INT_REGISTER + T90_BC: info->i = T.bc.w.l; break;
		case CPUINFO_INT_REGISTER + T90_DE: info->i = T.de.w.l; break;
		case CPUINFO_INT_REGISTER + T90_HL: info->i = T.hl.w.l; break;
		case CPUINFO_INT_REGISTER + T90_IX: info->i = T.ix.w.l; break;
		case CPUINFO_INT_REGISTER + T90_IY: info->i = T.iy.w.l; break;
		case CPUINFO_INT_REGISTER + T90_SP: info->i = T.sp.w.l; break;
		case CPUINFO_INT_REGISTER + T90_AF: info->i = T.af.w.l; break;
		case CPUINFO_INT_REGISTER + T90_PC: info->i = T.pc.w.l; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(t90_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(t90_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(t90_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(t90_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(t90_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(t90_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(t90_execute); break;
		case CPUINFO_PTR_BURN: info->f = cpuinfo_fct(t90_burn); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &t90_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = cpuinfo_fct(construct_map_t90_internal_map_tmp90840); break;

		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "TMP90840", 0); break;
		case CPUINFO_STR_CORE_FAMILY: cpuinfo_set_text(info, "Toshiba TLCS-90", 0); break;
		case CPUINFO_STR_CORE_VERSION: cpuinfo_set_text(info, "1.0", 0); break;
		case CPUINFO_STR_CORE_FILE: cpuinfo_set_text(info, "src/emu/cpu/tlcs90/tlcs90.cpp", 0); break;
		case CPUINFO_STR_CORE_CREDITS: cpuinfo_set_text(info, credits, 0); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "SZIHXPNC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (F() & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + T90_B: cpuinfo_set_text(info, "~B:%02X", T.bc.b.h); break;
		case CPUINFO_STR_REGISTER + T90_C: cpuinfo_set_text(info, "~C:%02X", T.bc.b.l); break;
		case CPUINFO_STR_REGISTER + T90_D: cpuinfo_set_text(info, "~D:%02X", T.de.b.h); break;
		case CPUINFO_STR_REGISTER + T90_E: cpuinfo_set_text(info, "~E:%02X", T.de.b.l); break;
		case CPUINFO_STR_REGISTER + T90_H: cpuinfo_set_text(info, "~H:%02X", T.hl.b.h); break;
		case CPUINFO_STR_REGISTER + T90_L: cpuinfo_set_text(info, "~L:%02X", T.hl.b.l); break;
		case CPUINFO_STR_REGISTER + T90_A: cpuinfo_set_text(info, "~A:%02X", T.af.b.h); break;
		case CPUINFO_STR_REGISTER + T90_BC: cpuinfo_set_text(info, "BC:%04X", T.bc.w.l); break;
		case CPUINFO_STR_REGISTER + T90_DE: cpuinfo_set_text(info, "DE:%04X", T.de.w.l); break;
		case CPUINFO_STR_REGISTER + T90_HL: cpuinfo_set_text(info, "HL:%04X", T.hl.w.l); break;
		case CPUINFO_STR_REGISTER + T90_IX: cpuinfo_set_text(info, "IX:%04X", T.ix.w.l); break;
		case CPUINFO_STR_REGISTER + T90_IY: cpuinfo_set_text(info, "IY:%04X", T.iy.w.l); break;
		case CPUINFO_STR_REGISTER + T90_SP: cpuinfo_set_text(info, "SP:%04X", T.sp.w.l); break;
		case CPUINFO_STR_REGISTER + T90_AF: cpuinfo_set_text(info, "AF:%04X", T.af.w.l); break;
		case CPUINFO_STR_REGISTER + T90_PC: cpuinfo_set_text(info, "PC:%04X", T.pc.w.l); break;
		default: break;
	}
}

void tmp90841_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = cpuinfo_fct(construct_map_t90_internal_map_tmp90841); break;
		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "TMP90841", 0); break;
		default: t90_get_info(state, info); break;
	}
}

void tmp91640_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = cpuinfo_fct(construct_map_t90_internal_map_tmp91640); break;
		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "TMP91640", 0); break;
		default: t90_get_info(state, info); break;
	}
}

void tmp91641_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = cpuinfo_fct(construct_map_t90_internal_map_tmp91641); break;
		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "TMP91641", 0); break;
		default: t90_get_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_TMP90840, t90_get_info);
CPU_TYPE_REGISTRATION(CPU_TMP90841, tmp90841_get_info);
CPU_TYPE_REGISTRATION(CPU_TMP91640, tmp91640_get_info);
CPU_TYPE_REGISTRATION(CPU_TMP91641, tmp91641_get_info);
