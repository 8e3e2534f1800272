// AY-3-8910 family: tone periods and levels measured on the rendered samples, the
// envelope shapes step by step, the noise shift register bit for bit, gating of tone
// and noise, the I/O ports with their callbacks and warnings, register masking, the
// 16-bit handlers, output gains, the engine entry points that the FM chips use, the
// family's shared index space and the save-state items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sndintrf.h"
#include "sound/ay8910.h"
#include "soundharness.h"
#include "streams.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 2000000;   // 250 kHz stream, 2 time units per sample

// The volume table as listed: 32 levels 1.5 dB apart.
const uint32_t VOLUME_TABLE[32] =
{
	0, 184, 219, 260, 309, 368, 437, 519, 617, 734, 872, 1036, 1232, 1464, 1740, 2067,
	2457, 2920, 3471, 4125, 4903, 5827, 6925, 8231, 9782, 11626, 13818, 16422, 19518, 23197, 27570, 32767
};

// Register writes through chip 0's handlers.
void reg(int r, int value)
{
	AY8910_control_port_0_w(0, uint8_t(r));
	AY8910_write_port_0_w(0, uint8_t(value));
}

int read_reg(int r)
{
	AY8910_control_port_0_w(0, uint8_t(r));
	return AY8910_read_port_0_r(0);
}

std::vector<std::string> port_calls;
uint8_t port_a_in = 0x5a, port_b_in = 0xa5;

void record(const char *port, uint8_t value)
{
	char text[16];
	snprintf(text, sizeof(text), "%s=%02X", port, value);
	port_calls.push_back(text);
}

WRITE8_HANDLER(port_a_w) { EXPECT_EQ(offset, 0u); record("A", data); }
WRITE8_HANDLER(port_b_w) { EXPECT_EQ(offset, 0u); record("B", data); }
READ8_HANDLER(port_a_r) { EXPECT_EQ(offset, 0u); record("a", port_a_in); return port_a_in; }
READ8_HANDLER(port_b_r) { EXPECT_EQ(offset, 0u); record("b", port_b_in); return port_b_in; }

const ay8910_interface ports = { port_a_r, port_b_r, port_a_w, port_b_w };

// A stand-alone chip 0 on the bench, reset.
class AY8910 : public ::testing::Test
{
protected:
	void start(const void *config = nullptr, bool reset = true)
	{
		port_calls.clear();
		h.add_chip(SOUND_AY8910, CLOCK, config);
		h.start(reset);
	}

	const std::vector<int32_t> &out(int channel) { return h.output(0, channel); }

	sound_harness h;
};

TEST_F(AY8910, FamilyTypesShareOneEngineAndIndexSpace)
{
	struct type_case { int type; const char *name; };
	static const type_case types[] =
	{
		{ SOUND_AY8910, "AY-3-8910A" }, { SOUND_AY8912, "AY-3-8912A" }, { SOUND_AY8913, "AY-3-8913A" },
		{ SOUND_AY8930, "AY8930" }, { SOUND_YM2149, "YM2149" }, { SOUND_YM3439, "YM3439" },
		{ SOUND_YMZ284, "YMZ284" }, { SOUND_YMZ294, "YMZ294" },
	};
	sndintrf_init();
	for (const type_case &tc : types)
	{
		SCOPED_TRACE(tc.name);
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_NAME), tc.name);
		EXPECT_EQ(sndtype_get_info_int(tc.type, SNDINFO_INT_ALIAS), SOUND_AY8910);
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_FAMILY), "PSG");
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_VERSION), "1.0");
		EXPECT_STREQ(sndtype_get_info_string(tc.type, SNDINFO_STR_CORE_FILE), "src/emu/sound/ay8910");
		EXPECT_NE(sndtype_get_info_fct(tc.type, SNDINFO_PTR_START), nullptr);
		EXPECT_NE(sndtype_get_info_fct(tc.type, SNDINFO_PTR_RESET), nullptr);
	}

	// an AY-3-8912 after an AY-3-8910 is family chip 1
	h.add_chip(SOUND_AY8910, CLOCK);
	h.add_chip(SOUND_AY8912, CLOCK);
	h.start();
	EXPECT_EQ(sndti_token(SOUND_AY8910, 1), h.token(1));
	AY8910_control_port_1_w(0, 8);
	AY8910_write_port_1_w(0, 15);
	AY8910_control_port_1_w(0, 7);
	AY8910_write_port_1_w(0, 0x3f);
	h.run_samples(100);
	EXPECT_EQ(measure_range(h.output(1, 0)).max, 32767);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);   // chip 0 untouched
}

TEST_F(AY8910, SilentUntilTheFirstReset)
{
	start(nullptr, false);
	reg(7, 0x3f);
	reg(8, 15);
	h.run_samples(500);
	EXPECT_EQ(measure_range(out(0)).max, 0);
	EXPECT_EQ(measure_range(out(0)).min, 0);

	h.reset_chips();
	reg(7, 0x3f);
	reg(8, 15);
	h.run_samples(500);
	EXPECT_EQ(out(0).back(), 32767);
}

// A tone with period register P repeats every 16 P clocks: 2 P samples at clock / 8.
TEST_F(AY8910, TonePeriods)
{
	struct tone_case { int fine; int coarse; double period; };
	static const tone_case cases[] =
	{
		{ 1, 0, 2 }, { 0, 0, 2 }, { 2, 0, 4 }, { 100, 0, 200 }, { 0x34, 0x2, 2 * 0x234 },
		{ 0xff, 0x0f, 2 * 0xfff }, { 0x00, 0x10, 2 },   // the coarse register keeps 4 bits
	};

	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << "fine " << tc.fine << " coarse " << tc.coarse);
		sound_harness bench;
		bench.add_chip(SOUND_AY8910, CLOCK);
		bench.start();
		reg(7, 0x3e);   // tone A only
		reg(8, 15);
		reg(0, tc.fine);
		reg(1, tc.coarse);
		bench.run_samples(int64_t(tc.period) * 10 + 1);
		EXPECT_DOUBLE_EQ(measure_period(bench.output(0, 0)), tc.period);
		signal_range range = measure_range(bench.output(0, 0));
		EXPECT_EQ(range.min, 0);
		EXPECT_EQ(range.max, 32767);
	}
}

// The first half period is low: a new tone rises after P samples.
TEST_F(AY8910, ToneStartsLowAndTogglesEveryPeriod)
{
	start();
	reg(7, 0x3e);
	reg(8, 15);
	reg(0, 10);
	h.run_samples(60);
	std::vector<signal_run> runs = run_lengths(out(0));
	ASSERT_GE(runs.size(), 5u);
	EXPECT_EQ(runs[0].value, 0);
	EXPECT_EQ(runs[0].length, 10u);
	for (size_t i = 1; i < 5; i++)
	{
		EXPECT_EQ(runs[i].length, 10u);
		EXPECT_EQ(runs[i].value, (i & 1) ? 32767 : 0);
	}
}

TEST_F(AY8910, FixedLevelsUseEveryOtherTableEntry)
{
	start();
	reg(7, 0x3f);   // tone and noise off: each channel outputs its amplitude
	for (int level = 0; level < 16; level++)
	{
		SCOPED_TRACE(level);
		reg(8, level);
		reg(9, level);
		reg(10, level);
		h.run_samples(4);
		uint32_t expected = level ? VOLUME_TABLE[2 * level + 1] : 0;
		for (int channel = 0; channel < 3; channel++)
			EXPECT_EQ(uint32_t(out(channel).back()), expected) << "channel " << channel;
	}
}

// Expected envelope step k (0 = the first after the shape write), from the shape table:
// one cycle then silent or held, or repeated, with alternate flipping every cycle.
int expected_envelope_step(int shape, int k)
{
	bool attack = shape & 4, cont = shape & 8, alternate = shape & 2, hold = shape & 1;
	int cycle = k / 32, position = k % 32;
	if (!cont)
		return (cycle == 0) ? (attack ? position : 31 - position) : 0;
	if (hold)
	{
		if (cycle == 0)
			return attack ? position : 31 - position;
		return (attack != alternate) ? 31 : 0;
	}
	bool up = attack != (alternate && (cycle & 1));
	return up ? position : 31 - position;
}

TEST_F(AY8910, EnvelopeShapes)
{
	constexpr int E = 8;   // samples per envelope step
	start();
	reg(7, 0x3f);
	reg(8, 0x10);          // channel A follows the envelope
	reg(11, E);
	reg(12, 0);
	for (int shape = 0; shape < 16; shape++)
	{
		SCOPED_TRACE(testing::Message() << "shape " << shape);
		h.clear_output();
		reg(13, shape);
		h.run_samples(100 * E);
		// the value of a step is seen from the last sample of the step before on
		for (int k = 0; k < 100; k++)
			ASSERT_EQ(uint32_t(out(0)[size_t(k * E + E / 2)]), VOLUME_TABLE[expected_envelope_step(shape, k)]) << "step " << k;
	}
}

TEST_F(AY8910, EnvelopePeriodZeroIsHalfOfPeriodOne)
{
	start();
	reg(7, 0x3f);
	reg(9, 0x10);
	for (int period : { 0, 1 })
	{
		SCOPED_TRACE(period);
		h.clear_output();
		reg(11, period);
		reg(13, 0x00);    // one decay
		h.run_samples(40);
		int steps_per_sample = (period == 0) ? 2 : 1;
		for (int i = 0; i < 40; i++)
		{
			int step = 31 - steps_per_sample * (i + 1);
			ASSERT_EQ(uint32_t(out(1)[size_t(i)]), VOLUME_TABLE[step < 0 ? 0 : step]) << i;
		}
	}
}

TEST_F(AY8910, RewritingTheShapeRestartsTheEnvelope)
{
	start();
	reg(7, 0x3f);
	reg(10, 0x10);
	reg(11, 4);
	reg(13, 0x0c);        // repeated rise
	h.run_samples(40);
	EXPECT_EQ(uint32_t(out(2).back()), VOLUME_TABLE[10]);
	reg(13, 0x0c);
	h.run_samples(2);
	EXPECT_EQ(out(2).back(), 0);   // back at the first step of the rise
	// the amplitude register, rewritten, takes the current envelope value at once
	reg(8, 0x10);
	h.run_samples(1);
	EXPECT_EQ(out(0).back(), out(2).back());
}

TEST_F(AY8910, PeriodChangeMidCycleShiftsThePendingToggle)
{
	start();
	reg(7, 0x3e);
	reg(8, 15);
	reg(0, 100);            // 100 samples per half period
	h.run_samples(30);
	reg(0, 50);             // 40 units left: the rise comes 20 samples later
	h.run_samples(100);
	std::vector<size_t> rises = rising_crossings(out(0), 16384);
	ASSERT_FALSE(rises.empty());
	EXPECT_EQ(rises[0], 50u);

	// a period far shorter than the time already spent: the toggle comes at once
	h.clear_output();
	h.run_to_sample(240);   // 40 samples into the low half from 200 to 250
	ASSERT_EQ(out(0).back(), 0);
	h.clear_output();
	reg(0, 10);
	h.run_samples(3);
	EXPECT_EQ(out(0)[0], 32767 / 2);   // high for the second time unit of the sample
	EXPECT_EQ(out(0)[1], 32767);
}

TEST_F(AY8910, DisabledToneAndNoiseGiveTheAmplitude)
{
	start();
	reg(7, 0x3f);
	reg(8, 15);
	reg(9, 9);
	reg(10, 1);
	h.run_samples(1000);
	for (int channel = 0; channel < 3; channel++)
	{
		signal_range range = measure_range(out(channel), 1);
		EXPECT_EQ(range.min, range.max) << channel;
	}
	EXPECT_EQ(uint32_t(out(0).back()), VOLUME_TABLE[31]);
	EXPECT_EQ(uint32_t(out(1).back()), VOLUME_TABLE[19]);
	EXPECT_EQ(uint32_t(out(2).back()), VOLUME_TABLE[3]);
}

// The noise register: 17 bits seeded with 1, output flips when bits 0 and 1 differ.
std::vector<int> noise_model(int count)
{
	std::vector<int> bits;
	int rng = 1, output = 1;
	for (int k = 0; k < count; k++)
	{
		bits.push_back(output);
		if ((rng ^ (rng >> 1)) & 1)
			output ^= 1;
		if (rng & 1)
			rng ^= 0x24000;
		rng >>= 1;
	}
	return bits;
}

TEST_F(AY8910, NoiseSequenceBitForBit)
{
	for (int period : { 3, 0, 1, 31 })
	{
		SCOPED_TRACE(period);
		sound_harness bench;
		bench.add_chip(SOUND_AY8910, CLOCK);
		bench.start();
		reg(7, 0x37);          // noise on channel A only, tone off
		reg(8, 15);
		reg(6, period);
		int samples_per_shift = (period == 0) ? 1 : period;
		const int count = 600;
		bench.run_samples(int64_t(count) * samples_per_shift);
		std::vector<int> bits = read_bits(bench.output(0, 0), size_t(samples_per_shift / 2), size_t(samples_per_shift), count, 16383);
		EXPECT_EQ(bits, noise_model(count));
		EXPECT_EQ(distinct_values(bench.output(0, 0)), (std::vector<int32_t>{ 0, 32767 }));
	}
}

TEST_F(AY8910, NoiseRepeatsAfter131071Shifts)
{
	start();
	reg(7, 0x37);
	reg(8, 15);
	reg(6, 1);
	const size_t period = 131071;   // 2^17 - 1, prime: no shorter repeat is possible
	h.run_samples(int64_t(period) + 20000);
	const std::vector<int32_t> &noise = out(0);
	size_t mismatches = 0;
	for (size_t i = 0; i + period < noise.size(); i++)
		mismatches += noise[i] != noise[i + period];
	EXPECT_EQ(mismatches, 0u);
	signal_range range = measure_range(noise, 0, period);
	EXPECT_NEAR(range.mean / 32767.0, 0.5, 0.01);
}

TEST_F(AY8910, ToneIsGatedByNoise)
{
	start();
	reg(7, 0x14);          // A: tone and noise; B: tone only; C: noise only
	reg(0, 7);
	reg(2, 7);
	reg(6, 2);
	reg(8, 15);
	reg(9, 15);
	reg(10, 15);
	h.run_samples(5000);
	size_t both = 0;
	for (size_t i = 0; i < out(0).size(); i++)
	{
		bool expected = out(1)[i] > 0 && out(2)[i] > 0;
		ASSERT_EQ(out(0)[i], expected ? 32767 : 0) << i;
		both += expected;
	}
	EXPECT_GT(both, 500u);
}

TEST_F(AY8910, RegisterReadsReturnMaskedValues)
{
	start();
	struct mask_case { int r; int written; int read; };
	static const mask_case cases[] =
	{
		{ 0, 0xff, 0xff }, { 1, 0xff, 0x0f }, { 3, 0xab, 0x0b }, { 5, 0x70, 0x00 }, { 6, 0xff, 0x1f },
		{ 7, 0xff, 0xff }, { 8, 0xff, 0x1f }, { 10, 0x3c, 0x1c }, { 11, 0xff, 0xff }, { 12, 0xff, 0xff },
		{ 13, 0xff, 0x0f },
	};
	for (const mask_case &tc : cases)
	{
		reg(tc.r, tc.written);
		EXPECT_EQ(read_reg(tc.r), tc.read) << "register " << tc.r;
	}
	// the address latch keeps 4 bits
	AY8910_control_port_0_w(0, 0x12);
	AY8910_write_port_0_w(0, 0x77);
	EXPECT_EQ(read_reg(2), 0x77);
}

TEST_F(AY8910, PortDirectionsAndCallbacks)
{
	start(&ports);
	// the reset's write of register 7 sets both ports to input
	EXPECT_EQ(port_calls, (std::vector<std::string>{ "A=FF", "B=FF" }));

	port_calls.clear();
	reg(7, 0x3f);                   // no direction change
	reg(14, 0x12);                  // port A is an input: dropped
	EXPECT_TRUE(port_calls.empty());
	EXPECT_NE(h.tm.log.find("warning: write to 8910 #16 Port A set as input - ignored\n"), std::string::npos);

	reg(7, 0x7f);                   // port A output: drives its latch
	reg(14, 0x34);
	reg(7, 0xff);                   // port B output
	reg(7, 0x3f);                   // both back to input
	EXPECT_EQ(port_calls, (std::vector<std::string>{ "A=12", "A=34", "B=00", "A=FF", "B=FF" }));

	port_calls.clear();
	EXPECT_EQ(read_reg(14), 0x5a);
	EXPECT_EQ(read_reg(15), 0xa5);
	EXPECT_EQ(port_calls, (std::vector<std::string>{ "a=5A", "b=A5" }));

	// reading a port set as output is logged, and the callback is still asked
	reg(7, 0xbf);
	port_a_in = 0x66;
	EXPECT_EQ(read_reg(15), 0xa5);
	EXPECT_EQ(read_reg(14), 0x66);
	EXPECT_NE(h.tm.log.find("warning: read from 8910 #16 Port B set as output\n"), std::string::npos);
	EXPECT_EQ(h.tm.log.find("Port A set as output"), std::string::npos);
	port_a_in = 0x5a;
}

TEST_F(AY8910, PortsWithoutCallbacksAreLogged)
{
	start();
	reg(7, 0x40);
	reg(14, 0x9c);
	EXPECT_NE(h.tm.log.find("warning - write 9c to 8910 #16 Port A\n"), std::string::npos);
	reg(15, 0x01);
	EXPECT_NE(h.tm.log.find("warning: write to 8910 #16 Port B set as input - ignored\n"), std::string::npos);
	EXPECT_EQ(read_reg(15), 0x01);
	EXPECT_NE(h.tm.log.find("PC ffffffff: warning - read 8910 #16 Port B\n"), std::string::npos);
}

TEST_F(AY8910, PortRegistersKeepTheirValueAcrossReset)
{
	start();
	reg(7, 0xc0);
	reg(14, 0x11);
	reg(15, 0x22);
	reg(8, 7);
	h.reset_chips();
	EXPECT_EQ(read_reg(14), 0x11);
	EXPECT_EQ(read_reg(15), 0x22);
	EXPECT_EQ(read_reg(8), 0);
	EXPECT_EQ(read_reg(7), 0);
}

TEST_F(AY8910, SixteenBitHandlersActOnTheirLane)
{
	start();
	AY8910_control_port_0_lsb_w(0, 0x0008, 0xff00);
	AY8910_write_port_0_lsb_w(0, 0x000c, 0xff00);
	EXPECT_EQ(AY8910_read_port_0_lsb_r(0, 0), 0x000c);
	EXPECT_EQ(AY8910_read_port_0_msb_r(0, 0), 0x0c00);
	AY8910_write_port_0_lsb_w(0, 0x0003, 0x00ff);   // low lane masked: nothing
	EXPECT_EQ(read_reg(8), 0x0c);
	AY8910_control_port_0_msb_w(0, 0x0900, 0x00ff);
	AY8910_write_port_0_msb_w(0, 0x0500, 0x00ff);
	EXPECT_EQ(read_reg(9), 0x05);
	AY8910_control_port_0_msb_w(0, 0x0a00, 0xff00); // high lane masked: the latch stays 9
	AY8910_write_port_0_msb_w(0, 0x0600, 0x0000);
	EXPECT_EQ(read_reg(9), 0x06);
}

TEST_F(AY8910, SetVolumeSetsTheOutputGains)
{
	start();
	stream *str = h.chip_stream(0);
	AY8910_set_volume(0, 1, 50);
	EXPECT_EQ(str->output[0].gain, 256);
	EXPECT_EQ(str->output[1].gain, 128);
	EXPECT_EQ(str->output[2].gain, 256);
	AY8910_set_volume(0, -1, 25);
	for (int channel = 0; channel < 3; channel++)
		EXPECT_EQ(str->output[channel].gain, 64);
}

/***************************************************************************
    THE ENGINE AS AN FM CHIP'S SSG
***************************************************************************/

// A stand-in FM chip whose SSG part runs on the engine with one summed output.
void *ssg_state;

void *ssg_start(int index, int clock, const void *config)
{
	(void)config;
	ssg_state = ay8910_start_ym(SOUND_YM2203, index, clock, 1, nullptr, nullptr, nullptr, nullptr);
	return ssg_state;
}

void ssg_reset(void *token)
{
	ay8910_reset_ym(token);
}

void ssg_get_info(void *token, uint32_t state, sound_info_value *info)
{
	(void)token;
	switch (state)
	{
		case SNDINFO_PTR_START: info->f = reinterpret_cast<genf *>(ssg_start); break;
		case SNDINFO_PTR_RESET: info->f = reinterpret_cast<genf *>(ssg_reset); break;
		case SNDINFO_STR_NAME:  info->s = "SSG stand-in"; break;
		default: break;
	}
}

class AY8910Engine : public ::testing::Test
{
protected:
	void SetUp() override
	{
		sndintrf_set_type_info(SOUND_YM2203, ssg_get_info);
		h.add_chip(SOUND_YM2203, CLOCK);
		h.start();
	}
	void TearDown() override
	{
		h.stop();
		sndintrf_set_type_info(SOUND_YM2203, nullptr);
	}

	void ssg(int r, int value)
	{
		ay8910_write_ym(ssg_state, 0, r);
		ay8910_write_ym(ssg_state, 1, value);
	}

	sound_harness h;
};

TEST_F(AY8910Engine, SingleOutputSumsTheChannelsUnclipped)
{
	ASSERT_EQ(h.output_count(0), 1);
	ssg(7, 0x3f);
	ssg(8, 15);
	ssg(9, 15);
	ssg(10, 15);
	h.run_samples(10);
	EXPECT_EQ(h.output(0, 0).back(), 3 * 32767);
	ssg(9, 0);
	ssg(10, 8);
	h.run_samples(10);
	EXPECT_EQ(uint32_t(h.output(0, 0).back()), 32767 + VOLUME_TABLE[17]);
}

TEST_F(AY8910Engine, LogsAndSavesUnderTheFmChipsIndex)
{
	ssg(7, 0x40);
	ssg(14, 0x01);
	EXPECT_NE(h.tm.log.find("warning - write 01 to 8910 #0 Port A\n"), std::string::npos);
	ay8910_write_ym(ssg_state, 0, 15);
	EXPECT_EQ(ay8910_read_ym(ssg_state), 0);
	EXPECT_NE(h.tm.log.find("warning - read 8910 #0 Port B\n"), std::string::npos);
	EXPECT_FALSE(saved_items("AY8910").empty());
	EXPECT_NE(saved_item_data("AY8910", 0, "PSG->Regs"), nullptr);
}

TEST_F(AY8910Engine, ClockChangeAppliesAtTheNextUpdate)
{
	ay8910_set_clock_ym(ssg_state, CLOCK / 2);
	EXPECT_EQ(h.sample_rate(0), CLOCK / 8);
	h.run_until(h.time_of_sample(0, 250000 / 50));   // one sound update
	EXPECT_EQ(h.sample_rate(0), CLOCK / 16);
}

/***************************************************************************
    SAVE STATES
***************************************************************************/

TEST_F(AY8910, RegistersItsStateUnderItsInstanceNumber)
{
	h.add_chip(SOUND_AY8910, CLOCK);
	h.add_chip(SOUND_YM2149, CLOCK);
	h.start();
	saved_item_map items = saved_items("AY8910");
	static const char *const ints[] =
	{
		"PSG->register_latch", "PSG->lastEnable", "PSG->PeriodA", "PSG->PeriodB", "PSG->PeriodC", "PSG->PeriodN",
		"PSG->PeriodE", "PSG->CountA", "PSG->CountB", "PSG->CountC", "PSG->CountN", "PSG->CountE", "PSG->VolA",
		"PSG->VolB", "PSG->VolC", "PSG->VolE", "PSG->RNG",
	};
	static const char *const bytes[] =
	{
		"PSG->EnvelopeA", "PSG->EnvelopeB", "PSG->EnvelopeC", "PSG->OutputA", "PSG->OutputB", "PSG->OutputC",
		"PSG->OutputN", "PSG->CountEnv", "PSG->Hold", "PSG->Alternate", "PSG->Attack", "PSG->Holding",
	};
	EXPECT_EQ(items.size(), 2 * (std::size(ints) + std::size(bytes) + 1));
	for (int instance : { 16, 17 })
	{
		EXPECT_EQ(items[saved_item_key(instance, "PSG->Regs")], (saved_item_shape{ 1, 16 }));
		for (const char *name : ints)
			EXPECT_EQ(items[saved_item_key(instance, name)], (saved_item_shape{ 4, 1 })) << name;
		for (const char *name : bytes)
			EXPECT_EQ(items[saved_item_key(instance, name)], (saved_item_shape{ 1, 1 })) << name;
	}
}

// A save made at an update boundary, loaded after more rendering, replays the same samples.
TEST_F(AY8910, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("ay8910");
	start();
	reg(7, 0x30);          // tones on all, noise on A and B... and the envelope on C
	reg(0, 37);
	reg(2, 91);
	reg(4, 5);
	reg(6, 9);
	reg(8, 12);
	reg(9, 0x10);
	reg(10, 0x10);
	reg(11, 3);
	reg(13, 0x0e);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("ay.sta")));

	h.clear_output();
	h.run_samples(20000);
	std::vector<int32_t> first[3] = { out(0), out(1), out(2) };

	reg(0, 1);             // disturb everything the state holds
	reg(13, 0);
	reg(7, 0x3f);
	h.run_samples(777);
	ASSERT_TRUE(h.load_state(dir.file("ay.sta")));
	h.clear_output();
	h.run_samples(20000);
	for (int channel = 0; channel < 3; channel++)
		EXPECT_EQ(out(channel), first[channel]) << "channel " << channel;
}

TEST_F(AY8910, LoadedZeroPeriodsAreMadeValid)
{
	temp_dir dir("ay8910");
	start();
	reg(7, 0x36);
	reg(8, 0x10);
	for (const char *name : { "PSG->PeriodA", "PSG->PeriodN", "PSG->PeriodE" })
		*static_cast<int32_t *>(saved_item_data("AY8910", 16, name)) = 0;
	*static_cast<int32_t *>(saved_item_data("AY8910", 16, "PSG->register_latch")) = 0x7f;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	for (const char *name : { "PSG->PeriodA", "PSG->PeriodN", "PSG->PeriodE" })
		EXPECT_GE(*static_cast<int32_t *>(saved_item_data("AY8910", 16, name)), 1) << name;
	EXPECT_EQ(*static_cast<int32_t *>(saved_item_data("AY8910", 16, "PSG->register_latch")), 0x0f);
	h.run_samples(1000);   // renders without stalling
	EXPECT_EQ(out(0).size(), 1000u);
}

} // namespace
