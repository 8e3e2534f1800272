// SC61860 CPU core: the execute loop with its two fast paths, the instruction set, the
// 2 ms time base and the info functions.
#include "sc61860.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "timer.h"

int32_t sc61860_icount;

namespace {

sc61860_regs S;

const char credits_sc61860[] = "SC61860 core: 8-bit CPU with register RAM and a 2 ms time base";

enum { I = 0, J = 1, A = 2, B = 3, XL = 4, XH = 5, YL = 6, YH = 7, K = 8, L = 9, V = 10, W = 11 };
constexpr int PORT_A = 92, PORT_B = 93, PORT_C = 95;

inline uint8_t &ram(unsigned index) { return S.ram[index & 0xff]; }
inline uint8_t &atp() { return S.ram[S.p]; }
inline uint8_t &atq() { return S.ram[S.q]; }

inline uint8_t arg() { return operand_read8(S.pc++); }
inline uint16_t arg16() { const uint8_t hi = arg(); return uint16_t((hi << 8) | arg()); }
inline uint8_t ext_read(uint16_t a) { return program_read_byte_8(a); }
inline void ext_write(uint16_t a, uint8_t v) { program_write_byte_8(a, v); }

inline uint16_t pair(int lo) { return uint16_t(S.ram[lo] | (S.ram[lo + 1] << 8)); }
inline void set_pair(int lo, uint16_t v) { S.ram[lo] = uint8_t(v); S.ram[lo + 1] = uint8_t(v >> 8); }

inline void jump(uint16_t a) { S.pc = a; memory_set_opbase(a); }

void push16(uint16_t v)
{
	ram(uint8_t(S.r - 1)) = uint8_t(v >> 8);
	ram(uint8_t(S.r - 2)) = uint8_t(v);
	S.r = uint8_t(S.r - 2);
}

inline int line(int (*f)()) { return f != nullptr ? f() : 0; }
inline const sc61860_config *cfg() { return S.config; }

// 8-bit add / subtract with the flags
uint8_t add8(uint8_t x, unsigned y)
{
	const unsigned s = x + y;
	S.carry = s > 0xff;
	S.zero = (s & 0xff) == 0;
	return uint8_t(s);
}
uint8_t sub8(uint8_t x, unsigned y)
{
	S.carry = y > x;
	S.zero = uint8_t(x - y) == 0;
	return uint8_t(x - y);
}
void compare(uint8_t x, uint8_t y) { S.zero = x == y; S.carry = x < y; }
uint8_t logic(uint8_t v) { S.zero = v == 0; return v; }

void inc_reg(int index)
{
	S.q = uint8_t(index);
	const uint8_t v = uint8_t(S.ram[index] + 1);
	S.ram[index] = v;
	S.zero = S.carry = v == 0;
}
void dec_reg(int index)
{
	S.q = uint8_t(index);
	const uint8_t old = S.ram[index];
	S.ram[index] = uint8_t(old - 1);
	S.carry = old == 0;
	S.zero = S.ram[index] == 0;
}

// One BCD byte: two digits with the incoming carry or borrow.
uint8_t bcd_step(uint8_t x, uint8_t y, bool sub, uint32_t &c)
{
	int lo, hi;
	if (!sub)
	{
		lo = (x & 15) + (y & 15) + int(c);
		const int c1 = lo > 9;
		if (c1) lo -= 10;
		hi = (x >> 4) + (y >> 4) + c1;
		c = hi > 9;
		if (c) hi -= 10;
	}
	else
	{
		lo = (x & 15) - (y & 15) - int(c);
		const int b1 = lo < 0;
		if (b1) lo += 10;
		hi = (x >> 4) - (y >> 4) - b1;
		c = hi < 0;
		if (c) hi += 10;
	}
	return uint8_t(((hi & 15) << 4) | (lo & 15));
}

// 0C-0F: I+1 bytes from (P) downwards; with_q takes the other number from (Q).
void bcd_block(bool sub, bool with_q)
{
	const unsigned count = S.ram[I] + 1u;
	uint32_t c = 0;
	S.zero = 1;
	for (unsigned i = 0; i < count; i++)
	{
		const uint8_t y = with_q ? atq() : (i == 0 ? S.ram[A] : 0);
		const uint8_t r = bcd_step(atp(), y, sub, c);
		atp() = r;
		if (r != 0)
			S.zero = 0;
		S.p--;
		if (with_q)
			S.q--;
	}
	if (with_q)
		S.q--;
	S.carry = c;
	sc61860_icount -= 3 * S.ram[I] + 10;
}

void relative(bool taken, bool back)
{
	const uint16_t at = S.pc;
	const uint8_t n = arg();
	if (!taken)
		return;
	sc61860_icount -= 3;
	jump(uint16_t(back ? at - n : at + n));
}

// 4F and 6F: wait on the X line, up to I+1 tries.
void wait_x(bool until_not_one)
{
	S.zero = until_not_one ? 1 : 0;
	sc61860_icount -= 1;
	if (cfg() == nullptr || cfg()->read_x_line == nullptr)
		return;
	const unsigned count = S.ram[I] + 1u;
	for (unsigned i = 0; i < count; i++)
	{
		atp() = uint8_t((atp() + 1) & 0x7f);
		const int x = cfg()->read_x_line();
		S.zero = x != 0;
		sc61860_icount -= 4;
		if (until_not_one ? x != 1 : x != 0)
			break;
	}
}

void illegal(uint8_t op)
{
	logerror("sc61860 illegal opcode at %.4x %.2x\n", S.oldpc, op);
	sc61860_icount -= 2;
}

void execute_one(uint8_t op)
{
	int32_t &ic = sc61860_icount;
	switch (op)
	{
		case 0x00: case 0x01: case 0x02: case 0x03: S.ram[op] = arg(); ic -= 4; break;
		case 0x04: case 0x05: case 0x06: case 0x07:
		case 0x24: case 0x25: case 0x26: case 0x27:
		{
			const int lo = (op & 2) ? YL : XL;
			const uint16_t v = uint16_t(pair(lo) + ((op & 1) ? -1 : 1));
			set_pair(lo, v);
			S.dp = v;
			S.q = uint8_t(lo + 1);
			if (op < 0x20)
				ic -= 6;
			else
			{
				if (op & 2)
					ext_write(S.dp, S.ram[A]);
				else
					S.ram[A] = ext_read(S.dp);
				ic -= 7;
			}
			break;
		}
		case 0x08: case 0x0a:
		{
			const unsigned count = S.ram[op == 0x08 ? I : J] + 1u;
			for (unsigned i = 0; i < count; i++, S.p++, S.q++)
				atp() = atq();
			ic -= 2 * int(count);
			break;
		}
		case 0x09: case 0x0b:
		{
			const unsigned count = S.ram[op == 0x09 ? I : J] + 1u;
			for (unsigned i = 0; i < count; i++, S.p++, S.q++)
			{
				const uint8_t t = atp();
				atp() = atq();
				atq() = t;
			}
			ic -= 3 * int(count);
			break;
		}
		case 0x0c: bcd_block(false, false); break;
		case 0x0d: bcd_block(true, false); break;
		case 0x0e: bcd_block(false, true); break;
		case 0x0f: bcd_block(true, true); break;
		case 0x10: S.dp = arg16(); ic -= 8; break;
		case 0x11: S.dp = uint16_t((S.dp & 0xff00) | arg()); ic -= 5; break;
		case 0x12: S.p = arg() & 0x7f; ic -= 4; break;
		case 0x13: S.q = arg() & 0x7f; ic -= 4; break;
		case 0x14: case 0x15:
		{
			const bool sub = op == 0x15;
			const uint8_t lo = sub ? sub8(atp(), S.ram[A]) : add8(atp(), S.ram[A]);
			atp() = lo;
			S.p++;
			const unsigned c = S.carry;
			const uint8_t hi = sub ? sub8(atp(), S.ram[B] + c) : add8(atp(), S.ram[B] + c);
			atp() = hi;
			S.zero = lo == 0 && hi == 0;
			ic -= 5;
			break;
		}
		case 0x18: case 0x1a: case 0x19: case 0x1b:
		{
			const unsigned count = S.ram[(op & 2) ? J : I] + 1u;
			for (unsigned i = 0; i < count; i++)
			{
				if (i != 0)
					S.dp++;
				if (op & 1)
				{
					const uint8_t t = atp();
					atp() = ext_read(S.dp);
					ext_write(S.dp, t);
				}
				else
					atp() = ext_read(S.dp);
				S.p++;
			}
			ic -= ((op & 1) ? 6 : 4) * int(count);
			break;
		}
		case 0x1c:
		{
			unsigned prev = 0;
			for (unsigned i = 0; i <= S.ram[I]; i++, S.p++)
			{
				const uint8_t b = atp();
				atp() = uint8_t((prev << 4) | (b >> 4));
				prev = b & 15;
			}
			ic -= S.ram[I] + 6;
			break;
		}
		case 0x1d:
		{
			unsigned prev = 0;
			for (unsigned i = 0; i <= S.ram[I]; i++, S.p--)
			{
				const uint8_t b = atp();
				atp() = uint8_t(((b & 15) << 4) | prev);
				prev = b >> 4;
			}
			ic -= S.ram[I] + 6;
			break;
		}
		case 0x1e:
			for (unsigned i = 0; i <= S.ram[I]; i++, S.p++)
				atp() = S.ram[A];
			ic -= S.ram[I] + 6;
			break;
		case 0x1f:
			for (unsigned i = 0; i <= S.ram[I]; i++)
			{
				if (i != 0)
					S.dp++;
				ext_write(S.dp, S.ram[A]);
			}
			ic -= 3 * (S.ram[I] + 1) + 4;
			break;
		case 0x20: S.ram[A] = S.p; ic -= 2; break;
		case 0x21: S.ram[A] = S.q; ic -= 2; break;
		case 0x22: S.ram[A] = S.r; ic -= 2; break;
		case 0x28: ic -= 4; relative(!S.zero, false); break;
		case 0x29: ic -= 4; relative(!S.zero, true); break;
		case 0x2a: ic -= 4; relative(!S.carry, false); break;
		case 0x2b: ic -= 4; relative(!S.carry, true); break;
		case 0x38: ic -= 4; relative(S.zero, false); break;
		case 0x39: ic -= 4; relative(S.zero, true); break;
		case 0x3a: ic -= 4; relative(S.carry, false); break;
		case 0x3b: ic -= 4; relative(S.carry, true); break;
		case 0x2c: ic -= 4; relative(true, false); break;
		case 0x2d: ic -= 4; relative(true, true); break;
		case 0x2f:
		{
			// the counter sits at (R); it is dropped when it runs out
			const uint8_t old = ram(S.r);
			ram(S.r) = uint8_t(old - 1);
			S.carry = old == 0;
			S.zero = ram(S.r) == 0;
			ic -= 7;
			const uint16_t at = S.pc;
			const uint8_t n = arg();
			if (!S.carry)
			{
				ic -= 3;
				jump(uint16_t(at - n));
			}
			else
				S.r++;
			break;
		}
		case 0x30: S.p = S.ram[A] & 0x7f; ic -= 2; break;
		case 0x31: S.q = S.ram[A] & 0x7f; ic -= 2; break;
		case 0x32: S.r = S.ram[A] & 0x7f; ic -= 2; break;
		case 0x34: S.r--; ram(S.r) = S.ram[A]; ic -= 3; break;
		case 0x35:
		{
			uint16_t ba = pair(A);
			for (unsigned i = 0; i <= S.ram[I]; i++)
			{
				if (i != 0)
					ba++;
				atp() = ext_read(ba);
				S.p++;
			}
			set_pair(A, ba);
			ic -= 4 * (S.ram[I] + 1);
			break;
		}
		case 0x37:
		{
			const uint16_t a = uint16_t(ram(S.r) | (ram(uint8_t(S.r + 1)) << 8));
			S.r = uint8_t(S.r + 2);
			jump(a);
			ic -= 4;
			break;
		}
		case 0x40: inc_reg(I); ic -= 4; break;
		case 0x41: dec_reg(I); ic -= 4; break;
		case 0x42: inc_reg(A); ic -= 4; break;
		case 0x43: dec_reg(A); ic -= 4; break;
		case 0x48: inc_reg(K); ic -= 4; break;
		case 0x49: dec_reg(K); ic -= 4; break;
		case 0x4a: inc_reg(V); ic -= 4; break;
		case 0x4b: dec_reg(V); ic -= 4; break;
		case 0xc0: inc_reg(J); ic -= 4; break;
		case 0xc1: dec_reg(J); ic -= 4; break;
		case 0xc2: inc_reg(B); ic -= 4; break;
		case 0xc3: dec_reg(B); ic -= 4; break;
		case 0xc8: inc_reg(L); ic -= 4; break;
		case 0xc9: dec_reg(L); ic -= 4; break;
		case 0xca: inc_reg(W); ic -= 4; break;
		case 0xcb: dec_reg(W); ic -= 4; break;
		case 0x44: atp() = add8(atp(), S.ram[A]); ic -= 3; break;
		case 0x45: atp() = sub8(atp(), S.ram[A]); ic -= 3; break;
		case 0xc4: atp() = add8(atp(), S.ram[A] + S.carry); ic -= 3; break;
		case 0xc5: atp() = sub8(atp(), S.ram[A] + S.carry); ic -= 3; break;
		case 0x46: atp() = logic(atp() & S.ram[A]); ic -= 3; break;
		case 0x47: atp() = logic(atp() | S.ram[A]); ic -= 3; break;
		case 0xc7: compare(atp(), S.ram[A]); ic -= 3; break;
		case 0x4c: S.ram[A] = uint8_t(line(cfg() ? cfg()->read_port_a : nullptr)); S.zero = S.ram[A] == 0; ic -= 2; break;
		case 0xcc: S.ram[A] = uint8_t(line(cfg() ? cfg()->read_port_b : nullptr)); S.zero = S.ram[A] == 0; ic -= 2; break;
		case 0x4d: ic -= 2; break;
		case 0xce: ic -= 3; break;
		case 0x4e: ic -= 9 + 2 * arg(); break;
		case 0x4f: wait_x(false); break;
		case 0x6f: wait_x(true); break;
		case 0x50: S.p++; ic -= 2; break;
		case 0x51: S.p--; ic -= 2; break;
		case 0x52: ext_write(S.dp, S.ram[A]); ic -= 2; break;
		case 0x53: ext_write(S.dp, atp()); ic -= 2; break;
		case 0x54: case 0x56: atp() = arg(); ic -= 3; break;
		case 0x55: atp() = ext_read(S.dp); ic -= 3; break;
		case 0x57: S.ram[A] = ext_read(S.dp); ic -= 3; break;
		case 0x58: S.ram[A] = uint8_t((S.ram[A] << 4) | (S.ram[A] >> 4)); ic -= 2; break;
		case 0x59: S.ram[A] = atp(); ic -= 2; break;
		case 0x5a:
		{
			const uint8_t a = S.ram[A];
			S.ram[A] = uint8_t((a << 1) | S.carry);
			S.carry = a >> 7;
			ic -= 2;
			break;
		}
		case 0xd2:
		{
			const uint8_t a = S.ram[A];
			S.ram[A] = uint8_t((S.carry << 7) | (a >> 1));
			S.carry = a & 1;
			ic -= 2;
			break;
		}
		case 0x5b: S.ram[A] = ram(S.r); S.r++; ic -= 2; break;
		case 0x5d: S.q = PORT_A; if (cfg() && cfg()->write_port_a) cfg()->write_port_a(S.ram[PORT_A]); ic -= 3; break;
		case 0xdd: S.q = PORT_B; if (cfg() && cfg()->write_port_b) cfg()->write_port_b(S.ram[PORT_B]); ic -= 2; break;
		case 0xdf: S.q = PORT_C; if (cfg() && cfg()->write_port_c) cfg()->write_port_c(S.ram[PORT_C]); S.c = S.ram[PORT_C]; ic -= 2; break;
		case 0x5f: S.q = 94; ic -= 3; break;
		case 0x60: atp() = logic(atp() & arg()); ic -= 4; break;
		case 0x61: atp() = logic(atp() | arg()); ic -= 4; break;
		case 0x62: S.zero = (atp() & arg()) == 0; ic -= 4; break;
		case 0x63: compare(atp(), arg()); ic -= 4; break;
		case 0x64: S.ram[A] = logic(S.ram[A] & arg()); ic -= 4; break;
		case 0x65: S.ram[A] = logic(S.ram[A] | arg()); ic -= 4; break;
		case 0x66: S.zero = (S.ram[A] & arg()) == 0; ic -= 4; break;
		case 0x67: compare(S.ram[A], arg()); ic -= 4; break;
		case 0x70: atp() = add8(atp(), arg()); ic -= 4; break;
		case 0x71: atp() = sub8(atp(), arg()); ic -= 4; break;
		case 0x74: S.ram[A] = add8(S.ram[A], arg()); ic -= 4; break;
		case 0x75: S.ram[A] = sub8(S.ram[A], arg()); ic -= 4; break;
		case 0xd4: { const uint8_t n = arg(); ext_write(S.dp, logic(ext_read(S.dp) & n)); ic -= 6; break; }
		case 0xd5: { const uint8_t n = arg(); ext_write(S.dp, logic(ext_read(S.dp) | n)); ic -= 6; break; }
		case 0xd6: { const uint8_t n = arg(); S.zero = (ext_read(S.dp) & n) == 0; ic -= 6; break; }
		case 0xd0: S.carry = 1; S.zero = 1; ic -= 2; break;
		case 0xd1: S.carry = 0; S.zero = 1; ic -= 4; break;
		case 0x69:
		{
			for (unsigned i = 0; i < S.h; i++)
			{
				const uint8_t v = arg();
				const uint16_t a = arg16();
				if (v == S.ram[A])
				{
					S.zero = 1;
					jump(a);
					ic -= 3;
					return;
				}
			}
			jump(arg16());
			ic -= 3;
			break;
		}
		case 0x6b:
		{
			const sc61860_config *c = cfg();
			unsigned status = (S.timer_512ms ? 1 : 0) | (S.timer_2ms ? 2 : 0);
			if (c != nullptr)
			{
				if (line(c->read_break_line)) status |= 0x08;
				if (line(c->read_reset_line)) status |= 0x40;
				if (line(c->read_x_line)) status |= 0x80;
			}
			S.zero = (status & arg()) == 0;
			ic -= 4;
			break;
		}
		case 0x78: { const uint16_t a = arg16(); push16(S.pc); jump(a); ic -= 8; break; }
		case 0x79: jump(arg16()); ic -= 6; break;
		case 0x7a:
		{
			S.h = arg();
			const uint8_t first = arg(), second = arg();
			ram(uint8_t(S.r - 1)) = first;
			ram(uint8_t(S.r - 2)) = second;
			S.r = uint8_t(S.r - 2);
			ic -= 9;
			break;
		}
		case 0x7c: case 0x7d: case 0x7e: case 0x7f:
		{
			const uint16_t a = arg16();
			const uint32_t flag = (op & 1) ? S.carry : S.zero;
			if ((op & 2) ? flag != 0 : flag == 0)
				jump(a);
			ic -= 6;
			break;
		}
		case 0xd8: ram(S.r) = 0; ic -= 2; break;
		case 0xda: { const uint8_t t = S.ram[A]; S.ram[A] = S.ram[B]; S.ram[B] = t; ic -= 3; break; }
		case 0xdb: { const uint8_t t = S.ram[A]; S.ram[A] = atp(); atp() = t; ic -= 3; break; }
		default: illegal(op); break;
	}
}

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

int sc61860_execute(int cycles)
{
	sc61860_icount = cycles;
	memory_set_opbase(S.pc);
	do
	{
		S.oldpc = S.pc;
		const uint8_t op = opcode_read8(S.pc);
		S.pc++;
		if (op >= 0x80 && op < 0xc0)
		{
			S.p = op & 0x3f;
			sc61860_icount -= 2;
		}
		else if (op >= 0xe0)
		{
			const uint16_t target = uint16_t(((op & 0x1f) << 8) | arg());
			push16(S.pc);
			jump(target);
			sc61860_icount -= 7;
		}
		else
			execute_one(op);
	} while (sc61860_icount > 0);
	return cycles - sc61860_icount;
}

// A CPU starts from a cleared record, so nothing of an earlier machine's run carries over.
void sc61860_init(int index, int, const void *config, cpu_irq_callback)
{
	memset(&S, 0, sizeof(S));
	S.config = static_cast<const sc61860_config *>(config);
	// the tick names its CPU, so it changes that CPU's time base whichever CPU is active
	timer_pulse(attotime{ 0, 2000000000000000LL }, nullptr, index, sc61860_2ms_tick, "src/emu/cpu/sc61860/sc61860.c", 97, "sc61860_2ms_tick");
}

void sc61860_reset()
{
	S.pc = 0;
	S.tick_count = 256;
	S.timer_2ms = 0;
	S.timer_512ms = 0;
	memory_set_opbase(0);
}

void sc61860_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void sc61860_set_context(void *src)
{
	if (src == nullptr)
		return;
	memcpy(&S, src, sizeof(S));
	memory_set_opbase(S.pc);
}

void sc61860_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t v = uint32_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + SC61860_R: S.r = v & 0x7f; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + SC61860_PC: S.pc = uint16_t(v); memory_set_opbase(S.pc); break;
		case CPUINFO_INT_REGISTER + SC61860_DP: S.dp = uint16_t(v); break;
		case CPUINFO_INT_REGISTER + SC61860_P: S.p = v & 0x7f; break;
		case CPUINFO_INT_REGISTER + SC61860_Q: S.q = v & 0x7f; break;
		case CPUINFO_INT_REGISTER + SC61860_CARRY: S.carry = v; break;
		case CPUINFO_INT_REGISTER + SC61860_ZERO: S.zero = v; break;
		default: break;
	}
}

void text2(cpu_info_value *info, const char *format, unsigned x, unsigned y)
{
	if (info->s != nullptr)
		snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, format, x, y);
}

}   // anonymous namespace

uint8_t *sc61860_ram_pointer()
{
	return S.ram;
}

void sc61860_2ms_tick(running_machine *, void *, int32_t param)
{
	cpuintrf_push_context(param);
	if (--S.tick_count == 0)
	{
		S.tick_count = 128;
		S.timer_512ms ^= 1;
	}
	S.timer_2ms ^= 1;
	cpuintrf_pop_context();
}

void sc61860_get_info(uint32_t state, cpu_info_value *info)
{
	constexpr int PROGRAM = ADDRESS_SPACE_PROGRAM;
	constexpr int DATA = ADDRESS_SPACE_DATA;
	constexpr int IO = ADDRESS_SPACE_IO;
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(sc61860_regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 0; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 2; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 4; break;
		case CPUINFO_INT_DATABUS_WIDTH + PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + DATA:
		case CPUINFO_INT_DATABUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + IO: info->i = 0; break;

		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + SC61860_R: info->i = S.r; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + SC61860_PC: info->i = S.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = S.oldpc; break;
		case CPUINFO_INT_REGISTER + SC61860_DP: info->i = S.dp; break;
		case CPUINFO_INT_REGISTER + SC61860_P: info->i = S.p; break;
		case CPUINFO_INT_REGISTER + SC61860_Q: info->i = S.q; break;
		case CPUINFO_INT_REGISTER + SC61860_CARRY: info->i = S.carry; break;
		case CPUINFO_INT_REGISTER + SC61860_ZERO: info->i = S.zero; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(sc61860_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(sc61860_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(sc61860_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(sc61860_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(sc61860_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(sc61860_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &sc61860_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("SC61860"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("SC61860"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0beta"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/sc61860/sc61860.c"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits_sc61860); break;
		case CPUINFO_STR_FLAGS: text2(info, "%c%c", S.zero ? 'Z' : '.', S.carry ? 'C' : '.'); break;
		case CPUINFO_STR_REGISTER + SC61860_PC: cpuinfo_set_text(info, "PC:%.4x", S.pc); break;
		case CPUINFO_STR_REGISTER + SC61860_DP: cpuinfo_set_text(info, "DP:%.4x", S.dp); break;
		case CPUINFO_STR_REGISTER + SC61860_P: cpuinfo_set_text(info, "P:%.2x", S.p); break;
		case CPUINFO_STR_REGISTER + SC61860_Q: cpuinfo_set_text(info, "Q:%.2x", S.q); break;
		case CPUINFO_STR_REGISTER + SC61860_R: cpuinfo_set_text(info, "R:%.2x", S.r); break;
		case CPUINFO_STR_REGISTER + SC61860_CARRY: cpuinfo_set_text(info, "Carry: %d", S.carry); break;
		case CPUINFO_STR_REGISTER + SC61860_ZERO: cpuinfo_set_text(info, "Zero: %d", S.zero); break;
		case CPUINFO_STR_REGISTER + SC61860_BA: text2(info, "BA:%.2x%.2x", S.ram[B], S.ram[A]); break;
		case CPUINFO_STR_REGISTER + SC61860_X: text2(info, "X: %.2x%.2x", S.ram[XH], S.ram[XL]); break;
		case CPUINFO_STR_REGISTER + SC61860_Y: text2(info, "Y: %.2x%.2x", S.ram[YH], S.ram[YL]); break;
		case CPUINFO_STR_REGISTER + SC61860_I: cpuinfo_set_text(info, "I:%.2x", S.ram[I]); break;
		case CPUINFO_STR_REGISTER + SC61860_J: cpuinfo_set_text(info, "J:%.2x", S.ram[J]); break;
		case CPUINFO_STR_REGISTER + SC61860_K: cpuinfo_set_text(info, "K:%.2x", S.ram[K]); break;
		case CPUINFO_STR_REGISTER + SC61860_L: cpuinfo_set_text(info, "L:%.2x", S.ram[L]); break;
		case CPUINFO_STR_REGISTER + SC61860_V: cpuinfo_set_text(info, "V:%.2x", S.ram[V]); break;
		case CPUINFO_STR_REGISTER + SC61860_W: cpuinfo_set_text(info, "W:%.2x", S.ram[W]); break;
		case CPUINFO_STR_REGISTER + SC61860_H: cpuinfo_set_text(info, "H:%.2x", S.h); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_SC61860, sc61860_get_info);
