// Helpers shared by the peripheral chips: a chip counts in cycles of its own clock,
// arms timers for the moment a count expires and turns the time left back into cycles
// when the program reads the count; its records, which hold the run's timers, are
// cleared when the run ends.
#pragma once

#include <cstdint>

#include "attotime.h"
#include "cpuintrf.h"
#include "kivo.h"

// One cycle of a clock in Hz; a clock of 0 or less counts as 1 Hz.
inline attotime chip_clock_period(int clock)
{
	return attotime{ 0, ATTOS_PER_SECOND / (clock > 0 ? clock : 1) };
}

// n cycles of the clock.
inline attotime chip_cycles(int clock, uint32_t n)
{
	return attotime_mul(chip_clock_period(clock), n);
}

// A time in seconds as a double.
inline double attotime_to_double(attotime t)
{
	return double(t.seconds) + double(t.attoseconds) * 1e-18;
}

// Whole cycles of the clock in a time span, rounded toward minus infinity, computed
// exactly (a span that is an exact number of cycles gives that number).
inline int64_t chip_cycles_floor(attotime span, int clock)
{
	const __int128 period = ATTOS_PER_SECOND / (clock > 0 ? clock : 1);
	const __int128 total = __int128(span.seconds) * ATTOS_PER_SECOND + span.attoseconds;
	__int128 q = total / period;
	if (total % period != 0 && total < 0)
		q -= 1;
	return int64_t(q);
}

// Whether a span is a whole number of cycles.
inline bool chip_cycles_exact(attotime span, int clock)
{
	const __int128 period = ATTOS_PER_SECOND / (clock > 0 ? clock : 1);
	const __int128 total = __int128(span.seconds) * ATTOS_PER_SECOND + span.attoseconds;
	return total % period == 0;
}

// The running CPU's program counter for log lines; 0xFFFFFFFF (-1) when none runs.
inline uint32_t chip_log_pc()
{
	if (cpu_getactivecpu() < 0)
		return 0xffffffff;
	return uint32_t(activecpu_get_info_int(CPUINFO_INT_PC));
}

// Registers a function that clears a chip kind's records when the run ends, so that a
// later run never reaches the timers of this one. Only while the machine initialises;
// a chip configured later keeps its records until it is configured again.
inline void chip_clear_at_exit(machine_callback clear)
{
	if (current_machine != nullptr && machine_get_phase(current_machine) == MACHINE_PHASE_INIT)
		add_exit_callback(current_machine, clear);
}
