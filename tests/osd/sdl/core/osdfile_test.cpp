#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "osdcore.h"
#include "tempfoldertest.h"

namespace fs = std::filesystem;

namespace {

class OsdFileTest : public temp_folder_test
{
};

TEST_F(OsdFileTest, OpenReportsSizeAndErrors)
{
	write_file("ten", "0123456789");
	osd_file *file = reinterpret_cast<osd_file *>(1);
	uint64_t size = 0;
	ASSERT_EQ(osd_file_open(path("ten").c_str(), OPEN_FLAG_READ, &file, &size), FILERR_NONE);
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(size, 10u);
	EXPECT_EQ(osd_file_close(file), FILERR_NONE);

	struct { const char *name; uint32_t flags; file_error err; } cases[] = {
		{ "missing", OPEN_FLAG_READ, FILERR_NOT_FOUND },
		{ "missing", OPEN_FLAG_WRITE, FILERR_NOT_FOUND },
		{ "no/such/dir/file", OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, FILERR_NOT_FOUND },
		{ "ten", 0, FILERR_INVALID_ACCESS },
		{ "ten", OPEN_FLAG_CREATE, FILERR_INVALID_ACCESS },
		{ "ten/below", OPEN_FLAG_READ, FILERR_FAILURE },  // a file used as a directory
		{ ".", OPEN_FLAG_WRITE, FILERR_ACCESS_DENIED },   // a directory opened for writing
	};
	for (const auto &c : cases)
	{
		file = reinterpret_cast<osd_file *>(1);
		EXPECT_EQ(osd_file_open(path(c.name).c_str(), c.flags, &file, &size), c.err) << c.name;
		EXPECT_EQ(file, nullptr) << c.name;
	}
}

TEST_F(OsdFileTest, PermissionDenied)
{
	// Root passes permission bits; a read-only kernel attribute refuses it too.
	std::string locked = path("locked");
	if (geteuid() == 0)
	{
		locked = "/sys/kernel/notes";
		if (!fs::exists(locked))
			GTEST_SKIP() << "no file that refuses root here";
	}
	else
	{
		write_file("locked", "x");
		chmod(locked.c_str(), 0444);
	}
	osd_file *file;
	uint64_t size;
	EXPECT_EQ(osd_file_open(locked.c_str(), OPEN_FLAG_WRITE, &file, &size), FILERR_ACCESS_DENIED);
	EXPECT_EQ(file, nullptr);
}

TEST_F(OsdFileTest, ReadAtOffsetsWithShortCountAtTheEnd)
{
	write_file("data", "abcdefghij");
	osd_file *file;
	uint64_t size;
	ASSERT_EQ(osd_file_open(path("data").c_str(), OPEN_FLAG_READ, &file, &size), FILERR_NONE);

	struct { uint64_t offset; uint32_t count; file_error err; std::string expect; } cases[] = {
		{ 0, 4, FILERR_NONE, "abcd" },
		{ 6, 4, FILERR_NONE, "ghij" },
		{ 2, 3, FILERR_NONE, "cde" },   // reads do not depend on any shared position
		{ 8, 10, FILERR_NONE, "ij" },   // short count at the end
		{ 10, 4, FILERR_NONE, "" },     // nothing left: no error, a count of 0
		{ 1000, 4, FILERR_NONE, "" },
	};
	for (const auto &c : cases)
	{
		char buffer[16] = {};
		uint32_t actual = 0xcccc;
		EXPECT_EQ(osd_file_read(file, buffer, c.offset, c.count, &actual), c.err) << "offset " << c.offset;
		if (c.err == FILERR_NONE)
		{
			EXPECT_EQ(actual, c.expect.size());
			EXPECT_EQ(std::string(buffer, actual), c.expect);
		}
		else
		{
			EXPECT_EQ(actual, 0xccccu) << "the count is not written on failure";
		}
	}
	char buffer[4];
	EXPECT_EQ(osd_file_read(file, buffer, 0, 2, nullptr), FILERR_NONE);
	osd_file_close(file);
}

TEST_F(OsdFileTest, CreateTruncatesAndWritesExtend)
{
	write_file("out", "old contents that are long");
	osd_file *file;
	uint64_t size = 99;
	ASSERT_EQ(osd_file_open(path("out").c_str(), OPEN_FLAG_READ | OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file, &size), FILERR_NONE);
	EXPECT_EQ(size, 0u);

	uint32_t actual = 0;
	EXPECT_EQ(osd_file_write(file, "hello", 0, 5, &actual), FILERR_NONE);
	EXPECT_EQ(actual, 5u);
	EXPECT_EQ(osd_file_write(file, "XY", 8, 2, &actual), FILERR_NONE);
	EXPECT_EQ(osd_file_write(file, "E", 1, 1, nullptr), FILERR_NONE);
	char back[10];
	EXPECT_EQ(osd_file_read(file, back, 0, 10, &actual), FILERR_NONE);
	EXPECT_EQ(actual, 10u);
	osd_file_close(file);
	EXPECT_EQ(read_file("out"), std::string("hEllo\0\0\0XY", 10));

	// Write without create keeps the rest of the file.
	ASSERT_EQ(osd_file_open(path("out").c_str(), OPEN_FLAG_WRITE, &file, &size), FILERR_NONE);
	EXPECT_EQ(size, 10u);
	EXPECT_EQ(osd_file_write(file, "h", 0, 1, &actual), FILERR_NONE);
	osd_file_close(file);
	EXPECT_EQ(read_file("out"), std::string("hEllo\0\0\0XY", 10));
}

TEST_F(OsdFileTest, WriteToReadOnlyHandleFails)
{
	write_file("ro", "abc");
	osd_file *file;
	uint64_t size;
	ASSERT_EQ(osd_file_open(path("ro").c_str(), OPEN_FLAG_READ, &file, &size), FILERR_NONE);
	uint32_t actual = 77;
	EXPECT_NE(osd_file_write(file, "zz", 0, 2, &actual), FILERR_NONE);
	EXPECT_EQ(actual, 77u);
	osd_file_close(file);
	EXPECT_EQ(read_file("ro"), "abc");
}

TEST_F(OsdFileTest, CreatePathsMakesMissingDirectories)
{
	osd_file *file;
	uint64_t size;
	std::string nested = path("a/b/c/file.txt");
	EXPECT_EQ(osd_file_open(nested.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file, &size), FILERR_NOT_FOUND);
	EXPECT_FALSE(fs::exists(path("a")));

	ASSERT_EQ(osd_file_open(nested.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE | OPEN_FLAG_CREATE_PATHS, &file, &size), FILERR_NONE);
	osd_file_write(file, "x", 0, 1, nullptr);
	osd_file_close(file);
	EXPECT_EQ(read_file("a/b/c/file.txt"), "x");

	// Reading never creates directories.
	EXPECT_EQ(osd_file_open(path("d/e").c_str(), OPEN_FLAG_READ | OPEN_FLAG_CREATE_PATHS, &file, &size), FILERR_NOT_FOUND);
	EXPECT_FALSE(fs::exists(path("d")));
}

TEST_F(OsdFileTest, BackslashesBecomeSlashes)
{
	fs::create_directory(path("sub"));
	std::string windows = dir + "\\sub\\name.txt";
	osd_file *file;
	uint64_t size;
	ASSERT_EQ(osd_file_open(windows.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file, &size), FILERR_NONE);
	osd_file_close(file);
	EXPECT_TRUE(fs::exists(path("sub/name.txt")));
	EXPECT_EQ(osd_file_delete(windows.c_str()), FILERR_NONE);
	EXPECT_FALSE(fs::exists(path("sub/name.txt")));
}

TEST_F(OsdFileTest, EnvironmentVariableInFirstComponent)
{
	write_file("env.txt", "from env");
	write_file("env.cfg", "dotted");
	setenv("KIVO_TEST_OSD_DIR", dir.c_str(), 1);
	setenv("KIVO_TEST_OSD_BASE", (dir + "/env").c_str(), 1);
	unsetenv("KIVO_TEST_OSD_UNSET");

	setenv("KIVO_TEST_OSD_FILE", (dir + "/env.txt").c_str(), 1);
	fs::create_directory(path("env"));
	write_file("env/cfg", "in the folder");

	// The name ends at '.', '/' or the end; the value is followed by a '/' and the rest.
	struct { const char *path; file_error err; uint64_t size; } cases[] = {
		{ "$KIVO_TEST_OSD_DIR/env.txt", FILERR_NONE, 8 },
		{ "$KIVO_TEST_OSD_DIR\\env.txt", FILERR_NONE, 8 },
		{ "$KIVO_TEST_OSD_DIR.env.txt", FILERR_NONE, 8 },   // the '.' becomes the separator
		{ "$KIVO_TEST_OSD_BASE.cfg", FILERR_NONE, 13 },     // <dir>/env/cfg, not <dir>/env.cfg
		{ "$KIVO_TEST_OSD_FILE", FILERR_FAILURE, 0 },       // <dir>/env.txt/ is no folder
		{ "$KIVO_TEST_OSD_DIR/missing", FILERR_NOT_FOUND, 0 },
	};
	for (const auto &c : cases)
	{
		osd_file *file;
		uint64_t size = 0;
		EXPECT_EQ(osd_file_open(c.path, OPEN_FLAG_READ, &file, &size), c.err) << c.path;
		if (c.err == FILERR_NONE)
		{
			EXPECT_EQ(size, c.size) << c.path;
			osd_file_close(file);
		}
	}

	// An unset variable is reported and the path used as it is.
	osd_file *file;
	uint64_t size;
	testing::internal::CaptureStderr();
	EXPECT_EQ(osd_file_open("$KIVO_TEST_OSD_UNSET/env.txt", OPEN_FLAG_READ, &file, &size), FILERR_NOT_FOUND);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Environment variable $KIVO_TEST_OSD_UNSET not found.\n");

	// Only the first component is expanded.
	std::string later = dir + "/$KIVO_TEST_OSD_DIR";
	EXPECT_EQ(osd_file_open(later.c_str(), OPEN_FLAG_READ, &file, &size), FILERR_NOT_FOUND);
}

TEST_F(OsdFileTest, Delete)
{
	write_file("victim", "x");
	EXPECT_EQ(osd_file_delete(path("victim").c_str()), FILERR_NONE);
	EXPECT_FALSE(fs::exists(path("victim")));
	EXPECT_EQ(osd_file_delete(path("victim").c_str()), FILERR_NOT_FOUND);
}

TEST(OsdHostChar, DecodesSingleBytes)
{
	struct { const char *bytes; int count; int result; uint32_t code; } cases[] = {
		{ "A", 1, 1, 0x41 },
		{ "\xe9z", 2, 1, 0xe9 },
		{ "\xff", 1, 1, 0xff },
		{ "\0A", 2, 0, 0 },
		{ "A", 0, -1, 0 },
	};
	for (const auto &c : cases)
	{
		uint32_t code = 12345;
		EXPECT_EQ(osd_decode_host_char(&code, c.bytes, c.count), c.result) << "case " << &c - cases;
		EXPECT_EQ(code, c.code) << "case " << &c - cases;
	}
}

TEST_F(OsdFileTest, DirectoryListing)
{
	write_file("one.bin", "12345");
	fs::create_directory(path("subdir"));
	symlink("nowhere", path("dangling").c_str());

	osd_directory *d = osd_opendir(dir.c_str());
	ASSERT_NE(d, nullptr);
	std::map<std::string, osd_directory_entry> seen;
	for (const osd_directory_entry *e; (e = osd_readdir(d)) != nullptr; )
		seen[e->name] = *e;
	EXPECT_EQ(osd_readdir(d), nullptr);
	osd_closedir(d);

	ASSERT_TRUE(seen.count("one.bin"));
	EXPECT_EQ(seen["one.bin"].type, ENTTYPE_FILE);
	EXPECT_EQ(seen["one.bin"].size, 5u);
	ASSERT_TRUE(seen.count("subdir"));
	EXPECT_EQ(seen["subdir"].type, ENTTYPE_DIR);
	ASSERT_TRUE(seen.count("dangling"));
	EXPECT_EQ(seen["dangling"].type, ENTTYPE_FILE);
	EXPECT_EQ(seen["dangling"].size, 0u);

	EXPECT_EQ(osd_opendir(path("not-there").c_str()), nullptr);
	EXPECT_EQ(osd_opendir(path("one.bin").c_str()), nullptr);
}

TEST_F(OsdFileTest, StatNamesTypeAndSize)
{
	write_file("seven", "1234567");
	fs::create_directory(path("folder"));

	osd_directory_entry *entry = osd_stat(path("seven").c_str());
	ASSERT_NE(entry, nullptr);
	EXPECT_EQ(std::string(entry->name), path("seven"));
	EXPECT_EQ(entry->type, ENTTYPE_FILE);
	EXPECT_EQ(entry->size, 7u);
	free(entry);

	entry = osd_stat(path("folder").c_str());
	ASSERT_NE(entry, nullptr);
	EXPECT_EQ(entry->type, ENTTYPE_DIR);
	free(entry);

	EXPECT_EQ(osd_stat(path("absent").c_str()), nullptr);
}

TEST_F(OsdFileTest, CopyTransfersEveryByte)
{
	// larger than one transfer block, with a tail
	std::string big(200000, 0);
	for (size_t i = 0; i < big.size(); i++)
		big[i] = char(i * 7 + i / 251);
	write_file("source", big);
	write_file("target", "old contents that are longer than nothing");

	EXPECT_EQ(osd_file_copy(path("target").c_str(), path("source").c_str()), FILERR_NONE);
	EXPECT_EQ(read_file("target"), big);

	write_file("empty", "");
	EXPECT_EQ(osd_file_copy(path("target").c_str(), path("empty").c_str()), FILERR_NONE);
	EXPECT_EQ(read_file("target"), "");
}

TEST_F(OsdFileTest, CopyReportsEveryFailure)
{
	write_file("source", "data");
	fs::create_directory(path("folder"));

	struct { const char *destination; const char *source; file_error err; } cases[] = {
		{ "copy", "missing", FILERR_NOT_FOUND },            // no source
		{ "no/such/folder/copy", "source", FILERR_NOT_FOUND }, // destination folder missing
		{ "folder", "source", FILERR_ACCESS_DENIED },        // destination is a folder
		{ "copy", "folder", FILERR_ACCESS_DENIED },          // a folder cannot be read as a file
	};
	for (const auto &c : cases)
		EXPECT_EQ(osd_file_copy(path(c.destination).c_str(), path(c.source).c_str()), c.err)
			<< c.destination << " <- " << c.source;
	EXPECT_FALSE(fs::exists(path("no")));
}

TEST(OsdPath, Explicit)
{
	struct { const char *path; int explicit_path; } cases[] = {
		{ "/usr", 1 }, { "\\roms", 1 }, { "./x", 1 }, { "../x", 1 }, { ".hidden", 1 },
		{ "roms/x", 0 }, { "", 0 }, { "$HOME/x", 0 }, { "C:\\x", 0 },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(osd_path_is_explicit(c.path), c.explicit_path) << c.path;
		EXPECT_EQ(osd_path_is_absolute(c.path), c.explicit_path != 0) << c.path;
	}
}

} // namespace
