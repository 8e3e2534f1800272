// Host ticks and their calibration, sleeping, the exception report and the two-column
// console printer.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>

#include "osdcore.h"
#include "scopedenv.h"

namespace {

// In a fresh process nothing has read the ticks yet: the rate reads 1 until the first
// tick read calibrates it.
TEST(OsdTicksDeathTest, RateIsOneUntilTheFirstRead)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			bool before = osd_get_ticks_per_second() == 1;
			osd_get_ticks();
			bool after = osd_get_ticks_per_second() == 1000000000u;
			exit(before && after ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
	EXPECT_EXIT(
		{
			osd_get_raw_ticks();
			exit(osd_get_ticks_per_second() == 1000000000u ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
	EXPECT_EXIT(
		{
			osd_sleep(0);
			exit(osd_get_ticks_per_second() == 1000000000u ? 0 : 1);
		},
		testing::ExitedWithCode(0), "");
}

TEST(OsdTicks, RiseAtTheStatedRate)
{
	osd_ticks_t start = osd_get_ticks();
	osd_ticks_t persec = osd_get_ticks_per_second();
	timespec pause = { 0, 20000000 };
	nanosleep(&pause, nullptr);
	osd_ticks_t elapsed = osd_get_ticks() - start;
	EXPECT_GE(elapsed, persec / 50);
	EXPECT_LT(elapsed, persec * 5);
	osd_ticks_t raw = osd_get_raw_ticks();
	EXPECT_GE(raw, start + elapsed);
}

// Sleeps end about 2 ms early; 1 ms or less returns at once.
TEST(OsdTicks, SleepEndsTwoMillisecondsEarly)
{
	osd_get_ticks();
	osd_ticks_t persec = osd_get_ticks_per_second();
	struct { osd_ticks_t duration; osd_ticks_t at_least; osd_ticks_t below; } cases[] = {
		{ persec * 15 / 10000, 0, persec / 1000 },            // 1.5 ms: no sleep
		{ persec / 1000, 0, persec / 1000 },                  // 1 ms: no sleep
		{ persec / 100, persec * 8 / 1000, persec * 10 / 1000 }, // 10 ms: 8 ms
		{ persec * 30 / 1000, persec * 28 / 1000, persec * 30 / 1000 },
	};
	for (const auto &c : cases)
	{
		// a loaded machine may stretch any one sleep: the shortest of a few tries tells
		// how long the sleep itself is, while every try must last at least its minimum
		osd_ticks_t shortest = ~osd_ticks_t(0);
		for (int attempt = 0; attempt < 5; attempt++)
		{
			osd_ticks_t start = osd_get_ticks();
			osd_sleep(c.duration);
			osd_ticks_t slept = osd_get_ticks() - start;
			EXPECT_GE(slept, c.at_least) << "duration " << c.duration;
			shortest = std::min(shortest, slept);
		}
		EXPECT_LT(shortest, c.below + persec / 50) << "duration " << c.duration;
		if (c.at_least == 0)
		{
			EXPECT_LT(shortest, persec / 2000) << "duration " << c.duration;
		}
	}
}

TEST(OsdReport, IgnoredExceptionGoesToStandardOutput)
{
	testing::internal::CaptureStdout();
	osd_ignore_exception("Out of timers!");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Ignoring KIVO exception: Out of timers!\n");
}

std::string two_columns(const char *columns, const char *left, const char *right)
{
	scoped_env env("COLUMNS", columns);
	testing::internal::CaptureStdout();
	osd_print_two_columns(left, right);
	return testing::internal::GetCapturedStdout();
}

std::string padded(const std::string &text, size_t width)
{
	return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

TEST(OsdConsole, TwoColumnsSizedFromColumns)
{
	// unset: 79 characters, 31 for the left column and 48 for the right
	EXPECT_EQ(two_columns(nullptr, "-rompath", "path to ROM sets"),
		padded("-rompath", 31) + padded("path to ROM sets", 48) + "\n");
	// COLUMNS 101: width 100, columns 40 and 60
	EXPECT_EQ(two_columns("101", "a", "b"), padded("a", 40) + padded("b", 60) + "\n");
	// below 6: width 5, columns 2 and 3, each holding one and two characters a line
	EXPECT_EQ(two_columns("3", "ab", "cde"),
		padded("a", 2) + padded("cd", 3) + "\n" + padded("b", 2) + padded("e", 3) + "\n");
	EXPECT_EQ(two_columns("6", "x", "y"), padded("x", 2) + padded("y", 3) + "\n");
}

TEST(OsdConsole, TwoColumnsWrapAtSpacesNewlinesOrHard)
{
	// COLUMNS 21: width 20, left column 8 (7 characters a line), right 12 (11 a line)
	std::string out = two_columns("21", "one two three", "alpha\nbeta gamma delta");
	EXPECT_EQ(out,
		padded("one two", 8) + padded("alpha", 12) + "\n" +
		padded("three", 8) + padded("beta gamma", 12) + "\n" +
		padded("", 8) + padded("delta", 12) + "\n");

	// no space inside the limit: a hard break; the spaces after a break are skipped
	out = two_columns("21", "abcdefghij", "");
	EXPECT_EQ(out, padded("abcdefg", 8) + padded("", 12) + "\n" + padded("hij", 8) + padded("", 12) + "\n");
	out = two_columns("21", "ab cdefghijk", "");
	EXPECT_EQ(out, padded("ab", 8) + padded("", 12) + "\n" + padded("cdefghi", 8) + padded("", 12) + "\n" +
		padded("jk", 8) + padded("", 12) + "\n");

	EXPECT_EQ(two_columns("21", "", ""), "");
}

} // namespace
