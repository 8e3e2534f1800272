// Namco waveform sound generators.
//
// The chip runs at an internal clock of at least 192 kHz (the chip clock doubled as
// often as needed), which is also its sample rate. Every sample each voice adds the
// frequency to a counter whose integer part, taken modulo 32, picks the waveform
// sample; the waveforms are decoded beforehand into one table per volume level.
#include "namco.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/namco";

constexpr int MAX_VOICES = 8;
constexpr int MAX_VOLUME = 16;
constexpr int INTERNAL_RATE = 192000;

struct namco_voice
{
	uint32_t frequency;
	uint32_t counter;
	int32_t volume[2];
	int32_t noise_sw;
	int32_t noise_state;
	int32_t noise_seed;
	int32_t noise_counter;
	int32_t noise_hold;
	int32_t waveform_select;
};

struct namco_wsg_state
{
	namco_voice channel_list[MAX_VOICES];
	namco_voice *last_channel;
	int wave_size;                     // 0: 256 samples per level, 1: 512
	int num_voices;
	int sound_enable;
	stream *channel;
	int namco_clock;
	int sample_rate;
	int f_fracbits;
	int stereo;
	int16_t *waveform[MAX_VOLUME];
};

uint8_t *namco_register_ram;
uint8_t *namco_wave_ram;

// The divisor of the one-voice register layout, latched by offset 0.
static int snkwave_divisor = 255;

/***************************************************************************
    WAVEFORMS
***************************************************************************/

// Samples per volume level, and the mask that keeps a position inside a table.
static inline int table_length(const namco_wsg_state *chip)
{
	return chip->wave_size ? 512 : 256;
}

// Decodes one wave byte for every volume level.
static void update_namco_waveform(namco_wsg_state *chip, int offset, uint8_t data)
{
	if (offset < 0 || offset >= 256)
		return;

	for (int v = 0; v < MAX_VOLUME; v++)
	{
		int16_t *table = chip->waveform[v];
		if (chip->wave_size == 1)
		{
			table[offset * 2] = int16_t((((data >> 4) & 0x0f) - 8) * 256 * v / chip->num_voices);
			table[offset * 2 + 1] = int16_t(((data & 0x0f) - 8) * 256 * v / chip->num_voices);
		}
		else
			table[offset] = int16_t(((data & 0x0f) - 8) * 256 * v / chip->num_voices);
	}
}

// The 32 samples a voice plays, kept inside its volume's table.
static inline const int16_t *voice_wave(const namco_wsg_state *chip, const namco_voice *voice, int volume)
{
	int mask = table_length(chip) / 32 - 1;
	return &chip->waveform[volume & 15][(voice->waveform_select & mask) * 32];
}

/***************************************************************************
    RENDERING
***************************************************************************/

static inline int noise_hold_time(const namco_wsg_state *chip)
{
	return (chip->f_fracbits > 15) ? (1 << (chip->f_fracbits - 16)) : 0;
}

// Steps the noise clock by one sample; the 17-bit register shifts once per 4096 of it.
static inline void noise_clock(namco_voice *voice, int hold_time, uint32_t delta)
{
	if (voice->noise_hold)
	{
		voice->noise_hold--;
		return;
	}
	voice->noise_hold = hold_time;

	uint32_t c = uint32_t(voice->noise_counter) + delta;
	int cnt = int(c >> 12);
	voice->noise_counter = int32_t(c & 0xfff);
	for (; cnt > 0; cnt--)
	{
		if ((voice->noise_seed ^ (voice->noise_seed >> 1)) & 1)
			voice->noise_state ^= 1;
		if (voice->noise_seed & 1)
			voice->noise_seed ^= 0x28000;
		voice->noise_seed >>= 1;
	}
}

static inline int16_t noise_level(const namco_wsg_state *chip, int volume)
{
	return int16_t(7 * ((volume & 15) >> 1) * 256 / chip->num_voices);
}

static void namco_render_mono(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	namco_wsg_state *chip = static_cast<namco_wsg_state *>(param);
	stream_sample_t *buffer = outputs[0];

	memset(buffer, 0, samples * sizeof(*buffer));
	if (!chip->sound_enable)
		return;

	for (namco_voice *voice = chip->channel_list; voice < chip->last_channel; voice++)
	{
		int v = voice->volume[0] & 15;

		if (voice->noise_sw)
		{
			uint32_t f = voice->frequency & 0xff;
			if (v != 0 && f != 0)
			{
				int hold_time = noise_hold_time(chip);
				int16_t level = noise_level(chip, v);
				for (int i = 0; i < samples; i++)
				{
					buffer[i] += voice->noise_state ? level : -level;
					noise_clock(voice, hold_time, f << 4);
				}
			}
		}
		else if (v != 0 && voice->frequency != 0)
		{
			const int16_t *w = voice_wave(chip, voice, v);
			uint32_t c = voice->counter;
			for (int i = 0; i < samples; i++)
			{
				buffer[i] += w[(c >> chip->f_fracbits) & 0x1f];
				c += voice->frequency;
			}
			voice->counter = c;
		}
	}
}

static void namco_render_stereo(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	namco_wsg_state *chip = static_cast<namco_wsg_state *>(param);
	stream_sample_t *lmix = outputs[0];
	stream_sample_t *rmix = outputs[1];

	memset(lmix, 0, samples * sizeof(*lmix));
	memset(rmix, 0, samples * sizeof(*rmix));
	if (!chip->sound_enable)
		return;

	for (namco_voice *voice = chip->channel_list; voice < chip->last_channel; voice++)
	{
		int lv = voice->volume[0] & 15;
		int rv = voice->volume[1] & 15;

		if (voice->noise_sw)
		{
			uint32_t f = voice->frequency & 0xff;
			if ((lv != 0 || rv != 0) && f != 0)
			{
				int hold_time = noise_hold_time(chip);
				int16_t l_level = noise_level(chip, lv);
				int16_t r_level = noise_level(chip, rv);
				for (int i = 0; i < samples; i++)
				{
					if (voice->noise_state)
					{
						lmix[i] += l_level;
						rmix[i] += r_level;
					}
					else
					{
						lmix[i] -= l_level;
						rmix[i] -= r_level;
					}
					noise_clock(voice, hold_time, f << 4);
				}
			}
		}
		else if (voice->frequency != 0)
		{
			uint32_t c = voice->counter;

			if (lv != 0)
			{
				const int16_t *lw = voice_wave(chip, voice, lv);
				c = voice->counter;
				for (int i = 0; i < samples; i++)
				{
					lmix[i] += lw[(c >> chip->f_fracbits) & 0x1f];
					c += voice->frequency;
				}
			}
			if (rv != 0)
			{
				const int16_t *rw = voice_wave(chip, voice, rv);
				c = voice->counter;
				for (int i = 0; i < samples; i++)
				{
					rmix[i] += rw[(c >> chip->f_fracbits) & 0x1f];
					c += voice->frequency;
				}
			}
			if (lv != 0 || rv != 0)
				voice->counter = c;
		}
	}
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// A voice count restored from a save state divides the levels: keep it valid.
static void namco_postload(void *param)
{
	namco_wsg_state *chip = static_cast<namco_wsg_state *>(param);
	if (chip->num_voices < 1 || chip->num_voices > MAX_VOICES)
		chip->num_voices = int(chip->last_channel - chip->channel_list);
}

static void *namco_wsg_start(int index, int clock, const void *config)
{
	const namco_wsg_config *intf = static_cast<const namco_wsg_config *>(config);
	if (intf == nullptr || clock <= 0)
		return nullptr;

	namco_wsg_state *chip = static_cast<namco_wsg_state *>(restrack_malloc(sizeof(namco_wsg_state), SOURCE_FILE, __LINE__));
	memset(chip, 0, sizeof(*chip));

	chip->num_voices = intf->voices;
	if (chip->num_voices < 1)
		chip->num_voices = 1;
	if (chip->num_voices > MAX_VOICES)
		chip->num_voices = MAX_VOICES;
	chip->last_channel = chip->channel_list + chip->num_voices;
	chip->stereo = intf->stereo;
	chip->namco_clock = clock;

	// run at 192 kHz or more; each doubling adds a fraction bit to the counters
	chip->f_fracbits = 15;
	while (chip->namco_clock < INTERNAL_RATE && chip->f_fracbits < 31)
	{
		chip->namco_clock *= 2;
		chip->f_fracbits++;
	}
	chip->sample_rate = chip->namco_clock;
	logerror("Namco: freq fractional bits = %d: internal freq = %d, output freq = %d\n", chip->f_fracbits, chip->namco_clock, chip->sample_rate);

	// wave RAM of an 8-voice chip holds two samples per byte
	chip->wave_size = (intf->region == -1 && chip->num_voices != 3) ? 1 : 0;
	int16_t *block = static_cast<int16_t *>(restrack_malloc(MAX_VOLUME * table_length(chip) * sizeof(int16_t), SOURCE_FILE, __LINE__));
	memset(block, 0, MAX_VOLUME * table_length(chip) * sizeof(int16_t));
	for (int v = 0; v < MAX_VOLUME; v++)
		chip->waveform[v] = block + v * table_length(chip);

	if (intf->region != -1)
		namco_wave_ram = memory_region_base(intf->region);
	if (namco_wave_ram != nullptr)
		for (int offset = 0; offset < 256; offset++)
			update_namco_waveform(chip, offset, namco_wave_ram[offset]);

	if (chip->stereo)
		chip->channel = stream_create(0, 2, chip->sample_rate, chip, namco_render_stereo);
	else
		chip->channel = stream_create(0, 1, chip->sample_rate, chip, namco_render_mono);

	chip->sound_enable = 1;
	snkwave_divisor = 255;

	static const char MODULE[] = "namco";
	state_save_register_memory(MODULE, index, "chip->num_voices", &chip->num_voices, 4, 1);
	state_save_register_memory(MODULE, index, "chip->sound_enable", &chip->sound_enable, 4, 1);
	state_save_register_memory(MODULE, index, "chip->waveform[0]", block, 2, MAX_VOLUME * table_length(chip));

	for (namco_voice *voice = chip->channel_list; voice < chip->last_channel; voice++)
	{
		int state_index = index * MAX_VOICES + int(voice - chip->channel_list);

		memset(voice, 0, sizeof(*voice));
		voice->noise_seed = 1;

		state_save_register_memory(MODULE, state_index, "voice->frequency", &voice->frequency, 4, 1);
		state_save_register_memory(MODULE, state_index, "voice->counter", &voice->counter, 4, 1);
		state_save_register_memory(MODULE, state_index, "voice->volume", voice->volume, 4, 2);
		state_save_register_memory(MODULE, state_index, "voice->noise_sw", &voice->noise_sw, 4, 1);
		state_save_register_memory(MODULE, state_index, "voice->noise_state", &voice->noise_state, 4, 1);
		state_save_register_memory(MODULE, state_index, "voice->noise_seed", &voice->noise_seed, 4, 1);
		state_save_register_memory(MODULE, state_index, "voice->noise_hold", &voice->noise_hold, 4, 1);
		state_save_register_memory(MODULE, state_index, "voice->noise_counter", &voice->noise_counter, 4, 1);
		state_save_register_memory(MODULE, state_index, "voice->waveform_select", &voice->waveform_select, 4, 1);
	}
	state_save_register_postload_ptr(namco_postload, chip);

	return chip;
}

static void namco_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

/***************************************************************************
    TYPE 36: 3-VOICE, 8-VOICE STEREO AND ONE-VOICE LAYOUTS
***************************************************************************/

static inline namco_wsg_state *chip_of(int type)
{
	return static_cast<namco_wsg_state *>(sndti_token(type, 0));
}

WRITE8_HANDLER(pacman_sound_enable_w)
{
	(void)offset;
	namco_wsg_state *chip = chip_of(SOUND_NAMCO);
	if (chip->sound_enable != data)
		stream_update(chip->channel);
	chip->sound_enable = data;
}

void namco_sound_enable(int enable)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO);
	if (chip->sound_enable != enable)
		stream_update(chip->channel);
	chip->sound_enable = enable;
}

// 32 nibble registers: waveform selects at 5, 10 and 15, then voice 0 (frequency bits
// 0-19 and volume at 16-21), voice 1 (bits 4-19 and volume at 22-26), voice 2 (27-31).
WRITE8_HANDLER(pacman_sound_w)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO);
	uint8_t *regs = namco_register_ram;

	offset &= 0x1f;
	data &= 0x0f;
	if (regs[offset] == data)
		return;

	stream_update(chip->channel);
	regs[offset] = data;

	int ch;
	if (offset == 5 || offset == 10 || offset == 15)
		ch = offset / 5 - 1;
	else if (offset >= 16)
		ch = (offset < 22) ? 0 : (offset < 27) ? 1 : 2;
	else
		return;   // stored only

	if (ch >= chip->num_voices)
		return;
	namco_voice *voice = &chip->channel_list[ch];

	if (offset < 16)
		voice->waveform_select = data & 7;
	else if (offset == 21 || offset == 26 || offset == 31)
		voice->volume[0] = data;
	else if (ch == 0)
		voice->frequency = regs[0x10] | (regs[0x11] << 4) | (regs[0x12] << 8) | (regs[0x13] << 12) | (regs[0x14] << 16);
	else
	{
		int base = (ch == 1) ? 0x16 : 0x1b;
		voice->frequency = (regs[base] << 4) | (regs[base + 1] << 8) | (regs[base + 2] << 12) | (regs[base + 3] << 16);
	}
}

// Four bytes per voice (frequency low and high, right and left-front volumes) plus a
// rear volume and waveform byte at 0x23 + voice * 4.
WRITE8_HANDLER(polepos_sound_w)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO);
	uint8_t *regs = namco_register_ram;

	if (regs[offset] == data)
		return;

	stream_update(chip->channel);
	regs[offset] = data;

	int ch = (offset >> 2) & 7;
	namco_voice *voice = &chip->channel_list[ch];
	int p = ch * 4;

	switch (offset & 0x23)
	{
		case 0x00:
		case 0x01:
			voice->frequency = regs[p + 0x00] + 256 * regs[p + 0x01];
			break;

		case 0x23:
			voice->waveform_select = data & 7;
			[[fallthrough]];
		case 0x02:
		case 0x03:
			voice->volume[0] = ((regs[p + 0x03] >> 4) + (regs[p + 0x23] >> 4)) / 2;
			voice->volume[1] = ((regs[p + 0x03] & 0x0f) + (regs[p + 0x02] >> 4)) / 2;
			if (regs[p + 0x23] & 8)
				voice->volume[0] = voice->volume[1] = 0;
			break;
	}
}

// Offset 0 latches a divisor; offset 1 sets voice 0's frequency from it, 0xff silences.
WRITE8_HANDLER(snkwave_w)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO);
	namco_voice *voice = &chip->channel_list[0];

	if (offset == 0)
		snkwave_divisor = data;
	else if (offset == 1)
	{
		stream_update(chip->channel);
		if (data == 0xff || snkwave_divisor == 0)
			voice->volume[0] = 0;
		else
		{
			voice->volume[0] = 8;
			voice->frequency = uint32_t((data << 16) / snkwave_divisor);
		}
	}
}

WRITE8_HANDLER(_20pacgal_wavedata_w)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO);

	if (namco_wave_ram[offset] != data)
	{
		stream_update(chip->channel);
		namco_wave_ram[offset] = data;
		update_namco_waveform(chip, int(offset), data);
	}
}

/***************************************************************************
    TYPE 37: 15XX
***************************************************************************/

void namco_15xx_sound_enable(int enable)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO_15XX);
	if (chip->sound_enable != enable)
		stream_update(chip->channel);
	chip->sound_enable = enable;
}

// Eight bytes per voice: 3 volume, 4-5 frequency bits 0-15, 6 waveform and bits 16-19.
WRITE8_HANDLER(namco_15xx_w)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO_15XX);
	uint8_t *regs = namco_register_ram;

	if (regs[offset] == data)
		return;

	stream_update(chip->channel);
	regs[offset] = data;

	int ch = int(offset >> 3);
	if (ch >= chip->num_voices)
		return;
	namco_voice *voice = &chip->channel_list[ch];
	const uint8_t *r = &regs[ch * 8];

	switch (offset & 7)
	{
		case 0x03:
			voice->volume[0] = data & 0x0f;
			break;

		case 0x06:
			voice->waveform_select = (data >> 4) & 7;
			[[fallthrough]];
		case 0x04:
		case 0x05:
			voice->frequency = r[0x04] + (r[0x05] << 8) + ((r[0x06] & 15) << 16);
			break;
	}
}

/***************************************************************************
    TYPE 38: CUS30
***************************************************************************/

// 0x000-0x0ff wave RAM, 0x100-0x13f eight bytes per voice, above that plain RAM.
WRITE8_HANDLER(namcos1_cus30_w)
{
	namco_wsg_state *chip = chip_of(SOUND_NAMCO_CUS30);

	if (offset < 0x100)
	{
		if (namco_wave_ram[offset] != data)
		{
			stream_update(chip->channel);
			namco_wave_ram[offset] = data;
			update_namco_waveform(chip, int(offset), data);
		}
	}
	else if (offset < 0x140)
	{
		namco_register_ram = namco_wave_ram + 0x100;
		uint8_t *regs = namco_register_ram;
		int r = int(offset - 0x100);

		if (regs[r] == data)
			return;

		stream_update(chip->channel);
		regs[r] = data;

		int ch = r >> 3;
		if (ch >= chip->num_voices)
			return;
		namco_voice *voice = &chip->channel_list[ch];
		const uint8_t *v = &regs[ch * 8];

		switch (r & 7)
		{
			case 0x00:
				voice->volume[0] = data & 0x0f;
				break;

			case 0x01:
				voice->waveform_select = (data >> 4) & 15;
				[[fallthrough]];
			case 0x02:
			case 0x03:
				voice->frequency = ((v[0x01] & 15) << 16) + (v[0x02] << 8) + v[0x03];
				break;

			case 0x04:
			{
				voice->volume[1] = data & 0x0f;
				// bit 7 switches the next voice (wrapping to the first) to noise
				namco_voice *next = voice + 1;
				if (next == chip->last_channel)
					next = chip->channel_list;
				next->noise_sw = (data & 0x80) >> 7;
				break;
			}
		}
	}
	else
		namco_wave_ram[offset] = data;
}

READ8_HANDLER(namcos1_cus30_r)
{
	return namco_wave_ram[offset];
}

/***************************************************************************
    INFO FUNCTIONS
***************************************************************************/

void namco_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(namco_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(namco_wsg_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "Namco"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Namco custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

void namco_15xx_get_info(void *token, uint32_t state, sound_info_value *info)
{
	if (state == SNDINFO_STR_NAME)
		info->s = "Namco 15XX";
	else
		namco_get_info(token, state, info);
}

void namco_cus30_get_info(void *token, uint32_t state, sound_info_value *info)
{
	if (state == SNDINFO_STR_NAME)
		info->s = "Namco CUS30";
	else
		namco_get_info(token, state, info);
}

SOUND_TYPE_REGISTRATION(SOUND_NAMCO, namco_get_info);
SOUND_TYPE_REGISTRATION(SOUND_NAMCO_15XX, namco_15xx_get_info);
SOUND_TYPE_REGISTRATION(SOUND_NAMCO_CUS30, namco_cus30_get_info);
