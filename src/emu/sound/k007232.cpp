// K007232: each channel steps a 12-bit fraction counter through the ROM from its start
// address; a byte with bit 7 set (or the end of the ROM) ends or loops the sample.
#include "k007232.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/k007232";

struct k007232_state
{
	uint8_t volume[2][2];
	uint32_t counter[2];
	uint32_t start[2];
	uint32_t step[2];
	uint32_t bank[2];
	int32_t playing[2];
	uint8_t regs[16];
	const uint8_t *rom[2];
	int clock;
	uint32_t rom_length;
	stream *channel;
	const k007232_interface *intf;
	uint32_t step_table[512];
};

static k007232_state *chip_of(int num)
{
	return static_cast<k007232_state *>(sndti_token(SOUND_K007232, num));
}

// the start address a key-on or loop latches from channel c's registers
static uint32_t start_address(const k007232_state *chip, int c)
{
	const int r = c * 6;
	return (uint32_t(chip->regs[r + 4] & 1) << 16) | (uint32_t(chip->regs[r + 3]) << 8) | chip->regs[r + 2] | chip->bank[c];
}

static void key_on(k007232_state *chip, int c)
{
	chip->start[c] = start_address(chip, c);
	if (chip->start[c] < chip->rom_length)
	{
		chip->playing[c] = 1;
		chip->counter[c] = 0;
	}
}

static void k007232_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	k007232_state *chip = static_cast<k007232_state *>(param);
	stream_sample_t *out0 = outputs[0];
	stream_sample_t *out1 = outputs[1];
	memset(out0, 0, size_t(samples) * sizeof(*out0));
	memset(out1, 0, size_t(samples) * sizeof(*out1));
	const uint32_t length = chip->rom_length;

	for (int c = 0; c < 2; c++)
	{
		if (!chip->playing[c])
			continue;
		const uint8_t *rom = chip->rom[c];
		const int m0 = chip->volume[c][0] * 2;
		const int m1 = chip->volume[c][1] * 2;
		uint32_t addr = chip->start[c] + (chip->counter[c] >> 12);
		for (int i = 0; i < samples; i++)
		{
			uint32_t prev = addr;
			addr = chip->start[c] + (chip->counter[c] >> 12);
			bool ended = false;
			for (uint32_t a = prev; a <= addr; a++)
				if (a >= length || (rom[a] & 0x80))
				{
					ended = true;
					break;
				}
			if (ended)
			{
				if (chip->regs[0x0d] & (1 << c))
				{
					chip->counter[c] = 0;
					chip->start[c] = start_address(chip, c);
					addr = chip->start[c];
					// a loop into a bank past the ROM (or onto an end marker) has nothing to play
					if (addr >= length || (rom[addr] & 0x80))
					{
						chip->playing[c] = 0;
						break;
					}
				}
				else
				{
					chip->playing[c] = 0;
					break;
				}
			}
			chip->counter[c] += chip->step[c];
			const int sample = (rom[addr] & 0x7f) - 0x40;
			out0[i] += sample * m0;
			out1[i] += sample * m1;
		}
	}
}

void K007232_write(int num, int reg, int data)
{
	k007232_state *chip = chip_of(num);
	reg &= 0x0f;
	stream_update(chip->channel);
	chip->regs[reg] = uint8_t(data);
	switch (reg)
	{
		case 0x00: case 0x01: case 0x06: case 0x07:
		{
			const int base = reg < 6 ? 0 : 6;
			chip->step[base / 6] = chip->step_table[((chip->regs[base + 1] & 1) << 8) | chip->regs[base]];
			break;
		}
		case 0x05: key_on(chip, 0); break;
		case 0x0b: key_on(chip, 1); break;
		case 0x0c:
			if (chip->intf->port_write)
				chip->intf->port_write(data & 0xff);
			break;
		default: break;
	}
}

int K007232_read(int num, int reg)
{
	k007232_state *chip = chip_of(num);
	reg &= 0x0f;
	if (reg == 0x05)
		key_on(chip, 0);
	else if (reg == 0x0b)
		key_on(chip, 1);
	return 0;
}

void K007232_set_volume(int num, int channel, int volume_a, int volume_b)
{
	k007232_state *chip = chip_of(num);
	channel &= 1;
	chip->volume[channel][0] = uint8_t(volume_a);
	chip->volume[channel][1] = uint8_t(volume_b);
}

void K007232_set_bank(int num, int chan_a_bank, int chan_b_bank)
{
	k007232_state *chip = chip_of(num);
	chip->bank[0] = uint32_t(chan_a_bank) << 17;
	chip->bank[1] = uint32_t(chan_b_bank) << 17;
}

#define K007232_HANDLERS(n) \
	WRITE8_HANDLER(K007232_write_port_##n##_w) { K007232_write(n, int(offset), data); } \
	READ8_HANDLER(K007232_read_port_##n##_r) { return uint8_t(K007232_read(n, int(offset))); }
K007232_HANDLERS(0)
K007232_HANDLERS(1)
K007232_HANDLERS(2)

static void k007232_postload(void *param)
{
	k007232_state *chip = static_cast<k007232_state *>(param);
	// a stored start past the ROM cannot be read from
	for (int c = 0; c < 2; c++)
		if (chip->start[c] >= chip->rom_length)
			chip->playing[c] = 0;
}

static void *k007232_start(int index, int clock, const void *config)
{
	static const k007232_interface default_interface = { REGION_SOUND1, nullptr };
	k007232_state *chip = static_cast<k007232_state *>(restrack_malloc(sizeof(k007232_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const k007232_interface *>(config) : &default_interface;
	const uint8_t *base = memory_region_base(chip->intf->region);
	chip->rom[0] = chip->rom[1] = base;
	chip->rom_length = base ? memory_region_length(chip->intf->region) : 0;
	chip->clock = clock;
	chip->volume[0][0] = 255;
	chip->volume[1][1] = 255;
	chip->channel = stream_create(0, 2, clock / 128, chip, k007232_update);
	for (int p = 0; p < 512; p++)
		chip->step_table[p] = 0x20000u / uint32_t(512 - p);

	// not saved by the original design; kept so that a restored state resumes playing
	static const char MODULE[] = "K007232";
	state_save_register_memory(MODULE, index, "chip->volume", chip->volume, 1, 4);
	state_save_register_memory(MODULE, index, "chip->counter", chip->counter, 4, 2);
	state_save_register_memory(MODULE, index, "chip->start", chip->start, 4, 2);
	state_save_register_memory(MODULE, index, "chip->step", chip->step, 4, 2);
	state_save_register_memory(MODULE, index, "chip->bank", chip->bank, 4, 2);
	state_save_register_memory(MODULE, index, "chip->playing", chip->playing, 4, 2);
	state_save_register_memory(MODULE, index, "chip->regs", chip->regs, 1, 16);
	state_save_register_postload_ptr(k007232_postload, chip);
	return chip;
}

static void k007232_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void k007232_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(k007232_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(k007232_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "K007232"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Konami custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_K007232, k007232_get_info);
