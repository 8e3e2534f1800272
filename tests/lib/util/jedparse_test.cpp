// JEDEC fuse maps: reading and writing the text form, the binary form, and malformed input.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "jedparse.h"

namespace {

// A text transmission with its checksum after ETX (or the given one).
std::string transmission(const std::string &body, const char *checksum = nullptr)
{
	std::string text = "\x02" + body + "\x03";
	char sum[8];
	if (checksum == nullptr)
	{
		unsigned total = 0;
		for (unsigned char c : text)
			total += c & 0x7f;
		snprintf(sum, sizeof(sum), "%04X", total & 0xffff);
		checksum = sum;
	}
	return text + checksum;
}

int read(const std::string &text, jedec_fuse_map *map)
{
	return jedec_read_text(text.data(), text.size(), map);
}

bool fuse(const jedec_fuse_map &map, uint32_t n) { return (map.fusemap[n / 8] >> (n % 8)) & 1; }

TEST(Jedec, ReadsFusesCountAndDefault)
{
	auto map = std::make_unique<jedec_fuse_map>();
	std::string text = transmission("design*\nQF40*\nF0*\nL00000 1010*\nL00032 11 0 1*\n");
	ASSERT_EQ(read(text, map.get()), JEDERR_NONE);
	EXPECT_EQ(map->numfuses, 40u);
	EXPECT_EQ(map->fusemap[0], 0x05);
	EXPECT_TRUE(fuse(*map, 32));
	EXPECT_TRUE(fuse(*map, 33));
	EXPECT_FALSE(fuse(*map, 34));
	EXPECT_TRUE(fuse(*map, 35));

	// a default of 1 and no count: the count follows the highest fuse written; bits past
	// it are cleared
	ASSERT_EQ(read(transmission("x*F1*L0010 0*", "0000"), map.get()), JEDERR_NONE);
	EXPECT_EQ(map->numfuses, 11u);
	EXPECT_EQ(map->fusemap[0], 0xff);
	EXPECT_EQ(map->fusemap[1], 0x03);
	EXPECT_EQ(map->fusemap[2], 0x00);
}

TEST(Jedec, ChecksumsAndMalformedText)
{
	auto map = std::make_unique<jedec_fuse_map>();
	struct { std::string text; int result; } cases[] = {
		{ transmission("x*QF8*L0 11110000*C000F*"), JEDERR_NONE },
		{ transmission("x*QF8*L0 11110000*C0000*"), JEDERR_NONE },        // no fuse checksum
		{ transmission("x*QF8*L0 11110000*C0010*"), JEDERR_BAD_FUSE_SUM },
		{ transmission("x*QF8*L0 1*", "0000"), JEDERR_NONE },             // no transmission checksum
		{ transmission("x*QF8*L0 1*", "1234"), JEDERR_BAD_XMIT_SUM },
		{ transmission("x*QF8*L0 1*", "12"), JEDERR_NONE },               // too short to be one
		{ "no start*QF8*\x03" "0000", JEDERR_INVALID_DATA },
		{ "\x02x*QF8*L0 1*", JEDERR_INVALID_DATA },                        // no ETX
		{ transmission("x*QF8*L0 1"), JEDERR_INVALID_DATA },               // a field without '*'
		{ transmission("no field end"), JEDERR_INVALID_DATA },
		{ transmission("x*QF65537*"), JEDERR_INVALID_DATA },
		{ transmission("x*QF65536*L65535 1*"), JEDERR_NONE },
		// fuse numbers that run past the map are an error, not a write past it
		{ transmission("x*L65535 11*"), JEDERR_INVALID_DATA },
		{ transmission("x*L99999999999 1*"), JEDERR_INVALID_DATA },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(read(c.text, map.get()), c.result);
	}
}

TEST(Jedec, WrittenTextReadsBackTheSameMap)
{
	auto map = std::make_unique<jedec_fuse_map>();
	auto back = std::make_unique<jedec_fuse_map>();
	for (uint32_t numfuses : { 1u, 7u, 64u, 100u, 2194u, 65536u })
	{
		SCOPED_TRACE(numfuses);
		memset(map.get(), 0, sizeof(*map));
		map->numfuses = numfuses;
		for (uint32_t n = 0; n < numfuses; n++)
			if ((n * 7919u) % 5 < 2)
				map->fusemap[n / 8] |= uint8_t(1 << (n % 8));

		size_t length = jedec_write_text(map.get(), nullptr, 0);
		std::string text(length, '\0');
		ASSERT_EQ(jedec_write_text(map.get(), text.data(), text.size()), length);
		ASSERT_EQ(read(text, back.get()), JEDERR_NONE);
		EXPECT_EQ(back->numfuses, numfuses);
		EXPECT_EQ(memcmp(back->fusemap, map->fusemap, sizeof(map->fusemap)), 0);
	}
}

TEST(Jedec, UniformMapsWriteOnlyTheDefault)
{
	auto map = std::make_unique<jedec_fuse_map>();
	memset(map.get(), 0, sizeof(*map));
	map->numfuses = 64;
	char text[256];
	size_t length = jedec_write_text(map.get(), text, sizeof(text));
	std::string zeros(text, length);
	EXPECT_NE(zeros.find("QF64*\nF0*\nC0000*\n\x03"), std::string::npos) << zeros;

	memset(map->fusemap, 0xff, 8);
	length = jedec_write_text(map.get(), text, sizeof(text));
	std::string ones(text, length);
	EXPECT_NE(ones.find("QF64*\nF1*\nC07F8*\n\x03"), std::string::npos) << ones;
	EXPECT_EQ(ones.find("\nL"), std::string::npos);

	// a buffer too small gets only the pieces that fit whole
	char small[20];
	memset(small, '#', sizeof(small));
	EXPECT_EQ(jedec_write_text(map.get(), small, sizeof(small)), length);
	EXPECT_EQ(small[0], '#');
}

TEST(Jedec, BinaryForm)
{
	auto map = std::make_unique<jedec_fuse_map>();
	memset(map.get(), 0, sizeof(*map));
	map->numfuses = 12;
	map->fusemap[0] = 0xa5;
	map->fusemap[1] = 0x0c;
	uint8_t data[8] = {};
	EXPECT_EQ(jedec_write_binary(map.get(), data, 3), 6u);
	EXPECT_EQ(data[3], 0);
	ASSERT_EQ(jedec_write_binary(map.get(), data, sizeof(data)), 6u);
	const uint8_t expected[6] = { 0, 0, 0, 12, 0xa5, 0x0c };
	EXPECT_EQ(memcmp(data, expected, 6), 0);

	auto back = std::make_unique<jedec_fuse_map>();
	ASSERT_EQ(jedec_read_binary(data, 6, back.get()), JEDERR_NONE);
	EXPECT_EQ(back->numfuses, 12u);
	EXPECT_EQ(back->fusemap[1], 0x0c);

	const uint8_t zero[] = { 0, 0, 0, 0, 1 };
	const uint8_t huge[] = { 0, 1, 0, 1, 1 };
	const uint8_t shortdata[] = { 0, 0, 0, 17, 1, 2 };
	EXPECT_EQ(jedec_read_binary(data, 3, back.get()), JEDERR_INVALID_DATA);
	EXPECT_EQ(jedec_read_binary(zero, sizeof(zero), back.get()), JEDERR_INVALID_DATA);
	EXPECT_EQ(jedec_read_binary(huge, sizeof(huge), back.get()), JEDERR_INVALID_DATA);
	EXPECT_EQ(jedec_read_binary(shortdata, sizeof(shortdata), back.get()), JEDERR_INVALID_DATA);
}

} // namespace
