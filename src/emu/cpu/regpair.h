// The 32-bit register cell of the 8-bit Motorola cores: the doubleword d, its low and
// high 16-bit halves w.l and w.h, and the two bytes of the low half, b.l and b.h.
#pragma once

#include <cstdint>

union reg_pair
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	struct { uint8_t h3, h2, h, l; } b;
	struct { uint16_t h, l; } w;
#else
	struct { uint8_t l, h, h2, h3; } b;
	struct { uint16_t l, h; } w;
#endif
	uint32_t d;
};
