// The work-queue release of an item that is still running after the release's full wait
// of 100 seconds: the record stays with the running item until it ends.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include <unistd.h>

#include "osdcore.h"

namespace {

std::atomic<bool> gate_open{ false };
std::atomic<int> gated_runs{ 0 };

void *gated(void *param, int threadid)
{
	(void)threadid;
	gated_runs++;
	while (!gate_open.load())
		usleep(1000);
	return param;
}

void *add_one(void *param, int threadid)
{
	(void)threadid;
	static_cast<std::atomic<int> *>(param)->fetch_add(1);
	return param;
}

TEST(OsdWorkQueueLong, ReleaseAfterTimeoutLeavesTheRunningItemAlone)
{
	setenv("OSDPROCESSORS", "4", 1);
	osd_work_queue *queue = osd_work_queue_alloc(WORK_QUEUE_CALLER_HELPS);
	ASSERT_NE(queue, nullptr);

	osd_work_item *running = osd_work_item_queue(queue, gated, 1, nullptr, 0, 0);
	ASSERT_NE(running, nullptr);
	while (gated_runs.load() == 0)
		usleep(1000);

	// returns after its 100-second wait with the item still running
	osd_ticks_t start = osd_get_ticks();
	osd_work_item_release(running);
	EXPECT_GE(osd_get_ticks() - start, osd_get_ticks_per_second() * 99);

	std::atomic<int> count{ 0 };
	std::vector<osd_work_item *> items;
	for (int i = 0; i < 20; i++)
	{
		osd_work_item *item = osd_work_item_queue(queue, add_one, 1, &count, 0, 0);
		EXPECT_NE(item, running);
		items.push_back(item);
	}
	for (osd_work_item *item : items)
	{
		EXPECT_EQ(osd_work_item_wait(item, osd_get_ticks_per_second() * 10), 1);
		osd_work_item_release(item);
	}
	EXPECT_EQ(count.load(), 20);

	gate_open = true;
	ASSERT_EQ(osd_work_queue_wait(queue, osd_get_ticks_per_second() * 10), 1);
	bool reused = false;
	for (int i = 0; i < 30 && !reused; i++)
	{
		osd_work_item *item = osd_work_item_queue(queue, add_one, 1, &count, 0, 0);
		reused = (item == running);
		osd_work_item_wait(item, osd_get_ticks_per_second() * 10);
		osd_work_item_release(item);
	}
	EXPECT_TRUE(reused) << "the worker handed the record back when it ended";
	osd_work_queue_free(queue);
	EXPECT_EQ(gated_runs.load(), 1);
}

} // namespace
