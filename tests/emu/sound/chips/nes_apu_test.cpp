// N2A03 sound unit: rates from the screen (and the refusal without one), square and
// triangle periods measured on the rendered signal, the square's silence rules, short
// noise cycling 93 positions of the table, the status register, DPCM fetches that
// wrap at 64 KB, the DPCM interrupt reaching the N2A03 CPU once, and save states.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cpu/m6502/m6502.h"
#include "cpuintrf.h"
#include "flatmachine.h"
#include "kivo.h"
#include "sndintrf.h"
#include "sound/nes_apu.h"
#include "soundharness.h"
#include "state.h"
#include "streams.h"
#include "tempdir.h"

namespace {

constexpr int CLOCK = 1789772;
// 60 Hz: 447443 / 60 = 7457 samples per frame, 447420 samples per second
constexpr double CLOCKS_PER_SAMPLE = double(float(CLOCK) / float(7457 * 60));

void apu(int offset, uint8_t data) { NESPSG_0_w(offs_t(offset), data); }

template<typename T>
T &saved(const char *name, int instance = 0)
{
	return *static_cast<T *>(saved_item_data("apu", instance, name));
}

class N2A03Sound : public ::testing::Test
{
protected:
	void start(const n2a03_sound_config *cfg = nullptr)
	{
		h.add_chip(SOUND_N2A03, CLOCK, cfg);
		h.start();
	}
	const std::vector<int32_t> &out() { return h.output(0, 0); }

	sound_harness h;
};

TEST_F(N2A03Sound, TypeInfoAndRates)
{
	sndintrf_init();
	EXPECT_STREQ(sndtype_get_info_string(SOUND_N2A03, SNDINFO_STR_NAME), "N2A03");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_N2A03, SNDINFO_STR_CORE_FAMILY), "Nintendo custom");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_N2A03, SNDINFO_STR_CORE_VERSION), "1.0");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_N2A03, SNDINFO_STR_CORE_FILE), "src/emu/sound/nes_apu");
	start();
	EXPECT_EQ(h.sample_rate(0), CLOCK / 4);
}

TEST_F(N2A03Sound, StartWithoutAScreenFailsWithAMessage)
{
	h.tm.machine.screens[0].refresh = 0;
	h.tm.start_core();
	streams_init(&h.tm.machine, ATTOS_PER_SECOND / 50);
	sndintrf_init();
	EXPECT_EQ(sndintrf_init_sound(0, SOUND_N2A03, CLOCK, nullptr), 1);
	EXPECT_NE(h.tm.log.find("N2A03 sound #0: no screen gives the frame rate"), std::string::npos) << h.tm.log;
	h.tm.stop();
}

// Square: 16 duty steps of P + 1 clocks; triangle: 32 steps of P + 1 clocks.
TEST_F(N2A03Sound, SquareAndTrianglePeriods)
{
	struct tone_case { const char *what; std::vector<std::pair<int, int>> writes; int steps; int p; };
	const tone_case cases[] =
	{
		{ "square 1", { { 0x15, 0x01 }, { 0x00, 0xbf }, { 0x01, 0x08 }, { 0x02, 0xfd }, { 0x03, 0x08 | 0x00 } }, 16, 0xfd },
		{ "square 2, long period", { { 0x15, 0x02 }, { 0x04, 0x3f }, { 0x05, 0x08 }, { 0x06, 0x20 }, { 0x07, 0x03 } }, 16, 0x320 },
		{ "triangle", { { 0x15, 0x04 }, { 0x08, 0xff }, { 0x0a, 0x40 }, { 0x0b, 0x01 } }, 32, 0x140 },
	};
	for (const tone_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		sound_harness hh;
		hh.add_chip(SOUND_N2A03, CLOCK);
		hh.start();
		for (const auto &wr : tc.writes)
			apu(wr.first, uint8_t(wr.second));
		hh.run_samples(40000);
		double expected = tc.steps * (tc.p + 1) / CLOCKS_PER_SAMPLE;
		EXPECT_NEAR(measure_period(hh.output(0, 0), 100), expected, 1.0);
	}
}

TEST_F(N2A03Sound, SquareLevelsAndSilenceRules)
{
	start();
	apu(0x15, 0x01);
	apu(0x00, 0x3f);          // duty 0, length halted, constant volume 15
	apu(0x01, 0x08);
	apu(0x02, 0x40);
	apu(0x03, 0x00);
	h.run_samples(5000);
	EXPECT_EQ(distinct_values(out(), 10), (std::vector<int32_t>{ -15 * 256, 15 * 256 }));

	// above the limit of shift 0 with negate clear: silent though the sweep is off
	h.clear_output();
	apu(0x01, 0x00);
	apu(0x02, 0xff);
	apu(0x03, 0x04);          // period 0x4ff > 1023
	h.run_samples(3000);
	EXPECT_EQ(distinct_values(out(), 2), (std::vector<int32_t>{ 0 }));

	// a period written while the square is disabled leaves freq alone
	int32_t freq = saved<int32_t>("info->APU.squ[i].freq");
	apu(0x15, 0x00);
	apu(0x02, 0x10);
	apu(0x03, 0x01);
	EXPECT_EQ(saved<int32_t>("info->APU.squ[i].freq"), freq);
}

TEST_F(N2A03Sound, ShortNoiseCycles93Positions)
{
	// the table from its 13-bit register
	std::vector<uint8_t> table;
	uint32_t x = 0x11;
	for (int i = 0; i < 16384; i++)
	{
		x = (x >> 1) | (((x ^ (x >> 1)) & 1) << 12);
		table.push_back(uint8_t(x));
	}

	start();
	apu(0x15, 0x08);
	apu(0x0c, 0x3f);          // length halted, constant volume 15
	apu(0x0e, 0x80 | 0x04);   // short mode, 64 clocks per step
	apu(0x0f, 0x08);
	std::set<int> positions;
	int32_t &pos = saved<int32_t>("info->APU.noi.cur_pos");
	for (int i = 0; i < 93 * 64 / 4 * 3; i++)
	{
		h.run_samples(1);
		positions.insert(pos);
		uint8_t entry = table[size_t(pos)];
		int level = entry > 15 ? 15 : entry;
		if (entry & 0x80)
			level = -level;
		ASSERT_EQ(out().back(), level * 256) << i;
	}
	EXPECT_EQ(positions.size(), 93u);
	EXPECT_EQ(*positions.rbegin(), 92);
}

TEST_F(N2A03Sound, StatusReadsOnlyTheDpcmBits)
{
	start();
	apu(0x02, 0x5a);
	apu(0x13, 0x01);
	EXPECT_EQ(NESPSG_0_r(0x02), 0x5a);
	EXPECT_EQ(NESPSG_0_r(0x13), 0x01);
	apu(0x15, 0x1f);
	EXPECT_EQ(NESPSG_0_r(0x15), 0x10);
	EXPECT_EQ(NESPSG_0_r(0x40), 0x00);
}

TEST_F(N2A03Sound, DpcmFetchesWrapAt64K)
{
	h.tm.add_region(REGION_CPU1, 0x10000);
	static const n2a03_sound_config cfg = { REGION_CPU1 };
	start(&cfg);
	memset(memory_region_base(REGION_CPU1), 0xff, 0x10000);
	apu(0x10, 0x0f);          // fastest rate
	apu(0x12, 0xff);          // 0xffc0
	apu(0x13, 0x10);          // 257 bytes: runs past 0xffff
	apu(0x15, 0x10);
	apu(0x15, 0x10);          // already playing: no restart
	h.run_samples(257 * 8 * 54 / 4 + 500);
	EXPECT_LT(saved<uint32_t>("info->APU.dpcm.address"), 0x10000u);
	EXPECT_EQ(saved<uint8_t>("info->APU.dpcm.enabled"), 0);
	EXPECT_EQ(measure_range(out()).max, 63 * 256);
}

TEST_F(N2A03Sound, SaveAndLoadResumeTheSameSound)
{
	temp_dir dir("apu");
	start();
	apu(0x15, 0x0f);
	apu(0x00, 0x9a); apu(0x01, 0xa9); apu(0x02, 0x80); apu(0x03, 0x21);
	apu(0x04, 0x54); apu(0x06, 0x30); apu(0x07, 0x42);
	apu(0x08, 0x30); apu(0x0a, 0x80); apu(0x0b, 0x12);
	apu(0x0c, 0x0c); apu(0x0e, 0x03); apu(0x0f, 0x30);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(40000);
	std::vector<int32_t> first = out();
	apu(0x15, 0x00);
	h.run_samples(77);
	ASSERT_TRUE(h.load_state(dir.file("a.sta")));
	h.clear_output();
	h.run_samples(40000);
	EXPECT_EQ(out(), first);
}

TEST_F(N2A03Sound, LoadedNoisePositionIsClamped)
{
	temp_dir dir("apu");
	start();
	apu(0x15, 0x08);
	apu(0x0c, 0x3f);
	apu(0x0f, 0x08);
	saved<int32_t>("info->APU.noi.cur_pos") = 70000;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	EXPECT_LT(saved<int32_t>("info->APU.noi.cur_pos"), 16384);
	h.run_samples(1000);
	EXPECT_EQ(out().size(), 1000u);
}

// The DPCM interrupt reaches the N2A03 CPU of a flat test machine once, at the end of
// the sample: the program counts interrupts in RAM.
TEST(N2A03SoundIrq, DpcmEndInterruptsTheCpuOnce)
{
	cpuintrf_set_type_info(CPU_N2A03, n2a03_get_info);
	flat_machine m(CPU_N2A03);
	uint8_t *region = m.add_region(REGION_CPU1, 0x10000);
	m.start();
	static const uint8_t program[] =
	{
		0x58,                   // 0200: CLI
		0x4c, 0x01, 0x02,       // 0201: JMP 0201
	};
	static const uint8_t handler[] =
	{
		0xe6, 0x10,             // 0300: INC 10
		0x40,                   // 0302: RTI
	};
	m.load(0x0200, program, sizeof(program));
	m.load(0x0300, handler, sizeof(handler));
	m.ram()[0xfffe] = 0x00;
	m.ram()[0xffff] = 0x03;
	m.set_pc(0x0200);
	m.run_cycles(20);

	streams_init(&m.machine, ATTOS_PER_SECOND / 50);
	sndintrf_init();
	static const n2a03_sound_config cfg = { REGION_CPU1 };
	state_save_set_registration(1);
	ASSERT_EQ(sndintrf_init_sound(0, SOUND_N2A03, CLOCK, &cfg), 0);
	state_save_set_registration(0);
	memset(region, 0x55, 0x10000);
	NESPSG_0_w(0x10, 0x8f);     // interrupt at the end, fastest rate
	NESPSG_0_w(0x13, 0x00);     // one byte: 8 steps of 54 clocks
	NESPSG_0_w(0x15, 0x10);

	attotime step = attotime{ 0, ATTOS_PER_SECOND / (CLOCK / 4) * 10 };
	int interrupts_seen = 0;
	for (int i = 0; i < 40; i++)
	{
		timer_advance_to(attotime_add(timer_get_time(), step));
		streams_update(&m.machine);
		m.run_cycles(40);
		if (i == 5)
			interrupts_seen = m.ram()[0x10];
	}
	EXPECT_EQ(interrupts_seen, 0);
	EXPECT_EQ(m.ram()[0x10], 1);
	EXPECT_EQ(NESPSG_0_r(0x15), 0x80);
	NESPSG_0_w(0x10, 0x0f);     // bit 7 clear acknowledges
	EXPECT_EQ(NESPSG_0_r(0x15), 0x00);
	sndintrf_exit_sound(0);
}

} // namespace
