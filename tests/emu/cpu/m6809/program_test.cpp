// A self-checking 6809 program built with the test encoder: every instruction group
// and every indexed form, each result compared by the program itself (a wrong one
// jumps to a failure routine). It stores its result at 0x0200 and ends on a BRA to
// itself. It runs on the M6809 and the M6809E; its cycle total, added up one
// instruction at a time, must equal the total from the documented maps.
#include <string>

#include "m6809test.h"

using namespace m6809test;

namespace {

constexpr uint16_t ORIGIN = 0x8000;             // data lies at 0x2000-0x21FF, stacks below 0x7000
constexpr uint16_t RESULT = 0x0200;
constexpr uint16_t SUBROUTINE = 0x0e80;          // INCB; RTS
constexpr uint16_t SWI_HANDLERS = 0x0e00;        // SWI, SWI2, SWI3: INC count; RTI (16 bytes apart)
constexpr int SUBROUTINE_CYCLES = 2 + 5;
constexpr uint16_t SWI_COUNT = 0x0210;
constexpr int HANDLER_CYCLES = 7 + 15;           // INC ext; RTI pulling the entire state
constexpr uint8_t N = M6809_CC_N, Z = M6809_CC_Z, V = M6809_CC_V, C = M6809_CC_C, H = M6809_CC_H;
constexpr uint8_t M = M6809_CC_F | M6809_CC_I;   // kept set throughout

using E = encoder;

void loads_and_stores(encoder &e)
{
	e.op(0x86, { 0x5a });                            // LDA #$5A
	e.check_cc(M, "LDA flags");
	e.check_a(0x5a, "LDA #");
	e.op(0x97, { 0x10 });                            // STA <$10 (DP = $20)
	e.check_mem(0x2010, 0x5a, "STA direct");
	e.op(0xd6, { 0x10 });                            // LDB <$10
	e.check_b(0x5a, "LDB direct");
	e.op(0xc6, { 0x80 });                            // LDB #$80
	e.check_cc(M | N, "LDB negative");
	e.op(0xf7, { 0x20, 0x11 });                      // STB $2011
	e.op(0xb6, { 0x20, 0x11 });                      // LDA $2011
	e.check_a(0x80, "STB/LDA extended");
	e.op(0x8e, { 0x20, 0x10 });                      // LDX #$2010
	e.idx(0xa6, 0x84);                               // LDA ,X
	e.check_a(0x5a, "LDA ,X");
	e.idx(0xe7, 0x02);                               // STB 2,X
	e.check_mem(0x2012, 0x80, "STB 2,X");
	e.op(0x4f);                                      // CLRA
	e.check_cc(M | Z, "CLRA");
	e.op(0x86, { 0x3c });
	const uint16_t operand = uint16_t(e.pc() + 1);
	e.op(0x87, { 0x00 });                            // STA #: writes over its own operand
	e.check_mem(operand, 0x3c, "STA immediate");

	e.op(0xcc, { 0x80, 0x00 });                      // LDD #$8000
	e.check_cc(M | N, "LDD $8000");
	e.op(0xcc, { 0x12, 0x34 });
	e.check_d(0x1234, "LDD #");
	e.op(0xdd, { 0x20 });                            // STD <$20
	e.check_mem(0x2020, 0x12, "STD high");
	e.check_mem(0x2021, 0x34, "STD low");
	e.op(0xbe, { 0x20, 0x20 });                      // LDX $2020
	e.check_x(0x1234, "LDX extended");
	e.op(0x8e, { 0x00, 0x00 });                      // LDX #0
	e.check_cc(M | Z, "LDX 0");
	e.op(0x108e, { 0xab, 0xcd });                    // LDY #$ABCD
	e.check_y(0xabcd, "LDY #");
	e.op(0x8e, { 0x20, 0x30 });
	e.idx(0x10af, 0x84);                             // STY ,X
	e.check_mem(0x2031, 0xcd, "STY ,X");
	e.idx(0x10ae, 0x84);                             // LDY ,X
	e.check_y(0xabcd, "LDY ,X");
	e.op(0xce, { 0x60, 0x00 });                      // LDU #$6000
	e.op(0xdf, { 0x40 });                            // STU <$40
	e.op(0xde, { 0x40 });                            // LDU <$40
	e.check_u(0x6000, "STU/LDU direct");
	e.op(0x10df, { 0x42 });                          // STS <$42
	e.check_mem(0x2042, 0x70, "STS direct");
	e.op(0x10fe, { 0x20, 0x42 });                    // LDS $2042
	e.check_s(0x7000, "LDS extended");
	e.op(0x10bf, { 0x20, 0x44 });                    // STY $2044
	e.op(0x109e, { 0x44 });                          // LDY <$44
	e.check_y(0xabcd, "STY/LDY");
	e.op(0xfd, { 0x20, 0x46 });                      // STD $2046
	e.op(0xfc, { 0x20, 0x46 });                      // LDD $2046
	e.check_d(0x1234, "STD/LDD extended");
	e.op(0xbf, { 0x20, 0x48 });                      // STX $2048 (X = $2030)
	e.op(0x9e, { 0x48 });
	e.check_x(0x2030, "STX/LDX");
}

void arithmetic(encoder &e)
{
	e.set_cc(M);
	e.op(0x86, { 0x7f });
	e.op(0x8b, { 0x01 });                            // ADDA #1: $80, N V H
	e.check_cc(M | N | V | H, "ADDA overflow");
	e.check_a(0x80, "ADDA");
	e.set_cc(M | C);
	e.op(0x86, { 0x10 });
	e.op(0x89, { 0x0f });                            // ADCA #$0F with C: $20, H
	e.check_cc(M | H, "ADCA");
	e.check_a(0x20, "ADCA");
	e.set_cc(M);
	e.op(0x86, { 0x80 });
	e.op(0x81, { 0x01 });                            // CMPA #1: V, C clear, N clear
	e.check_cc(M | V, "CMPA $80,1");
	e.set_cc(M);
	e.op(0x86, { 0x00 });
	e.op(0x80, { 0x01 });                            // SUBA #1: $FF, N C
	e.check_cc(M | N | C, "SUBA borrow");
	e.check_a(0xff, "SUBA");
	e.set_cc(M | C);
	e.op(0x86, { 0x40 });
	e.op(0x82, { 0x40 });                            // SBCA #$40 with C: $FF, N C
	e.check_cc(M | N | C, "SBCA");
	e.check_a(0xff, "SBCA");

	// B side through the other modes: data at $2050 = $33, $0F, $F0
	e.op(0x86, { 0x33 });
	e.op(0x97, { 0x50 });
	e.op(0x86, { 0x0f });
	e.op(0x97, { 0x51 });
	e.op(0x86, { 0xf0 });
	e.op(0x97, { 0x52 });
	e.op(0x8e, { 0x20, 0x50 });                      // X = $2050
	e.set_cc(M);
	e.op(0xc6, { 0x11 });
	e.op(0xdb, { 0x50 });                            // ADDB <$50: $44
	e.check_b(0x44, "ADDB direct");
	e.idx(0xe0, 0x01);                               // SUBB 1,X: $35
	e.check_b(0x35, "SUBB 1,X");
	e.op(0xf4, { 0x20, 0x51 });                      // ANDB $2051: $05
	e.check_b(0x05, "ANDB extended");
	e.idx(0xea, 0x02);                               // ORB 2,X: $F5
	e.check_cc(M | N, "ORB flags");
	e.check_b(0xf5, "ORB 2,X");
	e.op(0xd8, { 0x52 });                            // EORB <$52: $05
	e.check_b(0x05, "EORB direct");
	e.set_cc(M | V);
	e.op(0xc5, { 0x0a });                            // BITB #$0A: Z, V cleared
	e.check_cc(M | Z, "BITB");
	e.check_b(0x05, "BITB keeps B");
	e.set_cc(M | C);
	e.op(0xf9, { 0x20, 0x51 });                      // ADCB $2051: $05 + $0F + 1 = $15, H
	e.check_cc(M | H, "ADCB");
	e.check_b(0x15, "ADCB");
	e.set_cc(M | C);
	e.idx(0xe2, 0x84);                               // SBCB ,X: $15 - $33 - 1 = $E1
	e.check_cc(M | N | C, "SBCB");
	e.check_b(0xe1, "SBCB");
	e.op(0xd1, { 0x50 });                            // CMPB <$50
	e.check_cc(M | N, "CMPB");
	e.op(0x86, { 0xff });
	e.op(0x94, { 0x51 });                            // ANDA <$51: $0F
	e.check_a(0x0f, "ANDA direct");
	e.op(0xb8, { 0x20, 0x52 });                      // EORA $2052: $FF
	e.check_a(0xff, "EORA extended");
	e.idx(0xa4, 0x01);                               // ANDA 1,X: $0F
	e.op(0x9a, { 0x52 });                            // ORA <$52: $FF
	e.check_a(0xff, "ORA direct");
	e.op(0x95, { 0x50 });                            // BITA <$50
	e.check_cc(M, "BITA");

	// 16-bit arithmetic and compares
	e.op(0xcc, { 0x7f, 0xff });
	e.op(0xc3, { 0x00, 0x01 });                      // ADDD #1: $8000, N V
	e.check_cc(M | N | V, "ADDD overflow");
	e.check_d(0x8000, "ADDD");
	e.op(0x83, { 0x00, 0x01 });                      // SUBD #1: $7FFF, V
	e.check_cc(M | V, "SUBD overflow");
	e.op(0xcc, { 0x12, 0x34 });
	e.op(0xdd, { 0x60 });                            // $2060 = $1234
	e.op(0x93, { 0x60 });                            // SUBD <$60: 0
	e.check_cc(M | Z, "SUBD direct");
	e.op(0xf3, { 0x20, 0x60 });                      // ADDD $2060
	e.check_d(0x1234, "ADDD extended");
	e.op(0x8e, { 0x20, 0x60 });
	e.idx(0xe3, 0x84);                               // ADDD ,X: $2468
	e.check_d(0x2468, "ADDD ,X");
	e.op(0x9c, { 0x60 });                            // CMPX <$60: $2060 - $1234
	e.check_cc(M, "CMPX direct");
	e.op(0x10b3, { 0x20, 0x60 });                    // CMPD $2060: $2468 > $1234
	e.check_cc(M, "CMPD extended");
	e.op(0x108e, { 0x12, 0x34 });
	e.idx(0x10ac, 0x84);                             // CMPY ,X: equal
	e.check_cc(M | Z, "CMPY ,X");
	e.op(0x109c, { 0x60 });                          // CMPY <$60
	e.check_cc(M | Z, "CMPY direct");
	e.op(0x1093, { 0x60 });                          // CMPD <$60
	e.check_cc(M, "CMPD direct");
	e.idx(0x10a3, 0x84);                             // CMPD ,X
	e.check_cc(M, "CMPD ,X");
	e.op(0x10bc, { 0x20, 0x60 });                    // CMPY $2060
	e.check_cc(M | Z, "CMPY extended");
	e.op(0xbc, { 0x20, 0x60 });                      // CMPX $2060
	e.check_cc(M, "CMPX extended");
	e.idx(0xac, 0x84);                               // CMPX ,X
	e.check_cc(M, "CMPX ,X");
	e.op(0x1193, { 0x60 });                          // CMPU <$60: $6000 > $1234
	e.check_cc(M, "CMPU direct");
	e.idx(0x11a3, 0x84);
	e.check_cc(M, "CMPU ,X");
	e.op(0x11b3, { 0x20, 0x60 });
	e.check_cc(M, "CMPU extended");
	e.op(0x119c, { 0x60 });                          // CMPS <$60: $7000 > $1234
	e.check_cc(M, "CMPS direct");
	e.idx(0x11ac, 0x84);
	e.check_cc(M, "CMPS ,X");
	e.op(0x11bc, { 0x20, 0x60 });
	e.check_cc(M, "CMPS extended");
	e.idx(0xee, 0x84);                               // LDU ,X
	e.check_u(0x1234, "LDU ,X");
	e.op(0xfe, { 0x20, 0x60 });                      // LDU $2060
	e.check_u(0x1234, "LDU extended");
	e.idx(0xef, 0x02);                               // STU 2,X
	e.idx(0xae, 0x02);                               // LDX 2,X
	e.check_x(0x1234, "STU/LDX indexed");
	e.op(0x8e, { 0x20, 0x60 });
	e.idx(0xaf, 0x04);                               // STX 4,X
	e.idx(0xec, 0x04);                               // LDD 4,X
	e.check_d(0x2060, "STX/LDD indexed");
	e.idx(0xed, 0x06);                               // STD 6,X
	e.idx(0x10ee, 0x06);                             // LDS 6,X
	e.check_s(0x2060, "LDS indexed");
	e.idx(0x10ef, 0x08);                             // STS 8,X
	e.idx(0x10ae, 0x08);                             // LDY 8,X
	e.check_y(0x2060, "STS/LDY indexed");
	e.op(0x10ce, { 0x70, 0x00 });                    // LDS #$7000 again
	e.op(0xce, { 0x60, 0x00 });                      // LDU #$6000 again
}

void read_modify_write(encoder &e)
{
	struct rmw { uint8_t col; uint8_t in; uint8_t cc_in; uint8_t out; uint8_t cc_out; const char *name; };
	const rmw ops[] =
	{
		{ 0x0, 0x80, 0, 0x80, N | V | C, "NEG" },
		{ 0x0, 0x00, 0, 0x00, Z, "NEG 0" },
		{ 0x3, 0x0f, 0, 0xf0, N | C, "COM" },
		{ 0x4, 0x81, N, 0x40, C, "LSR" },
		{ 0x6, 0x01, C, 0x80, N | C, "ROR" },
		{ 0x7, 0x81, 0, 0xc0, N | C, "ASR" },
		{ 0x8, 0x40, 0, 0x80, N | V, "ASL" },
		{ 0x9, 0x80, C, 0x01, V | C, "ROL" },
		{ 0xa, 0x80, C, 0x7f, V | C, "DEC" },
		{ 0xc, 0x7f, 0, 0x80, N | V, "INC" },
		{ 0xd, 0x80, V | C, 0x80, N | C, "TST" },
		{ 0xf, 0x55, N | V | C, 0x00, Z, "CLR" },
	};
	for (const rmw &r : ops)
	{
		const std::string name = r.name;
		// A, B
		e.op(0x86, { r.in });
		e.set_cc(M | r.cc_in);
		e.op(0x40 | r.col);
		e.check_cc(M | r.cc_out, name + "A flags");
		e.check_a(r.out, name + "A");
		e.op(0xc6, { r.in });
		e.set_cc(M | r.cc_in);
		e.op(0x50 | r.col);
		e.check_cc(M | r.cc_out, name + "B flags");
		e.check_b(r.out, name + "B");
		// memory: direct, indexed, extended
		for (int mode = 0; mode < 3; mode++)
		{
			e.op(0x86, { r.in });
			e.op(0x97, { 0x70 });
			e.op(0x8e, { 0x20, 0x70 });
			e.set_cc(M | r.cc_in);
			if (mode == 0)
				e.op(0x00 | r.col, { 0x70 });
			else if (mode == 1)
				e.idx(0x60 | r.col, 0x84);
			else
				e.op(0x70 | r.col, { 0x20, 0x70 });
			e.check_cc(M | r.cc_out, name + " memory flags " + std::to_string(mode));
			e.check_mem(0x2070, r.out, name + " memory " + std::to_string(mode));
		}
	}
	// the undocumented NEG direct twin
	e.op(0x86, { 0x01 });
	e.op(0x97, { 0x70 });
	e.op(0x01, { 0x70 });
	e.check_mem(0x2070, 0xff, "NEG* direct");
}

void branches(encoder &e)
{
	struct cond { uint8_t cc; uint16_t taken; };      // bit n set: condition n holds under cc
	const cond cases[] =
	{
		{ 0, 0x0001 | 0x0004 | 0x0010 | 0x0040 | 0x0100 | 0x0400 | 0x1000 | 0x4000 },
		{ Z, 0x0001 | 0x0008 | 0x0010 | 0x0080 | 0x0100 | 0x0400 | 0x1000 | 0x8000 },
		{ C, 0x0001 | 0x0008 | 0x0020 | 0x0040 | 0x0100 | 0x0400 | 0x1000 | 0x4000 },
		{ N, 0x0001 | 0x0004 | 0x0010 | 0x0040 | 0x0100 | 0x0800 | 0x2000 | 0x8000 },
		{ V, 0x0001 | 0x0004 | 0x0010 | 0x0040 | 0x0200 | 0x0400 | 0x2000 | 0x8000 },
		{ N | V, 0x0001 | 0x0004 | 0x0010 | 0x0040 | 0x0200 | 0x0800 | 0x1000 | 0x4000 },
	};
	for (const cond &c : cases)
	{
		e.set_cc(M | c.cc);
		for (int n = 0; n < 16; n++)
		{
			const std::string name = "branch " + std::to_string(n) + " cc " + std::to_string(c.cc);
			if (c.taken & (1 << n))
				e.branch_taken(uint8_t(0x20 | n), name);
			else
				e.branch_not_taken(uint8_t(0x20 | n), name);
			if (n == 0)
				continue;
			if (c.taken & (1 << n))
				e.long_branch_taken(uint8_t(0x20 | n), "long " + name);
			else
				e.long_branch_not_taken(uint8_t(0x20 | n), "long " + name);
		}
	}
	// LBRA over three bytes
	e.op(0x16, { 0x00, 0x03 });
	e.raw({ 0x16, 0x00, 0x00 });

	// subroutines: BSR, LBSR, JSR in three modes; each INCB
	e.op(0x20, { 0x02 });                            // BRA over a local subroutine
	const uint16_t local = e.pc();
	e.raw({ 0x5c, 0x39 });                           // INCB; RTS
	e.op(0xc6, { 0x00 });
	uint16_t rel = uint16_t(local - (e.pc() + 2));
	e.op(0x8d, { E::lo(rel) });
	e.add_cycles(SUBROUTINE_CYCLES);
	rel = uint16_t(SUBROUTINE - (e.pc() + 3));
	e.op(0x17, { E::hi(rel), E::lo(rel) });
	e.add_cycles(SUBROUTINE_CYCLES);
	e.op(0xbd, { E::hi(SUBROUTINE), E::lo(SUBROUTINE) });
	e.add_cycles(SUBROUTINE_CYCLES);
	e.op(0x8e, { E::hi(SUBROUTINE), E::lo(SUBROUTINE) });
	e.idx(0xad, 0x84);                               // JSR ,X
	e.add_cycles(SUBROUTINE_CYCLES);
	e.op(0x86, { 0x0e });
	e.op(0x1f, { 0x8b });                            // DP = $0E for JSR direct
	e.op(0x9d, { E::lo(SUBROUTINE) });
	e.add_cycles(SUBROUTINE_CYCLES);
	e.op(0x86, { 0x20 });
	e.op(0x1f, { 0x8b });
	e.check_b(5, "five subroutine calls");
	e.check_s(0x7000, "stack after calls");

	// JMP in three modes, each to the next instruction
	e.op(0x7e, { E::hi(uint16_t(e.pc() + 3)), E::lo(uint16_t(e.pc() + 3)) });
	e.op(0x8e, { E::hi(uint16_t(e.pc() + 5)), E::lo(uint16_t(e.pc() + 5)) });
	e.idx(0x6e, 0x84);                               // JMP ,X
	// JMP direct: place a JMP ext at $2080 leading back
	const uint16_t back = uint16_t(e.pc() + 2 + 2 + 3 + 2 + 2);
	e.op(0x86, { 0x7e });
	e.op(0x97, { 0x80 });
	e.op(0xcc, { E::hi(back), E::lo(back) });
	e.op(0xdd, { 0x81 });
	e.op(0x0e, { 0x80 });                            // JMP <$80
	e.add_cycles(documented_cycles(0x7e));           // the JMP at $2080
	ASSERT_EQ(e.pc(), back);
}

void registers_and_stack(encoder &e)
{
	// LEA
	e.op(0x8e, { 0x10, 0x00 });
	e.idx(0x30, 0x81);                               // LEAX ,X++: X unchanged
	e.check_x(0x1000, "LEAX ,X++");
	e.idx(0x31, 0x81);                               // LEAY ,X++: Y = $1000, X += 2
	e.check_y(0x1000, "LEAY ,X++ Y");
	e.check_x(0x1002, "LEAY ,X++ X");
	e.op(0x8e, { 0x00, 0x02 });
	e.set_cc(M);
	e.idx(0x30, 0x1e);                               // LEAX -2,X = 0: Z
	e.check_cc(M | Z, "LEAX zero");
	e.idx(0x33, 0x88, { 0x10 });                     // LEAU 16,X
	e.check_u(0x0010, "LEAU");
	e.idx(0x32, 0xe8, { 0xf0 });                     // LEAS -16,S
	e.check_s(0x6ff0, "LEAS");
	e.idx(0x32, 0xe8, { 0x10 });
	e.op(0xce, { 0x60, 0x00 });

	// PSHS/PULS of everything, PSHU/PULU
	e.op(0xcc, { 0x11, 0x22 });
	e.op(0x8e, { 0x33, 0x44 });
	e.op(0x108e, { 0x55, 0x66 });
	e.set_cc(M | C);
	e.op(0x34, { 0x7f }, 10);                        // PSHS U,Y,X,DP,B,A,CC
	e.check_s(0x7000 - 10, "PSHS");
	e.check_mem(0x7000 - 10, M | C, "PSHS CC lowest");
	e.check_mem(0x7000 - 5, 0x44, "PSHS X low");
	e.op(0x4f);
	e.op(0x5f);
	e.op(0x8e, { 0x00, 0x00 });
	e.op(0x35, { 0x7f }, 10);                        // PULS them back
	e.check_s(0x7000, "PULS");
	e.check_d(0x1122, "PULS D");
	e.check_x(0x3344, "PULS X");
	e.check_y(0x5566, "PULS Y");
	e.check_u(0x6000, "PULS U");
	e.op(0x36, { 0x16 }, 4);                         // PSHU X,B,A
	e.check_u(0x6000 - 4, "PSHU");
	e.op(0x37, { 0x06 }, 2);                         // PULU B,A
	e.check_d(0x1122, "PULU");
	e.op(0x37, { 0x10 }, 2);
	e.check_u(0x6000, "PULU X");

	// TFR, EXG
	e.op(0x1f, { 0x12 });                            // TFR X,Y
	e.check_y(0x3344, "TFR X,Y");
	e.op(0x1e, { 0x01 });                            // EXG D,X
	e.check_d(0x3344, "EXG D");
	e.check_x(0x1122, "EXG X");
	e.op(0x1f, { 0x81 });                            // TFR A,X: mixed sizes
	e.check_x(0x00ff, "TFR A,X");
	e.op(0x1e, { 0x89 });                            // EXG A,B
	e.check_d(0x4433, "EXG A,B");
	const uint16_t next = uint16_t(e.pc() + 2);
	e.op(0x1f, { 0x51 });                            // TFR PC,X
	e.check_x(next, "TFR PC,X");

	// ABX, MUL, SEX, DAA, ORCC/ANDCC, NOP
	e.op(0x8e, { 0x10, 0xf0 });
	e.op(0xc6, { 0xff });
	e.op(0x3a);                                      // ABX: unsigned B
	e.check_x(0x11ef, "ABX");
	e.op(0xcc, { 0x80, 0x01 });
	e.op(0x3d);                                      // MUL
	e.check_d(0x0080, "MUL");
	e.op(0xc6, { 0x80 });
	e.op(0x1d);                                      // SEX
	e.check_d(0xff80, "SEX");
	e.set_cc(M);
	e.op(0x86, { 0x38 });
	e.op(0x8b, { 0x45 });
	e.op(0x19);                                      // DAA: 38 + 45 = 83
	e.check_a(0x83, "DAA");
	e.op(0x12);                                      // NOP
	e.op(0x1a, { 0x0f });                            // ORCC
	e.check_cc(M | N | Z | V | C, "ORCC");
	e.op(0x1a, { 0x0f });                            // the check changed the flags
	e.op(0x1c, { 0xf5 });                            // ANDCC
	e.check_cc(M | Z | C, "ANDCC");

	// SWI, SWI2, SWI3: each handler counts in memory and returns with the entire state
	e.op(0x7f, { E::hi(SWI_COUNT), E::lo(SWI_COUNT) });
	e.op(0xcc, { 0x12, 0x34 });
	e.set_cc(M | N);
	e.op(0x3f);
	e.add_cycles(HANDLER_CYCLES);
	e.op(0x103f);
	e.add_cycles(HANDLER_CYCLES);
	e.op(0x113f);
	e.add_cycles(HANDLER_CYCLES);
	e.check_cc(M6809_CC_E | M | N, "CC restored by RTI, with the E that SWI stacked");
	e.check_d(0x1234, "D restored by RTI");
	e.check_mem(SWI_COUNT, 3, "three software interrupts");
	e.check_s(0x7000, "stack after interrupts");
}

// Every indexed form, on LDA (and LDX for the indirect ones), through X, Y, U and S.
void indexed_forms(encoder &e)
{
	// bytes $30..$3F at $2100..$210F; pointers at $2120 -> $2105, $2122 -> $2106
	for (int i = 0; i < 16; i++)
	{
		e.op(0x86, { uint8_t(0x30 + i) });
		e.op(0xb7, { 0x21, uint8_t(i) });
	}
	e.op(0xcc, { 0x21, 0x05 });
	e.op(0xfd, { 0x21, 0x20 });
	e.op(0xcc, { 0x21, 0x06 });
	e.op(0xfd, { 0x21, 0x22 });

	const int regnum_bits[4] = { 0x00, 0x20, 0x40, 0x60 };
	const unsigned load_reg[4] = { 0x8e, 0x108e, 0xce, 0x10ce };
	const char *names[4] = { "X", "Y", "U", "S" };
	for (int r = 0; r < 4; r++)
	{
		const std::string reg = names[r];
		auto set_reg = [&](uint16_t v) { e.op(load_reg[r], { E::hi(v), E::lo(v) }); };
		const uint8_t rb = uint8_t(regnum_bits[r]);
		set_reg(0x2104);
		e.idx(0xa6, rb | 0x1f);                      // -1,R
		e.check_a(0x33, "5-bit offset " + reg);
		e.idx(0xa6, rb | 0x80);                      // ,R+
		e.check_a(0x34, ",R+ " + reg);
		e.idx(0xa6, rb | 0x81);                      // ,R++
		e.check_a(0x35, ",R++ " + reg);
		e.idx(0xa6, rb | 0x82);                      // ,-R
		e.check_a(0x36, ",-R " + reg);
		e.idx(0xa6, rb | 0x83);                      // ,--R
		e.check_a(0x34, ",--R " + reg);
		e.idx(0xa6, rb | 0x84);                      // ,R
		e.check_a(0x34, ",R " + reg);
		e.op(0xc6, { 0xfe });
		e.idx(0xa6, rb | 0x85);                      // B,R (signed)
		e.check_a(0x32, "B,R " + reg);
		e.op(0x86, { 0x03 });
		e.idx(0xa6, rb | 0x86);                      // A,R
		e.check_a(0x37, "A,R " + reg);
		e.idx(0xa6, rb | 0x88, { 0x08 });            // d8,R
		e.check_a(0x3c, "d8,R " + reg);
		e.idx(0xa6, rb | 0x89, { 0xff, 0xfc });      // d16,R
		e.check_a(0x30, "d16,R " + reg);
		e.op(0xcc, { 0x00, 0x02 });
		e.idx(0xa6, rb | 0x8b);                      // D,R
		e.check_a(0x36, "D,R " + reg);
		// indirect forms
		set_reg(0x2120);
		e.idx(0xa6, rb | 0x94);                      // [,R]
		e.check_a(0x35, "[,R] " + reg);
		e.idx(0xa6, rb | 0x98, { 0x02 });            // [d8,R]
		e.check_a(0x36, "[d8,R] " + reg);
		e.idx(0xa6, rb | 0x99, { 0x00, 0x02 });      // [d16,R]
		e.check_a(0x36, "[d16,R] " + reg);
		e.idx(0xa6, rb | 0x91);                      // [,R++]
		e.check_a(0x35, "[,R++] " + reg);
		e.idx(0xa6, rb | 0x93);                      // [,--R]
		e.check_a(0x35, "[,--R] " + reg);
		e.idx(0xa6, rb | 0x90);                      // [,R+]
		e.check_a(0x35, "[,R+] " + reg);
		e.idx(0xa6, rb | 0x92);                      // [,-R]
		e.check_a(0x35, "[,-R] " + reg);
		e.op(0xc6, { 0x02 });
		e.idx(0xa6, rb | 0x95);                      // [B,R]
		e.check_a(0x36, "[B,R] " + reg);
		e.op(0x86, { 0x02 });
		e.idx(0xa6, rb | 0x96);                      // [A,R]
		e.check_a(0x36, "[A,R] " + reg);
		e.op(0xcc, { 0x00, 0x02 });
		e.idx(0xa6, rb | 0x9b);                      // [D,R]
		e.check_a(0x36, "[D,R] " + reg);
		// undefined forms: ea = 0 (address 0 holds $4E)
		e.idx(0xa6, rb | 0x87);
		e.check_a(0x4e, "undefined 7 " + reg);
		e.idx(0xa6, rb | 0x9a);
		e.check_a(0x4e, "undefined A " + reg);
		e.idx(0xa6, rb | 0x8e);
		e.check_a(0x4e, "undefined E " + reg);
	}
	e.op(0x10ce, { 0x70, 0x00 });
	e.op(0xce, { 0x60, 0x00 });

	// program-counter relative and extended indirect
	uint16_t target = 0x2105;
	uint16_t rel = uint16_t(target - (e.pc() + 4));
	ASSERT_FALSE(int16_t(rel) >= -128 && int16_t(rel) <= 127);
	e.idx(0xa6, 0x8d, { E::hi(rel), E::lo(rel) });  // d16,PC
	e.check_a(0x35, "d16,PC");
	rel = uint16_t(0x2120 - (e.pc() + 4));
	e.idx(0xa6, 0x9d, { E::hi(rel), E::lo(rel) });  // [d16,PC]
	e.check_a(0x35, "[d16,PC]");
	e.idx(0xa6, 0x8f, { 0x21, 0x07 });               // d16 (plain address)
	e.check_a(0x37, "d16");
	e.idx(0xa6, 0x9f, { 0x21, 0x22 });               // [d16]
	e.check_a(0x36, "[d16]");
	// d8,PC and [d8,PC] to a byte placed in the code: LDA 1,PC reads the byte after BRA
	e.idx(0xa6, 0x8c, { 0x02 });                     // LDA 2,PC
	e.op(0x20, { 0x01 });                            // BRA over the data byte
	e.raw({ 0x6d });
	e.check_a(0x6d, "d8,PC");
	e.idx(0xa6, 0x9c, { 0x02 });                     // LDA [2,PC]
	e.op(0x20, { 0x02 });
	e.raw({ 0x21, 0x0a });
	e.check_a(0x3a, "[d8,PC]");
	e.idx(0xae, 0x9f, { 0x21, 0x20 });               // LDX [$2120]
	e.check_x(0x3536, "LDX [d16]");
}

encoder build_program()
{
	encoder e(ORIGIN);
	e.op(0x10ce, { 0x70, 0x00 });                    // LDS #$7000
	e.op(0xce, { 0x60, 0x00 });                      // LDU #$6000
	e.op(0x86, { 0x20 });
	e.op(0x1f, { 0x8b });                            // DP = $20
	e.set_cc(M);
	loads_and_stores(e);
	arithmetic(e);
	read_modify_write(e);
	branches(e);
	registers_and_stack(e);
	indexed_forms(e);
	e.op(0x86, { 0x55 });
	e.op(0xb7, { E::hi(RESULT), E::lo(RESULT) });
	return e;
}

void place_support(cpu_fixture &f)
{
	f.poke(encoder::FAIL, { 0x86, 0xee, 0xb7, E::hi(RESULT), E::lo(RESULT), 0x20, 0xfe });
	f.poke(SUBROUTINE, { 0x5c, 0x39 });                                   // INCB; RTS
	const uint16_t vectors[3] = { 0xfffa, 0xfff4, 0xfff2 };
	for (int i = 0; i < 3; i++)
	{
		const uint16_t handler = uint16_t(SWI_HANDLERS + 16 * i);
		f.poke(handler, { 0x7c, E::hi(SWI_COUNT), E::lo(SWI_COUNT), 0x3b });   // INC count; RTI
		f.poke(vectors[i], { E::hi(handler), E::lo(handler) });
	}
	f.poke(0x0000, { 0x4e, 0x4f });
}

class M6809Program : public testing::TestWithParam<int>
{
};

TEST_P(M6809Program, SelfCheckPassesWithDocumentedCycleTotal)
{
	const encoder e = build_program();
	ASSERT_FALSE(HasFailure());
	const uint16_t end = e.pc();

	// the whole program in one call: it ends on the BRA to itself
	{
		cpu_fixture f(GetParam());
		place_support(f);
		f.load(e);
		f.poke(end, { 0x20, 0xfe });
		f.m.set_pc(ORIGIN);
		const int budget = 200000;
		EXPECT_EQ(f.run(budget), budget + 3);
		EXPECT_EQ(f.peek(RESULT), 0x55);
		EXPECT_EQ(f.pc(), end);
	}

	// instruction by instruction: the cycles add up to the documented total, and a
	// failed check is named by the branch that took the program to the failure routine
	cpu_fixture f(GetParam());
	place_support(f);
	f.load(e);
	f.poke(end, { 0x20, 0xfe });
	f.m.set_pc(ORIGIN);
	int64_t total = 0;
	int steps = 0;
	while (f.pc() != end && steps < 200000)
	{
		const uint16_t at = f.pc();
		total += f.step();
		steps++;
		if (f.pc() == encoder::FAIL)
		{
			ADD_FAILURE() << "check failed: " << e.check_at(at) << " at " << std::hex << at << " cc " << int(f.cc());
			break;
		}
	}
	EXPECT_EQ(f.pc(), end);
	EXPECT_EQ(total, e.cycles());
}

INSTANTIATE_TEST_SUITE_P(Types, M6809Program, testing::Values(int(CPU_M6809), int(CPU_M6809E)),
                         [](const testing::TestParamInfo<int> &info) { return info.param == CPU_M6809 ? "M6809" : "M6809E"; });

}   // namespace
