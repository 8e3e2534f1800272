// AT28C16 parallel EEPROM: 2,048 bytes plus a 32-byte identification area that takes
// the place of the top 32 bytes while A9 is held at 12 V. Up to four chips.
#pragma once

#include <cstdint>

#include "memory.h"

struct running_machine;
struct fileio_file;

constexpr int AT28C16_MAX_CHIPS = 4;
constexpr int AT28C16_DATA_BYTES = 0x800;
constexpr int AT28C16_ID_BYTES = 0x20;

// Null buffers are allocated by the chip and filled with 0xFF (erased).
void at28c16_init(int chip, uint8_t *data, uint8_t *id);
void at28c16_a9_12v(int chip, int state);
void at28c16_nvram_handler(running_machine *machine, int chip, fileio_file *file, int read_or_write);

#define AT28C16_DECLARE(n) \
	void nvram_handler_at28c16_##n(running_machine *machine, fileio_file *file, int read_or_write); \
	READ32_HANDLER(at28c16_32le_##n##_r); \
	WRITE32_HANDLER(at28c16_32le_##n##_w); \
	READ32_HANDLER(at28c16_32le_16lsb_##n##_r); \
	WRITE32_HANDLER(at28c16_32le_16lsb_##n##_w); \
	READ16_HANDLER(at28c16_16msb_##n##_r); \
	WRITE16_HANDLER(at28c16_16msb_##n##_w);
AT28C16_DECLARE(0)
AT28C16_DECLARE(1)
AT28C16_DECLARE(2)
AT28C16_DECLARE(3)
#undef AT28C16_DECLARE
