// OKI MSM6295: a phrase table at the start of the sample ROM gives each phrase's start
// and end byte; the command port selects a phrase and starts it on voices with an
// attenuation, or stops voices. Bytes past the end of the sample ROM play as silence.
#include "okim6295.h"

#include <algorithm>
#include <cstring>

#include "kivo.h"
#include "okiadpcm.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/okim6295";

constexpr int OKIM6295_VOICES = 4;
constexpr int CHUNK = 10000;

// 256 divided i times by 1.412537545 (3 dB per step), truncated.
static const uint32_t volume_table[16] =
{
	256, 181, 128, 90, 64, 45, 32, 22, 16, 11, 8, 5, 4, 2, 2, 1
};

struct oki_voice
{
	uint8_t playing;
	uint32_t base_offset;
	uint32_t sample;
	uint32_t count;
	oki_adpcm_state adpcm;
	uint32_t volume;
};

struct okim6295_state
{
	oki_voice voice[OKIM6295_VOICES];
	int32_t command;
	int32_t bank_offset;
	const uint8_t *region_base;
	uint32_t region_length;
	stream *channel;
	uint32_t master_clock;
	int index;
};

/***************************************************************************
    DECODER
***************************************************************************/

void oki_adpcm_reset(oki_adpcm_state *state)
{
	state->signal = -2;
	state->step = 0;
}

int16_t oki_adpcm_clock(oki_adpcm_state *state, uint8_t nibble)
{
	oki_adpcm_decode(state->signal, state->step, nibble);
	return int16_t(state->signal * 16);
}

/***************************************************************************
    RENDERING
***************************************************************************/

// The ROM byte at a bank-relative address; -1 past the end of the region.
static int rom_byte(const okim6295_state *chip, uint32_t address)
{
	const int64_t at = int64_t(chip->bank_offset) + int64_t(address);
	if (chip->region_base == nullptr || at < 0 || at >= int64_t(chip->region_length))
		return -1;
	return chip->region_base[at];
}

static void generate_adpcm(okim6295_state *chip, oki_voice *voice, int16_t *buffer, int samples)
{
	if (voice->playing)
	{
		uint32_t sample = voice->sample;
		const uint32_t count = voice->count;
		while (samples > 0)
		{
			const int byte = rom_byte(chip, voice->base_offset + sample / 2);
			if (byte < 0)
				*buffer++ = 0;
			else
			{
				const int nibble = byte >> (((sample & 1) << 2) ^ 4);
				oki_adpcm_decode(voice->adpcm.signal, voice->adpcm.step, nibble);
				*buffer++ = int16_t((voice->adpcm.signal * 16 * int32_t(voice->volume)) >> 8);
			}
			samples--;
			if (++sample >= count)
			{
				voice->playing = 0;
				break;
			}
		}
		voice->sample = sample;
	}
	while (samples-- > 0)
		*buffer++ = 0;
}

static void okim6295_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	okim6295_state *chip = static_cast<okim6295_state *>(param);
	stream_sample_t *buffer = outputs[0];
	std::fill(buffer, buffer + length, 0);
	for (oki_voice &voice : chip->voice)
	{
		stream_sample_t *out = buffer;
		int remaining = length;
		while (remaining > 0)
		{
			int16_t chunk[CHUNK];
			const int samples = std::min(remaining, CHUNK);
			if (!voice.playing)
				break;
			generate_adpcm(chip, &voice, chunk, samples);
			for (int i = 0; i < samples; i++)
				*out++ += chunk[i];
			remaining -= samples;
		}
	}
}

/***************************************************************************
    START, RESET, STATE
***************************************************************************/

static void okim6295_postload(void *param)
{
	okim6295_state *chip = static_cast<okim6295_state *>(param);
	for (oki_voice &voice : chip->voice)
	{
		voice.adpcm.step = oki_adpcm_valid_step(voice.adpcm.step);
		voice.adpcm.signal = oki_adpcm_valid_signal(voice.adpcm.signal);
	}
	if (chip->command < -1 || chip->command > 0x7f)
		chip->command = -1;
}

static void *okim6295_start(int index, int clock, const void *config)
{
	static const okim6295_interface default_interface = { REGION_SOUND1, 0 };
	const okim6295_interface *intf = config ? static_cast<const okim6295_interface *>(config) : &default_interface;

	okim6295_state *chip = static_cast<okim6295_state *>(restrack_malloc(sizeof(okim6295_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->index = index;
	chip->command = -1;
	chip->bank_offset = 0;
	chip->region_base = memory_region_base(intf->region);
	chip->region_length = memory_region_length(intf->region);
	chip->master_clock = uint32_t(clock);

	const int divisor = intf->pin7 ? 132 : 165;
	chip->channel = stream_create(0, 1, clock / divisor, chip, okim6295_update);

	for (oki_voice &voice : chip->voice)
	{
		voice.volume = 255;
		oki_adpcm_reset(&voice.adpcm);
		voice.playing = 0;
	}

	state_save_register_memory("OKIM6295", index, "info->command", &chip->command, 4, 1);
	state_save_register_memory("OKIM6295", index, "info->bank_offset", &chip->bank_offset, 4, 1);
	for (int v = 0; v < OKIM6295_VOICES; v++)
	{
		oki_voice *voice = &chip->voice[v];
		const int instance = index * 4 + v;
		state_save_register_memory("ADPCM", instance, "voice->playing", &voice->playing, 1, 1);
		state_save_register_memory("ADPCM", instance, "voice->sample", &voice->sample, 4, 1);
		state_save_register_memory("ADPCM", instance, "voice->count", &voice->count, 4, 1);
		state_save_register_memory("ADPCM", instance, "voice->adpcm.signal", &voice->adpcm.signal, 4, 1);
		state_save_register_memory("ADPCM", instance, "voice->adpcm.step", &voice->adpcm.step, 4, 1);
		state_save_register_memory("ADPCM", instance, "voice->volume", &voice->volume, 4, 1);
		state_save_register_memory("ADPCM", instance, "voice->base_offset", &voice->base_offset, 4, 1);
	}
	state_save_register_postload_ptr(okim6295_postload, chip);
	return chip;
}

static void okim6295_reset(void *token)
{
	okim6295_state *chip = static_cast<okim6295_state *>(token);
	stream_update(chip->channel);
	for (oki_voice &voice : chip->voice)
		voice.playing = 0;
}

/***************************************************************************
    COMMANDS
***************************************************************************/

static okim6295_state *chip_of(int num)
{
	return static_cast<okim6295_state *>(sndti_token(SOUND_OKIM6295, num));
}

// A 24-bit big-endian phrase address, masked to 18 bits; bytes past the ROM read as 0.
static uint32_t phrase_address(const okim6295_state *chip, uint32_t at)
{
	uint32_t value = 0;
	for (uint32_t i = 0; i < 3; i++)
		value = (value << 8) | uint32_t(std::max(rom_byte(chip, at + i), 0));
	return value & 0x3ffff;
}

void OKIM6295_data_w(int num, int data)
{
	okim6295_state *chip = chip_of(num);

	if (chip->command != -1)
	{
		stream_update(chip->channel);
		const uint32_t entry = uint32_t(chip->command) * 8;
		for (int v = 0; v < OKIM6295_VOICES; v++)
		{
			if (!(data & (0x10 << v)))
				continue;
			oki_voice *voice = &chip->voice[v];
			const uint32_t start = phrase_address(chip, entry);
			const uint32_t stop = phrase_address(chip, entry + 3);
			if (start < stop)
			{
				if (!voice->playing)
				{
					voice->playing = 1;
					voice->base_offset = start;
					voice->sample = 0;
					voice->count = 2 * (stop - start + 1);
					oki_adpcm_reset(&voice->adpcm);
					voice->volume = volume_table[data & 0x0f];
				}
				else
					logerror("OKIM6295:%d requested to play sample %02x on non-stopped voice\n", num, chip->command);
			}
			else
			{
				logerror("OKIM6295:%d requested to play invalid sample %02x\n", num, chip->command);
				voice->playing = 0;
			}
		}
		chip->command = -1;
	}
	else if (data & 0x80)
		chip->command = data & 0x7f;
	else
	{
		stream_update(chip->channel);
		for (int v = 0; v < OKIM6295_VOICES; v++)
			if (data & (0x08 << v))
				chip->voice[v].playing = 0;
	}
}

int OKIM6295_status_r(int num)
{
	okim6295_state *chip = chip_of(num);
	stream_update(chip->channel);
	int result = 0xf0;
	for (int v = 0; v < OKIM6295_VOICES; v++)
		if (chip->voice[v].playing)
			result |= 1 << v;
	return result;
}

void OKIM6295_set_bank_base(int num, int base)
{
	okim6295_state *chip = chip_of(num);
	stream_update(chip->channel);
	chip->bank_offset = base;
}

void OKIM6295_set_pin7(int num, int pin7)
{
	okim6295_state *chip = chip_of(num);
	stream_set_sample_rate(chip->channel, int(chip->master_clock / (pin7 ? 132 : 165)));
}

#define OKIM6295_HANDLERS(n) \
	WRITE8_HANDLER(OKIM6295_data_##n##_w) { (void)offset; OKIM6295_data_w(n, data); } \
	WRITE16_HANDLER(OKIM6295_data_##n##_lsb_w) { (void)offset; if ((mem_mask & 0x00ff) == 0) OKIM6295_data_w(n, data & 0xff); } \
	WRITE16_HANDLER(OKIM6295_data_##n##_msb_w) { (void)offset; if ((mem_mask & 0xff00) == 0) OKIM6295_data_w(n, data >> 8); } \
	READ8_HANDLER(OKIM6295_status_##n##_r) { (void)offset; return uint8_t(OKIM6295_status_r(n)); } \
	READ16_HANDLER(OKIM6295_status_##n##_lsb_r) { (void)offset; (void)mem_mask; return uint16_t(OKIM6295_status_r(n)); } \
	READ16_HANDLER(OKIM6295_status_##n##_msb_r) { (void)offset; (void)mem_mask; return uint16_t(OKIM6295_status_r(n) << 8); }
OKIM6295_HANDLERS(0)
OKIM6295_HANDLERS(1)
OKIM6295_HANDLERS(2)

/***************************************************************************
    INFO
***************************************************************************/

static void okim6295_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void okim6295_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(okim6295_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(okim6295_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(okim6295_reset); break;
		case SNDINFO_STR_NAME:          info->s = "OKI6295"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "OKI ADPCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_OKIM6295, okim6295_get_info);
