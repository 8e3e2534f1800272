// Instruction semantics from a table of cases (bytes written here, values from the
// instruction set's rules), the edge cases of the arithmetic, banked operands, the
// instructions this core executes that would otherwise end a run, and the fatal errors.
#include "t90test.h"

#include "cpuintrf.h"

namespace {

constexpr int PC_REL = -1;
constexpr int S = 0x80, Z = 0x40, IF = 0x20, H = 0x10, X = 0x08, V = 0x04, N = 0x02, C = 0x01;

struct t90_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	t90_values regs;
	t90_values mem;
	t90_values expect;
	t90_values expect_mem;
	int cycles;
	int steps = 1;
};

const t90_case cases[] = {
	{ "daa after 0x9A", { 0x0B }, { { T90_AF, 0x9A00 } }, {}, { { T90_AF, 0x0000 | Z | V | X | C | H } }, {}, 8 },
	{ "daa after 0x15+0x27", { 0x0B }, { { T90_AF, 0x3C00 } }, {}, { { T90_AF, 0x4200 | V | H } }, {}, 8 },
	{ "daa after subtract", { 0x0B }, { { T90_AF, 0x2D00 | N | H } }, {}, { { T90_AF, 0x2700 | N | V } }, {}, 8 },
	{ "div hl,0", { 0x13, 0x00 }, { { T90_HL, 0x1234 } }, {}, { { T90_HL, 0x34ED }, { T90_AF, V } }, {}, 32 },
	{ "div hl,2 overflows", { 0x13, 0x02 }, { { T90_HL, 0x0200 }, { T90_AF, 0x00FF & ~V } }, {}, { { T90_HL, 0x0000 }, { T90_AF, 0x00FF } }, {}, 32 },
	{ "div hl,7", { 0x13, 0x07 }, { { T90_HL, 50000 % 65536 }, { T90_AF, V } }, {}, { { T90_HL, ((50000 % 7) << 8) | ((50000 / 7) & 0xFF) }, { T90_AF, V } }, {}, 32 },
	{ "mul hl,n", { 0x12, 0xFB }, { { T90_HL, 0x77FA } }, {}, { { T90_HL, 0xFA * 0xFB } }, {}, 32 },
	{ "neg 0x80", { 0x11 }, { { T90_AF, 0x8000 | IF } }, {}, { { T90_AF, 0x8000 | IF | S | V | N | X | C } }, {}, 4 },
	{ "neg 0", { 0x11 }, { { T90_AF, 0x00FF } }, {}, { { T90_AF, 0x0000 | IF | Z | N } }, {}, 4 },
	{ "neg 1", { 0x11 }, { { T90_AF, 0x0100 } }, {}, { { T90_AF, 0xFF00 | S | N | X | C | H } }, {}, 4 },
	{ "cpl", { 0x10 }, { { T90_AF, 0x5A00 | C } }, {}, { { T90_AF, 0xA500 | C | H | N } }, {}, 4 },
	{ "inc (n) from 0xff", { 0x87, 0x40 }, { { T90_AF, C } }, { { 0xFF40, 0xFF } }, { { T90_AF, Z | H | X | C } }, { { 0xFF40, 0x00 } }, 20 },
	{ "dec (n) from 1", { 0x8F, 0x40 }, {}, { { 0xFF40, 0x01 } }, { { T90_AF, Z | N | X } }, { { 0xFF40, 0x00 } }, 20 },
	{ "inc b to 0x80", { 0x80 }, { { T90_BC, 0x7F00 } }, {}, { { T90_BC, 0x8000 }, { T90_AF, S | H | V } }, {}, 4 },
	{ "incx with X clear", { 0x07, 0x40 }, { { T90_AF, 0x00F7 } }, { { 0xFF40, 0x10 } }, { { T90_AF, 0x00F7 } }, { { 0xFF40, 0x10 } }, 12 },
	{ "incx with X set", { 0x07, 0x40 }, { { T90_AF, X } }, { { 0xFF40, 0x10 } }, { { T90_AF, 0 } }, { { 0xFF40, 0x11 } }, 20 },
	{ "decx with X set", { 0x0F, 0x40 }, { { T90_AF, X } }, { { 0xFF40, 0x01 } }, { { T90_AF, Z | N | X } }, { { 0xFF40, 0x00 } }, 20 },
	// EX AF,AF'; POP AF (I set); EX AF,AF': F keeps the current I
	{ "ex af,af' keeps I", { 0x09, 0x5E, 0x09, 0x09 }, { { T90_AF, 0x2201 } }, { { 0xF000, IF }, { 0xF001, 0x11 } }, { { T90_AF, 0x2200 | IF | C } }, {}, 28, 3 },
	{ "af' holds the old af", { 0x09, 0x5E, 0x09, 0x09 }, { { T90_AF, 0x2201 } }, { { 0xF000, IF }, { 0xF001, 0x11 } }, { { T90_AF, 0x1100 | IF } }, {}, 32, 4 },
	{ "add hl,bc keeps S Z V", { 0xF8, 0x70 }, { { T90_HL, 0xFFFF }, { T90_BC, 0x0001 }, { T90_AF, S | V } }, {}, { { T90_HL, 0 }, { T90_AF, S | V | X | C | H } }, {}, 16 },
	{ "add hl,mn recomputes", { 0x78, 0x01, 0x00 }, { { T90_HL, 0xFFFF }, { T90_AF, S | V } }, {}, { { T90_HL, 0 }, { T90_AF, Z | X | C | H } }, {}, 12 },
	{ "sub hl,de borrows", { 0xF9, 0x72 }, { { T90_HL, 0x1000 }, { T90_DE, 0x1001 } }, {}, { { T90_HL, 0xFFFF }, { T90_AF, S | N | X | C | H } }, {}, 16 },
	{ "cp a,n", { 0x6F, 0x80 }, { { T90_AF, 0x7F00 } }, {}, { { T90_AF, 0x7F00 | S | N | X | C | V } }, {}, 8 },
	{ "adc a,n", { 0x69, 0x7F }, { { T90_AF, 0x0000 | C } }, {}, { { T90_AF, 0x8000 | S | H | V } }, {}, 8 },
	{ "and a,n", { 0x6C, 0x0F }, { { T90_AF, 0x3300 | C } }, {}, { { T90_AF, 0x0300 | H | V } }, {}, 8 },
	{ "xor a,a", { 0xFE, 0x65 }, { { T90_AF, 0x5500 | IF | C } }, {}, { { T90_AF, 0x0000 | IF | Z | V } }, {}, 8 },
	{ "rlc a one byte", { 0xA0 }, { { T90_AF, 0x8000 | Z | N } }, {}, { { T90_AF, 0x0100 | Z | X | C } }, {}, 4 },
	{ "rlc a two bytes", { 0xFE, 0xA0 }, { { T90_AF, 0x4000 | S | V } }, {}, { { T90_AF, 0x8000 | S | V } }, {}, 8 },
	{ "rlc b", { 0xF8, 0xA0 }, { { T90_BC, 0x8000 }, { T90_AF, S | V } }, {}, { { T90_BC, 0x0100 }, { T90_AF, X | C } }, {}, 8 },
	{ "srl (hl)", { 0xE2, 0xA7 }, { { T90_HL, 0x2000 } }, { { 0x2000, 0x01 } }, { { T90_AF, Z | V | X | C } }, { { 0x2000, 0x00 } }, 16 },
	{ "rld", { 0xE2, 0x10 }, { { T90_HL, 0x2000 }, { T90_AF, 0x1200 | C } }, { { 0x2000, 0x34 } }, { { T90_AF, 0x1300 | C } }, { { 0x2000, 0x42 } }, 24 },
	{ "rrd", { 0xE2, 0x11 }, { { T90_HL, 0x2000 }, { T90_AF, 0x1200 } }, { { 0x2000, 0x34 } }, { { T90_AF, 0x1400 | V } }, { { 0x2000, 0x23 } }, 24 },
	{ "bit 7,b", { 0xF8, 0xAF }, { { T90_BC, 0x8000 }, { T90_AF, C } }, {}, { { T90_AF, S | H | C } }, {}, 8 },
	{ "bit 0,b clear", { 0xF8, 0xA8 }, { { T90_BC, 0xFE00 } }, {}, { { T90_AF, Z | V | H } }, {}, 8 },
	{ "tset 3,(hl)", { 0xE2, 0x1B }, { { T90_HL, 0x2000 } }, { { 0x2000, 0x01 } }, { { T90_AF, Z | V | H } }, { { 0x2000, 0x09 } }, 24 },
	{ "set and res", { 0xB8, 0x40, 0xB7, 0x40 }, {}, { { 0xFF40, 0x80 } }, {}, { { 0xFF40, 0x01 } }, 48, 2 },
	{ "scf ccf rcf", { 0x0D, 0x0E }, { { T90_AF, S | N } }, {}, { { T90_AF, S | H } }, {}, 8, 2 },
	{ "ld b,(hl+a) with a = 0xff", { 0xF3, 0x28 }, { { T90_HL, 0x2000 }, { T90_AF, 0xFF00 } }, { { 0x1FFF, 0x5A } }, { { T90_BC, 0x5A00 } }, {}, 28 },
	{ "ld b,(ix-5)", { 0xF0, 0xFB, 0x28 }, { { T90_IX, 0x2005 } }, { { 0x2000, 0x77 } }, { { T90_BC, 0x7700 } }, {}, 20 },
	{ "lda bc,ix-0x80", { 0xF4, 0x80, 0x38 }, { { T90_IX, 0x2000 } }, {}, { { T90_BC, 0x1F80 } }, {}, 20 },
	{ "lda hl,hl+a", { 0xF7, 0x3A }, { { T90_HL, 0x2000 }, { T90_AF, 0x0300 } }, {}, { { T90_HL, 0x2003 } }, {}, 28 },
	{ "ldw (hl),mn", { 0xEA, 0x3F, 0x34, 0x12 }, { { T90_HL, 0x2000 } }, {}, {}, { { 0x2000, 0x34 }, { 0x2001, 0x12 } }, 24 },
	{ "ex (sp),hl", { 0xE6, 0x52 }, { { T90_HL, 0x1234 } }, { { 0xF000, 0x78 }, { 0xF000 + 1, 0x56 } }, { { T90_HL, 0x5678 } }, { { 0xF000, 0x34 }, { 0xF000 + 1, 0x12 } }, 28 },
	{ "exx", { 0x0A, 0x0A }, { { T90_BC, 0x1111 } }, {}, { { T90_BC, 0x1111 } }, {}, 8, 2 },
	{ "push pop", { 0x50, 0x5A }, { { T90_BC, 0xBEEF } }, {}, { { T90_HL, 0xBEEF }, { T90_SP, 0xF000 } }, { { 0xF000 - 2, 0xEF }, { 0xF000 - 1, 0xBE } }, 36, 2 },
	{ "incw (n) 0x7fff", { 0x97, 0x40 }, {}, { { 0xFF40, 0xFF }, { 0xFF41, 0x7F } }, { { T90_AF, S | V | H } }, { { 0xFF40, 0x00 }, { 0xFF41, 0x80 } }, 28 },
	{ "decw (n) to 0", { 0x9F, 0x40 }, { { T90_AF, C } }, { { 0xFF40, 0x01 }, { 0xFF41, 0x00 } }, { { T90_AF, Z | X | N | C } }, { { 0xFF40, 0x00 } }, 28 },
	{ "inc bc wraps", { 0x90 }, { { T90_BC, 0xFFFF }, { T90_AF, S | C } }, {}, { { T90_BC, 0 }, { T90_AF, S | C | X } }, {}, 8 },
	{ "dec de", { 0x99 }, { { T90_DE, 0x0001 }, { T90_AF, X } }, {}, { { T90_DE, 0 }, { T90_AF, X } }, {}, 8 },
	{ "ldir", { 0xFE, 0x59 }, { { T90_HL, 0x2000 }, { T90_DE, 0x3000 }, { T90_BC, 2 } }, { { 0x2000, 0x11 }, { 0x2001, 0x22 } }, { { T90_BC, 0 }, { T90_HL, 0x2002 }, { T90_DE, 0x3002 }, { PC_REL, 2 } }, { { 0x3000, 0x11 }, { 0x3001, 0x22 } }, 36 + 28, 2 },
	{ "lddr", { 0xFE, 0x5B }, { { T90_HL, 0x2001 }, { T90_DE, 0x3001 }, { T90_BC, 2 } }, { { 0x2000, 0x11 }, { 0x2001, 0x22 } }, { { T90_HL, 0x1FFF }, { T90_DE, 0x2FFF } }, { { 0x3000, 0x11 }, { 0x3001, 0x22 } }, 36 + 28, 2 },
	{ "cpir repeats past a match", { 0xFE, 0x5D }, { { T90_HL, 0x2000 }, { T90_BC, 3 }, { T90_AF, 0x1100 } }, { { 0x2000, 0x11 } }, { { T90_BC, 0 }, { T90_HL, 0x2003 }, { PC_REL, 2 } }, {}, 36 + 36 + 28, 3 },
	{ "cpd", { 0xFE, 0x5E }, { { T90_HL, 0x2000 }, { T90_BC, 2 }, { T90_AF, 0x1100 } }, { { 0x2000, 0x11 } }, { { T90_BC, 1 }, { T90_HL, 0x1FFF }, { T90_AF, 0x1100 | Z | N | V } }, {}, 36 },
	{ "cpdr", { 0xFE, 0x5F }, { { T90_HL, 0x2001 }, { T90_BC, 2 }, { T90_AF, 0x1100 } }, {}, { { T90_BC, 0 }, { T90_HL, 0x1FFF } }, {}, 36 + 28, 2 },
	{ "djnz taken", { 0x18, 0xFE }, { { T90_BC, 0x0200 } }, {}, { { T90_BC, 0x0100 }, { PC_REL, 0 } }, {}, 20 },
	{ "djnz not taken", { 0x18, 0xFE }, { { T90_BC, 0x0100 } }, {}, { { T90_BC, 0x0000 }, { PC_REL, 2 } }, {}, 12 },
	{ "djnz bc not taken", { 0x19, 0xFE }, { { T90_BC, 0x0001 } }, {}, { { T90_BC, 0 }, { PC_REL, 2 } }, {}, 12 },
	{ "jr z not taken", { 0xC6, 0x10 }, {}, {}, { { PC_REL, 2 } }, {}, 8 },
	{ "jr lt taken", { 0xC1, 0x10 }, { { T90_AF, S } }, {}, { { PC_REL, 0x12 } }, {}, 16 },
	{ "jr.16 to the next instruction + cd", { 0x1B, 0x00, 0x01 }, {}, {}, { { PC_REL, 0x103 } }, {}, 20 },
	{ "callr", { 0x1D, 0xFD, 0xFF }, {}, {}, { { PC_REL, 0 }, { T90_SP, 0xF000 - 2 } }, { { 0xF000 - 2, 0x03 }, { 0xF000 - 1, 0x10 } }, 32 },
	{ "ldar", { 0x17, 0x10, 0x00 }, {}, {}, { { T90_HL, 0x1013 } }, {}, 16 },
	{ "call with an sp-based target", { 0xF6, 0x00, 0xD8 }, {}, { { 0xF000 - 2, 0xFF } }, { { T90_PC, 0xF000 - 2 } }, { { 0xF000 - 2, 0x03 }, { 0xF000 - 1, 0x10 } }, 36 },
	{ "jp z not taken", { 0xEB, 0x00, 0x20, 0xC6 }, {}, {}, { { PC_REL, 4 } }, {}, 20 },
	{ "ret cc taken", { 0xFE, 0xDE }, { { T90_SP, 0xF000 - 2 } }, { { 0xF000 - 2, 0x00 }, { 0xF000 - 1, 0x30 } }, { { T90_PC, 0x3000 } }, {}, 28 },
	{ "reti", { 0x1F }, { { T90_SP, 0xF000 - 4 } }, { { 0xF000 - 4, IF | C }, { 0xF000 - 3, 0x42 }, { 0xF000 - 2, 0x00 }, { 0xF000 - 1, 0x30 } }, { { T90_PC, 0x3000 }, { T90_AF, 0x4200 | IF | C } }, {}, 28 },
	{ "swi", { 0xFF }, { { T90_AF, 0x4200 | IF } }, {}, { { T90_PC, 0x0010 }, { T90_AF, 0x4200 } }, { { 0xF000 - 2, 0x01 }, { 0xF000 - 1, 0x10 }, { 0xF000 - 4, IF }, { 0xF000 - 3, 0x42 } }, 80 },
};

}   // namespace

TEST_F(T90Test, InstructionCases)
{
	machine();
	for (const t90_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		memset(m->ram(), 0, 0xFEC0);
		for (const auto &b : c.mem)
			m->poke8(uint32_t(b.first), uint8_t(b.second));
		int cycles = run_code(c.bytes, c.regs, 0);
		for (const auto &b : c.mem)
			m->poke8(uint32_t(b.first), uint8_t(b.second));
		for (int s = 0; s < c.steps; s++)
			cycles += m->run_cycles(1);
		EXPECT_EQ(cycles, c.cycles);
		for (const auto &e : c.expect)
		{
			if (e.first == PC_REL)
				EXPECT_EQ(reg(T90_PC), (CODE + e.second) & 0xFFFF) << "PC";
			else
				EXPECT_EQ(reg(e.first), e.second) << "register " << e.first;
		}
		for (const auto &b : c.expect_mem)
			EXPECT_EQ(m->peek8(uint32_t(b.first)), b.second) << "byte at " << std::hex << b.first;
	}
}

TEST_F(T90Test, BankedIndexOperands)
{
	machine();
	// BX = 3: LD BC,(IX) with IX = 0xFFFF reads 0x3FFFF, then wraps inside the bank to 0x30000
	m->poke8(0x3FFFF, 0x34);
	m->poke8(0x30000, 0x12);
	m->poke8(0x40000, 0x99);
	run_code({ 0xE4, 0x48 }, { { T90_IX, 0xFFFF } }, 0);
	write_register(0xFFEC, 0x03);
	cpuintrf_push_context(0);
	EXPECT_EQ(program_read_byte_8(0xFFEC), 0xF3);
	cpuintrf_pop_context();
	EXPECT_EQ(m->run_cycles(1), 16);
	EXPECT_EQ(reg(T90_BC), 0x1234);
	// BY = 5: LD (IY+2),A writes into bank 5; (HL+A) never uses a bank
	m->set_reg(T90_A, 0x5A);
	m->set_reg(T90_IY, 0x1000);
	write_register(0xFFED, 0x05);
	const uint8_t store[] = { 0xF5, 0x02, 0x26 };
	m->load(0x1100, store, 3);
	m->set_pc(0x1100);
	EXPECT_EQ(m->run_cycles(1), 20);
	EXPECT_EQ(m->peek8(0x51002), 0x5A);
	EXPECT_EQ(m->peek8(0x1002), 0x00);
}

TEST_F(T90Test, HaltRestsUntilAnInterrupt)
{
	machine();
	run_code({ 0x01, 0x00 }, {}, 1);
	EXPECT_EQ(reg(T90_PC), CODE);
	EXPECT_EQ(m->run_cycles(40), 40);                 // five more HALTs of 8
	EXPECT_EQ(reg(T90_PC), CODE);
	// an NMI ends it: the pushed address is the one after HALT
	m->set_input_line(LINE_NMI, 1);
	EXPECT_EQ(reg(T90_PC), T90_NMI_VECTOR);
	EXPECT_EQ(m->peek8(STACK - 2) | (m->peek8(STACK - 1) << 8), CODE + 1);
}

TEST_F(T90Test, UndefinedOpcodesAndRegistersEndTheRun)
{
	machine();
	const struct { std::vector<uint8_t> bytes; const char *message; } cases[] = {
		{ { 0x04 }, "1001: unimplemented opcode, op=00" },
		{ { 0xE3, 0x34, 0x12, 0x00 }, "1004: unimplemented opcode, op=00" },
		{ { 0xFB, 0x38 }, "1002: unimplemented r16 register index = 3" },
	};
	for (const auto &c : cases)
	{
		run_code(c.bytes, {}, 0);
		EXPECT_FATAL(*m, m->run_cycles(1), c.message);
	}
}
