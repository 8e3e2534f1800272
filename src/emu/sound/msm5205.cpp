// OKI MSM5205: the stream runs at the input clock and holds the decoded level between
// sample clocks; a sample clock that changes the level brings the stream up to date.
#include "msm5205.h"

#include <cstring>

#include "kivo.h"
#include "okiadpcm.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/sound/msm5205";

static const int prescaler_table[4] = { 96, 48, 64, 0 };

struct msm5205_voice
{
	const msm5205_interface *intf;
	stream *channel;
	int index;
	int32_t clock;
	timer *vclk_timer;
	int32_t data;
	int32_t vclk;
	int32_t reset;
	int32_t prescaler;
	int32_t bitwidth;
	int32_t signal;
	int32_t step;
};

static msm5205_voice *chip_of(int num)
{
	return static_cast<msm5205_voice *>(sndti_token(SOUND_MSM5205, num));
}

static void msm5205_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	const stream_sample_t val = static_cast<msm5205_voice *>(param)->signal * 16;
	stream_sample_t *buffer = outputs[0];
	for (int i = 0; i < length; i++)
		buffer[i] = val;
}

// One sample clock: the driver's callback, then one decoding step (or the reset).
static void sample_clock(msm5205_voice *voice)
{
	if (voice->intf->vclk_callback != nullptr)
		voice->intf->vclk_callback(voice->index);

	int32_t new_signal = voice->signal;
	if (voice->reset)
	{
		new_signal = 0;
		voice->step = 0;
	}
	else
		oki_adpcm_decode(new_signal, voice->step, voice->data & 15);

	if (new_signal != voice->signal)
	{
		stream_update(voice->channel);
		voice->signal = new_signal;
	}
}

static void MSM5205_vclk_callback(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)param;
	sample_clock(static_cast<msm5205_voice *>(ptr));
}

void MSM5205_data_w(int num, int data)
{
	msm5205_voice *voice = chip_of(num);
	voice->data = (voice->bitwidth == 4) ? (data & 0x0f) : ((data & 0x07) << 1);
}

void MSM5205_reset_w(int num, int reset)
{
	chip_of(num)->reset = reset;
}

void MSM5205_vclk_w(int num, int vclk)
{
	msm5205_voice *voice = chip_of(num);
	if (voice->prescaler != 0)
	{
		logerror("error: MSM5205_vclk_w() called with chip = %d, but VCLK selected master mode\n", num);
		return;
	}
	if (voice->vclk != vclk)
	{
		voice->vclk = vclk;
		if (!vclk)
			sample_clock(voice);
	}
}

// The sample-clock period for a prescaler; never for slave mode or a chip without clock.
static attotime clock_period(const msm5205_voice *voice)
{
	if (voice->prescaler == 0 || voice->clock <= 0)
		return ATTOTIME_NEVER;
	const attoseconds_t attoseconds = voice->prescaler * (ATTOS_PER_SECOND / voice->clock);
	attotime period = { int32_t(attoseconds / ATTOS_PER_SECOND), attoseconds % ATTOS_PER_SECOND };
	return period;
}

void MSM5205_playmode_w(int num, int select)
{
	msm5205_voice *voice = chip_of(num);
	const int prescaler = prescaler_table[select & 3];
	const int bitwidth = (select & 4) ? 4 : 3;

	if (voice->prescaler != prescaler)
	{
		stream_update(voice->channel);
		voice->prescaler = prescaler;
		const attotime period = clock_period(voice);
		if (attotime_is_never(period))
			timer_adjust(voice->vclk_timer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
		else
			timer_adjust(voice->vclk_timer, period, 0, period);
	}
	if (voice->bitwidth != bitwidth)
	{
		stream_update(voice->channel);
		voice->bitwidth = bitwidth;
	}
}

void MSM5205_set_volume(int num, int volume)
{
	stream_set_output_gain(chip_of(num)->channel, 0, float(volume) / 100.0f);
}

// A loaded state keeps the timer the timer system restored; values that index tables
// or select a mode are brought back into range.
static void msm5205_postload(void *param)
{
	msm5205_voice *voice = static_cast<msm5205_voice *>(param);
	voice->step = oki_adpcm_valid_step(voice->step);
	voice->signal = oki_adpcm_valid_signal(voice->signal);
	voice->data &= 15;
	if (voice->bitwidth != 3 && voice->bitwidth != 4)
		voice->bitwidth = 4;
	bool known = false;
	for (int prescaler : prescaler_table)
		known = known || (prescaler == voice->prescaler);
	if (!known)
	{
		voice->prescaler = 0;
		timer_adjust(voice->vclk_timer, ATTOTIME_NEVER, 0, ATTOTIME_ZERO);
	}
}

static void *msm5205_start(int index, int clock, const void *config)
{
	static const msm5205_interface default_interface = { nullptr, MSM5205_SEX_4B };
	msm5205_voice *voice = static_cast<msm5205_voice *>(restrack_malloc(sizeof(msm5205_voice), SOURCE_FILE, __LINE__));
	memset(voice, 0, sizeof(*voice));
	sndintrf_register_token(voice);
	voice->intf = config ? static_cast<const msm5205_interface *>(config) : &default_interface;
	voice->index = index;
	voice->clock = clock;

	voice->channel = stream_create(0, 1, clock, voice, msm5205_update);
	voice->vclk_timer = timer_alloc(MSM5205_vclk_callback, voice, SOURCE_FILE, __LINE__, "MSM5205_vclk_callback");

	voice->data = 0;
	voice->vclk = 0;
	voice->reset = 0;
	voice->signal = 0;
	voice->step = 0;
	MSM5205_playmode_w(index, voice->intf->select);

	state_save_register_memory("msm5205", index, "voice->clock", &voice->clock, 4, 1);
	state_save_register_memory("msm5205", index, "voice->data", &voice->data, 4, 1);
	state_save_register_memory("msm5205", index, "voice->vclk", &voice->vclk, 4, 1);
	state_save_register_memory("msm5205", index, "voice->reset", &voice->reset, 4, 1);
	state_save_register_memory("msm5205", index, "voice->prescaler", &voice->prescaler, 4, 1);
	state_save_register_memory("msm5205", index, "voice->bitwidth", &voice->bitwidth, 4, 1);
	state_save_register_memory("msm5205", index, "voice->signal", &voice->signal, 4, 1);
	state_save_register_memory("msm5205", index, "voice->step", &voice->step, 4, 1);
	state_save_register_postload_ptr(msm5205_postload, voice);
	return voice;
}

static void msm5205_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void msm5205_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(msm5205_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(msm5205_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "MSM5205"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "ADPCM"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_MSM5205, msm5205_get_info);
