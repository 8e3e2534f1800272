// Host work queues: worker threads that run queued callbacks, with a spinning array lock
// around the pending list and a lock-free stack of released items for reuse.
#include "osdcore.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sched.h>

namespace {

constexpr int MAX_THREADS = 16;
constexpr int LOCK_SLOTS = 16;

// Item state bits: set once by the worker that ran the item, and by the releaser.
constexpr uint32_t ITEM_DONE = 0x01;
constexpr uint32_t ITEM_RELEASED = 0x02;

struct alignas(64) lock_slot
{
	std::atomic<uint32_t> value;
};

struct work_thread_info
{
	osd_work_queue *queue;
	osd_thread *handle;
	osd_event *wakeevent;
	std::atomic<int32_t> active;     // 1 while the worker drains the queue
	int32_t index;                   // the worker index handed to the callbacks
};

} // namespace

struct osd_work_item
{
	osd_work_item *next;              // link in the pending list or the free stack
	osd_work_item *allnext;           // link in the list of every item of the queue
	osd_work_queue *queue;
	osd_work_callback callback;
	void *param;
	void *result;
	std::atomic<osd_event *> event;   // made by the first wait, kept for reuse
	uint32_t flags;
	std::atomic<uint32_t> state;      // ITEM_DONE and ITEM_RELEASED
};

struct osd_work_queue
{
	lock_slot slots[LOCK_SLOTS];      // array lock: slot 0 starts free
	alignas(64) std::atomic<uint32_t> ticket;
	uint32_t held_ticket;             // the ticket of the array lock's holder
	osd_work_item *list;              // pending items, oldest first
	osd_work_item **tail;             // where the next item is linked
	std::atomic<osd_work_item *> free;       // released items
	std::atomic_flag free_pop_lock;          // one popper at a time keeps the stack ABA-free
	std::atomic<osd_work_item *> allitems;   // every item ever made, freed with the queue
	std::atomic<int32_t> items;       // queued items not yet finished
	std::atomic<int32_t> livethreads; // workers draining the queue
	std::atomic<int32_t> waiting;     // 1 while a caller waits on doneevent
	std::atomic<uint8_t> exiting;
	int32_t threads;
	int32_t flags;
	work_thread_info *thread;         // threads + 1 records; the last one is the caller's
	osd_event *doneevent;
};

namespace {

/***************************************************************************
    ARRAY LOCK
***************************************************************************/

void array_lock_acquire(osd_work_queue *queue)
{
	uint32_t ticket = queue->ticket.fetch_add(1, std::memory_order_relaxed);
	std::atomic<uint32_t> &slot = queue->slots[ticket % LOCK_SLOTS].value;
	for (uint32_t spins = 1; ; spins++)
	{
		if (slot.load(std::memory_order_relaxed) != 0 && slot.exchange(0, std::memory_order_acquire) != 0)
			break;
		// on a host with more runnable threads than processors the holder may be
		// waiting for a processor: give it one now and then
		if (spins % 128 == 0)
			sched_yield();
	}
	queue->held_ticket = ticket;
}

void array_lock_release(osd_work_queue *queue)
{
	uint32_t next = (queue->held_ticket + 1) % LOCK_SLOTS;
	queue->slots[next].value.store(1, std::memory_order_release);
}

/***************************************************************************
    FREE STACK
***************************************************************************/

void free_push(osd_work_queue *queue, osd_work_item *item)
{
	osd_work_item *top = queue->free.load(std::memory_order_relaxed);
	do
		item->next = top;
	while (!queue->free.compare_exchange_weak(top, item, std::memory_order_release, std::memory_order_relaxed));
}

osd_work_item *free_pop(osd_work_queue *queue)
{
	while (queue->free_pop_lock.test_and_set(std::memory_order_acquire))
		sched_yield();
	osd_work_item *top = queue->free.load(std::memory_order_acquire);
	while (top != nullptr && !queue->free.compare_exchange_weak(top, top->next, std::memory_order_acquire, std::memory_order_acquire))
	{
	}
	queue->free_pop_lock.clear(std::memory_order_release);
	return top;
}

/***************************************************************************
    DRAINING
***************************************************************************/

bool list_empty(osd_work_queue *queue)
{
	return std::atomic_ref<osd_work_item *>(queue->list).load(std::memory_order_acquire) == nullptr;
}

// Runs pending items until the list is empty or the queue is being freed.
void drain(osd_work_queue *queue, int threadid)
{
	while (!list_empty(queue) && !queue->exiting.load(std::memory_order_acquire))
	{
		array_lock_acquire(queue);
		osd_work_item *item = queue->list;
		if (item != nullptr)
		{
			std::atomic_ref<osd_work_item *>(queue->list).store(item->next, std::memory_order_release);
			if (item->next == nullptr)
				queue->tail = &queue->list;
		}
		array_lock_release(queue);
		if (item == nullptr)
			continue;

		item->result = item->callback(item->param, threadid);
		int32_t left = queue->items.fetch_sub(1, std::memory_order_seq_cst) - 1;

		// exactly one of the worker and the releaser pushes a finished item back
		uint32_t before = item->state.fetch_or(ITEM_DONE, std::memory_order_seq_cst);
		if (before & ITEM_RELEASED)
			free_push(queue, item);
		else
		{
			osd_event *event = item->event.load(std::memory_order_seq_cst);
			if (event != nullptr)
				osd_event_set(event);
		}

		if (left == 0 && queue->waiting.load(std::memory_order_seq_cst))
			osd_event_set(queue->doneevent);
	}
}

void *worker_thread_entry(void *param)
{
	work_thread_info *thread = static_cast<work_thread_info *>(param);
	osd_work_queue *queue = thread->queue;
	osd_ticks_t persec = osd_get_ticks_per_second();

	for (;;)
	{
		if (!queue->exiting.load(std::memory_order_acquire) && list_empty(queue))
			osd_event_wait(thread->wakeevent, persec * 10000);
		if (queue->exiting.load(std::memory_order_acquire))
			break;

		thread->active.exchange(1);
		queue->livethreads.fetch_add(1);
		do
		{
			drain(queue, thread->index);
			if (queue->flags & WORK_QUEUE_SPIN)
			{
				osd_ticks_t stopspin = osd_get_ticks() + persec / 1000;
				while (list_empty(queue) && !queue->exiting.load(std::memory_order_acquire) && osd_get_ticks() < stopspin)
				{
				}
			}
		}
		while (!list_empty(queue) && !queue->exiting.load(std::memory_order_acquire));
		thread->active.exchange(0);
		queue->livethreads.fetch_sub(1);
	}
	return nullptr;
}

// Processors to size the queue for: OSDPROCESSORS when it is a positive decimal number.
int queue_processors()
{
	const char *text = getenv("OSDPROCESSORS");
	if (text != nullptr)
	{
		char *end;
		long value = strtol(text, &end, 10);
		if (end != text && *end == 0 && value > 0)
			return (value > 1000000) ? 1000000 : int(value);
	}
	return osd_processor_count();
}

} // namespace

/***************************************************************************
    QUEUES
***************************************************************************/

osd_work_queue *osd_work_queue_alloc(int flags)
{
	// calibrate the ticks on this thread before any worker reads them
	osd_get_ticks();

	int processors = queue_processors();
	void *block = aligned_alloc(64, sizeof(osd_work_queue));
	if (block == nullptr)
		return nullptr;
	memset(block, 0, sizeof(osd_work_queue));
	osd_work_queue *queue = new (block) osd_work_queue();
	queue->slots[0].value.store(1);
	queue->list = nullptr;
	queue->tail = &queue->list;
	queue->flags = flags;
	queue->doneevent = osd_event_alloc(1, 1);
	if (queue->doneevent == nullptr)
	{
		queue->~osd_work_queue();
		free(queue);
		return nullptr;
	}

	if (processors == 1)
		queue->threads = (flags & WORK_QUEUE_THREAD_ALWAYS) ? 1 : 0;
	else
		queue->threads = (flags & WORK_QUEUE_CALLER_HELPS) ? processors - 1 : 1;
	if (queue->threads > MAX_THREADS)
		queue->threads = MAX_THREADS;

	queue->thread = static_cast<work_thread_info *>(calloc(queue->threads + 1, sizeof(work_thread_info)));
	if (queue->thread == nullptr)
	{
		osd_event_free(queue->doneevent);
		queue->~osd_work_queue();
		free(queue);
		return nullptr;
	}
	for (int index = 0; index <= queue->threads; index++)
	{
		new (&queue->thread[index]) work_thread_info();
		queue->thread[index].queue = queue;
		queue->thread[index].index = index;
	}

	for (int index = 0; index < queue->threads; index++)
	{
		work_thread_info *thread = &queue->thread[index];
		thread->wakeevent = osd_event_alloc(0, 0);
		if (thread->wakeevent == nullptr)
		{
			osd_work_queue_free(queue);
			return nullptr;
		}
		thread->handle = osd_thread_create(worker_thread_entry, thread);
		if (thread->handle == nullptr)
		{
			osd_work_queue_free(queue);
			return nullptr;
		}
		osd_thread_adjust_priority(thread->handle, 0);
	}
	return queue;
}

int osd_work_queue_items(osd_work_queue *queue)
{
	return queue->items.load();
}

int osd_work_queue_wait(osd_work_queue *queue, osd_ticks_t timeout)
{
	if (queue->threads == 0 || queue->items.load() == 0)
		return 1;

	osd_ticks_t deadline = osd_get_ticks() + timeout;
	if (queue->flags & WORK_QUEUE_CALLER_HELPS)
	{
		drain(queue, queue->threads);
		if (queue->flags & WORK_QUEUE_SPIN)
		{
			while (queue->items.load() != 0 && osd_get_ticks() < deadline)
			{
			}
			return queue->items.load() == 0;
		}
	}

	// a worker signals doneevent when the last item finishes; a wake-up with items
	// left waits again for the rest of the time
	for (;;)
	{
		osd_event_reset(queue->doneevent);
		queue->waiting.store(1, std::memory_order_seq_cst);
		if (queue->items.load(std::memory_order_seq_cst) == 0)
			break;
		osd_ticks_t now = osd_get_ticks();
		if (now >= deadline)
			break;
		osd_event_wait(queue->doneevent, deadline - now);
	}
	queue->waiting.store(0, std::memory_order_seq_cst);
	return queue->items.load() == 0;
}

void osd_work_queue_free(osd_work_queue *queue)
{
	if (queue->thread != nullptr)
	{
		queue->exiting.store(1, std::memory_order_release);
		for (int index = 0; index < queue->threads; index++)
			if (queue->thread[index].wakeevent != nullptr)
				osd_event_set(queue->thread[index].wakeevent);
		for (int index = 0; index < queue->threads; index++)
		{
			work_thread_info *thread = &queue->thread[index];
			if (thread->handle != nullptr)
				osd_thread_wait_free(thread->handle);
			if (thread->wakeevent != nullptr)
				osd_event_free(thread->wakeevent);
		}
		for (int index = 0; index <= queue->threads; index++)
			queue->thread[index].~work_thread_info();
		free(queue->thread);
	}
	osd_event_free(queue->doneevent);

	// every item: pending, released, or still held by a caller
	osd_work_item *item = queue->allitems.load();
	while (item != nullptr)
	{
		osd_work_item *next = item->allnext;
		osd_event *event = item->event.load();
		if (event != nullptr)
			osd_event_free(event);
		item->~osd_work_item();
		free(item);
		item = next;
	}
	queue->~osd_work_queue();
	free(queue);
}

/***************************************************************************
    ITEMS
***************************************************************************/

osd_work_item *osd_work_item_queue(osd_work_queue *queue, osd_work_callback callback, int32_t numitems, void *parambase, int32_t paramstep, uint32_t flags)
{
	if (numitems <= 0)
		return nullptr;

	// build the chain, reusing released items first
	osd_work_item *first = nullptr;
	osd_work_item **link = &first;
	osd_work_item *last = nullptr;
	for (int32_t index = 0; index < numitems; index++)
	{
		osd_work_item *item = free_pop(queue);
		if (item == nullptr)
		{
			item = static_cast<osd_work_item *>(calloc(1, sizeof(osd_work_item)));
			if (item == nullptr)
			{
				// hand back what was built so far
				while (first != nullptr)
				{
					osd_work_item *next = first->next;
					free_push(queue, first);
					first = next;
				}
				return nullptr;
			}
			new (item) osd_work_item();
			item->queue = queue;
			item->event.store(nullptr);
			osd_work_item *head = queue->allitems.load(std::memory_order_relaxed);
			do
				item->allnext = head;
			while (!queue->allitems.compare_exchange_weak(head, item, std::memory_order_release, std::memory_order_relaxed));
		}
		item->next = nullptr;
		item->callback = callback;
		item->param = static_cast<uint8_t *>(parambase) + intptr_t(index) * paramstep;
		item->result = nullptr;
		item->flags = flags;
		item->state.store((flags & WORK_ITEM_RELEASE_WHEN_DONE) ? ITEM_RELEASED : 0, std::memory_order_relaxed);
		*link = item;
		link = &item->next;
		last = item;
	}

	// counted before they are visible, so that the count never drops below zero
	queue->items.fetch_add(numitems, std::memory_order_seq_cst);

	array_lock_acquire(queue);
	std::atomic_ref<osd_work_item *>(*queue->tail).store(first, std::memory_order_release);
	queue->tail = &last->next;
	array_lock_release(queue);

	if (queue->livethreads.load() < queue->threads)
	{
		int woken = 0;
		for (int index = 0; index < queue->threads && woken < numitems; index++)
		{
			work_thread_info *thread = &queue->thread[index];
			if (!thread->active.load())
			{
				osd_event_set(thread->wakeevent);
				woken++;
			}
		}
	}

	if (queue->threads == 0)
		drain(queue, 0);

	return (flags & WORK_ITEM_RELEASE_WHEN_DONE) ? nullptr : first;
}

int osd_work_item_wait(osd_work_item *item, osd_ticks_t timeout)
{
	if (item->state.load(std::memory_order_seq_cst) & ITEM_DONE)
		return 1;

	osd_event *event = item->event.load(std::memory_order_seq_cst);
	if (event != nullptr)
		osd_event_reset(event);
	else
	{
		event = osd_event_alloc(1, 0);
		item->event.store(event, std::memory_order_seq_cst);
	}

	osd_ticks_t deadline = osd_get_ticks() + timeout;
	if (event == nullptr)
	{
		while (!(item->state.load() & ITEM_DONE) && osd_get_ticks() < deadline)
		{
		}
	}
	else if (!(item->state.load(std::memory_order_seq_cst) & ITEM_DONE))
		osd_event_wait(event, timeout);
	return (item->state.load() & ITEM_DONE) ? 1 : 0;
}

void *osd_work_item_result(osd_work_item *item)
{
	return item->result;
}

// An item that is still running after the wait is handed to the worker running it,
// which pushes it back when it finishes: a running item is never reused.
void osd_work_item_release(osd_work_item *item)
{
	osd_work_item_wait(item, osd_get_ticks_per_second() * 100);
	uint32_t before = item->state.fetch_or(ITEM_RELEASED, std::memory_order_seq_cst);
	if (before & ITEM_DONE)
		free_push(item->queue, item);
}
