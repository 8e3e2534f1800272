// Serial EEPROM: the command protocol bit by bit (read with its dummy bit and
// multi-read, write, erase, lock and unlock), pattern matching with and without '*',
// reset, busy reads, the buffer overflow, 8-bit words, NVRAM loading and saving
// (including a short file), the size check and the save-state items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio.h"
#include "machine/eeprom.h"
#include "soundharness.h"
#include "tempdir.h"
#include "testmachine.h"

namespace {

// Shifts bits in, each on a rising clock edge.
void send(const std::string &bits)
{
	for (char c : bits)
	{
		eeprom_write_bit(c == '1');
		eeprom_set_clock_line(0);
		eeprom_set_clock_line(1);
	}
}

// Chip select (the reset line is its inverse).
void select_chip()
{
	eeprom_set_reset_line(1);
	eeprom_set_reset_line(0);
}

std::string binary(uint32_t value, int bits)
{
	std::string text;
	for (int i = bits - 1; i >= 0; i--)
		text += ((value >> i) & 1) ? '1' : '0';
	return text;
}

// The bits shifted out after a read command: the bit present at once, then one per edge.
std::string receive(int count)
{
	std::string bits;
	bits += eeprom_read_bit() ? '1' : '0';
	for (int i = 1; i < count; i++)
	{
		eeprom_set_clock_line(0);
		eeprom_set_clock_line(1);
		bits += eeprom_read_bit() ? '1' : '0';
	}
	return bits;
}

// A 93C46 word: read command, dummy zero, 16 data bits.
uint16_t read_93c46(int address)
{
	select_chip();
	send("110" + binary(uint32_t(address), 6));
	std::string bits = receive(17);
	EXPECT_EQ(bits[0], '0') << "dummy bit";
	return uint16_t(std::stoul(bits.substr(1), nullptr, 2));
}

void write_93c46(int address, uint16_t data)
{
	select_chip();
	send("1" "01" + binary(uint32_t(address), 6) + binary(data, 16));
}

const uint8_t *image()
{
	return eeprom_get_data_pointer(nullptr);
}

class SerialEeprom : public ::testing::Test
{
protected:
	void SetUp() override
	{
		tm.start_core();
	}

	size_t log_count(const char *text) const
	{
		size_t count = 0;
		for (size_t pos = 0; (pos = tm.log.find(text, pos)) != std::string::npos; pos++)
			count++;
		return count;
	}

	test_machine tm;
	temp_dir dir { "eeprom" };
};

TEST_F(SerialEeprom, WithoutNvramEveryWordReadsAllOnes)
{
	nvram_handler_93C46(&tm.machine, nullptr, 0);
	for (int address : { 0, 1, 31, 63 })
		EXPECT_EQ(read_93c46(address), 0xffff) << address;
	EXPECT_NE(tm.log.find("EEPROM read ffff from address 3f\n"), std::string::npos);
}

TEST_F(SerialEeprom, WriteIsRefusedUntilUnlocked)
{
	nvram_handler_93C46(&tm.machine, nullptr, 0);

	write_93c46(5, 0x1234);
	EXPECT_NE(tm.log.find("EEPROM write 1234 to address 05\nError: EEPROM is locked\n"), std::string::npos);
	EXPECT_EQ(image()[10], 0xff);
	EXPECT_EQ(image()[11], 0xff);

	select_chip();
	send("1" "00" "11" "0000");      // unlock
	EXPECT_NE(tm.log.find("EEPROM unlock\n"), std::string::npos);
	write_93c46(5, 0x1234);
	EXPECT_EQ(image()[10], 0x12);    // high byte first
	EXPECT_EQ(image()[11], 0x34);
	EXPECT_EQ(read_93c46(5), 0x1234);

	// locked again: erase and write are refused and consumed
	select_chip();
	send("1" "00" "00" "1111");
	EXPECT_NE(tm.log.find("EEPROM lock\n"), std::string::npos);
	select_chip();
	send("1" "11" + binary(5, 6));
	EXPECT_EQ(read_93c46(5), 0x1234);
	EXPECT_EQ(log_count("Error: EEPROM is locked\n"), 2u);
}

TEST_F(SerialEeprom, EraseStoresZero)
{
	nvram_handler_93C46(&tm.machine, nullptr, 0);
	select_chip();
	send("100110000");
	select_chip();
	send("1" "11" + binary(9, 6));
	EXPECT_NE(tm.log.find("EEPROM erase address 09\n"), std::string::npos);
	EXPECT_EQ(read_93c46(9), 0x0000);
	EXPECT_EQ(read_93c46(8), 0xffff);
}

TEST_F(SerialEeprom, MultiReadRunsOnAndWraps)
{
	nvram_handler_93C46(&tm.machine, nullptr, 0);
	uint8_t data[128];
	for (int i = 0; i < 128; i++)
		data[i] = uint8_t(i * 3 + 1);
	eeprom_set_data(data, sizeof(data));

	select_chip();
	send("110" + binary(62, 6));
	std::string bits = receive(1 + 16 * 3);
	EXPECT_EQ(bits[0], '0');
	// words 62, 63, then 0, with no dummy bit between them
	EXPECT_EQ(bits.substr(1, 16), binary((data[124] << 8) | data[125], 16));
	EXPECT_EQ(bits.substr(17, 16), binary((data[126] << 8) | data[127], 16));
	EXPECT_EQ(bits.substr(33, 16), binary((data[0] << 8) | data[1], 16));
}

TEST_F(SerialEeprom, WithoutMultiReadOnesFollowTheWord)
{
	static const eeprom_interface single = { 6, 16, "0110", "0101", "0111", nullptr, nullptr, 0, 0 };
	eeprom_init(&single);
	EXPECT_EQ(image()[0], 0xff);
	eeprom_set_data(std::vector<uint8_t>{ 0x00, 0x00 }.data(), 2);

	select_chip();
	send("0110" "000000");
	EXPECT_EQ(receive(1 + 16 + 40), "0" + std::string(16, '0') + std::string(40, '1'));
}

// '*' skips leading bits other than the one that follows it; a fixed pattern does not.
TEST_F(SerialEeprom, PatternMatching)
{
	struct match_case { const char *what; const char *read; const char *sent; bool reads; };
	static const match_case cases[] =
	{
		{ "star, no leading zeros", "*110", "110000011", true },
		{ "star, leading zeros", "*110", "00000110000011", true },
		{ "fixed, one leading zero", "0110", "0110000011", true },
		{ "fixed, two leading zeros", "0110", "00110000011", false },
		{ "fixed, no leading zero", "0110", "110000011", false },
		{ "don't-care bits", "*1x0", "100000011", true },
	};

	for (const match_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		const eeprom_interface intf = { 6, 16, tc.read, nullptr, nullptr, nullptr, nullptr, 0, 0 };
		eeprom_init(&intf);
		tm.log.clear();
		select_chip();
		send(tc.sent);
		EXPECT_EQ(tm.log.find("EEPROM read ffff from address 03\n") != std::string::npos, tc.reads) << tm.log;
		tm.stop();
		tm.start_core();
	}
}

TEST_F(SerialEeprom, EightBitWords)
{
	static const eeprom_interface bytes = { 7, 8, "*110", "*101", "*111", nullptr, nullptr, 0, 0 };
	eeprom_init(&bytes);
	select_chip();
	send("1" "01" + binary(100, 7) + binary(0xa5, 8));
	EXPECT_EQ(image()[100], 0xa5);
	EXPECT_EQ(image()[101], 0xff);
	select_chip();
	send("1" "10" + binary(100, 7));
	EXPECT_EQ(receive(9), "0" + binary(0xa5, 8));
	select_chip();
	send("1" "11" + binary(100, 7));
	EXPECT_EQ(image()[100], 0x00);
}

TEST_F(SerialEeprom, ResetEndsReadsAndReportsTheBuffer)
{
	static const eeprom_interface busy = { 6, 16, "*110", "*101", "*111", nullptr, nullptr, 1, 5 };
	eeprom_init(&busy);
	select_chip();
	EXPECT_EQ(receive(7), "0000011");   // busy five times after the reset, then ready

	select_chip();
	send("1001");
	eeprom_set_reset_line(1);
	EXPECT_NE(tm.log.find("EEPROM reset, buffer = 1001\n"), std::string::npos);

	// a read is over after a reset, and the buffer starts empty
	eeprom_set_reset_line(0);
	send("110" "000001");
	eeprom_set_reset_line(1);
	eeprom_set_reset_line(0);
	EXPECT_EQ(eeprom_read_bit(), 0);     // busy again, not the read's data
}

TEST_F(SerialEeprom, ClockEdges)
{
	nvram_handler_93C46(&tm.machine, nullptr, 0);
	select_chip();

	// a pulse takes a bit although the line is already high; a repeated high level does not
	eeprom_write_bit(1);
	eeprom_set_clock_line(3);
	eeprom_set_clock_line(1);
	eeprom_write_bit(1);
	eeprom_set_clock_line(3);
	eeprom_write_bit(0);
	eeprom_set_clock_line(3);
	send("000000");
	EXPECT_NE(tm.log.find("EEPROM read ffff from address 00\n"), std::string::npos);

	// edges while the reset line is high are ignored
	tm.log.clear();
	eeprom_set_reset_line(1);
	send("110000000");
	eeprom_set_reset_line(0);
	EXPECT_EQ(tm.log.find("EEPROM read"), std::string::npos);
}

TEST_F(SerialEeprom, BufferOverflowDropsBits)
{
	static const eeprom_interface never = { 6, 16, "*110", nullptr, nullptr, nullptr, nullptr, 0, 0 };
	eeprom_init(&never);
	select_chip();
	send(std::string(39, '0'));
	EXPECT_EQ(log_count("overflow"), 0u);
	send("11");
	EXPECT_EQ(log_count("error: EEPROM serial buffer overflow\n"), 2u);
	eeprom_set_reset_line(1);
	EXPECT_NE(tm.log.find("EEPROM reset, buffer = " + std::string(39, '0') + "\n"), std::string::npos);
}

TEST_F(SerialEeprom, ImagesLargerThanTheChipAreRefused)
{
	static const eeprom_interface large = { 10, 16, "*110", nullptr, nullptr, nullptr, nullptr, 0, 0 };
	EXPECT_FATAL(tm, eeprom_init(&large), "EEPROM larger than eeprom allows");
	static const eeprom_interface huge = { 40, 16, "*110", nullptr, nullptr, nullptr, nullptr, 0, 0 };
	EXPECT_FATAL(tm, eeprom_init(&huge), "EEPROM larger than eeprom allows");
}

TEST_F(SerialEeprom, NvramSaveWritesTheImage)
{
	struct save_case { nvram_handler_func handler; size_t size; int address_bits; };
	static const save_case cases[] =
	{
		{ nvram_handler_93C46, 128, 6 },
		{ nvram_handler_93C66B, 512, 8 },
	};

	for (const save_case &tc : cases)
	{
		SCOPED_TRACE(tc.size);
		tc.handler(&tm.machine, nullptr, 0);
		std::vector<uint8_t> expected(tc.size, 0xff);

		// unlock, then write the last word
		select_chip();
		send("1" "00" "11" + std::string(size_t(tc.address_bits - 2), '0'));
		select_chip();
		send("1" "01" + binary(uint32_t((1 << tc.address_bits) - 1), tc.address_bits) + binary(0xbeef, 16));
		expected[tc.size - 2] = 0xbe;
		expected[tc.size - 1] = 0xef;

		std::string path = dir.file("save.nv");
		fileio_file *file;
		ASSERT_EQ(fileio_open(nullptr, path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
		tc.handler(&tm.machine, file, 1);
		fileio_close(file);

		std::vector<uint8_t> saved;
		ASSERT_TRUE(read_file(path, saved));
		EXPECT_EQ(saved, expected);
		tm.stop();
		tm.start_core();
	}
}

TEST_F(SerialEeprom, NvramLoadFillsFromTheFile)
{
	std::vector<uint8_t> contents(128);
	for (size_t i = 0; i < contents.size(); i++)
		contents[i] = uint8_t(0x80 + i);
	fileio_file *file;
	ASSERT_EQ(fileio_open_ram(contents.data(), uint32_t(contents.size()), OPEN_FLAG_READ, &file), FILERR_NONE);
	nvram_handler_93C46(&tm.machine, file, 0);
	fileio_close(file);

	EXPECT_EQ(read_93c46(0), 0x8081);
	EXPECT_EQ(read_93c46(63), 0xfeff);
}

TEST_F(SerialEeprom, ShortNvramFileLeavesTheRestAtTheDefault)
{
	const uint8_t contents[5] = { 0x11, 0x22, 0x33, 0x44, 0x55 };
	fileio_file *file;
	ASSERT_EQ(fileio_open_ram(contents, sizeof(contents), OPEN_FLAG_READ, &file), FILERR_NONE);
	nvram_handler_93C46(&tm.machine, file, 0);
	fileio_close(file);

	EXPECT_EQ(read_93c46(0), 0x1122);
	EXPECT_EQ(read_93c46(1), 0x3344);
	EXPECT_EQ(read_93c46(2), 0x55ff);
	for (int address = 3; address < 64; address++)
		EXPECT_EQ(read_93c46(address), 0xffff) << address;
}

TEST_F(SerialEeprom, RegistersItsState)
{
	nvram_handler_93C46(&tm.machine, nullptr, 0);
	saved_item_map items = saved_items("globals");
	EXPECT_EQ(items[saved_item_key(0, "eeprom_data")], (saved_item_shape{ 1, 1024 }));
	EXPECT_EQ(items[saved_item_key(0, "serial_buffer")], (saved_item_shape{ 1, 40 }));
	for (const char *name : { "clock_line", "reset_line", "locked", "serial_count", "latch", "reset_delay",
	                          "eeprom_clock_count", "eeprom_data_bits", "eeprom_read_address" })
		EXPECT_EQ(items[saved_item_key(0, name)], (saved_item_shape{ 4, 1 })) << name;
	EXPECT_EQ(saved_item_data("globals", 0, "eeprom_data"), static_cast<void *>(eeprom_get_data_pointer(nullptr)));
}

TEST_F(SerialEeprom, RestoredCountsStayInsideTheBuffer)
{
	nvram_handler_93C46(&tm.machine, nullptr, 0);
	select_chip();
	*static_cast<int32_t *>(saved_item_data("globals", 0, "serial_count")) = -5;
	send("1");
	*static_cast<int32_t *>(saved_item_data("globals", 0, "serial_count")) = 1000;
	send("1");
	EXPECT_EQ(log_count("error: EEPROM serial buffer overflow\n"), 1u);
}

} // namespace
