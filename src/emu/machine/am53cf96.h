// AM53CF96 SCSI controller on a 32-bit bus: register file with FIFO, selection and
// command execution on the SCSI devices, a status register whose phase bits walk
// through the bus phases as the host polls it, and a completion interrupt.
#pragma once

#include <cstdint>

#include "kivo.h"
#include "machine/scsi.h"
#include "memory.h"

struct am53cf96_interface
{
	const scsi_config_table *scsidevs;
	void (*irq_callback)(running_machine *machine);
};

void am53cf96_init(const am53cf96_interface *interface);
uint32_t am53cf96_r(offs_t offset, uint32_t mem_mask);
void am53cf96_w(offs_t offset, uint32_t data, uint32_t mem_mask);
void am53cf96_read_data(int bytes, uint8_t *pData);
void am53cf96_write_data(int bytes, uint8_t *pData);
// The image handle of the device at a SCSI ID, or null.
void *am53cf96_get_device(int id);
