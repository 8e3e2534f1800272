// Address maps and the memory initialiser: map construction, ROM from regions, RAM
// blocks, shares, base and size pointers, mirrors, masks, headers, address shifts,
// banks and the map checks that stop a run.
#include "memtest.h"

using namespace memtest;

namespace {

/***************************************************************************
    MAPS
***************************************************************************/

ADDRESS_MAP_START( io_ports, ADDRESS_SPACE_IO, 8 )
	AM_RANGE(0, 0) AM_READWRITE(record_read8, record_write8)
	AM_RANGE(1, 1) AM_READWRITE(record_read8, record_write8)
	AM_RANGE(2, 2) AM_READWRITE(record_read8, record_write8)
ADDRESS_MAP_END

ADDRESS_MAP_START( z80_rom_ram, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x8000, 0xbfff) AM_READ(MRA8_ROM)
	AM_RANGE(0xc000, 0xc7ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0xd000, 0xd7ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

TEST_F(MemoryTest, ConstructorsWriteHeaderRangesAndEndMarker)
{
	address_map_entry buffer[2 * MAX_ADDRESS_MAP_SIZE] = {};
	address_map_entry *end = construct_map_io_ports(buffer);

	EXPECT_EQ(end, buffer + 4);
	EXPECT_EQ(buffer[0].flags, AM_FLAGS_EXTENDED);
	EXPECT_EQ(buffer[0].start, 0x205u);
	for (int i = 1; i <= 3; i++)
	{
		EXPECT_EQ(buffer[i].flags, 0u);
		EXPECT_EQ(buffer[i].start, offs_t(i - 1));
		EXPECT_EQ(buffer[i].end, offs_t(i - 1));
		EXPECT_EQ(buffer[i].read, reinterpret_cast<genf *>(record_read8));
		EXPECT_STREQ(buffer[i].read_name, "record_read8");
		EXPECT_STREQ(buffer[i].write_name, "record_write8");
	}
	EXPECT_EQ(end->flags, AM_FLAGS_END);

	// static codes keep the text the map wrote
	construct_map_z80_rom_ram(buffer);
	EXPECT_EQ(buffer[1].read, reinterpret_cast<genf *>(uintptr_t(STATIC_ROM)));
	EXPECT_STREQ(buffer[1].read_name, "MRA8_ROM");
}

// The internal map comes first, then the driver's read and write maps, each starting
// on the end marker of the one before.
ADDRESS_MAP_START( internal_ram, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x00ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

ADDRESS_MAP_START( driver_read, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(record_read8)
	AM_RANGE(0x1000, 0x1fff) AM_READ(record_read8)
ADDRESS_MAP_END

ADDRESS_MAP_START( driver_write, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x1000, 0x1fff) AM_WRITE(record_write8)
	AM_RANGE(0x1000, 0x17ff) AM_WRITE(MWA8_NOP)
ADDRESS_MAP_END

TEST_F(MemoryTest, BuildChainsInternalReadAndWriteMapsAndEarlierEntriesWin)
{
	fake_core core = program_core(8, 0);
	core.internal[ADDRESS_SPACE_PROGRAM] = construct_map_internal_ram;
	add_cpu(0, core, construct_map_driver_read, construct_map_driver_write);
	init();

	const address_map_entry *map = memory_get_address_map(0, ADDRESS_SPACE_PROGRAM);
	ASSERT_NE(map, nullptr);
	const uint32_t expected_flags[] = { AM_FLAGS_EXTENDED, 0, AM_FLAGS_EXTENDED, 0, 0, AM_FLAGS_EXTENDED, 0, 0, AM_FLAGS_END };
	for (size_t i = 0; i < std::size(expected_flags); i++)
		EXPECT_EQ(map[i].flags, expected_flags[i]) << i;
	EXPECT_EQ(memory_get_address_map(0, ADDRESS_SPACE_DATA), nullptr);

	// the core's RAM wins over the driver's handler at 0-0xff; the read map gives reads
	// and the write map writes over 0x1000-0x1fff; the earlier write entry wins
	program_write_byte_8(0x0010, 0x77);
	EXPECT_EQ(program_read_byte_8(0x0010), 0x77);
	EXPECT_EQ(last_call.count, 0);
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x0100), "record_read8");
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x1800), "record_read8");
	EXPECT_STREQ(memory_get_handler_name(1, 0, 0, 0x1800), "record_write8");
	EXPECT_STREQ(memory_get_handler_name(1, 0, 0, 0x17ff), "record_write8");
	EXPECT_STREQ(memory_get_handler_name(1, 0, 0, 0x0800), "unmapped");
}

/***************************************************************************
    ROM, RAM AND BLOCKS
***************************************************************************/

TEST_F(MemoryTest, ProgramRomBindsToTheCpuRegionAndRamGetsZeroedMemory)
{
	uint8_t *rom = add_region(REGION_CPU1, 0x10000);
	for (int i = 0; i < 0x10000; i++)
		rom[i] = uint8_t(i * 7 + 3);
	add_cpu(0, program_core(8, 0), construct_map_z80_rom_ram);
	init();

	const address_map_entry *adj = space()->adjmap;
	EXPECT_EQ(adj[1].memory, rom);
	EXPECT_EQ(adj[2].memory, rom + 0x8000);
	EXPECT_EQ(program_read_byte_8(0x1234), rom[0x1234]);
	EXPECT_EQ(program_read_byte_8(0x9abc), rom[0x9abc]);
	EXPECT_EQ(program_read_byte_8(0xe000), 0) << "unmapped";

	// ROM writes are dropped as unmapped writes
	program_write_byte_8(0x1234, 0x00);
	EXPECT_EQ(rom[0x1234], uint8_t(0x1234 * 7 + 3));

	// the RAM entries lie in one 64 KB block, 0x1000 apart, and start zeroed
	uint8_t *ram1 = static_cast<uint8_t *>(adj[3].memory);
	uint8_t *ram2 = static_cast<uint8_t *>(adj[4].memory);
	ASSERT_NE(ram1, nullptr);
	EXPECT_EQ(ram2, ram1 + 0x1000);
	EXPECT_EQ(program_read_byte_8(0xc000), 0);
	program_write_byte_8(0xd012, 0x5a);
	EXPECT_EQ(ram2[0x12], 0x5a);
	EXPECT_EQ(program_read_byte_8(0xd012), 0x5a);
}

TEST_F(MemoryTest, RomPastAShortRegionIsLeftUnboundAndGetsRam)
{
	uint8_t *rom = add_region(REGION_CPU1, 0x8000, 0x11);
	add_cpu(0, program_core(8, 0), construct_map_z80_rom_ram);
	init();

	const address_map_entry *adj = space()->adjmap;
	EXPECT_EQ(adj[1].memory, rom);
	EXPECT_EQ(adj[2].region, 0u);
	ASSERT_NE(adj[2].memory, nullptr);
	EXPECT_EQ(program_read_byte_8(0x7fff), 0x11);
	EXPECT_EQ(program_read_byte_8(0x8000), 0x00);
}

ADDRESS_MAP_START( far_ram, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0f000, 0x0ffff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x21000, 0x21fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x48000, 0x48fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x50000, 0x50fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

TEST_F(MemoryTest, RamBlocksJoinOnlyWhere64KUnitsTouch)
{
	add_cpu(0, program_core(8, 0, 20), construct_map_far_ram);
	init();

	// units 0, 2 and 4 stay apart; units 4 and 5 touch and share one block
	std::vector<std::string> blocks;
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int i = 0; state_save_item_at(i, &key, &data, &size, &count); i++)
		if (std::strstr(key, "/memory/0/0.") != nullptr)
			blocks.push_back(std::string(std::strstr(key, "0.")) + ":" + std::to_string(count));
	EXPECT_EQ(blocks, (std::vector<std::string>{ "0.00000000-0000ffff:65536", "0.00020000-0002ffff:65536", "0.00040000-0005ffff:131072" }));

	const address_map_entry *adj = space()->adjmap;
	EXPECT_EQ(static_cast<uint8_t *>(adj[4].memory) - static_cast<uint8_t *>(adj[3].memory), 0x8000);
}

uint8_t *share_cpu0 = nullptr;
uint8_t *share_cpu1 = nullptr;
size_t share_size = 0;

ADDRESS_MAP_START( shared_main, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0xe000, 0xe7ff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_SHARE(1) AM_BASE(share_cpu0) AM_SIZE(share_size)
ADDRESS_MAP_END

ADDRESS_MAP_START( shared_sound, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x4000, 0x47ff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_SHARE(1) AM_BASE(share_cpu1)
ADDRESS_MAP_END

TEST_F(MemoryTest, SharesPutTwoCpusOnOneBlockAndFillBaseAndSizePointers)
{
	share_cpu0 = share_cpu1 = nullptr;
	share_size = 0;
	add_cpu(0, program_core(8, 0), construct_map_shared_main);
	add_cpu(1, program_core(8, 0), construct_map_shared_sound);
	init();

	ASSERT_NE(share_cpu0, nullptr);
	EXPECT_EQ(share_cpu0, share_cpu1);
	EXPECT_EQ(share_size, 0x800u);

	program_write_byte_8(0xe123, 0x42);
	memory_select_cpu_context(1);
	EXPECT_EQ(program_read_byte_8(0x4123), 0x42);
	program_write_byte_8(0x4000, 0x24);
	memory_select_cpu_context(0);
	EXPECT_EQ(program_read_byte_8(0xe000), 0x24);
}

size_t matchmask_size = 0;
ADDRESS_MAP_START( match_and_mirror, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x8000, 0x8fff) AM_MIRROR(0x7000) AM_READWRITE(record_read8, record_write8)
	AM_MATCHMASK(0x08, 0x0f) AM_READ(other_read8) AM_SIZE(matchmask_size)
	AM_RANGE(0x0000, 0x0fff) AM_MASK(0x00ff) AM_READ(record_read8)
ADDRESS_MAP_END

TEST_F(MemoryTest, MirrorsMatchMasksAndMasksGiveTheHandlerOffsets)
{
	add_cpu(0, program_core(8, 0), construct_map_match_and_mirror);
	init();

	// eight mirror copies, each seen as offsets 0-0xfff
	for (offs_t copy = 0x8000; copy <= 0xf000; copy += 0x1000)
	{
		program_read_byte_8(copy + 0x123);
		EXPECT_EQ(last_call.offset, 0x123u) << std::hex << copy;
		program_write_byte_8(copy + 0xfff, 1);
		EXPECT_EQ(last_call.offset, 0xfffu) << std::hex << copy;
	}

	// the match/mask entry answers where the low four bits are 8, below the mirrored
	// range (which comes first in the map)
	EXPECT_EQ(program_read_byte_8(0x1238), 0xa5);
	EXPECT_EQ(program_read_byte_8(0x7ff8), 0xa5);
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x1239), "unmapped");
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x9238), "record_read8");
	EXPECT_EQ(matchmask_size, 0x10u);

	// an explicit mask folds 0-0xfff onto a 256-byte window (except where the
	// match/mask entry wins)
	program_read_byte_8(0x0345);
	EXPECT_EQ(last_call.offset, 0x45u);
}

/***************************************************************************
    HEADERS, SHIFTS AND ABSENT SPACES
***************************************************************************/

ADDRESS_MAP_START( two_headers, ADDRESS_SPACE_PROGRAM, 8 )
	ADDRESS_MAP_FLAGS( AMEF_ABITS(16) | AMEF_UNMAP(1) )
	AM_RANGE(0x1000, 0x1fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x2000, 0x2fff) AM_READWRITE(MRA8_NOP, MWA8_NOP)
ADDRESS_MAP_END

TEST_F(MemoryTest, ALaterHeaderSetsAddressBitsAndTheUnmappedValue)
{
	add_cpu(0, program_core(8, 0, 24), construct_map_two_headers);
	init();

	EXPECT_EQ(space()->bytemask, 0xffffu);
	EXPECT_EQ(program_read_byte_8(0x5000), 0xff);
	EXPECT_EQ(program_read_byte_8(0x2000), 0xff);
	program_write_byte_8(0x1234, 0x56);
	EXPECT_EQ(program_read_byte_8(0x351234), 0x56);

	// no-op reads are silent, unmapped reads are logged
	log_text.clear();
	program_read_byte_8(0x2000);
	EXPECT_EQ(log_text, "");
	program_read_byte_8(0x5000);
	EXPECT_NE(log_text.find("unmapped program memory byte read from 00005000"), std::string::npos) << log_text;
}

address_map_entry *construct_map_headerless(address_map_entry *map)
{
	map->flags = 0;
	map->start = 0x100;
	map->end = 0x1ff;
	map->read = reinterpret_cast<genf *>(record_read8);
	map->read_name = "record_read8";
	map++;
	map->flags = AM_FLAGS_END;
	return map;
}

TEST_F(MemoryTest, MapWithoutHeaderTakesTheCoreWidths)
{
	add_cpu(0, program_core(8, 0), construct_map_headerless);
	init();
	EXPECT_EQ(space()->bytemask, 0xffffu);
	program_read_byte_8(0x1ff);
	EXPECT_EQ(last_call.offset, 0xffu);
	EXPECT_EQ(program_read_byte_8(0x200), 0);
}

ADDRESS_MAP_START( shifted16, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x100, 0x1ff) AM_READ(record_read<uint16_t>)
ADDRESS_MAP_END

ADDRESS_MAP_START( bitaddressed, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x800, 0xfff) AM_READ(record_read<uint16_t>)
ADDRESS_MAP_END

TEST_F(MemoryTest, AddressShiftsConvertRangesToBytes)
{
	struct
	{
		int ashift;
		address_map_constructor map;
		offs_t bytestart, byteend;
	} cases[] = {
		{ -1, construct_map_shifted16, 0x200, 0x3ff },
		{ 3, construct_map_bitaddressed, 0x100, 0x1ff },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.ashift);
		TearDown();
		SetUp();
		add_cpu(0, program_core(16, 1, 16, c.ashift), c.map);
		init();
		const address_map_entry *adj = space()->adjmap;
		EXPECT_EQ(adj[1].start, c.bytestart);
		EXPECT_EQ(adj[1].end, c.byteend);
		EXPECT_STREQ(memory_get_handler_name(0, 0, 0, c.bytestart - 1), "unmapped");
		EXPECT_STREQ(memory_get_handler_name(0, 0, 0, c.bytestart), "record_read<uint16_t>");
		EXPECT_STREQ(memory_get_handler_name(0, 0, 0, c.byteend), "record_read<uint16_t>");
		EXPECT_STREQ(memory_get_handler_name(0, 0, 0, c.byteend + 1), "unmapped");
		program_read_word_16be(c.bytestart + 4);
		EXPECT_EQ(last_call.offset, 2u);
	}
}

TEST_F(MemoryTest, CoreWithOnlyAProgramSpaceHasSpaceMaskOne)
{
	add_cpu(0, program_core(8, 0), construct_map_z80_rom_ram);
	init();
	EXPECT_NE(space(0, ADDRESS_SPACE_PROGRAM), nullptr);
	EXPECT_EQ(space(0, ADDRESS_SPACE_DATA), nullptr);
	EXPECT_EQ(space(0, ADDRESS_SPACE_IO), nullptr);
}

TEST_F(MemoryTest, IoSpaceOfItsOwn)
{
	fake_core core = program_core(8, 0);
	core.dbits[ADDRESS_SPACE_IO] = 8;
	core.abits[ADDRESS_SPACE_IO] = 8;
	add_cpu(0, core, construct_map_z80_rom_ram, nullptr, nullptr, nullptr, construct_map_io_ports);
	init();

	ASSERT_NE(space(0, ADDRESS_SPACE_IO), nullptr);
	EXPECT_EQ(space(0, ADDRESS_SPACE_IO)->bytemask, 0xffu);
	handler_result = 0x3c;
	EXPECT_EQ(io_read_byte_8(0x102), 0x3c);
	EXPECT_EQ(last_call.offset, 0u);
	io_write_byte_8(1, 0x99);
	EXPECT_EQ(last_call.data, 0x99u);
	EXPECT_EQ(io_read_byte_8(3), 0);
}

/***************************************************************************
    NAMED BANKS FROM MAPS
***************************************************************************/

ADDRESS_MAP_START( banked, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x00000, 0x03fff) AM_READ(MRA8_BANK1)
	AM_RANGE(0x14000, 0x17fff) AM_READWRITE(MRA8_BANK2, MWA8_BANK2)
	AM_RANGE(0x18000, 0x18fff) AM_READ(MRA8_BANK4)
	AM_RANGE(0x28000, 0x28fff) AM_WRITE(MWA8_BANK3)
ADDRESS_MAP_END

TEST_F(MemoryTest, BanksNamedByMapsAreMarkedAndGetMemoryWhenWritable)
{
	add_cpu(0, program_core(8, 0, 20), construct_map_banked);
	init();

	// a read-only bank has no memory until the driver points it somewhere; a
	// writable one gets RAM, and so does everything in the same 64 KB block
	EXPECT_EQ(memory_bank_ptr[1], nullptr);
	ASSERT_NE(memory_bank_ptr[2], nullptr);
	EXPECT_NE(memory_bank_ptr[3], nullptr);
	EXPECT_EQ(memory_bank_ptr[4], memory_bank_ptr[2] + 0x4000);
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x00000), "bank 1");
	EXPECT_STREQ(memory_get_handler_name(1, 0, 0, 0x28000), "bank 3");

	program_write_byte_8(0x14001, 0x12);
	EXPECT_EQ(memory_bank_ptr[2][1], 0x12);
	EXPECT_EQ(program_read_byte_8(0x14001), 0x12);

	// each named bank's current entry is a save-state item
	int found = 0;
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int i = 0; state_save_item_at(i, &key, &data, &size, &count); i++)
		if (std::strstr(key, "bdata->curentry") != nullptr)
		{
			EXPECT_EQ(size, 2);
			found++;
		}
	EXPECT_EQ(found, 4);
}

/***************************************************************************
    FAILURES
***************************************************************************/

ADDRESS_MAP_START( wrong_space, ADDRESS_SPACE_IO, 8 )
	AM_RANGE(0, 1) AM_READ(record_read8)
ADDRESS_MAP_END

ADDRESS_MAP_START( wrong_width, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0, 1) AM_READ(record_read<uint16_t>)
ADDRESS_MAP_END

ADDRESS_MAP_START( missing_region, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM) AM_REGION(REGION_GFX2, 0)
ADDRESS_MAP_END

ADDRESS_MAP_START( past_region, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM) AM_REGION(REGION_GFX1, 0x800)
ADDRESS_MAP_END

uint8_t *unused_base;
ADDRESS_MAP_START( missing_region_with_base, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM) AM_REGION(REGION_USER2, 0) AM_BASE(unused_base)
ADDRESS_MAP_END

address_map_entry *construct_map_too_long(address_map_entry *map)
{
	using _rh_t = read8_handler;
	map->flags = AM_FLAGS_EXTENDED;
	map->start = AMEF_SPACE(ADDRESS_SPACE_PROGRAM) | AMEF_DBITS(8);
	for (int i = 0; i < MAX_ADDRESS_MAP_SIZE; i++)
	{
		AM_RANGE(i, i) AM_READ(record_read8)
	}
	map = address_map_next_entry(map);
	map->flags = AM_FLAGS_END;
	return map;
}

TEST_F(MemoryTest, MapChecksStopTheRun)
{
	struct
	{
		address_map_constructor map;
		const char *message;
	} cases[] = {
		{ construct_map_wrong_space, "cpu #0 has address space 2 handlers in place of address space 0 handlers!" },
		{ construct_map_wrong_width, "cpu #0 uses wrong 16-bit handlers for address space 0 (should be 8-bit)!" },
		{ construct_map_missing_region, "Error: CPU 0 space 0 memory map entry 0-FFF references non-existant region 138" },
		{ construct_map_past_region, "Error: CPU 0 space 0 memory map entry 0-FFF extends beyond region 137 size (1000)" },
		{ construct_map_missing_region_with_base, "Error: CPU 0 space 0 memory map entry 0-FFF references non-existant region 155" },
		{ construct_map_too_long, "Address map too large! (more than 512 entries)" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.message);
		TearDown();
		SetUp();
		add_region(REGION_GFX1, 0x1000);
		add_cpu(0, program_core(8, 0), c.map);
		EXPECT_EQ(fatal([&] { init(); }), std::string(c.message) + "\n");
	}
}

} // namespace
