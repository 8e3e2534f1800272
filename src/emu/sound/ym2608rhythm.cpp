// The YM2608's built-in rhythm table: 8192 bytes of ADPCM-A data holding six sounds
// (bass drum, snare, top cymbal, hi-hat, tom, rim shot) at fixed addresses.
//
// PLACEHOLDER: the chip's own samples are not available to this project. The table is
// generated here with the real layout: each sound is a burst of noise whose nibble
// magnitudes fall off toward its end, so the rhythm section makes a percussive sound
// of the right length and rate. Replace the generator with the real bytes when they
// can be supplied.
#include "fm.h"

static constexpr std::array<uint8_t, 8192> build_rhythm_placeholder()
{
	constexpr uint32_t bounds[7] = { 0x0000, 0x01c0, 0x0440, 0x1b80, 0x1d00, 0x1f80, 0x2000 };
	std::array<uint8_t, 8192> rom {};
	uint32_t seed = 0x2608;
	for (int sound = 0; sound < 6; sound++)
	{
		uint32_t first = bounds[sound], length = bounds[sound + 1] - first;
		for (uint32_t i = 0; i < length; i++)
		{
			uint8_t byte = 0;
			for (int half = 0; half < 2; half++)
			{
				seed = seed * 1103515245u + 12345u;
				uint32_t room = 1 + 7 * (length - i) / length;   // 1..8 magnitudes
				uint8_t nibble = uint8_t(((seed >> 16) % room) | ((seed >> 27) & 8));
				byte = uint8_t((byte << 4) | nibble);
			}
			rom[first + i] = byte;
		}
	}
	return rom;
}

constexpr std::array<uint8_t, 8192> ym2608_rhythm_rom = build_rhythm_placeholder();
