// Motorola MC68HC11 core: the live record, the register and RAM windows, the on-chip
// registers, the opcode list from which init builds the four dispatch tables, every
// instruction of the subset and the execute loop, and the info functions.
//
// Handlers are generated from a few templates (accumulator group, 16-bit group, memory
// tests, branches, subroutine calls) over their operation, register, addressing mode and
// cycle count; each handler takes off its own count.
#include "mc68hc11.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "memory.h"
#include "restrack.h"
#include "state.h"

int32_t mc68hc11_icount;

namespace {

hc11_regs hc11;

typedef void (*hc11_handler)();

hc11_handler hc11_optable[256];
hc11_handler hc11_optable_page2[256];
hc11_handler hc11_optable_page3[256];
hc11_handler hc11_optable_page4[256];

constexpr uint8_t CC_C = HC11_CC_C, CC_V = HC11_CC_V, CC_Z = HC11_CC_Z, CC_N = HC11_CC_N;
constexpr uint8_t CC_I = HC11_CC_I, CC_H = HC11_CC_H, CC_X = HC11_CC_X;

const char *const credits = "Motorola MC68HC11 core\nA working subset of the instruction set and on-chip registers";

inline uint8_t reg_a() { return uint8_t(hc11.d >> 8); }
inline uint8_t reg_b() { return uint8_t(hc11.d); }
inline void set_a(uint8_t v) { hc11.d = uint16_t((hc11.d & 0x00ff) | (v << 8)); }
inline void set_b(uint8_t v) { hc11.d = uint16_t((hc11.d & 0xff00) | v); }

/***************************************************************************
    ON-CHIP REGISTERS
***************************************************************************/

uint8_t hc11_regs_r(uint32_t address)
{
	const uint8_t reg = uint8_t(address & 0xff);
	switch (reg)
	{
		case 0x00: return io_read_byte_8(0x00);
		case 0x01: case 0x09: case 0x28: case 0x38: case 0x70: case 0x71: case 0x72: case 0x73:
		case 0x7f: case 0x88: case 0x8b:
			return 0;
		case 0x30: return 0x80;                        // conversion complete
		case 0x31: case 0x32: case 0x33: case 0x34:
		{
			const int n = reg - 0x31;
			const int channel = (hc11.adctl & 0x10) ? (hc11.adctl & 0x04) + n : (hc11.adctl & 0x07);
			return io_read_byte_8(uint32_t(0x10 + channel));
		}
		case 0x74: return 0x40;
		case 0x7c: return io_read_byte_8(0x07);
		case 0x7e: return io_read_byte_8(0x06);
		case 0x89: return 0x80;
		case 0x8a: return io_read_byte_8(0x09);
		default:
			fatalerror("HC11: regs_r %02X", reg);
	}
}

void hc11_regs_w(uint32_t address, uint8_t data)
{
	const uint8_t reg = uint8_t(address & 0xff);
	switch (reg)
	{
		case 0x00: io_write_byte_8(0x00, data); return;
		case 0x08: io_write_byte_8(0x03, data); return;
		case 0x01: case 0x09: case 0x22: case 0x24: case 0x28: case 0x38: case 0x39: case 0x3f:
		case 0x70: case 0x71: case 0x72: case 0x73: case 0x77: case 0x7d: case 0x7f: case 0x88:
		case 0x89: case 0x8b:
			return;
		case 0x30: hc11.adctl = data; return;
		case 0x3d:
		{
			// INIT: RAM page in the high nibble, register page in the low one; one page
			// for both puts the RAM right above the registers
			const uint32_t high = data >> 4, low = data & 0x0f;
			if (high != low)
			{
				hc11.ram_position = high * 0x1000;
				hc11.reg_position = low * 0x1000;
			}
			else
			{
				hc11.reg_position = high * 0x1000;
				hc11.ram_position = high * 0x1000 + 0x100;
			}
			return;
		}
		case 0x7c: io_write_byte_8(0x07, data); return;
		case 0x7e: io_write_byte_8(0x06, data); return;
		case 0x8a: io_write_byte_8(0x09, data); return;
		default:
			fatalerror("HC11: regs_w %02X, %02X", reg, data);
	}
}

}   // anonymous namespace

/***************************************************************************
    DATA ACCESS
***************************************************************************/

uint8_t hc11_read8(uint32_t address)
{
	if (address - hc11.reg_position < 0x100)
		return hc11_regs_r(address);
	if (address - hc11.ram_position < HC11_INTERNAL_RAM_SIZE)
		return hc11.internal_ram[address - hc11.ram_position];
	return uint8_t(program_read_byte_8(address));
}

void hc11_write8(uint32_t address, uint8_t data)
{
	if (address - hc11.reg_position < 0x100)
	{
		hc11_regs_w(address, data);
		return;
	}
	if (address - hc11.ram_position < HC11_INTERNAL_RAM_SIZE)
	{
		hc11.internal_ram[address - hc11.ram_position] = data;
		return;
	}
	program_write_byte_8(address, data);
}

namespace {

/***************************************************************************
    OPERANDS, STACK, FLAGS
***************************************************************************/

// Instruction-stream bytes come through the opcode window.
inline uint8_t fetch()
{
	const uint8_t v = opcode_read8(hc11.pc);
	hc11.pc++;
	return v;
}

inline uint16_t fetch16()
{
	const uint16_t hi = fetch();
	return uint16_t(hi << 8 | fetch());
}

inline void change_pc() { memory_set_opbase(hc11.pc); }

enum mode { INH, IMM, DIR, EXT, IDX, IDY };

// Effective addresses are not reduced to 16 bits.
template<int M> inline uint32_t effective_address()
{
	if constexpr (M == DIR)
		return fetch();
	else if constexpr (M == EXT)
		return fetch16();
	else if constexpr (M == IDX)
		return uint32_t(hc11.ix) + fetch();
	else
		return uint32_t(hc11.iy) + fetch();
}

inline uint16_t read16(uint32_t ea)
{
	const uint16_t hi = hc11_read8(ea);
	return uint16_t(hi << 8 | hc11_read8(ea + 1));
}

template<int M> inline uint8_t operand8()
{
	if constexpr (M == IMM)
		return fetch();
	else
		return hc11_read8(effective_address<M>());
}

template<int M> inline uint16_t operand16()
{
	if constexpr (M == IMM)
		return fetch16();
	else
		return read16(effective_address<M>());
}

inline void push8(uint8_t v) { hc11_write8(hc11.sp, v); hc11.sp--; }
inline uint8_t pull8() { hc11.sp++; return hc11_read8(hc11.sp); }
inline void push16(uint16_t v) { push8(uint8_t(v)); push8(uint8_t(v >> 8)); }
inline uint16_t pull16() { const uint16_t hi = pull8(); return uint16_t(hi << 8 | pull8()); }

inline void clr(uint8_t mask) { hc11.ccr &= uint8_t(~mask); }
inline void set_if(uint8_t mask, bool on) { if (on) hc11.ccr |= mask; }
inline void nz8(uint8_t r) { clr(CC_N | CC_Z); set_if(CC_N, r & 0x80); set_if(CC_Z, r == 0); }
inline void nz16(uint16_t r) { clr(CC_N | CC_Z); set_if(CC_N, r & 0x8000); set_if(CC_Z, r == 0); }
inline void nz8_v0(uint8_t r) { nz8(r); clr(CC_V); }
inline void nz16_v0(uint16_t r) { nz16(r); clr(CC_V); }

uint8_t add8(uint8_t a, uint8_t m, uint8_t c)
{
	const uint32_t r = uint32_t(a) + m + c;
	const uint8_t r8 = uint8_t(r);
	nz8(r8);
	clr(CC_H | CC_V | CC_C);
	set_if(CC_H, (a ^ m ^ r) & 0x10);
	set_if(CC_V, (a ^ r) & (m ^ r) & 0x80);
	set_if(CC_C, r & 0x100);
	return r8;
}

void compare8(uint8_t a, uint8_t m)
{
	const uint8_t r = uint8_t(a - m);
	nz8(r);
	clr(CC_V | CC_C);
	set_if(CC_V, (a ^ m) & (a ^ r) & 0x80);
	set_if(CC_C, m > a);
}

void compare16(uint16_t a, uint16_t m)
{
	const uint16_t r = uint16_t(a - m);
	nz16(r);
	clr(CC_V | CC_C);
	set_if(CC_V, (a ^ m) & (a ^ r) & 0x8000);
	set_if(CC_C, m > a);
}

/***************************************************************************
    INSTRUCTIONS
***************************************************************************/

enum alu_op { CMP, AND, BIT, LDA, STA, EOR, ADC, ORA, ADD };

// Accumulator group: ACC 0 is A, 1 is B.
template<int OPN, int ACC, int M, int CYC> void alu()
{
	const uint8_t acc = ACC ? reg_b() : reg_a();
	auto store = [](uint8_t v) { if (ACC) set_b(v); else set_a(v); };
	if constexpr (OPN == STA)
	{
		hc11_write8(effective_address<M>(), acc);
		nz8_v0(acc);
	}
	else
	{
		const uint8_t m = operand8<M>();
		if constexpr (OPN == CMP) compare8(acc, m);
		else if constexpr (OPN == AND) { store(uint8_t(acc & m)); nz8_v0(uint8_t(acc & m)); }
		else if constexpr (OPN == BIT) nz8_v0(uint8_t(acc & m));
		else if constexpr (OPN == LDA) { store(m); nz8_v0(m); }
		else if constexpr (OPN == EOR) { store(uint8_t(acc ^ m)); nz8_v0(uint8_t(acc ^ m)); }
		else if constexpr (OPN == ADC) store(add8(acc, m, hc11.ccr & CC_C));
		else if constexpr (OPN == ORA) { store(uint8_t(acc | m)); nz8_v0(uint8_t(acc | m)); }
		else store(add8(acc, m, 0));
	}
	mc68hc11_icount -= CYC;
}

enum reg16 { RD, RX, RY, RS };

inline uint16_t &reg16_ref(int r)
{
	switch (r)
	{
		case RD: return hc11.d;
		case RX: return hc11.ix;
		case RY: return hc11.iy;
		default: return hc11.sp;
	}
}

enum op16 { LD16, ST16, ADDD, CP16 };

template<int OPN, int R, int M, int CYC> void word_op()
{
	uint16_t &reg = reg16_ref(R);
	if constexpr (OPN == LD16)
	{
		reg = operand16<M>();
		nz16_v0(reg);
	}
	else if constexpr (OPN == ST16)
	{
		const uint32_t ea = effective_address<M>();
		hc11_write8(ea, uint8_t(reg >> 8));
		hc11_write8(ea + 1, uint8_t(reg));
		nz16_v0(reg);
	}
	else if constexpr (OPN == ADDD)
	{
		const uint16_t m = operand16<M>();
		const uint32_t r = uint32_t(reg) + m;
		const uint16_t r16 = uint16_t(r);
		nz16(r16);
		clr(CC_V | CC_C);
		set_if(CC_V, (reg ^ r16) & (m ^ r16) & 0x8000);
		set_if(CC_C, r & 0x10000);
		reg = r16;
	}
	else
		compare16(reg, operand16<M>());
	mc68hc11_icount -= CYC;
}

// TST and CLR on memory.
template<bool CLEAR, int M, int CYC> void memory_test()
{
	const uint32_t ea = effective_address<M>();
	if constexpr (CLEAR)
	{
		hc11_write8(ea, 0);                        // written without being read
		clr(CC_N | CC_V | CC_C);
		hc11.ccr |= CC_Z;
	}
	else
	{
		nz8_v0(hc11_read8(ea));
		clr(CC_C);
	}
	mc68hc11_icount -= CYC;
}

enum cond { ALWAYS, CS, NE, EQ, PL, LE };

template<int COND> void branch()
{
	const int8_t offset = int8_t(fetch());
	const uint8_t cc = hc11.ccr;
	bool taken;
	switch (COND)
	{
		case ALWAYS: taken = true; break;
		case CS: taken = cc & CC_C; break;
		case NE: taken = !(cc & CC_Z); break;
		case EQ: taken = cc & CC_Z; break;
		case PL: taken = !(cc & CC_N); break;
		default: taken = (cc & CC_Z) || (((cc & CC_N) != 0) != ((cc & CC_V) != 0)); break;
	}
	if (taken)
	{
		hc11.pc = uint16_t(hc11.ppc + 2 + offset);
		change_pc();
	}
	mc68hc11_icount -= 3;
}

void bsr()
{
	const int8_t offset = int8_t(fetch());
	push16(hc11.pc);
	hc11.pc = uint16_t(hc11.ppc + 2 + offset);
	change_pc();
	mc68hc11_icount -= 6;
}

template<int M, int CYC> void jsr()
{
	uint16_t target;
	if constexpr (M == DIR)
		target = fetch();
	else if constexpr (M == EXT)
		target = fetch16();
	else
	{
		const uint8_t offset = fetch();
		push16(hc11.pc);
		hc11.pc = uint16_t((M == IDX ? hc11.ix : hc11.iy) + offset);
		change_pc();
		mc68hc11_icount -= CYC;
		return;
	}
	push16(hc11.pc);
	hc11.pc = target;
	change_pc();
	mc68hc11_icount -= CYC;
}

void jmp_ext()
{
	hc11.pc = fetch16();
	change_pc();
	mc68hc11_icount -= 3;
}

void rts()
{
	hc11.pc = pull16();
	change_pc();
	mc68hc11_icount -= 5;
}

enum inherent
{
	ABA, ABX, ABY, ASLD, CLRA, CLRB, CLI, SEI, DEX, DEY, INX, INY, INCA, TAB, TAP, TPA, TSTA, TSTB,
	XGDX, XGDY, PSHA, PSHB, PULA, PULB, PSHX, PSHY, PULX, PULY
};

template<int OPN, int CYC> void inh()
{
	if constexpr (OPN == ABA) set_a(add8(reg_a(), reg_b(), 0));
	else if constexpr (OPN == ABX) hc11.ix = uint16_t(hc11.ix + reg_b());
	else if constexpr (OPN == ABY) hc11.iy = uint16_t(hc11.iy + reg_b());
	else if constexpr (OPN == ASLD)
	{
		const uint16_t old = hc11.d;
		hc11.d = uint16_t(old << 1);
		nz16(hc11.d);
		clr(CC_V | CC_C);
		set_if(CC_C, old & 0x8000);
		set_if(CC_V, ((hc11.d & 0x8000) != 0) != ((old & 0x8000) != 0));
	}
	else if constexpr (OPN == CLRA || OPN == CLRB)
	{
		if (OPN == CLRA) set_a(0); else set_b(0);
		clr(CC_N | CC_V | CC_C);
		hc11.ccr |= CC_Z;
	}
	else if constexpr (OPN == CLI) clr(CC_I);
	else if constexpr (OPN == SEI) hc11.ccr |= CC_I;
	else if constexpr (OPN == DEX) { hc11.ix--; clr(CC_Z); set_if(CC_Z, hc11.ix == 0); }
	else if constexpr (OPN == DEY) { hc11.iy--; clr(CC_Z); set_if(CC_Z, hc11.iy == 0); }
	else if constexpr (OPN == INX) { hc11.ix++; clr(CC_Z); set_if(CC_Z, hc11.ix == 0); }
	else if constexpr (OPN == INY) { hc11.iy++; clr(CC_Z); set_if(CC_Z, hc11.iy == 0); }
	else if constexpr (OPN == INCA)
	{
		const uint8_t a = reg_a();
		set_a(uint8_t(a + 1));
		nz8(reg_a());
		clr(CC_V);
		set_if(CC_V, a == 0x7f);
	}
	else if constexpr (OPN == TAB) { set_b(reg_a()); nz8_v0(reg_b()); }
	else if constexpr (OPN == TAP) hc11.ccr = uint8_t((reg_a() & ~CC_X) | (hc11.ccr & CC_X));
	else if constexpr (OPN == TPA) set_a(hc11.ccr);
	else if constexpr (OPN == TSTA || OPN == TSTB) { nz8_v0(OPN == TSTA ? reg_a() : reg_b()); clr(CC_C); }
	else if constexpr (OPN == XGDX) { const uint16_t t = hc11.d; hc11.d = hc11.ix; hc11.ix = t; }
	else if constexpr (OPN == XGDY) { const uint16_t t = hc11.d; hc11.d = hc11.iy; hc11.iy = t; }
	else if constexpr (OPN == PSHA) push8(reg_a());
	else if constexpr (OPN == PSHB) push8(reg_b());
	else if constexpr (OPN == PULA) set_a(pull8());
	else if constexpr (OPN == PULB) set_b(pull8());
	else if constexpr (OPN == PSHX) push16(hc11.ix);
	else if constexpr (OPN == PSHY) push16(hc11.iy);
	else if constexpr (OPN == PULX) hc11.ix = pull16();
	else hc11.iy = pull16();
	mc68hc11_icount -= CYC;
}

// The prefixes hand over to their page; the page's counts include the prefix.
void page2() { hc11_optable_page2[fetch()](); }
void page3() { hc11_optable_page3[fetch()](); }
void page4() { hc11_optable_page4[fetch()](); }

void hc11_invalid_opcode()
{
	const uint16_t address = uint16_t(hc11.pc - 1);
	fatalerror("HC11: Invalid opcode 0x%02X at %04X", hc11_read8(address), address);
}

/***************************************************************************
    OPCODE LIST
***************************************************************************/

struct hc11_opcode_entry
{
	int32_t page;
	int32_t opcode;
	hc11_handler handler;
};

// The accumulator group of one accumulator in one mode, from its base opcode (CMP).
#define HC11_ALU(page, base, acc, m, c) \
	{ page, (base) + 0x00, alu<CMP, acc, m, c> }, { page, (base) + 0x03, alu<AND, acc, m, c> }, \
	{ page, (base) + 0x04, alu<BIT, acc, m, c> }, { page, (base) + 0x05, alu<LDA, acc, m, c> }, \
	{ page, (base) + 0x07, alu<EOR, acc, m, c> }, { page, (base) + 0x08, alu<ADC, acc, m, c> }, \
	{ page, (base) + 0x09, alu<ORA, acc, m, c> }, { page, (base) + 0x0a, alu<ADD, acc, m, c> }

const hc11_opcode_entry hc11_opcode_list[] =
{
	// page 1: inherent and control
	{ 0, 0x05, inh<ASLD, 3> }, { 0, 0x06, inh<TAP, 2> }, { 0, 0x07, inh<TPA, 2> }, { 0, 0x08, inh<INX, 3> },
	{ 0, 0x09, inh<DEX, 3> }, { 0, 0x0e, inh<CLI, 2> }, { 0, 0x0f, inh<SEI, 2> }, { 0, 0x16, inh<TAB, 2> },
	{ 0, 0x18, page2 }, { 0, 0x1a, page3 }, { 0, 0x1b, inh<ABA, 2> },
	{ 0, 0x20, branch<ALWAYS> }, { 0, 0x25, branch<CS> }, { 0, 0x26, branch<NE> }, { 0, 0x27, branch<EQ> },
	{ 0, 0x2a, branch<PL> }, { 0, 0x2f, branch<LE> },
	{ 0, 0x32, inh<PULA, 4> }, { 0, 0x33, inh<PULB, 4> }, { 0, 0x36, inh<PSHA, 3> }, { 0, 0x37, inh<PSHB, 3> },
	{ 0, 0x38, inh<PULX, 5> }, { 0, 0x39, rts }, { 0, 0x3a, inh<ABX, 3> }, { 0, 0x3c, inh<PSHX, 4> },
	{ 0, 0x4c, inh<INCA, 2> }, { 0, 0x4d, inh<TSTA, 2> }, { 0, 0x4f, inh<CLRA, 2> },
	{ 0, 0x5d, inh<TSTB, 2> }, { 0, 0x5f, inh<CLRB, 2> },
	{ 0, 0x6d, memory_test<false, IDX, 6> }, { 0, 0x6f, memory_test<true, IDX, 6> },
	{ 0, 0x7d, memory_test<false, EXT, 6> }, { 0, 0x7e, jmp_ext }, { 0, 0x7f, memory_test<true, EXT, 6> },
	// page 1: A side
	HC11_ALU(0, 0x81, 0, IMM, 2),
	{ 0, 0x8c, word_op<CP16, RX, IMM, 4> }, { 0, 0x8d, bsr }, { 0, 0x8e, word_op<LD16, RS, IMM, 3> }, { 0, 0x8f, inh<XGDX, 3> },
	HC11_ALU(0, 0x91, 0, DIR, 3), { 0, 0x97, alu<STA, 0, DIR, 3> },
	{ 0, 0x9c, word_op<CP16, RX, DIR, 5> }, { 0, 0x9d, jsr<DIR, 5> }, { 0, 0x9e, word_op<LD16, RS, DIR, 4> },
	HC11_ALU(0, 0xa1, 0, IDX, 4), { 0, 0xa7, alu<STA, 0, IDX, 4> },
	{ 0, 0xac, word_op<CP16, RX, IDX, 6> }, { 0, 0xad, jsr<IDX, 6> }, { 0, 0xae, word_op<LD16, RS, IDX, 5> },
	HC11_ALU(0, 0xb1, 0, EXT, 4), { 0, 0xb7, alu<STA, 0, EXT, 4> },
	{ 0, 0xbc, word_op<CP16, RX, EXT, 6> }, { 0, 0xbd, jsr<EXT, 6> }, { 0, 0xbe, word_op<LD16, RS, EXT, 5> },
	// page 1: B side
	HC11_ALU(0, 0xc1, 1, IMM, 2), { 0, 0xc3, word_op<ADDD, RD, IMM, 4> },
	{ 0, 0xcc, word_op<LD16, RD, IMM, 3> }, { 0, 0xcd, page4 }, { 0, 0xce, word_op<LD16, RX, IMM, 3> },
	HC11_ALU(0, 0xd1, 1, DIR, 3), { 0, 0xd3, word_op<ADDD, RD, DIR, 5> }, { 0, 0xd7, alu<STA, 1, DIR, 3> },
	{ 0, 0xdc, word_op<LD16, RD, DIR, 4> }, { 0, 0xdd, word_op<ST16, RD, DIR, 4> }, { 0, 0xde, word_op<LD16, RX, DIR, 4> },
	HC11_ALU(0, 0xe1, 1, IDX, 4), { 0, 0xe3, word_op<ADDD, RD, IDX, 6> }, { 0, 0xe7, alu<STA, 1, IDX, 4> },
	{ 0, 0xec, word_op<LD16, RD, IDX, 5> }, { 0, 0xed, word_op<ST16, RD, IDX, 5> }, { 0, 0xee, word_op<LD16, RX, IDX, 5> },
	HC11_ALU(0, 0xf1, 1, EXT, 4), { 0, 0xf3, word_op<ADDD, RD, EXT, 6> }, { 0, 0xf7, alu<STA, 1, EXT, 4> },
	{ 0, 0xfc, word_op<LD16, RD, EXT, 5> }, { 0, 0xfd, word_op<ST16, RD, EXT, 5> }, { 0, 0xfe, word_op<LD16, RX, EXT, 5> },

	// page 2 (0x18): Y forms
	{ 0x18, 0x08, inh<INY, 4> }, { 0x18, 0x09, inh<DEY, 4> }, { 0x18, 0x38, inh<PULY, 6> }, { 0x18, 0x3a, inh<ABY, 4> },
	{ 0x18, 0x3c, inh<PSHY, 5> }, { 0x18, 0x6d, memory_test<false, IDY, 7> }, { 0x18, 0x6f, memory_test<true, IDY, 7> },
	{ 0x18, 0x8c, word_op<CP16, RY, IMM, 5> }, { 0x18, 0x8f, inh<XGDY, 4> },
	HC11_ALU(0x18, 0xa1, 0, IDY, 5), { 0x18, 0xa7, alu<STA, 0, IDY, 5> },
	{ 0x18, 0xad, jsr<IDY, 7> }, { 0x18, 0xae, word_op<LD16, RS, IDY, 6> },
	{ 0x18, 0xce, word_op<LD16, RY, IMM, 4> }, { 0x18, 0xde, word_op<LD16, RY, DIR, 5> },
	HC11_ALU(0x18, 0xe1, 1, IDY, 5), { 0x18, 0xe3, word_op<ADDD, RD, IDY, 7> }, { 0x18, 0xe7, alu<STA, 1, IDY, 5> },
	{ 0x18, 0xec, word_op<LD16, RD, IDY, 6> }, { 0x18, 0xed, word_op<ST16, RD, IDY, 6> }, { 0x18, 0xee, word_op<LD16, RY, IDY, 6> },
	{ 0x18, 0xfe, word_op<LD16, RY, EXT, 6> },

	// page 3 (0x1A) and page 4 (0xCD)
	{ 0x1a, 0x83, word_op<CP16, RD, IMM, 5> }, { 0x1a, 0x93, word_op<CP16, RD, DIR, 6> },
	{ 0x1a, 0xa3, word_op<CP16, RD, IDX, 7> }, { 0x1a, 0xb3, word_op<CP16, RD, EXT, 7> },
	{ 0x1a, 0xee, word_op<LD16, RY, IDX, 6> },
	{ 0xcd, 0xa3, word_op<CP16, RD, IDY, 7> }, { 0xcd, 0xac, word_op<CP16, RX, IDY, 7> },
	{ 0xcd, 0xee, word_op<LD16, RX, IDY, 6> }
};

#undef HC11_ALU

static_assert(sizeof(hc11_opcode_list) / sizeof(hc11_opcode_list[0]) == 178, "175 instructions and 3 prefixes");

void build_tables()
{
	hc11_handler *const tables[4] = { hc11_optable, hc11_optable_page2, hc11_optable_page3, hc11_optable_page4 };
	for (hc11_handler *table : tables)
		for (int i = 0; i < 256; i++)
			table[i] = hc11_invalid_opcode;
	for (const hc11_opcode_entry &e : hc11_opcode_list)
	{
		const int slot = e.page == 0x00 ? 0 : e.page == 0x18 ? 1 : e.page == 0x1a ? 2 : e.page == 0xcd ? 3 : -1;
		if (slot >= 0)
			tables[slot][e.opcode & 0xff] = e.handler;
	}
}

}   // anonymous namespace

/***************************************************************************
    EXECUTE, INIT, RESET, CONTEXT
***************************************************************************/

int mc68hc11_execute(int cycles)
{
	mc68hc11_icount = cycles;
	if (cycles <= 0)
		return 0;
	do
	{
		hc11.ppc = hc11.pc;
		const uint8_t op = opcode_read8(hc11.pc);
		hc11.pc++;
		hc11_optable[op]();
	} while (mc68hc11_icount > 0);
	return cycles - mc68hc11_icount;
}

void mc68hc11_init(int index, int, const void *, cpu_irq_callback irqcallback)
{
	build_tables();
	// a new CPU starts from a clear record, with its own zero-filled RAM block
	memset(&hc11, 0, sizeof(hc11));
	hc11.internal_ram = static_cast<uint8_t *>(restrack_malloc(HC11_INTERNAL_RAM_SIZE, __FILE__, __LINE__));
	memset(hc11.internal_ram, 0, HC11_INTERNAL_RAM_SIZE);
	hc11.irq_callback = irqcallback;
	hc11.ram_position = 0x0100;
	hc11.reg_position = 0x0000;

	const char *const module = "mc68hc11";
	state_save_register_memory(module, uint32_t(index), "d", &hc11.d, 2, 1);
	state_save_register_memory(module, uint32_t(index), "ix", &hc11.ix, 2, 1);
	state_save_register_memory(module, uint32_t(index), "iy", &hc11.iy, 2, 1);
	state_save_register_memory(module, uint32_t(index), "sp", &hc11.sp, 2, 1);
	state_save_register_memory(module, uint32_t(index), "pc", &hc11.pc, 2, 1);
	state_save_register_memory(module, uint32_t(index), "ppc", &hc11.ppc, 2, 1);
	state_save_register_memory(module, uint32_t(index), "ccr", &hc11.ccr, 1, 1);
	state_save_register_memory(module, uint32_t(index), "adctl", &hc11.adctl, 1, 1);
	state_save_register_memory(module, uint32_t(index), "ram_position", &hc11.ram_position, 4, 1);
	state_save_register_memory(module, uint32_t(index), "reg_position", &hc11.reg_position, 4, 1);
	state_save_register_memory(module, uint32_t(index), "internal_ram", hc11.internal_ram, 1, HC11_INTERNAL_RAM_SIZE);
}

void mc68hc11_reset()
{
	const uint16_t hi = hc11_read8(0xfffe);
	hc11.pc = uint16_t(hi << 8 | hc11_read8(0xffff));
	change_pc();
}

void mc68hc11_exit() {}

void mc68hc11_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &hc11, sizeof(hc11));
}

void mc68hc11_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&hc11, src, sizeof(hc11));
	change_pc();
}

/***************************************************************************
    SET_INFO, GET_INFO
***************************************************************************/

void mc68hc11_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + HC11_PC: hc11.pc = uint16_t(info->i); change_pc(); break;
		case CPUINFO_INT_REGISTER + HC11_SP: hc11.sp = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + HC11_A: set_a(uint8_t(info->i)); break;
		case CPUINFO_INT_REGISTER + HC11_B: set_b(uint8_t(info->i)); break;
		case CPUINFO_INT_REGISTER + HC11_IX: hc11.ix = uint16_t(info->i); break;
		case CPUINFO_INT_REGISTER + HC11_IY: hc11.iy = uint16_t(info->i); break;
		default: break;
	}
}

void mc68hc11_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(hc11_regs); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 1; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 5; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 41; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 8; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_INPUT_STATE + 0: info->i = 0; break;

		case CPUINFO_INT_PC:
		case CPUINFO_INT_REGISTER + HC11_PC: info->i = hc11.pc; break;
		case CPUINFO_INT_REGISTER + HC11_SP: info->i = hc11.sp; break;
		case CPUINFO_INT_REGISTER + HC11_A: info->i = reg_a(); break;
		case CPUINFO_INT_REGISTER + HC11_B: info->i = reg_b(); break;
		case CPUINFO_INT_REGISTER + HC11_IX: info->i = hc11.ix; break;
		case CPUINFO_INT_REGISTER + HC11_IY: info->i = hc11.iy; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(mc68hc11_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(mc68hc11_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(mc68hc11_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(mc68hc11_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(mc68hc11_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(mc68hc11_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(mc68hc11_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &mc68hc11_icount; break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("MC68HC11"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("Motorola MC68HC11"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/mc68hc11/mc68hc11"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		case CPUINFO_STR_FLAGS:
			if (info->s != nullptr)
			{
				static const char names[] = "SXHINZVC";
				for (int bit = 0; bit < 8; bit++)
					info->s[bit] = (hc11.ccr & (0x80 >> bit)) ? names[bit] : '.';
				info->s[8] = 0;
			}
			break;
		case CPUINFO_STR_REGISTER + HC11_PC: cpuinfo_set_text(info, "PC: %04X", hc11.pc); break;
		case CPUINFO_STR_REGISTER + HC11_SP: cpuinfo_set_text(info, "SP: %04X", hc11.sp); break;
		case CPUINFO_STR_REGISTER + HC11_A: cpuinfo_set_text(info, "A: %02X", reg_a()); break;
		case CPUINFO_STR_REGISTER + HC11_B: cpuinfo_set_text(info, "B: %02X", reg_b()); break;
		case CPUINFO_STR_REGISTER + HC11_IX: cpuinfo_set_text(info, "IX: %04X", hc11.ix); break;
		case CPUINFO_STR_REGISTER + HC11_IY: cpuinfo_set_text(info, "IY: %04X", hc11.iy); break;
		default: break;
	}
}

CPU_TYPE_REGISTRATION(CPU_MC68HC11, mc68hc11_get_info);
