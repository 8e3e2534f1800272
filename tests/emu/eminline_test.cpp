// The 64-bit multiply and divide helpers, bit counting and atomic operations, including
// the operands whose plain C++ forms are undefined.
#include <gtest/gtest.h>

#include <climits>

#include "eminline.h"

namespace {

TEST(Eminline, MultiplyAgainstPlainArithmetic)
{
	const int32_t values[] = { 0, 1, -1, 7, -7, 0x12345678, INT32_MIN, INT32_MAX };
	for (int32_t a : values)
		for (int32_t b : values)
		{
			int64_t product = int64_t(a) * int64_t(b);
			uint64_t uproduct = uint64_t(uint32_t(a)) * uint32_t(b);
			EXPECT_EQ(mul_32x32(a, b), product);
			EXPECT_EQ(mulu_32x32(uint32_t(a), uint32_t(b)), uproduct);
			EXPECT_EQ(mul_32x32_hi(a, b), int32_t(uint64_t(product) >> 32));
			EXPECT_EQ(mulu_32x32_hi(uint32_t(a), uint32_t(b)), uint32_t(uproduct >> 32));
			EXPECT_EQ(mul_32x32_shift(a, b, 7), int32_t(uint32_t(uint64_t(product >> 7))));
			EXPECT_EQ(mulu_32x32_shift(uint32_t(a), uint32_t(b), 7), uint32_t(uproduct >> 7));
		}
}

TEST(Eminline, DivideWithDefinedResultsForEveryOperand)
{
	int32_t rem;
	uint32_t remu;
	EXPECT_EQ(div_64x32(-100, 7), -14);
	EXPECT_EQ(mod_64x32(-100, 7), -2);
	EXPECT_EQ(div_64x32_rem(1000000000000LL, 1000, &rem), 1000000000);
	EXPECT_EQ(rem, 0);
	EXPECT_EQ(divu_64x32_rem(0x100000005ULL, 0x10, &remu), 0x10000000u);
	EXPECT_EQ(remu, 5u);
	EXPECT_EQ(div_32x32_shift(-3, 2, 3), -12);
	EXPECT_EQ(divu_32x32_shift(3, 2, 3), 12u);

	// division by zero gives 0 and keeps the dividend as the remainder
	EXPECT_EQ(div_64x32(5, 0), 0);
	EXPECT_EQ(divu_64x32(5, 0), 0u);
	EXPECT_EQ(div_64x32_rem(-5, 0, &rem), 0);
	EXPECT_EQ(rem, -5);
	EXPECT_EQ(modu_64x32(9, 0), 9u);
	// the one signed quotient that overflows wraps
	EXPECT_EQ(div_64x32_rem(INT64_MIN, -1, &rem), 0);
	EXPECT_EQ(rem, 0);
	EXPECT_EQ(div_64x32(INT32_MIN, -1), INT32_MIN);
}

TEST(Eminline, BitCountsAndAtomics)
{
	EXPECT_EQ(count_leading_zeros(0), 32);
	EXPECT_EQ(count_leading_zeros(0x400000), 9);
	EXPECT_EQ(count_leading_ones(0xffffffffu), 32);
	EXPECT_EQ(count_leading_ones(0xff80ffffu), 9);
	EXPECT_NEAR(recip_approx(100.0f), 0.01f, 0.0001f);

	volatile int32_t word = 5;
	EXPECT_EQ(compare_exchange32(&word, 4, 9), 5);
	EXPECT_EQ(word, 5);
	EXPECT_EQ(compare_exchange32(&word, 5, 9), 5);
	EXPECT_EQ(word, 9);
	EXPECT_EQ(atomic_exchange32(&word, INT32_MAX), 9);
	EXPECT_EQ(atomic_increment32(&word), INT32_MIN);
	EXPECT_EQ(atomic_decrement32(&word), INT32_MAX);
	EXPECT_EQ(atomic_add32(&word, -INT32_MAX), 0);
}

} // namespace
