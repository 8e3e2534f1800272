// Intel 8255 programmable peripheral interface.
//
// Registers (offset & 3): 0 port A, 1 port B, 2 port C, 3 control. A control word with
// bit 7 set selects the modes and directions; with bit 7 clear it sets or resets one
// bit of the port C latch. In modes 1 and 2 some port C pins carry the handshake lines
// (/OBF, IBF, INTR) instead of latch bits.
#include "8255ppi.h"

#include <cstring>

#include "cpuintrf.h"
#include "kivo.h"
#include "state.h"

namespace {

struct ppi8255
{
	read8_handler port_read[3];
	write8_handler port_write[3];

	uint8_t groupA_mode;   // 0, 1 or 2
	uint8_t groupB_mode;   // 0 or 1
	uint8_t portA_dir;     // 1 = input
	uint8_t portB_dir;
	uint8_t portCH_dir;
	uint8_t portCL_dir;

	uint8_t obf_a, obf_b;  // output buffer full (1 = asserted)
	uint8_t ibf_a, ibf_b;  // input buffer full
	uint8_t inte_a, inte_b;

	uint8_t in_mask[3];    // pins read as inputs
	uint8_t out_mask[3];   // pins driven from the latch
	uint8_t read[3];       // last input value
	uint8_t latch[3];      // last value written by the CPU
	uint8_t output[3];     // last value driven on the pins
};

int num_chips;
ppi8255 chips[MAX_8255];

// The program counter of the running CPU, or -1 when none runs.
uint32_t current_pc()
{
	if (cpu_getactivecpu() < 0)
		return 0xffffffff;
	return uint32_t(activecpu_get_info_int(CPUINFO_INT_PC));
}

// Chip numbers at or above the configured count are reported and refused.
ppi8255 *find_chip(int which)
{
	if (which < 0 || which >= num_chips)
	{
		logerror("Attempting to access an unmapped 8255 chip.  PC: %04X\n", current_pc());
		return nullptr;
	}
	return &chips[which];
}

// The handshake bits of port C and the mask of the pins they occupy.
void get_handshake_signals(const ppi8255 *chip, uint8_t *result, uint8_t *mask)
{
	uint8_t handshake = 0x00;
	uint8_t hsmask = 0x00;

	if (chip->groupA_mode == 1)
	{
		if (chip->portA_dir)
		{
			// IBF A on bit 5, INTR A on bit 3
			handshake |= chip->ibf_a ? 0x20 : 0x00;
			handshake |= (chip->ibf_a && chip->inte_a) ? 0x08 : 0x00;
			hsmask |= 0x28;
		}
		else
		{
			// /OBF A on bit 7, INTR A on bit 3
			handshake |= chip->obf_a ? 0x00 : 0x80;
			handshake |= (chip->obf_a && chip->inte_a) ? 0x08 : 0x00;
			hsmask |= 0x88;
		}
	}
	else if (chip->groupA_mode == 2)
	{
		handshake |= chip->obf_a ? 0x00 : 0x80;
		handshake |= chip->ibf_a ? 0x20 : 0x00;
		handshake |= chip->inte_a ? 0x08 : 0x00;
		hsmask |= 0xa8;
	}

	if (chip->groupB_mode == 1)
	{
		if (chip->portB_dir)
		{
			// IBF B on bit 1, INTR B on bit 0
			handshake |= chip->ibf_b ? 0x02 : 0x00;
			handshake |= (chip->ibf_b && chip->inte_b) ? 0x01 : 0x00;
		}
		else
		{
			// /OBF B on bit 1, INTR B on bit 0
			handshake |= chip->obf_b ? 0x00 : 0x02;
			handshake |= (chip->obf_b && chip->inte_b) ? 0x01 : 0x00;
		}
		hsmask |= 0x03;
	}

	*result = handshake;
	*mask = hsmask;
}

// Drives a port's pins from its latch; pins that are not outputs read as 1.
void write_port(ppi8255 *chip, int port)
{
	uint8_t value = uint8_t((chip->latch[port] & chip->out_mask[port]) | ~chip->out_mask[port]);

	if (port == 2)
	{
		uint8_t handshake, mask;
		get_handshake_signals(chip, &handshake, &mask);
		value = uint8_t((value & ~mask) | (handshake & mask));
	}

	chip->output[port] = value;
	if (chip->port_write[port] != nullptr)
		chip->port_write[port](0, value);
}

// /ACK A (bit 6) and /ACK B (bit 2) low clear the output buffer full flags.
void input_port_c(ppi8255 *chip, uint8_t data)
{
	int changed = 0;

	chip->read[2] = data;

	if ((chip->groupA_mode == 2 || (chip->groupA_mode == 1 && chip->portA_dir == 0)) && chip->obf_a && (data & 0x40) == 0)
	{
		chip->obf_a = 0;
		changed = 1;
	}
	if (chip->groupB_mode == 1 && chip->portB_dir == 0 && chip->obf_b && (data & 0x04) == 0)
	{
		chip->obf_b = 0;
		changed = 1;
	}

	if (changed)
		write_port(chip, 2);
}

void set_mode(ppi8255 *chip, int data, int call_handlers)
{
	chip->groupA_mode = uint8_t((data >> 5) & 3);
	if (chip->groupA_mode == 3)
		chip->groupA_mode = 2;
	chip->portA_dir = uint8_t((data >> 4) & 1);
	chip->portCH_dir = uint8_t((data >> 3) & 1);
	chip->groupB_mode = uint8_t((data >> 2) & 1);
	chip->portB_dir = uint8_t((data >> 1) & 1);
	chip->portCL_dir = uint8_t(data & 1);

	// ports A and B
	for (int port = 0; port < 2; port++)
	{
		int input = (port == 0) ? chip->portA_dir : chip->portB_dir;
		chip->in_mask[port] = input ? 0xff : 0x00;
		chip->out_mask[port] = input ? 0x00 : 0xff;
	}

	// port C, upper then lower nibble
	chip->in_mask[2] = chip->portCH_dir ? 0xf0 : 0x00;
	chip->out_mask[2] = chip->portCH_dir ? 0x00 : 0xf0;
	if (chip->portCL_dir)
		chip->in_mask[2] |= 0x0f;
	else
		chip->out_mask[2] |= 0x0f;

	// the handshake lines are neither latch outputs nor plain inputs
	uint8_t keep = 0xff;
	if (chip->groupA_mode == 1)
		keep &= 0xc7;
	else if (chip->groupA_mode == 2)
		keep &= 0x07;
	if (chip->groupB_mode == 1)
		keep &= 0xf8;
	chip->in_mask[2] &= keep;
	chip->out_mask[2] &= keep;

	chip->latch[0] = chip->latch[1] = chip->latch[2] = 0;

	if (call_handlers)
		for (int port = 0; port < 3; port++)
			write_port(chip, port);
}

void register_state(int which, ppi8255 *chip)
{
	static const char MODULE[] = "ppi8255";
	state_save_register_memory(MODULE, which, "chip->groupA_mode", &chip->groupA_mode, 1, 1);
	state_save_register_memory(MODULE, which, "chip->groupB_mode", &chip->groupB_mode, 1, 1);
	state_save_register_memory(MODULE, which, "chip->portA_dir", &chip->portA_dir, 1, 1);
	state_save_register_memory(MODULE, which, "chip->portB_dir", &chip->portB_dir, 1, 1);
	state_save_register_memory(MODULE, which, "chip->portCH_dir", &chip->portCH_dir, 1, 1);
	state_save_register_memory(MODULE, which, "chip->portCL_dir", &chip->portCL_dir, 1, 1);
	state_save_register_memory(MODULE, which, "chip->obf_a", &chip->obf_a, 1, 1);
	state_save_register_memory(MODULE, which, "chip->obf_b", &chip->obf_b, 1, 1);
	state_save_register_memory(MODULE, which, "chip->ibf_a", &chip->ibf_a, 1, 1);
	state_save_register_memory(MODULE, which, "chip->ibf_b", &chip->ibf_b, 1, 1);
	state_save_register_memory(MODULE, which, "chip->inte_a", &chip->inte_a, 1, 1);
	state_save_register_memory(MODULE, which, "chip->inte_b", &chip->inte_b, 1, 1);
	state_save_register_memory(MODULE, which, "chip->in_mask", chip->in_mask, 1, 3);
	state_save_register_memory(MODULE, which, "chip->out_mask", chip->out_mask, 1, 3);
	state_save_register_memory(MODULE, which, "chip->read", chip->read, 1, 3);
	state_save_register_memory(MODULE, which, "chip->latch", chip->latch, 1, 3);
}

} // namespace

void ppi8255_init(const ppi8255_interface *intfce)
{
	num_chips = intfce->num;
	if (num_chips > MAX_8255)
	{
		logerror("ppi8255_init: %d chips requested, only %d configured\n", num_chips, MAX_8255);
		num_chips = MAX_8255;
	}
	if (num_chips < 0)
		num_chips = 0;

	for (int i = 0; i < num_chips; i++)
	{
		ppi8255 *chip = &chips[i];
		memset(chip, 0, sizeof(*chip));

		chip->port_read[0] = intfce->port_a_read[i];
		chip->port_read[1] = intfce->port_b_read[i];
		chip->port_read[2] = intfce->port_c_read[i];
		chip->port_write[0] = intfce->port_a_write[i];
		chip->port_write[1] = intfce->port_b_write[i];
		chip->port_write[2] = intfce->port_c_write[i];

		// mode 0, every port an input, without driving the pins
		set_mode(chip, 0x1b, 0);

		register_state(i, chip);
	}
}

uint8_t ppi8255_r(int which, offs_t offset)
{
	ppi8255 *chip = find_chip(which);
	if (chip == nullptr)
		return 0xff;

	int port = int(offset & 3);
	if (port == 3)
		return 0xff;   // the control register cannot be read

	if (chip->in_mask[port] != 0 && chip->port_read[port] != nullptr)
	{
		uint8_t data = chip->port_read[port](0);
		if (port == 2)
			input_port_c(chip, data);
		else
			chip->read[port] = data;
	}

	uint8_t result = uint8_t((chip->read[port] & chip->in_mask[port]) | (chip->latch[port] & chip->out_mask[port]));

	if (port == 2)
	{
		uint8_t handshake, mask;
		get_handshake_signals(chip, &handshake, &mask);
		result = uint8_t((result & ~mask) | (handshake & mask));
	}
	return result;
}

void ppi8255_w(int which, offs_t offset, uint8_t data)
{
	ppi8255 *chip = find_chip(which);
	if (chip == nullptr)
		return;

	int port = int(offset & 3);
	switch (port)
	{
		case 0:
		case 1:
		case 2:
			chip->latch[port] = data;
			write_port(chip, port);

			// an output in a handshake mode raises its output buffer full flag
			if (port == 0 && chip->portA_dir == 0 && chip->groupA_mode != 0)
			{
				chip->obf_a = 1;
				write_port(chip, 2);
			}
			else if (port == 1 && chip->portB_dir == 0 && chip->groupB_mode != 0)
			{
				chip->obf_b = 1;
				write_port(chip, 2);
			}
			break;

		case 3:
			if (data & 0x80)
				set_mode(chip, data & 0x7f, 1);
			else
			{
				// port C bit set/reset
				int bit = (data >> 1) & 7;
				if (data & 1)
					chip->latch[2] |= uint8_t(1 << bit);
				else
					chip->latch[2] &= uint8_t(~(1 << bit));
				write_port(chip, 2);
			}
			break;
	}
}

void ppi8255_set_port_a_read(int which, read8_handler portAread)
{
	if (ppi8255 *chip = find_chip(which))
		chip->port_read[0] = portAread;
}

void ppi8255_set_port_b_read(int which, read8_handler portBread)
{
	if (ppi8255 *chip = find_chip(which))
		chip->port_read[1] = portBread;
}

void ppi8255_set_port_c_read(int which, read8_handler portCread)
{
	if (ppi8255 *chip = find_chip(which))
		chip->port_read[2] = portCread;
}

void ppi8255_set_port_a_write(int which, write8_handler portAwrite)
{
	if (ppi8255 *chip = find_chip(which))
		chip->port_write[0] = portAwrite;
}

void ppi8255_set_port_b_write(int which, write8_handler portBwrite)
{
	if (ppi8255 *chip = find_chip(which))
		chip->port_write[1] = portBwrite;
}

void ppi8255_set_port_c_write(int which, write8_handler portCwrite)
{
	if (ppi8255 *chip = find_chip(which))
		chip->port_write[2] = portCwrite;
}

void ppi8255_set_port_a(int which, uint8_t data)
{
	if (ppi8255 *chip = find_chip(which))
		chip->read[0] = data;
}

void ppi8255_set_port_b(int which, uint8_t data)
{
	if (ppi8255 *chip = find_chip(which))
		chip->read[1] = data;
}

void ppi8255_set_port_c(int which, uint8_t data)
{
	if (ppi8255 *chip = find_chip(which))
		input_port_c(chip, data);
}

uint8_t ppi8255_get_port_a(int which)
{
	ppi8255 *chip = find_chip(which);
	return (chip != nullptr) ? chip->output[0] : 0xff;
}

uint8_t ppi8255_get_port_b(int which)
{
	ppi8255 *chip = find_chip(which);
	return (chip != nullptr) ? chip->output[1] : 0xff;
}

uint8_t ppi8255_get_port_c(int which)
{
	ppi8255 *chip = find_chip(which);
	return (chip != nullptr) ? chip->output[2] : 0xff;
}

/***************************************************************************
    PER-CHIP HANDLERS
***************************************************************************/

// On a 16-bit little-endian bus the low byte is register offset * 2, the high byte
// offset * 2 + 1; a lane whose mask byte is all ones is not accessed.
static uint16_t ppi8255_16le_r(int which, offs_t offset, uint16_t mem_mask)
{
	uint16_t result = 0;
	if ((mem_mask & 0x00ff) != 0x00ff)
		result |= ppi8255_r(which, offset * 2);
	if ((mem_mask & 0xff00) != 0xff00)
		result |= uint16_t(ppi8255_r(which, offset * 2 + 1) << 8);
	return result;
}

static void ppi8255_16le_w(int which, offs_t offset, uint16_t data, uint16_t mem_mask)
{
	if ((mem_mask & 0x00ff) != 0x00ff)
		ppi8255_w(which, offset * 2, uint8_t(data & 0xff));
	if ((mem_mask & 0xff00) != 0xff00)
		ppi8255_w(which, offset * 2 + 1, uint8_t(data >> 8));
}

#define PPI8255_HANDLERS(n) \
	READ8_HANDLER(ppi8255_##n##_r) { return ppi8255_r(n, offset); } \
	WRITE8_HANDLER(ppi8255_##n##_w) { ppi8255_w(n, offset, data); } \
	READ16_HANDLER(ppi8255_##n##_16le_r) { return ppi8255_16le_r(n, offset, mem_mask); } \
	WRITE16_HANDLER(ppi8255_##n##_16le_w) { ppi8255_16le_w(n, offset, data, mem_mask); }
PPI8255_HANDLERS(0) PPI8255_HANDLERS(1) PPI8255_HANDLERS(2) PPI8255_HANDLERS(3)
PPI8255_HANDLERS(4) PPI8255_HANDLERS(5) PPI8255_HANDLERS(6) PPI8255_HANDLERS(7)
