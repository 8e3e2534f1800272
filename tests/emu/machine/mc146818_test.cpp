// MC146818 clock: BCD after init from a fixed start time, the binary year rollover,
// 12-hour mode, update-in-progress, register D, index masking and the NVRAM image.
#include <ctime>
#include <vector>

#include "chiptest.h"
#include "fileio.h"
#include "machine/mc146818.h"
#include "scopedenv.h"

namespace {

class MC146818 : public ChipTest
{
protected:
	void SetUp() override
	{
		ChipTest::SetUp();
		tzset();
	}
	void start(int64_t start_time, int type)
	{
		tm.priv.start_time = start_time;
		mc146818_init(type);
	}
	uint8_t reg(int index)
	{
		mc146818_port_w(0, uint8_t(index));
		return mc146818_port_r(1);
	}
	void set(int index, uint8_t value)
	{
		mc146818_port_w(0, uint8_t(index));
		mc146818_port_w(1, value);
	}
	std::vector<uint8_t> clock_regs() { return { reg(0), reg(2), reg(4), reg(6), reg(7), reg(8), reg(9) }; }
	void seconds(int n) { advance_by(int64_t(n) * ATTOS_PER_SECOND); }
	scoped_env tz{ "TZ", "UTC0" };
	temp_dir dir{ "mc146818" };
};

TEST_F(MC146818, BcdFromTheStartTime)
{
	start(1709125507, MC146818_STANDARD); // 2024-02-28 13:05:07, a Wednesday
	// register B is 0: BCD and 12-hour mode, 1 PM
	EXPECT_EQ(clock_regs(), (std::vector<uint8_t>{ 0x07, 0x05, 0x81, 3, 0x28, 0x02, 0x24 }));
	EXPECT_EQ(reg(0x32), 0x20);
	// the update runs the 12-hour clock through 12 with the PM bit
	set(0x0b, 0x02);
	mc146818_set_time();
	EXPECT_EQ(reg(4), 0x13);
	set(0x0b, 0x00);
	mc146818_set_time();
	EXPECT_EQ(reg(4), 0x81);
	set(4, 0x11);
	set(2, 0x59);
	set(0, 0x59);
	seconds(1);
	EXPECT_EQ(reg(4), 0x92); // 11:59:59 AM -> 12:00:00 PM
	set(4, 0x91);
	set(2, 0x59);
	set(0, 0x59);
	seconds(1);
	EXPECT_EQ(reg(4), 0x12); // 11:59:59 PM -> 12:00:00 AM, next day
	EXPECT_EQ(reg(7), 0x29);
}

TEST_F(MC146818, BinaryYearRollover)
{
	start(946684798, MC146818_IGNORE_CENTURY); // 1999-12-31 23:59:58
	set(0x0b, 0x06);                           // binary, 24 hours
	mc146818_set_time();
	EXPECT_EQ(clock_regs(), (std::vector<uint8_t>{ 58, 59, 23, 5, 31, 12, 99 }));
	seconds(2);
	EXPECT_EQ(clock_regs(), (std::vector<uint8_t>{ 0, 0, 0, 6, 1, 1, 0 }));
	// BCD with the century register: 2099 -> 2100
	start(4102444798, MC146818_STANDARD);
	seconds(2);
	EXPECT_EQ(reg(9), 0x00);
	EXPECT_EQ(reg(0x32), 0x21);
	EXPECT_EQ(reg(8), 0x01);
}

TEST_F(MC146818, UpdateInProgressAndRegisterD)
{
	start(0, MC146818_STANDARD);
	set(0x0a, 0x26);
	seconds(1);
	EXPECT_EQ(reg(0x0a), 0xa6);
	advance_by(ATTOS_PER_SECOND / 32768);
	EXPECT_EQ(reg(0x0a), 0x26);
	set(0x0d, 0x12);
	EXPECT_EQ(reg(0x0d), 0x92);
	set(0x8e, 0x5a); // bit 7 of the index is ignored
	EXPECT_EQ(reg(0x0e), 0x5a);
	mc146818_port_w(0, 0x8e);
	EXPECT_EQ(mc146818_port_r(0), 0x8e);
	EXPECT_EQ(mc146818_port16le_r(0, 0x00ff), 0x5a00);
}

TEST_F(MC146818, NvramKeepsTheRegisters)
{
	start(0, MC146818_STANDARD);
	for (int i = 0x0e; i < 0x80; i++)
		set(i, uint8_t(i * 3));
	const std::string path = dir.file("rtc.nv");
	fileio_file *file;
	ASSERT_EQ(fileio_open(nullptr, path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
	nvram_handler_mc146818(&tm.machine, file, 1);
	fileio_close(file);
	std::vector<uint8_t> saved;
	ASSERT_TRUE(read_file(path, saved));
	ASSERT_EQ(saved.size(), 128u);
	EXPECT_EQ(saved[0x40], 0xc0);
	EXPECT_EQ(saved[9], 0x70);

	start(946684798, MC146818_STANDARD);
	EXPECT_EQ(reg(0x40), 0);
	ASSERT_EQ(fileio_open_ram(saved.data(), 128, OPEN_FLAG_READ, &file), FILERR_NONE);
	nvram_handler_mc146818(&tm.machine, file, 0);
	fileio_close(file);
	EXPECT_EQ(reg(0x40), 0xc0);
	EXPECT_EQ(reg(9), 0x70);
}

} // namespace
