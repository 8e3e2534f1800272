// The CP1610: interrupts, reset and the inhibit rule, SDBD forms, arithmetic flags
// against a reference model, shifts, branches, jumps, addressing-mode coincidences,
// info answers, save states and two CPUs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/cp1610/cp1610.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "encoder.h"
#include "timer.h"
#include "wordmachine.h"

namespace {

using cp1610_asm::program;

constexpr uint16_t NMI_VECTOR = 0x3000, IRQ_VECTOR = 0x3100, RESET_VECTOR = 0x3200;
constexpr uint16_t CODE = 0x0100, STACK = 0x2000;

int acknowledge(int line)
{
	return line == CP1610_RESET_LINE ? RESET_VECTOR : line == LINE_NMI ? NMI_VECTOR : IRQ_VECTOR;
}

class CP1610 : public ::testing::Test
{
protected:
	CP1610() : m(CPU_CP1610) { start(m); }

	// Serves the reset request of the machine's start on a HLT, then clears the state.
	static void start(word_machine &w, int cpunum = 0)
	{
		if (cpunum == 0)
			w.start();
		cpu_set_irq_callback(cpunum, acknowledge);
		w.word(0x0F00, cpunum) = 0x000;
		w.set_pc(0x0F00, cpunum);
		timer_advance_to(timer_get_time());
		w.run_cycles(1, cpunum);
		for (int r = 0; r < 8; r++)
			w.set_reg(CP1610_R0 + r, 0, cpunum);
		w.set_reg(CP1610_R6, STACK, cpunum);
		w.set_pc(CODE, cpunum);
	}

	void load(const program &p) { m.load_words(CODE, p.words()); }
	int64_t reg(int r) { return m.reg(CP1610_R0 + r); }
	void set_reg(int r, int64_t v) { m.set_reg(CP1610_R0 + r, v); }
	int64_t pc() { return m.get_info(CPUINFO_INT_PC); }
	std::string flags() { return cpunum_get_info_string(0, CPUINFO_STR_FLAGS); }
	// Flags through RSWD: the status byte from a register.
	void set_flags(uint8_t f)
	{
		const uint16_t saved = uint16_t(reg(0));
		set_reg(0, f);
		m.word(0x0E00) = 0x038;   // RSWD R0
		const int64_t at = pc();
		m.set_pc(0x0E00);
		m.run_cycles(1);
		m.set_pc(uint32_t(at));
		set_reg(0, saved);
	}
	void pulse(int line)
	{
		m.set_input_line(line, LINE_ASSERT);
		m.set_input_line(line, LINE_CLEAR);
	}

	word_machine m;
};

// Which instructions keep the interrupt check from running after them.
TEST_F(CP1610, InterruptInhibitTable)
{
	struct row { const char *what; program code; bool inhibits; };
	auto p = [] { return program(CODE); };
	const row rows[] = {
		{"EIS", p().op("EIS"), true}, {"DIS", p().op("DIS"), true}, {"TCI", p().op("TCI"), true},
		{"CLRC", p().op("CLRC"), true}, {"SETC", p().op("SETC"), true}, {"SWAP", p().op("SWAP", 1, 1), true},
		{"SLL 2", p().op("SLL", 0, 2), true}, {"RRC", p().op("RRC", 2, 1), true}, {"SARC 2", p().op("SARC", 3, 2), true},
		{"MVO@", p().op("MVO@", 5, 1), true}, {"MVO direct", p().op("MVO", 0x2100, 1), true},
		{"MVOI", p().op("MVOI", 0, 2), true},
		{"HLT", p().op("HLT"), false}, {"INCR", p().op("INCR", 1), false}, {"GSWD", p().op("GSWD", 2), false},
		{"RSWD", p().op("RSWD", 3), false}, {"MOVR", p().op("MOVR", 1, 2), false}, {"MVI@", p().op("MVI@", 4, 1), false},
		{"ADDI", p().op("ADDI", 5, 1), false}, {"B +0", p().op("B", 0), false}, {"NOPP", p().op("NOPP", 0), false},
		{"J next", p().op("J", CODE + 3), false}, {"SDBD MVII", p().op("SDBD").op("MVII", 0x34, 1).word(0x12), false},
	};
	for (const row &r : rows)
	{
		const std::vector<uint16_t> code = r.code.words();
		m.load_words(CODE, code);
		m.word(uint16_t(CODE + code.size())) = 0x000;   // HLT
		m.set_pc(CODE);
		set_reg(5, 0x2100);
		set_reg(4, 0x2100);
		set_reg(6, STACK);
		pulse(LINE_NMI);
		m.run_cycles(1);
		const uint16_t next = uint16_t(CODE + code.size());
		if (r.inhibits)
		{
			EXPECT_EQ(pc(), next) << r.what;
			m.run_cycles(1);   // the HLT that follows, then the interrupt
			EXPECT_EQ(m.word(STACK), next + 1) << r.what;
		}
		else
			EXPECT_EQ(m.word(STACK), next) << r.what;
		EXPECT_EQ(pc(), NMI_VECTOR) << r.what;
		EXPECT_EQ(reg(6), STACK + 1) << r.what;
	}
}

TEST_F(CP1610, MaskableWaitsForEnableAndTheInstructionAfterEis)
{
	load(program(CODE).op("HLT").op("EIS").op("HLT").op("HLT"));
	pulse(CP1610_IRQ_LINE);   // asserted and cleared before any check: still latched
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + CP1610_IRQ_LINE), 0);
	m.run_cycles(1);
	EXPECT_EQ(pc(), CODE + 1);   // disabled
	m.run_cycles(1);
	EXPECT_EQ(pc(), CODE + 2);   // EIS inhibits
	EXPECT_EQ(m.run_cycles(1), 4 + 9);
	EXPECT_EQ(pc(), IRQ_VECTOR);
	EXPECT_EQ(m.word(STACK), CODE + 3);
}

TEST_F(CP1610, NmiAndMaskableAfterOneInstruction)
{
	load(program(CODE).op("EIS").op("HLT"));
	m.run_cycles(1);
	pulse(LINE_NMI);
	pulse(CP1610_IRQ_LINE);
	EXPECT_EQ(m.run_cycles(1), 4 + 18);
	EXPECT_EQ(m.word(STACK), CODE + 2);
	EXPECT_EQ(m.word(STACK + 1), NMI_VECTOR);
	EXPECT_EQ(pc(), IRQ_VECTOR);
	EXPECT_EQ(reg(6), STACK + 2);
}

TEST_F(CP1610, ResetIsTakenOneInstructionLate)
{
	load(program(CODE).op("INCR", 1).op("INCR", 1));
	m.reset_cpu();
	timer_advance_to(timer_get_time());
	EXPECT_EQ(pc(), CODE);
	EXPECT_EQ(m.run_cycles(1), 6);
	EXPECT_EQ(reg(1), 1);
	EXPECT_EQ(pc(), RESET_VECTOR);
	EXPECT_EQ(reg(6), STACK);
	// with an interrupt: the push happens, then the reset vector replaces R7
	m.set_pc(CODE);
	pulse(CP1610_RESET_LINE);
	pulse(LINE_NMI);
	EXPECT_EQ(m.run_cycles(1), 6 + 9);
	EXPECT_EQ(m.word(STACK), CODE + 1);
	EXPECT_EQ(pc(), RESET_VECTOR);
}

TEST_F(CP1610, InterruptPushWrapsAtTheTop)
{
	load(program(CODE).op("HLT"));
	set_reg(6, 0xFFFF);
	pulse(LINE_NMI);
	m.run_cycles(1);
	EXPECT_EQ(reg(6), 0);
	EXPECT_EQ(m.trace, (std::vector<word_machine::access>{{'w', 0xFFFF, CODE + 1}}));
}

TEST_F(CP1610, WordsAbove3FFExecuteNothing)
{
	m.load_words(CODE, {0x0400, 0xFFFF, 0x0008});
	set_flags(0xF0);
	EXPECT_EQ(m.run_cycles(1), 1);
	EXPECT_EQ(pc(), CODE + 1);
	EXPECT_EQ(m.run_cycles(1), 1);
	EXPECT_EQ(flags(), "SZVC");
	EXPECT_EQ(reg(0), 0);
	// a slice of them still ends
	std::vector<uint16_t> junk(100, 0xFC00);
	m.load_words(CODE, junk);
	m.set_pc(CODE);
	EXPECT_EQ(m.run_cycles(20), 20);
}

TEST_F(CP1610, SdbdForms)
{
	struct row { const char *what; int opcode; int r1; int eflags; int er1; };
	// words 0x12AB and 0x34CD give 0xCDAB whatever their upper bytes
	const row rows[] = {
		{"MVI", 0x2B9, 0x5555, -1, 0xCDAB},
		{"ADD", 0x2F9, 0x0001, 0x80, 0xCDAC},
		{"SUB", 0x339, 0xCDAB, 0x50, 0x0000},
		{"CMP", 0x379, 0xCDAC, 0x10, 0xCDAC},
		{"AND", 0x3B9, 0xFF00, 0x80, 0xCD00},
		{"XOR", 0x3F9, 0xCDAB, 0x40, 0x0000},
	};
	for (const row &r : rows)
	{
		m.load_words(CODE, {0x001, uint16_t(r.opcode), 0x12AB, 0x34CD});
		m.set_pc(CODE);
		set_reg(1, r.r1);
		set_flags(0);
		EXPECT_EQ(m.run_cycles(1), 14) << r.what;
		EXPECT_EQ(reg(1), r.er1) << r.what;
		EXPECT_EQ(pc(), CODE + 4) << r.what;
		if (r.eflags >= 0)
		{
			EXPECT_EQ(flags(), std::string(r.eflags & 0x80 ? "S" : ".") + (r.eflags & 0x40 ? "Z" : ".") + (r.eflags & 0x20 ? "V" : ".") + (r.eflags & 0x10 ? "C" : ".")) << r.what;
		}
	}
	// through R0 (mode 0): both bytes from one word
	m.word(0x2100) = 0x12AB;
	m.load_words(CODE, {0x001, 0x281});
	m.set_pc(CODE);
	set_reg(0, 0x2100);
	EXPECT_EQ(m.run_cycles(1), 14);
	EXPECT_EQ(reg(1), 0xABAB);
	EXPECT_EQ(reg(0), 0x2100);
	// through R4 and through the stack
	m.load_words(0x2100, {0x12AB, 0x34CD});
	m.load_words(CODE, {0x001, 0x2A1, 0x001, 0x2B2});
	m.set_pc(CODE);
	set_reg(4, 0x2100);
	set_reg(6, 0x2102);
	EXPECT_EQ(m.run_cycles(1), 14);
	EXPECT_EQ(reg(1), 0xCDAB);
	EXPECT_EQ(reg(4), 0x2102);
	m.load_words(0x2100, {0x34CD, 0x12AB});
	EXPECT_EQ(m.run_cycles(1), 17);
	EXPECT_EQ(reg(2), 0xCDAB);
	EXPECT_EQ(reg(6), 0x2100);
	// into R7: a jump to the operand, or a jump relative to the words after it
	m.load_words(CODE, {0x001, 0x2BF, 0x34, 0x12});
	m.set_pc(CODE);
	m.run_cycles(1);
	EXPECT_EQ(pc(), 0x1234);
	m.load_words(CODE, {0x001, 0x2FF, 0x10, 0x00});
	m.set_pc(CODE);
	m.run_cycles(1);
	EXPECT_EQ(pc(), CODE + 4 + 0x10);
}

TEST_F(CP1610, SdbdMviIntoItsOwnPointer)
{
	struct row { const char *what; int opcode; int reg; uint16_t start; uint16_t expected; };
	const row rows[] = {
		{"mode 0", 0x280, 0, 0x2100, 0xCD30},
		{"mode 1", 0x289, 1, 0x2100, 0xCD30},
		{"mode 3", 0x29B, 3, 0x2100, 0xCD30},
		{"mode 4", 0x2A4, 4, 0x2100, 0xCD31},
		{"mode 5", 0x2AD, 5, 0x2100, 0xCD31},
		{"mode 6", 0x2B6, 6, 0x2101, 0xEF2F},
	};
	m.word(0x2100) = 0x7730;   // b1 = 0x30
	m.word(0x0030) = 0x11CD;   // the second byte, read at b1
	m.word(0x0031) = 0x0000;
	m.word(0x002F) = 0x22EF;   // through the stack: read at b1 - 1
	for (const row &r : rows)
	{
		m.load_words(CODE, {0x001, uint16_t(r.opcode)});
		m.set_pc(CODE);
		set_reg(r.reg, r.start);
		m.run_cycles(1);
		EXPECT_EQ(reg(r.reg), r.expected) << r.what;
	}
}

TEST_F(CP1610, SdbdWithoutADoubleByteForm)
{
	for (uint16_t second : {0x240, 0x27F, 0x001, 0x200, 0x0BF, 0x000})
	{
		m.load_words(CODE, {0x001, second});
		m.set_pc(CODE);
		set_reg(1, 0x4321);
		m.log.clear();
		EXPECT_EQ(m.run_cycles(1), 1) << second;
		EXPECT_EQ(pc(), CODE + 2) << second;
		EXPECT_EQ(reg(1), 0x4321) << second;
		EXPECT_EQ(m.log, "cp1610 illegal opcode at 0x0102\n") << second;
	}
}

// ADD, SUB and CMP (register, immediate and through memory), NEGR and ADCR against a
// reference model of the flags in wider arithmetic.
std::string model_flags(int result, bool c, bool ov, bool keep_c = false, bool keep_ov = false, uint8_t old = 0)
{
	const uint16_t r = uint16_t(result);
	std::string s;
	s += (r & 0x8000) ? 'S' : '.';
	s += r == 0 ? 'Z' : '.';
	s += (keep_ov ? (old & 0x20) != 0 : ov) ? 'V' : '.';
	s += (keep_c ? (old & 0x10) != 0 : c) ? 'C' : '.';
	return s;
}

TEST_F(CP1610, ArithmeticFlagsMatchTheModel)
{
	std::vector<uint16_t> values = {0x0000, 0x0001, 0x7FFF, 0x8000, 0x8001, 0xFFFF, 0x1234, 0xFFFE, 0x4000, 0xC000};
	uint32_t seed = 12345;
	for (int i = 0; i < 6; i++)
	{
		seed = seed * 1103515245u + 12345u;
		values.push_back(uint16_t(seed >> 8));
	}
	enum { ADD_OP, SUB_OP, CMP_OP };
	struct form { const char *what; std::vector<uint16_t> code; int op; };
	// R1 is the first operand (destination), R2 the second; memory at 0x2100 for the @ forms
	const form forms[] = {
		{"ADDR", {0x0D1}, ADD_OP}, {"SUBR", {0x111}, SUB_OP}, {"CMPR", {0x151}, CMP_OP},
		{"ADD@", {0x2D9}, ADD_OP}, {"SUB@", {0x319}, SUB_OP}, {"CMP@", {0x359}, CMP_OP},
	};
	for (uint16_t a : values)
		for (uint16_t b : values)
			for (const form &f : forms)
				for (uint8_t old : {0x00, 0xF0})
				{
					m.load_words(CODE, f.code);
					m.set_pc(CODE);
					set_flags(old);
					set_reg(1, a);
					set_reg(2, b);
					set_reg(3, 0x2100);
					m.word(0x2100) = b;
					m.run_cycles(1);
					const int sa = int16_t(a), sb = int16_t(b);
					int result;
					bool c, ov;
					if (f.op == ADD_OP)
					{
						result = a + b;
						c = result > 0xFFFF;
						ov = sa + sb > 32767 || sa + sb < -32768;
					}
					else
					{
						result = a - b;
						c = a >= b;
						ov = sa - sb > 32767 || sa - sb < -32768;
					}
					EXPECT_EQ(flags(), model_flags(result, c, ov)) << f.what << " " << a << " " << b;
					EXPECT_EQ(reg(1), f.op == CMP_OP ? a : uint16_t(result)) << f.what << " " << a << " " << b;
				}
	for (uint16_t a : values)
		for (uint8_t old : {0x00, 0xF0})
		{
			// NEGR: 0 - a; ADCR: a + C
			m.load_words(CODE, {0x021, 0x02A});
			m.set_pc(CODE);
			set_flags(old);
			set_reg(1, a);
			set_reg(2, a);
			m.run_cycles(1);
			EXPECT_EQ(flags(), model_flags(-a, a == 0, a == 0x8000)) << "NEGR " << a;
			EXPECT_EQ(reg(1), uint16_t(-a));
			set_flags(old);
			m.run_cycles(1);
			const int cin = (old & 0x10) ? 1 : 0;
			EXPECT_EQ(flags(), model_flags(a + cin, a + cin > 0xFFFF, int16_t(a) + cin > 32767)) << "ADCR " << a;
			EXPECT_EQ(reg(2), uint16_t(a + cin));
			// AND and XOR keep OV and C
			m.load_words(CODE, {0x3B9, 0x0F0F, 0x3F9, 0xFFFF});
			m.set_pc(CODE);
			set_flags(old);
			set_reg(1, a);
			m.run_cycles(1);
			EXPECT_EQ(flags(), model_flags(a & 0x0F0F, false, false, true, true, old)) << "ANDI " << a;
			m.run_cycles(1);
			EXPECT_EQ(flags(), model_flags((a & 0x0F0F) ^ 0xFFFF, false, false, true, true, old)) << "XORI " << a;
		}
}

TEST_F(CP1610, ShiftsAndSingleRegisterCases)
{
	struct row { const char *what; uint16_t op; uint8_t flags_in; uint16_t in; uint16_t out; const char *flags_out; int cycles; };
	const row rows[] = {
		{"SWAP 2", 0x044, 0x00, 0x12AB, 0xABAB, "S...", 8},
		{"SWAP 1", 0x040, 0x00, 0x0080, 0x8000, "....", 6},
		{"SLR 1", 0x060, 0x00, 0x0100, 0x0080, "S...", 6},
		{"SLL 1 keeps C", 0x048, 0x10, 0x4000, 0x8000, "S..C", 6},
		{"RLC 2", 0x054, 0x10, 0xC000, 0x0002, "..VC", 8},
		{"RRC 2", 0x074, 0x20, 0x0003, 0x8000, "..VC", 8},
		{"RLC 1", 0x050, 0x10, 0x8000, 0x0001, "...C", 6},
		{"SLLC 2", 0x05C, 0x00, 0x4001, 0x0004, "..V.", 8},
		{"SAR 2", 0x06C, 0x00, 0x8000, 0xE000, "....", 8},
		{"SARC 2", 0x07C, 0x00, 0x8003, 0xE000, "..VC", 6},
		{"SARC 1", 0x078, 0x00, 0x0001, 0x0000, ".Z.C", 6},
		{"NEGR 0", 0x020, 0x00, 0x0000, 0x0000, ".Z.C", 6},
		{"NEGR 8000", 0x020, 0x00, 0x8000, 0x8000, "S.V.", 6},
		{"COMR", 0x018, 0x30, 0xFFFF, 0x0000, ".ZVC", 6},
		{"DECR", 0x010, 0x00, 0x0000, 0xFFFF, "S...", 6},
		{"XORR self", 0x1C0, 0x80, 0x1234, 0x0000, ".Z..", 6},
		{"MOVR to R6", 0x086, 0x00, 0x0000, 0x0000, ".Z..", 7},
	};
	for (const row &r : rows)
	{
		m.load_words(CODE, {r.op});
		m.set_pc(CODE);
		set_flags(r.flags_in);
		set_reg(0, r.in);
		EXPECT_EQ(m.run_cycles(1), r.cycles) << r.what;
		EXPECT_EQ(reg(r.op == 0x086 ? 6 : 0), r.out) << r.what;
		EXPECT_EQ(flags(), r.flags_out) << r.what;
	}
	// RSWD and GSWD
	m.load_words(CODE, {0x039, 0x032});
	m.set_pc(CODE);
	set_reg(1, 0x1234);
	m.run_cycles(1);
	m.run_cycles(1);
	EXPECT_EQ(flags(), "..VC");
	EXPECT_EQ(reg(2), 0x3434);
	// INCR R7 skips a word; MOVR R7, R0 gives the next address; HLT goes on
	m.load_words(CODE, {0x00F, 0x0008, 0x0B8, 0x000, 0x000});
	m.set_pc(CODE);
	m.run_cycles(1);
	EXPECT_EQ(pc(), CODE + 2);
	m.run_cycles(1);
	EXPECT_EQ(reg(0), CODE + 3);
	EXPECT_EQ(m.run_cycles(1), 4);
	EXPECT_EQ(pc(), CODE + 4);
	// DECR R7 runs itself until the budget is spent
	m.load_words(CODE, {0x017});
	m.set_pc(CODE);
	EXPECT_EQ(m.run_cycles(30), 30);
	EXPECT_EQ(pc(), CODE);
}

TEST_F(CP1610, BranchConditions)
{
	for (int f = 0; f < 16; f++)
		for (int c = 0; c < 16; c++)
		{
			const bool s = f & 8, z = f & 4, ov = f & 2, cy = f & 1;
			const bool base[8] = {true, cy, ov, !s, z, s != ov, z || s != ov, s != cy};
			const bool taken = (c & 8) ? !base[c & 7] : base[c & 7];
			m.load_words(CODE, {uint16_t(0x200 | c), 0x0010});
			m.set_pc(CODE);
			set_flags(uint8_t(f << 4));
			EXPECT_EQ(m.run_cycles(1), taken ? 9 : 7) << f << " " << c;
			EXPECT_EQ(pc(), taken ? CODE + 2 + 0x10 : CODE + 2) << f << " " << c;
			// the external-condition forms never branch
			m.load_words(CODE, {uint16_t(0x210 | c), 0x0010});
			m.set_pc(CODE);
			EXPECT_EQ(m.run_cycles(1), 7);
			EXPECT_EQ(pc(), CODE + 2);
		}
	struct row { uint16_t at; uint16_t op; uint16_t disp; uint16_t target; };
	const row rows[] = {
		{CODE, 0x220, 0, CODE + 1},          // onto its own displacement word
		{CODE, 0x220, 1, CODE},              // onto itself
		{CODE, 0x200, 0, CODE + 2},
		{0xFFFE, 0x200, 0x0010, 0x0010},     // forward wraps to low addresses
		{0x0000, 0x220, 0x0010, 0xFFF1},     // backward wraps to the top
	};
	for (const row &r : rows)
	{
		m.load_words(r.at, {r.op, r.disp});
		m.set_pc(r.at);
		EXPECT_EQ(m.run_cycles(1), 9);
		EXPECT_EQ(pc(), r.target) << r.at << " " << r.disp;
	}
	// NOPP reads its displacement through the bus
	m.word(0xF000) = 0x0208;
	m.word(0xF001) = 0x0005;
	m.set_pc(0xF000);
	m.trace.clear();
	EXPECT_EQ(m.run_cycles(1), 7);
	EXPECT_EQ(m.trace.size(), 2u);
	EXPECT_EQ(pc(), 0xF002);
}

TEST_F(CP1610, Jumps)
{
	struct row { const char *what; program code; int saved_reg; int enable; };
	const row rows[] = {
		{"JSR R5", program(CODE).op("JSR", 5, 0x1234), 5, -1},
		{"J", program(CODE).op("J", 0x1234), -1, -1},
		{"JSRE R6", program(CODE).op("JSRE", 6, 0x1234), 6, 1},
		{"JE", program(CODE).op("JE", 0x1234), -1, 1},
		{"JSRD R4", program(CODE).op("JSRD", 4, 0x1234), 4, 0},
	};
	for (const row &r : rows)
	{
		load(r.code);
		m.set_pc(CODE);
		for (int i = 4; i < 7; i++)
			set_reg(i, 0x5555);
		EXPECT_EQ(m.run_cycles(1), 12) << r.what;
		EXPECT_EQ(pc(), 0x1234) << r.what;
		for (int i = 4; i < 7; i++)
			EXPECT_EQ(reg(i), i == r.saved_reg ? CODE + 3 : 0x5555) << r.what;
		if (r.enable >= 0)
		{
			// the enable shows in whether a pending maskable interrupt is taken
			m.load_words(0x1234, {0x000});
			pulse(CP1610_IRQ_LINE);
			m.run_cycles(1);
			EXPECT_EQ(pc(), r.enable ? IRQ_VECTOR : 0x1235) << r.what;
			m.load_words(CODE, {0x003});   // DIS, leaving a request latched behind
			m.set_pc(CODE);
			m.run_cycles(1);
		}
	}
	// the interrupt field 3 is illegal: logged, 12 cycles, nothing else
	m.load_words(CODE, {0x004, 0x303, 0x234});
	m.set_pc(CODE);
	m.log.clear();
	EXPECT_EQ(m.run_cycles(1), 12);
	EXPECT_EQ(pc(), CODE + 3);
	EXPECT_EQ(m.log, "cp1610 illegal opcode at 0x0103\n");
}

TEST_F(CP1610, AddressingModeCoincidences)
{
	// MVI@ R4 at 0xFFFF leaves R4 at 0; a pop with R6 = 0 reads 0xFFFF
	m.word(0xFFFF) = 0x4242;
	m.load_words(CODE, {0x2A1, 0x2B2});
	m.set_pc(CODE);
	set_reg(4, 0xFFFF);
	set_reg(6, 0);
	EXPECT_EQ(m.run_cycles(1), 8);
	EXPECT_EQ(reg(1), 0x4242);
	EXPECT_EQ(reg(4), 0);
	EXPECT_EQ(m.run_cycles(1), 11);
	EXPECT_EQ(reg(2), 0x4242);
	EXPECT_EQ(reg(6), 0xFFFF);
	// MVI@ R4 into R4 loses the increment; ADD@ R4 into R4 sees it
	m.word(0x2100) = 0x0010;
	m.load_words(CODE, {0x2A4});
	m.set_pc(CODE);
	set_reg(4, 0x2100);
	m.run_cycles(1);
	EXPECT_EQ(reg(4), 0x0010);
	m.load_words(CODE, {0x2E4});
	m.set_pc(CODE);
	set_reg(4, 0x2100);
	m.run_cycles(1);
	EXPECT_EQ(reg(4), 0x2111);
	// CMP@ R5 still increments; CMP@ R6 still pops
	m.load_words(CODE, {0x369, 0x371});
	m.set_pc(CODE);
	set_reg(5, 0x2100);
	set_reg(6, 0x2101);
	m.run_cycles(1);
	m.run_cycles(1);
	EXPECT_EQ(reg(5), 0x2101);
	EXPECT_EQ(reg(6), 0x2100);
	// PSHR R6 pushes the old R6; MVO@ R7 from R7 writes its own next address and skips it
	m.load_words(CODE, {0x276, 0x27F, 0x0000, 0x0000});
	m.set_pc(CODE);
	set_reg(6, 0x2100);
	EXPECT_EQ(m.run_cycles(1), 9);
	EXPECT_EQ(m.word(0x2100), 0x2100);
	EXPECT_EQ(reg(6), 0x2101);
	m.run_cycles(1);
	EXPECT_EQ(m.word(CODE + 2), CODE + 2);
	EXPECT_EQ(pc(), CODE + 3);
	// MVO direct from R7 writes the address of the next instruction; MVI direct into R7 jumps
	m.load_words(CODE, {0x247, 0x2100, 0x287, 0x2101});
	m.word(0x2101) = 0x0777;
	m.set_pc(CODE);
	EXPECT_EQ(m.run_cycles(1), 11);
	EXPECT_EQ(m.word(0x2100), CODE + 2);
	EXPECT_EQ(m.run_cycles(1), 10);
	EXPECT_EQ(pc(), 0x0777);
	// ADDI into R7: a jump relative to the address after the immediate
	m.load_words(CODE, {0x2FF, 0x0010});
	m.set_pc(CODE);
	m.run_cycles(1);
	EXPECT_EQ(pc(), CODE + 2 + 0x10);
}

TEST_F(CP1610, InfoAnswers)
{
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "CP1610");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), "");
	EXPECT_EQ(m.get_info(CPUINFO_INT_ADDRBUS_SHIFT + ADDRESS_SPACE_PROGRAM), -1);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_LINES), 2);
	set_flags(0x20);
	EXPECT_EQ(flags(), "..V.");
	set_flags(0x9F);
	EXPECT_EQ(flags(), "S..C");
	set_reg(3, 0xBEEF);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + CP1610_R0 + 3), "R3:BEEF");
	m.set_input_line(LINE_NMI, LINE_ASSERT);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + LINE_NMI), 1);
	m.set_input_line(LINE_NMI, LINE_CLEAR);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), STACK);
}

TEST_F(CP1610, SaveStateRoundTrip)
{
	EXPECT_EQ(m.cpu_state_items().size(), 10u);
	set_reg(3, 0x1357);
	set_flags(0xA0);
	pulse(CP1610_IRQ_LINE);
	const std::vector<uint8_t> image = m.save_cpu_state();
	set_reg(3, 0);
	set_flags(0);
	m.load_words(CODE, {0x002, 0x000});
	m.run_cycles(1);
	m.run_cycles(1);   // takes the latched request
	EXPECT_EQ(pc(), IRQ_VECTOR);
	m.load_cpu_state(image);
	EXPECT_EQ(reg(3), 0x1357);
	EXPECT_EQ(flags(), "S.V.");
	EXPECT_EQ(pc(), CODE);
	// the request is latched again, and the enable is off again
	m.run_cycles(1);
	EXPECT_EQ(pc(), CODE + 1);
	m.run_cycles(1);
	EXPECT_EQ(pc(), IRQ_VECTOR);
}

TEST(CP1610Machine, TwoCpusKeepTheirContexts)
{
	word_machine m(CPU_CP1610, 2);
	m.start();
	for (int cpu = 0; cpu < 2; cpu++)
	{
		cpu_set_irq_callback(cpu, acknowledge);
		m.word(0x0F00, cpu) = 0x000;
		m.set_pc(0x0F00, cpu);
	}
	timer_advance_to(timer_get_time());
	m.load_words(RESET_VECTOR, {0x2B9, 0x1111}, 0);   // MVII #1111, R1
	m.load_words(RESET_VECTOR, {0x2B9, 0x2222}, 1);
	m.run_cycles(1, 0);
	m.run_cycles(1, 1);
	m.run_cycles(1, 0);
	m.run_cycles(1, 1);
	EXPECT_EQ(m.reg(CP1610_R0 + 1, 0), 0x1111);
	EXPECT_EQ(m.reg(CP1610_R0 + 1, 1), 0x2222);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC, 0), RESET_VECTOR + 2);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC, 1), RESET_VECTOR + 2);
}

}   // namespace
