// Flash memory chips. Erases clear the array at once; only the status and command
// state wait for the erase timer (1 s for a block, 17 s for a whole AMD chip).
// Addresses beyond a chip wrap inside it.
#include "intelfsh.h"

#include <cstring>

#include "chiputil.h"
#include "fileio.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "timer.h"

namespace {

enum
{
	FM_READARRAY = 0,
	FM_READIDENT,
	FM_READSTAT,
	FM_WRITEPART1,
	FM_CLEARPART1,
	FM_SETMASTER,
	FM_READAMDID1,
	FM_READAMDID2,
	FM_READAMDID3,
	FM_ERASEAMD1,
	FM_ERASEAMD2,
	FM_ERASEAMD3,
	FM_ERASEAMD4,
	FM_BYTEPROGRAM
};

struct intelflash_chip
{
	int type;
	int size;
	int bits;
	int status;
	int flash_mode;
	int flash_master_lock;
	int device_id;
	int maker_id;
	timer *erase_timer;
	void *flash_memory;
};

struct flash_type_info
{
	int bits;
	int size;
	int maker_id;
	int device_id;
};

const flash_type_info flash_types[] =
{
	{ 8, 0x200000, 0x89, 0xaa },
	{ 16, 0x80000, 0xb0, 0xed },
	{ 8, 0x200000, 0x04, 0xad },
	{ 8, 0x100000, 0x89, 0xa2 },
	{ 16, 0x200000, 0xb0, 0xd0 },
	{ 8, 0x200000, 0x89, 0xaa },
};

constexpr int BLOCK_BYTES = 0x10000;

intelflash_chip chips[FLASH_CHIPS_MAX];

void flash_exit(running_machine *)
{
	memset(chips, 0, sizeof(chips));
}

void erase_finished(running_machine *, void *ptr, int32_t)
{
	intelflash_chip *c = static_cast<intelflash_chip *>(ptr);
	if (c->flash_mode == FM_READSTAT)
		c->status = 0x80;
	else if (c->flash_mode == FM_ERASEAMD4)
		c->flash_mode = FM_READARRAY;
}

uint8_t *bytes(intelflash_chip *c)
{
	return static_cast<uint8_t *>(c->flash_memory);
}

// Units of the chip (bytes or words) in the array.
uint32_t unit_mask(const intelflash_chip *c)
{
	return uint32_t(c->size / (c->bits / 8)) - 1;
}

// Erases the 64 KB block holding the address; returns false for widths with no blocks.
bool erase_block(intelflash_chip *c, uint32_t address)
{
	uint32_t base;
	if (c->bits == 8)
		base = address;
	else if (c->bits == 16)
		base = address * 2;
	else
		return false;
	base = (base & ~uint32_t(BLOCK_BYTES - 1)) & uint32_t(c->size - 1);
	memset(bytes(c) + base, 0xff, BLOCK_BYTES);
	return true;
}

void start_timer(intelflash_chip *c, int seconds)
{
	timer_adjust(c->erase_timer, attotime{ seconds, 0 }, 0, ATTOTIME_ZERO);
}

} // namespace

void intelflash_init(int chip, int type, void *data)
{
	if (chip < 0 || chip >= FLASH_CHIPS_MAX)
	{
		logerror("intelflash_init: invalid chip %d\n", chip);
		return;
	}
	intelflash_chip *c = &chips[chip];
	if (type < 0 || type >= int(sizeof(flash_types) / sizeof(flash_types[0])))
	{
		// no such part: the chip stays unusable
		logerror("intelflash_init: invalid type %d\n", type);
		return;
	}
	const flash_type_info &info = flash_types[type];
	c->type = type;
	c->bits = info.bits;
	c->size = info.size;
	c->maker_id = info.maker_id;
	c->device_id = info.device_id;
	if (data == nullptr)
	{
		data = restrack_malloc(size_t(c->size), __FILE__, __LINE__);
		memset(data, 0xff, size_t(c->size));
	}
	c->flash_memory = data;
	c->status = 0x80;
	c->flash_mode = FM_READARRAY;
	c->flash_master_lock = 0;
	c->erase_timer = timer_alloc(erase_finished, c, "src/emu/machine/intelfsh", __LINE__, "erase_finished");
	chip_clear_at_exit(flash_exit);

	state_save_register_memory("intelfsh", chip, "c->status", &c->status, 4, 1);
	state_save_register_memory("intelfsh", chip, "c->flash_mode", &c->flash_mode, 4, 1);
	state_save_register_limits(&c->flash_mode, int(FM_READARRAY), int(FM_BYTEPROGRAM));
	state_save_register_memory("intelfsh", chip, "c->flash_master_lock", &c->flash_master_lock, 4, 1);
	state_save_register_memory("intelfsh", chip, "flash_memory", c->flash_memory, uint8_t(c->bits / 8), uint32_t(c->size / (c->bits / 8)));
}

void *intelflash_get_data_pointer(int chip)
{
	if (chip < 0 || chip >= FLASH_CHIPS_MAX)
	{
		logerror("intelflash_get_data_pointer: invalid chip %d\n", chip);
		return nullptr;
	}
	return chips[chip].flash_memory;
}

uint32_t intelflash_read(int chip, uint32_t address)
{
	if (chip < 0 || chip >= FLASH_CHIPS_MAX)
	{
		logerror("intelflash_read: invalid chip %d\n", chip);
		return 0;
	}
	intelflash_chip *c = &chips[chip];
	switch (c->flash_mode)
	{
		case FM_READSTAT:
			return uint32_t(c->status);

		case FM_READIDENT:
			switch (address)
			{
				case 0: return uint32_t(c->maker_id);
				case 1: return uint32_t(c->device_id);
				case 3: return c->flash_master_lock ? 1 : 0;
				default: return 0;
			}

		case FM_READAMDID3:
			switch (address)
			{
				case 0: return uint32_t(c->maker_id);
				case 1: return uint32_t(c->device_id);
				default: return 0;
			}

		case FM_ERASEAMD4:
			c->status ^= 0x44;
			return uint32_t(c->status);

		default:
			if (c->bits == 8)
				return bytes(c)[address & unit_mask(c)];
			if (c->bits == 16)
				return static_cast<uint16_t *>(c->flash_memory)[address & unit_mask(c)];
			return 0;
	}
}

void intelflash_write(int chip, uint32_t address, uint32_t data)
{
	if (chip < 0 || chip >= FLASH_CHIPS_MAX)
	{
		logerror("intelflash_write: invalid chip %d\n", chip);
		return;
	}
	intelflash_chip *c = &chips[chip];
	if (c->flash_memory == nullptr)
		return;
	const uint32_t command = data & 0xff;
	const uint32_t unlock = address & 0xffff;

	switch (c->flash_mode)
	{
		case FM_READARRAY:
		case FM_READIDENT:
		case FM_READSTAT:
		case FM_READAMDID3:
			switch (command)
			{
				case 0x10:
				case 0x40: c->flash_mode = FM_WRITEPART1; break;
				case 0x20: c->flash_mode = FM_CLEARPART1; break;
				case 0x50: c->flash_mode = FM_READSTAT; c->status = 0x80; break;
				case 0x60: c->flash_mode = FM_SETMASTER; break;
				case 0x70: c->flash_mode = FM_READSTAT; break;
				case 0x90: c->flash_mode = FM_READIDENT; break;
				case 0xaa:
					if (unlock == 0x555)
						c->flash_mode = FM_READAMDID1;
					break;
				case 0xf0:
				case 0xff: c->flash_mode = FM_READARRAY; break;
				default:
					logerror("Unknown flash mode byte %x\n", command);
					break;
			}
			break;

		case FM_WRITEPART1:
			if (c->bits == 8)
				bytes(c)[address & unit_mask(c)] = uint8_t(data);
			else if (c->bits == 16)
				static_cast<uint16_t *>(c->flash_memory)[address & unit_mask(c)] = uint16_t(data);
			else
				logerror("FM_WRITEPART1 not supported when c->bits == %d\n", c->bits);
			c->status = 0x80;
			c->flash_mode = FM_READSTAT;
			break;

		case FM_CLEARPART1:
			if (command == 0xd0)
			{
				if (!erase_block(c, address))
					logerror("FM_CLEARPART1 not supported when c->bits == %d\n", c->bits);
				c->status = 0x00;
				c->flash_mode = FM_READSTAT;
				start_timer(c, 1);
			}
			else
				logerror("unexpected %02x in FM_CLEARPART1\n", command);
			break;

		case FM_SETMASTER:
			if (command == 0xf1)
				c->flash_master_lock = 1;
			else if (command == 0xd0)
				c->flash_master_lock = 0;
			else
				logerror("unexpected %08x=%02x in FM_SETMASTER:\n", address, command);
			c->flash_mode = FM_READARRAY;
			break;

		case FM_READAMDID1:
			if (unlock == 0x2aa && command == 0x55)
				c->flash_mode = FM_READAMDID2;
			else
			{
				logerror("unexpected %08x=%02x in FM_READAMDID1\n", address, command);
				c->flash_mode = FM_READARRAY;
			}
			break;

		case FM_READAMDID2:
			if (unlock == 0x555 && command == 0x90)
				c->flash_mode = FM_READAMDID3;
			else if (unlock == 0x555 && command == 0x80)
				c->flash_mode = FM_ERASEAMD1;
			else if (unlock == 0x555 && command == 0xa0)
				c->flash_mode = FM_BYTEPROGRAM;
			else if (unlock == 0x555 && command == 0xf0)
				c->flash_mode = FM_READARRAY;
			else
			{
				logerror("unexpected %08x=%02x in FM_READAMDID2\n", address, command);
				c->flash_mode = FM_READARRAY;
			}
			break;

		case FM_ERASEAMD1:
			if (unlock == 0x555 && command == 0xaa)
				c->flash_mode = FM_ERASEAMD2;
			else
				logerror("unexpected %08x=%02x in FM_ERASEAMD1\n", address, command);
			break;

		case FM_ERASEAMD2:
			if (unlock == 0x2aa && command == 0x55)
				c->flash_mode = FM_ERASEAMD3;
			else
				logerror("unexpected %08x=%02x in FM_ERASEAMD2\n", address, command);
			break;

		case FM_ERASEAMD3:
			if (unlock == 0x555 && command == 0x10)
			{
				memset(c->flash_memory, 0xff, size_t(c->size));
				c->status = 0x08;
				c->flash_mode = FM_ERASEAMD4;
				start_timer(c, 17);
			}
			else if (command == 0x30)
			{
				erase_block(c, address);
				c->status = 0x08;
				c->flash_mode = FM_ERASEAMD4;
				start_timer(c, 1);
			}
			else
				logerror("unexpected %08x=%02x in FM_ERASEAMD3\n", address, command);
			break;

		case FM_ERASEAMD4:
			break;

		case FM_BYTEPROGRAM:
			if (c->bits == 8)
				bytes(c)[address & unit_mask(c)] = uint8_t(data);
			else
				logerror("FM_BYTEPROGRAM not supported when c->bits == %d\n", c->bits);
			c->flash_mode = FM_READARRAY;
			break;
	}
}

void intelflash_nvram(running_machine *, int chip, fileio_file *file, int read_or_write)
{
	if (chip < 0 || chip >= FLASH_CHIPS_MAX)
	{
		logerror("intelflash_nvram: invalid chip %d\n", chip);
		return;
	}
	intelflash_chip *c = &chips[chip];
	if ((c->bits != 8 && c->bits != 16) || file == nullptr)
		return;
	if (read_or_write)
		fileio_write(file, c->flash_memory, uint32_t(c->size));
	else
		fileio_read(file, c->flash_memory, uint32_t(c->size));
}
