// Host work queues: sizing by processors, running items on the workers with each flag,
// waits with time-outs, item release and reuse, and a stress test.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <unistd.h>

#include "osdcore.h"
#include "scopedenv.h"

namespace {

osd_ticks_t ms(int count)
{
	osd_get_ticks();
	return osd_get_ticks_per_second() / 1000 * osd_ticks_t(count);
}

// Items that hold their worker until the gate opens.
struct gate
{
	std::atomic<int> started{ 0 };
	std::atomic<int> finished{ 0 };
	std::atomic<bool> open{ false };
	std::mutex mutex;
	std::set<int> threadids;
};

void *gated_item(void *param, int threadid)
{
	gate *g = static_cast<gate *>(param);
	{
		std::lock_guard<std::mutex> hold(g->mutex);
		g->threadids.insert(threadid);
	}
	g->started++;
	while (!g->open.load())
		usleep(200);
	g->finished++;
	return param;
}

// Waits until the count stops changing (or reaches the target).
int settle(const std::atomic<int> &count, int target)
{
	int last = -1;
	for (int stable = 0, waited = 0; waited < 3000 && stable < 100 && count.load() < target; waited++)
	{
		usleep(1000);
		int now = count.load();
		stable = (now == last) ? stable + 1 : 0;
		last = now;
	}
	return count.load();
}

struct caller_probe
{
	pthread_t thread;
	std::atomic<bool> ran_on_caller{ false };
	std::atomic<bool> ran{ false };
};

void *probe_item(void *param, int threadid)
{
	(void)threadid;
	caller_probe *probe = static_cast<caller_probe *>(param);
	probe->ran_on_caller = pthread_equal(probe->thread, pthread_self()) != 0;
	probe->ran = true;
	return nullptr;
}

// The number of worker threads of a queue: 0 when items run inside the queueing call,
// else as many as run gated items at once.
int count_workers(int flags)
{
	osd_work_queue *queue = osd_work_queue_alloc(flags);
	if (queue == nullptr)
		return -1;

	caller_probe probe;
	probe.thread = pthread_self();
	osd_work_item_queue(queue, probe_item, 1, &probe, 0, WORK_ITEM_RELEASE_WHEN_DONE);
	bool synchronous = probe.ran.load() && probe.ran_on_caller.load();
	osd_work_queue_wait(queue, ms(5000));
	if (synchronous)
	{
		osd_work_queue_free(queue);
		return 0;
	}

	gate g;
	osd_work_item_queue(queue, gated_item, 24, &g, 0, WORK_ITEM_RELEASE_WHEN_DONE);
	int workers = settle(g.started, 24);
	g.open = true;
	// the workers finish everything; the caller does not help while it only waits on items
	while (osd_work_queue_items(queue) != 0)
		usleep(500);
	osd_work_queue_free(queue);
	return workers;
}

TEST(OsdWorkQueue, WorkerCountFollowsProcessorsAndFlags)
{
	int host = osd_processor_count();
	int helped = (host == 1) ? 0 : (host - 1 > 16 ? 16 : host - 1);
	struct { const char *env; int flags; int workers; } cases[] = {
		{ "64", 0, 1 },
		{ "64", WORK_QUEUE_CALLER_HELPS, 16 },              // the limit applies after the subtraction
		{ "64", WORK_QUEUE_THREAD_ALWAYS, 1 },
		{ "4", WORK_QUEUE_CALLER_HELPS | WORK_QUEUE_SPIN, 3 },
		{ "1", WORK_QUEUE_THREAD_ALWAYS, 1 },
		{ "1", 0, 0 },
		{ "1", WORK_QUEUE_CALLER_HELPS, 0 },
		{ "0", WORK_QUEUE_CALLER_HELPS, helped },            // ignored: the host's count
		{ "-2", WORK_QUEUE_CALLER_HELPS, helped },
		{ "abc", WORK_QUEUE_CALLER_HELPS, helped },
		{ nullptr, WORK_QUEUE_CALLER_HELPS, helped },
	};
	for (const auto &c : cases)
	{
		scoped_env env("OSDPROCESSORS", c.env);
		EXPECT_EQ(count_workers(c.flags), c.workers) << (c.env ? c.env : "(unset)") << " flags " << c.flags;
	}
}

TEST(OsdWorkQueue, WithoutThreadsItemsRunBeforeTheQueueReturns)
{
	scoped_env env("OSDPROCESSORS", "1");
	osd_work_queue *queue = osd_work_queue_alloc(0);
	ASSERT_NE(queue, nullptr);
	caller_probe probe;
	probe.thread = pthread_self();
	osd_work_item *item = osd_work_item_queue(queue, probe_item, 1, &probe, 0, 0);
	ASSERT_NE(item, nullptr);
	EXPECT_TRUE(probe.ran.load());
	EXPECT_TRUE(probe.ran_on_caller.load());
	EXPECT_EQ(osd_work_queue_items(queue), 0);
	osd_ticks_t start = osd_get_ticks();
	EXPECT_EQ(osd_work_queue_wait(queue, ms(10000)), 1);
	EXPECT_EQ(osd_work_item_wait(item, ms(10000)), 1);
	EXPECT_LT(osd_get_ticks() - start, ms(100));
	osd_work_item_release(item);
	osd_work_queue_free(queue);
}

void *add_one(void *param, int threadid)
{
	EXPECT_GE(threadid, 0);
	EXPECT_LE(threadid, 16);
	static_cast<std::atomic<int> *>(param)->fetch_add(1);
	return param;
}

// Thousands of items in batches, as single items with handles and released when done,
// on every kind of queue, many times over: each runs exactly once.
TEST(OsdWorkQueue, StressRunsEveryItemExactlyOnce)
{
	// a fixed thread count: with one spinning worker per processor the ticket-ordered lock
	// waits for descheduled threads whenever the host is busy with other work, which makes
	// the run time depend on the load rather than on the queue
	scoped_env env("OSDPROCESSORS", "4");
	constexpr int ITEMS = 4000;
	constexpr int REPEATS = 25;
	const int kinds[] = { 0, WORK_QUEUE_THREAD_ALWAYS, WORK_QUEUE_CALLER_HELPS, WORK_QUEUE_CALLER_HELPS | WORK_QUEUE_SPIN };
	for (int flags : kinds)
	{
		osd_work_queue *queue = osd_work_queue_alloc(flags);
		ASSERT_NE(queue, nullptr);
		std::vector<std::atomic<int>> counts(ITEMS);
		std::vector<osd_work_item *> handles;
		for (int repeat = 0; repeat < REPEATS; repeat++)
		{
			for (auto &c : counts)
				c.store(0);
			handles.clear();

			// first half in batches of 50 released by the workers
			for (int base = 0; base < ITEMS / 2; base += 50)
				EXPECT_EQ(osd_work_item_queue(queue, add_one, 50, &counts[base], sizeof(counts[0]), WORK_ITEM_RELEASE_WHEN_DONE), nullptr);
			// second half one by one, with handles
			for (int i = ITEMS / 2; i < ITEMS; i++)
			{
				osd_work_item *item = osd_work_item_queue(queue, add_one, 1, &counts[i], 0, 0);
				ASSERT_NE(item, nullptr);
				handles.push_back(item);
			}
			for (size_t h = 0; h < handles.size(); h++)
			{
				ASSERT_EQ(osd_work_item_wait(handles[h], ms(60000)), 1);
				EXPECT_EQ(osd_work_item_result(handles[h]), &counts[ITEMS / 2 + h]);
				osd_work_item_release(handles[h]);
			}
			ASSERT_EQ(osd_work_queue_wait(queue, ms(60000)), 1) << "flags " << flags;
			EXPECT_EQ(osd_work_queue_items(queue), 0);
			int wrong = 0;
			for (auto &c : counts)
				wrong += (c.load() != 1);
			ASSERT_EQ(wrong, 0) << "flags " << flags << " repeat " << repeat;
		}
		osd_work_queue_free(queue);
	}
}

TEST(OsdWorkQueue, SeveralThreadsQueueAtOnce)
{
	// a fixed thread count, as above
	scoped_env env("OSDPROCESSORS", "4");
	osd_work_queue *queue = osd_work_queue_alloc(WORK_QUEUE_CALLER_HELPS);
	ASSERT_NE(queue, nullptr);
	constexpr int THREADS = 4;
	constexpr int PER_THREAD = 3000;
	std::vector<std::atomic<int>> counts(THREADS * PER_THREAD);
	std::vector<std::thread> queuers;
	for (int t = 0; t < THREADS; t++)
		queuers.emplace_back([&, t] {
			for (int i = 0; i < PER_THREAD; i++)
			{
				std::atomic<int> *slot = &counts[t * PER_THREAD + i];
				if (i % 3 == 0)
				{
					osd_work_item *item = osd_work_item_queue(queue, add_one, 1, slot, 0, 0);
					osd_work_item_wait(item, ms(10000));
					osd_work_item_release(item);
				}
				else
					osd_work_item_queue(queue, add_one, 1, slot, 0, WORK_ITEM_RELEASE_WHEN_DONE);
			}
		});
	for (auto &t : queuers)
		t.join();
	ASSERT_EQ(osd_work_queue_wait(queue, ms(60000)), 1);
	for (size_t i = 0; i < counts.size(); i++)
		ASSERT_EQ(counts[i].load(), 1) << i;
	osd_work_queue_free(queue);
}

TEST(OsdWorkQueue, WaitsTimeOutWhileAnItemRuns)
{
	scoped_env env("OSDPROCESSORS", "4");
	osd_work_queue *queue = osd_work_queue_alloc(0);
	ASSERT_NE(queue, nullptr);
	gate g;
	osd_work_item *item = osd_work_item_queue(queue, gated_item, 1, &g, 0, 0);
	ASSERT_NE(item, nullptr);
	settle(g.started, 1);

	osd_ticks_t start = osd_get_ticks();
	EXPECT_EQ(osd_work_queue_wait(queue, ms(20)), 0);
	EXPECT_EQ(osd_work_item_wait(item, ms(20)), 0);
	EXPECT_EQ(osd_work_queue_wait(queue, 0), 0);
	osd_ticks_t waited = osd_get_ticks() - start;
	EXPECT_GE(waited, ms(38));
	EXPECT_LT(waited, ms(2000));
	EXPECT_EQ(osd_work_queue_items(queue), 1);

	g.open = true;
	EXPECT_EQ(osd_work_item_wait(item, ms(10000)), 1);
	EXPECT_EQ(osd_work_item_result(item), &g);
	EXPECT_EQ(osd_work_queue_wait(queue, ms(10000)), 1);
	osd_work_item_release(item);
	osd_work_queue_free(queue);
}

// A release that has to wait for a running item hands it back only once it is done:
// items queued meanwhile get other records; afterwards the record is reused.
TEST(OsdWorkQueue, RunningItemIsNotReusedBeforeItEnds)
{
	scoped_env env("OSDPROCESSORS", "4");
	osd_work_queue *queue = osd_work_queue_alloc(0);
	ASSERT_NE(queue, nullptr);
	gate g;
	osd_work_item *running = osd_work_item_queue(queue, gated_item, 1, &g, 0, 0);
	ASSERT_NE(running, nullptr);
	settle(g.started, 1);

	std::thread releaser([&] { osd_work_item_release(running); });
	usleep(20000);
	std::atomic<int> count{ 0 };
	std::vector<osd_work_item *> later;
	for (int i = 0; i < 5; i++)
	{
		osd_work_item *item = osd_work_item_queue(queue, add_one, 1, &count, 0, 0);
		EXPECT_NE(item, running);
		later.push_back(item);
	}
	g.open = true;
	releaser.join();
	for (osd_work_item *item : later)
	{
		EXPECT_EQ(osd_work_item_wait(item, ms(10000)), 1);
		osd_work_item_release(item);
	}
	EXPECT_EQ(count.load(), 5);
	EXPECT_EQ(g.finished.load(), 1);

	std::set<osd_work_item *> reused;
	for (int i = 0; i < 6; i++)
		reused.insert(osd_work_item_queue(queue, add_one, 1, &count, 0, 0));
	EXPECT_TRUE(reused.count(running)) << "released records are reused";
	for (osd_work_item *item : reused)
		osd_work_item_release(item);
	osd_work_queue_free(queue);
}

TEST(OsdWorkQueue, FreeingDoesNotRunPendingItems)
{
	scoped_env env("OSDPROCESSORS", "4");
	osd_work_queue *queue = osd_work_queue_alloc(0);
	ASSERT_NE(queue, nullptr);
	gate g;
	osd_work_item_queue(queue, gated_item, 1, &g, 0, WORK_ITEM_RELEASE_WHEN_DONE);
	settle(g.started, 1);
	std::atomic<int> count{ 0 };
	osd_work_item *held = osd_work_item_queue(queue, add_one, 1, &count, 0, 0);
	EXPECT_NE(held, nullptr);
	osd_work_item_queue(queue, add_one, 10, &count, 0, WORK_ITEM_RELEASE_WHEN_DONE);

	std::thread opener([&] { usleep(30000); g.open = true; });
	osd_work_queue_free(queue);
	opener.join();
	EXPECT_EQ(g.finished.load(), 1);
	EXPECT_EQ(count.load(), 0);
}

TEST(OsdWorkQueue, CallerHelpsDrainWhileWaiting)
{
	scoped_env env("OSDPROCESSORS", "2");
	for (int flags : { WORK_QUEUE_CALLER_HELPS, WORK_QUEUE_CALLER_HELPS | WORK_QUEUE_SPIN })
	{
		osd_work_queue *queue = osd_work_queue_alloc(flags);
		ASSERT_NE(queue, nullptr);
		// the only worker is held; the waiting caller runs the rest as worker index 1
		gate g;
		osd_work_item_queue(queue, gated_item, 1, &g, 0, WORK_ITEM_RELEASE_WHEN_DONE);
		settle(g.started, 1);
		std::atomic<int> count{ 0 };
		osd_work_item_queue(queue, add_one, 100, &count, 0, WORK_ITEM_RELEASE_WHEN_DONE);
		EXPECT_EQ(osd_work_queue_wait(queue, ms(30)), 0);
		EXPECT_EQ(count.load(), 100) << "flags " << flags;
		g.open = true;
		EXPECT_EQ(osd_work_queue_wait(queue, ms(10000)), 1);
		osd_work_queue_free(queue);
	}
}

} // namespace
