// TMS5110 and M58817: the command latch on PDC, the dummy bit after speak, the bits
// the parser asks M0 for, the ready line, silent, repeat and stop frames and the jump
// from silence to voice, the missing M0 callback; the M58817's nibble protocol, its
// ROM bit reader and its bounds, sample mode through the Samples chip, and state.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "kivo.h"
#include "options.h"
#include "sndintrf.h"
#include "sound/5110intf.h"
#include "sound/m58817.h"
#include "sound/samples.h"
#include "soundharness.h"
#include "speechencode.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 640000;   // 8000 samples per second

template<typename T>
T &item(const char *module, const char *name)
{
	return *static_cast<T *>(saved_item_data(module, 0, name));
}

ti_frame voiced(int energy, const int (&k)[10], int pitch = 14)
{
	ti_frame f;
	f.energy = energy;
	f.pitch = pitch;
	memcpy(f.k, k, sizeof(k));
	return f;
}

const int K_A[10] = { 20, 12, 9, 8, 8, 8, 8, 4, 4, 4 };
const int K_B[10] = { 10, 20, 5, 11, 3, 9, 12, 2, 6, 1 };

ti_frame stop_frame()
{
	ti_frame f;
	f.energy = 15;
	return f;
}

std::vector<int> m0_bits;
size_t m0_at = 0;
int m0_calls = 0;

int serve_bit()
{
	m0_calls++;
	return m0_at < m0_bits.size() ? m0_bits[m0_at++] : 0;
}

class TMS5110 : public ::testing::Test
{
protected:
	void start(std::vector<int> bits)
	{
		m0_bits = std::move(bits);
		m0_at = 0;
		m0_calls = 0;
		h.add_chip(SOUND_TMS5110, CLOCK, &intf);
		h.start();
	}
	static void command(int ctl)
	{
		tms5110_ctl_w(0, uint8_t(ctl));
		tms5110_pdc_w(0, 1);
		tms5110_pdc_w(0, 0);
	}
	template<typename T>
	T &get(const char *name) { return item<T>("tms5110", name); }
	bool any_sound(size_t begin, size_t end)
	{
		const signal_range r = measure_range(h.output(0), begin, end);
		return r.min != 0 || r.max != 0;
	}
	tms5110_interface intf = { 0, serve_bit };
	sound_harness h;
};

TEST_F(TMS5110, FirstBitAfterSpeakIsDiscarded)
{
	std::vector<int> bits = ti_phrase_bits({ voiced(9, K_A), stop_frame() }, TMS5110_PITCH_BITS);
	bits.insert(bits.begin(), 1);
	start(bits);
	command(0x0b);   // bit 0 of the command is ignored
	EXPECT_EQ(m0_calls, 0);   // nothing is read before the next update
	h.run_samples(1);
	EXPECT_EQ(m0_calls, 1 + 49);
	EXPECT_EQ(get<uint16_t>("tms->new_energy"), 46);
	EXPECT_EQ(get<uint16_t>("tms->new_pitch"), 46);   // pitch index 14
	EXPECT_EQ(tms5110_status_r(0), 1);
	h.run_samples(400);
	EXPECT_EQ(tms5110_status_r(0), 0);
	EXPECT_EQ(get<uint8_t>("tms->speaking_now"), 0);
	EXPECT_TRUE(any_sound(200, 400));   // the frame plays while the next is parsed
	EXPECT_FALSE(any_sound(400, SIZE_MAX));
}

TEST_F(TMS5110, ReadyLineByQueuedBits)
{
	start({});
	struct ready_case { uint8_t queued; int ready; };
	static const ready_case cases[] = { { 0, 1 }, { 62, 1 }, { 63, 0 }, { 64, 0 } };
	for (const ready_case &tc : cases)
	{
		get<uint8_t>("tms->fifo_count") = tc.queued;
		EXPECT_EQ(tms5110_ready_r(), tc.ready) << int(tc.queued);
	}
}

TEST_F(TMS5110, SilentRepeatAndVoicedFrames)
{
	ti_frame repeat;
	repeat.energy = 7;
	repeat.repeat = 1;
	repeat.pitch = 12;
	ti_frame silent;
	std::vector<int> bits = ti_phrase_bits({ voiced(9, K_A), repeat, silent, voiced(11, K_B, 20), stop_frame() }, TMS5110_PITCH_BITS);
	bits.insert(bits.begin(), 0);
	start(bits);
	command(0x0a);
	h.run_samples(201);
	const int32_t *new_k = &get<int32_t>("tms->new_k");
	const int32_t *old_k = &get<int32_t>("tms->old_k");
	const int32_t *current_k = &get<int32_t>("tms->current_k");
	// a repeat frame keeps the coefficients and takes its energy and pitch
	EXPECT_EQ(std::vector<int32_t>(new_k, new_k + 10), std::vector<int32_t>(old_k, old_k + 10));
	EXPECT_EQ(old_k[0], -14528);
	EXPECT_EQ(get<uint16_t>("tms->new_energy"), 22);
	EXPECT_EQ(get<uint16_t>("tms->new_pitch"), 40);

	h.run_samples(200);
	// a silent frame clears the coefficients and keeps the pitch
	EXPECT_EQ(std::vector<int32_t>(new_k, new_k + 10), std::vector<int32_t>(10, 0));
	EXPECT_EQ(get<uint16_t>("tms->new_energy"), 0);
	EXPECT_EQ(get<uint16_t>("tms->new_pitch"), 40);

	h.run_samples(200);
	// from silence to voice: pitch and coefficients at once, the energy ramps
	EXPECT_EQ(get<uint16_t>("tms->old_energy"), 0);
	EXPECT_EQ(std::vector<int32_t>(current_k, current_k + 10), std::vector<int32_t>(new_k, new_k + 10));
	EXPECT_EQ(new_k[0], -30016);   // K1 index 10
	EXPECT_EQ(get<uint16_t>("tms->current_pitch"), 72);
	EXPECT_EQ(get<uint16_t>("tms->current_energy"), 0);
	EXPECT_EQ(get<uint16_t>("tms->target_energy"), 94);
}

TEST_F(TMS5110, StopCommandEndsAtOnce)
{
	std::vector<int> bits = ti_phrase_bits({ voiced(9, K_A), voiced(9, K_A), voiced(9, K_A), stop_frame() }, TMS5110_PITCH_BITS);
	bits.insert(bits.begin(), 0);
	start(bits);
	command(0x0a);
	h.run_samples(300);
	command(0x00);
	EXPECT_EQ(tms5110_status_r(0), 0);
	h.run_samples(300);
	EXPECT_TRUE(any_sound(200, 300));
	EXPECT_FALSE(any_sound(300, SIZE_MAX));
	// a PDC level that does not change runs nothing
	tms5110_ctl_w(0, 0x0a);
	tms5110_pdc_w(0, 0);
	EXPECT_EQ(get<uint8_t>("tms->speaking_now"), 0);
}

sound_harness *failing = nullptr;

TEST(TMS5110Start, MissingM0CallbackFailsTheStart)
{
	sound_harness h;
	static const tms5110_interface no_m0 = { 0, nullptr };
	h.add_chip(SOUND_TMS5110, CLOCK, &no_m0);
	failing = &h;
	EXPECT_NONFATAL_FAILURE(failing->start(), "did not start");
	EXPECT_NE(h.tm.log.find("Missing _mandatory_ 'M0_callback' function pointer in the TMS5110 interface"), std::string::npos);
}

TEST_F(TMS5110, StateResumesMidPhrase)
{
	temp_dir dir("tms5110");
	std::vector<int> bits = ti_phrase_bits({ voiced(9, K_A), voiced(12, K_B, 3), voiced(11, K_A, 25), stop_frame() }, TMS5110_PITCH_BITS);
	bits.insert(bits.begin(), 0);
	start(bits);
	command(0x0a);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	const size_t saved_at = m0_at;
	h.clear_output();
	h.run_samples(600);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	m0_at = saved_at;
	h.clear_output();
	h.run_samples(600);
	EXPECT_EQ(h.output(0), first);
	EXPECT_GT(distinct_values(first).size(), 5u);

	get<uint8_t>("tms->fifo_head") = 200;
	get<uint8_t>("tms->fifo_count") = 99;
	get<int32_t>("tms->pitch_count") = -5;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(get<uint8_t>("tms->fifo_head"), 200 & 63);
	EXPECT_EQ(get<uint8_t>("tms->fifo_count"), 64);
	EXPECT_EQ(get<int32_t>("tms->pitch_count"), 0);
}

/***************************************************************************
    M58817
***************************************************************************/

void strobe(int ctl)
{
	m58817_ctl_w(0, uint8_t(ctl));
	m58817_drq_w(0, 1);
	m58817_drq_w(0, 0);
}

// Reset, the address nibbles (least significant first), then the start.
void speak(const std::vector<int> &nibbles)
{
	strobe(0);
	for (int nibble : nibbles)
	{
		strobe(2);
		strobe(nibble);
	}
	strobe(8);
	strobe(0x0a);
}

class M58817 : public ::testing::Test
{
protected:
	void start(const std::vector<uint8_t> &rom_bytes, uint32_t size = 0x100)
	{
		uint8_t *rom = h.tm.add_region(REGION_SOUND1, size);
		memset(rom, 0, size);
		memcpy(rom, rom_bytes.data(), std::min<size_t>(size, rom_bytes.size()));
		h.add_chip(SOUND_M58817, CLOCK, &intf);
		h.start();
	}
	template<typename T>
	T &get(const char *name) { return item<T>("m58817", name); }
	m58817_interface intf = { REGION_SOUND1, {} };
	sound_harness h;
};

TEST_F(M58817, NibblesLoadTheAddressAndSpeechStartsAtItsByte)
{
	std::vector<uint8_t> rom(0x13, 0);
	rom[0x12] = 0x01;   // bit 0x97, consumed by the dummy read
	const std::vector<uint8_t> phrase = pack_msb_first(ti_phrase_bits({ voiced(9, K_A), stop_frame() }, TMS5110_PITCH_BITS));
	rom.insert(rom.end(), phrase.begin(), phrase.end());
	start(rom);
	speak({ 0x3, 0x1 });
	EXPECT_EQ(get<int32_t>("info->address"), 0x13);
	EXPECT_EQ(get<int32_t>("info->speech_rom_bitnum"), 0x97);
	EXPECT_NE(h.tm.log.find("m58817: address: 0x0013"), std::string::npos);
	h.run_samples(1);
	EXPECT_EQ(get<int32_t>("info->speech_rom_bitnum"), 0x98 + 49);
	EXPECT_EQ(get<uint16_t>("tms->new_energy"), 46);
	EXPECT_EQ(m58817_status_r(0), 1);
	h.run_samples(400);
	EXPECT_EQ(m58817_status_r(0), 0);
	const signal_range r = measure_range(h.output(0), 200, 400);
	EXPECT_TRUE(r.min != 0 || r.max != 0);
}

TEST_F(M58817, OnlyFallingDrqEdgesAct)
{
	start({});
	struct edge_case { int drq; uint8_t state; };
	// CTL 2 is latched; only the 1 -> 0 edge moves to the nibble state
	static const edge_case cases[] = { { 0, 0 }, { 0x80, 0 }, { 0x80, 0 }, { 0, 1 }, { 0, 1 } };
	m58817_ctl_w(0, 2);
	for (const edge_case &tc : cases)
	{
		m58817_drq_w(0, uint8_t(tc.drq));
		EXPECT_EQ(get<uint8_t>("info->state"), tc.state) << tc.drq;
	}
}

TEST_F(M58817, FifthNibbleIsIgnoredAndUnknownValuesAreLogged)
{
	start({});
	speak({ 1, 2, 3, 4, 5 });
	EXPECT_EQ(get<int32_t>("info->count"), 4);
	EXPECT_EQ(get<int32_t>("info->address"), 0x4321);
	strobe(5);
	EXPECT_NE(h.tm.log.find("m58817: unknown cmd : 0x05"), std::string::npos);
	strobe(8);
	strobe(3);
	EXPECT_NE(h.tm.log.find("m58817: expected 0x0A got 0x03"), std::string::npos);
	EXPECT_EQ(get<uint8_t>("info->state"), 0);
}

TEST_F(M58817, RomReadsStopAtTheRegionEnd)
{
	start(std::vector<uint8_t>(0x100, 0xff));
	speak({ 0x0, 0xf, 0xf, 0xf });   // 0xfff0: far past the 256-byte ROM
	h.run_samples(1000);
	EXPECT_EQ(distinct_values(h.output(0)), (std::vector<int32_t>{ 0 }));
	EXPECT_GT(get<int32_t>("info->speech_rom_bitnum"), 0xfff0 * 8);
	EXPECT_EQ(get<uint16_t>("tms->new_energy"), 0);
}

TEST_F(M58817, StateResumesMidPhrase)
{
	temp_dir dir("m58817");
	const std::vector<uint8_t> phrase = pack_msb_first(ti_phrase_bits(
		{ voiced(9, K_A), voiced(12, K_B, 3), voiced(11, K_A, 25), stop_frame() }, TMS5110_PITCH_BITS));
	std::vector<uint8_t> rom(0x20, 0);
	rom.insert(rom.end(), phrase.begin(), phrase.end());
	start(rom);
	speak({ 0x0, 0x2 });
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(600);
	const std::vector<int32_t> first = h.output(0);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(600);
	EXPECT_EQ(h.output(0), first);
	EXPECT_GT(distinct_values(first).size(), 5u);

	get<int32_t>("info->count") = 1000;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_EQ(get<int32_t>("info->count"), 4);
	speak({});
}

const option_definition sample_options[] =
{
	{ "samplepath;sp", "samples", 0, "path to samplesets" },
	{ "samples", "1", OPTION_BOOLEAN, "enable the use of external samples if available" },
	{ nullptr, nullptr, 0, nullptr }
};

TEST(M58817Samples, PhrasesPlayTheTablesSample)
{
	temp_dir dir("m58817s");
	options *opts = options_alloc();
	ASSERT_TRUE(options_add_definitions(opts, sample_options));
	options_put_string(opts, "samplepath", dir.path().c_str(), OPTION_PRIORITY_CMDLINE);
	machine_set_core_options(opts);
	std::filesystem::create_directories(dir.file("testgame"));
	ASSERT_TRUE(write_wav_mono16(dir.file("testgame/s0.wav"), 8000, std::vector<int32_t>(800, 1000)));
	ASSERT_TRUE(write_wav_mono16(dir.file("testgame/s1.wav"), 8000, std::vector<int32_t>(800, -2000)));
	{
		static const char *const names[] = { "s0.wav", "s1.wav", nullptr };
		samples_config samples = { 1, names, nullptr };
		m58817_interface intf = { -1, { 0x10, 0x20 } };
		sound_harness h(8000);
		h.add_chip(SOUND_SAMPLES, 0, &samples);
		h.add_chip(SOUND_M58817, CLOCK, &intf);
		h.start();
		ASSERT_EQ(sample_loaded(1), 1);

		speak({ 0x0, 0x2 });   // 0x20: sample 1
		EXPECT_EQ(m58817_status_r(0), 1);
		h.run_samples(100);
		const signal_range r = measure_range(h.output(0), 10, 100);
		EXPECT_LT(r.max, 0);

		sample_stop(0);
		speak({ 0x5, 0x5 });   // in no table entry
		EXPECT_EQ(m58817_status_r(0), 0);
		h.stop();
	}
	machine_set_core_options(nullptr);
	options_release(opts);
}

} // namespace
