// TMS3615: each note divides the clock by its divider (8') and twice that (16').
#include "tms3615.h"

#include <cstring>

#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/tms3615";

constexpr int TONES = 13;
constexpr int VMAX = 32767;

static const int divisor[TONES] = { 478, 451, 426, 402, 379, 358, 338, 319, 301, 284, 268, 253, 239 };

struct tms3615_state
{
	stream *channel;
	int32_t samplerate;
	int32_t basefreq;
	int32_t counter8[TONES];
	int32_t counter16[TONES];
	int32_t output8;
	int32_t output16;
	int32_t enable;
};

static void tms3615_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	tms3615_state *tms = static_cast<tms3615_state *>(param);
	const int r = tms->samplerate;
	for (int s = 0; s < samples; s++)
	{
		int sum8 = 0, sum16 = 0;
		for (int i = 0; i < TONES; i++)
		{
			int f = tms->basefreq / divisor[i];
			tms->counter8[i] -= f;
			while (tms->counter8[i] <= 0)
			{
				tms->counter8[i] += r;
				tms->output8 ^= 1 << i;
			}
			if (tms->output8 & tms->enable & (1 << i))
				sum8 += VMAX;

			tms->counter16[i] -= f / 2;
			while (tms->counter16[i] <= 0)
			{
				tms->counter16[i] += r;
				tms->output16 ^= 1 << i;
			}
			if (tms->output16 & tms->enable & (1 << i))
				sum16 += VMAX;
		}
		outputs[0][s] = sum8 / TONES;
		outputs[1][s] = sum16 / TONES;
	}
	// a note sounds only while the driver keeps enabling it
	tms->enable = 0;
}

void tms3615_enable_w(int chip, int enable)
{
	tms3615_state *tms = static_cast<tms3615_state *>(sndti_token(SOUND_TMS3615, chip));
	tms->enable = enable & ((1 << TONES) - 1);
}

static void tms3615_postload(void *param)
{
	tms3615_state *tms = static_cast<tms3615_state *>(param);
	for (int i = 0; i < TONES; i++)
	{
		if (tms->counter8[i] <= -tms->samplerate || tms->counter8[i] > tms->samplerate)
			tms->counter8[i] = 0;
		if (tms->counter16[i] <= -tms->samplerate || tms->counter16[i] > tms->samplerate)
			tms->counter16[i] = 0;
	}
}

static void *tms3615_start(int index, int clock, const void *config)
{
	(void)config;
	if (clock / 8 <= 0)
		return nullptr;
	tms3615_state *tms = static_cast<tms3615_state *>(restrack_malloc(sizeof(tms3615_state), SOURCE_FILE, __LINE__));
	memset(tms, 0, sizeof(*tms));
	tms->samplerate = clock / 8;
	tms->basefreq = clock;
	tms->channel = stream_create(0, 2, tms->samplerate, tms, tms3615_render);
	state_save_register_memory("tms3615", uint32_t(index), "tms->counter8", tms->counter8, 4, TONES);
	state_save_register_memory("tms3615", uint32_t(index), "tms->counter16", tms->counter16, 4, TONES);
	state_save_register_memory("tms3615", uint32_t(index), "tms->output8", &tms->output8, 4, 1);
	state_save_register_memory("tms3615", uint32_t(index), "tms->output16", &tms->output16, 4, 1);
	state_save_register_memory("tms3615", uint32_t(index), "tms->enable", &tms->enable, 4, 1);
	state_save_register_postload_ptr(tms3615_postload, tms);
	return tms;
}

static void tms3615_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void tms3615_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(tms3615_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(tms3615_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "TMS3615"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "TI PSG"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_TMS3615, tms3615_get_info);
