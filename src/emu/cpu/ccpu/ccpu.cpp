// Cinematronics vector CPU core. The context of the running CPU lives in the core; the
// CPU interface swaps contexts between CPUs.
#include "ccpu.h"

#include <cstring>

#include "cpuexec.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"
#include "timer.h"
#include "video.h"

int32_t ccpu_icount;

namespace {

ccpu_state S;

const char credits[] = "Cinematronics CPU core by the kivo developers";

MEMORY_INLINE uint16_t sext(uint16_t v) { return uint16_t((v & 0x800) ? (v | 0xF000) : (v & 0x0FFF)); }
MEMORY_INLINE uint8_t program_byte(uint16_t address) { return opcode_read8(address & 0x7FFF); }
MEMORY_INLINE uint16_t mem(uint8_t k) { return data_read_word_16be(offs_t(k) * 2); }
MEMORY_INLINE void set_mem(uint8_t k, uint16_t v) { data_write_word_16be(offs_t(k) * 2, v); }

int ccpu_default_mi_input() { return (S.mi_word >> 11) & 1; }

// The flag update: the state before the instruction and its raw result.
MEMORY_INLINE void flags(uint16_t acc, uint16_t v, uint32_t r)
{
	S.a0_source = S.A;
	S.compare_acc = acc;
	S.compare_operand = v;
	S.no_carry = uint16_t(~r);
}

MEMORY_INLINE void add(uint16_t &acc, uint16_t v)
{
	const uint32_t r = (acc + v) & 0xFFFF;
	flags(acc, v, r);
	acc = r & 0xFFF;
}

MEMORY_INLINE void sub(uint16_t &acc, uint16_t v, bool store = true)
{
	const uint32_t r = (acc + (v ^ 0xFFF) + 1) & 0xFFFF;
	flags(acc, v, r);
	if (store)
		acc = r & 0xFFF;
}

MEMORY_INLINE void load(uint16_t &acc, uint16_t v)
{
	flags(acc, v, v);
	acc = v & 0xFFF;
}

// The six conditions, in the bit order of FLAGS.
bool condition(int n)
{
	switch (n)
	{
		case 0: return S.a0_source & 1;
		case 1: return (S.no_carry & 0x1000) != 0;
		case 2: return S.compare_operand < S.compare_acc;
		case 3: return S.compare_operand == S.compare_acc;
		case 4: return S.mi_input() != 0;
		default: return S.dr_flag != 0;
	}
}

uint16_t flags_register()
{
	uint16_t f = 0;
	for (int n = 0; n < 6; n++)
		if (condition(n))
			f |= uint16_t(1 << n);
	return f;
}

void flag_letters(char *out)
{
	static const char set[] = "0NLEMD", clear[] = "onlemd";
	const uint16_t f = flags_register();
	for (int n = 0; n < 6; n++)
		out[n] = (f >> n) & 1 ? set[n] : clear[n];
	out[6] = 0;
}

void shift(uint8_t op, uint16_t &acc)
{
	const bool is_a = &acc == &S.A;
	const uint16_t n = op & 0x0F;
	const uint16_t k = uint16_t((n << 8) | (op & 0xF0) | n);
	S.a0_source = S.A;
	S.compare_acc = acc;
	S.compare_operand = k;
	const uint16_t before = acc;
	uint16_t s;
	switch (n)
	{
		case 0xB: s = is_a ? uint16_t(S.A >> 1) : uint16_t((int16_t(sext(S.B)) >> 1) & 0xFFF); break;
		case 0xC: s = uint16_t((acc << 1) & 0xFFE); break;
		case 0xD: s = uint16_t((int16_t(sext(acc)) >> 1) & 0xFFF); break;
		case 0xE:
			if (is_a)
			{
				s = uint16_t((S.A >> 1) | ((S.B & 1) << 11));
				S.B = uint16_t((int16_t(sext(S.B)) >> 1) & 0xFFF);
			}
			else
				s = uint16_t((int16_t(sext(S.B)) >> 1) & 0xFFF);
			break;
		default:
			if (is_a)
			{
				s = uint16_t((S.A << 1) & 0xFFE);
				S.B = uint16_t((S.B << 1) & 0xFFE);
			}
			else
				s = uint16_t((S.B << 1) & 0xFFE);
			break;
	}
	const uint32_t r = n == 0xD ? s : (((k + before) & 0x1000) | s);
	S.no_carry = uint16_t(~r);
	acc = s;
}

void multiply_step(bool acc_is_a)
{
	const uint16_t v = mem(S.I) & 0xFFF;
	S.compare_operand = v;
	S.a0_source = S.A;
	const uint16_t h = uint16_t((int16_t(sext(S.B)) >> 1) & 0xFFF);
	if (acc_is_a)
	{
		const uint16_t new_a = uint16_t((S.A >> 1) | ((S.B & 1) << 11));
		if (S.A & 1)
		{
			S.compare_acc = S.B;
			const uint32_t s = v + h;
			S.no_carry = uint16_t(~s);
			S.B = s & 0xFFF;
		}
		else
		{
			S.compare_acc = S.A;
			S.no_carry = uint16_t(~uint32_t(v + S.A));
			S.B = h;
		}
		S.A = new_a;
	}
	else
	{
		S.compare_acc = S.B;
		const uint32_t s = v + h;
		S.no_carry = uint16_t(~s);
		S.B = (S.A & 1) ? uint16_t(s & 0xFFF) : h;
	}
}

int normalise()
{
	S.T = 0;
	int cycles = 1;
	auto same = [](uint16_t v) { return ((v >> 11) & 1) == ((v >> 9) & 1); };
	while (S.T <= 15 && same(S.A) && same(S.B))
	{
		S.A = (S.A << 1) & 0xFFE;
		S.B = (S.B << 1) & 0xFFE;
		S.T++;
		cycles++;
	}
	return cycles;
}

void draw_vector()
{
	const int shift = S.T > 16 ? 16 : S.T;
	const int16_t dx = int16_t(int16_t(uint16_t(sext(S.A) - uint16_t(S.X))) >> shift);
	const int16_t dy = int16_t(int16_t(uint16_t(sext(S.B) - uint16_t(S.Y))) >> shift);
	S.vector_draw(S.X, S.Y, int16_t(S.X + dx), int16_t(S.Y + dy), uint8_t(S.T));
	S.A = uint16_t(S.X) & 0xFFF;
	S.B = uint16_t(S.Y) & 0xFFF;
}

// Sleeps until the next frame boundary after now (a full frame when now is on one); a
// screen without a frame period has no boundary to wait for.
void wait_for_frame()
{
	const attotime period = video_screen_get_frame_period(S.scrnum);
	if (period.seconds == 0 && period.attoseconds == 0)
		return;
	const attotime now = timer_get_time();
	attotime start = timer_starttime(cpu_frame_timer);
	while (attotime_compare(now, start) >= 0)
		start = attotime_add(start, period);
	cpu_spinuntil_time(attotime_sub(start, now));
}

bool jump_condition(int n)
{
	switch (n)
	{
		case 1: return condition(4);
		case 2: return condition(5);
		case 3: return condition(2);
		case 4: return condition(3);
		case 5: return condition(1);
		case 6: return condition(0);
		default: return false;
	}
}

// One instruction; returns its cycles. `swap` tells the end of the instruction to
// exchange the active accumulator.
int execute_one(uint8_t op, uint16_t at, bool &swap)
{
	uint16_t &acc = *S.active_acc;
	const bool acc_is_a = S.active_acc == &S.A;
	const uint16_t n = op & 0x0F;
	switch (op >> 4)
	{
		case 0x0: load(acc, uint16_t(n << 8)); return 1;
		case 0x1:
		{
			const uint16_t v = io_read_byte_8(acc_is_a ? n : 16 + (n & 7)) & 1;
			load(acc, v);
			return 1;
		}
		case 0x2:
			if (n == 0)
			{
				const uint16_t b = operand_read8(S.PC & 0x7FFF);
				S.PC++;
				add(acc, b);
				return 3;
			}
			add(acc, n);
			return 1;
		case 0x3:
			if (n == 0)
			{
				const uint16_t b = operand_read8(S.PC & 0x7FFF);
				S.PC++;
				sub(acc, b);
				return 3;
			}
			sub(acc, n);
			return 1;
		case 0x4:
		{
			const uint16_t b = operand_read8(S.PC & 0x7FFF);
			S.PC++;
			S.J = uint16_t(n | (b & 0xF0) | ((b & 0x0F) << 8));
			return 3;
		}
		case 0x5:
		{
			swap = n < 8;
			const int c = n & 7;
			if (n == 0)
			{
				S.PC = uint16_t((S.P << 12) + S.J);
				memory_set_opbase(S.PC & 0x7FFF);
				return 4;
			}
			if (c == 7)
				return 2;
			if (n == 8 || jump_condition(c))
			{
				S.PC = uint16_t((at & 0xF000) + S.J);
				memory_set_opbase(S.PC & 0x7FFF);
				return 4;
			}
			return 2;
		}
		case 0x6: S.I = uint8_t((S.P << 4) + n); add(acc, mem(S.I) & 0xFFF); return 3;
		case 0x7: S.I = uint8_t((S.P << 4) + n); sub(acc, mem(S.I) & 0xFFF); return 3;
		case 0x8: S.P = uint8_t(n); return 1;
		case 0x9:
			if (acc_is_a)
				io_write_byte_8(n & 7, uint8_t(1 - (S.A & 1)));
			return 1;
		case 0xA: S.I = uint8_t((S.P << 4) + n); load(acc, mem(S.I) & 0xFFF); return 3;
		case 0xB: S.I = uint8_t((S.P << 4) + n); sub(acc, mem(S.I) & 0xFFF, false); return 3;
		case 0xC: S.I = uint8_t((S.P << 4) + n); S.I = uint8_t(mem(S.I)); return 3;
		case 0xD: S.I = uint8_t((S.P << 4) + n); set_mem(S.I, acc); return 3;
		default: break;
	}
	// E0-FF
	switch (op)
	{
		case 0xE0: draw_vector(); return 1;
		case 0xF0: S.X = int16_t(sext(S.A)); S.Y = int16_t(sext(S.B)); return 1;
		case 0xE1: S.J = mem(S.I) & 0xFFF; return 3;
		case 0xF1: S.I = uint8_t(mem(S.I)); return 3;
		case 0xE2: case 0xF2:
			load(acc, program_byte(uint16_t((at & 0xF000) + acc)));
			S.PC++;
			return 7;
		case 0xE3: case 0xF3: multiply_step(acc_is_a); return 2;
		case 0xE4: case 0xF4: return normalise();
		case 0xE5: case 0xF5: wait_for_frame(); return 1;
		case 0xE6: case 0xF6: set_mem(S.I, acc); return 2;
		case 0xF7: watchdog_reset(); add(acc, mem(S.I) & 0xFFF); return 2;
		case 0xE7: add(acc, mem(S.I) & 0xFFF); return 2;
		case 0xE8: case 0xF8: sub(acc, mem(S.I) & 0xFFF); return 3;
		case 0xE9: case 0xF9:
		{
			const uint16_t v = mem(S.I) & 0xFFF;
			const uint32_t r = v & acc;
			flags(acc, v, r);
			acc = r & 0xFFF;
			return 2;
		}
		case 0xEA: case 0xFA: load(acc, mem(S.I) & 0xFFF); return 2;
		default: shift(op, acc); return 1;
	}
}

void ccpu_init(int index, int, const void *config, cpu_irq_callback)
{
	const ccpu_config *cfg = static_cast<const ccpu_config *>(config);
	if (cfg == nullptr || cfg->vector_draw == nullptr)
		fatalerror("Cinematronics CPU #%d needs a ccpu_config with a vector_draw callback", index);
	S.mi_input = cfg->mi_input != nullptr ? cfg->mi_input : ccpu_default_mi_input;
	S.vector_draw = cfg->vector_draw;
	// keyed by the CPU's index, so two CPUs at one clock keep their own items
	const char *m = "ccpu";
	state_save_register_memory(m, index, "ccpu.PC", &S.PC, 2, 1);
	state_save_register_memory(m, index, "ccpu.A", &S.A, 2, 1);
	state_save_register_memory(m, index, "ccpu.B", &S.B, 2, 1);
	state_save_register_memory(m, index, "ccpu.I", &S.I, 1, 1);
	state_save_register_memory(m, index, "ccpu.J", &S.J, 2, 1);
	state_save_register_memory(m, index, "ccpu.P", &S.P, 1, 1);
	state_save_register_memory(m, index, "ccpu.X", &S.X, 2, 1);
	state_save_register_memory(m, index, "ccpu.Y", &S.Y, 2, 1);
	state_save_register_memory(m, index, "ccpu.T", &S.T, 2, 1);
	state_save_register_memory(m, index, "ccpu.scrnum", &S.scrnum, 1, 1);
}

void ccpu_reset()
{
	S.PC = S.A = S.B = S.J = S.T = 0;
	S.I = S.P = 0;
	S.X = S.Y = 0;
	S.active_acc = &S.A;
	S.a0_source = S.no_carry = S.compare_acc = 0;
	S.compare_operand = 1;
	S.mi_word = S.mi_pipe1 = S.mi_pipe2 = 0;
	S.dr_flag = 0;
}

void ccpu_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void ccpu_set_context(void *src)
{
	if (src != nullptr)
	{
		memcpy(&S, src, sizeof(S));
		// every context shares the one record: the accumulator pointer names its A or B
		S.active_acc = S.active_acc == &S.B ? &S.B : &S.A;
		S.A &= 0xFFF;
		S.B &= 0xFFF;
		S.J &= 0xFFF;
		S.P &= 0xF;
		S.T = S.T > 16 ? 16 : S.T;
		S.scrnum &= 7;
	}
	memory_set_opbase(S.PC & 0x7FFF);
}

}   // anonymous namespace

int ccpu_execute(int cycles)
{
	ccpu_icount = cycles;
	while (ccpu_icount >= 0)
	{
		S.mi_word = S.mi_pipe1;
		S.mi_pipe1 = S.mi_pipe2;
		const uint16_t at = S.PC;
		const uint8_t op = program_byte(at);
		S.PC++;
		bool swap = false;
		ccpu_icount -= execute_one(op, at, swap);
		S.mi_pipe2 = *S.active_acc;
		S.active_acc = (swap && S.active_acc == &S.A) ? &S.B : &S.A;
	}
	return cycles - ccpu_icount;
}

void ccpu_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t v = uint32_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + CCPU_P: S.P = v & 0xF; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + CCPU_PC: S.PC = uint16_t(v); break;
		case CPUINFO_INT_REGISTER + CCPU_FLAGS:
			S.a0_source = v & 1;
			if (v & 4) { S.compare_acc = 1; S.compare_operand = 0; }
			else if (v & 8) { S.compare_acc = 1; S.compare_operand = 1; }
			else { S.compare_acc = 1; S.compare_operand = 2; }
			S.no_carry = (v & 2) ? 0 : 0x1000;
			S.mi_word = (v >> 4) & 1;
			S.dr_flag = (v >> 5) & 1;
			break;
		case CPUINFO_INT_REGISTER + CCPU_A: S.A = v & 0xFFF; break;
		case CPUINFO_INT_REGISTER + CCPU_B: S.B = v & 0xFFF; break;
		case CPUINFO_INT_REGISTER + CCPU_J: S.J = v & 0xFFF; break;
		case CPUINFO_INT_REGISTER + CCPU_X: S.X = int16_t(sext(v & 0xFFF)); break;
		case CPUINFO_INT_REGISTER + CCPU_Y: S.Y = int16_t(sext(v & 0xFFF)); break;
		case CPUINFO_INT_REGISTER + CCPU_T: S.T = uint16_t((v & 0xFFF) > 16 ? 16 : (v & 0xFFF)); break;
		case CPUINFO_INT_REGISTER + CCPU_I: S.I = uint8_t(v); break;
		default: break;
	}
}

void ccpu_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(ccpu_state); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 0; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 3; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 1; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 15; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 5; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA: info->i = -1; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + CCPU_P: info->i = S.P; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + CCPU_PC: info->i = S.PC; break;
		case CPUINFO_INT_REGISTER + CCPU_FLAGS: info->i = flags_register(); break;
		case CPUINFO_INT_REGISTER + CCPU_A: info->i = S.A; break;
		case CPUINFO_INT_REGISTER + CCPU_B: info->i = S.B; break;
		case CPUINFO_INT_REGISTER + CCPU_I: info->i = S.I; break;
		case CPUINFO_INT_REGISTER + CCPU_J: info->i = S.J; break;
		case CPUINFO_INT_REGISTER + CCPU_X: info->i = S.X; break;
		case CPUINFO_INT_REGISTER + CCPU_Y: info->i = S.Y; break;
		case CPUINFO_INT_REGISTER + CCPU_T: info->i = S.T; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(ccpu_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(ccpu_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(ccpu_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(ccpu_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(ccpu_reset); break;
		case CPUINFO_PTR_EXIT: info->f = nullptr; break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(ccpu_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &ccpu_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("CCPU"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Cinematronics CPU"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/ccpu/ccpu"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				flag_letters(info->s);
			break;
		case CPUINFO_STR_REGISTER + CCPU_PC: cpuinfo_set_text(info, "PC:%04X", S.PC); break;
		case CPUINFO_STR_REGISTER + CCPU_FLAGS:
			if (info->s != nullptr)
			{
				char letters[7];
				flag_letters(letters);
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "FL:%s", letters);
			}
			break;
		case CPUINFO_STR_REGISTER + CCPU_A: cpuinfo_set_text(info, "A:%03X", S.A); break;
		case CPUINFO_STR_REGISTER + CCPU_B: cpuinfo_set_text(info, "B:%03X", S.B); break;
		case CPUINFO_STR_REGISTER + CCPU_I: cpuinfo_set_text(info, "I:%03X", S.I); break;
		case CPUINFO_STR_REGISTER + CCPU_J: cpuinfo_set_text(info, "J:%03X", S.J); break;
		case CPUINFO_STR_REGISTER + CCPU_P: cpuinfo_set_text(info, "P:%X", S.P); break;
		case CPUINFO_STR_REGISTER + CCPU_X: cpuinfo_set_text(info, "X:%03X", uint16_t(S.X)); break;
		case CPUINFO_STR_REGISTER + CCPU_Y: cpuinfo_set_text(info, "Y:%03X", uint16_t(S.Y)); break;
		case CPUINFO_STR_REGISTER + CCPU_T: cpuinfo_set_text(info, "T:%03X", S.T); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_CCPU, ccpu_get_info);
