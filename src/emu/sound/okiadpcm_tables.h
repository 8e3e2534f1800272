// The step sizes of the OKI (Dialogic) 4-bit ADPCM algorithm: floor(16 × 1.1^s) for
// s = 0..48. Every ADPCM decoder of this family builds its difference table from them
// (the OKI players and the Yamaha ADPCM-A unit).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int OKI_ADPCM_STEPS = 49;

inline constexpr std::array<int32_t, OKI_ADPCM_STEPS> oki_adpcm_step_size =
{
	16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66,
	73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307,
	337, 371, 408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411,
	1552
};
