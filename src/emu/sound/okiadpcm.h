// The OKI 4-bit ADPCM decoding rule shared by the MSM6295, the MSM5205 and the ES8712:
// a difference table built from the step sizes, the index shifts and one decoding step
// on a 12-bit signal.
#pragma once

#include <array>
#include <cstdint>

#include "okiadpcm_tables.h"

// Entry [step * 16 + nibble]: with v the step size, v·bit2 + v/2·bit1 + v/4·bit0 + v/8,
// negative when bit 3 of the nibble is set.
inline constexpr std::array<int32_t, OKI_ADPCM_STEPS * 16> oki_adpcm_difference = []
{
	std::array<int32_t, OKI_ADPCM_STEPS * 16> table{};
	for (int s = 0; s < OKI_ADPCM_STEPS; s++)
		for (int n = 0; n < 16; n++)
		{
			const int32_t v = oki_adpcm_step_size[size_t(s)];
			const int32_t magnitude = v * ((n >> 2) & 1) + (v / 2) * ((n >> 1) & 1) + (v / 4) * (n & 1) + v / 8;
			table[size_t(s * 16 + n)] = (n & 8) ? -magnitude : magnitude;
		}
	return table;
}();

inline constexpr int32_t oki_adpcm_index_shift[8] = { -1, -1, -1, -1, 2, 4, 6, 8 };

// One decoding step: the signal moves by the difference of (step, nibble) and is clamped
// to -2048..2047; the step index moves by the nibble's shift and is clamped to 0..48.
// The step index must already lie in 0..48.
inline void oki_adpcm_decode(int32_t &signal, int32_t &step, int nibble)
{
	signal += oki_adpcm_difference[size_t(step * 16 + (nibble & 15))];
	if (signal > 2047)
		signal = 2047;
	else if (signal < -2048)
		signal = -2048;
	step += oki_adpcm_index_shift[nibble & 7];
	if (step > 48)
		step = 48;
	else if (step < 0)
		step = 0;
}

// A step index read from a save file, brought into the table.
inline int32_t oki_adpcm_valid_step(int32_t step)
{
	return (step < 0) ? 0 : (step > 48) ? 48 : step;
}

// A signal read from a save file, brought into the 12-bit range.
inline int32_t oki_adpcm_valid_signal(int32_t signal)
{
	return (signal < -2048) ? -2048 : (signal > 2047) ? 2047 : signal;
}
