// BSMT2000: the registers are a table of 128 pointers into the voice records, laid
// out by the mode chosen at reset. PCM voices step an 11-bit fraction through their
// bank and loop for ever; the ADPCM voice decodes a nibble every three samples until
// it reaches its end.
#include "bsmt2000.h"

#include <cstdio>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/bsmt2000";

static const int ADPCM_VOICE = 12;

struct bsmt2000_voice
{
	uint16_t pos;
	uint16_t rate;
	uint16_t loopend;
	uint16_t loopstart;
	uint16_t bank;
	uint16_t leftvol;
	uint16_t rightvol;
	uint16_t fraction;
};

struct bsmt2000_chip
{
	stream *channel;
	uint8_t last_register;
	const uint8_t *rom;
	uint32_t bank_count;
	bsmt2000_voice voice_data[13];
	uint16_t *register_map[128];
	uint32_t clock;
	uint8_t stereo;
	uint8_t voices;
	uint8_t adpcm;
	int32_t adpcm_current;
	int32_t adpcm_delta_n;
};

// One operating mode: its voices, output and register bases (-1: not mapped).
struct bsmt2000_mode
{
	int last_register;
	uint8_t voices, stereo, adpcm;
	uint32_t divider;
	int pos, rate, loopend, loopstart, bank, rightvol, leftvol;
};

static const bsmt2000_mode modes[5] = {
	{ 1, 11, 1, 1, 1000, 0, 22, 33, 44, 55, 66, 77 },
	{ 5, 12, 1, 0, 1000, 0, 24, 36, 48, 60, 84, 96 },
	{ 6, 8, 1, 0, 706, 0, 16, 24, 32, 40, 56, 64 },
	{ 7, 9, 1, 0, 750, 0, 18, 27, 36, 45, 63, 72 },
	{ -1, 12, 0, 1, 1000, 0, 24, 36, 48, 60, 72, -1 }
};

static const int adpcm_factor[8] = { 58, 58, 58, 58, 77, 102, 128, 154 };

static bsmt2000_chip *chip_of(int num)
{
	return static_cast<bsmt2000_chip *>(sndti_token(SOUND_BSMT2000, num));
}

static void apply_mode(bsmt2000_chip *chip, const bsmt2000_mode &m)
{
	chip->voices = m.voices;
	chip->stereo = m.stereo;
	chip->adpcm = m.adpcm;
	memset(chip->register_map, 0, sizeof(chip->register_map));
	for (int v = 0; v < m.voices; v++)
	{
		bsmt2000_voice &voice = chip->voice_data[v];
		chip->register_map[m.pos + v] = &voice.pos;
		chip->register_map[m.rate + v] = &voice.rate;
		chip->register_map[m.loopend + v] = &voice.loopend;
		chip->register_map[m.loopstart + v] = &voice.loopstart;
		chip->register_map[m.bank + v] = &voice.bank;
		chip->register_map[m.rightvol + v] = &voice.rightvol;
		if (m.stereo)
			chip->register_map[m.leftvol + v] = &voice.leftvol;
	}
	if (m.adpcm)
	{
		bsmt2000_voice &voice = chip->voice_data[ADPCM_VOICE];
		chip->register_map[0x6d] = &voice.loopend;
		chip->register_map[0x6f] = &voice.bank;
		chip->register_map[0x73] = &voice.rate;
		chip->register_map[0x74] = &voice.rightvol;
		chip->register_map[0x75] = &voice.pos;
		if (m.stereo)
			chip->register_map[0x76] = &voice.leftvol;
	}
	stream_set_sample_rate(chip->channel, int(chip->clock / m.divider));
}

static const bsmt2000_mode &mode_of_register(int last_register)
{
	for (const bsmt2000_mode &m : modes)
		if (m.last_register == last_register)
			return m;
	return modes[4];
}

static void set_mode(bsmt2000_chip *chip)
{
	stream_update(chip->channel);
	apply_mode(chip, mode_of_register(chip->last_register));
}

static void bsmt2000_reset(void *token)
{
	bsmt2000_chip *chip = static_cast<bsmt2000_chip *>(token);
	memset(chip->voice_data, 0, sizeof(chip->voice_data));
	for (bsmt2000_voice &v : chip->voice_data)
		v.leftvol = v.rightvol = 0x7fff;
	set_mode(chip);
}

static void decode_nibble(bsmt2000_chip *chip, int d)
{
	const int32_t delta = chip->adpcm_delta_n;
	int32_t value = chip->adpcm_current + d * delta + (d > 0 ? delta >> 1 : -(delta >> 1));
	chip->adpcm_current = value < -32768 ? -32768 : value > 32767 ? 32767 : value;
	// the nibble -8 takes the largest factor
	const int magnitude = d < 0 ? -d : d;
	int32_t next = (delta * adpcm_factor[magnitude > 7 ? 7 : magnitude]) >> 6;
	chip->adpcm_delta_n = next > 2000 ? 2000 : next <= 0 ? 1 : next;
}

static void bsmt2000_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	bsmt2000_chip *chip = static_cast<bsmt2000_chip *>(param);
	stream_sample_t *left = outputs[0], *right = outputs[1];
	memset(left, 0, size_t(samples) * sizeof(stream_sample_t));
	memset(right, 0, size_t(samples) * sizeof(stream_sample_t));
	const int voices = chip->voices > 12 ? 12 : chip->voices;
	for (int vn = 0; vn < voices; vn++)
	{
		bsmt2000_voice &v = chip->voice_data[vn];
		if (v.bank >= chip->bank_count)
			continue;
		const uint8_t *base = chip->rom + uint32_t(v.bank) * 0x10000;
		const int32_t lvol = chip->stereo ? v.leftvol : v.rightvol, rvol = v.rightvol;
		uint32_t pos = v.pos, fraction = v.fraction;
		for (int i = 0; i < samples; i++)
		{
			const int32_t s = int8_t(base[pos]);
			left[i] += lvol * s;
			right[i] += rvol * s;
			const uint32_t t = (fraction + v.rate) & 0xffff;
			pos = (pos + (t >> 11)) & 0xffff;
			fraction = t & 0x7ff;
			if (pos >= v.loopend)
				pos = (pos + v.loopstart - v.loopend) & 0xffff;
		}
		v.pos = uint16_t(pos);
		v.fraction = uint16_t(fraction);
	}
	bsmt2000_voice &a = chip->voice_data[ADPCM_VOICE];
	if (chip->adpcm && a.bank < chip->bank_count && a.rate)
	{
		const uint8_t *base = chip->rom + uint32_t(a.bank) * 0x10000;
		const int32_t lvol = chip->stereo ? a.leftvol : a.rightvol, rvol = a.rightvol;
		uint32_t pos = a.pos, phase = a.fraction;
		for (int i = 0; i < samples && pos < a.loopend; i++)
		{
			left[i] += (lvol * chip->adpcm_current) >> 8;
			right[i] += (rvol * chip->adpcm_current) >> 8;
			if (phase == 5)
			{
				pos++;
				phase = 0;
			}
			else
			{
				phase++;
				if (phase == 1)
					decode_nibble(chip, int8_t(base[pos]) >> 4);
				else if (phase == 4)
					decode_nibble(chip, int8_t(base[pos] << 4) >> 4);
			}
		}
		a.pos = uint16_t(pos);
		a.fraction = uint16_t(phase);
		if (pos >= a.loopend)
			a.rate = 0;
	}
	for (int i = 0; i < samples; i++)
	{
		left[i] >>= 9;
		right[i] >>= 9;
	}
}

WRITE16_HANDLER(BSMT2000_data_0_w)
{
	(void)mem_mask;
	bsmt2000_chip *chip = chip_of(0);
	chip->last_register = uint8_t(offset);
	if (offset > 127 || !chip->register_map[offset])
		return;
	stream_update(chip->channel);
	*chip->register_map[offset] = data;
	if (chip->register_map[offset] == &chip->voice_data[ADPCM_VOICE].rate)
	{
		chip->adpcm_current = 0;
		chip->adpcm_delta_n = 10;
	}
}

// The register layout is rebuilt from the restored mode.
static void bsmt2000_postload(void *param)
{
	bsmt2000_chip *chip = static_cast<bsmt2000_chip *>(param);
	const bsmt2000_mode *mode = &modes[4];
	for (const bsmt2000_mode &m : modes)
		if (m.voices == chip->voices && m.stereo == chip->stereo && m.adpcm == chip->adpcm)
			mode = &m;
	apply_mode(chip, *mode);
	for (bsmt2000_voice &v : chip->voice_data)
		v.fraction &= 0x7ff;
}

static void *bsmt2000_start(int index, int clock, const void *config)
{
	static const bsmt2000_interface none = {};
	const bsmt2000_interface *intf = config ? static_cast<const bsmt2000_interface *>(config) : &none;
	bsmt2000_chip *chip = static_cast<bsmt2000_chip *>(restrack_malloc(sizeof(bsmt2000_chip), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));
	chip->channel = stream_create(0, 2, clock / 1000, chip, bsmt2000_update);
	chip->clock = uint32_t(clock);
	chip->rom = intf->region ? memory_region_base(intf->region) : nullptr;
	chip->bank_count = chip->rom ? memory_region_length(intf->region) >> 16 : 0;

	const int base = index * 16;
	state_save_register_memory("bsmt2000", uint32_t(base), "chip->last_register", &chip->last_register, 1, 1);
	state_save_register_memory("bsmt2000", uint32_t(base), "chip->stereo", &chip->stereo, 1, 1);
	state_save_register_memory("bsmt2000", uint32_t(base), "chip->voices", &chip->voices, 1, 1);
	state_save_register_memory("bsmt2000", uint32_t(base), "chip->adpcm", &chip->adpcm, 1, 1);
	state_save_register_memory("bsmt2000", uint32_t(base), "chip->adpcm_current", &chip->adpcm_current, 4, 1);
	state_save_register_memory("bsmt2000", uint32_t(base), "chip->adpcm_delta_n", &chip->adpcm_delta_n, 4, 1);
	for (int v = 0; v < 13; v++)
	{
		bsmt2000_voice &voice = chip->voice_data[v];
		const uint32_t inst = uint32_t(base + v);
		state_save_register_memory("bsmt2000", inst, "voice->pos", &voice.pos, 2, 1);
		state_save_register_memory("bsmt2000", inst, "voice->rate", &voice.rate, 2, 1);
		state_save_register_memory("bsmt2000", inst, "voice->loopend", &voice.loopend, 2, 1);
		state_save_register_memory("bsmt2000", inst, "voice->loopstart", &voice.loopstart, 2, 1);
		state_save_register_memory("bsmt2000", inst, "voice->bank", &voice.bank, 2, 1);
		state_save_register_memory("bsmt2000", inst, "voice->leftvol", &voice.leftvol, 2, 1);
		state_save_register_memory("bsmt2000", inst, "voice->rightvol", &voice.rightvol, 2, 1);
		state_save_register_memory("bsmt2000", inst, "voice->fraction", &voice.fraction, 2, 1);
	}
	state_save_register_postload_ptr(bsmt2000_postload, chip);
	bsmt2000_reset(chip);
	return chip;
}

static void bsmt2000_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void bsmt2000_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(bsmt2000_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(bsmt2000_start); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(bsmt2000_reset); break;
		case SNDINFO_STR_NAME:          info->s = "BSMT2000"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Data East Wavetable"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_BSMT2000, bsmt2000_get_info);
