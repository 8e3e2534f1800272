// Intel 8257 four-channel DMA controllers: a request loads the channel's working
// address and count, one byte moves every four controller clocks while the bus-master
// CPU is halted, and a terminal-count output per channel marks the last byte.
#pragma once

#include <cstdint>

#include "buslanes.h"
#include "memory.h"

struct dma8257_interface
{
	int cpunum;                 // CPU halted while a request is pending; negative for none
	int clockhz;                // one byte moves every 4 clocks
	int (*memory_read)(int channel, uint16_t address);
	void (*memory_write)(int channel, uint16_t address, uint8_t data);
	int (*channel_read[4])();
	void (*channel_write[4])(int data);
	void (*out_tc[4])(int state);
};

int dma8257_init(int count);
void dma8257_config(int which, const dma8257_interface *intf);
void dma8257_reset();
void dma8257_drq_write(int which, int channel, int state);

uint8_t dma8257_r(int which, offs_t offset);
void dma8257_w(int which, offs_t offset, uint8_t data);

READ8_HANDLER(dma8257_0_r);
READ8_HANDLER(dma8257_1_r);
WRITE8_HANDLER(dma8257_0_w);
WRITE8_HANDLER(dma8257_1_w);
BUSLANES_DECLARE(dma8257, 0)
BUSLANES_DECLARE(dma8257, 1)
