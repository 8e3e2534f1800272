// The quick tests of the Z80 instruction exerciser on the Z180 (the whole run is a
// long test), with the reset mapping and with everything 64 KB up through the MMU.
#include "zexharness180.h"

#include <gtest/gtest.h>

class Z180ZexdocQuick : public testing::TestWithParam<bool>
{
};

TEST_P(Z180ZexdocQuick, SelectedTestsPass)
{
	flat_machine m(CPU_Z180);
	zex180_machine(m);
	ASSERT_TRUE(zex180_setup(m, GetParam())) << zexdoc_path();

	std::vector<int> quick = { 8, 59, 62 };
	for (int test = 13; test <= 55; test++)
		if (test != 27 && test != 49 && test != 50)
			quick.push_back(test);
	zex_select(m, quick);

	m.run_until(nullptr, INT64_C(2000000000), 1000000);
	EXPECT_TRUE(m.run_stopped()) << "the exerciser did not finish";
	const std::vector<std::string> lines = zex_lines(m.console);
	ASSERT_EQ(lines.size(), quick.size() + 2) << m.console;
	for (size_t i = 1; i + 1 < lines.size(); i++)
		EXPECT_TRUE(lines[i].size() > 2 && lines[i].compare(lines[i].size() - 2, 2, "OK") == 0) << lines[i];
	EXPECT_EQ(lines.back(), "Tests complete");
	if (GetParam())
	{
		EXPECT_EQ(m.get_info(CPUINFO_INT_REGISTER + Z180_IOREG + Z180_CBR), 0x10);
	}
}

INSTANTIATE_TEST_SUITE_P(Mapping, Z180ZexdocQuick, testing::Values(false, true));
