// The 65C02 instruction set: the changed dummy cycles (index fix-up, read-modify-write,
// branches, JMP (abs)), decimal mode, BRK, the added instructions and the no-operations.
#include "m6502test.h"

using namespace m6502test;

namespace {

constexpr int P0 = F_T | F_B;

const cpu_case cmos_cases[] =
{
	// index fix-up reads the last operand byte again
	{ .name = "LDA abs,X into the next page", .code = { 0xbd, 0xf0, 0x12 }, .x = 0x20, .mem = { { 0x1310, 0x42 } },
	  .trace = "R0402 R1310", .cycles = 5, .want_a = 0x42 },
	{ .name = "LDA abs,X within the page", .code = { 0xbd, 0xf0, 0x12 }, .x = 0x05, .trace = "R12F5", .cycles = 4 },
	{ .name = "LDY abs,X into the next page", .code = { 0xbc, 0xf0, 0x12 }, .x = 0x20, .trace = "R0402 R1310", .cycles = 5 },
	{ .name = "LDX abs,Y into the next page", .code = { 0xbe, 0xf0, 0x12 }, .y = 0x20, .trace = "R0402 R1310", .cycles = 5 },
	{ .name = "LDA (zp),Y into the next page", .code = { 0xb1, 0x10 }, .y = 0x20, .mem = { { 0x10, 0xf0 }, { 0x11, 0x12 } },
	  .trace = "R0010 R0011 R0401 R1310", .cycles = 6 },
	{ .name = "STA abs,X", .code = { 0x9d, 0x00, 0x12 }, .a = 0x77, .x = 0x05, .trace = "R0402 W1205:77", .cycles = 5 },
	{ .name = "STA abs,Y", .code = { 0x99, 0x00, 0x12 }, .a = 0x77, .y = 0x05, .trace = "R0402 W1205:77", .cycles = 5 },
	{ .name = "STA (zp),Y", .code = { 0x91, 0x10 }, .a = 0x55, .y = 0x01, .mem = { { 0x10, 0x00 }, { 0x11, 0x12 } },
	  .trace = "R0010 R0011 R0401 W1201:55", .cycles = 6 },
	// read-modify-write reads again instead of writing back
	{ .name = "INC abs,X", .code = { 0xfe, 0x00, 0x12 }, .x = 0x05, .mem = { { 0x1205, 0x7f } },
	  .trace = "R0402 R1205 R1205 W1205:80", .cycles = 7, .want_p = P0 | F_N },
	{ .name = "INC zp", .code = { 0xe6, 0x10 }, .mem = { { 0x10, 0xff } }, .trace = "R0010 R0010 W0010:00", .cycles = 5,
	  .want_p = P0 | F_Z },
	{ .name = "ASL zp,X keeps the unindexed read", .code = { 0x16, 0x10 }, .x = 0x01, .mem = { { 0x11, 0x81 } },
	  .trace = "R0010 R0011 R0011 W0011:02", .cycles = 6, .want_p = P0 | F_C },
	{ .name = "ROR abs", .code = { 0x6e, 0x00, 0x12 }, .p = P0 | F_C, .mem = { { 0x1200, 0x02 } },
	  .trace = "R1200 R1200 W1200:81", .cycles = 6, .want_p = P0 | F_N },
	// branches read the offset byte again on a page change
	{ .name = "branch taken into the previous page", .code = { 0xd0, 0x80 }, .trace = "R1235 R1234", .cycles = 4,
	  .want_pc = 0x11b5, .org = 0x1233 },
	{ .name = "branch taken within the page", .code = { 0xd0, 0x10 }, .trace = "R1300", .cycles = 3, .want_pc = 0x1310,
	  .org = 0x12fe },
	{ .name = "branch not taken", .code = { 0xd0, 0x10 }, .p = P0 | F_Z, .trace = "", .cycles = 2, .want_pc = 0x0402 },
	// JMP (abs) carries into the next page
	{ .name = "JMP (0x12FF)", .code = { 0x6c, 0xff, 0x12 }, .mem = { { 0x12ff, 0x00 }, { 0x1300, 0x50 }, { 0x1200, 0x60 } },
	  .trace = "R12FF R0402 R1300", .cycles = 6, .want_pc = 0x5000 },
	{ .name = "JMP (0xFFFF)", .code = { 0x6c, 0xff, 0xff }, .mem = { { 0xffff, 0x00 }, { 0x0000, 0x50 } },
	  .trace = "RFFFF R0402 R0000", .cycles = 6, .want_pc = 0x5000 },
	// BRK clears D
	{ .name = "BRK clears D after the push", .code = { 0x00, 0xff }, .p = P0 | F_D, .mem = { { 0xfffe, 0x00 }, { 0xffff, 0x80 } },
	  .trace = "W01FF:04 W01FE:02 W01FD:38 RFFFE RFFFF", .cycles = 7, .want_p = P0 | F_I, .want_pc = 0x8000 },
	// added instructions
	{ .name = "TSB zp with A AND m = 0", .code = { 0x04, 0x10 }, .a = 0x0f, .p = P0 | F_N | F_V, .mem = { { 0x10, 0xf0 } },
	  .trace = "R0010 R0010 W0010:FF", .cycles = 5, .want_p = P0 | F_N | F_V | F_Z },
	{ .name = "TSB abs", .code = { 0x0c, 0x00, 0x12 }, .a = 0x01, .mem = { { 0x1200, 0x01 } },
	  .trace = "R1200 R1200 W1200:01", .cycles = 6, .want_p = P0 },
	{ .name = "TRB zp", .code = { 0x14, 0x10 }, .a = 0x0f, .mem = { { 0x10, 0xff } }, .trace = "R0010 R0010 W0010:F0",
	  .cycles = 5, .want_p = P0 },
	{ .name = "TRB abs with A AND m = 0", .code = { 0x1c, 0x00, 0x12 }, .a = 0x0f, .mem = { { 0x1200, 0xf0 } },
	  .trace = "R1200 R1200 W1200:F0", .cycles = 6, .want_p = P0 | F_Z },
	// BIT # changes Z alone: N and V neither load from the operand nor clear
	{ .name = "BIT # sets Z only", .code = { 0x89, 0xc0 }, .a = 0x3f, .cycles = 2, .want_p = P0 | F_Z },
	{ .name = "BIT # keeps N and V", .code = { 0x89, 0x00 }, .a = 0xff, .p = P0 | F_N | F_V, .cycles = 2,
	  .want_p = P0 | F_N | F_V | F_Z },
	{ .name = "BIT # clears Z", .code = { 0x89, 0x81 }, .a = 0x01, .p = P0 | F_Z, .cycles = 2, .want_p = P0 },
	{ .name = "BIT zp,X", .code = { 0x34, 0x10 }, .a = 0x01, .x = 0x01, .mem = { { 0x11, 0x41 } }, .trace = "R0010 R0011",
	  .cycles = 4, .want_p = P0 | F_V },
	{ .name = "BIT abs,X into the next page", .code = { 0x3c, 0xf0, 0x12 }, .a = 0xff, .x = 0x20, .mem = { { 0x1310, 0x80 } },
	  .trace = "R0402 R1310", .cycles = 5, .want_p = P0 | F_N },
	{ .name = "INC A", .code = { 0x1a }, .a = 0xff, .trace = "R0401", .cycles = 2, .want_a = 0x00, .want_p = P0 | F_Z },
	{ .name = "DEC A", .code = { 0x3a }, .a = 0x00, .trace = "R0401", .cycles = 2, .want_a = 0xff, .want_p = P0 | F_N },
	{ .name = "PHX", .code = { 0xda }, .x = 0x12, .trace = "R0401 W01FF:12", .cycles = 3, .want_s = 0xfe },
	{ .name = "PHY", .code = { 0x5a }, .y = 0x34, .trace = "R0401 W01FF:34", .cycles = 3, .want_s = 0xfe },
	{ .name = "PLX wraps within page one", .code = { 0xfa }, .mem = { { 0x0100, 0x80 } }, .trace = "R0401 R01FF R0100",
	  .cycles = 4, .want_x = 0x80, .want_p = P0 | F_N, .want_s = 0x00 },
	{ .name = "PLY", .code = { 0x7a }, .s = 0xfe, .mem = { { 0x01ff, 0x00 } }, .cycles = 4, .want_y = 0x00,
	  .want_p = P0 | F_Z, .want_s = 0xff },
	{ .name = "STZ zp", .code = { 0x64, 0x10 }, .mem = { { 0x10, 0xff } }, .trace = "W0010:00", .cycles = 3 },
	{ .name = "STZ zp,X", .code = { 0x74, 0x10 }, .x = 0x01, .trace = "R0010 W0011:00", .cycles = 4 },
	{ .name = "STZ abs", .code = { 0x9c, 0x00, 0x12 }, .trace = "W1200:00", .cycles = 4 },
	{ .name = "STZ abs,X", .code = { 0x9e, 0x00, 0x12 }, .x = 0x05, .trace = "R0402 W1205:00", .cycles = 5 },
	{ .name = "BRA", .code = { 0x80, 0x10 }, .p = P0 | F_N | F_V | F_Z | F_C, .trace = "R0402", .cycles = 3, .want_pc = 0x0412 },
	{ .name = "BRA into the next page", .code = { 0x80, 0x30 }, .trace = "R04F2 R04F1", .cycles = 4, .want_pc = 0x0522,
	  .org = 0x04f0 },
	{ .name = "JMP (abs,X)", .code = { 0x7c, 0x00, 0x12 }, .x = 0x02, .mem = { { 0x1202, 0x34 }, { 0x1203, 0x56 } },
	  .trace = "R0402 R1202 R1203", .cycles = 6, .want_pc = 0x5634 },
	{ .name = "JMP (abs,X) leaving the page", .code = { 0x7c, 0xff, 0x12 }, .x = 0x01, .mem = { { 0x1300, 0x34 }, { 0x1301, 0x56 } },
	  .trace = "R0402 R0402 R1300 R1301", .cycles = 7, .want_pc = 0x5634 },
	{ .name = "RMB3", .code = { 0x37, 0x10 }, .mem = { { 0x10, 0xff } }, .trace = "R0010 R0010 W0010:F7", .cycles = 5, .want_p = P0 },
	{ .name = "SMB7", .code = { 0xf7, 0x10 }, .mem = { { 0x10, 0x00 } }, .trace = "R0010 R0010 W0010:80", .cycles = 5, .want_p = P0 },
	{ .name = "BBR0 with bit 0 set does not branch", .code = { 0x0f, 0x10, 0x7f }, .mem = { { 0x10, 0x01 } }, .trace = "R0010",
	  .cycles = 4, .want_pc = 0x0403 },
	{ .name = "BBS0 taken", .code = { 0x8f, 0x10, 0x10 }, .mem = { { 0x10, 0x01 } }, .trace = "R0010 R0403", .cycles = 5,
	  .want_pc = 0x0413 },
	{ .name = "BBR7 taken into the next page", .code = { 0x7f, 0x10, 0x30 }, .mem = { { 0x10, 0x7f } },
	  .trace = "R0010 R04F3 R0423", .cycles = 6, .want_pc = 0x0523, .org = 0x04f0 },
	{ .name = "LDA (zp) wraps its pointer", .code = { 0xb2, 0xff }, .mem = { { 0xff, 0x34 }, { 0x00, 0x12 }, { 0x1234, 0x80 } },
	  .trace = "R00FF R0000 R1234", .cycles = 5, .want_a = 0x80, .want_p = P0 | F_N },
	{ .name = "STA (zp)", .code = { 0x92, 0x10 }, .a = 0x66, .mem = { { 0x10, 0x34 }, { 0x11, 0x12 } },
	  .trace = "R0010 R0011 W1234:66", .cycles = 5 },
	{ .name = "CMP (zp)", .code = { 0xd2, 0x10 }, .a = 0x10, .mem = { { 0x10, 0x34 }, { 0x11, 0x12 }, { 0x1234, 0x10 } },
	  .cycles = 5, .want_p = P0 | F_Z | F_C },
	// no-operations
	{ .name = "one-byte NOP", .code = { 0x03 }, .trace = "", .cycles = 1, .want_pc = 0x0401 },
	{ .name = "one-byte NOP (0xFB)", .code = { 0xfb }, .a = 0x12, .trace = "", .cycles = 1, .want_a = 0x12, .want_p = P0, .want_pc = 0x0401 },
	{ .name = "two-byte NOP", .code = { 0x02, 0xff }, .trace = "", .cycles = 2, .want_pc = 0x0402 },
	{ .name = "NOP zp (0x44)", .code = { 0x44, 0x10 }, .trace = "R0010", .cycles = 3, .want_pc = 0x0402 },
	{ .name = "NOP zp,X (0xF4)", .code = { 0xf4, 0x10 }, .x = 0x01, .trace = "R0010 R0011", .cycles = 4 },
	{ .name = "NOP abs,X (0xDC)", .code = { 0xdc, 0x00, 0x12 }, .x = 0x05, .trace = "R0402 R1205", .cycles = 5, .want_pc = 0x0403 },
	{ .name = "NOP abs,X (0xFC) leaving the page", .code = { 0xfc, 0xff, 0x12 }, .x = 0x01, .trace = "R0402 R1300", .cycles = 5 },
	{ .name = "NOP 0x5C", .code = { 0x5c, 0x00, 0x12 }, .x = 0x05, .trace = "R0402 R1205 R0403 R0403 R0403 R0403",
	  .cycles = 9, .want_pc = 0x0403 },
};

struct arith_case
{
	std::vector<uint8_t> code;
	uint8_t a, p, want_a, want_p;
	int cycles;
};

// N and Z come from the result; decimal mode costs one more cycle, reading the last
// operand byte again.
const arith_case cmos_arith[] =
{
	{ { 0x69, 0x01 }, 0x99, P0 | F_D, 0x00, P0 | F_D | F_Z | F_C, 3 },
	{ { 0x69, 0x50 }, 0x50, P0 | F_D, 0x00, P0 | F_D | F_Z | F_V | F_C, 3 },
	{ { 0x69, 0x01 }, 0x09, P0 | F_D, 0x10, P0 | F_D, 3 },
	{ { 0x69, 0x46 }, 0x58, P0 | F_D | F_C, 0x05, P0 | F_D | F_V | F_C, 3 },
	{ { 0x69, 0x66 }, 0x99, P0 | F_D | F_C, 0x66, P0 | F_D | F_C, 3 },
	{ { 0xe9, 0x01 }, 0x00, P0 | F_D | F_C, 0x99, P0 | F_D | F_N, 3 },
	{ { 0xe9, 0x01 }, 0x10, P0 | F_D | F_C, 0x09, P0 | F_D | F_C, 3 },
	{ { 0xe9, 0x12 }, 0x46, P0 | F_D | F_C, 0x34, P0 | F_D | F_C, 3 },
	{ { 0x69, 0x01 }, 0x7f, P0, 0x80, P0 | F_N | F_V, 2 },
	{ { 0xe9, 0x01 }, 0x80, P0 | F_C, 0x7f, P0 | F_V | F_C, 2 },
	{ { 0x72, 0x10 }, 0x99, P0 | F_D, 0x00, P0 | F_D | F_Z | F_C, 6 },     // ADC (zp)
	{ { 0xf2, 0x10 }, 0x10, P0 | F_D | F_C, 0x09, P0 | F_D | F_C, 6 },     // SBC (zp)
	{ { 0x6d, 0x00, 0x20 }, 0x09, P0 | F_D, 0x10, P0 | F_D, 5 },          // ADC abs
	{ { 0x7d, 0xf0, 0x1f }, 0x09, P0 | F_D, 0x10, P0 | F_D, 6 },          // ADC abs,X across a page
};

}   // namespace

TEST(M65C02, InstructionCases)
{
	for (const cpu_case &c : cmos_cases)
	{
		run_case(CPU_M65C02, c);
		run_case(CPU_M65SC02, c);
	}
}

TEST(M65C02, DecimalMode)
{
	for (const arith_case &c : cmos_arith)
	{
		SCOPED_TRACE(testing::Message() << std::hex << int(c.code[0]) << " a=" << int(c.a) << " p=" << int(c.p));
		cpu_case run{ .name = "arith", .code = c.code, .a = c.a, .x = 0x10, .p = c.p,
		              .mem = { { 0x10, 0x00 }, { 0x11, 0x20 }, { 0x2000, 0x01 } }, .cycles = c.cycles,
		              .want_a = c.want_a, .want_p = c.want_p };
		run_case(CPU_M65C02, run);
	}
}

// The decimal-mode cycle re-reads the last operand byte.
TEST(M65C02, DecimalExtraCycleBusAccess)
{
	run_case(CPU_M65C02, { .name = "ADC # decimal", .code = { 0x69, 0x01 }, .a = 0x01, .p = P0 | F_D, .trace = "R0401", .cycles = 3,
	                       .want_a = 0x02 });
	run_case(CPU_M65C02, { .name = "SBC abs decimal", .code = { 0xed, 0x00, 0x20 }, .a = 0x01, .p = P0 | F_D | F_C,
	                       .mem = { { 0x2000, 0x01 } }, .trace = "R2000 R0402", .cycles = 5, .want_a = 0x00, .want_p = P0 | F_D | F_Z | F_C });
	run_case(CPU_M65C02, { .name = "ADC # binary", .code = { 0x69, 0x01 }, .a = 0x01, .trace = "", .cycles = 2, .want_a = 0x02 });
}

// A one-cycle NOP keeps the instruction boundary: a pending IRQ follows it at once.
TEST(M65C02, IrqAfterOneCycleNop)
{
	cpu_fixture f(CPU_M65C02);
	f.poke(0xfffe, { 0x00, 0xa0 });
	f.code(0x0400, { 0x03, 0xea });
	f.set_reg(M6502_P, P0);
	f.m.set_input_line(M6502_IRQ_LINE, LINE_ASSERT);
	EXPECT_EQ(f.step(), 8);
	EXPECT_EQ(f.pc(), 0xa000);
	EXPECT_EQ(f.peek(0x01fe), 0x01);
}

// None of the NMOS undocumented operations: the slots are NOPs of fixed length.
TEST(M65C02, NoUndocumentedOrJamOpcodes)
{
	for (uint8_t op : { 0x02, 0x12, 0x22, 0x42, 0x62, 0x82, 0xc2, 0xe2, 0x07, 0x0b, 0xab, 0x9b })
	{
		SCOPED_TRACE(int(op));
		cpu_fixture f(CPU_M65C02);
		f.code(0x0400, { op, 0x10, 0xea });
		f.set_reg(M6502_A, 0x11);
		f.set_reg(M6502_X, 0x22);
		f.step();
		EXPECT_EQ(f.a(), 0x11);
		EXPECT_EQ(f.x(), 0x22);
		EXPECT_NE(f.pc(), 0x0400);
		EXPECT_EQ(f.m.log.find("KILL"), std::string::npos);
	}
}
