// The N2A03 without decimal mode and the DECO CPU16 with its own opcodes.
#include <map>

#include "m6502test.h"

using namespace m6502test;

namespace {

constexpr int P0 = F_T | F_B;

}   // namespace

/***************************************************************************
    N2A03
***************************************************************************/

TEST(N2A03, BinaryArithmeticWhateverD)
{
	const cpu_case cases[] =
	{
		{ .name = "ADC # with D", .code = { 0x69, 0x01 }, .a = 0x09, .p = P0 | F_D, .cycles = 2, .want_a = 0x0a, .want_p = P0 | F_D },
		{ .name = "SBC # with D and C", .code = { 0xe9, 0x01 }, .a = 0x10, .p = P0 | F_D | F_C, .cycles = 2, .want_a = 0x0f,
		  .want_p = P0 | F_D | F_C },
		{ .name = "ADC # 0x99 + 1 with D", .code = { 0x69, 0x01 }, .a = 0x99, .p = P0 | F_D, .cycles = 2, .want_a = 0x9a,
		  .want_p = P0 | F_D | F_N },
		{ .name = "undocumented SBC # with D", .code = { 0xeb, 0x01 }, .a = 0x10, .p = P0 | F_D | F_C, .cycles = 2, .want_a = 0x0f },
		{ .name = "ARR with D as without", .code = { 0x6b, 0xff }, .a = 0xff, .p = P0 | F_D, .cycles = 2, .want_a = 0x7f,
		  .want_p = P0 | F_D | F_C },
		{ .name = "RRA with D still adds in decimal", .code = { 0x67, 0x10 }, .a = 0x09, .p = P0 | F_D, .mem = { { 0x10, 0x02 } },
		  .cycles = 5, .want_a = 0x10, .want_p = P0 | F_D },
		{ .name = "ISB with D still subtracts in decimal", .code = { 0xe7, 0x10 }, .a = 0x10, .p = P0 | F_D | F_C,
		  .mem = { { 0x10, 0x00 } }, .cycles = 5, .want_a = 0x09 },
	};
	for (const cpu_case &c : cases)
		run_case(CPU_N2A03, c);
}

// D keeps its storage: SED then PHP pushes it.
TEST(N2A03, DFlagStaysVisible)
{
	cpu_fixture f(CPU_N2A03);
	f.code(0x0400, { 0xf8, 0x08 });
	f.set_reg(M6502_P, P0);
	f.step();
	f.step();
	EXPECT_EQ(f.peek(0x01ff), P0 | F_D);
}

// Each of the 18 replaced routines does with any D exactly what the NMOS routine in
// the same slot does with D clear: same result, flags, bus accesses and cycles.
TEST(N2A03, ReplacedSlotsMatchNmosWithDClear)
{
	static const uint8_t slots[] = { 0x61, 0x65, 0x69, 0x6d, 0x71, 0x75, 0x79, 0x7d,
	                                 0xe1, 0xe5, 0xe9, 0xed, 0xf1, 0xf5, 0xf9, 0xfd, 0xeb, 0x6b };
	static const uint8_t values[][3] = {   // a, m, carry
		{ 0x09, 0x01, 0 }, { 0x99, 0x01, 1 }, { 0x50, 0x50, 0 }, { 0x00, 0x01, 1 },
		{ 0x7f, 0x80, 1 }, { 0xff, 0xff, 0 }, { 0x3a, 0xc5, 1 }, { 0x80, 0x7f, 0 },
	};
	struct outcome
	{
		uint8_t a, p;
		int cycles;
		std::string trace;
	};
	auto run_all = [&](int type, bool d) {
		std::vector<outcome> out;
		cpu_fixture f(type);
		f.trace_on();
		for (uint8_t op : slots)
			for (const auto &v : values)
			{
				// operand 0x10 / 0x1010: zp holds the pointer 0x2000 (X = Y = 0), the
				// absolute and indirect operands hold m
				uint8_t *ram = f.m.ram();
				ram[0x10] = 0x00;
				ram[0x11] = 0x20;
				ram[0x2000] = v[1];
				ram[0x1010] = v[1];
				f.poke(0x0400, { op, op == 0x69 || op == 0xe9 || op == 0xeb || op == 0x6b ? v[1] : uint8_t(0x10), 0x10 });
				f.set_pc(0x0400);
				f.set_reg(M6502_A, v[0]);
				f.set_reg(M6502_X, 0);
				f.set_reg(M6502_Y, 0);
				f.set_reg(M6502_P, P0 | (d ? F_D : 0) | v[2]);
				int cycles = f.traced_step();
				out.push_back({ f.a(), uint8_t(f.p() & ~F_D), cycles, f.trace_text() });
			}
		return out;
	};
	std::vector<outcome> n2a03_set = run_all(CPU_N2A03, true);
	std::vector<outcome> n2a03_clear = run_all(CPU_N2A03, false);
	std::vector<outcome> nmos = run_all(CPU_M6502, false);
	ASSERT_EQ(n2a03_set.size(), nmos.size());
	for (size_t i = 0; i < nmos.size(); i++)
	{
		SCOPED_TRACE(testing::Message() << "slot " << std::hex << int(slots[i / 8]) << " values " << i % 8);
		for (const std::vector<outcome> *o : { &n2a03_set, &n2a03_clear })
		{
			EXPECT_EQ((*o)[i].a, nmos[i].a);
			EXPECT_EQ((*o)[i].p, nmos[i].p);
			EXPECT_EQ((*o)[i].cycles, nmos[i].cycles);
			EXPECT_EQ((*o)[i].trace, nmos[i].trace);
		}
	}
}

/***************************************************************************
    DECO CPU16
***************************************************************************/

TEST(Deco16, OwnOperations)
{
	const cpu_case cases[] =
	{
		{ .name = "unassigned 0x02 reads the next byte once", .code = { 0x02, 0xea }, .trace = "R1001", .cycles = 2,
		  .want_pc = 0x1001, .org = 0x1000 },
		{ .name = "0x94 stores nothing", .code = { 0x94, 0x10 }, .y = 0x55, .trace = "R0401", .cycles = 2, .want_pc = 0x0401,
		  .want_mem = { { 0x0010, 0x00 } } },
		{ .name = "BRK vector big-endian at 0xFFF2, D kept", .code = { 0x00, 0xff }, .p = P0 | F_D,
		  .mem = { { 0xfff2, 0x80 }, { 0xfff3, 0x00 }, { 0xfffe, 0x11 }, { 0xffff, 0x11 } },
		  .trace = "W01FF:04 W01FE:02 W01FD:38 RFFF3 RFFF2", .cycles = 7, .want_p = P0 | F_D | F_I, .want_pc = 0x8000 },
		{ .name = "0x13 skips its operand", .code = { 0x13, 0x55 }, .trace = "", .cycles = 3, .want_pc = 0x0402 },
		{ .name = "0xBB skips its operand", .code = { 0xbb, 0x55 }, .a = 0x12, .trace = "", .cycles = 3, .want_a = 0x12,
		  .want_pc = 0x0402 },
		{ .name = "0x0B reads its operand", .code = { 0x0b, 0x55 }, .trace = "", .cycles = 3, .want_pc = 0x0402 },
		// NMOS routines: INC writes the old value back; decimal flags as on the NMOS
		{ .name = "INC abs", .code = { 0xee, 0x00, 0x12 }, .mem = { { 0x1200, 0x41 } }, .trace = "R1200 W1200:41 W1200:42",
		  .cycles = 6 },
		{ .name = "decimal ADC", .code = { 0x69, 0x01 }, .a = 0x99, .p = P0 | F_D, .cycles = 2, .want_a = 0x00,
		  .want_p = P0 | F_D | F_N | F_C },
		// 65C02 routines
		{ .name = "JMP (0x12FF)", .code = { 0x6c, 0xff, 0x12 }, .mem = { { 0x12ff, 0x00 }, { 0x1300, 0x50 } },
		  .trace = "R12FF R0402 R1300", .cycles = 6, .want_pc = 0x5000 },
		{ .name = "LDY abs,X into the next page", .code = { 0xbc, 0xf0, 0x12 }, .x = 0x20, .trace = "R0402 R1310", .cycles = 5 },
		{ .name = "LDA abs,X keeps the NMOS read", .code = { 0xbd, 0xf0, 0x12 }, .x = 0x20, .trace = "R1210 R1310", .cycles = 5 },
		{ .name = "STZ abs", .code = { 0x9c, 0x00, 0x12 }, .mem = { { 0x1200, 0xff } }, .trace = "W1200:00", .cycles = 4 },
		{ .name = "PHX", .code = { 0xda }, .x = 0x12, .trace = "R0401 W01FF:12", .cycles = 3 },
	};
	for (const cpu_case &c : cases)
		run_case(CPU_DECO16, c);
}

TEST(Deco16, LoggedOperations)
{
	struct row
	{
		std::vector<uint8_t> code;
		const char *line;
	};
	const row rows[] =
	{
		{ { 0x02, 0xea }, "M6502 illegal opcode 0400: 02\n" },
		{ { 0x94, 0xea }, "M6502 illegal opcode 0400: 94\n" },
		{ { 0xff, 0xea }, "M6502 illegal opcode 0400: ff\n" },
		{ { 0x00, 0x00 }, "0401: BRK\n" },
		{ { 0x0b, 0x12 }, "0402: OP0B 12\n" },
		{ { 0x4b, 0x34 }, "0402: OP4B 34\n" },
		{ { 0x87, 0x56 }, "0402: OP87 56\n" },
		{ { 0x8f, 0x05 }, "0402: BANK (8F) 05\n" },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.line);
		cpu_fixture f(CPU_DECO16);
		f.code(0x0400, { r.code[0], r.code[1] });
		f.m.log.clear();
		f.step();
		EXPECT_NE(f.m.log.find(r.line), std::string::npos) << f.m.log;
	}
}

// I/O address 0: 0x67 loads A from it without touching N and Z, 0x8F writes its operand.
TEST(Deco16, IoOperations)
{
	cpu_fixture f(CPU_DECO16);
	f.m.io[0][0] = 0x80;
	f.code(0x0400, { 0x67, 0xaa, 0x8f, 0x05 });
	f.set_reg(M6502_P, P0 | F_Z);
	EXPECT_EQ(f.step(), 2);
	EXPECT_EQ(f.a(), 0x80);
	EXPECT_EQ(f.p(), P0 | F_Z);
	EXPECT_EQ(f.pc(), 0x0402);
	EXPECT_EQ(f.step(), 3);
	EXPECT_EQ(f.m.io[0][0], 0x05);
	EXPECT_EQ(f.pc(), 0x0404);
}
