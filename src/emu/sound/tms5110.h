// TMS5110 chip core: the 64-bit FIFO fed by the M0 callback, the command latch and
// the synthesizer; used by the TMS5110 sound interface (5110intf) and the M58817.
#pragma once

#include <cstdint>

struct tms5110_state;

// The core registers its save-state items under the given module and instance.
tms5110_state *tms5110_create(const char *module, int index);
void tms5110_destroy(tms5110_state *chip);
void tms5110_reset_chip(tms5110_state *chip);
void tms5110_set_M0_callback(tms5110_state *chip, int (*func)());

void tms5110_CTL_set(tms5110_state *chip, int data);
void tms5110_PDC_set(tms5110_state *chip, int data);
int tms5110_status_read(tms5110_state *chip);
int tms5110_ready_read(tms5110_state *chip);

void tms5110_process(tms5110_state *chip, int16_t *buffer, unsigned int size);

// Renders length samples of a core into a 32-bit stream buffer (chunks of 10,000).
void tms5110_render(tms5110_state *chip, int32_t *buffer, int length);
