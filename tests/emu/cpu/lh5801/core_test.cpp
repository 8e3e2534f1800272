// The LH5801 with hand-encoded programs: the frame (info, execute, illegal bytes, the
// stack and vectors), the instruction cases, bank 1 under a 17-bit map, and two CPUs
// keeping their own registers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cpu/lh5801/lh5801.h"
#include "cpuintrf.h"
#include "memory.h"
#include "testmachine.h"

namespace {

uint8_t *bank_ram[2];
int input_reads;

int read_input()
{
	input_reads++;
	return 0x5a;
}

const lh5801_config input_config = { read_input };

// CPU 0: both banks apart (17 address bits); CPU 1: the 16-bit space, where bank-1
// addresses fold onto bank 0.
ADDRESS_MAP_START(lh_wide_map, ADDRESS_SPACE_PROGRAM, 8)
	ADDRESS_MAP_FLAGS(AMEF_ABITS(17))
	AM_RANGE(0x00000, 0x1ffff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(bank_ram[0])
ADDRESS_MAP_END

ADDRESS_MAP_START(lh_narrow_map, ADDRESS_SPACE_PROGRAM, 8)
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(bank_ram[1])
ADDRESS_MAP_END

class LH5801 : public ::testing::Test
{
protected:
	LH5801()
	{
		cpu_config *wide = m.add_cpu(CPU_LH5801, 1300000);
		wide->address_map[0] = wide->address_map[1] = construct_map_lh_wide_map;
		wide->core_config = &input_config;
		cpu_config *narrow = m.add_cpu(CPU_LH5801, 1300000);
		narrow->address_map[0] = narrow->address_map[1] = construct_map_lh_narrow_map;
		m.start();
		input_reads = 0;
	}
	int64_t reg(int n, int cpu = 0) { return cpunum_get_info_int(cpu, CPUINFO_INT_REGISTER + n); }
	void set_reg(int n, int64_t v, int cpu = 0) { cpunum_set_info_int(cpu, CPUINFO_INT_REGISTER + n, v); }
	std::string text(uint32_t selector, int cpu = 0) { return cpunum_get_info_string(cpu, selector); }
	void load(uint32_t address, std::vector<uint8_t> bytes, int cpu = 0)
	{
		for (size_t i = 0; i < bytes.size(); i++)
			bank_ram[cpu][(address + i) & (cpu == 0 ? 0x1ffff : 0xffff)] = bytes[i];
	}
	uint8_t &mem(uint32_t address, int cpu = 0) { return bank_ram[cpu][address]; }
	// A; T as flags
	void set_a(uint8_t a, int cpu = 0)
	{
		// A cannot be set through set-info: load it with LDI (B5 n) from a scratch spot
		const int64_t pc = reg(LH5801_P, cpu);
		load(0xf000, { 0xb5, a }, cpu);
		set_reg(LH5801_P, 0xf000, cpu);
		const int64_t t = reg(LH5801_T, cpu);
		cpunum_execute(cpu, 0);
		set_reg(LH5801_T, t, cpu);
		set_reg(LH5801_P, pc, cpu);
	}
	uint8_t a(int cpu = 0)
	{
		// "A:%02X"
		return uint8_t(std::stoul(text(CPUINFO_STR_REGISTER + LH5801_A, cpu).substr(2), nullptr, 16));
	}

	test_machine m;
};

} // namespace

TEST_F(LH5801, InfoFlagsAndInput)
{
	EXPECT_EQ(text(CPUINFO_STR_NAME), "LH5801");
	EXPECT_EQ(text(CPUINFO_STR_CORE_VERSION), "1.0alpha");
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_MAX_CYCLES), 19);
	set_reg(LH5801_T, 0xb5);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "101H.Z.C");
	set_reg(LH5801_T, 0x4a);
	EXPECT_EQ(text(CPUINFO_STR_FLAGS), "010.V.I.");
	EXPECT_EQ(reg(LH5801_IN), 0x5a);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + LH5801_IN), "IN:5A");
	EXPECT_EQ(input_reads, 2);
	EXPECT_EQ(reg(LH5801_IN, 1), 0) << "no configuration reads 0";
	// A is not answered as a number: the caller's preset value stays
	cpu_info_value info;
	info.i = 0x1234;
	cpuintrf_push_context(0);
	lh5801_get_info(CPUINFO_INT_REGISTER + LH5801_A, &info);
	cpuintrf_pop_context();
	EXPECT_EQ(info.i, 0x1234);
	set_a(0x3c);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + LH5801_A), "A:3C");
	set_reg(LH5801_TM, 0x1ff);
	EXPECT_EQ(text(CPUINFO_STR_REGISTER + LH5801_TM), "TM:1FF");
	// input lines change nothing and line 0 reads 0
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + 0, 1);
	cpunum_set_info_int(0, CPUINFO_INT_INPUT_STATE + 1, 1);
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_INPUT_STATE + 0), 0);
}

TEST_F(LH5801, ResetTakesTheVectorAndKeepsTheRegisters)
{
	load(0xfffe, { 0x12, 0x34 });
	set_reg(LH5801_X, 0xbeef);
	set_reg(LH5801_S, 0x7000);
	cpunum_reset(0);
	EXPECT_EQ(reg(LH5801_P), 0x1234);
	EXPECT_EQ(reg(LH5801_X), 0xbeef);
	EXPECT_EQ(reg(LH5801_S), 0x7000);
}

// Execute with 0 cycles runs one instruction; an illegal byte costs one cycle, so a
// request for 1 cycle ends after it (where an uncharged byte would run on into the next
// instruction), and memory full of them still ends every request.
TEST_F(LH5801, ExecuteAndIllegalBytes)
{
	load(0x1000, { 0xb5, 0x11, 0x38 });
	set_reg(LH5801_P, 0x1000);
	EXPECT_EQ(cpunum_execute(0, 0), 6);
	EXPECT_EQ(reg(LH5801_P), 0x1002);

	load(0x2000, { 0x30, 0x38, 0xfd, 0x00 });
	set_reg(LH5801_P, 0x2000);
	EXPECT_EQ(cpunum_execute(0, 1), 1);
	EXPECT_EQ(reg(LH5801_P), 0x2001);
	EXPECT_NE(m.log.find("lh5801 illegal opcode at 2000 30\n"), std::string::npos) << m.log;
	EXPECT_EQ(cpunum_execute(0, 1), 5);
	EXPECT_EQ(cpunum_execute(0, 1), 1);
	EXPECT_EQ(reg(LH5801_P), 0x2004) << "the prefixed pair is consumed";
	EXPECT_NE(m.log.find("lh5801 illegal opcode at 2002 fd00\n"), std::string::npos) << m.log;

	memset(bank_ram[0] + 0x3000, 0xff, 0x100);
	set_reg(LH5801_P, 0x3000);
	EXPECT_EQ(cpunum_execute(0, 50), 50);
}

TEST_F(LH5801, ProgramCounterWrapsAndTheStackPushesBigEndian)
{
	load(0xffff, { 0x38 });
	set_reg(LH5801_P, 0xffff);
	cpunum_execute(0, 0);
	EXPECT_EQ(reg(LH5801_P), 0x0000);

	// PSH X (FD 88) with S = 0: low byte at 0x0000, high at 0xffff
	load(0x1000, { 0xfd, 0x88 });
	set_reg(LH5801_P, 0x1000);
	set_reg(LH5801_S, 0x0000);
	set_reg(LH5801_X, 0xa1b2);
	EXPECT_EQ(cpunum_execute(0, 0), 14);
	EXPECT_EQ(mem(0x0000), 0xb2);
	EXPECT_EQ(mem(0xffff), 0xa1);
	EXPECT_EQ(reg(LH5801_S), 0xfffe);
}

// Calls, returns, vector calls and the interrupt return: what goes on the stack and
// where control goes.
TEST_F(LH5801, CallsReturnsAndVectors)
{
	load(0xffc0, { 0x40, 0x00 });   // vector C0
	load(0xff10, { 0x41, 0x00 });   // vector 10 for CD 10
	load(0x1000, { 0xbe, 0x20, 0x00 });   // SJP 2000
	load(0x2000, { 0x9a });               // RTN
	set_reg(LH5801_P, 0x1000);
	set_reg(LH5801_S, 0x8000);
	EXPECT_EQ(cpunum_execute(0, 0), 19);
	EXPECT_EQ(reg(LH5801_P), 0x2000);
	EXPECT_EQ(reg(LH5801_S), 0x7ffe);
	EXPECT_EQ(mem(0x7fff), 0x10);
	EXPECT_EQ(mem(0x8000), 0x03);
	EXPECT_EQ(cpunum_execute(0, 0), 11);
	EXPECT_EQ(reg(LH5801_P), 0x1003);
	EXPECT_EQ(reg(LH5801_S), 0x8000);

	// C0: single-byte vector call; Z cleared
	load(0x1003, { 0xc0, 0xcd, 0x10, 0xc1, 0x22 });
	set_reg(LH5801_T, 0x04);
	EXPECT_EQ(cpunum_execute(0, 0), 17);
	EXPECT_EQ(reg(LH5801_P), 0x4000);
	EXPECT_EQ(reg(LH5801_T), 0x00);
	set_reg(LH5801_P, 0x1004);
	EXPECT_EQ(cpunum_execute(0, 0), 20);
	EXPECT_EQ(reg(LH5801_P), 0x4100);
	// C1 (C = 0) not taken with C set: 8 cycles, Z still cleared
	set_reg(LH5801_P, 0x1006);
	set_reg(LH5801_T, 0x05);
	EXPECT_EQ(cpunum_execute(0, 0), 8);
	EXPECT_EQ(reg(LH5801_P), 0x1008);
	EXPECT_EQ(reg(LH5801_T), 0x01);

	// RTI: P then T from the stack
	load(0x7000, { 0x00, 0x12, 0x34, 0xb7 });
	load(0x1100, { 0x8a });
	set_reg(LH5801_P, 0x1100);
	set_reg(LH5801_S, 0x7000);
	EXPECT_EQ(cpunum_execute(0, 0), 14);
	EXPECT_EQ(reg(LH5801_P), 0x1234);
	EXPECT_EQ(reg(LH5801_T), 0xb7);
	EXPECT_EQ(reg(LH5801_S), 0x7003);
}

struct lh_case
{
	const char *name;
	std::vector<uint8_t> bytes;        // at 0x1000
	uint8_t a, t;                      // before
	uint16_t x, u;
	uint8_t mem_x;                     // bank-0 byte at X before
	uint8_t a_out, t_out;
	uint16_t x_out, u_out;
	uint8_t mem_x_out;
	int cycles;
	uint16_t p_out;
};

TEST_F(LH5801, InstructionCases)
{
	const lh_case cases[] = {
		{ "SBC #01, C clear", { 0xb1, 0x01 }, 0x10, 0x00, 0x3000, 0, 0, 0x0f, 0x01, 0x3000, 0, 0, 7, 0x1002 },
		{ "SBC #01, C set", { 0xb1, 0x01 }, 0x10, 0x01, 0x3000, 0, 0, 0x0e, 0x01, 0x3000, 0, 0, 7, 0x1002 },
		{ "ADC #01 overflow", { 0xb3, 0x01 }, 0x7f, 0x00, 0x3000, 0, 0, 0x80, 0x18, 0x3000, 0, 0, 7, 0x1002 },
		{ "ADC #01 with carry", { 0xb3, 0x01 }, 0xff, 0x01, 0x3000, 0, 0, 0x01, 0x11, 0x3000, 0, 0, 7, 0x1002 },
		{ "DEC A of 00", { 0xdf }, 0x00, 0x00, 0x3000, 0, 0, 0xff, 0x00, 0x3000, 0, 0, 5, 0x1001 },
		{ "DEC A of 80", { 0xdf }, 0x80, 0x00, 0x3000, 0, 0, 0x7f, 0x09, 0x3000, 0, 0, 5, 0x1001 },
		{ "DCA (X) 25+25", { 0x8c }, 0x25, 0x00, 0x3000, 0, 0x25, 0x50, 0x10, 0x3000, 0, 0x25, 15, 0x1001 },
		{ "DCA (X) 99+01", { 0x8c }, 0x99, 0x00, 0x3000, 0, 0x01, 0x00, 0x15, 0x3000, 0, 0x01, 15, 0x1001 },
		{ "DCA (X) 45+55+1", { 0x8c }, 0x45, 0x01, 0x3000, 0, 0x55, 0x01, 0x11, 0x3000, 0, 0x55, 15, 0x1001 },
		{ "DCS (X) 50-25", { 0x0c }, 0x50, 0x01, 0x3000, 0, 0x25, 0x25, 0x01, 0x3000, 0, 0x25, 13, 0x1001 },
		{ "DCS (X) 50-25-borrow", { 0x0c }, 0x50, 0x00, 0x3000, 0, 0x25, 0x24, 0x01, 0x3000, 0, 0x25, 13, 0x1001 },
		{ "DCS (X) 00-01", { 0x0c }, 0x00, 0x01, 0x3000, 0, 0x01, 0x99, 0x00, 0x3000, 0, 0x01, 13, 0x1001 },
		{ "DCS (X) 42-42", { 0x0c }, 0x42, 0x01, 0x3000, 0, 0x42, 0x00, 0x15, 0x3000, 0, 0x42, 13, 0x1001 },
		{ "ROR through C", { 0xd1 }, 0x02, 0x01, 0x3000, 0, 0, 0x81, 0x00, 0x3000, 0, 0, 6, 0x1001 },
		{ "SHL 40 clears C and Z", { 0xd9 }, 0x40, 0x05, 0x3000, 0, 0, 0x80, 0x00, 0x3000, 0, 0, 6, 0x1001 },
		{ "SHR to zero", { 0xd5 }, 0x01, 0x00, 0x3000, 0, 0, 0x00, 0x05, 0x3000, 0, 0, 6, 0x1001 },
		{ "ROL through C", { 0xdb }, 0x80, 0x01, 0x3000, 0, 0, 0x01, 0x01, 0x3000, 0, 0, 6, 0x1001 },
		{ "DRR (X)", { 0xd3 }, 0x12, 0x00, 0x3000, 0, 0x34, 0x34, 0x00, 0x3000, 0, 0x23, 12, 0x1001 },
		{ "DRL (X)", { 0xd7 }, 0x12, 0x00, 0x3000, 0, 0x34, 0x34, 0x00, 0x3000, 0, 0x41, 12, 0x1001 },
		{ "INC XL wraps", { 0x40 }, 0x00, 0x00, 0x12ff, 0, 0, 0x00, 0x15, 0x1200, 0, 0, 5, 0x1001 },
		{ "INX 16 bits", { 0x44 }, 0x00, 0x0a, 0xffff, 0, 0, 0x00, 0x0a, 0x0000, 0, 0, 5, 0x1001 },
		{ "ADR X carries", { 0xfd, 0xca }, 0x20, 0x00, 0x12f0, 0, 0, 0x20, 0x01, 0x1310, 0, 0, 11, 0x1002 },
		{ "ADR X no carry-in", { 0xfd, 0xca }, 0x20, 0x01, 0x1210, 0, 0, 0x20, 0x00, 0x1230, 0, 0, 11, 0x1002 },
		{ "LOP falls through", { 0x88, 0x05 }, 0x00, 0x00, 0x3000, 0x4400, 0, 0x00, 0x00, 0x3000, 0x44ff, 0, 8, 0x1002 },
		{ "LOP branches", { 0x88, 0x05 }, 0x00, 0x00, 0x3000, 0x4401, 0, 0x00, 0x00, 0x3000, 0x4400, 0, 11, 0x0ffd },
		{ "BCR+ taken", { 0x81, 0x10 }, 0x00, 0x00, 0x3000, 0, 0, 0x00, 0x00, 0x3000, 0, 0, 11, 0x1012 },
		{ "BCR+ not taken", { 0x81, 0x10 }, 0x00, 0x01, 0x3000, 0, 0, 0x00, 0x01, 0x3000, 0, 0, 8, 0x1002 },
		{ "BZS- taken", { 0x9b, 0x10 }, 0x00, 0x04, 0x3000, 0, 0, 0x00, 0x04, 0x3000, 0, 0, 11, 0x0ff2 },
		{ "BCH+ always", { 0x8e, 0x03 }, 0x00, 0x00, 0x3000, 0, 0, 0x00, 0x00, 0x3000, 0, 0, 8, 0x1005 },
		{ "BCH- always", { 0x9e, 0x03 }, 0x00, 0x00, 0x3000, 0, 0, 0x00, 0x00, 0x3000, 0, 0, 9, 0x0fff },
		{ "AEX", { 0xf1 }, 0x3c, 0x00, 0x3000, 0, 0, 0xc3, 0x00, 0x3000, 0, 0, 6, 0x1001 },
		{ "CPA (X) and X+1", { 0xf7 }, 0x10, 0x00, 0x3000, 0, 0x10, 0x10, 0x15, 0x3001, 0, 0x10, 7, 0x1001 },
		{ "ADI (X),n", { 0x4f, 0x80 }, 0x00, 0x00, 0x3000, 0, 0x80, 0x00, 0x0d, 0x3000, 0, 0x00, 13, 0x1002 },
		{ "ORI (X),n", { 0x4b, 0x0f }, 0x00, 0x00, 0x3000, 0, 0xf0, 0x00, 0x00, 0x3000, 0, 0xff, 13, 0x1002 },
		{ "BII (X),n", { 0x4d, 0x0f }, 0x00, 0x00, 0x3000, 0, 0xf0, 0x00, 0x04, 0x3000, 0, 0xf0, 10, 0x1002 },
		{ "LDA (X)+", { 0x45 }, 0x11, 0x00, 0x3000, 0, 0x00, 0x00, 0x04, 0x3001, 0, 0x00, 6, 0x1001 },
		{ "STA (X)-", { 0x43 }, 0x77, 0x00, 0x3000, 0, 0x00, 0x77, 0x00, 0x2fff, 0, 0x77, 6, 0x1001 },
		{ "XH <- A", { 0x08 }, 0x9a, 0x00, 0x3000, 0, 0, 0x9a, 0x00, 0x9a00, 0, 0, 5, 0x1001 },
		{ "TTA (FD AA)", { 0xfd, 0xaa }, 0x55, 0x00, 0x3000, 0, 0, 0x00, 0x04, 0x3000, 0, 0, 9, 0x1002 },
		{ "ATT (FD EC)", { 0xfd, 0xec }, 0xe3, 0x00, 0x3000, 0, 0, 0xe3, 0xe3, 0x3000, 0, 0, 9, 0x1002 },
		{ "INC XH (FD 40)", { 0xfd, 0x40 }, 0x00, 0x00, 0xff34, 0, 0, 0x00, 0x15, 0x0034, 0, 0, 9, 0x1002 },
		{ "SEC", { 0xfb }, 0x00, 0x00, 0x3000, 0, 0, 0x00, 0x01, 0x3000, 0, 0, 4, 0x1001 },
	};
	for (const lh_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		load(0x1000, c.bytes);
		set_a(c.a);
		set_reg(LH5801_P, 0x1000);
		set_reg(LH5801_T, c.t);
		set_reg(LH5801_X, c.x);
		set_reg(LH5801_U, c.u);
		mem(c.x) = c.mem_x;
		EXPECT_EQ(cpunum_execute(0, 0), c.cycles);
		EXPECT_EQ(a(), c.a_out);
		EXPECT_EQ(reg(LH5801_T), c.t_out);
		EXPECT_EQ(reg(LH5801_X), c.x_out);
		EXPECT_EQ(reg(LH5801_U), c.u_out);
		EXPECT_EQ(mem(c.x), c.mem_x_out);
		EXPECT_EQ(reg(LH5801_P), c.p_out);
	}
}

// The prefixed forms take their operands from bank 1: apart under a 17-bit map, folded
// onto bank 0 under the 16-bit one.
TEST_F(LH5801, PrefixedFormsReachBankOne)
{
	for (int cpu = 0; cpu < 2; cpu++)
	{
		SCOPED_TRACE(cpu);
		const uint32_t bank1 = cpu == 0 ? 0x10000 : 0;
		load(0x1000, { 0xfd, 0xa5, 0x30, 0x00, 0xfd, 0x6d, 0x01, 0x6d, 0x01, 0xfd, 0xae, 0x30, 0x10 }, cpu);
		mem(0x3000, cpu) = 0x11;
		if (cpu == 0)
			mem(bank1 | 0x3000, cpu) = 0x22;
		set_reg(LH5801_U, 0x3000, cpu);
		set_reg(LH5801_P, 0x1000, cpu);
		EXPECT_EQ(cpunum_execute(cpu, 0), 16);   // LDA #(3000)
		EXPECT_EQ(a(cpu), cpu == 0 ? 0x22 : 0x11);
		EXPECT_EQ(cpunum_execute(cpu, 0), 14);   // BII #(U),01
		EXPECT_EQ(reg(LH5801_T, cpu) & 0x04, cpu == 0 ? 0x04 : 0x00);
		EXPECT_EQ(cpunum_execute(cpu, 0), 10);   // BII (U),01
		EXPECT_EQ(reg(LH5801_T, cpu) & 0x04, 0x00);
		EXPECT_EQ(cpunum_execute(cpu, 0), 16);   // STA #(3010)
		EXPECT_EQ(mem(bank1 | 0x3010, cpu), cpu == 0 ? 0x22 : 0x11);
	}
	EXPECT_EQ(mem(0x3010, 0), 0x00) << "bank 0 untouched on the wide map";
}

// The two-level fields of the prefixed map: pops, pointer copies, TM, the flag bits.
TEST_F(LH5801, PrefixedRegisterForms)
{
	load(0x7001, { 0x12, 0x34 });
	load(0x1000, { 0xfd, 0x1a, 0xfd, 0x5a, 0xfd, 0x48, 0xfd, 0xde, 0xfd, 0x81, 0xfd, 0xc1, 0xfd, 0x4c, 0xfd, 0xba, 0xfd, 0x58 });
	set_reg(LH5801_P, 0x1000);
	set_reg(LH5801_S, 0x7000);
	set_reg(LH5801_T, 0);
	set_reg(LH5801_BF, 1);
	set_a(0x07);
	EXPECT_EQ(cpunum_execute(0, 0), 15);   // POP Y
	EXPECT_EQ(reg(LH5801_Y), 0x1234);
	set_reg(LH5801_X, 0x5678);
	cpunum_execute(0, 0);                  // Y <- X
	EXPECT_EQ(reg(LH5801_Y), 0x5678);
	cpunum_execute(0, 0);                  // X <- S
	EXPECT_EQ(reg(LH5801_X), 0x7002);
	cpunum_execute(0, 0);                  // TM <- A + 0x100
	EXPECT_EQ(reg(LH5801_TM), 0x107);
	cpunum_execute(0, 0);                  // SIE
	EXPECT_EQ(reg(LH5801_T), 0x02);
	cpunum_execute(0, 0);                  // SDP
	EXPECT_EQ(reg(LH5801_DP), 1);
	cpunum_execute(0, 0);                  // RPU: BF <- 0
	EXPECT_EQ(reg(LH5801_BF), 0);
	cpunum_execute(0, 0);                  // ITA
	EXPECT_EQ(a(), 0x5a);
	EXPECT_EQ(input_reads, 1);
	cpunum_execute(0, 0);                  // X <- P
	EXPECT_EQ(reg(LH5801_X), 0x1012);
}

// Two LH5801s keep their own registers and flags.
TEST_F(LH5801, TwoCpusKeepTheirOwnContexts)
{
	const std::vector<uint8_t> program = { 0xdd, 0x44, 0x9e, 0x04 };   // INC A; INX; BCH- to the start
	load(0x1000, program, 0);
	load(0x1000, program, 1);
	set_reg(LH5801_P, 0x1000, 0);
	set_reg(LH5801_P, 0x1000, 1);
	set_reg(LH5801_X, 0x0000, 0);
	set_reg(LH5801_X, 0x8000, 1);
	for (int i = 0; i < 3; i++)
	{
		cpunum_execute(0, 0);
		cpunum_execute(0, 0);
		cpunum_execute(0, 0);
	}
	cpunum_execute(1, 0);
	EXPECT_EQ(a(0), 3);
	EXPECT_EQ(a(1), 1);
	EXPECT_EQ(reg(LH5801_X, 0), 3);
	EXPECT_EQ(reg(LH5801_X, 1), 0x8000);
}
