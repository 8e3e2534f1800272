// Hash strings: validation, comparison, extraction, insertion, display and computing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hash.h"

namespace {

const char SHA_A[] = "f44c2292614b46116818fad9a7eb48cceeb3b819";
const char SHA_B[] = "81aee570b67950c21ab3c8f9235dd383529b34d5";
const char MD5_A[] = "6242dd8a3c0b15ef9eafb930b7a7e87f";

std::string item(char letter, const char *digits)
{
	return std::string(1, letter) + ":" + digits + "#";
}

// A hash string in a 256-byte heap block, so that the sanitizer sees any write past it.
struct hash_buffer
{
	char *text;
	explicit hash_buffer(const std::string &initial)
	{
		text = new char[HASH_BUF_SIZE];
		std::memset(text, 0x5a, HASH_BUF_SIZE);
		std::memcpy(text, initial.c_str(), initial.size() + 1);
	}
	~hash_buffer() { delete[] text; }
	hash_buffer(const hash_buffer &) = delete;
	hash_buffer &operator=(const hash_buffer &) = delete;
};

std::string repeat(const char *text, int count)
{
	std::string out;
	for (int i = 0; i < count; i++)
		out += text;
	return out;
}

TEST(HashString, Validation)
{
	struct { std::string text; int valid; } cases[] = {
		{ "", 1 },
		{ "$ND$", 1 },
		{ "$BD$c:79e94cd2#" + item('s', SHA_A), 1 },
		{ item('s', SHA_A) + item('m', MD5_A), 1 },
		{ "c:ABCDEF01#", 1 },                  // either case of hex digits
		{ "c:#", 1 },                          // empty digest
		{ "c:1234#", 1 },                      // short digest
		{ "c:123456789#", 0 },                 // one digit too many
		{ "x:12345678#", 0 },                  // unknown letter
		{ "C:12345678#", 0 },
		{ "c12345678#", 0 },                   // no colon
		{ "$XD$", 0 },                         // unknown flag
		{ "$ND", 0 },                          // flag cut short
		{ "c:12345678", 0 },                   // text ends before "#"
		{ "c:", 0 },
		{ "c:12g45678#", 0 },                  // not a hex digit
		{ "c:12345678#junk", 0 },
		{ "c:12345678##", 0 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(hash_is_valid(c.text.c_str()), c.valid) << '"' << c.text << '"';
	EXPECT_EQ(hash_is_valid(nullptr), 0);
}

TEST(HashString, FlagsKindsAndNames)
{
	const std::string text = "$BD$c:79e94cd2#" + item('s', SHA_A);
	EXPECT_EQ(hash_has_flag(text.c_str(), HASH_FLAG_BAD_DUMP), 1);
	EXPECT_EQ(hash_has_flag(text.c_str(), HASH_FLAG_NO_DUMP), 0);
	EXPECT_EQ(hash_has_flag("$ND$", HASH_FLAG_NO_DUMP), 1);

	EXPECT_EQ(hash_find_digest(text.c_str(), HASH_KIND_CRC), 6);
	EXPECT_EQ(hash_find_digest(text.c_str(), HASH_KIND_SHA1), 17);
	EXPECT_EQ(hash_find_digest(text.c_str(), HASH_KIND_MD5), 0);
	EXPECT_EQ(hash_find_digest("c:12345678#", HASH_KIND_CRC), 2);

	EXPECT_EQ(hash_kinds_present(text.c_str()), HASH_KIND_CRC | HASH_KIND_SHA1);
	EXPECT_EQ(hash_kinds_present("$ND$"), 0u);
	EXPECT_EQ(hash_kinds_present(nullptr), 0u);

	EXPECT_STREQ(hash_kind_name(HASH_KIND_CRC), "crc");
	EXPECT_STREQ(hash_kind_name(HASH_KIND_SHA1), "sha1");
	EXPECT_STREQ(hash_kind_name(HASH_KIND_MD5), "md5");
	EXPECT_STREQ(hash_kind_name(HASH_KIND_SHA1 | HASH_KIND_MD5), "sha1");  // lowest bit
}

TEST(HashString, Compare)
{
	const std::string crc_a = "c:abcdef01#";
	struct { std::string a, b; uint32_t kinds; int result; } cases[] = {
		{ crc_a + item('s', SHA_A), crc_a + item('s', SHA_A), 0, 1 },
		{ item('s', SHA_A) + crc_a, "$BD$" + crc_a + item('s', SHA_A), 0, 1 },  // order and flags do not matter
		{ "c:ABCDEF01#", crc_a + item('s', SHA_A), 0, 2 },                       // CRC only on one side
		{ crc_a, item('s', SHA_A), 0, 0 },                                       // no kind in common
		{ crc_a + item('s', SHA_A), "c:abcdef02#" + item('s', SHA_A), 0, 0 },   // CRC differs
		{ crc_a + item('s', SHA_A), crc_a + item('s', SHA_B), 0, 0 },            // SHA-1 differs
		{ crc_a + item('s', SHA_A), crc_a + item('s', SHA_B), HASH_KIND_CRC, 1 },
		{ crc_a + item('m', MD5_A), crc_a, HASH_KIND_CRC, 1 },                    // MD5 not asked for
		{ crc_a, crc_a, HASH_KIND_SHA1, 0 },                                     // nothing compared
		{ "$ND$", "$ND$", 0, 0 },
		{ "c:1234#", "c:1234#", 0, 0 },                                          // text ends inside the digest
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(hash_compare(c.a.c_str(), c.b.c_str(), c.kinds), c.result)
			<< '"' << c.a << "\" vs \"" << c.b << "\" kinds " << c.kinds;
		EXPECT_EQ(hash_compare(c.b.c_str(), c.a.c_str(), c.kinds), c.result) << "swapped";
	}
}

// A found file mismatches only a hash that records a digest.
TEST(HashString, Mismatch)
{
	const std::string crc_a = "c:abcdef01#";
	struct { std::string expected, found; int result; } cases[] = {
		{ crc_a, crc_a + item('s', SHA_A), 0 },      // the recorded CRC matches
		{ crc_a, "c:abcdef02#", 1 },                 // it differs
		{ "", crc_a, 0 },                            // nothing recorded: nothing to mismatch
		{ "$BD$", crc_a, 0 },                        // a flag alone records no digest
		{ crc_a, "", 1 },                            // a recorded digest with nothing found
	};
	for (const auto &c : cases)
		EXPECT_EQ(hash_mismatch(c.expected.c_str(), c.found.c_str()), c.result) << '"' << c.expected << "\" vs \"" << c.found << '"';
}

TEST(HashString, Extraction)
{
	const std::string full = "$BD$c:79E94CD2#" + item('s', SHA_A);
	struct { std::string text; uint32_t kind; int result; const char *printable; } cases[] = {
		{ full, HASH_KIND_CRC, 1, "79e94cd2" },          // copied in lower case
		{ full, HASH_KIND_SHA1, 1, SHA_A },
		{ full, HASH_KIND_MD5, 0, nullptr },
		{ "c:1234#", HASH_KIND_CRC, 2, "00000000" },      // too short
		{ "c:1234567g#", HASH_KIND_CRC, 2, "00000000" },  // not hex
		{ "c:12345678", HASH_KIND_CRC, 2, "00000000" },   // no closing "#"
		{ "c:123456789#", HASH_KIND_CRC, 2, "00000000" }, // too long
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE('"' + c.text + "\" kind " + std::to_string(c.kind));
		char printable[64];
		std::memset(printable, 'x', sizeof(printable));
		EXPECT_EQ(hash_get_printable(c.text.c_str(), c.kind, printable), c.result);
		uint8_t bytes[24];
		std::memset(bytes, 0xee, sizeof(bytes));
		EXPECT_EQ(hash_get_bytes(c.text.c_str(), c.kind, bytes), c.result);
		if (c.printable == nullptr)
			continue;

		EXPECT_STREQ(printable, c.printable);
		size_t size = std::strlen(c.printable) / 2;
		for (size_t i = 0; i < size; i++)
		{
			unsigned expected = 0;
			std::sscanf(c.printable + 2 * i, "%2x", &expected);
			EXPECT_EQ(bytes[i], expected) << "byte " << i;
		}
		EXPECT_EQ(bytes[size], 0xee) << "written past the digest";
	}
}

TEST(HashString, ExtractionSizeQueries)
{
	const std::string text = "c:12345678#" + item('s', SHA_A) + item('m', MD5_A);
	struct { uint32_t kind; int printable, bytes; } cases[] = {
		{ HASH_KIND_CRC, 9, 4 }, { HASH_KIND_SHA1, 41, 20 }, { HASH_KIND_MD5, 33, 16 },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(hash_get_printable(text.c_str(), c.kind, nullptr), c.printable);
		EXPECT_EQ(hash_get_bytes(text.c_str(), c.kind, nullptr), c.bytes);
	}
	EXPECT_EQ(hash_get_printable("$ND$", HASH_KIND_CRC, nullptr), 0);
	EXPECT_EQ(hash_get_bytes("$ND$", HASH_KIND_CRC, nullptr), 0);
}

TEST(HashString, Put)
{
	const uint8_t crc[4] = { 0x79, 0xe9, 0x4c, 0xd2 };
	const std::string sha = item('s', SHA_A);
	struct { std::string before; int result; std::string after; } cases[] = {
		{ "c:11111111#" + sha, 2, "c:79e94cd2#" + sha },   // replaced in place
		{ sha + "c:AAAAAAAA#", 2, sha + "c:79e94cd2#" },
		{ sha, 1, sha + "c:79e94cd2#" },                   // appended
		{ "", 1, "c:79e94cd2#" },
		{ "$ND$", 1, "$ND$c:79e94cd2#" },
		// a short or long old digest is replaced without harming what follows it
		{ "c:1234#" + sha, 2, "c:79e94cd2#" + sha },
		{ "$ND$c:#", 2, "$ND$c:79e94cd2#" },
		{ "c:123456789#$BD$", 2, "c:79e94cd2#$BD$" },
		{ sha + "c:12", 2, sha + "c:79e94cd2#" },
	};
	for (const auto &c : cases)
	{
		hash_buffer buf(c.before);
		EXPECT_EQ(hash_put_bytes(buf.text, HASH_KIND_CRC, crc), c.result) << '"' << c.before << '"';
		EXPECT_EQ(std::string(buf.text), c.after);

		hash_buffer buf2(c.before);
		EXPECT_EQ(hash_put_printable(buf2.text, HASH_KIND_CRC, "79E94cD2"), c.result) << '"' << c.before << '"';
		EXPECT_EQ(std::string(buf2.text), c.after);
	}

	// the disk-image form: MD5 first, then SHA-1
	char text[HASH_BUF_SIZE];
	hash_clear(text);
	uint8_t md5[16], sha1[20];
	ASSERT_EQ(hash_get_bytes(item('m', MD5_A).c_str(), HASH_KIND_MD5, md5), 1);
	ASSERT_EQ(hash_get_bytes(sha.c_str(), HASH_KIND_SHA1, sha1), 1);
	EXPECT_EQ(hash_put_bytes(text, HASH_KIND_MD5, md5), 1);
	EXPECT_EQ(hash_put_bytes(text, HASH_KIND_SHA1, sha1), 1);
	EXPECT_EQ(std::string(text), item('m', MD5_A) + sha);
}

TEST(HashString, PutPrintableRejectsNonHex)
{
	const char *bad[] = { "79e94cdz", "79e9", "", "79e94cd" };
	for (const char *digits : bad)
	{
		hash_buffer buf("$ND$c:11111111#");
		EXPECT_EQ(hash_put_printable(buf.text, HASH_KIND_CRC, digits), 2) << digits;
		EXPECT_STREQ(buf.text, "$ND$c:11111111#");
	}
}

TEST(HashString, PutNeverWritesPastTheBuffer)
{
	const uint8_t crc[4] = { 0x79, 0xe9, 0x4c, 0xd2 };
	struct { std::string before; int result; } cases[] = {
		{ repeat("$ND$", 61), 1 },           // 244 + 11 characters + NUL fill the buffer exactly
		{ repeat("$ND$", 62), 0 },           // one item more would not fit
		{ repeat("$ND$", 61) + "c:#", 2 },   // grows to 255 characters
		{ repeat("$ND$", 62) + "c:#", 0 },
		{ repeat("$ND$", 61) + "c:12345678#", 2 },  // full-length replacement, 255 characters
	};
	for (const auto &c : cases)
	{
		ASSERT_LT(c.before.size(), HASH_BUF_SIZE);
		hash_buffer buf(c.before);
		int result = hash_put_bytes(buf.text, HASH_KIND_CRC, crc);
		EXPECT_EQ(result, c.result) << "length " << c.before.size();
		if (result == 0)
			EXPECT_EQ(std::string(buf.text), c.before);
		else
			EXPECT_EQ(hash_get_printable(buf.text, HASH_KIND_CRC, nullptr), 9);
		EXPECT_LT(std::strlen(buf.text), HASH_BUF_SIZE);
	}

	// a buffer with no NUL inside its 256 bytes is left alone
	hash_buffer full("");
	std::memset(full.text, '$', HASH_BUF_SIZE);
	EXPECT_EQ(hash_put_bytes(full.text, HASH_KIND_CRC, crc), 0);
	EXPECT_EQ(full.text[0], '$');
}

TEST(HashString, Format)
{
	const std::string crc = "c:9e3b62ce#";
	const std::string sha = item('s', SHA_B);
	struct { std::string text; uint32_t kinds; std::string display; } cases[] = {
		{ crc + sha, 0, "CRC(9e3b62ce) SHA1(81aee570b67950c21ab3c8f9235dd383529b34d5)" },
		{ sha + crc, 0, "CRC(9e3b62ce) SHA1(81aee570b67950c21ab3c8f9235dd383529b34d5)" },
		{ "$ND$", 0, "" },
		{ "$BD$" + crc + sha, HASH_KIND_CRC, "CRC(9e3b62ce)" },
		{ crc, HASH_KIND_SHA1, "" },
		{ "c:1234#" + sha, HASH_KIND_CRC, "CRC(00000000)" },
		{ item('m', "6242DD8A3C0B15EF9EAFB930B7A7E87F") + sha, 0,
		  "SHA1(81aee570b67950c21ab3c8f9235dd383529b34d5) MD5(6242dd8a3c0b15ef9eafb930b7a7e87f)" },
	};
	for (const auto &c : cases)
	{
		char display[128];
		std::memset(display, 'x', sizeof(display));
		hash_format(c.text.c_str(), c.kinds, display);
		EXPECT_EQ(std::string(display), c.display) << '"' << c.text << '"';
	}
}

TEST(HashString, Compute)
{
	const char abc[] = "abc";
	const std::string crc = "c:352441c2#";
	const std::string sha = item('s', "a9993e364706816aba3e25717850c26c9cd0d89d");
	const std::string md5 = item('m', "900150983cd24fb0d6963f7d28e17f72");
	struct { const char *data; uint32_t length, kinds; std::string text; } cases[] = {
		{ abc, 0, HASH_KIND_CRC, "c:00000000#" },
		{ abc, 3, 0, crc + sha + md5 },
		{ abc, 3, HASH_KIND_MD5 | HASH_KIND_CRC, crc + md5 },
		{ abc, 3, HASH_KIND_SHA1, sha },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.text);
		char text[HASH_BUF_SIZE];
		std::memset(text, 0x5a, sizeof(text));
		hash_compute(text, c.data, c.length, c.kinds);
		EXPECT_EQ(std::string(text), c.text);
		for (size_t i = c.text.size(); i < HASH_BUF_SIZE; i++)
			ASSERT_EQ(text[i], 0) << "byte " << i << " not cleared";
		EXPECT_EQ(hash_is_valid(text), 1);
	}
}

} // namespace
