// A Z80 and a 6502 whose programs run off the end of their ROM and RAM into
// handler-mapped and unmapped ranges, on a small board laid out like the Pac-Man one:
// mirrored ROM and RAM, read handlers with write-only RAM over part of them, and gaps
// nothing serves. Every opcode byte must come from what the map puts at its address:
// the memory of the range that holds it, the handler's value, or the unmapped value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "cpuexec.h"
#include "cpuintrf.h"
#include "memory.h"
#include "testmachine.h"

namespace {

uint8_t *rom_base;
uint8_t *ram_base;
uint8_t *ram2_base;
uint8_t *wram_base;
uint8_t *wram2_base;
uint8_t fill_opcode;
bool unmapped_ones;
uint32_t handler_reads;

uint8_t nop_r(offs_t)
{
	handler_reads++;
	return fill_opcode;
}

// ROM 0x0000-0x3fff, again at 0x8000; RAM 0x4000-0x43ff and 0x4400-0x47ff, each at
// 0x6000, 0xc000 and 0xe000 too; read handlers at 0x4800-0x4bff (mirrored alike) and
// 0x5000-0x50ff (again at 0xd000) with 16 bytes of write-only RAM over them at
// 0x5060-0x506f and at 0xd070-0xd07f; the rest unmapped.
address_map_entry *runoff_map(address_map_entry *map)
{
	using _rh_t [[maybe_unused]] = read8_handler;
	using _wh_t [[maybe_unused]] = write8_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(8) | AMEF_UNMAP(unmapped_ones);
	AM_RANGE(0x0000, 0x3fff) AM_MIRROR(0x8000) AM_READ(MRA8_ROM) AM_BASE(rom_base)
	AM_RANGE(0x4000, 0x43ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(ram_base)
	AM_RANGE(0x4400, 0x47ff) AM_MIRROR(0xa000) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_BASE(ram2_base)
	AM_RANGE(0x4800, 0x4bff) AM_MIRROR(0xa000) AM_READ(nop_r)
	AM_RANGE(0x5000, 0x50ff) AM_MIRROR(0x8000) AM_READ(nop_r)
	AM_RANGE(0x5060, 0x506f) AM_WRITE(MWA8_RAM) AM_BASE(wram_base)
	AM_RANGE(0xd070, 0xd07f) AM_WRITE(MWA8_RAM) AM_BASE(wram2_base)
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

struct runoff_case
{
	const char *name;
	int cputype;
	uint8_t nop;           // the CPU's one-byte no-operation
	int cycles_per_nop;
	bool unmapped_ones;    // unmapped reads give all ones (else all zeros)
	int gap_length;        // bytes of the instruction an unmapped byte starts
};

std::ostream &operator<<(std::ostream &os, const runoff_case &c) { return os << c.name; }

class RunOff : public testing::TestWithParam<runoff_case>
{
protected:
	test_machine m;

	void SetUp() override
	{
		const runoff_case &c = GetParam();
		fill_opcode = c.nop;
		unmapped_ones = c.unmapped_ones;
		handler_reads = 0;
		cpu_config *cpu = m.add_cpu(c.cputype, 1000000);
		cpu->address_map[0] = runoff_map;
		m.add_region(REGION_CPU1, 0x10000);
		m.start();
		ASSERT_NE(rom_base, nullptr);
		std::memset(rom_base, c.nop, 0x4000);
		std::memset(ram_base, c.nop, 0x400);
		std::memset(ram2_base, c.nop, 0x400);
		// not the no-operation: code must never be fetched from write-only RAM
		std::memset(wram_base, 0x76, 0x10);
		std::memset(wram2_base, 0x76, 0x10);
	}
};

// Straight through the whole space from a start address, twice round. Where every
// byte the map serves is a one-byte instruction, the program counter advances one
// byte per instruction everywhere and the handlers see each of their bytes fetched.
TEST_P(RunOff, RunsThroughEveryRange)
{
	const runoff_case &c = GetParam();
	for (uint32_t start : { 0x0000u, 0x3ff0u, 0x4bf0u, 0x505eu, 0x5061u, 0x506fu, 0xbff0u, 0xd071u })
	{
		cpunum_set_info_int(0, CPUINFO_INT_PC, start);
		handler_reads = 0;
		const int steps = 0x20000;
		cpunum_execute(0, steps * c.cycles_per_nop);
		if (c.gap_length != 1)
		{
			EXPECT_GT(handler_reads, 0u);
			continue;
		}
		EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), (start + steps) & 0xffff) << std::hex << "from " << start;
		// 0x4800-0x4bff four times over and 0x5000-0x50ff twice, each round
		EXPECT_EQ(handler_reads, 2u * (4 * 0x400 + 2 * 0x100)) << std::hex << "from " << start;
	}
}

// A jump into each kind of range fetches the byte that range serves.
TEST_P(RunOff, JumpsIntoHandlersWriteOnlyRamAndGaps)
{
	const runoff_case &c = GetParam();
	struct jump { uint32_t target; bool gap; };
	for (const jump &j : { jump{ 0x4800, false }, jump{ 0xe9ff, false }, jump{ 0x5000, false }, jump{ 0x5060, false },
	                       jump{ 0x5061, false }, jump{ 0x506e, false }, jump{ 0x506f, false }, jump{ 0x47ff, false },
	                       jump{ 0xd070, false }, jump{ 0xd071, false }, jump{ 0xd07e, false }, jump{ 0xd0ff, false },
	                       jump{ 0x4c00, true }, jump{ 0x5100, true }, jump{ 0x7000, true } })
	{
		cpunum_set_info_int(0, CPUINFO_INT_PC, j.target);
		cpunum_execute(0, 1);
		const uint32_t length = j.gap ? uint32_t(c.gap_length) : 1;
		EXPECT_EQ(cpunum_get_info_int(0, CPUINFO_INT_PC), (j.target + length) & 0xffff) << std::hex << "at " << j.target;
	}
}

const runoff_case runoff_cases[] = {
	{ "Z80", CPU_Z80, 0x00, 4, false, 1 },
	// 0xff: ISB abs,X, whose read-modify-write lands where nothing is written
	{ "M6502", CPU_M6502, 0xea, 2, true, 3 },
};

INSTANTIATE_TEST_SUITE_P(Cores, RunOff, testing::ValuesIn(runoff_cases),
	[](const testing::TestParamInfo<runoff_case> &info) { return std::string(info.param.name); });

} // namespace
