// Leveled logging of the bit-banged serial chips: only level-0 lines reach the log,
// prefixed with the running CPU's program counter, or with "(timer) :" when no CPU runs
// (the line then comes from a timer or the driver's own code).
#pragma once

#include <cstdarg>
#include <cstdio>

#include "chiputil.h"

inline void chip_verbose_log(int level, const char *format, ...) KIVO_PRINTF(2, 3);
inline void chip_verbose_log(int level, const char *format, ...)
{
	if (level != 0)
		return;
	char text[1024];
	va_list args;
	va_start(args, format);
	vsnprintf(text, sizeof(text), format, args);
	va_end(args);
	if (cpu_getactivecpu() >= 0)
		logerror("%08x: %s", chip_log_pc(), text);
	else
		logerror("(timer) : %s", text);
}
