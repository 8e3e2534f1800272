// The Konami postbyte decoder and the memory-operand instructions: all 256 postbytes
// in one table (address, register update and extra cycles of the 104 valid ones; the
// 152 invalid ones logged and operating on address 0), the direct, extended and
// indexed forms of each of the 68 opcodes that have all three giving the same result,
// and the memory rules of the read-modify-write forms.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "konamitest.h"

using namespace konamitest;

namespace {

constexpr uint16_t CODE = 0x0100;
constexpr uint16_t RX = 0x1000, RY = 0x2000, RU = 0x3000, RS = 0x4000;
constexpr uint8_t RA = 0x05, RB = 0xf0, RDP = 0x50;
constexpr uint8_t N8 = 0x80;                 // one-byte offset (-128)
constexpr uint16_t NN = 0x1234;              // two-byte offset
constexpr uint8_t DIRECT_N = 0x20;
constexpr uint16_t EXT_NN = 0x6543;

struct expectation
{
	bool valid;
	uint16_t ea;
	uint16_t x, y, u, s, pc;
	int cycles;
};

uint16_t rd16(const std::vector<uint8_t> &mem, uint16_t a) { return uint16_t(mem[a] << 8 | mem[uint16_t(a + 1)]); }

// Places STA with the postbyte (and its offset bytes) and, for an indirect form, a
// pointer where it can go; works out from the postbyte table what must happen.
expectation prepare(uint8_t pb, std::vector<uint8_t> &mem)
{
	const postbyte_rule r = rule_of(pb);
	std::vector<uint8_t> code = { 0x3a, pb };          // STA m
	if (r.offset_bytes == 1)
		code.push_back(r.kind == PB_DIRECT || r.kind == PB_DIRECT_INDIRECT ? DIRECT_N : N8);
	else if (r.offset_bytes == 2)
	{
		const uint16_t v = (r.kind == PB_EXTENDED || r.kind == PB_EXT_INDIRECT) ? EXT_NN : NN;
		code.push_back(uint8_t(v >> 8));
		code.push_back(uint8_t(v));
	}
	std::memcpy(&mem[CODE], code.data(), code.size());

	expectation e = { r.kind != PB_INVALID, 0, RX, RY, RU, RS, uint16_t(CODE + code.size()), 2 + r.extra };
	const uint16_t p1 = CODE + 2;
	uint16_t *reg = nullptr;
	uint16_t pc_reg = p1;
	switch (r.base)
	{
		case PB_X: reg = &e.x; break;
		case PB_Y: reg = &e.y; break;
		case PB_U: reg = &e.u; break;
		case PB_S: reg = &e.s; break;
		case PB_PC: reg = &pc_reg; break;
		default: break;
	}
	const uint16_t d = uint16_t(RA << 8 | RB);
	uint16_t ea = 0;
	switch (r.kind)
	{
		case PB_INVALID: e.cycles = 2; return e;
		case PB_POSTINC1: ea = *reg; *reg += 1; break;
		case PB_POSTINC2: ea = *reg; *reg += 2; break;
		case PB_PREDEC1: *reg -= 1; ea = *reg; break;
		case PB_PREDEC2: *reg -= 2; ea = *reg; break;
		case PB_OFFSET8: ea = uint16_t(*reg + int8_t(N8)); if (reg == &pc_reg) pc_reg += 1; break;
		case PB_OFFSET16: ea = uint16_t(*reg + NN); if (reg == &pc_reg) pc_reg += 2; break;
		case PB_ZERO: ea = *reg; break;
		case PB_ACC_A: ea = uint16_t(*reg + int8_t(RA)); break;
		case PB_ACC_B: ea = uint16_t(*reg + int8_t(RB)); break;
		case PB_ACC_D: ea = uint16_t(*reg + d); break;
		case PB_EXTENDED: case PB_EXT_INDIRECT: ea = EXT_NN; break;
		case PB_DIRECT: case PB_DIRECT_INDIRECT: ea = uint16_t(RDP << 8 | DIRECT_N); break;
	}
	if (r.base == PB_PC)
		e.pc = pc_reg;
	if (r.indirect)
	{
		// a pointer of our own unless the place is part of the instruction
		const bool on_code = (ea >= CODE && ea < CODE + code.size()) || (uint16_t(ea + 1) >= CODE && uint16_t(ea + 1) < CODE + code.size());
		if (!on_code)
		{
			mem[ea] = 0x70;
			mem[uint16_t(ea + 1)] = pb;
		}
		ea = rd16(mem, ea);
	}
	e.ea = ea;
	return e;
}

TEST(KonamiPostbytes, AllTwoHundredFiftySix)
{
	cpu_fixture f;
	int valid = 0, invalid = 0;
	for (int pb = 0; pb < 256; pb++)
	{
		SCOPED_TRACE(testing::Message() << "postbyte " << std::hex << pb);
		std::vector<uint8_t> mem(0x10000, 0);
		const expectation e = prepare(uint8_t(pb), mem);
		std::memcpy(f.m.ram(), mem.data(), mem.size());
		f.set_reg(KONAMI_X, RX);
		f.set_reg(KONAMI_Y, RY);
		f.set_reg(KONAMI_U, RU);
		f.set_reg(KONAMI_S, RS);
		f.set_reg(KONAMI_A, RA);
		f.set_reg(KONAMI_B, RB);
		f.set_reg(KONAMI_DP, RDP);
		f.set_reg(KONAMI_CC, 0xd0);
		f.m.log.clear();
		f.m.set_pc(CODE);

		EXPECT_EQ(f.step(), e.cycles);
		EXPECT_EQ(f.reg(KONAMI_X), e.x);
		EXPECT_EQ(f.reg(KONAMI_Y), e.y);
		EXPECT_EQ(f.reg(KONAMI_U), e.u);
		EXPECT_EQ(f.reg(KONAMI_S), e.s);
		EXPECT_EQ(f.pc(), e.pc);
		EXPECT_EQ(f.reg(KONAMI_A), RA);
		EXPECT_EQ(f.reg(KONAMI_B), RB);
		// exactly one byte written: A at the effective address (0 for an invalid postbyte)
		mem[e.valid ? e.ea : 0] = RA;
		int differences = 0;
		for (int a = 0; a < 0x10000; a++)
			if (f.m.ram()[a] != mem[a] && differences++ < 4)
				ADD_FAILURE() << "byte at " << std::hex << a << " is " << int(f.m.ram()[a]) << ", expected " << int(mem[a]);
		EXPECT_EQ(differences, 0);
		const bool logged = f.m.log.find("KONAMI: Unknown/Invalid postbyte at PC = 0101\n") != std::string::npos;
		EXPECT_EQ(logged, !e.valid) << f.m.log;
		(e.valid ? valid : invalid)++;
	}
	EXPECT_EQ(valid, 104);
	EXPECT_EQ(invalid, 152);
}

TEST(KonamiPostbytes, EdgeCases)
{
	cpu_fixture f;
	// ,-S with S = 0 wraps to 0xFFFF
	f.set_reg(KONAMI_S, 0);
	f.set_reg(KONAMI_A, 0x77);
	f.code(CODE, { 0x3a, 0x62 });
	EXPECT_EQ(f.step(), 2 + 2);
	EXPECT_EQ(f.reg(KONAMI_S), 0xffff);
	EXPECT_EQ(f.peek(0xffff), 0x77);
	// [,X] with X = 0xFFFF: pointer high byte at 0xFFFF, low byte at 0
	f.poke(0xffff, { 0x12 });
	f.poke(0x0000, { 0x34 });
	f.poke(0x1234, { 0x99 });
	f.set_reg(KONAMI_X, 0xffff);
	f.code(CODE, { 0x12, 0x2e });                // LDA [,X]
	EXPECT_EQ(f.step(), 2 + 3);
	EXPECT_EQ(f.reg(KONAMI_A), 0x99);
	// ,PC+ loads the byte after the postbyte and goes on after it; 0,PC loads the offset itself
	f.code(CODE, { 0x12, 0x70, 0x42, 0x12, 0x74, 0x00 });
	EXPECT_EQ(f.step(), 2 + 2);
	EXPECT_EQ(f.reg(KONAMI_A), 0x42);
	EXPECT_EQ(f.pc(), CODE + 3);
	EXPECT_EQ(f.step(), 2 + 2);
	EXPECT_EQ(f.reg(KONAMI_A), 0x00);
	EXPECT_EQ(f.pc(), CODE + 6);
	// D,X wraps modulo 65536
	f.set_reg(KONAMI_X, 0x9000);
	f.set_d(0x8000);
	f.poke(0x1000, { 0x5c });
	f.code(CODE, { 0x13, 0xa7 });                // LDB D,X
	EXPECT_EQ(f.step(), 2 + 4);
	EXPECT_EQ(f.reg(KONAMI_B), 0x5c);
	// an extended address at 0xFFFF wraps its low byte to 0 and continues at 1
	f.poke(0xfffd, { 0x12, 0x07, 0x12 });
	f.poke(0x0000, { 0x34 });
	f.m.set_pc(0xfffd);
	EXPECT_EQ(f.step(), 2 + 2);
	EXPECT_EQ(f.reg(KONAMI_A), 0x99);
	EXPECT_EQ(f.pc(), 0x0001);
}

/***************************************************************************
    THE THREE FORMS OF EACH MEMORY OPCODE
***************************************************************************/

struct machine_state
{
	uint16_t d, x, y, u, s, pc;
	uint8_t dp, cc;
	std::vector<uint8_t> mem;
	std::vector<int> lines;
	int cycles;
};

std::vector<int> lines_seen;
void record_lines(int lines) { lines_seen.push_back(lines); }

constexpr uint16_t EA = 0x5020, END = 0x0200;

// One form of an opcode, placed so that it ends at END, run once.
machine_state run_form(cpu_fixture &f, int opcode, int form, uint8_t cc)
{
	std::vector<uint8_t> code;
	if (form == 0)
		code = { uint8_t(opcode), 0x26 };                        // ,X
	else if (form == 1)
		code = { uint8_t(opcode), 0xc4, uint8_t(EA) };           // direct
	else
		code = { uint8_t(opcode), 0x07, uint8_t(EA >> 8), uint8_t(EA) };
	std::memset(f.m.ram(), 0, 0x10000);
	f.poke(EA, { 0x81, 0x03 });
	f.poke(0x3ffe, { 0x11, 0x22 });
	const uint16_t start = uint16_t(END - code.size());
	std::memcpy(f.m.ram() + start, code.data(), code.size());
	f.set_d(0x9c47);
	f.set_reg(KONAMI_X, EA);
	f.set_reg(KONAMI_Y, 0x1357);
	f.set_reg(KONAMI_U, 0x2468);
	f.set_reg(KONAMI_S, 0x4000);
	f.set_reg(KONAMI_DP, EA >> 8);
	f.set_reg(KONAMI_CC, cc);
	f.m.set_pc(start);
	lines_seen.clear();
	machine_state st;
	st.cycles = f.step();
	st.d = f.d();
	st.x = uint16_t(f.reg(KONAMI_X));
	st.y = uint16_t(f.reg(KONAMI_Y));
	st.u = uint16_t(f.reg(KONAMI_U));
	st.s = uint16_t(f.reg(KONAMI_S));
	st.pc = f.pc();
	st.dp = uint8_t(f.reg(KONAMI_DP));
	st.cc = f.cc();
	st.mem.assign(f.m.ram(), f.m.ram() + 0x10000);
	std::fill(st.mem.begin() + (END - 4), st.mem.begin() + END, 0);   // the code itself differs
	st.lines = lines_seen;
	return st;
}

TEST(KonamiMemoryForms, DirectExtendedAndIndexedAgree)
{
	cpu_fixture f;
	cpunum_set_info_fct(0, KONAMI_SETLINES_CALLBACK, reinterpret_cast<genf *>(record_lines));
	int opcodes = 0;
	for (int op = 0; op < 256; op++)
	{
		if (!is_memory_opcode(op) || (op >= 0x08 && op <= 0x0b))
			continue;
		opcodes++;
		for (uint8_t cc : { uint8_t(0xd0), uint8_t(0xdf) })
		{
			SCOPED_TRACE(testing::Message() << opcode_map[op] << " CC " << std::hex << int(cc));
			const machine_state idx = run_form(f, op, 0, cc);
			const machine_state dir = run_form(f, op, 1, cc);
			const machine_state ext = run_form(f, op, 2, cc);
			EXPECT_EQ(idx.cycles, base_cycles[op]);
			EXPECT_EQ(dir.cycles, base_cycles[op] + 1);
			EXPECT_EQ(ext.cycles, base_cycles[op] + 2);
			for (const machine_state *other : { &dir, &ext })
			{
				EXPECT_EQ(other->d, idx.d);
				EXPECT_EQ(other->x, idx.x);
				EXPECT_EQ(other->y, idx.y);
				EXPECT_EQ(other->u, idx.u);
				EXPECT_EQ(other->s, idx.s);
				EXPECT_EQ(other->pc, idx.pc);
				EXPECT_EQ(other->dp, idx.dp);
				EXPECT_EQ(other->cc, idx.cc);
				EXPECT_TRUE(other->mem == idx.mem);
				EXPECT_EQ(other->lines, idx.lines);
			}
		}
	}
	EXPECT_EQ(opcodes, 68);
}

/***************************************************************************
    MEMORY RULES
***************************************************************************/

struct memory_case
{
	const char *name;
	uint8_t opcode;
	uint8_t m0, m1;              // operand bytes at EA and EA + 1
	uint16_t d;
	uint8_t cc;
	uint8_t exp_m0, exp_m1;
	uint16_t exp_d;
	uint8_t exp_cc;
};

constexpr uint8_t E = 0x80, H = 0x20, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

const memory_case memory_cases[] =
{
	{ "INC 7F",        0x8b, 0x7f, 0, 0, C,        0x80, 0, 0, N | V | C },
	{ "INC FF",        0x8b, 0xff, 0, 0, 0,        0x00, 0, 0, Z },
	{ "DEC 80",        0x8e, 0x80, 0, 0, 0,        0x7f, 0, 0, V },
	{ "DEC 00",        0x8e, 0x00, 0, 0, 0,        0xff, 0, 0, N },
	{ "NEG 80",        0x88, 0x80, 0, 0, 0,        0x80, 0, 0, N | V | C },
	{ "NEG 00",        0x88, 0x00, 0, 0, C,        0x00, 0, 0, Z },
	{ "NEG 01",        0x88, 0x01, 0, 0, 0,        0xff, 0, 0, N | C },
	{ "COM FF",        0x85, 0xff, 0, 0, V,        0x00, 0, 0, Z | C },
	{ "ASL 40",        0x9e, 0x40, 0, 0, 0,        0x80, 0, 0, N | V },
	{ "ASL C0",        0x9e, 0xc0, 0, 0, 0,        0x80, 0, 0, N | C },
	{ "ROR 01 with C", 0x98, 0x01, 0, 0, C,        0x80, 0, 0, N | C },
	{ "LSR 01",        0x95, 0x01, 0, 0, V | N,    0x00, 0, 0, V | Z | C },
	{ "ASR 81",        0x9b, 0x81, 0, 0, 0,        0xc0, 0, 0, N | C },
	{ "ROL 80",        0xa2, 0x80, 0, 0, C,        0x01, 0, 0, V | C },
	{ "TST 80",        0x92, 0x80, 0, 0, V | C,    0x80, 0, 0, N | C },
	{ "CLR",           0x82, 0x55, 0, 0, N | V | C, 0x00, 0, 0, Z },
	{ "INCW FFFF",     0xc7, 0xff, 0xff, 0, 0,     0x00, 0x00, 0, Z | V | C },
	{ "INCW 7FFF",     0xc7, 0x7f, 0xff, 0, 0,     0x80, 0x00, 0, N | V },
	{ "INCW 8000",     0xc7, 0x80, 0x00, 0, 0,     0x80, 0x01, 0, N | V },
	{ "INCW 7FFE",     0xc7, 0x7f, 0xfe, 0, C | Z | N | V, 0x7f, 0xff, 0, C },
	{ "DECW 0000",     0xc9, 0x00, 0x00, 0, V,     0xff, 0xff, 0, N | C },
	{ "DECW 8000",     0xc9, 0x80, 0x00, 0, N | Z | V, 0x7f, 0xff, 0, 0 },
	{ "DECW 8001",     0xc9, 0x80, 0x01, 0, 0,     0x80, 0x00, 0, N | V },
	{ "DECW 0001",     0xc9, 0x00, 0x01, 0, 0,     0x00, 0x00, 0, Z },
	{ "NEGW 8000",     0xc5, 0x80, 0x00, 0, 0,     0x80, 0x00, 0, N | V | C },
	{ "NEGW 0001",     0xc5, 0x00, 0x01, 0, 0,     0xff, 0xff, 0, N | C },
	{ "ROLW 8001 C",   0xa7, 0x80, 0x01, 0, C,     0x00, 0x03, 0, V | C },
	{ "RORW 0003 C",   0xa4, 0x00, 0x03, 0, C,     0x80, 0x01, 0, N | C },
	{ "LSRW 8001",     0xa3, 0x80, 0x01, 0, N | V, 0x40, 0x00, 0, V | C },
	{ "ASRW 8001",     0xa5, 0x80, 0x01, 0, 0,     0xc0, 0x00, 0, N | C },
	{ "ASLW 4000",     0xa6, 0x40, 0x00, 0, 0,     0x80, 0x00, 0, N | V },
	{ "TSTW 0000",     0xcb, 0x00, 0x00, 0, N | V | C, 0x00, 0x00, 0, Z | C },
	{ "CLRW",          0xc3, 0x12, 0x34, 0, N | V | C, 0x00, 0x00, 0, Z },
	{ "ROLD by 1",     0xc1, 0x01, 0, 0x8001, 0,   0x01, 0, 0x0003, C },
	{ "RORD by 1",     0xbb, 0x01, 0, 0x0002, C,   0x01, 0, 0x8001, N },
	{ "ASLD by 16",    0xbf, 0x10, 0, 0x0001, 0,   0x10, 0, 0x0000, Z | V | C },
	{ "LSRD by 0",     0xb9, 0x00, 0, 0x1234, 0x0f, 0x00, 0, 0x1234, 0x0f },
	{ "LSRD by 255",   0xb9, 0xff, 0, 0xffff, N,   0xff, 0, 0x0000, Z },
	{ "ASRD by 1",     0xbd, 0x01, 0, 0x8001, 0,   0x01, 0, 0xc000, N | C },
	{ "STD 8000",      0x58, 0x00, 0x00, 0x8000, Z | V | C, 0x80, 0x00, 0x8000, N | C },
	{ "ADDA H",        0x16, 0x08, 0, 0x0800, 0,   0x08, 0, 0x1000, H },
	{ "SUBD",          0x57, 0x00, 0x01, 0x0000, 0, 0x00, 0x01, 0xffff, N | C },
	{ "LDD",           0x41, 0x80, 0x00, 0x0000, V, 0x80, 0x00, 0x8000, N },
};

class KonamiMemoryRules : public testing::TestWithParam<memory_case>
{
protected:
	cpu_fixture f;
};

TEST_P(KonamiMemoryRules, ResultAndFlags)
{
	const memory_case &c = GetParam();
	f.poke(0x3000, { c.m0, c.m1 });
	f.set_d(c.d);
	f.set_reg(KONAMI_CC, c.cc);
	f.set_reg(KONAMI_X, 0x3000);
	f.code(CODE, { c.opcode, 0x26 });
	f.step();
	EXPECT_EQ(f.peek(0x3000), c.exp_m0);
	EXPECT_EQ(f.peek(0x3001), c.exp_m1);
	EXPECT_EQ(f.d(), c.exp_d);
	EXPECT_EQ(f.cc(), c.exp_cc) << std::hex << int(f.cc());
}

std::string memory_case_name(const testing::TestParamInfo<memory_case> &info)
{
	std::string name;
	for (const char *p = info.param.name; *p; p++)
		name += (isalnum(uint8_t(*p)) ? *p : '_');
	return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, KonamiMemoryRules, testing::ValuesIn(memory_cases), memory_case_name);

// The order and kind of bus accesses: clear without reading, test without writing,
// words high byte first, read-modify-write reading before writing, SETLN reading even
// without a callback.
TEST(KonamiBusAccesses, OrderOfAccesses)
{
	flat_machine m(CPU_KONAMI);
	m.map_handlers_from(0x8000);
	std::vector<std::string> bus;
	m.mem_read = [&bus](uint32_t offset) {
		char text[16];
		snprintf(text, sizeof(text), "r%04x", offset);
		bus.push_back(text);
		return uint8_t(0x80);
	};
	m.mem_write = [&bus](uint32_t offset, uint8_t data) {
		char text[16];
		snprintf(text, sizeof(text), "w%04x=%02x", offset, data);
		bus.push_back(text);
	};
	m.start();
	bus.clear();                     // the reset vector was read through the handlers
	const uint8_t code[] =
	{
		0x82, 0x07, 0x80, 0x10,       // CLR $8010
		0x92, 0x07, 0x80, 0x10,       // TST $8010
		0xc3, 0x07, 0x80, 0x20,       // CLRW $8020
		0xc7, 0x07, 0x80, 0x30,       // INCW $8030
		0x39, 0x07, 0x80, 0x40,       // SETLN $8040
		0x9e, 0x07, 0x80, 0x50,       // ASL $8050
		0x58, 0x07, 0x80, 0x60,       // STD $8060
	};
	m.load(CODE, code, sizeof(code));
	m.set_reg(KONAMI_A, 0x12);
	m.set_reg(KONAMI_B, 0x34);
	m.set_pc(CODE);
	for (int i = 0; i < 7; i++)
		m.run_cycles(1);
	const std::vector<std::string> expected =
	{
		"w0010=00", "r0010", "w0020=00", "w0021=00", "r0030", "r0031", "w0030=80", "w0031=81", "r0040",
		"r0050", "w0050=00", "w0060=12", "w0061=34"
	};
	EXPECT_EQ(bus, expected);
}

}   // namespace
