// AT28C16: the identification area behind A9 at 12 V, the byte lanes of the bus
// handlers with their masks, the NVRAM image (array first) and files of every length,
// and the refusal of chip numbers out of range.
#include <gtest/gtest.h>

#include <vector>

#include "machine/at28c16.h"
#include "nvtest.h"

namespace {

class At28c16 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		for (int i = 0; i < AT28C16_DATA_BYTES; i++)
			data[i] = uint8_t(i * 7 + 3);
		for (int i = 0; i < AT28C16_ID_BYTES; i++)
			id[i] = uint8_t(0xc0 + i);
		at28c16_init(0, data, id);
	}

	uint8_t data[AT28C16_DATA_BYTES];
	uint8_t id[AT28C16_ID_BYTES];
};

TEST_F(At28c16, A9HighSwapsTheTopBytesForTheIdentificationArea)
{
	// byte 0x7E0 is lane 0 of word 0x1F8, byte 0x7FF lane 3 of word 0x1FF
	EXPECT_EQ(at28c16_32le_0_r(0x1f8, 0xffffff00), data[0x7e0]);
	at28c16_a9_12v(0, 1);
	EXPECT_EQ(at28c16_32le_0_r(0x1f8, 0xffffff00), id[0]);
	EXPECT_EQ(at28c16_32le_0_r(0x1f7, 0x00ffffff), uint32_t(data[0x7df]) << 24) << "below the area: still the array";
	const uint8_t before = data[0x7ff];
	at28c16_32le_0_w(0x1ff, 0x5a000000, 0x00ffffff);
	EXPECT_EQ(id[31], 0x5a);
	EXPECT_EQ(data[0x7ff], before);
	EXPECT_NE(tm.log.find("at28c16_write( 0, 07ff, 5a ) id\n"), std::string::npos);

	at28c16_a9_12v(0, 0);
	at28c16_32le_0_w(0x1ff, 0x66000000, 0x00ffffff);
	EXPECT_EQ(data[0x7ff], 0x66);
	EXPECT_EQ(id[31], 0x5a);
}

TEST_F(At28c16, BusHandlersPlaceTheBytesOnTheirLanes)
{
	// lanes 1 and 3 masked: bytes 4o and 4o+2 only
	EXPECT_EQ(at28c16_32le_0_r(5, 0xff00ff00), uint32_t(data[20]) | (uint32_t(data[22]) << 16));
	EXPECT_EQ(at28c16_32le_16lsb_0_r(5, 0), uint32_t(data[10]) | (uint32_t(data[11]) << 16));
	EXPECT_EQ(at28c16_16msb_0_r(9, 0), uint16_t(data[9] << 8));
	EXPECT_EQ(at28c16_16msb_0_r(9, 0xff00), 0);

	at28c16_32le_16lsb_0_w(6, 0x00aa00bb, 0xffff0000);
	EXPECT_EQ(data[12], 0xbb);
	EXPECT_EQ(data[13], uint8_t(13 * 7 + 3)) << "masked lane is not written";
	at28c16_16msb_0_w(100, 0x1234, 0);
	EXPECT_EQ(data[100], 0x12);
	at28c16_16msb_0_w(101, 0x5600, 0xff00);
	EXPECT_EQ(data[101], uint8_t(101 * 7 + 3));
}

TEST_F(At28c16, NvramImageIsTheArrayThenTheIdentificationArea)
{
	std::vector<uint8_t> expected(data, data + AT28C16_DATA_BYTES);
	expected.insert(expected.end(), id, id + AT28C16_ID_BYTES);
	EXPECT_EQ(nv_save([](fileio_file *f) { nvram_handler_at28c16_0(nullptr, f, 1); }), expected);
	EXPECT_EQ(expected.size(), 2080u);
}

TEST_F(At28c16, NvramFilesOfEveryLengthStayInsideTheBuffers)
{
	struct file_case { const char *what; size_t length; size_t array_bytes; size_t id_bytes; };
	static const file_case cases[] =
	{
		{ "exact", 2080, 2048, 32 },
		{ "short, inside the array", 100, 100, 0 },
		{ "short, inside the id area", 2050, 2048, 2 },
		{ "long", 3000, 2048, 32 },
		{ "empty", 0, 0, 0 },
	};
	for (const file_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		tm.stop();
		tm.start_core();
		// guard bytes around the caller's buffers catch any write past them
		std::vector<uint8_t> array(AT28C16_DATA_BYTES + 16, 0x11);
		std::vector<uint8_t> ident(AT28C16_ID_BYTES + 16, 0x22);
		at28c16_init(1, array.data(), ident.data());
		std::vector<uint8_t> file(tc.length);
		for (size_t i = 0; i < file.size(); i++)
			file[i] = uint8_t(0x80 | (i & 0x3f));
		nv_load(file, [](fileio_file *f) { nvram_handler_at28c16_1(nullptr, f, 0); });

		for (size_t i = 0; i < array.size(); i++)
			ASSERT_EQ(array[i], i < tc.array_bytes ? file[i] : 0x11) << i;
		for (size_t i = 0; i < ident.size(); i++)
			ASSERT_EQ(ident[i], i < tc.id_bytes ? file[2048 + i] : 0x22) << i;
	}
}

TEST_F(At28c16, OwnBuffersStartErasedAndNoFileKeepsThem)
{
	at28c16_init(2, nullptr, nullptr);
	at28c16_nvram_handler(nullptr, 2, nullptr, 0);
	const std::vector<uint8_t> saved = nv_save([](fileio_file *f) { nvram_handler_at28c16_2(nullptr, f, 1); });
	EXPECT_EQ(saved, std::vector<uint8_t>(2080, 0xff));
}

TEST_F(At28c16, ChipNumbersOutOfRangeAreRefused)
{
	at28c16_init(4, nullptr, nullptr);
	at28c16_a9_12v(-1, 1);
	at28c16_nvram_handler(nullptr, 7, nullptr, 1);
	EXPECT_NE(tm.log.find("at28c16_init: invalid chip 4\n"), std::string::npos);
	EXPECT_NE(tm.log.find("at28c16_a9_12v: invalid chip -1\n"), std::string::npos);
	EXPECT_NE(tm.log.find("at28c16_nvram_handler: invalid chip 7\n"), std::string::npos);
	// chip 3 was never set up: its handlers read 0 and store nothing
	EXPECT_EQ(at28c16_32le_3_r(0, 0), 0u);
	EXPECT_NE(tm.log.find("at28c16_read( 3, 0000 ) chip out of range\n"), std::string::npos);
}

} // namespace
