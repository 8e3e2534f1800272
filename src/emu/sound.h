// Sound core and mixer: starts the configured sound chips, gives each speaker a mixer
// stream, and every 20 ms of emulated time mixes the speakers into clipped stereo
// frames for the host and the WAV recording.
#pragma once

#include <cstdint>

struct running_machine;

// Called by the run function after the video core has started.
void sound_init(running_machine *machine);
// The timer callback that mixes and hands out one period's frames.
void sound_update(running_machine *machine, void *ptr, int32_t param);

// 0 silences the mix (the streams keep running); drivers call it from their handlers.
void sound_global_enable(int enable);
// Master volume in dB (-32 to 0) and muting.
void sound_set_attenuation(int attenuation);
int sound_get_attenuation();
void sound_mute(int mute);

// Gain of one output of chip (type, index).
void sndti_set_output_gain(int type, int index, int output, float gain);

// Mixer channels: every input of every speaker, numbered across the speakers in order.
int sound_get_user_gain_count();
const char *sound_get_user_gain_name(int index);
float sound_get_user_gain(int index);
float sound_get_default_gain(int index);
void sound_set_user_gain(int index, float gain);

// Chip number of the chip with this tag, or -1.
int sound_find_sndnum_by_tag(const char *tag);

// The speed adaptation of one update: steps through `samples` accumulated samples by
// `speed_percent` hundredths of a sample per frame, starting from and updating the
// carried `leftover`, and stores clipped interleaved frames; frames beyond `max_frames`
// are dropped. Returns the frames made.
int32_t sound_adapt_speed(const int32_t *left, const int32_t *right, int32_t samples, int32_t speed_percent,
                          int32_t *leftover, int16_t *dest, int32_t max_frames);
// Frames the final mix buffer holds for a sample rate: one update at the lowest target
// speed, 1 %.
int32_t sound_mix_buffer_frames(int32_t samplerate);
