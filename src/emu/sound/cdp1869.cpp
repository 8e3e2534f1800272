// CDP1869 tone generator: the signal flips each time the phase counter, lowered by
// the tone frequency every sample, wraps by half the sample rate.
#include "cdp1869.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/cdp1869";

struct cdp1869_state
{
	stream *channel;
	int32_t clock;
	int32_t incr;
	int16_t signal;
	int32_t toneoff;
	int32_t wnoff;
	uint8_t tonediv;
	uint8_t tonefreq;
	uint8_t toneamp;
	uint8_t wnfreq;
	uint8_t wnamp;
	int32_t samplerate;
};

static cdp1869_state *chip_token(int which)
{
	return static_cast<cdp1869_state *>(sndti_token(SOUND_CDP1869, which));
}

static void cdp1869_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	cdp1869_state *info = static_cast<cdp1869_state *>(param);
	stream_sample_t *buffer = outputs[0];
	memset(buffer, 0, size_t(samples) * sizeof(*buffer));

	if (info->toneoff || info->toneamp == 0)
		return;

	int frequency = ((info->clock / 2) / (512 >> info->tonefreq)) / (info->tonediv + 1);
	int16_t signal = int16_t(info->signal < 0 ? -(info->toneamp * 2184) : info->toneamp * 2184);
	int incr = info->incr;
	int half = info->samplerate / 2;
	if (half <= 0)
		return;
	for (int i = 0; i < samples; i++)
	{
		buffer[i] = signal;
		incr -= frequency;
		while (incr < 0)
		{
			incr += half;
			signal = int16_t(-signal);
		}
	}
	info->incr = incr;
	info->signal = signal;
}

static void *cdp1869_start(int index, int clock, const void *config)
{
	(void)config;
	cdp1869_state *info = static_cast<cdp1869_state *>(restrack_malloc(sizeof(cdp1869_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->clock = clock;
	info->signal = 0x7fff;
	info->toneoff = 1;
	info->wnoff = 1;
	info->samplerate = current_machine->samplerate;
	info->channel = stream_create(0, 1, info->samplerate, info, cdp1869_render);
	uint32_t n = uint32_t(index);
	state_save_register_memory("cdp1869", n, "info->incr", &info->incr, 4, 1);
	state_save_register_memory("cdp1869", n, "info->signal", &info->signal, 2, 1);
	state_save_register_memory("cdp1869", n, "info->toneoff", &info->toneoff, 4, 1);
	state_save_register_memory("cdp1869", n, "info->wnoff", &info->wnoff, 4, 1);
	state_save_register_memory("cdp1869", n, "info->regs", &info->tonediv, 1, 5);
	return info;
}

void cdp1869_set_toneamp(int which, int value) { chip_token(which)->toneamp = uint8_t(value & 0x0f); }
void cdp1869_set_tonefreq(int which, int value) { chip_token(which)->tonefreq = uint8_t(value & 0x07); }
void cdp1869_set_toneoff(int which, int value) { chip_token(which)->toneoff = value & 0x01; }
void cdp1869_set_tonediv(int which, int value) { chip_token(which)->tonediv = uint8_t(value & 0x7f); }
void cdp1869_set_wnamp(int which, int value) { chip_token(which)->wnamp = uint8_t(value & 0x0f); }
void cdp1869_set_wnfreq(int which, int value) { chip_token(which)->wnfreq = uint8_t(value & 0x07); }
void cdp1869_set_wnoff(int which, int value) { chip_token(which)->wnoff = value & 0x01; }

static void cdp1869_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void cdp1869_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(cdp1869_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(cdp1869_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "CDP1869"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "RCA CDP1869"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_CDP1869, cdp1869_get_info);
