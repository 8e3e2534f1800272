// Host audio output: the mixed stereo samples go through a ring buffer to SDL's audio
// device, whose callback takes them out on SDL's audio thread.
#pragma once

#include <cstdint>

struct running_machine;

// Opens the audio device and the ring buffer at the machine's sample rate (nothing at
// rate 0) and registers the closing as an exit callback.
void sdl_create_buffers(running_machine *machine);
// The exit callback: closes the device and frees the buffer.
void sdl_kill(running_machine *machine);
// SDL's audio callback: copies the next len bytes of the ring buffer to the device.
void sdl_audio_callback(void *userdata, uint8_t *stream, int len);

// The steps behind the two above, for a given sample rate and "audio_latency".
void sdlaudio_open(int samplerate, int latency);
void sdlaudio_close();

// What the audio output counts and holds.
struct sdlaudio_stats
{
	uint32_t buffer_size;   // 0 without a buffer
	uint32_t overflows;
	uint32_t underflows;
	int attenuation;
	int device_open;
	uint32_t buffered;      // bytes written and not yet played
};
sdlaudio_stats sdlaudio_get_stats();
