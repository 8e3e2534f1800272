// The Saturn: info answers and reset, a small program from reset, the decoding tree as
// one table of prefix paths with their costs, every field operation against a
// digit-by-digit model, the return stack, configuration callbacks and two CPUs'
// separate contexts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cpu/saturn/saturn.h"
#include "cpuintrf.h"
#include "flatmachine.h"

namespace {

typedef void (*context_func)(void *);

class Saturn : public ::testing::Test
{
protected:
	explicit Saturn(int cpus = 1, const void *config = nullptr) : m(CPU_SATURN, cpus, config)
	{
		cpuintrf_set_type_info(CPU_SATURN, saturn_get_info);
		m.start();
	}
	// Nibbles written one per byte from the address; the PC is put there.
	void code(uint32_t a, const std::vector<uint8_t> &nibbles, int cpunum = 0)
	{
		for (uint8_t n : nibbles)
			m.ram(cpunum)[a++] = n;
	}
	void at(uint32_t a, const std::vector<uint8_t> &nibbles, int cpunum = 0)
	{
		code(a, nibbles, cpunum);
		m.set_pc(a, cpunum);
	}
	// Reads and changes the whole register record of a CPU.
	saturn_regs regs(int cpunum = 0)
	{
		saturn_regs r;
		cpuintrf_push_context(cpunum);
		ctx(CPUINFO_PTR_GET_CONTEXT)(&r);
		cpuintrf_pop_context();
		return r;
	}
	void edit(const std::function<void(saturn_regs &)> &change, int cpunum = 0)
	{
		cpuintrf_push_context(cpunum);
		saturn_regs r;
		ctx(CPUINFO_PTR_GET_CONTEXT)(&r);
		change(r);
		ctx(CPUINFO_PTR_SET_CONTEXT)(&r);
		cpuintrf_pop_context();
	}
	static context_func ctx(uint32_t sel)
	{
		cpu_info_value v;
		v.f = nullptr;
		saturn_get_info(sel, &v);
		return reinterpret_cast<context_func>(v.f);
	}
	int step(int cpunum = 0) { return m.run_cycles(1, cpunum); }
	std::string text(uint32_t sel) { return cpunum_get_info_string(0, sel); }
	flat_machine m;
};

TEST_F(Saturn, InfoAnswers)
{
	EXPECT_EQ(cputype_get_info_int(CPU_SATURN, CPUINFO_INT_CONTEXT_SIZE), int64_t(sizeof(saturn_regs)));
	EXPECT_EQ(cputype_get_info_int(CPU_SATURN, CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_PROGRAM), 20);
	EXPECT_EQ(cputype_get_info_int(CPU_SATURN, CPUINFO_INT_MAX_INSTRUCTION_BYTES), 20);
	EXPECT_EQ(cputype_get_info_int(CPU_SATURN, CPUINFO_INT_MAX_CYCLES), 21);
	EXPECT_STREQ(cputype_get_info_string(CPU_SATURN, CPUINFO_STR_NAME), "Saturn");
	EXPECT_STREQ(cputype_get_info_string(CPU_SATURN, CPUINFO_STR_CORE_VERSION), "1.0alpha");
	EXPECT_EQ(cputype_get_info_fct(CPU_SATURN, CPUINFO_PTR_BURN), nullptr);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "..");
	edit([](saturn_regs &r) { r.reg[SATURN_REG_A] = 0x1122334455667788ull; r.rstk[2] = 0x12345; });
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + SATURN_A), "A: 55667788 11223344");
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + SATURN_RSTK2), "RSTK2:12345");
	EXPECT_EQ(m.reg(SATURN_RSTK2), 0x12345);
	at(0x100, { 0, 5 });   // SETDEC
	step();
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "D.");
}

TEST_F(Saturn, ResetKeepsRegistersAndClearsPcAndDepth)
{
	edit([](saturn_regs &r) { r.reg[SATURN_REG_A] = 0x42; r.reg[0] = 7; r.p = 9; r.st = 0x1234; r.rstk[0] = 0x555; r.stack_depth = 3; r.pc = 0x777; });
	m.reset_cpu();
	const saturn_regs r = regs();
	EXPECT_EQ(r.pc, 0u);
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0);
	EXPECT_EQ(r.reg[SATURN_REG_A], 0x42u);
	EXPECT_EQ(r.reg[0], 7u);
	EXPECT_EQ(r.p, 9);
	EXPECT_EQ(r.st, 0x1234);
	EXPECT_EQ(r.rstk[0], 0x555u);
}

// From reset: LC(5) 12345 into C, D0=(5) 00200, DAT0=C (A field), GOSUB to a routine that
// adds C to itself and returns, A=DAT0, then loop forever on GOTO -1.
TEST_F(Saturn, SmallProgramFromReset)
{
	code(0x00000, {
		2, 0,                       // 00 P=0
		3, 4, 5, 4, 3, 2, 1,        // 02 LC(5) 12345
		1, 0xb, 0, 0, 2, 0, 0,      // 09 D0=(5) 00200
		1, 4, 4,                    // 10 DAT0=C A
		7, 8, 0, 0,                 // 13 GOSUB +8 -> 0x1f
		1, 4, 2,                    // 17 A=DAT0 A
		6, 0xf, 0xf, 0xf,           // 1a GOTO -1 (loops on itself)
	});
	code(0x0001f, { 0xc, 6, 0, 1 });    // 1f C=C+C (A field); RTN
	m.reset_cpu();
	int64_t cycles = m.run_until([](flat_machine &fm) { return fm.reg(SATURN_PC) == 0x1a; }, 1000, 1);
	EXPECT_GT(cycles, 0);
	const saturn_regs r = regs();
	EXPECT_EQ(r.reg[SATURN_REG_C] & 0xfffff, 0x2468au);
	EXPECT_EQ(r.reg[SATURN_REG_A] & 0xfffff, 0x12345u);
	EXPECT_EQ(r.d[0], 0x200u);
	for (int i = 0; i < 5; i++)
		EXPECT_EQ(m.ram()[0x200 + i], 5 - i) << i;
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 0);
	// GOTO -1 from 0x1b: to the offset field's address - 1 = 0x1a
	EXPECT_EQ(step(), 22);
	EXPECT_EQ(m.reg(SATURN_PC), 0x1a);
}

// The decoding tree: each prefix path from 0x100 with its full cost and the PC after it
// (-1: the instruction jumps or returns, checked elsewhere). A byte above 15 in an opcode
// position ends the instruction after the nibbles fetched so far.
struct path { std::vector<uint8_t> nibbles; int cycles; int length; };

const path paths[] =
{
	{ { 0x10 }, 3, 1 },
	{ { 0, 4 }, 6, 2 }, { { 0, 5 }, 6, 2 }, { { 0, 6 }, 6, 2 }, { { 0, 7 }, 6, 2 },
	{ { 0, 8 }, 6, 2 }, { { 0, 9 }, 6, 2 }, { { 0, 0xa }, 6, 2 }, { { 0, 0xb }, 6, 2 },
	{ { 0, 0xc }, 6, 2 }, { { 0, 0xd }, 6, 2 }, { { 0, 0x10 }, 6, 2 },
	{ { 0, 0xe, 7, 0 }, 12 + 32, 4 }, { { 0, 0xe, 0xf, 8 }, 12 + 10, 4 }, { { 0, 0xe, 9, 0 }, 12, 4 },
	{ { 0, 0xe, 0x10 }, 9, 3 },
	{ { 1, 0, 0 }, 41, 3 }, { { 1, 1, 0xc }, 41, 3 }, { { 1, 2, 4 }, 41, 3 }, { { 1, 0, 5 }, 9, 3 }, { { 1, 2, 0xf }, 9, 3 },
	{ { 1, 3, 0 }, 9, 3 }, { { 1, 3, 0xf }, 9, 3 },
	{ { 1, 4, 0 }, 9 + 25, 3 }, { { 1, 4, 8 }, 9 + 10, 3 }, { { 1, 4, 0x10 }, 9, 3 },
	{ { 1, 5, 0, 7 }, 12 + 80, 4 }, { { 1, 5, 8, 3 }, 12 + 20, 4 }, { { 1, 5, 0, 9 }, 12, 4 }, { { 1, 5, 0x10 }, 9, 3 },
	{ { 1, 6, 0 }, 9, 3 }, { { 1, 7, 0 }, 9, 3 }, { { 1, 8, 0 }, 9, 3 }, { { 1, 0xc, 0 }, 9, 3 },
	{ { 1, 9, 1, 2 }, 12, 4 }, { { 1, 0xa, 1, 2, 3, 4 }, 18, 6 }, { { 1, 0xb, 1, 2, 3, 4, 5 }, 21, 7 },
	{ { 1, 0xd, 1, 2 }, 12, 4 }, { { 1, 0xe, 1, 2, 3, 4 }, 18, 6 }, { { 1, 0xf, 1, 2, 3, 4, 5 }, 21, 7 },
	{ { 1, 0x10 }, 6, 2 },
	{ { 2, 5 }, 6, 2 },
	{ { 3, 2, 1, 2, 3 }, 6 + 9, 5 },
	{ { 4, 3, 0 }, 19, 4 }, { { 5, 2, 0 }, 9, 3 },   // carry is 1 below: GOC jumps, GONC falls through
	{ { 8, 0, 0 }, 9, 3 }, { { 8, 0, 1 }, 9, 3 }, { { 8, 0, 2 }, 9, 3 }, { { 8, 0, 3 }, 9, 3 },
	{ { 8, 0, 4 }, 9, 3 }, { { 8, 0, 5 }, 9, 3 }, { { 8, 0, 6 }, 9, 3 }, { { 8, 0, 7 }, 9, 3 },
	{ { 8, 0, 8, 0 }, 12, 4 }, { { 8, 0, 8, 1, 0 }, 15, 5 }, { { 8, 0, 8, 2, 0, 7 }, 15 + 3, 6 },
	{ { 8, 0, 8, 3 }, 12, 4 }, { { 8, 0, 8, 4, 1 }, 15, 5 }, { { 8, 0, 8, 5, 1 }, 15, 5 },
	{ { 8, 0, 8, 6, 1, 0x2, 0 }, 21, 7 }, { { 8, 0, 8, 8, 1 }, 15, 5 }, { { 8, 0, 8, 9, 1 }, 15, 5 },
	{ { 8, 0, 8, 0xd }, 12, 4 }, { { 8, 0, 8, 0xf }, 12, 4 }, { { 8, 0, 8, 0x10 }, 12, 4 },
	{ { 8, 0, 9 }, 9, 3 }, { { 8, 0, 0xa }, 9, 3 }, { { 8, 0, 0xb }, 9, 3 }, { { 8, 0, 0xe }, 9, 3 },
	{ { 8, 0, 0xc, 3 }, 12, 4 }, { { 8, 0, 0xd, 3 }, 12, 4 }, { { 8, 0, 0xf, 3 }, 12, 4 }, { { 8, 0, 0x10 }, 9, 3 },
	{ { 8, 1, 0 }, 41, 3 }, { { 8, 1, 7 }, 41, 3 },
	{ { 8, 1, 8, 0xf, 0, 3 }, 18 + 10, 6 }, { { 8, 1, 8, 0xf, 4, 3 }, 18, 6 }, { { 8, 1, 8, 9, 0, 3 }, 18, 6 },
	{ { 8, 1, 9, 0xf, 1 }, 17 + 10, 5 }, { { 8, 1, 9, 0xf, 4 }, 15, 5 },
	{ { 8, 1, 0xa, 7, 0, 2 }, 18 + 32, 6 }, { { 8, 1, 0xa, 7, 3, 2 }, 18, 6 }, { { 8, 1, 0xa, 7, 0, 5 }, 18, 6 },
	{ { 8, 1, 0xb, 0 }, 12, 4 }, { { 8, 1, 0xb, 4 }, 12, 4 }, { { 8, 1, 0xb, 0x10 }, 12, 4 },
	{ { 8, 1, 0xc }, 13, 3 }, { { 8, 1, 0x10 }, 9, 3 },
	{ { 8, 2, 1 }, 9, 3 }, { { 8, 4, 1 }, 9, 3 }, { { 8, 5, 1 }, 9, 3 },
	{ { 8, 6, 1, 2, 0 }, 15, 5 }, { { 8, 8, 9, 2, 0 }, 15, 5 },   // P is 9 below: ?P#9 fails, ?ST=0 1 holds only when ST bit 1 is 1
	{ { 8, 0xa, 0x10 }, 9, 3 }, { { 8, 0x10 }, 6, 2 },
	{ { 9, 0, 0x10 }, 9, 3 }, { { 9, 0x10 }, 6, 2 },
	{ { 0xa, 0, 0x10 }, 9, 3 }, { { 0xa, 7, 0 }, 9 + 32, 3 }, { { 0xa, 0xf, 0 }, 9 + 32, 3 }, { { 0xa, 0xb, 4 }, 9 + 6, 3 },
	{ { 0xa, 0, 0 }, 11, 3 }, { { 0xa, 8, 0 }, 11, 3 }, { { 0xb, 0xc, 0xc }, 9 + 2, 3 },
	{ { 0xc, 0 }, 16, 2 }, { { 0xd, 0xd }, 16, 2 }, { { 0xe, 0 }, 16, 2 }, { { 0xf, 0xf }, 16, 2 }, { { 0xc, 0x10 }, 6, 2 },
};

TEST_F(Saturn, DecodingTreePaths)
{
	for (const path &p : paths)
	{
		edit([](saturn_regs &r) { r.carry = 1; r.p = 9; r.st = 0; r.d[0] = 0x400; r.d[1] = 0x500; });
		std::vector<uint8_t> nib = p.nibbles;
		nib.resize(nib.size() + 8, 0);
		at(0x100, nib);
		std::string name;
		for (uint8_t n : p.nibbles)
			name += std::to_string(n) + " ";
		EXPECT_EQ(step(), p.cycles) << name;
		EXPECT_EQ(m.reg(SATURN_PC), 0x100 + p.length) << name;
	}
}

TEST_F(Saturn, JumpsCallsAndReturns)
{
	struct jump_case { std::vector<uint8_t> nibbles; uint32_t carry; int cycles; uint32_t pc; int depth; };
	const jump_case cases[] =
	{
		{ { 4, 0, 0 }, 1, 19, 0x777, -1 },          // RTNC taken
		{ { 4, 0, 0 }, 0, 9, 0x103, 0 },
		{ { 4, 0x0, 0x1 }, 1, 19, 0x111, 0 },       // GOC +16 from the offset field
		{ { 5, 0xe, 0xf }, 0, 19, 0xff, 0 },        // GONC -2
		{ { 6, 0, 0, 8 }, 0, 22, 0x101 - 0x800 + 0x100000, 0 },  // GOTO -2048, masked to 20 bits
		{ { 7, 0, 1, 0 }, 0, 12, 0x114, 1 },        // GOSUB +16 after the instruction
		{ { 8, 0xc, 0, 0, 0, 1 }, 0, 28, 0x1102, 0 },
		{ { 8, 0xd, 5, 4, 3, 2, 1 }, 0, 31, 0x12345, 0 },
		{ { 8, 0xe, 0, 1, 0, 0 }, 0, 18, 0x116, 1 },
		{ { 8, 0xf, 5, 4, 3, 2, 1 }, 0, 21, 0x12345, 1 },
		{ { 0, 0 }, 0, 6, 0x777, -1 }, { { 0, 1 }, 0, 6, 0x777, -1 }, { { 0, 0xf }, 0, 6, 0x777, -1 },
		{ { 8, 1, 0xb, 2 }, 0, 12, 0xabcde, 0 },    // PC=A
		{ { 8, 0, 8, 0xc }, 0, 27, 0x54321, 0 },    // PC=(A): nibbles at 0xabcde
	};
	for (const jump_case &c : cases)
	{
		edit([&](saturn_regs &r) { r.carry = c.carry; r.stack_depth = 0; r.rstk[0] = 0x777; r.reg[SATURN_REG_A] = 0xabcde; r.hst = 0; });
		std::vector<uint8_t> nib = c.nibbles;
		nib.resize(nib.size() + 4, 0);
		at(0x100, nib);
		if (c.nibbles == std::vector<uint8_t>{ 8, 0, 8, 0xc })
		{
			edit([](saturn_regs &r) { r.reg[SATURN_REG_A] = 0x00300; });
			code(0x300, { 1, 2, 3, 4, 5 });
		}
		EXPECT_EQ(step(), c.cycles) << int(c.nibbles[0]);
		EXPECT_EQ(uint32_t(m.reg(SATURN_PC)), c.pc) << int(c.nibbles[0]);
		EXPECT_EQ(m.get_info(CPUINFO_INT_SP), c.depth) << int(c.nibbles[0]);
	}
	// RTNSXM sets HST bit 0; RTNSC / RTNCC set and clear carry
	at(0x100, { 0, 0 });
	step();
	EXPECT_EQ(regs().hst, 1u);
	at(0x100, { 0, 2 });
	step();
	EXPECT_EQ(regs().carry, 1u);
}

TEST_F(Saturn, ReturnStackKeepsEightEntries)
{
	for (int i = 1; i <= 9; i++)
	{
		edit([&](saturn_regs &r) { r.reg[SATURN_REG_C] = uint64_t(i); });
		at(0x100, { 0, 6 });   // RSTK=C
		step();
	}
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), 9);
	saturn_regs r = regs();
	for (int i = 0; i < 8; i++)
		EXPECT_EQ(r.rstk[i], uint32_t(9 - i));   // the first push (1) is lost
	for (int i = 0; i < 8; i++)
	{
		at(0x100, { 0, 7 });   // C=RSTK
		step();
		EXPECT_EQ(regs().reg[SATURN_REG_C] & 0xfffff, uint64_t(9 - i));
	}
	m.set_info(CPUINFO_INT_SP, 0);
	for (int i = 0; i < 9; i++)
	{
		edit([](saturn_regs &r) { r.reg[SATURN_REG_C] = 0xffffffffffffffffull; });
		at(0x100, { 0, 7 });
		step();
		EXPECT_EQ(regs().reg[SATURN_REG_C], 0xfffffffffff00000ull);   // pops 0 into the A field only
	}
	EXPECT_EQ(m.get_info(CPUINFO_INT_SP), -9);
}

TEST_F(Saturn, StatusPointerAndDataPointerInstructions)
{
	struct sys_case { std::vector<uint8_t> nibbles; std::function<void(saturn_regs &)> before; std::function<void(const saturn_regs &)> check; };
	const sys_case cases[] =
	{
		{ { 0, 0xc }, [](saturn_regs &r) { r.p = 15; }, [](const saturn_regs &r) { EXPECT_EQ(r.p, 0); EXPECT_EQ(r.carry, 1u); } },
		{ { 0, 0xc }, [](saturn_regs &r) { r.p = 3; r.carry = 1; }, [](const saturn_regs &r) { EXPECT_EQ(r.p, 4); EXPECT_EQ(r.carry, 0u); } },
		{ { 0, 0xd }, [](saturn_regs &r) { r.p = 0; }, [](const saturn_regs &r) { EXPECT_EQ(r.p, 15); EXPECT_EQ(r.carry, 1u); } },
		{ { 3, 3, 1, 2, 3, 4 }, [](saturn_regs &r) { r.p = 14; r.reg[SATURN_REG_C] = 0; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0x2100000000000043ull); EXPECT_EQ(r.p, 14); } },
		{ { 8, 0, 8, 2, 0, 9 }, [](saturn_regs &r) { r.p = 2; r.reg[SATURN_REG_A] = 0; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_A], 0x900u); } },
		{ { 0, 8 }, [](saturn_regs &r) { r.st = 0xffff; }, [](const saturn_regs &r) { EXPECT_EQ(r.st, 0); } },
		{ { 0, 9 }, [](saturn_regs &r) { r.st = 0xf123; r.reg[SATURN_REG_C] = 0xffff; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0xf123u); } },
		{ { 0, 0xa }, [](saturn_regs &r) { r.st = 0xa000; r.reg[SATURN_REG_C] = 0xf456; }, [](const saturn_regs &r) { EXPECT_EQ(r.st, 0xa456); } },
		{ { 0, 0xb }, [](saturn_regs &r) { r.st = 0xa123; r.reg[SATURN_REG_C] = 0xf456; }, [](const saturn_regs &r) { EXPECT_EQ(r.st, 0xa456); EXPECT_EQ(r.reg[SATURN_REG_C], 0xf123u); } },
		{ { 1, 6, 0xf }, [](saturn_regs &r) { r.d[0] = 0xffff5; }, [](const saturn_regs &r) { EXPECT_EQ(r.d[0], 5u); EXPECT_EQ(r.carry, 1u); } },
		{ { 1, 0xc, 1 }, [](saturn_regs &r) { r.d[1] = 1; }, [](const saturn_regs &r) { EXPECT_EQ(r.d[1], 0xfffffu); EXPECT_EQ(r.carry, 1u); } },
		{ { 1, 8, 1 }, [](saturn_regs &r) { r.d[0] = 5; r.carry = 1; }, [](const saturn_regs &r) { EXPECT_EQ(r.d[0], 3u); EXPECT_EQ(r.carry, 0u); } },
		{ { 1, 0xa, 1, 2, 3, 4 }, [](saturn_regs &r) { r.d[0] = 0x9abcd; }, [](const saturn_regs &r) { EXPECT_EQ(r.d[0], 0x94321u); } },
		{ { 1, 0xd, 1, 2 }, [](saturn_regs &r) { r.d[1] = 0x9abcd; }, [](const saturn_regs &r) { EXPECT_EQ(r.d[1], 0x9ab21u); } },
		{ { 1, 3, 2 }, [](saturn_regs &r) { r.d[0] = 0x11111; r.reg[SATURN_REG_A] = 0x1234567899ull; }, [](const saturn_regs &r) { EXPECT_EQ(r.d[0], 0x67899u); EXPECT_EQ(r.reg[SATURN_REG_A], 0x1234511111ull); } },
		{ { 1, 3, 0xc }, [](saturn_regs &r) { r.d[0] = 0x50000; r.reg[SATURN_REG_C] = 0x98765; }, [](const saturn_regs &r) { EXPECT_EQ(r.d[0], 0x58765u); } },
		{ { 8, 2, 5 }, [](saturn_regs &r) { r.hst = 0xf; }, [](const saturn_regs &r) { EXPECT_EQ(r.hst, 0xau); } },
		{ { 8, 3, 0, 0, 0 }, [](saturn_regs &r) { r.hst = 0xf; r.carry = 0; r.rstk[0] = 0x333; }, [](const saturn_regs &r) { EXPECT_EQ(r.pc, 0x333u); } },  // mask 0 always holds
		{ { 8, 5, 0xf }, [](saturn_regs &r) { r.st = 0; }, [](const saturn_regs &r) { EXPECT_EQ(r.st, 0x8000); } },
		{ { 8, 0, 0xc, 2 }, [](saturn_regs &r) { r.p = 7; r.reg[SATURN_REG_C] = 0; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0x700u); } },
		{ { 8, 0, 0xf, 1 }, [](saturn_regs &r) { r.p = 7; r.reg[SATURN_REG_C] = 0x30; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0x70u); EXPECT_EQ(r.p, 3); } },
		{ { 8, 0, 9 }, [](saturn_regs &r) { r.p = 3; r.reg[SATURN_REG_C] = 0xffffcull; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0u); EXPECT_EQ(r.carry, 1u); } },
		{ { 8, 0, 6 }, [](saturn_regs &r) { r.reg[SATURN_REG_C] = 0x4242; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0x4242u); } },   // no id callback
		{ { 8, 0, 8, 9, 0xf }, [](saturn_regs &r) { r.reg[SATURN_REG_C] = 0; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0x8000u); } },
		{ { 8, 1, 0xb, 5 }, [](saturn_regs &r) { r.reg[SATURN_REG_C] = 0xfff00000ull; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_C], 0xfff00104ull); } },
		{ { 8, 1, 0xb, 6 }, [](saturn_regs &r) { r.reg[SATURN_REG_A] = 0x200; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_A], 0x104u); EXPECT_EQ(r.pc, 0x200u); } },
		{ { 1, 0, 0xa }, [](saturn_regs &r) { r.reg[SATURN_REG_C] = 0x1234; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[2], 0x1234u); } },
		{ { 1, 2, 1 }, [](saturn_regs &r) { r.reg[SATURN_REG_A] = 1; r.reg[1] = 2; }, [](const saturn_regs &r) { EXPECT_EQ(r.reg[SATURN_REG_A], 2u); EXPECT_EQ(r.reg[1], 1u); } },
	};
	int n = 0;
	for (const sys_case &c : cases)
	{
		edit(c.before);
		std::vector<uint8_t> nib = c.nibbles;
		nib.resize(nib.size() + 4, 0);
		at(0x100, nib);
		step();
		SCOPED_TRACE(n++);
		c.check(regs());
	}
}

TEST_F(Saturn, MemoryTransfersAndDataHook)
{
	edit([](saturn_regs &r) { r.d[1] = 0x300; r.reg[SATURN_REG_C] = 0x123456789abcdef0ull; r.p = 2; });
	at(0x100, { 1, 5, 5, 0 });    // DAT1=C field P (nibble 2 to D1 + 0)
	EXPECT_EQ(step(), 17);
	EXPECT_EQ(m.ram()[0x300], 0xe);
	at(0x100, { 1, 5, 0xd, 3 });  // DAT1=C 4 nibbles
	EXPECT_EQ(step(), 32);
	EXPECT_EQ(m.ram()[0x300], 0x0);
	EXPECT_EQ(m.ram()[0x303], 0xd);
	m.ram()[0x310] = 0xa7;        // a load keeps only the low nibble
	m.ram()[0x311] = 0x03;
	edit([](saturn_regs &r) { r.d[0] = 0x310; r.reg[SATURN_REG_A] = 0xfffff; });
	at(0x100, { 1, 4, 0xa });     // A=DAT0 B field
	EXPECT_EQ(step(), 19);
	EXPECT_EQ(regs().reg[SATURN_REG_A], 0xfff37u);
}

// --- the field operations against a digit model ---------------------------------------

struct model
{
	uint64_t a, b;
	uint32_t carry, hst;
};

unsigned dg(uint64_t v, int i) { return unsigned(v >> (4 * i)) & 15; }
void put(uint64_t &v, int i, unsigned d) { v = (v & ~(uint64_t(15) << (4 * i))) | (uint64_t(d & 15) << (4 * i)); }

enum op_kind { ADD, DOUBLE, BADD, DEC, CLR, COPY, BCOPY, EXCH, SUB, INC, BSUB, RSUB, SL, SR, NEG2, NEG1, AND, OR, TEQ, TNE, TZ, TNZ, TGT, TLT, TGE, TLE, ADDK, SUBK, SRB };

// A on the left, B on the right, as the instruction tables pair them for index 0 / 4.
int model_op(op_kind k, model &s, int begin, int count, bool afield_group)
{
	uint64_t &a = s.a, &b = s.b;
	int digits = count;
	auto addsub = [&](uint64_t &dst, uint64_t x, uint64_t y, bool sub) {
		int c = 0;
		for (int i = begin; i < begin + count; i++)
		{
			int d = sub ? int(dg(x, i)) - int(dg(y, i)) - c : int(dg(x, i)) + int(dg(y, i)) + c;
			c = sub ? d < 0 : d > 15;
			put(dst, i, unsigned(d + 16));
		}
		s.carry = c;
	};
	auto step_const = [&](uint64_t &dst, int value, bool sub, bool count_all) {
		int c = value, n = 0;
		for (int i = begin; i < begin + count && c; i++, n++)
		{
			int d = sub ? int(dg(dst, i)) - c : int(dg(dst, i)) + c;
			c = 0;
			while (d < 0) { d += 16; c++; }
			while (d > 15) { d -= 16; c++; }
			put(dst, i, unsigned(d));
		}
		s.carry = c != 0;
		if (!count_all)
			digits = n;
	};
	auto compare = [&](uint64_t x, uint64_t y) {
		int eq = 0;
		for (int i = begin + count - 1; i >= begin; i--, eq++)
			if (dg(x, i) != dg(y, i))
				return std::pair<int, int>(dg(x, i) > dg(y, i) ? 1 : -1, eq);
		return std::pair<int, int>(0, eq);
	};
	switch (k)
	{
		case ADD: addsub(a, a, b, false); break;
		case DOUBLE: addsub(a, a, a, false); break;
		case BADD: addsub(b, b, a, false); break;
		case DEC: step_const(a, 1, true, false); break;
		case CLR: for (int i = begin; i < begin + count; i++) put(a, i, 0); break;
		case COPY: for (int i = begin; i < begin + count; i++) put(a, i, dg(b, i)); break;
		case BCOPY: for (int i = begin; i < begin + count; i++) put(b, i, dg(a, i)); break;
		case EXCH: { uint64_t a0 = a; for (int i = begin; i < begin + count; i++) { put(a, i, dg(b, i)); put(b, i, dg(a0, i)); } break; }
		case SUB: addsub(a, a, b, true); break;
		case INC: step_const(a, 1, false, false); break;
		case BSUB: addsub(b, b, a, true); break;
		case RSUB: addsub(a, b, a, true); break;
		case SL: for (int i = begin + count - 1; i > begin; i--) put(a, i, dg(a, i - 1)); put(a, begin, 0); break;
		case SR:
			if (dg(a, begin)) s.hst |= 4;
			for (int i = begin; i < begin + count - 1; i++) put(a, i, dg(a, i + 1));
			put(a, begin + count - 1, 0);
			break;
		case NEG2: { uint64_t z = 0; bool nz = false; for (int i = begin; i < begin + count; i++) nz |= dg(a, i) != 0; addsub(a, z, a, true); s.carry = nz; break; }
		case NEG1: for (int i = begin; i < begin + count; i++) put(a, i, 15 - dg(a, i)); s.carry = 0; break;
		case AND: for (int i = begin; i < begin + count; i++) put(a, i, dg(a, i) & dg(b, i)); break;
		case OR: for (int i = begin; i < begin + count; i++) put(a, i, dg(a, i) | dg(b, i)); break;
		case TEQ: case TNE: case TGT: case TLT: case TGE: case TLE: case TZ: case TNZ:
		{
			auto r = compare(a, (k == TZ || k == TNZ) ? 0 : b);
			digits = r.second;
			const bool res[] = { r.first == 0, r.first != 0, r.first == 0, r.first != 0, r.first > 0, r.first < 0, r.first >= 0, r.first <= 0 };
			s.carry = res[k - TEQ];
			break;
		}
		case ADDK: step_const(a, 5, false, true); break;
		case SUBK: step_const(a, 5, true, true); break;
		case SRB:
		{
			unsigned in = 0;
			for (int i = begin + count - 1; i >= begin; i--) { unsigned v = dg(a, i); put(a, i, (v >> 1) | (in << 3)); in = v & 1; }
			if (in) s.hst |= 4;
			break;
		}
	}
	(void)afield_group;
	return digits;
}

// Encodings on the field selector f (0-7 or 15 for A): nibbles and the cost.
struct encoding { std::vector<uint8_t> nib; int cost; bool test; };

encoding encode(op_kind k, int f, int digits)
{
	const bool af = f == 15;
	static const struct { op_kind k; int group; bool high; int x; } grid[] =
	{
		{ ADD, 0xa, false, 0 }, { DOUBLE, 0xa, false, 4 }, { BADD, 0xa, false, 8 }, { DEC, 0xa, false, 12 },
		{ CLR, 0xa, true, 0 }, { COPY, 0xa, true, 4 }, { BCOPY, 0xa, true, 8 }, { EXCH, 0xa, true, 12 },
		{ SUB, 0xb, false, 0 }, { INC, 0xb, false, 4 }, { BSUB, 0xb, false, 8 }, { RSUB, 0xb, false, 12 },
		{ SL, 0xb, true, 0 }, { SR, 0xb, true, 4 }, { NEG2, 0xb, true, 8 }, { NEG1, 0xb, true, 12 },
		{ TEQ, 9, false, 0 }, { TNE, 9, false, 4 }, { TZ, 9, false, 8 }, { TNZ, 9, false, 12 },
		{ TGT, 9, true, 0 }, { TLT, 9, true, 4 }, { TGE, 9, true, 8 }, { TLE, 9, true, 12 },
	};
	for (const auto &g : grid)
	{
		if (g.k != k)
			continue;
		if (g.group == 9)
		{
			if (af)
				return { { 8, uint8_t(g.high ? 0xb : 0xa), uint8_t(g.x), 0, 1 }, 9 + 2 * digits + 6, true };
			return { { 9, uint8_t(f + (g.high ? 8 : 0)), uint8_t(g.x), 0, 1 }, 9 + 2 * digits + 6, true };
		}
		if (af)
		{
			const uint8_t grp = uint8_t(g.group == 0xa ? (g.high ? 0xd : 0xc) : (g.high ? 0xf : 0xe));
			const bool incdec = k == INC || k == DEC;
			return { { grp, uint8_t(g.x) }, incdec ? 6 + 2 * digits : 16, false };
		}
		return { { uint8_t(g.group), uint8_t(f + (g.high ? 8 : 0)), uint8_t(g.x) }, 9 + 2 * digits, false };
	}
	switch (k)
	{
		case AND: return { { 0, 0xe, uint8_t(f), 0 }, 12 + 2 * digits, false };
		case OR: return { { 0, 0xe, uint8_t(f), 8 }, 12 + 2 * digits, false };
		case ADDK: return { { 8, 1, 8, uint8_t(f), 0, 4 }, 18 + 2 * digits, false };
		case SUBK: return { { 8, 1, 8, uint8_t(f), 8, 4 }, 18 + 2 * digits, false };
		case SRB: return { { 8, 1, 9, uint8_t(f), 0 }, 17 + 2 * digits, false };
		default: return {};
	}
}

TEST_F(Saturn, FieldOperationsMatchDigitModel)
{
	static const int begins[8] = { -1, -1, 2, 0, 15, 3, 0, 0 };
	static const int counts[8] = { -1, -1, 1, 3, 1, 12, 2, 16 };
	const int selectors[] = { 0, 1, 2, 3, 4, 5, 6, 7, 15 };
	const uint8_t interesting[] = { 0, 0, 15, 15, 1, 9, 14, 7 };
	uint32_t seed = 12345;
	auto rnd = [&]() { seed = seed * 1103515245u + 12345u; return seed >> 16; };
	auto value = [&]() {
		uint64_t v = 0;
		for (int i = 0; i < 16; i++)
			v |= uint64_t((rnd() & 1) ? interesting[rnd() & 7] : rnd() & 15) << (4 * i);
		return v;
	};
	for (int kind = ADD; kind <= SRB; kind++)
		for (int f : selectors)
			for (int p : { 0, 3, 15 })
				for (int round = 0; round < 12; round++)
				{
					const op_kind k = op_kind(kind);
					model s = { value(), value(), rnd() & 1, rnd() & 3 };
					if (round == 0) s.a = 0;
					if (round == 1) s.a = ~0ull;
					if (round == 2) s.b = s.a;
					const int begin = f == 0 ? p : f == 1 ? 0 : f == 15 ? 0 : begins[f];
					const int count = f == 0 ? 1 : f == 1 ? p + 1 : f == 15 ? 5 : counts[f];
					const model before = s;
					const int digits = model_op(k, s, begin, count, f == 15);
					const encoding e = encode(k, f, digits);
					edit([&](saturn_regs &r) {
						r.reg[SATURN_REG_A] = before.a; r.reg[SATURN_REG_B] = before.b;
						r.carry = before.carry; r.hst = before.hst; r.p = uint8_t(p);
						r.decimal = round & 1;   // decimal mode changes no result
					});
					std::vector<uint8_t> nib = e.nib;
					nib.resize(nib.size() + 4, 0);
					at(0x100, nib);
					const int cycles = step();
					const saturn_regs r = regs();
					SCOPED_TRACE(testing::Message() << "op " << kind << " field " << f << " P " << p << " round " << round);
					EXPECT_EQ(r.reg[SATURN_REG_A], s.a);
					EXPECT_EQ(r.reg[SATURN_REG_B], s.b);
					EXPECT_EQ(r.carry, s.carry);
					EXPECT_EQ(r.hst, s.hst);
					if (e.test)
					{
						// GOYES +16 from the offset field when the test holds
						EXPECT_EQ(cycles, e.cost);
						EXPECT_EQ(r.pc, s.carry ? 0x100u + e.nib.size() - 2 + 16 : 0x100u + e.nib.size());
					}
					else
					{
						EXPECT_EQ(cycles, e.cost);
						EXPECT_EQ(r.pc, 0x100u + e.nib.size());
					}
				}
}

TEST_F(Saturn, StatedFieldCases)
{
	struct fcase { std::vector<uint8_t> nib; uint64_t a, b; uint64_t ra; uint32_t carry; uint32_t hst; };
	const fcase cases[] =
	{
		{ { 0xc, 0 }, 0xf, 1, 0x10, 0, 0 },
		{ { 0xc, 0 }, 0xfffff, 1, 0, 1, 0 },
		{ { 0xe, 4 }, 0x0ffff, 0, 0x10000, 0, 0 },
		{ { 0xe, 4 }, 0xfffff, 0, 0, 1, 0 },
		{ { 0xc, 0xc }, 0, 0, 0xfffff, 1, 0 },
		{ { 0xf, 0xc }, 0x12345, 0, 0xedcba, 0, 0 },
		{ { 0xf, 8 }, 1, 0, 0xfffff, 1, 0 },
		{ { 0xf, 8 }, 0, 0, 0, 0, 0 },
		{ { 0xf, 4 }, 0x12345, 0, 0x01234, 0, 4 },
		{ { 0xf, 4 }, 0x12340, 0, 0x01234, 0, 0 },
		{ { 8, 1, 4 }, 0x5, 0, 0x5000000000000000ull, 0, 4 },
		{ { 8, 1, 0 }, 0xf000000000000001ull, 0, 0x1f, 0, 0 },
		{ { 8, 1, 0xc }, 3, 0, 1, 0, 4 },
	};
	int n = 0;
	for (const fcase &c : cases)
	{
		edit([&](saturn_regs &r) { r.reg[SATURN_REG_A] = c.a; r.reg[SATURN_REG_B] = c.b; r.carry = 0; r.hst = 0; });
		std::vector<uint8_t> nib = c.nib;
		nib.resize(nib.size() + 4, 0);
		at(0x100, nib);
		step();
		const saturn_regs r = regs();
		SCOPED_TRACE(n++);
		EXPECT_EQ(r.reg[SATURN_REG_A], c.ra);
		EXPECT_EQ(r.carry, c.carry);
		EXPECT_EQ(r.hst, c.hst);
	}
}

TEST_F(Saturn, PFromSetInfoIsKeptToFifteen)
{
	m.set_reg(SATURN_P, 0xff);
	EXPECT_EQ(m.reg(SATURN_P), 15);
	// WP with P = 15 is the whole register: A=A+B carries out of nibble 15 only
	edit([](saturn_regs &r) { r.reg[SATURN_REG_A] = ~0ull; r.reg[SATURN_REG_B] = 1; });
	at(0x100, { 0xa, 1, 0 });
	EXPECT_EQ(step(), 9 + 32);
	EXPECT_EQ(regs().reg[SATURN_REG_A], 0u);
	EXPECT_EQ(regs().carry, 1u);
}

// Configuration callbacks record what they get.
struct bus_log
{
	std::vector<std::string> calls;
};
bus_log *current_log;

void cb_out(unsigned v) { current_log->calls.push_back("out " + std::to_string(v)); }
uint16_t cb_in() { return 0xbeef; }
void cb_reset() { current_log->calls.push_back("reset"); }
void cb_config(unsigned a) { current_log->calls.push_back("config " + std::to_string(a)); }
void cb_unconfig(unsigned a) { current_log->calls.push_back("unconfig " + std::to_string(a)); }
uint32_t cb_id() { return 0xabcde; }
void cb_hook(unsigned a, unsigned d) { current_log->calls.push_back("read " + std::to_string(a) + " " + std::to_string(d)); }

const saturn_config bus_config = { cb_out, cb_in, cb_reset, cb_config, cb_unconfig, cb_id, cb_hook };

class SaturnBus : public Saturn
{
protected:
	SaturnBus() : Saturn(1, &bus_config) { current_log = &log; }
	~SaturnBus() override { current_log = nullptr; }
	bus_log log;
};

TEST_F(SaturnBus, CallbacksGetTheirValues)
{
	edit([](saturn_regs &r) { r.reg[SATURN_REG_C] = 0x123456; r.out = 0xabc; r.d[0] = 0x200; });
	m.ram()[0x200] = 0x37;
	const std::vector<uint8_t> program[] = { { 8, 0, 0 }, { 8, 0, 1 }, { 8, 0, 3 }, { 8, 0, 4 }, { 8, 0, 5 }, { 8, 0, 0xa }, { 8, 0, 6 }, { 1, 4, 0xa } };
	for (const auto &p : program)
	{
		std::vector<uint8_t> nib = p;
		nib.resize(nib.size() + 4, 0);
		at(0x100, nib);
		step();
	}
	const std::vector<std::string> expected = {
		"out " + std::to_string(0xab6), "out " + std::to_string(0x456),
		"unconfig " + std::to_string(0x2beef), "config " + std::to_string(0x2beef), "reset",
		"read 512 55", "read 513 0",
	};
	EXPECT_EQ(log.calls, expected);
	EXPECT_EQ(regs().reg[SATURN_REG_C] & 0xfffff, 0xabcdeu);
}

class SaturnPair : public Saturn
{
protected:
	SaturnPair() : Saturn(2) {}
};

TEST_F(SaturnPair, ContextsStaySeparate)
{
	at(0x100, { 2, 5 }, 0);
	at(0x100, { 2, 0xa }, 1);
	step(0);
	step(1);
	EXPECT_EQ(m.reg(SATURN_P, 0), 5);
	EXPECT_EQ(m.reg(SATURN_P, 1), 10);
	// null pointers change nothing
	cpuintrf_push_context(0);
	ctx(CPUINFO_PTR_GET_CONTEXT)(nullptr);
	ctx(CPUINFO_PTR_SET_CONTEXT)(nullptr);
	cpuintrf_pop_context();
	EXPECT_EQ(m.reg(SATURN_P, 0), 5);
	EXPECT_TRUE(m.cpu_state_items(0).empty());
}

}   // namespace
