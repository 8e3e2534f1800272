// CEM3394: the VCO period at f0 x 2^(-4v/3), the gain cut below 2.5 V, the log line
// without a waveform, the parameters read back, the external source path and a
// save/load round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sndintrf.h"
#include "sound/cem3394.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

constexpr double RATE = 176400.0;

void external_ramp(int chip, int count, int16_t *buffer)
{
	(void)chip;
	for (int i = 0; i < count; i++)
		buffer[i] = int16_t(i & 0xff);
}

const cem3394_interface INTERNAL_ONLY = { 1000.0, 20000.0, nullptr };
const cem3394_interface WITH_EXTERNAL = { 1000.0, 20000.0, external_ramp };

class CEM3394 : public ::testing::Test
{
protected:
	void start(const cem3394_interface *intf = &INTERNAL_ONLY)
	{
		h.add_chip(SOUND_CEM3394, 0, intf);
		h.start();
		cem3394_set_voltage(0, CEM3394_FILTER_FREQENCY, 0.01);
		cem3394_set_voltage(0, CEM3394_MIXER_BALANCE, -0.05);
		cem3394_set_voltage(0, CEM3394_FINAL_GAIN, 4.0);
	}
	sound_harness h;
};

TEST_F(CEM3394, VcoFollowsTheControlVoltage)
{
	start();
	EXPECT_EQ(h.sample_rate(0), 176400);
	cem3394_set_voltage(0, CEM3394_WAVE_SELECT, 3.0);      // sawtooth
	for (double v : { 0.75, 0.0375, 1.5 })
	{
		SCOPED_TRACE(v);
		cem3394_set_voltage(0, CEM3394_VCO_FREQUENCY, v);
		double hz = 1000.0 * std::pow(2.0, -4.0 * v / 3.0);
		EXPECT_NEAR(cem3394_get_parameter(0, CEM3394_VCO_FREQUENCY), hz, 1e-9);
		h.clear_output();
		h.run_samples(int64_t(RATE / hz * 20));
		EXPECT_NEAR(measure_period(h.output(0, 0)), RATE / hz, 1.0);
	}
	EXPECT_GT(measure_range(h.output(0, 0)).max, 0);

	// a gain below 2.5 V silences the voice
	cem3394_set_voltage(0, CEM3394_FINAL_GAIN, 2.4);
	EXPECT_NEAR(cem3394_get_parameter(0, CEM3394_FINAL_GAIN), 90.0, 1e-9);
	h.clear_output();
	h.run_samples(2000);
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
}

TEST_F(CEM3394, NoWaveformLogsAndStaysSilent)
{
	start();
	cem3394_set_voltage(0, CEM3394_VCO_FREQUENCY, 0.5);
	cem3394_set_voltage(0, CEM3394_WAVE_SELECT, 2.0);
	h.run_samples(1000);
	EXPECT_NE(h.tm.log.find("2.000000 V didn't cut it"), std::string::npos) << h.tm.log;
	EXPECT_EQ(distinct_values(h.output(0, 0)), (std::vector<int32_t>{ 0 }));
	EXPECT_DOUBLE_EQ(cem3394_get_parameter(0, CEM3394_WAVE_SELECT), 2.0);
	EXPECT_DOUBLE_EQ(cem3394_get_parameter(0, 9), 0.0);
}

TEST_F(CEM3394, PulseAndExternalSource)
{
	start(&WITH_EXTERNAL);
	cem3394_set_voltage(0, CEM3394_VCO_FREQUENCY, 0.5);
	cem3394_set_voltage(0, CEM3394_PULSE_WIDTH, 1.0);        // 50 %
	EXPECT_DOUBLE_EQ(cem3394_get_parameter(0, CEM3394_PULSE_WIDTH), 0.5);
	cem3394_set_voltage(0, CEM3394_MODULATION_AMOUNT, 1.0);
	h.run_samples(20000);
	EXPECT_GT(distinct_values(h.output(0, 0)).size(), 2u);
}

TEST_F(CEM3394, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("cem3394");
	start();
	cem3394_set_voltage(0, CEM3394_VCO_FREQUENCY, 0.3);
	cem3394_set_voltage(0, CEM3394_WAVE_SELECT, 1.0);        // triangle and sawtooth
	cem3394_set_voltage(0, CEM3394_PULSE_WIDTH, 0.4);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("c.sta")));
	h.clear_output();
	h.run_samples(30000);
	std::vector<int32_t> first = h.output(0, 0);
	cem3394_set_voltage(0, CEM3394_VCO_FREQUENCY, 1.3);
	h.run_samples(100);
	ASSERT_TRUE(h.load_state(dir.file("c.sta")));
	h.clear_output();
	h.run_samples(30000);
	EXPECT_EQ(h.output(0, 0), first);
}

} // namespace
