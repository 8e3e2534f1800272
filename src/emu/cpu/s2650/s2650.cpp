// Signetics 2650 CPU core. The record of the running CPU is live in the core; the
// CPU interface swaps records between CPUs.
#include "s2650.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "memory.h"
#include "state.h"

int32_t s2650_icount;

namespace {

s2650_context S;

enum : uint8_t { PSU_S = 0x80, PSU_F = 0x40, PSU_II = 0x20, PSU_SP = 0x07 };
enum : uint8_t { CC = 0xC0, IDC = 0x20, RS = 0x10, WC = 0x08, OVF = 0x04, COM = 0x02, C = 0x01 };

// Condition code by value, with OVF in the second half.
constexpr std::array<uint8_t, 512> cc_table = [] {
	std::array<uint8_t, 512> t{};
	for (int i = 0; i < 512; i++)
	{
		int v = i & 0xFF;
		t[i] = uint8_t((v == 0 ? 0x00 : v < 0x80 ? 0x40 : 0x80) | (i >= 256 ? OVF : 0));
	}
	return t;
}();

// Sign-extended 7-bit displacement in bits 0-6.
constexpr std::array<int8_t, 256> rel_table = [] {
	std::array<int8_t, 256> t{};
	for (int i = 0; i < 256; i++)
		t[i] = int8_t((i & 0x40) ? (i & 0x7F) - 0x80 : (i & 0x3F));
	return t;
}();

constexpr uint8_t cycle_table[256] = {
	6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12, 12, 12,
	7, 7, 6, 6, 9, 9, 9, 15, 9, 9, 9, 9, 9, 9, 9, 9,
	6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12, 12, 12,
	6, 6, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
	6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12, 12, 12,
	6, 6, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
	6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12, 12, 12,
	6, 6, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
	6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12, 12, 12,
	7, 7, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
	6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12, 12, 12,
	6, 6, 6, 6, 9, 9, 7, 7, 9, 9, 9, 9, 9, 9, 9, 9,
	6, 6, 6, 6, 7, 7, 7, 7, 9, 9, 9, 9, 12, 12, 12, 12,
	6, 6, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
	6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12, 12, 12,
	6, 6, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
};

const char credits[] = "Signetics 2650 core by the kivo developers";

MEMORY_INLINE uint8_t fetch()
{
	uint8_t v = operand_read8(S.page + S.iar);
	S.iar = (S.iar + 1) & 0x1FFF;
	return v;
}
MEMORY_INLINE uint8_t rd(uint16_t a) { return program_read_byte_8(a); }
MEMORY_INLINE void wr(uint16_t a, uint8_t v) { program_write_byte_8(a, v); }
MEMORY_INLINE void set_cc(uint8_t v) { S.psl = uint8_t((S.psl & 0x3F) | cc_table[v]); }
MEMORY_INLINE uint8_t sense_port() { return io_read_byte_8(S2650_PORT_SENSE) & 0x80; }

MEMORY_INLINE void skip(int n) { S.iar = (S.iar + n) & 0x1FFF; }

// One level of indirection; the second byte wraps to the start of the same page.
void indirect()
{
	s2650_icount -= 6;
	uint8_t hi = rd(S.ea);
	uint16_t next = ((S.ea + 1) & 0x1FFF) == 0 ? uint16_t(S.ea - 0x1FFF) : uint16_t(S.ea + 1);
	uint8_t lo = rd(next);
	S.ea = uint16_t(((hi << 8) + lo) & 0x7FFF);
}

void rel_ea()
{
	uint8_t d = fetch();
	S.ea = uint16_t(S.page + ((S.iar + rel_table[d]) & 0x1FFF));
	if (d & 0x80)
		indirect();
}

void abs_ea()
{
	uint8_t h = fetch();
	uint8_t l = fetch();
	S.ea = uint16_t(S.page + (((h << 8) + l) & 0x1FFF));
	if (h & 0x80)
		indirect();
	switch (h & 0x60)
	{
		case 0x00: return;
		case 0x20: S.reg[S.r]++; break;
		case 0x40: S.reg[S.r]--; break;
		default: break;
	}
	S.ea = uint16_t((S.ea & 0x6000) + ((S.ea + S.reg[S.r]) & 0x1FFF));
	S.r = 0;
}

void branch_abs_ea()
{
	uint8_t h = fetch();
	uint8_t l = fetch();
	S.ea = uint16_t(((h << 8) + l) & 0x7FFF);
	if (h & 0x80)
		indirect();
}

void zero_ea()
{
	uint8_t d = fetch();
	S.ea = uint16_t(rel_table[d] & 0x1FFF);
	if (d & 0x80)
		indirect();
}

void jump()
{
	S.iar = S.ea & 0x1FFF;
	S.page = S.ea & 0x6000;
	memory_set_opbase(S.ea);
}

void push_and_jump()
{
	uint8_t sp = (S.psu + 1) & 7;
	S.psu = uint8_t((S.psu & 0xF8) | sp);
	S.ras[sp] = uint16_t(S.page + S.iar);
	jump();
}

void ret()
{
	uint8_t sp = S.psu & 7;
	S.ea = S.ras[sp];
	S.psu = uint8_t((S.psu & 0xF8) | ((sp - 1) & 7));
	jump();
}

void swap_banks()
{
	for (int i = 1; i <= 3; i++)
	{
		uint8_t t = S.reg[i];
		S.reg[i] = S.reg[i + 3];
		S.reg[i + 3] = t;
	}
}

void take_interrupt()
{
	if (S.halt)
	{
		S.halt = 0;
		S.iar = (S.iar + 1) & 0x1FFF;
	}
	uint8_t vector = S.irq_callback ? uint8_t(S.irq_callback(0)) : 0;
	S.ea = uint16_t(rel_table[vector] & 0x1FFF);
	if (vector & 0x80)
		indirect();
	uint8_t sp = (S.psu + 1) & 7;
	S.psu = uint8_t((S.psu & 0xF8) | sp | PSU_II);
	S.ras[sp] = uint16_t(S.page + S.iar);
	// the opcode window follows the vector, also when entered from inside an instruction
	jump();
}

void check_pending()
{
	if (S.irq_state && !(S.psu & PSU_II))
		take_interrupt();
}

void set_irq_line(int line, int state)
{
	if (line == S2650_LINE_SENSE)
	{
		if (state)
			S.psu |= PSU_S;
		else
			S.psu &= uint8_t(~PSU_S);
		return;
	}
	if (line != S2650_LINE_IRQ)
		return;
	S.irq_state = uint8_t(state);
	if (S.irq_state == 0 || (S.psu & PSU_II))
		return;
	take_interrupt();
}

MEMORY_INLINE bool cond(int field) { return field == 3 || ((S.psl >> 6) & 3) == field; }

void add(uint8_t &dst, uint8_t operand)
{
	uint8_t old = dst;
	int carry = ((S.psl & (WC | C)) == (WC | C)) ? 1 : 0;
	int sum = old + operand + carry;
	uint8_t res = uint8_t(sum);
	uint8_t psl = uint8_t(S.psl & ~(IDC | OVF | C));
	if (sum & 0x100)
		psl |= C;
	if ((sum & 0x0F) < (old & 0x0F))
		psl |= IDC;
	int ovf = (~(old ^ operand) & (old ^ res) & 0x80) ? 1 : 0;
	S.psl = uint8_t((psl & 0x3B) | cc_table[res + 256 * ovf]);
	dst = res;
}

void sub(uint8_t &dst, uint8_t operand)
{
	uint8_t old = dst;
	int borrow = ((S.psl & (WC | C)) == WC) ? 1 : 0;
	uint16_t diff = uint16_t(old - operand - borrow);
	uint8_t res = uint8_t(diff);
	uint8_t psl = uint8_t(S.psl & ~(IDC | OVF | C));
	if (!(diff & 0x100))
		psl |= C;
	if ((diff & 0x0F) <= (old & 0x0F))
		psl |= IDC;
	int ovf = ((old ^ operand) & (old ^ res) & 0x80) ? 1 : 0;
	S.psl = uint8_t((psl & 0x3B) | cc_table[res + 256 * ovf]);
	dst = res;
}

void compare(uint8_t a, uint8_t b)
{
	int diff = (S.psl & COM) ? int(a) - int(b) : int(int8_t(a)) - int(int8_t(b));
	S.psl = uint8_t((S.psl & 0x3F) | (diff < 0 ? 0x80 : diff > 0 ? 0x40 : 0x00));
}

void test_mask(uint8_t value)
{
	uint8_t m = fetch();
	S.psl = uint8_t((S.psl & 0x3F) | ((value & m) == m ? 0x00 : 0x80));
}

void rotate(bool left)
{
	uint8_t &reg = S.reg[S.r];
	uint8_t old = reg, res;
	if (S.psl & WC)
	{
		uint8_t c = S.psl & C;
		if (left)
		{
			res = uint8_t((old << 1) | c);
			c = old >> 7;
		}
		else
		{
			res = uint8_t((old >> 1) | (c << 7));
			c = old & 1;
		}
		S.psl = uint8_t((S.psl & ~(C | IDC)) | c | (res & IDC));
	}
	else
		res = left ? uint8_t((old << 1) | (old >> 7)) : uint8_t((old >> 1) | (old << 7));
	reg = res;
	S.psl = uint8_t((S.psl & 0x3B) | cc_table[res + (((old ^ res) & 0x80) ? 256 : 0)]);
}

// Operand of the arithmetic and logical rows by addressing mode (bits 3-2):
// register form into R0, immediate, relative, absolute (indexing re-targets R0).
MEMORY_INLINE uint8_t &alu_operand(uint8_t &src)
{
	switch ((S.ir >> 2) & 3)
	{
		case 0: src = S.reg[S.r]; S.r = 0; break;
		case 1: src = fetch(); break;
		case 2: rel_ea(); src = rd(S.ea); break;
		default: abs_ea(); src = rd(S.ea); break;
	}
	return S.reg[S.r];
}

void store()
{
	switch ((S.ir >> 2) & 3)
	{
		case 0: if (S.r) { S.reg[S.r] = S.reg[0]; set_cc(S.reg[0]); } break;    // STRZ; C0 is NOP
		case 1: break;                                                          // no store-immediate
		case 2: rel_ea(); wr(S.ea, S.reg[S.r]); break;
		default: abs_ea(); wr(S.ea, S.reg[S.r]); break;
	}
}

// Branch/call forms: relative (bit 2 clear) or absolute; a failed condition skips
// the operand unread.
void branch(bool taken, bool call)
{
	bool absolute = S.ir & 4;
	if (!taken)
	{
		skip(absolute ? 2 : 1);
		return;
	}
	if (absolute)
		branch_abs_ea();
	else
		rel_ea();
	if (call)
		push_and_jump();
	else
		jump();
}

void page_zero_or_indexed(bool call)
{
	if (S.ir & 4)
	{
		branch_abs_ea();
		S.ea = uint16_t((S.ea + S.reg[3]) & 0x7FFF);
	}
	else
		zero_ea();
	if (call)
		push_and_jump();
	else
		jump();
}

void execute_one()
{
	const uint8_t ir = S.ir;
	const int field = S.r;
	uint8_t src;
	switch (ir)
	{
		case 0x00: case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x07:
		case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:
		{ uint8_t &d = alu_operand(src); d = src; set_cc(d); break; }
		case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
		case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
		{ uint8_t &d = alu_operand(src); d ^= src; set_cc(d); break; }
		case 0x41: case 0x42: case 0x43: case 0x44: case 0x45: case 0x46: case 0x47:
		case 0x48: case 0x49: case 0x4A: case 0x4B: case 0x4C: case 0x4D: case 0x4E: case 0x4F:
		{ uint8_t &d = alu_operand(src); d &= src; set_cc(d); break; }
		case 0x60: case 0x61: case 0x62: case 0x63: case 0x64: case 0x65: case 0x66: case 0x67:
		case 0x68: case 0x69: case 0x6A: case 0x6B: case 0x6C: case 0x6D: case 0x6E: case 0x6F:
		{ uint8_t &d = alu_operand(src); d |= src; set_cc(d); break; }
		case 0x80: case 0x81: case 0x82: case 0x83: case 0x84: case 0x85: case 0x86: case 0x87:
		case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
		{ uint8_t &d = alu_operand(src); add(d, src); break; }
		case 0xA0: case 0xA1: case 0xA2: case 0xA3: case 0xA4: case 0xA5: case 0xA6: case 0xA7:
		case 0xA8: case 0xA9: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
		{ uint8_t &d = alu_operand(src); sub(d, src); break; }
		case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: case 0xE6: case 0xE7:
		case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xEC: case 0xED: case 0xEE: case 0xEF:
		{ uint8_t &d = alu_operand(src); compare(d, src); break; }
		case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5: case 0xC6: case 0xC7:
		case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xCC: case 0xCD: case 0xCE: case 0xCF:
			store(); break;

		case 0x10: case 0x11: case 0x90: case 0x91: case 0xB6: case 0xB7: break;
		case 0x12: S.reg[0] = uint8_t((S.psu & 0xE7) | sense_port()); set_cc(S.reg[0]); break;
		case 0x13: S.reg[0] = S.psl; set_cc(S.reg[0]); break;
		case 0x14: case 0x15: case 0x16: if (cond(field)) { s2650_icount -= 6; ret(); } break;
		case 0x17: ret(); break;
		case 0x18: case 0x19: case 0x1A: case 0x1B: case 0x1C: case 0x1D: case 0x1E: case 0x1F:
			branch(cond(field), false); break;
		case 0x30: case 0x31: case 0x32: case 0x33: S.reg[field] = io_read_byte_8(S2650_PORT_CONTROL); set_cc(S.reg[field]); break;
		case 0x34: case 0x35: case 0x36: case 0x37:
			if (cond(field))
			{
				ret();
				S.psu &= uint8_t(~PSU_II);
				check_pending();
			}
			break;
		case 0x38: case 0x39: case 0x3A: case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F:
			branch(cond(field), true); break;
		case 0x40:
			S.halt = 1;
			S.iar = (S.iar - 1) & 0x1FFF;
			if (s2650_icount > 0)
				s2650_icount = 0;
			break;
		case 0x50: case 0x51: case 0x52: case 0x53: rotate(false); break;
		case 0x54: case 0x55: case 0x56: case 0x57: S.reg[field] = io_read_byte_8(fetch()); set_cc(S.reg[field]); break;
		case 0x58: case 0x59: case 0x5A: case 0x5B: case 0x5C: case 0x5D: case 0x5E: case 0x5F:
			branch(S.reg[field] != 0, false); break;
		case 0x70: case 0x71: case 0x72: case 0x73: S.reg[field] = io_read_byte_8(S2650_PORT_DATA); set_cc(S.reg[field]); break;
		case 0x74: S.psu &= uint8_t(~fetch()); check_pending(); break;
		case 0x75:
		{
			uint8_t m = fetch();
			if ((m & RS) && (S.psl & RS))
				swap_banks();
			S.psl &= uint8_t(~m);
			check_pending();
			break;
		}
		case 0x76: S.psu |= uint8_t(fetch() & 0x67); break;
		case 0x77:
		{
			uint8_t m = fetch();
			if ((m & RS) && !(S.psl & RS))
				swap_banks();
			S.psl |= m;
			break;
		}
		case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F:
			branch(S.reg[field] != 0, true); break;
		case 0x92: S.psu = S.reg[0] & 0x67; break;
		case 0x93:
			if ((S.reg[0] ^ S.psl) & RS)
				swap_banks();
			S.psl = S.reg[0];
			break;
		case 0x94: case 0x95: case 0x96: case 0x97:
		{
			uint8_t &reg = S.reg[field];
			if (!(S.psl & C))
				reg = uint8_t(reg + 0xA0);
			if (!(S.psl & IDC))
				reg = uint8_t((reg & 0xF0) | ((reg + 0x0A) & 0x0F));
			break;
		}
		case 0x98: case 0x99: case 0x9A: case 0x9C: case 0x9D: case 0x9E: branch(!cond(field), false); break;
		case 0x9B: case 0x9F: page_zero_or_indexed(false); break;
		case 0xB0: case 0xB1: case 0xB2: case 0xB3: io_write_byte_8(S2650_PORT_CONTROL, S.reg[field]); break;
		case 0xB4: test_mask(uint8_t(S.psu | sense_port())); break;
		case 0xB5: test_mask(S.psl); break;
		case 0xB8: case 0xB9: case 0xBA: case 0xBC: case 0xBD: case 0xBE: branch(!cond(field), true); break;
		case 0xBB: case 0xBF: page_zero_or_indexed(true); break;
		case 0xD0: case 0xD1: case 0xD2: case 0xD3: rotate(true); break;
		case 0xD4: case 0xD5: case 0xD6: case 0xD7: io_write_byte_8(fetch(), S.reg[field]); break;
		case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF:
			branch(++S.reg[field] != 0, false); break;
		case 0xF0: case 0xF1: case 0xF2: case 0xF3: io_write_byte_8(S2650_PORT_DATA, S.reg[field]); break;
		case 0xF4: case 0xF5: case 0xF6: case 0xF7: test_mask(S.reg[field]); break;
		case 0xF8: case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0xFD: case 0xFE: case 0xFF:
			branch(--S.reg[field] != 0, false); break;
		default: break;
	}
}

void s2650_init(int index, int, const void *, cpu_irq_callback cb)
{
	S.irq_callback = cb;
	const char *m = "s2650";
	state_save_register_memory(m, index, "S.ppc", &S.ppc, 2, 1);
	state_save_register_memory(m, index, "S.page", &S.page, 2, 1);
	state_save_register_memory(m, index, "S.iar", &S.iar, 2, 1);
	state_save_register_memory(m, index, "S.ea", &S.ea, 2, 1);
	state_save_register_memory(m, index, "S.psl", &S.psl, 1, 1);
	state_save_register_memory(m, index, "S.psu", &S.psu, 1, 1);
	state_save_register_memory(m, index, "S.r", &S.r, 1, 1);
	state_save_register_memory(m, index, "S.reg", S.reg, 1, 7);
	state_save_register_memory(m, index, "S.halt", &S.halt, 1, 1);
	state_save_register_memory(m, index, "S.ir", &S.ir, 1, 1);
	state_save_register_memory(m, index, "S.ras", S.ras, 2, 8);
	state_save_register_memory(m, index, "S.irq_state", &S.irq_state, 1, 1);
}

void s2650_reset()
{
	cpu_irq_callback cb = S.irq_callback;
	memset(&S, 0, sizeof(S));
	S.irq_callback = cb;
	S.psu = 0x00;
	S.psl = WC | COM;
}

void s2650_exit() {}

void s2650_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void s2650_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&S, src, sizeof(S));
	S.page &= 0x6000;
	S.iar &= 0x1FFF;
	memory_set_opbase(S.page + S.iar);
}

int sense_state() { return ((S.psu & PSU_S) | sense_port()) ? 1 : 0; }

}   // anonymous namespace

int s2650_execute(int cycles)
{
	s2650_icount = cycles;
	do
	{
		S.ppc = uint16_t(S.page + S.iar);
		S.ir = opcode_read8(S.ppc);
		S.iar = (S.iar + 1) & 0x1FFF;
		S.r = S.ir & 3;
		s2650_icount -= cycle_table[S.ir];
		execute_one();
	} while (s2650_icount > 0);
	return cycles - s2650_icount;
}

void s2650_set_info(uint32_t state, cpu_info_value *info)
{
	const uint8_t v = uint8_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP: S.psu = uint8_t((S.psu & 0xF8) | (v & 7)); break;
		case CPUINFO_INT_PC:
			S.page = uint16_t(info->i) & 0x6000;
			S.iar = uint16_t(info->i) & 0x1FFF;
			memory_set_opbase(S.page + S.iar);
			break;
		case CPUINFO_INT_INPUT_STATE + S2650_LINE_IRQ: set_irq_line(S2650_LINE_IRQ, v); break;
		case CPUINFO_INT_INPUT_STATE + S2650_LINE_SENSE: set_irq_line(S2650_LINE_SENSE, v); break;
		case CPUINFO_INT_REGISTER + S2650_REG_PC:
			S.page = uint16_t(info->i) & 0x6000;
			S.iar = uint16_t(info->i) & 0x1FFF;
			break;
		case CPUINFO_INT_REGISTER + S2650_REG_PS: S.psl = v; S.psu = uint8_t(info->i >> 8); break;
		case CPUINFO_INT_REGISTER + S2650_REG_R0: case CPUINFO_INT_REGISTER + S2650_REG_R1:
		case CPUINFO_INT_REGISTER + S2650_REG_R2: case CPUINFO_INT_REGISTER + S2650_REG_R3:
		case CPUINFO_INT_REGISTER + S2650_REG_R1_ALT: case CPUINFO_INT_REGISTER + S2650_REG_R2_ALT:
		case CPUINFO_INT_REGISTER + S2650_REG_R3_ALT:
			S.reg[state - (CPUINFO_INT_REGISTER + S2650_REG_R0)] = v; break;
		case CPUINFO_INT_REGISTER + S2650_REG_HALT: S.halt = v; break;
		case CPUINFO_INT_REGISTER + S2650_REG_SI:
			if (uint32_t(info->i)) S.psu |= PSU_S; else S.psu &= uint8_t(~PSU_S);
			break;
		case CPUINFO_INT_REGISTER + S2650_REG_FO:
			if (uint32_t(info->i)) S.psu |= PSU_F; else S.psu &= uint8_t(~PSU_F);
			break;
		default: break;
	}
}

void s2650_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(s2650_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 5; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 13; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 15; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 9; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = S.psu & 7; break;
		case CPUINFO_INT_PC: info->i = S.page + S.iar; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = S.ppc; break;
		case CPUINFO_INT_INPUT_STATE + S2650_LINE_IRQ: info->i = S.irq_state; break;
		case CPUINFO_INT_INPUT_STATE + S2650_LINE_SENSE: info->i = sense_state(); break;
		case CPUINFO_INT_REGISTER + S2650_REG_PC: info->i = S.page + S.iar; break;
		case CPUINFO_INT_REGISTER + S2650_REG_PS: info->i = (S.psu << 8) | S.psl; break;
		case CPUINFO_INT_REGISTER + S2650_REG_R0: case CPUINFO_INT_REGISTER + S2650_REG_R1:
		case CPUINFO_INT_REGISTER + S2650_REG_R2: case CPUINFO_INT_REGISTER + S2650_REG_R3:
		case CPUINFO_INT_REGISTER + S2650_REG_R1_ALT: case CPUINFO_INT_REGISTER + S2650_REG_R2_ALT:
		case CPUINFO_INT_REGISTER + S2650_REG_R3_ALT:
			info->i = S.reg[state - (CPUINFO_INT_REGISTER + S2650_REG_R0)]; break;
		case CPUINFO_INT_REGISTER + S2650_REG_HALT: info->i = S.halt; break;
		case CPUINFO_INT_REGISTER + S2650_REG_SI: info->i = sense_state(); break;
		case CPUINFO_INT_REGISTER + S2650_REG_FO: info->i = (S.psu >> 6) & 1; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(s2650_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(s2650_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(s2650_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(s2650_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(s2650_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(s2650_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(s2650_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &s2650_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("S2650"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Signetics 2650"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.2"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/s2650/s2650.c"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "SOI??sssMPHRWV2C";
				const unsigned ps = (unsigned(S.psu) << 8) | S.psl;
				for (int bit = 0; bit < 16; bit++)
					info->s[bit] = (ps & (0x8000u >> bit)) ? names[bit] : '.';
				info->s[16] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + S2650_REG_PC: cpuinfo_set_text(info, "PC:%04X", S.page + S.iar); break;
		case CPUINFO_STR_REGISTER + S2650_REG_PS:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "PS:%02X%02X", S.psu, S.psl);
			break;
		case CPUINFO_STR_REGISTER + S2650_REG_R0: cpuinfo_set_text(info, "R0:%02X", S.reg[0]); break;
		case CPUINFO_STR_REGISTER + S2650_REG_R1: cpuinfo_set_text(info, "R1:%02X", S.reg[1]); break;
		case CPUINFO_STR_REGISTER + S2650_REG_R2: cpuinfo_set_text(info, "R2:%02X", S.reg[2]); break;
		case CPUINFO_STR_REGISTER + S2650_REG_R3: cpuinfo_set_text(info, "R3:%02X", S.reg[3]); break;
		case CPUINFO_STR_REGISTER + S2650_REG_R1_ALT: cpuinfo_set_text(info, "R1'%02X", S.reg[4]); break;
		case CPUINFO_STR_REGISTER + S2650_REG_R2_ALT: cpuinfo_set_text(info, "R2'%02X", S.reg[5]); break;
		case CPUINFO_STR_REGISTER + S2650_REG_R3_ALT: cpuinfo_set_text(info, "R3'%02X", S.reg[6]); break;
		case CPUINFO_STR_REGISTER + S2650_REG_HALT: cpuinfo_set_text(info, "HALT:%X", S.halt); break;
		case CPUINFO_STR_REGISTER + S2650_REG_SI: cpuinfo_set_text(info, "SI:%X", (S.psu >> 7) & 1); break;
		case CPUINFO_STR_REGISTER + S2650_REG_FO: cpuinfo_set_text(info, "FO:%X", (S.psu >> 6) & 1); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_S2650, s2650_get_info);
