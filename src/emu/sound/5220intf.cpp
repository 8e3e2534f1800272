// TMS5220 sound interface: one stream at clock / 80 rendered by the chip core.
#include "5220intf.h"

#include <cstring>

#include "restrack.h"
#include "streams.h"
#include "tms5220.h"

static const char SOURCE_FILE[] = "src/emu/sound/5220intf";

struct tms5220_info
{
	const tms5220_interface *intf;
	stream *channel;
	int clock;
	tms5220_state *chip;
};

static tms5220_info *info_of()
{
	return static_cast<tms5220_info *>(sndti_token(SOUND_TMS5220, 0));
}

static void tms5220_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	tms5220_info *info = static_cast<tms5220_info *>(param);
	stream_sample_t *buffer = outputs[0];
	int16_t sample_data[10000];
	while (length > 0)
	{
		const int chunk = length < 10000 ? length : 10000;
		tms5220_process(info->chip, sample_data, unsigned(chunk));
		for (int i = 0; i < chunk; i++)
			*buffer++ = sample_data[i];
		length -= chunk;
	}
}

static void *tms5220_start(int index, int clock, const void *config)
{
	static const tms5220_interface empty_interface = {};
	tms5220_info *info = static_cast<tms5220_info *>(restrack_malloc(sizeof(tms5220_info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->intf = config ? static_cast<const tms5220_interface *>(config) : &empty_interface;
	info->clock = clock;
	info->chip = tms5220_create(index);
	sndintrf_register_token(info);

	info->channel = stream_create(0, 1, clock / 80, info, tms5220_update);
	tms5220_reset_chip(info->chip);
	tms5220_set_irq(info->chip, info->intf->irq);
	tms5220_set_read(info->chip, info->intf->read);
	tms5220_set_load_address(info->chip, info->intf->load_address);
	tms5220_set_read_and_branch(info->chip, info->intf->read_and_branch);
	return info;
}

static void tms5220_stop(void *token)
{
	if (token == nullptr)   // a chip whose start failed
		return;
	tms5220_destroy(static_cast<tms5220_info *>(token)->chip);
}

static void tms5220_reset(void *token)
{
	if (token == nullptr)   // a chip whose start failed
		return;
	tms5220_reset_chip(static_cast<tms5220_info *>(token)->chip);
}

WRITE8_HANDLER(tms5220_data_w)
{
	(void)offset;
	tms5220_info *info = info_of();
	stream_update(info->channel);
	tms5220_data_write(info->chip, data);
}

READ8_HANDLER(tms5220_status_r)
{
	(void)offset;
	tms5220_info *info = info_of();
	stream_update(info->channel);
	return uint8_t(tms5220_status_read(info->chip));
}

int tms5220_ready_r()
{
	tms5220_info *info = info_of();
	stream_update(info->channel);
	return tms5220_ready_read(info->chip);
}

int tms5220_int_r()
{
	tms5220_info *info = info_of();
	stream_update(info->channel);
	return tms5220_int_read(info->chip);
}

double tms5220_time_to_ready()
{
	tms5220_info *info = info_of();
	stream_update(info->channel);
	if (info->clock <= 0)
		return 0.0;
	return double(tms5220_cycles_to_ready(info->chip)) * 80.0 / info->clock;
}

void tms5220_set_frequency(int frequency)
{
	tms5220_info *info = info_of();
	stream_set_sample_rate(info->channel, frequency / 80);
	info->clock = frequency;
}

static void tms5220_set_info(void *token, uint32_t state, sound_info_value *info)
{
	if (state == SNDINFO_INT_TMS5220_VARIANT && token != nullptr)
		tms5220_set_variant(static_cast<tms5220_info *>(token)->chip, int(info->i));
}

void tms5220_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(tms5220_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(tms5220_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(tms5220_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(tms5220_reset); break;
		case SNDINFO_STR_NAME:          info->s = "TMS5220"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "TI Speech"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_TMS5220, tms5220_get_info);
