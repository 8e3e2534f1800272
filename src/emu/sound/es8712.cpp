// ES8712: plays the nibbles from `start` to `end` (20-bit byte addresses) at the
// stream's rate, decoding by the OKI ADPCM rule without a volume stage. Bytes past the
// end of the sample ROM play as silence.
#include "es8712.h"

#include <cstring>

#include "kivo.h"
#include "okiadpcm.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/es8712";

struct es8712_state
{
	uint8_t playing;
	uint32_t base_offset;
	uint32_t sample;
	uint32_t count;
	int32_t signal;
	int32_t step;
	uint32_t start;
	uint32_t end;
	uint8_t repeat;
	int32_t bank_offset;
	const uint8_t *region_base;
	uint32_t region_length;
	stream *channel;
};

static es8712_state *chip_of(int num)
{
	return static_cast<es8712_state *>(sndti_token(SOUND_ES8712, num));
}

static void es8712_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	es8712_state *chip = static_cast<es8712_state *>(param);
	stream_sample_t *buffer = outputs[0];

	if (chip->playing)
	{
		const int64_t base = int64_t(chip->bank_offset) + chip->base_offset;
		uint32_t sample = chip->sample;
		const uint32_t count = chip->count;
		while (samples > 0)
		{
			const int64_t at = base + sample / 2;
			if (chip->region_base == nullptr || at < 0 || at >= int64_t(chip->region_length))
				*buffer++ = 0;
			else
			{
				const int nibble = chip->region_base[at] >> (((sample & 1) << 2) ^ 4);
				oki_adpcm_decode(chip->signal, chip->step, nibble);
				*buffer++ = chip->signal * 16;
			}
			samples--;
			if (++sample >= count)
			{
				chip->playing = 0;
				break;
			}
		}
		chip->sample = sample;
	}
	while (samples-- > 0)
		*buffer++ = 0;
}

void ES8712_play(int num)
{
	es8712_state *chip = chip_of(num);
	if (chip->start < chip->end)
	{
		if (!chip->playing)
		{
			// the voice starts now, not at the last update
			stream_update(chip->channel);
			chip->playing = 1;
			chip->base_offset = chip->start;
			chip->sample = 0;
			chip->count = 2 * (chip->end - chip->start + 1);
			chip->repeat = 0;
			chip->signal = -2;
			chip->step = 0;
		}
	}
	else
	{
		logerror("ES871295:%d requested to play invalid sample range %06x-%06x\n", num, chip->start, chip->end);
		if (chip->playing)
		{
			stream_update(chip->channel);
			chip->playing = 0;
		}
	}
}

void ES8712_data_w(int num, int offset, int data)
{
	es8712_state *chip = chip_of(num);
	switch (offset)
	{
		case 0: chip->start = (chip->start & 0x000fff00) | uint32_t(data & 0xff); break;
		case 1: chip->start = (chip->start & 0x000f00ff) | (uint32_t(data & 0xff) << 8); break;
		case 2: chip->start = (chip->start & 0x0000ffff) | (uint32_t(data & 0x0f) << 16); break;
		case 3: chip->end = (chip->end & 0x000fff00) | uint32_t(data & 0xff); break;
		case 4: chip->end = (chip->end & 0x000f00ff) | (uint32_t(data & 0xff) << 8); break;
		case 5: chip->end = (chip->end & 0x0000ffff) | (uint32_t(data & 0x0f) << 16); break;
		case 6: ES8712_play(num); break;
		default: break;
	}
	chip->start &= 0xfffff;
	chip->end &= 0xfffff;
}

void ES8712_set_bank_base(int num, int base)
{
	es8712_state *chip = chip_of(num);
	stream_update(chip->channel);
	chip->bank_offset = base;
}

void ES8712_set_frequency(int num, int frequency)
{
	es8712_state *chip = chip_of(num);
	if (frequency <= 0)
	{
		logerror("ES8712:%d invalid frequency %d\n", num, frequency);
		return;
	}
	stream_update(chip->channel);
	stream_set_sample_rate(chip->channel, frequency);
}

#define ES8712_HANDLERS(n) \
	WRITE8_HANDLER(ES8712_data_##n##_w) { ES8712_data_w(n, int(offset), data); } \
	WRITE16_HANDLER(ES8712_data_##n##_lsb_w) { if ((mem_mask & 0x00ff) == 0) ES8712_data_w(n, int(offset), data & 0xff); } \
	WRITE16_HANDLER(ES8712_data_##n##_msb_w) { if ((mem_mask & 0xff00) == 0) ES8712_data_w(n, int(offset), data >> 8); }
ES8712_HANDLERS(0)
ES8712_HANDLERS(1)
ES8712_HANDLERS(2)

static void es8712_reset(void *token)
{
	es8712_state *chip = static_cast<es8712_state *>(token);
	if (chip->playing)
	{
		stream_update(chip->channel);
		chip->repeat = 0;
		chip->playing = 0;
	}
}

static void es8712_postload(void *param)
{
	es8712_state *chip = static_cast<es8712_state *>(param);
	chip->step = oki_adpcm_valid_step(chip->step);
	chip->signal = oki_adpcm_valid_signal(chip->signal);
	chip->start &= 0xfffff;
	chip->end &= 0xfffff;
}

static void *es8712_start(int index, int clock, const void *config)
{
	static const es8712_interface default_interface = { REGION_SOUND1 };
	const es8712_interface *intf = config ? static_cast<const es8712_interface *>(config) : &default_interface;
	es8712_state *chip = static_cast<es8712_state *>(restrack_malloc(sizeof(es8712_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->bank_offset = 0;
	chip->start = chip->end = 0;
	chip->repeat = 0;
	chip->region_base = memory_region_base(intf->region);
	chip->region_length = chip->region_base ? memory_region_length(intf->region) : 0;
	chip->channel = stream_create(0, 1, clock, chip, es8712_update);
	chip->signal = -2;

	static const char MODULE[] = "ES8712";
	state_save_register_memory(MODULE, index, "chip->bank_offset", &chip->bank_offset, 4, 1);
	state_save_register_memory(MODULE, index, "chip->playing", &chip->playing, 1, 1);
	state_save_register_memory(MODULE, index, "chip->sample", &chip->sample, 4, 1);
	state_save_register_memory(MODULE, index, "chip->count", &chip->count, 4, 1);
	state_save_register_memory(MODULE, index, "chip->signal", &chip->signal, 4, 1);
	state_save_register_memory(MODULE, index, "chip->step", &chip->step, 4, 1);
	state_save_register_memory(MODULE, index, "chip->base_offset", &chip->base_offset, 4, 1);
	state_save_register_memory(MODULE, index, "chip->start", &chip->start, 4, 1);
	state_save_register_memory(MODULE, index, "chip->end", &chip->end, 4, 1);
	state_save_register_memory(MODULE, index, "chip->repeat", &chip->repeat, 1, 1);
	state_save_register_postload_ptr(es8712_postload, chip);
	return chip;
}

static void es8712_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void es8712_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(es8712_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(es8712_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(es8712_reset); break;
		case SNDINFO_STR_NAME:          info->s = "ES8712"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Excellent Systems ADPCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_ES8712, es8712_get_info);
