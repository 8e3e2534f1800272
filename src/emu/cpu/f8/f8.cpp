// Fairchild F8 CPU core. The context of the running CPU lives in the core; the CPU
// interface swaps contexts between CPUs. Instruction bytes are read through the opcode
// window, which follows the program counter into whatever memory block it reaches.
#include "f8.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t f8_icount;

namespace {

f8_state S;

enum : uint8_t { SF = 0x01, CF = 0x02, ZF = 0x04, OF = 0x08, IF = 0x10 };

const char credits[] = "Fairchild F8 core by the kivo developers";

constexpr int J = 9, HU = 10, HL = 11, KU = 12, KL = 13, QU = 14, QL = 15;

MEMORY_INLINE uint8_t fetch_opcode() { return opcode_read8(S.pc0); }
MEMORY_INLINE uint8_t fetch_argument()
{
	const uint8_t v = operand_read8(S.pc0);
	S.pc0++;
	return v;
}
MEMORY_INLINE uint16_t pair(int hi) { return uint16_t((S.scratchpad[hi] << 8) | S.scratchpad[hi + 1]); }
MEMORY_INLINE void set_pair(int hi, uint16_t v) { S.scratchpad[hi] = uint8_t(v >> 8); S.scratchpad[hi + 1] = uint8_t(v); }

MEMORY_INLINE uint8_t read_m() { const uint8_t v = program_read_byte_8(S.dc0); S.dc0++; return v; }
MEMORY_INLINE void write_m(uint8_t v) { program_write_byte_8(S.dc0, v); S.dc0++; }

MEMORY_INLINE void logical(uint8_t r)
{
	S.w &= uint8_t(~(OF | ZF | CF | SF));
	if (r == 0)
		S.w |= ZF | SF;
	else if (!(r & 0x80))
		S.w |= SF;
}

MEMORY_INLINE uint8_t add_rule(unsigned x, unsigned y)
{
	const uint8_t r = uint8_t(x + y);
	logical(r);
	const bool c = x + y > 0xFF;
	const bool o = c != ((x & 0x7F) + (y & 0x7F) > 0x7F);
	if (c)
		S.w |= CF;
	if (o)
		S.w |= OF;
	return r;
}

MEMORY_INLINE void compare(uint8_t y) { add_rule(((~S.a) & 0xFF) + 1u, y); }

MEMORY_INLINE uint8_t decimal_add(uint8_t y)
{
	const unsigned t = (S.a - 0x66u) & 0xFF;
	unsigned c = ((t & 0x0F) + (y & 0x0F) > 9) ? 6 : 0;
	if (t + y + c > 0x99)
		c += 0x60;
	return add_rule((t + c) & 0xFF, y);
}

// The scratchpad register of an operand nibble 0-14, with IS stepped for I and D.
MEMORY_INLINE uint8_t &reg(int n)
{
	if (n < 12)
		return S.scratchpad[n];
	uint8_t &r = S.scratchpad[S.is & 0x3F];
	if (n == 13)
		S.is = uint8_t((S.is & 0x38) | ((S.is + 1) & 7));
	else if (n == 14)
		S.is = uint8_t((S.is & 0x38) | ((S.is - 1) & 7));
	return r;
}

void illegal(uint8_t op)
{
	logerror("f8 illegal opcode at 0x%04x: %02x\n", S.pc0, op);
}

// A branch: the displacement is relative to its own address.
MEMORY_INLINE void branch(bool taken, int cost_taken, int cost_not)
{
	if (taken)
	{
		const uint16_t at = S.pc0;
		S.pc0 = uint16_t(at + int8_t(operand_read8(at)));
		f8_icount -= cost_taken;
	}
	else
	{
		S.pc0++;
		f8_icount -= cost_not;
	}
}

// Runs the instruction in bus_byte; false for the opcodes after which no interrupt
// check follows.
bool execute_one(uint8_t op)
{
	const int n = op & 0x0F;
	switch (op)
	{
		case 0x00: S.a = S.scratchpad[KU]; break;
		case 0x01: S.a = S.scratchpad[KL]; break;
		case 0x02: S.a = S.scratchpad[QU]; break;
		case 0x03: S.a = S.scratchpad[QL]; break;
		case 0x04: S.scratchpad[KU] = S.a; break;
		case 0x05: S.scratchpad[KL] = S.a; break;
		case 0x06: S.scratchpad[QU] = S.a; break;
		case 0x07: S.scratchpad[QL] = S.a; break;
		case 0x08: set_pair(KU, S.pc1); f8_icount -= 12; break;
		case 0x09: S.pc1 = pair(KU); f8_icount -= 12; break;
		case 0x0A: S.a = S.is; break;
		case 0x0B: S.is = S.a & 0x3F; break;
		case 0x0C: S.pc1 = S.pc0; S.pc0 = pair(KU); f8_icount -= 12; break;
		case 0x0D: S.pc0 = pair(QU); f8_icount -= 12; return false;
		case 0x0E: set_pair(QU, S.dc0); f8_icount -= 12; break;
		case 0x0F: S.dc0 = pair(QU); f8_icount -= 12; break;
		case 0x10: S.dc0 = pair(HU); f8_icount -= 12; break;
		case 0x11: set_pair(HU, S.dc0); f8_icount -= 12; break;
		case 0x12: S.a >>= 1; logical(S.a); break;
		case 0x13: S.a = uint8_t(S.a << 1); logical(S.a); break;
		case 0x14: S.a >>= 4; logical(S.a); break;
		case 0x15: S.a = uint8_t(S.a << 4); logical(S.a); break;
		case 0x16: S.a = read_m(); f8_icount -= 6; break;
		case 0x17: write_m(S.a); f8_icount -= 6; break;
		case 0x18: S.a = uint8_t(~S.a); logical(S.a); break;
		case 0x19:
			if (S.w & CF)
				S.a = add_rule(S.a, 1);
			else
				logical(S.a);
			break;
		case 0x1A: S.w &= uint8_t(~IF); f8_icount -= 4; break;
		case 0x1B: S.w |= IF; f8_icount -= 4; return false;
		case 0x1C: S.pc0 = S.pc1; f8_icount -= 4; return false;
		case 0x1D: S.w = S.scratchpad[J]; f8_icount -= 4; return false;
		case 0x1E: S.scratchpad[J] = S.w; break;
		case 0x1F: S.a = add_rule(S.a, 1); break;
		case 0x20: S.a = S.bus_byte = fetch_argument(); f8_icount -= 6; break;
		case 0x21: S.a &= fetch_argument(); logical(S.a); f8_icount -= 6; break;
		case 0x22: S.a |= fetch_argument(); logical(S.a); f8_icount -= 6; break;
		case 0x23: S.a ^= fetch_argument(); logical(S.a); f8_icount -= 6; break;
		case 0x24: S.a = add_rule(S.a, fetch_argument()); f8_icount -= 6; break;
		case 0x25: compare(fetch_argument()); f8_icount -= 6; break;
		case 0x26: S.a = io_read_byte_8(fetch_argument()); logical(S.a); f8_icount -= 12; break;
		case 0x27: io_write_byte_8(fetch_argument(), S.a); f8_icount -= 12; return false;
		case 0x28:
		{
			const uint8_t hh = fetch_argument(), ll = fetch_argument();
			S.a = hh;
			S.pc1 = S.pc0;
			S.pc0 = uint16_t((hh << 8) | ll);
			f8_icount -= 22;
			return false;
		}
		case 0x29:
		{
			const uint8_t hh = fetch_argument(), ll = fetch_argument();
			S.a = hh;
			S.pc0 = uint16_t((hh << 8) | ll);
			f8_icount -= 18;
			return false;
		}
		case 0x2A:
		{
			const uint8_t hh = fetch_argument(), ll = fetch_argument();
			S.dc0 = uint16_t((hh << 8) | ll);
			f8_icount -= 20;
			break;
		}
		case 0x2B: break;
		case 0x2C: { const uint16_t t = S.dc0; S.dc0 = S.dc1; S.dc1 = t; f8_icount -= 4; break; }
		case 0x2D: case 0x2E: case 0x2F: illegal(op); break;

		case 0x88: S.a = add_rule(S.a, read_m()); f8_icount -= 6; break;
		case 0x89: S.a = decimal_add(read_m()); f8_icount -= 6; break;
		case 0x8A: S.a &= read_m(); logical(S.a); f8_icount -= 6; break;
		case 0x8B: S.a |= read_m(); logical(S.a); f8_icount -= 6; break;
		case 0x8C: S.a ^= read_m(); logical(S.a); f8_icount -= 6; break;
		case 0x8D: compare(read_m()); f8_icount -= 6; break;
		case 0x8E: S.dc0 = uint16_t(S.dc0 + int8_t(S.a)); f8_icount -= 6; break;
		case 0x8F: branch((S.is & 7) != 7, 6, 4); break;

		default:
			switch (op >> 4)
			{
				case 0x3:
					if (n == 15)
						illegal(op);
					else
					{
						uint8_t &r = reg(n);
						r = add_rule(r, 0xFF);
					}
					break;
				case 0x4: if (n == 15) illegal(op); else S.a = reg(n); break;
				case 0x5: if (n == 15) illegal(op); else reg(n) = S.a; break;
				case 0x6:
					if (n < 8)
						S.is = uint8_t((S.is & 7) | (n << 3));
					else
						S.is = uint8_t((S.is & 0x38) | (n & 7));
					break;
				case 0x7: S.a = uint8_t(n); break;
				case 0x8: branch((S.w & n) != 0, 10, 8); break;
				case 0x9: branch((S.w & n) == 0, 10, 8); break;
				case 0xA:
					if (n == 2 || n == 3)
						illegal(op);
					else
					{
						S.a = io_read_byte_8(n);
						logical(S.a);
						f8_icount -= n < 2 ? 4 : 12;
					}
					break;
				case 0xB:
					if (n == 2 || n == 3)
						illegal(op);
					else
					{
						io_write_byte_8(n, S.a);
						f8_icount -= n < 2 ? 4 : 12;
						if (n >= 4)
							return false;
					}
					break;
				case 0xC: if (n == 15) illegal(op); else S.a = add_rule(S.a, reg(n)); break;
				case 0xD: if (n == 15) illegal(op); else { S.a = decimal_add(reg(n)); f8_icount -= 4; } break;
				case 0xE: if (n == 15) illegal(op); else { S.a ^= reg(n); logical(S.a); } break;
				case 0xF: if (n == 15) illegal(op); else { S.a &= reg(n); logical(S.a); } break;
				default: break;
			}
			break;
	}
	return true;
}

void check_interrupt()
{
	if (!(S.w & IF) || S.irq_line == 0)
		return;
	f8_icount -= 6;
	const uint16_t vector = S.irq_acknowledge != nullptr ? uint16_t(S.irq_acknowledge(F8_INPUT_LINE_INT_REQ)) : 0;
	S.w &= uint8_t(~IF);
	f8_icount -= 12;
	S.pc1 = S.pc0;
	S.pc0 = vector;
}

void f8_init(int index, int, const void *, cpu_irq_callback irq_acknowledge)
{
	S.irq_acknowledge = irq_acknowledge;
	// the whole register set, the prefetched opcode included
	const char *m = "f8";
	state_save_register_memory(m, index, "f8.pc0", &S.pc0, 2, 1);
	state_save_register_memory(m, index, "f8.pc1", &S.pc1, 2, 1);
	state_save_register_memory(m, index, "f8.dc0", &S.dc0, 2, 1);
	state_save_register_memory(m, index, "f8.dc1", &S.dc1, 2, 1);
	state_save_register_memory(m, index, "f8.a", &S.a, 1, 1);
	state_save_register_memory(m, index, "f8.w", &S.w, 1, 1);
	state_save_register_memory(m, index, "f8.is", &S.is, 1, 1);
	state_save_register_memory(m, index, "f8.bus_byte", &S.bus_byte, 1, 1);
	state_save_register_memory(m, index, "f8.scratchpad", S.scratchpad, 1, 64);
	state_save_register_memory(m, index, "f8.irq_line", &S.irq_line, 4, 1);
}

void f8_reset()
{
	const cpu_irq_callback cb = S.irq_acknowledge;
	memset(&S, 0, sizeof(S));
	S.irq_acknowledge = cb;
	S.pc1 = S.pc0;
	S.bus_byte = fetch_opcode();
	S.pc0 = 1;
	f8_icount -= 6;
	f8_icount -= 4;
}

void f8_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void f8_set_context(void *src)
{
	if (src != nullptr)
	{
		memcpy(&S, src, sizeof(S));
		S.is &= 0x3F;
	}
}

// The scratchpad register of a register number 8-71, or -1.
int scratch_of(int regnum)
{
	if (regnum >= F8_J && regnum <= F8_QL)
		return 9 + (regnum - F8_J);
	if (regnum >= F8_R0 && regnum < F8_R0 + 9)
		return regnum - F8_R0;
	if (regnum >= F8_R16 && regnum < F8_R16 + 48)
		return 16 + (regnum - F8_R16);
	return -1;
}

}   // anonymous namespace

int f8_execute(int cycles)
{
	f8_icount = cycles;
	do
	{
		const uint8_t op = S.bus_byte;
		if (execute_one(op))
			check_interrupt();
		S.bus_byte = fetch_opcode();
		S.pc0++;
		f8_icount -= (op & 0xF0) == 0x30 ? 6 : 4;
	} while (f8_icount > 0);
	return cycles - f8_icount;
}

void f8_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t v = uint32_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + F8_PC1: S.pc1 = uint16_t(v); break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + F8_PC0:
			S.pc0 = uint16_t(v);
			S.bus_byte = fetch_opcode();
			S.pc0 = uint16_t(v + 1);
			break;
		case CPUINFO_INT_INPUT_STATE + F8_INPUT_LINE_INT_REQ: S.irq_line = int32_t(v); break;
		case CPUINFO_INT_REGISTER + F8_DC0: S.dc0 = uint16_t(v); break;
		case CPUINFO_INT_REGISTER + F8_DC1: S.dc1 = uint16_t(v); break;
		case CPUINFO_INT_REGISTER + F8_W: S.w = uint8_t(v); break;
		case CPUINFO_INT_REGISTER + F8_A: S.a = uint8_t(v); break;
		case CPUINFO_INT_REGISTER + F8_IS: S.is = v & 0x3F; break;
		default:
			if (state >= CPUINFO_INT_REGISTER + F8_J && state <= CPUINFO_INT_REGISTER + F8_R16 + 47)
				S.scratchpad[scratch_of(int(state - CPUINFO_INT_REGISTER))] = uint8_t(v);
			break;
	}
}

void f8_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(f8_state); return;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; return;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; return;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; return;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; return;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; return;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; return;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; return;
		case CPUINFO_INT_MAX_CYCLES: info->i = 7; return;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; return;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; return;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; return;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; return;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; return;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; return;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; return;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + F8_PC1: info->i = S.pc1; return;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + F8_PC0: info->i = uint16_t(S.pc0 - 1); return;
		case CPUINFO_INT_PREVIOUSPC: info->i = 0; return;
		case CPUINFO_INT_INPUT_STATE + F8_INPUT_LINE_INT_REQ: info->i = S.irq_line; return;
		case CPUINFO_INT_REGISTER + F8_DC0: info->i = S.dc0; return;
		case CPUINFO_INT_REGISTER + F8_DC1: info->i = S.dc1; return;
		case CPUINFO_INT_REGISTER + F8_W: info->i = S.w; return;
		case CPUINFO_INT_REGISTER + F8_A: info->i = S.a; return;
		case CPUINFO_INT_REGISTER + F8_IS: info->i = S.is; return;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(f8_set_info); return;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(f8_get_context); return;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(f8_set_context); return;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(f8_init); return;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(f8_reset); return;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(f8_execute); return;
		case CPUINFO_PTR_BURN: info->f = nullptr; return;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &f8_icount; return;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("F8"); return;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Fairchild F8"); return;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); return;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/f8/f8"); return;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); return;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char letters[] = "IOZCS";
				for (int i = 0; i < 5; i++)
					info->s[i] = (S.w & (0x10 >> i)) ? letters[i] : '.';
				info->s[5] = 0;
			}
			return;
		case CPUINFO_STR_REGISTER + F8_PC0: cpuinfo_set_text(info, "PC0:%04X", uint16_t(S.pc0 - 1)); return;
		case CPUINFO_STR_REGISTER + F8_PC1: cpuinfo_set_text(info, "PC1:%04X", S.pc1); return;
		case CPUINFO_STR_REGISTER + F8_DC0: cpuinfo_set_text(info, "DC0:%04X", S.dc0); return;
		case CPUINFO_STR_REGISTER + F8_DC1: cpuinfo_set_text(info, "DC1:%04X", S.dc1); return;
		case CPUINFO_STR_REGISTER + F8_W: cpuinfo_set_text(info, "W  :%02X", S.w); return;
		case CPUINFO_STR_REGISTER + F8_A: cpuinfo_set_text(info, "A  :%02X", S.a); return;
		case CPUINFO_STR_REGISTER + F8_IS: cpuinfo_set_text(info, "IS :%02X", S.is); return;
		default: break;
	}
	if (state >= CPUINFO_INT_REGISTER + F8_J && state <= CPUINFO_INT_REGISTER + F8_R16 + 47)
		info->i = S.scratchpad[scratch_of(int(state - CPUINFO_INT_REGISTER))];
	else if (state >= CPUINFO_STR_REGISTER + F8_J && state <= CPUINFO_STR_REGISTER + F8_R16 + 47 && info->s != nullptr)
	{
		static const char *const named[7] = { "J  ", "HU ", "HL ", "KU ", "KL ", "QU ", "QL " };
		const int regnum = int(state - CPUINFO_STR_REGISTER);
		const int r = scratch_of(regnum);
		if (regnum <= F8_QL)
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%s:%02X", named[regnum - F8_J], S.scratchpad[r]);
		else
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "R%d :%02X", r, S.scratchpad[r]);
	}
}

CPU_TYPE_REGISTRATION(CPU_F8, f8_get_info);
