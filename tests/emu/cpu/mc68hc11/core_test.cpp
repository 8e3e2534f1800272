// The MC68HC11 frame: the INIT windows and A/D channel tables, the on-chip register
// reads and the fatal errors of unlisted registers and opcodes, the execute budget,
// unreduced effective addresses, the stack at the wrap, per-CPU zero-filled RAM, info
// texts and save states.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "clifront.h"
#include "hc11test.h"

using namespace hc11test;

namespace {

static_assert(KIVO_ERR_FATALERROR == 3, "a fatal error ends the run with code 3");

// INIT value, then where the register and RAM windows sit.
struct init_case
{
	uint8_t init;
	uint32_t reg_position;
	uint32_t ram_position;
};

class Hc11Init : public ::testing::TestWithParam<init_case> {};

TEST_P(Hc11Init, MovesTheWindows)
{
	const init_case &c = GetParam();
	cpu_fixture f;
	f.write(0x3d, c.init);
	f.m.io[0][0x00] = 0x5e;
	EXPECT_EQ(f.read(c.reg_position + 0x00), 0x5e) << "register 0x00 reads port 0x00";
	EXPECT_EQ(f.read(c.reg_position + 0x74), 0x40);
	f.write(c.ram_position, 0xa1);
	f.write(c.ram_position + 0x4ff, 0xa2);
	EXPECT_EQ(f.read(c.ram_position), 0xa1);
	EXPECT_EQ(f.read(c.ram_position + 0x4ff), 0xa2);
	EXPECT_EQ(f.peek(c.ram_position), 0) << "internal RAM, not program space";
	f.write(c.ram_position + 0x500, 0xa3);
	EXPECT_EQ(f.peek(c.ram_position + 0x500), 0xa3) << "past the RAM window: program space";
}

INSTANTIATE_TEST_SUITE_P(Values, Hc11Init, ::testing::Values(
	init_case{ 0x00, 0x0000, 0x0100 },
	init_case{ 0x01, 0x1000, 0x0000 },
	init_case{ 0x11, 0x1000, 0x1100 },
	init_case{ 0xf0, 0x0000, 0xf000 },
	init_case{ 0xff, 0xf000, 0xf100 }));

TEST(Hc11Windows, AtInitRegistersRamAndProgramSpace)
{
	cpu_fixture f;
	f.write(0x0000, 0x12);
	EXPECT_EQ(f.m.io[0][0x00], 0x12) << "0x0000 is register 0x00: port 0x00";
	f.write(0x0100, 0x34);
	EXPECT_EQ(f.peek(0x0100), 0);
	EXPECT_EQ(f.read(0x0100), 0x34);
	f.write(0x0600, 0x56);
	EXPECT_EQ(f.peek(0x0600), 0x56);
}

// adctl, then the port each of the four result registers reads.
struct adc_case
{
	uint8_t adctl;
	int ports[4];
};

class Hc11Adc : public ::testing::TestWithParam<adc_case> {};

TEST_P(Hc11Adc, ResultRegistersReadTheirChannels)
{
	const adc_case &c = GetParam();
	cpu_fixture f;
	for (int ch = 0; ch < 8; ch++)
		f.m.io[0][0x10 + ch] = uint8_t(0xa0 + ch);
	f.write(0x30, c.adctl);
	EXPECT_EQ(f.read(0x30), 0x80);
	for (int n = 0; n < 4; n++)
		EXPECT_EQ(f.read(uint32_t(0x31 + n)), 0xa0 + (c.ports[n] - 0x10)) << "result " << n;
}

INSTANTIATE_TEST_SUITE_P(Channels, Hc11Adc, ::testing::Values(
	adc_case{ 0x15, { 0x14, 0x15, 0x16, 0x17 } },
	adc_case{ 0x10, { 0x10, 0x11, 0x12, 0x13 } },
	adc_case{ 0x05, { 0x15, 0x15, 0x15, 0x15 } },
	adc_case{ 0x03, { 0x13, 0x13, 0x13, 0x13 } }));

TEST(Hc11Registers, FixedReads)
{
	cpu_fixture f;
	EXPECT_EQ(f.read(0x74), 0x40);
	EXPECT_EQ(f.read(0x89), 0x80);
	EXPECT_EQ(f.read(0x30), 0x80);
	for (uint32_t r : { 0x01u, 0x09u, 0x28u, 0x38u, 0x70u, 0x73u, 0x7fu, 0x88u, 0x8bu })
		EXPECT_EQ(f.read(r), 0) << std::hex << r;
	f.m.io[0][0x07] = 0x17;
	f.m.io[0][0x06] = 0x16;
	f.m.io[0][0x09] = 0x19;
	EXPECT_EQ(f.read(0x7c), 0x17);
	EXPECT_EQ(f.read(0x7e), 0x16);
	EXPECT_EQ(f.read(0x8a), 0x19);
	f.write(0x08, 0x33);
	EXPECT_EQ(f.m.io[0][0x03], 0x33) << "register 0x08 writes port 0x03";
}

struct fatal_case
{
	const char *what;
	bool write;
	uint32_t address;
	uint8_t data;
	const char *message;
};

void PrintTo(const fatal_case &c, std::ostream *os) { *os << c.what; }

class Hc11Fatal : public ::testing::TestWithParam<fatal_case> {};

TEST_P(Hc11Fatal, UnlistedRegistersEndTheRun)
{
	const fatal_case &c = GetParam();
	cpu_fixture f;
	if (c.write)
	{
		EXPECT_FATAL(f.m, f.write(c.address, c.data), c.message);
	}
	else
	{
		EXPECT_FATAL(f.m, f.read(c.address), c.message);
	}
}

INSTANTIATE_TEST_SUITE_P(Registers, Hc11Fatal, ::testing::Values(
	fatal_case{ "read 0x08", false, 0x08, 0, "HC11: regs_r 08" },
	fatal_case{ "write 0x31", true, 0x31, 0x5a, "HC11: regs_w 31, 5A" },
	fatal_case{ "write 0x74", true, 0x74, 0x01, "HC11: regs_w 74, 01" },
	fatal_case{ "read 0x90 inside the window", false, 0x90, 0, "HC11: regs_r 90" },
	fatal_case{ "read 0x3D", false, 0x3d, 0, "HC11: regs_r 3D" }));

struct opcode_case
{
	const char *what;
	uint16_t address;
	std::vector<uint8_t> bytes;
	const char *message;
};

void PrintTo(const opcode_case &c, std::ostream *os) { *os << c.what; }

class Hc11InvalidOpcode : public ::testing::TestWithParam<opcode_case> {};

TEST_P(Hc11InvalidOpcode, EndsTheRunWithItsMessage)
{
	const opcode_case &c = GetParam();
	cpu_fixture f;
	for (size_t i = 0; i < c.bytes.size(); i++)
		f.poke(uint32_t(c.address + i), { c.bytes[i] });
	f.m.set_pc(c.address);
	EXPECT_FATAL(f.m, f.run(10), c.message);
}

INSTANTIATE_TEST_SUITE_P(Opcodes, Hc11InvalidOpcode, ::testing::Values(
	opcode_case{ "unprefixed", 0x2004, { 0x01 }, "HC11: Invalid opcode 0x01 at 2004" },
	opcode_case{ "page 2", 0x3000, { 0x18, 0x00 }, "HC11: Invalid opcode 0x00 at 3001" },
	opcode_case{ "page 3", 0x3000, { 0x1a, 0xec }, "HC11: Invalid opcode 0xEC at 3001" },
	opcode_case{ "page 4", 0x3000, { 0xcd, 0x01 }, "HC11: Invalid opcode 0x01 at 3001" },
	opcode_case{ "NOP is outside the subset", 0x4000, { 0x01 }, "HC11: Invalid opcode 0x01 at 4000" }));

TEST(Hc11Execute, BudgetAndOverrun)
{
	cpu_fixture f;
	f.code(0x2000, { 0x86, 0x12, 0x18, 0x08, 0x01 });     // LDAA #$12; INY
	EXPECT_EQ(f.run(3), 6);
	EXPECT_EQ(mc68hc11_icount, -3);
	EXPECT_EQ(f.pc(), 0x2004);
	EXPECT_EQ(f.run(0), 0);
	EXPECT_EQ(f.run(-5), 0);
	EXPECT_EQ(f.pc(), 0x2004);
}

TEST(Hc11Execute, BranchToItselfCostsThreeUntilTheBudget)
{
	cpu_fixture f;
	f.code(0x2000, { 0x20, 0xfe });
	EXPECT_EQ(f.run(10), 12);
	EXPECT_EQ(f.pc(), 0x2000);
	f.code(0x2000, { 0x27, 0x10, 0x20, 0xfe });          // BEQ not taken (Z clear), BRA *
	EXPECT_EQ(f.run(1), 3);
	EXPECT_EQ(f.pc(), 0x2002);
}

TEST(Hc11Execute, IndexedAddressesAreNotReduced)
{
	cpu_fixture f;
	f.poke(0x000f, { 0x42 });
	f.set_reg(HC11_IX, 0xffff);
	f.code(0x2000, { 0xa6, 0x10 });                       // LDAA $10,X: EA 0x1000F
	f.run(1);
	EXPECT_EQ(f.a(), 0x42) << "program space 0x000F, not register 0x0F";
	f.set_reg(HC11_A, 0xaa);
	f.set_reg(HC11_B, 0xbb);
	f.code(0x2000, { 0xfd, 0xff, 0xff });                 // STD $FFFF
	f.run(1);
	EXPECT_EQ(f.peek(0xffff), 0xaa);
	EXPECT_EQ(f.peek(0x0000), 0xbb) << "EA + 1 = 0x10000 reaches program space 0x0000";
}

TEST(Hc11Execute, StackWrapsThroughTheRegisterWindow)
{
	cpu_fixture f;
	f.set_reg(HC11_SP, 0x0000);
	f.set_reg(HC11_IX, 0x1234);
	f.code(0x2000, { 0x3c });                             // PSHX
	f.run(1);
	EXPECT_EQ(f.m.io[0][0x00], 0x34) << "the low byte at 0x0000: register 0x00";
	EXPECT_EQ(f.peek(0xffff), 0x12);
	EXPECT_EQ(f.reg(HC11_SP), 0xfffe);
}

TEST(Hc11Execute, JsrIndexedPushesTheReturnAddress)
{
	cpu_fixture f;
	f.set_reg(HC11_SP, 0x7000);
	f.set_reg(HC11_IX, 0x8000);
	f.code(0x4000, { 0xad, 0x10 });
	EXPECT_EQ(f.run(1), 6);
	EXPECT_EQ(f.pc(), 0x8010);
	EXPECT_EQ(f.peek(0x7000), 0x02);
	EXPECT_EQ(f.peek(0x6fff), 0x40);
}

TEST(Hc11Execute, ClrOnARegisterWritesOnceAndReadsNothing)
{
	cpu_fixture f;
	int reads = 0, writes = 0;
	f.m.io_read = [&](uint32_t) -> uint8_t { reads++; return 0xff; };
	f.m.io_write = [&](uint32_t, uint8_t) { writes++; };
	f.code(0x2000, { 0x7f, 0x00, 0x00 });                 // CLR $0000
	f.run(1);
	EXPECT_EQ(reads, 0);
	EXPECT_EQ(writes, 1);
	EXPECT_EQ(f.m.io[0][0x00], 0);
}

// Flag rules as a table: code, A in (and ccr through TAP), A and ccr out.
struct flag_case
{
	const char *what;
	std::vector<uint8_t> code;
	uint8_t a_in, ccr_in, ccr_mask, ccr_out;
	uint16_t d_out;
};

void PrintTo(const flag_case &c, std::ostream *os) { *os << c.what; }

class Hc11Flags : public ::testing::TestWithParam<flag_case> {};

// Where ccr sits in a CPU's saved items (kept in key order).
size_t ccr_offset(cpu_fixture &f)
{
	const std::map<std::string, size_t> sizes = { { "adctl", 1 }, { "ccr", 1 }, { "d", 2 }, { "internal_ram", HC11_INTERNAL_RAM_SIZE },
		{ "ix", 2 }, { "iy", 2 }, { "pc", 2 }, { "ppc", 2 }, { "ram_position", 4 }, { "reg_position", 4 }, { "sp", 2 } };
	size_t offset = 0;
	for (const std::string &key : f.m.cpu_state_items())
	{
		const std::string name = key.substr(key.rfind('/') + 1);
		if (name == "ccr")
			return offset;
		offset += sizes.at(name);
	}
	ADD_FAILURE() << "no ccr item";
	return 0;
}

TEST_P(Hc11Flags, Rule)
{
	const flag_case &c = GetParam();
	cpu_fixture f;
	// no instruction sets X: the condition codes come in through a loaded state
	std::vector<uint8_t> image = f.m.save_cpu_state();
	image[ccr_offset(f)] = c.ccr_in;
	f.m.load_cpu_state(image);
	ASSERT_EQ(f.ccr(), c.ccr_in);
	for (size_t i = 0; i < c.code.size(); i++)
		f.poke(uint32_t(0x2000 + i), { c.code[i] });
	f.m.set_pc(0x2000);
	f.set_reg(HC11_A, c.a_in);
	f.run(1);
	EXPECT_EQ(f.ccr() & c.ccr_mask, c.ccr_out) << c.what;
	EXPECT_EQ(uint16_t(f.a() << 8 | f.b()), c.d_out) << c.what;
}

constexpr uint8_t H = 0x20, N = 8, Z = 4, V = 2, C = 1, NZVC = 0x0f;

INSTANTIATE_TEST_SUITE_P(Rules, Hc11Flags, ::testing::Values(
	flag_case{ "ADDA 08+08", { 0x8b, 0x08 }, 0x08, 0, H | NZVC, H, 0x1000 },
	flag_case{ "ADDA 7F+01", { 0x8b, 0x01 }, 0x7f, 0, H | NZVC, H | N | V, 0x8000 },
	flag_case{ "ADCA 00+7F+C", { 0x89, 0x7f }, 0x00, C, H | NZVC, H | N | V, 0x8000 },
	flag_case{ "ASLD 4000", { 0x05 }, 0x40, 0, NZVC, N | V, 0x8000 },
	flag_case{ "LDD #0080", { 0xcc, 0x00, 0x80 }, 0, N, N, 0, 0x0080 },
	flag_case{ "LDD #8000", { 0xcc, 0x80, 0x00 }, 0, 0, N, N, 0x8000 },
	flag_case{ "INCA FF keeps C", { 0x4c }, 0xff, C, NZVC, Z | C, 0x0000 },
	flag_case{ "INCA 7F", { 0x4c }, 0x7f, 0, NZVC, N | V, 0x8000 },
	flag_case{ "TAP 00 keeps X", { 0x06 }, 0x00, 0x40, 0xff, 0x40, 0x0000 },
	flag_case{ "TAP FF keeps X clear", { 0x06 }, 0xff, 0x00, 0xff, 0xbf, 0xff00 }));

TEST(Hc11Execute, CpxOverflow)
{
	cpu_fixture f;
	f.set_reg(HC11_IX, 0x8000);
	f.code(0x2000, { 0x8c, 0x00, 0x01 });
	f.run(1);
	EXPECT_EQ(f.ccr() & NZVC, V);
}

TEST(Hc11Machine, EachCpuHasItsOwnZeroFilledRam)
{
	cpu_fixture f(2);
	for (int cpu = 0; cpu < 2; cpu++)
		for (uint32_t a = 0x100; a < 0x600; a += 0x7f)
			EXPECT_EQ(f.read(a, cpu), 0) << "cpu " << cpu << " at " << a;
	f.write(0x0200, 0x11, 0);
	f.write(0x0200, 0x22, 1);
	EXPECT_EQ(f.read(0x0200, 0), 0x11);
	EXPECT_EQ(f.read(0x0200, 1), 0x22);
}

TEST(Hc11Machine, SaveStateRoundTrip)
{
	cpu_fixture f;
	EXPECT_FALSE(f.m.cpu_state_items().empty()) << "the context is registered";
	f.set_reg(HC11_A, 0x12);
	f.set_reg(HC11_B, 0x34);
	f.set_reg(HC11_IX, 0x5678);
	f.set_reg(HC11_IY, 0x9abc);
	f.set_reg(HC11_SP, 0x6000);
	f.write(0x3d, 0x11);
	f.write(0x1100, 0x77);
	f.write(0x1030, 0x15);
	const std::vector<uint8_t> image = f.m.save_cpu_state();
	f.set_reg(HC11_A, 0);
	f.set_reg(HC11_IX, 0);
	f.write(0x103d, 0x00);
	f.write(0x0100, 0x00);
	f.m.load_cpu_state(image);
	EXPECT_EQ(f.a(), 0x12);
	EXPECT_EQ(f.b(), 0x34);
	EXPECT_EQ(f.reg(HC11_IX), 0x5678);
	EXPECT_EQ(f.reg(HC11_IY), 0x9abc);
	EXPECT_EQ(f.reg(HC11_SP), 0x6000);
	EXPECT_EQ(f.read(0x1100), 0x77) << "RAM and the INIT windows restored";
	f.m.io[0][0x14] = 0x99;
	EXPECT_EQ(f.read(0x1031), 0x99) << "adctl restored";
}

TEST(Hc11Info, SelectorsAndTexts)
{
	cpu_fixture f;
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_NAME), "MC68HC11");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY), "Motorola MC68HC11");
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_CORE_VERSION), "1.0");
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_INPUT_LINES), 1);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_MAX_CYCLES), 41);
	EXPECT_EQ(f.m.get_info(CPUINFO_INT_ADDRBUS_WIDTH + ADDRESS_SPACE_IO), 8);
	f.set_reg(HC11_IX, 0xbeef);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + HC11_IX), "IX: BEEF");
	f.set_reg(HC11_A, 0xd5);
	f.code(0x2000, { 0x06 });                             // TAP: X stays clear
	f.run(1);
	EXPECT_STREQ(cpunum_get_info_string(0, CPUINFO_STR_FLAGS), "S..I.Z.C");
	for (uint32_t selector : { uint32_t(CPUINFO_INT_PC), uint32_t(CPUINFO_INT_REGISTER + HC11_PC) })
	{
		f.poke(0x3000, { 0x86, 0x42 });
		f.m.set_info(selector, 0x3000);
		f.run(1);
		EXPECT_EQ(f.a(), 0x42);
		f.set_reg(HC11_A, 0);
	}
}

TEST(Hc11Info, ResetLoadsPcFromProgramSpace)
{
	cpu_fixture f;
	f.write(0x3d, 0xff);                                  // windows as high as they go
	f.poke(0xfffe, { 0x12, 0x34 });
	f.m.reset_cpu();
	EXPECT_EQ(f.pc(), 0x1234);
}

}   // namespace
