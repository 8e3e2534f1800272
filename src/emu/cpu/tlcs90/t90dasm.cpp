// TLCS-90 instruction decoder and disassembler. Every byte is read through the program
// space's accessor. One-byte opcodes decode directly; the prefixes 0xE0-0xF7 name a
// memory operand (source or destination page) and 0xF8-0xFE a register (register
// page), after which the opcode byte selects the operation.
#include <cstdio>

#include "kivo.h"
#include "t90internal.h"

namespace {

t90_insn_record &I = t90_insn;

const char *const mnemonics[] = {
	"??", "nop", "ex", "exx", "ld", "ldw", "lda", "ldi", "ldir", "ldd", "lddr", "cpi", "cpir", "cpd", "cpdr",
	"push", "pop", "jp", "jr", "call", "callr", "ret", "reti", "halt", "di", "ei", "swi", "daa", "cpl", "neg",
	"ldar", "rcf", "scf", "ccf", "tset", "bit", "set", "res", "inc", "dec", "incx", "decx", "incw", "decw",
	"add", "adc", "sub", "sbc", "and", "xor", "or", "cp", "rlc", "rrc", "rl", "rr", "sla", "sra", "sll", "srl",
	"rld", "rrd", "djnz", "mul", "div"
};
const char *const conditions[] = { "f", "lt", "le", "ule", "ov", "mi", "z", "c", "", "ge", "gt", "ugt", "nov", "pl", "nz", "nc" };
const char *const reg8_names[] = { "b", "c", "d", "e", "h", "l", "a" };
const char *const reg16_names[] = { "bc", "de", "hl", "??", "ix", "iy", "sp", "af", "af'", "pc" };
const char *const internal_names[48] = {
	"P0", "P1", "P01CR/IRFL", "IRFH", "P2", "P2CR", "P3", "P3CR", "P4", "P4CR", "P5", "SMMOD", "P6", "P7", "P67CR", "SMCR",
	"P8", "P8CR", "WDMOD", "WDCR", "TREG0", "TREG1", "TREG2", "TREG3", "TCLK", "TFFCR", "TMOD", "TRUN", "CAP1L", "CAP1H", "CAP2L", "CAL2H",
	"TREG4L", "TREG4H", "TREG5L", "TREG5H", "T4MOD", "T4FFCR", "INTEL", "INTEH", "DMAEH", "SCMOD", "SCCR", "SCBUF", "BX", "BY", "ADREG", "ADMOD"
};

uint8_t next8()
{
	const uint8_t v = program_read_byte_8(I.addr);
	I.addr = (I.addr + 1) & 0xFFFF;
	return v;
}

uint16_t next16()
{
	const uint8_t lo = next8();
	return uint16_t(lo | (next8() << 8));
}

struct operand
{
	int mode;
	uint16_t r, rb;
};

const operand NONE = { MODE_NONE, 0, 0 };

void set(int op, int cycles, operand o1 = NONE, operand o2 = NONE)
{
	I.op = op;
	I.cyc_t = cycles;
	I.mode1 = o1.mode;
	I.r1 = o1.r;
	I.r1b = o1.rb;
	I.mode2 = o2.mode;
	I.r2 = o2.r;
	I.r2b = o2.rb;
}

void set2(int op, int taken, int not_taken, operand o1 = NONE, operand o2 = NONE)
{
	set(op, taken, o1, o2);
	I.cyc_f = not_taken;
}

void undefined() { set(O_UNK, 4); }

operand r8(int r) { return { MODE_R8, uint16_t(r), 0 }; }
operand r16(int r) { return { MODE_R16, uint16_t(r), 0 }; }
operand i8(uint8_t n) { return { MODE_I8, n, 0 }; }
operand i16(uint16_t n) { return { MODE_I16, n, 0 }; }
operand bitno(int b) { return { MODE_BIT, uint16_t(b), 0 }; }
operand cc(int c) { return { MODE_CC, uint16_t(c), 0 }; }
operand direct(uint8_t n) { return { MODE_MI16, uint16_t(0xFF00 | n), 0 }; }

constexpr int A_REG = 6, HL_REG = 2;

// Registers whose 16-bit index is a pair: all but 3 ("??").
bool pair_index(int r) { return r != 3 && r <= 6; }

void decode_one_byte(uint8_t op)
{
	const int lo3 = op & 7;
	switch (op)
	{
		case 0x00: set(O_NOP, 4); return;
		case 0x01: set(O_HALT, 8); return;
		case 0x02: set(O_DI, 4); return;
		case 0x03: set(O_EI, 4); return;
		case 0x07: set2(O_INCX, 20, 12, direct(next8())); return;
		case 0x08: set(O_EX, 4, r16(1), r16(2)); return;
		case 0x09: set(O_EX, 4, r16(7), r16(8)); return;
		case 0x0A: set(O_EXX, 4); return;
		case 0x0B: set(O_DAA, 8, r8(A_REG)); return;
		case 0x0C: set(O_RCF, 4); return;
		case 0x0D: set(O_SCF, 4); return;
		case 0x0E: set(O_CCF, 4); return;
		case 0x0F: set2(O_DECX, 20, 12, direct(next8())); return;
		case 0x10: set(O_CPL, 4, r8(A_REG)); return;
		case 0x11: set(O_NEG, 4, r8(A_REG)); return;
		case 0x12: set(O_MUL, 32, r16(HL_REG), i8(next8())); return;
		case 0x13: set(O_DIV, 32, r16(HL_REG), i8(next8())); return;
		case 0x14: case 0x15: case 0x16: set(O_ADD | O_16, 12, r16(op - 0x10), i16(next16())); return;
		case 0x17: set(O_LDAR, 16, r16(HL_REG), { MODE_D16, next16(), 0 }); return;
		// DJNZ not taken costs a fixed 12
		case 0x18: set2(O_DJNZ, 20, 12, { MODE_D8, next8(), 0 }); return;
		case 0x19: set2(O_DJNZ | O_16, 20, 12, r16(0), { MODE_D8, next8(), 0 }); return;
		case 0x1A: set2(O_JP, 16, 16, cc(8), i16(next16())); return;
		case 0x1B: set2(O_JR | O_16, 20, 20, cc(8), { MODE_D16, next16(), 0 }); return;
		case 0x1C: set2(O_CALL, 28, 28, cc(8), i16(next16())); return;
		case 0x1D: set(O_CALLR, 32, { MODE_D16, next16(), 0 }); return;
		case 0x1E: set2(O_RET, 20, 20, cc(8)); return;
		case 0x1F: set(O_RETI, 28); return;
		case 0x27: set(O_LD, 16, r8(A_REG), direct(next8())); return;
		case 0x2F: set(O_LD, 16, direct(next8()), r8(A_REG)); return;
		case 0x37: { const operand m = direct(next8()); set(O_LD, 20, m, i8(next8())); return; }
		case 0x3F: { const operand m = direct(next8()); set(O_LDW, 28, m, i16(next16())); return; }
		case 0x47: set(O_LD | O_16, 20, r16(HL_REG), direct(next8())); return;
		case 0x4F: set(O_LD | O_16, 20, direct(next8()), r16(HL_REG)); return;
		case 0x56: set(O_PUSH, 16, r16(7)); return;
		case 0x5E: set(O_POP, 20, r16(7)); return;
		case 0x87: set(O_INC, 20, direct(next8())); return;
		case 0x8F: set(O_DEC, 20, direct(next8())); return;
		case 0x97: set(O_INCW, 28, direct(next8())); return;
		case 0x9F: set(O_DECW, 28, direct(next8())); return;
		case 0xFF: set(O_SWI, 40); return;
		default: break;
	}
	switch (op >> 3)
	{
		case 0x20 >> 3: if (lo3 != 7) { set(O_LD, 4, r8(A_REG), r8(lo3)); return; } break;
		case 0x28 >> 3: if (lo3 != 7) { set(O_LD, 4, r8(lo3), r8(A_REG)); return; } break;
		case 0x30 >> 3: if (lo3 != 7) { set(O_LD, 8, r8(lo3), i8(next8())); return; } break;
		case 0x38 >> 3: if (pair_index(lo3)) { set(O_LD | O_16, 12, r16(lo3), i16(next16())); return; } break;
		case 0x40 >> 3: if (pair_index(lo3)) { set(O_LD | O_16, 8, r16(HL_REG), r16(lo3)); return; } break;
		case 0x48 >> 3: if (pair_index(lo3)) { set(O_LD | O_16, 8, r16(lo3), r16(HL_REG)); return; } break;
		case 0x50 >> 3: if (pair_index(lo3) && lo3 != 6) { set(O_PUSH, 16, r16(lo3)); return; } break;
		case 0x58 >> 3: if (pair_index(lo3) && lo3 != 6) { set(O_POP, 20, r16(lo3)); return; } break;
		case 0x60 >> 3: set(O_ADD + lo3, 16, r8(A_REG), direct(next8())); return;
		case 0x68 >> 3: set(O_ADD + lo3, 8, r8(A_REG), i8(next8())); return;
		case 0x70 >> 3: set((O_ADD + lo3) | O_16, 20, r16(HL_REG), direct(next8())); return;
		case 0x78 >> 3: set((O_ADD + lo3) | O_16, 12, r16(HL_REG), i16(next16())); return;
		case 0x80 >> 3: if (lo3 != 7) { set(O_INC, 4, r8(lo3)); return; } break;
		case 0x88 >> 3: if (lo3 != 7) { set(O_DEC, 4, r8(lo3)); return; } break;
		case 0x90 >> 3: if (pair_index(lo3)) { set(O_INC | O_16, 8, r16(lo3)); return; } break;
		case 0x98 >> 3: if (pair_index(lo3)) { set(O_DEC | O_16, 8, r16(lo3)); return; } break;
		case 0xA0 >> 3: set(O_RLC + lo3, 4, r8(A_REG)); return;
		case 0xA8 >> 3: set(O_BIT, 16, bitno(lo3), direct(next8())); return;
		case 0xB0 >> 3: set(O_RES, 24, bitno(lo3), direct(next8())); return;
		case 0xB8 >> 3: set(O_SET, 24, bitno(lo3), direct(next8())); return;
		case 0xC0 >> 3: case 0xC8 >> 3: set2(O_JR, 16, 8, cc(op - 0xC0), { MODE_D8, next8(), 0 }); return;
		default: break;
	}
	undefined();
}

// The memory operand of a page prefix and the extra cycles of its kind: (gg), (mn),
// (n), (gg+d), (HL+A).
enum { PAGE_GG, PAGE_MN, PAGE_N, PAGE_GGD, PAGE_HLA };
const int page_extra[] = { 0, 8, 4, 8, 16 };

struct page
{
	int kind;
	operand memory;   // the memory operand
	operand target;   // the address itself (LDA, JP, CALL)
};

page read_page(uint8_t prefix)
{
	const int low = prefix & 7;
	if (prefix >= 0xF0)
	{
		// F0-F3 and F4-F7: (IX+d), (IY+d), (SP+d), (HL+A)
		if ((low & 3) == 3)
			return { PAGE_HLA, { MODE_MR16R8, HL_REG, A_REG }, { MODE_R16R8, HL_REG, A_REG } };
		const uint8_t d = next8();
		const uint16_t r = uint16_t(4 + (low & 3));
		return { PAGE_GGD, { MODE_MR16D8, r, d }, { MODE_R16D8, r, d } };
	}
	if (low == 3)
	{
		const uint16_t mn = next16();
		return { PAGE_MN, { MODE_MI16, mn, 0 }, i16(mn) };
	}
	if (low == 7)
		return { PAGE_N, direct(next8()), NONE };
	return { PAGE_GG, { MODE_MR16, uint16_t(low), 0 }, r16(low) };
}

// Source-memory pages: E0-E7, F0-F3.
void decode_source(const page &p, uint8_t op)
{
	const operand m = p.memory;
	const int x = page_extra[p.kind];
	const bool has_n = p.kind != PAGE_N;   // forms the one-byte (n) opcodes already give
	const int lo3 = op & 7;
	switch (op >> 3)
	{
		case 0x10 >> 3:
			if (op == 0x10 || op == 0x11) { set(op == 0x10 ? O_RLD : O_RRD, 24 + x, m); return; }
			if (op == 0x12 || op == 0x13) { set(op == 0x12 ? O_MUL : O_DIV, 36 + x, r16(HL_REG), m); return; }
			if (op >= 0x14 && op <= 0x16) { set(O_ADD | O_16, 16 + x, r16(op - 0x10), m); return; }
			break;
		case 0x18 >> 3: set(O_TSET, 24 + x, bitno(lo3), m); return;
		case 0x28 >> 3: if (lo3 != 7) { set(O_LD, 12 + x, r8(lo3), m); return; } break;
		case 0x48 >> 3: if (pair_index(lo3)) { set(O_LD | O_16, 16 + x, r16(lo3), m); return; } break;
		case 0x50 >> 3: if (pair_index(lo3)) { set(O_EX, 28 + x, m, r16(lo3)); return; } break;
		case 0x60 >> 3: if (has_n) { set(O_ADD + lo3, 12 + x, r8(A_REG), m); return; } break;
		case 0x70 >> 3: if (has_n) { set((O_ADD + lo3) | O_16, 16 + x, r16(HL_REG), m); return; } break;
		case 0x80 >> 3: if (has_n && lo3 == 7) { set(O_INC, 16 + x, m); return; } break;
		case 0x88 >> 3: if (has_n && lo3 == 7) { set(O_DEC, 16 + x, m); return; } break;
		case 0x90 >> 3: if (has_n && lo3 == 7) { set(O_INCW, 24 + x, m); return; } break;
		case 0x98 >> 3: if (has_n && lo3 == 7) { set(O_DECW, 24 + x, m); return; } break;
		case 0xA0 >> 3: set(O_RLC + lo3, 16 + x, m); return;
		case 0xA8 >> 3: if (has_n) { set(O_BIT, 12 + x, bitno(lo3), m); return; } break;
		case 0xB0 >> 3: if (has_n) { set(O_RES, 20 + x, bitno(lo3), m); return; } break;
		case 0xB8 >> 3: if (has_n) { set(O_SET, 20 + x, bitno(lo3), m); return; } break;
		default: break;
	}
	undefined();
}

// Destination-memory pages: E8-EF, F4-F7.
void decode_destination(const page &p, uint8_t op)
{
	const operand m = p.memory;
	const int x = page_extra[p.kind];
	const bool has_n = p.kind != PAGE_N;
	const int lo3 = op & 7;
	switch (op >> 3)
	{
		case 0x20 >> 3: if (lo3 != 7) { set(O_LD, 12 + x, m, r8(lo3)); return; } break;
		case 0x30 >> 3: if (op == 0x37 && has_n) { set(O_LD, 16 + x, m, i8(next8())); return; } break;
		case 0x38 >> 3:
			if (op == 0x3F && has_n) { set(O_LDW, 24 + x, m, i16(next16())); return; }
			if (pair_index(lo3) && (p.kind == PAGE_GGD || p.kind == PAGE_HLA)) { set(O_LDA, 12 + x, r16(lo3), p.target); return; }
			break;
		case 0x40 >> 3: if (pair_index(lo3)) { set(O_LD | O_16, 16 + x, m, r16(lo3)); return; } break;
		case 0x68 >> 3: set(O_ADD + lo3, (O_ADD + lo3 == O_CP ? 16 : 20) + x, m, i8(next8())); return;
		case 0xC0 >> 3: case 0xC8 >> 3: if (has_n) { set2(O_JP, 16 + x, 12 + x, cc(op - 0xC0), p.target); return; } break;
		case 0xD0 >> 3: case 0xD8 >> 3: if (has_n) { set2(O_CALL, 28 + x, 12 + x, cc(op - 0xD0), p.target); return; } break;
		default: break;
	}
	undefined();
}

// Register pages: F8-FE, g = prefix - 0xF8.
void decode_register(int g, uint8_t op)
{
	const int lo3 = op & 7;
	switch (op >> 3)
	{
		case 0x10 >> 3:
			if (op == 0x12 || op == 0x13) { set(op == 0x12 ? O_MUL : O_DIV, 36, r16(HL_REG), r8(g)); return; }
			if (op >= 0x14 && op <= 0x16) { set(O_ADD | O_16, 16, r16(op - 0x10), r16(g)); return; }
			break;
		case 0x18 >> 3: set(O_TSET, 16, bitno(lo3), r8(g)); return;
		case 0x30 >> 3: if (lo3 != 7) { set(O_LD, 8, r8(lo3), r8(g)); return; } break;
		case 0x38 >> 3: if (pair_index(lo3)) { set(O_LD | O_16, 12, r16(lo3), r16(g)); return; } break;
		case 0x58 >> 3: if (g == 6) { set2(O_LDI + lo3, 36, 28); return; } break;
		case 0x60 >> 3: set(O_ADD + lo3, 8, r8(A_REG), r8(g)); return;
		case 0x68 >> 3: set(O_ADD + lo3, 12, r8(g), i8(next8())); return;
		case 0x70 >> 3: set((O_ADD + lo3) | O_16, 16, r16(HL_REG), r16(g)); return;
		case 0xA0 >> 3: set(O_RLC + lo3, 8, r8(g)); return;
		case 0xA8 >> 3: set(O_BIT, 8, bitno(lo3), r8(g)); return;
		case 0xB0 >> 3: set(O_RES, 8, bitno(lo3), r8(g)); return;
		case 0xB8 >> 3: set(O_SET, 8, bitno(lo3), r8(g)); return;
		case 0xD0 >> 3: case 0xD8 >> 3: if (g == 6) { set2(O_RET, 28, 12, cc(op - 0xD0)); return; } break;
		default: break;
	}
	undefined();
}

}   // anonymous namespace

void t90_decode()
{
	const uint8_t b0 = next8();
	if (b0 < 0xE0 || b0 == 0xFF)
	{
		decode_one_byte(b0);
		return;
	}
	if (b0 >= 0xF8)
	{
		decode_register(b0 - 0xF8, next8());
		return;
	}
	const page p = read_page(b0);
	const uint8_t op = next8();
	const bool source = (b0 <= 0xE7) || (b0 >= 0xF0 && b0 <= 0xF3);
	if (source)
		decode_source(p, op);
	else
		decode_destination(p, op);
}

namespace {

int dasm_operand(char *buffer, size_t size, uint32_t next_pc, const char *prefix, int mode, uint16_t r, uint16_t rb)
{
	const char *const r8name = (r < 7) ? reg8_names[r] : "??";
	const char *const r16name = (r < 10) ? reg16_names[r] : "??";
	const char *const rb8name = (rb < 7) ? reg8_names[rb] : "??";
	const char sign = rb < 0x80 ? '+' : '-';
	const unsigned offset = rb < 0x80 ? rb : 0x100 - rb;
	switch (mode)
	{
		case MODE_NONE: buffer[0] = 0; return 0;
		case MODE_BIT: return snprintf(buffer, size, "%s%d", prefix, r);
		case MODE_CC: return snprintf(buffer, size, "%s%s", prefix, conditions[r & 15]);
		case MODE_I8: return snprintf(buffer, size, "%s$%02X", prefix, r);
		case MODE_D8: return snprintf(buffer, size, "%s$%04X", prefix, unsigned(next_pc + int8_t(r)) & 0xFFFF);
		case MODE_R8: return snprintf(buffer, size, "%s%s", prefix, r8name);
		case MODE_I16: return snprintf(buffer, size, "%s$%04X", prefix, r);
		// the target as execution reaches it: the next instruction's address + cd
		case MODE_D16: return snprintf(buffer, size, "%s$%04X", prefix, unsigned(next_pc + r) & 0xFFFF);
		case MODE_R16: return snprintf(buffer, size, "%s%s", prefix, r16name);
		case MODE_MI16:
			if (r >= 0xFFC0 && r <= 0xFFEF)
				return snprintf(buffer, size, "%s(%s)", prefix, internal_names[r - 0xFFC0]);
			return snprintf(buffer, size, "%s($%04X)", prefix, r);
		case MODE_MR16: return snprintf(buffer, size, "%s(%s)", prefix, r16name);
		case MODE_MR16D8: return snprintf(buffer, size, "%s(%s%c$%02X)", prefix, r16name, sign, offset);
		case MODE_MR16R8: return snprintf(buffer, size, "%s(%s+%s)", prefix, r16name, rb8name);
		case MODE_R16D8: return snprintf(buffer, size, "%s%s%c$%02X", prefix, r16name, sign, offset);
		case MODE_R16R8: return snprintf(buffer, size, "%s%s+%s", prefix, r16name, rb8name);
		default:
			fatalerror("%04x: unimplemented addr mode = %d\n", unsigned(activecpu_get_info_int(CPUINFO_INT_PC)) & 0xFFFF, mode);
	}
}

}   // anonymous namespace

unsigned t90_dasm(char *buffer, uint32_t pc)
{
	I.addr = pc & 0xFFFF;
	t90_decode();
	const uint32_t next_pc = I.addr;
	const unsigned length = (I.addr - pc) & 0xFFFF;
	constexpr size_t SIZE = 64;
	int n = snprintf(buffer, SIZE, "%-5s", mnemonics[I.op & 0x7F]);
	const int first = dasm_operand(buffer + n, SIZE - n, next_pc, " ", I.mode1, I.r1, I.r1b);
	n += first;
	dasm_operand(buffer + n, SIZE - n, next_pc, first < 2 ? "" : ",", I.mode2, I.r2, I.r2b);
	return length | 0x80000000u;
}
