// Timers: expiry order, periodic re-arming, one-shots, callbacks that re-arm or remove
// their own timer, the pool's limit, temporary timers, save-state naming and the
// soft-reset timer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cpuexec.h"
#include "restrack.h"
#include "state.h"
#include "testmachine.h"
#include "timer.h"

namespace {

struct firing
{
	int32_t param;
	attotime when;
};

std::vector<firing> fired;

void record_firing(running_machine *machine, void *ptr, int32_t param)
{
	(void)machine;
	(void)ptr;
	fired.push_back({ param, timer_get_time() });
}

attotime ms(int count)
{
	return test_time(0, count * TEST_ATTOS_PER_MS);
}

class TimerTest : public testing::Test
{
protected:
	void SetUp() override
	{
		fired.clear();
		tm.start_core();
	}

	test_machine tm;
};

TEST_F(TimerTest, FireInExpiryOrderAndEqualTimesInArmingOrder)
{
	struct { int delay_ms; int32_t id; } arms[] = {
		{ 30, 1 }, { 10, 2 }, { 20, 3 }, { 10, 4 }, { 0, 5 }, { 20, 6 },
	};
	for (const auto &arm : arms)
		timer_set_oneshot(ms(arm.delay_ms), nullptr, arm.id, record_firing, __FILE__, __LINE__, "record_firing");

	timer_advance_to(ms(100));

	std::vector<int32_t> order;
	for (const firing &f : fired)
		order.push_back(f.param);
	EXPECT_EQ(order, (std::vector<int32_t>{ 5, 2, 4, 3, 6, 1 }));
	// each fires at its own emulated time, not at the end of the advance
	ASSERT_EQ(fired.size(), 6u);
	EXPECT_EQ(attotime_compare(fired[1].when, ms(10)), 0);
	EXPECT_EQ(attotime_compare(fired[5].when, ms(30)), 0);
	EXPECT_EQ(attotime_compare(timer_get_time(), ms(100)), 0);
}

TEST_F(TimerTest, PeriodicTimerRearmsFromItsPreviousExpiry)
{
	timer_pulse(ms(7), nullptr, 42, record_firing, __FILE__, __LINE__, "record_firing");

	// advancing in uneven steps must not shift the period
	timer_advance_to(ms(5));
	timer_advance_to(ms(16));
	timer_advance_to(ms(24));

	ASSERT_EQ(fired.size(), 3u);
	for (size_t i = 0; i < fired.size(); i++)
	{
		EXPECT_EQ(fired[i].param, 42);
		EXPECT_EQ(attotime_compare(fired[i].when, ms(7 * int(i + 1))), 0) << i;
	}
}

TEST_F(TimerTest, PermanentOneShotFiresOnceAndStaysDisabled)
{
	// with no other timer left, the fired one-shot is alone at the head of the list
	timer_remove(tm.priv.reset_timer);
	timer *t = timer_alloc(record_firing, nullptr, __FILE__, __LINE__, "record_firing");
	EXPECT_EQ(timer_enabled(t), 0);
	timer_adjust(t, ms(3), 9, ATTOTIME_ZERO);
	EXPECT_EQ(timer_enabled(t), 1);

	// the advance must end even though the idle timer is the only one left due
	timer_advance_to(ms(10));
	timer_advance_to(ms(20));

	ASSERT_EQ(fired.size(), 1u);
	EXPECT_EQ(fired[0].param, 9);
	EXPECT_EQ(timer_enabled(t), 0);
	EXPECT_EQ(attotime_compare(timer_firetime(t), ms(3)), 0);
	// the next slice is not asked to end at the idle timer's past expiry
	EXPECT_EQ(attotime_compare(timer_head_expire(), ATTOTIME_NEVER), 0);
}

TEST_F(TimerTest, TimeQueriesFollowTheCurrentTime)
{
	timer *t = timer_alloc(nullptr, nullptr, __FILE__, __LINE__, "NULL");
	timer_advance_to(ms(2));
	timer_adjust(t, ms(10), 0, ATTOTIME_ZERO);
	timer_advance_to(ms(5));

	EXPECT_EQ(attotime_compare(timer_starttime(t), ms(2)), 0);
	EXPECT_EQ(attotime_compare(timer_firetime(t), ms(12)), 0);
	EXPECT_EQ(attotime_compare(timer_timeelapsed(t), ms(3)), 0);
	EXPECT_EQ(attotime_compare(timer_timeleft(t), ms(7)), 0);

	// a negative duration arms the timer for now
	timer_adjust(t, test_time(-1, 0), 0, ATTOTIME_ZERO);
	EXPECT_EQ(attotime_compare(timer_firetime(t), ms(5)), 0);
}

TEST_F(TimerTest, DisabledTimerDoesNotFireAndReenablingKeepsItsExpiry)
{
	timer *t = timer_alloc(record_firing, nullptr, __FILE__, __LINE__, "record_firing");
	timer_adjust(t, ms(4), 1, ATTOTIME_ZERO);
	EXPECT_EQ(timer_enable(t, 0), 1);
	EXPECT_EQ(timer_enable(t, 0), 0);
	EXPECT_EQ(attotime_compare(timer_head_expire(), ms(4)), 1);

	timer_advance_to(ms(2));
	EXPECT_EQ(timer_enable(t, 1), 0);
	EXPECT_EQ(attotime_compare(timer_head_expire(), ms(4)), 0);
	timer_advance_to(ms(6));
	ASSERT_EQ(fired.size(), 1u);
	EXPECT_EQ(attotime_compare(fired[0].when, ms(4)), 0);
}

timer *self_timer;

void rearm_self_once(running_machine *machine, void *ptr, int32_t param)
{
	record_firing(machine, ptr, param);
	if (param == 1)
		timer_adjust(self_timer, ms(5), 2, ATTOTIME_ZERO);
}

void remove_self(running_machine *machine, void *ptr, int32_t param)
{
	record_firing(machine, ptr, param);
	timer_remove(self_timer);
}

TEST_F(TimerTest, CallbackThatRearmsItsTimerKeepsTheNewExpiry)
{
	// a periodic timer whose callback re-arms it: the callback's expiry wins over the period
	self_timer = timer_alloc(rearm_self_once, nullptr, __FILE__, __LINE__, "rearm_self_once");
	timer_adjust(self_timer, ms(1), 1, ms(1));
	timer_advance_to(ms(20));

	ASSERT_EQ(fired.size(), 2u);
	EXPECT_EQ(attotime_compare(fired[0].when, ms(1)), 0);
	EXPECT_EQ(fired[1].param, 2);
	EXPECT_EQ(attotime_compare(fired[1].when, ms(6)), 0);
}

// How many more timers the pool gives before "Out of timers!".
int free_records(test_machine &tm)
{
	int count = 0;
	bool out = false;
	try
	{
		for (;;)
		{
			timer_alloc(nullptr, nullptr, __FILE__, __LINE__, "NULL");
			count++;
		}
	}
	catch (...)
	{
		out = true;
	}
	EXPECT_TRUE(out);
	EXPECT_NE(tm.errors.find("Out of timers!"), std::string::npos);
	return count;
}

TEST_F(TimerTest, PoolHoldsTwoHundredFiftySixTimers)
{
	// the soft-reset timer is the only one in use
	tm.errors.clear();
	tm.log.clear();
	EXPECT_EQ(free_records(tm), MAX_TIMERS - 1);
	EXPECT_NE(tm.log.find("TIMER LOG START\n"), std::string::npos);
	EXPECT_NE(tm.log.find("Free timers:\n"), std::string::npos);
	EXPECT_NE(tm.log.find("(" __FILE__ ":"), std::string::npos);
}

TEST_F(TimerTest, TimerRemovedByItsCallbackReturnsToThePoolOnce)
{
	// the level that tracks the timer removes it again when it ends: the pool must
	// still count every record exactly once
	restrack_begin();
	self_timer = timer_alloc(remove_self, nullptr, __FILE__, __LINE__, "remove_self");
	timer_adjust(self_timer, ms(1), 3, ms(1));
	timer_advance_to(ms(10));
	ASSERT_EQ(fired.size(), 1u);
	restrack_end();

	tm.errors.clear();
	EXPECT_EQ(free_records(tm), MAX_TIMERS - 1);
}

TEST_F(TimerTest, TemporaryTimersAreCountedUntilTheyFire)
{
	tm.log.clear();
	EXPECT_EQ(timer_count_anonymous(), 0);
	timer_set_oneshot(ms(5), nullptr, 0, record_firing, "src/emu/sometest", 77, "record_firing");
	EXPECT_EQ(timer_count_anonymous(), 1);
	EXPECT_NE(tm.log.find(", file src/emu/sometest:77[record_firing]\n"), std::string::npos) << tm.log;
	EXPECT_NE(tm.log.find("1 temporary timers found\n"), std::string::npos);

	timer_advance_to(ms(5));
	EXPECT_EQ(timer_count_anonymous(), 0);
	// the fired record is back in the pool
	tm.errors.clear();
	EXPECT_EQ(free_records(tm), MAX_TIMERS - 1);
}

bool has_item(const char *key)
{
	const char *name;
	for (int index = 0; state_save_item_at(index, &name, nullptr, nullptr, nullptr); index++)
		if (strcmp(name, key) == 0)
			return true;
	return false;
}

TEST_F(TimerTest, PermanentTimersSaveUnderTheirNameAndInstance)
{
	// the fixture's soft-reset timer is the first of its name
	EXPECT_TRUE(has_item("0/timer.soft_reset/1/timer->param"));
	timer_alloc(nullptr, nullptr, __FILE__, __LINE__, "soft_reset");
	const char *items[] = { "timer->param", "timer->enabled", "timer->period.seconds", "timer->period.attoseconds",
	                        "timer->start.seconds", "timer->start.attoseconds", "timer->expire.seconds", "timer->expire.attoseconds" };
	for (const char *item : items)
		EXPECT_TRUE(has_item((std::string("0/timer.soft_reset/2/") + item).c_str())) << item;
	EXPECT_TRUE(has_item("0/timer/0/global_basetime.seconds"));
	EXPECT_TRUE(has_item("0/timer/0/global_basetime.attoseconds"));

	// temporary timers are not saved
	timer_set_oneshot(ms(1), nullptr, 0, record_firing, __FILE__, __LINE__, "record_firing");
	EXPECT_FALSE(has_item("0/timer.record_firing/1/timer->param"));
}

void count_reset(running_machine *machine)
{
	(void)machine;
	fired.push_back({ -1, timer_get_time() });
}

TEST(TimerSoftReset, ScheduledResetRunsAtTheCurrentTimeAndRemovesResetTimers)
{
	fired.clear();
	test_machine tm;
	tm.config.machine_reset = count_reset;
	tm.start();
	ASSERT_EQ(fired.size(), 1u);
	EXPECT_EQ(tm.soft_resets(), 1);

	tm.run_until(ms(30));
	attotime now = timer_get_time();
	schedule_soft_reset(&tm.machine);
	EXPECT_EQ(tm.soft_resets(), 1);
	cpu_run_timeslice();

	EXPECT_EQ(tm.soft_resets(), 2);
	ASSERT_EQ(fired.size(), 2u);
	EXPECT_EQ(attotime_compare(fired[1].when, now), 0);
	EXPECT_TRUE(tm.log.find("Soft reset\n") != std::string::npos);

	// the timers the scheduler makes at a reset go with the reset's level: every reset
	// leaves as many records free as the one before
	int free_after[2];
	for (int &count : free_after)
	{
		schedule_soft_reset(&tm.machine);
		tm.run_until(attotime_add(timer_get_time(), ms(50)));  // the reset's one-shots fire
		restrack_begin();
		tm.errors.clear();
		count = free_records(tm);
		restrack_end();
	}
	EXPECT_EQ(free_after[0], free_after[1]);
	EXPECT_GT(free_after[0], 0);
}

} // namespace
