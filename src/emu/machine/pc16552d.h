// National PC16552D dual UART at register level: two channels with 16550-style
// registers, a 16-byte receive FIFO filled by the driver, a transmit side that counts
// bytes and reports the holding register empty after a delay, and the interrupt
// identification register. Up to four chips.
#pragma once

#include <cstdint>

#include "memory.h"

constexpr int MAX_PC16552D = 4;

void pc16552d_init(int chip, int frequency, void (*irq_handler)(int channel, int value));
void duart_push_rx_fifo(int chip, int channel, uint8_t data);
uint8_t duart_r(int chip, offs_t offset);
void duart_w(int chip, offs_t offset, uint8_t data);

READ8_HANDLER(pc16552d_0_r);
READ8_HANDLER(pc16552d_1_r);
WRITE8_HANDLER(pc16552d_0_w);
WRITE8_HANDLER(pc16552d_1_w);
