// SN76496 family programmable sound generator.
//
// The stream runs at clock / 16 samples per second; one sample spans STEP (65536) time
// units. Tone channels toggle every Period units; the noise channel shifts its register
// every Period units (32, 64 or 128 samples, or twice channel 2's period). Each output
// sample is the sum of the time every channel spent high, times its amplitude.
#include "sn76496.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/sn76496";

constexpr int MAX_OUTPUT = 0x7fff;
constexpr int STEP = 0x10000;

// Blocks are rendered in chunks small enough that pushing a counter past one cannot overflow.
constexpr int MAX_BLOCK = 8192;

struct sn76496_state
{
	stream *Channel;
	int SampleRate;
	int VolTable[16];
	int Register[8];       // 0, 2, 4 tone periods; 1, 3, 5, 7 attenuations; 6 noise control
	int LastRegister;
	int Volume[4];
	int RNG;
	int NoiseMode;         // 1 white noise, 0 periodic
	int FeedbackMask;
	int WhitenoiseTaps;
	int WhitenoiseInvert;
	int Period[4];
	int Count[4];
	int Output[4];
};

/***************************************************************************
    COMMAND PORT
***************************************************************************/

static void sn76496_write(sn76496_state *R, int data)
{
	// every command takes effect at its own time
	stream_update(R->Channel);

	int r;
	if (data & 0x80)
	{
		r = (data & 0x70) >> 4;
		R->LastRegister = r;
		R->Register[r] = (R->Register[r] & 0x3f0) | (data & 0x0f);
	}
	else
		r = R->LastRegister;

	int c = r / 2;
	switch (r)
	{
		case 0:
		case 2:
		case 4:
			// a data byte gives the upper 6 of the 10 period bits
			if ((data & 0x80) == 0)
				R->Register[r] = (R->Register[r] & 0x0f) | ((data & 0x3f) << 4);
			R->Period[c] = STEP * R->Register[r];
			if (R->Period[c] == 0)
				R->Period[c] = STEP;
			if (r == 4 && (R->Register[6] & 0x03) == 0x03)
				R->Period[3] = 2 * R->Period[2];
			break;

		case 1:
		case 3:
		case 5:
		case 7:
			R->Volume[c] = R->VolTable[data & 0x0f];
			if ((data & 0x80) == 0)
				R->Register[r] = (R->Register[r] & 0x3f0) | (data & 0x0f);
			break;

		case 6:
		{
			if ((data & 0x80) == 0)
				R->Register[r] = data & 0x0f;
			int n = R->Register[6];
			R->NoiseMode = (n & 4) ? 1 : 0;
			// N/512, N/1024, N/2048 or channel 2's output
			R->Period[3] = ((n & 3) == 3) ? 2 * R->Period[2] : (STEP << (5 + (n & 3)));
			// any write restarts the noise pattern
			R->RNG = R->FeedbackMask;
			R->Output[3] = R->RNG & 1;
			break;
		}
	}
}

/***************************************************************************
    RENDERING
***************************************************************************/

static void render_block(sn76496_state *R, stream_sample_t *buffer, int length)
{
	// silent channels do not toggle during the block
	for (int i = 0; i < 4; i++)
		if (R->Volume[i] == 0 && R->Count[i] <= length * STEP)
			R->Count[i] += length * STEP;

	for (int sample = 0; sample < length; sample++)
	{
		int vol[4] = { 0, 0, 0, 0 };

		// tone channels: the time spent high within the step
		for (int i = 0; i < 3; i++)
		{
			if (R->Output[i])
				vol[i] += R->Count[i];
			R->Count[i] -= STEP;
			while (R->Count[i] <= 0)
			{
				R->Count[i] += R->Period[i];
				if (R->Count[i] > 0)
				{
					R->Output[i] ^= 1;
					if (R->Output[i])
						vol[i] += R->Period[i];
					break;
				}
				R->Count[i] += R->Period[i];
				vol[i] += R->Period[i];
			}
			if (R->Output[i])
				vol[i] -= R->Count[i];
		}

		// noise channel, split at its shift events
		int left = STEP;
		do
		{
			int nextevent = (R->Count[3] < left) ? R->Count[3] : left;

			if (R->Output[3])
				vol[3] += R->Count[3];
			R->Count[3] -= nextevent;
			if (R->Count[3] <= 0)
			{
				if (R->NoiseMode == 1)
				{
					// white noise: feedback is the parity of the two tap bits
					int taps = R->RNG & R->WhitenoiseTaps;
					int feedback = (taps != 0 && taps != R->WhitenoiseTaps) ? 1 : 0;
					R->RNG = (R->RNG >> 1) | (feedback ? R->FeedbackMask : 0);
					R->Output[3] = (R->RNG & 1) ^ R->WhitenoiseInvert;
				}
				else
				{
					// periodic noise: the register rotates
					R->RNG = (R->RNG >> 1) | ((R->RNG & 1) ? R->FeedbackMask : 0);
					R->Output[3] = R->RNG & 1;
				}
				R->Count[3] += R->Period[3];
				if (R->Output[3])
					vol[3] += R->Period[3];
			}
			if (R->Output[3])
				vol[3] -= R->Count[3];

			left -= nextevent;
		} while (left > 0);

		uint64_t out = 0;
		for (int i = 0; i < 4; i++)
			out += uint64_t(uint32_t(vol[i])) * uint32_t(R->Volume[i]);
		if (out > uint64_t(MAX_OUTPUT) * STEP)
			out = uint64_t(MAX_OUTPUT) * STEP;
		buffer[sample] = stream_sample_t(out >> 16);
	}
}

static void sn76496_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	sn76496_state *R = static_cast<sn76496_state *>(param);
	stream_sample_t *buffer = outputs[0];

	while (length > 0)
	{
		int block = (length > MAX_BLOCK) ? MAX_BLOCK : length;
		render_block(R, buffer, block);
		buffer += block;
		length -= block;
	}
}

/***************************************************************************
    LIFE CYCLE
***************************************************************************/

// 2 dB per step from a third of full scale (four channels at most reach full scale).
static void set_gain(sn76496_state *R)
{
	double out = MAX_OUTPUT / 3;
	for (int i = 0; i < 15; i++)
	{
		R->VolTable[i] = (out > MAX_OUTPUT / 3) ? MAX_OUTPUT / 3 : int(out);
		out /= 1.258925412;
	}
	R->VolTable[15] = 0;
}

// Values restored from a save state that would stall or misindex the generators are made valid.
static void sn76496_postload(void *param)
{
	sn76496_state *R = static_cast<sn76496_state *>(param);
	for (int i = 0; i < 4; i++)
		if (R->Period[i] < STEP)
			R->Period[i] = STEP;
	R->LastRegister &= 7;
}

static void *sn76496_common_start(int index, int clock, int feedbackmask, int noisetaps, int noiseinvert)
{
	sn76496_state *R = static_cast<sn76496_state *>(restrack_malloc(sizeof(sn76496_state), SOURCE_FILE, __LINE__));
	memset(R, 0, sizeof(*R));

	R->SampleRate = clock / 16;
	R->Channel = stream_create(0, 1, R->SampleRate, R, sn76496_render);

	for (int i = 0; i < 4; i++)
		R->Volume[i] = 0;
	R->LastRegister = 0;
	for (int i = 0; i < 8; i += 2)
	{
		R->Register[i] = 0;
		R->Register[i + 1] = 0x0f;   // silent
	}
	for (int i = 0; i < 4; i++)
	{
		R->Output[i] = 0;
		R->Period[i] = R->Count[i] = STEP;
	}
	R->RNG = 0x4000;
	R->NoiseMode = 0;
	set_gain(R);

	R->FeedbackMask = feedbackmask;
	R->WhitenoiseTaps = noisetaps;
	R->WhitenoiseInvert = noiseinvert;

	static const char MODULE[] = "sn76496";
	state_save_register_memory(MODULE, index, "chip->Register", R->Register, 4, 8);
	state_save_register_memory(MODULE, index, "chip->LastRegister", &R->LastRegister, 4, 1);
	state_save_register_memory(MODULE, index, "chip->Volume", R->Volume, 4, 4);
	state_save_register_memory(MODULE, index, "chip->RNG", &R->RNG, 4, 1);
	state_save_register_memory(MODULE, index, "chip->NoiseMode", &R->NoiseMode, 4, 1);
	state_save_register_memory(MODULE, index, "chip->Period", R->Period, 4, 4);
	state_save_register_memory(MODULE, index, "chip->Count", R->Count, 4, 4);
	state_save_register_memory(MODULE, index, "chip->Output", R->Output, 4, 4);
	state_save_register_postload_ptr(sn76496_postload, R);

	return R;
}

// Feedback mask, white-noise taps and inversion of each type.
static void *sn76489_start(int index, int clock, const void *config)
{
	(void)config;
	return sn76496_common_start(index, clock, 0x4000, 0x03, 1);
}

static void *sn76489a_start(int index, int clock, const void *config)
{
	(void)config;
	return sn76496_common_start(index, clock, 0x8000, 0x06, 0);
}

static void *sn76494_start(int index, int clock, const void *config)
{
	(void)config;
	return sn76496_common_start(index, clock, 0x8000, 0x06, 0);
}

static void *sn76496_start(int index, int clock, const void *config)
{
	(void)config;
	return sn76496_common_start(index, clock, 0x8000, 0x06, 0);
}

static void *gamegear_start(int index, int clock, const void *config)
{
	(void)config;
	return sn76496_common_start(index, clock, 0x8000, 0x09, 0);
}

static void *smsiii_start(int index, int clock, const void *config)
{
	(void)config;
	return sn76496_common_start(index, clock, 0x8000, 0x09, 0);
}

static void sn76496_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

/***************************************************************************
    HANDLERS
***************************************************************************/

#define SN76496_HANDLER(n) \
	WRITE8_HANDLER(SN76496_##n##_w) { (void)offset; sn76496_write(static_cast<sn76496_state *>(sndti_token(SOUND_SN76496, n)), data); }
SN76496_HANDLER(0) SN76496_HANDLER(1) SN76496_HANDLER(2) SN76496_HANDLER(3) SN76496_HANDLER(4)

/***************************************************************************
    INFO FUNCTIONS
***************************************************************************/

void sn76496_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_INT_ALIAS:         info->i = SOUND_SN76496; break;
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(sn76496_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(sn76496_start); break;
		case SNDINFO_PTR_STOP:          /* nothing */ break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "SN76496"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "TI PSG"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.1"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

// The other types differ in their name and their start.
#define SN76496_VARIANT_INFO(fn, name, start) \
	void fn(void *token, uint32_t state, sound_info_value *info) \
	{ \
		switch (state) \
		{ \
			case SNDINFO_PTR_START: info->f = reinterpret_cast<genf *>(start); break; \
			case SNDINFO_STR_NAME:  info->s = name; break; \
			default: sn76496_get_info(token, state, info); break; \
		} \
	}
SN76496_VARIANT_INFO(sn76489_get_info, "SN76489", sn76489_start)
SN76496_VARIANT_INFO(sn76489a_get_info, "SN76489A", sn76489a_start)
SN76496_VARIANT_INFO(sn76494_get_info, "SN76494", sn76494_start)
SN76496_VARIANT_INFO(gamegear_get_info, "Game Gear PSG", gamegear_start)
SN76496_VARIANT_INFO(smsiii_get_info, "SMSIII PSG", smsiii_start)

SOUND_TYPE_REGISTRATION(SOUND_SN76489, sn76489_get_info);
SOUND_TYPE_REGISTRATION(SOUND_SN76489A, sn76489a_get_info);
SOUND_TYPE_REGISTRATION(SOUND_SN76494, sn76494_get_info);
SOUND_TYPE_REGISTRATION(SOUND_SN76496, sn76496_get_info);
SOUND_TYPE_REGISTRATION(SOUND_GG_PSG, gamegear_get_info);
SOUND_TYPE_REGISTRATION(SOUND_SMSIII_PSG, smsiii_get_info);
