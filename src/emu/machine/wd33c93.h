// WD33C93 SCSI bus controller: an address register and a data port onto 32 internal
// registers; selections, select-and-transfer, byte transfers through the data register
// and block transfers through the driver's DMA, completion reported through timers.
#pragma once

#include <cstdint>

#include "machine/scsi.h"

struct WD33C93interface
{
	const scsi_config_table *scsidevs;
	void (*irq_callback)(int state);   // 1 raises the line, 0 clears it
};

void wd33c93_init(const WD33C93interface *interface);
uint8_t wd33c93_r(int offset);
void wd33c93_w(int offset, uint8_t data);
int wd33c93_get_dma_count();
void wd33c93_clear_dma();
void wd33c93_read_data(int bytes, uint8_t *pData);
void wd33c93_write_data(int bytes, uint8_t *pData);
void *wd33c93_get_device(int id);
