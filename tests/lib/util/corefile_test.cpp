#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "corefile.h"
#include "tempfoldertest.h"
#include "unicode.h"

namespace {

const std::string BOM_UTF8 = "\xef\xbb\xbf";
const std::string BOM_UTF16LE = "\xff\xfe";
const std::string BOM_UTF16BE = "\xfe\xff";
const std::string BOM_UTF32LE = std::string("\xff\xfe\0\0", 4);
const std::string BOM_UTF32BE = std::string("\0\0\xfe\xff", 4);

std::string bytes(std::initializer_list<int> list)
{
	std::string result;
	for (int b : list)
		result.push_back(static_cast<char>(b));
	return result;
}

class CoreFileFixture : public temp_folder_test
{
protected:
	void TearDown() override
	{
		for (core_file *file : opened)
			core_file_close(file);
		temp_folder_test::TearDown();
	}

	// Opens the contents as a memory file or as a host file; closed at the end of the test.
	core_file *open_contents(const std::string &contents, bool ram)
	{
		core_file *file = nullptr;
		if (ram)
		{
			const std::string &kept = ram_images.emplace_back(contents);
			EXPECT_EQ(core_file_open_ram(kept.data(), kept.size(), OPEN_FLAG_READ, &file), FILERR_NONE);
		}
		else
		{
			std::string name = "file" + std::to_string(opened.size());
			write_file(name, contents);
			EXPECT_EQ(core_file_open(path(name).c_str(), OPEN_FLAG_READ, &file), FILERR_NONE);
		}
		if (file != nullptr)
			opened.push_back(file);
		return file;
	}

	core_file *open_host(const std::string &name, uint32_t flags)
	{
		core_file *file = nullptr;
		EXPECT_EQ(core_file_open(path(name).c_str(), flags, &file), FILERR_NONE) << name;
		if (file != nullptr)
			opened.push_back(file);
		return file;
	}

	void close(core_file *file)
	{
		opened.erase(std::find(opened.begin(), opened.end(), file));
		core_file_close(file);
	}

	std::vector<core_file *> opened;
	std::deque<std::string> ram_images;
};

// All the text of a file as the UTF-8 bytes core_file_getc hands out.
std::string read_text(core_file *file)
{
	std::string text;
	for (int guard = 0; guard < 1000000; guard++)
	{
		int c = core_file_getc(file);
		if (c == -1)
			return text;
		EXPECT_GE(c, -128);
		EXPECT_LE(c, 127);
		text.push_back(static_cast<char>(c));
	}
	ADD_FAILURE() << "text never ended";
	return text;
}

// All the lines core_file_gets returns with a buffer of the given size.
std::vector<std::string> read_lines(core_file *file, int size)
{
	std::vector<std::string> lines;
	std::vector<char> buffer(size + 1, '#');
	for (int guard = 0; guard < 100000; guard++)
	{
		char *line = core_file_gets(buffer.data(), size, file);
		if (line == nullptr)
			return lines;
		EXPECT_EQ(line, buffer.data());
		EXPECT_LT(strlen(line), size_t(size));
		lines.emplace_back(line);
	}
	ADD_FAILURE() << "lines never ended";
	return lines;
}

// Walks UTF-8 bytes (zero characters allowed) and tells whether every character is a
// valid code point in its shortest form.
bool well_formed_utf8(const std::string &text)
{
	size_t at = 0;
	while (at < text.size())
	{
		unicode_char c;
		int used = utf8_decode_char(&c, text.data() + at, text.size() - at);
		if (used <= 0 || !unicode_char_is_valid(c))
			return false;
		at += used;
	}
	return true;
}

// Tests run over a memory image and over a host file with the same contents.
class CoreFileSource : public CoreFileFixture, public ::testing::WithParamInterface<bool>
{
};

INSTANTIATE_TEST_SUITE_P(Sources, CoreFileSource, ::testing::Values(true, false),
	[](const ::testing::TestParamInfo<bool> &info) { return info.param ? "Memory" : "HostFile"; });

TEST_P(CoreFileSource, TextDecodingByByteOrderMark)
{
	const std::string smile = "\xf0\x9f\x98\x80";
	struct { const char *what; std::string in, out; } cases[] = {
		{ "plain", "plain text", "plain text" },
		{ "host high byte", "caf\xe9", "caf\xc3\xa9" },
		{ "host zero byte", std::string("a\0b", 3), std::string("a\0b", 3) },
		{ "empty", "", "" },
		{ "utf-8", BOM_UTF8 + "caf\xc3\xa9 " + smile, "caf\xc3\xa9 " + smile },
		{ "utf-16le", BOM_UTF16LE + bytes({ 'h', 0, 'i', 0, 0xe9, 0, 0x3d, 0xd8, 0x00, 0xde }), "hi\xc3\xa9" + smile },
		{ "utf-16be", BOM_UTF16BE + bytes({ 0, 'h', 0, 'i', 0, 0xe9, 0xd8, 0x3d, 0xde, 0x00 }), "hi\xc3\xa9" + smile },
		{ "utf-32le", BOM_UTF32LE + bytes({ 'h', 0, 0, 0, 0x00, 0xf6, 0x01, 0x00 }), "h" + smile },
		{ "utf-32be", BOM_UTF32BE + bytes({ 0, 0, 0, 'h', 0x00, 0x01, 0xf6, 0x00 }), "h" + smile },
		// Shorter than 4 bytes: no mark is recognised, the bytes are host characters.
		{ "short utf-8 mark", BOM_UTF8, "\xc3\xaf\xc2\xbb\xc2\xbf" },
		{ "short utf-16 mark", BOM_UTF16LE + "a", "\xc3\xbf\xc3\xbe" "a" },
		// Malformed text ends at the first character that cannot be decoded.
		{ "utf-8 truncated", BOM_UTF8 + "ab\xe2\x82", "ab" },
		{ "utf-8 stray continuation", BOM_UTF8 + "a\x80" "b", "a" },
		{ "utf-8 over-long", BOM_UTF8 + "a\xc0\x80" "b", "a" },
		{ "utf-8 surrogate", BOM_UTF8 + "a\xed\xa0\x80" "b", "a" },
		{ "utf-8 five bytes", BOM_UTF8 + "a\xf8\x88\x80\x80\x80" "b", "a" },
		{ "utf-16 lone low surrogate", BOM_UTF16LE + bytes({ 'a', 0, 0x00, 0xdc, 'b', 0 }), "a" },
		{ "utf-16 high surrogate at end", BOM_UTF16LE + bytes({ 'a', 0, 0x3d, 0xd8 }), "a" },
		{ "utf-16 partial unit", BOM_UTF16BE + bytes({ 0, 'a', 0 }), "a" },
		{ "utf-32 beyond range", BOM_UTF32LE + bytes({ 'a', 0, 0, 0, 0, 0, 0x11, 0, 'b', 0, 0, 0 }), "a" },
		{ "utf-32 surrogate", BOM_UTF32BE + bytes({ 0, 0, 0, 'a', 0, 0, 0xd8, 0, 0, 0, 0, 'b' }), "a" },
		{ "utf-32 partial unit", BOM_UTF32LE + bytes({ 'a', 0, 0, 0, 'b', 0, 0 }), "a" },
	};
	for (const auto &c : cases)
	{
		core_file *file = open_contents(c.in, GetParam());
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(read_text(file), c.out) << c.what;
		EXPECT_EQ(core_file_getc(file), -1) << c.what << ": the end stays the end";

		// Seeking back to 0 detects the mark again and gives the same text.
		core_file_seek(file, 0, SEEK_SET);
		EXPECT_EQ(read_text(file), c.out) << c.what << " (again)";
	}
}

TEST_P(CoreFileSource, MarkIsSkippedAndBytesAreSignExtended)
{
	core_file *file = open_contents(BOM_UTF16LE + bytes({ 0xe9, 0, 'z', 0 }), GetParam());
	EXPECT_EQ(core_file_getc(file), static_cast<signed char>(0xc3));
	EXPECT_EQ(core_file_tell(file), 4u) << "mark and the first character consumed";
	EXPECT_EQ(core_file_getc(file), static_cast<signed char>(0xa9));
	EXPECT_EQ(core_file_getc(file), 'z');
	EXPECT_EQ(core_file_getc(file), -1);
	EXPECT_EQ(core_file_eof(file), 1);
}

TEST_P(CoreFileSource, UndecodableTextStopsAtItsStart)
{
	struct { std::string in; uint64_t stop; } cases[] = {
		{ BOM_UTF8 + "a\x80" "b", 4 },
		{ BOM_UTF8 + "a\xed\xa0\x80", 4 },
		{ BOM_UTF16LE + bytes({ 'a', 0, 0x00, 0xdc }), 4 },
		{ BOM_UTF32BE + bytes({ 0, 0, 0, 'a', 0, 0x11, 0, 0 }), 8 },
	};
	for (const auto &c : cases)
	{
		core_file *file = open_contents(c.in, GetParam());
		EXPECT_EQ(read_text(file), "a");
		EXPECT_EQ(core_file_tell(file), c.stop) << "case " << &c - cases;
	}
}

TEST_P(CoreFileSource, LineEnds)
{
	struct { const char *what; std::string in; int size; std::vector<std::string> lines; } cases[] = {
		{ "mixed ends", "a\rb\r\nc\nd", 100, { "a\r", "b\r", "c\r", "d" } },
		{ "ends in CR", "end\r", 100, { "end\r" } },
		{ "ends in CR LF", "end\r\n", 100, { "end\r" } },
		{ "CR CR LF", "x\r\r\ny", 100, { "x\r", "\r", "y" } },
		{ "empty lines", "\n\n", 100, { "\r", "\r" } },
		{ "LF CR", "a\n\rb", 100, { "a\r", "\r", "b" } },
		{ "CR then multibyte", BOM_UTF8 + "a\r\xc3\xa9" "b\n", 100, { "a\r", "\xc3\xa9" "b\r" } },
		{ "CR then 4-byte char", BOM_UTF8 + "a\r\xf0\x9f\x98\x80", 100, { "a\r", "\xf0\x9f\x98\x80" } },
		{ "utf-16 CR LF", BOM_UTF16LE + bytes({ 'a', 0, '\r', 0, '\n', 0, 'b', 0 }), 100, { "a\r", "b" } },
		{ "pieces of 3", "abcdefg\n", 4, { "abc", "def", "g\r" } },
		{ "line end in its own piece", "abc\nd", 4, { "abc", "\r", "d" } },
		{ "one character per call", "ab\r\n", 2, { "a", "b", "\r" } },
		{ "nothing", "", 100, {} },
		{ "undecodable", BOM_UTF8 + "ok\n\xff\n", 100, { "ok\r" } },
	};
	for (const auto &c : cases)
	{
		core_file *file = open_contents(c.in, GetParam());
		EXPECT_EQ(read_lines(file, c.size), c.lines) << c.what;
	}
}

TEST_P(CoreFileSource, LongLineComesBackInPieces)
{
	std::string line(5000, 'x');
	core_file *file = open_contents(line + "\r\nnext", GetParam());
	std::vector<std::string> expect = { std::string(4095, 'x'), std::string(905, 'x') + "\r", "next" };
	EXPECT_EQ(read_lines(file, 4096), expect);

	char buffer[1] = { '#' };
	core_file_seek(file, 0, SEEK_SET);
	EXPECT_EQ(core_file_gets(buffer, 1, file), nullptr) << "no room for any character";
	EXPECT_EQ(core_file_tell(file), 0u);
}

TEST_P(CoreFileSource, ByteReadsAcrossBufferBoundaries)
{
	std::string pattern(3000, 0);
	for (size_t i = 0; i < pattern.size(); i++)
		pattern[i] = static_cast<char>(i * 7 % 251);
	core_file *file = open_contents(pattern, GetParam());
	EXPECT_EQ(core_file_size(file), 3000u);

	// Random access: buffered small reads, direct large reads, overlaps, the end.
	struct { uint64_t offset; uint32_t count; } reads[] = {
		{ 0, 1 }, { 1, 100 }, { 101, 300 }, { 50, 255 }, { 600, 511 }, { 1000, 256 },
		{ 1100, 600 }, { 2990, 20 }, { 3000, 5 }, { 5000, 10 }, { 100, 0 }, { 400, 200 },
	};
	for (const auto &r : reads)
	{
		std::vector<char> buffer(r.count + 1, '#');
		core_file_seek(file, r.offset, SEEK_SET);
		uint32_t expect = (r.offset >= 3000) ? 0 : std::min<uint32_t>(r.count, 3000 - r.offset);
		ASSERT_EQ(core_file_read(file, buffer.data(), r.count), expect) << "offset " << r.offset;
		EXPECT_EQ(std::string(buffer.data(), expect), pattern.substr(std::min<uint64_t>(r.offset, 3000), expect))
			<< "offset " << r.offset << " count " << r.count;
		EXPECT_EQ(buffer[expect], '#') << "nothing written past the count";
		EXPECT_EQ(core_file_tell(file), r.offset + expect);
	}

	// Sequential reads of mixed sizes.
	core_file_seek(file, 0, SEEK_SET);
	std::string all;
	const uint32_t sizes[] = { 1, 3, 255, 256, 1, 511, 512, 7, 100, 400 };
	for (int round = 0; core_file_eof(file) == 0 && round < 100; round++)
	{
		char buffer[512];
		uint32_t n = sizes[round % std::size(sizes)];
		uint32_t got = core_file_read(file, buffer, n);
		all.append(buffer, got);
	}
	EXPECT_EQ(all, pattern);
}

TEST_P(CoreFileSource, SeekOriginsAndEnd)
{
	core_file *file = open_contents("0123456789", GetParam());
	EXPECT_EQ(core_file_eof(file), 0);
	struct { int64_t offset; int whence; uint64_t position; } seeks[] = {
		{ 4, SEEK_SET, 4 }, { 3, SEEK_CUR, 7 }, { -2, SEEK_CUR, 5 }, { -3, SEEK_END, 7 },
		{ 0, SEEK_END, 10 }, { 99, 7, 10 }, { 25, SEEK_SET, 25 },
	};
	for (const auto &s : seeks)
	{
		EXPECT_EQ(core_file_seek(file, s.offset, s.whence), 0);
		EXPECT_EQ(core_file_tell(file), s.position) << s.offset << "/" << s.whence;
	}
	char buffer[4];
	EXPECT_EQ(core_file_read(file, buffer, 4), 0u) << "past the end";
	EXPECT_EQ(core_file_eof(file), 1);
	EXPECT_EQ(core_file_getc(file), -1);

	core_file *empty = open_contents("", GetParam());
	EXPECT_EQ(core_file_eof(empty), 1);
}

TEST_P(CoreFileSource, GivingBytesBack)
{
	core_file *file = open_contents("xyz", GetParam());
	EXPECT_EQ(core_file_getc(file), 'x');
	EXPECT_EQ(core_file_unget('a', file), 'a');
	EXPECT_EQ(core_file_unget('b', file), 'b');
	EXPECT_EQ(core_file_getc(file), 'b');
	EXPECT_EQ(core_file_getc(file), 'a');
	EXPECT_EQ(core_file_getc(file), 'y');

	// The ring holds five bytes; a sixth is refused rather than lost.
	for (char c : std::string("12345"))
		EXPECT_EQ(core_file_unget(c, file), c);
	EXPECT_EQ(core_file_unget('6', file), -1);
	EXPECT_EQ(read_text(file), "54321z");

	// Given-back bytes keep the file from its end; any byte read drops them.
	EXPECT_EQ(core_file_eof(file), 1);
	core_file_unget('q', file);
	EXPECT_EQ(core_file_eof(file), 0);
	core_file_seek(file, 1, SEEK_SET);
	EXPECT_EQ(core_file_getc(file), 'y');
	core_file_unget('q', file);
	char c;
	EXPECT_EQ(core_file_read(file, &c, 1), 1u);
	EXPECT_EQ(c, 'z');
	EXPECT_EQ(core_file_unget(-1, file), -1) << "the end cannot be given back";
	EXPECT_EQ(core_file_eof(file), 1);
}

TEST_P(CoreFileSource, PendingMultibyteBytesFollowGivenBackOnes)
{
	core_file *file = open_contents(BOM_UTF8 + "\xc3\xa9", GetParam());
	EXPECT_EQ(core_file_getc(file), static_cast<signed char>(0xc3));
	core_file_unget('q', file);
	EXPECT_EQ(read_text(file), "q\xa9");
}

// Random bytes behind every kind of mark never crash the text reader, always end, and
// only ever produce well-formed UTF-8.
TEST_P(CoreFileSource, BinaryDataEndsCleanly)
{
	std::mt19937 rng(1234);
	const std::string marks[] = { "", BOM_UTF8, BOM_UTF16LE, BOM_UTF16BE, BOM_UTF32LE, BOM_UTF32BE };
	for (int round = 0; round < 60; round++)
	{
		std::string data = marks[round % std::size(marks)];
		int length = rng() % 2000;
		for (int i = 0; i < length; i++)
			data.push_back(static_cast<char>(rng()));
		core_file *file = open_contents(data, GetParam());
		std::string text = read_text(file);
		EXPECT_TRUE(well_formed_utf8(text)) << "round " << round;
		core_file_seek(file, 0, SEEK_SET);
		read_lines(file, 64);
	}
}

TEST_P(CoreFileSource, WholeLoad)
{
	core_file *file = open_contents("whole contents", GetParam());
	const void *data = core_file_load_whole(file);
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(std::string(static_cast<const char *>(data), 14), "whole contents");
	EXPECT_EQ(core_file_load_whole(file), data) << "the same image every time";
	char buffer[5] = {};
	core_file_seek(file, 6, SEEK_SET);
	EXPECT_EQ(core_file_read(file, buffer, 5), 5u);
	EXPECT_EQ(std::string(buffer, 5), "conte");
	EXPECT_EQ(core_file_write(file, "X", 1), 0u) << "a memory image is read-only";
	EXPECT_EQ(std::string(static_cast<const char *>(data), 14), "whole contents");
}

TEST_F(CoreFileFixture, OpenErrors)
{
	core_file *file = reinterpret_cast<core_file *>(1);
	EXPECT_EQ(core_file_open(path("missing").c_str(), OPEN_FLAG_READ, &file), FILERR_NOT_FOUND);
	EXPECT_EQ(file, nullptr);
	file = reinterpret_cast<core_file *>(1);
	EXPECT_EQ(core_file_open(path("x").c_str(), 0, &file), FILERR_INVALID_ACCESS);
	EXPECT_EQ(file, nullptr);

	const char data[] = "abc";
	for (uint32_t flags : { OPEN_FLAG_WRITE, OPEN_FLAG_CREATE, OPEN_FLAG_READ | OPEN_FLAG_WRITE })
	{
		file = reinterpret_cast<core_file *>(1);
		EXPECT_EQ(core_file_open_ram(data, 3, flags, &file), FILERR_INVALID_ACCESS) << flags;
		EXPECT_EQ(file, nullptr);
	}
}

TEST_F(CoreFileFixture, MemoryFileIsNotCopiedAndNotWritten)
{
	char data[] = "memory";
	core_file *file = nullptr;
	ASSERT_EQ(core_file_open_ram(data, 6, OPEN_FLAG_READ, &file), FILERR_NONE);
	opened.push_back(file);
	EXPECT_EQ(core_file_load_whole(file), data);
	EXPECT_EQ(core_file_write(file, "XX", 2), 0u);
	EXPECT_EQ(core_file_puts(file, "XX"), 0);
	EXPECT_EQ(core_file_printf(file, "%d", 42), 0);
	EXPECT_EQ(core_file_size(file), 6u);
	EXPECT_STREQ(data, "memory");
	data[0] = 'M';
	char c;
	core_file_read(file, &c, 1);
	EXPECT_EQ(c, 'M') << "reads see the caller's memory";
}

TEST_F(CoreFileFixture, NullMemoryImageIsAnEmptyFile)
{
	core_file *file = nullptr;
	ASSERT_EQ(core_file_open_ram(nullptr, 0, OPEN_FLAG_READ, &file), FILERR_NONE);
	opened.push_back(file);
	char c = 0;
	EXPECT_EQ(core_file_read(file, &c, 1), 0u);
	EXPECT_EQ(core_file_getc(file), -1);
	EXPECT_EQ(core_file_eof(file), 1);
	EXPECT_NE(core_file_load_whole(file), nullptr);
}

TEST_F(CoreFileFixture, WritesExtendTheFileAndRefreshTheReadBuffer)
{
	core_file *file = open_host("rw", OPEN_FLAG_READ | OPEN_FLAG_WRITE | OPEN_FLAG_CREATE);
	EXPECT_EQ(core_file_size(file), 0u);
	EXPECT_EQ(core_file_write(file, "0123456789", 10), 10u);
	EXPECT_EQ(core_file_tell(file), 10u);
	EXPECT_EQ(core_file_size(file), 10u);

	// A small read fills the buffer; a write inside it must show on the next read.
	char buffer[16] = {};
	core_file_seek(file, 0, SEEK_SET);
	EXPECT_EQ(core_file_read(file, buffer, 2), 2u);
	EXPECT_EQ(core_file_write(file, "AB", 2), 2u);
	core_file_seek(file, 0, SEEK_SET);
	EXPECT_EQ(core_file_read(file, buffer, 6), 6u);
	EXPECT_EQ(std::string(buffer, 6), "01AB45");

	core_file_seek(file, 12, SEEK_SET);
	EXPECT_EQ(core_file_write(file, "Z", 1), 1u);
	EXPECT_EQ(core_file_size(file), 13u);
	core_file_seek(file, 8, SEEK_SET);
	EXPECT_EQ(core_file_read(file, buffer, 16), 5u);
	EXPECT_EQ(std::string(buffer, 5), std::string("89\0\0Z", 5));
	close(file);
	EXPECT_EQ(read_file("rw"), std::string("01AB456789\0\0Z", 13));

	// A file opened for reading only writes nothing.
	file = open_host("rw", OPEN_FLAG_READ);
	EXPECT_EQ(core_file_write(file, "no", 2), 0u);
	EXPECT_EQ(core_file_size(file), 13u);
}

TEST_F(CoreFileFixture, TextOutputStartsWithMarkUnlessAskedNot)
{
	core_file *file = open_host("bom.txt", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE);
	EXPECT_EQ(core_file_puts(file, "hello\n"), 9);
	EXPECT_EQ(core_file_puts(file, "x"), 1);
	EXPECT_EQ(core_file_printf(file, "%d-%s\n", 42, "y"), 5);
	close(file);
	EXPECT_EQ(read_file("bom.txt"), BOM_UTF8 + "hello\nx42-y\n");

	file = open_host("nobom.txt", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_NO_BOM);
	EXPECT_EQ(core_file_puts(file, "hello\r\n"), 7);
	close(file);
	EXPECT_EQ(read_file("nobom.txt"), "hello\r\n");
}

TEST_F(CoreFileFixture, LongTextOutput)
{
	std::string text;
	for (int i = 0; i < 400; i++)
		text += "line " + std::to_string(i) + "\n";
	ASSERT_GT(text.size(), 3000u);
	core_file *file = open_host("long.txt", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE);
	EXPECT_EQ(core_file_puts(file, text.c_str()), int(text.size() + 3));
	close(file);
	EXPECT_EQ(read_file("long.txt"), BOM_UTF8 + text);

	// Formatted output is cut at 1023 characters.
	file = open_host("cut.txt", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_NO_BOM);
	EXPECT_EQ(core_file_printf(file, "%s", std::string(2000, 'c').c_str()), 1023);
	close(file);
	EXPECT_EQ(read_file("cut.txt"), std::string(1023, 'c'));
}

TEST_F(CoreFileFixture, WrittenTextReadsBack)
{
	core_file *file = open_host("round.txt", OPEN_FLAG_READ | OPEN_FLAG_WRITE | OPEN_FLAG_CREATE);
	core_file_puts(file, "caf\xc3\xa9\nsecond line\r\n");
	core_file_seek(file, 0, SEEK_SET);
	std::vector<std::string> expect = { "caf\xc3\xa9\r", "second line\r" };
	EXPECT_EQ(read_lines(file, 100), expect);
}

TEST_F(CoreFileFixture, WholeLoadSwitchesToMemory)
{
	write_file("whole.bin", "on disk");
	core_file *file = open_host("whole.bin", OPEN_FLAG_READ);
	const void *data = core_file_load_whole(file);
	ASSERT_NE(data, nullptr);
	// Later changes on disk are not seen: the file reads from its image.
	write_file("whole.bin", "changed");
	char buffer[7];
	EXPECT_EQ(core_file_read(file, buffer, 7), 7u);
	EXPECT_EQ(std::string(buffer, 7), "on disk");

	write_file("empty.bin", "");
	file = open_host("empty.bin", OPEN_FLAG_READ);
	EXPECT_NE(core_file_load_whole(file), nullptr);
	EXPECT_EQ(core_file_eof(file), 1);
}

TEST_F(CoreFileFixture, WholeLoadOfShrunkFileFailsAndKeepsTheFile)
{
	write_file("shrinks", "0123456789");
	core_file *file = open_host("shrinks", OPEN_FLAG_READ);
	ASSERT_EQ(truncate(path("shrinks").c_str(), 4), 0);
	EXPECT_EQ(core_file_load_whole(file), nullptr);
	char buffer[10];
	EXPECT_EQ(core_file_read(file, buffer, 10), 4u) << "still a host file";
	EXPECT_EQ(std::string(buffer, 4), "0123");
}

TEST_F(CoreFileFixture, FilesOver4GBAreAddressedButNotLoadedWhole)
{
	const uint64_t size = (uint64_t(1) << 32) + 16;
	{
		int fd = open(path("huge").c_str(), O_CREAT | O_WRONLY, 0644);
		ASSERT_GE(fd, 0);
		bool sparse = ftruncate(fd, size) == 0 && pwrite(fd, "tail", 4, size - 4) == 4;
		::close(fd);
		if (!sparse)
			GTEST_SKIP() << "no sparse 4 GB file here";
	}
	core_file *file = open_host("huge", OPEN_FLAG_READ);
	EXPECT_EQ(core_file_size(file), size);
	EXPECT_EQ(core_file_load_whole(file), nullptr);
	core_file_seek(file, -4, SEEK_END);
	char buffer[8] = {};
	EXPECT_EQ(core_file_read(file, buffer, 8), 4u);
	EXPECT_EQ(std::string(buffer, 4), "tail");
}

TEST(CoreFileNames, ExtractBase)
{
	struct { const char *path; int strip; const char *base; } cases[] = {
		{ "roms/pacman.zip", 1, "pacman" }, { "roms/pacman.zip", 0, "pacman.zip" },
		{ "C:pacman.zip", 1, "pacman" }, { "a\\b\\c.d.e", 1, "c.d" }, { "dir.x/noext", 1, "noext" },
		{ "path/", 1, "" }, { "plain", 0, "plain" }, { "", 1, "" }, { ".hidden", 1, "" },
		{ "/abs/name.", 1, "name" },
	};
	dstring *str = dstring_alloc();
	for (const auto &c : cases)
	{
		EXPECT_EQ(filename_extract_base(str, c.path, c.strip), str);
		EXPECT_STREQ(dstring_cstr(str), c.base) << c.path << " strip " << c.strip;
	}
	dstring_free(str);
}

TEST(CoreFileNames, EndsWith)
{
	struct { const char *name, *ending; int result; } cases[] = {
		{ "game.ZIP", ".zip", 1 }, { "game.zip", ".ZIP", 1 }, { "x", ".zip", 0 }, { "a.zip", "", 1 },
		{ "zip", "zip", 1 }, { "a.zipx", ".zip", 0 }, { "", "", 1 }, { "", "a", 0 },
	};
	for (const auto &c : cases)
		EXPECT_EQ(filename_ends_with(c.name, c.ending), c.result) << c.name << " / " << c.ending;
}

} // namespace
