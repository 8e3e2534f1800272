// DAC: the stream renders the held value; a write that changes it brings the stream up
// to date first, a write of the same value costs nothing.
#include "dac.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/dac";

struct dac_state
{
	stream *channel;
	int16_t output;
	int16_t unsigned_levels[256];
	int16_t signed_levels[256];
};

static void dac_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	const stream_sample_t out = static_cast<dac_state *>(param)->output;
	stream_sample_t *buffer = outputs[0];
	for (int i = 0; i < samples; i++)
		buffer[i] = out;
}

static void dac_set_output(int num, int16_t value)
{
	dac_state *info = static_cast<dac_state *>(sndti_token(SOUND_DAC, num));
	if (value == info->output)
		return;
	stream_update(info->channel);
	info->output = value;
}

void DAC_data_w(int num, uint8_t data)
{
	dac_state *info = static_cast<dac_state *>(sndti_token(SOUND_DAC, num));
	dac_set_output(num, info->unsigned_levels[data]);
}

void DAC_signed_data_w(int num, uint8_t data)
{
	dac_state *info = static_cast<dac_state *>(sndti_token(SOUND_DAC, num));
	dac_set_output(num, info->signed_levels[data]);
}

void DAC_data_16_w(int num, uint16_t data)
{
	dac_set_output(num, int16_t(int32_t(data) - 0x8000));
}

void DAC_signed_data_16_w(int num, int32_t data)
{
	dac_set_output(num, int16_t(uint16_t(uint32_t(data) >> 1)));
}

WRITE8_HANDLER(DAC_0_data_w) { (void)offset; DAC_data_w(0, data); }
WRITE8_HANDLER(DAC_1_data_w) { (void)offset; DAC_data_w(1, data); }
WRITE8_HANDLER(DAC_2_data_w) { (void)offset; DAC_data_w(2, data); }
WRITE8_HANDLER(DAC_0_signed_data_w) { (void)offset; DAC_signed_data_w(0, data); }
WRITE8_HANDLER(DAC_1_signed_data_w) { (void)offset; DAC_signed_data_w(1, data); }
WRITE8_HANDLER(DAC_2_signed_data_w) { (void)offset; DAC_signed_data_w(2, data); }

static void *dac_start(int index, int clock, const void *config)
{
	(void)config;
	dac_state *info = static_cast<dac_state *>(restrack_malloc(sizeof(dac_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	for (int i = 0; i < 256; i++)
	{
		info->unsigned_levels[i] = int16_t((i * 257) / 2);
		info->signed_levels[i] = int16_t(i * 257 - 32768);
	}
	info->channel = stream_create(0, 1, clock ? clock : 192000, info, dac_update);
	info->output = 0;
	state_save_register_memory("dac", index, "info->output", &info->output, 2, 1);
	return info;
}

static void dac_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void dac_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(dac_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(dac_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "DAC"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "TI Speech"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_DAC, dac_get_info);
