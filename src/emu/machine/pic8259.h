// Intel 8259A programmable interrupt controllers: eight edge-triggered request inputs per
// chip, programmed with ICW1-ICW4 and OCW1-OCW3; the owner cascades chips through the
// output callback and asks them in turn on the CPU's acknowledge.
#pragma once

#include <cstdint>

#include "buslanes.h"
#include "memory.h"

typedef void (*pic8259_irq_func)(int which, int state);

int pic8259_init(int count, pic8259_irq_func set_irq_line);
void pic8259_set_irq_line(int which, int irq, int state);
int pic8259_acknowledge(int which);

uint8_t pic8259_r(int which, offs_t offset);
void pic8259_w(int which, offs_t offset, uint8_t data);

READ8_HANDLER(pic8259_0_r);
READ8_HANDLER(pic8259_1_r);
WRITE8_HANDLER(pic8259_0_w);
WRITE8_HANDLER(pic8259_1_w);
BUSLANES_DECLARE(pic8259, 0)
BUSLANES_DECLARE(pic8259, 1)
