// RF5C68: each enabled channel steps a 16.11 address through the wave RAM; output has
// 10-bit resolution (the low 6 bits of every 16-bit sample are cleared).
#include "rf5c68.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/rf5c68";

struct rf5c68_channel
{
	uint8_t enable;
	uint8_t env;
	uint8_t pan;
	uint8_t start;
	uint32_t addr;
	uint16_t step;
	uint16_t loopst;
};

struct rf5c68_chip
{
	stream *channel;
	rf5c68_channel chan[8];
	uint8_t cbank;
	uint8_t wbank;
	uint8_t enable;
	uint8_t data[0x10000];
};

static rf5c68_chip *chip_of(int num)
{
	return static_cast<rf5c68_chip *>(sndti_token(SOUND_RF5C68, num));
}

static void rf5c68_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	rf5c68_chip *chip = static_cast<rf5c68_chip *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(*left));
	memset(right, 0, size_t(samples) * sizeof(*right));
	if (!chip->enable)
		return;

	for (rf5c68_channel &chan : chip->chan)
	{
		if (!chan.enable)
			continue;
		const int lv = (chan.pan & 0x0f) * chan.env;
		const int rv = (chan.pan >> 4) * chan.env;
		for (int j = 0; j < samples; j++)
		{
			int sample = chip->data[(chan.addr >> 11) & 0xffff];
			if (sample == 0xff)
			{
				chan.addr = uint32_t(chan.loopst) << 11;
				sample = chip->data[(chan.addr >> 11) & 0xffff];
				if (sample == 0xff)
					break;
			}
			chan.addr += chan.step;
			if (sample & 0x80)
			{
				sample &= 0x7f;
				left[j] += (sample * lv) >> 5;
				right[j] += (sample * rv) >> 5;
			}
			else
			{
				left[j] -= (sample * lv) >> 5;
				right[j] -= (sample * rv) >> 5;
			}
		}
	}

	// 10-bit output: the low 6 bits are dropped, the top clamps to the last step
	for (int j = 0; j < samples; j++)
	{
		left[j] = left[j] > 0x7fff ? 0x7fc0 : left[j] < -0x8000 ? -0x8000 : (left[j] & ~0x3f);
		right[j] = right[j] > 0x7fff ? 0x7fc0 : right[j] < -0x8000 ? -0x8000 : (right[j] & ~0x3f);
	}
}

WRITE8_HANDLER(RF5C68_reg_w)
{
	rf5c68_chip *chip = chip_of(0);
	rf5c68_channel &chan = chip->chan[chip->cbank & 7];
	stream_update(chip->channel);
	switch (offset)
	{
		case 0x00: chan.env = data; break;
		case 0x01: chan.pan = data; break;
		case 0x02: chan.step = uint16_t((chan.step & 0xff00) | data); break;
		case 0x03: chan.step = uint16_t((chan.step & 0x00ff) | (data << 8)); break;
		case 0x04: chan.loopst = uint16_t((chan.loopst & 0xff00) | data); break;
		case 0x05: chan.loopst = uint16_t((chan.loopst & 0x00ff) | (data << 8)); break;
		case 0x06:
			chan.start = data;
			if (!chan.enable)
				chan.addr = uint32_t(chan.start) << 19;
			break;
		case 0x07:
			chip->enable = (data >> 7) & 1;
			if (data & 0x40)
				chip->cbank = data & 7;
			else
				chip->wbank = data & 15;
			break;
		case 0x08:
			for (int i = 0; i < 8; i++)
			{
				chip->chan[i].enable = (~data >> i) & 1;
				if (!chip->chan[i].enable)
					chip->chan[i].addr = uint32_t(chip->chan[i].start) << 19;
			}
			break;
		default: break;
	}
}

READ8_HANDLER(RF5C68_r)
{
	rf5c68_chip *chip = chip_of(0);
	return chip->data[chip->wbank * 0x1000 + (offset & 0xfff)];
}

WRITE8_HANDLER(RF5C68_w)
{
	rf5c68_chip *chip = chip_of(0);
	chip->data[chip->wbank * 0x1000 + (offset & 0xfff)] = data;
}

static void rf5c68_postload(void *param)
{
	rf5c68_chip *chip = static_cast<rf5c68_chip *>(param);
	chip->cbank &= 7;
	chip->wbank &= 15;
}

static void *rf5c68_start(int index, int clock, const void *config)
{
	(void)config;
	rf5c68_chip *chip = static_cast<rf5c68_chip *>(restrack_malloc(sizeof(rf5c68_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	memset(chip->data, 0xff, sizeof(chip->data));
	chip->channel = stream_create(0, 2, clock / 384, chip, rf5c68_update);

	// saved so that a restored state resumes playing (the chip's registers and wave RAM)
	static const char MODULE[] = "RF5C68";
	for (int i = 0; i < 8; i++)
	{
		rf5c68_channel &c = chip->chan[i];
		char name[40];
		snprintf(name, sizeof(name), "chip->chan[%d].enable", i);
		state_save_register_memory(MODULE, index, name, &c.enable, 1, 4);   // enable, env, pan, start
		snprintf(name, sizeof(name), "chip->chan[%d].addr", i);
		state_save_register_memory(MODULE, index, name, &c.addr, 4, 1);
		snprintf(name, sizeof(name), "chip->chan[%d].step", i);
		state_save_register_memory(MODULE, index, name, &c.step, 2, 2);     // step, loop start
	}
	state_save_register_memory(MODULE, index, "chip->cbank", &chip->cbank, 1, 3);   // channel, window, enable
	state_save_register_memory(MODULE, index, "chip->data", chip->data, 1, sizeof(chip->data));
	state_save_register_postload_ptr(rf5c68_postload, chip);
	return chip;
}

static void rf5c68_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void rf5c68_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(rf5c68_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(rf5c68_start); break;
		case SNDINFO_STR_NAME:          info->s = "RF5C68"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Ricoh PCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_RF5C68, rf5c68_get_info);
