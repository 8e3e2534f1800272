// PlayStation SPU: 24 voices of 4-bit ADPCM blocks from a 512 KB sound RAM with pitch,
// volume, block-flag loops, the sound-RAM interrupt, the data port and DMA to and from
// the main RAM. Envelope, noise, modulation and reverb are held as registers only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

typedef void (*psx_dma_read_handler)(uint32_t address, int32_t count);
typedef void (*psx_dma_write_handler)(uint32_t address, int32_t count);

struct psx_spu_interface
{
	uint32_t **p_psxram;                 // the board's pointer to its main RAM (32-bit words)
	void (*irq_set)(uint32_t bits);
	void (*spu_install_read_handler)(int channel, psx_dma_read_handler handler);
	void (*spu_install_write_handler)(int channel, psx_dma_write_handler handler);
	size_t *p_psxramsize;                // the board's main RAM size in bytes; DMA stays inside it
};

READ32_HANDLER(psx_spu_r);
WRITE32_HANDLER(psx_spu_w);
READ32_HANDLER(psx_spu_delay_r);
WRITE32_HANDLER(psx_spu_delay_w);

void psxspu_get_info(void *token, uint32_t state, sound_info_value *info);
