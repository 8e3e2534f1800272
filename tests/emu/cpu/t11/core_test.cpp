// The T-11: start addresses, info answers, the interrupt table, reserved words, the
// access order and cycles of every pair of addressing modes, flags against a reference
// model, the sound forms of the interrupt check and instruction fetch, save states and
// two CPUs of one type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cpu/t11/t11.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "encoder.h"
#include "flatmachine.h"

namespace {

using namespace t11_asm;

const t11_config mode5 = { 0xA000 };   // start at 000000

struct T11 : ::testing::Test
{
	T11() : m(CPU_T11, 1, &mode5) {}
	void SetUp() override { m.start(); }

	uint16_t w(uint16_t a) { return uint16_t(m.peek8(a) | (m.peek8(a + 1) << 8)); }
	void setw(uint16_t a, uint16_t v) { m.poke8(a, uint8_t(v)); m.poke8(a + 1, uint8_t(v >> 8)); }
	void load(const program &p) { uint16_t a = p.origin(); for (uint16_t v : p.words()) { setw(a, v); a += 2; } }
	void code(uint16_t a, std::initializer_list<uint16_t> words) { m.set_pc(a); for (uint16_t v : words) { setw(a, v); a += 2; } }
	int64_t r(int n) { return m.reg(n); }
	uint8_t psw() { return uint8_t(m.reg(T11_PSW)); }
	int step() { return m.run_cycles(1); }

	flat_machine m;
};

TEST(T11Start, ModeWordChoosesTheStartAddress)
{
	const struct { uint16_t mode; uint16_t pc; } cases[] = {
		{ 0xA000, 0000000 }, { 0xC000, 0173000 }, { 0x0000, 0140000 }, { 0x1FFF, 0140000 },
		{ 0x2000, 0100000 }, { 0x4000, 0040000 }, { 0x6000, 0020000 }, { 0x8000, 0010000 }, { 0xE000, 0172000 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.mode);
		const t11_config cfg = { c.mode };
		flat_machine m(CPU_T11, 1, &cfg);
		m.start();
		EXPECT_EQ(m.get_info(CPUINFO_INT_PC), c.pc);
		EXPECT_EQ(m.reg(T11_SP), 0x00FE);
		EXPECT_EQ(m.reg(T11_PSW), 0xE0);
	}
}

TEST(T11Start, MissingConfigurationFailsAtInit)
{
	flat_machine m(CPU_T11);
	EXPECT_FATAL(m, m.start(), "t11_config");
}

TEST_F(T11, InfoAnswersAndTexts)
{
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_LINES), 4);
	EXPECT_EQ(m.get_info(CPUINFO_INT_MAX_CYCLES), 110);
	EXPECT_EQ(m.get_info(CPUINFO_INT_MAX_INSTRUCTION_BYTES), 6);
	EXPECT_EQ(m.get_info(CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM), 16);
	m.set_info(CPUINFO_INT_SP, 0x1234);
	m.set_pc(0x2000);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), m.reg(T11_SP));
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), m.reg(T11_PC));
	m.set_reg(T11_PSW, 0x9B);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "?..TN.VC");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + T11_PSW), "PSW:9B");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + T11_SP), "SP:1234");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "T11");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), "DEC T-11");
}

// Each of the 16 line combinations: the level it needs, its vector, the push and the
// 114 cycles charged to the next execute call.
TEST_F(T11, InterruptTable)
{
	const struct { uint8_t priority; uint16_t vector; } rows[16] = {
		{ 0, 0 }, { 0x80, 070 }, { 0x80, 064 }, { 0x80, 060 }, { 0xA0, 0134 }, { 0xA0, 0130 }, { 0xA0, 0124 }, { 0xA0, 0120 },
		{ 0xC0, 0114 }, { 0xC0, 0110 }, { 0xC0, 0104 }, { 0xC0, 0100 }, { 0xE0, 0154 }, { 0xE0, 0150 }, { 0xE0, 0144 }, { 0xE0, 0140 },
	};
	for (uint16_t v = 060; v <= 0154; v += 4)
	{
		setw(v, uint16_t(0x4000 + v * 2));    // handler address
		setw(v + 2, 0x00E0);
	}
	for (int row = 0; row < 16; row++)
	{
		for (int below = 0; below < 2; below++)
		{
			SCOPED_TRACE(testing::Message() << "row " << row << (below ? " priority below" : " priority equal"));
			m.reset_cpu();
			code(0x1000, { 0000240 });
			setw(uint16_t(0x4000 + rows[row].vector * 2), 0000240);
			for (int line = 0; line < 4; line++)
				m.set_info(CPUINFO_INT_INPUT_STATE + line, (row >> line) & 1);
			const uint8_t level = row == 0 ? 0 : uint8_t(rows[row].priority - (below ? 0x20 : 0));
			m.set_reg(T11_PSW, level | 0x0F);
			m.set_info(CPUINFO_INT_INPUT_STATE + 0, row & 1);   // the check
			if (row == 0 || !below)
			{
				EXPECT_EQ(r(T11_PC), 0x1000);
				EXPECT_EQ(r(T11_SP), 0x00FE);
				EXPECT_EQ(step(), 18);
				continue;
			}
			EXPECT_EQ(r(T11_PC), 0x4000 + rows[row].vector * 2);
			EXPECT_EQ(r(T11_SP), 0x00FA);
			EXPECT_EQ(w(0x00FA), 0x1000);
			EXPECT_EQ(w(0x00FC), level | 0x0F);
			EXPECT_EQ(psw(), 0xE0);
			EXPECT_EQ(step(), 114 + 18);
		}
	}
}

TEST_F(T11, VectorWithZeroPcIsNotTakenButAcknowledged)
{
	static int acks;
	acks = 0;
	cpu_set_irq_callback(0, [](int) { acks++; return 0; });
	setw(070, 0);
	m.set_reg(T11_PSW, 0);
	code(0x1000, { 0000240 });
	m.set_info(CPUINFO_INT_INPUT_STATE + 0, 1);
	EXPECT_EQ(acks, 1);
	EXPECT_EQ(r(T11_PC), 0x1000);
	EXPECT_EQ(r(T11_SP), 0x00FE);
}

TEST_F(T11, WaitEndsWithAnInterrupt)
{
	setw(070, 0x3000);
	setw(072, 0x00E0);
	code(0x1000, { 0000001, 0005200 });
	m.set_reg(T11_PSW, 0);
	EXPECT_EQ(m.run_cycles(100), 100);
	EXPECT_EQ(m.run_cycles(500), 500);
	EXPECT_EQ(r(T11_PC), 0x1002);
	setw(0x3000, 0000002);   // RTI
	m.set_info(CPUINFO_INT_INPUT_STATE + 0, 1);
	m.set_info(CPUINFO_INT_INPUT_STATE + 0, 0);
	EXPECT_EQ(r(T11_PC), 0x3000);
	EXPECT_EQ(step(), 114 + 24);
	EXPECT_EQ(step(), 12);
	EXPECT_EQ(r(T11_R0), 1);
}

TEST_F(T11, HaltEndsTheCallAndGoesOnAfterIt)
{
	code(0x1000, { 0005200, 0000000, 0005200 });
	EXPECT_EQ(m.run_cycles(1000), 1000);
	EXPECT_EQ(r(T11_PC), 0x1004);
	EXPECT_EQ(step(), 12);
	EXPECT_EQ(r(T11_R0), 2);
}

TEST_F(T11, ReservedWordsTrapThrough010)
{
	setw(010, 0x2000);
	setw(012, 0x00E3);
	const uint16_t words[] = { 0000007, 0000100, 0000107, 0000210, 0000237, 0004000, 0004707, 0006400, 0006677,
		0007000, 0007777, 0070000, 0073777, 0075000, 0076777, 0106500, 0106677, 0107000, 0107777, 0170000, 0177777 };
	for (uint16_t word : words)
	{
		SCOPED_TRACE(word);
		m.reset_cpu();
		m.set_reg(T11_PSW, 0x0A);
		code(0x1000, { word });
		EXPECT_EQ(step(), 48);
		EXPECT_EQ(r(T11_PC), 0x2000);
		EXPECT_EQ(psw(), 0xE3);
		EXPECT_EQ(w(0x00FA), 0x1002);
		EXPECT_EQ(w(0x00FC), 0x000A);
	}
}

// Every source and destination mode on R4 and R5 for a write-only, a read-modify-write
// and a read-only instruction: the operand accesses in order and the cycles.
struct AccessOrder : ::testing::Test
{
	AccessOrder() : m(CPU_T11, 1, &mode5) {}

	static uint16_t initial(uint16_t a) { return uint16_t(0x8000 | ((a * 3 + 0x100) & 0x7FFE)); }

	flat_machine m;
	uint8_t dev[0x8000] = {};
	std::vector<std::pair<char, uint16_t>> trace;
};

TEST_F(AccessOrder, SixtyFourModePairs)
{
	m.map_handlers_from(0x8000);
	m.mem_read = [this](uint32_t off) { trace.push_back({ 'r', uint16_t(0x8000 + off) }); return dev[off & 0x7FFF]; };
	m.mem_write = [this](uint32_t off, uint8_t d) { trace.push_back({ 'w', uint16_t(0x8000 + off) }); dev[off & 0x7FFF] = d; };
	m.start();
	const struct { const char *name; uint16_t code; bool reads; bool writes; } ops[] = {
		{ "MOV", 0010000, false, true }, { "ADD", 0060000, true, true }, { "CMP", 0020000, true, false },
	};
	constexpr int rc[8] = { 0, 6, 6, 12, 9, 15, 15, 21 }, mc[8] = { 0, 9, 9, 15, 12, 18, 18, 24 };
	for (const auto &o : ops)
		for (int sm = 0; sm < 8; sm++)
			for (int dm = 0; dm < 8; dm++)
			{
				SCOPED_TRACE(testing::Message() << o.name << " modes " << sm << "," << dm);
				for (uint32_t a = 0; a < 0x8000; a += 2)
				{
					const uint16_t v = initial(uint16_t(0x8000 + a));
					dev[a] = uint8_t(v);
					dev[a + 1] = uint8_t(v >> 8);
				}
				uint16_t regs[8] = { 0, 0, 0, 0, 0x8100, 0x8200, 0x00FE, 0x1000 };
				std::vector<std::pair<char, uint16_t>> expect;
				auto word_access = [&](char k, uint16_t a) { expect.push_back({ k, uint16_t(a & 0xFFFE) }); expect.push_back({ k, uint16_t((a & 0xFFFE) + 1) }); };
				auto rdw = [&](uint16_t a) { word_access('r', a); return initial(a & 0xFFFE); };
				std::vector<uint16_t> words = { uint16_t(o.code | (sm << 9) | (4 << 6) | (dm << 3) | 5) };
				auto addr = [&](int mode, int reg, uint16_t x) -> uint16_t {
					switch (mode)
					{
						case 1: return regs[reg];
						case 2: regs[reg] += 2; return uint16_t(regs[reg] - 2);
						case 3: regs[reg] += 2; return rdw(uint16_t(regs[reg] - 2));
						case 4: regs[reg] -= 2; return regs[reg];
						case 5: regs[reg] -= 2; return rdw(regs[reg]);
						case 6: words.push_back(x); return uint16_t(x + regs[reg]);
						default: words.push_back(x); return rdw(uint16_t(x + regs[reg]));
					}
				};
				if (sm != 0)
					rdw(addr(sm, 4, 0x0010));
				if (dm != 0)
				{
					const uint16_t da = addr(dm, 5, 0x0020);
					if (o.reads)
						rdw(da);
					if (o.writes)
						word_access('w', da);
				}
				m.reset_cpu();
				m.set_reg(T11_R4, 0x8100);
				m.set_reg(T11_R5, 0x8200);
				uint16_t a = 0x1000;
				for (uint16_t v : words)
				{
					m.poke8(a, uint8_t(v));
					m.poke8(a + 1, uint8_t(v >> 8));
					a += 2;
				}
				m.set_pc(0x1000);
				trace.clear();
				EXPECT_EQ(m.run_cycles(1), 12 + rc[sm] + (o.writes ? mc[dm] : rc[dm]));
				EXPECT_EQ(trace, expect);
				EXPECT_EQ(m.reg(T11_R4), regs[4]);
				if (dm != 0) {   // a register destination takes the result
					EXPECT_EQ(m.reg(T11_R5), regs[5]); }
				EXPECT_EQ(m.reg(T11_PC), 0x1000 + 2 * words.size());
			}
}

TEST_F(T11, ProgramCounterForms)
{
	// MOV X(R7),Y(R7): the index words at 0x0200 and 0x0202 in 45 cycles
	code(0x01FE, { 0016767, 0x0100, 0x0200 });
	setw(0x0302, 0xBEEF);
	EXPECT_EQ(step(), 45);
	EXPECT_EQ(w(0x0404), 0xBEEF);
	EXPECT_EQ(r(T11_PC), 0x0204);
	// immediate and absolute
	code(0x1000, { 0012700, 0x1234, 0010037, 0x2000, 0112701, 0x8012 });
	EXPECT_EQ(step(), 18);
	EXPECT_EQ(step(), 27);
	EXPECT_EQ(w(0x2000), 0x1234);
	EXPECT_EQ(step(), 18);
	EXPECT_EQ(r(T11_R1), 0x0012);
	// ADD R0,(R7)+ reads and writes the word after the instruction
	code(0x1100, { 0060027, 0x0001 });
	step();
	EXPECT_EQ(w(0x1102), 0x1235);
	EXPECT_EQ(r(T11_PC), 0x1104);
	// JSR PC,X(R7) pushes the address after the index word; RTS PC returns there
	code(0x1200, { 0004767, 0x0010, 0000240 });
	setw(0x1214, 0000207);
	EXPECT_EQ(step(), 33);
	EXPECT_EQ(r(T11_PC), 0x1214);
	EXPECT_EQ(w(r(T11_SP)), 0x1204);
	EXPECT_EQ(step(), 21);
	EXPECT_EQ(r(T11_PC), 0x1204);
	// branches: BR to itself, SOB at 0 wraps
	code(0x1300, { 0000777 });
	EXPECT_EQ(step(), 12);
	EXPECT_EQ(r(T11_PC), 0x1300);
	m.set_reg(T11_R2, 0);
	code(0x1402, { 0077201 });
	EXPECT_EQ(step(), 18);
	EXPECT_EQ(r(T11_R2), 0xFFFF);
	EXPECT_EQ(r(T11_PC), 0x1402);
}

// An odd program counter reads the word that holds it.
TEST_F(T11, OddProgramCounterReadsTheEvenWord)
{
	code(0x1000, { 0005200, 0005200 });
	m.set_pc(0x1001);
	step();
	EXPECT_EQ(r(T11_R0), 1);
	EXPECT_EQ(r(T11_PC), 0x1003);
	step();
	EXPECT_EQ(r(T11_R0), 2);
}

// Flags of the two-operand and single-operand instructions in register mode against a
// model written from the instruction definitions, on seeded random operands.
TEST_F(T11, FlagsAgainstReferenceModel)
{
	struct result { uint16_t r; int n, z, v, c; bool write = true; };
	auto sgn = [](int v, bool byte) { return byte ? int(int8_t(v)) : int(int16_t(v)); };
	struct two_def { const char *name; uint16_t code; bool byte; };
	const two_def twos[] = { { "ADD", 0060001, false }, { "SUB", 0160001, false }, { "CMP", 0020001, false },
		{ "CMPB", 0120001, true }, { "BIT", 0030001, false }, { "BIC", 0040001, false }, { "BIS", 0050001, false },
		{ "MOV", 0010001, false }, { "MOVB", 0110001, true }, { "BITB", 0130001, true }, { "BICB", 0140001, true },
		{ "BISB", 0150001, true } };
	std::mt19937 rng(11);
	auto pick = [&]() {
		static const uint16_t edges[] = { 0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x8080 };
		return (rng() & 3) == 0 ? edges[rng() % 10] : uint16_t(rng());
	};
	for (int i = 0; i < 400; i++)
	{
		const uint16_t s = pick(), d = pick();
		const uint8_t ps = uint8_t(rng() & 0xFF);
		const int cin = ps & 1;
		for (const two_def &t : twos)
		{
			const std::string n = t.name;
			const bool byte = t.byte;
			const unsigned mask = byte ? 0xFF : 0xFFFF;
			const unsigned sv = s & mask, dv = d & mask;
			result e{};
			auto nz = [&](unsigned v) { e.n = sgn(int(v), byte) < 0; e.z = (v & mask) == 0; };
			if (n == "ADD")
			{
				e.r = uint16_t(sv + dv);
				const int sr = sgn(sv, false) + sgn(dv, false);
				nz(e.r); e.v = sr > 32767 || sr < -32768; e.c = sv + dv > 0xFFFF;
			}
			else if (n == "SUB")
			{
				e.r = uint16_t(dv - sv);
				const int sr = sgn(dv, false) - sgn(sv, false);
				nz(e.r); e.v = sr > 32767 || sr < -32768; e.c = sv > dv;
			}
			else if (n == "CMP" || n == "CMPB")
			{
				const int sr = sgn(sv, byte) - sgn(dv, byte);
				nz((sv - dv) & mask);
				e.v = byte ? (sr > 127 || sr < -128) : (sr > 32767 || sr < -32768);
				e.c = dv > sv; e.r = d; e.write = false;
			}
			else if (n == "BIT" || n == "BITB") { nz(sv & dv); e.c = cin; e.r = d; e.write = false; }
			else if (n == "BIC") { e.r = uint16_t(dv & ~sv); nz(e.r); e.c = cin; }
			else if (n == "BIS") { e.r = uint16_t(dv | sv); nz(e.r); e.c = cin; }
			else if (n == "BICB") { e.r = uint16_t((d & 0xFF00) | (dv & ~sv & 0xFF)); nz(dv & ~sv); e.c = cin; }
			else if (n == "BISB") { e.r = uint16_t((d & 0xFF00) | ((dv | sv) & 0xFF)); nz(dv | sv); e.c = cin; }
			else if (n == "MOV") { e.r = s; nz(s); e.c = cin; }
			else { e.r = uint16_t(int16_t(int8_t(s))); nz(sv); e.c = cin; }
			SCOPED_TRACE(testing::Message() << n << " " << s << "," << d << " psw " << int(ps));
			m.set_reg(T11_R0, s);
			m.set_reg(T11_R1, d);
			m.set_reg(T11_PSW, ps);
			code(0x1000, { t.code });
			EXPECT_EQ(step(), 12);
			EXPECT_EQ(r(T11_R1), e.r);
			EXPECT_EQ(psw(), (ps & 0xF0) | (e.n << 3) | (e.z << 2) | (e.v << 1) | e.c);
		}
		// single-operand, word and byte
		const char *ones[] = { "CLR", "COM", "INC", "DEC", "NEG", "ADC", "SBC", "TST", "ROR", "ROL", "ASR", "ASL" };
		for (int k = 0; k < 12; k++)
			for (int byte = 0; byte < 2; byte++)
			{
				const std::string n = ones[k];
				const unsigned mask = byte ? 0xFF : 0xFFFF, sign = byte ? 0x80 : 0x8000;
				const unsigned dv = d & mask;
				unsigned res = dv; int v = 0, c = cin;
				const int sd = sgn(dv, byte), lo = byte ? -128 : -32768, hi = byte ? 127 : 32767;
				if (n == "CLR") { res = 0; c = 0; }
				else if (n == "COM") { res = ~dv & mask; c = 1; }
				else if (n == "INC") { res = (dv + 1) & mask; v = sd + 1 > hi; }
				else if (n == "DEC") { res = (dv - 1) & mask; v = sd - 1 < lo; }
				else if (n == "NEG") { res = (0 - dv) & mask; v = -sd > hi; c = res != 0; }
				else if (n == "ADC") { res = (dv + cin) & mask; v = sd + cin > hi; c = dv + cin > mask; }
				else if (n == "SBC") { res = (dv - cin) & mask; v = sd - cin < lo; c = int(dv) - cin < 0; }
				else if (n == "TST") { c = 0; }
				else if (n == "ROR") { res = (dv >> 1) | (cin ? sign : 0); c = dv & 1; }
				else if (n == "ROL") { res = ((dv << 1) | cin) & mask; c = (dv & sign) != 0; }
				else if (n == "ASR") { res = unsigned(sd >> 1) & mask; c = dv & 1; }
				else if (n == "ASL") { res = (dv << 1) & mask; c = (dv & sign) != 0; }
				const int nn = (res & sign) != 0, z = res == 0;
				if (n == "ROR" || n == "ROL" || n == "ASR" || n == "ASL")
					v = nn ^ c;
				SCOPED_TRACE(testing::Message() << n << (byte ? "B " : " ") << d << " psw " << int(ps));
				m.set_reg(T11_R1, d);
				m.set_reg(T11_PSW, ps);
				code(0x1000, { uint16_t(find(n).code | (byte ? 0100000 : 0) | 1) });
				EXPECT_EQ(step(), 12);
				EXPECT_EQ(r(T11_R1), byte ? ((d & 0xFF00) | res) : res);
				EXPECT_EQ(psw(), (ps & 0xF0) | (nn << 3) | (z << 2) | (v << 1) | c);
			}
	}
}

TEST_F(T11, StatusTransfers)
{
	// MFPS R0 sign-extends; MTPS keeps T and checks interrupts at once
	m.set_reg(T11_PSW, 0xE4);
	code(0x1000, { 0106700, 0106427, 0x00FF });
	EXPECT_EQ(step(), 12);
	EXPECT_EQ(r(T11_R0), 0xFFE4);
	EXPECT_EQ(psw(), 0xE8 | 0x00);
	EXPECT_EQ(step(), 30);
	EXPECT_EQ(psw(), 0xEF);
	setw(070, 0x3000);
	setw(072, 0x00E0);
	m.set_info(CPUINFO_INT_INPUT_STATE + 0, 1);
	code(0x1100, { 0106427, 0x0000 });
	step();
	EXPECT_EQ(r(T11_PC), 0x3000);
	EXPECT_EQ(w(r(T11_SP)), 0x1104);
}

// A line that stays asserted while its vector lowers the priority is taken once per
// check, not again and again.
TEST_F(T11, InterruptCheckTakesEachRowOnce)
{
	setw(070, 0x3000);
	setw(072, 0x0000);
	m.set_reg(T11_PSW, 0);
	code(0x1000, { 0000240 });
	m.set_info(CPUINFO_INT_INPUT_STATE + 0, 1);
	EXPECT_EQ(r(T11_PC), 0x3000);
	EXPECT_EQ(r(T11_SP), 0x00FA);
}

// An acknowledge that releases a held line lets the check look at the lines again only
// after the first interrupt is in place, so a second one nests inside its handler.
TEST_F(T11, AcknowledgeReleasingAHeldLineNestsAfterTheFirst)
{
	setw(0154, 0x3000);   // lines 2 and 3
	setw(0156, 0x0000);
	setw(0134, 0x3400);   // line 2 alone
	setw(0136, 0x00E0);
	setw(0x3400, 0000240);
	code(0x1000, { 0000240 });
	m.set_input_line(2, LINE_ASSERT);
	m.set_input_line(3, LINE_HOLD);
	EXPECT_EQ(r(T11_PC), 0x1000);
	m.set_reg(T11_PSW, 0x80);
	m.set_info(CPUINFO_INT_INPUT_STATE + 2, 1);   // the check
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + 3), 0);
	EXPECT_EQ(r(T11_PC), 0x3400);
	EXPECT_EQ(r(T11_SP), 0x00F6);
	EXPECT_EQ(w(0x00F6), 0x3000);
	EXPECT_EQ(w(0x00F8), 0x0000);
	EXPECT_EQ(w(0x00FA), 0x1000);
	EXPECT_EQ(w(0x00FC), 0x0080);
	EXPECT_EQ(step(), 2 * 114 + 18);
}

// Code running on from RAM into a range served by handlers, without a jump, still
// reads its instruction words there.
TEST(T11Fetch, SequentialCodeCrossesIntoAnotherRange)
{
	flat_machine m(CPU_T11, 1, &mode5);
	const uint16_t words[] = { 0005200, 0000000 };
	m.map_handlers_from(0x8000);
	m.mem_read = [&](uint32_t off) { return off < 4 ? uint8_t(words[off / 2] >> (8 * (off & 1))) : uint8_t(0); };
	m.start();
	m.poke8(0x7FFC, 0xA0);   // NOP, NOP
	m.poke8(0x7FFD, 0x00);
	m.poke8(0x7FFE, 0xA0);
	m.poke8(0x7FFF, 0x00);
	m.set_pc(0x7FFC);
	m.run_cycles(1000);
	EXPECT_EQ(m.reg(T11_R0), 1);
	EXPECT_EQ(m.reg(T11_PC), 0x8004);
}

TEST_F(T11, SaveStateRoundTrip)
{
	code(0x1000, { 0012700, 0x1234, 0012706, 0x0800, 0000261 });
	m.run_cycles(40);
	const std::vector<std::string> items = m.cpu_state_items();
	for (const char *name : { "t11.ppc.w.l", "t11.reg[0].w.l", "t11.reg[7].w.l", "t11.psw.w.l", "t11.op", "t11.wait_state", "t11.irq_state", "t11.interrupt_cycles" })
		EXPECT_NE(std::find_if(items.begin(), items.end(), [&](const std::string &k) { return k.find(name) != std::string::npos; }), items.end()) << name;
	const std::vector<uint8_t> image = m.save_cpu_state();
	const int64_t pc = r(T11_PC), sp = r(T11_SP), ps = psw();
	m.reset_cpu();
	m.set_reg(T11_R0, 0);
	m.load_cpu_state(image);
	EXPECT_EQ(r(T11_R0), 0x1234);
	EXPECT_EQ(r(T11_PC), pc);
	EXPECT_EQ(r(T11_SP), sp);
	EXPECT_EQ(psw(), ps);
}

TEST(T11Two, TwoCpusKeepSeparateContexts)
{
	flat_machine m(CPU_T11, 2, &mode5);
	m.start();
	for (int cpu = 0; cpu < 2; cpu++)
	{
		// INC R0 n times, then HALT
		for (int i = 0; i <= cpu; i++)
		{
			m.poke8(0x1000 + 2 * i, 0x80, cpu);
			m.poke8(0x1001 + 2 * i, 0x0A, cpu);
		}
		m.set_pc(0x1000, cpu);
		m.set_reg(T11_R3, 0x100 + cpu, cpu);
	}
	m.run_cycles(500, 0);
	m.run_cycles(500, 1);
	EXPECT_EQ(m.reg(T11_R0, 0), 1);
	EXPECT_EQ(m.reg(T11_R0, 1), 2);
	EXPECT_EQ(m.reg(T11_R3, 0), 0x100);
	EXPECT_EQ(m.reg(T11_R3, 1), 0x101);
	EXPECT_EQ(m.reg(T11_PC, 0), 0x1004);
	EXPECT_EQ(m.reg(T11_PC, 1), 0x1006);
}

}   // namespace
