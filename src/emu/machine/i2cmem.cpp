// I2C serial EEPROM: bits are taken on rising SCL edges, the chip acknowledges on the
// falling edge after the eighth bit and drives read data after rising edges. Device
// select bits 1-3 supply address bits 8-10 on parts larger than 256 bytes.
#include "i2cmem.h"

#include <cstring>

#include "chiputil.h"
#include "chipvlog.h"
#include "fileio.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"

namespace {

enum
{
	STATE_IDLE = 0,
	STATE_DEVSEL,
	STATE_BYTEADDR,
	STATE_DATAIN,
	STATE_DATAOUT
};

struct i2cmem_chip
{
	int slave_address;
	int scl;
	int sdaw;
	int e0;
	int e1;
	int e2;
	int wc;
	int sdar;
	int state;
	int bits;
	int shift;
	int devsel;
	int byteaddr;
	uint8_t *data;
	int data_size;
	uint8_t *page;
	int page_offset;
	int page_size;
};

i2cmem_chip chip0;

void i2cmem_exit(running_machine *)
{
	memset(&chip0, 0, sizeof(chip0));
}

const char *line_name(int line)
{
	switch (line)
	{
		case I2CMEM_E0: return "I2CMEM_E0";
		case I2CMEM_E1: return "I2CMEM_E1";
		case I2CMEM_E2: return "I2CMEM_E2";
		case I2CMEM_SDA: return "I2CMEM_SDA";
		case I2CMEM_SCL: return "I2CMEM_SCL";
		case I2CMEM_WC: return "I2CMEM_WC";
		default: return "invalid";
	}
}

int data_offset(const i2cmem_chip *c)
{
	return (((c->devsel << 7) & 0xff00) | (c->byteaddr & 0xff)) & (c->data_size - 1);
}

int select_mask(const i2cmem_chip *c)
{
	return ((~(c->data_size - 1)) >> 7) & 0xfe;
}

// The byte of an acknowledge clock, by the receiving state.
void take_byte(i2cmem_chip *c)
{
	switch (c->state)
	{
		case STATE_DEVSEL:
		{
			c->devsel = c->shift;
			const int mask = select_mask(c);
			const int expected = (c->slave_address & 0xf0) | (c->e2 << 3) | (c->e1 << 2) | (c->e0 << 1);
			if ((c->devsel & mask) != (expected & mask))
			{
				chip_verbose_log(1, "i2cmem(%d) device select %02x not for us\n", 0, c->devsel);
				c->state = STATE_IDLE;
			}
			else if (c->devsel & 1)
				c->state = STATE_DATAOUT;
			else
				c->state = STATE_BYTEADDR;
			break;
		}

		case STATE_BYTEADDR:
			c->byteaddr = c->shift;
			c->page_offset = 0;
			c->state = STATE_DATAIN;
			break;

		case STATE_DATAIN:
			if (c->wc)
			{
				chip_verbose_log(0, "i2cmem(%d) write not enabled\n", 0);
				c->state = STATE_IDLE;
			}
			else if (c->page != nullptr)
			{
				c->page[c->page_offset++] = uint8_t(c->shift);
				if (c->page_offset == c->page_size)
				{
					// the page lands at the start of the page holding the address
					const int base = data_offset(c) & ~(c->page_size - 1);
					for (int i = 0; i < c->page_size; i++)
						c->data[(base + i) & (c->data_size - 1)] = c->page[i];
					c->page_offset = 0;
				}
			}
			else
			{
				c->data[data_offset(c)] = uint8_t(c->shift);
				c->byteaddr++;
			}
			break;
	}
}

void scl_change(i2cmem_chip *c)
{
	const bool rising = c->scl != 0;
	switch (c->state)
	{
		case STATE_IDLE:
			break;

		case STATE_DEVSEL:
		case STATE_BYTEADDR:
		case STATE_DATAIN:
			if (c->bits < 8)
			{
				if (rising)
				{
					c->shift = ((c->shift << 1) | c->sdaw) & 0xff;
					c->bits++;
				}
			}
			else if (rising)
			{
				take_byte(c);
				c->bits++;
			}
			else if (c->bits == 8)
				c->sdar = 0;
			else
			{
				c->sdar = 1;
				c->bits = 0;
			}
			break;

		case STATE_DATAOUT:
			if (c->bits < 8)
			{
				if (rising)
				{
					if (c->bits == 0)
					{
						c->shift = c->data[data_offset(c)];
						c->byteaddr++;
					}
					c->bits++;
					c->sdar = (c->shift >> 7) & 1;
					c->shift = (c->shift << 1) & 0xfe;
				}
			}
			else if (rising)
			{
				if (c->sdaw)
					c->state = STATE_IDLE;
				c->bits++;
			}
			else if (c->bits == 8)
				c->sdar = 1;
			else
				c->bits = 0;
			break;
	}
}

bool is_power_of_two(int value)
{
	return value > 0 && (value & (value - 1)) == 0;
}

} // namespace

void i2cmem_init(int chip, int slave_address, int page_size, int data_size, uint8_t *data)
{
	if (chip != 0)
	{
		chip_verbose_log(0, "i2cmem_init( %d ) invalid chip\n", chip);
		return;
	}
	if (!is_power_of_two(data_size) || page_size > data_size || (page_size > 0 && !is_power_of_two(page_size)))
		fatalerror("i2cmem_init: unsupported sizes %d, %d\n", data_size, page_size);

	i2cmem_chip *c = &chip0;
	memset(c, 0, sizeof(*c));
	if (data == nullptr)
	{
		data = static_cast<uint8_t *>(restrack_malloc(size_t(data_size), __FILE__, __LINE__));
		memset(data, 0xff, size_t(data_size));
	}
	if (page_size > 0)
		c->page = static_cast<uint8_t *>(restrack_malloc(size_t(page_size), __FILE__, __LINE__));
	c->slave_address = slave_address;
	c->page_size = page_size;
	c->data_size = data_size;
	c->data = data;
	c->sdar = 1;
	chip_clear_at_exit(i2cmem_exit);

	state_save_register_memory("i2cmem", chip, "c->scl", &c->scl, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->sdaw", &c->sdaw, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->e0", &c->e0, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->e1", &c->e1, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->e2", &c->e2, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->wc", &c->wc, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->sdar", &c->sdar, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->state", &c->state, 4, 1);
	state_save_register_limits(&c->state, int(STATE_IDLE), int(STATE_DATAOUT));
	state_save_register_memory("i2cmem", chip, "c->bits", &c->bits, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->shift", &c->shift, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->devsel", &c->devsel, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->byteaddr", &c->byteaddr, 4, 1);
	state_save_register_memory("i2cmem", chip, "c->data", c->data, 1, uint32_t(data_size));
}

void i2cmem_write(int chip, int line, int value)
{
	if (chip != 0)
	{
		chip_verbose_log(0, "i2cmem_write( %d, %d, %d ) invalid chip\n", chip, line, value);
		return;
	}
	i2cmem_chip *c = &chip0;
	value &= 1;
	switch (line)
	{
		case I2CMEM_E0: c->e0 = value; break;
		case I2CMEM_E1: c->e1 = value; break;
		case I2CMEM_E2: c->e2 = value; break;
		case I2CMEM_WC: c->wc = value; break;

		case I2CMEM_SDA:
			if (c->sdaw == value)
				break;
			c->sdaw = value;
			chip_verbose_log(2, "set %s %d\n", line_name(line), value);
			if (c->scl)
			{
				if (value)
				{
					chip_verbose_log(1, "stop\n");
					c->byteaddr = 0;
					c->state = STATE_IDLE;
				}
				else
				{
					chip_verbose_log(1, "start\n");
					c->state = STATE_DEVSEL;
					c->bits = 0;
				}
				c->sdar = 1;
			}
			break;

		case I2CMEM_SCL:
			if (c->scl == value)
				break;
			c->scl = value;
			if (c->data != nullptr)
				scl_change(c);
			break;

		default:
			chip_verbose_log(0, "i2cmem_write( %d, %d, %d ) invalid line\n", chip, line, value);
			break;
	}
}

int i2cmem_read(int chip, int line)
{
	if (chip != 0)
	{
		chip_verbose_log(0, "i2cmem_read( %d, %d ) invalid chip\n", chip, line);
		return 0;
	}
	if (line != I2CMEM_SDA)
	{
		chip_verbose_log(0, "i2cmem_read( %d, %d ) invalid line\n", chip, line);
		return 0;
	}
	return chip0.sdar & chip0.sdaw;
}

void nvram_handler_i2cmem_0(running_machine *, fileio_file *file, int read_or_write)
{
	i2cmem_chip *c = &chip0;
	if (c->data == nullptr || file == nullptr)
		return;
	if (read_or_write)
		fileio_write(file, c->data, uint32_t(c->data_size));
	else
		fileio_read(file, c->data, uint32_t(c->data_size));
}
