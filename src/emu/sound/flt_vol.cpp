// Volume filter: output = (input * gain) >> 8 per sample.
#include "flt_vol.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/flt_vol";

SOUND_TYPE_REGISTRATION(SOUND_FILTER_VOLUME, flt_vol_get_info);

static void flt_vol_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	flt_vol_info *info = static_cast<flt_vol_info *>(param);
	const stream_sample_t *src = inputs[0];
	stream_sample_t *dst = outputs[0];

	for (int i = 0; i < samples; i++)
		dst[i] = stream_sample_t((int64_t(src[i]) * info->gain) >> 8);
}

static void *flt_vol_start(int index, int clock, const void *config)
{
	(void)index;
	(void)clock;
	(void)config;

	flt_vol_info *info = static_cast<flt_vol_info *>(restrack_malloc(sizeof(*info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->gain = 0x100;
	info->channel = stream_create(1, 1, current_machine->samplerate, info, flt_vol_update);
	return info;
}

void flt_vol_set_volume(int num, float volume)
{
	flt_vol_info *info = static_cast<flt_vol_info *>(sndti_token(SOUND_FILTER_VOLUME, num));
	info->gain = int32_t(volume * 256.0f);
}

static void flt_vol_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void flt_vol_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(flt_vol_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(flt_vol_start); break;
		case SNDINFO_STR_NAME:          info->s = "Volume Filter"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Filters"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = "src/emu/sound/flt_vol"; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}
