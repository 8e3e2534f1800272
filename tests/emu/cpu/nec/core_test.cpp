// The V-series core: reset and info answers, the variants, an instruction table checked in
// all three timing columns, shifts against a one-bit-per-step model, the 0F page against
// host decimal arithmetic, interrupts, repeat prefixes, divide errors, bus splitting of
// odd words, guest bytes that must not hang or overflow the host, save states, and nasm
// programs run from the reset address.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "assembler.h"
#include "cpu/nec/nec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "necmachine.h"
#include "necprograms.h"

namespace {

int next_vector = 0x20;
int vector_callback(int) { return next_vector; }

constexpr uint16_t CODE_SEG = 0x1000;

class Nec : public ::testing::Test
{
protected:
	void make(int type)
	{
		m.reset();
		m = std::make_unique<nec_machine>(std::initializer_list<int>{ type });
		m->start();
		cpu_set_irq_callback(0, vector_callback);
		next_vector = 0x20;
	}
	// Code at 1000:0000 with a stack at 2000:1000 and data segments at 3000.
	void code(std::initializer_list<uint8_t> bytes)
	{
		m->poke(CODE_SEG * 16, bytes);
		set(NEC_PS, CODE_SEG);
		set(NEC_IP, 0);
		set(NEC_SS, 0x2000);
		set(NEC_SP, 0x1000);
		set(NEC_DS0, 0x3000);
		set(NEC_DS1, 0x3000);
		m->set_pc(CODE_SEG * 16);
	}
	int step() { return m->run_cycles(1); }
	int64_t r(int n) { return m->reg(n); }
	void set(int n, int64_t v) { m->set_reg(n, v); }
	uint16_t psw() { return uint16_t(r(NEC_FLAGS)); }

	std::unique_ptr<nec_machine> m;
};

TEST_F(Nec, ResetStateInfoAndSetPc)
{
	make(CPU_V30);
	m->reset_cpu();
	EXPECT_EQ(r(NEC_PC), 0xFFFF0);
	EXPECT_EQ(psw(), 0x8000);
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_FLAGS)), "M...............");
	set(NEC_FLAGS, 0xFFFF);
	EXPECT_EQ(psw(), 0x8FD5);

	struct { uint32_t pc; uint16_t ps, ip; } cases[] = {
		{ 0x12345, 0x1000, 0x2345 }, { 0x0FFFF, 0x0FFF, 0x000F }, { 0x30000, 0x3000, 0x0000 } };
	for (const auto &c : cases)
	{
		set(NEC_PS, 0x1000);
		m->set_info(CPUINFO_INT_PC, c.pc);
		EXPECT_EQ(r(NEC_PS), c.ps) << std::hex << c.pc;
		EXPECT_EQ(r(NEC_IP), c.ip) << std::hex << c.pc;
	}
}

TEST_F(Nec, VariantsDifferOnlyWhereTheyShould)
{
	struct { int type; const char *name; int width; const char *module; } cases[] = {
		{ CPU_V20, "V20", 8, "V20" }, { CPU_V25, "V25", 8, "V20" }, { CPU_V30, "V30", 16, "V30" },
		{ CPU_V33, "V33", 16, "V33" }, { CPU_V35, "V35", 16, "V30" } };
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.name);
		make(c.type);
		EXPECT_EQ(std::string(cputype_get_info_string(c.type, CPUINFO_STR_NAME)), c.name);
		EXPECT_EQ(cputype_get_info_int(c.type, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM), c.width);
		EXPECT_EQ(cputype_get_info_int(c.type, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_IO), c.width);
		const std::vector<std::string> items = m->cpu_state_items();
		EXPECT_EQ(items.size(), 17u);
		bool found = false;
		for (const std::string &k : items)
			found = found || (k.find(c.module) != std::string::npos && k.find("I.CarryVal") != std::string::npos);
		EXPECT_TRUE(found) << c.module;
		// the timing column: PUSH AW costs 12 / 8 / 3
		code({ 0x50 });
		EXPECT_EQ(step(), c.width == 8 ? 12 : c.type == CPU_V33 ? 3 : 8);
	}
}

struct op_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	uint16_t aw, cw, psw_in;
	uint16_t aw_out, psw_out;
	int c20, c30, c33;
};

const op_case op_cases[] = {
	{ "ADD AL,80", { 0x04, 0x80 }, 0x0080, 0, 0x8000, 0x0000, 0x8845, 4, 4, 2 },
	{ "SUB AL,1", { 0x2C, 0x01 }, 0x0000, 0, 0x8000, 0x00FF, 0x8095, 4, 4, 2 },
	{ "ADDC AL,FF with CY", { 0x14, 0xFF }, 0x0012, 0, 0x8001, 0x0012, 0x8005, 4, 4, 2 },
	{ "SUBC AL,FF with CY", { 0x1C, 0xFF }, 0x0012, 0, 0x8001, 0x0012, 0x8005, 4, 4, 2 },
	{ "ADD AW,CW", { 0x01, 0xC8 }, 0xFFFF, 1, 0x8000, 0x0000, 0x8055, 2, 2, 2 },
	{ "CMP AL,1 writes nothing", { 0x3C, 0x01 }, 0x0000, 0, 0x8000, 0x0000, 0x8095, 4, 4, 2 },
	{ "group 83 sign-extends", { 0x83, 0xC0, 0x80 }, 0x0080, 0, 0x8000, 0x0000, 0x8045, 4, 4, 2 },
	{ "group 82 as 80", { 0x82, 0xC0, 0x80 }, 0x0080, 0, 0x8000, 0x0000, 0x8845, 4, 4, 2 },
	{ "ADJ4A 9A", { 0x27 }, 0x009A, 0, 0x8000, 0x0000, 0x8055, 3, 3, 2 },
	{ "ADJ4A FA", { 0x27 }, 0x00FA, 0, 0x8000, 0x0060, 0x8015, 3, 3, 2 },
	{ "ADJ4S 03 with AC", { 0x2F }, 0x0003, 0, 0x8010, 0x009D, 0x8091, 3, 3, 2 },
	{ "ADJBA F4 with AC", { 0x37 }, 0x01F4, 0, 0x8010, 0x030A, 0x8011, 7, 7, 4 },
	{ "ADJBS 08 with AC", { 0x3F }, 0x0508, 0, 0x8010, 0x0302, 0x8011, 7, 7, 4 },
	{ "CVTBD FF", { 0xD4, 0x00 }, 0x00FF, 0, 0x8000, 0x1905, 0x8004, 15, 15, 12 },
	{ "CVTDB 25,5", { 0xD5, 0x0A }, 0x1905, 0, 0x8000, 0x00FF, 0x8084, 7, 7, 8 },
	{ "D6 with CY", { 0xD6 }, 0x0000, 0, 0x8001, 0x00FF, 0x8001, 3, 3, 3 },
	{ "MULU byte", { 0xF6, 0xE1 }, 0x0010, 0x10, 0x8000, 0x0100, 0x8801, 30, 30, 30 },
	{ "MUL word -1*-1", { 0xF7, 0xE9 }, 0xFFFF, 0xFFFF, 0x8000, 0x0001, 0x8000, 30, 30, 30 },
	{ "MUL byte -1*1", { 0xF6, 0xE9 }, 0x00FF, 1, 0x8000, 0xFFFF, 0x8000, 30, 30, 30 },
	{ "NEG 80 keeps V", { 0xF6, 0xD8 }, 0x0080, 0, 0x8000, 0x0080, 0x8081, 2, 2, 2 },
	{ "TEST F6 keeps AC", { 0xF6, 0xC0, 0x0F }, 0x00F0, 0, 0x8010, 0x00F0, 0x8054, 4, 4, 4 },
	{ "TEST 84 clears AC", { 0x84, 0xC0 }, 0x00F0, 0, 0x8010, 0x00F0, 0x8084, 2, 2, 2 },
	{ "INC 7FFF keeps CY", { 0x40 }, 0x7FFF, 0, 0x8001, 0x8000, 0x8895, 2, 2, 2 },
	{ "DEC 0", { 0x48 }, 0x0000, 0, 0x8000, 0xFFFF, 0x8094, 2, 2, 2 },
	{ "ROL AL by 1", { 0xD0, 0xC0 }, 0x0080, 0, 0x8000, 0x0001, 0x8801, 6, 6, 2 },
	{ "ROL AL by C0 1 keeps V", { 0xC0, 0xC0, 0x01 }, 0x0080, 0, 0x8000, 0x0001, 0x8001, 8, 8, 3 },
	{ "SHRA 80 by 200", { 0xC0, 0xF8, 200 }, 0x0080, 0, 0x8000, 0x00FF, 0x8085, 207, 207, 202 },
	{ "SHR 81 by 1", { 0xD0, 0xE8 }, 0x0081, 0, 0x8000, 0x0040, 0x8801, 7, 7, 3 },
	{ "RORC 01 by 1 with CY", { 0xD0, 0xD8 }, 0x0001, 0, 0x8001, 0x0080, 0x8801, 6, 6, 2 },
	{ "MOV AH,PSW", { 0x9F }, 0x0000, 0, 0x80D5, 0xD500, 0x80D5, 3, 3, 2 },
	{ "MOV PSW,AH", { 0x9E }, 0xFF00, 0, 0x8000, 0xFF00, 0x80D5, 3, 3, 2 },
	{ "CVTBW", { 0x98 }, 0x0080, 0, 0x8000, 0xFF80, 0x8000, 2, 2, 2 },
	{ "XCH AW,CW", { 0x91 }, 0x1234, 0x5678, 0x8000, 0x5678, 0x8000, 3, 3, 3 },
	{ "TEST1 AL,CL bit clear", { 0x0F, 0x10, 0xC0 }, 0x00FE, 0, 0x8001, 0x00FE, 0x8040, 3, 3, 4 },
	{ "SET1 AW,imm 15", { 0x0F, 0x1D, 0xC0, 0x0F }, 0x0000, 0, 0x8000, 0x8000, 0x8000, 5, 5, 4 },
	{ "ROL4 CL", { 0x0F, 0x28, 0xC1 }, 0x00AB, 0x0012, 0x8000, 0x00A1, 0x8000, 13, 13, 9 },
	{ "ROR4 CL", { 0x0F, 0x2A, 0xC1 }, 0x00AB, 0x0012, 0x8000, 0x00A2, 0x8000, 17, 17, 13 },
};

TEST_F(Nec, InstructionTableInEveryColumn)
{
	for (int type : { CPU_V20, CPU_V30, CPU_V33 })
	{
		make(type);
		for (const op_case &c : op_cases)
		{
			SCOPED_TRACE(std::string(c.name) + " on " + cputype_get_info_string(type, CPUINFO_STR_NAME));
			for (size_t i = 0; i < c.bytes.size(); i++)
				m->put(CODE_SEG * 16 + uint32_t(i), c.bytes[i]);
			code({});
			set(NEC_AW, c.aw);
			set(NEC_CW, c.cw);
			set(NEC_FLAGS, c.psw_in);
			const int cycles = step();
			EXPECT_EQ(r(NEC_AW), c.aw_out);
			EXPECT_EQ(psw(), c.psw_out);
			EXPECT_EQ(r(NEC_IP), int64_t(c.bytes.size()));
			EXPECT_EQ(cycles, type == CPU_V20 ? c.c20 : type == CPU_V30 ? c.c30 : c.c33);
		}
	}
}

// One bit per step, as the hardware shifts.
uint32_t model_shift(int op, uint32_t v, int n, bool word, bool &cy)
{
	const uint32_t msb = word ? 0x8000 : 0x80, mask = word ? 0xFFFF : 0xFF;
	for (int i = 0; i < n; i++)
	{
		const bool top = v & msb, low = v & 1;
		switch (op)
		{
			case 0: v = ((v << 1) | top) & mask; cy = top; break;
			case 1: v = (v >> 1) | (low ? msb : 0); cy = low; break;
			case 2: v = ((v << 1) | cy) & mask; cy = top; break;
			case 3: v = (v >> 1) | (cy ? msb : 0); cy = low; break;
			case 4: v = (v << 1) & mask; cy = top; break;
			case 5: v >>= 1; cy = low; break;
			default: v = (v >> 1) | (v & msb); cy = low; break;
		}
	}
	return v;
}

TEST_F(Nec, EveryShiftCountAgainstOneBitSteps)
{
	make(CPU_V30);
	for (bool word : { false, true })
		for (int op : { 0, 1, 2, 3, 4, 5, 7 })
			for (int n = 0; n < 256; n++)
			{
				const uint32_t v = word ? 0xB5A3 : 0xA3;
				const bool cy_in = n & 1;
				code({ uint8_t(word ? 0xD3 : 0xD2), uint8_t(0xC0 | op << 3) });
				set(NEC_AW, v);
				set(NEC_CW, n);
				set(NEC_FLAGS, 0x8800 | (cy_in ? 1 : 0));
				const int cycles = step();
				bool cy = cy_in;
				const uint32_t expect = model_shift(op, v, n, word, cy);
				SCOPED_TRACE("op " + std::to_string(op) + " count " + std::to_string(n) + (word ? " word" : " byte"));
				EXPECT_EQ(uint32_t(r(NEC_AW)) & (word ? 0xFFFF : 0xFF), expect);
				EXPECT_EQ(psw() & 1, n == 0 ? (cy_in ? 1 : 0) : (cy ? 1 : 0));
				EXPECT_EQ(psw() & 0x800, 0x800) << "V kept by D2/D3";
				EXPECT_EQ(r(NEC_CW), n) << "CL unchanged";
				EXPECT_EQ(cycles, 7 + n);
				if (n > 0 && op >= 4)
				{
					const bool s = expect & (word ? 0x8000 : 0x80);
					EXPECT_EQ((psw() >> 7) & 1, s ? 1 : 0);
					EXPECT_EQ((psw() >> 6) & 1, expect == 0 ? 1 : 0);
				}
			}
}

uint32_t bcd_to_int(const uint8_t *b, int bytes)
{
	uint32_t v = 0;
	for (int i = bytes - 1; i >= 0; i--)
		v = v * 100 + (b[i] >> 4) * 10 + (b[i] & 15);
	return v;
}

TEST_F(Nec, BcdStringsAgainstHostDecimal)
{
	make(CPU_V30);
	struct { uint8_t op; uint32_t src, dst; } cases[] = {
		{ 0x20, 12345678, 87654321 }, { 0x20, 99999999, 1 }, { 0x22, 12345678, 87654321 },
		{ 0x22, 87654321, 12345678 }, { 0x26, 5, 5 }, { 0x22, 0, 0 } };
	for (const auto &c : cases)
	{
		SCOPED_TRACE(std::to_string(c.op) + " " + std::to_string(c.src) + " " + std::to_string(c.dst));
		uint8_t s[4], d[4];
		for (int i = 0; i < 4; i++)
		{
			uint32_t sv = c.src, dv = c.dst;
			for (int k = 0; k < i; k++) { sv /= 100; dv /= 100; }
			s[i] = uint8_t((sv % 100 / 10) << 4 | (sv % 10));
			d[i] = uint8_t((dv % 100 / 10) << 4 | (dv % 10));
			m->put(0x30000 + 0x100 + i, s[i]);
			m->put(0x30000 + 0x200 + i, d[i]);
		}
		code({ 0x0F, c.op });
		set(NEC_IX, 0x100);
		set(NEC_IY, 0x200);
		set(NEC_CW, 8);
		const int cycles = step();
		uint8_t out[4];
		for (int i = 0; i < 4; i++)
			out[i] = m->get(0x30200 + i);
		int64_t expect;
		bool carry;
		if (c.op == 0x20)
		{
			expect = int64_t(c.src) + c.dst;
			carry = expect >= 100000000;
			expect %= 100000000;
		}
		else
		{
			expect = int64_t(c.dst) - c.src;
			carry = expect < 0;
			if (carry) expect += 100000000;
		}
		if (c.op != 0x26)
			EXPECT_EQ(bcd_to_int(out, 4), uint32_t(expect));
		else
			EXPECT_EQ(bcd_to_int(out, 4), c.dst) << "CMP4S writes nothing";
		EXPECT_EQ(psw() & 1, carry ? 1 : 0);
		EXPECT_EQ((psw() >> 6) & 1, expect == 0 ? 1 : 0);
		EXPECT_EQ(cycles, 7 + 4 * 19);
	}
}

TEST_F(Nec, InterruptEntries)
{
	// entry costs 12 / 8 / 3 beside BRK 3's own 50 / 50 / 24
	struct { int type, cycles; } brk[] = { { CPU_V20, 62 }, { CPU_V30, 58 }, { CPU_V33, 27 } };
	for (const auto &c : brk)
	{
		make(c.type);
		code({ 0xCC });
		EXPECT_EQ(step(), c.cycles);
	}

	make(CPU_V30);
	// NMI through 0x00008, taken with IE clear
	m->poke(0x00008, { 0x00, 0x01, 0x00, 0x40 });
	m->poke(0x40100, { 0x90, 0x90 });
	code({ 0x90 });
	set(NEC_FLAGS, 0x8001);
	m->set_info(CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_NMI, 1);
	m->set_info(CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_NMI, 1);
	EXPECT_EQ(step(), 8 + 3);
	EXPECT_EQ(r(NEC_PC), 0x40101);
	EXPECT_EQ(m->get16(0x20000 + 0x0FFE), 0x8001) << "PSW pushed first";
	EXPECT_EQ(m->get16(0x20000 + 0x0FFC), CODE_SEG);
	EXPECT_EQ(m->get16(0x20000 + 0x0FFA), 0x0000);
	step();
	EXPECT_EQ(r(NEC_PC), 0x40102) << "one NMI latched";

	// maskable request with vector 0x20 through 0x00080; the acknowledge withdraws it
	m->poke(0x00080, { 0x00, 0x02, 0x00, 0x40 });
	m->poke(0x40200, { 0x90 });
	code({ 0x90 });
	set(NEC_FLAGS, 0x8200);
	m->set_info(CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_IRQ, 1);
	step();
	EXPECT_EQ(r(NEC_PC), 0x40201);
	EXPECT_EQ(m->get_info(CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_IRQ), 0);

	// POP SS shadows the next instruction
	code({ 0x17, 0x8B, 0xE3, 0x90 });
	m->poke(0x21000, { 0x00, 0x20 });
	step();
	EXPECT_EQ(r(NEC_IP), 1);
	m->set_info(CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_NMI, 0);
	m->set_info(CPUINFO_INT_INPUT_STATE + NEC_INPUT_LINE_NMI, 1);
	step();
	EXPECT_EQ(r(NEC_IP), 3) << "MOV SP ran before the NMI";
	step();
	EXPECT_EQ(r(NEC_PC), 0x40101);
}

TEST_F(Nec, SingleStepAfterPopPsw)
{
	make(CPU_V30);
	m->poke(0x00004, { 0x00, 0x03, 0x00, 0x40 });
	m->poke(0x40300, { 0x90 });
	code({ 0x9D, 0x04, 0x01, 0x90 });
	m->poke(0x21000, { 0x00, 0x01 });     // BRK set
	step();
	EXPECT_EQ(r(NEC_AW), 1) << "ADD ran inside the step";
	EXPECT_EQ(r(NEC_PC), 0x40300);
	EXPECT_EQ(m->get16(0x20FFC), 3) << "pushed IP after the ADD";
}

TEST_F(Nec, RepeatPrefixes)
{
	make(CPU_V30);
	// count 0: only the prefix's 2 cycles
	code({ 0xF3, 0xA4 });
	set(NEC_CW, 0);
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(r(NEC_CW), 0);
	EXPECT_EQ(r(NEC_IX), 0);

	// three words: 2 + 3 * 16
	code({ 0xF3, 0xA5 });
	set(NEC_CW, 3);
	EXPECT_EQ(step(), 50);
	EXPECT_EQ(r(NEC_IX), 6);
	EXPECT_EQ(r(NEC_IY), 6);

	// REPNE CMPM stops at the match
	m->poke(0x30000, { 1, 7, 3, 4 });
	code({ 0xF2, 0xAE });
	set(NEC_AW, 7);
	set(NEC_CW, 10);
	set(NEC_IY, 0);
	step();
	EXPECT_EQ(r(NEC_CW), 8);
	EXPECT_EQ(psw() & 0x40, 0x40);

	// REPC before a store with CY clear stores one byte
	code({ 0x65, 0xAA });
	set(NEC_CW, 5);
	set(NEC_FLAGS, 0x8000);
	step();
	EXPECT_EQ(r(NEC_CW), 4);

	// an override on either side of the repeat prefix sources PS:IX
	for (bool before : { true, false })
	{
		if (before) code({ 0x2E, 0xF3, 0xA4 }); else code({ 0xF3, 0x2E, 0xA4 });
		set(NEC_IX, 0);
		set(NEC_IY, 0x500);
		set(NEC_CW, 3);
		step();
		EXPECT_EQ(m->get(0x30500), before ? 0x2E : 0xF3) << before;
		EXPECT_EQ(m->get(0x30502), 0xA4);
	}

	// REPE before a non-string opcode logs and runs it
	code({ 0xF3, 0x90 });
	set(NEC_CW, 9);
	m->log.clear();
	step();
	EXPECT_NE(m->log.find("REPE invalid"), std::string::npos);
	EXPECT_EQ(r(NEC_CW), 9);
}

TEST_F(Nec, DivideErrorFrame)
{
	make(CPU_V30);
	m->poke(0x00000, { 0x00, 0x04, 0x00, 0x40 });
	m->poke(0x40400, { 0x90 });
	struct { std::vector<uint8_t> bytes; uint16_t aw, cw, dw; int cycles; } cases[] = {
		{ { 0xF6, 0xF1 }, 0x0100, 1, 0, 8 },              // quotient 256: no count
		{ { 0xF6, 0xF1 }, 0x0100, 0, 0, 8 + 43 },         // divide by zero: entry then count
		{ { 0xF7, 0xF9 }, 0x0000, 0xFFFF, 0x8000, 8 },    // -2^31 / -1
		{ { 0xF6, 0xF9 }, 0x0100, 2, 0, 8 },              // +128 out of range
	};
	for (const auto &c : cases)
	{
		for (size_t i = 0; i < c.bytes.size(); i++)
			m->put(CODE_SEG * 16 + uint32_t(i), c.bytes[i]);
		code({});
		set(NEC_AW, c.aw);
		set(NEC_CW, c.cw);
		set(NEC_DW, c.dw);
		EXPECT_EQ(step(), c.cycles);
		EXPECT_EQ(r(NEC_PC), 0x40400);
		EXPECT_EQ(r(NEC_AW), c.aw);
		EXPECT_EQ(r(NEC_DW), c.dw);
		EXPECT_EQ(m->get16(0x20FFA), 2) << "pushed IP after the divide";
	}
	// a good signed divide
	m->poke(CODE_SEG * 16, { 0xF6, 0xF9 });
	code({});
	set(NEC_AW, 0xFFF9);
	set(NEC_CW, 2);
	EXPECT_EQ(step(), 43);
	EXPECT_EQ(r(NEC_AW), 0xFFFD);
}

TEST_F(Nec, OddWordsSplitOnTheBus)
{
	struct { int type; uint16_t addr; std::vector<nec_access> reads; } cases[] = {
		{ CPU_V30, 0x0002, { { 'r', 2, 0xE0002 } } },
		{ CPU_V30, 0x0001, { { 'r', 1, 0xE0001 }, { 'r', 1, 0xE0002 } } },
		{ CPU_V20, 0x0002, { { 'r', 1, 0xE0002 }, { 'r', 1, 0xE0003 } } },
	};
	for (const auto &c : cases)
	{
		make(c.type);
		m->window[c.addr] = 0x34;
		m->window[c.addr + 1] = 0x12;
		code({ 0xA1, uint8_t(c.addr), 0x00, 0xA3, uint8_t(c.addr), 0x00 });
		set(NEC_DS0, 0xE000);
		m->log_.clear();
		step();
		EXPECT_EQ(r(NEC_AW), 0x1234);
		EXPECT_EQ(m->log_, c.reads);
		m->log_.clear();
		step();
		ASSERT_EQ(m->log_.size(), c.reads.size());
		for (size_t i = 0; i < c.reads.size(); i++)
			EXPECT_EQ(m->log_[i].kind, 'w');
	}
	// V30 at an odd address costs 14 cycles, at an even one 10
	make(CPU_V30);
	code({ 0xA1, 0x01, 0x00, 0xA1, 0x02, 0x00 });
	EXPECT_EQ(step(), 14);
	EXPECT_EQ(step(), 10);
}

TEST_F(Nec, GuestBytesCannotHangOrOverflow)
{
	make(CPU_V30);
	// a segment full of prefixes
	for (uint32_t a = 0; a < 0x10000; a++)
		m->put(0x50000 + a, 0x26);
	set(NEC_PS, 0x5000);
	m->set_pc(0x50000);
	EXPECT_GT(m->run_cycles(100), 0);

	// a stack full of PSW images with BRK set under a run of POP PSW
	for (uint32_t a = 0; a < 0x10000; a += 2)
	{
		m->put(0x60000 + a, 0x00);
		m->put(0x60001 + a, 0x01);
		m->put(0x70000 + a, 0x9D);
		m->put(0x70001 + a, 0x9D);
	}
	set(NEC_SS, 0x6000);
	set(NEC_SP, 0);
	set(NEC_PS, 0x7000);
	m->set_pc(0x70000);
	EXPECT_GT(m->run_cycles(100), 0);

	// LDEA with a register operand logs and changes nothing
	code({ 0x8D, 0xC1 });
	set(NEC_AW, 0x1234);
	m->log.clear();
	step();
	EXPECT_EQ(r(NEC_AW), 0x1234);
	EXPECT_NE(m->log.find("LDEA"), std::string::npos);

	// HALT only ends the slice
	code({ 0xF4, 0x40 });
	set(NEC_AW, 0);
	EXPECT_EQ(m->run_cycles(100), 100);
	EXPECT_EQ(r(NEC_IP), 1);
	m->run_cycles(1);
	EXPECT_EQ(r(NEC_AW), 1);
}

TEST_F(Nec, IdleLoopsUseUpTheSlice)
{
	make(CPU_V30);
	code({ 0xEB, 0xFE });
	const int ran = m->run_cycles(100);
	EXPECT_GE(ran, 100);
	EXPECT_EQ(r(NEC_IP), 0);
}

TEST_F(Nec, SaveStatesKeepRawFlagsAndSeparateContexts)
{
	m = std::make_unique<nec_machine>(std::initializer_list<int>{ CPU_V30, CPU_V33 });
	m->start();
	for (int cpu = 0; cpu < 2; cpu++)
	{
		m->poke(0x10000, { 0x04, 0x80, 0x50 }, cpu);
		m->set_reg(NEC_PS, 0x1000, cpu);
		m->set_reg(NEC_SS, 0x2000, cpu);
		m->set_reg(NEC_SP, 0x1000, cpu);
		m->set_pc(0x10000, cpu);
		m->set_reg(NEC_AW, 0x80, cpu);
		m->set_reg(NEC_BW, 0x1111 * (cpu + 1), cpu);
	}
	EXPECT_EQ(m->run_cycles(1, 0), 4);
	EXPECT_EQ(m->run_cycles(1, 1), 2);
	const std::vector<uint8_t> image = m->save_cpu_state(0);
	ASSERT_EQ(image.size(), 70u);
	// the image holds the items in the registry's order
	size_t offset = 0;
	bool found = false;
	for (const std::string &k : m->cpu_state_items(0))
	{
		if (k.find("I.CarryVal") != std::string::npos)
		{
			found = true;
			break;
		}
		offset += k.find("I.regs.w") != std::string::npos ? 16 : k.find("I.sregs") != std::string::npos ? 8 :
			k.find("I.ip") != std::string::npos ? 2 :
			(k.find("I.TF") != std::string::npos || k.find("I.IF") != std::string::npos ||
			 k.find("I.DF") != std::string::npos || k.find("I.MF") != std::string::npos) ? 1 : 4;
	}
	ASSERT_TRUE(found);
	EXPECT_EQ(image[offset] | image[offset + 1] << 8 | image[offset + 2] << 16 | image[offset + 3] << 24, 0x100)
		<< "CarryVal saved as it is";
	m->set_reg(NEC_FLAGS, 0x8000, 0);
	m->set_reg(NEC_BW, 0, 0);
	m->load_cpu_state(image, 0);
	EXPECT_EQ(m->save_cpu_state(0), image);
	EXPECT_EQ(m->reg(NEC_BW, 0), 0x1111);
	EXPECT_EQ(m->reg(NEC_BW, 1), 0x2222);
	EXPECT_EQ(m->reg(NEC_FLAGS, 0) & 0x0801, 0x0801);
	// the columns stay with their CPUs: PUSH AW costs 8 on the V30, 3 on the V33
	EXPECT_EQ(m->run_cycles(1, 0), 8);
	EXPECT_EQ(m->run_cycles(1, 1), 3);
}

TEST_F(Nec, NasmProgramsFromTheResetAddress)
{
	std::string messages;
	const std::vector<uint8_t> image = assemble_nasm(nec_program, &messages);
	ASSERT_EQ(image.size(), 0x10000u) << messages;
	const std::vector<uint8_t> expect = nec_expected_output(image);
	int64_t totals[3];
	int n = 0;
	for (int type : { CPU_V20, CPU_V30, CPU_V33 })
	{
		make(type);
		for (uint32_t a = 0; a < image.size(); a++)
			m->put(0xF0000 + a, image[a]);
		m->reset_cpu();
		int64_t total = 0;
		for (int i = 0; i < 100000 && m->out.size() < expect.size(); i++)
			total += m->run_cycles(1000);
		EXPECT_EQ(m->out, expect) << cputype_get_info_string(type, CPUINFO_STR_NAME);
		totals[n++] = total;
	}
	EXPECT_GT(totals[0], totals[1]);
	EXPECT_GT(totals[1], totals[2]);
}

} // namespace

namespace {

TEST_F(Nec, V30mzInfoAndState)
{
	make(CPU_V30MZ);
	EXPECT_EQ(std::string(cputype_get_info_string(CPU_V30MZ, CPUINFO_STR_NAME)), "V30MZ");
	EXPECT_EQ(cputype_get_info_int(CPU_V30MZ, CPUINFO_INT_DATABUS_WIDTH + ADDRESS_SPACE_PROGRAM), 8);
	EXPECT_EQ(cputype_get_info_int(CPU_V30MZ, CPUINFO_INT_MAX_INSTRUCTION_BYTES), 5);
	m->reset_cpu();
	EXPECT_EQ(r(NEC_PC), 0xFFFF0);
	EXPECT_EQ(psw(), 0x8000);
	set(NEC_DS1, 0x1234);
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + NEC_DS1)), "ES:1234");
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + NEC_AW)), "AW:0000");
	const std::vector<std::string> items = m->cpu_state_items();
	EXPECT_EQ(items.size(), 17u);
	bool found = false;
	for (const std::string &k : items)
		found = found || k.find("V30MZ") != std::string::npos;
	EXPECT_TRUE(found);
}

struct mz_case
{
	const char *name;
	std::vector<uint8_t> bytes;
	uint16_t cw, psw_in;
	int cycles;
};

TEST_F(Nec, V30mzCounts)
{
	const mz_case cases[] = {
		{ "ADD r/m8 memory", { 0x00, 0x07 }, 0, 0x8000, 3 },
		{ "CMP r/m16 memory", { 0x39, 0x07 }, 0, 0x8000, 2 },
		{ "taken BE", { 0x74, 0xFE }, 0, 0x8040, 4 },
		{ "not taken BE", { 0x74, 0xFE }, 0, 0x8000, 1 },
		{ "BRK 3 (entry 2)", { 0xCC }, 0, 0x8000, 11 },
		{ "segment override", { 0x26, 0x90 }, 0, 0x8000, 2 },
		{ "REPE count 0", { 0xF3, 0xA4 }, 0, 0x8000, 3 },
		{ "REPC count 0", { 0x65, 0xA4 }, 0, 0x8000, 2 },
		{ "override inside REPE", { 0xF3, 0x26, 0xA4 }, 0, 0x8000, 5 },
		{ "REPE MOVBK 3", { 0xF3, 0xA4 }, 3, 0x8000, 3 + 15 },
		{ "DIVU word by zero", { 0xF7, 0xF1 }, 0, 0x8000, 2 + 23 },
		{ "SHL AL,CL 5", { 0xD2, 0xE0 }, 5, 0x8000, 3 + 5 },
		{ "ROL AL,CL 5", { 0xD2, 0xC0 }, 5, 0x8000, 3 },
		{ "CVTBD", { 0xD4, 0x0A }, 0, 0x8000, 17 },
		{ "ADD4S 2 bytes", { 0x0F, 0x20 }, 4, 0x8000, 3 },
		{ "PREPARE level 2", { 0xC8, 0x04, 0x00, 0x02 }, 0, 0x8000, 8 + 4 + 3 },
	};
	make(CPU_V30MZ);
	for (const mz_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		for (size_t i = 0; i < c.bytes.size(); i++)
			m->put(CODE_SEG * 16 + uint32_t(i), c.bytes[i]);
		code({});
		set(NEC_CW, c.cw);
		set(NEC_FLAGS, c.psw_in);
		EXPECT_EQ(step(), c.cycles);
	}
}

TEST_F(Nec, V30mzWordsAreTwoBytes)
{
	make(CPU_V30MZ);
	m->window[2] = 0x34;
	m->window[3] = 0x12;
	code({ 0xA1, 0x02, 0x00, 0xA3, 0xFF, 0xFF });
	set(NEC_DS0, 0xE000);
	m->log_.clear();
	step();
	EXPECT_EQ(r(NEC_AW), 0x1234);
	const std::vector<nec_access> reads = { { 'r', 1, 0xE0002 }, { 'r', 1, 0xE0003 } };
	EXPECT_EQ(m->log_, reads);
	m->log_.clear();
	step();
	const std::vector<nec_access> writes = { { 'w', 1, 0xEFFFF } };
	EXPECT_EQ(m->log_, writes) << "the high byte goes to 0xF0000, outside the window";
	EXPECT_EQ(m->get(0xF0000), 0x12);
}

TEST_F(Nec, V30mzRunsTheNasmProgram)
{
	std::string messages;
	const std::vector<uint8_t> image = assemble_nasm(nec_program, &messages);
	ASSERT_EQ(image.size(), 0x10000u) << messages;
	make(CPU_V30MZ);
	for (uint32_t a = 0; a < image.size(); a++)
		m->put(0xF0000 + a, image[a]);
	m->reset_cpu();
	int64_t total = 0;
	for (int i = 0; i < 100000 && m->out.size() < 6; i++)
		total += m->run_cycles(1000);
	EXPECT_EQ(m->out, nec_expected_output(image));
	EXPECT_GT(total, 0);
}

} // namespace
