// Flash memory chips with Intel-style single-cycle commands and AMD-style unlock
// sequences on one write entry. Up to 56 chips; addresses count in the chip's own
// units (bytes for 8-bit chips, words for 16-bit ones).
#pragma once

#include <cstdint>

struct running_machine;
struct fileio_file;

constexpr int FLASH_CHIPS_MAX = 56;

// Types 0-5: 0, 2, 3 and 5 are 8-bit parts, 1 and 4 16-bit parts.

// A null array is allocated here and filled with 0xFF (erased).
void intelflash_init(int chip, int type, void *data);
void *intelflash_get_data_pointer(int chip);
uint32_t intelflash_read(int chip, uint32_t address);
void intelflash_write(int chip, uint32_t address, uint32_t data);
void intelflash_nvram(running_machine *machine, int chip, fileio_file *file, int read_or_write);
