// TLC34076 palette DAC.
//
// Registers 0-3 address the palette: 0 is the write address, 1 the data port (three
// components per entry through a shared holding register), 2 the pixel read mask, 3 the
// read address. Pen i of the machine shows palette entry (i AND read mask).
#include "video/tlc34076.h"

#include <cstring>

#include "kivo.h"
#include "machine/chiputil.h"
#include "mconfig.h"
#include "state.h"
#include "utilpal.h"

namespace {

enum
{
	PALETTE_WRITE_ADDR = 0,
	PALETTE_DATA = 1,
	PIXEL_READ_MASK = 2,
	PALETTE_READ_ADDR = 3,
	TEST_REGISTER = 12,
	RESET_STATE = 15
};

tlc34076_state chip;
bool registered;   // save-state items registered in this run

inline uint8_t dac_component(uint8_t c)
{
	if (chip.dacbits == 8)
		return c;
	return uint8_t(((c & 0x3f) << 2) | ((c & 0x3f) >> 4));
}

void clear_at_exit(running_machine *machine)
{
	(void)machine;
	registered = false;
}

// A save state carries the whole chip; the indexes it holds are checked on load.
void register_state()
{
	if (registered || !state_save_registration_open())
		return;
	static const char MODULE[] = "tlc34076";
	state_save_register_memory(MODULE, 0, "palettedata", &chip.palettedata[0][0], 1, sizeof(chip.palettedata));
	state_save_register_item_array(MODULE, 0, chip.regs);
	state_save_register_item_array(MODULE, 0, chip.holding);
	state_save_register_item(MODULE, 0, chip.writeindex);
	state_save_register_item(MODULE, 0, chip.readindex);
	state_save_register_item(MODULE, 0, chip.dacbits);
	state_save_register_limits(&chip.writeindex, uint8_t(0), uint8_t(2));
	state_save_register_limits(&chip.readindex, uint8_t(0), uint8_t(2));
	state_save_register_check([](void *) -> const char * {
		const uint8_t bits = state_save_loaded(&chip.dacbits);
		return (bits == 6 || bits == 8) ? nullptr : "DAC width is neither 6 nor 8 bits";
	}, nullptr);
	state_save_register_postload([] { tlc34076_update_palette(-1); });
	registered = true;
	chip_clear_at_exit(clear_at_exit);
}

uint8_t read_register(uint32_t offset)
{
	const int reg = offset & 0x0f;
	if (reg != PALETTE_DATA)
		return chip.regs[reg];
	if (chip.readindex == 0)
		memcpy(chip.holding, chip.palettedata[chip.regs[PALETTE_READ_ADDR]], 3);
	const uint8_t value = chip.holding[chip.readindex++];
	if (chip.readindex == 3)
	{
		chip.readindex = 0;
		chip.regs[PALETTE_READ_ADDR]++;
	}
	return value;
}

void write_register(uint32_t offset, uint8_t data)
{
	const int reg = offset & 0x0f;
	chip.regs[reg] = data;
	switch (reg)
	{
		case PALETTE_WRITE_ADDR:
			chip.writeindex = 0;
			break;
		case PALETTE_DATA:
			chip.holding[chip.writeindex++] = data;
			if (chip.writeindex == 3)
			{
				const uint8_t entry = chip.regs[PALETTE_WRITE_ADDR];
				memcpy(chip.palettedata[entry], chip.holding, 3);
				tlc34076_update_palette(entry);
				chip.writeindex = 0;
				chip.regs[PALETTE_WRITE_ADDR]++;
			}
			break;
		case PIXEL_READ_MASK:
		case TEST_REGISTER:
			tlc34076_update_palette(-1);
			break;
		case PALETTE_READ_ADDR:
			chip.readindex = 0;
			break;
		case RESET_STATE:
			tlc34076_reset(chip.dacbits);
			break;
		default:
			break;
	}
}

} // namespace

const tlc34076_state *tlc34076_get_state()
{
	return &chip;
}

void tlc34076_reset(int dacwidth)
{
	if (dacwidth != 6 && dacwidth != 8)
	{
		logerror("tlc34076_reset: dacwidth must be 6 or 8!\n");
		dacwidth = 6;
	}
	chip.dacbits = uint8_t(dacwidth);
	chip.regs[PIXEL_READ_MASK] = 0xff;
	chip.regs[8] = 0x03;
	chip.regs[9] = 0x00;
	chip.regs[10] = 0x3f;
	chip.regs[11] = 0x2d;
	chip.regs[TEST_REGISTER] = 0x00;
	chip.regs[14] = 0x00;
	chip.regs[RESET_STATE] = 0x00;
	register_state();
}

void tlc34076_update_palette(int entry)
{
	running_machine *machine = current_machine;
	if (machine == nullptr || machine->palette_object == nullptr)
		return;
	uint32_t count = machine->config->total_colors;
	if (count > 256)
		count = 256;
	const uint8_t mask = chip.regs[PIXEL_READ_MASK];
	for (uint32_t i = 0; i < count; i++)
		if (entry == -1 || int(i & mask) == entry)
		{
			const uint8_t *c = chip.palettedata[i & mask];
			palette_entry_set_color(machine->palette_object, i,
			                        MAKE_RGB(dac_component(c[0]), dac_component(c[1]), dac_component(c[2])));
		}
}

READ8_HANDLER(tlc34076_r)
{
	return read_register(offset);
}

WRITE8_HANDLER(tlc34076_w)
{
	write_register(offset, data);
}

READ16_HANDLER(tlc34076_lsb_r)
{
	(void)mem_mask;
	return read_register(offset);
}

READ16_HANDLER(tlc34076_msb_r)
{
	(void)mem_mask;
	return uint16_t(read_register(offset) << 8);
}

WRITE16_HANDLER(tlc34076_lsb_w)
{
	if ((mem_mask & 0x00ff) == 0)
		write_register(offset, uint8_t(data & 0xff));
}

WRITE16_HANDLER(tlc34076_msb_w)
{
	if ((mem_mask & 0xff00) == 0)
		write_register(offset, uint8_t(data >> 8));
}
