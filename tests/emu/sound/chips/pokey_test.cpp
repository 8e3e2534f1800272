// POKEY: tone divisors measured on the rendered signal, the volume clamp and half
// levels, polynomial noise bit for bit against the recurrence tables, RANDOM reads,
// interval-timer interrupt spacing, IRQEN, pot scans, keyboard and serial events, the
// four-chip window, and save states (round trip and clamped positions).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sndintrf.h"
#include "sound/pokey.h"
#include "soundharness.h"
#include "tempdir.h"
#include "timer.h"

namespace {

constexpr int CLOCK = 1789790;

// The recurrence of the noise and random tables, written from its definition.
std::vector<uint32_t> recurrence(uint32_t mask, int left, int right, uint32_t add)
{
	std::vector<uint32_t> x(mask);
	uint32_t v = 0;
	for (uint32_t n = 0; n < mask; n++)
	{
		x[n] = v;
		v = ((v << left) + (v >> right) + add) & mask;
	}
	return x;
}

std::vector<int> noise_bits(uint32_t mask, int left, int right, uint32_t add)
{
	std::vector<int> bits;
	for (uint32_t v : recurrence(mask, left, right, add))
		bits.push_back(int(v & 1));
	return bits;
}

// Interrupts seen by the callback, with their times.
struct irq_record
{
	int mask;
	attotime when;
};
std::vector<irq_record> irqs;
void record_irq(int mask) { irqs.push_back({ mask, timer_get_time() }); }

int pot_values[8];
int pot_read(offs_t pot) { return pot_values[pot & 7]; }

std::vector<uint8_t> serial_out;
void serout(offs_t offset, uint8_t data) { (void)offset; serial_out.push_back(data); }

const pokey_interface FULL_INTERFACE =
{
	{ pot_read, pot_read, pot_read, pot_read, pot_read, pot_read, pot_read, pot_read },
	nullptr, nullptr, serout, record_irq
};

uint8_t saved_byte(const char *name, int index = 0, int chip = 0)
{
	return static_cast<uint8_t *>(saved_item_data("pokey", chip, name))[index];
}

int32_t *saved_int(const char *name, int chip = 0)
{
	return static_cast<int32_t *>(saved_item_data("pokey", chip, name));
}

attotime clocks(uint64_t n) { return attotime_mul(attotime{ 0, ATTOS_PER_SECOND / CLOCK }, uint32_t(n)); }

class POKEY : public ::testing::Test
{
protected:
	void SetUp() override
	{
		irqs.clear();
		serial_out.clear();
		for (int &v : pot_values)
			v = 0;
	}

	void start(const pokey_interface *intf = nullptr)
	{
		h.add_chip(SOUND_POKEY, CLOCK, intf);
		h.start();
	}

	const std::vector<int32_t> &out() { return h.output(0, 0); }
	void w(int reg, uint8_t data) { pokey1_w(offs_t(reg), data); }
	uint8_t r(int reg) { return pokey1_r(offs_t(reg)); }
	void advance(attotime by) { h.run_until(attotime_add(h.now(), by)); }

	sound_harness h;
};

TEST_F(POKEY, TypeInfo)
{
	sndintrf_init();
	EXPECT_STREQ(sndtype_get_info_string(SOUND_POKEY, SNDINFO_STR_NAME), "POKEY");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_POKEY, SNDINFO_STR_CORE_FAMILY), "Atari custom");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_POKEY, SNDINFO_STR_CORE_VERSION), "4.51");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_POKEY, SNDINFO_STR_CORE_FILE), "src/emu/sound/pokey");
	EXPECT_EQ(sndtype_get_info_fct(SOUND_POKEY, SNDINFO_PTR_RESET), nullptr);
	EXPECT_EQ(sndtype_get_info_fct(SOUND_POKEY, SNDINFO_PTR_STOP), nullptr);
}

// A pure tone toggles every N clocks: the period is 2N samples.
TEST_F(POKEY, PureToneDivisors)
{
	struct tone_case { const char *what; uint8_t audctl; uint8_t audf[4]; int channel; int n; };
	static const tone_case cases[] =
	{
		{ "64 kHz base", 0x00, { 9, 0, 0, 0 }, 0, 10 * 28 },
		{ "15 kHz base", 0x01, { 9, 0, 0, 0 }, 0, 10 * 114 },
		{ "channel 1 at the chip clock", 0x40, { 100, 0, 0, 0 }, 0, 104 },
		{ "channel 3 at the chip clock", 0x20, { 0, 0, 50, 0 }, 2, 54 },
		{ "channel 2 alone", 0x00, { 0, 3, 0, 0 }, 1, 4 * 28 },
		{ "1+2 joined at the chip clock", 0x50, { 0x34, 0x02, 0, 0 }, 1, 2 * 256 + 0x34 + 7 },
		{ "1+2 joined at the base clock", 0x10, { 0x34, 0x02, 0, 0 }, 1, (2 * 256 + 0x34 + 1) * 28 },
		{ "3+4 joined at the chip clock", 0x28, { 0, 0, 0x10, 0x01 }, 3, 256 + 0x10 + 7 },
		{ "channel 4 at 15 kHz", 0x01, { 0, 0, 0, 1 }, 3, 2 * 114 },
	};
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		sound_harness hh;
		hh.add_chip(SOUND_POKEY, CLOCK);
		hh.start();
		pokey1_w(8, tc.audctl);
		for (int c = 0; c < 4; c++)
			pokey1_w(offs_t(c * 2), tc.audf[c]);
		pokey1_w(offs_t(tc.channel * 2 + 1), 0xaf);
		hh.run_samples(int64_t(tc.n) * 2 * 12 + 100);
		const std::vector<int32_t> &s = hh.output(0, 0);
		double period = measure_period(s, 50);
		EXPECT_NEAR(period, 2.0 * tc.n, 1.0);
		signal_range range = measure_range(s, 50);
		EXPECT_EQ(range.min, 0);
		EXPECT_EQ(range.max, 15 * 744);
	}
}

TEST_F(POKEY, FourFullChannelsClampAndSilentChannelsGiveHalfLevels)
{
	start();
	for (int c = 0; c < 4; c++)
	{
		w(c * 2, 20);
		w(c * 2 + 1, 0xaf);
	}
	w(9, 0);   // all counters restart together
	h.run_samples(5000);
	EXPECT_EQ(distinct_values(out(), 100), (std::vector<int32_t>{ 0, 32767 }));

	// volume-only and volume 0 channels sit at half their level, without events
	h.clear_output();
	w(1, 0x1f);
	w(3, 0xa0);
	w(5, 0x17);
	w(7, 0x10);
	h.run_samples(3000);
	EXPECT_EQ(distinct_values(out(), 10), (std::vector<int32_t>{ 15 * 744 / 2 + 7 * 744 / 2 }));
}

TEST_F(POKEY, HighPassFilterClearsTheFilteredChannel)
{
	start();
	w(8, 0x04);        // channel 3 filters channel 1
	w(0, 9);
	w(1, 0xaf);
	w(4, 200);
	w(5, 0xa0);        // channel 3 silent but still filtering
	h.run_samples(100000);
	// channel 1 is cleared at channel 3's rate, so its high times are cut short
	std::vector<signal_run> runs = run_lengths(out(), 100);
	size_t longest_low = 0;
	for (const signal_run &run : runs)
		if (run.value == 0 && run.length > longest_low)
			longest_low = run.length;
	EXPECT_GT(longest_low, 280u);
	EXPECT_EQ(distinct_values(out(), 100), (std::vector<int32_t>{ 0, 15 * 744 }));
}

// The flip-flop takes the table bit at positions that advance by N per event.
TEST_F(POKEY, PolynomialNoiseFollowsTheTables)
{
	struct noise_case { const char *what; uint8_t audctl; uint8_t audc; std::vector<int> table; };
	const noise_case cases[] =
	{
		{ "4-bit", 0x40, 0xcf, noise_bits(0xf, 3, 1, 0x4) },
		{ "9-bit", 0xc0, 0x8f, noise_bits(0x1ff, 8, 1, 0x180) },
		{ "17-bit", 0x40, 0x8f, noise_bits(0x1ffff, 16, 1, 0x1c000) },
	};
	const int N = 7 + 4;   // AUDF 7 at the chip clock
	for (const noise_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		sound_harness hh;
		hh.add_chip(SOUND_POKEY, CLOCK);
		hh.start();
		pokey1_w(8, tc.audctl);
		pokey1_w(0, 7);
		pokey1_w(1, tc.audc);
		hh.run_samples(N * 400 + 100);
		const std::vector<int32_t> &s = hh.output(0, 0);
		std::vector<size_t> edges = rising_crossings(s, 1, 20);
		ASSERT_FALSE(edges.empty());
		// events fall on a grid of N samples through the first rising edge
		size_t first = edges[0] + N / 2;
		std::vector<int> bits = read_bits(s, first, N, 300, 1);
		size_t size = tc.table.size();
		int matches = 0;
		for (size_t o = 0; o < size; o++)
		{
			bool ok = true;
			for (size_t k = 0; k < bits.size() && ok; k++)
				ok = tc.table[(o + k * N) % size] == bits[k];
			matches += ok ? 1 : 0;
		}
		EXPECT_GE(matches, 1);
		EXPECT_EQ(distinct_values(std::vector<int32_t>(bits.begin(), bits.end())), (std::vector<int32_t>{ 0, 1 }));
	}
}

TEST_F(POKEY, RandomReadsFollowTheElapsedClocks)
{
	std::vector<uint32_t> x17 = recurrence(0x1ffff, 16, 1, 0x1c000);
	std::vector<uint32_t> x9 = recurrence(0x1ff, 8, 1, 0x180);
	start();
	h.run_samples(100);
	w(15, 0);                      // held in reset: RANDOM reads 0xff, positions 0
	EXPECT_EQ(r(10), 0xff);
	EXPECT_EQ(r(8), 0x00);         // ALLPOT reads 0 in reset
	w(15, 3);

	// the clocks since the last read (half a clock keeps the truncation clear); time
	// moves without a stream update, which would restart the count
	auto advance = [this](attotime by) { timer_advance_to(attotime_add(h.now(), by)); };
	advance(attotime_add(clocks(1000), attotime{ 0, ATTOS_PER_SECOND / CLOCK / 2 }));
	EXPECT_EQ(r(10), uint8_t(((x17[1000] >> 6) & 0xff) ^ 0xff));
	advance(attotime_add(clocks(77), attotime{ 0, ATTOS_PER_SECOND / CLOCK / 2 }));
	EXPECT_EQ(r(10), uint8_t(((x17[1077] >> 6) & 0xff) ^ 0xff));

	w(8, 0x80);                    // 9-bit random; the write updates the stream
	advance(attotime_add(clocks(600), attotime{ 0, ATTOS_PER_SECOND / CLOCK / 2 }));
	EXPECT_EQ(r(10), uint8_t((x9[(1077 + 600) % 511] & 0xff) ^ 0xff));
	EXPECT_EQ(*saved_int("chip->r17"), (1077 + 600) % 131071);
}

TEST_F(POKEY, IntervalTimersInterruptAtTheirDivisors)
{
	start(&FULL_INTERFACE);
	w(0, 9);                       // channel 1: 280 clocks
	w(2, 1);                       // channel 2: 56 clocks
	w(14, 0x01);
	w(9, 0);
	attotime t0 = h.now();
	advance(clocks(280 * 5 + 10));
	ASSERT_EQ(irqs.size(), 5u);
	for (size_t i = 0; i < irqs.size(); i++)
	{
		EXPECT_EQ(irqs[i].mask, 0x01);
		EXPECT_EQ(attotime_compare(irqs[i].when, attotime_add(t0, clocks(280 * (i + 1)))), 0) << i;
	}
	EXPECT_EQ(r(14), 0xfe);

	// joined: only timer 2 runs, at the 16-bit divisor, raising the enabled bits of 0x03
	irqs.clear();
	w(14, 0x00);                   // clears pending status; the timers stay enabled
	EXPECT_EQ(r(14), 0xff);
	w(14, 0x03);
	w(8, 0x10);
	w(9, 0);
	t0 = h.now();
	int n = (1 * 256 + 9 + 1) * 28;
	advance(clocks(uint64_t(n) * 3 + 10));
	ASSERT_EQ(irqs.size(), 3u);
	for (size_t i = 0; i < irqs.size(); i++)
	{
		EXPECT_EQ(irqs[i].mask, 0x03);
		EXPECT_EQ(attotime_compare(irqs[i].when, attotime_add(t0, clocks(uint64_t(n) * (i + 1)))), 0) << i;
	}
}

TEST_F(POKEY, IrqenWriteClearsPendingBeforeSwitchingTimers)
{
	start(&FULL_INTERFACE);
	w(0, 9);
	w(14, 0x01);
	w(9, 0);
	advance(clocks(300));
	ASSERT_EQ(irqs.size(), 1u);

	// a write that clears a pending bit leaves the timers alone: timer 1 keeps running,
	// its expiries masked by IRQEN
	w(14, 0x00);
	EXPECT_EQ(r(14), 0xff);
	advance(clocks(280 * 3));
	EXPECT_EQ(irqs.size(), 1u);
	w(14, 0x01);
	advance(clocks(280 * 2));
	EXPECT_EQ(irqs.size(), 3u);

	// with nothing pending, a changed enable bit switches the timer off ...
	w(14, 0x00);                   // clears the pending bit only
	w(14, 0x01);                   // nothing pending: timer 1 enabled
	w(14, 0x40);                   // nothing pending: timer 1 disabled
	pokey1_key_event(0x01, 1);     // keyboard interrupt pending
	// ... and a write that clears pending status does not switch it back on
	w(14, 0x01);
	EXPECT_EQ(r(14), 0xff);
	size_t before = irqs.size();
	advance(clocks(280 * 4));
	EXPECT_EQ(irqs.size(), before);
}

TEST_F(POKEY, PotScan)
{
	pot_values[0] = 100;
	pot_values[1] = 300;
	pot_values[2] = -1;
	pot_values[3] = 0;
	start(&FULL_INTERFACE);
	w(11, 0);
	EXPECT_EQ(r(8), 0xff & ~(1 << 2));        // pot 2 has no value: its scan has ended
	EXPECT_EQ(saved_byte("chip->POTx", 1), 228);
	EXPECT_EQ(r(2), 0xff);

	// slow scan: 64 microseconds per step at this clock
	attotime step = attotime{ 0, 64 * (ATTOS_PER_SECOND / 1000000) };
	advance(attotime_add(attotime_mul(step, 40), attotime_div(step, 2)));
	EXPECT_EQ(r(0), 40);
	EXPECT_EQ(r(1), 40);
	advance(attotime_mul(step, 61));
	EXPECT_EQ(r(0), 100);
	EXPECT_EQ(r(8) & 0x01, 0);
	EXPECT_NE(r(8) & 0x02, 0);
	advance(attotime_mul(step, 128));
	EXPECT_EQ(r(8), 0x00);
	EXPECT_EQ(r(1), 228);

	// fast scan
	w(15, 0x07);
	w(11, 0);
	attotime fast = attotime_div(attotime_mul(attotime{ 0, 561 * (ATTOS_PER_SECOND / 1000000000) }, 1789790), CLOCK);
	advance(attotime_add(attotime_mul(fast, 99), attotime_div(fast, 2)));
	EXPECT_EQ(r(8) & 0x01, 0x01);
	advance(fast);
	EXPECT_EQ(r(8) & 0x01, 0x00);
}

TEST_F(POKEY, PotWithoutCallbackReadsZero)
{
	start();
	w(11, 0);
	EXPECT_EQ(r(5), 0);
	EXPECT_EQ(r(8), 0xff);
}

TEST_F(POKEY, KeyboardBreakAndSerial)
{
	start(&FULL_INTERFACE);
	EXPECT_EQ(r(9), 0x09);
	w(14, 0xc0 | 0x38);
	pokey1_key_event(0x45, 1);
	EXPECT_EQ(r(9), 0x45);
	EXPECT_EQ(r(15), uint8_t(~(0x04 | 0x08)));
	ASSERT_EQ(irqs.size(), 1u);
	EXPECT_EQ(irqs[0].mask, 0x40);
	pokey1_key_event(0x05, 1);    // before acknowledgement: overrun
	EXPECT_EQ(r(15), uint8_t(~(0x20 | 0x04)));
	pokey1_key_event(0x05, 0);
	EXPECT_EQ(r(15), uint8_t(~0x20));
	w(10, 0);                     // serial status reset clears the overrun
	EXPECT_EQ(r(15), 0xff);

	pokey1_break_key(1);
	EXPECT_EQ(irqs.back().mask, 0x80);
	EXPECT_EQ(r(14), uint8_t(~(0xc0)));

	irqs.clear();
	w(13, 0x5a);
	EXPECT_EQ(serial_out, (std::vector<uint8_t>{ 0x5a }));
	EXPECT_EQ(r(15) & 0x02, 0);
	advance(attotime{ 0, 2001 * (ATTOS_PER_SECOND / 1000000) });
	ASSERT_EQ(irqs.size(), 2u);
	EXPECT_EQ(irqs[0].mask, 0x10);
	EXPECT_EQ(irqs[1].mask, 0x08);
	pokey1_serin_after(100);
	advance(clocks(101));
	ASSERT_EQ(irqs.size(), 3u);
	EXPECT_EQ(irqs[2].mask, 0x20);

	// SKCTL to reset: interrupts off and pending status cleared
	w(15, 0);
	EXPECT_EQ(r(14), 0xff);
	EXPECT_EQ(saved_byte("chip->IRQEN"), 0);
}

TEST_F(POKEY, QuadWindowReachesFourChips)
{
	for (int i = 0; i < 4; i++)
		h.add_chip(SOUND_POKEY, CLOCK);
	h.start();
	struct quad_case { offs_t offset; int chip; const char *item; };
	static const quad_case cases[] =
	{
		{ 0x00, 0, "chip->AUDF" }, { 0x08, 1, "chip->AUDF" }, { 0x10, 2, "chip->AUDF" }, { 0x18, 3, "chip->AUDF" },
		{ 0x20, 0, "chip->AUDCTL" }, { 0x28, 1, "chip->AUDCTL" }, { 0x38, 3, "chip->AUDCTL" },
	};
	uint8_t value = 0x11;
	for (const quad_case &tc : cases)
	{
		quad_pokey_w(tc.offset, value);
		EXPECT_EQ(saved_byte(tc.item, 0, tc.chip), value) << tc.offset;
		value++;
	}
	EXPECT_EQ(quad_pokey_r(0x29), 0x09);     // chip 1 KBCODE
	pokey3_key_event(0x33, 1);
	EXPECT_EQ(quad_pokey_r(0x31), 0x33);     // chip 2 KBCODE
}

TEST_F(POKEY, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("pokey");
	start();
	w(0, 3);
	w(1, 0x8a);                      // 17-bit noise
	w(2, 40);
	w(3, 0x2f);                      // 5-bit gated tone
	w(8, 0x40);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("p.sta")));
	h.clear_output();
	h.run_samples(50000);
	std::vector<int32_t> first = out();
	w(1, 0xa1);
	h.run_samples(321);
	ASSERT_TRUE(h.load_state(dir.file("p.sta")));
	h.clear_output();
	h.run_samples(50000);
	EXPECT_EQ(out(), first);
}

TEST_F(POKEY, LoadedPositionsAreClamped)
{
	temp_dir dir("pokey");
	start();
	w(0, 3);
	w(1, 0x8a);
	*saved_int("chip->p17") = 999999;
	*saved_int("chip->p4") = -7;
	*saved_int("chip->r9") = 4000;
	*saved_int("chip->polyadjust") = -50;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_LT(*saved_int("chip->p17"), 131071);
	EXPECT_GE(*saved_int("chip->p4"), 0);
	EXPECT_LT(*saved_int("chip->p4"), 15);
	EXPECT_LT(*saved_int("chip->r9"), 511);
	EXPECT_GE(*saved_int("chip->polyadjust"), 0);
	h.run_samples(10000);
	EXPECT_EQ(out().size(), 10000u);
	r(10);
}

} // namespace
