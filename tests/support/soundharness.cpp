// The tests' sound bench: a scripted machine for sound chips, signal analysers, WAV
// files and save-state item lookups.
#include "soundharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fileio.h"
#include "sndintrf.h"
#include "state.h"
#include "streams.h"
#include "timer.h"

// The sound core's update period.
static constexpr attoseconds_t HOUSEKEEPING_ATTOSECONDS = ATTOS_PER_SECOND / 50;

/***************************************************************************
    SCRIPTED SOUND MACHINE
***************************************************************************/

sound_harness::sound_harness(int machine_samplerate)
{
	tm.machine.samplerate = machine_samplerate;
}

sound_harness::~sound_harness()
{
	stop();
}

int sound_harness::add_chip(int type, int clock, const void *config)
{
	chip_entry entry;
	entry.type = type;
	entry.clock = clock;
	entry.config = config;
	entry.tag = 0;
	m_chips.push_back(entry);
	return int(m_chips.size()) - 1;
}

void sound_harness::start(bool reset)
{
	tm.start_core();
	m_started = true;

	streams_init(&tm.machine, HOUSEKEEPING_ATTOSECONDS);
	sndintrf_init();

	for (size_t sndnum = 0; sndnum < m_chips.size(); sndnum++)
	{
		chip_entry &chip = m_chips[sndnum];
		streams_set_tag(&tm.machine, &chip.tag);
		if (sndintrf_init_sound(int(sndnum), chip.type, chip.clock, chip.config) != 0)
			ADD_FAILURE() << "sound chip " << sndnum << " (type " << chip.type << ") did not start";

		stream *str;
		for (int index = 0; (str = stream_find_by_tag(&chip.tag, index)) != nullptr; index++)
		{
			chip.streams.push_back(str);
			for (int output = 0; output < stream_get_outputs(str); output++)
			{
				chip.collected.emplace_back();
				chip.taken.push_back(0);
			}
		}
	}
	streams_set_tag(&tm.machine, nullptr);

	m_next_update = { 0, HOUSEKEEPING_ATTOSECONDS };
	if (reset)
		reset_chips();
}

void sound_harness::reset_chips()
{
	for (size_t sndnum = 0; sndnum < m_chips.size(); sndnum++)
		sndnum_reset(int(sndnum));
}

void sound_harness::stop()
{
	if (!m_started)
		return;
	m_started = false;
	for (size_t sndnum = 0; sndnum < m_chips.size(); sndnum++)
		sndintrf_exit_sound(int(sndnum));
	tm.stop();
}

attotime sound_harness::now() const
{
	return timer_get_time();
}

attotime sound_harness::time_of_sample(int chip, int64_t n) const
{
	int rate = sample_rate(chip);
	attoseconds_t per_sample = ATTOS_PER_SECOND / rate;
	attotime when = { int32_t(n / rate), attoseconds_t(n % rate) * per_sample };
	return when;
}

void sound_harness::collect()
{
	for (chip_entry &chip : m_chips)
	{
		size_t flat = 0;
		for (stream *str : chip.streams)
			for (int output = 0; output < stream_get_outputs(str); output++, flat++)
			{
				int count;
				const stream_sample_t *buffer = stream_get_output_since_last_update(str, output, &count);
				if (count > chip.taken[flat])
					chip.collected[flat].insert(chip.collected[flat].end(), buffer + chip.taken[flat], buffer + count);
				chip.taken[flat] = count;
			}
	}
}

void sound_harness::housekeeping()
{
	collect();
	streams_update(&tm.machine);
	for (chip_entry &chip : m_chips)
		std::fill(chip.taken.begin(), chip.taken.end(), 0);
}

void sound_harness::run_until(attotime when)
{
	while (attotime_compare(now(), when) < 0)
	{
		bool boundary = attotime_compare(m_next_update, when) <= 0;
		timer_advance_to(boundary ? m_next_update : when);
		if (boundary)
		{
			housekeeping();
			attotime period = { 0, HOUSEKEEPING_ATTOSECONDS };
			m_next_update = attotime_add(m_next_update, period);
		}
	}
	collect();
}

void sound_harness::run_to_sample(int64_t n, int chip)
{
	run_until(time_of_sample(chip, n));
}

void sound_harness::run_samples(int64_t n, int chip)
{
	int rate = sample_rate(chip);
	attotime t = now();
	int64_t position = int64_t(t.seconds) * rate + t.attoseconds / (ATTOS_PER_SECOND / rate);
	run_to_sample(position + n, chip);
}

void sound_harness::play(const std::vector<step> &script, int chip)
{
	for (const step &s : script)
	{
		run_to_sample(s.sample, chip);
		if (s.handler != nullptr)
			s.handler(s.offset, s.data);
		if (s.action)
			s.action();
	}
}

const std::vector<int32_t> &sound_harness::output(int chip, int output)
{
	return m_chips.at(size_t(chip)).collected.at(size_t(output));
}

int sound_harness::output_count(int chip) const
{
	return int(m_chips.at(size_t(chip)).collected.size());
}

stream *sound_harness::chip_stream(int chip, int index) const
{
	const chip_entry &entry = m_chips.at(size_t(chip));
	return (size_t(index) < entry.streams.size()) ? entry.streams[size_t(index)] : nullptr;
}

int sound_harness::sample_rate(int chip, int index) const
{
	stream *str = chip_stream(chip, index);
	return (str != nullptr) ? str->sample_rate : 0;
}

void *sound_harness::token(int chip) const
{
	return sndnum_token(chip);
}

void sound_harness::clear_output()
{
	for (chip_entry &chip : m_chips)
		for (std::vector<int32_t> &samples : chip.collected)
			samples.clear();
}

bool sound_harness::save_state(const std::string &path)
{
	fileio_file *file = nullptr;
	if (fileio_open(nullptr, path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file) != FILERR_NONE)
		return false;
	if (state_save_begin_save(file) != 0)
	{
		fileio_close(file);
		return false;
	}
	state_save_tag_push(0);
	state_save_write_tag();
	state_save_tag_pop();
	state_save_end_save();
	fileio_close(file);
	return true;
}

bool sound_harness::load_state(const std::string &path)
{
	collect();
	fileio_file *file = nullptr;
	if (fileio_open(nullptr, path.c_str(), OPEN_FLAG_READ, &file) != FILERR_NONE)
		return false;
	if (state_save_begin_load(file) != 0)
	{
		fileio_close(file);
		return false;
	}
	state_save_tag_push(0);
	state_save_read_tag();
	state_save_tag_pop();
	state_save_end_load();
	fileio_close(file);

	// the loaded time decides where the next update falls; the streams start over from it
	attotime t = now();
	attotime period = { 0, HOUSEKEEPING_ATTOSECONDS };
	m_next_update = { t.seconds, (t.attoseconds / HOUSEKEEPING_ATTOSECONDS) * HOUSEKEEPING_ATTOSECONDS };
	while (attotime_compare(m_next_update, t) <= 0)
		m_next_update = attotime_add(m_next_update, period);
	for (chip_entry &chip : m_chips)
		std::fill(chip.taken.begin(), chip.taken.end(), 0);
	return true;
}

/***************************************************************************
    SIGNAL ANALYSIS
***************************************************************************/

static size_t clamp_end(const std::vector<int32_t> &signal, size_t end)
{
	return std::min(end, signal.size());
}

signal_range measure_range(const std::vector<int32_t> &signal, size_t begin, size_t end)
{
	end = clamp_end(signal, end);
	signal_range range = { 0, 0, 0.0 };
	if (begin >= end)
		return range;

	range.min = range.max = signal[begin];
	double sum = 0;
	for (size_t i = begin; i < end; i++)
	{
		range.min = std::min(range.min, signal[i]);
		range.max = std::max(range.max, signal[i]);
		sum += signal[i];
	}
	range.mean = sum / double(end - begin);
	return range;
}

std::vector<size_t> rising_crossings(const std::vector<int32_t> &signal, int32_t threshold, size_t begin, size_t end)
{
	end = clamp_end(signal, end);
	std::vector<size_t> result;
	for (size_t i = begin + 1; i < end; i++)
		if (signal[i - 1] < threshold && signal[i] >= threshold)
			result.push_back(i);
	return result;
}

double measure_period(const std::vector<int32_t> &signal, size_t begin, size_t end)
{
	signal_range range = measure_range(signal, begin, end);
	if (range.min == range.max)
		return 0.0;
	// the midpoint, rounded up so that a two-level signal crosses it exactly once per rise
	int32_t threshold = int32_t((int64_t(range.min) + int64_t(range.max) + 1) / 2);
	std::vector<size_t> crossings = rising_crossings(signal, threshold, begin, end);
	if (crossings.size() < 2)
		return 0.0;
	return double(crossings.back() - crossings.front()) / double(crossings.size() - 1);
}

std::vector<signal_run> run_lengths(const std::vector<int32_t> &signal, size_t begin, size_t end)
{
	end = clamp_end(signal, end);
	std::vector<signal_run> runs;
	for (size_t i = begin; i < end; i++)
	{
		if (runs.empty() || runs.back().value != signal[i])
			runs.push_back({ signal[i], 0 });
		runs.back().length++;
	}
	return runs;
}

std::vector<int> read_bits(const std::vector<int32_t> &signal, size_t first, size_t period, size_t count, int32_t threshold)
{
	std::vector<int> bits;
	for (size_t k = 0; k < count; k++)
	{
		size_t pos = first + k * period;
		if (pos >= signal.size())
			break;
		bits.push_back(signal[pos] > threshold ? 1 : 0);
	}
	return bits;
}

std::vector<int32_t> distinct_values(const std::vector<int32_t> &signal, size_t begin, size_t end)
{
	end = clamp_end(signal, end);
	std::vector<int32_t> values;
	if (begin < end)
		values.assign(signal.begin() + ptrdiff_t(begin), signal.begin() + ptrdiff_t(end));
	std::sort(values.begin(), values.end());
	values.erase(std::unique(values.begin(), values.end()), values.end());
	return values;
}

/***************************************************************************
    WAV FILES
***************************************************************************/

static void put_le(std::vector<uint8_t> &out, uint32_t value, int bytes)
{
	for (int i = 0; i < bytes; i++)
		out.push_back(uint8_t(value >> (8 * i)));
}

static uint32_t get_le(const uint8_t *p, int bytes)
{
	uint32_t value = 0;
	for (int i = bytes - 1; i >= 0; i--)
		value = (value << 8) | p[i];
	return value;
}

bool write_wav_mono16(const std::string &path, int sample_rate, const std::vector<int32_t> &samples)
{
	std::vector<uint8_t> data;
	uint32_t data_bytes = uint32_t(samples.size() * 2);
	data.insert(data.end(), { 'R', 'I', 'F', 'F' });
	put_le(data, 36 + data_bytes, 4);
	data.insert(data.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
	put_le(data, 16, 4);
	put_le(data, 1, 2);                        // PCM
	put_le(data, 1, 2);                        // mono
	put_le(data, uint32_t(sample_rate), 4);
	put_le(data, uint32_t(sample_rate) * 2, 4);
	put_le(data, 2, 2);
	put_le(data, 16, 2);
	data.insert(data.end(), { 'd', 'a', 't', 'a' });
	put_le(data, data_bytes, 4);
	for (int32_t sample : samples)
		put_le(data, uint32_t(uint16_t(int16_t(std::clamp(sample, -32768, 32767)))), 2);

	FILE *file = fopen(path.c_str(), "wb");
	if (file == nullptr)
		return false;
	bool ok = fwrite(data.data(), 1, data.size(), file) == data.size();
	return (fclose(file) == 0) && ok;
}

bool read_wav16(const std::string &path, int *sample_rate, int *channels, std::vector<int32_t> &samples)
{
	FILE *file = fopen(path.c_str(), "rb");
	if (file == nullptr)
		return false;
	std::vector<uint8_t> data;
	uint8_t buffer[4096];
	size_t got;
	while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
		data.insert(data.end(), buffer, buffer + got);
	fclose(file);

	if (data.size() < 12 || memcmp(data.data(), "RIFF", 4) != 0 || memcmp(data.data() + 8, "WAVE", 4) != 0)
		return false;

	bool have_format = false;
	size_t pos = 12;
	while (pos + 8 <= data.size())
	{
		uint32_t length = get_le(&data[pos + 4], 4);
		size_t body = pos + 8;
		size_t available = std::min<size_t>(length, data.size() - body);
		if (memcmp(&data[pos], "fmt ", 4) == 0 && available >= 16)
		{
			if (get_le(&data[body], 2) != 1 || get_le(&data[body + 14], 2) != 16)
				return false;
			*channels = int(get_le(&data[body + 2], 2));
			*sample_rate = int(get_le(&data[body + 4], 4));
			have_format = true;
		}
		else if (memcmp(&data[pos], "data", 4) == 0 && have_format)
		{
			samples.clear();
			for (size_t i = 0; i + 1 < available; i += 2)
				samples.push_back(int16_t(uint16_t(get_le(&data[body + i], 2))));
			return true;
		}
		pos = body + length + (length & 1);
	}
	return false;
}

/***************************************************************************
    SAVE-STATE ITEMS
***************************************************************************/

// Keys are "tag/module/instance/item" with tag and instance in hex.
static bool split_key(const char *key, std::string *module, int *instance, std::string *name)
{
	const char *first = strchr(key, '/');
	if (first == nullptr)
		return false;
	const char *second = strchr(first + 1, '/');
	if (second == nullptr)
		return false;
	const char *third = strchr(second + 1, '/');
	if (third == nullptr)
		return false;
	module->assign(first + 1, second);
	*instance = int(strtol(std::string(second + 1, third).c_str(), nullptr, 16));
	name->assign(third + 1);
	return true;
}

std::string saved_item_key(int instance, const char *name)
{
	return std::to_string(instance) + "/" + name;
}

saved_item_map saved_items(const char *module)
{
	saved_item_map items;
	const char *key;
	uint8_t size;
	uint32_t count;
	for (int index = 0; state_save_item_at(index, &key, nullptr, &size, &count); index++)
	{
		std::string item_module, name;
		int instance;
		if (split_key(key, &item_module, &instance, &name) && item_module == module)
			items[saved_item_key(instance, name.c_str())] = { size, count };
	}
	return items;
}

void *saved_item_data(const char *module, int instance, const char *name)
{
	const char *key;
	void *data;
	for (int index = 0; state_save_item_at(index, &key, &data, nullptr, nullptr); index++)
	{
		std::string item_module, item_name;
		int item_instance;
		if (split_key(key, &item_module, &item_instance, &item_name) && item_module == module && item_instance == instance && item_name == name)
			return data;
	}
	return nullptr;
}
