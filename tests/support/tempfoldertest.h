// A test fixture with a fresh temporary folder of its own, removed after the test, and
// whole-file helpers on names inside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

class temp_folder_test : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "kivo-test-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		dir = pattern;
	}

	void TearDown() override
	{
		// a test may have taken the owner's rights away from the folder
		std::error_code ec;
		std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
		std::filesystem::remove_all(dir, ec);
	}

	std::string path(const std::string &name) const { return (std::filesystem::path(dir) / name).string(); }

	void write_file(const std::string &name, const std::string &contents) const
	{
		std::ofstream out(path(name), std::ios::binary);
		out << contents;
	}

	std::string read_file(const std::string &name) const
	{
		std::ifstream in(path(name), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

	std::string dir;
};
