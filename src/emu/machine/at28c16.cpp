// AT28C16 parallel EEPROM. Writes take effect at once (no write cycle, polling or
// protection); the NVRAM image is the array followed by the identification area.
#include "at28c16.h"

#include <cstring>

#include "chiputil.h"
#include "fileio.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"

namespace {

constexpr int ID_START = AT28C16_DATA_BYTES - AT28C16_ID_BYTES;   // 0x7E0

struct at28c16_chip
{
	uint8_t *data;
	uint8_t *id;
	uint8_t a9_12v;
};

at28c16_chip chips[AT28C16_MAX_CHIPS];

void at28c16_exit(running_machine *)
{
	memset(chips, 0, sizeof(chips));
}

bool valid(int chip)
{
	return chip >= 0 && chip < AT28C16_MAX_CHIPS && chips[chip].data != nullptr;
}

// Byte addresses beyond the chip wrap inside it.
uint8_t read_byte(int chip, offs_t address)
{
	at28c16_chip *c = &chips[chip];
	address &= AT28C16_DATA_BYTES - 1;
	if (address >= offs_t(ID_START) && c->a9_12v)
	{
		logerror("at28c16_read( %04x ) id\n", address);
		return c->id[address - ID_START];
	}
	return c->data[address];
}

void write_byte(int chip, offs_t address, uint8_t value)
{
	at28c16_chip *c = &chips[chip];
	address &= AT28C16_DATA_BYTES - 1;
	if (address >= offs_t(ID_START) && c->a9_12v)
	{
		logerror("at28c16_write( %d, %04x, %02x ) id\n", chip, address, value);
		c->id[address - ID_START] = value;
	}
	else
		c->data[address] = value;
}

uint8_t lane_read(int chip, offs_t address)
{
	if (!valid(chip))
	{
		logerror("at28c16_read( %d, %04x ) chip out of range\n", chip, address);
		return 0;
	}
	return read_byte(chip, address);
}

void lane_write(int chip, offs_t address, uint8_t value)
{
	if (!valid(chip))
	{
		logerror("at28c16_write( %d, %04x, %02x ) chip out of range\n", chip, address, value);
		return;
	}
	write_byte(chip, address, value);
}

uint32_t read_32le(int chip, offs_t offset, uint32_t mem_mask)
{
	uint32_t result = 0;
	for (int k = 0; k < 4; k++)
		if (((mem_mask >> (8 * k)) & 0xff) == 0)
			result |= uint32_t(lane_read(chip, offset * 4 + k)) << (8 * k);
	return result;
}

void write_32le(int chip, offs_t offset, uint32_t data, uint32_t mem_mask)
{
	for (int k = 0; k < 4; k++)
		if (((mem_mask >> (8 * k)) & 0xff) == 0)
			lane_write(chip, offset * 4 + k, uint8_t(data >> (8 * k)));
}

// Bits 0-7 are byte 2o, bits 16-23 byte 2o+1.
uint32_t read_32le_16lsb(int chip, offs_t offset, uint32_t mem_mask)
{
	uint32_t result = 0;
	for (int k = 0; k < 2; k++)
		if (((mem_mask >> (16 * k)) & 0xff) == 0)
			result |= uint32_t(lane_read(chip, offset * 2 + k)) << (16 * k);
	return result;
}

void write_32le_16lsb(int chip, offs_t offset, uint32_t data, uint32_t mem_mask)
{
	for (int k = 0; k < 2; k++)
		if (((mem_mask >> (16 * k)) & 0xff) == 0)
			lane_write(chip, offset * 2 + k, uint8_t(data >> (16 * k)));
}

uint16_t read_16msb(int chip, offs_t offset, uint16_t mem_mask)
{
	if ((mem_mask & 0xff00) != 0)
		return 0;
	return uint16_t(lane_read(chip, offset) << 8);
}

void write_16msb(int chip, offs_t offset, uint16_t data, uint16_t mem_mask)
{
	if ((mem_mask & 0xff00) == 0)
		lane_write(chip, offset, uint8_t(data >> 8));
}

} // namespace

void at28c16_init(int chip, uint8_t *data, uint8_t *id)
{
	if (chip < 0 || chip >= AT28C16_MAX_CHIPS)
	{
		logerror("at28c16_init: invalid chip %d\n", chip);
		return;
	}
	at28c16_chip *c = &chips[chip];
	c->a9_12v = 0;
	// Buffers of our own start erased, so no stale heap contents reach the NVRAM file.
	if (data == nullptr)
	{
		data = static_cast<uint8_t *>(restrack_malloc(AT28C16_DATA_BYTES, __FILE__, __LINE__));
		memset(data, 0xff, AT28C16_DATA_BYTES);
	}
	if (id == nullptr)
	{
		id = static_cast<uint8_t *>(restrack_malloc(AT28C16_ID_BYTES, __FILE__, __LINE__));
		memset(id, 0xff, AT28C16_ID_BYTES);
	}
	c->data = data;
	c->id = id;
	chip_clear_at_exit(at28c16_exit);

	state_save_register_memory("at28c16", chip, "c->data", c->data, 1, AT28C16_DATA_BYTES);
	state_save_register_memory("at28c16", chip, "c->id", c->id, 1, AT28C16_ID_BYTES);
	state_save_register_memory("at28c16", chip, "c->a9_12v", &c->a9_12v, 1, 1);
}

void at28c16_a9_12v(int chip, int state)
{
	if (chip < 0 || chip >= AT28C16_MAX_CHIPS)
	{
		logerror("at28c16_a9_12v: invalid chip %d\n", chip);
		return;
	}
	chips[chip].a9_12v = uint8_t(state);
}

void at28c16_nvram_handler(running_machine *, int chip, fileio_file *file, int read_or_write)
{
	if (chip < 0 || chip >= AT28C16_MAX_CHIPS)
	{
		logerror("at28c16_nvram_handler: invalid chip %d\n", chip);
		return;
	}
	at28c16_chip *c = &chips[chip];
	if (c->data == nullptr || file == nullptr)
		return;
	if (read_or_write)
	{
		fileio_write(file, c->data, AT28C16_DATA_BYTES);
		fileio_write(file, c->id, AT28C16_ID_BYTES);
	}
	else
	{
		// A short file leaves the rest as it was; a long one is read no further.
		if (fileio_read(file, c->data, AT28C16_DATA_BYTES) == uint32_t(AT28C16_DATA_BYTES))
			fileio_read(file, c->id, AT28C16_ID_BYTES);
	}
}

#define AT28C16_HANDLERS(n) \
	void nvram_handler_at28c16_##n(running_machine *machine, fileio_file *file, int read_or_write) { at28c16_nvram_handler(machine, n, file, read_or_write); } \
	READ32_HANDLER(at28c16_32le_##n##_r) { return read_32le(n, offset, mem_mask); } \
	WRITE32_HANDLER(at28c16_32le_##n##_w) { write_32le(n, offset, data, mem_mask); } \
	READ32_HANDLER(at28c16_32le_16lsb_##n##_r) { return read_32le_16lsb(n, offset, mem_mask); } \
	WRITE32_HANDLER(at28c16_32le_16lsb_##n##_w) { write_32le_16lsb(n, offset, data, mem_mask); } \
	READ16_HANDLER(at28c16_16msb_##n##_r) { return read_16msb(n, offset, mem_mask); } \
	WRITE16_HANDLER(at28c16_16msb_##n##_w) { write_16msb(n, offset, data, mem_mask); }
AT28C16_HANDLERS(0)
AT28C16_HANDLERS(1)
AT28C16_HANDLERS(2)
AT28C16_HANDLERS(3)
