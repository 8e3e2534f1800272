// Gaelco sound: each output sample, every active channel reads the ROM byte at bank +
// end + length of its current chunk and counts the length down; at zero it stops or,
// when looping, switches to the other chunk.
#include "gaelco.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "machine/chiputil.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/gaelco";

static const int CHANNELS = 7;

uint16_t *gaelco_sound_ram;

// The type of the chip started last; the handlers address chip 0 of it.
static int chip_type;

struct gaelco_channel
{
	int active;
	int loop;
	int chunk;
};

struct gaelco_chip
{
	stream *channel_stream;
	const uint8_t *rom;
	uint32_t rom_length;
	uint32_t banks[4];
	gaelco_channel channel[CHANNELS];
	int16_t volume_table[16][256];
};

static gaelco_chip *chip_of()
{
	return static_cast<gaelco_chip *>(sndti_token(chip_type, 0));
}

// Bytes past the ROM read as the silent level.
static inline uint8_t rom_byte(const gaelco_chip *chip, uint32_t bank, uint32_t end, uint32_t length)
{
	const uint64_t address = uint64_t(bank) + end + length;
	return address < chip->rom_length ? chip->rom[address] : 0x80;
}

static void gaelco_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	gaelco_chip *chip = static_cast<gaelco_chip *>(param);
	uint16_t *ram = gaelco_sound_ram;
	for (int i = 0; i < samples; i++)
	{
		int32_t left = 0, right = 0;
		for (int c = 0; ram && c < CHANNELS; c++)
		{
			gaelco_channel &ch = chip->channel[c];
			if (!ch.active)
				continue;
			const int r = 8 * c + 4 * (ch.loop ? ch.chunk : 0);
			const uint16_t w = ram[r + 1];
			const uint32_t bank = chip->banks[w & 3];
			const uint32_t end = uint32_t(ram[r + 2]) << 8;
			int32_t l = 0, rr = 0;
			switch ((w >> 4) & 0x0f)
			{
				case 8:
				{
					const uint8_t d = rom_byte(chip, bank, end, ram[r + 3]);
					l = chip->volume_table[w >> 12][d];
					rr = chip->volume_table[(w >> 8) & 0x0f][d];
					ram[r + 3]--;
					break;
				}
				case 12:
				{
					l = chip->volume_table[w >> 12][rom_byte(chip, bank, end, ram[r + 3])];
					ram[r + 3]--;
					if (ram[r + 3] > 0)
					{
						rr = chip->volume_table[(w >> 8) & 0x0f][rom_byte(chip, bank, end, ram[r + 3])];
						ram[r + 3]--;
					}
					break;
				}
				default:
					ch.active = 0;
					continue;
			}
			if (ram[r + 3] == 0)
			{
				if (!ch.loop)
					ch.active = 0;
				else
				{
					ch.chunk ^= 1;
					if (ram[8 * c + 4 * ch.chunk + 3] == 0)
						ch.active = 0;
				}
			}
			left += l;
			right += rr;
		}
		outputs[0][i] = std::clamp(left, -32768, 32767);
		outputs[1][i] = std::clamp(right, -32768, 32767);
	}
}

READ16_HANDLER(gaelcosnd_r)
{
	(void)mem_mask;
	return gaelco_sound_ram ? gaelco_sound_ram[offset] : 0;
}

WRITE16_HANDLER(gaelcosnd_w)
{
	gaelco_chip *chip = chip_of();
	stream_update(chip->channel_stream);
	if (!gaelco_sound_ram)
		return;
	uint16_t *ram = gaelco_sound_ram;
	ram[offset] = uint16_t((ram[offset] & mem_mask) | (data & ~mem_mask));
	const uint32_t c = offset >> 3;
	if (c >= CHANNELS)
		return;
	gaelco_channel &ch = chip->channel[c];
	switch (offset & 7)
	{
		case 3:
			if (ram[offset - 1] && data)
			{
				if (!ch.active)
				{
					ch.active = 1;
					ch.chunk = 0;
					ch.loop = 0;
				}
			}
			else
				ch.active = 0;
			break;
		case 7:
			ch.loop = (ram[offset - 1] && data) ? 1 : 0;
			break;
		default:
			break;
	}
}

// The board's RAM ends with the run: a later run never reaches it.
static void gaelco_exit(running_machine *machine)
{
	(void)machine;
	gaelco_sound_ram = nullptr;
}

static void gaelco_postload(void *param)
{
	gaelco_chip *chip = static_cast<gaelco_chip *>(param);
	for (gaelco_channel &ch : chip->channel)
		ch.chunk &= 1;
}

static void *gaelco_start(int type, int index, int clock, const void *config)
{
	(void)clock;
	static const gaelcosnd_interface none = {};
	const gaelcosnd_interface *intf = config ? static_cast<const gaelcosnd_interface *>(config) : &none;
	gaelco_chip *chip = static_cast<gaelco_chip *>(restrack_malloc(sizeof(gaelco_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip_type = type;
	for (int b = 0; b < 4; b++)
		chip->banks[b] = uint32_t(intf->banks[b]);
	chip->channel_stream = stream_create(0, 2, 8000, chip, gaelco_update);
	chip->rom = intf->region ? memory_region_base(intf->region) : nullptr;
	chip->rom_length = chip->rom ? memory_region_length(intf->region) : 0;
	for (int v = 0; v < 16; v++)
		for (int k = 0; k < 256; k++)
			chip->volume_table[v][k] = int16_t((v * (k - 128) * 256) / 15);

	// the channel states, so that a load resumes what plays (the registers are the board's)
	const char *module = type == SOUND_GAELCO_GAE1 ? "gaelco_gae1" : "gaelco_cg1v";
	for (int c = 0; c < CHANNELS; c++)
	{
		state_save_register_item(module, index * CHANNELS + c, chip->channel[c].active);
		state_save_register_item(module, index * CHANNELS + c, chip->channel[c].loop);
		state_save_register_item(module, index * CHANNELS + c, chip->channel[c].chunk);
	}
	state_save_register_postload_ptr(gaelco_postload, chip);
	chip_clear_at_exit(gaelco_exit);
	return chip;
}

static void *gae1_start(int index, int clock, const void *config) { return gaelco_start(SOUND_GAELCO_GAE1, index, clock, config); }
static void *cg1v_start(int index, int clock, const void *config) { return gaelco_start(SOUND_GAELCO_CG1V, index, clock, config); }

static void gaelco_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

static void gaelco_stop(void *token)
{
	(void)token;
}

static void gaelco_common_info(uint32_t state, sound_info_value *info)
{
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(gaelco_set_info); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(gaelco_stop); break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Gaelco custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

void gaelco_gae1_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_START: info->f = reinterpret_cast<genf *>(gae1_start); break;
		case SNDINFO_STR_NAME:  info->s = "Gaelco GAE1"; break;
		default: gaelco_common_info(state, info); break;
	}
}

void gaelco_cg1v_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_START: info->f = reinterpret_cast<genf *>(cg1v_start); break;
		case SNDINFO_STR_NAME:  info->s = "Gaelco CG1V"; break;
		default: gaelco_common_info(state, info); break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_GAELCO_GAE1, gaelco_gae1_get_info);
SOUND_TYPE_REGISTRATION(SOUND_GAELCO_CG1V, gaelco_cg1v_get_info);
