// RTC65271: the periodic flag at rate 6, the update cycle in BCD and binary, 12- and
// 24-hour rollovers, leap years and months out of range, SET, register C's read-clear,
// the alarm wildcard, the extended RAM pages and the NVRAM file of every kind.
#include <gtest/gtest.h>

#include <vector>

#include "machine/rtc65271.h"
#include "nvtest.h"

namespace {

std::vector<int> interrupt_states;

void record_interrupt(int state)
{
	interrupt_states.push_back(state);
}

constexpr int64_t UPDATE_DONE = ATTOS_PER_SECOND + 2000 * (ATTOS_PER_SECOND / 1000000);

class Rtc65271 : public ClockTest
{
protected:
	void SetUp() override
	{
		ClockTest::SetUp();
		interrupt_states.clear();
		xram.assign(4096, 0);
		rtc65271_init(xram.data(), record_interrupt);
	}

	void set(int reg, int value)
	{
		rtc65271_w(0, 0, uint8_t(reg));
		rtc65271_w(0, 1, uint8_t(value));
	}

	int get(int reg)
	{
		rtc65271_w(0, 0, uint8_t(reg));
		return rtc65271_r(0, 1);
	}

	// Sets the clock under SET, then lets it run with register B as given.
	void set_clock(int b, std::initializer_list<int> clock)
	{
		set(11, 0x80 | b);
		static const int regs[7] = { 0, 2, 4, 6, 7, 8, 9 };
		int i = 0;
		for (int value : clock)
			set(regs[i++], value);
		set(11, b);
		set(10, 0x20);
	}

	// Seconds, minutes, hours, day of week, date, month, year.
	std::vector<int> clock() { return { get(0), get(2), get(4), get(6), get(7), get(8), get(9) }; }

	std::vector<uint8_t> xram;
};

TEST_F(Rtc65271, Rate6SetsThePeriodicFlag1024TimesASecond)
{
	set(11, 0x40);        // PIE
	set(10, 0x06);        // divider off: no update cycles, the square wave runs
	advance_to(ATTOS_PER_SECOND);
	size_t raised = 0;
	for (int state : interrupt_states)
		raised += state == 1;
	EXPECT_EQ(raised, 1024u);
	EXPECT_EQ(get(12) & 0xc0, 0xc0);
	EXPECT_EQ(interrupt_states.back(), 0) << "reading C releases the output";
	EXPECT_EQ(get(12), 0) << "and clears the flags";

	set(10, 0x00);
	interrupt_states.clear();
	advance_by(ATTOS_PER_SECOND);
	EXPECT_TRUE(interrupt_states.empty()) << "rate 0 stops the square wave";
}

TEST_F(Rtc65271, UpdateCycleRollsTheCalendarOver)
{
	struct roll_case
	{
		const char *what;
		int b;
		std::vector<int> before;   // seconds, minutes, hours, day of week, date, month, year
		std::vector<int> after;
	};
	static const roll_case cases[] =
	{
		{ "24h BCD new day", 0x02, { 0x59, 0x59, 0x23, 7, 0x31, 0x12, 0x99 }, { 0x00, 0x00, 0x00, 1, 0x01, 0x01, 0x00 } },
		{ "12h BCD 11:59:59 PM to 12 AM next day", 0x00, { 0x59, 0x59, 0x91, 3, 0x14, 0x06, 0x10 }, { 0x00, 0x00, 0x12, 4, 0x15, 0x06, 0x10 } },
		{ "12h BCD 12:59:59 PM to 1 PM", 0x00, { 0x59, 0x59, 0x92, 3, 0x14, 0x06, 0x10 }, { 0x00, 0x00, 0x81, 3, 0x14, 0x06, 0x10 } },
		{ "12h BCD 11:59:59 AM to 12 PM", 0x00, { 0x59, 0x59, 0x11, 3, 0x14, 0x06, 0x10 }, { 0x00, 0x00, 0x92, 3, 0x14, 0x06, 0x10 } },
		{ "BCD 09:59 carries into the tens", 0x02, { 0x59, 0x09, 0x09, 3, 0x14, 0x06, 0x10 }, { 0x00, 0x10, 0x09, 3, 0x14, 0x06, 0x10 } },
		{ "leap year 2012 (BCD 0x12)", 0x02, { 0x59, 0x59, 0x23, 2, 0x28, 0x02, 0x12 }, { 0x00, 0x00, 0x00, 3, 0x29, 0x02, 0x12 } },
		{ "2010 (BCD 0x10) is no leap year", 0x02, { 0x59, 0x59, 0x23, 2, 0x28, 0x02, 0x10 }, { 0x00, 0x00, 0x00, 3, 0x01, 0x03, 0x10 } },
		{ "binary leap year 12", 0x06, { 59, 59, 23, 2, 28, 2, 12 }, { 0, 0, 0, 3, 29, 2, 12 } },
		{ "binary 12h 11 PM", 0x04, { 59, 59, 0x80 | 11, 2, 30, 4, 10 }, { 0, 0, 12, 3, 1, 5, 10 } },
		{ "month 13 (BCD) ends the year", 0x02, { 0x59, 0x59, 0x23, 2, 0x31, 0x13, 0x10 }, { 0x00, 0x00, 0x00, 3, 0x01, 0x01, 0x11 } },
		{ "binary month 13 ends the year", 0x06, { 59, 59, 23, 2, 31, 13, 10 }, { 0, 0, 0, 3, 1, 1, 11 } },
		{ "month 0 counts 31 days", 0x02, { 0x59, 0x59, 0x23, 2, 0x30, 0x00, 0x10 }, { 0x00, 0x00, 0x00, 3, 0x31, 0x00, 0x10 } },
	};
	for (const roll_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		tm.stop();
		tm.start_core();
		rtc65271_init(xram.data(), record_interrupt);
		set_clock(tc.b, { tc.before[0], tc.before[1], tc.before[2], tc.before[3], tc.before[4], tc.before[5], tc.before[6] });
		advance_to(ATTOS_PER_SECOND + 1000 * (ATTOS_PER_SECOND / 1000000));
		EXPECT_EQ(get(10) & 0x80, 0x80) << "update in progress";
		EXPECT_EQ(clock(), tc.before);
		advance_to(UPDATE_DONE);
		EXPECT_EQ(get(10) & 0x80, 0);
		EXPECT_EQ(clock(), tc.after);
	}
}

TEST_F(Rtc65271, SetHoldsTheClockAndUpdateFlagsRaiseTheInterrupt)
{
	set_clock(0x02, { 0x10, 0x20, 0x08, 1, 0x01, 0x01, 0x10 });
	set(11, 0x82);
	advance_to(UPDATE_DONE);
	EXPECT_EQ(get(0), 0x10);
	EXPECT_EQ(get(10) & 0x80, 0);

	set(11, 0x12);        // UIE
	advance_to(UPDATE_DONE + ATTOS_PER_SECOND);
	EXPECT_EQ(get(0), 0x11);
	ASSERT_FALSE(interrupt_states.empty());
	EXPECT_EQ(interrupt_states.back(), 1);
	EXPECT_EQ(get(12), 0x80 | 0x10);
	EXPECT_EQ(interrupt_states.back(), 0) << "released by the read of C";

	// SET clears UIE
	set(11, 0x92);
	EXPECT_EQ(get(11), 0x82);
}

TEST_F(Rtc65271, AlarmWildcardMatchesEveryHour)
{
	set_clock(0x02 | 0x20, { 0x59, 0x29, 0x07, 1, 0x01, 0x01, 0x10 });
	set(1, 0x00);
	set(3, 0x30);
	set(5, 0xc0);
	advance_to(UPDATE_DONE);
	EXPECT_EQ(interrupt_states.back(), 1);
	EXPECT_EQ(get(12), 0x80 | 0x20 | 0x10);
	advance_to(UPDATE_DONE + ATTOS_PER_SECOND);
	EXPECT_EQ(get(12) & 0x20, 0) << "one second later the alarm does not match";
}

TEST_F(Rtc65271, RegistersAndExtendedRamPorts)
{
	rtc65271_w(0, 0, 0x7f);
	EXPECT_EQ(rtc65271_r(0, 0), 0x3f);
	set(0, 0xff);
	EXPECT_EQ(get(0), 0x7f);
	set(20, 0xab);
	EXPECT_EQ(get(20), 0xab);
	EXPECT_EQ(get(13), 0x00);
	EXPECT_EQ(get(13), 0x80) << "D reads VRT after the first read";

	rtc65271_w(1, 0x20, 0xff);
	EXPECT_EQ(rtc65271_r(1, 0x20), 0x7f);
	rtc65271_w(1, 0x05, 0x99);
	EXPECT_EQ(xram[0x7f * 32 + 5], 0x99);
	EXPECT_EQ(rtc65271_r(1, 0x45), 0x99);
}

TEST_F(Rtc65271, NvramFile)
{
	set(10, 0x26);
	set(11, 0x47);
	set(1, 0x11);
	set(3, 0x22);
	set(5, 0x33);
	for (int reg = 14; reg < 64; reg++)
		set(reg, reg);
	for (int i = 0; i < 4096; i++)
		xram[size_t(i)] = uint8_t(i * 3);

	const std::vector<uint8_t> saved = nv_save([](fileio_file *f) { EXPECT_EQ(rtc65271_file_save(f), 0); });
	ASSERT_EQ(saved.size(), 4152u);
	EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 7), (std::vector<uint8_t>{ 0, 0x26, 0x07, 0x11, 0x22, 0x33, 14 }));
	EXPECT_EQ(saved[55], 63);
	EXPECT_EQ(saved[56 + 4095], uint8_t(4095 * 3));

	struct load_case { const char *what; std::vector<uint8_t> file; int result; };
	std::vector<uint8_t> wrong_version = saved;
	wrong_version[0] = 1;
	std::vector<uint8_t> long_file = saved;
	long_file.resize(5000, 0xee);
	std::vector<uint8_t> short_file(saved.begin(), saved.begin() + 100);
	const load_case cases[] =
	{
		{ "exact", saved, 0 },
		{ "long", long_file, 0 },
		{ "short", short_file, 1 },
		{ "wrong version", wrong_version, 1 },
	};
	for (const load_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		tm.stop();
		tm.start_core();
		start_at(2013, 8, 9, 17, 4, 3);
		std::vector<uint8_t> fresh(4096 + 16, 0x55);
		rtc65271_init(fresh.data(), record_interrupt);
		nv_load(tc.file, [&](fileio_file *f) { EXPECT_EQ(rtc65271_file_load(f), tc.result); });
		EXPECT_EQ(fresh[4096], 0x55) << "nothing past the extended RAM";
		if (tc.result != 0)
		{
			EXPECT_EQ(get(0), 0x00) << "clock not taken on failure";
			continue;
		}
		EXPECT_EQ(fresh[4095], uint8_t(4095 * 3));
		EXPECT_EQ(get(10), 0x20) << "rate bits cleared";
		EXPECT_EQ(get(11), 0x07);
		EXPECT_EQ(get(5), 0x33);
		EXPECT_EQ(get(63), 63);
		EXPECT_EQ(get(13), 0x80);
		// B = 0x07: binary, 24-hour: Friday 9 August 2013, 17:04:03
		EXPECT_EQ(clock(), (std::vector<int>{ 3, 4, 17, 6, 9, 8, 13 }));
	}

	// 12-hour BCD: 17:04 reads 05 PM
	tm.stop();
	tm.start_core();
	start_at(2013, 8, 9, 17, 4, 3);
	rtc65271_init(xram.data(), record_interrupt);
	std::vector<uint8_t> twelve = saved;
	twelve[2] = 0x00;
	nv_load(twelve, [](fileio_file *f) { EXPECT_EQ(rtc65271_file_load(f), 0); });
	EXPECT_EQ(clock(), (std::vector<int>{ 0x03, 0x04, 0x85, 6, 0x09, 0x08, 0x13 }));
}

} // namespace
