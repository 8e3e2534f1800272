// DS2404 memory and time chip: 512 bytes of memory, a 32-byte scratchpad and a 40-bit
// counter of 1/256 seconds, reached through byte-level 1-wire or 3-wire commands.
#pragma once

#include <cstdint>
#include <ctime>

struct fileio_file;

// The host clock the counter starts from. It is the one place the chip reads the host's
// time, so tests can fix it and runs stay reproducible.
extern time_t (*ds2404_host_time)();

// Reference date: the counter starts at the seconds from local midnight of that day to
// the host's current time.
void ds2404_init(int ref_year, int ref_month, int ref_day);
void ds2404_1w_reset();
void ds2404_3w_reset();
void ds2404_write(uint8_t data);
uint8_t ds2404_read();
void ds2404_clk();
void ds2404_load(fileio_file *file);
void ds2404_save(fileio_file *file);
