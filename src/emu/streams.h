// Sound streams: every sample of the machine is rendered by a stream's update callback.
// Inputs connect to other streams' outputs and are resampled to the stream's own rate;
// updates are pulled, bringing the sources up to date first.
#pragma once

#include <cstdint>

#include "attotime.h"

struct running_machine;

// Samples are 32-bit; 16 bits is the nominal full scale.
typedef int32_t stream_sample_t;

// Renders `samples` samples of every output from the same number of samples of every input.
typedef void (*stream_update_func)(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples);

// The highest rate a saved stream may come back with: its buffers are sized from it.
constexpr int32_t STREAM_MAX_SAMPLE_RATE = 1 << 26;

// Fraction bits of the resampler's position: one source sample is 1 << FRAC_BITS.
constexpr int FRAC_BITS = 22;

struct stream;

struct stream_output
{
	stream *owner;
	stream_sample_t *buffer;           // output_bufalloc samples
	int32_t dependents;                // inputs connected to this output
	int16_t gain;                      // 8.8 fixed point, 256 = unity
};

struct stream_input
{
	stream *owner;
	stream_output *source;             // null reads silence
	stream_sample_t *resample;         // resample_bufalloc converted samples
	attoseconds_t latency_attoseconds; // how far behind the source is read
	int16_t gain;
};

struct stream
{
	stream *next;
	void *tag;
	int32_t index;                     // creation number within the run
	int32_t sample_rate;
	int32_t new_sample_rate;           // applied by the next streams_update; 0 = none
	attoseconds_t attoseconds_per_sample;
	int32_t max_samples_per_update;
	int32_t inputs;
	stream_input *input;
	stream_sample_t **input_array;
	int32_t resample_bufalloc;
	int32_t outputs;
	stream_output *output;
	stream_sample_t **output_array;
	int32_t output_bufalloc;
	int32_t output_sampindex;          // next sample the stream produces
	int32_t output_update_sampindex;   // output_sampindex at the last streams_update
	int32_t output_base_sampindex;     // sample index held at buffer position 0
	stream_update_func callback;
	void *param;
};

// The streams of one run, reached through the machine's streams_private.
struct streams_private_data
{
	stream *stream_head;
	stream **stream_tailptr;
	void *current_tag;
	int32_t stream_index;
	attoseconds_t update_attoseconds;
	attotime last_update;
};

void streams_init(running_machine *machine, attoseconds_t update_attoseconds);
void streams_set_tag(running_machine *machine, void *tag);
// End-of-period housekeeping, once per sound update after the speakers were collected.
void streams_update(running_machine *machine);

stream *stream_create(int inputs, int outputs, int sample_rate, void *param, stream_update_func callback);
void stream_set_input(stream *str, int index, stream *input_stream, int output_index, float gain);
void stream_update(stream *str);
const stream_sample_t *stream_get_output_since_last_update(stream *str, int outputnum, int *numsamples);
void stream_set_sample_rate(stream *str, int sample_rate);
void stream_set_input_gain(stream *str, int input, float gain);
void stream_set_output_gain(stream *str, int output, float gain);
stream *stream_find_by_tag(void *tag, int streamindex);
int stream_get_inputs(stream *str);
int stream_get_outputs(stream *str);
