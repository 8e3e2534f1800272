// What the linear-predictive speech chips share: the TI chirp excitation and the
// ten-stage lattice filter, with the TI chips' 12-bit output wrap and clip.
#pragma once

#include <cstdint>

// Voiced excitation of the TI synthesizers: 41 values, then ten zeros.
inline constexpr int8_t lpc_chirp_table[51] =
{
	0, 42, -44, 50, -78, 18, 37, 20, 2, -31, -59, 2, 95, 90, 5, 15, 38, -4, -91, -91,
	-42, -35, -36, -4, 37, 43, 34, 33, 15, -1, -8, -18, -19, -17, -9, -10, -6, 0, 3, 2, 1,
	0, 0, 0, 0, 0, 0, 0, 0, 0, 0
};

// One sample through the lattice: u[10] holds the excitation on entry, u[0] the result
// on return. Products are taken in 64 bits so that no coefficient and state make the
// host overflow; divisions truncate toward zero.
template<typename K, typename X>
inline void lpc_lattice(const K *k, int32_t *u, X *x)
{
	for (int i = 9; i >= 0; i--)
		u[i] = int32_t(u[i + 1] - (int64_t(k[i]) * x[i]) / 32768);
	for (int i = 9; i >= 1; i--)
		x[i] = X(x[i - 1] + (int64_t(k[i - 1]) * u[i - 1]) / 32768);
	x[0] = X(u[0]);
}

// The TI chips' output stage: values past the 12-bit range wrap, then anything past
// the 10-bit range clips; the rest is scaled to 16 bits.
inline int32_t lpc_ti_output(int32_t c, void (*report)(const char *) = nullptr)
{
	if (c > 2047)
		c = c - 4095;
	else if (c < -2048)
		c = -1 - c;
	if (c > 511)
	{
		if (report)
			report("cliptemp > 511\n");
		return 0x7f00;
	}
	if (c < -512)
	{
		if (report)
			report("cliptemp < -512\n");
		return -0x8000;
	}
	return c * 64;
}
