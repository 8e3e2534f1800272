// A machine built by hand the way the run function builds one, for the tests of the
// timers, the CPU interface, the scheduler, the interrupt lines and save states: the
// tracking levels, save-state registration, the timer system with its soft-reset
// timer, the CPU instances, the scheduler and the interrupt lines, then the first soft
// reset, each step taken through the run function's own code where it has one. Log
// lines and fatal messages are captured. flat_machine builds on it.
#pragma once

#include <cstdint>
#include <string>

#include "driver.h"
#include "kivo.h"
#include "mconfig.h"
#include "testcpu.h"

class test_machine
{
public:
	test_machine();
	virtual ~test_machine();

	test_machine(const test_machine &) = delete;
	test_machine &operator=(const test_machine &) = delete;

	// Adds a CPU to the configuration (before start).
	cpu_config *add_cpu(int type, uint32_t clock, const testcpu_config *core = nullptr);
	// Adds a memory region (before start); it is freed at stop.
	uint8_t *add_region(uint32_t type, uint32_t length);

	// Runs the initialisation and the first soft reset; stop runs the exit sequence
	// (the destructor stops a machine still running). start_core stops after the
	// timer system and the soft-reset timer: no scheduler, no interrupt lines.
	virtual void start();
	void start_core();
	virtual void stop();

	// Runs timeslices until the emulated time reaches the given time (and no further).
	void run_until(attotime until);

	// Soft resets so far (the first one included).
	int soft_resets() const { return m_soft_resets; }

	machine_config config;
	game_driver driver;
	running_machine machine;
	machine_private priv;

	// Registered as a frame callback during the initialisation when set.
	machine_callback frame_callback = nullptr;

	std::string log;       // every logerror line
	std::string errors;    // the error channel, where fatal messages go

protected:
	// The steps start takes after start_core: the memory system, the scheduler and the
	// interrupt lines; then the first soft reset in a tracking level of its own.
	void start_cpus();
	void first_reset();
	bool running() const { return m_running; }

private:
	static void counted_soft_reset(running_machine *machine, void *ptr, int32_t param);
	static void capture_log(running_machine *machine, const char *text);

	bool m_running = false;
	int m_soft_resets = 0;
	output_callback m_prev_error_cb = nullptr;
	void *m_prev_error_param = nullptr;
};

// Runs a statement that must end in a fatal error whose message contains the text.
#define EXPECT_FATAL(tm, statement, text) \
	do { \
		(tm).errors.clear(); \
		bool fatal_thrown_ = false; \
		try { statement; } catch (...) { fatal_thrown_ = true; } \
		EXPECT_TRUE(fatal_thrown_) << "no fatal error from " #statement; \
		EXPECT_NE((tm).errors.find(text), std::string::npos) << (tm).errors; \
	} while (0)

// Times in attoseconds.
inline attotime test_time(int32_t seconds, attoseconds_t attoseconds)
{
	attotime t = { seconds, attoseconds };
	return t;
}

constexpr attoseconds_t TEST_ATTOS_PER_MS = ATTOS_PER_SECOND / 1000;
constexpr attoseconds_t TEST_ATTOS_PER_US = ATTOS_PER_SECOND / 1000000;
