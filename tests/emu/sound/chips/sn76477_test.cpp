// SN76477: the VCO frequency measured on the stream against the range the chip logs,
// the inhibited and inhibit-mixer levels, envelopes, the one-shot, the noise clock
// range, held capacitors and the save-state items.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sndintrf.h"
#include "sound/sn76477.h"
#include "soundharness.h"

namespace {

constexpr int RATE = 48000;

// VCO at 150 Hz (100k, 100 nF, 1 V external, 50% duty), mixer VCO, envelope "mixer only".
sn76477_interface base()
{
	sn76477_interface intf = {};
	intf.noise_clock_res = 0;
	intf.amplitude_res = 100000;
	intf.feedback_res = 50000;
	intf.vco_voltage = 1.0;
	intf.vco_cap = 1e-7;
	intf.vco_res = 100000;
	intf.pitch_voltage = 5.0;
	intf.envelope_2 = 1;
	return intf;
}

int32_t sample_of(double volts)
{
	return int32_t((volts / 1.855 - 1) * 32767);
}

const double L = 50000.0 / 100000 * 3.818 + 0.03;
const int32_t HIGH = sample_of(2.795);
const int32_t LOW = sample_of(L * -0.85 + 2.57 - 0.715);

class SN76477 : public testing::Test
{
protected:
	void start(const sn76477_interface &config, int clock = 0)
	{
		intf = config;
		h.add_chip(SOUND_SN76477, clock, &intf);
		h.start();
	}
	const std::vector<int32_t> &out() { return h.output(0); }

	sound_harness h{ RATE };
	sn76477_interface intf = {};
};

TEST_F(SN76477, VcoFrequencyLiesInTheLoggedRange)
{
	start(base());
	const double r = 3.0592 / (100000 * 1e-7);
	char line[128];
	snprintf(line, sizeof(line), "SN76477 #0:        VCO frequency (17,18): %.2f Hz - %.1f Hz\n", r / 4.78, r / 0.7);
	EXPECT_NE(h.tm.log.find(line), std::string::npos) << h.tm.log;
	EXPECT_NE(h.tm.log.find("SN76477 #0:           Mixer mode (25-27): 0 [VCO]\n"), std::string::npos);
	EXPECT_NE(h.tm.log.find("SN76477 #0:         Envelope mode (1,28): 2 [Mixer Only]\n"), std::string::npos);

	h.run_samples(RATE);
	const double f = RATE / measure_period(out(), 2000);
	EXPECT_GE(f, r / 4.78);
	EXPECT_LE(f, r / 0.7);
	// charge and discharge both cover 0.33 V .. 1.35 V at r volts per second
	EXPECT_NEAR(f, r / (2 * 1.02), 1.5);
	EXPECT_EQ(distinct_values(out(), 2000), (std::vector<int32_t>{ LOW, HIGH }));

	// a higher external voltage lowers the pitch; above 2.35 V the capacitor passes
	// 2.72 V at the top of each cycle, where the output falls silent
	SN76477_set_vco_voltage(0, 2.0);
	h.clear_output();
	h.run_samples(RATE);
	EXPECT_NEAR(RATE / measure_period(out(), 2000), r / (2 * 2.02), 1.5);
	EXPECT_EQ(distinct_values(out(), 2000), (std::vector<int32_t>{ LOW, HIGH }));
	SN76477_set_vco_voltage(0, 2.6);
	EXPECT_NE(h.tm.log.find("VCO ext. voltage (16): 2.60V (saturated, no output)\n"), std::string::npos);
	h.clear_output();
	h.run_samples(RATE);
	EXPECT_EQ(distinct_values(out(), 2000), (std::vector<int32_t>{ LOW, 0, HIGH }));
}

TEST_F(SN76477, InhibitedGivesExactlyZeroAndMixerSevenTheLowLevel)
{
	sn76477_interface intf0 = base();
	intf0.enable = 1;
	start(intf0);
	h.run_samples(1000);
	EXPECT_EQ(distinct_values(out()), (std::vector<int32_t>{ 0 }));

	SN76477_enable_w(0, 0);
	SN76477_mixer_a_w(0, 1);
	SN76477_mixer_b_w(0, 1);
	SN76477_mixer_c_w(0, 1);
	h.clear_output();
	h.run_samples(1000);
	EXPECT_EQ(distinct_values(out(), 10), (std::vector<int32_t>{ LOW }));
	EXPECT_NE(h.tm.log.find("Mixer mode (25-27): 7 [Inhibit]\n"), std::string::npos);

	// a capacitor held above 4.44 V uses the last gain entry
	SN76477_set_attack_decay_cap_voltage(0, 9.0);
	h.clear_output();
	h.run_samples(100);
	EXPECT_EQ(distinct_values(out()), (std::vector<int32_t>{ LOW }));
	// held at 0 V: the centre level
	SN76477_set_attack_decay_cap_voltage(0, 0.0);
	h.clear_output();
	h.run_samples(100);
	EXPECT_EQ(distinct_values(out()), (std::vector<int32_t>{ 0 }));
}

TEST_F(SN76477, OneShotEnvelopeEndsAfterItsTime)
{
	sn76477_interface c = base();
	c.envelope_1 = 1;
	c.envelope_2 = 0;
	c.one_shot_res = 100000;
	c.one_shot_cap = 1e-6;
	start(c);
	h.run_samples(RATE / 4);
	size_t last = 0;
	for (size_t i = 0; i < out().size(); i++)
		if (out()[i] != 0)
			last = i;
	const double t = 1e-6 * 100000 * 0.8024 + 0.002079;
	EXPECT_NEAR(double(last), t * RATE, 3);
	EXPECT_NE(h.tm.log.find("One-shot time (23,24): 0.0823 sec\n"), std::string::npos) << h.tm.log;
}

TEST_F(SN76477, AlternatingEnvelopeSoundsEveryOtherCycle)
{
	sn76477_interface c = base();
	c.envelope_1 = 1;   // mode 3
	start(c);
	h.run_samples(RATE);
	const std::vector<int32_t> alt = out();
	SN76477_envelope_1_w(0, 0);
	SN76477_envelope_2_w(0, 0);   // mode 0: every cycle
	h.clear_output();
	h.run_samples(RATE);
	size_t high_alt = 0, high_vco = 0;
	for (int32_t s : alt)
		high_alt += s == HIGH;
	for (int32_t s : out())
		high_vco += s == HIGH;
	EXPECT_NEAR(double(high_alt) / double(high_vco), 0.5, 0.02);
}

TEST_F(SN76477, NoiseClockResistorRange)
{
	sn76477_interface c = base();
	c.mixer_b = 1;   // noise
	c.noise_clock_res = 100000;
	c.noise_filter_res = 1000;
	start(c);
	h.run_samples(4800);
	EXPECT_EQ(distinct_values(out(), 10), (std::vector<int32_t>{ LOW, HIGH }));
	const std::vector<int32_t> first = out();

	for (double res : { 5000.0, 4e6 })
	{
		SN76477_set_noise_clock_res(0, res);
		h.clear_output();
		h.run_samples(4800);
		EXPECT_EQ(distinct_values(out(), 10).size(), 1u) << res;
		EXPECT_NE(h.tm.log.find("Noise gen frequency (4): N/A\n"), std::string::npos);
	}

	// an external clock steps the register on rising edges only
	SN76477_set_noise_clock_res(0, 0);
	EXPECT_NE(h.tm.log.find("Noise gen frequency (4): External\n"), std::string::npos);
	int changes = 0;
	int32_t level = out().back();
	for (int i = 0; i < 200; i++)
	{
		SN76477_noise_clock_w(0, uint32_t(i & 1));
		h.clear_output();
		h.run_samples(10);
		if (out().back() != level)
			changes++;
		level = out().back();
	}
	EXPECT_GT(changes, 20);
}

TEST_F(SN76477, HeldVcoCapacitorStopsTheVco)
{
	start(base());
	SN76477_set_vco_cap_voltage(0, 1.0);
	EXPECT_NE(h.tm.log.find("VCO frequency (17,18): External (cap = 1.00V)\n"), std::string::npos);
	h.run_samples(RATE / 10);
	EXPECT_EQ(distinct_values(out(), 100).size(), 1u);
	SN76477_set_vco_cap_voltage(0, SN76477_EXTERNAL_VOLTAGE_DISCONNECT);
	h.clear_output();
	h.run_samples(RATE / 10);
	EXPECT_EQ(distinct_values(out(), 100).size(), 2u);
}

TEST_F(SN76477, SaveItemsUnderItsModuleName)
{
	start(base());
	const saved_item_map items = saved_items("sn76744");
	EXPECT_EQ(items.size(), 40u);
	EXPECT_EQ(items.at(saved_item_key(0, "sn->enable")), (saved_item_shape{ 4, 1 }));
	EXPECT_EQ(items.at(saved_item_key(0, "sn->vco_cap_voltage")), (saved_item_shape{ 8, 1 }));
	EXPECT_EQ(items.at(saved_item_key(0, "sn->rng")), (saved_item_shape{ 4, 1 }));
	EXPECT_STREQ(sndtype_get_info_string(SOUND_SN76477, SNDINFO_STR_NAME), "SN76477");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_SN76477, SNDINFO_STR_CORE_VERSION), "2.1");
}

} // namespace
