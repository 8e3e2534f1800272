// RC filter: memory += (input - memory) * k / 65536 per sample; the low-pass outputs
// the memory, the high-pass the input minus the memory.
#include "flt_rc.h"

#include <cmath>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/flt_rc";

SOUND_TYPE_REGISTRATION(SOUND_FILTER_RC, flt_rc_get_info);

// Products in 64 bits: a full-scale step times k = 65536 does not fit in 32.
static void flt_rc_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	flt_rc_info *info = static_cast<flt_rc_info *>(param);
	const stream_sample_t *src = inputs[0];
	stream_sample_t *dst = outputs[0];
	int64_t memory = info->memory;

	switch (info->type)
	{
		case FLT_RC_LOWPASS:
			for (int i = 0; i < samples; i++)
			{
				memory += ((int64_t(src[i]) - memory) * info->k) / 0x10000;
				dst[i] = stream_sample_t(memory);
			}
			break;

		case FLT_RC_HIGHPASS:
		case FLT_RC_AC:
			for (int i = 0; i < samples; i++)
			{
				dst[i] = stream_sample_t(int64_t(src[i]) - memory);
				memory += ((int64_t(src[i]) - memory) * info->k) / 0x10000;
			}
			break;
	}
	info->memory = int32_t(memory);
}

static void set_RC_info(flt_rc_info *info, int type, double R1, double R2, double R3, double C)
{
	double Req;

	switch (type)
	{
		case FLT_RC_LOWPASS:
			if (C == 0.0)
			{
				// no capacitor: the output follows the input
				info->k = 0x10000;
				return;
			}
			Req = (R1 * (R2 + R3)) / (R1 + R2 + R3);
			break;

		case FLT_RC_HIGHPASS:
		case FLT_RC_AC:
			if (C == 0.0)
			{
				// no capacitor: the output equals the input
				info->k = 0;
				info->memory = 0;
				return;
			}
			Req = R1;
			break;

		default:
			fatalerror("filter_rc_setRC: Wrong filter type %d\n", type);
	}

	info->k = int32_t(0x10000 - 0x10000 * exp(-1 / (Req * C) / current_machine->samplerate));
}

static void *flt_rc_start(int index, int clock, const void *config)
{
	(void)index;
	(void)clock;
	const flt_rc_config *conf = static_cast<const flt_rc_config *>(config);

	flt_rc_info *info = static_cast<flt_rc_info *>(restrack_malloc(sizeof(*info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->channel = stream_create(1, 1, current_machine->samplerate, info, flt_rc_update);
	if (conf != nullptr)
	{
		info->type = conf->type;
		set_RC_info(info, conf->type, conf->R1, conf->R2, conf->R3, conf->C);
	}
	else
	{
		info->type = FLT_RC_LOWPASS;
		info->k = 0x10000;
	}
	return info;
}

void filter_rc_setRC(int num, int type, double R1, double R2, double R3, double C)
{
	flt_rc_info *info = static_cast<flt_rc_info *>(sndti_token(SOUND_FILTER_RC, num));
	stream_update(info->channel);
	info->type = type;
	set_RC_info(info, type, R1, R2, R3, C);
}

static void flt_rc_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void flt_rc_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(flt_rc_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(flt_rc_start); break;
		case SNDINFO_STR_NAME:          info->s = "RC Filter"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Filters"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = "src/emu/sound/flt_rc"; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}
