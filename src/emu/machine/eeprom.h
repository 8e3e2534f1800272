// Three-wire serial EEPROM (chip select, clock, data in, data out) of up to 1,024
// bytes, one per machine. The interface record gives the address and data widths and
// the bit patterns of the commands; the engine matches the bits received so far
// against them after every clock edge.
#pragma once

#include <cstdint>

struct running_machine;
struct fileio_file;

constexpr int EEPROM_MAX_DATA_BYTES = 1024;

// Command patterns: '0', '1', 'x'/'X' (any bit), and '*' followed by '0' or '1'
// (skip bits until that one).
struct eeprom_interface
{
	int address_bits;          // address bits of a command
	int data_bits;             // 16, or 8 (one byte per address)
	const char *cmd_read;      // without the address
	const char *cmd_write;     // without address and data
	const char *cmd_erase;     // without the address
	const char *cmd_lock;      // matched against all bits received
	const char *cmd_unlock;    // matched against all bits received
	int enable_multi_read;     // a read continues into the following addresses
	int reset_delay;           // data-out reads that report busy after each reset
};

extern const eeprom_interface eeprom_interface_93C46;
extern const eeprom_interface eeprom_interface_93C66B;

void eeprom_init(const eeprom_interface *interface);

// Lines: 0 clear, non-zero asserted; the clock also takes 3 (a pulse).
void eeprom_write_bit(int bit);
int eeprom_read_bit();
void eeprom_set_reset_line(int state);
void eeprom_set_clock_line(int state);

void eeprom_load(fileio_file *file);
void eeprom_save(fileio_file *file);
void eeprom_set_data(const uint8_t *data, int length);
uint8_t *eeprom_get_data_pointer(int *length);

void nvram_handler_93C46(running_machine *machine, fileio_file *file, int read_or_write);
void nvram_handler_93C66B(running_machine *machine, fileio_file *file, int read_or_write);
