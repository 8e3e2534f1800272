// Timekeeper RAM: battery-backed RAM whose top bytes show a real-time clock kept in BCD
// counters. Type 1 and 3 are 8 KB parts (type 3 with century and flags registers),
// type 2 a 2 KB part. One chip, number 0.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct fileio_file;

enum
{
	TIMEKEEPER_TYPE_8K = 1,          // 8 KB, century bits in the day register
	TIMEKEEPER_TYPE_2K = 2,          // 2 KB
	TIMEKEEPER_TYPE_8K_CENTURY = 3   // 8 KB with century and flags registers
};

// A null RAM is allocated and filled with 0xFF.
void timekeeper_init(int chip, int type, uint8_t *data);
void nvram_handler_timekeeper_0(running_machine *machine, fileio_file *file, int read_or_write);

READ16_HANDLER(timekeeper_0_msb16_r);
WRITE16_HANDLER(timekeeper_0_msb16_w);
READ32_HANDLER(timekeeper_0_32be_r);
WRITE32_HANDLER(timekeeper_0_32be_w);
READ32_HANDLER(timekeeper_0_32le_lsb16_r);
WRITE32_HANDLER(timekeeper_0_32le_lsb16_w);
