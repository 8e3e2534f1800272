// Helpers shared by the sample-chip tests: a saved item by name, a ROM region filled
// from a vector, and a save/load round trip that compares what is rendered afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "soundharness.h"
#include "tempdir.h"

template <typename T>
T &pcm_item(const char *module, const char *name, int instance = 0)
{
	void *data = saved_item_data(module, instance, name);
	EXPECT_NE(data, nullptr) << module << " " << name;
	return *static_cast<T *>(data);
}

inline uint8_t *pcm_region(sound_harness &h, int region, const std::vector<uint8_t> &rom)
{
	uint8_t *base = h.tm.add_region(region, uint32_t(rom.size()));
	std::copy(rom.begin(), rom.end(), base);
	return base;
}

// Saves at the next 20 ms boundary, renders `samples` of every output, loads and
// renders again: both renderings must be equal and not all silent.
inline void pcm_round_trip(sound_harness &h, const char *name, int64_t samples, int chip = 0)
{
	temp_dir dir(name);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("s.sta")));
	h.clear_output();
	h.run_samples(samples, chip);
	std::vector<std::vector<int32_t>> first;
	bool sound = false;
	for (int o = 0; o < h.output_count(chip); o++)
	{
		first.push_back(h.output(chip, o));
		sound = sound || std::any_of(first.back().begin(), first.back().end(), [](int32_t v) { return v != 0; });
	}
	EXPECT_TRUE(sound) << "nothing rendered after the save";
	ASSERT_TRUE(h.load_state(dir.file("s.sta")));
	h.clear_output();
	h.run_samples(samples, chip);
	for (int o = 0; o < h.output_count(chip); o++)
		EXPECT_EQ(h.output(chip, o), first[size_t(o)]) << "output " << o;
}
