// Tables shared by the OPL-family engines.
#include "opltables.h"

#include <array>
#include <cmath>
#include <cstring>

#include "fmtables.h"

namespace opltables {

const uint8_t mul_table[16] = { 1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 24, 24, 30, 30 };

const uint32_t sl_table[16] = { 0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 496 };

const int8_t slot_map[32] =
{
	0, 2, 4, 1, 3, 5, -1, -1, 6, 8, 10, 7, 9, 11, -1, -1,
	12, 14, 16, 13, 15, 17, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

const uint32_t ksl_table[128] =
{
	0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
	0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 12, 16, 20, 24, 28, 32,
	0, 0, 0, 0, 0, 12, 20, 28, 32, 40, 44, 48, 52, 56, 60, 64,
	0, 0, 0, 20, 32, 44, 52, 60, 64, 72, 76, 80, 84, 88, 92, 96,
	0, 0, 32, 52, 64, 76, 84, 92, 96, 104, 108, 112, 116, 120, 124, 128,
	0, 32, 64, 84, 96, 108, 116, 124, 128, 136, 140, 144, 148, 152, 156, 160,
	0, 64, 96, 116, 128, 140, 148, 156, 160, 168, 172, 176, 180, 184, 188, 192,
	0, 96, 128, 148, 160, 172, 180, 188, 192, 200, 204, 208, 212, 216, 220, 224,
};

namespace {

struct inc_rows
{
	uint8_t rows[15 * 8];
	inc_rows()
	{
		memcpy(rows, fmtables::eg_increment_table, 13 * 8);
		memset(rows + 13 * 8, 8, 8);
		memset(rows + 14 * 8, 0, 8);
	}
};

constexpr int rate_row(int i) { return i < 16 ? 14 : i < 64 ? (i - 16) & 3 : i < 76 ? i - 64 : 12; }
constexpr int rate_shift(int i) { return (i >= 16 && i < 64) ? 12 - ((i - 16) >> 2) : 0; }

template <typename F>
constexpr std::array<uint8_t, 96> rate_array(F f)
{
	std::array<uint8_t, 96> t{};
	for (int i = 0; i < 96; i++)
		t[size_t(i)] = uint8_t(f(i));
	return t;
}

constexpr auto select_rows = rate_array([](int i) { return rate_row(i) * 8; });
constexpr auto shifts = rate_array(rate_shift);

constexpr std::array<uint8_t, 210> am_array()
{
	std::array<uint8_t, 210> t{};
	size_t n = 7;
	for (int v = 1; v <= 25; v++)
		for (int k = 0; k < 4; k++)
			t[n++] = uint8_t(v);
	for (int k = 0; k < 3; k++)
		t[n++] = 26;
	for (int v = 25; v >= 1; v--)
		for (int k = 0; k < 4; k++)
			t[n++] = uint8_t(v);
	return t;
}

constexpr std::array<int8_t, 128> pm_array()
{
	std::array<int8_t, 128> t{};
	for (int f = 0; f < 8; f++)
		for (int d = 0; d < 2; d++)
		{
			int a = d ? f : f >> 1;
			const int steps[8] = { a, a >> 1, 0, -(a >> 1), -a, -(a >> 1), 0, a >> 1 };
			for (int s = 0; s < 8; s++)
				t[size_t(16 * f + 8 * d + s)] = int8_t(steps[s]);
		}
	return t;
}

constexpr auto am_values = am_array();
constexpr auto pm_values = pm_array();

} // namespace

const uint8_t *eg_inc_table()
{
	static const inc_rows table;
	return table.rows;
}

const uint8_t eg_rate_select_table[96] = {
#define R(i) select_rows[i]
#define R8(i) R(i), R(i + 1), R(i + 2), R(i + 3), R(i + 4), R(i + 5), R(i + 6), R(i + 7)
	R8(0), R8(8), R8(16), R8(24), R8(32), R8(40), R8(48), R8(56), R8(64), R8(72), R8(80), R8(88)
#undef R
};
const uint8_t eg_rate_shift_table[96] = {
#define R(i) shifts[i]
	R8(0), R8(8), R8(16), R8(24), R8(32), R8(40), R8(48), R8(56), R8(64), R8(72), R8(80), R8(88)
#undef R
#undef R8
};

const uint8_t lfo_am_table[210] = {
#define A(i) am_values[i]
#define A10(i) A(i), A(i + 1), A(i + 2), A(i + 3), A(i + 4), A(i + 5), A(i + 6), A(i + 7), A(i + 8), A(i + 9)
	A10(0), A10(10), A10(20), A10(30), A10(40), A10(50), A10(60), A10(70), A10(80), A10(90),
	A10(100), A10(110), A10(120), A10(130), A10(140), A10(150), A10(160), A10(170), A10(180), A10(190), A10(200)
#undef A10
#undef A
};

const int8_t lfo_pm_table[128] = {
#define P(i) pm_values[i]
#define P16(i) P(i), P(i + 1), P(i + 2), P(i + 3), P(i + 4), P(i + 5), P(i + 6), P(i + 7), \
	P(i + 8), P(i + 9), P(i + 10), P(i + 11), P(i + 12), P(i + 13), P(i + 14), P(i + 15)
	P16(0), P16(16), P16(32), P16(48), P16(64), P16(80), P16(96), P16(112)
#undef P16
#undef P
};

void build_level_table(int32_t *table, int rows, int scale, bool complement)
{
	for (int x = 0; x < 256; x++)
	{
		double m = std::floor(65536.0 / std::pow(2.0, (x + 1) / 256.0));
		int n = int(m) >> 4;
		n = (n & 1) ? (n >> 1) + 1 : n >> 1;
		n *= scale;
		for (int i = 0; i < rows; i++)
		{
			table[2 * x + 512 * i] = n >> i;
			table[2 * x + 1 + 512 * i] = complement ? ~(n >> i) : -(n >> i);
		}
	}
}

const uint32_t *full_sine()
{
	// the OPM/OPN sine has the same 1024 entries; it is built once and never changes
	static const bool built = (fmtables::build_level_and_sine(), true);
	(void)built;
	return fmtables::sine_table;
}

} // namespace opltables
