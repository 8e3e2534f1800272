// TIA sound as a sound type: a stream at the chip clock around the generator.
#include "tiaintf.h"

#include "restrack.h"
#include "streams.h"
#include "tiasound.h"

static const char SOURCE_FILE[] = "src/emu/sound/tiaintf";

struct tia_sound_info
{
	stream *channel;
	tia_sound_state *chip;
};

static void tia_render(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	tia_chip_render(static_cast<tia_sound_info *>(param)->chip, outputs[0], samples);
}

static void *tia_chip_start(int index, int clock, const void *config)
{
	(void)index;
	(void)config;
	tia_sound_info *info = static_cast<tia_sound_info *>(restrack_malloc(sizeof(tia_sound_info), SOURCE_FILE, __LINE__));
	info->chip = tia_chip_create(clock, clock, 16);
	if (info->chip == nullptr)
		return nullptr;
	info->channel = stream_create(0, 1, clock, info, tia_render);
	return info;
}

static void tia_chip_stop(void *token)
{
	tia_sound_info *info = static_cast<tia_sound_info *>(token);
	tia_chip_free(info->chip);
	info->chip = nullptr;
}

void tia_sound_write(offs_t offset, uint8_t data)
{
	tia_sound_info *info = static_cast<tia_sound_info *>(sndti_token(SOUND_TIA, 0));
	stream_update(info->channel);
	tia_chip_write(info->chip, int(offset), data);
}

static void tia_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void tia_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(tia_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(tia_chip_start); break;
		case SNDINFO_PTR_STOP:          info->f = reinterpret_cast<genf *>(tia_chip_stop); break;
		case SNDINFO_PTR_RESET:         /* nothing */ break;
		case SNDINFO_STR_NAME:          info->s = "TIA"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Atari custom"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_TIA, tia_get_info);
