// Accessors for every bus width and byte order: the bytes RAM holds on this host, the
// lanes and masks handlers see, masked accesses, alignment and address wrapping.
#include "memtest.h"

#include <functional>

using namespace memtest;

namespace {

ADDRESS_MAP_START( bus8, ADDRESS_SPACE_PROGRAM, 8 )
	AM_RANGE(0x0000, 0x0fff) AM_READWRITE(MRA8_RAM, MWA8_RAM)
	AM_RANGE(0x1000, 0x1fff) AM_READWRITE(record_read8, record_write8)
ADDRESS_MAP_END

ADDRESS_MAP_START( bus16, ADDRESS_SPACE_PROGRAM, 16 )
	AM_RANGE(0x0000, 0x0fff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
	AM_RANGE(0x1000, 0x1fff) AM_READWRITE(record_read<uint16_t>, record_write<uint16_t>)
ADDRESS_MAP_END

ADDRESS_MAP_START( bus32, ADDRESS_SPACE_PROGRAM, 32 )
	AM_RANGE(0x0000, 0x0fff) AM_READWRITE(MRA32_RAM, MWA32_RAM)
	AM_RANGE(0x1000, 0x1fff) AM_READWRITE(record_read<uint32_t>, record_write<uint32_t>)
ADDRESS_MAP_END

ADDRESS_MAP_START( bus64, ADDRESS_SPACE_PROGRAM, 64 )
	AM_RANGE(0x0000, 0x0fff) AM_READWRITE(MRA64_RAM, MWA64_RAM)
	AM_RANGE(0x1000, 0x1fff) AM_READWRITE(record_read<uint64_t>, record_write<uint64_t>)
ADDRESS_MAP_END

struct bus
{
	int dbits;
	int bigendian;
	const char *name;
};

const bus buses[] = {
	{ 8, 0, "8" }, { 16, 1, "16be" }, { 16, 0, "16le" }, { 32, 1, "32be" }, { 32, 0, "32le" }, { 64, 1, "64be" }, { 64, 0, "64le" },
};

int width_index(int dbits) { return dbits == 8 ? 0 : dbits == 16 ? 1 : dbits == 32 ? 2 : 3; }

class MemAccessTest : public MemoryTest
{
protected:
	void init_bus(int dbits, int bigendian)
	{
		address_map_constructor map = dbits == 8 ? construct_map_bus8 : dbits == 16 ? construct_map_bus16 : dbits == 32 ? construct_map_bus32 : construct_map_bus64;
		add_cpu(0, program_core(dbits, bigendian), map);
		init();
	}

	// Read and write of k bytes through the space's accessor row.
	uint64_t read(int k, offs_t address)
	{
		const data_accessors *row = space()->accessors;
		switch (k)
		{
			case 1: return row->read_byte(address);
			case 2: return row->read_word(address);
			case 4: return row->read_dword(address);
			default: return row->read_qword(address);
		}
	}

	void write(int k, offs_t address, uint64_t data)
	{
		const data_accessors *row = space()->accessors;
		switch (k)
		{
			case 1: row->write_byte(address, uint8_t(data)); break;
			case 2: row->write_word(address, uint16_t(data)); break;
			case 4: row->write_dword(address, uint32_t(data)); break;
			default: row->write_qword(address, data); break;
		}
	}
};

// The value of k bus bytes starting at a, composed in the bus's byte order.
uint64_t compose(const uint8_t *bytes, offs_t a, int k, int bigendian)
{
	uint64_t value = 0;
	for (int i = 0; i < k; i++)
		value |= uint64_t(bytes[a + i]) << (8 * (bigendian ? k - 1 - i : i));
	return value;
}

TEST_F(MemAccessTest, RamHoldsBusWordsInHostOrderForEveryWidthSizeAndAlignment)
{
	for (const bus &b : buses)
	{
		SCOPED_TRACE(b.name);
		TearDown();
		SetUp();
		init_bus(b.dbits, b.bigendian);
		const int n = b.dbits / 8;
		EXPECT_EQ(space()->accessors, &memory_accessors[ADDRESS_SPACE_PROGRAM][width_index(b.dbits)][b.bigendian]);

		// bytes written one by one read back at every size and aligned address
		uint8_t busbytes[32];
		for (offs_t a = 0; a < 32; a++)
		{
			busbytes[a] = uint8_t(0x10 + a * 3);
			write(1, a, busbytes[a]);
		}
		for (int k = 1; k <= n; k *= 2)
			for (offs_t a = 0; a < 32; a += k)
				EXPECT_EQ(read(k, a), compose(busbytes, a, k, b.bigendian)) << "size " << k << " at " << a;

		// each bus word sits in host memory as a host-order integer
		const uint8_t *host = static_cast<const uint8_t *>(memory_get_read_ptr(0, 0, 0));
		for (offs_t word = 0; word < 32; word += n)
		{
			uint64_t value = 0;
			std::memcpy(&value, host + word, n);
			EXPECT_EQ(value, compose(busbytes, word, n, b.bigendian)) << "word at " << word;
		}

		// writes of every size land on the bus bytes they name
		for (int k = 1; k <= n; k *= 2)
			for (offs_t a = 0x100; a < 0x120; a += k)
			{
				uint64_t data = 0x0102030405060708ull + a * 0x1111;
				write(k, a, data);
				for (int i = 0; i < k; i++)
				{
					int shift = 8 * (b.bigendian ? k - 1 - i : i);
					EXPECT_EQ(read(1, a + i), uint8_t(data >> shift)) << "size " << k << " at " << a << " byte " << i;
				}
			}
	}
}

TEST_F(MemAccessTest, DwordBytesComeOutInBusOrder)
{
	struct { int bigendian; uint8_t bytes[4]; } cases[] = { { 0, { 0x44, 0x33, 0x22, 0x11 } }, { 1, { 0x11, 0x22, 0x33, 0x44 } } };
	for (const auto &c : cases)
	{
		TearDown();
		SetUp();
		init_bus(32, c.bigendian);
		if (c.bigendian)
			program_write_dword_32be(0, 0x11223344);
		else
			program_write_dword_32le(0, 0x11223344);
		for (offs_t a = 0; a < 4; a++)
			EXPECT_EQ(c.bigendian ? program_read_byte_32be(a) : program_read_byte_32le(a), c.bytes[a]) << c.bigendian << " " << a;
	}
}

TEST_F(MemAccessTest, HandlersSeeOffsetLaneMaskAndReturnTheirLane)
{
	struct
	{
		int dbits, bigendian, size;
		offs_t address;
		uint64_t result;
		offs_t offset;
		uint64_t mem_mask;
		uint64_t value;
	} cases[] = {
		{ 8, 0, 1, 0x1234, 0x5a, 0x234, 0, 0x5a },
		{ 16, 1, 1, 0x1000, 0xabcd, 0, 0x00ff, 0xab },
		{ 16, 1, 1, 0x1001, 0xabcd, 0, 0xff00, 0xcd },
		{ 16, 0, 1, 0x1000, 0xabcd, 0, 0xff00, 0xcd },
		{ 16, 0, 1, 0x1001, 0xabcd, 0, 0x00ff, 0xab },
		{ 16, 1, 2, 0x1003, 0xabcd, 1, 0, 0xabcd },
		{ 32, 1, 1, 0x1002, 0x11223344, 0, 0xffff00ff, 0x33 },
		{ 32, 0, 1, 0x1002, 0x11223344, 0, 0xff00ffff, 0x22 },
		{ 32, 1, 2, 0x1006, 0x11223344, 1, 0xffff0000, 0x3344 },
		{ 32, 0, 2, 0x1006, 0x11223344, 1, 0x0000ffff, 0x1122 },
		{ 32, 0, 4, 0x100b, 0x11223344, 2, 0, 0x11223344 },
		{ 64, 1, 1, 0x1001, 0x0102030405060708, 0, 0xff00ffffffffffff, 0x02 },
		{ 64, 0, 1, 0x1001, 0x0102030405060708, 0, 0xffffffffffff00ff, 0x07 },
		{ 64, 1, 2, 0x100e, 0x0102030405060708, 1, 0xffffffffffff0000, 0x0708 },
		{ 64, 0, 4, 0x1004, 0x0102030405060708, 0, 0x00000000ffffffff, 0x01020304 },
		{ 64, 1, 4, 0x1004, 0x0102030405060708, 0, 0xffffffff00000000, 0x05060708 },
		{ 64, 0, 8, 0x1008, 0x0102030405060708, 1, 0, 0x0102030405060708 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.dbits << (c.bigendian ? "be" : "le") << " size " << c.size << " at " << std::hex << c.address);
		TearDown();
		SetUp();
		init_bus(c.dbits, c.bigendian);
		handler_result = c.result;
		EXPECT_EQ(read(c.size, c.address), c.value);
		EXPECT_EQ(last_call.count, 1);
		EXPECT_EQ(last_call.offset, c.offset);
		EXPECT_EQ(last_call.mem_mask, c.mem_mask);
	}
}

TEST_F(MemAccessTest, HandlerWritesShiftDataIntoTheirLane)
{
	struct
	{
		int dbits, bigendian, size;
		offs_t address;
		uint64_t data;
		offs_t offset;
		uint64_t busdata;
		uint64_t mem_mask;
	} cases[] = {
		{ 8, 0, 1, 0x1fff, 0x5a, 0xfff, 0x5a, 0 },
		{ 16, 1, 1, 0x1001, 0x5a, 0, 0x005a, 0xff00 },
		{ 16, 0, 1, 0x1001, 0x5a, 0, 0x5a00, 0x00ff },
		{ 32, 0, 2, 0x1002, 0xbeef, 0, 0xbeef0000, 0x0000ffff },
		{ 32, 1, 2, 0x1002, 0xbeef, 0, 0x0000beef, 0xffff0000 },
		{ 32, 1, 4, 0x1004, 0xdeadbeef, 1, 0xdeadbeef, 0 },
		{ 64, 1, 1, 0x1000, 0x77, 0, 0x7700000000000000, 0x00ffffffffffffff },
		{ 64, 0, 4, 0x100c, 0xcafef00d, 1, 0xcafef00d00000000, 0x00000000ffffffff },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.dbits << (c.bigendian ? "be" : "le") << " size " << c.size << " at " << std::hex << c.address);
		TearDown();
		SetUp();
		init_bus(c.dbits, c.bigendian);
		write(c.size, c.address, c.data);
		EXPECT_EQ(last_call.count, 1);
		EXPECT_EQ(last_call.offset, c.offset);
		EXPECT_EQ(last_call.data, c.busdata);
		EXPECT_EQ(last_call.mem_mask, c.mem_mask);
	}
}

TEST_F(MemAccessTest, MaskedAccessesPassTheMaskOrKeepMaskedBits)
{
	init_bus(32, 1);
	program_write_dword_32be(0, 0x11223344);
	program_write_masked_dword_32be(0, 0xaabbccdd, 0xffff0000);
	EXPECT_EQ(program_read_dword_32be(0), 0x1122ccddu);
	EXPECT_EQ(program_read_masked_dword_32be(0, 0xffffff00), 0x1122ccddu);

	handler_result = 0x12345678;
	EXPECT_EQ(program_read_masked_dword_32be(0x1004, 0x00ff00ff), 0x12345678u);
	EXPECT_EQ(last_call.offset, 1u);
	EXPECT_EQ(last_call.mem_mask, 0x00ff00ffu);
	program_write_masked_dword_32be(0x1008, 0xaabbccdd, 0xff000000);
	EXPECT_EQ(last_call.offset, 2u);
	EXPECT_EQ(last_call.data, 0xaabbccddu);
	EXPECT_EQ(last_call.mem_mask, 0xff000000u);

	TearDown();
	SetUp();
	init_bus(64, 0);
	program_write_qword_64le(8, 0x1122334455667788ull);
	program_write_masked_qword_64le(8, 0xffffffffffffffffull, 0xffffffff00000000ull);
	EXPECT_EQ(program_read_qword_64le(8), 0x11223344ffffffffull);
	program_write_masked_qword_64le(0x1010, 5, 0xf0);
	EXPECT_EQ(last_call.offset, 2u);
	EXPECT_EQ(last_call.mem_mask, 0xf0u);
}

TEST_F(MemAccessTest, AddressesWrapAtTheByteMaskAndMisalignedAccessesAlignDown)
{
	init_bus(16, 1);
	program_write_word_16be(0x0010, 0xa1b2);
	EXPECT_EQ(program_read_word_16be(0x0011), 0xa1b2);
	EXPECT_EQ(program_read_word_16be(0x10011), 0xa1b2);

	TearDown();
	SetUp();
	init_bus(8, 0);
	program_write_byte_8(0x0345, 0x66);
	EXPECT_EQ(program_read_byte_8(0x10345), 0x66);
	EXPECT_EQ(program_read_byte_8(0xf0345), 0x66);
}

TEST_F(MemAccessTest, AccessorRowsHoldTheNamedAccessors)
{
	const data_accessors &p8 = memory_accessors[ADDRESS_SPACE_PROGRAM][0][0];
	EXPECT_EQ(p8.read_byte, &program_read_byte_8);
	EXPECT_EQ(p8.read_word, nullptr);
	EXPECT_EQ(memory_accessors[ADDRESS_SPACE_PROGRAM][0][1].write_byte, &program_write_byte_8);
	EXPECT_EQ(memory_accessors[ADDRESS_SPACE_DATA][1][1].read_word, &data_read_word_16be);
	EXPECT_EQ(memory_accessors[ADDRESS_SPACE_DATA][2][0].write_dword, &data_write_dword_32le);
	EXPECT_EQ(memory_accessors[ADDRESS_SPACE_DATA][2][0].read_qword, nullptr);
	EXPECT_EQ(memory_accessors[ADDRESS_SPACE_IO][3][1].write_qword, &io_write_qword_64be);
	EXPECT_EQ(memory_accessors[ADDRESS_SPACE_IO][3][0].read_byte, &io_read_byte_64le);
}

ADDRESS_MAP_START( data16, ADDRESS_SPACE_DATA, 16 )
	AM_RANGE(0x0000, 0x00ff) AM_READWRITE(MRA16_RAM, MWA16_RAM)
ADDRESS_MAP_END

ADDRESS_MAP_START( io32, ADDRESS_SPACE_IO, 32 )
	AM_RANGE(0x0000, 0x000f) AM_READWRITE(record_read<uint32_t>, record_write<uint32_t>)
ADDRESS_MAP_END

TEST_F(MemAccessTest, EachSpaceReadsOnlyItsOwnTables)
{
	fake_core core = program_core(8, 0);
	core.bigendian = 1;
	core.dbits[ADDRESS_SPACE_DATA] = 16;
	core.abits[ADDRESS_SPACE_DATA] = 16;
	core.dbits[ADDRESS_SPACE_IO] = 32;
	core.abits[ADDRESS_SPACE_IO] = 8;
	add_cpu(0, core, construct_map_bus8, nullptr, construct_map_data16, nullptr, construct_map_io32);
	init();

	EXPECT_EQ(space(0, ADDRESS_SPACE_DATA)->accessors, &memory_accessors[ADDRESS_SPACE_DATA][1][1]);
	EXPECT_EQ(space(0, ADDRESS_SPACE_IO)->accessors, &memory_accessors[ADDRESS_SPACE_IO][2][1]);

	program_write_byte_8(0x10, 0x99);
	data_write_word_16be(0x10, 0x1234);
	EXPECT_EQ(program_read_byte_8(0x10), 0x99);
	EXPECT_EQ(data_read_byte_16be(0x10), 0x12);
	EXPECT_EQ(data_read_word_16be(0x1000), 0);

	handler_result = 0xcafebabe;
	EXPECT_EQ(io_read_word_32be(0x06), 0xbabe);
	EXPECT_EQ(last_call.offset, 1u);
	EXPECT_EQ(last_call.mem_mask, 0xffff0000u);
	// ports wrap at the space's 8 address bits
	io_write_dword_32be(0x104, 0x01020304);
	EXPECT_EQ(last_call.offset, 1u);
	EXPECT_EQ(last_call.data, 0x01020304u);
	EXPECT_EQ(io_read_dword_32be(0x110), 0u);
}

} // namespace
