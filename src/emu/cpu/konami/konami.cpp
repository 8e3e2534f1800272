// Konami CPU core: the live record, interrupt entry, the input lines, reset, the info
// functions, the postbyte decoder, every instruction and the execute loop.
//
// The main table and the three operand tables (indexed, direct, extended) are generated
// from one template each, which decodes the opcode at compile time; the memory forms of
// an opcode share one operation and differ only in the address prologue. The execute
// loop takes off the base count of each opcode; handlers and the decoder take off only
// the extras (addressing modes, stack transfers, RTI's entire state, taken long
// branches, block moves). Flag rules shared with the 6809 come from m6809alu.h.
#include "konami.h"

#include <array>
#include <cstring>
#include <utility>

#include "cpu/m6809/m6809alu.h"
#include "cpu/m6809/m6809regs.h"
#include "cpu/m6809/m6809stack.h"
#include "cpuint.h"
#include "kivo.h"
#include "memory.h"

int32_t konami_icount;

namespace {

konami_context konami;
uint16_t ea;            // effective address of the current instruction

#define rPC konami.pc.w.l
#define rS konami.s.w.l
#define rU konami.u.w.l
#define rX konami.x.w.l
#define rY konami.y.w.l
#define rD konami.d.w.l
#define rA konami.d.b.h
#define rB konami.d.b.l
#define rDP konami.dp.b.h
#define rCC konami.cc

namespace alu = m6809_alu;
constexpr uint8_t CC_C = KONAMI_CC_C, CC_V = KONAMI_CC_V, CC_Z = KONAMI_CC_Z, CC_N = KONAMI_CC_N;
constexpr uint8_t CC_I = KONAMI_CC_I, CC_F = KONAMI_CC_F, CC_E = KONAMI_CC_E;

const char *const credits = "Konami custom CPU core\n6809-family instruction set with the postbyte addressing map";

typedef void (*op_handler)();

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

// Operand bytes through the operand window (the accessors outside it).
inline uint8_t imm8()
{
	const uint8_t v = operand_read8(rPC);
	rPC++;
	return v;
}

inline uint16_t imm16()
{
	const uint16_t hi = operand_read8(rPC);
	const uint16_t v = uint16_t(hi << 8 | operand_read8(uint16_t(rPC + 1)));
	rPC += 2;
	return v;
}

inline void change_pc() { memory_set_opbase(rPC); }

using m6809_stack::push8;
using m6809_stack::pull16;
using m6809_stack::push16;

void push_entire_state() { m6809_stack::push_entire_state(konami); }

void load_vector(uint16_t vector)
{
	rPC = rd16(vector);
	change_pc();
}

void konami_illegal()
{
	logerror("KONAMI: illegal opcode at %04x\n", rPC);
}

}   // anonymous namespace

/***************************************************************************
    INTERRUPTS
***************************************************************************/

void konami_check_irq_lines()
{
	if (konami.irq_state[KONAMI_FIRQ_LINE] && !(rCC & CC_F))
	{
		rCC &= uint8_t(~CC_E);
		push16(rS, rPC);
		push8(rS, rCC);
		konami.extra_cycles += 10;
		rCC |= CC_F | CC_I;
		load_vector(0xfff6);
		if (konami.irq_callback != nullptr)
			(*konami.irq_callback)(KONAMI_FIRQ_LINE);
	}
	else if (konami.irq_state[KONAMI_IRQ_LINE] && !(rCC & CC_I))
	{
		rCC |= CC_E;
		push_entire_state();
		konami.extra_cycles += 19;
		rCC |= CC_I;
		load_vector(0xfff8);
		if (konami.irq_callback != nullptr)
			(*konami.irq_callback)(KONAMI_IRQ_LINE);
	}
}

void konami_set_irq_line(int line, int state)
{
	if (line == LINE_NMI)
	{
		if (konami.nmi_state == uint8_t(state))
			return;
		konami.nmi_state = uint8_t(state);
		if (state == 0 || !(konami.int_state & KONAMI_LDS))
			return;
		rCC |= CC_E;
		push_entire_state();
		konami.extra_cycles += 19;
		rCC |= CC_F | CC_I;
		load_vector(0xfffc);
	}
	else if (line == KONAMI_IRQ_LINE || line == KONAMI_FIRQ_LINE)
	{
		konami.irq_state[line] = uint8_t(state);
		if (state != 0)
			konami_check_irq_lines();
	}
}

namespace {

/***************************************************************************
    WORD OPERATIONS
***************************************************************************/

// Read-modify-write rules of a 16-bit value: the word forms in memory, the D forms and
// one step of the counted shifts of D.
enum word_op { W_NEG, W_INC, W_DEC, W_TST, W_CLR, W_LSR, W_ROR, W_ASR, W_ASL, W_ROL, W_ROLD };

template<int OP> inline uint16_t word_rmw(uint16_t t)
{
	uint8_t &cc = rCC;
	if constexpr (OP == W_NEG)
		return alu::sub16(cc, 0, t);
	else if constexpr (OP == W_INC)
	{
		const uint32_t r = uint32_t(t) + 1;
		alu::nz16(cc, uint16_t(r));
		alu::set(cc, CC_V, ((r ^ (r >> 1)) & 0x8000) != 0);
		if (r & 0x10000)
			cc |= CC_C;
		return uint16_t(r);
	}
	else if constexpr (OP == W_DEC)
	{
		const uint32_t r = uint32_t(t) - 1;
		alu::nz16(cc, uint16_t(r));
		alu::set(cc, CC_V, ((r ^ (r >> 1)) & 0x8000) != 0);
		if (r & 0x10000)
			cc |= CC_C;
		return uint16_t(r);
	}
	else if constexpr (OP == W_TST)
	{
		alu::nz16_v0(cc, t);
		return t;
	}
	else if constexpr (OP == W_CLR)
	{
		cc = uint8_t((cc & ~(CC_N | CC_V | CC_C)) | CC_Z);
		return 0;
	}
	else if constexpr (OP == W_LSR)
	{
		const uint16_t r = uint16_t(t >> 1);
		alu::nz16(cc, r);
		alu::set(cc, CC_C, t & 1);
		return r;
	}
	else if constexpr (OP == W_ROR)
	{
		const uint16_t r = uint16_t((t >> 1) | ((cc & CC_C) << 15));
		alu::nz16(cc, r);
		alu::set(cc, CC_C, t & 1);
		return r;
	}
	else if constexpr (OP == W_ASR)
	{
		const uint16_t r = uint16_t((t >> 1) | (t & 0x8000));
		alu::nz16(cc, r);
		alu::set(cc, CC_C, t & 1);
		return r;
	}
	else if constexpr (OP == W_ASL || OP == W_ROL)
	{
		const uint32_t r = uint32_t(t) << 1 | (OP == W_ROL ? (cc & CC_C) : 0);
		alu::nz16(cc, uint16_t(r));
		alu::set(cc, CC_V, ((t ^ r) & 0x8000) != 0);
		alu::set(cc, CC_C, (r & 0x10000) != 0);
		return uint16_t(r);
	}
	else
	{
		// ROLD: D rotates on itself; the bit leaving bit 15 enters bit 0 and C
		const uint16_t r = uint16_t(t << 1 | t >> 15);
		alu::nz16(cc, r);
		alu::set(cc, CC_C, (t & 0x8000) != 0);
		return r;
	}
}

// The counted shifts of D: n steps inside one instruction, no cycles per step.
template<int OP> void shift_d(uint8_t n)
{
	uint16_t d = rD;
	for (int i = 0; i < n; i++)
		d = word_rmw<OP>(d);
	rD = d;
}

// Step rule of a counted-shift opcode (0xB8-0xC1, both forms).
constexpr int shift_rule(int op)
{
	switch (op & ~1)
	{
		case 0xb8: return W_LSR;
		case 0xba: return W_ROR;
		case 0xbc: return W_ASR;
		case 0xbe: return W_ASL;
		default: return W_ROLD;
	}
}

/***************************************************************************
    TRANSFERS, STACK, SPECIAL INSTRUCTIONS
***************************************************************************/

// TFR/EXG register codes: 0 A, 1 B, 2 X, 3 Y, 4 S, 5 U.
uint16_t transfer_read(int code)
{
	switch (code)
	{
		case 0: return rA;
		case 1: return rB;
		case 2: return rX;
		case 3: return rY;
		case 4: return rS;
		case 5: return rU;
		default:
			logerror("Unknown TFR/EXG idx at PC:%04x\n", rPC);
			return 0xff;
	}
}

void transfer_write(int code, uint16_t v)
{
	switch (code)
	{
		case 0: rA = uint8_t(v); break;
		case 1: rB = uint8_t(v); break;
		case 2: rX = v; break;
		case 3: rY = v; break;
		case 4: rS = v; break;
		case 5: rU = v; break;
		default: logerror("Unknown TFR/EXG idx at PC:%04x\n", rPC); break;
	}
}

void exg()
{
	const uint8_t pb = imm8();
	const int first = pb >> 4, second = pb & 0x0f;
	const uint16_t v1 = transfer_read(first);
	const uint16_t v2 = transfer_read(second);
	transfer_write(first, v2);
	transfer_write(second, v1);
}

void tfr()
{
	const uint8_t pb = imm8();
	transfer_write((pb >> 4) & 7, transfer_read(pb & 0x0f));
}

void set_lines(uint8_t v)
{
	if (konami.konami_set_lines_callback != nullptr)
		(*konami.konami_set_lines_callback)(v);
}

// A branch to itself ends the budget.
inline void idle_loop()
{
	if (konami_icount > 0)
		konami_icount = 0;
}

// The 6809 condition number of a Konami branch: 0x60-0x67 and 0x68-0x6F take the even
// conditions (always, HI, CC, NE, VC, PL, GE, GT), 0x70-0x7F their odd complements.
constexpr int branch_condition(int op) { return (op & 7) * 2 + ((op >> 4) & 1); }

template<int OP> void short_branch()
{
	const uint8_t offset = imm8();
	if (alu::condition(rCC, branch_condition(OP)))
	{
		rPC = uint16_t(rPC + int8_t(offset));
		change_pc();
		if (OP == 0x60 && offset == 0xfe)
			idle_loop();
	}
}

template<int OP> void long_branch()
{
	const uint16_t offset = imm16();
	if (alu::condition(rCC, branch_condition(OP)))
	{
		rPC = uint16_t(rPC + offset);
		if constexpr (OP != 0x68)
			konami_icount -= 1;
		change_pc();
		if (OP == 0x68 && offset == 0xfffd)
			idle_loop();
	}
}

/***************************************************************************
    MEMORY-OPERAND OPERATIONS
***************************************************************************/

// The opcodes that take a postbyte (72, four of them LEA, indexed only).
constexpr bool is_memory_op(int op)
{
	if (op >= 0x08 && op <= 0x0b)
		return true;
	if (op >= 0x10 && op <= 0x37)
		return (op & 0x02) != 0;
	if (op == 0x39 || op == 0x3a || op == 0x3b)
		return true;
	if (op >= 0x41 && op <= 0x57)
		return (op & 1) != 0;
	if (op >= 0x58 && op <= 0x5c)
		return true;
	if (op >= 0x82 && op <= 0x9e)
		return (op & 0x0f) % 3 == 2;               // CLR m, COM m, ... ASL m; beside their A and B forms
	if (op >= 0xa2 && op <= 0xa9)
		return true;
	if (op >= 0xb9 && op <= 0xcb)
		return (op & 1) != 0;
	return false;
}

// The 8-bit accumulator operations of 0x10-0x37 by their memory opcode.
template<int OP> void alu8(uint8_t m)
{
	constexpr int kind = (OP & 0x0c) | ((OP >> 4) << 4);     // row and column pair
	uint8_t &acc = (OP & 1) ? rB : rA;
	if constexpr (kind == 0x10) { acc = m; alu::nz8_v0(rCC, acc); }
	else if constexpr (kind == 0x14) acc = alu::add8(rCC, acc, m, 0);
	else if constexpr (kind == 0x18) acc = alu::add8(rCC, acc, m, rCC & CC_C);
	else if constexpr (kind == 0x1c) acc = alu::sub8(rCC, acc, m, 0);
	else if constexpr (kind == 0x20) acc = alu::sub8(rCC, acc, m, rCC & CC_C);
	else if constexpr (kind == 0x24) { acc &= m; alu::nz8_v0(rCC, acc); }
	else if constexpr (kind == 0x28) alu::nz8_v0(rCC, uint8_t(acc & m));
	else if constexpr (kind == 0x2c) { acc ^= m; alu::nz8_v0(rCC, acc); }
	else if constexpr (kind == 0x30) { acc |= m; alu::nz8_v0(rCC, acc); }
	else alu::sub8(rCC, acc, m, 0);                        // CMPA, CMPB
}

// The 16-bit register of a load, compare or store opcode (0x40-0x5C).
template<int OP> inline uint16_t &reg16()
{
	constexpr int n = OP >= 0x58 ? OP - 0x58 : ((OP & 0xfe) - 0x40) / 2 % 5;
	if constexpr (n == 0) return rD;
	else if constexpr (n == 1) return rX;
	else if constexpr (n == 2) return rY;
	else if constexpr (n == 3) return rU;
	else return rS;
}

// The 16-bit operations of 0x40-0x57 by their memory opcode, on the operand value.
template<int OP> void alu16(uint16_t w)
{
	if constexpr (OP <= 0x49)
	{
		uint16_t &r = reg16<OP>();
		r = w;
		alu::nz16_v0(rCC, w);
		if constexpr (OP == 0x49)
			konami.int_state |= KONAMI_LDS;
	}
	else if constexpr (OP <= 0x53)
	{
		constexpr int n = (OP - 0x4b) / 2;                     // CMPD, CMPX, CMPY, CMPU, CMPS
		const uint16_t a = n == 0 ? rD : n == 1 ? rX : n == 2 ? rY : n == 3 ? rU : rS;
		alu::sub16(rCC, a, w);
	}
	else if constexpr (OP == 0x55)
		rD = alu::add16(rCC, rD, w);
	else
		rD = alu::sub16(rCC, rD, w);
}

// Byte read-modify-write operations of rows 0x8-0xA by their memory opcode.
constexpr int byte_rule(int op)
{
	switch (op)
	{
		case 0x82: return alu::CLR;
		case 0x85: return alu::COM;
		case 0x88: return alu::NEG;
		case 0x8b: return alu::INC;
		case 0x8e: return alu::DEC;
		case 0x92: return alu::TST;
		case 0x95: return alu::LSR;
		case 0x98: return alu::ROR;
		case 0x9b: return alu::ASR;
		case 0x9e: return alu::ASL;
		default: return alu::ROL;
	}
}

// Word read-modify-write operations by their memory opcode.
constexpr int word_rule(int op)
{
	switch (op)
	{
		case 0xa3: return W_LSR;
		case 0xa4: return W_ROR;
		case 0xa5: return W_ASR;
		case 0xa6: return W_ASL;
		case 0xa7: return W_ROL;
		case 0xc3: return W_CLR;
		case 0xc5: return W_NEG;
		case 0xc7: return W_INC;
		case 0xc9: return W_DEC;
		default: return W_TST;
	}
}

// The operation of a memory opcode on `ea`, whichever form found the address.
template<int OP> void memory_operation()
{
	if constexpr (OP >= 0x08 && OP <= 0x0b)
	{
		if constexpr (OP == 0x08) { rX = ea; alu::set(rCC, CC_Z, ea == 0); }
		else if constexpr (OP == 0x09) { rY = ea; alu::set(rCC, CC_Z, ea == 0); }
		else if constexpr (OP == 0x0a) rU = ea;
		else { rS = ea; konami.int_state |= KONAMI_LDS; }
	}
	else if constexpr (OP >= 0x12 && OP <= 0x37)
		alu8<OP>(rd(ea));
	else if constexpr (OP == 0x39)
		set_lines(rd(ea));
	else if constexpr (OP == 0x3a || OP == 0x3b)
	{
		const uint8_t v = OP == 0x3a ? rA : rB;
		alu::nz8_v0(rCC, v);
		wr(ea, v);
	}
	else if constexpr (OP >= 0x41 && OP <= 0x57)
		alu16<OP>(rd16(ea));
	else if constexpr (OP >= 0x58 && OP <= 0x5c)
	{
		const uint16_t v = reg16<OP>();
		alu::nz16_v0(rCC, v);
		wr16(ea, v);
	}
	else if constexpr (OP == 0x82)
		wr(ea, alu::rmw<alu::CLR>(rCC, 0));               // no read
	else if constexpr (OP == 0x92)
		alu::rmw<alu::TST>(rCC, rd(ea));                  // no write
	else if constexpr (OP >= 0x85 && OP <= 0xa2)
		wr(ea, alu::rmw<byte_rule(OP)>(rCC, rd(ea)));
	else if constexpr (OP == 0xa8)
	{
		rPC = ea;
		change_pc();
	}
	else if constexpr (OP == 0xa9)
	{
		push16(rS, rPC);
		rPC = ea;
		change_pc();
	}
	else if constexpr (OP >= 0xb9 && OP <= 0xc1)
		shift_d<shift_rule(OP)>(rd(ea));
	else if constexpr (OP == 0xc3)
		wr16(ea, word_rmw<W_CLR>(0));                       // no read
	else if constexpr (OP == 0xcb)
		word_rmw<W_TST>(rd16(ea));                          // no write
	else
		wr16(ea, word_rmw<word_rule(OP)>(rd16(ea)));
}

/***************************************************************************
    HANDLER TABLES
***************************************************************************/

enum form { INDEXED, DIRECT, EXTENDED };

// One entry of an operand table: the address prologue of the form, then the operation.
template<int OP, int FORM> void operand_entry()
{
	if constexpr (!is_memory_op(OP) || (FORM != INDEXED && OP >= 0x08 && OP <= 0x0b))
		konami_illegal();
	else
	{
		if constexpr (FORM == DIRECT)
			ea = uint16_t(konami.dp.d | imm8());
		else if constexpr (FORM == EXTENDED)
			ea = imm16();
		memory_operation<OP>();
	}
}

template<int FORM, size_t... I>
constexpr std::array<op_handler, 256> make_operand_table(std::index_sequence<I...>)
{
	return { { &operand_entry<int(I), FORM>... } };
}

constexpr std::array<op_handler, 256> konami_indexed = make_operand_table<INDEXED>(std::make_index_sequence<256>());
constexpr std::array<op_handler, 256> konami_direct = make_operand_table<DIRECT>(std::make_index_sequence<256>());
constexpr std::array<op_handler, 256> konami_extended = make_operand_table<EXTENDED>(std::make_index_sequence<256>());

// The postbyte decoder: address and register update of the mode, its extra cycles,
// then the operation from the operand table of the current opcode.
void konami_decode_postbyte()
{
	const uint8_t pb = imm8();
	const uint16_t p1 = rPC;
	if (pb == 0x07)
	{
		ea = 0;
		konami_extended[konami.ireg]();
		konami_icount -= 2;
		return;
	}
	if (pb == 0xc4)
	{
		ea = 0;
		konami_direct[konami.ireg]();
		konami_icount -= 1;
		return;
	}

	int cycles = 0;
	bool valid = true;
	if (pb == 0x0f)
	{
		ea = rd16(imm16());
		cycles = 4;
	}
	else if (pb == 0xcc)
	{
		ea = rd16(uint16_t(konami.dp.d | imm8()));
		cycles = 4;
	}
	else
	{
		uint16_t *r;
		switch ((pb >> 4) & 7)
		{
			case 2: r = &rX; break;
			case 3: r = &rY; break;
			case 5: r = &rU; break;
			case 6: r = &rS; break;
			case 7: r = &rPC; break;
			default: r = nullptr; break;
		}
		const int mode = pb & 0x07;
		bool indirect = (pb & 0x08) != 0;
		if (r == nullptr)
			valid = false;
		else if (!(pb & 0x80))
		{
			switch (mode)
			{
				case 0: ea = *r; *r += 1; cycles = 2; break;
				case 1: ea = *r; *r += 2; cycles = 3; break;
				case 2: *r -= 1; ea = *r; cycles = 2; break;
				case 3: *r -= 2; ea = *r; cycles = 3; break;
				case 4: { const uint16_t base = *r; ea = uint16_t(base + int8_t(imm8())); cycles = 2; break; }
				case 5: { const uint16_t base = *r; ea = uint16_t(base + imm16()); cycles = 4; break; }
				case 6: ea = *r; cycles = 0; break;
				default: valid = indirect = false; break;
			}
			if (indirect)
				cycles += (mode == 4) ? 2 : 3;
		}
		else
		{
			switch (mode)
			{
				case 0: ea = uint16_t(*r + int8_t(rA)); cycles = 1; break;
				case 1: ea = uint16_t(*r + int8_t(rB)); cycles = 1; break;
				case 7: ea = uint16_t(*r + rD); cycles = 4; break;
				default: valid = indirect = false; break;
			}
			if (indirect)
				cycles += 3;
		}
		if (valid && indirect)
			ea = rd16(ea);
	}

	if (!valid)
	{
		logerror("KONAMI: Unknown/Invalid postbyte at PC = %04x\n", uint16_t(p1 - 1));
		ea = 0;
		cycles = 0;
	}
	konami_icount -= cycles;
	konami_indexed[konami.ireg]();
}

// One entry of the main table.
template<int OP> void main_entry()
{
	constexpr int row = OP >> 4;
	if constexpr (is_memory_op(OP))
		konami_decode_postbyte();
	else if constexpr (OP == 0x0c) m6809_stack::push_registers<false>(konami, imm8(), konami_icount);
	else if constexpr (OP == 0x0d) m6809_stack::push_registers<true>(konami, imm8(), konami_icount);
	else if constexpr (OP == 0x0e) m6809_stack::pull_registers<false>(konami, imm8(), konami_icount, change_pc, konami_check_irq_lines);
	else if constexpr (OP == 0x0f) m6809_stack::pull_registers<true>(konami, imm8(), konami_icount, change_pc, konami_check_irq_lines);
	else if constexpr (OP >= 0x10 && OP <= 0x35)
		alu8<OP + 2>(imm8());
	else if constexpr (OP == 0x38) set_lines(imm8());
	else if constexpr (OP == 0x3c) { rCC &= imm8(); konami_check_irq_lines(); }
	else if constexpr (OP == 0x3d) { rCC |= imm8(); konami_check_irq_lines(); }
	else if constexpr (OP == 0x3e) exg();
	else if constexpr (OP == 0x3f) tfr();
	else if constexpr (OP >= 0x40 && OP <= 0x56 && !(OP & 1))
		alu16<OP + 1>(imm16());
	else if constexpr (row == 0x6 || row == 0x7)
	{
		if constexpr (OP & 0x08) long_branch<OP>();
		else short_branch<OP>();
	}
	else if constexpr (OP >= 0x80 && OP <= 0xa1 && OP != 0x8f && OP != 0x9f)
	{
		// inherent A (column mod 3 = 0) and B (1) forms of the memory opcode beside them
		constexpr int side = (OP & 0x0f) % 3;
		constexpr int rule = byte_rule(OP - side + 2);
		uint8_t &acc = side == 0 ? rA : rB;
		if constexpr (rule == alu::TST)
			alu::rmw<rule>(rCC, acc);
		else
			acc = alu::rmw<rule>(rCC, acc);
	}
	else if constexpr (OP == 0x8f) { rPC = pull16(rS); change_pc(); }
	else if constexpr (OP == 0x9f) m6809_stack::rti(konami, konami_icount, change_pc, konami_check_irq_lines);
	else if constexpr (OP == 0xaa)
	{
		const int8_t offset = int8_t(imm8());           // BSR
		push16(rS, rPC);
		rPC = uint16_t(rPC + offset);
		change_pc();
	}
	else if constexpr (OP == 0xab)
	{
		const uint16_t offset = imm16();                // LBSR
		push16(rS, rPC);
		rPC = uint16_t(rPC + offset);
		change_pc();
	}
	else if constexpr (OP == 0xac)
	{
		rB = alu::rmw<alu::DEC>(rCC, rB);               // DBNZB
		const uint8_t offset = imm8();
		if (!(rCC & CC_Z))
		{
			rPC = uint16_t(rPC + int8_t(offset));
			change_pc();
		}
	}
	else if constexpr (OP == 0xad)
	{
		rX--;                                           // DBNZX
		alu::nz16_v0(rCC, rX);
		const uint8_t offset = imm8();
		if (!(rCC & CC_Z))
		{
			rPC = uint16_t(rPC + int8_t(offset));
			change_pc();
		}
	}
	else if constexpr (OP == 0xae) {}                     // NOP
	else if constexpr (OP == 0xb0) rX = uint16_t(rX + rB);
	else if constexpr (OP == 0xb1) rA = alu::daa(rCC, rA);
	else if constexpr (OP == 0xb2) { rA = (rB & 0x80) ? 0xff : 0x00; alu::nz16(rCC, rD); }
	else if constexpr (OP == 0xb3)
	{
		rD = uint16_t(rA * rB);                         // MUL
		alu::set(rCC, CC_Z, rD == 0);
		alu::set(rCC, CC_C, (rD & 0x80) != 0);
	}
	else if constexpr (OP == 0xb4)
	{
		const uint32_t p = uint32_t(rX) * rY;           // MULXY
		rX = uint16_t(p >> 16);
		rY = uint16_t(p);
		alu::set(rCC, CC_Z, p == 0);
		alu::set(rCC, CC_C, (p & 0x8000) != 0);
	}
	else if constexpr (OP == 0xb5)
	{
		uint16_t q = 0;                                 // DIVXB: nothing left for a zero divisor
		uint8_t m = 0;
		if (rB != 0)
		{
			q = uint16_t(rX / rB);
			m = uint8_t(rX % rB);
		}
		rX = q;
		rB = m;
		alu::set(rCC, CC_Z, q == 0);
		alu::set(rCC, CC_C, (q & 0x80) != 0);
	}
	else if constexpr (OP == 0xb6)
	{
		while (rU != 0)                                 // BLKMOV
		{
			wr(rX, rd(rY));
			rU--;
			rY++;
			rX++;
			konami_icount -= 2;
		}
	}
	else if constexpr (OP == 0xb7)
	{
		wr(rX, rd(rY));                                 // MOVEB
		rY++;
		rX++;
		rU--;
	}
	else if constexpr (OP >= 0xb8 && OP <= 0xc0)
		shift_d<shift_rule(OP)>(imm8());
	else if constexpr (OP == 0xc2) rD = word_rmw<W_CLR>(rD);
	else if constexpr (OP == 0xc4) rD = word_rmw<W_NEG>(rD);
	else if constexpr (OP == 0xc6) rD = word_rmw<W_INC>(rD);
	else if constexpr (OP == 0xc8) rD = word_rmw<W_DEC>(rD);
	else if constexpr (OP == 0xca) word_rmw<W_TST>(rD);
	else if constexpr (OP == 0xcc || OP == 0xcd)
	{
		uint8_t &acc = OP == 0xcc ? rA : rB;            // ABSA, ABSB
		if (acc & 0x80)
			acc = alu::sub8(rCC, 0, acc, 0);
		else
		{
			alu::nz8_v0(rCC, acc);
			rCC &= uint8_t(~CC_C);
		}
	}
	else if constexpr (OP == 0xce)
	{
		if (rD & 0x8000)                                // ABSD
			rD = word_rmw<W_NEG>(rD);
		else
		{
			word_rmw<W_TST>(rD);
			rCC &= uint8_t(~CC_C);
		}
	}
	else if constexpr (OP == 0xcf)
	{
		while (rU != 0)                                 // FILLA
		{
			wr(rX, rA);
			rU--;
			rX++;
			konami_icount -= 2;
		}
	}
	else if constexpr (OP == 0xd0)
	{
		while (rU != 0)                                 // FILLD
		{
			wr(rX, rA);
			wr(uint16_t(rX + 1), rB);
			rU--;
			rX += 2;
			konami_icount -= 3;
		}
	}
	else
		konami_illegal();
}

template<size_t... I>
constexpr std::array<op_handler, 256> make_main_table(std::index_sequence<I...>)
{
	return { { &main_entry<int(I)>... } };
}

constexpr std::array<op_handler, 256> konami_main = make_main_table(std::make_index_sequence<256>());

}   // anonymous namespace

const uint8_t konami_cycles[256] =
{
	/*        0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F */
	/* 0 */   1,  1,  1,  1,  1,  1,  1,  1,  4,  4,  4,  4,  5,  5,  5,  5,
	/* 1 */   2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,
	/* 2 */   2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,
	/* 3 */   2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  3,  3,  7,  6,
	/* 4 */   3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  4,  4,  3,  3,  4,  4,
	/* 5 */   4,  4,  4,  4,  4,  4,  4,  4,  3,  3,  3,  3,  3,  1,  1,  1,
	/* 6 */   3,  3,  3,  3,  3,  3,  3,  3,  5,  5,  5,  5,  5,  5,  5,  5,
	/* 7 */   3,  3,  3,  3,  3,  3,  3,  3,  5,  5,  5,  5,  5,  5,  5,  5,
	/* 8 */   2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  5,
	/* 9 */   2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  2,  6,
	/* A */   2,  2,  2,  4,  4,  4,  4,  4,  2,  2,  2,  2,  3,  3,  2,  1,
	/* B */   3,  2,  2, 11, 22, 11,  2,  4,  3,  3,  3,  3,  3,  3,  3,  3,
	/* C */   3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  2,  2,  3,  2,
	/* D */   2,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,
	/* E */   1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,
	/* F */   1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1
};

/***************************************************************************
    EXECUTE
***************************************************************************/

int konami_execute(int cycles)
{
	konami_icount = cycles - konami.extra_cycles;
	konami.extra_cycles = 0;

	do
	{
		konami.ppc = konami.pc;
		const uint8_t op = opcode_read8(rPC);
		rPC++;
		konami.ireg = op;
		konami_main[op]();
		konami_icount -= konami_cycles[op];
	} while (konami_icount > 0);

	konami_icount -= konami.extra_cycles;
	konami.extra_cycles = 0;
	return cycles - konami_icount;
}

/***************************************************************************
    INIT, RESET, CONTEXT
***************************************************************************/

void konami_init(int, int, const void *, cpu_irq_callback irqcallback)
{
	// a new CPU starts from a clear record, not from what the last CPU of the core left
	memset(&konami, 0, sizeof(konami));
	konami.irq_callback = irqcallback;
}

void konami_reset()
{
	konami.int_state = 0;
	konami.nmi_state = 0;
	konami.irq_state[KONAMI_IRQ_LINE] = 0;
	konami.dp.d = 0;
	rCC |= CC_F | CC_I;
	load_vector(0xfffe);
}

void konami_exit() {}

void konami_get_context(void *dst)
{
	if (dst != nullptr)
		memcpy(dst, &konami, sizeof(konami));
}

void konami_set_context(void *src)
{
	if (src != nullptr)
		memcpy(&konami, src, sizeof(konami));
	change_pc();
	konami_check_irq_lines();
}

/***************************************************************************
    SET_INFO, GET_INFO
***************************************************************************/

void konami_set_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_INPUT_STATE + KONAMI_IRQ_LINE: konami_set_irq_line(KONAMI_IRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + KONAMI_FIRQ_LINE: konami_set_irq_line(KONAMI_FIRQ_LINE, int(info->i)); break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: konami_set_irq_line(LINE_NMI, int(info->i)); break;

		case KONAMI_SETLINES_CALLBACK: konami.konami_set_lines_callback = reinterpret_cast<konami_set_lines_func>(info->f); break;
		default: m6809_regs::set_info(konami, state, info->i, change_pc, konami_check_irq_lines); break;
	}
}

void konami_get_info(uint32_t state, cpu_info_value *info)
{
	switch (state)
	{
		case CPUINFO_INT_CONTEXT_SIZE: info->i = sizeof(konami_context); break;
		case CPUINFO_INT_INPUT_LINES: info->i = 2; break;
		case CPUINFO_INT_DEFAULT_IRQ_VECTOR: info->i = 0; break;
		case CPUINFO_INT_ENDIANNESS: info->i = 1; break;
		case CPUINFO_INT_CLOCK_DIVIDER: info->i = 1; break;
		case CPUINFO_INT_MIN_INSTRUCTION_BYTES: info->i = 1; break;
		case CPUINFO_INT_MAX_INSTRUCTION_BYTES: info->i = 4; break;
		case CPUINFO_INT_MIN_CYCLES: info->i = 1; break;
		case CPUINFO_INT_MAX_CYCLES: info->i = 13; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 8; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM: info->i = 16; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_DATA: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO: info->i = 0; break;
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_DATA:
		case CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_IO: info->i = 0; break;

		case CPUINFO_INT_INPUT_STATE + KONAMI_IRQ_LINE: info->i = konami.irq_state[KONAMI_IRQ_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + KONAMI_FIRQ_LINE: info->i = konami.irq_state[KONAMI_FIRQ_LINE]; break;
		case CPUINFO_INT_INPUT_STATE + LINE_NMI: info->i = konami.nmi_state; break;

		case CPUINFO_PTR_SET_INFO: info->f = cpuinfo_fct(konami_set_info); break;
		case CPUINFO_PTR_GET_CONTEXT: info->f = cpuinfo_fct(konami_get_context); break;
		case CPUINFO_PTR_SET_CONTEXT: info->f = cpuinfo_fct(konami_set_context); break;
		case CPUINFO_PTR_INIT: info->f = cpuinfo_fct(konami_init); break;
		case CPUINFO_PTR_RESET: info->f = cpuinfo_fct(konami_reset); break;
		case CPUINFO_PTR_EXIT: info->f = cpuinfo_fct(konami_exit); break;
		case CPUINFO_PTR_EXECUTE: info->f = cpuinfo_fct(konami_execute); break;
		case CPUINFO_PTR_BURN: info->f = nullptr; break;
		case CPUINFO_PTR_INSTRUCTION_COUNTER: info->p = &konami_icount; break;
		case KONAMI_SETLINES_CALLBACK: info->f = reinterpret_cast<genf *>(konami.konami_set_lines_callback); break;

		case CPUINFO_STR_NAME: info->s = const_cast<char *>("KONAMI"); break;
		case CPUINFO_STR_CORE_FAMILY: info->s = const_cast<char *>("KONAMI 5000x"); break;
		case CPUINFO_STR_CORE_VERSION: info->s = const_cast<char *>("1.0"); break;
		case CPUINFO_STR_CORE_FILE: info->s = const_cast<char *>("src/emu/cpu/konami/konami.cpp"); break;
		case CPUINFO_STR_CORE_CREDITS: info->s = const_cast<char *>(credits); break;
		default: m6809_regs::get_info(konami, state, info); break;
	}
}

CPU_TYPE_REGISTRATION(CPU_KONAMI, konami_get_info);
