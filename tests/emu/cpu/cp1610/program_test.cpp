// The encoder against the opcode map, and the self-checking program: table copy,
// checksum, call and return through the stack, device reads and writes and a
// double-byte immediate, in exactly the instructions' cycles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/cp1610/cp1610.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "programs.h"
#include "timer.h"
#include "wordmachine.h"

namespace {

using cp1610_asm::program;

TEST(CP1610Encoder, MatchesTheOpcodeMap)
{
	struct enc { const char *name; int a, b; std::vector<uint16_t> words; };
	const enc cases[] = {
		{"HLT", 0, 0, {0x000}}, {"SDBD", 0, 0, {0x001}}, {"EIS", 0, 0, {0x002}}, {"DIS", 0, 0, {0x003}},
		{"TCI", 0, 0, {0x005}}, {"CLRC", 0, 0, {0x006}}, {"SETC", 0, 0, {0x007}},
		{"JSR", 5, 0x1234, {0x004, 0x110, 0x234}}, {"JSRE", 4, 0xFC00, {0x004, 0x0FD, 0x000}},
		{"JD", 0x0401, 0, {0x004, 0x306, 0x001}}, {"J", 0x5000, 0, {0x004, 0x350, 0x000}},
		{"INCR", 7, 0, {0x00F}}, {"DECR", 1, 0, {0x011}}, {"COMR", 2, 0, {0x01A}}, {"NEGR", 3, 0, {0x023}},
		{"ADCR", 4, 0, {0x02C}}, {"GSWD", 3, 0, {0x033}}, {"NOP", 0, 0, {0x034}}, {"SIN", 0, 0, {0x036}},
		{"RSWD", 5, 0, {0x03D}},
		{"SWAP", 1, 2, {0x045}}, {"SLL", 0, 1, {0x048}}, {"RLC", 2, 2, {0x056}}, {"SLLC", 3, 1, {0x05B}},
		{"SLR", 0, 2, {0x064}}, {"SAR", 1, 1, {0x069}}, {"RRC", 2, 1, {0x072}}, {"SARC", 3, 2, {0x07F}},
		{"MOVR", 7, 0, {0x0B8}}, {"ADDR", 1, 2, {0x0CA}}, {"SUBR", 3, 4, {0x11C}}, {"CMPR", 5, 6, {0x16E}},
		{"ANDR", 7, 7, {0x1BF}}, {"XORR", 0, 1, {0x1C1}}, {"TSTR", 3, 0, {0x09B}}, {"CLRR", 2, 0, {0x1D2}},
		{"JR", 4, 0, {0x0A7}},
		{"B", 5, 0, {0x200, 5}}, {"BEQ", 1, 1, {0x224, 1}}, {"BESC", 0, 0, {0x20F, 0}}, {"NOPP", 9, 0, {0x208, 9}},
		{"MVO", 0xF000, 1, {0x241, 0xF000}}, {"MVI", 0x0123, 7, {0x287, 0x0123}},
		{"MVO@", 5, 2, {0x26A}}, {"MVI@", 6, 2, {0x2B2}}, {"ADD@", 4, 4, {0x2E4}}, {"SUB@", 1, 0, {0x308}},
		{"CMP@", 3, 3, {0x35B}}, {"AND@", 2, 1, {0x391}}, {"XOR@", 6, 7, {0x3F7}},
		{"MVOI", 0x55, 7, {0x27F, 0x55}}, {"MVII", 0x1234, 4, {0x2BC, 0x1234}}, {"ADDI", 1, 7, {0x2FF, 1}},
		{"SUBI", 2, 0, {0x338, 2}}, {"CMPI", 3, 1, {0x379, 3}}, {"ANDI", 4, 2, {0x3BA, 4}}, {"XORI", 5, 3, {0x3FB, 5}},
		{"PSHR", 5, 0, {0x275}}, {"PULR", 1, 0, {0x2B1}},
	};
	for (const enc &c : cases)
		EXPECT_EQ(program(0).op(c.name, c.a, c.b).words(), c.words) << c.name;
	EXPECT_THROW(program(0).op("GSWD", 4), std::invalid_argument);
	EXPECT_THROW(program(0).op("SLL", 4, 1), std::invalid_argument);
	EXPECT_THROW(program(0).op("SLL", 0, 3), std::invalid_argument);
	EXPECT_THROW(program(0).op("MVI@", 7, 0), std::invalid_argument);
	EXPECT_THROW(program(0).op("JSR", 3, 0), std::invalid_argument);
	EXPECT_THROW(program(0).op("FOO"), std::invalid_argument);
	// branch labels: forward from the word after the displacement, backward onto itself
	program p(0x100);
	p.label("self");
	p.op("B", "self").op("BC", "next").op("NOP");
	p.label("next");
	EXPECT_EQ(p.words(), (std::vector<uint16_t>{0x220, 1, 0x201, 1, 0x034}));
}

uint16_t vectors(int line)
{
	return line == CP1610_RESET_LINE ? 0x1000 : line == LINE_NMI ? 0x3000 : 0x3100;
}
int acknowledge(int line) { return vectors(line); }

TEST(CP1610Program, SelfCheck)
{
	word_machine m(CPU_CP1610);
	m.start();
	cpu_set_irq_callback(0, acknowledge);
	const program p = cp1610_checksum_program(false);
	m.load_words(0x1000, p.words());
	uint16_t sum = 0;
	for (int i = 0; i < CP1610_TABLE_SIZE; i++)
	{
		m.word(uint16_t(CP1610_TABLE + i)) = cp1610_table_word(i);
		sum = uint16_t(sum + cp1610_table_word(i));
	}
	m.device_read = [](uint16_t address) -> uint16_t { return address == CP1610_PORT_IN ? 0xBEEF : 0; };
	m.set_reg(CP1610_R6, CP1610_STACK);

	// the reset request of the machine's start is served after one instruction
	m.load_words(0x0F00, {0x000});
	m.set_pc(0x0F00);
	timer_advance_to(timer_get_time());
	EXPECT_EQ(m.run_cycles(1), 4);
	ASSERT_EQ(m.get_info(CPUINFO_INT_PC), 0x1000);

	int64_t cycles = 0;
	int steps = 0;
	while (m.get_info(CPUINFO_INT_PC) != p.at("done") && steps < 1000)
	{
		cycles += m.run_cycles(1);
		steps++;
	}
	ASSERT_EQ(m.get_info(CPUINFO_INT_PC), p.at("done"));
	// set-up; 16 rounds of the loop (the last branch not taken); JSR; the subroutine;
	// MVO and MVI direct; SDBD MVII
	EXPECT_EQ(cycles, 3 * 8 + 6 + 16 * (8 + 9 + 6 + 6 + 9) - 2 + 12 + (9 + 8 + 8 + 11 + 7) + 11 + 10 + 14);
	EXPECT_EQ(steps, 4 + 16 * 5 + 1 + 5 + 3);

	const uint16_t result = uint16_t((sum << 2) ^ 0x5A5A);
	for (int i = 0; i < CP1610_TABLE_SIZE; i++)
		EXPECT_EQ(m.word(uint16_t(CP1610_COPY + i)), cp1610_table_word(i)) << i;
	EXPECT_EQ(m.reg(CP1610_R0), 0x1234);
	EXPECT_EQ(m.reg(CP1610_R0 + 1), result);
	EXPECT_EQ(m.reg(CP1610_R0 + 2), sum);
	EXPECT_EQ(m.reg(CP1610_R0 + 3), 0xBEEF);
	EXPECT_EQ(m.reg(CP1610_R0 + 4), p.at("back"));
	EXPECT_EQ(m.reg(CP1610_R0 + 5), CP1610_COPY + CP1610_TABLE_SIZE);
	EXPECT_EQ(m.reg(CP1610_R6), CP1610_STACK);
	EXPECT_EQ(m.word(CP1610_STACK), sum);
	const std::vector<word_machine::access> expected = {
		{'w', CP1610_PORT_OUT, result}, {'r', CP1610_PORT_IN, 0xBEEF},
	};
	EXPECT_EQ(m.trace, expected);
	// the branch to itself goes on for ever, 9 cycles a time
	EXPECT_EQ(m.run_cycles(1), 9);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PC), p.at("done"));
}

}   // namespace
