// The quick tests of the Z80 instruction exerciser (the whole run is a long test):
// index registers, loads, increments and decrements, block and bit instructions.
#include "zexharness.h"

#include <gtest/gtest.h>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocation hooks: under the sanitizers every allocation is counted.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                                         void (*free_hook)(const volatile void *));
static long allocations;
static void count_malloc(const volatile void *, size_t) { allocations++; }
static void count_free(const volatile void *) {}
#endif

TEST(Z80ZexdocQuick, SelectedTestsPass)
{
	flat_machine m(CPU_Z80);
	m.start();
	ASSERT_TRUE(zex_setup(m)) << zexdoc_path();

	// the tests that take under 0.2 s each (of 67; the full run takes about 100 s)
	std::vector<int> quick = { 8, 59, 62 };
	for (int test = 13; test <= 55; test++)
		if (test != 27 && test != 49 && test != 50)
			quick.push_back(test);
	for (int test = 63; test <= 66; test++)
		quick.push_back(test);
	zex_select(m, quick);

	m.run_until(nullptr, INT64_C(2000000000), 1000000);
	EXPECT_TRUE(m.run_stopped()) << "the exerciser did not finish";
	const std::vector<std::string> lines = zex_lines(m.console);
	ASSERT_EQ(lines.size(), quick.size() + 2) << m.console;
	for (size_t i = 1; i + 1 < lines.size(); i++)
		EXPECT_TRUE(lines[i].size() > 2 && lines[i].compare(lines[i].size() - 2, 2, "OK") == 0) << lines[i];
	EXPECT_EQ(lines.back(), "Tests complete");
}

// The execute loop and the handlers allocate nothing: a slice of the exerciser's first
// test (which prints nothing while it runs) leaves the heap as it was, and under the
// sanitizers makes no allocation at all.
TEST(Z80ZexdocQuick, ExecutionAllocatesNothing)
{
	flat_machine m(CPU_Z80);
	m.start();
	ASSERT_TRUE(zex_setup(m)) << zexdoc_path();
	m.run_cycles(200000);                       // past the title line
	ASSERT_FALSE(m.console.empty());

#if defined(__SANITIZE_ADDRESS__)
	static const int hooked = __sanitizer_install_malloc_and_free_hooks(count_malloc, count_free);
	ASSERT_NE(hooked, 0);
	allocations = 0;
#endif
	const struct mallinfo2 before = mallinfo2();
	for (int slice = 0; slice < 50; slice++)
		m.run_cycles(100000);
	const struct mallinfo2 after = mallinfo2();
	EXPECT_EQ(after.uordblks, before.uordblks);
	EXPECT_EQ(after.hblkhd, before.hblkhd);
#if defined(__SANITIZE_ADDRESS__)
	EXPECT_EQ(allocations, 0);
#endif
	EXPECT_EQ(m.console.find("OK"), std::string::npos) << "still inside the first test";
}
