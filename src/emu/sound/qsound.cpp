// Q-Sound: a channel steps a 16.16 offset; each whole step moves its address, loops
// back by the loop length at the end (or stops without a loop) and latches the ROM
// byte there, which is mixed at the channel's panned volume.
#include "qsound.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/qsound";

struct qsound_channel
{
	int32_t bank;
	int32_t address;
	int32_t pitch;
	int32_t reg3;
	int32_t loop;
	int32_t end;
	int32_t vol;
	int32_t pan;
	int32_t reg9;
	int32_t key;
	int32_t lvol;
	int32_t rvol;
	int32_t lastdt;
	int32_t offset;
};

struct qsound_chip
{
	const qsound_interface *intf;
	stream *channel_stream;
	qsound_channel channel[16];
	int data;
	const int8_t *rom;
	uint32_t rom_length;
	int pan_table[33];
};

static qsound_chip *chip_of(int num)
{
	return static_cast<qsound_chip *>(sndti_token(SOUND_QSOUND, num));
}

static void qsound_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	qsound_chip *chip = static_cast<qsound_chip *>(param);
	stream_sample_t *left = outputs[0], *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(stream_sample_t));
	memset(right, 0, size_t(samples) * sizeof(stream_sample_t));
	for (qsound_channel &c : chip->channel)
	{
		if (c.key != 1)
			continue;
		const int32_t lvol = (c.vol * c.lvol) >> 8, rvol = (c.vol * c.rvol) >> 8;
		for (int i = 0; i < samples; i++)
		{
			const int32_t n = c.offset >> 16;
			c.offset &= 0xffff;
			if (n > 0)
			{
				c.address += n;
				if (c.address >= c.end)
				{
					if (c.loop == 0)
					{
						c.key = 0;
						break;
					}
					c.address = (c.end - c.loop) & 0xffff;
				}
				// reads wrap inside the ROM
				c.lastdt = chip->rom_length ? chip->rom[(uint32_t(c.bank) + uint32_t(c.address)) % chip->rom_length] : 0;
			}
			left[i] += (c.lastdt * lvol) >> 6;
			right[i] += (c.lastdt * rvol) >> 6;
			c.offset = int32_t(uint32_t(c.offset) + uint32_t(c.pitch));
		}
	}
}

WRITE8_HANDLER(qsound_data_h_w)
{
	(void)offset;
	qsound_chip *chip = chip_of(0);
	chip->data = (chip->data & 0xff) | (data << 8);
}

WRITE8_HANDLER(qsound_data_l_w)
{
	(void)offset;
	qsound_chip *chip = chip_of(0);
	chip->data = (chip->data & 0xff00) | data;
}

WRITE8_HANDLER(qsound_cmd_w)
{
	(void)offset;
	qsound_chip *chip = chip_of(0);
	const int value = chip->data;
	if (data < 0x80)
	{
		qsound_channel &c = chip->channel[data >> 3];
		switch (data & 7)
		{
			case 0: chip->channel[((data >> 3) + 1) & 0x0f].bank = (value & 0x7f) << 16; break;
			case 1: c.address = value; break;
			case 2:
				c.pitch = value * 16;
				if (value == 0)
					c.key = 0;
				break;
			case 3: c.reg3 = value; break;
			case 4: c.loop = value; break;
			case 5: c.end = value; break;
			case 6:
				if (value == 0)
					c.key = 0;
				else if (c.key == 0)
				{
					c.key = 1;
					c.offset = 0;
					c.lastdt = 0;
				}
				c.vol = value;
				break;
			default: break;
		}
	}
	else if (data < 0x90)
	{
		qsound_channel &c = chip->channel[data - 0x80];
		int p = (value - 0x10) & 0x3f;
		if (p > 32)
			p = 32;
		c.rvol = chip->pan_table[p];
		c.lvol = chip->pan_table[32 - p];
		c.pan = value;
	}
	else if (data >= 0xba && data < 0xca)
		chip->channel[data - 0xba].reg9 = value;
}

READ8_HANDLER(qsound_status_r)
{
	(void)offset;
	return 0x80;
}

static void qsound_postload(void *param)
{
	qsound_chip *chip = static_cast<qsound_chip *>(param);
	for (qsound_channel &c : chip->channel)
	{
		// what indexes the ROM stays non-negative and the levels stay in their ranges
		c.bank &= 0x7f0000;
		c.address &= 0xffff;
		c.end &= 0xffff;
		c.loop &= 0xffff;
		c.vol &= 0xffff;
		c.lvol = c.lvol < 0 ? 0 : c.lvol > 256 ? 256 : c.lvol;
		c.rvol = c.rvol < 0 ? 0 : c.rvol > 256 ? 256 : c.rvol;
		c.lastdt = int8_t(c.lastdt);
	}
}

static void *qsound_start(int index, int clock, const void *config)
{
	static const qsound_interface none = {};
	qsound_chip *chip = static_cast<qsound_chip *>(restrack_malloc(sizeof(qsound_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const qsound_interface *>(config) : &none;
	const uint8_t *rom = chip->intf->region ? memory_region_base(chip->intf->region) : nullptr;
	chip->rom = reinterpret_cast<const int8_t *>(rom);
	chip->rom_length = rom ? memory_region_length(chip->intf->region) : 0;
	for (int i = 0; i < 33; i++)
		chip->pan_table[i] = int(std::sqrt(double(i)) * 45.25483399593904);
	chip->channel_stream = stream_create(0, 2, clock / 166, chip, qsound_update);
	for (int n = 0; n < 16; n++)
	{
		qsound_channel &c = chip->channel[n];
		const uint32_t inst = uint32_t(index * 16 + n);
		state_save_register_memory("QSound", inst, "chip->channel[i].bank", &c.bank, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].address", &c.address, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].pitch", &c.pitch, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].loop", &c.loop, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].end", &c.end, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].vol", &c.vol, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].pan", &c.pan, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].key", &c.key, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].lvol", &c.lvol, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].rvol", &c.rvol, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].lastdt", &c.lastdt, 4, 1);
		state_save_register_memory("QSound", inst, "chip->channel[i].offset", &c.offset, 4, 1);
	}
	state_save_register_postload_ptr(qsound_postload, chip);
	return chip;
}

static void qsound_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

static void qsound_stop(void *token)
{
	(void)token;
}

void qsound_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(qsound_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(qsound_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(qsound_stop); break;
		case SNDINFO_STR_NAME:          info->s = "Q-Sound"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Capcom custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_QSOUND, qsound_get_info);
