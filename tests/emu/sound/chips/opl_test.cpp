// YM3812, YM3526 and Y8950: the engine's tables, pitch and level of rendered notes,
// envelope edges, the register interface as tables of cases (flags, timers, reads,
// waveform select, CSM), the Y8950's ports and Delta-T unit, and save states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fm_common.h"
#include "sndintrf.h"
#include "sound/3812intf.h"
#include "sound/fmopl.h"
#include "soundharness.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 3579545;
constexpr int RATE = CLOCK / 72;

struct port_set
{
	write8_handler control, data;
	read8_handler status, read;
};
const port_set ym3812 = { YM3812_control_port_0_w, YM3812_write_port_0_w, YM3812_status_port_0_r, YM3812_read_port_0_r };
const port_set ym3526 = { YM3526_control_port_0_w, YM3526_write_port_0_w, YM3526_status_port_0_r, YM3526_read_port_0_r };
const port_set y8950 = { Y8950_control_port_0_w, Y8950_write_port_0_w, Y8950_status_port_0_r, Y8950_read_port_0_r };

uint8_t io_latch;
uint8_t io_in(offs_t) { return 0x5a; }
void io_out(offs_t, uint8_t data) { io_latch = data; }

const ym3812_config irq_config = { line_log<20>::handler };
const y8950_config y8950_cfg = { line_log<21>::handler, REGION_SOUND1, nullptr, nullptr, io_in, io_out };

class OPL : public ::testing::Test
{
protected:
	void start(int type = SOUND_YM3812, int clock = CLOCK, const void *config = nullptr)
	{
		line_log<20>::changes.clear();
		line_log<21>::changes.clear();
		p = type == SOUND_YM3812 ? ym3812 : type == SOUND_YM3526 ? ym3526 : y8950;
		if (type == SOUND_Y8950)
		{
			memory = h.tm.add_region(REGION_SOUND1, 0x8000);
			for (uint32_t i = 0; i < 0x8000; i++)
				memory[i] = uint8_t(i * 73 + (i >> 7));
			if (config == nullptr)
				config = &y8950_cfg;
		}
		h.add_chip(type, clock, config);
		h.start();
	}
	void reg(int r, int v)
	{
		p.control(0, uint8_t(r));
		p.data(0, uint8_t(v));
	}
	opl_chip *chip() { return opl_chip_of(h.token(0)); }
	void run(int64_t n) { h.run_until(attotime_add(h.now(), attotime_mul(chip()->timer_base, uint32_t(n)))); }
	std::vector<int32_t> render(int64_t n)
	{
		h.clear_output();
		run(n);
		return h.output(0);
	}

	// Channel 0 with only its carrier audible: modulator attack 0 keeps it silent.
	void carrier_note(int fnum, int block, int ar = 15, int tl = 0, int op2_flags = 0x21)
	{
		reg(0x20, 0x21);
		reg(0x23, op2_flags);
		reg(0x40, 0x3f);
		reg(0x43, tl);
		reg(0x60, 0x0f);
		reg(0x63, ar << 4);            // no decay: the level stays where the attack ends
		reg(0x80, 0x0f);
		reg(0x83, 0x0f);
		reg(0xc0, 1);
		reg(0xa0, fnum & 0xff);
		reg(0xb0, 0x20 | (block << 2) | (fnum >> 8));
	}

	void play_everything(int type);
	void save_load_identical();

	sound_harness h;
	port_set p{};
	uint8_t *memory = nullptr;
};

TEST_F(OPL, TablesFromTheirFormulas)
{
	start(SOUND_YM3812, 3600000);   // rate 50000: freq_base exactly 1
	const int32_t *level = opl_level_table();
	EXPECT_EQ(level[0], 4084);
	EXPECT_EQ(level[1], -4084);
	EXPECT_EQ(level[256], 2888);
	EXPECT_EQ(level[510], 2048);
	EXPECT_EQ(level[512 * 11], 4084 >> 11);
	const uint32_t *sine = opl_sine_table();
	const uint32_t first[] = { 4274, 3462, 3086, 2838 };
	for (int i = 0; i < 4; i++)
		EXPECT_EQ(sine[i], first[i]);
	EXPECT_EQ(sine[255], 0u);
	EXPECT_EQ(sine[512], 4275u);
	for (int i = 0; i < 1024; i++)
	{
		ASSERT_EQ(sine[i], fmtest::sine(i)) << i;
		EXPECT_EQ(sine[1024 + i], (i & 512) ? 6144u : sine[i]);
		EXPECT_EQ(sine[2048 + i], sine[i & 511]);
		EXPECT_EQ(sine[3072 + i], (i & 256) ? 6144u : sine[i & 255]);
	}
	EXPECT_DOUBLE_EQ(chip()->freq_base, 1.0);
	for (int i = 0; i < 1024; i++)
		ASSERT_EQ(chip()->fnum_table[i], uint32_t(i) * 4096) << i;
	EXPECT_EQ(chip()->eg_timer_step, chip()->eg_timer_period);
	EXPECT_EQ(h.sample_rate(0), 50000);
}

TEST_F(OPL, PitchOfARenderedNote)
{
	start();
	EXPECT_EQ(h.sample_rate(0), 49715);
	carrier_note(577, 4);
	std::vector<int32_t> out = render(RATE / 2);
	EXPECT_NEAR(wav_pitch(out, RATE, 100), 437.7, 0.2);
}

TEST_F(OPL, CarrierAtFullLevelPeaksAtTheTopOfTheLevelTable)
{
	start();
	carrier_note(577, 4);
	std::vector<int32_t> out = render(4000);
	signal_range r = measure_range(out, 100);
	EXPECT_EQ(r.max, 4084);
	EXPECT_EQ(r.min, -4084);
	// TL 16 is 64 units of attenuation lower: 2^(-64 × 16 / 2 / 256) of the top
	carrier_note(577, 4, 15, 16);
	out = render(4000);
	int expected = opl_level_table()[64 * 16];
	EXPECT_EQ(measure_range(out, 100).max, expected);
	EXPECT_NEAR(expected, 4084 / std::pow(2.0, 2.0), 2);
}

TEST_F(OPL, AttackEdges)
{
	start();
	carrier_note(0x3ff, 7, 15, 0, 0x31);  // KSR, kcode 15: 76 + 15 reaches the instant attack
	int32_t one[1];
	opl_update(chip(), one, 1);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].volume, 0);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].state, 3);

	carrier_note(577, 4, 0);          // AR 0: the attack never moves
	reg(0xb0, 0);
	reg(0x83, 0x0f);
	render(2000);
	reg(0xb0, 0x20 | (4 << 2) | 2);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].volume, 511);
	std::vector<int32_t> out = render(5000);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].state, 4);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].volume, 511);
	EXPECT_EQ(measure_range(out).max, 0);
}

TEST_F(OPL, PercussiveFallsInSustainSustainedHolds)
{
	struct row { int eg_type; bool falls; };
	const row rows[] = { { 0x20, false }, { 0x00, true } };
	start();
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.eg_type);
		carrier_note(577, 4);
		reg(0x23, 0x01 | r.eg_type);
		reg(0x63, 0xf4);              // decay 4
		reg(0x83, 0x25);              // SL 2 (32), RR 5
		render(RATE / 2);
		opl_slot &op = chip()->P_CH[0].SLOT[1];
		EXPECT_EQ(op.state, 2);
		int32_t v1 = op.volume;
		render(RATE / 2);
		if (r.falls)
			EXPECT_GT(op.volume, v1);
		else
			EXPECT_EQ(op.volume, v1);
		reg(0x83, 0x2f);              // a fast release
		reg(0xb0, 0);
		render(RATE / 10);
		EXPECT_EQ(op.state, 0);
		EXPECT_EQ(op.volume, 511);
	}
}

// Register 0x04 from a state with both timer flags and the IRQ set (timers 0 units
// apart, so they expire at once).
TEST_F(OPL, FlagControlRegister)
{
	struct row
	{
		int value;
		uint8_t status;           // status read, YM3812 bits 1-2 included
		uint8_t st[2];
	};
	const row rows[] = {
		{ 0x80, 0x06, { 0, 0 } },     // clears the flags, timers untouched (none running)
		{ 0x60, 0x06, { 0, 0 } },     // masks both timer flags
		{ 0x03, 0xe6, { 1, 1 } },     // unmasks all flags and starts both
		{ 0x02, 0xe6, { 0, 1 } },     // timer 2 only
	};
	start(SOUND_YM3812, CLOCK, &irq_config);
	EXPECT_EQ(p.status(0), 0x06);
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.value);
		chip()->status = 0;
		opl_timer_over(chip(), 0);
		opl_timer_over(chip(), 1);
		reg(0x04, 0x00);
		reg(0x04, r.value);
		EXPECT_EQ(p.status(0), r.status);
		EXPECT_EQ(chip()->st[0], r.st[0]);
		EXPECT_EQ(chip()->st[1], r.st[1]);
	}
	// a masked flag is kept but neither read nor raising the IRQ; unmasking raises it
	reg(0x04, 0x80);
	reg(0x04, 0x40);
	EXPECT_EQ(line_log<20>::changes.back().state, 0);
	opl_timer_over(chip(), 0);
	EXPECT_EQ(p.status(0), 0x06);
	EXPECT_EQ(chip()->status & 0x40, 0x40);
	EXPECT_EQ(line_log<20>::changes.back().state, 0);
	reg(0x04, 0x00);
	EXPECT_EQ(p.status(0), 0xc6);
	EXPECT_EQ(line_log<20>::changes.back().state, 1);
}

// The timer calls of register 0x04: timer 2 before timer 1, only on a change.
std::vector<std::pair<int, bool>> timer_calls;
void record_timer(void *, int c, attotime period)
{
	timer_calls.push_back({ c, attotime_compare(period, ATTOTIME_ZERO) != 0 });
}

TEST_F(OPL, TimerControlOrderAndChanges)
{
	struct row { int value; std::vector<std::pair<int, bool>> calls; };
	const row rows[] = {
		{ 0x03, { { 1, true }, { 0, true } } },
		{ 0x03, {} },
		{ 0x80, {} },                 // flag reset only: timers untouched
		{ 0x01, { { 1, false } } },
		{ 0x60, { { 0, false } } },   // masks and stops both
	};
	start();
	opl_set_timer_handler(chip(), record_timer, nullptr);
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.value);
		timer_calls.clear();
		reg(0x04, r.value);
		EXPECT_EQ(timer_calls, r.calls);
	}
}

TEST_F(OPL, TimersExpireOnTheirPeriods)
{
	start(SOUND_YM3812, CLOCK, &irq_config);
	reg(0x02, 256 - 10);              // 10 units of 80.5 µs
	reg(0x03, 256 - 2);               // 2 units of 4 × 80.5 µs
	attotime t0 = h.now();
	reg(0x04, 0x21);                  // timer 1 only; timer 2's flag masked
	run(100);
	ASSERT_GE(line_log<20>::changes.size(), 1u);
	attotime first = attotime_sub(line_log<20>::changes[0].when, t0);
	EXPECT_EQ(attotime_compare(first, clocks(CLOCK, 10 * 4 * 72)), 0);
	EXPECT_NEAR(4.0 * 72 / CLOCK * 1e6, 80.5, 0.05);
	reg(0x04, 0x80);                  // acknowledge: the timer keeps running
	EXPECT_EQ(line_log<20>::changes.back().state, 0);
	run(40);
	EXPECT_EQ(line_log<20>::changes.back().state, 1);
	reg(0x04, 0x00);                  // stop
	reg(0x04, 0x80);
	size_t n = line_log<20>::changes.size();
	run(400);
	EXPECT_EQ(line_log<20>::changes.size(), n);
}

TEST_F(OPL, FlagsShowWithoutAnIrqFunction)
{
	start();
	reg(0x02, 0xff);
	reg(0x04, 0x01);
	run(10);
	EXPECT_EQ(p.status(0), 0xc6);
}

TEST_F(OPL, DataReads)
{
	struct row { int type; int address; uint8_t value; };
	const row rows[] = {
		{ SOUND_YM3812, 0x05, 0x06 }, { SOUND_YM3812, 0x0f, 0x06 }, { SOUND_YM3812, 0x19, 0x06 },
		{ SOUND_YM3526, 0x1a, 0x06 }, { SOUND_YM3812, 0x20, 0xff }, { SOUND_YM3526, 0x06, 0xff },
		{ SOUND_Y8950, 0x05, 0x00 },  // no keyboard function
		{ SOUND_Y8950, 0x19, 0x5a },
		{ SOUND_Y8950, 0x1a, 0x80 },
		{ SOUND_Y8950, 0x20, 0xff },
	};
	for (const row &r : rows)
	{
		SCOPED_TRACE(testing::Message() << r.type << " " << r.address);
		sound_harness bench;
		if (r.type == SOUND_Y8950)
			bench.tm.add_region(REGION_SOUND1, 0x100);
		bench.add_chip(r.type, CLOCK, r.type == SOUND_Y8950 ? static_cast<const void *>(&y8950_cfg) : nullptr);
		bench.start();
		port_set ps = r.type == SOUND_YM3812 ? ym3812 : r.type == SOUND_YM3526 ? ym3526 : y8950;
		ps.control(0, uint8_t(r.address));
		EXPECT_EQ(ps.read(0), r.value);
		EXPECT_EQ(ps.status(0), r.type == SOUND_Y8950 ? 0x88 : 0x06);
	}
}

TEST_F(OPL, Y8950PortsAndReset)
{
	start(SOUND_Y8950);
	EXPECT_EQ(p.status(0), 0x88);
	reg(0x18, 0x0c);
	reg(0x19, 0xff);
	EXPECT_EQ(io_latch, 0x0c);
	reg(0x06, 0x12);                  // no keyboard function: ignored
	reg(0x04, 0x08);                  // masking BRDY drops the IRQ
	EXPECT_EQ(p.status(0), 0x00);
	h.reset_chips();
	EXPECT_EQ(p.status(0), 0x88);
	EXPECT_EQ(line_log<21>::changes.back().state, 1);
}

TEST_F(OPL, WaveformSelectNeedsRegister1)
{
	start();
	opl_slot &op = chip()->P_CH[0].SLOT[1];
	reg(0xe3, 2);
	EXPECT_EQ(op.wavetable, 0);
	reg(0x01, 0x20);
	reg(0xe3, 2);
	EXPECT_EQ(op.wavetable, 2048);
	reg(0x01, 0x00);
	EXPECT_EQ(op.wavetable, 2048);
	reg(0xe3, 1);
	EXPECT_EQ(op.wavetable, 2048);
	// half sine: the negative half is silent
	reg(0x01, 0x20);
	reg(0xe3, 1);
	carrier_note(577, 4);
	std::vector<int32_t> out = render(4000);
	EXPECT_EQ(measure_range(out).min, 0);
	EXPECT_EQ(measure_range(out).max, 4084);
}

TEST_F(OPL, YM3526HasNoWaveformSelect)
{
	start(SOUND_YM3526);
	reg(0x01, 0x20);
	reg(0xe3, 0x02);
	EXPECT_EQ(chip()->P_CH[0].SLOT[1].wavetable, 0);
	EXPECT_EQ(chip()->wavesel, 0);
}

// Rhythm mode: each drum alone at attenuation 0 peaks at twice the top level; the bass
// drum with CON 1 plays its carrier unmodulated and drops operator 1's output.
TEST_F(OPL, RhythmDrumsAreDoubled)
{
	struct row { const char *name; int key; int con; };
	const row rows[] = { { "tom-tom", 0x04, 1 }, { "bass drum", 0x10, 1 }, { "snare drum", 0x08, 1 } };
	start();
	for (int c = 6; c < 9; c++)
	{
		int o = (c / 3) * 8 + c % 3;
		for (int op = 0; op < 2; op++)
		{
			reg(0x20 + o + 3 * op, 0x21);
			reg(0x40 + o + 3 * op, 0);
			reg(0x60 + o + 3 * op, 0xf0);
			reg(0x80 + o + 3 * op, 0x0f);
		}
		reg(0xa0 + c, 0x41);
		reg(0xb0 + c, 4 << 2 | 1);
	}
	for (const row &r : rows)
	{
		SCOPED_TRACE(r.name);
		reg(0xbd, 0x20);
		render(200);
		reg(0xc6, r.con);
		reg(0xbd, 0x20 | r.key);
		std::vector<int32_t> out = render(4000);
		for (int32_t v : out)
			ASSERT_EQ(v & 1, 0);
		EXPECT_EQ(measure_range(out, 10).max, 2 * 4084);
	}
	// a melody key of channel 8 in rhythm mode sounds its two drums, doubled
	reg(0xbd, 0x20);
	render(200);
	reg(0xb8, 0x20 | 4 << 2 | 1);
	std::vector<int32_t> out = render(2000);
	EXPECT_EQ(measure_range(out, 10).max, 4 * 4084);
	for (int32_t v : out)
		ASSERT_EQ(v & 1, 0);
}

TEST_F(OPL, CsmKeysOperatorsOnIntoRelease)
{
	start();
	carrier_note(577, 4);
	reg(0xb0, 0x10 | 2);              // channel 0 not keyed
	reg(0xb1, 0x20 | 0x10 | 2);       // channel 1 keyed
	run(10);
	opl_slot &free_op = chip()->P_CH[0].SLOT[1];
	opl_slot &held = chip()->P_CH[1].SLOT[1];
	uint32_t held_cnt = held.Cnt;
	uint8_t held_state = held.state, free_state = free_op.state;
	uint32_t free_cnt = free_op.Cnt;
	opl_timer_over(chip(), 0);
	EXPECT_EQ(free_op.state, free_state);   // mode bit 7 clear: only the flag
	EXPECT_EQ(free_op.Cnt, free_cnt);
	reg(0x08, 0x80);
	opl_timer_over(chip(), 0);
	EXPECT_EQ(free_op.state, 1);
	EXPECT_EQ(free_op.key, 0u);
	EXPECT_EQ(free_op.Cnt, 0u);
	EXPECT_EQ(held.state, held_state);
	EXPECT_EQ(held.key, 1u);
	EXPECT_EQ(held.Cnt, held_cnt);
}

TEST_F(OPL, Y8950DeltaTPlaysAndEnds)
{
	start(SOUND_Y8950);
	reg(0x04, 0x00);
	reg(0x08, 0x02);                  // memory type with 32-byte units
	reg(0x09, 0x00);                  // start 0
	reg(0x0a, 0x00);
	reg(0x0b, 0x03);                  // end unit 3 (32-byte units)
	reg(0x0c, 0x00);
	reg(0x10, 0x00);                  // delta-N 0x8000: one nibble per two samples
	reg(0x11, 0x80);
	reg(0x12, 0xff);
	reg(0x07, 0xa0);                  // start from memory
	std::vector<int32_t> out = render(300);
	EXPECT_NE(measure_range(out).max, measure_range(out).min);
	EXPECT_EQ(chip()->status & 0x10, 0);
	render(300);                      // 128 bytes = 256 nibbles at two samples each
	EXPECT_EQ(chip()->status & 0x10, 0x10);
	EXPECT_EQ(p.status(0) & 0x90, 0x90);
}

void OPL::play_everything(int type)
{
	start(type);
	reg(0x01, 0x20);
	reg(0xbd, 0xc0);
	for (int c = 0; c < 9; c++)
	{
		int o = (c / 3) * 8 + c % 3;
		reg(0x20 + o, 0xc0 | (c + 1));
		reg(0x23 + o, 0x41 | (c & 1) << 5);
		reg(0x40 + o, 0x10 + c);
		reg(0x43 + o, c);
		reg(0x60 + o, 0xf3);
		reg(0x63 + o, 0xd2);
		reg(0x80 + o, 0x34);
		reg(0x83 + o, 0x45);
		reg(0xe0 + o, c & 3);
		reg(0xc0 + c, (c & 7) << 1);
		reg(0xa0 + c, 40 * c + 100);
		reg(0xb0 + c, 0x20 | (c % 7) << 2 | 1);
	}
	if (type == SOUND_Y8950)
	{
		reg(0x08, 0x02);
		reg(0x0b, 0xff);
		reg(0x0c, 0x03);
		reg(0x10, 0x34);
		reg(0x11, 0x12);
		reg(0x12, 0xc0);
		reg(0x07, 0xb0);              // repeat
	}
}

// Saves mid-note, renders, disturbs the chip, loads and renders the same again.
void OPL::save_load_identical()
{
	temp_dir dir("opl");
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("opl.sta")));
	std::vector<int32_t> first = render(30000);
	reg(0xb0, 0);
	reg(0xa1, 0x99);
	reg(0xbd, 0x3f);
	reg(0x07, 0x01);
	reg(0x12, 0x11);
	p.control(0, 0x44);
	run(777);
	ASSERT_TRUE(h.load_state(dir.file("opl.sta")));
	EXPECT_EQ(render(30000), first);
	EXPECT_GT(measure_range(first).max, 1000);
}

TEST_F(OPL, YM3812SaveAndLoadMidNoteResumeBitIdentical)
{
	play_everything(SOUND_YM3812);
	save_load_identical();
}

// The Delta-T unit's registers are replayed after the load, so it resumes too.
TEST_F(OPL, Y8950SaveAndLoadMidNoteResumeBitIdentical)
{
	play_everything(SOUND_Y8950);
	save_load_identical();
	EXPECT_EQ(chip()->deltat->portstate & 0x90, 0x90);
}

TEST_F(OPL, CraftedStateIsClamped)
{
	temp_dir dir("opl");
	start();
	carrier_note(577, 4);
	*static_cast<uint32_t *>(saved_item_data("YM3812.CH0", 0, "CH->block_fnum")) = 0xffffffff;
	*static_cast<uint16_t *>(saved_item_data("YM3812.CH0.SLOT2", 0, "SLOT->wavetable")) = 0xffff;
	*static_cast<int32_t *>(saved_item_data("YM3812.CH0.SLOT2", 0, "SLOT->volume")) = -2000000000;
	*static_cast<uint32_t *>(saved_item_data("YM3812.CH0.SLOT1", 0, "SLOT->ar")) = 0xffff;
	*static_cast<uint8_t *>(saved_item_data("YM3812.CH0.SLOT1", 0, "SLOT->state")) = 200;
	*static_cast<uint32_t *>(saved_item_data("YM3812", 0, "OPL->lfo_am_cnt")) = 0xffffffff;
	ASSERT_TRUE(h.save_state(dir.file("bad.sta")));
	ASSERT_TRUE(h.load_state(dir.file("bad.sta")));
	opl_channel &ch = chip()->P_CH[0];
	EXPECT_LE(ch.block_fnum, 0x1fffu);
	EXPECT_LE(ch.SLOT[1].wavetable, 3072);
	EXPECT_EQ(ch.SLOT[1].wavetable % 1024, 0);
	EXPECT_GE(ch.SLOT[1].volume, 0);
	EXPECT_LE(ch.SLOT[0].state, 4);
	std::vector<int32_t> out = render(2000);
	EXPECT_GE(out.size(), 1999u);
}

TEST_F(OPL, SaveItemsAndInfo)
{
	start(SOUND_Y8950);
	EXPECT_EQ(saved_items("Y8950.CH8.SLOT2")[saved_item_key(0, "SLOT->op1_out")], (saved_item_shape{ 4, 2 }));
	EXPECT_EQ(saved_items("Y8950")[saved_item_key(0, "OPL->T")], (saved_item_shape{ 4, 2 }));
	EXPECT_EQ(saved_items("Y8950")[saved_item_key(0, "OPL->portLatch")], (saved_item_shape{ 1, 1 }));
	EXPECT_EQ(saved_items("Y8950")[saved_item_key(0, "DELTAT->now_addr")], (saved_item_shape{ 4, 1 }));
	EXPECT_EQ(saved_items("Y8950").count(saved_item_key(0, "OPL->wavesel")), 0u);
	const struct { int type; const char *name; } names[] = {
		{ SOUND_YM3812, "YM3812" }, { SOUND_YM3526, "YM3526" }, { SOUND_Y8950, "Y8950" } };
	for (const auto &n : names)
	{
		EXPECT_STREQ(sndtype_get_info_string(n.type, SNDINFO_STR_NAME), n.name);
		EXPECT_STREQ(sndtype_get_info_string(n.type, SNDINFO_STR_CORE_FAMILY), "Yamaha FM");
		EXPECT_STREQ(sndtype_get_info_string(n.type, SNDINFO_STR_CORE_FILE), "src/emu/sound/3812intf");
	}
}

} // namespace
