// Konami register, immediate and control-flow instructions: one table of cases from the
// processor's rules (arithmetic flags, DAA, the multiply and divide, the counted shifts
// of D with counts 0, 1, 16 and 255, absolute values, transfers with bad register
// codes, branches), then the block moves, the stack transfers and the memory rules of
// the word and byte read-modify-write forms.
#include <cstdint>
#include <string>
#include <vector>

#include "konamitest.h"

using namespace konamitest;

namespace {

constexpr uint16_t CODE = 0x1000;

struct reg_case
{
	const char *name;
	std::vector<uint8_t> code;
	uint16_t d, x, y, u;
	uint8_t cc;
	uint16_t exp_d, exp_x, exp_y, exp_u;
	uint8_t exp_cc;
	int cycles;
	int exp_pc_offset;           // PC after the instruction, from CODE
};

// Flag bits for readability.
constexpr uint8_t E = 0x80, H = 0x20, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

const reg_case cases[] =
{
	// name                 code                  D       X       Y       U      CC     D'      X'      Y'      U'     CC'        cyc  pc
	{ "ADDA 7F+01",         { 0x14, 0x01 },       0x7f00, 0,      0,      0,     0,     0x8000, 0,      0,      0,     H | N | V,    2, 2 },
	{ "ADDA 80+80",         { 0x14, 0x80 },       0x8000, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z | V | C,    2, 2 },
	{ "ADCA with carry",    { 0x18, 0x01 },       0x0500, 0,      0,      0,     C,     0x0700, 0,      0,      0,     0,            2, 2 },
	{ "SUBA 00-01",         { 0x1c, 0x01 },       0x0000, 0,      0,      0,     0,     0xff00, 0,      0,      0,     N | C,        2, 2 },
	{ "SUBA keeps H",       { 0x1c, 0x01 },       0x0000, 0,      0,      0,     H,     0xff00, 0,      0,      0,     H | N | C,    2, 2 },
	{ "CMPA 00-01",         { 0x34, 0x01 },       0x0000, 0,      0,      0,     0,     0x0000, 0,      0,      0,     N | C,        2, 2 },
	{ "SBCA with carry",    { 0x20, 0x01 },       0x0500, 0,      0,      0,     C,     0x0300, 0,      0,      0,     0,            2, 2 },
	{ "SUBB 80-01",         { 0x1d, 0x01 },       0x0080, 0,      0,      0,     0,     0x007f, 0,      0,      0,     V,            2, 2 },
	{ "NEGA 80",            { 0x86 },             0x8000, 0,      0,      0,     0,     0x8000, 0,      0,      0,     N | V | C,    2, 1 },
	{ "NEGA 00",            { 0x86 },             0x0000, 0,      0,      0,     V | C, 0x0000, 0,      0,      0,     Z,            2, 1 },
	{ "NEGB 01",            { 0x87 },             0x0001, 0,      0,      0,     0,     0x00ff, 0,      0,      0,     N | C,        2, 1 },
	{ "INCA 7F",            { 0x89 },             0x7f00, 0,      0,      0,     C,     0x8000, 0,      0,      0,     N | V | C,    2, 1 },
	{ "INCB FF",            { 0x8a },             0x00ff, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z,            2, 1 },
	{ "DECA 80",            { 0x8c },             0x8000, 0,      0,      0,     C,     0x7f00, 0,      0,      0,     V | C,        2, 1 },
	{ "DECB 00",            { 0x8d },             0x0000, 0,      0,      0,     0,     0x00ff, 0,      0,      0,     N,            2, 1 },
	{ "COMA FF",            { 0x83 },             0xff00, 0,      0,      0,     V,     0x0000, 0,      0,      0,     Z | C,        2, 1 },
	{ "ASLA 40",            { 0x9c },             0x4000, 0,      0,      0,     0,     0x8000, 0,      0,      0,     N | V,        2, 1 },
	{ "ASLB C0",            { 0x9d },             0x00c0, 0,      0,      0,     0,     0x0080, 0,      0,      0,     N | C,        2, 1 },
	{ "RORA 01 with C",     { 0x96 },             0x0100, 0,      0,      0,     C,     0x8000, 0,      0,      0,     N | C,        2, 1 },
	{ "LSRB 01",            { 0x94 },             0x0001, 0,      0,      0,     V | N, 0x0000, 0,      0,      0,     V | Z | C,    2, 1 },
	{ "ROLA 80",            { 0xa0 },             0x8000, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z | V | C,    2, 1 },
	{ "TSTB 80",            { 0x91 },             0x0080, 0,      0,      0,     V | C, 0x0080, 0,      0,      0,     N | C,        2, 1 },
	{ "CLRA",               { 0x80 },             0x55aa, 0,      0,      0,     N | V | C, 0x00aa, 0,  0,      0,     Z,            2, 1 },
	{ "DAA 19+28",          { 0xb1 },             0x4100, 0,      0,      0,     H,     0x4700, 0,      0,      0,     H,            2, 1 },
	{ "DAA 9A",             { 0xb1 },             0x9a00, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z | C,        2, 1 },
	{ "SEX 80",             { 0xb2 },             0x1280, 0,      0,      0,     V,     0xff80, 0,      0,      0,     V | N,        2, 1 },
	{ "ABX",                { 0xb0 },             0x00ff, 0x1000, 0,      0,     0,     0x00ff, 0x10ff, 0,      0,     0,            3, 1 },
	{ "MUL 10*10",          { 0xb3 },             0x1010, 0,      0,      0,     N | V, 0x0100, 0,      0,      0,     N | V,        11, 1 },
	{ "MUL 0C*0B",          { 0xb3 },             0x0c0b, 0,      0,      0,     Z,     0x0084, 0,      0,      0,     C,            11, 1 },
	{ "MULXY FFFF*FFFF",    { 0xb4 },             0,      0xffff, 0xffff, 0,     Z | C, 0,      0xfffe, 0x0001, 0,     0,            22, 1 },
	{ "MULXY 0*x",          { 0xb4 },             0,      0x0000, 0x1234, 0,     0,     0,      0x0000, 0x0000, 0,     Z,            22, 1 },
	{ "MULXY 0180*0100",    { 0xb4 },             0,      0x0180, 0x0100, 0,     0,     0,      0x0001, 0x8000, 0,     C,            22, 1 },
	{ "DIVXB 1000/7",       { 0xb5 },             0x0007, 1000,   0,      0,     0,     0x0006, 142,    0,      0,     C,            11, 1 },
	{ "DIVXB by zero",      { 0xb5 },             0x1200, 0x1234, 0,      0,     C,     0x1200, 0,      0,      0,     Z,            11, 1 },
	{ "DIVXB 5/9",          { 0xb5 },             0x0009, 5,      0,      0,     0,     0x0005, 0,      0,      0,     Z,            11, 1 },
	{ "CLRD",               { 0xc2 },             0x1234, 0,      0,      0,     N | C, 0x0000, 0,      0,      0,     Z,            3, 1 },
	{ "NEGD 0001",          { 0xc4 },             0x0001, 0,      0,      0,     0,     0xffff, 0,      0,      0,     N | C,        3, 1 },
	{ "NEGD 8000",          { 0xc4 },             0x8000, 0,      0,      0,     0,     0x8000, 0,      0,      0,     N | V | C,    3, 1 },
	{ "INCD FFFF",          { 0xc6 },             0xffff, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z | V | C,    3, 1 },
	{ "INCD 8000",          { 0xc6 },             0x8000, 0,      0,      0,     0,     0x8001, 0,      0,      0,     N | V,        3, 1 },
	{ "DECD 0000",          { 0xc8 },             0x0000, 0,      0,      0,     V,     0xffff, 0,      0,      0,     N | C,        3, 1 },
	{ "DECD 8000",          { 0xc8 },             0x8000, 0,      0,      0,     C,     0x7fff, 0,      0,      0,     C,            3, 1 },
	{ "TSTD 8000",          { 0xca },             0x8000, 0,      0,      0,     V | C, 0x8000, 0,      0,      0,     N | C,        3, 1 },
	{ "ABSA 80",            { 0xcc },             0x8000, 0,      0,      0,     0,     0x8000, 0,      0,      0,     N | V | C,    2, 1 },
	{ "ABSA 05",            { 0xcc },             0x0500, 0,      0,      0,     V | C, 0x0500, 0,      0,      0,     0,            2, 1 },
	{ "ABSB FF",            { 0xcd },             0x00ff, 0,      0,      0,     0,     0x0001, 0,      0,      0,     C,            2, 1 },
	{ "ABSD 8000",          { 0xce },             0x8000, 0,      0,      0,     0,     0x8000, 0,      0,      0,     N | V | C,    3, 1 },
	{ "ABSD FFFE",          { 0xce },             0xfffe, 0,      0,      0,     0,     0x0002, 0,      0,      0,     C,            3, 1 },
	{ "ABSD 0000",          { 0xce },             0x0000, 0,      0,      0,     C | V, 0x0000, 0,      0,      0,     Z,            3, 1 },
	// counted shifts: the count follows the opcode; the cost never depends on it
	{ "LSRD #0",            { 0xb8, 0 },          0x1234, 0,      0,      0,     0x0f,  0x1234, 0,      0,      0,     0x0f,         3, 2 },
	{ "LSRD #1",            { 0xb8, 1 },          0x0001, 0,      0,      0,     N,     0x0000, 0,      0,      0,     Z | C,        3, 2 },
	{ "LSRD #16",           { 0xb8, 16 },         0xffff, 0,      0,      0,     V,     0x0000, 0,      0,      0,     V | Z | C,    3, 2 },
	{ "LSRD #255",          { 0xb8, 255 },        0xffff, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z,            3, 2 },
	{ "RORD #1 with C",     { 0xba, 1 },          0x0002, 0,      0,      0,     C,     0x8001, 0,      0,      0,     N,            3, 2 },
	{ "RORD #1 to zero",    { 0xba, 1 },          0x0001, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z | C,        3, 2 },
	{ "RORD #16",           { 0xba, 16 },         0x0001, 0,      0,      0,     0,     0x0002, 0,      0,      0,     0,            3, 2 },
	{ "RORD #255 (17-bit)", { 0xba, 255 },        0x1234, 0,      0,      0,     V,     0x1234, 0,      0,      0,     V,            3, 2 },
	{ "ASRD #0",            { 0xbc, 0 },          0x8000, 0,      0,      0,     0,     0x8000, 0,      0,      0,     0,            3, 2 },
	{ "ASRD #1",            { 0xbc, 1 },          0x8001, 0,      0,      0,     0,     0xc000, 0,      0,      0,     N | C,        3, 2 },
	{ "ASRD #16",           { 0xbc, 16 },         0x8000, 0,      0,      0,     0,     0xffff, 0,      0,      0,     N | C,        3, 2 },
	{ "ASRD #255",          { 0xbc, 255 },        0x7fff, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z,            3, 2 },
	{ "ASLD #1",            { 0xbe, 1 },          0x4000, 0,      0,      0,     0,     0x8000, 0,      0,      0,     N | V,        3, 2 },
	{ "ASLD #16",           { 0xbe, 16 },         0x0001, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z | V | C,    3, 2 },
	{ "ASLD #255",          { 0xbe, 255 },        0xffff, 0,      0,      0,     N,     0x0000, 0,      0,      0,     Z,            3, 2 },
	{ "ROLD #1, C clear",   { 0xc0, 1 },          0x8001, 0,      0,      0,     0,     0x0003, 0,      0,      0,     C,            3, 2 },
	{ "ROLD #1, C set",     { 0xc0, 1 },          0x8001, 0,      0,      0,     C,     0x0003, 0,      0,      0,     C,            3, 2 },
	{ "ROLD #16",           { 0xc0, 16 },         0x8001, 0,      0,      0,     V,     0x8001, 0,      0,      0,     V | N | C,    3, 2 },
	{ "ROLD #255",          { 0xc0, 255 },        0x0001, 0,      0,      0,     0,     0x8000, 0,      0,      0,     N,            3, 2 },
	// 16-bit immediates
	{ "ADDD",               { 0x54, 0x80, 0x00 }, 0x8000, 0,      0,      0,     0,     0x0000, 0,      0,      0,     Z | V | C,    4, 3 },
	{ "SUBD",               { 0x56, 0x00, 0x01 }, 0x0000, 0,      0,      0,     0,     0xffff, 0,      0,      0,     N | C,        4, 3 },
	{ "CMPX",               { 0x4c, 0x12, 0x34 }, 0,      0x1234, 0,      0,     N | C, 0,      0x1234, 0,      0,     Z,            3, 3 },
	{ "CMPY",               { 0x4e, 0x80, 0x00 }, 0,      0,      0x7fff, 0,     0,     0,      0,      0x7fff, 0,     N | V | C,    4, 3 },
	{ "LDX 0",              { 0x42, 0x00, 0x00 }, 0,      0x5555, 0,      0,     V | C, 0,      0x0000, 0,      0,     Z | C,        3, 3 },
	// transfers: 0 A, 1 B, 2 X, 3 Y, 4 S, 5 U; codes above 5 read 0xFF and write nothing
	{ "TFR B,X",            { 0x3f, 0x21 },       0x12f0, 0x5555, 0,      0,     0,     0x12f0, 0x00f0, 0,      0,     0,            6, 2 },
	{ "TFR X,B",            { 0x3f, 0x12 },       0x1200, 0xabcd, 0,      0,     0,     0x12cd, 0xabcd, 0,      0,     0,            6, 2 },
	{ "TFR bit 7 ignored",  { 0x3f, 0xb2 },       0,      0x2468, 0x1111, 0,     0,     0,      0x2468, 0x2468, 0,     0,            6, 2 },
	{ "TFR U,Y",            { 0x3f, 0x35 },       0,      0,      0x1111, 0x4321, 0,     0,      0,      0x4321, 0x4321, 0,           6, 2 },
	{ "TFR bad source",     { 0x3f, 0x27 },       0,      0x1111, 0,      0,     0,     0,      0x00ff, 0,      0,     0,            6, 2 },
	{ "TFR bad destination",{ 0x3f, 0x60 },       0x1234, 0x1111, 0,      0,     0,     0x1234, 0x1111, 0,      0,     0,            6, 2 },
	{ "EXG A,bad",          { 0x3e, 0x0f },       0x1234, 0,      0,      0,     0,     0xff34, 0,      0,      0,     0,            7, 2 },
	{ "EXG X,Y",            { 0x3e, 0x23 },       0,      0x1111, 0x2222, 0,     0,     0,      0x2222, 0x1111, 0,     0,            7, 2 },
	{ "EXG A,X",            { 0x3e, 0x02 },       0x1234, 0xabcd, 0,      0,     0,     0xcd34, 0x0012, 0,      0,     0,            7, 2 },
	// condition codes
	{ "ANDCC",              { 0x3c, 0xf0 },       0,      0,      0,      0,     0x5f,  0,      0,      0,      0,     0x50,         3, 2 },
	{ "ORCC",               { 0x3d, 0x03 },       0,      0,      0,      0,     0x50,  0,      0,      0,      0,     0x53,         3, 2 },
	// branches: short ones cost 3 either way, taken long conditional ones one more
	{ "BEQ taken",          { 0x73, 0x10 },       0,      0,      0,      0,     Z,     0,      0,      0,      0,     Z,            3, 0x12 },
	{ "BEQ not taken",      { 0x73, 0x10 },       0,      0,      0,      0,     0,     0,      0,      0,      0,     0,            3, 2 },
	{ "BRN",                { 0x70, 0x10 },       0,      0,      0,      0,     0,     0,      0,      0,      0,     0,            3, 2 },
	{ "BGT taken",          { 0x67, 0xf0 },       0,      0,      0,      0,     N | V, 0,      0,      0,      0,     N | V,        3, 2 - 16 },
	{ "BLE taken",          { 0x77, 0x10 },       0,      0,      0,      0,     N,     0,      0,      0,      0,     N,            3, 0x12 },
	{ "LBNE taken",         { 0x6b, 0x01, 0x00 }, 0,      0,      0,      0,     0,     0,      0,      0,      0,     0,            6, 0x103 },
	{ "LBNE not taken",     { 0x6b, 0x01, 0x00 }, 0,      0,      0,      0,     Z,     0,      0,      0,      0,     Z,            5, 3 },
	{ "LBRA",               { 0x68, 0x01, 0x00 }, 0,      0,      0,      0,     0,     0,      0,      0,      0,     0,            5, 0x103 },
	{ "LBRN",               { 0x78, 0x01, 0x00 }, 0,      0,      0,      0,     0,     0,      0,      0,      0,     0,            5, 3 },
	{ "LBHI taken",         { 0x69, 0xff, 0x00 }, 0,      0,      0,      0,     0,     0,      0,      0,      0,     0,            6, 3 - 0x100 },
	{ "DBNZB to zero",      { 0xac, 0x10 },       0x0001, 0,      0,      0,     C,     0x0000, 0,      0,      0,     Z | C,        3, 2 },
	{ "DBNZB loops",        { 0xac, 0x10 },       0x0080, 0,      0,      0,     0,     0x007f, 0,      0,      0,     V,            3, 0x12 },
	{ "DBNZX loops",        { 0xad, 0x10 },       0,      0x8001, 0,      0,     V,     0,      0x8000, 0,      0,     N,            3, 0x12 },
	{ "DBNZX to zero",      { 0xad, 0x10 },       0,      0x0001, 0,      0,     C,     0,      0x0000, 0,      0,     Z | C,        3, 2 },
	{ "NOP",                { 0xae },             0x1234, 0x5678, 0x9abc, 0xdef0, 0x0f, 0x1234, 0x5678, 0x9abc, 0xdef0, 0x0f,      2, 1 },
	{ "MOVEB",              { 0xb7 },             0,      0x2000, 0x2100, 0x0000, 0,    0,      0x2001, 0x2101, 0xffff, 0,          4, 1 },
};

class KonamiInstructions : public testing::TestWithParam<reg_case>
{
protected:
	cpu_fixture f;
};

TEST_P(KonamiInstructions, RegistersFlagsAndCycles)
{
	const reg_case &c = GetParam();
	f.set_d(c.d);
	f.set_reg(KONAMI_X, c.x);
	f.set_reg(KONAMI_Y, c.y);
	f.set_reg(KONAMI_U, c.u);
	f.set_reg(KONAMI_S, 0x4000);
	f.set_reg(KONAMI_CC, c.cc);
	for (size_t i = 0; i < c.code.size(); i++)
		f.m.ram()[CODE + i] = c.code[i];
	f.m.set_pc(CODE);
	EXPECT_EQ(f.step(), c.cycles);
	EXPECT_EQ(f.d(), c.exp_d);
	EXPECT_EQ(f.reg(KONAMI_X), c.exp_x);
	EXPECT_EQ(f.reg(KONAMI_Y), c.exp_y);
	EXPECT_EQ(f.reg(KONAMI_U), c.exp_u);
	EXPECT_EQ(f.cc(), c.exp_cc) << std::hex << "CC " << int(f.cc());
	EXPECT_EQ(f.pc(), uint16_t(CODE + c.exp_pc_offset));
	EXPECT_EQ(f.reg(KONAMI_S), 0x4000);
}

std::string case_name(const testing::TestParamInfo<reg_case> &info)
{
	std::string name;
	for (const char *p = info.param.name; *p; p++)
		name += (isalnum(uint8_t(*p)) ? *p : '_');
	return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, KonamiInstructions, testing::ValuesIn(cases), case_name);

class KonamiBlocksAndStack : public testing::Test
{
protected:
	cpu_fixture f;
};

TEST_F(KonamiBlocksAndStack, TransfersWithBadCodesAreLogged)
{
	f.set_d(0x1234);
	f.code(CODE, { 0x3e, 0x0f, 0x3f, 0x27 });
	f.step();
	EXPECT_EQ(f.log_count("Unknown TFR/EXG idx at PC:1002\n"), 2) << f.m.log;
	f.step();
	EXPECT_EQ(f.log_count("Unknown TFR/EXG idx at PC:1004\n"), 1);
}

TEST_F(KonamiBlocksAndStack, BlkmovCopiesUBytes)
{
	for (int i = 0; i < 4; i++)
		f.poke(uint16_t(0x2000 + i), { uint8_t(0xa0 + i) });
	f.set_reg(KONAMI_Y, 0x2000);
	f.set_reg(KONAMI_X, 0x3000);
	f.set_reg(KONAMI_U, 0);
	f.set_reg(KONAMI_CC, 0x0f);
	f.code(CODE, { 0xb6, 0xb6 });
	EXPECT_EQ(f.step(), 2);                     // U = 0 moves nothing
	EXPECT_EQ(f.peek(0x3000), 0);
	f.set_reg(KONAMI_U, 3);
	EXPECT_EQ(f.step(), 2 + 3 * 2);
	EXPECT_EQ(f.peek(0x3000), 0xa0);
	EXPECT_EQ(f.peek(0x3001), 0xa1);
	EXPECT_EQ(f.peek(0x3002), 0xa2);
	EXPECT_EQ(f.peek(0x3003), 0);
	EXPECT_EQ(f.reg(KONAMI_U), 0);
	EXPECT_EQ(f.reg(KONAMI_X), 0x3003);
	EXPECT_EQ(f.reg(KONAMI_Y), 0x2003);
	EXPECT_EQ(f.cc(), 0x0f);
}

TEST_F(KonamiBlocksAndStack, FillaAndFilld)
{
	f.set_d(0x5aa5);
	f.set_reg(KONAMI_X, 0x3000);
	f.set_reg(KONAMI_U, 3);
	f.code(CODE, { 0xcf, 0xd0 });
	EXPECT_EQ(f.step(), 2 + 3 * 2);             // FILLA
	EXPECT_EQ(f.peek(0x3002), 0x5a);
	EXPECT_EQ(f.peek(0x3003), 0);
	f.set_reg(KONAMI_U, 2);
	EXPECT_EQ(f.step(), 2 + 2 * 3);             // FILLD
	EXPECT_EQ(f.peek16(0x3003), 0x5aa5);
	EXPECT_EQ(f.peek16(0x3005), 0x5aa5);
	EXPECT_EQ(f.reg(KONAMI_X), 0x3007);
	EXPECT_EQ(f.reg(KONAMI_U), 0);
}

TEST_F(KonamiBlocksAndStack, PshsPulsRoundTrip)
{
	f.set_d(0x1122);
	f.set_reg(KONAMI_X, 0x3344);
	f.set_reg(KONAMI_Y, 0x5566);
	f.set_reg(KONAMI_U, 0x7788);
	f.set_reg(KONAMI_DP, 0x99);
	f.set_reg(KONAMI_CC, 0xd5);                  // I and F set: nothing to take
	f.set_reg(KONAMI_S, 0x4000);
	f.code(CODE, { 0x0c, 0xff, 0x0e, 0xff });
	EXPECT_EQ(f.step(), 5 + 12);
	EXPECT_EQ(f.reg(KONAMI_S), 0x4000 - 12);
	const uint8_t frame[12] = { 0xd5, 0x11, 0x22, 0x99, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x10, 0x02 };
	for (int i = 0; i < 12; i++)
		EXPECT_EQ(f.peek(uint16_t(0x4000 - 12 + i)), frame[i]) << i;
	f.set_d(0);
	f.set_reg(KONAMI_X, 0);
	f.set_reg(KONAMI_Y, 0);
	f.set_reg(KONAMI_U, 0);
	f.set_reg(KONAMI_DP, 0);
	f.set_reg(KONAMI_CC, 0xd0);
	f.poke(CODE + 2, { 0x0e, 0x7f });           // PULS all but PC, then PC separately
	f.m.set_pc(CODE + 2);
	EXPECT_EQ(f.step(), 5 + 10);
	EXPECT_EQ(f.d(), 0x1122);
	EXPECT_EQ(f.reg(KONAMI_X), 0x3344);
	EXPECT_EQ(f.reg(KONAMI_Y), 0x5566);
	EXPECT_EQ(f.reg(KONAMI_U), 0x7788);
	EXPECT_EQ(f.reg(KONAMI_DP), 0x99);
	EXPECT_EQ(f.cc(), 0xd5);
	EXPECT_EQ(f.reg(KONAMI_S), 0x4000 - 2);
}

TEST_F(KonamiBlocksAndStack, PshuPuluUseUAndStackS)
{
	f.set_reg(KONAMI_U, 0x4000);
	f.set_reg(KONAMI_S, 0xabcd);
	f.code(CODE, { 0x0d, 0x40, 0x0f, 0x40 });
	EXPECT_EQ(f.step(), 5 + 2);
	EXPECT_EQ(f.peek16(0x3ffe), 0xabcd);
	f.set_reg(KONAMI_S, 0);
	EXPECT_EQ(f.step(), 5 + 2);
	EXPECT_EQ(f.reg(KONAMI_S), 0xabcd);
	EXPECT_EQ(f.reg(KONAMI_U), 0x4000);
}

TEST_F(KonamiBlocksAndStack, CallsAndReturns)
{
	f.set_reg(KONAMI_S, 0x4000);
	f.code(CODE, { 0xaa, 0x10 });                // BSR +16
	f.poke(CODE + 0x12, { 0xab, 0x01, 0x00 });   // LBSR +256
	f.poke(CODE + 0x115, { 0x8f });              // RTS
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.pc(), CODE + 0x12);
	EXPECT_EQ(f.peek16(0x3ffe), CODE + 2);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.pc(), CODE + 0x115);
	EXPECT_EQ(f.peek16(0x3ffc), CODE + 0x15);
	EXPECT_EQ(f.step(), 5);
	EXPECT_EQ(f.pc(), CODE + 0x15);
	EXPECT_EQ(f.reg(KONAMI_S), 0x3ffe);
}

}   // namespace
