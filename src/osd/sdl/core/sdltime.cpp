// Host ticks: the monotonic clock, read raw. Like every tick source of the host, it is
// calibrated by the first call that reads it; until then the rate reads as 1.
#include "osdcore.h"

#include <ctime>

#include <unistd.h>

namespace {

osd_ticks_t calibrating_reader();

osd_ticks_t ticks_per_second;
osd_ticks_t (*ticks_reader)() = calibrating_reader;
osd_ticks_t (*raw_ticks_reader)() = calibrating_reader;

osd_ticks_t monotonic_reader()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<osd_ticks_t>(now.tv_sec) * 1000000000u + static_cast<osd_ticks_t>(now.tv_nsec);
}

// The monotonic clock counts nanoseconds, so its rate needs no measurement.
void calibrate()
{
	ticks_reader = monotonic_reader;
	raw_ticks_reader = monotonic_reader;
	ticks_per_second = 1000000000u;
}

osd_ticks_t calibrating_reader()
{
	calibrate();
	return monotonic_reader();
}

} // namespace

osd_ticks_t osd_get_ticks()
{
	return ticks_reader();
}

osd_ticks_t osd_get_raw_ticks()
{
	return raw_ticks_reader();
}

osd_ticks_t osd_get_ticks_per_second()
{
	return (ticks_per_second != 0) ? ticks_per_second : 1;
}

void osd_sleep(osd_ticks_t duration)
{
	if (ticks_per_second == 0)
		calibrate();
	osd_ticks_t msec = duration * 1000 / ticks_per_second;
	if (msec <= 1)
		return;
	usleep(static_cast<useconds_t>((msec - 2) * 1000));
}
