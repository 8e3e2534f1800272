// Packed BCD conversions, decimal adjustment, the Gregorian calendar and random fill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "bcd.h"

namespace {

TEST(Bcd, ConversionsBothWays)
{
	struct { uint32_t dec; uint32_t bcd; } cases[] = {
		{ 0, 0x0 }, { 7, 0x7 }, { 10, 0x10 }, { 59, 0x59 }, { 99, 0x99 }, { 100, 0x100 },
		{ 1999, 0x1999 }, { 12345678, 0x12345678 }, { 99999999, 0x99999999 },
	};
	for (const auto &c : cases)
	{
		EXPECT_EQ(dec_to_bcd(c.dec), c.bcd) << c.dec;
		EXPECT_EQ(bcd_to_dec(c.bcd), c.dec) << std::hex << c.bcd;
	}
	// digits beyond the eighth are dropped
	EXPECT_EQ(dec_to_bcd(123456789), 0x23456789u);
	EXPECT_EQ(dec_to_bcd(4294967295u), 0x94967295u);
	// digits above 9 are taken at face value
	EXPECT_EQ(bcd_to_dec(0x1a), 20u);
	EXPECT_EQ(bcd_to_dec(0xf), 15u);
}

TEST(Bcd, AdjustAfterAddition)
{
	struct { uint32_t in; uint32_t out; } cases[] = {
		{ 0x00, 0x00 }, { 0x09, 0x09 }, { 0x0a, 0x10 }, { 0x0f, 0x15 }, { 0x19 + 0x01, 0x20 },
		{ 0x9a, 0x100 }, { 0xa0, 0x100 }, { 0x45 + 0x38, 0x83 },
		{ 0x99 + 0x99, 0x132 }, // no half-carry is tracked: the low digit 2 stays
		{ 0x20a, 0x210 }, { 0x1a5, 0x205 }, // bits above the two digits are kept and carried into
	};
	for (const auto &c : cases)
		EXPECT_EQ(bcd_adjust(c.in), c.out) << std::hex << c.in;
}

TEST(Gregorian, LeapYearsAndMonthLengths)
{
	struct { int year; int leap; } years[] = {
		{ 1900, 0 }, { 2000, 1 }, { 2004, 1 }, { 2001, 0 }, { 2100, 0 }, { 2400, 1 }, { 1996, 1 },
	};
	for (const auto &y : years)
		EXPECT_EQ(gregorian_is_leap_year(y.year), y.leap) << y.year;

	struct { int month; int year; int days; } months[] = {
		{ 1, 2001, 31 }, { 2, 2000, 29 }, { 2, 1900, 28 }, { 2, 2004, 29 }, { 3, 2001, 31 },
		{ 4, 2001, 30 }, { 6, 2001, 30 }, { 9, 2001, 30 }, { 11, 2001, 30 }, { 12, 2001, 31 },
		{ 13, 2001, 31 }, { 0, 2001, 31 },
	};
	for (const auto &m : months)
		EXPECT_EQ(gregorian_days_in_month(m.month, m.year), m.days) << m.month << "/" << m.year;
}

TEST(FillRandom, FollowsTheGeneratorFromTheLibrarySeed)
{
	// the same library sequence gives the same bytes, computed by the rule
	srand(1234);
	uint32_t seed = (uint32_t(rand()) << 15) ^ uint32_t(rand());
	uint8_t expected[64];
	for (uint8_t &b : expected)
	{
		seed = seed * 214013u + 2531011u;
		b = uint8_t(seed >> 16);
	}

	srand(1234);
	uint8_t buffer[66];
	memset(buffer, 0xee, sizeof(buffer));
	fill_random(buffer + 1, 64);
	EXPECT_EQ(memcmp(buffer + 1, expected, 64), 0);
	EXPECT_EQ(buffer[0], 0xee);
	EXPECT_EQ(buffer[65], 0xee);
}

} // namespace
