// Namco waveform sound generators: internal clock and fraction bits, waveform decoding
// by wave size, the register layouts of every handler (3-voice nibbles, 8-voice stereo
// bytes, one voice by divisor, 15XX, CUS30 with its wave RAM), periods and levels
// measured on the rendered samples, the CUS30 noise voice bit for bit, sound enables,
// and the save-state items with a save/load round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kivo.h"
#include "sndintrf.h"
#include "sound/namco.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

uint8_t regs[0x400];
uint8_t wave_ram[0x400];

// The decoded sample of a nibble at a volume for a voice count.
int32_t decoded(int nibble, int volume, int voices)
{
	return (nibble - 8) * 256 * volume / voices;
}

// Voice 0 of the 3-voice layout: frequency nibbles 16-20, volume 21, waveform 5.
void pacman_voice0(uint32_t frequency, int volume, int waveform)
{
	for (int i = 0; i < 5; i++)
		pacman_sound_w(offs_t(0x10 + i), uint8_t((frequency >> (4 * i)) & 0x0f));
	pacman_sound_w(0x15, uint8_t(volume));
	pacman_sound_w(0x05, uint8_t(waveform));
}

class Namco : public ::testing::Test
{
protected:
	void SetUp() override
	{
		memset(regs, 0, sizeof(regs));
		memset(wave_ram, 0, sizeof(wave_ram));
		namco_register_ram = regs;
		namco_wave_ram = nullptr;
	}

	void TearDown() override
	{
		h.stop();
		namco_register_ram = nullptr;
		namco_wave_ram = nullptr;
	}

	// A wave PROM in a sound region: byte i of waveform w.
	uint8_t *add_prom()
	{
		uint8_t *prom = h.tm.add_region(REGION_SOUND1, 256);
		return prom;
	}

	void start(int type, int clock, const namco_wsg_config *config)
	{
		h.add_chip(type, clock, config);
		h.start();
	}

	sound_harness h;
};

TEST_F(Namco, TypesAndInfo)
{
	struct type_case { int type; const char *name; };
	static const type_case types[] = { { SOUND_NAMCO, "Namco" }, { SOUND_NAMCO_15XX, "Namco 15XX" }, { SOUND_NAMCO_CUS30, "Namco CUS30" } };
	sndintrf_init();
	for (const type_case &tc : types)
	{
		SCOPED_TRACE(tc.name);
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_NAME), tc.name);
		EXPECT_EQ(sndtype_get_info_int(tc.type, SNDINFO_INT_ALIAS), 0);
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_FAMILY), "Namco custom");
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_VERSION), "1.0");
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_FILE), "src/emu/sound/namco");
		EXPECT_NE(sndtype_get_info_fct(tc.type, SNDINFO_PTR_START), nullptr);
		EXPECT_EQ(sndtype_get_info_fct(tc.type, SNDINFO_PTR_STOP), nullptr);
		EXPECT_EQ(sndtype_get_info_fct(tc.type, SNDINFO_PTR_RESET), nullptr);
	}
}

// The chip clock doubles up to 192 kHz or more; each doubling adds a fraction bit.
TEST_F(Namco, InternalClockAndFractionBits)
{
	struct clock_case { int clock; int bits; int rate; };
	static const clock_case cases[] =
	{
		{ 96000, 16, 192000 }, { 192000, 15, 192000 }, { 3072000, 15, 3072000 }, { 24000, 18, 192000 }, { 100000, 16, 200000 },
	};
	static const namco_wsg_config config = { 3, -1, 0 };
	for (const clock_case &tc : cases)
	{
		SCOPED_TRACE(tc.clock);
		sound_harness bench;
		bench.add_chip(SOUND_NAMCO, tc.clock, &config);
		bench.start();
		EXPECT_EQ(bench.sample_rate(0), tc.rate);
		char line[128];
		snprintf(line, sizeof(line), "Namco: freq fractional bits = %d: internal freq = %d, output freq = %d\n", tc.bits, tc.rate, tc.rate);
		EXPECT_NE(bench.tm.log.find(line), std::string::npos) << bench.tm.log;
	}
}

// One waveform position per sample plays the decoded table as it is.
TEST_F(Namco, WaveformDecodingByWaveSize)
{
	struct decode_case { const char *what; int voices; bool region; bool both_nibbles; };
	static const decode_case cases[] =
	{
		{ "3 voices, wave RAM: low nibbles", 3, false, false },
		{ "8 voices, wave RAM: both nibbles", 8, false, true },
		{ "8 voices, wave PROM: low nibbles", 8, true, false },
		{ "1 voice, wave RAM: both nibbles", 1, false, true },
	};

	for (const decode_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		memset(regs, 0, sizeof(regs));
		sound_harness bench;
		uint8_t data[256];
		for (int i = 0; i < 256; i++)
			data[i] = uint8_t((i * 7 + 3) ^ (i >> 3));
		if (tc.region)
			memcpy(bench.tm.add_region(REGION_SOUND1, 256), data, 256);
		else
		{
			memcpy(wave_ram, data, 256);
			namco_wave_ram = wave_ram;
		}
		namco_wsg_config config = { tc.voices, tc.region ? int(REGION_SOUND1) : -1, 0 };
		bench.add_chip(SOUND_NAMCO_15XX, 192000, &config);   // 15 fraction bits
		bench.start();

		const int waveform = 5, volume = 13;
		namco_15xx_w(3, volume);
		namco_15xx_w(4, 0x00);
		namco_15xx_w(5, 0x80);           // 0x8000: one position per sample
		namco_15xx_w(6, uint8_t(waveform << 4));
		bench.run_samples(96);

		const std::vector<int32_t> &out = bench.output(0, 0);
		for (int i = 0; i < 96; i++)
		{
			int position = waveform * 32 + i % 32;
			int nibble = tc.both_nibbles ? ((position & 1) ? data[position / 2] & 15 : data[position / 2] >> 4) : data[position] & 15;
			ASSERT_EQ(out[size_t(i)], decoded(nibble, volume, tc.voices)) << i;
		}
	}
}

// A square waveform: 16 positions high, 16 low. The period is 32 << fraction bits / f.
TEST_F(Namco, ThreeVoiceLayoutPeriodsAndLevels)
{
	uint8_t *prom = add_prom();
	for (int i = 0; i < 256; i++)
		prom[i] = ((i & 31) < 16) ? 0xff : 0xf0;   // high nibbles are ignored
	static const namco_wsg_config config = { 3, REGION_SOUND1, 0 };
	start(SOUND_NAMCO, 96000, &config);            // 16 fraction bits

	struct period_case { uint32_t frequency; double period; };
	static const period_case periods[] = { { 0x10000, 32 }, { 0x8000, 64 }, { 0x1000, 512 }, { 0x3000, 32.0 * 65536 / 0x3000 }, { 0xfffff, 32.0 * 65536 / 0xfffff } };
	for (const period_case &tc : periods)
	{
		SCOPED_TRACE(tc.frequency);
		pacman_voice0(tc.frequency, 15, 0);
		h.clear_output();
		h.run_samples(int64_t(tc.period * 40) + 64);
		EXPECT_NEAR(measure_period(h.output(0, 0)), tc.period, tc.period < 8 ? 0.5 : 0.02 * tc.period);
	}

	pacman_voice0(0x10000, 15, 0);
	for (int volume = 1; volume < 16; volume++)
	{
		pacman_sound_w(0x15, uint8_t(volume));
		h.clear_output();
		h.run_samples(64);
		signal_range range = measure_range(h.output(0, 0));
		EXPECT_EQ(range.max, decoded(15, volume, 3)) << volume;
		EXPECT_EQ(range.min, decoded(0, volume, 3)) << volume;
	}
	pacman_sound_w(0x15, 0);
	h.clear_output();
	h.run_samples(64);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(Namco, ThreeVoiceLayoutRegisters)
{
	uint8_t *prom = add_prom();
	for (int i = 0; i < 256; i++)
		prom[i] = uint8_t(i >> 5) + 8;             // waveform w is the constant w + 8
	static const namco_wsg_config config = { 3, REGION_SOUND1, 0 };
	start(SOUND_NAMCO, 192000, &config);           // 15 fraction bits

	// offsets 0-4 and other unused ones are stored, masked to a nibble, and change nothing
	for (offs_t offset : { 0u, 1u, 2u, 3u, 4u, 6u, 14u })
		pacman_sound_w(offset, 0xf7);
	EXPECT_EQ(regs[0], 0x07);
	EXPECT_EQ(regs[14], 0x07);

	// voice 1: frequency bits 4-19 at 22-25, volume 26, waveform 10
	pacman_sound_w(0x16, 0x8);
	pacman_sound_w(0x1a, 6);
	pacman_sound_w(0x0a, 3);
	// voice 2: bits 4-19 at 27-30, volume 31, waveform 15
	pacman_sound_w(0x1b, 0x4);
	pacman_sound_w(0x1f, 9);
	pacman_sound_w(0x0f, 0xf);                     // waveform select keeps 3 bits: 7
	h.run_samples(64);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ decoded(11, 6, 3) + decoded(15, 9, 3) }));

	// a rewrite of the stored value does nothing, even when the voice differs from it
	regs[0x1a] = 2;
	pacman_sound_w(0x1a, 2);
	h.clear_output();
	h.run_samples(8);
	EXPECT_EQ(h.output(0, 0).back(), decoded(11, 6, 3) + decoded(15, 9, 3));
}

TEST_F(Namco, VoicesBeyondTheCountAreNotUpdated)
{
	uint8_t *prom = add_prom();
	memset(prom, 0x0f, 256);
	static const namco_wsg_config config = { 2, REGION_SOUND1, 0 };
	start(SOUND_NAMCO, 192000, &config);
	pacman_sound_w(0x1b, 0x4);                     // voice 2 of a 2-voice chip
	pacman_sound_w(0x1f, 15);
	h.run_samples(64);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	EXPECT_EQ(regs[0x1f], 15);
}

TEST_F(Namco, SoundEnableSilencesTheChip)
{
	uint8_t *prom = add_prom();
	memset(prom, 0x0f, 256);
	static const namco_wsg_config config = { 3, REGION_SOUND1, 0 };
	start(SOUND_NAMCO, 192000, &config);
	pacman_voice0(0x8000, 15, 0);
	h.run_samples(10);
	pacman_sound_enable_w(0, 0);
	h.run_samples(10);
	namco_sound_enable(1);
	h.run_samples(10);
	std::vector<signal_run> runs = run_lengths(h.output(0, 0));
	ASSERT_EQ(runs.size(), 3u);
	EXPECT_EQ(runs[1].value, 0);
	EXPECT_EQ(runs[1].length, 10u);
	EXPECT_EQ(runs[2].value, decoded(15, 15, 3));
}

// Eight stereo voices: left = (front left + rear left) / 2, right likewise, bit 3 of
// the rear byte mutes both.
TEST_F(Namco, EightVoiceStereoLayout)
{
	memset(wave_ram, 0xf0, 256);                   // samples alternate nibble 15 and 0
	namco_wave_ram = wave_ram;
	static const namco_wsg_config config = { 8, -1, 1 };
	start(SOUND_NAMCO, 192000, &config);

	struct volume_case { uint8_t r2; uint8_t r3; uint8_t r23; int left; int right; };
	static const volume_case cases[] =
	{
		{ 0x00, 0xf0, 0xf0, 15, 0 },
		{ 0xf0, 0x0f, 0x00, 0, 15 },
		{ 0x50, 0x84, 0x30, 5, 4 },
		{ 0xf0, 0xff, 0xf8, 0, 0 },
		{ 0x10, 0x11, 0x12, 1, 1 },
	};

	const int voice = 6, p = voice * 4;
	polepos_sound_w(offs_t(p + 0), 0x00);
	polepos_sound_w(offs_t(p + 1), 0x80);          // 0x8000
	for (const volume_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << int(tc.r2) << " " << int(tc.r3) << " " << int(tc.r23));
		polepos_sound_w(offs_t(p + 2), tc.r2);
		polepos_sound_w(offs_t(p + 3), tc.r3);
		polepos_sound_w(offs_t(p + 0x23), tc.r23);
		h.clear_output();
		h.run_samples(64);
		for (int side = 0; side < 2; side++)
		{
			int volume = side ? tc.right : tc.left;
			signal_range range = measure_range(h.output(0, side));
			EXPECT_EQ(range.max, volume ? decoded(15, volume, 8) : 0) << "side " << side;
			EXPECT_EQ(range.min, volume ? decoded(0, volume, 8) : 0) << "side " << side;
		}
	}
}

TEST_F(Namco, FifteenXXLayout)
{
	for (int i = 0; i < 256; i++)
		wave_ram[i] = uint8_t((i / 16) * 0x11);     // waveform w: every sample is nibble w
	namco_wave_ram = wave_ram;
	static const namco_wsg_config config = { 8, -1, 0 };
	start(SOUND_NAMCO_15XX, 192000, &config);

	// voice 3: volume at byte 3, frequency bytes 4-6, waveform in the top of byte 6
	const offs_t base = 3 * 8;
	namco_15xx_w(base + 3, 0xf9);                  // volume keeps 4 bits
	namco_15xx_w(base + 4, 0x00);
	namco_15xx_w(base + 5, 0x10);
	namco_15xx_w(base + 6, 0xf1);                  // waveform 7 (3 bits), frequency bit 16
	h.run_samples(16);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ decoded(7, 9, 8) }));

	namco_15xx_sound_enable(0);
	h.clear_output();
	h.run_samples(16);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(Namco, OneVoiceByDivisor)
{
	for (int i = 0; i < 256; i++)
		wave_ram[i] = ((i & 15) < 8) ? 0xff : 0x00;   // waveform 0: 16 samples high, 16 low
	namco_wave_ram = wave_ram;
	static const namco_wsg_config config = { 1, -1, 0 };
	start(SOUND_NAMCO, 192000, &config);           // 15 fraction bits

	snkwave_w(1, 0x80);                            // divisor 255 until written
	h.run_samples(20000);
	EXPECT_NEAR(measure_period(h.output(0, 0)), 32.0 * 32768 / ((0x80 << 16) / 255), 0.5);

	snkwave_w(0, 0x40);
	snkwave_w(1, 0x20);                            // (0x20 << 16) / 0x40 = 0x8000
	h.clear_output();
	h.run_samples(320);
	EXPECT_DOUBLE_EQ(measure_period(h.output(0, 0)), 32);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, decoded(15, 8, 1));

	// 0xff silences the voice and keeps its frequency
	snkwave_w(1, 0xff);
	h.clear_output();
	h.run_samples(64);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	pacman_sound_w(0x15, 8);
	h.clear_output();
	h.run_samples(320);
	EXPECT_DOUBLE_EQ(measure_period(h.output(0, 0)), 32);

	// a divisor of 0 silences too
	snkwave_w(0, 0);
	snkwave_w(1, 0x20);
	h.clear_output();
	h.run_samples(64);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(Namco, WaveRamWritesRedecode)
{
	namco_wave_ram = wave_ram;
	static const namco_wsg_config config = { 8, -1, 0 };
	start(SOUND_NAMCO, 192000, &config);
	polepos_sound_w(0, 0x00);
	polepos_sound_w(1, 0x80);
	polepos_sound_w(3, 0xf0);
	polepos_sound_w(0x23, 0xf0);
	h.run_samples(32);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ decoded(0, 15, 8) }));

	_20pacgal_wavedata_w(3, 0x9c);                 // positions 6 and 7
	EXPECT_EQ(wave_ram[3], 0x9c);
	h.clear_output();
	h.run_samples(32);
	EXPECT_EQ(h.output(0, 0)[6], decoded(9, 15, 8));
	EXPECT_EQ(h.output(0, 0)[7], decoded(12, 15, 8));
	EXPECT_EQ(h.output(0, 0)[8], decoded(0, 15, 8));
}

/***************************************************************************
    CUS30
***************************************************************************/

class NamcoCUS30 : public Namco
{
protected:
	void start_cus30(int clock, int voices = 8, int stereo = 1)
	{
		namco_wave_ram = wave_ram;
		config = { voices, -1, stereo };
		start(SOUND_NAMCO_CUS30, clock, &config);
	}

	namco_wsg_config config;
};

TEST_F(NamcoCUS30, WaveAndVoiceRegisters)
{
	start_cus30(192000);
	for (offs_t i = 0; i < 256; i++)
		namcos1_cus30_w(i, uint8_t((i / 16) * 0x11));   // waveform w: every sample is nibble w
	EXPECT_EQ(namcos1_cus30_r(0x35), 0x33);

	// voice 2: left volume byte 0, waveform (4 bits) and frequency bits 16-19 in byte 1,
	// frequency bytes 2 and 3, right volume in byte 4
	const offs_t v = 0x100 + 2 * 8;
	namcos1_cus30_w(v + 0, 0x3c);
	namcos1_cus30_w(v + 1, 0xc0);                  // waveform 12
	namcos1_cus30_w(v + 2, 0x80);
	namcos1_cus30_w(v + 4, 0x07);
	EXPECT_EQ(namco_register_ram, wave_ram + 0x100);
	h.run_samples(16);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ decoded(12, 12, 8) }));
	EXPECT_EQ(distinct_values(h.output(0, 1)), (std::vector<int32_t>{ decoded(12, 7, 8) }));

	// above the voice registers: plain RAM
	namcos1_cus30_w(0x1f0, 0x5a);
	EXPECT_EQ(namcos1_cus30_r(0x1f0), 0x5a);
	EXPECT_EQ(wave_ram[0x1f0], 0x5a);
}

// The noise voice: +level or -level by its state, the 17-bit register stepping once
// per 4096 of a counter that grows by 16 f every sample, or every other sample when
// the hold time is 1.
std::vector<int32_t> cus30_noise_model(int32_t level, uint32_t f, int hold_time, int count)
{
	std::vector<int32_t> samples;
	int seed = 1, state = 0, hold = 0;
	uint32_t counter = 0;
	for (int i = 0; i < count; i++)
	{
		samples.push_back(state ? level : -level);
		if (hold)
		{
			hold--;
			continue;
		}
		hold = hold_time;
		counter += f * 16;
		for (uint32_t steps = counter >> 12; steps > 0; steps--)
		{
			if ((seed ^ (seed >> 1)) & 1)
				state ^= 1;
			if (seed & 1)
				seed ^= 0x28000;
			seed >>= 1;
		}
		counter &= 0xfff;
	}
	return samples;
}

TEST_F(NamcoCUS30, LastVoiceSwitchesTheFirstToNoise)
{
	struct noise_case { int clock; int hold; uint32_t f; };
	static const noise_case cases[] = { { 192000, 0, 0x80 }, { 96000, 1, 0x80 }, { 192000, 0, 0xff }, { 48000, 2, 0x13 } };
	for (const noise_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << "clock " << tc.clock << " f " << tc.f);
		memset(wave_ram, 0, sizeof(wave_ram));
		sound_harness bench;
		namco_wave_ram = wave_ram;
		static const namco_wsg_config stereo8 = { 8, -1, 1 };
		bench.add_chip(SOUND_NAMCO_CUS30, tc.clock, &stereo8);
		bench.start();

		namcos1_cus30_w(0x100 + 0, 15);             // voice 0 left volume
		namcos1_cus30_w(0x100 + 4, 10);             // voice 0 right volume (voice 1 stays a wave voice)
		namcos1_cus30_w(0x100 + 1, 0x07);           // frequency bits 16-19 are not used by noise
		namcos1_cus30_w(0x100 + 3, uint8_t(tc.f));
		namcos1_cus30_w(0x100 + 7 * 8 + 4, 0x80);   // the last voice's byte 4, bit 7
		bench.run_samples(8000);

		EXPECT_EQ(bench.output(0, 0), cus30_noise_model(7 * 7 * 256 / 8, tc.f, tc.hold, 8000));
		EXPECT_EQ(bench.output(0, 1), cus30_noise_model(7 * 5 * 256 / 8, tc.f, tc.hold, 8000));
	}
}

TEST_F(NamcoCUS30, NoiseNeedsAFrequencyAndAVolume)
{
	start_cus30(192000);
	namcos1_cus30_w(0x100 + 7 * 8 + 4, 0x80);
	namcos1_cus30_w(0x100 + 0, 15);
	namcos1_cus30_w(0x100 + 2, 0x80);              // frequency low byte still 0
	h.run_samples(100);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	namcos1_cus30_w(0x100 + 3, 0x40);
	h.clear_output();
	h.run_samples(4000);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ -1568, 1568 }));
	EXPECT_EQ(distinct_values(h.output(0, 1)), (std::vector<int32_t>{ 0 }));   // right volume 0
}

TEST_F(NamcoCUS30, WaveformSelectStaysInsideTheTable)
{
	start_cus30(192000, 3, 0);                     // 3 voices: 8 waveforms of 32 samples
	for (offs_t i = 0; i < 256; i++)
		namcos1_cus30_w(i, uint8_t(i >> 5));       // waveform w: every sample is w
	namcos1_cus30_w(0x100 + 0, 15);
	namcos1_cus30_w(0x100 + 1, 0xf0);              // waveform 15 of a table that holds 8
	namcos1_cus30_w(0x100 + 2, 0x80);
	h.run_samples(64);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ decoded(7, 15, 3) }));
}

/***************************************************************************
    SAVE STATES
***************************************************************************/

TEST_F(Namco, RegistersItsState)
{
	uint8_t *prom = add_prom();
	(void)prom;
	static const namco_wsg_config config = { 3, REGION_SOUND1, 0 };
	start(SOUND_NAMCO, 96000, &config);
	saved_item_map items = saved_items("namco");
	EXPECT_EQ(items.size(), 3u + 3 * 9);
	EXPECT_EQ(items[saved_item_key(0, "chip->num_voices")], (saved_item_shape{ 4, 1 }));
	EXPECT_EQ(items[saved_item_key(0, "chip->sound_enable")], (saved_item_shape{ 4, 1 }));
	EXPECT_EQ(items[saved_item_key(0, "chip->waveform[0]")], (saved_item_shape{ 2, 4096 }));
	for (int voice = 0; voice < 3; voice++)
	{
		for (const char *name : { "voice->frequency", "voice->counter", "voice->noise_sw", "voice->noise_state", "voice->noise_seed",
		                          "voice->noise_hold", "voice->noise_counter", "voice->waveform_select" })
			EXPECT_EQ(items[saved_item_key(voice, name)], (saved_item_shape{ 4, 1 })) << name;
		EXPECT_EQ(items[saved_item_key(voice, "voice->volume")], (saved_item_shape{ 4, 2 }));
	}
}

TEST_F(NamcoCUS30, EightVoiceChipSavesTheLargerTable)
{
	start_cus30(192000);
	saved_item_map items = saved_items("namco");
	EXPECT_EQ(items.size(), 3u + 8 * 9);
	EXPECT_EQ(items[saved_item_key(0, "chip->waveform[0]")], (saved_item_shape{ 2, 8192 }));
	EXPECT_EQ(items[saved_item_key(7, "voice->noise_seed")], (saved_item_shape{ 4, 1 }));
	EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("namco", 7, "voice->noise_seed")), 1);
}

TEST_F(NamcoCUS30, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("namco");
	start_cus30(96000);
	for (offs_t i = 0; i < 256; i++)
		namcos1_cus30_w(i, uint8_t(i * 37 + 11));
	for (int voice = 0; voice < 8; voice++)
	{
		const offs_t v = offs_t(0x100 + voice * 8);
		namcos1_cus30_w(v + 0, uint8_t(voice + 3));
		namcos1_cus30_w(v + 1, uint8_t(voice << 4));
		namcos1_cus30_w(v + 2, uint8_t(voice * 19 + 1));
		namcos1_cus30_w(v + 3, uint8_t(voice * 91));
		namcos1_cus30_w(v + 4, uint8_t((15 - voice) | ((voice == 3) ? 0x80 : 0x00)));   // voice 4 is noise
	}
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("namco.sta")));
	h.clear_output();
	h.run_samples(20000);
	std::vector<int32_t> left = h.output(0, 0), right = h.output(0, 1);

	namcos1_cus30_w(0x100, 0);
	namcos1_cus30_w(0x10, 0x77);
	h.run_samples(999);
	ASSERT_TRUE(h.load_state(dir.file("namco.sta")));
	h.clear_output();
	h.run_samples(20000);
	EXPECT_EQ(h.output(0, 0), left);
	EXPECT_EQ(h.output(0, 1), right);
}

TEST_F(NamcoCUS30, LoadedVoiceCountIsMadeValid)
{
	temp_dir dir("namco");
	start_cus30(192000);
	*static_cast<int32_t *>(saved_item_data("namco", 0, "chip->num_voices")) = 0;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("namco", 0, "chip->num_voices")), 8);
	namcos1_cus30_w(0x100 + 7 * 8 + 4, 0x80);
	namcos1_cus30_w(0x100 + 0, 15);
	namcos1_cus30_w(0x100 + 3, 0x40);
	h.run_samples(100);
	EXPECT_EQ(h.output(0, 0).size(), 100u);
}

} // namespace
