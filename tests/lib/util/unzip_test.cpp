#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tempdir.h"
#include "unzip.h"
#include "zipbuilder.h"

namespace {

uint32_t read_dword_le(const uint8_t *p)
{
	return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::vector<uint8_t> text_bytes(const std::string &text)
{
	return std::vector<uint8_t>(text.begin(), text.end());
}

// Walks the directory for an entry by name (and CRC when given), or by CRC alone.
const zip_entry *find_entry(zip_file *zip, const char *name, uint32_t crc = 0)
{
	for (const zip_entry *e = zip_file_first_entry(zip); e != nullptr; e = zip_file_next_entry(zip))
		if ((name == nullptr || std::string(e->filename) == name) && (crc == 0 || e->crc == crc))
			return e;
	return nullptr;
}

class UnzipTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		zip_file_cache_clear();
		ASSERT_TRUE(dir.valid());
	}
	void TearDown() override
	{
		zip_file_cache_clear();
	}

	// Builds the archive into the temporary directory and returns its path.
	std::string make(const zip_builder &archive, const char *name = "test.zip", zip_builder_layout *layout = nullptr)
	{
		std::string path = dir.file(name);
		EXPECT_TRUE(zip_build_file(path, archive, layout));
		return path;
	}

	std::string make_raw(const std::vector<uint8_t> &bytes, const char *name = "raw.zip")
	{
		std::string path = dir.file(name);
		EXPECT_TRUE(write_file(path, bytes));
		return path;
	}

	zip_error open_code(const std::string &path)
	{
		zip_file *zip = nullptr;
		zip_error err = zip_file_open(path.c_str(), &zip);
		if (err == ZIPERR_NONE)
			zip_file_close(zip);
		else
			EXPECT_EQ(zip, nullptr);
		return err;
	}

	// Opens an archive, finds the named entry and extracts it into a buffer of exactly
	// the given length (so that any write past it shows under the sanitizers).
	zip_error extract(const std::string &path, const char *name, size_t length, std::vector<uint8_t> *out = nullptr)
	{
		zip_file *zip = nullptr;
		zip_error err = zip_file_open(path.c_str(), &zip);
		EXPECT_EQ(err, ZIPERR_NONE);
		if (err != ZIPERR_NONE)
			return err;
		const zip_entry *entry = find_entry(zip, name);
		EXPECT_NE(entry, nullptr) << name;
		if (entry == nullptr)
		{
			zip_file_close(zip);
			return ZIPERR_NONE;
		}
		std::vector<uint8_t> buffer(length);
		err = zip_file_extract(zip, length ? buffer.data() : nullptr, uint32_t(length));
		zip_file_close(zip);
		if (out != nullptr)
			*out = buffer;
		return err;
	}

	temp_dir dir{"kivo-unzip"};
};

TEST_F(UnzipTest, ListsEntriesWithTheirDirectoryFields)
{
	zip_builder archive;
	std::vector<uint8_t> big = zip_pattern_data(5000, 1);
	archive.add("stored.bin", text_bytes("stored contents"));
	archive.add("sub/deflated.bin", big, true);
	archive.add("empty", std::vector<uint8_t>());
	zip_builder_entry &extras = archive.add("extras.txt", text_bytes("x"));
	extras.extra = { 1, 2, 3, 4 };
	extras.comment = "a file comment";
	archive.comment = "archive comment";
	std::string path = make(archive);

	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);
	EXPECT_EQ(zip->cd_total_entries, 4);
	EXPECT_EQ(zip->comment_length, 15);
	EXPECT_STREQ(zip->comment, "archive comment");

	struct expect { const char *name; uint16_t method; uint32_t crc, usize; uint16_t extra, comment; } want[] = {
		{ "stored.bin", 0, zip_crc32(text_bytes("stored contents")), 15, 0, 0 },
		{ "sub/deflated.bin", 8, zip_crc32(big), 5000, 0, 0 },
		{ "empty", 0, 0, 0, 0, 0 },
		{ "extras.txt", 0, zip_crc32(text_bytes("x")), 1, 4, 14 },
	};
	const zip_entry *e = zip_file_first_entry(zip);
	for (const expect &w : want)
	{
		ASSERT_NE(e, nullptr) << w.name;
		EXPECT_STREQ(e->filename, w.name);
		EXPECT_EQ(e->filename_length, strlen(w.name));
		EXPECT_EQ(e->compression, w.method);
		EXPECT_EQ(e->crc, w.crc);
		EXPECT_EQ(e->uncompressed_length, w.usize);
		EXPECT_EQ(e->extra_field_length, w.extra);
		EXPECT_EQ(e->file_comment_length, w.comment);
		EXPECT_EQ(read_dword_le(e->raw), 0x02014b50u);
		e = zip_file_next_entry(zip);
	}
	EXPECT_EQ(e, nullptr);
	EXPECT_EQ(zip_file_next_entry(zip), nullptr);

	// a second walk gives the same names: the terminators were put back
	e = zip_file_first_entry(zip);
	ASSERT_NE(e, nullptr);
	EXPECT_STREQ(e->filename, "stored.bin");
	e = zip_file_next_entry(zip);
	ASSERT_NE(e, nullptr);
	EXPECT_STREQ(e->filename, "sub/deflated.bin");
	zip_file_close(zip);
}

TEST_F(UnzipTest, EntriesAreFoundByNameAndByCrcAndRead)
{
	std::vector<uint8_t> a = zip_pattern_data(3000, 2);
	std::vector<uint8_t> b = zip_pattern_data(4000, 3);
	zip_builder archive;
	archive.add("a.rom", a, false);
	archive.add("b.rom", b, true);
	std::string path = make(archive);

	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);

	const zip_entry *byname = find_entry(zip, "b.rom");
	ASSERT_NE(byname, nullptr);
	EXPECT_EQ(byname->crc, zip_crc32(b));
	std::vector<uint8_t> out(byname->uncompressed_length);
	ASSERT_EQ(zip_file_extract(zip, out.data(), uint32_t(out.size())), ZIPERR_NONE);
	EXPECT_EQ(out, b);

	const zip_entry *bycrc = find_entry(zip, nullptr, zip_crc32(a));
	ASSERT_NE(bycrc, nullptr);
	EXPECT_STREQ(bycrc->filename, "a.rom");
	out.assign(bycrc->uncompressed_length, 0);
	ASSERT_EQ(zip_file_extract(zip, out.data(), uint32_t(out.size())), ZIPERR_NONE);
	EXPECT_EQ(out, a);

	EXPECT_EQ(find_entry(zip, "c.rom"), nullptr);
	EXPECT_EQ(find_entry(zip, nullptr, 0x12345678), nullptr);
	zip_file_close(zip);
}

struct extract_case
{
	const char *name;
	size_t length;
	bool deflate;
};

void PrintTo(const extract_case &c, std::ostream *os) { *os << c.name; }

class UnzipExtractTest : public UnzipTest, public ::testing::WithParamInterface<extract_case> {};

TEST_P(UnzipExtractTest, ContentsComeBackUnchanged)
{
	const extract_case &c = GetParam();
	std::vector<uint8_t> data = zip_pattern_data(c.length, uint32_t(c.length));
	zip_builder archive;
	archive.add("before", text_bytes("padding entry"), true);
	zip_builder_entry &entry = archive.add(c.name, data, c.deflate);
	entry.extra = std::vector<uint8_t>(9, 0xee);   // data offset must account for the local extra field
	std::string path = make(archive);

	std::vector<uint8_t> out;
	EXPECT_EQ(extract(path, c.name, c.length, &out), ZIPERR_NONE);
	EXPECT_EQ(out, data);
}

INSTANTIATE_TEST_SUITE_P(Entries, UnzipExtractTest, ::testing::Values(
	extract_case{ "stored_small", 100, false },
	extract_case{ "stored_large", 200000, false },
	extract_case{ "stored_empty", 0, false },
	extract_case{ "deflated_small", 100, true },
	// compressed data longer than one 16384-byte piece
	extract_case{ "deflated_large", 200000, true },
	extract_case{ "deflated_empty", 0, true }),
	[](const ::testing::TestParamInfo<extract_case> &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, DeflatedInputSpansSeveralPieces)
{
	std::vector<uint8_t> data = zip_pattern_data(200000, 200000);
	ASSERT_GT(zip_deflate_raw(data).size(), size_t(2 * ZIP_DECOMPRESS_BUFSIZE));
}

struct size_case
{
	const char *name;
	bool deflate;
	int delta;          // buffer length minus uncompressed size
	zip_error expect;
};

void PrintTo(const size_case &c, std::ostream *os) { *os << c.name; }

class UnzipBufferSizeTest : public UnzipTest, public ::testing::WithParamInterface<size_case> {};

TEST_P(UnzipBufferSizeTest, BufferLengthAgainstUncompressedSize)
{
	const size_case &c = GetParam();
	std::vector<uint8_t> data = zip_pattern_data(1000, 9);
	zip_builder archive;
	archive.add("entry", data, c.deflate);
	std::string path = make(archive);
	std::vector<uint8_t> out;
	EXPECT_EQ(extract(path, "entry", size_t(1000 + c.delta), &out), c.expect);
	if (c.expect == ZIPERR_NONE)
	{
		EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
	}
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnzipBufferSizeTest, ::testing::Values(
	size_case{ "deflated_exact", true, 0, ZIPERR_NONE },
	size_case{ "deflated_one_larger", true, 1, ZIPERR_DECOMPRESS_ERROR },
	size_case{ "deflated_one_smaller", true, -1, ZIPERR_BUFFER_TOO_SMALL },
	size_case{ "stored_exact", false, 0, ZIPERR_NONE },
	size_case{ "stored_one_larger", false, 1, ZIPERR_NONE },
	size_case{ "stored_one_smaller", false, -1, ZIPERR_BUFFER_TOO_SMALL }),
	[](const ::testing::TestParamInfo<size_case> &info) { return std::string(info.param.name); });

// Damaged or unsupported entries: each case patches one entry and names the expected code.
struct entry_case
{
	const char *name;
	void (*setup)(zip_builder_entry &entry);
	zip_error expect;
};

void PrintTo(const entry_case &c, std::ostream *os) { *os << c.name; }

class UnzipEntryErrorTest : public UnzipTest, public ::testing::WithParamInterface<entry_case> {};

TEST_P(UnzipEntryErrorTest, GivesTheErrorCode)
{
	const entry_case &c = GetParam();
	zip_builder archive;
	zip_builder_entry &entry = archive.add("entry", zip_pattern_data(3000, 5), true);
	c.setup(entry);
	archive.add("tail", text_bytes("tail entry"));
	std::string path = make(archive);
	EXPECT_EQ(extract(path, "entry", 3000), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Entries, UnzipEntryErrorTest, ::testing::Values(
	entry_case{ "method_12", [](zip_builder_entry &e) { e.method = 12; }, ZIPERR_UNSUPPORTED },
	entry_case{ "deflate_needs_version_45", [](zip_builder_entry &e) { e.version_needed = 45; }, ZIPERR_UNSUPPORTED },
	entry_case{ "stored_needs_version_45",
		[](zip_builder_entry &e) { e.deflate = false; e.version_needed = 45; }, ZIPERR_NONE },
	entry_case{ "other_disk", [](zip_builder_entry &e) { e.start_disk = 1; }, ZIPERR_UNSUPPORTED },
	entry_case{ "corrupt_deflate_stream",
		[](zip_builder_entry &e) { e.payload = std::vector<uint8_t>(500, 0xff); }, ZIPERR_DECOMPRESS_ERROR },
	entry_case{ "deflate_stream_cut_short",
		[](zip_builder_entry &e) {
			std::vector<uint8_t> z = zip_deflate_raw(e.data);
			z.resize(z.size() / 2);
			e.payload = z;
		}, ZIPERR_DECOMPRESS_ERROR },
	entry_case{ "deflate_data_after_stream_end",
		[](zip_builder_entry &e) {
			std::vector<uint8_t> z = zip_deflate_raw(e.data);
			z.insert(z.end(), 20000, 0);
			e.payload = z;
		}, ZIPERR_DECOMPRESS_ERROR },
	entry_case{ "deflate_stream_too_short_for_size",
		[](zip_builder_entry &e) { e.data.resize(2000); e.uncompressed_length = 3000; }, ZIPERR_DECOMPRESS_ERROR },
	entry_case{ "deflate_zero_compressed_length",
		[](zip_builder_entry &e) { e.compressed_length = 0; }, ZIPERR_DECOMPRESS_ERROR },
	// the host read at the end of the file delivers no byte: a short read
	entry_case{ "local_header_past_end",
		[](zip_builder_entry &e) { e.local_header_offset = 0x7fffffff; }, ZIPERR_FILE_TRUNCATED },
	// the stream ends while the directory says compressed bytes remain
	entry_case{ "deflate_length_past_end",
		[](zip_builder_entry &e) { e.compressed_length = 0x7fffffff; }, ZIPERR_DECOMPRESS_ERROR }),
	[](const ::testing::TestParamInfo<entry_case> &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, LocalHeaderCutByTheEndOfTheFileIsTruncated)
{
	zip_builder archive;
	archive.add("entry", text_bytes("data"));
	zip_builder_layout layout;
	std::vector<uint8_t> bytes = zip_build(archive, &layout);
	// point the entry at the last 10 bytes of the file: fewer than a local header
	zip_put_le32(bytes, layout.entries[0].cd_offset + 42, uint32_t(bytes.size() - 10));
	std::string path = make_raw(bytes);
	EXPECT_EQ(extract(path, "entry", 4), ZIPERR_FILE_TRUNCATED);
}

TEST_F(UnzipTest, StoredDataCutByTheEndOfTheFileIsTruncated)
{
	// both sizes agree but run 10 bytes past the end of the file
	zip_builder archive;
	zip_builder_entry &e = archive.add("entry", zip_pattern_data(100, 1));
	zip_builder_layout layout;
	size_t file_size = zip_build(archive, &layout).size();
	uint32_t length = uint32_t(file_size - layout.entries[0].data_offset + 10);
	e.compressed_length = length;
	e.uncompressed_length = length;
	std::string path = make(archive);
	EXPECT_EQ(extract(path, "entry", length), ZIPERR_FILE_TRUNCATED);
}

// Stored entries whose compressed size disagrees with the uncompressed size: never a
// write past the caller's buffer, and never a silent success.
TEST_F(UnzipTest, StoredEntryLargerThanItsBufferIsStoppedAtTheBuffer)
{
	std::vector<uint8_t> data = zip_pattern_data(4000, 11);
	zip_builder archive;
	zip_builder_entry &e = archive.add("entry", data);
	e.uncompressed_length = 1000;   // directory claims 1000 bytes, 4000 are stored
	std::string path = make(archive);

	std::vector<uint8_t> out;
	EXPECT_EQ(extract(path, "entry", 1000, &out), ZIPERR_BUFFER_TOO_SMALL);
	ASSERT_EQ(out.size(), 1000u);
	EXPECT_TRUE(std::equal(out.begin(), out.end(), data.begin()));

	// with room for all of it the data is copied, but the mismatch is still an error
	EXPECT_EQ(extract(path, "entry", 4000, &out), ZIPERR_DECOMPRESS_ERROR);
	EXPECT_EQ(out, data);
}

TEST_F(UnzipTest, StoredEntryShorterThanItsSizeIsAnError)
{
	zip_builder archive;
	zip_builder_entry &e = archive.add("entry", zip_pattern_data(500, 12));
	e.uncompressed_length = 800;
	std::string path = make(archive);
	EXPECT_EQ(extract(path, "entry", 800), ZIPERR_DECOMPRESS_ERROR);
}

TEST_F(UnzipTest, EmptyArchiveWalkEndsAtOnce)
{
	zip_builder archive;
	std::string path = make(archive);
	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);
	EXPECT_EQ(zip->cd_size, 0u);
	EXPECT_EQ(zip_file_first_entry(zip), nullptr);
	EXPECT_EQ(zip_file_next_entry(zip), nullptr);
	zip_file_close(zip);
}

// Archive-level failures when opening.
struct open_case
{
	const char *name;
	void (*setup)(zip_builder &archive);
	zip_error expect;
};

void PrintTo(const open_case &c, std::ostream *os) { *os << c.name; }

class UnzipOpenTest : public UnzipTest, public ::testing::WithParamInterface<open_case> {};

TEST_P(UnzipOpenTest, GivesTheErrorCode)
{
	const open_case &c = GetParam();
	zip_builder archive;
	archive.add("one", text_bytes("first"));
	archive.add("two", zip_pattern_data(700, 2), true);
	c.setup(archive);
	EXPECT_EQ(open_code(make(archive)), c.expect);
}

INSTANTIATE_TEST_SUITE_P(Archives, UnzipOpenTest, ::testing::Values(
	open_case{ "plain", [](zip_builder &) {}, ZIPERR_NONE },
	open_case{ "comment_30000", [](zip_builder &a) { a.comment.assign(30000, 'c'); }, ZIPERR_NONE },
	// the end record lies beyond the largest window searched (32768 bytes)
	open_case{ "comment_40000", [](zip_builder &a) { a.comment.assign(40000, 'c'); }, ZIPERR_BAD_SIGNATURE },
	open_case{ "multi_disk", [](zip_builder &a) { a.disk_number = 1; }, ZIPERR_UNSUPPORTED },
	open_case{ "entries_on_disk_differ", [](zip_builder &a) { a.cd_disk_entries = 1; }, ZIPERR_UNSUPPORTED },
	open_case{ "directory_size_past_end", [](zip_builder &a) { a.cd_size = 0x10000; }, ZIPERR_FILE_TRUNCATED },
	open_case{ "directory_size_huge", [](zip_builder &a) { a.cd_size = 0xffffffff; }, ZIPERR_FILE_TRUNCATED },
	open_case{ "directory_offset_past_end", [](zip_builder &a) { a.cd_offset = 0x7fffffff; }, ZIPERR_FILE_ERROR },
	open_case{ "comment_length_past_end", [](zip_builder &a) { a.comment = "abc"; a.comment_length = 500; }, ZIPERR_NONE }),
	[](const ::testing::TestParamInfo<open_case> &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, CommentLengthIsLimitedToTheBytesPresent)
{
	zip_builder archive;
	archive.comment = "abc";
	archive.comment_length = 500;
	std::string path = make(archive);
	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);
	EXPECT_EQ(zip->comment_length, 3);
	EXPECT_STREQ(zip->comment, "abc");
	zip_file_close(zip);
}

TEST_F(UnzipTest, FilesThatAreNotArchives)
{
	struct { const char *name; std::vector<uint8_t> bytes; zip_error expect; } cases[] = {
		{ "empty", {}, ZIPERR_BAD_SIGNATURE },
		{ "short_text", text_bytes("not an archive"), ZIPERR_BAD_SIGNATURE },
		{ "under_a_window", std::vector<uint8_t>(1000, 'z'), ZIPERR_BAD_SIGNATURE },
		{ "several_windows", std::vector<uint8_t>(100000, 'z'), ZIPERR_BAD_SIGNATURE },
		// a signature too close to the end to hold a whole end record
		{ "signature_at_end", text_bytes(std::string(100, 'z') + "PK\x05\x06" + std::string(10, '\0')), ZIPERR_BAD_SIGNATURE },
	};
	for (auto &c : cases)
		EXPECT_EQ(open_code(make_raw(c.bytes, c.name)), c.expect) << c.name;

	zip_file *zip = reinterpret_cast<zip_file *>(1);
	EXPECT_EQ(zip_file_open(dir.file("missing.zip").c_str(), &zip), ZIPERR_FILE_ERROR);
	EXPECT_EQ(zip, nullptr);
}

// A directory whose entries run past its end: the walk stops before the damaged entry.
struct walk_case
{
	const char *name;
	size_t field;      // offset in the second central directory entry
	int width;         // 2 or 4
	uint32_t value;
};

void PrintTo(const walk_case &c, std::ostream *os) { *os << c.name; }

class UnzipWalkTest : public UnzipTest, public ::testing::WithParamInterface<walk_case> {};

TEST_P(UnzipWalkTest, DamagedEntryEndsTheWalk)
{
	const walk_case &c = GetParam();
	zip_builder archive;
	archive.add("first", text_bytes("1"));
	archive.add("second", text_bytes("2"));
	archive.patch = [&c](std::vector<uint8_t> &bytes, const zip_builder_layout &layout) {
		size_t at = layout.entries[1].cd_offset + c.field;
		if (c.width == 2)
			zip_put_le16(bytes, at, uint16_t(c.value));
		else
			zip_put_le32(bytes, at, c.value);
	};
	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(make(archive).c_str(), &zip), ZIPERR_NONE);
	const zip_entry *e = zip_file_first_entry(zip);
	ASSERT_NE(e, nullptr);
	EXPECT_STREQ(e->filename, "first");
	EXPECT_EQ(zip_file_next_entry(zip), nullptr);
	EXPECT_EQ(zip_file_next_entry(zip), nullptr);
	zip_file_close(zip);
}

INSTANTIATE_TEST_SUITE_P(Fields, UnzipWalkTest, ::testing::Values(
	walk_case{ "name_length", 28, 2, 0xffff },
	walk_case{ "name_length_by_one", 28, 2, 7 },
	walk_case{ "extra_length", 30, 2, 1 },
	walk_case{ "comment_length", 32, 2, 0x8000 }),
	[](const ::testing::TestParamInfo<walk_case> &info) { return std::string(info.param.name); });

TEST_F(UnzipTest, TruncatedDirectoryEndsTheWalk)
{
	// the end record claims a directory shorter than its entries: fixed part cut, then name cut
	for (uint32_t cut : { 10u, 50u })
	{
		zip_builder archive;
		archive.add("first", text_bytes("1"));
		archive.add("second", text_bytes("2"));
		zip_builder_layout layout;
		zip_build(archive, &layout);
		archive.cd_size = uint32_t(layout.entries[1].cd_offset - layout.cd_offset) + cut;
		std::string name = "cut" + std::to_string(cut) + ".zip";
		zip_file *zip = nullptr;
		ASSERT_EQ(zip_file_open(make(archive, name.c_str()).c_str(), &zip), ZIPERR_NONE);
		ASSERT_NE(zip_file_first_entry(zip), nullptr);
		EXPECT_EQ(zip_file_next_entry(zip), nullptr) << cut;
		zip_file_close(zip);
	}
}

TEST_F(UnzipTest, ReopenTakesTheCachedRecordWithoutTheFile)
{
	zip_builder archive;
	archive.add("one", text_bytes("first"));
	archive.add("two", text_bytes("second"));
	std::string path = make(archive);

	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);
	zip_file *first = zip;
	// close in the middle of a walk: the name terminator must be put back later
	ASSERT_NE(zip_file_first_entry(zip), nullptr);
	zip_file_close(zip);
	EXPECT_EQ(zip->file, nullptr);

	// the cached record is used: the file is not read again
	ASSERT_EQ(remove(path.c_str()), 0);
	zip_file *again = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &again), ZIPERR_NONE);
	EXPECT_EQ(again, first);
	const zip_entry *e = zip_file_first_entry(again);
	ASSERT_NE(e, nullptr);
	EXPECT_STREQ(e->filename, "one");
	e = zip_file_next_entry(again);
	ASSERT_NE(e, nullptr);
	EXPECT_STREQ(e->filename, "two");

	// extraction reopens the host file, which is gone now
	char buffer[6];
	EXPECT_EQ(zip_file_extract(again, buffer, 6), ZIPERR_FILE_ERROR);
	zip_file_close(again);

	// names are compared exactly: another spelling is a fresh open (and fails here)
	zip_file *other = nullptr;
	std::string upper = path.substr(0, path.size() - 3) + "ZIP";
	EXPECT_EQ(zip_file_open(upper.c_str(), &other), ZIPERR_FILE_ERROR);
}

TEST_F(UnzipTest, ExtractAfterReopenReadsTheFileAgain)
{
	zip_builder archive;
	archive.add("one", zip_pattern_data(2000, 4), true);
	std::string path = make(archive);
	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);
	zip_file_close(zip);
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);
	ASSERT_EQ(zip->file, nullptr);
	ASSERT_NE(zip_file_first_entry(zip), nullptr);
	std::vector<uint8_t> out(2000);
	EXPECT_EQ(zip_file_extract(zip, out.data(), 2000), ZIPERR_NONE);
	EXPECT_EQ(out, zip_pattern_data(2000, 4));
	zip_file_close(zip);
}

TEST_F(UnzipTest, NinthCloseFreesTheLeastRecentlyClosed)
{
	const int count = ZIP_CACHE_SIZE + 1;
	std::vector<std::string> paths;
	for (int i = 0; i < count; i++)
	{
		zip_builder archive;
		archive.add("entry" + std::to_string(i), text_bytes("x"));
		paths.push_back(make(archive, ("set" + std::to_string(i) + ".zip").c_str()));
	}

	std::vector<zip_file *> zips(count);
	for (int i = 0; i < count; i++)
		ASSERT_EQ(zip_file_open(paths[i].c_str(), &zips[i]), ZIPERR_NONE);
	for (int i = 0; i < count; i++)
		zip_file_close(zips[i]);

	// with the files gone only cached archives can be opened
	for (const std::string &p : paths)
		ASSERT_EQ(remove(p.c_str()), 0);

	zip_file *zip = nullptr;
	EXPECT_EQ(zip_file_open(paths[0].c_str(), &zip), ZIPERR_FILE_ERROR);
	for (int i = count - 1; i >= 1; i--)
	{
		ASSERT_EQ(zip_file_open(paths[i].c_str(), &zip), ZIPERR_NONE) << i;
		EXPECT_EQ(zip, zips[i]);
		const zip_entry *e = zip_file_first_entry(zip);
		ASSERT_NE(e, nullptr);
		EXPECT_EQ(std::string(e->filename), "entry" + std::to_string(i));
		// keep it out of the cache until the end so the others stay where they are
		zips[i] = zip;
	}
	for (int i = 1; i < count; i++)
		zip_file_close(zips[i]);
}

TEST_F(UnzipTest, CacheClearFreesEverything)
{
	zip_builder archive;
	archive.add("one", text_bytes("first"));
	std::string path = make(archive);
	zip_file *zip = nullptr;
	ASSERT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_NONE);
	zip_file_close(zip);
	zip_file_cache_clear();
	ASSERT_EQ(remove(path.c_str()), 0);
	EXPECT_EQ(zip_file_open(path.c_str(), &zip), ZIPERR_FILE_ERROR);
}

} // namespace
