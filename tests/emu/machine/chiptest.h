// Fixture of the peripheral-chip tests: a machine with the core services only (timers,
// save states, the log), time advanced by hand, timestamps in attoseconds and whole
// save states written to a file and read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "attotime.h"
#include "fileio.h"
#include "state.h"
#include "statefile.h"
#include "tempdir.h"
#include "testmachine.h"
#include "timer.h"

// Attoseconds since time zero (tests stay well below a second's overflow).
inline int64_t attos(attotime t)
{
	return int64_t(t.seconds) * ATTOS_PER_SECOND + t.attoseconds;
}

inline attotime from_attos(int64_t a)
{
	return attotime{ int32_t(a / ATTOS_PER_SECOND), a % ATTOS_PER_SECOND };
}

inline int64_t now_attos()
{
	return attos(timer_get_time());
}

// n cycles of a clock, as the chips count them.
inline int64_t cycle_attos(int clock, int64_t n)
{
	return (ATTOS_PER_SECOND / clock) * n;
}

class ChipTest : public ::testing::Test
{
protected:
	void SetUp() override { tm.start_core(); }

	// Fires every timer due up to `a` attoseconds after time zero.
	void advance_to(int64_t a) { timer_advance_to(from_attos(a)); }
	void advance_by(int64_t a) { advance_to(now_attos() + a); }

	size_t log_count(const std::string &text) const
	{
		size_t count = 0;
		for (size_t pos = 0; (pos = tm.log.find(text, pos)) != std::string::npos; pos++)
			count++;
		return count;
	}

	// The global tag of a save state, as the run function writes and reads it.
	bool save_state(const std::string &path) { return save_state_file(path); }
	bool load_state(const std::string &path) { return load_state_file(path); }

	test_machine tm;
};
