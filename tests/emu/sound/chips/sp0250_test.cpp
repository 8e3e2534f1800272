// SP0250: DRQ over a frame's life, the frame length in pitch periods (repeat 0, pitch
// 0 and 1), bytes past the fifteenth, the coefficient sign, unvoiced noise, and DRQ
// at the chip's own rate from its timer.
#include <gtest/gtest.h>

#include <vector>

#include "sndintrf.h"
#include "sound/sp0250.h"
#include "soundharness.h"
#include "speechencode.h"
#include "timer.h"

namespace {

constexpr int CLOCK = 3120000;   // 9285 samples per second

struct drq_event
{
	int state;
	attotime when;
};
std::vector<drq_event> drq_log;

void on_drq(int state)
{
	drq_log.push_back({ state, timer_get_time() });
}

std::vector<int> drq_states()
{
	std::vector<int> states;
	for (const drq_event &e : drq_log)
		states.push_back(e.state);
	return states;
}

// A frame with all coefficients 0: the filter passes the excitation through.
sp0250_frame pulses(uint8_t pitch, uint8_t repeat, uint8_t amp = 0x25)
{
	sp0250_frame f;
	f.amp = amp;   // 5 << 1 = 10
	f.pitch = pitch;
	f.repeat = repeat;
	return f;
}

void write(const sp0250_frame &frame)
{
	for (uint8_t b : sp0250_frame_bytes(frame))
		sp0250_w(0, b);
}

class SP0250 : public ::testing::Test
{
protected:
	void start()
	{
		drq_log.clear();
		h.add_chip(SOUND_SP0250, CLOCK, &intf);
		h.start();
	}
	// Positions of the non-zero samples.
	std::vector<size_t> nonzero()
	{
		std::vector<size_t> at;
		const std::vector<int32_t> &out = h.output(0);
		for (size_t i = 0; i < out.size(); i++)
			if (out[i] != 0)
				at.push_back(i);
		return at;
	}
	sp0250_interface intf = { on_drq };
	sound_harness h;
};

TEST_F(SP0250, DrqFollowsTheFifo)
{
	start();
	EXPECT_EQ(drq_states(), (std::vector<int>{ 1 }));
	const std::vector<uint8_t> bytes = sp0250_frame_bytes(pulses(4, 2));
	for (size_t i = 0; i < 14; i++)
		sp0250_w(0, bytes[i]);
	EXPECT_EQ(drq_states(), (std::vector<int>{ 1 }));
	sp0250_w(0, bytes[14]);
	EXPECT_EQ(drq_states(), (std::vector<int>{ 1, 0 }));
	h.run_samples(1);
	EXPECT_EQ(drq_states(), (std::vector<int>{ 1, 0, 1 }));
}

TEST_F(SP0250, FramesLastPitchTimesRepeatSamples)
{
	struct length_case { uint8_t pitch; uint8_t repeat; std::vector<size_t> pulses; };
	// the frame is taken after sample 0 and plays from sample 1; a second frame with
	// another amplitude follows on the sample after the first ends
	static const length_case cases[] = {
		{ 5, 3, { 1, 6, 11 } },
		{ 5, 0, { 1 } },            // repeat 0 plays one period
		{ 0, 2, { 1, 2 } },         // pitch 0 and 1 end a period every sample
		{ 1, 4, { 1, 2, 3, 4 } },
	};
	for (const length_case &tc : cases)
	{
		SCOPED_TRACE(testing::Message() << int(tc.pitch) << " x " << int(tc.repeat));
		sound_harness local;
		drq_log.clear();
		local.add_chip(SOUND_SP0250, CLOCK, &intf);
		local.start();
		write(pulses(tc.pitch, tc.repeat));
		local.run_samples(1);
		write(pulses(100, 1, 0x23));   // amplitude 3 << 1 = 6
		local.run_samples(60);
		std::vector<size_t> first, second;
		const std::vector<int32_t> &out = local.output(0);
		for (size_t i = 0; i < out.size(); i++)
		{
			if (out[i] == 80)
				first.push_back(i);
			else if (out[i] != 0)
				second.push_back(i);
		}
		EXPECT_EQ(first, tc.pulses);
		const size_t length = tc.pitch > 1 ? size_t(tc.pitch) * (tc.repeat ? tc.repeat : 1) : (tc.repeat ? tc.repeat : 1);
		EXPECT_EQ(second, (std::vector<size_t>{ 1 + length }));
		EXPECT_EQ(out[1 + length], 48);
	}
}

TEST_F(SP0250, BytesPastTheFifteenthAreDropped)
{
	start();
	write(pulses(3, 2));
	for (int i = 0; i < 5; i++)
		sp0250_w(0, 0xff);
	h.run_samples(8);
	write(pulses(2, 2, 0x23));
	h.run_samples(8);
	EXPECT_EQ(nonzero(), (std::vector<size_t>{ 1, 4, 9, 11 }));
	EXPECT_EQ(h.output(0)[4], 80);
	EXPECT_EQ(h.output(0)[9], 48);
}

TEST_F(SP0250, CoefficientSignAndUnvoicedNoise)
{
	struct sign_case { uint8_t code; int32_t second; };
	// stage 0 with F = +-405: the second sample is (80 x F) >> 8 through the chain
	static const sign_case cases[] = { { 0xc0, 126 * 8 }, { 0x40, -127 * 8 } };
	for (const sign_case &tc : cases)
	{
		SCOPED_TRACE(int(tc.code));
		sound_harness local;
		drq_log.clear();
		local.add_chip(SOUND_SP0250, CLOCK, &intf);
		local.start();
		sp0250_frame f = pulses(100, 1, 0x85);   // 5 << 4 = 80
		f.F[0] = tc.code;
		write(f);
		local.run_samples(3);
		EXPECT_EQ(local.output(0)[1], 80 * 8);
		EXPECT_EQ(local.output(0)[2], tc.second);
	}

	start();
	sp0250_frame noise = pulses(10, 20);
	noise.voiced = false;
	write(noise);
	h.run_samples(201);
	const std::vector<int32_t> values = distinct_values(h.output(0));
	EXPECT_EQ(values, (std::vector<int32_t>{ -80, 0, 80 }));
}

TEST_F(SP0250, TimerKeepsDrqOnTheChipsRate)
{
	start();
	h.run_samples(50);
	const attotime written = h.now();
	write(pulses(10, 1));
	drq_log.clear();
	h.run_until(attotime_add(written, attotime{ 0, ATTOS_PER_SECOND / 100 }));
	ASSERT_EQ(drq_states(), (std::vector<int>{ 1 }));
	const attotime delay = attotime_sub(drq_log[0].when, written);
	EXPECT_EQ(delay.seconds, 0);
	EXPECT_LE(delay.attoseconds, 2 * (ATTOS_PER_SECOND / CLOCK) * 336);
}

} // namespace
