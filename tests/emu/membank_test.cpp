// Banks, the opcode base and memory contexts: switching, the checks on driver calls,
// decrypted opcodes, unset banks, opbase handlers, direct pointers and the copies
// made when another CPU becomes current.
#include "memtest.h"

#include "fileio.h"
#include "tempdir.h"

using namespace memtest;

namespace {

ADDRESS_MAP_START( paged, ADDRESS_SPACE_PROGRAM, 8 )
	ADDRESS_MAP_FLAGS( AMEF_UNMAP(1) )
	AM_RANGE(0x0000, 0x5fff) AM_READ(MRA8_ROM)
	AM_RANGE(0x6000, 0x9fff) AM_READ(MRA8_BANK1)
	AM_RANGE(0xa000, 0xa0ff) AM_READ(record_read8)
	AM_RANGE(0x1c000, 0x1cfff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_MIRROR(0x1000)
	AM_RANGE(0x2e000, 0x2efff) AM_READWRITE(MRA8_BANK2, MWA8_BANK2)
ADDRESS_MAP_END

class MemBankTest : public MemoryTest
{
protected:
	void init_paged()
	{
		rom = add_region(REGION_CPU1, 0x20000);
		for (int i = 0; i < 0x20000; i++)
			rom[i] = uint8_t(i ^ (i >> 8) ^ (i >> 16));
		// RAM and the writable bank lie in 64 KB units of their own, so bank 1 gets no
		// memory from their blocks
		add_cpu(0, program_core(8, 0, 20), construct_map_paged);
		init();
	}

	// Makes CPU 0 the active CPU, as the scheduler does before running it.
	void activate()
	{
		cpuintrf_start_cpu(0, FAKE_TYPE[0], 1000000, nullptr, nullptr);
		cpuintrf_push_context(0);
		active = true;
	}

	void TearDown() override
	{
		if (active)
			cpuintrf_pop_context();
		active = false;
		MemoryTest::TearDown();
	}

	uint8_t *rom = nullptr;
	bool active = false;
};

TEST_F(MemBankTest, SetBankSwitchesTheWholeWindow)
{
	init_paged();
	memory_configure_bank(1, 0, 4, rom + 0x10000, 0x4000);
	EXPECT_EQ(memory_bank_ptr[1], nullptr) << "configuring leaves the pointer alone";

	memory_set_bank(1, 0);
	EXPECT_EQ(memory_bank_ptr[1], rom + 0x10000);
	EXPECT_EQ(program_read_byte_8(0x6000), rom[0x10000]);
	memory_set_bank(1, 3);
	EXPECT_EQ(memory_bank_ptr[1], rom + 0x1c000);
	EXPECT_EQ(program_read_byte_8(0x9fff), rom[0x1ffff]);
	EXPECT_EQ(memory_get_read_ptr(0, 0, 0x6001), rom + 0x1c001);

	uint8_t other[0x4000] = {};
	other[5] = 0x77;
	memory_set_bankptr(1, other);
	EXPECT_EQ(program_read_byte_8(0x6005), 0x77);
}

TEST_F(MemBankTest, AnUnsetBankReadsAsUnmapped)
{
	init_paged();
	EXPECT_EQ(memory_bank_ptr[1], nullptr);
	log_text.clear();
	EXPECT_EQ(program_read_byte_8(0x6123), 0xff);
	EXPECT_EQ(log_text, "cpu #0 (PC=00000000): unmapped program memory byte read from 00006123\n");
	EXPECT_EQ(memory_get_read_ptr(0, 0, 0x6123), nullptr);
	EXPECT_EQ(memory_get_opcode_ptr(0, 0x6123, 0), nullptr);

	// executing there keeps the previous window instead of following a null pointer
	memory_set_opbase(0x0100);
	uint8_t *before = opcode_fetch_base;
	memory_set_opbase(0x6123);
	EXPECT_EQ(opcode_fetch_base, before);
	EXPECT_NE(log_text.find("warning - op-code execute on mapped I/O"), std::string::npos);
}

TEST_F(MemBankTest, WritableBankGetsRamAndSwitchesToo)
{
	init_paged();
	ASSERT_NE(memory_bank_ptr[2], nullptr);
	program_write_byte_8(0x2e010, 0x42);
	EXPECT_EQ(memory_bank_ptr[2][0x10], 0x42);

	uint8_t pages[2][0x1000] = {};
	memory_configure_bank(2, 0, 2, pages, 0x1000);
	memory_set_bank(2, 1);
	program_write_byte_8(0x2e010, 0x24);
	EXPECT_EQ(pages[1][0x10], 0x24);
	memory_set_bank(2, 0);
	EXPECT_EQ(program_read_byte_8(0x2e010), 0x00);
}

TEST_F(MemBankTest, DriverBankCallsAreChecked)
{
	init_paged();
	memory_configure_bank(1, 0, 4, rom, 0x4000);
	static uint8_t page[16];
	struct
	{
		void (*call)();
		const char *message;
	} cases[] = {
		{ [] { memory_set_bank(1, 4); }, "memory_set_bank called for bank 1 with invalid bank entry 4" },
		{ [] { memory_set_bank(1, 256); }, "memory_set_bank called with out-of-range entry 256" },
		{ [] { memory_set_bank(1, -1); }, "memory_set_bank called with out-of-range entry -1" },
		{ [] { memory_configure_bank(2, 250, 10, page, 0x100); }, "memory_configure_bank called with out-of-range entries 250-259" },
		{ [] { memory_configure_bank_decrypted(2, -1, 2, page, 0x100); }, "memory_configure_bank called with out-of-range entries -1-0" },
		{ [] { memory_configure_bank(1, 0, 1, nullptr, 0); }, "memory_configure_bank called NULL base" },
		{ [] { memory_configure_bank_decrypted(1, 0, 1, nullptr, 0); }, "memory_configure_bank_decrypted called NULL base" },
		{ [] { memory_set_bankptr(1, nullptr); }, "memory_set_bankptr called NULL base" },
		{ [] { memory_set_bankptr(5, page); }, "memory_set_bankptr called with invalid bank 5" },
		{ [] { memory_set_bankptr(0, page); }, "memory_set_bankptr called with invalid bank 0" },
		{ [] { memory_set_bank(33, 0); }, "memory_set_bank called with invalid bank 33" },
		{ [] { memory_configure_bank(66, 0, 1, page, 0); }, "memory_configure_bank called with invalid bank 66" },
		{ [] { memory_configure_bank_decrypted(40, 0, 1, page, 0); }, "memory_configure_bank called with invalid bank 40" },
	};
	for (const auto &c : cases)
		EXPECT_EQ(fatal(c.call), std::string(c.message) + "\n");

	// nothing changed on the way
	EXPECT_EQ(memory_bank_ptr[1], nullptr);
}

TEST_F(MemBankTest, DynamicNamedBankIsRefused)
{
	add_cpu(0, program_core(8, 0, 24), nullptr);
	init();
	// banks 66-33 go first, then the named numbers from 32 down
	for (offs_t i = 0; i <= STATIC_DYNAMIC_BANK_LAST - MAX_EXPLICIT_BANKS; i++)
		memory_install_read_handler(0, 0, i * 0x100, i * 0x100 + 0xff, 0, 0, STATIC_RAM, "MRA8_RAM");
	EXPECT_STREQ(memory_get_handler_name(0, 0, 0, (STATIC_DYNAMIC_BANK_LAST - MAX_EXPLICIT_BANKS) * 0x100), "bank 32");
	EXPECT_EQ(fatal([] { memory_set_bank(32, 0); }), "memory_set_bank called with dynamic bank 32\n");
	EXPECT_EQ(fatal([] { memory_set_bankptr(32, memory_bank_ptr); }), "memory_set_bankptr called with dynamic bank 32\n");
}

TEST_F(MemBankTest, LoadingAStatePutsBanksBackOnTheirSavedEntryAndRestoresRam)
{
	init_paged();
	memory_configure_bank(1, 0, 4, rom + 0x10000, 0x4000);
	memory_set_bank(1, 3);
	program_write_byte_8(0x1c010, 0x42);

	temp_dir dir("memstate");
	std::string path = dir.file("banks.sta");
	fileio_file *file = nullptr;
	ASSERT_EQ(fileio_open_options(nullptr, nullptr, path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
	ASSERT_EQ(state_save_begin_save(file), 0);
	state_save_write_tag();
	state_save_end_save();
	fileio_close(file);

	static uint8_t elsewhere[0x4000];
	memory_set_bank(1, 0);
	memory_set_bankptr(1, elsewhere);
	program_write_byte_8(0x1c010, 0x00);

	ASSERT_EQ(fileio_open_options(nullptr, nullptr, path.c_str(), OPEN_FLAG_READ, &file), FILERR_NONE);
	ASSERT_EQ(state_save_begin_load(file), 0);
	state_save_read_tag();
	state_save_end_load();
	fileio_close(file);

	EXPECT_EQ(memory_bank_ptr[1], rom + 0x1c000);
	EXPECT_EQ(program_read_byte_8(0x6000), rom[0x1c000]);
	EXPECT_EQ(program_read_byte_8(0x1d010), 0x42);
}

/***************************************************************************
    OPCODE BASE
***************************************************************************/

TEST_F(MemBankTest, InitialWindowIsTheCpuRegion)
{
	init_paged();
	EXPECT_EQ(opcode_fetch_base, rom);
	EXPECT_EQ(operand_fetch_base, rom);
	EXPECT_EQ(opcode_fetch_mask, 0xfffffu);
	EXPECT_EQ(opcode_window_start, 0u);
	EXPECT_EQ(opcode_window_end, 0x1ffffu);
	EXPECT_EQ(opcode_window_entry, STATIC_UNMAP);
}

TEST_F(MemBankTest, OpbaseSelectsTheBankWindowAndFollowsSwitches)
{
	init_paged();
	memory_configure_bank(1, 0, 4, rom + 0x10000, 0x4000);
	memory_set_bank(1, 0);

	memory_set_opbase(0x6123);
	EXPECT_EQ(opcode_window_start, 0x6000u);
	EXPECT_EQ(opcode_window_end, 0x9fffu);
	EXPECT_EQ(opcode_window_entry, 1);
	EXPECT_EQ(opcode_fetch_base + 0x6000, rom + 0x10000);
	EXPECT_EQ(opcode_read8(0x6123), rom[0x10123]);
	EXPECT_EQ(operand_read8(0x9fff), rom[0x13fff]);

	// the ROM below is a window of its own
	memory_set_opbase(0x0010);
	EXPECT_EQ(opcode_window_start, 0u);
	EXPECT_EQ(opcode_window_end, 0x5fffu);
	EXPECT_EQ(opcode_read8(0x10), rom[0x10]);

	// with a CPU running from the bank, switching it moves the fetches at once
	activate();
	fake_pc[0] = 0x6100;
	memory_set_opbase(0x6100);
	memory_set_bank(1, 2);
	EXPECT_EQ(opcode_window_entry, 1);
	EXPECT_EQ(opcode_read8(0x6100), rom[0x18100]);
	memory_set_bankptr(1, rom + 0x4000);
	EXPECT_EQ(opcode_read8(0x6100), rom[0x4100]);
}

TEST_F(MemBankTest, DecryptedEntriesFeedOpcodesAndPlainOnesOperands)
{
	init_paged();
	static uint8_t decrypted[0x10000];
	for (int i = 0; i < 0x10000; i++)
		decrypted[i] = uint8_t(~(i * 5));
	memory_configure_bank(1, 0, 4, rom + 0x10000, 0x4000);
	memory_configure_bank_decrypted(1, 0, 4, decrypted, 0x4000);
	memory_set_bank(1, 1);
	EXPECT_EQ(memory_decrypted_bank_ptr[1], decrypted + 0x4000);

	memory_set_opbase(0x6000);
	EXPECT_EQ(opcode_read8(0x6010), decrypted[0x4010]);
	EXPECT_EQ(operand_read8(0x6010), rom[0x14010]);
	EXPECT_EQ(memory_get_opcode_ptr(0, 0x6010, 0), decrypted + 0x4010);
	EXPECT_EQ(memory_get_opcode_ptr(0, 0x6010, 1), rom + 0x14010);

	// a plain pointer set directly keeps the decrypted one
	memory_set_bankptr(1, rom);
	EXPECT_EQ(memory_decrypted_bank_ptr[1], decrypted + 0x4000);
}

TEST_F(MemBankTest, DecryptedRegionCoversWholeBanksOnly)
{
	init_paged();
	static uint8_t decrypted[0x6000];
	decrypted[0x10] = 0xed;
	memory_set_decrypted_region(0, 0x0000, 0x5fff, decrypted);
	memory_set_opbase(0x0010);
	EXPECT_EQ(opcode_read8(0x10), 0xed);
	EXPECT_EQ(operand_read8(0x10), rom[0x10]);

	EXPECT_EQ(fatal([] { memory_set_decrypted_region(0, 0x0000, 0x7fff, decrypted); }),
	          "memory_set_decrypted_region found straddled region 00000000-00007FFF for CPU 0\n");
	EXPECT_EQ(fatal([] { memory_set_decrypted_region(0, 0xf000, 0xf0ff, decrypted); }),
	          "memory_set_decrypted_region unable to find matching region 0000F000-0000F0FF for CPU 0\n");
}

TEST_F(MemBankTest, ExecutingFromAHandlerWarnsAndKeepsTheWindow)
{
	init_paged();
	memory_set_opbase(0x0100);
	uint8_t *base = opcode_fetch_base;
	offs_t start = opcode_window_start, end = opcode_window_end;

	log_text.clear();
	memory_set_opbase(0xa010);
	EXPECT_EQ(log_text, "cpu #0 (PC=00000000): warning - op-code execute on mapped I/O\n");
	EXPECT_EQ(opcode_fetch_base, base);
	EXPECT_EQ(opcode_window_start, start);
	EXPECT_EQ(opcode_window_end, end);
	EXPECT_GE(opcode_window_entry, STATIC_COUNT);

	// fetches outside the window go through the accessors, not past the ROM; inside
	// the handler's range just selected they warn no more
	activate();
	fake_pc[0] = 0xa010;
	handler_result = 0xc3;
	log_text.clear();
	EXPECT_EQ(opcode_read8(0xa010), 0xc3);
	EXPECT_EQ(last_call.offset, 0x10u);
	EXPECT_EQ(operand_read16(0xa020), 0xc3c3);
	EXPECT_EQ(log_text, "");
	EXPECT_EQ(opcode_read8(0x0100), rom[0x100]);

	// a jump back into ROM and a fetch in the handler again: one new selection, one warning
	memory_set_opbase(0x0100);
	log_text.clear();
	EXPECT_EQ(opcode_read8(0xa010), 0xc3);
	EXPECT_EQ(opcode_read8(0xa011), 0xc3);
	EXPECT_EQ(log_text, "cpu #0 (PC=0000A010): warning - op-code execute on mapped I/O\n");
}

// ROM mirrored four times over 32 KB, a handler mirrored into one run, a bank that is
// set later, on a 16-bit space.
ADDRESS_MAP_START( mirrored, ADDRESS_SPACE_PROGRAM, 8 )
	ADDRESS_MAP_FLAGS( AMEF_UNMAP(1) )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM) AM_MIRROR(0x6000)
	AM_RANGE(0x8000, 0x80ff) AM_READ(record_read8) AM_MIRROR(0x0700)
	AM_RANGE(0xc000, 0xcfff) AM_READ(MRA8_BANK1)
ADDRESS_MAP_END

// RAM and a handler side by side on a 32-bit bus of each byte order.
ADDRESS_MAP_START( wide_be, ADDRESS_SPACE_PROGRAM, 32 )
	AM_RANGE(0x0000, 0x0fff) AM_READWRITE(MRA32_RAM, MWA32_RAM)
	AM_RANGE(0x1000, 0x1fff) AM_READ(record_read<uint32_t>)
ADDRESS_MAP_END

ADDRESS_MAP_START( wide_le, ADDRESS_SPACE_PROGRAM, 32 )
	AM_RANGE(0x0000, 0x0fff) AM_READWRITE(MRA32_RAM, MWA32_RAM)
	AM_RANGE(0x1000, 0x1fff) AM_READ(record_read<uint32_t>)
ADDRESS_MAP_END

// RAM with a mask of its own over a range that does not start at 0.
ADDRESS_MAP_START( masked, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0xd000, 0xd0ff) AM_READWRITE(MRA8_RAM, MWA8_RAM) AM_MASK(0x00ff)
ADDRESS_MAP_END

class MemWindowTest : public MemBankTest
{
protected:
	void init_mirrored()
	{
		rom = add_region(REGION_CPU1, 0x1000);
		for (int i = 0; i < 0x1000; i++)
			rom[i] = uint8_t(i ^ (i >> 8));
		add_cpu(0, program_core(8, 0, 16), construct_map_mirrored);
		init();
		activate();
	}

	int warnings() const
	{
		int n = 0;
		for (size_t pos = log_text.find("op-code execute on mapped I/O"); pos != std::string::npos; pos = log_text.find("op-code execute on mapped I/O", pos + 1))
			n++;
		return n;
	}
};

TEST_F(MemWindowTest, WindowIsTheMirrorCopyHoldingTheAddress)
{
	init_mirrored();
	struct { offs_t address, start, end; } cases[] = {
		{ 0x0123, 0x0000, 0x0fff },
		{ 0x2000, 0x2000, 0x2fff },
		{ 0x4fff, 0x4000, 0x4fff },
		{ 0x6abc, 0x6000, 0x6fff },
		{ 0x16abc, 0x16000, 0x16fff },   // bits above the space pick a copy too
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.address);
		memory_set_opbase(c.address);
		EXPECT_EQ(opcode_window_start, c.start);
		EXPECT_EQ(opcode_window_end, c.end);
		EXPECT_EQ(opcode_read8(c.address), rom[c.address & 0xfff]);
		EXPECT_EQ(operand_read8(c.end), rom[0xfff]);
	}
	// inside the copy no fetch selects again
	memory_set_opbase(0x6000);
	opcode_window_entry = 0x55;
	for (offs_t a = 0x6000; a <= 0x6fff; a += 0x111)
		EXPECT_EQ(opcode_read8(a), rom[a & 0xfff]);
	EXPECT_EQ(opcode_window_entry, 0x55);
}

// A range with a mask of its own: the window is the range, not everything from the
// masked start on.
TEST_F(MemWindowTest, MaskedRangeWindowStartsAtTheRange)
{
	add_cpu(0, program_core(8, 0, 16), construct_map_masked);
	init();
	activate();
	memory_set_opbase(0xd010);
	EXPECT_EQ(opcode_window_start, 0xd000u);
	EXPECT_EQ(opcode_window_end, 0xd0ffu);
	program_write_byte_8(0xd0fe, 0x99);
	EXPECT_EQ(opcode_read8(0xd0fe), 0x99);
}

// Code read through a handler comes in the same byte order as code in memory, on a bus
// of either order.
TEST_F(MemWindowTest, HandlerCodeReadsLikeMemoryOnEitherByteOrder)
{
	for (int bigendian = 0; bigendian < 2; bigendian++)
	{
		SCOPED_TRACE(bigendian);
		add_cpu(0, program_core(32, bigendian, 16), bigendian ? construct_map_wide_be : construct_map_wide_le);
		init();
		activate();
		handler_result = 0x12345678;
		if (bigendian)
			program_write_dword_32be(0x100, 0x12345678);
		else
			program_write_dword_32le(0x100, 0x12345678);
		memory_set_opbase(0x0000);
		EXPECT_EQ(opcode_read32(0x1100), opcode_read32(0x0100));
		for (offs_t o = 0; o < 4; o += 2)
			EXPECT_EQ(operand_read16(0x1100 + o), operand_read16(0x0100 + o)) << o;
		for (offs_t o = 0; o < 4; o++)
			EXPECT_EQ(opcode_read8(0x1100 + o), opcode_read8(0x0100 + o)) << o;
		EXPECT_EQ(warnings(), 1);
		TearDown();
		SetUp();
	}
}

TEST_F(MemWindowTest, ValueStraddlingTheWindowEndReadsEachByteWhereItLies)
{
	init_mirrored();
	memory_set_opbase(0x0100);
	// 0x1000 is unmapped and reads as ones, not as the region's next byte
	EXPECT_EQ(opcode_read16(0x0fff), uint16_t(rom[0xfff] | 0xff00));
	// from a mirror copy into unmapped space, and from there into a handler
	memory_set_opbase(0x0100);
	EXPECT_EQ(operand_read32(0x6ffe), uint32_t(rom[0xffe] | rom[0xfff] << 8 | 0xffff0000));
	handler_result = 0x5a;
	EXPECT_EQ(opcode_read16(0x7fff), 0x5aff);
}

TEST_F(MemWindowTest, HandlerRangeWarnsOncePerSelection)
{
	init_mirrored();
	memory_set_opbase(0x0100);
	handler_result = 0xea;
	fake_pc[0] = 0x8234;

	// the whole run of the handler's copies is read through it after one warning
	memory_set_opbase(0x8234);
	EXPECT_EQ(warnings(), 1);
	const int calls = last_call.count;
	for (offs_t a = 0x8000; a <= 0x87ff; a++)
		ASSERT_EQ(opcode_read8(a), 0xea);
	EXPECT_EQ(last_call.count - calls, 0x800);
	EXPECT_EQ(last_call.offset, 0xffu);
	memory_set_opbase(0x8500);   // a jump inside it is no new selection
	EXPECT_EQ(operand_read16(0x87fe), 0xeaea);
	EXPECT_EQ(warnings(), 1);
	EXPECT_EQ(opcode_window_start, 0x0000u) << "the core keeps its window";

	// past the run: unmapped, a selection of its own
	EXPECT_EQ(opcode_read8(0x8800), 0xff);
	EXPECT_EQ(warnings(), 2);

	// a bank set meanwhile is found at the next fetch; back in the handler, a new warning
	uint8_t bank[0x1000];
	std::memset(bank, 0x42, sizeof(bank));
	EXPECT_EQ(opcode_read8(0xc010), 0xff);
	EXPECT_EQ(warnings(), 3);
	fake_pc[0] = 0xc010;
	memory_set_bankptr(1, bank);
	EXPECT_EQ(opcode_read8(0xc011), 0x42);
	EXPECT_EQ(opcode_window_start, 0xc000u);
	EXPECT_EQ(warnings(), 3);
	EXPECT_EQ(opcode_read8(0x8000), 0xea);
	EXPECT_EQ(warnings(), 4);
}

// A 64 KB image whose window 0xa000-0xa0ff the opbase handler selects itself.
uint8_t handler_image[0x10000];

offs_t own_window_opbase(offs_t address)
{
	if (address >= 0xa000 && address <= 0xa0ff)
	{
		opcode_fetch_base = operand_fetch_base = handler_image;
		opcode_fetch_mask = 0xffff;
		opcode_window_start = 0xa000;
		opcode_window_end = 0xa0ff;
		return ~offs_t(0);
	}
	return address;
}

offs_t redirect_opbase(offs_t address)
{
	return address & 0x0fff;
}

TEST_F(MemBankTest, OpbaseHandlersTakeOverOrRedirect)
{
	init_paged();
	handler_image[0xa022] = 0x99;
	EXPECT_EQ(memory_set_opbase_handler(0, own_window_opbase), nullptr);

	memory_set_opbase(0xa022);
	EXPECT_EQ(opcode_fetch_base, handler_image);
	EXPECT_EQ(opcode_window_start, 0xa000u);
	EXPECT_EQ(opcode_read8(0xa022), 0x99);
	EXPECT_EQ(memory_get_opcode_ptr(0, 0xa022, 0), handler_image + 0xa022);

	// the pointer query leaves the globals as they were
	memory_set_opbase(0x0010);
	uint8_t *base = opcode_fetch_base;
	memory_get_opcode_ptr(0, 0xa000, 1);
	EXPECT_EQ(opcode_fetch_base, base);

	EXPECT_EQ(memory_set_opbase_handler(0, redirect_opbase), own_window_opbase);
	EXPECT_EQ(memory_get_opcode_ptr(0, 0xc123, 0), rom + 0x123);
	memory_set_opbase(0x5123);
	EXPECT_EQ(opcode_read8(0x123), rom[0x123]);
}

TEST_F(MemBankTest, DirectPointersFollowMirrorsAndStopAtHandlers)
{
	init_paged();
	EXPECT_EQ(memory_get_read_ptr(0, 0, 0xa000), nullptr);
	EXPECT_EQ(memory_get_write_ptr(0, 0, 0x0000), nullptr);
	EXPECT_EQ(memory_get_read_ptr(0, 0, 0x0000), rom);
	uint8_t *ram = static_cast<uint8_t *>(memory_get_write_ptr(0, 0, 0x1c010));
	ASSERT_NE(ram, nullptr);
	EXPECT_EQ(memory_get_read_ptr(0, 0, 0x1d010), ram);
	EXPECT_EQ(memory_get_read_ptr(0, 1, 0), nullptr);
}

/***************************************************************************
    MEMORY CONTEXTS
***************************************************************************/

ADDRESS_MAP_START( main_data, ADDRESS_SPACE_DATA, 8 )
	AM_RANGE(0x0000, 0x00ff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
ADDRESS_MAP_END

ADDRESS_MAP_START( z80_rom_only, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0xffff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

ADDRESS_MAP_START( sound_rom, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READ(MRA8_ROM)
ADDRESS_MAP_END

TEST_F(MemBankTest, ContextSwitchesCopyTablesAndSaveOpcodeState)
{
	uint8_t *main_rom = add_region(REGION_CPU1, 0x10000, 0x11);
	uint8_t *sound = add_region(REGION_CPU2, 0x1000, 0x22);
	fake_core main_core = program_core(8, 0);
	main_core.dbits[ADDRESS_SPACE_DATA] = 8;
	main_core.abits[ADDRESS_SPACE_DATA] = 8;
	add_cpu(0, main_core, construct_map_z80_rom_only, nullptr, construct_map_main_data);
	add_cpu(1, program_core(8, 0), construct_map_sound_rom);
	init();

	data_write_byte_8(0x10, 0x5a);
	memory_set_opbase(0x1234);
	EXPECT_EQ(opcode_fetch_base, main_rom);

	memory_select_cpu_context(1);
	EXPECT_EQ(opcode_fetch_base, sound);
	EXPECT_EQ(program_read_byte_8(0x0010), 0x22);
	// CPU 1 has no data space: the accessors still see CPU 0's
	EXPECT_EQ(data_read_byte_8(0x10), 0x5a);
	memory_set_opbase(0x0800);
	EXPECT_EQ(opcode_window_end, 0x0fffu);

	memory_select_cpu_context(0);
	EXPECT_EQ(opcode_fetch_base, main_rom);
	EXPECT_EQ(opcode_window_end, 0xffffu);
	EXPECT_EQ(program_read_byte_8(0x0010), 0x11);
	memory_select_cpu_context(1);
	EXPECT_EQ(opcode_window_end, 0x0fffu);
}

} // namespace
