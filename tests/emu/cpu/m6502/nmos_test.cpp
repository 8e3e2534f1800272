// The NMOS instruction set: bus accesses of the addressing modes, the stack and
// control-flow instructions, flags, decimal mode and the undocumented opcodes.
#include "m6502test.h"

using namespace m6502test;

namespace {

constexpr int P0 = F_T | F_B;     // B and R, nothing else

const cpu_case addressing_cases[] =
{
	{ .name = "LDA abs,X into the next page reads the partial address first", .code = { 0xbd, 0xf0, 0x12 }, .x = 0x20,
	  .mem = { { 0x1310, 0x42 } }, .trace = "R1210 R1310", .cycles = 5, .want_a = 0x42 },
	{ .name = "LDA abs,X within the page", .code = { 0xbd, 0xf0, 0x12 }, .x = 0x05,
	  .mem = { { 0x12f5, 0x42 } }, .trace = "R12F5", .cycles = 4, .want_a = 0x42 },
	{ .name = "LDA abs,Y into the next page", .code = { 0xb9, 0xff, 0x12 }, .y = 0x01,
	  .trace = "R1200 R1300", .cycles = 5 },
	{ .name = "STA abs,X always reads first", .code = { 0x9d, 0x00, 0x12 }, .a = 0x77, .x = 0x05,
	  .trace = "R1205 W1205:77", .cycles = 5 },
	{ .name = "STA abs,Y into the next page", .code = { 0x99, 0xf0, 0x12 }, .a = 0x77, .y = 0x20,
	  .trace = "R1210 W1310:77", .cycles = 5 },
	{ .name = "INC zp writes the old value back first", .code = { 0xe6, 0x10 }, .mem = { { 0x10, 0x7f } },
	  .trace = "R0010 W0010:7F W0010:80", .cycles = 5, .want_p = P0 | F_N },
	{ .name = "ASL abs,X always reads first", .code = { 0x1e, 0xf0, 0x12 }, .x = 0x05, .mem = { { 0x12f5, 0x40 } },
	  .trace = "R12F5 R12F5 W12F5:40 W12F5:80", .cycles = 7, .want_p = P0 | F_N },
	{ .name = "INC abs,X into the next page", .code = { 0xfe, 0xf0, 0x12 }, .x = 0x20, .mem = { { 0x1310, 0xff } },
	  .trace = "R1210 R1310 W1310:FF W1310:00", .cycles = 7, .want_p = P0 | F_Z },
	{ .name = "LDA (zp,X) takes its pointer from 0x0000/0x0001", .code = { 0xa1, 0xff }, .x = 0x01,
	  .mem = { { 0x0000, 0x34 }, { 0x0001, 0x12 }, { 0x1234, 0x99 } }, .trace = "R00FF R0000 R0001 R1234", .cycles = 6,
	  .want_a = 0x99, .want_p = P0 | F_N },
	{ .name = "LDA (zp),Y takes its pointer from 0x00FF/0x0000", .code = { 0xb1, 0xff },
	  .mem = { { 0x00ff, 0x34 }, { 0x0000, 0x12 }, { 0x1234, 0x01 } }, .trace = "R00FF R0000 R1234", .cycles = 5,
	  .want_a = 0x01 },
	{ .name = "LDA (zp),Y into the next page", .code = { 0xb1, 0x10 }, .y = 0x20,
	  .mem = { { 0x10, 0xf0 }, { 0x11, 0x12 } }, .trace = "R0010 R0011 R1210 R1310", .cycles = 6 },
	{ .name = "STA (zp),Y always reads first", .code = { 0x91, 0x10 }, .a = 0x55, .y = 0x01,
	  .mem = { { 0x10, 0x00 }, { 0x11, 0x12 } }, .trace = "R0010 R0011 R1201 W1201:55", .cycles = 6 },
	{ .name = "LDA zp,X reads the unindexed address and wraps", .code = { 0xb5, 0xf0 }, .x = 0x20,
	  .mem = { { 0x0010, 0x66 } }, .trace = "R00F0 R0010", .cycles = 4, .want_a = 0x66 },
	{ .name = "LDX zp,Y", .code = { 0xb6, 0x80 }, .y = 0x01, .mem = { { 0x81, 0x05 } },
	  .trace = "R0080 R0081", .cycles = 4, .want_x = 0x05 },
	{ .name = "implied: the next opcode byte is read", .code = { 0xe8 }, .trace = "R0401", .cycles = 2, .want_x = 1 },
	{ .name = "ASL A", .code = { 0x0a }, .a = 0x81, .trace = "R0401", .cycles = 2, .want_a = 0x02, .want_p = P0 | F_C },
	{ .name = "ROR A through carry", .code = { 0x6a }, .a = 0x01, .p = P0 | F_C, .cycles = 2, .want_a = 0x80,
	  .want_p = P0 | F_N | F_C },
	{ .name = "JMP (abs) takes the high byte from the same page", .code = { 0x6c, 0xff, 0x40 },
	  .mem = { { 0x40ff, 0x00 }, { 0x4000, 0x50 }, { 0x4100, 0x60 } }, .trace = "R40FF R4000", .cycles = 5, .want_pc = 0x5000 },
	{ .name = "JMP abs", .code = { 0x4c, 0x34, 0x12 }, .trace = "", .cycles = 3, .want_pc = 0x1234 },
	{ .name = "branch taken within the page", .code = { 0xd0, 0x10 }, .trace = "R1300", .cycles = 3, .want_pc = 0x1310, .org = 0x12fe },
	{ .name = "branch taken into the previous page", .code = { 0xd0, 0x80 }, .trace = "R1235 R12B5", .cycles = 4,
	  .want_pc = 0x11b5, .org = 0x1233 },
	{ .name = "branch not taken", .code = { 0xf0, 0x10 }, .trace = "", .cycles = 2, .want_pc = 0x0402 },
	{ .name = "branch across 0xFFFF wraps", .code = { 0x10, 0x10 }, .cycles = 4, .want_pc = 0x000e, .org = 0xfffc },
	{ .name = "JSR pushes the address of its last byte", .code = { 0x20, 0x34, 0x12 },
	  .trace = "R01FF W01FF:04 W01FE:02", .cycles = 6, .want_s = 0xfd, .want_pc = 0x1234 },
	{ .name = "RTS", .code = { 0x60 }, .s = 0xfd, .mem = { { 0x1fe, 0x33 }, { 0x1ff, 0x12 } },
	  .trace = "R01FD R01FE R01FF R1233", .cycles = 6, .want_s = 0xff, .want_pc = 0x1234 },
	{ .name = "RTI forces B and R", .code = { 0x40 }, .p = P0 | F_I, .s = 0xfc, .mem = { { 0x1fd, 0x00 }, { 0x1fe, 0x34 }, { 0x1ff, 0x12 } },
	  .trace = "R01FC R01FD R01FE R01FF", .cycles = 6, .want_p = P0, .want_s = 0xff, .want_pc = 0x1234 },
	{ .name = "BRK pushes its address + 2 and p with B; D stays", .code = { 0x00, 0xff }, .p = P0 | F_D | F_C,
	  .mem = { { 0xfffe, 0x00 }, { 0xffff, 0x80 } }, .trace = "W01FF:04 W01FE:02 W01FD:39 RFFFE RFFFF", .cycles = 7,
	  .want_p = P0 | F_D | F_C | F_I, .want_s = 0xfc, .want_pc = 0x8000 },
	{ .name = "PHP", .code = { 0x08 }, .p = P0 | F_C, .trace = "R0401 W01FF:31", .cycles = 3, .want_s = 0xfe },
	{ .name = "PLP forces B and R", .code = { 0x28 }, .s = 0xfe, .mem = { { 0x1ff, 0x00 } },
	  .trace = "R0401 R01FE R01FF", .cycles = 4, .want_p = P0, .want_s = 0xff },
	{ .name = "PLA sets N and Z", .code = { 0x68 }, .a = 0x55, .s = 0xfe, .mem = { { 0x1ff, 0x00 } },
	  .trace = "R0401 R01FE R01FF", .cycles = 4, .want_a = 0x00, .want_p = P0 | F_Z },
	{ .name = "TXS leaves the flags", .code = { 0x9a }, .x = 0x00, .cycles = 2, .want_p = P0, .want_s = 0x00 },
	{ .name = "TSX sets N", .code = { 0xba }, .s = 0x80, .cycles = 2, .want_x = 0x80, .want_p = P0 | F_N },
	{ .name = "BIT takes N and V from memory", .code = { 0x24, 0x10 }, .a = 0x01, .mem = { { 0x10, 0xc0 } },
	  .cycles = 3, .want_p = P0 | F_N | F_V | F_Z },
	{ .name = "CMP equal", .code = { 0xc9, 0x10 }, .a = 0x10, .cycles = 2, .want_p = P0 | F_Z | F_C },
	{ .name = "CPX smaller", .code = { 0xe0, 0x10 }, .x = 0x0f, .cycles = 2, .want_p = P0 | F_N },
	{ .name = "CPY larger", .code = { 0xc0, 0x10 }, .y = 0x90, .cycles = 2, .want_p = P0 | F_N | F_C },
	{ .name = "CPY larger, positive difference", .code = { 0xc0, 0x10 }, .y = 0x20, .cycles = 2, .want_p = P0 | F_C },
};

// ADC and SBC #imm: a, operand, flags in, result, flags out.
struct arith_case
{
	uint8_t opcode, a, m, p, want_a, want_p;
};

const arith_case nmos_arith[] =
{
	// binary
	{ 0x69, 0x7f, 0x01, P0, 0x80, P0 | F_N | F_V },
	{ 0x69, 0xff, 0x01, P0, 0x00, P0 | F_Z | F_C },
	{ 0x69, 0x80, 0x80, P0 | F_C, 0x01, P0 | F_V | F_C },
	{ 0xe9, 0x80, 0x01, P0 | F_C, 0x7f, P0 | F_V | F_C },
	{ 0xe9, 0x00, 0x01, P0 | F_C, 0xff, P0 | F_N },
	{ 0xe9, 0x05, 0x05, P0, 0xff, P0 | F_N },
	// decimal: N, V and Z from intermediate values
	{ 0x69, 0x09, 0x01, P0 | F_D, 0x10, P0 | F_D },
	{ 0x69, 0x99, 0x01, P0 | F_D, 0x00, P0 | F_D | F_N | F_C },
	{ 0x69, 0x50, 0x50, P0 | F_D, 0x00, P0 | F_D | F_N | F_V | F_C },
	{ 0x69, 0x58, 0x46, P0 | F_D | F_C, 0x05, P0 | F_D | F_N | F_V | F_C },
	{ 0x69, 0x99, 0x66, P0 | F_D | F_C, 0x66, P0 | F_D | F_Z | F_C },   // Z from the binary sum 0x100
	{ 0xe9, 0x10, 0x01, P0 | F_D | F_C, 0x09, P0 | F_D | F_C },
	{ 0xe9, 0x00, 0x01, P0 | F_D | F_C, 0x99, P0 | F_D | F_N },
	{ 0xe9, 0x46, 0x12, P0 | F_D | F_C, 0x34, P0 | F_D | F_C },
	// the undocumented SBC #imm is SBC, decimal mode included
	{ 0xeb, 0x10, 0x01, P0 | F_D | F_C, 0x09, P0 | F_D | F_C },
	{ 0xeb, 0x80, 0x01, P0 | F_C, 0x7f, P0 | F_V | F_C },
};

const cpu_case undocumented_cases[] =
{
	{ .name = "SLO zp", .code = { 0x07, 0x10 }, .a = 0x01, .mem = { { 0x10, 0x81 } }, .trace = "R0010 W0010:81 W0010:02",
	  .cycles = 5, .want_a = 0x03, .want_p = P0 | F_C },
	{ .name = "SLO abs,Y always reads first", .code = { 0x1b, 0x00, 0x12 }, .y = 0x01, .mem = { { 0x1201, 0x01 } },
	  .trace = "R1201 R1201 W1201:01 W1201:02", .cycles = 7, .want_a = 0x02 },
	{ .name = "RLA zp", .code = { 0x27, 0x10 }, .a = 0xff, .p = P0 | F_C, .mem = { { 0x10, 0x80 } }, .cycles = 5,
	  .want_a = 0x01, .want_p = P0 | F_C, .want_mem = { { 0x10, 0x01 } } },
	{ .name = "SRE zp", .code = { 0x47, 0x10 }, .a = 0x0f, .mem = { { 0x10, 0x03 } }, .cycles = 5,
	  .want_a = 0x0e, .want_p = P0 | F_C, .want_mem = { { 0x10, 0x01 } } },
	{ .name = "RRA zp adds in decimal mode", .code = { 0x67, 0x10 }, .a = 0x09, .p = P0 | F_D, .mem = { { 0x10, 0x02 } },
	  .cycles = 5, .want_a = 0x10, .want_p = P0 | F_D, .want_mem = { { 0x10, 0x01 } } },
	{ .name = "RRA (zp),Y carries the rotated bit into the addition", .code = { 0x73, 0x10 }, .a = 0x10,
	  .mem = { { 0x10, 0x00 }, { 0x11, 0x20 }, { 0x2000, 0x03 } }, .trace = "R0010 R0011 R2000 R2000 W2000:03 W2000:01",
	  .cycles = 8, .want_a = 0x12, .want_p = P0 },
	{ .name = "DCP zp", .code = { 0xc7, 0x10 }, .a = 0x05, .mem = { { 0x10, 0x06 } }, .cycles = 5,
	  .want_a = 0x05, .want_p = P0 | F_Z | F_C, .want_mem = { { 0x10, 0x05 } } },
	{ .name = "ISB zp subtracts in decimal mode", .code = { 0xe7, 0x10 }, .a = 0x10, .p = P0 | F_D | F_C,
	  .mem = { { 0x10, 0x00 } }, .cycles = 5, .want_a = 0x09, .want_p = P0 | F_D | F_C, .want_mem = { { 0x10, 0x01 } } },
	{ .name = "ISB (zp,X)", .code = { 0xe3, 0x10 }, .a = 0x10, .x = 0x02, .p = P0 | F_C,
	  .mem = { { 0x12, 0x00 }, { 0x13, 0x20 }, { 0x2000, 0x04 } }, .trace = "R0010 R0012 R0013 R2000 W2000:04 W2000:05",
	  .cycles = 8, .want_a = 0x0b },
	{ .name = "SAX zp", .code = { 0x87, 0x10 }, .a = 0xf0, .x = 0x3c, .trace = "W0010:30", .cycles = 3, .want_p = P0 },
	{ .name = "SAX zp,Y", .code = { 0x97, 0xf0 }, .a = 0xff, .x = 0x0f, .y = 0x20, .trace = "R00F0 W0010:0F", .cycles = 4 },
	{ .name = "LAX zp", .code = { 0xa7, 0x10 }, .mem = { { 0x10, 0x80 } }, .cycles = 3, .want_a = 0x80, .want_x = 0x80,
	  .want_p = P0 | F_N },
	{ .name = "LAX abs,Y into the next page", .code = { 0xbf, 0xf0, 0x12 }, .y = 0x20, .trace = "R1210 R1310", .cycles = 5,
	  .want_a = 0, .want_x = 0, .want_p = P0 | F_Z },
	{ .name = "ANC", .code = { 0x0b, 0x80 }, .a = 0xff, .cycles = 2, .want_a = 0x80, .want_p = P0 | F_N | F_C },
	{ .name = "ANC (0x2B)", .code = { 0x2b, 0x7f }, .a = 0xff, .p = P0 | F_C, .cycles = 2, .want_a = 0x7f, .want_p = P0 },
	{ .name = "ASR", .code = { 0x4b, 0x03 }, .a = 0xff, .cycles = 2, .want_a = 0x01, .want_p = P0 | F_C },
	{ .name = "ARR binary", .code = { 0x6b, 0xff }, .a = 0xff, .p = P0 | F_C, .cycles = 2, .want_a = 0xff,
	  .want_p = P0 | F_N | F_C },
	{ .name = "ARR binary sets V from bits 6 and 5", .code = { 0x6b, 0xff }, .a = 0x40, .cycles = 2, .want_a = 0x20,
	  .want_p = P0 | F_V },
	{ .name = "ARR decimal: N from the old carry, corrected nibbles", .code = { 0x6b, 0xff }, .a = 0xff, .p = P0 | F_D,
	  .cycles = 2, .want_a = 0xd5, .want_p = P0 | F_D | F_C },
	{ .name = "ARR decimal without corrections", .code = { 0x6b, 0x22 }, .a = 0x22, .p = P0 | F_D | F_C, .cycles = 2,
	  .want_a = 0x91, .want_p = P0 | F_D | F_N },
	{ .name = "ANE", .code = { 0x8b, 0xff }, .a = 0x00, .x = 0xff, .cycles = 2, .want_a = 0xee, .want_p = P0 | F_N },
	{ .name = "LXA", .code = { 0xab, 0xff }, .a = 0x11, .cycles = 2, .want_a = 0xff, .want_x = 0xff, .want_p = P0 | F_N },
	{ .name = "SBX", .code = { 0xcb, 0x04 }, .a = 0x0f, .x = 0xf3, .cycles = 2, .want_x = 0xff, .want_p = P0 | F_N },
	{ .name = "SBX ignores D and V", .code = { 0xcb, 0x01 }, .a = 0x0f, .x = 0x0f, .p = P0 | F_D | F_V, .cycles = 2,
	  .want_x = 0x0e, .want_p = P0 | F_D | F_V | F_C },
	{ .name = "SHX abs,Y stores X AND (high + 1) at the carried address", .code = { 0x9e, 0xf0, 0x12 }, .x = 0xff, .y = 0x20,
	  .trace = "R1210 W1310:14", .cycles = 5 },
	{ .name = "SHY abs,X", .code = { 0x9c, 0xf0, 0x12 }, .x = 0x20, .y = 0xff, .trace = "R1210 W1310:14", .cycles = 5 },
	{ .name = "SHA abs,Y", .code = { 0x9f, 0x00, 0x12 }, .a = 0xff, .x = 0x0f, .y = 0x05, .trace = "R1205 W1205:03", .cycles = 5 },
	{ .name = "SHA (zp),Y", .code = { 0x93, 0x10 }, .a = 0xff, .x = 0xff, .y = 0x05, .mem = { { 0x10, 0x00 }, { 0x11, 0x12 } },
	  .trace = "R0010 R0011 R1205 W1205:13", .cycles = 6 },
	{ .name = "TAS sets S and stores it", .code = { 0x9b, 0x00, 0x12 }, .a = 0xf7, .x = 0x7f, .trace = "R1200 W1200:13",
	  .cycles = 5, .want_p = P0, .want_s = 0x77 },
	{ .name = "LAS", .code = { 0xbb, 0x00, 0x12 }, .s = 0xf0, .mem = { { 0x1200, 0x3c } }, .cycles = 4, .want_a = 0x30,
	  .want_x = 0x30, .want_p = P0, .want_s = 0x30 },
	{ .name = "NOP #imm does not read its operand", .code = { 0x80, 0x55 }, .trace = "", .cycles = 2, .want_pc = 0x0402 },
	{ .name = "NOP zp", .code = { 0x04, 0x10 }, .trace = "R0010", .cycles = 3, .want_pc = 0x0402 },
	{ .name = "NOP zp,X", .code = { 0x14, 0x10 }, .x = 0x01, .trace = "R0010 R0011", .cycles = 4 },
	{ .name = "NOP abs", .code = { 0x0c, 0x34, 0x12 }, .trace = "R1234", .cycles = 4, .want_pc = 0x0403 },
	{ .name = "NOP abs,X into the next page", .code = { 0x1c, 0xf0, 0x12 }, .x = 0x20, .trace = "R1210 R1310", .cycles = 5 },
	{ .name = "NOP implied", .code = { 0x1a }, .a = 0x12, .trace = "R0401", .cycles = 2, .want_a = 0x12, .want_p = P0 },
	{ .name = "KIL stays on itself", .code = { 0x12 }, .trace = "", .cycles = 1, .want_pc = 0x0400 },
};

}   // namespace

TEST(M6502Nmos, AddressingModesAndControlFlow)
{
	for (const cpu_case &c : addressing_cases)
		run_case(CPU_M6502, c);
}

TEST(M6502Nmos, AdcSbc)
{
	for (const arith_case &c : nmos_arith)
	{
		cpu_case run{ .name = "arith", .code = { c.opcode, c.m }, .a = c.a, .p = c.p, .cycles = 2, .want_a = c.want_a, .want_p = c.want_p };
		SCOPED_TRACE(testing::Message() << std::hex << int(c.opcode) << " a=" << int(c.a) << " m=" << int(c.m) << " p=" << int(c.p));
		run_case(CPU_M6502, run);
	}
}

TEST(M6502Nmos, UndocumentedOpcodes)
{
	for (const cpu_case &c : undocumented_cases)
		run_case(CPU_M6502, c);
}

// The 6510 family runs the same table.
TEST(M6502Nmos, M6510RunsTheNmosSet)
{
	for (const cpu_case &c : undocumented_cases)
		run_case(CPU_M8502, c);
}

/***************************************************************************
    INDEXED HOOKS
***************************************************************************/

namespace {

std::vector<bus_access> hook_calls;
uint8_t hook_read(offs_t address)
{
	hook_calls.push_back({ 'R', uint16_t(address), 0x5a, true });
	return 0x5a;
}
void hook_write(offs_t address, uint8_t data)
{
	hook_calls.push_back({ 'W', uint16_t(address), data, true });
}

}   // namespace

// The final data bus_access of (zp,X) and (zp),Y goes through the hooks: reads of every
// such instruction, stores of STA and SAX (zp,X); the writes of read-modify-write
// instructions and of SHA go to the bus.
TEST(M6502Nmos, IndexedHooks)
{
	struct row
	{
		int type;
		uint8_t opcode;
		const char *hooked;      // accesses the hooks see
	};
	const row rows[] =
	{
		{ CPU_M6502, 0xa1, "R2000" },          // LDA (zp,X)
		{ CPU_M6502, 0xb1, "R2000" },          // LDA (zp),Y
		{ CPU_M6502, 0xb3, "R2000" },          // LAX (zp),Y
		{ CPU_M6502, 0x81, "W2000:77" },       // STA (zp,X)
		{ CPU_M6502, 0x91, "W2000:77" },       // STA (zp),Y
		{ CPU_M6502, 0x83, "W2000:02" },       // SAX (zp,X)
		{ CPU_M6502, 0x03, "R2000" },          // SLO (zp,X): the writes go to the bus
		{ CPU_M6502, 0xd3, "R2000" },          // DCP (zp),Y
		{ CPU_M6502, 0x93, "" },               // SHA (zp),Y: bus
		{ CPU_M6502, 0xa5, "" },               // LDA zp: bus
		{ CPU_M65C02, 0xb1, "R2000" },         // LDA (zp),Y
		{ CPU_M65C02, 0x61, "R2000" },         // ADC (zp,X)
		{ CPU_M65C02, 0x91, "W2000:77" },      // STA (zp),Y
		{ CPU_M65C02, 0xb2, "" },              // LDA (zp): bus
		{ CPU_M65C02, 0x92, "" },              // STA (zp): bus
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << r.type << " " << std::hex << int(r.opcode));
		cpu_fixture f(r.type);
		cpunum_set_info_fct(0, CPUINFO_PTR_M6502_READINDEXED_CALLBACK, reinterpret_cast<genf *>(hook_read));
		cpunum_set_info_fct(0, CPUINFO_PTR_M6502_WRITEINDEXED_CALLBACK, reinterpret_cast<genf *>(hook_write));
		EXPECT_EQ(cpunum_get_info_fct(0, CPUINFO_PTR_M6502_READINDEXED_CALLBACK), reinterpret_cast<genf *>(hook_read));
		EXPECT_EQ(cpunum_get_info_fct(0, CPUINFO_PTR_M6502_WRITEINDEXED_CALLBACK), reinterpret_cast<genf *>(hook_write));
		// pointers at 0x10 and at 0x10 + X both lead to 0x2000
		f.poke(0x0010, { 0x00, 0x20, 0x00, 0x20 });
		f.code(0x0400, { r.opcode, 0x10 });
		f.set_reg(M6502_A, 0x77);
		f.set_reg(M6502_X, 0x02);
		f.set_reg(M6502_Y, 0x00);
		hook_calls.clear();
		f.step();
		EXPECT_TRUE(trace_matches(hook_calls, r.hooked));
	}
}
