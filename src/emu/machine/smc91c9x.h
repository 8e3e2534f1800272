// SMC91C9x Ethernet controller, as far as board software needs to see a network: four
// banks of 16-bit registers, the memory-management commands, the packet-data window and
// the interrupt line. Transmitted packets go nowhere, or back into the receive queue in
// loopback mode.
#pragma once

#include <cstdint>

#include "memory.h"

struct smc91c9x_config
{
	void (*interrupt)(int state);
};

void smc91c9x_init(const smc91c9x_config *config);
void smc91c9x_reset();

READ16_HANDLER(smc91c9x_r);
WRITE16_HANDLER(smc91c9x_w);
