// Sound latches: four latches that carry bytes or words from one CPU to another, each
// write delivered through a zero-delay timer so that every CPU sees it in time order.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;

// Clears the latches and registers them for save states; called at every run's init.
void soundlatch_setup();

WRITE8_HANDLER(soundlatch_w);
WRITE8_HANDLER(soundlatch2_w);
WRITE8_HANDLER(soundlatch3_w);
WRITE8_HANDLER(soundlatch4_w);

WRITE16_HANDLER(soundlatch_word_w);
WRITE16_HANDLER(soundlatch2_word_w);
WRITE16_HANDLER(soundlatch3_word_w);
WRITE16_HANDLER(soundlatch4_word_w);

READ8_HANDLER(soundlatch_r);
READ8_HANDLER(soundlatch2_r);
READ8_HANDLER(soundlatch3_r);
READ8_HANDLER(soundlatch4_r);

READ16_HANDLER(soundlatch_word_r);
READ16_HANDLER(soundlatch2_word_r);
READ16_HANDLER(soundlatch3_word_r);
READ16_HANDLER(soundlatch4_word_r);

// Store the cleared value at once, without a timer.
WRITE8_HANDLER(soundlatch_clear_w);
WRITE8_HANDLER(soundlatch2_clear_w);
WRITE8_HANDLER(soundlatch3_clear_w);
WRITE8_HANDLER(soundlatch4_clear_w);

// The value the clear handlers store; only at init time.
void soundlatch_setclearedvalue(int value);

// Performs one scheduled write: bits 0-7 of the parameter the latch, bits 8 up the value.
void latch_callback(running_machine *machine, void *ptr, int32_t param);
