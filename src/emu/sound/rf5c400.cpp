// RF5C400: each channel walks a 48.16 position through the sample ROM; its envelope
// level rises with the attack rate to 1.0, then falls at the decay rate (or holds),
// and a release command falls at the release rate until the channel ends.
#include "rf5c400.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/rf5c400";

enum { PHASE_NONE = 0, PHASE_ATTACK, PHASE_DECAY, PHASE_RELEASE };
enum { ENV_TABLE_SIZE = 0x9f, PAN_TABLE_SIZE = 100 };

struct rf5c400_channel
{
	uint16_t startH, startL, freq, endL, endHloopH, loopL, pan, effect, volume;
	uint16_t attack, decay, release, cutoff;
	uint64_t pos;
	uint64_t step;
	uint8_t env_phase;
	double env_level;
	double env_step;
	double env_scale;
};

struct rf5c400_chip
{
	const uint8_t *rom;
	uint32_t rom_length;   // in 16-bit words
	stream *channel;
	uint16_t status;
	int volume_table[256];
	double pan_table[PAN_TABLE_SIZE];
	double env_ar_table[ENV_TABLE_SIZE];
	double env_dr_table[ENV_TABLE_SIZE];
	double env_rr_table[ENV_TABLE_SIZE];
	rf5c400_channel channels[32];
};

static rf5c400_chip *chip_of(int num)
{
	return static_cast<rf5c400_chip *>(sndti_token(SOUND_RF5C400, num));
}

static int decode_rate(uint16_t reg)
{
	const int r = reg >> 8;
	return (r & 0x80) ? (r & 0x7f) + 0x1f : r;
}

static void rf5c400_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	rf5c400_chip *chip = static_cast<rf5c400_chip *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(*left));
	memset(right, 0, size_t(samples) * sizeof(*right));

	for (rf5c400_channel &ch : chip->channels)
	{
		if (ch.env_phase == PHASE_NONE)
			continue;
		const uint64_t end = (uint64_t(ch.endHloopH & 0xff) << 16) | ch.endL;
		const uint64_t loop = (uint64_t(ch.endHloopH & 0xff00) << 8) | ch.loopL;
		const int vol = chip->volume_table[ch.volume & 0xff];
		const int type = (ch.volume >> 14) & 3;
		// pan levels without a table entry are as silent as the last entries
		const int lpan = ch.pan & 0xff, rpan = ch.pan >> 8;
		const double lgain = chip->pan_table[lpan < PAN_TABLE_SIZE ? lpan : PAN_TABLE_SIZE - 1];
		const double rgain = chip->pan_table[rpan < PAN_TABLE_SIZE ? rpan : PAN_TABLE_SIZE - 1];
		uint64_t pos = ch.pos;
		double level = ch.env_level, env_step = ch.env_step;
		uint8_t phase = ch.env_phase;

		for (int i = 0; i < samples && phase != PHASE_NONE; i++)
		{
			// words past the ROM read as silence
			const uint64_t index = pos >> 16;
			uint16_t w = 0;
			if (index < chip->rom_length)
				memcpy(&w, chip->rom + index * 2, 2);
			int16_t sample;
			switch (type)
			{
				case 0: sample = int16_t(w); break;
				case 1: sample = int16_t((w & 0xff) << 8); break;
				case 2: sample = int16_t(w & 0xff00); break;
				default: sample = 0; break;
			}
			if (sample & 0x8000)
				sample ^= 0x7fff;

			level += env_step * ch.env_scale;
			switch (phase)
			{
				case PHASE_ATTACK:
					if (level >= 1.0)
					{
						phase = PHASE_DECAY;
						level = 1.0;
						env_step = (ch.decay & 0x80) ? 0.0 : chip->env_dr_table[decode_rate(ch.decay)];
					}
					break;
				case PHASE_DECAY:
				case PHASE_RELEASE:
					if (level <= 0.0)
					{
						phase = PHASE_NONE;
						level = 0.0;
						env_step = 0.0;
					}
					break;
				default:
					break;
			}

			const int a = int(level * double((sample * vol) >> 9));
			left[i] = stream_sample_t(double(left[i]) + double(a) * lgain);
			right[i] = stream_sample_t(double(right[i]) + double(a) * rgain);

			pos += ch.step;
			if ((pos >> 16) > chip->rom_length || (pos >> 16) > end)
				pos = (pos - (loop << 16)) & 0xffffff0000ULL;
		}
		ch.pos = pos;
		ch.env_level = level;
		ch.env_step = env_step;
		ch.env_phase = phase;
	}
}

READ16_HANDLER(RF5C400_0_r)
{
	(void)mem_mask;
	return offset == 0 ? chip_of(0)->status : 0;
}

WRITE16_HANDLER(RF5C400_0_w)
{
	(void)mem_mask;
	rf5c400_chip *chip = chip_of(0);
	stream_update(chip->channel);
	if (offset < 0x400)
	{
		if (offset == 0)
			chip->status = data;
		else if (offset == 1)
		{
			rf5c400_channel &ch = chip->channels[data & 0x1f];
			switch ((data >> 5) & 3)
			{
				case 3:   // key on
					ch.env_phase = PHASE_ATTACK;
					ch.env_level = 0.0;
					ch.pos = ((uint64_t(ch.startH & 0xff00) << 8) | ch.startL) << 16;
					ch.env_step = chip->env_ar_table[decode_rate(ch.attack)];
					break;
				case 2:   // release
					if (ch.env_phase != PHASE_NONE)
					{
						ch.env_phase = PHASE_RELEASE;
						ch.env_step = (ch.release & 0x80) ? 0.0 : chip->env_rr_table[decode_rate(ch.release)];
					}
					break;
				default:  // stop
					ch.env_phase = PHASE_NONE;
					ch.env_level = 0.0;
					ch.env_step = 0.0;
					break;
			}
		}
		return;
	}
	if (offset >= 0x800)
		return;
	rf5c400_channel &ch = chip->channels[(offset >> 5) & 0x1f];
	switch (offset & 0x1f)
	{
		case 0x00: ch.startH = data; break;
		case 0x01: ch.startL = data; break;
		case 0x02:
			ch.freq = data;
			ch.step = (uint64_t(data & 0x1fff) << (data >> 13)) * 4;
			break;
		case 0x03: ch.endL = data; break;
		case 0x04: ch.endHloopH = data; break;
		case 0x05: ch.loopL = data; break;
		case 0x06: ch.pan = data; break;
		case 0x07: ch.effect = data; break;
		case 0x08: ch.volume = data; break;
		case 0x09: ch.attack = data; break;
		case 0x0c: ch.decay = data; break;
		case 0x0e: ch.release = data; break;
		case 0x10: ch.cutoff = data; break;
		default: break;
	}
}

static void rf5c400_postload(void *param)
{
	rf5c400_chip *chip = static_cast<rf5c400_chip *>(param);
	// loaded envelopes are brought back to values the chip itself reaches
	for (rf5c400_channel &ch : chip->channels)
	{
		if (ch.env_phase > PHASE_RELEASE)
			ch.env_phase = PHASE_NONE;
		if (!std::isfinite(ch.env_level) || ch.env_level < 0.0 || ch.env_level > 1.0)
			ch.env_level = 0.0;
		if (!std::isfinite(ch.env_step) || std::fabs(ch.env_step) > 1.0)
			ch.env_step = 0.0;
		ch.env_scale = 1.0;
	}
}

static void *rf5c400_start(int index, int clock, const void *config)
{
	static const rf5c400_interface default_interface = { 0 };
	const rf5c400_interface *intf = config ? static_cast<const rf5c400_interface *>(config) : &default_interface;
	rf5c400_chip *chip = static_cast<rf5c400_chip *>(restrack_malloc(sizeof(rf5c400_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->rom = memory_region_base(intf->region);
	chip->rom_length = chip->rom ? memory_region_length(intf->region) / 2 : 0;

	double a = 255.0;
	for (int i = 0; i < 256; i++)
	{
		chip->volume_table[i] = int(a);
		a /= pow(10.0, 0.0140625);
	}
	for (int i = 0; i < PAN_TABLE_SIZE; i++)
		chip->pan_table[i] = i < 72 ? sqrt(double(71 - i)) / sqrt(71.0) : 0.0;

	const double r = current_machine && current_machine->samplerate > 0 ? double(current_machine->samplerate) : 1.0;
	for (int j = 0; j < ENV_TABLE_SIZE; j++)
	{
		chip->env_ar_table[j] = j < 2 ? 1.0 : j < 128 ? (1.0 / (0.1 * r)) * double(128 - j) / 126.0 : 0.0;
		chip->env_dr_table[j] = j < 32 ? -1.0 / (2.0 * r) : j < 115 ? (-1.0 / (2.0 * r)) * double(83 - (j - 32)) / 83.0 : 0.0;
		chip->env_rr_table[j] = j < 32 ? -1.0 / (0.7 * r) : j < 84 ? (-1.0 / (0.7 * r)) * double(52 - (j - 32)) / 52.0 : 0.0;
	}
	for (rf5c400_channel &ch : chip->channels)
		ch.env_scale = 1.0;
	chip->channel = stream_create(0, 2, clock / 384, chip, rf5c400_update);

	// saved so that a restored state resumes playing
	static const char MODULE[] = "RF5C400";
	state_save_register_memory(MODULE, index, "chip->status", &chip->status, 2, 1);
	for (int i = 0; i < 32; i++)
	{
		rf5c400_channel &ch = chip->channels[i];
		char name[48];
		snprintf(name, sizeof(name), "chip->channels[%d].startH", i);
		state_save_register_memory(MODULE, index, name, &ch.startH, 2, 13);   // the 13 registers
		snprintf(name, sizeof(name), "chip->channels[%d].pos", i);
		state_save_register_memory(MODULE, index, name, &ch.pos, 8, 2);       // position and step
		snprintf(name, sizeof(name), "chip->channels[%d].env_phase", i);
		state_save_register_memory(MODULE, index, name, &ch.env_phase, 1, 1);
		snprintf(name, sizeof(name), "chip->channels[%d].env_level", i);
		state_save_register_memory(MODULE, index, name, &ch.env_level, 8, 2); // level and step
	}
	state_save_register_postload_ptr(rf5c400_postload, chip);
	return chip;
}

static void rf5c400_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void rf5c400_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(rf5c400_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(rf5c400_start); break;
		case SNDINFO_STR_NAME:          info->s = "RF5C400"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Ricoh PCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.1"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_RF5C400, rf5c400_get_info);
