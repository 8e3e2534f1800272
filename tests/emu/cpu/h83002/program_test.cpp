// H8/3002 programs assembled at test time: a CRC-16 that checks itself with each
// instruction at its documented cost, and the rejected encodings with their log lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "h8asm.h"
#include "h8test.h"

using namespace h8test;

namespace {

// Documented costs of the CRC program's instruction forms, by first opcode word.
int documented_cost(uint16_t op)
{
	const int hi = op >> 8;
	switch (hi)
	{
		case 0x7a: return 12;             // MOV.L #imm
		case 0x79: return 8;              // MOV.W / XOR.W / CMP.W #imm
		case 0x6c: return 10;             // MOV.B @ERs+ (RAM)
		case 0x6b: return 12;             // MOV.W Rs,@aa:16
		case 0x6a: return 16;             // MOV.B Rs,@aa:16
		default:
			if ((hi >> 4) == 0x4) return 8;   // Bcc d:8
			return 4;                     // XOR.B, MOV.B #, SHLL.W, DEC.B, DEC.W
	}
}

TEST(H83002Program, Crc16SelfChecksAtItsDocumentedCosts)
{
	std::string messages;
	const std::vector<uint8_t> code = h8asm::assemble(h8asm::crc16_source(false), 0x1000, &messages);
	ASSERT_FALSE(code.empty()) << messages;
	fixture f;
	f.m.load(0x1000, code.data(), code.size());
	for (int i = 0; i < 256; i++)
		f.m.poke8(uint32_t(0x2000 + i), h8asm::buffer_byte(i));
	f.m.set_pc(0x1000);
	const uint32_t done = 0x1000 + uint32_t(code.size()) - 2;
	int steps = 0;
	while (f.pc() != done && steps < 100000)
	{
		const uint16_t op = f.get16(f.pc());
		const uint32_t at = f.pc();
		ASSERT_EQ(f.m.run_cycles(1), documented_cost(op)) << std::hex << "at " << at << " op " << op;
		steps++;
	}
	EXPECT_EQ(f.get16(0x3000), h8asm::host_crc());
	EXPECT_EQ(f.m.peek8(0x3002), 0x55);
}

struct rejection { const char *name; std::vector<uint8_t> code; const char *log; };

const rejection REJECTIONS[] =
{
	{ "XORC", { 0x05, 0x01 }, "H8/3002: Unk. group 0 tdef 501" },
	{ "STC 02 1x", { 0x02, 0x10 }, "H8/3002: Unk. group 0 2 210" },
	{ "DAA", { 0x0f, 0x00 }, "H8/3002: Unk. group 0 f2 f00" },
	{ "SHAL.L", { 0x10, 0xb0 }, "H8/3002: Unk. group 1 0 10b0" },
	{ "ROTR.B", { 0x13, 0x80 }, "H8/3002: Unk. group 1 3 1380" },
	{ "NEG.L", { 0x17, 0xb0 }, "H8/3002: Unk. group 1 7-9 17b0" },
	{ "TRAPA", { 0x57, 0x30 }, "H8/3002: Unk. group 5 7 5730" },
	{ "JMP @@aa:8", { 0x5b, 0x10 }, "H8/3002: Unk. group 5 def 5b10" },
	{ "BNOT Rn,Rd", { 0x61, 0x12 }, "H8/3002: Unk. group 6 def 0-3-0 6112" },
	{ "BOR #i,Rd", { 0x74, 0x12 }, "H8/3002: Unk. group 7 0-7 def 7412" },
	{ "BIAND #i,Rd", { 0x76, 0x92 }, "H8/3002: Unk. group 7 0-7-1 def 7692" },
	{ "SUB.L #imm", { 0x7a, 0x31, 0x00, 0x00, 0x00, 0x01 }, "H8/3002: Unk. group 7 a2 7a31" },
	{ "EEPMOV.B", { 0x7b, 0x5c, 0x59, 0x8f }, "H8/3002: Unk. eepmov form" },
	{ "MOV.B @aa:16 form 1", { 0x6a, 0x10, 0x00, 0x00 }, "H8/3002: Unk. group 6 a 6a10" },
};

TEST(H83002Program, RejectedEncodingsLogTheirGroupAndEndTheRun)
{
	for (const rejection &c : REJECTIONS)
	{
		fixture f;
		f.m.load(0x1000, c.code.data(), c.code.size());
		f.m.set_pc(0x1000);
		f.m.log.clear();
		char message[64];
		snprintf(message, sizeof(message), "H8/3002: Unknown opcode (PC=1000)  %x", unsigned(c.code[0] << 8 | c.code[1]));
		EXPECT_FATAL(f.m, f.m.run_cycles(100), message);
		EXPECT_NE(f.m.log.find(c.log), std::string::npos) << c.name << ": " << f.m.log;
	}
}

TEST(H83002Program, DivxsOfTheMostNegativeByMinusOneIsDefined)
{
	fixture f;
	// DIVXS.W R1,ER0: 01 D0 53 10
	f.code(0x1000, { 0x01, 0xd0, 0x53, 0x10 });
	f.set_reg(H8_ER0, 0x80000000);
	f.set_reg(H8_ER0 + 1, 0x0000ffff);
	EXPECT_EQ(f.m.run_cycles(1), 28);
	EXPECT_EQ(f.reg(H8_ER0), 0x00000000);
	// the documented example: 0x402E3734 / 0x769B
	f.code(0x1000, { 0x01, 0xd0, 0x53, 0x10 });
	f.set_reg(H8_ER0, 0x402e3734);
	f.set_reg(H8_ER0 + 1, 0x769b);
	f.m.run_cycles(1);
	EXPECT_EQ(f.reg(H8_ER0), 0x1d778a87);
	EXPECT_EQ(f.reg(H8_CCR) & (H8_CCR_N | H8_CCR_Z), H8_CCR_N);
}

TEST(H83002Program, JumpThroughARegisterFieldWithBitSevenStaysInTheRegisterFile)
{
	fixture f;
	f.set_reg(H8_ER0 + 1, 0x2000);
	f.code(0x1000, { 0x59, 0x90 });               // JMP with field 9: ER1
	f.m.run_cycles(1);
	EXPECT_EQ(f.pc(), 0x2000u);
}

}   // namespace

namespace {

struct flag_case
{
	const char *name;
	std::vector<uint8_t> code;
	uint32_t er2_in;
	uint8_t ccr_in;
	uint32_t er2_out;
	uint8_t ccr_out;     // N Z V C (and H where it matters)
	int cycles;
};

const flag_case FLAG_CASES[] =
{
	{ "SUBX #0x10,R2H with C", { 0xb2, 0x10 }, 0x5000, H8_CCR_C, 0x3f00, H8_CCR_H, 4 },
	{ "ADDX #0,R2H keeps Z", { 0x92, 0x00 }, 0x0000, H8_CCR_Z, 0x0000, H8_CCR_Z, 4 },
	{ "ADDX #1,R2H clears Z", { 0x92, 0x01 }, 0x0000, H8_CCR_Z, 0x0100, 0, 4 },
	{ "SHAL.B $40", { 0x10, 0x8a }, 0x40, 0, 0x80, H8_CCR_N | H8_CCR_V, 4 },
	{ "SHAL.B 0", { 0x10, 0x8a }, 0x00, H8_CCR_C, 0x00, H8_CCR_Z, 4 },
	{ "DIVXU.W by 0 clears ERd", { 0x53, 0x02 }, 0x12345678, 0, 0, H8_CCR_Z, 24 },
	{ "NEG.B $80", { 0x17, 0x8a }, 0x80, 0, 0x80, H8_CCR_N | H8_CCR_V | H8_CCR_C, 4 },
	{ "INC.W #1 $7FFF", { 0x0b, 0x52 }, 0x7fff, H8_CCR_C, 0x8000, H8_CCR_N | H8_CCR_V | H8_CCR_C, 4 },
	{ "EXTS.L", { 0x17, 0xf2 }, 0x12348000, 0, 0xffff8000, H8_CCR_N, 4 },
	{ "ROTXR.B with C", { 0x13, 0x0a }, 0x01, H8_CCR_C, 0x80, H8_CCR_N | H8_CCR_C, 4 },
	{ "MOV.W R0,@-ER2 from 1", { 0x6d, 0xa0 }, 0x00000001, 0, 0xffffffff, H8_CCR_Z, 9 },
};

TEST(H83002Flags, CaseTable)
{
	for (const flag_case &c : FLAG_CASES)
	{
		fixture f;
		f.m.load(0x1000, c.code.data(), c.code.size());
		f.m.set_pc(0x1000);
		f.set_reg(H8_ER0, 0);
		f.set_reg(H8_ER0 + 2, c.er2_in);
		f.set_reg(H8_CCR, c.ccr_in);
		EXPECT_EQ(f.m.run_cycles(1), c.cycles) << c.name;
		EXPECT_EQ(uint32_t(f.reg(H8_ER0 + 2)), c.er2_out) << c.name;
		EXPECT_EQ(f.reg(H8_CCR), c.ccr_out) << c.name;
	}
}

TEST(H83002Flags, PreDecrementCostsFollowTheWordItReaches)
{
	fixture f;
	const uint8_t push[] = { 0x01, 0x00, 0x6d, 0x90 };     // MOV.L ER0,@-ER1
	for (uint32_t er1 : { 0xffff12u, 0xffff14u })
	{
		f.m.load(0x1000, push, sizeof(push));
		f.m.set_pc(0x1000);
		f.set_reg(H8_ER0 + 1, er1);
		EXPECT_EQ(f.m.run_cycles(1), er1 == 0xffff12 ? 18 : 16) << std::hex << er1;
	}
}

TEST(H83002Flags, EepmovCopiesR4BytesAndClearsR4)
{
	fixture f;
	f.put(0x2000, { 1, 2, 3 });
	f.code(0x1000, { 0x7b, 0xd4, 0x59, 0x8f });
	f.set_reg(H8_ER0 + 4, 0x00050003);
	f.set_reg(H8_ER0 + 5, 0x2000);
	f.set_reg(H8_ER0 + 6, 0x2100);
	EXPECT_EQ(f.m.run_cycles(1), 36);
	EXPECT_EQ(f.m.peek8(0x2102), 3);
	EXPECT_EQ(f.reg(H8_ER0 + 4), 0x00050000);
	EXPECT_EQ(f.reg(H8_ER0 + 5), 0x2003);
	EXPECT_EQ(f.reg(H8_ER0 + 6), 0x2103);
	EXPECT_EQ(f.pc(), 0x1004u);
}

}   // namespace
