// Motorola DSP56156 core. Word addresses inside, byte addresses (word x 2) at every
// memory call. Instruction words come from the opcode window; the base is re-selected
// only when PC leaves the current window.
#include "dsp56k.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "cpuexec.h"
#include "kivo.h"
#include "memory.h"

int32_t dsp56k_icount;
uint16_t *dsp56k_peripheral_ram;
uint16_t *dsp56k_bootstrap_ram;

namespace {

dsp56k_core core;
uint16_t host_word_count;
int boost_count;

constexpr int UNIMPLEMENTED = 666;
constexpr uint32_t BOOTSTRAP_WORDS = 0x800;

const char *const credits_dsp56k = "DSP56156 core\nMotorola DSP56156 instruction subset";

// Register codes of the five-bit fields.
enum
{
	R_X0, R_Y0, R_X1, R_Y1, R_A, R_B, R_A0, R_B0,
	R_LC, R_SR, R_OMR, R_SP, R_A1, R_B1, R_A2, R_B2,
	R_R0, R_R1, R_R2, R_R3, R_M0, R_M1, R_M2, R_M3,
	R_SSH, R_SSL, R_LA, R_NONE, R_N0, R_N1, R_N2, R_N3
};

enum reg_width { W16, W8, WACC, WNONE };

reg_width width_of(int code)
{
	switch (code)
	{
		case R_OMR: case R_SP: case R_A2: case R_B2: return W8;
		case R_A: case R_B: return WACC;
		case R_NONE: return WNONE;
		default: return W16;
	}
}

/***************************************************************************
    HELPERS
***************************************************************************/

inline uint32_t &stack_entry(unsigned sp) { return core.ST[sp & 15]; }

// A 16-bit value loaded into an accumulator as a whole register.
inline uint64_t whole(uint16_t v)
{
	return (uint64_t((v & 0x8000) ? 0xff : 0x00) << 32) | (uint64_t(v) << 16);
}

inline uint16_t acc1(uint64_t acc) { return uint16_t(acc >> 16); }
inline uint16_t acc0(uint64_t acc) { return uint16_t(acc); }
inline void set_acc1(uint64_t &acc, uint16_t v) { acc = (acc & ~0xffff0000ull) | (uint64_t(v) << 16); }

inline uint64_t &accumulator(int which) { return which ? core.B : core.A; }

inline uint16_t x0() { return uint16_t(core.X); }
inline uint16_t x1() { return uint16_t(core.X >> 16); }
inline uint16_t y0() { return uint16_t(core.Y); }
inline uint16_t y1() { return uint16_t(core.Y >> 16); }

// X0, Y0, X1, Y1 by a two-bit field.
uint16_t xy_reg(int n)
{
	switch (n & 3)
	{
		case 0: return x0();
		case 1: return y0();
		case 2: return x1();
		default: return y1();
	}
}

void set_xy_reg(int n, uint16_t v)
{
	switch (n & 3)
	{
		case 0: core.X = (core.X & 0xffff0000) | v; break;
		case 1: core.Y = (core.Y & 0xffff0000) | v; break;
		case 2: core.X = (core.X & 0x0000ffff) | uint32_t(v) << 16; break;
		default: core.Y = (core.Y & 0x0000ffff) | uint32_t(v) << 16; break;
	}
}

void push(uint16_t ssh, uint16_t ssl)
{
	core.SP++;
	stack_entry(core.SP) = uint32_t(ssh) << 16 | ssl;
}

// A register as a 16-bit value: accumulators give A1 (B1), 8-bit registers are zero-extended.
uint16_t read_reg(int code)
{
	switch (code & 31)
	{
		case R_X0: case R_Y0: case R_X1: case R_Y1: return xy_reg(code);
		case R_A: case R_A1: return acc1(core.A);
		case R_B: case R_B1: return acc1(core.B);
		case R_A0: return acc0(core.A);
		case R_B0: return acc0(core.B);
		case R_LC: return core.LC;
		case R_SR: return core.SR;
		case R_OMR: return core.OMR;
		case R_SP: return core.SP;
		case R_A2: return uint8_t(core.A >> 32);
		case R_B2: return uint8_t(core.B >> 32);
		case R_R0: case R_R1: case R_R2: case R_R3: return core.R[code & 3];
		case R_M0: case R_M1: case R_M2: case R_M3: return core.M[code & 3];
		case R_SSH: return uint16_t(stack_entry(core.SP) >> 16);
		case R_SSL: return uint16_t(stack_entry(core.SP));
		case R_LA: return core.LA;
		case R_NONE: return 0;
		default: return core.N[code & 3];
	}
}

// A register as a count or a transferred word: accumulators give A0 (B0).
uint16_t read_reg_low(int code)
{
	if (code == R_A) return acc0(core.A);
	if (code == R_B) return acc0(core.B);
	return read_reg(code);
}

// Stores a 16-bit value: 8-bit registers keep the low byte, A and B by the whole-register rule.
void write_reg(int code, uint16_t v)
{
	switch (code & 31)
	{
		case R_X0: case R_Y0: case R_X1: case R_Y1: set_xy_reg(code, v); break;
		case R_A: core.A = whole(v); break;
		case R_B: core.B = whole(v); break;
		case R_A0: core.A = (core.A & ~0xffffull) | v; break;
		case R_B0: core.B = (core.B & ~0xffffull) | v; break;
		case R_LC: core.LC = v; break;
		case R_SR: core.SR = v; break;
		case R_OMR: core.OMR = uint8_t(v); break;
		case R_SP: core.SP = uint8_t(v); break;
		case R_A1: set_acc1(core.A, v); break;
		case R_B1: set_acc1(core.B, v); break;
		case R_A2: core.A = (core.A & ~(0xffull << 32)) | (uint64_t(uint8_t(v)) << 32); break;
		case R_B2: core.B = (core.B & ~(0xffull << 32)) | (uint64_t(uint8_t(v)) << 32); break;
		case R_R0: case R_R1: case R_R2: case R_R3: core.R[code & 3] = v; break;
		case R_M0: case R_M1: case R_M2: case R_M3: core.M[code & 3] = v; break;
		case R_SSH: stack_entry(core.SP) = (stack_entry(core.SP) & 0xffff) | uint32_t(v) << 16; break;
		case R_SSL: stack_entry(core.SP) = (stack_entry(core.SP) & 0xffff0000) | v; break;
		case R_LA: core.LA = v; break;
		case R_NONE: break;
		default: core.N[code & 3] = v; break;
	}
}

inline uint16_t xread(uint16_t address) { return data_read_word_16le(offs_t(address) << 1); }
inline void xwrite(uint16_t address, uint16_t v) { data_write_word_16le(offs_t(address) << 1, v); }

inline void select_opbase()
{
	const offs_t byte = offs_t(core.PC) << 1;
	if (!memory_in_opcode_window(byte, 2))
		memory_set_opbase(byte);
}

inline uint16_t fetch(uint16_t pc) { return opcode_read16(offs_t(pc) << 1); }
inline uint16_t second_word() { return fetch(uint16_t(core.PC + 1)); }

// Address register update: 0 none, 1 +1, 2 -1, 3 +Nn.
inline void update_r(int n, int how)
{
	switch (how & 3)
	{
		case 1: core.R[n]++; break;
		case 2: core.R[n]--; break;
		case 3: core.R[n] += core.N[n]; break;
		default: break;
	}
}

int decode_cc(int cc)
{
	const unsigned sr = core.SR;
	const bool c = sr & 1, v = sr & 2, z = sr & 4, n = sr & 8, u = sr & 0x10, e = sr & 0x20, l = sr & 0x40;
	bool t;
	switch (cc & 7)
	{
		case 0: t = !c; break;
		case 1: t = n == v; break;
		case 2: t = !z; break;
		case 3: t = !n; break;
		case 4: t = !z && (u || e); break;
		case 5: t = !e; break;
		case 6: t = !l; break;
		default: t = !z && n == v; break;
	}
	return (cc & 8) ? !t : t;
}

void set_flag(uint16_t bit, bool on) { core.SR = on ? (core.SR | bit) : (core.SR & ~bit); }
constexpr uint16_t FLAG_C = 1, FLAG_V = 2, FLAG_Z = 4, FLAG_N = 8;

/***************************************************************************
    PROGRAM CONTROL
***************************************************************************/

int jump(uint16_t target)
{
	core.PC = target;
	select_opbase();
	return 0;
}

int branch_rel(uint16_t base, int16_t displacement)
{
	core.PPC = base;
	return jump(uint16_t(base + displacement));
}

int subroutine(uint16_t target)
{
	const uint16_t ret = uint16_t(core.PC + 2);
	push(ret, core.SR);
	core.PPC = ret;
	return jump(target);
}

int do_loop(bool register_count)
{
	push(core.LA, core.LC);
	core.LC = register_count ? read_reg_low(core.op & 31) : uint16_t(core.op & 0xff);
	const uint16_t w = second_word();
	push(uint16_t(core.PC + 2), core.SR);
	core.SR |= 0x8000;
	core.LA = uint16_t(core.PC + 2 + int16_t(w));
	return 2;
}

int rep(bool register_count)
{
	core.repeat_end = uint16_t(core.PC + 2);
	core.TMP = core.LC;
	core.LC = register_count ? read_reg_low(core.op & 31) : uint16_t(core.op & 0xff);
	core.repeat_active = 1;
	return 1;
}

int conditional_transfer()
{
	const uint16_t op = core.op;
	if (!decode_cc((op >> 6) & 15))
		return 1;
	switch ((op & 7) * 2 + ((op >> 3) & 1))
	{
		case 0: core.A = core.B; break;
		case 1: core.B = core.A; break;
		case 8: core.A = whole(x0()); break;
		case 9: core.B = whole(x0()); break;
		case 10: core.A = whole(y0()); break;
		case 11: core.B = whole(y0()); break;
		default: break;
	}
	const int n = (op >> 4) & 3;
	if (n != 0)
		core.R[n] = core.R[0];
	return 1;
}

int and_immediate()
{
	const uint16_t imm = core.op & 0xff;
	switch ((core.op >> 8) & 0xff)
	{
		case 0x1a: core.SR &= uint16_t(imm << 8 | 0xff); break;
		case 0x1c: core.OMR &= uint8_t(imm); break;
		default: core.SR &= uint16_t(0xff00 | imm); break;
	}
	return 1;
}

int bit_field()
{
	const uint16_t op = core.op;
	const uint16_t w = second_word();
	uint16_t mask = w & 0xff;
	if ((w >> 13) == 2) mask = uint16_t(mask << 4);
	else if ((w >> 13) == 4) mask = uint16_t(mask << 8);

	int code = -1;
	uint16_t address = 0;
	switch ((op >> 5) & 3)
	{
		case 0:
			if ((op & 31) == R_NONE) address = 0;
			else code = op & 31;
			break;
		case 1: address = core.R[op & 3]; break;
		case 2: address = op & 31; break;
		default: address = uint16_t(0xffe0 + (op & 31)); break;
	}
	const uint16_t value = code >= 0 ? read_reg(code) : xread(address);
	uint16_t result = value;
	switch ((w >> 8) & 31)
	{
		case 0x00: set_flag(FLAG_C, (value & mask) == 0); return 2;
		case 0x04: result = value & ~mask; break;
		case 0x10: print_debug("BFSTH - not here yet"); return 2;
		case 0x12: set_flag(FLAG_C, (value & mask) == mask); result = value ^ mask; break;
		case 0x18: result = value | mask; break;
		default: return 2;
	}
	if (code >= 0) write_reg(code, result);
	else xwrite(address, result);
	return 2;
}

bool in_ranges(unsigned v, std::initializer_list<std::pair<unsigned, unsigned>> ranges)
{
	for (const auto &r : ranges)
		if (v >= r.first && v <= r.second)
			return true;
	return false;
}

int test_and_mac()
{
	const unsigned low = core.op & 0xff;
	if (in_ranges(low, { {0x14, 0x17}, {0x1c, 0x1f}, {0x94, 0x97}, {0x9c, 0x9f} }))
	{
		set_flag(FLAG_Z, xy_reg(low & 3) == 0);
		set_flag(FLAG_C, false);
		return 1;
	}
	if (low >= 0xe0 && low <= 0xef)
	{
		static constexpr uint8_t factors[8][2] = { {1, 0}, {1, 0}, {3, 0}, {3, 0}, {2, 1}, {2, 1}, {2, 3}, {2, 3} };
		const int pair = (low & 3) * 2 + ((low >> 3) & 1);
		const uint32_t product = uint32_t(xy_reg(factors[pair][0])) * xy_reg(factors[pair][1]) * 2u;
		accumulator(pair & 1) += product;
		return 1;
	}
	if (in_ranges(low, { {0x10, 0x13}, {0x18, 0x1b}, {0x32, 0x37}, {0x3a, 0x43}, {0x48, 0x4b}, {0x51, 0x51},
	                     {0x53, 0x57}, {0x59, 0x59}, {0x5b, 0x5f}, {0x61, 0x63}, {0x69, 0x6b}, {0x72, 0x77},
	                     {0x7a, 0x7f}, {0xd1, 0xd1}, {0xd3, 0xd7}, {0xd9, 0xd9}, {0xdb, 0xdf}, {0xf2, 0xf7},
	                     {0xfa, 0xff} }))
		return UNIMPLEMENTED;
	return 1;
}

/***************************************************************************
    DATA ALU WITH PARALLEL MOVES
***************************************************************************/

int alu_with_move(int move_class)
{
	const uint16_t op = core.op;
	const int d = (op >> 3) & 1;
	const int kkk = (op >> 4) & 7;
	const int sss = op & 7;
	uint64_t &dst = accumulator(d);
	const uint64_t &other = accumulator(!d);
	const uint64_t before = dst;
	int dest = d + 1;      // 0 none, 1 A, 2 B
	bool implemented = true;

	switch (kkk)
	{
		case 0:
			if (sss == 1) dst = 0;
			else if (sss == 0) dst += other;
			else if (sss == 2) dst += core.X;
			else if (sss == 3) dst += core.Y;
			else dst += uint64_t(xy_reg(sss)) << 16;
			break;
		case 1:
			if (sss == 1) dest = 0;
			else if (sss == 0) dst = other;
			else if (sss == 2) dst = core.X;
			else if (sss == 3) dst = core.Y;
			else dst = whole(xy_reg(sss));
			break;
		case 2:
			if (sss == 1)
			{
				set_flag(FLAG_N, (dst >> 39) & 1);
				set_flag(FLAG_Z, dst == 0);
				set_flag(FLAG_V, false);
				set_flag(FLAG_C, false);
			}
			else if (sss & 4) set_acc1(dst, acc1(dst) | xy_reg(sss));
			else implemented = false;
			break;
		case 3:
			if (sss == 0) dst >>= 1;
			else if (sss == 2) set_acc1(dst, uint16_t(acc1(dst) >> 1));
			else if (sss & 4) set_acc1(dst, acc1(dst) ^ xy_reg(sss));
			else implemented = false;
			break;
		case 5:
			if (sss == 0) set_flag(FLAG_Z, dst == other);
			else if (sss & 4) set_flag(FLAG_Z, dst == uint64_t(xy_reg(sss)));
			else implemented = false;
			break;
		case 6:
			if (sss == 1) set_acc1(dst, uint16_t(~acc1(dst)));
			else if (sss == 3)
			{
				const uint32_t v = (uint32_t(dst >> 16) - 1) & 0xffffff;
				dst = (uint64_t(v >> 16) << 32) | (uint64_t(v & 0xffff) << 16) | acc0(dst);
			}
			else if (sss & 4) set_acc1(dst, acc1(dst) & xy_reg(sss));
			else implemented = false;
			break;
		default:
			implemented = false;
			break;
	}
	if (!implemented)
		dest = 0;

	switch (move_class)
	{
		case 0:
		{
			const int reg = (op >> 9) & 7;
			const int n = (op >> 12) & 3;
			const uint16_t address = core.R[n];
			if (op & 0x100)
				write_reg(reg, xread(address));
			else if (dest != 0 && reg == R_A + (dest - 1))
				xwrite(address, acc1(before));
			else
				xwrite(address, read_reg(reg));
			if (op & 0x4000) core.R[n] += core.N[n];
			else core.R[n]++;
			break;
		}
		case 1:
		{
			if (dest == 0)
			{
				print_debug("WTF MF\n");
				break;
			}
			const int reg = (op >> 9) & 7;
			const uint16_t address = acc1(accumulator(dest == 1 ? 1 : 0));
			if (op & 0x100) write_reg(reg, xread(address));
			else xwrite(address, read_reg(reg));
			break;
		}
		case 2:
			break;
		case 3:
		{
			const int n = (op >> 8) & 3;
			if (op & 0x400) core.R[n] += core.N[n];
			else core.R[n]--;
			break;
		}
		default:
		{
			uint64_t &target = accumulator(dest == 1 ? 1 : 0);
			// A0 of A (B0 of B), from before the operation when it is the destination
			const uint16_t a0 = dest == 1 ? acc0(before) : acc0(core.A);
			const uint16_t b0 = dest == 2 ? acc0(before) : acc0(core.B);
			switch ((op >> 8) & 15)
			{
				case 0: case 1: case 2: case 3: target = whole(xy_reg((op >> 8) & 3)); break;
				case 4: set_xy_reg(0, a0); break;
				case 5: set_xy_reg(1, b0); break;
				case 6: set_xy_reg(0, acc0(core.A)); break;
				case 7: set_xy_reg(1, acc0(core.B)); break;
				case 8: case 9: target = before; break;
				case 12: set_xy_reg(2, a0); break;
				case 13: set_xy_reg(3, b0); break;
				case 14: set_xy_reg(2, acc0(core.A)); break;
				case 15: set_xy_reg(3, acc0(core.B)); break;
				default: break;
			}
			break;
		}
	}
	return implemented ? 1 : UNIMPLEMENTED;
}

/***************************************************************************
    MEMORY, REGISTER AND PERIPHERAL MOVES
***************************************************************************/

// Register-to-register move with the width conversions.
void move_register(int src, int dst)
{
	const reg_width ws = width_of(src), wd = width_of(dst);
	if (ws == WNONE || wd == WNONE)
		return;
	if (wd == WACC)
	{
		uint64_t &acc = accumulator(dst == R_B);
		if (ws == WACC) acc = accumulator(src == R_B);
		else if (ws == W8) acc = read_reg(src) & 0xff;
		else acc = whole(read_reg(src));
		return;
	}
	write_reg(dst, read_reg_low(src));
}

int move_x()
{
	const uint16_t op = core.op;
	if ((op >> 12) == 2)
	{
		move_register((op >> 5) & 31, op & 31);
		return 1;
	}
	const int reg = (op >> 5) & 31;
	const bool read = op & 0x400;
	const int mode = op & 31;
	const int n = op & 3;
	uint16_t address;
	int size = 1;
	bool post_update = false;
	if (!(mode & 0x10))
	{
		address = core.R[n];
		post_update = true;
	}
	else
	{
		switch ((mode >> 2) & 3)
		{
			case 0: address = uint16_t(core.R[n] + core.N[n]); break;
			case 2: address = --core.R[n]; break;
			case 1:
				if (mode & 2)
				{
					if (read) return UNIMPLEMENTED;
					address = acc1(core.B);
				}
				else
				{
					address = second_word();
					size = 2;
				}
				break;
			default:
				if (mode & 2)
				{
					if (read) return UNIMPLEMENTED;
					address = acc1(core.A);
				}
				else
				{
					write_reg(reg, second_word());
					return 2;
				}
				break;
		}
	}
	if (read) write_reg(reg, xread(address));
	else xwrite(address, read_reg(reg));
	if (post_update)
		update_r(n, (mode >> 2) & 3);
	return size;
}

int move_p()
{
	const uint16_t op = core.op;
	if ((op >> 8) == 5)
	{
		const uint16_t w = second_word();
		if (w & 0x100)
			write_reg(w & 7, program_read_word_16le(offs_t(uint16_t(core.R[2] + (op & 0xff))) << 1));
		return 2;
	}
	const int reg = op & 7;
	const int n = (op >> 6) & 3;
	const offs_t address = offs_t(core.R[n]) << 1;
	if (op & 0x100) write_reg(reg, program_read_word_16le(address));
	else program_write_word_16le(address, read_reg(reg));
	update_r(n, (op >> 3) & 3);
	return 1;
}

int move_peripheral()
{
	const uint16_t op = core.op;
	const uint16_t address = uint16_t(0xffe0 + (op & 31));
	const int high = op >> 8;
	if (high == 0x0c || high == 0x0d)
	{
		const int n = (op >> 6) & 3;
		if (high == 0x0d) xwrite(address, xread(core.R[n]));
		else print_debug("NOTHING HERE (yet)\n");
		if (op & 0x20) core.R[n] += core.N[n];
		else core.R[n]++;
		return 1;
	}
	static constexpr int regs[4] = { R_X0, R_Y0, R_A, R_B };
	const int reg = regs[(op >> 6) & 3];
	if (high == 0x19) write_reg(reg, xread(address));
	else xwrite(address, read_reg(reg));
	return 1;
}

/***************************************************************************
    DECODE MAP
***************************************************************************/

int decode()
{
	const uint16_t op = core.op;
	if (op & 0x8000)
		return alu_with_move(0);
	const int high = op >> 8;
	switch (op >> 12)
	{
		case 5: return alu_with_move(1);
		case 4: return alu_with_move(high == 0x4a ? 2 : 4);
		case 6: return high < 0x68 ? alu_with_move(3) : UNIMPLEMENTED;
		case 7: return UNIMPLEMENTED;
		case 3: return move_x();
		case 2:
			if (high < 0x24)
			{
				set_xy_reg((op >> 8) & 3, uint16_t(int16_t(int8_t(op & 0xff))));
				return 1;
			}
			if (high < 0x28) return UNIMPLEMENTED;
			if (high < 0x2c) return move_x();
			if (!decode_cc((op >> 6) & 15)) return 1;
			return branch_rel(uint16_t(core.PC + 1), int16_t((op & 0x3f) ^ 0x20) - 0x20);
		case 1:
			switch (high & 15)
			{
				case 0: case 1: case 2: case 3: return conditional_transfer();
				case 4: return bit_field();
				case 5: return test_and_mac();
				case 6: case 7: return 1;
				case 8: case 9: return (op & 0x20) ? move_peripheral() : UNIMPLEMENTED;
				case 0xa: case 0xc: case 0xe: return and_immediate();
				default: return UNIMPLEMENTED;
			}
		default:
			break;
	}
	switch (high)
	{
		case 0x00:
			if (op == 0x0000) return 1;
			if (op == 0x0002) return 0;
			if (op == 0x0006 || op == 0x0007)
			{
				const uint32_t e = stack_entry(core.SP);
				core.SR = uint16_t(e);
				core.SP--;
				return jump(uint16_t(e >> 16));
			}
			return op < 0x10 ? UNIMPLEMENTED : 1;
		case 0x01:
			switch ((op >> 4) & 15)
			{
				case 0: case 4: case 6: case 7: return UNIMPLEMENTED;
				case 2:
					if ((op & 0xc) == 4)
					{
						core.PPC = core.PC;
						return jump(core.R[op & 3]);
					}
					return 1;
				case 3:
					switch ((op >> 2) & 3)
					{
						case 0: return subroutine(second_word());
						case 1: core.PPC = core.PC; return jump(second_word());
						case 2: return subroutine(uint16_t(core.PC + 2 + int16_t(second_word())));
						default: return UNIMPLEMENTED;
					}
				default: return 1;
			}
		case 0x02: case 0x03: return (op & 0x20) ? UNIMPLEMENTED : move_p();
		case 0x04: return (op & 0x20) ? rep(true) : do_loop(true);
		case 0x05: return (second_word() & 0xfe20) == 0x0200 ? move_p() : UNIMPLEMENTED;
		case 0x06: return 1;
		case 0x07:
			switch ((op >> 4) & 15)
			{
				case 0: case 2: return 1;
				case 1:
					if (!decode_cc(op & 15)) return 2;
					return subroutine(uint16_t(core.PC + 2 + int16_t(second_word())));
				case 3:
					if (!decode_cc(op & 15)) return 2;
					return branch_rel(uint16_t(core.PC + 2), int16_t(second_word()));
				default: return UNIMPLEMENTED;
			}
		case 0x0b: return branch_rel(uint16_t(core.PC + 1), int8_t(op & 0xff));
		case 0x0c: case 0x0d: return move_peripheral();
		case 0x0e: return do_loop(false);
		case 0x0f: return rep(false);
		default: return UNIMPLEMENTED;
	}
}

/***************************************************************************
    PERIPHERAL REGISTERS (X:0xFFC0-0xFFFF)
***************************************************************************/

constexpr int HCR = 4, HSR = 36, HTX = 37;

READ16_HANDLER(peripheral_register_r)
{
	(void)mem_mask;
	return dsp56k_peripheral_ram[offset & 63];
}

WRITE16_HANDLER(peripheral_register_w)
{
	offset &= 63;
	uint16_t &word = dsp56k_peripheral_ram[offset];
	word = uint16_t((word & mem_mask) | (data & ~mem_mask));
	logerror("peripheral_register_w 0x%x 0x%x (@%x)\n", unsigned(offset + 0xffc0), unsigned(data), unsigned(core.PC));
	if (offset == HCR)
	{
		core.host_isr = uint8_t((core.host_isr & ~0x18) | (word & 0x18));
	}
	else if (offset == HTX)
	{
		dsp56k_peripheral_ram[HSR] &= uint16_t(~0x0002);
		if (!(core.host_isr & 1))
		{
			core.host_isr |= 1;
			core.host_data_high = uint8_t(word >> 8);
			core.host_data_low = uint8_t(word);
		}
	}
}

ADDRESS_MAP_START(dsp56k_internal_program_map, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x0000, 0x07ff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(dsp56k_bootstrap_ram)
ADDRESS_MAP_END

ADDRESS_MAP_START(dsp56k_internal_data_map, ADDRESS_SPACE_DATA, 16)
	AM_RANGE(0x0000, 0x07ff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0xffc0, 0xffff) AM_READWRITE(peripheral_register_r, peripheral_register_w) AM_BASE(dsp56k_peripheral_ram)
ADDRESS_MAP_END

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

void report_unimplemented(uint16_t pc)
{
	uint64_t &bits = core.reported[pc >> 6];
	const uint64_t bit = uint64_t(1) << (pc & 63);
	if (bits & bit)
		return;
	bits |= bit;
	logerror("unimplemented at %04x\n", unsigned(pc));
}

int dsp56k_execute(int cycles)
{
	if (core.line_state[3])
		return cycles;
	dsp56k_icount = cycles - core.interrupt_cycles;
	core.interrupt_cycles = 0;
	while (dsp56k_icount > 0)
	{
		core.op = fetch(core.PC);
		int size = decode();
		if (size == UNIMPLEMENTED)
		{
			report_unimplemented(core.PC);
			size = 1;
		}
		if (size != 0)
		{
			core.PC = uint16_t(core.PC + size);
			select_opbase();
		}

		if ((core.SR & 0x8000) && core.PC == core.LA)
		{
			if (core.LC == 1)
			{
				core.SR = uint16_t(stack_entry(core.SP));
				const uint32_t outer = stack_entry(uint8_t(core.SP - 1));
				core.LA = uint16_t(outer >> 16);
				core.LC = uint16_t(outer);
				core.SP = uint8_t(core.SP - 2);
			}
			else
			{
				core.LC--;
				core.PC = uint16_t(stack_entry(core.SP) >> 16);
				select_opbase();
			}
		}

		if (core.repeat_active && core.PC == core.repeat_end)
		{
			if (core.LC == 1)
			{
				core.repeat_active = 0;
				core.repeat_end = 0;
				core.LC = core.TMP;
			}
			else
			{
				core.LC--;
				core.PC = uint16_t(core.PC - size);
				select_opbase();
			}
		}
		dsp56k_icount -= 4;
	}
	dsp56k_icount -= core.interrupt_cycles;
	core.interrupt_cycles = 0;
	return cycles - dsp56k_icount;
}

// A CPU starts from a cleared record, so nothing of an earlier machine's run carries
// over into a new one.
void dsp56k_init(int, int, const void *config, cpu_irq_callback irqcallback)
{
	memset(&core, 0, sizeof(core));
	core.config = config;
	core.irq_callback = irqcallback;
}

void dsp56k_reset()
{
	if (core.config != nullptr)
	{
		core.PC = *static_cast<const uint16_t *>(core.config);
		return;
	}
	memory_set_opbase(offs_t(core.PC) << 1);
	for (auto &m : core.M)
		m = 0xffff;
	core.SR = 0x0300;
	core.interrupt_cycles = 0;
	core.SP = 0;
	if (dsp56k_peripheral_ram != nullptr)
	{
		dsp56k_peripheral_ram[HSR] = 0x0002;
		dsp56k_peripheral_ram[31] = 0;
	}
	core.host_cvr = 0x16;
	core.OMR = 0;
	core.repeat_active = 0;
	core.repeat_end = 0;
	xwrite(0xffc0, 0);
	xwrite(0xffc2, 0);
	xwrite(0xffc1, 0);
	xwrite(0xffc3, 0);
	core.OMR &= 0xfc;
	core.PC = 0;
}

void dsp56k_exit() {}

void dsp56k_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &core, sizeof(core));
}

void dsp56k_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&core, src, sizeof(core));
	memory_set_opbase(offs_t(core.PC) << 1);
}

void set_register(int n, uint64_t v)
{
	switch (n)
	{
		case DSP56K_PC: core.PC = uint16_t(v); break;
		case DSP56K_SR: core.SR = uint16_t(v); break;
		case DSP56K_LC: core.LC = uint16_t(v); break;
		case DSP56K_LA: core.LA = uint16_t(v); break;
		case DSP56K_SP: core.SP = uint8_t(v); break;
		case DSP56K_OMR: core.OMR = uint8_t(v); break;
		case DSP56K_X: core.X = uint32_t(v); break;
		case DSP56K_Y: core.Y = uint32_t(v); break;
		case DSP56K_A: core.A = v; break;
		case DSP56K_B: core.B = v; break;
		case DSP56K_TMP: core.TMP = uint16_t(v); break;
		case DSP56K_STS: core.STS = uint8_t(v); break;
		default:
			if (n >= DSP56K_R0 && n <= DSP56K_R3) core.R[n - DSP56K_R0] = uint16_t(v);
			else if (n >= DSP56K_N0 && n <= DSP56K_N3) core.N[n - DSP56K_N0] = uint16_t(v);
			else if (n >= DSP56K_M0 && n <= DSP56K_M3) core.M[n - DSP56K_M0] = uint16_t(v);
			else if (n >= DSP56K_ST0 && n < DSP56K_ST0 + 16) core.ST[n - DSP56K_ST0] = uint32_t(v);
			break;
	}
}

bool get_register(int n, int64_t &v)
{
	switch (n)
	{
		case DSP56K_PC: v = core.PC; return true;
		case DSP56K_SR: v = core.SR; return true;
		case DSP56K_LC: v = core.LC; return true;
		case DSP56K_LA: v = core.LA; return true;
		case DSP56K_SP: v = core.SP; return true;
		case DSP56K_OMR: v = core.OMR; return true;
		case DSP56K_X: v = core.X; return true;
		case DSP56K_Y: v = core.Y; return true;
		case DSP56K_A: v = int64_t(core.A); return true;
		case DSP56K_B: v = int64_t(core.B); return true;
		case DSP56K_TMP: v = core.TMP; return true;
		case DSP56K_STS: v = core.STS; return true;
		default:
			if (n >= DSP56K_R0 && n <= DSP56K_R3) v = core.R[n - DSP56K_R0];
			else if (n >= DSP56K_N0 && n <= DSP56K_N3) v = core.N[n - DSP56K_N0];
			else if (n >= DSP56K_M0 && n <= DSP56K_M3) v = core.M[n - DSP56K_M0];
			else if (n >= DSP56K_ST0 && n < DSP56K_ST0 + 16) v = core.ST[n - DSP56K_ST0];
			else return false;
			return true;
	}
}

void dsp56k_set_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_INT_SP) state = CPUINFO_INT_REGISTER + DSP56K_SP;
	if (state == CPUINFO_INT_PC) state = CPUINFO_INT_REGISTER + DSP56K_PC;
	if (state == CPUINFO_INT_INPUT_STATE + 3)
	{
		core.line_state[3] = uint8_t(info->i);
		if (core.line_state[3] != 0)
		{
			if (core.irq_callback != nullptr)
				core.PC = uint16_t(core.irq_callback(3));
			core.line_state[3] = 0;
		}
		return;
	}
	if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + DSP56K_ST0 + 15)
		set_register(int(state - CPUINFO_INT_REGISTER), uint64_t(info->i));
}

void flags_text(char *s)
{
	static const char sr_letters[] = "LFSSIISLEUNZVC";
	static const int sr_bits[] = { 15, 14, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 };
	static const char omr_letters[] = "CSRSMMM";
	static const int omr_bits[] = { 7, 6, 5, 4, 2, 1, 0 };
	int p = 0;
	for (int i = 0; i < 14; i++)
		s[p++] = (core.SR >> sr_bits[i]) & 1 ? sr_letters[i] : '.';
	s[p++] = ' ';
	s[p++] = (core.SP & 0x20) ? 'U' : '.';
	s[p++] = (core.SP & 0x10) ? 'S' : '.';
	s[p++] = ' ';
	for (int i = 0; i < 7; i++)
		s[p++] = (core.OMR >> omr_bits[i]) & 1 ? omr_letters[i] : '.';
	s[p] = 0;
}

void register_text(int n, char *s)
{
	static const char *const names16[] = { nullptr, "PC : %04x", "SR : %04x", "LC : %04x", "LA : %04x" };
	if (n >= DSP56K_PC && n <= DSP56K_LA) { int64_t v; get_register(n, v); snprintf(s, CPUINTRF_TEMP_STRING_SIZE, names16[n], unsigned(v)); return; }
	switch (n)
	{
		case DSP56K_SP: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "SP : %02x", core.SP); return;
		case DSP56K_OMR: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "OMR: %02x", core.OMR); return;
		case DSP56K_X: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "X  : %04x %04x", x1(), x0()); return;
		case DSP56K_Y: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "Y  : %04x %04x", y1(), y0()); return;
		case DSP56K_A: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "A  : %02x %04x %04x", unsigned(uint8_t(core.A >> 32)), acc1(core.A), acc0(core.A)); return;
		case DSP56K_B: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "B  : %02x %04x %04x", unsigned(uint8_t(core.B >> 32)), acc1(core.B), acc0(core.B)); return;
		case DSP56K_TMP: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "TMP: %04x", core.TMP); return;
		case DSP56K_STS: snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "STS: %02x", core.STS); return;
		default: break;
	}
	if (n >= DSP56K_R0 && n <= DSP56K_R3) snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "R%d : %04x", n - DSP56K_R0, core.R[n - DSP56K_R0]);
	else if (n >= DSP56K_N0 && n <= DSP56K_N3) snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "N%d : %04x", n - DSP56K_N0, core.N[n - DSP56K_N0]);
	else if (n >= DSP56K_M0 && n <= DSP56K_M3) snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "M%d : %04x", n - DSP56K_M0, core.M[n - DSP56K_M0]);
	else if (n >= DSP56K_ST0 && n < DSP56K_ST0 + 10) snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "ST%d : %08x", n - DSP56K_ST0, core.ST[n - DSP56K_ST0]);
	else if (n >= DSP56K_ST0 + 10 && n < DSP56K_ST0 + 16) snprintf(s, CPUINTRF_TEMP_STRING_SIZE, "ST%d: %08x", n - DSP56K_ST0, core.ST[n - DSP56K_ST0]);
}

}   // anonymous namespace

/***************************************************************************
    HOST SIDE OF THE HOST PORT
***************************************************************************/

void dsp56k_host_interface_write(uint8_t addr, uint8_t data)
{
	switch (addr)
	{
		case 0:
			core.host_icr = data;
			if (data & 0x08) dsp56k_peripheral_ram[HSR] |= 0x0008;
			if (data & 0x10) dsp56k_peripheral_ram[HSR] |= 0x0010;
			break;
		case 1:
			core.host_cvr = data;
			if (data & 0x80)
			{
				dsp56k_peripheral_ram[HSR] |= 0x0004;
				logerror("RESET (%04x) sent\n", unsigned((data & 0x1f) * 2));
				core.PC = uint16_t((data & 0x1f) * 2);
				core.host_cvr &= 0x7f;
			}
			break;
		case 6:
			if (!(core.host_isr & 2))
				core.host_data_high = data;
			break;
		case 7:
			if (!(core.host_isr & 2))
				core.host_data_low = data;
			core.host_isr &= uint8_t(~2);
			if (!(dsp56k_peripheral_ram[HSR] & 1))
			{
				const uint16_t word = uint16_t(core.host_data_high << 8 | core.host_data_low);
				dsp56k_peripheral_ram[HTX] = word;
				// the internal program RAM holds 2,048 words: later words are dropped
				if (host_word_count < BOOTSTRAP_WORDS)
				{
					dsp56k_bootstrap_ram[host_word_count] = word;
					logerror("Wrote memoryOffset[%d] : %04x\n", int(host_word_count), unsigned(word));
					host_word_count++;
				}
				else
					logerror("DSP56k - host word %04x past the internal program RAM dropped\n", unsigned(word));
			}
			break;
		default:
			break;
	}
}

uint8_t dsp56k_host_interface_read(uint8_t addr)
{
	switch (addr)
	{
		case 0: return core.host_icr;
		case 1: return core.host_cvr;
		case 2:
			if (core.PC >= 0x0123 && core.PC <= 0x0125 && boost_count == 0)
			{
				begin_interleave_boost(ATTOTIME_ZERO, attotime{ 0, 100 * (ATTOS_PER_SECOND / 1000000) });
				boost_count++;
			}
			return core.host_isr;
		case 3: return core.host_ivr;
		case 6: return core.host_data_high;
		case 7:
			core.host_isr &= uint8_t(~1);
			dsp56k_peripheral_ram[HSR] |= 0x0002;
			return core.host_data_low;
		default: return 0;
	}
}

void dsp56k_host_interface_reset()
{
	host_word_count = 0;
}

uint16_t dsp56k_get_peripheral_memory(uint16_t addr)
{
	if (addr < 0xffc0)
	{
		logerror("DSP56k - Peripheral memory requested does not exist\n");
		return 0;
	}
	return dsp56k_peripheral_ram[addr - 0xffc0];
}

void dsp56k_get_info(uint32_t state, cpu_info_value *info)
{
	constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
	constexpr int DATA = ADDRESS_SPACE_DATA;
	constexpr int IO = ADDRESS_SPACE_IO;
	if (state == CPUINFO_INT_SP) state = CPUINFO_INT_REGISTER + DSP56K_SP;
	if (state == CPUINFO_INT_PC) state = CPUINFO_INT_REGISTER + DSP56K_PC;
	if (state > CPUINFO_INT_REGISTER && state <= CPUINFO_INT_REGISTER + DSP56K_ST0 + 15)
	{
		int64_t v;
		if (get_register(int(state - CPUINFO_INT_REGISTER), v))
			info->i = v;
		return;
	}
	if (state > CPUINFO_STR_REGISTER && state <= CPUINFO_STR_REGISTER + DSP56K_ST0 + 15)
	{
		if (info->s != nullptr)
			register_text(int(state - CPUINFO_STR_REGISTER), info->s);
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(dsp56k_core); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 4; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM: info->i = -1; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA: info->i = -1; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = core.PPC; break;
		case CPUINFO_INT_INPUT_STATE + 0:
		case CPUINFO_INT_INPUT_STATE + 1:
		case CPUINFO_INT_INPUT_STATE + 2:
		case CPUINFO_INT_INPUT_STATE + 3: info->i = core.line_state[state - CPUINFO_INT_INPUT_STATE]; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(dsp56k_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(dsp56k_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(dsp56k_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(dsp56k_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(dsp56k_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(dsp56k_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(dsp56k_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &dsp56k_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + PROGRAM: info->f = cpuinfo_fct(construct_map_dsp56k_internal_program_map); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + DATA: info->f = cpuinfo_fct(construct_map_dsp56k_internal_data_map); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + IO: info->f = nullptr; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("DSP56156"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Motorola DSP56156"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("0.1"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/dsp56k/dsp56k.c"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_dsp56k); break;
		case CPUINFO_STR_FLAGS: if (info->s != nullptr) flags_text(info->s); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_DSP56156, dsp56k_get_info);
