// DEC T-11 CPU core. The context of the running CPU lives in the core; the CPU interface
// swaps contexts between CPUs. Every instruction is one lookup in a table of 8,192
// handlers (bits 15-3 of the instruction word), each specialised for its addressing
// modes, so only register numbers are decoded while running.
#include "t11.h"

#include <array>
#include <cstring>
#include <utility>

#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t t11_icount;

namespace {

t11_state S;

using handler = void (*)();

enum : uint8_t { CF = 0x01, VF = 0x02, ZF = 0x04, NF = 0x08, TF = 0x10 };

constexpr int read_cost[8] = { 0, 6, 6, 12, 9, 15, 15, 21 };
constexpr int modify_cost[8] = { 0, 9, 9, 15, 12, 18, 18, 24 };

const char credits[] = "DEC T-11 core by the kivo developers";

// Start address by bits 15-13 of the mode word.
constexpr uint16_t start_address[8] = { 0140000, 0100000, 0040000, 0020000, 0010000, 0000000, 0173000, 0172000 };

// Interrupt rows by the four line bits: priority byte needed and vector.
struct irq_row { uint8_t priority; uint16_t vector; };
constexpr irq_row irq_rows[16] = {
	{ 0x00, 0 }, { 0x80, 070 }, { 0x80, 064 }, { 0x80, 060 },
	{ 0xA0, 0134 }, { 0xA0, 0130 }, { 0xA0, 0124 }, { 0xA0, 0120 },
	{ 0xC0, 0114 }, { 0xC0, 0110 }, { 0xC0, 0104 }, { 0xC0, 0100 },
	{ 0xE0, 0154 }, { 0xE0, 0150 }, { 0xE0, 0144 }, { 0xE0, 0140 },
};

MEMORY_INLINE uint32_t &R(int n) { return S.reg[n]; }
MEMORY_INLINE uint32_t &PC() { return S.reg[7]; }
MEMORY_INLINE uint32_t &SP() { return S.reg[6]; }
MEMORY_INLINE void setreg(int n, uint32_t v) { S.reg[n] = v & 0xFFFF; }
MEMORY_INLINE uint8_t psw() { return uint8_t(S.psw); }
MEMORY_INLINE void set_psw(uint8_t v) { S.psw = v; }

MEMORY_INLINE uint16_t rdw(uint32_t a) { return program_read_word_16le(a & 0xFFFE); }
MEMORY_INLINE void wrw(uint32_t a, uint32_t v) { program_write_word_16le(a & 0xFFFE, uint16_t(v)); }
MEMORY_INLINE uint8_t rdb(uint32_t a) { return program_read_byte_16le(a & 0xFFFF); }
MEMORY_INLINE void wrb(uint32_t a, uint32_t v) { program_write_byte_16le(a & 0xFFFF, uint8_t(v)); }

// Instruction-stream word at R7 (an odd R7 reads the word that holds it); a fetch
// outside the current memory block re-selects the block or reads through the accessor.
MEMORY_INLINE uint16_t fetch()
{
	const uint16_t w = opcode_read16(S.reg[7] & 0xFFFE);
	S.reg[7] = (S.reg[7] + 2) & 0xFFFF;
	return w;
}

MEMORY_INLINE void set_nz_keep_c(uint32_t r, bool byte)
{
	const uint32_t n = byte ? (r >> 7) & 1 : (r >> 15) & 1;
	const uint32_t z = (r & (byte ? 0xFF : 0xFFFF)) == 0;
	S.psw = (S.psw & 0xF1) | (n << 3) | (z << 2);
}

void check_irqs_now();

void push(uint32_t v)
{
	SP() = (SP() - 2) & 0xFFFF;
	wrw(SP(), v);
}

// Takes pending interrupts, each row at most once per check; an acknowledge that
// changes a line only records it (the loop looks at the lines again afterwards).
void check_irqs_now()
{
	if (S.in_irq_check)
		return;
	S.in_irq_check = 1;
	uint32_t taken = 0;
	for (;;)
	{
		const int row = S.irq_state & 15;
		const irq_row &ir = irq_rows[row];
		if ((psw() & 0xE0) >= ir.priority || (taken & (1u << row)))
			break;
		taken |= 1u << row;
		const uint16_t new_pc = rdw(ir.vector);
		const uint16_t new_psw = rdw(ir.vector + 2);
		if (S.irq_acknowledge != nullptr)
		{
			const int line = (S.irq_state & 8) ? 3 : (S.irq_state & 4) ? 2 : (S.irq_state & 2) ? 1 : 0;
			S.irq_acknowledge(line);
		}
		if (new_pc == 0)
			break;
		push(psw());
		push(PC());
		PC() = new_pc;
		set_psw(uint8_t(new_psw));
		memory_set_opbase(PC());
		S.wait_state = 0;
		S.interrupt_cycles += 114;
	}
	S.in_irq_check = 0;
}

/***************************************************************************
    OPERAND ADDRESSING
***************************************************************************/

// Effective address of a memory mode (1-7) with its register change. Immediate
// sources (mode 2 on R7) never come here; mode 3 on R7 takes its address from the
// instruction stream.
template<int M, bool Byte> MEMORY_INLINE uint32_t ea(int r)
{
	const uint32_t step = (Byte && r < 6) ? 1 : 2;
	if constexpr (M == 1)
		return R(r);
	else if constexpr (M == 2)
	{
		const uint32_t a = R(r);
		R(r) = (a + step) & 0xFFFF;
		return a;
	}
	else if constexpr (M == 3)
	{
		if (r == 7)
			return fetch();
		const uint32_t p = R(r);
		R(r) = (p + 2) & 0xFFFF;
		return rdw(p);
	}
	else if constexpr (M == 4)
	{
		R(r) = (R(r) - step) & 0xFFFF;
		return R(r);
	}
	else if constexpr (M == 5)
	{
		R(r) = (R(r) - 2) & 0xFFFF;
		return rdw(R(r));
	}
	else if constexpr (M == 6)
	{
		const uint32_t x = fetch();
		return (x + R(r)) & 0xFFFF;
	}
	else
	{
		const uint32_t x = fetch();
		return rdw((x + R(r)) & 0xFFFF);
	}
}

template<bool Byte> MEMORY_INLINE uint32_t rd(uint32_t a) { return Byte ? rdb(a) : rdw(a); }
template<bool Byte> MEMORY_INLINE void wr(uint32_t a, uint32_t v) { if constexpr (Byte) wrb(a, v); else wrw(a, v); }

// A source operand evaluated completely.
template<int M, bool Byte> MEMORY_INLINE uint32_t source(int r)
{
	constexpr uint32_t mask = Byte ? 0xFF : 0xFFFF;
	if constexpr (M == 0)
		return R(r) & mask;
	else
	{
		if constexpr (M == 2)
			if (r == 7)
				return fetch() & mask;
		return rd<Byte>(ea<M, Byte>(r));
	}
}

// A destination resolved once: its address, then reads and writes of the operand.
template<int M, bool Byte> struct dest
{
	int r;
	uint32_t a = 0;
	explicit MEMORY_INLINE dest(int reg) : r(reg) { if constexpr (M != 0) a = ea<M, Byte>(reg); }
	MEMORY_INLINE uint32_t read() const
	{
		if constexpr (M == 0)
			return R(r) & (Byte ? 0xFF : 0xFFFF);
		else
			return rd<Byte>(a);
	}
	MEMORY_INLINE void write(uint32_t v) const
	{
		if constexpr (M == 0)
		{
			if constexpr (Byte)
				R(r) = (R(r) & 0xFF00) | (v & 0xFF);
			else
				R(r) = v & 0xFFFF;
		}
		else
			wr<Byte>(a, v);
	}
};

/***************************************************************************
    TWO-OPERAND INSTRUCTIONS
***************************************************************************/

enum two_op { MOV, MOVB, CMP, CMPB, BIT, BITB, BIC, BICB, BIS, BISB, ADD, SUB };

constexpr bool two_byte(int op) { return op == MOVB || op == CMPB || op == BITB || op == BICB || op == BISB; }
constexpr bool two_writes(int op) { return op != CMP && op != CMPB && op != BIT && op != BITB; }

template<int Op, int SM, int DM> void two()
{
	constexpr bool B = two_byte(Op);
	t11_icount -= 12 + read_cost[SM] + (two_writes(Op) ? modify_cost[DM] : read_cost[DM]);
	const int sr = (S.op >> 6) & 7, dr = S.op & 7;
	const uint32_t s = source<SM, B>(sr);
	if constexpr (Op == MOV || Op == MOVB)
	{
		set_nz_keep_c(s, B);
		if constexpr (DM == 0)
			R(dr) = B ? uint32_t(uint16_t(int16_t(int8_t(s)))) : s;
		else
			wr<B>(ea<DM, B>(dr), s);
	}
	else
	{
		const dest<DM, B> d(dr);
		const uint32_t dv = d.read();
		if constexpr (Op == ADD || Op == SUB || Op == CMP || Op == CMPB)
		{
			const uint32_t r = Op == ADD ? s + dv : Op == SUB ? dv - s : s - dv;
			constexpr int top = B ? 7 : 15;
			const uint32_t n = (r >> top) & 1;
			const uint32_t z = (r & (B ? 0xFF : 0xFFFF)) == 0;
			const uint32_t v = ((s ^ dv ^ r ^ (r >> 1)) >> top) & 1;
			const uint32_t c = (r >> (top + 1)) & 1;
			S.psw = (S.psw & 0xF0) | (n << 3) | (z << 2) | (v << 1) | c;
			if constexpr (Op == ADD || Op == SUB)
				d.write(r);
		}
		else
		{
			const uint32_t r = (Op == BIT || Op == BITB) ? (s & dv) : (Op == BIC || Op == BICB) ? (dv & ~s) : (dv | s);
			set_nz_keep_c(r, B);
			if constexpr (two_writes(Op))
				d.write(r);
		}
	}
}

/***************************************************************************
    SINGLE-OPERAND INSTRUCTIONS
***************************************************************************/

enum one_op { CLR, COM, INC, DEC, NEG, ADC, SBC, TST, ROR, ROL, ASR, ASL, SWAB, SXT, XOR, MTPS, MFPS };

template<int Op, bool B, int M> void one()
{
	constexpr int cycles = Op == MTPS ? 24 + read_cost[M] : Op == TST ? 12 + read_cost[M] : 12 + modify_cost[M];
	t11_icount -= cycles;
	constexpr uint32_t mask = B ? 0xFF : 0xFFFF;
	constexpr uint32_t sign = B ? 0x80 : 0x8000;
	const int r = S.op & 7;
	if constexpr (Op == MTPS)
	{
		const uint32_t v = M == 0 ? R(r) : rdw(ea<M, false>(r));
		set_psw(uint8_t((v & 0xEF) | (psw() & TF)));
		check_irqs_now();
		return;
	}
	else if constexpr (Op == MFPS)
	{
		const uint8_t v = psw();
		set_nz_keep_c(v, true);
		if constexpr (M == 0)
			R(r) = uint16_t(int16_t(int8_t(v)));
		else
			wrb(ea<M, true>(r), v);
		return;
	}
	else
	{
		const uint32_t xr = Op == XOR ? R((S.op >> 6) & 7) : 0;
		const dest<M, B> d(r);
		const uint8_t old = psw();
		const uint32_t c_in = old & CF;
		uint32_t dv = 0;
		if constexpr (Op != CLR && Op != SXT)
			dv = d.read();
		uint32_t res = 0, n, z, v = 0, c = c_in;
		if constexpr (Op == CLR) { res = 0; c = 0; }
		else if constexpr (Op == COM) { res = ~dv & mask; c = 1; }
		else if constexpr (Op == INC) { res = (dv + 1) & mask; v = dv == sign - 1; }
		else if constexpr (Op == DEC) { res = (dv - 1) & mask; v = dv == sign; }
		else if constexpr (Op == NEG) { res = (0 - dv) & mask; v = res == sign; c = res != 0; }
		else if constexpr (Op == ADC) { res = (dv + c_in) & mask; v = c_in && dv == sign - 1; c = c_in && dv == mask; }
		else if constexpr (Op == SBC) { res = (dv - c_in) & mask; v = c_in && dv == sign; c = c_in && dv == 0; }
		else if constexpr (Op == TST) { res = dv; c = 0; }
		else if constexpr (Op == ROR) { res = (dv >> 1) | (c_in ? sign : 0); c = dv & 1; }
		else if constexpr (Op == ROL) { res = ((dv << 1) & mask) | c_in; c = (dv & sign) != 0; }
		else if constexpr (Op == ASR) { res = (dv >> 1) | (dv & sign); c = dv & 1; }
		else if constexpr (Op == ASL) { res = (dv << 1) & mask; c = (dv & sign) != 0; }
		else if constexpr (Op == SWAB) { res = ((dv >> 8) | (dv << 8)) & 0xFFFF; c = 0; }
		else if constexpr (Op == SXT) { res = (old & NF) ? 0xFFFF : 0; }
		else if constexpr (Op == XOR) { res = (xr ^ dv) & 0xFFFF; }
		if constexpr (Op == SWAB)
		{
			n = (res >> 7) & 1;
			z = (res & 0xFF) == 0;
		}
		else if constexpr (Op == SXT)
		{
			n = (old >> 3) & 1;
			z = res == 0;
		}
		else
		{
			n = (res & sign) != 0;
			z = res == 0;
		}
		if constexpr (Op == ROR || Op == ROL || Op == ASR || Op == ASL)
			v = n ^ c;
		S.psw = (old & 0xF0) | (n << 3) | (z << 2) | (v << 1) | c;
		if constexpr (Op != TST)
			d.write(res);
	}
}

/***************************************************************************
    CONTROL FLOW AND SYSTEM INSTRUCTIONS
***************************************************************************/

void trap(uint16_t vector)
{
	push(psw());
	push(PC());
	PC() = rdw(vector);
	set_psw(uint8_t(rdw(vector + 2)));
	memory_set_opbase(PC());
	check_irqs_now();
}

void reserved()
{
	t11_icount -= 48;
	trap(010);
}

void return_from_interrupt(int cycles)
{
	t11_icount -= cycles;
	PC() = rdw(SP());
	SP() = (SP() + 2) & 0xFFFF;
	set_psw(uint8_t(rdw(SP())));
	SP() = (SP() + 2) & 0xFFFF;
	memory_set_opbase(PC());
	check_irqs_now();
}

void zero_group()
{
	switch (S.op & 7)
	{
		case 0: t11_icount = 0; break;                           // HALT
		case 1: t11_icount = 0; S.wait_state = 1; break;         // WAIT
		case 2: return_from_interrupt(24); break;                // RTI
		case 3: t11_icount -= 48; trap(014); break;              // BPT
		case 4: t11_icount -= 48; trap(020); break;              // IOT
		case 5: t11_icount -= 110; break;                        // RESET
		case 6: return_from_interrupt(33); break;                // RTT
		default: reserved(); break;
	}
}

// Jump target of JMP and JSR: an operand address taken as the new PC, bit 0 kept.
template<int M> MEMORY_INLINE uint32_t jump_target(int r)
{
	if constexpr (M == 1)
		return R(r);
	else if constexpr (M == 2)
	{
		const uint32_t t = R(r);
		R(r) = (t + 2) & 0xFFFF;
		return t;
	}
	else if constexpr (M == 3)
	{
		const uint32_t t = rdw(R(r));
		R(r) = (R(r) + 2) & 0xFFFF;
		return t;
	}
	else if constexpr (M == 4)
	{
		R(r) = (R(r) - 2) & 0xFFFF;
		return R(r);
	}
	else if constexpr (M == 5)
	{
		R(r) = (R(r) - 2) & 0xFFFF;
		return rdw(R(r));
	}
	else if constexpr (M == 6)
	{
		const uint32_t x = fetch();
		return (x + R(r)) & 0xFFFF;
	}
	else
	{
		const uint32_t x = fetch();
		return rdw((x + R(r)) & 0xFFFF);
	}
}

constexpr int jmp_cycles[8] = { 0, 15, 18, 18, 18, 21, 21, 27 };
constexpr int jsr_cycles[8] = { 0, 27, 30, 30, 30, 33, 33, 39 };

template<int M> void jmp()
{
	t11_icount -= jmp_cycles[M];
	PC() = jump_target<M>(S.op & 7);
	memory_set_opbase(PC());
}

template<int M> void jsr()
{
	t11_icount -= jsr_cycles[M];
	const int rr = (S.op >> 6) & 7;
	const uint32_t target = jump_target<M>(S.op & 7);
	push(R(rr));
	R(rr) = PC();
	PC() = target;
	memory_set_opbase(PC());
}

void rts()
{
	t11_icount -= 21;
	const int r = S.op & 7;
	PC() = R(r);
	const uint32_t w = rdw(SP());
	SP() = (SP() + 2) & 0xFFFF;
	R(r) = w;
	memory_set_opbase(PC());
}

void clear_cc() { t11_icount -= 18; S.psw &= ~uint32_t(S.op & 15); }
void set_cc() { t11_icount -= 18; S.psw |= S.op & 15; }

// Conditions 1-7 (BR ... BLE) and 8-15 (BPL ... BCS).
template<int Cond> MEMORY_INLINE bool taken()
{
	const uint8_t p = psw();
	const bool n = p & NF, z = p & ZF, v = p & VF, c = p & CF;
	switch (Cond)
	{
		case 1: return true;
		case 2: return !z;
		case 3: return z;
		case 4: return n == v;
		case 5: return n != v;
		case 6: return !z && n == v;
		case 7: return z || n != v;
		case 8: return !n;
		case 9: return n;
		case 10: return !c && !z;
		case 11: return c || z;
		case 12: return !v;
		case 13: return v;
		case 14: return !c;
		default: return c;
	}
}

template<int Cond> void branch()
{
	t11_icount -= 12;
	if (taken<Cond>())
		PC() = (PC() + 2 * int32_t(int8_t(S.op & 0xFF))) & 0xFFFF;
}

void sob()
{
	t11_icount -= 18;
	const int r = (S.op >> 6) & 7;
	R(r) = (R(r) - 1) & 0xFFFF;
	if (R(r) != 0)
		PC() = (PC() - 2 * (S.op & 077)) & 0xFFFF;
}

void emt() { t11_icount -= 48; trap(030); }
void trap_instruction() { t11_icount -= 48; trap(034); }

/***************************************************************************
    DISPATCH TABLE
***************************************************************************/

template<int Op> constexpr std::array<handler, 64> two_handlers()
{
	return []<int... I>(std::integer_sequence<int, I...>) {
		return std::array<handler, 64>{ &two<Op, I / 8, I % 8>... };
	}(std::make_integer_sequence<int, 64>{});
}

template<int Op, bool B> constexpr std::array<handler, 8> one_handlers()
{
	return []<int... I>(std::integer_sequence<int, I...>) {
		return std::array<handler, 8>{ &one<Op, B, I>... };
	}(std::make_integer_sequence<int, 8>{});
}


template<int... I> constexpr std::array<handler, 8> jmp_set(std::integer_sequence<int, I...>) { return { (I == 0 ? &reserved : &jmp<I>)... }; }
template<int... I> constexpr std::array<handler, 8> jsr_set(std::integer_sequence<int, I...>) { return { (I == 0 ? &reserved : &jsr<I>)... }; }
template<int... I> constexpr std::array<handler, 16> branch_set(std::integer_sequence<int, I...>) { return { (I == 0 ? &reserved : &branch<I>)... }; }

// The single-operand families in opcode order 0050-0063.
template<bool B> constexpr std::array<std::array<handler, 8>, 12> shift_group()
{
	return { one_handlers<CLR, B>(), one_handlers<COM, B>(), one_handlers<INC, B>(), one_handlers<DEC, B>(),
		one_handlers<NEG, B>(), one_handlers<ADC, B>(), one_handlers<SBC, B>(), one_handlers<TST, B>(),
		one_handlers<ROR, B>(), one_handlers<ROL, B>(), one_handlers<ASR, B>(), one_handlers<ASL, B>() };
}

const std::array<handler, 8192> t11_opcode_table = [] {
	std::array<handler, 8192> t{};
	const std::array<std::array<handler, 64>, 6> word_two = { two_handlers<MOV>(), two_handlers<CMP>(), two_handlers<BIT>(), two_handlers<BIC>(), two_handlers<BIS>(), two_handlers<ADD>() };
	const std::array<std::array<handler, 64>, 6> byte_two = { two_handlers<MOVB>(), two_handlers<CMPB>(), two_handlers<BITB>(), two_handlers<BICB>(), two_handlers<BISB>(), two_handlers<SUB>() };
	const auto word_one = shift_group<false>();
	const auto byte_one = shift_group<true>();
	const auto jmps = jmp_set(std::make_integer_sequence<int, 8>{});
	const auto jsrs = jsr_set(std::make_integer_sequence<int, 8>{});
	const auto branches = branch_set(std::make_integer_sequence<int, 16>{});
	const auto swab = one_handlers<SWAB, false>();
	const auto sxt = one_handlers<SXT, false>();
	const auto xors = one_handlers<XOR, false>();
	const auto mtps = one_handlers<MTPS, false>();
	const auto mfps = one_handlers<MFPS, true>();
	for (int k = 0; k < 8192; k++)
	{
		const int w = k << 3;
		const int mode = k & 7;
		const int sd = (((w >> 9) & 7) << 3) | ((w >> 3) & 7);   // source mode, destination mode
		handler h = &reserved;
		if (w == 0)
			h = &zero_group;
		else if (w >= 000100 && w <= 000177)
			h = jmps[mode];
		else if (w == 000200)
			h = &rts;
		else if (w >= 000240 && w <= 000257)
			h = &clear_cc;
		else if (w >= 000260 && w <= 000277)
			h = &set_cc;
		else if (w >= 000300 && w <= 000377)
			h = swab[mode];
		else if (w >= 000400 && w <= 003777)
			h = branches[w >> 8];
		else if (w >= 004000 && w <= 004777)
			h = jsrs[mode];
		else if (w >= 005000 && w <= 006377)
			h = word_one[(w >> 6) - 050][mode];
		else if (w >= 006700 && w <= 006777)
			h = sxt[mode];
		else if (w >= 010000 && w <= 067777)
			h = word_two[(w >> 12) - 1][sd];
		else if (w >= 074000 && w <= 074777)
			h = xors[mode];
		else if (w >= 077000 && w <= 077777)
			h = &sob;
		else if (w >= 0100000 && w <= 0103777)
			h = branches[8 + ((w >> 8) & 7)];
		else if (w >= 0104000 && w <= 0104377)
			h = &emt;
		else if (w >= 0104400 && w <= 0104777)
			h = &trap_instruction;
		else if (w >= 0105000 && w <= 0106377)
			h = byte_one[((w >> 6) & 077) - 050][mode];
		else if (w >= 0106400 && w <= 0106477)
			h = mtps[mode];
		else if (w >= 0106700 && w <= 0106777)
			h = mfps[mode];
		else if (w >= 0110000 && w <= 0167777)
			h = byte_two[((w >> 12) & 7) - 1][sd];
		t[k] = h;
	}
	return t;
}();

/***************************************************************************
    CPU INTERFACE
***************************************************************************/

void t11_init(int index, int, const void *config, cpu_irq_callback irq_acknowledge)
{
	if (config == nullptr)
		fatalerror("T-11 CPU #%d has no t11_config: its mode word chooses the start address", index);
	S.irq_acknowledge = irq_acknowledge;
	S.initial_pc = start_address[(static_cast<const t11_config *>(config)->mode >> 13) & 7];
	const char *m = "t11";
	state_save_register_memory(m, index, "t11.ppc.w.l", &S.ppc, 2, 1);
	static const char *const regnames[8] = { "t11.reg[0].w.l", "t11.reg[1].w.l", "t11.reg[2].w.l", "t11.reg[3].w.l",
		"t11.reg[4].w.l", "t11.reg[5].w.l", "t11.reg[6].w.l", "t11.reg[7].w.l" };
	for (int i = 0; i < 8; i++)
		state_save_register_memory(m, index, regnames[i], &S.reg[i], 2, 1);
	state_save_register_memory(m, index, "t11.psw.w.l", &S.psw, 2, 1);
	state_save_register_memory(m, index, "t11.op", &S.op, 2, 1);
	state_save_register_memory(m, index, "t11.wait_state", &S.wait_state, 1, 1);
	state_save_register_memory(m, index, "t11.irq_state", &S.irq_state, 1, 1);
	state_save_register_memory(m, index, "t11.interrupt_cycles", &S.interrupt_cycles, 4, 1);
}

void t11_reset()
{
	SP() = 0x00FE;
	PC() = S.initial_pc;
	memory_set_opbase(PC());
	for (int i = 0; i < 6; i++)
		S.reg[i] = 0;
	S.interrupt_cycles = 0;
	S.ppc = 0;
	S.wait_state = 0;
	S.in_irq_check = 0;
	set_psw(0xE0);
	S.irq_state = 0;
}

void t11_exit() {}

void t11_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &S, sizeof(S));
}

void t11_set_context(void *src)
{
	if (src != nullptr)
	{
		memcpy(&S, src, sizeof(S));
		// a loaded state keeps every cell within 16 bits
		for (uint32_t &r : S.reg)
			r &= 0xFFFF;
		S.psw &= 0xFF;
		S.irq_state &= 15;
		S.in_irq_check = 0;
	}
	memory_set_opbase(PC());
	check_irqs_now();
}

}   // anonymous namespace

int t11_execute(int cycles)
{
	t11_icount = cycles - S.interrupt_cycles;
	S.interrupt_cycles = 0;
	if (S.wait_state == 0)
	{
		do
		{
			S.ppc = PC();
			S.op = fetch();
			t11_opcode_table[S.op >> 3]();
		} while (t11_icount > 0);
	}
	else
		t11_icount = 0;
	t11_icount -= S.interrupt_cycles;
	S.interrupt_cycles = 0;
	return cycles - t11_icount;
}

void t11_set_info(uint32_t state, cpu_info_value *info)
{
	const uint32_t v = uint32_t(info->i);
	switch (state)
	{
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + T11_SP: SP() = v & 0xFFFF; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + T11_PC: PC() = v & 0xFFFF; memory_set_opbase(PC()); break;
		case CPUINFO_INT_INPUT_STATE + T11_IRQ0:
		case CPUINFO_INT_INPUT_STATE + T11_IRQ1:
		case CPUINFO_INT_INPUT_STATE + T11_IRQ2:
		case CPUINFO_INT_INPUT_STATE + T11_IRQ3:
		{
			const uint8_t bit = uint8_t(1u << (state - CPUINFO_INT_INPUT_STATE));
			S.irq_state = v != 0 ? (S.irq_state | bit) : (S.irq_state & ~bit);
			check_irqs_now();
			break;
		}
		case CPUINFO_INT_REGISTER + T11_R0: case CPUINFO_INT_REGISTER + T11_R1:
		case CPUINFO_INT_REGISTER + T11_R2: case CPUINFO_INT_REGISTER + T11_R3:
		case CPUINFO_INT_REGISTER + T11_R4: case CPUINFO_INT_REGISTER + T11_R5:
			S.reg[state - (CPUINFO_INT_REGISTER + T11_R0)] = v & 0xFFFF; break;
		case CPUINFO_INT_REGISTER + T11_PSW: set_psw(uint8_t(v)); break;
		default: break;
	}
}

void t11_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(t11_state); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 4; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 0; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 2; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 6; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 12; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 110; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + T11_SP: info->i = SP(); break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + T11_PC: info->i = PC(); break;
		case CPUINFO_INT_PREVIOUSPC: info->i = S.ppc & 0xFFFF; break;
		case CPUINFO_INT_INPUT_STATE + T11_IRQ0:
		case CPUINFO_INT_INPUT_STATE + T11_IRQ1:
		case CPUINFO_INT_INPUT_STATE + T11_IRQ2:
		case CPUINFO_INT_INPUT_STATE + T11_IRQ3:
			info->i = (S.irq_state >> (state - CPUINFO_INT_INPUT_STATE)) & 1; break;
		case CPUINFO_INT_REGISTER + T11_R0: case CPUINFO_INT_REGISTER + T11_R1:
		case CPUINFO_INT_REGISTER + T11_R2: case CPUINFO_INT_REGISTER + T11_R3:
		case CPUINFO_INT_REGISTER + T11_R4: case CPUINFO_INT_REGISTER + T11_R5:
			info->i = S.reg[state - (CPUINFO_INT_REGISTER + T11_R0)]; break;
		case CPUINFO_INT_REGISTER + T11_PSW: info->i = psw(); break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(t11_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(t11_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(t11_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(t11_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(t11_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(t11_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(t11_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &t11_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("T11"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("DEC T-11"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/t11/t11"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "?IITNZVC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (psw() & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + T11_R0: cpuinfo_set_text(info, "R0:%04X", S.reg[0]); break;
		case CPUINFO_STR_REGISTER + T11_R1: cpuinfo_set_text(info, "R1:%04X", S.reg[1]); break;
		case CPUINFO_STR_REGISTER + T11_R2: cpuinfo_set_text(info, "R2:%04X", S.reg[2]); break;
		case CPUINFO_STR_REGISTER + T11_R3: cpuinfo_set_text(info, "R3:%04X", S.reg[3]); break;
		case CPUINFO_STR_REGISTER + T11_R4: cpuinfo_set_text(info, "R4:%04X", S.reg[4]); break;
		case CPUINFO_STR_REGISTER + T11_R5: cpuinfo_set_text(info, "R5:%04X", S.reg[5]); break;
		case CPUINFO_STR_REGISTER + T11_SP: cpuinfo_set_text(info, "SP:%04X", S.reg[6]); break;
		case CPUINFO_STR_REGISTER + T11_PC: cpuinfo_set_text(info, "PC:%04X", S.reg[7]); break;
		case CPUINFO_STR_REGISTER + T11_PSW: cpuinfo_set_text(info, "PSW:%02X", psw()); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_T11, t11_get_info);
