// Packed BCD and calendar routines.
#include "bcd.h"

#include <cstdlib>

uint32_t dec_to_bcd(uint32_t value)
{
	uint32_t result = 0;
	for (int shift = 0; shift < 32 && value != 0; shift += 4)
	{
		result |= (value % 10) << shift;
		value /= 10;
	}
	return result;
}

uint32_t bcd_to_dec(uint32_t bcd)
{
	uint32_t result = 0;
	uint32_t scale = 1;
	for (;;)
	{
		result += (bcd & 0x0f) * scale;
		if (bcd <= 0x0f)
			break;
		bcd >>= 4;
		scale *= 10;
	}
	return result;
}

uint32_t bcd_adjust(uint32_t value)
{
	if ((value & 0x0f) >= 0x0a)
		value += 0x06;
	if ((value & 0xf0) >= 0xa0)
		value += 0x60;
	return value;
}

int gregorian_is_leap_year(int year)
{
	if (year % 100 != 0)
		return (year % 4 == 0) ? 1 : 0;
	return (year % 400 == 0) ? 1 : 0;
}

int gregorian_days_in_month(int month, int year)
{
	switch (month)
	{
		case 2:
			return 28 + gregorian_is_leap_year(year);
		case 4:
		case 6:
		case 9:
		case 11:
			return 30;
		default:
			return 31;
	}
}

void fill_random(uint8_t *dst, int length)
{
	uint32_t seed = (uint32_t(rand()) << 15) ^ uint32_t(rand());
	for (int i = 0; i < length; i++)
	{
		seed = seed * 214013u + 2531011u;
		dst[i] = uint8_t(seed >> 16);
	}
}
