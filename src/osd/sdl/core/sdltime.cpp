// Host ticks: the monotonic clock in nanoseconds.
#include "osdcore.h"

#include <ctime>

osd_ticks_t osd_get_ticks()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return static_cast<osd_ticks_t>(now.tv_sec) * 1000000000u + static_cast<osd_ticks_t>(now.tv_nsec);
}

osd_ticks_t osd_get_ticks_per_second()
{
	return 1000000000u;
}
