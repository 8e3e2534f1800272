// Hitachi H8/3002 core: the live record, the CCR flag bytes, the interrupt-request
// model, reset, the CPU-interface answers, the internal map of the on-chip area and
// the execute loop with its decoder.
#include "h83002.h"

#include <cstdio>
#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "state.h"

int32_t h8_3002_icount;
h8_3002_context h8;

namespace {

constexpr uint32_t ADDRESS_MASK = 0xffffff;

/***************************************************************************
    MEMORY
***************************************************************************/

inline uint8_t rd8(uint32_t a) { return program_read_byte_16be(a & ADDRESS_MASK); }
inline uint16_t rd16(uint32_t a) { return program_read_word_16be(a & ADDRESS_MASK); }
inline uint32_t rd32(uint32_t a) { const uint32_t hi = rd16(a); return hi << 16 | rd16(a + 2); }
inline void wr8(uint32_t a, uint8_t d) { program_write_byte_16be(a & ADDRESS_MASK, d); }
inline void wr16(uint32_t a, uint16_t d) { program_write_word_16be(a & ADDRESS_MASK, d); }
inline void wr32(uint32_t a, uint32_t d) { wr16(a, uint16_t(d >> 16)); wr16(a + 2, uint16_t(d)); }

inline uint16_t fetch16() { const uint16_t v = rd16(h8.pc); h8.pc += 2; return v; }
inline void set_pc(uint32_t pc) { h8.pc = pc & ADDRESS_MASK; memory_set_opbase(h8.pc); }

/***************************************************************************
    REGISTER VIEWS AND FLAGS
***************************************************************************/

// 8-bit: 0-7 RnH, 8-15 RnL. 16-bit: 0-7 Rn, 8-15 En.
inline uint8_t get8(int r) { return uint8_t(r & 8 ? h8.regs[r & 7] : h8.regs[r & 7] >> 8); }
inline void set8(int r, uint8_t v)
{
	uint32_t &reg = h8.regs[r & 7];
	reg = r & 8 ? (reg & ~0xffu) | v : (reg & ~0xff00u) | uint32_t(v) << 8;
}
inline uint16_t get16(int r) { return uint16_t(r & 8 ? h8.regs[r & 7] >> 16 : h8.regs[r & 7]); }
inline void set16(int r, uint16_t v)
{
	uint32_t &reg = h8.regs[r & 7];
	reg = r & 8 ? (reg & 0xffffu) | uint32_t(v) << 16 : (reg & ~0xffffu) | v;
}

uint8_t pack_ccr()
{
	h8.ccr = uint8_t((h8.flag_i ? 0x80 : 0) | (h8.flag_ui ? 0x40 : 0) | (h8.flag_h ? 0x20 : 0) | (h8.flag_u ? 0x10 : 0) |
	                 (h8.flag_n ? 0x08 : 0) | (h8.flag_z ? 0x04 : 0) | (h8.flag_v ? 0x02 : 0) | (h8.flag_c ? 0x01 : 0));
	return h8.ccr;
}

void unpack_ccr(uint8_t v)
{
	h8.ccr = v;
	h8.flag_i = (v >> 7) & 1;
	h8.flag_ui = (v >> 6) & 1;
	h8.flag_h = (v >> 5) & 1;
	h8.flag_u = (v >> 4) & 1;
	h8.flag_n = (v >> 3) & 1;
	h8.flag_z = (v >> 2) & 1;
	h8.flag_v = (v >> 1) & 1;
	h8.flag_c = v & 1;
}

void check_interrupts();

// A CCR write: unpack, then the interrupt check.
void write_ccr(uint8_t v)
{
	unpack_ccr(v);
	check_interrupts();
}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

int priority(int vector)
{
	const uint8_t ipra = h8.per_regs[0xf8];
	switch (vector)
	{
		case 12: return (ipra >> 7) & 1;
		case 13: return (ipra >> 6) & 1;
		case 14: case 15: return (ipra >> 5) & 1;
		case 16: case 17: return (ipra >> 4) & 1;
		default: return 0;
	}
}

void take_interrupt(int vector)
{
	if (vector < 32)
		h8.h8_IRQrequestL &= ~(1u << vector);
	else
		h8.h8_IRQrequestH &= ~(1u << (vector - 32));
	if (vector >= 12 && vector <= 17 && h8.irq_callback != nullptr)
		(*h8.irq_callback)(vector - 12);
	uint32_t &sp = h8.regs[7];
	sp -= 4;
	wr32(sp, h8.pc);
	sp -= 2;
	wr16(sp, pack_ccr());
	write_ccr(uint8_t(pack_ccr() | 0x80));
	set_pc(rd32(uint32_t(vector) * 4));
	h8_3002_icount -= 16;
}

void check_interrupts()
{
	int level = 0;
	if (h8.flag_i)
	{
		if ((h8.per_regs[0xf2] & 0x08) || h8.flag_ui)
			return;
		level = 1;
	}
	if (h8.h8_IRQrequestL == 0 && h8.h8_IRQrequestH == 0)
		return;
	for (int vector = 0; vector < 64; vector++)
	{
		const bool pending = vector < 32 ? (h8.h8_IRQrequestL >> vector) & 1 : (h8.h8_IRQrequestH >> (vector - 32)) & 1;
		if (pending && priority(vector) >= level)
		{
			take_interrupt(vector);
			return;
		}
	}
}

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

void reject()
{
	h8.h8err = 1;
}

inline void nz8(uint8_t v) { h8.flag_n = v >> 7; h8.flag_z = v == 0; }
inline void nz16(uint16_t v) { h8.flag_n = v >> 15; h8.flag_z = v == 0; }
inline void nz32(uint32_t v) { h8.flag_n = v >> 31; h8.flag_z = v == 0; }
inline void mov8(uint8_t v) { nz8(v); h8.flag_v = 0; }
inline void mov16(uint16_t v) { nz16(v); h8.flag_v = 0; }
inline void mov32(uint32_t v) { nz32(v); h8.flag_v = 0; }

uint8_t add8(uint8_t a, uint8_t b)
{
	const uint32_t r = uint32_t(a) + b;
	h8.flag_h = ((a & 0xf) + (b & 0xf)) > 0xf;
	h8.flag_c = r > 0xff;
	h8.flag_v = ((a ^ r) & (b ^ r) & 0x80) != 0;
	nz8(uint8_t(r));
	return uint8_t(r);
}

uint8_t sub8(uint8_t a, uint8_t b)
{
	const uint32_t r = uint32_t(a) - b;
	h8.flag_h = (a & 0xf) < (b & 0xf);
	h8.flag_c = a < b;
	h8.flag_v = ((a ^ b) & (a ^ r) & 0x80) != 0;
	nz8(uint8_t(r));
	return uint8_t(r);
}

bool condition(int c)
{
	const bool n = h8.flag_n, z = h8.flag_z, v = h8.flag_v, cy = h8.flag_c;
	switch (c)
	{
		case 0x0: return true;
		case 0x1: return false;
		case 0x2: return !(cy || z);
		case 0x3: return cy || z;
		case 0x4: return !cy;
		case 0x5: return cy;
		case 0x6: return !z;
		case 0x7: return z;
		case 0xa: return !n;
		case 0xb: return n;
		case 0xc: return n == v;
		case 0xd: return n != v;
		case 0xe: return !(z || (n != v));
		default: return z || (n != v);
	}
}

void push32(uint32_t v)
{
	h8.regs[7] -= 4;
	wr32(h8.regs[7], v);
}

uint32_t pop32()
{
	const uint32_t v = rd32(h8.regs[7]);
	h8.regs[7] += 4;
	return v;
}

// Decodes and runs one instruction whose first word is op; returns its cost.
int execute_one(uint16_t op)
{
	const int hi = op >> 8, lo = op & 0xff;
	switch (hi >> 4)
	{
		case 0x0:
			switch (hi)
			{
				case 0x00: return 4;                                          // NOP
				case 0x02: if ((lo & 0xf0) == 0) { set8(lo, pack_ccr()); return 4; } break;   // STC
				case 0x03: if ((lo & 0xf0) == 0) { write_ccr(get8(lo)); return 4; } break;    // LDC
				case 0x04: write_ccr(uint8_t(pack_ccr() | lo)); return 4;      // ORC
				case 0x06: write_ccr(uint8_t(pack_ccr() & lo)); return 4;      // ANDC
				case 0x0a: if ((lo & 0xf0) == 0) { const uint8_t r = uint8_t(get8(lo) + 1); set8(lo, r); nz8(r); h8.flag_v = r == 0x80; return 4; } break;
				case 0x0c: { const uint8_t v = get8(lo >> 4); set8(lo, v); mov8(v); return 4; }
				case 0x0d: { const uint16_t v = get16(lo >> 4); set16(lo, v); mov16(v); return 4; }
				case 0x0f: if ((lo & 0x88) == 0x80) { const uint32_t v = h8.regs[(lo >> 4) & 7]; h8.regs[lo & 7] = v; mov32(v); return 4; } break;
				default: break;
			}
			break;
		case 0x1:
			if (hi == 0x1a && (lo & 0xf0) == 0)
			{
				const uint8_t r = uint8_t(get8(lo) - 1);                   // DEC.B
				set8(lo, r);
				nz8(r);
				h8.flag_v = r == 0x7f;
				return 4;
			}
			break;
		case 0x4:                                                               // Bcc d:8
		{
			const int c = hi & 0xf;
			if (c == 8 || c == 9)
				break;
			const uint32_t target = h8.pc + uint32_t(int8_t(lo));
			set_pc(condition(c) ? target : h8.pc);
			return 8;
		}
		case 0x5:
			switch (hi)
			{
				case 0x54: if (lo == 0x70) { set_pc(pop32()); return 18; } break;          // RTS
				case 0x55: { const uint32_t next = h8.pc; push32(next); set_pc(next + uint32_t(int8_t(lo))); return 16; }
				case 0x56:
					if (lo == 0x70)                                                         // RTE
					{
						const uint8_t ccr = uint8_t(rd16(h8.regs[7]));
						h8.regs[7] += 2;
						set_pc(pop32());
						write_ccr(ccr);
						return 18;
					}
					break;
				case 0x59: set_pc(h8.regs[(lo >> 4) & 7]); return 8;                        // JMP @ERr
				case 0x5a: { const uint32_t a = uint32_t(lo) << 16 | fetch16(); set_pc(a); return 10; }
				case 0x5d: push32(h8.pc); set_pc(h8.regs[(lo >> 4) & 7]); return 10;         // JSR @ERr
				case 0x5e: { const uint32_t a = uint32_t(lo) << 16 | fetch16(); push32(h8.pc); set_pc(a); return 18; }
				default: break;
			}
			break;
		case 0x6:
			if (hi == 0x6a && ((lo & 0xf0) == 0x00 || (lo & 0xf0) == 0x80))
			{
				const uint32_t a = uint32_t(int32_t(int16_t(fetch16()))) & ADDRESS_MASK;
				const bool onchip = a >= 0xffff10;
				if (lo & 0x80)
				{
					const uint8_t v = get8(lo);                                         // MOV.B Rs,@aa:16
					mov8(v);
					wr8(a, v);
					return onchip ? 15 : 16;
				}
				const uint8_t v = rd8(a);                                               // MOV.B @aa:16,Rd
				set8(lo, v);
				mov8(v);
				return onchip ? 7 : 8;
			}
			break;
		case 0x7:
			if (hi == 0x79 && (lo & 0xf0) == 0) { const uint16_t v = fetch16(); set16(lo, v); mov16(v); return 8; }
			if (hi == 0x7a && (lo & 0xf8) == 0) { const uint32_t hiw = fetch16(); const uint32_t v = hiw << 16 | fetch16(); h8.regs[lo & 7] = v; mov32(v); return 12; }
			break;
		case 0x8: set8(hi, add8(get8(hi), uint8_t(lo))); return 4;                    // ADD.B #imm
		case 0xa: sub8(get8(hi), uint8_t(lo)); return 4;                                // CMP.B #imm
		case 0xf: set8(hi, uint8_t(lo)); mov8(uint8_t(lo)); return 4;                   // MOV.B #imm
		default: break;
	}
	reject();
	return 4;
}

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

void h8_3002_postload()
{
	unpack_ccr(h8.ccr);
	check_interrupts();
}

void h8_3002_presave()
{
	pack_ccr();
}

void h8_3002_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	memset(&h8, 0, sizeof(h8));
	h8.irq_callback = irqcallback;
	h8.flag_i = 1;
	const char *const module = "H8/3002";
	state_save_register_memory(module, index, "h8.h8err", &h8.h8err, 4, 1);
	state_save_register_memory(module, index, "h8.regs", h8.regs, 4, 8);
	state_save_register_memory(module, index, "h8.pc", &h8.pc, 4, 1);
	state_save_register_memory(module, index, "h8.ppc", &h8.ppc, 4, 1);
	state_save_register_memory(module, index, "h8.h8_IRQrequestH", &h8.h8_IRQrequestH, 4, 1);
	state_save_register_memory(module, index, "h8.h8_IRQrequestL", &h8.h8_IRQrequestL, 4, 1);
	state_save_register_memory(module, index, "h8.ccr", &h8.ccr, 1, 1);
	state_save_register_memory(module, index, "h8.per_regs", h8.per_regs, 1, 256);
	state_save_register_memory(module, index, "h8.h8TSTR", &h8.h8TSTR, 1, 1);
	static const char *const tcnt[5] = { "h8.h8TCNT0", "h8.h8TCNT1", "h8.h8TCNT2", "h8.h8TCNT3", "h8.h8TCNT4" };
	for (int n = 0; n < 5; n++)
		state_save_register_memory(module, index, tcnt[n], &h8.h8TCNT[n], 2, 1);
	// the CCR is packed before a save, so that the saved byte holds the live flags
	state_save_register_presave(h8_3002_presave);
	state_save_register_postload(h8_3002_postload);
	h8_itu_init();
}

void h8_3002_reset()
{
	h8.h8err = 0;
	set_pc(rd32(0));
	h8.h8TSTR = 0;
	h8_itu_reset();
}

int h8_3002_execute(int cycles)
{
	h8_3002_icount = cycles;
	check_interrupts();
	uint16_t op = 0;
	while (h8_3002_icount > 0 && h8.h8err == 0)
	{
		h8.ppc = h8.pc;
		op = opcode_read16(h8.pc & ADDRESS_MASK);
		h8.pc += 2;
		h8_3002_icount -= execute_one(op);
	}
	if (h8.h8err)
		fatalerror("H8/3002: Unknown opcode (PC=%x)  %x", h8.ppc, op);
	return cycles - h8_3002_icount;
}

void h8_3002_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &h8, sizeof(h8));
}

void h8_3002_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&h8, src, sizeof(h8));
}

void h8_3002_set_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_INPUT_STATE && state <= CPUINFO_INT_INPUT_STATE + 5)
	{
		if (info->i != 0)
			h8.h8_IRQrequestL |= 1u << (12 + state - CPUINFO_INT_INPUT_STATE);
		return;
	}
	if (state >= CPUINFO_INT_REGISTER + H8_ER0 && state <= CPUINFO_INT_REGISTER + H8_SP)
	{
		h8.regs[state - CPUINFO_INT_REGISTER - H8_ER0] = uint32_t(info->i);
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + H8_PC: h8.pc = uint32_t(info->i); memory_set_opbase(h8.pc); break;
		case CPUINFO_INT_REGISTER + H8_CCR: write_ccr(uint8_t(info->i)); break;
		default: fatalerror("h8_set_info unknown request %x", state);
	}
}

template<typename F> genf *fn(F *f) { return reinterpret_cast<genf *>(f); }

ADDRESS_MAP_START(h8_3002_internal_map, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0xfffd10, 0xffff0f) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0xffff10, 0xffffff) AM_READWRITE(h8_itu_r, h8_itu_w)
ADDRESS_MAP_END

}   // anonymous namespace

void h8_3002_interrupt_request(int cpunum, int vector)
{
	if (vector < 0 || vector >= 64)
		return;
	cpuintrf_push_context(cpunum);
	if (vector < 32)
		h8.h8_IRQrequestL |= 1u << vector;
	else
		h8.h8_IRQrequestH |= 1u << (vector - 32);
	cpuintrf_pop_context();
}

void h8_3002_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_REGISTER + H8_ER0 && state <= CPUINFO_INT_REGISTER + H8_SP)
	{
		info->i = h8.regs[state - CPUINFO_INT_REGISTER - H8_ER0];
		return;
	}
	if (state >= CPUINFO_STR_REGISTER + H8_ER0 && state <= CPUINFO_STR_REGISTER + H8_SP)
	{
		const int n = int(state - CPUINFO_STR_REGISTER - H8_ER0);
		if (info->s != nullptr)
		{
			if (n == 7)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, " SP  :%08x", h8.regs[7]);
			else
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "ER%d  :%08x", n, h8.regs[n]);
		}
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(h8_3002_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 16; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = -1; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 10; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 24; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + H8_PC: info->i = h8.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = h8.ppc; break;
		case CPUINFO_INT_REGISTER + H8_CCR: info->i = pack_ccr(); break;

		case CPUINFO_PTR_SET_INFO: info->f = fn(h8_3002_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = fn(h8_3002_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = fn(h8_3002_set_context); break;
		case CPUINFO_PTR_INIT: info->f = fn(h8_3002_init); break;
		case CPUINFO_PTR_RESET: info->f = fn(h8_3002_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = fn(h8_3002_execute); break;
		case CPUINFO_PTR_EXIT: info->f = nullptr; break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &h8_3002_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = fn(construct_map_h8_3002_internal_map); break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_DATA: info->f = nullptr; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_IO: info->f = nullptr; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("H8/3002"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/h83002/h83002.cpp"); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				const uint8_t ccr = pack_ccr();
				static const char upper[] = "IUHUNZVC", lower[] = "iuhunzvc";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (ccr & (0x80 >> bit)) ? upper[bit] : lower[bit];
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + H8_PC:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "PC   :%08x", h8.pc);
			break;
		case CPUINFO_STR_REGISTER + H8_CCR:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "CCR  :%08x", pack_ccr());
			break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_H83002, h8_3002_get_info);
