// Sample player: channels that play WAV samples loaded from the sample path, or raw
// data the driver owns.
#pragma once

#include <cstdint>

#include "sndintrf.h"

// Configuration of the sample player; samplenames is a null-terminated list of sample
// file names, the first of which may be "*" and the name of a shared sample set; start,
// when set, is called at the end of the chip's start.
struct samples_config
{
	int channels;
	const char *const *samplenames;
	void (*start)();
};
using samples_interface = samples_config;

struct sample_entry
{
	int32_t length;        // samples
	uint32_t frequency;    // Hz
	int16_t *data;         // null when the sample is missing
};

struct sample_set
{
	int32_t total;
	sample_entry sample[1];   // total entries
};

// Loads the set a name list gives for a game directory; null when nothing is loaded.
sample_set *samples_read_set(const char *const *samplenames, const char *basename);

void sample_start_n(int num, int channel, int samplenum, int loop);
void sample_start_raw_n(int num, int channel, const int16_t *sampledata, int samples, int frequency, int loop);
void sample_set_freq_n(int num, int channel, int freq);
void sample_set_volume_n(int num, int channel, float volume);
void sample_set_pause_n(int num, int channel, int pause);
void sample_stop_n(int num, int channel);
int sample_get_base_freq_n(int num, int channel);
int sample_playing_n(int num, int channel);
int sample_loaded_n(int num, int samplenum);

void sample_start(int channel, int samplenum, int loop);
void sample_start_raw(int channel, const int16_t *sampledata, int samples, int frequency, int loop);
void sample_set_freq(int channel, int freq);
void sample_set_volume(int channel, float volume);
void sample_set_pause(int channel, int pause);
void sample_stop(int channel);
int sample_get_base_freq(int channel);
int sample_playing(int channel);
int sample_loaded(int samplenum);

void samples_get_info(void *token, uint32_t state, sound_info_value *info);
