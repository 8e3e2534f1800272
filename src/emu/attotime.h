// Attosecond time: whole seconds plus attoseconds (10^-18 s), saturating at "never".
#pragma once

#include <cstdint>

using attoseconds_t = int64_t;

constexpr attoseconds_t ATTOS_PER_SECOND = 1000000000000000000LL;
constexpr int32_t ATTOTIME_MAX_SECONDS = 1000000000;

struct attotime
{
	int32_t seconds;
	attoseconds_t attoseconds;
};

constexpr attotime ATTOTIME_ZERO = { 0, 0 };
constexpr attotime ATTOTIME_NEVER = { ATTOTIME_MAX_SECONDS, 0 };

// Every time at or beyond ATTOTIME_MAX_SECONDS counts as never.
inline bool attotime_is_never(attotime t)
{
	return t.seconds >= ATTOTIME_MAX_SECONDS;
}

// Attoseconds of a time, clamped to plus or minus one second.
inline attoseconds_t attotime_to_attoseconds(attotime t)
{
	if (t.seconds == 0)
		return t.attoseconds;
	if (t.seconds == -1)
		return t.attoseconds - ATTOS_PER_SECOND;
	if (t.seconds > 0)
		return ATTOS_PER_SECOND;
	return -ATTOS_PER_SECOND;
}

inline attotime attotime_add(attotime a, attotime b)
{
	if (attotime_is_never(a) || attotime_is_never(b))
		return ATTOTIME_NEVER;
	attotime result;
	result.attoseconds = a.attoseconds + b.attoseconds;
	int64_t seconds = int64_t(a.seconds) + b.seconds;
	if (result.attoseconds >= ATTOS_PER_SECOND)
	{
		result.attoseconds -= ATTOS_PER_SECOND;
		seconds++;
	}
	if (seconds >= ATTOTIME_MAX_SECONDS)
		return ATTOTIME_NEVER;
	result.seconds = int32_t(seconds);
	return result;
}

// The count is expected to lie in 0 .. ATTOS_PER_SECOND - 1 (a single carry).
inline attotime attotime_add_attoseconds(attotime t, attoseconds_t attoseconds)
{
	if (attotime_is_never(t))
		return ATTOTIME_NEVER;
	attotime result;
	result.attoseconds = t.attoseconds + attoseconds;
	result.seconds = t.seconds;
	if (result.attoseconds >= ATTOS_PER_SECOND)
	{
		result.attoseconds -= ATTOS_PER_SECOND;
		if (++result.seconds >= ATTOTIME_MAX_SECONDS)
			return ATTOTIME_NEVER;
	}
	return result;
}

// Only the first operand saturates; the result may be negative.
inline attotime attotime_sub(attotime a, attotime b)
{
	if (attotime_is_never(a))
		return ATTOTIME_NEVER;
	attotime result;
	result.attoseconds = a.attoseconds - b.attoseconds;
	int32_t borrow = 0;
	if (result.attoseconds < 0)
	{
		result.attoseconds += ATTOS_PER_SECOND;
		borrow = 1;
	}
	result.seconds = int32_t(int64_t(a.seconds) - b.seconds - borrow);
	return result;
}

// The count is expected to lie in 0 .. ATTOS_PER_SECOND - 1 (a single borrow).
inline attotime attotime_sub_attoseconds(attotime t, attoseconds_t attoseconds)
{
	if (attotime_is_never(t))
		return ATTOTIME_NEVER;
	attotime result;
	result.attoseconds = t.attoseconds - attoseconds;
	result.seconds = t.seconds;
	if (result.attoseconds < 0)
	{
		result.attoseconds += ATTOS_PER_SECOND;
		result.seconds--;
	}
	return result;
}

inline int attotime_compare(attotime a, attotime b)
{
	if (a.seconds != b.seconds)
		return (a.seconds > b.seconds) ? 1 : -1;
	if (a.attoseconds != b.attoseconds)
		return (a.attoseconds > b.attoseconds) ? 1 : -1;
	return 0;
}

// The earlier of two times; ties give a.
inline attotime attotime_min(attotime a, attotime b)
{
	return (attotime_compare(a, b) <= 0) ? a : b;
}

// The later of two times; ties give b.
inline attotime attotime_max(attotime a, attotime b)
{
	return (attotime_compare(a, b) > 0) ? a : b;
}

attotime attotime_mul(attotime t, uint32_t factor);
attotime attotime_div(attotime t, uint32_t divisor);

// Formats into one of 8 rotating static buffers; precision is 0 to 18 fractional digits.
const char *attotime_string(attotime t, int precision);
