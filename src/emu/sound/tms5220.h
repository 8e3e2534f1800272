// TMS5220 chip core: the data FIFO, the command decoder, the frame parser and the
// synthesizer. The sound interface around it is in 5220intf.
#pragma once

#include <cstdint>

struct tms5220_state;

tms5220_state *tms5220_create(int index);
void tms5220_destroy(tms5220_state *chip);
void tms5220_reset_chip(tms5220_state *chip);

void tms5220_set_irq(tms5220_state *chip, void (*func)(int state));
void tms5220_set_read(tms5220_state *chip, int (*func)(int count));
void tms5220_set_load_address(tms5220_state *chip, void (*func)(int data));
void tms5220_set_read_and_branch(tms5220_state *chip, void (*func)());
// 0 the TMS5220, 1 the variant that reads K4 from the K3 table.
void tms5220_set_variant(tms5220_state *chip, int variant);

void tms5220_data_write(tms5220_state *chip, int data);
int tms5220_status_read(tms5220_state *chip);
int tms5220_ready_read(tms5220_state *chip);
// Samples until the ready line rises.
int tms5220_cycles_to_ready(tms5220_state *chip);
int tms5220_int_read(tms5220_state *chip);

void tms5220_process(tms5220_state *chip, int16_t *buffer, unsigned int size);
