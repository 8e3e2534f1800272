// Shared pieces of the Konami wavetable chips.
#include "wavetable.h"

void wavetable_mixer_build(int16_t *table, int half, int divisor)
{
	int16_t *centre = table + half;
	for (int i = 0; i < half; i++)
	{
		int value = i * 128 / divisor;
		if (value > 32767)
			value = 32767;
		centre[i] = int16_t(value);
		centre[-i] = int16_t(-value);
	}
	centre[-half] = int16_t(-centre[half - 1]);
}
