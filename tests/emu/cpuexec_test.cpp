// The scheduler: timeslices up to the next timer, suspension, triggers, spins and
// yields, clock changes and interleave boosts; vertical-blank and timed interrupts,
// frames and watchdogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cpuexec.h"
#include "cpuint.h"
#include "cpuintrf.h"
#include "testcpu.h"
#include "testmachine.h"
#include "timer.h"

namespace {

attotime us(int64_t count)
{
	return test_time(int32_t(count / 1000000), (count % 1000000) * TEST_ATTOS_PER_US);
}

attotime ms(int64_t count)
{
	return us(count * 1000);
}

int64_t reg(int cpunum, uint32_t number)
{
	return cpunum_get_info_int(cpunum, CPUINFO_INT_REGISTER + number);
}

std::function<void(int, uint8_t)> hook;

void call_hook(int cpunum, uint8_t arg)
{
	if (hook)
		hook(cpunum, arg);
}

void nothing(running_machine *, void *, int32_t) {}

std::vector<attotime> fire_times;

void record_time(running_machine *, void *, int32_t)
{
	fire_times.push_back(timer_get_time());
}

// Programs: each loops for ever.
const uint8_t busy_loop[] = { TOP_JMP, 0, 0 };
const testcpu_config busy = { busy_loop, sizeof(busy_loop), call_hook };

// 1000 cycles, then the hook with 0.
const uint8_t thousand_then_hook[] = { TOP_BURN, 250, TOP_BURN, 250, TOP_BURN, 250, TOP_BURN, 249, TOP_HOOK, 0, TOP_JMP, 10, 0 };
const testcpu_config thousand = { thousand_then_hook, sizeof(thousand_then_hook), call_hook };

// 100 cycles, then the hook with 1 (its own cycle counts once it returns).
const uint8_t hundred_then_hook[] = { TOP_BURN, 100, TOP_HOOK, 1, TOP_JMP, 4, 0 };
const testcpu_config hundred = { hundred_then_hook, sizeof(hundred_then_hook), call_hook };

// The hook over and over.
const uint8_t hook_loop[] = { TOP_HOOK, 0, TOP_JMP, 0, 0 };
const testcpu_config hooks = { hook_loop, sizeof(hook_loop), call_hook };

const uint8_t spin_loop[] = { TOP_SPIN, TOP_JMP, 0, 0 };
const testcpu_config spinner = { spin_loop, sizeof(spin_loop), call_hook };
const uint8_t yield_loop[] = { TOP_YIELD, TOP_JMP, 0, 0 };
const testcpu_config yielder = { yield_loop, sizeof(yield_loop), call_hook };

class SchedulerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		hook = nullptr;
		fire_times.clear();
		// the scheduler's own timers come only every 100 ms
		tm.machine.screens[0].refresh = ATTOS_PER_SECOND / 10;
	}
	void TearDown() override { hook = nullptr; }

	test_machine tm;
};

/***************************************************************************
    TIMESLICES
***************************************************************************/

TEST_F(SchedulerTest, EachCpuRunsUpToTheNextTimer)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.add_cpu(TESTCPU_OTHER, 2000000, &busy);
	tm.start();
	timer_set_oneshot(ms(1), nullptr, 0, record_time, __FILE__, __LINE__, "record_time");

	cpu_run_timeslice();

	EXPECT_EQ(reg(0, TESTCPU_LAST_REQUEST), 4000);
	EXPECT_EQ(reg(1, TESTCPU_LAST_REQUEST), 2000);
	EXPECT_EQ(cpunum_gettotalcycles(0), 4000u);
	EXPECT_EQ(cpunum_gettotalcycles64(1), 2000u);
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(0), ms(1)), 0);
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(1), ms(1)), 0);
	ASSERT_EQ(fire_times.size(), 1u);
	EXPECT_EQ(attotime_compare(timer_get_time(), ms(1)), 0);
}

TEST_F(SchedulerTest, CpuThatSuspendsItselfPullsTheSliceBack)
{
	hook = [](int cpunum, uint8_t) { cpunum_suspend(cpunum, SUSPEND_STALL, 0); };
	tm.add_cpu(TESTCPU, 4000000, &thousand);
	tm.add_cpu(TESTCPU_OTHER, 2000000, &busy);
	tm.start();
	timer_set_oneshot(ms(1), nullptr, 0, record_time, __FILE__, __LINE__, "record_time");

	cpu_run_timeslice();

	EXPECT_EQ(reg(0, TESTCPU_LAST_REQUEST), 4000);
	EXPECT_EQ(cpunum_gettotalcycles(0), 1000u);
	EXPECT_EQ(reg(1, TESTCPU_LAST_REQUEST), 500);
	EXPECT_EQ(cpunum_gettotalcycles(1), 500u);
	EXPECT_EQ(attotime_compare(timer_get_time(), us(250)), 0);
	EXPECT_TRUE(fire_times.empty());
}

TEST_F(SchedulerTest, SuspensionTakesEffectAtTheNextSliceAndCutsTheRunningOne)
{
	int32_t icount_after = 0;
	hook = [&](int, uint8_t) {
		cpunum_suspend(1, SUSPEND_STALL, 0);
		icount_after = activecpu_get_icount();
		EXPECT_TRUE(cpunum_is_suspended(1, SUSPEND_STALL));
	};
	tm.add_cpu(TESTCPU, 4000000, &hundred);
	tm.add_cpu(TESTCPU_OTHER, 2000000, &busy);
	tm.start();
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");

	cpu_run_timeslice();
	EXPECT_EQ(icount_after, -1);
	EXPECT_EQ(cpunum_gettotalcycles(0), 101u);
	// CPU 1 still runs in this slice, up to where CPU 0 stopped (25.25 us)
	EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 1);
	EXPECT_EQ(reg(1, TESTCPU_LAST_REQUEST), 50);

	hook = nullptr;
	cpu_run_timeslice();
	EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 1);
	EXPECT_EQ(cpunum_gettotalcycles(1), 50u);
}

TEST_F(SchedulerTest, EatCyclesKeepsTimeInStepOtherwiseTheCpuCatchesUp)
{
	for (int eat = 0; eat <= 1; eat++)
	{
		SCOPED_TRACE(eat);
		test_machine machine;
		machine.machine.screens[0].refresh = ATTOS_PER_SECOND / 10;
		machine.add_cpu(TESTCPU, 4000000, &busy);
		machine.add_cpu(TESTCPU_OTHER, 2000000, &busy);
		machine.start();
		timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");

		cpunum_suspend(1, SUSPEND_STALL, eat);
		machine.run_until(ms(5));
		EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 0);
		EXPECT_EQ(attotime_compare(cpunum_get_localtime(1), eat ? ms(5) : ATTOTIME_ZERO), 0);
		EXPECT_EQ(cpunum_gettotalcycles(1), eat ? 10000u : 0u);

		cpunum_resume(1, SUSPEND_STALL);
		cpu_run_timeslice();
		EXPECT_EQ(reg(1, TESTCPU_LAST_REQUEST), eat ? 2000 : 12000);
		EXPECT_EQ(attotime_compare(cpunum_get_localtime(1), ms(6)), 0);
		machine.stop();
	}
}

TEST_F(SchedulerTest, TriggerWakesOnlyCpusSuspendedInThisSliceForThatNumber)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.add_cpu(TESTCPU_OTHER, 2000000, &busy);
	tm.start();
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");

	cpu_run_timeslice();   // both run: neither is suspended in the slices from here on
	EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 1);

	cpunum_spinuntil_trigger(1, 77);
	cpu_trigger(77);   // the suspension is still pending: nothing to wake
	EXPECT_TRUE(cpunum_is_suspended(1, SUSPEND_TRIGGER));

	cpu_run_timeslice();
	EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 1);
	cpu_trigger(78);
	EXPECT_TRUE(cpunum_is_suspended(1, SUSPEND_TRIGGER));
	cpu_trigger(77);
	EXPECT_FALSE(cpunum_is_suspended(1, SUSPEND_TRIGGER));

	// time passed while it spun; it runs again from the next slice
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(1), ms(2)), 0);
	cpu_run_timeslice();
	EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 2);
	EXPECT_EQ(reg(1, TESTCPU_LAST_REQUEST), 2000);
}

TEST_F(SchedulerTest, TimedSpinTriggersWrapAfter256)
{
	int calls = 0;
	hook = [&](int, uint8_t) {
		// 200 and 56 timed spins whose timers fire at the slice's end, then one more
		int count = (calls == 0) ? 200 : (calls == 1) ? 56 : (calls == 2) ? 1 : 0;
		attotime duration = (calls == 2) ? test_time(10, 0) : ATTOTIME_ZERO;
		for (int i = 0; i < count; i++)
			cpu_spinuntil_time(duration);
		calls++;
	};
	tm.add_cpu(TESTCPU, 4000000, &hooks);
	tm.start();
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");

	for (int slice = 0; slice < 3; slice++)
		cpu_run_timeslice();
	ASSERT_EQ(calls, 3);
	EXPECT_TRUE(cpunum_is_suspended(0, SUSPEND_TRIGGER));

	// the 257th timed spin waits for the first number again
	cpu_trigger(TRIGGER_TIMED_BASE + 255);
	EXPECT_TRUE(cpunum_is_suspended(0, SUSPEND_TRIGGER));
	cpu_trigger(TRIGGER_TIMED_BASE);
	EXPECT_FALSE(cpunum_is_suspended(0, SUSPEND_TRIGGER));
}

TEST_F(SchedulerTest, SpinKeepsTimeYieldFallsBehindBothWakeAtTheSliceTimer)
{
	tm.config.interleave = 10;   // the slice timer fires every 10 ms
	tm.add_cpu(TESTCPU, 4000000, &spinner);
	tm.add_cpu(TESTCPU_OTHER, 2000000, &yielder);
	tm.start();

	tm.run_until(ms(95));
	attotime now = timer_get_time();
	EXPECT_EQ(attotime_compare(cpunum_get_localtime(0), now), 0);
	EXPECT_LT(attotime_compare(cpunum_get_localtime(1), ms(1)), 0);
	// woken once per slice-timer period, one instruction each time
	EXPECT_EQ(reg(0, TESTCPU_EXECUTES), 10);
	EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 10);
	EXPECT_LE(cpunum_gettotalcycles(1), 20u);
	EXPECT_GT(cpunum_gettotalcycles(0), 370000u);
}

TEST_F(SchedulerTest, OneShotFromInsideASliceFiresAtTheCpuLocalTime)
{
	int32_t icount_after = 0;
	hook = [&](int, uint8_t) {
		timer_set_oneshot(ATTOTIME_ZERO, nullptr, 0, record_time, __FILE__, __LINE__, "record_time");
		icount_after = activecpu_get_icount();
	};
	tm.add_cpu(TESTCPU, 4000000, &hundred);
	tm.start();

	cpu_run_timeslice();
	EXPECT_EQ(icount_after, -1);
	// the timer fires at the CPU's time when it was set; the slice ends after the
	// instruction that set it
	ASSERT_EQ(fire_times.size(), 1u);
	EXPECT_EQ(attotime_compare(fire_times[0], us(25)), 0);
	EXPECT_EQ(attotime_compare(timer_get_time(), test_time(0, 25250 * 1000000000LL)), 0);
}

TEST_F(SchedulerTest, CycleAndTimeQueriesInsideASlice)
{
	tm.add_cpu(TESTCPU, 4000000, &hundred);
	tm.start();
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");
	cpu_run_timeslice();
	uint64_t before = cpunum_gettotalcycles64(0);
	attotime before_time = cpunum_get_localtime(0);

	bool checked = false;
	hook = [&](int cpunum, uint8_t) {
		if (checked)
			return;
		checked = true;
		// the hook's instruction has not been counted yet: 100 cycles since the slice began
		EXPECT_EQ(cycles_currently_ran(), 100);
		EXPECT_EQ(cpunum_gettotalcycles64(cpunum), before + 100);
		EXPECT_EQ(activecpu_gettotalcycles(), uint32_t(before + 100));
		EXPECT_EQ(attotime_compare(cpunum_get_localtime(cpunum), attotime_add(before_time, us(25))), 0);
		EXPECT_EQ(attotime_compare(timer_get_time(), attotime_add(before_time, us(25))), 0);
		activecpu_eat_cycles(1000000);
		EXPECT_EQ(activecpu_get_icount(), 0);
	};
	// the program restarts at its beginning after a reset of the CPU
	cpunum_reset(0);
	cpu_run_timeslice();
	EXPECT_TRUE(checked);
}

TEST_F(SchedulerTest, ClockChangesApplyFromTheNextSliceAndAZeroClockStopsTheCpu)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.start();
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_LAST_REQUEST), 4000);

	struct { int clock; double scale; int64_t request; } steps[] = {
		{ 2000000, 1.0, 2000 },
		{ 2000000, 0.5, 1000 },
		{ 0, 0.5, -1 },            // stopped: not executed, no division by zero
		{ 4000000, 0.0, -1 },
		{ 4000000, 1.0, 4000 },    // no catch-up for the time it was stopped
	};
	for (const auto &step : steps)
	{
		SCOPED_TRACE(step.clock);
		cpunum_set_clock(0, step.clock);
		cpunum_set_clockscale(0, step.scale);
		EXPECT_EQ(cpunum_get_clock(0), step.clock);
		EXPECT_EQ(cpunum_get_clockscale(0), step.scale);
		int64_t executes = reg(0, TESTCPU_EXECUTES);
		cpu_run_timeslice();
		if (step.request < 0)
			EXPECT_EQ(reg(0, TESTCPU_EXECUTES), executes);
		else
			EXPECT_EQ(reg(0, TESTCPU_LAST_REQUEST), step.request);
		EXPECT_EQ(attotime_compare(cpunum_get_localtime(0), timer_get_time()), 0);
	}
}

TEST_F(SchedulerTest, CatchingUpMoreThanASecondKeepsTheTimeNormalised)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.start();
	cpunum_suspend(0, SUSPEND_STALL, 0);
	tm.run_until(test_time(1, ATTOS_PER_SECOND / 2));
	cpunum_resume(0, SUSPEND_STALL);
	cpu_run_timeslice();

	attotime local = cpunum_get_localtime(0);
	EXPECT_EQ(local.seconds, 1);
	EXPECT_LT(local.attoseconds, ATTOS_PER_SECOND);
	EXPECT_EQ(attotime_compare(local, timer_get_time()), 0);
	EXPECT_GT(reg(0, TESTCPU_LAST_REQUEST), 6000000);
}

TEST_F(SchedulerTest, BoostUsesTheMinimumQuantumAndIsNeverShortened)
{
	tm.add_cpu(TESTCPU, 1000000, &busy);
	tm.add_cpu(TESTCPU_VARIANT, 2000000, &busy);
	tm.add_cpu(TESTCPU_OTHER, 4000000, &busy);
	tm.start();
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");

	begin_interleave_boost(test_time(0, 1), ms(20));
	begin_interleave_boost(test_time(0, 1), ms(10));
	cpu_run_timeslice();
	// the quantum is the 2 MHz cycle time: 500 ns
	EXPECT_EQ(reg(0, TESTCPU_EXECUTES), 0);
	EXPECT_EQ(reg(1, TESTCPU_LAST_REQUEST), 1);
	EXPECT_EQ(reg(2, TESTCPU_LAST_REQUEST), 2);
	EXPECT_EQ(attotime_compare(timer_get_time(), test_time(0, 500 * 1000000000LL)), 0);

	tm.run_until(ms(15));
	cpu_run_timeslice();
	EXPECT_EQ(reg(2, TESTCPU_LAST_REQUEST), 2);

	tm.run_until(ms(21));
	cpu_run_timeslice();
	EXPECT_EQ(reg(2, TESTCPU_LAST_REQUEST), 4000);
}

TEST_F(SchedulerTest, OneCpuQuantumIsItsOwnCycleTime)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.start();
	begin_interleave_boost(test_time(0, 1), ms(1));
	cpu_run_timeslice();
	EXPECT_EQ(reg(0, TESTCPU_LAST_REQUEST), 1);
	EXPECT_EQ(attotime_compare(timer_get_time(), test_time(0, 250 * 1000000000LL)), 0);
}

TEST_F(SchedulerTest, ChecksEndInTheirFatalErrors)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.start();
	struct { std::function<void()> call; const char *text; } cases[] = {
		{ [] { cpunum_suspend(1, SUSPEND_STALL, 0); }, "cpunum_suspend() called for invalid cpu num!" },
		{ [] { cpunum_resume(-1, SUSPEND_STALL); }, "cpunum_resume() called for invalid cpu num!" },
		{ [] { cpunum_is_suspended(1, SUSPEND_STALL); }, "cpunum_is_suspended() called for invalid cpu num!" },
		{ [] { cpunum_spinuntil_trigger(1, 5); }, "cpunum_spinuntil_trigger() called for invalid cpu num!" },
		{ [] { cpu_yield(); }, "cpu_yielduntil_trigger() called with no executing cpu!" },
		{ [] { cpu_spin(); }, "cpu_spinuntil_trigger() called with no executing cpu!" },
		{ [] { cpu_spinuntil_time(ATTOTIME_ZERO); }, "cpu_spinuntil_trigger() called with no executing cpu!" },
		{ [] { cpu_spinuntil_int(); }, "cpu_spinuntil_int() called with no executing cpu!" },
		{ [] { activecpu_abort_timeslice(); }, "activecpu_abort_timeslice() called with no executing cpu!" },
		{ [] { cycles_currently_ran(); }, "cycles_currently_ran() called with no executing cpu!" },
		{ [] { cpunum_get_clock(1); }, "cpunum_get_clock() called for invalid cpu num!" },
		{ [] { cpunum_set_clockscale(8, 1.0); }, "cpunum_set_clockscale() called for invalid cpu num!" },
		{ [] { cpunum_get_localtime(1); }, "cpunum_get_localtime() called for invalid cpu num!" },
		{ [] { cpunum_gettotalcycles64(1); }, "cpunum_gettotalcycles64() called for invalid cpu num!" },
		{ [] { activecpu_gettotalcycles(); }, "activecpu_gettotalcycles() called with no active cpu!" },
		{ [] { cpu_getiloops(); }, "cpu_getiloops() called with no active cpu!" },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_FATAL(tm, c.call(), c.text);
		EXPECT_NE(tm.errors.find("(src/emu/cpuexec:"), std::string::npos);
	}
}

/***************************************************************************
    VERTICAL-BLANK AND TIMED INTERRUPTS
***************************************************************************/

struct interrupt_record
{
	int cpunum;
	int iloops;
	attotime when;
};

std::vector<interrupt_record> interrupts;

void record_interrupt()
{
	interrupts.push_back({ cpu_getactivecpu(), cpu_getiloops(), timer_get_time() });
}

int count_for(int cpunum)
{
	int count = 0;
	for (const interrupt_record &r : interrupts)
		count += (r.cpunum == cpunum);
	return count;
}

const attoseconds_t FRAME = ATTOS_PER_SECOND / 60;

class InterruptTimingTest : public testing::Test
{
protected:
	void SetUp() override { interrupts.clear(); }

	cpu_config *add(int type, int per_frame)
	{
		cpu_config *cpu = tm.add_cpu(type, 1000000, &busy);
		cpu->vblank_interrupt = record_interrupt;
		cpu->vblank_interrupts_per_frame = uint32_t(per_frame);
		return cpu;
	}

	test_machine tm;
};

TEST_F(InterruptTimingTest, InterruptsPerFrameShareOneTickRate)
{
	struct { int first, second, ticks; } cases[] = {
		{ 1, 4, 4 },
		{ 2, 3, 6 },
		{ 0, 5, 5 },
	};
	for (const auto &c : cases)
	{
		SCOPED_TRACE(c.ticks);
		interrupts.clear();
		test_machine machine;
		cpu_config *cpu = machine.add_cpu(TESTCPU, 1000000, &busy);
		cpu->vblank_interrupt = record_interrupt;
		cpu->vblank_interrupts_per_frame = uint32_t(c.first);
		cpu = machine.add_cpu(TESTCPU_OTHER, 1000000, &busy);
		cpu->vblank_interrupt = record_interrupt;
		cpu->vblank_interrupts_per_frame = uint32_t(c.second);
		machine.start();

		// ten whole frames: the first tick comes one vertical blank before the end of
		// the first tick period
		machine.run_until(test_time(0, 10 * FRAME));
		EXPECT_EQ(count_for(0), 10 * c.first);
		EXPECT_EQ(count_for(1), 10 * c.second);

		// the interrupts of the faster CPU fall on every tick, the others on every
		// (ticks / n)-th; both on the frame's last
		attoseconds_t tick = FRAME / c.ticks;
		for (const interrupt_record &r : interrupts)
		{
			attoseconds_t offset = attotime_to_attoseconds(r.when) + machine.machine.screens[0].vblank;
			int per_frame = (r.cpunum == 0) ? c.first : c.second;
			EXPECT_EQ(offset % (tick * (c.ticks / per_frame)), 0) << r.cpunum;
		}
		machine.stop();
	}
}

TEST_F(InterruptTimingTest, IloopsCountsDownWithinTheFrame)
{
	add(TESTCPU, 1);
	add(TESTCPU_OTHER, 4);
	tm.start();
	tm.run_until(test_time(0, 2 * FRAME));

	std::vector<int> second_cpu, first_cpu;
	for (const interrupt_record &r : interrupts)
		(r.cpunum == 1 ? second_cpu : first_cpu).push_back(r.iloops);
	EXPECT_EQ(second_cpu, (std::vector<int>{ 3, 2, 1, 0, 3, 2, 1, 0 }));
	EXPECT_EQ(first_cpu, (std::vector<int>{ 0, 0 }));
	// within a frame the last tick serves both CPUs at one time
	ASSERT_GE(interrupts.size(), 5u);
	EXPECT_EQ(interrupts[3].cpunum, 0);
	EXPECT_EQ(interrupts[4].cpunum, 1);
	EXPECT_EQ(attotime_compare(interrupts[3].when, interrupts[4].when), 0);
}

TEST_F(InterruptTimingTest, CpusWithoutInterruptsOrDisabledGetNone)
{
	add(TESTCPU, 0);
	cpu_config *disabled = add(TESTCPU_OTHER, 2);
	disabled->flags = CPU_DISABLE;
	tm.start();
	tm.run_until(test_time(0, 3 * FRAME));

	EXPECT_TRUE(interrupts.empty());
	for (int cpunum = 0; cpunum < 2; cpunum++)
	{
		cpuintrf_push_context(cpunum);
		EXPECT_EQ(cpu_getiloops(), -1) << cpunum;
		cpuintrf_pop_context();
	}
	EXPECT_EQ(reg(1, TESTCPU_EXECUTES), 0);
}

TEST_F(InterruptTimingTest, LongVerticalBlankRunsCatchUpTicksWithoutInterrupts)
{
	add(TESTCPU, 4);
	add(TESTCPU_OTHER, 1);
	// ticks of a quarter frame, a vertical blank of 0.6 frames: two catch-up ticks
	tm.machine.screens[0].vblank = FRAME / 10 * 6;
	tm.start();
	EXPECT_TRUE(interrupts.empty());

	attoseconds_t tick = FRAME / 4;
	attoseconds_t first = tick - FRAME / 10 * 6 + 2 * tick;
	tm.run_until(test_time(0, first + tick));
	ASSERT_EQ(interrupts.size(), 3u);
	// the catch-up ticks did not use up iloops, but moved the once-a-frame CPU on
	EXPECT_EQ(interrupts[0].cpunum, 0);
	EXPECT_EQ(interrupts[0].iloops, 3);
	EXPECT_EQ(attotime_to_attoseconds(interrupts[0].when), first);
	EXPECT_EQ(interrupts[1].cpunum, 0);
	EXPECT_EQ(interrupts[1].iloops, 2);
	EXPECT_EQ(interrupts[2].cpunum, 1);
	EXPECT_EQ(attotime_to_attoseconds(interrupts[2].when), first + tick);
}

TEST_F(InterruptTimingTest, TimedInterruptsFireEachPeriodUnlessTheCpuIsHalted)
{
	cpu_config *cpu = tm.add_cpu(TESTCPU, 1000000, &busy);
	cpu->timed_interrupt = record_interrupt;
	cpu->timed_interrupt_period = ATTOS_PER_SECOND / 1000;
	cpu = tm.add_cpu(TESTCPU_OTHER, 1000000, &busy);
	cpu->timed_interrupt = record_interrupt;
	cpu->timed_interrupt_period = ATTOS_PER_SECOND / 500;
	tm.start();

	tm.run_until(ms(10));
	EXPECT_EQ(count_for(0), 10);
	EXPECT_EQ(count_for(1), 5);

	cpunum_suspend(0, SUSPEND_HALT_LINE, 1);
	cpunum_suspend(1, SUSPEND_STALL, 1);   // a stall does not hold interrupts back
	tm.run_until(ms(20));
	EXPECT_EQ(count_for(0), 10);
	EXPECT_EQ(count_for(1), 10);
}

std::vector<attotime> frame_times;

void record_frame(running_machine *)
{
	frame_times.push_back(timer_get_time());
}

TEST_F(InterruptTimingTest, FrameUpdateAtTheStartOrTheEndOfTheVerticalBlank)
{
	for (uint32_t attributes : { 0u, uint32_t(VIDEO_UPDATE_AFTER_VBLANK) })
	{
		SCOPED_TRACE(attributes);
		frame_times.clear();
		test_machine machine;
		machine.config.video_attributes = attributes;
		machine.frame_callback = record_frame;
		machine.start();
		machine.run_until(test_time(0, 3 * FRAME + FRAME / 2));

		attoseconds_t vblank = machine.machine.screens[0].vblank;
		ASSERT_GT(vblank, 0);
		ASSERT_EQ(frame_times.size(), 3u);
		for (int frame = 0; frame < 3; frame++)
		{
			attoseconds_t expected = (frame + 1) * FRAME - ((attributes != 0) ? 0 : vblank);
			EXPECT_EQ(attotime_to_attoseconds(frame_times[frame]), expected) << frame;
		}
		EXPECT_EQ(cpu_getframecount(), 3);
		machine.stop();
	}
}

int scaled[4];

void sample_scale(running_machine *, void *, int32_t param)
{
	scaled[param] = (param == 3) ? cpu_scale_by_frame_elapsed(-256) : cpu_scale_by_frame_elapsed(256);
}

TEST_F(InterruptTimingTest, ScaleByFrameElapsed)
{
	tm.start();
	// a frame starts at the end of each vertical blank: at every whole frame here
	timer_set_oneshot(test_time(0, 2 * FRAME), nullptr, 2, sample_scale, __FILE__, __LINE__, "sample_scale");
	timer_set_oneshot(test_time(0, FRAME + FRAME / 2), nullptr, 0, sample_scale, __FILE__, __LINE__, "sample_scale");
	timer_set_oneshot(test_time(0, FRAME + FRAME / 4 * 3), nullptr, 1, sample_scale, __FILE__, __LINE__, "sample_scale");
	timer_set_oneshot(test_time(0, FRAME + FRAME / 4 * 3), nullptr, 3, sample_scale, __FILE__, __LINE__, "sample_scale");
	tm.run_until(test_time(0, 3 * FRAME));

	EXPECT_EQ(scaled[0], 127);   // half a frame: the 16-bit pre-shift truncates
	EXPECT_EQ(scaled[1], 192);
	EXPECT_EQ(scaled[3], -192);
	EXPECT_EQ(scaled[2], 256);   // the whole frame
}

/***************************************************************************
    WATCHDOG
***************************************************************************/

class WatchdogTest : public testing::Test
{
protected:
	// Runs whole frames, kicking the watchdog after each when asked.
	void run_frames(int frames, bool kick)
	{
		for (int i = 0; i < frames; i++)
		{
			tm.run_until(attotime_add(timer_get_time(), test_time(0, FRAME)));
			if (kick)
				watchdog_reset();
		}
	}

	test_machine tm;
};

TEST_F(WatchdogTest, VblankCountResetsTheMachineUnlessKicked)
{
	tm.config.watchdog_vblank_count = 5;
	tm.start();
	run_frames(20, true);
	EXPECT_EQ(tm.soft_resets(), 1);

	run_frames(6, false);
	EXPECT_EQ(tm.soft_resets(), 2);
	EXPECT_NE(tm.log.find("reset caused by the (vblank) watchdog\n"), std::string::npos);
}

TEST_F(WatchdogTest, FirstKickWithoutWatchdogArmsThreeSeconds)
{
	tm.start();
	run_frames(300, false);
	EXPECT_EQ(tm.soft_resets(), 1);   // no watchdog configured, none kicked

	watchdog_reset();
	EXPECT_NE(tm.log.find("(vblank) watchdog armed by reset\n"), std::string::npos);
	run_frames(179, false);
	EXPECT_EQ(tm.soft_resets(), 1);
	run_frames(2, false);
	EXPECT_EQ(tm.soft_resets(), 2);
}

TEST_F(WatchdogTest, DisabledWatchdogIgnoresKicksUntilEnabled)
{
	tm.config.watchdog_vblank_count = 5;
	tm.start();
	watchdog_enable(0);
	watchdog_reset();
	run_frames(20, false);
	EXPECT_EQ(tm.soft_resets(), 1);

	watchdog_enable(1);
	run_frames(6, false);
	EXPECT_EQ(tm.soft_resets(), 2);
}

TEST_F(WatchdogTest, TimedWatchdogRestartsOnEachKickAndStopsWhenDisabled)
{
	tm.config.watchdog_time = ms(100);
	tm.start();
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");
	for (int i = 0; i < 10; i++)
	{
		tm.run_until(attotime_add(timer_get_time(), ms(60)));
		watchdog_reset();
	}
	EXPECT_EQ(tm.soft_resets(), 1);

	watchdog_enable(0);
	tm.run_until(attotime_add(timer_get_time(), ms(500)));
	EXPECT_EQ(tm.soft_resets(), 1);

	watchdog_enable(1);
	tm.run_until(attotime_add(timer_get_time(), ms(90)));
	EXPECT_EQ(tm.soft_resets(), 1);
	tm.run_until(attotime_add(timer_get_time(), ms(20)));
	EXPECT_EQ(tm.soft_resets(), 2);
	EXPECT_NE(tm.log.find("reset caused by the (time) watchdog\n"), std::string::npos);
}

} // namespace

/***************************************************************************
    TIME HELPERS
***************************************************************************/

namespace {

struct conversion_sample
{
	attotime cpu_time;        // cpu_cycles_to_attotime(4,000,003)
	attotime active_time;     // activecpu_cycles_to_attotime(3)
	uint64_t cycles;          // cpu_attotime_to_cycles(1.5 s + 1 us)
	uint64_t truncated;       // cpu_attotime_to_cycles(one cycle less one attosecond)
	bool taken = false;
};
conversion_sample sample;

TEST_F(SchedulerTest, CycleTimeConversionsFollowEachCpusClock)
{
	tm.add_cpu(TESTCPU, 4000000, &hundred);
	tm.add_cpu(TESTCPU_OTHER, 3000000, &busy);
	tm.start();
	const attoseconds_t cycle4 = ATTOS_PER_SECOND / 4000000, cycle3 = ATTOS_PER_SECOND / 3000000;

	// whole seconds by division, the rest from the attoseconds per cycle
	EXPECT_EQ(attotime_compare(cycles_to_attotime(0, 4000000 * 2 + 10), test_time(2, 10 * cycle4)), 0);
	EXPECT_EQ(attotime_compare(cycles_to_attotime(1, 1), test_time(0, cycle3)), 0);
	EXPECT_EQ(attotime_compare(cycles_to_attotime(1, 0), ATTOTIME_ZERO), 0);
	EXPECT_TRUE(attotime_is_never(cycles_to_attotime(0, ~uint64_t(0)))) << "no wrap into a short time";

	sample = {};
	hook = [&](int, uint8_t) {
		if (sample.taken)
			return;
		sample.taken = true;
		sample.cpu_time = cpu_cycles_to_attotime(4000003);
		sample.active_time = activecpu_cycles_to_attotime(3);
		sample.cycles = cpu_attotime_to_cycles(test_time(1, ATTOS_PER_SECOND / 2 + TEST_ATTOS_PER_US));
		sample.truncated = cpu_attotime_to_cycles(test_time(0, cycle4 - 1));
	};
	timer_pulse(ms(1), nullptr, 0, nothing, __FILE__, __LINE__, "nothing");
	cpu_run_timeslice();
	ASSERT_TRUE(sample.taken);
	EXPECT_EQ(attotime_compare(sample.cpu_time, test_time(1, 3 * cycle4)), 0);
	EXPECT_EQ(attotime_compare(sample.active_time, test_time(0, 3 * cycle4)), 0);
	EXPECT_EQ(sample.cycles, 6000004u);
	EXPECT_EQ(sample.truncated, 0u);

	// the active CPU, outside any slice
	cpuintrf_push_context(1);
	EXPECT_EQ(attotime_compare(activecpu_cycles_to_attotime(3), test_time(0, 3 * cycle3)), 0);
	cpuintrf_pop_context();

	// a new clock counts at once; a stopped one gives no time and no cycles
	cpunum_set_clock(1, 1000000);
	EXPECT_EQ(attotime_compare(cycles_to_attotime(1, 5), test_time(0, 5 * (ATTOS_PER_SECOND / 1000000))), 0);
	cpunum_set_clock(1, 0);
	EXPECT_EQ(attotime_compare(cycles_to_attotime(1, 5), ATTOTIME_ZERO), 0);
}

TEST_F(SchedulerTest, CycleTimeConversionsNeedTheirCpu)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.start();
	EXPECT_FATAL(tm, cycles_to_attotime(1, 1), "cycles_to_attotime() called for invalid cpu num!");
	EXPECT_FATAL(tm, cpu_cycles_to_attotime(1), "cpu_cycles_to_attotime() called with no executing cpu!");
	EXPECT_FATAL(tm, cpu_attotime_to_cycles(ATTOTIME_ZERO), "cpu_attotime_to_cycles() called with no executing cpu!");
	EXPECT_FATAL(tm, activecpu_cycles_to_attotime(1), "activecpu_cycles_to_attotime() called with no active cpu!");
}

// The frame timer starts again at the end of every vertical blank.
TEST_F(SchedulerTest, FrameTimerStartsWithEachFrame)
{
	tm.add_cpu(TESTCPU, 4000000, &busy);
	tm.start();
	ASSERT_NE(cpu_frame_timer, nullptr);
	const attoseconds_t frame = tm.machine.screens[0].refresh;
	tm.run_until(test_time(0, frame + frame / 2));
	const attotime start = timer_starttime(cpu_frame_timer);
	EXPECT_LE(attotime_compare(start, test_time(0, frame)), 0);
	EXPECT_GT(attotime_compare(start, ATTOTIME_ZERO), 0);
	tm.run_until(test_time(0, 2 * frame + frame / 2));
	EXPECT_EQ(attotime_to_attoseconds(attotime_sub(timer_starttime(cpu_frame_timer), start)), frame);
}

}   // namespace
