// Hitachi HD6309 core: the live record, the cycle tables of both modes, interrupt
// entry, the input lines, reset, the info functions, indexed addressing, every
// instruction and the execute loop with its three handler tables.
//
// Handlers are generated from one template per table, which decodes the opcode's row
// and column at compile time. The dispatcher subtracts the base cost from the table
// of the current mode after the handler returns; handlers subtract only extras
// (indexed forms, stack transfers, RTI's entire state, traps, taken long branches).
#include "hd6309.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cpuint.h"
#include "kivo.h"
#include "memory.h"
#include "state.h"

int32_t hd6309_icount;

namespace {

hd6309_context ctx;
reg_pair effective_address;
const uint8_t *cycle_table_main;
const uint8_t *cycle_table_page10;
const uint8_t *cycle_table_page11;
const uint8_t *cycle_table_indexed;
uint8_t bit_scratch;       // register field 3 of the bit transfers

#define rPC ctx.pc.w.l
#define rS ctx.s.w.l
#define rU ctx.u.w.l
#define rX ctx.x.w.l
#define rY ctx.y.w.l
#define rV ctx.v.w.l
#define rD ctx.d.w.l
#define rW ctx.w.w.l
#define rA ctx.d.b.h
#define rB ctx.d.b.l
#define rE ctx.w.b.h
#define rF ctx.w.b.l
#define rDP ctx.dp.b.h
#define rCC ctx.cc
#define rMD ctx.md
#define EA effective_address.w.l

constexpr uint8_t CC_C = HD6309_CC_C, CC_V = HD6309_CC_V, CC_Z = HD6309_CC_Z, CC_N = HD6309_CC_N;
constexpr uint8_t CC_I = HD6309_CC_I, CC_H = HD6309_CC_H, CC_F = HD6309_CC_F, CC_E = HD6309_CC_E;

const char *const credits = "Hitachi 6309 core\n6809 and native modes with their documented cycle counts";

/***************************************************************************
    CYCLE TABLES
***************************************************************************/

// A page table: every slot undefined (20) but the listed ones.
struct page_cost { uint8_t op; uint8_t native; uint8_t m6809; };

template<size_t N>
constexpr std::array<uint8_t, 256> page_cycles(const page_cost (&list)[N], bool native)
{
	std::array<uint8_t, 256> table{};
	for (uint8_t &c : table)
		c = 20;
	for (const page_cost &p : list)
		table[p.op] = native ? p.native : p.m6809;
	return table;
}

// A group of four addressing forms (immediate, direct, indexed, extended) at op, op+0x10, ...
#define FORMS(op, ni, mi, nd, md, nx, mx, ne, me) \
	{ op, ni, mi }, { uint8_t(op + 0x10), nd, md }, { uint8_t(op + 0x20), nx, mx }, { uint8_t(op + 0x30), ne, me }
#define FORMS3(op, nd, md, nx, mx, ne, me) \
	{ op, nd, md }, { uint8_t(op + 0x10), nx, mx }, { uint8_t(op + 0x20), ne, me }

constexpr page_cost page10_list[] =
{
	{ 0x21, 5, 5 }, { 0x22, 5, 5 }, { 0x23, 5, 5 }, { 0x24, 5, 5 }, { 0x25, 5, 5 }, { 0x26, 5, 5 }, { 0x27, 5, 5 },
	{ 0x28, 5, 5 }, { 0x29, 5, 5 }, { 0x2a, 5, 5 }, { 0x2b, 5, 5 }, { 0x2c, 5, 5 }, { 0x2d, 5, 5 }, { 0x2e, 5, 5 }, { 0x2f, 5, 5 },
	{ 0x30, 4, 4 }, { 0x31, 4, 4 }, { 0x32, 4, 4 }, { 0x33, 4, 4 }, { 0x34, 4, 4 }, { 0x35, 4, 4 }, { 0x36, 4, 4 }, { 0x37, 4, 4 },
	{ 0x38, 6, 6 }, { 0x39, 6, 6 }, { 0x3a, 6, 6 }, { 0x3b, 6, 6 }, { 0x3f, 22, 20 },
	{ 0x40, 1, 2 }, { 0x43, 1, 2 }, { 0x44, 1, 2 }, { 0x46, 1, 2 }, { 0x47, 1, 2 }, { 0x48, 1, 2 }, { 0x49, 1, 2 },
	{ 0x4a, 1, 2 }, { 0x4c, 1, 2 }, { 0x4d, 1, 2 }, { 0x4f, 1, 2 },
	{ 0x53, 2, 3 }, { 0x54, 2, 3 }, { 0x56, 2, 3 }, { 0x59, 2, 3 }, { 0x5a, 2, 3 }, { 0x5c, 2, 3 }, { 0x5d, 2, 3 }, { 0x5f, 1, 3 },
	FORMS(0x80, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x81, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x82, 4, 5, 5, 7, 6, 7, 6, 8),
	FORMS(0x83, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x84, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x85, 4, 5, 5, 7, 6, 7, 6, 8),
	FORMS(0x86, 4, 4, 5, 6, 6, 6, 6, 7), FORMS3(0x97, 5, 6, 6, 6, 6, 7),
	FORMS(0x88, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x89, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x8a, 4, 5, 5, 7, 6, 7, 6, 8),
	FORMS(0x8b, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x8c, 4, 5, 5, 7, 6, 7, 6, 8),
	FORMS(0x8e, 4, 4, 5, 6, 6, 6, 6, 7), FORMS3(0x9f, 5, 6, 6, 6, 6, 7),
	FORMS3(0xdc, 7, 8, 8, 8, 8, 9), FORMS3(0xdd, 7, 8, 8, 8, 8, 9),
	FORMS(0xce, 4, 4, 5, 6, 6, 6, 6, 7), FORMS3(0xdf, 5, 6, 6, 6, 6, 7),
};

constexpr page_cost page11_list[] =
{
	{ 0x30, 6, 7 }, { 0x31, 6, 7 }, { 0x32, 6, 7 }, { 0x33, 6, 7 }, { 0x34, 6, 7 }, { 0x35, 6, 7 }, { 0x36, 6, 7 }, { 0x37, 7, 8 },
	{ 0x38, 3, 3 }, { 0x39, 3, 3 }, { 0x3a, 3, 3 }, { 0x3b, 3, 3 }, { 0x3c, 4, 4 }, { 0x3d, 5, 5 }, { 0x3f, 22, 20 },
	{ 0x43, 2, 2 }, { 0x4a, 2, 2 }, { 0x4c, 2, 2 }, { 0x4d, 2, 2 }, { 0x4f, 2, 2 },
	{ 0x53, 2, 2 }, { 0x5a, 2, 2 }, { 0x5c, 2, 2 }, { 0x5d, 2, 2 }, { 0x5f, 2, 2 },
	FORMS(0x80, 3, 3, 4, 5, 5, 5, 5, 6), FORMS(0x81, 3, 3, 4, 5, 5, 5, 5, 6), FORMS(0x86, 3, 3, 4, 5, 5, 5, 5, 6),
	FORMS3(0x97, 4, 5, 5, 5, 5, 6), FORMS(0x8b, 3, 3, 4, 5, 5, 5, 5, 6),
	FORMS(0xc0, 3, 3, 4, 5, 5, 5, 5, 6), FORMS(0xc1, 3, 3, 4, 5, 5, 5, 5, 6), FORMS(0xc6, 3, 3, 4, 5, 5, 5, 5, 6),
	FORMS3(0xd7, 4, 5, 5, 5, 5, 6), FORMS(0xcb, 3, 3, 4, 5, 5, 5, 5, 6),
	FORMS(0x83, 4, 5, 5, 7, 6, 7, 6, 8), FORMS(0x8c, 4, 5, 5, 7, 6, 7, 6, 8),
	FORMS(0x8d, 25, 25, 26, 27, 27, 27, 27, 28), FORMS(0x8e, 34, 34, 35, 36, 36, 36, 36, 37),
	FORMS(0x8f, 28, 28, 29, 30, 30, 30, 30, 31),
};

#undef FORMS
#undef FORMS3

constexpr std::array<uint8_t, 256> indexed_cycles(bool native)
{
	// by the low five bits of postbytes 0x80-0xff: native, 6809
	constexpr uint8_t forms[32][2] =
	{
		{ 1, 2 }, { 2, 3 }, { 1, 2 }, { 2, 3 }, { 0, 0 }, { 1, 1 }, { 1, 1 }, { 1, 1 },
		{ 1, 1 }, { 3, 4 }, { 1, 1 }, { 2, 4 }, { 1, 1 }, { 3, 5 }, { 1, 4 }, { 0, 0 },
		{ 0, 0 }, { 5, 6 }, { 19, 20 }, { 5, 6 }, { 3, 3 }, { 4, 4 }, { 4, 4 }, { 4, 4 },
		{ 4, 4 }, { 7, 7 }, { 4, 4 }, { 5, 7 }, { 4, 4 }, { 6, 8 }, { 4, 7 }, { 0, 0 }
	};
	// the W forms (0x0f and 0x10) and [off16] (0x1f) by register field
	constexpr uint8_t wforms[3][4][2] =
	{
		{ { 0, 0 }, { 2, 5 }, { 1, 3 }, { 1, 3 } },
		{ { 3, 3 }, { 5, 5 }, { 4, 4 }, { 4, 4 } },
		{ { 5, 5 }, { 19, 20 }, { 19, 20 }, { 19, 20 } }
	};
	std::array<uint8_t, 256> t{};
	const int m = native ? 0 : 1;
	for (int pb = 0; pb < 256; pb++)
	{
		const int low = pb & 0x1f, reg = (pb >> 5) & 3;
		if (pb < 0x80)
			t[pb] = 1;
		else if (low == 0x0f)
			t[pb] = wforms[0][reg][m];
		else if (low == 0x10)
			t[pb] = wforms[1][reg][m];
		else if (low == 0x1f)
			t[pb] = wforms[2][reg][m];
		else
			t[pb] = forms[low][m];
	}
	return t;
}

constexpr std::array<uint8_t, 256> page10_native = page_cycles(page10_list, true);
constexpr std::array<uint8_t, 256> page10_m6809 = page_cycles(page10_list, false);
constexpr std::array<uint8_t, 256> page11_native = page_cycles(page11_list, true);
constexpr std::array<uint8_t, 256> page11_m6809 = page_cycles(page11_list, false);
constexpr std::array<uint8_t, 256> indexed_native = indexed_cycles(true);
constexpr std::array<uint8_t, 256> indexed_m6809 = indexed_cycles(false);

template<size_t... I>
constexpr std::array<uint8_t, 256> flag_table(int overflow_at, std::index_sequence<I...>)
{
	return { { uint8_t(((I & 0x80) ? CC_N : 0) | (I == 0 ? CC_Z : 0) | (int(I) == overflow_at ? CC_V : 0))... } };
}

constexpr std::array<uint8_t, 256> inc_flags = flag_table(0x80, std::make_index_sequence<256>());
constexpr std::array<uint8_t, 256> dec_flags = flag_table(0x7f, std::make_index_sequence<256>());

}   // anonymous namespace

static const uint8_t hd6309_cycles_main_data[2][256] =
{
	{   // 6809 mode
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */   6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  6,  3,  6,
	/* 1 */   0,  0,  2,  4,  4, 19,  5,  9, 19,  2,  3, 19,  3,  2,  8,  6,
	/* 2 */   3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
	/* 3 */   4,  4,  4,  4,  5,  5,  5,  5, 19,  5,  3,  6, 20, 11, 19, 19,
	/* 4 */   2, 19, 19,  2,  2, 19,  2,  2,  2,  2,  2, 19,  2,  2, 19,  2,
	/* 5 */   2, 19, 19,  2,  2, 19,  2,  2,  2,  2,  2, 19,  2,  2, 19,  2,
	/* 6 */   6,  7,  7,  6,  6,  6,  6,  6,  6,  6,  6,  7,  6,  6,  3,  6,
	/* 7 */   7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  5,  7,  7,  4,  7,
	/* 8 */   2,  2,  2,  4,  2,  2,  2, 19,  2,  2,  2,  2,  4,  7,  3, 19,
	/* 9 */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  7,  5,  5,
	/* A */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  6,  7,  5,  5,
	/* B */   5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  5,  7,  8,  6,  6,
	/* C */   2,  2,  2,  4,  2,  2,  2, 19,  2,  2,  2,  2,  3,  5,  3, 19,
	/* D */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* E */   4,  4,  4,  6,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* F */   5,  5,  5,  7,  5,  5,  5,  5,  5,  5,  5,  5,  6,  6,  6,  6
	},
	{   // native mode
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */   5,  6,  6,  5,  5,  6,  5,  5,  5,  5,  5,  6,  5,  4,  2,  5,
	/* 1 */   0,  0,  1,  4,  4, 19,  4,  7, 19,  1,  2, 19,  3,  1,  5,  4,
	/* 2 */   3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
	/* 3 */   4,  4,  4,  4,  4,  4,  4,  4, 19,  4,  1,  6, 22, 10, 19, 21,
	/* 4 */   1, 19, 19,  1,  1, 19,  1,  1,  1,  1,  1, 19,  1,  1, 19,  1,
	/* 5 */   1, 19, 19,  1,  1, 19,  1,  1,  1,  1,  1, 19,  1,  1, 19,  1,
	/* 6 */   6,  7,  7,  6,  6,  6,  6,  6,  6,  6,  6,  7,  6,  5,  3,  6,
	/* 7 */   6,  7,  7,  6,  6,  7,  6,  6,  6,  6,  6,  5,  6,  5,  3,  6,
	/* 8 */   2,  2,  2,  3,  2,  2,  2, 19,  2,  2,  2,  2,  3,  6,  3, 19,
	/* 9 */   3,  3,  3,  4,  3,  3,  3,  3,  3,  3,  3,  3,  4,  6,  4,  4,
	/* A */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  6,  5,  5,
	/* B */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  7,  5,  5,
	/* C */   2,  2,  2,  3,  2,  2,  2, 19,  2,  2,  2,  2,  3,  5,  3, 19,
	/* D */   3,  3,  3,  4,  3,  3,  3,  3,  3,  3,  3,  3,  4,  4,  4,  4,
	/* E */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5,
	/* F */   4,  4,  4,  5,  4,  4,  4,  4,  4,  4,  4,  4,  5,  5,  5,  5
	}
};

const uint8_t *const hd6309_cycles_page10[2] = { page10_m6809.data(), page10_native.data() };
const uint8_t *const hd6309_cycles_page11[2] = { page11_m6809.data(), page11_native.data() };
const uint8_t *const hd6309_cycles_indexed[2] = { indexed_m6809.data(), indexed_native.data() };
const uint8_t *const hd6309_flags_inc8 = inc_flags.data();
const uint8_t *const hd6309_flags_dec8 = dec_flags.data();
const uint8_t *const hd6309_cycles_main[2] = { hd6309_cycles_main_data[0], hd6309_cycles_main_data[1] };

namespace {

/***************************************************************************
    MEMORY AND STACK
***************************************************************************/

inline uint8_t rd(uint16_t address) { return program_read_byte_8(address); }
inline void wr(uint16_t address, uint8_t data) { program_write_byte_8(address, data); }

inline uint16_t rd16(uint16_t address)
{
	const uint16_t hi = rd(address);
	return uint16_t(hi << 8 | rd(uint16_t(address + 1)));
}

inline void wr16(uint16_t address, uint16_t value)
{
	wr(address, uint8_t(value >> 8));
	wr(uint16_t(address + 1), uint8_t(value));
}

inline uint8_t fetch_opcode()
{
	const uint8_t v = opcode_read8(rPC);
	rPC++;
	return v;
}

inline uint8_t imm8()
{
	const uint8_t v = operand_read8(rPC);
	rPC++;
	return v;
}

inline uint16_t imm16()
{
	const uint16_t v = uint16_t(operand_read8(rPC) << 8 | operand_read8(uint16_t(rPC + 1)));
	rPC += 2;
	return v;
}

inline void set_pc() { memory_set_opbase(ctx.pc.d); }

inline void push8(uint16_t &sp, uint8_t v) { sp--; wr(sp, v); }
inline uint8_t pull8(uint16_t &sp) { const uint8_t v = rd(sp); sp++; return v; }
inline void push16(uint16_t &sp, uint16_t v) { push8(sp, uint8_t(v)); push8(sp, uint8_t(v >> 8)); }
inline uint16_t pull16(uint16_t &sp) { const uint16_t hi = pull8(sp); return uint16_t(hi << 8 | pull8(sp)); }

inline bool native() { return (rMD & HD6309_MD_NM) != 0; }

// Sets CC.E and stacks PC, U, Y, X, DP, (F, E in native mode), B, A, CC; returns the
// extra cycles of the native frame.
int push_entire_state()
{
	rCC |= CC_E;
	push16(rS, rPC);
	push16(rS, rU);
	push16(rS, rY);
	push16(rS, rX);
	push8(rS, rDP);
	int extra = 0;
	if (native())
	{
		push8(rS, rF);
		push8(rS, rE);
		extra = 2;
	}
	push8(rS, rB);
	push8(rS, rA);
	push8(rS, rCC);
	return extra;
}

void load_vector(uint16_t vector)
{
	rPC = rd16(vector);
	set_pc();
}

void select_cycle_tables()
{
	const int m = native() ? 1 : 0;
	cycle_table_main = hd6309_cycles_main[m];
	cycle_table_page10 = hd6309_cycles_page10[m];
	cycle_table_page11 = hd6309_cycles_page11[m];
	cycle_table_indexed = hd6309_cycles_indexed[m];
}

// The illegal-instruction and division-by-zero traps (MD.IL or MD./0 already set).
void trap_entry()
{
	hd6309_icount -= push_entire_state();
	load_vector(0xfff0);
}

void illegal()
{
	rMD |= HD6309_MD_IL;
	trap_entry();
}

/***************************************************************************
    INTERRUPTS
***************************************************************************/

// An interrupt entry: nothing stacked while CWAI waits (7 cycles), else the entire state.
void enter_interrupt_frame()
{
	if (ctx.int_state & HD6309_CWAI_WAIT)
	{
		ctx.int_state &= uint8_t(~(HD6309_CWAI_WAIT | HD6309_SYNC_WAIT));
		ctx.interrupt_cycles += 7;
	}
	else
		ctx.interrupt_cycles += 19 + push_entire_state();
}

void irq_check()
{
	if (!ctx.irq_state[HD6309_IRQ_LINE] && !ctx.irq_state[HD6309_FIRQ_LINE])
		return;
	ctx.int_state &= uint8_t(~HD6309_SYNC_WAIT);

	if (ctx.irq_state[HD6309_FIRQ_LINE] && !(rCC & CC_F))
	{
		if (ctx.int_state & HD6309_CWAI_WAIT)
			enter_interrupt_frame();
		else if (rMD & HD6309_MD_FM)
			enter_interrupt_frame();
		else
		{
			rCC &= uint8_t(~CC_E);
			push16(rS, rPC);
			push8(rS, rCC);
			ctx.interrupt_cycles += 10;
		}
		rCC |= CC_F | CC_I;
		load_vector(0xfff6);
		(*ctx.irq_ack)(HD6309_FIRQ_LINE);
	}
	else if (ctx.irq_state[HD6309_IRQ_LINE] && !(rCC & CC_I))
	{
		enter_interrupt_frame();
		rCC |= CC_I;
		load_vector(0xfff8);
		(*ctx.irq_ack)(HD6309_IRQ_LINE);
	}
}

// An acknowledge for cores started without a callback.
int no_ack(int) { return 0; }

}   // anonymous namespace

void hd6309_set_irq_line(int line, int state)
{
	if (line == LINE_NMI)
	{
		if (ctx.nmi_state == uint8_t(state))
			return;
		ctx.nmi_state = uint8_t(state);
		if (state == 0 || !(ctx.int_state & HD6309_S_LOADED))
			return;
		ctx.int_state &= uint8_t(~HD6309_SYNC_WAIT);
		enter_interrupt_frame();
		rCC |= CC_F | CC_I;
		load_vector(0xfffc);
	}
	else if (line == HD6309_IRQ_LINE || line == HD6309_FIRQ_LINE)
	{
		ctx.irq_state[line] = uint8_t(state);
		if (state != 0)
			irq_check();
	}
}

namespace {

/***************************************************************************
    CONDITION CODES
***************************************************************************/

inline void set_cc(uint8_t mask, bool on) { rCC = on ? uint8_t(rCC | mask) : uint8_t(rCC & ~mask); }

inline void nz8(uint8_t r) { rCC = uint8_t((rCC & ~(CC_N | CC_Z)) | ((r & 0x80) ? CC_N : 0) | (r == 0 ? CC_Z : 0)); }
inline void nz16(uint16_t r) { rCC = uint8_t((rCC & ~(CC_N | CC_Z)) | ((r & 0x8000) ? CC_N : 0) | (r == 0 ? CC_Z : 0)); }
inline void nz8_v0(uint8_t r) { nz8(r); rCC &= uint8_t(~CC_V); }
inline void nz16_v0(uint16_t r) { nz16(r); rCC &= uint8_t(~CC_V); }

inline void nzvc8(uint32_t a, uint32_t m, uint32_t r)
{
	nz8(uint8_t(r));
	set_cc(CC_V, ((a ^ m ^ r ^ (r >> 1)) & 0x80) != 0);
	set_cc(CC_C, (r & 0x100) != 0);
}

inline void nzvc16(uint32_t a, uint32_t m, uint32_t r)
{
	nz16(uint16_t(r));
	set_cc(CC_V, ((a ^ m ^ r ^ (r >> 1)) & 0x8000) != 0);
	set_cc(CC_C, (r & 0x10000) != 0);
}

inline uint8_t carry() { return rCC & CC_C; }

uint8_t op_sub(uint8_t a, uint8_t m, uint8_t c) { const uint32_t r = uint32_t(a) - m - c; nzvc8(a, m, r); return uint8_t(r); }

uint8_t op_add(uint8_t a, uint8_t m, uint8_t c)
{
	const uint32_t r = uint32_t(a) + m + c;
	nzvc8(a, m, r);
	set_cc(CC_H, ((a ^ m ^ r) & 0x10) != 0);
	return uint8_t(r);
}

uint16_t op_sub16(uint16_t a, uint16_t m, uint16_t c = 0) { const uint32_t r = uint32_t(a) - m - c; nzvc16(a, m, r); return uint16_t(r); }
uint16_t op_add16(uint16_t a, uint16_t m, uint16_t c = 0) { const uint32_t r = uint32_t(a) + m + c; nzvc16(a, m, r); return uint16_t(r); }

// 8-bit single-operand operations by the column of the opcode.
template<int COL> uint8_t rmw(uint8_t t)
{
	uint8_t r = t;
	if constexpr (COL == 0x0)                    // NEG
	{
		r = op_sub(0, t, 0);
	}
	else if constexpr (COL == 0x3)               // COM
	{
		r = uint8_t(~t);
		nz8_v0(r);
		rCC |= CC_C;
	}
	else if constexpr (COL == 0x4)               // LSR
	{
		r = uint8_t(t >> 1);
		nz8(r);
		set_cc(CC_C, t & 1);
	}
	else if constexpr (COL == 0x6)               // ROR
	{
		r = uint8_t(t >> 1 | (carry() << 7));
		nz8(r);
		set_cc(CC_C, t & 1);
	}
	else if constexpr (COL == 0x7)               // ASR
	{
		r = uint8_t((t >> 1) | (t & 0x80));
		nz8(r);
		set_cc(CC_C, t & 1);
	}
	else if constexpr (COL == 0x8 || COL == 0x9) // ASL, ROL
	{
		r = uint8_t(t << 1 | (COL == 0x9 ? carry() : 0));
		nz8(r);
		set_cc(CC_V, ((t ^ (t << 1)) & 0x80) != 0);
		set_cc(CC_C, (t & 0x80) != 0);
	}
	else if constexpr (COL == 0xA)               // DEC
	{
		r = uint8_t(t - 1);
		rCC = uint8_t((rCC & ~(CC_N | CC_Z | CC_V)) | dec_flags[r]);
	}
	else if constexpr (COL == 0xC)               // INC
	{
		r = uint8_t(t + 1);
		rCC = uint8_t((rCC & ~(CC_N | CC_Z | CC_V)) | inc_flags[r]);
	}
	else if constexpr (COL == 0xD)               // TST
		nz8_v0(t);
	else if constexpr (COL == 0xF)               // CLR
	{
		r = 0;
		rCC = uint8_t((rCC & ~(CC_N | CC_V | CC_C)) | CC_Z);
	}
	return r;
}

/***************************************************************************
    ADDRESSING MODES
***************************************************************************/

inline uint16_t &index_reg(uint8_t postbyte)
{
	switch ((postbyte >> 5) & 3)
	{
		case 0: return rX;
		case 1: return rY;
		case 2: return rU;
		default: return rS;
	}
}

void ea_indexed()
{
	const uint8_t pb = imm8();
	if (!(pb & 0x80))
	{
		EA = uint16_t(index_reg(pb) + ((pb & 0x0f) - (pb & 0x10)));
		hd6309_icount -= cycle_table_indexed[pb];
		return;
	}
	uint16_t &r = index_reg(pb);
	const int reg = (pb >> 5) & 3;
	uint16_t address = 0;
	bool indirect = (pb & 0x10) != 0;
	switch (pb & 0x0f)
	{
		case 0x0:
			if (indirect)
			{
				// the indirect W forms
				switch (reg)
				{
					case 0: address = rW; break;
					case 1: address = uint16_t(rW + imm16()); break;
					case 2: address = rW; rW += 2; break;
					default: rW -= 2; address = rW; break;
				}
			}
			else
			{
				address = r;
				r++;
			}
			break;
		case 0x1: address = r; r += 2; break;
		case 0x2:
			if (indirect)
			{
				rMD |= HD6309_MD_IL;
				trap_entry();
				hd6309_icount -= cycle_table_indexed[pb];
				return;
			}
			r--;
			address = r;
			break;
		case 0x3: r -= 2; address = r; break;
		case 0x4: address = r; break;
		case 0x5: address = uint16_t(r + int8_t(rB)); break;
		case 0x6: address = uint16_t(r + int8_t(rA)); break;
		case 0x7: address = uint16_t(r + int8_t(rE)); break;
		case 0x8: address = uint16_t(r + int8_t(imm8())); break;
		case 0x9: address = uint16_t(r + imm16()); break;
		case 0xa: address = uint16_t(r + int8_t(rF)); break;
		case 0xb: address = uint16_t(r + rD); break;
		case 0xc: { const int8_t o = int8_t(imm8()); address = uint16_t(rPC + o); break; }
		case 0xd: { const uint16_t o = imm16(); address = uint16_t(rPC + o); break; }
		case 0xe: address = uint16_t(r + rW); break;
		default:
			if (indirect)
			{
				if (reg != 0)
				{
					rMD |= HD6309_MD_IL;
					trap_entry();
					hd6309_icount -= cycle_table_indexed[pb];
					return;
				}
				address = imm16();          // [off16]
			}
			else
			{
				// the W forms
				switch (reg)
				{
					case 0: address = rW; break;
					case 1: address = uint16_t(rW + imm16()); break;
					case 2: address = rW; rW += 2; break;
					default: rW -= 2; address = rW; break;
				}
			}
			break;
	}
	if (indirect)
		address = rd16(address);
	EA = address;
	hd6309_icount -= cycle_table_indexed[pb];
}

enum mode { IMM = 0, DIR = 1, IDX = 2, EXT = 3 };

template<int M> inline void get_ea()
{
	if constexpr (M == DIR)
		effective_address.d = ctx.dp.d | imm8();
	else if constexpr (M == IDX)
		ea_indexed();
	else if constexpr (M == EXT)
		effective_address.d = imm16();
}

template<int M> inline uint8_t operand8()
{
	if constexpr (M == IMM)
		return imm8();
	get_ea<M>();
	return rd(EA);
}

template<int M> inline uint16_t operand16()
{
	if constexpr (M == IMM)
		return imm16();
	get_ea<M>();
	return rd16(EA);
}

template<int M> inline uint32_t operand32()
{
	if constexpr (M == IMM)
	{
		const uint32_t hi = imm16();
		return hi << 16 | imm16();
	}
	get_ea<M>();
	const uint32_t hi = rd16(EA);
	return hi << 16 | rd16(uint16_t(EA + 2));
}

template<int M> inline void store8(uint8_t v)
{
	get_ea<M>();
	nz8_v0(v);
	wr(EA, v);
}

template<int M> inline void store16(uint16_t v)
{
	get_ea<M>();
	nz16_v0(v);
	wr16(EA, v);
}

/***************************************************************************
    BRANCHES
***************************************************************************/

inline bool condition(int cond)
{
	const uint8_t cc = rCC;
	const bool n = cc & CC_N, z = cc & CC_Z, v = cc & CC_V, c = cc & CC_C;
	switch (cond & 0x0f)
	{
		case 0x0: return true;
		case 0x1: return false;
		case 0x2: return !c && !z;
		case 0x3: return c || z;
		case 0x4: return !c;
		case 0x5: return c;
		case 0x6: return !z;
		case 0x7: return z;
		case 0x8: return !v;
		case 0x9: return v;
		case 0xa: return !n;
		case 0xb: return n;
		case 0xc: return n == v;
		case 0xd: return n != v;
		case 0xe: return n == v && !z;
		default: return n != v || z;
	}
}

inline void end_timeslice()
{
	if (hd6309_icount > 0)
		hd6309_icount = 0;
}

template<int COND> void short_branch()
{
	if constexpr (COND == 1)
		rPC++;
	else
	{
		const uint8_t offset = imm8();
		if (condition(COND))
		{
			rPC = uint16_t(rPC + int8_t(offset));
			set_pc();
			if (COND == 0 && offset == 0xfe)
				end_timeslice();
		}
	}
}

template<int COND> void long_branch()
{
	effective_address.d = imm16();
	if constexpr (COND == 1)
		return;
	if (condition(COND))
	{
		if constexpr (COND != 0)
			if (!native())
				hd6309_icount -= 1;
		rPC = uint16_t(rPC + EA);
		set_pc();
		if (COND == 0 && EA == 0xfffd)
			end_timeslice();
	}
}

/***************************************************************************
    TRANSFERS AND REGISTER-TO-REGISTER OPERATIONS
***************************************************************************/

// Codes 0-7 name 16-bit registers, 8-15 8-bit ones; 12 and 13 read 0 and drop writes.
uint16_t reg_read(int code)
{
	switch (code)
	{
		case 0x0: return rD;
		case 0x1: return rX;
		case 0x2: return rY;
		case 0x3: return rU;
		case 0x4: return rS;
		case 0x5: return rPC;
		case 0x6: return rW;
		case 0x7: return rV;
		case 0x8: return rA;
		case 0x9: return rB;
		case 0xa: return rCC;
		case 0xb: return rDP;
		case 0xe: return rE;
		case 0xf: return rF;
		default: return 0;
	}
}

void reg_write(int code, uint16_t v)
{
	switch (code)
	{
		case 0x0: rD = v; break;
		case 0x1: rX = v; break;
		case 0x2: rY = v; break;
		case 0x3: rU = v; break;
		case 0x4: rS = v; break;
		case 0x5: rPC = v; set_pc(); break;
		case 0x6: rW = v; break;
		case 0x7: rV = v; break;
		case 0x8: rA = uint8_t(v); break;
		case 0x9: rB = uint8_t(v); break;
		case 0xa: rCC = uint8_t(v); break;
		case 0xb: rDP = uint8_t(v); break;
		case 0xe: rE = uint8_t(v); break;
		case 0xf: rF = uint8_t(v); break;
		default: break;
	}
}

// TFR reading and writing rules: across sizes a byte reads doubled and A, DP and E
// take the high byte of a word.
inline uint16_t transfer_read(int code, bool mixed)
{
	const uint16_t v = reg_read(code);
	return (code & 8) && mixed ? uint16_t(v * 0x101) : v;
}

inline void transfer_write(int code, uint16_t v, bool mixed)
{
	if (mixed && (code == 0x8 || code == 0xb || code == 0xe))
		v >>= 8;
	reg_write(code, v);
}

template<bool EXCHANGE> void transfer()
{
	const uint8_t pb = imm8();
	const int src = pb >> 4, dst = pb & 0x0f;
	const bool mixed = ((src ^ dst) & 8) != 0;
	const uint16_t vs = transfer_read(src, mixed);
	if constexpr (EXCHANGE)
	{
		const uint16_t vd = transfer_read(dst, mixed);
		transfer_write(src, vd, mixed);
	}
	transfer_write(dst, vs, mixed);
}

// A 16-bit operand of a mixed register-to-register operation: A or B widen to D, E
// or F to W; CC, DP, 12 and 13 read 0 and drop the result.
inline int widen(int code)
{
	if (code < 8)
		return code;
	switch (code)
	{
		case 0x8: case 0x9: return 0x0;
		case 0xe: case 0xf: return 0x6;
		default: return 0xc;
	}
}

// ADDR, ADCR, SUBR, SBCR, ANDR, ORR, EORR, CMPR by the low nibble of the opcode.
template<int OPN> void reg_to_reg()
{
	const uint8_t pb = imm8();
	int src = pb >> 4, dst = pb & 0x0f;
	const bool wide = !((src & 8) && (dst & 8));
	if (wide)
	{
		src = widen(src);
		dst = widen(dst);
	}
	const uint32_t d = reg_read(dst), s = reg_read(src);
	const uint32_t c = carry();
	uint32_t r;
	switch (OPN)
	{
		case 0: r = d + s; break;
		case 1: r = d + s + c; break;
		case 2: case 7: r = d - s; break;
		case 3: r = d - s - c; break;
		case 4: r = d & s; break;
		case 5: r = d | s; break;
		default: r = d ^ s; break;
	}
	constexpr bool logic = OPN >= 4 && OPN <= 6;
	rCC &= uint8_t(~(CC_N | CC_Z | CC_V | (logic ? 0 : CC_C)));
	if (OPN != 7)
		reg_write(dst, uint16_t(r));
	const uint32_t top = wide ? 0x8000u : 0x80u, mask = wide ? 0xffffu : 0xffu;
	uint8_t flags = 0;
	if (r & top) flags |= CC_N;
	if (!(r & mask)) flags |= CC_Z;
	if constexpr (!logic)
	{
		if ((d ^ s ^ r ^ (r >> 1)) & top) flags |= CC_V;
		if (r & (top << 1)) flags |= CC_C;
	}
	rCC |= flags;
}

// TFM: one byte per pass; PC steps back to the prefix until W is 0.
template<int OPN> void block_move()
{
	const uint8_t pb = imm8();
	if (rW == 0)
	{
		hd6309_icount -= 6;
		return;
	}
	const int src = pb >> 4, dst = pb & 0x0f;
	if (src > 4)
	{
		illegal();
		return;
	}
	uint16_t &rs = src == 0 ? rD : src == 1 ? rX : src == 2 ? rY : src == 3 ? rU : rS;
	const uint8_t v = rd(rs);
	if constexpr (OPN == 0 || OPN == 2) rs++;
	else if constexpr (OPN == 1) rs--;
	if (dst > 4)
	{
		illegal();
		return;
	}
	uint16_t &rt = dst == 0 ? rD : dst == 1 ? rX : dst == 2 ? rY : dst == 3 ? rU : rS;
	wr(rt, v);
	if constexpr (OPN == 0 || OPN == 3) rt++;
	else if constexpr (OPN == 1) rt--;
	rPC -= 3;
	set_pc();
	rW--;
}

// BAND ... STBT by the low nibble of the opcode.
template<int OPN> void bit_transfer()
{
	const uint8_t pb = imm8();
	get_ea<DIR>();
	const uint8_t m = rd(EA);
	uint8_t &reg = (pb >> 6) == 0 ? rCC : (pb >> 6) == 1 ? rA : (pb >> 6) == 2 ? rB : bit_scratch;
	const int rbit = pb & 7, mbit = (pb >> 3) & 7;
	const bool mb = (m >> mbit) & 1, rb = (reg >> rbit) & 1;
	bool r;
	switch (OPN)
	{
		case 0: r = rb && mb; break;
		case 1: r = rb && !mb; break;
		case 2: r = rb || mb; break;
		case 3: r = rb || !mb; break;
		case 4: r = rb != mb; break;
		case 5: r = rb == mb; break;
		case 6: r = mb; break;
		default:
			wr(EA, uint8_t((m & ~(1 << mbit)) | (rb << mbit)));
			return;
	}
	reg = uint8_t((reg & ~(1 << rbit)) | (r << rbit));
}

/***************************************************************************
    STACK, CONTROL AND OTHER INSTRUCTIONS
***************************************************************************/

template<bool USER> void push_registers()
{
	const uint8_t pb = imm8();
	uint16_t &sp = USER ? rU : rS;
	const uint16_t other = USER ? rS : rU;
	if (pb & 0x80) { push16(sp, rPC); hd6309_icount -= 2; }
	if (pb & 0x40) { push16(sp, other); hd6309_icount -= 2; }
	if (pb & 0x20) { push16(sp, rY); hd6309_icount -= 2; }
	if (pb & 0x10) { push16(sp, rX); hd6309_icount -= 2; }
	if (pb & 0x08) { push8(sp, rDP); hd6309_icount -= 1; }
	if (pb & 0x04) { push8(sp, rB); hd6309_icount -= 1; }
	if (pb & 0x02) { push8(sp, rA); hd6309_icount -= 1; }
	if (pb & 0x01) { push8(sp, rCC); hd6309_icount -= 1; }
}

template<bool USER> void pull_registers()
{
	const uint8_t pb = imm8();
	uint16_t &sp = USER ? rU : rS;
	uint16_t &other = USER ? rS : rU;
	if (pb & 0x01) { rCC = pull8(sp); hd6309_icount -= 1; }
	if (pb & 0x02) { rA = pull8(sp); hd6309_icount -= 1; }
	if (pb & 0x04) { rB = pull8(sp); hd6309_icount -= 1; }
	if (pb & 0x08) { rDP = pull8(sp); hd6309_icount -= 1; }
	if (pb & 0x10) { rX = pull16(sp); hd6309_icount -= 2; }
	if (pb & 0x20) { rY = pull16(sp); hd6309_icount -= 2; }
	if (pb & 0x40) { other = pull16(sp); hd6309_icount -= 2; }
	if (pb & 0x80) { rPC = pull16(sp); hd6309_icount -= 2; set_pc(); }
	if (pb & 0x01)
		irq_check();
}

void daa()
{
	const uint8_t lo = rA & 0x0f;
	uint16_t c = 0;
	if (lo > 9 || (rCC & CC_H))
		c |= 0x06;
	if (rA >= 0x90 && lo > 9)
		c |= 0x60;
	if (rA >= 0xa0 || (rCC & CC_C))
		c |= 0x60;
	const uint16_t t = uint16_t(rA + c);
	rA = uint8_t(t);
	nz8_v0(rA);
	if (t & 0x100)
		rCC |= CC_C;
}

void rti()
{
	rCC = pull8(rS);
	if (rCC & CC_E)
	{
		hd6309_icount -= 9;
		rA = pull8(rS);
		rB = pull8(rS);
		if (native())
		{
			rE = pull8(rS);
			rF = pull8(rS);
			hd6309_icount -= 2;
		}
		rDP = pull8(rS);
		rX = pull16(rS);
		rY = pull16(rS);
		rU = pull16(rS);
	}
	rPC = pull16(rS);
	set_pc();
	irq_check();
}

void cwai()
{
	const uint8_t mask = imm8();
	rCC = uint8_t(rCC & mask);
	push_entire_state();
	ctx.int_state |= HD6309_CWAI_WAIT;
	irq_check();
	if (ctx.int_state & HD6309_CWAI_WAIT)
		end_timeslice();
}

void sync()
{
	ctx.int_state |= HD6309_SYNC_WAIT;
	irq_check();
	if (ctx.int_state & HD6309_SYNC_WAIT)
		end_timeslice();
}

// SWI (masks F and I), SWI2 and SWI3 (masks unchanged); the table costs hold the frame.
template<uint16_t VECTOR> void software_interrupt()
{
	push_entire_state();
	if constexpr (VECTOR == 0xfffa)
		rCC |= CC_F | CC_I;
	load_vector(VECTOR);
}

/***************************************************************************
    16- AND 32-BIT ARITHMETIC
***************************************************************************/

void muld(uint16_t m)
{
	const int32_t p = int32_t(int16_t(rD)) * int32_t(int16_t(m));
	const uint32_t u = uint32_t(p);
	rW = uint16_t(u);
	rD = uint16_t(u >> 16);
	rCC &= uint8_t(~(CC_N | CC_Z | CC_V | CC_C));
	if (u & 0x80000000u) rCC |= CC_N;
	if (rD == 0) rCC |= CC_Z;
}

void divd(uint8_t t)
{
	if (t == 0)
	{
		hd6309_icount -= 8;
		rMD |= HD6309_MD_DZ;
		trap_entry();
		return;
	}
	const int32_t dividend = int16_t(rD), divisor = int8_t(t);
	const int32_t q = dividend / divisor;
	const int32_t rem = dividend - q * divisor;
	rA = uint8_t(rem);
	rB = uint8_t(q);
	rCC &= uint8_t(~(CC_N | CC_Z | CC_V | CC_C));
	if (rB & 0x80) rCC |= CC_N;
	if (rB == 0) rCC |= CC_Z;
	if (rB & 0x01) rCC |= CC_C;
	if (rA & 0x80) rCC |= CC_N;
	if (q < -128 || q > 127)
	{
		rCC |= CC_V;
		if (q < -256 || q > 255)
		{
			if (dividend < 0)
				rCC |= CC_N;
			rD = uint16_t(dividend < 0 ? -dividend : dividend);
		}
	}
}

void divq(uint16_t t)
{
	if (t == 0)
	{
		rMD |= HD6309_MD_DZ;
		trap_entry();
		return;
	}
	const uint16_t old_d = rD, old_w = rW;
	const int64_t dividend = int32_t(uint32_t(rD) << 16 | rW), divisor = int16_t(t);
	const int64_t q = dividend / divisor;            // 64-bit: -2^31 / -1 is exact
	const int64_t rem = dividend - q * divisor;
	rW = uint16_t(q);
	rD = uint16_t(rem);
	rCC &= uint8_t(~(CC_N | CC_Z | CC_V | CC_C));
	if (rW & 0x8000) rCC |= CC_N;
	if (rW == 0) rCC |= CC_Z;
	if (rW & 0x0001) rCC |= CC_C;
	if (q < -32768 || q > 32767)
	{
		rCC |= CC_V;
		if (q < -65536 || q > 65535)
		{
			if (dividend < 0)
				rCC |= CC_N;
			rD = old_d;
			rW = old_w;
		}
	}
}

// 16-bit inherent operations on D or W by the column of the opcode.
template<int COL> void inherent16(uint16_t &r)
{
	const uint16_t t = r;
	if constexpr (COL == 0x0)
		r = op_sub16(0, t);
	else if constexpr (COL == 0x3)
	{
		r = uint16_t(~t);
		nz16_v0(r);
		rCC |= CC_C;
	}
	else if constexpr (COL == 0x4 || COL == 0x6 || COL == 0x7)
	{
		if constexpr (COL == 0x4) r = uint16_t(t >> 1);
		else if constexpr (COL == 0x6) r = uint16_t(t >> 1 | (carry() << 15));
		else r = uint16_t((t & 0x8000) | (t >> 1));
		nz16(r);
		set_cc(CC_C, t & 1);
	}
	else if constexpr (COL == 0x8 || COL == 0x9)
	{
		r = uint16_t(t << 1 | (COL == 0x9 ? carry() : 0));
		nz16(r);
		set_cc(CC_V, ((t ^ (t << 1)) & 0x8000) != 0);
		set_cc(CC_C, (t & 0x8000) != 0);
	}
	else if constexpr (COL == 0xA)
	{
		r = uint16_t(t - 1);
		nz16(r);
		set_cc(CC_V, r == 0x7fff);
	}
	else if constexpr (COL == 0xC)
	{
		r = uint16_t(t + 1);
		nz16(r);
		set_cc(CC_V, r == 0x8000);
	}
	else if constexpr (COL == 0xD)
		nz16_v0(t);
	else if constexpr (COL == 0xF)
	{
		r = 0;
		rCC = uint8_t((rCC & ~(CC_N | CC_V | CC_C)) | CC_Z);
	}
}

inline void nz32_v0(uint32_t q)
{
	rCC = uint8_t((rCC & ~(CC_N | CC_Z | CC_V)) | ((q & 0x80000000u) ? CC_N : 0) | (q == 0 ? CC_Z : 0));
}

/***************************************************************************
    HANDLER TABLES
***************************************************************************/

typedef void (*op_handler)();

// Which memory/register slots of rows 0x0 and 0x4-0x7 hold an instruction.
constexpr bool main_rmw_defined(int op)
{
	const int row = op >> 4, col = op & 0x0f;
	if (row == 0x4 || row == 0x5)
		return !(col == 0x1 || col == 0x2 || col == 0x5 || col == 0xB || col == 0xE);
	return true;
}

template<int COL, int M> void rmw_memory()
{
	get_ea<M>();
	const uint16_t address = EA;
	if constexpr (COL == 0xF)
	{
		rd(address);                               // CLR reads before it writes
		wr(address, rmw<COL>(0));
	}
	else if constexpr (COL == 0xD)
		rmw<COL>(rd(address));
	else
		wr(address, rmw<COL>(rd(address)));
}

// OIM, AIM, EIM, TIM: the mask byte comes before the address.
template<int COL, int M> void immediate_to_memory()
{
	const uint8_t mask = imm8();
	get_ea<M>();
	const uint8_t m = rd(EA);
	uint8_t r;
	if constexpr (COL == 0x1) r = uint8_t(m | mask);
	else if constexpr (COL == 0x2) r = uint8_t(m & mask);
	else if constexpr (COL == 0x5) r = uint8_t(m ^ mask);
	else r = uint8_t(m & mask);
	nz8_v0(r);
	if constexpr (COL != 0xB)
		wr(EA, r);
}

// The 8-bit two-operand columns on one accumulator (A, B, E or F).
template<int COL, int M> void acc_op(uint8_t &acc)
{
	if constexpr (COL == 0x0) acc = op_sub(acc, operand8<M>(), 0);
	else if constexpr (COL == 0x1) op_sub(acc, operand8<M>(), 0);
	else if constexpr (COL == 0x2) { const uint8_t v = operand8<M>(); acc = op_sub(acc, v, carry()); }
	else if constexpr (COL == 0x4) { acc &= operand8<M>(); nz8_v0(acc); }
	else if constexpr (COL == 0x5) nz8_v0(uint8_t(acc & operand8<M>()));
	else if constexpr (COL == 0x6) { acc = operand8<M>(); nz8_v0(acc); }
	else if constexpr (COL == 0x7) store8<M>(acc);
	else if constexpr (COL == 0x8) { acc ^= operand8<M>(); nz8_v0(acc); }
	else if constexpr (COL == 0x9) { const uint8_t v = operand8<M>(); acc = op_add(acc, v, carry()); }
	else if constexpr (COL == 0xA) { acc |= operand8<M>(); nz8_v0(acc); }
	else if constexpr (COL == 0xB) acc = op_add(acc, operand8<M>(), 0);
}

template<int OP> void main_op()
{
	constexpr int row = OP >> 4, col = OP & 0x0f;
	constexpr int m = (OP >> 4) & 3;
	if constexpr (row == 0x0 || row == 0x6 || row == 0x7)
	{
		constexpr int am = row == 0x0 ? DIR : row == 0x6 ? IDX : EXT;
		if constexpr (col == 0x1 || col == 0x2 || col == 0x5 || col == 0xB)
			immediate_to_memory<col, am>();
		else if constexpr (col == 0xE)
		{
			get_ea<am>();                                // JMP
			rPC = EA;
			set_pc();
		}
		else
			rmw_memory<col, am>();
	}
	else if constexpr (row == 0x4 || row == 0x5)
	{
		if constexpr (!main_rmw_defined(OP))
			illegal();
		else if constexpr (row == 0x4)
			rA = rmw<col>(rA);
		else
			rB = rmw<col>(rB);
	}
	else if constexpr (row == 0x1)
	{
		if constexpr (OP == 0x12) {}
		else if constexpr (OP == 0x13) sync();
		else if constexpr (OP == 0x14)
		{
			rD = (rW & 0x8000) ? 0xffff : 0;             // SEXW
			nz16(rW);
		}
		else if constexpr (OP == 0x16) long_branch<0>();
		else if constexpr (OP == 0x17)
		{
			const uint16_t offset = imm16();             // LBSR
			push16(rS, rPC);
			rPC = uint16_t(rPC + offset);
			set_pc();
		}
		else if constexpr (OP == 0x19) daa();
		else if constexpr (OP == 0x1A) { rCC |= imm8(); irq_check(); }
		else if constexpr (OP == 0x1C) { rCC &= imm8(); irq_check(); }
		else if constexpr (OP == 0x1D) { rA = (rB & 0x80) ? 0xff : 0; nz8(rB); }
		else if constexpr (OP == 0x1E) transfer<true>();
		else if constexpr (OP == 0x1F) transfer<false>();
		else illegal();                                  // the prefixes have handlers of their own
	}
	else if constexpr (row == 0x2)
		short_branch<col>();
	else if constexpr (row == 0x3)
	{
		if constexpr (col <= 0x3)
		{
			ea_indexed();
			if constexpr (col == 0x0) { rX = EA; set_cc(CC_Z, rX == 0); }
			else if constexpr (col == 0x1) { rY = EA; set_cc(CC_Z, rY == 0); }
			else if constexpr (col == 0x2) { rS = EA; ctx.int_state |= HD6309_S_LOADED; }
			else rU = EA;
		}
		else if constexpr (col == 0x4) push_registers<false>();
		else if constexpr (col == 0x5) pull_registers<false>();
		else if constexpr (col == 0x6) push_registers<true>();
		else if constexpr (col == 0x7) pull_registers<true>();
		else if constexpr (col == 0x9) { rPC = pull16(rS); set_pc(); }
		else if constexpr (col == 0xA) rX = uint16_t(rX + rB);
		else if constexpr (col == 0xB) rti();
		else if constexpr (col == 0xC) cwai();
		else if constexpr (col == 0xD) { rD = uint16_t(rA * rB); set_cc(CC_Z, rD == 0); set_cc(CC_C, (rD & 0x80) != 0); }
		else if constexpr (col == 0xF) software_interrupt<0xfffa>();
		else illegal();
	}
	else
	{
		constexpr bool side_b = OP >= 0xc0;
		if constexpr (col == 0x3)
		{
			const uint16_t v = operand16<m>();
			rD = side_b ? op_add16(rD, v) : op_sub16(rD, v);
		}
		else if constexpr (col == 0x7 && m == IMM)
			illegal();
		else if constexpr (col <= 0xB)
			acc_op<col, m>(side_b ? rB : rA);
		else if constexpr (col == 0xC)
		{
			if constexpr (side_b) { rD = operand16<m>(); nz16_v0(rD); }
			else op_sub16(rX, operand16<m>());
		}
		else if constexpr (col == 0xD)
		{
			if constexpr (side_b && m == IMM)
			{
				const uint32_t q = operand32<IMM>();          // LDQ #
				rD = uint16_t(q >> 16);
				rW = uint16_t(q);
				nz32_v0(q);
			}
			else if constexpr (side_b)
				store16<m>(rD);
			else if constexpr (m == IMM)
			{
				const int8_t offset = int8_t(imm8());        // BSR
				push16(rS, rPC);
				rPC = uint16_t(rPC + offset);
				set_pc();
			}
			else
			{
				get_ea<m>();                                 // JSR
				push16(rS, rPC);
				rPC = EA;
				set_pc();
			}
		}
		else if constexpr (col == 0xE)
		{
			uint16_t &r = side_b ? rU : rX;
			r = operand16<m>();
			nz16_v0(r);
		}
		else if constexpr (m == IMM)
			illegal();
		else
			store16<m>(side_b ? rU : rX);
	}
}

template<int OP> void page10_op()
{
	constexpr int row = OP >> 4, col = OP & 0x0f;
	constexpr int m = (OP >> 4) & 3;
	if constexpr (OP >= 0x21 && OP <= 0x2f)
		long_branch<col>();
	else if constexpr (OP >= 0x30 && OP <= 0x37)
		reg_to_reg<col>();
	else if constexpr (OP == 0x38) { push8(rS, rF); push8(rS, rE); }
	else if constexpr (OP == 0x39) { rE = pull8(rS); rF = pull8(rS); }
	else if constexpr (OP == 0x3A) { push8(rU, rF); push8(rU, rE); }
	else if constexpr (OP == 0x3B) { rE = pull8(rU); rF = pull8(rU); }
	else if constexpr (OP == 0x3F)
		software_interrupt<0xfff4>();
	else if constexpr (row == 0x4 && (col == 0x0 || col == 0x3 || col == 0x4 || col == 0x6 || col == 0x7 || col == 0x8 ||
	                                  col == 0x9 || col == 0xA || col == 0xC || col == 0xD || col == 0xF))
		inherent16<col>(rD);
	else if constexpr (row == 0x5 && (col == 0x3 || col == 0x4 || col == 0x6 || col == 0x9 || col == 0xA ||
	                                  col == 0xC || col == 0xD || col == 0xF))
		inherent16<col>(rW);
	else if constexpr (row >= 0x8 && row <= 0xB)
	{
		if constexpr (col == 0x0) rW = op_sub16(rW, operand16<m>());
		else if constexpr (col == 0x1) op_sub16(rW, operand16<m>());
		else if constexpr (col == 0x2) { const uint16_t v = operand16<m>(); rD = op_sub16(rD, v, carry()); }
		else if constexpr (col == 0x3) op_sub16(rD, operand16<m>());
		else if constexpr (col == 0x4) { rD &= operand16<m>(); nz16_v0(rD); }
		else if constexpr (col == 0x5) nz16_v0(uint16_t(rD & operand16<m>()));
		else if constexpr (col == 0x6) { rW = operand16<m>(); nz16_v0(rW); }
		else if constexpr (col == 0x7 && m != IMM) store16<m>(rW);
		else if constexpr (col == 0x8) { rD ^= operand16<m>(); nz16_v0(rD); }
		else if constexpr (col == 0x9) { const uint16_t v = operand16<m>(); rD = op_add16(rD, v, carry()); }
		else if constexpr (col == 0xA) { rD |= operand16<m>(); nz16_v0(rD); }
		else if constexpr (col == 0xB) rW = op_add16(rW, operand16<m>());
		else if constexpr (col == 0xC) op_sub16(rY, operand16<m>());
		else if constexpr (col == 0xE) { rY = operand16<m>(); nz16_v0(rY); }
		else if constexpr (col == 0xF && m != IMM) store16<m>(rY);
		else illegal();
	}
	else if constexpr (row >= 0xC)
	{
		if constexpr (col == 0xC && m != IMM)
		{
			const uint32_t q = operand32<m>();               // LDQ
			rD = uint16_t(q >> 16);
			rW = uint16_t(q);
			nz32_v0(q);
		}
		else if constexpr (col == 0xD && m != IMM)
		{
			get_ea<m>();                                    // STQ
			const uint32_t q = uint32_t(rD) << 16 | rW;
			nz32_v0(q);
			wr16(EA, rD);
			wr16(uint16_t(EA + 2), rW);
		}
		else if constexpr (col == 0xE) { rS = operand16<m>(); nz16_v0(rS); ctx.int_state |= HD6309_S_LOADED; }
		else if constexpr (col == 0xF && m != IMM) store16<m>(rS);
		else illegal();
	}
	else
		illegal();
}

template<int OP> void page11_op()
{
	constexpr int row = OP >> 4, col = OP & 0x0f;
	constexpr int m = (OP >> 4) & 3;
	if constexpr (OP >= 0x30 && OP <= 0x37)
		bit_transfer<col>();
	else if constexpr (OP >= 0x38 && OP <= 0x3B)
		block_move<col - 8>();
	else if constexpr (OP == 0x3C)
	{
		const uint8_t t = uint8_t(imm8() & rMD);             // BITMD
		set_cc(CC_Z, t == 0);
		rMD &= uint8_t(~(t & (HD6309_MD_IL | HD6309_MD_DZ)));
	}
	else if constexpr (OP == 0x3D)
	{
		rMD = imm8();                                       // LDMD
		select_cycle_tables();
	}
	else if constexpr (OP == 0x3F)
		software_interrupt<0xfff2>();
	else if constexpr ((row == 0x4 || row == 0x5) && (col == 0x3 || col == 0xA || col == 0xC || col == 0xD || col == 0xF))
	{
		if constexpr (row == 0x4) rE = rmw<col>(rE);
		else rF = rmw<col>(rF);
	}
	else if constexpr (row >= 0x8 && (col == 0x0 || col == 0x1 || col == 0x6 || col == 0xB || (col == 0x7 && m != IMM)))
		acc_op<col, m>(row >= 0xC ? rF : rE);
	else if constexpr (row >= 0x8 && row <= 0xB)
	{
		if constexpr (col == 0x3) op_sub16(rU, operand16<m>());
		else if constexpr (col == 0xC) op_sub16(rS, operand16<m>());
		else if constexpr (col == 0xD) divd(operand8<m>());
		else if constexpr (col == 0xE) divq(operand16<m>());
		else if constexpr (col == 0xF) muld(operand16<m>());
		else illegal();
	}
	else
		illegal();
}

void prefix10();
void prefix11();

template<int OP> struct main_entry { static void run() { if constexpr (OP == 0x10) prefix10(); else if constexpr (OP == 0x11) prefix11(); else main_op<OP>(); } };
template<int OP> struct page10_entry { static void run() { page10_op<OP>(); } };
template<int OP> struct page11_entry { static void run() { page11_op<OP>(); } };

template<template<int> class Op, size_t... I>
constexpr std::array<op_handler, 256> make_table(std::index_sequence<I...>)
{
	return { { &Op<int(I)>::run... } };
}

constexpr std::array<op_handler, 256> main_table = make_table<main_entry>(std::make_index_sequence<256>());
constexpr std::array<op_handler, 256> page10_table = make_table<page10_entry>(std::make_index_sequence<256>());
constexpr std::array<op_handler, 256> page11_table = make_table<page11_entry>(std::make_index_sequence<256>());

void prefix10()
{
	const uint8_t op = fetch_opcode();
	page10_table[op]();
	hd6309_icount -= cycle_table_page10[op];
}

void prefix11()
{
	const uint8_t op = fetch_opcode();
	page11_table[op]();
	hd6309_icount -= cycle_table_page11[op];
}

}   // anonymous namespace

/***************************************************************************
    EXECUTE
***************************************************************************/

int hd6309_execute(int cycles)
{
	hd6309_icount = cycles - ctx.interrupt_cycles;
	ctx.interrupt_cycles = 0;

	if (ctx.int_state & (HD6309_CWAI_WAIT | HD6309_SYNC_WAIT))
	{
		hd6309_icount = 0;
		return cycles;
	}

	do
	{
		ctx.ppc = ctx.pc;
		const uint8_t op = fetch_opcode();
		ctx.opcode = op;
		main_table[op]();
		hd6309_icount -= cycle_table_main[op];
	} while (hd6309_icount > 0);

	hd6309_icount -= ctx.interrupt_cycles;
	ctx.interrupt_cycles = 0;
	return cycles - hd6309_icount;
}

/***************************************************************************
    INIT, RESET, CONTEXT
***************************************************************************/

namespace {

void post_load()
{
	select_cycle_tables();
}

}   // anonymous namespace

void hd6309_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	// a new CPU starts from a clear record, not from what the last HD6309 left
	memset(&ctx, 0, sizeof(ctx));
	ctx.irq_ack = irqcallback != nullptr ? irqcallback : no_ack;
	const char *const module = "hd6309";
	state_save_register_memory(module, index, "PC", &ctx.pc.w.l, 2, 1);
	state_save_register_memory(module, index, "U", &ctx.u.w.l, 2, 1);
	state_save_register_memory(module, index, "S", &ctx.s.w.l, 2, 1);
	state_save_register_memory(module, index, "X", &ctx.x.w.l, 2, 1);
	state_save_register_memory(module, index, "Y", &ctx.y.w.l, 2, 1);
	state_save_register_memory(module, index, "V", &ctx.v.w.l, 2, 1);
	state_save_register_memory(module, index, "D", &ctx.d.w.l, 2, 1);
	state_save_register_memory(module, index, "W", &ctx.w.w.l, 2, 1);
	state_save_register_memory(module, index, "DP", &ctx.dp.b.h, 1, 1);
	state_save_register_memory(module, index, "CC", &ctx.cc, 1, 1);
	state_save_register_memory(module, index, "MD", &ctx.md, 1, 1);
	state_save_register_postload(post_load);
	state_save_register_memory(module, index, "hd6309.int_state", &ctx.int_state, 1, 1);
	state_save_register_memory(module, index, "hd6309.nmi_state", &ctx.nmi_state, 1, 1);
	state_save_register_memory(module, index, "hd6309.irq_state[0]", &ctx.irq_state[0], 1, 1);
	state_save_register_memory(module, index, "hd6309.irq_state[1]", &ctx.irq_state[1], 1, 1);
	select_cycle_tables();
}

void hd6309_reset()
{
	ctx.irq_state[0] = 0;
	ctx.irq_state[1] = 0;
	ctx.int_state = 0;
	ctx.nmi_state = 0;
	rCC |= CC_I | CC_F;
	rMD = 0;
	ctx.dp.d = 0;
	load_vector(0xfffe);
	select_cycle_tables();
}

void hd6309_exit() {}

void hd6309_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &ctx, sizeof(ctx));
}

void hd6309_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&ctx, src, sizeof(ctx));
	set_pc();
	irq_check();
	select_cycle_tables();
}

/***************************************************************************
    SET_INFO, GET_INFO
***************************************************************************/

void hd6309_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + HD6309_IRQ_LINE: hd6309_set_irq_line(HD6309_IRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + HD6309_FIRQ_LINE: hd6309_set_irq_line(HD6309_FIRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: hd6309_set_irq_line(LINE_NMI, int(info->i)); break;

		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + HD6309_PC: rPC = uint16_t(info->i); set_pc(); break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + HD6309_S: rS = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_CC: rCC = uint8_t(info->i); irq_check(); break;
		case CPUINFO_INT_REGISTER + HD6309_A: rA = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_B: rB = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_U: rU = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_X: rX = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_Y: rY = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_DP: rDP = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_E: rE = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_F: rF = uint8_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_V: rV = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + HD6309_MD: rMD = uint8_t(info->i); select_cycle_tables(); break;
		default: break;
	}
}

void hd6309_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(hd6309_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 5; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 20; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;

		case CPUINFO_INT_INPUT_STATE + HD6309_IRQ_LINE: info->i = ctx.irq_state[HD6309_IRQ_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + HD6309_FIRQ_LINE: info->i = ctx.irq_state[HD6309_FIRQ_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = ctx.nmi_state; break;

		case CPUINFO_INT_PREVIOUSPC: info->i = ctx.ppc.w.l; break;
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + HD6309_PC: info->i = rPC; break;
		case CPUINFO_INT_SP:
		case CPUINFO_INT_REGISTER + HD6309_S: info->i = rS; break;
		case CPUINFO_INT_REGISTER + HD6309_CC: info->i = rCC; break;
		case CPUINFO_INT_REGISTER + HD6309_A: info->i = rA; break;
		case CPUINFO_INT_REGISTER + HD6309_B: info->i = rB; break;
		case CPUINFO_INT_REGISTER + HD6309_U: info->i = rU; break;
		case CPUINFO_INT_REGISTER + HD6309_X: info->i = rX; break;
		case CPUINFO_INT_REGISTER + HD6309_Y: info->i = rY; break;
		case CPUINFO_INT_REGISTER + HD6309_DP: info->i = rDP; break;
		case CPUINFO_INT_REGISTER + HD6309_E: info->i = rE; break;
		case CPUINFO_INT_REGISTER + HD6309_F: info->i = rF; break;
		case CPUINFO_INT_REGISTER + HD6309_V: info->i = rV; break;
		case CPUINFO_INT_REGISTER + HD6309_MD: info->i = rMD; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(hd6309_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(hd6309_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(hd6309_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(hd6309_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(hd6309_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(hd6309_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(hd6309_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &hd6309_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("HD6309"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Hitachi 6309"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.01"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/hd6309/hd6309.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				auto bit = [](uint8_t v, int b, char on, char off) { return (v >> b) & 1 ? on : off; };
				snprintf(info->s, CPUINTRF_TEMP_STRING_SIZE, "%c%c%c%c%c%c%c%c (MD:%c%c%c%c)",
					bit(rCC, 7, 'E', '.'), bit(rCC, 6, 'F', '.'), bit(rCC, 5, 'H', '.'), bit(rCC, 4, 'I', '.'),
					bit(rCC, 3, 'N', '.'), bit(rCC, 2, 'Z', '.'), bit(rCC, 1, 'V', '.'), bit(rCC, 0, 'C', '.'),
					bit(rMD, 7, 'E', 'e'), bit(rMD, 6, 'F', 'f'), bit(rMD, 1, 'I', 'i'), bit(rMD, 0, 'Z', 'z'));
			}
			break;
		case CPUINFO_STR_REGISTER + HD6309_PC: cpuinfo_set_text(info, "PC:%04X", rPC); break;
		case CPUINFO_STR_REGISTER + HD6309_S: cpuinfo_set_text(info, "S:%04X", rS); break;
		case CPUINFO_STR_REGISTER + HD6309_CC: cpuinfo_set_text(info, "CC:%02X", rCC); break;
		case CPUINFO_STR_REGISTER + HD6309_A: cpuinfo_set_text(info, "A:%02X", rA); break;
		case CPUINFO_STR_REGISTER + HD6309_B: cpuinfo_set_text(info, "B:%02X", rB); break;
		case CPUINFO_STR_REGISTER + HD6309_U: cpuinfo_set_text(info, "U:%04X", rU); break;
		case CPUINFO_STR_REGISTER + HD6309_X: cpuinfo_set_text(info, "X:%04X", rX); break;
		case CPUINFO_STR_REGISTER + HD6309_Y: cpuinfo_set_text(info, "Y:%04X", rY); break;
		case CPUINFO_STR_REGISTER + HD6309_DP: cpuinfo_set_text(info, "DP:%02X", rDP); break;
		case CPUINFO_STR_REGISTER + HD6309_E: cpuinfo_set_text(info, "E:%02X", rE); break;
		case CPUINFO_STR_REGISTER + HD6309_F: cpuinfo_set_text(info, "F:%02X", rF); break;
		case CPUINFO_STR_REGISTER + HD6309_V: cpuinfo_set_text(info, "V:%04X", rV); break;
		case CPUINFO_STR_REGISTER + HD6309_MD: cpuinfo_set_text(info, "MD:%02X", rMD); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_HD6309, hd6309_get_info);
