#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "unicode.h"

namespace {

constexpr unicode_char UNSET = 0xdeadbeef;

TEST(Unicode, Utf8Decode)
{
	struct { std::string bytes; size_t room; int result; unicode_char value; } cases[] = {
		{ "A", 1, 1, 0x41 },
		{ "\x7f", 1, 1, 0x7f },
		{ "\xc3\xa9", 2, 2, 0xe9 },
		{ "\xc3\xa9", 1, -1, UNSET },             // sequence longer than the room
		{ "\xc2\x80", 2, 2, 0x80 },
		{ "\xc0\x80", 2, -1, UNSET },             // over-long NUL
		{ "\xc1\xbf", 2, -1, UNSET },             // over-long 0x7F
		{ "\xe2\x82\xac", 3, 3, 0x20ac },
		{ "\xe2\x82", 2, -1, UNSET },             // truncated
		{ "\xe0\x9f\xbf", 3, -1, UNSET },         // over-long 0x7FF
		{ "\xed\xa0\x80", 3, 3, 0xd800 },         // surrogates decode
		{ "\xef\xbf\xbf", 3, 3, 0xffff },
		{ "\xf0\x9f\x98\x80", 4, 4, 0x1f600 },
		{ "\xf4\x8f\xbf\xbf", 4, 4, 0x10ffff },
		{ "\xf4\x90\x80\x80", 4, 4, 0x110000 },   // above the Unicode range still decodes
		{ "\xf0\x8f\xbf\xbf", 4, -1, UNSET },     // over-long
		{ "\xf8\x88\x80\x80\x80", 5, 5, 0x200000 },
		{ "\xf8\x87\xbf\xbf\xbf", 5, -1, UNSET },
		{ "\xfd\xbf\xbf\xbf\xbf\xbf", 6, 6, 0x7fffffff },
		{ "\xfc\x84\x80\x80\x80\x80", 6, 6, 0x4000000 },
		{ "\xfc\x83\xbf\xbf\xbf\xbf", 6, -1, UNSET },
		{ "\x80", 1, -1, UNSET },                 // lone continuation byte
		{ "\xbf", 1, -1, UNSET },
		{ "\xfe", 1, -1, UNSET },
		{ "\xff", 1, -1, UNSET },
		{ "\xc3\x41", 2, -1, UNSET },             // continuation byte missing
		{ "\xe2\xc2\xac", 3, -1, UNSET },
		{ "\xe2\x82\xac", 0, 0, UNSET },          // no input
	};
	for (const auto &c : cases)
	{
		unicode_char value = UNSET;
		EXPECT_EQ(utf8_decode_char(&value, c.bytes.data(), c.room), c.result) << "case " << &c - cases;
		EXPECT_EQ(value, c.value) << "case " << &c - cases;
	}
	unicode_char value = UNSET;
	EXPECT_EQ(utf8_decode_char(&value, nullptr, 4), 0);
	EXPECT_EQ(value, UNSET);
}

TEST(Unicode, Utf16Decode)
{
	struct { std::vector<uint16_t> units; size_t room; int result; unicode_char value; } cases[] = {
		{ { 0x0041 }, 1, 1, 0x41 },
		{ { 0xd7ff }, 1, 1, 0xd7ff },
		{ { 0xe000 }, 1, 1, 0xe000 },
		{ { 0xffff }, 1, 1, 0xffff },
		{ { 0xd83d, 0xde00 }, 2, 2, 0x1f600 },
		{ { 0xd800, 0xdc00 }, 2, 2, 0x10000 },
		{ { 0xdbff, 0xdfff }, 2, 2, 0x10ffff },
		{ { 0xde00 }, 1, -1, UNSET },            // lone low surrogate
		{ { 0xd83d, 0xde00 }, 1, -1, UNSET },    // high surrogate at the end of the room
		{ { 0xd83d, 0x0041 }, 2, -1, UNSET },    // high surrogate without a low one
		{ { 0xd83d, 0xd83d }, 2, -1, UNSET },
		{ { 0x0041 }, 0, 0, UNSET },
	};
	for (const auto &c : cases)
	{
		unicode_char value = UNSET;
		EXPECT_EQ(utf16_decode_char(&value, c.units.data(), c.room), c.result) << "case " << &c - cases;
		EXPECT_EQ(value, c.value) << "case " << &c - cases;

		// The same units with their bytes exchanged through the swapped decoder.
		std::vector<uint16_t> swapped;
		for (uint16_t u : c.units)
			swapped.push_back(static_cast<uint16_t>((u << 8) | (u >> 8)));
		value = UNSET;
		EXPECT_EQ(utf16_swapped_decode_char(&value, swapped.data(), c.room), c.result) << "swapped case " << &c - cases;
		EXPECT_EQ(value, c.value) << "swapped case " << &c - cases;
	}
	unicode_char value = UNSET;
	EXPECT_EQ(utf16_decode_char(&value, nullptr, 2), 0);
	EXPECT_EQ(utf16_swapped_decode_char(&value, nullptr, 2), 0);
}

TEST(Unicode, Utf8Encode)
{
	struct { unicode_char value; size_t room; int result; std::string bytes; } cases[] = {
		{ 0x00, 1, 1, std::string(1, '\0') },
		{ 0x41, 1, 1, "A" },
		{ 0x7f, 1, 1, "\x7f" },
		{ 0x80, 2, 2, "\xc2\x80" },
		{ 0x7ff, 2, 2, "\xdf\xbf" },
		{ 0x800, 3, 3, "\xe0\xa0\x80" },
		{ 0x20ac, 3, 3, "\xe2\x82\xac" },
		{ 0x20ac, 2, -1, "" },
		{ 0xffff, 3, 3, "\xef\xbf\xbf" },
		{ 0x10000, 4, 4, "\xf0\x90\x80\x80" },
		{ 0x10ffff, 4, 4, "\xf4\x8f\xbf\xbf" },
		{ 0x10ffff, 3, -1, "" },
		{ 0x110000, 6, -1, "" },
		{ 0xd800, 6, -1, "" },
		{ 0xdfff, 6, -1, "" },
		{ 0xffffffff, 6, -1, "" },
		{ 0x41, 0, -1, "" },
	};
	for (const auto &c : cases)
	{
		char out[8];
		memset(out, 0x55, sizeof(out));
		int result = utf8_encode_char(out, c.room, c.value);
		EXPECT_EQ(result, c.result) << std::hex << c.value;
		if (result > 0)
		{
			EXPECT_EQ(std::string(out, result), c.bytes) << std::hex << c.value;
		}
		else
		{
			EXPECT_EQ(out[0], 0x55) << "nothing stored for " << std::hex << c.value;
		}
	}
}

TEST(Unicode, Utf16Encode)
{
	struct { unicode_char value; size_t room; int result; std::vector<uint16_t> units; } cases[] = {
		{ 0x41, 1, 1, { 0x0041 } },
		{ 0xffff, 1, 1, { 0xffff } },
		{ 0x1f600, 2, 2, { 0xd83d, 0xde00 } },
		{ 0x10000, 2, 2, { 0xd800, 0xdc00 } },
		{ 0x10ffff, 2, 2, { 0xdbff, 0xdfff } },
		{ 0x10000, 1, -1, {} },
		{ 0xdc00, 2, -1, {} },
		{ 0xd800, 2, -1, {} },
		{ 0x110000, 2, -1, {} },
		{ 0x41, 0, -1, {} },
	};
	for (const auto &c : cases)
	{
		uint16_t out[2] = { 0x5555, 0x5555 };
		int result = utf16_encode_char(out, c.room, c.value);
		EXPECT_EQ(result, c.result) << std::hex << c.value;
		if (result > 0)
		{
			EXPECT_EQ(std::vector<uint16_t>(out, out + result), c.units) << std::hex << c.value;
		}
		else
		{
			EXPECT_EQ(out[0], 0x5555);
		}

		uint16_t sw[2] = { 0x5555, 0x5555 };
		EXPECT_EQ(utf16_swapped_encode_char(sw, c.room, c.value), c.result) << std::hex << c.value;
		for (int i = 0; i < result; i++)
			EXPECT_EQ(sw[i], static_cast<uint16_t>((c.units[i] << 8) | (c.units[i] >> 8))) << std::hex << c.value;
	}
}

// Every valid code point survives encoding and decoding in all three forms; every
// surrogate is refused by the encoders.
TEST(Unicode, RoundTripEveryCodePoint)
{
	for (unicode_char c = 0; c <= 0x10ffff; c++)
	{
		char u8[4];
		uint16_t u16[2];
		if (c >= 0xd800 && c <= 0xdfff)
		{
			ASSERT_EQ(utf8_encode_char(u8, 4, c), -1) << std::hex << c;
			ASSERT_EQ(utf16_encode_char(u16, 2, c), -1) << std::hex << c;
			continue;
		}
		unicode_char back = UNSET;
		int n8 = utf8_encode_char(u8, 4, c);
		ASSERT_GT(n8, 0) << std::hex << c;
		ASSERT_EQ(utf8_decode_char(&back, u8, 4), n8) << std::hex << c;
		ASSERT_EQ(back, c);

		int n16 = utf16_encode_char(u16, 2, c);
		ASSERT_EQ(n16, c < 0x10000 ? 1 : 2) << std::hex << c;
		ASSERT_EQ(utf16_decode_char(&back, u16, 2), n16) << std::hex << c;
		ASSERT_EQ(back, c);

		ASSERT_EQ(utf16_swapped_encode_char(u16, 2, c), n16);
		ASSERT_EQ(utf16_swapped_decode_char(&back, u16, 2), n16) << std::hex << c;
		ASSERT_EQ(back, c);
	}
}

TEST(Unicode, PreviousChar)
{
	const char text[] = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z";
	const char *end = text + strlen(text);
	const char *expect[] = { text + 10, text + 6, text + 3, text + 1, text };
	const char *p = end;
	for (const char *e : expect)
	{
		p = utf8_previous_char(p);
		EXPECT_EQ(p - text, e - text);
	}
	const char accent[] = "a\xc3\xa9";
	EXPECT_EQ(utf8_previous_char(accent + 3), accent + 1);
}

TEST(Unicode, ValidString)
{
	struct { const char *text; int valid; } cases[] = {
		{ "abc", 1 }, { "", 1 }, { "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", 1 },
		{ "\xed\xa0\x80", 0 },          // surrogate
		{ "a\xed\xbf\xbf", 0 },
		{ "\xf4\x90\x80\x80", 0 },      // above U+10FFFF
		{ "\xf8\x88\x80\x80\x80", 0 },  // five-byte form
		{ "abc\xc3", 0 },               // truncated at the end
		{ "\xe2\x82", 0 },
		{ "a\x80", 0 },
		{ "\xc0\x80", 0 },              // over-long NUL
		{ "\xff", 0 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(utf8_is_valid_string(c.text), c.valid) << "case " << &c - cases;
}

TEST(Unicode, CodePointValidity)
{
	struct { unicode_char value; int valid; } cases[] = {
		{ 0, 1 }, { 0xd7ff, 1 }, { 0xe000, 1 }, { 0x10ffff, 1 }, { 0xfffe, 1 },
		{ 0xd800, 0 }, { 0xdbff, 0 }, { 0xdc00, 0 }, { 0xdfff, 0 }, { 0x110000, 0 }, { 0xffffffff, 0 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(unicode_char_is_valid(c.value), c.valid) << std::hex << c.value;
}

} // namespace
