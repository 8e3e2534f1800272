// The built program: the host main hands the command line to the front end and
// returns its result as the process exit code.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tempdir.h"

namespace {

std::string text_of(const std::string &path)
{
	std::vector<uint8_t> data;
	read_file(path, data);
	return std::string(data.begin(), data.end());
}

struct process_case
{
	const char *args;
	int code;
	const char *stdout_has;
	const char *stderr_has;
};

TEST(Program, ExitCodesAndOutput)
{
	// the tests run in the build directory, where the program is built
	char program[PATH_MAX];
	if (realpath("kivo", program) == nullptr)
		GTEST_SKIP() << "the kivo program is not built in the working directory";

	const process_case cases[] = {
		{ "-help", 0, "Usage:  KIVO gamename [options]", "" },
		{ "-showusage", 0, "Usage: kivo [game] [options]\n\nOptions:\n", "" },
		{ "-showconfig", 0, "rompath                   roms\n", "" },
		{ "-createconfig", 0, "", "" },
		{ "nosuchgame", 5, "", "\"nosuchgame\" approximately matches the following" },
		{ "-listfull nosuchgame", 5, "", "" },
		{ "-nosuchoption", 6, "", "Error: unknown option: -nosuchoption" },
		{ "-rompath", 6, "", "Error: option -rompath expected a parameter" },
		{ "-listxml", 0, "<?xml version=\"1.0\"?>\n<!DOCTYPE kivo [\n", "" },
		{ "-validate", 0, "", "" },
	};
	for (const process_case &c : cases)
	{
		SCOPED_TRACE(c.args);
		temp_dir dir("kivo-proc");
		std::string command = "cd '" + dir.path() + "' && '" + program + "' " + c.args + " >out.txt 2>err.txt";
		int status = system(command.c_str());
		ASSERT_TRUE(WIFEXITED(status));
		EXPECT_EQ(WEXITSTATUS(status), c.code);
		std::string out = text_of(dir.file("out.txt"));
		std::string err = text_of(dir.file("err.txt"));
		EXPECT_NE(out.find(c.stdout_has), std::string::npos) << out;
		EXPECT_NE(err.find(c.stderr_has), std::string::npos) << err;
		if (std::string(c.args) == "-createconfig")
		{
			EXPECT_NE(text_of(dir.file("kivo.ini")).find("inipath                   .;ini\n"), std::string::npos);
		}
	}
}

} // namespace
