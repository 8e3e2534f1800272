// RCA CDP1802 CPU core. Every step is one machine cycle of 8 clocks (fetch, execute,
// DMA in, DMA out, interrupt, or one of the two start-up cycles); after each cycle the
// next one is chosen from the DMA and interrupt request levels. The record of the
// running CPU is live in the core; the CPU interface swaps records between CPUs.
#include "cdp1802.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t cdp1802_icount;

namespace {

cdp1802_context S;

const char credits[] = "CDP1802 core by the kivo developers";

constexpr int CYCLE = 8;

MEMORY_INLINE uint16_t &R(int n) { return S.r[n & 0x0F]; }
MEMORY_INLINE uint16_t &PC() { return R(S.p); }
MEMORY_INLINE uint8_t rd(uint16_t a) { return program_read_byte_8(a); }
MEMORY_INLINE void wr(uint16_t a, uint8_t v) { program_write_byte_8(a, v); }
MEMORY_INLINE uint8_t op_at(uint16_t a) { return operand_read8(a); }

MEMORY_INLINE void sc(int code)
{
	if (S.config->sc_w != nullptr)
		S.config->sc_w(code);
}

MEMORY_INLINE void set_q(uint8_t level)
{
	S.q = level;
	if (S.config->q_w != nullptr)
		S.config->q_w(level);
}

// 9-bit sum: bit 8 to DF, the low byte to D.
MEMORY_INLINE void sum(unsigned t)
{
	S.d = uint8_t(t);
	S.df = uint8_t((t >> 8) & 1);
}

// The DMA and interrupt requests, in priority order; `otherwise` when none is pending.
MEMORY_INLINE int32_t next_after(int32_t otherwise, bool interrupts)
{
	if (S.dmain)
		return CDP1802_STATE_2_DMA_IN;
	if (S.dmaout)
		return CDP1802_STATE_2_DMA_OUT;
	if (interrupts && S.ie && S.irq)
		return CDP1802_STATE_3_INT;
	return otherwise;
}

bool short_condition(int n)
{
	switch (n & 0x0F)
	{
		case 0x0: return true;
		case 0x1: return S.q != 0;
		case 0x2: return S.d == 0;
		case 0x3: return S.df != 0;
		case 0x4: case 0x5: case 0x6: case 0x7: return !((S.ef >> (n - 4)) & 1);
		case 0x8: return false;
		case 0x9: return S.q == 0;
		case 0xA: return S.d != 0;
		case 0xB: return S.df == 0;
		default: return (S.ef >> (n - 12)) & 1;
	}
}

void long_branch(bool taken)
{
	uint16_t &pc = PC();
	if (taken)
	{
		S.b = op_at(pc);
		pc++;
		pc = uint16_t((S.b << 8) | op_at(pc));
	}
	else
		pc += 2;
}

void long_skip(bool taken)
{
	if (taken)
		PC() += 2;
}

void long_group(int n)
{
	switch (n)
	{
		case 0x0: long_branch(true); break;
		case 0x1: long_branch(S.q != 0); break;
		case 0x2: long_branch(S.d == 0); break;
		case 0x3: long_branch(S.df != 0); break;
		case 0x4: break;
		case 0x5: long_skip(S.q == 0); break;
		case 0x6: long_skip(S.d != 0); break;
		case 0x7: long_skip(S.df == 0); break;
		case 0x8: long_skip(true); break;
		case 0x9: long_branch(S.q == 0); break;
		case 0xA: long_branch(S.d != 0); break;
		case 0xB: long_branch(S.df == 0); break;
		case 0xC: long_skip(S.ie != 0); break;
		case 0xD: long_skip(S.q != 0); break;
		case 0xE: long_skip(S.d == 0); break;
		default: long_skip(S.df != 0); break;
	}
}

// Returns the byte at R(P) and steps past it (immediate operands).
MEMORY_INLINE uint8_t immediate()
{
	uint16_t &pc = PC();
	uint8_t v = rd(pc);
	pc++;
	return v;
}

void execute_instruction()
{
	const int n = S.n & 0x0F;
	switch (S.i & 0x0F)
	{
		case 0x0:
			if (n != 0)
				S.d = rd(R(n));
			break;
		case 0x1: R(n)++; break;
		case 0x2: R(n)--; break;
		case 0x3:
		{
			uint16_t &pc = PC();
			if (short_condition(n))
				pc = uint16_t((pc & 0xFF00) | op_at(pc));
			else
				pc++;
			break;
		}
		case 0x4: S.d = rd(R(n)); R(n)++; break;
		case 0x5: wr(R(n), S.d); break;
		case 0x6:
			if (n == 0)
				R(S.x)++;
			else if (n < 8)
			{
				io_write_byte_8(n, rd(R(S.x)));
				R(S.x)++;
			}
			else
			{
				const uint8_t v = io_read_byte_8(n & 7);
				wr(R(S.x), v);
				S.d = v;
			}
			break;
		case 0x7:
			switch (n)
			{
				case 0x0: case 0x1:
				{
					const uint8_t v = rd(R(S.x));
					R(S.x)++;
					S.x = v >> 4;
					S.p = v & 0x0F;
					S.ie = n == 0 ? 1 : 0;
					break;
				}
				case 0x2: S.d = rd(R(S.x)); R(S.x)++; break;
				case 0x3: wr(R(S.x), S.d); R(S.x)--; break;
				case 0x4: sum(rd(R(S.x)) + S.d + S.df); break;
				case 0x5: sum(rd(R(S.x)) + (S.d ^ 0xFF) + S.df); break;
				case 0x6:
				{
					const uint8_t df = S.df;
					S.df = S.d & 1;
					S.d = uint8_t((S.d >> 1) | (df ? 0x80 : 0));
					break;
				}
				case 0x7: sum(S.d + (rd(R(S.x)) ^ 0xFF) + S.df); break;
				case 0x8: wr(R(S.x), S.t); break;
				case 0x9:
					S.t = uint8_t(((S.x & 0x0F) << 4) | (S.p & 0x0F));
					wr(R(2), S.t);
					S.x = S.p;
					R(2)--;
					break;
				case 0xA: set_q(0); break;
				case 0xB: set_q(1); break;
				case 0xC: { const uint8_t m = immediate(); sum(m + S.d + S.df); break; }
				case 0xD: { const uint8_t m = immediate(); sum(m + (S.d ^ 0xFF) + S.df); break; }
				case 0xE:
				{
					const uint8_t df = S.df;
					S.df = (S.d >> 7) & 1;
					S.d = uint8_t((S.d << 1) | (df ? 1 : 0));
					break;
				}
				default: { const uint8_t m = immediate(); sum(S.d + (m ^ 0xFF) + S.df); break; }
			}
			break;
		case 0x8: S.d = uint8_t(R(n)); break;
		case 0x9: S.d = uint8_t(R(n) >> 8); break;
		case 0xA: R(n) = uint16_t((R(n) & 0xFF00) | S.d); break;
		case 0xB: R(n) = uint16_t((R(n) & 0x00FF) | (S.d << 8)); break;
		case 0xC:
			sc(1);
			cdp1802_icount -= CYCLE;
			long_group(n);
			break;
		case 0xD: S.p = uint8_t(n); break;
		case 0xE: S.x = uint8_t(n); break;
		default:
			switch (n)
			{
				case 0x0: S.d = rd(R(S.x)); break;
				case 0x1: S.d |= rd(R(S.x)); break;
				case 0x2: S.d &= rd(R(S.x)); break;
				case 0x3: S.d ^= rd(R(S.x)); break;
				case 0x4: sum(rd(R(S.x)) + S.d); break;
				case 0x5: sum(rd(R(S.x)) + (S.d ^ 0xFF) + 1); break;
				case 0x6: S.df = S.d & 1; S.d >>= 1; break;
				case 0x7: sum(S.d + (rd(R(S.x)) ^ 0xFF) + 1); break;
				case 0x8: S.d = immediate(); break;
				case 0x9: S.d |= immediate(); break;
				case 0xA: S.d &= immediate(); break;
				case 0xB: S.d ^= immediate(); break;
				case 0xC: { const uint8_t m = immediate(); sum(m + S.d); break; }
				case 0xD: { const uint8_t m = immediate(); sum(m + (S.d ^ 0xFF) + 1); break; }
				case 0xE: S.df = (S.d >> 7) & 1; S.d = uint8_t(S.d << 1); break;
				default: { const uint8_t m = immediate(); sum(S.d + (m ^ 0xFF) + 1); break; }
			}
			break;
	}
}

void run_cycle()
{
	switch (S.state)
	{
		case CDP1802_STATE_1_RESET:
			S.ie = 1;
			S.q = 0;
			S.i = 0;
			S.n = 0;
			cdp1802_icount -= CYCLE;
			break;

		case CDP1802_STATE_1_INIT:
			S.p = 0;
			S.x = 0;
			S.r[0] = 0;
			cdp1802_icount -= CYCLE;
			S.state = next_after(CDP1802_STATE_0_FETCH, false);
			break;

		case CDP1802_STATE_1_EXECUTE:
			sc(1);
			S.ef = S.config->ef_r != nullptr ? (S.config->ef_r() & 0x0F) : 0x0F;
			execute_instruction();
			cdp1802_icount -= CYCLE;
			S.state = next_after((S.i | S.n) != 0 ? CDP1802_STATE_0_FETCH : CDP1802_STATE_1_EXECUTE, true);
			break;

		case CDP1802_STATE_2_DMA_IN:
			sc(2);
			if (S.config->dma_r != nullptr)
				wr(S.r[0], S.config->dma_r());
			S.r[0]++;
			cdp1802_icount -= CYCLE;
			S.state = next_after(S.mode == CDP1802_MODE_LOAD ? CDP1802_STATE_1_EXECUTE : CDP1802_STATE_0_FETCH, true);
			break;

		case CDP1802_STATE_2_DMA_OUT:
			sc(2);
			if (S.config->dma_w != nullptr)
				S.config->dma_w(rd(S.r[0]));
			S.r[0]++;
			cdp1802_icount -= CYCLE;
			S.state = next_after(CDP1802_STATE_0_FETCH, true);
			break;

		case CDP1802_STATE_3_INT:
			sc(3);
			S.t = uint8_t(((S.x & 0x0F) << 4) | (S.p & 0x0F));
			S.x = 2;
			S.p = 1;
			S.ie = 0;
			cdp1802_icount -= CYCLE;
			S.state = next_after(CDP1802_STATE_0_FETCH, false);
			break;

		default:   // fetch (and any state a save file could not hold)
		{
			sc(0);
			uint16_t &pc = PC();
			const uint8_t op = opcode_read8(pc);
			pc++;
			S.i = op >> 4;
			S.n = op & 0x0F;
			cdp1802_icount -= CYCLE;
			S.state = CDP1802_STATE_1_EXECUTE;
			break;
		}
	}
}

void cdp1802_init(int index, int, const void *config, cpu_irq_callback)
{
	const auto *c = static_cast<const cdp1802_config *>(config);
	if (c == nullptr || c->mode_r == nullptr)
		fatalerror("CDP1802 #%d: no cdp1802_config with a mode_r function\n", index);
	S.config = c;
	S.irq = S.dmain = S.dmaout = 0;
	S.mode = S.prevmode = CDP1802_MODE_RESET;

	const char *m = "cdp1802";
	state_save_register_memory(m, index, "cdp1802.p", &S.p, 1, 1);
	state_save_register_memory(m, index, "cdp1802.x", &S.x, 1, 1);
	state_save_register_memory(m, index, "cdp1802.d", &S.d, 1, 1);
	state_save_register_memory(m, index, "cdp1802.b", &S.b, 1, 1);
	state_save_register_memory(m, index, "cdp1802.t", &S.t, 1, 1);
	state_save_register_memory(m, index, "cdp1802.r", S.r, 2, 16);
	state_save_register_memory(m, index, "cdp1802.df", &S.df, 1, 1);
	state_save_register_memory(m, index, "cdp1802.ie", &S.ie, 1, 1);
	state_save_register_memory(m, index, "cdp1802.q", &S.q, 1, 1);
	state_save_register_memory(m, index, "cdp1802.n", &S.n, 1, 1);
	state_save_register_memory(m, index, "cdp1802.i", &S.i, 1, 1);
	state_save_register_memory(m, index, "cdp1802.state", &S.state, 4, 1);
	state_save_register_memory(m, index, "cdp1802.prevmode", &S.prevmode, 4, 1);
	state_save_register_memory(m, index, "cdp1802.mode", &S.mode, 4, 1);
	state_save_register_memory(m, index, "cdp1802.irq", &S.irq, 4, 1);
	state_save_register_memory(m, index, "cdp1802.dmain", &S.dmain, 4, 1);
	state_save_register_memory(m, index, "cdp1802.dmaout", &S.dmaout, 4, 1);
	state_save_register_memory(m, index, "cdp1802.ef", &S.ef, 4, 1);
}

void cdp1802_reset() { S.mode = CDP1802_MODE_RESET; }

void cdp1802_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void cdp1802_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&S, src, sizeof(S));
}

}   // anonymous namespace

int cdp1802_execute(int cycles)
{
	S.prevmode = S.mode;
	cdp1802_icount = cycles;
	S.mode = S.config->mode_r();
	// an answer outside 0-3 counts as run
	if (S.mode < CDP1802_MODE_LOAD || S.mode > CDP1802_MODE_RUN)
		S.mode = CDP1802_MODE_RUN;

	while (cdp1802_icount > 0)
	{
		switch (S.mode)
		{
			case CDP1802_MODE_LOAD:
				// IDL cycles, but a DMA-in cycle chosen by the previous cycle goes through
				if (S.state != CDP1802_STATE_2_DMA_IN)
				{
					S.i = 0;
					S.n = 0;
					S.state = CDP1802_STATE_1_EXECUTE;
				}
				run_cycle();
				break;

			case CDP1802_MODE_RESET:
				S.state = CDP1802_STATE_1_RESET;
				run_cycle();
				break;

			case CDP1802_MODE_PAUSE:
				cdp1802_icount--;
				break;

			default:
				switch (S.prevmode)
				{
					case CDP1802_MODE_LOAD:
						// run cannot follow load directly
						S.mode = CDP1802_MODE_LOAD;
						break;
					case CDP1802_MODE_RESET:
						S.prevmode = CDP1802_MODE_RUN;
						S.state = CDP1802_STATE_1_INIT;
						run_cycle();
						break;
					case CDP1802_MODE_PAUSE:
						S.prevmode = CDP1802_MODE_RUN;
						S.state = CDP1802_STATE_0_FETCH;
						run_cycle();
						break;
					default:
						run_cycle();
						break;
				}
				break;
		}
	}
	return cycles - cdp1802_icount;
}

void cdp1802_set_info(uint32_t state, cpu_info_value *info)
{
	const uint8_t b = uint8_t(info->i);
	const uint16_t w = uint16_t(info->i);
	if (state >= CPUINFO_INT_REGISTER + CDP1802_R0 && state <= CPUINFO_INT_REGISTER + CDP1802_Rf)
	{
		S.r[state - (CPUINFO_INT_REGISTER + CDP1802_R0)] = w;
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + CDP1802_PC: PC() = w; break;
		case CPUINFO_INT_INPUT_STATE + CDP1802_INPUT_LINE_INT: S.irq = int32_t(info->i); break;
		case CPUINFO_INT_INPUT_STATE + CDP1802_INPUT_LINE_DMAIN: S.dmain = int32_t(info->i); break;
		case CPUINFO_INT_INPUT_STATE + CDP1802_INPUT_LINE_DMAOUT: S.dmaout = int32_t(info->i); break;
		case CPUINFO_INT_REGISTER + CDP1802_P: S.p = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_X: S.x = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_D: S.d = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_B: S.b = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_T: S.t = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_DF: S.df = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_IE: S.ie = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_Q: S.q = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_N: S.n = b; break;
		case CPUINFO_INT_REGISTER + CDP1802_I: S.i = b; break;
		default: break;
	}
}

void cdp1802_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_REGISTER + CDP1802_R0 && state <= CPUINFO_INT_REGISTER + CDP1802_Rf)
	{
		info->i = S.r[state - (CPUINFO_INT_REGISTER + CDP1802_R0)];
		return;
	}
	if (state >= CPUINFO_STR_REGISTER + CDP1802_R0 && state <= CPUINFO_STR_REGISTER + CDP1802_Rf)
	{
		const unsigned n = state - (CPUINFO_STR_REGISTER + CDP1802_R0);
		if (info->s != nullptr)
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "R%x:%.4x", n, S.r[n]);
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(cdp1802_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 16; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 24; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 3; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = 0; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + CDP1802_PC: info->i = PC(); break;
		case CPUINFO_INT_INPUT_STATE + CDP1802_INPUT_LINE_INT: info->i = S.irq; break;
		case CPUINFO_INT_INPUT_STATE + CDP1802_INPUT_LINE_DMAIN: info->i = S.dmain; break;
		case CPUINFO_INT_INPUT_STATE + CDP1802_INPUT_LINE_DMAOUT: info->i = S.dmaout; break;
		case CPUINFO_INT_REGISTER + CDP1802_P: info->i = S.p; break;
		case CPUINFO_INT_REGISTER + CDP1802_X: info->i = S.x; break;
		case CPUINFO_INT_REGISTER + CDP1802_D: info->i = S.d; break;
		case CPUINFO_INT_REGISTER + CDP1802_B: info->i = S.b; break;
		case CPUINFO_INT_REGISTER + CDP1802_T: info->i = S.t; break;
		case CPUINFO_INT_REGISTER + CDP1802_DF: info->i = S.df; break;
		case CPUINFO_INT_REGISTER + CDP1802_IE: info->i = S.ie; break;
		case CPUINFO_INT_REGISTER + CDP1802_Q: info->i = S.q; break;
		case CPUINFO_INT_REGISTER + CDP1802_N: info->i = S.n; break;
		case CPUINFO_INT_REGISTER + CDP1802_I: info->i = S.i; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(cdp1802_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(cdp1802_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(cdp1802_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(cdp1802_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(cdp1802_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(cdp1802_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &cdp1802_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("CDP1802"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("CDP1800"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/cdp1802/cdp1802"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%s%s%s", S.df ? "DF" : "..", S.ie ? "IE" : "..", S.q ? "Q" : ".");
			break;
		case CPUINFO_STR_REGISTER + CDP1802_PC: cpuinfo_set_text(info, "PC:%.4x", PC()); break;
		case CPUINFO_STR_REGISTER + CDP1802_P: cpuinfo_set_text(info, "P:%x", S.p); break;
		case CPUINFO_STR_REGISTER + CDP1802_X: cpuinfo_set_text(info, "X:%x", S.x); break;
		case CPUINFO_STR_REGISTER + CDP1802_D: cpuinfo_set_text(info, "D:%.2x", S.d); break;
		case CPUINFO_STR_REGISTER + CDP1802_B: cpuinfo_set_text(info, "B:%.2x", S.b); break;
		case CPUINFO_STR_REGISTER + CDP1802_T: cpuinfo_set_text(info, "T:%.2x", S.t); break;
		case CPUINFO_STR_REGISTER + CDP1802_DF: cpuinfo_set_text(info, "DF:%x", S.df); break;
		case CPUINFO_STR_REGISTER + CDP1802_IE: cpuinfo_set_text(info, "IE:%x", S.ie); break;
		case CPUINFO_STR_REGISTER + CDP1802_Q: cpuinfo_set_text(info, "Q:%x", S.q); break;
		case CPUINFO_STR_REGISTER + CDP1802_N: cpuinfo_set_text(info, "N:%x", S.n); break;
		case CPUINFO_STR_REGISTER + CDP1802_I: cpuinfo_set_text(info, "I:%x", S.i); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_CDP1802, cdp1802_get_info);
