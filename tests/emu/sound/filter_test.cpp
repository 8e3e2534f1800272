// Sound filters: the volume and RC filter pseudo-chips on streams, the second-order
// filter and its op-amp band-pass designer, and the FIR low-pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "sndintrf.h"
#include "sound/filter.h"
#include "sound/flt_rc.h"
#include "sound/flt_vol.h"
#include "streams.h"
#include "testmachine.h"
#include "timer.h"

namespace {

constexpr int RATE = 48000;

// A source stream whose samples come from a function of the sample number.
struct signal_source
{
	std::function<int32_t(int64_t)> at;
	int64_t produced = 0;
};

void signal_update(void *param, stream_sample_t **inputs, stream_sample_t **outputs, int samples)
{
	(void)inputs;
	signal_source *src = static_cast<signal_source *>(param);
	for (int i = 0; i < samples; i++)
		outputs[0][i] = src->at(src->produced + i);
	src->produced += samples;
}

class SoundFilterTest : public testing::Test
{
protected:
	void SetUp() override
	{
		tm.machine.samplerate = RATE;
		tm.start_core();
		sndintrf_init();
		streams_init(&tm.machine, ATTOS_PER_SECOND / 50);
	}

	void TearDown() override { tm.stop(); }

	// Starts a filter chip fed by a signal; returns its token.
	void *start_filter(int type, const void *config, signal_source &source)
	{
		EXPECT_EQ(sndintrf_init_sound(chips, type, 0, config), 0);
		void *token = sndnum_token(chips++);
		stream *in = stream_create(0, 1, RATE, &source, signal_update);
		stream *channel = (type == SOUND_FILTER_RC) ? static_cast<flt_rc_info *>(token)->channel : static_cast<flt_vol_info *>(token)->channel;
		stream_set_input(channel, 0, in, 0, 1.0f);
		return token;
	}

	// The filter's output from where the last read ended up to the time.
	std::vector<int32_t> read_until(stream *channel, attoseconds_t until)
	{
		attotime t = { int32_t(until / ATTOS_PER_SECOND), until % ATTOS_PER_SECOND };
		timer_advance_to(t);
		int count = 0;
		const stream_sample_t *samples = stream_get_output_since_last_update(channel, 0, &count);
		std::vector<int32_t> result(samples, samples + count);
		streams_update(&tm.machine);
		return result;
	}

	test_machine tm;
	int chips = 0;
};

/***************************************************************************
    RC FILTER
***************************************************************************/

int32_t expected_k(double r, double c)
{
	return int32_t(65536.0 - 65536.0 * exp(-1.0 / (r * c) / RATE));
}

TEST_F(SoundFilterTest, RcCoefficientFromTheNetwork)
{
	struct rc_case { flt_rc_config config; int32_t k; };
	const rc_case cases[] = {
		{ { FLT_RC_HIGHPASS, 10000, 0, 0, 1e-6 }, 136 },
		{ { FLT_RC_HIGHPASS, 1000, 0, 0, 1e-6 }, 1351 },
		{ { FLT_RC_AC, 10000, 0, 0, 1e-6 }, 136 },
		{ { FLT_RC_LOWPASS, 1000, 2000, 3000, 1e-7 }, expected_k(1000.0 * 5000.0 / 6000.0, 1e-7) },
		{ { FLT_RC_LOWPASS, 4700, 0, 0, 0.0 }, 0x10000 },
		{ { FLT_RC_HIGHPASS, 4700, 0, 0, 0.0 }, 0 },
	};
	for (const rc_case &c : cases)
	{
		SCOPED_TRACE(c.config.R1);
		ASSERT_EQ(sndintrf_init_sound(chips, SOUND_FILTER_RC, 0, &c.config), 0);
		flt_rc_info *info = static_cast<flt_rc_info *>(sndti_token(SOUND_FILTER_RC, chips));
		chips++;
		EXPECT_EQ(info->k, c.k);
		EXPECT_EQ(info->type, c.config.type);
	}

	// without a configuration: a low-pass that passes everything
	ASSERT_EQ(sndintrf_init_sound(chips, SOUND_FILTER_RC, 0, nullptr), 0);
	flt_rc_info *plain = static_cast<flt_rc_info *>(sndnum_token(chips));
	EXPECT_EQ(plain->type, FLT_RC_LOWPASS);
	EXPECT_EQ(plain->k, 0x10000);
}

TEST_F(SoundFilterTest, RcLowPassAndHighPassFollowTheRecurrence)
{
	const flt_rc_config lowpass = { FLT_RC_LOWPASS, 2200, 10000, 0, 1e-7 };
	const flt_rc_config highpass = { FLT_RC_HIGHPASS, 1000, 0, 0, 2.2e-7 };
	signal_source square_lo{ [](int64_t n) { return ((n / 40) % 2) ? 12000 : -9000; } };
	signal_source square_hi{ [](int64_t n) { return ((n / 40) % 2) ? 12000 : -9000; } };
	flt_rc_info *lo = static_cast<flt_rc_info *>(start_filter(SOUND_FILTER_RC, &lowpass, square_lo));
	flt_rc_info *hi = static_cast<flt_rc_info *>(start_filter(SOUND_FILTER_RC, &highpass, square_hi));

	// both are read at every period before the housekeeping
	std::vector<int32_t> lo_out, hi_out;
	for (attoseconds_t t = ATTOS_PER_SECOND / 50; t <= ATTOS_PER_SECOND / 10; t += ATTOS_PER_SECOND / 50)
	{
		attotime now = { 0, t };
		timer_advance_to(now);
		int count = 0;
		const stream_sample_t *samples = stream_get_output_since_last_update(lo->channel, 0, &count);
		lo_out.insert(lo_out.end(), samples, samples + count);
		samples = stream_get_output_since_last_update(hi->channel, 0, &count);
		hi_out.insert(hi_out.end(), samples, samples + count);
		streams_update(&tm.machine);
	}
	ASSERT_EQ(lo_out.size(), 4800u);
	ASSERT_EQ(hi_out.size(), 4800u);

	int64_t lo_mem = 0, hi_mem = 0;
	for (int n = 0; n < 4800; n++)
	{
		int32_t in = square_lo.at(n);
		lo_mem += ((in - lo_mem) * lo->k) / 65536;
		ASSERT_EQ(lo_out[n], lo_mem) << n;
		ASSERT_EQ(hi_out[n], in - hi_mem) << n;
		hi_mem += ((in - hi_mem) * hi->k) / 65536;
	}
	// the low-pass settles near the input, the high-pass near zero
	EXPECT_NEAR(lo_out[79], 12000, 600);
	EXPECT_LT(std::abs(hi_out[79]), 1000);
}

TEST_F(SoundFilterTest, RcWithoutCapacitorPassesFullScaleUnchanged)
{
	const flt_rc_config lowpass = { FLT_RC_LOWPASS, 1000, 1000, 1000, 0.0 };
	signal_source full{ [](int64_t n) { return (n % 2) ? 32767 : -32768; } };
	flt_rc_info *lo = static_cast<flt_rc_info *>(start_filter(SOUND_FILTER_RC, &lowpass, full));
	std::vector<int32_t> out = read_until(lo->channel, ATTOS_PER_SECOND / 50);
	ASSERT_EQ(out.size(), 960u);
	for (int n = 0; n < 960; n++)
		ASSERT_EQ(out[n], full.at(n)) << n;
}

TEST_F(SoundFilterTest, RcSetRcKeepsEarlierSamplesAndClearsMemory)
{
	const flt_rc_config highpass = { FLT_RC_HIGHPASS, 1000, 0, 0, 1e-6 };
	signal_source dc{ [](int64_t) { return 10000; } };
	flt_rc_info *hi = static_cast<flt_rc_info *>(start_filter(SOUND_FILTER_RC, &highpass, dc));

	// 5 ms in, the capacitor goes: samples before keep the high-pass response
	attotime t = { 0, ATTOS_PER_SECOND / 200 };
	timer_advance_to(t);
	filter_rc_setRC(0, FLT_RC_HIGHPASS, 1000, 0, 0, 0.0);
	EXPECT_EQ(hi->k, 0);
	EXPECT_EQ(hi->memory, 0);
	std::vector<int32_t> out = read_until(hi->channel, ATTOS_PER_SECOND / 50);
	ASSERT_EQ(out.size(), 960u);

	int64_t mem = 0;
	for (int n = 0; n < 240; n++)
	{
		ASSERT_EQ(out[n], 10000 - mem) << n;
		mem += ((10000 - mem) * 1351) / 65536;
	}
	for (int n = 240; n < 960; n++)
		ASSERT_EQ(out[n], 10000) << n;

	// back to a low-pass
	filter_rc_setRC(0, FLT_RC_LOWPASS, 1000, 0, 0, 1e-6);
	EXPECT_EQ(hi->type, FLT_RC_LOWPASS);
	EXPECT_EQ(hi->k, 0x10000);   // R2 + R3 = 0: no resistance in series
}

TEST_F(SoundFilterTest, RcWrongTypeIsFatal)
{
	const flt_rc_config bad = { 3, 1000, 0, 0, 1e-6 };
	EXPECT_FATAL(tm, sndintrf_init_sound(0, SOUND_FILTER_RC, 0, &bad), "filter_rc_setRC: Wrong filter type 3\n");

	const flt_rc_config good = { FLT_RC_AC, 1000, 0, 0, 1e-6 };
	ASSERT_EQ(sndintrf_init_sound(1, SOUND_FILTER_RC, 0, &good), 0);
	EXPECT_FATAL(tm, filter_rc_setRC(1, -1, 1000, 0, 0, 1e-6), "filter_rc_setRC: Wrong filter type -1\n");
}

/***************************************************************************
    VOLUME FILTER
***************************************************************************/

TEST_F(SoundFilterTest, VolumeScalesEverySampleNotYetMade)
{
	signal_source dc{ [](int64_t) { return 1001; } };
	flt_vol_info *vol = static_cast<flt_vol_info *>(start_filter(SOUND_FILTER_VOLUME, nullptr, dc));
	EXPECT_EQ(vol->gain, 256);

	// set 10 ms in without an update: every sample from the start takes the new gain
	attotime t = { 0, ATTOS_PER_SECOND / 100 };
	timer_advance_to(t);
	flt_vol_set_volume(0, 0.5f);
	EXPECT_EQ(vol->gain, 128);
	std::vector<int32_t> out = read_until(vol->channel, ATTOS_PER_SECOND / 50);
	EXPECT_EQ(out, std::vector<int32_t>(960, 500));

	flt_vol_set_volume(0, -1.5f);
	EXPECT_EQ(vol->gain, -384);
	out = read_until(vol->channel, ATTOS_PER_SECOND / 25);
	EXPECT_EQ(out, std::vector<int32_t>(960, (1001 * -384) >> 8));
}

/***************************************************************************
    SECOND-ORDER FILTER
***************************************************************************/

// Steady-state amplitude of the filter's answer to a unit sine (from its mean square
// over the second of two seconds), or its settled output for a constant input.
double response(filter2_context &f, double freq)
{
	filter_second_order_reset(&f);
	double sum = 0;
	for (int n = 0; n < 2 * RATE; n++)
	{
		f.x0 = (freq == 0) ? 1.0 : sin(2 * M_PI * freq * n / RATE);
		filter_second_order_step(&f);
		if (n >= RATE)
			sum += f.y0 * f.y0;
	}
	return (freq == 0) ? std::fabs(f.y0) : sqrt(2 * sum / RATE);
}

TEST_F(SoundFilterTest, SecondOrderFiltersHaveTheirDesignedResponse)
{
	filter2_context f = {};
	filter2_setup(FILTER_LOWPASS, 1000, M_SQRT2, 1.0, &f);
	EXPECT_NEAR(response(f, 0), 1.0, 1e-3);
	EXPECT_NEAR(response(f, 1000), M_SQRT1_2, 2e-3);
	EXPECT_LT(response(f, 12000), 0.01);

	filter2_setup(FILTER_HIGHPASS, 1000, M_SQRT2, 2.0, &f);
	EXPECT_NEAR(response(f, 0), 0.0, 1e-3);
	EXPECT_NEAR(response(f, 1000), 2.0 * M_SQRT1_2, 4e-3);
	EXPECT_NEAR(response(f, 12000), 2.0, 0.02);

	filter2_setup(FILTER_BANDPASS, 3000, 0.5, 0.75, &f);
	EXPECT_NEAR(response(f, 3000), 0.75, 2e-3);
	EXPECT_LT(response(f, 300), 0.1);

	// the step uses the previous inputs and outputs
	filter2_context g = {};
	g.a1 = 0.5; g.a2 = 0.25; g.b0 = 1; g.b1 = 2; g.b2 = 3;
	g.x0 = 1; filter_second_order_step(&g);
	EXPECT_DOUBLE_EQ(g.y0, 1.0);
	g.x0 = 0; filter_second_order_step(&g);
	EXPECT_DOUBLE_EQ(g.y0, -0.5 + 2.0);
	g.x0 = 0; filter_second_order_step(&g);
	EXPECT_DOUBLE_EQ(g.y0, -0.5 * 1.5 - 0.25 * 1.0 + 3.0);
}

TEST_F(SoundFilterTest, SecondOrderWithUnknownTypeKeepsItsCoefficients)
{
	filter2_context f = {};
	filter2_setup(FILTER_LOWPASS, 2000, 1.0, 1.0, &f);
	filter2_context before = f;
	tm.log.clear();
	filter2_setup(3, 5000, 0.3, 1.0, &f);
	EXPECT_EQ(f.b0, before.b0);
	EXPECT_EQ(f.b1, before.b1);
	EXPECT_EQ(f.b2, before.b2);
	EXPECT_EQ(tm.log, "filter2_setup() - Invalid filter type for 2nd order filter.");
}

TEST_F(SoundFilterTest, OpAmpBandPassDesign)
{
	struct opamp_case { double r1, r2, r3, c1, c2; };
	const opamp_case cases[] = {
		{ 10000, 0, 100000, 1e-8, 1e-8 },
		{ 22000, 4700, 220000, 2.2e-9, 4.7e-9 },
	};
	for (const opamp_case &c : cases)
	{
		SCOPED_TRACE(c.r2);
		double r_in = (c.r2 == 0) ? c.r1 : 1.0 / (1.0 / c.r1 + 1.0 / c.r2);
		double divider = (c.r2 == 0) ? 1.0 : c.r2 / (c.r1 + c.r2);
		double fc = 1.0 / (2 * M_PI * sqrt(r_in * c.r3 * c.c1 * c.c2));
		double d = (c.c1 + c.c2) / sqrt(c.r3 * c.c1 * c.c2 / r_in);
		double gain = -(c.r3 / r_in) * c.c2 / (c.c1 + c.c2) * divider;

		filter2_context designed = {}, expected = {};
		filter_opamp_m_bandpass_setup(c.r1, c.r2, c.r3, c.c1, c.c2, &designed);
		filter2_setup(FILTER_BANDPASS, fc, d, gain, &expected);
		EXPECT_EQ(memcmp(&designed, &expected, sizeof(designed)), 0);
		// at its centre the stage passes the designed gain
		EXPECT_NEAR(response(designed, fc), std::fabs(gain), std::fabs(gain) * 5e-3);
	}

	filter2_context untouched = {};
	untouched.a1 = 42;
	tm.log.clear();
	filter_opamp_m_bandpass_setup(0, 1000, 1000, 1e-9, 1e-9, &untouched);
	EXPECT_EQ(untouched.a1, 42);
	EXPECT_EQ(tm.log, "filter_opamp_m_bandpass_setup() - r1 can not be 0");
}

/***************************************************************************
    FIR LOW-PASS
***************************************************************************/

// The design computed from the definition, before trimming.
std::vector<int32_t> fir_design(double freq, int order)
{
	int mid = (order - 1) / 2;
	std::vector<int32_t> coeffs(mid + 1);
	double sum = 2 * freq;
	coeffs[0] = int32_t(2 * freq * 32768);
	for (int m = 1; m <= mid; m++)
	{
		double c = sin(2 * M_PI * freq * m) / (M_PI * m) * (0.54 - 0.46 * cos(2 * M_PI * (m + mid) / (order - 1)));
		coeffs[m] = int32_t(c * 32768);
		sum += 2 * c;
	}
	for (int32_t &c : coeffs)
		c = int32_t(c / sum);
	return coeffs;
}

TEST_F(SoundFilterTest, FirDesignFollowsTheWindowedSinc)
{
	struct fir_case { double freq; int order; };
	for (const fir_case &c : { fir_case{ 0.1, 21 }, fir_case{ 0.25, 51 }, fir_case{ 0.02, 51 }, fir_case{ 0.3, 7 } })
	{
		SCOPED_TRACE(c.order);
		std::vector<int32_t> expected = fir_design(c.freq, c.order);
		int mid = int(expected.size()) - 1;
		while (mid > 0 && expected[mid] == 0)
			mid--;

		filter *f = filter_lp_fir_alloc(c.freq, c.order);
		ASSERT_EQ(f->order, uint32_t(2 * mid + 1));
		int32_t dc = 0;
		for (int m = 0; m <= mid; m++)
		{
			EXPECT_EQ(f->xcoeffs[m], expected[m]) << m;
			dc += (m == 0) ? f->xcoeffs[m] : 2 * f->xcoeffs[m];
		}
		// unity gain at DC, up to the truncation of each tap
		EXPECT_NEAR(dc, 32768, 2 * (2 * mid + 1));
		filter_free(f);
	}

	// a cut-off at 0.02 puts the outermost tap of 51 on a zero of the sinc
	filter *trimmed = filter_lp_fir_alloc(0.02, 51);
	EXPECT_EQ(trimmed->order, 49u);
	EXPECT_NE(trimmed->xcoeffs[24], 0);
	filter_free(trimmed);
}

TEST_F(SoundFilterTest, FirEvaluatorAppliesEachTapAtItsDistance)
{
	filter *f = filter_lp_fir_alloc(0.15, 15);
	ASSERT_EQ(f->order, 15u);
	filter_state *s = filter_state_alloc();
	s->xprev[3] = 99;
	s->position = 5;
	filter_state_reset(f, s);
	EXPECT_EQ(s->position, 0u);
	EXPECT_EQ(s->xprev[3], 0);

	// an impulse of one (15 fraction bits) walks through the taps from the outermost one
	int mid = 7;
	for (int t = 0; t < 20; t++)
	{
		s->position = (s->position + 1) % f->order;
		s->xprev[s->position] = (t == 0) ? 32768 : 0;
		int32_t expected = (t < 15) ? f->xcoeffs[std::abs(t - mid)] : 0;
		ASSERT_EQ(filter_compute(f, s), expected) << t;
	}

	// a steady input comes out at its own level
	for (int t = 0; t < 15; t++)
	{
		s->position = (s->position + 1) % f->order;
		s->xprev[s->position] = 20000;
	}
	EXPECT_NEAR(filter_compute(f, s), 20000, 40);

	filter_state_free(s);
	filter_free(f);

	EXPECT_FATAL(tm, filter_lp_fir_alloc(0.1, 53), "filter_lp_fir_alloc() called with an order above 51!");
}

} // namespace
