// TMS5110 sound interface: one stream at clock / 80 rendered by the chip core.
#include "5110intf.h"

#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "streams.h"
#include "tms5110.h"

static const char SOURCE_FILE[] = "src/emu/sound/5110intf";

struct tms5110_info
{
	const tms5110_interface *intf;
	stream *channel;
	tms5110_state *chip;
};

static tms5110_info *info_of()
{
	return static_cast<tms5110_info *>(sndti_token(SOUND_TMS5110, 0));
}

static void tms5110_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	tms5110_render(static_cast<tms5110_info *>(param)->chip, outputs[0], length);
}

static void *tms5110_start(int index, int clock, const void *config)
{
	static const tms5110_interface empty_interface = {};
	tms5110_info *info = static_cast<tms5110_info *>(restrack_malloc(sizeof(tms5110_info), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->intf = config ? static_cast<const tms5110_interface *>(config) : &empty_interface;
	info->chip = tms5110_create("tms5110", index);
	sndintrf_register_token(info);

	info->channel = stream_create(0, 1, clock / 80, info, tms5110_update);
	if (info->intf->M0_callback == nullptr)
	{
		logerror("\n file: 5110intf, tms5110_start(), line 53:\n  Missing _mandatory_ 'M0_callback' function pointer in the TMS5110 interface\n"
				"  This function is used by TMS5110 to call for a single bits\n  needed to generate the speech\n  Aborting startup...\n");
		return nullptr;
	}
	tms5110_set_M0_callback(info->chip, info->intf->M0_callback);
	tms5110_reset_chip(info->chip);
	return info;
}

static void tms5110_stop(void *token)
{
	if (token == nullptr)   // a chip whose start failed
		return;
	tms5110_destroy(static_cast<tms5110_info *>(token)->chip);
}

static void tms5110_reset(void *token)
{
	if (token == nullptr)   // a chip whose start failed
		return;
	tms5110_reset_chip(static_cast<tms5110_info *>(token)->chip);
}

WRITE8_HANDLER(tms5110_ctl_w)
{
	(void)offset;
	tms5110_info *info = info_of();
	stream_update(info->channel);
	tms5110_CTL_set(info->chip, data);
}

WRITE8_HANDLER(tms5110_pdc_w)
{
	(void)offset;
	tms5110_info *info = info_of();
	stream_update(info->channel);
	tms5110_PDC_set(info->chip, data);
}

READ8_HANDLER(tms5110_status_r)
{
	(void)offset;
	tms5110_info *info = info_of();
	stream_update(info->channel);
	return uint8_t(tms5110_status_read(info->chip));
}

int tms5110_ready_r()
{
	tms5110_info *info = info_of();
	stream_update(info->channel);
	return tms5110_ready_read(info->chip);
}

void tms5110_set_frequency(int frequency)
{
	stream_set_sample_rate(info_of()->channel, frequency / 80);
}

static void tms5110_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void tms5110_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(tms5110_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(tms5110_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(tms5110_stop); break;
		case SNDINFO_PTR_RESET:         info->f = reinterpret_cast<genf *>(tms5110_reset); break;
		case SNDINFO_STR_NAME:          info->s = "TMS5110"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "TI Speech"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_TMS5110, tms5110_get_info);
