// Interrupt lines: per-line event queues drained from a zero-time timer; clear, assert,
// hold, pulse, the non-maskable line, reset and halt; acknowledge callbacks and vectors.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "state.h"
#include "testcpu.h"
#include "testmachine.h"
#include "timer.h"

namespace {

std::function<void(int, uint8_t)> hook;

void call_hook(int cpunum, uint8_t arg)
{
	if (hook)
		hook(cpunum, arg);
}

int64_t reg(int cpunum, uint32_t number)
{
	return cpunum_get_info_int(cpunum, CPUINFO_INT_REGISTER + number);
}

// The input-line changes the core of a CPU was told, as (line, state) pairs.
std::vector<std::pair<int, int>> line_log(int cpunum)
{
	std::vector<std::pair<int, int>> result;
	int64_t count = reg(cpunum, TESTCPU_LINE_LOG_COUNT);
	for (int64_t i = 0; i < count && i < TESTCPU_LINE_LOG_SIZE; i++)
	{
		int64_t entry = cpunum_get_info_int(cpunum, CPUINFO_INT_CPU_SPECIFIC + uint32_t(i));
		result.push_back({ int(entry >> 8), int(entry & 0xff) });
	}
	return result;
}

using line_events = std::vector<std::pair<int, int>>;

// Interrupts off: the core only records what it is told.
const uint8_t quiet_loop[] = { TOP_DI, TOP_JMP, 1, 0 };
const testcpu_config quiet = { quiet_loop, sizeof(quiet_loop), call_hook };

// Interrupts on, counting in A.
const uint8_t count_loop[] = { TOP_INC, TOP_JMP, 0, 0 };
const testcpu_config counting = { count_loop, sizeof(count_loop), call_hook };

// Waits for an interrupt, counts it in A, waits again.
const uint8_t wait_loop[] = { TOP_DI, TOP_SPINUNTIL_INT, TOP_INC, TOP_JMP, 1, 0 };
const testcpu_config waiter = { wait_loop, sizeof(wait_loop), call_hook };

// The hook once, then a busy loop.
const uint8_t hook_once[] = { TOP_DI, TOP_HOOK, 0, TOP_JMP, 3, 0 };
const testcpu_config hooked = { hook_once, sizeof(hook_once), call_hook };

void nothing(running_machine *, void *, int32_t) {}

class InputLineTest : public testing::Test
{
protected:
	void SetUp() override { hook = nullptr; }
	void TearDown() override { hook = nullptr; }

	// Starts the machine with a 1 ms timer so that slices stay short.
	void start()
	{
		tm.start();
		timer_pulse(test_time(0, TEST_ATTOS_PER_MS), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");
		cpu_run_timeslice();   // the CPUs leave the reset state
	}

	test_machine tm;
};

TEST_F(InputLineTest, ChangesInsideASliceReachTheCoreInOrderAfterIt)
{
	int pending_before = 0, pending_after = 0;
	size_t told_during_slice = 99;
	hook = [&](int, uint8_t) {
		pending_before = timer_count_anonymous();
		cpu_set_input_line(1, 0, LINE_ASSERT);
		cpu_set_input_line(1, 0, LINE_CLEAR);
		pending_after = timer_count_anonymous();
		told_during_slice = line_log(1).size();
	};
	tm.add_cpu(TESTCPU, 1000000, &hooked);
	tm.add_cpu(TESTCPU_OTHER, 1000000, &quiet);
	start();
	cpu_run_timeslice();

	// both events ride on one timer and reach the core when it fires, in order
	EXPECT_EQ(pending_after - pending_before, 1);
	EXPECT_EQ(told_during_slice, 0u);
	EXPECT_EQ(line_log(1), (line_events{ { 0, 1 }, { 0, 0 } }));
}

TEST_F(InputLineTest, AssertWakesACpuWaitingForItsInterruptClearDoesNot)
{
	tm.add_cpu(TESTCPU, 1000000, &waiter);
	start();
	cpu_run_timeslice();
	EXPECT_TRUE(cpunum_is_suspended(0, SUSPEND_TRIGGER));

	cpu_set_input_line(0, 1, LINE_CLEAR);
	cpu_run_timeslice();
	cpu_run_timeslice();
	EXPECT_TRUE(cpunum_is_suspended(0, SUSPEND_TRIGGER));
	EXPECT_EQ(reg(0, TESTCPU_A), 0);

	cpu_set_input_line(0, 1, LINE_ASSERT);
	cpu_run_timeslice();
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_TRIGGER));
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_A), 1);
	EXPECT_TRUE(cpunum_is_suspended(0, SUSPEND_TRIGGER));
}

TEST_F(InputLineTest, HeldLineIsReleasedByTheAcknowledge)
{
	tm.add_cpu(TESTCPU, 1000000, &counting);
	start();

	cpu_set_input_line_and_vector(0, 0, LINE_HOLD, 0x38);
	cpu_run_timeslice();   // applied at the end of this slice
	EXPECT_EQ(line_log(0), (line_events{ { 0, 1 } }));
	cpu_run_timeslice();   // the core takes it
	EXPECT_EQ(reg(0, TESTCPU_IRQ_COUNT), 1);
	EXPECT_EQ(reg(0, TESTCPU_LAST_VECTOR), 0x38);
	EXPECT_EQ(line_log(0), (line_events{ { 0, 1 }, { 0, 0 } }));

	// a second acknowledge without a new event leaves the core alone
	cpuintrf_push_context(0);
	EXPECT_EQ(standard_ack_callback[0](0), 0x38);
	cpuintrf_pop_context();
	EXPECT_EQ(line_log(0).size(), 2u);
}

TEST_F(InputLineTest, AssertedLineStaysUntilCleared)
{
	tm.add_cpu(TESTCPU, 1000000, &counting);
	start();

	cpu_set_input_line(0, 0, LINE_ASSERT);
	cpu_run_timeslice();
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_IRQ_COUNT), 1);
	EXPECT_EQ(reg(0, TESTCPU_LAST_VECTOR), 0xff);   // the core's default vector
	EXPECT_EQ(line_log(0), (line_events{ { 0, 1 } }));
}

int driver_ack(int line)
{
	return 0x90 + line;
}

TEST_F(InputLineTest, DriverAcknowledgeGivesTheVectorAndHoldIsStillReleased)
{
	tm.add_cpu(TESTCPU, 1000000, &counting);
	start();
	cpu_set_irq_callback(0, driver_ack);

	cpu_set_input_line_and_vector(0, 1, LINE_HOLD, 0x38);
	cpu_run_timeslice();
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_LAST_VECTOR), 0x91);
	EXPECT_EQ(line_log(0), (line_events{ { 1, 1 }, { 1, 0 } }));
}

TEST_F(InputLineTest, PulseAndNonMaskableLine)
{
	tm.add_cpu(TESTCPU, 1000000, &counting);
	start();
	cpu_set_input_line_vector(0, LINE_NMI, 0x66);

	cpu_set_input_line(0, LINE_NMI, LINE_PULSE);
	cpu_run_timeslice();
	EXPECT_EQ(line_log(0), (line_events{ { 32, 1 }, { 32, 0 } }));
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_LAST_IRQ_LINE), 32);
	EXPECT_EQ(reg(0, TESTCPU_LAST_VECTOR), 0x66);
}

TEST_F(InputLineTest, FullQueueIsAppliedAtOnce)
{
	tm.add_cpu(TESTCPU, 1000000, &quiet);
	start();

	for (int i = 0; i < 33; i++)
		cpu_set_input_line(0, 1, (i % 2) ? LINE_CLEAR : LINE_ASSERT);
	EXPECT_EQ(reg(0, TESTCPU_LINE_LOG_COUNT), 32);
	EXPECT_NE(tm.log.find("Exceeded pending input line event queue on CPU 0!\n"), std::string::npos);

	cpu_run_timeslice();
	std::vector<std::pair<int, int>> log = line_log(0);
	ASSERT_EQ(log.size(), 33u);
	for (int i = 0; i < 33; i++)
		EXPECT_EQ(log[i], std::make_pair(1, (i % 2) ? 0 : 1)) << i;
}

TEST_F(InputLineTest, ResetLineHoldsTheCpuAndRestartsItOnRelease)
{
	tm.add_cpu(TESTCPU, 1000000, &counting);
	start();
	int64_t resets = reg(0, TESTCPU_RESETS);

	// releasing a line that was never asserted only resumes
	cpu_set_input_line(0, LINE_RESET, LINE_CLEAR);
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_RESETS), resets);

	cpu_set_input_line(0, LINE_RESET, LINE_ASSERT);
	cpu_run_timeslice();
	EXPECT_TRUE(cpunum_is_suspended(0, SUSPEND_RESET_LINE));
	int64_t count = reg(0, TESTCPU_A);
	tm.run_until(attotime_add(timer_get_time(), test_time(0, 5 * TEST_ATTOS_PER_MS)));
	EXPECT_EQ(reg(0, TESTCPU_A), count);
	// held in reset, its time still passes
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(0), timer_get_time()), 0);

	cpu_set_input_line(0, LINE_RESET, LINE_CLEAR);
	cpu_run_timeslice();
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_RESET_LINE));
	EXPECT_EQ(reg(0, TESTCPU_RESETS), resets + 1);
	EXPECT_EQ(reg(0, TESTCPU_A), 0);

	cpu_set_input_line(0, LINE_RESET, LINE_PULSE);
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_RESETS), resets + 2);
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_RESET_LINE));
	// reset and halt never reach the core
	EXPECT_TRUE(line_log(0).empty());
}

TEST_F(InputLineTest, HaltLineSuspendsWithoutReset)
{
	tm.add_cpu(TESTCPU, 1000000, &counting);
	start();
	int64_t resets = reg(0, TESTCPU_RESETS);

	cpu_set_input_line(0, LINE_HALT, LINE_ASSERT);
	cpu_run_timeslice();
	EXPECT_TRUE(cpunum_is_suspended(0, SUSPEND_HALT_LINE));
	int64_t executes = reg(0, TESTCPU_EXECUTES);
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_EXECUTES), executes);
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(0), timer_get_time()), 0);

	cpu_set_input_line(0, LINE_HALT, LINE_CLEAR);
	cpu_run_timeslice();
	cpu_run_timeslice();
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_HALT_LINE));
	EXPECT_EQ(reg(0, TESTCPU_EXECUTES), executes + 1);
	EXPECT_EQ(reg(0, TESTCPU_RESETS), resets);
}

TEST_F(InputLineTest, BadLinesStatesAndNumbers)
{
	tm.add_cpu(TESTCPU, 1000000, &quiet);
	start();
	int pending = timer_count_anonymous();

	cpu_set_input_line(0, 35, LINE_ASSERT);
	cpu_set_input_line_and_vector(0, -1, LINE_ASSERT, 0);
	EXPECT_EQ(timer_count_anonymous(), pending);

	cpu_set_input_line(0, 2, 7);
	cpu_run_timeslice();
	EXPECT_NE(tm.log.find("cpunum_empty_event_queue cpu #0, line 2, unknown state 7\n"), std::string::npos);
	EXPECT_TRUE(line_log(0).empty());

	// vectors of lines or CPUs that do not exist are ignored
	cpu_set_input_line_vector(0, 35, 0x12);
	cpu_set_input_line_vector(8, 0, 0x12);
	cpu_set_input_line_vector(0, 1, 0x44);
	cpu_set_input_line(0, 1, LINE_ASSERT);
	cpu_run_timeslice();
	cpuintrf_push_context(0);
	EXPECT_EQ(standard_ack_callback[0](1), 0x44);
	EXPECT_EQ(standard_ack_callback[0](0), 0xff);
	cpuintrf_pop_context();

	EXPECT_FATAL(tm, cpu_set_input_line(1, 0, LINE_ASSERT), "cpu_set_input_line() called for invalid cpu num!");
	EXPECT_FATAL(tm, cpu_set_irq_callback(-1, nullptr), "cpu_set_irq_callback() called for invalid cpu num!");
}

TEST_F(InputLineTest, SoftResetEmptiesQueuesAndRestoresVectors)
{
	tm.add_cpu(TESTCPU, 1000000, &quiet);
	start();
	cpu_set_input_line_vector(0, 0, 0x20);
	schedule_soft_reset(&tm.machine);
	cpu_set_input_line(0, 0, LINE_ASSERT);   // still queued when the reset comes
	cpu_run_timeslice();
	cpu_run_timeslice();

	EXPECT_TRUE(line_log(0).empty());
	cpu_set_input_line(0, 0, LINE_ASSERT);
	cpu_run_timeslice();
	cpuintrf_push_context(0);
	EXPECT_EQ(standard_ack_callback[0](0), 0xff);
	cpuintrf_pop_context();
}

TEST_F(InputLineTest, LineTablesAreSavedWhole)
{
	tm.add_cpu(TESTCPU, 1000000, &quiet);
	start();
	const char *names[] = { "0/cpu/0/input_line_state[0]", "0/cpu/0/input_line_vector[0]", "0/cpu/0/interrupt_vector[0]" };
	const uint8_t sizes[] = { 1, 4, 4 };
	for (int n = 0; n < 3; n++)
	{
		bool found = false;
		const char *key;
		uint8_t size;
		uint32_t count;
		for (int index = 0; state_save_item_at(index, &key, nullptr, &size, &count); index++)
			if (strcmp(key, names[n]) == 0)
			{
				found = true;
				EXPECT_EQ(size, sizes[n]);
				EXPECT_EQ(count, 280u);
			}
		EXPECT_TRUE(found) << names[n];
	}
}

} // namespace
