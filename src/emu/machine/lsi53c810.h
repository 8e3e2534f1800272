// LSI 53C810 SCSI controller: its register file and an interpreter for the SCRIPTS
// programs it fetches from host memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/scsi.h"

struct LSI53C810interface
{
	const scsi_config_table *scsidevs;
	void (*irq_callback)();
	void (*dma_callback)(uint32_t src, uint32_t dst, int length, int byteswap);
	uint32_t (*fetch)(uint32_t dsp);
};

void lsi53c810_init(const LSI53C810interface *interface);
uint8_t lsi53c810_reg_r(int reg);
void lsi53c810_reg_w(int reg, uint8_t value);
void lsi53c810_read_data(int bytes, uint8_t *pData);
void lsi53c810_write_data(int bytes, uint8_t *pData);
void *lsi53c810_get_device(int id);
// Writes one instruction's text (cut to the buffer's size); returns its length, 8.
unsigned lsi53c810_dasm(char *buffer, size_t size, uint32_t pc);
