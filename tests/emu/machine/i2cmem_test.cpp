// I2C EEPROM driven line by line: device select with block bits and enable pins, page
// writes (full and partial), direct byte writes, sequential reads with and without the
// driver's acknowledge, write control, the wired-AND of SDA, the NVRAM image and bad
// chip and line numbers.
#include <gtest/gtest.h>

#include <vector>

#include "machine/i2cmem.h"
#include "nvtest.h"

namespace {

class I2cMemory : public ChipTest
{
protected:
	void init(int page_size)
	{
		for (int i = 0; i < 512; i++)
			mem[i] = uint8_t(i ^ 0x5a);
		i2cmem_init(0, 0xa0, page_size, 512, mem);
		line(I2CMEM_SCL, 1);
		line(I2CMEM_SDA, 1);
	}

	void line(int which, int value) { i2cmem_write(0, which, value); }

	void start()
	{
		line(I2CMEM_SDA, 1);
		line(I2CMEM_SCL, 1);
		line(I2CMEM_SDA, 0);
		line(I2CMEM_SCL, 0);
	}

	void stop()
	{
		line(I2CMEM_SDA, 0);
		line(I2CMEM_SCL, 1);
		line(I2CMEM_SDA, 1);
	}

	// Eight bits most significant first and the acknowledge clock; true when the chip
	// pulled SDA low for the acknowledge.
	bool send(int byte)
	{
		for (int i = 7; i >= 0; i--)
		{
			line(I2CMEM_SDA, (byte >> i) & 1);
			line(I2CMEM_SCL, 1);
			line(I2CMEM_SCL, 0);
		}
		line(I2CMEM_SDA, 1);
		const bool ack = i2cmem_read(0, I2CMEM_SDA) == 0;
		line(I2CMEM_SCL, 1);
		line(I2CMEM_SCL, 0);
		return ack;
	}

	// Eight bits from the chip, then the driver's acknowledge (or not).
	int receive(bool ack)
	{
		int byte = 0;
		line(I2CMEM_SDA, 1);
		for (int i = 0; i < 8; i++)
		{
			line(I2CMEM_SCL, 1);
			byte = (byte << 1) | i2cmem_read(0, I2CMEM_SDA);
			line(I2CMEM_SCL, 0);
		}
		line(I2CMEM_SDA, ack ? 0 : 1);
		line(I2CMEM_SCL, 1);
		line(I2CMEM_SCL, 0);
		line(I2CMEM_SDA, 1);
		return byte;
	}

	uint8_t mem[512];
};

TEST_F(I2cMemory, DeviceSelectTakesBlockBitsAndEnablePins)
{
	init(0);
	struct select_case { const char *what; int e1; int devsel; bool accepted; };
	static const select_case cases[] =
	{
		{ "block 0", 0, 0xa0, true },
		{ "block 1 (address bit 8)", 0, 0xa2, true },
		{ "E1 low", 0, 0xa4, false },
		{ "E1 high", 1, 0xa4, true },
		{ "other device", 0, 0xb0, false },
	};
	for (const select_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		line(I2CMEM_E1, tc.e1);
		start();
		EXPECT_TRUE(send(tc.devsel)) << "acknowledged before the compare";
		// a device that answers releases SDA after the acknowledge; one that does not
		// stays idle with SDA still low until the next START or STOP
		EXPECT_EQ(i2cmem_read(0, I2CMEM_SDA), tc.accepted ? 1 : 0);
		stop();
		EXPECT_EQ(i2cmem_read(0, I2CMEM_SDA), 1);
	}
	line(I2CMEM_E1, 0);

	// 0xA2 addresses bytes 0x100-0x1FF: read 0x105 through a random read
	start();
	send(0xa2);
	send(0x05);
	start();
	send(0xa3);
	EXPECT_EQ(receive(false), mem[0x105]);
	stop();
}

TEST_F(I2cMemory, PageWriteCommitsOnlyFullPagesAtThePageStart)
{
	init(8);
	std::vector<uint8_t> saved(mem, mem + 512);

	start();
	send(0xa0);
	send(0x13);
	for (int i = 0; i < 7; i++)
		send(0x70 + i);
	stop();
	EXPECT_EQ(std::vector<uint8_t>(mem, mem + 512), saved) << "seven bytes and STOP change nothing";

	start();
	send(0xa0);
	send(0x13);
	for (int i = 0; i < 8; i++)
		send(0x80 + i);
	stop();
	for (int i = 0; i < 8; i++)
		EXPECT_EQ(mem[0x10 + i], 0x80 + i) << i;
	EXPECT_EQ(mem[0x18], saved[0x18]);
	EXPECT_EQ(mem[0x0f], saved[0x0f]);
}

TEST_F(I2cMemory, ByteWritesWithoutPageBufferAndWriteControl)
{
	init(0);
	start();
	send(0xa2);
	send(0xfe);
	send(0x11);
	send(0x22);
	send(0x33);     // wraps within the 256-byte block
	stop();
	EXPECT_EQ(mem[0x1fe], 0x11);
	EXPECT_EQ(mem[0x1ff], 0x22);
	EXPECT_EQ(mem[0x100], 0x33);

	line(I2CMEM_WC, 1);
	start();
	send(0xa0);
	send(0x00);
	send(0x99);
	send(0x98);
	stop();
	EXPECT_EQ(mem[0x00], 0x00 ^ 0x5a);
	EXPECT_EQ(mem[0x01], 0x01 ^ 0x5a);
	EXPECT_NE(tm.log.find("(timer) : i2cmem(0) write not enabled\n"), std::string::npos);
}

TEST_F(I2cMemory, SequentialReadRunsWhileTheDriverAcknowledges)
{
	init(8);
	start();
	send(0xa0);
	send(0x05);
	start();
	send(0xa1);
	EXPECT_EQ(receive(true), mem[0x05]);
	EXPECT_EQ(receive(true), mem[0x06]);
	EXPECT_EQ(receive(false), mem[0x07]);
	// without the acknowledge the chip went idle and releases SDA
	EXPECT_EQ(receive(false), 0xff);
	stop();

	// the driver holding SDA low reads 0 whatever the chip drives
	line(I2CMEM_SDA, 0);
	EXPECT_EQ(i2cmem_read(0, I2CMEM_SDA), 0);
}

TEST_F(I2cMemory, NvramImageAndOwnMemory)
{
	i2cmem_init(0, 0xa0, 8, 256, nullptr);
	EXPECT_EQ(nv_save([](fileio_file *f) { nvram_handler_i2cmem_0(nullptr, f, 1); }), std::vector<uint8_t>(256, 0xff));
	std::vector<uint8_t> file(300);
	for (size_t i = 0; i < file.size(); i++)
		file[i] = uint8_t(i);
	nv_load(file, [](fileio_file *f) { nvram_handler_i2cmem_0(nullptr, f, 0); });
	file.resize(256);
	EXPECT_EQ(nv_save([](fileio_file *f) { nvram_handler_i2cmem_0(nullptr, f, 1); }), file);
}

TEST_F(I2cMemory, BadChipAndLineNumbersAreLogged)
{
	init(0);
	i2cmem_write(1, I2CMEM_SDA, 1);
	i2cmem_write(0, 4, 1);
	EXPECT_EQ(i2cmem_read(0, I2CMEM_SCL), 0);
	EXPECT_EQ(i2cmem_read(2, I2CMEM_SDA), 0);
	i2cmem_init(1, 0xa0, 0, 256, nullptr);
	for (const char *text : { "(timer) : i2cmem_write( 1, 5, 1 ) invalid chip\n", "(timer) : i2cmem_write( 0, 4, 1 ) invalid line\n",
			"(timer) : i2cmem_read( 0, 6 ) invalid line\n", "(timer) : i2cmem_read( 2, 5 ) invalid chip\n", "(timer) : i2cmem_init( 1 ) invalid chip\n" })
		EXPECT_NE(tm.log.find(text), std::string::npos) << text;
	EXPECT_EQ(tm.log.find("start"), std::string::npos) << "tracing lines are filtered";
}

TEST_F(I2cMemory, SizesThatAreNoPowerOfTwoAreRefused)
{
	EXPECT_FATAL(tm, i2cmem_init(0, 0xa0, 8, 500, nullptr), "i2cmem_init: unsupported sizes 500, 8");
	EXPECT_FATAL(tm, i2cmem_init(0, 0xa0, 512, 256, nullptr), "i2cmem_init: unsupported sizes 256, 512");
}

} // namespace
