// CD audio: reads up to four audio sectors at a time into a cache and renders their
// big-endian 16-bit stereo frames at 44100 Hz. A sector that cannot be read plays as
// silence rather than as whatever the cache held before.
#include "cdda.h"

#include <cstring>

#include "cdrom.h"
#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/cdda";

constexpr uint32_t SECTOR_BYTES = CD_MAX_SECTOR_DATA;   // 2352: 588 stereo frames
constexpr uint32_t CACHE_SECTORS = 4;
constexpr uint32_t CACHE_BYTES = SECTOR_BYTES * CACHE_SECTORS;
constexpr uint32_t FRAMES_PER_SECTOR = SECTOR_BYTES / 4;
constexpr uint32_t AUDIO_DATA_TYPE = CD_TRACK_AUDIO;

struct cdda_state
{
	stream *channel;
	cdrom_file *disc;
	uint8_t audio_playing;
	uint8_t audio_pause;
	uint8_t audio_ended_normally;
	uint32_t audio_lba;
	uint32_t audio_length;
	uint8_t *audio_cache;
	uint32_t audio_samples;
	uint32_t audio_bptr;
};

static cdda_state *chip_of(int num)
{
	return static_cast<cdda_state *>(sndti_token(SOUND_CDDA, num));
}

static inline int16_t cache_value(const cdda_state *info, uint32_t index)
{
	return int16_t((info->audio_cache[index * 2] << 8) | info->audio_cache[index * 2 + 1]);
}

static void cdda_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	cdda_state *info = static_cast<cdda_state *>(param);
	stream_sample_t *left = outputs[0];
	stream_sample_t *right = outputs[1];
	uint32_t remaining = uint32_t(length);

	while (remaining > 0)
	{
		if (info->disc == nullptr || !info->audio_playing || info->audio_pause)
			break;
		if (info->audio_length == 0 && info->audio_samples == 0)
		{
			info->audio_playing = 0;
			info->audio_ended_normally = 1;
			break;
		}

		const uint32_t frames = (info->audio_samples < remaining) ? info->audio_samples : remaining;
		for (uint32_t i = 0; i < frames; i++)
		{
			*left++ = cache_value(info, info->audio_bptr);
			*right++ = cache_value(info, info->audio_bptr + 1);
			info->audio_bptr += 2;
		}
		info->audio_samples -= frames;
		remaining -= frames;
		if (remaining == 0)
			break;

		// refill the cache
		const uint32_t sectors = (info->audio_length < CACHE_SECTORS) ? info->audio_length : CACHE_SECTORS;
		for (uint32_t k = 0; k < sectors; k++)
		{
			uint8_t *sector = &info->audio_cache[k * SECTOR_BYTES];
			if (!cdrom_read_sector(info->disc, info->audio_lba, sector, AUDIO_DATA_TYPE))
				memset(sector, 0, SECTOR_BYTES);
			info->audio_lba++;
		}
		info->audio_length -= sectors;
		info->audio_samples = sectors * FRAMES_PER_SECTOR;
		info->audio_bptr = 0;
	}

	for ( ; remaining > 0; remaining--)
	{
		*left++ = 0;
		*right++ = 0;
	}
}

void cdda_set_cdrom(int num, cdrom_file *file)
{
	chip_of(num)->disc = file;
}

int cdda_num_from_cdrom(cdrom_file *file)
{
	for (int i = 0; sndti_exists(SOUND_CDDA, i); i++)
		if (chip_of(i)->disc == file)
			return i;
	return -1;
}

void cdda_start_audio(int num, uint32_t startlba, uint32_t numblocks)
{
	cdda_state *info = chip_of(num);
	stream_update(info->channel);
	info->audio_playing = 1;
	info->audio_pause = 0;
	info->audio_ended_normally = 0;
	info->audio_lba = startlba;
	info->audio_length = numblocks;
}

void cdda_stop_audio(int num)
{
	cdda_state *info = chip_of(num);
	stream_update(info->channel);
	info->audio_playing = 0;
	info->audio_ended_normally = 1;
}

void cdda_pause_audio(int num, int pause)
{
	cdda_state *info = chip_of(num);
	stream_update(info->channel);
	info->audio_pause = uint8_t(pause);
}

uint32_t cdda_get_audio_lba(int num)
{
	cdda_state *info = chip_of(num);
	stream_update(info->channel);
	return info->audio_lba;
}

int cdda_audio_active(int num)
{
	cdda_state *info = chip_of(num);
	stream_update(info->channel);
	return info->audio_playing;
}

int cdda_audio_paused(int num)
{
	return chip_of(num)->audio_pause;
}

int cdda_audio_ended(int num)
{
	return chip_of(num)->audio_ended_normally;
}

// The cached frames a loaded state names must lie inside the cache.
static void cdda_postload(void *param)
{
	cdda_state *info = static_cast<cdda_state *>(param);
	const uint32_t values = CACHE_BYTES / 2;
	if (info->audio_samples > values / 2 || info->audio_bptr > values || info->audio_samples * 2 > values - info->audio_bptr)
	{
		info->audio_samples = 0;
		info->audio_bptr = 0;
	}
}

static void *cdda_start(int index, int clock, const void *config)
{
	(void)clock;
	(void)config;
	cdda_state *info = static_cast<cdda_state *>(restrack_malloc(sizeof(cdda_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	info->audio_cache = static_cast<uint8_t *>(restrack_malloc(CACHE_BYTES, SOURCE_FILE, __LINE__));
	memset(info->audio_cache, 0, CACHE_BYTES);
	info->channel = stream_create(0, 2, 44100, info, cdda_update);

	static const char MODULE[] = "CDDA";
	state_save_register_memory(MODULE, index, "info->audio_playing", &info->audio_playing, 1, 1);
	state_save_register_memory(MODULE, index, "info->audio_pause", &info->audio_pause, 1, 1);
	state_save_register_memory(MODULE, index, "info->audio_ended_normally", &info->audio_ended_normally, 1, 1);
	state_save_register_memory(MODULE, index, "info->audio_lba", &info->audio_lba, 4, 1);
	state_save_register_memory(MODULE, index, "info->audio_length", &info->audio_length, 4, 1);
	state_save_register_memory(MODULE, index, "info->audio_cache", info->audio_cache, 1, CACHE_BYTES);
	state_save_register_memory(MODULE, index, "info->audio_samples", &info->audio_samples, 4, 1);
	state_save_register_memory(MODULE, index, "info->audio_bptr", &info->audio_bptr, 4, 1);
	state_save_register_postload_ptr(cdda_postload, info);
	return info;
}

static void cdda_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void cdda_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(cdda_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(cdda_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "CD/DA"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "CD Audio"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.0"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_CDDA, cdda_get_info);
