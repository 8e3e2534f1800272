// The SPC700: reset and info answers, the PSW, the cost of every opcode with its
// taken-branch and crossed-page extras, instruction results as a table of cases, the
// direct page, halts, the PC's wrap and two CPUs' separate contexts.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cpu/spc700/spc700.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

class SPC700 : public ::testing::Test
{
protected:
	explicit SPC700(int cpus = 1) : m(CPU_SPC700, cpus)
	{
		cpuintrf_set_type_info(CPU_SPC700, spc700_get_info);
		m.start();
	}
	void poke(uint16_t a, std::initializer_list<uint8_t> bytes)
	{
		for (uint8_t b : bytes)
			m.ram()[a++] = b;
	}
	void code(uint16_t a, std::initializer_list<uint8_t> bytes)
	{
		poke(a, bytes);
		m.set_pc(a);
	}
	int step() { return m.run_cycles(1); }
	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	std::string text(uint32_t sel) { return cpunum_get_info_string(0, sel); }
	flat_machine m;
};

// Base cost of every opcode; a taken branch and a crossed page add one.
const uint8_t costs[256] =
{
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 4, 4, 6, 8,
	2, 8, 4, 5, 4, 5, 5, 6, 6, 6, 6, 5, 2, 2, 4, 6,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 5, 4,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 6, 5, 2, 2, 3, 8,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 5, 4, 5, 4, 6, 6,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 4, 5, 2, 2, 4, 3,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 4, 5, 5,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3, 6,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 2, 4, 5,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 12, 5,
	3, 8, 4, 5, 3, 4, 3, 6, 2, 6, 4, 4, 5, 2, 4, 4,
	2, 8, 4, 5, 4, 5, 5, 6, 5, 5, 5, 5, 2, 2, 3, 4,
	3, 8, 4, 5, 4, 5, 4, 7, 2, 5, 6, 4, 5, 2, 4, 9,
	2, 8, 4, 5, 5, 6, 6, 7, 4, 5, 5, 5, 2, 2, 6, 3,
	2, 8, 4, 5, 3, 4, 3, 6, 2, 4, 5, 3, 4, 3, 4, 0,
	2, 8, 4, 5, 4, 5, 5, 6, 3, 4, 5, 4, 2, 2, 4, 0,
};

// With memory, A, X and Y all zero: is the branch of the opcode taken under the PSW?
bool taken(int op, uint8_t psw)
{
	const int row = op >> 4, col = op & 0x0f;
	if (col == 0 && (row & 1))
	{
		const uint8_t flag[] = { 0x80, 0x80, 0x40, 0x40, 0x01, 0x01, 0x02, 0x02 };
		const bool set = (psw & flag[row >> 1]) != 0;
		return (row >> 1) & 1 ? set : !set;
	}
	if (col == 3)
		return (row & 1) != 0;      // the byte is 0: BBC branches, BBS does not
	return op == 0x6e || op == 0xfe;    // DBNZ from 0 gives 0xFF; CBNE finds A equal
}

}   // namespace

TEST_F(SPC700, ResetAndInfo)
{
	poke(0xfffe, { 0x34, 0x12 });
	set_reg(SPC700_REG_P, 0xff);
	set_reg(SPC700_REG_A, 0x55);
	m.reset_cpu();
	EXPECT_EQ(reg(SPC700_REG_PC), 0x1234);
	EXPECT_EQ(reg(SPC700_REG_P), 0x00);
	EXPECT_EQ(reg(SPC700_REG_A), 0x55);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0x100);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "........");
	EXPECT_EQ(text(CPUINFO_STR_NAME), "SPC700");
	EXPECT_EQ(text(CPUINFO_STR_CORE_FILE), "src/emu/cpu/spc700/spc700.c");
	set_reg(SPC700_REG_S, 0x1f0);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0x1f0);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + SPC700_REG_S), "S:F0");
	// MOV SP,X sets S, flags untouched
	set_reg(SPC700_REG_X, 0x42);
	set_reg(SPC700_REG_P, 0x00);
	code(0x0200, { 0xbd });
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0x142);
	EXPECT_EQ(reg(SPC700_REG_P), 0x00);
	// the input line changes nothing
	m.set_input_line(0, LINE_ASSERT);
	code(0x0200, { 0x00 });
	EXPECT_EQ(step(), 2);
	EXPECT_EQ(reg(SPC700_REG_PC), 0x0201);
}

TEST_F(SPC700, PswRoundTripsAllValues)
{
	for (int v = 0; v < 256; v++)
	{
		set_reg(SPC700_REG_P, v);
		ASSERT_EQ(reg(SPC700_REG_P), v);
	}
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "NVPBHIZC");
	// PUSH PSW packs the same byte; POP PSW unpacks it
	for (int v : { 0x00, 0x5a, 0xa5, 0xff })
	{
		set_reg(SPC700_REG_P, v);
		set_reg(SPC700_REG_S, 0xef);
		code(0x0200, { 0x0d, 0xe8, 0x00, 0x8e });    // PUSH PSW; MOV A,#0; POP PSW
		step();
		EXPECT_EQ(m.ram()[0x01ef], v);
		step();
		step();
		EXPECT_EQ(reg(SPC700_REG_P), v);
	}
}

TEST_F(SPC700, EveryOpcodeCostsItsTableCount)
{
	for (int op = 0; op < 256; op++)
	{
		for (uint8_t psw : { uint8_t(0x00), uint8_t(0xc3) })
		{
			SCOPED_TRACE(testing::Message() << std::hex << "opcode 0x" << op << " psw 0x" << int(psw));
			m.reset_cpu();
			memset(m.ram(), 0, 0x10000);
			poke(0x0200, { uint8_t(op), 0x10, 0x20 });
			m.set_pc(0x0200);
			set_reg(SPC700_REG_P, psw);
			set_reg(SPC700_REG_A, 0);
			set_reg(SPC700_REG_X, 0);
			set_reg(SPC700_REG_Y, 0);
			set_reg(SPC700_REG_S, 0xff);
			const int want = (op == 0xef || op == 0xff) ? 1 : costs[op] + (taken(op, psw) ? 1 : 0);
			EXPECT_EQ(step(), want);
		}
	}
}

// One instruction from a prepared state, with what it must leave behind (-1: not checked).
struct spc_case
{
	const char *name;
	std::vector<uint8_t> code;
	int a, x, y, psw;
	std::vector<std::pair<uint16_t, uint8_t>> mem;
	int want_a, want_x, want_y, want_psw, cycles, want_pc;
	std::vector<std::pair<uint16_t, uint8_t>> want_mem = {};
};

TEST_F(SPC700, InstructionCases)
{
	const spc_case cases[] =
	{
		{ "ADC A,#1 overflow", { 0x88, 0x01 }, 0x7f, 0, 0, 0x00, {}, 0x80, -1, -1, 0xc8, 2, 0x0202 },
		{ "SBC A,#1 borrow", { 0xa8, 0x01 }, 0x00, 0, 0, 0x01, {}, 0xff, -1, -1, 0x80, 2, 0x0202 },
		{ "CMP keeps V and H", { 0x68, 0x20 }, 0x10, 0, 0, 0x48, {}, 0x10, -1, -1, 0xc8, 2, 0x0202 },
		{ "TSET1 flags from v AND A", { 0x0e, 0x00, 0x30 }, 0x0f, 0, 0, 0x00, { { 0x3000, 0xf0 } }, 0x0f, -1, -1, 0x02, 6, 0x0203, { { 0x3000, 0xff } } },
		{ "TCLR1", { 0x4e, 0x00, 0x30 }, 0x0f, 0, 0, 0x00, { { 0x3000, 0xff } }, 0x0f, -1, -1, 0x00, 6, 0x0203, { { 0x3000, 0xf0 } } },
		{ "MUL zero high byte", { 0xcf }, 0xff, 0, 0x00, 0x00, {}, 0x00, -1, 0x00, 0x02, 9, 0x0201 },
		{ "MUL", { 0xcf }, 0x34, 0, 0x12, 0x00, {}, 0xa8, -1, 0x03, 0x00, 9, 0x0201 },
		{ "DIV 0x64 / 7", { 0x9e }, 0x64, 7, 0x00, 0x00, {}, 0x0e, 7, 0x02, 0x00, 12, 0x0201 },
		{ "DIV overflow", { 0x9e }, 0x12, 0x34, 0x56, 0x00, {}, 0xa7, 0x34, 0x26, 0xc8, 12, 0x0201 },
		{ "DIV by zero", { 0x9e }, 0x34, 0, 0x12, 0x00, {}, 0xed, 0, 0x34, 0xc8, 12, 0x0201 },
		{ "DIV 0x100 / 1", { 0x9e }, 0x00, 1, 0x01, 0x00, {}, 0x00, 1, 0x00, 0x4a, 12, 0x0201 },
		{ "DAA", { 0xdf }, 0x9a, 0, 0, 0x00, {}, 0x00, -1, -1, 0x03, 3, 0x0201 },
		{ "DAS", { 0xbe }, 0x50, 0, 0, 0x08, {}, 0xf0, -1, -1, 0x88, 3, 0x0201 },
		{ "XCN", { 0x9f }, 0x12, 0, 0, 0x00, {}, 0x21, -1, -1, 0x00, 5, 0x0201 },
		{ "MOVW YA,d negative", { 0xba, 0x10 }, 0, 0, 0, 0x00, { { 0x0010, 0x00 }, { 0x0011, 0x80 } }, 0x00, -1, 0x80, 0x80, 5, 0x0202 },
		{ "MOVW YA,d zero", { 0xba, 0x10 }, 0x55, 0, 0x55, 0x00, {}, 0x00, -1, 0x00, 0x02, 5, 0x0202 },
		{ "MOVW d,YA wraps in the page", { 0xda, 0xff }, 0x34, 0, 0x12, 0x00, {}, -1, -1, -1, 0x00, 5, 0x0202, { { 0x00ff, 0x34 }, { 0x0000, 0x12 } } },
		{ "SUBW borrow out of bit 11", { 0x9a, 0x10 }, 0x00, 0, 0x10, 0x00, { { 0x0010, 0x01 } }, 0xff, -1, 0x0f, 0x01, 5, 0x0202 },
		{ "ADDW overflow", { 0x7a, 0x10 }, 0xff, 0, 0x7f, 0x00, { { 0x0010, 0x01 } }, 0x00, -1, 0x80, 0xc8, 5, 0x0202 },
		{ "CMPW", { 0x5a, 0x10 }, 0x00, 0, 0x10, 0x48, { { 0x0011, 0x10 } }, 0x00, -1, 0x10, 0x4b, 4, 0x0202 },
		{ "INCW wraps to zero, C kept", { 0x3a, 0x10 }, 0, 0, 0, 0x01, { { 0x0010, 0xff }, { 0x0011, 0xff } }, -1, -1, -1, 0x03, 6, 0x0202, { { 0x0010, 0x00 }, { 0x0011, 0x00 } } },
		{ "DECW", { 0x1a, 0x10 }, 0, 0, 0, 0x00, {}, -1, -1, -1, 0x80, 6, 0x0202, { { 0x0010, 0xff }, { 0x0011, 0xff } } },
		{ "POP A keeps N and Z", { 0xae }, 0x11, 0, 0, 0x82, { { 0x0100, 0x00 } }, 0x00, -1, -1, 0x82, 4, 0x0201 },
		{ "MOV A,d+X wraps in page 0", { 0xf4, 0xf0 }, 0, 0x20, 0, 0x00, { { 0x0010, 0x11 }, { 0x0110, 0x22 } }, 0x11, -1, -1, 0x00, 4, 0x0202 },
		{ "MOV A,d with P set", { 0xe4, 0x10 }, 0, 0, 0, 0x20, { { 0x0010, 0x11 }, { 0x0110, 0x22 } }, 0x22, -1, -1, 0x20, 3, 0x0202 },
		{ "MOV A,[d+X] pointer wraps", { 0xe7, 0xf0 }, 0, 0x0f, 0, 0x00, { { 0x00ff, 0x00 }, { 0x0000, 0x30 }, { 0x3000, 0x5a } }, 0x5a, -1, -1, 0x00, 6, 0x0202 },
		{ "MOV A,[d]+Y crosses", { 0xf7, 0x10 }, 0, 0, 0x10, 0x00, { { 0x0010, 0xf8 }, { 0x0011, 0x30 }, { 0x3108, 0x77 } }, 0x77, -1, -1, 0x00, 7, 0x0202 },
		{ "MOV A,[d]+Y same page", { 0xf7, 0x10 }, 0, 0, 0x10, 0x00, { { 0x0011, 0x30 }, { 0x3010, 0x66 } }, 0x66, -1, -1, 0x00, 6, 0x0202 },
		{ "MOV A,[d]+Y past 0xFFFF", { 0xf7, 0x10 }, 0, 0, 0x10, 0x00, { { 0x0010, 0xf8 }, { 0x0011, 0xff }, { 0x0008, 0x99 } }, 0x99, -1, -1, 0x80, 7, 0x0202 },
		{ "OR A,!a+X never pays a page", { 0x15, 0xf8, 0x30 }, 0, 0x10, 0, 0x00, { { 0x3108, 0x01 } }, 0x01, -1, -1, 0x00, 5, 0x0203 },
		{ "MOV A,(X)+", { 0xbf }, 0, 0xff, 0, 0x00, { { 0x00ff, 0x80 } }, 0x80, 0x00, -1, 0x80, 4, 0x0201 },
		{ "ADC (X),(Y)", { 0x99 }, 0, 0x10, 0x11, 0x01, { { 0x0010, 0x05 }, { 0x0011, 0x07 } }, -1, -1, -1, 0x00, 5, 0x0201, { { 0x0010, 0x0d } } },
		{ "CMP dd,ds writes nothing", { 0x69, 0x11, 0x10 }, 0, 0, 0, 0x00, { { 0x0010, 0x05 }, { 0x0011, 0x07 } }, -1, -1, -1, 0x80, 6, 0x0203, { { 0x0010, 0x05 } } },
		{ "MOV d,#i", { 0x8f, 0x42, 0x10 }, 0, 0, 0, 0x00, {}, -1, -1, -1, 0x00, 5, 0x0203, { { 0x0010, 0x42 } } },
		{ "SBC d,#i", { 0xb8, 0x01, 0x10 }, 0, 0, 0, 0x01, { { 0x0010, 0x10 } }, -1, -1, -1, 0x01, 5, 0x0203, { { 0x0010, 0x0f } } },
		{ "ROR !a", { 0x6c, 0x00, 0x30 }, 0, 0, 0, 0x01, { { 0x3000, 0x01 } }, -1, -1, -1, 0x81, 5, 0x0203, { { 0x3000, 0x80 } } },
		{ "ASL d+X", { 0x1b, 0x0f }, 0, 0x01, 0, 0x00, { { 0x0010, 0x80 } }, -1, -1, -1, 0x03, 5, 0x0202, { { 0x0010, 0x00 } } },
		{ "SET1 d.5", { 0xa2, 0x10 }, 0, 0, 0, 0x00, {}, -1, -1, -1, 0x00, 4, 0x0202, { { 0x0010, 0x20 } } },
		{ "CLR1 d.7", { 0xf2, 0x10 }, 0, 0, 0, 0x00, { { 0x0010, 0xff } }, -1, -1, -1, 0x00, 4, 0x0202, { { 0x0010, 0x7f } } },
		{ "BBS d.2 taken", { 0x43, 0x10, 0x05 }, 0, 0, 0, 0x00, { { 0x0010, 0x04 } }, -1, -1, -1, -1, 6, 0x0208 },
		{ "CBNE equal: no displacement", { 0x2e, 0x10, 0x05 }, 0x07, 0, 0, 0x00, { { 0x0010, 0x07 } }, -1, -1, -1, -1, 5, 0x0203 },
		{ "CBNE different branches", { 0x2e, 0x10, 0x05 }, 0x08, 0, 0, 0x00, { { 0x0010, 0x07 } }, -1, -1, -1, -1, 6, 0x0208 },
		{ "DBNZ Y reaching zero", { 0xfe, 0x05 }, 0, 0, 0x01, 0x00, {}, -1, -1, 0x00, 0x00, 4, 0x0202 },
		{ "DBNZ d", { 0x6e, 0x10, 0xfd }, 0, 0, 0, 0x00, { { 0x0010, 0x02 } }, -1, -1, -1, 0x00, 6, 0x0200, { { 0x0010, 0x01 } } },
		{ "BNE to itself loops", { 0xd0, 0xfe }, 0, 0, 0, 0x00, {}, -1, -1, -1, -1, 3, 0x0200 },
		{ "BRA forward", { 0x2f, 0xfd }, 0, 0, 0, 0x00, {}, -1, -1, -1, -1, 4, 0x01ff },
		{ "OR1 C with C set reads nothing", { 0x0a, 0x00, 0x30 }, 0, 0, 0, 0x01, {}, -1, -1, -1, 0x01, 5, 0x0203 },
		{ "AND1 C,/m.b", { 0x6a, 0x00, 0x70 }, 0, 0, 0, 0x01, { { 0x1000, 0x08 } }, -1, -1, -1, 0x00, 4, 0x0203 },
		{ "MOV1 m.b,C", { 0xca, 0x00, 0xf0 }, 0, 0, 0, 0x01, {}, -1, -1, -1, 0x01, 6, 0x0203, { { 0x1000, 0x80 } } },
		{ "NOT1 m.b (bit 1)", { 0xea, 0x01, 0x20 }, 0, 0, 0, 0x00, { { 0x0001, 0x03 } }, -1, -1, -1, 0x00, 5, 0x0203, { { 0x0001, 0x01 } } },
		{ "EOR1 C,m.b", { 0x8a, 0x01, 0x00 }, 0, 0, 0, 0x01, { { 0x0001, 0x01 } }, -1, -1, -1, 0x00, 4, 0x0203 },
		{ "MOV X,SP copies S", { 0x9d }, 0, 0, 0, 0x00, {}, -1, 0xef, -1, 0x80, 2, 0x0201 },
		{ "NOTC, CLRV", { 0xed }, 0, 0, 0, 0x48, {}, -1, -1, -1, 0x49, 3, 0x0201 },
		{ "CLRV clears H too", { 0xe0 }, 0, 0, 0, 0x49, {}, -1, -1, -1, 0x01, 2, 0x0201 },

		// moves to memory: no flags
		{ "MOV d,A", { 0xc4, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 4, 0x0202, { { 0x0010, 0x81 } } },
		{ "MOV !a,A", { 0xc5, 0x00, 0x30 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 5, 0x0203, { { 0x3000, 0x81 } } },
		{ "MOV (X),A", { 0xc6 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 4, 0x0201, { { 0x0004, 0x81 } } },
		{ "MOV [d+X],A", { 0xc7, 0x10 }, 0x81, 4, 8, 0, { { 0x0015, 0x31 } }, -1, -1, -1, 0x00, 7, 0x0202, { { 0x3100, 0x81 } } },
		{ "MOV !a,X", { 0xc9, 0x00, 0x30 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 5, 0x0203, { { 0x3000, 0x04 } } },
		{ "MOV d,Y", { 0xcb, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 4, 0x0202, { { 0x0010, 0x08 } } },
		{ "MOV !a,Y", { 0xcc, 0x00, 0x30 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 5, 0x0203, { { 0x3000, 0x08 } } },
		{ "MOV d+X,A", { 0xd4, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 5, 0x0202, { { 0x0014, 0x81 } } },
		{ "MOV !a+X,A", { 0xd5, 0x00, 0x30 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 6, 0x0203, { { 0x3004, 0x81 } } },
		{ "MOV !a+Y,A", { 0xd6, 0x00, 0x30 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 6, 0x0203, { { 0x3008, 0x81 } } },
		{ "MOV [d]+Y,A", { 0xd7, 0x10 }, 0x81, 4, 8, 0, { { 0x0011, 0x32 } }, -1, -1, -1, 0x00, 7, 0x0202, { { 0x3208, 0x81 } } },
		{ "MOV d,X", { 0xd8, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 4, 0x0202, { { 0x0010, 0x04 } } },
		{ "MOV d+Y,X", { 0xd9, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 5, 0x0202, { { 0x0018, 0x04 } } },
		{ "MOV d+X,Y", { 0xdb, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 5, 0x0202, { { 0x0014, 0x08 } } },
		{ "MOV (X)+,A", { 0xaf }, 0x81, 4, 8, 0, {}, -1, 5, -1, 0x00, 4, 0x0201, { { 0x0004, 0x81 } } },
		{ "MOV dd,ds", { 0xfa, 0x20, 0x21 }, 0x81, 4, 8, 0, { { 0x0020, 0x5a } }, -1, -1, -1, 0x00, 5, 0x0203, { { 0x0021, 0x5a } } },
		// loads and transfers: N and Z
		{ "MOV A,!a", { 0xe5, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x80 } }, 0x80, -1, -1, 0x80, 4, 0x0203 },
		{ "MOV A,(X)", { 0xe6 }, 0x81, 4, 8, 0, {}, 0x00, -1, -1, 0x02, 3, 0x0201 },
		{ "MOV X,!a", { 0xe9, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x7f } }, -1, 0x7f, -1, 0x00, 4, 0x0203 },
		{ "MOV Y,d", { 0xeb, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0x90 } }, -1, -1, 0x90, 0x80, 3, 0x0202 },
		{ "MOV Y,!a", { 0xec, 0x00, 0x30 }, 0x81, 4, 8, 0, {}, -1, -1, 0x00, 0x02, 4, 0x0203 },
		{ "MOV A,!a+X", { 0xf5, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3004, 0x11 } }, 0x11, -1, -1, 0x00, 5, 0x0203 },
		{ "MOV A,!a+Y", { 0xf6, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3008, 0x22 } }, 0x22, -1, -1, 0x00, 5, 0x0203 },
		{ "MOV X,d", { 0xf8, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0x33 } }, -1, 0x33, -1, 0x00, 3, 0x0202 },
		{ "MOV X,d+Y", { 0xf9, 0x10 }, 0x81, 4, 8, 0, { { 0x0018, 0x44 } }, -1, 0x44, -1, 0x00, 4, 0x0202 },
		{ "MOV Y,d+X", { 0xfb, 0x10 }, 0x81, 4, 8, 0, { { 0x0014, 0x55 } }, -1, -1, 0x55, 0x00, 4, 0x0202 },
		{ "MOV Y,#i", { 0x8d, 0x00 }, 0x81, 4, 8, 0, {}, -1, -1, 0x00, 0x02, 2, 0x0202 },
		{ "MOV X,#i", { 0xcd, 0xff }, 0x81, 4, 8, 0, {}, -1, 0xff, -1, 0x80, 2, 0x0202 },
		{ "MOV X,A", { 0x5d }, 0x81, 4, 8, 0, {}, -1, 0x81, -1, 0x80, 2, 0x0201 },
		{ "MOV A,X", { 0x7d }, 0x81, 4, 8, 0, {}, 0x04, -1, -1, 0x00, 2, 0x0201 },
		{ "MOV A,Y", { 0xdd }, 0x81, 4, 8, 0, {}, 0x08, -1, -1, 0x00, 2, 0x0201 },
		{ "MOV Y,A", { 0xfd }, 0x81, 4, 8, 0, {}, -1, -1, 0x81, 0x80, 2, 0x0201 },
		// register steps
		{ "DEC X", { 0x1d }, 0x81, 4, 8, 1, {}, -1, 3, -1, 0x01, 2, 0x0201 },
		{ "INC X", { 0x3d }, 0x81, 4, 8, 0, {}, -1, 5, -1, 0x00, 2, 0x0201 },
		{ "DEC Y", { 0xdc }, 0x81, 4, 8, 0, {}, -1, -1, 7, 0x00, 2, 0x0201 },
		{ "INC Y", { 0xfc }, 0x81, 4, 8, 0, {}, -1, -1, 9, 0x00, 2, 0x0201 },
		{ "DEC A", { 0x9c }, 0x81, 4, 8, 0, {}, 0x80, -1, -1, 0x80, 2, 0x0201 },
		{ "INC A", { 0xbc }, 0x81, 4, 8, 0, {}, 0x82, -1, -1, 0x80, 2, 0x0201 },
		// shifts
		{ "ASL A", { 0x1c }, 0x81, 4, 8, 0, {}, 0x02, -1, -1, 0x01, 2, 0x0201 },
		{ "ROL A", { 0x3c }, 0x81, 4, 8, 0, {}, 0x02, -1, -1, 0x01, 2, 0x0201 },
		{ "LSR A", { 0x5c }, 0x81, 4, 8, 0, {}, 0x40, -1, -1, 0x01, 2, 0x0201 },
		{ "ROR A", { 0x7c }, 0x81, 4, 8, 0, {}, 0x40, -1, -1, 0x01, 2, 0x0201 },
		{ "ASL d", { 0x0b, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0x40 } }, -1, -1, -1, 0x80, 4, 0x0202, { { 0x0010, 0x80 } } },
		{ "ASL !a", { 0x0c, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0xc0 } }, -1, -1, -1, 0x81, 4, 0x0203, { { 0x3000, 0x80 } } },
		{ "ROL d", { 0x2b, 0x10 }, 0x81, 4, 8, 1, {}, -1, -1, -1, 0x00, 4, 0x0202, { { 0x0010, 0x01 } } },
		{ "ROL !a", { 0x2c, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x80 } }, -1, -1, -1, 0x03, 5, 0x0203, { { 0x3000, 0x00 } } },
		{ "ROL d+X", { 0x3b, 0x10 }, 0x81, 4, 8, 0, { { 0x0014, 0x01 } }, -1, -1, -1, 0x00, 5, 0x0202, { { 0x0014, 0x02 } } },
		{ "LSR d", { 0x4b, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0x01 } }, -1, -1, -1, 0x03, 4, 0x0202, { { 0x0010, 0x00 } } },
		{ "LSR !a", { 0x4c, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x02 } }, -1, -1, -1, 0x00, 5, 0x0203, { { 0x3000, 0x01 } } },
		{ "LSR d+X", { 0x5b, 0x10 }, 0x81, 4, 8, 0, { { 0x0014, 0x80 } }, -1, -1, -1, 0x00, 5, 0x0202, { { 0x0014, 0x40 } } },
		{ "ROR d", { 0x6b, 0x10 }, 0x81, 4, 8, 1, {}, -1, -1, -1, 0x80, 4, 0x0202, { { 0x0010, 0x80 } } },
		{ "ROR !a", { 0x6c, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x02 } }, -1, -1, -1, 0x00, 5, 0x0203, { { 0x3000, 0x01 } } },
		{ "ROR d+X", { 0x7b, 0x10 }, 0x81, 4, 8, 0, { { 0x0014, 0x03 } }, -1, -1, -1, 0x01, 5, 0x0202, { { 0x0014, 0x01 } } },
		// memory steps: C kept
		{ "DEC d", { 0x8b, 0x10 }, 0x81, 4, 8, 1, { { 0x0010, 0x01 } }, -1, -1, -1, 0x03, 4, 0x0202, { { 0x0010, 0x00 } } },
		{ "DEC !a", { 0x8c, 0x00, 0x30 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x80, 5, 0x0203, { { 0x3000, 0xff } } },
		{ "DEC d+X", { 0x9b, 0x10 }, 0x81, 4, 8, 0, { { 0x0014, 0x05 } }, -1, -1, -1, 0x00, 5, 0x0202, { { 0x0014, 0x04 } } },
		{ "INC d", { 0xab, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0xff } }, -1, -1, -1, 0x02, 4, 0x0202, { { 0x0010, 0x00 } } },
		{ "INC !a", { 0xac, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x7f } }, -1, -1, -1, 0x80, 5, 0x0203, { { 0x3000, 0x80 } } },
		{ "INC d+X", { 0xbb, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 5, 0x0202, { { 0x0014, 0x01 } } },
		// compares of X and Y
		{ "CMP X,!a", { 0x1e, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x04 } }, -1, -1, -1, 0x03, 4, 0x0203 },
		{ "CMP X,d", { 0x3e, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0x05 } }, -1, -1, -1, 0x80, 3, 0x0202 },
		{ "CMP X,#i", { 0xc8, 0x03 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x01, 2, 0x0202 },
		{ "CMP Y,!a", { 0x5e, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3000, 0x09 } }, -1, -1, -1, 0x80, 4, 0x0203 },
		{ "CMP Y,d", { 0x7e, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0x08 } }, -1, -1, -1, 0x03, 3, 0x0202 },
		{ "CMP Y,#i", { 0xad, 0x08 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x03, 2, 0x0202 },
		// stack
		{ "PUSH A", { 0x2d }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 4, 0x0201, { { 0x01ef, 0x81 } } },
		{ "PUSH X", { 0x4d }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 4, 0x0201, { { 0x01ef, 0x04 } } },
		{ "PUSH Y", { 0x6d }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 4, 0x0201, { { 0x01ef, 0x08 } } },
		{ "POP X", { 0xce }, 0x81, 4, 8, 0, { { 0x01f0, 0x77 } }, -1, 0x77, -1, 0x00, 4, 0x0201 },
		{ "POP Y", { 0xee }, 0x81, 4, 8, 0, { { 0x01f0, 0x88 } }, -1, -1, 0x88, 0x00, 4, 0x0201 },
		{ "POP PSW", { 0x8e }, 0x81, 4, 8, 0, { { 0x01f0, 0x20 } }, -1, -1, -1, 0x20, 4, 0x0201 },
		// flags
		{ "NOP", { 0x00 }, 0x81, 4, 8, 0x5a, {}, 0x81, 4, 8, 0x5a, 2, 0x0201 },
		{ "SETC", { 0x80 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x01, 2, 0x0201 },
		{ "CLRC", { 0x60 }, 0x81, 4, 8, 0xff, {}, -1, -1, -1, 0xfe, 2, 0x0201 },
		{ "SETP", { 0x40 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x20, 2, 0x0201 },
		{ "CLRP", { 0x20 }, 0x81, 4, 8, 0xff, {}, -1, -1, -1, 0xdf, 2, 0x0201 },
		{ "EI", { 0xa0 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x04, 3, 0x0201 },
		{ "DI", { 0xc0 }, 0x81, 4, 8, 0xff, {}, -1, -1, -1, 0xfb, 3, 0x0201 },
		// bits through C: w 0x3000 is address 0x1000, bit 1
		{ "MOV1 C,m.b", { 0xaa, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x1000, 0x02 } }, -1, -1, -1, 0x01, 4, 0x0203 },
		{ "AND1 C,m.b", { 0x4a, 0x00, 0x30 }, 0x81, 4, 8, 1, { { 0x1000, 0xfd } }, -1, -1, -1, 0x00, 5, 0x0203 },
		{ "OR1 C,/m.b", { 0x2a, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x1000, 0xfd } }, -1, -1, -1, 0x01, 5, 0x0203 },
		{ "OR1 C,m.b", { 0x0a, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x1000, 0x02 } }, -1, -1, -1, 0x01, 5, 0x0203 },
		// jumps
		{ "JMP [!a+X]", { 0x1f, 0x00, 0x30 }, 0x81, 4, 8, 0, { { 0x3004, 0x34 }, { 0x3005, 0x12 } }, -1, -1, -1, 0x00, 6, 0x1234 },
		{ "JMP !a", { 0x5f, 0x34, 0x12 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 3, 0x1234 },
		{ "BCS taken", { 0xb0, 0x10 }, 0x81, 4, 8, 1, {}, -1, -1, -1, 0x01, 3, 0x0212 },
		{ "BMI not taken", { 0x30, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 2, 0x0202 },
		{ "BBC d.7 not taken", { 0xf3, 0x10, 0x10 }, 0x81, 4, 8, 0, { { 0x0010, 0x80 } }, -1, -1, -1, 0x00, 5, 0x0203 },
		{ "CBNE d+X,rel taken", { 0xde, 0x10, 0x10 }, 0x81, 4, 8, 0, {}, -1, -1, -1, 0x00, 7, 0x0213 },
		{ "MOV A,d+X wraps in page 1", { 0xf4, 0xf0 }, 0, 0x20, 0, 0x20, { { 0x0010, 0x11 }, { 0x0110, 0x22 } }, 0x22, -1, -1, 0x20, 4, 0x0202 },
		{ "MOV A,[d+X] pointer wraps in page 1", { 0xe7, 0xf0 }, 0, 0x0f, 0, 0x20, { { 0x01ff, 0x00 }, { 0x0100, 0x30 }, { 0x3000, 0x5a } }, 0x5a, -1, -1, 0x20, 6, 0x0202 },
		{ "MOV (X),A with P set", { 0xc6 }, 0x81, 4, 8, 0x20, {}, -1, -1, -1, 0x20, 4, 0x0201, { { 0x0104, 0x81 } } },
	};
	for (const spc_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		memset(m.ram(), 0, 0x10000);
		for (const auto &mem : c.mem)
			m.ram()[mem.first] = mem.second;
		for (size_t i = 0; i < c.code.size(); i++)
			m.ram()[0x0200 + i] = c.code[i];
		m.set_pc(0x0200);
		set_reg(SPC700_REG_A, c.a);
		set_reg(SPC700_REG_X, c.x);
		set_reg(SPC700_REG_Y, c.y);
		set_reg(SPC700_REG_P, c.psw);
		set_reg(SPC700_REG_S, 0xef);
		EXPECT_EQ(step(), c.cycles);
		const int want[] = { c.want_a, c.want_x, c.want_y, c.want_psw, c.want_pc };
		const int regs[] = { SPC700_REG_A, SPC700_REG_X, SPC700_REG_Y, SPC700_REG_P, SPC700_REG_PC };
		const char *const names[] = { "A", "X", "Y", "PSW", "PC" };
		for (int i = 0; i < 5; i++)
		{
			if (want[i] >= 0)
			{
				EXPECT_EQ(reg(regs[i]), want[i]) << names[i];
			}
		}
		for (const auto &mem : c.want_mem)
			EXPECT_EQ(m.ram()[mem.first], mem.second) << std::hex << mem.first;
	}
}

TEST_F(SPC700, CallsReturnsAndVectors)
{
	poke(0xffc0, { 0x00, 0x31 });        // TCALL 15
	poke(0xffde, { 0x00, 0x32 });        // TCALL 0 and BRK
	poke(0x3100, { 0x6f });              // RET
	poke(0x3200, { 0x7f });              // RETI
	set_reg(SPC700_REG_S, 0xef);
	set_reg(SPC700_REG_P, 0x04);         // I set, B clear
	code(0x0200, { 0xf1, 0x0f, 0x3f, 0x00, 0x31, 0x4f, 0x80 });
	EXPECT_EQ(step(), 8);                // TCALL 15
	EXPECT_EQ(reg(SPC700_REG_PC), 0x3100);
	EXPECT_EQ(m.ram()[0x01ef], 0x02);
	EXPECT_EQ(m.ram()[0x01ee], 0x01);
	EXPECT_EQ(step(), 5);                // RET
	EXPECT_EQ(reg(SPC700_REG_PC), 0x0201);
	EXPECT_EQ(step(), 8);                // BRK
	EXPECT_EQ(reg(SPC700_REG_PC), 0x3200);
	EXPECT_EQ(m.ram()[0x01ed], 0x14);    // PSW pushed with B set
	EXPECT_EQ(reg(SPC700_REG_P), 0x10);  // I cleared
	EXPECT_EQ(step(), 6);                // RETI
	EXPECT_EQ(reg(SPC700_REG_PC), 0x0202);
	EXPECT_EQ(reg(SPC700_REG_P), 0x14);
	EXPECT_EQ(step(), 8);                // CALL !a
	EXPECT_EQ(reg(SPC700_REG_PC), 0x3100);
	step();
	EXPECT_EQ(step(), 6);                // PCALL
	EXPECT_EQ(reg(SPC700_REG_PC), 0xff80);
}

TEST_F(SPC700, BranchToItselfConsumesTheRequest)
{
	code(0x0200, { 0x2f, 0xfe });
	EXPECT_EQ(m.run_cycles(100), 100);
	EXPECT_EQ(reg(SPC700_REG_PC), 0x0200);
	code(0x0300, { 0x5f, 0x00, 0x03 });  // JMP !a to itself
	EXPECT_EQ(m.run_cycles(50), 50);
}

TEST_F(SPC700, StopAndSleepHoldUntilReset)
{
	poke(0xfffe, { 0x00, 0x02 });
	for (uint8_t op : { uint8_t(0xef), uint8_t(0xff) })
	{
		SCOPED_TRACE(int(op));
		m.reset_cpu();
		poke(0x0200, { op, 0xe8, 0x42 });
		EXPECT_EQ(m.run_cycles(100), 100);
		EXPECT_EQ(reg(SPC700_REG_PC), 0x0201);
		EXPECT_EQ(m.run_cycles(100), 100);
		EXPECT_EQ(reg(SPC700_REG_PC), 0x0201);
		m.reset_cpu();
		m.set_pc(0x0201);
		step();
		EXPECT_EQ(reg(SPC700_REG_A), 0x42);
	}
}

TEST_F(SPC700, FetchWrapsFromFfffToZero)
{
	poke(0x0000, { 0xe8, 0x42 });
	code(0xffff, { 0x00 });
	step();
	step();
	EXPECT_EQ(reg(SPC700_REG_A), 0x42);
	EXPECT_EQ(reg(SPC700_REG_PC) & 0xffff, 0x0002);
	// an operand that straddles the end: MOV A,#i at 0xFFFF takes its byte from 0x0000
	poke(0x0000, { 0x77 });
	code(0xffff, { 0xe8 });
	step();
	EXPECT_EQ(reg(SPC700_REG_A), 0x77);
}

class SPC700Pair : public SPC700
{
protected:
	SPC700Pair() : SPC700(2) {}
};

TEST_F(SPC700Pair, TwoCpusKeepSeparateContexts)
{
	m.ram(0)[0x0200] = 0xe8;
	m.ram(0)[0x0201] = 0x11;
	m.ram(1)[0x0200] = 0xcd;
	m.ram(1)[0x0201] = 0x22;
	m.set_pc(0x0200, 0);
	m.set_pc(0x0200, 1);
	m.set_reg(SPC700_REG_P, 0x20, 1);
	m.run_cycles(1, 0);
	m.run_cycles(1, 1);
	EXPECT_EQ(m.reg(SPC700_REG_A, 0), 0x11);
	EXPECT_EQ(m.reg(SPC700_REG_X, 0), 0);
	EXPECT_EQ(m.reg(SPC700_REG_X, 1), 0x22);
	EXPECT_EQ(m.reg(SPC700_REG_P, 0) & 0x20, 0);
	EXPECT_EQ(m.reg(SPC700_REG_P, 1) & 0x20, 0x20);
	EXPECT_TRUE(m.cpu_state_items(0).empty());
}

namespace {

// The ALU rule for D and M with carry in, as the operation tables give it; returns
// the result and sets the PSW it leaves from a PSW of C alone (N, V, H, Z, C).
uint8_t alu_rule(int operation, uint8_t d, uint8_t m, bool c, uint8_t *psw)
{
	int r = 0;
	uint8_t p = 0;
	auto add = [&](uint8_t mm) {
		r = d + mm + (c ? 1 : 0);
		if (r > 0xff)
			p |= 0x01;
		if (!((d ^ mm) & 0x80) && ((d ^ r) & 0x80))
			p |= 0x40;
		if ((d & 0x0f) + (mm & 0x0f) + (c ? 1 : 0) > 0x0f)
			p |= 0x08;
	};
	switch (operation)
	{
		case 0: r = d | m; p |= c ? 0x01 : 0; break;     // C unchanged
		case 1: r = d & m; p |= c ? 0x01 : 0; break;
		case 2: r = d ^ m; p |= c ? 0x01 : 0; break;
		case 3: r = d - m; p |= d >= m ? 0x01 : 0; break;
		case 4: add(m); break;
		case 5: add(uint8_t(~m)); break;
	}
	if (r & 0x80)
		p |= 0x80;
	if ((r & 0xff) == 0)
		p |= 0x02;
	*psw = p;
	return operation == 3 ? d : uint8_t(r);
}

}   // namespace

// Every opcode of the ALU block (six operations in twelve forms): the operand M and
// the destination D placed where the form finds them, the result where it goes.
TEST_F(SPC700, AluBlockAllForms)
{
	struct form
	{
		std::vector<uint8_t> operands;
		uint16_t m_at;          // where M lies (0: the immediate)
		uint16_t d_at;          // where D lies (0: A)
	};
	// even rows: d, !a, (X), [d+X], #i, dd,ds; odd rows: d+X, !a+X, !a+Y, [d]+Y, d,#i, (X),(Y)
	const form even[6] =
	{
		{ { 0x10 }, 0x0010, 0 }, { { 0x00, 0x30 }, 0x3000, 0 }, { {}, 0x0004, 0 },
		{ { 0x10 }, 0x3100, 0 }, { { 0x3c }, 0, 0 }, { { 0x20, 0x21 }, 0x0020, 0x0021 },
	};
	const form odd[6] =
	{
		{ { 0x10 }, 0x0014, 0 }, { { 0x00, 0x30 }, 0x3004, 0 }, { { 0x00, 0x30 }, 0x3008, 0 },
		{ { 0x10 }, 0x3208, 0 }, { { 0x3c, 0x21 }, 0, 0x0021 }, { {}, 0x0008, 0x0004 },
	};
	const uint8_t M = 0x3c;
	for (uint8_t D : { uint8_t(0xa5), uint8_t(0x3c), uint8_t(0x7f) })
		for (int row = 0; row < 12; row++)
			for (int col = 4; col <= 9; col++)
			{
				const int op = row << 4 | col;
				const form &f = (row & 1) ? odd[col - 4] : even[col - 4];
				SCOPED_TRACE(testing::Message() << std::hex << "opcode 0x" << op << " D 0x" << int(D));
				memset(m.ram(), 0, 0x10000);
				poke(0x0014, { 0x00, 0x31 });          // [d+X] pointer (d 0x10 + X 4)
				poke(0x0010, { 0x00, 0x32 });          // [d]+Y pointer
				if (f.m_at)
					m.ram()[f.m_at] = M;
				if (f.d_at)
					m.ram()[f.d_at] = D;
				m.ram()[0x0200] = uint8_t(op);
				for (size_t i = 0; i < f.operands.size(); i++)
					m.ram()[0x0201 + i] = f.operands[i];
				m.set_pc(0x0200);
				set_reg(SPC700_REG_A, f.d_at ? 0x00 : D);
				set_reg(SPC700_REG_X, 0x04);
				set_reg(SPC700_REG_Y, 0x08);
				set_reg(SPC700_REG_P, 0x01);
				step();
				uint8_t psw;
				const uint8_t want = alu_rule(row >> 1, D, M, true, &psw);
				if (f.d_at)
					EXPECT_EQ(m.ram()[f.d_at], want);
				else
					EXPECT_EQ(reg(SPC700_REG_A), want);
				EXPECT_EQ(reg(SPC700_REG_P), psw);
				EXPECT_EQ(reg(SPC700_REG_PC), 0x0201 + int(f.operands.size()));
			}
}

// The regular columns of the map: TCALL n, SET1 and CLR1 of every bit, BBS and BBC of
// every bit, the eight conditional branches under both states of their flag.
TEST_F(SPC700, RegularColumns)
{
	for (int n = 0; n < 16; n++)
	{
		SCOPED_TRACE(testing::Message() << "TCALL " << n);
		memset(m.ram(), 0, 0x10000);
		poke(uint16_t(0xffde - 2 * n), { uint8_t(n), 0x40 });
		set_reg(SPC700_REG_S, 0xef);
		code(0x0200, { uint8_t(n << 4 | 1) });
		EXPECT_EQ(step(), 8);
		EXPECT_EQ(reg(SPC700_REG_PC), 0x4000 | n);
		EXPECT_EQ(m.ram()[0x01ef], 0x02);
		EXPECT_EQ(m.ram()[0x01ee], 0x01);
	}
	for (int bit = 0; bit < 8; bit++)
	{
		SCOPED_TRACE(testing::Message() << "bit " << bit);
		m.ram()[0x0010] = 0x00;
		code(0x0200, { uint8_t(bit << 5 | 0x02), 0x10 });          // SET1 d.bit
		step();
		EXPECT_EQ(m.ram()[0x0010], 1 << bit);
		m.ram()[0x0010] = 0xff;
		code(0x0200, { uint8_t(bit << 5 | 0x12), 0x10 });          // CLR1 d.bit
		step();
		EXPECT_EQ(m.ram()[0x0010], uint8_t(~(1 << bit)));
		for (int set = 0; set < 2; set++)
		{
			m.ram()[0x0010] = set ? uint8_t(1 << bit) : uint8_t(~(1 << bit));
			code(0x0200, { uint8_t(bit << 5 | 0x03), 0x10, 0x20 });   // BBS d.bit,rel
			EXPECT_EQ(step(), set ? 6 : 5);
			EXPECT_EQ(reg(SPC700_REG_PC), set ? 0x0223 : 0x0203);
			code(0x0200, { uint8_t(bit << 5 | 0x13), 0x10, 0x20 });   // BBC d.bit,rel
			EXPECT_EQ(step(), set ? 5 : 6);
			EXPECT_EQ(reg(SPC700_REG_PC), set ? 0x0203 : 0x0223);
		}
	}
	const struct { uint8_t op; uint8_t flag; bool when_set; } branches[] =
	{
		{ 0x10, 0x80, false }, { 0x30, 0x80, true }, { 0x50, 0x40, false }, { 0x70, 0x40, true },
		{ 0x90, 0x01, false }, { 0xb0, 0x01, true }, { 0xd0, 0x02, false }, { 0xf0, 0x02, true },
	};
	for (const auto &b : branches)
		for (bool set : { false, true })
		{
			SCOPED_TRACE(testing::Message() << std::hex << "branch 0x" << int(b.op) << (set ? " flag set" : " flag clear"));
			set_reg(SPC700_REG_P, set ? b.flag : 0);
			code(0x0200, { b.op, 0x80 });                          // back 128 bytes
			const bool go = set == b.when_set;
			EXPECT_EQ(step(), go ? 3 : 2);
			EXPECT_EQ(reg(SPC700_REG_PC), go ? 0x0182 : 0x0202);
		}
}
