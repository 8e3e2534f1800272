// Attosecond arithmetic: saturation at never, carries and borrows, base-10^9
// multiplication and division with rounding, and text formatting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "attotime.h"

namespace {

constexpr attotime make_time(int32_t seconds, attoseconds_t attoseconds)
{
	return attotime{ seconds, attoseconds };
}

constexpr attoseconds_t SIXTIETH = ATTOS_PER_SECOND / 60;

void expect_time(attotime actual, attotime expected, const char *what)
{
	EXPECT_EQ(actual.seconds, expected.seconds) << what;
	EXPECT_EQ(actual.attoseconds, expected.attoseconds) << what;
}

TEST(AttotimeTest, Constants)
{
	EXPECT_EQ(ATTOS_PER_SECOND, 1000000000000000000LL);
	expect_time(ATTOTIME_NEVER, make_time(1000000000, 0), "never");
	EXPECT_EQ(SIXTIETH, 16666666666666666LL);
}

struct binary_case
{
	const char *what;
	attotime a, b, expected;
};

TEST(AttotimeTest, Add)
{
	const binary_case cases[] = {
		{ "carry into seconds", make_time(0, ATTOS_PER_SECOND - 1), make_time(0, 1), make_time(1, 0) },
		{ "carry with seconds", make_time(2, ATTOS_PER_SECOND / 2), make_time(3, ATTOS_PER_SECOND / 2 + 7), make_time(6, 7) },
		{ "reaching never", make_time(999999999, 0), make_time(1, 0), ATTOTIME_NEVER },
		{ "carry reaching never", make_time(999999999, ATTOS_PER_SECOND - 1), make_time(0, 1), ATTOTIME_NEVER },
		{ "never + x", ATTOTIME_NEVER, make_time(0, 5), ATTOTIME_NEVER },
		{ "x + never", make_time(3, 5), ATTOTIME_NEVER, ATTOTIME_NEVER },
		{ "beyond never counts as never", make_time(1500000000, 0), make_time(0, 1), ATTOTIME_NEVER },
		{ "negative plus positive", make_time(-1, ATTOS_PER_SECOND / 2), make_time(1, 0), make_time(0, ATTOS_PER_SECOND / 2) },
	};
	for (const binary_case &c : cases)
		expect_time(attotime_add(c.a, c.b), c.expected, c.what);
}

TEST(AttotimeTest, AddAttoseconds)
{
	expect_time(attotime_add_attoseconds(make_time(0, ATTOS_PER_SECOND - 1), 1), make_time(1, 0), "carry");
	expect_time(attotime_add_attoseconds(make_time(4, 10), 20), make_time(4, 30), "no carry");
	expect_time(attotime_add_attoseconds(make_time(999999999, ATTOS_PER_SECOND - 1), 1), ATTOTIME_NEVER, "carry to never");
	expect_time(attotime_add_attoseconds(ATTOTIME_NEVER, 1), ATTOTIME_NEVER, "never");
}

TEST(AttotimeTest, Subtract)
{
	const binary_case cases[] = {
		{ "never - 5 s", ATTOTIME_NEVER, make_time(5, 0), ATTOTIME_NEVER },
		{ "5 s - never is not saturated", make_time(5, 0), ATTOTIME_NEVER, make_time(5 - 1000000000, 0) },
		{ "1 s - 1.5 s", make_time(1, 0), make_time(1, ATTOS_PER_SECOND / 2), make_time(-1, ATTOS_PER_SECOND / 2) },
		{ "borrow", make_time(3, 1), make_time(0, 2), make_time(2, ATTOS_PER_SECOND - 1) },
		{ "equal times", make_time(7, 99), make_time(7, 99), ATTOTIME_ZERO },
	};
	for (const binary_case &c : cases)
		expect_time(attotime_sub(c.a, c.b), c.expected, c.what);

	expect_time(attotime_sub_attoseconds(make_time(1, 0), ATTOS_PER_SECOND / 2), make_time(0, ATTOS_PER_SECOND / 2), "borrow");
	expect_time(attotime_sub_attoseconds(make_time(0, 0), 1), make_time(-1, ATTOS_PER_SECOND - 1), "below zero");
	expect_time(attotime_sub_attoseconds(ATTOTIME_NEVER, 1), ATTOTIME_NEVER, "never");
}

TEST(AttotimeTest, ToAttosecondsClampsToOneSecond)
{
	const struct
	{
		attotime t;
		attoseconds_t expected;
	} cases[] = {
		{ make_time(0, 12345), 12345 },
		{ attotime_sub(make_time(1, 0), make_time(1, ATTOS_PER_SECOND / 2)), -500000000000000000LL },
		{ make_time(3, 0), ATTOS_PER_SECOND },
		{ make_time(1, 5), ATTOS_PER_SECOND },
		{ make_time(-3, 0), -ATTOS_PER_SECOND },
		{ make_time(-2, ATTOS_PER_SECOND - 1), -ATTOS_PER_SECOND },
	};
	for (const auto &c : cases)
		EXPECT_EQ(attotime_to_attoseconds(c.t), c.expected) << c.t.seconds << "/" << c.t.attoseconds;
}

TEST(AttotimeTest, CompareMinMax)
{
	attotime early = make_time(1, 5);
	attotime late = make_time(1, 6);
	attotime later = make_time(2, 0);
	EXPECT_EQ(attotime_compare(early, late), -1);
	EXPECT_EQ(attotime_compare(late, early), 1);
	EXPECT_EQ(attotime_compare(late, later), -1);
	EXPECT_EQ(attotime_compare(make_time(-1, 9), make_time(0, 0)), -1);
	EXPECT_EQ(attotime_compare(early, make_time(1, 5)), 0);

	expect_time(attotime_min(late, early), early, "min");
	expect_time(attotime_max(early, later), later, "max");
	EXPECT_EQ(attotime_compare(attotime_min(ATTOTIME_NEVER, later), later), 0);
}

TEST(AttotimeTest, Multiply)
{
	const struct
	{
		const char *what;
		attotime t;
		uint32_t factor;
		attotime expected;
	} cases[] = {
		{ "1/60 s by 60 is not rounded", make_time(0, SIXTIETH), 60, make_time(0, 999999999999999960LL) },
		{ "600,000,000 s by 2", make_time(600000000, 0), 2, ATTOTIME_NEVER },
		{ "by 0", make_time(5, 123), 0, ATTOTIME_ZERO },
		{ "never", ATTOTIME_NEVER, 1, ATTOTIME_NEVER },
		{ "carry through both digits", make_time(1, 999999999999999999LL), 3, make_time(5, 999999999999999997LL) },
		{ "seconds beyond 32 bits", make_time(4, 0), 0x80000000u, ATTOTIME_NEVER },
		{ "largest factor", make_time(0, 1), 0xffffffffu, make_time(0, 4294967295LL) },
		{ "negative time", make_time(-1, ATTOS_PER_SECOND / 2), 2, make_time(-1, 0) },
	};
	for (const auto &c : cases)
		expect_time(attotime_mul(c.t, c.factor), c.expected, c.what);
}

TEST(AttotimeTest, Divide)
{
	const struct
	{
		const char *what;
		attotime t;
		uint32_t divisor;
		attotime expected;
	} cases[] = {
		{ "1 s by 3 rounds up a remainder of 1", make_time(1, 0), 3, make_time(0, 333333333333333334LL) },
		{ "1 attosecond by 4 rounds down", make_time(0, 1), 4, make_time(0, 0) },
		{ "2 attoseconds by 4 rounds up", make_time(0, 2), 4, make_time(0, 1) },
		{ "by 0 is unchanged", make_time(7, 77), 0, make_time(7, 77) },
		{ "by 1 is unchanged", make_time(7, 77), 1, make_time(7, 77) },
		{ "never", ATTOTIME_NEVER, 3, ATTOTIME_NEVER },
		{ "remainder carried down from seconds", make_time(3, 0), 2, make_time(1, ATTOS_PER_SECOND / 2) },
		{ "negative time", make_time(-1, 0), 2, make_time(-1, ATTOS_PER_SECOND / 2) },
		{ "exact division", make_time(0, SIXTIETH * 60), 60, make_time(0, SIXTIETH) },
	};
	for (const auto &c : cases)
		expect_time(attotime_div(c.t, c.divisor), c.expected, c.what);

	// a quotient that rounds up to a whole second carries
	expect_time(attotime_div(make_time(1, ATTOS_PER_SECOND - 2), 2), make_time(0, ATTOS_PER_SECOND - 1), "half");
	expect_time(attotime_div(make_time(1, ATTOS_PER_SECOND - 1), 2), make_time(1, 0), "round to a second");
}

TEST(AttotimeTest, StringPrecision)
{
	const struct
	{
		attotime t;
		int precision;
		const char *expected;
	} cases[] = {
		{ make_time(1, ATTOS_PER_SECOND / 2), 3, "1.500" },
		{ make_time(1, ATTOS_PER_SECOND / 2), 9, "1.500000000" },
		{ make_time(1, ATTOS_PER_SECOND / 2), 0, "1" },
		{ make_time(0, ATTOS_PER_SECOND / 1000), 3, "0.001" },
		{ make_time(2, 123456789012345678LL), 12, "2.123456789012" },
		{ make_time(2, 123456789012345678LL), 18, "2.123456789012345678" },
		{ make_time(0, 999999999999999999LL), 1, "0.9" },
		{ make_time(0, 5), 18, "0.000000000000000005" },
	};
	for (const auto &c : cases)
		EXPECT_STREQ(attotime_string(c.t, c.precision), c.expected);
}

TEST(AttotimeTest, StringBuffersRotateThroughEight)
{
	const char *first = attotime_string(make_time(1, 0), 0);
	std::string kept = first;
	for (int i = 2; i <= 8; i++)
	{
		const char *text = attotime_string(make_time(i, 0), 0);
		EXPECT_NE(text, first);
	}
	EXPECT_EQ(kept, first) << "the first buffer survives seven more calls";
	EXPECT_EQ(attotime_string(make_time(9, 0), 0), first) << "the ninth call reuses the first buffer";
	EXPECT_STREQ(first, "9");
}

} // namespace
