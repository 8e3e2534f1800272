// The NMK004 sequencer against sound ROMs built here: the YM2203 register writes it makes
// (computed in this file from the sound data's rules), the OKI commands, the command
// latch, the sample bank window, and the sound data it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "machine/nmk004.h"
#include "nmk004rom.h"

namespace {

// Everything the sequencer wrote, as text: "a2f" an address alone, "r07=38" a register,
// "o0:78" an OKI command.
std::vector<std::string> trace;
uint8_t ym_status_value = 1;
uint8_t oki_status_value[2] = { 0, 0 };
int latched = -1;

std::string hex2(int v)
{
	static const char digits[] = "0123456789abcdef";
	return std::string{ digits[(v >> 4) & 15], digits[v & 15] };
}

void ym_address(uint8_t reg)
{
	if (latched >= 0)
		trace.push_back("a" + hex2(latched));
	latched = reg;
}
void ym_data(uint8_t data)
{
	trace.push_back("r" + hex2(latched) + "=" + hex2(data));
	latched = -1;
}
uint8_t ym_status() { return ym_status_value; }
uint8_t oki_status(int chip) { return oki_status_value[chip & 1]; }
void oki_command(int chip, uint8_t data)
{
	trace.push_back("o" + std::to_string(chip) + ":" + hex2(data));
}

const nmk004_bus test_bus = { ym_address, ym_data, ym_status, oki_status, oki_command };

class Nmk004 : public ::testing::Test
{
protected:
	nmk004_sound_rom sr;
	std::vector<uint8_t> sound1 = std::vector<uint8_t>(0xa0000, 0), sound2 = std::vector<uint8_t>(0xa0000, 0);

	void SetUp() override
	{
		nmk004_set_bus(&test_bus);
		trace.clear();
		latched = -1;
		ym_status_value = 1;
		oki_status_value[0] = oki_status_value[1] = 0;
	}
	void TearDown() override { nmk004_set_bus(nullptr); }

	void start()
	{
		nmk004_init(sr.rom.data(), uint32_t(sr.rom.size()), sound1.data(), uint32_t(sound1.size()), sound2.data(),
		            uint32_t(sound2.size()));
		trace.clear();
	}
	static void command(uint8_t c) { NMK004_w(0, c, 0x0000); }
	static std::vector<std::string> tick()
	{
		trace.clear();
		nmk004_tick(1);
		return trace;
	}
};

// What one tick writes for FM channels c = 0-2 when nothing is active and no key-on is
// pending: the FB/ALG and frequency of the (silent) slot c+3.
void idle_fm_channel(std::vector<std::string> &t, int c)
{
	t.push_back("r" + hex2(0xb0 + c) + "=00");
	t.push_back("r" + hex2(0xa4 + c) + "=00");
	t.push_back("r" + hex2(0xa0 + c) + "=00");
}

TEST_F(Nmk004, InitialisationProgramsTheYm2203AndStopsTheFirstChip)
{
	nmk004_init(sr.rom.data(), 0x10000, sound1.data(), 0xa0000, sound2.data(), 0xa0000);
	const std::vector<std::string> expected = {
		"a2f", "r07=38", "r08=00", "r09=00", "r0a=00", "r24=b3", "r25=00", "r26=f9", "r27=15",
		"r28=00", "r28=01", "r28=02", "r40=00", "r41=00", "r42=00", "r44=00", "r45=00", "r46=00",
		"r48=00", "r49=00", "r4a=00", "r4c=00", "r4d=00", "r4e=00", "o0:78",
	};
	EXPECT_EQ(trace, expected);
}

TEST_F(Nmk004, TicksOnlyOnTimerAInterrupts)
{
	start();
	nmk004_tick(0);
	EXPECT_TRUE(trace.empty());
	ym_status_value = 2;
	nmk004_tick(1);
	EXPECT_TRUE(trace.empty());
	ym_status_value = 1;
	std::vector<std::string> expected;
	for (int c = 0; c < 3; c++)
		idle_fm_channel(expected, c);
	expected.push_back("r27=15");
	EXPECT_EQ(tick(), expected);
}

// One FM note on slot 0: the instrument tokens, key-on mask 0xF0, octave 3, note 5 for
// three ticks, then the end token.
TEST_F(Nmk004, FmNoteWritesInstrumentFrequencyAndKeyOn)
{
	std::vector<uint8_t> seq = { 0xf1, 0x11, 0x12, 0x13, 0x14, 0xf2, 0x21, 0x22, 0x23, 0x24, 0xf3 };
	for (int i = 0; i < 16; i++)
		seq.push_back(uint8_t(0x40 + i));
	const std::vector<uint8_t> rest = { 0xf4, 0x3a, 0xf0, 0xf0, 0xfb, 0x03, 0x05, 0x82, 0xff };
	seq.insert(seq.end(), rest.begin(), rest.end());
	sr.command(1, sr.start_list({ { 0, sr.place(seq) } }));
	start();
	command(1);

	const uint8_t instrument[24] = { 0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24, 0x40, 0x41, 0x42, 0x43,
	                                 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x4b, 0x4c, 0x4d, 0x4e, 0x4f };
	const uint8_t registers[24] = { 0x30, 0x38, 0x34, 0x3c, 0x40, 0x48, 0x44, 0x4c, 0x50, 0x58, 0x54, 0x5c,
	                                0x60, 0x68, 0x64, 0x6c, 0x70, 0x78, 0x74, 0x7c, 0x80, 0x88, 0x84, 0x8c };
	// note table word 5 = 0x255, with (3 * 16 + 5) << 7 & 0x7800 = 0x1800
	const uint16_t frequency = 0x255 | 0x1800;
	std::vector<std::string> expected = { "r28=00" };
	for (int i = 0; i < 24; i++)
		expected.push_back("r" + hex2(registers[i]) + "=" + hex2(instrument[i]));
	expected.push_back("rb0=3a");
	expected.push_back("ra4=" + hex2(frequency >> 8));
	expected.push_back("ra0=" + hex2(frequency & 0xff));
	expected.push_back("r28=f0");
	idle_fm_channel(expected, 1);
	idle_fm_channel(expected, 2);
	expected.push_back("r27=15");
	EXPECT_EQ(tick(), expected);

	// held for length entry 2 = 3 ticks: two ticks of frequency only
	std::vector<std::string> holding = { "rb0=3a", "ra4=" + hex2(frequency >> 8), "ra0=" + hex2(frequency & 0xff) };
	idle_fm_channel(holding, 1);
	idle_fm_channel(holding, 2);
	holding.push_back("r27=15");
	EXPECT_EQ(tick(), holding);
	EXPECT_EQ(tick(), holding);

	// the end token: TL 0x7F and SL/RR 0x0F written with the rest of the instrument
	const std::vector<std::string> ended = tick();
	ASSERT_GE(ended.size(), 24u);
	EXPECT_EQ(ended[4], "r40=7f");
	EXPECT_EQ(ended[7], "r4c=7f");
	EXPECT_EQ(ended[20], "r80=0f");
	EXPECT_EQ(ended[23], "r8c=0f");
}

// Slot 3 (effects) sounds on FM channel 0 only while slot 0 is silent.
TEST_F(Nmk004, SlotZeroTakesTheChannelOverSlotThree)
{
	const uint16_t effect = sr.place({ 0xf4, 0x07, 0xf0, 0x30, 0xfb, 0x01, 0x01, 0x8a });
	const uint16_t music = sr.place({ 0xf4, 0x05, 0xf0, 0xc0, 0xfb, 0x02, 0x02, 0x8a });
	sr.command(1, sr.start_list({ { 3, effect } }));
	sr.command(2, sr.start_list({ { 0, music } }));
	start();
	command(1);
	const std::vector<std::string> first = tick();
	// slot 3 alone: its FB/ALG and key-on on channel 0
	EXPECT_NE(std::find(first.begin(), first.end(), "rb0=07"), first.end());
	EXPECT_NE(std::find(first.begin(), first.end(), "r28=30"), first.end());
	command(2);
	const std::vector<std::string> second = tick();
	EXPECT_NE(std::find(second.begin(), second.end(), "rb0=05"), second.end());
	EXPECT_NE(std::find(second.begin(), second.end(), "r28=c0"), second.end());
	EXPECT_EQ(std::find(second.begin(), second.end(), "rb0=07"), second.end());
}

// PSG channel 0: volume envelope 1 (level 9 for 2 ticks, then 4), note 0x25 is period
// word 5 shifted right by 2.
TEST_F(Nmk004, PsgNoteSetsPeriodAndEnvelope)
{
	const uint16_t envelope = sr.place({ 0x09, 0x02, 0x04, 0x10 });
	sr.word(0xefee, sr.place_words({ 0, envelope }));
	sr.command(1, sr.start_list({ { 6, sr.place({ 0xf2, 0x01, 0x25, 0x85, 0xff }) } }));
	start();
	command(1);
	std::vector<std::string> expected;
	for (int c = 0; c < 3; c++)
		idle_fm_channel(expected, c);
	const uint16_t period = uint16_t((0xd00 - 5 * 0x80) >> 2);
	expected.push_back("r01=" + hex2((period >> 8) & 0x0f));
	expected.push_back("r00=" + hex2(period & 0xff));
	expected.push_back("r08=09");
	expected.push_back("r27=15");
	EXPECT_EQ(tick(), expected);
	tick();
	const std::vector<std::string> third = tick();
	EXPECT_NE(std::find(third.begin(), third.end(), "r08=04"), third.end());
}

// The FM frequency each tick for a note with pitch envelope 1: two ticks at the base,
// then the records +3 and -2 (times 4), one tick each, looping at the 0x80 control byte;
// 0x88 in its place ends the envelope, and from the next tick the note has its base
// frequency again.
TEST_F(Nmk004, FmPitchEnvelopeStepsAndLoops)
{
	for (const uint8_t end_control : { uint8_t(0x80), uint8_t(0x88) })
	{
		SCOPED_TRACE(int(end_control));
		sr = nmk004_sound_rom();
		const uint16_t envelope = sr.place({ 0x02, 0x00, 0x00, 0x03, 0x01, 0x00, 0xfe, 0x01, end_control });
		sr.word(0xefe4, sr.place_words({ envelope }));
		sr.command(1, sr.start_list({ { 0, sr.place({ 0xf4, 0x01, 0xf0, 0xf0, 0xfe, 0x01, 0xfb, 0x00, 0x03, 0x8f, 0xff }) } }));
		start();
		command(1);
		std::vector<int> frequencies;
		for (int t = 0; t < 6; t++)
		{
			const std::vector<std::string> w = tick();
			const auto high = std::find_if(w.begin(), w.end(), [](const std::string &x) { return x.rfind("ra4=", 0) == 0; });
			const auto low = std::find_if(w.begin(), w.end(), [](const std::string &x) { return x.rfind("ra0=", 0) == 0; });
			ASSERT_TRUE(high != w.end() && low != w.end());
			frequencies.push_back(std::stoi(high->substr(4), nullptr, 16) << 8 | std::stoi(low->substr(4), nullptr, 16));
		}
		const int base = 0x233, up = base + 12, down = base - 8;
		if (end_control == 0x80)
			EXPECT_EQ(frequencies, (std::vector<int>{ base, base, up, down, up, down }));
		else
			EXPECT_EQ(frequencies, (std::vector<int>{ base, base, up, down, base, base }));
	}
}

// A PSG note of 0x1C is the 13th period word; only 0x0C rests.
TEST_F(Nmk004, PsgNote1cIsTheThirteenthPeriod)
{
	sr.command(1, sr.start_list({ { 7, sr.place({ 0x1c, 0x81, 0xff }) } }));
	start();
	command(1);
	const std::vector<std::string> t = tick();
	const uint16_t period = uint16_t((0xd00 - 12 * 0x80) >> 1);
	EXPECT_NE(std::find(t.begin(), t.end(), "r03=" + hex2(period >> 8)), t.end());
	EXPECT_NE(std::find(t.begin(), t.end(), "r02=" + hex2(period & 0xff)), t.end());
}

// A command acts once per change; a zero high byte in its entry is a sample code.
TEST_F(Nmk004, CommandActsOncePerChangeAndSamplesRespectTheBusyMask)
{
	sr.command(5, 0x0003);
	sr.sample(3, 0x80 | 0x11, 0x02 | (3 << 2) | (5 << 4));   // chip 1, phrase 0x11, voice 2, no bank, attenuation 5
	start();
	command(5);
	std::vector<std::string> t = tick();
	const std::vector<std::string> play = { "o1:20", "o1:91", "o1:45" };
	EXPECT_TRUE(std::search(t.begin(), t.end(), play.begin(), play.end()) != t.end());
	command(5);
	t = tick();
	EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string &s) { return s[0] == 'o'; }), 0);

	// the voice busy: another command naming the same sample does not retrigger it ...
	sr.command(6, 0x0003);
	oki_status_value[1] = 0x04;
	command(6);
	t = tick();
	EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string &s) { return s[0] == 'o'; }), 0);
	// ... unless the entry forces it
	sr.sample(3, 0x80 | 0x11, 0x82 | (3 << 2) | (5 << 4));
	command(5);
	t = tick();
	EXPECT_TRUE(std::search(t.begin(), t.end(), play.begin(), play.end()) != t.end());
}

TEST_F(Nmk004, SampleBankIsCopiedIntoTheWindowAndPhraseZeroStops)
{
	for (size_t i = 0; i < sound1.size(); i++)
		sound1[i] = uint8_t(i >> 17);   // 0x20000 blocks numbered
	sr.sample(1, 0x05, 0x01 | (1 << 2));   // chip 0, phrase 5, voice 1, bank 1
	sr.sample(2, 0x00, 0x00);
	start();
	nmk004_play_sample(1);
	EXPECT_EQ(sound1[0x20000], 3) << "bank 1 = offset 0x60000";
	EXPECT_EQ(sound1[0x3ffff], 3);
	EXPECT_EQ(sound1[0x1ffff], 0);
	trace.clear();
	nmk004_play_sample(2);
	EXPECT_EQ(trace, std::vector<std::string>{ "o0:78" });
}

TEST_F(Nmk004, UpperByteWritesLeaveTheCommandLatch)
{
	sr.command(1, 0x0001);
	sr.sample(1, 0x01, 0x80);
	start();
	NMK004_w(0, 0x0100, 0x00ff);
	tick();
	EXPECT_EQ(NMK004_r(0, 0), 0) << "the reply echoes the unchanged latch";
	command(1);
	tick();
	EXPECT_EQ(NMK004_r(0, 0), 1);
}

// Calls nested deeper than the stack and sequences running past 0xFFFF stay inside the
// stack and the ROM; a sequence that jumps to itself ends the tick.
TEST_F(Nmk004, DeepCallsWrappingPointersAndEndlessLoopsAreContained)
{
	std::vector<uint8_t> calls;
	const uint16_t at = sr.next;
	for (int i = 0; i < 20; i++)
	{
		const uint16_t target = uint16_t(at + 3 * (i + 1));
		calls.insert(calls.end(), { 0xf9, uint8_t(target), uint8_t(target >> 8) });
	}
	calls.insert(calls.end(), { 0x0c, 0x81 });
	for (int i = 0; i < 22; i++)
		calls.push_back(0xfa);
	sr.place(calls);
	// effects channel 0 starts at 0xFFFE: its marker and length bytes wrap to 0x0000
	sr.rom[0xfffe] = 0xfc;
	sr.rom[0xffff] = 0xfd;
	sr.rom[0x0000] = 0x0c;
	sr.rom[0x0001] = 0x80;
	const uint16_t self_jump = sr.place({ 0xf6, 0, 0 });
	sr.word(self_jump + 1u, self_jump);
	sr.command(1, sr.start_list({ { 1, at }, { 9, 0xfffe }, { 10, self_jump } }));
	start();
	command(1);
	for (int i = 0; i < 8; i++)
		tick();
	SUCCEED();
}

using Nmk004Death = Nmk004;

TEST_F(Nmk004Death, BadSoundDataStopsWithTheMessages)
{
	struct bad
	{
		int channel;
		std::vector<uint8_t> seq;
		const char *message;
	};
	const bad cases[] = {
		{ 0, { 0xef }, "fm channel 0 unsupported token ef" },
		{ 8, { 0x0d, 0x81 }, "PSG channel 2 invalid note 0d" },
		{ 9, { 0xf0 }, "effects channel 0 unsupported token f0" },
		{ 17, { 0xff }, "too many effects channels" },
	};
	for (const bad &b : cases)
	{
		nmk004_sound_rom rom;
		rom.command(1, rom.start_list({ { b.channel, rom.place(b.seq) } }));
		sr = rom;
		EXPECT_EXIT(
			{
				start();
				command(1);
				tick();
				exit(0);
			},
			::testing::ExitedWithCode(3), b.message);
	}
}

} // namespace
