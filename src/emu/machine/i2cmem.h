// Two-wire (I2C) serial EEPROM of the 24C-series kind, driven line by line: START and
// STOP, device select with enable pins and block bits, byte address, page or byte
// writes and sequential reads. One chip, number 0.
#pragma once

#include <cstdint>

struct running_machine;
struct fileio_file;

constexpr int I2CMEM_E0 = 1;
constexpr int I2CMEM_E1 = 2;
constexpr int I2CMEM_E2 = 3;
constexpr int I2CMEM_SDA = 5;
constexpr int I2CMEM_SCL = 6;
constexpr int I2CMEM_WC = 7;

// data_size must be a power of two; a null memory is allocated and filled with 0xFF.
void i2cmem_init(int chip, int slave_address, int page_size, int data_size, uint8_t *data);
void i2cmem_write(int chip, int line, int value);
int i2cmem_read(int chip, int line);
void nvram_handler_i2cmem_0(running_machine *machine, fileio_file *file, int read_or_write);
