// Intel 8237 four-channel DMA controllers: a request halts the bus-master CPU and the
// controller moves one byte per bus period between memory and the device through the
// owner's callbacks until the channel's count runs out.
#pragma once

#include <cstdint>

#include "buslanes.h"
#include "memory.h"

struct dma8237_interface
{
	int cpunum;                 // CPU halted while a transfer runs; negative for none
	double bus_speed;           // seconds between two transferred bytes
	int (*dma_read)(int channel, uint16_t address);
	void (*dma_write)(int channel, uint16_t address, uint8_t data);
	int (*channel_read[4])();
	void (*channel_write[4])(int data);
	void (*out_eop)(int state);
};

int dma8237_init(int count);
void dma8237_config(int which, const dma8237_interface *intf);
void dma8237_reset();
void dma8237_drq_write(int which, int channel, int state);
void dma8237_run_transfer(int which, int channel);

uint8_t dma8237_r(int which, offs_t offset);
void dma8237_w(int which, offs_t offset, uint8_t data);

READ8_HANDLER(dma8237_0_r);
READ8_HANDLER(dma8237_1_r);
WRITE8_HANDLER(dma8237_0_w);
WRITE8_HANDLER(dma8237_1_w);
BUSLANES_DECLARE(dma8237, 0)
BUSLANES_DECLARE(dma8237, 1)
