// Tables shared by the Yamaha FM engines.
#include "fmtables.h"

#include <cmath>
#include <numbers>

namespace fmtables {

int32_t level_table[LEVEL_TABLE_SIZE];
uint32_t sine_table[SINE_TABLE_SIZE];

void build_level_and_sine()
{
	for (int x = 0; x < 256; x++)
	{
		// 2^-((x + 1) / 256), 16 bits, rounded to 12 and placed as a 13-bit value
		double m = std::floor(65536.0 / std::pow(2.0, (x + 1) * 0.03125 * 0.125));
		int n = int(m);
		n = (n & 16) ? (n >> 5) + 1 : (n >> 5);
		n *= 4;
		for (int i = 0; i < 13; i++)
		{
			level_table[i * 512 + 2 * x] = n >> i;
			level_table[i * 512 + 2 * x + 1] = -(n >> i);
		}
	}

	for (int k = 0; k < SINE_TABLE_SIZE; k++)
	{
		double m = std::sin((2 * k + 1) * std::numbers::pi * 0.0009765625);
		double o = (m > 0.0) ? std::log(1.0 / m) * 8.0 / std::log(2.0) : std::log(-1.0 / m) * 8.0 / std::log(2.0);
		o = o * 32.0;
		int n = int(o + o);
		n = (n & 1) ? (n >> 1) + 1 : (n >> 1);
		sine_table[k] = uint32_t(n * 2 + ((m >= 0.0) ? 0 : 1));
	}
}

const uint8_t eg_increment_table[19 * 8] =
{
	0, 1, 0, 1, 0, 1, 0, 1,   0, 1, 0, 1, 1, 1, 0, 1,   0, 1, 1, 1, 0, 1, 1, 1,   0, 1, 1, 1, 1, 1, 1, 1,
	1, 1, 1, 1, 1, 1, 1, 1,   1, 1, 1, 2, 1, 1, 1, 2,   1, 2, 1, 2, 1, 2, 1, 2,   1, 2, 2, 2, 1, 2, 2, 2,
	2, 2, 2, 2, 2, 2, 2, 2,   2, 2, 2, 4, 2, 2, 2, 4,   2, 4, 2, 4, 2, 4, 2, 4,   2, 4, 4, 4, 2, 4, 4, 4,
	4, 4, 4, 4, 4, 4, 4, 4,   4, 4, 4, 8, 4, 4, 4, 8,   4, 8, 4, 8, 4, 8, 4, 8,   4, 8, 8, 8, 4, 8, 8, 8,
	8, 8, 8, 8, 8, 8, 8, 8,   16, 16, 16, 16, 16, 16, 16, 16,   0, 0, 0, 0, 0, 0, 0, 0,
};

// Rates 0-31 hold; 32-79 cycle through rows 0-3 with shifts 11 down to 0; 80-91 are
// rows 4-15; 92 and up row 16.
static constexpr int rate_row(int i)
{
	return (i < 32) ? 18 : (i < 80) ? (i - 32) % 4 : (i < 92) ? i - 76 : 16;
}

static constexpr int rate_shift(int i)
{
	return (i >= 32 && i < 80) ? 11 - (i - 32) / 4 : 0;
}

template <typename F>
static constexpr std::array<uint8_t, 128> rate_table(F f)
{
	std::array<uint8_t, 128> t{};
	for (int i = 0; i < 128; i++)
		t[size_t(i)] = uint8_t(f(i));
	return t;
}

const std::array<uint8_t, 128> eg_rate_select_table = rate_table([](int i) { return rate_row(i) * 8; });
const std::array<uint8_t, 128> eg_rate_shift_table = rate_table(rate_shift);

const uint8_t detune_rom[4][32] =
{
	{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
	{ 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 8, 8 },
	{ 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 16, 16, 16 },
	{ 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 20, 22, 22, 22, 22 },
};

} // namespace fmtables
