// Saturn CPU core: nibble fetches, the decoding tree, control flow, memory transfers and
// the field-selected arithmetic, logic, shifts and tests.
#include "saturn.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "memory.h"

int32_t saturn_icount;

namespace {

saturn_regs S;

const char credits_saturn[] = "Saturn core: nibble-serial 4-bit CPU with 64-bit registers";

/***************************************************************************
    NIBBLES, FETCHES AND THE RETURN STACK
***************************************************************************/

inline unsigned nib(int r, int i) { return unsigned(S.reg[r] >> (4 * i)) & 15; }
inline void set_nib(int r, int i, unsigned v)
{
	const int sh = 4 * i;
	S.reg[r] = (S.reg[r] & ~(uint64_t(15) << sh)) | (uint64_t(v & 15) << sh);
}
inline uint32_t afield(int r) { return uint32_t(S.reg[r]) & 0xfffff; }
inline void set_afield(int r, uint32_t v) { S.reg[r] = (S.reg[r] & ~uint64_t(0xfffff)) | (v & 0xfffff); }

// An opcode nibble: the whole byte, so that a byte above 15 selects nothing.
inline unsigned op_nibble()
{
	saturn_icount -= 3;
	return opcode_read8(S.pc++);
}

inline unsigned arg_nibble()
{
	saturn_icount -= 3;
	return operand_read8(S.pc++) & 15;
}

// count operand nibbles, least significant first
inline uint32_t arg_nibbles(int count)
{
	uint32_t v = 0;
	for (int i = 0; i < count; i++)
		v |= arg_nibble() << (4 * i);
	return v;
}

inline void jump(uint32_t address)
{
	S.pc = address & 0xfffff;
	memory_set_opbase(S.pc);
}

void push(uint32_t v)
{
	for (int i = 7; i > 0; i--)
		S.rstk[i] = S.rstk[i - 1];
	S.rstk[0] = v;
	S.stack_depth++;
}

uint32_t pop()
{
	const uint32_t v = S.rstk[0];
	for (int i = 0; i < 7; i++)
		S.rstk[i] = S.rstk[i + 1];
	S.rstk[7] = 0;
	S.stack_depth--;
	return v;
}

inline void ret() { jump(pop()); }

uint8_t read_data(uint32_t address)
{
	const uint8_t v = program_read_byte_8(address);
	if (S.config != nullptr && S.config->data_read_hook != nullptr)
		S.config->data_read_hook(address, v);
	return v;
}

// The GOYES / RTNYES tail of a test: the carry has been set.
void goyes()
{
	const uint32_t at = S.pc;
	const int8_t offset = int8_t(arg_nibbles(2));
	if (!S.carry)
		return;
	if (offset == 0)
		ret();
	else
		jump(at + offset);
}

/***************************************************************************
    FIELDS
***************************************************************************/

struct field { int begin, count; };

// Selector tables with -1 in the rows that select nothing; rows 0 and 1 (P and WP)
// are made from P.
constexpr int8_t field_begin8[8] = { -1, -1, 2, 0, 15, 3, 0, 0 };
constexpr int8_t field_count8[8] = { -1, -1, 1, 3, 1, 12, 2, 16 };
constexpr int8_t field_begin_hi[16] = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 0, 15, 3, 0, 0 };
constexpr int8_t field_count_hi[16] = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 3, 1, 12, 2, 16 };
constexpr int8_t field_begin_misc[16] = { -1, -1, 2, 0, 15, 3, 0, 0, -1, -1, -1, -1, -1, -1, -1, 0 };
constexpr int8_t field_count_misc[16] = { -1, -1, 1, 3, 1, 12, 2, 16, -1, -1, -1, -1, -1, -1, -1, 5 };

bool field_from(unsigned f, const int8_t *begin, const int8_t *count, field &out)
{
	if (f == 0) { out = { S.p, 1 }; return true; }
	if (f == 1) { out = { 0, S.p + 1 }; return true; }
	if (begin[f] < 0)
		return false;
	out = { begin[f], count[f] };
	return true;
}

// Groups 9, A and B: f below 8 from the 8-entry tables, from 8 as field f - 8.
bool field_group(unsigned f, field &out)
{
	if (f >= 16)
		return false;
	if (f < 8)
		return field_from(f, field_begin8, field_count8, out);
	if (f == 8 || f == 9)
		return field_from(f - 8, field_begin8, field_count8, out);
	return field_from(f, field_begin_hi, field_count_hi, out);
}

// 0E, 15x, 818, 819 and 81A: rows 2-7 and 15 (the A field).
bool field_misc(unsigned f, field &out)
{
	return f < 16 && field_from(f, field_begin_misc, field_count_misc, out);
}

constexpr field FIELD_A = { 0, 5 };

constexpr int left_reg[8] = { SATURN_REG_A, SATURN_REG_B, SATURN_REG_C, SATURN_REG_D, SATURN_REG_B, SATURN_REG_C, SATURN_REG_A, SATURN_REG_C };
constexpr int right_reg[8] = { SATURN_REG_B, SATURN_REG_C, SATURN_REG_A, SATURN_REG_C, SATURN_REG_A, SATURN_REG_B, SATURN_REG_C, SATURN_REG_D };

/***************************************************************************
    FIELD OPERATIONS (each charges 2 cycles per nibble it processes)
***************************************************************************/

// dst = x + y over the field; carry out of the top digit
void f_add(int dst, int x, int y, field fl)
{
	unsigned c = 0;
	for (int i = fl.begin; i < fl.begin + fl.count; i++)
	{
		unsigned s = nib(x, i) + nib(y, i) + c;
		c = s > 15;
		set_nib(dst, i, s);
	}
	S.carry = c;
	saturn_icount -= 2 * fl.count;
}

// dst = x - y over the field; carry is the borrow out of the top digit
void f_sub(int dst, int x, int y, field fl)
{
	unsigned b = 0;
	for (int i = fl.begin; i < fl.begin + fl.count; i++)
	{
		int d = int(nib(x, i)) - int(nib(y, i)) - int(b);
		b = d < 0;
		set_nib(dst, i, unsigned(d + 16));
	}
	S.carry = b;
	saturn_icount -= 2 * fl.count;
}

// r += value (1-16); stops at the first digit that carries nothing on
void f_add_const(int r, unsigned value, field fl, bool full_cost)
{
	unsigned c = value;
	int done = 0;
	for (int i = fl.begin; i < fl.begin + fl.count && c != 0; i++)
	{
		unsigned s = nib(r, i) + c;
		set_nib(r, i, s);
		c = s >> 4;
		done++;
	}
	S.carry = c != 0;
	saturn_icount -= 2 * (full_cost ? fl.count : done);
}

// r -= value (1-16); stops at the first digit that borrows nothing
void f_sub_const(int r, unsigned value, field fl, bool full_cost)
{
	unsigned b = value;
	int done = 0;
	for (int i = fl.begin; i < fl.begin + fl.count && b != 0; i++)
	{
		int d = int(nib(r, i)) - int(b);
		b = 0;
		while (d < 0) { d += 16; b++; }
		set_nib(r, i, unsigned(d));
		done++;
	}
	S.carry = b != 0;
	saturn_icount -= 2 * (full_cost ? fl.count : done);
}

void f_neg2(int r, field fl)
{
	bool nonzero = false;
	unsigned b = 0;
	for (int i = fl.begin; i < fl.begin + fl.count; i++)
	{
		const unsigned v = nib(r, i);
		nonzero |= v != 0;
		int d = 0 - int(v) - int(b);
		b = d < 0;
		set_nib(r, i, unsigned(d + 16));
	}
	S.carry = nonzero;
	saturn_icount -= 2 * fl.count;
}

void f_neg1(int r, field fl)
{
	for (int i = fl.begin; i < fl.begin + fl.count; i++)
		set_nib(r, i, 15 - nib(r, i));
	S.carry = 0;
	saturn_icount -= 2 * fl.count;
}

enum class fop { clear, copy, exchange, and_, or_ };

template<fop OP> void f_digitwise(int dst, int src, field fl)
{
	for (int i = fl.begin; i < fl.begin + fl.count; i++)
	{
		const unsigned d = nib(dst, i), s = nib(src, i);
		switch (OP)
		{
			case fop::clear: set_nib(dst, i, 0); break;
			case fop::copy: set_nib(dst, i, s); break;
			case fop::exchange: set_nib(dst, i, s); set_nib(src, i, d); break;
			case fop::and_: set_nib(dst, i, d & s); break;
			case fop::or_: set_nib(dst, i, d | s); break;
		}
	}
	saturn_icount -= 2 * fl.count;
}

void f_shift_left(int r, field fl)
{
	for (int i = fl.begin + fl.count - 1; i > fl.begin; i--)
		set_nib(r, i, nib(r, i - 1));
	set_nib(r, fl.begin, 0);
	saturn_icount -= 2 * fl.count;
}

void f_shift_right(int r, field fl)
{
	if (nib(r, fl.begin) != 0)
		S.hst |= 4;
	for (int i = fl.begin; i < fl.begin + fl.count - 1; i++)
		set_nib(r, i, nib(r, i + 1));
	set_nib(r, fl.begin + fl.count - 1, 0);
	saturn_icount -= 2 * fl.count;
}

// one bit right over the field as one number
void f_shift_right_bit(int r, field fl)
{
	unsigned in = 0;
	for (int i = fl.begin + fl.count - 1; i >= fl.begin; i--)
	{
		const unsigned v = nib(r, i);
		set_nib(r, i, (v >> 1) | (in << 3));
		in = v & 1;
	}
	if (in)
		S.hst |= 4;
	saturn_icount -= 2 * fl.count;
}

enum class test { eq, ne, zero, nonzero, gt, lt, ge, le };

// Sets carry from the test; digits are compared from the top down, 2 cycles for each
// pair found equal (or zero) before the result is decided.
void f_test(test t, int x, int y, field fl)
{
	int top = fl.begin + fl.count - 1, i = top;
	const bool against_zero = t == test::zero || t == test::nonzero;
	for (; i >= fl.begin; i--)
	{
		const unsigned b = against_zero ? 0 : nib(y, i);
		if (nib(x, i) != b)
			break;
	}
	saturn_icount -= 2 * (top - i);
	const bool equal = i < fl.begin;
	const bool greater = !equal && nib(x, i) > (against_zero ? 0 : nib(y, i));
	bool r = false;
	switch (t)
	{
		case test::eq: case test::zero: r = equal; break;
		case test::ne: case test::nonzero: r = !equal; break;
		case test::gt: r = greater; break;
		case test::lt: r = !equal && !greater; break;
		case test::ge: r = equal || greater; break;
		case test::le: r = equal || !greater; break;
	}
	S.carry = r;
}

/***************************************************************************
    INSTRUCTION GROUPS
***************************************************************************/

// Tests of group 9 (field f) and 8A / 8B (A field), then GOYES.
void group_test(bool high, unsigned x, field fl)
{
	const int k = x & 3;
	static constexpr test low_tests[4] = { test::eq, test::ne, test::zero, test::nonzero };
	static constexpr test high_tests[4] = { test::gt, test::lt, test::ge, test::le };
	const test t = high ? high_tests[x >> 2] : low_tests[x >> 2];
	if (t == test::zero || t == test::nonzero)
		f_test(t, left_reg[k], left_reg[k], fl);
	else
		f_test(t, left_reg[k], right_reg[k], fl);
	goyes();
}

// Group A with f below 8, and C (A field).
void group_add(unsigned x, field fl)
{
	const int k = x & 3;
	switch (x >> 2)
	{
		case 0: f_add(left_reg[k], left_reg[k], right_reg[k], fl); break;
		case 1: f_add(left_reg[k], left_reg[k], left_reg[k], fl); break;
		case 2: f_add(left_reg[k + 4], left_reg[k + 4], right_reg[k + 4], fl); break;
		case 3: f_sub_const(left_reg[k], 1, fl, false); break;
	}
}

// Group A with f from 8, and D (A field).
void group_move(unsigned x, field fl)
{
	const int k = x & 3;
	switch (x >> 2)
	{
		case 0: f_digitwise<fop::clear>(left_reg[k], left_reg[k], fl); break;
		case 1: f_digitwise<fop::copy>(left_reg[k], right_reg[k], fl); break;
		case 2: f_digitwise<fop::copy>(left_reg[k + 4], right_reg[k + 4], fl); break;
		case 3: f_digitwise<fop::exchange>(left_reg[k], right_reg[k], fl); break;
	}
}

// Group B with f below 8, and E (A field).
void group_sub(unsigned x, field fl)
{
	const int k = x & 3;
	switch (x >> 2)
	{
		case 0: f_sub(left_reg[k], left_reg[k], right_reg[k], fl); break;
		case 1: f_add_const(left_reg[k], 1, fl, false); break;
		case 2: f_sub(left_reg[k + 4], left_reg[k + 4], right_reg[k + 4], fl); break;
		case 3: f_sub(left_reg[k], right_reg[k], left_reg[k], fl); break;
	}
}

// Group B with f from 8, and F (A field).
void group_shift(unsigned x, field fl)
{
	const int r = SATURN_REG_A + int(x & 3);
	switch (x >> 2)
	{
		case 0: f_shift_left(r, fl); break;
		case 1: f_shift_right(r, fl); break;
		case 2: f_neg2(r, fl); break;
		case 3: f_neg1(r, fl); break;
	}
}

// Loads and stores through D0/D1 (5 cycles per nibble).
void transfer(unsigned x, field fl)
{
	const int r = (x & 4) ? SATURN_REG_C : SATURN_REG_A;
	const uint32_t base = S.d[x & 1];
	for (int i = 0; i < fl.count; i++)
	{
		if (x & 2)
			set_nib(r, fl.begin + i, read_data(base + i));
		else
			program_write_byte_8(base + i, uint8_t(nib(r, fl.begin + i)));
	}
	saturn_icount -= 5 * fl.count;
}

// LC and LA: n+1 nibbles from nibble P upwards, wrapping at 15.
void load_constant(int r)
{
	const unsigned n = arg_nibble();
	for (unsigned i = 0; i <= n; i++)
		set_nib(r, (S.p + i) & 15, arg_nibble());
}

void group0()
{
	const unsigned op = op_nibble();
	switch (op)
	{
		case 0x0: S.hst |= 1; ret(); break;
		case 0x1: case 0xf: ret(); break;
		case 0x2: S.carry = 1; ret(); break;
		case 0x3: S.carry = 0; ret(); break;
		case 0x4: S.decimal = 0; break;
		case 0x5: S.decimal = 1; break;
		case 0x6: push(afield(SATURN_REG_C)); break;
		case 0x7: set_afield(SATURN_REG_C, pop()); break;
		case 0x8: S.st = 0; break;
		case 0x9: S.reg[SATURN_REG_C] = (S.reg[SATURN_REG_C] & ~uint64_t(0xfff)) | (S.st & 0xfff); break;
		case 0xa: S.st = uint16_t((S.st & 0xf000) | (S.reg[SATURN_REG_C] & 0xfff)); break;
		case 0xb:
		{
			const uint16_t st = S.st;
			S.st = uint16_t((st & 0xf000) | (S.reg[SATURN_REG_C] & 0xfff));
			S.reg[SATURN_REG_C] = (S.reg[SATURN_REG_C] & ~uint64_t(0xfff)) | (st & 0xfff);
			break;
		}
		case 0xc: S.carry = S.p == 15; S.p = (S.p + 1) & 15; break;
		case 0xd: S.carry = S.p == 0; S.p = (S.p - 1) & 15; break;
		case 0xe:
		{
			const unsigned f = op_nibble();
			if (f >= 16)
				break;
			const unsigned o = op_nibble();
			field fl;
			if (o < 16 && field_misc(f, fl))
			{
				if (o < 8)
					f_digitwise<fop::and_>(left_reg[o], right_reg[o], fl);
				else
					f_digitwise<fop::or_>(left_reg[o - 8], right_reg[o - 8], fl);
			}
			break;
		}
		default: break;
	}
}

void group1()
{
	const unsigned op = op_nibble();
	switch (op)
	{
		case 0x0: case 0x1: case 0x2:
		{
			const unsigned x = op_nibble();
			if (x >= 16 || (x & 7) > 4)
				break;
			const int rr = SATURN_REG_R0 + int(x & 7);
			const int r = (x & 8) ? SATURN_REG_C : SATURN_REG_A;
			if (op == 0)
				S.reg[rr] = S.reg[r];
			else if (op == 1)
				S.reg[r] = S.reg[rr];
			else
				std::swap(S.reg[r], S.reg[rr]);
			saturn_icount -= 32;
			break;
		}
		case 0x3:
		{
			const unsigned x = op_nibble();
			if (x >= 16)
				break;
			const int r = (x & 4) ? SATURN_REG_C : SATURN_REG_A;
			uint32_t &d = S.d[x & 1];
			const uint32_t mask = (x & 8) ? 0xffff : 0xfffff;
			const uint32_t old = d;
			d = (d & ~mask) | (uint32_t(S.reg[r]) & mask);
			if (x & 2)
				S.reg[r] = (S.reg[r] & ~uint64_t(mask)) | (old & mask);
			break;
		}
		case 0x4:
		{
			const unsigned x = op_nibble();
			if (x < 16)
				transfer(x & 7, (x & 8) ? field{ 0, 2 } : FIELD_A);
			break;
		}
		case 0x5:
		{
			const unsigned x = op_nibble();
			if (x >= 16)
				break;
			field fl;
			if (x >= 8)
				transfer(x & 7, field{ 0, int(arg_nibble()) + 1 });
			else
			{
				const unsigned f = op_nibble();
				if (field_misc(f, fl))
					transfer(x, fl);
			}
			break;
		}
		case 0x6: case 0x7: case 0x8: case 0xc:
		{
			uint32_t &d = S.d[(op == 0x7 || op == 0xc) ? 1 : 0];
			const uint32_t n = arg_nibble() + 1;
			if (op == 0x6 || op == 0x7)
			{
				const uint32_t sum = d + n;
				S.carry = sum > 0xfffff;
				d = sum & 0xfffff;
			}
			else
			{
				S.carry = d < n;
				d = (d - n) & 0xfffff;
			}
			break;
		}
		case 0x9: case 0xa: case 0xb: case 0xd: case 0xe: case 0xf:
		{
			static constexpr int counts[4] = { 2, 4, 5, 0 };
			const int count = counts[(op & 3) - 1];
			const uint32_t mask = (count == 5) ? 0xfffff : (1u << (4 * count)) - 1;
			uint32_t &d = S.d[op >= 0xd ? 1 : 0];
			d = (d & ~mask) | arg_nibbles(count);
			break;
		}
		default: break;
	}
}

void group80()
{
	const saturn_config *cfg = S.config;
	const unsigned op = op_nibble();
	switch (op)
	{
		case 0x0: S.out = (S.out & 0xff0) | nib(SATURN_REG_C, 0); if (cfg && cfg->write_out) cfg->write_out(S.out); break;
		case 0x1: S.out = uint32_t(S.reg[SATURN_REG_C]) & 0xfff; if (cfg && cfg->write_out) cfg->write_out(S.out); break;
		case 0x2: case 0x3:
			if (cfg && cfg->read_in)
			{
				const int r = op == 2 ? SATURN_REG_A : SATURN_REG_C;
				S.reg[r] = (S.reg[r] & ~uint64_t(0xffff)) | cfg->read_in();
			}
			break;
		case 0x4: if (cfg && cfg->bus_unconfigure) cfg->bus_unconfigure(afield(SATURN_REG_C)); break;
		case 0x5: if (cfg && cfg->bus_configure) cfg->bus_configure(afield(SATURN_REG_C)); break;
		case 0x6: if (cfg && cfg->read_chip_id) set_afield(SATURN_REG_C, cfg->read_chip_id()); break;
		case 0x8:
		{
			const unsigned x = op_nibble();
			switch (x)
			{
				case 0x1: arg_nibble(); break;
				case 0x2: load_constant(SATURN_REG_A); break;
				case 0x4: case 0x5: case 0x8: case 0x9:
				{
					const int r = x < 8 ? SATURN_REG_A : SATURN_REG_C;
					const unsigned n = arg_nibble();
					if (x & 1)
						S.reg[r] |= uint64_t(1) << n;
					else
						S.reg[r] &= ~(uint64_t(1) << n);
					break;
				}
				case 0x6: case 0x7: case 0xa: case 0xb:
				{
					const int r = x < 8 ? SATURN_REG_A : SATURN_REG_C;
					const unsigned bit = unsigned(S.reg[r] >> arg_nibble()) & 1;
					S.carry = bit == (x & 1);
					goyes();
					break;
				}
				case 0xc: case 0xe:
				{
					const uint32_t at = afield(x == 0xc ? SATURN_REG_A : SATURN_REG_C);
					uint32_t target = 0;
					for (int i = 0; i < 5; i++)
						target |= uint32_t(read_data(at + i) & 15) << (4 * i);
					saturn_icount -= 15;
					jump(target);
					break;
				}
				default: break;   // INTON, BUSCB, BUSCD, INTOFF, unassigned
			}
			break;
		}
		case 0x9:
		{
			const uint32_t sum = afield(SATURN_REG_C) + S.p + 1;
			S.carry = sum > 0xfffff;
			set_afield(SATURN_REG_C, sum);
			break;
		}
		case 0xa: if (cfg && cfg->bus_reset) cfg->bus_reset(); break;
		case 0xc: { const unsigned n = arg_nibble(); set_nib(SATURN_REG_C, n, S.p); break; }
		case 0xd: { const unsigned n = arg_nibble(); S.p = uint8_t(nib(SATURN_REG_C, n)); break; }
		case 0xf:
		{
			const unsigned n = arg_nibble();
			const uint8_t p = S.p;
			S.p = uint8_t(nib(SATURN_REG_C, n));
			set_nib(SATURN_REG_C, n, p);
			break;
		}
		default: break;   // SHUTDN, BUSCC, SREQ, unassigned
	}
}

void group81()
{
	const unsigned op = op_nibble();
	if (op >= 16)
		return;
	if (op < 8)
	{
		// nibble rotates of the whole register
		const int r = SATURN_REG_A + int(op & 3);
		const uint64_t v = S.reg[r];
		if (op < 4)
			S.reg[r] = (v << 4) | (v >> 60);
		else
		{
			if (v & 15)
				S.hst |= 4;
			S.reg[r] = (v >> 4) | (v << 60);
		}
		saturn_icount -= 32;
		return;
	}
	if (op >= 0xc)
	{
		const int r = SATURN_REG_A + int(op & 3);
		if (S.reg[r] & 1)
			S.hst |= 4;
		S.reg[r] >>= 1;
		saturn_icount -= 4;
		return;
	}
	switch (op)
	{
		case 0x8:
		{
			const unsigned f = op_nibble();
			if (f >= 16)
				break;
			const unsigned r = op_nibble();
			if (r >= 16)
				break;
			const unsigned n = arg_nibble();
			field fl;
			if (!field_misc(f, fl))
				break;
			if (r < 4)
				f_add_const(SATURN_REG_A + int(r), n + 1, fl, true);
			else if (r >= 8 && r < 12)
				f_sub_const(SATURN_REG_A + int(r - 8), n + 1, fl, true);
			break;
		}
		case 0x9:
		{
			const unsigned f = op_nibble();
			if (f >= 16)
				break;
			const unsigned r = op_nibble();
			field fl;
			if (r >= 4 || !field_misc(f, fl))
				break;
			saturn_icount -= 2;
			f_shift_right_bit(SATURN_REG_A + int(r), fl);
			break;
		}
		case 0xa:
		{
			const unsigned f = op_nibble();
			if (f >= 16)
				break;
			const unsigned x = op_nibble();
			if (x >= 16)
				break;
			const unsigned r = op_nibble();
			field fl;
			if (x > 2 || r >= 16 || (r & 7) > 4 || !field_misc(f, fl))
				break;
			const int reg = (r & 8) ? SATURN_REG_C : SATURN_REG_A;
			const int rr = SATURN_REG_R0 + int(r & 7);
			if (x == 0)
				f_digitwise<fop::copy>(rr, reg, fl);
			else if (x == 1)
				f_digitwise<fop::copy>(reg, rr, fl);
			else
				f_digitwise<fop::exchange>(reg, rr, fl);
			break;
		}
		case 0xb:
		{
			const unsigned x = op_nibble();
			const int r = (x & 1) ? SATURN_REG_C : SATURN_REG_A;
			switch (x)
			{
				case 0x2: case 0x3: jump(afield(r)); break;
				case 0x4: case 0x5: set_afield(r, S.pc); break;
				case 0x6: case 0x7:
				{
					const uint32_t target = afield(r);
					set_afield(r, S.pc);
					jump(target);
					break;
				}
				default: break;
			}
			break;
		}
	}
}

void group8()
{
	const unsigned op = op_nibble();
	switch (op)
	{
		case 0x0: group80(); break;
		case 0x1: group81(); break;
		case 0x2: S.hst &= ~arg_nibble(); break;
		case 0x3: S.carry = (S.hst & arg_nibble()) == 0; goyes(); break;
		case 0x4: S.st &= uint16_t(~(1u << arg_nibble())); break;
		case 0x5: S.st |= uint16_t(1u << arg_nibble()); break;
		case 0x6: case 0x7: S.carry = ((S.st >> arg_nibble()) & 1) == (op & 1); goyes(); break;
		case 0x8: S.carry = S.p != arg_nibble(); goyes(); break;
		case 0x9: S.carry = S.p == arg_nibble(); goyes(); break;
		case 0xa: case 0xb:
		{
			const unsigned x = op_nibble();
			if (x < 16)
				group_test(op == 0xb, x, FIELD_A);
			break;
		}
		case 0xc: { const uint32_t at = S.pc; const int16_t off = int16_t(arg_nibbles(4)); saturn_icount -= 10; jump(at + off); break; }
		case 0xd: { const uint32_t a = arg_nibbles(5); saturn_icount -= 10; jump(a); break; }
		case 0xe: { const int16_t off = int16_t(arg_nibbles(4)); push(S.pc); jump(S.pc + off); break; }
		case 0xf: { const uint32_t a = arg_nibbles(5); push(S.pc); jump(a); break; }
		default: break;
	}
}

inline int32_t sign12(uint32_t v) { return (v & 0x800) ? int32_t(v) - 0x1000 : int32_t(v); }

void conditional_jump(bool taken)
{
	const uint32_t at = S.pc;
	const int8_t offset = int8_t(arg_nibbles(2));
	if (!taken)
		return;
	saturn_icount -= 10;
	if (offset == 0)
		ret();
	else
		jump(at + offset);
}

void step()
{
	const unsigned op = op_nibble();
	switch (op)
	{
		case 0x0: group0(); break;
		case 0x1: group1(); break;
		case 0x2: S.p = uint8_t(arg_nibble()); break;
		case 0x3: load_constant(SATURN_REG_C); break;
		case 0x4: conditional_jump(S.carry != 0); break;
		case 0x5: conditional_jump(S.carry == 0); break;
		case 0x6: { const uint32_t at = S.pc; const int32_t off = sign12(arg_nibbles(3)); saturn_icount -= 10; jump(at + off); break; }
		case 0x7: { const int32_t off = sign12(arg_nibbles(3)); push(S.pc); jump(S.pc + off); break; }
		case 0x8: group8(); break;
		case 0x9: case 0xa: case 0xb:
		{
			const unsigned f = op_nibble();
			if (f >= 16)
				break;
			const unsigned x = op_nibble();
			field fl;
			if (x >= 16 || !field_group(f, fl))
				break;
			if (op == 0x9)
				group_test(f >= 8, x, fl);
			else if (op == 0xa)
				f < 8 ? group_add(x, fl) : group_move(x, fl);
			else
				f < 8 ? group_sub(x, fl) : group_shift(x, fl);
			break;
		}
		case 0xc: case 0xd: case 0xe: case 0xf:
		{
			const unsigned x = op_nibble();
			if (x >= 16)
				break;
			switch (op)
			{
				case 0xc: group_add(x, FIELD_A); break;
				case 0xd: group_move(x, FIELD_A); break;
				case 0xe: group_sub(x, FIELD_A); break;
				case 0xf: group_shift(x, FIELD_A); break;
			}
			break;
		}
		default: break;
	}
}

void take_interrupt()
{
	saturn_icount -= 7;
	push(S.pc);
	S.pc = 0x0000f;
	if (S.irq_callback != nullptr)
		S.irq_callback(0);
	memory_set_opbase(S.pc);
	S.pending_irq = 0;
}

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

int saturn_execute(int cycles)
{
	saturn_icount = cycles;
	memory_set_opbase(S.pc);
	do
	{
		S.oldpc = S.pc;
		if (S.pending_irq)
			take_interrupt();
		step();
		if (S.after_cb)
		{
			S.after_cb = 0;
			if (S.irq_state)
				S.pending_irq = 1;
		}
		else if (S.pending_irq)
			take_interrupt();
	} while (saturn_icount > 0);
	return cycles - saturn_icount;
}

// A CPU starts from a cleared record, so nothing of an earlier machine's run carries over.
void saturn_init(int, int, const void *config, cpu_irq_callback)
{
	memset(&S, 0, sizeof(S));
	S.config = static_cast<const saturn_config *>(config);
}

void saturn_reset()
{
	S.pc = 0;
	S.stack_depth = 0;
	memory_set_opbase(0);
}

void saturn_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void saturn_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&S, src, sizeof(S));
	memory_set_opbase(S.pc);
}

void saturn_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t v = uint32_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: S.stack_depth = int32_t(v); break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + SATURN_PC: S.pc = v; memory_set_opbase(S.pc); break;
		case CPUINFO_INT_INPUT_STATE + 28: S.nmi_state = uint8_t(v); break;
		case CPUINFO_INT_INPUT_STATE + 29: S.irq_state = v; break;
		case CPUINFO_INT_REGISTER + SATURN_D0: S.d[0] = v; break;
		case CPUINFO_INT_REGISTER + SATURN_D1: S.d[1] = v; break;
		// P indexes nibbles: kept to 0-15 so that field shifts stay inside 64 bits
		case CPUINFO_INT_REGISTER + SATURN_P: S.p = uint8_t(v & 15); break;
		case CPUINFO_INT_REGISTER + SATURN_IN: S.in = uint16_t(v); break;
		case CPUINFO_INT_REGISTER + SATURN_OUT: S.out = v; break;
		case CPUINFO_INT_REGISTER + SATURN_CARRY: S.carry = v; break;
		case CPUINFO_INT_REGISTER + SATURN_ST: S.st = uint16_t(v); break;
		case CPUINFO_INT_REGISTER + SATURN_HST: S.hst = v; break;
		default:
			if (state >= CPUINFO_INT_REGISTER + SATURN_RSTK0 && state <= CPUINFO_INT_REGISTER + SATURN_RSTK7)
				S.rstk[state - (CPUINFO_INT_REGISTER + SATURN_RSTK0)] = v;
			break;
	}
}

void reg_text(cpu_info_value *info, const char *label, uint64_t v)
{
	if (info->s != nullptr)
		snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%s%.8x %.8x", label, unsigned(v), unsigned(v >> 32));
}

}   // anonymous namespace

void saturn_get_info(uint32_t state, cpu_info_value *info)
{
	constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
	constexpr int DATA = ADDRESS_SPACE_DATA;
	constexpr int IO = ADDRESS_SPACE_IO;
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(saturn_regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 20; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 21; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA:
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 20; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;

		case CPUINFO_INT_SP: info->i = S.stack_depth; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + SATURN_PC: info->i = S.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = S.oldpc; break;
		case CPUINFO_INT_INPUT_STATE + 28: info->i = S.nmi_state; break;
		case CPUINFO_INT_INPUT_STATE + 29: info->i = S.irq_state; break;
		case CPUINFO_INT_REGISTER + SATURN_D0: info->i = S.d[0]; break;
		case CPUINFO_INT_REGISTER + SATURN_D1: info->i = S.d[1]; break;
		case CPUINFO_INT_REGISTER + SATURN_P: info->i = S.p; break;
		case CPUINFO_INT_REGISTER + SATURN_IN: info->i = S.in; break;
		case CPUINFO_INT_REGISTER + SATURN_OUT: info->i = S.out; break;
		case CPUINFO_INT_REGISTER + SATURN_CARRY: info->i = S.carry; break;
		case CPUINFO_INT_REGISTER + SATURN_ST: info->i = S.st; break;
		case CPUINFO_INT_REGISTER + SATURN_HST: info->i = S.hst; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(saturn_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(saturn_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(saturn_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(saturn_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(saturn_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(saturn_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &saturn_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("Saturn"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Saturn"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0alpha"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/saturn/saturn.c"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_saturn); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c%c", S.decimal ? 'D' : '.', S.carry ? 'C' : '.');
			break;
		case CPUINFO_STR_REGISTER + SATURN_A: reg_text(info, "A: ", S.reg[SATURN_REG_A]); break;
		case CPUINFO_STR_REGISTER + SATURN_B: reg_text(info, "B: ", S.reg[SATURN_REG_B]); break;
		case CPUINFO_STR_REGISTER + SATURN_C: reg_text(info, "C: ", S.reg[SATURN_REG_C]); break;
		case CPUINFO_STR_REGISTER + SATURN_D: reg_text(info, "D: ", S.reg[SATURN_REG_D]); break;
		case CPUINFO_STR_REGISTER + SATURN_R0: reg_text(info, "R0:", S.reg[0]); break;
		case CPUINFO_STR_REGISTER + SATURN_R1: reg_text(info, "R1:", S.reg[1]); break;
		case CPUINFO_STR_REGISTER + SATURN_R2: reg_text(info, "R2:", S.reg[2]); break;
		case CPUINFO_STR_REGISTER + SATURN_R3: reg_text(info, "R3:", S.reg[3]); break;
		case CPUINFO_STR_REGISTER + SATURN_R4: reg_text(info, "R4:", S.reg[4]); break;
		case CPUINFO_STR_REGISTER + SATURN_PC: cpuinfo_set_text(info, "PC:   %.5x", S.pc); break;
		case CPUINFO_STR_REGISTER + SATURN_D0: cpuinfo_set_text(info, "D0:   %.5x", S.d[0]); break;
		case CPUINFO_STR_REGISTER + SATURN_D1: cpuinfo_set_text(info, "D1:   %.5x", S.d[1]); break;
		case CPUINFO_STR_REGISTER + SATURN_P: cpuinfo_set_text(info, "P:%x", S.p); break;
		case CPUINFO_STR_REGISTER + SATURN_IN: cpuinfo_set_text(info, "IN:%.4x", S.in); break;
		case CPUINFO_STR_REGISTER + SATURN_OUT: cpuinfo_set_text(info, "OUT:%.3x", S.out); break;
		case CPUINFO_STR_REGISTER + SATURN_CARRY: cpuinfo_set_text(info, "Carry: %d", S.carry); break;
		case CPUINFO_STR_REGISTER + SATURN_ST: cpuinfo_set_text(info, "ST:%.4x", S.st); break;
		case CPUINFO_STR_REGISTER + SATURN_HST: cpuinfo_set_text(info, "HST:%x", S.hst); break;
		case CPUINFO_STR_REGISTER + SATURN_IRQ_STATE: cpuinfo_set_text(info, "IRQ:%.4x", S.pending_irq); break;
		default:
			if (state >= CPUINFO_INT_REGISTER + SATURN_RSTK0 && state <= CPUINFO_INT_REGISTER + SATURN_RSTK7)
				info->i = S.rstk[state - (CPUINFO_INT_REGISTER + SATURN_RSTK0)];
			else if (state >= CPUINFO_STR_REGISTER + SATURN_RSTK0 && state <= CPUINFO_STR_REGISTER + SATURN_RSTK7 && info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "RSTK%u:%.5x", state - (CPUINFO_STR_REGISTER + SATURN_RSTK0), S.rstk[state - (CPUINFO_STR_REGISTER + SATURN_RSTK0)]);
			break;
	}
}

CPU_TYPE_REGISTRATION(CPU_SATURN, saturn_get_info);
