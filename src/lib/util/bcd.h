// Packed BCD conversions, decimal adjustment, the Gregorian calendar rules and random
// fill, for emulated clock chips and boards that count in BCD.
#pragma once

#include <cstdint>

// Decimal digits of the value, least significant in bits 0-3; digits beyond the eighth
// are dropped.
uint32_t dec_to_bcd(uint32_t value);
// Digits above 9 are not checked.
uint32_t bcd_to_dec(uint32_t bcd);
// Decimal adjustment after adding two packed BCD bytes; a carry out sets bit 8.
uint32_t bcd_adjust(uint32_t value);

int gregorian_is_leap_year(int year);
// Month 1-12; any other number gives 31.
int gregorian_days_in_month(int month, int year);

void fill_random(uint8_t *dst, int length);
