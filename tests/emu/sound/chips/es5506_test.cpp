// ES5505/ES5506: first samples of register scripts against a voice model written here
// (16-bit and compressed samples, the filter modes, the five loop behaviours, both
// directions), the byte latches, the voice count and rate, the interrupt hand-over,
// ramps of stopped voices, the ES5505 register translation, short ROMs and state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kivo.h"
#include "pcm_common.h"
#include "sndintrf.h"
#include "sound/es5506.h"
#include "streams.h"

namespace {

const int CLOCK = 16000000;

// One voice as the chip should play it, one output sample at a time.
struct model_voice
{
	uint32_t control = 0, step = 0, start = 0, end = 0, position = 0;
	uint32_t lv = 0xffff, rv = 0xffff, lramp = 0, rramp = 0, env = 0;
	uint32_t coef1 = 0, coef2 = 0, c1ramp = 0, c2ramp = 0;
	uint8_t counter = 0;
	int64_t p1 = 0, p2 = 0, p2p = 0, p3 = 0, p3p = 0, p4 = 0;
	uint32_t mask = 0xffffffff;
	const std::vector<uint16_t> *rom = nullptr;

	static int32_t compressed(uint8_t code)
	{
		const uint16_t raw = uint16_t((code << 8) | 0x80);
		const int e = raw >> 13;
		uint16_t m = uint16_t((raw << 3) & 0xfc00);
		if (e == 0)
			return int16_t(m) >> 7;
		m = uint16_t((~m & 0x8000) | (m >> 1));
		return int16_t(m) >> (7 - e);
	}
	static int64_t volume(uint32_t v)
	{
		const uint32_t i = v >> 4;
		return (0x80000 | ((i & 0xff) << 11)) >> (20 - (i >> 8));
	}
	int32_t word(uint32_t index) const
	{
		if (index >= rom->size())
			return 0;
		const uint16_t w = (*rom)[index];
		return (control & 0x2000) ? compressed(uint8_t(w >> 8)) : int16_t(w);
	}
	static uint32_t clamp(int64_t v) { return v < 0 ? 0 : v > 0xffff ? 0xffff : uint32_t(v); }

	void sample(int64_t &left, int64_t &right)
	{
		left = right = 0;
		const bool playing = !(control & 3);
		if (playing)
		{
			const int64_t f = position & 0x7ff;
			const int64_t s = (word(position >> 11) * (2048 - f) + word(((position + 0x800) & mask) >> 11) * f) >> 11;
			const int64_t c1 = coef1 >> 2, c2 = coef2 >> 2;
			p1 += c1 * (s - p1) / 16384;
			p2p = p2;
			p2 += c1 * (p1 - p2) / 16384;
			p3p = p3;
			const int mode = (control >> 8) & 3;
			if (mode == 0)
				p3 = (p2 - p2p) + c2 * p3 / 32768 + p3 / 2;
			else
				p3 += (mode == 2 ? c2 : c1) * (p2 - p3) / 16384;
			if (mode < 2)
				p4 = (p3 - p3p) + c2 * p4 / 32768 + p4 / 2;
			else
				p4 += c2 * (p3 - p4) / 16384;
		}
		if (env)
		{
			env--;
			if (lramp) lv = clamp(int64_t(lv) + int8_t(lramp));
			if (rramp) rv = clamp(int64_t(rv) + int8_t(rramp));
			if (c1ramp) coef1 = clamp(int64_t(coef1) + int8_t(c1ramp));
			if (c2ramp) coef2 = clamp(int64_t(coef2) + int8_t(c2ramp));
			counter++;
		}
		if (!playing)
			return;
		left = (p4 * volume(lv)) >> 11;
		right = (p4 * volume(rv)) >> 11;
		const bool back = control & 0x40;
		position = (back ? position - step : position + step) & mask;
		if (!(control & 4) && (back ? position < start : position > end))
		{
			if (control & 0x20)
				control |= 0x80;
			switch (control & 0x18)
			{
				case 0: control |= 1; break;
				case 0x08: position = (back ? end - (start - position) : start + (position - end)) & mask; break;
				case 0x10:
					position = (back ? end - (start - position) : start + (position - end)) & mask;
					control = (control & ~0x18u) | 4;
					break;
				default:
					position = (back ? start + (start - position) : end - (position - end)) & mask;
					control ^= 0x40;
					break;
			}
		}
	}
};

std::vector<uint8_t> bytes_of(const std::vector<uint16_t> &words)
{
	std::vector<uint8_t> b(words.size() * 2);
	memcpy(b.data(), words.data(), b.size());
	return b;
}

std::vector<uint16_t> pattern_words(size_t n)
{
	std::vector<uint16_t> w(n);
	for (size_t i = 0; i < n; i++)
		w[i] = uint16_t((i * 7919 + 0x1234) ^ (i << 9));
	return w;
}

int irq_raised, irq_cleared;
void irq(int state) { (state ? irq_raised : irq_cleared)++; }
uint16_t port() { return 0xbeef; }

class ES5506 : public ::testing::Test
{
protected:
	void start(size_t words = 0x1000)
	{
		irq_raised = irq_cleared = 0;
		rom = pattern_words(words);
		pcm_region(h, REGION_SOUND1, bytes_of(rom));
		h.add_chip(SOUND_ES5506, CLOCK, &intf);
		h.start();
	}
	void w32(int reg, uint32_t value)
	{
		for (int k = 0; k < 4; k++)
			ES5506_data_0_w(offs_t(reg * 4 + k), uint8_t(value >> (24 - 8 * k)));
	}
	uint32_t r32(int reg)
	{
		uint32_t v = 0;
		for (int k = 0; k < 4; k++)
			v = (v << 8) | ES5506_data_0_r(offs_t(reg * 4 + k));
		return v;
	}
	// Programs a voice and a model of it.
	model_voice voice(int n, uint32_t control, uint32_t step, uint32_t start, uint32_t end, uint32_t position,
		uint32_t coef1 = 0xffff, uint32_t coef2 = 0xffff)
	{
		w32(15, 0x20 | uint32_t(n));
		w32(1, start); w32(2, end); w32(3, position);
		w32(15, uint32_t(n));
		w32(1, step); w32(9, coef1); w32(7, coef2);
		w32(0, control);
		model_voice m;
		m.control = control; m.step = step; m.start = start & 0xfffff800; m.end = end & 0xffffff80;
		m.position = position; m.coef1 = coef1; m.coef2 = coef2; m.rom = &rom;
		if (m.start == m.end)
			m.control |= 1;
		return m;
	}
	void expect_model(model_voice &m, size_t count, const char *what)
	{
		h.run_samples(int64_t(count));
		for (size_t k = 0; k < count; k++)
		{
			int64_t l, r;
			m.sample(l, r);
			ASSERT_EQ(h.output(0, 0)[k], int32_t(l) >> 4) << what << " sample " << k;
			ASSERT_EQ(h.output(0, 1)[k], int32_t(r) >> 4) << what << " sample " << k;
		}
	}
	std::vector<uint16_t> rom;
	es5506_interface intf{ REGION_SOUND1, 0, 0, 0, irq, port };
	sound_harness h;
};

struct loop_case
{
	const char *what;
	uint32_t control, step, start, end, position;
	size_t samples;
	uint32_t final_control;
};

class ES5506Loops : public ES5506, public ::testing::WithParamInterface<loop_case> {};

TEST_P(ES5506Loops, FirstSamplesFollowTheModel)
{
	const loop_case &c = GetParam();
	start();
	model_voice m = voice(0, c.control, c.step, c.start, c.end, c.position);
	expect_model(m, c.samples, c.what);
	EXPECT_EQ(r32(0), m.control) << c.what;
	EXPECT_EQ(m.control & 0x5d, c.final_control) << c.what;
	w32(15, 0x20);
	EXPECT_EQ(r32(3), m.position) << c.what;
}

// positions: word << 11; start/end keep their masked bits
INSTANTIATE_TEST_SUITE_P(All, ES5506Loops, ::testing::Values(
	loop_case{ "no loop stops past end", 0x0000, 0x900, 0x10 << 11, 0x18 << 11, 0x10 << 11, 40, 0x0001 },
	loop_case{ "start = end stops at once", 0x0018, 0x800, 0x10 << 11, 0x10 << 11, 0x10 << 11, 10, 0x0019 },
	loop_case{ "loop", 0x0008, 0xa00, 0x10 << 11, 0x18 << 11, 0x10 << 11, 60, 0x0008 },
	loop_case{ "loop once then on to the mask", 0x0010, 0x1e000, 0x10 << 11, 0x18 << 11, 0x10 << 11, 300, 0x0004 },
	loop_case{ "bidirectional", 0x0018, 0x700, 0x10 << 11, 0x18 << 11, 0x10 << 11, 83, 0x0058 },
	loop_case{ "backward loop", 0x0048, 0x680, 0x10 << 11, 0x18 << 11, 0x18 << 11, 60, 0x0048 },
	loop_case{ "backward stop", 0x0040, 0x800, 0x10 << 11, 0x18 << 11, 0x14 << 11, 20, 0x0041 },
	loop_case{ "compressed", 0x2008, 0x800, 0x00, 0x20 << 11, 0x00, 40, 0x0008 },
	loop_case{ "filter mode 1", 0x0108, 0x533, 0x10 << 11, 0x40 << 11, 0x10 << 11, 60, 0x0008 },
	loop_case{ "filter mode 2", 0x0208, 0x533, 0x10 << 11, 0x40 << 11, 0x10 << 11, 60, 0x0008 },
	loop_case{ "filter mode 0", 0x0008, 0x533, 0x10 << 11, 0x40 << 11, 0x10 << 11, 60, 0x0008 }));

TEST_F(ES5506, CompressedTableEntries)
{
	EXPECT_EQ(model_voice::compressed(0x00), 8);
	EXPECT_EQ(model_voice::compressed(0x1f), -8);
	EXPECT_EQ(model_voice::compressed(0x20), -504);
	EXPECT_EQ(model_voice::compressed(0xff), 32256);
	// the chip's own table, read through a voice without filtering loss: the model
	// above (which uses these entries) already matched in the "compressed" script, and
	// a word whose high byte is 0xff plays as the largest entry
	start();
	for (size_t i = 0; i < 0x40; i++)
		rom[i] = 0xff00;
	memcpy(memory_region_base(REGION_SOUND1), rom.data(), 0x80);
	model_voice m = voice(0, 0x2308, 0x800, 0, 0x20 << 11, 0);
	expect_model(m, 50, "0xff codes");
	EXPECT_GT(h.output(0, 0)[49], 1000);
}

TEST_F(ES5506, LoopOnceWrapsAtTheMask)
{
	start();
	model_voice m = voice(0, 0x0010, 0x1e000, 0x10 << 11, 0x18 << 11, 0x17 << 11);
	expect_model(m, 3, "loop once");
	EXPECT_EQ(m.control, 0x0004u);
	w32(15, 0x20);
	w32(3, 0xfffff800);
	m.position = 0xfffff800;
	h.clear_output();
	expect_model(m, 4, "wrapping");
	EXPECT_EQ(r32(3), 0xfffff800u + 4 * 0x1e000);
	EXPECT_EQ(r32(0), 0x0004u);
}

TEST_F(ES5506, RegistersChangeOnlyWhenByteThreeArrives)
{
	start();
	w32(15, 0);
	w32(1, 0x1234);
	ES5506_data_0_w(4, 0x00);
	ES5506_data_0_w(5, 0x01);
	ES5506_data_0_w(6, 0xab);
	EXPECT_EQ(r32(1), 0x1234u);
	ES5506_data_0_w(7, 0xcd);
	EXPECT_EQ(r32(1), 0x1abcdu);   // masked to 17 bits
	// the latch is cleared after a commit: a lone byte 3 writes just that byte
	ES5506_data_0_w(7, 0x02);
	EXPECT_EQ(r32(1), 0x2u);
	// the read latch fills at byte 0 only
	w32(2, 0x8765);
	EXPECT_EQ(ES5506_data_0_r(2 * 4 + 3), 0x02);   // stale byte of the last latched value
	EXPECT_EQ(ES5506_data_0_r(2 * 4 + 0), 0x00);
	EXPECT_EQ(ES5506_data_0_r(2 * 4 + 2), 0x87);
	// a word write whose mask protects bits 0-7 does nothing
	ES5506_data_0_word_w(2 * 4 + 3, 0x0011, 0x00ff);
	EXPECT_EQ(r32(2), 0x8765u);
	ES5506_data_0_word_w(2 * 4 + 3, 0xff22, 0xff00);
	EXPECT_EQ(r32(2), 0x0022u);
	EXPECT_EQ(ES5506_data_0_word_r(2 * 4 + 3, 0), 0x22);
	// ramps, slow flags, poles, aux, port, page
	w32(3, 0xfe00); EXPECT_EQ(r32(3), 0xfe00u);
	w32(8, 0x8101); EXPECT_EQ(r32(8), 0x8101u);
	w32(6, 0x3ff); EXPECT_EQ(r32(6), 0x1ffu);
	w32(12, 0xff); EXPECT_EQ(r32(12), 0x1fu);
	EXPECT_EQ(r32(13), 0xbeefu);
	w32(15, 0xff); EXPECT_EQ(r32(15), 0x7fu);
	EXPECT_EQ(r32(3), 0u);
	w32(15, 0x21);
	w32(4, 0x3ffff); EXPECT_EQ(r32(4), 0x3ffffu);
	w32(1, 0xffffffff); EXPECT_EQ(r32(1), 0xfffff800u);
	w32(2, 0xffffffff); EXPECT_EQ(r32(2), 0xffffff80u);
	w32(10, 0xff); EXPECT_EQ(r32(10), 0x7fu);
}

TEST_F(ES5506, ActiveVoicesSetTheRate)
{
	start();
	EXPECT_EQ(h.sample_rate(0), CLOCK / 512);
	w32(15, 0);
	w32(11, 31);
	h.run_until(h.next_update());
	EXPECT_EQ(h.sample_rate(0), CLOCK / 512);
	w32(11, 0);
	h.run_until(h.next_update());   // the stream takes a new rate at its next housekeeping
	EXPECT_EQ(h.sample_rate(0), CLOCK / 16);
	h.clear_output();
	EXPECT_EQ(r32(11), 0u);
	// voice 1 plays but only voice 0 is rendered: silence
	voice(1, 0x0008, 0x800, 0, 0x100 << 11, 0);
	h.run_samples(20);
	EXPECT_EQ(measure_range(h.output(0, 0)).max, 0);
	w32(15, 1);
	w32(15, 0x21);
	EXPECT_EQ(r32(3), 0u);   // its position never moved
	w32(15, 0);
	w32(11, 0x3f);
	EXPECT_EQ(r32(11), 31u);
}

TEST_F(ES5506, SecondInterruptWaitsForTheRead)
{
	start();
	voice(0, 0x0020, 0x800, 0, 4 << 11, 0);
	voice(1, 0x0020, 0x800, 0, 4 << 11, 0);
	w32(15, 0);
	w32(11, 1);
	h.run_samples(10);
	EXPECT_EQ(irq_raised, 1);
	w32(15, 0x40);
	EXPECT_EQ(r32(14), 0u);      // pages 0x40-0x7f read it without freeing it
	EXPECT_EQ(irq_cleared, 0);
	w32(15, 1);
	EXPECT_EQ(r32(0) & 0x80, 0x80u);   // voice 1 keeps its mark
	h.run_samples(10);
	EXPECT_EQ(irq_raised, 1);
	EXPECT_EQ(r32(14), 0u);
	EXPECT_EQ(irq_cleared, 1);
	EXPECT_EQ(r32(14), 0x80u);
	h.run_samples(1);
	EXPECT_EQ(irq_raised, 2);
	EXPECT_EQ(r32(14), 1u);
	EXPECT_EQ(r32(0) & 0x80, 0u);
}

TEST_F(ES5506, RampsRunWhileTheEnvelopeCountLasts)
{
	start();
	// a stopped voice ramps too; volume and coefficient ramps clamp
	w32(15, 0);
	w32(0, 0x0002);
	w32(2, 0x0100); w32(3, 0x0300);        // left +3
	w32(4, 0x0005); w32(5, 0xff00);        // right -1 from 5
	w32(9, 0xfff0); w32(10, 0x0400);       // coef1 +4, clamps at 0xffff
	w32(7, 0x0000); w32(8, 0x0501);        // coef2 +5, slow: every eighth step
	w32(6, 20);
	h.run_samples(50);
	EXPECT_EQ(r32(6), 0u);
	EXPECT_EQ(r32(2), 0x0100u + 60);
	EXPECT_EQ(r32(4), 0u);
	EXPECT_EQ(r32(9), 0xffffu);
	// the bulk step of a stopped voice takes the slow test once, at counter 0
	EXPECT_EQ(r32(7), 100u);
	// with the count spent nothing moves
	h.run_samples(50);
	EXPECT_EQ(r32(2), 0x0100u + 60);
	// a playing voice steps per sample; the slow ramp acts every eighth sample
	model_voice m = voice(0, 0x0008, 0x500, 0, 0x100 << 11, 0, 0x4000, 0x2000);
	w32(2, 0x1000); w32(3, 0x0200);
	w32(4, 0x0000); w32(5, 0xff00);
	w32(8, 0x0301);
	w32(6, 30);
	m.lv = 0x1000; m.lramp = 2; m.rv = 0; m.rramp = 0xff; m.env = 30;
	m.c1ramp = 4;   // still set from above
	h.clear_output();
	h.run_samples(40);
	for (size_t k = 0; k < 40; k++)
	{
		int64_t l, r;
		const uint8_t counter = m.counter;
		const uint32_t coef2 = m.coef2;
		m.c2ramp = 0;
		m.sample(l, r);
		if (k < 30 && (counter & 7) == 0)
			m.coef2 = coef2 + 3;
		ASSERT_EQ(h.output(0, 0)[k], int32_t(l) >> 4) << k;
		ASSERT_EQ(h.output(0, 1)[k], 0) << k;
	}
	EXPECT_EQ(r32(7), m.coef2);
	EXPECT_EQ(r32(2), 0x1000u + 60);
}

TEST_F(ES5506, ShortRomAndBankOffsetsReadSilence)
{
	start(0x20);
	model_voice m = voice(0, 0x0000, 0x800, 0x10 << 11, 0x40 << 11, 0x10 << 11);
	expect_model(m, 40, "past the ROM");
	// a bank offset far past the region and a voice of a bank without a region
	ES5506_voice_bank_0_w(0, 0x7fffffff);
	ES5506_voice_bank_0_w(33, 0);   // voice numbers wrap to the 32 voices
	voice(2, 0x4008, 0x800, 0, 0x40 << 11, 0);
	w32(15, 0);
	w32(11, 2);
	h.run_samples(20);
	EXPECT_NE(h.tm.log.find("NULL region base 1"), std::string::npos);
	w32(15, 0x22);
	EXPECT_EQ(r32(3), 0u + 20 * 0x800);   // the silent voice still advances
}

TEST_F(ES5506, StateRoundTrip)
{
	start();
	voice(0, 0x0018, 0x733, 0x10 << 11, 0x200 << 11, 0x10 << 11, 0x3000, 0x8000);
	voice(3, 0x0208, 0x1100, 0, 0x300 << 11, 0);
	w32(15, 0);
	w32(11, 5);
	h.run_samples(100);
	pcm_round_trip(h, "es5506", 3000);
	EXPECT_EQ(h.sample_rate(0), CLOCK / 96);
}

/***************************************************************************
    ES5505
***************************************************************************/

class ES5505 : public ::testing::Test
{
protected:
	void start()
	{
		irq_raised = irq_cleared = 0;
		rom = pattern_words(0x1000);
		pcm_region(h, REGION_SOUND1, bytes_of(rom));
		h.add_chip(SOUND_ES5505, CLOCK, &intf);
		h.start();
	}
	void w(int reg, uint16_t data, uint16_t mask = 0) { ES5505_data_0_w(offs_t(reg), data, mask); }
	uint16_t r(int reg) { return ES5505_data_0_r(offs_t(reg), 0); }
	std::vector<uint16_t> rom;
	es5505_interface intf{ REGION_SOUND1, 0, irq, port };
	sound_harness h;
};

TEST_F(ES5505, RegisterTranslation)
{
	start();
	w(15, 0);
	// control: bit 2 is the bank, bits 8-9 the channel, 10-11 the filter
	w(0, 0x0c0b);
	EXPECT_EQ(r(0), 0xfc0b);
	w(0, 0x0304);
	EXPECT_EQ(r(0), 0xf304);
	w(0, 0x00f3, 0xff00);   // low lane only
	EXPECT_EQ(r(0), 0xf3f3);
	// step, start and end fields land at their internal bits
	w(1, 0xabcd); EXPECT_EQ(r(1), 0xabcd);
	w(2, 0x1fff); EXPECT_EQ(r(2), 0x1fff);
	w(3, 0xffe0); EXPECT_EQ(r(3), 0xffe0);
	w(3, 0xff1f); EXPECT_EQ(r(3), 0xff00);
	w(10, 0x0012); w(11, 0x3456); EXPECT_EQ(r(10), 0x0012); EXPECT_EQ(r(11), 0x3456);
	// volumes take the high lane only; coefficients lose bits 0-3
	w(8, 0x1234, 0xff00); EXPECT_EQ(r(8), 0xffff);
	w(8, 0x12ff); EXPECT_EQ(r(8), 0x12ff);
	w(7, 0xffff); EXPECT_EQ(r(7), 0xfff0);
	w(6, 0x1234); EXPECT_EQ(r(6), 0x1230);
	EXPECT_EQ(r(12), 0);
	// pages 0x40-0x7f
	w(15, 0x40);
	w(8, 0xffff, 0xffff); EXPECT_EQ(r(8), 7);
	EXPECT_EQ(r(9), 0xbeef);
	w(13, 3);
	EXPECT_EQ(r(13), 0);   // reads 0 although the write set the count
	w(15, 0);
	EXPECT_EQ(r(13), 3);
	h.run_until(h.next_update());
	EXPECT_EQ(h.sample_rate(0), CLOCK / 64);
	// poles: low lane bits 0-7, high lane sign-extends from 16 bits
	w(15, 0x20);
	w(1, 0x80ff); EXPECT_EQ(r(1), 0x80ff);
	w(1, 0x0012, 0xff00); EXPECT_EQ(r(1), 0x8012);
	w(15, 0x40); w(15, 0x7f, 0x00ff); EXPECT_EQ(r(15), 0x40);
}

TEST_F(ES5505, PlaysThroughTheTranslatedRegisters)
{
	start();
	w(15, 0);
	w(1, 0x0400);           // step 0x800
	w(2, 0); w(3, 0x0000);  // start 0
	w(4, 0x0001); w(5, 0x0000);   // end: word 0x80
	w(6, 0xfff0); w(7, 0xfff0);
	w(0, 0x0c08);           // loop, filter mode 3
	h.run_samples(30);
	model_voice m;
	m.control = 0x0308; m.step = 0x800; m.start = 0; m.end = 0x80 << 11; m.position = 0;
	m.coef1 = m.coef2 = 0xfff0; m.mask = 0x7fffffff; m.rom = &rom;
	for (size_t k = 0; k < 30; k++)
	{
		int64_t l, rr;
		m.sample(l, rr);
		ASSERT_EQ(h.output(0, 0)[k], int32_t(l) >> 4) << k;
	}
	// a stopped voice's pole 1 reads the word under its position
	w(0, 0x0c09);
	w(15, 0x20);
	EXPECT_EQ(r(6), uint16_t(rom[m.position >> 11]));
	EXPECT_NE(h.tm.log.find(" ==> "), std::string::npos);
}

TEST_F(ES5505, InterruptVoiceReadFreesIt)
{
	start();
	w(15, 0);
	w(1, 0x0400); w(5, 0x0100); w(8, 0xff00);
	w(0, 0x0020);
	h.run_samples(100);
	EXPECT_EQ(irq_raised, 1);
	EXPECT_EQ(r(14), 0);
	EXPECT_EQ(irq_cleared, 1);
	EXPECT_EQ(r(14), 0x80);
}

TEST_F(ES5505, StateRoundTrip)
{
	start();
	w(15, 1);
	w(1, 0x0321); w(3, 0x2000); w(5, 0x4000); w(6, 0x8000); w(7, 0x4000);
	w(0, 0x0018);
	w(15, 0); w(13, 1);
	h.run_samples(100);
	pcm_round_trip(h, "es5505", 3000);
	EXPECT_EQ(h.sample_rate(0), CLOCK / 32);
}

}  // namespace
