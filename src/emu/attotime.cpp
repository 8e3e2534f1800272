// Attosecond time: multiplication, division and formatting. Multiplication and
// division work in base 10^9 so that every intermediate fits in 64 bits.
#include "attotime.h"

#include <cstdio>

namespace {

constexpr int64_t ATTOS_PER_SECOND_SQRT = 1000000000LL;

constexpr int ATTOTIME_STRING_BUFFERS = 8;
constexpr int ATTOTIME_STRING_LENGTH = 30;

char string_buffers[ATTOTIME_STRING_BUFFERS][ATTOTIME_STRING_LENGTH];
int string_index;

int64_t power_of_ten(int exponent)
{
	int64_t result = 1;
	while (exponent-- > 0)
		result *= 10;
	return result;
}

} // namespace

attotime attotime_mul(attotime t, uint32_t factor)
{
	if (attotime_is_never(t))
		return ATTOTIME_NEVER;
	if (factor == 0)
		return ATTOTIME_ZERO;

	// split the fraction into two base-10^9 digits and multiply digit by digit
	int64_t high = t.attoseconds / ATTOS_PER_SECOND_SQRT;
	int64_t low = t.attoseconds % ATTOS_PER_SECOND_SQRT;

	int64_t temp = low * factor;
	int64_t new_low = temp % ATTOS_PER_SECOND_SQRT;
	int64_t carry = temp / ATTOS_PER_SECOND_SQRT;

	temp = high * factor + carry;
	int64_t new_high = temp % ATTOS_PER_SECOND_SQRT;
	carry = temp / ATTOS_PER_SECOND_SQRT;

	temp = int64_t(t.seconds) * factor + carry;
	if (temp < INT32_MIN || temp > INT32_MAX || temp >= ATTOTIME_MAX_SECONDS)
		return ATTOTIME_NEVER;

	attotime result;
	result.seconds = int32_t(temp);
	result.attoseconds = new_high * ATTOS_PER_SECOND_SQRT + new_low;
	return result;
}

attotime attotime_div(attotime t, uint32_t divisor)
{
	if (attotime_is_never(t))
		return ATTOTIME_NEVER;
	if (divisor == 0)
		return t;

	// long division over the digits seconds, high and low; seconds are divided with
	// flooring so that the remainder carried down is never negative
	int64_t seconds = t.seconds / int64_t(divisor);
	int64_t remainder = t.seconds % int64_t(divisor);
	if (remainder < 0)
	{
		remainder += divisor;
		seconds--;
	}

	int64_t high = t.attoseconds / ATTOS_PER_SECOND_SQRT;
	int64_t low = t.attoseconds % ATTOS_PER_SECOND_SQRT;

	int64_t temp = remainder * ATTOS_PER_SECOND_SQRT + high;
	int64_t new_high = temp / divisor;
	remainder = temp % divisor;

	temp = remainder * ATTOS_PER_SECOND_SQRT + low;
	int64_t new_low = temp / divisor;
	remainder = temp % divisor;

	attotime result;
	result.seconds = int32_t(seconds);
	result.attoseconds = new_high * ATTOS_PER_SECOND_SQRT + new_low;

	// round up from half the divisor (rounded down); an exact quotient stays as it is
	if (remainder != 0 && remainder >= divisor / 2)
	{
		if (++result.attoseconds >= ATTOS_PER_SECOND)
		{
			result.attoseconds = 0;
			result.seconds++;
		}
	}
	return result;
}

const char *attotime_string(attotime t, int precision)
{
	char *buffer = string_buffers[string_index];
	string_index = (string_index + 1) % ATTOTIME_STRING_BUFFERS;

	if (precision < 0)
		precision = 0;
	if (precision > 18)
		precision = 18;

	if (precision == 0)
		snprintf(buffer, ATTOTIME_STRING_LENGTH, "%d", t.seconds);
	else if (precision <= 9)
		snprintf(buffer, ATTOTIME_STRING_LENGTH, "%d.%0*d", t.seconds, precision,
		         int(t.attoseconds / power_of_ten(18 - precision)));
	else
		snprintf(buffer, ATTOTIME_STRING_LENGTH, "%d.%09d%0*d", t.seconds,
		         int(t.attoseconds / ATTOS_PER_SECOND_SQRT), precision - 9,
		         int((t.attoseconds % ATTOS_PER_SECOND_SQRT) / power_of_ten(18 - precision)));
	return buffer;
}
