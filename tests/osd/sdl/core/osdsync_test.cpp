// Host locks, events and threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <unistd.h>

#include "osdcore.h"

namespace {

osd_ticks_t ms(int count)
{
	osd_get_ticks();
	return osd_get_ticks_per_second() / 1000 * osd_ticks_t(count);
}

// Runs a function on a thread of its own and gives back its result.
template <typename F>
auto on_other_thread(F f)
{
	decltype(f()) result{};
	std::thread([&] { result = f(); }).join();
	return result;
}

TEST(OsdLock, RecursiveForItsOwnerOnly)
{
	osd_lock *lock = osd_lock_alloc();
	ASSERT_NE(lock, nullptr);
	EXPECT_EQ(reinterpret_cast<uintptr_t>(lock) % 64, 0u) << "a cache line of its own";

	osd_lock_acquire(lock);
	osd_lock_acquire(lock);            // no blocking for the owner
	EXPECT_EQ(osd_lock_try(lock), 1);  // three deep
	EXPECT_EQ(on_other_thread([&] { return osd_lock_try(lock); }), 0);

	// a release by another thread changes nothing
	on_other_thread([&] { osd_lock_release(lock); return 0; });
	osd_lock_release(lock);
	osd_lock_release(lock);
	EXPECT_EQ(on_other_thread([&] { return osd_lock_try(lock); }), 0) << "still held once";
	osd_lock_release(lock);

	// free again: another thread takes it and holds it
	EXPECT_EQ(on_other_thread([&] { return osd_lock_try(lock); }), 1);
	EXPECT_EQ(osd_lock_try(lock), 0);
	osd_lock_free(lock);
}

TEST(OsdLock, ExcludesOtherThreads)
{
	osd_lock *lock = osd_lock_alloc();
	ASSERT_NE(lock, nullptr);
	long counter = 0;
	constexpr int THREADS = 8;
	constexpr int ROUNDS = 20000;
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++)
		threads.emplace_back([&] {
			for (int i = 0; i < ROUNDS; i++)
			{
				osd_lock_acquire(lock);
				osd_lock_acquire(lock);
				long seen = counter;
				counter = seen + 1;
				osd_lock_release(lock);
				osd_lock_release(lock);
			}
		});
	for (auto &t : threads)
		t.join();
	EXPECT_EQ(counter, long(THREADS) * ROUNDS);
	osd_lock_free(lock);
}

TEST(OsdEvent, ZeroTimeoutAndResetModes)
{
	struct { int manual; int initial; int first; int second; } cases[] = {
		{ 0, 0, 0, 0 },   // unsignalled: no wait at all
		{ 0, 1, 1, 0 },   // automatic reset: one successful wait clears it
		{ 1, 1, 1, 1 },   // manual reset: stays signalled
		{ 1, 0, 0, 0 },
	};
	for (const auto &c : cases)
	{
		osd_event *event = osd_event_alloc(c.manual, c.initial);
		ASSERT_NE(event, nullptr);
		osd_ticks_t start = osd_get_ticks();
		EXPECT_EQ(osd_event_wait(event, 0), c.first) << c.manual << c.initial;
		EXPECT_EQ(osd_event_wait(event, 0), c.second) << c.manual << c.initial;
		EXPECT_LT(osd_get_ticks() - start, ms(50));
		osd_event_free(event);
	}

	osd_event *event = osd_event_alloc(1, 0);
	osd_event_set(event);
	osd_event_set(event);
	EXPECT_EQ(osd_event_wait(event, 0), 1);
	osd_event_reset(event);
	EXPECT_EQ(osd_event_wait(event, 0), 0);
	osd_event_free(event);
}

TEST(OsdEvent, TimedWaitTimesOutOrWakes)
{
	osd_event *event = osd_event_alloc(0, 0);
	osd_ticks_t start = osd_get_ticks();
	EXPECT_EQ(osd_event_wait(event, ms(60)), 0);
	osd_ticks_t waited = osd_get_ticks() - start;
	EXPECT_GE(waited, ms(55));
	EXPECT_LT(waited, ms(1000));

	// a set from another thread ends a long wait early
	std::thread setter([&] { usleep(30000); osd_event_set(event); });
	start = osd_get_ticks();
	EXPECT_EQ(osd_event_wait(event, ms(10000)), 1);
	EXPECT_LT(osd_get_ticks() - start, ms(5000));
	setter.join();
	EXPECT_EQ(osd_event_wait(event, 0), 0) << "the automatic event was reset by the wait";
	osd_event_free(event);
}

TEST(OsdEvent, ManualEventReleasesEveryWaiter)
{
	osd_event *event = osd_event_alloc(1, 0);
	std::atomic<int> woken{ 0 };
	std::vector<std::thread> waiters;
	for (int i = 0; i < 4; i++)
		waiters.emplace_back([&] { woken += osd_event_wait(event, ms(10000)); });
	usleep(20000);
	osd_event_set(event);
	for (auto &t : waiters)
		t.join();
	EXPECT_EQ(woken.load(), 4);
	osd_event_free(event);
}

struct thread_work
{
	int value;
	std::atomic<bool> release{ false };
};

// Stays alive until released, so that the priority is adjusted on a running thread.
void *thread_body(void *param)
{
	thread_work *work = static_cast<thread_work *>(param);
	while (!work->release.load())
		std::this_thread::yield();
	work->value *= 3;
	return nullptr;
}

TEST(OsdThread, RunsJoinsAndAdjusts)
{
	thread_work work;
	work.value = 14;
	osd_thread *thread = osd_thread_create(thread_body, &work);
	ASSERT_NE(thread, nullptr);
	EXPECT_EQ(osd_thread_adjust_priority(thread, 0), 1);
	work.release = true;
	osd_thread_wait_free(thread);
	EXPECT_EQ(work.value, 42);
}

TEST(OsdThread, ProcessorCountIsTheHosts)
{
	EXPECT_GE(osd_processor_count(), 1);
	EXPECT_EQ(osd_processor_count(), int(sysconf(_SC_NPROCESSORS_ONLN)));
}

} // namespace
