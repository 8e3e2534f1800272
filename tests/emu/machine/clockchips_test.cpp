// DS1302, MSM6242 and uPD4990A: the DS1302's serial command and SRAM, the MSM6242's
// 12/24-hour reads, hold and register rules, and the uPD4990A's frame-driven calendar,
// test bit and serial time set and read, all from a fixed start date and time.
#include <gtest/gtest.h>

#include <cstdint>

#include "machine/ds1302.h"
#include "machine/msm6242.h"
#include "machine/pd4990a.h"
#include "nvtest.h"

namespace {

class Ds1302 : public ClockTest
{
protected:
	void clock()
	{
		ds1302_clk_w(0);
		ds1302_clk_w(1);
	}

	void send(int byte)
	{
		for (int i = 0; i < 8; i++)
		{
			ds1302_dat_w((byte >> i) & 1);
			clock();
		}
	}

	int receive()
	{
		int byte = 0;
		for (int i = 0; i < 8; i++)
		{
			byte |= ds1302_dat_r() << i;
			clock();
		}
		return byte;
	}

	int read_register(int command)
	{
		ds1302_rst_w(0);
		ds1302_rst_w(1);
		send(command);
		return receive();
	}
};

TEST_F(Ds1302, ClockCommandsReadTheStartTimeInBcd)
{
	start_at(2011, 4, 30, 21, 7, 45);   // a Saturday
	struct reg_case { int command; int value; };
	static const reg_case cases[] = { { 0x81, 0x45 }, { 0x83, 0x07 }, { 0x85, 0x21 }, { 0x87, 0x30 }, { 0x89, 0x04 }, { 0x8b, 0x06 }, { 0x8d, 0x11 }, { 0x8f, 0x00 } };
	for (const reg_case &tc : cases)
		EXPECT_EQ(read_register(tc.command), tc.value) << std::hex << tc.command;
	run_seconds(10);
	EXPECT_EQ(read_register(0x81), 0x45) << "the start time, not the current one";
}

TEST_F(Ds1302, SramWritesAndReadsBack)
{
	ds1302_rst_w(0);
	ds1302_rst_w(1);
	send(0xc4);
	send(0x5a);
	EXPECT_EQ(read_register(0xc5), 0x5a);
	EXPECT_EQ(read_register(0xc7), 0x00);
}

class Msm6242 : public ClockTest
{
protected:
	int hours() { return msm6242_r(4) + 10 * (msm6242_r(5) & 3) + (msm6242_r(5) & 4 ? 100 : 0); }
};

TEST_F(Msm6242, ReadsTheCurrentTimeIn12And24HourModes)
{
	start_at(2009, 7, 4, 13, 5, 42);
	EXPECT_EQ(msm6242_r(0), 2);
	EXPECT_EQ(msm6242_r(1), 4);
	EXPECT_EQ(msm6242_r(2), 5);
	EXPECT_EQ(msm6242_r(3), 0);
	EXPECT_EQ(msm6242_r(4), 1) << "12-hour: 1 PM";
	EXPECT_EQ(msm6242_r(5), 4);
	EXPECT_EQ(msm6242_r(6), 4);
	EXPECT_EQ(msm6242_r(7), 0);
	EXPECT_EQ(msm6242_r(8), 7);
	EXPECT_EQ(msm6242_r(9), 0);
	EXPECT_EQ(msm6242_r(10), 9);
	EXPECT_EQ(msm6242_r(11), 0);
	EXPECT_EQ(msm6242_r(12), 6);

	// the 12/24-hour bit changes only once the reset bit is set
	msm6242_w(15, 0x04);
	EXPECT_EQ(msm6242_r(15), 0);
	msm6242_w(15, 0x01);
	msm6242_w(15, 0x05);
	EXPECT_EQ(msm6242_r(15), 5);
	EXPECT_EQ(hours(), 13);

	struct hour_case { int hour; int reads12; };
	static const hour_case cases[] = { { 0, 12 }, { 11, 11 }, { 12, 112 }, { 23, 111 } };
	for (const hour_case &tc : cases)
	{
		tm.machine.private_data->start_time = utc_seconds(2009, 7, 4, tc.hour, 30, 0) - timer_get_time().seconds;
		msm6242_w(15, 0x01);
		EXPECT_EQ(hours(), tc.reads12) << tc.hour;
		msm6242_w(15, 0x05);
		EXPECT_EQ(hours(), tc.hour) << tc.hour;
	}
}

TEST_F(Msm6242, HoldFreezesTheReadingAndStrayOffsetsAreLogged)
{
	start_at(2009, 7, 4, 13, 5, 42);
	msm6242_w(13, 0x01);
	run_seconds(5);
	EXPECT_EQ(msm6242_r(0), 2);
	msm6242_w(13, 0x00);
	EXPECT_EQ(msm6242_r(0), 7);
	msm6242_lsb_w(14, 0x0302, 0x00ff);
	EXPECT_EQ(msm6242_lsb_r(14, 0), 0);
	msm6242_lsb_w(14, 0x0302, 0x0000);
	EXPECT_EQ(msm6242_lsb_r(14, 0), 2);

	EXPECT_EQ(msm6242_r(16), 0);
	msm6242_w(17, 0x33);
	EXPECT_NE(tm.log.find("ffffffff: MSM6242 unmapped offset 10 read\n"), std::string::npos);
	EXPECT_NE(tm.log.find("ffffffff: MSM6242 unmapped offset 11 written with 33\n"), std::string::npos);
}

class Pd4990a : public ClockTest
{
protected:
	void SetUp() override
	{
		ClockTest::SetUp();
		pd4990a_register_state();
	}

	void shift_bit(int bit)
	{
		pd4990a_serial_w(bit | 2);
		pd4990a_serial_w(bit);
	}

	void command(int code)
	{
		for (int i = 0; i < 4; i++)
			shift_bit((code >> i) & 1);
		pd4990a_serial_w(4);
		pd4990a_serial_w(0);
	}

	void set_time(uint64_t word)
	{
		for (int i = 0; i < 48; i++)
			shift_bit(int((word >> i) & 1));
		command(2);
	}

	uint64_t read_time()
	{
		command(3);
		command(1);
		uint64_t word = uint64_t(pd4990a_databit_r());
		for (int i = 1; i < 48; i++)
		{
			shift_bit(0);
			word |= uint64_t(pd4990a_databit_r()) << i;
		}
		// on to bit 52, where the chip stops reading
		for (int i = 47; i < 52; i++)
			shift_bit(0);
		return word;
	}

	void frames(int count)
	{
		for (int i = 0; i < count; i++)
			pd4990a_frame_tick();
	}

	// seconds, minutes, hours, day, weekday, month, year
	static uint64_t word(int s, int mi, int h, int d, int wd, int mo, int y)
	{
		return uint64_t(s) | (uint64_t(mi) << 8) | (uint64_t(h) << 16) | (uint64_t(d) << 24) | (uint64_t(wd) << 32) | (uint64_t(mo) << 36) | (uint64_t(y) << 40);
	}
};

TEST_F(Pd4990a, SixtyFramesMakeASecondAndTheCalendarRollsOver)
{
	EXPECT_EQ(read_time(), word(0x00, 0x00, 0x00, 0x09, 1, 9, 0x73)) << "power-on time";
	frames(59);
	EXPECT_EQ(read_time() & 0xff, 0x00u);
	frames(1);
	EXPECT_EQ(read_time() & 0xff, 0x01u);

	struct roll_case { const char *what; uint64_t before; uint64_t after; };
	static const roll_case cases[] =
	{
		{ "28 February of 01 to 1 March", word(0x59, 0x59, 0x23, 0x28, 3, 2, 0x01), word(0x00, 0x00, 0x00, 0x01, 4, 3, 0x01) },
		{ "28 February of 04 to 29 February", word(0x59, 0x59, 0x23, 0x28, 6, 2, 0x04), word(0x00, 0x00, 0x00, 0x29, 0, 2, 0x04) },
		{ "30 April to 1 May", word(0x59, 0x59, 0x23, 0x30, 2, 4, 0x10), word(0x00, 0x00, 0x00, 0x01, 3, 5, 0x10) },
		{ "31 December 99 to 1 January 00", word(0x59, 0x59, 0x23, 0x31, 5, 12, 0x99), word(0x00, 0x00, 0x00, 0x01, 6, 1, 0x00) },
		{ "09:59:59 to 10:00:00", word(0x59, 0x59, 0x09, 0x15, 1, 6, 0x10), word(0x00, 0x00, 0x10, 0x15, 1, 6, 0x10) },
	};
	for (const roll_case &tc : cases)
	{
		SCOPED_TRACE(tc.what);
		set_time(tc.before);
		EXPECT_EQ(read_time(), tc.before);
		frames(60);
		EXPECT_EQ(read_time(), tc.after);
	}
}

TEST_F(Pd4990a, TestBitTogglesEveryFrameOrEveryThirty)
{
	int toggles = 0;
	for (int i = 0; i < 10; i++)
	{
		const int before = pd4990a_testbit_r();
		pd4990a_frame_tick();
		toggles += pd4990a_testbit_r() != before;
	}
	EXPECT_EQ(toggles, 10);

	command(8);
	int last = pd4990a_testbit_r();
	int changes_at[2] = { 0, 0 };
	int found = 0;
	for (int i = 1; i <= 60 && found < 2; i++)
	{
		pd4990a_frame_tick();
		if (pd4990a_testbit_r() != last)
		{
			changes_at[found++] = i;
			last = pd4990a_testbit_r();
		}
	}
	EXPECT_EQ(changes_at[1] - changes_at[0], 30);
	command(7);
	last = pd4990a_testbit_r();
	pd4990a_frame_tick();
	EXPECT_NE(pd4990a_testbit_r(), last);
}

} // namespace
