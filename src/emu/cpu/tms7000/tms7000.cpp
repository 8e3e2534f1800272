// TMS7000 core: the frame (execute loop, interrupts, idle), the register and peripheral
// files with timer 1 and the ports, and the instruction set. The opcode tables are built
// at compile time from the opcode map: each cell is a handler template instantiated with
// its operand form and operation, so dispatch is one call with no decoding.
#include "tms7000.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cpuint.h"
#include "cpuexec.h"
#include "memory.h"
#include "state.h"

int32_t tms7000_icount;

namespace {

tms7000_state S;

constexpr uint8_t SR_C = 0x80, SR_N = 0x40, SR_Z = 0x20, SR_I = 0x10;
constexpr int HOLD_STATE = 2;

const char credits[] = "TMS7000 core by the kivo developers";

// ---- memory ----
MEMORY_INLINE uint8_t arg()
{
	const uint8_t v = operand_read8(S.pc);
	S.pc++;
	return v;
}
MEMORY_INLINE uint16_t arg16()
{
	const uint8_t hi = arg();
	return uint16_t(hi << 8 | arg());
}
MEMORY_INLINE uint8_t rm(uint16_t a) { return program_read_byte_8(a); }
MEMORY_INLINE void wm(uint16_t a, uint8_t v) { program_write_byte_8(a, v); }
MEMORY_INLINE uint16_t pair(uint8_t n) { return uint16_t(rm(uint16_t(n - 1)) << 8 | rm(n)); }
MEMORY_INLINE void push(uint8_t v) { S.sp++; wm(S.sp, v); }
MEMORY_INLINE uint8_t pop() { const uint8_t v = rm(S.sp); S.sp--; return v; }
MEMORY_INLINE void set_pc(uint16_t pc) { S.pc = pc; memory_set_opbase(pc); }
MEMORY_INLINE void jump_rel(uint8_t offset) { S.pc = uint16_t(S.pc + int8_t(offset)); }

// ---- flags ----
MEMORY_INLINE void nz(unsigned r) { S.st = uint8_t((S.st & ~(SR_N | SR_Z)) | ((r & 0x80) ? SR_N : 0) | ((r & 0xff) ? 0 : SR_Z)); }
MEMORY_INLINE void flags_logical(unsigned r) { S.st &= ~SR_C; nz(r); }
MEMORY_INLINE void flags_add(unsigned r) { S.st = uint8_t((S.st & ~SR_C) | ((r & 0x100) ? SR_C : 0)); nz(r); }
MEMORY_INLINE void flags_sub(unsigned r) { S.st = uint8_t((S.st & ~SR_C) | ((r & 0x100) ? 0 : SR_C)); nz(r); }
MEMORY_INLINE unsigned carry() { return (S.st & SR_C) ? 1 : 0; }

uint16_t bcd_adjust_add(uint16_t x, uint16_t y)
{
	const uint16_t u = uint16_t(x + 0x666);
	const uint16_t t = uint16_t(u + y);
	const uint16_t m = uint16_t(~(t ^ u ^ y) & 0x1110);
	return uint16_t(t - ((m >> 2) | (m >> 3)));
}

// ---- interrupts ----
void take_interrupt(uint16_t vector, int line)
{
	push(S.st);
	push(uint8_t(S.pc >> 8));
	push(uint8_t(S.pc));
	S.st = 0;
	set_pc(uint16_t(rm(vector) << 8 | rm(uint16_t(vector + 1))));
	if (S.idle_state == 0)
		tms7000_icount -= 19;
	else
	{
		S.idle_state = 0;
		tms7000_icount -= 17;
	}
	S.irq_callback(line);
}

void check_interrupts()
{
	if (!(S.st & SR_I))
		return;
	const uint8_t p0 = S.pf[0];
	if ((S.irq_state[0] || (p0 & 0x02)) && (p0 & 0x01))
	{
		take_interrupt(0xfffc, TMS7000_IRQ1_LINE);
		S.pf[0] &= ~0x02;
	}
	else if (S.irq_state[1] && (p0 & 0x04))
		take_interrupt(0xfffa, TMS7000_IRQ2_LINE);
	else if ((S.irq_state[2] || (p0 & 0x20)) && (p0 & 0x10))
	{
		take_interrupt(0xfff8, TMS7000_IRQ3_LINE);
		S.pf[0] &= ~0x20;
	}
}

void set_irq_line(int line, int state)
{
	if (S.irq_state[line] == uint8_t(state))
		return;
	S.irq_state[line] = uint8_t(state);
	if (state == 0)
		return;
	switch (line)
	{
		case 0: S.pf[0] |= 0x02; break;
		case 1: S.pf[0] |= 0x08; break;
		default:
			S.t1_capture_latch = uint8_t(S.t1_decrementer);
			S.pf[0] |= 0x20;
			break;
	}
	if (S.st & SR_I)
		check_interrupts();
}

// ---- timer 1 ----
void timer1_tick()
{
	const uint8_t p3 = S.pf[3];
	if (!(p3 & 0x80) || (p3 & 0x40))
		return;
	if (--S.t1_prescaler >= 0)
		return;
	S.t1_prescaler = int8_t(p3 & 0x1f);
	if (--S.t1_decrementer >= 0)
		return;
	S.t1_decrementer = S.pf[2];
	cpu_set_input_line(cpu_getactivecpu(), TMS7000_IRQ2_LINE, HOLD_STATE);
}

// ---- rows 1-7: seven operand forms of fourteen operations ----
enum op2 { MOV = 2, AND, OR, XOR, BTJO, BTJZ, ADD, ADC, SUB, SBB, MPY, CMP, DAC, DSB };

constexpr int form_cycles[8] = { 0, 8, 7, 8, 10, 7, 5, 9 };
constexpr int btj_cycles[8] = { 0, 9, 11, 12, 14, 11, 9, 13 };

template<int FORM, int OP>
void two_operand()
{
	uint8_t s;
	uint16_t dst;
	switch (FORM)
	{
		case 1: s = rm(arg()); dst = 0; break;
		case 2: s = arg(); dst = 0; break;
		case 3: s = rm(arg()); dst = 1; break;
		case 4: s = rm(arg()); dst = arg(); break;
		case 5: s = arg(); dst = 1; break;
		case 6: s = rm(1); dst = 0; break;
		default: s = arg(); dst = arg(); break;
	}
	int cycles = form_cycles[FORM];
	if constexpr (OP == MOV)
	{
		wm(dst, s);
		flags_logical(s);
		tms7000_icount -= cycles;
		return;
	}
	const uint8_t d = rm(dst);
	unsigned r;
	switch (OP)
	{
		case AND: r = s & d; wm(dst, uint8_t(r)); flags_logical(r); break;
		case OR: r = s | d; wm(dst, uint8_t(r)); flags_logical(r); break;
		case XOR: r = s ^ d; wm(dst, uint8_t(r)); flags_logical(r); break;
		case BTJO: case BTJZ:
		{
			r = OP == BTJO ? (s & d) : (s & ~d & 0xff);
			flags_logical(r);
			const uint8_t offset = arg();
			cycles = btj_cycles[FORM] - 2;
			if (r)
			{
				jump_rel(offset);
				cycles += 2;
			}
			memory_set_opbase(S.pc);
			break;
		}
		case ADD: r = unsigned(d) + s; wm(dst, uint8_t(r)); flags_add(r); break;
		case ADC: r = unsigned(d) + s + carry(); wm(dst, uint8_t(r)); flags_add(r); break;
		case SUB: r = (unsigned(d) - s) & 0xffff; wm(dst, uint8_t(r)); flags_sub(r); break;
		case SBB: r = (unsigned(d) - s - (1 - carry())) & 0xffff; wm(dst, uint8_t(r)); flags_sub(r); break;
		case MPY:
		{
			r = unsigned(d) * s;
			wm(0, uint8_t(r >> 8));
			wm(1, uint8_t(r));
			S.st &= ~SR_C;
			nz(r >> 8);
			cycles += 38;
			break;
		}
		case CMP: r = (unsigned(d) - s) & 0xffff; flags_sub(r); break;
		case DAC:
		{
			uint16_t h = (FORM == 1 || FORM == 3 || FORM == 6) ? bcd_adjust_add(d, s) : bcd_adjust_add(s, d);
			if (carry())
				h = bcd_adjust_add(h, 1);
			wm(dst, uint8_t(h));
			flags_add(h);
			cycles += 2;
			break;
		}
		default: // DSB
		{
			const unsigned c = carry();
			const uint16_t p = uint16_t(0 - s);
			const uint16_t m = uint16_t(~(p ^ uint16_t(~s) ^ 1) & 0x1110);
			const uint16_t k = uint16_t((p - ((m >> 2) | (m >> 3))) & 0xff);
			uint16_t t = bcd_adjust_add(d, k);
			if (c == 0)
				t = bcd_adjust_add(t, 0x99);
			wm(dst, uint8_t(t));
			S.st = uint8_t((S.st & ~SR_C) | ((unsigned(d) >= s + (1 - c)) ? SR_C : 0));
			nz(t);
			cycles += 2;
			break;
		}
	}
	tms7000_icount -= cycles;
}

// ---- row 0 ----
void illegal() { tms7000_icount -= 4; }
void idle() { S.idle_state = 1; tms7000_icount -= 6; }
void eint() { S.st |= 0xf0; tms7000_icount -= 5; check_interrupts(); }
void dint() { S.st &= 0x0f; tms7000_icount -= 5; }
void setc() { S.st = uint8_t((S.st & 0x1f) | 0xa0); tms7000_icount -= 5; }
void pop_st() { S.st = pop(); tms7000_icount -= 6; }
void stsp() { wm(1, S.sp); tms7000_icount -= 6; }
void rets()
{
	const uint8_t lo = pop();
	const uint8_t hi = pop();
	set_pc(uint16_t(hi << 8 | lo));
	tms7000_icount -= 7;
}
void reti()
{
	const uint8_t lo = pop();
	const uint8_t hi = pop();
	S.st = pop();
	set_pc(uint16_t(hi << 8 | lo));
	tms7000_icount -= 9;
	if (S.st & SR_I)
		check_interrupts();
}
void ldsp() { S.sp = rm(1); tms7000_icount -= 5; }
void push_st() { push(S.st); tms7000_icount -= 6; }

// ---- peripheral file: source 0 A, 1 B, 2 immediate ----
enum pop_kind { P_MOV, P_AND, P_OR, P_XOR, P_BTJO, P_BTJZ };
constexpr int movp_cycles[3] = { 10, 10, 11 };
constexpr int logp_cycles[3] = { 10, 9, 11 };
constexpr int btjp_cycles[3] = { 13, 12, 14 };

template<int SRC, int OP>
void periph()
{
	const uint8_t s = SRC == 0 ? rm(0) : SRC == 1 ? rm(1) : arg();
	const uint16_t p = uint16_t(0x100 + arg());
	switch (OP)
	{
		case P_MOV: wm(p, s); flags_logical(s); tms7000_icount -= movp_cycles[SRC]; break;
		case P_AND: case P_OR: case P_XOR:
		{
			const uint8_t v = rm(p);
			const unsigned r = OP == P_AND ? (s & v) : OP == P_OR ? (s | v) : (s ^ v);
			wm(p, uint8_t(r));
			flags_logical(r);
			tms7000_icount -= logp_cycles[SRC];
			break;
		}
		default:
		{
			const uint8_t v = rm(p);
			const unsigned r = OP == P_BTJO ? (s & v) : (s & ~v & 0xff);
			flags_logical(r);
			const uint8_t offset = arg();
			int cycles = btjp_cycles[SRC] - 2;
			if (r)
			{
				jump_rel(offset);
				cycles += 2;
			}
			memory_set_opbase(S.pc);
			tms7000_icount -= cycles;
			break;
		}
	}
}
void movp_a() { const uint8_t v = rm(uint16_t(0x100 + arg())); wm(0, v); flags_logical(v); tms7000_icount -= 9; }
void movp_b() { const uint8_t v = rm(uint16_t(0x100 + arg())); wm(1, v); flags_logical(v); tms7000_icount -= 8; }

// ---- register pairs ----
void movd_imm()
{
	const uint16_t v = arg16();
	const uint8_t d = arg();
	wm(uint16_t(d - 1), uint8_t(v >> 8));
	wm(d, uint8_t(v));
	flags_logical(v >> 8);
	tms7000_icount -= 15;
}
void movd_reg()
{
	const uint8_t s = arg();
	const uint8_t d = arg();
	const uint8_t hi = rm(uint16_t(s - 1));
	const uint8_t lo = rm(s);
	wm(uint16_t(d - 1), hi);
	wm(d, lo);
	flags_logical(hi);
	tms7000_icount -= 14;
}
void movd_indexed()
{
	const uint16_t base = arg16();
	const uint8_t d = arg();
	const uint16_t v = uint16_t(base + rm(1));
	wm(uint16_t(d - 1), uint8_t(v >> 8));
	wm(d, uint8_t(v));
	flags_logical(v >> 8);
	tms7000_icount -= 17;
}

// ---- extended addressing: mode 0 addr, 1 *Rn, 2 addr(B) ----
enum ext_op { LDA, STA, BR, CMPA, CALL };
constexpr int ext_cycles[5][3] = { { 11, 10, 13 }, { 11, 10, 13 }, { 10, 9, 12 }, { 12, 11, 14 }, { 14, 13, 16 } };

template<int MODE, int OP>
void extended()
{
	uint16_t e = 0;
	uint8_t n = 0;
	if (MODE == 1)
		n = arg();
	else
		e = arg16();
	if (OP == CALL)
	{
		push(uint8_t(S.pc >> 8));
		push(uint8_t(S.pc));
	}
	if (MODE == 1)
		e = pair(n);
	else if (MODE == 2)
		e = uint16_t(e + rm(1));
	switch (OP)
	{
		case LDA: { const uint8_t v = rm(e); wm(0, v); flags_logical(v); break; }
		case STA: { const uint8_t v = rm(0); wm(e, v); flags_logical(v); break; }
		case CMPA: flags_sub((unsigned(rm(0)) - rm(e)) & 0xffff); break;
		default: set_pc(e); break;
	}
	tms7000_icount -= ext_cycles[OP][MODE];
}

// ---- rows B, C, D: single-register operations on A, B or Rn ----
enum single_op { S_DEC = 2, S_INC, S_INV, S_CLR, S_XCHB, S_SWAP, S_PUSH, S_POP, S_DJNZ, S_DECD, S_RR, S_RRC, S_RL, S_RLC };

template<int T, int OP>
void single()
{
	const uint16_t r = T == 0 ? 0 : T == 1 ? 1 : arg();
	const int rn = T == 2 ? 1 : 0;    // Rn forms cost more
	switch (OP)
	{
		case S_DEC: { const unsigned v = rm(r); const unsigned x = (v - 1) & 0xffff; wm(r, uint8_t(x)); flags_sub(x); tms7000_icount -= 5 + 2 * rn; break; }
		case S_INC: { const unsigned x = rm(r) + 1u; wm(r, uint8_t(x)); flags_add(x); tms7000_icount -= 5 + 2 * rn; break; }
		case S_INV: { const unsigned x = uint8_t(~rm(r)); wm(r, uint8_t(x)); flags_logical(x); tms7000_icount -= 5 + 2 * rn; break; }
		case S_CLR: wm(r, 0); tms7000_icount -= 5 + 2 * rn; break;
		case S_XCHB:
		{
			const uint8_t b = rm(1);
			const uint8_t x = rm(r);
			wm(1, x);
			wm(r, b);
			flags_logical(b);
			tms7000_icount -= 6 + 2 * rn;
			break;
		}
		case S_SWAP:
		{
			const uint8_t v = rm(r);
			const uint8_t x = uint8_t(v << 4 | v >> 4);
			wm(r, x);
			S.st = uint8_t((S.st & ~SR_C) | ((x & 1) ? SR_C : 0));
			nz(x);
			tms7000_icount -= 8;
			break;
		}
		case S_PUSH: { const uint8_t v = rm(r); push(v); flags_logical(v); tms7000_icount -= 6 + 2 * rn; break; }
		case S_POP: { const uint8_t v = pop(); wm(r, v); flags_logical(v); tms7000_icount -= 6 + 2 * rn; break; }
		case S_DJNZ:
		{
			const uint8_t x = uint8_t(rm(r) - 1);
			wm(r, x);
			flags_logical(x);
			const uint8_t offset = arg();
			if (x)
			{
				jump_rel(offset);
				tms7000_icount -= 7 + 2 * rn;
			}
			else
				tms7000_icount -= 2 + rn;
			memory_set_opbase(S.pc);
			break;
		}
		case S_DECD:
		{
			const uint16_t hi_at = uint16_t(r - 1);
			const unsigned v = unsigned(rm(hi_at)) << 8 | rm(r);
			const unsigned x = (v - 1) & 0xffff;
			wm(hi_at, uint8_t(x >> 8));
			wm(r, uint8_t(x));
			S.st = uint8_t((S.st & ~SR_C) | (v == 0 ? 0 : SR_C));
			nz(x >> 8);
			tms7000_icount -= 9 + 2 * rn;
			break;
		}
		default: // rotates
		{
			const unsigned v = rm(r);
			unsigned x;
			bool c;
			switch (OP)
			{
				case S_RR: c = v & 1; x = (v >> 1) | (c ? 0x80 : 0); break;
				case S_RRC: c = v & 1; x = (v >> 1) | (carry() ? 0x80 : 0); break;
				case S_RL: c = v & 0x80; x = ((v << 1) | (c ? 1 : 0)) & 0xff; break;
				default: c = v & 0x80; x = ((v << 1) | carry()) & 0xff; break;
			}
			wm(r, uint8_t(x));
			S.st = uint8_t((S.st & ~SR_C) | (c ? SR_C : 0));
			nz(x);
			tms7000_icount -= 5 + 2 * rn;
			break;
		}
	}
}

void tsta() { flags_logical(rm(0)); tms7000_icount -= 6; }
void tstb() { flags_logical(rm(1)); tms7000_icount -= 6; }
void mov_a_b() { const uint8_t v = rm(0); wm(1, v); flags_logical(v); tms7000_icount -= 6; }
void mov_a_rd() { const uint8_t v = rm(0); wm(arg(), v); flags_logical(v); tms7000_icount -= 8; }
void mov_b_rd() { const uint8_t v = rm(1); wm(arg(), v); flags_logical(v); tms7000_icount -= 7; }

// ---- relative jumps and traps ----
template<int COND>
void jump()
{
	const uint8_t offset = arg();
	const uint8_t st = S.st;
	bool taken;
	switch (COND)
	{
		case 0: taken = true; break;
		case 1: taken = st & SR_N; break;
		case 2: taken = st & SR_Z; break;
		case 3: taken = st & SR_C; break;
		case 4: taken = !(st & (SR_N | SR_Z)); break;
		case 5: taken = !(st & SR_N); break;
		case 6: taken = !(st & SR_Z); break;
		default: taken = !(st & SR_C); break;
	}
	if (taken)
	{
		jump_rel(offset);
		memory_set_opbase(S.pc);
		tms7000_icount -= 7;
	}
	else
		tms7000_icount -= 5;
}

template<int N>
void trap()
{
	push(uint8_t(S.pc >> 8));
	push(uint8_t(S.pc));
	const uint16_t v = uint16_t(0xfffe - 2 * N);
	set_pc(uint16_t(rm(v) << 8 | rm(uint16_t(v + 1))));
	tms7000_icount -= 14;
}

// P46 variant's D7: D7 00 reads P46 into A; any other operand swaps that register.
void p46_d7()
{
	const uint8_t n = operand_read8(S.pc);
	if (n != 0)
	{
		single<2, S_SWAP>();
		return;
	}
	S.pc++;
	const uint8_t v = rm(0x012e);
	wm(0, v);
	flags_logical(v);
	tms7000_icount -= 9;
}

// ---- the opcode tables, from the opcode map ----
typedef void (*handler)();

template<int FORM, size_t... I>
constexpr void fill_two(std::array<handler, 256> &t, std::index_sequence<I...>)
{
	((t[FORM * 16 + 2 + I] = two_operand<FORM, int(I) + 2>), ...);
}
template<int T, size_t... I>
constexpr void fill_single(std::array<handler, 256> &t, std::index_sequence<I...>)
{
	((t[(0xb + T) * 16 + 2 + I] = single<T, int(I) + 2>), ...);
}
template<size_t... I>
constexpr void fill_jumps(std::array<handler, 256> &t, std::index_sequence<I...>)
{
	((t[0xe0 + I] = jump<int(I)>), ...);
}
template<size_t... I>
constexpr void fill_traps(std::array<handler, 256> &t, std::index_sequence<I...>)
{
	((t[0xff - I] = trap<int(I)>), ...);
}
template<int SRC>
constexpr void fill_periph(std::array<handler, 256> &t, int row)
{
	t[row + 2] = periph<SRC, P_MOV>;
	t[row + 3] = periph<SRC, P_AND>;
	t[row + 4] = periph<SRC, P_OR>;
	t[row + 5] = periph<SRC, P_XOR>;
	t[row + 6] = periph<SRC, P_BTJO>;
	t[row + 7] = periph<SRC, P_BTJZ>;
}
template<int MODE>
constexpr void fill_extended(std::array<handler, 256> &t, int row)
{
	t[row + 0xa] = extended<MODE, LDA>;
	t[row + 0xb] = extended<MODE, STA>;
	t[row + 0xc] = extended<MODE, BR>;
	t[row + 0xd] = extended<MODE, CMPA>;
	t[row + 0xe] = extended<MODE, CALL>;
}

constexpr std::array<handler, 256> build_table(bool p46)
{
	std::array<handler, 256> t{};
	for (auto &h : t)
		h = illegal;
	t[0x00] = illegal;   // NOP: 4 cycles, like the undefined opcodes
	t[0x01] = idle;
	t[0x05] = eint;
	t[0x06] = dint;
	t[0x07] = setc;
	t[0x08] = pop_st;
	t[0x09] = stsp;
	t[0x0a] = rets;
	t[0x0b] = reti;
	t[0x0d] = ldsp;
	t[0x0e] = push_st;
	fill_two<1>(t, std::make_index_sequence<14>());
	fill_two<2>(t, std::make_index_sequence<14>());
	fill_two<3>(t, std::make_index_sequence<14>());
	fill_two<4>(t, std::make_index_sequence<14>());
	fill_two<5>(t, std::make_index_sequence<14>());
	fill_two<6>(t, std::make_index_sequence<14>());
	fill_two<7>(t, std::make_index_sequence<14>());
	t[0x80] = movp_a;
	t[0x91] = movp_b;
	fill_periph<0>(t, 0x80);
	fill_periph<1>(t, 0x90);
	fill_periph<2>(t, 0xa0);
	t[0x88] = movd_imm;
	t[0x98] = movd_reg;
	t[0xa8] = movd_indexed;
	fill_extended<0>(t, 0x80);
	fill_extended<1>(t, 0x90);
	fill_extended<2>(t, 0xa0);
	fill_single<0>(t, std::make_index_sequence<14>());
	fill_single<1>(t, std::make_index_sequence<14>());
	fill_single<2>(t, std::make_index_sequence<14>());
	t[0xb0] = tsta;
	t[0xc0] = mov_a_b;
	t[0xc1] = tstb;
	t[0xd0] = mov_a_rd;
	t[0xd1] = mov_b_rd;
	fill_jumps(t, std::make_index_sequence<8>());
	fill_traps(t, std::make_index_sequence<24>());
	if (p46)
		t[0xd7] = p46_d7;
	return t;
}

constexpr std::array<handler, 256> tms7000_opcodes = build_table(false);
constexpr std::array<handler, 256> tms7000_p46_opcodes = build_table(true);

// ---- frame ----
// Timer 1 gets one clock for every 16 cycles run. The count is kept as the cycles left
// to the next clock and lowered by what each instruction charged, measured around the
// instruction alone: raising INT2 may end the timeslice early (the scheduler zeroes the
// counter), and those cycles were never run, so they must not clock the timer.
template<const std::array<handler, 256> &TABLE>
int execute(int cycles)
{
	tms7000_icount = cycles;
	do
	{
		const int32_t before = tms7000_icount;
		if (S.idle_state)
			tms7000_icount -= 16;
		else
		{
			const uint8_t op = opcode_read8(S.pc);
			S.pc++;
			TABLE[op]();
		}
		S.cycle_divider -= before - tms7000_icount;
		while (S.cycle_divider < 0)
		{
			S.cycle_divider += 16;
			timer1_tick();
		}
	} while (tms7000_icount > 0);
	return cycles - tms7000_icount;
}

void tms7000_init(int index, int, const void *, cpu_irq_callback cb)
{
	S.irq_callback = cb;
	memset(S.pf, 0, sizeof(S.pf));
	memset(S.rf, 0, sizeof(S.rf));
	const char *m = "tms7000";
	state_save_register_memory(m, index, "pPC", &S.pc, 2, 1);
	state_save_register_memory(m, index, "pSP", &S.sp, 1, 1);
	state_save_register_memory(m, index, "pSR", &S.st, 1, 1);
	state_save_register_memory(m, index, "tms7000.irq_state", S.irq_state, 1, 3);
	state_save_register_memory(m, index, "tms7000.rf", S.rf, 1, 128);
	state_save_register_memory(m, index, "tms7000.pf", S.pf, 1, 256);
	state_save_register_memory(m, index, "tms7000.t1_prescaler", &S.t1_prescaler, 1, 1);
	state_save_register_memory(m, index, "tms7000.t1_capture_latch", &S.t1_capture_latch, 1, 1);
	state_save_register_memory(m, index, "tms7000.t1_decrementer", &S.t1_decrementer, 2, 1);
	state_save_register_memory(m, index, "tms7000.idle_state", &S.idle_state, 1, 1);
	state_save_register_memory(m, index, "tms7000.cycle_divider", &S.cycle_divider, 4, 1);
}

void tms7000_reset()
{
	S.idle_state = 0;
	S.irq_state[0] = S.irq_state[1] = S.irq_state[2] = 0;
	wm(0x0109, 0x00);
	wm(0x010b, 0x00);
	wm(0x0104, 0xff);
	wm(0x0108, 0xff);
	wm(0x010a, 0xff);
	S.sp = 1;
	S.st = 0;
	wm(0x0100, 0x00);
	wm(0x0000, uint8_t(S.pc >> 8));
	wm(0x0001, uint8_t(S.pc));
	set_pc(uint16_t(rm(0xfffe) << 8 | rm(0xffff)));
	S.cycle_divider = 16;
}

void tms7000_exit() {}

void tms7000_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void tms7000_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&S, src, sizeof(S));
	if (S.st & SR_I)
		check_interrupts();
}

void tms7000_set_info(uint32_t state, cpu_info_value *info)
{
	const int64_t v = info->i;
	switch (state)
	{
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + TMS7000_SP: S.sp = uint8_t(v); break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + TMS7000_PC: set_pc(uint16_t(v)); break;
		case CPUINFO_INT_INPUT_STATE + 0:
		case CPUINFO_INT_INPUT_STATE + 1:
		case CPUINFO_INT_INPUT_STATE + 2: set_irq_line(int(state - CPUINFO_INT_INPUT_STATE), int(v & 0xff)); break;
		case CPUINFO_INT_REGISTER + TMS7000_ST:
			S.st = uint8_t(v);
			if (S.st & SR_I)
				check_interrupts();
			break;
		case CPUINFO_INT_REGISTER + TMS7000_IDLE: S.idle_state = uint8_t(v); break;
		case CPUINFO_INT_REGISTER + TMS7000_T1_CL: S.t1_capture_latch = uint8_t(v); break;
		case CPUINFO_INT_REGISTER + TMS7000_T1_PS: S.t1_prescaler = int8_t(v); break;
		case CPUINFO_INT_REGISTER + TMS7000_T1_DEC: S.t1_decrementer = int16_t(v); break;
		default: break;
	}
}

ADDRESS_MAP_START(tms7000_internal_map, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0x007f) AM_READWRITE(tms7000_internal_r, tms7000_internal_w)
	AM_RANGE(0x0080, 0x00ff) AM_READWRITE(MRA8_NOP, MWA8_NOP)
	AM_RANGE(0x0100, 0x01ff) AM_READWRITE(tms70x0_pf_r, tms70x0_pf_w)
ADDRESS_MAP_END

}   // anonymous namespace

// ---- register file and peripheral file ----
uint8_t tms7000_internal_r(offs_t offset) { return S.rf[offset & 0x7f]; }
void tms7000_internal_w(offs_t offset, uint8_t data) { S.rf[offset & 0x7f] = data; }

uint8_t tms70x0_pf_r(offs_t offset)
{
	offset &= 0xff;
	switch (offset)
	{
		case 0x00: return uint8_t(S.pf[0] | (S.irq_state[0] ? 0x02 : 0) | (S.irq_state[2] ? 0x20 : 0));
		case 0x02: return uint8_t(S.t1_decrementer);
		case 0x03: return S.t1_capture_latch;
		case 0x04: return io_read_byte_8(TMS7000_PORTA);
		case 0x08: return uint8_t((S.pf[8] & S.pf[9]) | (io_read_byte_8(TMS7000_PORTC) & ~S.pf[9]));
		case 0x0a: return uint8_t((S.pf[10] & S.pf[11]) | (io_read_byte_8(TMS7000_PORTD) & ~S.pf[11]));
		default: return S.pf[offset];
	}
}

void tms70x0_pf_w(offs_t offset, uint8_t data)
{
	offset &= 0xff;
	switch (offset)
	{
		case 0x00: S.pf[0] = uint8_t((data & 0xd5) | (S.pf[0] & 0x2a & ~(data & 0x2a))); break;
		case 0x02: S.pf[2] = data; S.t1_decrementer = data; break;
		case 0x03:
			if (!(S.pf[3] & 0x80) && (data & 0x80))
				S.t1_prescaler = int8_t(data & 0x1f);
			S.pf[3] = data;
			break;
		case 0x04: break;
		case 0x06: io_write_byte_8(TMS7000_PORTB, data); S.pf[6] = data; break;
		case 0x08: { const uint8_t v = data & S.pf[9]; io_write_byte_8(TMS7000_PORTC, v); S.pf[8] = v; break; }
		case 0x0a: { const uint8_t v = data & S.pf[11]; io_write_byte_8(TMS7000_PORTD, v); S.pf[10] = v; break; }
		default: S.pf[offset] = data; break;
	}
}

void tms7000_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(tms7000_state); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 3; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 48; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP: info->i = S.sp; break;
		case CPUINFO_INT_PC: info->i = S.pc; break;
		case CPUINFO_INT_PREVIOUSPC: info->i = 0; break;
		case CPUINFO_INT_INPUT_STATE + 0:
		case CPUINFO_INT_INPUT_STATE + 1:
		case CPUINFO_INT_INPUT_STATE + 2: info->i = S.irq_state[state - CPUINFO_INT_INPUT_STATE]; break;
		case CPUINFO_INT_REGISTER + TMS7000_PC: info->i = S.pc; break;
		case CPUINFO_INT_REGISTER + TMS7000_SP: info->i = S.sp; break;
		case CPUINFO_INT_REGISTER + TMS7000_ST: info->i = S.st; break;
		case CPUINFO_INT_REGISTER + TMS7000_IDLE: info->i = S.idle_state; break;
		case CPUINFO_INT_REGISTER + TMS7000_T1_CL: info->i = S.t1_capture_latch; break;
		case CPUINFO_INT_REGISTER + TMS7000_T1_PS: info->i = S.t1_prescaler; break;
		case CPUINFO_INT_REGISTER + TMS7000_T1_DEC: info->i = S.t1_decrementer; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(tms7000_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(tms7000_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(tms7000_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(tms7000_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(tms7000_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(tms7000_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(execute<tms7000_opcodes>); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &tms7000_icount; break;
		case CPUINFO_PTR_INTERNAL_MEMORY_MAP + ADDRESS_SPACE_PROGRAM: info->f = cpuinfo_fct(construct_map_tms7000_internal_map); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("TMS7000"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Texas Instriuments TMS7000"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/tms7000/tms7000"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c%c%c%c%c%c%c%c",
					(S.st & 0x80) ? 'C' : 'c', (S.st & 0x40) ? 'N' : 'n', (S.st & 0x20) ? 'Z' : 'z', (S.st & 0x10) ? 'I' : 'i',
					(S.st & 0x08) ? '?' : '.', (S.st & 0x04) ? '?' : '.', (S.st & 0x02) ? '?' : '.', (S.st & 0x01) ? '?' : '.');
			break;
		case CPUINFO_STR_REGISTER + TMS7000_PC: cpuinfo_set_text(info, "PC:%04X", S.pc); break;
		case CPUINFO_STR_REGISTER + TMS7000_SP: cpuinfo_set_text(info, "S:%02X", S.sp); break;
		case CPUINFO_STR_REGISTER + TMS7000_ST: cpuinfo_set_text(info, "ST:%02X", S.st); break;
		case CPUINFO_STR_REGISTER + TMS7000_IDLE: cpuinfo_set_text(info, "Idle:%02X", S.idle_state); break;
		case CPUINFO_STR_REGISTER + TMS7000_T1_CL: cpuinfo_set_text(info, "T1CL:%02X", S.t1_capture_latch); break;
		case CPUINFO_STR_REGISTER + TMS7000_T1_PS: cpuinfo_set_text(info, "T1PS:%02X", unsigned(S.t1_prescaler) & 0x1f); break;
		case CPUINFO_STR_REGISTER + TMS7000_T1_DEC: cpuinfo_set_text(info, "T1DEC:%02X", unsigned(S.t1_decrementer) & 0xff); break;
		default: break;
	}
}

void tms7000_p46_info(uint32_t state, cpu_info_value *info)
{
	if (state == CPUINFO_PTR_EXECUTE)
		info->f = cpuinfo_fct(execute<tms7000_p46_opcodes>);
	else
		tms7000_info(state, info);
}

CPU_TYPE_REGISTRATION(CPU_TMS7000, tms7000_info);
CPU_TYPE_REGISTRATION(CPU_TMS7000_EXL, tms7000_p46_info);
