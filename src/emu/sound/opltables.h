// Tables shared by the OPL-family engines (OPL, OPL3 and OPLL): the constant envelope,
// key-scale, multiple and LFO tables, the run-time level and sine tables, and the
// phase rules of the rhythm instruments, which all three engines play alike.
#pragma once

#include <cstdint>

namespace opltables {

extern const uint8_t mul_table[16];
// OPL/OPL3: 16·SL, SL 15 = 496.
extern const uint32_t sl_table[16];
// Register number & 0x1F → channel × 2 + operator, −1 = no operator.
extern const int8_t slot_map[32];
// OPL/OPL3 key-scale levels by block × 16 + F-number bits 9-6.
extern const uint32_t ksl_table[128];
// 15 rows × 8 steps: rows 0-12 as the OPM/OPN engines, row 13 the instant attack, row 14 none.
extern const uint8_t *eg_inc_table();
constexpr uint8_t EG_ROW_INSTANT = 13 * 8;
constexpr uint8_t EG_ROW_HOLD = 14 * 8;
// OPL/OPL3 rate tables, indexed by rate + rate_key (0..95).
extern const uint8_t eg_rate_select_table[96];
extern const uint8_t eg_rate_shift_table[96];
extern const uint8_t lfo_am_table[210];
// OPL/OPL3: by lfo_pm_index (step | depth bit 3) + 16 × F-number bits 9-7.
extern const int8_t lfo_pm_table[128];

// A log-to-linear level table: `rows` rows of 512 from the 12-bit levels scaled by
// `scale`; negatives are negations, or complements when `complement` is set.
void build_level_table(int32_t *table, int rows, int scale, bool complement);
// The full sine as attenuation × 2 plus the sign bit (1024 entries).
const uint32_t *full_sine();

// Rate pair (shift, row × 8) for a rate index, with the instant attack from `instant_from` on.
struct eg_rate
{
	uint8_t shift;
	uint8_t select;
};
inline eg_rate opl_rate(uint32_t index, uint32_t instant_from = 96)
{
	if (index >= instant_from)
		return { 0, EG_ROW_INSTANT };
	if (index > 95)
		index = 95;
	return { eg_rate_shift_table[index], eg_rate_select_table[index] };
}

// Noise shift register: n steps.
inline void noise_advance(uint32_t &rng, uint32_t &noise_p, uint32_t step)
{
	noise_p += step;
	uint32_t n = noise_p >> 16;
	noise_p &= 0xffff;
	while (n--)
	{
		if (rng & 1)
			rng ^= 0x800302;
		rng >>= 1;
	}
}

// Rhythm phases from channel 7 operator 1 (c7) and channel 8 operator 2 (c8) phase indexes.
inline bool rhythm_r1(uint32_t c7) { return (((c7 >> 2) ^ (c7 >> 7)) & 1) | ((c7 >> 3) & 1); }
inline bool rhythm_r2(uint32_t c8) { return ((c8 >> 3) ^ (c8 >> 5)) & 1; }
inline uint32_t high_hat_phase(bool r1, bool r2, uint32_t noise)
{
	uint32_t phase = r1 ? 0x234 : 0xd0;
	if (r2)
		phase = 0x234;
	if (noise)
		phase = (phase & 0x200) ? 0x2d0 : 0x34;
	return phase;
}
inline uint32_t snare_phase(uint32_t c7, uint32_t noise)
{
	return (((c7 >> 8) & 1) ? 0x200 : 0x100) ^ (noise ? 0x100 : 0);
}
inline uint32_t cymbal_phase(bool r1, bool r2) { return (r1 || r2) ? 0x300 : 0x100; }

} // namespace opltables
