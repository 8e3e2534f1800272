// DS2404 over its byte protocol: the counter started from a fixed host time and read
// through the memory map, 256 ticks a second, scratchpad write and copy (with an end
// offset beyond the scratchpad), the unknown-command errors and the NVRAM image.
#include <gtest/gtest.h>

#include <vector>

#include "machine/ds2404.h"
#include "nvtest.h"

namespace {

// Two days and ten seconds after the reference date of 1 January 1995.
time_t fixed_host_time()
{
	return time_t(utc_seconds(1995, 1, 3, 0, 0, 10));
}

class Ds2404 : public ClockTest
{
protected:
	void SetUp() override
	{
		ClockTest::SetUp();
		ds2404_host_time = fixed_host_time;
		ds2404_init(1995, 1, 1);
	}

	void TearDown() override { ds2404_host_time = saved_host_time; }

	void write(std::initializer_list<int> bytes)
	{
		for (int b : bytes)
			ds2404_write(uint8_t(b));
	}

	// Reads through the read-memory command: one clock before each byte.
	std::vector<int> read_memory(int address, int count)
	{
		ds2404_3w_reset();
		write({ 0xf0, address & 0xff, address >> 8 });
		std::vector<int> bytes;
		for (int i = 0; i < count; i++)
		{
			ds2404_clk();
			bytes.push_back(ds2404_read());
		}
		return bytes;
	}

	time_t (*saved_host_time)() = ds2404_host_time;
};

TEST_F(Ds2404, CounterStartsFromTheHostTimeAndTicks256TimesASecond)
{
	// 2 x 86400 + 10 = 172810 = 0x02A30A seconds
	EXPECT_EQ(read_memory(0x202, 5), (std::vector<int>{ 0x00, 0x0a, 0xa3, 0x02, 0x00 }));
	advance_to(ATTOS_PER_SECOND / 256 * 255);
	EXPECT_EQ(read_memory(0x202, 2), (std::vector<int>{ 0xff, 0x0a }));
	advance_to(ATTOS_PER_SECOND);
	EXPECT_EQ(read_memory(0x202, 2), (std::vector<int>{ 0x00, 0x0b }));
	// outside the memory and the counter reads 0
	EXPECT_EQ(read_memory(0x200, 2), (std::vector<int>{ 0, 0 }));
}

TEST_F(Ds2404, ScratchpadWriteAndCopy)
{
	ds2404_1w_reset();
	write({ 0xcc, 0x0f, 0x10, 0x00, 0xa1, 0xa2, 0xa3 });
	ds2404_3w_reset();
	write({ 0x0f, 0x00, 0x00, 0x50, 0x51, 0x52 });
	ds2404_3w_reset();
	write({ 0x55, 0x10, 0x00, 0x02 });
	EXPECT_EQ(read_memory(0x0f, 5), (std::vector<int>{ 0x00, 0x50, 0x51, 0x52, 0x00 }));

	// the scratchpad bytes 16-18 written first, copied from offset 16 on
	ds2404_3w_reset();
	write({ 0x55, 0x40, 0x00, 0x12 });
	EXPECT_EQ(read_memory(0x50, 3), (std::vector<int>{ 0xa1, 0xa2, 0xa3 }));

	// an end offset beyond the scratchpad copies its 32 bytes and no more
	ds2404_3w_reset();
	write({ 0x55, 0x00, 0x01, 0x40 });
	const std::vector<int> copied = read_memory(0x100, 33);
	EXPECT_EQ(copied[0], 0x50);
	EXPECT_EQ(copied[16], 0xa1);
	EXPECT_EQ(copied[32], 0x00);

	// without a reset, a second command byte lands in the scratchpad
	ds2404_3w_reset();
	write({ 0x0f, 0x05, 0x00, 0x55 });
	ds2404_3w_reset();
	write({ 0x55, 0x80, 0x00, 0x05 });
	EXPECT_EQ(read_memory(0x85, 1), (std::vector<int>{ 0x55 }));
}

TEST_F(Ds2404, UnknownCommandsAreFatal)
{
	ds2404_1w_reset();
	EXPECT_FATAL(tm, ds2404_write(0x33), "DS2404: Unknown ROM command 33");
	ds2404_3w_reset();
	EXPECT_FATAL(tm, ds2404_write(0xaa), "DS2404: Unknown command AA");
}

TEST_F(Ds2404, NvramImageIsTheMemory)
{
	std::vector<uint8_t> file(600);
	for (size_t i = 0; i < file.size(); i++)
		file[i] = uint8_t(i * 5);
	nv_load(file, [](fileio_file *f) { ds2404_load(f); });
	EXPECT_EQ(read_memory(0x1ff, 1), (std::vector<int>{ uint8_t(0x1ff * 5) }));
	file.resize(512);
	EXPECT_EQ(nv_save([](fileio_file *f) { ds2404_save(f); }), file);
}

} // namespace
