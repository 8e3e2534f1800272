// Helpers of the Yamaha FM tests: the level and sine tables recomputed from their
// formulas, and the interrupt lines the chips drive, recorded with their times.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "attotime.h"
#include "soundharness.h"
#include "tempdir.h"
#include "timer.h"

namespace fmtest {

// The level of attenuation index i (13 rows of 256 levels and their negations).
inline int32_t level(int index)
{
	int row = index / 512, x = (index % 512) / 2;
	int n = int(std::floor(65536.0 / std::pow(2.0, (x + 1) / 256.0))) >> 4;
	n = ((n & 1) ? (n >> 1) + 1 : (n >> 1)) << 2;
	n >>= row;
	return (index & 1) ? -n : n;
}

// Attenuation × 2 of sine position i, plus 1 for the negative half.
inline uint32_t sine(int i)
{
	double m = std::sin((2 * i + 1) * std::numbers::pi / 1024);
	double o = 8 * std::log2(1 / std::fabs(m)) * 32;
	int n = int(2 * o);
	n = (n & 1) ? (n >> 1) + 1 : (n >> 1);
	return uint32_t(2 * n + (m < 0 ? 1 : 0));
}

// An operator's output at attenuation env and phase p.
inline int32_t op_out(uint32_t env, uint32_t phase)
{
	uint32_t index = (env << 3) + sine(int((phase >> 16) & 1023));
	return index < 6656 ? level(int(index)) : 0;
}

struct line_change
{
	attotime when;
	int state;
};

// One recorder per interrupt line.
template <int N>
struct line_log
{
	static inline std::vector<line_change> changes;
	static void handler(int state) { changes.push_back({ timer_get_time(), state }); }
};

// The pitch in Hz of a rendered signal from sample `from` on, measured on a 16-bit WAV
// file written and read back; 0 when the file fails.
inline double wav_pitch(const std::vector<int32_t> &signal, int rate, size_t from)
{
	temp_dir dir("fm-wav");
	std::string path = dir.file("pitch.wav");
	int read_rate = 0, channels = 0;
	std::vector<int32_t> samples;
	if (!write_wav_mono16(path, rate, signal) || !read_wav16(path, &read_rate, &channels, samples) || channels != 1)
		return 0;
	double period = measure_period(samples, from);
	return period > 0 ? read_rate / period : 0;
}

inline attotime clocks(int clock, uint64_t n)
{
	return attotime_mul({ 0, ATTOS_PER_SECOND / clock }, uint32_t(n));
}

} // namespace fmtest
