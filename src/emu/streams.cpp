// Sound streams: creation, connection, pulled updates with fixed-point resampling, and
// the housekeeping at the end of every sound update period.
#include "streams.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kivo.h"
#include "restrack.h"
#include "state.h"
#include "timer.h"

static const char SOURCE_FILE[] = "src/emu/streams";

constexpr uint32_t FRAC_ONE = 1u << FRAC_BITS;
constexpr uint32_t FRAC_MASK = FRAC_ONE - 1;

static streams_private_data *get_strdata()
{
	return static_cast<streams_private_data *>(current_machine->streams_private);
}

// A float gain as 8.8 fixed point, truncated toward zero.
static int16_t gain_from_float(float gain)
{
	return int16_t(int32_t(gain * 256.0f));
}

/***************************************************************************
    RATE DATA
***************************************************************************/

// Sizes the buffers and latencies after a creation, a connection, a rate change or a load.
static void recompute_sample_rate_data(streams_private_data *strdata, stream *str)
{
	str->attoseconds_per_sample = ATTOS_PER_SECOND / str->sample_rate;
	str->max_samples_per_update = int32_t((strdata->update_attoseconds + str->attoseconds_per_sample - 1) / str->attoseconds_per_sample);

	if (str->resample_bufalloc < 2 * str->max_samples_per_update)
	{
		str->resample_bufalloc = 2 * str->max_samples_per_update;
		for (int inputnum = 0; inputnum < str->inputs; inputnum++)
		{
			stream_input *input = &str->input[inputnum];
			input->resample = static_cast<stream_sample_t *>(restrack_realloc(input->resample, str->resample_bufalloc * sizeof(stream_sample_t), SOURCE_FILE, __LINE__));
		}
	}

	if (str->output_bufalloc < 5 * str->max_samples_per_update)
	{
		int32_t oldsize = str->output_bufalloc;
		str->output_bufalloc = 5 * str->max_samples_per_update;
		for (int outputnum = 0; outputnum < str->outputs; outputnum++)
		{
			stream_output *output = &str->output[outputnum];
			output->buffer = static_cast<stream_sample_t *>(restrack_realloc(output->buffer, str->output_bufalloc * sizeof(stream_sample_t), SOURCE_FILE, __LINE__));
			memset(&output->buffer[oldsize], 0, (str->output_bufalloc - oldsize) * sizeof(stream_sample_t));
		}
	}

	for (int inputnum = 0; inputnum < str->inputs; inputnum++)
	{
		stream_input *input = &str->input[inputnum];
		if (input->source == nullptr)
			continue;

		stream *source = input->source->owner;
		attoseconds_t source_period = ATTOS_PER_SECOND / source->sample_rate;
		attoseconds_t latency = (source_period > str->attoseconds_per_sample) ? source_period : str->attoseconds_per_sample;
		if (source->sample_rate < str->sample_rate)
			latency += source_period;
		else if (source->sample_rate == str->sample_rate)
			latency = 0;

		// latency never shrinks
		if (latency > input->latency_attoseconds)
			input->latency_attoseconds = latency;
	}
}

// After a state load: start again from the loaded time with cleared buffers.
static void stream_postload(void *param)
{
	stream *str = static_cast<stream *>(param);
	streams_private_data *strdata = get_strdata();

	recompute_sample_rate_data(strdata, str);
	for (int outputnum = 0; outputnum < str->outputs; outputnum++)
		memset(str->output[outputnum].buffer, 0, str->output_bufalloc * sizeof(stream_sample_t));

	str->output_sampindex = int32_t(strdata->last_update.attoseconds / str->attoseconds_per_sample);
	str->output_update_sampindex = str->output_sampindex;
	str->output_base_sampindex = str->output_sampindex - str->max_samples_per_update;
}

/***************************************************************************
    SET-UP
***************************************************************************/

void streams_init(running_machine *machine, attoseconds_t update_attoseconds)
{
	streams_private_data *strdata = static_cast<streams_private_data *>(restrack_malloc(sizeof(*strdata), SOURCE_FILE, __LINE__));
	memset(strdata, 0, sizeof(*strdata));
	strdata->stream_tailptr = &strdata->stream_head;
	strdata->update_attoseconds = update_attoseconds;
	machine->streams_private = strdata;

	state_save_register_memory("globals", 0, "strdata->last_update.seconds", &strdata->last_update.seconds, sizeof(strdata->last_update.seconds), 1);
	state_save_register_memory("globals", 0, "strdata->last_update.attoseconds", &strdata->last_update.attoseconds, sizeof(strdata->last_update.attoseconds), 1);
	state_save_register_time_limits(&strdata->last_update);
}

void streams_set_tag(running_machine *machine, void *tag)
{
	static_cast<streams_private_data *>(machine->streams_private)->current_tag = tag;
}

stream *stream_create(int inputs, int outputs, int sample_rate, void *param, stream_update_func callback)
{
	streams_private_data *strdata = get_strdata();

	stream *str = static_cast<stream *>(restrack_malloc(sizeof(*str), SOURCE_FILE, __LINE__));
	memset(str, 0, sizeof(*str));
	str->tag = strdata->current_tag;
	str->index = strdata->stream_index++;
	str->sample_rate = sample_rate;
	str->inputs = inputs;
	str->outputs = outputs;
	str->callback = callback;
	str->param = param;

	char module[32];
	snprintf(module, sizeof(module), "stream.%d", str->index);
	state_save_register_memory(module, 0, "stream->sample_rate", &str->sample_rate, sizeof(str->sample_rate), 1);
	state_save_register_limits(&str->sample_rate, 1, STREAM_MAX_SAMPLE_RATE);
	state_save_register_postload_ptr(stream_postload, str);

	if (inputs > 0)
	{
		str->input = static_cast<stream_input *>(restrack_malloc(inputs * sizeof(stream_input), SOURCE_FILE, __LINE__));
		memset(str->input, 0, inputs * sizeof(stream_input));
		str->input_array = static_cast<stream_sample_t **>(restrack_malloc(inputs * sizeof(stream_sample_t *), SOURCE_FILE, __LINE__));
		memset(str->input_array, 0, inputs * sizeof(stream_sample_t *));
		for (int inputnum = 0; inputnum < inputs; inputnum++)
		{
			str->input[inputnum].owner = str;
			str->input[inputnum].gain = 0x100;
			state_save_register_memory(module, inputnum, "stream->input[inputnum].gain", &str->input[inputnum].gain, sizeof(str->input[inputnum].gain), 1);
		}
	}

	if (outputs > 0)
	{
		str->output = static_cast<stream_output *>(restrack_malloc(outputs * sizeof(stream_output), SOURCE_FILE, __LINE__));
		memset(str->output, 0, outputs * sizeof(stream_output));
		str->output_array = static_cast<stream_sample_t **>(restrack_malloc(outputs * sizeof(stream_sample_t *), SOURCE_FILE, __LINE__));
		memset(str->output_array, 0, outputs * sizeof(stream_sample_t *));
		for (int outputnum = 0; outputnum < outputs; outputnum++)
		{
			str->output[outputnum].owner = str;
			str->output[outputnum].gain = 0x100;
			state_save_register_memory(module, outputnum, "stream->output[outputnum].gain", &str->output[outputnum].gain, sizeof(str->output[outputnum].gain), 1);
		}
	}

	*strdata->stream_tailptr = str;
	strdata->stream_tailptr = &str->next;

	recompute_sample_rate_data(strdata, str);
	str->output_base_sampindex = -str->max_samples_per_update;
	return str;
}

// True when `target` is `from` or feeds it through any chain of inputs.
static bool stream_feeds(streams_private_data *strdata, stream *target, stream *from)
{
	int count = strdata->stream_index;
	stream **pending = static_cast<stream **>(malloc(count * sizeof(stream *)));
	uint8_t *seen = static_cast<uint8_t *>(calloc(count, 1));
	if (pending == nullptr || seen == nullptr)
		fatalerror("Failed to allocate %d stream records", count);

	bool found = false;
	int depth = 0;
	pending[depth++] = from;
	seen[from->index] = 1;
	while (depth > 0 && !found)
	{
		stream *str = pending[--depth];
		if (str == target)
			found = true;
		for (int inputnum = 0; inputnum < str->inputs; inputnum++)
		{
			stream_output *source = str->input[inputnum].source;
			if (source != nullptr && !seen[source->owner->index])
			{
				seen[source->owner->index] = 1;
				pending[depth++] = source->owner;
			}
		}
	}

	free(seen);
	free(pending);
	return found;
}

void stream_set_input(stream *str, int index, stream *input_stream, int output_index, float gain)
{
	if (index < 0 || index >= str->inputs)
		fatalerror("Fatal error: stream_set_input attempted to configure non-existant input %d (%d max)", index, str->inputs);
	if (input_stream != nullptr && (output_index < 0 || output_index >= input_stream->outputs))
		fatalerror("Fatal error: stream_set_input attempted to use a non-existant output %d (%d max)", output_index, input_stream->outputs);

	// an update pulls its sources first: a loop would pull for ever
	if (input_stream != nullptr && stream_feeds(get_strdata(), str, input_stream))
		fatalerror("Fatal error: stream_set_input attempted to make a loop: stream %d already feeds stream %d", str->index, input_stream->index);

	stream_input *input = &str->input[index];
	if (input->source != nullptr)
		input->source->dependents--;

	input->source = (input_stream != nullptr) ? &input_stream->output[output_index] : nullptr;
	input->gain = gain_from_float(gain);
	if (input->source != nullptr)
		input->source->dependents++;

	recompute_sample_rate_data(get_strdata(), str);
}

/***************************************************************************
    UPDATES
***************************************************************************/

// Converts k samples of an input's source to this stream's rate.
static stream_sample_t *generate_resampled_data(stream_input *input, int32_t samples)
{
	stream_sample_t *dest = input->resample;
	stream *str = input->owner;

	if (input->source == nullptr)
	{
		memset(dest, 0, samples * sizeof(*dest));
		return input->resample;
	}

	stream_output *output = input->source;
	stream *source = output->owner;
	int64_t gain = (int32_t(input->gain) * int32_t(output->gain)) >> 8;

	// position of the first sample in the source's buffer, in whole samples and 22-bit fraction
	attoseconds_t basetime = attoseconds_t(str->output_sampindex) * str->attoseconds_per_sample - input->latency_attoseconds;
	int64_t basesample;
	if (basetime >= 0)
		basesample = basetime / source->attoseconds_per_sample;
	else
		basesample = -((-basetime) / source->attoseconds_per_sample) - 1;
	const stream_sample_t *src = output->buffer + (basesample - source->output_base_sampindex);
	uint64_t phase = uint64_t((basetime - basesample * source->attoseconds_per_sample) / (source->attoseconds_per_sample >> FRAC_BITS));
	uint64_t step = (uint64_t(uint32_t(source->sample_rate)) << FRAC_BITS) / uint64_t(uint32_t(str->sample_rate));

	// a fraction that rounds up to a whole sample starts at the next one
	src += phase >> FRAC_BITS;
	phase &= FRAC_MASK;

	// products are formed in 64 bits so that loud inputs cannot overflow
	if (step == FRAC_ONE)
	{
		for (int32_t i = 0; i < samples; i++)
			dest[i] = stream_sample_t((int64_t(src[i]) * gain) >> 8);
	}
	else if (step < FRAC_ONE)
	{
		// source slower: linear interpolation with 12 fraction bits
		for (int32_t i = 0; i < samples; i++)
		{
			int64_t frac = int64_t(phase >> 10);
			int64_t sample = (int64_t(src[0]) * (0x1000 - frac) + int64_t(src[1]) * frac) >> 12;
			dest[i] = stream_sample_t((sample * gain) >> 8);
			phase += step;
			src += phase >> FRAC_BITS;
			phase &= FRAC_MASK;
		}
	}
	else
	{
		// source faster: average the source samples under each output sample
		int64_t smallstep = int64_t(step >> (FRAC_BITS - 8));
		for (int32_t i = 0; i < samples; i++)
		{
			int64_t scale = int64_t((FRAC_ONE - phase) >> (FRAC_BITS - 8));
			int64_t sample = int64_t(src[0]) * scale;
			int64_t remaining = smallstep - scale;
			int m = 1;
			while (remaining > 0x100)
			{
				sample += int64_t(src[m++]) * 0x100;
				remaining -= 0x100;
			}
			sample += int64_t(src[m]) * remaining;
			sample /= smallstep;
			dest[i] = stream_sample_t((sample * gain) >> 8);
			phase += step;
			src += phase >> FRAC_BITS;
			phase &= FRAC_MASK;
		}
	}
	return input->resample;
}

void stream_update(stream *str)
{
	streams_private_data *strdata = get_strdata();
	attotime curtime = timer_get_time();

	int32_t update_sampindex = int32_t(curtime.attoseconds / str->attoseconds_per_sample);
	if (strdata->last_update.seconds < curtime.seconds)
		update_sampindex += str->sample_rate;
	else if (strdata->last_update.seconds > curtime.seconds)
		update_sampindex -= str->sample_rate;

	int32_t samples = update_sampindex - str->output_sampindex;
	if (samples > 0)
	{
		for (int inputnum = 0; inputnum < str->inputs; inputnum++)
		{
			stream_input *input = &str->input[inputnum];
			if (input->source != nullptr)
				stream_update(input->source->owner);
			str->input_array[inputnum] = generate_resampled_data(input, samples);
		}

		int32_t bufindex = str->output_sampindex - str->output_base_sampindex;
		for (int outputnum = 0; outputnum < str->outputs; outputnum++)
			str->output_array[outputnum] = str->output[outputnum].buffer + bufindex;

		str->callback(str->param, str->input_array, str->output_array, samples);
	}
	str->output_sampindex = update_sampindex;
}

const stream_sample_t *stream_get_output_since_last_update(stream *str, int outputnum, int *numsamples)
{
	stream_update(str);
	*numsamples = str->output_sampindex - str->output_update_sampindex;
	return str->output[outputnum].buffer + (str->output_update_sampindex - str->output_base_sampindex);
}

void streams_update(running_machine *machine)
{
	streams_private_data *strdata = static_cast<streams_private_data *>(machine->streams_private);
	attotime curtime = timer_get_time();
	bool second_tick = (curtime.seconds != strdata->last_update.seconds);

	// bring every stream up to date first: once a stream is rebased below, a consumer that
	// pulled it would ask for a whole second again
	for (stream *str = strdata->stream_head; str != nullptr; str = str->next)
		stream_update(str);

	for (stream *str = strdata->stream_head; str != nullptr; str = str->next)
	{
		int32_t output_bufindex = str->output_sampindex - str->output_base_sampindex;

		// indices count from the start of the current second
		if (second_tick)
		{
			str->output_sampindex -= str->sample_rate;
			str->output_base_sampindex -= str->sample_rate;
		}
		str->output_update_sampindex = str->output_sampindex;

		// keep room for two updates: drop all but one update's worth of history
		if (str->output_bufalloc - output_bufindex < 2 * str->max_samples_per_update)
		{
			int32_t samples_to_lose = output_bufindex - str->max_samples_per_update;
			if (samples_to_lose > 0)
			{
				if (output_bufindex > 0)
					for (int outputnum = 0; outputnum < str->outputs; outputnum++)
					{
						stream_sample_t *buffer = str->output[outputnum].buffer;
						memmove(&buffer[0], &buffer[samples_to_lose], (output_bufindex - samples_to_lose) * sizeof(stream_sample_t));
					}
				str->output_base_sampindex += samples_to_lose;
			}
		}
	}

	strdata->last_update = curtime;

	// rate changes take effect here, at the start of a period
	for (stream *str = strdata->stream_head; str != nullptr; str = str->next)
		if (str->new_sample_rate != 0)
		{
			int32_t old_rate = str->sample_rate;
			str->sample_rate = str->new_sample_rate;
			str->new_sample_rate = 0;
			recompute_sample_rate_data(strdata, str);

			str->output_sampindex = int32_t(int64_t(str->output_sampindex) * int64_t(str->sample_rate) / old_rate);
			str->output_update_sampindex = int32_t(int64_t(str->output_update_sampindex) * int64_t(str->sample_rate) / old_rate);
			str->output_base_sampindex = str->output_sampindex - str->max_samples_per_update;
			for (int outputnum = 0; outputnum < str->outputs; outputnum++)
				memset(str->output[outputnum].buffer, 0, str->max_samples_per_update * sizeof(stream_sample_t));
		}
}

/***************************************************************************
    SETTINGS AND QUERIES
***************************************************************************/

void stream_set_sample_rate(stream *str, int sample_rate)
{
	// a pending request for the same rate, or no request and no change: nothing to do
	if (str->new_sample_rate != 0)
	{
		if (str->new_sample_rate == sample_rate)
			return;
	}
	else if (sample_rate == str->sample_rate)
		return;

	str->new_sample_rate = sample_rate;
}

void stream_set_input_gain(stream *str, int input, float gain)
{
	stream_update(str);
	str->input[input].gain = gain_from_float(gain);
}

void stream_set_output_gain(stream *str, int output, float gain)
{
	// the gain applies when a consumer reads the samples: bring the consumers up to date
	// too, so that samples made before now keep the old gain
	stream_update(str);
	stream_output *target = &str->output[output];
	for (stream *consumer = get_strdata()->stream_head; consumer != nullptr; consumer = consumer->next)
		for (int inputnum = 0; inputnum < consumer->inputs; inputnum++)
			if (consumer->input[inputnum].source == target)
			{
				stream_update(consumer);
				break;
			}
	target->gain = gain_from_float(gain);
}

stream *stream_find_by_tag(void *tag, int streamindex)
{
	streams_private_data *strdata = get_strdata();
	for (stream *str = strdata->stream_head; str != nullptr; str = str->next)
		if (str->tag == tag)
			if (streamindex-- == 0)
				return str;
	return nullptr;
}

int stream_get_inputs(stream *str)
{
	return str->inputs;
}

int stream_get_outputs(stream *str)
{
	return str->outputs;
}
