// Tables shared by the Yamaha FM engines (OPM and OPN): the logarithmic sine and the
// exponential level table that replace multiplications in the operators, and the
// envelope and detune constants the two families have in common.
#pragma once

#include <array>
#include <cstdint>

namespace fmtables {

constexpr int LEVEL_TABLE_SIZE = 13 * 512;   // 13 rows of 256 level pairs
constexpr int SINE_TABLE_SIZE = 1024;
constexpr int ENV_QUIET = 832;               // attenuations from here on are silent

// Row 0: entry 2x = the level of attenuation x, entry 2x + 1 its negation; row i holds
// the same shifted right by i.
extern int32_t level_table[LEVEL_TABLE_SIZE];
// One full wave as attenuation times 2, plus 1 for the negative half.
extern uint32_t sine_table[SINE_TABLE_SIZE];

// Builds both tables; rebuilding gives the same values.
void build_level_and_sine();

// Envelope increments, 19 rows of 8 steps (row 17 is the immediate attack, row 18 no change).
extern const uint8_t eg_increment_table[19 * 8];
// Indexed by a rate in table form plus the key-scaling value: row offset (row × 8) and shift.
extern const std::array<uint8_t, 128> eg_rate_select_table;
extern const std::array<uint8_t, 128> eg_rate_shift_table;
// Detune-1 amounts by DT (0-3) and key code >> 2 (OPM) or key code (OPN).
extern const uint8_t detune_rom[4][32];

constexpr uint8_t EG_ROW_INSTANT = 17 * 8;
constexpr uint8_t EG_ROW_HOLD = 18 * 8;

} // namespace fmtables
