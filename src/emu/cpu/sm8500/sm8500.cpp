// Sharp SM8500 core. Addresses 0-15 reach the register window in internal RAM, every
// other byte goes through the program space one byte at a time. One switch decodes
// the opcodes; groups that differ only in a register, bit or condition number share
// a case and take the number from the opcode's low bits.
#include "sm8500.h"

#include <cstring>

#include "kivo.h"
#include "memory.h"

int32_t sm8500_icount;

namespace {

sm8500_regs st;
// The single context allows one SM8500 per machine: the CPU that holds it.
const running_machine *owner_machine;
int owner_index = -1;

const char *const credits_sm8500 = "Sharp SM8500 core by the kivo developers";

constexpr uint8_t FLAG_C = 0x80, FLAG_Z = 0x40, FLAG_S = 0x20, FLAG_V = 0x10;
constexpr uint8_t FLAG_D = 0x08, FLAG_H = 0x04, FLAG_B = 0x02, FLAG_I = 0x01;

constexpr uint8_t pair_index_table[8] = { 0, 8, 2, 10, 4, 12, 6, 14 };

/***************************************************************************
    BUS, STACK AND REGISTERS
***************************************************************************/

inline uint8_t rb(uint32_t a)
{
	a &= 0xffff;
	return a < 16 ? st.register_base[a] : program_read_byte_8(a);
}

inline void wb(uint32_t a, uint8_t v)
{
	a &= 0xffff;
	if (a < 16)
		st.register_base[a] = v;
	else
		program_write_byte_8(a, v);
}

inline uint16_t rw(uint32_t a)
{
	uint8_t hi = rb(a);
	return uint16_t(hi << 8 | rb(a + 1));
}

inline void ww(uint32_t a, uint16_t v)
{
	wb(a, uint8_t(v >> 8));
	wb(a + 1, uint8_t(v));
}

inline uint8_t fetch()
{
	uint8_t v = rb(st.PC);
	st.PC = uint16_t(st.PC + 1);
	return v;
}

inline uint16_t fetchw()
{
	uint8_t hi = fetch();
	return uint16_t(hi << 8 | fetch());
}

inline void step_sp(int delta)
{
	st.SP = uint16_t(st.SP + delta);
	if (!(st.SYS & 0x40))
		st.SP &= 0xff;
}

inline void push(uint8_t v)
{
	step_sp(-1);
	wb(st.SP, v);
}

inline uint8_t pop()
{
	uint8_t v = rb(st.SP);
	step_sp(1);
	return v;
}

inline void pushw(uint16_t v)
{
	push(uint8_t(v));
	push(uint8_t(v >> 8));
}

inline uint16_t popw()
{
	uint8_t hi = pop();
	return uint16_t(hi << 8 | pop());
}

inline bool sp16() { return (st.SYS & 0x40) != 0; }
inline int stk(int with16, int with8) { return sp16() ? with16 : with8; }

inline void set_ps0(uint8_t v)
{
	st.PS0 = v;
	st.register_base = st.internal_ram + (v & 0xf8);
}

inline void setf(uint8_t mask, bool on)
{
	st.PS1 = uint8_t(on ? st.PS1 | mask : st.PS1 & ~mask);
}

inline uint8_t carry() { return (st.PS1 & FLAG_C) ? 1 : 0; }

/***************************************************************************
    OPERATIONS
***************************************************************************/

// op: 0 CMP, 1 ADD, 2 SUB, 3 ADC, 4 SBC, 5 AND, 6 OR, 7 XOR; false for CMP (no result).
bool alu8(int op, uint8_t d, uint8_t s, uint8_t &out)
{
	op &= 7;
	uint32_t r;
	switch (op)
	{
		case 5: r = d & s; break;
		case 6: r = d | s; break;
		case 7: r = d ^ s; break;
		case 1: r = uint32_t(d) + s; break;
		case 3: r = uint32_t(d) + s + carry(); break;
		case 4: r = uint32_t(d) - s - carry(); break;
		default: r = uint32_t(d) - s; break;
	}
	const uint8_t R = uint8_t(r);
	setf(FLAG_Z, R == 0);
	setf(FLAG_S, R & 0x80);
	if (op >= 5)
	{
		setf(FLAG_C | FLAG_V, false);
		out = R;
		return true;
	}
	setf(FLAG_C, r > 0xff);
	if (op == 1)
		setf(FLAG_V, ((d ^ s ^ 0x80) & (d ^ r)) & 0x80);
	else
		setf(FLAG_V, ((d ^ s) & (d ^ r)) & 0x80);
	if (op == 0)
		return false;
	setf(FLAG_H, (d ^ s ^ r) & 0x10);
	setf(FLAG_D, op == 2 || op == 4);
	out = R;
	return true;
}

// op as alu8, on words.
bool alu16(int op, uint16_t d, uint16_t s, uint16_t &out)
{
	op &= 7;
	uint32_t r;
	switch (op)
	{
		case 5: r = d & s; break;
		case 6: r = d | s; break;
		case 7: r = d ^ s; break;
		case 1: r = uint32_t(d) + s; break;
		case 3: r = uint32_t(d) + s + carry(); break;
		case 4: r = uint32_t(d) - s - carry(); break;
		default: r = uint32_t(d) - s; break;
	}
	const uint16_t R = uint16_t(r);
	setf(FLAG_Z, R == 0);
	if (op >= 5)
	{
		setf(FLAG_V, false);
		out = R;
		return true;
	}
	setf(FLAG_C, r > 0xffff);
	setf(FLAG_S, R & 0x8000);
	setf(FLAG_V, ((d ^ s) & (d ^ r)) & 0x8000);
	if (op == 0)
		return false;
	setf(FLAG_H, (d ^ s ^ r) & 0x10);
	setf(FLAG_D, op == 2 || op == 4);
	out = R;
	return true;
}

uint8_t decimal_adjust(uint8_t v)
{
	const bool d = st.PS1 & FLAG_D, c = st.PS1 & FLAG_C, h = st.PS1 & FLAG_H;
	const bool low10 = (v & 0x0f) >= 10;
	uint32_t r = v;
	if (!d)
	{
		if (!c)
		{
			if (h || low10)
			{
				const bool big = h ? v >= 0xa0 : v >= 0x90;
				r = v + (big ? 0x66 : 0x06);
				if (big)
					st.PS1 |= FLAG_C;
			}
			else if (v >= 0xa0)
			{
				r = v + 0x60;
				st.PS1 |= FLAG_C;
			}
		}
		else
			r = v + ((h || low10) ? 0x66 : 0x60);
	}
	else if (!c)
		r = h ? v - 6 : v;
	else
		r = v - (h ? 0x66 : 0x60);
	const uint8_t R = uint8_t(r);
	setf(FLAG_Z, R == 0);
	setf(FLAG_S, R & 0x80);
	return R;
}

// One-operand byte operations, in opcode order 0x00-0x0D:
// CLR NEG COM RR RL RRC RLC SRL INC DEC SRA SLL DA SWAP.
uint8_t op1(int code, uint8_t v)
{
	uint8_t R;
	switch (code)
	{
		case 0: return 0;
		case 1:
			R = uint8_t(0 - v);
			setf(FLAG_C | FLAG_Z, R == 0);
			setf(FLAG_S, R & 0x80);
			setf(FLAG_V, R == 0x80);
			return R;
		case 2:
			R = uint8_t(~v);
			setf(FLAG_V, false);
			break;
		case 3:
		case 5:
			R = uint8_t(v >> 1 | (code == 3 ? (v & 1) << 7 : carry() << 7));
			setf(FLAG_C, v & 1);
			setf(FLAG_V, (v & 0x80) && !(R & 0x80));
			break;
		case 4:
		case 6:
			R = uint8_t(v << 1 | (code == 4 ? v >> 7 : carry()));
			setf(FLAG_C, v & 0x80);
			setf(FLAG_V, (v ^ R) & 0x80);
			break;
		case 7:
			R = uint8_t(v >> 1);
			setf(FLAG_C, v & 1);
			setf(FLAG_V, false);
			break;
		case 8:
			R = uint8_t(v + 1);
			setf(FLAG_V, v == 0xff);
			break;
		case 9:
			R = uint8_t(v - 1);
			setf(FLAG_V, v == 0x00);
			setf(FLAG_Z, v == 1);
			setf(FLAG_S, R & 0x80);
			return R;
		case 10:
			R = uint8_t(v >> 1 | (v & 0x80));
			setf(FLAG_C, v & 1);
			setf(FLAG_V, false);
			break;
		case 11:
			R = uint8_t(v << 1);
			setf(FLAG_C, v & 0x80);
			setf(FLAG_V, false);
			break;
		case 12: return decimal_adjust(v);
		default: return uint8_t(v << 4 | v >> 4);
	}
	setf(FLAG_Z, R == 0);
	setf(FLAG_S, R & 0x80);
	return R;
}

bool condition(int cc)
{
	const bool c = st.PS1 & FLAG_C, z = st.PS1 & FLAG_Z, s = st.PS1 & FLAG_S, v = st.PS1 & FLAG_V;
	bool t;
	switch (cc & 7)
	{
		case 0: t = false; break;
		case 1: t = s != v; break;
		case 2: t = z || s != v; break;
		case 3: t = c || z; break;
		case 4: t = v; break;
		case 5: t = s; break;
		case 6: t = z; break;
		default: t = c; break;
	}
	return (cc & 8) ? !t : t;   // codes 8-15 are the negations of 0-7
}

// The bit-logic result into B and Z, V cleared.
void bit_result(bool bit)
{
	st.PS1 &= uint8_t(~(FLAG_Z | FLAG_V | FLAG_B));
	st.PS1 |= bit ? FLAG_B : FLAG_Z;
}

void mult(uint32_t dst, uint16_t product)
{
	st.PS1 &= uint8_t(~(FLAG_Z | FLAG_V));
	ww(dst, product);
	setf(FLAG_Z, product == 0);
}

// Divides the pair at dst; false (V set, nothing written) on a zero divisor.
bool divide(uint32_t dst, uint8_t divisor, uint16_t &q)
{
	st.PS1 &= uint8_t(~(FLAG_Z | FLAG_V));
	if (divisor == 0)
	{
		st.PS1 |= FLAG_V;
		return false;
	}
	q = uint16_t(rw(dst) / divisor);
	return true;
}

/***************************************************************************
    ADDRESSING
***************************************************************************/

// Mode byte with an 8-bit index register (0x20-0x29); cyc gets the mode's column.
uint32_t mode_address8(uint8_t b, int &col)
{
	const int mode = b >> 6, idx = b & 7;
	const uint8_t v = rb(idx);
	switch (mode)
	{
		case 0: col = 0; return v;
		case 1: col = 1; wb(idx, uint8_t(v + 1)); return v;
		case 2:
		{
			const uint8_t n = fetch();
			col = idx ? 2 : 4;
			return idx ? uint32_t(n) + v : n;
		}
		default: col = 3; wb(idx, uint8_t(v - 1)); return v;
	}
}

// Mode byte with an index pair (0x30-0x3B).
uint32_t mode_address16(uint8_t b, int &col)
{
	const int mode = b >> 6, code = b & 7;
	const uint32_t pa = pair_index_table[code];
	const uint16_t v = rw(pa);
	switch (mode)
	{
		case 0: col = 0; return v;
		case 1: col = 1; ww(pa, uint16_t(v + 1)); return v;
		case 2:
		{
			const uint16_t nn = fetchw();
			col = code ? 2 : 4;
			return code ? uint16_t(nn + v) : nn;
		}
		default: col = 3; ww(pa, uint16_t(v - 1)); return v;
	}
}

// Bit-address bytes (0x1C, 0x1D, 0x2A, 0x2B): sets bit and whether an index was used.
uint32_t bit_address(int &bit, bool &indexed)
{
	const uint8_t b1 = fetch();
	const uint8_t n = fetch();
	const int idx = (b1 >> 3) & 7;
	bit = b1 & 7;
	indexed = idx != 0;
	return indexed ? uint32_t(n) + rb(idx) : 0xff00u + n;
}

inline void branch(int8_t d) { st.PC = uint16_t(st.PC + d); }

/***************************************************************************
    INTERRUPTS
***************************************************************************/

struct line_info
{
	uint8_t *enable;
	uint8_t *request;
	uint8_t bit;
	uint8_t limit;
	uint16_t vector;
};

line_info line_table(int line)
{
	switch (line)
	{
		case 1: return { &st.IE0, &st.IR0, 0x80, 7, 0x1000 };
		case 2: return { &st.IE0, &st.IR0, 0x40, 7, 0x1002 };
		case 3: return { &st.IE0, &st.IR0, 0x10, 6, 0x1006 };
		case 4: return { &st.IE0, &st.IR0, 0x08, 5, 0x1008 };
		case 5: return { &st.IE0, &st.IR0, 0x01, 4, 0x100e };
		case 6: return { &st.IE1, &st.IR1, 0x40, 3, 0x1012 };
		case 7: return { &st.IE1, &st.IR1, 0x10, 2, 0x1016 };
		case 8: return { &st.IE1, &st.IR1, 0x04, 1, 0x101a };
		case 9:
		case 10: return { nullptr, nullptr, 0, 7, 0x101e };
		default: return { nullptr, nullptr, 0, 7, 0x101c };
	}
}

void set_irq_line(int line, int state)
{
	const line_info li = line_table(line);
	if (state == 1)
	{
		if (line < 8)
			st.pending_lines |= uint8_t(1 << line);
		st.check_interrupts = 1;
		if (li.request)
			*li.request |= li.bit;
	}
	else
	{
		if (line < 8)
			st.pending_lines &= uint8_t(~(1 << line));
		if (li.request)
			*li.request &= uint8_t(~li.bit);
		if (st.pending_lines == 0)
			st.check_interrupts = 0;
	}
}

void service_interrupts()
{
	for (int line = 0; line < 8; line++)
	{
		if (!(st.pending_lines & (1 << line)))
			continue;
		st.halted = 0;
		const line_info li = line_table(line);
		bool take = true;
		if (line != 0)
		{
			*li.request |= li.bit;
			take = (*li.enable & li.bit) && (st.PS0 & 7) <= li.limit && (st.PS1 & FLAG_I);
		}
		if (take)
		{
			push(uint8_t(st.PC));
			push(uint8_t(st.PC >> 8));
			push(st.PS1);
			st.PS1 &= uint8_t(~FLAG_I);
			st.PC = uint16_t(program_read_byte_8(li.vector) << 8 | program_read_byte_8(li.vector + 1));
		}
		st.pending_lines &= uint8_t(~(1 << line));
	}
}

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

constexpr uint8_t cycles_1a[8] = { 7, 8, 7, 7, 7, 7, 7, 6 };
constexpr uint8_t cycles_2x[3][5] = { { 7, 8, 8, 9, 10 }, { 6, 7, 7, 8, 10 }, { 8, 8, 9, 9, 10 } };
constexpr uint8_t cycles_3x[5] = { 8, 13, 11, 13, 15 };
constexpr uint8_t cycles_3a[5] = { 11, 16, 18, 16, 14 };

int execute_one(uint8_t op)
{
	const uint16_t opaddr = uint16_t(st.PC - 1);
	switch (op)
	{
		case 0x00: case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06:
		case 0x07: case 0x08: case 0x09: case 0x0a: case 0x0b: case 0x0c: case 0x0d:
		{
			const uint8_t r = fetch();
			wb(r, op1(op, rb(r)));
			return op == 0x01 ? 5 : op == 0x0d ? 7 : 4;
		}
		case 0x0e:
		{
			const uint8_t r = fetch();
			step_sp(-1);
			wb(st.SP, rb(r));
			return stk(12, 10);
		}
		case 0x0f: { const uint8_t r = fetch(); wb(r, pop()); return stk(9, 8); }
		case 0x10: case 0x11: case 0x12: case 0x13: case 0x14: case 0x15: case 0x16: case 0x17:
		{
			const uint8_t b = fetch();
			const uint32_t d = (b & 0xc0) ? b : (b >> 3) & 7u, s = (b & 0xc0) ? 0 : b & 7u;
			uint8_t out;
			if (alu8(op, rb(d), rb(s), out))
				wb(d, out);
			return 5;
		}
		case 0x18:
		case 0x19:
		{
			const uint8_t r = fetch();
			const uint16_t w = rw(r);
			const uint16_t R = uint16_t(op == 0x18 ? w + 1 : w - 1);
			ww(r, R);
			setf(FLAG_Z, op == 0x18 ? (R & 0xff) == 0 : w == 1);
			setf(FLAG_S, R & 0x8000);
			setf(FLAG_V, op == 0x18 ? w == 0xffff : w == 0);
			return 8;
		}
		case 0x1a:
		case 0x1b:
		{
			const uint8_t b = fetch();
			const uint32_t reg = (b & 0xc0) ? b : (b >> 3) & 7u;
			const int sub = (b & 0xc0) ? 0 : b & 7;
			const uint8_t a = rb(reg);
			if (op == 0x1a)
			{
				wb(a, op1(sub, rb(a)));
				return cycles_1a[sub];
			}
			switch (sub)
			{
				case 6: step_sp(-1); wb(st.SP, rb(a)); return stk(13, 8);
				case 7: wb(a, pop()); return stk(12, 11);
				default:
					wb(a, op1(8 + sub, rb(a)));
					return sub == 5 ? 9 : (sub == 2 || sub == 3) ? 6 : 7;
			}
		}
		case 0x1c:
		case 0x1d:
		{
			int bit;
			bool indexed;
			const uint32_t a = bit_address(bit, indexed);
			const uint8_t v = rb(a);
			wb(a, uint8_t(op == 0x1c ? v & ~(1 << bit) : v | 1 << bit));
			return indexed ? 8 : 12;
		}
		case 0x1e:
		{
			const uint8_t r = fetch();
			push(rb(r + 1u));
			push(rb(r));
			return stk(12, 9);
		}
		case 0x1f:
		{
			const uint8_t r = fetch();
			wb(r, pop());
			wb(r + 1u, pop());
			return stk(12, 13);
		}
		case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
		case 0x28: case 0x29:
		{
			const uint8_t b = fetch();
			int col;
			const uint32_t a = mode_address8(b, col);
			const uint32_t r = (b >> 3) & 7;
			if (op == 0x28)
				wb(r, rb(a));
			else if (op == 0x29)
				wb(a, rb(r));
			else
			{
				uint8_t out;
				if (alu8(op, rb(r), rb(a), out))
					wb(r, out);
			}
			return cycles_2x[op < 0x28 ? 0 : op - 0x27][col];
		}
		case 0x2a:
		case 0x2b:
		{
			int bit;
			bool indexed;
			const uint32_t a = bit_address(bit, indexed);
			const int8_t d = int8_t(fetch());
			const bool set = (rb(a) >> bit) & 1;
			const bool taken = op == 0x2b ? set : !set;
			if (taken)
				branch(d);
			return (taken ? 14 : 10) + (indexed ? 0 : 2);
		}
		case 0x2c:
		{
			const uint8_t r = fetch();
			wb(r, (rb(r + 1u) & 0x80) ? 0xff : 0x00);
			return 6;
		}
		case 0x2e: set_ps0(fetch()); return 4;
		case 0x2f:
		{
			const uint8_t r = fetch();
			const uint8_t mask = fetch();
			setf(FLAG_V, false);
			setf(FLAG_Z, (rb(r) & mask) == 0);
			return 6;
		}
		case 0x30: case 0x31: case 0x32: case 0x33: case 0x34: case 0x35: case 0x36: case 0x37:
		case 0x38: case 0x39: case 0x3a: case 0x3b:
		{
			const uint8_t b = fetch();
			int col;
			const uint32_t a = mode_address16(b, col);
			const uint32_t r = (b >> 3) & 7;
			switch (op)
			{
				case 0x38: wb(r, rb(a)); break;
				case 0x39: wb(a, rb(r)); break;
				case 0x3a: ww(pair_index_table[r], rw(a)); return cycles_3a[col];
				case 0x3b: ww(a, rw(pair_index_table[r])); return cycles_3a[col];
				default:
				{
					uint8_t out;
					if (alu8(op, rb(r), rb(a), out))
						wb(r, out);
					break;
				}
			}
			return cycles_3x[col];
		}
		case 0x3c:
		{
			const uint8_t b = fetch();
			const uint32_t d = (b & 0xc0) ? b : pair_index_table[(b >> 3) & 7];
			const uint32_t s = (b & 0xc0) ? 0 : pair_index_table[b & 7];
			ww(d, rw(s));
			return 7;
		}
		case 0x3e:
		case 0x3f:
		{
			const uint8_t b = fetch();
			const bool call = op == 0x3f;
			uint16_t target = 0;
			int cyc = 4;
			switch (b >> 6)
			{
				case 0:
					target = rw(pair_index_table[b & 7]);
					cyc = call ? stk(14, 11) : 7;
					break;
				case 1:
				{
					const int idx = (b >> 3) & 7;
					const uint16_t nn = fetchw();
					target = rw(uint16_t(nn + (idx ? rb(idx) : 0)));
					cyc = call ? (idx ? stk(26, 23) : stk(22, 19)) : (idx ? 19 : 15);
					break;
				}
				default:
					break;
			}
			if (call)
				pushw(st.PC);
			st.PC = target;
			return cyc;
		}
		case 0x40: case 0x41: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47:
		case 0x48:
		{
			const uint8_t s = fetch();
			const uint8_t d = fetch();
			uint8_t out = rb(s);
			if (op == 0x48 || alu8(op, rb(d), out, out))
				wb(d, out);
			return 6;
		}
		case 0x49:
		{
			const uint16_t nn = fetchw();
			pushw(st.PC);
			st.PC = nn;
			return stk(12, 10);
		}
		case 0x4a:
		{
			const uint8_t s = fetch();
			const uint8_t d = fetch();
			ww(d, rw(s));
			return 8;
		}
		case 0x4b:
		{
			const uint8_t d = fetch();
			ww(d, fetchw());
			return 9;
		}
		case 0x4c:
		{
			const uint8_t s = fetch();
			const uint8_t d = fetch();
			mult(d, uint16_t(rw(d) * rb(s)));
			return 24;
		}
		case 0x4d:
		{
			const uint8_t i = fetch();
			const uint8_t d = fetch();
			mult(d, uint16_t(rb(d + 1u) * i));
			return 24;
		}
		case 0x4e:
		case 0x4f:
		{
			const uint8_t b1 = fetch();
			const uint8_t r = fetch();
			const int bit = b1 & 7, kind = b1 >> 6;
			const uint8_t m = rb(r);
			const bool mb = (m >> bit) & 1, fb = (st.PS1 & FLAG_B) != 0;
			if (op == 0x4e)
			{
				if (kind == 0)
					wb(r, uint8_t(fb ? m | 1 << bit : m & ~(1 << bit)));
				else if (kind == 1)
					bit_result(mb);
				return 6;
			}
			switch (kind)
			{
				case 0:
					st.PS1 &= uint8_t(~(FLAG_Z | FLAG_V));
					setf(FLAG_Z, mb == fb);
					break;
				case 1: bit_result(mb && fb); break;
				case 2: bit_result(mb || fb); break;
				default: bit_result(mb != fb); break;
			}
			return 6;
		}
		case 0x50: case 0x51: case 0x52: case 0x53: case 0x54: case 0x55: case 0x56: case 0x57:
		case 0x58:
		{
			uint8_t out = fetch();
			const uint8_t d = fetch();
			if (op == 0x58 || alu8(op, rb(d), out, out))
				wb(d, out);
			return 6;
		}
		case 0x59: logerror("%04X: 59h: Invalid instruction\n", opaddr); return 2;
		case 0x5a:
		case 0x5b:
			fetch();
			fetch();
			logerror("%04X: unk%02x\n", opaddr, op);
			return op == 0x5a ? 7 : 6;
		case 0x5c:
		{
			const uint8_t s = fetch();
			const uint8_t d = fetch();
			logerror("%04X: DIV RRr,Rs!\n", opaddr);
			const uint16_t w = rw(d);
			uint16_t q;
			if (divide(d, rb(s + 1u), q))
			{
				wb(s, uint8_t(w - q * rb(s + 1u)));
				ww(d, q);
				setf(FLAG_Z, q == 0);
			}
			return 47;
		}
		case 0x5d:
		{
			const uint8_t i = fetch();
			const uint8_t d = fetch();
			logerror("%04X: DIV RRr,i!\n", opaddr);
			uint16_t q;
			if (divide(d, i, q))
			{
				ww(d, q);
				setf(FLAG_Z, q == 0);
			}
			return 44;
		}
		case 0x5e:
		case 0x5f:
		{
			const uint8_t r = fetch();
			const uint8_t mask = fetch();
			const uint8_t src = fetch();
			const uint8_t value = op == 0x5e ? rb(src) : src;
			wb(r, uint8_t((rb(r) & mask) | value));
			return op == 0x5e ? 9 : 8;
		}
		case 0x60: case 0x61: case 0x62: case 0x63: case 0x64: case 0x65: case 0x66: case 0x67:
		{
			const uint8_t s = fetch();
			const uint8_t d = fetch();
			uint16_t out;
			if (alu16(op, rw(d), rw(s), out))
				ww(d, out);
			return op == 0x60 ? 9 : op >= 0x65 ? 14 : 10;
		}
		case 0x68: case 0x69: case 0x6a: case 0x6b: case 0x6c: case 0x6d: case 0x6e: case 0x6f:
		{
			const uint8_t d = fetch();
			const uint16_t nn = fetchw();
			uint16_t out;
			if (alu16(op, rw(d), nn, out))
				ww(d, out);
			return op == 0x68 ? 9 : op >= 0x6d ? 13 : 10;
		}
		case 0x70: case 0x71: case 0x72: case 0x73: case 0x74: case 0x75: case 0x76: case 0x77:
		{
			const int8_t d = int8_t(fetch());
			const uint8_t v = uint8_t(rb(op & 7u) - 1);
			wb(op & 7u, v);
			if (v == 0)
				return 6;
			branch(d);
			return 10;
		}
		case 0x78: case 0x79: case 0x7a: case 0x7b: case 0x7c: case 0x7d: case 0x7e: case 0x7f:
			ww(pair_index_table[op & 7], fetchw());
			return 6;
		case 0x80: case 0x81: case 0x82: case 0x83: case 0x84: case 0x85: case 0x86: case 0x87:
		case 0x88: case 0x89: case 0x8a: case 0x8b: case 0x8c: case 0x8d: case 0x8e: case 0x8f:
		{
			const uint8_t r = fetch();
			const int8_t d = int8_t(fetch());
			const bool set = (rb(r) >> (op & 7)) & 1;
			if (set != ((op & 8) != 0))
				return 6;
			branch(d);
			return 10;
		}
		case 0x90: case 0x91: case 0x92: case 0x93: case 0x94: case 0x95: case 0x96: case 0x97:
		case 0x98: case 0x99: case 0x9a: case 0x9b: case 0x9c: case 0x9d: case 0x9e: case 0x9f:
		{
			const uint16_t nn = fetchw();
			if (condition(op & 0xf))
				st.PC = nn;
			return 6;
		}
		case 0xa0: case 0xa1: case 0xa2: case 0xa3: case 0xa4: case 0xa5: case 0xa6: case 0xa7:
		case 0xa8: case 0xa9: case 0xaa: case 0xab: case 0xac: case 0xad: case 0xae: case 0xaf:
		{
			const uint8_t r = fetch();
			const uint8_t v = rb(r);
			wb(r, uint8_t((op & 8) ? v | 1 << (op & 7) : v & ~(1 << (op & 7))));
			return 4;
		}
		case 0xb0: case 0xb1: case 0xb2: case 0xb3: case 0xb4: case 0xb5: case 0xb6: case 0xb7:
			wb(op & 7u, rb(fetch()));
			return 4;
		case 0xb8: case 0xb9: case 0xba: case 0xbb: case 0xbc: case 0xbd: case 0xbe: case 0xbf:
			wb(fetch(), rb(op & 7u));
			return 4;
		case 0xc0: case 0xc1: case 0xc2: case 0xc3: case 0xc4: case 0xc5: case 0xc6: case 0xc7:
			wb(op & 7u, fetch());
			return 4;
		case 0xc8: case 0xc9: case 0xca: case 0xcb: case 0xcc: case 0xcd: case 0xce: case 0xcf:
			program_write_byte_8(0x10u + (op & 7), fetch());
			return 4;
		case 0xd0: case 0xd1: case 0xd2: case 0xd3: case 0xd4: case 0xd5: case 0xd6: case 0xd7:
		case 0xd8: case 0xd9: case 0xda: case 0xdb: case 0xdc: case 0xdd: case 0xde: case 0xdf:
		{
			const int8_t d = int8_t(fetch());
			if (!condition(op & 0xf))
				return 4;
			branch(d);
			return 8;
		}
		case 0xe0: case 0xe1: case 0xe2: case 0xe3: case 0xe4: case 0xe5: case 0xe6: case 0xe7:
		case 0xe8: case 0xe9: case 0xea: case 0xeb: case 0xec: case 0xed: case 0xee: case 0xef:
		{
			const uint8_t b = fetch();
			pushw(st.PC);
			st.PC = uint16_t(0x1000 + (op & 0xf) * 256 + b);
			return stk(12, 9);
		}
		case 0xf0: st.clock_changed = 0; return 2;
		case 0xf1: st.halted = 1; return 2;
		case 0xf8: st.PC = popw(); return stk(10, 8);
		case 0xf9: st.PS1 = pop(); st.PC = popw(); return stk(12, 10);
		case 0xfa: st.PS1 &= uint8_t(~FLAG_C); return 2;
		case 0xfb: st.PS1 ^= FLAG_C; return 2;
		case 0xfc: st.PS1 |= FLAG_C; return 2;
		case 0xfd: st.PS1 |= FLAG_I; return 2;
		case 0xfe: st.PS1 &= uint8_t(~FLAG_I); return 2;
		case 0x2d:
		case 0x3d:
			logerror("%04X: unk%02x\n", opaddr, op);
			return 4;
		default:   // 0xF2-0xF7, 0xFF
			return 2;
	}
}

/***************************************************************************
    REGISTER INTERFACE
***************************************************************************/

uint32_t get_reg(int n)
{
	switch (n)
	{
		case SM8500_PC: return st.PC;
		case SM8500_SP: return sp16() ? st.SP : st.SP & 0xffu;
		case SM8500_PS: return uint32_t(st.PS0) << 8 | st.PS1;
		case SM8500_SYS:
		case SM8500_SYS16: return st.SYS;
		case SM8500_RR0: case SM8500_RR2: case SM8500_RR4: case SM8500_RR6:
		case SM8500_RR8: case SM8500_RR10: case SM8500_RR12: case SM8500_RR14:
		{
			const int k = n - SM8500_RR0;
			return uint32_t(st.register_base[2 * k]) << 8 | st.register_base[2 * k + 1];
		}
		case SM8500_IE0: return st.IE0;
		case SM8500_IE1: return st.IE1;
		case SM8500_IR0: return st.IR0;
		case SM8500_IR1: return st.IR1;
		case SM8500_P0: return st.P0;
		case SM8500_P1: return st.P1;
		case SM8500_P2: return st.P2;
		case SM8500_P3: return st.P3;
		case SM8500_CKC: return st.CKC;
		case SM8500_SPH: return st.SP >> 8;
		case SM8500_SPL: return st.SP & 0xffu;
		case SM8500_PS0: return st.PS0;
		case SM8500_PS1: return st.PS1;
		case SM8500_AUX0: case SM8500_AUX1: case SM8500_AUX2: case SM8500_AUX3:
			return st.aux_regs[n - SM8500_AUX0];
		default: return 0;
	}
}

void set_reg(int n, uint32_t value)
{
	const uint8_t b = uint8_t(value);
	switch (n)
	{
		case SM8500_PC: st.PC = uint16_t(value); break;
		case SM8500_SP: st.SP = uint16_t(value); break;
		case SM8500_PS: set_ps0(uint8_t(value >> 8)); st.PS1 = b; break;
		case SM8500_SYS:
		case SM8500_SYS16: st.SYS = b; break;
		case SM8500_RR0: case SM8500_RR2: case SM8500_RR4: case SM8500_RR6:
		case SM8500_RR8: case SM8500_RR10: case SM8500_RR12: case SM8500_RR14:
		{
			const int k = n - SM8500_RR0;
			st.register_base[2 * k] = uint8_t(value >> 8);
			st.register_base[2 * k + 1] = b;
			break;
		}
		case SM8500_IE0: st.IE0 = b; break;
		case SM8500_IE1: st.IE1 = b; break;
		case SM8500_IR0: st.IR0 = b; break;
		case SM8500_IR1: st.IR1 = b; break;
		case SM8500_P0: st.P0 = b; break;
		case SM8500_P1: st.P1 = b; break;
		case SM8500_P2: st.P2 = b; break;
		case SM8500_P3: st.P3 = b; break;
		case SM8500_CKC:
			st.CKC = b;
			if (b & 0x80)
				st.clock_changed = 1;
			break;
		case SM8500_SPH: st.SP = uint16_t(b << 8 | (st.SP & 0xff)); break;
		case SM8500_SPL: st.SP = uint16_t((st.SP & 0xff00) | b); break;
		case SM8500_PS0: set_ps0(b); break;
		case SM8500_PS1: st.PS1 = b; break;
		case SM8500_AUX0: case SM8500_AUX1: case SM8500_AUX2: case SM8500_AUX3:
			st.aux_regs[n - SM8500_AUX0] = b;
			break;
		default: break;
	}
}

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

// A second SM8500 would silently share this one's context, so it is refused.
void sm8500_init(int index, int, const void *config, cpu_irq_callback irqcallback)
{
	if (owner_index >= 0 && owner_machine == current_machine && owner_index != index)
		fatalerror("SM8500: only one SM8500 per machine is supported (CPU %d is one already)", owner_index);
	owner_machine = current_machine;
	owner_index = index;
	st.irq_callback = irqcallback;
	const sm8500_config *conf = static_cast<const sm8500_config *>(config);
	st.halt_callback = conf ? conf->halt_callback : nullptr;
	st.cycle_callback = conf ? conf->cycle_callback : nullptr;
	st.register_base = st.internal_ram;
}

void sm8500_reset()
{
	st.halted = 0;
	st.PC = 0x1020;
	st.IE0 = st.IE1 = st.IR0 = st.IR1 = 0;
	st.P0 = st.P1 = st.P2 = 0xff;
	st.P3 = 0;
	st.SYS = 0;
	st.CKC = 0;
	st.clock_changed = 0;
	st.PS1 = 0;
	st.register_base = st.internal_ram;
}

void sm8500_exit()
{
	owner_machine = nullptr;
	owner_index = -1;
}

void sm8500_get_context(void *) {}
void sm8500_set_context(void *) {}

int sm8500_execute(int cycles)
{
	sm8500_icount = cycles;
	do
	{
		if (st.check_interrupts)
			service_interrupts();
		int step;
		if (st.halted)
		{
			if (st.halt_callback)
				st.halt_callback(4);
			step = 4;
		}
		else
			step = execute_one(fetch());
		if (st.cycle_callback)
			st.cycle_callback(step);
		sm8500_icount -= step;
	} while (sm8500_icount > 0);
	return cycles - sm8500_icount;
}

void sm8500_burn(int cycles)
{
	if (cycles > 0)
		sm8500_icount -= (cycles + 3) / 4 * 4;
}

void sm8500_set_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_INPUT_STATE && state <= CPUINFO_INT_INPUT_STATE + 10)
		set_irq_line(int(state - CPUINFO_INT_INPUT_STATE), int(info->i));
	else if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + SM8500_AUX3)
		set_reg(int(state - CPUINFO_INT_REGISTER), uint32_t(info->i));
	else if (state == CPUINFO_INT_PC)
		set_reg(SM8500_PC, uint32_t(info->i));
	else if (state == CPUINFO_INT_SP)
		set_reg(SM8500_SP, uint32_t(info->i));
}

}   // namespace

uint8_t sm8500_mem_readbyte(uint32_t address) { return rb(address); }
void sm8500_mem_writebyte(uint32_t address, uint8_t value) { wb(address, value); }
uint8_t *sm8500_internal_ram() { return st.internal_ram; }

void sm8500_info(uint32_t state, cpu_info_value *info)
{
	constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM, DATA = ADDRESS_SPACE_DATA, IO = ADDRESS_SPACE_IO;
	if (state >= CPUINFO_INT_INPUT_STATE && state < CPUINFO_INT_INPUT_STATE + 8)
	{
		info->i = st.pending_lines & (1 << (state - CPUINFO_INT_INPUT_STATE));
		return;
	}
	if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + SM8500_AUX3)
	{
		info->i = get_reg(int(state - CPUINFO_INT_REGISTER));
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(sm8500_regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 8; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0xff; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 5; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA:
		case CPUINFO_INT_DATABUS_WIDTH + IO:
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + IO:
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = get_reg(SM8500_SP); break;
		case CPUINFO_INT_PC: info->i = st.PC; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = 0; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(sm8500_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(sm8500_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(sm8500_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(sm8500_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(sm8500_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(sm8500_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(sm8500_execute); break;
		case CPUINFO_PTR_BURN: info->f = cpuinfo_fct(sm8500_burn); break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &sm8500_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("sm8500"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Sharp SM8500"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("0.1"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/sm8500/sm8500"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_sm8500); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "CZSVDHBI";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (st.PS1 & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + SM8500_PC: cpuinfo_set_text(info, "PC:%04X", st.PC); break;
		case CPUINFO_STR_REGISTER + SM8500_SP: cpuinfo_set_text(info, "SP:%04X", st.SP); break;
		case CPUINFO_STR_REGISTER + SM8500_PS: cpuinfo_set_text(info, "PS:%04X", get_reg(SM8500_PS)); break;
		case CPUINFO_STR_REGISTER + SM8500_SYS: cpuinfo_set_text(info, "SYS:%04X", st.SYS); break;
		case CPUINFO_STR_REGISTER + SM8500_RR0: cpuinfo_set_text(info, "RR0:%04X", get_reg(SM8500_RR0)); break;
		case CPUINFO_STR_REGISTER + SM8500_RR2: cpuinfo_set_text(info, "RR2:%04X", get_reg(SM8500_RR2)); break;
		case CPUINFO_STR_REGISTER + SM8500_RR4: cpuinfo_set_text(info, "RR4:%04X", get_reg(SM8500_RR4)); break;
		case CPUINFO_STR_REGISTER + SM8500_RR6: cpuinfo_set_text(info, "RR6:%04X", get_reg(SM8500_RR6)); break;
		case CPUINFO_STR_REGISTER + SM8500_RR8: cpuinfo_set_text(info, "RR8:%04X", get_reg(SM8500_RR8)); break;
		case CPUINFO_STR_REGISTER + SM8500_RR10: cpuinfo_set_text(info, "RR10:%04X", get_reg(SM8500_RR10)); break;
		case CPUINFO_STR_REGISTER + SM8500_RR12: cpuinfo_set_text(info, "RR12:%04X", get_reg(SM8500_RR12)); break;
		case CPUINFO_STR_REGISTER + SM8500_RR14: cpuinfo_set_text(info, "RR14:%04X", get_reg(SM8500_RR14)); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_SM8500, sm8500_info);
