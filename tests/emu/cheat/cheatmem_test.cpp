// Cheat memory access on test machines: byte orders and sizes, regions, mapped blocks,
// program space, the EEPROM, pointers, and every end check.
#include "cheattest.h"

#include "machine/eeprom.h"

namespace {

ROM_START(regions)
	ROM_REGION(0x10000, REGION_GFX1, 0)
	ROM_REGION(0x12345, REGION_GFX2, 0)
	ROM_REGION16_BE(0x100, REGION_USER1, 0)
	ROM_REGION(0x100, REGION_USER2, 0)
ROM_END

class CheatMem : public CheatTest
{
protected:
	cheat_action_record action(uint32_t type, uint32_t address, uint32_t parameter = 0xFFFFFFFF)
	{
		cheat_action_record a = {};
		a.type = type;
		a.address = address;
		a.parameter = parameter;
		return a;
	}
	uint32_t read(uint32_t type, uint32_t address) { cheat_action_record a = action(type, address); return read_action_value(&a); }
	void write(uint32_t type, uint32_t address, uint32_t value) { cheat_action_record a = action(type, address); write_action_value(&a, value); }
};

constexpr uint32_t SWAP = 1u << 22;

} // namespace

TEST_F(CheatMem, CpuSpaceInEveryByteOrderAndSize)
{
	struct { int cputype; bool swap; int length_code; uint32_t value; uint8_t bytes[4]; } cases[] = {
		{ CPU_Z80, false, 0, 0x12, { 0x12 } },
		{ CPU_Z80, false, 1, 0x1234, { 0x34, 0x12 } },
		{ CPU_Z80, false, 2, 0x123456, { 0x56, 0x34, 0x12 } },
		{ CPU_Z80, false, 3, 0x12345678, { 0x78, 0x56, 0x34, 0x12 } },
		{ CPU_Z80, true, 1, 0x1234, { 0x12, 0x34 } },
		{ CPU_Z80, true, 3, 0x12345678, { 0x12, 0x34, 0x56, 0x78 } },
		{ CPU_M6809, false, 1, 0x1234, { 0x12, 0x34 } },
		{ CPU_M6809, false, 2, 0x123456, { 0x12, 0x34, 0x56 } },
		{ CPU_M6809, true, 1, 0x1234, { 0x34, 0x12 } },
		{ CPU_M6809, true, 3, 0x12345678, { 0x78, 0x56, 0x34, 0x12 } },
	};
	for (const auto &c : cases)
	{
		make(c.cputype);
		start_cheats();
		uint32_t type = action_type(LOCATION_NORMAL, 0, c.length_code) | (c.swap ? SWAP : 0);
		write(type, 0x8000, c.value);
		for (int k = 0; k <= c.length_code; k++)
			EXPECT_EQ(m->ram()[0x8000 + k], c.bytes[k]) << c.cputype << " swap " << c.swap << " size " << c.length_code << " byte " << k;
		EXPECT_EQ(m->ram()[0x8000 + c.length_code + 1], 0) << "nothing past the value";
		EXPECT_EQ(read(type, 0x8000), c.value);
		stop();
	}
}

TEST_F(CheatMem, SixteenBitBigEndianBusThroughEveryBlockLocation)
{
	wide_machine &w = make_wide(CPU_M68000);
	roms = rom_regions;
	m->add_region(REGION_USER1, 0x100);
	start_cheats();

	// mapped memory and program space see the RAM block kept as host-order words
	for (int location : { LOCATION_MAPPED, LOCATION_PROGRAM, LOCATION_NORMAL })
	{
		uint32_t type = action_type(location, 0, 3);
		write(type, 0x1001, 0xA1B2C3D4);
		EXPECT_EQ(w.peek8(0x1001), 0xA1) << location;
		EXPECT_EQ(w.peek8(0x1004), 0xD4) << location;
		EXPECT_EQ(read(type, 0x1001), 0xA1B2C3D4u) << location;
		EXPECT_EQ(read(type | SWAP, 0x1001), 0xD4C3B2A1u) << location;
		w.poke32(0x1000, 0);
		w.poke32(0x1004, 0);
	}

	// a 16-bit big-endian region: logical byte a at a XOR 1 on this host
	uint8_t *user1 = memory_region_base(REGION_USER1);
	uint32_t region_type = action_type(LOCATION_REGION, REGION_USER1 - REGION_CPU1, 1);
	write(region_type, 0x10, 0x1234);
	EXPECT_EQ(user1[0x11], 0x12);
	EXPECT_EQ(user1[0x10], 0x34);
	EXPECT_EQ(read(region_type, 0x10), 0x1234u);
}

TEST_F(CheatMem, RegionEndsAreCheckedAndEightBitRegionsReadDirectly)
{
	roms = rom_regions;
	make();
	m->add_region(REGION_USER2, 0x100);
	start_cheats();
	uint8_t *user2 = memory_region_base(REGION_USER2);
	uint32_t word = action_type(LOCATION_REGION, REGION_USER2 - REGION_CPU1, 1);

	write(word, 0xFE, 0xBEEF);
	EXPECT_EQ(user2[0xFE], 0xEF) << "a value ending exactly at the end works, low byte first";
	EXPECT_EQ(user2[0xFF], 0xBE);
	EXPECT_EQ(read(word, 0xFE), 0xBEEFu);

	for (uint32_t address : { 0xFFu, 0x100u, 0xFFFFFFFFu, 0xFFFFFFFEu })
	{
		write(word, address, 0x5555);
		EXPECT_EQ(read(word, address), 0u) << std::hex << address;
	}
	EXPECT_EQ(user2[0xFF], 0xBE);
	EXPECT_EQ(read(action_type(LOCATION_REGION, REGION_USER3 - REGION_CPU1, 0), 0), 0u) << "a missing region";
}

TEST_F(CheatMem, RegionTableFromTheGamesRegionDeclarations)
{
	roms = rom_regions;
	make();
	start_cheats();
	const cheat_space_info &gfx1 = cheatstate.region_space_table[REGION_GFX1 - 0x80];
	const cheat_space_info &gfx2 = cheatstate.region_space_table[REGION_GFX2 - 0x80];
	const cheat_space_info &user1 = cheatstate.region_space_table[REGION_USER1 - 0x80];
	EXPECT_EQ(gfx1.address_bits, 17);
	EXPECT_EQ(gfx1.address_mask, 0x1FFFFu);
	EXPECT_EQ(gfx2.address_bits, 17);
	EXPECT_EQ(gfx2.address_mask, 0x1FFFFu);
	EXPECT_EQ(gfx2.address_digits, 5);
	EXPECT_EQ(user1.data_bits, 16);
	EXPECT_EQ(user1.big_endian, 1);
	const cheat_space_info &cpu = cheatstate.cpu_space_table[0];
	EXPECT_EQ(cpu.address_bits, 16);
	EXPECT_EQ(cpu.address_mask, 0xFFFFu);
	EXPECT_EQ(cpu.address_digits, 4);
	EXPECT_EQ(cheatstate.region_space_table[REGION_CPU1 - 0x80].address_mask, 0xFFFFu);
}

TEST_F(CheatMem, CpuNumbersPastTheMachineAreUnreadable)
{
	make(CPU_Z80, 2);
	start_cheats();
	m->ram(1)[0x10] = 0x77;
	EXPECT_EQ(read(action_type(LOCATION_NORMAL, 1, 0), 0x10), 0x77u);
	for (int location : { LOCATION_NORMAL, LOCATION_MAPPED, LOCATION_PROGRAM })
		for (int cpunum : { 2, 7, 8, 31 })
		{
			write(action_type(location, cpunum, 0), 0x10, 0x99);
			EXPECT_EQ(read(action_type(location, cpunum, 0), 0x10), 0u) << location << "/" << cpunum;
		}
	// a pointer on CPU 7 (bits 26-28)
	EXPECT_EQ(read(action_type(LOCATION_RELATIVE, 7 << 2, 0), 0x10), 0u);
	EXPECT_EQ(read_cpu_value(5, 0x10, 1, 1), 0u);
	EXPECT_EQ(m->ram(1)[0x10], 0x77);
}

TEST_F(CheatMem, CpuValuesStopAtTheEndOfTheAddressSpace)
{
	make();
	start_cheats();
	m->ram()[0xFFFF] = 0x12;
	m->ram()[0x0000] = 0x34;
	EXPECT_EQ(read_cpu_value(0, 0xFFFF, 1, 1), 0x12u);
	EXPECT_EQ(read_cpu_value(0, 0xFFFFFFFF, 2, 1), 0u) << "a value running past 4 GiB is refused";
	DoCPUWrite(0xAAAA, 0, 0xFFFFFFFF, 2, 1);
	EXPECT_EQ(m->ram()[0x0000], 0x34);
	DoCPUWrite(0x11223344, 0, 0x100, 5, 1);
	EXPECT_NE(m->log.find("DoCPUWrite: bad size (5)\n"), std::string::npos);
	EXPECT_EQ(m->ram()[0x100], 0);
	EXPECT_EQ(read_cpu_value(0, 0x100, 0, 1), 0u);
}

TEST_F(CheatMem, EepromHoldsTwoBytesAt1022ButNotAt1023)
{
	make();
	start_cheats();
	int size = 0;
	uint8_t *eeprom = eeprom_get_data_pointer(&size);
	ASSERT_EQ(size, 1024);
	uint32_t type = action_type(LOCATION_CUSTOM, CUSTOM_EEPROM, 1);
	write(type, 1022, 0x1234);
	EXPECT_EQ(eeprom[1022], 0x12) << "big-endian order unless swapped";
	EXPECT_EQ(eeprom[1023], 0x34);
	EXPECT_EQ(read(type | SWAP, 1022), 0x3412u);
	write(type, 1023, 0xFFFF);
	EXPECT_EQ(read(type, 1023), 0u);
	EXPECT_EQ(eeprom[1023], 0x34);
	EXPECT_EQ(read(action_type(LOCATION_CUSTOM, CUSTOM_COMMENT, 0), 1022), 0u);
	eeprom[1022] = eeprom[1023] = 0;
}

TEST_F(CheatMem, RelativeAddressesFollowAPointer)
{
	make();
	start_cheats();
	// a two-byte pointer at 0x100 (bits 24-25 = 1) to 0x2000, plus 5
	uint32_t type = action_type(LOCATION_RELATIVE, 1, 0);
	cheat_action_record a = action(type, 0x100, 5);
	write_action_value(&a, 0x66);
	EXPECT_EQ(m->ram()[5], 0) << "a null pointer writes nothing";
	m->ram()[0x100] = 0x00;
	m->ram()[0x101] = 0x20;
	write_action_value(&a, 0x66);
	EXPECT_EQ(m->ram()[0x2005], 0x66);
	EXPECT_EQ(read_action_value(&a), 0x66u);
}

TEST_F(CheatMem, MappedMemoryNeedsAWritableEntryWithABlock)
{
	flat_machine &f = make();
	f.map_handlers_from(0x8000);
	start_cheats();
	cheat_action_record ram = action(action_type(LOCATION_MAPPED, 0, 1), 0x7FFE);
	write_action_value(&ram, 0xABCD);
	EXPECT_EQ(f.ram()[0x7FFE], 0xCD);
	EXPECT_NE(ram.cached_block, nullptr);
	EXPECT_EQ(ram.cached_offset, 0x7FFEu);
	cheat_action_record past = action(action_type(LOCATION_MAPPED, 0, 1), 0x7FFF);
	write_action_value(&past, 0x1111);
	EXPECT_EQ(f.ram()[0x7FFF], 0xAB) << "a value running past the block is refused";

	uint8_t written = 0;
	f.mem_write = [&](uint32_t, uint8_t data) { written = data; };
	cheat_action_record handler = action(action_type(LOCATION_MAPPED, 0, 0), 0x9000);
	write_action_value(&handler, 0x55);
	EXPECT_EQ(written, 0) << "a handler entry has no block";
	EXPECT_EQ(handler.cached_block, nullptr);
	EXPECT_EQ(read(action_type(LOCATION_PROGRAM, 0, 0), 0x9000), 0u) << "program space without memory";
	write(action_type(LOCATION_PROGRAM, 0, 1), 0x7FFF, 0x2222);
	EXPECT_EQ(f.ram()[0x7FFF], 0xAB) << "a program-space value half in handler space is refused";
}

TEST_F(CheatMem, UnusedLocationsReadZero)
{
	make();
	start_cheats();
	m->ram()[0] = 0x44;
	EXPECT_EQ(read(6u << 29, 0), 0u);
	EXPECT_EQ(read(7u << 29, 0), 0u);
	write(6u << 29, 0, 0x12);
	EXPECT_EQ(m->ram()[0], 0x44);
}

TEST_F(CheatMem, DebugBitWithControlShowsWhereRegionAndProgramReadsGo)
{
	make();
	m->add_region(REGION_USER2, 0x100);
	start_cheats();
	cheatstate.cheat_command |= COMMAND_DEBUG;
	read(action_type(LOCATION_REGION, REGION_USER2 - REGION_CPU1, 0), 0);
	EXPECT_STREQ(cheat_last_popup(), "") << "not without a Ctrl key";
	press(ITEM_ID_RCONTROL, true);
	read(action_type(LOCATION_REGION, REGION_USER2 - REGION_CPU1, 0), 0);
	char expected[64];
	snprintf(expected, sizeof(expected), "MR : %x : %p", REGION_USER2, static_cast<void *>(memory_region_base(REGION_USER2)));
	EXPECT_STREQ(cheat_last_popup(), expected);
	read(action_type(LOCATION_PROGRAM, 0, 0), 0x20);
	snprintf(expected, sizeof(expected), "PG : %x : %p", 0, static_cast<void *>(m->ram() + 0x20));
	EXPECT_STREQ(cheat_last_popup(), expected);
}
