// DMA-driven DAC: a ring of 32768 samples per channel; the stream plays what the ring
// holds and silence once it runs dry. A full ring holds 32767 samples.
#include "dmadac.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/dmadac";

constexpr uint32_t BUFFER_SIZE = 32768;
constexpr uint32_t BUFFER_MASK = BUFFER_SIZE - 1;

struct dmadac_state
{
	stream *channel;
	int16_t *buffer;
	uint32_t bufin;
	uint32_t bufout;
	int16_t volume;
	uint8_t enabled;
	double frequency;
};

static dmadac_state *chip_of(int num)
{
	return static_cast<dmadac_state *>(sndti_token(SOUND_DMADAC, num));
}

static void dmadac_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	dmadac_state *info = static_cast<dmadac_state *>(param);
	stream_sample_t *output = outputs[0];
	const int16_t *source = info->buffer;
	const int32_t volume = info->volume;
	uint32_t curout = info->bufout;
	const uint32_t curin = info->bufin;

	for ( ; length > 0 && curout != curin; length--)
	{
		*output++ = (source[curout] * volume) >> 8;
		curout = (curout + 1) & BUFFER_MASK;
	}
	while (length-- > 0)
		*output++ = 0;
	info->bufout = curout;
}

void dmadac_transfer(int first, int count, int channel_spacing, int frame_spacing, int total_frames, const int16_t *data)
{
	for (int i = 0; i < count; i++)
		stream_update(chip_of(first + i)->channel);

	for (int i = 0; i < count; i++)
	{
		dmadac_state *info = chip_of(first + i);
		if (!info->enabled)
			continue;
		const int16_t *src = data + ptrdiff_t(i) * channel_spacing;
		const uint32_t maxin = (info->bufout + BUFFER_MASK) & BUFFER_MASK;
		uint32_t curin = info->bufin;
		int j;
		for (j = 0; j < total_frames && curin != maxin; j++)
		{
			info->buffer[curin] = *src;
			curin = (curin + 1) & BUFFER_MASK;
			src += frame_spacing;
		}
		info->bufin = curin;
		if (j < total_frames)
			logerror("dmadac_transfer: buffer overrun (short %d frames)\n", total_frames - j);
	}
}

void dmadac_enable(int first, int count, int enable)
{
	for (int i = 0; i < count; i++)
	{
		dmadac_state *info = chip_of(first + i);
		stream_update(info->channel);
		info->enabled = uint8_t(enable);
		if (!enable)
			info->bufin = info->bufout = 0;
	}
}

void dmadac_set_frequency(int first, int count, double frequency)
{
	// a rate outside what a stream can run at keeps the old one
	if (!(frequency >= 1.0 && frequency <= 2147483647.0))
	{
		logerror("dmadac_set_frequency: invalid frequency %f\n", frequency);
		return;
	}
	for (int i = 0; i < count; i++)
		stream_set_sample_rate(chip_of(first + i)->channel, int(frequency));
}

void dmadac_set_volume(int first, int count, uint16_t volume)
{
	for (int i = 0; i < count; i++)
	{
		dmadac_state *info = chip_of(first + i);
		stream_update(info->channel);
		info->volume = int16_t(volume);
	}
}

static void dmadac_postload(void *param)
{
	dmadac_state *info = static_cast<dmadac_state *>(param);
	info->bufin &= BUFFER_MASK;
	info->bufout &= BUFFER_MASK;
}

static void *dmadac_start(int index, int clock, const void *config)
{
	(void)clock;
	(void)config;
	dmadac_state *info = static_cast<dmadac_state *>(restrack_malloc(sizeof(dmadac_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->buffer = static_cast<int16_t *>(restrack_malloc(sizeof(int16_t) * BUFFER_SIZE, SOURCE_FILE, __LINE__));
	memset(info->buffer, 0, sizeof(int16_t) * BUFFER_SIZE);
	info->volume = 0x100;
	info->channel = stream_create(0, 1, 44100, info, dmadac_update);

	state_save_register_memory("dmadac", index, "info->bufin", &info->bufin, 4, 1);
	state_save_register_memory("dmadac", index, "info->bufout", &info->bufout, 4, 1);
	state_save_register_memory("dmadac", index, "info->volume", &info->volume, 2, 1);
	state_save_register_memory("dmadac", index, "info->enabled", &info->enabled, 1, 1);
	state_save_register_memory("dmadac", index, "info->frequency", &info->frequency, 8, 1);
	state_save_register_memory("dmadac", index, "info->buffer", info->buffer, 2, BUFFER_SIZE);
	state_save_register_postload_ptr(dmadac_postload, info);
	return info;
}

static void dmadac_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void dmadac_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(dmadac_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(dmadac_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "DMA-driven DAC"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "DAC"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_DMADAC, dmadac_get_info);
