// GA20: each playing channel steps a 24-bit fraction through the ROM and stops 0x20
// bytes before its end address; the four are summed into both outputs.
#include "iremga20.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/iremga20";

struct iremga20_channel
{
	uint32_t rate;
	uint32_t size;
	uint32_t start;
	uint32_t pos;
	uint32_t frac;
	uint32_t end;
	uint32_t volume;
	uint32_t pan;
	uint32_t effect;
	uint32_t play;
};

struct iremga20_chip
{
	const iremga20_interface *intf;
	const uint8_t *rom;
	int32_t rom_size;
	stream *channel;
	uint16_t regs[0x40];
	iremga20_channel channels[4];
};

static iremga20_chip *chip_of(int num)
{
	return static_cast<iremga20_chip *>(sndti_token(SOUND_IREMGA20, num));
}

static void iremga20_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	iremga20_chip *chip = static_cast<iremga20_chip *>(param);
	const int64_t rom_size = chip->rom_size;
	for (int i = 0; i < samples; i++)
	{
		int s = 0;
		for (iremga20_channel &ch : chip->channels)
		{
			if (!ch.play)
				continue;
			// positions past the ROM read as the silent level
			const int byte = int64_t(ch.pos) < rom_size ? chip->rom[ch.pos] : 0x80;
			s += int(ch.volume) * (byte - 0x80);
			ch.frac += ch.rate;
			ch.pos += ch.frac >> 24;
			ch.frac &= 0xffffff;
			// signed: an end below 0x20 stops the channel at once
			ch.play = int64_t(ch.pos) < int64_t(ch.end) - 0x20 ? 1 : 0;
		}
		outputs[0][i] = outputs[1][i] = s >> 2;
	}
}

WRITE16_HANDLER(IremGA20_w)
{
	if (mem_mask & 0xff)
		return;
	iremga20_chip *chip = chip_of(0);
	stream_update(chip->channel);
	offset &= 0x1f;
	chip->regs[offset] = data;
	// the chip sits on the low byte lane
	const uint32_t value = data & 0xff;
	iremga20_channel &ch = chip->channels[offset >> 3];
	switch (offset & 7)
	{
		case 0: ch.start = (ch.start & 0xff000) | (value << 4); break;
		case 1: ch.start = (ch.start & 0x00ff0) | (value << 12); break;
		case 2: ch.end = (ch.end & 0xff000) | (value << 4); break;
		case 3: ch.end = (ch.end & 0x00ff0) | (value << 12); break;
		case 4: ch.rate = 0x1000000u / (256 - value); break;
		case 5: ch.volume = (value * 256) / (value + 10); break;
		case 6:
			ch.play = value;
			ch.pos = ch.start;
			ch.frac &= 0xffffff;
			break;
		default: break;
	}
}

READ16_HANDLER(IremGA20_r)
{
	(void)mem_mask;
	iremga20_chip *chip = chip_of(0);
	stream_update(chip->channel);
	offset &= 0x1f;
	const int channel = int(offset >> 3);
	if ((offset & 7) == 7)
		return chip->channels[channel].play ? 1 : 0;
	logerror("GA20: read unk. register %d, channel %d\n", int(offset & 0xf), channel);
	return 0;
}

static void iremga20_reset(void *token)
{
	iremga20_chip *chip = static_cast<iremga20_chip *>(token);
	memset(chip->channels, 0, sizeof(chip->channels));
}

static void iremga20_postload(void *param)
{
	iremga20_chip *chip = static_cast<iremga20_chip *>(param);
	for (iremga20_channel &ch : chip->channels)
	{
		ch.rate &= 0x1ffffff;   // at most 0x1000000: one byte per sample
		ch.frac &= 0xffffff;
	}
}

static void *iremga20_start(int index, int clock, const void *config)
{
	static const iremga20_interface default_interface = { REGION_SOUND1 };
	iremga20_chip *chip = static_cast<iremga20_chip *>(restrack_malloc(sizeof(iremga20_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->intf = config ? static_cast<const iremga20_interface *>(config) : &default_interface;
	chip->rom = memory_region_base(chip->intf->region);
	chip->rom_size = chip->rom ? int32_t(memory_region_length(chip->intf->region)) : 0;
	chip->channel = stream_create(0, 2, clock / 4, chip, iremga20_update);

	state_save_register_memory("irem_ga20", index, "chip->regs", chip->regs, 2, 0x40);
	for (int i = 0; i < 4; i++)
	{
		char module[20];
		snprintf(module, sizeof(module), "irem_ga20.ch%d", i);
		iremga20_channel &ch = chip->channels[i];
		state_save_register_memory(module, index, "chip->channel[i].rate", &ch.rate, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].size", &ch.size, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].start", &ch.start, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].pos", &ch.pos, 4, 1);
		// the fraction too, so that a restored channel resumes exactly
		state_save_register_memory(module, index, "chip->channel[i].frac", &ch.frac, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].end", &ch.end, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].volume", &ch.volume, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].pan", &ch.pan, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].effect", &ch.effect, 4, 1);
		state_save_register_memory(module, index, "chip->channel[i].play", &ch.play, 4, 1);
	}
	state_save_register_postload_ptr(iremga20_postload, chip);
	return chip;
}

static void iremga20_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void iremga20_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(iremga20_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(iremga20_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(iremga20_reset); break;
		case SNDINFO_STR_NAME:          info->s = "Irem GA20"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Irem custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_IREMGA20, iremga20_get_info);
