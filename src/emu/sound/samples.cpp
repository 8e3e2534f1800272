// Sample player: WAV samples are loaded once at start and converted to signed 16-bit
// host-order data; each channel walks its sample in 8.24 fixed point with linear
// interpolation into its own stream.
//
// The WAV reader trusts nothing in the file: every chunk and data length is checked
// against the bytes the file really holds, so a malformed file is refused with a log
// line instead of wrapping a counter, over-allocating or reading past a buffer.
#include "samples.h"

#include <cstdio>
#include <cstring>

#include "driver.h"
#include "dstring.h"
#include "fileio.h"
#include "kivo.h"
#include "options.h"
#include "restrack.h"
#include "state.h"
#include "streams.h"

static const char SOURCE_FILE[] = "src/emu/sound/samples";

struct sample_channel
{
	stream *channel;
	const int16_t *source;
	uint32_t source_length;
	int32_t source_num;
	uint32_t pos;
	uint32_t frac;
	uint32_t step;
	uint32_t base_frequency;
	uint8_t loop;
	uint8_t paused;
};

struct samples_state
{
	int numchannels;
	sample_channel *channel;
	sample_set *samples;
};

/***************************************************************************
    WAV READER
***************************************************************************/

namespace {

// A reader over one open file that counts the bytes it consumed and knows how many the
// file holds.
struct wav_reader
{
	fileio_file *file;
	uint64_t size;
	uint64_t offset;

	bool read(void *buffer, uint32_t length)
	{
		const uint32_t got = fileio_read(file, buffer, length);
		offset += got;
		return got == length;
	}
	bool skip(uint64_t length)
	{
		if (length > size - offset)
			return false;
		if (fileio_seek(file, int64_t(length), SEEK_CUR) != 0)
			return false;
		offset += length;
		return true;
	}
	uint64_t remaining() const { return size - offset; }
};

uint32_t le32(const uint8_t *p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }

// Moves to the body of the chunk with the tag; its length in *length. Chunks are scanned
// while the position is below the RIFF size and the file holds them.
const char *find_chunk(wav_reader &wav, uint32_t filesize, const char *tag, uint32_t *length)
{
	for (;;)
	{
		uint8_t header[8];
		if (!wav.read(header, 8))
			return "truncated chunk header";
		*length = le32(&header[4]);
		if (memcmp(header, tag, 4) == 0)
			return nullptr;
		if (!wav.skip(*length))
			return "chunk length past the end of the file";
		if (wav.offset >= filesize)
			return "chunk not found";
	}
}

// Reads one WAV file into an entry; null on success, else why it was refused.
const char *read_wav(fileio_file *file, sample_entry *entry)
{
	wav_reader wav = { file, fileio_size(file), 0 };
	uint8_t buf[16];

	if (!wav.read(buf, 4) || memcmp(buf, "RIFF", 4) != 0)
		return "not a RIFF file";
	if (!wav.read(buf, 4))
		return "truncated header";
	const uint32_t filesize = le32(buf);
	if (!wav.read(buf, 4) || memcmp(buf, "WAVE", 4) != 0)
		return "not a WAVE file";

	uint32_t length;
	if (const char *error = find_chunk(wav, filesize, "fmt ", &length))
		return error;
	if (length < 16)
		return "format chunk shorter than 16 bytes";
	if (!wav.read(buf, 16))
		return "truncated format chunk";
	if (le16(&buf[0]) != 1)
		return "not PCM";
	if (le16(&buf[2]) != 1)
		return "not mono";
	const uint32_t rate = le32(&buf[4]);
	const int bits = le16(&buf[14]);
	if (bits != 8 && bits != 16)
		return "neither 8 nor 16 bits per sample";
	if (!wav.skip(length - 16))
		return "format chunk past the end of the file";

	if (const char *error = find_chunk(wav, filesize, "data", &length))
		return error;
	if (length == 0)
		return "empty data chunk";
	if (length > wav.remaining())
		return "data chunk past the end of the file";

	const uint32_t samples = (bits == 8) ? length : length / 2;
	if (samples == 0 || samples > 0x7fffffffu)
		return "no whole sample in the data chunk";

	int16_t *data = static_cast<int16_t *>(restrack_malloc(size_t(samples) * 2, SOURCE_FILE, __LINE__));
	if (bits == 8)
	{
		uint8_t *bytes = reinterpret_cast<uint8_t *>(data);
		if (!wav.read(bytes, samples))
			return "truncated data chunk";
		// convert in place from the last byte down, so no byte is overwritten unread
		for (uint32_t k = samples; k-- > 0; )
			data[k] = int16_t((int(bytes[k]) - 128) * 256);
	}
	else
	{
		if (!wav.read(data, samples * 2))
			return "truncated data chunk";
		const uint8_t *bytes = reinterpret_cast<const uint8_t *>(data);
		for (uint32_t k = 0; k < samples; k++)
			data[k] = int16_t(le16(&bytes[k * 2]));
	}

	entry->length = int32_t(samples);
	entry->frequency = rate;
	entry->data = data;
	return nullptr;
}

// Opens dir/name along the sample path.
fileio_file *open_sample(const char *dir, const char *name)
{
	dstring *path = dstring_alloc();
	dstring_copy_c(path, dir);
	dstring_insert_c(path, -1, "/");
	dstring_insert_c(path, -1, name);
	fileio_file *file = nullptr;
	if (fileio_open("samplepath", dstring_cstr(path), OPEN_FLAG_READ, &file) != FILERR_NONE)
		file = nullptr;
	dstring_free(path);
	return file;
}

} // namespace

sample_set *samples_read_set(const char *const *samplenames, const char *basename)
{
	options *opts = get_core_options();
	if (opts == nullptr || !options_get_bool(opts, "samples") || samplenames == nullptr || samplenames[0] == nullptr)
		return nullptr;

	int skipfirst = 0;
	if (samplenames[0][0] == '*')
		skipfirst = 1;
	int total = 0;
	while (samplenames[skipfirst + total] != nullptr)
		total++;
	if (total == 0)
		return nullptr;

	const size_t size = sizeof(sample_set) + size_t(total - 1) * sizeof(sample_entry);
	sample_set *set = static_cast<sample_set *>(restrack_malloc(size, SOURCE_FILE, __LINE__));
	memset(set, 0, size);
	set->total = total;

	for (int i = 0; i < total; i++)
	{
		const char *name = samplenames[skipfirst + i];
		if (name[0] == 0)
			continue;
		fileio_file *file = open_sample(basename, name);
		if (file == nullptr && skipfirst)
			file = open_sample(samplenames[0] + 1, name);
		if (file == nullptr)
			continue;
		if (const char *error = read_wav(file, &set->sample[i]))
		{
			logerror("samples: %s refused: %s\n", name, error);
			memset(&set->sample[i], 0, sizeof(set->sample[i]));
		}
		fileio_close(file);
	}
	return set;
}

/***************************************************************************
    CHANNELS
***************************************************************************/

static samples_state *chip_of(int num)
{
	return static_cast<samples_state *>(sndti_token(SOUND_SAMPLES, num));
}

// The channel, or null (with a log line) when the driver names one the chip lacks.
static sample_channel *channel_of(samples_state *info, int channel)
{
	if (channel < 0 || channel >= info->numchannels)
	{
		logerror("samples: channel %d out of range\n", channel);
		return nullptr;
	}
	return &info->channel[channel];
}

static uint32_t step_of(int frequency)
{
	const int64_t rate = current_machine ? current_machine->samplerate : 0;
	if (rate <= 0)
		return 0;
	return uint32_t((int64_t(frequency) << 24) / rate);
}

static void stop_channel(sample_channel *chan)
{
	chan->source = nullptr;
	chan->source_num = -1;
}

void sample_start_n(int num, int channel, int samplenum, int loop)
{
	samples_state *info = chip_of(num);
	if (info->samples == nullptr)
		return;
	sample_channel *chan = channel_of(info, channel);
	if (chan == nullptr)
		return;
	if (samplenum < 0 || samplenum >= info->samples->total)
	{
		logerror("samples: sample %d out of range\n", samplenum);
		return;
	}
	stream_update(chan->channel);
	const sample_entry *entry = &info->samples->sample[samplenum];
	chan->source = entry->data;
	chan->source_length = uint32_t(entry->length);
	chan->source_num = entry->data ? samplenum : -1;
	chan->pos = 0;
	chan->frac = 0;
	chan->base_frequency = entry->frequency;
	chan->step = step_of(int(entry->frequency));
	chan->loop = uint8_t(loop);
}

void sample_start_raw_n(int num, int channel, const int16_t *sampledata, int samples, int frequency, int loop)
{
	sample_channel *chan = channel_of(chip_of(num), channel);
	if (chan == nullptr)
		return;
	stream_update(chan->channel);
	chan->source = (samples > 0) ? sampledata : nullptr;
	chan->source_length = (samples > 0) ? uint32_t(samples) : 0;
	chan->source_num = -1;
	chan->pos = 0;
	chan->frac = 0;
	chan->base_frequency = uint32_t(frequency);
	chan->step = step_of(frequency);
	chan->loop = uint8_t(loop);
}

void sample_set_freq_n(int num, int channel, int freq)
{
	sample_channel *chan = channel_of(chip_of(num), channel);
	if (chan == nullptr)
		return;
	stream_update(chan->channel);
	chan->step = step_of(freq);
}

void sample_set_volume_n(int num, int channel, float volume)
{
	sample_channel *chan = channel_of(chip_of(num), channel);
	if (chan != nullptr)
		stream_set_output_gain(chan->channel, 0, volume);
}

void sample_set_pause_n(int num, int channel, int pause)
{
	sample_channel *chan = channel_of(chip_of(num), channel);
	if (chan == nullptr)
		return;
	stream_update(chan->channel);
	chan->paused = uint8_t(pause);
}

void sample_stop_n(int num, int channel)
{
	sample_channel *chan = channel_of(chip_of(num), channel);
	if (chan == nullptr)
		return;
	stream_update(chan->channel);
	stop_channel(chan);
}

int sample_get_base_freq_n(int num, int channel)
{
	sample_channel *chan = channel_of(chip_of(num), channel);
	if (chan == nullptr)
		return 0;
	stream_update(chan->channel);
	return int(chan->base_frequency);
}

int sample_playing_n(int num, int channel)
{
	sample_channel *chan = channel_of(chip_of(num), channel);
	if (chan == nullptr)
		return 0;
	stream_update(chan->channel);
	return chan->source != nullptr;
}

int sample_loaded_n(int num, int samplenum)
{
	samples_state *info = chip_of(num);
	if (info->samples == nullptr || samplenum < 0 || samplenum >= info->samples->total)
		return 0;
	return info->samples->sample[samplenum].data != nullptr;
}

void sample_start(int channel, int samplenum, int loop) { sample_start_n(0, channel, samplenum, loop); }
void sample_start_raw(int channel, const int16_t *sampledata, int samples, int frequency, int loop) { sample_start_raw_n(0, channel, sampledata, samples, frequency, loop); }
void sample_set_freq(int channel, int freq) { sample_set_freq_n(0, channel, freq); }
void sample_set_volume(int channel, float volume) { sample_set_volume_n(0, channel, volume); }
void sample_set_pause(int channel, int pause) { sample_set_pause_n(0, channel, pause); }
void sample_stop(int channel) { sample_stop_n(0, channel); }
int sample_get_base_freq(int channel) { return sample_get_base_freq_n(0, channel); }
int sample_playing(int channel) { return sample_playing_n(0, channel); }
int sample_loaded(int samplenum) { return sample_loaded_n(0, samplenum); }

/***************************************************************************
    RENDERING, START, STATE
***************************************************************************/

static void sample_update_sound(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int length)
{
	(void)inputs;
	sample_channel *chan = static_cast<sample_channel *>(param);
	stream_sample_t *buffer = outputs[0];

	if (chan->source != nullptr && !chan->paused && chan->source_length != 0)
	{
		const int16_t *sample = chan->source;
		const uint32_t sample_length = chan->source_length;
		const uint32_t step = chan->step;
		uint32_t pos = chan->pos;
		uint32_t frac = chan->frac;

		while (length > 0)
		{
			const uint32_t next = (pos + 1 < sample_length) ? pos + 1 : 0;
			const int32_t weight = int32_t(frac >> 10);
			*buffer++ = (sample[pos] * (0x4000 - weight) + sample[next] * weight) >> 14;
			length--;

			frac += step;
			pos += frac >> 24;
			frac &= 0xffffff;

			if (pos >= sample_length)
			{
				if (chan->loop)
					pos %= sample_length;
				else
				{
					stop_channel(chan);
					break;
				}
			}
		}
		chan->pos = pos;
		chan->frac = frac;
	}
	while (length-- > 0)
		*buffer++ = 0;
}

static void samples_postload(void *param)
{
	samples_state *info = static_cast<samples_state *>(param);
	for (int i = 0; i < info->numchannels; i++)
	{
		sample_channel *chan = &info->channel[i];
		const sample_entry *entry = nullptr;
		if (info->samples != nullptr && chan->source_num >= 0 && chan->source_num < info->samples->total)
			entry = &info->samples->sample[chan->source_num];

		// raw data and samples no longer loaded are not restored: the channel is idle
		if (entry == nullptr || entry->data == nullptr)
		{
			stop_channel(chan);
			continue;
		}
		chan->source = entry->data;
		chan->source_length = uint32_t(entry->length);
		chan->frac &= 0xffffff;
		if (chan->pos >= chan->source_length)
		{
			if (chan->loop)
				chan->pos %= chan->source_length;
			else
				stop_channel(chan);
		}
	}
}

static void *samples_start(int index, int clock, const void *config)
{
	(void)clock;
	const samples_config *intf = static_cast<const samples_config *>(config);
	samples_state *info = static_cast<samples_state *>(restrack_malloc(sizeof(samples_state), SOURCE_FILE, __LINE__));
	memset(info, 0, sizeof(*info));
	sndintrf_register_token(info);

	if (intf != nullptr && intf->samplenames != nullptr)
		info->samples = samples_read_set(intf->samplenames, current_machine->driver->name);

	info->numchannels = (intf != nullptr && intf->channels > 0) ? intf->channels : 0;
	if (info->numchannels > 0)
	{
		info->channel = static_cast<sample_channel *>(restrack_malloc(sizeof(sample_channel) * size_t(info->numchannels), SOURCE_FILE, __LINE__));
		memset(info->channel, 0, sizeof(sample_channel) * size_t(info->numchannels));
	}
	for (int i = 0; i < info->numchannels; i++)
	{
		sample_channel *chan = &info->channel[i];
		chan->channel = stream_create(0, 1, current_machine->samplerate, chan, sample_update_sound);
		chan->source = nullptr;
		chan->source_num = -1;
		chan->step = 0;
		chan->loop = 0;
		chan->paused = 0;

		const int instance = index * 100 + i;
		state_save_register_memory("samples", instance, "info->channel[i].source_length", &chan->source_length, 4, 1);
		state_save_register_memory("samples", instance, "info->channel[i].source_num", &chan->source_num, 4, 1);
		state_save_register_memory("samples", instance, "info->channel[i].pos", &chan->pos, 4, 1);
		state_save_register_memory("samples", instance, "info->channel[i].frac", &chan->frac, 4, 1);
		state_save_register_memory("samples", instance, "info->channel[i].step", &chan->step, 4, 1);
		state_save_register_memory("samples", instance, "info->channel[i].loop", &chan->loop, 1, 1);
		state_save_register_memory("samples", instance, "info->channel[i].paused", &chan->paused, 1, 1);
	}
	state_save_register_postload_ptr(samples_postload, info);

	if (intf != nullptr && intf->start != nullptr)
		intf->start();
	return info;
}

static void samples_set_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	(void)state;
	(void)info;
}

void samples_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_SET_INFO:      info->f = reinterpret_cast<genf *>(samples_set_info); break;
		case SNDINFO_PTR_START:         info->f = reinterpret_cast<genf *>(samples_start); break;
		case SNDINFO_PTR_STOP:          break;
		case SNDINFO_PTR_RESET:         break;
		case SNDINFO_STR_NAME:          info->s = "Samples"; break;
		case SNDINFO_STR_CORE_FAMILY:   info->s = "Big Hack"; break;
		case SNDINFO_STR_CORE_VERSION:  info->s = "1.1"; break;
		case SNDINFO_STR_CORE_FILE:     info->s = SOURCE_FILE; break;
		case SNDINFO_STR_CORE_CREDITS:  info->s = "Copyright the kivo developers"; break;
		default: break;
	}
}

SOUND_TYPE_REGISTRATION(SOUND_SAMPLES, samples_get_info);
