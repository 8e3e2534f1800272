// HuC6280 CPU core: what other modules use of it (stand-ins in seams_cpu.cpp until
// the core lands).
#pragma once

#include <cstdint>

// The I/O buffer: the value that reads of the CPU's on-chip I/O page return, refreshed
// by writes to the on-chip devices.
void h6280io_set_buffer(uint8_t data);
uint8_t h6280io_get_buffer();
