// K005289 wavetable tone generator: the stream runs at clock / 16; each voice's 16.16
// counter picks one of 32 waveform steps.
#include "k005289.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "wavetable.h"

static const char SOURCE_FILE[] = "src/emu/sound/k005289";

constexpr int VOICES = 2;
constexpr int MIXER_HALF = 256;                // sums of -256..255

struct k005289_voice
{
	int32_t frequency;
	uint32_t counter;
	int32_t volume;
	int32_t waveform;          // offset of the waveform in the PROM
};

struct k005289_state
{
	k005289_voice voice[VOICES];
	const uint8_t *sound_prom;
	uint32_t prom_length;
	stream *channel;
	int32_t mclock;
	int32_t rate;
	int16_t mixer_table[2 * MIXER_HALF];
	int32_t k005289_A_frequency, k005289_B_frequency;
	int32_t k005289_A_volume, k005289_B_volume;
	int32_t k005289_A_waveform, k005289_B_waveform;
	int32_t k005289_A_latch, k005289_B_latch;
};

static k005289_state *chip() { return static_cast<k005289_state *>(sndti_token(SOUND_K005289, 0)); }

// A PROM step; a PROM shorter than the 512 steps reads as the waveform's middle.
static int prom_step(const k005289_state *info, uint32_t offset)
{
	if (info->sound_prom == nullptr || offset >= info->prom_length)
		return 8;
	return info->sound_prom[offset] & 0x0f;
}

static void k005289_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	k005289_state *info = static_cast<k005289_state *>(param);
	stream_sample_t *buffer = outputs[0];
	int32_t step[VOICES];
	for (int v = 0; v < VOICES; v++)
		step[v] = (info->voice[v].volume && info->voice[v].frequency)
			? wavetable_step(info->mclock, info->rate, info->voice[v].frequency) : 0;

	for (int i = 0; i < samples; i++)
	{
		int sum = 0;
		for (int v = 0; v < VOICES; v++)
		{
			k005289_voice &voice = info->voice[v];
			if (!voice.volume || !voice.frequency)
				continue;
			voice.counter += uint32_t(step[v]);
			int index = (voice.counter >> 16) & 0x1f;
			sum += voice.volume * (prom_step(info, uint32_t(voice.waveform + index)) - 8);
		}
		buffer[i] = wavetable_mix(info->mixer_table, MIXER_HALF, sum);
	}
}

static void update_and_recompute(k005289_state *info)
{
	stream_update(info->channel);
	info->voice[0].frequency = info->k005289_A_frequency;
	info->voice[1].frequency = info->k005289_B_frequency;
	info->voice[0].volume = info->k005289_A_volume;
	info->voice[1].volume = info->k005289_B_volume;
	info->voice[0].waveform = 32 * info->k005289_A_waveform;
	info->voice[1].waveform = 256 + 32 * info->k005289_B_waveform;
}

WRITE8_HANDLER(k005289_control_A_w)
{
	(void)offset;
	k005289_state *info = chip();
	info->k005289_A_volume = data & 0x0f;
	info->k005289_A_waveform = data >> 5;
	update_and_recompute(info);
}

WRITE8_HANDLER(k005289_control_B_w)
{
	(void)offset;
	k005289_state *info = chip();
	info->k005289_B_volume = data & 0x0f;
	info->k005289_B_waveform = data >> 5;
	update_and_recompute(info);
}

WRITE8_HANDLER(k005289_pitch_A_w) { (void)offset; chip()->k005289_A_latch = 0x1000 - data; }
WRITE8_HANDLER(k005289_pitch_B_w) { (void)offset; chip()->k005289_B_latch = 0x1000 - data; }

WRITE8_HANDLER(k005289_keylatch_A_w)
{
	(void)offset;
	(void)data;
	k005289_state *info = chip();
	info->k005289_A_frequency = info->k005289_A_latch;
	update_and_recompute(info);
}

WRITE8_HANDLER(k005289_keylatch_B_w)
{
	(void)offset;
	(void)data;
	k005289_state *info = chip();
	info->k005289_B_frequency = info->k005289_B_latch;
	update_and_recompute(info);
}

// Restored waveform offsets stay inside the PROM's 512 steps.
static void k005289_postload(void *param)
{
	k005289_state *info = static_cast<k005289_state *>(param);
	for (k005289_voice &voice : info->voice)
		voice.waveform &= 0x1e0;
	info->k005289_A_waveform &= 7;
	info->k005289_B_waveform &= 7;
}

static void *k005289_start(int index, int clock, const void *config)
{
	if (clock / 16 <= 0)
	{
		logerror("K005289 #%d: clock %d gives no sample rate\n", index, clock);
		return nullptr;
	}
	k005289_state *info = static_cast<k005289_state *>(restrack_malloc(sizeof(k005289_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->mclock = clock;
	info->rate = clock / 16;
	const k005289_interface *intf = static_cast<const k005289_interface *>(config);
	if (intf != nullptr)
	{
		info->sound_prom = memory_region_base(intf->region);
		info->prom_length = memory_region_length(intf->region);
	}
	wavetable_mixer_build(info->mixer_table, MIXER_HALF, 1);
	info->voice[1].waveform = 256;
	info->channel = stream_create(0, 1, info->rate, info, k005289_render);
	state_save_register_memory("k005289", uint32_t(index), "info->voice", info->voice, 4, sizeof(info->voice) / 4);
	state_save_register_memory("k005289", uint32_t(index), "info->latches", &info->k005289_A_frequency, 4, 8);
	state_save_register_postload_ptr(k005289_postload, info);
	return info;
}

static void k005289_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void k005289_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(k005289_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(k005289_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "K005289"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Konami custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_K005289, k005289_get_info);
