// The SM8500: the register window, the stack, decoding and cycle counts as a table of
// hand-encoded cases, the operations' flags as a table, conditions, interrupts with
// their enables and priorities, halts, burn, info answers and the one-instance rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "cpu/sm8500/sm8500.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

constexpr uint8_t C = 0x80, Z = 0x40, S = 0x20, V = 0x10, D = 0x08, H = 0x04, B = 0x02, I = 0x01;

int halt_calls, cycle_sum;
void count_halt(int cycles) { halt_calls += cycles; }
void count_cycles(int cycles) { cycle_sum += cycles; }
const sm8500_config counting = { count_halt, count_cycles };

class SM8500 : public ::testing::Test
{
public:
	SM8500() : m(CPU_SM8500, 1, &counting)
	{
		cpuintrf_set_type_info(CPU_SM8500, sm8500_info);
		m.start();
		// the core's one context outlives a machine: start from window 0
		set_reg(SM8500_PS0, 0);
		halt_calls = cycle_sum = 0;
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
	int run_one() { return step(); }
	// one opcode at the address, followed by a branch offset 0x10 or a target 0x2000
	void code_at(uint16_t a, uint8_t op)
	{
		if ((op & 0xf0) == 0x90)
			code(a, { op, 0x20, 0x00 });
		else
			code(a, { op, 0x10 });
	}
	int64_t reg(int n) { return m.reg(n); }
	void set_reg(int n, int64_t v) { m.set_reg(n, v); }
	uint8_t *window() { return sm8500_internal_ram() + (reg(SM8500_PS0) & 0xf8); }
	std::string text(uint32_t sel) { return cpunum_get_info_string(0, sel); }
	flat_machine m;
};

TEST_F(SM8500, ResetAndInfoAnswers)
{
	EXPECT_EQ(reg(SM8500_PC), 0x1020);
	EXPECT_EQ(reg(SM8500_P0), 0xff);
	EXPECT_EQ(reg(SM8500_P3), 0);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_LINES), 8);
	EXPECT_EQ(m.get_info(CPUINFO_INT_ENDIANNESS), 1);
	EXPECT_EQ(m.get_info(CPUINFO_INT_DEFAULT_IRQ_VECTOR), 0xff);
	EXPECT_EQ(m.get_info(CPUINFO_INT_MAX_INSTRUCTION_BYTES), 5);
	EXPECT_EQ(m.get_info(CPUINFO_INT_PREVIOUSPC), 0);
	EXPECT_EQ(text(CPUINFO_STR_NAME), "sm8500");
	EXPECT_EQ(text(CPUINFO_STR_CORE_FAMILY), "Sharp SM8500");
	set_reg(SM8500_PS1, C | S | B | I);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "C.S...BI");
	set_reg(SM8500_RR10, 0xbeef);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + SM8500_RR10), "RR10:BEEF");
	// selector 26 writes PC; 27 and the other low selectors are ignored
	m.set_info(CPUINFO_INT_PC, 0x4321);
	EXPECT_EQ(reg(SM8500_PC), 0x4321);
	m.set_info(CPUINFO_INT_PREVIOUSPC, 0x1111);
	m.set_info(CPUINFO_INT_CONTEXT_SIZE, 0x1111);
	EXPECT_EQ(reg(SM8500_PC), 0x4321);
	EXPECT_EQ(m.get_info(CPUINFO_INT_REGISTER + 31), 0);
}

TEST_F(SM8500, RegisterWindowFollowsPs0Writes)
{
	set_reg(SM8500_PS0, 0x28);
	set_reg(SM8500_RR0, 0x0102);
	m.reset_cpu();
	// reset leaves PS0 but points the window at offset 0 until PS0 is written
	EXPECT_EQ(reg(SM8500_PS0), 0x28);
	uint8_t *ram = sm8500_internal_ram();
	ram[0] = 0x11;
	code(0x1020, { 0xc0, 0x55 });                // MOV r0,#55
	step();
	EXPECT_EQ(ram[0], 0x55);
	set_reg(SM8500_PS0, 0x2b);
	EXPECT_EQ(reg(SM8500_PS0) & 7, 3);
	EXPECT_EQ(reg(SM8500_RR0), 0x0102);
	code(0x1030, { 0xc1, 0x66, 0xc8, 0x77 });    // MOV r1,#66; MOV (10),#77
	step();
	step();
	EXPECT_EQ(ram[0x29], 0x66);
	EXPECT_EQ(m.ram()[0x10], 0x77);
	// the board accessors go by the same rule
	EXPECT_EQ(sm8500_mem_readbyte(1), 0x66);
	sm8500_mem_writebyte(0x20, 0x99);
	EXPECT_EQ(m.ram()[0x20], 0x99);
	// a PC inside 0-15 fetches from the window
	ram[0x28 + 4] = 0xc2;
	ram[0x28 + 5] = 0x42;                        // MOV r2,#42 in the window
	m.set_pc(4);
	EXPECT_EQ(step(), 4);
	EXPECT_EQ(ram[0x2a], 0x42);
}

TEST_F(SM8500, StackPushesAndPops)
{
	struct Case { uint8_t sys; uint16_t sp; uint32_t where; uint16_t sp_after; int cycles; };
	const Case cases[] = {
		{ 0x00, 0x0100, 0x00ff, 0x00ff, 10 },
		{ 0x00, 0x0000, 0x00ff, 0x00ff, 10 },
		{ 0x00, 0x0005, 0x0004, 0x0004, 10 },     // register 4 of the window
		{ 0x40, 0x0000, 0xffff, 0xffff, 12 },
		{ 0x40, 0x2000, 0x1fff, 0x1fff, 12 },
	};
	for (const Case &c : cases)
	{
		set_reg(SM8500_SYS, c.sys);
		set_reg(SM8500_SP, c.sp);
		window()[6] = 0xa5;
		code(0x1100, { 0x0e, 0x06 });            // PUSH r6
		EXPECT_EQ(step(), c.cycles) << c.sp;
		EXPECT_EQ(m.get_info(CPUINFO_INT_REGISTER + SM8500_SP), c.sys ? c.sp_after : c.sp_after & 0xff);
		EXPECT_EQ(c.where < 16 ? window()[c.where] : m.ram()[c.where], 0xa5) << c.sp;
	}
	// register 2 shows SP cut to 8 bits without SYS bit 6; the text keeps all digits
	set_reg(SM8500_SYS, 0);
	set_reg(SM8500_SP, 0x1234);
	EXPECT_EQ(reg(SM8500_SP), 0x34);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + SM8500_SP), "SP:1234");
	// RET with an 8-bit SP at 0xFF reads 0xFF and then window byte 0
	set_reg(SM8500_SP, 0x00ff);
	m.ram()[0xff] = 0x12;
	window()[0] = 0x34;
	code(0x1100, { 0xf8 });
	EXPECT_EQ(step(), 8);
	EXPECT_EQ(reg(SM8500_PC), 0x1234);
	EXPECT_EQ(reg(SM8500_SPL), 0x01);
	// a call pushes big-endian and RET comes back; 16-bit costs
	set_reg(SM8500_SYS, 0x40);
	set_reg(SM8500_SP, 0x3000);
	code(0x1100, { 0x49, 0x22, 0x00 });
	poke(0x2200, { 0xf8 });
	EXPECT_EQ(step(), 12);
	EXPECT_EQ(m.ram()[0x2ffe], 0x11);
	EXPECT_EQ(m.ram()[0x2fff], 0x03);
	EXPECT_EQ(step(), 10);
	EXPECT_EQ(reg(SM8500_PC), 0x1103);
	EXPECT_EQ(reg(SM8500_SP), 0x3000);
}

}   // namespace

namespace {

// One decoding case: registers and memory put in place, the bytes at 0x1100, the
// cycles, and what must hold afterwards.
struct Decode
{
	const char *name;
	std::vector<uint8_t> bytes;
	std::function<void(SM8500 &, uint8_t *w, uint8_t *mem)> setup;
	int cycles;
	std::function<void(SM8500 &, uint8_t *w, uint8_t *mem)> check;
};

TEST_F(SM8500, DecodingAndCycleCounts)
{
	auto none = [](SM8500 &, uint8_t *, uint8_t *) {};
	const std::vector<Decode> cases = {
		{ "ADD r1,r2", { 0x11, 0x0a }, [](SM8500 &, uint8_t *w, uint8_t *) { w[1] = 0x10; w[2] = 0x22; }, 5,
		  [](SM8500 &, uint8_t *w, uint8_t *) { EXPECT_EQ(w[1], 0x32); } },
		{ "ADD (4A),(0)", { 0x11, 0x4a }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[0] = 3; m[0x4a] = 4; }, 5,
		  [](SM8500 &, uint8_t *, uint8_t *m) { EXPECT_EQ(m[0x4a], 7); } },
		{ "CMP r1,(r3)+", { 0x20, 0x4b }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[1] = 5; w[3] = 0x20; m[0x20] = 5; }, 8,
		  [](SM8500 &t, uint8_t *w, uint8_t *) { EXPECT_EQ(w[3], 0x21); EXPECT_TRUE(t.reg(SM8500_PS1) & Z); } },
		{ "CMP r1,(r3)-", { 0x20, 0xcb }, [](SM8500 &, uint8_t *w, uint8_t *) { w[3] = 0x20; }, 9,
		  [](SM8500 &, uint8_t *w, uint8_t *) { EXPECT_EQ(w[3], 0x1f); } },
		{ "CMP r0,30 unindexed", { 0x20, 0x80, 0x30 }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[0] = 1; m[0x30] = 2; }, 10,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_TRUE(t.reg(SM8500_PS1) & C); } },
		{ "CMP r0,30(r1)", { 0x20, 0x81, 0x30 }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[0] = 9; w[1] = 5; m[0x35] = 9; }, 8,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_TRUE(t.reg(SM8500_PS1) & Z); } },
		{ "MOV r0,[r2]", { 0x28, 0x02 }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[2] = 0x40; m[0x40] = 0x5a; }, 6,
		  [](SM8500 &, uint8_t *w, uint8_t *) { EXPECT_EQ(w[0], 0x5a); } },
		{ "MOV (r2)+,r1", { 0x29, 0x4a }, [](SM8500 &, uint8_t *w, uint8_t *) { w[1] = 0x77; w[2] = 0x40; }, 8,
		  [](SM8500 &, uint8_t *w, uint8_t *m) { EXPECT_EQ(m[0x40], 0x77); EXPECT_EQ(w[2], 0x41); } },
		{ "CMP r0,(RR8)+", { 0x30, 0x41 }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[8] = 0x12; w[9] = 0xff; m[0x12ff] = 1; w[0] = 1; }, 13,
		  [](SM8500 &t, uint8_t *w, uint8_t *) { EXPECT_EQ(w[8], 0x13); EXPECT_EQ(w[9], 0x00); EXPECT_TRUE(t.reg(SM8500_PS1) & Z); } },
		{ "MOV r0,nn unindexed", { 0x38, 0x80, 0x23, 0x45 }, [](SM8500 &, uint8_t *, uint8_t *m) { m[0x2345] = 0x6c; }, 15,
		  [](SM8500 &, uint8_t *w, uint8_t *) { EXPECT_EQ(w[0], 0x6c); } },
		{ "MOVW RR2,(RR0)+", { 0x3a, 0x50 }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[0] = 0x20; w[1] = 0; m[0x2000] = 0xab; m[0x2001] = 0xcd; }, 16,
		  [](SM8500 &, uint8_t *w, uint8_t *) { EXPECT_EQ(w[2], 0xab); EXPECT_EQ(w[3], 0xcd); EXPECT_EQ(w[0] << 8 | w[1], 0x2001); } },
		{ "MOVW RR8,RR2", { 0x3c, 0x0a }, [](SM8500 &, uint8_t *w, uint8_t *) { w[2] = 0x12; w[3] = 0x34; }, 7,
		  [](SM8500 &, uint8_t *w, uint8_t *) { EXPECT_EQ(w[8], 0x12); EXPECT_EQ(w[9], 0x34); } },
		{ "BCLR FF20.5", { 0x1c, 0x05, 0x20 }, [](SM8500 &, uint8_t *, uint8_t *m) { m[0xff20] = 0xff; }, 12,
		  [](SM8500 &, uint8_t *, uint8_t *m) { EXPECT_EQ(m[0xff20], 0xdf); } },
		{ "BCLR 20(r1).5", { 0x1c, 0x0d, 0x20 }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[1] = 3; m[0x23] = 0xff; }, 8,
		  [](SM8500 &, uint8_t *, uint8_t *m) { EXPECT_EQ(m[0x23], 0xdf); } },
		{ "BBS FF20.0 taken", { 0x2b, 0x00, 0x20, 0x10 }, [](SM8500 &, uint8_t *, uint8_t *m) { m[0xff20] = 1; }, 16,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_PC), 0x1114); } },
		{ "BBC 20(r1).0 not", { 0x2a, 0x08, 0x20, 0x10 }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[1] = 1; m[0x21] = 1; }, 10,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_PC), 0x1104); } },
		{ "MOVW RR0 / RR8", { 0x78, 0x12, 0x34, 0x79, 0x56, 0x78 }, none, 6,
		  [](SM8500 &t, uint8_t *, uint8_t *) { t.run_one(); EXPECT_EQ(t.reg(SM8500_RR0), 0x1234); EXPECT_EQ(t.reg(SM8500_RR8), 0x5678); } },
		{ "CALS", { 0xe3, 0x45 }, [](SM8500 &t, uint8_t *, uint8_t *) { t.set_reg(SM8500_SP, 0x80); }, 9,
		  [](SM8500 &t, uint8_t *, uint8_t *m) { EXPECT_EQ(t.reg(SM8500_PC), 0x1345); EXPECT_EQ(m[0x7e], 0x11); EXPECT_EQ(m[0x7f], 0x02); } },
		{ "JMP through table", { 0x3e, 0x40, 0x12, 0x00 }, [](SM8500 &, uint8_t *, uint8_t *m) { m[0x1200] = 0x34; m[0x1201] = 0x56; }, 15,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_PC), 0x3456); } },
		{ "JMP mode 2 to 0", { 0x3e, 0x80 }, none, 4, [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_PC), 0); } },
		{ "CALL RR2", { 0x3f, 0x02 }, [](SM8500 &t, uint8_t *w, uint8_t *) { w[2] = 0x20; w[3] = 0x40; t.set_reg(SM8500_SP, 0x80); }, 11,
		  [](SM8500 &t, uint8_t *, uint8_t *m) { EXPECT_EQ(t.reg(SM8500_PC), 0x2040); EXPECT_EQ(m[0x7f], 0x02); } },
		{ "DBNZ from 1", { 0x72, 0x10 }, [](SM8500 &, uint8_t *w, uint8_t *) { w[2] = 1; }, 6,
		  [](SM8500 &t, uint8_t *w, uint8_t *) { EXPECT_EQ(w[2], 0); EXPECT_EQ(t.reg(SM8500_PC), 0x1102); } },
		{ "DBNZ from 0", { 0x72, 0x10 }, [](SM8500 &, uint8_t *w, uint8_t *) { w[2] = 0; }, 10,
		  [](SM8500 &t, uint8_t *w, uint8_t *) { EXPECT_EQ(w[2], 0xff); EXPECT_EQ(t.reg(SM8500_PC), 0x1112); } },
		{ "BBS R,#3 taken", { 0x8b, 0x20, 0xfe }, [](SM8500 &, uint8_t *, uint8_t *m) { m[0x20] = 8; }, 10,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_PC), 0x1101); } },
		{ "JMP never", { 0x90, 0x20, 0x00 }, none, 6, [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_PC), 0x1103); } },
		{ "BR always", { 0xd8, 0x80 }, none, 8, [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_PC), 0x1082); } },
		{ "NOP F5", { 0xf5 }, none, 2, [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.m.log, ""); } },
		{ "unk 5A", { 0x5a, 0x01, 0x02 }, none, 7, [](SM8500 &t, uint8_t *, uint8_t *) {
			EXPECT_EQ(t.reg(SM8500_PC), 0x1103); EXPECT_EQ(t.m.log, "1100: unk5a\n"); } },
		{ "invalid 59", { 0x59 }, none, 2, [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.m.log, "1100: 59h: Invalid instruction\n"); } },
		{ "INCW FF", { 0x18, 0xff }, [](SM8500 &, uint8_t *, uint8_t *m) { m[0xff] = 0x12; m[0x100] = 0xff; }, 8,
		  [](SM8500 &, uint8_t *, uint8_t *m) { EXPECT_EQ(m[0xff], 0x13); EXPECT_EQ(m[0x100], 0x00); } },
		{ "SWAP [r1]", { 0x1b, 0x0d }, [](SM8500 &, uint8_t *w, uint8_t *m) { w[1] = 0x40; m[0x40] = 0x12; }, 9,
		  [](SM8500 &, uint8_t *, uint8_t *m) { EXPECT_EQ(m[0x40], 0x21); } },
		{ "EXTS RR4", { 0x2c, 0x04 }, [](SM8500 &, uint8_t *w, uint8_t *) { w[4] = 0; w[5] = 0x80; }, 6,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_RR4), 0xff80); } },
		{ "MOVM", { 0x5f, 0x20, 0xf0, 0x05 }, [](SM8500 &, uint8_t *, uint8_t *m) { m[0x20] = 0xab; }, 8,
		  [](SM8500 &, uint8_t *, uint8_t *m) { EXPECT_EQ(m[0x20], 0xa5); } },
		{ "DIV RR0,RR2", { 0x5c, 0x02, 0x00 }, [](SM8500 &, uint8_t *w, uint8_t *) { w[0] = 1; w[1] = 7; w[3] = 0x10; }, 47,
		  [](SM8500 &t, uint8_t *w, uint8_t *) { EXPECT_EQ(t.reg(SM8500_RR0), 0x0010); EXPECT_EQ(w[2], 0x07); EXPECT_EQ(t.m.log, "1100: DIV RRr,Rs!\n"); } },
		{ "ADDW RR0,#nn", { 0x69, 0x00, 0x00, 0x01 }, [](SM8500 &, uint8_t *w, uint8_t *) { w[0] = 0; w[1] = 0xff; }, 10,
		  [](SM8500 &t, uint8_t *, uint8_t *) { EXPECT_EQ(t.reg(SM8500_RR0), 0x0100); EXPECT_TRUE(t.reg(SM8500_PS1) & H); } },
	};
	for (const Decode &c : cases)
	{
		SCOPED_TRACE(c.name);
		set_reg(SM8500_SYS, 0);
		set_reg(SM8500_PS1, 0);
		m.log.clear();
		uint8_t *w = window();
		uint8_t *mem = m.ram();
		for (int i = 0; i < 16; i++)
			w[i] = 0;
		c.setup(*this, w, mem);
		for (size_t i = 0; i < c.bytes.size(); i++)
			mem[0x1100 + i] = c.bytes[i];
		m.set_pc(0x1100);
		EXPECT_EQ(step(), c.cycles);
		c.check(*this, w, mem);
	}
}

// Operations and flags: opcode applied to window byte 1 (with source s where it has
// one), PS1 before, the result and PS1 after.
struct Op
{
	const char *name;
	std::vector<uint8_t> bytes;   // at 0x1100; operands refer to r1 (R = 1) and r2 (R = 2)
	uint8_t d, s, ps_in;
	uint8_t result, ps_out;
};

TEST_F(SM8500, OperationsAndFlags)
{
	const Op ops[] = {
		{ "ADD 7F+01", { 0x41, 0x02, 0x01 }, 0x7f, 0x01, 0, 0x80, S | V | H },
		{ "ADC 7F+01 keeps SUB's V rule", { 0x43, 0x02, 0x01 }, 0x7f, 0x01, 0, 0x80, S | H },
		{ "ADD clears D", { 0x41, 0x02, 0x01 }, 0x80, 0x80, D, 0x00, C | Z | V },
		{ "ADC with carry", { 0x43, 0x02, 0x01 }, 0xff, 0x00, C, 0x00, C | Z | V | H },
		{ "SUB 00-01", { 0x42, 0x02, 0x01 }, 0x00, 0x01, 0, 0xff, C | S | H | D },
		{ "SBC with borrow", { 0x44, 0x02, 0x01 }, 0x05, 0x05, C, 0xff, C | S | H | D },
		{ "CMP 00-01 keeps D and H", { 0x40, 0x02, 0x01 }, 0x00, 0x01, 0, 0x00, C | S },
		{ "CMP equal", { 0x40, 0x02, 0x01 }, 0x33, 0x33, D | H, 0x33, Z | D | H },
		{ "AND", { 0x45, 0x02, 0x01 }, 0xf0, 0x0f, C | V | H, 0x00, Z | H },
		{ "OR", { 0x46, 0x02, 0x01 }, 0x80, 0x01, C, 0x81, S },
		{ "XOR", { 0x47, 0x02, 0x01 }, 0xff, 0xff, 0, 0x00, Z },
		{ "INC 80", { 0x08, 0x01 }, 0x80, 0, C, 0x81, C | S },
		{ "INC FF", { 0x08, 0x01 }, 0xff, 0, C, 0x00, C | Z | V },
		{ "DEC 00", { 0x09, 0x01 }, 0x00, 0, 0, 0xff, S | V },
		{ "DEC 80", { 0x09, 0x01 }, 0x80, 0, 0, 0x7f, 0 },
		{ "DEC 01", { 0x09, 0x01 }, 0x01, 0, 0, 0x00, Z },
		{ "NEG 00", { 0x01, 0x01 }, 0x00, 0, 0, 0x00, C | Z },
		{ "NEG 80", { 0x01, 0x01 }, 0x80, 0, 0, 0x80, S | V },
		{ "NEG 01", { 0x01, 0x01 }, 0x01, 0, C | Z, 0xff, S },
		{ "COM", { 0x02, 0x01 }, 0x0f, 0, V, 0xf0, S },
		{ "CLR keeps flags", { 0x00, 0x01 }, 0x5a, 0, S | V, 0x00, S | V },
		{ "RR 81", { 0x03, 0x01 }, 0x81, 0, 0, 0xc0, C | S },
		{ "RR 80", { 0x03, 0x01 }, 0x80, 0, 0, 0x40, V },
		{ "RRC 01 with C", { 0x05, 0x01 }, 0x01, 0, C, 0x80, C | S },
		{ "RL 80", { 0x04, 0x01 }, 0x80, 0, 0, 0x01, C | V },
		{ "RLC 40 with C", { 0x06, 0x01 }, 0x40, 0, C, 0x81, S | V },
		{ "SRL 81", { 0x07, 0x01 }, 0x81, 0, S | V, 0x40, C },
		{ "SRA 81", { 0x0a, 0x01 }, 0x81, 0, V, 0xc0, C | S },
		{ "SLL 41", { 0x0b, 0x01 }, 0x41, 0, 0, 0x82, S },
		{ "SWAP", { 0x0d, 0x01 }, 0x12, 0, Z, 0x21, Z },
		{ "DA 3C after add", { 0x0c, 0x01 }, 0x3c, 0, 0, 0x42, 0 },
		{ "DA 3C after sub with H", { 0x0c, 0x01 }, 0x3c, 0, D | H, 0x36, D | H },
		{ "DA A5 carries", { 0x0c, 0x01 }, 0xa5, 0, 0, 0x05, C },
		{ "DA 9A carries", { 0x0c, 0x01 }, 0x9a, 0, 0, 0x00, C | Z },
		{ "DA with C", { 0x0c, 0x01 }, 0x12, 0, C, 0x72, C },
		{ "DA sub with C and H", { 0x0c, 0x01 }, 0x99, 0, D | C | H, 0x33, D | C | H },
		{ "BTST hit", { 0x2f, 0x01, 0x10 }, 0x10, 0, Z | V, 0x10, 0 },
		{ "BTST miss", { 0x2f, 0x01, 0x01 }, 0x10, 0, 0, 0x10, Z },
		{ "BMOV from bit set", { 0x4e, 0x43, 0x01 }, 0x08, 0, Z | V, 0x08, B },
		{ "BMOV from bit clear", { 0x4e, 0x43, 0x01 }, 0x00, 0, B, 0x00, Z },
		{ "BMOV to bit", { 0x4e, 0x03, 0x01 }, 0x00, 0, B, 0x08, B },
		{ "BCMP equal", { 0x4f, 0x03, 0x01 }, 0x08, 0, B | V, 0x08, B | Z },
		{ "BAND", { 0x4f, 0x43, 0x01 }, 0x08, 0, 0, 0x08, Z },
		{ "BOR", { 0x4f, 0x83, 0x01 }, 0x08, 0, 0, 0x08, B },
		{ "BXOR", { 0x4f, 0xc3, 0x01 }, 0x08, 0, B, 0x08, Z },
		{ "COMC", { 0xfb }, 0, 0, C | Z, 0, Z },
		{ "SETC", { 0xfc }, 0, 0, 0, 0, C },
		{ "EI", { 0xfd }, 0, 0, 0, 0, I },
		{ "DI", { 0xfe }, 0, 0, I | C, 0, C },
	};
	for (const Op &o : ops)
	{
		SCOPED_TRACE(o.name);
		uint8_t *w = window();
		w[1] = o.d;
		w[2] = o.s;
		set_reg(SM8500_PS1, o.ps_in);
		for (size_t i = 0; i < o.bytes.size(); i++)
			m.ram()[0x1100 + i] = o.bytes[i];
		m.set_pc(0x1100);
		step();
		EXPECT_EQ(w[1], o.result);
		EXPECT_EQ(reg(SM8500_PS1), o.ps_out);
	}
}

TEST_F(SM8500, WordOperationsMultiplyAndDivide)
{
	struct Case { const char *name; std::vector<uint8_t> bytes; uint16_t rr0, rr2; uint8_t ps_in; uint16_t out0, out2; uint8_t ps_out; };
	const Case cases[] = {
		{ "INCW 00FF sets Z from the low byte", { 0x18, 0x00 }, 0x00ff, 0, 0, 0x0100, 0, Z },
		{ "INCW FFFF", { 0x18, 0x00 }, 0xffff, 0, C, 0x0000, 0, C | Z | V },
		{ "DECW 0100", { 0x19, 0x00 }, 0x0100, 0, Z, 0x00ff, 0, 0 },
		{ "DECW 0000", { 0x19, 0x00 }, 0x0000, 0, 0, 0xffff, 0, S | V },
		{ "ADDW overflow by SUB's rule", { 0x61, 0x02, 0x00 }, 0x7fff, 0x0001, 0, 0x8000, 0x0001, S | H },
		{ "ADCW", { 0x63, 0x02, 0x00 }, 0xffff, 0x0000, C, 0x0000, 0x0000, C | Z | V | H },
		{ "SUBW borrow", { 0x62, 0x02, 0x00 }, 0x0000, 0x0001, 0, 0xffff, 0x0001, C | S | D | H },
		{ "CMPW equal", { 0x60, 0x02, 0x00 }, 0x1234, 0x1234, H, 0x1234, 0x1234, Z | H },
		{ "ANDW zero keeps C and S", { 0x65, 0x02, 0x00 }, 0xff00, 0x00ff, C | S | V, 0x0000, 0x00ff, C | S | Z },
		{ "XORW #nn", { 0x6f, 0x00, 0x0f, 0x0f }, 0x0ff0, 0, 0, 0x00ff, 0, 0 },
		{ "MULT pair by register", { 0x4c, 0x03, 0x00 }, 0x0102, 0x0003, Z | V | C, 0x0306, 0x0003, C },
		{ "MULT pair by immediate", { 0x4d, 0x03, 0x00 }, 0x0102, 0, 0, 0x0006, 0, 0 },
		{ "MULT to zero", { 0x4d, 0x00, 0x00 }, 0x0102, 0, 0, 0x0000, 0, Z },
		{ "DIV by zero sets V", { 0x5c, 0x02, 0x00 }, 0x0107, 0x1200, Z, 0x0107, 0x1200, V },
		{ "DIV immediate", { 0x5d, 0x10, 0x00 }, 0x0107, 0x5555, 0, 0x0010, 0x5555, 0 },
		{ "DIV immediate by zero", { 0x5d, 0x00, 0x00 }, 0x0107, 0, 0, 0x0107, 0, V },
		{ "DIV to zero quotient", { 0x5d, 0x10, 0x00 }, 0x0007, 0, 0, 0x0000, 0, Z },
		{ "EXTS positive", { 0x2c, 0x00 }, 0xaa7f, 0, 0, 0x007f, 0, 0 },
	};
	for (const Case &c : cases)
	{
		SCOPED_TRACE(c.name);
		set_reg(SM8500_RR0, c.rr0);
		set_reg(SM8500_RR2, c.rr2);
		set_reg(SM8500_PS1, c.ps_in);
		for (size_t i = 0; i < c.bytes.size(); i++)
			m.ram()[0x1100 + i] = c.bytes[i];
		m.set_pc(0x1100);
		step();
		EXPECT_EQ(reg(SM8500_RR0), c.out0);
		EXPECT_EQ(reg(SM8500_RR2), c.out2);
		EXPECT_EQ(reg(SM8500_PS1), c.ps_out);
	}
}

TEST_F(SM8500, ConditionCodes)
{
	// taken[flags][code] for BR cc: the flag sets below and the sixteen codes
	struct Case { uint8_t ps; const char *taken; };
	const Case cases[] = {
		{ 0, "0000000011111111" },
		{ S, "0110010010011011" },
		{ S | V, "0000110011110011" },
		{ Z, "0011001011001101" },
		{ C, "0001000111101110" },
		{ S | V | Z | C, "0011111111000000" },
	};
	for (const Case &c : cases)
		for (int code = 0; code < 16; code++)
		{
			set_reg(SM8500_PS1, c.ps);
			code_at(0x1100, uint8_t(0xd0 + code));
			const bool taken = step() == 8;
			EXPECT_EQ(taken, c.taken[code] == '1') << "flags " << int(c.ps) << " code " << code;
			// JMP cc agrees and costs 6 either way
			code_at(0x1100, uint8_t(0x90 + code));
			EXPECT_EQ(step(), 6);
			EXPECT_EQ(reg(SM8500_PC) == 0x2000, c.taken[code] == '1');
		}
}

TEST_F(SM8500, InterruptLines)
{
	// every vector points at a handler of NOPs at 0x2000 + 2 x line
	const uint16_t vectors[8] = { 0x101c, 0x1000, 0x1002, 0x1006, 0x1008, 0x100e, 0x1012, 0x1016 };
	const uint8_t limits[8] = { 7, 7, 7, 6, 5, 4, 3, 2 };
	const uint8_t enable[8][2] = { { 0, 0 }, { 0x80, 0 }, { 0x40, 0 }, { 0x10, 0 }, { 0x08, 0 }, { 0x01, 0 }, { 0, 0x40 }, { 0, 0x10 } };
	for (int line = 0; line < 8; line++)
		poke(vectors[line], { 0x20, uint8_t(2 * line) });
	for (int i = 0; i < 0x100; i++)
		m.ram()[0x2000 + i] = 0xf2;
	for (int line = 0; line < 8; line++)
		for (int prio = 0; prio < 8; prio++)
			for (int ie = 0; ie < 2; ie++)
				for (int ibit = 0; ibit < 2; ibit++)
				{
					set_reg(SM8500_IE0, ie ? enable[line][0] : 0);
					set_reg(SM8500_IE1, ie ? enable[line][1] : 0);
					set_reg(SM8500_IR0, 0);
					set_reg(SM8500_IR1, 0);
					set_reg(SM8500_PS0, uint8_t(prio));
					set_reg(SM8500_PS1, ibit ? I : 0);
					set_reg(SM8500_SYS, 0x40);
					set_reg(SM8500_SP, 0x3000);
					code_at(0x1100, 0xf2);
					m.set_input_line(line, 1);
					// the request bit is set at once, and stays whether or not the line is taken
					const int64_t request = line == 0 ? 0 : enable[line][0] | enable[line][1];
					EXPECT_EQ(reg(SM8500_IR0) | reg(SM8500_IR1), request);
					EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + line), 1 << line);
					EXPECT_EQ(step(), 2);
					const bool take = line == 0 || (ie && ibit && prio <= limits[line]);
					EXPECT_EQ(reg(SM8500_PC), take ? 0x2001 + 2 * line : 0x1101) << line << " " << prio << ie << ibit;
					EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + line), 0);
					if (take)
					{
						EXPECT_EQ(m.ram()[0x2fff], 0x00);              // PC low (before the NOP)
						EXPECT_EQ(m.ram()[0x2ffe], 0x11);              // PC high
						EXPECT_EQ(m.ram()[0x2ffd], ibit ? I : 0);      // PS1
						EXPECT_EQ(reg(SM8500_PS1) & I, 0);
					}
					EXPECT_EQ(reg(SM8500_IR0) | reg(SM8500_IR1), request);
				}
}

TEST_F(SM8500, TwoLinesInOnePassAndHalts)
{
	poke(0x1000, { 0x20, 0x00 });
	poke(0x2000, { 0xf2, 0xf2 });
	set_reg(SM8500_IE0, 0x90);
	set_reg(SM8500_PS1, I);
	set_reg(SM8500_SP, 0x80);
	code_at(0x1100, 0xf1);                 // HALT
	EXPECT_EQ(step(), 2);
	// halted: 4 cycles a step, the halt callback told each time
	EXPECT_EQ(m.run_cycles(10), 12);
	EXPECT_EQ(halt_calls, 12);
	m.set_input_line(1, 1);
	m.set_input_line(3, 1);
	EXPECT_EQ(step(), 2);                  // woken, line 1 taken, first handler NOP run
	EXPECT_EQ(reg(SM8500_PC), 0x2001);
	EXPECT_EQ(m.get_info(CPUINFO_INT_INPUT_STATE + 3), 0);   // line 3 failed on I and was dropped
	EXPECT_EQ(reg(SM8500_IR0), 0x90);
	EXPECT_EQ(cycle_sum, 2 + 12 + 2);
	// clearing a line clears its request bit too
	m.set_input_line(3, 1);
	m.set_input_line(3, 0);
	EXPECT_EQ(reg(SM8500_IR0) & 0x10, 0);
}

TEST_F(SM8500, BurnRoundsUpToFour)
{
	struct Case { int burn, taken; };
	const Case cases[] = { { 1, 4 }, { 4, 4 }, { 5, 8 }, { 8, 8 }, { 0, 0 }, { -3, 0 } };
	cpu_info_value info;
	sm8500_info(CPUINFO_PTR_BURN, &info);
	const cpu_burn_func burn = reinterpret_cast<cpu_burn_func>(info.f);
	for (const Case &c : cases)
	{
		sm8500_icount = 100;
		burn(c.burn);
		EXPECT_EQ(sm8500_icount, 100 - c.taken) << c.burn;
	}
}

TEST_F(SM8500, ChecksumProgramMatchesTheHost)
{
	const uint8_t program[] = {
		0x78, 0x20, 0x00,      // MOVW RR0,#2000
		0xc2, 0x10,            // MOV r2,#16
		0xc4, 0x00,            // MOV r4,#0
		0x38, 0x58,            // loop: MOV r3,(RR0)+
		0x11, 0x23,            // ADD r4,r3
		0x04, 0x04,            // RL r4
		0x72, 0xf8,            // DBNZ r2,loop
		0xf1,                  // HALT
	};
	m.load(0x1020, program, sizeof(program));
	m.set_pc(0x1020);
	uint8_t sum = 0;
	for (int i = 0; i < 16; i++)
	{
		const uint8_t b = uint8_t(i * 29 + 7);
		m.ram()[0x2000 + i] = b;
		sum = uint8_t(sum + b);
		sum = uint8_t(sum << 1 | sum >> 7);
	}
	int cycles = 0;
	while (reg(SM8500_PC) != 0x1030)
		cycles += step();
	EXPECT_EQ(window()[4], sum);
	EXPECT_EQ(reg(SM8500_RR0), 0x2010);
	EXPECT_EQ(cycles, 6 + 4 + 4 + 16 * (13 + 5 + 4) + 15 * 10 + 6 + 2);
}

TEST(SM8500Machine, SecondInstanceIsRefused)
{
	cpuintrf_set_type_info(CPU_SM8500, sm8500_info);
	flat_machine m(CPU_SM8500, 2);
	EXPECT_FATAL(m, m.start(), "only one SM8500 per machine");
}

TEST(SM8500Machine, OneInstancePerMachineInTurn)
{
	cpuintrf_set_type_info(CPU_SM8500, sm8500_info);
	for (int i = 0; i < 2; i++)
	{
		flat_machine m(CPU_SM8500);
		m.start();
		EXPECT_EQ(m.reg(SM8500_PC), 0x1020);
		EXPECT_TRUE(m.cpu_state_items().empty());
		m.stop();
	}
}

}   // namespace
