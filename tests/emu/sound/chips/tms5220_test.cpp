// TMS5220: speak external and its FIFO (start at nine bytes, ready at fifteen, stop
// frames, running dry), commands (read byte, load address, speak from ROM), repeat
// frames, the K4 variant, the output wrap and clip, the interrupt and talk status over
// a phrase, and state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sndintrf.h"
#include "sound/5220intf.h"
#include "sound/lpc.h"
#include "soundharness.h"
#include "speechencode.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 640000;   // 8000 samples per second

template<typename T>
T &item(const char *name)
{
	return *static_cast<T *>(saved_item_data("tms5220", 0, name));
}

uint8_t flag(const char *name) { return item<uint8_t>(name); }

ti_frame voiced(int energy = 14, int pitch = 20)
{
	ti_frame f;
	f.energy = energy;
	f.pitch = pitch;
	const int k[10] = { 20, 12, 9, 8, 8, 8, 8, 4, 4, 4 };
	memcpy(f.k, k, sizeof(k));
	return f;
}

ti_frame unvoiced()
{
	ti_frame f = voiced(12, 0);
	return f;
}

ti_frame stop_frame()
{
	ti_frame f;
	f.energy = 15;
	return f;
}

std::vector<uint8_t> fifo_bytes(const std::vector<ti_frame> &frames)
{
	return pack_lsb_first(ti_phrase_bits(frames, TMS5220_PITCH_BITS));
}

// Everything the callbacks saw, and the ROM bits the read callback serves.
struct callbacks
{
	std::vector<int> irq;
	std::vector<int> reads;
	std::vector<int> addresses;
	std::vector<int> rom_bits;
	size_t rom_at = 0;
};
callbacks cb;

void on_irq(int state) { cb.irq.push_back(state); }
int on_read(int count)
{
	cb.reads.push_back(count);
	int value = 0;
	for (int i = 0; i < count; i++)
		value = (value << 1) | (cb.rom_at < cb.rom_bits.size() ? cb.rom_bits[cb.rom_at++] : 0);
	return value;
}
void on_load_address(int data) { cb.addresses.push_back(data); }

tms5220_interface intf = { on_irq, on_read, on_load_address, nullptr };

void start_chip(sound_harness &h, int variant = 0)
{
	cb = callbacks();
	h.add_chip(SOUND_TMS5220, CLOCK, &intf);
	h.start();
	if (variant)
		sndti_set_info_int(SOUND_TMS5220, 0, SNDINFO_INT_TMS5220_VARIANT, variant);
	cb.irq.clear();
	cb.reads.clear();
	cb.addresses.clear();
}

void write(const std::vector<uint8_t> &bytes, size_t count = SIZE_MAX)
{
	for (size_t i = 0; i < bytes.size() && i < count; i++)
		tms5220_data_w(0, bytes[i]);
}

class TMS5220 : public ::testing::Test
{
protected:
	void start(int variant = 0) { start_chip(h, variant); }
	bool any_sound(size_t begin, size_t end)
	{
		const signal_range r = measure_range(h.output(0), begin, end);
		return r.min != 0 || r.max != 0;
	}
	sound_harness h;
};

TEST(TMS5220Fifo, SpeakExternalStartsWithNineQueuedBytes)
{
	const std::vector<uint8_t> bytes = fifo_bytes({ voiced(), voiced(), stop_frame() });
	for (size_t queued : { size_t(8), size_t(9) })
	{
		SCOPED_TRACE(queued);
		sound_harness h;
		start_chip(h);
		tms5220_data_w(0, 0x60);
		write(bytes, queued);
		EXPECT_EQ(flag("tms->talk_status"), 0);   // nothing until the next update
		h.run_samples(1);
		EXPECT_EQ(flag("tms->talk_status"), queued == 9 ? 1 : 0);
		h.run_samples(199);
		const signal_range r = measure_range(h.output(0));
		EXPECT_EQ(r.min != 0 || r.max != 0, queued == 9);
	}
}

TEST_F(TMS5220, ReadyFallsAtFifteenQueuedBytes)
{
	start();
	tms5220_data_w(0, 0x60);
	const std::vector<uint8_t> bytes = fifo_bytes({ voiced(), voiced(), voiced() });
	for (int n = 1; n <= 16; n++)
	{
		tms5220_data_w(0, bytes[size_t(n - 1)]);
		EXPECT_EQ(tms5220_ready_r(), n < 15 ? 1 : 0) << n;
	}
	// the next frame is not silent: one frame period from the start of this one
	EXPECT_DOUBLE_EQ(tms5220_time_to_ready(), 208 * 80.0 / CLOCK);
	tms5220_data_w(0, 0x77);   // a full FIFO drops the byte
	EXPECT_EQ(flag("tms->fifo_count"), 16);
	// the command took slot 0: data fills 1-15 and wraps to 0; the dropped byte
	// overwrote nothing
	EXPECT_EQ((&item<uint8_t>("tms->fifo"))[0], bytes[15]);
	EXPECT_EQ((&item<uint8_t>("tms->fifo"))[1], bytes[0]);
}

TEST_F(TMS5220, StopFrameEmptiesTheFifo)
{
	start();
	std::vector<uint8_t> bytes = fifo_bytes({ voiced(), stop_frame() });
	bytes.insert(bytes.end(), 6, 0xff);   // data after the stop frame
	tms5220_data_w(0, 0x60);
	write(bytes);
	h.run_samples(201);
	EXPECT_EQ(flag("tms->fifo_count"), 0);
	EXPECT_EQ(flag("tms->last_frame"), 1);
	EXPECT_EQ(flag("tms->tms5220_speaking"), 0);
	EXPECT_EQ(flag("tms->talk_status"), 1);   // the stop frame still ramps down
	h.run_samples(200);
	EXPECT_EQ(flag("tms->talk_status"), 0);
	EXPECT_EQ(tms5220_int_r(), 1);
	EXPECT_TRUE(any_sound(0, 200));
	EXPECT_FALSE(any_sound(400, SIZE_MAX));
}

TEST_F(TMS5220, RunningDryEndsSpeech)
{
	start();
	const std::vector<uint8_t> bytes = fifo_bytes({ voiced(), voiced(), stop_frame() });
	tms5220_data_w(0, 0x60);
	write(bytes, 10);   // 80 bits: the second frame lacks data
	h.run_samples(201);
	EXPECT_EQ(flag("tms->talk_status"), 0);
	EXPECT_EQ(flag("tms->buffer_empty"), 1);
	EXPECT_EQ(flag("tms->speak_external"), 0);
	EXPECT_EQ(flag("tms->fifo_count"), 0);
	EXPECT_EQ(tms5220_int_r(), 1);
	EXPECT_FALSE(any_sound(200, SIZE_MAX));
}

TEST_F(TMS5220, ReadByteThenStatusReturnsTheByte)
{
	start();
	cb.rom_bits = { 1, 1, 0, 1, 0, 0, 1, 0, 1 };   // dummy bit, then 0xA5
	tms5220_data_w(0, 0x43);                       // load address nibble 3
	tms5220_data_w(0, 0x10);                       // read byte
	EXPECT_EQ(cb.addresses, (std::vector<int>{ 3 }));
	EXPECT_EQ(cb.reads, (std::vector<int>{ 1, 8 }));
	EXPECT_EQ(tms5220_status_r(0), 0xa5);
	EXPECT_EQ(tms5220_status_r(0), 0x60);          // then the flags: BL and BE
	tms5220_data_w(0, 0x10);                       // no dummy read pending now
	EXPECT_EQ(cb.reads, (std::vector<int>{ 1, 8, 8 }));
}

TEST_F(TMS5220, RepeatFrameKeepsTheCoefficients)
{
	start();
	ti_frame repeat;
	repeat.energy = 5;
	repeat.repeat = 1;
	repeat.pitch = 30;
	tms5220_data_w(0, 0x60);
	write(fifo_bytes({ voiced(), repeat, stop_frame() }));
	h.run_samples(201);
	const int32_t *old_k = &item<int32_t>("tms->old_k");
	const int32_t *new_k = &item<int32_t>("tms->new_k");
	EXPECT_EQ(old_k[0], -14528);   // K1 index 20
	EXPECT_EQ(std::vector<int32_t>(new_k, new_k + 10), std::vector<int32_t>(old_k, old_k + 10));
	EXPECT_EQ(item<uint16_t>("tms->new_energy"), 14);
	EXPECT_EQ(item<uint16_t>("tms->new_pitch"), 47);
}

TEST(TMS5220Fifo, VariantReadsK4FromTheK3Table)
{
	struct variant_case { int variant; int32_t k4; };
	for (const variant_case &tc : { variant_case{ 0, -3072 }, variant_case{ 1, -11008 } })
	{
		SCOPED_TRACE(tc.variant);
		sound_harness h;
		start_chip(h, tc.variant);
		ti_frame f = voiced();
		f.k[3] = 5;
		tms5220_data_w(0, 0x60);
		write(fifo_bytes({ f, f }));
		h.run_samples(1);
		EXPECT_EQ((&item<int32_t>("tms->new_k"))[3], tc.k4);
	}
}

TEST(TMS5220Output, WrapsBeforeClipping)
{
	struct clip_case { int32_t lattice; int32_t sample; };
	static const clip_case cases[] = {
		{ 100, 6400 }, { 511, 32704 }, { 512, 0x7f00 }, { -512, -32768 }, { -513, -0x8000 },
		{ 4000, -6080 },     // 4000 - 4095 = -95
		{ -3000, 0x7f00 },   // -1 + 3000 clips high
		{ 2047, 0x7f00 },
	};
	for (const clip_case &tc : cases)
		EXPECT_EQ(lpc_ti_output(tc.lattice), tc.sample) << tc.lattice;
	// the chip then clears the low eight bits
	EXPECT_EQ(lpc_ti_output(4000) & ~0xff, -6144);
}

TEST_F(TMS5220, InterruptAndTalkStatusOverAPhrase)
{
	start();
	const std::vector<uint8_t> bytes = fifo_bytes({ voiced(), voiced(), voiced(), stop_frame() });
	ASSERT_EQ(bytes.size(), 20u);
	tms5220_data_w(0, 0x60);
	write(bytes, 16);
	EXPECT_EQ(tms5220_status_r(0), 0x00);       // FIFO above eight bytes, not talking yet
	h.run_samples(1);
	EXPECT_EQ(tms5220_status_r(0), 0x80);       // talking; 78 bits left
	write(std::vector<uint8_t>(bytes.begin() + 16, bytes.end()));
	EXPECT_TRUE(cb.irq.empty());
	h.run_samples(200);                         // second frame: 60 bits, eight bytes left
	EXPECT_EQ(cb.irq, (std::vector<int>{ 1 }));
	EXPECT_EQ(tms5220_status_r(0), 0xc0);       // talking, buffer low; the read lowers the line
	EXPECT_EQ(cb.irq, (std::vector<int>{ 1, 0 }));
	h.run_samples(400);                         // third frame, then the stop frame parsed
	EXPECT_EQ(flag("tms->last_frame"), 1);
	EXPECT_EQ(tms5220_status_r(0) & 0x80, 0x80);
	EXPECT_EQ(cb.irq, (std::vector<int>{ 1, 0 }));
	h.run_samples(200);                         // played out
	EXPECT_EQ(cb.irq, (std::vector<int>{ 1, 0, 1 }));
	EXPECT_EQ(tms5220_status_r(0), 0x60);
	EXPECT_EQ(tms5220_int_r(), 0);
}

TEST_F(TMS5220, SpeakReadsFramesThroughTheCallback)
{
	start();
	cb.rom_bits = ti_phrase_bits({ voiced(), unvoiced(), stop_frame() }, TMS5220_PITCH_BITS);
	cb.rom_bits.insert(cb.rom_bits.begin(), 1);   // the dummy bit
	tms5220_data_w(0, 0x50);
	EXPECT_EQ(cb.reads, (std::vector<int>{ 1 }));
	EXPECT_EQ(tms5220_status_r(0) & 0x80, 0x80);
	h.run_samples(800);
	EXPECT_EQ(cb.reads.size(), 1u + 13u + 7u + 1u);   // dummy, voiced, unvoiced, stop fields
	EXPECT_EQ(flag("tms->talk_status"), 0);
	EXPECT_TRUE(any_sound(0, 200));
	EXPECT_TRUE(any_sound(200, 400));
	EXPECT_FALSE(any_sound(600, SIZE_MAX));
	for (int32_t s : distinct_values(h.output(0)))
		EXPECT_EQ(s & 0xff, 0) << s;
}

TEST_F(TMS5220, StateResumesMidPhraseAndIndexesAreClamped)
{
	temp_dir dir("tms5220");
	start();
	tms5220_data_w(0, 0x60);
	write(fifo_bytes({ voiced(), unvoiced(), voiced(10, 40), stop_frame() }), 16);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(500);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(500);
	EXPECT_EQ(h.output(0), first);
	EXPECT_GT(distinct_values(first).size(), 5u);

	item<uint8_t>("tms->fifo_head") = 0xf3;
	item<uint8_t>("tms->fifo_count") = 200;
	item<uint8_t>("tms->fifo_bits_taken") = 9;
	item<uint8_t>("tms->sample_count") = 250;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(flag("tms->fifo_head"), 3);
	EXPECT_EQ(flag("tms->fifo_count"), 16);
	EXPECT_EQ(flag("tms->fifo_bits_taken"), 1);
	EXPECT_EQ(flag("tms->sample_count"), 50);
	h.run_samples(1000);   // runs on without reading out of bounds
}

} // namespace
