// The whole Z80 instruction exerciser (documented flags) on the Z180, with the reset
// mapping and with the program 64 KB up through the MMU: every line must end "OK".
#include <gtest/gtest.h>

#include <cstdio>

#include "../zexharness180.h"

class Z180Zexdoc : public testing::TestWithParam<bool>
{
};

TEST_P(Z180Zexdoc, EveryTestPasses)
{
	flat_machine m(CPU_Z180);
	zex180_machine(m);
	ASSERT_TRUE(zex180_setup(m, GetParam())) << zexdoc_path();
	m.run_until(nullptr, INT64_C(100000000000), 10000000);
	EXPECT_TRUE(m.run_stopped()) << "the exerciser did not finish";
	const std::vector<std::string> lines = zex_lines(m.console);
	ASSERT_EQ(lines.size(), 69u) << m.console;
	for (size_t i = 1; i + 1 < lines.size(); i++)
		EXPECT_TRUE(lines[i].size() > 2 && lines[i].compare(lines[i].size() - 2, 2, "OK") == 0) << lines[i];
	EXPECT_EQ(lines.back(), "Tests complete");
}

INSTANTIATE_TEST_SUITE_P(Mapping, Z180Zexdoc, testing::Values(false, true));
