// A sound test bench of the tests' own.
//
// sound_harness: a scripted machine for sound chips. It starts the chips the way the
// sound core does (streams, chip starts with their streams tagged per chip, then the
// machine reset), advances emulated time with no CPU, performs register writes at
// exact sample positions, and collects every output of every chip's streams, running
// the streams' periodic housekeeping every 20 ms as the sound core does.
//
// Analysers: levels, periods by threshold crossings, run lengths and bit sequences
// read off a rendered signal (for noise shift registers), and 16-bit WAV files to read
// recordings or to dump a signal for listening.
//
// Save-state helpers: the items a module registered, by instance and name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "attotime.h"
#include "memory.h"
#include "testmachine.h"

struct stream;

/***************************************************************************
    SCRIPTED SOUND MACHINE
***************************************************************************/

class sound_harness
{
public:
	// One timed action: at a sample position of the reference chip's first stream,
	// either a handler write or a function.
	struct step
	{
		int64_t sample;
		write8_handler handler;
		offs_t offset;
		uint8_t data;
		std::function<void()> action;
	};

	explicit sound_harness(int machine_samplerate = 48000);
	~sound_harness();

	sound_harness(const sound_harness &) = delete;
	sound_harness &operator=(const sound_harness &) = delete;

	// Adds a chip of a sound type (before start); returns its chip number.
	int add_chip(int type, int clock, const void *config = nullptr);

	// Initialises the machine and starts the chips in order; with `reset`, calls every
	// chip's reset entry as the first machine reset does. Registration of save-state
	// items stays open, as during a machine's init.
	void start(bool reset = true);
	void reset_chips();
	void stop();

	// The machine's time, and the time at which sample n of a chip's first stream begins.
	attotime now() const;
	attotime time_of_sample(int chip, int64_t n) const;

	// Renders every stream up to a time, or n more samples of a chip's first stream.
	void run_until(attotime when);
	void run_samples(int64_t n, int chip = 0);
	// Renders up to sample n (absolute) of a chip's first stream.
	void run_to_sample(int64_t n, int chip = 0);

	// Plays a script; positions count samples of the reference chip's first stream.
	void play(const std::vector<step> &script, int chip = 0);

	// Everything a chip's outputs rendered so far (outputs of all its streams, numbered
	// in stream creation order).
	const std::vector<int32_t> &output(int chip, int output = 0);
	int output_count(int chip) const;
	stream *chip_stream(int chip, int index = 0) const;
	int sample_rate(int chip, int index = 0) const;
	void *token(int chip) const;
	// Forgets the collected samples (positions keep counting).
	void clear_output();

	// Saves and loads a state file of the machine (time, streams and chips); true on
	// success. Saving right after a 20 ms update boundary makes the load resume at the
	// same sample.
	bool save_state(const std::string &path);
	bool load_state(const std::string &path);
	// The next 20 ms boundary after now.
	attotime next_update() const { return m_next_update; }

	test_machine tm;

private:
	struct chip_entry
	{
		int type;
		int clock;
		const void *config;
		int tag;                                   // stream tag: the address of this field
		std::vector<stream *> streams;
		std::vector<std::vector<int32_t>> collected; // per output
		std::vector<int> taken;                    // per output: samples taken since the last housekeeping
	};

	void collect();
	void housekeeping();

	std::vector<chip_entry> m_chips;
	attotime m_next_update;
	bool m_started = false;
};

/***************************************************************************
    SIGNAL ANALYSIS
***************************************************************************/

struct signal_range
{
	int32_t min;
	int32_t max;
	double mean;
};

// A half-open range of samples; end past the signal means its end.
signal_range measure_range(const std::vector<int32_t> &signal, size_t begin = 0, size_t end = SIZE_MAX);

// Positions where the signal rises through the threshold (the sample at or above it
// whose predecessor was below).
std::vector<size_t> rising_crossings(const std::vector<int32_t> &signal, int32_t threshold, size_t begin = 0, size_t end = SIZE_MAX);

// The average distance between rising crossings of the midpoint of the range; 0 when
// fewer than two crossings.
double measure_period(const std::vector<int32_t> &signal, size_t begin = 0, size_t end = SIZE_MAX);

// Runs of equal samples as (value, length).
struct signal_run
{
	int32_t value;
	size_t length;
};
std::vector<signal_run> run_lengths(const std::vector<int32_t> &signal, size_t begin = 0, size_t end = SIZE_MAX);

// Reads `count` bits, one every `period` samples from `first`: 1 where the sample is
// above the threshold.
std::vector<int> read_bits(const std::vector<int32_t> &signal, size_t first, size_t period, size_t count, int32_t threshold);

// The distinct sample values in a range, sorted.
std::vector<int32_t> distinct_values(const std::vector<int32_t> &signal, size_t begin = 0, size_t end = SIZE_MAX);

/***************************************************************************
    WAV FILES
***************************************************************************/

// 16-bit PCM, samples clipped to 16 bits; false on failure.
bool write_wav_mono16(const std::string &path, int sample_rate, const std::vector<int32_t> &samples);
// Reads a 16-bit PCM file; channels are interleaved in `samples`.
bool read_wav16(const std::string &path, int *sample_rate, int *channels, std::vector<int32_t> &samples);

/***************************************************************************
    SAVE-STATE ITEMS
***************************************************************************/

struct saved_item_shape
{
	uint32_t size;
	uint32_t count;
	bool operator==(const saved_item_shape &other) const { return size == other.size && count == other.count; }
};

// Keys "<instance>/<item name>", instance in decimal.
typedef std::map<std::string, saved_item_shape> saved_item_map;

saved_item_map saved_items(const char *module);
std::string saved_item_key(int instance, const char *name);
// The registered memory of one item, or null.
void *saved_item_data(const char *module, int instance, const char *name);
