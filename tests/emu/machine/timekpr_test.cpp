// Timekeeper RAM: the calendar from a fixed start (day, month, leap-year and century
// rollovers), setting the clock through the write bit, the read and stop bits, the
// type-specific register bits, the bus handlers and the NVRAM image.
#include <gtest/gtest.h>

#include <vector>

#include "machine/timekpr.h"
#include "nvtest.h"

namespace {

class Timekeeper : public ClockTest
{
protected:
	void init(int type, uint8_t *data = nullptr)
	{
		timekeeper_init(0, type, data);
		nvram_handler_timekeeper_0(&tm.machine, nullptr, 0);
	}

	// The RAM byte at an offset, through the 32-bit little-endian handler.
	uint8_t peek(int offset)
	{
		return uint8_t(timekeeper_0_32le_lsb16_r(offs_t(offset / 2), (offset & 1) ? 0x0000ffff : 0xffff0000) >> ((offset & 1) ? 16 : 0));
	}

	void poke(int offset, uint8_t value)
	{
		timekeeper_0_msb16_w(offs_t(offset), uint16_t(value << 8), 0x00ff);
	}

	// Seconds, minutes, hours, day, date, month, year of an 8 KB part.
	std::vector<int> clock8k() { return { peek(0x1ff9), peek(0x1ffa), peek(0x1ffb), peek(0x1ffc), peek(0x1ffd), peek(0x1ffe), peek(0x1fff) }; }
};

TEST_F(Timekeeper, CalendarRollsOverFromAFixedStart)
{
	struct roll_case
	{
		const char *what;
		int year, month, day, hour, minute, second;
		std::vector<int> after;     // seconds ... year after one tick, BCD
		int century;
	};
	static const roll_case cases[] =
	{
		{ "plain second", 2010, 5, 17, 12, 34, 56, { 0x57, 0x34, 0x12, 0x02, 0x17, 0x05, 0x10 }, 0x20 },
		{ "new day", 2010, 5, 17, 23, 59, 59, { 0x00, 0x00, 0x00, 0x03, 0x18, 0x05, 0x10 }, 0x20 },
		{ "28 February 2007 to 1 March", 2007, 2, 28, 23, 59, 59, { 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x07 }, 0x20 },
		{ "28 February 2008 to 29 February", 2008, 2, 28, 23, 59, 59, { 0x00, 0x00, 0x00, 0x06, 0x29, 0x02, 0x08 }, 0x20 },
		{ "Saturday to Sunday, 30 April", 2011, 4, 30, 23, 59, 59, { 0x00, 0x00, 0x00, 0x01, 0x01, 0x05, 0x11 }, 0x20 },
		{ "2099 to 00 with the century", 2099, 12, 31, 23, 59, 59, { 0x00, 0x00, 0x00, 0x06, 0x01, 0x01, 0x00 }, 0x21 },
	};
	for (const roll_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		tm.stop();
		tm.start_core();
		start_at(tc.year, tc.month, tc.day, tc.hour, tc.minute, tc.second);
		init(TIMEKEEPER_TYPE_8K_CENTURY);
		run_seconds(1);
		EXPECT_EQ(clock8k(), tc.after);
		EXPECT_EQ(peek(0x1ff1), tc.century);
	}
}

TEST_F(Timekeeper, WriteBitSetsTheClockAndHoldsIt)
{
	start_at(2010, 5, 17, 8, 0, 0);
	init(TIMEKEEPER_TYPE_2K);
	poke(0x7f8, 0x80);
	poke(0x7fb, 0x12);
	run_seconds(3);
	EXPECT_EQ(peek(0x7f9), 0x00) << "counters stand still while W is set";
	EXPECT_EQ(peek(0x7fb), 0x12);
	poke(0x7f8, 0x00);
	run_seconds(1);
	EXPECT_EQ(peek(0x7fb), 0x12) << "hours loaded from the RAM";
	EXPECT_EQ(peek(0x7f9), 0x01);
}

TEST_F(Timekeeper, ReadBitFreezesTheCopyAndStopBitTheClock)
{
	start_at(2010, 5, 17, 8, 0, 0);
	init(TIMEKEEPER_TYPE_2K);
	poke(0x7f8, 0x40);
	run_seconds(3);
	EXPECT_EQ(peek(0x7f9), 0x00);
	poke(0x7f8, 0x00);
	run_seconds(1);
	EXPECT_EQ(peek(0x7f9), 0x04) << "the counters ran on";

	// ST: set through the write bit, the counters stop
	poke(0x7f8, 0x80);
	poke(0x7f9, 0x80 | 0x30);
	poke(0x7f8, 0x00);
	run_seconds(5);
	EXPECT_EQ(peek(0x7f9), 0xb0);
}

TEST_F(Timekeeper, TypeSpecificRegisterBits)
{
	// type 1: bit 5 of the day register enables the century bit (4), which toggles at
	// the century step; the date register drops bit 6
	start_at(2099, 12, 31, 23, 59, 59);
	init(TIMEKEEPER_TYPE_8K);
	poke(0x1ffc, 0x20 | 0x04);
	run_seconds(1);
	EXPECT_EQ(peek(0x1ffc), 0x20 | 0x10 | 0x06) << "Thursday to Friday, century bit toggled";
	poke(0x1ffd, 0x45);
	EXPECT_EQ(peek(0x1ffd), 0x05);

	tm.stop();
	tm.start_core();
	init(TIMEKEEPER_TYPE_8K_CENTURY);
	poke(0x1ff0, 0xff);
	EXPECT_EQ(peek(0x1ff0), 0xef);
	poke(0x1ffd, 0x45);
	EXPECT_EQ(peek(0x1ffd), 0x45);
}

TEST_F(Timekeeper, BigEndianHandlerLanes)
{
	std::vector<uint8_t> ram(0x800);
	for (size_t i = 0; i < ram.size(); i++)
		ram[i] = uint8_t(i);
	timekeeper_init(0, TIMEKEEPER_TYPE_2K, ram.data());
	EXPECT_EQ(timekeeper_0_32be_r(2, 0), 0x08090a0bu);
	EXPECT_EQ(timekeeper_0_32be_r(2, 0x00ff00ff), 0x08000a00u);
	timekeeper_0_32be_w(3, 0xa1b2c3d4, 0xff0000ff);
	EXPECT_EQ(ram[12], 12);
	EXPECT_EQ(ram[13], 0xb2);
	EXPECT_EQ(ram[14], 0xc3);
	EXPECT_EQ(ram[15], 15);
	EXPECT_EQ(timekeeper_0_msb16_r(20, 0), 20 << 8);
	EXPECT_EQ(timekeeper_0_msb16_r(20, 0xff00), 0);
}

TEST_F(Timekeeper, NvramImageKeepsTheClockInItsLastBytes)
{
	start_at(2008, 2, 29, 13, 45, 30);
	init(TIMEKEEPER_TYPE_2K);
	poke(0x10, 0x77);
	const std::vector<uint8_t> saved = nv_save([this](fileio_file *f) { nvram_handler_timekeeper_0(&tm.machine, f, 1); });
	ASSERT_EQ(saved.size(), 2048u);
	EXPECT_EQ(saved[0x10], 0x77);
	EXPECT_EQ(saved[0x00], 0xff) << "own RAM starts at 0xFF";
	EXPECT_EQ(std::vector<uint8_t>(saved.end() - 8, saved.end()), (std::vector<uint8_t>{ 0x00, 0x30, 0x45, 0x13, 0x06, 0x29, 0x02, 0x08 }));

	// loading: the file's RAM, then the clock registers show the running counters
	struct load_case { const char *what; size_t length; };
	for (const load_case &tc : { load_case{ "short", 16 }, load_case{ "exact", 2048 }, load_case{ "long", 4096 } })
	{
		SCOPED_TRACE(tc.what);
		std::vector<uint8_t> file(tc.length, 0x3c);
		nv_load(file, [this](fileio_file *f) { nvram_handler_timekeeper_0(&tm.machine, f, 0); });
		EXPECT_EQ(peek(0x00), 0x3c);
		EXPECT_EQ(peek(0x10), tc.length > 0x10 ? 0x3c : 0x77);
		EXPECT_EQ(peek(0x7fb), 0x13);
	}
	timekeeper_init(1, TIMEKEEPER_TYPE_2K, nullptr);
	EXPECT_NE(tm.log.find("timekeeper_init( 1 ) invalid chip\n"), std::string::npos);
}

TEST_F(Timekeeper, SaveStateKeepsCountersAndRam)
{
	temp_dir dir("timekpr");
	start_at(2010, 5, 17, 8, 0, 0);
	init(TIMEKEEPER_TYPE_2K);
	run_seconds(3);
	poke(0x20, 0x42);
	ASSERT_TRUE(save_state(dir.file("tk.sta")));
	run_seconds(5);
	poke(0x20, 0x00);
	ASSERT_TRUE(load_state(dir.file("tk.sta")));
	EXPECT_EQ(peek(0x7f9), 0x03);
	EXPECT_EQ(peek(0x20), 0x42);
	run_seconds(1);
	EXPECT_EQ(peek(0x7f9), 0x04);
}

} // namespace
