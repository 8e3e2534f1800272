// ES5503: oscillator scripts against the bytes of a made-up wave memory (free run,
// one-shot, swap, zero bytes, table sizes, resolutions, pointer masks and the bank
// bit), the interrupt status register, the oscillator count, the wave-length timer,
// a short wave memory and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/es5503.h"
#include "streams.h"

namespace {

const int CLOCK = 7159090;

int irq_raised, irq_lowered;
void irq(int state) { (state ? irq_raised : irq_lowered)++; }
uint8_t adc(int) { return 0x5a; }

class ES5503 : public ::testing::Test
{
protected:
	void start(uint32_t length = 0)
	{
		irq_raised = irq_lowered = 0;
		wave.resize(0x20000);
		for (size_t i = 0; i < wave.size(); i++)
			wave[i] = uint8_t(1 + (i * 37 + (i >> 8) * 11) % 255);   // never 0
		intf = { irq, adc, wave.data(), length };
		h.add_chip(SOUND_ES5503, CLOCK, &intf);
		h.start();
	}
	void w(int reg, int data) { ES5503_reg_0_w(reg, uint8_t(data)); }
	int r(int reg) { return ES5503_reg_0_r(reg); }
	// Sets up an oscillator (halted); `control` is written last.
	void osc(int n, int freq, int vol, int pointer, int size_res, int control)
	{
		w(0x00 + n, freq & 0xff);
		w(0x20 + n, freq >> 8);
		w(0x40 + n, vol);
		w(0x80 + n, pointer);
		w(0xc0 + n, size_res);
		w(0xa0 + n, control);
	}
	static int32_t level(uint8_t byte, int vol) { return (int8_t(byte ^ 0x80) * vol) >> 1; }
	std::vector<uint8_t> wave;
	es5503_interface intf{};
	sound_harness h;
};

struct script
{
	const char *what;
	int freq, pointer, size_res, control;
	int zero_at;                       // address made 0, or -1
	std::vector<int> addresses;        // the byte heard at each output sample; -1 silence
};

std::vector<int> run(int from, int count, int step_every = 1, int first = 0)
{
	std::vector<int> a;
	for (int k = 0; k < count; k++)
		a.push_back(from + first + k / step_every);
	return a;
}

std::vector<int> cat(std::vector<int> a, const std::vector<int> &b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

class ES5503Scripts : public ES5503, public ::testing::WithParamInterface<script> {};

TEST_P(ES5503Scripts, FirstSamples)
{
	const script &t = GetParam();
	start();
	if (t.zero_at >= 0)
		wave[size_t(t.zero_at)] = 0;
	osc(0, t.freq, 0x40, t.pointer, t.size_res, t.control);
	h.run_samples(int64_t(t.addresses.size()));
	const int out = (t.control & 0x10) ? 0 : 1;
	for (size_t k = 0; k < t.addresses.size(); k++)
	{
		const int a = t.addresses[k];
		ASSERT_EQ(h.output(0, out)[k], a < 0 ? 0 : level(wave[size_t(a)], 0x40)) << t.what << " sample " << k;
		ASSERT_EQ(h.output(0, 1 - out)[k], 0) << t.what << " sample " << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, ES5503Scripts, ::testing::Values(
	script{ "free run wraps at the table's end", 0x200, 0x01, 0x00, 0x00, -1, cat(run(0x100, 256), run(0x100, 44)) },
	script{ "one-shot halts at the end", 0x200, 0x01, 0x00, 0x02, -1, cat(run(0x100, 256), std::vector<int>(10, -1)) },
	script{ "a zero byte halts free run", 0x200, 0x01, 0x00, 0x00, 0x10a, cat(run(0x100, 10), std::vector<int>(10, -1)) },
	script{ "output select", 0x200, 0x01, 0x00, 0x10, -1, run(0x100, 20) },
	script{ "size 1, resolution 2, pointer mask", 0x100, 0x03, 0x0a, 0x00, -1, run(0x200, 40, 4) },
	script{ "bank bit", 0x200, 0x05, 0x40, 0x00, -1, run(0x10500, 20) },
	script{ "size 7 masks the pointer", 0x200, 0xff, 0x3f, 0x00, -1, run(0x8000, 20) }));

TEST_F(ES5503, SwapHandsOverToThePartner)
{
	start();
	osc(0, 0x200, 0x40, 0x01, 0x00, 0x07);   // swap, halted
	osc(1, 0x200, 0x20, 0x02, 0x00, 0x06);   // swap, running
	h.run_samples(256);
	for (int k = 0; k < 256; k++)
		ASSERT_EQ(h.output(0, 1)[size_t(k)], level(wave[0x200 + size_t(k)], 0x20)) << k;
	EXPECT_EQ(r(0xa1) & 1, 1);
	EXPECT_EQ(r(0xa0) & 1, 0);
	h.clear_output();
	h.run_samples(4);
	for (int k = 0; k < 4; k++)
		ASSERT_EQ(h.output(0, 1)[size_t(k)], level(wave[0x100 + size_t(k)], 0x40)) << k;
	EXPECT_EQ(r(0x60), wave[0x103]);   // the data register holds the last byte
	h.run_samples(252);
	EXPECT_EQ(r(0xa0) & 1, 1);
	EXPECT_EQ(r(0xa1) & 1, 0);
}

TEST_F(ES5503, InterruptStatusReadsTheOscillatorOnceThenTheLatch)
{
	start();
	w(0xe1, 4);   // oscillators 0-2
	osc(2, 0x200, 0x40, 0x01, 0x00, 0x0a);
	osc(1, 0x400, 0x40, 0x01, 0x00, 0x0a);
	w(0xa0, 0x01);
	osc(0, 0, 0x40, 0x01, 0x00, 0x08);       // a start at frequency 0 arms no timer
	h.run_samples(300);
	EXPECT_EQ(irq_raised, 2);
	EXPECT_EQ(r(0xe0), 1 << 1);
	EXPECT_EQ(irq_lowered, 1);
	EXPECT_EQ(irq_raised, 3);                // oscillator 2 still pending
	EXPECT_EQ(r(0xe0), 2 << 1);
	EXPECT_EQ(irq_raised, 3);
	EXPECT_EQ(r(0xe0), 0x80 | 2 << 1);
	EXPECT_EQ(r(0xe0), 0x80 | 2 << 1);
	EXPECT_EQ(pcm_item<attoseconds_t>("timer.es5503_timer_cb", "timer->period.attoseconds", 1), 0);
}

TEST_F(ES5503, RegistersReadBack)
{
	start();
	w(0x05, 0x34); w(0x25, 0x12);
	EXPECT_EQ(r(0x05), 0x34); EXPECT_EQ(r(0x25), 0x12);
	w(0x45, 0x99); EXPECT_EQ(r(0x45), 0x99);
	w(0xc5, 0x7f); EXPECT_EQ(r(0xc5), 0x7f);
	w(0x85, 0x12);                           // clears the bank bit
	EXPECT_EQ(r(0xc5), 0x3f);
	EXPECT_EQ(r(0x85), 0x12);
	w(0xc5, 0x40);
	w(0xc5, 0x07);                           // bit 6 clear keeps bits 8-15
	EXPECT_EQ(r(0x85), 0x12);
	EXPECT_EQ(r(0xc5), 0x07);
	EXPECT_EQ(r(0xe2), 0x5a);
	EXPECT_EQ(r(0xe3), 0);
	EXPECT_EQ(r(0xe1), 2);
	EXPECT_EQ(r(0xa0), 0);
}

TEST_F(ES5503, OscillatorCountIsClampedToThe32Oscillators)
{
	start();
	EXPECT_EQ(h.sample_rate(0), CLOCK / 272);
	osc(2, 0x200, 0x40, 0x01, 0x00, 0x00);   // beyond the start count: silent
	h.run_samples(10);
	EXPECT_EQ(measure_range(h.output(0, 1)).max, 0);
	w(0xe1, 0xfe);                           // 127 oscillators asked for
	EXPECT_EQ(r(0xe1), 0xfe);
	h.run_until(h.next_update());
	EXPECT_EQ(h.sample_rate(0), (CLOCK >> 3) / 129);
	for (int n = 0; n < 32; n++)
	{
		w(0xa0 + n, 0x01);
		osc(n, 0x200, 0x10, 0x01, 0x00, 0x00);
	}
	h.clear_output();
	h.run_samples(10);
	EXPECT_EQ(h.output(0, 1)[3], 32 * level(wave[0x103], 0x10));
}

TEST_F(ES5503, WaveLengthTimer)
{
	start();
	const attoseconds_t sample = ATTOS_PER_SECOND / (CLOCK / 272);
	auto period = [] { return pcm_item<attoseconds_t>("timer.es5503_timer_cb", "timer->period.attoseconds", 1); };
	auto period_s = [] { return pcm_item<int32_t>("timer.es5503_timer_cb", "timer->period.seconds", 1); };
	wave[0x100 + 100] = 0;
	w(0xa0, 0x01);
	osc(0, 0x100, 0x40, 0x01, 0x00, 0x08);   // two steps per byte up to the zero byte
	EXPECT_EQ(period(), 200 * sample);
	EXPECT_EQ(period_s(), 0);
	w(0xa0, 0x09);                           // halting stops the timer
	EXPECT_GE(pcm_item<int32_t>("timer.es5503_timer_cb", "timer->expire.seconds", 1), ATTOTIME_MAX_SECONDS);
	// the slowest wave: 255 positions of 65536 steps, measured without stepping each
	wave[0x100 + 100] = 0x80;
	osc(0, 0x001, 0x40, 0x01, 0x07, 0x01);
	w(0xa0, 0x08);
	const attotime expected = attotime_mul(attotime{ 0, sample }, 255u * 65536u);
	EXPECT_EQ(period_s(), expected.seconds);
	EXPECT_EQ(period(), expected.attoseconds);
}

TEST_F(ES5503, ShortWaveMemoryReadsSilence)
{
	start(0x180);
	osc(0, 0x200, 0x40, 0x01, 0x00, 0x00);
	osc(1, 0x200, 0x40, 0xff, 0x38, 0x00);   // size 7 at the top of the bank
	h.run_samples(256);
	for (int k = 0; k < 256; k++)
		ASSERT_EQ(h.output(0, 1)[size_t(k)], k < 0x80 ? level(wave[0x100 + size_t(k)], 0x40) : 0) << k;
	EXPECT_EQ(r(0xa0), 0);                   // still running: bytes past the memory are not zero
}

TEST_F(ES5503, StateRoundTripAndClampedSize)
{
	start();
	osc(0, 0x123, 0x40, 0x01, 0x01, 0x00);
	osc(1, 0x345, 0x30, 0x04, 0x12, 0x10);
	h.run_samples(500);
	pcm_round_trip(h, "es5503", 3000);
	temp_dir dir("es5503size");
	pcm_item<uint8_t>("ES5503 0 osc 0", "chip->oscillators[osc].wavetblsize") = 0xff;
	ASSERT_TRUE(h.save_state(dir.file("s.sta")));
	ASSERT_TRUE(h.load_state(dir.file("s.sta")));
	EXPECT_EQ(r(0xc0) >> 3, 7);
	EXPECT_EQ(pcm_item<uint16_t>("ES5503 0 osc 0", "chip->oscillators[osc].wtsize"), 32768);
	h.run_samples(100);
}

}  // namespace
