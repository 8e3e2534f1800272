// Namco 63701X: a selection byte names a bank and a sample, a trigger starts it with
// one of four volumes; 0x00 codes a run of silence and 0xFF ends the sample.
#include "n63701x.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/n63701x";

struct namco_63701x_voice
{
	int32_t select;
	int32_t playing;
	int32_t base_addr;
	int32_t position;
	int32_t volume;
	int32_t silence_counter;
};

struct namco_63701x_chip
{
	namco_63701x_voice voices[2];
	stream *channel;
	const namco_63701x_interface *intf;
	const uint8_t *rom;
	uint32_t rom_length;
};

static const int vol_table[4] = { 26, 84, 200, 258 };

static namco_63701x_chip *chip_of(int num)
{
	return static_cast<namco_63701x_chip *>(sndti_token(SOUND_NAMCO_63701X, num));
}

// ROM bytes past the region read as 0
static inline uint8_t rom_byte(const namco_63701x_chip *chip, uint32_t address)
{
	return address < chip->rom_length ? chip->rom[address] : 0;
}

static void namco_63701x_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	namco_63701x_chip *chip = static_cast<namco_63701x_chip *>(param);
	for (int v = 0; v < 2; v++)
	{
		namco_63701x_voice &vo = chip->voices[v];
		stream_sample_t *buf = outputs[v];
		int i = 0;
		if (vo.playing)
		{
			const uint32_t base = uint32_t(vo.base_addr) & 0x70000;
			const int vol = vol_table[vo.volume & 3];
			uint32_t pos = uint32_t(vo.position);
			for (; i < samples; i++)
			{
				if (vo.silence_counter)
				{
					vo.silence_counter--;
					buf[i] = 0;
					continue;
				}
				const uint8_t b = rom_byte(chip, base + (pos & 0xffff));
				if (b == 0xff)
				{
					vo.playing = 0;
					pos++;
					break;
				}
				if (b == 0x00)
				{
					vo.silence_counter = rom_byte(chip, base + ((pos + 1) & 0xffff));
					buf[i] = 0;
					pos += 2;
				}
				else
				{
					buf[i] = vol * (b - 128);
					pos++;
				}
			}
			vo.position = int32_t(pos & 0xffff);
		}
		for (; i < samples; i++)
			buf[i] = 0;
	}
}

WRITE8_HANDLER(namco_63701x_w)
{
	namco_63701x_chip *chip = chip_of(0);
	namco_63701x_voice &vo = chip->voices[(offset / 2) & 1];
	if (offset & 1)
		vo.select = data;
	else if (vo.select & 0x1f)
	{
		stream_update(chip->channel);
		vo.playing = 1;
		vo.base_addr = (vo.select >> 5) * 0x10000;
		const uint32_t entry = uint32_t(vo.base_addr) + uint32_t(vo.select & 0x1f) * 2 - 2;
		vo.position = (rom_byte(chip, entry) << 8) | rom_byte(chip, entry + 1);
		vo.volume = data >> 6;
		vo.silence_counter = 0;
	}
}

static void namco_63701x_postload(void *param)
{
	namco_63701x_chip *chip = static_cast<namco_63701x_chip *>(param);
	for (namco_63701x_voice &vo : chip->voices)
	{
		vo.volume &= 3;
		vo.base_addr &= 0x70000;
		vo.position &= 0xffff;
		vo.silence_counter &= 0xff;
	}
}

static void *namco_63701x_start(int index, int clock, const void *config)
{
	static const namco_63701x_interface default_interface = { REGION_SOUND1 };
	namco_63701x_chip *chip = static_cast<namco_63701x_chip *>(restrack_malloc(sizeof(namco_63701x_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const namco_63701x_interface *>(config) : &default_interface;
	chip->rom = memory_region_base(chip->intf->region);
	chip->rom_length = chip->rom ? memory_region_length(chip->intf->region) : 0;
	chip->channel = stream_create(0, 2, clock / 1000, chip, namco_63701x_update);

	// not saved by the original design; kept so that a restored state resumes playing
	state_save_register_memory("namco_63701x", index, "chip->voices", chip->voices, 4, 12);
	state_save_register_postload_ptr(namco_63701x_postload, chip);
	return chip;
}

static void namco_63701x_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void namco_63701x_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(namco_63701x_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(namco_63701x_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "Namco 63701X"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Namco custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_NAMCO_63701X, namco_63701x_get_info);
