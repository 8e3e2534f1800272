// K051649 wavetable tone generator: the stream runs at clock / 16; each channel's
// 16.16 counter picks one of the 32 signed steps of its waveform.
#include "k051649.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "wavetable.h"

static const char SOURCE_FILE[] = "src/emu/sound/k051649";

constexpr int CHANNELS = 5;
constexpr int MIXER_HALF = 256 * CHANNELS;      // sums of -1280..1279

struct k051649_channel
{
	uint32_t counter;
	int32_t frequency;
	int32_t volume;
	int32_t key;
	int8_t waveform[32];
};

struct k051649_state
{
	k051649_channel channel_list[CHANNELS];
	stream *channel;
	int32_t mclock;
	int32_t rate;
	int16_t mixer_table[2 * MIXER_HALF];
	uint8_t f[10];
};

static k051649_state *chip() { return static_cast<k051649_state *>(sndti_token(SOUND_K051649, 0)); }

static void k051649_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	k051649_state *info = static_cast<k051649_state *>(param);
	stream_sample_t *buffer = outputs[0];
	int32_t step[CHANNELS];
	bool on[CHANNELS];
	for (int j = 0; j < CHANNELS; j++)
	{
		const k051649_channel &ch = info->channel_list[j];
		on[j] = ch.volume && ch.frequency > 8 && ch.key;
		step[j] = on[j] ? wavetable_step(info->mclock, info->rate, ch.frequency + 1) : 0;
	}

	for (int i = 0; i < samples; i++)
	{
		int sum = 0;
		for (int j = 0; j < CHANNELS; j++)
		{
			if (!on[j])
				continue;
			k051649_channel &ch = info->channel_list[j];
			ch.counter += uint32_t(step[j]);
			sum += (ch.volume * ch.waveform[(ch.counter >> 16) & 0x1f]) >> 3;
		}
		buffer[i] = wavetable_mix(info->mixer_table, MIXER_HALF, sum);
	}
}

// Waveform offsets 0x00-0x9f hold the five channels' 32 steps; later offsets reach
// nothing.
WRITE8_HANDLER(K051649_waveform_w)
{
	k051649_state *info = chip();
	if (offset >= 0xa0)
		return;
	stream_update(info->channel);
	info->channel_list[offset >> 5].waveform[offset & 0x1f] = int8_t(data);
	// channels 3 and 4 share one waveform
	if (offset >= 0x60 && offset < 0x80)
		info->channel_list[4].waveform[offset & 0x1f] = int8_t(data);
}

WRITE8_HANDLER(K051649_waveform_nomirror_w)
{
	k051649_state *info = chip();
	if (offset >= 0xa0)
		return;
	stream_update(info->channel);
	info->channel_list[offset >> 5].waveform[offset & 0x1f] = int8_t(data);
}

READ8_HANDLER(K051649_waveform_r)
{
	if (offset >= 0xa0)
		return 0;
	return uint8_t(chip()->channel_list[offset >> 5].waveform[offset & 0x1f]);
}

WRITE8_HANDLER(K051649_volume_w)
{
	k051649_state *info = chip();
	if ((offset & 7) >= CHANNELS)
		return;
	stream_update(info->channel);
	info->channel_list[offset & 7].volume = data & 0x0f;
}

WRITE8_HANDLER(K051649_frequency_w)
{
	k051649_state *info = chip();
	if (offset >= 10)
		return;
	info->f[offset] = data;
	stream_update(info->channel);
	int ch = int(offset >> 1);
	info->channel_list[ch].frequency = (info->f[ch * 2 + 1] * 256 + info->f[ch * 2]) & 0xfff;
}

WRITE8_HANDLER(K051649_keyonoff_w)
{
	(void)offset;
	k051649_state *info = chip();
	stream_update(info->channel);
	for (int j = 0; j < CHANNELS; j++)
		info->channel_list[j].key = (data >> j) & 1;
}

static void *k051649_start(int index, int clock, const void *config)
{
	(void)config;
	if (clock / 16 <= 0)
	{
		logerror("K051649 #%d: clock %d gives no sample rate\n", index, clock);
		return nullptr;
	}
	k051649_state *info = static_cast<k051649_state *>(restrack_malloc(sizeof(k051649_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->mclock = clock;
	info->rate = clock / 16;
	wavetable_mixer_build(info->mixer_table, MIXER_HALF, CHANNELS);
	info->channel = stream_create(0, 1, info->rate, info, k051649_render);
	state_save_register_memory("k051649", uint32_t(index), "info->channel_list", info->channel_list, 1, sizeof(info->channel_list));
	state_save_register_memory("k051649", uint32_t(index), "info->f", info->f, 1, sizeof(info->f));
	return info;
}

static void k051649_reset(void *token)
{
	(void)token;
}

static void k051649_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void k051649_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(k051649_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(k051649_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(k051649_reset); break;
		case SNDINFO_STR_NAME:          info->s = "K051649"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Konami custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_K051649, k051649_get_info);
