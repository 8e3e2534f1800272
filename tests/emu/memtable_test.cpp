// Lookup tables: subtables for partial blocks, whole-block entries, mirror copies
// sharing one subtable, handler records, match/mask installs, runtime installs
// that split existing ranges, the table limits, unmapped logging and dumps.
#include "memtest.h"

using namespace memtest;

namespace {

ADDRESS_MAP_START( empty8, ADDRESS_SPACE_PROGRAM, 8 )
ADDRESS_MAP_END

ADDRESS_MAP_START( all_ram, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0xffff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

class MemTableTest : public MemoryTest
{
protected:
	void init_empty(int abits = 16)
	{
		add_cpu(0, program_core(8, 0, abits), construct_map_empty8);
		init();
	}

	const handler_table *reads() { return &space()->read; }

	uint8_t level1(offs_t block) { return reads()->table[block]; }

	uint8_t value_at(offs_t address) { return uint8_t(memory_lookup(reads()->table, address)); }

	uint32_t usecount(uint8_t level1value) { return reads()->subtable[level1value - SUBTABLE_BASE].usecount; }

	int used_subtables()
	{
		int used = 0;
		for (const subtable_info &info : reads()->subtable)
			used += info.usecount != 0;
		return used;
	}
};

TEST_F(MemTableTest, PartialBlockGetsOneSubtableAndWholeBlocksNone)
{
	init_empty();
	memory_install_read8_handler(0, 0, 0x1000, 0x1fff, 0, 0, record_read8, "record_read8");

	ASSERT_GE(level1(0), SUBTABLE_BASE);
	EXPECT_EQ(usecount(level1(0)), 1u);
	EXPECT_EQ(used_subtables(), 1);
	EXPECT_EQ(value_at(0x0fff), STATIC_UNMAP);
	EXPECT_GE(value_at(0x1000), STATIC_COUNT);
	EXPECT_EQ(value_at(0x1fff), value_at(0x1000));
	EXPECT_EQ(value_at(0x2000), STATIC_UNMAP);
	EXPECT_EQ(level1(1), STATIC_UNMAP);

	// four whole blocks: level-1 entries only, and block 0's subtable goes back
	memory_install_read8_handler(0, 0, 0x0000, 0xffff, 0, 0, other_read8, "other_read8");
	for (offs_t block = 0; block < 4; block++)
		EXPECT_EQ(level1(block), value_at(0x8000)) << block;
	EXPECT_LT(level1(0), SUBTABLE_BASE);
	EXPECT_EQ(used_subtables(), 0);
	EXPECT_EQ(program_read_byte_8(0x1000), 0xa5);
}

TEST_F(MemTableTest, MirrorCopiesShareOneSubtableUntilOneIsWritten)
{
	init_empty();
	memory_install_read8_handler(0, 0, 0x1000, 0x10ff, 0, 0xc000, record_read8, "record_read8");

	uint8_t shared = level1(0);
	ASSERT_GE(shared, SUBTABLE_BASE);
	for (offs_t block = 1; block < 4; block++)
		EXPECT_EQ(level1(block), shared);
	EXPECT_EQ(usecount(shared), 4u);
	EXPECT_EQ(used_subtables(), 1);

	// a write into one copy gives that copy its own subtable
	memory_install_read8_handler(0, 0, 0x5000, 0x5000, 0, 0, other_read8, "other_read8");
	EXPECT_NE(level1(1), shared);
	EXPECT_EQ(usecount(shared), 3u);
	EXPECT_EQ(usecount(level1(1)), 1u);

	handler_result = 0x11;
	EXPECT_EQ(program_read_byte_8(0x5000), 0xa5);
	EXPECT_EQ(program_read_byte_8(0x5001), 0x11);
	EXPECT_EQ(last_call.offset, 1u);
	EXPECT_EQ(program_read_byte_8(0xd0ff), 0x11);
	EXPECT_EQ(last_call.offset, 0xffu);
	EXPECT_EQ(program_read_byte_8(0x9100), 0);
}

TEST_F(MemTableTest, SameHandlerAndWindowReusesItsRecord)
{
	init_empty();
	memory_install_read8_handler(0, 0, 0x0100, 0x01ff, 0, 0, record_read8, "record_read8");
	uint8_t first = value_at(0x0100);
	memory_install_read8_handler(0, 0, 0x0100, 0x01ff, 0, 0, record_read8, "record_read8");
	EXPECT_EQ(value_at(0x0100), first);
	memory_install_read8_handler(0, 0, 0x0300, 0x03ff, 0, 0, record_read8, "record_read8");
	EXPECT_NE(value_at(0x0300), first);
	EXPECT_EQ(reads()->handlers[value_at(0x0300)].start, 0x300u);
}

TEST_F(MemTableTest, MatchMaskInstallsInEveryBlock)
{
	init_empty(20);
	memory_install_read8_matchmask_handler(0, 0, 0x08, 0x0f, 0, 0, other_read8, "other_read8");
	for (offs_t address : { 0x00008u, 0x00018u, 0x4fff8u, 0xffff8u })
		EXPECT_EQ(program_read_byte_8(address), 0xa5) << std::hex << address;
	for (offs_t address : { 0x00009u, 0x00010u, 0x4fff7u })
		EXPECT_EQ(program_read_byte_8(address), 0) << std::hex << address;
}

TEST_F(MemTableTest, RuntimeInstallSplitsARamRangeAndReturnsItsMemory)
{
	add_cpu(0, program_core(8, 0), construct_map_all_ram);
	init();
	program_write_byte_8(0x3fff, 1);
	program_write_byte_8(0x5000, 2);
	priv.phase = MACHINE_PHASE_RUNNING;

	void *ram = memory_get_read_ptr(0, 0, 0);
	void *backing = memory_install_read8_handler(0, 0, 0x4000, 0x4fff, 0, 0, other_read8, "other_read8");
	EXPECT_EQ(backing, static_cast<uint8_t *>(ram) + 0x4000);

	EXPECT_EQ(program_read_byte_8(0x3fff), 1);
	EXPECT_EQ(program_read_byte_8(0x4000), 0xa5);
	EXPECT_EQ(program_read_byte_8(0x4fff), 0xa5);
	EXPECT_EQ(program_read_byte_8(0x5000), 2);

	// ROM reads may be installed at any time; their writes become unmapped
	memory_install_read_handler(0, 0, 0x4000, 0x4fff, 0, 0, STATIC_ROM, "MRA8_ROM");
	EXPECT_EQ(program_read_byte_8(0x4fff), 0);
	memory_install_write_handler(0, 0, 0x2000, 0x2fff, 0, 0, STATIC_ROM, "MWA8_ROM");
	EXPECT_STREQ(memory_get_handler_name(1, 0, 0, 0x2000), "unmapped");
	log_text.clear();
	program_write_byte_8(0x2001, 0x12);
	EXPECT_EQ(log_text, "cpu #0 (PC=00000000): unmapped program memory byte write to 00002001 = 12\n");
	EXPECT_EQ(program_read_byte_8(0x2001), 0);

	// RAM only during init
	std::string text = fatal([] { memory_install_read_handler(0, 0, 0x0000, 0x00ff, 0, 0, STATIC_RAM, "MRA8_RAM"); });
	EXPECT_EQ(text.rfind("Fatal error: RAM/ROM memory handlers can only be installed at init time (src/emu/memory:", 0), 0u) << text;
}

TEST_F(MemTableTest, InstallChecks)
{
	init_empty();
	struct
	{
		void (*install)();
		const char *message;
	} cases[] = {
		{ [] { memory_install_read16_handler(0, 0, 0, 1, 0, 0, record_read<uint16_t>, "x"); }, "fatal: install_mem_handler called with a 16-bit handler for a 8-bit address space" },
		{ [] { memory_install_read8_handler(0, 0, 2, 1, 0, 0, record_read8, "x"); }, "fatal: install_mem_handler called with start greater than end" },
		{ [] { memory_install_read8_matchmask_handler(0, 0, 0x10, 0x0f, 0, 0, record_read8, "x"); }, "fatal: install_mem_handler called with start greater than end" },
		{ [] { memory_install_read_handler(0, 0, 0, 1, 0, 0, 72, "x"); }, "fatal: can only use static banks with memory_install_read_handler()" },
		{ [] { memory_install_write_handler(0, 0, 0, 1, 0, 0, 72, "x"); }, "fatal: can only use static banks with memory_install_write_handler()" },
		{ [] { memory_install_read_matchmask_handler(0, 0, 0, 1, 0, 0, 200, "x"); }, "fatal: can only use static banks with memory_install_read_matchmask_handler()" },
		{ [] { memory_install_write_matchmask_handler(0, 0, 0, 1, 0, 0, 200, "x"); }, "fatal: can only use static banks with memory_install_write_matchmask_handler()" },
	};
	for (const auto &c : cases)
		EXPECT_EQ(fatal(c.install), std::string(c.message) + "\n");
}

TEST_F(MemTableTest, HandlerRecordsRunOutWithAFatalError)
{
	init_empty();
	// 120 records for 120 windows; the next one has none left
	for (offs_t i = 0; i < MAX_HANDLERS - STATIC_COUNT; i++)
		memory_install_read8_handler(0, 0, i * 0x10, i * 0x10 + 0xf, 0, 0, record_read8, "record_read8");
	EXPECT_EQ(value_at((MAX_HANDLERS - STATIC_COUNT - 1) * 0x10), MAX_HANDLERS - 1);
	EXPECT_EQ(fatal([] { memory_install_read8_handler(0, 0, 0x8000, 0x800f, 0, 0, record_read8, "record_read8"); }),
	          "cpu #0: ran out of handler records for address space 0!\n");
}

TEST_F(MemTableTest, IdenticalSubtablesMergeWhenAllAreTaken)
{
	init_empty(24);
	// 65 blocks with the same contents: the 65th install merges the first 64
	for (offs_t block = 0; block <= SUBTABLE_COUNT; block++)
		memory_install_read_handler(0, 0, (block << LEVEL2_BITS) + 5, (block << LEVEL2_BITS) + 5, 0, 0, STATIC_NOP, "MRA8_NOP");
	EXPECT_EQ(used_subtables(), 2);
	EXPECT_EQ(usecount(level1(0)), uint32_t(SUBTABLE_COUNT));
	EXPECT_EQ(reads()->subtable_alloc, SUBTABLE_COUNT);
	for (offs_t block = 0; block <= SUBTABLE_COUNT; block++)
	{
		EXPECT_EQ(value_at((block << LEVEL2_BITS) + 5), STATIC_NOP) << block;
		EXPECT_EQ(value_at((block << LEVEL2_BITS) + 6), STATIC_UNMAP) << block;
	}
}

TEST_F(MemTableTest, SubtablesRunOutWithAFatalError)
{
	init_empty(24);
	for (offs_t block = 0; block < SUBTABLE_COUNT; block++)
		memory_install_read_handler(0, 0, (block << LEVEL2_BITS) + block, (block << LEVEL2_BITS) + block, 0, 0, STATIC_NOP, "MRA8_NOP");
	EXPECT_EQ(fatal([] { memory_install_read_handler(0, 0, 0x100000, 0x100000, 0, 0, STATIC_NOP, "MRA8_NOP"); }), "Ran out of subtables!\n");
}

TEST_F(MemTableTest, DynamicBanksRunOutWithAFatalError)
{
	init_empty(24);
	// banks 66 down to 1 are handed out, then none is left
	for (offs_t i = 0; i < STATIC_DYNAMIC_BANK_LAST; i++)
		memory_install_read_handler(0, 0, i * 0x100, i * 0x100 + 0xff, 0, 0, STATIC_RAM, "MRA8_RAM");
	EXPECT_EQ(value_at(0), STATIC_DYNAMIC_BANK_LAST);
	EXPECT_EQ(value_at((STATIC_DYNAMIC_BANK_LAST - 1) * 0x100), STATIC_BANK1);
	EXPECT_EQ(fatal([] { memory_install_read_handler(0, 0, 0x10000, 0x100ff, 0, 0, STATIC_RAM, "MRA8_RAM"); }),
	          "cpu #0: ran out of banks for RAM/ROM regions!\n");
}

/***************************************************************************
    UNMAPPED LOGGING
***************************************************************************/

TEST_F(MemTableTest, UnmapLoggingIsControlledPerSpace)
{
	fake_core core = program_core(8, 0);
	core.dbits[ADDRESS_SPACE_DATA] = 8;
	core.abits[ADDRESS_SPACE_DATA] = 16;
	add_cpu(0, core, construct_map_empty8);
	init();

	memory_enable_unmap_logging(ADDRESS_SPACE_PROGRAM, 0);
	EXPECT_EQ(memory_unmap_logging_enabled(ADDRESS_SPACE_PROGRAM), 0);
	program_read_byte_8(0x1234);
	EXPECT_EQ(log_text, "");
	data_read_byte_8(0x1234);
	EXPECT_EQ(log_text, "cpu #0 (PC=00000000): unmapped data memory byte read from 00001234\n");

	log_text.clear();
	memory_enable_unmap_logging(ADDRESS_SPACE_PROGRAM, 1);
	memory_suppress_unmap_logging(1);
	program_read_byte_8(0x1234);
	data_write_byte_8(0x10, 1);
	EXPECT_EQ(log_text, "");
	memory_suppress_unmap_logging(0);
}

TEST_F(MemTableTest, UnmappedAccessesLogTheirLanes)
{
	struct
	{
		int dbits, bigendian;
		void (*access)();
		const char *line;
	} cases[] = {
		{ 16, 1, [] { program_read_byte_16be(0x1235); }, "unmapped program memory word read from 00001234 & 00FF" },
		{ 16, 0, [] { program_read_byte_16le(0x1235); }, "unmapped program memory word read from 00001234 & FF00" },
		{ 16, 1, [] { program_write_word_16be(0x1234, 0xbeef); }, "unmapped program memory word write to 00001234 = BEEF & FFFF" },
		{ 32, 1, [] { program_write_byte_32be(0x1001, 0x5a); }, "unmapped program memory dword write to 00001000 = 005A0000 & 00FF0000" },
		{ 32, 0, [] { program_read_word_32le(0x1002); }, "unmapped program memory dword read from 00001000 & FFFF0000" },
		{ 64, 0, [] { program_read_dword_64le(0x1004); }, "unmapped program memory qword read from 00001000 & FFFFFFFF00000000" },
		{ 64, 1, [] { program_write_qword_64be(0x1008, 0x0123456789abcdefull); }, "unmapped program memory qword write to 00001008 = 0123456789ABCDEF & FFFFFFFFFFFFFFFF" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.line);
		TearDown();
		SetUp();
		add_cpu(0, program_core(c.dbits, c.bigendian), nullptr);
		init();
		c.access();
		EXPECT_EQ(log_text, std::string("cpu #0 (PC=00000000): ") + c.line + "\n");
	}
}

/***************************************************************************
    NAMES AND DUMPS
***************************************************************************/

ADDRESS_MAP_START( dump_map, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x7fff) AM_READ(MRA8_BANK1)
	AM_RANGE(0x8000, 0x80ff) AM_READ(record_read8)
	AM_RANGE(0x9000, 0x9fff) AM_READ(MRA8_NOP)
ADDRESS_MAP_END

TEST_F(MemTableTest, HandlerNamesAndTableDump)
{
	add_cpu(0, program_core(8, 0), construct_map_dump_map);
	init();
	memory_install_read8_handler(0, 0, 0xa000, 0xa00f, 0, 0, other_read8, nullptr);

	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x0000), "bank 1");
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x8000), "record_read8");
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0x9000), "nop");
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0xa000), "???");
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, 0xb000), "unmapped");

	FILE *file = tmpfile();
	ASSERT_NE(file, nullptr);
	dump_handler_table(file, space(), reads());
	rewind(file);
	std::string text;
	char line[256];
	while (fgets(line, sizeof(line), file) != nullptr)
		text += line;
	fclose(file);

	uint8_t handler = value_at(0x8000);
	char expected[1024];
	snprintf(expected, sizeof(expected),
	         "  Address bits = 16\n"
	         "     Data bits = 8\n"
	         "       L1 bits = 18\n"
	         "       L2 bits = 14\n"
	         "  Address mask = FFFF\n"
	         "\n"
	         "00000000-00007FFF    = 01: bank 1 [offset=00000000]\n"
	         "00008000-000080FF    = %02X: record_read8 [offset=00008000]\n"
	         "00009000-00009FFF    = 46: nop [offset=00000000]\n"
	         "0000A000-0000A00F    = %02X: ??? [offset=0000A000]\n",
	         handler, handler + 1);
	EXPECT_EQ(text, expected);
}

} // namespace
