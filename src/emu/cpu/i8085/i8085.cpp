// Intel 8080 / 8085A CPU core. The record of the running CPU is live in the core; the
// CPU interface swaps records between CPUs. Sign, zero and parity flags come from two
// 256-byte tables, DAA from a 2048-entry table, all built at compile time.
#include "i8085.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "memory.h"
#include "state.h"

int32_t i8085_icount;

namespace {

enum : uint8_t { SF = 0x80, ZF = 0x40, YF = 0x20, HF = 0x10, XF = 0x08, VF = 0x04, NF = 0x02, CF = 0x01 };
enum : uint8_t { IM_M55 = 0x01, IM_M65 = 0x02, IM_M75 = 0x04, IM_IEN = 0x08, IM_INTR = 0x20, IM_SOD = 0x40, IM_SID = 0x80 };
enum : uint8_t { IR_R55 = 0x01, IR_R65 = 0x02, IR_R75 = 0x04, IR_TRAP = 0x10, IR_INTR = 0x20 };

constexpr uint32_t ADDR_TRAP = 0x24, ADDR_R55 = 0x2C, ADDR_R65 = 0x34, ADDR_R75 = 0x3C;

constexpr std::array<uint8_t, 256> zs_table = [] {
	std::array<uint8_t, 256> t{};
	for (int v = 0; v < 256; v++)
		t[v] = uint8_t((v & 0x80) ? SF : (v == 0 ? ZF : 0));
	return t;
}();

constexpr std::array<uint8_t, 256> zsp_table = [] {
	std::array<uint8_t, 256> t{};
	for (int v = 0; v < 256; v++)
	{
		int bits = 0;
		for (int b = 0; b < 8; b++)
			bits += (v >> b) & 1;
		t[v] = uint8_t(zs_table[v] | ((bits & 1) ? 0 : VF));
	}
	return t;
}();

constexpr std::array<uint16_t, 2048> daa_rule = [] {
	std::array<uint16_t, 2048> t{};
	for (int i = 0; i < 2048; i++)
	{
		int a = i & 0xFF, c = (i >> 8) & 1, h = (i >> 9) & 1, n = (i >> 10) & 1;
		int lo = a & 0x0F;
		int corr = ((c || a > 0x99) ? 0x60 : 0) | ((h || lo > 9) ? 0x06 : 0);
		int nc = (c || a > 0x99) ? 1 : 0;
		int r, nh;
		if (n)
		{
			r = (a - corr) & 0xFF;
			nh = (h && lo < 6) ? 1 : 0;
		}
		else
		{
			r = (a + corr) & 0xFF;
			nh = lo > 9 ? 1 : 0;
		}
		int f = zsp_table[r] | (r & 0x28) | (nh << 4) | (n << 1) | nc;
		t[i] = uint16_t(r << 8 | f);
	}
	return t;
}();

// Base cycles; the opcodes that differ between the types charge their own.
constexpr uint8_t cycle_table[256] = {
	4, 10, 7, 5, 5, 5, 7, 4, 0, 10, 7, 5, 5, 5, 7, 4,
	0, 10, 7, 5, 5, 5, 7, 4, 0, 10, 7, 5, 5, 5, 7, 4,
	0, 10, 16, 5, 5, 5, 7, 4, 0, 10, 16, 5, 5, 5, 7, 4,
	0, 10, 13, 5, 10, 10, 10, 4, 0, 10, 13, 5, 5, 5, 7, 4,
	5, 5, 5, 5, 5, 5, 7, 5, 5, 5, 5, 5, 5, 5, 7, 5,
	5, 5, 5, 5, 5, 5, 7, 5, 5, 5, 5, 5, 5, 5, 7, 5,
	5, 5, 5, 5, 5, 5, 7, 5, 5, 5, 5, 5, 5, 5, 7, 5,
	7, 7, 7, 7, 7, 7, 4, 7, 5, 5, 5, 5, 5, 5, 7, 5,
	4, 4, 4, 4, 4, 4, 7, 4, 4, 4, 4, 4, 4, 4, 7, 4,
	4, 4, 4, 4, 4, 4, 7, 4, 4, 4, 4, 4, 4, 4, 7, 4,
	4, 4, 4, 4, 4, 4, 7, 4, 4, 4, 4, 4, 4, 4, 7, 4,
	4, 4, 4, 4, 4, 4, 7, 4, 4, 4, 4, 4, 4, 4, 7, 4,
	5, 10, 7, 10, 11, 11, 7, 11, 5, 10, 7, 0, 11, 17, 7, 11,
	5, 10, 7, 10, 11, 11, 7, 11, 5, 0, 7, 10, 11, 0, 7, 11,
	5, 10, 7, 18, 11, 11, 7, 11, 5, 5, 7, 4, 11, 0, 7, 11,
	5, 10, 7, 4, 11, 11, 7, 11, 5, 5, 7, 4, 11, 0, 7, 11,
};

const char credits[] = "Intel 8080/8085A core by the kivo developers";

i8085_context I;

MEMORY_INLINE uint8_t &A() { return I.AF.b.h; }
MEMORY_INLINE uint8_t &F() { return I.AF.b.l; }

MEMORY_INLINE uint8_t fetch_arg()
{
	uint8_t v = operand_read8(I.PC.w.l);
	I.PC.w.l++;
	return v;
}
MEMORY_INLINE uint16_t fetch_arg16()
{
	uint8_t lo = fetch_arg();
	return uint16_t(lo | fetch_arg() << 8);
}
MEMORY_INLINE uint8_t rm(uint16_t a) { return program_read_byte_8(a); }
MEMORY_INLINE void wm(uint16_t a, uint8_t v) { program_write_byte_8(a, v); }

MEMORY_INLINE void push(uint16_t v)
{
	I.SP.w.l--;
	wm(I.SP.w.l, uint8_t(v >> 8));
	I.SP.w.l--;
	wm(I.SP.w.l, uint8_t(v));
}
MEMORY_INLINE uint16_t pop()
{
	uint8_t lo = rm(I.SP.w.l);
	I.SP.w.l++;
	uint8_t hi = rm(I.SP.w.l);
	I.SP.w.l++;
	return uint16_t(lo | hi << 8);
}
MEMORY_INLINE void jump(uint16_t a)
{
	I.PC.w.l = a;
	memory_set_opbase(a);
}

// 8-bit register by its 3-bit field (6, the memory operand, handled by the callers).
MEMORY_INLINE uint8_t &reg8(int r)
{
	switch (r)
	{
		case 0: return I.BC.b.h;
		case 1: return I.BC.b.l;
		case 2: return I.DE.b.h;
		case 3: return I.DE.b.l;
		case 4: return I.HL.b.h;
		case 5: return I.HL.b.l;
		default: return I.AF.b.h;
	}
}
MEMORY_INLINE uint8_t read_r(int r) { return r == 6 ? rm(I.HL.w.l) : reg8(r); }
MEMORY_INLINE void write_r(int r, uint8_t v)
{
	if (r == 6)
		wm(I.HL.w.l, v);
	else
		reg8(r) = v;
}
// Register pair by its 2-bit field (3 is SP).
MEMORY_INLINE reg_pair &pair(int p)
{
	switch (p)
	{
		case 0: return I.BC;
		case 1: return I.DE;
		case 2: return I.HL;
		default: return I.SP;
	}
}

void alu(int op, uint8_t b)
{
	const uint8_t a = A();
	switch (op)
	{
		case 0: case 1:   // ADD, ADC
		{
			int s = a + b + (op == 1 ? (F() & CF) : 0);
			uint8_t r = uint8_t(s);
			uint8_t v = (~(a ^ b) & (a ^ s) & 0x80) ? VF : 0;
			A() = r;
			F() = uint8_t(zsp_table[r] | ((s >> 8) & 1) | ((a ^ b ^ s) & HF) | v);
			break;
		}
		case 2: case 3: case 7:   // SUB, SBB, CMP
		{
			int d = a - b - (op == 3 ? (F() & CF) : 0);
			uint8_t r = uint8_t(d);
			uint8_t v = ((a ^ b) & (a ^ d) & 0x80) ? VF : 0;
			if (op != 7)
				A() = r;
			F() = uint8_t(zsp_table[r] | ((d >> 8) & 1) | ((a ^ b ^ d) & HF) | v | NF);
			break;
		}
		case 4: A() = a & b; F() = uint8_t(zsp_table[A()] | HF); break;
		case 5: A() = a ^ b; F() = zsp_table[A()]; break;
		default: A() = a | b; F() = zsp_table[A()]; break;
	}
}

MEMORY_INLINE uint8_t inr(uint8_t r)
{
	uint8_t v = uint8_t(r + 1);
	F() = uint8_t((F() & CF) | zs_table[v] | (v == 0x80 ? VF : 0) | ((v & 0x0F) == 0 ? HF : 0));
	return v;
}
MEMORY_INLINE uint8_t dcr(uint8_t r)
{
	uint8_t v = uint8_t(r - 1);
	F() = uint8_t((F() & CF) | zs_table[v] | (r == 0x80 ? VF : 0) | ((r & 0x0F) == 0 ? HF : 0) | NF);
	return v;
}

MEMORY_INLINE bool condition(int cc)
{
	switch (cc)
	{
		case 0: return !(F() & ZF);
		case 1: return (F() & ZF) != 0;
		case 2: return !(F() & CF);
		case 3: return (F() & CF) != 0;
		case 4: return !(F() & VF);
		case 5: return (F() & VF) != 0;
		case 6: return !(F() & SF);
		default: return (F() & SF) != 0;
	}
}

void call(uint16_t target)
{
	push(I.PC.w.l);
	jump(target);
}

void rim()
{
	A() = uint8_t(I.IM | I.trap_ien_latch);
	I.trap_ien_latch = 0;
}

void sim()
{
	const uint8_t a = A();
	if (a & 0x40)
	{
		I.IM = uint8_t((I.IM & ~IM_SOD) | ((a & 0x80) ? IM_SOD : 0));
		if (I.sod_callback)
			I.sod_callback((a >> 7) & 1);
	}
	if (a & 0x08)
		I.IM = uint8_t((I.IM & 0xF8) | (a & 0x07));
}

void ei()
{
	I.IM |= IM_IEN;
	I.IREQ &= uint8_t(~I.ISRV);
	I.ISRV = 0;
	if (I.irq_state[I8085_INTR_LINE])
	{
		I.IREQ |= IR_INTR;
		I.INTR = 0xFF;
	}
	if (I.cpu_type)
	{
		if (I.irq_state[I8085_RST55_LINE]) I.IREQ |= IR_R55;
		if (I.irq_state[I8085_RST65_LINE]) I.IREQ |= IR_R65;
		if (I.irq_state[I8085_RST75_LINE]) I.IREQ |= IR_R75;
		if ((I.IREQ & IR_R75) && !(I.IM & IM_M75)) { I.IRQ2 = ADDR_R75; I.ISRV = IR_R75; return; }
		if ((I.IREQ & IR_R65) && !(I.IM & IM_M65)) { I.IRQ2 = ADDR_R65; I.ISRV = IR_R65; return; }
		if ((I.IREQ & IR_R55) && !(I.IM & IM_M55)) { I.IRQ2 = ADDR_R55; I.ISRV = IR_R55; return; }
	}
	if ((I.IREQ & IR_INTR) && !(I.IM & IM_INTR))
	{
		I.IRQ2 = I.INTR;
		I.ISRV = IR_INTR;
	}
}

void execute_one(uint8_t op)
{
	i8085_icount -= cycle_table[op];
	switch (op)
	{
		case 0x00: break;
		case 0x01: case 0x11: case 0x21: case 0x31: pair(op >> 4).w.l = fetch_arg16(); break;
		case 0x02: wm(I.BC.w.l, A()); break;
		case 0x12: wm(I.DE.w.l, A()); break;
		case 0x0A: A() = rm(I.BC.w.l); break;
		case 0x1A: A() = rm(I.DE.w.l); break;
		case 0x03: case 0x13: case 0x23: case 0x33:
		{
			reg_pair &p = pair(op >> 4);
			p.w.l++;
			F() = uint8_t((F() & ~XF) | (p.b.l == 0x00 ? XF : 0));
			break;
		}
		case 0x0B: case 0x1B: case 0x2B: case 0x3B:
		{
			reg_pair &p = pair(op >> 4);
			p.w.l--;
			F() = uint8_t((F() & ~XF) | (p.b.l == 0xFF ? XF : 0));
			break;
		}
		case 0x04: case 0x0C: case 0x14: case 0x1C: case 0x24: case 0x2C: case 0x34: case 0x3C:
		{
			int r = (op >> 3) & 7;
			write_r(r, inr(read_r(r)));
			break;
		}
		case 0x05: case 0x0D: case 0x15: case 0x1D: case 0x25: case 0x2D: case 0x35: case 0x3D:
		{
			int r = (op >> 3) & 7;
			write_r(r, dcr(read_r(r)));
			break;
		}
		case 0x06: case 0x0E: case 0x16: case 0x1E: case 0x26: case 0x2E: case 0x36: case 0x3E:
			write_r((op >> 3) & 7, fetch_arg());
			break;
		case 0x07:
		{
			uint8_t a = A();
			A() = uint8_t(a << 1 | a >> 7);
			F() = uint8_t((F() & 0xEC) | (a >> 7));
			break;
		}
		case 0x0F:
		{
			uint8_t a = A();
			A() = uint8_t(a >> 1 | a << 7);
			F() = uint8_t((F() & 0xEC) | (a & 1));
			break;
		}
		case 0x17:
		{
			uint8_t a = A();
			A() = uint8_t(a << 1 | (F() & CF));
			F() = uint8_t((F() & 0xEC) | (a >> 7));
			break;
		}
		case 0x1F:
		{
			uint8_t a = A();
			A() = uint8_t(a >> 1 | (F() & CF) << 7);
			F() = uint8_t((F() & 0xEC) | (a & 1));
			break;
		}
		case 0x09: case 0x19: case 0x29: case 0x39:
		{
			const uint32_t rp = pair(op >> 4).w.l;
			const uint32_t hl = I.HL.w.l;
			const uint32_t s = hl + rp;
			I.HL.w.l = uint16_t(s);
			F() = uint8_t((F() & 0xEE) | (((hl ^ rp ^ s) >> 8) & HF) | ((s >> 16) & 1));
			break;
		}
		case 0x22:
			I.EA.w.l = fetch_arg16();
			wm(I.EA.w.l, I.HL.b.l);
			wm(uint16_t(I.EA.w.l + 1), I.HL.b.h);
			break;
		case 0x2A:
			I.EA.w.l = fetch_arg16();
			I.HL.b.l = rm(I.EA.w.l);
			I.HL.b.h = rm(uint16_t(I.EA.w.l + 1));
			break;
		case 0x32: I.EA.w.l = fetch_arg16(); wm(I.EA.w.l, A()); break;
		case 0x3A: I.EA.w.l = fetch_arg16(); A() = rm(I.EA.w.l); break;
		case 0x27: I.EA.w.l = uint16_t(A() | (F() & CF) << 8 | ((F() >> 4) & 1) << 9 | ((F() >> 1) & 1) << 10); I.AF.w.l = daa_rule[I.EA.w.l]; break;
		case 0x2F:
			A() = uint8_t(~A());
			if (I.cpu_type)
				F() |= HF | NF;
			break;
		case 0x37: F() = uint8_t((F() & 0xED) | CF); break;
		case 0x3F: F() = uint8_t(((F() & 0xED) | ((F() & CF) << 4)) ^ CF); break;

		// opcodes that differ between the 8080 and the 8085A
		case 0x08:
			if (!I.cpu_type) { i8085_icount -= 4; break; }
			i8085_icount -= 10;
			{
				int lo = I.HL.b.l - I.BC.b.l;
				I.HL.b.l = uint8_t(lo);
				int bw = (lo >> 8) & 1;
				uint8_t h = I.HL.b.h;
				int hi = h - I.BC.b.h - bw;
				I.HL.b.h = uint8_t(hi);
				uint8_t v = ((h ^ I.BC.b.h) & (h ^ hi) & 0x80) ? VF : 0;
				F() = uint8_t(zs_table[I.HL.b.h] | ((hi >> 8) & 1) | ((h ^ I.BC.b.h ^ hi) & HF) | v | NF);
				if (I.HL.b.l != 0)
					F() &= uint8_t(~ZF);
			}
			break;
		case 0x10:
			if (!I.cpu_type) { i8085_icount -= 4; break; }
			i8085_icount -= 7;
			F() = uint8_t((F() & 0xFE) | (I.HL.b.l & 1));
			I.HL.w.l >>= 1;
			break;
		case 0x18:
			if (!I.cpu_type) { i8085_icount -= 4; break; }
			i8085_icount -= 10;
			{
				uint8_t c15 = uint8_t(I.DE.w.l >> 15);
				I.DE.w.l = uint16_t(I.DE.w.l << 1 | c15);
				F() = uint8_t((F() & 0xFA) | c15);
				if ((I.DE.w.l >> 15) != c15)
					F() |= VF;
			}
			break;
		case 0x20:
			if (!I.cpu_type) { i8085_icount -= 4; break; }
			i8085_icount -= 7;
			rim();
			break;
		case 0x28: case 0x38:
			if (!I.cpu_type) { i8085_icount -= 4; break; }
			i8085_icount -= 10;
			I.EA.w.l = fetch_arg();
			I.DE.w.l = uint16_t((op == 0x28 ? I.HL.w.l : I.SP.w.l) + I.EA.w.l);
			break;
		case 0x30:
			if (!I.cpu_type) { i8085_icount -= 4; break; }
			i8085_icount -= 7;
			sim();
			break;
		case 0xCB:
			if (!I.cpu_type) { i8085_icount -= 10; jump(fetch_arg16()); break; }
			if (F() & VF) { i8085_icount -= 12; call(0x0040); }
			else i8085_icount -= 6;
			break;
		case 0xD9:
			if (!I.cpu_type) { i8085_icount -= 10; jump(pop()); break; }
			i8085_icount -= 10;
			wm(I.DE.w.l, I.HL.b.l);
			wm(uint16_t(I.DE.w.l + 1), I.HL.b.h);
			break;
		case 0xDD: case 0xFD:
			if (!I.cpu_type) { i8085_icount -= 17; uint16_t t = fetch_arg16(); call(t); break; }
			if (((F() & XF) != 0) == (op == 0xFD)) { i8085_icount -= 10; jump(fetch_arg16()); }
			else { i8085_icount -= 7; I.PC.w.l += 2; }
			break;
		case 0xED:
			if (!I.cpu_type) { i8085_icount -= 17; uint16_t t = fetch_arg16(); call(t); break; }
			i8085_icount -= 10;
			I.HL.b.l = rm(I.DE.w.l);
			I.HL.b.h = rm(uint16_t(I.DE.w.l + 1));
			break;

		case 0x76:   // HLT
			I.HALT = 1;
			I.PC.w.l--;
			if (i8085_icount > 0)
				i8085_icount = 0;
			break;

		case 0xC0: case 0xC8: case 0xD0: case 0xD8: case 0xE0: case 0xE8: case 0xF0: case 0xF8:
			if (condition((op >> 3) & 7))
			{
				i8085_icount -= 6;
				jump(pop());
			}
			break;
		case 0xC2: case 0xCA: case 0xD2: case 0xDA: case 0xE2: case 0xEA: case 0xF2: case 0xFA:
			if (condition((op >> 3) & 7))
			{
				i8085_icount -= 3;
				jump(fetch_arg16());
			}
			else
				I.PC.w.l += 2;
			break;
		case 0xC4: case 0xCC: case 0xD4: case 0xDC: case 0xE4: case 0xEC: case 0xF4: case 0xFC:
			if (condition((op >> 3) & 7))
			{
				i8085_icount -= 6;
				uint16_t t = fetch_arg16();
				call(t);
			}
			else
				I.PC.w.l += 2;
			break;
		case 0xC1: case 0xD1: case 0xE1: pair((op >> 4) & 3).w.l = pop(); break;
		case 0xF1: I.AF.w.l = pop(); break;
		case 0xC5: case 0xD5: case 0xE5: push(pair((op >> 4) & 3).w.l); break;
		case 0xF5: push(I.AF.w.l); break;
		case 0xC3: jump(fetch_arg16()); break;
		case 0xC9: jump(pop()); break;
		case 0xCD: { uint16_t t = fetch_arg16(); call(t); break; }
		case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
			call(uint16_t(op & 0x38));
			break;
		case 0xC6: case 0xCE: case 0xD6: case 0xDE: case 0xE6: case 0xEE: case 0xF6: case 0xFE:
			alu((op >> 3) & 7, fetch_arg());
			break;
		case 0xD3: I.EA.w.l = fetch_arg(); io_write_byte_8(I.EA.w.l, A()); break;
		case 0xDB: I.EA.w.l = fetch_arg(); A() = io_read_byte_8(I.EA.w.l); break;
		case 0xE3:
		{
			uint8_t lo = rm(I.SP.w.l);
			uint8_t hi = rm(uint16_t(I.SP.w.l + 1));
			wm(uint16_t(I.SP.w.l + 1), I.HL.b.h);
			wm(I.SP.w.l, I.HL.b.l);
			I.HL.w.l = uint16_t(lo | hi << 8);
			break;
		}
		case 0xE9: jump(I.HL.w.l); break;
		case 0xEB: { uint16_t t = I.DE.w.l; I.DE.w.l = I.HL.w.l; I.HL.w.l = t; break; }
		case 0xF3: I.IM &= uint8_t(~IM_IEN); break;
		case 0xF9: I.SP.w.l = I.HL.w.l; break;
		case 0xFB: ei(); break;

		default:
			if (op >= 0x40 && op < 0x80)   // MOV d,s
				write_r((op >> 3) & 7, read_r(op & 7));
			else                           // 0x80-0xBF: ALU r
				alu((op >> 3) & 7, read_r(op & 7));
			break;
	}
}

void accept_interrupt()
{
	if (I.HALT)
	{
		I.HALT = 0;
		I.PC.w.l++;
	}
	I.IREQ &= uint8_t(~I.ISRV);
	I.trap_ien_latch = (I.ISRV == IR_TRAP) ? uint8_t(I.IM & IM_IEN) : 0;
	I.IM &= uint8_t(~IM_IEN);
	if (I.ISRV == IR_INTR)
		I.IRQ1 = uint32_t(I.irq_callback ? I.irq_callback(I8085_INTR_LINE) : 0xFF);
	if (I.cpu_type)
	{
		if (I.ISRV == IR_R55) I.irq_state[1] = 0;
		else if (I.ISRV == IR_R65) I.irq_state[2] = 0;
		else if (I.ISRV == IR_R75) I.irq_state[3] = 0;
	}
	const uint32_t kind = (I.IRQ1 >> 16) & 0xFF;
	if (kind == 0xC3)
	{
		i8085_icount -= 10;
		jump(uint16_t(I.IRQ1));
	}
	else if (kind == 0xCD)
	{
		i8085_icount -= 17;
		call(uint16_t(I.IRQ1));
	}
	else if (I.ISRV == IR_R55 || I.ISRV == IR_R65 || I.ISRV == IR_R75 || I.ISRV == IR_TRAP)
		call(uint16_t(I.IRQ1));
	else
		execute_one(uint8_t(I.IRQ1));
}

void set_irq_line(int line, int state)
{
	if (line == I8085_NMI_LINE)
	{
		if (state)
		{
			I.IREQ |= IR_TRAP;
			if (!(I.ISRV & IR_TRAP))
			{
				I.IRQ2 = ADDR_TRAP;
				I.ISRV = IR_TRAP;
			}
		}
		return;
	}
	if (line < 0 || line > 3)
		return;
	I.irq_state[line] = int8_t(state);
	const bool ien = (I.IM & IM_IEN) != 0;
	if (state && ien)
	{
		switch (line)
		{
			case 0:
				I.INTR = 0xFF;
				I.IREQ |= IR_INTR;
				if (!(I.IM & IM_INTR) && I.ISRV == 0) { I.IRQ2 = 0xFF; I.ISRV = IR_INTR; }
				break;
			case 1:
				I.IREQ |= IR_R55;
				if (!(I.IM & IM_M55) && I.ISRV == 0) { I.ISRV = IR_R55; I.IRQ2 = ADDR_R55; }
				break;
			case 2:
				I.IREQ |= IR_R65;
				if (!(I.IM & IM_M65) && I.ISRV == 0) { I.ISRV = IR_R65; I.IRQ2 = ADDR_R65; }
				break;
			default:
				I.IREQ |= IR_R75;
				if (!(I.IM & IM_M75) && I.ISRV == 0) { I.ISRV = IR_R75; I.IRQ2 = ADDR_R75; }
				break;
		}
	}
	else if (!state && !ien)
	{
		if (line == 0) I.IREQ &= uint8_t(~IR_INTR);
		else if (line == 1) I.IREQ &= uint8_t(~IR_R55);
		else if (line == 2) I.IREQ &= uint8_t(~IR_R65);
	}
}

int i8085_execute(int cycles)
{
	i8085_icount = cycles;
	do
	{
		if ((I.IM & IM_IEN) || (I.IREQ & IR_TRAP))
		{
			I.IRQ1 = I.IRQ2;
			I.IRQ2 = 0;
			if (I.IRQ1)
				accept_interrupt();
		}
		uint8_t op = opcode_read8(I.PC.w.l);
		I.PC.w.l++;
		execute_one(op);
	} while (i8085_icount > 0);
	return cycles - i8085_icount;
}

void register_state(const char *module, int index)
{
	state_save_register_memory(module, index, "I.AF.w.l", &I.AF.w.l, 2, 1);
	state_save_register_memory(module, index, "I.BC.w.l", &I.BC.w.l, 2, 1);
	state_save_register_memory(module, index, "I.DE.w.l", &I.DE.w.l, 2, 1);
	state_save_register_memory(module, index, "I.HL.w.l", &I.HL.w.l, 2, 1);
	state_save_register_memory(module, index, "I.SP.w.l", &I.SP.w.l, 2, 1);
	state_save_register_memory(module, index, "I.PC.w.l", &I.PC.w.l, 2, 1);
	state_save_register_memory(module, index, "I.HALT", &I.HALT, 1, 1);
	state_save_register_memory(module, index, "I.IM", &I.IM, 1, 1);
	state_save_register_memory(module, index, "I.IREQ", &I.IREQ, 1, 1);
	state_save_register_memory(module, index, "I.ISRV", &I.ISRV, 1, 1);
	state_save_register_memory(module, index, "I.INTR", &I.INTR, 4, 1);
	state_save_register_memory(module, index, "I.IRQ2", &I.IRQ2, 4, 1);
	state_save_register_memory(module, index, "I.IRQ1", &I.IRQ1, 4, 1);
	state_save_register_memory(module, index, "I.irq_state", I.irq_state, 1, 4);
}

void i8080_init(int index, int, const void *, cpu_irq_callback cb)
{
	// a new CPU starts from a clean record, not from what a CPU of an earlier machine left
	memset(&I, 0, sizeof(I));
	I.irq_callback = cb;
	I.cpu_type = 0;
	register_state("i8080", index);
}

void i8085_init(int index, int, const void *, cpu_irq_callback cb)
{
	memset(&I, 0, sizeof(I));
	I.irq_callback = cb;
	I.cpu_type = 1;
	register_state("i8085", index);
}

void i8085_reset()
{
	const int32_t type = I.cpu_type;
	const cpu_irq_callback cb = I.irq_callback;
	const uint8_t latch = I.trap_ien_latch;
	memset(&I, 0, sizeof(I));
	I.cpu_type = type;
	I.irq_callback = cb;
	I.trap_ien_latch = latch;
	memory_set_opbase(0);
}

void i8085_exit() {}

void i8085_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &I, sizeof(I));
}

void i8085_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&I, src, sizeof(I));
	memory_set_opbase(I.PC.w.l);
}

void i8085_set_info(uint32_t state, cpu_info_value *info)
{
	const uint16_t w = uint16_t(info->i);
	const uint8_t b = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + 0: case CPUINFO_INT_INPUT_STATE + 1:
		case CPUINFO_INT_INPUT_STATE + 2: case CPUINFO_INT_INPUT_STATE + 3:
			set_irq_line(int(state - CPUINFO_INT_INPUT_STATE), int32_t(info->i));
			break;
		case CPUINFO_INT_INPUT_STATE + I8085_NMI_LINE: set_irq_line(I8085_NMI_LINE, int32_t(info->i)); break;
		case CPUINFO_INT_PC: I.PC.w.l = w; memory_set_opbase(w); break;
		case CPUINFO_INT_REGISTER + I8085_PC: I.PC.w.l = w; break;
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + I8085_SP: I.SP.w.l = w; break;
		case CPUINFO_INT_REGISTER + I8085_AF: I.AF.w.l = w; break;
		case CPUINFO_INT_REGISTER + I8085_BC: I.BC.w.l = w; break;
		case CPUINFO_INT_REGISTER + I8085_DE: I.DE.w.l = w; break;
		case CPUINFO_INT_REGISTER + I8085_HL: I.HL.w.l = w; break;
		case CPUINFO_INT_REGISTER + I8085_HALT: I.HALT = b; break;
		case CPUINFO_INT_REGISTER + I8085_IM: I.IM = b; break;
		case CPUINFO_INT_REGISTER + I8085_IREQ: I.IREQ = b; break;
		case CPUINFO_INT_REGISTER + I8085_ISRV: I.ISRV = b; break;
		case CPUINFO_INT_REGISTER + I8085_VECTOR: I.INTR = uint32_t(info->i); break;
		case i8085_sid_selector:
			if (info->i) I.IM |= IM_SID; else I.IM &= uint8_t(~IM_SID);
			break;
		case i8085_sod_callback_selector: I.sod_callback = reinterpret_cast<i8085_sod_func>(info->f); break;
		default: break;
	}
}

void i8080_set_info(uint32_t state, cpu_info_value *info)
{
	i8085_set_info(state, info);
}

}   // anonymous namespace

const uint16_t *const i8085_daa_table = daa_rule.data();

void i8085_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(i8085_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 4; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0xFF; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 4; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = I.SP.w.l; break;
		case CPUINFO_INT_PC: info->i = I.PC.w.l; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = (I.IREQ & IR_INTR) ? 1 : 0; break;
		case CPUINFO_INT_INPUT_STATE + 1: info->i = (I.IREQ & IR_R55) ? 1 : 0; break;
		case CPUINFO_INT_INPUT_STATE + 2: info->i = (I.IREQ & IR_R65) ? 1 : 0; break;
		case CPUINFO_INT_INPUT_STATE + 3: info->i = (I.IREQ & IR_R75) ? 1 : 0; break;
		case CPUINFO_INT_INPUT_STATE + I8085_NMI_LINE: info->i = (I.IREQ & IR_TRAP) ? 1 : 0; break;
		case CPUINFO_INT_REGISTER + I8085_PC: info->i = I.PC.w.l; break;
		case CPUINFO_INT_REGISTER + I8085_SP: info->i = I.SP.w.l; break;
		case CPUINFO_INT_REGISTER + I8085_AF: info->i = I.AF.w.l; break;
		case CPUINFO_INT_REGISTER + I8085_BC: info->i = I.BC.w.l; break;
		case CPUINFO_INT_REGISTER + I8085_DE: info->i = I.DE.w.l; break;
		case CPUINFO_INT_REGISTER + I8085_HL: info->i = I.HL.w.l; break;
		case CPUINFO_INT_REGISTER + I8085_HALT: info->i = I.HALT; break;
		case CPUINFO_INT_REGISTER + I8085_IM: info->i = I.IM; break;
		case CPUINFO_INT_REGISTER + I8085_IREQ: info->i = I.IREQ; break;
		case CPUINFO_INT_REGISTER + I8085_ISRV: info->i = I.ISRV; break;
		case CPUINFO_INT_REGISTER + I8085_VECTOR: info->i = I.INTR; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(i8085_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(i8085_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(i8085_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(i8085_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(i8085_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(i8085_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(i8085_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &i8085_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("8085A"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Intel 8080"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.1"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/i8085/i8085"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s)
			{
				static const char names[] = "SZ?H?PNC";
				for (int i = 0; i < 8; i++)
					info->s[i] = (F() & (0x80 >> i)) ? names[i] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + I8085_PC: cpuinfo_set_text(info, "PC:%04X", I.PC.w.l); break;
		case CPUINFO_STR_REGISTER + I8085_SP: cpuinfo_set_text(info, "SP:%04X", I.SP.w.l); break;
		case CPUINFO_STR_REGISTER + I8085_AF: cpuinfo_set_text(info, "AF:%04X", I.AF.w.l); break;
		case CPUINFO_STR_REGISTER + I8085_BC: cpuinfo_set_text(info, "BC:%04X", I.BC.w.l); break;
		case CPUINFO_STR_REGISTER + I8085_DE: cpuinfo_set_text(info, "DE:%04X", I.DE.w.l); break;
		case CPUINFO_STR_REGISTER + I8085_HL: cpuinfo_set_text(info, "HL:%04X", I.HL.w.l); break;
		case CPUINFO_STR_REGISTER + I8085_HALT: cpuinfo_set_text(info, "HALT:%d", I.HALT); break;
		case CPUINFO_STR_REGISTER + I8085_IM: cpuinfo_set_text(info, "IM:%02X", I.IM); break;
		case CPUINFO_STR_REGISTER + I8085_IREQ: cpuinfo_set_text(info, "IREQ:%02X", I.IREQ); break;
		case CPUINFO_STR_REGISTER + I8085_ISRV: cpuinfo_set_text(info, "ISRV:%02X", I.ISRV); break;
		case CPUINFO_STR_REGISTER + I8085_VECTOR: cpuinfo_set_text(info, "VEC:%02X", I.INTR); break;
		default: break;
	}
}

void i8080_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = (I.IREQ & IR_INTR) ? 1 : 0; break;
		case CPUINFO_INT_INPUT_STATE + I8085_NMI_LINE: info->i = (I.IREQ & IR_TRAP) ? 1 : 0; break;
		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(i8080_set_info); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(i8080_init); break;
		case CPUINFO_STR_NAME: info->s = const_cast<char *>("8080"); break;
		default: i8085_get_info(state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_8080, i8080_get_info);
CPU_TYPE_REGISTRATION(CPU_8085A, i8085_get_info);
