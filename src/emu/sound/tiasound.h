// TIA sound generator: two channels, each a divide-by-N counter clocking a pure tone
// or a polynomial waveform gated by the 5-bit polynomial, with a 4-bit volume. A
// self-contained engine; tiaintf wraps it in a stream.
#pragma once

#include <cstdint>

struct tia_sound_state;

// Null when the generator cannot be allocated.
tia_sound_state *tia_chip_create(int clock, int sample_rate, int gain);
void tia_chip_free(tia_sound_state *chip);
// Registers 0x15-0x1a (AUDC0/1, AUDF0/1, AUDV0/1); other offsets are ignored.
void tia_chip_write(tia_sound_state *chip, int offset, uint8_t data);
void tia_chip_render(tia_sound_state *chip, int32_t *buffer, int length);
