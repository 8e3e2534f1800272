// General Instrument CP1610 core. Every opcode 0x000-0x3FF has its own handler, made from
// one template whose register and mode fields are constants, and the execute loop calls
// it through a 1,024-entry table. The SDBD prefix runs its double-byte form in the same
// step. After each step the latched reset and interrupt requests are served unless the
// instruction inhibited it. Word address A is byte address 2A of the program space.
#include "cp1610.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cpuint.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t cp1610_icount;

namespace {

cp1610_context R;

constexpr uint8_t S = CP1610_S, Z = CP1610_Z, OV = CP1610_OV, C = CP1610_C;

// A fetched word above 0x3FF and an SDBD pair without a double-byte form execute
// nothing; each still costs a cycle so that a slice always ends.
constexpr int IDLE_WORD_CYCLES = 1;

MEMORY_INLINE uint16_t rd(uint16_t a) { return program_read_word_16be(offs_t(a) << 1); }
MEMORY_INLINE void wr(uint16_t a, uint16_t v) { program_write_word_16be(offs_t(a) << 1, v); }
MEMORY_INLINE uint16_t fetch() { return rd(R.r[7]++); }

MEMORY_INLINE void set_zs(uint16_t v)
{
	R.flags = uint8_t((R.flags & ~(S | Z)) | (v == 0 ? Z : 0) | ((v & 0x8000) ? S : 0));
}
MEMORY_INLINE void set_zs7(uint16_t v)
{
	R.flags = uint8_t((R.flags & ~(S | Z)) | (v == 0 ? Z : 0) | ((v & 0x0080) ? S : 0));
}
MEMORY_INLINE uint16_t add_flags(uint16_t a, uint16_t b)
{
	const uint32_t sum = uint32_t(a) + b;
	const uint16_t res = uint16_t(sum);
	R.flags = uint8_t((R.flags & ~(OV | C)) | ((sum >> 16) ? C : 0) | ((~(a ^ b) & (a ^ res) & 0x8000) ? OV : 0));
	set_zs(res);
	return res;
}
MEMORY_INLINE uint16_t sub_flags(uint16_t d, uint16_t s)
{
	const uint32_t sum = uint32_t(d) + (s ^ 0xFFFFu) + 1;
	const uint16_t res = uint16_t(sum);
	R.flags = uint8_t((R.flags & ~(OV | C)) | ((sum >> 16) ? C : 0) | (((d ^ s) & (d ^ res) & 0x8000) ? OV : 0));
	set_zs(res);
	return res;
}
MEMORY_INLINE void set_c(bool on) { R.flags = uint8_t((R.flags & ~C) | (on ? C : 0)); }
MEMORY_INLINE void set_ov(bool on) { R.flags = uint8_t((R.flags & ~OV) | (on ? OV : 0)); }
MEMORY_INLINE bool flag(uint8_t f) { return (R.flags & f) != 0; }

void illegal()
{
	logerror("cp1610 illegal opcode at 0x%04x\n", R.r[7]);
}

// ---- 0x004: the three-word jump ----

void jump()
{
	const uint16_t w1 = fetch();
	const uint16_t w2 = fetch();
	const uint16_t target = uint16_t((((w1 >> 2) & 0x3F) << 10) | (w2 & 0x3FF));
	const int rr = (w1 >> 8) & 3;
	const int ff = w1 & 3;
	cp1610_icount -= 12;
	if (ff == 3)
	{
		illegal();
		return;
	}
	if (rr < 3)
		R.r[4 + rr] = R.r[7];
	R.r[7] = target;
	if (ff == 1)
		R.interrupts_enabled = 1;
	else if (ff == 2)
		R.interrupts_enabled = 0;
}

// ---- memory operations, shared by the word forms and the double-byte forms ----

enum { F_MVO = 9, F_MVI, F_ADD, F_SUB, F_CMP, F_AND, F_XOR };

MEMORY_INLINE void operate(int family, int r, uint16_t operand)
{
	uint16_t &rr = R.r[r];
	switch (family)
	{
		case F_MVI: rr = operand; break;
		case F_ADD: rr = add_flags(rr, operand); break;
		case F_SUB: rr = sub_flags(rr, operand); break;
		case F_CMP: sub_flags(rr, operand); break;
		case F_AND: rr &= operand; set_zs(rr); break;
		default: rr ^= operand; set_zs(rr); break;
	}
}

// SDBD and the word that follows it: the operand from the low bytes of two words.
void sdbd()
{
	const uint16_t w = fetch() & 0x3FF;
	const int family = w >> 6, m = (w >> 3) & 7, r = w & 7;
	if (w < 0x280)
	{
		cp1610_icount -= IDLE_WORD_CYCLES;
		illegal();
		return;
	}
	const bool mvi = family == F_MVI;
	uint16_t &ptr = R.r[m];   // mode 0 reads through R0
	uint8_t b1, b2;
	if (m == 6)
	{
		R.r[6]--;
		b1 = uint8_t(rd(R.r[6]));
		if (mvi)
			R.r[r] = b1;
		R.r[6]--;
		b2 = uint8_t(rd(R.r[6]));
		if (mvi)
			R.r[r] = uint16_t(R.r[r] | (b2 << 8));
		cp1610_icount -= 17;
	}
	else if (m == 7)
	{
		b1 = uint8_t(rd(R.r[7]++));
		b2 = uint8_t(rd(R.r[7]++));
		if (mvi)
			R.r[r] = uint16_t(b1 | (b2 << 8));
		cp1610_icount -= 14;
	}
	else
	{
		const bool step = m >= 4;
		b1 = uint8_t(rd(ptr));
		if (step)
			ptr++;
		if (mvi)
			R.r[r] = b1;
		b2 = uint8_t(rd(ptr));
		if (step)
			ptr++;
		if (mvi)
			R.r[r] = step ? uint16_t(R.r[r] | (b2 << 8)) : uint16_t(b1 | (b2 << 8));
		cp1610_icount -= 14;
	}
	if (!mvi)
		operate(family, r, uint16_t(b1 | (b2 << 8)));
}

// ---- one handler per opcode ----

template<unsigned OP> void op_handler()
{
	if constexpr (OP == 0x000)
		cp1610_icount -= 4;
	else if constexpr (OP == 0x001)
		sdbd();
	else if constexpr (OP == 0x002 || OP == 0x003)
	{
		R.interrupts_enabled = OP == 0x002;
		R.interrupt_inhibit = 1;
		cp1610_icount -= 4;
	}
	else if constexpr (OP == 0x004)
		jump();
	else if constexpr (OP >= 0x005 && OP <= 0x007)
	{
		if constexpr (OP != 0x005)
			set_c(OP == 0x007);
		R.interrupt_inhibit = 1;
		cp1610_icount -= OP == 0x007 ? 6 : 4;
	}
	else if constexpr (OP < 0x040)
	{
		// single-register instructions
		constexpr int r = OP & 7;
		uint16_t &rr = R.r[r];
		switch ((OP >> 3) & 7)
		{
			case 1: rr++; set_zs(rr); break;
			case 2: rr--; set_zs(rr); break;
			case 3: rr ^= 0xFFFF; set_zs(rr); break;
			case 4: rr = sub_flags(0, rr); break;
			case 5: rr = add_flags(rr, flag(C) ? 1 : 0); break;
			case 6:
				if constexpr (r < 4)
					rr = uint16_t(R.flags * 0x101);   // GSWD; 34-37 are NOP and SIN
				break;
			default: R.flags = uint8_t(rr); break;
		}
		cp1610_icount -= 6;
	}
	else if constexpr (OP < 0x080)
	{
		// shifts and rotates of R0-R3 by one or two
		constexpr int r = OP & 3;
		constexpr bool two = (OP & 4) != 0;
		constexpr int kind = (OP >> 3) & 7;
		const uint16_t v = R.r[r];
		const bool c = flag(C), ov = flag(OV);
		uint16_t res;
		switch (kind)
		{
			case 0: res = two ? uint16_t((v & 0xFF) * 0x101) : uint16_t((v << 8) | (v >> 8)); break;
			case 1: res = uint16_t(v << (two ? 2 : 1)); break;
			case 2: res = two ? uint16_t((v << 2) | (c << 1) | ov) : uint16_t((v << 1) | c); break;
			case 3: res = uint16_t(v << (two ? 2 : 1)); break;
			case 4: res = uint16_t(v >> (two ? 2 : 1)); break;
			case 6: res = two ? uint16_t((v >> 2) | (ov << 15) | (c << 14)) : uint16_t((v >> 1) | (c << 15)); break;
			default: res = uint16_t(int16_t(v) >> (two ? 2 : 1)); break;   // SAR, SARC
		}
		if constexpr (kind == 2 || kind == 3)
		{
			set_c(v & 0x8000);
			if constexpr (two)
				set_ov(v & 0x4000);
		}
		else if constexpr (kind == 6 || kind == 7)
		{
			set_c(v & 1);
			if constexpr (two)
				set_ov(v & 2);
		}
		R.r[r] = res;
		if constexpr (kind == 1 || kind == 2 || kind == 3)
			set_zs(res);
		else
			set_zs7(res);
		R.interrupt_inhibit = 1;
		cp1610_icount -= (two && kind != 7) ? 8 : 6;
	}
	else if constexpr (OP < 0x200)
	{
		// register to register
		constexpr int s = (OP >> 3) & 7, d = OP & 7;
		const uint16_t src = R.r[s];
		uint16_t &dst = R.r[d];
		switch (OP >> 6)
		{
			case 2: dst = src; set_zs(dst); break;
			case 3: dst = add_flags(src, dst); break;
			case 4: dst = sub_flags(dst, src); break;
			case 5: sub_flags(dst, src); break;
			case 6: dst &= src; set_zs(dst); break;
			default: dst ^= src; set_zs(dst); break;
		}
		cp1610_icount -= (OP >> 6 == 2 && d >= 6) ? 7 : 6;
	}
	else if constexpr (OP < 0x240)
	{
		// branches: the displacement word is always read
		constexpr int c = OP & 0x0F;
		const uint16_t disp = fetch();
		bool taken = false;
		if constexpr (!(OP & 0x10))
		{
			const bool fs = flag(S), fz = flag(Z), fov = flag(OV), fc = flag(C);
			switch (c & 7)
			{
				case 0: taken = true; break;
				case 1: taken = fc; break;
				case 2: taken = fov; break;
				case 3: taken = !fs; break;
				case 4: taken = fz; break;
				case 5: taken = fs != fov; break;
				case 6: taken = fz || fs != fov; break;
				default: taken = fs != fc; break;
			}
			if constexpr (c & 8)
				taken = !taken;
		}
		if (taken)
		{
			R.r[7] = (OP & 0x20) ? uint16_t(R.r[7] - disp - 1) : uint16_t(R.r[7] + disp);
			cp1610_icount -= 9;
		}
		else
			cp1610_icount -= 7;
	}
	else
	{
		// memory access in eight modes
		constexpr int family = OP >> 6, m = (OP >> 3) & 7, r = OP & 7;
		if constexpr (family == F_MVO)
		{
			if constexpr (m == 0)
			{
				const uint16_t address = fetch();
				wr(address, R.r[r]);
				cp1610_icount -= 11;
			}
			else
			{
				const uint16_t v = R.r[r];
				wr(R.r[m], v);
				if constexpr (m >= 4)
					R.r[m]++;
				cp1610_icount -= 9;
			}
			R.interrupt_inhibit = 1;
		}
		else
		{
			uint16_t operand;
			if constexpr (m == 0)
			{
				operand = rd(fetch());
				cp1610_icount -= 10;
			}
			else if constexpr (m == 6)
			{
				R.r[6]--;
				operand = rd(R.r[6]);
				cp1610_icount -= 11;
			}
			else
			{
				operand = rd(R.r[m]);
				if constexpr (m >= 4)
					R.r[m]++;
				cp1610_icount -= 8;
			}
			operate(family, r, operand);
		}
	}
}

typedef void (*op_func)();

template<size_t... I> constexpr std::array<op_func, sizeof...(I)> make_table(std::index_sequence<I...>)
{
	return { op_handler<unsigned(I)>... };
}

constexpr std::array<op_func, 0x400> optable = make_table(std::make_index_sequence<0x400>());

MEMORY_INLINE uint16_t vector_for(int line)
{
	return R.irq_callback != nullptr ? uint16_t(R.irq_callback(line)) : 0;
}

MEMORY_INLINE void push_pc()
{
	wr(R.r[6], R.r[7]);
	R.r[6]++;
}

void check_interrupts()
{
	if (R.nmi_pending == 1)
	{
		push_pc();
		R.nmi_pending = 0;
		cp1610_icount -= 9;
		R.r[7] = vector_for(LINE_NMI);
	}
	if (R.irq_pending == 1 && R.interrupts_enabled != 0)
	{
		push_pc();
		R.irq_pending = 0;
		cp1610_icount -= 9;
		R.r[7] = vector_for(CP1610_IRQ_LINE);
	}
	if (R.reset_pending == 1)
	{
		R.reset_pending = 0;
		R.r[7] = vector_for(CP1610_RESET_LINE);
	}
}

void cp1610_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	R.irq_callback = irqcallback;
	R.interrupts_enabled = 0;
	R.reset_pending = R.nmi_pending = R.irq_pending = 0;

	const char *m = "cp1610";
	state_save_register_memory(m, index, "r", R.r, 2, 8);
	state_save_register_memory(m, index, "flags", &R.flags, 1, 1);
	state_save_register_memory(m, index, "interrupts_enabled", &R.interrupts_enabled, 4, 1);
	state_save_register_memory(m, index, "reset_state", &R.reset_state, 4, 1);
	state_save_register_memory(m, index, "nmi_state", &R.nmi_state, 4, 1);
	state_save_register_memory(m, index, "irq_state", &R.irq_state, 4, 1);
	state_save_register_memory(m, index, "reset_pending", &R.reset_pending, 4, 1);
	state_save_register_memory(m, index, "nmi_pending", &R.nmi_pending, 4, 1);
	state_save_register_memory(m, index, "irq_pending", &R.irq_pending, 4, 1);
	state_save_register_memory(m, index, "interrupt_inhibit", &R.interrupt_inhibit, 4, 1);
}

void cp1610_reset()
{
	cpu_set_input_line(cpu_getactivecpu(), CP1610_RESET_LINE, LINE_PULSE);
}

void cp1610_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &R, sizeof(R));
}

void cp1610_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&R, src, sizeof(R));
}

int cp1610_execute(int cycles)
{
	cp1610_icount = cycles;
	do
	{
		R.interrupt_inhibit = 0;
		const uint16_t op = fetch();
		if (op <= 0x3FF)
			optable[op]();
		else
			cp1610_icount -= IDLE_WORD_CYCLES;
		if (!R.interrupt_inhibit)
			check_interrupts();
	} while (cp1610_icount > 0);
	return cycles - cp1610_icount;
}

void set_line(int32_t &state, int32_t &pending, int64_t value)
{
	const int32_t level = int32_t(value);
	if (level == 1)
		pending = 1;
	state = level;
}

void cp1610_set_info(uint32_t state, cpu_info_value *info)
{
	const uint16_t w = uint16_t(info->i);
	if (state >= CPUINFO_INT_REGISTER + CP1610_R0 && state <= CPUINFO_INT_REGISTER + CP1610_R7)
	{
		R.r[state - (CPUINFO_INT_REGISTER + CP1610_R0)] = w;
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_SP: R.r[6] = w; break;
		case CPUINFO_INT_PC: R.r[7] = w; break;
		case CPUINFO_INT_INPUT_STATE + CP1610_IRQ_LINE: set_line(R.irq_state, R.irq_pending, info->i); break;
		case CPUINFO_INT_INPUT_STATE + CP1610_RESET_LINE: set_line(R.reset_state, R.reset_pending, info->i); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: set_line(R.nmi_state, R.nmi_pending, info->i); break;
		default: break;
	}
}

}   // anonymous namespace

void cp1610_get_info(uint32_t state, cpu_info_value *info)
{
	if (state >= CPUINFO_INT_REGISTER + CP1610_R0 && state <= CPUINFO_INT_REGISTER + CP1610_R7)
	{
		info->i = R.r[state - (CPUINFO_INT_REGISTER + CP1610_R0)];
		return;
	}
	if (state >= CPUINFO_STR_REGISTER + CP1610_R0 && state <= CPUINFO_STR_REGISTER + CP1610_R7)
	{
		const unsigned n = state - (CPUINFO_STR_REGISTER + CP1610_R0);
		if (info->s != nullptr)
			snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "R%u:%04X", n, R.r[n]);
		return;
	}
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(cp1610_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 8; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 7; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM: info->i = -1; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = R.r[6]; break;
		case CPUINFO_INT_PC: info->i = R.r[7]; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = 0; break;
		case CPUINFO_INT_INPUT_STATE + CP1610_IRQ_LINE: info->i = R.irq_state; break;
		case CPUINFO_INT_INPUT_STATE + CP1610_RESET_LINE: info->i = R.reset_state; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = R.nmi_state; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(cp1610_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(cp1610_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(cp1610_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(cp1610_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(cp1610_reset); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(cp1610_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &cp1610_icount; break;

		case CPUINFO_STR_NAME: cpuinfo_set_text(info, "CP1610", 0); break;
		case CPUINFO_STR_CORE_FAMILY: cpuinfo_set_text(info, "", 0); break;
		case CPUINFO_STR_CORE_VERSION: cpuinfo_set_text(info, "1.0", 0); break;
		case CPUINFO_STR_CORE_FILE: cpuinfo_set_text(info, "src/emu/cpu/cp1610/cp1610", 0); break;
		case CPUINFO_STR_CORE_CREDITS: cpuinfo_set_text(info, "CP1610 core by the kivo developers", 0); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c%c%c%c", flag(S) ? 'S' : '.', flag(Z) ? 'Z' : '.',
				         flag(OV) ? 'V' : '.', flag(C) ? 'C' : '.');
			break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_CP1610, cp1610_get_info);
