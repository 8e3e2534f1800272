// Square-wave beeper: the signal flips every time the phase counter, lowered by the
// frequency each sample, wraps below zero by half the stream rate.
#include "beep.h"

#include <cstring>

#include "restrack.h"
#include "sound.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/beep";

constexpr int BEEP_RATE = 48000;

struct beep_state
{
	stream *channel;
	int32_t enable;
	int32_t frequency;
	int32_t incr;
	int16_t signal;
};

static beep_state *chip_token(int index)
{
	return static_cast<beep_state *>(sndti_token(SOUND_BEEP, index));
}

static void beep_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	beep_state *bs = static_cast<beep_state *>(param);
	stream_sample_t *buffer = outputs[0];
	int32_t clock = (bs->frequency > 0) ? bs->frequency : 0;

	if (!bs->enable || clock == 0)
	{
		memset(buffer, 0, size_t(samples) * sizeof(*buffer));
		return;
	}

	int32_t incr = bs->incr;
	int16_t signal = bs->signal;
	for (int i = 0; i < samples; i++)
	{
		buffer[i] = signal;
		incr -= clock;
		while (incr < 0)
		{
			incr += BEEP_RATE / 2;
			signal = int16_t(-signal);
		}
	}
	bs->incr = incr;
	bs->signal = signal;
}

static void *beep_start(int index, int clock, const void *config)
{
	(void)index;
	(void)clock;
	(void)config;
	beep_state *bs = static_cast<beep_state *>(restrack_malloc(sizeof(beep_state), SOURCE_FILE, __LINE__));
	memset(bs, 0, sizeof(*bs));
	bs->channel = stream_create(0, 1, BEEP_RATE, bs, beep_render);
	bs->enable = 0;
	bs->frequency = 3250;
	bs->incr = 0;
	bs->signal = 0x7fff;
	return bs;
}

void beep_set_state(int index, int on)
{
	beep_state *bs = chip_token(index);
	if (bs->enable == on)
		return;
	stream_update(bs->channel);
	bs->enable = on;
	bs->incr = 0;
	bs->signal = 0x7fff;
}

void beep_set_frequency(int index, int frequency)
{
	beep_state *bs = chip_token(index);
	if (bs->frequency == frequency)
		return;
	stream_update(bs->channel);
	bs->frequency = frequency;
	bs->incr = 0;
	bs->signal = 0x7fff;
}

// The level in percent of full volume, truncated as the beeper's volume steps are;
// full volume is unity gain.
void beep_set_volume(int index, int volume)
{
	beep_state *bs = chip_token(index);
	stream_update(bs->channel);
	int percent = volume * 100 / 7;
	sndti_set_output_gain(SOUND_BEEP, index, 0, float(percent) / 100.0f);
}

static void beep_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void beep_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(beep_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(beep_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "Beep"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Beep"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_BEEP, beep_get_info);
