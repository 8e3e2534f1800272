// SN76496 family: latch and data bytes, tone periods and attenuation levels measured on
// the rendered samples, the clamp of four full channels, white and periodic noise bit
// for bit for every type's shift register, the noise rate that follows channel 2, the
// restart of the noise pattern, and the save-state items with a save/load round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sndintrf.h"
#include "sound/sn76496.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 4000000;   // 250 kHz stream

const int32_t VOLUME_TABLE[16] =
{
	10922, 8675, 6891, 5473, 4348, 3453, 2743, 2179, 1731, 1374, 1092, 867, 689, 547, 434, 0
};

void sn(uint8_t data)
{
	SN76496_0_w(0, data);
}

// Tone period N of channel c: a latch byte with the low 4 bits, a data byte with the rest.
void tone(int c, int n)
{
	sn(uint8_t(0x80 | (c << 5) | (n & 0x0f)));
	sn(uint8_t((n >> 4) & 0x3f));
}

void attenuation(int c, int att)
{
	sn(uint8_t(0x90 | (c << 5) | att));
}

int32_t saved_int(const char *name, int index = 0)
{
	return static_cast<int32_t *>(saved_item_data("sn76496", 0, name))[index];
}

class SN76496 : public ::testing::Test
{
protected:
	void start(int type = SOUND_SN76496)
	{
		h.add_chip(type, CLOCK);
		h.start();
	}

	const std::vector<int32_t> &out() { return h.output(0, 0); }

	sound_harness h;
};

TEST_F(SN76496, FamilyTypesShareOneIndexSpace)
{
	struct type_case { int type; const char *name; };
	static const type_case types[] =
	{
		{ SOUND_SN76489, "SN76489" }, { SOUND_SN76489A, "SN76489A" }, { SOUND_SN76494, "SN76494" },
		{ SOUND_SN76496, "SN76496" }, { SOUND_GG_PSG, "Game Gear PSG" }, { SOUND_SMSIII_PSG, "SMSIII PSG" },
	};
	sndintrf_init();
	for (const type_case &tc : types)
	{
		SCOPED_TRACE(tc.name);
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_NAME), tc.name);
		EXPECT_EQ(sndtype_get_info_int(tc.type, SNDINFO_INT_ALIAS), SOUND_SN76496);
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_FAMILY), "TI PSG");
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_VERSION), "1.1");
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_FILE), "src/emu/sound/sn76496");
		EXPECT_EQ(sndtype_get_info_fct(tc.type, SNDINFO_PTR_RESET), nullptr);
		EXPECT_EQ(sndtype_get_info_fct(tc.type, SNDINFO_PTR_STOP), nullptr);
	}

	h.add_chip(SOUND_SN76489, CLOCK);
	h.add_chip(SOUND_GG_PSG, CLOCK);
	h.start();
	EXPECT_EQ(sndti_token(SOUND_SN76496, 1), h.token(1));
	SN76496_1_w(0, 0x90);
	SN76496_1_w(0, 0x8f);
	SN76496_1_w(0, 0x3f);
	h.run_samples(2000);
	EXPECT_EQ(measure_range(h.output(1, 0)).max, VOLUME_TABLE[0]);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
}

TEST_F(SN76496, SilentBeforeAnyWrite)
{
	start();
	h.run_samples(5000);
	EXPECT_EQ(distinct_values(out()), (std::vector<int32_t>{ 0 }));
	for (int r = 0; r < 8; r++)
		EXPECT_EQ(saved_int("chip->Register", r), (r & 1) ? 15 : 0) << r;
	EXPECT_EQ(saved_int("chip->RNG"), 0x4000);
}

// The register file after command bytes: a latch byte sets the low 4 bits of its
// register, a data byte the upper 6 of a tone period or the whole of the others.
TEST_F(SN76496, LatchAndDataBytes)
{
	struct command_case { const char *what; std::vector<uint8_t> bytes; int reg; int value; int last; };
	static const command_case cases[] =
	{
		{ "tone latch only", { 0x8a }, 0, 0x00a, 0 },
		{ "tone latch and data", { 0x85, 0x3f }, 0, 0x3f5, 0 },
		{ "tone data keeps the low bits", { 0xa1, 0x12, 0x7f }, 2, 0x3f1, 2 },
		{ "second data byte replaces the upper bits", { 0xc3, 0x01, 0x02 }, 4, 0x023, 4 },
		{ "attenuation latch", { 0xb4 }, 3, 4, 3 },
		{ "attenuation data after latch", { 0xb4, 0x09 }, 3, 9, 3 },
		{ "noise latch", { 0xe5 }, 6, 5, 6 },
		{ "noise data", { 0xe5, 0x02 }, 6, 2, 6 },
	};

	for (const command_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		sound_harness bench;
		bench.add_chip(SOUND_SN76496, CLOCK);
		bench.start();
		for (uint8_t byte : tc.bytes)
			sn(byte);
		EXPECT_EQ(saved_int("chip->Register", tc.reg), tc.value);
		EXPECT_EQ(saved_int("chip->LastRegister"), tc.last);
	}
}

// Tone channels toggle every N samples: a period of 2 N samples.
TEST_F(SN76496, TonePeriods)
{
	struct tone_case { int channel; int n; double period; };
	static const tone_case cases[] =
	{
		{ 0, 1, 2 }, { 0, 0, 2 }, { 1, 2, 4 }, { 2, 100, 200 }, { 0, 0x3ff, 2 * 0x3ff }, { 1, 0x155, 2 * 0x155 },
	};
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << "channel " << tc.channel << " period " << tc.n);
		sound_harness bench;
		bench.add_chip(SOUND_SN76496, CLOCK);
		bench.start();
		attenuation(tc.channel, 0);
		tone(tc.channel, tc.n);
		bench.run_samples(int64_t(tc.period) * 10 + 2);
		EXPECT_DOUBLE_EQ(measure_period(bench.output(0, 0)), tc.period);
		EXPECT_EQ(distinct_values(bench.output(0, 0)), (std::vector<int32_t>{ 0, VOLUME_TABLE[0] }));
	}
}

TEST_F(SN76496, AttenuationLevels)
{
	start();
	tone(1, 0x3ff);
	for (int att = 0; att < 16; att++)
	{
		attenuation(1, att);
		h.clear_output();
		h.run_samples(20);
		EXPECT_EQ(measure_range(out()).max, VOLUME_TABLE[att]) << att;
	}
	EXPECT_EQ(saved_int("chip->Volume", 1), 0);
}

TEST_F(SN76496, FourFullChannelsClampAtFullScale)
{
	start();
	for (int c = 0; c < 4; c++)
		attenuation(c, 0);
	for (int c = 0; c < 3; c++)
		tone(c, 1);
	sn(0xe4);                        // white noise, 32 samples per shift
	h.run_samples(20000);
	std::vector<int32_t> values = distinct_values(out());
	EXPECT_EQ(values, (std::vector<int32_t>{ 0, 10922, 3 * 10922, 32767 }));
}

// The noise register after each shift, from the type's feedback mask, taps and inversion.
std::vector<int> noise_model(int mask, int taps, int invert, bool white, int count)
{
	std::vector<int> bits;
	int rng = mask;
	bits.push_back(rng & 1);         // the output set by the control write
	for (int k = 1; k < count; k++)
	{
		if (white)
		{
			int t = rng & taps;
			rng = (rng >> 1) | ((t != 0 && t != taps) ? mask : 0);
			bits.push_back((rng & 1) ^ invert);
		}
		else
		{
			rng = (rng >> 1) | ((rng & 1) ? mask : 0);
			bits.push_back(rng & 1);
		}
	}
	return bits;
}

struct noise_type
{
	int type;
	int mask;
	int taps;
	int invert;
};

const noise_type NOISE_TYPES[] =
{
	{ SOUND_SN76489, 0x4000, 0x03, 1 },
	{ SOUND_SN76489A, 0x8000, 0x06, 0 },
	{ SOUND_SN76494, 0x8000, 0x06, 0 },
	{ SOUND_SN76496, 0x8000, 0x06, 0 },
	{ SOUND_GG_PSG, 0x8000, 0x09, 0 },
	{ SOUND_SMSIII_PSG, 0x8000, 0x09, 0 },
};

// The first shift ends sample 0 (the counter starts one sample long); then one every
// 32, 64 or 128 samples.
TEST_F(SN76496, NoiseSequencesBitForBit)
{
	for (const noise_type &nt : NOISE_TYPES)
		for (int mode : { 0, 4 })
			for (int rate : { 0, 1, 2 })
			{
				SCOPED_TRACE(testing::Message() << "type " << nt.type << " mode " << mode << " rate " << rate);
				sound_harness bench;
				bench.add_chip(nt.type, CLOCK);
				bench.start();
				attenuation(3, 0);
				sn(uint8_t(0xe0 | mode | rate));
				size_t spacing = size_t(32) << rate;
				const int count = 300;
				bench.run_samples(int64_t(spacing) * count + 1);
				const std::vector<int32_t> &noise = bench.output(0, 0);
				std::vector<int> expected = noise_model(nt.mask, nt.taps, nt.invert, mode != 0, count + 1);
				std::vector<int> bits = read_bits(noise, 1 + spacing / 2, spacing, size_t(count), 5000);
				EXPECT_EQ(noise[0] > 5000, expected[0] == 1);
				EXPECT_EQ(bits, std::vector<int>(expected.begin() + 1, expected.end()));
				EXPECT_EQ(distinct_values(noise), (std::vector<int32_t>{ 0, VOLUME_TABLE[0] }));
			}
}

// Periodic noise: one high shift per register length (15 or 16 shifts).
TEST_F(SN76496, PeriodicNoiseIsOnePulsePerRotation)
{
	for (const noise_type &nt : { NOISE_TYPES[0], NOISE_TYPES[3] })
	{
		sound_harness bench;
		bench.add_chip(nt.type, CLOCK);
		bench.start();
		attenuation(3, 0);
		sn(0xe0);
		bench.run_samples(32 * 16 * 15 + 1);
		std::vector<signal_run> runs = run_lengths(bench.output(0, 0), 1);
		size_t length = (nt.mask == 0x4000) ? 15 : 16;
		size_t highs = 0;
		for (size_t i = 0; i + 1 < runs.size(); i++)
			if (runs[i].value != 0)
			{
				highs++;
				EXPECT_EQ(runs[i].length, 32u);
				if (i + 1 < runs.size() - 1)
				{
					EXPECT_EQ(runs[i + 1].length, 32 * (length - 1));
				}
			}
		EXPECT_GE(highs, 14u);
	}
}

TEST_F(SN76496, NoiseRateThreeFollowsChannelTwo)
{
	start();
	attenuation(3, 0);
	tone(2, 5);                      // channel 2 silent, but its period counts
	sn(0xe7);                        // white noise at twice channel 2's period: 10 samples
	h.run_samples(20000);
	std::vector<signal_run> runs = run_lengths(out(), 1);
	for (size_t i = 0; i + 1 < runs.size(); i++)
		ASSERT_EQ(runs[i].length % 10, 0u) << i;

	// a new channel 2 period changes the noise rate too
	tone(2, 9);
	h.clear_output();
	h.run_samples(40000);
	runs = run_lengths(out());
	ASSERT_GT(runs.size(), 100u);
	for (size_t i = 1; i + 1 < runs.size(); i++)
		ASSERT_EQ(runs[i].length % 18, 0u) << i;
}

TEST_F(SN76496, RewritingNoiseControlRestartsThePattern)
{
	start();
	attenuation(3, 0);
	sn(0xe4);
	h.run_to_sample(32 * 40 + 1);    // just after a shift
	h.clear_output();
	sn(0xe4);                        // the same value again
	h.run_samples(32 * 200);
	std::vector<int> expected = noise_model(0x8000, 0x06, 0, true, 200);
	EXPECT_EQ(read_bits(out(), 16, 32, 200, 5000), expected);
}

/***************************************************************************
    SAVE STATES
***************************************************************************/

TEST_F(SN76496, RegistersItsState)
{
	h.add_chip(SOUND_SN76496, CLOCK);
	h.add_chip(SOUND_SN76489, CLOCK);
	h.start();
	saved_item_map items = saved_items("sn76496");
	EXPECT_EQ(items.size(), 2 * 8u);
	for (int instance : { 0, 1 })
	{
		EXPECT_EQ(items[saved_item_key(instance, "chip->Register")], (saved_item_shape{ 4, 8 }));
		EXPECT_EQ(items[saved_item_key(instance, "chip->LastRegister")], (saved_item_shape{ 4, 1 }));
		EXPECT_EQ(items[saved_item_key(instance, "chip->Volume")], (saved_item_shape{ 4, 4 }));
		EXPECT_EQ(items[saved_item_key(instance, "chip->RNG")], (saved_item_shape{ 4, 1 }));
		EXPECT_EQ(items[saved_item_key(instance, "chip->NoiseMode")], (saved_item_shape{ 4, 1 }));
		EXPECT_EQ(items[saved_item_key(instance, "chip->Period")], (saved_item_shape{ 4, 4 }));
		EXPECT_EQ(items[saved_item_key(instance, "chip->Count")], (saved_item_shape{ 4, 4 }));
		EXPECT_EQ(items[saved_item_key(instance, "chip->Output")], (saved_item_shape{ 4, 4 }));
	}
}

TEST_F(SN76496, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("sn76496");
	start();
	for (int c = 0; c < 4; c++)
		attenuation(c, c * 3);
	tone(0, 77);
	tone(1, 301);
	tone(2, 13);
	sn(0xe7);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("sn.sta")));
	h.clear_output();
	h.run_samples(30000);
	std::vector<int32_t> first = out();

	sn(0xe0);
	tone(0, 1);
	attenuation(1, 15);
	h.run_samples(123);
	ASSERT_TRUE(h.load_state(dir.file("sn.sta")));
	h.clear_output();
	h.run_samples(30000);
	EXPECT_EQ(out(), first);
}

TEST_F(SN76496, LoadedPeriodsAreMadeValid)
{
	temp_dir dir("sn76496");
	start();
	attenuation(0, 0);
	int32_t *period = static_cast<int32_t *>(saved_item_data("sn76496", 0, "chip->Period"));
	period[0] = 0;
	period[3] = -5;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(period[0], 0x10000);
	EXPECT_EQ(period[3], 0x10000);
	h.run_samples(1000);
	EXPECT_EQ(out().size(), 1000u);
}

} // namespace
