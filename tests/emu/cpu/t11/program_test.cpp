// A self-checking T-11 program (a CRC-16 over a buffer, a sort of a word table, a
// subroutine summing it) encoded by the test encoder; it ends with the same registers
// and memory on the core and under the pdp11 simulator, in the cycles the encoder
// computes for each instruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assembler.h"
#include "cpu/t11/t11.h"
#include "cpuintrf.h"
#include "encoder.h"
#include "flatmachine.h"
#include "tempdir.h"

namespace {

using namespace t11_asm;

constexpr uint16_t DATA = 0x1400, TABLE = 0x1500, RESULTS = 0x1600;
constexpr int DATA_BYTES = 32, TABLE_WORDS = 16;

std::vector<uint8_t> data_bytes()
{
	std::vector<uint8_t> d(DATA_BYTES);
	for (int i = 0; i < DATA_BYTES; i++)
		d[i] = uint8_t(i * 29 + 7);
	return d;
}

std::vector<uint16_t> table_words()
{
	std::vector<uint16_t> t(TABLE_WORDS);
	uint16_t x = 0xACE1;
	for (uint16_t &v : t)
	{
		x = uint16_t((x >> 1) ^ (-(x & 1) & 0xB400));
		v = x;
	}
	return t;
}

uint16_t crc16(const std::vector<uint8_t> &d)
{
	uint16_t crc = 0xFFFF;
	for (uint8_t b : d)
	{
		crc ^= uint16_t(b << 8);
		for (int i = 0; i < 8; i++)
			crc = uint16_t((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
	}
	return crc;
}

program build()
{
	program p(0x1000);
	// a stack above the simulator's kernel stack limit
	p.op("MOV", IMM(0x0F00), R(6));
	// CRC-16 (polynomial 0x1021) of the buffer into R0
	p.op("MOV", IMM(DATA), R(1));
	p.op("MOV", IMM(DATA_BYTES), R(2));
	p.op("MOV", IMM(0xFFFF), R(0));
	p.label("byte");
	p.op("MOVB", INC(1), R(3));
	p.op("SWAB", R(3));
	p.op("CLRB", R(3));
	p.op("XOR", R(3), R(0));
	p.op("MOV", IMM(8), R(4));
	p.label("bit");
	p.op("ASL", R(0));
	p.branch("BCC", "nox");
	p.op("MOV", IMM(0x1021), R(5));
	p.op("XOR", R(5), R(0));
	p.label("nox");
	p.sob(4, "bit");
	p.sob(2, "byte");
	p.op("MOV", R(0), ABS(RESULTS));
	// unsigned bubble sort of the table
	p.op("MOV", IMM(TABLE_WORDS - 1), R(2));
	p.label("outer");
	p.op("MOV", IMM(TABLE), R(1));
	p.op("MOV", R(2), R(3));
	p.label("inner");
	p.op("MOV", INC(1), R(4));
	p.op("CMP", R(4), DEF(1));
	p.branch("BLOS", "keep");
	p.op("MOV", DEF(1), IDX(0xFFFE, 1));
	p.op("MOV", R(4), DEF(1));
	p.label("keep");
	p.sob(3, "inner");
	p.sob(2, "outer");
	// the sum of the sorted table, through a subroutine, with its carries counted
	p.op("MOV", IMM(TABLE), R(1));
	p.op("JSR", R(7), REL("sum"));
	p.op("MOV", R(0), ABS(RESULTS + 6));
	p.op("MOV", R(5), ABS(RESULTS + 8));
	// checks: the CRC against the expected value, the table in order
	p.op("CMP", ABS(RESULTS), ABS(RESULTS + 2));
	p.branch("BNE", "fail");
	p.op("MOV", IMM(TABLE), R(1));
	p.op("MOV", IMM(TABLE_WORDS - 1), R(2));
	p.label("check");
	p.op("CMP", INC(1), DEF(1));
	p.branch("BHI", "fail");
	p.sob(2, "check");
	p.op("MOV", IMM(1), ABS(RESULTS + 4));
	p.op("HALT");
	p.label("fail");
	p.op("MOV", IMM(0xBAD), ABS(RESULTS + 4));
	p.op("HALT");
	p.label("sum");
	p.op("CLR", R(0));
	p.op("CLR", R(5));
	p.op("MOV", IMM(TABLE_WORDS), R(2));
	p.label("add");
	p.op("ADD", INC(1), R(0));
	p.op("ADC", R(5));
	p.sob(2, "add");
	p.op("RTS", R(7));
	return p;
}

struct image
{
	std::map<uint16_t, uint16_t> words;   // memory words by address
	void put(uint16_t a, uint16_t v) { words[a] = v; }
};

image initial_image(const program &p)
{
	image im;
	uint16_t a = p.origin();
	for (uint16_t v : p.words())
	{
		im.put(a, v);
		a += 2;
	}
	const std::vector<uint8_t> d = data_bytes();
	for (int i = 0; i < DATA_BYTES; i += 2)
		im.put(uint16_t(DATA + i), uint16_t(d[i] | (d[i + 1] << 8)));
	const std::vector<uint16_t> t = table_words();
	for (int i = 0; i < TABLE_WORDS; i++)
		im.put(uint16_t(TABLE + 2 * i), t[i]);
	for (int i = 0; i < 8; i += 2)
		im.put(uint16_t(RESULTS + i), 0);
	im.put(RESULTS + 2, crc16(d));
	im.put(RESULTS + 8, 0);
	return im;
}

struct final_state
{
	uint16_t reg[8] = {};
	uint8_t psw = 0;
	std::map<uint16_t, uint16_t> memory;
};

// Runs the image under the pdp11 simulator; false when it cannot be run.
bool run_simulator(const image &im, uint16_t start, final_state &out, std::string &messages)
{
	temp_dir dir;
	std::ostringstream script;
	script << std::oct;
	for (const auto &[a, v] : im.words)
		script << "d " << a << " " << v << "\n";
	script << "d PC " << start << "\nd SP 376\nd PSW 340\ngo\n";
	script << "e R0\ne R1\ne R2\ne R3\ne R4\ne R5\ne SP\ne PC\ne PSW\n";
	for (const auto &[a, v] : im.words)
		script << "e " << a << "\n";
	script << "exit\n";
	const std::string path = dir.file("run.ini");
	const std::string text = script.str();
	if (!write_file(path, text.data(), text.size()))
		return false;
	const tool_run run = run_tool({ "pdp11", path }, dir.file("out.txt"));
	messages = run.output;
	if (!run.started)
		return false;
	std::istringstream in(run.output);
	std::string line;
	const char *names[9] = { "R0:", "R1:", "R2:", "R3:", "R4:", "R5:", "SP:", "PC:", "PSW:" };
	int found = 0;
	while (std::getline(in, line))
	{
		const size_t colon = line.find(':');
		if (colon == std::string::npos)
			continue;
		const std::string key = line.substr(0, colon + 1);
		unsigned value = 0;
		if (sscanf(line.c_str() + colon + 1, "%o", &value) != 1)
			continue;
		bool named = false;
		for (int i = 0; i < 9; i++)
			if (key == names[i])
			{
				if (i < 8)
					out.reg[i] = uint16_t(value);
				else
					out.psw = uint8_t(value);
				found++;
				named = true;
			}
		unsigned address = 0;
		if (!named && sscanf(key.c_str(), "%o:", &address) == 1)
			out.memory[uint16_t(address)] = uint16_t(value);
	}
	return found == 9 && out.memory.size() == im.words.size();
}

TEST(T11Program, CrcAndSortMatchTheSimulator)
{
	const program p = build();
	const image im = initial_image(p);

	flat_machine m(CPU_T11, 1, nullptr);
	const t11_config cfg = { 0xA000 };
	m.set_core_config(0, &cfg);
	m.start();
	for (const auto &[a, v] : im.words)
	{
		m.poke8(a, uint8_t(v));
		m.poke8(a + 1, uint8_t(v >> 8));
	}
	m.set_pc(p.origin());
	int64_t cycles = 0, expected = 0, instructions = 0;
	for (;;)
	{
		const uint16_t pc = uint16_t(m.reg(T11_PC));
		const uint16_t word = uint16_t(m.peek8(pc) | (m.peek8(pc + 1) << 8));
		const int run = m.run_cycles(1);
		if (word == 0)
			break;
		ASSERT_TRUE(p.cycles().count(pc)) << "ran off the program at " << pc;
		cycles += run;
		expected += p.cycles().at(pc);
		ASSERT_LT(++instructions, 100000);
	}
	EXPECT_EQ(cycles, expected);
	auto word_at = [&](uint16_t a) { return uint16_t(m.peek8(a) | (m.peek8(a + 1) << 8)); };
	EXPECT_EQ(word_at(RESULTS + 4), 1) << "the program's own checks failed";
	EXPECT_EQ(word_at(RESULTS), crc16(data_bytes()));

	final_state sim;
	std::string messages;
	if (!run_simulator(im, p.origin(), sim, messages))
		GTEST_FAIL() << "the pdp11 simulator did not run (package simh): " << messages;
	for (int i = 0; i < 8; i++)
		EXPECT_EQ(m.reg(T11_R0 + i), sim.reg[i]) << "R" << i;
	EXPECT_EQ(m.reg(T11_PSW), sim.psw) << messages.substr(0, 300);
	for (const auto &[a, v] : sim.memory)
		EXPECT_EQ(word_at(a), v) << "word at " << std::oct << a;
}

}   // namespace
