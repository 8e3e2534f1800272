// Sound streams: pulled updates, resampling between rates checked sample for sample
// against the fixed-point arithmetic computed here from the definition, gains, rate
// changes, the second rebase, loop refusal and the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fileio.h"
#include "state.h"
#include "streams.h"
#include "tempdir.h"
#include "testmachine.h"
#include "timer.h"

namespace {

constexpr attoseconds_t PERIOD = ATTOS_PER_SECOND / 50;

// A known signal by absolute sample number; nothing before the first sample.
int32_t signal_at(int64_t sample)
{
	return (sample < 0) ? 0 : int32_t((sample * 37) % 2001) - 1000;
}

struct source_gen
{
	int64_t produced = 0;
	int32_t scale = 1;
	std::vector<int> call_sizes;
};

void source_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	source_gen *gen = static_cast<source_gen *>(param);
	gen->call_sizes.push_back(samples);
	for (int i = 0; i < samples; i++)
		outputs[0][i] = signal_at(gen->produced + i) * gen->scale;
	gen->produced += samples;
}

// Records what every callback call was given on each input, with the index it started at.
struct consumer_log
{
	struct call
	{
		int32_t start;        // the stream's sample index of the first sample
		int32_t second;       // the second the index counts from
		std::vector<std::vector<int32_t>> in;
	};
	stream *self = nullptr;
	std::vector<call> calls;
};

void consumer_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	consumer_log *log = static_cast<consumer_log *>(param);
	streams_private_data *strdata = static_cast<streams_private_data *>(current_machine->streams_private);
	consumer_log::call c;
	c.start = log->self->output_sampindex;
	c.second = strdata->last_update.seconds;
	for (int input = 0; input < log->self->inputs; input++)
		c.in.emplace_back(inputs[input], inputs[input] + samples);
	log->calls.push_back(c);
	for (int output = 0; output < log->self->outputs; output++)
		for (int i = 0; i < samples; i++)
			outputs[output][i] = (log->self->inputs > 0) ? inputs[0][i] : 0;
}

// The converted samples of one callback call, computed from the definition: a 64-bit
// start position with 22 fraction bits, then copying, linear interpolation (12-bit
// weights) or averaging (8-bit weights) in 32-bit arithmetic, and the gain.
std::vector<int32_t> reference(int32_t start, int32_t second, int count, int rate, int src_rate,
                               attoseconds_t latency, int32_t gain)
{
	attoseconds_t period = ATTOS_PER_SECOND / rate;
	attoseconds_t src_period = ATTOS_PER_SECOND / src_rate;
	attoseconds_t basetime = attoseconds_t(start) * period - latency;
	int64_t basesample = (basetime >= 0) ? basetime / src_period : -((-basetime) / src_period) - 1;
	uint32_t phase = uint32_t((basetime - basesample * src_period) / (src_period >> 22));
	uint64_t step = (uint64_t(src_rate) << 22) / uint64_t(rate);
	int64_t pos = basesample + int64_t(second) * src_rate;   // absolute source sample

	// a start that rounds up to a whole source sample begins at the next one (taken as it
	// is, the fraction would weigh the first sample by (0x400000 - phase) >> 14 wrapped)
	pos += phase >> 22;
	phase &= 0x3fffff;

	std::vector<int32_t> out;
	for (int i = 0; i < count; i++)
	{
		int32_t sample;
		if (step == 0x400000)
			sample = signal_at(pos + i);
		else if (step < 0x400000)
		{
			int32_t frac = int32_t(phase >> 10);
			sample = (signal_at(pos) * (0x1000 - frac) + signal_at(pos + 1) * frac) >> 12;
		}
		else
		{
			int32_t smallstep = int32_t(step >> 14);
			int32_t scale = int32_t((0x400000 - phase) >> 14);
			sample = signal_at(pos) * scale;
			int32_t remaining = smallstep - scale;
			int m = 1;
			while (remaining > 0x100)
			{
				sample += signal_at(pos + m) * 0x100;
				m++;
				remaining -= 0x100;
			}
			sample += signal_at(pos + m) * remaining;
			sample /= smallstep;
		}
		out.push_back((sample * gain) >> 8);
		if (step != 0x400000)
		{
			phase += uint32_t(step);
			pos += phase >> 22;
			phase &= 0x3fffff;
		}
	}
	return out;
}

class SoundStreamTest : public testing::Test
{
protected:
	void SetUp() override
	{
		tm.machine.samplerate = 48000;
		tm.start_core();
		streams_init(&tm.machine, PERIOD);
		strdata = static_cast<streams_private_data *>(tm.machine.streams_private);
	}

	void TearDown() override { tm.stop(); }

	static attotime at(attoseconds_t attoseconds)
	{
		attotime t = { int32_t(attoseconds / ATTOS_PER_SECOND), attoseconds % ATTOS_PER_SECOND };
		return t;
	}

	stream *make_source(source_gen &gen, int rate, int outputs = 1)
	{
		return stream_create(0, outputs, rate, &gen, source_update);
	}

	stream *make_consumer(consumer_log &log, int inputs, int rate, int outputs = 1)
	{
		log.self = stream_create(inputs, outputs, rate, &log, consumer_update);
		return log.self;
	}

	// Runs up to `end`: at every 20 ms the consumer is pulled and the housekeeping runs,
	// and in between the consumer is also pulled every `extra` attoseconds.
	void run(stream *consumer, attoseconds_t end, attoseconds_t extra)
	{
		std::vector<std::pair<attoseconds_t, bool>> events;
		for (attoseconds_t t = PERIOD; t <= end; t += PERIOD)
			events.push_back({ t, true });
		for (attoseconds_t t = extra; t <= end; t += extra)
			if (t % PERIOD != 0)
				events.push_back({ t, false });
		std::sort(events.begin(), events.end());
		for (const auto &event : events)
		{
			timer_advance_to(at(event.first));
			stream_update(consumer);
			if (event.second)
				streams_update(&tm.machine);
		}
	}

	test_machine tm;
	streams_private_data *strdata = nullptr;
};

struct rate_case
{
	int src_rate;
	float in_gain;
	float out_gain;
};

class SoundStreamResampleTest : public SoundStreamTest, public testing::WithParamInterface<rate_case> {};

TEST_P(SoundStreamResampleTest, ConvertedSamplesMatchTheDefinition)
{
	const rate_case &rc = GetParam();
	const int rate = 48000;
	source_gen gen;
	consumer_log log;
	stream *source = make_source(gen, rc.src_rate);
	stream *consumer = make_consumer(log, 1, rate);
	stream_set_input(consumer, 0, source, 0, rc.in_gain);
	stream_set_output_gain(source, 0, rc.out_gain);

	// latency: none at equal rates, two source periods from a slower source, one of our
	// own periods from a faster one
	attoseconds_t src_period = ATTOS_PER_SECOND / rc.src_rate;
	attoseconds_t period = ATTOS_PER_SECOND / rate;
	attoseconds_t latency = (rc.src_rate == rate) ? 0 : (rc.src_rate < rate) ? 2 * src_period : period;
	EXPECT_EQ(consumer->input[0].latency_attoseconds, latency);

	int32_t gain = (int32_t(int16_t(rc.in_gain * 256)) * int32_t(int16_t(rc.out_gain * 256))) >> 8;

	// across a whole second, pulled at odd times as well as every period
	run(consumer, 6 * ATTOS_PER_SECOND / 5, 7300 * (ATTOS_PER_SECOND / 1000000));

	int64_t next = 0;
	for (const consumer_log::call &c : log.calls)
	{
		int64_t absolute = c.start + int64_t(c.second) * rate;
		ASSERT_EQ(absolute, next) << "calls are contiguous";
		std::vector<int32_t> expected = reference(c.start, c.second, int(c.in[0].size()), rate, rc.src_rate, latency, gain);
		ASSERT_EQ(c.in[0], expected) << "call starting at sample " << absolute;
		next = absolute + int64_t(c.in[0].size());
	}
	EXPECT_EQ(next, 57600);
	EXPECT_GT(log.calls.size(), 60u);
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundStreamResampleTest, testing::Values(
	rate_case{ 48000, 0.5f, 2.0f },     // unity by gains: (128 * 512) >> 8 = 256
	rate_case{ 48000, 0.75f, 1.0f },
	rate_case{ 24000, 1.0f, 1.0f },     // interpolation
	rate_case{ 44100, 1.0f, 0.5f },
	rate_case{ 8000, 1.5f, 1.0f },
	rate_case{ 96000, 1.0f, 1.0f },     // averaging over two source samples
	rate_case{ 50000, 1.0f, 1.0f },
	rate_case{ 192000, 0.25f, 1.0f }));

TEST_F(SoundStreamTest, EqualRatesCopyWithTheGain)
{
	source_gen gen;
	consumer_log log;
	stream *source = make_source(gen, 48000);
	stream *consumer = make_consumer(log, 1, 48000);
	stream_set_input(consumer, 0, source, 0, 0.5f);

	run(consumer, PERIOD, PERIOD);
	ASSERT_EQ(log.calls.size(), 1u);
	ASSERT_EQ(log.calls[0].in[0].size(), 960u);
	for (int i = 0; i < 960; i++)
		ASSERT_EQ(log.calls[0].in[0][i], (signal_at(i) * 128) >> 8) << i;
}

// A steady level read through the averaging resampler stays steady, also where a new
// second begins and the first source position lands just short of a whole sample.
TEST_F(SoundStreamTest, AveragingKeepsASteadyLevelAcrossSeconds)
{
	const int rates[] = { 96000, 192000, 50000 };
	consumer_log logs[3];
	source_gen gen;
	for (int i = 0; i < 3; i++)
	{
		stream *source = stream_create(0, 1, rates[i], &gen, [](void *, stream_sample_t **, stream_sample_t **outputs, int samples) {
			for (int n = 0; n < samples; n++)
				outputs[0][n] = 12345;
		});
		stream_set_input(make_consumer(logs[i], 1, 48000), 0, source, 0, 1.0f);
	}
	// the housekeeping brings the other two up to date every period
	run(logs[0].self, 3 * ATTOS_PER_SECOND / 2, 3 * ATTOS_PER_SECOND / 1000);

	for (int i = 0; i < 3; i++)
	{
		SCOPED_TRACE(rates[i]);
		int64_t checked = 0;
		for (const consumer_log::call &c : logs[i].calls)
			for (size_t n = 0; n < c.in[0].size(); n++)
			{
				// the very first samples reach back before the source started
				int64_t absolute = c.start + int64_t(c.second) * 48000 + int64_t(n);
				if (absolute < 2)
					continue;
				ASSERT_EQ(c.in[0][n], 12345) << "sample " << absolute;
				checked++;
			}
		EXPECT_EQ(checked, 72000 - 2);
	}
}

// A chain that nothing pulls is brought up to date by the housekeeping alone, in list
// order, across seconds: the consumer sees every source sample once.
TEST_F(SoundStreamTest, ChainsNobodyPullsCrossSecondsIntact)
{
	source_gen gen;
	consumer_log first, second;
	stream *source = make_source(gen, 48000);
	stream *middle = make_consumer(first, 1, 48000);
	stream *last = make_consumer(second, 1, 48000);
	stream_set_input(middle, 0, source, 0, 1.0f);
	stream_set_input(last, 0, middle, 0, 1.0f);

	for (attoseconds_t t = PERIOD; t <= 5 * ATTOS_PER_SECOND / 2; t += PERIOD)
	{
		timer_advance_to(at(t));
		streams_update(&tm.machine);
	}

	std::vector<int32_t> seen;
	for (const consumer_log::call &c : second.calls)
		seen.insert(seen.end(), c.in[0].begin(), c.in[0].end());
	ASSERT_EQ(seen.size(), 120000u);
	for (int n = 0; n < 120000; n++)
		ASSERT_EQ(seen[n], signal_at(n)) << n;
}

TEST_F(SoundStreamTest, SecondUpdateAtTheSameTimeRendersNothing)
{
	source_gen gen;
	stream *source = make_source(gen, 48000);
	timer_advance_to(at(PERIOD / 2));
	stream_update(source);
	stream_update(source);
	ASSERT_EQ(gen.call_sizes.size(), 1u);
	EXPECT_EQ(gen.call_sizes[0], 480);

	// the samples so far are what the stream made since the last housekeeping
	int count = 0;
	const stream_sample_t *samples = stream_get_output_since_last_update(source, 0, &count);
	ASSERT_EQ(count, 480);
	EXPECT_EQ(samples[0], signal_at(0));
	EXPECT_EQ(samples[479], signal_at(479));
	EXPECT_EQ(gen.call_sizes.size(), 1u);
}

TEST_F(SoundStreamTest, UnconnectedInputReadsSilence)
{
	source_gen gen;
	consumer_log log;
	stream *source = make_source(gen, 48000);
	stream *consumer = make_consumer(log, 2, 48000);
	stream_set_input(consumer, 1, source, 0, 1.0f);

	run(consumer, 2 * PERIOD, PERIOD);
	ASSERT_EQ(log.calls.size(), 2u);
	for (const consumer_log::call &c : log.calls)
	{
		EXPECT_EQ(c.in[0], std::vector<int32_t>(c.in[0].size(), 0));
		EXPECT_NE(c.in[1], std::vector<int32_t>(c.in[1].size(), 0));
	}

	// disconnecting an input returns it to silence and releases the source output
	EXPECT_EQ(source->output[0].dependents, 1);
	stream_set_input(consumer, 1, nullptr, 0, 1.0f);
	EXPECT_EQ(source->output[0].dependents, 0);
	run(consumer, 3 * PERIOD, PERIOD);
	EXPECT_EQ(log.calls.back().in[1], std::vector<int32_t>(log.calls.back().in[1].size(), 0));
}

TEST_F(SoundStreamTest, GainChangesTakeEffectAtTheCurrentTime)
{
	source_gen gen;
	consumer_log log;
	stream *source = make_source(gen, 48000);
	stream *consumer = make_consumer(log, 1, 48000);
	stream_set_input(consumer, 0, source, 0, 1.0f);

	// 10.5 ms = sample 504: before it full level, from it on half (input) and then a
	// quarter (input and source output)
	timer_advance_to(at(ATTOS_PER_SECOND / 2000 * 21));
	stream_set_input_gain(consumer, 0, 0.5f);
	timer_advance_to(at(ATTOS_PER_SECOND / 1000 * 15));
	stream_set_output_gain(source, 0, 0.5f);
	timer_advance_to(at(PERIOD));
	stream_update(consumer);

	std::vector<int32_t> all;
	for (const consumer_log::call &c : log.calls)
		all.insert(all.end(), c.in[0].begin(), c.in[0].end());
	ASSERT_EQ(all.size(), 960u);
	for (int i = 0; i < 960; i++)
	{
		int32_t gain = (i < 504) ? 256 : (i < 720) ? 128 : 64;
		ASSERT_EQ(all[i], (signal_at(i) * gain) >> 8) << i;
	}
}

TEST_F(SoundStreamTest, RateRequestsApplyAtTheNextHousekeeping)
{
	source_gen gen;
	stream *source = make_source(gen, 48000);

	// the last request wins; asking for the current rate while another one is pending
	// replaces it; asking for the current rate with nothing pending does nothing
	stream_set_sample_rate(source, 48000);
	EXPECT_EQ(source->new_sample_rate, 0);
	stream_set_sample_rate(source, 22050);
	stream_set_sample_rate(source, 24000);
	EXPECT_EQ(source->new_sample_rate, 24000);
	stream_set_sample_rate(source, 48000);
	EXPECT_EQ(source->new_sample_rate, 48000);
	stream_set_sample_rate(source, 24000);

	// the stream keeps its old rate until the end of the period
	timer_advance_to(at(PERIOD / 2));
	stream_update(source);
	timer_advance_to(at(PERIOD));
	streams_update(&tm.machine);
	EXPECT_EQ(source->sample_rate, 24000);
	EXPECT_EQ(source->new_sample_rate, 0);
	EXPECT_EQ(source->output_sampindex, 480);
	EXPECT_EQ(source->output_update_sampindex, 480);

	gen.call_sizes.clear();
	timer_advance_to(at(2 * PERIOD));
	streams_update(&tm.machine);
	ASSERT_EQ(gen.call_sizes.size(), 1u);
	EXPECT_EQ(gen.call_sizes[0], 480);

	// a rate that rises grows the buffers and keeps going past a second
	stream_set_sample_rate(source, 96000);
	for (attoseconds_t t = 3 * PERIOD; t <= 60 * PERIOD; t += PERIOD)
	{
		timer_advance_to(at(t));
		streams_update(&tm.machine);
	}
	EXPECT_GE(source->output_bufalloc, 5 * 1920);
	EXPECT_EQ(source->output_sampindex, 96000 / 5);
}

TEST_F(SoundStreamTest, LoopsAreRefused)
{
	consumer_log a, b, c;
	stream *sa = make_consumer(a, 1, 48000);
	stream *sb = make_consumer(b, 1, 48000);
	stream *sc = make_consumer(c, 2, 48000);

	EXPECT_FATAL(tm, stream_set_input(sa, 0, sa, 0, 1.0f), "Fatal error: stream_set_input attempted to make a loop: stream 0 already feeds stream 0");
	stream_set_input(sb, 0, sa, 0, 1.0f);
	stream_set_input(sc, 1, sb, 0, 1.0f);
	EXPECT_FATAL(tm, stream_set_input(sa, 0, sc, 0, 1.0f), "stream_set_input attempted to make a loop: stream 0 already feeds stream 2");
	EXPECT_EQ(sa->input[0].source, nullptr);

	// a second path into one stream is not a loop
	stream_set_input(sc, 0, sa, 0, 1.0f);
	EXPECT_EQ(sa->output[0].dependents, 2);

	// and the chain still updates
	timer_advance_to(at(PERIOD));
	stream_update(sc);
	EXPECT_EQ(a.calls.size(), 1u);
	EXPECT_EQ(b.calls.size(), 1u);
	EXPECT_EQ(c.calls.size(), 1u);
}

TEST_F(SoundStreamTest, BadInputAndOutputNumbersAreFatal)
{
	source_gen gen;
	consumer_log log;
	stream *source = make_source(gen, 48000, 2);
	stream *consumer = make_consumer(log, 2, 48000);

	EXPECT_FATAL(tm, stream_set_input(consumer, 2, source, 0, 1.0f), "Fatal error: stream_set_input attempted to configure non-existant input 2 (2 max)");
	EXPECT_FATAL(tm, stream_set_input(consumer, 1, source, 2, 1.0f), "Fatal error: stream_set_input attempted to use a non-existant output 2 (2 max)");
	stream_set_input(consumer, 1, source, 1, 1.0f);
	EXPECT_EQ(consumer->input[1].source, &source->output[1]);
}

TEST_F(SoundStreamTest, StreamsAreFoundByTagInCreationOrder)
{
	int tag_a = 0, tag_b = 0;
	source_gen gen;
	streams_set_tag(&tm.machine, &tag_a);
	stream *a0 = make_source(gen, 48000);
	streams_set_tag(&tm.machine, &tag_b);
	stream *b0 = make_source(gen, 48000, 3);
	streams_set_tag(&tm.machine, &tag_a);
	stream *a1 = make_source(gen, 48000);
	streams_set_tag(&tm.machine, nullptr);
	stream *untagged = make_source(gen, 48000);

	EXPECT_EQ(stream_find_by_tag(&tag_a, 0), a0);
	EXPECT_EQ(stream_find_by_tag(&tag_a, 1), a1);
	EXPECT_EQ(stream_find_by_tag(&tag_a, 2), nullptr);
	EXPECT_EQ(stream_find_by_tag(&tag_b, 0), b0);
	EXPECT_EQ(stream_find_by_tag(nullptr, 0), untagged);
	EXPECT_EQ(stream_get_outputs(b0), 3);
	EXPECT_EQ(stream_get_inputs(b0), 0);
	EXPECT_EQ(a1->index, 2);
}

// Saves or loads the machine's global state items, as the run function does.
void state_file(const std::string &path, bool save)
{
	fileio_file *file = nullptr;
	ASSERT_EQ(fileio_open(nullptr, path.c_str(), save ? (OPEN_FLAG_WRITE | OPEN_FLAG_CREATE) : OPEN_FLAG_READ, &file), FILERR_NONE);
	ASSERT_EQ(save ? state_save_begin_save(file) : state_save_begin_load(file), 0);
	state_save_tag_push(0);
	if (save)
		state_save_write_tag();
	else
		state_save_read_tag();
	state_save_tag_pop();
	if (save)
		state_save_end_save();
	else
		state_save_end_load();
	fileio_close(file);
}

TEST_F(SoundStreamTest, LoadedStateRestartsFromTheSavedTime)
{
	temp_dir dir("kivo-streams");
	source_gen gen;
	consumer_log log;
	stream *source = make_source(gen, 48000);
	stream *consumer = make_consumer(log, 1, 48000);
	stream_set_input(consumer, 0, source, 0, 0.5f);

	run(consumer, 2 * PERIOD, PERIOD);
	state_file(dir.file("streams.sta"), true);
	stream_set_input_gain(consumer, 0, 1.0f);
	for (attoseconds_t t = 3 * PERIOD; t <= 4 * PERIOD; t += PERIOD)
	{
		timer_advance_to(at(t));
		stream_update(consumer);
		streams_update(&tm.machine);
	}
	ASSERT_EQ(gen.produced, 3840);

	// back at 40 ms with the saved gain; the buffers start empty at the saved time
	state_file(dir.file("streams.sta"), false);
	EXPECT_EQ(consumer->input[0].gain, 128);
	EXPECT_EQ(consumer->output_sampindex, 1920);
	EXPECT_EQ(consumer->output_update_sampindex, 1920);
	EXPECT_EQ(consumer->output_base_sampindex, 1920 - consumer->max_samples_per_update);
	EXPECT_EQ(source->output_sampindex, 1920);

	size_t calls = log.calls.size();
	timer_advance_to(at(3 * PERIOD));
	stream_update(consumer);
	ASSERT_EQ(log.calls.size(), calls + 1);
	const consumer_log::call &c = log.calls.back();
	EXPECT_EQ(c.start, 1920);
	ASSERT_EQ(c.in[0].size(), 960u);
	for (int n = 0; n < 960; n++)
		ASSERT_EQ(c.in[0][n], (signal_at(3840 + n) * 128) >> 8) << n;
}

TEST_F(SoundStreamTest, StateItemsAreRegistered)
{
	consumer_log log;
	make_consumer(log, 2, 48000, 1);

	std::vector<std::string> keys;
	const char *key;
	void *data;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, &data, &size, &count); index++)
		keys.push_back(std::string(key) + ":" + std::to_string(size));

	for (const char *expected : { "0/globals/0/strdata->last_update.seconds:4", "0/globals/0/strdata->last_update.attoseconds:8",
	                              "0/stream.0/0/stream->sample_rate:4", "0/stream.0/0/stream->input[inputnum].gain:2",
	                              "0/stream.0/1/stream->input[inputnum].gain:2", "0/stream.0/0/stream->output[outputnum].gain:2" })
		EXPECT_NE(std::find(keys.begin(), keys.end(), expected), keys.end()) << expected;
}

} // namespace
