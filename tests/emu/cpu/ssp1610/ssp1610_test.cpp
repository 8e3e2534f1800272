// The SSP1610 skeleton: reset and info answers, the four decoded groups as one table of
// cases, the PC query re-selecting the opcode window, and two CPUs' separate contexts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu/ssp1610/ssp1610.h"
#include "cpuintrf.h"
#include "memory.h"
#include "testmachine.h"

namespace {

uint16_t *ssp_ram0;
uint16_t *ssp_ram1;
std::vector<offs_t> opbase_calls;

ADDRESS_MAP_START(ssp_test_map0, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(ssp_ram0)
ADDRESS_MAP_END

ADDRESS_MAP_START(ssp_test_map1, ADDRESS_SPACE_PROGRAM, 16)
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(MRA16_RAM, MWA16_RAM) AM_BASE(ssp_ram1)
ADDRESS_MAP_END

offs_t record_opbase(offs_t address)
{
	opbase_calls.push_back(address);
	return address;
}

class SSP1610 : public ::testing::Test
{
protected:
	SSP1610()
	{
		cpuintrf_set_type_info(CPU_SSP1610, ssp1610_get_info);
		for (address_map_constructor map : { construct_map_ssp_test_map0, construct_map_ssp_test_map1 })
		{
			cpu_config *cpu = m.add_cpu(CPU_SSP1610, 10000000);
			cpu->address_map[0] = cpu->address_map[1] = map;
		}
		m.start();
	}
	int64_t reg(int n, int cpu = 0) { return cpunum_get_info_int(cpu, CPUINFO_INT_REGISTER + n); }
	void set_reg(int n, int64_t v, int cpu = 0) { cpunum_set_info_int(cpu, CPUINFO_INT_REGISTER + n, v); }

	test_machine m;
};

TEST_F(SSP1610, InitResetAndInfo)
{
	EXPECT_EQ(reg(SSP1610_REG0), 0xffff);
	EXPECT_EQ(reg(SSP1610_PC), 0x400);
	EXPECT_EQ(reg(SSP1610_ST), 0);
	set_reg(SSP1610_REG0, 0x1234);        // cannot be set
	EXPECT_EQ(reg(SSP1610_REG0), 0xffff);
	set_reg(SSP1610_X, 0x77);
	set_reg(SSP1610_ST, 0x1234);
	cpunum_reset(0);
	EXPECT_EQ(reg(SSP1610_X), 0x77);
	EXPECT_EQ(reg(SSP1610_ST), 0);
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_CORE_FAMILY)), "SSP1610 CPU");
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_FLAGS)), "_flags_");
	set_reg(SSP1610_DIOR, 0xabcd);
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + SSP1610_DIOR)), "DIOR :ABCD");
	EXPECT_EQ(std::string(cpunum_get_info_string(0, CPUINFO_STR_REGISTER + SSP1610_A)), "A  :00000000");
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_ENDIANNESS), 1);
}

struct ssp_case
{
	const char *name;
	std::vector<uint16_t> words;   // at word address 0x10
	uint32_t x, y, a, p, st;
	int cycles;                    // returned by execute(1)
	uint16_t pc;
	int ppc;                       // -1: the address of the word
	uint32_t x_out, a_out, st_out;
};

TEST_F(SSP1610, InstructionTable)
{
	const ssp_case cases[] =
	{
		{ "jump c0", { 0x4c00, 0x0123 }, 0, 0, 0, 0, 0, 2, 0x0123, 0x12, 0, 0, 0 },
		{ "jump c1 p1", { 0x4d10, 0x0123 }, 0, 0, 0, 0, 0, 2, 0x0123, 0x12, 0, 0, 0 },
		{ "jump c2 p1 never", { 0x4d20, 0x0123 }, 0, 0, 0, 0, 0xfc00, 2, 0x0012, -1, 0, 0, 0xfc00 },
		{ "jump c3 p0", { 0x4c30, 0x0123 }, 0, 0, 0, 0, 0, 2, 0x0123, 0x12, 0, 0, 0 },
		{ "c5 p1 bit 10 set", { 0x4d50, 0x0123 }, 0, 0, 0, 0, 0x0400, 2, 0x0123, 0x12, 0, 0, 0x0400 },
		{ "c5 p1 bit 10 clear", { 0x4d50, 0x0123 }, 0, 0, 0, 0, 0, 2, 0x0012, -1, 0, 0, 0 },
		{ "c5 p0 bit 10 clear", { 0x4c50, 0x0123 }, 0, 0, 0, 0, 0, 2, 0x0123, 0x12, 0, 0, 0 },
		{ "c4 p1 bit 10 clear", { 0x4d40, 0x0123 }, 0, 0, 0, 0, 0, 2, 0x0123, 0x12, 0, 0, 0 },
		{ "c4 p1 bit 10 set", { 0x4d40, 0x0123 }, 0, 0, 0, 0, 0x0400, 2, 0x0012, -1, 0, 0, 0x0400 },
		{ "c15 p1 bit 15", { 0x4df0, 0x0123 }, 0, 0, 0, 0, 0x8000, 2, 0x0123, 0x12, 0, 0, 0x8000 },
		{ "A from X", { 0x0031 }, 0x1234, 0, 0x0000abcd, 0, 0, 1, 0x11, -1, 0x1234, 0x1234abcd, 0 },
		{ "X from A", { 0x0013 }, 0, 0, 0x89ab0000, 0, 0, 1, 0x11, -1, 0x89ab, 0x89ab0000, 0 },
		{ "A from P", { 0x0037 }, 0, 0, 0x33334444, 0x11112222, 0, 1, 0x11, -1, 0, 0x11114444, 0 },
		{ "X from Y whole", { 0x0012 }, 0, 0x00015678, 0, 0, 0, 1, 0x11, -1, 0x00015678, 0, 0 },
		{ "X from ST", { 0x0014 }, 0, 0, 0, 0, 0x2000, 1, 0x11, -1, 0x2000, 0, 0x2000 },
		{ "into SRCR", { 0x00f1 }, 5, 0, 0, 0, 0, 1, 0x11, -1, 5, 0, 0 },
		{ "into 9", { 0x0091 }, 5, 0, 0, 0, 0, 1, 0x11, -1, 5, 0, 0 },
		{ "from 9", { 0x0019 }, 5, 0, 0, 0, 0, 1, 0x11, -1, 5, 0, 0 },
		{ "low byte 65", { 0x0165 }, 5, 0, 0, 0, 0, 1, 0x11, -1, 5, 0, 0 },
		{ "X from PC", { 0x0016 }, 0, 0, 0, 0, 0, 1, 0x11, -1, 0x11, 0, 0 },
		{ "PC from X", { 0x0061 }, 0x0200, 0, 0, 0, 0, 2, 0x0200, -1, 0x0200, 0, 0 },
		{ "flags negative", { 0x6800 }, 0, 0, 0x80001234, 0, 0, 1, 0x12, -1, 0, 0x80001234, 0x8000 },
		{ "flags zero keeps low", { 0x69ff }, 0, 0, 0x00001234, 0, 0x5f00, 1, 0x12, -1, 0, 0x00001234, 0x2f00 },
		{ "and immediate", { 0xb80f }, 0, 0, 0xffffffff, 0, 0x0003, 1, 0x11, -1, 0, 0xff0fffff, 0x8003 },
		{ "and to zero", { 0xb900 }, 0, 0, 0x00ff0000, 0, 0xc000, 1, 0x11, -1, 0, 0, 0x2000 },
		{ "other word", { 0x1234 }, 7, 0, 0, 0, 0, 1, 0x11, -1, 7, 0, 0 },
	};
	for (const ssp_case &c : cases)
	{
		SCOPED_TRACE(c.name);
		for (size_t i = 0; i < c.words.size(); i++)
			ssp_ram0[0x10 + i] = c.words[i];
		set_reg(SSP1610_X, c.x);
		set_reg(SSP1610_Y, c.y);
		set_reg(SSP1610_A, c.a);
		set_reg(SSP1610_P, c.p);
		set_reg(SSP1610_ST, c.st);
		set_reg(SSP1610_PC, 0x10);
		EXPECT_EQ(cpunum_execute(0, 1), c.cycles);
		EXPECT_EQ(reg(SSP1610_PC), c.pc);
		EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PREVIOUSPC), c.ppc < 0 ? 0x10 : c.ppc);
		EXPECT_EQ(reg(SSP1610_X), c.x_out);
		EXPECT_EQ(reg(SSP1610_A), c.a_out);
		EXPECT_EQ(reg(SSP1610_ST), c.st_out);
	}
}

TEST_F(SSP1610, PCQueryReselectsTheOpcodeWindow)
{
	set_reg(SSP1610_PC, 0x0345);
	memory_set_opbase_handler(0, record_opbase);
	opbase_calls.clear();
	EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), 0x0345);
	memory_set_opbase_handler(0, nullptr);
	ASSERT_FALSE(opbase_calls.empty());
	EXPECT_EQ(opbase_calls.back(), offs_t(0x068a));
}

TEST_F(SSP1610, InstancesKeepSeparateContexts)
{
	set_reg(SSP1610_A, 0x11110000, 0);
	set_reg(SSP1610_A, 0x22220000, 1);
	ssp_ram1[0x400] = 0x0013;   // X from A on the second CPU
	cpunum_execute(1, 1);
	EXPECT_EQ(reg(SSP1610_X, 0), 0);
	EXPECT_EQ(reg(SSP1610_X, 1), 0x2222);
	EXPECT_EQ(reg(SSP1610_A, 0), 0x11110000);
}

}   // namespace
