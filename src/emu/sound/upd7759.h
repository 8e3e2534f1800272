// NEC uPD7759: ADPCM speech from its own sample ROM (standalone mode) or from bytes the
// CPU feeds it on request (slave mode).
#pragma once

#include <cstdint>

#include "memory.h"
#include "sndintrf.h"

struct upd7759_interface
{
	int region;                        // sample ROM; 0 selects slave mode
	void (*drqcallback)(int param);    // called with the new DRQ level
};

void upd7759_set_bank_base(int which, offs_t base);
void upd7759_reset_w(int which, uint8_t data);
void upd7759_start_w(int which, uint8_t data);
void upd7759_port_w(int which, uint8_t data);
int upd7759_busy_r(int which);

WRITE8_HANDLER(upd7759_0_start_w);
WRITE8_HANDLER(upd7759_0_reset_w);
WRITE8_HANDLER(upd7759_0_port_w);
READ8_HANDLER(upd7759_0_busy_r);

void upd7759_get_info(void *token, uint32_t state, sound_info_value *info);
