// Helpers of the persistent-memory and clock chip tests: NVRAM images saved through a
// real file and loaded from memory, and a fixture whose machine starts at a fixed UTC
// date and time (the local calendar is pinned to UTC).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "chiptest.h"
#include "fileio.h"
#include "tempdir.h"

// What a handler writes, read back from the file it wrote.
inline std::vector<uint8_t> nv_save(const std::function<void(fileio_file *)> &save)
{
	temp_dir dir("nvmem");
	const std::string path = dir.file("chip.nv");
	fileio_file *file = nullptr;
	EXPECT_EQ(fileio_open(nullptr, path.c_str(), OPEN_FLAG_WRITE | OPEN_FLAG_CREATE, &file), FILERR_NONE);
	if (file == nullptr)
		return {};
	save(file);
	fileio_close(file);
	std::vector<uint8_t> saved;
	EXPECT_TRUE(read_file(path, saved));
	return saved;
}

// Hands the contents to a loader as an open file.
inline void nv_load(const std::vector<uint8_t> &contents, const std::function<void(fileio_file *)> &load)
{
	fileio_file *file = nullptr;
	static const uint8_t empty = 0;
	ASSERT_EQ(fileio_open_ram(contents.empty() ? &empty : contents.data(), uint32_t(contents.size()), OPEN_FLAG_READ, &file), FILERR_NONE);
	load(file);
	fileio_close(file);
}

// Seconds since 1970 of a UTC date and time (month 1-12).
inline int64_t utc_seconds(int year, int month, int day, int hour, int minute, int second)
{
	struct tm t = {};
	t.tm_year = year - 1900;
	t.tm_mon = month - 1;
	t.tm_mday = day;
	t.tm_hour = hour;
	t.tm_min = minute;
	t.tm_sec = second;
	return int64_t(timegm(&t));
}

class ClockTest : public ChipTest
{
protected:
	void SetUp() override
	{
		setenv("TZ", "UTC0", 1);
		tzset();
		ChipTest::SetUp();
	}

	void start_at(int year, int month, int day, int hour, int minute, int second)
	{
		tm.machine.private_data->start_time = utc_seconds(year, month, day, hour, minute, second);
	}

	// Whole seconds of emulated time.
	void run_seconds(int seconds) { advance_by(int64_t(seconds) * ATTOS_PER_SECOND); }
};
