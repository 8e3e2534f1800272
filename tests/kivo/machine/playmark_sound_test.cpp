// The Playmark sound controller's latches as the PIC sees them through its ports, the
// OKI sample banking, and the loader that turns the PIC program's HEX text into words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/playmark.h"

namespace {

std::vector<int> oki_writes;
std::vector<uint32_t> bank_bases;
uint8_t oki_status_value;
uint32_t sample_length_value;

void record_write(uint8_t data) { oki_writes.push_back(data); }
uint8_t read_status() { return oki_status_value; }
void record_bank(uint32_t base) { bank_bases.push_back(base); }
uint32_t sample_length() { return sample_length_value; }

class PlaymarkPorts : public ::testing::Test
{
protected:
	void SetUp() override
	{
		saved = playmark_oki;
		playmark_oki = { record_write, read_status, record_bank, sample_length };
		playmark_sound_reset_latches();
		oki_writes.clear();
		bank_bases.clear();
		oki_status_value = 0;
		sample_length_value = 0x40000;
	}
	void TearDown() override { playmark_oki = saved; }
	// A command write from the main CPU on the low byte lane (cpu_yield has no CPU to
	// yield here, so the latch is filled directly as the handler does).
	static void command(uint8_t value)
	{
		playmark_snd_command = value;
		playmark_snd_flag = 1;
	}
	playmark_oki_port saved{};
};

TEST_F(PlaymarkPorts, FlagIsSeenOnceAndASecondCommandOverwritesTheFirst)
{
	EXPECT_EQ(playmark_snd_flag_r(0), 0x40);
	command(0x12);
	command(0x34);
	EXPECT_EQ(playmark_snd_flag_r(0), 0x00);
	EXPECT_EQ(playmark_snd_flag_r(0), 0x40);
	playmark_snd_control_w(0, 0x30);
	EXPECT_EQ(playmark_snd_command_r(0), 0x34);
	// still readable after the flag was consumed, until the next command
	EXPECT_EQ(playmark_snd_command_r(0), 0x34);
	command(0x56);
	EXPECT_EQ(playmark_snd_command_r(0), 0x56);
}

TEST_F(PlaymarkPorts, PortBReadsFollowTheControlBits)
{
	command(0xa5);
	oki_status_value = 0xfb;
	struct row { uint8_t control; uint8_t expected; };
	const row rows[] = {
		{ 0x30, 0xa5 }, { 0x37, 0xa5 }, { 0xf0, 0xa5 },   // bits outside 3-5 do not matter
		{ 0x28, 0x0b },                                  // voice status, low 4 bits
		{ 0x18, 0x00 }, { 0x38, 0x00 }, { 0x00, 0x00 }, { 0x10, 0x00 },
	};
	for (const row &r : rows)
	{
		playmark_snd_control_w(0, r.control);
		EXPECT_EQ(playmark_snd_command_r(0), r.expected) << "control " << int(r.control);
	}
}

TEST_F(PlaymarkPorts, StrobesSendTheLatchedByte)
{
	playmark_oki_w(0, 0x81);
	EXPECT_TRUE(oki_writes.empty());   // nothing reaches the OKI on a port B write
	playmark_snd_control_w(0, 0x18);
	playmark_snd_control_w(0, 0x00);
	playmark_snd_control_w(0, 0x1f);   // strobe again without a new port B byte
	playmark_oki_w(0, 0x10);
	playmark_snd_control_w(0, 0x30);   // not a strobe
	playmark_snd_control_w(0, 0x38);   // not a strobe
	playmark_snd_control_w(0, 0xd8);
	EXPECT_EQ(oki_writes, (std::vector<int>{ 0x81, 0x81, 0x10 }));
}

TEST_F(PlaymarkPorts, BankValuesOutsideTheRegionAreIgnored)
{
	struct row { uint32_t length; std::vector<uint8_t> writes; std::vector<uint32_t> bases; };
	const row rows[] = {
		{ 0x40000, { 0, 1, 2, 3, 1 }, { 0x00000, 0x00000 } },      // Big Twin: only bank 1
		{ 0xc0000, { 1, 2, 3, 4, 3 }, { 0x00000, 0x40000, 0x80000, 0x80000 } },
		{ 0xc0000, { 2, 2, 0x0a }, { 0x40000 } },                   // same bank again (0x0a is 2)
		{ 0x1c0000, { 7, 8 + 7, 0 }, { 0x180000 } },                // 0 after 7 changes nothing
	};
	for (const row &r : rows)
	{
		playmark_sound_reset_latches();
		bank_bases.clear();
		sample_length_value = r.length;
		for (uint8_t w : r.writes)
			playmark_oki_banking_w(0, w);
		EXPECT_EQ(bank_bases, r.bases) << "length " << r.length;
	}
}

TEST_F(PlaymarkPorts, T0ReadsZero)
{
	EXPECT_EQ(PIC16C5X_T0_clk_r(0), 0);
}

// A 16-byte data record (its address and checksum are not read by the loader).
std::string record(const std::string &data32)
{
	return ":10000000" + data32 + "00\n";
}

int convert(const std::string &text, std::vector<uint16_t> &words)
{
	words.assign(16, 0xeeee);
	std::vector<uint8_t> region(0x3000, 0);
	memcpy(region.data(), text.data(), text.size());
	return playmark_pic_hex_convert(region.data(), region.size(), words.data(), words.size());
}

TEST(PlaymarkHexLoader, Cases)
{
	const std::string data = "0102030405060708090A0B0C0D0E0F10";
	const std::vector<uint16_t> words = { 0x0201, 0x0403, 0x0605, 0x0807, 0x0a09, 0x0c0b, 0x0e0d, 0x100f };
	struct row
	{
		const char *name;
		std::string text;
		std::vector<uint16_t> expected;   // the first words
		int config;
	};
	std::string lower = data;
	for (char &c : lower)
		c = char(tolower(c));
	std::string stray = data;
	stray[5] = 'g';   // inside the second pair of the record
	const std::string config = ":021FFE00FF0FE3\n";
	const row rows[] = {
		{ "upper case", record(data) + config, words, 0x0fff },
		{ "lower case", record(lower) + ":021ffe00ab0fe3\n", words, 0x0fab },
		{ "stray character", record(stray) + record(data) + config,
		  { 0x0201, 0x0605, 0x0807, 0x0a09, 0x0c0b, 0x0e0d, 0x100f, 0x0201, 0x0403 }, 0x0fff },
		{ "no configuration record", record(data) + ":00000001FF\n", words, -1 },
		{ "short records are not loaded", ":0400000001020304F2\n" + record(data), words, -1 },
		{ "CRLF line ends", ":10000000" + data + "00\r\n" + record(data) + config,
		  { 0x0201, 0x0403, 0x0605, 0x0807, 0x0a09, 0x0c0b, 0x0e0d, 0x100f, 0x0201 }, 0x0fff },
	};
	for (const row &r : rows)
	{
		std::vector<uint16_t> got;
		EXPECT_EQ(convert(r.text, got), r.config) << r.name;
		ASSERT_GE(got.size(), r.expected.size());
		EXPECT_EQ(std::vector<uint16_t>(got.begin(), got.begin() + long(r.expected.size())), r.expected) << r.name;
	}
}

TEST(PlaymarkHexLoader, StopsAfterTheConfigurationRecordAndAtTheTextsEnd)
{
	const std::string data = "0102030405060708090A0B0C0D0E0F10";
	std::vector<uint16_t> words;
	// words after the configuration record are not loaded
	convert(record(data) + ":021FFE00FF0FE3\n" + record("1111111111111111111111111111111111"), words);
	EXPECT_EQ(words[8], 0xeeee);

	// a record cut by the end of the text is not read past it, and the words stop at
	// the output's size
	std::string text;
	for (int i = 0; i < 4; i++)
		text += record(data);
	text += ":10000000010203";
	std::vector<uint16_t> out(12, 0xeeee);
	EXPECT_EQ(playmark_pic_hex_convert(reinterpret_cast<const uint8_t *>(text.data()), text.size(), out.data(), out.size()), -1);
	EXPECT_EQ(out[11], 0x0807);

	// the walk reads a record starting at position 0x2d4b but none after it
	for (size_t start : { size_t(0x2d4b), size_t(0x2d4c) })
	{
		std::string big(0x3000, ' ');
		big.replace(start, 42, record(data));
		std::vector<uint16_t> one(8, 0xeeee);
		playmark_pic_hex_convert(reinterpret_cast<const uint8_t *>(big.data()), big.size(), one.data(), one.size());
		EXPECT_EQ(one[0], start == 0x2d4b ? 0x0201 : 0xeeee) << start;
	}
}

} // namespace
