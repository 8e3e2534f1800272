// ICS2115: voice scripts against the first samples from a made-up ROM (linear, mu-law,
// banks, steps, ends), the voice interrupt and its acknowledgement, the timers, the
// status port, a short ROM, reset and state.
#include <gtest/gtest.h>

#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/ics2115.h"
#include "streams.h"

namespace {

int irq_state, irq_calls;
void irq(int state) { irq_state = state; irq_calls++; }

int16_t ulaw(uint8_t i)
{
	const uint8_t u = uint8_t(~i);
	const int m = (((u & 0x0f) * 2) + 33) << ((u >> 4) & 7);
	return int16_t((u & 0x80) ? 33 - m : m - 33);
}

class ICS2115 : public ::testing::Test
{
protected:
	void start(size_t rom_size = 0x200000)
	{
		irq_state = irq_calls = 0;
		rom.resize(rom_size);
		for (size_t i = 0; i < rom.size(); i++)
			rom[i] = uint8_t((i * 53) ^ (i >> 12));
		pcm_region(h, REGION_SOUND1, rom);
		h.add_chip(SOUND_ICS2115, 0, &intf);
		h.start();
	}
	void reg(int r, int value)
	{
		ics2115_w(1, uint8_t(r));
		ics2115_w(2, uint8_t(value));
		ics2115_w(3, uint8_t(value >> 8));
	}
	int read(int r)
	{
		ics2115_w(1, uint8_t(r));
		return ics2115_r(2) | (ics2115_r(3) << 8);
	}
	// Voice registers; the start write comes last.
	void voice(int v, int mode, int step, uint32_t position, uint32_t loop, uint32_t end, int volume, int bank)
	{
		ics2115_w(1, 0x4f); ics2115_w(2, uint8_t(v));
		reg(0x00, mode << 8);
		reg(0x01, step);
		reg(0x0a, int(position >> 16)); reg(0x0b, int(position & 0xffff));
		reg(0x02, int(loop >> 16)); reg(0x03, int(loop & 0xff00));
		reg(0x04, int(end >> 16)); reg(0x05, int(end & 0xff00));
		reg(0x09, volume);
		reg(0x11, bank << 8);
		reg(0x10, 0);
	}
	static int32_t vol_of(int volume) { return int32_t(((uint32_t((volume & 0xff0) | 0x1000)) << (volume >> 12)) >> 12); }
	std::vector<uint8_t> rom;
	ics2115_interface intf{ REGION_SOUND1, irq };
	sound_harness h;
};

struct script
{
	const char *what;
	int mode, step;
	uint32_t position, loop, end;
	int volume, bank;
	std::vector<int> addresses;   // the ROM byte of each output sample; -1 silence
};

class ICS2115Scripts : public ICS2115, public ::testing::WithParamInterface<script> {};

TEST_P(ICS2115Scripts, FirstSamples)
{
	const script &t = GetParam();
	start();
	voice(3, t.mode, t.step, t.position, t.loop, t.end, t.volume, t.bank);
	h.run_samples(int64_t(t.addresses.size()));
	const int32_t vol = vol_of(t.volume);
	for (size_t k = 0; k < t.addresses.size(); k++)
	{
		const int a = t.addresses[k];
		int32_t expected = 0;
		if (a >= 0)
		{
			const uint8_t b = a < int(rom.size()) ? rom[size_t(a)] : 0;
			expected = t.mode ? (vol * ulaw(b)) >> 21 : (int8_t(b) * 64 * vol) >> 21;
		}
		ASSERT_EQ(h.output(0, 0)[k], expected) << t.what << " sample " << k;
		ASSERT_EQ(h.output(0, 1)[k], expected) << t.what << " sample " << k;
	}
}

INSTANTIATE_TEST_SUITE_P(All, ICS2115Scripts, ::testing::Values(
	script{ "linear, one byte a sample", 0, 0x400, 0x100000, 0, 0x200000, 0xfff0, 0, { 0x100, 0x101, 0x102, 0x103, 0x104 } },
	script{ "mu-law, half speed", 1, 0x200, 0x100000, 0, 0x200000, 0xc800, 0, { 0x100, 0x100, 0x101, 0x101, 0x102 } },
	script{ "bank 1", 0, 0x400, 0x010000, 0, 0x200000, 0xfff0, 1, { 0x100010, 0x100011, 0x100012 } },
	script{ "stops at the end", 0, 0x400, 0x100000, 0, 0x103000, 0xfff0, 0, { 0x100, 0x101, 0x102, -1, -1 } },
	script{ "end below the start plays one sample", 0, 0x400, 0x100000, 0, 0x000100, 0x8000, 0, { 0x100, -1, -1 } },
	script{ "past a short bank reads silence", 0, 0x400, 0x000000, 0, 0x200000, 0xfff0, 0xf, { 0xf00000, 0xf00001 } }));

TEST_F(ICS2115, MuLawEnds)
{
	EXPECT_EQ(ulaw(0x00), -8031);
	EXPECT_EQ(ulaw(0xff), 0);
	start();
	rom[0x100] = 0x00;
	rom[0x101] = 0xff;
	memory_region_base(REGION_SOUND1)[0x100] = 0x00;
	memory_region_base(REGION_SOUND1)[0x101] = 0xff;
	voice(0, 1, 0x400, 0x100000, 0, 0x200000, 0xfff0, 0);
	h.run_samples(2);
	EXPECT_EQ(h.output(0, 0)[0], (vol_of(0xfff0) * -8031) >> 21);
	EXPECT_EQ(h.output(0, 0)[1], 0);
}

TEST_F(ICS2115, VoiceInterruptsAndTheirAcknowledgement)
{
	start();
	voice(2, 0, 0x400, 0x100000, 0x0fff00, 0x101000, 0x8000, 0);
	voice(5, 0, 0x400, 0x100000, 0x0fff00, 0x102000, 0x8000, 0);
	voice(7, 0, 0x400, 0x100000, 0x0fff00, 0x200000, 0x8000, 0);
	reg(0x10, 0x0100);   // a non-zero start value does not stop a voice
	EXPECT_EQ(ics2115_r(0), 0);
	h.run_samples(8);
	EXPECT_EQ(irq_state, 1);
	EXPECT_EQ(ics2115_r(0), 0x82);
	// the voice's position went back by end - loop
	EXPECT_EQ(pcm_item<uint16_t>("ICS2115.voice", "v.pos_high", 2), 0x000f);
	EXPECT_EQ(pcm_item<uint16_t>("ICS2115.voice", "v.pos_low", 2), 0xff00);
	// a byte read of register 0x0f acknowledges one voice: the low byte reads 0
	ics2115_w(1, 0x0f);
	EXPECT_EQ(ics2115_r(2), 0x00);
	EXPECT_EQ(ics2115_r(3), 0x45);   // the next read acknowledges voice 5
	EXPECT_EQ(irq_state, 0);
	EXPECT_EQ(ics2115_r(0), 0);
	EXPECT_EQ(read(0x0f), 0xff00);
	// voice 7 still plays
	h.clear_output();
	h.run_samples(2);
	EXPECT_NE(h.output(0, 0)[1], 0);
}

TEST_F(ICS2115, TimersRunAtOneRateAndStopAtZero)
{
	start();
	auto period = [] { return pcm_item<attoseconds_t>("timer.timer_cb_0", "timer->period.attoseconds", 1); };
	struct { int scale, preset; attoseconds_t period; } cases[] = {
		{ 1, 1, 15918345LL * 1000000000LL }, { 0xff, 0x80, 15918345LL * 1000000000LL }, { 0x10, 0, 0 }, { 3, 7, 15918345LL * 1000000000LL } };
	for (const auto &c : cases)
	{
		reg(0x42, c.scale);
		reg(0x40, c.preset);
		if (c.period)
			EXPECT_EQ(period(), c.period) << c.scale << " " << c.preset;
		else
			EXPECT_GE(pcm_item<int32_t>("timer.timer_cb_0", "timer->expire.seconds", 1), ATTOTIME_MAX_SECONDS);
	}
	// the timer fires: pending bits show, but the line follows the enable mask
	h.run_until(attotime{ 0, 16000000LL * 1000000000LL });
	EXPECT_EQ(read(0x43), 1);
	EXPECT_EQ(irq_state, 0);
	EXPECT_EQ(ics2115_r(0), 0);
	reg(0x4a, 1);
	EXPECT_EQ(irq_state, 1);
	EXPECT_EQ(ics2115_r(0), 0x81);
	EXPECT_EQ(read(0x40), 7);   // acknowledges timer 0
	EXPECT_EQ(irq_state, 0);
	EXPECT_EQ(read(0x4a), 0);
	EXPECT_EQ(read(0x0d), 0x100);
	EXPECT_EQ(read(0x4b), 0x80);
	EXPECT_EQ(read(0x4c), 1);
	EXPECT_EQ(read(0x4d), 0);
	ics2115_w(1, 0x42);
	EXPECT_EQ(ics2115_r(1), 0x42);
}

TEST_F(ICS2115, ResetAndState)
{
	start();
	voice(1, 0, 0x40, 0x100000, 0x100000, 0x1fff00, 0xe000, 0);
	voice(9, 1, 0x30, 0x180000, 0x100000, 0x1fff00, 0xd000, 0);
	reg(0x42, 1); reg(0x40, 1); reg(0x4a, 3);
	h.run_samples(1000);
	pcm_round_trip(h, "ics2115", 3000);
	h.reset_chips();
	h.clear_output();
	h.run_samples(100);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
	EXPECT_EQ(read(0x4a), 0);
}

}  // namespace
