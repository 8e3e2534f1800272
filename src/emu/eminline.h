// 64-bit multiply and divide helpers, bit counting and atomic operations that CPU cores
// use. Divisions by zero give 0 (and a remainder of the dividend's low 32 bits); results
// that do not fit 32 bits are truncated to their low 32 bits.
#pragma once

#include <bit>
#include <cstdint>

inline int64_t mul_32x32(int32_t a, int32_t b) { return int64_t(a) * int64_t(b); }
inline uint64_t mulu_32x32(uint32_t a, uint32_t b) { return uint64_t(a) * uint64_t(b); }
inline int32_t mul_32x32_hi(int32_t a, int32_t b) { return int32_t(uint32_t(uint64_t(mul_32x32(a, b)) >> 32)); }
inline uint32_t mulu_32x32_hi(uint32_t a, uint32_t b) { return uint32_t(mulu_32x32(a, b) >> 32); }
inline int32_t mul_32x32_shift(int32_t a, int32_t b, uint8_t shift) { return int32_t(uint32_t(uint64_t(mul_32x32(a, b) >> (shift & 63)))); }
inline uint32_t mulu_32x32_shift(uint32_t a, uint32_t b, uint8_t shift) { return uint32_t(mulu_32x32(a, b) >> (shift & 63)); }

// Signed quotient and remainder with a defined result for every operand pair.
inline int64_t div_64x64_checked(int64_t a, int64_t b, int64_t *rem)
{
	if (b == 0)
	{
		*rem = a;
		return 0;
	}
	if (b == -1)
	{
		*rem = 0;
		return int64_t(0 - uint64_t(a));
	}
	*rem = a % b;
	return a / b;
}

inline int32_t div_64x32(int64_t a, int32_t b) { int64_t rem; return int32_t(uint32_t(uint64_t(div_64x64_checked(a, b, &rem)))); }
inline uint32_t divu_64x32(uint64_t a, uint32_t b) { return (b != 0) ? uint32_t(a / b) : 0; }
inline int32_t div_64x32_rem(int64_t a, int32_t b, int32_t *remainder)
{
	int64_t rem;
	int32_t quotient = int32_t(uint32_t(uint64_t(div_64x64_checked(a, b, &rem))));
	*remainder = int32_t(uint32_t(uint64_t(rem)));
	return quotient;
}
inline uint32_t divu_64x32_rem(uint64_t a, uint32_t b, uint32_t *remainder)
{
	if (b == 0)
	{
		*remainder = uint32_t(a);
		return 0;
	}
	*remainder = uint32_t(a % b);
	return uint32_t(a / b);
}
inline int32_t mod_64x32(int64_t a, int32_t b) { int32_t rem; div_64x32_rem(a, b, &rem); return rem; }
inline uint32_t modu_64x32(uint64_t a, uint32_t b) { uint32_t rem; divu_64x32_rem(a, b, &rem); return rem; }
inline int32_t div_32x32_shift(int32_t a, int32_t b, uint8_t shift) { return div_64x32(int64_t(uint64_t(int64_t(a)) << (shift & 31)), b); }
inline uint32_t divu_32x32_shift(uint32_t a, uint32_t b, uint8_t shift) { return divu_64x32(uint64_t(a) << (shift & 31), b); }

inline float recip_approx(float value) { return 1.0f / value; }

inline uint8_t count_leading_zeros(uint32_t value) { return uint8_t(std::countl_zero(value)); }
inline uint8_t count_leading_ones(uint32_t value) { return uint8_t(std::countl_one(value)); }

// Atomic operations on 32-bit words: the compare-exchange and the exchange return the
// old value, the additions the new one.
inline int32_t compare_exchange32(volatile int32_t *ptr, int32_t compare, int32_t exchange)
{
	__atomic_compare_exchange_n(ptr, &compare, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
	return compare;
}
inline int32_t atomic_exchange32(volatile int32_t *ptr, int32_t exchange) { return __atomic_exchange_n(ptr, exchange, __ATOMIC_SEQ_CST); }
inline int32_t atomic_add32(volatile int32_t *ptr, int32_t delta) { return __atomic_add_fetch(ptr, delta, __ATOMIC_SEQ_CST); }
inline int32_t atomic_increment32(volatile int32_t *ptr) { return atomic_add32(ptr, 1); }
inline int32_t atomic_decrement32(volatile int32_t *ptr) { return atomic_add32(ptr, -1); }
