// File access through search paths: the order in which folders and ZIP archives are
// tried, matching of archive entries by name and by CRC, lazy decompression, hashes,
// names that would leave the path, and iteration over the path's directories.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fileio.h"
#include "hash.h"
#include "options.h"
#include "tempdir.h"
#include "unzip.h"
#include "zipbuilder.h"

namespace {

const option_definition test_options[] = {
	{ "rompath;rp", "roms", 0, "path to ROM sets" },
	{ "state_directory", "sta", 0, "directory for save states" },
	{ nullptr, nullptr, 0, nullptr }
};

std::vector<uint8_t> bytes_of(const std::string &text)
{
	return std::vector<uint8_t>(text.begin(), text.end());
}

class FileioTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(dir.valid());
		opts = options_alloc();
		ASSERT_NE(opts, nullptr);
		ASSERT_TRUE(options_add_definitions(opts, test_options));
		set_rompath(dir.file("roms") + ";" + dir.file("extra"));
	}

	void TearDown() override
	{
		options_release(opts);
		zip_file_cache_clear();
	}

	void set_rompath(const std::string &path)
	{
		options_put_string(opts, "rompath", path.c_str(), OPTION_PRIORITY_CMDLINE);
	}

	void make_file(const std::string &relative, const std::string &contents)
	{
		std::filesystem::path path = dir.file(relative);
		std::filesystem::create_directories(path.parent_path());
		ASSERT_TRUE(write_file(path.string(), bytes_of(contents)));
	}

	void make_zip(const std::string &relative, const zip_builder &archive)
	{
		std::filesystem::path path = dir.file(relative);
		std::filesystem::create_directories(path.parent_path());
		ASSERT_TRUE(zip_build_file(path.string(), archive));
	}

	void make_zip(const std::string &relative, const std::string &entry, const std::string &contents)
	{
		zip_builder archive;
		archive.add(entry, contents, true);
		make_zip(relative, archive);
	}

	// Opens the name along rompath and returns its whole contents ("<error N>" on failure).
	std::string read_along_rompath(const char *name, uint32_t flags = OPEN_FLAG_READ)
	{
		fileio_file *file = nullptr;
		file_error err = fileio_open_options(opts, "rompath", name, flags, &file);
		if (err != FILERR_NONE)
		{
			EXPECT_EQ(file, nullptr);
			return "<error " + std::to_string(err) + ">";
		}
		std::string result = read_all(file);
		fileio_close(file);
		return result;
	}

	std::string read_crc_along_rompath(const char *name, uint32_t crc)
	{
		fileio_file *file = nullptr;
		file_error err = fileio_open_options_crc(opts, "rompath", name, crc, OPEN_FLAG_READ, &file);
		if (err != FILERR_NONE)
			return "<error " + std::to_string(err) + ">";
		std::string result = read_all(file);
		fileio_close(file);
		return result;
	}

	static std::string read_all(fileio_file *file)
	{
		std::string result;
		char buffer[7]; // small on purpose: several reads
		uint32_t got;
		while ((got = fileio_read(file, buffer, sizeof(buffer))) > 0)
			result.append(buffer, got);
		return result;
	}

	temp_dir dir{ "kivo-fileio" };
	options *opts = nullptr;
};

TEST_F(FileioTest, SearchOrderAlongTwoDirectoriesAndTheirArchives)
{
	// every place the search tries, each with its own contents, in the order they are tried
	make_file("roms/pacman/pacman.6e", "roms folder");
	make_zip("roms/pacman.zip", "pacman.6e", "roms/pacman.zip");
	make_zip("roms.zip", "pacman/pacman.6e", "roms.zip");
	make_file("extra/pacman/pacman.6e", "extra folder");
	make_zip("extra/pacman.zip", "pacman.6e", "extra/pacman.zip");
	make_zip("extra.zip", "pacman/pacman.6e", "extra.zip");

	const char *order[][2] = {
		{ "roms/pacman/pacman.6e", "roms folder" },
		{ "roms/pacman.zip", "roms/pacman.zip" },
		{ "roms.zip", "roms.zip" },
		{ "extra/pacman/pacman.6e", "extra folder" },
		{ "extra/pacman.zip", "extra/pacman.zip" },
		{ "extra.zip", "extra.zip" },
	};
	for (const auto &place : order)
	{
		EXPECT_EQ(read_along_rompath("pacman/pacman.6e"), place[1]);
		std::filesystem::remove(dir.file(place[0]));
		zip_file_cache_clear(); // forget the archive that was just removed
	}
	EXPECT_EQ(read_along_rompath("pacman/pacman.6e"), "<error 3>");
}

TEST_F(FileioTest, ArchiveEntriesMatchByTrailingPathWithoutCase)
{
	zip_builder archive;
	archive.add("xpacman.6e", "wrong: no folder boundary");
	archive.add("sub/PACMAN.6E", "in a subfolder");
	make_zip("roms/pacman.zip", archive);

	EXPECT_EQ(read_along_rompath("pacman/pacman.6e"), "in a subfolder");
	EXPECT_EQ(read_along_rompath("pacman/acman.6e"), "<error 3>");
	EXPECT_EQ(read_along_rompath("pacman/sub/pacman.6e"), "in a subfolder") << "the inner path keeps its folders";
}

TEST_F(FileioTest, CrcSelectsAmongArchiveEntries)
{
	std::vector<uint8_t> good = bytes_of("good dump");
	std::vector<uint8_t> bad = bytes_of("bad dump");
	std::vector<uint8_t> renamed = bytes_of("renamed dump");
	zip_builder archive;
	archive.add("pacman.6e", bad, true);
	archive.add("other/pacman.6e", good, true);
	archive.add("renamed.bin", renamed);
	make_zip("roms/pacman.zip", archive);

	// first walk: name and CRC; second: CRC alone; third: name alone
	EXPECT_EQ(read_crc_along_rompath("pacman/pacman.6e", zip_crc32(good)), "good dump");
	EXPECT_EQ(read_crc_along_rompath("pacman/pacman.6e", zip_crc32(renamed)), "renamed dump");
	EXPECT_EQ(read_crc_along_rompath("pacman/pacman.6e", 0x12345678), "bad dump");
	EXPECT_EQ(read_along_rompath("pacman/pacman.6e"), "bad dump") << "without a CRC the first name wins";
}

TEST_F(FileioTest, FolderFileWinsOverCrcInArchive)
{
	make_file("roms/pacman/pacman.6e", "loose file");
	make_zip("roms/pacman.zip", "pacman.6e", "zipped file");
	EXPECT_EQ(read_crc_along_rompath("pacman/pacman.6e", zip_crc32(bytes_of("zipped file"))), "loose file");
}

TEST_F(FileioTest, WritingNeverLooksIntoArchives)
{
	make_zip("roms/pacman.zip", "pacman.6e", "zipped");
	EXPECT_EQ(read_along_rompath("pacman/pacman.6e", OPEN_FLAG_READ | OPEN_FLAG_WRITE), "<error 3>");

	fileio_file *file = nullptr;
	EXPECT_EQ(fileio_open_options_crc(opts, "rompath", "pacman/pacman.6e", 0, OPEN_FLAG_READ | OPEN_FLAG_WRITE, &file), FILERR_INVALID_ACCESS);
	EXPECT_EQ(file, nullptr);

	// a new file goes into the first directory of the path
	ASSERT_EQ(fileio_open_options(opts, "rompath", "new/file.txt", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS | OPEN_FLAG_NO_BOM, &file), FILERR_NONE);
	EXPECT_EQ(fileio_printf(file, "%s %d", "written", 42), 10);
	EXPECT_EQ(fileio_puts(file, "!"), 1);
	fileio_close(file);
	std::vector<uint8_t> contents;
	ASSERT_TRUE(read_file(dir.file("roms/new/file.txt"), contents));
	EXPECT_EQ(std::string(contents.begin(), contents.end()), "written 42!");
}

TEST_F(FileioTest, WithoutASearchPathTheNameIsUsedUnchanged)
{
	make_file("plain.txt", "plain");
	std::string path = dir.file("plain.txt");
	fileio_file *file = nullptr;
	ASSERT_EQ(fileio_open_options(opts, nullptr, path.c_str(), OPEN_FLAG_READ, &file), FILERR_NONE);
	EXPECT_EQ(read_all(file), "plain");
	fileio_close(file);
}

TEST_F(FileioTest, NamesMayNotLeaveTheSearchPath)
{
	make_file("secret.txt", "outside the path");
	make_file("roms/inside/ok.txt", "inside");
	std::string absolute = dir.file("secret.txt");
	const char *names[] = { "../secret.txt", "inside/../../secret.txt", "..", absolute.c_str() };
	for (const char *name : names)
	{
		fileio_file *file = nullptr;
		EXPECT_EQ(fileio_open_options(opts, "rompath", name, OPEN_FLAG_READ, &file), FILERR_ACCESS_DENIED) << name;
		EXPECT_EQ(file, nullptr);
	}
	EXPECT_EQ(read_along_rompath("inside/ok.txt"), "inside");
	EXPECT_EQ(read_along_rompath("inside/..ok"), "<error 3>") << "two dots inside a name are fine";
}

TEST_F(FileioTest, ZippedFileLoadsOnFirstRead)
{
	std::vector<uint8_t> data = zip_pattern_data(5000, 7);
	zip_builder archive;
	archive.add("big.bin", data, true).crc = 0xdeadbeef; // the directory's CRC is what open reports
	make_zip("roms/set.zip", archive);

	fileio_file *file = nullptr;
	ASSERT_EQ(fileio_open_options(opts, "rompath", "set/big.bin", OPEN_FLAG_READ, &file), FILERR_NONE);
	EXPECT_EQ(fileio_size(file), 5000u);
	EXPECT_STREQ(fileio_hash(file, HASH_KIND_CRC), "c:deadbeef#");

	uint8_t first[4];
	ASSERT_EQ(fileio_read(file, first, 4), 4u);
	EXPECT_EQ(std::vector<uint8_t>(first, first + 4), std::vector<uint8_t>(data.begin(), data.begin() + 4));
	EXPECT_EQ(fileio_tell(file), 4u);
	EXPECT_EQ(fileio_size(file), 5000u);
	EXPECT_EQ(fileio_seek(file, 4999, SEEK_SET), 0);
	EXPECT_EQ(fileio_getc(file), data[4999]);
	EXPECT_EQ(fileio_getc(file), -1);
	EXPECT_TRUE(fileio_eof(file));

	// asking for a kind not yet known computes it over the contents, with the CRC too
	char expected[HASH_BUF_SIZE];
	hash_compute(expected, data.data(), uint32_t(data.size()), HASH_KIND_CRC | HASH_KIND_SHA1);
	EXPECT_STREQ(fileio_hash(file, HASH_KIND_SHA1), expected);
	fileio_close(file);
}

TEST_F(FileioTest, HashOfALooseFileIsComputedOnDemand)
{
	make_file("roms/set/a.bin", "abc");
	fileio_file *file = nullptr;
	ASSERT_EQ(fileio_open_options(opts, "rompath", "set/a.bin", OPEN_FLAG_READ, &file), FILERR_NONE);
	EXPECT_STREQ(fileio_hash(file, HASH_KIND_CRC), "c:352441c2#");
	EXPECT_STREQ(fileio_hash(file, HASH_KIND_CRC), "c:352441c2#");
	fileio_close(file);
}

TEST_F(FileioTest, DamagedArchiveEntryReadsAsEmpty)
{
	zip_builder archive;
	zip_builder_entry &entry = archive.add("broken.bin", zip_pattern_data(300, 3), true);
	entry.payload = std::vector<uint8_t>(40, 0xff); // not a deflate stream
	make_zip("roms/set.zip", archive);

	fileio_file *file = nullptr;
	ASSERT_EQ(fileio_open_options(opts, "rompath", "set/broken.bin", OPEN_FLAG_READ, &file), FILERR_NONE);
	EXPECT_EQ(fileio_size(file), 300u);
	uint8_t buffer[16];
	EXPECT_EQ(fileio_read(file, buffer, sizeof(buffer)), 0u);
	EXPECT_EQ(fileio_getc(file), -1);
	EXPECT_TRUE(fileio_eof(file)) << "a reader looping to the end must stop";
	char line[16];
	EXPECT_EQ(fileio_gets(line, sizeof(line), file), nullptr);
	EXPECT_EQ(fileio_core_file(file), nullptr);
	fileio_close(file);
}

TEST_F(FileioTest, PathEntries)
{
	make_file("only/here.txt", "found");

	// a trailing ';' adds nothing; an empty middle entry is harmless
	set_rompath(dir.file("missing") + ";;" + dir.file("only") + ";");
	EXPECT_EQ(read_along_rompath("here.txt"), "found");

	// no value at all: the name alone, relative to the working directory
	set_rompath("");
	EXPECT_EQ(read_along_rompath("here.txt"), "<error 3>");
}

TEST_F(FileioTest, RamFiles)
{
	static const char text[] = "line one\nline two\n";
	fileio_file *file = nullptr;
	ASSERT_EQ(fileio_open_ram(text, sizeof(text) - 1, OPEN_FLAG_READ, &file), FILERR_NONE);
	char line[32];
	ASSERT_NE(fileio_gets(line, sizeof(line), file), nullptr);
	EXPECT_STREQ(line, "line one\r") << "core files store a line end as one carriage return";
	EXPECT_EQ(fileio_getc(file), 'l');
	EXPECT_EQ(fileio_ungetc('l', file), 'l');
	EXPECT_EQ(fileio_getc(file), 'l');
	EXPECT_EQ(read_all(file), "ine two\n");
	EXPECT_STREQ(fileio_hash(file, 0), "") << "no kinds wanted: nothing computed";
	fileio_close(file);
}

TEST_F(FileioTest, PathIteratorListsEveryDirectory)
{
	make_file("roms/a.zip", "a");
	make_file("roms/b.zip", "b");
	make_file("extra/c.zip", "c");
	set_rompath(dir.file("roms") + ";" + dir.file("nosuchdir") + ";" + dir.file("extra"));

	fileio_path_iterator *iter = fileio_path_open(opts, "rompath");
	ASSERT_NE(iter, nullptr);
	std::multiset<std::string> names;
	for (const osd_directory_entry *entry = fileio_path_next(iter); entry != nullptr; entry = fileio_path_next(iter))
		if (entry->type == ENTTYPE_FILE)
			names.insert(entry->name);
	EXPECT_EQ(fileio_path_next(iter), nullptr) << "stays at the end";
	fileio_path_close(iter);
	EXPECT_EQ(names, (std::multiset<std::string>{ "a.zip", "b.zip", "c.zip" }));
}

} // namespace
