// One-bit speaker: every sample is the current level of its table.
#include "speaker.h"

#include "kivo.h"
#include "restrack.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/speaker";

static const int16_t default_levels[2] = { 0, 32767 };

struct speaker_state
{
	stream *channel;
	const int16_t *levels;
	int32_t num_levels;
	int32_t level;
};

static void speaker_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	speaker_state *sp = static_cast<speaker_state *>(param);
	stream_sample_t *buffer = outputs[0];
	const stream_sample_t value = sp->levels[sp->level];
	for (int i = 0; i < samples; i++)
		buffer[i] = value;
}

static void *speaker_start(int index, int clock, const void *config)
{
	(void)index;
	(void)clock;
	(void)config;
	speaker_state *sp = static_cast<speaker_state *>(restrack_malloc(sizeof(speaker_state), SOURCE_FILE, __LINE__));
	sp->channel = stream_create(0, 1, current_machine->samplerate, sp, speaker_render);
	sp->levels = default_levels;
	sp->num_levels = 2;
	sp->level = 0;
	return sp;
}

void speaker_level_w(int index, int level)
{
	speaker_state *sp = static_cast<speaker_state *>(sndti_token(SOUND_SPEAKER, index));
	if (level < 0)
		level = 0;
	else if (level >= sp->num_levels)
		level = sp->num_levels - 1;
	if (level == sp->level)
		return;
	stream_update(sp->channel);
	sp->level = level;
}

static void speaker_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void speaker_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(speaker_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(speaker_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "Speaker"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Speaker"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_SPEAKER, speaker_get_info);
