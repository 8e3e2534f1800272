// Host audio output through SDL: every sound update copies the mixed samples, scaled by
// the master attenuation, into a ring buffer under SDL's audio lock; SDL's audio thread
// takes them out in its callback. The writer keeps at least 20 ms ahead of the player;
// when the player overtakes it, it jumps ahead (an underflow); when it would overrun
// unplayed data, the update is dropped (an overflow).
#include "sdlaudio.h"

#include <SDL/SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "options.h"
#include "osdepend.h"
#include "video.h"

namespace {

constexpr int DEVICE_SAMPLES = 512;
constexpr uint32_t BYTES_PER_FRAME = 4;   // two channels of 16 bits
constexpr uint32_t MAX_WAIT_MS = 200;     // the wait for the player never hangs the run

struct host_audio
{
	uint8_t *buffer;
	uint32_t size;
	std::atomic<uint32_t> play_pos;    // written by the audio thread
	std::atomic<uint32_t> write_pos;
	std::atomic<int> wrapped;          // the writer is one lap ahead of the player
	int started;
	int initialised;
	int playing;
	int lock_depth;
	int attenuation;
	int device_samples;
	int samplerate;
	uint32_t overflows;
	uint32_t underflows;
};

host_audio audio;

int clamp_attenuation(int attenuation)
{
	return (attenuation > 0) ? 0 : (attenuation < -32) ? -32 : attenuation;
}

void free_buffer()
{
	free(audio.buffer);
	audio.buffer = nullptr;
	audio.size = 0;
}

void report_counters()
{
	if (audio.overflows != 0 || audio.underflows != 0)
		print_verbose("Sound buffer: overflows=%d underflows=%d\n", int(audio.overflows), int(audio.underflows));
}

void lock_audio()
{
	if (audio.lock_depth++ == 0)
		SDL_LockAudio();
}

void unlock_audio()
{
	if (--audio.lock_depth == 0)
		SDL_UnlockAudio();
}

bool within(uint32_t pos, uint32_t start, uint32_t length)
{
	return pos >= start && pos <= start + length;
}

// Copies samples into the buffer at offset, scaled by the attenuation.
void copy_scaled(uint32_t offset, const int16_t *samples, uint32_t bytes, int factor)
{
	int16_t *dest = reinterpret_cast<int16_t *>(audio.buffer + offset);
	uint32_t count = bytes / 2;
	if (factor == 128)
		memcpy(dest, samples, bytes);
	else
		for (uint32_t i = 0; i < count; i++)
			dest[i] = int16_t((int32_t(samples[i]) * factor) / 128);
}

} // namespace

void sdlaudio_open(int samplerate, int latency)
{
	audio.samplerate = samplerate;
	if (samplerate <= 0)
		return;

	if (audio.initialised)
	{
		print_debug("sdl_kill: closing audio\n");
		SDL_CloseAudio();
		free_buffer();
		report_counters();
	}

	audio.started = 0;
	audio.wrapped = 0;
	audio.initialised = 0;
	audio.device_samples = DEVICE_SAMPLES;

	SDL_AudioSpec wanted = {};
	SDL_AudioSpec granted = {};
	wanted.freq = samplerate;
	wanted.format = AUDIO_S16SYS;
	wanted.channels = 2;
	wanted.samples = DEVICE_SAMPLES;
	wanted.callback = sdl_audio_callback;
	wanted.userdata = nullptr;
	if (SDL_OpenAudio(&wanted, &granted) == 0)
	{
		audio.playing = 1;
		audio.initialised = 1;
		char driver[17] = {};
		if (SDL_AudioDriverName(driver, sizeof(driver)) == nullptr)
			driver[0] = 0;
		print_verbose("Audio initialized - driver: %s, frequency: %d, channels: %d, samples: %d\n",
			driver, granted.freq, int(granted.channels), int(granted.samples));
		audio.device_samples = granted.samples;
	}

	if (latency > 10)
		latency = 10;
	if (latency < 1)
		latency = 1;
	uint32_t size = uint32_t(latency) * uint32_t(samplerate) * 4 / 10;
	size &= ~uint32_t(1023);
	if (size < 1024)
		size = 1024;
	print_verbose("sdl_create_buffers: creating stream buffer of %d bytes\n", int(size));
	audio.buffer = static_cast<uint8_t *>(calloc(size, 1));
	audio.size = (audio.buffer != nullptr) ? size : 0;
	audio.lock_depth = 0;
	audio.play_pos = 0;
	audio.write_pos = 0;
	audio.attenuation = clamp_attenuation(audio.attenuation);
}

void sdlaudio_close()
{
	if (audio.samplerate == 0)
		return;
	if (audio.initialised)
	{
		print_debug("sdl_kill: closing audio\n");
		SDL_CloseAudio();
		audio.initialised = 0;
		audio.playing = 0;
	}
	free_buffer();
	report_counters();
}

void sdl_create_buffers(running_machine *machine)
{
	if (machine->samplerate == 0)
		return;
	sdlaudio_open(machine->samplerate, options_get_int(get_core_options(), "audio_latency"));
	add_exit_callback(machine, sdl_kill);
}

void sdl_kill(running_machine *machine)
{
	(void)machine;
	sdlaudio_close();
}

void osd_set_master_volume(int attenuation)
{
	audio.attenuation = clamp_attenuation(attenuation);
}

void osd_update_audio_stream(const int16_t *buffer, int samples_this_frame)
{
	if (audio.samplerate == 0 || audio.buffer == nullptr || samples_this_frame <= 0)
		return;
	uint32_t size = audio.size;
	uint32_t bytes = uint32_t(samples_this_frame) * BYTES_PER_FRAME;
	if (bytes > size)
	{
		audio.overflows++;
		return;
	}
	uint32_t play = audio.play_pos.load();
	uint32_t target = play + uint32_t(audio.samplerate / 50) * BYTES_PER_FRAME;
	uint32_t w;

	if (!audio.started)
	{
		// start halfway between the least lead and a full buffer, on a whole frame
		w = ((target + size) / 2) & ~(BYTES_PER_FRAME - 1);
		SDL_PauseAudio(0);
		audio.started = 1;
	}
	else
	{
		w = audio.write_pos + (audio.wrapped ? size : 0);
		// the player overtook the writer: jump ahead by whole updates
		while (target > w)
		{
			w += bytes;
			audio.underflows++;
		}
		if (w + bytes > play + size)
		{
			audio.overflows++;
			return;
		}
	}
	bool wrapped = false;
	if (w >= size)
	{
		w -= size;
		wrapped = true;
	}

	if (audio.lock_depth == 0 && video_get_throttle())
	{
		// keep the copy out of the range the callback is about to read
		uint32_t device_bytes = uint32_t(audio.device_samples) * BYTES_PER_FRAME;
		uint32_t start = SDL_GetTicks();
		for (;;)
		{
			uint32_t pos = audio.play_pos.load();
			if (!within(pos, w, bytes) && !within(pos + device_bytes, w, bytes))
				break;
			if (SDL_GetTicks() - start > MAX_WAIT_MS)
				break;
			SDL_Delay(1);
		}
	}
	// the positions change only under the lock, so the callback sees them consistent
	lock_audio();
	if (wrapped)
		audio.wrapped = 1;

	int factor = int(128.0 * std::pow(10.0, audio.attenuation / 20.0));
	if (w + bytes > size)
	{
		uint32_t first = size - w;
		copy_scaled(w, buffer, first, factor);
		copy_scaled(0, buffer + first / 2, bytes - first, factor);
	}
	else
		copy_scaled(w, buffer, bytes, factor);
	w += bytes;
	if (w >= size)
	{
		w -= size;
		audio.wrapped = 1;
	}
	audio.write_pos = w;

	unlock_audio();
}

void sdl_audio_callback(void *userdata, uint8_t *stream, int len)
{
	(void)userdata;
	if (audio.buffer == nullptr || len <= 0 || uint32_t(len) > audio.size)
		return;
	uint32_t size = audio.size;
	uint32_t play = audio.play_pos.load();
	uint32_t available = audio.write_pos + (audio.wrapped ? size : 0);
	if (available < play + uint32_t(len))
		return;

	uint32_t first = uint32_t(len);
	uint32_t second = 0;
	if (play + uint32_t(len) > size)
	{
		first = size - play;
		second = uint32_t(len) - first;
	}
	if (audio.playing)
	{
		memcpy(stream, audio.buffer + play, first);
		memset(audio.buffer + play, 0, first);
		if (second != 0)
		{
			memcpy(stream + first, audio.buffer, second);
			memset(audio.buffer, 0, second);
		}
	}
	else
		memset(stream, 0, size_t(len));

	play += first + second;
	if (play >= size)
	{
		play -= size;
		audio.wrapped = 0;
	}
	audio.play_pos = play;
}

sdlaudio_stats sdlaudio_get_stats()
{
	SDL_LockAudio();
	uint32_t buffered = audio.write_pos + (audio.wrapped ? audio.size : 0) - audio.play_pos;
	SDL_UnlockAudio();
	return sdlaudio_stats{ audio.size, audio.overflows, audio.underflows, audio.attenuation, audio.initialised, buffered };
}
