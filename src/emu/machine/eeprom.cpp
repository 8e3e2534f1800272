// Serial EEPROM engine: bits are shifted in on rising clock edges while the reset
// (inverted chip select) line is clear, and the buffer is matched against the command
// patterns after every bit. After a read command the word is shifted out, most
// significant bit first, behind one dummy zero bit.
#include "eeprom.h"

#include <cstring>

#include "fileio.h"
#include "kivo.h"
#include "state.h"

constexpr int SERIAL_BUFFER_LENGTH = 40;

const eeprom_interface eeprom_interface_93C46 =
{
	6,              // address bits
	16,             // data bits
	"*110",         // read
	"*101",         // write
	"*111",         // erase
	"*10000xxxx",   // lock
	"*10011xxxx",   // unlock
	1,              // multi-read
	0               // reset delay
};

const eeprom_interface eeprom_interface_93C66B =
{
	8,
	16,
	"*110",
	"*101",
	"*111",
	"*10000xxxxxx",
	"*10011xxxxxx",
	1,
	0
};

static const eeprom_interface *intf;
static int serial_count;
static char serial_buffer[SERIAL_BUFFER_LENGTH];
static uint8_t eeprom_data[EEPROM_MAX_DATA_BYTES];
static int eeprom_data_bits;
static int eeprom_read_address;
static int eeprom_clock_count;
static int latch;
static int reset_line;
static int clock_line;
static int sending;
static int locked;
static int reset_delay;

/***************************************************************************
    HELPERS
***************************************************************************/

// The image size in bytes; shift counts beyond the capacity count as too large.
static uint32_t image_size(const eeprom_interface *interface)
{
	if (interface->address_bits < 0 || interface->address_bits > 16 || interface->data_bits < 0 || interface->data_bits > 0xffff)
		return 0xffffffff;
	return uint32_t((uint64_t(uint32_t(interface->data_bits)) << interface->address_bits) / 8);
}

// Whether the first len characters of buf match the pattern.
static int command_match(const char *buf, const char *cmd, int len)
{
	if (cmd == nullptr || len <= 0)
		return 0;

	while (len > 0)
	{
		char b = *buf;
		char c = *cmd;

		if (b == 0 || c == 0)
			return 0;

		switch (c)
		{
			case '0':
			case '1':
				if (b != c)
					return 0;
				buf++;
				cmd++;
				len--;
				break;

			case 'x':
			case 'X':
				buf++;
				cmd++;
				len--;
				break;

			case '*':
				c = cmd[1];
				if (c != '0' && c != '1')
					return 0;
				if (b == c)
					cmd++;           // drop the '*'; compare its bit with the same buffer bit
				else
				{
					buf++;
					len--;
				}
				break;

			default:
				// not part of the pattern language
				return 0;
		}
	}

	return *cmd == 0;
}

// An address or data field: count characters, most significant first.
static int decode_bits(const char *text, int count)
{
	uint32_t value = 0;
	for (int i = 0; i < count; i++)
		value = (value << 1) | (text[i] == '1' ? 1 : 0);
	return int(value);
}

// The word at an address, kept inside the image.
static int read_word(int address)
{
	if (intf->data_bits == 16)
	{
		int a = (address * 2) & (EEPROM_MAX_DATA_BYTES - 1);
		return (eeprom_data[a] << 8) | eeprom_data[a + 1];
	}
	return eeprom_data[address & (EEPROM_MAX_DATA_BYTES - 1)];
}

static void write_word(int address, int data)
{
	if (intf->data_bits == 16)
	{
		int a = (address * 2) & (EEPROM_MAX_DATA_BYTES - 1);
		eeprom_data[a] = uint8_t(data >> 8);
		eeprom_data[a + 1] = uint8_t(data & 0xff);
	}
	else
		eeprom_data[address & (EEPROM_MAX_DATA_BYTES - 1)] = uint8_t(data);
}

static void write_bit(int bit)
{
	// a count restored from a save state is kept inside the buffer
	if (serial_count < 0)
		serial_count = 0;
	if (serial_count >= SERIAL_BUFFER_LENGTH - 1)
	{
		logerror("error: EEPROM serial buffer overflow\n");
		return;
	}

	serial_buffer[serial_count++] = bit ? '1' : '0';
	serial_buffer[serial_count] = 0;

	int length = int(strlen(serial_buffer));
	int address_bits = intf->address_bits;
	int data_bits = intf->data_bits;

	if (serial_count > address_bits && command_match(serial_buffer, intf->cmd_read, length - address_bits))
	{
		int address = decode_bits(serial_buffer + length - address_bits, address_bits);
		eeprom_data_bits = read_word(address);
		sending = 1;
		serial_count = 0;
		eeprom_read_address = address;
		eeprom_clock_count = 0;
		logerror("EEPROM read %04x from address %02x\n", eeprom_data_bits, address);
	}
	else if (serial_count > address_bits && command_match(serial_buffer, intf->cmd_erase, length - address_bits))
	{
		int address = decode_bits(serial_buffer + length - address_bits, address_bits);
		logerror("EEPROM erase address %02x\n", address);
		if (locked)
			logerror("Error: EEPROM is locked\n");
		else
			write_word(address, 0x0000);
		serial_count = 0;
	}
	else if (serial_count > address_bits + data_bits && command_match(serial_buffer, intf->cmd_write, length - address_bits - data_bits))
	{
		const char *fields = serial_buffer + length - address_bits - data_bits;
		int address = decode_bits(fields, address_bits);
		int data = decode_bits(fields + address_bits, data_bits);
		logerror("EEPROM write %04x to address %02x\n", data, address);
		if (locked)
			logerror("Error: EEPROM is locked\n");
		else
			write_word(address, data);
		serial_count = 0;
	}
	else if (command_match(serial_buffer, intf->cmd_lock, length))
	{
		logerror("EEPROM lock\n");
		locked = 1;
		serial_count = 0;
	}
	else if (command_match(serial_buffer, intf->cmd_unlock, length))
	{
		logerror("EEPROM unlock\n");
		locked = 0;
		serial_count = 0;
	}
}

/***************************************************************************
    INTERFACE
***************************************************************************/

void eeprom_init(const eeprom_interface *interface)
{
	uint32_t size = image_size(interface);
	if (size > EEPROM_MAX_DATA_BYTES)
		fatalerror("EEPROM larger than eeprom allows");
	intf = interface;

	memset(eeprom_data, 0xff, size);
	serial_count = 0;
	serial_buffer[0] = 0;
	latch = 0;
	reset_line = 1;
	clock_line = 1;
	eeprom_read_address = 0;
	sending = 0;
	locked = (intf->cmd_unlock != nullptr) ? 1 : 0;

	state_save_register_memory("globals", 0, "eeprom_data", eeprom_data, 1, EEPROM_MAX_DATA_BYTES);
	state_save_register_memory("globals", 0, "serial_buffer", serial_buffer, 1, SERIAL_BUFFER_LENGTH);
	state_save_register_memory("globals", 0, "clock_line", &clock_line, 4, 1);
	state_save_register_memory("globals", 0, "reset_line", &reset_line, 4, 1);
	state_save_register_memory("globals", 0, "locked", &locked, 4, 1);
	state_save_register_memory("globals", 0, "serial_count", &serial_count, 4, 1);
	state_save_register_memory("globals", 0, "latch", &latch, 4, 1);
	state_save_register_memory("globals", 0, "reset_delay", &reset_delay, 4, 1);
	state_save_register_memory("globals", 0, "eeprom_clock_count", &eeprom_clock_count, 4, 1);
	state_save_register_memory("globals", 0, "eeprom_data_bits", &eeprom_data_bits, 4, 1);
	state_save_register_memory("globals", 0, "eeprom_read_address", &eeprom_read_address, 4, 1);
}

void eeprom_write_bit(int bit)
{
	latch = bit;
}

int eeprom_read_bit()
{
	if (intf == nullptr)
		return 1;

	if (sending)
	{
		int shift = intf->data_bits;
		return (shift >= 0 && shift < 32) ? int((uint32_t(eeprom_data_bits) >> shift) & 1) : 0;
	}

	// ready/busy
	if (reset_delay > 0)
	{
		reset_delay--;
		return 0;
	}
	return 1;
}

void eeprom_set_reset_line(int state)
{
	reset_line = state;
	if (state != 0 && intf != nullptr)
	{
		if (serial_count != 0)
			logerror("EEPROM reset, buffer = %s\n", serial_buffer);
		sending = 0;
		serial_count = 0;
		reset_delay = intf->reset_delay;
	}
}

void eeprom_set_clock_line(int state)
{
	if (intf != nullptr && (state == 3 || (clock_line == 0 && state != 0)) && reset_line == 0)
	{
		if (sending)
		{
			if (eeprom_clock_count == intf->data_bits && intf->enable_multi_read)
			{
				eeprom_read_address = (eeprom_read_address + 1) & ((1 << intf->address_bits) - 1);
				eeprom_data_bits = read_word(eeprom_read_address);
				eeprom_clock_count = 0;
				logerror("EEPROM read %04x from address %02x\n", eeprom_data_bits, eeprom_read_address);
			}
			// shift in ones behind the data
			eeprom_data_bits = int32_t((uint32_t(eeprom_data_bits) << 1) | 1);
			eeprom_clock_count++;
		}
		else
			write_bit(latch);
	}
	clock_line = state;
}

void eeprom_load(fileio_file *file)
{
	if (intf == nullptr)
		return;
	fileio_read(file, eeprom_data, image_size(intf));
}

void eeprom_save(fileio_file *file)
{
	if (intf == nullptr)
		return;
	fileio_write(file, eeprom_data, image_size(intf));
}

void eeprom_set_data(const uint8_t *data, int length)
{
	if (length > EEPROM_MAX_DATA_BYTES)
		length = EEPROM_MAX_DATA_BYTES;
	if (length > 0)
		memcpy(eeprom_data, data, size_t(length));
}

uint8_t *eeprom_get_data_pointer(int *length)
{
	if (length != nullptr)
		*length = EEPROM_MAX_DATA_BYTES;
	return eeprom_data;
}

void nvram_handler_93C46(running_machine *machine, fileio_file *file, int read_or_write)
{
	(void)machine;
	if (read_or_write)
		eeprom_save(file);
	else
	{
		eeprom_init(&eeprom_interface_93C46);
		if (file != nullptr)
			eeprom_load(file);
	}
}

void nvram_handler_93C66B(running_machine *machine, fileio_file *file, int read_or_write)
{
	(void)machine;
	if (read_or_write)
		eeprom_save(file);
	else
	{
		eeprom_init(&eeprom_interface_93C66B);
		if (file != nullptr)
			eeprom_load(file);
	}
}
