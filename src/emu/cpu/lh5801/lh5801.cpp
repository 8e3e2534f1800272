// LH5801 core. Instruction bytes come from the opcode window; memory operands, the
// stack and the vectors go through the program space's byte accessors, bank 1 at
// 0x10000 OR the address. The main map and the prefixed map (after 0xFD) share their
// operations; only the bank and the cycle counts differ.
#include "lh5801.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"

int lh5801_icount;

namespace {

lh5801_context L;

enum : uint8_t { H_FLAG = 0x10, V_FLAG = 0x08, Z_FLAG = 0x04, I_FLAG = 0x02, C_FLAG = 0x01 };

const char credits[] = "LH5801 CPU core: main and prefixed maps, two memory banks.";

// Cycles of each instruction; branches and conditional vector calls list the cost when
// not taken. 0: illegal (charged one cycle, so a run of them still ends a request).
constexpr uint8_t main_cycles[256] = {
	// 0    1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
	   6,   7,  6,  7,  5,  6,  6,  7,  5,  7,  5,  7, 13,  7,  6,  7,   // 0
	   6,   7,  6,  7,  5,  6,  6,  7,  5,  7,  5,  7, 13,  7,  6,  7,   // 1
	   6,   7,  6,  7,  5,  6,  6,  7,  5,  7,  5,  7, 13,  7,  6,  7,   // 2
	   0,   0,  0,  0,  0,  0,  0,  0,  5,  0,  0,  0,  0,  0,  0,  0,   // 3
	   5,   6,  5,  6,  5,  6,  5,  6,  6, 13,  6, 13,  7, 10,  7, 13,   // 4
	   5,   6,  5,  6,  5,  6,  5,  6,  6, 13,  6, 13,  7, 10,  7, 13,   // 5
	   5,   6,  5,  6,  5,  6,  5,  6,  6, 13,  6, 13,  7, 10,  7, 13,   // 6
	   0,   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 7
	   6,   8,  6,  8,  5,  8,  6,  8,  8,  8, 14,  8, 15,  8,  8,  8,   // 8
	   6,   8,  6,  8,  5,  8,  6,  8,  0,  8, 11,  8, 15,  8,  9,  8,   // 9
	   6,  13,  6, 13,  5, 12,  6, 13,  4, 13,  6, 13, 15, 13, 12, 13,   // A
	   0,   7,  0,  7,  0,  6,  0,  7,  4,  7, 12,  7,  0,  7, 19,  7,   // B
	  17,   8, 17,  8, 17,  8, 17,  8, 17,  8, 17,  8, 17, 20, 17,  8,   // C
	  17,   6, 17, 12, 17,  6, 17, 12, 17,  6, 17,  6, 17,  5, 17,  5,   // D
	  17,   4, 17,  4, 17,  0, 17,  0, 17, 19, 17, 19, 17, 16, 17, 19,   // E
	  17,   6, 17,  0, 17,  7, 17,  7,  0,  4,  0,  4,  0,  0,  0,  0,   // F
};

constexpr uint8_t prefixed_cycles[256] = {
	// 0    1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
	   0,  11,  0, 11,  0, 10,  0, 11, 11, 11, 15, 11, 17, 11, 10, 11,   // 0
	   0,  11,  0, 11,  0, 10,  0, 11, 11, 11, 15, 11, 17, 11, 10, 11,   // 1
	   0,  11,  0, 11,  0, 10,  0, 11, 11, 11, 15, 11, 17, 11, 10, 11,   // 2
	   0,   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 3
	   9,   0,  9,  0,  0,  0,  0,  0, 11, 17, 11, 17,  8, 14, 11, 17,   // 4
	   9,   0,  9,  0,  0,  0,  0,  0, 11, 17, 11, 17,  0, 14, 11, 17,   // 5
	   9,   0,  9,  0,  0,  0,  0,  0,  0, 17, 11, 17,  0, 14,  0, 17,   // 6
	   0,   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // 7
	   0,   8,  0,  0,  0,  0,  0,  0, 14,  0, 12,  0, 19,  0,  8,  0,   // 8
	   0,   0,  0,  0,  0,  0,  0,  0, 14,  0,  0,  0, 19,  0,  0,  0,   // 9
	   0,  17,  0, 17,  0, 16,  0, 17, 14, 17,  9, 17, 19, 17, 16, 17,   // A
	   0,   8,  0,  0,  0,  0,  0,  0,  0,  0,  9,  0,  0,  0,  8,  0,   // B
	   8,   8,  0,  0,  0,  0,  0,  0, 11,  0, 11,  0,  9,  0,  9,  0,   // C
	   0,   0,  0, 16,  0,  0,  0, 16,  0,  0, 11,  0,  0,  0,  9,  0,   // D
	   0,   0,  0,  0,  0,  0,  0,  0,  0, 23, 11, 23,  9, 20,  0, 23,   // E
	   0,   0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,   // F
};

// Bank 0 or bank 1.
MEMORY_INLINE uint8_t rd(int bank, uint16_t address) { return program_read_byte_8(bank ? (0x10000u | address) : address); }
MEMORY_INLINE void wr(int bank, uint16_t address, uint8_t data) { program_write_byte_8(bank ? (0x10000u | address) : address, data); }

MEMORY_INLINE uint8_t fetch() { return opcode_read8(L.P++); }
MEMORY_INLINE uint16_t fetch16()
{
	const uint8_t high = fetch();
	return uint16_t((high << 8) | fetch());
}

void change_pc(uint16_t address)
{
	L.P = address;
	memory_set_opbase(L.P);
}

void push8(uint8_t data) { wr(0, L.S--, data); }
uint8_t pop8() { return rd(0, ++L.S); }
void push16(uint16_t data)
{
	push8(uint8_t(data));
	push8(uint8_t(data >> 8));
}
uint16_t pop16()
{
	const uint8_t high = pop8();
	return uint16_t((high << 8) | pop8());
}

MEMORY_INLINE void set_z(uint8_t value) { L.T = (value == 0) ? uint8_t(L.T | Z_FLAG) : uint8_t(L.T & ~Z_FLAG); }

// The flag-setting addition: H, V, Z and C from the sum.
uint8_t add(uint8_t a, uint8_t b, int carry)
{
	const unsigned r = unsigned(a) + b + unsigned(carry);
	uint8_t t = L.T & uint8_t(~(H_FLAG | V_FLAG | Z_FLAG | C_FLAG));
	if ((a & 0x0f) + (b & 0x0f) + carry >= 0x10)
		t |= H_FLAG;
	if (r & 0x100)
		t |= C_FLAG;
	if ((r & 0xff) == 0)
		t |= Z_FLAG;
	if ((((a & 0x7f) + (b & 0x7f) + carry) >> 7 & 1) != ((r >> 8) & 1))
		t |= V_FLAG;
	L.T = t;
	return uint8_t(r);
}

MEMORY_INLINE int carry() { return L.T & C_FLAG; }
void adc(uint8_t m) { L.A = add(L.A, m, carry()); }
void sbc(uint8_t m) { L.A = add(L.A, uint8_t(~m), 1 - carry()); }
void cmp(uint8_t x, uint8_t m) { add(x, uint8_t(~m), 1); }
void lda(uint8_t m) { L.A = m; set_z(m); }
void and_a(uint8_t m) { L.A &= m; set_z(L.A); }
void xor_a(uint8_t m) { L.A ^= m; set_z(L.A); }
void bit_a(uint8_t m) { set_z(uint8_t(L.A & m)); }

void decimal_add(uint8_t m)
{
	unsigned t = unsigned(carry()) + (L.A & 0x0f) + (m & 0x0f);
	L.T &= uint8_t(~(H_FLAG | V_FLAG | Z_FLAG | C_FLAG));
	if (t > 9)
	{
		L.T |= H_FLAG;
		t += 6;
	}
	t += (L.A & 0xf0) + (m & 0xf0);
	if (t > 0x9f)
	{
		t += 0x60;
		L.T |= C_FLAG;
	}
	L.A = uint8_t(t);
	set_z(L.A);
}

// A − m − borrow in packed decimal, the borrow being C clear (as the binary subtract
// takes it); C and H set when no borrow leaves the number or the low digit.
void decimal_sub(uint8_t m)
{
	const int borrow = 1 - carry();
	int low = (L.A & 0x0f) - (m & 0x0f) - borrow;
	L.T &= uint8_t(~(H_FLAG | V_FLAG | Z_FLAG | C_FLAG));
	if (low < 0)
		low -= 6;
	else
		L.T |= H_FLAG;
	int t = (L.A & 0xf0) - (m & 0xf0) + low;
	if (t < 0)
		t -= 0x60;
	else
		L.T |= C_FLAG;
	L.A = uint8_t(t);
	set_z(L.A);
}

void digit_rotate_right(int bank, uint16_t address)
{
	const uint8_t m = rd(bank, address);
	wr(bank, address, uint8_t(((L.A & 0x0f) << 4) | (m >> 4)));
	L.A = m;
}

void digit_rotate_left(int bank, uint16_t address)
{
	const uint8_t m = rd(bank, address);
	wr(bank, address, uint8_t(((m & 0x0f) << 4) | (L.A >> 4)));
	L.A = m;
}

// The immediate forms with a memory operand: AND, OR, bit test, add (low nibbles 9, B,
// D, F of rows 4-6 and of E9-EF).
void memory_immediate(int nibble, int bank, uint16_t address)
{
	const uint8_t n = fetch();
	const uint8_t m = rd(bank, address);
	switch (nibble)
	{
		case 0x9: wr(bank, address, uint8_t(m & n)); set_z(uint8_t(m & n)); break;
		case 0xb: wr(bank, address, uint8_t(m | n)); set_z(uint8_t(m | n)); break;
		case 0xd: set_z(uint8_t(m & n)); break;
		default: wr(bank, address, add(m, n, 0)); break;
	}
}

// The operations on A with a memory byte (low nibbles 1, 3, 5, 7, 9, B, D, F of the
// register rows and of A1-AF).
void accumulator_memory(int nibble, uint8_t m)
{
	switch (nibble)
	{
		case 0x1: sbc(m); break;
		case 0x3: adc(m); break;
		case 0x5: lda(m); break;
		case 0x7: cmp(L.A, m); break;
		case 0x9: and_a(m); break;
		case 0xb: case 0xd: xor_a(m); break;
		default: bit_a(m); break;
	}
}

uint16_t &pointer(int row) { return (row % 4) == 0 ? L.X : (row % 4) == 1 ? L.Y : L.U; }
MEMORY_INLINE uint8_t high(uint16_t r) { return uint8_t(r >> 8); }
MEMORY_INLINE uint8_t low(uint16_t r) { return uint8_t(r); }
MEMORY_INLINE void set_high(uint16_t &r, uint8_t v) { r = uint16_t((r & 0x00ff) | (v << 8)); }
MEMORY_INLINE void set_low(uint16_t &r, uint8_t v) { r = uint16_t((r & 0xff00) | v); }

bool condition(int nibble)
{
	switch (nibble)
	{
		case 0x1: return !(L.T & C_FLAG);
		case 0x3: return (L.T & C_FLAG) != 0;
		case 0x5: return !(L.T & H_FLAG);
		case 0x7: return (L.T & H_FLAG) != 0;
		case 0x9: return !(L.T & Z_FLAG);
		case 0xb: return (L.T & Z_FLAG) != 0;
		case 0xd: return !(L.T & V_FLAG);
		default: return (L.T & V_FLAG) != 0;
	}
}

void branch(bool taken, bool backward)
{
	const uint8_t d = fetch();
	if (taken)
	{
		lh5801_icount -= 3;
		change_pc(uint16_t(backward ? L.P - d : L.P + d));
	}
}

void vector_call(uint8_t k)
{
	push16(L.P);
	change_pc(uint16_t((rd(0, uint16_t(0xff00 + k)) << 8) | rd(0, uint16_t(0xff01 + k))));
}

// R8L ← R8L + A with the flags of the low byte; a carry steps the high byte.
void add_pointer(uint16_t &r)
{
	const uint8_t sum = add(low(r), L.A, 0);
	set_low(r, sum);
	if (L.T & C_FLAG)
		set_high(r, uint8_t(high(r) + 1));
}

void illegal(bool prefixed, uint8_t op)
{
	if (prefixed)
		logerror("lh5801 illegal opcode at %.4x fd%.2x\n", unsigned(L.oldpc), unsigned(op));
	else
		logerror("lh5801 illegal opcode at %.4x %.2x\n", unsigned(L.oldpc), unsigned(op));
	lh5801_icount -= 1;
}

void main_op(uint8_t op)
{
	const int row = op >> 4, nibble = op & 0x0f;
	if (main_cycles[op] == 0)
	{
		illegal(false, op);
		return;
	}
	lh5801_icount -= main_cycles[op];
	if (row <= 2)
	{
		uint16_t &r = pointer(row);
		switch (nibble)
		{
			case 0x0: sbc(low(r)); break;
			case 0x2: adc(low(r)); break;
			case 0x4: lda(low(r)); break;
			case 0x6: cmp(L.A, low(r)); break;
			case 0x8: set_high(r, L.A); break;
			case 0xa: set_low(r, L.A); break;
			case 0xc: decimal_sub(rd(0, r)); break;
			case 0xe: wr(0, r, L.A); break;
			default: accumulator_memory(nibble, rd(0, r)); break;
		}
		return;
	}
	if (row >= 4 && row <= 6)
	{
		uint16_t &r = pointer(row);
		switch (nibble)
		{
			case 0x0: set_low(r, add(low(r), 1, 0)); break;
			case 0x1: wr(0, r, L.A); r++; break;
			case 0x2: set_low(r, add(low(r), 0xff, 0)); break;
			case 0x3: wr(0, r, L.A); r--; break;
			case 0x4: r++; break;
			case 0x5: lda(rd(0, r)); r++; break;
			case 0x6: r--; break;
			case 0x7: lda(rd(0, r)); r--; break;
			case 0x8: set_high(r, fetch()); break;
			case 0xa: set_low(r, fetch()); break;
			case 0xc: cmp(high(r), fetch()); break;
			case 0xe: cmp(low(r), fetch()); break;
			default: memory_immediate(nibble, 0, r); break;
		}
		return;
	}
	if (row >= 8 && row <= 0xa && nibble <= 6 && !(nibble & 1))
	{
		const uint8_t rh = high(pointer(row - 8));
		switch (nibble)
		{
			case 0x0: sbc(rh); break;
			case 0x2: adc(rh); break;
			case 0x4: lda(rh); break;
			default: cmp(L.A, rh); break;
		}
		return;
	}
	if (row == 0xa && (nibble & 1))
	{
		accumulator_memory(nibble, rd(0, fetch16()));
		return;
	}
	if (op >= 0xc0 && op <= 0xf6 && !(op & 1))
	{
		vector_call(op);
		L.T &= uint8_t(~Z_FLAG);
		return;
	}
	switch (op)
	{
		case 0x38: break;
		case 0x81: case 0x83: case 0x85: case 0x87: case 0x89: case 0x8b: case 0x8d: case 0x8f:
			branch(condition(nibble), false);
			break;
		case 0x91: case 0x93: case 0x95: case 0x97: case 0x99: case 0x9b: case 0x9d: case 0x9f:
			branch(condition(nibble), true);
			break;
		case 0x88:
		{
			const uint8_t was = low(L.U);
			set_low(L.U, uint8_t(was - 1));
			branch(was != 0, true);
			break;
		}
		case 0x8a: change_pc(pop16()); L.T = pop8(); break;
		case 0x8c: decimal_add(rd(0, L.X)); break;
		case 0x9c: decimal_add(rd(0, L.Y)); break;
		case 0xac: decimal_add(rd(0, L.U)); break;
		case 0x8e: case 0x9e:
		{
			const uint8_t d = fetch();
			change_pc(uint16_t(op == 0x8e ? L.P + d : L.P - d));
			break;
		}
		case 0x9a: change_pc(pop16()); break;
		case 0xa8: L.PV = 1; break;
		case 0xaa: L.S = fetch16(); break;
		case 0xae: wr(0, fetch16(), L.A); break;
		case 0xb1: case 0xb3: case 0xb5: case 0xb7: case 0xb9: case 0xbb: case 0xbd: case 0xbf:
			accumulator_memory(nibble, fetch());
			break;
		case 0xb8: L.PV = 0; break;
		case 0xba: change_pc(fetch16()); break;
		case 0xbe:
		{
			const uint16_t target = fetch16();
			push16(L.P);
			change_pc(target);
			break;
		}
		case 0xc1: case 0xc3: case 0xc5: case 0xc7: case 0xc9: case 0xcb: case 0xcd: case 0xcf:
		{
			const uint8_t k = fetch();
			if (op == 0xcd || condition(nibble))
			{
				if (op != 0xcd)
					lh5801_icount -= 13;
				vector_call(k);
			}
			L.T &= uint8_t(~Z_FLAG);
			break;
		}
		case 0xd1:
		{
			const uint8_t old = L.A;
			L.A = uint8_t((carry() ? 0x80 : 0) | (old >> 1));
			L.T = uint8_t((L.T & ~(C_FLAG | Z_FLAG)) | (old & 1));
			set_z(L.A);
			break;
		}
		case 0xd3: digit_rotate_right(0, L.X); break;
		case 0xd5:
		{
			const uint8_t old = L.A;
			L.A = old >> 1;
			L.T = uint8_t((L.T & ~(C_FLAG | Z_FLAG)) | (old & 1));
			set_z(L.A);
			break;
		}
		case 0xd7: digit_rotate_left(0, L.X); break;
		case 0xd9: case 0xdb:
		{
			const uint8_t old = L.A;
			L.A = uint8_t((old << 1) | (op == 0xdb ? carry() : 0));
			L.T = uint8_t((L.T & ~(C_FLAG | Z_FLAG)) | (old >> 7));
			set_z(L.A);
			break;
		}
		case 0xdd: L.A = add(L.A, 1, 0); break;
		case 0xdf: L.A = add(L.A, 0xff, 0); break;
		case 0xe1: L.PU = 1; break;
		case 0xe3: L.PU = 0; break;
		case 0xe9: case 0xeb: case 0xed: case 0xef: memory_immediate(nibble, 0, fetch16()); break;
		case 0xf1: L.A = uint8_t((L.A << 4) | (L.A >> 4)); break;
		case 0xf5: wr(0, L.Y, rd(0, L.X)); L.X++; L.Y++; break;
		case 0xf7: cmp(L.A, rd(0, L.X)); L.X++; break;
		case 0xf9: L.T &= uint8_t(~C_FLAG); break;
		case 0xfb: L.T |= C_FLAG; break;
		default: break;
	}
}

void prefixed_op(uint8_t op)
{
	const int row = op >> 4, nibble = op & 0x0f;
	if (prefixed_cycles[op] == 0)
	{
		illegal(true, op);
		return;
	}
	lh5801_icount -= prefixed_cycles[op];
	if (row <= 2)
	{
		uint16_t &r = pointer(row);
		switch (nibble)
		{
			case 0x8: if (row == 1) L.X = L.Y; else if (row == 2) L.X = L.U; break;
			case 0xa: r = pop16(); break;
			case 0xc: decimal_sub(rd(1, r)); break;
			case 0xe: wr(1, r, L.A); break;
			default: accumulator_memory(nibble, rd(1, r)); break;
		}
		return;
	}
	if (row >= 4 && row <= 6)
	{
		uint16_t &r = pointer(row);
		switch (nibble)
		{
			case 0x0: set_high(r, add(high(r), 1, 0)); break;
			case 0x2: set_high(r, add(high(r), 0xff, 0)); break;
			case 0x8: L.X = (row == 4) ? L.S : L.P; break;
			case 0xa: if (row == 5) L.Y = L.X; else if (row == 6) L.U = L.X; break;
			case 0xc: L.BF = 0; break;
			case 0xe: if (row == 4) L.S = L.X; else change_pc(L.X); break;
			default: memory_immediate(nibble, 1, r); break;
		}
		return;
	}
	if (row == 0xa && (nibble & 1))
	{
		accumulator_memory(nibble, rd(1, fetch16()));
		return;
	}
	switch (op)
	{
		case 0x81: L.T |= I_FLAG; break;
		case 0x88: push16(L.X); break;
		case 0x8a: L.A = pop8(); set_z(L.A); break;
		case 0x8c: decimal_add(rd(1, L.X)); break;
		case 0x9c: decimal_add(rd(1, L.Y)); break;
		case 0xac: decimal_add(rd(1, L.U)); break;
		case 0x98: push16(L.Y); break;
		case 0xa8: push16(L.U); break;
		case 0xaa: L.A = L.T; set_z(L.A); break;
		case 0xae: wr(1, fetch16(), L.A); break;
		case 0xba: L.A = (L.config != nullptr && L.config->in != nullptr) ? uint8_t(L.config->in()) : 0; set_z(L.A); break;
		case 0xbe: L.T &= uint8_t(~I_FLAG); break;
		case 0xc0: L.DP = 0; break;
		case 0xc1: L.DP = 1; break;
		case 0xc8: push8(L.A); break;
		case 0xca: add_pointer(L.X); break;
		case 0xda: add_pointer(L.Y); break;
		case 0xea: add_pointer(L.U); break;
		case 0xce: L.TM = L.A; break;
		case 0xde: L.TM = L.A + 0x100u; break;
		case 0xd3: digit_rotate_right(1, L.X); break;
		case 0xd7: digit_rotate_left(1, L.X); break;
		case 0xe9: case 0xeb: case 0xed: case 0xef: memory_immediate(nibble, 1, fetch16()); break;
		case 0xec: L.T = L.A; break;
		default: break;   // 8E, B1, CC: no operation
	}
}

/***************************************************************************
    CPU interface
***************************************************************************/

void lh5801_init(int, int, const void *config, cpu_irq_callback)
{
	memset(&L, 0, sizeof(L));
	L.config = static_cast<const lh5801_config *>(config);
}

void lh5801_reset()
{
	L.P = uint16_t((rd(0, 0xfffe) << 8) | rd(0, 0xffff));
	memory_set_opbase(L.P);
}

void lh5801_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &L, sizeof(L));
}

void lh5801_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&L, src, sizeof(L));
	memory_set_opbase(L.P);
}

int lh5801_execute(int cycles)
{
	lh5801_icount = cycles;
	memory_set_opbase(L.P);
	do
	{
		L.oldpc = L.P;
		const uint8_t op = fetch();
		if (op == 0xfd)
			prefixed_op(fetch());
		else
			main_op(op);
	} while (lh5801_icount > 0);
	return cycles - lh5801_icount;
}

uint8_t input_port() { return (L.config != nullptr && L.config->in != nullptr) ? uint8_t(L.config->in()) : 0; }

void lh5801_set_info(uint32_t state, cpu_info_value *info)
{
	const uint16_t w = uint16_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: case CPUINFO_INT_REGISTER + LH5801_S: L.S = w; break;
		case CPUINFO_INT_PC: case CPUINFO_INT_REGISTER + LH5801_P: L.P = w; break;
		case CPUINFO_INT_REGISTER + LH5801_T: L.T = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + LH5801_U: L.U = w; break;
		case CPUINFO_INT_REGISTER + LH5801_X: L.X = w; break;
		case CPUINFO_INT_REGISTER + LH5801_Y: L.Y = w; break;
		case CPUINFO_INT_REGISTER + LH5801_TM: L.TM = uint32_t(info->i); break;
		case CPUINFO_INT_REGISTER + LH5801_BF: L.BF = uint32_t(info->i); break;
		case CPUINFO_INT_REGISTER + LH5801_PU: L.PU = uint32_t(info->i); break;
		case CPUINFO_INT_REGISTER + LH5801_PV: L.PV = uint32_t(info->i); break;
		case CPUINFO_INT_REGISTER + LH5801_DP: L.DP = uint32_t(info->i); break;
		default: break;
	}
}

char *flags_text(char *text)
{
	static const char letters[] = "HVZIC";
	for (int bit = 7; bit >= 0; bit--)
		text[7 - bit] = (bit >= 5) ? ((L.T >> bit) & 1 ? '1' : '0') : ((L.T >> bit) & 1 ? letters[4 - bit] : '.');
	text[8] = 0;
	return text;
}

// Register texts go into a fresh buffer whose address is the answer.
void register_text(cpu_info_value *info, const char *format, unsigned value)
{
	info->s = cpuintrf_temp_str();
	snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, format, value);
}

}   // anonymous namespace

void lh5801_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(lh5801_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 5; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 19; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = L.S; break;
		case CPUINFO_INT_PC: info->i = L.P; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = L.oldpc; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = 0; break;
		case CPUINFO_INT_REGISTER + LH5801_T: info->i = L.T; break;
		case CPUINFO_INT_REGISTER + LH5801_P: info->i = L.P; break;
		case CPUINFO_INT_REGISTER + LH5801_S: info->i = L.S; break;
		case CPUINFO_INT_REGISTER + LH5801_U: info->i = L.U; break;
		case CPUINFO_INT_REGISTER + LH5801_X: info->i = L.X; break;
		case CPUINFO_INT_REGISTER + LH5801_Y: info->i = L.Y; break;
		case CPUINFO_INT_REGISTER + LH5801_TM: info->i = L.TM; break;
		case CPUINFO_INT_REGISTER + LH5801_IN: info->i = input_port(); break;
		case CPUINFO_INT_REGISTER + LH5801_BF: info->i = L.BF; break;
		case CPUINFO_INT_REGISTER + LH5801_PU: info->i = L.PU; break;
		case CPUINFO_INT_REGISTER + LH5801_PV: info->i = L.PV; break;
		case CPUINFO_INT_REGISTER + LH5801_DP: info->i = L.DP; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(lh5801_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(lh5801_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(lh5801_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(lh5801_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(lh5801_reset); break;
		case CPUINFO_PTR_EXIT: info->f = nullptr; break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(lh5801_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &lh5801_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("LH5801"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("LH5801"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0alpha"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/lh5801/lh5801.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS: info->s = flags_text(cpuintrf_temp_str()); break;
		case CPUINFO_STR_REGISTER + LH5801_T: register_text(info, "T:%02X", L.T); break;
		case CPUINFO_STR_REGISTER + LH5801_P: register_text(info, "P:%04X", L.P); break;
		case CPUINFO_STR_REGISTER + LH5801_S: register_text(info, "S:%04X", L.S); break;
		case CPUINFO_STR_REGISTER + LH5801_U: register_text(info, "U:%04X", L.U); break;
		case CPUINFO_STR_REGISTER + LH5801_X: register_text(info, "X:%04X", L.X); break;
		case CPUINFO_STR_REGISTER + LH5801_Y: register_text(info, "Y:%04X", L.Y); break;
		case CPUINFO_STR_REGISTER + LH5801_A: register_text(info, "A:%02X", L.A); break;
		case CPUINFO_STR_REGISTER + LH5801_TM: register_text(info, "TM:%03X", L.TM); break;
		case CPUINFO_STR_REGISTER + LH5801_IN: register_text(info, "IN:%02X", input_port()); break;
		case CPUINFO_STR_REGISTER + LH5801_BF: register_text(info, "BF:%04X", L.BF); break;
		case CPUINFO_STR_REGISTER + LH5801_PU: register_text(info, "PU:%04X", L.PU); break;
		case CPUINFO_STR_REGISTER + LH5801_PV: register_text(info, "PV:%04X", L.PV); break;
		case CPUINFO_STR_REGISTER + LH5801_DP: register_text(info, "DP:%04X", L.DP); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_LH5801, lh5801_get_info);
