// A tone chip of the tests' own, reached through its info function like every chip.
// It renders a known pattern per output (a function of the absolute sample number),
// adds its first input when it has inputs, and records what it was given.
//
// Two types are attached, in place of whatever the table has for them: TESTCHIP, and
// TESTCHIP_ALIAS, which is indexed under TESTCHIP the way a family of chips shares one
// index sequence.
#pragma once

#include <cstdint>
#include <vector>

#include "sndintrf.h"
#include "streams.h"

constexpr int TESTCHIP = SOUND_AY8910;
constexpr int TESTCHIP_ALIAS = SOUND_AY8912;

struct testchip_config
{
	int inputs;               // stream inputs; output = pattern + input 0
	int outputs;              // stream outputs (0: no stream, so no state registered)
	int sample_rate;          // 0: the machine's sample rate
	int32_t scale;            // pattern amplitude multiplier; 0: no pattern
	int32_t constant;         // when nonzero, every output sample is this (plus input 0)
	bool fail_start;          // start returns no token
	bool register_early;      // registers its token and looks itself up inside start
};

// What one started chip saw; records are kept in start order.
struct testchip_record
{
	int index;
	int clock;
	const testchip_config *config;
	stream *channel;
	int64_t produced;                  // samples rendered so far per output
	int resets;
	int stops;
	int64_t last_set_info;
	void *early_lookup;                // sndti_token inside start, with register_early
	std::vector<int32_t> input0;       // every sample received on input 0
	std::vector<int> call_sizes;       // samples asked of each update callback
};

extern std::vector<testchip_record> testchip_records;

// The pattern: values between -1000 and 1000 times the scale, different per output.
inline int32_t testchip_pattern(const testchip_config *config, int output, int64_t sample)
{
	if (config->constant != 0)
		return config->constant;
	return int32_t(((sample * 37 + output * 500) % 2001) - 1000) * config->scale;
}

void testchip_attach();
void testchip_detach();
