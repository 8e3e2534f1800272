// The whole Z80 instruction exerciser (documented flags): every test line must end "OK".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "../zexharness.h"

TEST(Z80Zexdoc, EveryTestPasses)
{
	flat_machine m(CPU_Z80);
	m.start();
	ASSERT_TRUE(zex_setup(m)) << zexdoc_path();

	const auto begin = std::chrono::steady_clock::now();
	const int64_t cycles = m.run_until(nullptr, INT64_C(100000000000), 10000000);
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

	EXPECT_TRUE(m.run_stopped()) << "the exerciser did not finish";
	// a title line, one line per test, then the closing line
	const std::vector<std::string> lines = zex_lines(m.console);
	ASSERT_EQ(lines.size(), 69u) << m.console;
	EXPECT_EQ(lines.front(), "Z80 instruction exerciser");
	for (size_t i = 1; i + 1 < lines.size(); i++)
		EXPECT_TRUE(lines[i].size() > 2 && lines[i].compare(lines[i].size() - 2, 2, "OK") == 0) << lines[i];
	EXPECT_EQ(lines.back(), "Tests complete");
	printf("%s\n%lld cycles in %.1f s\n", m.console.c_str(), (long long)cycles, seconds);
}
