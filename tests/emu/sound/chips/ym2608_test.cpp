// YM2608: prescalers, the status flags and their IRQ masks, register 0x29 and the
// channels 3-5, the ports' reads, the rhythm section, the Delta-T unit through the
// ports, save states, and a machine holding every SSG-carrying FM chip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fm_common.h"
#include "kivo.h"
#include "sndintrf.h"
#include "sound/2203intf.h"
#include "sound/2608intf.h"
#include "sound/2610intf.h"
#include "sound/fm.h"
#include "soundharness.h"
#include "streams.h"
#include "tempdir.h"

namespace {

using namespace fmtest;

constexpr int CLOCK = 8000000;
constexpr int RATE = CLOCK / 72;

void reg_a(int r, int v)
{
	YM2608_control_port_0_A_w(0, uint8_t(r));
	YM2608_data_port_0_A_w(0, uint8_t(v));
}

void reg_b(int r, int v)
{
	YM2608_control_port_0_B_w(0, uint8_t(r));
	YM2608_data_port_0_B_w(0, uint8_t(v));
}

void carrier(int ch, int fn = 618, int block = 4)
{
	auto reg = (ch < 3) ? reg_a : reg_b;
	int c = ch % 3;
	reg(0xb0 + c, 7);
	static const int op_offset[4] = { 0, 8, 4, 12 };
	for (int op = 0; op < 4; op++)
	{
		reg(0x30 + op_offset[op] + c, 1);
		reg(0x40 + op_offset[op] + c, op == 3 ? 0 : 0x7f);
		reg(0x50 + op_offset[op] + c, 0x1f);
		reg(0x80 + op_offset[op] + c, 0x0f);
	}
	reg(0xa4 + c, (block << 3) | (fn >> 8));
	reg(0xa0 + c, fn & 0xff);
}

void run(sound_harness &h, int64_t n)
{
	h.run_until(attotime_add(h.now(), attotime_mul({ 0, ATTOS_PER_SECOND / RATE }, uint32_t(n))));
}

// Delta-T playback from memory of 4-byte units `start` to `end` (memory type 0).
void deltat_play(int start, int end, int delta_n, int control1 = 0xa0)
{
	reg_b(0x01, 0xc0);
	reg_b(0x02, start & 0xff);
	reg_b(0x03, start >> 8);
	reg_b(0x04, end & 0xff);
	reg_b(0x05, end >> 8);
	reg_b(0x09, delta_n & 0xff);
	reg_b(0x0a, delta_n >> 8);
	reg_b(0x0b, 0xff);
	reg_b(0x00, control1);
}

const ym2608_config config = { nullptr, nullptr, nullptr, nullptr, line_log<5>::handler, REGION_SOUND1 };

class YM2608 : public ::testing::Test
{
protected:
	void start(uint32_t deltat_size = 0x40000)
	{
		line_log<5>::changes.clear();
		if (deltat_size)
		{
			memory = h.tm.add_region(REGION_SOUND1, deltat_size);
			for (uint32_t i = 0; i < deltat_size; i++)
				memory[i] = uint8_t(i * 37 + (i >> 8));
		}
		h.add_chip(SOUND_YM2608, CLOCK, &config);
		h.start();
	}

	ym2608_chip *chip() { return ym2608_chip_of(h.token(0)); }
	int irq() const { return line_log<5>::changes.empty() ? 0 : line_log<5>::changes.back().state; }
	int ssg_rate()
	{
		stream *str = h.chip_stream(0, 0);
		return str->new_sample_rate ? str->new_sample_rate : str->sample_rate;
	}

	sound_harness h;
	uint8_t *memory = nullptr;
};

TEST_F(YM2608, PrescalerTable)
{
	start();
	struct step { int address; int fm; int ssg; };
	const step table[] = {
		{ -1, 144, 8 },     // the reset
		{ 0x2d, 144, 8 },
		{ 0x2e, 72, 4 },
		{ 0x2f, 48, 2 },
		{ 0x2d, 144, 8 },
	};
	for (const step &s : table)
	{
		SCOPED_TRACE(s.address);
		if (s.address >= 0)
			YM2608_control_port_0_A_w(0, uint8_t(s.address));
		EXPECT_EQ(chip()->OPN.ST.timer_prescaler, s.fm);
		EXPECT_DOUBLE_EQ(chip()->OPN.ST.freq_base, double(CLOCK) / RATE / s.fm);
		EXPECT_DOUBLE_EQ(chip()->deltat.freq_base, chip()->OPN.ST.freq_base);
		EXPECT_EQ(ssg_rate(), CLOCK * 2 / s.ssg / 8);
	}
	h.reset_chips();
	EXPECT_EQ(chip()->OPN.ST.timer_prescaler, 144);
}

// The flags and the IRQ line through a sequence of writes, from the reset on.
TEST_F(YM2608, FlagAndIrqMasks)
{
	start();
	EXPECT_EQ(chip()->OPN.ST.irqmask, 0x03);
	EXPECT_EQ(chip()->flag_enable, 0xe3);
	EXPECT_EQ(chip()->OPN.ST.status, 0x08);   // ready, hidden

	struct step { const char *what; int reg; int value; int run; int port0; int port2; int line; };
	const step table[] = {
		{ "after reset", -1, 0, 0, 0x00, 0x00, 0 },
		{ "end sample hidden", 0x100, -1, 4000, 0x00, 0x00, 0 },
		{ "flags enabled", 0x110, 0x00, 0, 0x00, 0x0c, 1 },
		{ "flag control 0x80 keeps ready", 0x110, 0x80, 0, 0x00, 0x08, 1 },
		{ "ready masked", 0x110, 0x08, 0, 0x00, 0x00, 0 },
		{ "end sample raises the line", 0x100, -1, 4000, 0x00, 0x04, 1 },
		{ "IRQ sources off", 0x029, 0x00, 0, 0x00, 0x04, 0 },
		{ "IRQ sources on", 0x029, 0x1f, 0, 0x00, 0x04, 1 },
		{ "flag control 0x80", 0x110, 0x80, 0, 0x00, 0x00, 0 },
	};
	for (const step &s : table)
	{
		SCOPED_TRACE(s.what);
		if (s.reg == 0x100)
			deltat_play(0, 0, 0x7fff);
		else if (s.reg >= 0x100)
			reg_b(s.reg & 0xff, s.value);
		else if (s.reg >= 0)
			reg_a(s.reg, s.value);
		run(h, s.run);
		EXPECT_EQ(YM2608_status_port_0_A_r(0), s.port0);
		EXPECT_EQ(YM2608_status_port_0_B_r(0), s.port2);
		EXPECT_EQ(irq(), s.line);
	}
}

TEST_F(YM2608, Register29OpensChannelsThreeToFive)
{
	start();
	for (int ch : { 0, 3 })
		carrier(ch);
	EXPECT_EQ(chip()->OPN.type & 4, 0);
	reg_a(0x28, 0xf4);   // channel field 4: channel 0 while bit 7 is clear
	EXPECT_EQ(chip()->CH[0].SLOT[3].key_on, 1u);
	EXPECT_EQ(chip()->CH[3].SLOT[3].key_on, 0u);
	reg_a(0x28, 0x04);
	reg_a(0x29, 0x80);
	reg_a(0x28, 0xf4);
	EXPECT_EQ(chip()->CH[3].SLOT[3].key_on, 1u);
	EXPECT_EQ(chip()->CH[0].SLOT[3].key_on, 0u);

	// the note keyed while the bit was set sounds on after it is cleared
	reg_a(0x29, 0x00);
	h.clear_output();
	run(h, 3000);
	EXPECT_EQ(measure_range(h.output(0, 1), 500).max, 8168 / 2);
}

TEST_F(YM2608, PortReads)
{
	start();
	YM2608_control_port_0_A_w(0, 0xff);
	EXPECT_EQ(YM2608_read_port_0_r(0), 1);
	YM2608_control_port_0_A_w(0, 0x20);
	EXPECT_EQ(YM2608_read_port_0_r(0), 0);
	reg_a(0x00, 0x5a);
	EXPECT_EQ(YM2608_read_port_0_r(0), 0x5a);   // the SSG's register
	h.tm.log.clear();
	YM2608_control_port_0_B_w(0, 0x0f);
	EXPECT_EQ(ym2608_read(chip(), 3), 0x80);
	EXPECT_NE(h.tm.log.find("YM2608 A/D convertion is accessed but not implemented !"), std::string::npos);
	reg_b(0x0e, 0x12);
	EXPECT_NE(h.tm.log.find("YM2608: write to DAC data (unimplemented) value=12"), std::string::npos);
	EXPECT_EQ(h.output_count(0), 3);
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2608, SNDINFO_STR_NAME), "YM2608");
	EXPECT_STREQ(sndtype_get_info_string(SOUND_YM2608, SNDINFO_STR_CORE_FILE), "src/emu/sound/2608intf");
}

// The rhythm section: the table's layout, channels 4 and 5 at half rate, no end flags.
TEST_F(YM2608, RhythmChannelsAndRates)
{
	start();
	static const uint32_t bounds[6][2] = { { 0x0000, 0x01bf }, { 0x01c0, 0x043f }, { 0x0440, 0x1b7f },
	                                       { 0x1b80, 0x1cff }, { 0x1d00, 0x1f7f }, { 0x1f80, 0x1fff } };
	for (int c = 0; c < 6; c++)
	{
		EXPECT_EQ(chip()->adpcma_channels[c].start, bounds[c][0]) << c;
		EXPECT_EQ(chip()->adpcma_channels[c].end, bounds[c][1]) << c;
	}
	EXPECT_EQ(chip()->adpcma_rom_size, 8192u);

	reg_a(0x11, 0x3f);
	for (int c = 0; c < 6; c++)
		reg_a(0x18 + c, 0xdf);
	reg_a(0x10, 0x3f);
	const uint32_t full = chip()->adpcma_channels[0].step;
	EXPECT_EQ(chip()->adpcma_channels[4].step, uint32_t(double(float(float(chip()->OPN.ST.freq_base) * 65536.0f)) / 6.0));
	EXPECT_NEAR(double(chip()->adpcma_channels[5].step) * 2, double(full), 1.0);
	h.clear_output();
	run(h, 1200);
	EXPECT_GT(measure_range(h.output(0, 1)).max, 100);
	for (int c = 0; c < 6; c++)
	{
		uint32_t nibbles = chip()->adpcma_channels[c].now_addr - 2 * bounds[c][0];
		EXPECT_NEAR(double(nibbles), 1200.0 * (c >= 4 ? full / 2 : full) / 65536.0, 1.0) << c;
	}
	run(h, 80000);
	for (int c = 0; c < 6; c++)
		EXPECT_EQ(chip()->adpcma_channels[c].flag, 0) << c;
	EXPECT_EQ(chip()->adpcm_arrivedEndAddress, 0);
}

TEST_F(YM2608, DeltaTRecordsAndReadsBackThroughThePorts)
{
	start();
	reg_b(0x10, 0x00);   // every flag shown
	reg_b(0x02, 0x10);   // 4-byte units: bytes 0x40-0x47
	reg_b(0x04, 0x11);
	reg_b(0x00, 0x60);
	for (int v : { 0xa1, 0xb2, 0xc3, 0xd4, 0xe5, 0xf6, 0x07 })
		reg_b(0x08, v);
	EXPECT_EQ(memory[0x40], 0xa1);
	EXPECT_EQ(memory[0x46], 0x07);
	EXPECT_EQ(YM2608_status_port_0_B_r(0) & 0x08, 0x08);

	reg_b(0x00, 0x20);
	YM2608_control_port_0_B_w(0, 0x08);
	std::vector<int> got;
	for (int i = 0; i < 5; i++)
		got.push_back(ym2608_read(chip(), 3));
	EXPECT_EQ(got, (std::vector<int> { 0, 0, 0xa1, 0xb2, 0xc3 }));
}

// Six FM channels, the rhythm section and the Delta-T unit: a load mid-note resumes bit
// for bit, flag masks included.
TEST_F(YM2608, SaveAndLoadMidNoteResumeBitIdentical)
{
	temp_dir dir("ym2608");
	start();
	reg_a(0x29, 0x9f);
	for (int ch = 0; ch < 6; ch++)
	{
		carrier(ch, 300 + 40 * ch, 3);
		reg_a(0x28, 0xf0 | (ch < 3 ? ch : ch + 1));
	}
	reg_a(0x22, 0x0c);
	reg_b(0xb6, 0xc7);
	reg_a(0x11, 0x30);
	for (int c = 0; c < 6; c++)
		reg_a(0x18 + c, 0xc0 | (3 * c));
	reg_a(0x10, 0x3f);
	reg_b(0x10, 0x08);
	deltat_play(0, 0x400, 0x3456);
	run(h, 3000);
	h.run_until(h.next_update());
	ASSERT_TRUE(h.save_state(dir.file("opna.sta")));
	h.clear_output();
	run(h, 30000);
	std::vector<int32_t> first[2] = { h.output(0, 1), h.output(0, 2) };
	int port2 = YM2608_status_port_0_B_r(0);

	reg_b(0x10, 0x1c);
	reg_a(0x29, 0x00);
	reg_a(0x10, 0xbf);
	reg_b(0x00, 0x01);
	YM2608_control_port_0_A_w(0, 0x2f);
	run(h, 500);
	ASSERT_TRUE(h.load_state(dir.file("opna.sta")));
	EXPECT_EQ(chip()->flag_enable, 0xf7);
	h.clear_output();
	run(h, 30000);
	EXPECT_EQ(h.output(0, 1), first[0]);
	EXPECT_EQ(h.output(0, 2), first[1]);
	EXPECT_EQ(YM2608_status_port_0_B_r(0), port2);
	EXPECT_GT(measure_range(first[0]).max, 1000);
}

// A YM2203, a YM2608 and a YM2610 in one machine: every SSG and every chip has keys of
// its own.
TEST(FmFamilyMachine, SsgChipsStartWithDistinctKeys)
{
	sound_harness h;
	h.add_chip(SOUND_YM2203, 3000000);
	h.add_chip(SOUND_YM2608, CLOCK);
	h.add_chip(SOUND_YM2610, CLOCK);
	h.add_chip(SOUND_YM2608, CLOCK);
	EXPECT_NO_THROW(h.start());
	EXPECT_TRUE(h.tm.errors.empty()) << h.tm.errors;
	saved_item_map psg = saved_items("AY8910");
	for (int instance : { 0, 2 * 32, 2 * 32 + 1, 3 * 32 })
		EXPECT_EQ(psg.count(saved_item_key(instance, "PSG->Regs")), 1u) << instance;
	EXPECT_EQ(saved_items("YM2608").count(saved_item_key(1, "F2608->flag_enable")), 1u);
	EXPECT_EQ(saved_items("YM2610").count(saved_item_key(0, "F2610->adpcm_arrivedEndAddress")), 1u);
	h.run_samples(200, 1);
}

} // namespace
